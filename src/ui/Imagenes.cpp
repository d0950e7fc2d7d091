#include "ui/Imagenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ui::imagenes {
namespace {

enum class Glifo {
  Tick, Cruz, Retorno, Puerta, Mas, Lapiz, Embudo, Disco, Impresora, Lupa, Izquierda, Derecha,
  Interrogacion, Info, Aviso, Stop, Personas, Llaves, Punto, Hoja
};

QPixmap dibuja(Glifo g, int size = 16, const QColor& fondo = Qt::transparent) {
  QPixmap pm(size, size);
  pm.fill(fondo);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 16.0, size / 16.0);
  const QColor azul(30, 80, 200), rojo(200, 30, 30), verde(30, 150, 60), gris(90, 90, 90);
  auto trazo = [&](const QColor& c, qreal w) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
  };
  switch (g) {
    case Glifo::Tick:
      trazo(azul, 2.5);
      p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
      break;
    case Glifo::Cruz:
      trazo(rojo, 2.5);
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    case Glifo::Retorno: {
      trazo(azul, 2);
      QPainterPath path(QPointF(12, 3));
      path.lineTo(12, 9);
      path.lineTo(4, 9);
      p.drawPath(path);
      p.drawPolyline(QPolygonF({QPointF(6.5, 6.5), QPointF(4, 9), QPointF(6.5, 11.5)}));
      break;
    }
    case Glifo::Puerta:
      trazo(gris, 1.2);
      p.setBrush(QColor(170, 120, 70));
      p.drawRect(QRectF(4, 2, 8, 12));
      p.setBrush(Qt::yellow);
      p.drawEllipse(QPointF(10, 8), 0.8, 0.8);
      break;
    case Glifo::Mas:
      trazo(verde, 2.5);
      p.drawLine(QPointF(8, 3), QPointF(8, 13));
      p.drawLine(QPointF(3, 8), QPointF(13, 8));
      break;
    case Glifo::Lapiz:
      trazo(QColor(200, 140, 20), 3);
      p.drawLine(QPointF(4, 12), QPointF(12, 4));
      trazo(gris, 1);
      p.drawLine(QPointF(3, 13), QPointF(4.5, 11.5));
      break;
    case Glifo::Embudo:
      trazo(gris, 1);
      p.setBrush(azul);
      p.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(14, 3), QPointF(9, 9), QPointF(9, 14),
                               QPointF(7, 13), QPointF(7, 9)}));
      break;
    case Glifo::Disco:
      trazo(gris, 1);
      p.setBrush(azul);
      p.drawRect(QRectF(2.5, 2.5, 11, 11));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(5, 3, 6, 4));
      break;
    case Glifo::Impresora:
      trazo(gris, 1);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 2.5, 7, 5));
      p.setBrush(QColor(160, 160, 160));
      p.drawRect(QRectF(2.5, 7, 11, 5));
      break;
    case Glifo::Lupa:
      trazo(gris, 2);
      p.drawEllipse(QPointF(6.5, 6.5), 3.5, 3.5);
      p.drawLine(QPointF(9, 9), QPointF(13.5, 13.5));
      break;
    case Glifo::Izquierda:
    case Glifo::Derecha: {
      p.setPen(Qt::NoPen);
      p.setBrush(azul);
      QPolygonF t({QPointF(11, 3), QPointF(11, 13), QPointF(4, 8)});
      if (g == Glifo::Derecha) t = QPolygonF({QPointF(5, 3), QPointF(5, 13), QPointF(12, 8)});
      p.drawPolygon(t);
      break;
    }
    case Glifo::Interrogacion:
    case Glifo::Info: {
      p.setPen(QPen(azul, 1));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(1, 1, 14, 12));
      p.drawPolygon(QPolygonF({QPointF(4, 11), QPointF(3, 15), QPointF(7, 12)}));
      QFont f = p.font();
      f.setBold(true);
      f.setPixelSize(10);
      p.setFont(f);
      p.drawText(QRectF(1, 1, 14, 12), Qt::AlignCenter, g == Glifo::Info ? "i" : "?");
      break;
    }
    case Glifo::Aviso: {
      p.setPen(QPen(QColor(120, 90, 0), 1));
      p.setBrush(QColor(250, 210, 30));
      p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 14.5), QPointF(1, 14.5)}));
      trazo(Qt::black, 1.8);
      p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
      p.drawPoint(QPointF(8, 12.5));
      break;
    }
    case Glifo::Stop:
      p.setPen(Qt::NoPen);
      p.setBrush(rojo);
      p.drawEllipse(QRectF(1, 1, 14, 14));
      trazo(Qt::white, 2);
      p.drawLine(QPointF(5, 5), QPointF(11, 11));
      p.drawLine(QPointF(11, 5), QPointF(5, 11));
      break;
    case Glifo::Personas:
      p.setPen(Qt::NoPen);
      p.setBrush(azul);
      p.drawEllipse(QPointF(5, 5), 2.3, 2.3);
      p.drawPie(QRectF(1, 8, 8, 10), 0, 180 * 16);
      p.setBrush(verde);
      p.drawEllipse(QPointF(11, 5), 2.3, 2.3);
      p.drawPie(QRectF(7, 8, 8, 10), 0, 180 * 16);
      break;
    case Glifo::Llaves:
      trazo(QColor(180, 140, 20), 2);
      p.drawEllipse(QPointF(5, 5), 3, 3);
      p.drawLine(QPointF(7, 7), QPointF(14, 14));
      p.drawLine(QPointF(11, 11), QPointF(13, 9));
      break;
    case Glifo::Hoja:
      trazo(gris, 1);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3.5, 1.5, 9, 13));
      p.drawLine(QPointF(5, 5), QPointF(11, 5));
      p.drawLine(QPointF(5, 8), QPointF(11, 8));
      break;
    case Glifo::Punto:
      p.setPen(Qt::NoPen);
      p.setBrush(gris);
      p.drawEllipse(QPointF(8, 8), 3, 3);
      break;
  }
  return pm;
}
}  // namespace

QPixmap lbot(int n) {
  switch (n) {
    case 12: return dibuja(Glifo::Tick);
    case 6: return dibuja(Glifo::Cruz);
    case 17: return dibuja(Glifo::Retorno);
    case 2: return dibuja(Glifo::Puerta);
    default: return dibuja(Glifo::Punto);
  }
}

QPixmap botones(int n) {
  switch (n) {
    case 1: return dibuja(Glifo::Tick);
    case 2: return dibuja(Glifo::Puerta);
    case 7: return dibuja(Glifo::Lupa);
    case 12: return dibuja(Glifo::Impresora);
    default: return dibuja(Glifo::Punto);
  }
}

QPixmap titulo(const QSize& size) {
  QPixmap pm(size);
  QPainter p(&pm);
  QLinearGradient g(0, 0, size.width(), size.height());
  g.setColorAt(0, QColor(36, 75, 150));
  g.setColorAt(1, QColor(122, 150, 223));
  p.fillRect(pm.rect(), g);
  return pm;
}

QPixmap boton() { return dibuja(Glifo::Hoja); }

QPixmap iconoMensaje(int celda, const QColor& fondo) {
  switch (celda) {
    case 1: return dibuja(Glifo::Stop, 16, fondo);
    case 2: return dibuja(Glifo::Aviso, 16, fondo);
    case 3: return dibuja(Glifo::Info, 16, fondo);
    case 4: return dibuja(Glifo::Interrogacion, 16, fondo);
    case 5: return dibuja(Glifo::Personas, 16, fondo);
    case 6: return dibuja(Glifo::Llaves, 16, fondo);
    case 7: return dibuja(Glifo::Lupa, 16, fondo);
    default: return {};
  }
}

QPixmap iconoBarra(int n) {
  switch (n) {
    case 1: return dibuja(Glifo::Mas);
    case 2: return dibuja(Glifo::Lapiz);
    case 3: return dibuja(Glifo::Cruz);
    case 4: return dibuja(Glifo::Embudo);
    case 5: return dibuja(Glifo::Disco);
    case 6: return dibuja(Glifo::Hoja);
    case 7: return dibuja(Glifo::Izquierda);
    case 8: return dibuja(Glifo::Derecha);
    case 9: return dibuja(Glifo::Impresora);
    case 10: return dibuja(Glifo::Lupa);
    case 11: return dibuja(Glifo::Info);
    case 12: return dibuja(Glifo::Personas);
    case 13: return dibuja(Glifo::Retorno);
    case 14: return dibuja(Glifo::Puerta);
    default: return {};
  }
}

}  // namespace ui::imagenes
