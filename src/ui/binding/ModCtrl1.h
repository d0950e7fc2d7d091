#pragma once
// Binding of a window's entry controls to the columns of a record. Each
// control names its column in DataField (a comma list parallel to Tabla when
// the control belongs to several tables); these routines load a record into
// the controls of one container, clear them, or build the INSERT or UPDATE of
// that record from them.
//
// A control takes part when its parent's objectName, or the window's own
// objectName, equals the container name (upper case); giving the window's
// name takes in every control of the window. Kinds: TnControl::txtLetras,
// txtFec, txtNum, TnCheck; a plain QLineEdit, QCheckBox or QComboBox with the
// dynamic properties DataField (and Tag). Controls are walked in the window's
// creation order.
//
//   ModSQL::CargaFormularioCadena(this, objectName(), sql, MMain::ConexionEmpresas, "Empresas", true);
//   ModCtrl1::GrabaControles(this, objectName(), nuevo, "empresas", {{"LOP1", "C", texto}},
//                            "emp_cod = ?", {numero}, MMain::ConexionPrincipal(), true);
//
// The save statement keeps the column order of the controls, then the extra
// columns; every value travels as a bound parameter.
//
// A record loaded here is saved through the record save (db::saveRecord): the
// load keeps what each control showed and the row as read, and the save of
// that record writes only the columns whose control shows something else now
// (an extra column: whose value differs from the row as read). A column that
// another workstation changed meanwhile where this window changed it too
// refuses the whole save; a row deleted meanwhile refuses it as well. The
// caller tells the user (TextoRechazo) and keeps what was typed.
//
// A box whose empty value stands for another (an option read as "N" when
// empty) names it in the dynamic property ValorDeVacio: loaded empty (a
// number box: zero) and showing that value at the save, the box counts as
// unchanged and its column is left as stored.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QString>
#include <QVariant>
#include <QVector>

class QWidget;

namespace ModCtrl1 {

// A column that no control shows (the key, fixed values): name, type code
// ("D" date, "C" text, "N" number) and value. An empty name is skipped.
struct CampoExtra {
  QString nombre;
  QString tipo;
  QVariant valor;
};

// The statement a save runs: text with "?" placeholders and the values.
struct Sentencia {
  QString sql;
  db::Params params;
};

void CargaControles(QWidget* ventana, db::Recordset& rs, const QString& contenedor, const QString& tabla);
void LimpiaControles(QWidget* ventana, const QString& contenedor, bool habilitado, bool conservar,
                     const QString& tabla);

// The container's controls and the extra columns as the record a save
// writes (column and bound value, in that order); for the record save of a
// window that keeps the row it showed (db::saveRecord). Raises db::Error when
// there is no column at all.
db::Record RegistroGrabacion(QWidget* ventana, const QString& contenedor, const QString& tabla,
                             const QVector<CampoExtra>& extras, bool porListas);
// The INSERT (insertando) or UPDATE of the container's controls and the
// extra columns; the condition follows " Where " with its own parameters.
// Raises db::Error when there is no column at all.
Sentencia SentenciaGrabacion(QWidget* ventana, const QString& contenedor, bool insertando, const QString& tabla,
                             const QVector<CampoExtra>& extras, const QString& condicion,
                             const db::Params& paramsCondicion, bool porListas);
// The save of the record the container shows, found by the condition: the
// record save against the load kept by CargaControles (no load kept: every
// column is written, a missing row still refused). Errors to the caller.
db::RecordSave GuardaRegistro(QWidget* ventana, const QString& contenedor, const QString& tabla,
                              const QVector<CampoExtra>& extras, const QString& condicion,
                              const db::Params& paramsCondicion, db::Connection& conexion, bool porListas);
// The INSERT of a new record (insertando; outcome Written) or the record save
// above, on the connection (errors to the caller).
db::RecordSave GrabaControles(QWidget* ventana, const QString& contenedor, bool insertando, const QString& tabla,
                              const QVector<CampoExtra>& extras, const QString& condicion,
                              const db::Params& paramsCondicion, db::Connection& conexion, bool porListas);
// The same on a connection string: a failure shows the error window with the
// statement, then reaches the caller.
db::RecordSave GrabaControlesCadena(QWidget* ventana, const QString& contenedor, bool insertando,
                                    const QString& tabla, const QVector<CampoExtra>& extras,
                                    const QString& condicion, const db::Params& paramsCondicion,
                                    const QString& cadena, bool porListas);
// The identity (db::identityColumn) of the record of `tabla` the container
// shows, as its load read it; empty when it shows none or the table has none.
db::Record IdentidadCargada(QWidget* ventana, const QString& contenedor, const QString& tabla);
// The message of a refused save of `registro` ("El cliente 12"): deleted
// meanwhile, or changed meanwhile where this window changed it; empty when
// the save was not refused.
QString TextoRechazo(const QString& registro, const db::RecordSave& r);

}  // namespace ModCtrl1

namespace ModSQL {

// Loads the statement's first row into the container (true when there was no
// row; then the container is cleared when limpiarSiNo is set).
bool CargaControlesRs(QWidget* ventana, db::Recordset& rs, const QString& contenedor);
bool CargaFormulario(QWidget* ventana, const QString& contenedor, const QString& sql, db::Connection& conexion,
                     const QString& tabla, bool limpiarSiNo, const db::Params& params = {});
bool CargaFormularioCadena(QWidget* ventana, const QString& contenedor, const QString& sql, const QString& cadena,
                           const QString& tabla, bool limpiarSiNo, const db::Params& params = {});

// The value paired with a name in two parallel comma lists ("" when none).
// A name with "." counts from its last part on.
QString ValorEnListas(QString nombre, QString nombres, QString valores, bool soloPrimero);
// Whether the name is the first item of the comma list (case ignored).
bool EsPrimeraDeLista(const QString& nombre, const QString& lista);

}  // namespace ModSQL
