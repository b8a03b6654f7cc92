/*
 * Drives the UI through simulated pointer input and checks what comes out: listener counts, the
 * selected object, the world block and rendered pixels. The fixture tests place widgets in canvas
 * units, feed the driver screen pixels, and run frames with Step before reading results. Two plain
 * tests build their own engine instead, one with a UI system but no renderer, the other through
 * RunApp, which sets up and removes its own presentation. Listeners capture test locals by
 * reference, so those locals must stay in scope for as long as input is being driven.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/Files.h"
#include "platform/ui/DebugGui.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TouchBlocker.h"

using eng::Vec2;

TEST_F(UiTest, ATapClicksTheButtonAndSelectsIt) {
  auto& play = MakeButton("Play", {0, 0}, {300, 300});  // screen 135..185 x 65..115
  int clicks = 0;
  // Filled in from inside the listener, because a check after Step could not tell whether the
  // selection came before the click or after it.
  eng::GameObject* selectedDuringClick = nullptr;
  play.onClick.AddListener([&] {
    ++clicks;
    selectedDuringClick = events.currentSelectedGameObject();
  });
  driver.Tap(Screen(0, 0));
  driver.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(selectedDuringClick, &play.gameObject()) << "the button pressed last is selected when it clicks";
  EXPECT_EQ(events.currentSelectedGameObject(), &play.gameObject());
  // Pressing where no selectable is clears the selection.
  driver.Tap({10, 10});
  driver.Step();
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  EXPECT_EQ(clicks, 1);
}

// A covers screen x 85 to 135 and B 185 to 235, so moving to Screen(300, 0), pixel 210, leaves A
// and lands on B. The first gesture presses A and releases on B, and neither may click.
TEST_F(UiTest, AClickNeedsDownAndUpOverTheSameButton) {
  auto& a = MakeButton("A", {-300, 0}, {300, 300});
  auto& b = MakeButton("B", {300, 0}, {300, 300});
  int ca = 0;
  int cb = 0;
  a.onClick.AddListener([&] { ++ca; });
  b.onClick.AddListener([&] { ++cb; });
  driver.Press(Screen(-300, 0));
  driver.Step();
  EXPECT_TRUE(a.isPressed());
  driver.MoveTo(Screen(300, 0));
  driver.Step();
  EXPECT_FALSE(a.isPressed()) << "the pressed look goes when the finger leaves";
  driver.Release();
  driver.Step();
  EXPECT_EQ(ca + cb, 0);
  // Back over the pressed one before the release: it clicks.
  driver.Press(Screen(-300, 0));
  driver.Step();
  driver.MoveTo(Screen(300, 0));
  driver.Step();
  // Pixel (111.7, 88.3), inside A but not the exact press point: a click needs the same button,
  // not the same position. The 100 pixel trip to B does not cancel the press, as this test puts no
  // drag handler on A.
  driver.MoveTo(Screen(-290, 10));
  driver.Step();
  EXPECT_TRUE(a.isPressed());
  driver.Release();
  driver.Step();
  EXPECT_EQ(ca, 1);
  EXPECT_EQ(cb, 0);
}

TEST_F(UiTest, NonInteractableButtonsNeitherClickNorSelectAndLookDisabled) {
  auto& lockBtn = MakeButton("Locked", {0, 0}, {300, 300});
  lockBtn.interactable = false;
  int clicks = 0;
  lockBtn.onClick.AddListener([&] { ++clicks; });
  driver.Tap(Screen(0, 0));
  driver.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  // The image is white, so the pixel shows the tint alone: grey 0.78 at half opacity over black
  // gives about 99, and the pressed tint further down, fully opaque, about 199. The tolerance of 3
  // absorbs rounding.
  eng::Color32 disabled = Pixel(Screen(0, 0));
  EXPECT_NEAR(disabled.r, 255 * 0.78 * 0.5, 3) << "tinted by the disabled colour over black";
  lockBtn.interactable = true;
  driver.Press(Screen(0, 0));
  driver.Step();
  EXPECT_NEAR(Pixel(Screen(0, 0)).r, 255 * 0.78, 3) << "the pressed look";
  driver.Release();
  driver.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Pixel(Screen(0, 0)).r, 255) << "back to normal";
}

TEST_F(UiTest, TheTopmostElementTakesThePressAndBlocksTheWorld) {
  auto& under = MakeButton("Under", {0, 0}, {600, 600});
  auto& over = MakeButton("Over", {0, 0}, {300, 300});  // later sibling: drawn on top
  auto& deco = MakeImage("Deco", {600, 0}, {300, 300});
  deco.raycastTarget = false;
  int cu = 0;
  int co = 0;
  under.onClick.AddListener([&] { ++cu; });
  over.onClick.AddListener([&] { ++co; });
  driver.Tap(Screen(0, 0));
  driver.Step();
  EXPECT_EQ(co, 1);
  EXPECT_EQ(cu, 0);
  // Pixel (201.7, 48.3) lies in Under, which spans 110 to 210 by 40 to 140, but outside Over's 135
  // to 185 by 65 to 115, so this tap reaches the lower button.
  driver.Tap(Screen(250, 250));
  driver.Step();
  EXPECT_EQ(cu, 1);
  // The engine holds this as a hook that can be unset, so it is checked before the first call.
  ASSERT_TRUE(engine.pointerOverUi);
  EXPECT_TRUE(engine.pointerOverUi(Screen(0, 0)));
  EXPECT_FALSE(engine.pointerOverUi(Screen(600, 0))) << "not a raycast target";
  EXPECT_FALSE(engine.pointerOverUi({2, 2}));
  // A rotated, scaled element is hit where it is drawn.
  over.transform().SetLocalScale({2, 0.5F, 1});
  // Scaling makes Over 600 x 150 units and the quarter turn stands it upright, 150 wide and 600
  // high. (0, 250) is then within its half height of 300, while (250, 0) is past its half width of
  // 75 and falls to Under. Unrotated, the two answers would swap.
  over.transform().SetLocalRotationZ(90);
  driver.Step();
  auto hits = events.RaycastAll(Screen(0, 250));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(&hits.front()->gameObject(), &over.gameObject());
  EXPECT_EQ(&events.RaycastAll(Screen(250, 0)).front()->gameObject(), &under.gameObject());
  // Without a current event system nothing blocks.
  events.SetEnabled(false);
  EXPECT_FALSE(engine.pointerOverUi(Screen(0, 0)));
}

TEST_F(UiTest, ATouchBlockerClosesTheWorldWhileItsPanelIsShown) {
  eng::GameObject& panel = MakeImage("Panel", {0, 0}, {1920, 1080}).gameObject();
  panel.SetActive(false);
  // Added while the panel is inactive, so the first check covers a blocker that has never been
  // shown.
  panel.AddComponent<eng::ui::TouchBlocker>();
  driver.Step();
  EXPECT_FALSE(engine.input().worldBlocked()) << "hidden, it blocks nothing";
  panel.SetActive(true);
  // Read with no Step in between: the block must follow SetActive at once, not on the next frame.
  EXPECT_TRUE(engine.input().worldBlocked());
  panel.SetActive(false);
  EXPECT_FALSE(engine.input().worldBlocked());
  panel.SetActive(true);
  // The panel is still active here, so no SetActive(false) comes first to lift the block;
  // destruction has to lift it.
  engine.Destroy(panel);
  driver.Step();
  EXPECT_FALSE(engine.input().worldBlocked()) << "removed while shown, it leaves no block behind";
}

namespace {
// Writes each drag callback down as text in order of arrival, with x cut to a whole pixel, so that
// a whole gesture can be compared with one vector.
class Swipe : public eng::Component,
              public eng::ui::IBeginDragHandler,
              public eng::ui::IDragHandler,
              public eng::ui::IEndDragHandler {
 public:
  std::vector<std::string> log;
  void OnBeginDrag(eng::ui::PointerEventData& e) override {
    log.push_back("begin " + std::to_string(int(e.position.x)));
  }
  void OnDrag(eng::ui::PointerEventData& e) override { log.push_back("drag " + std::to_string(int(e.position.x))); }
  void OnEndDrag(eng::ui::PointerEventData&) override { log.emplace_back("end"); }
};
}  // namespace

TEST_F(UiTest, DragsBeginPastTheThresholdAndTakeOverFromAButtonPress) {
  auto& table = MakeImage("Table", {0, 0}, {1200, 600});
  auto& swipe = table.gameObject().AddComponent<Swipe>();
  // Parented to the table, which carries the Swipe handler: a press on the button has to find the
  // drag handler further up the hierarchy.
  auto& img = MakeImage("Item", {0, 0}, {300, 300}, eng::Color::White(), &table.transform());
  auto& item = img.gameObject().AddComponent<eng::ui::Button>();
  int clicks = 0;
  item.onClick.AddListener([&] { ++clicks; });
  events.pixelDragThreshold = 10;
  driver.Press({160, 90});
  driver.Step();
  driver.MoveTo({165, 90});
  driver.Step();
  EXPECT_TRUE(swipe.log.empty()) << "5 pixels: not a drag yet";
  // 15 pixels from the press exceeds the threshold of 10, so this one frame yields both the begin
  // and the first drag, each at x 175.
  driver.MoveTo({175, 90});
  driver.Step();
  driver.MoveTo({180, 90});
  driver.Step();
  driver.Step();  // no movement, no drag event
  // The pointer is at x 180, still over the button's 135 to 185. The missing click is therefore
  // due to the drag, not to a release outside.
  driver.Release();
  driver.Step();
  EXPECT_EQ(swipe.log, (std::vector<std::string>{"begin 175", "drag 175", "drag 180", "end"}));
  EXPECT_EQ(clicks, 0) << "the drag took the press from the button";
  EXPECT_FALSE(item.isPressed());
  swipe.log.clear();
  driver.Tap({160, 90});
  driver.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(swipe.log.empty());
}

TEST_F(UiTest, EventTriggersForwardPointerEventsToListeners) {
  auto& img = MakeImage("Swipe", {0, 0}, {600, 600});
  auto& trigger = img.gameObject().AddComponent<eng::ui::EventTrigger>();
  std::vector<float> xs;
  // Begin positions are stored negated, so the sign tells the two kinds of event apart in one
  // list: a negative first entry means begin came first.
  trigger.onBeginDrag.AddListener([&](eng::ui::PointerEventData& e) { xs.push_back(-e.position.x); });
  trigger.onDrag.AddListener([&](eng::ui::PointerEventData& e) { xs.push_back(e.position.x); });
  driver.Drag({160, 90}, {130, 90}, 0.1F);
  driver.Release();
  driver.Step();
  // The number of drag events depends on how many frames the movement is spread over, so only a
  // minimum is checked, along with the final position.
  ASSERT_GE(xs.size(), 2U);
  EXPECT_LT(xs.front(), 0.0F) << "begin drag first";
  EXPECT_FLOAT_EQ(xs.back(), 130.0F);
}

TEST_F(UiTest, OnlyTheCurrentEventSystemWithAnEnabledModuleTakesInput) {
  auto& second = engine.CreateObject("Second").AddComponent<eng::ui::EventSystem>();
  EXPECT_EQ(eng::ui::EventSystem::current().get(), &events) << "the first enabled one is current";
  auto& module = events.gameObject().AddComponent<eng::ui::StandaloneInputModule>();
  auto& b = MakeButton("B", {0, 0}, {300, 300});
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  // The first system stays current with its module off, so the tap is lost rather than passed on
  // to the second one.
  module.SetEnabled(false);
  driver.Tap({160, 90});
  driver.Step();
  EXPECT_EQ(clicks, 0);
  // With its object inactive the first system gives up its place. The second has had no input
  // module added here and still takes the tap.
  events.gameObject().SetActive(false);
  EXPECT_EQ(eng::ui::EventSystem::current().get(), &second);
  driver.Tap({160, 90});
  driver.Step();
  EXPECT_EQ(clicks, 1);
}

namespace {
// An immediate-mode button whose colour can be fully transparent, to show that taking presses does
// not depend on being visible.
class HiddenSwitch : public eng::Component {
 public:
  // The bottom right sixteenth of the fixture's 320 x 180 screen, in pixels with y down: 240 + 80
  // = 320 and 135 + 45 = 180.
  eng::Rect area{240, 135, 80, 45};
  bool invisible = true;
  int presses = 0;
  void OnGUI() override {
    // Has to come before the Button call, since the colour applies to what is drawn after it.
    if (invisible) eng::ui::DebugGui::SetColor(eng::Color::Clear());
    if (eng::ui::DebugGui::Button(area, "Use Logs")) ++presses;
  }
};
}  // namespace

TEST_F(UiTest, DebugGuiButtonsTakePressesEvenWhenInvisible) {
  auto& sw = engine.CreateObject("Debugger").AddComponent<HiddenSwitch>();
  driver.Step();
  EXPECT_EQ(Pixel({280, 150}), (eng::Color32{0, 0, 0, 255})) << "transparent: nothing drawn";
  for (int i = 0; i < 4; ++i) {
    driver.Tap({280, 150});
    driver.Step();
  }
  EXPECT_EQ(sw.presses, 4);
  // Down inside, up outside: no press; down outside, up inside: no press.
  driver.Press({280, 150});
  driver.Step();
  driver.MoveTo({100, 100});
  driver.Step();
  driver.Release();
  driver.Step();
  driver.Press({100, 100});
  driver.Step();
  driver.MoveTo({280, 150});
  driver.Step();
  driver.Release();
  driver.Step();
  EXPECT_EQ(sw.presses, 4);
  sw.invisible = false;
  driver.Step();
  EXPECT_NE(Pixel({250, 140}), (eng::Color32{0, 0, 0, 255})) << "a visible button draws over the frame";
}

TEST(DebugGuiLogicTest, ButtonsWorkWithoutARenderer) {
  eng::Debug::SetEchoToStderr(false);
  eng::Engine engine;
  eng::FrameDriver driver(engine);
  // Stands in for the fixture's presentation, with no device behind it. Declared after the engine
  // it refers to, so it is destroyed first.
  eng::ui::UiSystem ui(engine);
  auto& sw = engine.CreateObject("Debugger").AddComponent<HiddenSwitch>();
  driver.Tap({280, 150});
  driver.Step();
  EXPECT_EQ(sw.presses, 1);
}

TEST(AppRunnerTest, HeadlessRunTicksItsFramesAndWritesTheLastOne) {
  eng::Debug::SetEchoToStderr(false);
  std::string dir = eng::files::MakeTempDir("app_runner");
  eng::Engine engine;
  // Counts updates independently of the runner, so the reported frame total can be checked against
  // what the components really saw.
  struct Counter : eng::Component {
    int frames = 0;
    void Update() override { ++frames; }
  };
  auto& counter = engine.CreateObject("c").AddComponent<Counter>();
  eng::ui::AppOptions options;
  options.mode = eng::ui::AppMode::Headless;
  options.headlessWidth = 64;
  options.headlessHeight = 36;
  options.headlessFrames = 12;
  options.headlessCapturePath = eng::files::Join(dir, "last.png");
  eng::ui::AppResult r = eng::ui::RunApp(engine, options);
  EXPECT_FALSE(r.windowed);
  EXPECT_EQ(r.frames, 12);
  EXPECT_EQ(counter.frames, 12);
  EXPECT_EQ(r.capturePath, options.headlessCapturePath);
  // Loading the file back proves that a readable image was written, and its width of 64 that it
  // has the headless size.
  auto back = eng::sprites::Load(r.capturePath);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rect.w, 64);
  EXPECT_EQ(eng::RenderSystem::Of(engine), nullptr) << "the presentation is gone after the run";
  std::system(("rm -rf '" + dir + "'").c_str());
}

TEST_F(UiTest, ScrollListsFollowTheFingerWithinTheirBoundsAndClipTheirItems) {
  // Viewport 600 x 300 (100 x 50 px, screen 110..210 x 65..115), content 1800 wide.
  auto& viewImg = MakeImage("Scroller", {0, 0}, {600, 300}, eng::Color(0, 0, 1));
  viewImg.gameObject().AddComponent<eng::ui::RectMask2D>();
  auto& scroll = viewImg.gameObject().AddComponent<eng::ui::ScrollRect>();
  scroll.vertical = false;
  eng::GameObject& contentObj = engine.CreateObject("Content", &viewImg.transform());
  auto& content = contentObj.AddComponent<eng::ui::RectTransform>();
  // Anchor and pivot both sit on the left edge, so x = 0 lines up the left edges of content and
  // viewport. The scroll range is then 600 - 1800 = -1200 up to 0.
  content.anchorMin = content.anchorMax = {0, 0.5F};
  content.pivot = {0, 0.5F};
  content.sizeDelta = {1800, 300};
  scroll.content = &content;
  int third = 0;
  for (int i = 0; i < 3; ++i) {
    auto& item = MakeImage("Theme" + std::to_string(i), {300.0F + 600.0F * i, 0}, {500, 250}, eng::Color(1, 0, 0),
                           &contentObj.transform());
    auto* rt = item.gameObject().GetComponent<eng::ui::RectTransform>();
    // Measures the item's position from the content's left edge: the centres lie at 300, 900 and
    // 1500. The second item begins at 650 units, about pixel 218, just past the viewport's edge at
    // 210, which is why pixel 230 tests the clipping.
    rt->anchorMin = rt->anchorMax = {0, 0.5F};
    if (i == 2) item.gameObject().AddComponent<eng::ui::Button>().onClick.AddListener([&] { ++third; });
  }
  driver.Step();
  EXPECT_EQ(Pixel({160, 90}).r, 255) << "the first item shows in the viewport";
  EXPECT_EQ(Pixel({230, 90}), (eng::Color32{0, 0, 0, 255})) << "the second lies outside: clipped";
  EXPECT_FALSE(engine.pointerOverUi({230, 90})) << "and takes no hits there";
  // Drag 100 px (600 units) to the left: the second item comes in.
  driver.Drag({200, 90}, {100, 90}, 0.2F);
  driver.Release();
  driver.Step();
  EXPECT_NEAR(content.anchoredPosition.x, -600, 0.5F);
  EXPECT_EQ(content.anchoredPosition.y, 0) << "vertical scrolling is off";
  // Far past the end: it stops with the last item filling the viewport's right edge.
  driver.Drag({200, 90}, {10, 90}, 0.2F);
  driver.Release();
  driver.Step();
  EXPECT_NEAR(content.anchoredPosition.x, -1200, 0.5F);
  // Pixel 160 is 300 units into the viewport, and with 1200 scrolled away that is 1500, the third
  // item's centre. The count is read without a Step, so this relies on Tap running the frames it
  // needs.
  driver.Tap({160, 90});
  EXPECT_EQ(third, 1) << "the third item is now under the finger";
}
