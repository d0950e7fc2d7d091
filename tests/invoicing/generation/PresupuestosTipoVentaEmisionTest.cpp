// Quotes turned into delivery notes, the sale-type prompt and the emission of
// the invoices made (through a recording emission and a scripted chooser).
#include "ini/Ficini.h"
#include "invoicing/generation/MGenAlb.h"
#include "invoicing/generation/MGenFac.h"
#include "invoicing/generation/MGenFacGanchos.h"
#include "invoicing/generation/frmPedTVenta.h"
#include "startup/Configuracion.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <memory>
#include <vector>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

namespace {

struct Documentos : ::testing::Test {
  Empresa e;
  ScriptedMessages m;

  void cabecera(const QString& tipo, int cod, int cli, const QString& serie, const QDate& f, int estado = 0,
                const QString& marca = " ") {
    e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, Alb_Marca, "
                   "Alb_NFac, Alb_EjerFac, Alb_CEmp, Alb_TVenta, Alb_TVentaTexto, Alb_Notas, Alb_PedPor) "
                   "VALUES (?,?,?,?,?,?,?,?,0,0,4,'Z','MENCION','NOTAS','PEDRO')",
                   {f.year(), tipo, cod, serie, cli, f, estado, marca});
  }
  void linea(const QString& tipo, int cod, int ejer, int lin, int con, double q) {
    e.bd().execute("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, "
                   "Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (?,?,?,?,?,?,'L',10,0,21,0,?,0,0)",
                   {ejer, tipo, cod, lin, con, q, q * 10});
  }
  int presupuestos(std::int32_t& primero, bool marcados = false) {
    return MGenAlb::PresupuestosAAlbaranes(0, 999999, 1, 999999, QDate(2020, 1, 1), QDate(2021, 12, 31),
                                           QDate(2021, 5, 10), "", primero, marcados, "", "");
  }
};

TEST_F(Documentos, PresupuestosPasanAAlbaranes) {
  e.concepto(1, "K");
  e.concepto(2, "N");
  cabecera("A", 119, 7, "A", QDate(2021, 1, 1));
  cabecera("A", 120, 7, "B", QDate(2021, 1, 1));  // 120 taken in another series: still taken
  cabecera("P", 5, 7, "A", QDate(2021, 2, 1));
  linea("P", 5, 2021, 1, 1, 3);
  linea("P", 5, 2021, 2, 2, 4);
  e.bd().execute("INSERT INTO LinAlbAux (Ejer, Alb_Tipo, Alb_cod, Alb_Lin, Alb_des) VALUES (2021,'P',5,2,'LARGO')");
  cabecera("P", 3, 8, "A", QDate(2020, 12, 30));  // previous year, no lines
  cabecera("P", 0, 8, "A", QDate(2021, 3, 1));    // numbered 0: the next free number too
  cabecera("P", 6, 8, "A", QDate(2021, 3, 2), 2);  // rejected: stays
  cabecera("A", 5, 7, "A", QDate(2021, 2, 1));     // note 5 beside quote 5
  std::int32_t primero = 120;
  EXPECT_EQ(presupuestos(primero), 3);
  EXPECT_EQ(primero, 0);
  // Order by date: quote 3 (2020) first, then 5, then 0.
  EXPECT_EQ(e.valor("SELECT Alb_NFac FROM CabAlb WHERE Alb_Tipo='P' AND Alb_Cod=3").toInt(), 121);
  EXPECT_EQ(e.valor("SELECT Alb_EjerFac FROM CabAlb WHERE Alb_Tipo='P' AND Alb_Cod=3").toInt(), 2020);
  EXPECT_EQ(e.valor("SELECT Alb_NFac FROM CabAlb WHERE Alb_Tipo='P' AND Alb_Cod=5").toInt(), 122);
  EXPECT_EQ(e.valor("SELECT Alb_NFac FROM CabAlb WHERE Alb_Tipo='P' AND Alb_Cod=0").toInt(), 123);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Tipo='P' AND Alb_Estado=3"), 3);
  EXPECT_EQ(e.valor("SELECT Alb_Estado FROM CabAlb WHERE Alb_Tipo='P' AND Alb_Cod=6").toInt(), 2);
  auto rs = e.bd().query("SELECT Ejer, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, Alb_NFac, Alb_Marca, Alb_TVenta, "
                         "Alb_TVentaTexto, Alb_Notas, Alb_PedPor, Alb_CEmp FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=122");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toInt(), 2021);
  EXPECT_EQ(rs->value(1).toString(), "A");
  EXPECT_EQ(rs->value(2).toInt(), 7);
  EXPECT_EQ(rs->value(3).toDate(), QDate(2021, 5, 10));
  EXPECT_EQ(rs->value(4).toInt(), 0);
  EXPECT_EQ(rs->value(5).toInt(), 0);
  EXPECT_EQ(rs->value(6).toString().trimmed(), "");
  EXPECT_EQ(rs->value(7).toString(), "Z");
  EXPECT_EQ(rs->value(8).toString(), "MENCION");
  EXPECT_EQ(rs->value(9).toString(), "NOTAS");
  EXPECT_EQ(rs->value(10).toString(), "PEDRO");
  EXPECT_EQ(rs->value(11).toInt(), 4);
  EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Tipo='A' AND Alb_Cod=122 AND Ejer=2021"), 2);
  EXPECT_EQ(e.valor("SELECT Alb_des FROM LinAlbAux WHERE Alb_Tipo='A' AND Alb_cod=122 AND Alb_Lin=2").toString(),
            "LARGO");
  // Stock only for the concept under stock control.
  EXPECT_EQ(e.cuenta("FicMov"), 1);
  rs = e.bd().query("SELECT FM_NumAlb, FM_Concod, FM_Lin, FM_Sal, FM_Ent, FM_Fec, Serie FROM FicMov");
  EXPECT_EQ(rs->value(0).toInt(), 122);
  EXPECT_EQ(rs->value(1).toInt(), 1);
  EXPECT_EQ(rs->value(2).toInt(), 1);
  EXPECT_EQ(rs->value(3).toDouble(), 3);
  EXPECT_EQ(rs->value(4).toDouble(), 0);
  EXPECT_EQ(rs->value(5).toDate(), QDate(2021, 5, 10));
  // Delivery note 5 untouched; nothing pending any more.
  EXPECT_EQ(e.valor("SELECT Alb_Estado FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=5").toInt(), 0);
  m.button(seam::Ok);
  EXPECT_EQ(presupuestos(primero), 0);
  EXPECT_EQ(m.last().text, "No existen presupuestos en el rango especificado");
}

TEST_F(Documentos, PresupuestosNumeroPedidoYMarcados) {
  cabecera("P", 1, 7, "A", QDate(2021, 2, 1), 0, "X");
  cabecera("P", 2, 7, "A", QDate(2021, 2, 2));
  std::int32_t primero = 50;
  EXPECT_EQ(presupuestos(primero, true), 1);
  EXPECT_EQ(e.valor("SELECT Alb_NFac FROM CabAlb WHERE Alb_Tipo='P' AND Alb_Cod=1").toInt(), 50);
  EXPECT_EQ(e.valor("SELECT Alb_Marca FROM CabAlb WHERE Alb_Tipo='P' AND Alb_Cod=1").toString(), "X");
  EXPECT_EQ(e.valor("SELECT Alb_Estado FROM CabAlb WHERE Alb_Tipo='P' AND Alb_Cod=2").toInt(), 0);
  EXPECT_EQ(presupuestos(primero), 1);
  EXPECT_EQ(e.valor("SELECT Alb_NFac FROM CabAlb WHERE Alb_Tipo='P' AND Alb_Cod=2").toInt(), 51);
}

TEST_F(Documentos, PresupuestoQueFallaNoDejaNadaAMedias) {
  cabecera("P", 1, 7, "A", QDate(2021, 2, 1));
  cabecera("P", 2, 7, "A", QDate(2021, 2, 2));
  linea("P", 2, 2021, 1, 0, 1);
  // The second quote's copy of lines fails: a table the run writes is gone.
  e.bd().execute("DROP TABLE LinAlbAux");
  std::int32_t primero = 0;
  EXPECT_THROW(presupuestos(primero), db::Error);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Tipo='A'"), 0);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Tipo='P' AND Alb_Estado=0 AND Alb_NFac=0"), 2);
  EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Tipo='A'"), 0);
}

#ifdef GENERACION_PUESTO
// Another workstation rejects a quote while this one converts it with the
// others: the quote is left as that workstation set it, no note is made from
// it, and the run says how many quotes it left. With both quotes rejected
// there, the run makes no note and says so.
TEST_F(Documentos, PresupuestoRechazadoEnOtroPuestoMientrasSeConvierte) {
  for (const int rechazados : {1, 2}) {
    SCOPED_TRACE(rechazados);
    e.bd().execute("DELETE FROM CabAlb");
    e.bd().execute("DELETE FROM LinAlb");
    e.bd().execute("DELETE FROM FicMov");
    cabecera("P", 1, 7, "A", QDate(2021, 2, 1));
    cabecera("P", 2, 7, "A", QDate(2021, 2, 2));
    linea("P", 1, 2021, 1, 0, 1.5);
    linea("P", 2, 2021, 1, 0, 2.25);
    std::vector<std::unique_ptr<QProcess>> otros;
    for (int q = 3 - rechazados; q <= 2; ++q) {
      auto& p = otros.emplace_back(std::make_unique<QProcess>());
      p->start(GENERACION_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "rechaza-presupuesto",
                                   QString::number(q), "1500"});
      ASSERT_TRUE(p->waitForReadyRead(60000)) << p->readAllStandardError().toStdString();
      ASSERT_EQ(p->readLine().trimmed(), "rechazado");
    }
    ScriptedMessages dicho;
    dicho.allowUnscripted();
    std::int32_t primero = 0;
    EXPECT_EQ(presupuestos(primero), 2 - rechazados);
    for (auto& p : otros) {
      ASSERT_TRUE(p->waitForFinished(60000));
      EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Tipo='A'"), 2 - rechazados);
    EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Tipo='P' AND Alb_Estado=2 AND Alb_NFac=0"), rechazados);
    EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Tipo='A' AND Alb_can = 2.25"), 0);
    // The server's transactions see the quote pending when the run chooses
    // it and leave it at the take; the embedded engine's wait for the other
    // workstation before choosing.
    QStringList textos;
    for (const auto& r : dicho.asked()) textos << r.text;
    if (e.bd().engine() == db::Engine::PostgreSQL) {
      EXPECT_EQ(textos, QStringList(rechazados == 1 ? "1 presupuesto no se ha convertido: otro puesto lo ha "
                                                      "convertido o ha cambiado su estado mientras tanto."
                                                    : "2 presupuestos no se han convertido: otro puesto los ha "
                                                      "convertido o ha cambiado su estado mientras tanto."));
    } else if (rechazados == 2) {
      EXPECT_EQ(textos, QStringList("No existen presupuestos en el rango especificado"));
    }
  }
}
#endif

// ---- sale-type prompt ---------------------------------------------------------

struct TipoVenta : Documentos {
  QString ini() { return Configuracion::ZerorivuIni; }
  frmPedTVentaLogica abre(const QString& tventa, bool albaran = true, const QString& tipo = "P", bool sinGrabar = false) {
    frmPedTVentaLogica l;
    l.NFac = 5;
    l.Serie = "A";
    l.TVenta = tventa;
    l.DesdeAlbaran = albaran;
    l.TipoDocumento = tipo;
    l.SinGrabar = sinGrabar;
    l.Carga();
    l.Activa();
    return l;
  }
  QString venta(const QString& tipo) {
    return e.valor("SELECT Alb_TVenta FROM CabAlb WHERE Alb_Tipo = ? AND Alb_Cod = 5", {tipo}).toString().trimmed() +
           "|" + e.valor("SELECT Alb_TVentaTexto FROM CabAlb WHERE Alb_Tipo = ? AND Alb_Cod = 5", {tipo}).toString();
  }
};

TEST_F(TipoVenta, ElementosYMencion) {
  ASSERT_EQ(frmPedTVentaLogica::Elementos().size(), 12);
  EXPECT_EQ(frmPedTVentaLogica::Elementos()[0], "   - Exenta por el artículo 20");
  auto l = abre("Z");
  EXPECT_EQ(l.seleccionado, 7);
  EXPECT_TRUE(l.mencionVisible);
  EXPECT_EQ(l.txtTextoTVenta, "Inversión del Sujeto Pasivo (Art. 84. Uno. 2º f) L IVA)");
  l = abre("");
  EXPECT_EQ(l.seleccionado, 0);
  EXPECT_FALSE(l.mencionVisible);
  for (int i = 0; i < 12; ++i) {
    l.Selecciona(i);
    const QString c = frmPedTVentaLogica::CodigoDe(frmPedTVentaLogica::Elementos()[i]);
    EXPECT_EQ(l.mencionVisible, c == "Z" || c == "S" || c == "I") << i;
  }
}

TEST_F(TipoVenta, EscribeSoloLaCabeceraDeEseTipoYGuardaLaMencion) {
  cabecera("P", 5, 7, "A", QDate(2021, 2, 1));
  cabecera("A", 5, 7, "A", QDate(2021, 2, 1));
  // "S" with the box emptied: the built-in mention; the INI is not written.
  auto l = abre("");
  l.Selecciona(5);
  l.txtTextoTVenta.clear();
  ASSERT_TRUE(l.Acepta());
  EXPECT_EQ(l.Tag, "");
  EXPECT_EQ(l.TVenta, "S");
  EXPECT_EQ(venta("P"), "S|Inversión del Sujeto Pasivo (Art. 84. Uno. 2º f) L IVA)");
  EXPECT_EQ(venta("A"), "Z|MENCION");
  EXPECT_EQ(Ficini::LeerValorIni("TipoVenta", "TextoTVenta7", ini()), "");
  // "I" with a new mention: stored, and the default of this company only.
  l = abre("S");
  l.Selecciona(8);
  l.txtTextoTVenta = "MI MENCION";
  ASSERT_TRUE(l.Acepta());
  EXPECT_EQ(venta("P"), "I|MI MENCION");
  EXPECT_EQ(Ficini::LeerValorIni("TipoVenta", "TextoTVenta7", ini()), "MI MENCION");
  EXPECT_EQ(abre("Z").txtTextoTVenta, "MI MENCION");
  MMain::CodEmpresa = 8;
  EXPECT_EQ(abre("Z").txtTextoTVenta, "Inversión del Sujeto Pasivo (Art. 84. Uno. 2º f) L IVA)");
  MMain::CodEmpresa = 7;
  // "E": no mention.
  l = abre("I");
  l.Selecciona(1);
  ASSERT_TRUE(l.Acepta());
  EXPECT_EQ(venta("P"), "E|");
  // Cancel: nothing changes.
  l = abre("E");
  l.Selecciona(7);
  l.Cancela();
  EXPECT_EQ(l.Tag, "ESC");
  EXPECT_EQ(l.TVenta, "E");
  EXPECT_EQ(venta("P"), "E|");
  // Being added: nothing written, the caller gets code and mention.
  l = abre("E", true, "P", true);
  l.Selecciona(7);
  ASSERT_TRUE(l.Acepta());
  EXPECT_EQ(l.TVenta, "Z");
  EXPECT_EQ(l.textoTVenta, "MI MENCION");
  EXPECT_EQ(venta("P"), "E|");
}

TEST_F(TipoVenta, DesdeLaDudereaYUnFalloAntesQueElIni) {
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('A', 2021, 5, 7)");
  auto l = abre("", false);
  l.Selecciona(7);
  l.txtTextoTVenta = "OTRA";
  ASSERT_TRUE(l.Acepta());
  EXPECT_EQ(e.valor("SELECT Fac_TVenta FROM CabFac WHERE Fac_cod = 5").toString().trimmed(), "Z");
  EXPECT_EQ(e.valor("SELECT Fac_TVentaTexto FROM CabFac WHERE Fac_cod = 5").toString(), "OTRA");
  // A failing update: reported, the window stays, the INI keeps its value.
  e.bd().execute("ALTER TABLE CabFac RENAME TO CabFacAparte");
  l = abre("Z", false);
  l.txtTextoTVenta = "NUEVA";
  m.button(seam::Ok);
  EXPECT_FALSE(l.Acepta());
  EXPECT_EQ(Ficini::LeerValorIni("TipoVenta", "TextoTVenta7", ini()), "OTRA");
}

TEST_F(TipoVenta, VentanaConLaMencion) {
  cabecera("A", 5, 7, "A", QDate(2021, 2, 1));
  frmPedTVenta w;
  auto& l = w.Logica();
  l.NFac = 5;
  l.Serie = "A";
  l.TVenta = "I";
  l.DesdeAlbaran = true;
  l.TipoDocumento = "A";
  w.Prepara();
  w.show();
  EXPECT_EQ(w.CmbIntra->currentIndex(), 8);
  EXPECT_TRUE(w.txtTextoTVenta->isVisible());
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/invoicing_frmpedtventa.png"));
  w.CmbIntra->setCurrentIndex(1);
  EXPECT_FALSE(w.txtTextoTVenta->isVisible());
  w.CmbIntra->setCurrentIndex(5);
  EXPECT_TRUE(w.txtTextoTVenta->isVisible());
  w.txtTextoTVenta->setText("PRESTACION");
  w.Cmdaceptar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(e.valor("SELECT Alb_TVentaTexto FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=5").toString(), "PRESTACION");
}

// At the first showing, an item with a mention shows the mention box and puts
// the focus in it; an item without one leaves the focus on the list.
TEST_F(TipoVenta, AlAbrirLaMencionTieneElFoco) {
  const struct {
    const char* tventa;
    bool mencion;
  } casos[] = {{"Z", true}, {"S", true}, {"I", true}, {"E", false}, {"", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tventa);
    frmPedTVenta w;
    auto& l = w.Logica();
    l.TVenta = c.tventa;
    l.SinGrabar = true;
    w.Prepara();
    w.show();
    w.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.txtTextoTVenta->isVisible(), c.mencion);
    EXPECT_EQ(w.focusWidget(), c.mencion ? static_cast<QWidget*>(w.txtTextoTVenta) : w.CmbIntra);
  }
}

// ---- emission of the invoices made -------------------------------------------------

struct Emision : ::testing::Test {
  Empresa e;
  ScriptedMessages m;
  MGenFac::GanchosEmision anterior = MGenFac::Ganchos();
  std::vector<Emitir::Peticion> emitidas;
  QStringList formas;
  QString respuesta;

  void SetUp() override {
    MGenFac::Ganchos().Emite = [this](const Emitir::Peticion& p) { emitidas.push_back(p); };
    MGenFac::Ganchos().EligeFormato = [this](const QString& forma, QObject*) {
      formas << forma;
      return respuesta;
    };
    e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                          "(2021,7,'A','S',0,'A')");
    e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                          "(2021,7,'B','S',0,'B')");
  }
  void TearDown() override {
    MGenFac::Ganchos() = anterior;
    MMain::TipoDuderea.clear();
  }
  void emite(const QString& serie, const std::vector<MGenFac::ClaveFactura>& claves = {}) {
    MGenFac::EmiteZerorivuGeneradas(12, 12, serie, QDate(2021, 3, 1), QDate(2021, 3, 1), nullptr, claves);
  }
  void ticket(const QString& chk, const QString& formato, const QString& opt) {
    Ficini::GrabarValorIni("Tickets", "chkticket", chk, Configuracion::ZerorivuIni);
    Ficini::GrabarValorIni("Tickets", "FDuderea", formato, Configuracion::ZerorivuIni);
    Ficini::GrabarValorIni("Tickets", "optImp", opt, Configuracion::ZerorivuIni);
  }
};

TEST_F(Emision, PreguntaPantallaOImpresora) {
  MMain::TipoDuderea = "F2";
  m.button(seam::Yes).button(seam::No).button(seam::Cancel);
  emite("A");
  emite("A");
  emite("A");
  ASSERT_EQ(emitidas.size(), 2u);
  EXPECT_EQ(m.asked()[0].text, "¿ Listar la Duderea actual por PANTALLA ?");
  EXPECT_EQ(emitidas[0].formato, "F2");
  EXPECT_EQ(emitidas[0].tipoSalida, 1);
  EXPECT_EQ(emitidas[1].tipoSalida, 2);
  const Emitir::Peticion& p = emitidas[0];
  EXPECT_EQ(p.documento, "F");
  EXPECT_EQ(p.facturaDesde, "12");
  EXPECT_EQ(p.serie, "A");
  EXPECT_EQ(p.fechaDesde, "01/03/2021");
  EXPECT_EQ(p.colaborador, "0");
  EXPECT_EQ(p.clienteDesde, "1");
  EXPECT_EQ(p.clienteHasta, "999999");
  EXPECT_EQ(p.bancoEmpresa, 0);
  EXPECT_TRUE(p.claves.vacia());
  // Series of type B: the second series' layout after the question; an empty
  // series (the bulk window's field) never.
  m.button(seam::No).button(seam::No);
  emite("B");
  emite("");
  EXPECT_EQ(emitidas[2].formato, "FS2");
  EXPECT_EQ(emitidas[3].formato, "F2");
  // No company layout: "F2".
  MMain::TipoDuderea.clear();
  m.button(seam::No);
  emite("A");
  EXPECT_EQ(emitidas[4].formato, "F2");
}

TEST_F(Emision, ElegidorDeFormatoYTickets) {
  MMain::TipoDuderea = "F";
  respuesta = "F1,P";
  m.button(seam::Ok);
  emite("B");
  EXPECT_EQ(m.last().text, "Va a imprimir zerorivu de la serie 2, Revise formato.");
  EXPECT_EQ(formas, QStringList{"F"});
  ASSERT_EQ(emitidas.size(), 1u);
  EXPECT_EQ(emitidas[0].formato, "F1");
  EXPECT_EQ(emitidas[0].tipoSalida, 1);
  respuesta = "F3,E";
  emite("A");
  EXPECT_EQ(emitidas[1].tipoSalida, 3);
  respuesta.clear();  // cancelled: nothing
  emite("A");
  EXPECT_EQ(emitidas.size(), 2u);
  // Ticket mode without asking: the ticket layout on the printer.
  ticket("1", "T1", "0");
  emite("A");
  ASSERT_EQ(emitidas.size(), 3u);
  EXPECT_EQ(emitidas[2].formato, "T1");
  EXPECT_EQ(emitidas[2].tipoSalida, 2);
  // Ticket mode without a ticket layout: the message, and nothing emitted.
  ticket("1", "", "0");
  m.button(seam::Ok);
  emite("A");
  EXPECT_EQ(m.last().text, "No tiene ningun modelo de impresión de Tickets definido");
  EXPECT_EQ(emitidas.size(), 3u);
}

TEST_F(Emision, LasDudereasHechasPorClave) {
  MMain::TipoDuderea = "F2";
  m.button(seam::No);
  const auto claves = MGenFac::ClavesDeLista({"A-12", "A-13", "B-4", "C-x", "singuion"});
  ASSERT_EQ(claves.size(), 3u);
  emite("", claves);
  ASSERT_EQ(emitidas.size(), 2u);
  EXPECT_EQ(emitidas[0].claves.serie, "A");
  EXPECT_EQ(emitidas[0].claves.ejercicio, 2021);
  EXPECT_EQ(emitidas[0].claves.numeros, (std::vector<long long>{12, 13}));
  EXPECT_EQ(emitidas[1].claves.serie, "B");
  EXPECT_EQ(emitidas[1].claves.numeros, (std::vector<long long>{4}));
}

}  // namespace
