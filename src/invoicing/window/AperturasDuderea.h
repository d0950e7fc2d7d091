#pragma once
// The windows of other areas that the invoice window opens: prompts, pick
// lists, finders, cards and emission. Each entry is filled by its window when
// that window exists; until then a stand-in says which window it stands for
// and answers as that window does when it is left with Escape.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace Duderea {

// What the sale-type prompt hands back: Tag "ESC" when cancelled, else the
// chosen letter and its text.
struct ResultadoTipoVenta {
  QString Tag = QStringLiteral("ESC");
  QString TVenta;
  QString textoTVenta;
};

struct VentanasDuderea {
  // Pick list "Selección de Series" of the working year's series (pro-forma
  // included): the code chosen, "" when none.
  std::function<QString()> EligeSerie;
  // Pick window over a statement with bound values (FElegir): the row chosen,
  // nullopt when none.
  std::function<std::optional<QVariantList>(const QString& sql, const db::Params& valores,
                                            const QString& titulo, const QString& alineaciones)>
      Elige;
  // Reference prompt (frmBusRef): the text typed, "" on Escape.
  std::function<QString()> BuscaReferencia;
  // Client finder (frmBusCli): with porNombre the name typed, otherwise the
  // client code chosen ("0" when cancelled).
  std::function<QString(bool porNombre)> BuscaCliente;
  // Client card opened to create a client with that code (modal).
  std::function<void(const QString& codigo)> CreaCliente;
  // Sale-type prompt (frmPedTVenta).
  std::function<ResultadoTipoVenta(std::int32_t nfac, const QString& serie, bool sinGrabar,
                                   const QString& tventa)>
      PideTipoVenta;
  // Credited-bank prompt (frmPedFPago): the bank chosen (the window writes
  // it on the invoice), nullopt when cancelled.
  std::function<std::optional<std::uint8_t>(std::int32_t nfac, const QString& serie, std::uint8_t banco,
                                            std::int16_t ejer)>
      PideFormaPago;
  // Emission of one invoice (MGenFac.EmiteZerorivuGeneradas).
  std::function<void(std::int32_t cliente, std::int32_t numero, const QString& serie, const QDate& fecha)>
      EmiteDuderea;
  // Auxiliary invoice data (frmDatFacAux), modal.
  std::function<void(const QString& serie, std::int16_t ejer, std::int32_t nfac, bool texto)> DatosAuxiliares;
  // Invoice notes window.
  std::function<void(const QString& serie, std::int16_t ejer, std::int32_t nfac)> NotasDuderea;
  // Rectified-invoice prompt (compulsory for a new invoice of a series "R").
  std::function<void(bool obligatorio)> DudereaRectificada;
  // Billing period of the e-invoice: the two dates accepted, nullopt when cancelled.
  std::function<std::optional<std::pair<QDate, QDate>>(const QDate& desde, const QDate& hasta)>
      PeriodoDudereacion;
  // Help page of the window.
  std::function<void()> Ayuda;
  // Whether a case-file or delivery-note main window is loaded
  // ("frmExpe", "frmalbaran1", "frmIniExp").
  std::function<bool()> OtraVentanaPrincipal;
  // Back to the company chooser: the company's connection closed.
  std::function<void()> VuelveAlElegidor;
  // The delivery-note window shown again.
  std::function<void()> MuestraAlbaranes;
};

VentanasDuderea& AperturasDuderea();
VentanasDuderea AperturasDudereaProvisionales();

// The stand-in's notice: which window it stands for.
void VentanaNoDisponible(const QString& nombre, const QString& caption);

}  // namespace Duderea
