#pragma once
// Stock valuation "Valoración Stock": the stock that the stock articles of a
// code range had at the end of a month, priced at the unit prices of their
// supplier delivery notes, newest purchases first, written to the
// workstation's work table <NomEquipoLimpio>ValorStock and printed with the
// report "LValorStock.rpt" (formula "empresa"). Each purchase movement is
// paired with its own delivery-note line (FM_Lin = Alb_Lin). A row keeps the
// unit price (value / stock) in Precio and the value in Total.

#include <QDate>
#include <QDialog>
#include <QString>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace ValorStock {

// The last day of the month; invalid for a month or year that form no date.
QDate FechaValoracion(int mes, int anio);
// The value of `stock` units of the concept at its purchase prices up to the date.
double ValoraConcepto(std::int32_t concepto, double stock, const QDate& fecha);
// Drops and creates the work table, then fills it; returns the rows written.
int GeneraValoracion(const QString& tabla, const QDate& fecha, std::int32_t desde, std::int32_t hasta);
QString Tabla();

}  // namespace ValorStock

class frmValorStock : public QDialog {
  Q_OBJECT
  // The listing windows' flag that the preview clears while it is open and
  // sets again when it closes (FrmLisCrN).
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit frmValorStock(QWidget* parent = nullptr);

  bool ValidaRango(int indice, bool todo);
  // Validates, fills the work table and prints (preview or printer).
  bool Imprimir(bool preliminar);
  void RangoPorDefecto();
  void CompletaAno();

  bool Desactiva = true;
  QLineEdit* Txtcon[2];
  QLineEdit* Txtmes;
  QLineEdit* txtAno;
  QPushButton *CmdAceptar, *cmdImprimir, *Cmdsalir;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
