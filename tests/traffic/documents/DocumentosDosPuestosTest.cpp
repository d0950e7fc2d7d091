// Two workstations on one office (two processes of PUESTO_DOCUMENTOS): the
// same new document saved on both leaves one row, the second told; two
// data-request files written in the same second into one folder get two
// names.

#include "../PuestosTrafico.h"
#include "../TraficoPrueba.h"

#include <QDir>

namespace {

// The workstations of PUESTO_DOCUMENTOS, their answers sorted.
struct Puestos : trafico_prueba::Puestos {
  Puestos() { programa = QStringLiteral(PUESTO_DOCUMENTOS); }
  QStringList termina() {
    QStringList r = trafico_prueba::Puestos::termina();
    r.sort();
    return r;
  }
};

TEST(DocumentosDosPuestos, OneNewDocumentSavedOnBothLeavesOneRow) {
  trafico_prueba::Trafico e;
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli) VALUES (120, 0, 20)");
  for (const char* que : {"soldat", "tramite"}) {
    Puestos p;
    for (int i = 0; i < 2; ++i) p.arranca(que, "120");
    ASSERT_TRUE(p.listos());
    p.sigue();
    EXPECT_EQ(p.termina(), QStringList({"0", "1"})) << que;
  }
  EXPECT_EQ(e.cuenta("DocSolDat WHERE Sol_Exp = 120"), 1);
  EXPECT_EQ(e.cuenta("DocTramites WHERE Expediente = 120"), 1);
}

TEST(DocumentosDosPuestos, TwoFilesInOneSecondGetTwoNames) {
  trafico_prueba::Trafico e;
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli) VALUES (120, 0, 20)");
  e.bd().execute("INSERT INTO DocSolDat (Sol_Exp, Sol_PrimDat, Sol_SegDat) VALUES (120, '0', '1234BCD')");
  Puestos p;
  for (int i = 0; i < 2; ++i) p.arranca("antecedentes");
  ASSERT_TRUE(p.listos());
  p.sigue();
  const QStringList nombres = p.termina();
  EXPECT_EQ(nombres, QStringList({"Antecedentes_20210305143012.xml", "Antecedentes_20210305143013.xml"}));
  EXPECT_EQ(QDir(p.carpeta.path() + "/salida").entryList(QDir::Files, QDir::Name), nombres);
}

}  // namespace
