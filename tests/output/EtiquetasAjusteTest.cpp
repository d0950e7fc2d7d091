// A sheet of labels whose street loses its last words only when the label
// does not hold whole at its least size, measured as it prints; a label that
// does not hold even so is named. On both engines (the work table).

#include "db/Database.h"
#include "output/EtiquetasAjuste.h"
#include "reports/Report.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Labels of 18 mm: a name of one line, the street that grows, the town;
// texts sized by "Fuente", never under 8 points.
const char* kHoja = R"({"format": "morvan-informe", "version": 1, "title": "ETIQUETAS", "table": "T",
  "page": {"size": "A4", "orientation": "portrait", "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10}},
  "font": {"family": "DejaVu Sans", "size": 10}, "formulas": [{"name": "Fuente", "value": "12"}],
  "detail": {"height": 18, "minFontSize": 8, "columns": 2, "columnWidth": 60, "columnGap": 2, "elements": [
    {"type": "text", "x": 0, "y": 0, "width": 58, "height": 4, "text": "{Nom}", "fontSizeFrom": "Fuente", "grow": true},
    {"type": "text", "x": 0, "y": 4, "width": 58, "height": 4, "text": "{Calle}", "fontSizeFrom": "Fuente", "grow": true},
    {"type": "text", "x": 0, "y": 8, "width": 58, "height": 4, "text": "{Pob}", "fontSizeFrom": "Fuente", "grow": true}
  ]}})";

TEST(EtiquetasAjuste, TheStreetLosesWordsOnlyWhenTheLabelDoesNotHoldAtItsLeastSize) {
  testing_support::TestServer server;
  server.createCatalog("TnEmp1");
  db::Connection c(server.connectionString("TnEmp1"));
  c.execute("CREATE TABLE T (Cod INT, Nom NVARCHAR(120), Calle NVARCHAR(250), Pob NVARCHAR(50), Nom2 NVARCHAR(120))");
  const QString largo = QString("AVENIDA DE LOS REYES CATOLICOS DE ESPANA Y AMERICA DEL NORTE Y DEL SUR ").repeated(2).trimmed();
  const struct {
    int cod;
    QString nom, calle, impresa;  // impresa: the street printed; null when the label is named
  } casos[] = {
      {1, "ANA", "CL MAYOR 12", "CL MAYOR 12"},  // holds at 12 points
      // Holds smaller, whole: no word lost.
      {2, "ANA", "AV AVENIDA DE LOS REYES CATOLICOS 1234 12 IZ", "AV AVENIDA DE LOS REYES CATOLICOS 1234 12 IZ"},
      // Not even at 8 points: the street's name loses its last words.
      {3, "ANA", "AV " + largo + " 1234 12 IZ", {}},
      // A name of three lines leaves no room for any street.
      {4, QString("WWWWWWWWWW ").repeated(9).trimmed(), "CL MAYOR 12", QString()},
      {0, "", "", ""},  // a blank label, left alone
  };
  for (const auto& k : casos) c.execute("INSERT INTO T VALUES (?, ?, ?, 'VIGO', ?)", {k.cod, k.nom, k.calle, k.nom});
  const reports::Definition def = reports::Definition::fromJson(kHoja);
  QStringList pedidas;
  const QStringList noCaben = EtiquetasAjuste::AjustaCalles(
      c, "T", def, "Cod", "Calle", "Nom2",
      [&](const db::Recordset& fila, int n) -> QString {
        pedidas << fila.value("Cod").toString();
        QString calle = fila.value("Calle").toString();
        const QString tipo = calle.section(' ', 0, 0), numero = calle.section(' ', -3);
        const QString nombre = calle.section(' ', 1, -4);
        const QString corto = EtiquetasAjuste::SinUltimasPalabras(nombre, n);
        return corto.isNull() ? QString() : QStringList({tipo, corto, numero}).join(' ').simplified();
      },
      "ETIQ.rpt");
  EXPECT_EQ(noCaben, QStringList({casos[3].nom}));
  EXPECT_FALSE(pedidas.contains("1"));
  EXPECT_FALSE(pedidas.contains("2"));
  auto calle = [&](int cod) { return c.query("SELECT Calle FROM T WHERE Cod = ?", {cod})->value(0).toString(); };
  EXPECT_EQ(calle(1), casos[0].calle);
  EXPECT_EQ(calle(2), casos[1].calle);
  EXPECT_EQ(calle(4), casos[3].calle);  // not shortened: named instead
  // The third keeps its type, number, floor and door, and every word the label holds at 8 points.
  const QString tercera = calle(3);
  EXPECT_TRUE(tercera.startsWith("AV AVENIDA")) << tercera.toStdString();
  EXPECT_TRUE(tercera.endsWith(" 1234 12 IZ")) << tercera.toStdString();
  EXPECT_LT(tercera.size(), casos[2].calle.size());
  auto una = [&](const QString& s) {
    return db::Recordset::fromRows({{"Nom"}, {"Calle"}, {"Pob"}}, {{QString("ANA"), s, QString("VIGO")}});
  };
  const auto cabe = reports::Report::fitLabel(def, una(tercera));
  EXPECT_TRUE(cabe.whole);
  EXPECT_GE(cabe.points, 8.0);
  const QString nombre = tercera.section(' ', 1, -4);
  const QString unaMas = "AV " + largo.section(' ', 0, nombre.count(' ') + 1) + " 1234 12 IZ";
  EXPECT_FALSE(reports::Report::fitLabel(def, una(unaMas)).whole) << unaMas.toStdString();
  EXPECT_TRUE(EtiquetasAjuste::AvisoNoCaben(def, noCaben).contains("ni a 8 puntos"));
  EXPECT_EQ(EtiquetasAjuste::SinUltimasPalabras("A B C", 3), "");
  EXPECT_TRUE(EtiquetasAjuste::SinUltimasPalabras("A B C", 4).isNull());
}

}  // namespace
