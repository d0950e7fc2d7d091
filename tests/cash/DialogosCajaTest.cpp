// The cash operation dialog's lookups and concepts, the counter collection's
// amounts and the ticket settings.

#include "cash/CobroAlb.h"
#include "cash/ConTicket.h"
#include "cash/CtrCaja.h"
#include "CajaPrueba.h"

#include "ini/Ficini.h"

namespace {

using caja_prueba::Caja;
using testing_support::ScriptedMessages;
const QString kIni = "c:\\tornalw\\Zerorivu.ini";

TEST(CtrCaja, AnInvoiceProposesWhatIsStillOwed) {
  Caja e;
  e.factura("A", 2021, 8, 12, 100, "DEBIDA");
  e.factura("A", 2021, 9, 12, 50, "PAGADA");
  e.entrega(1, 12, 30, 0, 8, "A", 2021);
  e.entrega(2, 12, 5, 0, 8, "A", 2020);  // another year's invoice 8
  frmCtrCajaLogica l(e.bd());
  l.EjerCobroFac = "2021";
  l.ControlOperacion("F");
  EXPECT_EQ(l.Caption, "Cobros Zerorivu");
  EXPECT_EQ(l.txtEjer, "2021");
  l.Txtser = "A";
  l.TxtNfac = "8";
  frmCtrCajaLogica::Foco foco;
  ASSERT_TRUE(l.BuscaDuderea(foco));
  EXPECT_DOUBLE_EQ(l.txtImp, 70);
  EXPECT_DOUBLE_EQ(l.ImpFac, 70);
  EXPECT_EQ(l.Ejercicio, 2021);
  EXPECT_EQ(l.Txtcli, "12");
  EXPECT_EQ(l.lblCliFac, "GARCIA LOPEZ ANA");

  ScriptedMessages msgs;
  l.TxtNfac = "9";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.BuscaDuderea(foco));
  EXPECT_EQ(msgs.last().text, "La Fra. Nº. 9 ya está PAGADA");
  EXPECT_EQ(l.TxtNfac, "");

  l.txtEjer = "1999";
  l.TxtNfac = "8";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.BuscaDuderea(foco));
  EXPECT_EQ(msgs.last().text, "Debe especificar el ejercicio de la duderea.\nEjercicio = 0 para ver todos.");
  EXPECT_EQ(foco, frmCtrCajaLogica::Foco::Serie);

  l.txtEjer = "2021";
  l.Txtser = "";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.BuscaDuderea(foco));
  EXPECT_EQ(msgs.last().text, "Debe especificar la serie de la duderea.");
}

// Year 0: a number in two years of the series asks which; no choice refuses.
TEST(CtrCaja, ANumberInSeveralYearsAsksForTheYear) {
  Caja e;
  e.factura("A", 2020, 8, 12, 40, "");
  e.factura("A", 2021, 8, 12, 100, "DEVUELTA");
  frmCtrCajaLogica l(e.bd());
  l.ControlOperacion("F");
  l.txtEjer = "0";
  l.Txtser = "A";
  l.TxtNfac = "8";
  QString eleccion;
  QString sqlVisto;
  l.EligeEjercicio = [&](const QString& sql) {
    sqlVisto = sql;
    return eleccion;
  };
  ScriptedMessages msgs;
  frmCtrCajaLogica::Foco foco;
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.BuscaDuderea(foco));
  EXPECT_EQ(msgs.last().text, "Debe seleccionar un ejercicio para la duderea.");
  EXPECT_TRUE(sqlVisto.startsWith("SELECT Ejer AS Ejercicio"));
  eleccion = "2020";
  ASSERT_TRUE(l.BuscaDuderea(foco));
  EXPECT_DOUBLE_EQ(l.ImpFac, 40);
  // Number 0 opens the invoice list of every year and series; leaving it empty refuses.
  l.txtEjer = "0";
  l.Txtser = "";
  l.TxtNfac = "0";
  QString lista;
  l.EligeDuderea = [&](frmCtrCajaLogica&, const QString& sql) { lista = sql; };
  EXPECT_FALSE(l.BuscaDuderea(foco));
  EXPECT_EQ(foco, frmCtrCajaLogica::Foco::Numero);
  EXPECT_FALSE(lista.contains("Ejer ="));
  EXPECT_FALSE(lista.contains("serie ="));
  auto rs = e.bd().query(lista);
  EXPECT_EQ(rs->recordCount(), 2);
}

TEST(CtrCaja, ACaseFileMustExistAndNotBeInvoiced) {
  Caja e;
  e.expediente(5, 2, 12, 12);
  e.expediente(6, 0, 12, 13);
  frmCtrCajaLogica l(e.bd());
  l.ControlOperacion("E");
  ScriptedMessages msgs;
  for (const auto& [n, texto] : {std::pair{"5", "El Expediente. Nº. 5 ya está Dudereado "},
                                 std::pair{"7", "El Expediente Nº: 7 No existe "}}) {
    l.txtNExp = n;
    msgs.button(seam::Ok);
    EXPECT_FALSE(l.BuscaExpediente());
    EXPECT_EQ(msgs.last().text, texto);
  }
  l.txtNExp = "6";
  ASSERT_TRUE(l.BuscaExpediente());
  EXPECT_EQ(l.Txtcli, "13");  // the client the case file is invoiced to
  EXPECT_EQ(l.lblCliExp, "GARCIA LOPEZ ANA");
}

// C proposes its fixed concept; accepted, it is kept under CEntregas, which E
// proposes next; an unchanged concept writes nothing; Esc gives "1".
TEST(CtrCaja, ConceptsAreKeptPerKindOnlyWhenChanged) {
  Caja e;
  struct Caso {
    const char* oper;
    const char* caption;
    frmCtrCajaLogica::Marco marco;
    int alto;
  } casos[] = {{"A", "Entregas a Empleado", frmCtrCajaLogica::Marco::Empleado, 2130},
               {"C", "Entregas a Cta de Clientes", frmCtrCajaLogica::Marco::Cliente, 2130},
               {"E", "Entregas a Cta en Expedientes", frmCtrCajaLogica::Marco::Expediente, 2130},
               {"F", "Cobros Zerorivu", frmCtrCajaLogica::Marco::Duderea, 2130},
               {"P", "Pagos Zerorivu", frmCtrCajaLogica::Marco::Proveedor, 2700},
               {"X", "Control de Caja: ", frmCtrCajaLogica::Marco::Ninguno, 2130}};
  for (const Caso& c : casos) {
    frmCtrCajaLogica l(e.bd());
    l.ControlOperacion(c.oper);
    EXPECT_EQ(l.Caption, c.caption);
    EXPECT_EQ(l.marco, c.marco);
    EXPECT_EQ(l.Alto, c.alto);
  }
  frmCtrCajaLogica c(e.bd());
  c.Carga();
  c.ControlOperacion("C");
  EXPECT_EQ(c.Txtcon, "ENTREGA A CTA DEL CLIENTE");
  c.Aceptar();
  EXPECT_EQ(c.Tag, "0");
  EXPECT_EQ(Ficini::LeerValorIni("inifac", "CEntregas", kIni), "ENTREGA A CTA DEL CLIENTE");
  frmCtrCajaLogica ex(e.bd());
  ex.ControlOperacion("E");
  EXPECT_EQ(ex.Txtcon, "ENTREGA A CTA DEL CLIENTE");
  frmCtrCajaLogica a(e.bd());
  a.Carga();
  a.ControlOperacion("A");
  a.Aceptar();  // empty, as at load: nothing written
  EXPECT_EQ(Ficini::LeerValorIni("inifac", "CEntregasE", kIni), "");
  a.Txtcon = "ADELANTO";
  a.Cancelar();
  EXPECT_EQ(a.Tag, "1");
  EXPECT_EQ(Ficini::LeerValorIni("inifac", "CEntregasE", kIni), "");
}

TEST(CtrCaja, TheDefaultSeriesIsProposedForACollection) {
  Caja e;
  Ficini::GrabarValorIni("Emp7", "SerDef", "B", kIni);
  frmCtrCajaLogica l(e.bd());
  l.ControlOperacion("F");
  EXPECT_EQ(l.Txtser, "B");
}

TEST(CobroAlb, TheAmountCollectedNeverExceedsTheTotal) {
  Caja e;
  EXPECT_EQ(frmCobroAlbLogica::Caption(), "Cobro Albarán." + QString(40, ' ') + "(Esc para Salir)");
  struct Caso {
    double entregado, devolver;
    const char* etiqueta;
    bool rojo;
    double cobrado;
  } casos[] = {{0, 0, "A Devolver.", false, 0},
               {50, -50.5, "Pendiente.", true, 50},
               {100.5, 0, "A Devolver.", false, 100.5},
               {120, 19.5, "A Devolver.", false, 100.5}};
  for (const Caso& c : casos) {
    frmCobroAlbLogica l;
    l.Abre(100.5);
    EXPECT_DOUBLE_EQ(l.txtCobrar, 100.5);
    l.txtCobrar = c.entregado;  // changed without Enter: Cobrar still follows the boxes
    l.Cobrar(false);
    EXPECT_DOUBLE_EQ(l.lblDevolver, c.devolver) << c.entregado;
    EXPECT_EQ(l.lblADev, c.etiqueta);
    EXPECT_EQ(l.enRojo, c.rojo);
    EXPECT_DOUBLE_EQ(l.ImpCob, c.cobrado);
    EXPECT_EQ(l.FPago, "E");
  }
}

TEST(CobroAlb, KeysChooseTheFormOfPaymentAndTheEmployeeIsKeptPerCompany) {
  Caja e;
  frmCobroAlbLogica l;
  l.Abre(10);
  struct Caso {
    const char* tecla;
    int posicion;
    const char* codigo;
  } casos[] = {{"B", 1, "B"}, {"T", 2, "J"}, {"e", 0, "E"}};
  for (const Caso& c : casos) {
    EXPECT_TRUE(l.Tecla(c.tecla));
    EXPECT_EQ(l.cmbFPago, c.posicion);
    EXPECT_EQ(frmCobroAlbLogica::CodigoFormaPago(l.cmbFPago), c.codigo);
  }
  EXPECT_EQ(frmCobroAlbLogica::CodigoFormaPago(3), "T");
  l.txtCli = "4";
  l.Cobrar(true);
  EXPECT_TRUE(l.Imprimir);
  frmCobroAlbLogica siguiente;
  siguiente.Abre(10);
  EXPECT_EQ(siguiente.txtCli, "4");
  MMain::CodEmpresa = 8;
  frmCobroAlbLogica otra;
  otra.Abre(10);
  EXPECT_EQ(otra.txtCli, "");
  EXPECT_TRUE(otra.Tecla("ESC"));
  EXPECT_EQ(otra.Tag, "ESC");
}

TEST(ConTicket, FirstOpeningRoundTripAndTheMissingPrinter) {
  Caja e;
  ConTicket::Ajustes a = ConTicket::Lee();
  EXPECT_EQ(a.FDuderea, "");
  EXPECT_FALSE(a.chkTicket || a.chkIva);
  EXPECT_EQ(a.optimp, 0);
  a.FDuderea = "T1";
  a.chkTicket = true;
  a.optimp = 2;
  a.Impresora = "TICKETS";
  a.Com1 = "GRACIAS";
  ASSERT_TRUE(ConTicket::Graba(a));
  const ConTicket::Ajustes b = ConTicket::Lee();
  EXPECT_EQ(b.FDuderea, "T1");
  EXPECT_TRUE(b.chkTicket);
  EXPECT_FALSE(b.chkIva);
  EXPECT_EQ(b.optimp, 2);
  EXPECT_EQ(b.Impresora, "TICKETS");
  EXPECT_EQ(b.Com1, "GRACIAS");
  EXPECT_EQ(Ficini::LeerValorIni("Tickets", "chkIva", kIni), "0");
  Ficini::GrabarValorIni("Tickets", "optimp", "7", kIni);
  EXPECT_EQ(ConTicket::Lee().optimp, 0);

  QString impresora = "TICKETS";
  EXPECT_EQ(ConTicket::EligeImpresora({"LASER", "TICKETS"}, impresora), 1);
  impresora = "VIEJA";
  EXPECT_EQ(ConTicket::EligeImpresora({"LASER", "TICKETS"}, impresora), 0);
  EXPECT_EQ(impresora, "LASER");
  impresora = "";
  EXPECT_EQ(ConTicket::EligeImpresora({"LASER"}, impresora), -1);
  impresora = "VIEJA";
  EXPECT_EQ(ConTicket::EligeImpresora({}, impresora), -1);
  EXPECT_EQ(impresora, "VIEJA");
}

}  // namespace
