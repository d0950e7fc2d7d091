#pragma once
// The workstation's secret store: passwords the program keeps between runs
// live in the desktop's keyring (QtKeychain: the Secret Service, KWallet),
// never in the INI files. Every secret is filed under the service "Zerorivu"
// and a key of the program's choosing ("ExportaDuderea/Password").
//
// Actual() is the desktop's store unless a test or the start-up put another
// one in its place (PonAlmacen); AlmacenMemoria keeps the secrets in memory.

#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace secretos {

class Almacen {
 public:
  virtual ~Almacen() = default;
  // The secret, nullopt when there is none; `error` (when given) gets the
  // store's text when the store could not be read.
  virtual std::optional<QString> Lee(const QString& clave, QString* error = nullptr) = 0;
  // Stores the secret; an empty one removes the key (true when there is no
  // store at all: nothing can be kept there). False with the store's text,
  // in Spanish, in `error` when the store refused it.
  virtual bool Graba(const QString& clave, const QString& valor, QString* error = nullptr) = 0;
};

class AlmacenMemoria : public Almacen {
 public:
  std::optional<QString> Lee(const QString& clave, QString* error = nullptr) override;
  bool Graba(const QString& clave, const QString& valor, QString* error = nullptr) override;
  bool falla = false;  // makes every call fail, as a locked keyring
  // As a desktop without keyring: removing a secret succeeds (there is
  // none), keeping one fails with the text of the desktop store.
  bool sinAlmacen = false;
  QMap<QString, QString> valores;
};

// The store in use (the desktop's keyring unless replaced).
Almacen& Actual();
// Puts another store in place; nullptr goes back to the desktop's keyring.
void PonAlmacen(std::shared_ptr<Almacen> almacen);

}  // namespace secretos
