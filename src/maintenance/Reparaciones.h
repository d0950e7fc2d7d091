#pragma once
// The one-off repairs of the open company's data that the repair utilities
// window frmUtiles offers, without widgets. Each option runs whole or not at
// all: under the maintenance guard over the open company, in one transaction
// on the company's connection, which the routines that name the company's
// database by its connection string reach too (db::PooledRoute). A failure
// rolls the option back and says that nothing was changed.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class frmUtilesLogica {
 public:
  static constexpr int kOpciones = 14;
  // The caption of option 1 to 14.
  static QString Titulo(int opcion);
  // Whether option n runs here (the others are not offered yet).
  static bool Disponible(int opcion);
  // Options whose end shows "Proceso teminado.".
  static bool ConMensajeFinal(int opcion);

  frmUtilesLogica(db::Connection& empresa, db::Connection& empresas) : c_(empresa), empresas_(empresas) {}

  // The progress panel: shown with a text, hidden (the window's).
  std::function<void(const QString&)> Progreso = [](const QString&) {};
  std::function<void()> OcultaProgreso = [] {};
  // Called before each row a repair writes (tests make one fail there).
  std::function<void(int fila)> AntesDeFila = [](int) {};

  // Cambiada: option 13 found the client codes its questions named changed
  // meanwhile and wrote nothing.
  enum class Resultado { Hecho, SinOpcion, Ocupada, Error, Cambiada };
  // Runs option n (0: none chosen) with its messages.
  Resultado Ejecuta(int opcion);

  // The repairs themselves, inside the caller's transaction.
  void RellenaSeriesExpedientes();
  void ActualizaColaboradoresZerorivu();
  void RenumeraLineas();
  void BorraAlbaranesBloqueados();
  void ActualizaEntregas();
  // The case files that share a fee (the list the message shows; empty: none).
  QString ActualizaTasas();
  // Options 2 and 6: every invoice with a discount and a withholding, or of
  // the working year with a withholding, recomputed (its posting state kept).
  void RecalculaZerorivu(bool agricultura);
  // Option 9: the surcharge of the lines of clients subject to it.
  void ActualizaRecargo();
  void RevisaImportesAlbaranes();
  void RevisaDudereaAlbaranes();
  // Option 13, after its questions, under the guard: the codes read again
  // under the clients' numbering lock; when the first new code or the first
  // long code is no longer the one the question named (`primero`,
  // `primerLargo`), false, nothing written and both set to what was read now
  // (0: no long code left); else every long code read now renumbered.
  bool RenumeraClientes(std::int32_t& primero, std::int32_t& primerLargo);
  // "Los códigos de cliente han cambiado ..." with the first change as it
  // would be now.
  static QString MensajeCodigosCambiados(std::int32_t primero, std::int32_t primerLargo);
  // Option 7 by the company's tax number; option 8 from the accounts file.
  void ActualizaBancosClientes();
  void ActualizaCuentasClientes();

  // The surcharge of a line: rate by its VAT, on its base less discount,
  // rounded to the company's decimals.
  static double Recargo(double cantidad, double precio, double descuento, double iva, std::uint8_t decimales);
  // The delivery note's number and date of an invoice's reference line
  // ("ALBARAN Nº. 15  DE FECHA: 03/02/2021"); false when it is not one.
  static bool LeeReferenciaAlbaran(const QString& texto, std::int32_t& numero, QDate& fecha);
  // The settings that choose option 7's migration (empty: none).
  static QString CifTraspasoBanGes();
  static QString CifTraspasoBanApec();
  // Posted invoices whose totals the last run changed ("A/12").
  const QStringList& ContabilizadasCambiadas() const { return cambiadas_; }

 private:
  // Recomputes an invoice's totals keeping its posting state; a posted one
  // whose total changed is listed.
  void recalcula(const QString& serie, std::int32_t numero, std::int16_t ejer);
  // The same for the invoices of the surcharge run, in their order, with
  // what it reads taken once for all of them.
  void recalculaRecargo(const std::vector<std::pair<QString, std::int32_t>>& facturas, std::int16_t ejer);
  // Option 13's questions; false when the option ends there.
  bool preguntasRenumeracion(std::int32_t& primero, std::vector<std::int32_t>& largos);
  // The first new code (the highest short one plus 1) and the long codes in
  // ascending order.
  void leeCodigos(std::int32_t& primero, std::vector<std::int32_t>& largos);
  db::Connection& c_;
  db::Connection& empresas_;
  QStringList cambiadas_;
};
