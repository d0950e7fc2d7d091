#pragma once
// The take-over of another program's (Bolvex's) Access database into one
// company: the checks before a run, the emptying of the company and the
// steps, without a screen. frmImpV47 is its window.
//
// The source is read through a FuenteCatalogo (the Access reader, libmdb):
// the small tables whole, the persons, case files and their lines a batch at
// a time into temporary tables of the run's connection, read back in order a
// batch at a time, so that what the run holds does not grow with the file;
// the invoices and their lines straight from the file, from an index of a few
// dozen bytes an invoice held against the reading budget (staged as the case
// files are when the file's layout or a pass asks it, see importaZerorivu). A
// run is one transaction on the company's connection, which also reaches
// catalog "empresas": the emptying and every step commit together or not at
// all. A source that cannot be
// read (missing table or column, unreadable value) rolls the run back and
// says which table failed. A step's error question: Yes passes over the
// whole record, No leaves the company as it was. No question is asked with
// the run's unit open: a first pass finds the records that fail and is rolled
// back, the questions are asked, and a second pass writes the run passing
// over the records answered Yes (see Ejecuta).

#include "traffic/vehicledata/FuenteCatalogo.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace bolvex {

// The five options of a run; all set when the window opens.
struct Opciones {
  bool empresas = true, personas = true, conceptos = true, zerorivu = true, expedientes = true;
};
enum class Opcion { Empresas, Personas, Conceptos, Zerorivu, Expedientes };
// Sets or clears one option and the ones coupled to it.
void Acopla(Opciones& o, Opcion cual, bool puesto);

// Splits at the last "\" (or "/"): false, both empty, when there is none or
// either part would be empty.
bool SeparaRuta(const QString& ruta, QString& carpeta, QString& fichero);

// A rate brought to the one in force on `fecha` (16/18 and 7/8 changed on
// that date, as the source keeps the old ones).
double IvaVigente(double tasa, const QDate& fecha, const QDate& hoy = QDate::currentDate());
// The first code missing from the column (ordered ascending), 0 when none.
int PrimerCodigoLibre(db::Connection& c, const QString& tabla, const QString& columna);
// Series code of a source series id: its text cut to 2 characters.
QString CodigoSerie(qint64 id);

// The tables that keep their rows when a company is emptied: a containment
// test on the list text, so a part of a listed name counts as listed.
bool TablaRespetada(const QString& tabla);

// The database password kept in the header page of a Jet 3 or Jet 4 file
// (masked there); nothing when the file is no Jet file.
std::optional<QString> ClaveJet(const QString& ruta);
// The password the source databases carry: the secret "ImpBolvex/Clave"
// of the workstation's store, "úLèpico" when there is none.
QString ClaveOrigen();

// The file part of the checks: an empty text when the file is a Bolvex
// database (its password is ClaveOrigen, it opens and has a table
// appCampos), else the message (which never shows the password).
QString CompruebaOrigen(FuenteCatalogo& f, const QString& ruta);

class ImportaBolvex {
 public:
  ~ImportaBolvex();
  ImportaBolvex(db::Connection& empresa, FuenteCatalogo& fuente);

  // What the run is doing, and one progress step (value, maximum).
  std::function<void(const QString&)> Etiqueta;
  std::function<void(int, int)> Progreso;

  // Whether the company (the shared register included) holds no data.
  bool EmpresaVacia();
  // Deletes the rows of every table of the company but the spared ones.
  void VaciaEmpresa();

  // The run into company `empresa` of the working year: true when it was
  // committed ("Proceso Terminado" shown), false when rolled back (the
  // message said why). The source must have passed CompruebaOrigen.
  bool Ejecuta(std::int32_t empresa, const Opciones& o);

  // The client of a tax number: true and its code when there is one (its
  // withholding rate set when `retencion` is above 0), else false and the
  // next free code.
  bool ClientePorNif(const QString& nif, std::int32_t& codigo, double retencion);

  // The series code of a source series id in a year, and its type by
  // reference; the series is created (numbering from 0) when the year lacks
  // it and the source has it.
  QString SerieDuderea(qint64 id, int ejer, std::int32_t empresa, QString& tipo);

  // The procedure type of a case-file template: its own id up to 999, else
  // a free code below 1000 found again by description, 999 "VARIOS" when
  // none is left.
  int GestionPlantilla(qint64 plantilla);

  // The run's state, for the steps and the tests.
  int despacho = 0, serieDefecto = 0;
  double iva = 18, retencion = 15;
  QString codigoSerieDefecto;
  bool hayDespacho = false;
  // The invoices' index's share of the reading budget, in bytes (0: a quarter
  // of the budget; see zerorivuDirecto), and whether the last pass's invoices
  // were staged.
  qint64 limiteIndice = 0;
  bool facturasApiladas = false;

 private:
  struct Origen;
  Origen lee(const QString& tabla, const QStringList& columnas);
  // A source table staged in batches into a work table of the run's unit of
  // work: `toma` says whether a row is kept and gives its keys (the order's
  // two, and one to look rows up by, indexed when `busqueda`).
  struct Apilado;
  struct Claves {
    double a = 0, b = 0, c = 0;
  };
  using Toma = std::function<bool(const std::vector<QVariant>& fila, Claves& k)>;
  // A source table's rows a batch at a time, in the file's order: `o` gets
  // its columns (each of `columnas` required) and each row its number in the
  // source after its columns.
  using Cada = std::function<void(std::vector<QVariant>& fila)>;
  // With `toma`, only the rows it keeps (read where the reader reads them;
  // `lee`: the columns it reads, the only ones of a row left out that the
  // reader makes into values).
  void recorreOrigen(const QString& tabla, const QStringList& columnas, Origen& o, const Cada& cada,
                     const FuenteCatalogo::Filtro& toma = {}, const QStringList& lee = {});
  Apilado apila(const QString& tabla, const QStringList& columnas, Origen& o, const QString& base, const Toma& toma,
                bool busqueda = false);
  // The staged rows in key order, read back a batch at a time. With
  // `detalle`, the rows of that staged table whose first key is the look-up
  // key of a row of the batch come with the batch, read in one query per
  // batch (not one per row): `cada` gets them, in the order of their second
  // key.
  using Filas = std::vector<std::vector<QVariant>>;
  void recorreApilado(const Apilado& a, const std::function<void(std::vector<QVariant>&, const Filas&)>& cada,
                      const Apilado* detalle = nullptr);
  // The staged rows of one first key, in the order of the second.
  std::vector<std::vector<QVariant>> filasApiladas(const Apilado& a, double clave);
  // Those of one look-up key, in the file's order.
  std::vector<std::vector<QVariant>> filasPorBusqueda(const Apilado& a, double clave);
  void quitaApilado(const Apilado& a);
  void avanza();
  void datosGenerales();
  void impuestosSerie();
  void importaSeries(std::int32_t empresa);
  void importaConceptos();
  void importaPersonas();
  void importaDespacho(std::int32_t empresa);
  void importaZerorivu(std::int32_t empresa);
  // The invoice step's state and what its two ways of writing share; the
  // invoices written straight from the source (false, nothing written, when
  // their index would pass its share of the reading budget), or staged.
  struct Facturas;
  bool zerorivuDirecto(Facturas& p);
  void zerorivuApilado(Facturas& p);
  void importaExpedientes();
  QString descripcionPlantilla(qint64 id, int codigo);
  void asignaColaborador(std::int32_t cliente, std::int32_t agente);
  void altaBanco(const QString& codigo, const QString& nombre);
  int importaDireccion(const Origen& p, const std::vector<QVariant>& fila);
  QString nombreMunicipioOrigen(qint64 id);
  QString nombrePorNif(const QString& nif);

  // The run's records (each write its step's question is about) are
  // numbered in the order the run meets them, the same in both passes.
  bool pasaPorAlto();               // the next record: whether it is passed over (answered Yes)
  void fallo(const QString& texto);  // the current record failed: its question without the last line
  bool pasada(std::int32_t empresa, const Opciones& o);
  bool prueba_ = true;
  bool unidades_ = false;  // a nested unit per record (see Ejecuta)
  bool directo_ = true;    // the invoices written straight from the source (see importaZerorivu)
  int registro_ = 0;
  std::vector<std::pair<int, QString>> preguntas_;
  std::set<int> respondidos_;

  db::Connection& c_;
  FuenteCatalogo& f_;
  int valor_ = 0, maximo_ = 0;
  std::optional<std::map<qint64, QString>> municipios_;
  std::unique_ptr<Origen> series_;  // the source's series, read once
  std::unique_ptr<Origen> plantillas_;
};

}  // namespace bolvex
