#pragma once
// What the platform-file tests share: a row inserted from a column map, a
// file read whole, and the first line where a file departs from the one
// written by hand.

#include "db/Database.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace plataforma_prueba {

inline void inserta(db::Connection& c, const QString& tabla, const std::map<QString, QVariant>& columnas) {
  QStringList nombres, marcas;
  db::Params p;
  for (const auto& [columna, valor] : columnas) {
    nombres << columna;
    marcas << "?";
    p.push_back(valor);
  }
  c.execute("INSERT INTO " + tabla + " (" + nombres.join(", ") + ") VALUES (" + marcas.join(",") + ")", p);
}

inline QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void comparaLineas(const QByteArray& b, const QByteArray& esperado) {
  const QList<QByteArray> l1 = b.split('\n'), l2 = esperado.split('\n');
  for (qsizetype i = 0; i < qMin(l1.size(), l2.size()); ++i)
    if (l1[i] != l2[i]) {
      ADD_FAILURE() << "line " << i + 1 << ": " << l1[i].toStdString() << " / " << l2[i].toStdString();
      return;
    }
  if (l1.size() != l2.size()) ADD_FAILURE() << "lines " << l1.size() << " / " << l2.size();
}

}  // namespace plataforma_prueba
