// The record save of every record window, with two workstations: the window
// loads a record, a second process (its own program) changes it meanwhile,
// the window changes a field and saves. Another field changed there: both
// changes are kept. The same field changed there: the save is refused
// ("modificado por otro usuario") and what the other one wrote stays. A
// record window added later gets its row in the table. Both engines.

#include "casefiles/editor/VistaPrueba.h"
#include "casefiles/listings/FrmMavisos.h"
#include "invoicing/masters/Frmconceptos.h"
#include "invoicing/masters/Frmseries.h"
#include "invoicing/masters/frmTarFac.h"
#include "invoicing/masters/frmTarifa.h"
#include "cash/Empleados.h"
#include "collections/bancos/FrmBanEmp.h"
#include "collections/bancos/FrmMandato.h"
#include "collections/bancos/FrmMantBic.h"
#include "collections/remesas/FrmsopmarLogica.h"
#include "cash/EntregasLogica.h"
#include "cash/FrmCajaEmpLogica.h"
#include "cash/FrmCajaLogica.h"
#include "mail/ventanas/FrmConfMailLogica.h"
#include "parties/CliExpLogica.h"
#include "parties/CtrlDireccionOficina.h"
#include "parties/FrmProveedo.h"
#include "parties/FrmRegMerc.h"
#include "parties/Frmbancos.h"
#include "parties/FrmcliFac.h"
#include "parties/Frmempresa.h"
#include "parties/ctrldireccion/CtrlDireccion.h"
#include "parties/ctrldireccion/CtrlDireccionLogica.h"
#include "secretos/Secretos.h"
#include "support/ScriptedMessages.h"
#include "traffic/documents/Presentador.h"
#include "traffic/transfers/Municipios.h"
#include "traffic/vehicledata/Tipveh.h"
#include "traffic/vehicledata/VehTipo.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using testing_support::ScriptedMessages;

class GuardadoRegistros : public testing_support::CtrlDireccionOficina {
 protected:
  void SetUp() override {
    CtrlDireccionOficina::SetUp();
    MMain::NomServidor = server.source();
    MMain::AutenSql = "N";
    MMain::CodUsuario = "001";
    MMain::InicioNormal = true;
    MMain::CodEmpresa = 1;
    MMain::DigitosCuenta = 0;
    MMain::GestionProveedores.clear();
    MMain::OpcionDirCon = false;
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    parties::Ganchos().ElegirDeXml = [](const QString&) { return QString(); };
    parties::FrmcliFac::Ventanas().frmDatCont = [](std::int32_t) {};
    parties::FrmcliFac::Ventanas().Frmctacon = [](std::int32_t, const QString&) {};
    registro().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo) VALUES (2021, 1, '01', "
                       "'GENERAL', 'N'), (2021, 1, 'A', 'NORMAL', 'N')");
    registro().execute("INSERT INTO Bancos (ban_cod, ban_nom) VALUES ('21000418', 'CAIXABANK'), "
                       "('PAG_CONT', 'CONTADO')");
    registro().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (1, 1, '21000418', "
                       "'450200051332')");
    fila("B12345674", 0, {"Dir_Ape1=ACME SL", "dir_pais=ES", "Dir_TipNif=1", "Dir_PF=N", "Dir_sig=CL", "Dir_dom=MAYOR",
                          "dir_num=1", "Dir_cpo=28001", "dir_pob=MADRID", "dir_pro=MADRID", "Dir_Nacion=ES"});
    registro().execute("INSERT INTO empresas (emp_cod, emp_cif, emp_ndir, emp_nom) VALUES (1, 'B12345674', 0, "
                       "'ACME SL')");
  }
  void TearDown() override {
    parties::FrmcliFac::Ventanas() = {};
    MMain::ConexionPrincipal().close();
    MMain::ConexionBDEmpresa().close();
    CtrlDireccionOficina::TearDown();
  }
  db::Connection& empresa() { return db::pooled(MMain::ConexionEmpresa); }
  db::Connection& tornal() { return db::pooled(MMain::ConexionComun); }
};

// A window with its record loaded: the change of the field of this row, and
// the save (true when it was not refused).
struct Abierta {
  std::function<void()> cambia;
  std::function<bool()> graba;
  std::shared_ptr<void> ventana;
};

struct Fila {
  const char* ventana;
  // The database of the record and the record (table and condition).
  std::function<QString()> cadena;
  QString tabla, donde;
  // The field changed here and what this window writes in it.
  QString campo, valorAqui;
  // The field the second process changes, and the values it writes there
  // and, in the second case, in the field of this window ("n:" a number).
  QString otroCampo, valorOtro, valorMismo;
  std::function<void()> crea;     // the record, as stored before either change
  std::function<Abierta()> abre;  // the window, with the record loaded
};

bool igual(const QVariant& guardado, const QString& esperado) {
  if (esperado.startsWith(QLatin1String("n:")))
    return std::abs(guardado.toDouble() - esperado.mid(2).toDouble()) < 0.001;
  return guardado.toString().trimmed() == esperado;
}

TEST_F(GuardadoRegistros, CadaVentanaGuardaSoloLoQueCambioYRechazaUnCambioAjenoEnElMismoCampo) {
  const auto letras = [](QWidget* w, const char* nombre) { return w->findChild<QLineEdit*>(nombre); };
  const std::vector<Fila> filas = {
      {"Cliente (FrmcliFac)", [] { return MMain::ConexionEmpresa; }, "Clientes", "Cli_cod = 12", "Cli_Refer1",
       "REFERENCIA AQUI", "Cli_Comen", "COMENTARIO DEL OTRO PUESTO", "REFERENCIA DEL OTRO",
       [this] {
         fila("00000012N", 0, {"dir_ape1=APELLIDO", "dir_ape2=SEGUNDO", "dir_nom=NOMBRE", "dir_pais=ES",
                               "Dir_sig=CL", "Dir_dom=MAYOR", "dir_num=1", "Dir_Sexo=V", "Dir_PF=S",
                               "Dir_Nacion=ES", "Dir_TipNif=1"});
         empresa().execute(
             "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_cta, Cli_ser, Cli_tar, Cli_bemp, "
             "Cli_rec, Cli_pago, Cli_Cola, Age_cod, Cli_Fact, Cli_CodAnt, Cli_Refer1) VALUES (12, '00000012N', 0, "
             "'PAG_CONT', 'CONTADO', '01', 1, 1, 'N', 0, 0, 0, 0, 0, 'REFERENCIA')");
       },
       [&] {
         auto f = std::make_shared<parties::FrmcliFac>();
         f->Campo("txtCodCli")->setText("12");
         f->EnterCodigo();
         EXPECT_FALSE(f->EsAlta());
         return Abierta{[f] { f->Campo("txtCliRef1")->setText("REFERENCIA AQUI"); },
                        [f] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          f->GrabaCliente();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return true;
                        },
                        f};
       }},
      {"Empresa (Frmempresa)", [] { return MMain::ConexionEmpresas; }, "empresas", "emp_cod = 1", "EMP_CtblEmi", "S",
       "Emp_cpos2", "28002", "X", [] {},
       [&] {
         auto w = std::make_shared<Frmempresa>();
         w->txtCodigo()->setText("1");
         EXPECT_TRUE(w->TomaNumero());
         return Abierta{[w, letras] { letras(w.get(), "txtCtblEmi")->setText("S"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          const bool hecho = w->Grabar(false);
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          for (const auto& r : m.asked())
                            if (!hecho) ADD_FAILURE() << r.text.toStdString();
                          return hecho;
                        },
                        w};
       }},
      {"Línea de caja (FrmCajaLogica)", [] { return MMain::ConexionEmpresa; }, "Caja", "Caj_cod = 5", "Caj_des",
       "DESCRIPCION AQUI", "Caj_haber", "n:35.75", "DESCRIPCION DEL OTRO",
       [this] {
         empresa().execute("DELETE FROM Empleados");
         empresa().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom, Emp_Cta) VALUES (1, 'ANA AGENTE', '4300001')");
         empresa().execute("INSERT INTO Caja (Caj_cod, Caj_fecha, Caj_age, Caj_des, Caj_debe, Caj_haber, Caj_Exp, "
                           "Caj_ET, Caj_Conta, Caj_CtaCtb, Caj_Estado) VALUES (5, ?, 1, 'LINEA CAJA', 0, 10.25, 0, "
                           "'E', 'N', '0', 0)",
                           {QDate(2021, 3, 5)});
       },
       [this] {
         auto l = std::make_shared<FrmCajaLogica>(empresa());
         l->txtFInicio = l->txtFFin = QDate(2021, 3, 5);
         l->CargaGrid();
         for (int i = 0; i < l->filas(); ++i) {
           l->setActual(i);
           if (l->valor("MLin").toInt() == 5) break;
         }
         EXPECT_TRUE(l->Modificar());
         return Abierta{[l] { l->Txtcon = "DESCRIPCION AQUI"; },
                        [l] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          return l->GrabaApunte();
                        },
                        l};
       }},
      {"Aviso (FrmMavisos)", [] { return MMain::ConexionComun; }, "Avisos", "linea = 3", "aviso", "AVISO AQUI", "dias",
       "n:9", "AVISO DEL OTRO",
       [this] {
         tornal().execute("INSERT INTO Avisos (linea, apli, Ope, Fecha, Dias, anular, aviso, regimen) "
                          "VALUES (3, 'F', 1, ?, 5, 0, 'AVISO', '')",
                          {QDate(2021, 3, 20)});
       },
       [] {
         ScriptedMessages m;
         m.allowUnscripted();
         auto w = std::make_shared<FrmMavisos>();
         w->CodEmp = "1";
         w->show();
         w->Carga();
         w->Gdat->setRow(0);
         EXPECT_EQ(w->Gdat->valor("linea").toInt(), 3);
         w->ModoEdicion("M");
         return Abierta{[w] { w->Txtavi->setText("AVISO AQUI"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          return w->GrabaAviso();
                        },
                        w};
       }},
      {"Entrega a cuenta (frmEntregasLogica)", [] { return MMain::ConexionEmpresa; }, "Entregas", "Ent_Lin = 7",
       "Ent_Importe", "n:30.5", "Ent_CEmp", "n:2", "n:99.99",
       [this] {
         empresa().execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, "
                           "Ent_NAlb, Ent_Importe, Ent_Fecha, Ent_ET, Ent_Caja, Ent_CtaCtb, Ent_CEmp, Lin_car, "
                           "Ent_Ope) VALUES (7, 20, 0, '', 0, 0, 0, 12.25, ?, 'E', 'S', '0', 0, 0, '')",
                           {QDate(2021, 3, 5)});
       },
       [this] {
         auto l = std::make_shared<frmEntregasLogica>(empresa());
         l->Origen = l->Pantalla = "C";
         l->Cliente = 20;
         l->CargaEntregas();
         l->setActual(0);
         EXPECT_TRUE(l->EstableceModo(frmEntregasLogica::Modo::Modificar));
         return Abierta{[l] { l->TxtImporte = "30,50"; },
                        [l] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          return l->GrabaEntrega();
                        },
                        l};
       }},
      {"Línea de la caja de la empresa (FrmCajaEmpLogica)", [] { return MMain::ConexionEmpresa; }, "CajaEmp",
       "CEm_cod = 6", "CEm_des", "DESCRIPCION AQUI", "CEm_haber", "n:35.75", "DESCRIPCION DEL OTRO",
       [this] {
         empresa().execute("INSERT INTO CajaEmp (CEm_cod, CEm_fecha, CEm_Oper, CEm_Fac, CEm_Exp, CEm_des, CEm_CodCli, "
                           "CEm_CodEm, CEm_Nombre, CEm_debe, CEm_haber, CEm_ET, CEm_Conta, CEm_Estado, CEm_CtaCtb) "
                           "VALUES (6, ?, ' ', 0, 0, 'PAGO LUZ', 0, 0, 'TITULAR', 0, 10.25, 'E', 'N', 0, '0')",
                           {QDate(2021, 5, 10)});
       },
       [this] {
         auto l = std::make_shared<FrmCajaEmpLogica>(empresa());
         l->txtFInicio = l->txtFFin = QDate(2021, 5, 10);
         l->txtEmpIni = "T";
         std::optional<FrmCajaEmpLogica::Linea> linea;
         for (auto rs = empresa().query(l->Sql()); !rs->eof(); rs->moveNext())
           if (rs->value("CEm_cod").toInt() == 6) linea = FrmCajaEmpLogica::DeFila(*rs);
         EXPECT_TRUE(linea && l->Modificar(*linea));
         return Abierta{[l] { l->Txtcon = "DESCRIPCION AQUI"; },
                        [l] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          return l->GrabaApunte();
                        },
                        l};
       }},
      {"Empleado (frmEmpleadosLogica)", [] { return MMain::ConexionEmpresa; }, "Empleados", "Emp_Cod = 4", "Emp_Nom",
       "NOMBRE AQUI", "Emp_Tel", "981000000", "NOMBRE DEL OTRO",
       [this] {
         empresa().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom, Emp_Tel, Emp_Cta) VALUES (4, 'LUIS', '', '5720004')");
       },
       [this] {
         auto l = std::make_shared<frmEmpleadosLogica>(empresa());
         l->CargaLista();
         for (int i = 0; i < int(l->Lista().size()); ++i)
           if (l->Lista()[i].cod == 4) l->setActual(i);
         EXPECT_TRUE(l->Modificar());
         return Abierta{[l] { l->txtNom = "NOMBRE AQUI"; },
                        [l] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          bool cerrar = false;
                          return l->Grabar(cerrar);
                        },
                        l};
       }},
      {"Concepto (Frmconceptos)", [] { return MMain::ConexionEmpresa; }, "Conceptos", "con_cod = 8", "con_des",
       "DESCRIPCION AQUI", "con_imp1", "n:35.75", "DESCRIPCION DEL OTRO",
       [this] {
         empresa().execute("INSERT INTO Conceptos (con_cod, con_des, con_esp, con_per, con_imp1, con_imp2, con_iva, "
                           "Con_Supli, Con_CtaCtb, Con_StockMin, Con_StockMax) VALUES (8, 'ASESORIA', 'N', 'M', "
                           "10.25, 0, 21, 'N', '0', 0, 0)");
       },
       [] {
         MMain::TraspasoConta = false;
         auto w = std::make_shared<Frmconceptos>();
         w->show();
         w->Grid1->setRow(0);
         EXPECT_EQ(w->Grid1->valor("con_cod").toInt(), 8);
         w->TnTool1->Pulsa(3);
         EXPECT_EQ(w->Modo(), "M");
         return Abierta{[w] { w->Txtdes->setText("DESCRIPCION AQUI"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          w->GrabaConcepto();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return w->Modo() == "B";
                        },
                        w};
       }},
      {"Cabecera del expediente (EditorExpediente)", [] { return MMain::ConexionEmpresa; }, "Expedien",
       "Exp_num = 100", "Exp_des", "DESCRIPCION AQUI", "Exp_TipoDoc", "n:3", "DESCRIPCION DEL OTRO",
       [this] {
         empresa().execute("DELETE FROM Clientes");
         empresa().execute("DELETE FROM Gestiones");
         for (int c : {20, 30}) {
           empresa().execute("INSERT INTO Clientes (Cli_cod, Cli_TIVA, EmpCon, Cli_Cola, Cli_Baja, Cli_Nif, "
                             "Cli_NDirCli, Cli_ser) VALUES (?, '1', 0, ?, '', ?, 0, 'A')",
                             {c, c == 30 ? 1 : 0, QString("N%1").arg(c)});
           registro().execute("DELETE FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ?", {QString("N%1").arg(c)});
           fila(QString("N%1").arg(c), 0, {"dir_ape1=TITULAR", "dir_nom=UNO"});
         }
         empresa().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (5, 'TRANSFERENCIA', 1)");
         empresa().execute("DELETE FROM Referen");
         empresa().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo) VALUES ('1234ABC', 'SEAT', 'IBIZA')");
         empresa().execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_Serie, Exp_ges, Exp_age, Exp_cli, "
                           "Exp_clic, Exp_des, Exp_ref, Exp_CAviso) VALUES (100, 0, 'G', 'A', 5, 30, 20, 20, 'VENTA', "
                           "'1234ABC', 0)");
       },
       [] {
         auto v = std::make_shared<vista_prueba::VistaPrueba>();
         auto ed = std::make_shared<casefiles::EditorExpediente>(*v, casefiles::VarianteExpediente::ClasicoG(),
                                                                  vista_prueba::ganchos());
         ed->Colocate(100);
         ed->ModificaCabecera();
         return Abierta{[v] { v->pantalla.txtExpDes = "DESCRIPCION AQUI"; },
                        [v, ed] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          const bool hecho = ed->GuardaCabecera();
                          return hecho;
                        },
                        std::make_shared<std::pair<decltype(v), decltype(ed)>>(v, ed)};
       }},
      {"Serie (Frmseries)", [] { return MMain::ConexionEmpresas; }, "Series", "Emp = 1 AND Ser_Serie = 'Z'",
       "Ser_Des", "DESCRIPCION AQUI", "Ser_NumFac", "n:12", "DESCRIPCION DEL OTRO",
       [this] {
         registro().execute("DELETE FROM Series WHERE Ser_Serie = 'Z'");
         registro().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo, Ser_NumFac, Ser_Centro) "
                            "VALUES (2021, 1, 'Z', 'SERIE Z', 'N', 5, 0)");
       },
       [] {
         auto w = std::make_shared<Frmseries>(1);
         w->show();
         for (int i = 0; i < w->Gser->filas(); ++i) {
           w->Gser->setRow(i);
           if (w->Gser->valor("ser_serie").toString() == "Z") break;
         }
         EXPECT_EQ(w->Gser->valor("ser_serie").toString(), "Z");
         w->TnTool1->Pulsa(3);
         return Abierta{[w] { w->Tdes->setText("DESCRIPCION AQUI"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          w->TnTool1->Pulsa(14);
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return !w->FraDatos->isVisible();
                        },
                        w};
       }},
      {"Tarifa (frmTarifa)", [] { return MMain::ConexionEmpresa; }, "Tarifas", "Tar_Lin = 1", "Tar_Importe",
       "n:75.25", "Tar_Tasa", "n:12.5", "n:99.75",
       [this] {
         empresa().execute("INSERT INTO Tarifas (Tar_Lin, Tar_CliT, Tar_Cexp, Tar_Ges, Tar_Importe, Tar_Tasa) "
                           "VALUES (1, 2, 15, 3, 50.5, 10.25)");
       },
       [] {
         auto w = std::make_shared<frmTarifa>();
         w->GTar()->setRow(0);
         EXPECT_EQ(w->GTar()->valor(9).toInt(), 1);
         w->ModoEdicion("M");
         return Abierta{[w] { w->txtImporte->setValue(75.25); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          const bool hecho = w->GrabaTarifa();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return hecho;
                        },
                        w};
       }},
      {"Banco de la empresa (FrmBanEmp)", [] { return MMain::ConexionEmpresas; }, "BancosE",
       "emp_cod = 1 AND emp_numban = 1", "emp_suf", "001", "iban", "ES6621000418450200051332", "002",
       [this] {
         registro().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta, emp_suf, emp_ctactbl) VALUES "
                            "(1, 1, '21000418', '450200051332', '000', '57200001')");
       },
       [] {
         auto w = std::make_shared<collections::FrmBanEmp>(1);
         w->Gban()->setRow(0);
         w->CambiaModo(true, false);
         EXPECT_EQ(w->Campo("Tnum")->text(), "1");
         return Abierta{[w] { w->Campo("Tsuf")->setText("001"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          w->GrabaBanco();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return !w->Editando();
                        },
                        w};
       }},
      {"Correo del usuario (FrmConfMail)", [] { return MMain::ConexionEmpresas; }, "ConfMail",
       "Apli = 'F' AND CodUsu = '001' AND CodEmp = 1", "Smtp", "smtp.aqui.es", "Email", "otro@correo.es",
       "smtp.otro.es",
       [this] {
         registro().execute("INSERT INTO ConfMail (Apli, CodUsu, CodEmp, Email, Smtp, Puerto, Ssl, Usuario, Password, "
                            "Outlook, VisMsg, Portal) VALUES ('F', '001', 1, 'yo@correo.es', 'smtp.correo.es', 25, 0, "
                            "'', '', 0, 0, 0)");
       },
       [] {
         // The password goes to the desktop's secret store: one in memory here.
         secretos::PonAlmacen(std::make_shared<secretos::AlmacenMemoria>());
         auto l = std::make_shared<FrmConfMailLogica>();
         l->CodEmp = 1;
         l->Carga();
         EXPECT_EQ(l->p.OpcMail, 2);
         EXPECT_EQ(l->p.TxtSmtp, "smtp.correo.es");
         return Abierta{[l] { l->p.TxtSmtp = "smtp.aqui.es"; },
                        [l] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          const bool hecho = l->Graba();
                          secretos::PonAlmacen(nullptr);
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return hecho;
                        },
                        l};
       }},
      {"Tipo de vehiculo (frmVehTipo)", [] { return MMain::ConexionEmpresas; }, "VehTipo", "VehT_Cod = 7",
       "VehT_Des", "FURGON AQUI", "VehT_Tar", "S", "FURGON DEL OTRO",
       [this] {
         registro().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Clave, VehT_Tar) VALUES (7, 'FURGON', "
                            "'10', 'N')");
       },
       [] {
         auto l = std::make_shared<frmVehTipoLogica>(MMain::ConexionPrincipal());
         l->CargaLista();
         l->setActual(0);
         EXPECT_TRUE(l->Modificar());
         return Abierta{[l] { l->Txtdes = "FURGON AQUI"; },
                        [l] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          bool cerrar = false;
                          const bool hecho = l->Grabar(cerrar);
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return hecho;
                        },
                        l};
       }},
      {"Clase de vehiculo (FrmManVeh)", [] { return MMain::ConexionEmpresas; }, "Tipveh", "TV_cod = '40'",
       "TV_des", "TURISMO AQUI", "TV_AEAT", "TURISMOS DEL OTRO", "TURISMO DEL OTRO",
       [this] { registro().execute("INSERT INTO Tipveh (TV_cod, TV_des, TV_AEAT) VALUES ('40', 'TURISMO', 'TURISMOS')"); },
       [] {
         auto l = std::make_shared<FrmManVehLogica>(MMain::ConexionPrincipal());
         l->CargaLista();
         l->setActual(0);
         EXPECT_TRUE(l->Modificar());
         return Abierta{[l] { l->TxtDes = "TURISMO AQUI"; },
                        [l] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          const bool hecho = l->Grabar();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return hecho;
                        },
                        l};
       }},
      {"Municipio (FrmManMuni)", [] { return MMain::ConexionEmpresas; }, "Municipios", "mun_lin = 1", "mun_des",
       "MADRID AQUI", "mun_clave2", "9", "MADRID DEL OTRO",
       [this] {
         registro().execute("INSERT INTO Municipios (mun_cod, mun_des, mun_clave, mun_clave2, mun_lin) VALUES ('28', "
                            "'MADRID', '079', '1', 1)");
       },
       [] {
         auto l = std::make_shared<FrmManMuniLogica>(MMain::ConexionPrincipal());
         l->CargaMunicipios();
         l->setActual(0);
         EXPECT_TRUE(l->Modificar());
         return Abierta{[l] { l->TxtDes = "MADRID AQUI"; },
                        [l] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          l->GrabaMunicipio();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return m.asked().empty();
                        },
                        l};
       }},
      {"Presentador (frmPres)", [] { return MMain::ConexionEmpresas; }, "Repres", "rep_emp = 1", "REP_NOM",
       "GESTORIA AQUI", "REP_TEL", "912345678", "GESTORIA DEL OTRO",
       [this] {
         registro().execute("INSERT INTO Repres (rep_emp, Rep_cif, REP_NOM, REP_TEL) VALUES (1, 'B11111111', "
                            "'GESTORIA', '1')");
       },
       [] {
         auto l = std::make_shared<frmPresLogica>(MMain::ConexionPrincipal());
         l->Carga(1);
         EXPECT_EQ(l->Txtrep[1], "GESTORIA");
         return Abierta{[l] { l->Txtrep[1] = "GESTORIA AQUI"; },
                        [l] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          const bool hecho = l->GrabaPresentador(1);
                          if (!hecho) {
                            EXPECT_TRUE(l->Rechazo().contains("modificado por otro usuario"));
                          }
                          return hecho;
                        },
                        l};
       }},
      {"Tarifa del cliente (frmTarFac)", [] { return MMain::ConexionEmpresa; }, "TarifaFac", "Lin = 1", "Importe",
       "n:35.75", "Suplido", "S", "n:99.25",
       [this] {
         empresa().execute("DELETE FROM Clientes WHERE Cli_cod = 40");
         empresa().execute("INSERT INTO Clientes (Cli_cod, Cli_TIVA, EmpCon, Cli_Cola, Cli_Baja, Cli_Nif, Cli_NDirCli, "
                           "Cli_ser) VALUES (40, '1', 0, 0, '', 'N40', 0, 'A')");
         registro().execute("DELETE FROM Rakoval.dbo.DirCon WHERE Dir_Nif = 'N40'");
         fila("N40", 0, {"dir_ape1=TITULAR", "dir_nom=CUARENTA"});
         empresa().execute("DELETE FROM Conceptos WHERE con_cod = 95");
         empresa().execute("INSERT INTO Conceptos (con_cod, con_des) VALUES (95, 'HONORARIOS')");
         empresa().execute("INSERT INTO TarifaFac (Lin, Cli_Cod, Con_Cod, Importe, Iva, Suplido) VALUES (1, 40, 95, "
                           "10.25, 21, 'N')");
       },
       [] {
         auto w = std::make_shared<frmTarFac>();
         w->show();
         w->GTar->setRow(0);
         EXPECT_EQ(w->GTar->valor("Lin").toInt(), 1);
         w->ModoEdicion("M");
         return Abierta{[w] { w->txtImporte->setText("35,75"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          w->GrabaTarifa();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return !w->fraDat->isVisible();
                        },
                        w};
       }},
      // Parties and the bank catalog.
      {"Empresa, una opción vacía puesta en otro puesto (Frmempresa)", [] { return MMain::ConexionEmpresas; },
       "empresas", "emp_cod = 1", "EMP_CtblEmi", "S", "EMP_GesProv", "S", "X",
       [this] {
         // Options stored empty, which the window fills with what they stand
         // for ("N", "A1") before it saves.
         registro().execute("UPDATE empresas SET EMP_CtblEmi = 'N', EMP_GesProv = NULL, EMP_IncCuo = '', "
                            "EMP_TipoAlb = NULL, Emp_CriCP = NULL, Emp_NCopias = 0 WHERE emp_cod = 1");
       },
       [&] {
         auto w = std::make_shared<Frmempresa>();
         w->txtCodigo()->setText("1");
         EXPECT_TRUE(w->TomaNumero());
         EXPECT_TRUE(letras(w.get(), "txtGesProv")->text().isEmpty());
         return Abierta{[w, letras] { letras(w.get(), "txtCtblEmi")->setText("S"); },
                        [this, w, letras] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          const bool hecho = w->Grabar(false);
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          EXPECT_TRUE(hecho);
                          // Filled on screen, left as stored: an empty option still reads "N".
                          EXPECT_EQ(letras(w.get(), "txtIncCuo")->text(), "N");
                          auto rs = registro().query(
                              "SELECT EMP_IncCuo, EMP_TipoAlb, Emp_NCopias FROM empresas WHERE emp_cod = 1");
                          EXPECT_TRUE(rs->value(0).toString().trimmed().isEmpty());
                          EXPECT_TRUE(rs->value(1).toString().trimmed().isEmpty());
                          EXPECT_EQ(rs->value(2).toInt(), 0);
                          return hecho;
                        },
                        w};
       }},
      {"Banco (Frmbancos)", [] { return MMain::ConexionEmpresas; }, "Bancos", "ban_cod = '30040001'", "ban_nom",
       "BANCO AQUI", "Ban_dir", "CALLE DEL OTRO", "BANCO DEL OTRO",
       [this] {
         // The loop empties the table: the office's banks come back with this one.
         registro().execute("INSERT INTO Bancos (ban_cod, ban_nom, Ban_dir, ban_ofi) VALUES ('21000418', 'CAIXABANK', "
                            "NULL, NULL), ('PAG_CONT', 'CONTADO', NULL, NULL), ('30040001', 'BANCO', 'CALLE', "
                            "'CENTRAL')");
       },
       [] {
         auto w = std::make_shared<parties::Frmbancos>();
         w->Txtcampo(0)->setText("30040001");
         EXPECT_TRUE(w->EnterCodigo());
         EXPECT_FALSE(w->Nuevo());
         return Abierta{[w] { w->Txtcampo(1)->setText("BANCO AQUI"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          w->GrabaBanco();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return w->Txtcampo(0)->isEnabled();  // saved: back to the empty state
                        },
                        w};
       }},
      {"Proveedor (FrmProveedo)", [] { return MMain::ConexionEmpresa; }, "Proveedo", "cli_cod = 30", "Cli_dto",
       "n:7.5", "Cli_PCon", "CONTACTO DEL OTRO", "n:12.25",
       [this] {
         registro().execute("DELETE FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '22222222J'");
         fila("22222222J", 0, {"Dir_Ape1=FERRETERIA SUR", "dir_pais=ES", "Dir_TipNif=1", "Dir_PF=N", "Dir_sig=CL",
                               "Dir_dom=MAYOR", "dir_num=1", "Dir_Nacion=ES", "Dir_Prin=S"});
         empresa().execute("INSERT INTO Proveedo (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_ban, Cli_cta, "
                           "Cli_tar, Cli_dto, Cli_ser, Cli_sec, Cli_rec, Cli_TIVA) VALUES (30, '22222222J', 0, 0, "
                           "'21000418', '450200051332', 1, 2.5, '01', 1, 'N', '1')");
       },
       [] {
         ScriptedMessages m;
         m.allowUnscripted();
         auto w = std::make_shared<parties::FrmProveedo>();
         w->Campo("txtCodCli")->setText("30");
         w->EntradaCodigo();
         EXPECT_FALSE(w->Campo("txtCodCli")->isEnabled());
         return Abierta{[w] { w->Campo("txtDto")->setText("7,5"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          m.button(seam::No);  // no accounting window
                          const bool hecho = w->GrabaProveedor();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return hecho;
                        },
                        w};
       }},
      {"Registro mercantil de la empresa (FrmRegMerc)", [] { return MMain::ConexionEmpresas; }, "empresas",
       "emp_cod = 1", "emp_tomo", "1234", "emp_folio", "56", "9999",
       [this] {
         registro().execute("UPDATE empresas SET emp_regmer = '28', emp_tomo = '12', emp_folio = '', emp_hoja = "
                            "'M-1' WHERE emp_cod = 1");
       },
       [] {
         auto w = std::make_shared<parties::FrmRegMerc>();
         w->Emp = "1";
         w->Carga();
         EXPECT_EQ(w->Campo("emp_tomo")->text(), "12");
         return Abierta{[w] { w->Campo("emp_tomo")->setText("1234"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          const bool hecho = w->Grabar();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return hecho;
                        },
                        w};
       }},
      {"Cliente del expediente (CliExpLogica)", [] { return MMain::ConexionEmpresa; }, "Clientes", "Cli_cod = 12",
       "Cli_Refer1", "REFERENCIA AQUI", "Cli_Comen", "COMENTARIO DEL OTRO PUESTO", "REFERENCIA DEL OTRO",
       [this] {
         fila("00000012N", 0, {"dir_ape1=APELLIDO", "dir_ape2=SEGUNDO", "dir_nom=NOMBRE", "dir_pais=ES",
                               "Dir_sig=CL", "Dir_dom=MAYOR", "dir_num=1", "Dir_Sexo=V", "Dir_PF=S",
                               "Dir_Nacion=ES", "Dir_TipNif=1"});
         empresa().execute(
             "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_cta, Cli_ser, Cli_tar, Cli_bemp, "
             "Cli_rec, Cli_pago, Cli_Cola, Age_cod, Cli_Fact, Cli_CodAnt, Cli_Refer1) VALUES (12, '00000012N', 0, "
             "'PAG_CONT', 'CONTADO', '01', 1, 1, 'N', 0, 0, 0, 0, 0, 'REFERENCIA')");
       },
       [] {
         ScriptedMessages m;
         m.allowUnscripted();
         auto d = std::make_shared<ctrldireccion::CtrlDireccionLogica>();
         d->setModo(9);
         auto f = std::make_shared<parties::CliExpLogica>(parties::DisenoFicha::Barra, *d);
         EXPECT_TRUE(f->Abre());
         f->PonTexto("txtCodCli", "12");
         f->EnterCodigo();
         EXPECT_EQ(f->t("txtNif"), "00000012N");
         return Abierta{[f] { f->PonTexto("txtCliRef1", "REFERENCIA AQUI"); },
                        [f] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          f->GrabaCliente();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return true;
                        },
                        std::make_shared<std::pair<decltype(d), decltype(f)>>(d, f)};
       }},
      {"Bic del banco (FrmMantBic)", [] { return MMain::ConexionComun; }, "bicbanco", "cod = '0182'", "banco",
       "BANCO AQUI", "bic", "BBVAESMMXXX", "BANCO DEL OTRO",
       [this] {
         tornal().execute("INSERT INTO bicbanco (cod, banco, bic) VALUES ('0182', 'BBVA', 'BBVAESMM')");
       },
       [] {
         auto w = std::make_shared<collections::FrmMantBic>();
         for (int i = 0; i < w->GTop()->filas(); ++i) {
           w->GTop()->setRow(i);
           if (w->GTop()->valor("cod").toString().trimmed() == "0182") break;
         }
         w->CambiaModo("M");
         EXPECT_EQ(w->Txtdes()->text(), "BBVA");
         return Abierta{[w] { w->Txtdes()->setText("BANCO AQUI"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          m.button(seam::No);  // the BIC table is not applied to the clients
                          const bool hecho = w->GrabaBic();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return hecho;
                        },
                        w};
       }},
      {"Mandato del cliente (FrmMandato)", [] { return MMain::ConexionComun; }, "Mandato",
       "emp = '1' AND Apli = 'F' AND Codigo = '125'", "Referen", "REFERENCIA AQUI", "Mail", "otro@correo.es",
       "REFERENCIA DEL OTRO",
       [this] {
         tornal().execute("INSERT INTO Mandato (emp, Apli, Codigo, Firma, Referen, Mail) VALUES ('1', 'F', '125', "
                          "?, '0001/000125/F/12345678Z', '')",
                          {QDate(2021, 5, 3)});
       },
       [] {
         auto w = std::make_shared<collections::FrmMandato>();
         w->Clicod = "125";
         w->NomCli = "GARCIA LOPEZ ANA";
         w->NifCli = "12345678Z";
         w->CargaMandato();
         EXPECT_FALSE(w->Nuevo());
         return Abierta{[w] { w->TxtRef()->setText("REFERENCIA AQUI"); },
                        [w] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          const bool hecho = w->Grabar();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return hecho;
                        },
                        w};
       }},
      {"Marca de una línea del soporte (Frmsopmar)", [] { return MMain::ConexionEmpresa; }, "soporte",
       "Sop_Lin = 4", "sop_mar", "D", "sop_nom", "NOMBRE DEL OTRO", "L",
       [this] {
         empresa().execute("INSERT INTO soporte (Sop_Lin, Sop_CodCli, sop_nom, sop_f02, sop_pts, sop_mar) VALUES (4, "
                           "20, 'TITULAR', '000001', '1025', 'P')");
       },
       [this] {
         // The line as the remittance grid shows it; the key D marks it.
         db::Params v;
         auto rs = empresa().query(remesas::FrmsopmarLogica::SentenciaApuntes("T", "sop_f02", v), v);
         EXPECT_EQ(rs->value("Sop_Lin").toInt(), 4);
         auto mostrada = std::make_shared<QVariant>(rs->value("sop_mar"));
         return Abierta{[] {},
                        [mostrada] {
                          const QString no = remesas::FrmsopmarLogica::MarcaApunte(4, "D", *mostrada);
                          if (!no.isEmpty()) {
                            EXPECT_TRUE(no.contains("modificado por otro usuario")) << no.toStdString();
                          }
                          return no.isEmpty();
                        },
                        mostrada};
       }},
      {"Persona de la ficha del cliente (CtrlDireccionLogica)", [] { return MMain::ConexionEmpresasCopia; },
       "Rakoval.dbo.DirCon", "Dir_Nif = '00000014Z' AND Dir_NDir = 0", "Dir_tel", "981111111", "Dir_email",
       "otro@correo.es", "981999999",
       [this] {
         // The loop empties the register: the company's person comes back with this one.
         fila("B12345674", 0, {"Dir_Ape1=ACME SL", "dir_pais=ES", "Dir_TipNif=1", "Dir_PF=N", "Dir_sig=CL",
                               "Dir_dom=MAYOR", "dir_num=1", "Dir_cpo=28001", "dir_pob=MADRID", "dir_pro=MADRID",
                               "Dir_Nacion=ES"});
         fila("00000014Z", 0, {"dir_ape1=APELLIDO", "dir_ape2=SEGUNDO", "dir_nom=NOMBRE", "dir_pais=ES",
                               "Dir_sig=CL", "Dir_dom=MAYOR", "dir_num=1", "Dir_Sexo=V", "Dir_PF=S",
                               "Dir_Nacion=ES", "Dir_TipNif=1", "Dir_tel=981000000"});
         empresa().execute("DELETE FROM Clientes WHERE Cli_cod = 14");
         empresa().execute(
             "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_cta, Cli_ser, Cli_tar, Cli_bemp, "
             "Cli_rec, Cli_pago, Cli_Cola, Age_cod, Cli_Fact, Cli_CodAnt) VALUES (14, '00000014Z', 0, 'PAG_CONT', "
             "'CONTADO', '01', 1, 1, 'N', 0, 0, 0, 0, 0)");
       },
       [] {
         ScriptedMessages m;
         m.allowUnscripted();
         auto d = std::make_shared<ctrldireccion::CtrlDireccionLogica>();
         d->setModo(9);
         auto f = std::make_shared<parties::CliExpLogica>(parties::DisenoFicha::Barra, *d);
         EXPECT_TRUE(f->Abre());
         f->PonTexto("txtCodCli", "14");
         f->EnterCodigo();
         EXPECT_EQ(d->t("txtTel"), "981000000");
         return Abierta{[d] { d->PonTexto("txtTel", "981111111"); },
                        [f] {
                          ScriptedMessages m;
                          m.allowUnscripted();
                          f->GrabaCliente();
                          for (const auto& r : m.asked())
                            if (r.text.contains("modificado por otro usuario")) return false;
                          return true;
                        },
                        std::make_shared<std::pair<decltype(d), decltype(f)>>(d, f)};
       }},
  };
  for (const Fila& f : filas) {
    for (const bool mismo : {false, true}) {
      SCOPED_TRACE(std::string(f.ventana) + (mismo ? ": el mismo campo" : ": otro campo"));
      db::Connection& c = db::pooled(f.cadena());
      // The record is made again for each case (the company and the series
      // of the office stay: other rows use them).
      if (f.tabla != "empresas" && f.tabla != "Series") c.execute("DELETE FROM " + f.tabla);
      f.crea();
      Abierta a = f.abre();
      // The other workstation saves its change while this window shows the record.
      const QString columna = mismo ? f.campo : f.otroCampo;
      QProcess otro;
      otro.start(PUESTO_REGISTRO, {f.cadena(), "UPDATE " + f.tabla + " SET " + columna + " = ? WHERE " + f.donde,
                                   mismo ? f.valorMismo : f.valorOtro});
      ASSERT_TRUE(otro.waitForFinished(60000));
      ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
      ASSERT_EQ(otro.readAllStandardOutput().trimmed(), "1");
      a.cambia();
      const bool grabado = a.graba();
      EXPECT_EQ(grabado, !mismo);
      auto rs = c.query("SELECT " + f.campo + ", " + f.otroCampo + " FROM " + f.tabla + " WHERE " + f.donde);
      ASSERT_FALSE(rs->eof());
      if (mismo) {
        EXPECT_TRUE(igual(rs->value(0), f.valorMismo)) << rs->value(0).toString().toStdString();
      } else {
        EXPECT_TRUE(igual(rs->value(0), f.valorAqui)) << rs->value(0).toString().toStdString();
        EXPECT_TRUE(igual(rs->value(1), f.valorOtro)) << rs->value(1).toString().toStdString();
      }
      rs.reset();
      a = {};
      if (f.tabla == "empresas")
        c.execute("UPDATE empresas SET EMP_CtblEmi = 'N', Emp_cpos2 = NULL WHERE emp_cod = 1");
      if (f.tabla == "Clientes") registro().execute("DELETE FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '00000012N'");
    }
  }
}

}  // namespace
