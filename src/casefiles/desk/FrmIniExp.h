#pragma once
// "Gestión tráfico", the traffic desk: an MDI child of the main window with
// the section band, the two start panels, the five views over the grid
// component (their rules in EscritorioTrafico), the filter strip, the
// toolbar and the record actions. One instance; closing it brings back the
// invoice window (start setting not "E") or the company chooser.
//
// The windows the actions open go through Ganchos(): by default the menu
// table (Duderea::AbreVentana: the case-file form "frmExpeS", the person
// card, ...; the stand-in of a window not built yet) and the deletion routines.

#include "casefiles/routines/DocumentosGestion.h"
#include "casefiles/desk/EscritorioTrafico.h"
#include "db/RecordSave.h"
#include "invoicing/window/MenuDuderea.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class TnBotSiga;
namespace TnControl {
class txtFec;
}
namespace ui::grid {
class TnGrid;
}

class FrmIniExp : public QWidget {
  Q_OBJECT
 public:
  struct Enganches {
    // A window by name with its members, modal or not.
    std::function<void(const QString& ventana, const Duderea::Propiedades& p, bool modal)> AbreVentana;
    std::function<void(ComunF12::ArgumentosDocumento& a)> AbreDocumentoGestion;
    // The deletions of the row's record, held by the identity the grid
    // loaded with the row.
    std::function<bool(int exp, const db::Record& leido)> BorraExpediente;
    std::function<bool(int ges, const db::Record& leido)> BorraGestion;
    std::function<bool(int cli, const db::Record& leido)> BorraCliente;
    std::function<bool(const QString& matricula)> BorraVehiculo;
    std::function<void(const QString& pdf)> AbrePdfAyuda;
    std::function<bool(const QString& ruta, int mostrar)> AbreDocumento;
    // The reminders of the company ("Avisos").
    std::function<void()> Avisos;
    // A routine of the menu by its entry ("mnudir", "mnuEmp", "mnuEmpre",
    // "mnuCliTipo", "mnulImpSobres", "mnuImpGes", "mnuMod620").
    std::function<void(const QString& entrada)> Rutina;
    // frmExpeS.Colocate: the case-file form on that case file.
    std::function<void(int expediente)> Colocate;
    // The case-file search (frmBusExp, "N" or "F"): its Tag.
    std::function<QString(const QString& tipo)> BuscaExpediente;
    // The file to export to (filter, proposed name); empty when cancelled.
    std::function<QString(const QString& filtro, const QString& nombre)> PideFichero;
  };
  static Enganches& Ganchos();

  explicit FrmIniExp(QWidget* parent = nullptr);
  ~FrmIniExp() override;
  // Made the first time (inside the main window when there is one), then raised.
  static FrmIniExp* Abre();
  static FrmIniExp* Instancia();

  casefiles::EscritorioTrafico e;
  QString EmpleadoEquipo = QStringLiteral("0");
  int ConceptoHonorarios = 0, ConceptoHonorarios2 = 0;

  void OcultaVistas();
  void MuestraVista(int vista);
  void CargaVista(int vista, int columnaOrden = -1);
  void TnBotRef_Click();
  bool HayRegistros() const;
  ui::grid::TnGrid* Grid(int vista) const;
  QFrame* Panel(int vista) const;
  void Nuevo();
  // TnBotCrear: the registration case window on a new registration.
  void Crear();
  void Editar();
  void Borrar();
  void Marcar();  // the space bar in GridTra
  void MarcaTodos(bool marcar);
  void Enviar();
  void PlataformaSiga();
  // "Exportar HTML" (true, true, false), "Exportar XLS" (false, true, true),
  // "Listado" (false, false, false), "Vista Previa" (false, true, false).
  void ExportaVista(bool html, bool preview, bool xlsx);
  void Salir();
  // The platform's portal (Zerorivu.ini, "Opciones", "PortalSiga").
  static QString DireccionPortal();
  // The row style of GridTra by exp_est: "0", "2" "Liquidado", "6" "Enviado",
  // "1" "Pendiente de duderear", any other.
  static QColor ColorEstado(const QString& estado);

  // Controls (object names as the window's).
  QFrame *Picture3 = nullptr, *PicGenExp = nullptr, *PicGenTra = nullptr, *PicCab = nullptr, *Piccab1 = nullptr,
         *PicFiltro = nullptr, *FraBot = nullptr, *FraEst = nullptr;
  std::array<QFrame*, 6> Paneles{};
  std::array<ui::grid::TnGrid*, 6> Grids{};
  QLabel *LblCabe = nullptr, *LblContar = nullptr, *LblExp = nullptr, *LblTra = nullptr;
  QComboBox *Cmbimp = nullptr, *CmbEst = nullptr, *CmbCon = nullptr, *CmbPer = nullptr;
  TnControl::txtFec *Txtdesde = nullptr, *Txthasta = nullptr;
  QCheckBox *chkVerColaborador = nullptr, *chkVerVehiculo = nullptr, *ChkTodos = nullptr, *ChkTodosP = nullptr;
  QLineEdit *TxtMat = nullptr, *Txtbasti = nullptr, *TxtCodItv = nullptr, *TxtDni = nullptr, *TxtApe1 = nullptr,
            *TxtApe2 = nullptr, *TxtNom = nullptr, *TxtMarca = nullptr, *TxtModelo = nullptr;
  QLineEdit *TxtDniP = nullptr, *TxtApe1P = nullptr, *TxtApe2P = nullptr, *TxtNomP = nullptr, *TxtPobP = nullptr,
            *TxtProP = nullptr, *TxtCpP = nullptr;
  TnBotSiga *TnBotAna = nullptr, *TnBotMod = nullptr, *TnBotBor = nullptr, *TnBotRef = nullptr, *TnBotAvi = nullptr,
            *TnBotExpHtml = nullptr, *TnBotExpXLS = nullptr, *TnBotListado = nullptr, *TnBotVistaP = nullptr,
            *TnBotEnv = nullptr, *TnBotSiga_ = nullptr, *TnBotMarca = nullptr, *TnBotConsul = nullptr,
            *TnBotCrear = nullptr;  // development runs only: a new registration
  QMenu* mnuemer = nullptr;
  class QMenuBar* Menu = nullptr;
  // Runs a menu entry by its control name (as a click on it).
  void EjecutaMenu(const QString& entrada);
  int Cargas = 0;  // statements run by CargaVista (tests)

 protected:
  void keyPressEvent(QKeyEvent* ev) override;
  void closeEvent(QCloseEvent* ev) override;
  // Back from a window that held the desk (the case-file form): the view
  // shown is read again, so what that window did (an invoice, a state) shows.
  void changeEvent(QEvent* ev) override;

 private:
  void recoge();
  void muestraContador();
  void captionMarca();
  void colocaBotones();
  void construye();
  void construyeMenu();
  bool cargando_ = false;
};
