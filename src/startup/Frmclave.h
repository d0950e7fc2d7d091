#pragma once
// The key box "Petición de Clave": the access key of the installation at
// start-up (Tipo other than 2) or the deletion key before a destructive
// action (Tipo 2), three attempts. The keys are installation settings kept
// hashed (Claves). The caller sets Tipo, shows it modally (exec), reads
// Correcto and deletes it; deleting it sets CancelarInicio to the opposite of
// Correcto, which ends the start when the access key was not given.
//
// After the third wrong key the box closes: at start-up the program ends, as
// its message says; for a deletion only the deletion is cancelled, and the
// message says so.

#include <QDialog>
#include <cstdint>

class QLabel;
namespace TnControl {
class TnBoton;
class txtLetras;
}  // namespace TnControl

class Frmclave : public QDialog {
  Q_OBJECT
 public:
  explicit Frmclave(QWidget* parent = nullptr);
  ~Frmclave() override;

  std::uint8_t Tipo = 0;  // 2: deletion key; otherwise the access key
  bool Correcto = false;

  // Shows the box for the key and answers Correcto, and sets CancelarInicio
  // as unloading the box does. Without a screen the key is asked through the
  // message seam (hidden input, same three attempts and messages); nobody
  // answering counts as no key.
  static bool Pide(std::uint8_t tipo);

  // One attempt with the typed key: true when right; otherwise counts it and
  // tells the user (the third wrong key ends the attempts: Agotado()).
  bool Intento(const QString& tecleada);
  bool Agotado() const { return intentos_ >= 3; }

  // The key check of Aceptar (and of Enter in the key field).
  void CmdaceptarClick();
  void CmdsalirClick();

  QLabel* Label1() const { return label1_; }
  QLabel* Label2() const { return label2_; }
  TnControl::txtLetras* TxtClave() const { return txtClave_; }
  int Intentos() const { return intentos_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;

 private:
  void carga();
  QLabel* label1_;
  QLabel* label2_;
  TnControl::txtLetras* txtClave_;
  TnControl::TnBoton* cmdaceptar_;
  TnControl::TnBoton* cmdsalir_;
  std::uint8_t intentos_ = 0;
  bool cargado_ = false;
};
