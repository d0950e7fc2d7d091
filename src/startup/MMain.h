#pragma once
// The program's start: the entry routine, the start-up from the launcher's
// command line, the launcher configuration, the company record loaded into the
// run-time state and the distributor's branding.
//
// Windows that start-up opens but that belong to other parts of the program
// (login, program password, company chooser, reminders, connection settings,
// progress window, reference catalogs) are reached through the entry points
// of Enganches; each has a default that lets start-up run on its own.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace MMain {

// Entry points of the windows and loaders that start-up calls.
struct Enganches {
  // The login window: true when a user was accepted (sets CodUsuario,
  // NomUsuario, EsAdministrador). Default: FrmPClave.
  std::function<bool()> Login;
  // The program password box: raises CancelarInicio when the key is not given.
  // Default: Frmclave asking for the access key.
  std::function<void()> ClavePrograma;
  // The company chooser: shown (Inicio true) or its list reloaded (Inicio false).
  std::function<void()> MostrarElegirEmpresa;
  std::function<void()> RecargarElegirEmpresa;
  // Due reminders of this program for any company, and the reminders window.
  std::function<bool()> HayAvisos;
  std::function<void(bool mostrar, const QString& codEmp)> MostrarAvisos;
  // The tax agency's reference catalogs of the data folder.
  std::function<void(const QString& rutaInf)> CargaXmlAeat;
  // The progress window: (active, text, already open), as the invoicing
  // routines use it.
  std::function<void(bool activo, const QString& texto, bool abierto)> MuestraProgreso;
  // The connection settings window, shown when the data folder cannot be used.
  std::function<void()> ConfiguracionConexion;
  // The launcher's window, brought up maximized; false when there is none.
  std::function<bool()> MostrarLanzador;
};
Enganches& Ganchos();

// The program folder: the executable's folder unless set (tests, installer).
QString CarpetaPrograma();
void EstableceCarpetaPrograma(const QString& carpeta);

// The launcher's argument text (the whole command line after the program).
QString ArgumentosPrograma();
void EstableceArgumentosPrograma(const QString& argumentos);

// A start-up failure with the number and description the program shows.
class ErrorInicio : public std::runtime_error {
 public:
  ErrorInicio(int numero, const QString& descripcion);
  int numero() const { return numero_; }
  const QString& descripcion() const { return descripcion_; }

 private:
  int numero_;
  QString descripcion_;
};

// Items of the argument text, split at ";" without trimming; none for an
// empty text.
QStringList ItemsLineaOrdenes(const QString& argumentos);
// Conversions of command-line items to a 32-bit integer and to a byte:
// ErrorInicio 13 ("No coinciden los tipos") when the item is no number,
// 6 ("Desbordamiento") when it is outside the type's range.
std::int32_t ItemEntero(const QString& item);
std::uint8_t ItemByte(const QString& item);
// Item i (from 1) of the list: ErrorInicio 9 when missing.
QString Item(const QStringList& items, int i);

// The computer's names (NomEquipo, NomEquipoLimpio) and the instance of this
// running program in its work tables: the logged-on user and a run number
// held while the program runs (db::claimWorkTableInstance). The second form
// takes the computer and the user as given (a second workstation of the
// tests names its own).
void IdentificaPuesto();
void IdentificaPuesto(const QString& equipo, const QString& usuario);

// The entry routine: defaults, main window, start-up.
void Main();
// The start-up; Inicio false when run again after new connection settings.
bool IniciarAplicacion(bool inicio);
// Whether the user login must be asked at start.
bool PedirUsuarioAlInicio();
// The launcher hand-over: brings up the launcher, or starts it when its
// program exists (setting "Lanzador", environment MORVAN_LANZADOR).
void EntregaAlLanzador();
// The launcher program, "" when there is none to start.
QString ProgramaLanzador();

// The base folder of the installation: the program folder cut before its last
// "/TNFAC" (letter case ignored); empty when it holds none.
QString CarpetaBase(const QString& carpetaPrograma);
// Reads the launcher configuration and checks the server.
bool LeerConfiguracion();

// The server as the status bar shows it: a server's connection data without
// its password.
QString ServidorVisible(const QString& servidor);

// The marker files of the program folder and the flags they set.
void LeerMarcadoresImportacion();
void LeerMarcadoresOpciones();
bool ExisteMarcador(const QString& nombre);

// The company part of the run-time state.
void CargarDatosEmpresa(std::int32_t numero);
// Puts the company part back to the values it has before any company is loaded.
void ReiniciaDatosEmpresa();
std::uint8_t DigitosSubcuenta(const QString& carpeta, std::int32_t empresaConta);
void CargarDatosColaborador();
// The support telephone when no distributor gives one (a build setting).
QString TelefonoSoporteDefecto();

}  // namespace MMain
