#pragma once
// "Datos Registro Mercantil": the registration of one company in the
// commercial registry, seven text columns of its row of `empresas` (on
// MMain::ConexionPrincipal). The registry code must be one of the tax
// agency's registry catalog (LeeXmlAeat). The opener sets Emp and shows it
// modal.

#include <QDialog>
#include <QMap>

class QLabel;
namespace TnControl {
class txtLetras;
}
namespace TnControl1 {
class Tntool;
}

namespace parties {

class FrmRegMerc : public QDialog {
  Q_OBJECT
 public:
  explicit FrmRegMerc(QWidget* parent = nullptr);

  QString Emp;  // emp_cod of the company

  // Reads the company's registry data into the fields.
  void Carga();
  // Enter in the registry field: an unknown code opens the registry list.
  void Tregmer_Enter();
  // Saves the columns changed since Carga when the registry code exists;
  // false otherwise, or when the company was deleted or these columns were
  // changed meanwhile elsewhere (said, nothing written).
  bool Grabar();
  // Empties the seven columns after the question (as Grabar does: refused
  // when they were changed meanwhile elsewhere), then closes.
  void Borrar();

  // Field of a column (emp_regmer, emp_tomo ...).
  TnControl::txtLetras* Campo(const QString& columna) const { return campos_.value(columna.toLower()); }
  TnControl1::Tntool* TnTool1() const { return tool_; }

  // The seven columns, the registry code first.
  static const QStringList& Columnas();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QMap<QString, TnControl::txtLetras*> campos_;
  TnControl1::Tntool* tool_ = nullptr;
  QStringList leidos_;  // the seven columns as loaded
  // Writes `valores` over the loaded columns; false when refused (said).
  bool guarda(const QStringList& valores);
};

// Opens the window modal on a company (what the company window's registry
// button calls).
void MuestraRegistroMercantil(const QString& empresa, QWidget* parent = nullptr);

}  // namespace parties
