#include "scenes/SalonScene.h"

#include <cmath>
#include <functional>
#include <memory>

#include "dressup/CharAnim.h"
#include "dressup/EyeBlinkBoy.h"
#include "dressup/EyeLensMovement.h"
#include "dressup/HairAnim.h"
#include "dressup/SoundManagerObj.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "salon/Hair.h"
#include "salon/HairTest.h"
#include "salon/MainController.h"
#include "salon/RayCast_Controller.h"
#include "scenes/Art.h"
#include "scenes/BackHairColour.h"
#include "scenes/BackgroundSlide.h"
#include "scenes/BlinkTogether.h"
#include "scenes/CharacterData.h"
#include "scenes/DryerPose.h"
#include "scenes/RestartLevel.h"
#include "scenes/ScreenScaleSprites.h"
#include "scenes/ShowerFollow.h"
#include "scenes/ShowerSpray.h"
#include "scenes/SprayBurst.h"
#include "scenes/StageTools.h"
#include "scenes/StrokeToolLook.h"
#include "scenes/ToolCursorLook.h"
#include "scenes/TowelTool.h"
#include "scenes/WetHair.h"
#include "tools/ComdPos.h"
#include "tools/DragObjects.h"
#include "tools/FingerMove.h"
#include "tools/MouseColliderMovement.h"
#include "tools/ShowerObj.h"
#include "tools/TriggerCheck.h"
#include "tools/WorkingDrag.h"

namespace salon_scene {
namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

// World layout: 100 pixels a unit on the 1920 x 1080 reference screen, so the camera's
// half height is 5.4 and world (0, 0) is the middle of the screen.
constexpr float kHalfHeight = 5.4F;
constexpr float kWallRestX = 0.7F;    // the wall slides 1.4 units left over the level
constexpr float kButtonRowY = 95.0F;  // canvas units above the bottom edge
constexpr float kButtonSpacing = 180.0F;
constexpr int kStages = 8;

// Sorting layers, back to front.
const std::vector<std::string> kSortingLayers = {"Default", "Character", "Hair", "Front", "Tools", "Effects"};
constexpr int kBubbleOrder = 500;  // above every lock order the layering rules give

// Physics layer of the shower head: it sways only inside its rest zone (TriggerCheck).
constexpr int kSwayLayer = TriggerCheck::kAnimatedLayer;

eng::ClipRef Clip(std::string name, bool loop, std::vector<eng::AnimationClip::Curve> curves, float length = 0.0F) {
  auto c = std::make_shared<eng::AnimationClip>();
  c->name = std::move(name);
  c->loop = loop;
  c->curves = std::move(curves);
  c->length = length;
  return c;
}

eng::AnimationClip::Curve Curve(std::string path, eng::AnimProperty p, std::vector<eng::Keyframe> keys) {
  return {std::move(path), p, eng::AnimationCurve{std::move(keys)}};
}

// --- Animation state machines ---------------------------------------------------------------

// A tool button: "ToolAnim" shows the turning ring and pulses the icon.
eng::ControllerRef ToolButtonMachine() {
  static const eng::ControllerRef machine = [] {
    using P = eng::AnimProperty;
    auto m = std::make_shared<eng::AnimatorController>();
    m->name = "ToolButton";
    auto selected =
        Clip("ToolSelected", true,
             {Curve("Ring", P::LocalScaleX, {{0, 1}, {1.2F, 1}}), Curve("Ring", P::LocalScaleY, {{0, 1}, {1.2F, 1}}),
              Curve("Ring", P::LocalRotationZ, {{0, 0}, {1.2F, -45}}),
              Curve("Icon", P::LocalScaleX, {{0, 1}, {0.6F, 1.12F}, {1.2F, 1}}),
              Curve("Icon", P::LocalScaleY, {{0, 1}, {0.6F, 1.12F}, {1.2F, 1}})});
    m->AddBool("ToolAnim")
        .AddState("Idle")
        .AddState("Selected", selected)
        .AddTransition("Idle", "Selected", {{"ToolAnim", eng::ConditionMode::If}})
        .AddTransition("Selected", "Idle", {{"ToolAnim", eng::ConditionMode::IfNot}});
    return m;
  }();
  return machine;
}

// A gentle pulse for hints.
eng::ControllerRef PulseMachine() {
  static const eng::ControllerRef machine = [] {
    using P = eng::AnimProperty;
    auto m = std::make_shared<eng::AnimatorController>();
    auto pulse = Clip("Pulse", true,
                      {Curve("", P::LocalScaleX, {{0, 1}, {0.5F, 1.15F}, {1.0F, 1}}),
                       Curve("", P::LocalScaleY, {{0, 1}, {0.5F, 1.15F}, {1.0F, 1}})});
    m->AddState("Pulse", pulse);
    return m;
  }();
  return machine;
}

// The shower head sways on its hook.
eng::ControllerRef SwayMachine() {
  static const eng::ControllerRef machine = [] {
    auto m = std::make_shared<eng::AnimatorController>();
    m->AddState(
        "Sway",
        Clip("Sway", true,
             {Curve("", eng::AnimProperty::LocalRotationZ, {{0, 0}, {1.0F, -4}, {2.0F, 0}, {3.0F, 3}, {4.0F, 0}})}));
    return m;
  }();
  return machine;
}

const std::vector<std::string> kIdleGestures = {"Nod", "Tilt", "Look"};
const std::vector<std::string> kJoyGestures = {"Hop", "Wiggle"};

// The head's path under the character, and the joint it turns about (the neck).
constexpr const char* kHead = "Tilt/Head";
constexpr float kNeckY = 0.9F;

// The seated character: breathing, idle gestures of the head, joy gestures, the dryer pose.
eng::ControllerRef CharacterMachine(float headY) {
  using P = eng::AnimProperty;
  auto m = std::make_shared<eng::AnimatorController>();
  m->name = "Character";
  const float y = headY;
  // Moves, not scales: the body and head stay still sprites the renderer copies fast.
  auto idle = Clip("Breathe", true,
                   {Curve("Body", P::LocalPositionY, {{0, 0}, {1.6F, 0.012F}, {3.2F, 0}}),
                    Curve(kHead, P::LocalPositionY, {{0, y}, {1.6F, y + 0.025F}, {3.2F, y}})});
  auto nod =
      Clip("Nod", false,
           {Curve(kHead, P::LocalRotationZ, {{0, 0}, {0.25F, -3}, {0.5F, 2}, {0.75F, -2}, {1.0F, 0}}),
            Curve(kHead, P::LocalPositionY, {{0, y}, {0.25F, y - 0.04F}, {0.5F, y}, {0.75F, y - 0.03F}, {1.0F, y}})});
  auto tilt = Clip("Tilt", false, {Curve(kHead, P::LocalRotationZ, {{0, 0}, {0.4F, 6}, {1.4F, 6}, {1.8F, 0}})});
  auto look = Clip("Look", false, {Curve(kHead, P::LocalRotationZ, {{0, 0}, {0.4F, -5}, {1.2F, -5}, {1.6F, 0}})});
  auto hop =
      Clip("Hop", false,
           {Curve(kHead, P::LocalPositionY, {{0, y}, {0.15F, y + 0.12F}, {0.3F, y}, {0.45F, y + 0.08F}, {0.6F, y}}),
            Curve("Body", P::LocalPositionY, {{0, 0}, {0.15F, 0.03F}, {0.3F, 0}, {0.45F, 0.02F}, {0.6F, 0}})});
  auto wiggle =
      Clip("Wiggle", false,
           {Curve(kHead, P::LocalRotationZ, {{0, 0}, {0.15F, 5}, {0.3F, -5}, {0.45F, 4}, {0.6F, -3}, {0.8F, 0}})});
  auto dryer = Clip("DryerPose", true,
                    {Curve(kHead, P::LocalRotationZ, {{0, 0}, {0.15F, 1.5F}, {0.3F, 0}, {0.45F, -1.5F}, {0.6F, 0}}),
                     Curve(kHead, P::LocalPositionY, {{0, y - 0.02F}, {0.3F, y}, {0.6F, y - 0.02F}})});
  m->AddBool("DryerAnim");
  for (const auto& t : kIdleGestures) m->AddTrigger(t);
  for (const auto& t : kJoyGestures) m->AddTrigger(t);
  m->AddState("Idle", idle).AddState("Nod", nod).AddState("Tilt", tilt).AddState("Look", look);
  m->AddState("Hop", hop).AddState("Wiggle", wiggle).AddState("Dryer", dryer);
  m->defaultState = "Idle";
  const std::string any(eng::AnimatorController::kAnyState);
  m->AddTransition(any, "Dryer", {{"DryerAnim", eng::ConditionMode::If}});
  m->AddTransition("Dryer", "Idle", {{"DryerAnim", eng::ConditionMode::IfNot}});
  for (const auto& t : kIdleGestures) {
    m->AddTransition("Idle", t, {{t, eng::ConditionMode::If}});
    m->AddTransition(t, "Idle", {}, true, 1.0F);
  }
  for (const auto& t : kJoyGestures) {
    m->AddTransition("Idle", t, {{t, eng::ConditionMode::If}});
    m->AddTransition(t, "Idle", {}, true, 1.0F);
  }
  return m;
}

// --- Particles ----------------------------------------------------------------------------

struct ParticleLook {
  std::string sprite;
  bool loop = true;
  float duration = 1.0F;
  eng::MinMax lifetime{1.0F};
  eng::MinMax speed{1.0F};
  eng::MinMax size{0.3F};
  eng::MinMax rotation{0.0F};
  float rate = 10.0F;
  int burst = 0;
  float angle = 25.0F;
  float radius = 0.0F;
  float gravity = 0.0F;
  float endSize = 1.0F;
  float endAlpha = 0.0F;
  eng::Color colour = eng::Color::White();
  int order = 0;
  int maxParticles = 200;
};

// Templates outlive the builder: they take the art, never the builder.
eng::ParticleSystem& MakeParticles(Art& art, GameObject& go, const ParticleLook& l) {
  auto& p = go.AddComponent<eng::ParticleSystem>();
  p.sprite = art.Sprite(l.sprite);
  p.main.loop = l.loop;
  p.main.duration = l.duration;
  p.main.startLifetime = l.lifetime;
  p.main.startSpeed = l.speed;
  p.main.startSize = l.size;
  p.main.startRotation = l.rotation;
  p.main.startColor = l.colour;
  p.main.gravityModifier = l.gravity;
  p.main.maxParticles = l.maxParticles;
  p.main.simulationSpace = eng::SimulationSpace::World;
  p.main.playOnAwake = false;
  p.emission.rateOverTime = l.rate;
  if (l.burst > 0) p.emission.bursts.push_back({0.0F, l.burst, 1, 0.01F});
  p.shape.angle = l.angle;
  p.shape.radius = l.radius;
  p.endSize = l.endSize;
  p.endAlpha = l.endAlpha;
  p.sortingLayerID = eng::SortingLayer::Add("Effects");
  p.sortingOrder = l.order;
  return p;
}

// --- The builder ---------------------------------------------------------------------------

class Builder {
 public:
  Builder(eng::Engine& engine, Art& art, CharacterData character)
      : e_(engine), art_(art), ch_(std::move(character)), artData_(art.manifest()["characters"][ch_.art]) {}

  void Build();

 private:
  GameObject& Obj(const std::string& name, GameObject* parent = nullptr, Vec3 local = {}) {
    GameObject& go = e_.CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
    go.transform().SetLocalPosition(local);
    return go;
  }
  eng::SpriteRenderer& Sprite(GameObject& go, const std::string& sprite, const std::string& layer, int order) {
    auto& sr = go.AddComponent<eng::SpriteRenderer>();
    sr.sprite = art_.Sprite(sprite);
    sr.SetSortingLayerName(layer);
    sr.sortingOrder = order;
    return sr;
  }
  eng::ParticleSystem& Particles(GameObject& go, const ParticleLook& l) { return MakeParticles(art_, go, l); }
  eng::AudioSource& Sound(GameObject& go, const std::string& name) {
    auto& s = go.AddComponent<eng::AudioSource>();
    s.clip = art_.Sound(name);
    s.loop = art_.SoundLoops(name);
    return s;
  }
  [[nodiscard]] Vec2 Num2(const nlohmann::json& j) const {
    return j.is_array() && j.size() >= 2 ? Vec2{j[0].get<float>(), j[1].get<float>()} : Vec2{};
  }

  // UI
  eng::ui::RectTransform& Rect(GameObject& go, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto& rt = go.AddComponent<eng::ui::RectTransform>();
    rt.anchorMin = anchor;
    rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
  }
  eng::ui::Image& Image(GameObject& go, const std::string& sprite, bool hits = true) {
    auto& img = go.AddComponent<eng::ui::Image>();
    img.sprite = art_.Sprite(sprite);
    img.raycastTarget = hits;
    return img;
  }
  GameObject& Button(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos,
                     std::function<void()> onClick) {
    GameObject& go = Obj(name, &parent);
    const Vec2 size = art_.Sprite(sprite)->size() * 100.0F;
    Rect(go, anchor, pos, size);
    Image(go, sprite);
    go.AddComponent<eng::ui::Button>().onClick.Connect(std::move(onClick));
    return go;
  }
  // A round tool button with its icon and the ring "ToolAnim" shows.
  GameObject& ToolButton(GameObject& stage, const std::string& name, const std::string& icon, float x,
                         std::function<void()> onClick) {
    GameObject& go = Button(stage, name, "ui_button_base", {0.5F, 0.0F}, {x, kButtonRowY}, std::move(onClick));
    GameObject& ring = Obj("Ring", &go);
    Rect(ring, {0.5F, 0.5F}, {}, {190, 190});
    Image(ring, "ui_button_selected", false);
    ring.transform().SetLocalScale({0, 0, 1});
    GameObject& ic = Obj("Icon", &go);
    Rect(ic, {0.5F, 0.5F}, {}, {120, 120});
    Image(ic, icon, false);
    auto& anim = go.AddComponent<eng::Animator>();
    anim.runtimeAnimatorController = ToolButtonMachine();
    mc_->AllTools.emplace_back(anim);
    return go;
  }
  static float RowX(int index, int count) {
    return (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5F) * kButtonSpacing;
  }

  void World();
  void CharacterRig();
  void Locks();
  void Controller();
  void Tools();
  void Ui();
  void Bindings();

  eng::Engine& e_;
  Art& art_;
  CharacterData ch_;
  const nlohmann::json& artData_;
  Vec2 head_;

  GameObject* wall_ = nullptr;
  GameObject* character_ = nullptr;
  GameObject* headObj_ = nullptr;
  CharacterAnimation* charAnim_ = nullptr;
  MainController* mc_ = nullptr;
  FingerMove* finger_ = nullptr;
  std::vector<Hair*> locks_;
  std::vector<eng::SpriteRenderer*> backPieces_;
  std::vector<std::string> backPrefixes_;
  GameObject* hairWashing_ = nullptr;
  eng::SpriteRenderer* sponge_ = nullptr;
  GameObject* strokeTool_ = nullptr;
  GameObject* showerRig_ = nullptr;
  GameObject* towel_ = nullptr;
  GameObject* combObj_ = nullptr;
  GameObject* showerWater_ = nullptr;
  GameObject* canvas_ = nullptr;
  std::vector<GameObject*> stages_;
  eng::SpriteRenderer* faceRenderer_ = nullptr;
  GameObject* eyes_[2] = {nullptr, nullptr};    // left, right (viewer's)
  GameObject* lashes_[2] = {nullptr, nullptr};  // left, right
  RestartLevel* restart_ = nullptr;
  WetHair* wet_ = nullptr;
  std::vector<eng::SpriteRenderer*> still_;  // big sprites that never turn or scale
  eng::ui::RectTransform* bgRect_ = nullptr;
};

void Builder::Build() {
  eng::SortingLayer::Define(kSortingLayers);
  World();
  CharacterRig();  // before the locks and tools: they read this frame's pointer from it
  Controller();
  Locks();
  Tools();
  Ui();
  Bindings();
}

void Builder::World() {
  GameObject& cam = Obj("Main Camera", nullptr, {0, 0, -10});
  cam.tag = "MainCamera";
  auto& camera = cam.AddComponent<eng::Camera>();
  camera.orthographicSize = kHalfHeight;
  camera.backgroundColor = eng::Color::Hex(0xF6D5DC);
  Obj("EventSystem").AddComponent<eng::ui::EventSystem>();

  // The wall is opaque and drawn first: a plain copy, no blending.
  const auto& scene = art_.manifest()["salonScene"];
  wall_ = &Obj("SalonWall", nullptr, {kWallRestX, 0, 5});
  still_.push_back(&Sprite(*wall_, scene["background"].value("sprite", "salon_background"), "Default", 0));
  GameObject& table = Obj("Table", nullptr, {scene["table"].value("x", 0.0F), scene["table"].value("y", -5.4F), 1});
  still_.push_back(&Sprite(table, scene["table"].value("sprite", "salon_table"), "Front", 0));

  // Music of the salon, quietly under the tool sounds.
  auto& music = Sound(Obj("Music"), "music_salon");
  music.loop = true;
  music.SetVolume(0.35F);
  music.playOnAwake = true;
}

void Builder::CharacterRig() {
  const Vec2 at = Num2(artData_["position"]);
  head_ = Num2(artData_["head"]);
  // The chair stays put while the character leans.
  for (const auto& p : artData_["pieces"]) {
    if (p.value("sprite", "") == "chair") {
      still_.push_back(&Sprite(Obj("Chair", nullptr, {at.x + p.value("x", 0.0F), at.y + p.value("y", 0.0F), 0}),
                               "chair", "Character", 0));
    }
  }
  character_ = &Obj(ch_.name, nullptr, {at.x, at.y, 0});
  // The upper body leans towards the finger, turning at the neck.
  GameObject& tilt = Obj("Tilt", character_, {0, kNeckY, 0});
  charAnim_ = &tilt.AddComponent<CharacterAnimation>();
  GameObject* body = nullptr;
  for (const auto& p : artData_["pieces"]) {
    const std::string sprite = p.value("sprite", "");
    const int order = p.value("order", 0);
    if (sprite == "chair" || order == 1 || order == 9 || order >= 4) continue;  // chair, hair, head parts below
    GameObject& piece = Obj(order == 3 ? "Body" : "Neck", character_, {p.value("x", 0.0F), p.value("y", 0.0F), 0});
    Sprite(piece, sprite, "Character", order);
    if (order == 3) body = &piece;
    still_.push_back(piece.GetComponent<eng::SpriteRenderer>());
  }
  if (body == nullptr) Obj("Body", character_);
  headObj_ = &Obj("Head", &tilt, {head_.x, head_.y - kNeckY, 0});
  const std::string lower = [&] {
    std::string s = ch_.art;
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }();
  const int startColour = ch_.locks.front().colour;
  for (const auto& piece : ch_.backHair) {
    auto& sr = Sprite(Obj(piece.name, headObj_, {piece.x, piece.y, 0}),
                      piece.spritePrefix + std::to_string(startColour), "Character", piece.order);
    backPieces_.push_back(&sr);
    backPrefixes_.push_back(piece.spritePrefix);
    still_.push_back(&sr);
  }
  still_.push_back(&Sprite(Obj("HeadShape", headObj_), lower + "_head", "Character", 4));
  GameObject& face = Obj("Face", headObj_);
  auto& faceSr = Sprite(face, artData_["expressions"][0].get<std::string>(), "Character", 5);
  still_.push_back(&faceSr);

  // Eyes: each eye's container sits at the character's origin, so a pupil's local place
  // is its place relative to the character (the pupils look at the finger from there).
  const auto& f = artData_["face"];
  const auto& orders = f["orders"];
  eng::SpriteRenderer* firstLid = nullptr;
  auto eye = [&](const std::string& name, const std::string& side) {
    GameObject& root = Obj(name, headObj_, {-head_.x, -head_.y, 0});
    const Vec2 white = head_ + Num2(f[side + "Eye"]);
    const Vec2 pupil = head_ + Num2(f[side + "Pupil"]);
    const Vec2 lid = head_ + Num2(f[side + "Eyelid"]);
    Sprite(Obj("EyeWhite", &root, {white.x, white.y, 0}), f["eyeWhite"], "Character", orders.value("eyeWhite", 6));
    GameObject& lens = Obj("Pupil", &root, {pupil.x, pupil.y, 0});
    Sprite(lens, f["pupil"], "Character", orders.value("pupil", 7));
    lens.AddComponent<EyeLensMovement>();
    GameObject& lidObj = Obj("Eyelid", &root, {lid.x, lid.y, 0});
    auto& lidSr = Sprite(lidObj, f["eyelid"], "Character", orders.value("eyelid", 8));
    if (firstLid == nullptr) {
      lidObj.AddComponent<EyeBlinkBoy>();
      firstLid = &lidSr;
    } else {
      auto& together = lidObj.AddComponent<BlinkTogether>();
      together.leader = *firstLid;
      together.lid = lidSr;
      lidSr.SetEnabled(false);
    }
    return &root;
  };
  GameObject* leftEye = eye("LEyes", "left");
  GameObject* rightEye = eye("REyes", "right");
  const Vec2 ll = Num2(f["leftLash"]);
  const Vec2 rl = Num2(f["rightLash"]);
  GameObject& leftLash = Obj("LeftEyeLash", headObj_, {ll.x, ll.y, 0});
  Sprite(leftLash, f["lashLeft"], "Character", orders.value("lash", 8));
  GameObject& rightLash = Obj("RightEyelash", headObj_, {rl.x, rl.y, 0});
  Sprite(rightLash, f["lashRight"], "Character", orders.value("lash", 8));
  if (ch_.hairCap) {
    auto& sr = Sprite(Obj(ch_.hairCap->name, headObj_, {ch_.hairCap->x, ch_.hairCap->y, 0}),
                      ch_.hairCap->spritePrefix + std::to_string(startColour), "Character", ch_.hairCap->order);
    backPieces_.push_back(&sr);
    still_.push_back(&sr);
    backPrefixes_.push_back(ch_.hairCap->spritePrefix);
  }

  auto& animator = character_->AddComponent<eng::Animator>();
  animator.runtimeAnimatorController = CharacterMachine(head_.y - kNeckY);
  auto& gestures = character_->AddComponent<CharAnim>();
  gestures.AnimNames = kIdleGestures;
  gestures.AnimNames2 = kJoyGestures;
  character_->AddComponent<DryerPose>().animator = animator;

  // Handed to the controller once it exists.
  faceRenderer_ = &faceSr;
  eyes_[0] = leftEye;
  eyes_[1] = rightEye;
  lashes_[0] = &leftLash;
  lashes_[1] = &rightLash;
}

void Builder::Controller() {
  GameObject& go = Obj("MainController");
  mc_ = &go.AddComponent<MainController>();
  mc_->Curl1_Sps = art_.StyleSprites("Curl1");
  mc_->Curl2_Sps = art_.StyleSprites("Curl2");
  mc_->Strght_Sps = art_.StyleSprites("Straight");
  for (const auto& name : artData_["expressions"])
    mc_->AllExpressions_sp.push_back(art_.Sprite(name.get<std::string>()));
  mc_->EyeBlink = art_.Sprite(artData_.value("eyeBlink", ""));
  mc_->LEyes = *eyes_[0];
  mc_->REyes = *eyes_[1];
  mc_->LeftEyeLash = *lashes_[0];
  mc_->RightEyelash = *lashes_[1];
  mc_->face_sp = *faceRenderer_;
  mc_->_CharacterAnimation = *charAnim_;
  mc_->CharacterName = ch_.name;

  // The eleven tool sounds, in the controller's order.
  GameObject& sounds = Obj("ToolSounds");
  eng::Ref<eng::AudioSource>* slots[] = {&mc_->ShampoSound,  &mc_->ShowerSound, &mc_->BubbleSound, &mc_->DryerSound,
                                         &mc_->CombSound,    &mc_->GrowSound,   &mc_->ScssorSound, &mc_->towelSound,
                                         &mc_->TrimmerSound, &mc_->CurlSound,   &mc_->SpraySound};
  const auto& names = art_.manifest()["soundGroups"]["toolSounds"];
  for (std::size_t i = 0; i < std::size(slots) && i < names.size(); ++i) {
    *slots[i] = Sound(sounds, names[i].get<std::string>());
  }

  // The sound-effects manager: the clicks and two celebration bursts.
  GameObject& sm = Obj("SoundManager");
  auto& manager = sm.AddComponent<SoundManagerObj>();
  manager.A_Source = sm.AddComponent<eng::AudioSource>();
  for (const auto& n : art_.manifest()["soundGroups"]["clicks"])
    manager.Clicks.push_back(art_.Sound(n.get<std::string>()));
  for (int i = 0; i < 2; ++i) {
    GameObject& burst = Obj("Celebration" + std::to_string(i), nullptr, {0, head_.y + 1.0F, 0});
    ParticleLook look;
    look.sprite = "fx_sparkle";
    look.loop = false;
    look.duration = 0.5F;
    look.lifetime = {0.8F, 1.4F};
    look.speed = {2.0F, 4.5F};
    look.size = {0.25F, 0.5F};
    look.burst = 30;
    look.rate = 0;
    look.angle = 360;
    look.radius = 0.8F;
    look.gravity = 0.3F;
    manager.AllParticles.emplace_back(Particles(burst, look));
  }
  // Where the dryer blows the foam away from: the middle of the head.
  mc_->EmptyObj = Obj("BlowCentre", nullptr, {head_.x, head_.y, 0});
}

void Builder::Locks() {
  GameObject& hairRoot = Obj("Hair", headObj_);
  GameObject& parRoot = Obj("HairParticles");
  std::vector<eng::SpriteRef> tables[3] = {art_.LockTable(0), art_.LockTable(1), art_.LockTable(2)};
  for (const LockData& d : ch_.locks) {
    GameObject& go = Obj(d.name, &hairRoot, {d.x, d.y, 0});
    go.tag = "Hair";
    go.SetLayer(MainController::kFirstHairLayer + d.colour);
    go.transform().SetLocalRotationZ(d.rotation);
    go.transform().SetLocalScale({1.0F, d.length, 1.0F});
    auto& box = go.AddComponent<eng::BoxCollider2D>();
    box.SetTrigger(true);
    box.SetSize({0.45F, 2.0F});  // as a reset leaves it: (width, strand length + 1) at offset 0.6
    box.SetOffset({0.0F, 0.6F});
    GameObject& strand = Obj("Strand", &go);
    const auto& table = tables[d.curl];
    const auto entry = static_cast<std::size_t>(art_.TableEntry(d.colour, d.position));
    auto& sr = strand.AddComponent<eng::SpriteRenderer>();
    sr.sprite = entry < table.size() ? table[entry] : art_.Sprite("missing_lock");
    sr.SetSortingLayerName("Hair");
    strand.AddComponent<HairAnim>().SetEnabled(false);

    GameObject& parGo = Obj(d.name + "Par", &parRoot);
    ParticleLook bits;
    bits.sprite = "fx_hair_bits";
    bits.loop = false;
    bits.duration = 0.3F;
    bits.lifetime = {0.7F, 1.1F};
    bits.speed = {0.8F, 2.0F};
    bits.size = {0.22F, 0.34F};
    bits.rotation = {0.0F, 360.0F};
    bits.rate = 24;
    bits.burst = 4;
    bits.angle = 160;
    bits.gravity = 0.35F;
    bits.endAlpha = 0.3F;
    bits.order = 5;
    auto& par = Particles(parGo, bits);

    auto& hair = go.AddComponent<Hair>();
    hair._sprietRendereHair = sr;
    hair._spriteHair_0 = tables[0];
    hair._spriteHair_1 = tables[1];
    hair._spriteHair_2 = tables[2];
    hair._hair = strand;
    hair._HairStyle = d.style;
    hair.HairPar = par;
    static constexpr int kPositionIds[3] = {1, 7, 9};  // the sprite ids of positions 0, 1, 2
    hair.SetSpriteHair(kPositionIds[d.position]);
    locks_.push_back(&hair);
  }

  // The layout text gives each lock its drawing layer when begun; then the start pose
  // is captured with those layers (both before the stroke tool sorts the locks).
  auto& layout = Obj("HairLayout").AddComponent<HairTest>();
  for (Hair* h : locks_) layout.hair.emplace_back(h->gameObject());
  layout.hairInfo.name = ch_.layoutPath;
  if (auto text = e_.resources().LoadText(ch_.layoutPath)) {
    layout.hairInfo.text = *text;
  } else {
    eng::Debug::LogError(eng::Str("Salon: no hair layout ", e_.resources().AssetPath(ch_.layoutPath)));
  }
  restart_ = &Obj("Restart").AddComponent<RestartLevel>();
  for (Hair* h : locks_) restart_->locks.emplace_back(*h);
}

void Builder::Tools() {
  const std::vector<eng::Ref<Hair>> locks(locks_.begin(), locks_.end());

  // Comb, scissors, trimmer and grower: the stroke collider (its rest shape far off).
  strokeTool_ = &Obj("StrokeTool");
  auto& edge = strokeTool_->AddComponent<eng::EdgeCollider2D>();
  edge.SetTrigger(true);
  const std::vector<Vec2> rest = {{-40.0F, -40.0F}, {-39.0F, -40.0F}};
  edge.SetPoints(rest);
  auto& stroke = strokeTool_->AddComponent<ComdPos>();
  stroke._dge = edge;
  stroke._hair = locks;
  stroke.Arr = rest;
  strokeTool_->SetActive(false);

  // The finger cursor of the particle tools: spray, dryer air, curler steam.
  GameObject& cursor = Obj("FingerCursor", nullptr, {20, 0, 0});
  ParticleLook spray;
  spray.sprite = "fx_spray_mist";
  spray.lifetime = {0.5F, 0.8F};
  spray.speed = {0.4F, 1.2F};
  spray.size = {0.35F, 0.6F};
  spray.rotation = {0.0F, 360.0F};
  spray.rate = 45;
  spray.angle = 360;
  spray.radius = 0.15F;
  spray.endSize = 1.6F;
  ParticleLook air;
  air.sprite = "fx_air_swirl";
  air.lifetime = {0.45F, 0.7F};
  air.speed = {3.0F, 4.5F};
  air.size = {0.45F, 0.75F};
  air.rate = 16;
  air.angle = 30;
  air.endSize = 1.5F;
  ParticleLook steam;
  steam.sprite = "fx_steam";
  steam.lifetime = {0.8F, 1.2F};
  steam.speed = {0.4F, 0.9F};
  steam.size = {0.35F, 0.6F};
  steam.rate = 12;
  steam.angle = 50;
  steam.gravity = -0.04F;
  steam.endSize = 1.8F;
  finger_ = &cursor.AddComponent<FingerMove>();
  eng::ParticleSystem* airSystem = nullptr;
  int i = 0;
  for (const ParticleLook* l : {&spray, &air, &steam}) {
    GameObject& child = Obj("Par" + std::to_string(i++), &cursor);
    auto& p = Particles(child, *l);
    finger_->Pars.emplace_back(p);
    if (l == &air) airSystem = &p;
  }
  finger_->HairColors = art_.Palette();
  Art* art = &art_;
  finger_->TrailTemplate = eng::MakePrefab("ScissorTrail", [art](GameObject& root) {
    ParticleLook trail;
    trail.sprite = "fx_sparkle";
    trail.lifetime = {0.3F, 0.5F};
    trail.speed = {0.1F, 0.4F};
    trail.size = {0.18F, 0.3F};
    trail.rate = 30;
    trail.angle = 360;
    trail.endSize = 0.2F;
    trail.colour = eng::Color(1.0F, 0.95F, 0.8F, 1.0F);
    MakeParticles(*art, root, trail).main.playOnAwake = true;
  });
  Sprite(cursor, "tool_dryer", "Tools", 30).sprite = nullptr;
  auto& cursorLook = cursor.AddComponent<ToolCursorLook>();
  cursorLook.look = *cursor.GetComponent<eng::SpriteRenderer>();
  for (int c = 0; c < 8; ++c) cursorLook.sprayCans.push_back(art_.Sprite("tool_spray_k" + std::to_string(c)));
  cursorLook.dryer = art_.Sprite("tool_dryer");
  cursorLook.curler1 = art_.Sprite("tool_curler1");
  cursorLook.curler2 = art_.Sprite("tool_curler2");
  cursorLook.straightener = art_.Sprite("tool_straightener");
  cursorLook.dryerAir = *airSystem;

  // The shampoo sponge and its foam.
  hairWashing_ = &Obj("HairWashing");
  GameObject& foam = Obj("Foam");
  GameObject& spongeGo = Obj("Sponge", hairWashing_, {4.3F, -1.0F, -1.0F});
  sponge_ = &Sprite(spongeGo, "tool_sponge", "Tools", 10);
  auto& spongeCollider = spongeGo.AddComponent<eng::CircleCollider2D>();
  spongeCollider.SetTrigger(true);
  spongeCollider.SetRadius(0.22F);  // small: it meets new locks often, and each meeting lathers
  auto& washer = spongeGo.AddComponent<MouseColliderMovement>();
  washer.parentBubble = foam;
  washer.bubbleTemplate = eng::MakePrefab("Bubble", [art](GameObject& root) {
    root.transform().SetLocalScale({0.2F, 0.2F, 1.0F});
    auto& sr = root.AddComponent<eng::SpriteRenderer>();
    sr.sprite = art->Sprite("fx_foam");
    sr.SetSortingLayerName("Hair");
    sr.sortingOrder = kBubbleOrder;
    auto& c = root.AddComponent<eng::CircleCollider2D>();
    c.SetTrigger(true);
    c.SetRadius(0.3F);
    root.AddComponent<BubbleWork>().circleCollider = c;
  });
  hairWashing_->SetActive(false);

  // The shower: its head "ShowerObj" hangs on the right; the water follows the finger.
  const Vec3 showerRest{6.1F, -0.4F, 0.0F};
  GameObject& hook = Obj("ShowerHook", nullptr, showerRest);
  auto& zone = hook.AddComponent<eng::BoxCollider2D>();
  zone.SetTrigger(true);
  zone.SetSize({2.4F, 2.4F});
  hook.AddComponent<TriggerCheck>();
  showerWater_ = &Obj("ShowerWater", nullptr, showerRest);
  ParticleLook water;
  water.sprite = "fx_water_drop";
  water.lifetime = {0.3F, 0.5F};
  water.speed = {3.0F, 4.5F};
  water.size = {0.16F, 0.26F};
  water.rate = 80;
  water.angle = 34;
  water.radius = 0.15F;
  water.gravity = 0.5F;
  water.endAlpha = 0.35F;
  water.endSize = 0.8F;
  water.maxParticles = 120;
  auto& waterSystem = Particles(*showerWater_, water);
  showerWater_->transform().SetLocalRotationZ(170.0F);  // down and a little to the left
  auto& wet = showerWater_->AddComponent<eng::CircleCollider2D>();
  wet.SetTrigger(true);
  wet.SetRadius(0.55F);
  wet_ = &Obj("WetHair").AddComponent<WetHair>();
  wet_->locks = locks;
  showerWater_->AddComponent<ShowerSpray>().wet = *wet_;
  showerRig_ = &Obj("Shower", nullptr, showerRest);
  showerRig_->AddComponent<ShowerObj>().pars = waterSystem;
  showerRig_->AddComponent<ShowerFollow>();
  GameObject& head = Obj("ShowerObj", showerRig_, {0, 0, -1});
  head.SetLayer(kSwayLayer);
  Sprite(head, "tool_shower", "Tools", 10);
  auto& headBox = head.AddComponent<eng::BoxCollider2D>();
  headBox.SetTrigger(true);
  headBox.SetSize({1.5F, 1.3F});
  headBox.SetOffset({0.15F, 0.1F});
  head.AddComponent<eng::Animator>().runtimeAnimatorController = SwayMachine();
  auto& drag = head.AddComponent<WorkingDrag>();
  drag.Pos = {0, 0, -1};
  drag.sprayTemplate = eng::MakePrefab("ShowerBurst", [art](GameObject& root) {
    ParticleLook drops;
    drops.sprite = "fx_water_drop";
    drops.loop = false;
    drops.duration = 0.2F;
    drops.lifetime = {0.5F, 0.8F};
    drops.speed = {2.0F, 3.5F};
    drops.size = {0.16F, 0.26F};
    drops.rate = 0;
    drops.burst = 14;
    drops.angle = 80;
    drops.gravity = 0.9F;
    MakeParticles(*art, root, drops);
    root.AddComponent<SprayBurst>();
  });

  // The towel lies on the table on the drying stage.
  const Vec3 towelRest{4.9F, -3.35F, -1.0F};
  towel_ = &Obj("Towel", nullptr, towelRest);
  Sprite(*towel_, "tool_towel", "Tools", 10);
  auto& towelBox = towel_->AddComponent<eng::BoxCollider2D>();
  towelBox.SetTrigger(true);
  towelBox.SetSize({1.7F, 1.2F});
  towel_->AddComponent<DragObjects>().InitialPos = towelRest;
  auto& towelTool = towel_->AddComponent<TowelTool>();
  towelTool.locks = locks;
  wet_->towel = towelTool;
  towel_->SetActive(false);

  // The comb beside the stroke tools: it shows which one is in the finger.
  const Vec3 combRest{4.6F, -3.3F, -1.0F};
  combObj_ = &Obj("CombObj", nullptr, combRest);
  auto& combLook = Sprite(*combObj_, "tool_comb", "Tools", 12);
  auto& strokeLook = combObj_->AddComponent<StrokeToolLook>();
  strokeLook.look = combLook;
  strokeLook.comb = art_.Sprite("tool_comb");
  strokeLook.scissors = art_.Sprite("tool_scissors");
  strokeLook.trimmer = art_.Sprite("tool_trimmer");
  strokeLook.grower = art_.Sprite("tool_grower");
  strokeLook.restPos = combRest;
  strokeLook.restRotation = 12.0F;
  combObj_->SetActive(false);
  mc_->CombObj = *combObj_;
  mc_->HairWashing = *hairWashing_;

  Obj("PointerProbe").AddComponent<RayCast_Controller>();
}

void Builder::Ui() {
  canvas_ = &Obj("Canvas");
  auto& canvas = canvas_->AddComponent<eng::ui::Canvas>();
  canvas.referenceResolution = {1920.0F, 1080.0F};
  canvas.matchWidthOrHeight = 0.5F;
  canvas_->AddComponent<eng::ui::RectTransform>().Stretch();

  GameObject& bg = Obj("Bg", canvas_);
  bgRect_ = &Rect(bg, {0.5F, 0.5F}, {}, {2240.0F, 1080.0F});
  mc_->_Bg = *bgRect_;

  eng::Ref<MainController> mc = *mc_;
  auto call = [mc](void (MainController::*fn)()) {
    return [mc, fn] {
      if (MainController* m = mc.get()) (m->*fn)();
    };
  };
  for (int s = 0; s < kStages; ++s) {
    GameObject& stage = Obj("Stage" + std::to_string(s), canvas_);
    stage.AddComponent<eng::ui::RectTransform>().Stretch();
    stages_.push_back(&stage);
    mc_->AllCont.emplace_back(stage);
  }
  // Stage 0: washing.
  GameObject& shampoo =
      ToolButton(*stages_[0], "ShampooBtn", "icon_sponge", RowX(0, 2), call(&MainController::Shampoo_Click));
  mc_->ShampooButton = *shampoo.GetComponent<eng::ui::Button>();
  ToolButton(*stages_[0], "ShowerBtn", "icon_shower", RowX(1, 2), call(&MainController::Shower_Click));
  GameObject& hint = Obj("TutorialHint", stages_[0]);
  Rect(hint, {0.5F, 0.0F}, {RowX(0, 2), kButtonRowY}, {200.0F, 200.0F});
  Image(hint, "ui_button_selected", false);
  hint.AddComponent<eng::Animator>().runtimeAnimatorController = PulseMachine();
  mc_->TutorialObj = hint;
  // Stage 1: drying. The towel button brings the towel back to the table.
  GameObject* towelBtn = nullptr;
  eng::Ref<GameObject> towel = *towel_;
  towelBtn = &ToolButton(*stages_[1], "TowelBtn", "icon_towel", RowX(0, 2), [] {});
  eng::Ref<eng::Animator> towelAnim = *towelBtn->GetComponent<eng::Animator>();
  towelBtn->GetComponent<eng::ui::Button>()->onClick.Connect([mc, towel, towelAnim] {
    if (MainController* m = mc.get()) m->Bool_False();
    if (eng::Animator* a = towelAnim.get()) a->SetBool("ToolAnim", true);
    SoundManagerObj::PlayClick();
    if (GameObject* t = towel.get()) {
      t->SetActive(false);
      t->SetActive(true);
    }
  });
  ToolButton(*stages_[1], "DryerBtn", "icon_dryer", RowX(1, 2), call(&MainController::Blower_Click));
  // Stage 2: comb and cut.
  ToolButton(*stages_[2], "CombBtn", "icon_comb", RowX(0, 3), call(&MainController::Comb_Click));
  ToolButton(*stages_[2], "ScissorBtn", "icon_scissors", RowX(1, 3), call(&MainController::Scissor_Click));
  ToolButton(*stages_[2], "TrimmerBtn", "icon_trimmer", RowX(2, 3), [mc] {
    if (MainController* m = mc.get()) {
      m->Scissor_Click();
      m->TrimmBool = true;  // the trimmer is the scissors with its own sound and trail
    }
  });
  // Stage 3: grow and comb.
  ToolButton(*stages_[3], "GrowerBtn", "icon_grower", RowX(0, 2), call(&MainController::Grower_Click));
  ToolButton(*stages_[3], "CombBtn", "icon_comb", RowX(1, 2), call(&MainController::Comb_Click));
  // Stage 4: curl and straighten.
  ToolButton(*stages_[4], "Curl1Btn", "icon_curler1", RowX(0, 3), call(&MainController::Curl_Click));
  ToolButton(*stages_[4], "Curl2Btn", "icon_curler2", RowX(1, 3), call(&MainController::Curl2_Click));
  ToolButton(*stages_[4], "StraightBtn", "icon_straightener", RowX(2, 3), call(&MainController::Straight_Click));
  // Stage 5: one colour spray per palette colour.
  const int colours = static_cast<int>(art_.Palette().size());
  for (int c = 0; c < colours; ++c) {
    ToolButton(*stages_[5], "ColorBtn" + std::to_string(c), "icon_spray_k" + std::to_string(c),
               RowX(c, colours) * 0.95F, [mc, c] {
                 if (MainController* m = mc.get()) m->Color_Click(c);
               });
  }
  for (int s = 1; s < kStages; ++s) stages_[s]->SetActive(false);

  // Stage arrows: forward (Left_Click) and back (Right_Click); the character cheers on.
  GameObject& back = Button(*canvas_, "BackArrow", "ui_arrow_left", {0.0F, 0.0F}, {120.0F, 100.0F},
                            call(&MainController::Right_Click));
  GameObject& next = Button(*canvas_, "NextArrow", "ui_arrow_right", {1.0F, 0.0F}, {-120.0F, 100.0F}, [mc] {
    if (MainController* m = mc.get()) m->Left_Click();
    if (CharAnim* c = CharAnim::instance.get()) c->JoyAnim();
  });
  back.SetActive(false);
  mc_->Leftbtn = back;
  mc_->rightBtn = next;

  eng::Ref<RestartLevel> restart = *restart_;
  GameObject& restartBtn = Button(*canvas_, "RestartBtn", "ui_restart", {0.0F, 1.0F}, {110.0F, -85.0F}, [restart] {
    if (RestartLevel* r = restart.get()) r->Restart();
  });
  mc_->RestartBtn = *restartBtn.GetComponent<eng::ui::Button>();
}

void Builder::Bindings() {
  auto& slide = Obj("WallSlide").AddComponent<BackgroundSlide>();
  slide.source = *bgRect_;
  slide.wall = *wall_->GetComponent<eng::SpriteRenderer>();
  slide.restX = kWallRestX;

  auto& stageTools = Obj("StageTools").AddComponent<StageTools>();
  stageTools.stageObjects.resize(kStages);
  stageTools.stageObjects[0] = {*showerRig_, *showerWater_};
  stageTools.stageObjects[1] = {*towel_};
  stageTools.strokeTool = *strokeTool_;
  stageTools.sponge = *sponge_;

  auto& sharp = Obj("ScreenScale").AddComponent<ScreenScaleSprites>();
  for (eng::SpriteRenderer* sr : still_) sharp.renderers.emplace_back(*sr);

  auto& colour = Obj("BackHairColour").AddComponent<BackHairColour>();
  for (std::size_t i = 0; i < backPieces_.size(); ++i) colour.pieces.push_back({*backPieces_[i], backPrefixes_[i]});
  for (Hair* h : locks_) colour.locks.emplace_back(*h);
  colour.art = &art_;
  colour.colour = ch_.locks.front().colour;
}

// Shown when the level's data is missing: what is missing, and how to make it.
void ErrorScene(eng::Engine& engine, const std::string& error) {
  eng::Debug::LogError("Salon: " + error);
  std::fprintf(stderr, "salon: cannot build the level: %s\n", error.c_str());
  GameObject& cam = engine.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>().orthographicSize = kHalfHeight;
  GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<eng::ui::Canvas>();
  canvas.AddComponent<eng::ui::RectTransform>().Stretch();
  GameObject& label = engine.CreateObject("Error", &canvas.transform());
  // The rectangle first: a text lays itself out in the one its object has.
  label.AddComponent<eng::ui::RectTransform>().sizeDelta = {1600, 600};
  auto& text = label.AddComponent<eng::ui::Text>();
  text.text = "The salon could not be built:\n" + error;
  text.fontSize = 40;
  text.alignment = eng::ui::TextAnchor::MiddleCenter;
}

}  // namespace

std::vector<std::string> Characters() { return {"Emma", "Mia"}; }

std::string SceneName(const std::string& character) { return "Salon_" + character; }

void Register(eng::Engine& engine) {
  for (const std::string& c : Characters()) {
    engine.RegisterScene(SceneName(c), [c](eng::Engine& e) { Build(e, c); });
  }
}

void Build(eng::Engine& engine, const std::string& character) {
  Art& art = Art::Of(engine.resources().assetsRoot());
  if (!art.ok()) return ErrorScene(engine, art.error());
  std::string error;
  auto data = CharacterData::Load(engine.resources(), character, &error);
  if (!data) return ErrorScene(engine, error);
  if (!art.manifest()["characters"].contains(data->art)) {
    return ErrorScene(engine, "the art has no character \"" + data->art + "\"");
  }
  Builder(engine, art, std::move(*data)).Build();
}

}  // namespace salon_scene
