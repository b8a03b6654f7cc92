/*
 * Checks how scenes replace one another. SetUp registers three small scenes and writes the
 * engine's scene signals into a list, and the tests then load by name or index, step frames and
 * compare. A requested load takes effect only during a later step, whereas LoadSceneNow acts at
 * once.
 */
#include "EngineFixture.h"

using eng::Component;
using eng::Ref;

namespace {
// A registered singleton in the way the game's controllers register.
class Controller : public Component {
 public:
  static inline Ref<Controller> instance;
  void Awake() override {
    // The first controller keeps the place. A later one gets in only when the reference reads
    // empty, as it does once its target is removed.
    if (!instance) instance = this;
  }
};
}  // namespace

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    // The reference is static and outlives each test's engine, so it is cleared before every test.
    Controller::instance.reset();
    // The order of registration sets the build index: Splash 0, Selection 1, Level 2. The async
    // test loads by that number.
    engine.RegisterScene("Splash", [](eng::Engine& e) { e.CreateObject("splash"); });
    engine.RegisterScene("Selection", [](eng::Engine& e) { e.CreateObject("selection"); });
    engine.RegisterScene("Level", [](eng::Engine& e) { e.CreateObject("controller").AddComponent<Controller>(); });
    engine.sceneLoaded.Connect([this](eng::SceneInfo s, eng::LoadSceneMode) { events.push_back("loaded " + s.name); });
    engine.activeSceneChanged.Connect(
        [this](eng::SceneInfo a, eng::SceneInfo b) { events.push_back("changed " + a.name + ">" + b.name); });
  }
  std::vector<std::string> events;
};

TEST_F(SceneTest, PlainLoadReplacesTheSceneAtTheEndOfTheFrame) {
  engine.LoadSceneNow("Splash");
  auto& keeper = engine.CreateObject("keeper");
  eng::DontDestroyOnLoad(keeper);
  Ref<eng::GameObject> splash = engine.Find("splash");
  engine.LoadScene("Selection");
  EXPECT_EQ(engine.activeScene().name, "Splash");
  driver.Step();
  EXPECT_EQ(engine.activeScene().name, "Selection");
  EXPECT_EQ(engine.activeScene().buildIndex, 1);
  EXPECT_FALSE(splash);
  EXPECT_NE(engine.Find("keeper"), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"changed Untitled>Splash", "loaded Splash", "changed Splash>Selection",
                                              "loaded Selection"}));
}

TEST_F(SceneTest, AsyncLoadReportsProgressThenCompletes) {
  auto op = engine.LoadSceneAsync(2);
  ASSERT_TRUE(op);
  driver.Step();
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9F);
  driver.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine.activeScene().name, "Level");
  EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(driver.log().Contains("'Nowhere' couldn't be loaded"));
}

TEST_F(SceneTest, ControllerOfAnUnloadedSceneReadsAsRemoved) {
  engine.LoadSceneNow("Level");
  Ref<Controller> first = Controller::instance;
  ASSERT_TRUE(first);
  // Reloading the same scene works only if the old controller is removed before the new one wakes.
  engine.LoadScene("Level");
  driver.Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(Controller::instance) << "the new scene's controller registered itself";
  EXPECT_NE(Controller::instance.get(), nullptr);
}
