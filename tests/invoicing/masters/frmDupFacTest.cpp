// The duplication of an invoice.
#include "support/EmpresaPrueba.h"
#include "ini/Ficini.h"
#include "invoicing/masters/Series.h"
#include "invoicing/masters/frmDupFac.h"
#include "invoicing/masters/frmDupFacLogica.h"
#include "startup/Configuracion.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

namespace {

struct Duplicado : ::testing::Test {
  Empresa e;
  ScriptedMessages m;
  Series::Selector anterior = Series::EligeSerie();
  void SetUp() override {
    e.cliente(4);
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_ven, Fac_Exp, Fac_Colab, Fac_tot, "
                   "Fac_est, Fac_Ent, Fac_EstCon, Fac_Bas, fac_bas21, fac_cuo21, fac_br0, Fac_TVenta) "
                   "VALUES ('01', 2020, 8, 4, ?, ?, 33, 2, 121, 'PAGADA', 20, 'C', 100, 100, 21, 5, 'E')",
                   {QDate(2020, 3, 2), QDate(2020, 4, 2)});
    for (int l : {1, 2})
      e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, Fac_can, Fac_bas, fac_iva, "
                     "Fac_dia, Lin_exp, Lin_car) VALUES ('01', 2020, 8, ?, 3, 'LINEA', 1, 50, 21, ?, 9, 9)",
                     {l, QDate(2020, 3, l)});
    e.bd().execute("INSERT INTO LinFacAux (serie, ejer, Fac_cod, Fac_Lin, Fac_des) VALUES ('01', 2020, 8, 2, 'TEXTO')");
    e.bd().execute("INSERT INTO FicMov (Ejer, Serie, FM_NumFac, FM_Concod, FM_Lin, FM_Sal) VALUES (2020, '01', 8, 3, 1, 2)");
    e.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod) VALUES ('01', 2020, 8)");
    Series::EligeSerie() = [](const QString& t, std::int32_t, bool) { return t == "ZZ" ? QString() : t; };
  }
  void TearDown() override { Series::EligeSerie() = anterior; }
  frmDupFacLogica dialogo() {
    frmDupFacLogica d;
    d.IniciaCampos();
    d.Txtser1 = "01";
    d.txtEjer = frmDupFacLogica::FormateaEjercicio("20");
    d.Txtcod1 = "8";
    d.Txtser2 = "02";
    d.txtCod2 = "5";
    d.txtFecFac = QDate(2021, 6, 1);
    return d;
  }
};

TEST_F(Duplicado, CopiaCabeceraLineasTextosYStock) {
  frmDupFacLogica d = dialogo();
  EXPECT_EQ(d.txtEjer, "2020");
  EXPECT_EQ(frmDupFacLogica::FormateaEjercicio("21"), "2021");
  EXPECT_EQ(frmDupFacLogica::FormateaEjercicio("5"), "2005");
  ASSERT_EQ(d.ValidaDuplicado(0, true), 0);
  ASSERT_TRUE(d.Duplica());
  auto c = e.bd().query("SELECT * FROM CabFac WHERE Serie = '02' AND Ejer = 2021 AND Fac_cod = 5");
  ASSERT_FALSE(c->eof());
  EXPECT_EQ(c->value("Fac_fec").toDate(), QDate(2021, 6, 1));
  EXPECT_EQ(c->value("Fac_ven").toDate(), QDate(1900, 1, 1));
  EXPECT_EQ(c->value("Fac_est").toString(), "DEBIDA");
  EXPECT_EQ(c->value("Fac_EstCon").toString(), "N");
  EXPECT_EQ(c->value("Fac_EstCGtos").toString(), "N");
  EXPECT_EQ(c->value("Fac_Exp").toInt(), 0);
  EXPECT_EQ(c->value("Fac_LinSop").toInt(), 0);
  EXPECT_EQ(c->value("Cli_cod").toInt(), 4);
  EXPECT_DOUBLE_EQ(c->value("Fac_tot").toDouble(), 121);
  EXPECT_DOUBLE_EQ(c->value("Fac_Ent").toDouble(), 20);
  EXPECT_DOUBLE_EQ(c->value("fac_cuo21").toDouble(), 21);
  EXPECT_DOUBLE_EQ(c->value("fac_br0").toDouble(), 5);
  EXPECT_EQ(c->value("Fac_TVenta").toString(), "E");
  auto l = e.bd().query("SELECT Fac_dia, Lin_exp, Lin_car, Fac_des FROM LinFac WHERE Serie = '02' AND Ejer = 2021 "
                        "ORDER BY Fac_Lin");
  ASSERT_EQ(l->recordCount(), 2);
  EXPECT_EQ(l->value(0).toDate(), QDate(2021, 6, 1));  // unticked: every line takes the new date
  EXPECT_EQ(l->value(1).toInt(), 0);
  EXPECT_EQ(l->value(2).toInt(), 0);
  EXPECT_EQ(e.cuenta("LinFacAux WHERE serie = '02' AND ejer = 2021 AND Fac_cod = 5 AND Fac_Lin = 2"), 1);
  EXPECT_EQ(e.cuenta("FicMov WHERE Serie = '02' AND Ejer = 2021 AND FM_NumFac = 5 AND FM_Sal = 2"), 1);
  EXPECT_EQ(e.cuenta("DatFacAux"), 1);  // the extra data is not copied
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "MantenerFecConce", Configuracion::ZerorivuIni), "N");
  // ticked: the lines keep their dates, and the choice is remembered
  d.txtCod2 = "6";
  d.chkFecCon = true;
  ASSERT_TRUE(d.Duplica());
  l = e.bd().query("SELECT Fac_dia FROM LinFac WHERE Serie = '02' AND Fac_cod = 6 ORDER BY Fac_Lin");
  EXPECT_EQ(l->value(0).toDate(), QDate(2020, 3, 1));
  frmDupFacLogica otro;
  otro.IniciaCampos();
  EXPECT_TRUE(otro.chkFecCon);
  EXPECT_EQ(otro.txtEjer, "2021");
}

TEST_F(Duplicado, UnFalloAMitadNoDejaNada) {
  frmDupFacLogica d = dialogo();
  ASSERT_EQ(d.ValidaDuplicado(0, true), 0);
  e.bd().execute("DROP TABLE FicMov");  // the fourth copy fails
  EXPECT_THROW(d.Duplica(), db::Error);
  EXPECT_EQ(e.cuenta("CabFac WHERE Serie = '02'"), 0);
  EXPECT_EQ(e.cuenta("LinFac WHERE Serie = '02'"), 0);
  EXPECT_EQ(e.cuenta("LinFacAux WHERE serie = '02'"), 0);
}

TEST_F(Duplicado, ValidacionEnSuOrden) {
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec) VALUES ('02', 2021, 3, ?)", {QDate(2021, 7, 1)});
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec) VALUES ('02', 2021, 9, ?)", {QDate(2021, 1, 1)});
  struct Caso {
    std::function<void(frmDupFacLogica&)> cambia;
    int campo;
    QString texto;
  };
  const std::vector<Caso> casos{
      {[](frmDupFacLogica& d) { d.Txtser1 = "ZZ"; }, 1, {}},
      {[](frmDupFacLogica& d) { d.Txtcod1 = "77"; }, 2, "La duderea especificada no existe."},
      {[](frmDupFacLogica& d) { d.txtCod2 = "0"; }, 4, "Debe especificar un número de duderea."},
      {[](frmDupFacLogica& d) { d.txtCod2 = "3"; }, 4, "Ya existe una DUDEREA con el mismo número. Imposible duplicar."},
      {[](frmDupFacLogica& d) { d.txtFecFac = {}; }, 5, "Debe cubir la fecha de la nueva duderea."},
      {[](frmDupFacLogica& d) { d.txtCod2 = "4"; }, 5,
       "Existen ZERORIVU anteriores con Fecha Superior a la Fecha especificada."},
  };
  for (const Caso& c : casos) {
    frmDupFacLogica d = dialogo();
    c.cambia(d);
    if (!c.texto.isEmpty()) m.button(seam::Ok);
    EXPECT_EQ(d.ValidaDuplicado(0, true), c.campo) << c.texto.toStdString();
    if (!c.texto.isEmpty()) { EXPECT_EQ(m.last().text, c.texto); }
    if (c.campo == 1) { EXPECT_EQ(d.Txtser1, "1"); }
  }
  // a number below invoices dated earlier is accepted; numbers above are not compared
  frmDupFacLogica d = dialogo();
  d.txtCod2 = "2";
  EXPECT_EQ(d.ValidaDuplicado(5, false), 0);
  // no number: the picker; leaving it without a choice fails
  frmDupFacLogica::EligeDuderea() = [](frmDupFacLogica& x) { x.Txtcod1.clear(); };
  d.Txtcod1 = "0";
  EXPECT_EQ(d.ValidaDuplicado(2, false), 2);
  EXPECT_EQ(d.Txtcod1, "0");
  EXPECT_TRUE(d.Txtser1.isEmpty());
  // the picker's query is bound and lists the invoices of the year
  d.txtEjer = "2020";
  QVariantList p;
  auto rs = e.bd().query(d.SentenciaEligeDuderea(p), p);
  ASSERT_EQ(rs->recordCount(), 0);  // client 4 has no address row in the register
}

// The number taken by another workstation between the check and the copy:
// the refusal is shown once the unit has been undone, so while it waits
// another workstation numbers an invoice at once; nothing is copied.
TEST_F(Duplicado, ElNumeroTomadoSeDiceTrasDeshacerLaUnidad) {
  frmDupFacLogica d = dialogo();
  ASSERT_EQ(d.ValidaDuplicado(0, true), 0);
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec) VALUES ('02', 2021, 5, ?)", {QDate(2021, 5, 1)});
  QStringList dichos;
  QString otro;
  const seam::Presenter antes = seam::setPresenter([&](const seam::Request& q) {
    dichos << q.text;
    EXPECT_FALSE(db::openWriteUnit());
    QProcess p;
    p.start(NUMERADOR_PRUEBA, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "03", "1"});
    p.waitForFinished(120000);
    otro = QString::fromLatin1(p.readAllStandardOutput().trimmed() + p.readAllStandardError());
    return seam::Answer{};
  });
  const bool duplicada = d.Duplica();
  seam::setPresenter(antes);
  EXPECT_FALSE(duplicada);
  EXPECT_EQ(dichos, QStringList{"Ya existe una DUDEREA con el mismo número. Imposible duplicar."});
  EXPECT_EQ(otro, "1");
  EXPECT_EQ(e.cuenta("LinFac WHERE Serie = '02'"), 0);
  EXPECT_EQ(e.cuenta("CabFac WHERE Serie = '03' AND Ejer = 2021 AND Fac_cod = 1"), 1);
}

TEST_F(Duplicado, VentanaDuplicaYMuestraLaNueva) {
  frmDupFac f;
  f.show();
  EXPECT_EQ(f.txtEjer->text(), "2021");
  std::tuple<int, QString, int> mostrada;
  frmDupFac::Duplicada() = [&](std::int32_t n, const QString& s, std::int32_t y) { mostrada = {n, s, y}; };
  f.Txtser1->setText("01");
  f.txtEjer->setText("20");
  Q_EMIT f.txtEjer->returnPressed();
  EXPECT_EQ(f.txtEjer->text(), "2020");
  f.Txtcod1->setText("8");
  f.Txtser2->setText("02");
  EXPECT_EQ(f.TSerCrea->text(), "1");
  f.txtCod2->setText("1");
  f.txtFecFac->setDate(QDate(2021, 6, 1));
  f.chkFecCon->setChecked(true);
  EXPECT_TRUE(f.grab().save(QCoreApplication::applicationDirPath() + "/frmdupfac.png"));
  m.button(seam::No);
  f.Cmdaceptar->click();
  EXPECT_TRUE(f.Txtser1->text().isEmpty());  // No resets the fields
  EXPECT_EQ(f.txtEjer->text(), "2021");
  f.Txtser1->setText("01");
  f.txtEjer->setText("2020");
  f.Txtcod1->setText("8");
  f.Txtser2->setText("02");
  f.txtCod2->setText("1");
  m.button(seam::Yes).button(seam::Ok);
  f.Cmdaceptar->click();
  EXPECT_EQ(m.last().text, " Proceso terminado.");
  EXPECT_EQ(mostrada, std::make_tuple(1, QString("02"), 2021));
  EXPECT_EQ(e.cuenta("LinFac WHERE Serie = '02' AND Ejer = 2021 AND Fac_cod = 1"), 2);
  frmDupFac::Duplicada() = nullptr;
}

}  // namespace
