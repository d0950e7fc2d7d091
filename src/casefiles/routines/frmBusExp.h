#pragma once
// "Busqueda Expedientes por C.I.F.": the case files in which a person takes
// part (as client, collaborator, paying client, or buyer or seller of the
// transfer document), by tax number, or the case files presented on a day;
// the one chosen goes back in the window's Tag. Modal; the opener sets Tipo
// ("N" by tax number, "F" by presentation date) before showing it.

#include "db/Database.h"

#include <QDate>
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
namespace TnControl {
class TnEntrada;
class txtFec;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

namespace casefiles {

// The case files of a tax number (every case file for an empty one), sorted
// by the column `orden` (0 to 9); the tax number goes in `p`, bound to the
// seven columns that may hold it.
QString ConsultaExpedientesNif(const QString& nif, int orden, db::Params& p);
// The case files presented on that day, sorted by the column `orden`.
QString ConsultaExpedientesFecha(const QDate& fecha, int orden, db::Params& p);
// A numeric tax number shorter than 9 characters, completed with its check
// letter; any other text unchanged.
QString CompletaNif(const QString& texto);
// Whether the typed text is a name (the characters between its first and its
// last are not a number; one or two characters are a name).
bool EsNombre(const QString& texto);
// The person pick over the register: every person for an empty text, the
// persons whose full name begins with a name; empty for a tax number (no
// pick). `orden` is the column sorted on.
QString SqlPersonas(const QString& texto, int& orden);

}  // namespace casefiles

class frmBusExp : public QDialog {
  Q_OBJECT
 public:
  explicit frmBusExp(QWidget* parent = nullptr);

  QString Tipo = QStringLiteral("N");  // set before Carga
  QString Tag;                         // the chosen case number; empty: none

  // The frame of the mode, the texts of the date mode and the reset.
  void Carga();
  void Reinicia();
  // Enter and F2 in the tax-number field, Enter in the date field: false
  // when nothing was searched.
  bool BuscaNif();
  void MuestraTodos();
  bool BuscaFecha();
  // A heading's click; Ctrl+P in the grid (the column searched for the
  // answer of the prompt).
  void OrdenaPor(int col);
  void BuscaEnColumna();
  // The current row's case number into Tag, and the window hides.
  void Elige();
  // First Esc clears, second closes.
  void Escape();
  // The grid printed as a preview, landscape.
  void Imprime();

  // The window opened as the menus do: the Tag (empty when nothing chosen).
  static QString Abre(const QString& tipo);

  QFrame *fraNif = nullptr, *fraFecha = nullptr;
  TnControl::TnEntrada *txtNif = nullptr, *txtNom = nullptr;
  TnControl::txtFec* txtFecPres = nullptr;
  QLabel *lblTitulo = nullptr, *lblProceso = nullptr, *lblAyuda = nullptr;
  ui::grid::TnGrid* tdbgExp = nullptr;
  QPushButton *cmdVer = nullptr, *cmdImprimir = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void llena(const QString& sql, const db::Params& p);
  void consultaDelModo(int orden);
  void marcaColumna(int previa, int actual);
  QString titulo(int col) const;
  int colMarcada_ = -1;
};
