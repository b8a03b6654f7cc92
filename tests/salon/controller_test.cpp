// The level controller: stages and arrows, tool selection, sounds on release, the face,
// and the two bubble sequences on the game clock.
#include <gtest/gtest.h>

#include "SalonFixture.h"

using salon_test::Fields;
using salon_test::NameOf;

namespace {

class Controller : public SalonTest {
 protected:
  void SetUp() override { Begin(); }
};

TEST_F(Controller, Smoke) {
  EXPECT_EQ(MainController::instance.get(), mc);
  EXPECT_EQ(Stage(), 0);
  mc->Left_Click();
  EXPECT_EQ(Stage(), 1);
  EXPECT_TRUE(stages[1]->activeSelf());
  EXPECT_FALSE(stages[0]->activeSelf());
  EXPECT_EQ(ProgressionEvents().size(), 1U);
}

}  // namespace
