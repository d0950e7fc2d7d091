#pragma once
// The tax agency's model 576 (registration tax) presentation files of the
// registrations marked in the model 576 window: one record file per
// registration (individual) or one batch file "576_LOTES.txt" (collective and
// lots), the payment lines of the payable ones ("NRC.txt" collective,
// "576_Caratula.txt" lots), and the list of the files written.
//
// A record is put together from the rows of one case file (registration
// document, client, vehicle and, for an imported vehicle, its seller); the
// readers below fetch them, so the record builder works on plain values and
// the tests give it rows written by hand.
//
// The run builds every record first and writes nothing while a registration
// is being read; a registration that cannot be built (a missing row, a value
// that does not fit its field) is refused by name and the run goes on. Then,
// in one transaction, each registration is taken (DocMat.Mat_Estado 'E')
// while it is still not sent, so one another workstation sent meanwhile is
// left out and counted; each file is written whole under a private name and
// recorded in the books' journal, and after the commit takes its name
// (ficheros::FicheroSaliente): a failure leaves none marked and no file.
// What a stopped run left in the folder is settled by the books first.

#include "db/Database.h"
#include "traffic/vehicledata/frmSop576.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace Mod576 {

// One row read, column names in lower case as keys.
using Fila = QVariantMap;
QVariant Campo(const Fila& fila, const QString& columna);

// The figures of a record, in the order they are worked out.
struct Importes {
  double base = 0, reduccion = 0, tipo = 0, cuota = 0, deducciones = 0, cuotaResultante = 0, deducir = 0,
         resultado = 0;
  QString declaracion;  // "I" when there is something to pay, else "N"
};
Importes CalculaImportes(const Fila& matriculacion, double importeADeducir);

// Everything one record needs.
struct Caso {
  Marcado sel;
  Fila matriculacion;           // CargaDocMat
  Fila cliente;                 // CargaCliente
  Fila vehiculo;                // CargaVehiculo
  std::optional<Fila> vendedor;  // the seller of an imported vehicle, when found
};

// One registration turned into its record.
struct Registro {
  QString texto;    // the record (with its tags from 10/04/2012), no line end
  QString pago;     // the payment line without CR LF; empty when nothing to pay or mode 0
  QString rechazo;  // the refusal message; the record is then empty
  QString aviso;    // a warning shown before the record goes on (CO2 with decimals)
};

// The record of one registration. `ejercicio` is the working year; `hoy`
// chooses the tags. Throws std::runtime_error when a value does not fit its
// field or cannot be read as the number its field needs.
Registro ComponeRegistro(const Caso& caso, int modo, const QString& justificante, double importeADeducir,
                         const QString& ejercicio, const QDate& hoy);

// The readers: the row, or nothing when none matches. The vehicle counts as
// missing when its type has no row in the vehicle types.
std::optional<Fila> CargaDocMat(db::Connection& empresa, int nexp, const QString& matricula);
std::optional<Fila> CargaCliente(db::Connection& empresa, int cliente);
std::optional<Fila> CargaVehiculo(db::Connection& empresa, const QString& matricula);
std::optional<Fila> CargaDireccion(db::Connection& principal, const QString& nif, int ndir);

// Reads one registration's rows; throws std::runtime_error naming the case
// file when one of them is missing. With `clientes`, a client read once in a
// run is taken from there.
Caso LeeCaso(db::Connection& empresa, db::Connection& principal, const Marcado& sel,
             QHash<int, Fila>* clientes = nullptr);

// The name of a registration's own file: "576_", "NUEVO_" or "USADO_", plate,
// "_", tax number, "_", name; a final "." dropped, ".txt" added; blanks and
// every character a file name cannot hold become "_".
QString NombreFichero(const Caso& caso);
QString NombreFichero(const QString& base);

// The list file's seven heading lines (each ended by CR LF).
QString CabeceraLista(const QDateTime& ahora);
QString FicheroLista();  // C:\Tornalw\Ficheros.txt on this machine
// Shows a list file in FrmLista (print button on it, 11-point type).
void MuestraFicheroLista(const QString& fichero);

struct Resultado {
  QStringList ficheros;  // the list's paths, in order
  QStringList rechazos;  // the messages of the registrations left out
  int marcados = 0;
  QString error;         // a run that stopped: nothing was marked
};

struct EnganchesSoporte {
  std::function<QDateTime()> Ahora = [] { return QDateTime::currentDateTime(); };
  // Shows the list file (FrmLista, print button on it, 11-point type).
  std::function<void(const QString& fichero)> MuestraLista;
};
EnganchesSoporte& GanchosSoporte();

// The run over the selection, in its order: mode 0 individual, 1 collective,
// 2 lots. Messages (refusals, warnings, an error) go to the message box.
Resultado GeneraSoporte576(db::Connection& empresa, db::Connection& principal, const std::vector<Marcado>& filas,
                           int modo, const QString& justificante, double importeADeducir, const QString& carpeta);

// Puts the run into the model 576 window's hook.
void Instala();

}  // namespace Mod576
