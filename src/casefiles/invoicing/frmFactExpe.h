#pragma once
// "Duderear": the series, number and date of the invoice a case file is about
// to produce. The caller sets Nser (the case file's series), shows it
// modally and reads Tag: "1" accepted (then TxtFecha, Txtserie and TxtNfac),
// "0" left. The window only hides itself; the caller deletes it.
//
// The logic below works without the window: the series' next number and
// description, and the check of a typed number against the invoices of the
// year of the date typed.

#include <QDate>
#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace TnControl {
class txtFec;
}

namespace casefiles {

// The series' next number in the working year and its description (" " and
// Ser_Des; empty without a series row); 0 for an empty series.
struct DatosSerieFactura {
  std::int32_t siguiente = 0;
  QString descripcion;
};
DatosSerieFactura DatosSerie(const QString& serie);

// The message when invoice `numero` of `serie` exists in the year of `fecha`;
// empty when it does not (or the number is 0).
QString FacturaYaCreada(std::int32_t numero, const QString& serie, const QDate& fecha);

// What the dialog hands back when accepted.
struct FacturaExpediente {
  QString serie;
  std::int32_t numero = 0;
  QDate fecha;
};

}  // namespace casefiles

class frmFactExpe : public QDialog {
  Q_OBJECT
 public:
  explicit frmFactExpe(QWidget* parent = nullptr);

  QString Nser;
  QString Tag;

  QLineEdit *Txtserie = nullptr, *TxtNfac = nullptr, *TSerCrea = nullptr;
  TnControl::txtFec* TxtFecha = nullptr;
  QLabel* Lblnomser = nullptr;
  QPushButton *CmdAceptar = nullptr, *CmdSalir = nullptr;

  // A change of the series: the number to 0, then the series' next number
  // into TSerCrea and TxtNfac and its description into Lblnomser.
  void CambiaSerie();
  // Enter in the series: the series picker on its text; true when it gave
  // a series (the focus goes to the number).
  bool ValidaSerie();
  // "&Aceptar": refuses a number that exists in the series (message, the
  // number to 0 and the focus there); else Tag "1" and hides.
  bool Aceptar();
  // "&Salir" and Esc: Tag "0" and hides.
  void Salir();

  // Shows the dialog modally with the series proposed; the answer when
  // accepted.
  static std::optional<casefiles::FacturaExpediente> Pide(const QString& nser, QWidget* padre = nullptr);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
