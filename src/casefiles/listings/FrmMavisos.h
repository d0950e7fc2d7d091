#pragma once
// "Avisos": the reminders of the firm. Reminder mode (Mostrar true: the due
// reminders of every company, only print and exit; a double click marks one
// done and the window closes after the last) or full mode (Mostrar false,
// CodEmp the company or empty for all: add, modify, delete, filter, print).
// Modal; every opening starts afresh. Rules in AvisosLogica.h.

#include <QDate>
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class TnTool;
namespace TnControl {
class txtFec;
}
namespace ui::grid {
class TnGrid;
}

class FrmMavisos : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Mostrar MEMBER Mostrar)
  Q_PROPERTY(QString CodEmp MEMBER CodEmp)
 public:
  explicit FrmMavisos(QWidget* parent = nullptr);
  ~FrmMavisos() override;
  static FrmMavisos* Instancia();
  // Shows the window modal in the mode asked.
  static void Abre(bool mostrar, const QString& codEmp);

  bool Mostrar = false;
  QString CodEmp;
  QDate Hoy = QDate::currentDate();  // fixed by tests

  // Loads the mode (the list included); run once before showing.
  void Carga();
  void CargaAvisos(int columna, bool invertir);
  void ModoEdicion(const QString& modo);
  bool GrabaAviso();
  bool ValidaAviso(int campo, bool todos);
  QString EligeEmpresa();
  void CambiaEstado();
  void BorraAviso();
  void Salir();
  void Imprime();
  QString TituloListado() const;
  bool Anadiendo = false;

  QLabel *Label1 = nullptr, *Lbldoble = nullptr;
  QComboBox* Cmbmos = nullptr;
  ui::grid::TnGrid* Gdat = nullptr;
  QLineEdit* Txtnom = nullptr;
  QFrame* Fradat = nullptr;
  QLineEdit *Txtope = nullptr, *Txtavi = nullptr, *Txtdias = nullptr;
  TnControl::txtFec* Txtfec = nullptr;
  TnTool* Tntool1 = nullptr;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestraEmpresa();
  void estadoReposo();
  QString nombreEmpresa_;
};

namespace avisos {
// Fills MMain::Ganchos().MostrarAvisos and the opener "FrmMavisos" (Mostrar, CodEmp).
void Instala();
}  // namespace avisos
