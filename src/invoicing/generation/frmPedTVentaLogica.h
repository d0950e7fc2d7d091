#pragma once
// "Seleccione el Tipo de Venta": the sale type of an invoice, delivery note or
// quote and, for the types "Z", "S" and "I", its legal mention. For a stored
// document it writes the choice into that document's header (CabFac, or the
// CabAlb row of exactly that type); for a document being added it only hands
// the choice back. The mention last accepted is kept per company in the INI
// file as the default of the next use.
//
//   frmPedTVentaLogica l;
//   l.NFac = 5; l.Serie = "A"; l.DesdeAlbaran = true; l.TipoDocumento = "P"; l.TVenta = "Z";
//   l.Carga(); l.Activa();            // item 8 selected, mention shown
//   l.Selecciona(5); l.Acepta();      // "S", written to quote 5 of series A

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class frmPedTVentaLogica {
 public:
  // The twelve items of CmbIntra; the code of an item is its first character, trimmed.
  static const QStringList& Elementos();
  static QString CodigoDe(const QString& elemento);
  static bool LlevaMencion(const QString& codigo);
  static QString MencionPorDefecto();  // "Inversión del Sujeto Pasivo (Art. 84. Uno. 2º f) L IVA)"

  // Set by the caller.
  std::int32_t NFac = 0;
  QString Serie;
  QString TVenta;          // in: the current code; out: the chosen one
  bool SinGrabar = false;  // the document is being added: nothing is written
  bool DesdeAlbaran = false;
  QString TipoDocumento = QStringLiteral("A");  // "A" or "P" when DesdeAlbaran
  // When set, writes the code and the mention into the document's header in
  // place of the prompt's own statement (the delivery-note window, whose row
  // is keyed by its number, type and year in its own table). A db::Error is
  // handled as a failing update.
  std::function<void(const QString& codigo, const QString& mencion)> GrabaCabecera;
  // Read by the caller.
  QString textoTVenta;
  QString Tag;  // "ESC" after cancel, empty after accept

  // What the window shows.
  int seleccionado = 0;
  bool mencionVisible = false;
  QString txtTextoTVenta;

  // Reads the stored default mention of the company.
  void Carga();
  // Selects the item of TVenta (the first one when empty or unknown).
  void Activa();
  // A selection change: shows and fills the mention box for "Z", "S", "I".
  void Selecciona(int indice);
  // Accept: writes the header (through GrabaCabecera when set, else unless
  // being added), then keeps a new default mention. False when the header could not be written (the message has
  // been shown; nothing else changed).
  bool Acepta();
  void Cancela() { Tag = QStringLiteral("ESC"); }

  QString MencionGuardada() const { return guardada_; }

 private:
  QString guardada_;
};
