#pragma once
// DetExp, the lines control of a traffic case file: the bar of buttons
// ("Cargar conceptos", "Añadir", "Modificar", "Borrar", "Entregas"), the
// grid of the lines, the entry frame of one line below it, the enlarged
// description and the totals. Everything it decides is DetExpLogica's; the
// widget reads its fields into the logic, runs one step and shows the result.
//
// A host places it once (objectName "DetalleExpe"), sets IGIC and
// ControlarTiempo from the company's settings when it loads, calls
// CargarDatos(case, false) and PonFoco after each case file it loads, calls
// GrabarLinea for its own save key and Cerrar instead of leaving while Salir
// is false, and answers AbreEntregas (then Total and PonFoco).
//
// The control is always 13170 twips wide and at least 4305 high.

#include "casefiles/lines/DetExpLogica.h"
#include "ui/grid/GridModelo.h"

#include <QHash>
#include <QMap>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class TnBotSiga;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnEntrada;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

namespace casefiles {

// The bound boxes of one case-file line in an entry frame FraLin, with their
// names, formats and help texts: the lines control and the case-file windows
// build them alike and each places them and fills the state list.
struct CajasLineaExp {
  TnControl::txtFec* Txtfec = nullptr;
  TnControl::txtLetras *Txtcon = nullptr, *Txtdes = nullptr, *Txtage = nullptr, *Txtsfac = nullptr, *txtRet = nullptr;
  TnControl::txtNum *txtImp = nullptr, *txtIva = nullptr, *Txttasas = nullptr, *txtTiempo = nullptr;
  QComboBox* Cmbest = nullptr;
};
CajasLineaExp ConstruyeCajasLineaExp(QFrame* fraLin);

// The columns of a case-file lines grid Gexp over linexp, widths in twips:
// date, concept, description, amount, the rate under `titulo` ("IVA" or
// "IGIC"), fees, employee, invoice flag, the state (its texts by code, in a
// column `anchoEstado` wide), withholding, and last the time column, shown
// only when `tiempoVisible`.
struct ColumnasGexp {
  QString tituloIva = QStringLiteral("IVA");
  double anchoEstado = 0;
  QHash<QString, QString> estados;
  QString campoTiempo, tituloTiempo;
  double anchoTiempo = 0;
  bool tiempoVisible = false;
};
std::vector<ui::grid::ColumnaGrid> ColumnasLineaExp(const ColumnasGexp& o);

// The long-description panel FraGrande with its label Txtgrande at `texto`
// inside it, hidden.
struct PanelGrande {
  QFrame* FraGrande = nullptr;
  QLabel* Txtgrande = nullptr;
};
PanelGrande ConstruyePanelGrande(QWidget* padre, const QRect& texto);

class DetExp : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled_)
  Q_PROPERTY(bool IGIC READ IGIC WRITE setIGIC)
  Q_PROPERTY(bool ControlarTiempo READ ControlarTiempo WRITE setControlarTiempo)

 public:
  // Sizes in twips (15 to the pixel).
  static constexpr int kAncho = 13170;
  static constexpr int kAltoMinimo = 4305;
  static constexpr int px(double twips) { return int(twips / 15 + 0.5); }

  explicit DetExp(QWidget* parent = nullptr, GanchosDetExp ganchos = {});

  void CargarDatos(std::int32_t& expediente, bool soloCarga);
  void Total();
  void PonFoco();
  bool Enabled() const { return enabled_; }
  void setEnabled_(bool b);
  bool Salir() const { return !l_.editor.abierto; }
  bool Editar() const { return l_.editor.abierto; }
  bool IGIC() const { return l_.IGIC; }
  void setIGIC(bool b);
  bool ControlarTiempo() const { return l_.ControlarTiempo; }
  void setControlarTiempo(bool b);
  void Cerrar();
  void GrabarLinea();
  bool EstaVacio() const { return l_.EstaVacio(); }
  bool BuscarConcepto(const QString& campo, const QString& valor);
  void ControlLineasDudereadas();

  // The persisted settings: "Enabled" (default true), "IGIC" and
  // "ControlarTiempo" (default false). Reading sets them through the setters.
  void GuardaPropiedades(QMap<QString, QVariant>& bolsa) const;
  void LeePropiedades(const QMap<QString, QVariant>& bolsa);
  // Whether a setting was changed since the last save or read.
  bool PropiedadesCambiadas() const { return cambiadas_; }

  DetExpLogica& logica() { return l_; }
  const DetExpLogica& logica() const { return l_; }
  // The parts, for the host and the tests.
  ui::grid::TnGrid* Gexp() const { return gexp_; }
  TnBotSiga* Boton(int cual) const { return botones_[size_t(cual)]; }
  QFrame* FraLin() const { return fraLin_; }
  QFrame* FraGrande() const { return fraGrande_; }
  QWidget* PicTiempo() const { return picTiempo_; }
  QWidget* Campo(CampoExp campo) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void AbreEntregas();
  void EditarLinea();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void construye();
  void columnas();
  void leeCampos();
  void muestraCampos();
  void muestra();
  void cargaGrid();
  void cambiaModo(QChar modo);
  void pulsaAnadirModificar(QChar modo);
  void pulsaBorrar();
  void pulsaCargar();
  void enterEn(CampoExp campo, int& tecla);
  void focoEn(CampoExp campo);
  void descripcionLarga();
  void ocultaGrande();

  DetExpLogica l_;
  bool enabled_ = true;
  bool cambiadas_ = false;
  bool mostrando_ = false;
  QWidget* picCab_ = nullptr;
  std::array<TnBotSiga*, 5> botones_{};
  QLabel* lblNomAge_ = nullptr;
  ui::grid::TnGrid* gexp_ = nullptr;
  QFrame* fraLin_ = nullptr;
  QFrame* fraGrande_ = nullptr;
  QLabel* txtGrande_ = nullptr;
  QWidget* picDet_ = nullptr;
  QWidget* picTiempo_ = nullptr;
  QLabel* lblIva_ = nullptr;
  QLabel* lblTiempo_ = nullptr;
  TnControl::txtNum *txtSumImp_ = nullptr, *txtSumTasa_ = nullptr, *txtSumIva_ = nullptr, *txtSumRet_ = nullptr,
                    *lbltot_ = nullptr, *lblEnt_ = nullptr, *txtTotExp_ = nullptr, *txtTotT_ = nullptr;
  TnControl::txtFec* txtfec_ = nullptr;
  TnControl::txtLetras *txtcon_ = nullptr, *txtdes_ = nullptr, *txtage_ = nullptr, *txtsfac_ = nullptr,
                       *txtRet_ = nullptr;
  TnControl::txtNum *txtImp_ = nullptr, *txttasas_ = nullptr, *txtIva_ = nullptr, *txtTiempo_ = nullptr;
  QComboBox* cmbest_ = nullptr;
};

}  // namespace casefiles
