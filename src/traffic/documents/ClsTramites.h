#pragma once
// The document of a miscellaneous traffic procedure of a case file (kinds 15
// to 19): one row of DocTramites with the data of the person concerned and
// of the vehicle that the printed request form needs.

#include <QDate>
#include <QString>
#include <cstdint>

namespace documentos {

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
};

}  // namespace documentos
