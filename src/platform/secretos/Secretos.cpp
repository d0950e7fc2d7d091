// The workstation's secret store: see Secretos.h.

#include "secretos/Secretos.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace secretos {

namespace {

const QString kServicio = QStringLiteral("Zerorivu");

// The desktop's keyring through QtKeychain. Its jobs report by signal; each
// call waits for its job in a local event loop, as the callers are plain
// routines of the window thread.
class AlmacenEscritorio : public Almacen {
 public:
  std::optional<QString> Lee(const QString& clave, QString* error) override {
    QKeychain::ReadPasswordJob job(kServicio);
    job.setAutoDelete(false);
    job.setKey(clave);
    espera(job);
    if (job.error() == QKeychain::EntryNotFound) return std::nullopt;
    if (job.error() != QKeychain::NoError) {
      if (error) *error = job.errorString();
      return std::nullopt;
    }
    return job.textData();
  }

  bool Graba(const QString& clave, const QString& valor, QString* error) override {
    if (valor.isEmpty()) {
      QKeychain::DeletePasswordJob job(kServicio);
      job.setAutoDelete(false);
      job.setKey(clave);
      espera(job);
      if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound) return true;
      if (error) *error = job.errorString();
      return false;
    }
    QKeychain::WritePasswordJob job(kServicio);
    job.setAutoDelete(false);
    job.setKey(clave);
    job.setTextData(valor);
    espera(job);
    if (job.error() == QKeychain::NoError) return true;
    if (error) *error = job.errorString();
    return false;
  }

 private:
  static void espera(QKeychain::Job& job) {
    QEventLoop bucle;
    QObject::connect(&job, &QKeychain::Job::finished, &bucle, &QEventLoop::quit);
    job.start();
    bucle.exec();
  }
};

std::shared_ptr<Almacen>& almacen() {
  static std::shared_ptr<Almacen> a;
  return a;
}

}  // namespace

std::optional<QString> AlmacenMemoria::Lee(const QString& clave, QString* error) {
  if (falla) {
    if (error) *error = QStringLiteral("El almacén de claves no está disponible");
    return std::nullopt;
  }
  const auto it = valores.constFind(clave);
  if (it == valores.constEnd()) return std::nullopt;
  return *it;
}

bool AlmacenMemoria::Graba(const QString& clave, const QString& valor, QString* error) {
  if (falla) {
    if (error) *error = QStringLiteral("El almacén de claves no está disponible");
    return false;
  }
  if (valor.isEmpty())
    valores.remove(clave);
  else
    valores[clave] = valor;
  return true;
}

Almacen& Actual() {
  auto& a = almacen();
  if (!a) a = std::make_shared<AlmacenEscritorio>();
  return *a;
}

void PonAlmacen(std::shared_ptr<Almacen> nuevo) { almacen() = std::move(nuevo); }

}  // namespace secretos
