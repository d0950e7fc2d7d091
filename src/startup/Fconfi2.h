#pragma once
// "Datos de Configuración": the workstation's connection settings (the server:
// an embedded database folder or a PostgreSQL server "pg:<conninfo>", the
// data folder, the accounting data folder, the authentication kind), a
// connection test, and the administrator's switch of the user login at start.
// Saving writes them to c:\tornalw\Zerorivu.ini (and the server to the base
// folder's IniTor.ini, where start-up reads it) and runs start-up again.
// Only the administrator saves; the others may look and test.
//
// The rules live in Fconfi2Logica so tests drive them without the window.

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QRadioButton;
class QPushButton;

namespace Fconfi2Logica {

struct Datos {
  QString servidor, rutaInf, rutaCon;
  bool autenticacionSql = false;
};

// Loading: the saved settings (and the run-time state set from them), or the
// proposals (this computer, "C:\TORNALW\DATOS", "C:\TORNALW\TNCON").
Datos Cargar();
// The data folder must exist (" No existe el Directorio de Informes").
bool CompruebaDatos(const QString& carpeta);
// The accounting folder: empty passes; otherwise it must hold a file.
bool CompruebaConta(const QString& carpeta);
// The data folder the server's host shares, when the host differs from the
// remembered one or from this computer: "\\<host>\c\tornalw\datos"; else
// the folder as it is.
QString CarpetaDatosDelServidor(const QString& servidor, const QString& hostRecordado, const QString& carpeta);
// The connection test: "Prueba de conexión CORRECTA"/"INCORRECTA".
bool PruebaConexion(const Datos& d);
// The save: administrator only, both folder checks, the settings written and
// start-up run again (reinicio, default MMain::IniciarAplicacion(false)).
// foco receives 1 (data folder) or 2 (accounting folder) on a refused check.
bool Guardar(const Datos& d, int* foco = nullptr, const std::function<void()>& reinicio = {});
// The user login at start ("Pedusu"), administrator only.
bool OpcionAdministrador();

}  // namespace Fconfi2Logica

class Fconfi2 : public QDialog {
  Q_OBJECT
 public:
  explicit Fconfi2(QWidget* parent = nullptr);
  // Shows the window modally (the start-up's and the chooser's entry point).
  static void Mostrar();

  QLineEdit* txtConfSer() const { return txtConfSer_; }
  QLineEdit* txtrfac() const { return txtrfac_; }
  QLineEdit* txtrcon() const { return txtrcon_; }
  Fconfi2Logica::Datos Datos() const;
  void Aceptar();
  void Probar();

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLineEdit* txtConfSer_;
  QLineEdit* txtrfac_;
  QLineEdit* txtrcon_;
  QRadioButton* optWindows_;
  QRadioButton* optSql_;
  QString hostRecordado_;
};
