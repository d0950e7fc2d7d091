#pragma once
// "Vencimientos Excepciones": the transfers exempt from the transfer tax for
// the resale of used vehicles whose limit date (a year after the transfer)
// falls in a period, listed into this workstation's work table LVtoExencion
// and printed with the report "LVtoExencion.rpt". Modeless, one instance.

#include <QDate>
#include <QDialog>
#include <functional>

class QPushButton;
namespace TnControl {
class txtLetras;
class txtNum;
}  // namespace TnControl

namespace exenciones {

// The transfers' period: from the first day of the month a year before
// today to the last day of the month `meses` after it.
struct Periodo {
  QDate desde, hasta;
};
Periodo PeriodoListado(const QDate& hoy, int meses);
// This workstation's work table.
QString TablaListado();
// Fills the work table for the period and one client's tax number (empty:
// every client); the number of rows listed.
int LlenaTabla(const Periodo& p, const QString& nif);

}  // namespace exenciones

class frmLVtosExcepciones : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit frmLVtosExcepciones(QWidget* parent = nullptr);

  bool Desactiva = true;
  TnControl::txtNum* txtMeses = nullptr;
  TnControl::txtLetras* txtNif = nullptr;
  QPushButton *CmdAceptar = nullptr, *cmdImprimir = nullptr, *Cmdsalir = nullptr;
  // Today, for the period (the clock in tests).
  std::function<QDate()> hoy = [] { return QDate::currentDate(); };

  // Field 1 the months, 2 the tax number; 0 both. False after its message.
  bool ValidaCampo(int campo);
  bool ImprimeListado(bool preliminar);

  static frmLVtosExcepciones* Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
