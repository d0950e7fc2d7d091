// The print preview of every window that asks for one, in the running
// program: each window is opened from where the program opens it (its opener
// by name, as the menus open it) on the demo company and a small fixture,
// asks for its preview through its own print entry where the fixture gives
// its listing rows (else it is handed to the preview as that entry hands it),
// and the preview opens with its pages, handed that window, which it treats
// as it should (left alone, disabled, or its "Desactiva" cleared) while it
// is open and gives its state back when it closes. No message is shown.
// Every source file that asks the report engine for a report is named in the
// table, either with the windows it hands to the preview or with the reason
// it hands none, so that a caller added later is held to it too.

#include "app/ProgramaDemo.h"

#include "cash/FrmCaja.h"
#include "cash/frmLCaja.h"
#include "casefiles/Inicio.h"
#include "casefiles/classic/Frmexpe.h"
#include "collections/remesas/Frmgensop.h"
#include "collections/sepa/FrmMandatoDoc.h"
#include "foundation/Estado.h"
#include "invoicing/charges/VentanasListadosCargos.h"
#include "invoicing/charges/frmCarCliLogica.h"
#include "traffic/documents/frmFicITV.h"
#include "traffic/transport/VentanaTarjeta.h"
#include "traffic/transport/VentanaVisado.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "invoicing/window/Frmduderea.h"
#include "output/FrmLisCrN.h"
#include "output/MICrystal.h"
#include "startup/Frmini1.h"
#include "support/ScriptedMessages.h"
#include "support/Teclado.h"
#include "ui/dialogs/Pantalla.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::espera;
using testing_support::tecla;

// What the preview does with the window that asked for it.
enum class Trato { Nada, Deshabilitada, Desactiva };

// A window handed to the preview: the file whose print entry hands it (under
// src/), what the program opens and how (its opener by name and properties,
// or `abre` when it is reached another way), the window's name. The test
// hands the window to the preview as its print entry does; a row with `pide`
// asks through the window's own print entry instead, and the preview must be
// handed the window named `entregada` (none when empty).
struct Fila {
  const char* llamador;
  QString ventana;
  QString nombre;
  Trato trato = Trato::Desactiva;
  Duderea::Propiedades propiedades = {};
  std::function<void()> abre = {};
  std::function<void(QWidget*)> pide = {};
  QString entregada = {};
  QString pregunta = {};  // a question the entry asks, answered yes
};

// A listing's preview button ("&Pantalla") pressed.
void PulsaPantalla(QWidget* w) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->isVisible() && b->isEnabled() && QString(b->text()).remove(QLatin1Char('&')) == QLatin1String("Pantalla"))
      return b->click();
  ADD_FAILURE() << "no \"Pantalla\" in " << w->objectName().toStdString();
}

// A file that asks the report engine for reports yet hands no window to the
// preview, and why.
struct SinVista {
  const char* llamador;
  const char* motivo;
};

const QList<SinVista>& SinVistas() {
  static const QList<SinVista> l = {
      {"src/cash/Entregas.cpp", "the payment receipt goes to the printer only"},
      {"src/traffic/printing/ModImpGestPDF.cpp", "the traffic applications go to the printer only (every caller)"},
      {"src/foundation/ModFacExpComun.cpp", "the procedure's documents go to the printer only"},
      {"src/foundation/EnganchesComunes.cpp", "the entry point the report engine fills; its callers are rows"},
      {"src/invoicing/emission/EmitirCrystal.cpp", "the emission's entry point; EmitirDriver.cpp is its row"},
      {"src/invoicing/generation/ImpresionAlbaranes.cpp",
       "the delivery notes' printing previews over no window (the delivery-note window's print settings close "
       "before it runs)"},
  };
  return l;
}

// The demo company open on its invoice window, on a 1280 x 800 screen.
class VistasPrevias : public ::testing::Test {
 protected:
  programa_demo::ProgramaDemo programa;
  testing_support::ScriptedMessages& msg = programa.msg;
  testing_support::TestServer& servidor = programa.servidor;

  void SetUp() override {
    ui::FijaAreaPantalla(QRect(0, 0, 1280, 800));
    ASSERT_TRUE(programa.Arranca());
    ASSERT_TRUE(programa.AbreEmpresa());
  }
  void TearDown() override { ui::FijaAreaPantalla({}); }
};

// The visible window of that name: a top-level window or a child of the
// main window's area.
QWidget* Visible(const QString& nombre) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == nombre && w->isVisible() &&
        (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())))
      return w;
  return nullptr;
}

// The source files under src/ that ask the report engine for a report.
QStringList Llamadores() {
  QStringList l;
  static const QRegularExpression llamada(QStringLiteral(R"(\bImprimeInforme\s*\()"));
  const QString src = QStringLiteral(MORVAN_SOURCE_DIR "/src");
  QDirIterator it(src, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    const QString relativo = QStringLiteral("src/") + QDir(src).relativeFilePath(f);
    if (relativo.startsWith(QLatin1String("src/output/"))) continue;  // the engine itself
    QFile fichero(f);
    if (!fichero.open(QIODevice::ReadOnly)) continue;
    if (llamada.match(QString::fromUtf8(fichero.readAll())).hasMatch()) l << relativo;
  }
  l.sort();
  return l;
}

}  // namespace

TEST_F(VistasPrevias, CadaVentanaQueLaPideLaAbre) {
  // A one-row work table and a one-line report in the reports folder: the
  // preview is handed what every caller hands it, a prepared report.
  db::Connection& bd = MMain::ConexionBDEmpresa();
  const QString tabla = QStringLiteral("TVistaPrevia");
  if (bd.tableExists(tabla)) bd.execute("DROP TABLE " + tabla);
  bd.execute("CREATE TABLE " + tabla + " (N INTEGER)");
  bd.execute("INSERT INTO " + tabla + " (N) VALUES (1)");
  QDir().mkpath(MICrystal::CarpetaInformes());
  {
    QFile f(MICrystal::CarpetaInformes() + QStringLiteral("/VistaPrevia.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"j({"detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "{N}"}]}})j");
  }

  // A vehicle with its inspection card, its type and a client for owner and
  // holder: the vehicle card and the cards listing print it.
  MMain::ConexionPrincipal().execute("DELETE FROM VehTipo WHERE VehT_Cod = 41");
  MMain::ConexionPrincipal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (41, 'FURGONETA', 'N')");
  const int cliente = bd.query("SELECT MIN(Cli_cod) FROM Clientes")->value(0).toInt();
  bd.execute("INSERT INTO Referen (Ref_cod, Ref_CITV, Ref_TVeh, Ref_Mar, Ref_ModTipo, Ref_com, Ref_Obser, Ref_cli, "
             "Ref_tit) VALUES ('1234BCD', 'T-1', 41, 'PEGASO', 'KANGOO', '0 ', '03', ?, ?)",
             {QString::number(cliente), QString::number(cliente)});
  // Lines of the employees' cash book that its window (today) and its
  // listing (this month of the working year) print.
  const QDate hoy = QDate::currentDate();
  const QDate delEjercicio(MMain::Ejercicio.toInt(), hoy.month(), 1);
  for (const auto& [linea, dia] : {std::pair{1, hoy}, std::pair{2, delEjercicio}})
    bd.execute("INSERT INTO Caja (Caj_cod, Caj_fecha, Caj_age, Caj_des, Caj_debe, Caj_haber, Caj_Exp, Caj_ET, "
               "Caj_Conta, Caj_CtaCtb, Caj_Estado) VALUES (?, ?, 1, 'COBRO', ?, 0, 0, 'E', 'N', '0', 0)",
               {linea, QDateTime(dia, QTime(0, 0)),
                servidor.isPostgres() ? QVariant(12.35) : QVariant(QStringLiteral("12,35"))});
  // A client's periodic fee whose VAT quota is not its base's.
  bd.execute("INSERT INTO Lineas (Cli_cod, Con_Cod, Lin_des, Lin_bas, Lin_dto, Lin_Iva, Lin_cuo) "
             "VALUES (?, 1, 'CUOTA', 100.5, 0, 21, 20.5)",
             {cliente});
  // Case files of the transport cards and goods visas, whose document button
  // opens their applications.
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (96, 'TARJETA TRANSPORTE', 6)");
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (93, 'VISADO PUBLICO', 7)");
  bd.execute("UPDATE Clientes SET Cli_cola = 1 WHERE Cli_cod = ?", {cliente});
  for (const auto& [n, gestion] : {std::pair{99006, 96}, std::pair{99007, 93}})
    bd.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ges, Exp_ref, Exp_cli, Exp_age, Exp_clic, "
               "Exp_fag, Exp_CAviso, Exp_ini) VALUES (?, 0, 'G', ?, '1234BCD', ?, ?, ?, 'N', 0, ?)",
               {n, gestion, cliente, cliente, cliente, QDateTime(QDate::currentDate(), QTime(0, 0))});
  const auto documento = [](int expediente) {
    return [expediente] {
      casefiles::AbreVentana("Frmexpe", {{"TExpediente", "G"}, {"PantaSiga", true}});
      espera();
      casefiles::Frmexpe* w = casefiles::Frmexpe::Instancia();
      ASSERT_TRUE(w);
      w->txtExpediente->setText(QString::number(expediente));
      tecla(w->txtExpediente, Qt::Key_Return);
      espera();
      tecla(w, Qt::Key_F5);
    };
  };

  const QList<Fila> filas = {
      {"src/cash/FrmCajaLogica.cpp", "FrmCaja", "FrmCaja", Trato::Deshabilitada, {}, {},
       [](QWidget* w) { static_cast<FrmCaja*>(w)->ImprimeListado(); }, "FrmCaja"},
      {"src/cash/FrmCajaEmpLogica.cpp", "FrmCajaEmp", "FrmCajaEmp", Trato::Deshabilitada},
      {"src/cash/frmLCajaLogica.cpp", "frmLCaja", "frmLCaja", Trato::Desactiva, {}, {},
       [](QWidget* w) {
         auto* l = static_cast<frmLCaja*>(w);
         l->txtEmpIni->setText(QStringLiteral("1"));
         l->txtEmpFin->setText(QStringLiteral("1"));
         l->Cmdaceptar->click();
       },
       "frmLCaja"},
      {"src/parties/ModCliCuenta.cpp", "Frmlcuenta", "Frmlcuenta"},
      {"src/casefiles/routines/ModExpeVarios.cpp", "Frmexpe", "Frmexpe", Trato::Nada,
       {{"TExpediente", "G"}, {"PantaSiga", true}}},
      {"src/casefiles/listings/FrmExpEti.cpp", "FrmExpEti", "FrmExpEti", Trato::Desactiva, {}, {}, PulsaPantalla,
       "FrmExpEti"},
      {"src/casefiles/listings/Frmlexpavi.cpp", "Frmlexpavi", "Frmlexpavi"},
      {"src/casefiles/listings/frmLEstadosMandatos.cpp", "frmLEstadosMandatos", "frmLEstadosMandatos"},
      {"src/casefiles/listings/frmlSobExpLogica.cpp", "frmlSobExp", "frmlSobExp", Trato::Desactiva, {}, {},
       PulsaPantalla, "frmlSobExp"},
      {"src/invoicing/emission/EmitirDriver.cpp", "Frmemifac", "Frmemifac", Trato::Desactiva,
       {{"Emitexto", "F"}}},
      {"src/invoicing/emission/EmitirDriver.cpp", "Frmduderea", "Frmduderea", Trato::Nada},
      {"src/invoicing/masters/FrmNotTran.cpp", "FrmNotTran", "FrmNotTran", Trato::Deshabilitada},
      {"src/invoicing/masters/frmValorStock.cpp", "frmValorStock", "frmValorStock"},
      {"src/invoicing/tools/FrmConfiguraDudereaLogica.cpp", "FrmConfiguraDuderea", "FrmConfiguraDuderea",
       Trato::Deshabilitada},
      // The invoice window's menu entry "Discrepancias Bases y Cuotas".
      {"src/foundation/ComunFCuotas.cpp", "Frmduderea", "Frmduderea", Trato::Nada, {}, {},
       [](QWidget*) { Duderea::AperturasMenu().RevisaCuotasLineas(); }, "Frmduderea"},
      {"src/traffic/vehicledata/frmLVeh.cpp", "frmLVeh", "frmLVeh"},
      {"src/traffic/vehicledata/frmLVisados.cpp", "frmLVisados", "frmLVisados"},
      {"src/traffic/vehicledata/FrmItvCaduc.cpp", "FrmItvCaduc", "FrmItvCaduc"},
      {"src/traffic/documents/frmLVtosExcepciones.cpp", "frmLVtosExcepciones", "frmLVtosExcepciones"},
      {"src/mandates/frmLisCV.cpp", "frmLisCV", "frmLisCV"},
      {"src/mandates/frmLisCV.cpp", "FrmListV", "FrmListV", Trato::Desactiva, {{"TipoGest", -10}, {"TipoLis", 1}}},
      {"src/mandates/DocMandato.cpp", "frmDocMandato", "frmDocMandato", Trato::Desactiva, {{"TpMandato", 1}}},
      {"src/collections/bancos/FrmLCobBcoLogica.cpp", "frmLCobBco", "frmLCobBco"},
      // The remittance generation and the mandate documents, as the
      // remittance review's buttons open them.
      {"src/collections/remesas/FrmgensopLogica.cpp", "Frmsopmar", "Frmgensop", Trato::Desactiva, {},
       [] { remesas::Frmgensop::Abre(true); }},
      {"src/collections/sepa/FrmMandatoDocLogica.cpp", "Frmsopmar", "FrmMandatoDoc", Trato::Desactiva, {},
       [] { collections::FrmMandatoDoc::Abre(0, nullptr); }},
      // The listings' common print entry.
      {"src/invoicing/listings/MarcoListado.cpp", "Frmlemi", "Frmlemi"},
      {"src/invoicing/listings/MarcoListado.cpp", "Frmlsec", "Frmlsec"},
      {"src/invoicing/listings/MarcoListado.cpp", "Frmlcon", "Frmlcon"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmTotFac", "frmTotFac"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmLVencim", "frmLVencim"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmListCli", "frmListCli", Trato::Desactiva, {}, {},
       PulsaPantalla, "frmListCli"},
      {"src/invoicing/listings/MarcoListado.cpp", "Frmlreten", "Frmlreten"},
      {"src/invoicing/listings/MarcoListado.cpp", "FrmLCobros", "FrmLCobros"},
      {"src/invoicing/listings/MarcoListado.cpp", "Frmlexpest", "Frmlexpest"},
      {"src/invoicing/listings/MarcoListado.cpp", "Frmltotexp", "Frmltotexp", Trato::Desactiva, {}, {},
       PulsaPantalla, "Frmltotexp"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmEntregaDocu", "frmEntregaDocu"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmExpGest", "frmExpGest"},
      {"src/invoicing/listings/MarcoListado.cpp", "FrmLEstGes", "FrmLEstGes"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmLCtrTiempo", "frmLCtrTiempo"},
      {"src/invoicing/listings/MarcoListado.cpp", "FrmTnLisCon", "FrmTnLisCon"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmImpCliTor", "frmImpCliTor"},
      // The client charges' listing, as the charges window's print button opens it.
      {"src/invoicing/listings/MarcoListado.cpp", "frmCarCli", "frmLCarCli", Trato::Desactiva, {},
       [] { frmLCarCli::Abre(CarCli::kActual, nullptr); }},
      {"src/invoicing/listings/MarcoListado.cpp", "FrmLEmiDes", "FrmLEmiDes"},
      {"src/invoicing/listings/MarcoListado.cpp", "FrmLcuaGes", "FrmLcuaGes"},
      {"src/invoicing/listings/MarcoListado.cpp", "FrmListCliTornal", "FrmListCliTornal"},
      {"src/invoicing/listings/MarcoListado.cpp", "Frmlasig", "Frmlasig"},
      {"src/invoicing/listings/MarcoListado.cpp", "FrmlsupFac", "FrmlsupFac"},
      {"src/invoicing/listings/MarcoListado.cpp", "Frmrelefec", "Frmrelefec"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmlCtaAge", "frmlCtaAge"},
      {"src/invoicing/listings/MarcoListado.cpp", "Frmrelsop", "Frmrelsop"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmLConAlb", "frmLConAlb"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmTotAlb", "frmTotAlb"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmCliSinProg", "frmCliSinProg"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmListaCliTor", "frmListaCliTor"},
      {"src/invoicing/listings/MarcoListado.cpp", "frmTotConceEmp", "frmTotConceEmp"},
      {"src/invoicing/listings/MarcoListado.cpp", "Frmcombinar", "Frmcombinar"},
      {"src/invoicing/listings/MarcoListado.cpp", "Frmeti", "Frmeti"},
      // The transport applications and goods visas from their case files.
      // (The second model's card fills its form instead, as the private visa
      // does.)
      {"src/traffic/transport/SolicitudTarjeta.cpp", "Frmexpe", "Frmsoltar", Trato::Desactiva, {}, documento(99006),
       [](QWidget* w) { static_cast<VentanaTarjeta*>(w)->Imprimir(); }, "Frmsoltar",
       QStringLiteral("¿ Listado de la Tarjeta por pantalla ?")},
      {"src/traffic/transport/VentanaVisado.cpp", "Frmexpe", "frmSolVMer", Trato::Desactiva, {}, documento(99007),
       [](QWidget* w) { static_cast<frmSolVMer*>(w)->VistaAnverso(); }, "frmSolVMer"},
      // The vehicle card and the cards listing close before their preview.
      {"src/traffic/vehicles/frmRefer.cpp", "Frmrefer", "Frmrefer", Trato::Nada, {}, {},
       [](QWidget* w) {
         auto* v = static_cast<frmRefer*>(w);
         v->TxtCod->setText(QStringLiteral("1234BCD"));
         v->EnterMatricula();
         v->TnTool1->Pulsa(6);
       }},
      {"src/traffic/documents/frmFicITV.cpp", "frmFicITV", "frmFicITV", Trato::Nada, {}, {},
       [](QWidget* w) { static_cast<frmFicITV*>(w)->cmdListar->click(); }},
  };

  // Every caller is named.
  QSet<QString> nombrados;
  for (const Fila& f : filas) nombrados << QString::fromLatin1(f.llamador);
  for (const SinVista& s : SinVistas()) nombrados << QString::fromLatin1(s.llamador);
  for (const QString& l : Llamadores()) EXPECT_TRUE(nombrados.contains(l)) << l.toStdString() << " is in no row";

  const QString carpeta = QCoreApplication::applicationDirPath();
  for (const Fila& fila : filas) {
    const std::string donde = fila.ventana.toStdString() + " -> " + fila.nombre.toStdString();
    SCOPED_TRACE(donde);
    bool probada = false;
    // Run once the window is on the screen, inside its loop when it is modal.
    auto prueba = [&](QWidget* w) {
      probada = true;
      const std::size_t antes = msg.asked().size();
      // The window the preview is handed: the one opened, unless it closes
      // first and hands another (or none).
      const QPointer<QWidget> padre = fila.pide ? Visible(fila.entregada) : w;
      const bool conBandera = padre && padre->property("Desactiva").isValid();
      if (fila.trato == Trato::Desactiva) {
        EXPECT_TRUE(conBandera) << "no Desactiva";
        if (conBandera) padre->setProperty("Desactiva", true);
      }
      if (!fila.pregunta.isEmpty()) msg.button(seam::Yes);
      // A window the entry asks for unexpectedly is a failure, and closed.
      QTimer guardia;
      guardia.setInterval(20);
      QObject::connect(&guardia, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d != w) {
          ADD_FAILURE() << "asked " << d->objectName().toStdString();
          d->reject();
        }
      });
      guardia.start();
      if (fila.pide) {
        fila.pide(w);
      } else {
        EXPECT_TRUE(
            MICrystal::ImprimeInforme(tabla, MMain::ConexionBDEmpresa(), QStringLiteral("VistaPrevia.rpt"), true, w));
      }
      espera();
      for (std::size_t i = antes; i < msg.asked().size(); ++i)
        if (msg.asked()[i].text != fila.pregunta) ADD_FAILURE() << msg.asked()[i].text.toStdString();
      ASSERT_TRUE(FrmLisCrN::Existe());
      FrmLisCrN* vista = FrmLisCrN::Instancia();
      EXPECT_TRUE(vista->isVisible());
      ASSERT_TRUE(vista->Crp);
      EXPECT_GE(vista->Crp->pageCount(), 1);
      EXPECT_EQ(vista->FormPadre.data(), padre.data());
      if (padre) {
        switch (fila.trato) {
          case Trato::Nada: EXPECT_TRUE(padre->isEnabled()); break;
          case Trato::Deshabilitada: EXPECT_FALSE(padre->isEnabled()); break;
          case Trato::Desactiva:
            EXPECT_TRUE(padre->isEnabled());
            if (conBandera) {
              EXPECT_FALSE(padre->property("Desactiva").toBool());
            }
            break;
        }
      }
      EXPECT_TRUE(vista->grab().save(carpeta + QStringLiteral("/app_vista_%1_%2_1280x800.png")
                                                   .arg(fila.nombre, QFileInfo(fila.llamador).baseName())));
      vista->close();
      espera();
      EXPECT_FALSE(FrmLisCrN::Existe());
      if (padre) {
        EXPECT_TRUE(padre->isEnabled());
        if (fila.trato == Trato::Desactiva && conBandera) {
          EXPECT_TRUE(padre->property("Desactiva").toBool());
        }
      }
    };
    QPointer<QWidget> abierta;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      if (!probada) {
        if (QWidget* w = Visible(fila.nombre)) {
          abierta = w;
          prueba(w);
          // A window that closed itself may be gone.
          if (auto* d = qobject_cast<QDialog*>(abierta.data()); d && d->isModal()) d->reject();
        }
      }
      // Whatever else the opening asked, modally, is answered with its close.
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        if (d->objectName() != fila.nombre || probada) d->reject();
    });
    vigia.start();
    if (fila.abre) fila.abre();
    else casefiles::AbreVentana(fila.ventana, fila.propiedades, false);
    QElapsedTimer reloj;
    reloj.start();
    while (!probada && reloj.elapsed() < 5000) espera();
    vigia.stop();
    EXPECT_TRUE(probada) << "the window did not open";
    if (abierta && abierta->objectName() != QLatin1String("Frmduderea")) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(abierta->parentWidget())) sub->close();
      else abierta->close();
    }
    espera();
    // The case-file window a document was opened from goes too.
    for (QMdiSubWindow* sub : programa.principal->Mdi()->subWindowList())
      if (sub->widget() && sub->widget()->objectName() == QLatin1String("Frmexpe")) sub->close();
    espera();
  }
}
