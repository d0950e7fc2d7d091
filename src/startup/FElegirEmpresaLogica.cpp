#include "startup/FElegirEmpresaLogica.h"
#include "files/FicheroSaliente.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "foundation/LogErrores.h"
#include "foundation/ModSQL.h"
#include "seam/MessageSeam.h"
#include "startup/ActBD.h"
#include "startup/ActualizaBD.h"
#include "startup/ClsActualiza.h"
#include "startup/CreaBDemp.h"
#include "startup/EmpresaFicha.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"
#include "startup/Permisos.h"
#include "startup/Recientes.h"
#include "process/Identidad.h"
#include "ui/dialogs/VentanaNoDisponible.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace FElegirEmpresaLogica {
namespace {

// The stand-in of a start window that comes later: an empty child window with
// that window's caption; its status bar says which window it stands for. When
// it closes the chooser comes back, as the start windows do.
class VentanaProvisional : public QMainWindow {
 public:
  VentanaProvisional(VentanaInicio v) {
    setObjectName(NombreVentana(v));
    setWindowTitle(TituloVentana(v));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QLabel(this);
    l->setAlignment(Qt::AlignCenter);
    l->setText(TituloVentana(v) + "\n\n" + MMain::NomEmpresa.trimmed());
    setCentralWidget(l);
    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("StbProvisional"));
    setStatusBar(barra);
    barra->showMessage("Ventana provisional: " + NombreVentana(v) + " (" + TituloVentana(v) + ")");
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    QMainWindow::closeEvent(e);
    if (Ganchos().VuelveElegir) Ganchos().VuelveElegir();
  }
};

void abreProvisional(VentanaInicio v) {
  Frmini1* w = Frmini1::Instancia();
  auto* ventana = new VentanaProvisional(v);
  if (!w) {
    ventana->show();
    return;
  }
  QMdiSubWindow* sub = w->Mdi()->addSubWindow(ventana);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->showMaximized();
}

}  // namespace

Enganches& Ganchos() {
  static Enganches g;
  return g;
}

QString SentenciaLista(QString& orden, bool recientes) {
  if (orden.compare(QLatin1String("cod"), Qt::CaseInsensitive) == 0) orden = QStringLiteral("emp_cod");
  QString sql = "SELECT Emp_cod, " + ComunF::NombreCompletoSql(QStringLiteral("Emp_Nom"), QString()) +
                ", Emp_cif, case when Emp_iniExp='E' then " + db::concat({"'E'", "Emp_tipExp"}) +
                " else Emp_iniExp end as Inicio FROM empresas inner join Rakoval.dbo.DirCon DirCon on "
                "Empresas.emp_cif = DirCon.Dir_nif AND empresas.emp_ndir = DirCon.dir_Ndir WHERE " +
                ComunF::FiltroBajaEmpresaSql(false) + ModBDSql::FiltroPermisos(QStringLiteral("emp_cod"), true, true);
  if (recientes) {
    // Only the codes themselves reach the statement.
    QStringList codigos;
    for (const QString& c : ComunF::LeeRecientes(QStringLiteral("F")).split(',', Qt::SkipEmptyParts)) {
      bool ok = false;
      const int n = c.trimmed().toInt(&ok);
      if (ok) codigos << QString::number(n);
    }
    if (!codigos.isEmpty()) sql += " AND Emp_Cod in (" + codigos.join(',') + ") ";
  }
  return sql + " Order by " + orden;
}

QString TextoTipo(const QString& inicio) {
  if (inicio == QLatin1String("A")) return QStringLiteral("Albarán/Fact.");
  if (inicio == QLatin1String("F")) return QStringLiteral("Zerorivu");
  if (inicio == QLatin1String("EG")) return QStringLiteral("Gestorias");
  if (inicio == QLatin1String("EA")) return QStringLiteral("Asesorias");
  return inicio;
}

VentanaInicio EligeVentanaInicio(const QString& inicio, const QString& tipoExpediente, bool opcionAntiguo) {
  if (inicio == QLatin1String("E")) {
    if (tipoExpediente == QLatin1String("A")) return VentanaInicio::ExpedientesAsesoria;
    return opcionAntiguo ? VentanaInicio::ExpedientesTrafico : VentanaInicio::MesaTrafico;
  }
  if (inicio == QLatin1String("F")) return VentanaInicio::Facturas;
  return VentanaInicio::Albaranes;
}

QString NombreVentana(VentanaInicio v) {
  switch (v) {
    case VentanaInicio::Facturas: return QStringLiteral("Frmduderea");
    case VentanaInicio::ExpedientesAsesoria:
    case VentanaInicio::ExpedientesTrafico: return QStringLiteral("Frmexpe");
    case VentanaInicio::MesaTrafico: return QStringLiteral("FrmIniExp");
    case VentanaInicio::Albaranes: return QStringLiteral("FrmAlbaran1");
  }
  return {};
}

QString TituloVentana(VentanaInicio v) {
  switch (v) {
    case VentanaInicio::Facturas: return QStringLiteral("Zerorivu");
    case VentanaInicio::ExpedientesAsesoria: return QStringLiteral("Fichero Expedientes de Asesorias");
    case VentanaInicio::ExpedientesTrafico: return QStringLiteral("Fichero Expedientes de Gestorias");
    case VentanaInicio::MesaTrafico: return QStringLiteral("Gestión tráfico");
    case VentanaInicio::Albaranes: return QStringLiteral("Albaranes");
  }
  return {};
}

std::int32_t CodigoEmpresaNueva() {
  const QString s = ModSQL::SiguienteCodigo(MMain::ConexionPrincipal(), QStringLiteral("empresas"),
                                            QStringLiteral("emp_cod"), QString());
  const std::int32_t n = s.toInt();
  return n >= 9999 ? 0 : n;
}

namespace {
// This computer's id made again (its settings made on another machine, or
// an id another machine shares): written in the log as it happens, told to
// the user once, out of any unit of work.
void avisaIdentidad() {
  static const bool registrado = [] {
    identidad::PonRegistro([](const QString& t) { LogErrores::Escribe(0, t, QString()); });
    return true;
  }();
  (void)registrado;
  identidad::IdEquipo();
  const QString aviso = identidad::TomaAviso();
  if (!aviso.isEmpty()) seam::message(aviso, 64, MMain::TituloAplicacion);
}
}  // namespace

bool LanzaEmp(std::int32_t codigo) {
  const Enganches& g = Ganchos();
  auto cursor = [&](bool espera) {
    if (g.Cursor) g.Cursor(espera);
  };
  int paso = 1;
  try {
    avisaIdentidad();
    cursor(true);
    // A maintenance utility of another workstation that holds this company
    // (or every company) keeps it closed until it ends.
    {
      QStringList equipos;
      if (!GuardaMantenimiento::RegistraApertura(MMain::ConexionPrincipal(), codigo, &equipos)) {
        cursor(false);
        seam::message(GuardaMantenimiento::MensajeApertura(equipos), 48, MMain::TituloAplicacion);
        return false;
      }
      GuardaMantenimiento::ArrancaRefresco(MMain::ConexionPrincipal());
    }
    paso = 2;
    if (!CreaBDemp::AbrirBDEmpresa(QString::number(codigo))) {
      // Not opened after all: this workstation works with no company.
      GuardaMantenimiento::RegistraApertura(MMain::ConexionPrincipal(), 0);
      paso = 11;
      if (Frmini1* w = Frmini1::Instancia()) w->CoolBar1()->hide();
      cursor(false);
      return false;
    }
    // Other workstations see the company open (its removal waits for it).
    EmpresaFicha::MarcaAbierta(MMain::ConexionBDEmpresa(), codigo);
    paso = 3;
    if (g.OcultaElegir) g.OcultaElegir();
    paso = 4;
    {
      // The numbered update steps of this program's company databases; a
      // step hooked in by someone else stays.
      ClsActualiza::Paso previo = ClsActualiza::EstablecePaso({});
      ClsActualiza::EstablecePaso(previo ? previo : ClsActualiza::Paso(&ActBD::ActualizarVersion));
    }
    // The shared data (the address register and the other shared catalogs)
    // first: the company's own updates may rely on them.
    ComunF::ActualizaBaseDatos(0, false);
    ComunF::ActualizaBaseDatos(MMain::CodEmpresa, false);
    paso = 5;
    ActBD::ActualizarEmpresa(codigo);
    paso = 6;
    MMain::CargarDatosEmpresa(codigo);
    // The outgoing files runs stopped before their placement left: placed
    // or removed as the company's books say, without a question.
    // A placement that fails, or books whose journal cannot be read, are
    // said (the files named); the company opens all the same.
    ficheros::AsientaYAvisa(MMain::ConexionBDEmpresa(), {}, MMain::TituloAplicacion);
    avisaIdentidad();
    if (g.EmpresaAbierta) g.EmpresaAbierta();
    paso = 7;
    ComunF::GuardaReciente(QStringLiteral("F"), QString::number(codigo));
    paso = 8;
    Frmini1* w = Frmini1::Instancia();
    if (w) w->PonPanel(4, QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30);
    paso = 9;
    if (ComunF::HayAvisos(codigo, false) && MMain::Ganchos().MostrarAvisos)
      MMain::Ganchos().MostrarAvisos(true, QString::number(codigo));
    paso = 10;
    cursor(false);
    const VentanaInicio v = EligeVentanaInicio(MMain::InicioEmpresa, MMain::TipoExpediente, MMain::OpcionAntiguo);
    if (g.AbreVentanaInicio) g.AbreVentanaInicio(v);
    else abreProvisional(v);
    paso = 11;
    if (w) w->CoolBar1()->hide();
    cursor(false);
    return true;
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + ". Línea " + QString::number(paso) + ". " +
                      db::UserText(e),
                  64, MMain::TituloAplicacion);
  } catch (const std::exception& e) {
    seam::message("Error 0. Línea " + QString::number(paso) + ". " + QString::fromLocal8Bit(e.what()), 64,
                  MMain::TituloAplicacion);
  }
  return false;
}

Tarea TareaLanzador() {
  if (MMain::CodEmpresa == 0) return Tarea::Nada;
  const QString cod = QString::number(MMain::CodEmpresa);
  if (MMain::TareaLanzadorSI || !MMain::TareaLanzadorNif.trimmed().isEmpty()) {
    MMain::CifEmpresa = MMain::TareaLanzadorNif;
    MMain::CifEmpresaCopia = MMain::CifEmpresa;
    if (Ganchos().AbreFrmempresa) Ganchos().AbreFrmempresa(cod);
    else
      ui::VentanaNoDisponible(QStringLiteral("Datos Empresa"), QStringLiteral("Frmempresa"));
    return Tarea::FichaEmpresa;
  }
  if (!ModBDSql::TieneAcceso(cod, QStringLiteral("F"))) return Tarea::SinAcceso;
  LanzaEmp(MMain::CodEmpresa);
  return Tarea::Lanzada;
}

}  // namespace FElegirEmpresaLogica
