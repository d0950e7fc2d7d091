#include "output/MICrystal.h"

#include "foundation/Estado.h"
#include "foundation/LogErrores.h"
#include "foundation/ModSQL.h"
#include "output/FrmLisCrN.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/Frmprogre.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace MICrystal {

namespace {

constexpr int kInformacion = 64;

// The progress window, as the invoicing routines show it.
void progreso(bool activo, const QString& texto) {
  if (!activo) {
    if (Frmprogre::Existe()) Frmprogre::Instancia()->Fin();
    return;
  }
  Frmprogre* p = Frmprogre::Instancia();
  p->Inicia();
  p->Mensa(texto);
}

// A report that is not there reads as the program always told it.
class FicheroInexistente : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The printer set up for the report, the copies preset and collated.
void preparaImpresora(QPrinter& impresora, reports::Report& r, const QString& informe, int copias) {
  impresora.setCopyCount(copias > 0 ? copias : 1);
  impresora.setDocName(r.definition().title.isEmpty() ? informe : r.definition().title);
  impresora.setCollateCopies(true);
  r.applyPageLayout(impresora);
  // The dialog offers the report's pages; its range, copies and
  // collation are what Report::print follows.
  impresora.setFromTo(0, 0);
}

// The print dialog (or the hook that stands for it); true to print.
bool dialogoImpresion(QPrinter& impresora, reports::Report& r, QWidget* padre);

QString descripcion(const std::exception& e, const QString& informe) {
  if (dynamic_cast<const FicheroInexistente*>(&e))
    return "No existe el fichero de impresión " + informe + ". Imposible realizar la consulta.";
  if (auto* d = dynamic_cast<const db::Error*>(&e)) return db::UserText(*d);
  if (auto* d = dynamic_cast<const reports::DefinitionError*>(&e)) return d->text();
  if (auto* r = dynamic_cast<const reports::ReportError*>(&e)) return r->text();
  return QString::fromUtf8(e.what());
}

}  // namespace

Enganches& Ganchos() {
  static Enganches g;
  return g;
}

namespace {
bool dialogoImpresion(QPrinter& impresora, reports::Report& r, QWidget* padre) {
  auto& dialogo = Ganchos().DialogoImpresion;
  if (dialogo) return dialogo(impresora, padre);
  QPrintDialog d(&impresora, padre);
  d.setMinMax(1, qMax(1, r.pageCount()));
  d.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
               QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
  return d.exec() == QDialog::Accepted;
}
}  // namespace

QString CarpetaInformes() { return paths::findNoCase(paths::local(MMain::RutaPrograma), QStringLiteral("informes")); }

QString FicheroDefinicion(const QString& informe) {
  QString nombre = QFileInfo(informe.trimmed()).fileName();
  if (nombre.isEmpty()) return {};
  QString base = nombre;
  if (base.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) base.chop(4);
  const QDir carpeta(CarpetaInformes());
  for (const QString& candidato : {base + ".json", nombre}) {
    for (const QString& f : carpeta.entryList(QDir::Files))
      if (f.compare(candidato, Qt::CaseInsensitive) == 0) return carpeta.filePath(f);
  }
  return {};
}

QString FicheroDefinicionDestino(const QString& informe) {
  const QString existente = FicheroDefinicion(informe);
  if (!existente.isEmpty()) return existente;
  QString n = QFileInfo(informe.trimmed()).fileName();
  if (n.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) n.chop(4);
  return QDir(CarpetaInformes()).filePath(n + ".json");
}

int IndiceFormula(const QString& nombre, const reports::Report& informe) {
  const auto& fs = informe.definition().formulas;
  for (size_t i = 0; i < fs.size(); ++i)
    if (fs[i].name.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return int(i) + 1;
  return 0;
}

void AsignaFormulas(reports::Report& informe) {
  const int n = TorRCom::LimiteVector(NombresFormulas);
  const int valores = TorRCom::LimiteVector(ValoresFormulas);
  for (int i = 1; i <= n; ++i) {
    const QString nombre = TorRCom::TextoNoNulo((*NombresFormulas)[i]);
    const int k = IndiceFormula(nombre, informe);
    if (k == 0 || i > valores) continue;
    // The value is data: it is shown exactly as given, apostrophes included.
    informe.definition().formulas[k - 1].value = TorRCom::TextoNoNulo((*ValoresFormulas)[i]);
  }
}

void OrdenaInforme(reports::Report& informe, const QString& orden) {
  QStringList columnas;
  QString resto = orden;
  while (!resto.isEmpty()) {
    const int coma = int(resto.indexOf(','));
    const QString item = (coma >= 0 ? resto.left(coma) : resto).trimmed();
    resto = coma >= 0 ? resto.mid(coma + 1) : QString();
    for (const QString& campo : informe.fieldNames()) {
      if ((informe.table() + "." + campo).toUpper() == item.toUpper()) {
        columnas << campo;
        break;
      }
    }
  }
  informe.setSort(columnas);
}

std::shared_ptr<reports::Report> PreparaInforme(const QString& tabla, db::Connection& conexion,
                                                const QString& informe, const QString& orden) {
  const QString fichero = FicheroDefinicion(informe);
  if (fichero.isEmpty()) throw FicheroInexistente(informe.toStdString());
  auto r = std::make_shared<reports::Report>(reports::Definition::load(fichero));
  r->setSource(conexion, tabla);
  if (!orden.trimmed().isEmpty()) OrdenaInforme(*r, orden);
  if (TorRCom::LimiteVector(NombresFormulas) > 0) AsignaFormulas(*r);
  r->readRows();
  // What the layout had to cut (a text too long for its box) goes to the
  // program's log, named after the report.
  for (const QString& nota : r->log()) LogErrores::Escribe(0, nota, informe);
  return r;
}

bool ImprimeInforme(const QString& tabla, db::Connection& conexion, const QString& informe,
                    bool preliminar, QWidget* padre, const QString& orden, bool /*reubicar*/,
                    const QString& /*tabla2*/, const QString& /*tabla3*/, const QString& /*tabla4*/,
                    std::uint8_t copias) {
  progreso(true, QStringLiteral("PREPARANDO LISTADO"));
  const int nCopias = copias > 0 ? copias : 1;
  try {
    db::RecordsetPtr rs;
    ModSQL::AbreRsConexion(rs, "Select * From " + tabla + db::limit(1), ModSQL::adOpenForwardOnly, conexion);
    const bool vacia = rs->eof();
    ModSQL::CierraRs(rs);
    // A report run inside a unit of work (the numbered relations) tells
    // its failures once the unit has ended.
    if (vacia) {
      db::afterWriteUnits([] {
        seam::message(QStringLiteral("No Existen datos para imprimir el Listado"), kInformacion,
                      MMain::TituloAplicacion);
      });
      progreso(false, {});
      return false;
    }
    auto r = PreparaInforme(tabla, conexion, informe, orden);
    bool hecho = true;
    if (preliminar) {
      FrmLisCrN* visor = FrmLisCrN::Instancia();
      visor->FormPadre = padre;
      visor->Crp = r;
      visor->Imprime();
      visor->show();
      visor->raise();
    } else {
      QPrinter impresora(QPrinter::HighResolution);
      preparaImpresora(impresora, *r, informe, nCopias);
      hecho = dialogoImpresion(impresora, *r, padre);
      if (hecho) r->print(impresora);
    }
    progreso(false, {});
    return hecho;
  } catch (const std::exception& e) {
    const QString texto = descripcion(e, informe);
    db::afterWriteUnits([texto] { seam::message(texto, kInformacion, MMain::TituloAplicacion); });
    progreso(false, {});
    return false;
  }
}

std::unique_ptr<QPrinter> EligeImpresora(const QString& tabla, db::Connection& conexion, const QString& informe,
                                         QWidget* padre, const QString& orden, std::uint8_t copias) {
  progreso(true, QStringLiteral("PREPARANDO LISTADO"));
  try {
    db::RecordsetPtr rs;
    ModSQL::AbreRsConexion(rs, "Select * From " + tabla + db::limit(1), ModSQL::adOpenForwardOnly, conexion);
    const bool vacia = rs->eof();
    ModSQL::CierraRs(rs);
    if (vacia) {
      progreso(false, {});
      seam::message(QStringLiteral("No Existen datos para imprimir el Listado"), kInformacion,
                    MMain::TituloAplicacion);
      return nullptr;
    }
    auto r = PreparaInforme(tabla, conexion, informe, orden);
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preparaImpresora(*impresora, *r, informe, copias);
    progreso(false, {});
    if (!dialogoImpresion(*impresora, *r, padre)) return nullptr;
    return impresora;
  } catch (const std::exception& e) {
    progreso(false, {});
    seam::message(descripcion(e, informe), kInformacion, MMain::TituloAplicacion);
    return nullptr;
  }
}

bool ImprimeEn(QPrinter& impresora, const QString& tabla, db::Connection& conexion, const QString& informe,
               const QString& orden, QString* error) {
  try {
    PreparaInforme(tabla, conexion, informe, orden)->print(impresora);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = descripcion(e, informe);
    return false;
  }
}

bool ExportaInforme(const QString& tabla, const QString& cadena, const QString& informe,
                    const QString& orden, bool comprobarDatos, bool /*reubicar*/,
                    const QString& /*tabla2*/, const QString& /*tabla3*/, const QString& /*tabla4*/,
                    const QVariant& /*reservado*/, const QString& fichero, bool mostrarProgreso) {
  if (mostrarProgreso) progreso(true, QStringLiteral("PREPARANDO EXPORTACION"));
  try {
    if (comprobarDatos) {
      db::RecordsetPtr rs;
      ModSQL::AbreRsCadena(rs, "Select * From " + tabla + db::limit(1), ModSQL::adOpenForwardOnly, cadena);
      const bool vacia = rs->eof();
      ModSQL::CierraRs(rs);
      if (vacia) {
        ModMsgBox::MuestraMensaje(QStringLiteral("No Existen datos para exportar"), kInformacion,
                                  MMain::TituloAplicacion);
        return false;
      }
    }
    auto r = PreparaInforme(tabla, db::pooled(cadena), informe, orden);
    r->toPdf(paths::local(fichero));
    return true;
  } catch (const std::exception& e) {
    ModMsgBox::MuestraMensaje(descripcion(e, informe), kInformacion, MMain::TituloAplicacion);
    if (mostrarProgreso) progreso(false, {});
    return false;
  }
}

}  // namespace MICrystal
