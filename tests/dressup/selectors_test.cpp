// The dress-up selectors and the table swipe: what a choice puts on the character,
// which panels close themselves, the grow-in when shown, the lashes, the theme's
// drop-in, choices outside the arrays, and one stage step per drag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../salon/SalonFixture.h"
#include "dressup/BlushesController.h"
#include "dressup/EarRingsController.h"
#include "dressup/EyeShadowController.h"
#include "dressup/GlassesController.h"
#include "dressup/HatsController.h"
#include "dressup/LashesController.h"
#include "dressup/LipstickController.h"
#include "dressup/NecklessController.h"
#include "dressup/TableImg.h"
#include "dressup/ThemeSelectonController.h"

using salon_test::Fields;
using salon_test::NameOf;
using salon_test::Sprites;

namespace {

// Runs eight selector panels through one shared set of checks, then tests the theme panel and the
// swipe table on their own. Each panel is built hidden at scale 0.8 and handed to the checks as a
// Rig, so they can show it, choose an item and look at the renderers without knowing the
// controller's type. Tests finish their setup before Begin(), and time moves only when the frame
// driver steps. Checks with no step before them therefore cover what happens at once, and checks
// after a step cover the animations.
constexpr int kItems = 3;

// One selector as a test sees it: its panel, its change operation, the renderers it
// dresses (right then left) with the sprite prefixes they take, and its backdrop.
struct Rig {
  SelectorPanel* panel = nullptr;
  // Holds a reference to the controller, so it may be called only while the engine that owns the
  // controller is alive.
  std::function<void(int)> choose;
  // Runs parallel to prefixes: worn[k] is expected to show the sprite named prefixes[k] plus the
  // chosen index, so both lists must keep the same length and order.
  std::vector<eng::SpriteRenderer*> worn;
  std::vector<std::string> prefixes;
  // Stays null for a selector built without one; the shared checks test for that before they look
  // at it.
  eng::GameObject* backdrop = nullptr;
};

class Selectors : public SalonTest {
 public:                                         // the case table builds its selectors with these
  Selectors() { eng::Debug::SetEnabled(true); }  // the ads manager followed "UseLogs"; the warnings count

  eng::SpriteRenderer* Renderer(const std::string& name) {
    auto& sr = engine.CreateObject(name).AddComponent<eng::SpriteRenderer>();
    // Starts hidden, so that finding it active after a choice proves the choice itself switched it
    // on.
    sr.gameObject().SetActive(false);
    return &sr;
  }
  eng::GameObject* Backdrop() { return &engine.CreateObject("Backdrop"); }

  // The panel object starts hidden and small, as the dress-up stage has it until its
  // button.
  template <class T>
  T& Panel(const std::string& name) {
    // Hidden before the component is added, so the first showing is the one a test makes and the
    // grow-in can be timed from there.
    eng::GameObject& go = engine.CreateObject(name);
    go.SetActive(false);
    go.transform().SetLocalScale({0.8F, 0.8F, 0.8F});
    return go.AddComponent<T>();
  }

  // T is deduced from the member pointers, so a case names only the controller's fields and its
  // change operation. The renderer fields are reached by name, which means every T used here must
  // have both sp_R and sp_L.
  template <class T, class Op>
  Rig TwoSided(std::vector<eng::SpriteRef> T::*left, std::vector<eng::SpriteRef> T::*right, Op op,
               eng::Ref<eng::GameObject> T::*backdrop = nullptr) {
    eng::Engine::Batch batch(engine);
    T& s = Panel<T>("Selector");
    s.*left = Sprites("L", kItems);
    s.*right = Sprites("R", kItems);
    // The right side comes first in worn and prefixes although the left list is the first
    // parameter. After choose(1), worn[0] should show R1 and worn[1] L1; swapping only one of the
    // two lists would make correct controllers fail.
    Rig rig{&s, [&s, op](int i) { (s.*op)(i); }, {Renderer("sp_R"), Renderer("sp_L")}, {"R", "L"}};
    s.sp_R = *rig.worn[0];
    s.sp_L = *rig.worn[1];
    // One object goes both into the controller's field and into the rig, so the test watches the
    // very object the controller switches off.
    if (backdrop != nullptr) s.*backdrop = rig.backdrop = Backdrop();
    return rig;
  }

  // The one-renderer form of TwoSided: a single list with prefix I, so choose(2) should show I2.
  template <class T, class Op>
  Rig OneSided(std::vector<eng::SpriteRef> T::*items, Op op, eng::Ref<eng::GameObject> T::*backdrop = nullptr) {
    eng::Engine::Batch batch(engine);
    T& s = Panel<T>("Selector");
    s.*items = Sprites("I", kItems);
    Rig rig{&s, [&s, op](int i) { (s.*op)(i); }, {Renderer("sp")}, {"I"}};
    s.sp = *rig.worn[0];
    if (backdrop != nullptr) s.*backdrop = rig.backdrop = Backdrop();
    return rig;
  }

 protected:
  void Open(const Rig& rig) {
    rig.panel->gameObject().SetActive(true);
    // Longer than the 0.3 s grow-in, so the panel is at full size when the test goes on.
    driver.StepSeconds(0.35F);
  }
  [[nodiscard]] float PanelScale(const Rig& rig) const { return rig.panel->transform().localScale().x; }
  // Counts the one-shots playing at this moment, so read it straight after a choice, before
  // stepped time can let the sound end.
  [[nodiscard]] int Clicks() const { return sounds->A_Source->oneShotsPlaying(); }
};

struct SelectorCase {
  const char* name;
  bool closes;
  // A function and not a finished Rig, because the objects must be created in the engine of the
  // running test, which does not exist yet when the cases are registered.
  std::function<Rig(Selectors&)> make;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const SelectorCase& c, std::ostream* os) { *os << c.name; }

class EachSelector : public Selectors, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(EachSelector, AChoiceDressesTheCharacterAndClosesOnlyThePopUps) {
  const SelectorCase& c = GetParam();
  Rig rig = c.make(*this);
  Begin();
  rig.panel->gameObject().SetActive(true);
  // Half of the 0.3 s grow-in, so the scale has to lie strictly between 0.8 and 1.0.
  driver.StepSeconds(0.15F);
  EXPECT_GT(PanelScale(rig), 0.8F);
  EXPECT_LT(PanelScale(rig), 1.0F) << "grows in over 0.3 s";
  driver.StepSeconds(0.2F);
  EXPECT_NEAR(PanelScale(rig), 1.0F, 1e-4);

  // No step follows until the branches below, so the sprites, the click, the panel and the
  // backdrop must all have changed within this call.
  rig.choose(1);
  for (std::size_t k = 0; k < rig.worn.size(); ++k) {
    EXPECT_TRUE(rig.worn[k]->gameObject().activeSelf());
    EXPECT_EQ(NameOf(rig.worn[k]->sprite), rig.prefixes[k] + "1");
  }
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(rig.panel->gameObject().activeSelf(), !c.closes);
  if (rig.backdrop != nullptr) {
    EXPECT_FALSE(rig.backdrop->activeSelf());
  }

  if (c.closes) {
    EXPECT_NEAR(PanelScale(rig), 0.8F, 1e-4) << "hidden: back to 0.8 at once";
    rig.panel->gameObject().SetActive(true);
    // A single frame tells a fresh grow from a resumed one: from 0.8 it covers only a little of
    // the 0.2 still to go and stays under 0.85.
    driver.Step();
    EXPECT_GT(PanelScale(rig), 0.8F);
    EXPECT_LT(PanelScale(rig), 0.85F) << "reopened, it grows again from 0.8";
  } else {
    // The panel is still open here, so a second item can be chosen without showing it again.
    rig.choose(2);
    for (std::size_t k = 0; k < rig.worn.size(); ++k) {
      EXPECT_EQ(NameOf(rig.worn[k]->sprite), rig.prefixes[k] + "2") << "the second choice replaces the first";
    }
  }
}

// Closed while it still grows (a choice within 0.3 s, or the stage left), the panel
// stays at 0.8 while hidden and grows from there when opened again.
TEST_P(EachSelector, ClosedWhileGrowingItOpensNextTimeFromPointEight) {
  const SelectorCase& c = GetParam();
  Rig rig = c.make(*this);
  Begin();
  rig.panel->gameObject().SetActive(true);
  driver.StepSeconds(0.1F);
  ASSERT_LT(PanelScale(rig), 1.0F) << "still growing";
  // A pop-up is closed by its own choice; the other panels stay open after one, so the test hides
  // them directly.
  if (c.closes) {
    rig.choose(0);
  } else {
    rig.panel->gameObject().SetActive(false);
  }
  ASSERT_FALSE(rig.panel->gameObject().activeSelf());
  // About 0.2 s of the grow was left, so a tween still running while hidden would have brought the
  // scale to 1.0 by now.
  driver.StepSeconds(0.4F);  // longer than the grow had left
  EXPECT_NEAR(PanelScale(rig), 0.8F, 1e-4) << "the grow does not go on while hidden";
  rig.panel->gameObject().SetActive(true);
  driver.Step();
  EXPECT_GT(PanelScale(rig), 0.8F);
  EXPECT_LT(PanelScale(rig), 0.85F) << "reopened, it grows again from 0.8";
  driver.StepSeconds(0.35F);
  EXPECT_NEAR(PanelScale(rig), 1.0F, 1e-4);
}

TEST_P(EachSelector, AnIndexOutsideTheItemsChangesNothing) {
  const SelectorCase& c = GetParam();
  Rig rig = c.make(*this);
  Begin();
  Open(rig);
  // The two nearest indices outside the list: with three items, 0 to 2 are valid, 3 is one past
  // the end and -1 one before the start.
  for (int bad : {kItems, -1}) {
    // Cleared for each index, so the count of one below belongs to this choice alone.
    driver.log().Clear();
    rig.choose(bad);
    SCOPED_TRACE("item " + std::to_string(bad));
    // The 3 in this text is kItems written out, so the two must change together. The message is
    // counted only because the fixture switched logging on.
    EXPECT_EQ(driver.log().Count("is not one of its 3 items; nothing changes"), 1);
    EXPECT_TRUE(rig.panel->gameObject().activeSelf());
    if (rig.backdrop != nullptr) {
      EXPECT_TRUE(rig.backdrop->activeSelf());
    }
    for (auto* sr : rig.worn) {
      // Nothing was chosen earlier in this test, so the renderers must still be hidden and without
      // a sprite, after the second bad index as well.
      EXPECT_FALSE(sr->gameObject().activeSelf());
      EXPECT_FALSE(sr->sprite);
    }
    EXPECT_EQ(Clicks(), 0);
  }
}

// The last argument turns each case's name into the test's suffix, as in
// Nine/EachSelector.AnIndexOutsideTheItemsChangesNothing/Hats. GoogleTest needs these names to be
// unique and made of letters, digits and underscores. The four cases marked true also pass a
// backdrop; the four marked false have none.
INSTANTIATE_TEST_SUITE_P(
    Nine, EachSelector,
    ::testing::Values(
        SelectorCase{"EarRings", true,
                     [](Selectors& fx) {
                       return fx.TwoSided(&EarRingsController::AllEar_Rings_sp_L,
                                          &EarRingsController::AllAllEar_Rings_sp_R,
                                          &EarRingsController::EarRingsChange, &EarRingsController::PopUpPanel);
                     }},
        SelectorCase{"Glasses", true,
                     [](Selectors& fx) {
                       return fx.OneSided(&GlassesController::AllGlasses_sp, &GlassesController::GlassesChange,
                                          &GlassesController::PopupPanel);
                     }},
        SelectorCase{"Hats", true,
                     [](Selectors& fx) {
                       return fx.OneSided(&HatsController::AllHats_sp, &HatsController::HatsChange,
                                          &HatsController::PopupPanel);
                     }},
        SelectorCase{"Necklaces", true,
                     [](Selectors& fx) {
                       return fx.OneSided(&NecklessController::AllNeckless_sp, &NecklessController::NecklessChange,
                                          &NecklessController::PopUpPanel);
                     }},
        SelectorCase{"Blush", false,
                     [](Selectors& fx) {
                       return fx.TwoSided(&BlushesController::AllBlushes_sp_L, &BlushesController::AllBlushes_sp_R,
                                          &BlushesController::ChangeBlush);
                     }},
        SelectorCase{"EyeShadow", false,
                     [](Selectors& fx) {
                       return fx.TwoSided(&EyeShadowController::AllEyeShadow_sp_L,
                                          &EyeShadowController::AllEyeShadow_sp_R, &EyeShadowController::ChangeShadow);
                     }},
        SelectorCase{"Lashes", false,
                     [](Selectors& fx) {
                       return fx.TwoSided(&LashesController::AllLashes_sp_L, &LashesController::AllLashes_sp_R,
                                          &LashesController::ChangeLashes);
                     }},
        SelectorCase{"Lipstick", false,
                     [](Selectors& fx) {
                       return fx.OneSided(&LipstickController::AllLipstick_sp, &LipstickController::ChangeSpriteLips);
                     }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Selectors, TwoSidesOfDifferentLengthsChangeNothing) {
  Rig rig = TwoSided(&EarRingsController::AllEar_Rings_sp_L, &EarRingsController::AllAllEar_Rings_sp_R,
                     &EarRingsController::EarRingsChange, &EarRingsController::PopUpPanel);
  // Shortened after the rig is built, leaving three left items and two right ones. The cast holds
  // because this rig was made from an EarRingsController.
  static_cast<EarRingsController*>(rig.panel)->AllAllEar_Rings_sp_R.pop_back();
  Begin();
  Open(rig);
  // Index 0 exists on both sides, so the refusal can come only from the differing lengths and not
  // from the range check.
  rig.choose(0);
  EXPECT_EQ(driver.log().Count("EarRingsController: its left and right items differ in number (3 and 2)"), 1);
  EXPECT_TRUE(rig.panel->gameObject().activeSelf());
  EXPECT_FALSE(rig.worn[0]->sprite);
  EXPECT_FALSE(rig.worn[1]->sprite);
}

TEST_F(Selectors, LashesShrinkTheOwnLashesAwayForGood) {
  Rig rig =
      TwoSided(&LashesController::AllLashes_sp_L, &LashesController::AllLashes_sp_R, &LashesController::ChangeLashes);
  Begin();
  Open(rig);
  rig.choose(0);
  // After 0.1 s the lashes must still be partly there, which shows that they shrink over time; by
  // 0.25 s in all they must be gone.
  driver.StepSeconds(0.1F);
  EXPECT_GT(mc->LeftEyeLash->transform().localScale().x, 0.0F);
  driver.StepSeconds(0.15F);
  EXPECT_NEAR(mc->LeftEyeLash->transform().localScale().x, 0.0F, 1e-5);
  EXPECT_NEAR(mc->RightEyelash->transform().localScale().y, 0.0F, 1e-5);
  // Both a further choice and a change of expression could bring the old lashes back, so the test
  // does both and then waits well past the length of the shrink.
  rig.choose(2);
  mc->ExpressionChanges(0);  // the face back to neutral shows the lash objects again
  driver.StepSeconds(0.5F);
  EXPECT_NEAR(mc->LeftEyeLash->transform().localScale().x, 0.0F, 1e-5) << "still shrunk away";
  // worn[1] is the left renderer, hence the L prefix.
  EXPECT_EQ(NameOf(rig.worn[1]->sprite), "L2");
}

// --- The theme ---------------------------------------------------------------------------

class Theme : public Selectors {
 protected:
  // The theme has a background image and a scroller that the Rig does not cover, so it is wired by
  // hand. Background and scroller start hidden, so a test can see that showing the panel switches
  // them on.
  Theme() {
    eng::Engine::Batch batch(engine);
    theme = &Panel<ThemeSelectonController>("Themes");
    theme->AllBgs = Sprites("bg", kItems);
    eng::GameObject& bgGo = engine.CreateObject("Background");
    bgGo.SetActive(false);
    theme->sp = bgGo.AddComponent<eng::ui::Image>();
    theme->PopUpPanel = Backdrop();
    theme->Scroller = &engine.CreateObject("Scroller");
    theme->Scroller->SetActive(false);
  }
  [[nodiscard]] eng::Vec2 BgPos() const { return theme->sp->rectTransform().anchoredPosition; }

  ThemeSelectonController* theme = nullptr;
};

TEST_F(Theme, ShownItSlidesTheBackgroundToFourHundredInOnePointFiveSeconds) {
  Begin();
  theme->gameObject().SetActive(true);
  EXPECT_TRUE(theme->sp->gameObject().activeSelf());
  EXPECT_TRUE(theme->Scroller->activeSelf());
  // Half of the 1.5 s slide; the second step brings the total to 1.55 s, just past its end.
  driver.StepSeconds(0.75F);
  EXPECT_GT(BgPos().y, 200.0F);
  EXPECT_LT(BgPos().y, 400.0F);
  driver.StepSeconds(0.8F);
  EXPECT_NEAR(BgPos().y, 400.0F, 1e-3);
}

TEST_F(Theme, EachChoiceDropsTheBackgroundInFromAboveCuttingTheRunningSlides) {
  Begin();
  theme->gameObject().SetActive(true);
  driver.StepSeconds(0.5F);
  // Made 0.5 s into the 1.5 s slide. The position is checked before any step, so the jump to 1060
  // has to happen inside the call.
  theme->ChangeThemes(0);
  EXPECT_EQ(BgPos(), (eng::Vec2{0.0F, 1060.0F}));
  // The drop lasts one second, so it is still under way when the panel is opened again.
  driver.StepSeconds(0.5F);
  // Open again (a new 1.5 s slide starts) and choose at once: every slide is cut.
  theme->gameObject().SetActive(true);
  theme->ChangeThemes(2);
  EXPECT_EQ(NameOf(theme->sp->sprite), "bg2");
  EXPECT_EQ(BgPos(), (eng::Vec2{0.0F, 1060.0F}));
  EXPECT_FALSE(theme->gameObject().activeSelf());
  EXPECT_FALSE(theme->PopUpPanel->activeSelf());
  // Counts the tweens on the background object only. The first slide, the first drop and the
  // second slide have all been started on it by now, and a slide left running would pull against
  // the new drop.
  EXPECT_EQ(engine.tweens().CountFor(theme->sp->gameObject().handle()), 1) << "only the new drop runs";
}

TEST_F(Theme, AQuickChoiceStillReopensFromPointEight) {
  Begin();
  theme->gameObject().SetActive(true);
  driver.StepSeconds(0.1F);
  theme->ChangeThemes(1);
  // Outlasts the 0.2 s or so left of the grow, which must not continue once the choice has hidden
  // the panel.
  driver.StepSeconds(0.4F);
  EXPECT_NEAR(theme->transform().localScale().x, 0.8F, 1e-4);
  theme->gameObject().SetActive(true);
  driver.Step();
  EXPECT_LT(theme->transform().localScale().x, 0.85F) << "reopened, it grows again from 0.8";
}
TEST_F(Theme, TheDropTakesOneSecondWithTheDefaultEase) {
  Begin();
  theme->gameObject().SetActive(true);
  theme->ChangeThemes(1);
  driver.StepSeconds(0.5F);
  // Half-way through the default ease (out-quad): three quarters of the way down.
  EXPECT_NEAR(BgPos().y, 1060.0F - 660.0F * 0.75F, 8.0F);
  driver.StepSeconds(0.55F);
  EXPECT_NEAR(BgPos().y, 400.0F, 1e-3);
  EXPECT_FLOAT_EQ(BgPos().x, 0.0F);
}

// --- The table swipe ---------------------------------------------------------------------

class Swipe : public Selectors {
 protected:
  Swipe() { table = &engine.CreateObject("Table").AddComponent<TableImg>(); }

  // A drag from world x `from` in `frames` steps of `step` world units, as the image's
  // begin-drag and drag events report it.
  void Drag(float from, float step, int frames) {
    driver.PressWorld({from, -3.0F, 0.0F});
    driver.Step();
    table->Drag_Begin();
    for (int f = 1; f <= frames; ++f) {
      // Worked out from the start each time, so rounding does not add up. Drag(6, -0.2, 50) ends
      // at 6 - 10 = -4.
      driver.MoveToWorld({from + step * static_cast<float>(f), -3.0F, 0.0F});
      driver.Step();
      table->Dragging();
    }
    // The release gets a frame of its own, so the next Drag begins with a new press.
    driver.Release();
    driver.Step();
  }

  TableImg* table = nullptr;
};

TEST_F(Swipe, ADragStepsOnceHoweverLongItGoes) {
  Begin();
  Drag(6.0F, -0.2F, 50);  // a long swipe to the left
  EXPECT_EQ(Stage(), 1) << "exactly one Left_Click";
  Drag(6.0F, -0.2F, 5);
  EXPECT_EQ(Stage(), 2) << "a new drag, the next step";
  // Moves from -6 to 2, against the direction of the first two drags, and so takes the stage from
  // 2 back to 1.
  Drag(-6.0F, 0.2F, 40);  // to the right
  EXPECT_EQ(Stage(), 1) << "one Right_Click";
  // One event for each of the three drags, the step back included.
  EXPECT_EQ(ProgressionEvents().size(), 3U);
}

TEST_F(Swipe, ADragEventAtTheSameXChangesNothing) {
  Begin();
  Drag(2.0F, 0.0F, 10);
  EXPECT_EQ(Stage(), 0);
  // Still true because no step was taken; it turns false below once a drag has stepped.
  EXPECT_TRUE(Fields(*table)["onetime"].get<bool>());
  // The same drag may still step once it moves.
  driver.PressWorld({2.0F, -3.0F, 0.0F});
  driver.Step();
  table->Drag_Begin();
  // This event arrives with the pointer still at 2.0 and must not use up the step. The next one
  // comes at 1.9, which is further left, so the stage goes from 0 to 1.
  table->Dragging();
  driver.MoveToWorld({1.9F, -3.0F, 0.0F});
  driver.Step();
  table->Dragging();
  EXPECT_EQ(Stage(), 1);
  EXPECT_FALSE(Fields(*table)["onetime"].get<bool>());
  EXPECT_NEAR(Fields(*table)["x"].get<double>(), 1.9, 0.01);
}

}  // namespace
