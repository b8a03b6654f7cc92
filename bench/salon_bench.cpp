// Salon frames, logic only (no render system): a level with 200 hair locks.
//   BM_SalonFrame200Locks   one frame with the dryer held over the locks and 70 foam
//                           bubbles alive (every lock dries, re-layers and asks for the
//                           blow-away; the pointer probe and finger cursor run too); the
//                           foam is topped up to 70, untimed, before every frame
//   BM_CombStroke200Locks   one comb-stroke frame with exactly one fixed step: the stroke
//                           polyline, its contacts with the locks, and their comb pull
// Counters are averages over the timed frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Host.h"
#include "dressup/HairAnim.h"
#include "dressup/SoundManagerObj.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics2DSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/BubbleWork.h"
#include "salon/CharacterAnimation.h"
#include "salon/MainController.h"
#include "salon/RayCast_Controller.h"
#include "salon/hair/Hair.h"
#include "salon/tools/cursor/FingerMove.h"
#include "salon/tools/stroke/ComdPos.h"

namespace {

// Lock positions split this into columns of 20, so 200 fills ten whole rows; another count changes
// the number of rows and with it the height of the grid.
constexpr int kLocks = 200;
// Sets the length of the three style lists and of the finger's colour list, and also the spread of
// lock layers, so these stay the same size as each other.
constexpr int kColours = 9;

std::vector<eng::SpriteRef> Sprites(const std::string& prefix, int n) {
  std::vector<eng::SpriteRef> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i)
    out.push_back(eng::sprites::Solid(prefix + std::to_string(i), 2, 2, {255, 255, 255, 255}));
  return out;
}

// A level as the scene builds one: camera, character, controller, sounds, finger cursor,
// pointer probe and 200 locks in a 20 x 10 grid over x -2.5..2.25, y 0..1.8.
struct SalonScene {
  SalonScene() {
    eng::Debug::SetEchoToStderr(false);
    eng::Debug::SetEnabled(false);
    eng::Engine::Batch batch(engine);
    eng::GameObject& camGo = engine.CreateObject("Main Camera");
    camGo.tag = "MainCamera";
    camGo.transform().SetPosition({0, 0, -10});
    camGo.AddComponent<eng::Camera>().orthographicSize = 5.0F;
    auto& character = engine.CreateObject("Character").AddComponent<CharacterAnimation>();

    eng::GameObject& smGo = engine.CreateObject("SoundManager");
    auto& sm = smGo.AddComponent<SoundManagerObj>();
    sm.A_Source = smGo.AddComponent<eng::AudioSource>();
    sm.Clicks.push_back(eng::AudioClip::Tone("click", 0.1F));

    mc = &engine.CreateObject("MainController").AddComponent<MainController>();
    mc->Curl1_Sps = Sprites("curl1_", kColours);
    mc->Curl2_Sps = Sprites("curl2_", kColours);
    mc->Strght_Sps = Sprites("straight_", kColours);
    mc->AllExpressions_sp = Sprites("face", 4);
    mc->EyeBlink = eng::sprites::Solid("shut", 2, 2, {0, 0, 0, 255});
    for (auto* slot : {&mc->REyes, &mc->LEyes, &mc->LeftEyeLash, &mc->RightEyelash, &mc->EmptyObj, &mc->CombObj,
                       &mc->TutorialObj, &mc->Leftbtn, &mc->rightBtn, &mc->HairWashing}) {
      *slot = engine.CreateObject("part");
    }
    mc->face_sp = engine.CreateObject("Face").AddComponent<eng::SpriteRenderer>();
    for (int i = 0; i < 8; ++i) mc->AllCont.emplace_back(engine.CreateObject("Stage" + std::to_string(i)));
    for (auto* s :
         {&mc->ShampoSound, &mc->ShowerSound, &mc->BubbleSound, &mc->DryerSound, &mc->CombSound, &mc->GrowSound,
          &mc->ScssorSound, &mc->towelSound, &mc->TrimmerSound, &mc->CurlSound, &mc->SpraySound}) {
      auto& src = engine.CreateObject("sound").AddComponent<eng::AudioSource>();
      src.clip = eng::AudioClip::Tone("tool", 5.0F);
      *s = src;
    }
    mc->_CharacterAnimation = character;

    eng::GameObject& fingerGo = engine.CreateObject("Finger");
    auto& finger = fingerGo.AddComponent<FingerMove>();
    for (int i = 0; i < 3; ++i) {
      auto& p = engine.CreateObject("Par", &fingerGo.transform()).AddComponent<eng::ParticleSystem>();
      p.main.playOnAwake = false;
      finger.Pars.emplace_back(p);
    }
    for (int i = 0; i < kColours; ++i) finger.HairColors.emplace_back(0.1F * static_cast<float>(i), 0.2F, 0.3F);
    engine.CreateObject("Probe").AddComponent<RayCast_Controller>();

    auto table0 = Sprites("c0_", 24);
    auto table1 = Sprites("c1_", 24);
    auto table2 = Sprites("c2_", 24);
    for (int i = 0; i < kLocks; ++i) {
      eng::GameObject& go = engine.CreateObject("Lock" + std::to_string(i));
      go.tag = "Hair";
      go.SetLayer(10 + i % kColours);
      const int column = i % 20, row = i / 20;
      go.transform().SetPosition({-2.5F + 0.25F * static_cast<float>(column), 0.2F * static_cast<float>(row), 0});
      go.transform().SetLocalScale({1.0F, 0.5F, 1.0F});
      auto& box = go.AddComponent<eng::BoxCollider2D>();
      box.SetTrigger(true);
      box.SetSize({0.2F, 1.0F});
      auto& sr = go.AddComponent<eng::SpriteRenderer>();
      eng::GameObject& strand = engine.CreateObject("Strand", &go.transform());
      strand.AddComponent<eng::SpriteRenderer>();
      strand.AddComponent<HairAnim>().SetEnabled(false);
      auto& par = engine.CreateObject("HairPar").AddComponent<eng::ParticleSystem>();
      par.main.playOnAwake = false;
      auto& hair = go.AddComponent<Hair>();
      hair._sprietRendereHair = sr;
      hair._spriteHair_0 = table0;
      hair._spriteHair_1 = table1;
      hair._spriteHair_2 = table2;
      hair._hair = strand;
      hair.layer = 1 + i % 5;
      hair.HairPar = par;
      hair.StartGame();
      locks.push_back(&hair);
    }
    bubble = eng::MakePrefab("Bubble", [](eng::GameObject& root) {
      root.AddComponent<BubbleWork>().circleCollider = root.AddComponent<eng::CircleCollider2D>();
    });
  }

  // Tops the controller's foam up to `n` live bubbles.
  void FillFoam(std::size_t n) {
    auto& list = mc->spawnedObjects;
    // Entries whose bubble is gone are dropped first, so the size read below counts live bubbles
    // only. With 45 left and n at 70, the loop adds 25.
    std::erase_if(list, [](const eng::Ref<BubbleWork>& b) { return !b; });
    for (std::size_t i = list.size(); i < n; ++i) {
      // Places bubbles 0.05 apart along x from 0 to 1.95 at y 1, starting over after 40. Index 45
      // therefore lands at x 0.25, the same spot as index 5.
      auto& go = engine.Instantiate(*bubble, {0.05F * static_cast<float>(i % 40), 1.0F, 0.0F}, 0.0F);
      list.emplace_back(go.GetComponent<BubbleWork>());
    }
  }

  // The level's systems alone: 2D physics and silent sound on an engine of its own.
  static HostConfig Config() {
    HostConfig c = HostConfig::EngineOnly();
    c.name = "salon bench";
    c.physics = true;
    c.audio = HostAudio::Null;
    return c;
  }
  Host host{Config()};
  eng::Engine& engine = host.engine();
  eng::FrameDriver& driver = host.driver();
  eng::Physics2DSystem* physics = host.physics();
  MainController* mc = nullptr;
  std::vector<Hair*> locks;
  eng::PrefabRef bubble;
};

void BM_SalonFrame200Locks(benchmark::State& state) {
  SalonScene scene;
  scene.driver.Step();
  scene.mc->Blower_Click();
  scene.driver.PressWorld({0.0F, 0.5F, 0.0F});
  scene.FillFoam(70);
  scene.driver.Step(2);
  int frame = 0;
  double bubbles = 0;  // alive at the start of each timed frame
  for (auto _ : state) {
    // The blow-away sends the foam off within 0.6 s: top it up before every frame, untimed.
    state.PauseTiming();
    scene.FillFoam(70);
    bubbles += static_cast<double>(scene.mc->spawnedObjects.size());
    state.ResumeTiming();
    // The dryer wanders over the hair, as a finger does.
    scene.driver.MoveToWorld({-1.0F + 0.01F * static_cast<float>(++frame % 200), 0.5F, 0.0F});
    scene.driver.Step();
  }
  state.counters["bubbles"] = benchmark::Counter(bubbles, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SalonFrame200Locks)->Unit(benchmark::kMicrosecond);

void BM_CombStroke200Locks(benchmark::State& state) {
  SalonScene scene;
  ComdPos* stroke = nullptr;
  {
    eng::Engine::Batch batch(scene.engine);
    eng::GameObject& go = scene.engine.CreateObject("Stroke");
    auto& edge = go.AddComponent<eng::EdgeCollider2D>();
    edge.SetTrigger(true);
    stroke = &go.AddComponent<ComdPos>();
    stroke->_dge = edge;
    stroke->Arr = {{-20.0F, -20.0F}, {-19.0F, -20.0F}};
    for (Hair* h : scene.locks) stroke->_hair.emplace_back(h);
  }
  scene.driver.SetDelta(0.02F);  // one fixed step a frame
  scene.driver.Step();
  scene.mc->Comb_Click();
  scene.driver.PressWorld({-2.6F, 0.9F, 0.0F});
  scene.driver.Step();
  int frame = 0;
  double contacts = 0;
  for (auto _ : state) {
    // Back and forth across the grid, 0.1 units a step, with a slight wave.
    int phase = frame++ % 100;
    float x = phase < 50 ? -2.6F + 0.1F * static_cast<float>(phase) : 2.4F - 0.1F * static_cast<float>(phase - 50);
    scene.driver.MoveToWorld({x, 0.9F + 0.3F * static_cast<float>((phase % 10) - 5) / 5.0F, 0.0F});
    scene.driver.Step();
    contacts += static_cast<double>(scene.physics->contactCount());
  }
  state.counters["contacts"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CombStroke200Locks)->Unit(benchmark::kMicrosecond);

}  // namespace
