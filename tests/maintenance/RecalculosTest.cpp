// The repairs that recompute invoices and delivery notes, renumber client
// codes and migrate client data: rows before and after, posted invoices kept
// posted and listed, a failure midway leaving every table as it was.

#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "maintenance/Reparaciones.h"
#include "paths/Paths.h"
#include "startup/Claves.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

struct Recalculo : empresa_prueba::Empresa {
  QTemporaryDir ajustes;
  Recalculo() {
    MMain::CodEmpresa = 7;
    MMain::Ejercicio = "2021";
    MMain::DecimalesEmpresa = 2;
    Claves::EstableceFicheroAjustes(ajustes.path() + "/ajustes.ini");
  }
  ~Recalculo() { Claves::EstableceFicheroAjustes({}); }
  frmUtilesLogica logica{bd(), principal()};
  QStringList columna(const QString& sql) {
    QStringList r;
    for (auto rs = bd().query(sql); !rs->eof(); rs->moveNext()) r << rs->value(0).toString();
    return r;
  }
};

TEST(frmUtiles, TheSurchargeOfALine) {
  const struct {
    double can, pre, dto, iva, esperado;
  } casos[] = {{2, 10, 10, 21, 0.94}, {1, 100, 0, 10, 1.4}, {1, 100, 0, 4, 0.5}, {1, 100, 0, 0, 0}, {1, 100, 0, 3, 0}};
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(frmUtilesLogica::Recargo(c.can, c.pre, c.dto, c.iva, 2), c.esperado) << c.iva;
}

TEST(frmUtiles, RecomputedInvoicesKeepTheirPostingAndThePostedOnesChangedAreListed) {
  Recalculo e;
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_rec) VALUES (1, 's')");
  // header: series, year, number, discount, withholding, posted, total
  for (auto [ejer, cod, dto, ret, con] : {std::tuple{2019, 1, 5.0, 15.0, "C"}, std::tuple{2021, 2, 0.0, 15.0, "C"},
                                          std::tuple{2021, 3, 5.0, 0.0, "N"}})
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_dto, Fac_Ret, Fac_EstCon, Fac_tot) "
                   "VALUES ('A', ?, ?, 1, ?, ?, ?, 99.99)",
                   {ejer, cod, dto, ret, con});
  ScriptedMessages msgs;
  msgs.button(seam::Ok).button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(2), frmUtilesLogica::Resultado::Hecho);  // every year, discount and withholding
  EXPECT_EQ(e.logica.ContabilizadasCambiadas(), QStringList({"A/1 (2019)"}));
  EXPECT_EQ(e.columna("SELECT Fac_EstCon FROM CabFac ORDER BY Fac_cod"), QStringList({"C", "C", "N"}));
  EXPECT_EQ(e.columna("SELECT Fac_tot FROM CabFac ORDER BY Fac_cod").value(2), "99.99");  // not selected
  msgs.button(seam::Ok).button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(6), frmUtilesLogica::Resultado::Hecho);  // the working year's withholdings
  EXPECT_EQ(e.logica.ContabilizadasCambiadas(), QStringList({"A/2 (2021)"}));
}

TEST(frmUtiles, TheSurchargeOfNotesAndInvoicesOrNothing) {
  Recalculo e;
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_rec) VALUES (1, 'S'), (2, 'n')");
  e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_tipo, Alb_cod, Cli_cod) VALUES (2021, 'A', 1, 1), (2021, 'A', 2, 2)");
  e.bd().execute("INSERT INTO LinAlb (Ejer, Alb_tipo, Alb_cod, Alb_Lin, Alb_Can, Alb_Bas, Alb_dto, Alb_iva, Alb_rec) "
                 "VALUES (2021, 'A', 1, 1, 2, 10, 10, 21, 0), (2021, 'A', 2, 1, 2, 10, 10, 21, 0), "
                 "(2021, 'A', 1, 2, 0, 10, 0, 21, 0)");
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_EstCon) VALUES ('A', 2021, 12, 1, 'N'), "
                 "('A1', 2021, 2, 1, 'N')");
  e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Fac_can, Fac_Bas, Fac_dto, Fac_iva, Fac_rec, "
                 "Fac_des, fac_deslin) VALUES ('A', 2021, 12, 1, 2, 10, 10, 21, 0, 'X', 0), "
                 "('A1', 2021, 2, 1, 1, 100, 0, 10, 0, 'Y', 0)");
  ScriptedMessages msgs;
  // A failure at the third line written leaves every line as it was.
  e.logica.AntesDeFila = [](int fila) {
    if (fila == 3) throw db::Error(1, "fallo de prueba");
  };
  msgs.button(seam::Ok).button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(9), frmUtilesLogica::Resultado::Error);
  EXPECT_EQ(e.columna("SELECT Alb_rec FROM LinAlb ORDER BY Alb_cod, Alb_Lin"), QStringList({"0", "0", "0"}));
  e.logica.AntesDeFila = [](int) {};
  EXPECT_EQ(e.logica.Ejecuta(9), frmUtilesLogica::Resultado::Hecho);
  EXPECT_EQ(e.columna("SELECT Alb_rec FROM LinAlb ORDER BY Alb_cod, Alb_Lin"), QStringList({"0.94", "0", "0"}));
  EXPECT_EQ(e.columna("SELECT Fac_rec FROM LinFac ORDER BY Serie"), QStringList({"0.94", "1.4"}));
}

TEST(frmUtiles, TheSurchargeStoresEachInvoiceTotalsAsItsOwnRecomputation) {
  Recalculo e;
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_rec) VALUES (1, 'S'), (2, 'N')");
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_EstCon, Fac_tot) VALUES "
                 "('A', 2021, 12, 1, 'C', 0), ('A1', 2021, 2, 1, 'N', 0), ('A', 2021, 13, 2, 'N', 0)");
  // A/12: a line to surcharge, one surcharged already (counted as it is), a
  // concept 9999 (surcharged, not counted); A1/2 one line; A/13 a client
  // without surcharge.
  e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can, Fac_Bas, Fac_dto, Fac_iva, "
                 "Fac_rec, fac_ret, Fac_biva, Fac_cdto, Fac_tli, Fac_des, fac_deslin) VALUES "
                 "('A', 2021, 12, 1, 1, 2, 10, 10, 21, 0, 0, 18, 2, 18, 'X', 0), "
                 "('A', 2021, 12, 2, 1, 1, 10, 0, 10, 0.5, 0, 10, 0, 10, 'X', 0), "
                 "('A', 2021, 12, 3, 9999, 1, 100, 0, 21, 0, 0, 100, 0, 100, 'X', 0), "
                 "('A1', 2021, 2, 1, 1, 1, 100, 0, 10, 0, 0, 100, 0, 100, 'Y', 0), "
                 "('A', 2021, 13, 1, 1, 1, 100, 0, 21, 0, 0, 100, 0, 100, 'Z', 0)");
  e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer) VALUES "
                 "(1, 1, 3, 12, 'A', 2021), (1, 2, 2, 12, 'A', 2021), (1, 3, 7, 2, 'A', 2021)");
  ScriptedMessages msgs;
  msgs.button(seam::Ok);  // the posted invoices whose totals changed
  ASSERT_EQ(e.logica.Ejecuta(9), frmUtilesLogica::Resultado::Hecho);
  EXPECT_EQ(e.logica.ContabilizadasCambiadas(), QStringList({"A/12 (2021)"}));
  const QString cabeceras = QStringLiteral(
      "SELECT Serie || '/' || Fac_cod || ': ' || Fac_bas || ' ' || Fac_dto || ' ' || Fac_rec || ' ' || "
      "COALESCE(Fac_ent, -1) || ' ' || COALESCE(Fac_cuo21, -1) || ' ' || COALESCE(Fac_cuo10, -1) || ' ' || "
      "Fac_tot || ' ' || Fac_EstCon FROM CabFac WHERE Cli_cod = 1 ORDER BY Serie, Fac_cod");
  const QStringList hechas = e.columna(cabeceras);
  EXPECT_EQ(e.columna("SELECT Fac_rec FROM LinFac ORDER BY Serie, Fac_cod, Fac_Lin"),
            QStringList({"0.94", "0.5", "5.2", "0", "1.4"}));
  EXPECT_EQ(e.columna("SELECT Fac_rec FROM CabFac ORDER BY Serie, Fac_cod"), QStringList({"1.44", "", "1.4"}));
  EXPECT_EQ(e.columna("SELECT Fac_ent FROM CabFac ORDER BY Serie, Fac_cod"), QStringList({"5", "", "0"}));
  // Each invoice recomputed on its own stores the same.
  RutComu::ActualizaTotalesDuderea(12, "A", 2021, true, QStringLiteral("-1"));
  RutComu::ActualizaTotalesDuderea(2, "A1", 2021, false, QStringLiteral("-1"));
  EXPECT_EQ(e.columna(cabeceras), hechas);
}

TEST(frmUtiles, InvoicedNotesTakeTheirInvoiceAndTheirAmounts) {
  Recalculo e;
  std::int32_t n = 0;
  QDate f;
  EXPECT_TRUE(frmUtilesLogica::LeeReferenciaAlbaran(QString::fromUtf8("ALBARAN Nº. 15  DE FECHA: 03/02/2021"), n, f));
  EXPECT_EQ(n, 15);
  EXPECT_EQ(f, QDate(2021, 2, 3));
  EXPECT_FALSE(frmUtilesLogica::LeeReferenciaAlbaran(
      QString::fromUtf8("ALBARAN Nº. 16  DE FECHA: 03/02/2021 MAT.: 1234BCD"), n, f));
  e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_tipo, Alb_cod, Cli_cod, Alb_Estado, Alb_NFac) VALUES "
                 "(2021, 'A', 15, 1, 0, 0), (2021, 'A', 16, 1, 0, 0), (2021, 'A', 17, 1, 1, 5)");
  for (auto [lin, des] : {std::pair{1, "ALBARAN Nº. 15  DE FECHA: 03/02/2021"},
                          std::pair{2, "ALBARAN Nº. 16  DE FECHA: 03/02/2021 MAT.: 1234BCD"},
                          std::pair{3, "ALBARAN Nº. 17  DE FECHA: 03/02/2021"}})
    e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, fac_deslin) "
                   "VALUES ('A', 2021, 40, ?, 0, ?, 0)",
                   {lin, QString::fromUtf8(des)});
  EXPECT_EQ(e.logica.Ejecuta(14), frmUtilesLogica::Resultado::Hecho);
  EXPECT_EQ(e.columna("SELECT Alb_NFac FROM CabAlb ORDER BY Alb_cod"), QStringList({"40", "0", "5"}));
  // A note line without amounts takes its invoice line's price.
  e.bd().execute("UPDATE CabAlb SET Alb_serie = 'A', alb_ejerfac = 2021 WHERE Alb_cod = 15");
  e.bd().execute("INSERT INTO LinAlb (Ejer, Alb_tipo, Alb_cod, Alb_Lin, Alb_can, Alb_bas, Alb_des, Con_cod) "
                 "VALUES (2021, 'A', 15, 1, 3, 0, 'ARTICULO', 4)");
  e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can, Fac_bas, Fac_des, fac_deslin) "
                 "VALUES ('A', 2021, 40, 4, 4, 3, 10.05, 'ARTICULO', 0)");
  EXPECT_EQ(e.logica.Ejecuta(12), frmUtilesLogica::Resultado::Hecho);
  EXPECT_DOUBLE_EQ(e.bd().query("SELECT Alb_tli FROM LinAlb WHERE Alb_cod = 15")->value(0).toDouble(), 30.15);
}

TEST(frmUtiles, LongClientCodesAreNumberedOnFromTheHighestShortOne) {
  Recalculo e;
  for (int c : {999999, 1000001, 20000000})
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Age_cod) VALUES (?, ?)", {c, c == 20000000 ? 1000001 : 0});
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab) VALUES ('A', 2021, 1, 1000001, 20000000)");
  e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_tipo, Alb_cod, Cli_cod) VALUES (2021, 'A', 1, 20000000)");
  e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_Cli) VALUES ('1234BCD', '20000000')");
  ScriptedMessages msgs;
  // A failure at the second client leaves the first one's codes as they were.
  e.logica.AntesDeFila = [](int fila) {
    if (fila == 2) throw db::Error(1, "fallo de prueba");
  };
  msgs.button(seam::Ok).button(seam::Yes).text("plumo").button(seam::Yes).button(seam::Ok).button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(13), frmUtilesLogica::Resultado::Error);
  EXPECT_EQ(e.columna("SELECT Cli_cod FROM CabFac"), QStringList({"1000001"}));
  e.logica.AntesDeFila = [](int) {};
  // No to the confirmation, then a wrong key: nothing changes.
  msgs.button(seam::Ok).button(seam::No);
  e.logica.Ejecuta(13);
  msgs.button(seam::Ok).button(seam::Yes).cancel();
  e.logica.Ejecuta(13);
  EXPECT_EQ(e.columna("SELECT Cli_cod FROM Clientes ORDER BY Cli_cod"), QStringList({"999999", "1000001", "20000000"}));
  msgs.button(seam::Ok).button(seam::Yes).text("plumo").button(seam::Yes);
  EXPECT_EQ(e.logica.Ejecuta(13), frmUtilesLogica::Resultado::Hecho);
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Empezaremos a cambiar el código de cliente 1000001 Por el cógido "
                                                "1000000\r\n¿Desea continuar?"));
  EXPECT_EQ(e.columna("SELECT Cli_cod FROM Clientes ORDER BY Cli_cod"), QStringList({"999999", "1000000", "1000001"}));
  EXPECT_EQ(e.columna("SELECT Age_cod FROM Clientes WHERE Cli_cod = 1000001"), QStringList({"1000000"}));
  EXPECT_EQ(e.columna("SELECT Cli_cod FROM CabFac"), QStringList({"1000000"}));
  EXPECT_EQ(e.columna("SELECT Fac_Colab FROM CabFac"), QStringList({"1000001"}));
  EXPECT_EQ(e.columna("SELECT Cli_cod FROM CabAlb"), QStringList({"1000001"}));
  EXPECT_EQ(e.columna("SELECT Ref_Cli FROM Referen"), QStringList({"1000001"}));
}

// Another workstation creates a client while the questions are open: the
// codes are read again under the guard; when the first change the question
// named is no longer the one that would run, nothing is written.
TEST(frmUtiles, AClientCreatedWhileOption13AsksIsSeenBeforeAnythingIsWritten) {
  const struct {
    int creado;
    frmUtilesLogica::Resultado resultado;
    QStringList clientes;
  } casos[] = {
      // a short code: the first new code would be 122, not the 121 asked
      {121, frmUtilesLogica::Resultado::Cambiada, {"120", "121", "1234567", "2000000"}},
      // one more long code: the first change is still the one asked; it is renumbered too
      {3000000, frmUtilesLogica::Resultado::Hecho, {"120", "121", "122", "123"}},
  };
  for (const auto& caso : casos) {
    Recalculo e;
    for (int c : {120, 1234567, 2000000}) e.bd().execute("INSERT INTO Clientes (Cli_cod) VALUES (?)", {c});
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('A', 2021, 1, 1234567)");
    ScriptedMessages msgs;
    msgs.button(seam::Ok).button(seam::Yes).text("plumo").button(seam::Yes).button(seam::Ok);
    // The last question is where the other workstation writes.
    seam::Presenter guion = seam::setPresenter({});
    seam::setPresenter([&](const seam::Request& r) {
      if (r.text.startsWith("Empezaremos a cambiar")) {
        QProcess otro;
        otro.start(PUESTO_ABIERTA, {MMain::ConexionEmpresa, "ejecuta",
                                    QString("INSERT INTO Clientes (Cli_cod) VALUES (%1)").arg(caso.creado)});
        EXPECT_TRUE(otro.waitForFinished(60000));
        EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
      }
      return guion(r);
    });
    const auto r = e.logica.Ejecuta(13);
    seam::setPresenter(guion);
    EXPECT_EQ(r, caso.resultado) << caso.creado;
    EXPECT_EQ(e.columna("SELECT Cli_cod FROM Clientes ORDER BY Cli_cod"), caso.clientes) << caso.creado;
    if (caso.resultado == frmUtilesLogica::Resultado::Cambiada) {
      EXPECT_EQ(msgs.last().text,
                QString::fromUtf8("Los códigos de cliente han cambiado en otro equipo mientras se preguntaba (ahora se "
                                  "empezaría a cambiar el código de cliente 1234567 por el código 122). No se ha "
                                  "modificado ningún dato: vuelva a elegir la opción si desea continuar."));
      EXPECT_EQ(e.columna("SELECT Cli_cod FROM CabFac"), QStringList({"1234567"}));
    } else {
      EXPECT_EQ(e.columna("SELECT Cli_cod FROM CabFac"), QStringList({"121"}));
    }
  }
}

TEST(frmUtiles, BanksAndAccountsOfClientsFromTheirSources) {
  Recalculo e;
  MMain::CifEmpresa = "B11111111";
  const QString ini = paths::local("c:\\Tornal\\IniTor.ini");
  QDir().mkpath(QFileInfo(ini).path());
  Ficini::GrabarValorIni("Confi", "CifTraspasoBanGes", "B11111111", "c:\\Tornal\\IniTor.ini");
  e.bd().execute("CREATE TABLE BanGes (Cif NVARCHAR(15), Ban NVARCHAR(8), Cta NVARCHAR(20))");
  e.bd().execute("INSERT INTO BanGes (Cif, Ban, Cta) VALUES ('A1', '20800001', ''), ('A2', '20800001', '')");
  EXPECT_EQ(e.logica.Ejecuta(7), frmUtilesLogica::Resultado::Hecho);
  EXPECT_EQ(e.principal().query("SELECT Ban_Nom FROM Bancos WHERE Ban_cod = '20800001'")->value(0).toString(),
            "BANCO 2080");
  EXPECT_EQ(e.principal().query("SELECT COUNT(*) FROM Bancos WHERE Ban_cod = '20800001'")->value(0).toInt(), 1);
  // The accounts file: a line without ";" stops the run before any change.
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif) VALUES (1, '11111111H'), (2, '11111111H')");
  QFile f(paths::local("c:\\personas.txt"));
  QDir().mkpath(QFileInfo(f).path());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("11111111H;4300001;X\r\nSIN PUNTO Y COMA\r\n");
  f.close();
  ScriptedMessages msgs;
  msgs.button(seam::Ok).button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(8), frmUtilesLogica::Resultado::Error);
  EXPECT_EQ(e.columna("SELECT COALESCE(Cli_ccta, '') FROM Clientes"), QStringList({"", ""}));
  f.open(QIODevice::WriteOnly);
  f.write("11111111H;4300001;X\r\n99999999R;4309999\r\n");
  f.close();
  EXPECT_EQ(e.logica.Ejecuta(8), frmUtilesLogica::Resultado::Hecho);
  EXPECT_EQ(e.columna("SELECT Cli_ccta FROM Clientes"), QStringList({"4300001;X", "4300001;X"}));
}

}  // namespace
