#pragma once
// Routes the pooled connection of one connection string to a connection the
// caller holds (see db::pooled).

#include "db/Database.h"

namespace db {

// While it lives, pooled() hands out `connection` for `connectionString`
// (with the transaction the caller holds on it open): a batch that writes a
// database in one transaction lets the routines that name that database by
// its string read and write inside it. Routes of one string stack.
class PooledRoute {
 public:
  PooledRoute(const QString& connectionString, Connection& connection);
  ~PooledRoute();
  PooledRoute(const PooledRoute&) = delete;
  PooledRoute& operator=(const PooledRoute&) = delete;

 private:
  QString cs_;
};

}  // namespace db
