#pragma once
// "Listín Telefónico": the firm's telephone list, one entry at a time with the
// record toolbar. Empty state (only the code can be typed), then an entry on
// screen (new or existing) until it is saved, deleted or abandoned. Runs on
// the open company's connection (MMain::ConexionBDEmpresa).

#include <QDialog>
#include <QList>
#include <QStringList>

class TnTool;
class QLabel;
namespace TnControl {
class TnEntrada;
class txtLetras;
}  // namespace TnControl

class frmListin : public QDialog {
  Q_OBJECT
 public:
  // The one instance, shown modeless (created on first use, released when closed).
  static frmListin* Abre(QWidget* parent = nullptr);

  explicit frmListin(QWidget* parent = nullptr);

  void LimpiaPantalla();
  // Enter in the code field: resolves the code and loads the entry.
  bool CargaRegistro();
  // The code typed turned into a code, through the pick list when needed.
  QString EligeCodigo(const QString& texto);
  void GrabaRegistro();
  void Navega(bool adelante);
  void Anadir();   // proposes the next code
  void Borrar();
  void Salir();

  TnControl::txtLetras* txtCodLis() const { return codigo_; }
  // Field of a column of `Listin` (Lis_Nom, lis_Tel ...).
  TnControl::TnEntrada* Campo(const QString& columna) const;
  TnTool* TnToolL() const { return tool_; }
  bool Nuevo() const { return nuevo_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void habilitaCampos(bool si);
  TnTool* tool_ = nullptr;
  TnControl::txtLetras* codigo_ = nullptr;
  QList<TnControl::TnEntrada*> campos_;  // in the order of Listin::Columnas(), the code first
  QLabel* ayuda_ = nullptr;
  bool nuevo_ = false;
  QStringList leidos_;  // the entry as loaded (its save writes only what changed)
};
