#pragma once
// The program's own small controls: the picture button TnBotSiga, the balloon
// tip Tntip, the separator line TnLinea. Positions are laid out in twips
// (15 to the pixel) by one layout routine each, run on every resize and from
// the setters that affect the arrangement.

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class QLabel;

// ------------------------------------------------------------- TnBotSiga

namespace ui::botsiga {
struct Disposicion {
  QRect sh1, sh2, image1, caption, fondo;
  bool captionVisible = true;
  bool fondoVisible = false;
  QColor colorCaption;
};
// Layout of a W x H button (twips); picture: the picture's size in twips
// (empty when there is none).
Disposicion Coloca(int W, int H, bool lineaDoble, bool soloImagen, bool fondoBoton, int alineacion,
                   bool enabled, QSize picture);
// The caption as the label shows it: the access key after "&" underlined,
// "&&" one ampersand, the rest as plain text.
QString TextoConTecla(const QString& caption);
}  // namespace ui::botsiga

class TnBotSiga : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(bool LineaDoble READ LineaDoble WRITE setLineaDoble)
  Q_PROPERTY(bool SoloImagen READ SoloImagen WRITE setSoloImagen)
  Q_PROPERTY(bool FondoBoton READ FondoBoton WRITE setFondoBoton)
  Q_PROPERTY(int AlineacionImagen READ AlineacionImagen WRITE setAlineacionImagen)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled_)

 public:
  explicit TnBotSiga(QWidget* parent = nullptr);

  QString Caption() const;
  void setCaption(const QString& c);
  bool LineaDoble() const { return lineaDoble_; }
  void setLineaDoble(bool b) { lineaDoble_ = b; ColocarElementos(); }
  bool SoloImagen() const { return soloImagen_; }
  void setSoloImagen(bool b) { soloImagen_ = b; ColocarElementos(); }
  bool FondoBoton() const { return fondoBoton_; }
  void setFondoBoton(bool b) { fondoBoton_ = b; ColocarElementos(); }
  int AlineacionImagen() const { return alineacion_; }
  void setAlineacionImagen(int a) { alineacion_ = a; ColocarElementos(); }
  QPixmap Picture() const { return picture_; }
  void setPicture(const QPixmap& p) { picture_ = p; ColocarElementos(); }
  QColor ForeColor() const;
  void setForeColor(const QColor& c);  // until the next layout
  QFont Font() const;
  void setFont_(const QFont& f);
  bool Enabled() const { return enabled_; }
  void setEnabled_(bool b);
  void Refresh();

  void ColocarElementos();
  // Element geometry in pixels (tests).
  QRect geometriaImagen() const;
  QRect geometriaCaption() const;
  bool captionVisible() const;

 Q_SIGNALS:
  void Click();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QLabel* image1_;
  QLabel* lblcaption_;
  QString caption_;
  QLabel* imgFondo_;
  QPixmap picture_;
  bool lineaDoble_ = false, soloImagen_ = false, fondoBoton_ = false, enabled_ = true;
  int alineacion_ = 0;
  ui::botsiga::Disposicion disp_;
};

// ------------------------------------------------------------- Tntip

namespace ui::tntip {
struct Disposicion {
  QRect titulo, texto, imgX, lblX, icono;
  bool iconoVisible = false;
  bool cerrarVisible = true;
};
Disposicion Coloca(int W, int H, int tipoIcono, bool btnCerrar);
}  // namespace ui::tntip

class Tntip : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Titulo READ Titulo WRITE setTitulo)
  Q_PROPERTY(QString Texto READ Texto WRITE setTexto)
  Q_PROPERTY(bool BtnCerrar READ BtnCerrar WRITE setBtnCerrar)
  Q_PROPERTY(int TipoIcono READ TipoIcono WRITE setTipoIcono)
  Q_PROPERTY(bool TextoClick READ TextoClickActivo WRITE setTextoClick)

 public:
  explicit Tntip(QWidget* parent = nullptr);
  QString Titulo() const { return titulo_; }
  void setTitulo(const QString& t) { titulo_ = t; ColocarElementos(); }
  QString Texto() const { return texto_; }
  void setTexto(const QString& t) { texto_ = t; ColocarElementos(); }
  bool BtnCerrar() const { return btnCerrar_; }
  void setBtnCerrar(bool b) { btnCerrar_ = b; ColocarElementos(); }
  int TipoIcono() const { return tipoIcono_; }
  void setTipoIcono(int t) { tipoIcono_ = t; ColocarElementos(); }
  bool TextoClickActivo() const { return textoClick_; }
  void setTextoClick(bool b) { textoClick_ = b; }  // takes effect at the next layout

  void ColocarElementos();
  // A click on the close glyph (true) or anywhere else on the panel.
  void LanzarClick(bool cierra);
  QLabel* lblX() const { return lblX_; }
  QLabel* Lbltexto() const { return lbltexto_; }
  QLabel* Lbltitulo() const { return lbltitulo_; }
  QLabel* imgDisplayIcon() const { return icono_; }

 Q_SIGNALS:
  void TextoClick();
  void CierraClick();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QString titulo_ = QStringLiteral("Titulo");
  QString texto_ = QStringLiteral("Texto mensaje");
  bool btnCerrar_ = true;
  int tipoIcono_ = 0;
  bool textoClick_ = true;
  QLabel* lblX_;
  QLabel* imgX_;
  QLabel* lbltexto_;
  QLabel* lbltitulo_;
  QLabel* icono_;
  QPixmap caraArriba_, caraAbajo_;
};

// ------------------------------------------------------------- TnLinea

class TnLinea : public QWidget {
  Q_OBJECT
 public:
  explicit TnLinea(QWidget* parent = nullptr);
  // The two lines, grey over white, 15 twips (one pixel) apart, as long as the
  // control is wide.
  QLine Line1() const { return QLine(0, 0, width(), 0); }
  QLine Line2() const { return QLine(0, 1, width(), 1); }

 protected:
  void paintEvent(QPaintEvent* e) override;
};
