// The de-registration, duplicate, extension, data-request, request and
// miscellaneous-procedure documents without their windows: the rules of each
// kind, the checks in their order, what the save stores, the print each one
// asks for, the record of the miscellaneous procedures and the one row a case
// file keeps.

#include "../TraficoPrueba.h"
#include "support/InvarianteTasas.h"
#include "traffic/documents/DocumentosVarios.h"
#include "traffic/documents/Impresion.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/documents/TramitesLogica.h"
#include "traffic/documents/ValorColumna.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace {

using namespace documentos;
using testing_support::ScriptedMessages;

QDateTime dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

struct Docs : trafico_prueba::Trafico {
  ScriptedMessages msgs;
  Docs() {
    msgs.allowUnscripted();
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli, Exp_FPres) VALUES (120, 0, 20, NULL)");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_nom, Cli_ape1, Cli_FNac, Cli_LgNac) "
                 "VALUES (20, '11111111H', 0, 'ANA', 'PEREZ', ?, 'LUGO')",
                 {dia(QDate(1980, 5, 1))});
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_nom, dir_ape1, dir_ape2, dir_pais, "
                        "Dir_PF, Dir_dom) VALUES ('11111111H', 0, 'ANA', 'PEREZ', 'GOMEZ', 'ES', 'S', 'RUA NOVA')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_mat, Ref_bas, Ref_Nive) "
                 "VALUES ('1234BCD', 'SEAT', 'IBIZA', ?, 'VSSZZZ6JZ1R123456', '')",
                 {dia(QDate(2010, 3, 15))});
    Impresion().Registro.clear();
  }
  template <class L>
  void abre(L& l, int tipo = 0) {
    l.PonMiembro("Expediente", 120);
    l.PonMiembro("Matricula", "1234BCD");
    l.PonMiembro("CodCli", "20");
    l.PonMiembro("PantaSiga", true);
    if (tipo) l.PonMiembro("TipoTramite", tipo);
    l.Carga();
  }
  QVariant presentacion() { return valor("SELECT Exp_FPres FROM Expedien WHERE Exp_num = 120"); }
  QStringList textos() {
    QStringList r;
    for (const auto& a : msgs.asked()) r << a.text;
    return r;
  }
};

// ---- de-registration --------------------------------------------------------

TEST(DocBaja, FifteenYearsTodayGivesTheNoticeADayLaterNot) {
  Docs d;
  const QDate hoy(2026, 12, 30);
  struct Caso {
    QDate matriculacion;
    bool aviso;
  } casos[] = {{QDate(2011, 12, 30), true}, {QDate(2011, 12, 31), false}, {QDate(2001, 6, 1), true}};
  for (const Caso& c : casos) {
    d.bd().execute("UPDATE Referen SET Ref_mat = ?", {dia(c.matriculacion)});
    frmDocBajaLogica l(d.bd());
    d.abre(l);
    d.msgs.clear();
    ASSERT_TRUE(l.PrimeraActivacion(hoy));
    const bool visto = !d.msgs.asked().empty() && d.msgs.last().text.startsWith("EL VEHICULO TIENE MAS DE 15");
    EXPECT_EQ(visto, c.aviso) << c.matriculacion.toString().toStdString();
    if (visto) {
      EXPECT_EQ(d.msgs.last().text, QString::fromUtf8("EL VEHICULO TIENE MAS DE 15 AÑOS.\r\n\r\nSí se trata de una BAJA "
                                                      "DEFINITIVA. \r\nEstá exento de pagar tasas\r\nNo necesita "
                                                      "presentar impuesto de circulación.\r\n"));
    }
    // It only informs.
    EXPECT_FALSE(l.marca("Baja_Def"));
    EXPECT_EQ(l.EtiquetaVehiculo, "SEAT :  IBIZA");
  }
  d.bd().execute("DELETE FROM Referen");
  frmDocBajaLogica l(d.bd());
  d.abre(l);
  EXPECT_FALSE(l.PrimeraActivacion(hoy));
  EXPECT_EQ(d.msgs.last().text, "Debe introducir primero los datos del vehiculo");
}

TEST(DocBaja, KindsExclusiveTransferAndBackStoresNoAcquirer) {
  Docs d;
  frmDocBajaLogica l(d.bd());
  d.abre(l);
  EXPECT_EQ(l.Tag, "0");
  EXPECT_EQ(l.texto("Baja_TActuacion"), "0");
  EXPECT_FALSE(l.marca("Baja_Temp") || l.marca("Baja_Def"));
  // Definitive: the country only for reasons 1 and 2.
  l.pon("Baja_Def", true);
  l.MarcaTipoBaja("chkBajaDef", true);
  EXPECT_EQ(l.texto("Baja_DMotivos"), "0");
  EXPECT_FALSE(l.PaisHabilitado);
  for (const char* m : {"1", "2", "3"}) {
    l.pon("Baja_DMotivos", m);
    l.CambiaMotivoDefinitivo();
    EXPECT_EQ(l.PaisHabilitado, QString(m) != "3") << m;
  }
  // Temporary unmarks the definitive and empties its reason.
  l.pon("Baja_Temp", true);
  l.MarcaTipoBaja("chkBajaTemp", true);
  EXPECT_FALSE(l.marca("Baja_Def"));
  EXPECT_EQ(l.texto("Baja_DMotivos"), "");
  EXPECT_EQ(l.texto("Baja_TMotivos"), "0");
  EXPECT_EQ(l.TipoTasa(), "B");
  // "3 - TRANSFERENCIA": the acquirer, "0 - VENTA" and the sale date.
  l.pon("Baja_Fecha", QDate(2026, 12, 1));
  l.pon("Baja_TMotivos", "3");
  l.MarcaTipoBaja("chkBajaTemp", true);
  EXPECT_TRUE(l.AdquirenteHabilitado);
  EXPECT_EQ(l.texto("Baja_MTrans"), "0");
  EXPECT_EQ(l.fecha("Baja_FVenta"), QDate(2026, 12, 1));
  EXPECT_EQ(l.TipoTasa(), "N");
  l.pon("Baja_NifA", "22222222J");
  l.pon("Baja_NDIRA", 3.0);
  // And back to another reason: no acquirer.
  l.pon("Baja_TMotivos", "1");
  l.MarcaTipoBaja("chkBajaTemp", true);
  EXPECT_FALSE(l.AdquirenteHabilitado);
  EXPECT_EQ(l.texto("Baja_NifA"), "0");
  EXPECT_FALSE(l.fecha("Baja_FVenta").isValid());
  l.pon("Baja_CPro", "27");
  l.pon("Baja_Jef", "LUGO");
  l.pon("Baja_CPais", "FR");
  l.pon("Baja_Ser", "0 ");
  ASSERT_TRUE(l.GrabaDocumento());
  EXPECT_EQ(l.Tag, "4");
  EXPECT_EQ(d.valor("SELECT Baja_NifA FROM DocBaja WHERE Baja_Exp = 120").toString(), "0");
  EXPECT_EQ(d.valor("SELECT Baja_NDirA FROM DocBaja WHERE Baja_Exp = 120").toInt(), 0);
  EXPECT_EQ(d.valor("SELECT Baja_CPais FROM DocBaja WHERE Baja_Exp = 120").toString(), "");
  EXPECT_EQ(d.valor("SELECT Baja_Ser FROM DocBaja WHERE Baja_Exp = 120").toString(), "0 ");
  EXPECT_EQ(d.valor("SELECT Baja_Temp FROM DocBaja WHERE Baja_Exp = 120").toInt(), 1);
  EXPECT_TRUE(d.textos().contains(QString::fromUtf8("¿Desea imprimir la solicitud de Baja?")));
  EXPECT_EQ(Impresion().Registro, QStringList{"ImprimeSolicitud 120 4"});
}

TEST(DocBaja, ChecksInTheirOrderAndTheTransferNotification) {
  Docs d;
  struct Caso {
    const char* nombre;
    std::function<void(frmDocBajaLogica&)> prepara;
    const char* foco;
    const char* mensaje;
  };
  auto completo = [](frmDocBajaLogica& l) {
    l.pon("Baja_CPro", "27");
    l.pon("Baja_Jef", "LUGO");
    l.pon("Baja_Temp", true);
    l.MarcaTipoBaja("chkBajaTemp", true);
  };
  const std::vector<Caso> casos = {
      {"province", [&](auto& l) { completo(l); l.pon("Baja_CPro", ""); }, "txtCProv",
       "El codigo de la Jefatura de Tráfico no puede ser una cadena de longitud 0"},
      {"office", [&](auto& l) { completo(l); l.pon("Baja_Jef", " "); }, "txtJefatura",
       "La Jefatura de Tráfico no puede ser una cadena de longitud 0"},
      {"no kind", [&](auto& l) { completo(l); l.MarcaTipoBaja({}, false); }, "chkBajaTemp",
       "Debe especificar un tipo de baja"},
      {"country", [&](auto& l) {
         completo(l);
         l.pon("Baja_Def", true);
         l.MarcaTipoBaja("chkBajaDef", true);
         l.pon("Baja_DMotivos", "1");
         l.CambiaMotivoDefinitivo();
         l.pon("Baja_CPais", "FR");
       }, "txtCPais", "Debe especificar el país de destino"},
      {"acquirer", [&](auto& l) { completo(l); l.pon("Baja_TMotivos", "3"); l.MarcaTipoBaja("chkBajaTemp", true); },
       "txtNIFA", "Debe especificar el N.I.F. del adquirente."},
  };
  for (const Caso& c : casos) {
    frmDocBajaLogica l(d.bd());
    // Outside the EU only "US".
    l.Pais = [](QString& codigo, std::uint8_t lista) {
      return lista == 1 && codigo == "US" ? QString("ESTADOS UNIDOS") : lista == 2 && codigo == "FR" ? QString("FRANCIA") : QString();
    };
    d.abre(l);
    c.prepara(l);
    d.msgs.clear();
    EXPECT_FALSE(l.GrabaDocumento()) << c.nombre;
    EXPECT_EQ(l.Foco, c.foco) << c.nombre;
    EXPECT_EQ(d.msgs.last().text, QString::fromUtf8(c.mensaje)) << c.nombre;
    EXPECT_EQ(d.cuenta("DocBaja"), 0) << c.nombre;
  }
  // A transfer de-registration with its acquirer prints the notification.
  frmDocBajaLogica l(d.bd());
  d.abre(l);
  completo(l);
  l.pon("Baja_TMotivos", "3");
  l.MarcaTipoBaja("chkBajaTemp", true);
  l.pon("Baja_NifA", "22222222J");
  ASSERT_TRUE(l.GrabaDocumento());
  EXPECT_TRUE(d.textos().contains(QString::fromUtf8("¿Desea imprimir la Notificación de Transmisión?")));
  EXPECT_EQ(Impresion().Registro, QStringList{"ImprimeSolicitud 120 5"});
  // Reopened: the stored kind and reason, the acquirer frame on.
  frmDocBajaLogica otra(d.bd());
  d.abre(otra);
  EXPECT_EQ(otra.Tag, "4");
  EXPECT_TRUE(otra.AdquirenteHabilitado);
  EXPECT_EQ(otra.texto("Baja_NifA"), "22222222J");
}

// ---- duplicate and extension ------------------------------------------------

TEST(DocDupli, DefaultsCaptionVehicleLabelAndPrintKinds) {
  Docs d;
  frmDocDupliLogica l(d.bd(), false);
  d.abre(l);
  EXPECT_EQ(l.Tag, "0");
  EXPECT_EQ(l.Titulo, "Solicitud de Duplicados de :  PERMISO DE CONDUCCION");
  EXPECT_EQ(l.EtiquetaVehiculo, "SOLICITUD DE DUPLICADO");
  d.bd().execute("UPDATE Referen SET Ref_mat = NULL");
  ASSERT_TRUE(l.PrimeraActivacion());
  l.pon("Dup_Tipo", "2");
  l.AjustaTipoDuplicado();
  EXPECT_EQ(d.msgs.last().text, QString::fromUtf8("Faltan datos necesarios del vehículo."));
  EXPECT_EQ(l.EtiquetaVehiculo, "SEAT :  IBIZA");
  l.pon("Dup_Tipo", "0");
  l.AjustaTipoDuplicado();
  EXPECT_EQ(l.EtiquetaVehiculo, "SOLICITUD DE DUPLICADO");
  // Required fields, then the save with the lists untouched.
  d.msgs.clear();
  EXPECT_FALSE(l.GrabaDocumento());
  EXPECT_EQ(d.msgs.last().text, QString::fromUtf8("La Jefatura de Tráfico no puede estar en blanco"));
  l.pon("Dup_Jef", "LUGO");
  EXPECT_FALSE(l.GrabaDocumento());
  EXPECT_EQ(l.Foco, "txtPermiso");
  l.pon("Dup_Permiso", "B");
  ASSERT_TRUE(l.GrabaDocumento());
  EXPECT_EQ(l.Tag, "5");
  EXPECT_EQ(d.valor("SELECT Dup_Tipo FROM DocDupli WHERE Dup_Exp = 120").toString(), "0");
  EXPECT_EQ(d.valor("SELECT Dup_Motivos FROM DocDupli WHERE Dup_Exp = 120").toString(), "0");
  EXPECT_TRUE(d.textos().contains(QString::fromUtf8("¿Desea imprimir la solicitud de  PERMISO DE CONDUCCION?")));
  EXPECT_EQ(d.presentacion().toDate(), QDate::currentDate());

  frmDocDupliLogica p(d.bd(), true);
  d.abre(p);
  p.pon("Pro_Jef", "LUGO");
  p.pon("Pro_Permiso", "B");
  EXPECT_FALSE(p.GrabaDocumento());
  EXPECT_EQ(d.msgs.last().text, QString::fromUtf8("El Nº de Centro de Reconocimiento no puede estar en blanco"));
  p.pon("Pro_CRecon", "123");
  ASSERT_TRUE(p.GrabaDocumento());
  EXPECT_EQ(p.Tag, "2");
  EXPECT_EQ(Impresion().Registro, QStringList({"ImprimeDocumentoTrafico 6 120 120", "ImprimeDocumentoTrafico 7 120 120"}));
  // Deleting empties the presentation date, unless the case file is presented.
  ASSERT_TRUE(p.Borra());
  EXPECT_EQ(p.Tag, "0");
  EXPECT_EQ(d.cuenta("DocPro"), 0);
  EXPECT_EQ(d.presentacion().toDate().year(), 1900);
  d.bd().execute("UPDATE Expedien SET Exp_Est = 6, Exp_FPres = ?", {dia(QDate(2026, 1, 2))});
  frmDocDupliLogica q(d.bd(), false);
  d.abre(q);
  ASSERT_TRUE(q.Borra());
  EXPECT_EQ(d.presentacion().toDate(), QDate(2026, 1, 2));
}

TEST(DocDupli, MissingClientClosesTheWindow) {
  Docs d;
  d.bd().execute("DELETE FROM Clientes");
  for (bool prorroga : {false, true}) {
    frmDocDupliLogica l(d.bd(), prorroga);
    d.abre(l);
    EXPECT_FALSE(l.PrimeraActivacion());
    EXPECT_EQ(d.msgs.last().text.startsWith("Error en la tabla de clientes. No existe el cliente"), true);
    EXPECT_EQ(d.msgs.last().text.endsWith("."), !prorroga);
  }
}

// ---- data request ------------------------------------------------------------

TEST(SolDatos, PlateOrChassisChecksAndTheUntouchedColumns) {
  Docs d;
  struct Caso {
    const char* placa;
    const char* bastidor;
    const char* mensaje;  // empty: saved
  } casos[] = {
      {"123456", "", "Matrícula incorrecta."},
      {"1234567890", "", "Matrícula incorrecta."},
      {"", "AB", "Nº de bastidor incorrecto."},
      {"", "", "Debe cubrir un identificador para el vehículo. "},
      {"", "VSSZZZ6JZ1R123456", ""},
      {"", "VSSZZZ6JZ\r\n1R12345", ""},  // a pasted line break is a blank
  };
  for (const Caso& c : casos) {
    d.bd().execute("DELETE FROM DocSolDat");
    FrmSolDatosLogica l(d.bd());
    d.abre(l);
    EXPECT_EQ(l.Tag, "0");
    EXPECT_EQ(l.IndiceMotivo(), 0);
    EXPECT_TRUE(l.MatriculaHabilitada);
    EXPECT_FALSE(l.BastidorHabilitado);
    l.pon("Sol_SegDat", c.placa);
    l.pon("Sol_TerDat", c.bastidor);
    d.msgs.clear();
    const bool grabado = l.GrabaDocumento();
    EXPECT_EQ(grabado, QString(c.mensaje).isEmpty()) << c.placa << c.bastidor;
    if (!grabado) {
      EXPECT_EQ(d.msgs.last().text, QString::fromUtf8(c.mensaje));
    }
    // The empty fee was asked first, and Yes went on.
    EXPECT_EQ(d.msgs.asked().front().text, QString::fromUtf8("No ha rellenado la Tasa. ¿Desea continuar de todas Formas?"));
    EXPECT_EQ(d.cuenta("DocSolDat"), grabado ? 1 : 0);
  }
  EXPECT_EQ(d.valor("SELECT Sol_TerDat FROM DocSolDat").toString(), "VSSZZZ6JZ 1R12345");
  // The columns this window does not own stay as they are.
  d.bd().execute("UPDATE DocSolDat SET Sol_PrimDat = '3', Sol_CodJef = '27', Sol_Obs = 'NOTA', Sol_Dato7 = 'X1'");
  FrmSolDatosLogica l(d.bd());
  d.abre(l);
  EXPECT_EQ(l.Tag, "4");
  EXPECT_EQ(l.IndiceMotivo(), 3);
  EXPECT_TRUE(l.BastidorHabilitado);
  EXPECT_FALSE(l.MatriculaHabilitada);
  l.CambiaMatricula("1234BCD");
  EXPECT_EQ(l.texto("Sol_TerDat"), "");
  ASSERT_TRUE(l.GrabaDocumento());
  EXPECT_EQ(l.Tag, "4");
  auto rs = d.bd().query("SELECT Sol_SegDat, Sol_TerDat, Sol_CodJef, Sol_Obs, Sol_Dato7 FROM DocSolDat");
  EXPECT_EQ(rs->value(0).toString(), "1234BCD");
  EXPECT_EQ(rs->value(1).toString(), "");
  EXPECT_EQ(rs->value(2).toString(), "27");
  EXPECT_EQ(rs->value(3).toString(), "NOTA");
  EXPECT_EQ(rs->value(4).toString(), "X1");
}

// ---- miscellaneous requests ---------------------------------------------------

TEST(DocVar, RequestCutIntoSevenPiecesAtBlanks) {
  struct Caso {
    QString texto;
    QStringList piezas;  // the pieces up to the last non-empty one
    bool cabe;
  };
  const QString sesenta(60, 'A'), setenta(70, 'B');
  const std::vector<Caso> casos = {
      {"HOLA MUNDO", {"HOLA ", "MUNDO"}, true},
      {"", {}, true},
      {"PALABRA", {"", "PALABRA"}, true},
      // A run of 60 without a blank is cut at 60; no text is lost.
      {setenta + " FIN", {QString(60, 'B'), "BBBBBBBBBB FIN"}, true},
      {sesenta, {sesenta}, true},
      // Eight runs of 60 do not fit in seven pieces.
      {QString(480, 'C'), {}, false},
  };
  for (const Caso& c : casos) {
    std::array<QString, 7> p;
    EXPECT_EQ(frmDocVarLogica::DivideTexto(c.texto, p), c.cabe) << c.texto.size();
    if (!c.cabe) continue;
    QStringList hasta;
    int ultimo = -1;
    for (int i = 0; i < 7; ++i)
      if (!p[size_t(i)].isEmpty()) ultimo = i;
    for (int i = 0; i <= ultimo; ++i) hasta << p[size_t(i)];
    EXPECT_EQ(hasta, c.piezas) << c.texto.toStdString();
    for (const QString& s : p) EXPECT_LE(s.size(), 60);
  }
}

TEST(DocVar, KindsStoreTheirColumnsAndTheRequestRoundTrips) {
  Docs d;
  // Kind 12 saved at once: origin 0, empty class, number and body, empty date.
  frmDocVarLogica canje(d.bd());
  canje.PonMiembro("Tipo", 12);
  d.abre(canje);
  EXPECT_EQ(canje.Tag, "0");
  ASSERT_TRUE(canje.GrabaDocumento());
  EXPECT_EQ(canje.Tag, "12");
  auto rs = d.bd().query("SELECT Var_Dato1, Var_Dato2, Var_DatoL1, Var_Fecha FROM DocVar WHERE Var_TipDoc = 12");
  EXPECT_EQ(rs->value(0).toString(), "0");
  EXPECT_EQ(rs->value(1).toString(), "");
  EXPECT_EQ(rs->value(2).toString(), "");
  EXPECT_EQ(rs->value(3).toDateTime().date().year(), 1900);
  rs.reset();
  // Kind 13: the training centre in the first piece, the empty date.
  frmDocVarLogica ciclo(d.bd());
  ciclo.PonMiembro("Tipo", 13);
  d.abre(ciclo);
  ciclo.pon("Var_Dato1", "2");
  ciclo.pon("Var_DatoL1", "IES DE LUGO");
  ciclo.pon("Var_Fecha", QDate(2020, 1, 1));
  ASSERT_TRUE(ciclo.GrabaDocumento());
  EXPECT_EQ(d.valor("SELECT Var_DatoL1 FROM DocVar WHERE Var_TipDoc = 13").toString(), "IES DE LUGO");
  EXPECT_EQ(d.valor("SELECT Var_DatoL2 FROM DocVar WHERE Var_TipDoc = 13").toString(), "");
  EXPECT_EQ(d.valor("SELECT Var_Fecha FROM DocVar WHERE Var_TipDoc = 13").toDateTime().date().year(), 1900);
  // Kind 14: 130 characters with blanks come back unchanged.
  QString texto;
  while (texto.size() < 130) texto += "SOLICITO DATOS ";
  texto = texto.left(130);
  frmDocVarLogica varias(d.bd());
  varias.PonMiembro("Tipo", 14);
  d.abre(varias);
  varias.Solicitud = texto;
  ASSERT_TRUE(varias.GrabaDocumento());
  EXPECT_GE(d.cuenta("DocVar WHERE Var_TipDoc = 14 AND Var_DatoL3 <> ''"), 1);
  frmDocVarLogica otra(d.bd());
  otra.PonMiembro("Tipo", 14);
  d.abre(otra);
  EXPECT_EQ(otra.Tag, "14");
  EXPECT_EQ(otra.Solicitud, texto);
  // A text that does not fit is refused, the stored one kept.
  otra.Solicitud = QString(480, 'C');
  EXPECT_FALSE(otra.GrabaDocumento());
  EXPECT_EQ(otra.Foco, "txtObserva");
  frmDocVarLogica tercera(d.bd());
  tercera.PonMiembro("Tipo", 14);
  d.abre(tercera);
  EXPECT_EQ(tercera.Solicitud, texto);
  EXPECT_EQ(Impresion().Registro, QStringList({"ImprimeDocumentoTrafico 12 120 120", "ImprimeDocumentoTrafico 13 120 120",
                                               "ImprimeDocumentoTrafico 14 120 120"}));
  EXPECT_TRUE(d.textos().contains("¿Desea imprimir la solicitud de SOLICITUD DE CUESTIONES VARIAS?"));
  // No client: the activation closes the window.
  d.bd().execute("DELETE FROM Clientes");
  EXPECT_FALSE(tercera.CompruebaCliente());
  EXPECT_EQ(d.msgs.last().text, "Error en la tabla de clientes. No existe el cliente.");
}

TEST(DocVar, APastedLineBreakOrTabIsStoredAsABlank) {
  Docs d;
  frmDocVarLogica varias(d.bd());
  varias.PonMiembro("Tipo", 14);
  d.abre(varias);
  varias.Solicitud = "PRIMERA LINEA\r\nSEGUNDA\nTERCERA\tCUARTA\rQUINTA";
  ASSERT_TRUE(varias.GrabaDocumento());
  const QString guardado =
      d.valor("SELECT Var_DatoL1 FROM DocVar WHERE Var_TipDoc = 14").toString() +
      d.valor("SELECT Var_DatoL2 FROM DocVar WHERE Var_TipDoc = 14").toString();
  EXPECT_EQ(guardado, "PRIMERA LINEA SEGUNDA TERCERA CUARTA QUINTA");
  EXPECT_EQ(d.cuenta("DocVar WHERE Var_DatoL1 LIKE ? OR Var_DatoL1 LIKE ?", {"%\n%", "%\t%"}), 0);
}

// ---- miscellaneous procedures -------------------------------------------------

TEST(DocTramites, KindsStoreTheirDataAndPrintTheRecordReadAgain) {
  Docs d;
  // Kind 16: plates in fields 2, 5 and 7 move to 1, 2 and 3.
  frmDocTramitesLogica informe(d.bd());
  d.abre(informe, 16);
  EXPECT_EQ(informe.Tag, "0");
  EXPECT_EQ(informe.v.FecPres, QDate::currentDate());
  d.msgs.clear();
  EXPECT_FALSE(informe.GrabaDocumento());
  EXPECT_EQ(d.msgs.last().text, QString::fromUtf8("Debe indicar almenos una matrícula para el informe de vehículos."));
  informe.v.Mat[1] = "1111AAA";
  informe.v.Mat[4] = "2222BBB";
  informe.v.Mat[6] = "3333CCC";
  ASSERT_TRUE(informe.GrabaDocumento());
  EXPECT_EQ(informe.Tag, "16");
  auto rs = d.bd().query("SELECT Matricula1, Matricula2, Matricula3, Matricula4, Refen, CodCliInte FROM DocTramites "
                         "WHERE TipoTramite = 16");
  EXPECT_EQ(rs->value(0).toString(), "1111AAA");
  EXPECT_EQ(rs->value(1).toString(), "2222BBB");
  EXPECT_EQ(rs->value(2).toString(), "3333CCC");
  EXPECT_EQ(rs->value(3).toString(), "");
  EXPECT_EQ(rs->value(4).toString(), "1234BCD");
  EXPECT_EQ(rs->value(5).toInt(), 20);
  rs.reset();
  // The print has the holder and the vehicle of the record read again.
  EXPECT_EQ(Impresion().Registro, QStringList{"ImprimeTramites 120 16 Plantilla solicitudes 2021"});
  EXPECT_EQ(informe.Tramite.NifInte, "11111111H");
  EXPECT_EQ(informe.Tramite.Calle, "RUA NOVA");
  EXPECT_EQ(informe.Tramite.Bast_NIVE, "VSSZZZ6JZ1R123456");

  // Kind 17: a new one starts on the reversal; rehabilitation stores "", "X", 0.
  frmDocTramitesLogica alta(d.bd());
  d.abre(alta, 17);
  EXPECT_TRUE(alta.v.Alta);
  EXPECT_FALSE(alta.v.Rehabilitacion);
  alta.CambiaRehabilitacion(true);
  EXPECT_FALSE(alta.v.Alta);
  EXPECT_FALSE(alta.Motivo2Habilitado);
  EXPECT_EQ(alta.v.Motivo2, -1);
  ASSERT_TRUE(alta.GrabaDocumento());
  rs = d.bd().query("SELECT Matricula1, Matricula2, MotivoTramite FROM DocTramites WHERE TipoTramite = 17");
  EXPECT_EQ(rs->value(0).toString(), "");
  EXPECT_EQ(rs->value(1).toString(), "X");
  EXPECT_EQ(rs->value(2).toInt(), 0);
  rs.reset();
  // Stored with the reversal and motive 2: it opens so.
  d.bd().execute("UPDATE DocTramites SET Matricula1 = 'X', Matricula2 = '', MotivoTramite = 2 WHERE TipoTramite = 17");
  frmDocTramitesLogica otra(d.bd());
  d.abre(otra, 17);
  EXPECT_TRUE(otra.v.Alta);
  EXPECT_EQ(otra.v.Motivo2, 1);
  EXPECT_TRUE(otra.Motivo2Habilitado);

  // Kind 19: no fee question; the driver of a new document from the register,
  // the main address first.
  d.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_nom, dir_ape1, dir_ape2, Dir_Prin) "
                        "VALUES ('33333333P', 0, 'LUIS', 'VIEJO', '', NULL), ('33333333P', 1, 'LUIS', 'NUEVO', 'SOTO', 'S')");
  frmDocTramitesLogica conductor(d.bd());
  conductor.CompletaNif = [](const QString& n) { return n == "33333333" ? QString("33333333P") : n; };
  d.abre(conductor, 19);
  EXPECT_FALSE(conductor.TieneTasa());
  conductor.v.NifCH = "33333333";
  d.msgs.clear();
  ASSERT_TRUE(conductor.GrabaDocumento());
  EXPECT_FALSE(d.textos().join("|").contains("Tasa"));
  EXPECT_EQ(conductor.v.NifCH, "33333333P");
  EXPECT_EQ(d.valor("SELECT Ape1CH FROM DocTramites WHERE TipoTramite = 19").toString(), "NUEVO");
}

TEST(DocTramites, AStoredRowWithoutAddressOrVehicleIsFoundAndUpdated) {
  Docs d;
  d.bd().execute("INSERT INTO DocTramites (Expediente, TipoTramite, Refen, CodCliInte, MotivoTramite, Tasa, FechaPres) "
                 "VALUES (120, 15, 'SIN-VEHICULO', 99, 3, '', ?)",
                 {dia(QDate(2026, 2, 3))});
  frmDocTramitesLogica l(d.bd());
  d.abre(l, 15);
  EXPECT_FALSE(l.Nuevo);
  EXPECT_EQ(l.Tag, "15");
  EXPECT_EQ(l.v.Motivo1, 2);
  EXPECT_EQ(l.v.FecPres, QDate(2026, 2, 3));
  l.v.Motivo1 = 4;
  ASSERT_TRUE(l.GrabaDocumento());
  EXPECT_EQ(d.cuenta("DocTramites"), 1);
  EXPECT_EQ(d.valor("SELECT MotivoTramite FROM DocTramites").toInt(), 5);
  // Loading a kind without a row: everything empty, kind 0, new.
  ClsTramites t;
  t.CargarDatos(120, 18, d.bd());
  EXPECT_TRUE(t.Anadir);
  EXPECT_EQ(t.TipoTramite, 0);
  EXPECT_TRUE(t.Refen.isEmpty());
  // The fee field emptied clears the fee of this document alone.
  d.bd().execute("UPDATE DocTramites SET Tasa = 'A12345678901'");
  d.bd().execute("INSERT INTO DocTramites (Expediente, TipoTramite, Tasa) VALUES (120, 16, 'A99999999999')");
  QString tipo = "tramites";
  ModTasas::QuitaTasaDocumento(120, tipo, "15", d.bd());
  EXPECT_EQ(d.valor("SELECT Tasa FROM DocTramites WHERE TipoTramite = 15").toString(), "");
  EXPECT_EQ(d.valor("SELECT Tasa FROM DocTramites WHERE TipoTramite = 16").toString(), "A99999999999");
  d.bd().execute("DELETE FROM DocTramites WHERE TipoTramite = 16");
  // Deleting removes the row and empties the presentation date.
  ASSERT_TRUE(l.BorraTramite());
  EXPECT_EQ(l.Tag, "0");
  EXPECT_EQ(d.cuenta("DocTramites"), 0);
  EXPECT_EQ(d.presentacion().toDate().year(), 1900);
}

// ---- one row per case file ----------------------------------------------------

TEST(DocumentosVarios, TwoWindowsOnOneNewDocumentLeaveOneRow) {
  Docs d;
  FrmSolDatosLogica a(d.bd()), b(d.bd());
  d.abre(a);
  d.abre(b);
  a.pon("Sol_SegDat", "1234BCD");
  b.pon("Sol_SegDat", "5678CDF");
  ASSERT_TRUE(a.GrabaDocumento());
  d.msgs.clear();
  EXPECT_FALSE(b.GrabaDocumento());
  EXPECT_TRUE(d.msgs.last().text.startsWith("Otro puesto ha grabado este documento"));
  EXPECT_EQ(d.cuenta("DocSolDat"), 1);
  EXPECT_EQ(d.valor("SELECT Sol_SegDat FROM DocSolDat").toString(), "1234BCD");
  frmDocTramitesLogica t1(d.bd()), t2(d.bd());
  d.abre(t1, 18);
  d.abre(t2, 18);
  t1.v.Motivo3 = 0;
  t2.v.Motivo3 = 1;
  ASSERT_TRUE(t1.GrabaDocumento());
  EXPECT_FALSE(t2.GrabaDocumento());
  EXPECT_EQ(d.cuenta("DocTramites"), 1);
  // A stored document changed meanwhile in the same column is refused.
  FrmSolDatosLogica c(d.bd()), e(d.bd());
  d.abre(c);
  d.abre(e);
  c.pon("Sol_SegDat", "9999ZZZ");
  e.pon("Sol_SegDat", "8888YYY");
  ASSERT_TRUE(c.GrabaDocumento());
  EXPECT_FALSE(e.GrabaDocumento());
  EXPECT_EQ(d.valor("SELECT Sol_SegDat FROM DocSolDat").toString(), "9999ZZZ");
}

// The fee of the data request and of a miscellaneous procedure follows the
// transfer's one rule: a stored fee typed over stays held and named until the
// save frees it, typed back nothing changes; the deletion frees it; a case
// file deleted meanwhile refuses the save; at each step the stock and the
// documents agree.
TEST(DocumentosVarios, TheFeeFieldFollowsTheOneRuleOfEveryDocument) {
  Docs d;
  for (int i = 1; i <= 3; ++i)
    d.bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                   "Fic_Expe) VALUES ('A4', ?, ?, ?, 4, '1', 10.05, 0)",
                   {i, dia(QDate(2021, 1, 4)), QString("40000000000%1").arg(i)});
  const QString f1 = "400000000001", f2 = "400000000002", f3 = "400000000003";
  auto titular = [&](const QString& t) { return d.valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = ?", {t}).toInt(); };
  struct Documento {
    const char* nombre;
    const char* tipoExpe;
    const char* columna;  // "Table.Column"
    std::function<std::unique_ptr<DocGestionLogica>()> abre;
    std::function<void(DocGestionLogica&, const QString&)> pon;
    std::function<bool(DocGestionLogica&)> graba, borra;
  };
  const Documento documentos[] = {
      {"data request", "V", "DocSolDat.Sol_Tasa",
       [&] {
         auto l = std::make_unique<FrmSolDatosLogica>(d.bd());
         d.abre(*l);
         l->pon("Sol_SegDat", "1234BCD");
         return std::unique_ptr<DocGestionLogica>(std::move(l));
       },
       [](DocGestionLogica& l, const QString& t) { l.pon("Sol_Tasa", t); },
       [](DocGestionLogica& l) { return static_cast<FrmSolDatosLogica&>(l).GrabaDocumento(); },
       [](DocGestionLogica& l) { return l.Borra(); }},
      {"miscellaneous procedure", "18", "DocTramites.Tasa",
       [&] {
         auto l = std::make_unique<frmDocTramitesLogica>(d.bd());
         d.abre(*l, 18);
         l->v.Motivo3 = 0;
         return std::unique_ptr<DocGestionLogica>(std::move(l));
       },
       [](DocGestionLogica& l, const QString& t) { static_cast<frmDocTramitesLogica&>(l).v.Tasa = t; },
       [](DocGestionLogica& l) { return static_cast<frmDocTramitesLogica&>(l).GrabaDocumento(); },
       [](DocGestionLogica& l) { return static_cast<frmDocTramitesLogica&>(l).BorraTramite(); }},
  };
  for (const Documento& doc : documentos) {
    auto sinFaltas = [&](const char* paso) {
      EXPECT_EQ(invariante_tasas::Incoherencias(d.bd()), QStringList()) << doc.nombre << ": " << paso;
    };
    auto teclea = [&](DocGestionLogica& l, const QString& antes, const QString& ahora) {
      ASSERT_TRUE(l.Tasas.Cambia(120, doc.tipoExpe, doc.columna, antes, ahora, true, d.bd()).admitida);
      doc.pon(l, ahora);
    };
    {  // a fee procedure 16 of the same case file names (the miscellaneous
       // procedure's own column, another row): refused typed and at the save,
       // naming that document
      d.bd().execute("UPDATE FicTasas SET Fic_Expe = 120, Fic_Proceso = NULL WHERE Fic_Tasa = ?", {f3});
      d.bd().execute("INSERT INTO DocTramites (Expediente, TipoTramite, Tasa) VALUES (120, 16, ?)", {f3});
      const QString aviso = QString::fromUtf8("La tasa %1 ya figura en el trámite 16 del expediente 120.").arg(f3);
      auto l = doc.abre();
      const ModTasas::CambioTasa c = l->Tasas.Cambia(120, doc.tipoExpe, doc.columna, "", f3, true, d.bd());
      EXPECT_FALSE(c.admitida) << doc.nombre;
      EXPECT_EQ(c.mensaje, aviso) << doc.nombre;
      doc.pon(*l, f3);
      d.msgs.clear();
      EXPECT_FALSE(doc.graba(*l)) << doc.nombre;
      EXPECT_EQ(d.msgs.last().text, aviso) << doc.nombre;
      EXPECT_EQ(titular(f3), 120);
      sinFaltas("named by another document");
      d.bd().execute("DELETE FROM DocTramites WHERE Expediente = 120");
      d.bd().execute("UPDATE FicTasas SET Fic_Expe = 0, Fic_Proceso = NULL WHERE Fic_Tasa = ?", {f3});
    }
    {  // a fee typed before the stock had it, then imported free with a kind
       // the field does not list (1.5): refused at the save, not taken
      const QString f4 = "400000000004";
      auto l = doc.abre();
      ASSERT_TRUE(l->Tasas.Cambia(120, doc.tipoExpe, doc.columna, "", f4, true, d.bd()).admitida) << doc.nombre;
      doc.pon(*l, f4);
      d.bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                     "Fic_Expe) VALUES ('A5', 1, ?, ?, 1, '5', 10.05, 0)",
                     {dia(QDate(2021, 1, 5)), f4});
      d.msgs.clear();
      EXPECT_FALSE(doc.graba(*l)) << doc.nombre;
      EXPECT_EQ(d.msgs.last().text,
                QString::fromUtf8("La tasa %1 no es de un tipo que admita este documento.").arg(f4))
          << doc.nombre;
      EXPECT_EQ(titular(f4), 0) << doc.nombre;
      EXPECT_EQ(d.cuenta(QString::fromLatin1(doc.columna).section('.', 0, 0)), 0) << doc.nombre;
      d.bd().execute("DELETE FROM FicTasas WHERE Fic_Autoli = 'A5'");
      sinFaltas("a fee of another kind at the save");
    }
    {  // typed into a new document and saved
      auto l = doc.abre();
      teclea(*l, "", f1);
      ASSERT_TRUE(doc.graba(*l)) << doc.nombre;
      EXPECT_EQ(titular(f1), 120);
      sinFaltas("saved");
    }
    {  // typed over and back, left: nothing changed
      auto l = doc.abre();
      teclea(*l, f1, f2);
      EXPECT_EQ(titular(f2), 120);
      EXPECT_EQ(titular(f1), 120);
      teclea(*l, f2, f1);
      EXPECT_EQ(titular(f2), 0);
      EXPECT_TRUE(l->PuedeSalir(f1));
      EXPECT_EQ(titular(f1), 120);
      sinFaltas("typed over and back");
    }
    {  // typed over and saved: the stored one goes with the save
      auto l = doc.abre();
      teclea(*l, f1, f2);
      ASSERT_TRUE(doc.graba(*l)) << doc.nombre;
      EXPECT_EQ(titular(f1), 0);
      EXPECT_EQ(titular(f2), 120);
      sinFaltas("typed over and saved");
    }
    {  // deleted: its fee goes back
      auto l = doc.abre();
      d.msgs.button(seam::Yes);
      ASSERT_TRUE(doc.borra(*l)) << doc.nombre;
      EXPECT_EQ(titular(f2), 0);
      sinFaltas("deleted");
    }
    {  // its case file deleted by another workstation (its fees freed with
       // it) before the save: refused, no row, the fee stays free
      auto l = doc.abre();
      teclea(*l, "", f1);
      d.bd().execute("DELETE FROM Expedien WHERE Exp_num = 120");
      ModTasas::LiberaTasasExpediente(120, d.bd());
      d.msgs.clear();
      EXPECT_FALSE(doc.graba(*l)) << doc.nombre;
      EXPECT_EQ(d.msgs.last().text, MensajeExpedienteBorrado(120)) << doc.nombre;
      EXPECT_EQ(d.cuenta(QString::fromLatin1(doc.columna).section('.', 0, 0)), 0) << doc.nombre;
      l->Tasas.Deja(120, d.bd());
      EXPECT_EQ(titular(f1), 0) << doc.nombre;
      sinFaltas("case file deleted meanwhile");
      d.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli, Exp_FPres) VALUES (120, 0, 20, NULL)");
    }
  }
}

}  // namespace
