// The grid's model on a recordset built by hand: the texts of dates, and texts
// asked again after a column's set-up or the rows changed.
#include "ui/grid/GridModelo.h"

#include <QDateTime>
#include <gtest/gtest.h>

using ui::grid::GridModelo;

namespace {

db::RecordsetPtr filas(const std::vector<std::vector<QVariant>>& valores) {
  return std::make_unique<db::Recordset>(
      db::Recordset::fromRows({{"COD", db::adInteger}, {"FEC", db::adDBTimeStamp}}, valores));
}

}  // namespace

TEST(GridModelo, DatesShownAsDayMonthYearWithTheTimeWhenNotMidnight) {
  const struct {
    QVariant valor;
    const char* texto;
  } casos[] = {
      {QDateTime(QDate(2021, 2, 1), QTime(0, 0)), "01/02/2021"},
      {QDateTime(QDate(2021, 12, 31), QTime(9, 5, 7)), "31/12/2021 09:05:07"},
      {QDateTime(QDate(987, 3, 4), QTime(0, 0)), "04/03/0987"},
      {QDate(1999, 11, 30), "30/11/1999"},
      {QVariant(), ""},
  };
  std::vector<std::vector<QVariant>> valores;
  for (const auto& c : casos) valores.push_back({1, c.valor});
  GridModelo m;
  m.setRecordset(filas(valores));
  for (int i = 0; i < int(std::size(casos)); ++i) {
    EXPECT_EQ(m.texto(i, 1), QString::fromLatin1(casos[i].texto)) << i;
    // asked again, as a painted cell is, the same text
    EXPECT_EQ(m.data(m.index(i, 1), Qt::DisplayRole).toString(), QString::fromLatin1(casos[i].texto)) << i;
  }
}

TEST(GridModelo, TextsAskedAgainFollowTheColumnAndTheNewRows) {
  GridModelo m;
  m.setRecordset(filas({{7, QVariant()}, {8, QVariant()}}));
  EXPECT_EQ(m.texto(0, 0), "7");
  // a value shown by name once the column says so
  m.columna(0).valores = {{"7", "En Curso"}};
  EXPECT_EQ(m.texto(0, 0), "En Curso");
  EXPECT_EQ(m.data(m.index(1, 0), Qt::DisplayRole).toString(), "8");
  // a freshly run recordset shows its own rows
  m.setRecordset(filas({{9, QVariant()}}));
  EXPECT_EQ(m.texto(0, 0), "9");
  EXPECT_EQ(m.valor(0, 0).toInt(), 9);
  // the column keeps its names: to the left, as a text
  EXPECT_EQ(m.data(m.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
  m.columna(0).valores.clear();
  EXPECT_EQ(m.data(m.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
}
