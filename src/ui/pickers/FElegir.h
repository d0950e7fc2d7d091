#pragma once
// The program's one pick list, "Elección Personalizada": the rows of a
// SELECT in the grid with its filter bar; a heading click re-sorts; the
// chosen row's first column goes to the caller's control as its text and the
// second as its Tag (further columns to a second and third control).
//
// Use: create it, set the public fields, call Mostrar() (modal), then read
// the controls (and MPais / Mndir). ComunF::AbreElegir does all of it for the
// usual case. An empty list is said naming the field: a window gives its
// boxes' captions by the labels' buddies (QLabel::setBuddy) or NombreCampo.
// The window never opens another window; what the caller does with the
// result (validation, creation of a missing code) is its business.
//
//   FElegir f;
//   f.sSql = "SELECT cli_cod as Código, cli_nom as Nombre FROM Clientes";
//   f.CString = MMain::ConexionEmpresa;
//   f.cControl = txtCliente;   // any control with Text / Tag
//   f.Orden = 1;
//   f.Mostrar();
//   if (!txtCliente->Text().isEmpty()) ...

#include "ui/grid/TnGrid.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QMenu;

class FElegir : public QDialog {
  Q_OBJECT
 public:
  explicit FElegir(QWidget* parent = nullptr);
  ~FElegir() override;

  // ---- settings (every opening starts from these defaults) ------------------------
  QString sSql;             // listed statement; column 0 the code, column 1 the Tag
  QString CString;          // connection string of the list and of the proposed code
  int Colret = 0;           // column whose base table and column give the proposed code
  bool Crear = false;       // "Crear &Nuevo" enabled
  QString Campo2;           // column that goes to the second control
  QPointer<QObject> cControl;  // target control
  int Orden = 0;            // 1-based column to sort on and put the cursor on; 0 none
  QString Texto;            // create text, before the proposed code
  bool EleGen = false;      // a single row is taken without showing the window
  QString malinea;          // alignment codes "D,I,C," (see TnGrid::AplicarAlineaciones)
  QStringList importes;     // columns of money, shown in the money format ("2,37")
  QString SigCrear;         // code the caller proposes (used when its value is not 0)
  QPointer<QObject> cCont2;  // second control: column Campo2 as text, column 2 as Tag
  QPointer<QObject> cCont3;  // third control: column 2 as text
  bool Eliminar = false;    // right-click deletion of the current row
  QString Ruta;             // kind of rows deleted: "soporte" (remittances); empty: no menu
  QString Cabecera;         // header above the grid; empty hides it
  bool EsTipo = false;      // kept for the callers that set it; no effect
  bool VerTodos = false;    // "Ver &Todos" shown; the window may open on an empty list
  bool ElegirNif = false;   // return columns pais and ndir in MPais and Mndir
  QString MPais;
  QString Mndir;
  // Caption of the field the pick fills, named by the no-data message; empty:
  // the caption of the label whose buddy is cControl (none: no name).
  QString NombreCampo;

  // Loads the list, runs the automatic results and shows the window modally
  // unless the list is empty or a single row was taken.
  void Mostrar();
  // Reloads the list from sSql (with the no-data message).
  void actualizadatos();

  // ---- actions (buttons, keys and menu) ---------------------------------------------
  void Elegir();            // "C&opiar", Enter, double-click
  void Cerrar();            // "C&errar", Esc, the window's close
  void PulsarVerTodos();    // "Ver &Todos"
  void PulsarCrear();       // "Crear &Nuevo", Insert
  void EliminarRegistro();  // "&Eliminar Registro activo" (asks first)
  void Reordenar(int col);  // heading click

  // The field named: NombreCampo, else the buddy label's caption without its
  // mnemonic and trailing dots or colons.
  QString NombreDelCampo() const;
  // "No existen datos en la condición especificada.", followed, when the
  // field has a name, by a line with that name and the text the field holds.
  QString TextoSinDatos() const;

  QString Propuesta() const { return propuesta_; }
  bool SinDatos() const { return sinDatos_; }
  ui::grid::TnGrid* Dbgpri() const { return grid_; }
  QPushButton* cmdCopiar() const { return cmdCopiar_; }
  QPushButton* Cmdcrear() const { return cmdCrear_; }
  QPushButton* cmdTodos() const { return cmdTodos_; }
  QLabel* Lblcrea() const { return lblCrea_; }
  QLabel* LblCabecera() const { return lblCabecera_; }
  QLabel* lblEliminar() const { return lblEliminar_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void cargar();
  bool activar();  // false when the window closed without showing
  void posicionar();
  void propuesta();
  // The money columns (`importes`) in the money format.
  void formatoImportes();
  void menu(const QPoint& donde);
  QString texto(int col) const;

  ui::grid::TnGrid* grid_;
  QPushButton* cmdCopiar_;
  QPushButton* cmdCerrar_;
  QPushButton* cmdCrear_;
  QPushButton* cmdTodos_;
  QLabel* lblCabecera_;
  QLabel* lblCrea_;
  QLabel* lblEliminar_;
  QLabel* lblComodin_;
  QLabel* label1_;
  QString propuesta_;
  bool sinDatos_ = false;
  bool terminado_ = false;
};

namespace ComunF {
// Opens the pick window modally over the statement on that connection string:
// sort column, creation, create text, header, alignment codes, an optional
// second control (then the statement names its column "Clave2") and the
// show-all button. The row chosen goes into the target control. Errors are
// passed over.
void AbreElegir(const QString& sql, QObject* control, const QString& cadena, std::uint8_t orden, bool crear,
                const QString& texto, const QString& cabecera, const QString& alineaciones,
                QObject* control2 = nullptr, bool verTodos = false);
}  // namespace ComunF

namespace ComunF12 {
// The same with the code the caller proposes for creation and the type flag.
void AbreElegir(const QString& sql, QObject* control, const QString& cadena, std::uint8_t orden, bool crear,
                const QString& texto, const QString& cabecera, const QString& alineaciones,
                const QString& sigCrear, bool esTipo);
}  // namespace ComunF12
