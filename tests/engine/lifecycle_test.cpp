/*
 * Steps the engine frame by frame and checks which component hooks run, when, and in what order.
 * Probes write short words into the fixture's journal j or count their own calls, and each test
 * compares the outcome with values written out by hand. Hooks that answer a state change at once
 * are checked before the next driver step, those tied to a frame after it. The last tests need no
 * step: they check poses, lookup by path and layer limits straight after the setters.
 */
#include <algorithm>

#include "EngineFixture.h"

using eng::Component;
using eng::GameObject;
using eng::Ref;

namespace {

// Records a phase into the journal from the hooks a frame offers.
class PhaseProbe : public Component {
 public:
  // Starts null and is used unchecked, so it must be set before the first step. Creation is
  // harmless because this class overrides neither Awake nor OnEnable.
  std::vector<std::string>* journal = nullptr;
  void Start() override { journal->push_back("begin"); }
  void FixedUpdate() override { journal->push_back("fixed"); }
  void Update() override {
    journal->push_back("update");
    // Limits the coroutine and the tween to one start; without the test each further Update would
    // add another pair and spoil the expected order.
    if (eng::Time::frameCount() == 2) {
      StartCoroutine(Seq());
      eng::tw::To([] { return 0.0F; }, [this](float) { journal->push_back("tween"); }, 1.0F, 10.0F,
                  gameObject().handle());
    }
  }
  void LateUpdate() override { journal->push_back("late"); }
  void OnDestroy() override { journal->push_back("removed"); }
  // Resumes once in the sequences phase of the frame after its start, then again at the end of
  // that same frame. Destroy and LoadScene are both requested there, so their effects show up in
  // the removal and scene load phases that follow.
  eng::Routine Seq() {
    co_await eng::NextFrame{};
    journal->push_back("sequence");
    co_await eng::WaitForEndOfFrame{};
    journal->push_back("end of frame");
    eng::Engine::Current().Destroy(gameObject());
    eng::Engine::Current().LoadScene("Next");
  }
};

class SystemProbe : public eng::EngineSystem {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnPointerEvents(eng::Engine& /*e*/) override { journal->push_back("pointer"); }
  void OnFixedStep(eng::Engine& /*e*/, float /*dt*/) override { journal->push_back("physics"); }
  void OnRender(eng::Engine& /*e*/) override { journal->push_back("render"); }
};

}  // namespace

TEST_F(EngineTest, FrameRunsItsPhasesInTheDocumentedOrder) {
  engine.RegisterScene("Next", [this](eng::Engine& e) {
    e.CreateObject("loaded");
    j.emplace_back("scene loaded");
  });
  SystemProbe sys;
  sys.journal = &j;
  engine.AddSystem(&sys);
  engine.SetPhaseTracing(true);
  auto& probe = engine.CreateObject("probe").AddComponent<PhaseProbe>();
  probe.journal = &j;
  eng::ScopedConnection finished = engine.frameFinished.Connect([this] { j.emplace_back("finished"); });
  driver.SetDelta(0.02F);  // exactly one fixed step a frame
  driver.Step(1);
  // Drops frame 1, including the "begin" from Start, so that the journal opens with the "fixed" of
  // frame 2.
  j.clear();
  driver.Step(2);  // frame 2 starts the sequence and tween; frame 3 runs them
  // The engine holds a pointer to this local object, so it is taken out before the test body ends.
  engine.RemoveSystem(&sys);

  // Starting one past the beginning skips the "fixed" of frame 2, so the search lands on that of
  // frame 3. This holds only while a frame makes exactly one fixed step.
  std::vector<std::string> frame3(std::find(j.begin() + 1, j.end(), "fixed"), j.end());
  std::vector<std::string> expected = {"fixed", "physics", "pointer",      "update",  "sequence",     "tween",
                                       "late",  "render",  "end of frame", "removed", "scene loaded", "finished"};
  EXPECT_EQ(frame3, expected);
  // The traced phases also name "input" and "begin", which leave nothing in the journal in frame 3
  // because Start has already run.
  std::vector<std::string_view> phases = engine.lastFramePhases();
  std::vector<std::string_view> order = {"input",  "begin",        "fixed steps", "pointer",
                                         "update", "sequences",    "tweens",      "late update",
                                         "render", "end of frame", "removals",    "scene loads"};
  EXPECT_EQ(phases, order);
}

TEST_F(EngineTest, HooksFollowTheLifecycleRules) {
  GameObject& go = engine.CreateObject("a");
  auto& r = go.AddComponent<Recorder>();
  // Created active: Awake and OnEnable at once (the journal was attached afterwards).
  r.journal = &j;
  driver.Step();
  go.SetActive(false);
  go.SetActive(true);
  driver.Step();
  r.SetEnabled(false);
  r.SetEnabled(true);
  // Only marks the object. The expected list ends with OnDisable and OnDestroy and has no Update
  // before them, so a marked object gets no further frame hooks.
  engine.Destroy(go);
  EXPECT_TRUE(Ref<Recorder>(r)) << "removal waits for the end of the frame";
  driver.Step();

  std::vector<std::string> expected = {"r.Start",    "r.Update",    "r.LateUpdate", "r.OnDisable",
                                       "r.OnEnable", "r.Update",    "r.LateUpdate", "r.OnDisable",
                                       "r.OnEnable", "r.OnDisable", "r.OnDestroy"};
  // Fixed steps depend on the delta; leave them out here.
  std::erase(j, "r.FixedUpdate");
  EXPECT_EQ(j, expected);
}

// Awake depends on the object being active in the hierarchy, OnEnable also on the component being
// enabled, and Start on a frame that begins with both true.
TEST_F(EngineTest, AwakeWaitsForTheFirstActivationAndStartForAnEnabledFrame) {
  GameObject& parent = engine.CreateObject("parent");
  parent.SetActive(false);
  GameObject& child = engine.CreateObject("child", &parent.transform());
  auto& r = child.AddComponent<Recorder>();
  r.journal = &j;
  r.SetEnabled(false);
  driver.Step();
  EXPECT_TRUE(j.empty()) << "never active: no hook at all";

  parent.SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"r.Awake"})) << "disabled components still wake";
  // A frame with the component awake but disabled adds nothing; the full list at the end would
  // show it.
  driver.Step();
  r.SetEnabled(true);
  EXPECT_EQ(j.back(), "r.OnEnable");
  driver.Step();
  std::erase(j, "r.FixedUpdate");
  EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// The engine calls only the per-frame hooks a class declares; one inherited from a game
// base class still counts as declared.
class CountingBase : public Component {
 public:
  int updates = 0;
  int lateUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};
// Declares no hook itself, so a mask built from this class alone, without its base, would come out
// as 0.
class InheritsItsHooks : public CountingBase {};

TEST_F(EngineTest, InheritedPerFrameHooksAreCalledAndAbsentOnesSkipped) {
  static_assert(Component::HooksOf<InheritsItsHooks>() == (Component::kUpdateHook | Component::kLateUpdateHook));
  static_assert(Component::HooksOf<Component>() == 0);
  auto& c = engine.CreateObject("c").AddComponent<InheritsItsHooks>();
  driver.Step(3);
  EXPECT_EQ(c.updates, 3);
  EXPECT_EQ(c.lateUpdates, 3);
}

TEST_F(EngineTest, NeverAwakenedComponentGetsNoOnDestroy) {
  GameObject& go = engine.CreateObject("sleeper");
  go.SetActive(false);
  // Attached while the object is still inactive, so an unwanted Awake or OnDestroy would be
  // recorded.
  go.AddComponent<Recorder>().journal = &j;
  engine.Destroy(go);
  driver.Step();
  EXPECT_TRUE(j.empty());
}

TEST_F(EngineTest, BatchSetsFieldsBeforeAwake) {
  struct NeedsField : Component {
    int value = 0;
    // Stays -1 if Awake never runs and becomes 0 if Awake runs before the field is set, so the two
    // failures can be told apart.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  NeedsField* c = nullptr;
  {
    // Holds back Awake until the batch is destroyed at the closing brace. Without it AddComponent
    // would wake the component at once, before value becomes 42.
    eng::Engine::Batch batch(engine);
    c = &engine.CreateObject("x").AddComponent<NeedsField>();
    c->value = 42;
  }
  EXPECT_EQ(c->seenInAwake, 42);

  // Instantiate gives the same guarantee with no explicit batch: the 7 is assigned after
  // AddComponent, yet Awake sees it.
  eng::Prefab prefab{"tpl", [](GameObject& root) { root.AddComponent<NeedsField>().value = 7; }};
  GameObject& made = engine.Instantiate(prefab);
  EXPECT_EQ(made.GetComponent<NeedsField>()->seenInAwake, 7);
  EXPECT_EQ(made.name, "tpl(Clone)");
}

TEST_F(EngineTest, RefsReadAbsentOnceTheirTargetIsRemoved) {
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = engine.CreateObject("child", &parent.transform());
  Ref<GameObject> childRef = child;
  Ref<Recorder> comp = child.AddComponent<Recorder>();
  // Destroying the parent takes the child and its components along, but both references stay valid
  // until the frame ends.
  engine.Destroy(parent);
  EXPECT_TRUE(childRef && comp);
  driver.Step();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(comp);
  EXPECT_EQ(comp.get(), nullptr);
  // The arrow throws on a removed target, while get() reports the same state as a null pointer.
  EXPECT_THROW((void)comp->label, eng::MissingReference);
  EXPECT_EQ(engine.ObjectCount(), 0U);
}

TEST_F(EngineTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  struct Counter : Component {
    int n = 0;
    void Update() override { ++n; }
  };
  engine.CreateObject("t").AddComponent<Thrower>();
  auto& c = engine.CreateObject("c").AddComponent<Counter>();
  driver.Step(2);
  EXPECT_EQ(c.n, 2);
  // Two frames give two lines, so a component that threw is still called in the next frame.
  EXPECT_EQ(driver.log().Count("Exception in Thrower.Update on 't': boom"), 2);
}

TEST_F(EngineTest, FixedStepsRunZeroOneOrMoreTimesAFrame) {
  struct Counter : Component {
    int n = 0;
    float seenDt = 0;
    void FixedUpdate() override {
      ++n;
      // Inside a fixed step deltaTime reads the step's length, 0.02, and not the frame's 0.01.
      seenDt = eng::Time::deltaTime();
    }
  };
  auto& c = engine.CreateObject("c").AddComponent<Counter>();
  driver.SetDelta(0.01F);
  driver.Step();  // Start frame: 0.01 accumulated
  EXPECT_EQ(c.n, 0);
  driver.Step();  // 0.02: one step
  EXPECT_EQ(c.n, 1);
  EXPECT_FLOAT_EQ(c.seenDt, 0.02F);
  driver.SetDelta(0.05F);
  driver.Step();  // 0.05 more: two steps, 0.01 left over
  EXPECT_EQ(c.n, 3);
  driver.SetTimeScale(0);
  driver.Step(5);
  EXPECT_EQ(c.n, 3) << "time scale 0 stops the fixed steps";
}

TEST_F(EngineTest, TransformComposesWorldPoseAndKeepsItOnReparent) {
  GameObject& a = engine.CreateObject("a");
  a.transform().SetLocalPosition({10, 0, 0});
  a.transform().SetLocalRotationZ(90);
  a.transform().SetLocalScale({2, 2, 1});
  GameObject& b = engine.CreateObject("b", &a.transform());
  b.transform().SetLocalPosition({1, 0, 0});
  // The local point (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
  // (10, 0) to (10, 2).
  eng::Vec3 p = b.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(b.transform().rotationZ(), 90, 1e-5);

  // Takes a world position, so the parent's pose has to be undone: the local position becomes (0,
  // 5), which scales to (0, 10), turns to (-10, 0) and moves to the origin.
  b.transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(b.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(b.transform().position().y, 0, 1e-5);

  GameObject& c = engine.CreateObject("c");
  b.transform().SetParent(&c.transform());  // world pose stays
  EXPECT_NEAR(b.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(b.transform().rotationZ(), 90, 1e-4);
  EXPECT_EQ(engine.Find("c/b"), &b);
  EXPECT_EQ(b.Path(), "c/b");
}

TEST_F(EngineTest, DeactivationPropagatesAndHidesFromFind) {
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b", &a.transform());
  a.SetActive(false);
  // The child's own flag is untouched by its parent, which is why reactivating the parent is
  // enough to bring it back.
  EXPECT_TRUE(b.activeSelf());
  EXPECT_FALSE(b.activeInHierarchy());
  EXPECT_EQ(engine.Find("b"), nullptr);
  EXPECT_EQ(engine.FindIncludingInactive("b"), &b);
  a.SetActive(true);
  EXPECT_EQ(engine.Find("b"), &b);
}

TEST_F(EngineTest, LayerOutsideRangeIsRefused) {
  GameObject& a = engine.CreateObject("a");
  a.SetLayer(12);
  // A refused layer leaves the previous one in place instead of being clamped to 31.
  a.SetLayer(32);
  EXPECT_EQ(a.layer(), 12);
  EXPECT_TRUE(driver.log().Contains("outside 0..31"));
}
