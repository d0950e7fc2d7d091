#pragma once
// The application menu of the case-file side, as one table: the classic
// case-file window Frmexpe and the traffic desk FrmIniExp build their menu
// bars from it (each takes the rows of its own bar). A row names its parent,
// its control, its caption, the window it opens with the members it sets and
// whether modal, and when the classic window shows it (not for the advisory
// kind, with time control, for a company that starts on its case files, for
// province "32"). Rows without a window run an action of their own.
//
// MenuExpedienteLogica runs the classic window's entries, its side links
// (LblMar) and its two toolbars (ToolExp, ToolVer) without a screen, over the
// window's case-file editor. Windows open by name through the case-file
// opener table, then the invoice menu's (AbreVentanaMenuExpediente); a name
// nobody registered shows the program's stand-in.

#include "invoicing/window/MenuDuderea.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace casefiles {

class EditorExpediente;

// Which menu bar a row belongs to.
enum class BarraMenu : std::uint8_t { Ambas, Clasica, Escritorio };
// When the classic window shows a row (the desk shows every row but "mnuT03"
// outside province "32").
enum class MostradaMenu : std::uint8_t { Siempre, NoAsesoria, ControlTiempo, InicioExpedientes, Provincia32 };

struct EntradaMenuExpediente {
  QString padre, nombre, caption;  // caption "-": a separator; padre empty: the bar
  QString ventana;                 // empty: an action of its own (or a heading)
  Duderea::Propiedades propiedades;
  bool modal = false;
  MostradaMenu mostrada = MostradaMenu::Siempre;
  BarraMenu barra = BarraMenu::Ambas;
  bool Separador() const { return caption == QLatin1String("-"); }
};
const std::vector<EntradaMenuExpediente>& EntradasMenuExpediente();
// The rows of one bar, in menu order.
std::vector<EntradaMenuExpediente> EntradasBarra(bool escritorio);
// Whether a row has rows under it (a drop-down or a submenu).
bool EsMenuPadre(const QString& nombre, bool escritorio);
// Visibility of a row in the classic window of that kind ("G" or "A").
bool VisibleEnClasica(const EntradaMenuExpediente& e, const QString& tipoExpediente);

// A window by name: the case-file openers, then the invoice menu's table
// (whose fallback is the stand-in).
void AbreVentanaMenuExpediente(const QString& ventana, const Duderea::Propiedades& p, bool modal);

// "Control de actualizaciones": the update run of the company again; the
// end message only when it went through (a failed run reports its own step).
void ControlActualizaciones();

// The case-file toolbar ToolExp (buttons 1 to 12; 2, 4, 7, 10 separators).
struct BotonBarra {
  int indice;
  QString caption, tooltip;
};
const std::vector<BotonBarra>& BotonesToolExp();
// The view toolbar ToolVer (tooltips only; 2, 4, 6, 8 separators).
const std::vector<BotonBarra>& BotonesToolVer();
// The ToolExp states from the six values of EstadoBarraExpediente (Borrar,
// Anterior, Siguiente, Imprimir with Duderear, Cabecera, Grabar): index ->
// enabled for 1, 3, 5, 6, 8, 9, 11, 12 (Salir always).
std::array<bool, 13> EstadoBarraExpediente(bool borrar, bool anterior, bool siguiente, bool imprimir, bool cabecera,
                                           bool grabar);
// The six values from the editor's action switch (stored, new, browsing).
std::array<bool, 6> EstadosDeAcciones(const std::array<bool, 3>& acciones);
// The ToolVer states: 1, 3, 5, 9 take the value; 7 only for a "G" company.
std::array<bool, 10> EstadoBarraVer(bool valor, const QString& tipoExpedienteEmpresa);

// The side panel: groups and links (index, caption), top to bottom.
struct GrupoEnlaces {
  QString titulo;
  std::vector<std::pair<int, QString>> enlaces;
};
const std::vector<GrupoEnlaces>& PanelLateralExpediente();

class MenuExpedienteLogica {
 public:
  explicit MenuExpedienteLogica(EditorExpediente& e);

  bool Visible(const QString& nombre) const;
  // Runs a row of the classic bar by its control; false when unknown.
  bool Ejecuta(const QString& nombre);
  void PulsaLblMar(int indice);
  void PulsaToolExp(int indice);
  void PulsaToolVer(int indice);

  // What the window does for the logic (defaults: the program's).
  std::function<void(const QString& ventana, const Duderea::Propiedades&, bool modal)> Abre;
  std::function<QString(const QString& tipo)> BuscaExpediente;  // frmBusExp's Tag, "N" or "F"
  std::function<void()> AbreDuderea;                             // "Fac&Turas"
  std::function<void()> Ayuda;                                   // the manual at the window's page
  std::function<void()> Salir;                                   // the leave step ("&Salir", button 12)
  std::function<void()> Borra;                                   // button 1 (the delete and what follows)

 private:
  void abre(const QString& ventana, const Duderea::Propiedades& p, bool modal);
  EditorExpediente& e_;
};

}  // namespace casefiles
