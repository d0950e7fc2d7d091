// Extra tables of F104 and F599, the notes cutters, report definitions,
// personal layout texts and certifications.

#include "invoicing/emission/EmisionFixture.h"

using testing_support::EmisionPrueba;
using testing_support::Linea;

TEST(EmisionNotas, ParteNotas) {
  std::vector<QString> t, x;
  EXPECT_FALSE(Emitir::ParteNotas("sin asteriscos", t, x));
  EXPECT_EQ(x.size(), 11u);
  EXPECT_TRUE(Emitir::ParteNotas("*[OBRA] Reforma local\r\n*[PLAZO] Tres meses\r\n*sin titulo", t, x));
  EXPECT_EQ(t[1], "OBRA");
  EXPECT_EQ(x[1], "Reforma local");
  EXPECT_EQ(t[2], "PLAZO");
  EXPECT_EQ(x[2], "Tres meses");
  EXPECT_EQ(t[3], "");
  EXPECT_EQ(x[3], "sin titulo");
  EXPECT_EQ(x[4], "");
  QString doce;
  for (int i = 1; i <= 12; ++i) doce += QString("*[T%1] texto %1\r\n").arg(i);
  EXPECT_TRUE(Emitir::ParteNotas(doce, t, x));
  EXPECT_EQ(t[10], "T10");
  EXPECT_EQ(x[10], "texto 10");
  // The last segment, with nothing after it, is cut to 48 characters.
  EXPECT_TRUE(Emitir::ParteNotas("*" + QString(60, 'a'), t, x));
  EXPECT_EQ(x[1], QString(48, 'a'));
}

TEST(EmisionNotas, ExtraeCampoAsterisco) {
  const struct {
    QString texto;
    int campo;
    QString esperado;
  } casos[] = {{"*uno*dos*", 1, "uno"},  {"*uno*dos*", 2, "dos"}, {"*uno*dos*", 3, ""}, {"*uno*dos*", 0, ""},
               {"", 1, ""},              {"*uno*dos*tres", 3, ""}, {"sin", 1, ""},
               {"*" + QString(60, 'x') + "*", 1, QString(50, 'x')}};
  for (const auto& k : casos)
    EXPECT_EQ(Emitir::ExtraeCampoAsterisco(k.texto, k.campo), k.esperado) << k.texto.toStdString() << k.campo;
}

class EmisionTablas : public EmisionPrueba {};

TEST_F(EmisionTablas, TablaF104) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  factura("A", 2, 1, QDate(2021, 2, 1), {Linea{}});
  emp().execute("UPDATE CabFac SET Fac_Exp = Fac_cod + 100");
  emp().execute("INSERT INTO Expedien (Exp_num, Exp_nfac, Exp_FacEjer, Exp_Serie, Exp_ref, Exp_des) VALUES "
                "(101, '1', 2021, 'A', 'REF-1', 'TRANSFERENCIA 1234ABC')");
  emp().execute("INSERT INTO Expedien (Exp_num, Exp_nfac, Exp_FacEjer, Exp_Serie) VALUES (102, '9', 2021, 'A')");
  emp().execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (101, '*uno*dos*tres')");
  Emitir::LlenaTablaF104(peticion("F104"));
  auto rs = filas("TblF104", "FacCod");
  ASSERT_EQ(rs->recordCount(), 1);  // invoice 2's case file points elsewhere
  EXPECT_EQ(rs->value("lin1").toString(), "uno");
  EXPECT_EQ(rs->value("lin2").toString(), "dos");
  EXPECT_EQ(rs->value("lin3").toString(), "");
  EXPECT_EQ(rs->value("FacRef").toString(), "REF-1");
  EXPECT_EQ(rs->value("FacDes").toString(), "TRANSFERENCIA 1234ABC");
}

TEST_F(EmisionTablas, TablaF599) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  factura("A", 2, 2, QDate(2021, 2, 1), {Linea{}});
  factura("A", 3, 3, QDate(2021, 2, 1), {Linea{}});
  emp().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (1, ?)",
                {"  *[" + QString(30, 'T') + "] " + QString(70, 'x') + "\r\n*segundo  "});
  emp().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (2, 'nada')");
  Emitir::LlenaTablaF599(peticion("F599", "1", "10", "A"));
  auto rs = filas("TblF599", "FacCod");
  ASSERT_EQ(rs->recordCount(), 1);
  EXPECT_EQ(rs->value("Tit1").toString(), QString(20, 'T'));
  EXPECT_EQ(rs->value("Lin1").toString(), QString(50, 'x'));
  EXPECT_EQ(rs->value("Lin2").toString(), "segundo");
  EXPECT_EQ(rs->value("Tit2").toString(), "");
  EXPECT_EQ(rs->value("FacRef").toString(), "");
  // Series "0" means every series here too.
  Emitir::LlenaTablaF599(peticion("F599", "1", "10", "0"));
  EXPECT_EQ(filas("TblF599", "FacCod")->recordCount(), 1);
}

TEST_F(EmisionTablas, GrabaInforme) {
  EXPECT_EQ(Emitir::GrabaInforme("lisfac", "MiListado.rpt", false), 1);
  EXPECT_EQ(Emitir::GrabaInforme("lisfac", "Otro.rpt", true), 2);
  auto rs = db::pooled(MMain::ConexionComun).query("SELECT base, inf, def FROM informes WHERE lin = 2");
  EXPECT_EQ(rs->value("base").toString(), "LISFAC");
  EXPECT_EQ(rs->value("inf").toString(), "Otro.rpt");
  EXPECT_EQ(rs->value("def").toInt(), 1);
}

TEST_F(EmisionTablas, TextosDeFormatoPersonal) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  db::pooled(MMain::ConexionEmpresas)
      .execute("INSERT INTO formatos (CodEmp, Apli, Formato, FormBase, TextoRegistro, TextoLopd, Editado) VALUES "
               "('1','F','P001','F1D','Registro del formato','   Ley del formato','N')");
  struct Caso {
    QString formato, registro, lop;
  } casos[] = {{"P001", "Registro del formato", "Ley del formato"},
               {"P002", "", ""},
               {"F2", " Registro Mercantil ", "Texto LOPD"}};
  for (const auto& k : casos) {
    Emitir::ConstruyeTablaFacturas(peticion(k.formato));
    auto rs = filas("lisfac");
    EXPECT_EQ(rs->value("RegistroEmp").toString(), k.registro) << k.formato.toStdString();
    EXPECT_EQ(rs->value("LOPEmp").toString(), k.lop) << k.formato.toStdString();
  }
  // The shared company row is never written.
  auto e = db::pooled(MMain::ConexionEmpresas).query("SELECT Emp_Reg FROM Empresas WHERE emp_cod = 1");
  EXPECT_EQ(e->value("Emp_Reg").toString(), " Registro Mercantil ");
}

TEST_F(EmisionTablas, Certificaciones) {
  emp().execute("UPDATE Clientes SET Cli_ser = 'B' WHERE Cli_cod = 1");
  const Linea partida{2, 100, "ALBAÑILERIA", 21, 5};
  factura("B", 4, 1, QDate(2021, 1, 10), {partida});
  factura("B", 9, 1, QDate(2021, 2, 10), {partida, Linea{1, 50, "FONTANERIA", 10, 6}});
  factura("B", 15, 1, QDate(2021, 3, 10), {partida, Linea{1, 100, "ALBAÑILERIA NUEVA", 21, 5}});
  factura("A", 12, 1, QDate(2021, 3, 1), {Linea{}});  // another series, number below 15
  EXPECT_EQ(Emitir::NumeroCertificacion(15, 1, "B"), 4);
  EXPECT_EQ(Emitir::NumeroCertificacion(15, 2, "B"), 0);
  auto acum = Emitir::AcumuladoCertificaciones(15, 1, "B");
  EXPECT_DOUBLE_EQ(acum[1], 200 + 250 + 300);  // SumBas: each header once
  EXPECT_DOUBLE_EQ(acum[2], 200 + 200 + 300);  // fac_bas21 carried too

  emp().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (1, ?)",
                {"obra: reforma nave\r\nCONTRATO: C-77\r\nPROMOCION:x\r\nCERTIFICACION: 5"});
  auto d = Emitir::DatosObraCliente(1);
  EXPECT_EQ(d.obra, "REFORMA NAVE");
  EXPECT_EQ(d.contrato, "C-77");
  EXPECT_EQ(d.promocion, "");
  EXPECT_EQ(d.certificacionesPrevias, 5);

  auto p = peticion("F208", "15", "15", "B");
  p.certificaciones = true;
  const QString tabla = Emitir::ConstruyeTablaFacturas(p);
  Emitir::LlenaCertificaciones(p, tabla);
  auto rs = filas("lisfac");
  ASSERT_EQ(rs->recordCount(), 3);  // three groups: the changed description is its own
  EXPECT_EQ(rs->value("Fac_des").toString(), "ALBAÑILERIA");
  EXPECT_DOUBLE_EQ(rs->value("Fac_can").toDouble(), 6);
  EXPECT_EQ(rs->value("NumCert").toInt(), 9);
  EXPECT_EQ(rs->value("Obra").toString(), "REFORMA NAVE");
  EXPECT_DOUBLE_EQ(rs->value("SumBas").toDouble(), 750);
  EXPECT_DOUBLE_EQ(rs->value("BaseF").toDouble(), 300);
  EXPECT_DOUBLE_EQ(rs->value("CuotaF").toDouble(), 63);
  EXPECT_EQ(rs->value("Fac_Sup").toInt(), 0);
  EXPECT_EQ(rs->value("DescSerie").toString(), "SERIE B");

  // An emission to PDF writes the rows into its own target table.
  p.tipoSalida = 3;
  const QString ex = Emitir::ConstruyeTablaFacturas(p);
  Emitir::LlenaCertificaciones(p, ex);
  EXPECT_EQ(filas("lisfacEx")->recordCount(), 3);
}

TEST_F(EmisionTablas, ObraCortaYSinNotas) {
  for (auto [notas, obra] : std::vector<std::pair<QString, QString>>{
           {"OBRA:x", ""}, {"OBRA: x", "X"}, {"OBRA:xy", "XY"}, {"", ""}}) {
    emp().execute("DELETE FROM NotCli");
    if (!notas.isEmpty()) emp().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (1, ?)", {notas});
    EXPECT_EQ(Emitir::DatosObraCliente(1).obra, obra) << notas.toStdString();
  }
}
