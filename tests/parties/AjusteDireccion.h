#pragma once
// The windows that hold the address block, at the fonts of common desktops
// (10, 11 and 12 points) on a 1280 x 800 screen: the block's boxes and
// captions drawn at the window's font, each box a line of it high, and the
// window inside the screen less the window manager's frame, every control
// inside what it shows and every value and caption whole, with a person of
// long names loaded. A screenshot of each window at each size.

#include "db/Database.h"
#include "parties/ctrldireccion/CtrlDireccion.h"
#include "traffic/AjustePantalla.h"
#include "ui/dialogs/Pantalla.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRect>
#include <QStringList>
#include <QWidget>


namespace ajuste_direccion {

inline const QRect kPantalla(0, 0, 1280, 800);
inline constexpr double kPuntos[] = {10, 11, 12};

// The application font at `pt` points (its family kept) while it lives, on
// the 1280 x 800 screen the windows open inside.
class Escritorio {
 public:
  explicit Escritorio(double pt) : antes_(QApplication::font()) {
    QFont f = antes_;
    f.setPointSizeF(pt);
    QApplication::setFont(f);
    ui::FijaAreaPantalla(kPantalla);
    ui::AjustaVentanasAlAbrir();
  }
  ~Escritorio() {
    QApplication::setFont(antes_);
    ui::FijaAreaPantalla({});
  }
  Escritorio(const Escritorio&) = delete;
  Escritorio& operator=(const Escritorio&) = delete;

 private:
  QFont antes_;
};

// A person of the register whose names, street, town and mail are as long as
// an office's real ones.
inline void GrabaPersona(db::Connection& registro, const QString& nif) {
  registro.execute(
      "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_Raz, Dir_Pais, Dir_PaiR, "
      "Dir_Nacion, Dir_PF, Dir_TipNif, Dir_Nie, Dir_sig, Dir_dom, Dir_num, Dir_pis, Dir_pue, Dir_cpo, Dir_pob, "
      "Dir_pro, Dir_tel, Dir_Movil, Dir_fax, Dir_email, Dir_Web, Dir_Prin, Dir_Baja) VALUES (?, 0, "
      "'FERNANDEZ DE LA TORRE', 'MARTINEZ CARRASCO', 'MARIA JOSEFA', 'TALLERES FERNANDEZ DEL NORTE', 'ES', 'ES', "
      "'724', 'S', '1', '1', 'AV', 'AVENIDA DE LA CONSTITUCION', '125', '3', 'B', '28701', "
      "'SAN SEBASTIAN DE LOS REYES', 'MADRID', '916543210', '612345678', '916543211', "
      "'administracion@talleresdelnorte.es', 'www.talleresdelnorte.es', 'S', 'N')",
      {nif});
}

// What a user of the window shown at the application's font would miss now,
// each problem naming its control.
inline QStringList ProblemasAhora(QWidget& ventana) {
  QStringList r;
  const double pt = QApplication::font().pointSizeF();
  auto* bloque = ventana.findChild<ctrlDireccion*>();
  if (!bloque) return {QStringLiteral("sin bloque de dirección")};
  for (QWidget* w : bloque->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&ventana)) continue;
    if (w->font().pointSizeF() != pt)
      r << QStringLiteral("%1 a %2 puntos").arg(ajuste_pantalla::nombre(w)).arg(w->font().pointSizeF());
    if (qobject_cast<QLineEdit*>(w) && w->height() < QFontMetrics(w->font()).height())
      r << QStringLiteral("%1: %2 de alto para una línea de %3")
               .arg(ajuste_pantalla::nombre(w))
               .arg(w->height())
               .arg(QFontMetrics(w->font()).height());
  }
  const QRect marco = ui::MarcoPrevisto(&ventana);
  if (!kPantalla.contains(marco))
    r << QStringLiteral("la ventana fuera de la pantalla (%1,%2 %3x%4)")
             .arg(marco.x())
             .arg(marco.y())
             .arg(marco.width())
             .arg(marco.height());
  r << ajuste_pantalla::ProblemasAhora(&ventana, kPantalla);
  return r;
}

// What a user of the window shown at the application's font would miss, each
// problem naming its control, once the window has settled on the screen (as
// ajuste_pantalla::TrasAsentar looks); the window's screenshot is saved as
// `nombre`_<points>pt.png beside the test program.
inline QStringList Problemas(QWidget& ventana, const QString& nombre) {
  QApplication::processEvents();
  QStringList r = ajuste_pantalla::TrasAsentar(&ventana, nombre, [&] { return ProblemasAhora(ventana); });
  const double pt = QApplication::font().pointSizeF();
  const QString foto = QStringLiteral("%1_%2pt.png").arg(nombre).arg(pt);
  if (!ventana.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(foto))) r << "sin pantallazo " + foto;
  return r;
}

}  // namespace ajuste_direccion
