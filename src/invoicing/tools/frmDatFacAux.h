#pragma once
// "Datos auxiliares a la duderea.": the client's order number, delivery-note
// number, work code (F12) or free text (F11) of an invoice, kept in DatFacAux
// (one row per invoice, keyed by number, series and year). A save of the row
// shown is the record save over the four columns: only those changed here are
// written (saving in one mode keeps the other's values, and what another
// workstation stored meanwhile), a field changed both here and there refuses
// it; the notes column DFA_Notas belongs to the notes window and is never
// touched.
//
// DatFacAuxLogica reads and writes the row; frmDatFacAux is the modal window.

#include "db/RecordSave.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Duderea {

struct DatFacAuxLogica {
  std::int32_t CodFac = 0;
  bool Texto = false;  // true: free-text mode (F11)
  QString Serie;
  std::int16_t Ejer = 0;
  QString txtNPed{}, TxtNAlb{}, txtCObra{}, txtTexto{};
  bool InsertarDatos = true;
  QStringList Leidos{};  // the four values as loaded (or last saved); empty: no row
  QString Rechazo{};     // why the last save wrote nothing
  db::Record DudereaLeida{};  // the invoice as loaded (RutComu::IdentidadDuderea): the save holds it so

  void Carga();
  // Inserts the row the first time, updates it afterwards. When another
  // workstation inserted the same invoice's row in between, the insert
  // becomes an update of that row against the empty fields shown. False,
  // with `Rechazo`, when the row was deleted or changed meanwhile where it was
  // changed here.
  bool GrabaDatos();
  void Borra() const;
};

}  // namespace Duderea

class frmDatFacAux : public QDialog {
  Q_OBJECT
 public:
  explicit frmDatFacAux(QWidget* parent = nullptr);
  Duderea::DatFacAuxLogica L;
  void Carga();  // after the opener set CodFac, Texto, Serie, Ejer
  void Aceptar();
  void Borrar();
  QLineEdit* txtNPed() const { return txtNPed_; }
  QLineEdit* TxtNAlb() const { return TxtNAlb_; }
  QLineEdit* txtCObra() const { return txtCObra_; }
  QPlainTextEdit* txtTexto() const { return txtTexto_; }

  // The opener of the invoice window (F11 free text, F12 references).
  static void Abre(const QString& serie, std::int16_t ejer, std::int32_t nfac, bool texto);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLineEdit *txtNPed_ = nullptr, *TxtNAlb_ = nullptr, *txtCObra_ = nullptr;
  QPlainTextEdit* txtTexto_ = nullptr;
  QList<QWidget*> referencias_, texto_;
};
