// Two workstations of each kind importing their XML files into one company
// at the same moment: every import ends well and the numbers they take
// (clients, register addresses, case files, invoices, payments) are distinct
// and without gaps.
#include "OficinaImportacion.h"
#include "support/ProcesosPrueba.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

QByteArray gestiones(int puesto) {
  QByteArray x = "<R>";
  for (int i = 0; i < 8; ++i)
    x += "<MATRICULA><FECHAPRESENTACION>15/03/2021</FECHAPRESENTACION><TITULAR><DOI>" +
         QByteArray::number(10000000 + puesto * 100 + i) + "T</DOI><DOMICILIO><NOMBREVIA>Calle " +
         QByteArray::number(i) + "</NOMBREVIA></DOMICILIO></TITULAR><NUMEROMATRICULA>" + QByteArray::number(i) +
         "ABC</NUMEROMATRICULA></MATRICULA>";
  return x + "</R>";
}

QByteArray facturas(int puesto) {
  QByteArray x = "<R>";
  for (int i = 0; i < 4; ++i) {
    x += "<CLIENTE><CLI_NIF>" + QByteArray::number(20000000 + puesto * 100 + i) +
         "T</CLI_NIF><DIR_DOM>Sol</DIR_DOM><gestiones>";
    for (int g = 0; g < 2; ++g)
      x += "<GESTION><SERIE>01</SERIE><FECHA>01/03/2021</FECHA><DETALLE><CANTIDAD>1</CANTIDAD><PRECIO>10.005"
           "</PRECIO><IVA>21</IVA></DETALLE><ENTREGAS><ENTREGA><FECHA_ENTREGA>01/03/2021</FECHA_ENTREGA>"
           "<IMPORTE_ENTREGA>1.5</IMPORTE_ENTREGA></ENTREGA></ENTREGAS></GESTION>";
    x += "</gestiones></CLIENTE>";
  }
  return x + "</R>";
}

TEST(ImportaXmlPuestos, TwoWorkstationsOfEachKindAtOnce) {
  oficina_importacion::Oficina o;
  // The company's own client exists already for neither of them.
  const QString senal = o.raiz.path() + "/adelante";
  std::vector<std::unique_ptr<QProcess>> programas;
  for (int p = 0; p < 4; ++p) {
    const bool g = p < 2;
    const QString f = o.fichero(QString("p%1.xml").arg(p), g ? gestiones(p) : facturas(p));
    auto x = std::make_unique<QProcess>();
    x->start(EXCHANGE_IMPORTADOR, {MMain::ConexionEmpresa, MMain::ConexionEmpresas, MMain::ConexionCOMUN,
                                   g ? "G" : "Z", f, senal});
    ASSERT_TRUE(x->waitForStarted());
    programas.push_back(std::move(x));
  }
  o.fichero("adelante", "");
  procesos_prueba::NumerosImpresos(programas);

  auto sinHuecos = [&](const QString& sql, long long n) {
    auto rs = o.bd().query(sql);
    long long esperado = 1;
    for (; !rs->eof(); rs->moveNext(), ++esperado) EXPECT_EQ(rs->value(0).toLongLong(), esperado) << sql.toStdString();
    EXPECT_EQ(esperado - 1, n) << sql.toStdString();
  };
  // 16 holders, 8 invoice clients and the company itself once.
  sinHuecos("SELECT cli_cod FROM Clientes ORDER BY cli_cod", 25);
  EXPECT_EQ(o.cuenta("Clientes WHERE Cli_Nif = 'B99999999'"), 1);
  sinHuecos("SELECT Exp_num FROM Expedien ORDER BY Exp_num", 16);
  sinHuecos("SELECT fac_cod FROM CabFac WHERE serie = '01' ORDER BY fac_cod", 16);
  sinHuecos("SELECT Ent_Lin FROM Entregas ORDER BY Ent_Lin", 16);
  EXPECT_EQ(o.cuenta("Gestiones"), 1);
  EXPECT_EQ(o.cuenta("Rakoval.dbo.DirCon WHERE Dir_NDir = 0"), 25);
  // Every case file carries its own plate.
  EXPECT_EQ(o.cuenta("Expedien WHERE Exp_des LIKE 'MATRICULACION %ABC'"), 16);
}

}  // namespace
