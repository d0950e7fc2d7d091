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
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace Mod576 {

// One row read: its values by column, the names in lower case as keys (a
// later column of one name in place of an earlier). The names are shared by
// every row read through one statement (`Columnas`), so a row is its list of
// values, and a field looked up at one place of the code finds its column
// once per set of names (Mod576.cpp's `campo`). Rows written by hand (tests)
// take their names as they are set.
class Fila {
 public:
  struct Columnas {
    QStringList claves;          // lower case, one per value
    QHash<QString, int> indices;  // key -> its value's index
    quint64 serie = 0;           // this set's own number, never given to another
  };
  Fila() = default;
  Fila(std::initializer_list<std::pair<QString, QVariant>> valores);
  Fila(std::shared_ptr<const Columnas> columnas, QVariantList valores)
      : columnas_(std::move(columnas)), valores_(std::move(valores)) {}

  // The value of a column (its name in any case); an absent one is inserted
  // null by operator[].
  QVariant& operator[](const QString& columna);
  void insert(const QString& columna, const QVariant& valor) { (*this)[columna] = valor; }
  QVariant value(const QString& columna) const;
  bool contains(const QString& columna) const { return indice(columna) >= 0; }
  bool isEmpty() const { return valores_.isEmpty(); }
  qsizetype size() const { return valores_.size(); }
  // The index of a column's value; -1 when absent.
  int indice(const QString& columna) const;
  const QVariant& en(int i) const { return valores_[i]; }
  const Columnas* columnas() const { return columnas_.get(); }
  const QVariantList& valores() const { return valores_; }

  class const_iterator {
   public:
    const_iterator(const Fila* f, int i) : f_(f), i_(i) {}
    const QString& key() const { return f_->columnas_->claves[i_]; }
    const QVariant& value() const { return f_->valores_[i_]; }
    const QVariant& operator*() const { return value(); }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

   private:
    const Fila* f_;
    int i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, int(valores_.size())}; }

 private:
  std::shared_ptr<const Columnas> columnas_;
  QVariantList valores_;
};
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
