#pragma once
// The help panel ("Ayuda"): the manuals and courses of the help folder and
// the videos page of the maker's portal, in two trees. ModAyuda fills them
// and opens the node clicked: "D" nodes are documents of RutaPrograma +
// "\vazide\" (through ModPdf::AbrePdfAyuda), "V" nodes pages under the portal
// address (section "Ayuda", key "Portal" of the workstation's Zerorivu.ini,
// ModAyuda::PortalDefecto when unset), opened with the desktop's browser.

#include <QString>
#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ModAyuda {

inline const QString PortalDefecto = QStringLiteral("https://www.zerorivu.es/");
QString Portal();

// The nodes of the two trees (key in Qt::UserRole, tag in Qt::UserRole + 1).
void ArbolAyudaDudereacion(QTreeWidget* treeD, QTreeWidget* treeV);
// What a node points to: its address (base + tag).
QString Direccion(const QString& clave, const QString& tag);
// Opens what a node points to.
void AbreAyuda(const QString& clave, const QString& tag);

}  // namespace ModAyuda

class FrmPanAyuda : public QWidget {
  Q_OBJECT
 public:
  explicit FrmPanAyuda(QWidget* parent = nullptr);
  ~FrmPanAyuda() override;

  QTreeWidget* TreeD = nullptr;
  QTreeWidget* TreeV = nullptr;
  QLabel* LblAyu = nullptr;

  // A click on a node.
  void PulsaNodo(QTreeWidgetItem* nodo);
  // Shows the panel without waiting.
  static FrmPanAyuda* Abre();

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
};
