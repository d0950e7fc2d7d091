// The programs' last guard: an error that a window's handler lets escape
// reaches the error window (and the log), and the program goes on.

#include "app/Aplicacion.h"

#include "db/Database.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A click delivered as the programs' application object delivers it.
bool pulsaProtegido(QPushButton& b) {
  return arranque::Protegido([&] {
    b.click();
    return true;
  });
}

}  // namespace

TEST(Guarda, UnErrorQueEscapaDeUnaVentanaVaALaVentanaDeError) {
  struct Caso {
    const char* nombre;
    std::function<void()> lanza;
    const char* descripcion;
  };
  const Caso casos[] = {
      {"base de datos", [] { throw db::Error(19, "UNIQUE constraint failed", "UPDATE Conceptos SET x = 1"); },
       "UNIQUE constraint failed"},
      {"otra excepcion", [] { throw std::runtime_error("fallo interno"); }, "fallo interno"},
      {"cualquier cosa", [] { throw 42; }, "Error desconocido."},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    testing_support::ScriptedMessages msg;
    msg.answer({});
    QPushButton b;
    QObject::connect(&b, &QPushButton::clicked, k.lanza);
    bool entregado = true;
    EXPECT_NO_THROW(entregado = pulsaProtegido(b));
    EXPECT_FALSE(entregado);
    ASSERT_EQ(msg.count(seam::Request::Kind::Error), 1);
    EXPECT_EQ(msg.last().errorDescription, k.descripcion);
  }
  // Nothing escapes: nothing shown, the delivery's own answer.
  testing_support::ScriptedMessages msg;
  EXPECT_TRUE(arranque::Protegido([] { return true; }));
  EXPECT_TRUE(msg.asked().empty());
}
