#pragma once
// The code-field pickers of the catalogues: employees, concepts, banks,
// series, plates, procedures, vehicle types and classes, bodywork, case
// files, countries, provinces, municipalities, clients, suppliers,
// collaborators, administrations, accounting companies and centres; and the
// small lookups that sit beside them (payments on account, existence tests).
//
// Every picker follows one cycle: from the field's text it decides whether a
// list is needed (empty or "0": the whole catalogue; a name: a prefix search
// on the description), shows it in the pick window (FElegir), looks the code
// up, puts the description into the field's Tag and returns the code; an
// empty result means no valid code. Where the caller allows it, a missing code
// is offered for creation in the catalogue's maintenance window, reached
// through ElegirCodigos::Aperturas(). Callers write the result back into the
// field:
//
//   txtCliente->setText(ComunF::EligeCliente(codigo, txtCliente, true, {}, {}, true,
//                                            "IsNull(Cli_Baja,'')<>'S'"));
//   lblCliente->setText(txtCliente->Tag());
//
// Typed text enters statements only through db::quote, or as a number after
// it has been read as one (a text that is not is simply not found). A failed
// statement reaches the caller as db::Error (after the error window for the
// connection-string lookups); a failed lookup is never taken for "not found".

#include "db/Database.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QObject;

namespace ElegirCodigos {

// What a maintenance window receives when it is opened to create a record,
// and what it gives back.
struct Alta {
  QString codigo;  // the code typed (or proposed)
  QString nif;     // tax number for the client and supplier windows; may be empty
  QString tag;     // the request text set into the window's Tag ("crea_cli", "SoloUno"...)
  QString clave;   // the key box of the vehicle-type window (empty)
};

// The maintenance windows of other areas that the pickers open modally for a
// creation. Each returns the window's Tag after it closed (the case-file
// client windows leave there the code under which they saved). An entry that
// is empty means the window does not exist yet: the picker then says that the
// record does not exist and offers nothing more.
struct Ventanas {
  using Apertura = std::function<QString(const Alta&)>;
  Apertura frmEmpleados;   // Cod
  Apertura Frmconceptos;   // Mcod
  Apertura Frmconex;       // Cod (only when the code is a number)
  Apertura Frmbancos;      // txtcampo(0)
  Apertura frmReferN;      // TxtCod, with the extended vehicle record
  Apertura Frmrefer;       // TxtCod
  Apertura frmGestiones;   // NCod
  Apertura frmVehTipo;     // Cod, TxtClave
  Apertura frmCliExpS;     // txtCodCli, NifCli; Tag back: the saved code
  Apertura frmCliExp;      // txtCodCli, NifCli; Tag back: the saved code
  Apertura FrmcliFac;      // txtCodCli, txtNif
  Apertura FrmProveedo;    // txtCodCli, txtNif
  // The save dialog of PideFicheroTxt: initial folder, filter, proposed name
  // -> chosen path, empty when cancelled. Empty entry: the desktop's dialog.
  std::function<QString(QWidget*, const QString&, const QString&, const QString&)> DialogoGuardar;
};
Ventanas& Aperturas();

// The Spanish numeric test of the pickers: a sign, digits with thousands
// points, a decimal comma, blanks around. The empty text is not numeric.
bool EsNumerico(const QString& texto);
// The integer part of the absolute value of a numeric text, without leading
// zeros ("-12", "0012" and "12,7" give "12"; "0" stays "0").
QString ParteEntera(const QString& texto);

// The row "Situarse" of a code-and-description maintenance window lands on,
// searched in its loaded rows (each with `cod` and `des`): a number goes to
// the first code at or above its integer part, a text to the first
// description holding it (any case); else the last row. -1 for no rows.
template <class Filas>
int FilaSituada(const Filas& filas, const QString& texto) {
  const int n = int(filas.size());
  if (n == 0) return -1;
  const bool numero = EsNumerico(texto);
  const double minimo = numero ? ParteEntera(texto).toDouble() : 0.0;
  for (int i = 0; i < n; ++i)
    if (numero ? filas[i].cod >= minimo : filas[i].des.contains(texto, Qt::CaseInsensitive)) return i;
  return n - 1;
}

}  // namespace ElegirCodigos

namespace ComunF {

// ---- invoicing catalogues ----------------------------------------------------------
QString EligeEmpleado(QObject* Control, bool Crear);
QString ValidaEmpleado(QObject* Control);
QString CreaEmpleado(QObject* Control);
QString NombreEmpleado(QObject* Control);

// Modo "P" leaves stock articles out, "K" lists only them.
QString EligeConcepto(QObject* Control, bool Crear, bool Validar, const QString& Modo, bool VerTodos);
QString ValidaConcepto(QObject* Control);
QString CreaConcepto(QObject* Control);

QString EligeConceptoExpediente(QObject* Control, bool Crear);
QString ValidaConceptoExpediente(QObject* Control);
QString CreaConceptoExpediente(QObject* Control);

QString EligeBanco(QObject* Control, bool Crear);
QString ValidaBanco(QObject* Control);
QString CreaBanco(QObject* Control);

// Series of the open company in EjercicioSerie (empty: the working year);
// pro-forma series only with ConProforma.
QString EligeSerie(QString& Codigo, QObject* Control, const QString& EjercicioSerie, bool ConProforma);
// The series picker on the field's text, with the message
// "La serie especificada no existe." when it gives nothing.
bool ValidaSerieAviso(QObject* Control, bool ConProforma);

// ---- traffic catalogues ----------------------------------------------------------------
QString EligeMatricula(QObject* Control, bool Crear);
QString ValidaMatricula(QObject* Control);
QString CreaVehiculo(QObject* Control);

// "-1" when the creation was declined.
QString EligeGestion(QObject* Control, bool Crear, std::uint8_t& TipoGestion, bool Validar, bool Preguntar);
QString ValidaGestion(QObject* Control, std::uint8_t& TipoGestion);
QString CreaGestion(QObject* Control, std::uint8_t& TipoGestion, bool Preguntar);

QString EligeTipoVehiculo(QString& Codigo, QObject* Control, bool Crear);
QString CreaTipoVehiculo(const QString& Codigo);

// The chosen class's description, or "-1".
QString EligeClaseVehiculo(const QString& Busqueda, QObject* Control);
QString ValidaClaseVehiculo(const QString& Codigo);

QString EligeCarroceria(QObject* Control, bool Validar);
QString ValidaCarroceria(QObject* Control);

// TipoGestion -1 every case file, -10 transfers and de-registrations, another
// value that procedure kind.
QString EligeExpediente(QString& Codigo, QObject* Control, int TipoGestion);
// The name of the client whose code is in the field (for the label beside it).
QString EligeClienteVehiculo(QObject* Control);

// ---- places ------------------------------------------------------------------------------
// Lista 1: countries outside the EU list and other than Spain; 2: the EU list.
QString EligePais(QString& Codigo, QObject* Control, std::uint8_t Lista);
QString EligeProvincia(QObject* Control);
QString NombreMunicipio(std::uint8_t Provincia, const QString& Clave);
QString EligeMunicipio(const QString& Provincia, QObject* Control);

// ---- payments on account and small lookups ------------------------------------------
// TipoEntrega "E" case file, "F" invoice (series and year in Filtro), "A"
// delivery note of the working year.
double SumaEntregas(const QString& TipoEntrega, std::int32_t Numero, const QString& Filtro);
// The same with the values of Filtro's "?" markers bound, never spliced.
double SumaEntregas(const QString& TipoEntrega, std::int32_t Numero, const QString& Filtro, const db::Params& Valores);
// Filtro: a condition on the per-year rows (column Ejer), e.g. "Ejer = 2021".
double EntregasClienteEjercicio(std::int32_t Cliente, const QString& Filtro);
// NombreTabla and NombreCampo are fixed names of the callers, never typed text.
bool ExisteValorCampo(const QString& NombreTabla, const QString& NombreCampo, std::int32_t Valor);
bool ExisteDuderea(std::int32_t Numero, const QString& Serie, std::int32_t EjercicioDuderea);
void PideFicheroTxt(QString& Fichero, QWidget* Dialogo);

// ---- clients, suppliers, collaborators, administrations, accounting companies, centres
// Result: the client code; "-1" when a list was closed without a choice;
// empty otherwise.
QString EligeCliente(QString& Codigo, QObject* Control, bool Crear, const QString& Filtro, const QString& Nif,
                     bool BuscarBaja, const QString& FiltroLista);
QString ValidaCliente(QObject* Control, QString& Codigo, const QString& Nif);
QString EligeProveedor(QString& Codigo, QObject* Control, bool Crear, const QString& Filtro, const QString& Nif,
                       bool BuscarBaja);
QString ValidaProveedor(QObject* Control, QString& Codigo, const QString& Nif);
// The free-text search of the client and supplier browser; Tipo "C" or "P".
QString ListaClientesSql(QObject* Control, bool CodigoDirecto, const QString& Tipo);

QString EligeColaborador(QString& Codigo, QObject* Control, bool Crear, const QString& Filtro);
// Delegacion "0": pick a delegation; a delegation code: pick one of its
// administrations (the result is then the administration's last three digits).
QString EligeAdministracion(const QString& Delegacion, QString& Codigo, QObject* Control);
// Tabla "Empresas": the companies of the accounting program Apli; any other
// value: its payment methods.
QString EligeEmpresaContable(QObject* Control, const QString& Tabla, const QString& Conexion, std::uint8_t& Digitos,
                             const QString& Apli, bool& Regpr2, QString& M340);
QString EligeCentro(QObject* Control, bool Validar, const QString& Conexion);

}  // namespace ComunF
