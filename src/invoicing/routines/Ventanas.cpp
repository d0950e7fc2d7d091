// HTML table of a view, case-file settings, the openers of shared windows and
// the workstation's employee.

#include "foundation/ComunF.h"
#include "files/Escritura.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "invoicing/routines/ConexionFactura.h"
#include "invoicing/routines/RutComu.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Frmini1.h"
#include "ui/dialogs/Frmtodo.h"
#include "ui/dialogs/VentanaNoDisponible.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

namespace RutComu {
namespace {

QString html(const QString& t) {
  QString s;
  s.reserve(t.size());
  for (QChar c : t) {
    switch (c.unicode()) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '\'': s += "&#39;"; break;
      default: s += c;
    }
  }
  return s;
}

// A window that is not built yet: its caption, shown as the window would be,
// and what it would show (the caption when nothing more).
void provisional(const QString& nombre, const QString& caption, bool, const QString& texto = {}) {
  ui::VentanaNoDisponible(caption, nombre, texto);
}

// The client picker built on the list selection window: a typed code is
// looked up; an empty text, "0" or a name opens the list of the clients that
// meet the conditions (names beginning with the text).
QString eligeClienteLista(const QString& texto, const QString& condicion, const QString& condicion2,
                          QString& nombre) {
  const QString t = texto.trimmed();
  const QString base = "SELECT Clientes.Cli_cod, " + ComunF::NombreCompletoSql("Nombre", "DirCon") +
                       " FROM Clientes " + ComunF::JoinDirConSql("DirCon", "C") + " WHERE (" + condicion +
                       ") AND (" + condicion2 + ")";
  bool numerico = false;
  const int codigo = t.toInt(&numerico);
  if (numerico && codigo > 0) {
    const db::RecordsetPtr rs = detail::consultaCadena(base + " AND Clientes.Cli_cod = ?", {codigo});
    if (rs->eof()) return {};
    nombre = TorRCom::TextoNoNulo(rs->value("Nombre")).trimmed();
    return QString::number(codigo);
  }
  QVariantList params;
  QString sql = base;
  if (!t.isEmpty() && t != "0") {
    sql += " AND " + ComunF::NombreCompletoSql({}, "DirCon") + " LIKE ?";
    params << t + "%";
  }
  const db::RecordsetPtr rs = detail::consultaCadena(sql + " ORDER BY 2", params);
  // The list window shows its entries from index 1.
  QStringList codigos = {QString()}, nombres = {QString()};
  for (; !rs->eof(); rs->moveNext()) {
    codigos << TorRCom::TextoNoNulo(rs->value("Cli_cod"));
    nombres << TorRCom::TextoNoNulo(rs->value("Nombre")).trimmed();
  }
  Frmtodo lista(Frmini1::Instancia());
  lista.setWindowTitle(QStringLiteral("Selección de Clientes"));
  lista.CargaManual(QStringLiteral("Código"), QStringLiteral("Nombre"), QString(), codigos, nombres, {}, {});
  lista.exec();
  if (lista.ValRet.isEmpty()) return QStringLiteral("-1");
  nombre = lista.ValRet2;
  return lista.ValRet;
}

}  // namespace

void TablaHtml(const std::vector<ColumnaVista>& columnas, db::Recordset& rs, const QString& titulo,
               const QString& fichero) {
  const QString ruta = paths::local(fichero);
  if (QFile::exists(ruta) && !QFile::remove(ruta))
    throw std::runtime_error(("cannot replace " + ruta).toStdString());
  QString s;
  s += "<html>";
  s += "<head>";
  s += "<title></title>";
  s += "<meta http-equiv='Content-Type' content='text/html; charset=ISO-8859-1'/>";
  s += "<style type='text/css'>    a {text-decoration: none}  </style>";
  s += "</head>";
  s += "<body text='#000000' link='#000000' alink='#000000' vlink='#000000'>";
  s += "<p><span style='font-family: Arial; color: #000000; font-size: 15px; font-weight: bold;'>" + html(titulo) +
       "</span></p>";
  s += "<table style='width: 531px; border-collapse: collapse' cellpadding='0' cellspacing='0' border='0' "
       "bgcolor='white'>";
  s += "<tr>";
  for (const ColumnaVista& c : columnas) {
    if (!c.visible) continue;
    s += "<th style='vertical-align: middle;background-color: #C0C0C0; padding-top: 2px; padding-left: 2px; "
         "padding-bottom: 2px; padding-right: 2px; '>";
    s += "<span style='font-family: Arial; color: #000000; background-color: #C0C0C0; font-size: 9px; "
         "font-weight: bold;'>" +
         html(c.caption) + "</span>";
    s += "</th>";
  }
  s += "</tr>";
  if (rs.recordCount() > 0) rs.moveFirst();
  for (; !rs.eof(); rs.moveNext()) {
    s += "<tr>";
    for (const ColumnaVista& c : columnas) {
      if (!c.visible) continue;
      s += "<td style='border-top-style: solid; border-top-width: 1px; border-top-color: #000000; "
           "border-left-style: solid; border-left-width: 1px; border-left-color: #000000; "
           "border-bottom-style: solid; border-bottom-width: 1px; border-bottom-color: #000000; "
           "border-right-style: solid; border-right-width: 1px; border-right-color: #000000; padding-top: 2px; "
           "padding-left: 2px; padding-bottom: 2px; padding-right: 2px; text-align: right;'>";
      const QString valor = TorRCom::TextoNoNulo(rs.value(c.campo));
      s += "<span style='font-family: Arial; color: #000000; font-size: 8px;'>" + html(c.valores.value(valor, valor)) +
           "</span>";
      s += "</td>";
    }
    s += "</tr>";
  }
  if (rs.recordCount() > 0) rs.moveFirst();
  s += "</table>";
  s += "</body>";
  s += "</html>";
  ficheros::EscribeEntero(ruta, ansi::encode(s), ficheros::lector::Texto());
}

void CargaConfigExpedientes(std::int32_t& empleado, std::int32_t& tasasTransferencia,
                            std::int32_t& tasasMatriculacion, std::int32_t& honorarios,
                            std::int32_t& honorarios2) {
  const db::RecordsetPtr rs = MMain::ConexionPrincipal().query(
      "SELECT Con_TTrans,Con_TMatri,Con_Hono,Con_Hono2,Con_Emple From Config WHERE Con_Emp=?", {MMain::CodEmpresa});
  empleado = tasasTransferencia = tasasMatriculacion = honorarios = honorarios2 = 0;
  if (rs->eof()) return;
  auto entero = [&](const char* c) { return std::int32_t(detail::numero(rs->value(QString::fromLatin1(c)))); };
  empleado = entero("Con_Emple");
  tasasTransferencia = entero("Con_TTrans");
  tasasMatriculacion = entero("Con_TMatri");
  honorarios = entero("Con_Hono");
  honorarios2 = entero("Con_Hono2");
}

Ventanas AperturasProvisionales() {
  Ventanas v;
  v.DireccionesDudereacion = [] { provisional("frmDirFac", QStringLiteral("Direcciones"), true); };
  v.Empleados = [] { provisional("frmEmpleados", QStringLiteral("Mantenimiento de Empleados"), true); };
  v.Empresa = [](const QString&, const QString&) {
    provisional("Frmempresa", QStringLiteral("Datos Empresa"), false);
  };
  v.TiposCliente = [](std::int32_t) { provisional("frmCliTipo", QStringLiteral("Tipo Colaboradores"), true); };
  v.Sobres = [](const QString&) { provisional("frmlSobExp", QStringLiteral("Impresion de Sobres"), false); };
  v.ImpresionGestiones = [] { provisional("frmLImpGest", QStringLiteral("Impresión Gestiones"), false); };
  v.Modelo620 = [](const QString& tipo, std::int32_t, const QDate&) {
    QString caption = QStringLiteral("Generación Modelo 620");
    if (tipo == "G") caption += QStringLiteral(" GALICIA.");
    else if (tipo == "CM") caption += QStringLiteral(" CASTILLA LA MANCHA.");
    provisional("frmMod620", caption, false);
  };
  v.CodigoEmpleado = [](const QString& codigo) {
    const seam::Answer a =
        seam::input("Empleado de " + MMain::NomEquipoLimpio, QStringLiteral("Empleados."), codigo);
    return a.accepted ? a.text.trimmed() : QString();
  };
  v.EligeCliente = eligeClienteLista;
  v.DesgloseMovimientos = [](const QString& codcon, const QString& descripcion, const QDate&, const QDate&) {
    provisional("frmDesgloseMov", QStringLiteral("Desglose de Movimientos"), true,
                "Concepto: " + codcon + " - " + descripcion);
  };
  // Until the help viewer exists: the manual and page it would open.
  v.AbrePdfAyuda = [](const QString& pdf) { provisional("FrmAyuda", QStringLiteral("Ayuda"), true, pdf); };
  return v;
}

Ventanas& Aperturas() {
  static Ventanas v = AperturasProvisionales();
  return v;
}

void AbreDireccionesDudereacion() { Aperturas().DireccionesDudereacion(); }
void AbreEmpleados() { Aperturas().Empleados(); }
void AbreEmpresa() { Aperturas().Empresa(QString::number(MMain::CodEmpresa), MMain::NomEmpresa30); }
void AbreTiposCliente() { Aperturas().TiposCliente(0); }

QString ManualDuderea(int pagina) {
  QString pdf = MMain::RutaPrograma + QStringLiteral("\\Vazide\\ManualDuderea09.pdf");
  if (pagina > 0) pdf += "#page=" + QString::number(pagina);
  return pdf;
}

void AbreManual(int pagina) { Aperturas().AbrePdfAyuda(ManualDuderea(pagina)); }

void AbreSobres(const QString& expediente) {
  QString tag;
  if (!expediente.isEmpty()) tag = expediente;
  Aperturas().Sobres(tag);
}

void AbreImpresionGestiones() {
  // Open already, it loads nothing and only comes back to the front: no
  // notice, whose closing would take the activation from it again.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("frmLImpGest") && w->isVisible()) {
      Aperturas().ImpresionGestiones();
      return;
    }
  MuestraProgreso(true, QStringLiteral("Cargando Plantillas"), false);
  Aperturas().ImpresionGestiones();
  MuestraProgreso(false, QString(), true);
}

QString TipoModelo620() {
  if (MMain::EmpresaEnGalicia) return QStringLiteral("G");
  static const QStringList castillaLaMancha = {"13", "02", "16", "19", "45"};
  if (castillaLaMancha.contains(MMain::ProvinciaEmpresa)) return QStringLiteral("CM");
  return QStringLiteral("R");
}

void AbreModelo620() { Aperturas().Modelo620(TipoModelo620(), 0, QDate()); }

void CambiaEmpleado(QString& codigo) {
  const QString respuesta = Aperturas().CodigoEmpleado(codigo);
  codigo = respuesta;
  if (respuesta.isEmpty()) {
    codigo = QStringLiteral("0");
    return;
  }
  Ficini::GrabarValorIni(MMain::NomEquipoLimpio, QStringLiteral("CodigoEmpleado"), respuesta,
                         QStringLiteral("c:\\tornalw\\Zerorivu.ini"));
}

}  // namespace RutComu
