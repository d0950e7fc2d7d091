#pragma once
// The goods transport visa application of a case file without widgets: its
// Visado row of one kind (0 public, 1 private), found by VisTipo and Exp_num
// in every statement, so the two kinds of one case file keep their own rows.
// A new application is proposed from the case file's client, its address
// register entry and the company's remembered agent; its vehicle list is
// rebuilt at the same time (RelVeh.h). The save writes the kind's own
// columns (the private kind's seven boxes share the public kind's columns)
// and the presentation date in one transaction; a new application's save
// looks for the row again inside it, under the lock of Visado's numbering.

#include "db/Database.h"
#include "traffic/transport/RelVeh.h"
#include "traffic/transport/Transpor1.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace transporte {

// The window's text fields by section, each section under its caption.
struct TextoVisado {
  const char* columna;
  const char* rotulo;
  int largo;
};
struct SeccionVisado {
  const char* rotulo;
  std::vector<TextoVisado> textos;
};

class SolicitudVisado {
 public:
  static const std::vector<SeccionVisado>& Secciones();
  // The caption the window shows for a column's box: a text field's, a box's
  // (Opt0 to Opt20; the private kind's boxes are the public ones of their
  // number), the presentation date's; the competence holder's fields and the
  // adscription date by the box that opens them. Empty for none.
  static QString Rotulo(const QString& columna);
  // The kind's columns as the window captions them (a refusal names them so).
  const Titulos& TitulosCampos() const;

  SolicitudVisado(db::Connection& c, std::uint8_t tipo) : c_(c), tipo_(tipo > 1 ? 1 : tipo) {}

  std::int32_t Expe = 0;
  std::int32_t Clien = 0;
  bool PantaSiga = false, ExpeSiga = false;

  std::uint8_t tipo() const { return tipo_; }
  // The columns the kind writes: Cli_cod, Dato1 to Dato14, Fecha1, Fecha2
  // and the kind's boxes (Opt0 to Opt20; Opt10 to Opt14, Opt19, Opt20).
  const Columnas& columnas() const;
  // The boxes of the kind, by column.
  static QStringList Casillas(std::uint8_t tipo);

  Valores d;
  bool Nueva = true;
  bool Grabada = false;
  QString Tag;

  void CargaVisado(const QDate& hoy = QDate::currentDate());
  void DatosIniciales(const QDate& hoy = QDate::currentDate());
  void LimpiaVisado();
  // False when nothing was written (told).
  bool GrabaVisado();
  // "&Borrar": asks; true when the application went.
  bool Borra(const QDate& hoy = QDate::currentDate());
  // Leaving a never-saved application: what this window wrote and never
  // saved goes (the lines its rebuild and its editor wrote, as it wrote them,
  // and the row a print or a preview stored, while it is as stored); an
  // application of the kind another workstation stored or saved meanwhile
  // keeps its row and the case file's lines.
  void SaleSinGrabar();
  // The line editor's writes (RelVeh.h), remembered for SaleSinGrabar.
  std::int32_t AnadeLinea(const LineaVehiculo& l);
  db::RecordSave ModificaLinea(const LineaVehiculo& cargada, const LineaVehiculo& l);
  // Leaving after a save: the agent is remembered unless it is the company.
  void RecuerdaGestor();
  // The result code: "7"/"8" after a saved exit, "0" otherwise.
  void PonResultado(bool guardada) { Tag = guardada ? QString::number(tipo_ + 7) : QStringLiteral("0"); }

  // The case file as the window loaded it (ComunF12::IdentidadExpediente):
  // its vehicle lines are written under it only.
  const db::Record& ExpedienteLeido() const { return expedienteLeido_; }

 private:
  void marca(const QString& c, bool v = true) { d.pon(c, v); }
  // Inside the leaving unit: the stored row (held) is still what this
  // window's save wrote.
  bool comoLaEscribio();
  db::Connection& c_;
  std::uint8_t tipo_;
  Valores leidos_;
  db::Record expedienteLeido_;  // the case file the window loaded under
  std::vector<LineaVehiculo> propias_;  // the lines this window wrote, as written
  bool insertada_ = false;              // the Visado row is this window's insert
};

}  // namespace transporte
