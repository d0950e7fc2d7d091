// Emission through the invoice text layouts: the work table as emission builds
// it feeds the layouts, and only the invoices written are marked and posted.
#include "invoicing/emission/EmisionFixture.h"
#include "collections/Enganches.h"
#include "invoicing/textforms/FormatfacTexto.h"

#include <QFile>

using testing_support::EmisionPrueba;
using testing_support::Linea;

namespace {

class EmisionTexto : public EmisionPrueba {
 protected:
  void TearDown() override {
    collections::Ganchos() = {};
    EmisionPrueba::TearDown();
  }
  QString estado(int numero) {
    auto rs = emp().query("SELECT Fac_est FROM CabFac WHERE Serie = 'A' AND Fac_cod = ?", {numero});
    return TorRCom::TextoNoNulo(rs->value(0));
  }
  testing_support::ScriptedMessages mensajes;
};

TEST_F(EmisionTexto, SoloSeMarcanLasZerorivuEscritas) {
  factura("A", 1, 1, QDate(2021, 2, 1), std::vector<Linea>(17));
  factura("A", 2, 1, QDate(2021, 2, 1), {Linea{}, Linea{}});
  MMain::ContabilizarAlEmitir = true;
  QStringList contabilizadas;
  Emitir::Ganchos().Contabiliza = [&](const QString& t) {
    auto rs = emp().query("SELECT Fac_Cod FROM " + t);
    for (; !rs->eof(); rs->moveNext()) contabilizadas << rs->value(0).toString();
  };
  QString vista;
  collections::Ganchos().VistaPreviaRecibos = [&](const QString& r) { vista = r; };
  mensajes.button(seam::Ok);
  Emitir::EmiteZerorivu(peticion("F4"));
  EXPECT_EQ(mensajes.last().text,
            QString::fromUtf8("La duderea Nº: 1 excede de 16 lineas, no se puede imprimir con este formato"));
  EXPECT_EQ(vista, Formatfac::FicheroImpresion("F4"));
  EXPECT_EQ(estado(1), "");
  EXPECT_EQ(estado(2), "DEBIDA");
  EXPECT_EQ(contabilizadas, QStringList{"2"});
  // The work table's columns reach the layout: client, number, line amounts.
  QFile f(vista);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> l = f.readAll().split('\n');
  ASSERT_GE(l.size(), 48);
  EXPECT_EQ(l[18].trimmed(), "A/0000002          11111111H");
  EXPECT_EQ(l[22].mid(9, 35).trimmed(), "HONORARIOS");
  EXPECT_EQ(l[22].mid(62, 11), "     100,00");
  MMain::ContabilizarAlEmitir = false;
}

}  // namespace
