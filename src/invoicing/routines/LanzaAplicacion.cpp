// Launch of the maker's sibling programs (accounting, estimation accounting,
// payroll, income tax) on a company for the logged user.

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace RutComu {
namespace {

struct Aplicacion {
  const char* carpeta;
  const char* ejecutable;  // relative to the base folder, before the year digits
};
// By application number 1 to 5.
const Aplicacion kAplicaciones[] = {
    {"TnBrelt", "TNbrelt\\Brelt"}, {"TnFac", "Tnfac\\Morvan"}, {"TnNom", "Tnnom\\NomSql"},
    {"TnRen", "Tnren\\Renta"},     {"TnCon", "Tncon\\Conta"},
};

const Aplicacion* aplicacionDe(std::uint8_t n) {
  if (n < 1 || n > 5) return nullptr;
  return &kAplicaciones[n - 1];
}

ArrancaProceso& arranque() {
  static ArrancaProceso a;
  return a;
}

bool arrancaDesligado(const QString& programa, const QStringList& argumentos) {
  // Started directly (no shell), without waiting for it.
  return QProcess::startDetached(programa, argumentos, QFileInfo(programa).path());
}

// Whether the maker's common catalog holds the table of companies with its
// code column. Asked of the catalog's own schema: on the embedded database an
// unqualified name would also find the catalog "empresas" that every
// connection attaches.
bool TablaEmpresasPortal() {
  try {
    db::Connection& c = db::pooled(MMain::ConexionComun);
    if (!c.tableExists(QStringLiteral("empresas"))) return false;
    for (const db::ColumnInfo& col : c.columns(QStringLiteral("empresas")))
      if (col.name.compare(QLatin1String("emp_cod"), Qt::CaseInsensitive) == 0) return true;
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

ArrancaProceso EstableceArranque(ArrancaProceso nuevo) {
  ArrancaProceso previo = std::move(arranque());
  arranque() = std::move(nuevo);
  return previo;
}

QString CarpetaBase(const QString& rutaInf) {
  const qsizetype i = std::max(rutaInf.lastIndexOf('\\'), rutaInf.lastIndexOf('/'));
  return i < 0 ? rutaInf : rutaInf.left(i);
}

QString EjecutableAplicacion(std::uint8_t aplicacion, int ejer) {
  const Aplicacion* a = aplicacionDe(aplicacion);
  if (!a) return {};
  return QString::fromLatin1(a->ejecutable) + QString::number(ejer).right(2) + ".Exe";
}

bool ExisteCarpetaAplicacion(std::uint8_t aplicacion, const QString& base) {
  const Aplicacion* a = aplicacionDe(aplicacion);
  if (!a) return false;
  return QFileInfo(paths::local(base + "\\" + QString::fromLatin1(a->carpeta))).isDir();
}

bool ExistePrograma(const QString& base, const QString& relativa) {
  if (QFileInfo(paths::local(base + relativa)).isFile()) return true;
  ModMsgBox::MuestraMensaje(QStringLiteral("El programa no se encuentra o la ruta especificada no es correcta."), 0,
                            QString());
  return false;
}

void LanzaAplicacion(std::uint8_t aplicacion, const QString& nombre, const QString& empresa,
                     const QString& regimen, int ejer, const QString& libro) {
  if (!TablaEmpresasPortal()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("No está creada la tabla Empresas en el portal."), 64, QString());
    return;
  }
  const QString base = CarpetaBase(MMain::RutaInf);
  if (!ExisteCarpetaAplicacion(aplicacion, base)) {
    ModMsgBox::MuestraMensaje("No tiene instalada la aplicación de " + nombre + "\r\n" + "\r\n" +
                                  "Consulte con su distribuidor " + MMain::TelefonoSoporte,
                              64, QString());
    return;
  }
  const QString relativa = EjecutableAplicacion(aplicacion, ejer);
  if (!ExistePrograma(base + "\\", relativa)) return;
  // The items travel separated by ";" in one argument: an item holding ";"
  // would shift the others (another user or company for the started program).
  for (const QString& item : {MMain::CodUsuario, MMain::NomUsuario, empresa, libro}) {
    if (item.contains(';')) {
      ModMsgBox::MuestraMensaje("No se puede iniciar la aplicación: el dato \"" + item + "\" contiene \";\".", 16,
                                QString());
      return;
    }
  }
  if (aplicacion == 3)
    Ficini::GrabarValorIni(QStringLiteral("Confi"), QStringLiteral("Regimen"), regimen,
                           QStringLiteral("c:\\tornalw\\Nomina.ini"));
  const QString programa = paths::local(base + "\\" + relativa);
  const QString items =
      MMain::CodUsuario + ";" + MMain::NomUsuario + ";" + empresa + ";" + "NO" + ";;0;F;" + libro;
  const ArrancaProceso& a = arranque();
  if (a)
    a(programa, {items});
  else
    arrancaDesligado(programa, {items});
}

}  // namespace RutComu
