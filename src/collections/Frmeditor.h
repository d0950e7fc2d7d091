#pragma once
// The template editor: edits the text templates (".pla", ".txt") that the
// envelope and traffic-document printing merge. Lists the fields of the record
// the opener supplies so that they are inserted as codes "{i,size}", finds
// whole words, saves as plain text and prints the saved template with a page
// number at every "[NP]" page mark.

#include "db/Database.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QToolBar;

class Frmeditor : public QDialog {
  Q_OBJECT
 public:
  explicit Frmeditor(QWidget* parent = nullptr);

  // "F" invoicing, "C" accounting: the folder the save dialog starts in.
  QString Apli = QStringLiteral("F");

  // Loads a template; a missing file shows "El fichero especificado no ha sido
  // encontrado".
  void CargaFichero(const QString& ruta);
  // The fields of the record that can be merged, in order.
  void CargaCampos(const db::Recordset& rs);

  // File and print actions, as the menus and the toolbar run them.
  void Nuevo();
  void Abrir();
  bool GuardarComo();
  bool Grabar();
  void Imprimir();
  void Buscar();
  // Inserts the code of list item i at the caret.
  void InsertaCampo(int i);
  void Pegar();
  // Asks "¿Desea guardar los cambios?" when there are unsaved changes; false
  // when the user cancels.
  bool PreguntaGuardar();

  // The printed lines of a saved template, page by page.
  static QList<QStringList> PaginasImpresion(const QStringList& lineas);
  // Caret position as the status bar shows it (lines wrap at 83 characters).
  static void PosicionCursor(const QString& texto, int cursor, int& columna, int& fila);

  // File dialogs (tests answer them): the path chosen, empty when cancelled.
  using SelectorFichero = std::function<QString(bool guardar, const QString& carpeta)>;
  static SelectorFichero PonSelectorFichero(SelectorFichero s);

  QTextEdit* Texto() const { return texto_; }
  QListWidget* lstCampos() const { return lstCampos_; }
  QStatusBar* StatusBar1() const { return barra_; }
  QComboBox* Cmbletra() const { return cmbLetra_; }
  QComboBox* Cmbtam() const { return cmbTam_; }
  QString Panel(int n) const;
  const QString& Fichero() const { return fichero_; }
  bool Modificado() const { return modificado_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString eligeFichero(bool guardar, const QString& carpeta);
  bool guardaEn(const QString& ruta);
  void actualizaPosicion();
  void ponCaption();
  void insertaEnCursor(const QString& texto);

  QTextEdit* texto_;
  QToolBar* toolbar_;
  QComboBox *cmbLetra_, *cmbTam_;
  QPushButton* cmdCampos_;
  QFrame *fraCampos_, *fraAyuda_;
  QListWidget* lstCampos_;
  QPlainTextEdit* text1_;
  QStatusBar* barra_;
  QLabel* paneles_[8];
  QString fichero_;
  bool modificado_ = false;
  QStringList nombres_;
  QList<int> tamanos_;
};
