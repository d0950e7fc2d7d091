#pragma once
// The creation scripts of data/ on a throw-away server: a script run on a
// connection, and a catalog created and filled from its script.

#include "db/Database.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testing_support {

// Runs a creation script of the repository (path under its root), statement
// by statement: a statement ends with ";" at the end of a line; comment lines
// are passed over.
inline void ejecutaScript(db::Connection& c, const QString& relativa) {
  QFile f(sourceDir() + "/" + relativa);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relativa.toStdString();
  static const QRegularExpression fin(";[ \\t]*(\\r?\\n|$)");
  for (const QString& trozo : QString::fromUtf8(f.readAll()).split(fin)) {
    QStringList lineas;
    for (const QString& l : trozo.split('\n'))
      if (!l.trimmed().isEmpty() && !l.trimmed().startsWith("--")) lineas << l;
    if (!lineas.isEmpty()) c.execute(lineas.join('\n'));
  }
}

// Creates the catalog on the server and fills it from its script in one
// transaction; returns its connection string.
inline QString creaCatalogo(TestServer& server, const QString& catalogo, const QString& script) {
  server.createCatalog(catalogo);
  const QString cadena = server.connectionString(catalogo);
  db::Connection c(cadena);
  db::Transaction t(c);
  ejecutaScript(c, script);
  t.commit();
  return cadena;
}

}  // namespace testing_support
