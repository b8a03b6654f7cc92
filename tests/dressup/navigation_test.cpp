// Scene navigation and the splash screens: level start, restart and the way back to
// the selection, the splash's 6 s, and the typed loading text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../salon/SalonFixture.h"
#include "dressup/LoadingAnimation.h"
#include "dressup/Scene_Manager.h"
#include "dressup/SplashObj.h"
#include "platform/engine/Scene.h"

using salon_test::Fields;

namespace {

// Registers small scenes to travel between and puts a Scene_Manager named Emma into the starting
// scene. The tests read the active scene's name to see where a call led, and the progression
// events to see which manager acted.
class Navigation : public SalonTest {
 protected:
  Navigation() {
    for (const char* name : {"Selection", "Level2"}) {
      // The lambda copies only the pointer. That holds because it points to a string literal,
      // which lives for the whole program, while the scene may be built long after the loop has
      // ended.
      engine.RegisterScene(name, [name](eng::Engine& e) { e.CreateObject(std::string(name) + "Root"); });
    }
    // A level that counts its stage: reopened, it starts from stage 0 again.
    engine.RegisterScene("Level", [](eng::Engine& e) {
      eng::Engine::Batch batch(e);
      auto& level = e.CreateObject("LevelController").AddComponent<MainController>();
      for (int i = 0; i < 8; ++i) level.AllCont.emplace_back(e.CreateObject("Stage" + std::to_string(i)));
      level.CharacterName = "Lily";
      // The level brings its own manager under another name, so its events carry "Lily" and can be
      // told from those of `nav`, which carry "Emma".
      e.CreateObject("Navigation").AddComponent<Scene_Manager>().SceneName = "Lily";
    });
    eng::Engine::Batch batch(engine);
    nav = &engine.CreateObject("Navigation").AddComponent<Scene_Manager>();
    nav->SceneName = "Emma";
  }

  [[nodiscard]] std::string Active() const { return engine.activeScene().name; }

  Scene_Manager* nav = nullptr;
};

TEST_F(Navigation, BackToTheSelectionWithoutAReadyInterstitial) {
  Begin();
  StartNetworks();
  // A precondition: with an interstitial ready, this would be the case of the next test.
  ASSERT_FALSE(manager().HasInterstitial());
  nav->SelectScene();
  driver.Step(2);  // an asynchronous load: in place at the end of the next frame
  EXPECT_EQ(Active(), "Selection");
  EXPECT_FALSE(max().OnScreen());
  EXPECT_NE(AnalyticsManager::PlacementName, "LevelComplete");
}

TEST_F(Navigation, BackToTheSelectionShowsAReadyInterstitialWithoutWaitingForIt) {
  Begin();
  StartNetworks();
  ASSERT_TRUE(max().FillLoad("Interstitial"));
  Settle();
  ASSERT_TRUE(manager().HasInterstitial());
  nav->SelectScene();
  // Only the two frames of the scene load run before the scene is checked; the longer settling for
  // the ad comes afterwards. Swapping them would hide a scene change that waits for the ad.
  driver.Step(2);
  EXPECT_EQ(Active(), "Selection") << "the scene does not wait for the ad";
  Settle(10);  // the ping check before the show
  ASSERT_TRUE(max().OnScreen());
  EXPECT_EQ(max().OnScreen()->format, "Interstitial");
  EXPECT_EQ(AnalyticsManager::PlacementName, "LevelComplete");
}

TEST_F(Navigation, ALevelStartsThroughTheLoadingScreen) {
  Begin();
  nav->SelectionScene("Level2");  // no scene-change ad due: at once
  driver.Step(2);
  EXPECT_EQ(Active(), "Level2");
  EXPECT_EQ(ProgressionEvents(), std::vector<std::string>{R"({"Progression":{"Emma":"Start"}})"});
}

TEST_F(Navigation, ADueAdComesFirstAndTheLevelStillOpensOnce) {
  Begin();
  objects.loading->ADShow = true;
  nav->SelectionScene("Level2");
  // The two steps bracket the 4 s of the panel: at 3.5 s the level must not be open, at 4.5 s it
  // must be.
  driver.StepSeconds(3.5F);
  EXPECT_NE(Active(), "Level2") << "the loading panel stays 4 s";
  driver.StepSeconds(1.0F);
  EXPECT_EQ(Active(), "Level2");
  // Another second leaves time for a second start to show itself. The comparison is with the whole
  // list, so a repeated "Start" event would fail it.
  driver.StepSeconds(1.0F);
  EXPECT_EQ(ProgressionEvents(), std::vector<std::string>{R"({"Progression":{"Emma":"Start"}})"});
}

TEST_F(Navigation, RestartReopensTheLevelInItsStartState) {
  Begin();
  engine.LoadSceneNow("Level");
  driver.Step();
  MainController* level = MainController::instance.get();
  ASSERT_NE(level, nullptr);
  // Two clicks move the level off its start state; otherwise the 0 checked after the restart would
  // prove nothing.
  level->Left_Click();
  level->Left_Click();
  ASSERT_EQ(Fields(*level)["cont"], 2);
  // The scene's name is "Level" before and after the restart, so only the handle can tell a new
  // copy from the old one.
  const int handle = engine.activeScene().handle;
  // Looked up afresh rather than taken from `nav`, which belongs to the scene left behind. The
  // "Lily" event at the end confirms that the level's own manager was used.
  engine.FindObjectOfType<Scene_Manager>()->RestartButton();
  driver.Step(2);
  EXPECT_EQ(Active(), "Level");
  EXPECT_NE(engine.activeScene().handle, handle) << "a fresh copy of the level";
  // Fetched again because `level` points into the copy that the restart replaced.
  MainController* reopened = MainController::instance.get();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(Fields(*reopened)["cont"], 0);
  EXPECT_EQ(ProgressionEvents().back(), R"({"Progression":{"Lily":"Restart"}})");
}

TEST_F(Navigation, TheSplashShowsTheBannerAndOpensTheSelectionAfterSixSeconds) {
  engine.CreateObject("Splash").AddComponent<SplashObj>();
  Begin();
  driver.StepSeconds(5.9F);
  EXPECT_FALSE(manager().BannerStatus);
  EXPECT_NE(Active(), "Selection");
  driver.StepSeconds(0.2F);
  EXPECT_TRUE(manager().BannerStatus);
  EXPECT_EQ(Active(), "Selection");
}

// --- The typed loading text --------------------------------------------------------------

class Typing : public Navigation {
 protected:
  // Builds the text and its logo with the logo empty, so that any filling is the animation's work.
  // The target scene is "Selection", the name TypeUntilTheSceneOpens waits for.
  LoadingAnimation& Make(const std::string& text, float delay, float speed = 0.125F) {
    eng::Engine::Batch batch(engine);
    eng::GameObject& go = engine.CreateObject("LoadingText");
    go.AddComponent<eng::ui::Text>();
    auto& anim = go.AddComponent<LoadingAnimation>();
    anim.fullText = text;
    anim.typingSpeed = speed;
    anim.delay = delay;
    anim.SceneName = "Selection";
    logo = &engine.CreateObject("Logo").AddComponent<eng::ui::Image>();
    logo->type = eng::ui::ImageType::Filled;
    logo->fillAmount = 0.0F;
    anim.LogoImage = *logo;
    return anim;
  }

  // Frames until the scene changes (at most `seconds`): the text shown before each.
  // The characters come every 0.125 s on a 1/64 s frame, away from the delays below.
  std::vector<std::string> TypeUntilTheSceneOpens(LoadingAnimation& anim, float seconds) {
    eng::ui::Text* text = anim.textComponent.get();
    // Starts with the text already on screen, so the list is never empty and callers may use its
    // last entry and compare each entry with the one before.
    std::vector<std::string> shown{text->text};
    for (int frame = 0; static_cast<float>(frame) * driver.delta() < seconds; ++frame) {
      driver.Step();
      // Checked before the text is read: once the new scene is in place, the text object of the
      // old one must not be touched. The last entry is therefore the text from just before the
      // change.
      if (Active() == "Selection") {
        openedAfter = eng::Time::time() - begunAt;
        break;
      }
      shown.push_back(text->text);
    }
    return shown;
  }

  void BeginTyping() {
    // Set before Begin so that the first frame already has this length. A character then takes
    // exactly 8 frames, and both 1/64 and 0.125 are exact in binary, so no rounding error builds
    // up.
    driver.SetDelta(1.0F / 64.0F);
    Begin();
    begunAt = eng::Time::time();
  }

  eng::ui::Image* logo = nullptr;
  float begunAt = 0.0F;
  // Stays negative if the scene never opens, which no expected delay can match.
  float openedAfter = -1.0F;
};

struct TypingCase {
  const char* name;
  const char* text;
  float delay;
  const char* typedAtOpen;  // the text shown when the scene opens
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class TypingCases : public Typing, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingCases, WholeCharactersOneAtATimeUntilTheSceneOpens) {
  const TypingCase& c = GetParam();
  LoadingAnimation& anim = Make(c.text, c.delay);
  BeginTyping();
  // The limit of 5 s is well above the longest delay in the cases, 1.5 s, so reaching it means the
  // scene did not open.
  std::vector<std::string> shown = TypeUntilTheSceneOpens(anim, 5.0F);
  ASSERT_EQ(Active(), "Selection");
  EXPECT_NEAR(openedAfter, c.delay, 0.02F) << "the scene opens after `delay`";
  EXPECT_EQ(shown.back(), c.typedAtOpen);
  // Every text on screen is the start of fullText cut between whole characters, and
  // grows by at most one character a frame.
  const std::string full = c.text;
  for (std::size_t f = 1; f < shown.size(); ++f) {
    const std::string& now = shown[f];
    ASSERT_EQ(full.compare(0, now.size(), now), 0) << now;
    if (now.size() < full.size()) {
      // In UTF-8 a following byte has the form 10xxxxxx. If the text were cut after the C3 of
      // "\xC3\xA9", the next byte would be A9, and A9 & C0 is 80, so the check fails. A complete
      // text has no next byte, hence the condition above.
      EXPECT_NE(static_cast<unsigned char>(full[now.size()]) & 0xC0U, 0x80U) << "half a character in '" << now << "'";
    }
    // The subtraction is unsigned: if the text ever got shorter, the result would wrap to a huge
    // number and fail both alternatives below.
    const std::size_t grown = now.size() - shown[f - 1].size();
    EXPECT_TRUE(grown == 0 ||
                grown == static_cast<std::size_t>(LoadingAnimation::CharacterLength(full, shown[f - 1].size())));
  }
}

// At 0.125 s a character, the bow in "Go " plus bow is the fourth and due at 0.5 s: a delay of
// 0.45 s stops before it, while 0.8 s leaves room for all five characters, done at 0.625 s. The
// bow must appear with its four bytes together or not at all.
INSTANTIATE_TEST_SUITE_P(Cases, TypingCases,
                         ::testing::Values(
                             // 0.125 s a character: "Loa" is typed by 0.375 s, the scene opens at 0.45 s.
                             TypingCase{"DelayShorterThanTheTyping", "Loading...", 0.45F, "Loa"},
                             TypingCase{"DelayLongerThanTheTyping", "Loading...", 1.5F, "Loading..."},
                             TypingCase{"EmptyText", "", 0.3F, ""},
                             TypingCase{"TwoByteCharacters", "Caf\xC3\xA9 \xC3\xB1", 1.0F, "Caf\xC3\xA9 \xC3\xB1"},
                             TypingCase{"FourByteCharacterCutShort", "Go \xF0\x9F\x8E\x80!", 0.45F, "Go "},
                             TypingCase{"FourByteCharacter", "Go \xF0\x9F\x8E\x80!", 0.8F, "Go \xF0\x9F\x8E\x80!"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Typing, AtMostOneCharacterAFrameAndTheLogoFillsInFourSeconds) {
  // A typing speed of 0 makes a character due in every frame, which shows the limit of one a
  // frame. The delay of 10 s keeps the scene from opening during the test.
  LoadingAnimation& anim = Make("abc", 10.0F, 0.0F);
  Begin();  // begun, then its first frame's update types
  EXPECT_EQ(anim.textComponent->text, "a");
  driver.Step();
  EXPECT_EQ(anim.textComponent->text, "ab");
  driver.Step(5);
  EXPECT_EQ(anim.currentText, "abc");
  EXPECT_EQ(anim.index, 3);
  // Seven frames have run before this, so the total is about 2.02 s of 4, just over half full. The
  // next 2 s bring it to about 4.02 s, just past full. Extra or missing frames above would upset
  // these narrow margins.
  driver.StepSeconds(1.9F);
  EXPECT_GT(logo->fillAmount, 0.5F);
  EXPECT_LT(logo->fillAmount, 1.0F);
  driver.StepSeconds(2.0F);
  EXPECT_FLOAT_EQ(logo->fillAmount, 1.0F);
}

TEST(LoadingAnimationText, ACharacterIsOneToFourBytesAndBrokenBytesStandAlone) {
  // The characters start at bytes 0, 1, 3 and 6; then come a lone lead byte at 10, the z at 11 and
  // a lone follower at 12. A hex escape takes in every hex digit after it, so the letter behind
  // \xC3 must not be one of a to f.
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\x80\xC3z\x80";
  EXPECT_EQ(LoadingAnimation::CharacterLength(text, 0), 1);   // a
  EXPECT_EQ(LoadingAnimation::CharacterLength(text, 1), 2);   // é
  EXPECT_EQ(LoadingAnimation::CharacterLength(text, 3), 3);   // €
  EXPECT_EQ(LoadingAnimation::CharacterLength(text, 6), 4);   // the bow
  EXPECT_EQ(LoadingAnimation::CharacterLength(text, 10), 1);  // a lead byte without its follower
  EXPECT_EQ(LoadingAnimation::CharacterLength(text, 12), 1);  // a stray follower
  // The lead byte F0 announces four bytes but only two are there, so it counts as one and the
  // length never reaches past the end of the text.
  EXPECT_EQ(LoadingAnimation::CharacterLength("\xF0\x9F", 0), 1) << "cut off at the end";
}

}  // namespace
