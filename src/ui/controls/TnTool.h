#pragma once
// The record toolbar of the maintenance and document windows: one fixed row of
// fifteen numbered buttons (add, modify, delete, filter, print, previous, next,
// three host-labelled buttons, save, exit). The host tells it the window's
// state (Habilita, HabiAux, HabiManual) and reacts to its events.
//
// Numbers: 1 empty leading slot, 2 add, 3 modify, 4 delete, 5 filter, 6 print,
// 7 separator, 8 previous, 9 next, 10-12 custom 1-3, 13 separator, 14 save,
// 15 exit.

#include <QWidget>
#include <array>

class QAction;
class QToolBar;

class TnTool : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool PantaGrid READ PantaGrid WRITE setPantaGrid)
  Q_PROPERTY(bool Anadir READ Anadir WRITE setAnadir)
  Q_PROPERTY(bool Modificar READ Modificar WRITE setModificar)
  Q_PROPERTY(bool Borrar READ Borrar WRITE setBorrar)
  Q_PROPERTY(bool Filtro READ Filtro WRITE setFiltro)
  Q_PROPERTY(bool Imprimir READ Imprimir WRITE setImprimir)
  Q_PROPERTY(bool Ante READ Ante WRITE setAnte)
  Q_PROPERTY(bool Sig READ Sig WRITE setSig)
  Q_PROPERTY(bool Grabar READ Grabar WRITE setGrabar)
  Q_PROPERTY(bool Boton1 READ Boton1 WRITE setBoton1)
  Q_PROPERTY(bool Boton2 READ Boton2 WRITE setBoton2)
  Q_PROPERTY(bool Boton3 READ Boton3 WRITE setBoton3)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledBarra)

 public:
  explicit TnTool(QWidget* parent = nullptr);

  // Window state: browsing (enReposo True, vacia = the list is empty),
  // modifying (enReposo False), adding a record (enReposo False, nuevo True).
  void Habilita(bool enReposo, bool vacia = false, bool nuevo = false);
  // Enables or disables custom button `cual` (1 to 3); other numbers do nothing.
  void HabiAux(bool disponible, int cual);
  void HabiManual(bool anadir, bool modificar, bool borrar, bool filtro, bool imprimir, bool anterior,
                  bool siguiente, bool bot1, bool bot2, bool bot3, bool grabar, bool salir);

  // A press of button n as the toolbar reports it: raises that button's event
  // when it is enabled; separators and the leading slot raise nothing. Save
  // first checks the number boxes of the toolbar's window (ImportesCorrectos)
  // and raises nothing when one holds a text it does not take.
  void Pulsa(int n);
  // The window the toolbar belongs to: its top-level window, or the widget
  // of the main window's child window that holds it.
  QWidget* Ventana() const;
  // Button n (1 to 15).
  QAction* Boton(int n) const { return botones_[n - 1]; }
  // Whether button n is enabled (also while it is hidden).
  bool BotonActivo(int n) const { return activo_[n - 1]; }
  QToolBar* Tool() const { return tool_; }

  bool PantaGrid() const { return pantaGrid_; }
  void setPantaGrid(bool b) { pantaGrid_ = b; }
  bool Anadir() const { return disp_[0]; }
  void setAnadir(bool b) { disp_[0] = b; }
  bool Modificar() const { return disp_[1]; }
  void setModificar(bool b) { disp_[1] = b; }
  bool Borrar() const { return disp_[2]; }
  void setBorrar(bool b) { disp_[2] = b; }
  bool Filtro() const { return disp_[3]; }
  void setFiltro(bool b) { disp_[3] = b; }
  bool Imprimir() const { return disp_[4]; }
  void setImprimir(bool b) { disp_[4] = b; }
  bool Ante() const { return disp_[5]; }
  void setAnte(bool b) { disp_[5] = b; }
  bool Sig() const { return disp_[6]; }
  void setSig(bool b) { disp_[6] = b; }
  bool Grabar() const { return disp_[7]; }
  void setGrabar(bool b) { disp_[7] = b; }
  bool Boton1() const { return boton_[0]; }
  void setBoton1(bool b);  // also enables or disables custom button 1 at once
  bool Boton2() const { return boton_[1]; }
  void setBoton2(bool b) { boton_[1] = b; }
  bool Boton3() const { return boton_[2]; }
  void setBoton3(bool b) { boton_[2] = b; }

  bool VisibleAna() const { return vis_.ana; }
  void setVisibleAna(bool b) { vis_.ana = b; Refresca(); }
  bool VisibleMod() const { return vis_.mod; }
  void setVisibleMod(bool b) { vis_.mod = b; Refresca(); }
  bool VisibleSal() const { return vis_.sal; }
  void setVisibleSal(bool b) { vis_.sal = b; Refresca(); }
  bool VisibleFil() const { return vis_.fil; }
  void setVisibleFil(bool b) { vis_.fil = b; Refresca(); }
  bool VisibleImp() const { return vis_.imp; }
  void setVisibleImp(bool b) { vis_.imp = b; Refresca(); }
  bool VisibleAnt() const { return vis_.ant; }
  void setVisibleAnt(bool b) { vis_.ant = b; Refresca(); }
  bool VisibleSig() const { return vis_.sig; }
  void setVisibleSig(bool b) { vis_.sig = b; Refresca(); }
  bool VisibleBot1() const { return vis_.bot[0]; }
  void setVisibleBot1(bool b) { vis_.bot[0] = b; Refresca(); }
  bool VisibleBot2() const { return vis_.bot[1]; }
  void setVisibleBot2(bool b) { vis_.bot[1] = b; Refresca(); }
  bool VisibleBot3() const { return vis_.bot[2]; }
  void setVisibleBot3(bool b) { vis_.bot[2] = b; Refresca(); }

  QString Bot1Caption() const { return custom_[0].caption; }
  void setBot1Caption(const QString& c) { custom_[0].caption = c; Refresca(); }
  QString Bot2Caption() const { return custom_[1].caption; }
  void setBot2Caption(const QString& c) { custom_[1].caption = c; Refresca(); }
  QString Bot3Caption() const { return custom_[2].caption; }
  void setBot3Caption(const QString& c) { custom_[2].caption = c; Refresca(); }
  int Bot1Img() const { return custom_[0].img; }
  void setBot1Img(int n) { custom_[0].img = n; Refresca(); }
  int Bot2Img() const { return custom_[1].img; }
  void setBot2Img(int n) { custom_[1].img = n; Refresca(); }
  int Bot3Img() const { return custom_[2].img; }
  void setBot3Img(int n) { custom_[2].img = n; Refresca(); }
  // Tooltips take effect at the next refresh.
  QString Bot1Tool() const { return custom_[0].tool; }
  void setBot1Tool(const QString& t) { custom_[0].tool = t; }
  QString Bot2Tool() const { return custom_[1].tool; }
  void setBot2Tool(const QString& t) { custom_[1].tool = t; }
  QString Bot3Tool() const { return custom_[2].tool; }
  void setBot3Tool(const QString& t) { custom_[2].tool = t; }

  // The whole bar: False disables every button at once; True leaves them
  // disabled until the next Habilita or HabiManual.
  bool Enabled() const { return enabled_; }
  void setEnabledBarra(bool b) { enabled_ = b; Refresca(); }

  // Layout refresh: custom captions, icons and tooltips, visibility, and the
  // whole bar disabled when Enabled is False.
  void Refresca();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void BotAna();
  void BotMod();
  void BotBor();
  void BotFil();
  void BotImp();
  void BotGra();
  void BotSal();
  void BotAnt();
  void BotSig();
  void BotBot1();
  void BotBot2();
  void BotBot3();
  void CambioEstadoBoton();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  // The outside toolbar can also hide delete and save, which this one always
  // shows.
  bool ocultaBorrar_ = false;
  bool ocultaGrabar_ = false;

 private:
  void aplicaVisibilidad();
  void desactivaTodo();
  void pon(int n, bool activo);
  std::array<bool, 15> activo_{true, true, true, true, true, true, true, true,
                               true, true, true, true, true, true, true};
  std::array<QAction*, 15> botones_{};
  QToolBar* tool_ = nullptr;
  bool pantaGrid_ = true;
  std::array<bool, 8> disp_{true, true, true, true, true, true, true, true};
  std::array<bool, 3> boton_{true, true, true};
  struct {
    bool ana = true, mod = true, sal = true, fil = false, imp = false, ant = false, sig = false;
    bool bot[3] = {false, false, false};
  } vis_;
  struct Custom {
    QString caption, tool;
    int img = 0;
  };
  std::array<Custom, 3> custom_;
  bool enabled_ = true;
};

namespace TnControl1 {
// The maker's outside toolbar: the same buttons and operations, and stored
// settings that may also hide the delete and save buttons.
class Tntool : public TnTool {
  Q_OBJECT
 public:
  using TnTool::TnTool;
  bool VisibleBor() const { return !ocultaBorrar_; }
  void setVisibleBor(bool b) { ocultaBorrar_ = !b; Refresca(); }
  bool VisibleGra() const { return !ocultaGrabar_; }
  void setVisibleGra(bool b) { ocultaGrabar_ = !b; Refresca(); }
};
}  // namespace TnControl1
