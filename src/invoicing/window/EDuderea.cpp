// E-invoice data of the invoice window: see EDuderea.h.

#include "invoicing/window/EDuderea.h"

#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "invoicing/window/Rectificativa.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/FrmdudereaLogica.h"
#include "invoicing/tools/frmDatosEDuderea.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>

namespace Duderea {

QString CarpetaEDuderea() {
  QString r = MMain::RutaInf;
  while (r.endsWith('\\') || r.endsWith('/')) r.chop(1);
  return paths::local(r + "\\eDuderea");
}

bool ExisteFicheroEDuderea(const QString& carpeta, std::int32_t empresa, int ejer, const QString& serie,
                           std::int32_t numero) {
  const QDir dir(carpeta);
  if (!dir.exists()) return false;
  const QString anio = QString::number(ejer).rightJustified(4, '0');
  const QString esperado = "eDuderea_" + QString::number(empresa) + "__" + anio + "_" + serie + "_" +
                           QString::number(numero).rightJustified(5, '0');
  for (const QString& fichero : dir.entryList(QDir::Files, QDir::NoSort)) {
    const int punto = fichero.indexOf('.');
    if (punto < 0) continue;
    const QString nombre = fichero.left(punto);
    const int d = nombre.indexOf('_', 9);
    const int e = nombre.indexOf("_" + anio + "_");
    if (d < 0 || e < 0) continue;
    if ((nombre.left(d + 1) + nombre.mid(e)).compare(esperado, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

QString TextoTipoVenta(const QString& codigo, const QString& anterior) {
  static const QList<QPair<QString, QString>> t = {
      {"", QString::fromUtf8("Operación Normal")},
      {"E", QStringLiteral("Entrega  Intrac.- C59-303 y 349")},
      {"M", QString::fromUtf8("Ent. Intrac. posterior importación exenta")},
      {"H", QString::fromUtf8("Ent. Intrac. Post. importación exenta efec. Repres legal")},
      {"T", QString::fromUtf8("Operación Triangular - 349")},
      {"S", QStringLiteral("Pre. servicio UE - C59-303 y 349")},
      {"X", QStringLiteral("Exportaciones - C60 - 303")},
      {"Z", QStringLiteral("Op. No sujeta - C61-303")},
      {"I", QStringLiteral("Op. sujeta - No exenta - Inv. Suj. Pasivo")},
      {"O", QStringLiteral("Op. asimiladas a las exportaciones")},
      {"R", QString::fromUtf8("Régimenes aduaneros y fiscales")},
      {"F", QString::fromUtf8("Otros / Zonas francas y depósitos")}};
  for (const auto& [c, texto] : t)
    if (c == codigo) return texto;
  return anterior;
}

QString DescripcionTipoOperacion(const QString& codigo) {
  static const QList<QPair<QString, QString>> t = {
      {"E", QStringLiteral("Entrega Intrac.- C59-303 y 349")},
      {"M", QString::fromUtf8("Ent. Intrac. posterior importación exenta")},
      {"H", QString::fromUtf8("Ent. Intrac. Post. importación exenta efec. Repres legal")},
      {"T", QString::fromUtf8("Operación Triangular - 349")},
      {"S", QStringLiteral("Pre. servicio UE - C59-303 y 349")},
      {"X", QStringLiteral("Exportaciones - C60 - 303")},
      {"Z", QStringLiteral("Op. No sujeta - C61-303")},
      {"I", QStringLiteral("Sujeta - No Exenta - Inv. Suj. Pasivo")},
      {"O", QStringLiteral("Operaciones asimiladas a las exportaciones")},
      {"R", QStringLiteral("Regimenes aduaneros y fiscales")},
      {"F", QString::fromUtf8("Otros / Zonas francas y depósitos")}};
  for (const auto& [c, texto] : t)
    if (c == codigo) return texto;
  return QStringLiteral("Normal");
}

bool CompruebaTipoVentaIva(const QString& serie, std::int32_t numero, int ejer, const QString& tventa) {
  if (tventa.trimmed().isEmpty()) return false;
  const bool conIva = !MMain::ConexionBDEmpresa()
                           .query("SELECT Fac_Iva FROM LinFac WHERE Ejer = ? AND Serie = ? AND Fac_Cod = ? AND Fac_Iva <> 0" +
                                      db::limit(1),
                                  {ejer, serie, numero})
                           ->eof();
  if (!conIva) return false;
  ModMsgBox::MuestraMensaje(QString::fromUtf8("Datos incoherentes en la Duderea.") + "\r\n" +
                                QString::fromUtf8("La duderea está marcada como ´´") +
                                DescripcionTipoOperacion(tventa) + QStringLiteral("`` y tiene lineas con IVA."),
                            16, QString::fromUtf8("Dudereación"));
  return true;
}

VentanasEDuderea& AperturasEDuderea() {
  static VentanasEDuderea v = [] {
    VentanasEDuderea a;
    a.FrmGDudereaE = [](const QString&, std::int32_t) {
      VentanaNoDisponible("FrmGDudereaE", QStringLiteral("Generar eDuderea"));
    };
    a.FrmDudereae = [](const QString&, std::int32_t, bool) {
      VentanaNoDisponible("FrmDudereae", QStringLiteral("eDuderea"));
    };
    return a;
  }();
  return v;
}

void ClickEDuderea(FrmdudereaLogica& l) {
  const std::int32_t numero = l.P().TxtNfac.trimmed().toInt();
  // The file is looked for under the year of the invoice shown.
  const bool existe =
      ExisteFicheroEDuderea(CarpetaEDuderea(), MMain::CodEmpresa, l.Ejercicio, l.P().Txtser, numero);
  if (!existe) AperturasEDuderea().FrmGDudereaE(l.P().Txtser, numero);
  AperturasEDuderea().FrmDudereae(l.P().Txtser, numero, existe);
}

void CambiaPeriodoDudereacion(FrmdudereaLogica& l, const QString& modo) {
  if (modo != "P") return;
  frmDatosEDudereaLogica p;
  p.Tipo = QStringLiteral("P");
  p.FecI = l.P().txtFecI;
  p.FecF = l.P().txtFecF;
  Dialogos().PideDatosEDuderea(p);
  if (p.Tag == "ESC") return;
  l.P().txtFecI = p.txtFecI;
  l.P().txtFecF = p.txtFecF;
  if (l.NuevaDudereaPendiente()) return;  // the header insert writes them
  const auto fecha = [](const QDate& d) { return d.isValid() ? d : db::emptyDate(); };
  l.GrabaCabeceraMostrada(
      {{QStringLiteral("Fac_PerFecI"), fecha(p.txtFecI)}, {QStringLiteral("Fac_PerFecF"), fecha(p.txtFecF)}});
}

bool PideDatosEDudereaLinea(const QString& modo, DatosEDudereaLinea& datos, bool sinIva) {
  frmDatosEDudereaLogica p;
  p.Tipo = modo;
  p.FecE = datos.FecExp.isValid() && datos.FecExp.year() > 1900 ? datos.FecExp : QDate();
  p.Expediente = datos.RefExp;
  p.TipoOper = datos.TipoOper;
  p.DesOper = datos.DesOper;
  p.SinIVA = sinIva;
  p.InfAdicional = datos.InfAdicional;
  p.Oper = datos.Oper;
  Dialogos().PideDatosEDuderea(p);
  if (p.Tag == "ESC") return false;
  datos.FecExp = p.txtFecExpe;
  datos.RefExp = p.txtExpediente;
  datos.InfAdicional = p.txtInfAdic;
  if (sinIva) {
    datos.TipoOper = p.CodigoTipoOper();
    datos.DesOper = p.txtDesOper;
  } else {
    datos.TipoOper.clear();
    datos.DesOper.clear();
  }
  if (frmDatosEDudereaLogica::ConOperacion()) datos.Oper = p.txtOper;
  return true;
}

}  // namespace Duderea
