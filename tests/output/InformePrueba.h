#pragma once
// Helpers of the report engine's tests that need no database: rows given in
// memory, a definition laid over them, the texts of a laid-out page.

#include "reports/Report.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace informe_prueba {

inline db::Recordset filas(const QStringList& columnas, const std::vector<std::vector<QVariant>>& valores) {
  std::vector<db::Column> cols;
  for (const auto& c : columnas) cols.push_back({c});
  return db::Recordset::fromRows(cols, valores);
}

// Texts of one page in the order they were laid out.
inline QStringList textos(const reports::LaidOutPage& p) {
  QStringList t;
  for (const auto& it : p.items)
    if (it.kind == reports::PageItem::Kind::Text) t << it.text;
  return t;
}

inline std::unique_ptr<reports::Report> informe(const QByteArray& json, db::Recordset rs) {
  auto r = std::make_unique<reports::Report>(reports::Definition::fromJson(json));
  r->setRows(std::move(rs));
  return r;
}

}  // namespace informe_prueba
