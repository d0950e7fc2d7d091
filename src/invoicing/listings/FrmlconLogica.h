#pragma once
// "Listado de conceptos asignados a Clientes." without its widgets: the
// periodic concepts of clients (table Lineas) of the ranges in this
// workstation's "conasig", by client or grouped by the agent that invoices
// them, printed through "LconasigSql.rpt", "SQLconasigApa.rpt" or
// "SQLconasigAgr.rpt".

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <functional>

namespace listados {

struct PantallaLcon {
  std::array<QString, 2> Txtcli, Txtage;
  QString txtSec1 = QStringLiteral("0"), txtSec2 = QStringLiteral("999");
  bool ChkTodos = true, ChkTodosHabilitado = true;
  QStringList Cmbcon;
  int CmbconIndice = -1;
  bool CmbconHabilitado = false;
  int Lstper = 0;  // -1: none chosen
  int OptPer = 0;  // 0 "F. Alta", 1 "F. Baja", 2 "Solo de alta actualmente"
  std::array<QDate, 2> Txtfec;
  int Optord = 0;  // 0 "Por Nombre", 1 "Por Código"
  bool chkImpMens = false;
  int cmbFact = 0;  // 0 "CLIENTES", 1 "AGENTE", 2 "TODOS"
  bool ChkDatAux = false, ChkDatBanco = false, chkTornal = false;
  QString foco;  // the control the last check left the focus on
};

class FrmlconLogica {
 public:
  // Reads the concepts (by code with the marker "dir.con", else by name)
  // and puts the opening values.
  FrmlconLogica();
  PantallaLcon& P() { return p_; }
  static const QStringList& Periodicidades();
  static const QStringList& Destinos();

  void InicializaCampos();
  // Click on "&Todos los Conceptos" and a new entry of the concept list.
  void MarcaTodos(bool todos);
  void EligeConcepto(int indice);

  // Checks, fills and prints; false when nothing was printed.
  bool ImprimeListado(bool preliminar, QWidget* padre = nullptr);
  // The fill alone, for the periodicity letter (blank for all) and the month
  // of yearly lines; true when the table holds a row.
  bool LlenaConasig(const QString& periodicidad, int mes);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("conasig")); }
  QString Informe() const;

  QString ConceptoElegido, FiltroFechas, SqlListado;
  bool SinCodigoAnterior = false;
  // The month prompt: the answer typed, "-1" when cancelled. Default:
  // ComunF::PideDato.
  std::function<QString(const QString& inicial)> PideMes;

 private:
  bool agentes() const;
  bool conAuxiliares() const { return p_.ChkDatAux || p_.ChkDatBanco; }
  QString condiciones(const QString& periodicidad, int mes, bool variantesAgente, db::Params& v) const;
  PantallaLcon p_;
};

}  // namespace listados
