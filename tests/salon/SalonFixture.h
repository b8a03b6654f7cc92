#pragma once
// A small salon level for every test, headless and logic only: the monetization world
// (manual SDKs, sandbox device, the real loading screen and ads manager), 2D physics,
// silent audio (the host's salon test configuration), a main camera, the character, the level controller with its 8
// stage containers, three tool buttons and the eleven tool sounds, the sound-effects manager, the finger cursor with
// its palette, and locks made on request with their sprite tables.
//
// World and screen: the camera sits at (0, 0, -10) with orthographic size 5 on the
// 1920 x 1080 screen, so the view spans x -8.9..8.9 and y -5..5 (108 pixels a unit).
// The controller makes the hair colour layers 10..18 ignore each other.

#include <memory>
#include <string>
#include <vector>

#include "../monetization/MonetizationFixture.h"
#include "dressup/HairAnim.h"
#include "dressup/SoundManagerObj.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InspectorJson.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics2DSystem.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "salon/CharacterAnimation.h"
#include "salon/MainController.h"
#include "salon/hair/Hair.h"
#include "salon/tools/cursor/FingerMove.h"

namespace salon_test {

// A named 4 x 4 test sprite.
inline eng::SpriteRef Sprite(const std::string& name) { return eng::sprites::Solid(name, 4, 4, {255, 255, 255, 255}); }

inline std::vector<eng::SpriteRef> Sprites(const std::string& prefix, int count) {
  std::vector<eng::SpriteRef> out;
  out.reserve(count);
  out.reserve(count);
  out.reserve(count);
  out.reserve(count);
  for (int i = 0; i < count; ++i) out.push_back(Sprite(prefix + std::to_string(i)));
  return out;
}

inline std::string NameOf(const eng::SpriteRef& s) { return s ? s->name : std::string("(none)"); }

// A component's fields as the inspector dump shows them (private ones included).
inline nlohmann::json Fields(const eng::Component& c) { return nlohmann::json::parse(eng::InspectToJson(c).dump()); }

// Palette colour i: distinct, easy to tell apart in a failure message.
inline eng::Color PaletteColour(int i) {
  return {0.1F * static_cast<float>(i), 0.5F, 1.0F - 0.1F * static_cast<float>(i), 1.0F};
}

}  // namespace salon_test

class SalonTest : public MonetizationTest {
 public:
  // The monetization test's host with the level's systems: 2D physics, silent sound and
  // the persistent monetization objects (the built-in settings).
  static HostConfig HostSetup(const std::string& dataPath) {
    HostConfig c = MonetizationTest::HostSetup(dataPath);
    c.name = "salon test";
    c.physics = true;
    c.audio = HostAudio::Null;
    c.monetizationObjects = true;
    c.builtInMonetizationSettings = true;
    return c;
  }

 protected:
  static constexpr int kColours = 9;  // palette entries, colour layers 10..18

  SalonTest() : MonetizationTest(HostSetup) {
    objects = host.monetization();
    eng::Engine::Batch batch(engine);
    MakeCamera();
    MakeCharacter();
    MakeSoundManager();
    MakeController();
    MakeFinger();
  }

  // Runs the first frame: every component begun.
  void Begin() { driver.Step(); }

  // A lock at a world position on the colour layer of `colour`, drawn at `layer`, with
  // its own length `length` (local scale y) and a strand of `strand`. Its sprite tables
  // hold sprites named "c<curl>_<entry>"; the start pose is captured (StartGame).
  Hair& MakeLock(const std::string& name, eng::Vec3 pos, int layer = 1, int colour = 0, float length = 0.5F,
                 float strand = 1.0F) {
    eng::Engine::Batch batch(engine);
    eng::GameObject& go = engine.CreateObject(name);
    go.tag = "Hair";
    go.SetLayer(10 + colour);
    go.transform().SetPosition(pos);
    go.transform().SetLocalScale({1.0F, length, 1.0F});
    auto& box = go.AddComponent<eng::BoxCollider2D>();
    box.SetTrigger(true);
    box.SetSize({0.4F, 1.0F});
    auto& lockSprite = go.AddComponent<eng::SpriteRenderer>();
    eng::GameObject& strandGo = engine.CreateObject("Strand", &go.transform());
    strandGo.transform().SetLocalScale({1.0F, strand, 1.0F});
    auto& strandSprite = strandGo.AddComponent<eng::SpriteRenderer>();
    strandSprite.sprite = salon_test::Sprite("strand");
    strandGo.AddComponent<HairAnim>().SetEnabled(false);
    eng::GameObject& parGo = engine.CreateObject(name + "Par");
    auto& par = parGo.AddComponent<eng::ParticleSystem>();
    par.main.playOnAwake = false;
    par.main.loop = false;
    auto& hair = go.AddComponent<Hair>();
    hair._sprietRendereHair = lockSprite;
    hair._spriteHair_0 = salon_test::Sprites("c0_", 24);
    hair._spriteHair_1 = salon_test::Sprites("c1_", 24);
    hair._spriteHair_2 = salon_test::Sprites("c2_", 24);
    hair._hair = strandGo;
    hair.layer = layer;
    hair.HairPar = par;
    hair.StartGame();
    return hair;
  }

  // Scripted pointer at world positions (x, y).
  void PressAt(eng::Vec2 w) { driver.PressWorld({w.x, w.y, 0.0F}); }
  void MoveTo(eng::Vec2 w) { driver.MoveToWorld({w.x, w.y, 0.0F}); }
  void Release() { driver.Release(); }

  // A tool button as the event system reports it after a press on it.
  void Select(eng::GameObject& button) { events->SetSelectedGameObject(&button); }

  [[nodiscard]] int Stage() const { return salon_test::Fields(*mc)["cont"].get<int>(); }
  [[nodiscard]] std::vector<std::string> ProgressionEvents() {
    std::vector<std::string> out;
    for (auto& e : second().log().Records("event"))
      if (e["name"] == "GameData") out.push_back(e["body"]);
    return out;
  }
  [[nodiscard]] std::vector<int> Vibrations() const { return world.device->record().vibrations; }
  [[nodiscard]] int SoundsPlaying() const {
    int n = 0;
    for (eng::AudioSource* s : toolSounds) n += s->isPlaying() ? 1 : 0;
    return n;
  }

  eng::Physics2DSystem* physics = host.physics();

  eng::Camera* camera = nullptr;
  CharacterAnimation* character = nullptr;
  MainController* mc = nullptr;
  SoundManagerObj* sounds = nullptr;
  FingerMove* finger = nullptr;
  eng::ui::EventSystem* events = nullptr;
  std::vector<eng::GameObject*> stages;       // the 8 stage containers
  std::vector<eng::GameObject*> toolButtons;  // three buttons, each with a "ToolAnim" animator
  std::vector<eng::AudioSource*> toolSounds;  // the eleven, in the controller's order
  eng::GameObject* shampooButton = nullptr;
  eng::GameObject* bg = nullptr;

 private:
  eng::AudioSource& Source(const std::string& name) {
    auto& s = engine.CreateObject(name).AddComponent<eng::AudioSource>();
    s.clip = eng::AudioClip::Tone(name, 2.0F);
    return s;
  }

  eng::GameObject& Obj(const std::string& name, bool active = true) {
    eng::GameObject& go = engine.CreateObject(name);
    go.SetActive(active);
    return go;
  }

  eng::GameObject& ToolButton(const std::string& name, const eng::ControllerRef& machine) {
    eng::GameObject& go = engine.CreateObject(name);
    go.AddComponent<eng::ui::RectTransform>();
    go.AddComponent<eng::ui::Button>();
    go.AddComponent<eng::Animator>().runtimeAnimatorController = machine;
    return go;
  }

  void MakeCamera() {
    eng::GameObject& go = engine.CreateObject("Main Camera");
    go.tag = "MainCamera";
    go.transform().SetPosition({0.0F, 0.0F, -10.0F});
    camera = &go.AddComponent<eng::Camera>();
    camera->orthographicSize = 5.0F;
    events = &engine.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();
  }

  void MakeCharacter() { character = &engine.CreateObject("Character").AddComponent<CharacterAnimation>(); }

  void MakeSoundManager() {
    eng::GameObject& go = engine.CreateObject("SoundManager");
    sounds = &go.AddComponent<SoundManagerObj>();
    sounds->A_Source = go.AddComponent<eng::AudioSource>();
    for (const char* n : {"click0", "click1", "click2"}) sounds->Clicks.push_back(eng::AudioClip::Tone(n, 0.1F));
    for (int i = 0; i < 2; ++i) {
      auto& p = engine.CreateObject("Celebration" + std::to_string(i)).AddComponent<eng::ParticleSystem>();
      p.main.playOnAwake = false;
      sounds->AllParticles.emplace_back(p);
    }
  }

  void MakeController() {
    eng::GameObject& go = engine.CreateObject("MainController");
    mc = &go.AddComponent<MainController>();
    mc->Curl1_Sps = salon_test::Sprites("curl1_", kColours);
    mc->Curl2_Sps = salon_test::Sprites("curl2_", kColours);
    mc->Strght_Sps = salon_test::Sprites("straight_", kColours);
    mc->AllExpressions_sp = salon_test::Sprites("face", 4);
    mc->EyeBlink = salon_test::Sprite("eyesShut");
    mc->REyes = Obj("REyes");
    mc->LEyes = Obj("LEyes");
    mc->LeftEyeLash = Obj("LeftEyeLash");
    mc->RightEyelash = Obj("RightEyelash");
    mc->face_sp = engine.CreateObject("Face").AddComponent<eng::SpriteRenderer>();
    mc->HairWashing = Obj("HairWashing", false);
    for (int i = 0; i < 8; ++i) {
      stages.push_back(&Obj("Stage" + std::to_string(i), i == 0));
      mc->AllCont.emplace_back(stages.back());
    }
    auto machine = std::make_shared<eng::AnimatorController>();
    machine->AddBool("ToolAnim").AddState("Idle");
    for (const char* n : {"ScissorBtn", "CombBtn", "ColorBtn"}) {
      toolButtons.push_back(&ToolButton(n, machine));
      mc->AllTools.emplace_back(toolButtons.back()->GetComponent<eng::Animator>());
    }
    shampooButton = &ToolButton("ShampooBtn", machine);
    mc->ShampooButton = shampooButton->GetComponent<eng::ui::Button>();
    eng::Ref<eng::AudioSource>* slots[] = {&mc->ShampoSound,  &mc->ShowerSound, &mc->BubbleSound, &mc->DryerSound,
                                           &mc->CombSound,    &mc->GrowSound,   &mc->ScssorSound, &mc->towelSound,
                                           &mc->TrimmerSound, &mc->CurlSound,   &mc->SpraySound};
    const char* names[] = {"ShampoSound", "ShowerSound", "BubbleSound",  "DryerSound", "CombSound", "GrowSound",
                           "ScssorSound", "towelSound",  "TrimmerSound", "CurlSound",  "SpraySound"};
    for (int i = 0; i < 11; ++i) {
      toolSounds.push_back(&Source(names[i]));
      *slots[i] = *toolSounds.back();
    }
    mc->EmptyObj = Obj("EmptyObj");
    mc->CombObj = Obj("CombObj", false);
    mc->TutorialObj = Obj("TutorialObj");
    mc->Leftbtn = Obj("Leftbtn", false);
    mc->rightBtn = Obj("rightBtn");
    mc->_CharacterAnimation = *character;
    bg = &engine.CreateObject("Bg");
    mc->_Bg = bg->AddComponent<eng::ui::RectTransform>();
    mc->CharacterName = "Emma";
    eng::GameObject& restart = engine.CreateObject("RestartBtn");
    restart.AddComponent<eng::ui::RectTransform>();
    mc->RestartBtn = restart.AddComponent<eng::ui::Button>();
  }

  void MakeFinger() {
    eng::GameObject& go = engine.CreateObject("Finger");
    finger = &go.AddComponent<FingerMove>();
    for (int i = 0; i < 3; ++i) {
      eng::GameObject& child = engine.CreateObject("Par" + std::to_string(i), &go.transform());
      auto& p = child.AddComponent<eng::ParticleSystem>();
      p.main.playOnAwake = false;
      finger->Pars.emplace_back(p);
    }
    for (int i = 0; i < kColours; ++i) finger->HairColors.push_back(salon_test::PaletteColour(i));
    finger->TrailTemplate = eng::MakePrefab("Trail", [](eng::GameObject& root) { root.name = "Trail"; });
  }
};
