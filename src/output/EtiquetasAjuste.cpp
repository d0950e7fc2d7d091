#include "output/EtiquetasAjuste.h"

#include "foundation/LogErrores.h"
#include "reports/Report.h"

#include <QLocale>
#include <vector>

namespace EtiquetasAjuste {

QString SinUltimasPalabras(const QString& texto, int n) {
  QStringList palabras = texto.split(' ', Qt::SkipEmptyParts);
  if (n > palabras.size()) return {};
  palabras.resize(palabras.size() - n);
  return palabras.join(' ');
}

QStringList AjustaCalles(db::Connection& c, const QString& tabla, const reports::Definition& def,
                         const QString& clave, const QString& calle, const QString& nombre,
                         const std::function<QString(const db::Recordset& fila, int n)>& acorta,
                         const QString& informe) {
  auto rs = c.query("SELECT * FROM " + tabla);
  const int iCalle = rs->fieldIndex(calle), iClave = rs->fieldIndex(clave), iNombre = rs->fieldIndex(nombre);
  if (iCalle < 0 || iClave < 0) return {};
  std::vector<db::Column> columnas;
  for (int i = 0; i < rs->fieldCount(); ++i) columnas.push_back(rs->field(i));
  const QString titulo = def.title.isEmpty() ? QStringLiteral("Etiquetas") : def.title;
  QStringList noCaben, vistas;
  for (; !rs->eof(); rs->moveNext()) {
    const QVariant k = rs->value(iClave);
    const QString tecla = k.toString().trimmed();
    if (tecla.isEmpty() || tecla == QLatin1String("0") || vistas.contains(tecla)) continue;
    vistas << tecla;
    std::vector<QVariant> fila;
    for (int i = 0; i < rs->fieldCount(); ++i) fila.push_back(rs->value(i));
    const auto entera = [&](const QVariant& v) {
      fila[size_t(iCalle)] = v;
      return reports::Report::fitLabel(def, db::Recordset::fromRows(columnas, {fila})).whole;
    };
    const QVariant propia = rs->value(iCalle);
    if (entera(propia)) continue;
    QString corto;
    bool cupo = false;
    for (int n = 1; !cupo; ++n) {
      corto = acorta(*rs, n);
      if (corto.isNull()) break;
      cupo = entera(corto);
    }
    if (!cupo) {
      noCaben << (iNombre >= 0 ? rs->value(iNombre).toString().simplified() : tecla);
      continue;
    }
    c.execute("UPDATE " + tabla + " SET " + calle + " = ? WHERE " + clave + " = ?", {corto, k});
    LogErrores::Escribe(0,
                        QStringLiteral("%1: el domicilio «%2» no cabe en su etiqueta: se imprime «%3»")
                            .arg(titulo, propia.toString().simplified(), corto.simplified()),
                        informe);
  }
  return noCaben;
}

QString AvisoNoCaben(const reports::Definition& def, const QStringList& nombres) {
  const double menor = def.detail.minFontSize > 0 ? def.detail.minFontSize : 6;
  return QString::fromUtf8("Estas etiquetas no caben enteras ni a %1 puntos y se imprimen cortadas:\r\n\r\n")
             .arg(QLocale(QLocale::Spanish).toString(menor, 'g', 3)) +
         nombres.join("\r\n");
}

}  // namespace EtiquetasAjuste
