// The client, supplier, collaborator, administration, accounting-company and
// centre pickers, on both engines.
#include "ElegirCodigosPrueba.h"

#include "foundation/TorRCom.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QWidget>

using elegir_prueba::Oficina;

namespace {

struct Clientes : Oficina {
  void SetUp() override {
    Oficina::SetUp();
    persona("A01", "GARCIA", "LOPEZ", "ANA", "ALBA SL");
    persona("A02", "GARRIDO", "RUIZ", "LUIS", "");
    persona("A03", "D'ALBA", "SANZ", "EVA", "ALBA ROSA SA");
    persona("A04", "MARTIN", "GIL", "PEDRO");
    cliente(1, "A01", 1);
    cliente(12, "A03", 0, "S");
    cliente(1045, "A02", 0, "", "CLIENTE DE BAJA");
    cliente(2045, "A04");
  }
  QString elige(const QString& texto, bool crear = false, const QString& filtro = {}, bool baja = false,
                const QString& filtroLista = {}) {
    campo.setText(texto);
    QString codigo = texto;
    return ComunF::EligeCliente(codigo, &campo, crear, filtro, QString(), baja, filtroLista);
  }
};

}  // namespace

TEST_F(Clientes, ListsNameAndTradeNameSearches) {
  // empty: every client by code; closed without a choice: "-1"
  auto v = pick();
  EXPECT_EQ(elige(""), "-1");
  EXPECT_EQ(v->filas, QStringList({"1", "12", "1045", "2045"}));
  EXPECT_EQ(v->columnas, QStringList({"Cliente", "Nombre", "Agente"}));
  EXPECT_EQ(v->orden, 1);
  EXPECT_EQ(v->cabecera, "Selección de Clientes");
  EXPECT_EQ(v->texto, "Cliente as Crear: ");
  EXPECT_EQ(campo.Tag(), "");

  // a name, by name; an apostrophe stays part of it
  v = pick("1045");
  EXPECT_EQ(elige("Gar"), "1045");
  EXPECT_EQ(v->filas, QStringList({"1", "1045"}));
  EXPECT_EQ(v->orden, 2);
  EXPECT_EQ(campo.Tag(), "GARRIDO RUIZ LUIS");
  v = pick("12");
  EXPECT_EQ(elige("D'AL"), "12");
  EXPECT_EQ(v->filas, QStringList({"12"}));

  // trade names: "-" or "/" first; the pattern comes back without it
  campo.setText("-alb");
  QString codigo = "-alb";
  v = pick();
  EXPECT_EQ(ComunF::EligeCliente(codigo, &campo, false, {}, {}, false, {}), "-1");
  EXPECT_TRUE(v->sql.contains("LIKE 'alb%'", Qt::CaseInsensitive)) << v->sql.toStdString();
  EXPECT_EQ(v->filas, QStringList({"12", "1"}));  // by trade name
  EXPECT_EQ(v->columnas, QStringList({"Cliente", "Razon Social", "Agente"}));
  v = pick();
  EXPECT_EQ(elige("/"), "-1");
  EXPECT_EQ(v->filas, QStringList({"12", "1"}));  // only clients with a trade name

  // "*" and "+" before letters: nothing at all
  EXPECT_EQ(elige("*abc"), "");
  EXPECT_EQ(elige("+abc"), "");
  EXPECT_EQ(campo.Text(), "+abc");
  EXPECT_TRUE(msgs.asked().empty());

  // numbers: the integer part of the absolute value
  for (const QString t : {"-12", "0012", "12,7", "+12"}) {
    campo.setTag("x");
    EXPECT_EQ(elige(t), "12") << t.toStdString();
    EXPECT_EQ(campo.Tag(), "D'ALBA SANZ EVA");
  }
  EXPECT_EQ(elige("99"), "");
  EXPECT_EQ(campo.Text(), "99");
}

TEST_F(Clientes, SecondCodeColumnAndOrder) {
  empresa().execute("UPDATE Clientes SET cli_cod2 = 'B7' WHERE Cli_cod = 1045");
  empresa().execute("UPDATE Clientes SET cli_cod2 = 'A9' WHERE Cli_cod = 1");
  auto v = pick();
  EXPECT_EQ(elige(""), "-1");
  EXPECT_EQ(v->columnas, QStringList({"Cliente", "Código", "Nombre", "Agente"}));
  v = pick();
  EXPECT_EQ(elige("GAR"), "-1");
  EXPECT_EQ(v->orden, 2);
  EXPECT_EQ(v->filas, QStringList({"1", "1045"}));  // by the second code
  v = pick();
  EXPECT_EQ(elige("/"), "-1");
  EXPECT_EQ(v->columnas, QStringList({"Cliente", "Código", "Razon Social", "Agente"}));
  // the validation reads the name after the second code
  EXPECT_EQ(elige("1045"), "1045");
  EXPECT_EQ(campo.Tag(), "GARRIDO RUIZ LUIS");
}

TEST_F(Clientes, GivenUpCodesAndWithdrawnClients) {
  const QString activos = "IsNull(Cli_Baja,'')<>'S'";
  // a given-up code: every client ending in its last three digits, without the caller's conditions
  auto v = pick("2045");
  EXPECT_EQ(elige("1045", false, {}, true, "Cli_cod < 2000 AND " + activos), "2045");
  EXPECT_EQ(v->filas, QStringList({"1045", "2045"}));
  // a code that is not given up is validated directly
  EXPECT_EQ(elige("2045", false, {}, true, activos), "2045");

  // withdrawn: never listed by that caller, but accepted by code with a warning
  v = pick();
  EXPECT_EQ(elige("", false, {}, false, activos), "-1");
  EXPECT_FALSE(v->filas.contains("12"));
  msgs.button(seam::Ok);
  EXPECT_EQ(elige("12", false, {}, false, activos), "12");
  EXPECT_EQ(msgs.last().text, "El Cliente seleccionado está de baja.");
  EXPECT_EQ(msgs.last().style, 64);
  EXPECT_EQ(campo.Tag(), "D'ALBA SANZ EVA");
  // without the list condition there is no warning
  msgs.clear();
  EXPECT_EQ(elige("12"), "12");
  EXPECT_TRUE(msgs.asked().empty());
}

TEST_F(Clientes, CreationPromptAndTheClientWindow) {
  // no client window yet: the user is told; the field is emptied
  msgs.button(seam::Ok);
  EXPECT_EQ(elige("1234567", true), "");
  EXPECT_EQ(msgs.last().text, " El Cliente No Existe.");
  EXPECT_EQ(campo.Text(), "");

  // seven digits: the lowest free code is proposed, then the invoicing client window
  auto fac = std::make_shared<Ventana>();
  ElegirCodigos::Aperturas().FrmcliFac = ventana(fac, [this] { cliente(2, "A04"); });
  msgs.button(seam::Yes);
  campo.setText("1234567");
  QString codigo = "1234567";
  EXPECT_EQ(ComunF::EligeCliente(codigo, &campo, true, {}, "B99", false, {}), "2");
  EXPECT_EQ(codigo, "2");
  ASSERT_EQ(fac->abiertas.size(), 1u);
  EXPECT_EQ(fac->abiertas[0].codigo, "2");
  EXPECT_EQ(fac->abiertas[0].nif, "B99");
  EXPECT_EQ(fac->abiertas[0].tag, "crea_cli");
  EXPECT_EQ(campo.Tag(), "MARTIN GIL PEDRO");

  // refused: empty, and the field emptied
  msgs.button(seam::No);
  EXPECT_EQ(elige("77", true), "");
  EXPECT_EQ(msgs.last().text, " El Cliente No Existe. ¿ Desea Crearlo ?");
  EXPECT_EQ(campo.Text(), "");

  // with the newer case-file window open, its client card; the code it saved under comes back
  QWidget expediente;
  expediente.setObjectName("frmExpeS");
  auto exps = std::make_shared<Ventana>();
  ElegirCodigos::Aperturas().frmCliExpS = ventana(exps, [this] { cliente(78, "A02"); }, "78");
  msgs.button(seam::Yes);
  EXPECT_EQ(elige("77", true), "78");
  ASSERT_EQ(exps->abiertas.size(), 1u);
  EXPECT_EQ(exps->abiertas[0].codigo, "77");
  EXPECT_EQ(fac->abiertas.size(), 1u);

  // no clients at all: a seven-digit code cannot be replaced
  empresa().execute("DELETE FROM Clientes");
  msgs.button(seam::Ok);
  EXPECT_EQ(elige("1234567", true), "");
  EXPECT_EQ(msgs.last().text, "El código de cliente no puede ser mayor de 6 dígitos");
  EXPECT_EQ(msgs.last().style, 16);
  EXPECT_EQ(campo.Text(), "");
}

TEST_F(Clientes, TheCreationPromptSeesCaseFileWindowsInsideTheMainWindow) {
  // the classic case-file window open as a child of the main window's MDI area
  QMainWindow principal;
  auto* area = new QMdiArea(&principal);
  principal.setCentralWidget(area);
  auto* expediente = new QWidget;
  expediente->setObjectName("frmExpe");
  area->addSubWindow(expediente);
  auto fac = std::make_shared<Ventana>(), exp = std::make_shared<Ventana>(), exps = std::make_shared<Ventana>();
  ElegirCodigos::Aperturas().FrmcliFac = ventana(fac);
  ElegirCodigos::Aperturas().frmCliExp = ventana(exp, [this] { cliente(79, "A02"); }, "79");
  ElegirCodigos::Aperturas().frmCliExpS = ventana(exps);
  msgs.button(seam::Yes);
  EXPECT_EQ(elige("77", true), "79");
  EXPECT_EQ(exp->abiertas.size(), 1u);
  EXPECT_TRUE(fac->abiertas.empty());

  // a traffic desk among the children wins over the classic window
  auto* trafico = new QWidget;
  trafico->setObjectName("frmIniExp");
  area->addSubWindow(trafico);
  msgs.button(seam::Yes);
  elige("77", true);
  EXPECT_EQ(exps->abiertas.size(), 1u);
  EXPECT_EQ(exp->abiertas.size(), 1u);
}

TEST_F(Clientes, AFailedLookupIsReportedNotTakenForMissing) {
  msgs.button(seam::Ok);
  EXPECT_EQ(elige("1", true, "no_such_column = 1"), "");
  EXPECT_EQ(msgs.count(seam::Request::Kind::Error), 1);
  EXPECT_EQ(msgs.count(seam::Request::Kind::Message), 0);  // no creation prompt
}

TEST_F(Clientes, SupplierPicker) {
  cliente(5, "A01", 0, "", "", "Proveedo");
  cliente(6, "A02", 0, "", "", "Proveedo");
  QString codigo;
  auto v = pick("6");
  EXPECT_EQ(ComunF::EligeProveedor(codigo, &campo, false, {}, {}, false), "6");
  EXPECT_EQ(v->filas, QStringList({"5", "6"}));
  EXPECT_EQ(v->columnas, QStringList({"Proveedor", "Nombre"}));
  EXPECT_EQ(v->cabecera, "Selección de Proveedores");
  EXPECT_EQ(campo.Tag(), "GARRIDO RUIZ LUIS");
  codigo = "0";
  v = pick();
  EXPECT_EQ(ComunF::EligeProveedor(codigo, &campo, false, "Cli_cod = 6", {}, false), "-1");
  EXPECT_EQ(v->filas, QStringList({"6"}));
  // a name nobody has: the no-data message, "-1"
  msgs.button(seam::Ok);
  codigo = "ZZZ";
  campo.setText(codigo);
  EXPECT_EQ(ComunF::EligeProveedor(codigo, &campo, false, {}, {}, false), "-1");
  // seven digits go straight to the prompt; refused, the field keeps the code
  ElegirCodigos::Aperturas().FrmProveedo = ventana(std::make_shared<Ventana>());
  msgs.button(seam::No);
  codigo = "7777777";
  campo.setText(codigo);
  EXPECT_EQ(ComunF::EligeProveedor(codigo, &campo, true, {}, {}, false), "");
  EXPECT_EQ(msgs.last().text, " El Proveedor No Existe. ¿ Desea Crearlo ?");
  EXPECT_EQ(campo.Text(), "7777777");
}

TEST_F(Clientes, BrowserSearch) {
  // a word anywhere in names, trade names, contacts and tax numbers
  campo.setText("ALBA");
  auto v = pick("12");
  EXPECT_EQ(ComunF::ListaClientesSql(&campo, false, "C"), "12");
  EXPECT_EQ(v->filas, QStringList({"1", "12"}));
  EXPECT_EQ(v->columnas.mid(0, 3), QStringList({"cli_cod", "Cliente", "Nombre comercial"}));
  EXPECT_EQ(campo.Tag(), "D'ALBA SANZ EVA");
  // one match is taken without showing the list
  for (const QString t : {"ALBA ROSA", "LOPEZ ANA"}) {
    campo.setText(t);
    const QString r = ComunF::ListaClientesSql(&campo, false, "C");
    EXPECT_TRUE(r == "12" || r == "1") << t.toStdString();
  }
  campo.setText("90100");  // the start of a phone number
  EXPECT_EQ(ComunF::ListaClientesSql(&campo, false, "C"), "1");
  EXPECT_EQ(campo.Tag(), "GARCIA LOPEZ ANA");
  // a code taken directly, missing: the message
  msgs.button(seam::Ok);
  campo.setText("99");
  EXPECT_EQ(ComunF::ListaClientesSql(&campo, true, "C"), "");
  EXPECT_EQ(msgs.last().text, " EL Cliente especificado no Existe. ");
  EXPECT_EQ(msgs.last().style, 16);
  // suppliers: the name column is "Proveedor"
  cliente(5, "A01", 0, "", "", "Proveedo");
  cliente(6, "A04", 0, "", "", "Proveedo");
  campo.setText("");
  v = pick("5");
  EXPECT_EQ(ComunF::ListaClientesSql(&campo, false, "P"), "5");
  EXPECT_EQ(v->columnas.value(1), "Proveedor");
  EXPECT_EQ(campo.Tag(), "GARCIA LOPEZ ANA");
}

TEST_F(Clientes, CollaboratorPicker) {
  persona("A05", "ALONSO", "PEREZ", "JUAN");
  cliente(20, "A05", 1);
  QString codigo = "0";
  auto v = pick("20");
  EXPECT_EQ(ComunF::EligeColaborador(codigo, &campo, false, {}), "20");
  EXPECT_EQ(v->filas, QStringList({"20", "1"}));  // collaborators by name
  EXPECT_EQ(v->cabecera, "Selección de Agente");
  EXPECT_EQ(campo.Tag(), "ALONSO PEREZ JUAN");
  codigo = "GAR";
  v = pick();
  EXPECT_EQ(ComunF::EligeColaborador(codigo, &campo, false, {}), "");  // closed: empty, not "-1"
  EXPECT_EQ(v->filas, QStringList({"1"}));
  // a client who is not a collaborator
  codigo = "1045";
  EXPECT_EQ(ComunF::EligeColaborador(codigo, &campo, false, {}), "");
  msgs.button(seam::No);
  campo.setText("1045");
  ElegirCodigos::Aperturas().FrmcliFac = ventana(std::make_shared<Ventana>());
  EXPECT_EQ(ComunF::EligeColaborador(codigo, &campo, true, {}), "");
  EXPECT_EQ(msgs.last().text, " El Cliente No Existe. ¿ Desea Crearlo ?");
}

TEST_F(Oficina, AdministrationPicker) {
  cadena("comun").execute("INSERT INTO Admon (cod, des) VALUES ('28', 'MADRID'), ('08', 'BARCELONA'), "
                          "('28001', 'MADRID CAPITAL'), ('28002', 'ALCALA'), ('08001', 'BADALONA')");
  QString codigo;
  auto v = pick();
  EXPECT_EQ(ComunF::EligeAdministracion("0", codigo, &campo), "");
  EXPECT_EQ(v->filas, QStringList({"08", "28"}));
  EXPECT_EQ(v->cabecera, "Selección de Delegación");
  codigo = "28";
  EXPECT_EQ(ComunF::EligeAdministracion("0", codigo, &campo), "28");
  EXPECT_EQ(campo.Tag(), "MADRID");
  // an administration: the delegation's code in front, the last three digits back
  codigo = "001";
  EXPECT_EQ(ComunF::EligeAdministracion("28", codigo, &campo), "001");
  EXPECT_EQ(campo.Tag(), "MADRID CAPITAL");
  EXPECT_EQ(campo.maxLength(), 3);
  codigo = "MAD";
  v = pick();
  EXPECT_EQ(ComunF::EligeAdministracion("28", codigo, &campo), "");
  EXPECT_EQ(v->filas, QStringList({"28001"}));
  EXPECT_EQ(v->cabecera, "Selección de Administración");
  EXPECT_EQ(campo.maxLength(), 3);
  codigo = "1";
  EXPECT_THROW(ComunF::EligeAdministracion("X", codigo, &campo), TorRCom::ErrorConversion);
}

TEST_F(Oficina, AccountingCompanyPickerAndItsDigits) {
  for (const char* nif : {"C01", "C02", "C03", "C04"})
    cadena("Rakoval").execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES (?, 1, ?, '', '')",
                              {QString(nif), QString("GAR") + nif});
  cadena("Rakoval").execute(
      "INSERT INTO EmpConta (emp_cod, Emp_Cif, Ndir, emp_niv_08, Apli, emp_baja, emp_regpr2, Emp_m340) VALUES "
      "(1, 'C01', 1, 7, 'C', NULL, 'S', 'S'), (2, 'C02', 1, 8, 'C', ?, 'N', 'N'), "
      "(3, 'C03', 1, 9, 'C', NULL, 'N', 'N'), (4, 'C04', 1, 6, 'B', NULL, 'S', 'S')",
      {QDate(2019, 5, 1)});
  cadena("tornal").execute("INSERT INTO Permisos (emp, usu, apli, deneg) VALUES ('3', '002', 'F', 1)");
  cadena("TnCon1").execute("INSERT INTO FPagos (Fpa_cod, Fpa_des) VALUES (1, 'CONTADO'), (2, 'GIRO')");
  MMain::CodUsuario = "002";
  std::uint8_t digitos = 0;
  bool regpr2 = false;
  QString m340;
  // not withdrawn before the working year, of the application, not denied
  auto v = pick();
  campo.setText("");
  EXPECT_EQ(ComunF::EligeEmpresaContable(&campo, "Empresas", conta, digitos, "C", regpr2, m340), "");
  EXPECT_EQ(v->filas, QStringList({"1"}));
  EXPECT_EQ(v->cabecera, "Selección de Empresas de Contabilidad ");
  // the name search shows withdrawn ones too, never denied ones
  v = pick();
  campo.setText("GAR");
  EXPECT_EQ(ComunF::EligeEmpresaContable(&campo, "Empresas", conta, digitos, "C", regpr2, m340), "");
  EXPECT_EQ(v->filas, QStringList({"1", "2"}));
  // digits: the company's own for the accounting program, 10 for the other
  const struct {
    QString codigo, apli, resultado;
    int digitos;
    bool regpr2;
    QString m340;
  } casos[] = {{"1", "C", "1", 7, true, "S"}, {"2", "C", "2", 8, false, "N"}, {"4", "B", "4", 10, false, "N"},
               {"3", "C", "", 99, true, "?"}, {"4", "C", "", 99, true, "?"}};
  for (const auto& c : casos) {
    digitos = 99;
    regpr2 = true;
    m340 = "?";
    campo.setText(c.codigo);
    EXPECT_EQ(ComunF::EligeEmpresaContable(&campo, "Empresas", conta, digitos, c.apli, regpr2, m340), c.resultado)
        << c.codigo.toStdString();
    EXPECT_EQ(digitos, c.digitos) << c.codigo.toStdString();
    EXPECT_EQ(regpr2, c.regpr2) << c.codigo.toStdString();
    EXPECT_EQ(m340, c.m340) << c.codigo.toStdString();
  }
  // payment methods of the accounting database
  v = pick("2");
  campo.setText("0");
  EXPECT_EQ(ComunF::EligeEmpresaContable(&campo, "Fpagos", conta, digitos, "B", regpr2, m340), "2");
  EXPECT_EQ(v->cabecera, "Selección de Formas de Pago de Brelt ");
  EXPECT_EQ(m340, "N");
}

TEST_F(Oficina, CentrePicker) {
  cadena("TnCon1").execute("INSERT INTO Centros (cen_cod, cen_des) VALUES ('005', 'NORTE'), ('010', 'SUR')");
  campo.setText(" 5 ");
  EXPECT_EQ(ComunF::EligeCentro(&campo, true, conta), "005");
  EXPECT_EQ(campo.Tag(), "NORTE");
  campo.setText("1234");
  EXPECT_EQ(ComunF::EligeCentro(&campo, false, conta), "234");
  campo.setText("NOR");
  auto v = pick("005");
  EXPECT_EQ(ComunF::EligeCentro(&campo, true, conta), "005");
  EXPECT_EQ(v->filas, QStringList({"005"}));
  EXPECT_EQ(v->cabecera, "Selección de Centros");
  msgs.button(seam::Ok);
  campo.setText("9");
  EXPECT_EQ(ComunF::EligeCentro(&campo, true, conta), "");
  EXPECT_EQ(msgs.last().text, "El centro no existe.");
  campo.setText("x'y");
  msgs.button(seam::Ok);
  auto w = pick();
  EXPECT_EQ(ComunF::EligeCentro(&campo, true, conta), "");
}
