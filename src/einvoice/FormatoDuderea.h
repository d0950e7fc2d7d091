#pragma once
// Small helpers the element writers of the electronic invoice share: the
// element calls of MxmL (every leaf value escaped once), the null-safe reads of
// a row and the value formats.

#include "db/Database.h"
#include "foundation/TorRCom.h"
#include "output/MxmL.h"

#include <QDate>
#include <QString>

namespace duderea_formato {

inline void abre(const QString& n) { MxmL::ElementoContenedor(n, false); }
inline void cierra(const QString& n) { MxmL::ElementoContenedor(n, true); }
inline void hoja(const QString& n, const QString& v) { MxmL::ElementoIndentado(n, v, true); }

// Null as empty.
inline QString texto(const db::Recordset& r, const QString& columna) { return TorRCom::TextoNoNulo(r.value(columna)); }
// Null (or the empty text) as 0.
inline double numero_(const db::Recordset& r, const QString& columna) {
  const QVariant v = r.value(columna);
  if (v.isNull()) return 0;
  if (v.typeId() == QMetaType::QString) {
    bool ok = false;
    const double d = v.toString().trimmed().replace(',', '.').toDouble(&ok);
    return ok ? d : 0;
  }
  return v.toDouble();
}
inline QString fecha(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// The first n characters (the schema's limit), cut before escaping.
inline QString corta(const QString& t, qsizetype n) { return TorRCom::CortaTexto(t, n); }
// Only digits, at least one.
inline bool soloDigitos(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Member states of the European Union by their two-letter code.
inline bool EsPaisUE(const QString& codigo) {
  static const QStringList ue = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GR", "HR", "HU",
                                 "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};
  return ue.contains(codigo.trimmed().toUpper());
}

}  // namespace duderea_formato
