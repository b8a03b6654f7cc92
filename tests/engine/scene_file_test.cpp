// Scene files: a small scene of test components read, written and read again, the
// references and templates it names, the calls a file may bind, and the table of bad
// data that must load anyway (reported with file, object path and field; the field at
// its default).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Files.h"
#include "platform/engine/InspectorJson.h"
#include "platform/engine/SceneFile.h"

namespace {

enum class Mood : std::uint8_t { Calm, Happy, Sleepy };

// An asset kind of the tests, found by name through its loader.
struct Swatch {
  // The word a scene file uses for the asset; the fixture's loader knows "rose" and no other.
  std::string name;
  eng::Color color;
};
// Gives an asset its written name, so that a reference held as a pointer can go back into a file
// as a word.
std::string AssetName(const Swatch& s) { return s.name; }

struct Step {
  float time = 0.0F;
  // Starts at 1 and not 0, so that an empty {} in a list of steps shows whether the default was
  // kept.
  int count = 1;
};
// Lists the fields of a plain struct, which has no Inspect method of its own. Each call returns
// the inspector, which allows the chain.
void Inspect(eng::Inspector& in, Step& s) { in("time", s.time)("count", s.count); }

class Probe;

class Target : public eng::Component {
 public:
  int hits = 0;
  std::string said;
  void Hit() { ++hits; }
  // Appends the text once per count, so ("ab", 2) gives "abab"; zero or a negative count leaves
  // said as it was.
  void Say(std::string_view what, int times) {
    for (int i = 0; i < times; ++i) said += what;
  }
  void Inspect(eng::Inspector& out) override { out("hits", hits)("said", said); }
  // The names a file may call, each tied to a method. A name that is not listed here cannot be
  // bound, and the error text quotes this list.
  static void Operations(eng::Operations<Target>& ops) { ops("Hit", &Target::Hit)("Say", &Target::Say); }
};

// A reference to any object or component, as a button call's target is.
class Pointer : public eng::Component {
 public:
  // Typed as the common base, so the path alone must decide between an object and one of its
  // components.
  eng::Ref<eng::Object> to;
  void Inspect(eng::Inspector& out) override { out("to", to); }
};

class Probe : public eng::Component {
 public:
  // The starting values matter to the tests: Save leaves out a field that still equals its
  // default, and the bad data cases compare against a fresh Probe. The values in kScene differ
  // from them, so a field that was not read is noticed.
  bool flag = false;
  int count = 3;
  // One byte wide, so the accepted range is 0..255: 200 loads and 300 is reported.
  std::uint8_t small = 7;
  float speed = 1.5F;
  Mood mood = Mood::Calm;
  std::string label = "none";
  eng::Vec2 size{1, 1};
  eng::Vec3 at;
  eng::Color tint = eng::Color::White();
  eng::Ref<eng::GameObject> other;
  eng::Ref<Target> target;
  std::vector<int> numbers;
  std::vector<Step> steps;
  std::shared_ptr<const Swatch> swatch;
  int copies = 0;  // computed: shown, never set

  // One listing serves both directions: Load writes through these references and Save reads them.
  // The strings are the keys in the file, so renaming one changes the format.
  void Inspect(eng::Inspector& out) override {
    out("flag", flag)("count", count)("small", small)("speed", speed)("mood", mood)("label", label);
    out("size", size)("at", at)("tint", tint)("other", other)("target", target)("numbers", numbers);
    // Adding 0 turns copies into a temporary value, so the inspector gets nothing it could write
    // back to. That is what marks the field as computed and keeps it out of the dump.
    out("steps", steps)("swatch", swatch)("copies", copies + 0);
  }
};

}  // namespace

// A specialization has to stand in a namespace that encloses eng, so the unnamed namespace is
// closed before it and opened again after it.
template <>
struct eng::EnumNames<Mood> {
  // Indexed by the enumerator's value, so the order must match Mood: entry 2 is "Sleepy". A new
  // mood needs a name here and a larger array size.
  static constexpr std::array<std::string_view, 3> kNames{"Calm", "Happy", "Sleepy"};
};

namespace {

class SceneFileTest : public EngineTest {
 protected:
  // Runs again for each test, because the framework builds a new fixture every time; registering
  // the same types and loader repeatedly has to be harmless.
  SceneFileTest() {
    eng::ComponentTypes::Add<Probe>();
    eng::ComponentTypes::Add<Target>();
    eng::ComponentTypes::Add<Pointer>();
    eng::ResourceStore::SetAssetLoader(
        typeid(Swatch), "swatch", [](const eng::ResourceStore&, std::string_view name) -> std::shared_ptr<const void> {
          // Null tells the reader that no such asset exists, which becomes the "no swatch named"
          // report.
          if (name != "rose") return nullptr;
          // Static, so repeated loads share one swatch and pointers to it can be compared.
          static auto rose = std::make_shared<const Swatch>(Swatch{"rose", {1, 0.5F, 0.5F, 1}});
          return rose;
        });
  }
  // Loads a scene from text into the fixture's engine. The text must be valid JSON, since parse
  // throws otherwise; mistakes in its content come back as issues. The source name is what the
  // issues give as their file, and with log off they are found in the result alone.
  eng::SceneLoad Load(const std::string& text) {
    eng::SceneLoadOptions o;
    o.source = "test.json";
    o.log = false;
    return eng::scenefile::Load(engine, nlohmann::json::parse(text), o);
  }
};

// Root refers to its child before the child is described, so references can be settled only once
// the objects exist. The child carries two Targets, one as a bare name and one in the long form
// with settings, and the second step is empty to show defaults.
constexpr const char* kScene = R"({"objects": [
  {"name": "Root", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": 45, "scale": [2, 2, 1],
   "components": [{"Probe": {"flag": true, "count": -4, "small": 200, "speed": 0.7, "mood": "Sleepy",
                             "label": "hi", "size": [3, 4], "at": [5, 6, 7], "tint": "#FF8000",
                             "other": "Root/Child", "target": "Root/Child:Target", "numbers": [1, 2, 3],
                             "steps": [{"time": 0.5, "count": 2}, {}], "swatch": "rose"}}],
   "children": [{"name": "Child", "active": false, "components": ["Target", {"Target": {"enabled": false}}]}]}
]})";

TEST_F(SceneFileTest, AFileMakesItsObjectsWithEveryKindOfFieldAndReferencesForwards) {
  eng::SceneLoad load = Load(kScene);
  // The message is evaluated only when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(load.issues.empty()) << load.issues.front().Text();
  eng::GameObject* root = load.Find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag, "Player");
  EXPECT_EQ(root->layer(), 3);
  EXPECT_EQ(root->transform().localPosition().z, 3.0F);
  EXPECT_EQ(root->transform().localRotationZ(), 45.0F);
  auto* p = root->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, -4);
  EXPECT_EQ(p->small, 200);
  // Exact comparison works because the file's 0.7 narrows to the same float as the literal 0.7F.
  EXPECT_EQ(p->speed, 0.7F);
  EXPECT_EQ(p->mood, Mood::Sleepy);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->size.y, 4.0F);
  // The middle byte of #FF8000 is hexadecimal 80, that is 128, and channels are stored as
  // fractions of 255.
  EXPECT_EQ(p->tint.g, 128.0F / 255.0F);
  EXPECT_EQ(p->other.get(), load.Find("Root/Child"));
  // A type without an index means the first component of that type, here the enabled one of the
  // two.
  EXPECT_EQ(p->target.get(), load.Find("Root/Child")->GetComponents<Target>()[0]);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->steps.size(), 2U);
  EXPECT_EQ(p->steps[0].count, 2);
  EXPECT_EQ(p->steps[1].count, 1) << "a struct's missing fields keep their defaults";
  ASSERT_TRUE(p->swatch);
  EXPECT_EQ(p->swatch->name, "rose");
  EXPECT_FALSE(load.Find("Root/Child")->activeSelf());
  EXPECT_FALSE(load.Find("Root/Child")->GetComponents<Target>()[1]->enabled());
}

TEST_F(SceneFileTest, ADumpReadBackMakesTheSameScene) {
  eng::SceneLoad first = Load(kScene);
  const std::string dump1 = eng::scenefile::Format(eng::scenefile::Save(first.roots));
  // A second engine keeps the two scenes apart, so paths in the dump cannot resolve to objects of
  // the first load.
  eng::Engine other(MakeConfig());
  eng::SceneLoadOptions o;
  o.log = false;
  eng::SceneLoad second = eng::scenefile::Load(other, nlohmann::json::parse(dump1), o);
  EXPECT_TRUE(second.issues.empty()) << second.issues.front().Text();
  const std::string dump2 = eng::scenefile::Format(eng::scenefile::Save(second.roots));
  // Comparing text covers the fields the other tests do not name: a value lost or altered on the
  // way would make the dumps differ.
  EXPECT_EQ(dump1, dump2);
  // Defaults are left out, computed values never written; what is set is there.
  EXPECT_EQ(dump1.find("\"copies\""), std::string::npos);
  EXPECT_EQ(dump1.find("\"speed\": 1.5"), std::string::npos);
  // Widened to a double, the float 0.7F would print as 0.699999988..., so the writer has to look
  // for the shortest text that reads back the same.
  EXPECT_NE(dump1.find("\"speed\": 0.7"), std::string::npos) << "floats as their shortest decimal";
  // The first of two Targets is written without an index, matching how a bare type is read.
  EXPECT_NE(dump1.find("\"target\": \"Root/Child:Target\""), std::string::npos);
  EXPECT_NE(dump1.find("{\"Target\": {\"enabled\": false}}"), std::string::npos);
}

// The towel button's calls SetActive on the towel object: an object's path names the
// object itself in a field that takes any object, and writes back as that path.
TEST_F(SceneFileTest, AFieldOfAnyObjectTakesTheObjectByItsPathAndAComponentByType) {
  // A and C stand before B in the file, so both forms of reference are also resolved forwards
  // here.
  eng::SceneLoad load = Load(R"({"objects": [
    {"name": "A", "components": [{"Pointer": {"to": "B"}}]},
    {"name": "C", "components": [{"Pointer": {"to": "B:Target"}}]},
    {"name": "B", "components": ["Target"]}]})");
  ASSERT_TRUE(load.issues.empty()) << load.issues.front().Text();
  EXPECT_EQ(load.Find("A")->GetComponent<Pointer>()->to.get(), load.Find("B"));
  EXPECT_EQ(load.Find("C")->GetComponent<Pointer>()->to.get(), load.Find("B")->GetComponent<Target>());
  const std::string dump = eng::scenefile::Format(eng::scenefile::Save(load.roots));
  // The two references end at the same object, so the written path must keep the difference
  // between B itself and its component.
  EXPECT_NE(dump.find("{\"Pointer\": {\"to\": \"B\"}}"), std::string::npos) << dump;
  EXPECT_NE(dump.find("{\"Pointer\": {\"to\": \"B:Target\"}}"), std::string::npos) << dump;
}

TEST_F(SceneFileTest, TheNthComponentOfAKindIsReachedByItsIndex) {
  eng::SceneLoad load = Load(R"({"objects": [{"name": "A", "components": ["Target", "Target",
      {"Probe": {"target": "A:Target[1]"}}]}]})");
  ASSERT_TRUE(load.issues.empty());
  auto* a = load.Find("A");
  // Indexes count from 0 among components of the same type, so [1] is the second Target and the
  // Probe beside it is not counted.
  EXPECT_EQ(a->GetComponent<Probe>()->target.get(), a->GetComponents<Target>()[1]);
  EXPECT_NE(eng::scenefile::Format(eng::scenefile::Save(load.roots)).find("A:Target[1]"), std::string::npos);
}

// One kind of bad data each: what is reported where, and what the field keeps.
struct BadData {
  const char* name;
  const char* objects;   // the "objects" list
  const char* object;    // the object path in the report
  const char* field;     // the field in the report
  const char* message;   // a fragment of the message
  bool warning = false;  // loads as written, but may not be what the file meant
};
// The test framework finds this overload by the argument's type and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const BadData& b, std::ostream* os) { *os << b.name; }

class BadSceneData : public SceneFileTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadSceneData, IsReportedWithFileObjectAndFieldAndLoadsWithTheDefault) {
  const BadData& c = GetParam();
  // A case supplies just the list; the wrapping object is added here.
  eng::SceneLoad load = Load(std::string(R"({"objects": )") + c.objects + "}");
  // The message may use issues[1]: it is built only if the size is not 1, and the empty list is
  // handled first, so at least two entries exist.
  ASSERT_EQ(load.issues.size(), 1U) << c.name << (load.issues.empty() ? "" : ": " + load.issues[1].Text());
  const eng::SceneIssue& issue = load.issues.front();
  EXPECT_EQ(issue.file, "test.json");
  EXPECT_EQ(issue.object, c.object);
  EXPECT_EQ(issue.field, c.field);
  EXPECT_NE(issue.message.find(c.message), std::string::npos) << issue.Text();
  EXPECT_EQ(issue.warning, c.warning) << issue.Text();
  // Everything else still loads, and a bad field keeps the component's default.
  if (eng::GameObject* go = load.Find("A")) {
    // Cases about layers, keys or children give A no Probe and stop at the issue itself.
    if (auto* p = go->GetComponent<Probe>()) {
      // Never attached to an object, it serves as a record of the initial values, so the checks
      // follow when a default is changed in the class.
      const Probe defaults;
      EXPECT_EQ(p->count, defaults.count);
      EXPECT_EQ(p->small, defaults.small);
      EXPECT_EQ(p->mood, defaults.mood);
      EXPECT_EQ(p->size.x, defaults.size.x);
      EXPECT_FALSE(p->target);
      EXPECT_FALSE(p->swatch);
      // Any case that gives A a Probe must therefore set label to "kept". It shows that one bad
      // field does not make the reader skip the rest of the component.
      EXPECT_EQ(p->label, "kept") << "the good field beside the bad one";
    }
  }
}

// The name also becomes the test's name, so it must be unique and made of letters, digits or
// underscores. The main object is called A because the test looks it up by that path. Limits are
// crossed on purpose: 1e39 is a fine double but lies above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneData,
    ::testing::Values(
        BadData{"UnknownComponent", R"([{"name": "A", "components": ["Nope"]}])", "A", "components[0]",
                "unknown component type \"Nope\""},
        BadData{"UnknownField", R"([{"name": "A", "components": [{"Probe": {"label": "kept", "colour": 1}}]}])", "A",
                "Probe.colour", "unknown field"},
        BadData{"WrongType", R"([{"name": "A", "components": [{"Probe": {"label": "kept", "count": "three"}}]}])", "A",
                "Probe.count", "expects a whole number"},
        BadData{"OutOfRange", R"([{"name": "A", "components": [{"Probe": {"label": "kept", "small": 300}}]}])", "A",
                "Probe.small", "out of range 0..255"},
        BadData{"UnknownWord", R"([{"name": "A", "components": [{"Probe": {"label": "kept", "mood": "Angry"}}]}])", "A",
                "Probe.mood", "is not one of Calm, Happy, Sleepy"},
        BadData{"ShortVector", R"([{"name": "A", "components": [{"Probe": {"label": "kept", "size": [1]}}]}])", "A",
                "Probe.size", "expects 2 numbers"},
        BadData{"MissingAsset", R"([{"name": "A", "components": [{"Probe": {"label": "kept", "swatch": "teal"}}]}])",
                "A", "Probe.swatch", "no swatch named \"teal\""},
        BadData{"DanglingReference",
                R"([{"name": "A", "components": [{"Probe": {"label": "kept", "target": "Gone:Target"}}]}])", "A",
                "Probe.target", "no object at \"Gone\""},
        BadData{"ReferenceOfTheWrongType",
                R"([{"name": "A", "components": [{"Probe": {"label": "kept", "target": "A:Probe"}}]}])", "A",
                "Probe.target", "is a Probe, not a Target"},
        BadData{"NoSuchNthComponent",
                R"([{"name": "A", "components": ["Target", {"Probe": {"label": "kept", "target": "A:Target[1]"}}]}])",
                "A", "Probe.target", "\"A\" has no Target number 1"},
        BadData{"BadListElement",
                R"([{"name": "A", "components": [{"Probe": {"label": "kept", "numbers": [1, "x"]}}]}])", "A",
                "Probe.numbers[1]", "expects a whole number"},
        BadData{
            "BadStructField",
            R"([{"name": "A", "components": [{"Probe": {"label": "kept", "steps": [{"time": 1, "count": true}]}}]}])",
            "A", "Probe.steps[0].count", "expects a whole number"},
        BadData{"ComponentNotAnObject", R"([{"name": "A", "components": [7]}])", "A", "components[0]",
                "a component is"},
        BadData{"LayerOutOfRange", R"([{"name": "A", "layer": 40}])", "A", "layer", "expects a layer 0..31"},
        BadData{"ActiveNotABool", R"([{"name": "A", "active": "no"}])", "A", "active", "expects true or false"},
        BadData{"UnknownObjectKey", R"([{"name": "A", "colour": 1}])", "A", "colour", "unknown key"},
        BadData{"MissingTemplate", R"([{"name": "A", "template": "Prefabs/Nothing"}])", "A", "template",
                "no object template at \"Prefabs/Nothing\""},
        BadData{"ChildNotAnObject", R"([{"name": "A", "children": [3]}])", "A", "children[0]",
                "an object is a JSON object"},
        // Numbers past a float's range would become infinity: refused as single numbers are.
        BadData{"PositionTooLargeForAFloat", R"([{"name": "A", "position": [1e308, 0, 0]}])", "A", "position",
                "[1e+308,0,0] is too large for a float"},
        BadData{"ScaleTooLargeForAFloat", R"([{"name": "A", "scale": [1, -1e39]}])", "A", "scale",
                "is too large for a float"},
        BadData{"RotationTooLargeForAFloat", R"([{"name": "A", "rotation": 1e308}])", "A", "rotation",
                "is too large for a float"},
        BadData{"VectorFieldTooLargeForAFloat",
                R"([{"name": "A", "components": [{"Probe": {"label": "kept", "size": [1e308, 1]}}]}])", "A",
                "Probe.size", "is too large for a float"},
        BadData{"ColourTooLargeForAFloat",
                R"([{"name": "A", "components": [{"Probe": {"label": "kept", "tint": [1, 1, 1e39]}}]}])", "A",
                "Probe.tint", "is too large for a float"},
        // Two objects with one path: a reference takes the first, and says that it is one of two.
        BadData{"ReferenceToASharedPath",
                R"([{"name": "A", "components": [{"Probe": {"label": "kept", "other": "Canvas/Next"}}]},
                    {"name": "Canvas", "children": [{"name": "Next"}, {"name": "Next"}]}])",
                "A", "Probe.other", "\"Canvas/Next\" is the path of 2 objects; the first of them is taken", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SceneFileTest, AFileThatIsNoSceneLoadsNothingAndSaysSo) {
  // The texts are valid JSON with the wrong shape: a list at the top, "objects" that is not a
  // list, and a key beside "objects" that is not known.
  for (const char* text : {R"([1, 2])", R"({"objects": {}})", R"({"objects": [], "extra": 1})"}) {
    eng::SceneLoad load = Load(text);
    EXPECT_TRUE(load.roots.empty());
    ASSERT_FALSE(load.issues.empty()) << text;
  }
  // A missing file comes back as an issue as well, so callers have one place to look for failures.
  eng::SceneLoad missing = eng::scenefile::LoadAsset(engine, "scenes/none.json", {"", {}, false});
  ASSERT_EQ(missing.issues.size(), 1U);
  EXPECT_NE(missing.issues[0].message.find("no file"), std::string::npos);
}

// The decoy of two objects with one path is the second: the first keeps the path, and
// paths nobody refers to twice are no one's concern.
TEST_F(SceneFileTest, ASharedPathLeadsToTheFirstObjectAndOnlyAReferenceToItIsWarnedAbout) {
  // Canvas itself appears twice among the roots, yet no warning comes from that or from
  // Canvas/Prev, whose full path belongs to one object.
  eng::SceneLoad load = Load(R"({"objects": [
    {"name": "A", "components": [{"Pointer": {"to": "Canvas/Next"}}]},
    {"name": "Canvas", "children": [{"name": "Next", "tag": "Real"}, {"name": "Next"}, {"name": "Prev"}]},
    {"name": "Canvas"},
    {"name": "B", "components": [{"Pointer": {"to": "Canvas/Prev"}}]}]})");
  ASSERT_EQ(load.issues.size(), 1U);
  // Text joins file, object path, component with field, and message, each parted by a colon and a
  // space.
  EXPECT_EQ(load.issues[0].Text(),
            "test.json: A: Pointer.to: \"Canvas/Next\" is the path of 2 objects; the first of them is taken");
  EXPECT_EQ(load.Find("A")->GetComponent<Pointer>()->to.get(), load.Find("Canvas/Next"));
  // Both candidates are called Next, so the tag is what tells the first from the second.
  EXPECT_EQ(load.Find("Canvas/Next")->tag, "Real");
  EXPECT_EQ(load.Find("B")->GetComponent<Pointer>()->to.get(), load.Find("Canvas/Prev"));
}

// The writer says which of the siblings of one name it means (from 0), so that a
// scene saved as it runs (a row of bubbles, all "Bubble(Clone)") reads back with every
// reference on its own object.
TEST_F(SceneFileTest, TheWriterNamesOneOfSiblingsThatShareANameByItsPlace) {
  eng::GameObject& foam = engine.CreateObject("Foam");
  std::vector<eng::GameObject*> bubbles;
  bubbles.reserve(3);
  // Equal names are allowed among siblings; after this loop a path by name alone fits three
  // objects.
  for (int i = 0; i < 3; ++i) bubbles.push_back(&engine.CreateObject("Bubble(Clone)", &foam.transform()));
  engine.CreateObject("Shine", &bubbles[2]->transform());
  // Gives the first Foam a rival, which is why the expected paths start with "Foam[0]". Shine has
  // no sibling of its name and is written without a number.
  engine.CreateObject("Foam");  // a second root of that name
  auto& a = engine.CreateObject("A").AddComponent<Pointer>();
  // The reference goes below the third bubble, so the number has to appear in the middle of the
  // path and not just at its end.
  a.to = bubbles[2]->transform().GetChild(0)->gameObject();
  auto& b = engine.CreateObject("B").AddComponent<Pointer>();
  b.to = bubbles[0]->AddComponent<Target>();
  const std::string saved = eng::scenefile::Format(eng::scenefile::Save(engine.activeSceneRef().roots()));
  EXPECT_NE(saved.find(R"("to": "Foam[0]/Bubble(Clone)[2]/Shine")"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("to": "Foam[0]/Bubble(Clone)[0]:Target")"), std::string::npos) << saved;

  eng::Engine other(MakeConfig());
  eng::SceneLoadOptions o;
  o.log = false;
  eng::SceneLoad load = eng::scenefile::Load(other, nlohmann::json::parse(saved), o);
  EXPECT_TRUE(load.issues.empty()) << load.issues.front().Text();
  // Roots keep their order in the file, so the front one is the Foam with the three bubbles and
  // not the empty second one.
  eng::GameObject* copy = load.roots.front();
  ASSERT_EQ(copy->transform().childCount(), 3);
  // Compares addresses reached through child positions, which does not depend on the path lookup
  // being tested.
  EXPECT_EQ(load.Find("A")->GetComponent<Pointer>()->to.get(),
            &copy->transform().GetChild(2)->GetChild(0)->gameObject());
  EXPECT_EQ(load.Find("B")->GetComponent<Pointer>()->to.get(),
            copy->transform().GetChild(0)->gameObject().GetComponent<Target>());
  // Saving the copy gives the same text again, so the numbering is stable and a scene can be saved
  // and loaded repeatedly without drifting.
  EXPECT_EQ(eng::scenefile::Format(eng::scenefile::Save(load.roots)), saved);
}

// Data nested far deeper than any scene, template or animation of the game (tens of
// thousands of levels) is refused whole, from a file or made in code: reading it, copying
// it and printing a piece of it for a message all recurse once per level.
struct DeepShape {
  const char* name;
  // Builds JSON text of the shape with the given number of repeats. It is a plain function
  // pointer, so the lambdas given for it may not capture anything.
  std::string (*text)(int levels);
};
void PrintTo(const DeepShape& d, std::ostream* os) { *os << d.name; }

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

class DeepSceneData : public SceneFileTest, public ::testing::WithParamInterface<DeepShape> {};

TEST_P(DeepSceneData, IsRefusedWholeWithOneLineAndAShallowerOneLoads) {
  // Far beyond the limit of 64, so code that recursed before checking the depth would be likely to
  // run out of stack.
  const std::string deep = GetParam().text(100000);
  const std::string dir = eng::files::MakeTempDir("scene_file_test");
  engine.resources().SetAssetsRoot(dir);
  ASSERT_TRUE(eng::files::WriteAtomic(dir + "/deep.json", deep));
  // The file path and the path from code are tested apart because their messages differ: here the
  // name is part of the message, while in Load it comes from the source option.
  eng::SceneLoad fromFile = eng::scenefile::LoadAsset(engine, "deep.json", {"deep.json", {}, false});
  ASSERT_EQ(fromFile.issues.size(), 1U);
  EXPECT_NE(fromFile.issues[0].message.find("deep.json nests deeper than 64 levels"), std::string::npos)
      << fromFile.issues[0].Text();
  EXPECT_TRUE(fromFile.roots.empty());

  eng::SceneLoad fromCode = Load(deep);
  ASSERT_EQ(fromCode.issues.size(), 1U);
  EXPECT_EQ(fromCode.issues[0].Text(), "test.json: nests deeper than 64 levels; nothing loaded");
  EXPECT_TRUE(fromCode.roots.empty());

  // 30 levels of objects is far more than the game nests, and within the limit.
  ASSERT_TRUE(eng::files::WriteAtomic(dir + "/deep.json", GetParam().text(30)));
  // Reads the same name after the file was overwritten. In the Children shape an object adds two
  // levels, itself and its list, so 30 objects make 60, plus 2 for the outer object and list: 62,
  // just under 64.
  eng::SceneLoad shallow = eng::scenefile::LoadAsset(engine, "deep.json", {"deep.json", {}, false});
  // Other issues are accepted, because a list of lists is neither a valid object nor a valid
  // number. Only a complaint about depth would be wrong here.
  for (const auto& issue : shallow.issues)
    EXPECT_EQ(issue.message.find("nests deeper"), std::string::npos) << issue.Text();
  // With an error code the removal reports failure without throwing, so a folder that cannot be
  // deleted does not fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DeepSceneData,
    ::testing::Values(DeepShape{"Children",
                                [](int n) {
                                  // Opens n objects, each inside the children of the one before,
                                  // then closes them in the same number.
                                  return R"({"objects": [)" + Repeat(R"({"name": "A", "children": [)", n) +
                                         Repeat("]}", n) + "]}";
                                }},
                      DeepShape{"ObjectsList",
                                [](int n) { return R"({"objects": )" + Repeat("[", n) + Repeat("]", n) + "}"; }},
                      DeepShape{"FieldValue",
                                [](int n) {
                                  // Puts the nesting inside a component's field, so a depth check
                                  // that followed only objects and children would miss it.
                                  return R"({"objects": [{"name": "A", "components": [{"Probe": {"numbers": )" +
                                         Repeat("[", n) + Repeat("]", n) + "}}]}]}";
                                }}),
    [](const auto& p) { return std::string(p.param.name); });

// Templates that include themselves, directly, as their own child or through another
// template, would be built without end: the object that would close the cycle is left
// out, with one error line that names the cycle.
struct TemplateCycle {
  const char* name;
  const char* scene;    // the "objects" list
  const char* cycle;    // as the error line names it
  const char* leftOut;  // the object path the line names, in the file it is in
  const char* kept;     // an object path of the scene that is made
  const char* missing;  // one that is not
};
void PrintTo(const TemplateCycle& t, std::ostream* os) { *os << t.name; }

// Adds the case parameter to the scene fixture, so these tests have the registered components as
// well as the engine.
class TemplateCycles : public SceneFileTest, public ::testing::WithParamInterface<TemplateCycle> {};

TEST_P(TemplateCycles, LeaveTheObjectOutWithOneLineNamingTheCycle) {
  const TemplateCycle& c = GetParam();
  const std::string dir = eng::files::MakeTempDir("scene_file_test");
  engine.resources().SetAssetsRoot(dir);
  std::filesystem::create_directories(dir + "/Prefabs");
  // Self names itself at its root, Nest does so in a child, and A and B name each other. Root is
  // in no cycle but is made from Self, which is, so the fault lies one template further down.
  const std::pair<const char*, const char*> files[] = {
      {"Self", R"({"objects": [{"name": "Self", "template": "Prefabs/Self", "components": ["Target"]}]})"},
      {"Nest", R"({"objects": [{"name": "Nest", "children": [{"name": "Inner", "template": "Prefabs/Nest"}]}]})"},
      {"A", R"({"objects": [{"name": "A", "children": [{"name": "ToB", "template": "Prefabs/B"}]}]})"},
      {"B", R"({"objects": [{"name": "B", "children": [{"name": "ToA", "template": "Prefabs/A"}]}]})"},
      {"Root", R"({"objects": [{"name": "Root", "template": "Prefabs/Self"}]})"}};
  for (const auto& [name, text] : files) eng::files::WriteAtomic(dir + "/Prefabs/" + name + ".json", text);

  // Must exist before the load to catch its lines. The options keep logging at its default here,
  // unlike in the Load helper, because the cycle is looked for in the log.
  eng::LogCapture log;
  eng::SceneLoadOptions o;
  o.source = "test.json";
  eng::scenefile::Load(engine, nlohmann::json::parse(std::string(R"({"objects": )") + c.scene + "}"), o);
  // Counts the general phrase first: exactly one line shows that the building stopped at the first
  // repeat.
  EXPECT_EQ(log.Count("templates that include themselves"), 1) << testing::PrintToString(log.Lines());
  // The path in the line is the one inside the file that closes the cycle. For X made from A, the
  // child ToB comes from B, whose ToA would need A again, so the line names "B/ToA".
  const std::string line = std::string(": ") + c.leftOut + ": template: templates that include themselves: " + c.cycle +
                           "; the object is left out";
  EXPECT_EQ(log.Count(line), 1) << testing::PrintToString(log.Lines());
  // The object outside the cycle must survive, which shows that the load went on after leaving one
  // out.
  EXPECT_NE(engine.FindIncludingInactive(c.kept), nullptr) << c.kept;
  EXPECT_EQ(engine.FindIncludingInactive(c.missing), nullptr) << c.missing;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// When the cycle sits at a template's root, the object using it disappears itself: X in the first
// case and X/Z in the last. When it sits in a child, the object stays and lacks just that child,
// as X does without X/Inner.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateCycles,
    ::testing::Values(TemplateCycle{"ItsOwnRoot", R"([{"name": "X", "template": "Prefabs/Self"}, {"name": "Y"}])",
                                    "Prefabs/Self -> Prefabs/Self", "X", "Y", "X"},
                      TemplateCycle{"ItsOwnChild", R"([{"name": "X", "template": "Prefabs/Nest"}])",
                                    "Prefabs/Nest -> Prefabs/Nest", "Nest/Inner", "X", "X/Inner"},
                      TemplateCycle{"ThroughAnother", R"([{"name": "X", "template": "Prefabs/A"}])",
                                    "Prefabs/A -> Prefabs/B -> Prefabs/A", "B/ToA", "X/ToB", "X/ToB/ToA"},
                      TemplateCycle{"ARootMadeFromOne",
                                    R"([{"name": "X", "children": [{"name": "Z", "template": "Prefabs/Root"}]}])",
                                    "Prefabs/Root -> Prefabs/Self -> Prefabs/Self", "X/Z", "X", "X/Z"}),
    [](const auto& p) { return std::string(p.param.name); });

// Code that asks for a copy of such a template gets the copy it holds: made from its
// own entry, without the template that would make it again.
TEST_F(SceneFileTest, ACopyInCodeOfATemplateThatIsItsOwnRootIsMadeWithoutIt) {
  const std::string dir = eng::files::MakeTempDir("scene_file_test");
  engine.resources().SetAssetsRoot(dir);
  std::filesystem::create_directories(dir + "/Prefabs");
  eng::files::WriteAtomic(dir + "/Prefabs/Self.json",
                          R"({"objects": [{"name": "Self", "template": "Prefabs/Self", "components": ["Target"]}]})");
  eng::LogCapture log;
  eng::PrefabRef self = engine.resources().LoadPrefab("Prefabs/Self");
  ASSERT_TRUE(self);
  // Instantiate returns a reference and so has to produce an object. Leaving it out, as a scene
  // load does, is not possible here.
  eng::GameObject& copy = engine.Instantiate(*self);
  // The Target is listed in the file's own entry, so finding it shows that the entry was applied
  // and only its template was dropped.
  EXPECT_NE(copy.GetComponent<Target>(), nullptr);
  EXPECT_EQ(log.Count("Self: template: templates that include themselves: Prefabs/Self -> Prefabs/Self; this copy "
                      "is made without it"),
            1)
      << testing::PrintToString(log.Lines());
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST_F(SceneFileTest, ButtonCallsBindToOperationsWithTheirArguments) {
  eng::SceneLoad load = Load(R"({"objects": [{"name": "T", "components": ["Target"]}]})");
  Target* t = load.Find("T")->GetComponent<Target>();
  // Wraps a JSON list the way a file's arguments are held; the shared pointer lets the value live
  // on in the bound call.
  auto args = [](const char* json) {
    return eng::RawValue{std::make_shared<const nlohmann::json>(nlohmann::json::parse(json))};
  };
  std::string error;
  // Arguments are checked and stored when the call is bound, so the later call takes none and
  // mistakes surface before a button is pressed.
  eng::BoundCall say = eng::ComponentTypes::Bind(t, "Say", args(R"(["ab", 2])"), &error);
  ASSERT_TRUE(say) << error;
  say();
  EXPECT_EQ(t->said, "abab");
  // Binds and calls in one expression, with an empty value for an operation that takes no
  // arguments.
  eng::ComponentTypes::Bind(t, "Hit", {}, &error)();
  EXPECT_EQ(t->hits, 1);
  // Objects have operations too, not just components, so a call may switch its own target off.
  eng::BoundCall hide = eng::ComponentTypes::Bind(load.Find("T"), "SetActive", args("[false]"), &error);
  ASSERT_TRUE(hide) << error;
  hide();
  EXPECT_FALSE(load.Find("T")->activeSelf());

  // A failed binding gives an empty call that tests as false, with the reason in error. It must be
  // tested before it is called.
  EXPECT_FALSE(eng::ComponentTypes::Bind(t, "Jump", {}, &error));
  EXPECT_NE(error.find("Target has no operation \"Jump\" (it has Hit, Say)"), std::string::npos) << error;
  EXPECT_FALSE(eng::ComponentTypes::Bind(t, "Say", args(R"(["ab"])"), &error));
  EXPECT_NE(error.find("takes 2 argument(s), the file gives 1"), std::string::npos) << error;
  EXPECT_FALSE(eng::ComponentTypes::Bind(t, "Say", args(R"(["ab", "two"])"), &error));
  // Arguments are numbered from 0, so "two" is argument 1 while "ab" before it is accepted.
  EXPECT_NE(error.find("argument 1 expects a whole number"), std::string::npos) << error;
  // A call outliving its target does nothing.
  eng::BoundCall later = eng::ComponentTypes::Bind(t, "Hit", {}, &error);
  // Removes the object at once, without waiting for the end of a frame, so t must not be used
  // after this line.
  engine.DestroyImmediate(*load.Find("T"));
  // There is nothing left to compare; the test passes if the call returns without touching the
  // removed component.
  later();
}

TEST_F(SceneFileTest, AnEditedFileIsReadAgainAndATemplateFileIsInstantiated) {
  const std::string dir = eng::files::MakeTempDir("scene_file_test");
  engine.resources().SetAssetsRoot(dir);
  std::filesystem::create_directories(dir + "/Prefabs");
  eng::files::WriteAtomic(dir + "/Prefabs/Panel.json",
                          R"({"objects": [{"name": "Panel", "components": [{"Probe": {"other": "Panel/Close"}}],
                              "children": [{"name": "Close", "components": ["Target"]}]}]})");
  // The path has no extension and is relative to the assets folder, so it leads to the file
  // Prefabs/Panel.json written above.
  eng::PrefabRef panel = engine.resources().LoadPrefab("Prefabs/Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(eng::AssetName(*panel), "Prefabs/Panel");
  eng::GameObject& a = engine.Instantiate(*panel);
  EXPECT_EQ(a.name, "Panel(Clone)");
  // The file says "Panel/Close" although the copy is named "Panel(Clone)". Looking the path up by
  // the copy's name would leave the reference empty.
  EXPECT_EQ(a.GetComponent<Probe>()->other.get(), &a.transform().GetChild(0)->gameObject())
      << "paths inside a template start at its root, whatever the copy is called";

  const std::string scene = dir + "/scene.json";
  eng::files::WriteAtomic(scene, R"({"objects": [{"name": "One"}]})");
  std::string error;
  EXPECT_EQ((*eng::scenefile::Read(scene, &error))["objects"][0]["name"], "One");
  eng::files::WriteAtomic(scene, R"({"objects": [{"name": "Three"}]})");
  // The second read has to show the new text, so a result kept from the first read under the same
  // path would fail here.
  EXPECT_EQ((*eng::scenefile::Read(scene, &error))["objects"][0]["name"], "Three");
  eng::files::WriteAtomic(scene, R"({"objects": [)");
  // Text cut off in the middle gives null and a message instead of an exception, so the result has
  // to be checked before it is used.
  EXPECT_EQ(eng::scenefile::Read(scene, &error), nullptr);
  EXPECT_NE(error.find("is not JSON"), std::string::npos) << error;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
