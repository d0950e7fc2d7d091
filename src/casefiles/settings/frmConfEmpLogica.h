#pragma once
// The case-file options of the open company ("Opciones de Configuración"),
// without a screen: the five codes of its row of Config (catalog "empresas"),
// their checks against the case-file concepts and the employees, and the
// store. The dialog frmConfEmp shows `campos` and `etiquetas` and calls the
// steps; a test fills the fields and calls them the same way.
//
// Fields by index, as the checks take them: 0 Txtcon(0) transfer fees, 1
// Txtcon(1) fee concept, 2 Txtcon(2) registration fees, 3 Txtcon(3) second
// fee concept, 4 Txtage the default employee.

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace casefiles {

class ConfEmpLogica {
 public:
  static constexpr int kEmpleado = 4;

  ConfEmpLogica();

  // The field texts (digits, at most 4) and their description labels.
  std::array<QString, 5> campos;
  std::array<QString, 5> etiquetas;
  // The field that should take the focus after a failed check; -1 none.
  int foco = -1;

  // Lookups: the code typed -> the code when it exists ("" when not), its
  // description in `descripcion`. Default: the case-file concept and the
  // employee pickers, without the offer to create a missing code.
  std::function<QString(const QString& codigo, QString& descripcion)> EligeConceptoExpediente;
  std::function<QString(const QString& codigo, QString& descripcion)> EligeEmpleado;

  // Load: 0 in every field but Txtcon(3), then the stored row when there is one.
  void CargaConfiguracion();
  // First activation: every field checked (fills the labels, reports a stored
  // code that no longer exists). Later calls do nothing.
  void PrimeraActivacion();
  // The checks in the order Txtcon(0), (1), (3), (2), Txtage; each when its
  // index is `indice` or `todos`, and only for a value above 0. The first
  // failure shows its message, empties the field, sets `foco` and stops.
  bool ValidaCampos(int indice, bool todos);
  // "&Aceptar": every check, then the company's row in one transaction: a
  // stored row through the record save (db::saveRecord: only the codes
  // changed here are written). False (nothing written) when a check failed,
  // the row was made or deleted at another workstation since it was read, or
  // a code changed here was changed there too (said so; a second accept
  // stores these values), or the store failed (reported).
  bool Acepta();

  // The help line of a field.
  static QString Ayuda(int indice);
  // The caption of field `indice` (by the same index), as the dialog shows it.
  static QString Rotulo(int indice);

 private:
  bool validaConcepto(int indice);
  bool validaEmpleado();
  // The stored row as read: the five codes, or nothing without a row.
  using Fila = std::optional<std::array<qint64, 5>>;
  static Fila leeFila();
  Fila leida_;
  bool primera_ = true;
};

}  // namespace casefiles
