#pragma once
// The transfer document (table DocTrans, one row per transfer case file,
// addressed by case number and plate together) without widgets: the row as
// column values, the first-activation defaults, the tax quota with the fixed
// quota of old passenger cars, the validation steps in their order, the
// save, the delete and the exit over the three fees.
//
// The six flags the platform export and the printing read (change of
// service, buyer is a dealer, prior notification, the two changes of
// address, private contract) are stored "S"/"N"; exempt and not subject 1/0.
// The save writes the row and the presentation date of the case file in one
// transaction under the case file's numbering lock; a row of the case file
// under another plate is replaced, not doubled. A stored document is saved
// through the shared record save: only the columns this window changed are
// written, and a column another workstation changed meanwhile where this
// window changed it too refuses the save, nothing written.

#include "db/Database.h"
#include "db/RecordSave.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/documents/ValorColumna.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class frmDocTransLogica {
 public:
  // How a bound column keeps its value.
  using Clase = documentos::ClaseColumna;
  struct Columna {
    const char* nombre;
    Clase clase;
  };
  // Every column the window binds (not the six of the auxiliary parties).
  static const std::vector<Columna>& Columnas();
  // Every column the save writes with the caption the window shows for it
  // (a refusal names them so).
  static const std::vector<std::pair<QString, QString>>& Titulos();

  // The lists of the combos, in their order.
  static const QStringList& TiposTransferencia();
  static const QStringList& TiposTransmision();
  static const QStringList& TiposAdjudicacion();
  static const QStringList& Servicios();
  static const QStringList& MotivosItv();
  static const QStringList& FormasPago();
  // The leading characters a combo stores: two for the services, else one.
  static QString Codigo(const QString& entrada, int caracteres = 1);
  // The entry whose leading characters are the stored code; -1 none.
  static int Indice(const QStringList& entradas, const QString& codigo, int caracteres = 1);
  // The legal bases: the postcode "28" list, the province list ("13", "02",
  // "16", "19", "45") and the default one.
  static QStringList ListaExenciones(const QString& prefijoPostal, const QString& provinciaEmpresa);

  explicit frmDocTransLogica(db::Connection& empresa) : c_(empresa) {
    Tasas.Fila = [this] { return Matricula; };
  }

  // What the opener sets.
  int Expediente = 0;
  QString Matricula;
  int CodCli = 0;
  bool PantaSiga = false, ExpeSiga = false;

  // The row: column -> value (texts, doubles, QDate, bool for the flags).
  QVariantMap d;
  bool Nuevo = true;
  // The case file as Carga found it (ComunF12::IdentidadExpediente).
  db::Record ExpedienteLeido;
  QString Tag;
  // The fees as loaded: transfer, notification, change of service.
  std::array<QString, 3> TasasCargadas;
  // The fees this window took and has not saved (its three fee fields').
  ModTasas::TasasVentana Tasas;
  // The auxiliary parties: lessee "A", driver "C", lessor "D".
  struct Parte {
    QString nif;
    int ndir = 0;
  };
  std::array<Parte, 3> Auxiliares;
  // Whether the notification fee field is enabled.
  bool NotificacionHabilitada = false;

  // Reads the row of case number and plate; Tag "1" or "0".
  void Carga();
  QString texto(const char* col) const { return d.value(QString::fromLatin1(col)).toString(); }
  double numero(const char* col) const { return d.value(QString::fromLatin1(col)).toDouble(); }
  bool marca(const char* col) const { return d.value(QString::fromLatin1(col)).toBool(); }
  QDate fecha(const char* col) const { return d.value(QString::fromLatin1(col)).toDate(); }
  void pon(const char* col, const QVariant& v) { d[QString::fromLatin1(col)] = v; }

  // The vehicle of the plate at first activation.
  struct Vehiculo {
    QDate matriculacion, compra, inicioValoracion;
    double valor = 0, vtasa = 0;
    int anoVal = 0;
    QString marca, modelo;
  };
  // False ("Debe introducir primero los datos del vehiculo") without vehicle.
  bool PrimeraActivacion(const QDate& hoy = QDate::currentDate());
  Vehiculo Veh;
  QString EtiquetaVehiculo() const;

  // The quota: taxable value x rate / 100, the fixed quota of old passenger
  // cars from 01/03/2013, the label and the total.
  struct Cuota {
    double cuota = 0, total = 0;
    QString etiqueta;  // "", "EXENTO", "CAUCIONAL"
  };
  Cuota CalculaCuota();
  double CuotaFijaAntiguos(const QString& matricula, double cuota, const QDate& fechaTransferencia);
  // The value changed: the taxable value from the depreciation table.
  void CambiaValor(double valor, const QDate& hoy = QDate::currentDate());

  // What the validation asks of the window: the province and administration
  // checks (the code completed in place, the name back; empty fails).
  std::function<QString(QString& codigo)> Provincia;
  std::function<QString(const QString& padre, QString& codigo)> Administracion;

  // The validation steps in their order, each tied to the control it belongs
  // to; a step runs for its control or for all. Empty: the data may be kept;
  // else the control the focus goes to.
  struct Paso {
    int numero;
    const char* control;
    bool soloTodos;
  };
  static const std::vector<Paso>& Pasos();
  QString ValidaCampos(const QString& control, bool todos);

  // Validates all and saves; false when a step failed (its control in Foco).
  bool GrabaDocumento();
  QString Foco;
  // The request kind and its form: 2 "Notificación de Transmisión" for kinds
  // 1 and 4, else 1 "solicitud de transferencia".
  int TipoSolicitud() const;
  QString TextoSolicitud() const;
  void Imprime();
  // Delete after the question; true when deleted.
  bool Borra();
  // The three fees allow the exit; then the fees this window took and did
  // not save go back.
  bool PuedeSalir(const std::array<QString, 3>& enCampos);
  // The change-of-service box: the field that goes away is emptied and its
  // fee follows the fee fields' rule (a stored one goes with the save).
  void CambioServicio(bool marcado, QString& tasaNotificacion, QString& tasaCambio);

  // The register's people whose first surname starts with `apellido`, the
  // text taken literally ("%" and "_" are no wildcards): NIF and full name.
  static QString SqlBuscaApellido(const QString& apellido);
  // A party by NIF and address in the register: name, representative.
  struct Persona {
    QString nombre, nifRep, nomRep;
  };
  std::optional<Persona> LeePersona(const QString& nif, int ndir);
  // The seller's self-employed flag and IAE from the lowest client code.
  void CargaDatosVendedor(const QString& nif, int ndir);
  // The buyer: NIF and name of the case file's client; false when missing.
  bool CargaComprador(QString& nif, QString& nombre);

 private:
  // The stored row's columns as write values, and the row as loaded.
  db::Record editada() const;
  db::Connection& c_;
  db::Record leida_;
  bool pasoValor_ = false;
  // The three fee fields for the save's check: column, fee, fee as loaded.
  std::vector<ModTasas::TasasVentana::Campo> CamposTasa() const;
};
