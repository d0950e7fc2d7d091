#pragma once
// "Listado Entregas" (frmLCobBco): the collections of invoices (work table
// LImpCobr) and the payments on account against invoices, delivery notes or
// case files (work table ListEnt), by date range and payment kind or, for
// invoices, by client range. Each run drops the work table, recreates it from
// Entregas and the clients and prints or previews one of four reports with the
// formulas "empresa" and "pantalla". The work tables carry the workstation's
// prefix, so two workstations listing at once do not overwrite each other.

#include <QDate>
#include <QString>
#include <cstdint>

class QWidget;

namespace collections {

struct RangoCobros {
  QDate inicio, fin;
  QString formaPago;  // blank: every kind
  std::int32_t cliI = 1, cliF = 999999;
};

class FrmLCobBcoLogica {
 public:
  bool Entregas = false;
  std::uint8_t Opcion = 0;
  bool AlbaranesCobrados = false;  // ChkAlbCob (only with Opcion 2)

  // The default range: the current month of the working year.
  static RangoCobros RangoInicial(const QDate& hoy);

  static QString TablaCobros();    // LImpCobr of this workstation
  static QString TablaEntregas();  // ListEnt of this workstation

  // Drops and fills the work table of the tab ("Por Fechas" when porClientes
  // is false); returns the work table filled.
  QString Prepara(bool porClientes, const RangoCobros& r) const;
  // The report file of the run.
  QString Informe(bool porClientes) const;
  // Formulas "empresa" and "pantalla".
  void Formulas() const;
  // One whole run: prepare, formulas, preview or print. An error is shown and
  // ends the run. True when the report was shown or printed.
  bool Ejecuta(bool porClientes, const RangoCobros& r, bool preliminar, QWidget* padre) const;
};

}  // namespace collections
