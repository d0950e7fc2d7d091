#pragma once
// The vehicle window, one class for its three variants (VarianteRefer.h):
// the road desk's frmReferS, and frmReferN or Frmrefer, which the case-file
// windows and the vehicle pickers open by the company's FichaVehiculoAmpliada.
// The user names a plate in TxtCod; the window loads its Referen row or
// starts a new vehicle under it, validates, saves (the row, its transport
// card in VehTarj and the inspection expiry in DocMat, in one transaction),
// deletes or prints the vehicle card.
//
// Openers set Dato (a plate loaded at the first activation; the window then
// closes after a save and on the first exit) and the window's Tag (any value:
// closes after a save) before showing it modally:
//
//   frmRefer w(vehiculos::Variante::N);
//   w.TxtCod->setText(plate);
//   w.setProperty("Tag", "SoloUno");
//   w.exec();

#include "db/Database.h"
#include "traffic/vehicles/VarianteRefer.h"

#include <QDate>
#include <QDialog>
#include <QSet>
#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
namespace ui::grid {
class TnGrid;
}
class QTabWidget;
class QFrame;
class TnTool;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnCheck;
class TnBoton;
class TnMensa;
}  // namespace TnControl

class frmRefer : public QDialog {
  Q_OBJECT
 public:
  explicit frmRefer(vehiculos::Variante variante, QWidget* parent = nullptr);

  const vehiculos::DatosVariante& variante() const { return datos_; }

  // Set by the opener.
  QString Dato;
  // Window state.
  bool PrimeraActivacion = true;
  bool Nuevo = false;
  QString MatriculaCargada;
  bool TieneTarjeta = false;

  // The controls the routines name (the bound fields are reached by name,
  // see campo()).
  TnControl::txtLetras* TxtCod = nullptr;
  QTabWidget* SSTab1 = nullptr;
  QTabWidget* SSTab2 = nullptr;  // frmReferS only
  TnTool* TnTool1 = nullptr;     // frmReferN and Frmrefer
  TnControl::TnBoton *cmdBorrar = nullptr, *CmdGrabar = nullptr, *Cmdsalir = nullptr;  // frmReferS
  QLabel *lblVehTipo = nullptr, *lblVehTipo2 = nullptr, *lblNomCli = nullptr, *lblNomtit = nullptr,
         *lblSinPlomo = nullptr, *lblCV = nullptr;
  QFrame* PicMat = nullptr;
  TnControl::TnMensa* tnAyu = nullptr;
  // transport card
  QComboBox* cboClase = nullptr;
  QComboBox* CmbAmbito = nullptr;
  TnControl::txtLetras *txtNumero = nullptr, *txtJefatura = nullptr, *txtMBaja = nullptr;
  TnControl::txtFec *txtFExpe = nullptr, *txtFPres = nullptr, *txtFComp = nullptr, *txtFCad = nullptr,
                    *txtFBaja = nullptr;
  TnControl::txtNum *txtVisMes = nullptr, *txtVisAno = nullptr;
  TnControl::txtLetras* Txtnotas = nullptr;
  // plate change, fiscal model and its regional pick (txtBasu: hidden target)
  TnControl::TnBoton *cmdCambio = nullptr, *cmdDCHda = nullptr, *CmdSelecVeh = nullptr;
  TnControl::txtLetras* txtBasu = nullptr;
  QLabel *lblAnoFab = nullptr, *LblCodPro = nullptr;
  // history (tab 3) and inspection card (tab 4, not in Frmrefer)
  QLabel *Lbltit = nullptr, *lblTit1 = nullptr, *lblDescripcion = nullptr;
  ui::grid::TnGrid *GHist = nullptr, *GFic = nullptr;
  TnControl::TnBoton *cmdVer = nullptr, *cmdImprimir = nullptr;
  // The value the registration date field being left held when it was
  // entered (an empty one: 01/01/0100); the vehicle value when txtValor or
  // txtMarca was last entered (frmReferN).
  QDate FechaAnterior;
  double ValorAnterior = 0;

  // A bound field by its control name (nullptr when the variant has none).
  QWidget* campo(const QString& nombre) const;
  template <class T>
  T* campo(const char* nombre) const {
    return qobject_cast<T*>(campo(QString::fromLatin1(nombre)));
  }

  // ---- the routines of the window ----
  // Enter in the plate field (also the first activation and the import).
  // False when the key is consumed.
  bool EnterMatricula();
  bool CargaVehiculo();
  void MuestraVehiculo();
  void EligeMatriculaDescripcion();
  void F12Importa();
  void LimpiaVehiculo();
  bool ValidaDatosVehiculo(const QString& campo, bool completo);
  void GrabaDatosVehiculo();
  // The Referen columns the save writes, each with the caption the user reads
  // for its field (a refusal names them so).
  std::vector<std::pair<QString, QString>> Titulos() const;
  void Borrar();
  void Salir();
  void Imprimir();
  // Transport card.
  void CargaTarjeta(const QString& matricula);
  bool ValidaTarjeta();
  void GrabaTarjeta(const QString& matricula);
  void CargaClases();
  // The fuel list chose an entry.
  void CambiaCombustible();
  // The magnifier of the category field.
  void AyudaCategoria();
  // Type-approval data: Enter in txtCITV (the key always passes on), the
  // fill from its CodITV row, Enter in txtTipo (false when the key is
  // consumed), the CV label.
  void EnterCodigoItv();
  void CargaDatosCodigoItv(const QString& codigo);
  bool EnterTipoVehiculo();
  void CalculaPotenciaCV();
  // Provisional plate: true when it is the plate or the provisional plate of
  // another vehicle than the one loaded as `cargada` (says so itself); the
  // search that asks for one and loads its vehicle (false: none found).
  bool CompruebaMatriculaProvisional(const QString& provisional, const QString& cargada);
  bool BuscaMatriculaProvisional();
  // The VehTipo rows of a type code (porCodigo) or traffic key.
  static db::RecordsetPtr BuscaTipoVehiculo(const QString& clave, bool porCodigo);
  // Plate change (cmdCambio): asks the new plate and moves the vehicle, its
  // card, documents and case files to it (MComVta::CambiaMatricula).
  void CambioMatricula();
  // Registration dates: Enter in txtMat or txtFCom (false: the key is
  // consumed), leaving each; the depreciation value after the vehicle value
  // changed (frmReferN).
  bool EnterFecha(const char* nombre);
  void SaleMatriculacion();
  void SalePrimeraMatriculacion();
  void RecalculaValorTasacion();
  // Fiscal value: the valuation catalogue at the make and model (its answer
  // goes to CargaModeloHacienda; frmReferN then recalculates), the fill from
  // a Vehiculos code (0: nothing), the regional model into txtDCHda.
  void EligeModeloHacienda(bool aproximado);
  void CargaModeloHacienda(int codigo);
  void EligeModeloRegional(const QString& modelo);
  QString EligeModeloGA(const QString& modelo, const QString& marca, const QString& numero, int cc,
                        TnControl::txtLetras* destino);
  QString EligeModeloCM(const QString& modelo, const QString& marca, int cc, TnControl::txtLetras* destino);
  // Tabs: the handling of the tab chosen; the history and card lists; the
  // card's existence test; the current card line's wording.
  void CambiaPestana(int indice);
  void CargaHistorico(const QString& matricula);
  void CargaFichaItv(const QString& matricula);
  static bool ExisteFichaItv(const QString& matricula);
  void LineaFichaItv();
  void ImprimeHistorico(bool previa);
  // The party, domicile and inspection-block fields: Enter (false: the key is
  // consumed) and the magnifiers.
  bool EnterCampo(const QString& nombre);
  void LupaCampo(const QString& nombre);
  // The activation's handling of Dato (run by the first showing).
  void Activacion();
  // Whether the save command is enabled now.
  bool GrabarHabilitado() const;

  // The valuation catalogue window (frmVehiculos): positioned at a make and
  // model (approximately or on the model itself), it answers the Veh_Cod
  // chosen, 0 for none. Empty: nothing is chosen.
  using Catalogo = std::function<int(const QString& marca, const QString& modelo, bool aproximado)>;
  static Catalogo& frmVehiculos();

  // The work table of the vehicle card for this workstation.
  static QString TablaFicha();

  // Openers: the window of the variant, modal, with the plate set into TxtCod
  // (a creation: Tag "SoloUno") or as Dato; returns the window's Tag.
  static QString AbreParaCrear(vehiculos::Variante v, const QString& matricula);
  static void Abre(vehiculos::Variante v, const QString& dato = {});

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void construye();
  void comandos(bool cargado, bool nuevo);
  void limpiaTarjeta();
  void desmarcaChecks();
  bool pregunta(const QString& texto);
  void aviso(const QString& texto);
  void foco(const char* nombre);
  QString texto(const char* nombre) const;
  void ponTexto(const char* nombre, const QString& t);
  double valor(const char* nombre) const;
  bool buscaTipo(bool& tarjeta, QString& descripcion);
  void ponTipo(bool tarjeta, const QString& descripcion);
  void cierra();

  const vehiculos::DatosVariante& datos_;
  QHash<QString, QWidget*> campos_;
  // Lists whose stored code matched no item at the load: the save leaves
  // their column as stored.
  QSet<QString> sinEntrada_;
  bool modificado_ = false;  // typed or picked since the load, the clearing or the save
  // The stored vehicle and card as the load read them: the save reads them
  // again under its lock and writes nothing when another workstation has
  // changed them meanwhile.
  QStringList filaCargada_, tarjetaCargada_;
  QStringList leeFila(const QString& sql, const QString& matricula);
  // construction and events of the fields of the tabs, dates and parties
  void construyeAuxiliares();
  bool eventoAuxiliar(QObject* o, QEvent* e, bool& consumido);
  void ordenTabulacion();
  bool tAnoFabVisible_ = false;
  // a tab brought to the front by a field's focus handler: the tab's own
  // focus moves are left out
  bool pestanaDesdeFoco_ = false;
};
