#pragma once
// What the platform-file tests share: a row inserted from a column map, a
// file read whole, and the first line where a file departs from the one
// written by hand.

#include "db/Database.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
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

// A catalogue row a platform file reads a key from, without it: the office
// cleared the key of a shipped street type, an address holds a type the
// catalogue does not know, or a province of the writer's case files lost its
// key (`provincia`). Each statement runs on the catalogue ("comun") or on the
// address register (through the main connection). On a fresh office of the
// writer's test (`Oficina`) each stops the run: no file, an error naming the
// case file and the code; `nadaCambio` checks the rows stay as they were.
// The writer runs over the office's whole selection (its `exporta`, with or
// without the result text).
template <class Oficina>
QString exportaSeleccion(Oficina& e) {
  auto sel = e.seleccion();
  if constexpr (requires(QString& r) { e.exporta(*sel, r); }) {
    QString resultado;
    return e.exporta(*sel, resultado);
  } else {
    return e.exporta(*sel);
  }
}
template <class Oficina>
void compruebaSinClave(const QString& provincia, const std::function<void(Oficina&)>& nadaCambio) {
  const struct {
    bool enComun;
    QString sentencia, dicho;
  } casos[] = {
      {true, "UPDATE Siglas SET Cla = '' WHERE Cod = 'CL'", QString::fromUtf8("El tipo de vía \"CL\" no tiene la clave")},
      {true, "UPDATE Siglas SET Cla = NULL WHERE Cod = 'CL'", QString::fromUtf8("El tipo de vía \"CL\" no tiene la clave")},
      {false, "UPDATE Rakoval.dbo.DirCon SET Dir_sig = 'ZZ' WHERE Dir_sig = 'CL'",
       QString::fromUtf8("El tipo de vía \"ZZ\" no tiene la clave")},
      {true, "UPDATE Provincias SET Cla = '' WHERE Cod = '" + provincia + "'",
       "La provincia \"" + provincia + "\" no tiene la clave"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sentencia.toStdString());
    Oficina e;
    (c.enComun ? e.comun() : e.principal()).execute(c.sentencia);
    testing_support::ScriptedMessages msgs;
    msgs.allowUnscripted();
    EXPECT_TRUE(exportaSeleccion(e).isEmpty());
    EXPECT_TRUE(msgs.last().text.startsWith("Expediente: ")) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.contains(c.dicho)) << msgs.last().text.toStdString();
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(QDir(e.raiz.path() + "/EnlaceSiga").entryList(QDir::Files).isEmpty());
    nadaCambio(e);
  }
}

}  // namespace plataforma_prueba
