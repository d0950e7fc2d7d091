#pragma once
// The pick list of one of the tax agency's catalogs (countries, street types,
// member states, commercial registries): a two-column list in the catalog's
// order and a search box that jumps to the first name beginning with the text
// typed, refusing a keystroke that no name continues.

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
namespace TnControl {
class txtLetras;
}

namespace parties {

class FelegirXml : public QDialog {
  Q_OBJECT
 public:
  explicit FelegirXml(const QString& tipo, QWidget* parent = nullptr);

  // A fresh window for the type word, shown modally; the code chosen or empty.
  static QString Elige(const QString& tipo);

  QString Tipo;
  QString ValorDev;

  // ---- what the keys and buttons do ----
  void Copiar();
  void Cerrar();
  // A character typed in the search box; false when it was refused.
  bool TeclaBusqueda(QChar c);
  void Borrar();    // Backspace: the box loses the character before the caret, then searches
  void Suprimir();  // Delete: the box loses the character after the caret, then searches
  void MueveSeleccion(bool abajo);
  bool Busca(const QString& texto);

  QTreeWidget* ListView1() const { return lista_; }
  TnControl::txtLetras* Txtbus() const { return txtbus_; }
  QString Titulo() const;
  int Seleccionada() const;  // 0-based; -1 none

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override { Cerrar(); }

 private:
  QLabel* lbltit_;
  TnControl::txtLetras* txtbus_;
  QTreeWidget* lista_;
};

}  // namespace parties
