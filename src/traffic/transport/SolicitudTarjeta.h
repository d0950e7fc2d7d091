#pragma once
// The transport card application of a case file without widgets, in its two
// models: the first ("A", Frmsoltar, printed as the report
// "transpor1SQL.rpt") and the second ("B", frmSoltarB, printed through the
// authority's PDF form "SolicAutTranActAux"). It loads the case file's
// Transpor1 row or proposes a new application from the client, the
// company's remembered representative, the vehicle and its transport card;
// it saves, deletes, prints and leaves with the result code ("6" when an
// application is stored, "0" otherwise).
//
// The save of a new application looks for the case file's row again inside
// its transaction, under the lock of Transpor1's numbering (the table has no
// key): of two workstations saving one new application, the second is told
// and writes nothing. The presentation date goes onto the case file in the
// same transaction.

#include "db/Database.h"
#include "traffic/transport/Transpor1.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace transporte {

enum class Modelo { A, B };

// A column's caption and length in each model of the window (a null
// caption: not shown in that model); the windows build their fields from
// them. RotuloDe: null for a column no model shows.
struct RotuloTarjeta {
  const char* columna;
  const char* a;
  int largoA;
  const char* b;
  int largoB;
};
const RotuloTarjeta* RotuloDe(const QString& columna);

class SolicitudTarjeta {
 public:
  SolicitudTarjeta(db::Connection& c, Modelo m) : c_(c), modelo_(m) {}

  // What the opener sets.
  std::int32_t Expe = 0;
  std::int32_t Clien = 0;
  QString Matricu;
  bool PantaSiga = false, ExpeSiga = false;

  Modelo modelo() const { return modelo_; }
  const Columnas& columnas() const { return modelo_ == Modelo::A ? ColumnasModeloA() : ColumnasModeloB(); }

  // The fields, by column.
  Valores d;
  bool EsNueva = true;
  bool Grabada = false;
  QString Tag;

  // The row, or the defaults of a new application.
  void CargaSolicitud(const QDate& hoy = QDate::currentDate());
  void PreparaSolicitudNueva(const QDate& hoy = QDate::currentDate());
  void TipoEmpresaPorNif(const QString& nif);
  void LimpiaSolicitud();
  // A click on a consent box (54, 56) or its refusal (55, 57) of the second
  // model: the other of the pair takes the opposite state.
  void PulsaConsentimiento(int opcion);

  // The model's columns as its window captions them (a refusal names them so).
  transporte::Titulos Titulos() const;
  // Stores the application; false when nothing was written (told).
  bool GrabaSolicitud();
  // The toolbar's actions. Delete: true when the row went.
  bool Borra(const QDate& hoy = QDate::currentDate());
  bool Guarda();
  void Imprime(QWidget* padre = nullptr);
  // Exit: the remembered representative and the result code.
  void Sale();

  // The second model's FDF of the stored row, in the forms folder.
  void GeneraFdfSolicitud();
  static QString NombreFormulario() { return QStringLiteral("SolicAutTranActAux"); }

  // "Emp" + the company number.
  static QString SeccionEmpresa();
  // The month's name in Spanish, lower case (1 to 12).
  static QString NombreMes(int mes);

 private:
  QString texto(const char* c) const { return d.texto(QString::fromLatin1(c)); }
  void pon(const char* c, const QVariant& v) { d.pon(QString::fromLatin1(c), v); }
  void marca(int opcion, bool v = true) { d.pon("Opt" + QString::number(opcion), v); }
  void muestra();

  db::Connection& c_;
  Modelo modelo_;
  Valores leidos_;
  db::Record expedienteLeido_;  // the case file the window loaded under
};

}  // namespace transporte
