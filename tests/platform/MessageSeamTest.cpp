#include "seam/MessageSeam.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

// The buttons and answers of each style are those of the program's own
// message box: styles 0, 2 and 7 offer "&Aceptar" alone.
TEST(MessageSeam, StylesGiveTheBoxButtons) {
  struct Caso {
    int style;
    QList<int> buttons;
    QStringList captions;
  };
  const QList<Caso> casos = {
      {0, {seam::Ok}, {}},
      {1, {seam::Ok, seam::Cancel}, {"&Aceptar", "&Cancelar"}},
      {2, {seam::Ok}, {"&Aceptar"}},
      {3, {seam::Yes, seam::No, seam::Cancel}, {"&Si", "&No", "&Cancelar"}},
      {36, {seam::Yes, seam::No}, {"&Si", "&No"}},
      {5, {seam::Retry, seam::Cancel}, {"&Reintentar", "&Cancelar"}},
      {7, {seam::Ok}, {"&Aceptar"}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(seam::buttonsOfStyle(c.style), c.buttons) << c.style;
    if (c.captions.isEmpty()) continue;
    const seam::ButtonSet set = seam::buttonSetOfStyle(c.style);
    for (int i = 0; i < c.captions.size(); ++i) EXPECT_EQ(set[i].caption, c.captions[i]) << c.style;
  }
  // Set 6: the caller's captions answer their position; an empty one leaves a gap.
  EXPECT_EQ(seam::buttonsOfStyle(6, {"&Crear", "", "Cancela&r"}), (QList<int>{1, 3}));
  EXPECT_EQ(seam::buttonsOfStyle(70, {}), QList<int>{seam::Ok});
}

TEST(MessageSeam, DefaultButtonFollowsTheBox) {
  EXPECT_EQ(seam::defaultButtonOfStyle(36), seam::Yes);
  EXPECT_EQ(seam::defaultButtonOfStyle(292), seam::No);  // second button the default
  EXPECT_EQ(seam::defaultButtonOfStyle(3 + 512), seam::Cancel);
  EXPECT_EQ(seam::defaultButtonOfStyle(256), seam::Ok);  // not shown: the first button
  EXPECT_EQ(seam::defaultButtonOfStyle(6 + 256, {"", "", "&Tres"}), 3);
  // 768 keeps the previous box's default.
  seam::setLastDefaultButton(2);
  EXPECT_EQ(seam::defaultButtonOfStyle(4 + 768), seam::No);
  EXPECT_EQ(seam::defaultButtonNumber(768, 2), 2);
  seam::message("x", 4);  // unattended: takes default 1
  EXPECT_EQ(seam::lastDefaultButton(), 1);
  EXPECT_EQ(seam::defaultButtonOfStyle(4 + 768), seam::Yes);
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
  EXPECT_EQ(seam::message("x", 2 + 512), seam::Ok);
  EXPECT_FALSE(seam::input("y").accepted);
}
