// Invoicing of case files: the text splits and the descriptive lines as pure
// functions, then one case file invoiced line by line and case files merged
// by concept, on the company database.

#include "invoicing/routines/RutComu.h"
#include "invoicing/routines/ModExpeDuderea.h"
#include "invoicing/tools/frmFacAgrLogica.h"
#include "invoicing/window/FrmdudereaPrueba.h"
#include "ini/Ficini.h"
#include "support/ScriptedMessages.h"

using frmduderea_prueba::Oficina;
using testing_support::ScriptedMessages;

namespace {

TEST(ModExpeTextos, PartesDeUnaDescripcion) {
  const QString palabras = QString("PALABRA ").repeated(15).trimmed();  // 119 characters
  struct Caso {
    QString texto;
    int limite;
    QStringList partes;
  } casos[] = {
      {"  CORTA  ", 45, {"CORTA"}},
      {"", 45, {""}},
      {palabras, 45, {QString("PALABRA ").repeated(5), QString("PALABRA ").repeated(5), "PALABRA PALABRA PALABRA PALABRA PALABRA"}},
      {QString(100, 'X'), 45, {QString(45, 'X'), QString(45, 'X'), QString(10, 'X')}},
      {QString(45, 'X'), 45, {QString(45, 'X')}},
      {"UNO DOS", 7, {"UNO ", "DOS"}},
  };
  for (const Caso& c : casos) {
    const QStringList p = ModExpe::PartesDescripcion(c.texto, c.limite);
    EXPECT_EQ(p, c.partes) << c.texto.toStdString();
    for (const QString& s : p) EXPECT_LE(s.size(), c.limite);
  }
}

TEST(ModExpeTextos, PartesDeUnTextoLibre) {
  struct Caso {
    QString texto;
    int ancho;
    QStringList partes;
  } casos[] = {
      {"AAAA BBBBB CCCC", 10, {"AAAA BBBBB", "CCCC"}},  // the eleventh character is a blank
      {"AAAA BBBBBB CCCC", 10, {"AAAA ", "BBBBBB ", "CCCC"}},
      {QString(25, 'X'), 10, {QString(10, 'X'), QString(10, 'X'), QString(5, 'X')}},
      {"", 10, {""}},
      {"  BREVE ", 10, {"BREVE"}},
  };
  for (const Caso& c : casos) {
    const QStringList p = ModExpe::PartesTextoLineas(c.texto, c.ancho);
    EXPECT_EQ(p, c.partes) << c.texto.toStdString();
    for (const QString& s : p) EXPECT_LE(s.size(), c.ancho);
  }
}

ModExpe::DatosExpediente datosTrafico() {
  ModExpe::DatosExpediente d;
  d.Ges_des = "TRANSFERENCIA";
  d.Exp_des = "VENTA DEL COCHE";
  d.Exp_ref = "1234BCD";
  d.Ref_mar = "SEAT";
  d.Ref_ModTipo = "IBIZA";
  d.Ref_Bas = "VSSZZZ6JZ1R000001";
  d.titular = "GARCIA PEREZ ANA";
  return d;
}

TEST(ModExpeTextos, LineasDescriptivas) {
  ModExpe::OpcionesLinea o;
  o.Linea = 1;
  o.Titular = 1;
  o.DatVeh = 1;
  // Not the first of its invoice, a short procedure and a plate.
  EXPECT_EQ(ModExpe::LineasDescriptivas(datosTrafico(), o, 50, false),
            (QStringList{" ", "GEST.: TRANSFERENCIA | MAT.: 1234BCD", "TITULAR: GARCIA PEREZ ANA", "SEAT  IBIZA", "."}));
  // The holder fits within 50 with a short name.
  auto d = datosTrafico();
  d.titular = "ANA";
  EXPECT_EQ(ModExpe::LineasDescriptivas(d, o, 50, false),
            (QStringList{" ", "GEST.: TRANSFERENCIA | MAT.: 1234BCD | TIT.: ANA", "SEAT  IBIZA", "."}));
  // A plate that passes 50 goes on its own line, also with long lines; the
  // holder then joins it within the line width.
  d.Ges_des = QString(40, 'G');
  EXPECT_EQ(ModExpe::LineasDescriptivas(d, o, 250, false),
            (QStringList{" ", "GEST.: " + QString(40, 'G'), "MATRICULA.: 1234BCD | TIT.: ANA", "SEAT  IBIZA", "."}));
  // The frame number, on its own line past the width; the procedure shows
  // the case file's description.
  o.TPComen = 1;
  o.Titular = 0;
  o.LLevarBastidor = true;
  EXPECT_EQ(ModExpe::LineasDescriptivas(datosTrafico(), o, 50, false),
            (QStringList{" ", "GEST.: VENTA DEL COCHE | MAT.: 1234BCD", "SEAT  IBIZA | Bastidor: VSSZZZ6JZ1R000001"}));
  d = datosTrafico();
  d.Ref_ModTipo = QString(30, 'M');
  EXPECT_EQ(ModExpe::LineasDescriptivas(d, o, 50, false).mid(2),
            (QStringList{"SEAT  " + QString(30, 'M'), "Bastidor: VSSZZZ6JZ1R000001"}));
  // Advisory: no plate, the holder only with TitularSM.
  ModExpe::DatosExpediente a;
  a.Ges_des = "ASESORIA";
  a.titular = "ANA";
  ModExpe::OpcionesLinea oa;
  oa.Linea = 1;
  oa.DatVeh = 1;
  EXPECT_EQ(ModExpe::LineasDescriptivas(a, oa, 50, false), (QStringList{" ", "GEST.: ASESORIA"}));
  oa.TitularSM = 1;
  EXPECT_EQ(ModExpe::LineasDescriptivas(a, oa, 50, false), (QStringList{" ", "GEST.: ASESORIA | TIT.: ANA"}));
  // First of an invoice: the reference of the procedure kind, here the
  // empty one, then a blank line.
  a.Cli_Refer2 = "PEDIDO 77";
  a.Ges_Tipo = 3;
  EXPECT_EQ(ModExpe::LineasDescriptivas(a, oa, 50, true), (QStringList{"", " ", "GEST.: ASESORIA | TIT.: ANA"}));
  a.Ges_Tipo = 1;
  EXPECT_EQ(ModExpe::LineasDescriptivas(a, oa, 50, true).first(), "PEDIDO 77");
  // Linea other than 1: nothing at all.
  o.Linea = 0;
  EXPECT_TRUE(ModExpe::LineasDescriptivas(datosTrafico(), o, 50, false).isEmpty());
  // Merged invoices: the plate always appended, never the holder.
  o.Linea = 1;
  o.TPComen = 0;
  d = datosTrafico();
  d.Ges_des = QString(48, 'G');
  EXPECT_EQ(ModExpe::LineasDescriptivasAgrupada(d, o, 50, false),
            (QStringList{"GEST.: " + QString(48, 'G') + " | MAT.: 1234BCD", "SEAT  IBIZA"}));
}

// Company 7 with procedure types, a vehicle, case concepts and the invoice
// text options, for the routines on the database.
struct Expedientes : ::testing::Test {
  Oficina o;
  ScriptedMessages m;
  QString tipoPrevio = MMain::TipoExpediente;
  bool largaPrevia = MMain::LineaLarga;
  Expedientes() {
    MMain::TipoExpediente = "G";
    MMain::LineaLarga = false;
    o.principal().execute("UPDATE Series SET ser_numfac = 0");
    o.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                          "(2021,7,'02','SIN IVA',0,'B')");
    o.bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (1, 'TRANSFERENCIA', 1)");
    o.bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_bas) VALUES "
                   "('1234BCD', 'SEAT', 'IBIZA', 'VSS1')");
    o.bd().execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, CExp_ctaimp, CExp_ctatasa) VALUES "
                   "(10, 'HONORARIOS', '705000001', '554000001')");
    o.bd().execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des) VALUES (11, 'TASAS')");
    o.bd().execute("UPDATE Clientes SET Cli_Ret = 15");
    for (const char* c : {"Linea", "TPComen", "DatVeh", "Titular", "TitularSM", "LLevarBastidor"}) opcion(c, "0");
  }
  ~Expedientes() override {
    MMain::TipoExpediente = tipoPrevio;
    MMain::LineaLarga = largaPrevia;
  }
  void opcion(const QString& clave, const QString& v) {
    Ficini::GrabarValorIni("Opciones", clave, v, FacAgr::FicheroIni());
  }
  void expediente(int num, int cli, const QString& ref = "", const QString& fag = "S", const QString& serie = "01",
                  int titular = 0) {
    o.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age, Exp_ges, Exp_des, Exp_ref, Exp_Serie, "
                   "Exp_fag, Exp_est, Exp_fin) VALUES (?,?,?,3,1,'VENTA',?,?,?,1,?)",
                   {num, titular ? titular : cli, cli, ref, serie, fag, QDate(2021, 5, 1)});
  }
  void linea(int exp, int lin, int con, const QString& des, double imp, double tasa = 0, double iva = 21,
             const QString& ret = "N", const QDate& fec = {2021, 5, 2}) {
    o.bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_tasa, lin_Iva, "
                   "lin_Ret, Lin_cage, Lin_lfac, Lin_lest) VALUES (?,?,?,?,?,?,?,?,?,4,'S','1')",
                   {exp, lin, fec, con, des, imp, tasa, iva, ret});
  }
  // The lines of an invoice in order: "concept|description|quantity|base|
  // rate|quota|fee|withholding|vat base|total|outlay|accounts|case file".
  QStringList lineas(int nfac, const QString& serie = "01", int ejer = 2021) {
    QStringList v;
    auto rs = o.bd().query("SELECT Con_cod, Fac_des, Fac_can, Fac_bas, fac_iva, Fac_cuo, Fac_rec, fac_ret, Fac_biva, "
                           "Fac_tli, Fac_sup, Fac_ctaimp, Fac_ctatasa, Lin_exp FROM LinFac WHERE Fac_cod = ? AND "
                           "Serie = ? AND Ejer = ? ORDER BY Fac_Lin",
                           {nfac, serie, ejer});
    for (; !rs->eof(); rs->moveNext()) {
      QStringList c;
      for (int i = 0; i < 14; ++i) {
        const QVariant x = rs->value(i);
        c << (x.typeId() == QMetaType::Double || x.typeId() == QMetaType::Float ? QString::number(x.toDouble())
                                                                                 : x.toString());
      }
      v << c.join("|");
    }
    return v;
  }
};

TEST_F(Expedientes, UnExpedienteLineaALinea) {
  expediente(5, 1, "1234BCD");
  const QString larga = QString("TRAMITE ").repeated(15).trimmed();  // 119 characters
  linea(5, 1, 10, "HONORARIOS", 100, 0, 21, "S", {2021, 5, 3});
  linea(5, 2, 11, "TASA DGT", 0, 25, 0, "N", {2021, 5, 2});
  linea(5, 3, 10, larga, 10, 0, 21, "N", {2021, 5, 4});
  o.bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_ldes, Lin_limp, Lin_lfac, Lin_lest) VALUES "
                 "(5, 4, 'EN CURSO', 7, 'S', '0')");
  o.bd().execute("INSERT INTO Entregas (Ent_Importe, Ent_Exp, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Cli, Ent_Lin) "
                 "VALUES (20, 5, 99, '01', 2020, 1, 1)");
  MMain::ControlTasas = "N";
  const auto r = ModExpe::DudereaExpediente(5, QDate(2021, 6, 1), true, 10, 0, "G", 2021, 0, "01", false);
  EXPECT_EQ(r, ModExpe::Resultado::Dudereado);
  EXPECT_EQ(MMain::ControlTasas, "N");  // the company's setting is back
  // No descriptive lines with "Linea" 0; lines in date order; the long
  // description cut at 45 after a blank.
  EXPECT_EQ(lineas(1), (QStringList{
                           "11|TASA DGT|1|0|0|0|25|0|0|0|1|||5",
                           "10|HONORARIOS|1|100|21|21|0|15|100|100|0|705000001|554000001|5",
                           "10|" + QString("TRAMITE ").repeated(5) + "|1|10|21|2.1|0|0|10|10|0|705000001|554000001|5",
                           "0|" + QString("TRAMITE ").repeated(5) + "|0|0|0|0|0|0|0|0|0|0|0|5",
                           "0|" + QString("TRAMITE ").repeated(5).trimmed() + "|0|0|0|0|0|0|0|0|0|0|0|5",
                       }));
  EXPECT_EQ(o.valor("SELECT Fac_CEmp FROM LinFac WHERE Fac_Lin = 1 AND Fac_cod = 1 AND Ejer = 2021").toInt(), 4);
  EXPECT_EQ(o.valor("SELECT Fac_dia FROM LinFac WHERE Fac_Lin = 4 AND Fac_cod = 1 AND Ejer = 2021").toDate(),
            QDate(2021, 5, 4));
  EXPECT_EQ(o.cuenta("LinExp WHERE Exp_num = 5 AND Lin_lest = '2'"), 3);
  EXPECT_EQ(o.cuenta("LinExp WHERE Exp_num = 5 AND Lin_lest = '0'"), 1);
  EXPECT_EQ(o.valor("SELECT Exp_est FROM Expedien WHERE Exp_num = 5").toInt(), 2);
  EXPECT_EQ(o.valor("SELECT Exp_nfac FROM Expedien WHERE Exp_num = 5").toString().trimmed(), "1");
  EXPECT_EQ(o.valor("SELECT Exp_FacEjer FROM Expedien WHERE Exp_num = 5").toInt(), 2021);
  // The payment on account moved from its older invoice; the header counts it
  // and the fee.
  EXPECT_EQ(o.cuenta("Entregas WHERE Ent_Fac = 1 AND Ent_FacEjer = 2021 AND Ent_FacSer = '01'"), 1);
  auto cab = o.bd().query("SELECT Cli_cod, Fac_Exp, Fac_Colab, Fac_fec, Fac_Ent, Fac_Tot FROM CabFac WHERE Serie = '01' "
                          "AND Ejer = 2021 AND Fac_cod = 1");
  ASSERT_FALSE(cab->eof());
  EXPECT_EQ(cab->value("Cli_cod").toInt(), 1);
  EXPECT_EQ(cab->value("Fac_Exp").toInt(), 5);
  EXPECT_EQ(cab->value("Fac_Colab").toInt(), 3);
  EXPECT_EQ(cab->value("Fac_fec").toDate(), QDate(2021, 6, 1));
  EXPECT_DOUBLE_EQ(cab->value("Fac_Ent").toDouble(), 20);
  EXPECT_DOUBLE_EQ(cab->value("Fac_Tot").toDouble(), 110 + 23.1 + 25 - 15);

  // Invoiced again into the same invoice, with new lines: after its last line,
  // the header computed again; the descriptive lines come first.
  opcion("Linea", "1");
  opcion("Titular", "1");
  opcion("DatVeh", "1");
  linea(5, 5, 10, "REVISION", 50);
  EXPECT_EQ(ModExpe::DudereaExpediente(5, QDate(2021, 6, 1), true, 0, 0, "G", 2021, 1, "01", false),
            ModExpe::Resultado::Dudereado);
  const QStringList l = lineas(1);
  EXPECT_EQ(l.mid(5), (QStringList{
                          "0| |0|0|0|0|0|0|0|0|0|0|0|5",
                          "0|GEST.: TRANSFERENCIA | MAT.: 1234BCD|0|0|0|0|0|0|0|0|0|0|0|5",
                          "0|TITULAR: GARCIA PEREZ ANA|0|0|0|0|0|0|0|0|0|0|0|5",
                          "0|SEAT  IBIZA|0|0|0|0|0|0|0|0|0|0|0|5",
                          "0|.|0|0|0|0|0|0|0|0|0|0|0|5",
                          "10|REVISION|1|50|21|10.5|0|0|50|50|0|705000001|554000001|5",
                      }));
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 1);
  EXPECT_DOUBLE_EQ(o.valor("SELECT Fac_Tot FROM CabFac WHERE Ejer = 2021 AND Fac_cod = 1").toDouble(),
                   110 + 23.1 + 25 - 15 + 60.5);
}

// A case file billed in two invoices: each line records the invoice that
// billed it, so deleting either invoice gives back only its own lines, and
// the next invoicing bills each line once.
TEST_F(Expedientes, UnExpedienteEnDosDudereasBorraCadaUnaSoloLoSuyo) {
  expediente(5, 1, "1234BCD");
  linea(5, 1, 10, "HONORARIOS", 100);
  MMain::ControlTasas = "N";
  ASSERT_EQ(ModExpe::DudereaExpediente(5, QDate(2021, 6, 1), true, 0, 0, "G", 2021, 0, "01", false),
            ModExpe::Resultado::Dudereado);
  linea(5, 2, 10, "REVISION", 50);
  ASSERT_EQ(ModExpe::DudereaExpediente(5, QDate(2021, 6, 2), true, 0, 0, "G", 2021, 0, "01", false),
            ModExpe::Resultado::Dudereado);
  const auto id = [this](int fac) {
    return o.valor("SELECT Fac_RegId FROM CabFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ?", {fac}).toString();
  };
  const auto deLinea = [this](int lin) {
    return o.valor("SELECT Lin_FacId FROM LinExp WHERE Exp_num = 5 AND Lin_lin = ?", {lin}).toString();
  };
  const auto estado = [this](int lin) {
    return o.valor("SELECT Lin_lest FROM LinExp WHERE Exp_num = 5 AND Lin_lin = ?", {lin}).toString();
  };
  ASSERT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 2);
  EXPECT_EQ(deLinea(1), id(1));
  EXPECT_EQ(deLinea(2), id(2));
  // The later one deleted: only its line is pending again.
  ASSERT_EQ(RutComu::BorraDuderea(2, "01", 2021, RutComu::IdentidadDuderea(MMain::ConexionBDEmpresa(), "01", 2021, 2)),
            "");
  EXPECT_EQ(estado(1), "2");
  EXPECT_EQ(estado(2), "1");
  ASSERT_EQ(ModExpe::DudereaExpediente(5, QDate(2021, 6, 3), true, 0, 0, "G", 2021, 0, "01", false),
            ModExpe::Resultado::Dudereado);
  // Each line billed once: 100 in the first invoice, 50 in the new one.
  EXPECT_EQ(o.cuenta("LinFac WHERE Ejer = 2021 AND Con_cod = 10"), 2);
  EXPECT_DOUBLE_EQ(o.valor("SELECT SUM(Fac_bas) FROM LinFac WHERE Ejer = 2021 AND Con_cod = 10").toDouble(), 150);
  // The earlier one deleted: only its line; the other stays billed by the new one.
  ASSERT_EQ(RutComu::BorraDuderea(1, "01", 2021, RutComu::IdentidadDuderea(MMain::ConexionBDEmpresa(), "01", 2021, 1)),
            "");
  EXPECT_EQ(estado(1), "1");
  EXPECT_EQ(estado(2), "2");
  EXPECT_EQ(deLinea(2), id(2));
}

TEST_F(Expedientes, RechazosSinEscribirNada) {
  expediente(5, 1, "1234BCD");
  linea(5, 1, 11, "TASA", 0, 25, 0);
  // Fee concept 12 missing: refused, the message at once through the seam.
  m.button(1);
  EXPECT_EQ(ModExpe::DudereaExpediente(5, QDate(2021, 6, 1), true, 12, 0, "G", 2021, 0, "01", false),
            ModExpe::Resultado::Rechazado);
  EXPECT_EQ(m.last().text, "No se puede Duderear el expediente: 5. No existe el concepto Honorarios. ");
  EXPECT_EQ(m.last().style & 0x70, 16);
  // Gathered instead when the caller asks.
  QStringList avisos;
  m.clear();
  EXPECT_EQ(ModExpe::DudereaExpedienteAgrupado(5, QDate(2021, 6, 1), true, "S", 12, 0, 2021, 1, "01", true, &avisos),
            ModExpe::Resultado::Rechazado);
  EXPECT_EQ(avisos, QStringList{"No se puede Duderear el expediente: 5. No existe el concepto Honorarios. "});
  EXPECT_TRUE(m.asked().empty());
  EXPECT_EQ(o.cuenta("LinFac WHERE Ejer = 2021") + o.cuenta("CabFac WHERE Ejer = 2021"), 0);
  // 10 and 11 where only 11 waits: accepted.
  EXPECT_EQ(ModExpe::DudereaExpediente(5, QDate(2021, 6, 1), true, 10, 11, "G", 2021, 0, "01", false),
            ModExpe::Resultado::Dudereado);
  // Nothing left to invoice.
  m.button(1);
  EXPECT_EQ(ModExpe::DudereaExpediente(5, QDate(2021, 6, 1), true, 0, 0, "G", 2021, 0, "01", false),
            ModExpe::Resultado::Rechazado);
  EXPECT_EQ(m.last().text, QString::fromUtf8("No existen líneas a duderear en el expediente: 5"));
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 1);
}

TEST_F(Expedientes, SerieBYVehiculoSinFicha) {
  // Series "02" of type B: no VAT nor withholding, the fee still in Fac_rec.
  // The plate has no vehicle record: invoiced without vehicle line.
  opcion("Linea", "1");
  opcion("DatVeh", "1");
  expediente(6, 1, "9999ZZZ", "S", "02");
  linea(6, 1, 10, "HONORARIOS", 100, 0, 21, "S");
  linea(6, 2, 11, "TASA", 0, 30, 0);
  EXPECT_EQ(ModExpe::DudereaExpediente(6, QDate(2021, 6, 1), true, 0, 0, "G", 2021, 0, "02", false),
            ModExpe::Resultado::Dudereado);
  EXPECT_EQ(lineas(1, "02"), (QStringList{
                                 "0| |0|0|0|0|0|0|0|0|0|0|0|6",
                                 "0|GEST.: TRANSFERENCIA | MAT.: 9999ZZZ|0|0|0|0|0|0|0|0|0|0|0|6",
                                 "10|HONORARIOS|1|100|0|0|0|0|100|100|0|705000001|554000001|6",
                                 "11|TASA|1|0|0|0|30|0|0|0|1|||6",
                             }));
  // The series empty: the paying client's series.
  o.bd().execute("UPDATE Clientes SET Cli_ser = '02' WHERE Cli_cod = 1");
  expediente(7, 1);
  linea(7, 1, 10, "OTRO", 10);
  EXPECT_EQ(ModExpe::DudereaExpediente(7, QDate(2021, 6, 1), true, 0, 0, "A", 2021, 0, "", true),
            ModExpe::Resultado::Dudereado);
  EXPECT_EQ(o.valor("SELECT Exp_nfac FROM Expedien WHERE Exp_num = 7").toString().trimmed(), "2");
  EXPECT_EQ(o.cuenta("CabFac WHERE Serie = '02' AND Ejer = 2021"), 2);
}

TEST_F(Expedientes, CuentasDelConcepto) {
  struct Caso {
    int concepto;
    QString imp, tasa;
  } casos[] = {{10, "705000001", "554000001"}, {11, "", ""}, {99, "0", "0"}, {0, "0", "0"}};
  for (const Caso& c : casos) {
    QString a, b;
    ModExpe::CuentasConcepto(c.concepto, a, b);
    EXPECT_EQ(a.trimmed(), c.imp) << c.concepto;
    EXPECT_EQ(b.trimmed(), c.tasa) << c.concepto;
  }
}

TEST_F(Expedientes, AgrupadaSumaLasLineasIguales) {
  for (int e = 1; e <= 4; ++e) expediente(e, 1, "1234BCD");
  for (int e = 1; e <= 3; ++e) {
    linea(e, 1, 10, "honorarios ", 50);
    linea(e, 2, 11, "TASA", 0, 20, 0);
    linea(e, 3, 0, "TEXTO", 5);
  }
  linea(4, 1, 10, "HONORARIOS", 60);  // another price
  linea(4, 2, 10, "HONORARIOS", 50, 0, 10);  // another rate
  MMain::ControlTasas = "S";
  for (int e = 1; e <= 4; ++e)
    EXPECT_EQ(ModExpe::DudereaExpedienteAgrupado(e, QDate(2021, 6, 1), true, "S", 10, 0, 2021, 1, "01", e == 1),
              ModExpe::Resultado::Dudereado);
  // Concept 10 and the fee merged three times (the fee line keeps the fee of
  // one, as the header counts it times the quantity); concept 0 never
  // merges; price or rate apart make lines of their own.
  EXPECT_EQ(lineas(1), (QStringList{
                           "10|honorarios|3|50|21|31.5|0|0|150|150|0|705000001|554000001|3",
                           "11|TASA|3|0|0|0|20|0|0|0|1|||3",
                           "0|TEXTO|1|5|21|1.05|0|0|5|5|0|0|0|1",
                           "0|TEXTO|1|5|21|1.05|0|0|5|5|0|0|0|2",
                           "0|TEXTO|1|5|21|1.05|0|0|5|5|0|0|0|3",
                           "10|HONORARIOS|1|60|21|12.6|0|0|60|60|0|705000001|554000001|4",
                           "10|HONORARIOS|1|50|10|5|0|0|50|50|0|705000001|554000001|4",
                       }));
  // The header against the lines by hand: the three fees of 20.00 once each;
  // bases 150 + 15 + 60 + 50, quotas 31.50 + 3.15 + 12.60 at 21 % and 5.00 at 10 %.
  EXPECT_NEAR(o.valor("SELECT Fac_rec FROM CabFac WHERE Ejer = 2021 AND Fac_cod = 1").toDouble(), 60.00, 0.001);
  EXPECT_NEAR(o.valor("SELECT Fac_Tot FROM CabFac WHERE Ejer = 2021 AND Fac_cod = 1").toDouble(),
              275.00 + 47.25 + 5.00 + 60.00, 0.001);
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 1);
  EXPECT_EQ(o.cuenta("Expedien WHERE Exp_est = 2 AND Exp_nfac = '1'"), 4);
  EXPECT_EQ(o.cuenta("LinExp WHERE Lin_lest = '2'"), 11);
}

TEST_F(Expedientes, AgrupadaTextosYSerieB) {
  // "Linea" missing counts as 1: descriptive lines for a case file marked "N".
  Ficini::GrabarValorIni("Opciones", "Linea", "", FacAgr::FicheroIni());
  opcion("DatVeh", "1");
  o.bd().execute("UPDATE Clientes SET Cli_Refer2 = 'SU PEDIDO 7', Cli_ser = '02' WHERE Cli_cod = 1");
  MMain::LineaLarga = true;  // the pieces stay at 45 all the same
  expediente(1, 1, "1234BCD", "N", "02");
  linea(1, 1, 10, QString("ABCDEFGHI ").repeated(10).trimmed(), 100, 25, 21, "S");
  EXPECT_EQ(ModExpe::DudereaExpedienteAgrupado(1, QDate(2021, 6, 1), true, "N", 0, 0, 2021, 1, "02", true),
            ModExpe::Resultado::Dudereado);
  // Type B: neither VAT nor withholding; a fee above 0 marks the outlay and
  // leaves no VAT base; pieces of at most 45.
  const QString p = QString("ABCDEFGHI ").repeated(4);
  EXPECT_EQ(lineas(1, "02"), (QStringList{
                                 "0|SU PEDIDO 7|0|0|0|0|0|0|0|0|0|0|0|1",
                                 "0| |0|0|0|0|0|0|0|0|0|0|0|1",
                                 "0|GEST.: TRANSFERENCIA | MAT.: 1234BCD|0|0|0|0|0|0|0|0|0|0|0|1",
                                 "0|SEAT  IBIZA|0|0|0|0|0|0|0|0|0|0|0|1",
                                 "10|" + p + "|1|100|0|0|25|0|0|100|1|705000001|554000001|1",
                                 "0|" + p + "|0|0|0|0|0|0|0|0|0|0|0|1",
                                 "0|ABCDEFGHI ABCDEFGHI|0|0|0|0|0|0|0|0|0|0|0|1",
                             }));
  // Not marked "N": no descriptive lines; the series empty takes the
  // client's, for the invoice and the payments on account. A traffic case
  // file whose plate has no vehicle record is refused with a message and left
  // as it was.
  expediente(2, 1, "1234BCD", "S", "02");
  linea(2, 1, 10, "OTRA", 1);
  o.bd().execute("INSERT INTO Entregas (Ent_Importe, Ent_Exp, Ent_Cli, Ent_Lin) VALUES (5, 2, 1, 1)");
  expediente(3, 1, "0000XXX", "S", "02");
  linea(3, 1, 10, "OTRA", 1);
  EXPECT_EQ(ModExpe::DudereaExpedienteAgrupado(2, QDate(2021, 6, 1), true, "S", 0, 0, 2021, 2, "", true),
            ModExpe::Resultado::Dudereado);
  EXPECT_EQ(lineas(2, "02"), QStringList{"10|OTRA|1|1|0|0|0|0|1|1|0|705000001|554000001|2"});
  EXPECT_EQ(o.cuenta("Entregas WHERE Ent_Exp = 2 AND Ent_FacSer = '02' AND Ent_Fac = 2"), 1);
  m.button(1);
  EXPECT_EQ(ModExpe::DudereaExpedienteAgrupado(3, QDate(2021, 6, 1), true, "S", 0, 0, 2021, 3, "02", true),
            ModExpe::Resultado::Rechazado);
  EXPECT_EQ(m.last().text,
            QString::fromUtf8("No se puede Duderear el expediente: 3. No existe el vehículo de la matrícula 0000XXX."));
  EXPECT_EQ(o.valor("SELECT Exp_est FROM Expedien WHERE Exp_num = 3").toInt(), 1);
  EXPECT_EQ(o.cuenta("CabFac WHERE Serie = '02'"), 2);
}

// The golden row of one invoice line, column by column, as GrabaLineaDuderea
// writes it.
QString filaLinFac(Oficina& o, int nfac, int lin, const QString& serie = "01") {
  auto rs = o.bd().query("SELECT serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_dia, Fac_can, Fac_des, Fac_bas, Fac_dto, "
                         "fac_iva, Fac_cuo, Fac_rec, fac_ret, Fac_cdto, Fac_biva, Fac_tli, Fac_sup, Fac_ctaimp, "
                         "Fac_ctatasa, Lin_exp, Lin_car, fac_deslin, Fac_CEmp, Fac_ExpFec FROM LinFac WHERE "
                         "Fac_cod = ? AND Fac_Lin = ? AND Serie = ? AND Ejer = 2021",
                         {nfac, lin, serie});
  if (rs->eof()) return "no row";
  QStringList c;
  for (int i = 0; i < 25; ++i) {
    const QVariant x = rs->value(i);
    if (x.typeId() == QMetaType::QDateTime || x.typeId() == QMetaType::QDate)
      c << x.toDate().toString("dd/MM/yyyy");
    else if (x.typeId() == QMetaType::Double || x.typeId() == QMetaType::Float)
      c << QString::number(x.toDouble(), 'g', 12);
    else
      c << x.toString().trimmed();
  }
  return c.join("|");
}

// The fee control is on while the call runs and the company's value is back
// after a run, a refusal and a failure; a failure leaves no row at all.
TEST_F(Expedientes, ControlTasasVuelveAlValorDeLaEmpresa) {
  expediente(5, 1);
  linea(5, 1, 10, "HONORARIOS", 100.5, 20.25, 21, "S");
  o.bd().execute("UPDATE LinExp SET Lin_cage = 1234");
  for (const char* previo : {"N", ""}) {
    MMain::ControlTasas = previo;
    m.button(1);
    EXPECT_EQ(ModExpe::DudereaExpediente(5, QDate(2021, 6, 1), true, 12, 0, "A", 2021, 0, "01", false),
              ModExpe::Resultado::Rechazado);
    EXPECT_EQ(MMain::ControlTasas, previo);
  }
  // A failure part-way (the payments on account cannot be moved): nothing kept.
  MMain::ControlTasas = "N";
  o.bd().execute("DROP TABLE Entregas");
  EXPECT_THROW(ModExpe::DudereaExpediente(5, QDate(2021, 6, 1), true, 0, 0, "A", 2021, 0, "01", false), db::Error);
  EXPECT_EQ(MMain::ControlTasas, "N");
  EXPECT_EQ(o.cuenta("LinFac WHERE Ejer = 2021") + o.cuenta("CabFac WHERE Ejer = 2021"), 0);
  EXPECT_EQ(o.cuenta("LinExp WHERE Lin_lest = '1'"), 1);
  EXPECT_EQ(o.valor("SELECT Exp_est FROM Expedien WHERE Exp_num = 5").toInt(), 1);
  o.bd().execute("CREATE TABLE Entregas (Ent_Importe FLOAT, Ent_Exp INT, Ent_Fac INT, Ent_FacSer NVARCHAR(2), "
                 "Ent_FacEjer SMALLINT, Ent_NAlb INT, Ent_Cli INT NOT NULL, Ent_Lin INT NOT NULL)");
  // A run: the fee counted in the header under fee control, the setting back;
  // the employee 1234 whole.
  EXPECT_EQ(ModExpe::DudereaExpediente(5, QDate(2021, 6, 1), true, 0, 0, "A", 2021, 0, "01", false),
            ModExpe::Resultado::Dudereado);
  EXPECT_EQ(MMain::ControlTasas, "N");
  EXPECT_EQ(filaLinFac(o, 1, 1),
            "01|2021|1|1|10|02/05/2021|1|HONORARIOS|100.5|0|21|21.105|20.25|15.075|0|100.5|100.5|0|705000001|"
            "554000001|5|0|0|1234|01/01/1900");
  // The header's parts in cents: 100.50 + 21.11 (or 21.10) + 20.25 - 15.08 (or 15.07).
  EXPECT_NEAR(o.valor("SELECT Fac_Tot FROM CabFac WHERE Ejer = 2021 AND Fac_cod = 1").toDouble(), 126.78, 0.011);
}

// Payments on account that belonged to invoice 3 leave it with its totals
// computed again; its posting state stays.
TEST_F(Expedientes, LasEntregasDejanLaOtraDudereaRecalculada) {
  expediente(4, 1);
  linea(4, 1, 10, "CONSULTA", 80.25);
  ASSERT_EQ(ModExpe::DudereaExpediente(4, QDate(2021, 6, 1), true, 0, 0, "A", 2021, 3, "01", false),
            ModExpe::Resultado::Dudereado);
  expediente(5, 1);
  linea(5, 1, 10, "HONORARIOS", 100);
  o.bd().execute("INSERT INTO Entregas (Ent_Importe, Ent_Exp, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Cli, Ent_Lin) "
                 "VALUES (30.5, 5, 3, '01', 2021, 1, 1), (10, 5, 3, '01', 2021, 1, 2)");
  RutComu::ActualizaTotalesDuderea(3, "01", 2021, true, "-1");
  auto cabecera = [&](int nfac) {
    auto rs = o.bd().query("SELECT Fac_bas, Fac_Cuo21, Fac_Ent, Fac_Tot, Fac_EstCon, Fac_Exp FROM CabFac WHERE "
                           "Serie = '01' AND Ejer = 2021 AND Fac_cod = ?",
                           {nfac});
    if (rs->eof()) return QString("no row");
    return QString::number(rs->value(0).toDouble()) + "|" + QString::number(rs->value(1).toDouble()) + "|" +
           QString::number(rs->value(2).toDouble()) + "|" + QString::number(rs->value(3).toDouble()) + "|" +
           rs->value(4).toString().trimmed() + "|" + rs->value(5).toString();
  };
  EXPECT_EQ(cabecera(3), "80.25|16.8525|40.5|97.1|C|4");
  ASSERT_EQ(ModExpe::DudereaExpediente(5, QDate(2021, 6, 1), true, 0, 0, "A", 2021, 0, "01", false),
            ModExpe::Resultado::Dudereado);
  EXPECT_EQ(cabecera(3), "80.25|16.8525|0|97.1|C|4");
  EXPECT_EQ(cabecera(4), "100|21|40.5|121||5");
  EXPECT_EQ(o.cuenta("Entregas WHERE Ent_Fac = 4 AND Ent_FacSer = '01' AND Ent_FacEjer = 2021"), 2);
}

// A case file without procedure type, paying client or series is refused
// with a message naming it, through avisos, and nothing is written.
TEST_F(Expedientes, SinTramiteClienteOSerieSeRechazaConMensaje) {
  o.bd().execute("UPDATE Clientes SET Cli_ser = ''");
  expediente(5, 1, "1234BCD");
  o.bd().execute("UPDATE Expedien SET Exp_ges = 99 WHERE Exp_num = 5");
  expediente(6, 77, "1234BCD");
  expediente(7, 1, "1234BCD");
  for (int e : {5, 6, 7}) linea(e, 1, 10, "HONORARIOS", 100);
  const struct {
    int expediente;
    QString serie, mensaje;
  } casos[] = {
      {5, "01", QString::fromUtf8("No se puede Duderear el expediente: 5. No existe el expediente o su trámite.")},
      {6, "01", "No se puede Duderear el expediente: 6. No existe el cliente a duderear 77."},
      {7, "", "No se puede Duderear el expediente: 7. No tiene serie de duderea."},
  };
  for (const auto& c : casos)
    for (bool agrupada : {false, true}) {
      QStringList avisos;
      const auto r = agrupada ? ModExpe::DudereaExpedienteAgrupado(c.expediente, QDate(2021, 6, 1), true, "S", 0, 0,
                                                                   2021, 0, c.serie, true, &avisos)
                              : ModExpe::DudereaExpediente(c.expediente, QDate(2021, 6, 1), true, 0, 0, "A", 2021, 0,
                                                           c.serie, false, &avisos);
      EXPECT_EQ(r, ModExpe::Resultado::Rechazado) << c.expediente << agrupada;
      EXPECT_EQ(avisos, QStringList{c.mensaje}) << c.expediente << agrupada;
    }
  EXPECT_TRUE(m.asked().empty());
  EXPECT_EQ(o.cuenta("LinFac WHERE Ejer = 2021") + o.cuenta("CabFac WHERE Ejer = 2021"), 0);
  EXPECT_EQ(o.cuenta("LinExp WHERE Lin_lest = '1'"), 3);
}

// Rounding follows the e-invoice calculation: 2 decimals with it on, 6
// without; the base is never rounded. A number given and not yet used opens
// a new header with that number.
TEST_F(Expedientes, DecimalesSegunEDudereaActiva) {
  const bool previa = MMain::EDudereaActiva;
  const struct {
    bool eduderea;
    int expediente, nfac;
    QString fila;
  } casos[] = {
      {false, 5, 50,
       "01|2021|50|1|10|02/05/2021|1|HONORARIOS|10.125|0|21|2.12625|0.005|1.51875|0|10.125|10.125|0|705000001|"
       "554000001|5|0|0|4|01/01/1900"},
      {true, 6, 51,
       "01|2021|51|1|10|02/05/2021|1|HONORARIOS|10.125|0|21|2.13|0.01|1.52|0|10.13|10.13|0|705000001|"
       "554000001|6|0|0|4|01/01/1900"},
  };
  for (const auto& c : casos) {
    MMain::EDudereaActiva = c.eduderea;
    expediente(c.expediente, 1);
    linea(c.expediente, 1, 10, "HONORARIOS", 10.125, 0.005, 21, "S");
    EXPECT_EQ(ModExpe::DudereaExpediente(c.expediente, QDate(2021, 6, 1), true, 0, 0, "A", 2021, c.nfac, "01", false),
              ModExpe::Resultado::Dudereado);
    EXPECT_EQ(filaLinFac(o, c.nfac, 1), c.fila) << c.eduderea;
    EXPECT_EQ(o.cuenta("CabFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ?", {c.nfac}), 1);
  }
  MMain::EDudereaActiva = previa;
  // Grouped on a series of type "B": neither VAT nor withholding, the fee kept.
  expediente(8, 1, "1234BCD", "S", "02");
  linea(8, 1, 10, "HONORARIOS", 100.5, 25.5, 21, "S");
  EXPECT_EQ(ModExpe::DudereaExpedienteAgrupado(8, QDate(2021, 6, 1), true, "S", 0, 0, 2021, 1, "02", true),
            ModExpe::Resultado::Dudereado);
  EXPECT_EQ(filaLinFac(o, 1, 1, "02"),
            "02|2021|1|1|10|01/06/2021|1|HONORARIOS|100.5|0|0|0|25.5|0|0|0|100.5|1|705000001|554000001|8|0|0|0|"
            "01/01/1900");
}

}  // namespace

TEST_F(Expedientes, UnaCorridaLeeLasOpcionesUnaVez) {
  opcion("DatVeh", "1");
  {
    const ModExpe::OpcionesDeLaCorrida corrida;
    opcion("DatVeh", "0");
    opcion("Linea", "2");
    // The run's case files see the options as they were when it began.
    EXPECT_EQ(ModExpe::LeeOpcionesLinea().DatVeh, 1);
    EXPECT_EQ(ModExpe::LeeOpcionesLinea().Linea, 0);
  }
  // Once it ends the file is read again.
  EXPECT_EQ(ModExpe::LeeOpcionesLinea().DatVeh, 0);
  EXPECT_EQ(ModExpe::LeeOpcionesLinea().Linea, 2);
}
