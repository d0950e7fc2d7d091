// Due dates of new invoices from the client's payment terms, and the account
// written on an invoice line for its concept.
#include "invoicing/generation/MGenFac.h"
#include "support/EmpresaPrueba.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

TEST(MGenFac, DueDateFromPaymentTerms) {
  struct Caso {
    QDate factura;
    int pago, aplaza;
    QDate vence;
  };
  const Caso casos[] = {
      {{2021, 3, 5}, 0, 0, {}},
      {{2021, 3, 5}, 33, 0, {1980, 1, 1}},
      {{2021, 3, 5}, 33, 15, {2021, 3, 20}},
      {{2021, 3, 5}, 32, 30, {2021, 4, 4}},
      {{2021, 3, 5}, 10, 0, {2021, 3, 10}},
      {{2021, 3, 15}, 10, 0, {2021, 4, 10}},
      {{2021, 3, 15}, 15, 0, {2021, 3, 15}},
      {{2021, 4, 15}, 31, 0, {2021, 4, 30}},
      {{2021, 1, 31}, 30, 0, {2021, 2, 28}},
      {{2021, 12, 20}, 5, 0, {2022, 1, 5}},
      {{2021, 1, 20}, 15, 30, {2021, 3, 15}},
      {{2021, 1, 20}, 40, 0, {}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(MGenFac::CalculaVencimiento(c.pago, c.aplaza, c.factura), c.vence)
        << c.factura.toString("dd/MM/yyyy").toStdString() << " " << c.pago << " " << c.aplaza;
}

TEST(MGenFac, ReadsClientAndConcept) {
  empresa_prueba::Empresa e;
  e.cliente(3);
  e.bd().execute("UPDATE Clientes SET Cli_pago = 10, cli_aplaza = NULL WHERE Cli_cod = 3");
  EXPECT_EQ(MGenFac::CalculaVencimiento(e.bd(), 3, QDate(2021, 3, 15)), QDate(2021, 4, 10));

  e.concepto(7, "N");
  e.concepto(8, "N");
  e.bd().execute("UPDATE Conceptos SET Con_CtaCtb = '7050000007' WHERE Con_cod = 7");
  e.bd().execute("UPDATE Conceptos SET Con_CtaCtb = NULL WHERE Con_cod = 8");
  EXPECT_EQ(MGenFac::CuentaConcepto(e.bd(), 7), "7050000007");
  EXPECT_EQ(MGenFac::CuentaConcepto(e.bd(), 8), "0");
  EXPECT_EQ(MGenFac::CuentaConcepto(e.bd(), 99), "0");
}

}  // namespace

// The progress of a run repaints its label but lets no click through while
// the run is going (a second click would start another run inside it).
TEST(MGenFac, ProgressTakesNoClicksDuringTheRun) {
  QWidget ventana;
  auto* etiqueta = new QLabel(&ventana);
  auto* boton = new QPushButton("Generar", &ventana);
  int pulsaciones = 0;
  QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsaciones; });
  ventana.show();
  QCoreApplication::postEvent(boton, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
  QCoreApplication::postEvent(boton, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
  MGenFac::EnEtiqueta(etiqueta)("Duderando albarán 1");
  EXPECT_EQ(etiqueta->text(), "Duderando albarán 1");
  EXPECT_EQ(pulsaciones, 0);
  MGenFac::EnEtiqueta(nullptr)("sin etiqueta");  // nothing to show: no effect
}
