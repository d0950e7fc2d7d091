#pragma once
// The private transport visa application of a case file (MPC, procedure
// kind 11) without widgets: the case file's Transpor1 row over this window's
// own columns (the applicant, the representative, the competence holder, the
// adscription, the place and date of presentation and the two consents; the
// other columns of the row are the transport cards' and survive a save here)
// and the vehicle list of RelVeh.h, rebuilt from the client's transport-card
// case files whenever a new application is prepared.
//
// As the transport cards: the save of a new application looks for the row
// again inside its transaction under Transpor1's numbering lock, and the
// presentation date goes onto the case file in the same transaction. Leaving
// gives the result code "6" when an application is stored, "0" otherwise.

#include "db/Database.h"
#include "traffic/transport/Transpor1.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace transporte {

// A field of the window: its column, caption and length (a column ":" is a
// plain caption, "#" a band).
struct CampoFila {
  const char* columna;
  const char* rotulo;
  int largo;
};

class SolicitudVisadoPrivado {
 public:
  // The window's rows of fields: the application's, then the consents' below
  // the vehicle list.
  static const std::vector<std::vector<CampoFila>>& Filas();
  static const std::vector<std::vector<CampoFila>>& FilasConsentimientos();
  // The columns as the window captions their boxes (a refusal names them so).
  static const Titulos& TitulosCampos();

  explicit SolicitudVisadoPrivado(db::Connection& c) : c_(c) {}

  // What the opener sets.
  std::int32_t Expe = 0;
  std::int32_t Clien = 0;
  bool PantaSiga = false, ExpeSiga = false;

  // Cli_cod, Dato1 to Dato10, Dato22, Dato24 to Dato28, Dato39, Dato40,
  // Fecha2, Opt14 to Opt17 and Opt54 to Opt57.
  static const Columnas& columnas();

  Valores d;
  bool EsNueva = true;
  bool Grabada = false;
  QString Tag;

  // The row, or the defaults of a new application (and its vehicle list).
  void CargaSolicitud(const QDate& hoy = QDate::currentDate());
  // False when the client is not found (told; the fields emptied, the
  // vehicle list left as stored).
  bool PreparaSolicitudNueva(const QDate& hoy = QDate::currentDate());
  // Empties the texts and the date; the boxes keep their state.
  void LimpiaSolicitud();

  // Stores the application; false when nothing was written (told).
  bool GrabaSolicitud();
  // The toolbar's actions. Delete: true when the row went.
  bool Borra(const QDate& hoy = QDate::currentDate());
  bool Guarda();
  // Save, then the PDF form filled and opened; its path, or an empty text.
  QString Imprime();
  // Exit: the remembered representative and the result code.
  void Sale();

  // The case file as the window loaded it (ComunF12::IdentidadExpediente):
  // its vehicle lines are written under it only.
  const db::Record& ExpedienteLeido() const { return expedienteLeido_; }

 private:
  QString texto(const char* c) const { return d.texto(QString::fromLatin1(c)); }
  void pon(const char* c, const QVariant& v) { d.pon(QString::fromLatin1(c), v); }

  db::Connection& c_;
  Valores leidos_;
  db::Record expedienteLeido_;  // the case file the window loaded under
};

}  // namespace transporte
