#pragma once
// The document of a miscellaneous traffic procedure of a case file (kinds 15
// to 19): one row of DocTramites with the data of the person concerned and
// of the vehicle that the printed request form needs. The record loads the
// row by its key (case file and kind) whether or not its client, address or
// vehicle are on file, writes it and deletes it, and exchanges its values
// with the fields of the miscellaneous-procedures window (CamposTramites).

#include "db/RecordSave.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace db {
class Connection;
}

namespace documentos {

// The fields of the miscellaneous-procedures window as the record sees them.
struct CamposTramites {
  std::int32_t Expediente = 0;   // txtExpediente
  QString Matricula;             // txtMatricula
  QDate FecPres;                 // txtFecPres
  QString CodCli;                // the window's CodCli
  std::uint8_t TipoTramite = 0;  // the window's TipoTramite
  // The motive lists' positions (cmbMotivo1 kind 15, cmbMotivo2 kind 17,
  // cmbMotivo3 kind 18); -1 none selected.
  int Motivo1 = -1, Motivo2 = -1, Motivo3 = -1;
  std::array<QString, 8> Mat;  // txtMat(1) to txtMat(8), kind 16
  bool Alta = false, Rehabilitacion = false;  // chkAlta, chkRehabilitacion
  QString NifCH, NombreCH, Ape1CH, Ape2CH;
  QString Tasa;  // txtTasa
};

// The motive list of a kind (15, 17, 18); empty for the others.
const QStringList& MotivosTramite(int tipo);

struct ClsTramites {
  int32_t Expediente = 0;
  QString Refen;
  QDate FechaPres;
  int32_t CodCliInte = 0;
  uint8_t TipoTramite = 0;
  uint8_t MotivoTramite = 0;
  QString Matricula1, Matricula2, Matricula3, Matricula4, Matricula5, Matricula6, Matricula7, Matricula8;
  QString NifCH, NombreCH, Ape1CH, Ape2CH;
  QString Tasa;
  // Read from the vehicle and the address register, never written back.
  QDate FecMatri;
  QString Bast_NIVE;
  QString NifInte;
  QDate FecNacInte;
  QString NomInte, Ape1Inte, Ape2Inte;
  QString TelfInte;
  QString EmailInte;
  QString Sig, Calle, Numero, Bloque, Portal, Escalera, Planta, Puerta, KM, CodPos;
  QString Provincia, Municipio, Localidad;
  // True when the last load found no row.
  bool Anadir = false;

  // Loads the row of the case file and kind (Anadir when there is none).
  void CargarDatos(std::int32_t expediente, std::uint8_t tipo, db::Connection& empresa);
  void LimpiarDatos();
  // Takes the window's fields and writes the row, inside the caller's
  // transaction when one is open: looked for again under the table's lock; a
  // new record is inserted (Conflict, nothing written, when another
  // workstation stored it meanwhile); a stored one writes the columns that
  // differ from `leido` (the record as loaded) through db::saveRecord, all
  // of them without it. `conflictos`: the columns a refusal of a stored one
  // names (changed here and elsewhere).
  db::RecordSave::Outcome Grabar(const CamposTramites& ventana, db::Connection& empresa,
                                 const ClsTramites* leido = nullptr, QStringList* conflictos = nullptr);
  void RecuperaDatos(const CamposTramites& ventana);
  void AsignaDatos(CamposTramites& ventana) const;
  void Borrar(db::Connection& empresa);
};

}  // namespace documentos
