#pragma once
// "Generación de mandatos (SEPA)": the clients with bank data for direct
// debit, marked for their mandate document, printed, exported to PDF or
// mailed (FrmMandatoDocLogica). One window at a time, modeless.

#include "collections/sepa/FrmMandatoDocLogica.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
namespace ui::grid {
class TnGrid;
}

namespace collections {

class FrmMandatoDoc : public QWidget {
  Q_OBJECT
  // Cleared by the print preview while it is open.
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)

 public:
  explicit FrmMandatoDoc(QWidget* parent = nullptr);

  // Set before Carga: 0 every qualifying client, else that one client.
  std::int32_t CodigoCliente = 0;
  bool Desactiva = false;

  // The load step: the table, the company data, the options, the grid (every
  // row unmarked); with a client code, that client marked at once.
  void Carga();
  void CargaGrid();
  void Marcar(std::int32_t codCli);
  void Desmarcar(std::int32_t codCli);
  // A double click on the current row.
  void CambiaMarcaFilaActual();
  // "Aceptar": the checks, then the output of the mode.
  void Aceptar();
  // "Listar": the grid as shown.
  void Listar(bool preview = true);
  void ListarReferencias();

  FrmMandatoDocLogica& Logica() { return l_; }
  ui::grid::TnGrid* GDat() const { return grid_; }
  QComboBox* Combo(const QString& nombre) const;
  QCheckBox* Check(const QString& nombre) const;
  QLineEdit* TxtRutafic() const { return ruta_; }
  QLineEdit* TxtAsunMail() const { return asunto_; }
  QTextEdit* TxtConteMail() const { return contenido_; }
  QGroupBox* FraPdf() const { return fraPdf_; }
  QGroupBox* FraCorreo() const { return fraCorreo_; }

  static FrmMandatoDoc* Abre(std::int32_t codigoCliente, QWidget* padre = nullptr);

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void tomaControles();
  void cambiaModo();
  void cambiaVista();
  void progreso(const QString& texto);

  FrmMandatoDocLogica l_;
  bool cargando_ = false;
  QComboBox* mostrar_;
  QCheckBox* mail_;
  QComboBox* env_;
  QComboBox* for_;
  QCheckBox* recal_;
  QCheckBox* actDir_;
  QGroupBox* fraPdf_;
  QComboBox* tipSal_;
  QLineEdit* ruta_;
  QGroupBox* fraCorreo_;
  QLineEdit* asunto_;
  QTextEdit* contenido_;
  ui::grid::TnGrid* grid_;
  QPushButton* desmarca_;
  QWidget* panel_;
  QLabel* prog_;
};

}  // namespace collections
