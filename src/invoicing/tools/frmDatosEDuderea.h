#pragma once
// "Datos eDuderea": the extra data of an electronic invoice, in mode "P" the
// billing period of the invoice, in mode "E" the case-file data of a line
// (reference, date, additional text and, for a line without VAT, the
// operation type and its reason; the 2020 edition adds the operation
// reference Oper). It reads and writes no table: the opener sets the members,
// shows it modal, reads Tag ("" after Aceptar or Borrar, "ESC" after
// Cancelar) and the controls.

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
namespace TnControl {
class txtFec;
class TnMensa;
}  // namespace TnControl

namespace Duderea {

struct frmDatosEDudereaLogica {
  // The e-invoice's file reference of a line holds this many characters.
  static constexpr int kLargoExpediente = 20;
  // Members the opener sets.
  QString Tipo;  // "P" period, "E" case-file data of a line
  QDate FecI, FecF, FecE;
  QString Expediente, InfAdicional, TipoOper, DesOper;
  bool SinIVA = false;
  QString Oper;  // 2020 edition: operation or order reference of the line
  // What the controls show.
  QDate txtFecI, txtFecF, txtFecExpe;
  QString txtExpediente, txtInfAdic, txtDesOper, txtOper;
  int cmbTipoOper = 0;
  bool txtDesOperEnabled = false;
  bool fraPerFac = false, fraExpediente = false, fraInfAdic = false, fraTipoOper = false, fraOperacion = false;
  QString Tag;

  static const QStringList& TiposOperacion();  // "N - Operación Normal", ...
  static bool ConOperacion();                   // the edition with Oper
  bool TipoOperAplica() const { return Tipo == "E" && SinIVA; }
  // On every activation: frames, fields and the operation type.
  void Activa();
  void EligeTipoOper(int indice);
  // Aceptar's checks: false with the message shown.
  bool CompruebaDatos();
  bool Aceptar();
  void Cancelar() { Tag = QStringLiteral("ESC"); }
  // Borrar: true when answered Yes (everything emptied, Tag left empty).
  bool Borrar();
  // The operation type code the opener stores: the first character of the
  // chosen item when the type applies, else empty.
  QString CodigoTipoOper() const;
};

}  // namespace Duderea

class frmDatosEDuderea : public QDialog {
  Q_OBJECT
 public:
  explicit frmDatosEDuderea(QWidget* parent = nullptr);
  Duderea::frmDatosEDudereaLogica L;
  void Activa();  // after the opener set the members
  void Aceptar();
  void Cancelar();
  void Borrar();
  QString Tag() const { return L.Tag; }
  void lee();

 protected:
  void reject() override { Cancelar(); }
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void pinta();
  QGroupBox *fraPerFac_ = nullptr, *fraExpediente_ = nullptr, *fraInfAdic_ = nullptr, *fraTipoOper_ = nullptr,
            *fraOperacion_ = nullptr;
  TnControl::txtFec *txtFecI_ = nullptr, *txtFecF_ = nullptr, *txtFecExpe_ = nullptr;
  QPlainTextEdit *txtExpediente_ = nullptr, *txtInfAdic_ = nullptr;
  QComboBox* cmbTipoOper_ = nullptr;
  QLineEdit *txtDesOper_ = nullptr, *txtOper_ = nullptr;
  TnControl::TnMensa* TnAyu_ = nullptr;
};
