#pragma once
// The one-off repairs of the open company's data that the repair utilities
// window frmUtiles offers, without widgets. Each option runs whole or not at
// all: under the maintenance guard over the open company, in one transaction
// on the company's connection, which the routines that name the company's
// database by its connection string reach too (db::PooledRoute). A failure
// rolls the option back and says that nothing was changed.

#include "db/Database.h"

#include <QString>
#include <functional>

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

  enum class Resultado { Hecho, SinOpcion, Ocupada, Error };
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

 private:
  db::Connection& c_;
  db::Connection& empresas_;
};
