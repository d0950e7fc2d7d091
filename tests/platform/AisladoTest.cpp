// A reading in a child process: frames come back in order, the child's
// exception is thrown again with its text, and a child that crashes, passes
// its address-space limit or falls silent is refused naming the file, the
// program going on.

#include "process/Aislado.h"

#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <future>
#include <mutex>
#include <thread>
#include <new>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

struct Limites {
  aislado::Limites antes = aislado::PorDefecto();
  ~Limites() { aislado::PorDefecto() = antes; }
};

TEST(Aislado, FramesComeBackAndEveryEndOfTheChildIsTold) {
  Limites guarda;
  std::vector<QByteArray> recibidas;
  aislado::Lee("/datos/libro.xlsx", 1 << 20, [](aislado::Canal& c) {
    c.Envia("uno");
    c.Envia(QByteArray());
    c.Envia(QByteArray(200000, 'x'));  // larger than the pipe holds
  }, [&](const QByteArray& b) { recibidas.push_back(b); });
  EXPECT_EQ(recibidas, (std::vector<QByteArray>{"uno", QByteArray(), QByteArray(200000, 'x')}));
  EXPECT_GT(aislado::PicoDeLosHijos(), 0);

  aislado::PorDefecto().silencio = 1;
  aislado::PorDefecto().memoria = 64LL << 20;
  const QString danado = QString::fromUtf8("El fichero libro.xlsx está dañado o no se puede leer");
  struct Caso {
    const char* que;
    std::function<void(aislado::Canal&)> hijo;
    QString mensaje;
  };
  const Caso casos[] = {
      {"an exception", [](aislado::Canal& c) { c.Envia("antes"); throw std::runtime_error("La tabla X está dañada"); },
       QString::fromUtf8("La tabla X está dañada")},
      {"a crash", [](aislado::Canal&) { std::raise(SIGSEGV); }, danado},
      {"an abort", [](aislado::Canal&) { std::abort(); }, danado},
      // sleep-is-time: a child that says nothing until its silence limit ends it
      {"silent", [](aislado::Canal&) { ::sleep(30); }, danado},
      // memory past the limit, as a C library takes it (no exception)
      {"the limit", [](aislado::Canal&) {
         std::vector<char*> bloques;
         for (int i = 0; i < 64; ++i) {
           char* p = static_cast<char*>(std::malloc(4 << 20));
           if (!p) std::abort();
           bloques.push_back(p);
         }
       }, danado}};
  for (const Caso& k : casos) {
    QString mensaje;
    try {
      aislado::Lee("/datos/libro.xlsx", 0, k.hijo, [](const QByteArray&) {});
    } catch (const std::runtime_error& e) {
      mensaje = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(mensaje, k.mensaje) << k.que;
  }
  // an allocation of the child's own code that fails is the parent's bad_alloc
  EXPECT_THROW(aislado::Lee("/datos/libro.xlsx", 0, [](aislado::Canal&) { throw std::bad_alloc(); },
                            [](const QByteArray&) {}),
               std::bad_alloc);
}

// A fork copies a lock another thread holds at that moment, and the child
// waits for it for ever: such a child, doing nothing, is cut off long
// before the silence's limit and a second child reads; a child that
// works without a frame for longer than that is left alone, and one that
// stays stuck refuses the file in seconds.
TEST(Aislado, AChildStuckOnALockOfAnotherThreadIsReplacedAndABusyOneLeftToWork) {
  Limites guarda;
  aislado::PorDefecto().silencio = 60;
  aislado::PorDefecto().quieto = 1;
  using reloj = std::chrono::steady_clock;

  std::mutex m;
  std::promise<void> tomado;
  std::thread otro([&] {
    std::lock_guard<std::mutex> l(m);
    tomado.set_value();
    // sleep-is-time: the other thread holds the lock this long, the child stuck on it meanwhile
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  });
  tomado.get_future().wait();  // the other thread holds m now
  std::vector<QByteArray> recibidas;
  aislado::Lee("/datos/libro.xlsx", 1 << 20, [&](aislado::Canal& c) {
    std::lock_guard<std::mutex> l(m);
    c.Envia("leido");
  }, [&](const QByteArray& b) { recibidas.push_back(b); });
  otro.join();
  EXPECT_EQ(recibidas, std::vector<QByteArray>{"leido"});

  // busy for 3 s (processor time) before its first frame: no frame, not stuck
  recibidas.clear();
  aislado::Lee("/datos/libro.xlsx", 1 << 20, [](aislado::Canal& c) {
    const auto fin = reloj::now() + std::chrono::seconds(3);
    volatile unsigned long n = 0;
    while (reloj::now() < fin) n = n + 1;
    c.Envia("trabajado");
  }, [&](const QByteArray& b) { recibidas.push_back(b); });
  EXPECT_EQ(recibidas, std::vector<QByteArray>{"trabajado"});

  // the time the parent spends on a frame is not the child's silence
  aislado::PorDefecto().silencio = 2;
  recibidas.clear();
  aislado::Lee("/datos/libro.xlsx", 1 << 20, [](aislado::Canal& c) {
    c.Envia("a");
    const auto fin = reloj::now() + std::chrono::milliseconds(4500);
    volatile unsigned long n = 0;
    while (reloj::now() < fin) n = n + 1;
    c.Envia("b");
  }, [&](const QByteArray& b) {
    recibidas.push_back(b);
    // sleep-is-time: a slow reader: the time it takes over the first message
    if (b == "a") std::this_thread::sleep_for(std::chrono::seconds(3));
  });
  EXPECT_EQ(recibidas, (std::vector<QByteArray>{"a", "b"}));
  aislado::PorDefecto().silencio = 60;

  // stuck whichever child reads: refused, in seconds rather than the minute
  const auto antes = reloj::now();
  QString mensaje;
  try {
    aislado::Lee("/datos/libro.xlsx", 1 << 20, [](aislado::Canal&) { ::pause(); }, [](const QByteArray&) {});
  } catch (const std::runtime_error& e) {
    mensaje = QString::fromUtf8(e.what());
  }
  EXPECT_EQ(mensaje, QString::fromUtf8("El fichero libro.xlsx está dañado o no se puede leer"));
  EXPECT_LT(reloj::now() - antes, std::chrono::seconds(15));
}

}  // namespace
