// Picture button, balloon tip, separator line and download control.
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnDescarga.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

TEST(TnBotSiga, LayoutOfTheShapes) {
  using ui::botsiga::Coloca;
  // desk tile 1410 x 825 with a 24 x 24 pixel picture
  auto d = Coloca(1410, 825, false, false, false, 0, true, QSize(360, 360));
  EXPECT_EQ(d.sh2, QRect(15, 15, 1380, 795));
  EXPECT_EQ(d.image1, QRect(525, 90, 360, 360));
  EXPECT_EQ(d.caption, QRect(90, 540, 1230, 225));
  EXPECT_EQ(d.colorCaption, QColor(0, 0, 0));
  // "Aceptar" with a 16 x 16 icon at the left and the button face
  d = Coloca(1215, 390, false, false, true, 1, true, QSize(240, 240));
  EXPECT_EQ(d.fondo, QRect(30, 30, 1155, 330));
  EXPECT_EQ(d.image1.topLeft(), QPoint(60, 75));
  EXPECT_EQ(d.caption, QRect(330, 105, 795, 225));
  // picture only
  d = Coloca(330, 330, false, true, false, 0, false, QSize(300, 300));
  EXPECT_FALSE(d.captionVisible);
  EXPECT_EQ(d.image1, QRect(15, 15, 300, 300));
  EXPECT_EQ(d.colorCaption, QColor(128, 128, 128));
  // two-line caption; any alignment but 1 lays out as 0
  d = Coloca(1410, 825, true, false, false, 2, true, QSize(360, 360));
  EXPECT_EQ(d.caption, QRect(90, 315, 1230, 450));
  EXPECT_EQ(d.image1.left(), 525);
}

TEST(TnBotSiga, TheAccessKeyIsUnderlinedNotShown) {
  const std::pair<QString, QString> casos[] = {{"T&ransferencia <F5>", "T<u>r</u>ansferencia &lt;F5&gt;"},
                                               {"&Prorroga", "<u>P</u>rorroga"},
                                               {"A && B", "A &amp; B"},
                                               {"Fin&", "Fin&amp;"},
                                               {"Nuevo", "Nuevo"}};
  for (const auto& [caption, html] : casos) EXPECT_EQ(ui::botsiga::TextoConTecla(caption), html) << caption.toStdString();
  TnBotSiga b;
  b.setCaption("T&ransferencia <F5>");
  EXPECT_EQ(b.Caption(), "T&ransferencia <F5>");
  EXPECT_EQ(b.findChild<QLabel*>("Lblcaption")->text(), "T<u>r</u>ansferencia &lt;F5&gt;");
}

// The caption whole at the form's larger fonts, bold or not, enabled or
// not: its label as tall as the font's line.
TEST(TnBotSiga, TheCaptionKeepsItsFontsHeight) {
  for (const double pt : {8.25, 10.0, 11.0, 12.0})
    for (const bool negrita : {false, true})
      for (const bool activo : {true, false}) {
        TnBotSiga b;
        b.resize(160, 36);
        b.setCaption("T&ransferencia <F5>");
        QFont f = b.font();
        f.setPointSizeF(pt);
        f.setBold(negrita);
        b.setFont_(f);
        b.setEnabled_(activo);
        const QLabel* l = b.findChild<QLabel*>("Lblcaption");
        EXPECT_GE(l->height(), QFontMetrics(f).height()) << pt << " " << negrita << " " << activo;
        EXPECT_TRUE(b.rect().contains(l->geometry())) << pt;
      }
}

TEST(TnBotSiga, ColourAndClicks) {
  TnBotSiga b;
  b.resize(94, 55);
  b.setCaption("Nuevo");
  int clicks = 0;
  QObject::connect(&b, &TnBotSiga::Click, [&] { ++clicks; });
  b.setForeColor(Qt::red);
  EXPECT_EQ(b.ForeColor(), QColor(Qt::red));
  b.ColocarElementos();
  EXPECT_EQ(b.ForeColor(), QColor(Qt::black));
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(&b, &up);
  EXPECT_EQ(clicks, 1);
  b.setEnabled_(false);
  EXPECT_EQ(b.ForeColor(), QColor(128, 128, 128));
  QApplication::sendEvent(&b, &up);  // a disabled control takes no clicks
  EXPECT_EQ(clicks, 1);
}

TEST(Tntip, LayoutAndEvents) {
  auto d = ui::tntip::Coloca(4005, 1260, 1, true);
  EXPECT_EQ(d.texto.height(), 780);
  EXPECT_EQ(d.texto.width(), 3645);
  EXPECT_EQ(d.titulo.width(), 3555);
  EXPECT_EQ(d.imgX.left(), 3655);
  EXPECT_EQ(d.titulo.left(), 435);
  d = ui::tntip::Coloca(4800, 400, 0, false);
  EXPECT_EQ(d.texto.height(), 10);
  EXPECT_FALSE(d.iconoVisible);
  EXPECT_EQ(d.titulo.left(), 90);
  EXPECT_FALSE(d.cerrarVisible);

  Tntip t;
  t.setTitulo("Alerta Cuenta: 430000001");
  t.setTipoIcono(1);
  EXPECT_EQ(t.Lbltitulo()->text(), "Alerta Cuenta: 430000001");
  int textos = 0, cierres = 0;
  QObject::connect(&t, &Tntip::TextoClick, [&] { ++textos; });
  QObject::connect(&t, &Tntip::CierraClick, [&] { ++cierres; });
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(t.lblX(), &up);
  QApplication::sendEvent(t.Lbltexto(), &up);
  EXPECT_EQ(cierres, 1);
  EXPECT_EQ(textos, 1);
  // The close face shows pressed while the glyph is held; a click on the face
  // itself raises nothing.
  auto* imgX = t.findChild<QLabel*>("imgX");
  const QImage arriba = imgX->pixmap().toImage();
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(t.lblX(), &down);
  EXPECT_NE(imgX->pixmap().toImage(), arriba);
  QApplication::sendEvent(t.lblX(), &up);
  EXPECT_EQ(imgX->pixmap().toImage(), arriba);
  EXPECT_EQ(cierres, 2);
  QApplication::sendEvent(imgX, &up);
  EXPECT_EQ(cierres + textos, 3);

  t.setTextoClick(false);
  QApplication::sendEvent(t.Lbltexto(), &up);
  EXPECT_EQ(textos, 1);
}

TEST(TnLinea, LinesFollowTheWidth) {
  TnLinea l;
  l.resize(0, 6);
  EXPECT_EQ(l.Line1(), QLine(0, 0, 0, 0));
  l.resize(200, 6);
  EXPECT_EQ(l.Line1(), QLine(0, 0, 200, 0));
  EXPECT_EQ(l.Line2(), QLine(0, 1, 200, 1));
}

TEST(TnDescarga, DownloadsAndKeepsTheList) {
  EXPECT_EQ(TnDescarga::Porcentaje(10, 0), 0.0f);
  EXPECT_EQ(TnDescarga::Porcentaje(50, 200), 25.0f);

  QTemporaryDir dir;
  const QString fichero = dir.filePath("itv.zip");
  QFile f(fichero);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(5000, 'x'));
  f.close();
  const QString url = QUrl::fromLocalFile(fichero).toString();

  TnDescarga d;
  d.show();
  EXPECT_FALSE(d.isVisible());
  QList<TnDescarga::Lectura> fin;
  QEventLoop loop;
  QObject::connect(&d, &TnDescarga::Finished, [&](const TnDescarga::Lectura& x) {
    fin.append(x);
    loop.quit();
  });
  d.Download(url);
  d.Download(url);  // the list keeps the address once
  EXPECT_EQ(d.CurrentDownloads(), QStringList{url});
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  while (fin.size() < 2) {
    const int antes = fin.size();
    loop.exec();
    if (fin.size() == antes) break;
  }
  ASSERT_FALSE(fin.isEmpty());
  EXPECT_EQ(fin.first().StatusCode, TnDescarga::kDescargaTerminada);
  EXPECT_EQ(fin.first().Value.size(), 5000);
  EXPECT_TRUE(d.CurrentDownloads().isEmpty());

  d.CancelDownload("http://never.invalid/x");  // never downloaded: nothing
  EXPECT_TRUE(d.CurrentDownloads().isEmpty());
}

// Reads that are still under way: Cancel leaves the address in the list and
// reports nothing; CancelarDescargas (and the window's end) empties the list.
TEST(TnDescarga, CancellingReadsUnderWay) {
  QTcpServer servidor;  // accepts and never answers
  ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
  QList<QTcpSocket*> conexiones;
  QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
    while (servidor.hasPendingConnections()) conexiones.append(servidor.nextPendingConnection());
  });
  const QString a = QStringLiteral("http://127.0.0.1:%1/a.zip").arg(servidor.serverPort());
  const QString b = QStringLiteral("http://127.0.0.1:%1/b.zip").arg(servidor.serverPort());

  auto d = std::make_unique<TnDescarga>();
  int fin = 0;
  QObject::connect(d.get(), &TnDescarga::Finished, [&](const TnDescarga::Lectura&) { ++fin; });
  d->Download(a);
  d->Download(b);
  QEventLoop loop;
  QTimer::singleShot(200, &loop, &QEventLoop::quit);
  loop.exec();

  d->Cancel(a);
  EXPECT_EQ(d->CurrentDownloads(), (QStringList{a, b}));
  d->CancelarDescargas();  // cancels a again (nothing to do) and b
  EXPECT_TRUE(d->CurrentDownloads().isEmpty());
  d->Download(a);
  d.reset();  // the window closes during a read
  QTimer::singleShot(100, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(fin, 0);
}

// Two reads of one address: the address stays in the list until the second
// has ended too.
TEST(TnDescarga, AnAddressReadTwiceLeavesTheListWithItsLastRead) {
  QTcpServer servidor;  // answers each request when the test says so
  ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
  QList<QTcpSocket*> conexiones;
  QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
    while (servidor.hasPendingConnections()) conexiones.append(servidor.nextPendingConnection());
  });
  auto responde = [](QTcpSocket* s) {
    s->write("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\nabc");
    s->flush();
  };
  auto espera = [](const std::function<bool()>& hecho) {
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho() && reloj.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return hecho();
  };
  const QString url = QStringLiteral("http://127.0.0.1:%1/itv.zip").arg(servidor.serverPort());
  TnDescarga d;
  QList<TnDescarga::Lectura> fin;
  QObject::connect(&d, &TnDescarga::Finished, [&](const TnDescarga::Lectura& x) { fin.append(x); });
  d.Download(url);
  d.Download(url);
  ASSERT_TRUE(espera([&] {
    return conexiones.size() == 2 && conexiones[0]->bytesAvailable() > 0 && conexiones[1]->bytesAvailable() > 0;
  }));
  responde(conexiones[0]);
  ASSERT_TRUE(espera([&] { return fin.size() == 1; }));
  EXPECT_EQ(fin[0].StatusCode, TnDescarga::kDescargaTerminada);
  EXPECT_EQ(d.CurrentDownloads(), QStringList{url});  // the second read still runs
  responde(conexiones[1]);
  ASSERT_TRUE(espera([&] { return fin.size() == 2; }));
  EXPECT_EQ(fin[1].Value, QByteArray("abc"));
  EXPECT_TRUE(d.CurrentDownloads().isEmpty());
}
