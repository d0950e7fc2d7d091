// The workstation's secret store: see Secretos.h.

#include "secretos/Secretos.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace secretos {

namespace {

const QString kServicio = QStringLiteral("Zerorivu");

// The store's failure in words of the program (QtKeychain speaks English).
QString TextoError(const QKeychain::Job& job) {
  switch (job.error()) {
    case QKeychain::NoBackendAvailable:
      return QStringLiteral("No hay almacén de claves en el escritorio. Instale gnome-keyring (o KWallet en KDE) e "
                            "inicie una sesión de escritorio que lo abra.");
    case QKeychain::AccessDeniedByUser:
      return QStringLiteral("El usuario no ha permitido el acceso al almacén de claves.");
    case QKeychain::AccessDenied:
      return QStringLiteral("El almacén de claves ha denegado el acceso (puede estar bloqueado).");
    case QKeychain::CouldNotDeleteEntry:
      return QStringLiteral("No se ha podido borrar la clave del almacén de claves.");
    case QKeychain::NotImplemented:
      return QStringLiteral("El almacén de claves del escritorio no admite esta operación.");
    default:
      return QStringLiteral("No se puede usar el almacén de claves del escritorio. Compruebe que gnome-keyring (o "
                            "KWallet en KDE) está instalado y abierto en la sesión.");
  }
}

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
      if (error) *error = TextoError(job);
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
      // Without a store that answers, nothing can be read back from it:
      // nothing to remove. A store that refuses is reported.
      if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound ||
          job.error() == QKeychain::NoBackendAvailable || job.error() == QKeychain::OtherError)
        return true;
      if (error) *error = TextoError(job);
      return false;
    }
    QKeychain::WritePasswordJob job(kServicio);
    job.setAutoDelete(false);
    job.setKey(clave);
    job.setTextData(valor);
    espera(job);
    if (job.error() == QKeychain::NoError) return true;
    if (error) *error = TextoError(job);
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
  if (sinAlmacen && valor.isEmpty()) return true;
  if (sinAlmacen) {
    if (error)
      *error = QStringLiteral("No hay almacén de claves en el escritorio. Instale gnome-keyring (o KWallet en KDE) e "
                              "inicie una sesión de escritorio que lo abra.");
    return false;
  }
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
