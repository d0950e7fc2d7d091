#pragma once
// "Listado de Conceptos Dudereados a Clientes." without its widgets: up to
// five chosen concepts, the invoice lines of a range folded per invoice into
// this workstation's "facasig" (one column per chosen concept, the rest under
// "Varios", outlays, VAT and total), printed through "LfacasigSql.rpt".

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <functional>

namespace listados {

struct PantallaAsig {
  std::array<QString, 2> Txtfac, Txtcli, Txtage, Txtser;
  std::array<QDate, 2> Txtfec;
  int Optnom = 0;  // 0 "&Nombre", 1 "&Código"
  QStringList Lstcon, Lstsel;
  int conElegido = -1, selElegido = -1;
  bool PBarVisible = false;
  int PBar = 0;
};

class FrmlasigLogica {
 public:
  // Reads the concepts once ("No existen conceptos para listar " when there
  // is none) and puts the opening values.
  FrmlasigLogica();
  PantallaAsig& P() { return p_; }

  void PonValoresIniciales();
  // A concept to the chosen list (at most five) or back to the available one.
  void MueveConcepto(bool haciaElegidos);
  bool ValidaSerie(int i, bool todos);
  // Checks, fills and prints; false when nothing was printed.
  bool ImprimeListado(bool preliminar, QWidget* padre = nullptr);

  // The fill alone: the invoices of the ranges with the five concept codes
  // (0 for an empty slot), written in one unit. Returns the rows written
  // (0: no line in the ranges, the table is left as it was).
  struct Rangos {
    std::array<std::int32_t, 2> fac{}, cli{}, age{};
    std::array<QDate, 2> fec;
    std::array<QString, 2> ser;
    bool porCodigo = false;
  };
  std::int32_t LlenaFacasig(const Rangos& r, const std::array<std::int32_t, 5>& conceptos);
  // The invoices the progress bar counts.
  std::int32_t CuentaZerorivu(const Rangos& r);
  // The statements of the fill with their values: the lines read in order
  // and the count of invoices.
  static QString ConsultaLineas(const Rangos& r);
  static db::Params ValoresLineas(const Rangos& r);
  static QString ConsultaCuenta();
  static db::Params ValoresCuenta(const Rangos& r);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("facasig")); }

  // The progress bar's value (0 to 100); the window repaints it.
  std::function<void(int)> Progreso;

 private:
  static std::int32_t Codigo(const QString& item);
  PantallaAsig p_;
};

}  // namespace listados
