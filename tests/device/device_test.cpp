/*
 * Checks ping timing against stepped engine frames, app-state notices sent from another thread,
 * and which links count as web links. No real network or opener is involved.
 */
#include <gtest/gtest.h>

#include "platform/device/DesktopDevice.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/FrameDriver.h"

TEST(SandboxDeviceTest, PingAnswersAfterItsRoundTripOnTheEngineClockOrNever) {
  eng::Engine engine;
  eng::FrameDriver driver(engine);
  eng::SandboxDevice dev;
  dev.SetPingRoundTrip(100);
  auto probe = dev.StartPing("127.0.0.1");
  // Five frames of 1/60 s stay below the 100 ms round trip; the sixth reaches it.
  driver.Step(5);  // 83 ms
  EXPECT_FALSE(probe->isDone());
  EXPECT_EQ(probe->time(), -1);
  driver.Step(1);  // 100 ms
  EXPECT_TRUE(probe->isDone());
  EXPECT_EQ(probe->time(), 100);

  dev.SetPingNeverAnswers(true);
  auto never = dev.StartPing("127.0.0.1");
  driver.Step(600);
  EXPECT_FALSE(never->isDone());
  // The ping that never answers is recorded too.
  EXPECT_EQ(dev.record().pingedAddresses.size(), 2U);
}

TEST(SandboxDeviceTest, AppStateListenersHearNotificationsFromAnyThread) {
  eng::SandboxDevice dev;
  std::atomic<int> foreground{0};
  int id = dev.AddAppStateListener([&](eng::AppState s) {
    if (s == eng::AppState::Foreground) ++foreground;
  });
  std::thread t([&] { dev.NotifyAppState(eng::AppState::Foreground); });
  t.join();
  dev.RemoveAppStateListener(id);
  // Sent after the listener's removal, so the count must stay at 1.
  dev.NotifyAppState(eng::AppState::Foreground);
  EXPECT_EQ(foreground.load(), 1);
}

TEST(DesktopDeviceTest, OnlyWebLinksGoToTheOpener) {
  EXPECT_TRUE(eng::DesktopDevice::IsWebLink("https://example.org/privacy"));
  EXPECT_FALSE(eng::DesktopDevice::IsWebLink("file:///etc/passwd"));
  EXPECT_FALSE(eng::DesktopDevice::IsWebLink("; rm -rf ~"));
}
