// The test programs' viewer of Qt's VNC platform: pointer and key events as a
// remote user's, sent with libvncclient.

#include <rfb/rfbclient.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

#include "support/PantallaReal.h"

namespace testing_support {

namespace {
void Calla(const char*, ...) {}
}  // namespace

VisorVnc& VisorVnc::el() {
  static VisorVnc v;
  return v;
}

VisorVnc::~VisorVnc() {
  if (cliente_) rfbClientCleanup(cliente_);
}

void VisorVnc::conecta() {
  intentado_ = true;
  int puerto = 5900;
  for (const QString& o : qEnvironmentVariable("QT_QPA_PLATFORM").split(QLatin1Char(':')))
    if (o.startsWith(QLatin1String("port="))) puerto = o.mid(5).toInt();
  rfbClientLog = Calla;
  rfbClientErr = Calla;
  rfbClient* c = rfbGetClient(8, 3, 4);
  c->serverHost = strdup("127.0.0.1");
  c->serverPort = puerto;
  c->appData.shareDesktop = TRUE;
  // The handshake waits for the server's answers, which this thread's event
  // loop gives.
  std::atomic<bool> hecho{false};
  rfbBool bien = FALSE;
  std::thread t([&] {
    bien = rfbInitClient(c, nullptr, nullptr);
    hecho = true;
  });
  while (!hecho) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  t.join();
  // rfbInitClient frees the client it could not connect.
  cliente_ = bien ? c : nullptr;
}

void VisorVnc::tras() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void VisorVnc::puntero(QPoint g, int mascara) {
  if (!intentado_) conecta();
  if (!cliente_) return;
  SendPointerEvent(cliente_, qMax(0, g.x()), qMax(0, g.y()), mascara);
  tras();
}

void VisorVnc::tecla(quint32 keysym, bool pulsada) {
  if (!intentado_) conecta();
  if (!cliente_) return;
  SendKeyEvent(cliente_, keysym, pulsada ? TRUE : FALSE);
  tras();
}

}  // namespace testing_support
