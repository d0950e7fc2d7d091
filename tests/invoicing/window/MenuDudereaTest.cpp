// The invoice window's application menu: the entries in order, the visibility
// rules, every entry through the opener table with its properties, the
// withholding update, the client cards, the linked accounting company, the
// database update and the duplicate clients; offscreen, the compulsory
// rectification prompt of a series "R" before the client, and a screenshot
// with a menu open.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/MenuDuderea.h"
#include "invoicing/window/LineasDuderea.h"
#include "invoicing/window/Rectificativa.h"
#include "invoicing/tools/frmDatosEDuderea.h"
#include "invoicing/tools/frmPedirNFRecti.h"
#include "invoicing/listings/Frmlemi.h"
#include <QPointer>
#include "invoicing/tools/FrmVistaP.h"
#include "invoicing/window/FrmdudereaLogica.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QPainter>
#include <QSet>

using namespace Duderea;
using frmduderea_prueba::AperturasDePrueba;
using frmduderea_prueba::Oficina;

namespace {

struct Apertura {
  QString ventana;
  Propiedades p;
  bool modal;
};

// Records the windows the menu opens instead of showing them.
struct Registro {
  VentanasMenu previas = AperturasMenu();
  std::vector<Apertura> abiertas;
  Registro() {
    AperturasMenu().Registradas.clear();
    AperturasMenu().Provisional = [this](const QString& v, const Propiedades& p, bool m) {
      abiertas.push_back({v, p, m});
    };
    AperturasMenu().AmpliaTranspor1 = [] {};
  }
  ~Registro() { AperturasMenu() = previas; }
};

QString texto(const Propiedades& p) {
  QStringList t;
  for (const auto& [n, v] : p) t << n + "=" + v.toString();
  return t.join(",");
}

}  // namespace

TEST(MenuDuderea, EntradasYVisibilidad) {
  QStringList arriba;
  for (const EntradaMenu& e : EntradasMenu())
    if (e.padre.isEmpty()) arriba << e.nombre;
  EXPECT_EQ(arriba, QStringList({"mnumante", "mnuGestion", "mnuCaja", "mnuGen", "mnucontrol", "mnuemitir", "mnufacE",
                                 "mnusop", "mnulistados", "mnuexpe", "mnuutiles", "mnuBrelt_Conta", "mnuAvisos",
                                 "mnuayu", "mnusalir"}));

  Oficina o;
  QTemporaryDir d;
  MMain::RutaPrograma = d.path();
  FrmdudereaLogica l;
  MenuDudereaLogica m(l);
  const QStringList dirCon = {"mnuLisCliTor", "mnuCliSinProg", "mnuLisCliTorSix", "mnutorsig", "mnuImpCliTor"};
  for (const QString& n : dirCon) EXPECT_FALSE(m.Visible(n)) << n.toStdString();
  EXPECT_FALSE(m.Visible("mnuExpD"));
  EXPECT_FALSE(m.Visible("mnuAgenda"));
  EXPECT_FALSE(m.Visible("mnugesiva"));
  EXPECT_FALSE(m.Visible("mnuBrelt_Conta"));
  EXPECT_TRUE(m.Visible("mnuCli"));
  QFile(d.path() + "/dir.con").open(QIODevice::WriteOnly);
  QFile(d.path() + "/OptDrunela.con").open(QIODevice::WriteOnly);
  for (const QString& n : dirCon) EXPECT_TRUE(m.Visible(n)) << n.toStdString();
  EXPECT_TRUE(m.Visible("mnuExpD"));
  MMain::EmpresaIgic = true;
  EXPECT_TRUE(m.Visible("mnugesiva"));
  MMain::EmpresaConta = 3;
  MMain::AplicacionConta = "C";
  EXPECT_TRUE(m.Visible("mnuBrelt_Conta"));
  EXPECT_EQ(m.Caption("mnuBrelt_Conta"), "Contabilidad");
  MMain::AplicacionConta = "E";
  EXPECT_EQ(m.Caption("mnuBrelt_Conta"), QString::fromUtf8("Estimación"));
  EXPECT_EQ(m.Caption("mnuImpTncon"), "Importar Clientes de Contabilidad");
  MMain::GestionProveedores = "S";
  EXPECT_EQ(m.Caption("mnuImpTnbrelt"), QString::fromUtf8("Importar Proveedores de Estimación"));
  MMain::EmpresaConta = 0;
  MMain::AplicacionConta.clear();
}

TEST(MenuDuderea, CadaEntradaAbreSuVentana) {
  Oficina o;
  Registro r;
  testing_support::ScriptedMessages msg;
  FrmdudereaLogica l;
  MenuDudereaLogica m(l);
  // Every item of the menu is handled.
  QSet<QString> padres;
  for (const EntradaMenu& e : EntradasMenu()) padres.insert(e.padre);
  const QSet<QString> propias = {"mnuBrelt_Conta", "mnugesasig", "mnuexpe", "mnusalir", "mnuDepCliDup", "mnuAct",
                                 "mnurevctaban",   "mnuDiscrepancia"};
  for (const EntradaMenu& e : EntradasMenu()) {
    if (padres.contains(e.nombre) || propias.contains(e.nombre)) continue;
    r.abiertas.clear();
    EXPECT_TRUE(m.Ejecuta(e.nombre)) << e.nombre.toStdString();
    EXPECT_EQ(r.abiertas.size(), 1u) << e.nombre.toStdString();
  }
  struct Caso {
    QString entrada, ventana, propiedades;
    bool modal;
  };
  MMain::NomEmpresa = "ASESORIA DEL NORTE";
  const Caso casos[] = {
      {"mnuCli", "FrmcliFac", "", true},
      {"mnuEmpre", "Frmempresa", "Valor=7,Tag=ASESORIA DEL NORTE", false},
      {"mnuPresu", "FrmAlbaran1", "TpAlb=C,Tipo=P", false},
      {"mnuAlbProv", "FrmAlbaran1", "TpAlb=P,Tipo=A", false},
      {"mnuListEnt", "frmLCobBco", "Entregas=true,Opcion=1", false},
      {"mnuemirec", "Frmemifac", "Emitexto=R", false},
      {"mnuAvisos", "FrmMavisos", "Mostrar=false,CodEmp=7", true},
      {"mnuImpTnbrelt", "frmImpCli", "Apli=O", true},
      {"mnuNFacLibres", "frmNFLibres", "Tipo=F", false},
      {"mnufacE", "FrmDudereae", "", false},
      {"mnugesiva", "frmActIVA", "DesdeEmpresa=true", true},
  };
  for (const Caso& c : casos) {
    r.abiertas.clear();
    m.Ejecuta(c.entrada);
    ASSERT_EQ(r.abiertas.size(), 1u);
    EXPECT_EQ(r.abiertas[0].ventana, c.ventana) << c.entrada.toStdString();
    EXPECT_EQ(texto(r.abiertas[0].p), c.propiedades) << c.entrada.toStdString();
    EXPECT_EQ(r.abiertas[0].modal, c.modal) << c.entrada.toStdString();
  }
  // Companies that start in case files open the case-file client record.
  MMain::InicioEmpresa = "E";
  r.abiertas.clear();
  m.Ejecuta("mnuCli");
  EXPECT_EQ(r.abiertas[0].ventana, "frmCliExp");
  MMain::InicioEmpresa.clear();
  // A registered window is opened instead of the stand-in.
  Propiedades recibidas;
  AperturasMenu().Registradas["Frmctrfac"] = [&](const Propiedades& p, bool) {
    recibidas = p;
    recibidas.append({QString("x"), QVariant(1)});
  };
  r.abiertas.clear();
  m.Ejecuta("mnucontfac");
  EXPECT_TRUE(r.abiertas.empty());
  EXPECT_EQ(recibidas.size(), 1);
  // Case files: the classic window loaded closes the invoice window.
  int cierres = 0;
  m.CierraVentana = [&] { ++cierres; };
  AperturasMenu().VentanaCargada = [](const QString& n) { return n == "FRMEXPE"; };
  m.Ejecuta("mnuexpe");
  EXPECT_EQ(cierres, 1);
  AperturasMenu().VentanaCargada = [](const QString&) { return false; };
  MMain::TipoExpediente = "G";
  r.abiertas.clear();
  m.Ejecuta("mnuexpe");
  EXPECT_EQ(r.abiertas[0].ventana, "FrmIniExp");
  MMain::TipoExpediente = "A";
  r.abiertas.clear();
  m.Ejecuta("mnuexpe");
  EXPECT_EQ(texto(r.abiertas[0].p), "TExpediente=A,PantaSiga=false");
  m.Ejecuta("mnusalir");
  EXPECT_EQ(cierres, 2);
  EXPECT_TRUE(msg.asked().empty());
}

TEST(MenuDuderea, PanelLateralYFichasDeCliente) {
  Oficina o;
  Registro r;
  FrmdudereaLogica l;
  MenuDudereaLogica m(l);
  // No invoice shown: the client entries act as their menu entries.
  l.P().TxtclienEnabled = true;
  l.P().Txtclien = "1";
  m.PulsaLblMar(1);
  m.PulsaLblMar(11);
  m.PulsaToolVer(1);
  ASSERT_EQ(r.abiertas.size(), 2u);
  EXPECT_EQ(texto(r.abiertas[0].p), "");
  EXPECT_EQ(texto(r.abiertas[1].p), "Cliente=0");
  // An invoice shown: that client's cards.
  r.abiertas.clear();
  l.P().TxtclienEnabled = false;
  l.P().GfacEnabled = true;
  l.P().Txtagente = "0";
  m.PulsaToolVer(3);  // agent 0: nothing
  EXPECT_TRUE(r.abiertas.empty());
  m.PulsaLblMar(1);
  m.PulsaLblMar(2);
  m.PulsaLblMar(7);
  m.PulsaLblMar(11);
  l.P().Txtagente = "2";
  m.PulsaToolVer(3);
  ASSERT_EQ(r.abiertas.size(), 5u);
  EXPECT_EQ(texto(r.abiertas[0].p), "CodCli=1");
  EXPECT_EQ(texto(r.abiertas[1].p), "MiNIF=N1,MiNdir=0");
  EXPECT_EQ(texto(r.abiertas[2].p), "DesdeDuderea=true,CodCliente=1");
  EXPECT_EQ(texto(r.abiertas[3].p), "Cliente=1");
  EXPECT_EQ(r.abiertas[4].ventana, "FrmcliFac");
  EXPECT_EQ(texto(r.abiertas[4].p), "CodCli=2");
  EXPECT_EQ(l.P().foco, Campo::Gfac);
}

TEST(MenuDuderea, RetencionDeConceptosAsignados) {
  Oficina o;
  o.bd().execute("UPDATE Clientes SET Cli_Ret = 15");
  o.bd().execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_bas, lin_dto, Lin_ret) VALUES (1, 1, 200, 10, 0), "
                 "(1, 2, 100, 0, 7), (9, 3, 100, 0, 0)");
  testing_support::ScriptedMessages msg;
  FrmdudereaLogica l;
  MenuDudereaLogica m(l);
  const auto retenciones = [&] {
    QList<double> v;
    for (auto rs = o.bd().query("SELECT Lin_ret FROM Lineas ORDER BY con_cod"); !rs->eof(); rs->moveNext())
      v << rs->value(0).toDouble();
    return v;
  };
  msg.button(seam::No).button(1);
  m.Ejecuta("mnugesasig");
  EXPECT_EQ(msg.asked()[0].text, QString::fromUtf8("¿Actualizamos conceptos con retención 0?"));
  EXPECT_EQ(msg.asked()[0].style, 4 + 32 + 256);
  EXPECT_EQ(retenciones(), QList<double>({0, 15, 0}));
  msg.button(seam::Yes).button(1);
  m.Ejecuta("mnugesasig");
  EXPECT_EQ(retenciones(), QList<double>({27, 15, 0}));
  EXPECT_EQ(msg.last().text,
            QString::fromUtf8("La retención de los conceptos asignados ha sido actualizada con los nuevos valores en clientes"));
}

TEST(MenuDuderea, ContabilidadActualizacionYDuplicados) {
  Oficina o;
  Registro r;
  testing_support::ScriptedMessages msg;
  FrmdudereaLogica l;
  l.Ejercicio = 2020;
  MenuDudereaLogica m(l);
  QTemporaryDir d;
  MMain::RutaInf = d.path() + "/Datos";
  QStringList accesos;
  bool acceso = false;
  AperturasMenu().TieneAcceso = [&](const QString& e, const QString& a) {
    accesos << e + a;
    return acceso;
  };
  // Estimation program "E" has the entry but it does nothing.
  MMain::EmpresaConta = 4;
  MMain::AplicacionConta = "E";
  m.Ejecuta("mnuBrelt_Conta");
  EXPECT_TRUE(accesos.isEmpty());
  MMain::AplicacionConta = "C";
  m.Ejecuta("mnuBrelt_Conta");  // no access: nothing started
  EXPECT_EQ(accesos, QStringList({"4C"}));
  EXPECT_TRUE(msg.asked().empty());
  acceso = true;
  db::Connection(MMain::ConexionComun).execute("CREATE TABLE empresas (emp_cod INT)");
  msg.button(1);
  m.Ejecuta("mnuBrelt_Conta");  // not installed
  EXPECT_TRUE(msg.last().text.startsWith(QString::fromUtf8("No tiene instalada la aplicación de TnCon")))
      << msg.last().text.toStdString();
  // Installed: the accounting program of the window's year, book "I".
  QStringList arrancados;
  const RutComu::ArrancaProceso previo =
      RutComu::EstableceArranque([&](const QString& programa, const QStringList& args) {
        arrancados << QFileInfo(programa).fileName() + " " + args.join(" ");
        return true;
      });
  MMain::RutaInf = "D:\\BASE\\datos";
  const QString exe = paths::local("D:\\BASE") + "/Tncon/Conta20.Exe";
  QDir().mkpath(QFileInfo(exe).path());
  QFile(exe).open(QIODevice::WriteOnly);
  m.Ejecuta("mnuBrelt_Conta");
  RutComu::EstableceArranque(previo);
  EXPECT_EQ(arrancados, QStringList({"Conta20.Exe 001;Usuario;4;NO;;0;F;I"}));
  msg.allowUnscripted();
  // The client's own company ("Gastos"): only when its label reads "CONT".
  msg.clear();
  accesos.clear();
  l.AplicacionContaCliente = "E";
  l.EmpresaContaCliente = 8;
  m.AbreLibros(false);
  EXPECT_TRUE(accesos.isEmpty());
  l.P().lblGtos = "CONT";
  m.AbreLibros(false);
  EXPECT_EQ(accesos, QStringList({"8E"}));
  MMain::EmpresaConta = 0;
  MMain::AplicacionConta.clear();
  msg.allowUnscripted(false);

  // The database update: the message only when every step went through.
  msg.clear();
  AperturasMenu().ActualizaBaseDatos = [](std::int32_t) { return false; };
  m.Ejecuta("mnuAct");
  EXPECT_TRUE(msg.asked().empty());
  AperturasMenu().ActualizaBaseDatos = [](std::int32_t e) { return e == 7; };
  msg.button(1);
  m.Ejecuta("mnuAct");
  EXPECT_EQ(msg.last().text, QString::fromUtf8("Actualización terminada."));

  msg.button(1);
  m.Ejecuta("mnuDepCliDup");
  EXPECT_EQ(msg.last().text, "No hay Clientes duplicados");
  EXPECT_EQ(o.cuenta("Clientes"), 2);
}

TEST(MenuDuderea, SerieRectificativaYMenuEnPantalla) {
  Oficina o;
  AperturasDePrueba a;
  Registro r;
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  o.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021,7,'R','RECTIFICATIVAS',0,'R')");
  Ficini::GrabarValorIni("Emp7", "SerDef", "01", "c:\\tornalw\\Zerorivu.ini");
  QMdiArea mdi;
  mdi.resize(1200, 800);
  mdi.show();
  Frmduderea* w = Frmduderea::Abre(&mdi);
  ASSERT_NE(w, nullptr);
  w->parentWidget()->showMaximized();
  ASSERT_NE(w->Menu(), nullptr);
  QMenuBar* barra = w->Menu()->Barra();
  EXPECT_EQ(barra->actions().size(), 15);
  EXPECT_EQ(barra->actions().first()->text(), "&Mantenimiento");
  EXPECT_FALSE(w->Menu()->Accion("mnuAgenda")->isVisible());

  auto previo = Dialogos();
  bool clienteAbierto = true;
  int veces = 0;
  Dialogos().PideRectificativa = [&](frmPedirNFRectiLogica& p) {
    ++veces;
    clienteAbierto = w->Txtclien()->isEnabled();
    EXPECT_TRUE(p.NuevaRecti);
    p.Carga();
    p.txtNFacRecti = "01/5";
    p.txtFecFac = QDate(2020, 3, 4);
    p.cmbClave = 1;
    ASSERT_TRUE(p.Aceptar());
  };
  const auto escribe = [](QLineEdit* campo, const QString& t) {
    campo->setText(t);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(campo, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(campo, &release);
  };
  escribe(w->Txtser(), "R");
  escribe(w->TxtNfac(), "1");
  EXPECT_EQ(veces, 1);
  EXPECT_FALSE(clienteAbierto);  // the prompt came before the client
  EXPECT_TRUE(w->Txtclien()->isEnabled());
  escribe(w->Txtclien(), "1");
  w->txtFecFac()->setValue(QDate(2021, 3, 15));
  escribe(w->txtFecFac(), w->txtFecFac()->text());
  Dialogos() = previo;
  const auto cab = o.bd().query("SELECT Fac_NumRecti, Fac_FechaRecti, Fac_ClaveRecti, Fac_TipoRecti FROM CabFac "
                                "WHERE Serie = 'R' AND Ejer = 2021 AND Fac_cod = 1");
  ASSERT_FALSE(cab->eof());
  EXPECT_EQ(cab->value(0).toString(), "01/5");
  EXPECT_EQ(cab->value(1).toDate(), QDate(2020, 3, 4));
  EXPECT_EQ(cab->value(2).toString(), "R2");
  EXPECT_EQ(cab->value(3).toString(), "I");

  // A menu open, for the screenshot.
  QMenu* listados = barra->findChild<QMenu*>("mnulistados");
  ASSERT_NE(listados, nullptr);
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("invoicing_menududerea.png");
  listados->popup(barra->mapToGlobal(barra->actionGeometry(listados->menuAction()).bottomLeft()));
  QApplication::processEvents();
  QPixmap ventana = mdi.window()->grab();
  {
    QPainter pintor(&ventana);
    pintor.drawPixmap(mdi.mapFromGlobal(listados->pos()), listados->grab());
  }
  ASSERT_TRUE(ventana.save(ruta));
  EXPECT_GT(QFileInfo(ruta).size(), 0);
  listados->hide();
  w->CierraSinPreguntar();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MenuDuderea, DepuraClientesDuplicados) {
  Oficina o;
  // A database of an older layout, whose client table had no key.
  o.bd().execute("DROP TABLE Clientes");
  o.bd().execute("CREATE TABLE Clientes (Cli_cod INT, Cli_NDirCli INT, Cli_Nif NVARCHAR(20), Cli_Ret FLOAT)");
  o.bd().execute("INSERT INTO Clientes VALUES (1, 0, 'N1', 15), (1, 0, 'N1', 15), (1, 1, 'N1', 0), (2, 0, 'N2', 7), "
                 "(2, 0, 'N2', 7), (2, 0, 'N2', 7)");
  EXPECT_EQ(DepuraClientesDuplicados(), QString::fromUtf8("Proceso Depuración Terminado."));
  EXPECT_EQ(o.cuenta("Clientes"), 3);
  EXPECT_EQ(o.cuenta("Clientes WHERE Cli_cod = 2 AND Cli_Ret = 7"), 1);
  EXPECT_EQ(DepuraClientesDuplicados(), "No hay Clientes duplicados");
}

TEST(MenuDuderea, GanchosDeLaGrabacionDeLineas) {
  Oficina o;
  AperturasDePrueba a;
  Registro r;
  testing_support::ScriptedMessages msg;
  const GanchosLineas previos = Ganchos();
  const DialogosDuderea dialogos = Dialogos();
  InstalaAperturasMenu();
  Dialogos().PideDatosEDuderea = [](frmDatosEDudereaLogica& p) {
    p.Activa();
    EXPECT_EQ(p.Expediente, "E-1");
    p.txtExpediente = "E-2";
    p.EligeTipoOper(2);
    p.txtDesOper = "no sujeta";
    // the 2020 edition's operation reference comes and goes with the line
    EXPECT_EQ(p.txtOper, frmDatosEDudereaLogica::ConOperacion() ? "P-1" : "");
    p.txtOper = "P-2";
    p.Aceptar();
  };
  const QString ejercicio = MMain::Ejercicio;
  for (const char* edicion : {"2020", "2021"}) {
    MMain::Ejercicio = edicion;
    RutComu::LineaDuderea linea;
    linea.Fac_ExpRef = "E-1";
    linea.Fac_oper = "P-1";
    Ganchos().PideDatosEDudereaLinea(linea, true);
    EXPECT_EQ(linea.Fac_ExpRef, "E-2");
    EXPECT_EQ(linea.Fac_TipoOper, "2");
    EXPECT_EQ(linea.Fac_DesOper, "no sujeta");
    EXPECT_EQ(linea.Fac_oper, QString(edicion) == "2020" ? "P-2" : "P-1") << edicion;
  }
  MMain::Ejercicio = ejercicio;
  // Without the window, the stored sale type is checked.
  o.bd().execute("UPDATE CabFac SET Fac_TVenta = 'Z'");
  msg.button(1);
  Ganchos().CompruebaTipoVentaIva("01", 5, 2020);
  EXPECT_TRUE(msg.last().text.contains("Op. No sujeta - C61-303"));
  Ganchos() = previos;
  Dialogos() = dialogos;
}

// The emission preview reads this workstation's own emission table, the one
// the emission listing fills, never a table shared by every workstation.
// A double-click in the emission preview shows the invoice in the invoice
// window, which remembers the preview's row to go back to it.
TEST(MenuDuderea, DobleClickEnLaVistaPreviaGuardaLaFila) {
  Oficina o;
  AperturasDePrueba a;
  Registro r;
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  const FrmVistaP::Ventanas previas = FrmVistaP::Aperturas();
  InstalaAperturasMenu();
  QMdiArea mdi;
  Frmduderea* w = Frmduderea::Abre(&mdi);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->VisPrevLisEmi());
  QPointer<Frmlemi> listado = Frmlemi::Abre();
  ASSERT_TRUE(listado && listado->isVisible());
  FrmVistaP::Aperturas().AbreDuderea(15, "01", 2021, 5);
  EXPECT_EQ(w->LineaVP(), 5);
  EXPECT_TRUE(w->VisPrevLisEmi());
  // The issued-invoice listing that opened the preview is closed too.
  EXPECT_TRUE(!listado || !listado->isVisible());
  FrmVistaP::Aperturas() = previas;
  w->parentWidget()->close();
}

TEST(MenuDuderea, VistaPreviaLeeLaTablaDelPuesto) {
  Oficina o;
  Registro r;
  FrmdudereaLogica l;
  MenuDudereaLogica m(l);
  const QString antes = MMain::NomEquipoLimpio;
  MMain::NomEquipoLimpio = "PC07";
  m.VuelveVistaPrevia();
  MMain::NomEquipoLimpio = antes;
  ASSERT_EQ(r.abiertas.size(), 1u);
  EXPECT_EQ(r.abiertas[0].ventana, "FrmVistaP");
  QString ordat;
  for (const auto& [k, v] : r.abiertas[0].p)
    if (k == "Ordat") ordat = v.toString();
  EXPECT_TRUE(ordat.contains(" FROM PC07emifac ")) << ordat.toStdString();
}
