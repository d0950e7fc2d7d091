#pragma once
// "Datos del cliente": for one tax number, each client of the open company
// that carries it, one at a time, with its fiscal address and, when it
// differs, its delivery address. Read only.

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
namespace db {
class Recordset;
}

namespace parties {

// A telephone number of nine digits in the mask "### ## ## ##"; any other
// text as it is.
QString TelefonoConMascara(const QString& telefono);

class Frmdatcli : public QDialog {
  Q_OBJECT
 public:
  Frmdatcli(const QString& nif, const QString& nom, QWidget* parent = nullptr);
  ~Frmdatcli() override;

  // Whether the tax number has clients (false: the window says so and closes).
  bool HayClientes() const { return hay_; }
  void MueveCliente(bool adelante);
  QAction* Boton(int n) const;  // 1 previous, 2 next, 3 exit
  QString Etiqueta(const QString& nombre) const;
  bool EnvioVisible() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void MuestraCliente();
  void llenaBloque(const QString& sufijo, int ndir, bool conNombre);
  QString nif_, nom_;
  std::unique_ptr<db::Recordset> clientes_;
  bool hay_ = false;
  QList<QAction*> botones_;
};

}  // namespace parties
