// The six document windows on screen: each opens on its case file with its
// panel and toolbar and saves through its fields; the fields' rules that
// live in the widgets (the service codes, the exclusive kinds, plate against
// chassis, the upper-case request, the kind's panel and the hidden fee);
// the fee field of every document window as its window goes unsaved. Each
// saves its picture.

#include "../TraficoPrueba.h"
#include "startup/Claves.h"
#include "support/CajasImporte.h"
#include "support/InvarianteTasas.h"
#include "traffic/documents/CampoTasa.h"
#include "traffic/documents/FrmSolDatos.h"
#include "traffic/documents/Impresion.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/documents/frmDocBaja.h"
#include "traffic/documents/frmDocDupli.h"
#include "traffic/documents/frmDocMat.h"
#include "traffic/documents/frmDocTramites.h"
#include "traffic/documents/frmDocVar.h"
#include "traffic/transfers/frmDocTrans.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <functional>
#include <memory>

namespace {

using testing_support::ScriptedMessages;

void espera() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}
void tecla(QWidget* w, int k, const QString& texto = {}) {
  QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &r);
}
void teclea(QWidget* w, const QString& texto) {
  for (QChar c : texto) tecla(w, c.toUpper().unicode(), QString(c));
}

struct Ventanas : trafico_prueba::Trafico {
  ScriptedMessages msgs;
  Ventanas() {
    msgs.allowUnscripted();
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli) VALUES (120, 0, 20)");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_FNac, Cli_LgNac) "
                 "VALUES (20, '11111111H', 0, ?, 'LUGO')",
                 {QDateTime(QDate(1980, 5, 1), QTime(0, 0))});
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_nom, dir_ape1, dir_ape2) "
                        "VALUES ('11111111H', 0, 'ANA', 'PEREZ', 'GOMEZ')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_mat) VALUES ('1234BCD', 'SEAT', 'IBIZA', ?)",
                 {QDateTime(QDate(2019, 3, 15), QTime(0, 0))});
    documentos::Impresion().Registro.clear();
  }
  void abre(documentos::VentanaDocGestion& w, const char* tipo = nullptr, int kind = 0) {
    w.PonMiembro("ExpeSiga", false);
    w.PonMiembro("PantaSiga", true);
    if (tipo) w.PonMiembro(tipo, kind);
    w.PonMiembro("CodCli", 20);
    w.PonMiembro("Expediente", 120);
    w.PonMiembro("Matricula", "1234BCD");
    w.Carga();
    w.show();
    ASSERT_TRUE(w.PrimeraActivacion());
    espera();
  }
};

TEST(VentanasDocumentos, DeRegistrationStoresServiceCodesAndKeepsKindsExclusive) {
  Ventanas e;
  for (const char* servicio : {"0 - Particular", "10-Ambulancia"}) {
    e.bd().execute("DELETE FROM DocBaja");
    frmDocBaja w;
    w.logica().Pais = [](QString&, std::uint8_t) { return QString(); };
    e.abre(w);
    EXPECT_EQ(w.Tag(), "0");
    EXPECT_FALSE(w.TnTool1->BotonActivo(4));
    EXPECT_EQ(w.lblDatVeh->text(), "SEAT :  IBIZA");
    EXPECT_EQ(w.CmbActu->currentText(), "0 - TITULAR");
    EXPECT_FALSE(w.CmdBTMotivo->isEnabled());
    w.chkBajaDef->click();
    EXPECT_TRUE(w.CmdBDMotivo->isEnabled());
    EXPECT_EQ(w.CmdBDMotivo->currentIndex(), 0);
    w.chkBajaTemp->click();
    EXPECT_FALSE(w.chkBajaDef->isChecked());
    EXPECT_EQ(w.CmdBDMotivo->currentIndex(), -1);
    EXPECT_EQ(w.CmdBTMotivo->currentIndex(), 0);
    w.CmdBTMotivo->setCurrentIndex(3);
    Q_EMIT w.CmdBTMotivo->activated(3);
    EXPECT_TRUE(w.fraAdq->isEnabled());
    EXPECT_EQ(w.CmdBMTrans->currentText(), "0 - VENTA");
    EXPECT_EQ(w.txtTasa->TipoExpe, "N");
    // The acquirer's tax number completed from the register, its name shown.
    w.txtNIFA->setFocus();
    w.txtNIFA->setText("11111111H");
    tecla(w.txtNIFA, Qt::Key_Return);
    EXPECT_EQ(w.txtNDirA->Value(), 0);
    EXPECT_EQ(w.LblNomAdq->text(), "PEREZ GOMEZ ANA");
    w.txtVTasa->setValue(1234.56);
    w.CmdBTMotivo->setCurrentIndex(0);
    Q_EMIT w.CmdBTMotivo->activated(0);
    EXPECT_EQ(w.LblNomAdq->text(), "");
    EXPECT_FALSE(w.fraAdq->isEnabled());
    EXPECT_EQ(w.txtNIFA->text(), "0");
    w.txtCProv->setText("27");
    w.txtJefatura->setText("LUGO");
    w.CmbSer->setCurrentText(QString::fromLatin1(servicio));
    if (QString(servicio).startsWith("0")) {
      ASSERT_TRUE(trafico_prueba::pantallazo(w, "frmDocBaja.png"));
      w.Reverso();
      EXPECT_TRUE(w.ReversoVisible());
      EXPECT_EQ(w.cmdReverso->text(), "An&verso <F3>");
      w.Reverso();
    }
    ASSERT_TRUE(w.Graba());
    EXPECT_EQ(w.Tag(), "4");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(e.valor("SELECT Baja_Ser FROM DocBaja").toString(), QString(servicio).startsWith("0") ? "0 " : "10");
    // The sale value is kept with its cents.
    EXPECT_DOUBLE_EQ(e.valor("SELECT Baja_VVenta FROM DocBaja").toDouble(), 1234.56);
  }
}

TEST(VentanasDocumentos, DuplicateAndExtensionSaveThroughTheirFields) {
  Ventanas e;
  {
    frmDocDupli w;
    e.abre(w);
    EXPECT_EQ(w.windowTitle(), "Solicitud de Duplicados de :  PERMISO DE CONDUCCION");
    EXPECT_EQ(w.CmbDupTipo->currentIndex(), 0);
    EXPECT_EQ(w.CmbDupCausa->currentIndex(), 0);
    EXPECT_FALSE(w.TnTool1->BotonActivo(6));
    w.CmbDupTipo->setCurrentIndex(2);
    Q_EMIT w.CmbDupTipo->activated(2);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Solicitud de Duplicados de :  PERMISO DE CIRCULACION"));
    w.txtJefatura->setText("LUGO");
    w.txtPermiso->setText("B");
    w.chkDupDocFoto->setChecked(true);
    ASSERT_TRUE(trafico_prueba::pantallazo(w, "frmDocDupli.png"));
    ASSERT_TRUE(w.Graba());
    EXPECT_EQ(w.Tag(), "5");
    EXPECT_EQ(e.valor("SELECT Dup_Tipo FROM DocDupli").toString(), "2");
    EXPECT_EQ(e.valor("SELECT Dup_DFoto FROM DocDupli").toInt(), 1);
  }
  frmDocProrroga w;
  e.abre(w);
  EXPECT_EQ(w.windowTitle(), "Solicitud de Prorroga.");
  w.txtJefatura->setText("LUGO");
  w.txtPermiso->setText("B");
  w.txtCenRec->setText("15");
  ASSERT_TRUE(trafico_prueba::pantallazo(w, "frmDocProrroga.png"));
  // Enter in the last field saves.
  tecla(w.txtProOtros1, Qt::Key_Return);
  EXPECT_EQ(w.Tag(), "2");
  EXPECT_EQ(e.valor("SELECT Pro_CRecon FROM DocPro").toString(), "15");
  EXPECT_EQ(documentos::Impresion().Registro,
            QStringList({"ImprimeDocumentoTrafico 6 120 120", "ImprimeDocumentoTrafico 7 120 120"}));
}

TEST(VentanasDocumentos, DataRequestPlateAgainstChassis) {
  Ventanas e;
  FrmSolDatos w;
  e.abre(w);
  EXPECT_EQ(w.CmbMotivo->currentText(), QString::fromUtf8("0 - Posible adquisicion del vehículo "));
  EXPECT_EQ(w.txtFecPres->Value(), QDate::currentDate());
  EXPECT_TRUE(w.txtMatricula->isEnabled());
  EXPECT_FALSE(w.txtBastidor->isEnabled());
  EXPECT_FALSE(w.TnTool1->BotonActivo(4));
  // Enter in an empty plate moves to the chassis instead of saving.
  w.txtMatricula->setFocus();
  tecla(w.txtMatricula, Qt::Key_Return);
  EXPECT_TRUE(w.txtBastidor->isEnabled());
  EXPECT_TRUE(w.isVisible());
  teclea(w.txtBastidor, "VSSZZZ6JZ1R1");
  EXPECT_FALSE(w.txtMatricula->isEnabled());
  w.txtMatricula->setEnabled(true);
  teclea(w.txtMatricula, "1234BCD");
  EXPECT_EQ(w.txtBastidor->text(), "");
  EXPECT_FALSE(w.txtBastidor->isEnabled());
  w.CmbMotivo->setCurrentIndex(3);
  EXPECT_EQ(w.txtmotivo->text(), "3");
  ASSERT_TRUE(trafico_prueba::pantallazo(w, "FrmSolDatos.png"));
  w.txtMatricula->setFocus();
  tecla(w.txtMatricula, Qt::Key_Return);
  EXPECT_EQ(w.Tag(), "4");
  EXPECT_EQ(e.valor("SELECT Sol_PrimDat FROM DocSolDat").toString(), "3");
  EXPECT_EQ(e.valor("SELECT Sol_SegDat FROM DocSolDat").toString(), "1234BCD");
}

TEST(VentanasDocumentos, RequestsShowTheKindsPanel) {
  Ventanas e;
  for (int tipo : {12, 13, 14}) {
    frmDocVar w;
    e.abre(w, "Tipo", tipo);
    EXPECT_EQ(w.PicCanje->isVisible(), tipo == 12);
    EXPECT_EQ(w.PicSolLic->isVisible(), tipo == 13);
    EXPECT_EQ(w.PicCVar->isVisible(), tipo == 14);
    EXPECT_EQ(w.txtCenRec->isVisible(), tipo != 14);
    EXPECT_EQ(w.lblDatVeh->text(), documentos::frmDocVarLogica::TituloTipo(tipo));
    if (tipo == 14) {
      w.txtObserva->setFocus();
      teclea(w.txtObserva, "quiero saber");
      tecla(w.txtObserva, Qt::Key_Return);
      EXPECT_EQ(w.txtObserva->toPlainText(), "QUIERO SABER");
      ASSERT_TRUE(trafico_prueba::pantallazo(w, "frmDocVar.png"));
    }
    ASSERT_TRUE(w.Graba());
    EXPECT_EQ(w.Tag(), QString::number(tipo));
  }
  EXPECT_EQ(e.valor("SELECT Var_DatoL1 FROM DocVar WHERE Var_TipDoc = 14").toString() +
                e.valor("SELECT Var_DatoL2 FROM DocVar WHERE Var_TipDoc = 14").toString(),
            "QUIERO SABER");
}

// A refusal names the columns by the captions the window shows: the logic's
// caption of every column of its row, and of each field the window binds the
// one the user reads for it (its label, a check box's text or its group's
// title; a field with none of its own, or one its kind hides, the one its
// logic holds).
void TitulosComoEnPantalla(documentos::VentanaDocGestion& w, const documentos::DocGestionLogica& l,
                           const QString& quien) {
  SCOPED_TRACE(quien.toStdString());
  QMap<QString, QString> titulos;
  for (const auto& [col, t] : l.Titulos()) titulos.insert(col, t);
  for (const auto& col : l.Columnas())
    EXPECT_FALSE(titulos.value(QString::fromLatin1(col.nombre)).isEmpty()) << col.nombre;
  for (const auto& [col, campo] : w.Enlazados())
    if (const QString t = Mutilidades::TituloDe(campo); !t.isEmpty() && campo->isVisibleTo(&w)) {
      EXPECT_EQ(titulos.value(col).toStdString(), t.toStdString()) << col.toStdString();
    }
}

TEST(VentanasDocumentos, TheRefusalNamesTheFieldsAsEachWindowCaptionsThem) {
  Ventanas e;
  {
    frmDocBaja w;
    w.logica().Pais = [](QString&, std::uint8_t) { return QString(); };
    e.abre(w);
    TitulosComoEnPantalla(w, w.logica(), "frmDocBaja");
  }
  {
    frmDocDupli w;
    e.abre(w);
    TitulosComoEnPantalla(w, w.logica(), "frmDocDupli");
  }
  {
    frmDocProrroga w;
    e.abre(w);
    TitulosComoEnPantalla(w, w.logica(), "frmDocProrroga");
  }
  {
    FrmSolDatos w;
    e.abre(w);
    TitulosComoEnPantalla(w, w.logica(), "FrmSolDatos");
  }
  for (int tipo : {12, 13, 14}) {
    frmDocVar w;
    e.abre(w, "Tipo", tipo);
    TitulosComoEnPantalla(w, w.logica(), "frmDocVar " + QString::number(tipo));
  }
}

// The procedures' record has no bound fields: its refusal names each column
// by the caption the panel of the kind shows for its box.
TEST(VentanasDocumentos, TheProceduresRefusalNamesTheFieldsAsEachKindCaptionsThem) {
  Ventanas e;
  for (int tipo : {15, 16, 17, 18, 19}) {
    SCOPED_TRACE(tipo);
    frmDocTramites w;
    e.abre(w, "TipoTramite", tipo);
    std::vector<std::pair<QString, QWidget*>> cajas = {{"Expediente", w.txtExpediente}, {"Refen", w.txtMatricula},
                                                       {"FechaPres", w.txtFecPres},     {"Tasa", w.txtTasa},
                                                       {"NifCH", w.txtNifCH},           {"NombreCH", w.txtNombreCH},
                                                       {"Ape1CH", w.txtApe1CH},         {"Ape2CH", w.txtApe2CH}};
    for (QComboBox* c : {w.cmbMotivo1, w.cmbMotivo2, w.cmbMotivo3}) cajas.emplace_back("MotivoTramite", c);
    for (int i = 0; i < 8; ++i) cajas.emplace_back(QString("Matricula%1").arg(i + 1), w.txtMat[size_t(i)]);
    cajas.emplace_back("Matricula1", w.chkAlta);
    cajas.emplace_back("Matricula2", w.chkRehabilitacion);
    int vistas = 0;
    for (const auto& [columna, caja] : cajas) {
      if (!caja->isVisibleTo(&w)) continue;
      EXPECT_EQ(db::captionsOf({columna}, w.logica().Titulos()).value(0), Mutilidades::TituloDe(caja))
          << columna.toStdString();
      ++vistas;
    }
    EXPECT_GE(vistas, 4);
  }
}

TEST(VentanasDocumentos, MiscellaneousProceduresOnePanelAKind) {
  Ventanas e;
  for (int tipo : {15, 16, 17, 18, 19}) {
    frmDocTramites w;
    e.abre(w, "TipoTramite", tipo);
    EXPECT_EQ(w.Tag(), "0");
    EXPECT_EQ(w.PicDup->isVisible(), tipo == 15);
    EXPECT_EQ(w.PicInforme->isVisible(), tipo == 16);
    EXPECT_EQ(w.PicAlta->isVisible(), tipo == 17);
    EXPECT_EQ(w.PicPermiso->isVisible(), tipo == 18);
    EXPECT_EQ(w.PicNotificacion->isVisible(), tipo == 19);
    EXPECT_EQ(w.txtTasa->isVisible(), tipo != 19);
    EXPECT_EQ(w.Lblcabe->text(), documentos::frmDocTramitesLogica::TituloTipo(tipo));
    EXPECT_FALSE(w.TnTool1->BotonActivo(4));
    EXPECT_EQ(w.lblDatVeh->text(), tipo == 16 || tipo == 18 ? "" : "SEAT :  IBIZA");
    if (tipo == 17) {
      EXPECT_TRUE(w.chkAlta->isChecked());
      w.chkRehabilitacion->click();
      EXPECT_FALSE(w.chkAlta->isChecked());
      EXPECT_FALSE(w.cmbMotivo2->isEnabled());
      ASSERT_TRUE(trafico_prueba::pantallazo(w, "frmDocTramites.png"));
    }
    if (tipo == 15) w.cmbMotivo1->setCurrentIndex(0);
    if (tipo == 16) {
      w.txtMat[2]->setText("1111AAA");
      tecla(w.txtMat[2], Qt::Key_Return);
      EXPECT_EQ(w.txtMat[0]->text(), "1111AAA");
    }
    if (tipo == 18) w.cmbMotivo3->setCurrentIndex(4);
    if (tipo == 19) {
      // A new document takes the driver's names from the register.
      w.txtNifCH->setText("11111111H");
      tecla(w.txtNifCH, Qt::Key_Return);
      EXPECT_EQ(w.txtNombreCH->text(), "ANA");
      EXPECT_EQ(w.txtApe1CH->text(), "PEREZ");
    }
    ASSERT_TRUE(w.Graba()) << tipo;
    EXPECT_EQ(w.Tag(), QString::number(tipo));
  }
  EXPECT_EQ(e.cuenta("DocTramites"), 5);
}

// The fee field of each document window that has one, as the window goes
// without saving: a fee the field took (typed, then left) is free again
// whether the window is left by its exit or destroyed while shown, a fee its
// stored document names stays held, and the fee stock agrees with the
// documents afterwards.
struct Oficina : Ventanas {
  // A free fee of the first kind the field's picker lists.
  void tasaLibre(const CampoTasa& campo, const QString& tasa, int linea) {
    int grupo = 0;
    QString tipo;
    for (const ModTasas::Entrada& e : ModTasas::EntradasTipo(campo.TipoExpe))
      if (ModTasas::GrupoTipo(e.codigo, grupo, tipo)) break;
    ASSERT_FALSE(tipo.isEmpty()) << campo.TipoExpe.toStdString();
    bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                 "Fic_Expe) VALUES ('A1', ?, ?, ?, ?, ?, 20.05, 0)",
                 {linea, QDateTime(QDate(2021, 1, 4), QTime(0, 0)), tasa, grupo, tipo});
  }
  int titular(const QString& tasa) { return valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = ?", {tasa}).toInt(); }
};

// A document window of case file 120, loaded and shown, and its fee field.
struct Abierta {
  std::unique_ptr<QDialog> ventana;
  CampoTasa* campo = nullptr;
  std::function<bool()> sale;
};

template <class V>
void miembros(V& w) {
  w.PonMiembro("ExpeSiga", false);
  w.PonMiembro("PantaSiga", true);
  w.PonMiembro("CodCli", 20);
  w.PonMiembro("Expediente", 120);
  w.PonMiembro("Matricula", "1234BCD");
}

// The windows of the table, each opened as its document switch opens it.
template <class V>
Abierta gestion(const char* miembro = nullptr, int tipo = 0) {
  auto w = std::make_unique<V>();
  if (miembro) w->PonMiembro(miembro, tipo);
  miembros(*w);
  w->Carga();
  w->show();
  EXPECT_TRUE(w->PrimeraActivacion());
  V* v = w.get();
  return {std::move(w), v->txtTasa, [v] { return v->Sale(); }};
}

Abierta matriculacion() {
  auto w = std::make_unique<frmDocMat>();
  miembros(*w);
  EXPECT_TRUE(w->Carga());
  w->show();
  frmDocMat* v = w.get();
  return {std::move(w), v->txtTasa, [v] { return v->Sale(); }};
}

struct Ventana {
  const char* nombre;
  std::function<Abierta()> abre;
  // Its stored document naming a fee: the table, the fee's column, and the
  // key beside the case file's (the plate, or the procedure's kind).
  const char *tabla, *columna, *expediente, *fila;
  QVariant valorFila;
};

const std::vector<Ventana>& ventanas() {
  static const std::vector<Ventana> v = {
      {"frmDocTrans", [] { return gestion<frmDocTrans>(); }, "DocTrans", "Trans_Tasa", "Trans_Exp", "Trans_Ref",
       "1234BCD"},
      {"frmDocMat", matriculacion, "DocMat", "Mat_Tasa", "Mat_Exp", "Mat_Ref", "1234BCD"},
      {"frmDocTramites 15", [] { return gestion<frmDocTramites>("TipoTramite", 15); }, "DocTramites", "Tasa",
       "Expediente", "TipoTramite", 15},
      {"frmDocTramites 17", [] { return gestion<frmDocTramites>("TipoTramite", 17); }, "DocTramites", "Tasa",
       "Expediente", "TipoTramite", 17},
      {"FrmSolDatos", [] { return gestion<FrmSolDatos>(); }, "DocSolDat", "Sol_Tasa", "Sol_Exp", nullptr, {}},
      {"frmDocBaja", [] { return gestion<frmDocBaja>(); }, "DocBaja", "Baja_Tasa", "Baja_Exp", "Baja_Ref", "1234BCD"},
  };
  return v;
}

// Types the fee into the field and leaves it, as a user does: the field
// takes it from the stock.
void toma(Abierta& a, const QString& tasa) {
  a.ventana->activateWindow();
  a.campo->setFocus();
  espera();
  a.campo->setText(tasa);
  a.campo->clearFocus();
  espera();
}

// The save button of each document window, with "1e3" typed in an amount
// box: nothing is stored, and the refusal names the box by its caption.
TEST(CampoTasaVentanas, ASaveWithATextNoAmountStoresNothingAndNamesTheBox) {
  for (const Ventana& v : ventanas()) {
    Oficina e;
    Abierta a = v.abre();
    ASSERT_TRUE(a.ventana) << v.nombre;
    a.ventana->activateWindow();
    espera();
    testing_support::CajasImporte cajas;
    cajas.prueba(a.ventana.get(), e.msgs, QString::fromLatin1(v.nombre));
    EXPECT_TRUE(cajas.fallos.isEmpty()) << cajas.fallos.join("\n").toStdString();
    if (a.ventana->findChild<QWidget*>("BotGra") && !a.ventana->findChildren<TnControl::txtNum*>().isEmpty()) {
      EXPECT_GE(cajas.grabaciones, 1) << v.nombre << ": its save button was not tried";
    }
    EXPECT_EQ(e.valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 120").arg(v.tabla, v.expediente)).toInt(), 0)
        << v.nombre << ": a document was stored";
  }
}

TEST(CampoTasaVentanas, AFeeTakenAndNotSavedIsFreeWhenTheWindowGoes) {
  for (const Ventana& v : ventanas()) {
    for (const bool destruida : {false, true}) {
      const std::string caso = std::string(v.nombre) + (destruida ? ", destroyed while shown" : ", left by its exit");
      Oficina e;
      [&] {
        Abierta a = v.abre();
        ASSERT_TRUE(a.ventana && a.campo && a.campo->isVisible()) << caso;
        e.tasaLibre(*a.campo, "10000000001", 1);
        toma(a, "10000000001");
        ASSERT_EQ(e.titular("10000000001"), 120) << caso << ": the field did not take the fee";
        if (!destruida) {
          // A new document asks the deletion key for the fee it lets go.
          e.msgs.text(QString::fromLatin1(Claves::BorradoDefecto));
          EXPECT_TRUE(a.sale()) << caso;
        }
        a.ventana.reset();
        espera();
        EXPECT_EQ(e.titular("10000000001"), 0) << caso << ": the fee the window took stays held";
        EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()).join("; ").toStdString(), "") << caso;
      }();
    }
  }
}

// A stored document whose field took another fee, destroyed while shown:
// the stored fee stays held and named, the other goes back.
TEST(CampoTasaVentanas, AStoredDocumentKeepsItsFeeWhenItsWindowIsDestroyed) {
  for (const Ventana& v : ventanas()) {
    Oficina e;
    [&] {
      QString columnas = QString::fromLatin1(v.expediente) + ", " + v.columna;
      db::Params valores{120, "10000000001"};
      if (v.fila) {
        columnas += QStringLiteral(", ") + v.fila;
        valores.push_back(v.valorFila);
      }
      e.bd().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?%3)")
                         .arg(v.tabla, columnas, v.fila ? QStringLiteral(", ?") : QString()),
                     valores);
      Abierta a = v.abre();
      ASSERT_TRUE(a.ventana && a.campo) << v.nombre;
      e.tasaLibre(*a.campo, "10000000001", 1);
      e.tasaLibre(*a.campo, "10000000002", 2);
      e.bd().execute("UPDATE FicTasas SET Fic_Expe = 120, Fic_Proceso = NULL WHERE Fic_Tasa = '10000000001'");
      ASSERT_EQ(a.campo->text().trimmed(), "10000000001") << v.nombre;
      toma(a, "10000000002");
      ASSERT_EQ(e.titular("10000000002"), 120) << v.nombre << ": the field did not take the fee";
      a.ventana.reset();
      espera();
      EXPECT_EQ(e.titular("10000000001"), 120) << v.nombre << ": the stored fee was let go";
      EXPECT_EQ(e.titular("10000000002"), 0) << v.nombre << ": the fee the window took stays held";
      EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()).join("; ").toStdString(), "") << v.nombre;
    }();
  }
}

}  // namespace
