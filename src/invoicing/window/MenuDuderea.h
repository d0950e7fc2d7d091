#pragma once
// The invoice window's application menu, side panel (LblMar) and the actions
// of its "&Cambiar " and "Ver" toolbars.
//
// Almost every entry opens another window, sometimes after setting one or two
// of its public properties: MenuDudereaLogica::Ejecuta names the window and
// its properties and hands them to the opener table AperturasMenu(). A window
// another area has built registers itself there under its name (the side
// panel and the toolbars open through the same table); any other opens the
// program's stand-in, which names the window's caption. The
// few entries with logic of their own (the linked accounting company, the
// withholding update of the assigned concepts, the case files, leaving, the
// duplicate clients, the database update, the client cards) run here.
//
// MenuDuderea builds the widgets on the invoice window and wires them to the
// logic; the logic runs without a screen in the tests.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Frmduderea;
class QMenuBar;
class QMenu;
class QAction;
class QToolButton;

namespace Duderea {

class FrmdudereaLogica;

using Propiedades = QList<QPair<QString, QVariant>>;

struct VentanasMenu {
  // Windows other areas registered: name -> opener (properties, modal).
  QMap<QString, std::function<void(const Propiedades&, bool modal)>> Registradas;
  // A window not registered: by default ui::VentanaNoDisponible with
  // TituloVentanaMenu(ventana).
  std::function<void(const QString& ventana, const Propiedades&, bool modal)> Provisional;
  // Routines of other areas the menu runs.
  std::function<void()> RevisaCuotasLineas;       // ComunF.RevisaCuotasLineas
  std::function<void()> ValidarCuentasBancarias;  // ActBD.ValidarCuentasBancarias(True)
  std::function<void()> AmpliaTranspor1;          // ComunF.AmpliaTranspor1
  // Whether the user may open that company in that program (its own message
  // when not).
  std::function<bool(const QString& empresa, const QString& apli)> TieneAcceso;
  // The database update with repetition; true when every step succeeded.
  std::function<bool(std::int32_t empresa)> ActualizaBaseDatos;
  // Whether a window of that name (upper case) is loaded.
  std::function<bool(const QString& nombre)> VentanaCargada;
};
VentanasMenu& AperturasMenu();
// The caption the stand-in names for a window of the menu: the caption of the
// entry that opens it, or the window's own where it is known.
QString TituloVentanaMenu(const QString& ventana);
VentanasMenu AperturasMenuProvisionales();
void AbreVentana(const QString& ventana, const Propiedades& p, bool modal);

// The invoice window's openers of the prompts built here: auxiliary data
// (F11, F12), notes (F9, "Notas"), rectified invoice, billing period.
void InstalaAperturasMenu();

// One entry of the menu bar: a top-level menu (padre empty), a submenu or an
// item. Separators are left out.
struct EntradaMenu {
  QString padre, nombre, caption;
};
const QList<EntradaMenu>& EntradasMenu();

// Merges duplicated clients (same code and address number): each kept once,
// all in one transaction. The text to show.
QString DepuraClientesDuplicados();

class MenuDudereaLogica {
 public:
  explicit MenuDudereaLogica(FrmdudereaLogica& l) : l_(l) {}

  // Which entries are visible, and the captions set at load and activation.
  bool Visible(const QString& nombre) const;
  QString Caption(const QString& nombre) const;

  // Runs an entry of the menu bar by name; false when unknown.
  bool Ejecuta(const QString& nombre);
  void PulsaLblMar(int indice);
  void PulsaCambiar(int item);  // 1 to 5
  void PulsaToolVer(int boton);  // 1 or 3
  void AbreLibros(bool ingresos);  // linked accounting company / client's ("Gastos")
  void ActualizaRetencionesAsignadas();
  void AbreNotasDuderea();
  // "Volver Vista Previa": the preview of issued invoices again.
  void VuelveVistaPrevia();

  // What the window does for the logic.
  std::function<void()> CierraVentana;        // "&Salir" and the case files
  std::function<void()> FocoDespuesDeFicha;   // the grid, else the date
  std::function<void()> RecolocarLineas;      // after the company record
  std::function<void()> VaciaAyuda;           // empties tnAyu

 private:
  bool clienteMostrado() const;  // client field disabled and holding a code
  std::int32_t codigoCliente() const;
  void abreCliente(std::int32_t codigo, bool conFoco);
  FrmdudereaLogica& l_;
};

// Builds the menu bar on the invoice window and wires the side panel and the
// toolbars; the object lives as the window's child.
class MenuDuderea : public QObject {
  Q_OBJECT
 public:
  MenuDuderea(Frmduderea* ventana, FrmdudereaLogica& l);
  QMenuBar* Barra() const { return barra_; }
  MenuDudereaLogica& Logica() { return logica_; }
  QAction* Accion(const QString& nombre) const { return acciones_.value(nombre); }
  // Visibility and captions again (at every activation).
  void Refresca();
  // After the window showed its fields: the sale-type label and the
  // e-invoice image, shown exactly while "Imprimir" is enabled.
  void Pinta();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Frmduderea* ventana_;
  MenuDudereaLogica logica_;
  QMenuBar* barra_ = nullptr;
  QToolButton *Eduderea_ = nullptr, *ImgPerFac_ = nullptr;
  QMap<QString, QAction*> acciones_;
};

}  // namespace Duderea
