#pragma once
// "Generación Automática de Zerorivu.": the periodic invoice window's logic.
// The window shows a Pantalla; the logic sets its defaults, the monthly
// totals, keeps "Todos" and the single periodicities apart, checks the fields
// and runs the generation (GeneraPeriodicas). Pickers, the charges review and
// the focus come in as hooks, so every step runs without a screen.

#include "invoicing/generation/GeneraPeriodicas.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class FrmgenfacLogica {
 public:
  static constexpr int kFilasPeriodo = 8;
  static const char* const kPeriodos[kFilasPeriodo];

  struct Pantalla {
    int OptMes = 1;  // the month option selected, 1 to 12
    QString Txtmes = QStringLiteral("1");
    QString Txtdia, Txtref, Txtagru, Txtdes, Txtcli1, Txtcli2, Txtser;
    bool TxtdesHabilitado = false;
    std::array<bool, kFilasPeriodo> Lstper{};
    int LstperActual = -1;  // current item, -1 none
    std::array<double, 13> ImpMes{};  // 1 to 12
  };

  struct Ganchos {
    // The series picker on the box's text: the series, or empty.
    std::function<QString(const QString& texto)> EligeSerie;
    // The client pick list: the code, empty or "-1" without a choice.
    std::function<QString()> EligeCliente;
    // The charges window on the review query; false when the user cancelled.
    std::function<bool(const QString& sql)> MuestraCargos;
    // Moves the focus: "Txtser", "Txtcli1", "Txtcli2", "Txtdes", "Lstper",
    // "Txtagru", "Txtref", "OptMes" (the month option of Txtmes), "siguiente".
    std::function<void(const QString& control)> Foco;
    // Once per row of the generation.
    std::function<void(int porcentaje, std::int32_t cliente)> Progreso;
  };

  FrmgenfacLogica();
  Pantalla& P() { return p_; }
  const Pantalla& P() const { return p_; }
  Ganchos& G() { return g_; }

  void ValoresIniciales(const QDate& hoy = QDate::currentDate());
  void CargaTotalesMes();
  void ControlaSeleccionPeriodos();
  // The grouping box changed: the title box follows it.
  void CambiaAgrupado();
  // The list lost the focus: nothing selected selects "Todos".
  void SaleLista();
  // field 0 series, 1 first client, 2 last client; todo: every check.
  bool Validar(int campo, bool todo);

  // The run. True when invoices were generated and the window closes.
  bool GeneraZerorivu(const QDate& hoy = QDate::currentDate());
  // The conditions the fields give (valid after Validar).
  GeneraPeriodicas::Condiciones Condiciones() const;
  int Generadas() const { return generadas_; }

 private:
  void foco(const QString& c) {
    if (g_.Foco) g_.Foco(c);
  }
  bool validaCliente(QString& caja, const QString& defecto, const QString& nombre, bool solo);
  Pantalla p_;
  Ganchos g_;
  int generadas_ = 0;
};
