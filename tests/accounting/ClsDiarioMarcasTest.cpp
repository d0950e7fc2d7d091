// Defaults of a VAT line, the entry-wide updates and marks, the questions
// and windows of the writer.

#include "DiarioPrueba.h"
#include "accounting/ClsInvAmrt.h"

namespace {

using diario_prueba::linea;
using Marcas = diario_prueba::Conta;

TEST(ValDefIva, ValoresPorDefecto) {
  ClsDiario d;
  d.Subcta = "4720000021";
  d.Fecha = QDate(2021, 3, 15);
  d.Tiva = "0";
  d.BaseIva = 100;
  d.Debe = 21;
  d.Prorra = "N";
  d.ProCla = "X";
  d.ProPor = 50;
  d.Intra = "A";
  d.ArrendLN = "S";
  d.ValDefIva();
  EXPECT_EQ(d.Tiva, "1");
  EXPECT_DOUBLE_EQ(d.BaseFac, 100);
  EXPECT_DOUBLE_EQ(d.CuoFac, 21);
  EXPECT_EQ(d.Tipofact, "F1");
  EXPECT_EQ(d.ClRegEspecial, "01");
  EXPECT_EQ(d.BInver, "N");
  EXPECT_EQ(d.M347, "N");  // intra-EU acquisition
  EXPECT_EQ(d.ArrendLN, "N");
  EXPECT_EQ(d.ProCla, "");
  EXPECT_DOUBLE_EQ(d.ProPor, 0);
  EXPECT_EQ(d.RegulIva, "N");
  EXPECT_EQ(d.Efectivo, "N");
  EXPECT_EQ(d.FecExpe, d.Fecha);
  EXPECT_EQ(d.FecOpe, d.Fecha);
  EXPECT_EQ(d.FecDeduccion, d.Fecha);
  EXPECT_EQ(d.FecRegCont, d.Fecha);

  ClsDiario siete;
  siete.Subcta = "4720000021";
  siete.Tiva = "7";
  siete.Debe = 21;
  siete.ValDefIva();
  EXPECT_DOUBLE_EQ(siete.CuoFac, 0);

  const struct {
    const char* tiva;
    const char* queda;
  } ventas[] = {{"5", "5"}, {"2", "0"}, {"", "0"}};
  for (const auto& c : ventas) {
    ClsDiario v;
    v.Subcta = "4770000021";
    v.Tiva = c.tiva;
    v.Basesi = 50;
    v.PorcenSI = 10;
    v.BaseIva = 100;
    v.ValDefIva();
    EXPECT_EQ(v.Tiva, c.queda) << c.tiva;
    EXPECT_DOUBLE_EQ(v.Basesi, 50);  // set by the caller: kept
    EXPECT_DOUBLE_EQ(v.PorcenSI, 10);
  }

  const QDate hoy = QDate::currentDate();
  for (const QDate& f : {hoy.addDays(-1), hoy.addDays(10)}) {
    ClsDiario r;
    r.Subcta = "4770000021";
    r.Fecha = f;
    r.EmpFecRegCont = true;
    r.RegulIva = "S";
    r.ValDefIva();
    EXPECT_EQ(r.FecRegCont, f < hoy ? hoy : f);
    EXPECT_EQ(r.M347, "N");
  }
}

TEST_F(Marcas, CambiosQueAlcanzanATodoElAsiento) {
  ClsDiario d;
  d.Tipo_Fpa = "A";
  d.FPago = 1;
  d.CtaPago = "5720000001";
  linea(d, 1, "4000000001", 0, 121);
  d.Grabar(false, true, false, false, true);
  linea(d, 2, "6000000000", 121, 0);
  d.Grabar(false, true, false, false, true);
  d.Confirma();
  ASSERT_EQ(d.CarteVen, "P");
  // A new date and centre on line 2 reach every line and the due dates.
  d.Anadir = false;
  d.FecAnt = d.Fecha;
  d.CenAnt = d.Centro;
  d.Fecha = QDate(2021, 4, 1);
  d.Centro = "002";
  d.Grabar(false, true, false, false, true);
  d.Confirma();
  EXPECT_EQ(cuenta("diario WHERE dia_fecha = ? AND dia_cen = '002'", {QDate(2021, 4, 1)}), 2);
  EXPECT_EQ(cuenta("vencim WHERE Ven_Cen = '002' AND ven_carte = 'P'"), 3);

  d.MarcarEfectivo(d.Asto, 0, false, 2020);
  d.ActualizaClaveOperacion("X", "");
  d.ActualizaValorIntra("Z", d.Asto, 2021);
  d.Asto = d.Asto;
  d.ActualizaConciliacion(999, "S");
  d.Confirma();
  EXPECT_EQ(cuenta("diario WHERE Dia_EjerEfect = 2020 AND (dia_efect IS NULL OR dia_efect = '')"), 2);
  EXPECT_EQ(cuenta("diario WHERE dia_clop IS NOT NULL AND dia_clop <> ''"), 0);
  EXPECT_EQ(cuenta("diario WHERE dia_intra = 'Z'"), 0);
  EXPECT_EQ(cuenta("diario WHERE dia_Concilia = 'S'"), 2);  // the record's entry, not 999
}

TEST_F(Marcas, DatosFiscalesDelAsiento) {
  // Two VAT lines with different tax numbers; the personal line asks first
  // for all of them, and "No" leaves both.
  // The entry's lines are gone over before the first is written: the
  // question is asked there, and writing asks nothing.
  ClsDiario d;
  d.Duderea = "F-9";
  d.PregCambFisc = true;
  d.CtaPersonal = true;
  const auto asiento = [&](bool preguntar) {
    const char* nifs[] = {"B01", "B02"};
    for (int i = 0; i < 2; ++i) {
      linea(d, i + 1, "4720000021", 10.5, 0);
      d.CliNif = nifs[i];
      d.PaisNif = "ES";
      preguntar ? d.PreguntaIva() : d.GraApteIva(false, true);
    }
    linea(d, 3, "4000000001", 0, 21);
    d.CliNif = "B03";
    preguntar ? d.PreguntaGrabar(true, true, false, false, true) : d.Grabar(true, true, false, false, true);
  };
  mensajes.button(seam::No);
  asiento(true);
  ASSERT_EQ(mensajes.asked().size(), 1u);
  EXPECT_TRUE(mensajes.last().text.startsWith("El Asiento posee más de un apunte con Datos Fiscales"));
  asiento(false);
  d.Confirma();
  EXPECT_EQ(mensajes.asked().size(), 1u);
  EXPECT_EQ(cuenta("diario WHERE dia_nif = 'B03'"), 0);
  // Yes to all, then line by line: yes to the first, no to the second,
  // asked before the line is rewritten.
  d.Anadir = false;
  d.FecAnt = d.Fecha;
  d.CenAnt = d.Centro;
  mensajes.button(seam::Yes).button(seam::Yes).button(seam::No);
  d.Grabar(true, true, false, false, true);
  d.Confirma();
  EXPECT_TRUE(mensajes.last().text.contains("ES - B02")) << mensajes.last().text.toStdString();
  EXPECT_EQ(cuenta("diario WHERE dia_nif = 'B03' AND dia_contra = '4000000001' AND dia_lin = 1"), 1);
  EXPECT_EQ(cuenta("diario WHERE dia_nif = 'B02' AND dia_lin = 2"), 1);
}

TEST_F(Marcas, DatosFiscalesCambiadosTrasLaPreguntaNoSeGrabaNada) {
  // The rewrite of the personal line asks about line 1's tax number; another
  // workstation changes it before the line is written: nothing is written,
  // and the change is said once the entry is undone.
  ClsDiario d;
  d.Duderea = "F-9";
  d.CtaPersonal = true;
  linea(d, 1, "4720000021", 21, 0);
  d.CliNif = "B01";
  d.PaisNif = "ES";
  d.GraApteIva(false, true);
  linea(d, 2, "4000000001", 0, 21);
  d.CliNif = "B03";
  d.Grabar(true, true, false, false, true);
  d.Confirma();
  ASSERT_TRUE(mensajes.asked().empty());
  d.Anadir = false;
  d.FecAnt = d.Fecha;
  d.CenAnt = d.Centro;
  d.PregCambFisc = true;
  d.DesC = "OTRA";
  mensajes.button(seam::Yes);
  d.PreguntaGrabar(true, true, false, false, true);
  ASSERT_EQ(mensajes.asked().size(), 1u);
  EXPECT_TRUE(mensajes.last().text.contains("ES - B01")) << mensajes.last().text.toStdString();
  bd->execute("UPDATE diario SET dia_nif = 'B05' WHERE dia_lin = 1");
  mensajes.button(seam::Ok);
  EXPECT_THROW(d.Grabar(true, true, false, false, true), ErrorAsiento);
  ASSERT_EQ(mensajes.asked().size(), 2u);
  EXPECT_EQ(mensajes.last().text, QString("Los datos fiscales del asiento %1 han cambiado en otro puesto. No se ha "
                                          "grabado nada.")
                                      .arg(d.Asto));
  EXPECT_EQ(cuenta("diario WHERE dia_nif = 'B05' AND dia_lin = 1"), 1);
  EXPECT_EQ(cuenta("diario WHERE dia_descr = 'OTRA'"), 0);
}

TEST_F(Marcas, PreguntasDeLiquidacionYLibroDeIva) {
  // A credit on 472: settlement? No; to the VAT book? No: written as it is.
  ClsDiario d;
  linea(d, 1, "4720000021", 0, 21);
  d.Duderea = "F-1";
  mensajes.button(seam::No).button(seam::No);
  d.Grabar(false, true, false, false, true);
  ASSERT_EQ(mensajes.asked().size(), 2u);
  EXPECT_EQ(mensajes.asked()[0].text, "¿Es Liquidación/Regularización de Iva?");
  EXPECT_EQ(mensajes.asked()[0].style, 4 + 32 + 256);
  EXPECT_EQ(mensajes.asked()[1].text, "¿Desea pasar al Libro de Iva?");
  EXPECT_TRUE(ventanas.empty());
  linea(d, 2, "4720000000", 21, 0);
  d.Grabar(false, true, false, false, true);
  d.Confirma();
  // A settlement asks nothing more.
  mensajes.clear();
  ClsDiario s;
  linea(s, 1, "4770000021", 21, 0);
  mensajes.button(seam::Yes);
  s.Grabar(false, true, false, false, true);
  EXPECT_EQ(mensajes.asked().size(), 1u);
  EXPECT_EQ(s.RegulIva, "S");
  linea(s, 2, "4770000000", 0, 21);
  s.Grabar(false, true, false, false, true);
  s.Confirma();
  EXPECT_EQ(cuenta("diario WHERE dia_lg = 'S'"), 2);
}

TEST_F(Marcas, RetencionesSubvencionesEInversiones) {
  bd->execute("INSERT INTO [Plan] (Plan_Cta, Plan_amor) VALUES ('21300', 'S'), ('13000', 'S')");
  bd->execute("INSERT INTO Mayor (may_cuenta, may_titulo) VALUES ('2130000001', 'MAQUINARIA')");
  db::Connection(MMain::ConexionComun)
      .execute("INSERT INTO DirCon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) VALUES ('B77', 1, "
               "'SUMINISTROS', 'INDUSTRIALES', 'DEL NORTE Y DEL SUR SOCIEDAD LIMITADA')");
  // Withholding borne on a 473 line: the window asked for the key.
  contabilidad::Ganchos().frmPideRet = [this](contabilidad::VentanaPideRet& w) {
    ventanas.push_back("frmPideRet");
    w.Clave = "A";
    w.Bret = 1000;
    w.Pret = 19;
  };
  ClsDiario d;
  d.PedRet = true;
  d.CliProv = "4300000001";
  // The entry's lines gone over first: only the subsidy asks, before any
  // line is written.
  const struct {
    std::int32_t lin;
    const char* cuenta;
    double debe, haber;
  } lineas[] = {{2, "4730000000", 190, 0}, {3, "2130000001", 1000, 0}, {4, "1300000001", 0, 2000},
                {5, "5720000001", 1020, 0}};
  linea(d, 1, "4770000021", 0, 210);
  d.PreguntaIva();
  mensajes.button(seam::Yes);
  for (const auto& l : lineas) {
    linea(d, l.lin, l.cuenta, l.debe, l.haber);
    d.PreguntaGrabar(false, true, false, false, true);
  }
  ASSERT_EQ(mensajes.asked().size(), 1u);
  EXPECT_EQ(mensajes.last().text, "¿Desea abrir el Libro de Subvenciones?");
  EXPECT_TRUE(ventanas.empty());
  linea(d, 1, "4770000021", 0, 210);
  d.Duderea = "F-1";
  d.PorIva = 21;
  d.BaseIva = 1000;
  d.GraApteIva(false, true);
  linea(d, 2, "4730000000", 190, 0);
  d.Grabar(false, true, false, false, true);
  // A machine bought: a new investment record offered to the window.
  contabilidad::VentanaInversion vista;
  contabilidad::Ganchos().frmInversiones = [&](contabilidad::VentanaInversion& w) {
    vista = w;
    EXPECT_EQ(w.ClsInv->Amo_des.trimmed(), "MAQUINARIA");
    EXPECT_EQ(w.ClsInv->Amo_cla, 2);
    EXPECT_EQ(w.ClsInv->Amo_NomNifExp, QString("SUMINISTROS INDUSTRIALES DEL NORTE Y DEL SUR SOCIEDAD").left(40));
    ventanas.push_back("frmInversiones");
  };
  linea(d, 3, "2130000001", 1000, 0);
  d.CliNif = "B77";
  d.Ndir = 1;
  d.Grabar(false, true, false, false, true);
  EXPECT_TRUE(vista.Nueva);
  EXPECT_TRUE(vista.Compra);
  // A subsidy: its book (answered above) and the subsidy window.
  linea(d, 4, "1300000001", 0, 2000);
  d.Grabar(false, true, false, false, true);
  linea(d, 5, "5720000001", 1020, 0);
  d.Grabar(false, true, false, false, true);
  d.Confirma();
  // A credit on a machine without a record shows no window.
  ClsDiario e;
  linea(e, 1, "2130000002", 0, 500);
  e.Grabar(false, true, false, false, true);
  linea(e, 2, "5720000001", 500, 0);
  e.Grabar(false, true, false, false, true);
  e.Confirma();
  EXPECT_EQ(mensajes.asked().size(), 1u);
  EXPECT_EQ(ventanas, (std::vector<QString>{"frmPideRet", "frmInversiones", "frmPideAmor", "FrmLibSubven"}));
  EXPECT_EQ(valor("SELECT dia_cl190 FROM diario WHERE dia_lin = 2 AND dia_asien = ?", {d.Asto}).toString().trimmed(), "A");
  EXPECT_DOUBLE_EQ(valor("SELECT dia_baser FROM diario WHERE dia_lin = 1 AND dia_asien = ?", {d.Asto}).toDouble(), 1000);
  EXPECT_DOUBLE_EQ(valor("SELECT dia_impret FROM diario WHERE dia_lin = 1 AND dia_asien = ?", {d.Asto}).toDouble(), 190);
}

TEST_F(Marcas, RegistroDeAmortizacion) {
  contabilidad::ClsInvAmrt a;
  a.Amo_Cta = "2130000001";
  a.amo_InvSub = "I";
  a.Amo_cla = 2;
  a.Amo_cen = "000";
  a.amo_Nuevo = true;
  a.Amo_NomNifExp = QString(45, 'N');
  a.Grabar(true, {});
  EXPECT_EQ(valor("SELECT Amo_cen FROM amortiza").toString().trimmed(), "1");
  EXPECT_EQ(valor("SELECT amo_nuevo FROM amortiza").toString().trimmed(), "1");
  EXPECT_EQ(valor("SELECT Amo_NomNifExp FROM amortiza").toString().trimmed().size(), 40);
  bd->execute("INSERT INTO amortiza (Amo_cta, amo_InvSub, Amo_cla, Amo_des) VALUES ('2130000002', 'I', 0, 'X'), "
              "('2130000001', 'S', 2, 'SUBV')");
  contabilidad::ClsInvAmrt b;
  EXPECT_TRUE(b.ExisteInversion("2130000001"));
  EXPECT_FALSE(b.ExisteInversion("2130000002"));  // only dated records
  b.Amo_des = "PUESTO";
  b.CargaInver("2130000002", "I");
  EXPECT_EQ(b.Amo_des, "PUESTO");
  b.CargaInver("2130000001", "I");
  EXPECT_TRUE(b.amo_Nuevo);
  EXPECT_EQ(b.Amo_cen, "1");
}

TEST_F(Marcas, ReferenciaCatastralNoSeSobrescribe) {
  bd->execute("INSERT INTO Mayor (may_cuenta, May_RefCat) VALUES ('6210000001', 'REF1'), ('6210000002', NULL)");
  ClsDiario d;
  d.RefCat = "NUEVA";
  d.PideReferenciaCatastral();  // the window hands it back unchanged
  EXPECT_EQ(d.RefCat, "NUEVA");
  d.Gra_RefCat("6210000001");
  d.Gra_RefCat("6210000002");
  d.Confirma();
  EXPECT_EQ(valor("SELECT May_RefCat FROM Mayor WHERE may_cuenta = '6210000001'").toString().trimmed(), "REF1");
  EXPECT_EQ(valor("SELECT May_RefCat FROM Mayor WHERE may_cuenta = '6210000002'").toString().trimmed(), "NUEVA");
}

TEST_F(Marcas, AdjuntoDelAsientoYPaisDeResidencia) {
  bd->execute("INSERT INTO Mayor (may_cuenta, may_nif, NDir) VALUES ('4300000001', 'X1', 1), ('4300000002', 'X2', 1)");
  db::Connection(MMain::ConexionComun)
      .execute("INSERT INTO DirCon (dir_nif, dir_ndir, Dir_PaiR) VALUES ('X1', 1, 'FR'), ('X2', 1, '')");
  ClsDiario d;
  EXPECT_TRUE(d.CuentaConDirPair("4300000001"));
  EXPECT_FALSE(d.CuentaConDirPair("4300000002"));
  bd->execute("INSERT INTO diario (ejer, dia_asien, dia_lin, Dia_debe, Dia_haber) VALUES (2021, 4, 1, 0, 0), "
              "(2021, 4, 2, 0, 0)");
  d.AdjuntaFichero("/docs", "f'1.pdf", "P", 4, 2021);
  d.Confirma();
  EXPECT_EQ(cuenta("diario WHERE Dia_NomFic = 'f''1.pdf' AND Dia_RutaFic = '/docs' AND dia_TipoFic = 'P'"), 2);
}

}  // namespace
