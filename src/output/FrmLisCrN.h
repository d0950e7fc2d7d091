#pragma once
// "Visor de Listados": the report preview. MICrystal::ImprimeInforme sets the
// window that asked for the report (FormPadre) and the prepared report (Crp),
// calls Imprime and shows the window without waiting. One window at a time;
// a second preview while it is open reuses it.
//
// While the preview is open the calling window is left alone (invoice and
// case-file windows), disabled (layouts, cash books, delivery-note summary,
// vehicle records) or, for a listing window, its "Desactiva" property is
// cleared so that it does not send itself behind the preview; closing the
// preview gives it back its state. Such a window declares the flag as
//   Q_PROPERTY(bool Desactiva MEMBER Desactiva)
//   bool Desactiva = true;
// (the listings through their frame listados::VentanaListado); the preview
// test of the running program (tests/app/VistasPreviasTest.cpp) hands every
// window that asks for a preview to it.

#include "reports/Report.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QSpinBox;
class QAction;

namespace output {

// Draws one page of a report, scaled to the widget's width.
class VisorPagina : public QWidget {
  Q_OBJECT
 public:
  explicit VisorPagina(QWidget* parent = nullptr);
  void setInforme(std::shared_ptr<reports::Report> informe);
  void setPagina(int pagina);  // 0-based
  int pagina() const { return pagina_; }
  void setZoom(double zoom);   // 1 = 96 dots per inch
  double zoom() const { return zoom_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::shared_ptr<reports::Report> informe_;
  int pagina_ = 0;
  double zoom_ = 1.0;
};

}  // namespace output

class FrmLisCrN : public QMainWindow {
  Q_OBJECT
 public:
  // The window in use, created when there is none.
  static FrmLisCrN* Instancia();
  static bool Existe();

  QPointer<QWidget> FormPadre;
  std::shared_ptr<reports::Report> Crp;

  // Treats the calling window and shows Crp. Throws std::runtime_error when
  // the calling window needs a "Desactiva" property it does not have.
  void Imprime();

  // "Exportar": asks for the file (PideFichero) and writes the PDF. A failure
  // is shown and the preview stays open.
  void Exportar();
  // Where "Exportar" asks for the file name; empty answer: cancelled.
  static std::function<QString(QWidget* ventana)>& PideFichero();

  int paginaActual() const;
  void irAPagina(int pagina);  // 0-based

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  explicit FrmLisCrN(QWidget* parent = nullptr);
  void restauraPadre();
  void actualizaPagina();
  // Which row of the calling-window table: 0 nothing, 1 disabled, 2 "Desactiva".
  static int trato(const QWidget* w);

  output::VisorPagina* visor_;
  QScrollArea* crviewer91_;
  QLabel* paginas_;
  QSpinBox* pagina_;
  QPointer<QWidget> tratado_;  // the calling window whose state was changed
};
