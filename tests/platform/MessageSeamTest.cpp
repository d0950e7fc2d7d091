#include "seam/MessageSeam.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

TEST(MessageSeam, StylesGiveButtonsAndDefaults) {
  EXPECT_EQ(seam::buttonsOfStyle(0), QList<int>{seam::Ok});
  EXPECT_EQ(seam::buttonsOfStyle(36), (QList<int>{seam::Yes, seam::No}));
  EXPECT_EQ(seam::defaultButtonOfStyle(36), seam::Yes);
  EXPECT_EQ(seam::defaultButtonOfStyle(292), seam::No);  // second button the default
  EXPECT_EQ(seam::defaultButtonOfStyle(3 + 512), seam::Cancel);
}

TEST(MessageSeam, ScriptAnswersAndRecords) {
  testing_support::ScriptedMessages script;
  script.button(seam::No).text("abc").cancel();
  EXPECT_EQ(seam::message("¿Seguro?", 36, "T"), seam::No);
  EXPECT_EQ(seam::input("Clave").text, "abc");
  EXPECT_FALSE(seam::input("Otra").accepted);
  ASSERT_EQ(script.asked().size(), 3u);
  EXPECT_EQ(script.asked()[0].style, 36);
  EXPECT_EQ(script.asked()[1].text, "Clave");
}

TEST(MessageSeam, UnattendedGivesTheDefaultButton) {
  EXPECT_EQ(seam::message("x", 292), seam::No);
  EXPECT_FALSE(seam::input("y").accepted);
}
