#pragma once
// The registration document (table DocMat, one row per registration case
// file, addressed by case number and plate together) without widgets: the
// row as column values, the new-document defaults, the model 576 tax and the
// municipal vehicle tax, the validation steps in their order, the save, the
// delete and the exit over the fee, and the co-holders, seller, lessee and
// habitual driver.
//
// Registration type and service keep two characters ("10", "1 "); every
// other combo one. The save writes the vehicle's dates, the client's label
// letters, the case file's presentation date and the row in one transaction
// under the DocMat numbering lock: two workstations saving one new document
// never insert two rows, and a failing write leaves every table as it was.
// An existing row gets only the columns this window changed; one changed
// meanwhile elsewhere where this window changed it refuses the save.

#include "db/Database.h"
#include "db/RecordSave.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/documents/ValorColumna.h"
#include "traffic/registration/BuscaPersonas.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class frmDocMatLogica {
 public:
  using Clase = documentos::ClaseColumna;
  struct Columna {
    const char* nombre;
    Clase clase;
  };
  // Every column the window binds (not the nine of the lessee and driver).
  static const std::vector<Columna>& Columnas();
  // Every column the save writes with the caption the window shows for it
  // (a refusal names them so).
  static const std::vector<std::pair<QString, QString>>& Titulos();

  // The combos' lists, in their order.
  static const QStringList& TiposMatriculacion();
  static const QStringList& Servicios();
  static const QStringList& TiposVehiculo();
  static const QStringList& MediosTransporte();
  static const QStringList& Procedencias();
  static const QStringList& VehiculosNuevos();
  static const QStringList& VehiculosUsados();
  static const QStringList& CausasImponible();
  static const QStringList& FormasPago();
  static const QStringList& Exenciones();
  // The characters a combo stores: two for registration type and service.
  static QString Codigo(const QString& entrada, int caracteres = 1);
  static int Indice(const QStringList& entradas, const QString& codigo, int caracteres = 1);
  // The number before the first "-" of a service entry or code ("10-..." 10).
  static int NumeroServicio(const QString& servicio);

  explicit frmDocMatLogica(db::Connection& empresa, db::Connection& principal)
      : Personas(principal), c_(empresa) {
    Tasas.Fila = [this] { return Matricula; };
  }

  // What the opener sets.
  int Expediente = 0;
  QString Matricula;
  int CodCli = 0;
  bool PantaSiga = false, ExpeSiga = false;

  QVariantMap d;  // column -> value (texts, doubles, QDate, bool for the flags)
  bool Nuevo = true;
  // The case file as Carga found it (ComunF12::IdentidadExpediente).
  db::Record ExpedienteLeido;
  QString Tag;
  QString TasaCargada;
  QString Letras;    // Clientes.Cli_Let
  QString Titular;   // the client's full name
  QString DatosVehiculo;
  bool DeduccionMayor = false;

  QString texto(const char* col) const { return d.value(QString::fromLatin1(col)).toString(); }
  double numero(const char* col) const { return d.value(QString::fromLatin1(col)).toDouble(); }
  bool marca(const char* col) const { return d.value(QString::fromLatin1(col)).toBool(); }
  QDate fecha(const char* col) const { return d.value(QString::fromLatin1(col)).toDate(); }
  void pon(const char* col, const QVariant& v) { d[QString::fromLatin1(col)] = v; }

  // Load: the row of case number and plate, the defaults of a new one, the
  // names of the stored persons (no questions), the lessee and the driver,
  // then the vehicle. False ("Debe introducir primero los datos del
  // vehiculo") when the plate has no vehicle record.
  bool Carga(const QDate& hoy = QDate::currentDate());
  // First activation: the client's label letters and name.
  void PrimeraActivacion();

  // ---- taxes -------------------------------------------------------------------------
  struct Impuesto {
    double baseReducida = 0, cuota = 0, aIngresar = 0;
  };
  Impuesto CalculaImpuesto();
  Impuesto Imp;  // as last computed; the reduced base survives a non-subject one
  double CalculaImpuestoCirculacion();
  double AIngresarAyuntamiento = 0;
  static int TrimestresPendientes(const QDate& fecha);
  bool DeduccionIncrementada(const QString& matriculaAnterior);
  // "Plan Prever" toggled: the deduction 721.21 or 480.81, or 0 and no plate.
  void PlanPrever(bool marcado);
  // Enter in the registration date.
  void FechaMatriculacionIntro();

  // ---- validation and save ----------------------------------------------------------
  // What the validation asks of the window: the province picked or checked
  // (code in, code out, empty or "-1" cancelled; the office name back), the
  // replaced plate picked, the fee checked.
  std::function<QString(const QString& codigo, QString& jefatura)> Provincia;
  std::function<QString(const QString& matricula)> EligeMatricula;
  std::function<QString(const QString& tasa)> CompruebaTasa;
  // The steps in order; empty: the data may be kept, else the field the
  // focus goes to. A cancelled province pick fails the validation.
  QString ValidaDatos(const QString& campo, bool todos);
  QString Foco;
  bool Grabar();
  bool Borra();
  void Imprime();
  bool PuedeSalir(const QString& tasaEnCampo);
  // The fees this window took and has not saved (its fee field's).
  ModTasas::TasasVentana Tasas;

  // ---- persons ----------------------------------------------------------------------
  struct Persona {
    QString nif;
    int ndir = 0;
    QDateTime inicio, fin;  // null: no date
  };
  Persona Arrendatario, Conductor;  // lessee "A" (F4), habitual driver "C" (F5)
  QString NombreSegundo, NombreTercero, NombreVendedor;
  registro::BuscaPersonas Personas;
  // The names of the stored co-holders and seller, without questions.
  void CargaNombres();
  // Enter in the NIF of the second ("2") or third ("3") holder or of the
  // seller ("V"): completed and looked up into its columns and name; false
  // when the Enter is to be swallowed.
  bool IntroPersona(const QString& quien, const QString& nifAlEntrar);

 private:
  db::Connection& c_;
  // The stored row as the load read it: the save writes only what this
  // window changed and refuses a column changed meanwhile elsewhere.
  std::vector<std::pair<QString, QVariant>> leida_;
  QString letrasLeidas_;  // Cli_Let as read
  db::Record clienteLeido_;  // the client's identity as its letters were read
};
