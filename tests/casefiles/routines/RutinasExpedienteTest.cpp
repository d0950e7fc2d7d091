// The shared case-file routines: deletion with the purge of orphan documents,
// the client look-ups, the document-manager folders on a temporary data
// folder, the tax forms' text files and the stock delivery note.

#include "../AvisosPrueba.h"
#include "foundation/ComunF12.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

struct Rutinas : avisos_prueba::Avisos {
  Rutinas() {
    MMain::TipoExpediente = "G";
    MMain::CifEmpresa = "B32000000";
    MMain::RutaInf = raiz.filePath("Tornal/datos");
    QDir().mkpath(MMain::RutaInf);
  }
  ~Rutinas() {
    MMain::TipoExpediente.clear();
    MMain::CifEmpresa.clear();
  }
  void tipo(int num, const QString& t) { bd().execute("UPDATE Expedien SET Exp_TipoE = ? WHERE Exp_num = ?", {t, num}); }
  void lineas(int num) {
    for (int l : {1, 2})
      bd().execute("INSERT INTO linexp (Exp_num, Lin_lin, Lin_limp) VALUES (?, ?, 10.05)", {num, l});
  }
  void documentos(int num) {
    bd().execute("INSERT INTO DocBaja (Baja_Exp) VALUES (?)", {num});
    bd().execute("INSERT INTO DocDupli (Dup_Exp) VALUES (?)", {num});
    bd().execute("INSERT INTO DocMat (Mat_Exp) VALUES (?)", {num});
    bd().execute("INSERT INTO DocPro (Pro_Exp) VALUES (?)", {num});
    bd().execute("INSERT INTO DocTrans (Trans_Exp) VALUES (?)", {num});
    bd().execute("INSERT INTO DocVar (Var_NExp) VALUES (?)", {num});
    bd().execute("INSERT INTO DocTramites (Expediente) VALUES (?)", {num});
  }
  long long docs(int num) {
    long long n = 0;
    for (const char* t : {"DocBaja WHERE Baja_Exp = ?", "DocDupli WHERE Dup_Exp = ?", "DocMat WHERE Mat_Exp = ?",
                          "DocPro WHERE Pro_Exp = ?", "DocTrans WHERE Trans_Exp = ?"})
      n += cuenta(t, {num});
    return n;
  }
};

TEST(RutinasExpediente, DeletionKeepsToTheCompanysKindAndPurgesOrphanDocuments) {
  Rutinas e;
  ScriptedMessages m;
  e.tipo(1, "A");  // an advisory case file in a traffic company
  e.lineas(1);
  e.lineas(2);
  e.documentos(1);
  e.documentos(2);
  e.documentos(999);  // orphans already
  e.bd().execute("INSERT INTO Transpor1 (exp_num) VALUES (999)");
  e.bd().execute("INSERT INTO Visado (VisTipo, Exp_num) VALUES (1, 999)");
  // Number 0: nothing asked, nothing deleted.
  EXPECT_FALSE(ComunF12::BorraExpediente(0, ComunF12::IdentidadExpediente(MMain::ConexionBDEmpresa(), 0)));
  EXPECT_TRUE(m.asked().empty());
  // No: nothing.
  m.button(seam::No);
  EXPECT_FALSE(ComunF12::BorraExpediente(2, ComunF12::IdentidadExpediente(MMain::ConexionBDEmpresa(), 2)));
  EXPECT_EQ(m.last().text, QString::fromUtf8("¿Desea Borrar el Expediente Actual?"));
  EXPECT_EQ(m.last().style, 4 + 32 + 256);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 2"), 2);
  // The advisory case file stays; still True, and the purge ran.
  m.button(seam::Yes);
  EXPECT_TRUE(ComunF12::BorraExpediente(1, ComunF12::IdentidadExpediente(MMain::ConexionBDEmpresa(), 1)));
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num = 1"), 1);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 1"), 2);
  EXPECT_EQ(e.docs(1), 5);
  // Every table of the list is purged of rows whose case file is gone.
  EXPECT_EQ(e.docs(999), 0);
  EXPECT_EQ(e.cuenta("DocVar WHERE Var_NExp = 999"), 0);
  EXPECT_EQ(e.cuenta("Transpor1 WHERE exp_num = 999") + e.cuenta("Visado WHERE Exp_num = 999"), 0);
  // A traffic case file goes with its lines and everything under its
  // number: the documents, the miscellaneous requests and procedures too, so
  // that a later case file of that number inherits none of them.
  m.button(seam::Yes);
  EXPECT_TRUE(ComunF12::BorraExpediente(2, ComunF12::IdentidadExpediente(MMain::ConexionBDEmpresa(), 2)));
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num = 2"), 0);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 2"), 0);
  EXPECT_EQ(e.docs(2), 0);
  EXPECT_EQ(e.cuenta("DocVar WHERE Var_NExp = 2"), 0);
  EXPECT_EQ(e.cuenta("DocTramites WHERE Expediente = 2"), 0);
  // An advisory company deletes only advisory case files.
  MMain::TipoExpediente = "A";
  m.button(seam::Yes);
  EXPECT_TRUE(ComunF12::BorraExpediente(3, ComunF12::IdentidadExpediente(MMain::ConexionBDEmpresa(), 3)));
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num = 3"), 1);
  m.button(seam::Yes);
  EXPECT_TRUE(ComunF12::BorraExpediente(1, ComunF12::IdentidadExpediente(MMain::ConexionBDEmpresa(), 1)));
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num = 1"), 0);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 1"), 0);
  EXPECT_TRUE(m.asked().size() == 5u);
}

TEST(RutinasExpediente, APurgeStepThatFailsIsShownAndTheNextOnesRun) {
  Rutinas e;
  e.documentos(999);
  e.bd().execute("DROP TABLE DocDupli");
  // The purge of orphan documents: the failed step is undone alone and
  // shown, the next ones run.
  ScriptedMessages m2;
  m2.button(seam::Ok);
  {
    // Inside a unit of work (the case-file deletion's): told once it ended.
    db::Transaction t(e.bd());
    ComunF12::PurgaDocumentosHuerfanos();
    EXPECT_TRUE(m2.asked().empty());
    t.commit();
  }
  ASSERT_EQ(m2.asked().size(), 1u);
  EXPECT_TRUE(m2.last().text.startsWith(QString::fromUtf8("Borrando Gestión Duplicado de Documentos Error: ")))
      << m2.last().text.toStdString();
  EXPECT_TRUE(m2.last().text.contains("\r\n"));
  EXPECT_EQ(m2.last().style, 64);
  EXPECT_EQ(e.cuenta("DocBaja"), 0);
  EXPECT_EQ(e.cuenta("DocMat"), 0);
  EXPECT_EQ(e.cuenta("DocPro"), 0);
  EXPECT_EQ(e.cuenta("DocTrans"), 0);
}

TEST(RutinasExpediente, ClientTaxNumberAndName) {
  Rutinas e;
  EXPECT_EQ(ComunF12::NifCliente("30"), "30000000A");
  EXPECT_EQ(ComunF12::NombreCliente("20").simplified(), "CLIENTE VEINTE CARLOS");
  EXPECT_EQ(ComunF12::NifCliente("77"), "");
  EXPECT_EQ(ComunF12::NombreCliente("77"), "");
  EXPECT_EQ(ComunF12::NifCliente("30 OR 1=1"), "");  // no number names no client
}

TEST(RutinasExpediente, FolderNamesStayUnderTheDataFolder) {
  Rutinas e;
  EXPECT_EQ(ComunF12::NombreCarpetaExpediente(12, "TRANSFERENCIA", "1234ABC", "ANA"),
            "12 TRANSFERENCIA - 1234ABC - ANA");
  EXPECT_EQ(ComunF12::NombreCarpetaExpediente(12, "BAJA", "0", "ANA"), "12 BAJA - ANA");
  EXPECT_EQ(ComunF12::NombreCarpetaExpediente(12, "BAJA", "000", "ANA"), "12 BAJA - ANA");
  EXPECT_EQ(ComunF12::NombreCarpetaExpediente(12, "A/B\\C", "..", "X:Y*?\"<>|"), "12 A_B_C - _ - X_Y______");
  const QString base = QDir(MMain::RutaInf).absolutePath();
  const QString c = ComunF12::CarpetaColaborador("../..", "..\\..\\x");
  EXPECT_TRUE(QDir(c).absolutePath().startsWith(base + "/")) << c.toStdString();
  EXPECT_EQ(QDir(c).absolutePath(), base + "/TnDoc/___/Privado/____x");
}

TEST(RutinasExpediente, APlateChangeRenamesTheCaseFilesFolders) {
  Rutinas e;
  e.expediente(12, "TRANSFERENCIA", 30, 20, QVariant(), 0);
  e.expediente(13, "SIN COLABORADOR", 77, 20, QVariant(), 0);  // collaborator without a client row
  e.bd().execute("UPDATE Expedien SET Exp_ref = '5678DEF' WHERE Exp_num IN (12, 13)");
  const QString col = ComunF12::CarpetaColaborador(MMain::CifEmpresa, "30000000A");
  const QString nombre = ComunF12::NombreCliente("20");
  const QString vieja = col + "/" + ComunF12::NombreCarpetaExpediente(12, "TRANSFERENCIA", "1234ABC", nombre);
  const QString otra = col + "/" + ComunF12::NombreCarpetaExpediente(13, "SIN COLABORADOR", "1234ABC", nombre);
  ASSERT_TRUE(QDir().mkpath(vieja));
  ASSERT_TRUE(QDir().mkpath(otra));
  QFile(vieja + "/permiso.pdf").open(QIODevice::WriteOnly);
  ComunF12::RenombraCarpetasMatricula("1234ABC", "5678DEF");
  const QString nueva = col + "/" + ComunF12::NombreCarpetaExpediente(12, "TRANSFERENCIA", "5678DEF", nombre);
  EXPECT_FALSE(QFileInfo::exists(vieja));
  EXPECT_TRUE(QFileInfo::exists(nueva + "/permiso.pdf")) << nueva.toStdString();
  EXPECT_TRUE(QFileInfo::exists(otra));  // no collaborator tax number: left alone
  ComunF12::RenombraCarpetasMatricula("1234ABC", "5678DEF");  // no old folder any more: nothing
  EXPECT_TRUE(QFileInfo::exists(nueva));

  // The documents test: case file 12 is not case file 123.
  EXPECT_TRUE(ComunF12::ExpedienteTieneDocumentos(MMain::CifEmpresa, "30000000A", "12"));
  QDir(nueva).removeRecursively();
  QDir().mkpath(col + "/123 OTRO - 9999XYZ - ANA");
  QFile(col + "/123 OTRO - 9999XYZ - ANA/f.pdf").open(QIODevice::WriteOnly);
  EXPECT_FALSE(ComunF12::ExpedienteTieneDocumentos(MMain::CifEmpresa, "30000000A", "12"));
  EXPECT_TRUE(ComunF12::ExpedienteTieneDocumentos(MMain::CifEmpresa, "30000000A", "123"));
  QDir().mkpath(col + "/12 VACIA - ANA");
  EXPECT_FALSE(ComunF12::ExpedienteTieneDocumentos(MMain::CifEmpresa, "30000000A", "12"));
  QDir().mkpath(col + "/12 VACIA - ANA/sub");
  EXPECT_TRUE(ComunF12::ExpedienteTieneDocumentos(MMain::CifEmpresa, "30000000A", "12"));
  EXPECT_FALSE(ComunF12::ExpedienteTieneDocumentos(MMain::CifEmpresa, "99999999R", "12"));
}

TEST(RutinasExpediente, TextFilesAreWindows1252WithoutLineEnds) {
  Rutinas e;
  const QString f = MMain::RutaInf + "/576.txt";
  {
    QFile v(f);
    v.open(QIODevice::WriteOnly);
    v.write("antes");
  }
  ComunF12::CreaFicheroVacio(f);
  EXPECT_EQ(QFileInfo(f).size(), 0);
  ComunF12::AnadeTextoFichero(f, QString::fromUtf8("AÑO €\r\n"));
  ComunF12::AnadeTextoFichero(f, "B");
  QFile l(f);
  l.open(QIODevice::ReadOnly);
  EXPECT_EQ(l.readAll(), QByteArray("A\xD1O \x80\r\nB"));
  try {
    ComunF12::AnadeTextoFichero(MMain::RutaInf + "/falta.txt", "x");
    ADD_FAILURE() << "a missing file is an error";
  } catch (const ComunF12::ErrorFichero& x) {
    EXPECT_EQ(x.numero(), 53);
  }
  EXPECT_FALSE(QFileInfo::exists(MMain::RutaInf + "/falta.txt"));
}

TEST(RutinasExpediente, TheStockDeliveryNoteTakesEveryStockConceptAtTheTariffAsked) {
  Rutinas e;
  auto concepto = [&](int c, const char* des, const char* per, double p1, double p2) {
    e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva, Con_Per) "
                   "VALUES (?, ?, ?, ?, 21, ?)",
                   {c, des, p1, p2, per});
  };
  concepto(30, "TUERCA", "K", 0.25, 0.205);
  concepto(10, "TORNILLO", "K", 0.5, 0.455);
  concepto(15, "SERVICIO", "", 30, 25);
  concepto(20, "ARANDELA", "K", 0.1, 0.085);
  e.bd().execute("UPDATE Conceptos SET con_imp2 = NULL, con_iva = NULL WHERE con_cod = 20");
  auto lineas = [&] {
    QStringList r;
    for (auto rs = e.bd().query("SELECT Alb_lin, Con_cod, Alb_can, alb_Bas, alb_iva, Alb_des FROM LinAlbP "
                                "WHERE Ejer = 2021 AND Alb_tipo = 'A' AND Alb_cod = 1 ORDER BY Alb_lin");
         !rs->eof(); rs->moveNext())
      r << QString("%1:%2:%3:%4:%5:%6")
               .arg(rs->value(0).toInt())
               .arg(rs->value(1).toInt())
               .arg(rs->value(2).toDouble())
               .arg(rs->value(3).toDouble())
               .arg(rs->value(4).toDouble())
               .arg(rs->value(5).toString());
    return r;
  };
  ComunF12::GeneraAlbaranStock(2);
  EXPECT_EQ(lineas(), QStringList({"1:10:0:0.455:21:TORNILLO", "2:20:0:0:0:ARANDELA", "3:30:0:0.205:21:TUERCA"}));
  EXPECT_THROW(ComunF12::GeneraAlbaranStock(3), std::invalid_argument);
  // From the delivery-note window: the first tariff.
  e.bd().execute("DELETE FROM LinAlbP");
  Albaranes::FrmAlbaran1Logica w("A", "P");
  ASSERT_TRUE(w.GeneraAlbaranStock);
  w.GeneraAlbaranStock();
  EXPECT_EQ(lineas(), QStringList({"1:10:0:0.5:21:TORNILLO", "2:20:0:0.1:0:ARANDELA", "3:30:0:0.25:21:TUERCA"}));
  // A note that holds line 1 already: all or nothing.
  e.bd().execute("DELETE FROM LinAlbP WHERE Alb_lin > 1");
  EXPECT_ANY_THROW(ComunF12::GeneraAlbaranStock(1));
  EXPECT_EQ(e.cuenta("LinAlbP"), 1);
  // A concept without a description gives a line with an empty one.
  e.bd().execute("DELETE FROM LinAlbP");
  e.bd().execute("UPDATE Conceptos SET con_des = NULL WHERE con_cod = 20");
  ComunF12::GeneraAlbaranStock(1);
  EXPECT_EQ(e.bd().query("SELECT COUNT(*) FROM LinAlbP WHERE Con_cod = 20 AND Alb_des = ''")->value(0).toInt(), 1);
}

}  // namespace
