#pragma once
// What the platform-file tests share: a row inserted from a column map, a
// file read whole, and the first line where a file departs from the one
// written by hand.

#include "db/Database.h"

#include <QDir>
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

// The ways an address's street type lacks its platform key: the office
// cleared the key of a shipped type, or the address holds a type the
// catalogue does not know. Each statement runs on the catalogue ("comun") or
// on the address register (through the main connection).
struct SinClave {
  bool enComun;
  const char* sentencia;
  const char* tipo;
};
inline const SinClave kSinClave[] = {
    {true, "UPDATE Siglas SET Cla = '' WHERE Cod = 'CL'", "CL"},
    {true, "UPDATE Siglas SET Cla = NULL WHERE Cod = 'CL'", "CL"},
    {false, "UPDATE Rakoval.dbo.DirCon SET Dir_sig = 'ZZ' WHERE Dir_sig = 'CL'", "ZZ"},
};
// What the run said: the case file and the type, as an error; and no file.
inline void esperaSinClave(const QString& dicho, int estilo, const QString& carpeta, const SinClave& c) {
  EXPECT_TRUE(dicho.startsWith("Expediente: ")) << dicho.toStdString();
  EXPECT_TRUE(dicho.contains(QString::fromUtf8("El tipo de vía \"%1\" no tiene la clave").arg(c.tipo)))
      << dicho.toStdString();
  EXPECT_EQ(estilo, 16) << c.sentencia;
  EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty()) << c.sentencia;
}

}  // namespace plataforma_prueba
