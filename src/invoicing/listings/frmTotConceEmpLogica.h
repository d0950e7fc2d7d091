#pragma once
// "Listado Conceptos por Empleado" without its widgets: the invoice lines
// ("LConceEmp.rpt" over this workstation's "ListTConceEmp") or the
// delivery-note lines grouped by concept, text and VAT ("LConceEmpA.rpt" over
// "ListTConceEmpA") of the working year, by employee and client.

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace listados {

struct PantallaConceEmp {
  std::array<QString, 2> txtEmp, Txtcli, Txtcon;
  std::array<QDate, 2> Txtfec;
  int Cmbestado = 0;
  QString foco;  // the field the last check left the focus on ("Txtcli0", "Txtfec0"...)
};

class frmTotConceEmpLogica {
 public:
  // `tipo` "A" lists delivery notes, anything else invoices.
  explicit frmTotConceEmpLogica(const QString& tipo = QStringLiteral("F"), const QDate& hoy = QDate::currentDate());
  PantallaConceEmp& P() { return p_; }
  bool Albaranes() const { return tipo_ == QLatin1String("A"); }
  QStringList Estados() const;
  QString Titulo() const { return Albaranes() ? QStringLiteral("ALBARANES") : QStringLiteral("ZERORIVU"); }
  QString RotuloEstado() const;
  QString AyudaEstado() const;

  void InicializaCampos();
  // Positions 0 and 1 clients, 2 and 3 concepts, 5 dates, 6 and 7 employees;
  // `todos` runs every check in order.
  bool ValidaCampos(int posicion, bool todos);
  bool GeneraListado(bool preliminar, QWidget* padre = nullptr);
  // The fill alone; true when the table holds a row.
  bool Rellena();
  QString Tabla() const {
    return TablaTrabajo(Albaranes() ? QStringLiteral("ListTConceEmpA") : QStringLiteral("ListTConceEmp"));
  }

 private:
  bool campo(std::array<QString, 2>& textos, int i, Campo tipo, const QString& nombre);
  PantallaConceEmp p_;
  QString tipo_;
  QDate hoy_;
};

}  // namespace listados
