#pragma once
// A throw-away database server for one test: a temporary folder for the
// embedded engine, or, when MORVAN_TEST_PG holds a libpq conninfo, a fresh
// PostgreSQL database on that server (dropped afterwards).

#include "db/Database.h"

#include <QTemporaryDir>
#include <memory>

namespace testing_support {

// The repository's root folder (scripts and data the tests read).
inline QString sourceDir() { return QStringLiteral(MORVAN_SOURCE_DIR); }

class TestServer {
 public:
  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  static bool usingPostgres();
  bool isPostgres() const { return !pgDatabase_.isEmpty(); }
  // The value for "Data Source".
  const QString& source() const { return source_; }
  // A connection string the way the program builds them.
  QString connectionString(const QString& catalog) const;
  // Creates an empty catalog on this server.
  void createCatalog(const QString& catalog);
  // A scratch folder that lives as long as the server.
  QString folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QString source_;
  QString pgAdmin_;
  QString pgDatabase_;
};

}  // namespace testing_support
