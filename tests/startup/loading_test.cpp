/*
 * Steps simulated frames past the 20 s ad delay and checks what the loading panel, its ad flags
 * and the logged events do next. Two coroutines are started by hand: StartLoading for a scene
 * change and AdShowAfterDelay for a tool pick; both use the same panel and clear the scene-change
 * flag ADShow. The delay counts game time while the panel's waits and fades count real time, so
 * tests set the time scale to 0 to tell the two clocks apart. Waits are checked in pairs of steps,
 * one ending just before the expected moment and one just after it. The last two tests cover the
 * countdown panel and the standby overlay.
 */
#include "../monetization/MonetizationFixture.h"
#include "platform/engine/Input.h"
#include "startup/BeforeAdPanel.h"

namespace {

class Loading : public MonetizationTest {
 protected:
  void SetUp() override {
    Build();
    StartNetworks();
  }
  LoadingAd& loading() { return *objects.loading; }
  // Reads the active flag, not the alpha, so a panel faded to nothing still counts as shown until
  // it is deactivated.
  bool PanelShown() { return loading().BgPanel->activeSelf(); }
  // Comparing the whole list with one expected body also rules out a second event.
  std::vector<std::string> Progressions() {
    std::vector<std::string> out;
    for (auto& e : second().log().Records("event"))
      if (e["name"] == "GameData") out.push_back(e["body"]);
    return out;
  }
  // The lambda keeps a reference to calls, so the caller's counter must live until the coroutine
  // has run it, some four seconds later when an ad is due.
  void ChangeScene(int& calls, const char* level = "Start") {
    loading().StartCoroutine(loading().StartLoading([&calls] { ++calls; }, "Emma", level));
  }
  // What each panel image shows at its centre: sprite pixel times image colour.
  std::vector<eng::Color> Looks() {
    std::vector<eng::Color> out;
    for (auto& img : loading().AllImgs) {
      eng::Color c = img->color;
      if (img->sprite) {
        const auto& sp = *img->sprite;
        // Takes the texel in the middle of the sprite's own rect within its texture: a rect at x
        // 10 with width 20 is read at x 20.
        eng::Color32 p = sp.texture->GetPixel(sp.rect.x + sp.rect.w / 2, sp.rect.y + sp.rect.h / 2);
        // Texel channels run from 0 to 255 and image colours from 0 to 1: a texel of 128 under a
        // colour of 0.5 gives about 0.25. Alpha stays the image's own.
        c.r *= p.r / 255.0F;
        c.g *= p.g / 255.0F;
        c.b *= p.b / 255.0F;
      }
      out.push_back(c);
    }
    return out;
  }
  std::vector<std::string> Placements() {
    std::vector<std::string> out;
    for (auto& e : second().log().Records("event"))
      if (e["name"] == "Placements") out.push_back(e["body"]);
    return out;
  }
};

TEST_F(Loading, WithNoAdDueTheSceneChangeHappensAtOnceWithItsEvent) {
  driver.StepSeconds(19);
  loading().BgPanel->SetActive(true);  // left up: the change hides it half a second later
  int calls = 0;
  ChangeScene(calls);
  // No frame is stepped between the start and this check, so the callback has to run inside
  // StartCoroutine itself.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Progressions(), (std::vector<std::string>{R"({"Progression":{"Emma":"Start"}})"}));
  driver.SetTimeScale(0);  // the half second is real time
  // 0.45 s and then 0.55 s in total lie on either side of the half second.
  driver.StepSeconds(0.45F);
  EXPECT_TRUE(PanelShown());
  driver.StepSeconds(0.1F);
  EXPECT_FALSE(PanelShown());
}

TEST_F(Loading, TheAdTimersCountGameTimeAndFallDueOnlyPastTheDelay) {
  // Zeroed so that the frame counts below start from a known value, whatever the set-up has
  // already stepped.
  loading().timer = loading().Adtimer = 0.0F;
  driver.SetDelta(0.25F);  // exact steps: the timers land on the delay itself
  driver.SetTimeScale(0);
  driver.StepSeconds(30);
  EXPECT_FLOAT_EQ(loading().timer, 0.0F) << "no game time has passed";
  EXPECT_FLOAT_EQ(loading().Adtimer, 0.0F);
  EXPECT_FALSE(loading().ADShow);
  EXPECT_FALSE(loading().AdShowBtn);
  driver.SetTimeScale(1);
  driver.Step(80);  // 20 s: the delay reached, not passed
  EXPECT_FLOAT_EQ(loading().timer, 20.0F);
  EXPECT_FALSE(loading().ADShow);
  EXPECT_FALSE(loading().AdShowBtn);
  // The 81st quarter second brings the timers to 20.25 s, past the delay. In that same frame both
  // flags are set and both timers start again from 0.
  driver.Step();
  EXPECT_TRUE(loading().ADShow);
  EXPECT_TRUE(loading().AdShowBtn);
  EXPECT_FLOAT_EQ(loading().timer, 0.0F);
  EXPECT_FLOAT_EQ(loading().Adtimer, 0.0F);
}

TEST_F(Loading, ADueSceneChangeShowsThePanelForFourRealSecondsThenAsksForAnInterstitial) {
  driver.StepSeconds(20.1F);
  ASSERT_TRUE(loading().ADShow);
  // Filled before the change, as the placement name stays "none" when no interstitial is loaded.
  max().FillLoad("Interstitial");
  Settle();
  // Taken before the panel has run, as the reference for the comparison after it has changed the
  // image colours.
  const std::vector<eng::Color> looks = Looks();
  int calls = 0;
  ChangeScene(calls, "RightClick");
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(calls, 0);
  driver.SetTimeScale(0);  // real-time waits go on while the game is paused
  // 3.9 s and then 4.1 s in total lie on either side of the four-second wait.
  driver.StepSeconds(3.9F);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(loading().timer, 0.0F) << "the game-time ad timers stop at time scale 0";
  driver.StepSeconds(0.2F);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(AnalyticsManager::PlacementName, "LevelComplete");
  EXPECT_EQ(Progressions(), (std::vector<std::string>{R"({"Progression":{"Emma":"RightClick"}})"}));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(loading().ADShow);
  EXPECT_FALSE(loading().AdShowBtn);
  const std::vector<eng::Color> after = Looks();
  // Asserted rather than expected, because the loop below indexes looks by the size of after.
  ASSERT_EQ(after.size(), looks.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_NEAR(after[i].r, looks[i].r, 0.01F) << "image " << i << " keeps its colour after the panel whitens it";
    EXPECT_NEAR(after[i].g, looks[i].g, 0.01F) << "image " << i;
    EXPECT_NEAR(after[i].b, looks[i].b, 0.01F) << "image " << i;
  }
  EXPECT_LT(after.back().g, 0.6F) << "the bar's fill is pink, not white";
  driver.SetTimeScale(1);
  driver.Step(10);
  EXPECT_EQ(max().shows().size(), 1U) << "the interstitial covers the new scene";
}

TEST_F(Loading, WithoutALoadedInterstitialThePanelStillRunsAndNothingIsRequested) {
  driver.StepSeconds(20.1F);
  int calls = 0;
  ChangeScene(calls);
  driver.StepSeconds(4.1F);
  EXPECT_EQ(calls, 1);
  // The name still reading "none" is how the test sees that no interstitial was asked for,
  // although the callback ran.
  EXPECT_EQ(AnalyticsManager::PlacementName, "none");
}

TEST_F(Loading, AToolAdClearsTheSceneChangeAdToo) {
  driver.StepSeconds(20.1F);
  ASSERT_TRUE(loading().AdShowBtn);
  admob().FillLoad("Interstitial");
  Settle();
  loading().StartCoroutine(loading().AdShowAfterDelay());
  EXPECT_TRUE(PanelShown());
  driver.SetTimeScale(0);  // the panel's waits are real time
  // The placement name changes only once the four-second wait is over, so it is read at 3.9 s and
  // again at 4.1 s.
  driver.StepSeconds(3.9F);
  EXPECT_EQ(AnalyticsManager::PlacementName, "none");
  driver.StepSeconds(0.2F);
  EXPECT_EQ(AnalyticsManager::PlacementName, "Tool_Select");
  EXPECT_TRUE(PanelShown()) << "one more second of panel";
  // This makes 5.7 s in all: four of waiting, one more of panel, then the fade-out.
  driver.StepSeconds(1.6F);
  EXPECT_FALSE(PanelShown()) << "faded out and gone";
  EXPECT_FALSE(loading().ADShow);
  int calls = 0;
  ChangeScene(calls);
  EXPECT_EQ(calls, 1) << "no scene-change ad until the timer passes the delay again";
}

// Everything on the panel fades with it, on real time as its waits (the game paused
// here): the "Loading..." text keeps its colour and takes the images' alpha.
TEST_F(Loading, TheTextFadesInAndOutWithTheImagesAndTheToolPanelGoesOnceFaded) {
  driver.StepSeconds(20.1F);
  auto* text = loading()._Text->GetComponent<eng::ui::Text>();
  // Kept from before the fade, to show later that red and green were not touched.
  const eng::Color ink = text->color;
  driver.SetTimeScale(0);
  loading().StartCoroutine(loading().AdShowAfterDelay());
  auto alphas = [&] { return std::pair(loading().AllImgs[0]->color.a, text->color.a); };
  // Checked before any frame runs: the coroutine's first stretch must already have made everything
  // transparent, or the panel would flash at full strength.
  EXPECT_EQ(alphas(), std::pair(0.0F, 0.0F)) << "the text waits for the fade too";
  // The steps add up, so the checks fall at 0.25, 0.75, 5.3 and 5.7 s after the start.
  const std::pair<float, const char*> marks[] = {
      {0.25F, "fading in"}, {0.5F, "in"}, {4.55F, "fading out"}, {0.4F, "gone"}};
  for (auto [seconds, when] : marks) {
    driver.StepSeconds(seconds);
    const auto [image, ink_a] = alphas();
    EXPECT_NEAR(ink_a, image, 0.02F) << when;
    // The text and images would also agree if both jumped straight to their end values, so the two
    // mid-fade marks demand an alpha strictly in between. The std::string makes this compare
    // contents, not pointers.
    if (std::string(when) == "fading in" || std::string(when) == "fading out") {
      EXPECT_GT(image, 0.1F) << when;
      EXPECT_LT(image, 0.9F) << when;
      EXPECT_TRUE(PanelShown()) << when;
    }
  }
  EXPECT_FALSE(PanelShown());
  EXPECT_FLOAT_EQ(text->color.a, 0.0F);
  EXPECT_FLOAT_EQ(text->color.r, ink.r) << "only the alpha fades";
  EXPECT_FLOAT_EQ(text->color.g, ink.g);
}

TEST_F(Loading, TheBarFillsOverTheFourSecondWaitOnRealTimeAndStartsEmptyEachTime) {
  driver.StepSeconds(20.1F);
  auto* fill = loading().AllImgs.back().get();
  ASSERT_EQ(fill->type, eng::ui::ImageType::Filled);
  driver.SetTimeScale(0);
  loading().StartCoroutine(loading().AdShowAfterDelay());
  driver.Step();
  // One frame has passed, so the bar may have moved slightly; 0.02 of a four-second fill is 0.08
  // s.
  EXPECT_LT(fill->fillAmount, 0.02F);
  driver.StepSeconds(2.0F);
  EXPECT_NEAR(fill->fillAmount, 0.5F, 0.02F) << "it moves with the game paused";
  driver.StepSeconds(2.0F);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0F) << "full when the ad is asked for";
  // During the extra second of panel the bar has to stay full rather than wrap round or run past
  // 1.
  driver.StepSeconds(1.0F);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0F);
  driver.StepSeconds(0.7F);
  ASSERT_FALSE(PanelShown());
  // Set by hand to make a second tool ad due, since the timers stand still at time scale 0.
  loading().AdShowBtn = true;
  loading().StartCoroutine(loading().AdShowAfterDelay());
  driver.Step();
  EXPECT_LT(fill->fillAmount, 0.02F) << "the next panel starts empty";
}

// While the panel is up the level's Input sees no touch (the colliders and the UI
// below are kept off by the panel's own image).
TEST_F(Loading, WhileThePanelIsUpTheGameSeesNoTouch) {
  driver.StepSeconds(20.1F);
  loading().StartCoroutine(loading().AdShowAfterDelay());
  driver.Step();
  driver.Press({100, 100});
  driver.StepSeconds(0.5F);
  EXPECT_FALSE(eng::Input::GetMouseButton(0));
  // Let go while the panel is still up, so that the later press is a new one and not the end of
  // this one.
  driver.Release();
  driver.StepSeconds(5.5F);
  ASSERT_FALSE(PanelShown());
  driver.Press({100, 100});
  // A single step, because the button counts as newly down only in the frame that takes the press.
  driver.Step();
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0)) << "open again once the panel is gone";
  driver.Release();
}

TEST_F(Loading, AToolPickedWhileOnlyASceneChangeAdIsDueCancelsIt) {
  driver.StepSeconds(20.1F);
  // ADShow stays set and only the tool flag is cleared, which leaves the scene change as the only
  // ad due.
  loading().AdShowBtn = false;
  loading().StartCoroutine(loading().AdShowAfterDelay());
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(loading().ADShow);
  int calls = 0;
  ChangeScene(calls);
  EXPECT_EQ(calls, 1);
}

TEST_F(Loading, TheNextButtonRunsTheAdSequenceAndMovesAside) {
  eng::GameObject& next = engine.CreateObject("NextBtn");
  loading().NextBtn = next;
  loading().Nxt = next.AddComponent<eng::ui::RectTransform>();
  // No frame is stepped after the click, so hiding and moving the button must happen inside
  // NextClick.
  loading().NextClick();
  EXPECT_FALSE(next.activeSelf());
  EXPECT_EQ(loading().Nxt->anchoredPosition.x, 210.0F);
  EXPECT_EQ(loading().Nxt->anchoredPosition.y, 101.0F);
}

TEST_F(Loading, CountdownShowsThreeTwoOneZeroAndResetsWhenHidden) {
  eng::Engine::Batch* batch = new eng::Engine::Batch(engine);
  eng::GameObject& go = engine.CreateObject("BeforeAdPanel");
  // Kept inactive while its references are wired, so the countdown starts at the SetActive(true)
  // below, with the 0.01 s frames already set.
  go.SetActive(false);
  auto& panel = go.AddComponent<BeforeAdPanel>();
  panel.fillImg = engine.CreateObject("Fill", &go.transform()).AddComponent<eng::ui::Image>();
  panel.text_count = engine.CreateObject("Count", &go.transform()).AddComponent<eng::ui::Text>();
  eng::GameObject& rot = engine.CreateObject("Rotater");
  panel.Rotater = rot;
  delete batch;
  driver.SetDelta(0.01F);
  go.SetActive(true);
  EXPECT_FALSE(rot.activeSelf());
  driver.SetTimeScale(0);  // the count is game time: it waits while the game is paused
  driver.StepSeconds(1.0F);
  EXPECT_EQ(panel.text_count->text, "");
  driver.SetTimeScale(1);
  // The checks fall at 0.25, 0.35, 1.25, 1.35, 2.35 and 3.35 s of game time. The 3 must therefore
  // appear between 0.25 and 0.35 s, and the 2 between 1.25 and 1.35 s, one second after it.
  const std::pair<float, const char*> marks[] = {{0.25F, ""}, {0.1F, "3"}, {0.9F, "3"},
                                                 {0.1F, "2"}, {1.0F, "1"}, {1.0F, "0"}};
  for (auto [seconds, shown] : marks) {
    driver.StepSeconds(seconds);
    EXPECT_EQ(panel.text_count->text, shown) << "at " << eng::Time::time();
  }
  EXPECT_GT(panel.fillImg->fillAmount, 0.0F) << "the fill drains over 5 s";
  // 3.35 + 1.8 = 5.15 s, just past the five seconds of draining.
  driver.StepSeconds(1.8F);
  EXPECT_NEAR(panel.fillImg->fillAmount, 0.0F, 1e-4F);
  go.SetActive(false);
  driver.Step(2);
  EXPECT_EQ(panel.text_count->text, "3");
  EXPECT_FLOAT_EQ(panel.fillImg->fillAmount, 1.0F);
}

TEST_F(Loading, StandbyOverlayIgnoresTouchesInItsFirstSecondThenTurnsAutoAppOpenOff) {
  eng::PlayerPrefs::SetInt("FirstLaunch", 1);  // not the first launch
  // Set to true first, so that finding it false later proves the overlay cleared it.
  maxAdapter().ShowAppOpenOnLoad = true;
  driver.SetTimeScale(0);  // its first second is real time
  eng::GameObject& overlay = engine.CreateObject("Standby");
  overlay.AddComponent<AppOpenStandby>();
  driver.Step();
  driver.Press({10, 10});
  driver.StepSeconds(0.8F);
  EXPECT_TRUE(overlay.activeSelf());
  // The same touch is still held: ignored at 0.8 s, it dismisses the overlay once the first second
  // is over, with no new press.
  driver.StepSeconds(0.3F);
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_FALSE(AppOpenStandby::flag);
  EXPECT_FALSE(maxAdapter().ShowAppOpenOnLoad.load());
  driver.Release();
  eng::GameObject& later = engine.CreateObject("Standby 2");
  later.AddComponent<AppOpenStandby>();
  driver.Step();
  EXPECT_FALSE(later.activeSelf()) << "dismissed for the rest of the run";
}

}  // namespace
