#pragma once
// "Selección de Tipo Tasas": the fee picker of the procedure documents. The
// user chooses a fee type and the next free fee of that type is assigned to
// the case file; "-- - Borrar tasa asignada" empties the document's fee
// field under the deletion key (the stock follows the field's rule). Shown modal by ModTasas::EligeTasa, which
// reads its result: the fee the document's field must now hold.

#include "db/Database.h"
#include "traffic/documents/ModTasas.h"

#include <QDialog>

class QLabel;
class QListWidget;

// The picker's logic, without widgets.
class frmTipoTasasLogica {
 public:
  // `asigna` false: a fee type chosen is not taken here but left to the
  // caller (Tipo()), which takes it in its own unit of work.
  frmTipoTasasLogica(int expediente, const QString& tasa, const QString& tipoExpe, db::Connection& empresa,
                     bool asigna = true);

  const std::vector<ModTasas::Entrada>& Entradas() const { return entradas_; }
  // The entry selected at the start: the first, or the deletion when the
  // document holds a fee.
  int Inicial() const;
  // Enter on entry i: true when the picker closes (its result then set).
  bool Elige(int i);
  // Esc: closes with the fee the field held.
  void Sale() { resultado_ = tasa_; }
  const QString& Resultado() const { return resultado_; }
  // Without `asigna`: the entry (1 to 7) of the fee to take; 0 none.
  int Tipo() const { return tipo_; }

 private:
  bool asigna_ = true;
  int tipo_ = 0;
  int expediente_;
  QString tasa_, resultado_;
  std::vector<ModTasas::Entrada> entradas_;
  db::Connection& c_;
};

class frmTipoTasas : public QDialog {
  Q_OBJECT
 public:
  frmTipoTasas(int expediente, const QString& tasa, const QString& tipoExpe, QWidget* parent = nullptr,
               bool asigna = true);

  frmTipoTasasLogica& logica() { return logica_; }
  QListWidget* lstTasas = nullptr;
  QLabel *Label1 = nullptr, *lblEsc = nullptr;

  void Elige();
  void Sale();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  frmTipoTasasLogica logica_;
};
