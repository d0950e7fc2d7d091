// Help from the PDF manuals: see ModPdf.h.

#include "invoicing/tools/ModPdf.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/FrmAyuda.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <utility>
#include <vector>

namespace ModPdf {

namespace {

// The manual's pages, first match wins.
const std::vector<std::pair<const char*, std::vector<const char*>>>& Paginas() {
  static const std::vector<std::pair<const char*, std::vector<const char*>>> t = {
      {"1", {"FElegirEmpresa", "Frmacerca"}}, {"2", {"Fconfi2"}},
      {"10", {"FrmBanEmp"}},                   {"14", {"frmImpITV"}},
      {"17", {"frmNotasFac", "frmEntregas"}},  {"19", {"FrmcliFac"}},
      {"24", {"Frmasig"}},                     {"26", {"frmDirFac"}},
      {"27", {"frmAgenda"}},                   {"28", {"frmCliTipo"}},
      {"30", {"Frmconceptos"}},                {"35", {"frmCarCli"}},
      {"39", {"Frmbancos"}},                   {"40", {"Frmgenfac"}},
      {"42", {"Frmctrfac"}},                   {"43", {"Frmbran", "frmPedRan"}},
      {"44", {"Frmrelefec"}},                  {"45", {"frmlCtaAge"}},
      {"46", {"frmLVencim"}},                  {"47", {"Frmemifac"}},
      {"51", {"Frmsopmar"}},                   {"52", {"Frmgensop"}},
      {"53", {"Frmrelsop"}},                   {"55", {"FrmSopRan"}},
      {"57", {"frmListCli", "Frmeti"}},        {"58", {"Frmlcon", "Frmlasig"}},
      {"59", {"frmTotFac"}},                   {"60", {"Frmlcuenta"}},
      {"61", {"Frmlsec"}},                     {"62", {"FrmlsupFac"}},
      {"63", {"Frmlreten"}},                   {"64", {"Frmlemi"}},
      {"65", {"Frmcombinar"}},                 {"67", {"frmActPvP"}},
      {"68", {"Frmcret"}},                     {"72", {"frmExpCli", "frmExpFac"}},
      {"73", {"frmImpCli", "frmCliConta"}},    {"74", {"frmDupFac"}},
      {"76", {"frmNFLibres"}},                 {"77", {"frmCambNiv"}},
      {"78", {"frmUtiles"}},
  };
  return t;
}

}  // namespace

QString PaginaAyuda(const QString& ventana) {
  for (const auto& [pagina, ventanas] : Paginas())
    for (const char* v : ventanas)
      if (ventana.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) return QString::fromLatin1(pagina);
  return {};
}

QString DireccionAyuda(const QString& ventana) {
  return MMain::RutaPrograma + QStringLiteral("\\Vazide\\ManualDuderea09.pdf#page=") + PaginaAyuda(ventana);
}

QString ParteFichero(const QString& direccion) {
  const int almohadilla = direccion.lastIndexOf(QLatin1Char('#'));
  return almohadilla < 0 ? direccion : direccion.left(almohadilla);
}

void AyudaFormulario(QWidget* ventana, const QString&) {
  AbrePdfAyuda(DireccionAyuda(ventana ? ventana->objectName() : QString()));
}

void TeclaAyuda(QWidget* ventana) {
  // Once per window: two shortcuts on one key make Qt fire neither.
  if (ventana->property("morvanTeclaAyuda").toBool()) return;
  ventana->setProperty("morvanTeclaAyuda", true);
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), ventana);
  f1->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(f1, &QShortcut::activated, ventana, [ventana] { AyudaFormulario(ventana); });
}

void AbrePdfAyuda(const QString& direccion) {
  const QString fichero = ParteFichero(direccion);
  const auto existe = [&] { return QFileInfo(paths::local(fichero)).isFile(); };
  try {
    if (!existe()) {
      const QString nombre = fichero.mid(fichero.lastIndexOf(QLatin1Char('\\')) + 1);
      ModMsgBox::MuestraMensaje(QStringLiteral("No existe el fichero de ayuda: ") + nombre + QStringLiteral("\r\n\r\n") +
                                    QStringLiteral("Consulte con su distribuidor ") + MMain::TelefonoSoporte,
                                64, MMain::TituloAplicacion);
      return;
    }
    RutComu::MuestraProgreso(true, QStringLiteral("Abriendo Pdf...."), false);
    struct Cierra {
      ~Cierra() { RutComu::MuestraProgreso(false, QString(), true); }
    } cierra;
    Visor()(direccion);
  } catch (...) {
    // The viewer could not show it: the desktop's program for the file.
    if (existe()) ComunF::AbreDocumento(paths::local(fichero));
  }
}

std::function<void(const QString&)>& Visor() {
  static std::function<void(const QString&)> v = [](const QString& direccion) { FrmAyuda::Muestra(direccion); };
  return v;
}

}  // namespace ModPdf
