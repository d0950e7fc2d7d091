#include "db/RecordSave.h"
#include "casefiles/editor/EditorExpediente.h"

#include "casefiles/editor/ComunEditor.h"
#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/ComunFGestorDocumental.h"
#include "foundation/Estado.h"
#include "foundation/ModFacExpComun.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "parties/frmNif.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "startup/Recientes.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/frmBusqueda.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <limits>

namespace casefiles {

using namespace comun;

namespace {

QVariant fecha(const QDate& d) {
  return d.isValid() && d.year() > 1900 ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}
QVariant entero(const QString& t) {
  bool ok = false;
  const qlonglong n = t.trimmed().toLongLong(&ok);
  return ok ? QVariant(n) : QVariant();
}

// A picker over a field of its own: the text typed in, the description into
// its Tag.
struct CampoPicker {
  QObject o;
  explicit CampoPicker(const QString& texto) {
    o.setProperty("text", texto);
    o.setProperty("Tag", QString());
  }
  QString texto() const { return o.property("text").toString(); }
  QString tag() const { return o.property("Tag").toString(); }
};

std::int32_t codigo(const QString& t) { return static_cast<std::int32_t>(t.trimmed().toLongLong()); }

}  // namespace

// ---- variants -----------------------------------------------------------------------

VarianteExpediente VarianteExpediente::ClasicoG() { return {}; }

VarianteExpediente VarianteExpediente::ClasicoA() {
  VarianteExpediente v;
  v.TExpediente = QStringLiteral("A");
  return v;
}

VarianteExpediente VarianteExpediente::Formulario_() {
  VarianteExpediente v;
  v.Formulario = true;
  v.ClienteVacioPasa = v.VehiculoSiempre = v.FacAgrCasilla = v.EnlaceTodoTipo = v.SobreSoloNuevo = true;
  v.AgrupadaNumerica = v.LimpiaConservaPestana = true;
  v.MarcasBaja = false;
  v.MatriculaSinBusqueda = true;
  v.LineasCincoEstados = v.DescripcionSiempre = v.RellenaSinImportes = v.SinReglasDeCaja = true;
  return v;
}

// ---- rules that need no database ---------------------------------------------------

const std::array<QString, 9>& EstadosExpediente() {
  static const std::array<QString, 9> e = {
      u("0 - En curso."),         u("1 - Pendiente Duderear."),    u("2 - Liquidado"),
      u("3 - Pend. Documentación"), u("4 - Impedimento "),          u("5 - Anulados"),
      u("6 - Documentación en Admon"), u("7 - Dispensado"),         u("8 - Fin Indeterminado")};
  return e;
}

QString TituloExpediente(const QString& tipo, std::int32_t empresa, const QString& nomEmpresa30) {
  return u("Fichero Expedientes de ") +
         (tipo == QLatin1String("G") ? QStringLiteral("Gestorias") : QStringLiteral("Asesorias")) +
         ". [ Empresa: " + QString::number(empresa) + " - " + nomEmpresa30.trimmed() + " ] " + QString(36, ' ') +
         "<Ctrl + [F12] Busqueda expediente>";
}

GeometriaTiempo GeometriaControlTiempo(bool controlTiempo) {
  GeometriaTiempo g;
  g.tiempoVisible = controlTiempo;
  if (controlTiempo) {
    g.columnaTiempo = true;
    g.captionTiempo = QStringLiteral("Tiempo");
    g.campoTiempo = QStringLiteral("Lin_Tiempo");
    g.anchoColumnaTiempo = 524.9764;
    g.anchoColumna8 = 1769.953;
    g.izquierdaRet = 11610;
    g.izquierdaTiempo = 11970;
    g.anchoEstado = 1800;
  } else {
    g.anchoColumna8 = 2654.929;
    g.izquierdaRet = 12500;
    g.anchoEstado = 2700;
  }
  return g;
}

QString FiltroTipo(const QString& tipo) {
  return tipo == QLatin1String("A") ? QStringLiteral("exp_tipoe = 'A'")
                                    : QStringLiteral("(exp_tipoe <> 'A' or exp_tipoe is null)");
}

std::optional<std::int32_t> NumeroExpediente(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty() || t.size() > 10) return std::nullopt;
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  const qlonglong n = t.toLongLong();
  if (n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

bool VuelveAlElegidor(const QString& inicioEmpresa, bool pantaSiga, bool otraPrincipalAbierta) {
  return inicioEmpresa == QLatin1String("E") && !pantaSiga && !otraPrincipalAbierta;
}

AccionTecla TeclaExpediente(const VarianteExpediente& v, int tecla, bool ctrl, bool pulsada, const EstadoTeclas& e) {
  const bool g = v.TExpediente == QLatin1String("G");
  if (pulsada) return tecla == Qt::Key_F1 ? AccionTecla::Ayuda : AccionTecla::Ninguna;
  switch (tecla) {
    case Qt::Key_F3: return AccionTecla::AbreDuderea;
    case Qt::Key_F5: return g && e.cmdGestion ? AccionTecla::Documento : AccionTecla::Ninguna;
    case Qt::Key_F6: return AccionTecla::FichaCliente;
    case Qt::Key_F7: return g ? AccionTecla::VerVehiculo : AccionTecla::Ninguna;
    case Qt::Key_F8: return e.lineasActivas ? AccionTecla::Cerrar : AccionTecla::Ninguna;
    case Qt::Key_F9: return e.lineasActivas ? AccionTecla::DudereaDirecto : AccionTecla::Ninguna;
    case Qt::Key_F10: return g ? AccionTecla::DudereaDialogo : AccionTecla::Ninguna;
    case Qt::Key_F11: return e.ver1 ? AccionTecla::AccionVer1 : AccionTecla::Ninguna;
    case Qt::Key_F12:
      if (ctrl) return AccionTecla::BuscaReferencia;
      return e.ver9 ? AccionTecla::AccionVer9 : AccionTecla::Ninguna;
    case Qt::Key_Escape: return AccionTecla::Salir;
    case Qt::Key_PageDown:
      if (e.fraLinVisible) return AccionTecla::GrabaLinea;
      return e.facAgrHabilitado ? AccionTecla::GrabaCabecera : AccionTecla::Ninguna;
    default: return AccionTecla::Ninguna;
  }
}

// ---- the editor -----------------------------------------------------------------------

EditorExpediente::EditorExpediente(VistaExpediente& vista, VarianteExpediente variante, GanchosEditor g)
    : vista_(vista), v_(std::move(variante)), g_(std::move(g)) {
  if (!g_.ValidaSerie)
    g_.ValidaSerie = [](QString& serie) {
      CampoPicker c(serie);
      const bool ok = ComunF::ValidaSerieAviso(&c.o, false);
      serie = c.texto();
      return ok;
    };
  if (!g_.EligeCliente)
    g_.EligeCliente = [](const QString& texto, bool crear, QString& nombre) {
      CampoPicker c(texto);
      QString cod = texto;
      const QString r = ComunF::EligeCliente(cod, &c.o, crear, {}, {}, false, {});
      nombre = c.tag();
      return r;
    };
  if (!g_.EligeGestion)
    g_.EligeGestion = [](const QString& texto, bool crear, bool validar, std::uint8_t& tipo, QString& des) {
      CampoPicker c(texto);
      const QString r = ComunF::EligeGestion(&c.o, crear, tipo, validar, true);
      des = c.tag();
      return r;
    };
  if (!g_.EligeColaborador)
    g_.EligeColaborador = [](const QString& texto, QString& nombre) {
      CampoPicker c(texto);
      QString cod = texto;
      const QString r = ComunF::EligeColaborador(cod, &c.o, false, {});
      nombre = c.tag();
      return r;
    };
  if (!g_.Busca)
    g_.Busca = [v = v_](const BusquedaCaja& b, QVariant& valSec) {
      frmBusqueda f;
      f.Pulsacion = b.Pulsacion;
      f.StrBus = b.StrBus;
      f.StrWhere = b.StrWhere;
      f.lColBus = b.lColBus;
      f.lColMos = b.lColMos;
      f.CampSec = b.CampSec;
      ColocaBusqueda(f, b, v);
      f.Mostrar();
      valSec = f.ValSec;
      return f.Tag;
    };
  if (!g_.PideNif)
    g_.PideNif = [](QString& nif) {
      parties::frmNif f;
      f.exec();
      nif = f.txtNif()->text();
      return f.CodCli;
    };
  if (!g_.EligeMatricula)
    g_.EligeMatricula = [](const QString& texto) {
      CampoPicker c(texto);
      return ComunF::EligeMatricula(&c.o, false);
    };
  if (!g_.CreaVehiculo)
    g_.CreaVehiculo = [](const QString& matricula) {
      CampoPicker c(matricula);
      return ComunF::CreaVehiculo(&c.o);
    };
  if (!g_.LanzaGestor) g_.LanzaGestor = [](const QString& a) { ComunF::LanzaGestorDocumental(a); };
  FiltroTipoExpediente = FiltroTipo(v_.TExpediente);
  for (CampoCab c : {CampoCab::txtExpediente, CampoCab::txtCodCli, CampoCab::txtMatricula}) p_.Habilita(c, true);
}

void EditorExpediente::lee() {
  vista_.Lee(p_);
  p_.mueveFoco = PantallaExpediente::Mueve::No;  // only a step asks for a move
}
void EditorExpediente::muestra() { vista_.Muestra(p_); }

void EditorExpediente::foco(CampoCab c) { p_.foco = c; }

void EditorExpediente::Carga() {
  Abriendo = true;
  p_.lblIva = MMain::EmpresaIgic ? QStringLiteral("IGIC") : QStringLiteral("Iva");
  p_.columnaIva = MMain::EmpresaIgic ? QStringLiteral("IGIC") : QStringLiteral("IVA");
  p_.caption = TituloExpediente(v_.TExpediente, MMain::CodEmpresa, MMain::NomEmpresa30);
  p_.mnuFacVisible = MMain::InicioEmpresa == QLatin1String("E");
  p_.geometria = GeometriaControlTiempo(MMain::ControlTiempo);
  EmpleadoEquipo = Ficini::LeerValorIni(MMain::NomEquipoLimpio, QStringLiteral("CodigoEmpleado"),
                                        Configuracion::ZerorivuIni);
  if (EmpleadoEquipo.trimmed().isEmpty()) EmpleadoEquipo = QStringLiteral("0");
  try {
    RutComu::CargaConfigExpedientes(EmpleadoDefecto, ConceptoTasasTransferencia, ConceptoTasasMatriculacion,
                                    ConceptoHonorarios, ConceptoHonorarios2);
  } catch (const db::Error& e) {
    error(db::UserText(e));
  }
  ModificandoCabecera = false;
  p_.lblNomAge.clear();
  p_.pestana = 0;
  estadoBarraVer(false);
  habilitaAcciones(false, false, true);
  habilitaBarraLineas(false, false);
  FiltroTipoExpediente = FiltroTipo(v_.TExpediente);
  if (v_.Asesoria()) p_.txtMatriculaVisible = false;
  p_.mnuT03Visible = MMain::ProvinciaEmpresa == QLatin1String("32");
  muestra();
}

QString EditorExpediente::SqlExpediente(const QString& filtro, std::int32_t numero) {
  return QStringLiteral("SELECT exp_num,exp_nfac,exp_tipodoc,exp_ges,exp_ini,exp_fin,exp_fag,exp_est,") +
         "exp_des,exp_caviso,exp_serie,exp_avi,exp_cli,exp_age,exp_clic,exp_facejer, " +
         "exp_ref, exp_FPres, Exp_EstadoMandato From expedien WHERE " + filtro +
         " and Exp_num = " + QString::number(numero);
}

bool EditorExpediente::CargaExpediente(bool soloCabecera) {
  const QString guardado = p_.txtExpediente;
  bool hallado = false;
  if (!guardado.trimmed().isEmpty()) {
    if (const auto n = NumeroExpediente(guardado)) {
      auto rs = bd().query(SqlExpediente(FiltroTipoExpediente, *n));
      if (!rs->eof()) {
        hallado = true;
        db::Record fila;
        for (int i = 0; i < rs->fieldCount(); ++i) fila.emplace_back(rs->field(i).name, rs->value(i));
        ponCabecera(fila);
        cabeceraLeida_ = filaCabecera();
        expedienteLeido_ = ComunF12::IdentidadExpediente(bd(), *n);
      }
    }
  }
  if (hallado) {
    if (!p_.txtTipo.trimmed().isEmpty()) {
      QString des;
      std::uint8_t tipo = 0;
      g_.EligeGestion(p_.txtTipo, false, true, tipo, des);
      p_.Txtges = des;
      TipoGestion = tipo;
    }
    if (!soloCabecera) habilitaAcciones(true, false, true);
    CargaDatosCliente(false);
    p_.Txtnage = p_.Txtnomc;
    if (!p_.Txtagente.trimmed().isEmpty() && p_.Txtagente != p_.txtCodCli) {
      auto rs = bd().query(ComunF::ClienteSql(QStringLiteral("cli_cod = ? AND Cli_cola=1")), {entero(p_.Txtagente)});
      p_.Txtnage = rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value("cli_nom"));
      p_.LblBaja[1] = v_.MarcasBaja && ComunF::ClienteDeBaja(codigo(p_.Txtagente));
    } else {
      p_.LblBaja[1] = p_.LblBaja[0];
    }
    p_.Txtnomcob = p_.Txtnomc;
    if (p_.txtCliCobro != p_.txtCodCli) {
      if (p_.txtCliCobro != p_.Txtagente) {
        auto rs = bd().query(ComunF::ClienteSql(QStringLiteral("cli_cod = ?")), {entero(p_.txtCliCobro)});
        p_.Txtnomcob = rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value("cli_nom"));
        p_.LblBaja[2] = v_.MarcasBaja && ComunF::ClienteDeBaja(codigo(p_.txtCliCobro));
      } else {
        p_.Txtnomcob = p_.Txtnage;
        p_.LblBaja[2] = p_.LblBaja[1];
      }
      CargaRetencionCobro(codigo(p_.txtCliCobro));
    } else {
      p_.LblBaja[2] = p_.LblBaja[0];
    }
    BuscaCausaAviso();
    if (!v_.Asesoria()) BuscaVehiculo();
    if (!soloCabecera) {
      cargaLineas(codigo(p_.txtExpediente));
      p_.pestanasNegrita = CargaNotas();
      habilitaBarraLineas(true, true);
      p_.fichasEnabled = true;
      p_.cmdCargarVisible = true;
      habilitaCabecera(false);
    }
    const QString nif = ComunF12::NifCliente(p_.Txtagente);
    p_.imagenDocumentos =
        !nif.isEmpty() && ComunF12::ExpedienteTieneDocumentos(MMain::CifEmpresa, nif, p_.txtExpediente) ? 22 : 24;
  } else {
    cabeceraLeida_.clear();
    expedienteLeido_.clear();
    p_.imagenDocumentos = 24;
    habilitaAcciones(false, true, false);
    p_.txtExpediente = guardado;
    p_.pestanasNegrita = false;
    habilitaCabecera(true);
    if (!p_.txtCliCobro.trimmed().isEmpty() && p_.txtFacAgr.trimmed().isEmpty())
      p_.txtFacAgr = DudereacionAgrupadaCliente(p_.txtCliCobro);
    else
      p_.txtFacAgr = QStringLiteral("N");
    p_.txtFInicio = QDate::currentDate();
    p_.Cmbestado = 0;
    if (p_.Txtserie.trimmed().isEmpty()) p_.Txtserie = QStringLiteral("01");
  }
  if (!soloCabecera) {
    p_.pestana0 = QStringLiteral("Ficha &Expediente");
    p_.pestana1 = QStringLiteral("&Notas del Expediente");
    p_.lblEstado = EstadosExpediente()[static_cast<size_t>(p_.Cmbestado)].mid(3).toUpper();
  }
  // The form's mandate button stays as it is when no case file is found.
  if (!v_.Formulario) p_.cmdMandatoVisible = hallado;
  if (hallado) MuestraEstadoMandato(p_.txtEstadoMandato);
  estadoBarraVer(true);
  return hallado;
}

void EditorExpediente::habilitaCabecera(bool todo) {
  for (CampoCab c : {CampoCab::txtExpediente, CampoCab::txtCodCli, CampoCab::txtTipo, CampoCab::txtMatricula,
                     CampoCab::Txtagente, CampoCab::txtCliCobro, CampoCab::txtFInicio, CampoCab::txtFAviso,
                     CampoCab::txtFFin, CampoCab::txtExpDes, CampoCab::txtFacAgr, CampoCab::Txtserie,
                     CampoCab::txtCAviso, CampoCab::Cmbestado, CampoCab::TxtnfacT, CampoCab::txtFPres})
    p_.Habilita(c, todo);
  p_.cmdTipoVisible = !todo && !p_.txtExpediente.trimmed().isEmpty();
}

void EditorExpediente::LimpiaPantalla() {
  const int pestana = p_.pestana;
  const auto baja = p_.LblBaja;
  const bool mandato = p_.cmdMandatoVisible;
  const QString caption = p_.caption;
  const GeometriaTiempo geo = p_.geometria;
  const QString lblIva = p_.lblIva, colIva = p_.columnaIva;
  const bool mnuFac = p_.mnuFacVisible, mnuT03 = p_.mnuT03Visible, matVisible = p_.txtMatriculaVisible;
  p_ = PantallaExpediente{};
  cabeceraLeida_.clear();
  expedienteLeido_.clear();
  notasLeidas_.reset();
  p_.caption = caption;
  p_.geometria = geo;
  p_.lblIva = lblIva;
  p_.columnaIva = colIva;
  p_.mnuFacVisible = mnuFac;
  p_.mnuT03Visible = mnuT03;
  p_.txtMatriculaVisible = matVisible;
  p_.Habilita(CampoCab::Txtnotas, false);
  for (CampoCab c : {CampoCab::txtExpediente, CampoCab::txtCodCli, CampoCab::txtMatricula}) p_.Habilita(c, true);
  estadoBarraVer(false);
  habilitaAcciones(false, false, true);
  habilitaBarraLineas(false, false);
  cargaLineas(0);
  ModificandoCabecera = false;
  if (v_.LimpiaConservaPestana) {
    p_.pestana = pestana;
    p_.fichasEnabled = true;
    p_.LblBaja = baja;
    p_.cmdMandatoVisible = mandato;
  } else {
    p_.pestana = 0;
    p_.fichasEnabled = false;
  }
  foco(CampoCab::txtCodCli);
}

void EditorExpediente::EnterNumero() {
  lee();
  enterNumero();
  muestra();
}

void EditorExpediente::enterNumero() {
  ExpedienteNuevo = !CargaExpediente(false);
  if (ExpedienteNuevo && Abriendo)
    foco(CampoCab::txtExpediente);
  else if (ExpedienteNuevo)
    foco(CampoCab::txtCodCli);
  else
    foco(CampoCab::Gexp);
}

void EditorExpediente::Colocate(std::int32_t numero) {
  LimpiaPantalla();
  p_.txtExpediente = QString::number(numero);
  muestra();
  EnterNumero();
}

QString EditorExpediente::DudereacionAgrupadaCliente(const QString& cliente) const {
  const bool si = !bd().query(QStringLiteral("SELECT Cli_cod FROM Clientes WHERE Cli_cod = ? AND Cli_FacAgr = 'S'"),
                              {entero(cliente)})
                       ->eof();
  if (v_.AgrupadaNumerica) return si ? QStringLiteral("1") : QStringLiteral("0");
  return si ? QStringLiteral("S") : QStringLiteral("N");
}

void EditorExpediente::GrabaTipoDocumento() {
  lee();
  const auto n = NumeroExpediente(p_.txtExpediente);
  if (!n) return;
  bd().execute(QStringLiteral("UPDATE Expedien SET exp_tipodoc = ? WHERE Exp_num = ?"), {p_.txtTipoDoc, *n});
}

// ---- parties ----------------------------------------------------------------------------

void EditorExpediente::tomaRetencion(const QVariant& ret) {
  PorcentajeRetencion = ret.isNull() ? 0.0 : ret.toDouble();
  RetencionCliente = PorcentajeRetencion != 0 ? QStringLiteral("S") : QStringLiteral("N");
}

void EditorExpediente::CargaDatosCliente(bool rederiva) {
  ClienteOurense = false;
  auto rs = bd().query(ComunF::ClienteSql(QStringLiteral("cli_cod = ?")), {entero(p_.txtCodCli)});
  if (rs->eof()) return;
  p_.Txtnomc = TorRCom::TextoNoNulo(rs->value("cli_nom"));
  p_.txtNif = TorRCom::TextoNoNulo(rs->value("Cli_Nif"));
  if (v_.MarcasBaja) {
    p_.LblBaja[0] = ComunF::ClienteDeBaja(codigo(p_.txtCodCli));
    if (p_.LblBaja[0]) informa(u("El Cliente seleccionado está de baja."));
  }
  if (p_.Txtserie.trimmed().isEmpty()) p_.Txtserie = TorRCom::TextoNoNulo(rs->value("Cli_ser"));
  tomaRetencion(rs->value("Cli_ret"));
  if (rederiva && (p_.txtCodCli != ValorAlEntrar || p_.Txtagente.trimmed().isEmpty())) {
    const QVariant age = rs->value("Age_cod");
    const std::int32_t colaborador = age.isNull() ? codigo(p_.txtCodCli) : age.toInt();
    const QVariant fact = rs->value("Cli_Fact");
    const int f = fact.isNull() ? 0 : fact.toInt();
    const QVariant pro = rs->value("Dir_CPro");
    const QString pob = TorRCom::TextoNoNulo(rs->value("Dir_Pob"));
    ClienteOurense = (pro.isNull() ? 0 : pro.toInt()) == 32 && (pob == "OURENSE" || pob == "ORENSE");
    rs.reset();
    CargaColaborador(colaborador, f);
    return;
  }
  const QVariant pro = rs->value("Dir_CPro");
  const QString pob = TorRCom::TextoNoNulo(rs->value("Dir_Pob"));
  ClienteOurense = (pro.isNull() ? 0 : pro.toInt()) == 32 && (pob == "OURENSE" || pob == "ORENSE");
}

void EditorExpediente::CargaColaborador(std::int32_t colaborador, int facturaColaborador) {
  if (colaborador == 0) {
    p_.Txtagente.clear();
    p_.Txtnage.clear();
    p_.txtCliCobro = p_.txtCodCli;
    p_.Txtnomcob = p_.Txtnomc;
    return;
  }
  p_.Txtagente = QString::number(colaborador);
  if (v_.MarcasBaja) p_.LblBaja[1] = ComunF::ClienteDeBaja(colaborador);
  auto rs = bd().query(ComunF::ClienteSql(QStringLiteral("cli_cod = ? AND Cli_cola=1")), {colaborador});
  const bool hay = !rs->eof();
  if (!hay) {
    p_.Txtagente.clear();
    p_.Txtnage.clear();
  } else {
    p_.Txtnage = TorRCom::TextoNoNulo(rs->value("cli_nom"));
  }
  if (facturaColaborador != 0) {
    p_.txtCliCobro = p_.Txtagente;
    p_.Txtnomcob = p_.Txtnage;
    if (hay) tomaRetencion(rs->value("Cli_ret"));
    if (v_.Formulario) p_.ChkFacAgr = DudereacionAgrupadaCliente(p_.txtCliCobro) == QLatin1String("1");
  } else {
    p_.txtCliCobro = p_.txtCodCli;
    p_.Txtnomcob = p_.Txtnomc;
  }
  if (v_.MarcasBaja) p_.LblBaja[2] = ComunF::ClienteDeBaja(codigo(p_.txtCliCobro));
}

void EditorExpediente::CargaRetencionCobro(std::int32_t cliente) {
  auto rs = bd().query(ComunF::ClienteSql(QStringLiteral("cli_cod = ?")), {cliente});
  if (!rs->eof()) tomaRetencion(rs->value("Cli_ret"));
}

// ---- lookups ------------------------------------------------------------------------------

bool EditorExpediente::BuscaVehiculo() {
  auto rs = bd().query(QStringLiteral("SELECT Ref_mar, Ref_ModTipo FROM Referen WHERE Ref_cod = ?"), {p_.txtMatricula});
  if (rs->eof()) return false;
  p_.txtMarca = TorRCom::TextoNoNulo(rs->value(0));
  p_.Txtmodelo = TorRCom::TextoNoNulo(rs->value(1));
  return true;
}

bool EditorExpediente::BuscaCausaAviso() {
  p_.TxtDesAvi.clear();
  auto rs = bd().query(QStringLiteral("SELECT CAviso_Des FROM CAviso WHERE Caviso_cod = ?"), {entero(p_.txtCAviso)});
  if (rs->eof()) return false;
  p_.TxtDesAvi = TorRCom::TextoNoNulo(rs->value(0));
  return true;
}

bool EditorExpediente::CargaNotas() {
  p_.Txtnotas.clear();
  notasLeidas_.reset();
  const auto n = NumeroExpediente(p_.txtExpediente);
  if (!n) return false;
  auto rs = bd().query(QStringLiteral("SELECT Not_tex FROM Notas WHERE Exp_num = ?"), {*n});
  if (rs->eof()) {
    notasLeidas_ = QString();
    return false;
  }
  p_.Txtnotas = TorRCom::TextoNoNulo(rs->value(0));
  notasLeidas_ = p_.Txtnotas;
  return true;
}

QString EditorExpediente::TextoNotasModificadas(const QString& numero) {
  return db::textoModificadoPorOtro(u("El texto de las notas del expediente ") + numero);
}

void EditorExpediente::GrabaNotas() {
  lee();
  const auto n = NumeroExpediente(p_.txtExpediente);
  if (!n || ExpedienteNuevo) return;  // notes only of a stored case file
  db::Connection& c = bd();
  auto rs = c.query(QStringLiteral("SELECT Not_tex FROM Notas WHERE Exp_num = ?"), {*n});
  const bool hay = !rs->eof();
  const QString guardada = hay ? TorRCom::TextoNoNulo(rs->value(0)) : QString();
  rs.reset();
  const bool borrar = p_.Txtnotas.isEmpty();
  if (borrar) {
    if (!hay || seam::message(u("¿ Borramos las Notas introducidas en este Expediente ?"), 4 + 32,
                              MMain::TituloAplicacion) != seam::Yes)
      return;
  } else {
    if (hay && p_.Txtnotas == guardada) return;
    if (seam::message(u("¿ Grabamos las Notas introducidas en este Expediente ?"), 4 + 32, MMain::TituloAplicacion) !=
        seam::Yes)
      return;
  }
  // One notes row per case file, written under the notes' lock: the text is
  // read again there, and one changed at another workstation (its notes, a
  // delivery recorded) since this window showed it is not overwritten.
  db::Transaction t(c);
  c.lockNumbering(QStringLiteral("Notas"));
  // The notes belong to the case file: it is held while they are written, and
  // one deleted at another workstation meanwhile gets no notes under its
  // number (the next case file given that number would show them).
  // Held as the case file this window read: one re-created under its number
  // since is another, and gets none either.
  if (const db::ParentHold h = db::holdParent(c, ComunF12::PadreExpediente(*n, expedienteLeido_)); !h) {
    t.rollback();
    error(h.outcome == db::ParentHold::Replaced ? h.refusal() : TextoExpedienteDesaparecido(QString::number(*n)));
    muestra();
    return;
  }
  rs = c.query(QStringLiteral("SELECT Not_tex FROM Notas WHERE Exp_num = ?"), {*n});
  const bool existe = !rs->eof();
  const QString ahora = existe ? TorRCom::TextoNoNulo(rs->value(0)) : QString();
  rs.reset();
  if (ahora != notasLeidas_.value_or(guardada) && ahora != p_.Txtnotas) {
    t.rollback();
    error(TextoNotasModificadas(QString::number(*n)));
    muestra();
    return;
  }
  if (borrar)
    c.execute(QStringLiteral("DELETE FROM Notas WHERE Exp_num = ?"), {*n});
  else if (existe)
    c.execute(QStringLiteral("UPDATE Notas SET Not_tex = ? WHERE Exp_num = ?"), {p_.Txtnotas, *n});
  else
    c.execute(QStringLiteral("INSERT INTO Notas (Exp_num, Not_tex) VALUES (?, ?)"), {*n, p_.Txtnotas});
  t.commit();
  notasLeidas_ = borrar ? QString() : p_.Txtnotas;
  p_.pestanasNegrita = !borrar;
  muestra();
}

void EditorExpediente::FocoTipo() {
  lee();
  if (p_.Habilitado(CampoCab::txtTipo) && !p_.txtExpediente.trimmed().isEmpty())
    p_.Habilita(CampoCab::txtExpediente, false);
  else if (!p_.Habilitado(CampoCab::txtTipo) && p_.Habilitado(CampoCab::txtCodCli))
    foco(CampoCab::txtCodCli);
  muestra();
}

void EditorExpediente::EnterFecha(CampoCab caja) {
  lee();
  const auto vacia = [](const QDate& d) { return !d.isValid() || d.year() <= 1900; };
  if (caja == CampoCab::txtFAviso && vacia(p_.txtFAviso)) p_.txtCAviso = QStringLiteral("0");
  if (caja == CampoCab::txtFInicio && vacia(p_.txtFInicio)) p_.txtFInicio = QDate::currentDate();
  muestra();
}

bool EditorExpediente::AbreDudereaExpediente() {
  lee();
  bool ok = false;
  const qlonglong n = p_.TxtnfacT.trimmed().toLongLong(&ok);
  if (!ok || n <= 0) return false;
  vista_.AbreVentana(QStringLiteral("Frmduderea"),
                     {{QStringLiteral("MuestraFact"), n},
                      {QStringLiteral("Serie"), p_.Txtserie},
                      {QStringLiteral("Ejer"), p_.txtEjer}},
                     false);
  return true;
}

// ---- checks ----------------------------------------------------------------------------------

const std::vector<LargoCabecera>& LargosCabecera() {
  static const std::vector<LargoCabecera> l = {
      {CampoCab::txtExpDes, 100, "Descripción"}, {CampoCab::txtMatricula, 100, "Matricula"},
      {CampoCab::Txtserie, 2, "Serie"},          {CampoCab::txtFacAgr, 1, "Agrupada"},
      {CampoCab::TxtnfacT, 20, "Duderea"},
  };
  return l;
}

QString RotuloCabecera(CampoCab caja, bool formulario) {
  struct Rotulo {
    CampoCab caja;
    const char *clasico, *formulario;
  };
  static const Rotulo r[] = {
      {CampoCab::txtExpediente, "Num. Expe.", "Cód.Expediente"},
      {CampoCab::Cmbestado, "Estado", "Estado"},
      {CampoCab::txtCodCli, "Cliente", "Cliente"},
      {CampoCab::Txtagente, "Colaborador", "Colaborador"},
      {CampoCab::txtCliCobro, "Duderear a: ", "Duderear a"},
      {CampoCab::txtTipo, "Tipo", "Tipo trámite"},
      {CampoCab::txtMatricula, "Matricula", "Vehículo"},
      {CampoCab::txtFInicio, "Fecha Inicio", "F.entrada"},
      {CampoCab::txtFAviso, "Fecha Aviso", "F.Aviso"},
      {CampoCab::txtFFin, "F. Fin", "F.Fin Exp."},
      {CampoCab::txtFPres, "F. Presentación", "F.Presentación"},
      {CampoCab::txtCAviso, "Causa Aviso", "Causa aviso"},
      {CampoCab::Txtserie, "Serie", "Serie"},
      {CampoCab::txtFacAgr, "Agrupada", "Agrupada"},
      {CampoCab::txtExpDes, "Descripción", "Descripción"},
      {CampoCab::TxtnfacT, "Duderea", "Duderea"},
  };
  for (const Rotulo& x : r)
    if (x.caja == caja) return QString::fromUtf8(formulario ? x.formulario : x.clasico);
  return {};
}

QString EditorExpediente::TextoDemasiadoLargo(const QString& campo, int largo) {
  return u("El campo \"") + campo + u("\" admite como mucho ") + QString::number(largo) +
         u(" caracteres. No se ha grabado el expediente.");
}

bool EditorExpediente::ValidaCabecera() {
  const auto falla = [&](const QString& texto, CampoCab campo, bool siHabilitado) {
    if (!texto.isEmpty()) error(texto);
    if (!siHabilitado || p_.Habilitado(campo)) foco(campo);
    return false;
  };
  // 1. Series.
  if (!g_.ValidaSerie(p_.Txtserie)) return falla({}, CampoCab::Txtserie, false);
  // 2. Client.
  if (p_.txtCodCli.trimmed().isEmpty()) {
    if (!v_.ClienteVacioPasa) return falla(u("El código de cliente no existe"), CampoCab::txtCodCli, false);
  } else {
    QString nombre;
    const QString r = g_.EligeCliente(p_.txtCodCli, false, nombre);
    p_.txtCodCli = r;
    if (r.isEmpty() || r == QLatin1String("-1")) return falla({}, CampoCab::txtCodCli, !v_.Formulario);
  }
  // 3. Plate.
  if (v_.VehiculoSiempre) {
    if (!BuscaVehiculo()) return falla(u("El código de matricula no existe"), CampoCab::txtMatricula, false);
  } else if (!v_.Asesoria() && p_.txtMatriculaVisible) {
    if (p_.txtMatricula.trimmed().isEmpty())
      return falla(u("El código de matricula no existe"), CampoCab::txtMatricula, true);
    if (v_.TExpediente == QLatin1String("G") && !BuscaVehiculo())
      return falla(u("El código de matricula no existe"), CampoCab::txtMatricula, false);
  }
  // 4. Procedure type.
  {
    QString des;
    std::uint8_t tipo = TipoGestion;
    p_.txtTipo = g_.EligeGestion(p_.txtTipo, true, true, tipo, des);
    if (p_.txtTipo == QLatin1String("-1")) p_.txtTipo.clear();
    if (p_.txtTipo.trimmed().isEmpty()) {
      error(u("El Tipo de expedientes no existe"));
      if (p_.Habilitado(CampoCab::txtTipo)) foco(CampoCab::txtTipo);
      if (p_.Habilitado(CampoCab::txtExpediente)) foco(CampoCab::txtExpediente);
      return false;
    }
    TipoGestion = tipo;
    if (!des.isEmpty() || v_.Formulario) {
      if (p_.Txtges.isEmpty()) p_.Txtges = des;
    }
  }
  // 5. Collaborator.
  if (p_.Txtagente.trimmed().isEmpty()) return falla(u("Debe seleccionar un colaborador."), CampoCab::Txtagente, false);
  if (bd().query(QStringLiteral("SELECT Cli_cod FROM Clientes WHERE Cli_cod = ? AND Cli_cola = 1"),
                 {entero(p_.Txtagente)})
          ->eof())
    return falla(u("El código de Colaborador no existe"), CampoCab::Txtagente, false);
  // 6. Paying client.
  if (p_.txtCliCobro.trimmed().isEmpty())
    return falla(u("Debe seleccionar el cliente de cobro."), CampoCab::txtCliCobro, false);
  if (bd().query(QStringLiteral("SELECT Cli_cod FROM Clientes WHERE Cli_cod = ?"), {entero(p_.txtCliCobro)})->eof())
    return falla(u("El código de cliente de cobro no existe"), CampoCab::txtCliCobro, false);
  // 7. Notice cause.
  if (p_.txtCAviso.trimmed().isEmpty()) p_.txtCAviso = QStringLiteral("0");
  if (!BuscaCausaAviso())
    return falla(u("Debe definir una Causa de Aviso: ") + "\r\n" + u("0 -> Sin aviso, [Enter] -> Elegir Aviso"),
                 CampoCab::txtCAviso, false);
  // 8. Grouped invoicing.
  if (!v_.FacAgrCasilla && !QStringLiteral("SNsn").contains(p_.txtFacAgr))
    return falla(u("S -> Duderear Agrupado, N -> Duderea Normal"), CampoCab::txtFacAgr, false);
  // A value longer than its column (pasted, or typed where the box has no
  // limit): refused by the field's name rather than by the database.
  for (const LargoCabecera& l : LargosCabecera()) {
    const QString* texto = l.caja == CampoCab::txtExpDes      ? &p_.txtExpDes
                           : l.caja == CampoCab::txtMatricula ? &p_.txtMatricula
                           : l.caja == CampoCab::Txtserie     ? &p_.Txtserie
                           : l.caja == CampoCab::txtFacAgr    ? &p_.txtFacAgr
                                                              : &p_.TxtnfacT;
    if (l.caja == CampoCab::txtFacAgr && v_.FacAgrCasilla) continue;
    if ((l.caja == CampoCab::TxtnfacT ? texto->trimmed() : *texto).size() > l.largo)
      return falla(TextoDemasiadoLargo(u(l.nombre), l.largo), l.caja, false);
  }
  // 9. Passed.
  if (p_.Cmbestado == 0) p_.txtFFin = QDate();
  if (p_.Cmbestado == 1) p_.TxtnfacT = QStringLiteral("0");
  return true;
}

// ---- stores ------------------------------------------------------------------------------------

QString EditorExpediente::TextoNumeroNoNumerico(const QString& texto) {
  return u("El Nº de expediente \"") + texto + u("\" no es un número válido. No se ha grabado el expediente.");
}

QString EditorExpediente::TextoExpedienteDesaparecido(const QString& numero) {
  return u("El expediente ") + numero +
         u(" ya no existe (se ha borrado en otro puesto). No se han grabado los cambios.");
}

QString EditorExpediente::TextoExpedienteModificado(const QString& numero, const QStringList& columnas,
                                                   bool formulario) {
  // Each column by the caption of its box; one with no box of its own (the
  // invoice's year, the hidden document type, the marks the window keeps)
  // by the box the user reads it beside.
  static const std::pair<const char*, CampoCab> cajas[] = {
      {"Exp_EstadoMandato", CampoCab::txtExpediente}, {"Exp_FacEjer", CampoCab::TxtnfacT},
      {"Exp_est", CampoCab::Cmbestado},               {"Exp_cli", CampoCab::txtCodCli},
      {"Exp_fag", CampoCab::txtFacAgr},               {"Exp_des", CampoCab::txtExpDes},
      {"Exp_avi", CampoCab::txtFAviso},               {"Exp_fin", CampoCab::txtFFin},
      {"Exp_Serie", CampoCab::Txtserie},              {"Exp_ini", CampoCab::txtFInicio},
      {"Exp_ref", CampoCab::txtMatricula},            {"Exp_ges", CampoCab::txtTipo},
      {"Exp_CAviso", CampoCab::txtCAviso},            {"Exp_age", CampoCab::Txtagente},
      {"Exp_clic", CampoCab::txtCliCobro},            {"Exp_TipoDoc", CampoCab::txtTipo},
      {"Exp_nfac", CampoCab::TxtnfacT},               {"Exp_FPres", CampoCab::txtFPres},
      {"Marca", CampoCab::txtExpediente},             {"Exp_TipoE", CampoCab::txtExpediente}};
  std::vector<std::pair<QString, QString>> titulos;
  for (const auto& [columna, caja] : cajas)
    titulos.emplace_back(QString::fromLatin1(columna),
                         Mutilidades::TituloDeEtiqueta(RotuloCabecera(caja, formulario)));
  QStringList nombres = db::captionsOf(columnas, titulos);
  nombres.removeDuplicates();
  return db::textoModificadoPorOtro(u("El expediente ") + numero, nombres);
}

db::Record EditorExpediente::filaCabecera() const {
  QString fag = p_.txtFacAgr;
  if (v_.FacAgrCasilla) fag = p_.ChkFacAgr ? QStringLiteral("S") : QStringLiteral("N");
  const QString tipoe = v_.Formulario ? QStringLiteral("G") : v_.TExpediente;
  return {{QStringLiteral("Exp_EstadoMandato"), entero(p_.txtEstadoMandato)},
          {QStringLiteral("Exp_FacEjer"), p_.txtEjer},
          {QStringLiteral("Exp_est"), p_.Cmbestado},
          {QStringLiteral("Exp_cli"), entero(p_.txtCodCli)},
          {QStringLiteral("Exp_fag"), fag},
          {QStringLiteral("Exp_des"), p_.txtExpDes},
          {QStringLiteral("Exp_avi"), fecha(p_.txtFAviso)},
          {QStringLiteral("Exp_fin"), fecha(p_.txtFFin)},
          {QStringLiteral("Exp_Serie"), p_.Txtserie},
          {QStringLiteral("Exp_ini"), fecha(p_.txtFInicio)},
          {QStringLiteral("Exp_ref"), p_.txtMatricula},
          {QStringLiteral("Exp_ges"), entero(p_.txtTipo)},
          {QStringLiteral("Exp_CAviso"), entero(p_.txtCAviso)},
          {QStringLiteral("Exp_age"), entero(p_.Txtagente)},
          {QStringLiteral("Exp_clic"), entero(p_.txtCliCobro)},
          {QStringLiteral("Exp_TipoDoc"), p_.txtTipoDoc},
          {QStringLiteral("Exp_nfac"), p_.TxtnfacT.trimmed().isEmpty() ? QStringLiteral("0") : p_.TxtnfacT.trimmed()},
          {QStringLiteral("Exp_FPres"), fecha(p_.txtFPres)},
          {QStringLiteral("Marca"), 0},
          {QStringLiteral("Exp_TipoE"), tipoe}};
}

void EditorExpediente::ponCabecera(const db::Record& fila) {
  for (const auto& [columna, x] : fila) {
    const QString c = columna.toLower();
    const QString t = TorRCom::TextoNoNulo(x);
    const QDate d = x.isNull() ? QDate() : x.toDate();
    if (c == QLatin1String("exp_num")) p_.txtExpediente = t;
    else if (c == QLatin1String("exp_nfac")) p_.TxtnfacT = t.isEmpty() ? QStringLiteral("0") : t;
    else if (c == QLatin1String("exp_tipodoc")) p_.txtTipoDoc = x.toInt();
    else if (c == QLatin1String("exp_ges")) p_.txtTipo = t;
    else if (c == QLatin1String("exp_ini")) p_.txtFInicio = d;
    else if (c == QLatin1String("exp_fin")) p_.txtFFin = d;
    else if (c == QLatin1String("exp_fag")) {
      p_.txtFacAgr = t;
      p_.ChkFacAgr = t == QLatin1String("S");
    } else if (c == QLatin1String("exp_est")) p_.Cmbestado = std::clamp(x.toInt(), 0, 8);
    else if (c == QLatin1String("exp_des")) p_.txtExpDes = t;
    else if (c == QLatin1String("exp_caviso")) p_.txtCAviso = t;
    else if (c == QLatin1String("exp_serie")) p_.Txtserie = t;
    else if (c == QLatin1String("exp_avi")) p_.txtFAviso = d;
    else if (c == QLatin1String("exp_cli")) p_.txtCodCli = t;
    else if (c == QLatin1String("exp_age")) p_.Txtagente = t;
    else if (c == QLatin1String("exp_clic")) p_.txtCliCobro = t;
    else if (c == QLatin1String("exp_facejer")) p_.txtEjer = x.toInt();
    else if (c == QLatin1String("exp_ref")) p_.txtMatricula = t;
    else if (c == QLatin1String("exp_fpres")) p_.txtFPres = d;
    else if (c == QLatin1String("exp_estadomandato")) p_.txtEstadoMandato = t;
  }
}

long long EditorExpediente::escribeCabecera(std::int32_t numero) {
  const db::Record fila = filaCabecera();
  QStringList columnas, marcas;
  db::Params valores;
  for (const auto& [c, x] : fila) {
    columnas << c;
    marcas << QStringLiteral("?");
    valores << x;
  }
  columnas << QStringLiteral("Exp_num");
  marcas << QStringLiteral("?");
  valores << numero;
  return bd().execute(
      "INSERT INTO Expedien (" + columnas.join(", ") + ") VALUES (" + marcas.join(",") + ")", valores);
}

db::RecordSave EditorExpediente::actualizaCabecera(std::int32_t numero) {
  // The case file read, by its identity too: one re-created under the number
  // since is not this one.
  db::Record leida = cabeceraLeida_;
  leida.insert(leida.end(), expedienteLeido_.begin(), expedienteLeido_.end());
  const db::RecordSave r = db::saveRecord(bd(), {QStringLiteral("Expedien"), QStringLiteral("Exp_num = ?"), {numero}},
                                          leida, filaCabecera());
  if (r.outcome == db::RecordSave::Written || r.outcome == db::RecordSave::Unchanged) {
    // What another window stored meanwhile in a column this one left alone
    // is what the screen shows from here on.
    ponCabecera(r.stored);
    cabeceraLeida_ = filaCabecera();
  }
  return r;
}

void EditorExpediente::enlazaVehiculo(std::int32_t numero) {
  db::Connection& c = bd();
  auto rs = c.query(QStringLiteral("SELECT Ref_Exp FROM Referen WHERE Ref_cod = ?"), {p_.txtMatricula});
  if (rs->eof()) return;
  const QVariant ref = rs->value(0);
  if (!ref.isNull() && ref.toLongLong() > numero) return;
  rs.reset();
  c.execute(QStringLiteral("UPDATE Referen SET Ref_Cli = ?, Ref_Tit = ?, Ref_Exp = ? WHERE Ref_cod = ?"),
            {p_.txtCodCli, p_.txtCliCobro, numero, p_.txtMatricula});
}

void EditorExpediente::enlazaSiToca(std::int32_t numero) {
  if (!v_.EnlaceTodoTipo && v_.TExpediente != QLatin1String("G")) return;
  auto rs = bd().query(QStringLiteral("SELECT Ges_Tipo FROM Gestiones WHERE Ges_cod = ?"), {entero(p_.txtTipo)});
  if (rs->eof()) return;
  const int tipo = rs->value(0).toInt();
  rs.reset();
  if (tipo == 1 || tipo == 3) enlazaVehiculo(numero);
}

bool EditorExpediente::cabeceraNoGrabada(db::Transaction& t, const db::RecordSave& r, std::int32_t numero) {
  if (r.outcome == db::RecordSave::Written || r.outcome == db::RecordSave::Unchanged) return false;
  // Undone before the message, so that no other workstation waits on it.
  t.rollback();
  // Another case file made under the number since is not this one: said so.
  error(r.outcome == db::RecordSave::Missing
            ? (r.replaced ? db::textoPadreReemplazado(QStringLiteral("El expediente ") + QString::number(numero))
                          : TextoExpedienteDesaparecido(QString::number(numero)))
                                             : TextoExpedienteModificado(QString::number(numero), r.conflicts,
                                                                         v_.Formulario));
  muestra();
  return true;
}

bool EditorExpediente::GrabaCabecera(bool sinValidar) {
  lee();
  if (!sinValidar) {
    if (!p_.txtFAviso.isValid() || p_.txtFAviso.year() <= 1900) p_.txtCAviso = QStringLiteral("0");
    if (!ValidaCabecera()) {
      muestra();
      return false;
    }
  }
  const auto pedido = NumeroExpediente(p_.txtExpediente);
  if (!pedido) {
    // Refused before any statement; what was typed stays.
    error(TextoNumeroNoNumerico(p_.txtExpediente));
    foco(CampoCab::txtExpediente);
    muestra();
    return false;
  }
  const bool nuevo = ExpedienteNuevo;
  std::int32_t numero = *pedido;
  try {
    db::Connection& c = bd();
    db::Transaction t(c);
    if (nuevo) {
      // The number is taken and the row written under one lock.
      c.lockNumbering(QStringLiteral("Expedien"));
      if (!c.query(QStringLiteral("SELECT Exp_Num FROM Expedien WHERE Exp_Num = ?"), {numero})->eof())
        numero = codigo(ModSQL::SiguienteCodigo(c, QStringLiteral("Expedien"), QStringLiteral("Exp_Num"), {}));
    }
    if (nuevo) {
      escribeCabecera(numero);
    } else if (cabeceraNoGrabada(t, actualizaCabecera(numero), numero)) {
      return false;
    }
    enlazaSiToca(numero);
    t.commit();
  } catch (const db::Error& e) {
    // Rolled back: nothing of this store is written; what was typed stays.
    error(db::UserText(e));
    muestra();
    return false;
  }
  // The window holds the stored case file from here on.
  p_.txtExpediente = QString::number(numero);
  if (nuevo) {
    cabeceraLeida_ = filaCabecera();
    expedienteLeido_ = ComunF12::IdentidadExpediente(bd(), numero);
  }
  ExpedienteNuevo = false;
  if (numero != *pedido)
    informa(u("El Nº de expediente solicitado ya esta creado; Se ha creado con el Nº: ") + QString::number(numero));
  if (!sinValidar && !ModificandoCabecera) {
    cargaLineas(numero);
    habilitaCabecera(false);
    p_.fichasEnabled = true;
    p_.cmdCargarVisible = true;
    foco(CampoCab::Gexp);
  }
  if (!v_.SobreSoloNuevo || nuevo) ImprimeSobreExpediente(numero);
  estadoBarraVer(true);
  habilitaAcciones(true, false, true);
  habilitaBarraLineas(true, true);
  if (!v_.Formulario) p_.cmdMandatoVisible = true;
  if (nuevo && MMain::InsertarConceptos)
    vista_.CargaConceptosGestion(numero, static_cast<std::int16_t>(codigo(p_.txtTipo)), codigo(p_.Txtagente),
                                 RetencionCliente);
  if (nuevo && MMain::InsertarConceptos) cargaLineas(numero);
  muestra();
  return true;
}

void EditorExpediente::ImprimeSobreExpediente(std::int32_t numero) {
  const auto ini = [](const QString& clave) {
    return Ficini::LeerValorIni(Configuracion::Seccion::Opciones, clave, Configuracion::ZerorivuIni);
  };
  if (ini(Configuracion::Clave::ImpSobre).trimmed().toDouble() != 1) return;
  if (ini(Configuracion::Clave::ImpPla).trimmed().toDouble() == 1) {
    vista_.AbreVentana(QStringLiteral("frmlSobPla"), {{QStringLiteral("Tag"), QString::number(numero)}}, true);
    return;
  }
  QString informe = ini(Configuracion::Clave::NPlaSobre);
  if (informe.trimmed().isEmpty()) informe = QStringLiteral("LImSobre.rpt");
  vista_.AbreVentana(QStringLiteral("frmlSobExp"),
                     {{QStringLiteral("ImpresionSobre"), numero},
                      {QStringLiteral("Hasta"), numero},
                      {QStringLiteral("Informe"), informe}},
                     false);
}

void EditorExpediente::ModificaCabecera() {
  lee();
  ModificandoCabecera = true;
  ExpedienteNuevo = false;
  ClienteCobroAnterior = p_.txtCliCobro;
  habilitaCabecera(true);
  MuestraBotonGestion(TipoGestion, p_.txtTipoDoc, true);
  // The lines and the tabs wait; only the save acts until it ends.
  p_.Habilita(CampoCab::Gexp, false);
  p_.fichasEnabled = false;
  p_.cmdCargarVisible = false;
  habilitaAcciones(false, true, false);
  // Neither the number nor the procedure type changes during a modification
  // (after the action switch, whose drawing of the document button would
  // free the type again).
  p_.Habilita(CampoCab::txtExpediente, false);
  p_.Habilita(CampoCab::txtTipo, false);
  foco(CampoCab::txtFInicio);
  muestra();
}

bool EditorExpediente::GuardaCabecera() {
  return ModificandoCabecera ? GrabaCabeceraModificada() : GrabaCabecera(false);
}

bool EditorExpediente::HayLineasLiquidadas(std::int32_t expediente) {
  return !bd().query(QStringLiteral("SELECT Exp_num FROM linexp WHERE Exp_num = ? AND Lin_lest = '2'"), {expediente})
              ->eof();
}

bool EditorExpediente::GrabaCabeceraModificada() {
  lee();
  if (!p_.txtFAviso.isValid() || p_.txtFAviso.year() <= 1900) p_.txtCAviso = QStringLiteral("0");
  if (!ValidaCabecera()) {
    muestra();
    return false;
  }
  const auto n = NumeroExpediente(p_.txtExpediente);
  if (!n) {
    error(TextoNumeroNoNumerico(p_.txtExpediente));
    muestra();
    return false;
  }
  const bool pendiente = p_.Cmbestado == 1;
  bool mantener = false;
  if (pendiente) {
    // The invoice number and year go with the lines' reset, as shown.
    p_.TxtnfacT = QStringLiteral("0");
    p_.txtEjer = 0;
    if (HayLineasLiquidadas(*n))
      mantener = seam::message(u("Existen lineas que ya están Dudereadas") + "\r\n" +
                                   u("¿Desea mantenerlas Como Dudereadas?") + "\r\n",
                               4 + 64, MMain::TituloAplicacion) == seam::Yes;
  }
  const bool cambiaCobro = p_.txtCliCobro != ClienteCobroAnterior;
  try {
    db::Connection& c = bd();
    db::Transaction t(c);
    const db::RecordSave r = actualizaCabecera(*n);
    if (cabeceraNoGrabada(t, r, *n)) return false;
    // The lines follow the state the case file is left in: one invoiced at
    // another window meanwhile keeps its invoiced lines.
    if (pendiente && db::recordValue(r.stored, QStringLiteral("Exp_est")).toInt() == 1)
      c.execute(QStringLiteral("UPDATE linexp SET lin_lest = '1' WHERE exp_num = ? AND lin_lest <> '5'") +
                    (mantener ? QStringLiteral(" AND lin_lest <> '2'") : QString()),
                {*n});
    if (cambiaCobro)
      c.execute(QStringLiteral("UPDATE Entregas SET Ent_cli = ? WHERE Ent_Exp = ?"), {entero(p_.txtCliCobro), *n});
    enlazaSiToca(*n);
    t.commit();
  } catch (const db::Error& e) {
    error(db::UserText(e));
    muestra();
    return false;
  }
  ModificandoCabecera = false;
  // What follows a store, as after any header save: the envelope, and the
  // case file's actions back on (the document button and the options with
  // them, as the state allows).
  if (!v_.SobreSoloNuevo) ImprimeSobreExpediente(*n);
  habilitaAcciones(true, false, true);
  cargaLineas(*n);
  habilitaCabecera(false);
  foco(CampoCab::Gexp);
  muestra();
  return true;
}

// ---- searches and keys ---------------------------------------------------------------

bool EditorExpediente::busca(CampoCab caja, const QString& inicial, int colBus, int colMos, const QString& campSec) {
  auto b = BusquedaDe(caja, v_, FiltroTipoExpediente, inicial, colBus, colMos, campSec, p_.txtCodCli,
                      p_.txtMatricula);
  if (!b) return false;
  b->medidas = vista_.MedidasDe(caja);
  QVariant valSec;
  const QString tag = g_.Busca(*b, valSec);
  QString* texto = nullptr;
  switch (caja) {
    case CampoCab::txtCodCli: texto = &p_.txtCodCli; break;
    case CampoCab::txtMatricula: texto = &p_.txtMatricula; break;
    case CampoCab::txtExpediente: texto = &p_.txtExpediente; break;
    case CampoCab::txtTipo: texto = &p_.txtTipo; break;
    case CampoCab::txtCAviso: texto = &p_.txtCAviso; break;
    case CampoCab::Txtagente: texto = &p_.Txtagente; break;
    case CampoCab::txtCliCobro: texto = &p_.txtCliCobro; break;
    default: return false;
  }
  if (tag.isEmpty() || tag.toUpper() == QLatin1String("ESC")) {
    texto->clear();
    foco(caja);
    return false;
  }
  *texto = tag;
  switch (caja) {
    case CampoCab::txtMatricula:
      p_.txtExpediente = valSec.toString();
      enterCaja(CampoCab::txtExpediente);
      break;
    case CampoCab::txtCAviso: break;
    default: enterCaja(caja);
  }
  return true;
}

bool EditorExpediente::AbreBusqueda(CampoCab caja, const QString& inicial, int colBus, int colMos,
                                    const QString& campSec) {
  lee();
  const bool r = busca(caja, inicial, colBus, colMos, campSec);
  muestra();
  return r;
}

bool EditorExpediente::EnterCaja(CampoCab caja) {
  lee();
  const bool r = enterCaja(caja);
  muestra();
  return r;
}

bool EditorExpediente::colaboradorAceptado() {
  QString nombre;
  p_.Txtagente = g_.EligeColaborador(p_.Txtagente, nombre);
  if (p_.Txtagente.trimmed().isEmpty()) {
    foco(CampoCab::Txtagente);
    return false;
  }
  if (v_.MarcasBaja) {
    p_.LblBaja[1] = ComunF::ClienteDeBaja(codigo(p_.Txtagente));
    if (p_.LblBaja[1]) informa(u("El Cliente seleccionado está de baja."));
  }
  p_.Txtnage = nombre;
  if (p_.Txtagente != ValorAlEntrar && !p_.txtCodCli.trimmed().isEmpty()) {
    auto rs = bd().query(QStringLiteral("SELECT Cli_fact FROM Clientes WHERE Cli_cod = ?"), {entero(p_.txtCodCli)});
    if (!rs->eof()) {
      if (rs->value(0).toInt() == 0) {
        p_.txtCliCobro = p_.txtCodCli;
        p_.Txtnomcob = p_.Txtnomc;
      } else {
        p_.txtCliCobro = p_.Txtagente;
        p_.Txtnomcob = p_.Txtnage;
      }
      if (v_.MarcasBaja) p_.LblBaja[2] = ComunF::ClienteDeBaja(codigo(p_.txtCliCobro));
    }
  }
  return true;
}

bool EditorExpediente::cobroAceptado() {
  QString nombre;
  const QString r = g_.EligeCliente(p_.txtCliCobro, true, nombre);
  p_.txtCliCobro = r;
  if (r.trimmed().isEmpty() || r == QLatin1String("-1")) {
    p_.txtCliCobro.clear();
    foco(CampoCab::txtCliCobro);
    return false;
  }
  p_.Txtnomcob = nombre;
  CargaRetencionCobro(codigo(r));
  if (v_.MarcasBaja) p_.LblBaja[2] = ComunF::ClienteDeBaja(codigo(r));
  if (v_.Formulario) return true;
  // The paying client confirms the header: saved at once, with its checks.
  muestra();
  const bool grabado = ModificandoCabecera ? GrabaCabeceraModificada() : GrabaCabecera(false);
  lee();
  return grabado;
}

bool EditorExpediente::enterCaja(CampoCab caja) {
  const auto vacia = [](const QString& t) { return t.trimmed().isEmpty(); };
  switch (caja) {
    case CampoCab::txtExpediente:
      if (vacia(p_.txtExpediente)) return busca(caja, {}, 2, 2, {});
      enterNumero();
      return true;
    case CampoCab::txtCodCli:
      if (vacia(p_.txtCodCli)) return busca(caja, {}, 1, 0, QStringLiteral("NIF"));
      return ValidaCliente();
    case CampoCab::txtMatricula: return enterMatricula();
    case CampoCab::txtTipo: {
      if (vacia(p_.txtTipo)) return busca(caja, {}, 1, 0, {});
      QString des;
      std::uint8_t tipo = 0;
      p_.txtTipo = g_.EligeGestion(p_.txtTipo, true, true, tipo, des);
      if (vacia(p_.txtTipo) || p_.txtTipo == QLatin1String("-1")) {
        p_.txtTipo.clear();
        foco(CampoCab::txtTipo);
        return false;
      }
      p_.Txtges = des;
      TipoGestion = tipo;
      if (p_.Habilitado(CampoCab::txtExpDes) && p_.txtExpDes.trimmed().isEmpty()) p_.txtExpDes = des;
      MuestraBotonGestion(TipoGestion, p_.txtTipoDoc, p_.acciones[0]);
      return true;
    }
    case CampoCab::Txtagente:
      if (vacia(p_.Txtagente)) return busca(caja, {}, 1, 0, {});
      return colaboradorAceptado();
    case CampoCab::txtCliCobro:
      if (vacia(p_.txtCliCobro)) return busca(caja, {}, 1, 0, {});
      return cobroAceptado();
    case CampoCab::txtCAviso:
      if (vacia(p_.txtCAviso)) return busca(caja, {}, 1, 0, {});
      return BuscaCausaAviso() || CreaCausaAviso();
    default: return true;
  }
}

bool EditorExpediente::enterMatricula() {
  const auto siguiente = [&] {
    foco(CampoCab::txtMatricula);
    p_.mueveFoco = PantallaExpediente::Mueve::Siguiente;
    return true;
  };
  // The case files of the plate (the form moves on instead).
  const auto expedientes = [&] {
    if (v_.MatriculaSinBusqueda) return siguiente();
    return busca(CampoCab::txtMatricula, {}, 0, 0, QStringLiteral("Expediente"));
  };
  if (p_.txtMatricula.trimmed().isEmpty()) return expedientes();
  if (p_.txtMatricula.contains(QLatin1Char('%'))) {
    p_.txtMatricula = g_.EligeMatricula(p_.txtMatricula);
    if (p_.txtMatricula.trimmed().isEmpty()) {
      p_.txtMatricula.clear();
      p_.txtMarca.clear();
      p_.Txtmodelo.clear();
      foco(CampoCab::txtMatricula);
      return false;
    }
    return expedientes();
  }
  // A key longer than the vehicle record's own is refused here, kept in the
  // box: the vehicle window would save it cut.
  int largo = 0;
  for (const auto& c : bd().columns(QStringLiteral("Referen")))
    if (c.name.compare(QLatin1String("Ref_cod"), Qt::CaseInsensitive) == 0) largo = c.length;
  if (const qsizetype tecleado = p_.txtMatricula.trimmed().size(); largo > 0 && tecleado > largo) {
    error(u("El código del vehículo admite %1 caracteres y el tecleado tiene %2.").arg(largo).arg(tecleado));
    foco(CampoCab::txtMatricula);
    return false;
  }
  if (!BuscaVehiculo()) {
    p_.txtMatricula = g_.CreaVehiculo(p_.txtMatricula);
    if (p_.txtMatricula.trimmed().isEmpty()) {
      p_.txtMatricula.clear();
      foco(CampoCab::txtMatricula);
      return false;
    }
    BuscaVehiculo();
    return siguiente();
  }
  if (!p_.txtCodCli.trimmed().isEmpty() || v_.MatriculaSinBusqueda) return siguiente();
  return expedientes();
}

bool EditorExpediente::TeclaCaja(CampoCab caja, int tecla, const QString& texto, bool mayusculas) {
  lee();
  // The key stays in the box it was typed in unless the step moves the focus.
  foco(caja);
  bool hecho = false;
  const bool letra = tecla >= Qt::Key_A && tecla <= Qt::Key_Z;
  const bool conBusqueda = caja == CampoCab::txtCodCli || caja == CampoCab::Txtagente ||
                           caja == CampoCab::txtCliCobro || caja == CampoCab::txtCAviso;
  if (letra && conBusqueda) {
    busca(caja, texto, 1, 0, caja == CampoCab::txtCodCli ? QStringLiteral("NIF") : QString());
    hecho = true;
  } else if (caja == CampoCab::txtCodCli) {
    if (tecla == Qt::Key_Asterisk || (tecla == Qt::Key_Plus && mayusculas)) {
      QString nif;
      QString cod = g_.PideNif(nif);
      if (cod.trimmed().isEmpty()) {
        foco(CampoCab::txtCodCli);
      } else {
        if (cod.trimmed() == QLatin1String("0"))
          cod = ModSQL::SiguienteCodigo(bd(), QStringLiteral("Clientes"), QStringLiteral("Cli_cod"), {});
        p_.txtCodCli = cod;
        enterCaja(CampoCab::txtCodCli);
      }
      hecho = true;
    } else if (tecla == Qt::Key_F2) {
      p_.txtCodCli = ModSQL::SiguienteCodigo(bd(), QStringLiteral("Clientes"), QStringLiteral("Cli_cod"), {});
      enterCaja(CampoCab::txtCodCli);
      hecho = true;
    } else if (tecla == Qt::Key_F3) {
      if (const std::int32_t n = ModFacExp::SiguienteCliente(); n != 0) p_.txtCodCli = QString::number(n);
      hecho = true;
    } else if (tecla == Qt::Key_F4 && !p_.txtNif.trimmed().isEmpty()) {
      vista_.AbreVentana(QStringLiteral("frmCliExp"),
                         {{QStringLiteral("NifCli"), QString()}, {QStringLiteral("CodCli"), p_.txtCodCli}}, true);
      hecho = true;
    }
  } else if (caja == CampoCab::Txtagente && tecla == Qt::Key_F4 && !p_.Txtnage.trimmed().isEmpty()) {
    vista_.AbreVentana(QStringLiteral("frmCliExp"),
                       {{QStringLiteral("NifCli"), QString()}, {QStringLiteral("CodCli"), p_.Txtagente}}, true);
    hecho = true;
  } else if (caja == CampoCab::txtExpediente && tecla == Qt::Key_F2) {
    p_.txtExpediente = ModSQL::SiguienteCodigo(bd(), QStringLiteral("Expedien"), QStringLiteral("Exp_Num"), {});
    hecho = true;
  } else if (caja == CampoCab::txtExpediente && tecla >= Qt::Key_A && tecla <= Qt::Key_Z) {
    busca(caja, texto, 2, 2, {});
    hecho = true;
  } else if (caja == CampoCab::txtTipo && tecla >= Qt::Key_A && tecla <= Qt::Key_Z) {
    busca(caja, texto, 1, 0, {});
    hecho = true;
  } else if (caja == CampoCab::txtTipo && tecla == Qt::Key_F2) {
    p_.txtTipo = ModSQL::SiguienteCodigo(bd(), QStringLiteral("gestiones"), QStringLiteral("Ges_Cod"), {});
    enterCaja(CampoCab::txtTipo);
    hecho = true;
  } else if (caja == CampoCab::txtMatricula && tecla == Qt::Key_F2) {
    const QString r = g_.EligeMatricula(p_.txtMatricula);
    if (r.trimmed().isEmpty()) {
      p_.txtMarca.clear();
      p_.Txtmodelo.clear();
      foco(CampoCab::txtMatricula);
    } else {
      p_.txtMatricula = r;
      if (v_.MatriculaSinBusqueda) enterMatricula();
    }
    hecho = true;
  } else if (caja == CampoCab::txtMatricula && tecla == Qt::Key_F4 && !p_.Txtmodelo.trimmed().isEmpty()) {
    VerVehiculo();
    hecho = true;
  } else if ((caja == CampoCab::txtExpediente || caja == CampoCab::txtMatricula) &&
             (tecla == Qt::Key_Left || tecla == Qt::Key_Up)) {
    foco(caja);
    p_.mueveFoco = PantallaExpediente::Mueve::Anterior;
    hecho = true;
  } else if (caja == CampoCab::txtExpediente && (tecla == Qt::Key_Right || tecla == Qt::Key_Down)) {
    if (p_.Habilitado(CampoCab::txtCodCli)) {
      foco(CampoCab::txtCodCli);
      hecho = true;
    }
  } else if (caja == CampoCab::txtMatricula && (tecla == Qt::Key_Right || tecla == Qt::Key_Down)) {
    foco(caja);
    p_.mueveFoco = PantallaExpediente::Mueve::Siguiente;
    hecho = true;
  } else if (caja == CampoCab::txtMatricula && tecla == Qt::Key_F12) {
    importaVehiculo();
    hecho = true;
  } else if (caja == CampoCab::txtCAviso && tecla == Qt::Key_F2) {
    p_.txtCAviso = ModSQL::SiguienteCodigo(bd(), QStringLiteral("CAviso"), QStringLiteral("CAviso_Cod"), {});
    enterCaja(CampoCab::txtCAviso);
    hecho = true;
  }
  muestra();
  p_.mueveFoco = PantallaExpediente::Mueve::No;
  return hecho;
}

QString EditorExpediente::TextoMensajeSerie() {
  return u("Serie en la que se dudereará el expediente; [Enter] Seleccionar. ");
}

void EditorExpediente::FocoSerie() {
  lee();
  foco(CampoCab::Txtserie);
  p_.Lblmensa = TextoMensajeSerie();
  muestra();
}

// ---- lookups ----------------------------------------------------------------------------------

bool EditorExpediente::ValidaCliente() {
  QString nombre;
  p_.txtCodCli = g_.EligeCliente(p_.txtCodCli, true, nombre);
  if (p_.txtCodCli.trimmed().isEmpty() || p_.txtCodCli == QLatin1String("-1")) {
    p_.txtCodCli.clear();
    foco(CampoCab::txtCodCli);
    return false;
  }
  CargaDatosCliente(true);
  return true;
}

bool EditorExpediente::CreaCausaAviso() {
  bool hay = false;
  if (seam::message(u("El codigo de aviso no existe ¿Desea crearlo ahora?"), 4 + 32, MMain::TituloAplicacion) ==
      seam::Yes) {
    vista_.AbreVentana(QStringLiteral("frmCAviso"),
                       {{QStringLiteral("Tag"), QStringLiteral("frmexpe")}, {QStringLiteral("TxtCod"), p_.txtCAviso}},
                       true);
    hay = BuscaCausaAviso();
  }
  if (!hay) {
    p_.txtCAviso.clear();
    foco(CampoCab::txtCAviso);
  }
  return hay;
}

QString EditorExpediente::TextoPermiteLineas(int estado, bool cerrado) {
  return u("El Expediente está ") + EstadosExpediente()[size_t(std::clamp(estado, 0, 8))].mid(2).trimmed() + " " +
         (cerrado ? QStringLiteral(" y Cerrado; ") : QString()) + "\r\n" + u("Cambie el estado para Insertar Lineas");
}

bool EditorExpediente::PermiteLineas() {
  lee();
  if (p_.Cmbestado != 1 && p_.Cmbestado != 2) return true;
  informa(TextoPermiteLineas(p_.Cmbestado, p_.txtFFin.isValid() && p_.txtFFin.year() > 1900));
  return false;
}

// ---- view actions ----------------------------------------------------------------------

QString EditorExpediente::TextoCarpetaExpediente(const QString& numero, const QString& descripcion,
                                                 const QString& matricula, const QString& nombreCliente) {
  bool numerica = false;
  const double valor = matricula.trimmed().toDouble(&numerica);
  const bool fuera = !matricula.trimmed().isEmpty() && numerica && valor == 0;
  return numero + " " + descripcion + " - " + (fuera ? QString() : matricula + " - ") + nombreCliente;
}

void EditorExpediente::EjecutaAccionVer(int boton) {
  lee();
  const QString empresa = MMain::NomEmpresa.trimmed();
  const QString codEmpresa = QString::number(MMain::CodEmpresa);
  const auto ficha = [&](const QString& codigo) {
    vista_.AbreVentana(QStringLiteral("frmCliExp"),
                       {{QStringLiteral("NifCli"), QString()}, {QStringLiteral("CodCli"), codigo}}, true);
  };
  switch (boton) {
    case 1:
      if (!p_.txtNif.trimmed().isEmpty())
        g_.LanzaGestor(ComunF::ArgumentosGestorDocumental(p_.txtNif, p_.Txtnomc, QStringLiteral("F"), MMain::CifEmpresa,
                                                          empresa, 4, codEmpresa, p_.txtCodCli, MMain::Ejercicio,
                                                          false, QString(), MMain::CodUsuario));
      break;
    case 3:
      if (!p_.txtNif.trimmed().isEmpty()) ficha(p_.txtCodCli);
      break;
    case 5: ficha(p_.Txtagente); break;
    case 7:
      if (p_.txtMatricula.size() > 4) VerVehiculo();
      break;
    case 9: {
      const QString nif = ComunF12::NifCliente(p_.Txtagente);
      if (nif.isEmpty()) break;
      g_.LanzaGestor(ComunF::ArgumentosGestorDocumental(
          nif, p_.Txtnage, QStringLiteral("F"), MMain::CifEmpresa, empresa, 4, codEmpresa, p_.Txtagente,
          MMain::Ejercicio, false,
          TextoCarpetaExpediente(p_.txtExpediente, p_.txtExpDes, p_.txtMatricula, p_.Txtnomc), MMain::CodUsuario));
      break;
    }
    default: break;
  }
}

void EditorExpediente::AbreFichaCliente(bool shift, bool ctrl) {
  lee();
  const QString codigo = shift && !ctrl ? p_.Txtagente : (ctrl && !shift ? p_.txtCliCobro : p_.txtCodCli);
  if (codigo.trimmed().isEmpty() || codigo.trimmed().toDouble() <= 0) return;
  vista_.AbreVentana(QStringLiteral("frmCliExp"),
                     {{QStringLiteral("NifCli"), QString()}, {QStringLiteral("CodCli"), codigo.trimmed()}}, true);
}

void EditorExpediente::VerVehiculo() {
  lee();
  if (p_.txtMatricula.trimmed().isEmpty()) return;
  vista_.AbreVentana(MMain::FichaVehiculoAmpliada ? QStringLiteral("frmReferN") : QStringLiteral("Frmrefer"),
                     {{QStringLiteral("Dato"), p_.txtMatricula}}, true);
}

}  // namespace casefiles
