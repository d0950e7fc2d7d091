#include "invoicing/albaranes/frmEleFormaLogica.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace {

// The definitions of the folder whose names start with the prefix, as report
// names (".rpt"); a user's kept copy ("<name>.propio-...json") is no layout.
QStringList informes(const QString& carpeta, const QString& prefijo) {
  QMap<QString, QString> nombres;  // upper-cased name -> name, alphabetical
  const QFileInfoList ficheros = QDir(carpeta).entryInfoList(QDir::Files);
  for (const QFileInfo& f : ficheros) {
    const QString ext = f.suffix().toLower();
    if (ext != QLatin1String("json") && ext != QLatin1String("rpt")) continue;
    const QString base = f.completeBaseName();
    if (base.contains(QLatin1Char('.')) || !base.startsWith(prefijo, Qt::CaseInsensitive)) continue;
    nombres.insert(base.toUpper(), base + ".rpt");
  }
  return nombres.values();
}

QString cuatro(const QString& s) { return s.left(4).leftJustified(4, QLatin1Char(' ')); }

}  // namespace

void frmEleFormaLogica::Carga(const QString& carpeta) {
  const QString dir = carpeta.isEmpty() ? MICrystal::CarpetaInformes() : carpeta;
  Lstforma.clear();
  Tag.clear();
  ExportaVisible = true;
  if (Forma.left(2).toUpper() == QLatin1String("FR")) {
    cargaFormatos(QStringLiteral("F"), dir);
    cargaFormatos(QStringLiteral("R"), dir);
  } else if (Forma.left(1).toUpper() == QLatin1String("R")) {
    cargaFormatos(QStringLiteral("R"), dir);
  } else if (Forma.left(1).toUpper() == QLatin1String("A")) {
    cargaFormatos(QStringLiteral("A"), dir);
    ExportaVisible = false;
  } else if (Forma.left(1).toUpper() == QLatin1String("P")) {
    cargaFormatos(QStringLiteral("P"), dir);
    ExportaVisible = false;
  } else {
    cargaFormatos(QStringLiteral("F"), dir);
  }
  seleccion = Lstforma.isEmpty() ? -1 : 0;
}

void frmEleFormaLogica::cargaFormatos(const QString& modo, const QString& carpeta) {
  QString patron = QStringLiteral("Slfac");
  if (modo == QLatin1String("A")) patron = QStringLiteral("SlAlbaA");
  else if (modo == QLatin1String("P")) patron = QStringLiteral("SlAlbaP");
  else if (modo == QLatin1String("R")) patron = QStringLiteral("SlfacR");
  const bool albaran = modo == QLatin1String("A") || modo == QLatin1String("P");
  for (const QString& nombre : informes(carpeta, patron)) {
    QString x = nombre.trimmed().mid(albaran ? 6 : 4);
    x = x.left(x.size() - 4).toUpper().trimmed();
    if (albaran) {
      Lstforma << cuatro(x) + " - Formato Especial.";
    } else if (modo == QLatin1String("R")) {
      Lstforma << cuatro(x.mid(1)) + " - Formato Especial.";
    } else if (x == QLatin1String("CF1")) {
      Lstforma << QStringLiteral("F1  - Formato con Logotipo.");
    } else if (x == QLatin1String("CF2")) {
      Lstforma << QStringLiteral("F2  - Formato sin Logotipo.");
    } else if (x == QLatin1String("CF1A") || x == QLatin1String("CF2A")) {
    } else if (x.mid(1, 1) == QLatin1String("F") || x.mid(1, 1) == QLatin1String("P")) {
      Lstforma << cuatro(x.mid(1)) + " - Formato Especial.";
    }
  }
  if (modo != QLatin1String("F")) return;
  db::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs,
                       QStringLiteral("select Formato,Descripcion from formatos where CodEmp = ") +
                           db::quote(QString::number(MMain::CodEmpresa)) + " and Apli = 'F' order by formato",
                       0, MMain::ConexionEmpresas);
  for (; rs && !rs->eof(); rs->moveNext())
    Lstforma << TorRCom::TextoNoNulo(rs->value("Formato")) + " - " + TorRCom::TextoNoNulo(rs->value("Descripcion"));
}

void frmEleFormaLogica::Elige(const QString& salida) {
  if (seleccion < 0 || seleccion >= Lstforma.size()) return;
  const QString codigo = Lstforma[seleccion].section(QLatin1Char('-'), 0, 0).trimmed().toUpper();
  Tag = codigo + "," + salida;
}
