#include "files/FalloFichero.h"
#include "files/Escritura.h"
#include "invoicing/listings/FrmCRysDesLogica.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/listings/MarcoListado.h"
#include "output/MICrystal.h"
#include "reports/Report.h"
#include "reports/ReportDefinition.h"
#include "seam/MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

namespace listados {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
void aviso(const QString& t, int estilo = 64) { seam::message(t, estilo, MMain::TituloAplicacion); }
}  // namespace

bool FrmCRysDesLogica::EsInformeBase(const QString& nombre) {
  // The shipped layouts "slfac" + code.
  static const QStringList codigos = {"F1", "F2", "F99", "F600", "FA1", "FA2", "F3"};
  const QString n = QFileInfo(nombre.trimmed()).fileName();
  for (const QString& c : codigos)
    if (n.compare("slfac" + c + ".rpt", Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString FrmCRysDesLogica::NombrePersonal(const QString& numero, const QString& base) {
  return "Pers" + numero.trimmed().rightJustified(4, '0').right(4) + QFileInfo(base).fileName().mid(5, 3) + ".rpt";
}

bool FrmCRysDesLogica::CargaInforme() {
  TnomInf = Nominf;
  const QString f = MICrystal::FicheroDefinicion(Nominf);
  QFile fichero(f);
  if (f.isEmpty() || !fichero.open(QIODevice::ReadOnly)) {
    aviso("No existe el fichero de impresión " + Nominf + ".", 16);
    texto_.clear();
    return false;
  }
  texto_ = QString::fromUtf8(fichero.readAll());
  return true;
}

bool FrmCRysDesLogica::escribe(const QString& fichero, const QString& texto) {
  try {
    reports::Definition::fromJson(texto.toUtf8(), fichero);
  } catch (const reports::DefinitionError& e) {
    aviso(u("El informe no es válido y no se ha grabado:\n") + e.text(), 16);
    return false;
  }
  QDir().mkpath(QFileInfo(fichero).absolutePath());
  // A read-only personal file is replaced as well: the new file takes its place.
  try {
    ficheros::EscribeEntero(fichero, texto.toUtf8(), ficheros::lector::Texto());
  } catch (const ficheros::Error& e) {
    aviso(e.texto(), 16);
    return false;
  }
  return true;
}

FrmCRysDesLogica::Guardado FrmCRysDesLogica::Graba(const QString& texto) {
  if (seam::message(u("Antes de grabar, recuerde que no puede hacerlo si aún está editando el contenido de algún "
                      "texto del mismo. ¿Desea continuar de todas formas?"),
                    4 + 32, MMain::TituloAplicacion) != seam::Yes)
    return Guardado::NoGuardado;
  if (EsInformeBase(Nominf)) {
    PanelNumero = true;
    return Guardado::PideNumero;
  }
  if (!escribe(MICrystal::FicheroDefinicionDestino(Nominf), texto)) return Guardado::NoGuardado;
  CargaInforme();
  return Guardado::Guardado;
}

bool FrmCRysDesLogica::GrabaNumero(const QString& numero, const QString& texto) {
  bool esNumero = false;
  numero.trimmed().toLongLong(&esNumero);
  if (!esNumero) {
    aviso("Debe especificar un numero para el listado.");
    return false;
  }
  const QString nombre = NombrePersonal(numero, Nominf);
  const QString fichero = MICrystal::FicheroDefinicionDestino(nombre);
  PanelNumero = false;
  if (QFileInfo::exists(fichero) &&
      seam::message(u("Este número ya está utilizado. ¿Desea sobreescribir el archivo?"), 4 + 32,
                    "Zerorivu " + MMain::Ejercicio) != seam::Yes)
    return true;
  if (!escribe(fichero, texto)) return true;
  Emitir::GrabaInforme(Base, nombre, false);
  TnomInf = fichero;
  return true;
}

QStringList FrmCRysDesLogica::Columnas(const QString& texto) {
  QStringList r;
  QSet<QString> vistas;
  auto anade = [&](const QString& c) {
    QString n = c.trimmed();
    if (n.startsWith('-')) n.remove(0, 1);
    if (!n.isEmpty() && !vistas.contains(n.toLower())) {
      vistas.insert(n.toLower());
      r << n;
    }
  };
  static const QRegularExpression ref(QStringLiteral(R"(\{([A-Za-z_][\w]*)(?:\|[^}]*)?\})"));
  for (auto it = ref.globalMatch(texto); it.hasNext();) anade(it.next().captured(1));
  static const QRegularExpression agregado(QStringLiteral(R"(\{(?:sum|avg|min|max|count):([A-Za-z_]\w*))"));
  for (auto it = agregado.globalMatch(texto); it.hasNext();) anade(it.next().captured(1));
  try {
    const auto d = reports::Definition::fromJson(texto.toUtf8());
    for (const QString& s : d.sort) anade(s);
    for (const auto& g : d.groups)
      for (const QString& f : g.fields) anade(f);
  } catch (const reports::DefinitionError&) {
  }
  return r;
}

QString FrmCRysDesLogica::Actualiza(const QString& texto) {
  QString tabla;
  try {
    tabla = reports::Definition::fromJson(texto.toUtf8()).table;
  } catch (const reports::DefinitionError& e) {
    return u("El informe no es válido: ") + e.text();
  }
  db::Connection& c = MMain::ConexionBDEmpresa();
  QString real;
  for (const QString& t : {TablaTrabajo(tabla), tabla})
    if (!t.isEmpty() && c.tableExists(t)) {
      real = t;
      break;
    }
  if (real.isEmpty()) return "La tabla " + tabla + " del informe no existe en la base de datos de la empresa.";
  QSet<QString> existen;
  for (const auto& col : c.columns(real)) existen.insert(col.name.toLower());
  QStringList faltan;
  for (const QString& col : Columnas(texto))
    if (!existen.contains(col.toLower())) faltan << col;
  if (faltan.isEmpty()) return u("El informe coincide con la base de datos de la empresa.");
  return "Columnas del informe que no existen en " + real + ": " + faltan.join(", ");
}

QImage FrmCRysDesLogica::VistaPrevia(const QString& texto, QString* error) {
  try {
    reports::Report r(reports::Definition::fromJson(texto.toUtf8()));
    std::vector<db::Column> cols;
    std::vector<QVariant> fila;
    for (const QString& n : Columnas(texto)) {
      db::Column col;
      col.name = n;
      cols.push_back(col);
      fila.push_back(n);
    }
    r.setRows(db::Recordset::fromRows(cols, {fila}));
    if (r.pageCount() == 0) return {};
    const double dpi = 72;
    const QSizeF decimas = r.layout().pageSize;  // tenths of a millimetre
    QImage img(int(decimas.width() / 254.0 * dpi), int(decimas.height() / 254.0 * dpi), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    reports::Report::scalePainter(p, dpi);
    r.paintPage(p, 0);
    return img;
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return {};
  }
}

QString FrmCRysDesLogica::DocumentoAyuda() {
  return MMain::RutaPrograma + "/vazide/ModificacionFormatos.pdf";
}

}  // namespace listados
