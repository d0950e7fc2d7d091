// Payments on account: the list of each kind, free rows, the cash flag, the
// links of a new payment, the account, the cash-close warning, the deletion
// with its client charge, the discrepancy of an invoice, and numbers taken
// by four workstations at once.

#include "cash/EntregasLogica.h"
#include "CajaPrueba.h"

#include "foundation/ComunF12.h"
#include "foundation/ModExpe.h"

#include <QProcess>
#include <set>

namespace {

using caja_prueba::Caja;
using testing_support::ScriptedMessages;

TEST(ExpandeCuenta, ShortFormsAndLengths) {
  struct Caso {
    const char* cuenta;
    int digitos;
    const char* esperada;
    bool error;
  } casos[] = {
      {"43.1", 8, "43000001", false},      {"57.1", 9, "570000001", false},  {"430.25", 8, "43000025", false},
      {"4.123", 8, "40000123", false},     {"572.1", 6, "572001", false},    {"572.0", 6, "572000", false},
      {"572.", 6, "572.", true},           {"4300001", 8, "4300001", true},  {"0", 8, "0", false},
      {"4300001.", 8, "4300001.", false},  {"4300001.", 7, "4300001.", true}, {"43000001", 8, "43000001", false},
      {"123456789.1", 6, "123456789.1", true},
  };
  for (const Caso& c : casos) {
    QString mensaje;
    EXPECT_EQ(ModExpe::ExpandeCuenta(c.cuenta, std::uint8_t(c.digitos), mensaje), c.esperada) << c.cuenta;
    EXPECT_EQ(mensaje, c.error ? "Nivel de cuenta Incorrecto" : "") << c.cuenta;
  }
}

TEST(FechaCierreCaja, TheEarliestCloseOnOrAfterTheDate) {
  Caja e;
  QDate cierre;
  EXPECT_FALSE(ComunF12::FechaCierreCaja(QDate(2021, 3, 15), cierre));
  EXPECT_EQ(cierre, db::emptyDate());
  for (int dia : {20, 10})
    e.bd().execute("INSERT INTO Caja (Caj_cod, Caj_Oper, FCierre) VALUES (?, 'C', ?)", {dia, QDate(2021, 3, dia)});
  e.bd().execute("INSERT INTO Caja (Caj_cod, Caj_Oper, FCierre) VALUES (1, 'T', ?)", {QDate(2021, 3, 16)});
  EXPECT_TRUE(ComunF12::FechaCierreCaja(QDate(2021, 3, 15), cierre));
  EXPECT_EQ(cierre, QDate(2021, 3, 20));
  EXPECT_FALSE(ComunF12::FechaCierreCaja(QDate(2021, 3, 21), cierre));
}

TEST(PideDigitosCuenta, AskedUntilADigitThenKept) {
  Caja e;
  ScriptedMessages msgs;
  msgs.cancel().text("0").text("6");
  EXPECT_EQ(ModExpe::PideDigitosCuenta(), 6);
  EXPECT_EQ(msgs.asked().size(), 3u);
  EXPECT_EQ(ModExpe::PideDigitosCuenta(), 6);  // kept: not asked again
  EXPECT_EQ(msgs.asked().size(), 3u);
}

// The rows each kind lists, and which of them the client's window may change.
TEST(Entregas, EachKindListsItsRowsAndTheClientWindowKeepsLinkedRows) {
  Caja e;
  e.entrega(1, 12, 10);                       // client, free
  e.entrega(2, 12, 20, 5);                    // case file 5
  e.entrega(3, 12, 30, 0, 8, "A", 2021);      // invoice A/8/2021
  e.entrega(4, 12, 40, 0, 0, "", 2021, 6);    // delivery note 6 of 2021
  e.entrega(5, 13, 50);                       // another client
  struct Caso {
    const char* origen;
    int codigo;
    std::set<int> filas;
  } casos[] = {{"C", 0, {1, 2, 3, 4}}, {"R", 0, {1, 4}}, {"E", 5, {2}}, {"F", 8, {3}}, {"A", 6, {4}}};
  for (const Caso& c : casos) {
    frmEntregasLogica l(e.bd());
    l.Origen = l.Pantalla = c.origen;
    l.Cliente = 12;
    l.Codigo = c.codigo;
    l.Serie = "A";
    l.Ejercicio = 2021;
    l.CargaEntregas();
    std::set<int> filas;
    double total = 0;
    for (const auto& r : l.Lista()) {
      filas.insert(r.Lin);
      total += r.Importe;
    }
    EXPECT_EQ(filas, c.filas) << c.origen;
    EXPECT_DOUBLE_EQ(l.Total(), total);
    if (QString(c.origen) == "C")
      for (int i = 0; i < int(l.Lista().size()); ++i) {
        l.setActual(i);
        const bool libre = l.Lista()[i].Lin == 1 || l.Lista()[i].Lin == 4;
        EXPECT_EQ(l.modificarActivo, libre) << l.Lista()[i].Lin;
        EXPECT_EQ(l.borrarActivo, libre);
      }
  }
}

TEST(Entregas, TheFormOfPaymentSetsTheCashFlag) {
  struct Caso {
    const char* et;
    const char* antes;
    const char* despues;
    bool editable;
  } casos[] = {{"B", "S", "N", false}, {"E", "N", "S", false}, {"T", "N", "N", true}, {"T", "S", "S", true},
               {"J", "S", "S", false}, {"b", "S", "N", false}};
  for (const Caso& c : casos) {
    bool editable = !c.editable;
    EXPECT_EQ(Entregas::AjustaCaja(c.et, c.antes, editable), c.despues) << c.et;
    EXPECT_EQ(editable, c.editable) << c.et;
  }
}

// Each kind's new payment gets its links; every column is written.
TEST(Entregas, ANewPaymentTakesTheLinksOfItsKind) {
  Caja e;
  struct Caso {
    const char* origen;
    int exp, fac, alb, ejer;
    const char* serie;
  } casos[] = {{"A", 0, 0, 6, 2021, ""}, {"C", 0, 0, 0, 0, ""}, {"E", 6, 0, 0, 0, ""},
               {"F", 0, 6, 0, 2021, "A"}, {"R", 0, 0, 0, 0, ""}};
  e.expediente(6, 0, 12, 12);
  e.factura("A", 2021, 6, 12, 100, "");
  e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Cli_Cod) VALUES (2021, 'A', 6, 12)");
  for (const Caso& c : casos) {
    ScriptedMessages msgs;
    frmEntregasLogica l(e.bd());
    l.Origen = l.Pantalla = c.origen;
    l.Cliente = 12;
    l.Codigo = QString(c.origen) == "R" || QString(c.origen) == "C" ? 0 : 6;
    l.Serie = QString(c.origen) == "R" ? "" : "A";
    l.Ejercicio = QString(c.origen) == "R" ? 0 : 2021;
    l.CargaEntregas();
    ASSERT_TRUE(l.EstableceModo(frmEntregasLogica::Modo::Anadir));
    l.Txtfec = "05/03/2021";
    l.TxtImporte = "25,50";
    l.txtET = "B";
    l.CambiaFormaPago();
    EXPECT_EQ(l.txtConta, "N");
    bool grabado = false;
    EXPECT_FALSE(l.EnterFormaPago(grabado));  // no account digits: saved at once with account "0"
    ASSERT_TRUE(grabado) << c.origen;
    Entregas::Entrega r;
    ASSERT_TRUE(Entregas::Lee(e.bd(), l.Lista().at(l.Actual()).Lin, r));
    EXPECT_EQ(r.Exp, c.exp) << c.origen;
    EXPECT_EQ(r.Fac, c.fac) << c.origen;
    EXPECT_EQ(r.NAlb, c.alb) << c.origen;
    EXPECT_EQ(r.FacEjer, c.ejer) << c.origen;
    EXPECT_EQ(r.FacSer, c.serie) << c.origen;
    EXPECT_EQ(r.Cli, 12);
    EXPECT_DOUBLE_EQ(r.Importe, 25.5);
    EXPECT_EQ(r.Fecha, QDate(2021, 3, 5));
    EXPECT_EQ(r.Caja, "N");
    EXPECT_EQ(r.CtaCtb, "0");
  }
  EXPECT_EQ(e.cuenta("Entregas WHERE Ent_CEmp IS NULL OR Lin_car IS NULL OR Ent_Ope IS NULL OR Ent_NAlb IS NULL"),
            0);
}

// With 6 account digits the cash flag "N" proposes "572." to complete.
TEST(Entregas, TheBankAccountIsExpandedOrRefused) {
  Caja e;
  MMain::DigitosCuenta = 6;
  ScriptedMessages msgs;
  frmEntregasLogica l(e.bd());
  l.Origen = l.Pantalla = "R";
  l.Cliente = 12;
  l.CargaEntregas();
  ASSERT_TRUE(l.EstableceModo(frmEntregasLogica::Modo::Anadir));
  EXPECT_TRUE(l.ctaEditable);
  l.Txtfec = "05/03/2021";
  l.TxtImporte = "10";
  l.txtET = "T";
  l.CambiaFormaPago();
  EXPECT_TRUE(l.contaEditable);
  l.txtConta = "N";
  bool grabado = false;
  EXPECT_TRUE(l.EnterCaja(grabado));
  EXPECT_FALSE(grabado);
  EXPECT_EQ(l.txtCtaCtb, "572.");
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.EnterCuenta(grabado));
  EXPECT_FALSE(grabado);
  EXPECT_EQ(msgs.last().text, "Nivel de cuenta Incorrecto");
  for (const char* c : {"572.1", "572.0"}) {
    if (l.modo() == frmEntregasLogica::Modo::Browse) {
      ASSERT_TRUE(l.EstableceModo(frmEntregasLogica::Modo::Anadir));
    }
    l.Txtfec = "05/03/2021";
    l.TxtImporte = "10";
    l.txtET = "T";
    l.txtConta = "N";
    l.txtCtaCtb = c;
    l.EnterCuenta(grabado);
    ASSERT_TRUE(grabado);
  }
  EXPECT_EQ(e.valor("SELECT COUNT(*) FROM Entregas WHERE Ent_CtaCtb IN ('572001', '572000') AND Ent_Caja = 'N'")
                .toInt(),
            2);
}

// The employee field and the cash-close warning come with EntregaCuentaACaja;
// the warning does not stop the save.
TEST(Entregas, ACashCloseOnOrAfterTheDateWarnsAndTheSaveGoesOn) {
  Caja e;
  e.bd().execute("INSERT INTO Caja (Caj_cod, Caj_Oper, FCierre) VALUES (1, 'C', ?)", {QDate(2021, 3, 31)});
  frmEntregasLogica l(e.bd());
  l.Origen = l.Pantalla = "R";
  l.Cliente = 12;
  l.CargaEntregas();
  ASSERT_TRUE(l.EstableceModo(frmEntregasLogica::Modo::Anadir));
  EXPECT_FALSE(l.empleadoEditable);
  EXPECT_EQ(l.Txtage, "0");
  MMain::EntregaCuentaACaja = true;
  l.EligeEmpleado = [](const QString& t) { return t.trimmed() == "3" ? QString("3") : QString(); };
  ASSERT_TRUE(l.EstableceModo(frmEntregasLogica::Modo::Anadir));
  EXPECT_TRUE(l.empleadoEditable);
  ScriptedMessages msgs;
  l.Txtage = "9";
  EXPECT_FALSE(l.EnterEmpleado());
  EXPECT_EQ(l.Txtage, "0");
  l.Txtage = "3";
  EXPECT_TRUE(l.EnterEmpleado());
  l.Txtfec = "15/03/2021";
  l.TxtImporte = "5";
  l.txtET = "E";
  l.CambiaFormaPago();
  msgs.button(seam::Ok).button(seam::Ok);
  EXPECT_TRUE(l.EnterFecha());
  EXPECT_EQ(msgs.last().text, "Está insertando una entrega a cuenta con fecha 15/03/2021 y hay un cierre de caja "
                              "con fecha 31/03/2021");
  bool grabado = false;
  l.EnterFormaPago(grabado);
  EXPECT_TRUE(grabado);
  EXPECT_EQ(e.cuenta("Entregas WHERE Ent_CEmp = 3 AND Ent_Caja = 'S'"), 1);
}

TEST(Entregas, ASettledOrMissingCaseFileRefusesChanges) {
  Caja e;
  e.expediente(5, 2, 12, 12);
  ScriptedMessages msgs;
  frmEntregasLogica l(e.bd());
  l.Origen = l.Pantalla = "E";
  l.Cliente = 12;
  l.Codigo = 5;
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.EstableceModo(frmEntregasLogica::Modo::Anadir));
  EXPECT_EQ(msgs.last().text, "El Expediente ya esta liquidado, no se puede modificar ");
  l.Codigo = 9;
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.EstableceModo(frmEntregasLogica::Modo::Anadir));
  EXPECT_EQ(msgs.last().text, "No Existe el expediente Nº: 9");
}

// The field changed here was changed meanwhile elsewhere: the refusal names
// it by the window's caption, never by its column.
TEST(Entregas, ARefusedChangeNamesTheFieldByItsCaption) {
  struct Caso {
    QString frmEntregasLogica::*caja;
    const char* aqui;
    const char* columna;
    QVariant otro;
    const char* titulo;
  } casos[] = {{&frmEntregasLogica::TxtImporte, "12,00", "Ent_Importe", 99.5, "Importe"},
               {&frmEntregasLogica::Txtfec, "09/02/2021", "Ent_Fecha", QDate(2021, 2, 10), "Fecha"},
               {&frmEntregasLogica::Txtage, "3", "Ent_CEmp", 7, "Empleado"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.columna);
    Caja e;
    e.entrega(1, 12, 10);
    frmEntregasLogica l(e.bd());
    l.Origen = l.Pantalla = "R";
    l.Cliente = 12;
    l.CargaEntregas();
    ASSERT_TRUE(l.EstableceModo(frmEntregasLogica::Modo::Modificar));
    e.bd().execute(QString("UPDATE Entregas SET ") + k.columna + " = ? WHERE Ent_Lin = 1", {k.otro});
    l.*k.caja = k.aqui;
    ScriptedMessages msgs;
    msgs.button(seam::Ok);
    EXPECT_FALSE(l.GrabaEntrega());
    EXPECT_TRUE(msgs.last().text.contains(QString("desde que se cargó (") + k.titulo + ")"))
        << msgs.last().text.toStdString();
    EXPECT_FALSE(msgs.last().text.contains(k.columna, Qt::CaseInsensitive));
  }
}

// A change rewrites the payment's fields and keeps its client and links.
// A changed payment belongs to the window's client afterwards: a case
// file's payment of client 13 changed from client 12's window is 12's.
TEST(Entregas, AChangeTakesTheWindowsClient) {
  Caja e;
  e.expediente(5, 0, 12, 12);
  e.entrega(1, 13, 10, 5);
  frmEntregasLogica l(e.bd());
  l.Origen = l.Pantalla = "E";
  l.Cliente = 12;
  l.Codigo = 5;
  l.CargaEntregas();
  ASSERT_EQ(l.Lista().size(), 1u);
  ASSERT_TRUE(l.EstableceModo(frmEntregasLogica::Modo::Modificar));
  EXPECT_EQ(l.TxtImporte, "10,00");
  l.TxtImporte = "12,00";
  ASSERT_TRUE(l.GrabaEntrega());
  EXPECT_EQ(e.cuenta("Entregas WHERE Ent_Lin = 1 AND Ent_Cli = 12 AND Ent_Exp = 5 AND Ent_Importe = 12"), 1);
}

TEST(Entregas, DeletingRestoresTheClientChargeAndTheTotal) {
  Caja e;
  e.bd().execute("INSERT INTO CargosCli (Car_lin, Car_Clicod, Ejer, Car_SerFac, Car_NFac, Car_Estado, Car_EstadoAnt) "
                 "VALUES (4, 12, '2021', 'A', '8', 'F', 'P')");
  e.entrega(1, 12, 10, 0, 8, "A", 2021, 0, 4);
  ScriptedMessages msgs;
  frmEntregasLogica l(e.bd());
  l.Origen = l.Pantalla = "F";
  l.Cliente = 12;
  l.Codigo = 8;
  l.Serie = "A";
  l.Ejercicio = 2021;
  l.CargaEntregas();
  msgs.button(seam::No);
  EXPECT_FALSE(l.Borra());
  EXPECT_EQ(e.cuenta("Entregas"), 1);
  msgs.button(seam::Yes);
  EXPECT_TRUE(l.Borra());
  EXPECT_EQ(msgs.last().text, "Está seguro de eliminar la entrega actual?");
  EXPECT_EQ(e.cuenta("Entregas"), 0);
  EXPECT_DOUBLE_EQ(l.Total(), 0);
  auto rs = e.bd().query("SELECT Ejer, Car_SerFac, Car_NFac, Car_Estado FROM CargosCli WHERE Car_lin = 4");
  EXPECT_EQ(rs->value(0).toString().trimmed(), "");
  EXPECT_EQ(rs->value(1).toString().trimmed(), "");
  EXPECT_EQ(rs->value(2).toString().trimmed(), "");
  EXPECT_EQ(rs->value(3).toString().trimmed(), "P");
}

TEST(Entregas, AnInvoiceWhoseRecordedSumDiffersWarnsOnce) {
  Caja e;
  e.entrega(1, 12, 30, 0, 8, "A", 2021);
  for (double recorded : {30.0, 25.0}) {
    ScriptedMessages msgs;
    frmEntregasLogica l(e.bd());
    l.Origen = l.Pantalla = "F";
    l.Cliente = 12;
    l.Codigo = 8;
    l.Serie = "A";
    l.Ejercicio = 2021;
    l.TotEntFac = recorded;
    l.CargaEntregas();
    if (recorded != 30) msgs.button(seam::Ok);
    l.PrimeraActivacion();
    EXPECT_EQ(l.Discrepancia, recorded != 30);
    if (l.Discrepancia) {
      EXPECT_EQ(msgs.last().title, "Entregas a Cuenta");
    }
  }
}

// Four workstations add 200 payments each at once: every number is given once.
TEST(Entregas, FourWorkstationsAddingAtOnceGetDistinctNumbers) {
  Caja e;
  const int veces = 200;
  std::vector<std::unique_ptr<QProcess>> puestos;
  for (int i = 0; i < 4; ++i) {
    puestos.push_back(std::make_unique<QProcess>());
    puestos.back()->start(PUESTO_ENTREGAS, {MMain::ConexionEmpresas, MMain::ConexionEmpresa,
                                            QString::number(12 + i % 2), QString::number(veces)});
  }
  std::set<int> numeros;
  int leidos = 0;
  for (auto& p : puestos) {
    ASSERT_TRUE(p->waitForFinished(240000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
      if (!l.trimmed().isEmpty()) {
        numeros.insert(l.trimmed().toInt());
        ++leidos;
      }
  }
  EXPECT_EQ(leidos, 4 * veces);
  EXPECT_EQ(int(numeros.size()), 4 * veces);
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Ent_Lin) FROM Entregas").toInt(), 4 * veces);
}

}  // namespace

namespace {

// Two windows on one payment: one deletes it while the other edits it; the
// second save is refused and writes nothing.
TEST(Entregas, ASaveOfAPaymentDeletedMeanwhileIsRefused) {
  caja_prueba::Caja e;
  e.entrega(1, 12, 10);
  frmEntregasLogica a(e.bd()), b(e.bd());
  for (auto* l : {&a, &b}) {
    l->Origen = l->Pantalla = "R";
    l->Cliente = 12;
    l->CargaEntregas();
  }
  ASSERT_TRUE(a.EstableceModo(frmEntregasLogica::Modo::Modificar));
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Yes);
  ASSERT_TRUE(b.Borra());
  a.TxtImporte = "99";
  msgs.button(seam::Ok);
  EXPECT_FALSE(a.GrabaEntrega());
  EXPECT_EQ(msgs.last().style & 16, 16);
  EXPECT_EQ(e.cuenta("Entregas"), 0);
  EXPECT_TRUE(a.Lista().empty());
}

}  // namespace
