#pragma once
// What the login window does, without the window: the list of users offered,
// the user remembered from the last login, and the answer to Aceptar with the
// lock, the expiry, the three attempts and the run-time state and logs it
// sets. The window (FrmPClave) shows the list, passes what was typed and acts
// on the answer; tests drive this class directly.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace Usuarios { struct Usuario; }

class FrmPClaveLogica {
 public:
  // What the window must do after Aceptar.
  enum class Accion {
    FocoLista,     // nothing done: no user chosen
    FocoPassword,  // stay open, the password box takes the focus
    Ocultar,       // login accepted: the window hides (the modal show returns)
    Descargar,     // the window closes without a login
  };

  // In: the login is asked for a copy operation.
  bool Copias = false;
  // Out: a user was accepted.
  bool Correcto = false;

  // Opens the password assignment for a user (code, name) and answers the
  // password saved, or empty text when the user left without saving. Set by
  // the window; tests set their own.
  std::function<QString(const QString& codigo, const QString& nombre)> CambiarClave;

  // Loads the list: the users offered and the administrator, in the table's
  // order, and the position of the remembered user (-1 when none matches).
  void Carga();
  const QStringList& Lineas() const { return lineas_; }
  int Recordado() const { return recordado_; }

  // Aceptar with the list line chosen (empty: none) and the password box; the
  // password box may be filled by the assignment.
  Accion Aceptar(const QString& linea, QString& password);

  std::uint8_t Intentos() const { return intentos_; }

 private:
  Accion compruebaUsuario(const QString& linea, QString& password);
  QStringList lineas_;
  int recordado_ = -1;
  std::uint8_t intentos_ = 0;
};
