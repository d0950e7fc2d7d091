// The marking of notes for invoicing, the invoicing prompt's refusals and the
// layout chooser's entries.
#include "invoicing/albaranes/AlbaranPrueba.h"
#include "invoicing/albaranes/DialogosAlbaranLogica.h"
#include "invoicing/albaranes/frmEleFormaLogica.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

using albaran_prueba::cabecera;
using albaran_prueba::cliente;
using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

namespace {

struct Dialogos : ::testing::Test {
  Empresa e;
  ScriptedMessages m;
  QString marca(const QString& tipo, int numero, int ejer = 2021) {
    return e.valor("SELECT Alb_Marca FROM CabAlb WHERE Alb_Tipo=? AND Alb_Cod=? AND Ejer=?", {tipo, numero, ejer})
        .toString();
  }
};

TEST_F(Dialogos, MarcasYHayDatos) {
  cliente(e, 5, "CINCO");
  cabecera(e, "CabAlb", "A", 1, 5);
  cabecera(e, "CabAlb", "A", 2, 5, 1);  // invoiced: not listed
  e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Cli_Cod, Alb_Fec, Alb_Estado, Alb_Marca) "
                 "VALUES (2020, 'A', 3, 5, ?, 0, NULL)",
                 {QDate(2020, 12, 30)});
  Albaranes::frmSelAlbLogica s;
  s.FecI = QDate(2020, 1, 1);
  s.FecF = QDate(2021, 12, 31);
  EXPECT_EQ(s.Caption(), QString::fromUtf8("Selección de Albaranes"));
  s.Carga();
  ASSERT_EQ(s.Filas.size(), 2u);
  EXPECT_EQ(s.Filas[0].nombre, "CINCO");
  // Note 3 of 2020: no mark becomes a blank, then "X", in its own year.
  s.fila = 1;
  ASSERT_EQ(s.Filas[1].numero, 3);
  s.Marca();
  EXPECT_EQ(marca("A", 3, 2020), " ");
  EXPECT_EQ(s.fila, 1);
  s.Marca();
  EXPECT_EQ(marca("A", 3, 2020), "X");
  s.Marca();
  s.fila = 0;
  s.Marca();
  EXPECT_EQ(marca("A", 1), "X");
  s.Salir();
  EXPECT_TRUE(s.HayDatos);
  s.Marca();
  s.Salir();
  EXPECT_FALSE(s.HayDatos);
  // A mark of a quote counts too, though quotes are not listed; an empty
  // range does nothing on Enter.
  cabecera(e, "CabAlb", "P", 9, 5);
  e.bd().execute("UPDATE CabAlb SET Alb_Marca='X' WHERE Alb_Tipo='P'");
  Albaranes::frmSelAlbLogica v;
  v.FecI = v.FecF = QDate(2019, 1, 1);
  v.Carga();
  EXPECT_TRUE(v.Filas.empty());
  v.Marca();
  v.Salir();
  EXPECT_TRUE(v.HayDatos);
}

TEST_F(Dialogos, DudereacionDeLaNotaRechazaFechaYNumero) {
  e.principal().execute(
      "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021,7,'01','GENERAL',0,'A')");
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec) VALUES ('01', 2021, 1, ?)", {QDate(2021, 5, 1)});
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec) VALUES ('01', 2021, 2, ?)", {QDate(2021, 6, 1)});
  Albaranes::frmGFacAlbLogica g;
  g.Serie = "01";
  g.Tipo = "P";
  EXPECT_EQ(g.Caption(), "Duderear Presupuestos");
  g.Carga(QDate(2021, 5, 15));
  EXPECT_EQ(g.TxtNfac, 3);
  // A date outside the working year is refused as the invoice window
  // refuses it (today, in a later year, is what the prompt proposes).
  for (const QDate& fuera : {QDate(2026, 12, 19), QDate(2020, 12, 31), QDate()}) {
    g.txtFecAlb = fuera;
    m.button(seam::Ok);
    EXPECT_EQ(g.Aceptar(), 1) << fuera.toString().toStdString();
    EXPECT_EQ(m.last().text, QString::fromUtf8("El año de la fecha no puede ser distinto al año de trabajo."));
  }
  g.txtFecAlb = QDate(2021, 5, 15);
  // An earlier invoice with a later date.
  m.button(seam::Ok).button(seam::Ok);
  EXPECT_EQ(g.Aceptar(), 1);
  EXPECT_EQ(m.last().text, QString::fromUtf8("Existen ZERORIVU anteriores con Fecha Superior a la Fecha de dudereación"));
  g.txtFecAlb = QDate(2021, 6, 1);  // equal passes
  EXPECT_EQ(g.Aceptar(), 0);
  EXPECT_TRUE(g.Tag.isEmpty());
  // The last number of the series: the date passes, the number is refused
  // and the next one proposed.
  g.TxtNfac = 2;
  EXPECT_EQ(g.Aceptar(), 2);
  EXPECT_EQ(m.last().text, QString::fromUtf8("Ya existe una DUDEREA con el mismo número. Imposible duderear."));
  EXPECT_EQ(g.TxtNfac, 3);
  g.Salir();
  EXPECT_EQ(g.Tag, "Esc");
  // The plate as typed, apostrophe and all.
  cliente(e, 5, "CINCO");
  cabecera(e, "CabAlb", "A", 4, 5);
  Albaranes::GrabaMatricula(4, "A", "O'12 ABC", std::nullopt, Albaranes::IdentidadNota(4, "A"));
  EXPECT_EQ(e.valor("SELECT Alb_Matricula FROM CabAlb WHERE Alb_Cod=4").toString().trimmed(), "O'12 ABC");
}

TEST_F(Dialogos, EleccionDeFormato) {
  QTemporaryDir d;
  for (const char* f : {"SlfacF1.json", "slfacF1A.json", "SlfacF2.json", "slfacF99D.json", "SlfacR1.json",
                        "SlfacR2.rpt", "SlAlbaA1.json", "slalbaa3.JSON", "SlAlbaP1.json", "SlfacF2.propio-20261218-041500.json",
                        "LSecSql.json"}) {
    QFile x(d.path() + "/" + f);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  }
  db::Connection(MMain::ConexionEmpresas)
      .execute("INSERT INTO formatos (CodEmp, Apli, Formato, Descripcion) VALUES ('7', 'F', 'P012', 'Carta')");
  const struct {
    const char* forma;
    QStringList entradas;
    bool exporta;
  } tabla[] = {
      {"FR",
       {"F1  - Formato con Logotipo.", "F2  - Formato sin Logotipo.", "F99D - Formato Especial.", "P012 - Carta",
        "R1   - Formato Especial.", "R2   - Formato Especial."},
       true},
      {"R", {"R1   - Formato Especial.", "R2   - Formato Especial."}, true},
      {"A1", {"A1   - Formato Especial.", "A3   - Formato Especial."}, false},
      {"P1", {"P1   - Formato Especial."}, false},
      {"F1", {"F1  - Formato con Logotipo.", "F2  - Formato sin Logotipo.", "F99D - Formato Especial.", "P012 - Carta"}, true},
  };
  for (const auto& c : tabla) {
    frmEleFormaLogica f;
    f.Forma = c.forma;
    f.Carga(d.path());
    EXPECT_EQ(f.Lstforma, c.entradas) << c.forma;
    EXPECT_EQ(f.ExportaVisible, c.exporta) << c.forma;
    EXPECT_EQ(f.seleccion, 0);
  }
  frmEleFormaLogica f;
  f.Forma = "F";
  f.Carga(d.path());
  f.Elige("P");
  EXPECT_EQ(f.Tag, "F1,P");
  f.seleccion = 2;
  f.Elige("I");
  EXPECT_EQ(f.Tag, "F99D,I");
  f.seleccion = 3;
  f.Elige("E");
  EXPECT_EQ(f.Tag, "P012,E");
  f.Cancela();
  EXPECT_TRUE(f.Tag.isEmpty());
}

}  // namespace

TEST_F(Dialogos, ImpresionPorRangos) {
  std::vector<Albaranes::ArgumentosImpresion> impresos;
  auto anterior = Albaranes::AperturasAlbaran();
  Albaranes::AperturasAlbaran().ImprimeAlbaranes = [&](const Albaranes::ArgumentosImpresion& a) { impresos.push_back(a); };
  MMain::TipoPresupuesto = "P1";
  Albaranes::FrmImpAlbLogica l;
  l.Tipo = "P";
  l.TpAlb = "P";
  l.TipoAlba = "A1";
  EXPECT_EQ(l.Rotulos().caption, QString::fromUtf8("Impresión de Presupuestos"));
  EXPECT_EQ(l.Rotulos().cliI, "Proveedor Inicial...........");
  l.ValoresIniciales();
  l.txtAlb[0] = "x";
  EXPECT_EQ(l.ValidaRangos(), 0);
  EXPECT_FALSE(l.Imprimir(1));
  l.txtAlb[0] = "5";
  l.txtCli[1] = "20";
  l.chkOcultaImportes = true;
  EXPECT_TRUE(l.Imprimir(5));
  ASSERT_EQ(impresos.size(), 1u);
  EXPECT_EQ(impresos[0].formato, "A1");  // P1 against A1: the same layout number
  EXPECT_EQ(impresos[0].salida, 5);
  EXPECT_EQ(impresos[0].albI, 5);
  EXPECT_EQ(impresos[0].cliF, 20);
  EXPECT_EQ(impresos[0].fecI, QDate(2021, 1, 1));
  EXPECT_EQ(impresos[0].ocultaImportes, "S");
  EXPECT_EQ(l.txtAlb[0], "1");  // the ranges back to their defaults
  EXPECT_EQ(l.txtCli[1], "999999");
  MMain::TipoPresupuesto = "P4";
  l.Imprimir(2);
  EXPECT_EQ(impresos[1].formato, "P4");
  MMain::TipoPresupuesto.clear();
  Albaranes::AperturasAlbaran() = anterior;
}
