#pragma once
// The employees (table Empleados) and the logic of their maintenance window
// frmEmpleados, without widgets. Employee 0 "CAJA EMPRESA" is the firm's own
// cash and is put back at every opening; codes run from 0 to 255, the range
// the cash lines keep (CajaEmp.CEm_CodEm).

#include "db/Database.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace Empleados {

inline constexpr int kCodigoMaximo = 255;

// Inserts employee 0 "CAJA EMPRESA" when the table has no row of code 0.
void CreaCajaEmpresa(db::Connection& c);

// The refusal of a deletion: the text to show when the employee is named on
// a case-file line or on an employees' cash-book row, empty when it is free.
QString UsoEmpleado(db::Connection& c, std::int32_t codigo);

}  // namespace Empleados

// What the window shows and does, step by step.
class frmEmpleadosLogica {
 public:
  struct Fila {
    std::int32_t cod = 0;
    QString nom, tel, cta;
  };
  enum class Modo { Browse, Anadir, Modificar };

  explicit frmEmpleadosLogica(db::Connection& c) : c_(c) {}

  // Opening: employee 0 made sure of, the list read. False (after "Error al
  // Abrir la Tabla de Empleados.") when the table cannot be read.
  bool Abre();
  void CargaLista();

  // The opener's code to create (ComunF.CreaEmpleado); 0 none.
  std::int32_t Cod = 0;

  const std::vector<Fila>& Lista() const { return lista_; }
  int Actual() const { return actual_; }
  void setActual(int fila) { actual_ = fila; }
  Modo modo() const { return modo_; }
  bool anadiendo() const { return modo_ == Modo::Anadir; }

  // The edit frame's fields and which of them accept input.
  QString txtCod, txtNom, txtTel, txtCtaCtb;
  bool codEditable = false, nomEditable = false, telEditable = false, ctaEditable = false;

  void Anadir();     // Add: the code proposed
  bool Modificar();  // Modify on the current row; false when there is none
  void Cancela();    // Esc / Exit while the frame is shown

  // The code proposed on Add: Cod when given, else the last code + 1 (1 when
  // the list is empty).
  std::int32_t CodigoPropuesto() const;
  // Enter in the code field: false (with its message) when the code is
  // empty, out of 0-255 or taken.
  bool ValidaCodigo();
  // Save: true when written. `cerrar` is set when the window must close (an
  // opening to create a code).
  bool Grabar(bool& cerrar);
  // Enter in the account field: the account expanded with `digitos`; false
  // (with its message) when it is not an account.
  bool ValidaCuenta(std::uint8_t digitos);
  // Delete on the current row, after the question; true when deleted.
  bool Borrar();
  // "Situarse": the row of the first code at least the whole part of the
  // answer, the last row when none; -1 when refused.
  int Situarse(const QString& respuesta);

 private:
  db::Connection& c_;
  std::vector<Fila> lista_;
  int actual_ = -1;
  Modo modo_ = Modo::Browse;
  std::int32_t codigoModificado_ = -1;
  Fila cargada_;  // the employee being modified as the list showed it
};
