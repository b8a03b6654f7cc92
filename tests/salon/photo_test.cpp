// The photo, the rating panel and the celebration: the sequence on the game clock, the
// rating decision, the stars, and the photo file written off the main loop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SalonFixture.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayer.h"
#include "salon/photo/AlbumWriter.h"
#include "salon/photo/CameraController.h"
#include "salon/photo/PhotoWriter.h"
#include "tests/NoThreads.h"

using salon_test::Fields;

namespace {

constexpr int kScreenW = 320;  // 18 pixels a world unit with the fixture's camera
constexpr int kScreenH = 180;

// A small level drawn headless at 320 x 180, with the photo objects of the controller:
// zoom frame and overlay, flash, photo panel, emojis, final buttons, five stars (each
// with its filled star as a hidden first child), the rating panel and the final image.
// On screen: a red square left of the centre; a green hint right of it that the photo
// must leave out (the controller's ObjtoFalse with the tool buttons).
class Photo : public SalonTest {
 protected:
  Photo() {
    eng::SortingLayer::Reset();
    eng::Debug::SetEnabled(true);  // the ads manager followed "UseLogs"; the tests read the log
    MainController::LevelNo = 0;
    eng::Engine::Batch batch(engine);
    camera->backgroundColor = eng::Color::Black();
    camController = &camera->gameObject().AddComponent<CameraController>();
    mc->_CameraController = camController;
    red = &Square("Red", {255, 0, 0, 255}, {-3.0F, 0.0F, 0.0F});
    hint = &Square("Hint", {0, 255, 0, 255}, {3.0F, 0.0F, 0.0F});
    mc->ObjtoFalse = {hint, toolButtons[0]};
    mc->ZoomObj = Obj("ZoomObj");
    mc->ZoomImage = Obj("ZoomImage", false);
    mc->FlashImage = Obj("Flash", false)->AddComponent<eng::ui::Image>();
    mc->PicPanel = Obj("PicPanel", false);
    mc->PicPanel->transform().SetLocalScale({0.5F, 0.5F, 1.0F});
    mc->Emojis = Obj("Emojis", false);
    mc->finalbtn = Obj("FinalBtn", false);
    for (int i = 0; i < 5; ++i) {
      eng::GameObject* star = Obj("Star" + std::to_string(i));
      engine.CreateObject("Filled", &star->transform()).SetActive(false);
      mc->Stars.emplace_back(star);
    }
    ratingPanel = Obj("RatingPanel", false);
    mc->CustomRatingPanel = ratingPanel;
    mc->FinalImg = Obj("FinalImg", false)->AddComponent<eng::ui::Image>();
  }

  std::unique_ptr<eng::RenderSystem> render =
      std::make_unique<eng::RenderSystem>(engine, eng::CreateHeadlessDevice(kScreenW, kScreenH));

  [[nodiscard]] std::string PhotoPath() const { return dataDir.path + "/Orvanta/TempImages_pic.png"; }

  // Runs frames until every photo taken so far is written (its result taken), with the
  // real time the write off the main loop needs (at most 10 s).
  void WaitForSave() {
    StepUntil([&] { return !camController->Saving(); });
  }

  // Frames (and the real time a write off the main loop needs) until `done`; at most 10 s.
  void StepUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      driver.Step();
      if (done()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "not done after 10 s";
  }

  // The whole photo: the sequence through the capture on to the rating decision
  // (1.3 s after the press), then the save.
  void TakePhoto() {
    const float start = eng::Time::time();
    mc->TakePic();
    bool hidden = false;
    while (eng::Time::time() < start + 1.35F) {
      driver.Step();
      hidden = hidden || !hint->activeSelf();
    }
    EXPECT_TRUE(hidden) << "hidden for the capture";
    EXPECT_TRUE(hint->activeSelf()) << "and shown again after it";
    WaitForSave();
  }

  void Recolour(eng::GameObject& square, eng::Color32 c) {
    square.GetComponent<eng::SpriteRenderer>()->sprite = eng::sprites::Solid(square.name, 100, 100, c);
  }

  [[nodiscard]] int Clicks() const { return sounds->A_Source->oneShotsPlaying(); }
  [[nodiscard]] int Completions() {
    int n = 0;
    for (const auto& e : ProgressionEvents()) n += e == R"({"Progression":{"Emma":"Complete"}})" ? 1 : 0;
    return n;
  }
  [[nodiscard]] int FilledStars() const {
    int n = 0;
    for (const auto& s : mc->Stars) n += s->transform().GetChild(0)->gameObject().activeSelf() ? 1 : 0;
    return n;
  }

  // Decodes the photo file.
  [[nodiscard]] eng::TextureRef ReadPhoto() const { return eng::LoadTexture(PhotoPath()); }

  eng::GameObject* Obj(const std::string& name, bool active = true) {
    eng::GameObject& go = engine.CreateObject(name);
    go.SetActive(active);
    return &go;
  }
  eng::GameObject& Square(const std::string& name, eng::Color32 c, eng::Vec3 at) {
    auto& sr = engine.CreateObject(name).AddComponent<eng::SpriteRenderer>();
    sr.sprite = eng::sprites::Solid(name, 100, 100, c);  // one world unit
    sr.transform().SetPosition(at);
    return sr.gameObject();
  }

  CameraController* camController = nullptr;
  eng::GameObject* red = nullptr;
  eng::GameObject* hint = nullptr;
  eng::GameObject* ratingPanel = nullptr;
};

// --- The rating decision -----------------------------------------------------------------

struct RatingCase {
  const char* name;
  int photosBefore;  // earlier photos of this run (LevelNo)
  int isRated;
  bool panel;
  bool panelShown;
};
void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }

class RatingDecision : public Photo, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingDecision, PanelOrCelebration) {
  const RatingCase& c = GetParam();
  MainController::LevelNo = c.photosBefore;
  eng::PlayerPrefs::SetInt("IsRated", c.isRated);
  if (!c.panel) mc->CustomRatingPanel = nullptr;
  Begin();
  mc->TakePic();
  driver.StepSeconds(1.35F);  // zoom 0.8 s, flash 0.3 s, capture 0.2 s
  EXPECT_EQ(MainController::LevelNo, c.photosBefore + 1);
  EXPECT_TRUE(driver.log().Contains("Level no is " + std::to_string(c.photosBefore + 1)));
  EXPECT_EQ(ratingPanel->activeSelf(), c.panelShown);
  driver.StepSeconds(1.0F);
  EXPECT_EQ(mc->PicPanel->activeSelf(), !c.panelShown) << "nothing of the celebration while the panel is up";
  EXPECT_EQ(mc->finalbtn->activeSelf(), !c.panelShown);
  EXPECT_EQ(Completions(), c.panelShown ? 0 : 1);
  WaitForSave();
}

INSTANTIATE_TEST_SUITE_P(Table, RatingDecision,
                         ::testing::Values(RatingCase{"EvenNotRatedPanel", 1, 0, true, false},
                                           RatingCase{"EvenRatedNoPanel", 1, 1, false, false},
                                           RatingCase{"OddRatedPanel", 0, 1, true, false},
                                           RatingCase{"OddNotRatedPanel", 0, 0, true, true},
                                           RatingCase{"OddStoredTwoPanel", 2, 2, true, true},
                                           RatingCase{"OddNotRatedNoPanel", 0, 0, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Photo, PhotosCountAcrossLevelsOfOneRun) {
  Begin();
  TakePhoto();
  EXPECT_TRUE(ratingPanel->activeSelf()) << "first photo of the run";
  mc->StarsClick(-1);
  // The next level: a new controller, the same count.
  engine.Destroy(mc->gameObject());
  driver.Step();
  auto& next = engine.CreateObject("NextLevel").AddComponent<MainController>();
  next._CameraController = camController;
  next.CustomRatingPanel = ratingPanel;
  next.ObjtoFalse = {hint};
  next.PicPanel = Obj("PicPanel2", false);
  ratingPanel->SetActive(false);
  driver.Step();
  ASSERT_EQ(MainController::instance.get(), &next);
  next.TakePic();
  driver.StepSeconds(1.6F);
  EXPECT_EQ(MainController::LevelNo, 2);
  EXPECT_FALSE(ratingPanel->activeSelf());
  EXPECT_TRUE(next.PicPanel->activeSelf());
  WaitForSave();
}

// --- The sequence on the clock -----------------------------------------------------------

TEST_F(Photo, SequenceTimingsAndOneCompletionPerCelebration) {
  MainController::LevelNo = 1;  // an even photo: straight to the celebration
  Begin();
  mc->TakePic();
  EXPECT_TRUE(mc->ZoomImage->activeSelf());
  driver.StepSeconds(0.4F);
  EXPECT_NEAR(mc->ZoomObj->transform().localScale().x, 1.1F, 0.02F) << "out in 0.4 s";
  driver.StepSeconds(0.35F);
  EXPECT_FALSE(mc->FlashImage->gameObject().activeSelf()) << "the flash comes at 0.8 s";
  driver.StepSeconds(0.1F);
  EXPECT_TRUE(mc->FlashImage->gameObject().activeSelf());
  EXPECT_NEAR(mc->ZoomObj->transform().localScale().x, 1.0F, 0.02F) << "and back in 0.8 s";
  EXPECT_TRUE(hint->activeSelf());
  // Frame by frame through the capture: the objects go at 1.1 s, are out of the frame
  // that is read and of the next one drawn, and are back at the end of that one,
  // whatever the write then takes.
  int hiddenFrames = 0;
  float hiddenAt = -1.0F;
  for (int frame = 0; static_cast<float>(frame) * driver.delta() < 0.3F; ++frame) {
    driver.Step();
    if (!hint->activeSelf()) {
      ++hiddenFrames;
      if (hiddenAt < 0.0F) hiddenAt = eng::Time::time();
    }
  }
  EXPECT_NEAR(hiddenAt, 1.1F, 0.02F) << "the capture's objects go at 1.1 s";
  EXPECT_EQ(hiddenFrames, 1) << "seen hidden between two frames only once";
  EXPECT_LT(mc->FlashImage->color.a, 0.01F);
  EXPECT_FALSE(mc->ZoomImage->activeSelf());
  EXPECT_FALSE(mc->PicPanel->activeSelf());

  // From here frame by frame: the photo panel, then the completion 0.7 s later.
  float panelAt = -1.0F;
  float eventAt = -1.0F;
  for (int frame = 0; static_cast<float>(frame) * driver.delta() < 2.0F; ++frame) {
    driver.Step();
    const float now = eng::Time::time();
    if (panelAt < 0.0F && mc->PicPanel->activeSelf()) panelAt = now;
    if (eventAt < 0.0F && Completions() == 1) eventAt = now;
  }
  ASSERT_GE(panelAt, 0.0F);
  ASSERT_GE(eventAt, 0.0F);
  EXPECT_NEAR(eventAt - panelAt, 0.7F, 0.02F);
  EXPECT_TRUE(mc->Emojis->activeSelf());
  EXPECT_TRUE(mc->FinalImg->gameObject().activeSelf());
  EXPECT_NEAR(mc->PicPanel->transform().localScale().x, 1.0F, 1e-4);
  EXPECT_NEAR(mc->finalbtn->transform().localScale().x, 0.6F, 1e-4);
  EXPECT_EQ(Completions(), 1);
  WaitForSave();
}

// The flash fades to clear; the next photo flashes at full again.
TEST_F(Photo, EveryPhotoFlashes) {
  MainController::LevelNo = 1;
  Begin();
  TakePhoto();
  ASSERT_LT(mc->FlashImage->color.a, 0.01F) << "the first flash has faded";
  mc->TakePic();
  float brightest = 0.0F;
  for (int frame = 0; static_cast<float>(frame) * driver.delta() < 1.15F; ++frame) {
    driver.Step();
    brightest = std::max(brightest, mc->FlashImage->color.a);
  }
  EXPECT_GT(brightest, 0.8F) << "the second photo flashes too";
  WaitForSave();
}

// --- The rating panel --------------------------------------------------------------------

class RatingPanel : public Photo {
 protected:
  void SetUp() override {
    Begin();
    mc->TakePic();
    driver.StepSeconds(1.35F);
    ASSERT_TRUE(ratingPanel->activeSelf());
    WaitForSave();
    driver.StepSeconds(0.2F);  // earlier clicks have died away
    ASSERT_EQ(Clicks(), 0);
  }
};

TEST_F(RatingPanel, FiveStarsRateAfterOnePointOneSeconds) {
  mc->StarsClick(4);
  EXPECT_EQ(FilledStars(), 5);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(ratingPanel->activeSelf());
  driver.StepSeconds(1.05F);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("IsRated"), 0);
  EXPECT_TRUE(device().record().openedUrls.empty());
  driver.StepSeconds(0.1F);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("IsRated"), 1);
  EXPECT_EQ(device().record().openedUrls, std::vector<std::string>{MonetizationSettings::Current().StoreUrl});
  EXPECT_FALSE(ratingPanel->activeSelf());
  EXPECT_EQ(Clicks(), 2) << "one from closing, one from rating";
  EXPECT_TRUE(mc->PicPanel->activeSelf()) << "the celebration starts";
  driver.StepSeconds(0.75F);
  EXPECT_EQ(Completions(), 1);
  EXPECT_EQ(FilledStars(), 5) << "never emptied again";
}

TEST_F(RatingPanel, ThreeStarsCloseAtOnceWithoutRating) {
  mc->StarsClick(2);
  EXPECT_EQ(FilledStars(), 3);
  EXPECT_FALSE(ratingPanel->activeSelf());
  EXPECT_EQ(Clicks(), 2) << "one from closing, one from the star";
  EXPECT_TRUE(mc->PicPanel->activeSelf());
  driver.StepSeconds(1.5F);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("IsRated"), 0);
  EXPECT_TRUE(device().record().openedUrls.empty());
  EXPECT_EQ(Completions(), 1);
}

TEST_F(RatingPanel, AClosingPressStartsTheCelebration) {
  mc->StarsClick(-1);
  EXPECT_EQ(FilledStars(), 0);
  EXPECT_FALSE(ratingPanel->activeSelf());
  EXPECT_EQ(Clicks(), 2);
  driver.StepSeconds(0.75F);
  EXPECT_TRUE(mc->finalbtn->activeSelf());
  EXPECT_EQ(Completions(), 1);
}

// The panel takes one answer: whatever reaches StarsClick after it (the scene also
// switches the buttons off) fills no more stars, rates no more and celebrates no more.
struct TwoAnswers {
  const char* name;
  int first;
  int second;
  int filled;
  bool rated;
};
void PrintTo(const TwoAnswers& c, std::ostream* os) { *os << c.name; }

class SecondAnswer : public RatingPanel, public ::testing::WithParamInterface<TwoAnswers> {};

TEST_P(SecondAnswer, ChangesNothing) {
  const TwoAnswers& c = GetParam();
  mc->StarsClick(c.first);
  const int clicks = Clicks();
  mc->StarsClick(c.second);
  EXPECT_EQ(FilledStars(), c.filled);
  EXPECT_EQ(Clicks(), clicks) << "no click either";
  driver.StepSeconds(2.0F);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("IsRated"), c.rated ? 1 : 0);
  EXPECT_EQ(device().record().openedUrls.size(), c.rated ? 1U : 0U);
  EXPECT_FALSE(ratingPanel->activeSelf());
  EXPECT_EQ(Completions(), 1) << "one celebration";
}

INSTANTIATE_TEST_SUITE_P(Table, SecondAnswer,
                         ::testing::Values(TwoAnswers{"ThreeThenFive", 2, 4, 3, false},
                                           TwoAnswers{"FiveThenOne", 4, 0, 5, true},
                                           TwoAnswers{"FiveThenClose", 4, -1, 5, true},
                                           TwoAnswers{"CloseThenFive", -1, 4, 0, false},
                                           TwoAnswers{"OneThenOne", 0, 0, 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RatingPanel, ItsNextShowingTakesAnAnswerAgain) {
  mc->StarsClick(0);
  driver.StepSeconds(1.0F);
  WaitForSave();
  mc->TakePic();  // the second photo of the run: no panel
  driver.StepSeconds(2.5F);
  WaitForSave();
  mc->TakePic();  // the third: the panel again
  driver.StepSeconds(1.35F);
  ASSERT_TRUE(ratingPanel->activeSelf());
  WaitForSave();
  mc->StarsClick(2);
  EXPECT_EQ(FilledStars(), 3);
  EXPECT_FALSE(ratingPanel->activeSelf());
}

TEST_F(Photo, FinalButtonOpensTheSelection) {
  engine.RegisterScene("Selection", [](eng::Engine& e) { e.CreateObject("SelectionRoot"); });
  Begin();
  mc->FinalBtns();
  driver.Step();
  EXPECT_EQ(engine.activeScene().name, "Selection");
}

// --- The photo file ----------------------------------------------------------------------

TEST_F(Photo, ThePhotoIsTheFinishedFrameWithoutTheHiddenObjects) {
  Begin();
  TakePhoto();
  EXPECT_TRUE(hint->activeSelf()) << "shown again once saved";
  EXPECT_TRUE(toolButtons[0]->activeSelf());
  EXPECT_EQ(Fields(*camController)["imageFinalPath"], PhotoPath());
  EXPECT_EQ(Fields(*camController)["textureToSave"], "320x180");

  // 8-bit RGB, no alpha: colour type 2 in the PNG header.
  auto bytes = eng::files::ReadAll(PhotoPath());
  ASSERT_TRUE(bytes && bytes->size() > 26);
  EXPECT_EQ(static_cast<int>((*bytes)[24]), 8);
  EXPECT_EQ(static_cast<int>((*bytes)[25]), 2);

  eng::TextureRef photo = ReadPhoto();
  ASSERT_TRUE(photo);
  ASSERT_EQ(photo->width(), kScreenW);
  ASSERT_EQ(photo->height(), kScreenH);
  EXPECT_EQ(photo->GetPixel(106, 90), (eng::Color32{255, 0, 0, 255})) << "the red square at x -3";
  EXPECT_EQ(photo->GetPixel(214, 90), (eng::Color32{0, 0, 0, 255})) << "the hint is not in the photo";
  EXPECT_EQ(photo->GetPixel(5, 5), (eng::Color32{0, 0, 0, 255}));

  // The same frame drawn again with the hint hidden: every pixel equal.
  hint->SetActive(false);
  driver.Step();
  std::vector<std::uint8_t> screen(static_cast<std::size_t>(kScreenW) * kScreenH * 3);
  ASSERT_TRUE(render->device()->ReadPixels({0, 0, kScreenW, kScreenH}, screen.data(), kScreenW * 3));
  int differing = 0;
  for (int y = 0; y < kScreenH; ++y) {
    for (int x = 0; x < kScreenW; ++x) {
      const std::uint8_t* s = &screen[(static_cast<std::size_t>(y) * kScreenW + x) * 3];
      differing += photo->GetPixel(x, y) == eng::Color32{s[0], s[1], s[2], 255} ? 0 : 1;
    }
  }
  EXPECT_EQ(differing, 0);

  // The final image shows the file at its native size.
  ASSERT_TRUE(mc->FinalImg->sprite);
  EXPECT_EQ(mc->FinalImg->sprite->rect, (eng::RectInt{0, 0, kScreenW, kScreenH}));
  EXPECT_EQ(mc->FinalImg->sprite->pivot, (eng::Vec2{0.5F, 0.5F}));
  EXPECT_EQ(mc->FinalImg->sprite->texture->GetPixel(106, 90), (eng::Color32{255, 0, 0, 255}));
  EXPECT_EQ(mc->FinalImg->rectTransform().sizeDelta, (eng::Vec2{320.0F, 180.0F}));
}

// The browser's page has no threads: the photo is written on the main loop, in the frame
// that takes it, and then offered to the player (the page's download).
TEST_F(Photo, WithoutThreadsThePhotoIsWrittenOnTheMainLoopAndOffered) {
  NoThreads noThreads;
  Begin();
  mc->TakePic();
  // No real time passes for a writer to finish: the frames of the capture alone save it.
  driver.StepSeconds(1.15F);
  for (int i = 0; i < 10 && driver.log().Count("CaputerShot") == 0; ++i) driver.Step();
  EXPECT_EQ(driver.log().Count("CaputerShot"), 1) << "saved within the capture's frames";
  EXPECT_TRUE(hint->activeSelf()) << "shown again once saved";
  eng::TextureRef photo = ReadPhoto();
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->GetPixel(106, 90), (eng::Color32{255, 0, 0, 255}));
  EXPECT_EQ(photo->GetPixel(214, 90), (eng::Color32{0, 0, 0, 255})) << "the hint is not in the photo";
  EXPECT_EQ(device().record().offeredPhotos, std::vector<std::string>{PhotoPath()});
}

TEST_F(Photo, ASecondPhotoReplacesTheFirst) {
  Begin();
  TakePhoto();
  mc->StarsClick(-1);
  Recolour(*red, {0, 0, 255, 255});
  TakePhoto();
  eng::TextureRef photo = ReadPhoto();
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->GetPixel(106, 90), (eng::Color32{0, 0, 255, 255}));
  EXPECT_EQ(mc->FinalImg->sprite->texture->GetPixel(106, 90), (eng::Color32{0, 0, 255, 255}));
  std::vector<std::string> files;
  for (const auto& f : std::filesystem::directory_iterator(dataDir.path + "/Orvanta"))
    if (f.is_regular_file()) files.push_back(f.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"TempImages_pic.png"}) << "no temporary file left behind";
}

TEST_F(Photo, LoadSpriteGivesNothingForAMissingOrUnreadableFile) {
  EXPECT_FALSE(CameraController::LoadSprite(""));
  EXPECT_FALSE(CameraController::LoadSprite(dataDir.path + "/none.png"));
  ASSERT_TRUE(eng::files::WriteAtomic(dataDir.path + "/bad.png", "not a picture"));
  EXPECT_FALSE(CameraController::LoadSprite(dataDir.path + "/bad.png"));
}

// A write that fails keeps the earlier photo file, says where, and still brings the
// level's buttons back; the final image shows the photo just taken, from memory.
struct WriteFailure {
  const char* name;
  eng::files::FailPoint inject;  // None: the folder made read-only, or the file's place blocked
  bool readOnly = false;
};
void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.name; }

class FailedWrite : public Photo, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(FailedWrite, KeepsThePreviousPhotoAndShowsTheButtonsAgain) {
  const WriteFailure& c = GetParam();
  const std::string folder = dataDir.path + "/Orvanta";
  if (c.readOnly && geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  Begin();
  TakePhoto();
  mc->StarsClick(-1);
  const auto before = eng::files::ReadAll(PhotoPath());
  ASSERT_TRUE(before);

  Recolour(*red, {0, 0, 255, 255});
  const std::string blocker = PhotoPath() + ".tmp";
  if (c.readOnly) {
    ::chmod(folder.c_str(), 0555);
  } else if (c.inject == eng::files::FailPoint::None) {
    std::filesystem::create_directory(blocker);  // a folder where the new file would go
  } else {
    eng::files::InjectWriteFailure(c.inject);
  }
  TakePhoto();
  ::chmod(folder.c_str(), 0755);
  std::filesystem::remove(blocker);

  EXPECT_EQ(driver.log().Count("cannot save the photo to '" + PhotoPath() + "'"), 1);
  EXPECT_EQ(eng::files::ReadAll(PhotoPath()), before) << "the earlier photo is intact";
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_TRUE(toolButtons[0]->activeSelf());
  ASSERT_TRUE(mc->FinalImg->sprite);
  EXPECT_EQ(mc->FinalImg->sprite->texture->GetPixel(106, 90), (eng::Color32{0, 0, 255, 255})) << "the new photo";
  EXPECT_EQ(Fields(*camController)["imageFinalPath"], PhotoPath()) << "still the earlier file";
  EXPECT_EQ(AlbumWriter::List(AlbumWriter::Folder(dataDir.path)).entries.size(), 1U) << "only the first photo";
  if (c.inject != eng::files::FailPoint::None) {
    EXPECT_FALSE(eng::files::Exists(blocker));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedWrite,
                         ::testing::Values(WriteFailure{"ReadOnlyFolder", eng::files::FailPoint::None, true},
                                           WriteFailure{"FileCannotBeOpened", eng::files::FailPoint::None},
                                           WriteFailure{"HalfWritten", eng::files::FailPoint::Write},
                                           WriteFailure{"RenameFails", eng::files::FailPoint::Rename}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Photo, AFolderThatCannotBeMadeIsAnErrorAndTheButtonsComeBack) {
  ASSERT_TRUE(eng::files::WriteAtomic(dataDir.path + "/Orvanta", "a file in the way"));
  Begin();
  TakePhoto();
  EXPECT_TRUE(driver.log().Contains("cannot create the folder '" + dataDir.path + "/Orvanta'"));
  EXPECT_TRUE(hint->activeSelf());
  ASSERT_TRUE(mc->FinalImg->sprite) << "shown from memory all the same";
  EXPECT_EQ(mc->FinalImg->sprite->texture->GetPixel(106, 90), (eng::Color32{255, 0, 0, 255}));
  EXPECT_EQ(Fields(*camController)["imageFinalPath"], "");
}

TEST_F(Photo, TwoPhotosInQuickSuccessionWriteOneAfterTheOther) {
  MainController::LevelNo = 1;
  Begin();
  mc->ObjctFalse(false);
  camController->TakeAutoScreenShot();
  driver.Step(3);
  Recolour(*red, {0, 0, 255, 255});
  camController->TakeAutoScreenShot();
  StepUntil([&] { return driver.log().Count("CaputerShot") == 2; });
  eng::TextureRef photo = ReadPhoto();
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->GetPixel(106, 90), (eng::Color32{0, 0, 255, 255})) << "the later photo wins";
  EXPECT_EQ(mc->FinalImg->sprite->texture->GetPixel(106, 90), (eng::Color32{0, 0, 255, 255}));
}

TEST_F(Photo, ACameraHiddenDuringTheWriteTakesItsResultWhenShownAgain) {
  Begin();
  mc->ObjctFalse(false);
  camController->TakeAutoScreenShot();
  driver.Step(2);  // the frame read, the capture ended, the write started
  EXPECT_TRUE(hint->activeSelf()) << "back at the capture's end";
  camController->gameObject().SetActive(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  driver.Step(5);
  EXPECT_TRUE(camController->Saving()) << "hidden, nothing takes the write's result";
  camController->gameObject().SetActive(true);
  WaitForSave();
  EXPECT_TRUE(eng::files::Exists(PhotoPath()));
  EXPECT_EQ(Fields(*camController)["imageFinalPath"], PhotoPath());
  ASSERT_TRUE(mc->FinalImg->sprite);
  EXPECT_EQ(mc->FinalImg->sprite->texture->GetPixel(106, 90), (eng::Color32{255, 0, 0, 255}));
}

// A camera hidden (or removed) before or during the capture's two frames: what was
// hidden for the photo comes back at once; a frame already read is still the photo.
struct HiddenCamera {
  const char* name;
  int framesBefore;  // frames run after the request before the camera goes; -1: hidden before it
  bool removed;
  bool photo;  // the frame was read: shown and written
};
void PrintTo(const HiddenCamera& c, std::ostream* os) { *os << c.name; }

class HiddenDuringTheCapture : public Photo, public ::testing::WithParamInterface<HiddenCamera> {};

TEST_P(HiddenDuringTheCapture, ShowsTheHiddenObjectsAgain) {
  const HiddenCamera& c = GetParam();
  // On an object of its own, as in the level: the main camera stays.
  camController = &engine.CreateObject("PhotoCamera").AddComponent<CameraController>();
  mc->_CameraController = camController;
  Begin();
  mc->ObjctFalse(false);  // as the photo sequence does before its request
  if (c.framesBefore < 0) camController->gameObject().SetActive(false);
  camController->TakeAutoScreenShot();
  driver.Step(std::max(c.framesBefore, 0));  // the frame is read at the end of the first
  if (c.removed) {
    engine.DestroyImmediate(camController->gameObject());  // a write it started is finished
  } else {
    camController->gameObject().SetActive(false);
  }
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_TRUE(toolButtons[0]->activeSelf());
  EXPECT_EQ(static_cast<bool>(mc->FinalImg->sprite), c.photo);
  driver.Step(5);
  EXPECT_TRUE(hint->activeSelf()) << "and they stay";
  if (!c.removed) {
    camController->gameObject().SetActive(true);
    WaitForSave();
  }
  EXPECT_EQ(eng::files::Exists(PhotoPath()), c.photo);
  if (c.photo) {
    ASSERT_TRUE(mc->FinalImg->sprite);
    EXPECT_EQ(mc->FinalImg->sprite->texture->GetPixel(106, 90), (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(mc->FinalImg->sprite->texture->GetPixel(214, 90), (eng::Color32{0, 0, 0, 255})) << "without the hint";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenDuringTheCapture,
                         ::testing::Values(HiddenCamera{"BeforeTheRequest", -1, false, false},
                                           HiddenCamera{"BeforeTheFrameIsRead", 0, false, false},
                                           HiddenCamera{"AfterTheFrameIsRead", 1, false, true},
                                           HiddenCamera{"RemovedBeforeTheFrameIsRead", 0, true, false},
                                           HiddenCamera{"RemovedAfterTheFrameIsRead", 1, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Photo, WithoutACameraControllerThePhotoSequenceShowsItsObjectsAgain) {
  mc->_CameraController = nullptr;
  MainController::LevelNo = 1;
  Begin();
  mc->TakePic();
  driver.StepSeconds(1.2F);
  EXPECT_TRUE(driver.log().Contains("no camera controller, the photo is not taken"));
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_TRUE(toolButtons[0]->activeSelf());
}

// --- A slow write at full size --------------------------------------------------------

// The photo at 1920 x 1080 on a device whose write takes as long as the test holds it:
// the panel shows the new photo from memory and the level's buttons are back long
// before the file exists; the file, once written, holds the very same pixels.
struct HeldWrite {
  const char* name;
  int photosBefore;   // LevelNo: 0 asks for a rating first
  bool earlierShown;  // the final image still shows an earlier photo
};
void PrintTo(const HeldWrite& c, std::ostream* os) { *os << c.name; }

class SlowWrite : public Photo, public ::testing::WithParamInterface<HeldWrite> {
 protected:
  static constexpr int kW = 1920;  // 108 pixels a world unit
  static constexpr int kH = 1080;
  SlowWrite() {
    render.reset();
    render = std::make_unique<eng::RenderSystem>(engine, eng::CreateHeadlessDevice(kW, kH));
    PhotoWriter::SetBeforeWriteForTests([held = released] { held.wait(); });
  }
  ~SlowWrite() override {
    Release();
    PhotoWriter::SetBeforeWriteForTests({});
  }
  void Release() {
    if (!open) gate.set_value();
    open = true;
  }
  std::promise<void> gate;
  std::shared_future<void> released = gate.get_future().share();
  bool open = false;
};

TEST_P(SlowWrite, ThePanelShowsTheNewPhotoBeforeItsFileIsWritten) {
  const HeldWrite& c = GetParam();
  MainController::LevelNo = c.photosBefore;
  if (c.earlierShown) mc->FinalImg->sprite = eng::sprites::Solid("TempImages_pic", kW, kH, {0, 0, 255, 255});
  Begin();
  const float start = eng::Time::time();
  mc->TakePic();
  while (eng::Time::time() < start + 1.35F) driver.Step();
  if (ratingPanel->activeSelf()) mc->StarsClick(-1);
  driver.StepSeconds(1.0F);  // the whole celebration

  EXPECT_TRUE(hint->activeSelf()) << "back without waiting for the write";
  EXPECT_TRUE(mc->finalbtn->activeSelf());
  EXPECT_EQ(Completions(), 1);
  ASSERT_TRUE(mc->FinalImg->gameObject().activeSelf());
  ASSERT_TRUE(mc->FinalImg->sprite);
  const eng::TextureRef shown = mc->FinalImg->sprite->texture;
  ASSERT_EQ(shown->width(), kW);
  ASSERT_EQ(shown->height(), kH);
  EXPECT_EQ(shown->GetPixel(636, 540), (eng::Color32{255, 0, 0, 255})) << "the red square at x -3";
  EXPECT_EQ(shown->GetPixel(1284, 540), (eng::Color32{0, 0, 0, 255})) << "without the hint";
  EXPECT_EQ(mc->FinalImg->rectTransform().sizeDelta, (eng::Vec2{1920.0F, 1080.0F}));
  EXPECT_TRUE(camController->Saving());
  EXPECT_FALSE(eng::files::Exists(PhotoPath())) << "still being written";

  Release();
  WaitForSave();
  eng::TextureRef file = ReadPhoto();
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->pixels() == shown->pixels()) << "the file holds what the panel shows";
  EXPECT_EQ(Fields(*camController)["imageFinalPath"], PhotoPath());
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowWrite,
                         ::testing::Values(HeldWrite{"StraightToTheCelebration", 1, false},
                                           HeldWrite{"AfterTheRatingPanel", 0, false},
                                           HeldWrite{"OverAnEarlierPhoto", 1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- The album ----------------------------------------------------------------------

class Album : public Photo {
 protected:
  void SetUp() override {
    MainController::LevelNo = 1;
    Begin();
  }

  // One photo of the red square recoloured to `c`, from the request until it is saved.
  void Shoot(eng::Color32 c) {
    Recolour(*red, c);
    mc->ObjctFalse(false);
    camController->TakeAutoScreenShot();
    WaitForSave();
  }

  static eng::Color32 Shade(int i) {
    return {static_cast<std::uint8_t>(i * 18), static_cast<std::uint8_t>(255 - i * 18), 60, 255};
  }

  [[nodiscard]] std::string AlbumFolder() const { return AlbumWriter::Folder(dataDir.path); }
  [[nodiscard]] std::vector<AlbumWriter::Entry> Entries() const { return AlbumWriter::List(AlbumFolder()).entries; }

  // The colour of the red square in an album entry.
  static eng::Color32 SquareIn(const std::string& path) {
    eng::TextureRef t = eng::LoadTexture(path);
    return t ? t->GetPixel(106, 90) : eng::Color32{0, 0, 0, 0};
  }
};

TEST_F(Album, ThirteenPhotosKeepTheLastTwelveNewestFirst) {
  for (int i = 1; i <= 13; ++i) Shoot(Shade(i));
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 12U);
  for (int k = 0; k < 12; ++k) {
    const int photo = 13 - k;  // newest first: the 13th photo down to the 2nd
    EXPECT_EQ(entries[k].number, photo);
    EXPECT_EQ(entries[k].path, AlbumFolder() + "/Photo_" + std::to_string(photo) + ".png");
    EXPECT_EQ(SquareIn(entries[k].path), Shade(photo)) << "entry " << k;
  }
  // Each entry is the photo file as written, and the photo file is still the last one.
  EXPECT_EQ(eng::files::ReadAll(entries[0].path), eng::files::ReadAll(PhotoPath()));
  EXPECT_TRUE(AlbumWriter::List(AlbumFolder()).foreign.empty()) << "no temporary file left behind";
}

// An album that cannot take the photo: the photo is saved and shown all the same, the
// album keeps what it had, and one error names the entry.
struct AlbumFailure {
  const char* name;
  int earlier;  // photos in the album before
  enum { EntryWriteFails, EntryRenameFails, FolderIsAFile } block;
};
void PrintTo(const AlbumFailure& c, std::ostream* os) { *os << c.name; }

class FailedAlbumWrite : public Album, public ::testing::WithParamInterface<AlbumFailure> {};

TEST_P(FailedAlbumWrite, KeepsTheEarlierEntriesAndThePhoto) {
  const AlbumFailure& c = GetParam();
  for (int i = 1; i <= c.earlier; ++i) Shoot(Shade(i));
  std::vector<std::optional<std::string>> before;
  for (const auto& e : Entries()) before.push_back(eng::files::ReadAll(e.path));
  const std::string next = AlbumFolder() + "/Photo_" + std::to_string(c.earlier + 1) + ".png";
  if (c.block != AlbumFailure::FolderIsAFile) {
    // The photo's own write goes through; the album's, the next one, fails.
    eng::files::InjectWriteFailure(
        c.block == AlbumFailure::EntryWriteFails ? eng::files::FailPoint::Write : eng::files::FailPoint::Rename, 1);
  } else {
    std::filesystem::create_directories(dataDir.path + "/Orvanta");
    ASSERT_TRUE(eng::files::WriteAtomic(AlbumFolder(), "a file in the way"));
  }

  Shoot({0, 0, 255, 255});
  EXPECT_EQ(driver.log().Count("cannot add the photo to the album at '" + next + "'"), 1);
  EXPECT_EQ(ReadPhoto()->GetPixel(106, 90), (eng::Color32{0, 0, 255, 255})) << "the photo is saved";
  ASSERT_TRUE(mc->FinalImg->sprite);
  EXPECT_EQ(mc->FinalImg->sprite->texture->GetPixel(106, 90), (eng::Color32{0, 0, 255, 255}));
  EXPECT_TRUE(hint->activeSelf());
  const auto after = Entries();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t k = 0; k < after.size(); ++k) EXPECT_EQ(eng::files::ReadAll(after[k].path), before[k]);
  EXPECT_FALSE(eng::files::Exists(next));
  EXPECT_FALSE(eng::files::Exists(next + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedAlbumWrite,
                         ::testing::Values(AlbumFailure{"EntryCannotBeWritten", 3, AlbumFailure::EntryWriteFails},
                                           AlbumFailure{"FullAlbumDropsNothing", 12, AlbumFailure::EntryRenameFails},
                                           AlbumFailure{"FolderIsAFile", 0, AlbumFailure::FolderIsAFile}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AlbumEntryNames, OnlyPhotoNumbersAreEntries) {
  struct Case {
    const char* name;
    int number;
  };
  for (const Case& c : {Case{"Photo_1.png", 1}, Case{"Photo_0012.png", 12}, Case{"Photo_999999999.png", 999999999},
                        Case{"Photo_0.png", 0}, Case{"Photo_.png", 0}, Case{"Photo_1.png.tmp", 0},
                        Case{"Photo_1x.png", 0}, Case{"Photo_-1.png", 0}, Case{"Photo_1234567890.png", 0},
                        Case{"photo_1.png", 0}, Case{"TempImages_pic.png", 0}}) {
    EXPECT_EQ(AlbumWriter::EntryNumber(c.name), c.number) << c.name;
  }
}

// The names of new entries: each is one the album reads, never one that stands in the
// way, and the new photo is always the newest. Two photos are added to what is there.
struct Occupant {
  std::string name;
  enum Kind { Photo, Folder, DanglingLink } kind = Photo;
};
struct NamingCase {
  const char* name;
  std::vector<Occupant> before;  // photos oldest first, and what else is in the folder
  // The album after the two photos, newest first: each entry's name and what it holds
  // (the name it had before, or "first" / "second" for the new ones).
  std::vector<std::pair<std::string, std::string>> after;
};
void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }

// A full album at the top of the range, then two photos more: numbered again from 1,
// the oldest two gone.
NamingCase FullAtTheTop() {
  NamingCase c{"FullAlbumAtTheTopOfTheRange", {}, {{"Photo_14.png", "second"}, {"Photo_13.png", "first"}}};
  for (int k = 0; k < AlbumWriter::kCapacity; ++k) {
    c.before.push_back({"Photo_" + std::to_string(AlbumWriter::kMaxNumber - 11 + k) + ".png"});
  }
  for (int k = 11; k >= 2; --k) c.after.emplace_back("Photo_" + std::to_string(k + 1) + ".png", c.before[k].name);
  return c;
}

class EntryNaming : public ::testing::TestWithParam<NamingCase> {
 protected:
  eng::files::TempFolder dir{"album_names"};
};

TEST_P(EntryNaming, NewPhotosTakeReadableFreeNamesAndStayTheNewest) {
  const NamingCase& c = GetParam();
  const std::string folder = AlbumWriter::Folder(dir.path());
  ASSERT_TRUE(eng::files::CreateDirectories(folder));
  std::vector<std::string> others;
  for (const Occupant& o : c.before) {
    const std::string path = folder + "/" + o.name;
    if (o.kind == Occupant::Photo) {
      ASSERT_TRUE(eng::files::WriteAtomic(path, o.name));
    } else if (o.kind == Occupant::Folder) {
      std::filesystem::create_directories(path + "/inside");
      others.push_back(o.name);
    } else {
      std::filesystem::create_symlink(dir.path() + "/nowhere", path);
      others.push_back(o.name);
    }
  }
  std::sort(others.begin(), others.end());

  for (const char* photo : {"first", "second"}) {
    const AlbumWriter::Added added = AlbumWriter::Add(folder, photo);
    EXPECT_TRUE(added.written) << photo << ": " << added.error;
    EXPECT_EQ(added.error, "") << photo;
    const auto entries = AlbumWriter::List(folder).entries;
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().path, added.path) << photo << " is the newest, under a name the album reads";
    EXPECT_EQ(eng::files::ReadAll(added.path), photo);
  }
  const AlbumWriter::Listing listing = AlbumWriter::List(folder);
  std::vector<std::pair<std::string, std::string>> after;
  for (const AlbumWriter::Entry& e : listing.entries) {
    after.emplace_back(std::filesystem::path(e.path).filename().string(), eng::files::ReadAll(e.path).value_or("?"));
  }
  EXPECT_EQ(after, c.after);
  EXPECT_EQ(listing.foreign, others) << "what stood in the way is left as it was, and nothing else is there";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryNaming,
    ::testing::Values(
        NamingCase{"CountsUp",
                   {{"Photo_1.png"}, {"Photo_2.png"}},
                   {{"Photo_4.png", "second"},
                    {"Photo_3.png", "first"},
                    {"Photo_2.png", "Photo_2.png"},
                    {"Photo_1.png", "Photo_1.png"}}},
        NamingCase{"AFolderInTheWay",
                   {{"Photo_1.png"}, {"Photo_2.png", Occupant::Folder}},
                   {{"Photo_4.png", "second"}, {"Photo_3.png", "first"}, {"Photo_1.png", "Photo_1.png"}}},
        NamingCase{"ALinkAndATemporaryFolderInTheWay",
                   {{"Photo_1.png"}, {"Photo_2.png.tmp", Occupant::Folder}, {"Photo_3.png", Occupant::DanglingLink}},
                   {{"Photo_5.png", "second"}, {"Photo_4.png", "first"}, {"Photo_1.png", "Photo_1.png"}}},
        NamingCase{"TheTopOfTheRange",
                   {{"Photo_7.png"}, {"Photo_999999999.png"}},
                   {{"Photo_4.png", "second"},
                    {"Photo_3.png", "first"},
                    {"Photo_2.png", "Photo_999999999.png"},
                    {"Photo_1.png", "Photo_7.png"}}},
        NamingCase{"TheTopReachedPastAFolder",
                   {{"Photo_999999998.png"}, {"Photo_999999999.png", Occupant::Folder}},
                   {{"Photo_3.png", "second"}, {"Photo_2.png", "first"}, {"Photo_1.png", "Photo_999999998.png"}}},
        NamingCase{"RenumberingPassesOverAFolder",
                   {{"Photo_1.png", Occupant::Folder}, {"Photo_999999999.png"}},
                   {{"Photo_4.png", "second"}, {"Photo_3.png", "first"}, {"Photo_2.png", "Photo_999999999.png"}}},
        FullAtTheTop()),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
