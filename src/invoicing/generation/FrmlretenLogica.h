#pragma once
// "Listado de Retenciones" without its widgets: this workstation's
// "retencion" with, per client, the withholding bases and the withholdings
// of the issued invoices of a range (pro-forma series left out), printed
// through "LretenSql.rpt".

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <array>

class FrmlretenLogica {
 public:
  struct Pantalla {
    std::array<QString, 2> Txtfac, Txtcli;
    std::array<QDate, 2> Txtfec;
    bool chkOrden = false;  // by client name, else by tax number
  };
  FrmlretenLogica() { PonValoresIniciales(); }
  Pantalla& P() { return p_; }
  // Invoices and clients 1 to 999999, the whole working year.
  void PonValoresIniciales();
  // Fills the table and prints it (preview or printer); the opening values
  // come back afterwards.
  bool ImprimeListado(bool preliminar, QWidget* padre = nullptr);
  static QString Tabla() { return listados::TablaTrabajo(QStringLiteral("retencion")); }

 private:
  Pantalla p_;
};
