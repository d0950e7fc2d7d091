#pragma once
// What another workstation does while this one's window waits for the user:
// statements run in one transaction by a second program of the tests (its
// "sql" action, as the line-store tests' invoicing_lineas_puesto has), as a
// program of this computer or as one of another computer of the office
// (OtroEquipo.h: its own name, root and marks, the data shared); and the
// hook that runs it before a question of the window is answered, after the
// window loaded the record and before it acts on the answer.

#include "seam/MessageSeam.h"
#include "support/OtroEquipo.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace otro_puesto {

// Runs the other workstation's program with the arguments, as a program of
// this computer or of another computer, and waits until it ends, having
// printed `salida`.
inline void Corre(const QString& programa, const QStringList& argumentos, bool deOtroEquipo, const QByteArray& salida) {
  if (!deOtroEquipo) {
    QProcess p;
    p.start(programa, argumentos);
    ASSERT_TRUE(p.waitForStarted(20000));
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_EQ(p.readAllStandardOutput().trimmed().toStdString(), salida.toStdString());
    return;
  }
  QTemporaryDir carpeta;
  otro_equipo::Equipo b;
  b.nombre = QStringLiteral("PUESTO-B");
  b.raiz = carpeta.path() + QStringLiteral("/b");
  b.MarcasPropias(carpeta.path() + QStringLiteral("/marcas-b"));
  QString error;
  auto p = b.Arranca(programa, argumentos, &error);
  ASSERT_TRUE(p) << error.toStdString();
  const otro_equipo::Resultado r = otro_equipo::Termina(*p, 120000);
  ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
  ASSERT_EQ(r.salida.trimmed().toStdString(), salida.toStdString());
}

// Runs the statements at the other workstation and waits until they are
// committed (the program prints "listo").
inline void Ejecuta(const QString& programa, const QStringList& conexiones, bool deOtroEquipo,
                    const QStringList& sentencias) {
  Corre(programa, conexiones + QStringList{QStringLiteral("sql")} + sentencias, deOtroEquipo, "listo");
}

// While it lives: when the window asks `pregunta`, `mientras` runs first (once),
// then the presenter installed before this one (a ScriptedMessages made
// earlier) answers it.
class AntesDeResponder {
 public:
  AntesDeResponder(QString pregunta, std::function<void()> mientras)
      : pregunta_(std::move(pregunta)), mientras_(std::move(mientras)) {
    previo_ = seam::setPresenter([this](const seam::Request& r) {
      if (r.text == pregunta_ && mientras_) {
        const auto m = std::move(mientras_);
        mientras_ = nullptr;
        m();
        ++hechas_;
      }
      return previo_(r);
    });
  }
  ~AntesDeResponder() { seam::setPresenter(previo_); }
  AntesDeResponder(const AntesDeResponder&) = delete;
  AntesDeResponder& operator=(const AntesDeResponder&) = delete;
  // Whether the question came (and the other workstation acted).
  bool Hecho() const { return hechas_ > 0; }

 private:
  QString pregunta_;
  std::function<void()> mientras_;
  seam::Presenter previo_;
  int hechas_ = 0;
};

}  // namespace otro_puesto
