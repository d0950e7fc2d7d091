#pragma once
// The help viewer: a borderless window as large as the main window, at the
// screen's top left corner, with the dark-blue header "Ayuda de Dudereación",
// the PDF document of NomPdf (from its beginning: the address is cut before
// "#page") and the exit button "&Salir" (also Esc).
//
// FrmLeer: the notice "Aviso Importante" with a document (by default the
// help on invoice formats), the box "No volver a mostrar el aviso" kept as
// "AyuFormatos" in section "Formatos" of the workstation's Zerorivu.ini, and
// one button ("Continuar   >>", or "Salir").

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;

class FrmAyuda : public QDialog {
  Q_OBJECT
 public:
  explicit FrmAyuda(QWidget* parent = nullptr);
  QString NomPdf;

  // The window's load: places it and opens the document. False when the
  // document could not be opened ("Error: <n>. <description>" was shown; the
  // window stays).
  bool Carga();
  // The file shown: NomPdf cut before its first "#page".
  static QString Documento(const QString& nomPdf);
  QPdfDocument* Pdf() const { return doc_; }

  // Shows the address modal.
  static void Muestra(const QString& nomPdf);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  QPdfDocument* doc_ = nullptr;
  QPdfView* vista_ = nullptr;
};

class FrmLeer : public QDialog {
  Q_OBJECT
 public:
  explicit FrmLeer(QWidget* parent = nullptr);
  QString Fichero;           // empty: RutaPrograma + "\Ayunom\AyuFormatos.pdf"
  bool NoVerCheck = false;   // hides the box "No volver a mostrar el aviso"
  bool BotonContinuar = true;  // false: the button reads "Salir"

  // The window's load; false when the document could not be opened (the
  // window has then acted as its button).
  bool Carga();
  // The button (Tnbtn1): keeps the box's state when it is shown, and closes.
  void Pulsa();
  QString Documento() const;

  QCheckBox* ChkMen = nullptr;
  QPushButton* Tnbtn1 = nullptr;
  QPdfDocument* Pdf() const { return doc_; }

  // Whether the formats notice is to be shown ("AyuFormatos" is not "N").
  static bool MostrarAviso();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QPdfDocument* doc_ = nullptr;
  QPdfView* vista_ = nullptr;
};
