// 2D physics: trigger contacts across fixed steps, the collision matrix, removal,
// transforms, point queries and pointer press / drag / release on colliders.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics2DSystem.h"

using eng::BoxCollider2D;
using eng::CircleCollider2D;
using eng::Collider2D;
using eng::EdgeCollider2D;
using eng::GameObject;
using eng::Physics2D;
using eng::Vec2;
using eng::Vec3;

namespace {

using Journal = std::vector<std::string>;

// Writes "self+other" on begin, "self=other" on stay, "self-other" on end, and the
// pointer hooks as "self.down" / ".drag" / ".up".
class ContactLog : public eng::Component {
 public:
  // Not owned. It must be set before the first event, because the hooks use it without a null
  // check.
  Journal* journal = nullptr;
  std::function<void(Collider2D&)> onEnter;

  void OnTriggerEnter2D(Collider2D& other) override {
    // The entry is written before the handler runs, so whatever the handler causes comes after it
    // in the journal.
    Note("+", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override { Note("=", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("-", other); }
  void OnMouseDown() override { journal->push_back(name() + ".down"); }
  void OnMouseDrag() override { journal->push_back(name() + ".drag"); }
  void OnMouseUp() override { journal->push_back(name() + ".up"); }

 private:
  // The listener's name comes first, so one contact heard on both sides gives two entries, "A+B"
  // and "B+A".
  void Note(const char* what, Collider2D& other) { journal->push_back(name() + what + other.name()); }
};

// The comb's stroke: at each fixed step the pointer moves on by `step` along x and the
// edge keeps the newest seven points, as the stroke tool does.
class Stroke : public eng::Component {
 public:
  Vec2 next{-3.0F, 0.0F};
  Vec2 step{0.25F, 0.0F};
  std::vector<Vec2> points;

  void FixedUpdate() override {
    points.push_back(next);
    next += step;
    // Dropping from the front keeps the points in the order they were drawn, oldest first.
    if (points.size() > 7) points.erase(points.begin());
    // An edge needs two points, so the shape set beforehand stays in place during the first step.
    if (points.size() >= 2) GetComponent<EdgeCollider2D>()->SetPoints(points);
  }
};

// The members are public because the case tables hold plain lambdas that take a PhysicsTest& and
// call Make, Box and the engine from outside the class.
class PhysicsTest : public ::testing::Test {
 public:
  PhysicsTest() {
    eng::Debug::SetEchoToStderr(false);
    // 100 pixels a unit around the centre of a 1920 x 1080 screen, y up.
    engine.screenToWorld = [](Vec2 s) { return Vec3{(s.x - 960.0F) / 100.0F, (540.0F - s.y) / 100.0F, 0.0F}; };
    // The inverse of the mapping above: world (1, 1) goes to pixel (1060, 440) and back to (1, 1).
    engine.worldToScreen = [](Vec3 w) { return Vec2{960.0F + w.x * 100.0F, 540.0F - w.y * 100.0F}; };
  }

  static eng::EngineConfig Config() {
    eng::EngineConfig c;
    // Has to equal the frame length given to the driver below, since the tests count frames as
    // fixed steps.
    c.fixedDeltaTime = 0.02F;
    return c;
  }

  // Builds an object with one collider of the given type and a ContactLog writing to the shared
  // journal. Creation order matters to callers: the expected journals list the object made first
  // ahead of the later one.
  template <class C>
  C& Make(const std::string& name, Vec3 pos, bool trigger = true) {
    GameObject& go = engine.CreateObject(name);
    go.transform().SetPosition(pos);
    auto& c = go.AddComponent<C>();
    c.SetTrigger(trigger);
    go.AddComponent<ContactLog>().journal = &j;
    return c;
  }
  // The size is the full width and height, so the default box at the origin covers -0.5 to 0.5 on
  // both axes.
  BoxCollider2D& Box(const std::string& name, Vec3 pos, Vec2 size = {1, 1}, bool trigger = true) {
    auto& b = Make<BoxCollider2D>(name, pos, trigger);
    b.SetSize(size);
    return b;
  }
  // One frame of 0.02 s: exactly one fixed step.
  Journal StepAndTake(int frames = 1) {
    // Entries written since the last step are dropped here. Hiding an object reports its exits at
    // once, so a test that wants those must read the journal directly before calling this.
    j.clear();
    driver.Step(frames);
    return j;
  }

  // Declared first and so destroyed last: the logs hold a pointer to it for as long as the engine
  // and its objects exist.
  Journal j;
  eng::Engine engine{Config()};
  eng::FrameDriver driver{engine, 0.02F};
  eng::Physics2DSystem physics{engine};
};

// --- Contacts ----------------------------------------------------------------

struct PairCase {
  const char* label;
  std::function<Collider2D&(PhysicsTest&)> makeMover;  // made at (5, 0), away from "A"
};
// Lets GoogleTest print the label; the std::function member has no readable form.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.label; }

// PhysicsTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ContactPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ContactPairs, BeginStayEndAcrossSteps) {
  Box("A", {0, 0, 0});
  // The mover is built here, not in the table, because the table exists before there is an engine.
  Collider2D& mover = GetParam().makeMover(*this);
  EXPECT_EQ(StepAndTake(), Journal{});

  // Near enough for each shape to reach into A, whose right side is at 0.5: the small box starts
  // at x 0.35, the circle at 0.4, and the edge's middle point lands on (0.4, 0.2).
  mover.transform().SetPosition({0.6F, 0.2F, 0});
  EXPECT_EQ(StepAndTake(), (Journal{"A+B", "B+A"}));
  // Two steps, two entries each: a lasting contact is reported again on every step.
  EXPECT_EQ(StepAndTake(2), (Journal{"A=B", "B=A", "A=B", "B=A"}));

  mover.transform().SetPosition({5, 0, 0});
  EXPECT_EQ(StepAndTake(), (Journal{"A-B", "B-A"}));
  EXPECT_EQ(StepAndTake(), Journal{});
  // An ended contact must also leave the system's list, not just fall silent.
  EXPECT_EQ(physics.contactCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ContactPairs,
                         ::testing::Values(PairCase{"BoxBox",
                                                    [](PhysicsTest& f) -> Collider2D& {
                                                      return f.Box("B", {5, 0, 0}, {0.5F, 0.5F});
                                                    }},
                                           PairCase{"CircleBox",
                                                    [](PhysicsTest& f) -> Collider2D& {
                                                      auto& c = f.Make<CircleCollider2D>("B", {5, 0, 0});
                                                      c.SetRadius(0.2F);
                                                      return c;
                                                    }},
                                           PairCase{"EdgeBox",
                                                    [](PhysicsTest& f) -> Collider2D& {
                                                      auto& e = f.Make<EdgeCollider2D>("B", {5, 0, 0});
                                                      e.SetPoints({{-0.3F, -1}, {-0.2F, 0}, {-0.1F, 1}});
                                                      return e;
                                                    }},
                                           // A solid mover still reports against the trigger box.
                                           PairCase{"SolidBoxTriggerBox",
                                                    [](PhysicsTest& f) -> Collider2D& {
                                                      return f.Box("B", {5, 0, 0}, {0.5F, 0.5F}, /*trigger=*/false);
                                                    }}),
                         [](const ::testing::TestParamInfo<PairCase>& p) { return std::string(p.param.label); });

TEST_F(PhysicsTest, MovingSevenPointEdgeTouchesTheBoxItCrosses) {
  Box("Hair", {0, 0, 0}, {0.5F, 2.0F});  // x from -0.25 to 0.25
  auto& edge = Make<EdgeCollider2D>("Comb", {0, 0, 0});
  // Replaced at step 2, when the stroke has its second point.
  edge.SetPoints({{-9, 0}, {-8, 0}});  // the rest shape, away from the lock
  auto& stroke = edge.gameObject().AddComponent<Stroke>();
  // Point k (from step 1) is at x = -3 + 0.25 (k - 1). The newest point reaches -0.25
  // at step 12; the oldest of seven leaves 0.25 after step 20.
  std::vector<int> begins, ends;
  int stays = 0;
  for (int stepNo = 1; stepNo <= 26; ++stepNo) {
    for (const auto& e : StepAndTake()) {
      // Only the entries heard by Hair are counted; those heard by Comb mirror them and would
      // double the numbers.
      if (e == "Hair+Comb") begins.push_back(stepNo);
      if (e == "Hair-Comb") ends.push_back(stepNo);
      if (e == "Hair=Comb") ++stays;
    }
  }
  // A single begin also shows that replacing the edge's points at each step does not end the
  // contact and start it anew. That it falls on step 12 means the point added in FixedUpdate is
  // seen by the same step's contact pass.
  EXPECT_EQ(begins, std::vector<int>{12});
  // At step 21 the oldest point is number 15, at x = -3 + 0.25 * 14 = 0.5, clear of the box.
  EXPECT_EQ(ends, std::vector<int>{21});
  // Steps 13 to 20 report a stay, eight in all; the begin and end steps report none.
  EXPECT_EQ(stays, 21 - 12 - 1);
  EXPECT_EQ(stroke.points.size(), 7U);
}

// An edge touches what comes within the library's polygon skin of its segments (0.01
// units), boxes and circles only their exact outline.
TEST_F(PhysicsTest, EdgesTouchWithinASkinOfAHundredthOfAUnit) {
  Box("A", {0, 0, 0});  // right side at x 0.5
  // 0.008 from the side of A, inside the skin, and exactly on the left side of B. The two boxes
  // are 0.008 apart as well, yet do not touch each other.
  auto& edge = Make<EdgeCollider2D>("E", {0.508F, 0, 0});
  edge.SetPoints({{0, -1}, {0, 1}});
  auto& box = Box("B", {1.008F, 0, 0});  // left side at x 0.508
  EXPECT_EQ(StepAndTake(), (Journal{"A+E", "E+A", "E+B", "B+E"}));
  // Now 0.015 from A, beyond the skin.
  edge.transform().SetPosition({0.515F, 0, 0});
  box.transform().SetPosition({1.003F, 0, 0});  // the boxes 0.003 apart
  EXPECT_EQ(StepAndTake(), (Journal{"A-E", "E-A", "E=B", "B=E"}));
}

// Three groups stand 20 units apart, so that each rule is tested without contacts between the
// groups.
TEST_F(PhysicsTest, NoReportWithoutATriggerWithinOneObjectOrBetweenEdges) {
  Box("A", {0, 0, 0}, {1, 1}, false);
  Box("B", {0.5F, 0, 0}, {1, 1}, false);
  // Both colliders are triggers and overlap, but belong to one object, so they form no contact.
  auto& self = engine.CreateObject("Self");
  self.AddComponent<BoxCollider2D>().SetTrigger(true);
  self.AddComponent<CircleCollider2D>().SetTrigger(true);
  self.AddComponent<ContactLog>().journal = &j;
  self.transform().SetPosition({20, 0, 0});
  // Two edges never meet, triggers or not.
  Make<EdgeCollider2D>("E1", {-20, 0, 0}).SetPoints({{-1, -1}, {1, 1}});
  // Crosses E1 at (-20, 0), and both are triggers by default.
  Make<EdgeCollider2D>("E2", {-20, 0, 0}).SetPoints({{-1, 1}, {1, -1}});
  EXPECT_EQ(StepAndTake(2), Journal{});
}

TEST_F(PhysicsTest, EndsComeBeforeBeginsInAStep) {
  Box("Left", {-2, 0, 0});
  Box("Right", {2, 0, 0});
  auto& mover = Box("M", {-2, 0, 0}, {0.2F, 0.2F});
  // The result is dropped; the step only sets up the contact with Left that the move must end.
  StepAndTake();
  // Leaves Left and reaches Right within one step, so both kinds of report fall into the same
  // journal.
  mover.transform().SetPosition({2, 0, 0});
  EXPECT_EQ(StepAndTake(), (Journal{"Left-M", "M-Left", "Right+M", "M+Right"}));
}

TEST_F(PhysicsTest, ShapeChangesAtRunTimeTakeEffectAtTheNextStep) {
  Box("A", {0, 0, 0});
  auto& c = Make<CircleCollider2D>("B", {1.2F, 0, 0});
  c.SetRadius(0.5F);  // edge at x 0.7: apart
  EXPECT_EQ(StepAndTake(), Journal{});
  // The circle now reaches x 1.2 - 0.8 = 0.4, inside the box side at 0.5.
  c.SetRadius(0.8F);
  EXPECT_EQ(StepAndTake(), (Journal{"A+B", "B+A"}));
  // The centre moves to x 4.2 and the circle starts at 3.4, while the object itself stays put.
  c.SetOffset({3, 0});
  EXPECT_EQ(StepAndTake(), (Journal{"A-B", "B-A"}));
}

// --- Layers --------------------------------------------------------------------

TEST_F(PhysicsTest, CollisionMatrixFiltersLayersAndFollowsLayerChanges) {
  auto& a = Box("A", {0, 0, 0});
  auto& b = Box("B", {0.5F, 0, 0});
  a.gameObject().SetLayer(9);
  b.gameObject().SetLayer(12);
  // Set for one order of the two layers and read back in the other: the matrix is symmetric.
  Physics2D::IgnoreLayerCollision(9, 10);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 9));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 12));
  EXPECT_EQ(StepAndTake(), (Journal{"A+B", "B+A"}));

  // The layer changes while the boxes touch; the open contact ends at the next step, with an exit
  // on both sides, though nothing moved.
  b.gameObject().SetLayer(10);  // the colour layer of a lock changes
  EXPECT_EQ(StepAndTake(), (Journal{"A-B", "B-A"}));
  EXPECT_EQ(StepAndTake(), Journal{});

  // Passing false lifts the rule, and the boxes, still overlapping, begin again as a new contact.
  Physics2D::IgnoreLayerCollision(10, 9, false);
  EXPECT_EQ(StepAndTake(), (Journal{"A+B", "B+A"}));
  Physics2D::IgnoreLayerCollision(9, 10, true);
  EXPECT_EQ(StepAndTake(), (Journal{"A-B", "B-A"}));

  // Cleared so that the message found below can only come from the next call.
  driver.log().Clear();
  Physics2D::IgnoreLayerCollision(9, 32);
  EXPECT_TRUE(driver.log().Contains("layers must be 0..31"));
}

// --- Removal and hiding ----------------------------------------------------------

TEST_F(PhysicsTest, HidingOrRemovingEndsContactsForWhatRemains) {
  struct Case {
    const char* label;
    std::function<void(PhysicsTest&, BoxCollider2D& b)> act;
    Journal expected;   // in the frame of the act (the exits come at once)
    Journal nextSteps;  // the next two steps
  };
  // A hidden or removed object takes its own listener along, so only A reports the exit; when just
  // the collider goes, B's listener is still there and writes "B-A" too.
  const std::vector<Case> cases = {
      {"object hidden", [](PhysicsTest&, BoxCollider2D& b) { b.gameObject().SetActive(false); }, {"A-B"}, {}},
      // The collider alone is disabled: its object's other components still hear it.
      {"collider disabled", [](PhysicsTest&, BoxCollider2D& b) { b.SetEnabled(false); }, {"A-B", "B-A"}, {}},
      {"object removed", [](PhysicsTest& f, BoxCollider2D& b) { f.engine.Destroy(b.gameObject()); }, {"A-B"}, {}},
      {"collider removed", [](PhysicsTest& f, BoxCollider2D& b) { f.engine.Destroy(b); }, {"A-B", "B-A"}, {}},
      // A removed listener hears nothing more; the contact itself goes on.
      {"listener removed",
       [](PhysicsTest& f, BoxCollider2D& b) { f.engine.Destroy(*b.GetComponent<ContactLog>()); },
       {},
       {"A=B", "A=B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Box("A", {0, 0, 0});
    auto& b = Box("B", {0.5F, 0, 0});
    // One step for the begin and one for a stay, so each act meets a contact that is already
    // running.
    StepAndTake(2);
    // Must come before the act, since some exits are written during the call itself.
    j.clear();
    c.act(*this, b);
    driver.Step();  // removals happen at the end of this frame; its step still saw B
    Journal got = j;
    // Whether this frame still reports a stay depends on the act: a disabled collider is gone
    // before the step, a destroyed one is not. Leaving stays out lets one list of exits fit each
    // case.
    std::erase_if(got, [](const std::string& e) { return e.find('=') != std::string::npos; });
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(StepAndTake(2), c.nextSteps);
    // The next case makes its own A and B, and leftovers would overlap them and add contacts.
    engine.DestroyImmediate(*engine.Find("A"));
    // B may be hidden, which a plain Find could miss, or already destroyed, hence the null check.
    if (GameObject* go = engine.FindIncludingInactive("B")) engine.DestroyImmediate(*go);
    driver.Step();
  }
}

TEST_F(PhysicsTest, ReshownColliderBeginsAgain) {
  Box("A", {0, 0, 0});
  auto& b = Box("B", {0.5F, 0, 0});
  StepAndTake();
  j.clear();
  b.gameObject().SetActive(false);
  b.gameObject().SetActive(true);
  // Read without a step, as the exit comes during SetActive. B is hidden at that moment and hears
  // nothing, and showing it again begins nothing until the next step.
  EXPECT_EQ(j, (Journal{"A-B"}));
  EXPECT_EQ(StepAndTake(), (Journal{"A+B", "B+A"}));
}

TEST_F(PhysicsTest, HandlerThatHidesTheOtherSideStopsItsReports) {
  auto& a = Box("A", {0, 0, 0});
  auto& b = Box("B", {0.5F, 0, 0});
  // Runs inside the begin report: A has noted "A+B", then hiding B ends the contact at once with
  // "A-B", and the "B+A" still due is never sent.
  a.GetComponent<ContactLog>()->onEnter = [](Collider2D& other) { other.gameObject().SetActive(false); };
  EXPECT_EQ(StepAndTake(), (Journal{"A+B", "A-B"}));
  EXPECT_EQ(StepAndTake(), Journal{});
  EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(PhysicsTest, SystemMadeLaterPicksUpExistingColliders) {
  eng::Engine other{Config()};
  eng::FrameDriver otherDriver{other, 0.02F};
  Journal k;
  // Both objects stay at the default position, so they overlap from the start.
  for (const char* n : {"A", "B"}) {
    GameObject& go = other.CreateObject(n);
    go.AddComponent<BoxCollider2D>().SetTrigger(true);
    go.AddComponent<ContactLog>().journal = &k;
  }
  // Made after the colliders, so it has to collect those already in the engine instead of being
  // told of each as it is added.
  eng::Physics2DSystem late{other};
  EXPECT_EQ(late.colliderCount(), 2U);
  otherDriver.Step();
  EXPECT_EQ(k, (Journal{"A+B", "B+A"}));
  // Makes the fixture's engine current again before the second one is destroyed at the end of this
  // scope.
  engine.MakeCurrent();
}

TEST_F(PhysicsTest, EdgeNeedsTwoDistinctPoints) {
  Box("A", {0, 0, 0});
  auto& e = Make<EdgeCollider2D>("E", {0, 0, 0});
  driver.log().Clear();
  EXPECT_FALSE(e.SetPoints({{0, 0}}));
  EXPECT_TRUE(driver.log().Contains("needs at least 2 points"));
  // The refused call leaves the earlier shape in place, here the two points a new edge starts
  // with.
  EXPECT_EQ(e.pointCount(), 2);
  EXPECT_TRUE(e.SetPoints({{0, 0}, {0.001F, 0}}));  // merge into one: touches nothing
  EXPECT_EQ(StepAndTake(), Journal{});
  // The first two points merge again, but the third leaves a real segment from (0, 0) to (0, 1),
  // which crosses the box.
  EXPECT_TRUE(e.SetPoints({{0, 0}, {0.001F, 0}, {0, 1}}));
  EXPECT_EQ(StepAndTake(), (Journal{"A+E", "E+A"}));
}

// --- Transforms and point queries --------------------------------------------------

TEST_F(PhysicsTest, CollidersFollowPositionRotationAndScale) {
  struct Case {
    const char* label;
    std::function<Collider2D&(PhysicsTest&)> make;
    Vec2 inside;
    Vec2 outside;
  };
  const std::vector<Case> cases = {
      {"offset",
       [](PhysicsTest& f) -> Collider2D& {
         auto& b = f.Box("X", {1, 0, 0}, {1, 1});
         // The box now covers y 1.5 to 2.5, so the object's own position lies outside it.
         b.SetOffset({0, 2});
         return b;
       },
       {1, 2.4F},
       {1, 0}},
      {"rotated 90",
       [](PhysicsTest& f) -> Collider2D& {
         auto& b = f.Box("X", {0, 0, 0}, {4, 0.2F});
         // Turned upright, the box reaches 2 up and down but only 0.1 sideways; without the turn
         // the two test points would swap results.
         b.transform().SetRotationZ(90);
         return b;
       },
       {0, 1.8F},
       {1.8F, 0}},
      {"scaled circle",
       [](PhysicsTest& f) -> Collider2D& {
         auto& c = f.Make<CircleCollider2D>("X", {0, 0, 0});
         c.SetRadius(0.5F);
         // 0.5 * 3 = 1.5, so x 1.4 is inside even though the x scale is 1.
         c.transform().SetLocalScale({1, 3, 1});  // radius times the larger scale
         return c;
       },
       {1.4F, 0},
       {1.6F, 0}},
      {"child of moved, scaled parent",
       [](PhysicsTest& f) -> Collider2D& {
         GameObject& parent = f.engine.CreateObject("P");
         auto& b = f.Box("X", {0, 0, 0}, {1, 1});
         b.transform().SetParent(&parent.transform());
         // Set after the parent, so that it is measured from the parent: (1, 0) scaled by 2 and
         // moved by (0, 5) gives (2, 5).
         b.transform().SetLocalPosition({1, 0, 0});
         parent.transform().SetPosition({0, 5, 0});
         parent.transform().SetLocalScale({2, 2, 1});  // child at (2, 5), box 2 x 2
         return b;
       },
       {2.9F, 5.9F},
       {0.5F, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Collider2D& col = c.make(*this);
    // Queries between steps see transforms set since the last step.
    EXPECT_TRUE(col.OverlapPoint(c.inside));
    EXPECT_FALSE(col.OverlapPoint(c.outside));
    EXPECT_EQ(Physics2D::OverlapPointAll(c.inside), std::vector<Collider2D*>{&col});
    // Goes by the root because one case hangs the collider under a parent, which would otherwise
    // stay behind. It is immediate because no frame runs before the next case, whose query expects
    // a single hit.
    engine.DestroyImmediate(col.transform().root().gameObject());
  }
}

TEST_F(PhysicsTest, OverlapPointAllFindsEveryColliderUnderThePoint) {
  auto& first = Box("First", {0, 0, 0}, {2, 2});
  auto& circle = Make<CircleCollider2D>("Circle", {0.3F, 0, 0});
  auto& solid = Box("Solid", {0, 0.5F, 0}, {1, 2}, /*trigger=*/false);
  auto& ignored = Box("Ignored", {0, 0, 0});
  // Left out by the default mask, but found when AllLayers is asked for.
  ignored.gameObject().SetLayer(Physics2D::IgnoreRaycastLayer);
  Make<EdgeCollider2D>("Edge", {0, 0, 0}).SetPoints({{-1, -1}, {1, 1}});  // passes through the point
  Box("Hidden", {0, 0, 0}).gameObject().SetActive(false);
  Box("Far", {4, 0, 0});
  auto& colour = Box("Colour", {0, 0, 0});
  colour.gameObject().SetLayer(12);

  // Results come in creation order. The edge has no area to contain a point, so it is missing
  // although it runs through this one.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{&first, &circle, &solid, &colour}));
  // The mask has one bit per layer, so this asks for layer 12 alone.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, 1U << 12), std::vector<Collider2D*>{&colour});
  // The four from the default query plus Ignored; the edge, the hidden box and the far one stay
  // out under any mask.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, Physics2D::AllLayers).size(), 5U);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &first);
  EXPECT_EQ(Physics2D::OverlapPoint({9, 9}), nullptr);
}

// --- Pointer ------------------------------------------------------------------------

TEST_F(PhysicsTest, PressDragReleaseOnTheObjectsOwnCollider) {
  Box("Tool", {0, 0, 0});
  // Only queues the press; the object hears of it in the next frame.
  driver.PressWorld({0.1F, 0.1F, 0});
  EXPECT_EQ(StepAndTake(), Journal{"Tool.down"});
  driver.MoveToWorld({3, 3, 0});  // off the collider: still dragging
  EXPECT_EQ(StepAndTake(2), (Journal{"Tool.drag", "Tool.drag"}));
  driver.Release();  // far away: the release still goes to the pressed object
  EXPECT_EQ(StepAndTake(), Journal{"Tool.up"});
  EXPECT_EQ(StepAndTake(), Journal{});
  EXPECT_EQ(physics.pressedObject(), nullptr);
}

TEST_F(PhysicsTest, PressRules) {
  struct Case {
    const char* label;
    Vec3 press;
    bool uiOnTop;
    Journal expected;  // press frame, one held frame, release frame
  };
  const std::vector<Case> cases = {
      {"front by z wins", {0, 0, 0}, false, {"Front.down", "Front.drag", "Front.up"}},
      {"only the back one", {-0.8F, 0, 0}, false, {"Back.down", "Back.drag", "Back.up"}},
      {"nothing there", {5, 5, 0}, false, {}},
      {"edges take no press", {2, 0, 0}, false, {}},
      {"ignore-raycast layer takes no press", {-3, 0, 0}, false, {}},
      {"UI on top blocks it", {0, 0, 0}, true, {}},
  };
  // Solid colliders take presses as triggers do (and these two report no contact).
  Box("Back", {-0.5F, 0, 0}, {1, 1}, false);
  // Overlaps Back between x -0.5 and 0; the lower z counts as nearer.
  Box("Front", {0, 0, -2}, {1, 1}, false);
  Make<EdgeCollider2D>("Edge", {2, 0, 0}).SetPoints({{0, -1}, {0, 1}});
  Box("Ignored", {-3, 0, 0}).gameObject().SetLayer(Physics2D::IgnoreRaycastLayer);
  bool ui = false;
  // Reads the local flag at each call, so a case can switch the UI on for the press and off for
  // the release.
  engine.pointerOverUi = [&](Vec2) { return ui; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ui = c.uiOnTop;
    j.clear();
    driver.PressWorld(c.press);
    // The first frame gives the down, the second the drag.
    driver.Step(2);
    ui = false;  // the release is never blocked
    driver.Release();
    driver.Step();
    EXPECT_EQ(j, c.expected);
  }
}

TEST_F(PhysicsTest, TapWithinOneFrameAndHiddenPressedObject) {
  auto& tool = Box("Tool", {0, 0, 0});
  driver.PressWorld({0, 0, 0});
  // Press and release are both queued before a frame runs; neither is lost, and no drag comes
  // between them.
  driver.Release();
  EXPECT_EQ(StepAndTake(), (Journal{"Tool.down", "Tool.up"}));

  driver.PressWorld({0, 0, 0});
  StepAndTake();
  tool.gameObject().SetActive(false);  // hidden while held: it hears nothing more
  EXPECT_EQ(StepAndTake(), Journal{});
  tool.gameObject().SetActive(true);
  driver.Release();
  // Hiding did not cancel the press: once shown again, the object still gets its release.
  EXPECT_EQ(StepAndTake(), Journal{"Tool.up"});
}

}  // namespace
