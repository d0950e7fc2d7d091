#include "traffic/registration/GestMatLogica.h"


#include "casefiles/editor/VistaExpediente.h"
#include "casefiles/routines/ModExpeVarios.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/ComunFGestorDocumental.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/ModExpeDuderea.h"
#include "invoicing/routines/RutComu.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/DocMatLogica.h"
#include "traffic/documents/Impresion.h"
#include "traffic/documents/ModTasas.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <cmath>

namespace registro {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
const QString kTitulo = QStringLiteral("Matriculaciones");

bool pregunta(const QString& texto) { return seam::message(texto, 4 + 64, kTitulo) == seam::Yes; }
void aviso(const QString& texto, int icono = 64) { seam::message(texto, icono, kTitulo); }

// Right-aligned in n characters (the last n of n blanks and the text).
QString pad(const QString& s, int n) { return (QString(n, ' ') + s).right(n); }
QString cero6(std::int32_t n) { return (QStringLiteral("000000") + QString::number(n)).right(6); }
// "##,##0": whole number with "." between thousands.
QString miles(double v) {
  QString d = QString::number(std::llround(std::fabs(v)));
  for (int i = d.size() - 3; i > 0; i -= 3) d.insert(i, '.');
  return v < 0 ? "-" + d : d;
}
bool fechaVacia(const QDateTime& d) { return !d.isValid() || d.date().year() <= 1900; }
QDateTime fechaHora(const QDate& d) { return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime(); }
int codigo(const QStringList& l, int i, int caracteres) {
  return i >= 0 && i < l.size() ? l[i].left(caracteres).trimmed().toInt() : 0;
}
QString letra(const QStringList& l, int i) { return i >= 0 && i < l.size() ? l[i].left(1) : QString(); }
}  // namespace

// ---- lists ----------------------------------------------------------------------------

const QStringList& GestMatLogica::Servicios() { return frmDocMatLogica::Servicios(); }
const QStringList& GestMatLogica::Procedencias() { return frmDocMatLogica::Procedencias(); }
const QStringList& GestMatLogica::MediosTransporte() { return frmDocMatLogica::MediosTransporte(); }
const QStringList& GestMatLogica::TiposVehiculo() { return frmDocMatLogica::TiposVehiculo(); }
const QStringList& GestMatLogica::VehiculosNuevos() { return frmDocMatLogica::VehiculosNuevos(); }
const QStringList& GestMatLogica::CausasImponible() { return frmDocMatLogica::CausasImponible(); }
const QStringList& GestMatLogica::FormasPago() {
  static const QStringList l = {u("0 - Efectivo"), u("1-  E.C. adeudo en cuenta"), u("2 - Tarjeta de Crédito")};
  return l;
}
const QStringList& GestMatLogica::EstadosExpediente() {
  static const QStringList l = [] {
    QStringList r;
    for (const QString& e : casefiles::EstadosExpediente()) r << e;
    return r;
  }();
  return l;
}

int GestMatLogica::BuscaEnLista(const QStringList& l, const QString& valor) {
  if (l.isEmpty()) return -1;
  const QString c = valor.left(1);
  if (!c.trimmed().isEmpty())
    for (int i = 0; i < l.size(); ++i)
      if (l[i].left(1).compare(c, Qt::CaseInsensitive) == 0) return i;
  return 0;
}

QString GestMatLogica::CodigoEntrada(const QString& entrada) { return entrada.section('-', 0, 0).trimmed(); }

// ---- rules without the database -----------------------------------------------------

std::array<bool, 12> GestMatLogica::EstadoBotones(bool editable, bool nuevo) {
  std::array<bool, 12> b{};
  const bool resto = !(nuevo && editable);
  b[0] = editable;
  for (int i : {2, 4, 5, 7, 10}) b[std::size_t(i - 1)] = resto;
  b[7] = !editable;
  b[11] = true;
  return b;
}

float GestMatLogica::TipoGravamen(std::uint8_t combustible, std::int32_t cc) {
  if (combustible == 0) return cc >= 2000 ? 12.0f : 7.0f;
  if (combustible == 1) return cc >= 1600 ? 12.0f : 7.0f;
  return 0.0f;
}

QString GestMatLogica::TrimestresMatriculacion(const QDate& fecha) {
  const int m = fecha.isValid() ? fecha.month() : 1;
  return m <= 3 ? QStringLiteral("4") : m <= 6 ? QStringLiteral("3") : m <= 9 ? QStringLiteral("2") : QStringLiteral("1");
}

QString GestMatLogica::TextoCertTrans(const QString& plazas, double pma, double carga) {
  if (ModExpe::TextoCertificadoTransporte(plazas, pma, carga).isEmpty()) return {};
  const QString asientos = plazas.contains('/') ? plazas.section('/', 1) : plazas;
  const QString crlf = QStringLiteral("\r\n");
  return u("Este Vehículo necesita Certificado de transportes") + crlf + crlf + u("   Nº de Plazas: ") +
         QString::number(asientos.trimmed().toDouble()) + crlf + u("   P.M.A.: ") + miles(pma) + crlf +
         u("   Carga: ") + miles(carga) + crlf;
}

GestMatLogica::Resumen GestMatLogica::MuestraResumen(const QString& letra) const {
  const QString crlf = QStringLiteral("\r\n");
  const QString blancos16(16, ' ');
  auto nombre = [&](const QString& nif, int ndir) {
    return nif.trimmed().size() > 1 && NombreDireccion ? NombreDireccion(nif, ndir) : QString();
  };
  auto fh = [](const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy hh:mm")); };
  Resumen r;
  auto persona = [&](const QString& prefijo, const QString& nif, int ndir, const QDateTime& ini,
                     const QDateTime& fin, const QString& vacio) {
    r.texto = blancos16 + vacio;
    if (nif.trimmed().size() <= 1) return;
    r.texto = prefijo + (pad(nif, 15) + " - " + nombre(nif, ndir)).left(45) + crlf + "Fecha Inicio.: " +
              pad(fh(ini), 20) + crlf;
    if (!fechaVacia(fin)) r.texto += "Fecha Final..: " + pad(fh(fin), 20);
    r.alto = 1290;
  };
  if (letra == "A") {
    r.titulo = QStringLiteral("Datos Arrendatario");
    persona(QStringLiteral("Arrendatario.: "), p.NifA, p.NDirA, p.FIniA, p.FFinA, QStringLiteral("No tiene arrendador."));
  } else if (letra == "C") {
    r.titulo = QStringLiteral("Datos Conductor habitual");
    persona(QStringLiteral("Conductor.: "), p.NifC, p.NDirC, p.FIniC, p.FFinC,
            QStringLiteral("No tiene conductor habitual."));
  } else if (letra == "T") {
    r.titulo = QStringLiteral("Datos Cotitulares");
    r.texto = blancos16 + "No tiene cotitulares.";
    if (p.Nif2.trimmed().size() > 1 || p.Nif3.trimmed().size() > 1) {
      r.texto = "2do Cotitular.: " + (pad(p.Nif2, 15) + " - " + nombre(p.Nif2, p.NDir2)).left(50) + crlf + crlf +
                "3er Cotitular.: " + (pad(p.Nif3, 15) + " - " + nombre(p.Nif3, p.NDir3)).left(50) + crlf;
      r.alto = 1290;
    }
  } else if (letra == "V") {
    r.titulo = QStringLiteral("Avisos del expediente");
    r.texto = blancos16 + "No tiene avisos.";
    if (!fechaVacia(p.FAvi)) {
      const int cod = p.CAviso.toInt();
      r.texto = "Fecha Aviso.:   " + p.FAvi.toString(QStringLiteral("dd/MM/yyyy")) + crlf + u("Descripción.: ") +
                (pad(p.CAviso, 3) + " - " + (DescripcionAviso ? DescripcionAviso(cod & 0xFF) : QString())).left(45) +
                crlf;
      r.alto = 1290;
    }
  } else if (letra == "F") {
    r.titulo = u("Datos Dudereación");
    r.texto = QString(8, ' ') + u("No tiene cubiertos los datos de dudereación. Debe cubrirlos.");
    if (p.CodCola > 0 || p.CodCliFac > 0) {
      const QString cola = p.CodCola > 0 && NombreColaborador ? NombreColaborador(p.CodCola) : QString();
      const QString cli = p.CodCliFac > 0 && NombreCliente ? NombreCliente(p.CodCliFac) : QString();
      r.texto = "Colaborador.: " + (cero6(p.CodCola) + " - " + cola).left(50) + crlf + "Duderear a....: " +
                (cero6(p.CodCliFac) + " - " + cli).left(50) + crlf + u("Decripción....: ") + p.DesGest.left(50) +
                crlf + " Duderear Agrupado: " + p.FacAgr + "           Serie: " + p.SerFac;
      r.alto = 1350;
    }
  }
  return r;
}

std::array<bool, 9> GestMatLogica::OpcionesOfrecidas(const QString& provinciaEmpresa, bool cliOurense) {
  std::array<bool, 9> o{};
  o.fill(true);
  o[4] = o[5] = false;
  o[8] = false;  // this window's drop-down has eight options
  o[7] = provinciaEmpresa == QLatin1String("32") && cliOurense;
  return o;
}

// ---- load, states, navigation ----------------------------------------------------------

void GestMatLogica::Carga() {
  std::int32_t empleado = 0, transferencia = 0, matriculacion = 0, h = 0, h2 = 0;
  RutComu::CargaConfigExpedientes(empleado, transferencia, matriculacion, h, h2);
  ConceptoHonorarios = h;
  ConceptoHonorarios2 = h2;
  p.txtExpediente = QString::number(Expediente);
  CargaExpediente();
}

void GestMatLogica::LlenaTramites(int tipo, int codigoSel) {
  p.Tramites.clear();
  auto rs = c_.query(QStringLiteral("SELECT ges_cod, ges_des FROM Gestiones WHERE ges_tipo = ? ORDER BY ges_cod"),
                     {tipo});
  p.cmbTramite = -1;
  for (; !rs->eof(); rs->moveNext()) {
    const int cod = rs->value(0).toInt() & 0xFF;
    if (cod == codigoSel) p.cmbTramite = int(p.Tramites.size());
    p.Tramites << QString::number(cod) + " - " + TorRCom::TextoNoNulo(rs->value(1));
  }
  if (p.cmbTramite < 0) p.cmbTramite = 0;
}

void GestMatLogica::CargaExpediente() {
  // The case file shown is left: the fees taken for it and not saved go back.
  Tasas.Deja(Expediente, c_);
  Registro = ClsModExpediente();
  Registro.CargarExpeMat(c_, p.txtExpediente.toInt());
  Nuevo = Registro.Anadir;
  Expediente = p.txtExpediente.toInt();
  p.botones[1] = false;
  p.opciones = !Nuevo;
  Editable = Nuevo;
  p.Estados = EstadosExpediente();
  if (Nuevo) {
    p.notasMarcadas = false;
    notasLeidas_.clear();
    p.pestanas = {true, false, false};
    p.CAviso = QStringLiteral("0");
    p.txtFecPres = p.txtFMat = p.txtFInicio = Hoy;
    TasaInicial.clear();
    p.Cmbfpago = p.CmbMedioTrans = p.CmbProc = p.CmbSer = p.CmbTVeh = p.cmbCausaImp = 0;
    p.txtAACad.clear();
    p.txtMMCad.clear();
    p.CodCola = p.CodCliFac = 0;
    p.FacAgr.clear();
    p.SerFac.clear();
    p.DesGest = QStringLiteral("MATRICULACION");
    LlenaTramites(TipoTramite, 0);
    p.Cmbestado = 0;
  } else {
    Editable = Registro.EstadoExpediente() == 0;
    p.pestanas = {true, true, true};
    p.botones[1] = true;
    LlenaTramites(Registro.ExpTipoDoc, 0);
    PasaExpeMatFrm();
    TasaInicial = p.txtTasa;
    p.notasMarcadas = CargaNotas();
  }
  LeeLetras(Nuevo ? 0 : Registro.ExpCli);
  p.clavesEnOrden = p.chkNSujeto || p.chkExento;
  MarcaPaneles();
  p.botones = EstadoBotones(Editable, Nuevo);
  AplicaBloqueoCabecera();
}

void GestMatLogica::PasaExpeMatFrm() {
  const ClsModExpediente& r = Registro;
  p.DesGest = r.Expdes;
  p.FacAgr = r.Expfag;
  p.Cmbestado = BuscaEnLista(p.Estados, r.Expest);
  p.cmbTramite = BuscaEnLista(p.Tramites, QString::number(r.Expges));
  p.txtMatricula = r.Expref;
  p.CodCola = r.Expage;
  p.txtCodCli = QString::number(r.ExpCli);
  p.CodCliFac = r.Expclic;
  p.txtFInicio = r.ExpIni.date();
  p.txtFFin = r.ExpFin.date();
  p.FAvi = r.Expavi;
  p.TxtnfacT = r.Expnfac;
  p.txtEjer = QString::number(r.ExpFacEjer);
  p.CAviso = QString::number(r.ExpCAviso);
  p.SerFac = r.ExpSerie;
  p.txtFMat = r.MatFecha.date();
  p.txtFecPres = r.MatFPres.isValid() ? r.MatFPres.date() : r.ExpFPres.date();
  p.txtFCadITV = r.MatFCadITV.date();
  p.chkRenting = r.MatRenting == QLatin1String("S");
  p.CmbSer = BuscaEnLista(Servicios(), QString::number(r.MatSer));
  p.CmbProc = BuscaEnLista(Procedencias(), QString::number(r.MatProc));
  p.CmbMedioTrans = BuscaEnLista(MediosTransporte(), QString::number(r.MatMedioTrans));
  p.chkExento = r.MatExento == 1;
  p.chkNSujeto = r.MatNSujeto == 1;
  p.txtClaveF = r.MatClaveF;
  p.txtBImpo = r.MatBImpo;
  p.txtGravamen = r.MatGravamen;
  p.txtTarTri = r.MatTarTri;
  p.txtNTrim = r.MatNTrim;
  p.Cmbfpago = BuscaEnLista(FormasPago(), QString::number(r.MatPagoCta));
  p.txtBanco = r.MatBanco;
  p.txtCuenta = r.MatCta;
  p.txtJefatura = r.MatJef;
  p.txtCProv = QString::number(r.MatCPro);
  p.CmbTVeh = BuscaEnLista(TiposVehiculo(), QString::number(r.MatTVeh));
  p.chkVehImp = r.MatVehImp == 1;
  p.txtNVend = r.MatNVend;
  p.txtNDirV = QString::number(r.MatNDirV);
  p.txtTasa = r.MatTasa;
  p.chkFamNum = r.MatFNum != 0;
  p.CmbVNuevo = BuscaEnLista(VehiculosNuevos(), r.MatVNuevo);
  p.txtCAdmon = r.MatCAdmon;
  p.txtNRC = r.MatNRC;
  p.txtNTarj = r.MatNTarj;
  p.txtMMCad = r.MatMMCad;
  p.txtAACad = r.MatAACad;
  p.txtFecOper = r.MatFecOper.date();
  p.txtCEMAgricola = r.MatCEMAgri;
  p.Nif2 = r.MatNIF2T;
  p.NDir2 = r.MatNDIR2T;
  p.Nif3 = r.MatNIF3T;
  p.NDir3 = r.MatNDIR3T;
  p.cmbCausaImp = BuscaEnLista(CausasImponible(), r.MatCImp);
  p.chkCambDom = r.MatCambDom == QLatin1String("S");
  p.NifA = r.MatNifRenting;
  p.NDirA = r.MatNDirRenting;
  p.FIniA = r.MatFIniRenting;
  p.FFinA = r.MatFFinRenting;
  p.NifC = r.MatNifCond;
  p.NDirC = r.MatNDirCond;
  p.FIniC = r.MatFIniCond;
  p.FFinC = r.MatFFinCond;
  p.txtClExen = r.MatClExen;
}

void GestMatLogica::AplicaBloqueoCabecera() { p.cabeceraHabilitada = !Registro.BloqueoCabecera(); }

void GestMatLogica::DesbloqueaCabecera() {
  Editable = true;
  p.pestanas = {true, false, false};
  p.cabeceraHabilitada = true;
  p.botones = EstadoBotones(Editable, Nuevo);
}

void GestMatLogica::MarcaPaneles() {
  p.panelMarcado = {p.Nif2.size() >= 2, p.NifA.size() >= 2, p.NifC.size() >= 2, p.CodCola >= 1, !fechaVacia(p.FAvi)};
}

bool GestMatLogica::NavegaExpediente(bool adelante) {
  const std::int32_t n = RutComu::NavegaRegistro(
      QStringLiteral("Expedien"), QStringLiteral("Exp_num"), c_, p.txtExpediente.toInt(), adelante,
      QStringLiteral("(exp_tipoe <> 'A' or exp_tipoe is null) and Exp_TipoDoc=3"), false);
  if (n == 0) return false;
  p.txtExpediente = QString::number(n);
  CargaExpediente();
  return true;
}

bool GestMatLogica::CargaDatosVehiculo() {
  auto rs = c_.query(QStringLiteral("SELECT Ref_mat, Ref_valor, Ref_com, Ref_cilin, ref_Pla, Ref_pma, Ref_Carga, "
                                    "Ref_mar, Ref_ModTipo, ref_fcom FROM Referen WHERE Ref_cod = ?"),
                     {p.txtMatricula});
  if (rs->eof()) {
    aviso(QStringLiteral("Debe introducir primero los datos del vehiculo"));
    return false;
  }
  if (Nuevo) {
    p.CmbVNuevo = 0;
    p.txtNTrim = 4;
    const QDateTime mat = TorRCom::FechaNoNula(rs->value(0));
    if (!fechaVacia(mat)) {
      p.txtFMat = mat.date();
      if (p.txtFMat.daysTo(Hoy) > 30) p.txtFMat = Hoy;
      p.txtNTrim = TrimestresMatriculacion(p.txtFMat).toDouble();
    }
    p.txtBImpo = TorRCom::NumeroNoNulo(rs->value(1)).toDouble();
    p.txtGravamen = TipoGravamen(std::uint8_t(TorRCom::NumeroNoNulo(rs->value(2)).toInt()),
                                 std::int32_t(TorRCom::NumeroNoNulo(rs->value(3)).toDouble()));
  }
  CalculaImpuestoCirculacion();
  CalculaCuota576();
  p.certificado = TextoCertTrans(TorRCom::TextoNoNulo(rs->value(4)), TorRCom::NumeroNoNulo(rs->value(5)).toDouble(),
                                 TorRCom::NumeroNoNulo(rs->value(6)).toDouble());
  return true;
}

void GestMatLogica::CalculaCuota576() {
  p.txtCuota = 0;
  p.txtCaIng = 0;
  if (p.chkNSujeto) return;
  if (p.chkFamNum) {
    p.txtBIRed = p.txtBImpo * 0.5;
    p.txtCuota = p.txtBIRed * p.txtGravamen / 100;
  } else {
    p.txtBIRed = 0;
    p.txtCuota = p.txtBImpo * p.txtGravamen / 100;
  }
  if (p.chkExento) return;
  p.txtCaIng = p.txtCuota - p.txtDeduc > 0 ? p.txtCuota - p.txtDeduc : 0;
}

const QStringList& GestMatLogica::ClavesExencion() {
  static const QStringList l = {u("ALQU - Alquiler de vehículo"),          u("FAMN - Familia Numerosa"),
                                u("MINU - Minusvalía del titular"),       u("TAXI -  Servicio de Taxi"),
                                u("AESC - Servicio de Autoescuela"),      u("RESI - Cambio Residencia Extranjero")};
  return l;
}

void GestMatLogica::EnterFechaMatriculacion() {
  auto rs = c_.query(QStringLiteral("SELECT Mat_Exp FROM DocMat WHERE Mat_Exp = ? AND Mat_Ref = ?"),
                     {Expediente, p.txtMatricula});
  if (rs->eof()) {
    p.txtNTrim = TrimestresMatriculacion(p.txtFMat).toDouble();
    CalculaImpuestoCirculacion();
  }
  auto vacia = [](const QDate& d) { return !d.isValid() || d.year() <= 1900; };
  if (vacia(p.txtFCadITV) && !vacia(p.txtFMat)) p.txtFCadITV = p.txtFMat.addYears(4);
}

void GestMatLogica::CambiaExencion() {
  p.clavesEnOrden = p.chkNSujeto || p.chkExento;
  CalculaCuota576();
}

// ---- client and vehicle lookups ---------------------------------------------------------

void GestMatLogica::CargaDatosCliente(std::int32_t codigo) {
  CliOurense = false;
  auto rs = c_.query(ComunF::ClienteSql("Cli_cod = " + QString::number(codigo)));
  if (rs->eof()) return;
  LeeLetras(codigo);
  p.Txtnomc = TorRCom::TextoNoNulo(rs->value(QStringLiteral("Cli_Nom")));
  p.txtNif = TorRCom::TextoNoNulo(rs->value(QStringLiteral("Cli_Nif")));
  SerieDefecto = TorRCom::TextoNoNulo(rs->value(QStringLiteral("Cli_ser")));
  AgrupadaDefecto = TorRCom::TextoNoNulo(rs->value(QStringLiteral("Cli_FacAgr")));
  const QVariant age = rs->value(QStringLiteral("Age_cod"));
  const std::int32_t candidato = age.isNull() ? codigo : std::int32_t(TorRCom::NumeroNoNulo(age).toLongLong());
  const int facturar = TorRCom::NumeroNoNulo(rs->value(QStringLiteral("Cli_Fact"))).toInt();
  const QString provincia = TorRCom::TextoNoNulo(rs->value(QStringLiteral("Dir_CPro"))).trimmed();
  const QString poblacion = TorRCom::TextoNoNulo(rs->value(QStringLiteral("Dir_Pob")));
  rs.reset();
  CargaColaborador(candidato, facturar);
  if (p.FacAgr.isEmpty()) p.FacAgr = AgrupadaDefecto;
  if (p.SerFac.isEmpty()) p.SerFac = SerieDefecto;
  CliOurense = provincia.toInt() == 32 && (poblacion == QLatin1String("OURENSE") || poblacion == QLatin1String("ORENSE"));
  p.txtCProv = provincia;
  if (!(!p.cabeceraHabilitada && (p.txtCProv.isEmpty() || p.txtCProv == QLatin1String("0"))))
    ValidaDatos(QStringLiteral("txtCProv"), false);
}

void GestMatLogica::CargaColaborador(std::int32_t candidato, int facturar) {
  if (candidato == 0) {
    p.CodCliFac = p.txtCodCli.toInt();
    return;
  }
  p.CodCola = candidato;
  auto rs = c_.query(ComunF::ClienteSql("Cli_cod = " + QString::number(candidato) + " AND Cli_cola = 1"));
  if (facturar != 0) {
    p.CodCliFac = candidato;
    AgrupadaDefecto = DudereaAgrupada(candidato);
    SerieDefecto = rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(QStringLiteral("Cli_ser")));
  } else {
    p.CodCliFac = p.txtCodCli.toInt();
  }
}

QString GestMatLogica::DudereaAgrupada(std::int32_t codigo) {
  auto rs = c_.query(QStringLiteral("SELECT Cli_cod FROM Clientes WHERE Cli_cod = ? AND Cli_FacAgr = 'S'"), {codigo});
  return rs->eof() ? QStringLiteral("N") : QStringLiteral("S");
}

bool GestMatLogica::CargaMarcaModelo() {
  auto rs = c_.query(QStringLiteral("SELECT Ref_mar, Ref_ModTipo FROM Referen WHERE Ref_cod = ?"), {p.txtMatricula});
  if (rs->eof()) {
    p.txtMarca.clear();
    p.Txtmodelo.clear();
    return false;
  }
  p.txtMarca = TorRCom::TextoNoNulo(rs->value(0));
  p.Txtmodelo = TorRCom::TextoNoNulo(rs->value(1));
  return true;
}

// ---- checks ------------------------------------------------------------------------------

bool GestMatLogica::ValidaDatos(const QString& campo, bool todos) {
  Foco.clear();
  auto campoEs = [&](const char* n) { return todos || campo.toUpper() == QString::fromLatin1(n).toUpper(); };
  auto falla = [&](const QString& foco, const QString& msg, int icono = 64) {
    if (!msg.isEmpty()) aviso(msg, icono);
    Foco = foco;
    return false;
  };
  // 1
  if (campoEs("txtFCadITV") && p.txtFCadITV.isValid() && p.txtFMat.isValid() && p.txtFCadITV < p.txtFMat)
    return falla("txtFCadITV", u("La Fecha de caducidad de la ITV no puede ser menor que la fecha de matriculación"), 16);
  // 2: a province not picked fails the save (the billing checks are not skipped).
  if (campoEs("txtCProv")) {
    QString cod = p.txtCProv.trimmed().isEmpty() ? QStringLiteral("0") : p.txtCProv.trimmed();
    QString nombre;
    const QString r = EligeProvincia ? EligeProvincia(cod, nombre) : cod;
    if (r.isEmpty() || r == QLatin1String("-1")) {
      p.txtCProv.clear();
      Foco = QStringLiteral("txtCProv");
      return false;
    }
    p.txtCProv = r;
    p.txtJefatura = nombre;
  }
  // 3
  if (campoEs("txtJefatura") && p.txtJefatura.trimmed().isEmpty())
    return falla("txtJefatura", QStringLiteral("Debe introducir la jefatura"));
  // 4
  if (campoEs("txtBImpo") && p.txtBImpo == 0 &&
      !pregunta(u("La Base Imponible del vehículo no puede ser 0. ¿Desea continuar de todas Formas?")))
    return falla("txtBImpo", {});
  // 5
  if (campoEs("txtTasa")) {
    if (p.txtTasa.trimmed().isEmpty()) {
      if (!pregunta(u("No ha rellenado la Tasa. ¿Desea continuar de todas Formas?"))) return falla("txtTasa", {});
    } else if (CompruebaTasa && CompruebaTasa(p.txtTasa).isEmpty() &&
               !pregunta(u("No se ha podido validar la Tasa. ¿Desea continuar de todas Formas?"))) {
      return falla("txtTasa", {});
    }
  }
  // 6, 7
  if (!p.chkNSujeto) p.txtClaveF.clear();
  else if (p.txtClaveF.isEmpty())
    return falla("txtClaveF", u("La Clave de Fundamento de no sujección no puede ser una cadena de longitud 0"));
  if (!p.chkExento) p.txtClExen.clear();
  else if (p.txtClExen.isEmpty())
    return falla("txtClExen", u("La Clave de exención no puede ser una cadena de longitud 0"));
  // 8 to 10
  if (p.Cmbfpago == 1) {
    p.txtNTarj.clear();
    if (p.txtBanco.isEmpty() || p.txtBanco.size() < 8 || p.txtCuenta.size() < 12)
      return falla("txtBanco", u("Revise los datos bancarios. Son erróneos"));
  } else if (p.Cmbfpago == 0) {
    p.txtNTarj.clear();
    p.txtBanco.clear();
    p.txtCuenta.clear();
  } else if (p.Cmbfpago == 2) {
    p.txtBanco.clear();
    p.txtCuenta.clear();
    if (p.txtNTarj.isEmpty() || p.txtNTarj.size() < 16)
      return falla("txtNTarj", u("Revise los datos del Nº de tarjeta. Son erróneos"));
    if (p.txtMMCad.isEmpty() || p.txtAACad.isEmpty())
      return falla("txtMMCad", u("Debe revisar la fecha de caducidad de la tarjeta."));
  }
  // 11
  if (campoEs("txtCEMAgricola") && codigo(Servicios(), p.CmbSer, 2) == 6 && p.txtCEMAgricola.trimmed().isEmpty() &&
      !pregunta(u("No ha rellenado el Código Electrónico de Maquinaria Agrícola. ¿Desea continuar de todas Formas?")))
    return falla("txtCEMAgricola", {});
  if (!todos) return true;
  // 12
  if (p.chkRenting) {
    if (fechaVacia(p.FIniA) || p.NifA.size() < 2) return falla("chkRenting", u("Debe cubrir los datos del arrendatario."));
  } else {
    p.NifA.clear();
    p.NDirA = 0;
    p.FIniA = p.FFinA = QDateTime();
  }
  // 13 to 15
  if (p.CodCola == 0)
    return falla("txtCodCli:F6",
                 u("Debe cubrir los datos del colaborador, en el apartado del Datos de Dudereación."));
  if (p.CodCliFac == 0)
    return falla("txtCodCli",
                 u("Debe cubrir los datos de la persona a quien duderear, en el apartado del Datos de Dudereación."));
  if (p.SerFac.isEmpty())
    return falla("txtCodCli",
                 u("Debe cubrir los datos de la serie en la que duderear, en el apartado del Datos de Dudereación."));
  // 16
  if (p.FacAgr.isEmpty()) p.FacAgr = QStringLiteral("N");
  auto dos = [](QString& s) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    if (ok) s = QString::number(n).rightJustified(2, '0');
  };
  dos(p.txtMMCad);
  dos(p.txtAACad);
  // 17
  const QString t = TrimestresMatriculacion(p.txtFMat);
  if (t.toDouble() != p.txtNTrim &&
      !pregunta(u("El numero de trimestres para el calculo del impuesto de circulación ") +
                u("no coincide con la fecha de matriculación. ") + "\r\n" + u("¿Desea continuar de todas formas?"))) {
    p.txtNTrim = t.toDouble();
    return false;
  }
  CalculaImpuestoCirculacion();
  return true;
}

// ---- save ------------------------------------------------------------------------------------

const std::vector<std::pair<QString, QString>>& GestMatLogica::Titulos() {
  static const std::vector<std::pair<QString, QString>> t = Mutilidades::TitulosDeEtiquetas({
      // The header.
      {"Exp_des", "Descripción"},
      {"Exp_fag", "Duderear agrupado"},
      {"Exp_est", "Estado"},
      {"Exp_ref", "Matrícula"},
      {"Exp_ges", "Trámite"},
      {"Exp_age", "Colaborador"},
      {"Exp_cli", "Cliente"},
      {"Exp_clic", "Duderear a"},
      {"Exp_ini", "F. Inicio"},
      {"Exp_fin", "F. Fin"},
      {"Exp_FPres", "F. Presentación"},
      {"Exp_avi", "Fecha Aviso"},
      {"Exp_TipoDoc", "Trámite"},
      {"Exp_CAviso", "Causa aviso"},
      {"Exp_Serie", "Serie"},
      {"Exp_TipoE", "Expediente"},
      {"Cli_Let", "Letras"},
      // The registration.
      {"Mat_Exp", "Expediente"},
      {"Mat_Ref", "Matrícula"},
      {"Mat_Fecha", "F. Matriculación"},
      {"Mat_FPres", "F. Presentación"},
      {"Mat_FCadITV", "Caducidad ITV"},
      {"Mat_Ser", "Servicio"},
      {"Mat_Proc", "Procedencia"},
      {"Mat_MedioTrans", "Medio transporte"},
      {"Mat_Exento", "Exento"},
      {"Mat_NSujeto", "No sujeto"},
      {"Mat_ClaveF", "Clave no sujeción"},
      {"Mat_BImpo", "Base imponible"},
      {"Mat_Gravamen", "Tipo %"},
      {"Mat_TarTri", "Tarifa trimestre"},
      {"Mat_NTrim", "Trimestres"},
      {"Mat_PagoCta", "Forma de pago"},
      {"Mat_Banco", "Banco"},
      {"Mat_Cta", "Cuenta"},
      {"Mat_Jef", "Jefatura"},
      {"Mat_CPro", "Jefatura (prov.)"},
      {"Mat_TVeh", "Tipo vehículo"},
      {"Mat_VehImp", "Vehículo importado"},
      {"Mat_NVend", "NIF vendedor"},
      {"Mat_NDirV", "Dir. vendedor"},
      {"Mat_Tasa", "Tasa"},
      {"Mat_FNum", "Familia numerosa"},
      {"Mat_VNuevo", "Vehículo nuevo"},
      {"Mat_CAdmon", "Administración"},
      {"Mat_NRC", "NRC"},
      {"Mat_NTarj", "Tarjeta"},
      {"Mat_MMCad", "Mes cad"},
      {"Mat_AACad", "Año cad"},
      {"Mat_FecOper", "F. operación"},
      {"Mat_NIF2T", "N.I.F. 2º titular"},
      {"Mat_NDIR2T", "N.I.F. 2º titular"},
      {"Mat_NIF3T", "N.I.F. 3º titular"},
      {"Mat_NDIR3T", "N.I.F. 3º titular"},
      {"Mat_CImp", "Causa"},
      {"Mat_CambDom", "Cambio domicilio"},
      {"Mat_Renting", "Renting"},
      {"Mat_NifRenting", "N.I.F. Arrendatario"},
      {"Mat_NDirRenting", "N.I.F. Arrendatario"},
      {"Mat_FIniRenting", "Fecha Inicio Renting"},
      {"Mat_FFinRenting", "Fecha Fin Renting"},
      {"Mat_NifCond", "N.I.F. Conductor habitual"},
      {"Mat_NDirCond", "N.I.F. Conductor habitual"},
      {"Mat_FIniCond", "Fecha Inicio"},
      {"Mat_FFinCond", "Fecha Fin"},
      {"Mat_ClExen", "Clave exención"},
      {"Mat_CEMAgri", "Cód. maquinaria agrícola"},
  });
  return t;
}

namespace {
// The fields of a refusal by their captions, each named once (an address
// number is named by its tax number's caption).
QStringList titulosDe(const QStringList& columnas) {
  QStringList r = db::captionsOf(columnas, GestMatLogica::Titulos());
  r.removeDuplicates();
  return r;
}
}  // namespace

void GestMatLogica::LeeLetras(std::int32_t cliente) {
  clienteLetras_ = cliente;
  letrasLeidas_.clear();
  clienteLetrasLeido_.clear();
  if (cliente > 0) {
    auto rs = c_.query(QStringLiteral("SELECT Cli_Let, Cli_RegId FROM Clientes WHERE Cli_cod = ?"), {cliente});
    if (!rs->eof()) {
      letrasLeidas_ = TorRCom::TextoNoNulo(rs->value(0));
      clienteLetrasLeido_ = {{QStringLiteral("Cli_RegId"), rs->value(1)}};
    }
  }
  p.txtLet = letrasLeidas_;
}

bool GestMatLogica::GrabaMatriculacion(bool silencioso) {
  if (!silencioso && !ValidaDatos(QStringLiteral("txtCodCli"), true)) return false;
  const ClsModExpediente anterior = Registro;
  ClsModExpediente r;
  r.TomaLeido(anterior);
  // Kept as stored: what the window does not edit.
  r.Expnfac = anterior.Anadir ? QStringLiteral("0") : anterior.Expnfac;
  r.ExpFacEjer = anterior.ExpFacEjer;
  r.Marca = anterior.Marca;
  r.Usu = anterior.Usu;
  r.MarcaSiga = anterior.MarcaSiga;
  r.MatEstado = anterior.MatEstado;
  r.MatCEMat = anterior.Anadir ? p.txtCEMAgricola : anterior.MatCEMat;
  r.MatDeduc = anterior.MatDeduc;
  r.MatPlanPre = anterior.MatPlanPre;
  r.MatMatVAnt = anterior.Anadir ? QString() : anterior.MatMatVAnt;
  r.MatObserva = anterior.MatObserva;
  r.MatTemp = anterior.MatTemp;
  r.MatVUsado = anterior.MatVUsado;
  r.MatTITV = anterior.MatTITV;
  r.MatCMVM = anterior.MatCMVM;
  r.MatALIV = anterior.MatALIV;
  r.MatALIEMT = anterior.MatALIEMT;
  r.MatOtros1 = anterior.MatOtros1;
  r.MatOtros2 = anterior.MatOtros2;
  // The header.
  r.Expdes = p.DesGest;
  r.Expfag = p.FacAgr;
  r.Expest = letra(p.Estados, p.Cmbestado);
  r.Expref = p.txtMatricula;
  r.Expges = p.cmbTramite >= 0 && p.cmbTramite < p.Tramites.size() ? CodigoEntrada(p.Tramites[p.cmbTramite]).toInt() : 0;
  r.Expage = p.CodCola;
  r.ExpCli = p.txtCodCli.toInt();
  r.Expclic = p.CodCliFac;
  r.ExpIni = fechaHora(p.txtFInicio);
  r.ExpFin = fechaHora(p.txtFFin);
  r.ExpFPres = fechaHora(p.txtFecPres);
  r.Expavi = fechaVacia(p.FAvi) ? QDateTime() : p.FAvi;
  r.ExpTipoDoc = 3;
  r.ExpCAviso = std::uint8_t(p.CAviso.toInt());
  r.ExpSerie = p.SerFac;
  r.ExpTipoE = QStringLiteral("G");
  // The registration row.
  r.MatFecha = fechaHora(p.txtFMat);
  r.MatFPres = fechaHora(p.txtFecPres);
  r.MatFCadITV = fechaHora(p.txtFCadITV);
  r.MatSer = std::uint8_t(codigo(Servicios(), p.CmbSer, 2));
  r.MatProc = std::uint8_t(codigo(Procedencias(), p.CmbProc, 2));
  r.MatMedioTrans = std::uint8_t(codigo(MediosTransporte(), p.CmbMedioTrans, 2));
  r.MatExento = p.chkExento ? 1 : 0;
  r.MatNSujeto = p.chkNSujeto ? 1 : 0;
  r.MatClaveF = p.txtClaveF;
  r.MatBImpo = p.txtBImpo;
  r.MatGravamen = p.txtGravamen;
  r.MatTarTri = p.txtTarTri;
  r.MatNTrim = std::uint8_t(p.txtNTrim);
  r.MatPagoCta = std::uint8_t(codigo(FormasPago(), p.Cmbfpago, 1));
  r.MatBanco = p.txtBanco;
  r.MatCta = p.txtCuenta;
  r.MatJef = p.txtJefatura;
  r.MatCPro = std::uint8_t(p.txtCProv.toInt());
  r.MatTVeh = std::uint8_t(codigo(TiposVehiculo(), p.CmbTVeh, 1));
  r.MatVehImp = p.chkVehImp ? 1 : 0;
  r.MatNVend = p.txtNVend;
  r.MatNDirV = std::uint8_t(p.txtNDirV.toInt());
  r.MatTasa = p.txtTasa;
  r.MatFNum = p.chkFamNum ? 1 : 0;
  r.MatVNuevo = letra(VehiculosNuevos(), p.CmbVNuevo);
  r.MatCAdmon = p.txtCAdmon;
  r.MatNRC = p.txtNRC;
  r.MatNTarj = p.txtNTarj;
  r.MatMMCad = p.txtMMCad;
  r.MatAACad = p.txtAACad;
  r.MatFecOper = fechaHora(p.txtFecOper);
  r.MatNIF2T = p.Nif2;
  r.MatNDIR2T = p.NDir2;
  r.MatNIF3T = p.Nif3;
  r.MatNDIR3T = p.NDir3;
  r.MatCImp = letra(CausasImponible(), p.cmbCausaImp);
  r.MatCambDom = p.chkCambDom ? QStringLiteral("S") : QStringLiteral("N");
  r.MatRenting = p.chkRenting ? QStringLiteral("S") : QStringLiteral("N");
  r.MatNifRenting = p.NifA;
  r.MatNDirRenting = p.NDirA;
  r.MatFIniRenting = p.FIniA;
  r.MatFFinRenting = p.FFinA;
  r.MatNifCond = p.NifC;
  r.MatNDirCond = p.NDirC;
  r.MatFIniCond = p.FIniC;
  r.MatFFinCond = p.FFinC;
  r.MatClExen = p.txtClExen;
  r.MatCEMAgri = p.txtCEMAgricola;

  const std::int32_t previo = Expediente;
  {
    db::Transaction t(c_);
    // The stock first (every unit over fees and documents takes it first).
    c_.lockNumbering(QStringLiteral("FicTasas"));
    auto rehusado = [&](db::RecordSave::Outcome o) {
      return o != db::RecordSave::Written && o != db::RecordSave::Unchanged;
    };
    const std::int32_t numero = Expediente > 0 ? Expediente : 0;
    db::RecordSave::Outcome o = r.GrabaCabExpe(c_, numero);
    const bool cabecera = rehusado(o);
    if (!cabecera) o = r.GrabaGesMat(c_);
    if (rehusado(o)) {
      t.rollback();
      const QString expediente = "El expediente " + QString::number(numero);
      // A case file gone because another workstation gave it another number
      // is said as renumbered, to which; the registration row gone under a
      // case file still there is said as such.
      const std::int32_t ahora = o == db::RecordSave::Missing && cabecera
                                     ? ComunF12::ExpedienteRenumerado(c_, numero, r.ExpedienteLeido.empty()
                                                                                     ? r.CabeceraLeida
                                                                                     : r.ExpedienteLeido)
                                     : 0;
      aviso(o != db::RecordSave::Missing ? db::textoModificadoPorOtro(expediente, titulosDe(r.Conflictos))
            : ahora > 0 ? documentos::MensajeExpedienteRenumerado(numero, ahora)
            : cabecera  ? (r.Reemplazado ? db::textoPadreReemplazado(expediente) : db::textoPadreBorrado(expediente))
                        : db::textoPadreBorrado(u("La matriculación del expediente ") + QString::number(numero)),
            48);
      return false;
    }
    // The fees of the provisional number go to the case file with every
    // save, a silent one too (its row names them). Only a provisional number
    // holds fees to move: 0 is every free fee. Only this window's own: a
    // number lapsed and given to another window keeps that window's fees,
    // and a fee of this window freed meanwhile stops the save, said.
    if (previo < 0) {
      const QStringList liberadas = ModTasas::CambiaExpedienteTasas(previo, r.ExpNum, Tasas.Tomadas(), c_);
      if (!liberadas.isEmpty()) {
        t.rollback();
        for (const QString& l : liberadas) Tasas.Olvida(l);
        if (ModTasas::Normaliza(p.txtTasa) == ModTasas::Normaliza(liberadas.front())) p.txtTasa = TasaAnterior = QString();
        DejaProvisional();
        aviso(ModTasas::MensajeTasaLiberada(liberadas.front()), 48);
        Foco = QStringLiteral("txtTasa");
        return false;
      }
    }
    // The fee of the field judged again under the stock's lock: one another
    // case file took meanwhile stops the save, naming it.
    const QString rehusada =
        Tasas.CompruebaAlGrabar(r.ExpNum, {{QStringLiteral("DocMat.Mat_Tasa"), p.txtTasa, TasaInicial, QStringLiteral("M")}}, c_);
    if (!rehusada.isEmpty()) {
      t.rollback();
      aviso(rehusada, 48);
      Foco = QStringLiteral("txtTasa");
      return false;
    }
    // The fee the stored row named, or this window took, that it no longer names.
    Tasas.SueltaAlGrabar(r.ExpNum, {TasaInicial}, c_);
    if (!silencioso) {
      c_.execute(QStringLiteral("UPDATE Referen SET Ref_mat = ?, Ref_itv = ? WHERE Ref_cod = ?"),
                 {fechaVacia(r.MatFecha) ? QDateTime(QDate(1900, 1, 1), QTime(0, 0)) : r.MatFecha,
                  fechaVacia(r.MatFCadITV) ? QDateTime(QDate(1900, 1, 1), QTime(0, 0)) : r.MatFCadITV, r.Expref});
      // The client's letters only when this window changed them, and not
      // over a change made on the client card meanwhile.
      if (r.ExpCli != clienteLetras_) LeeLetras(r.ExpCli);
      if (!db::sameValue(p.txtLet, letrasLeidas_)) {
        db::Record leidas{{QStringLiteral("Cli_Let"), letrasLeidas_}};
        leidas.insert(leidas.end(), clienteLetrasLeido_.begin(), clienteLetrasLeido_.end());
        const db::RecordSave l =
            clienteLetrasLeido_.empty()
                ? db::RecordSave::missing()
                : db::saveRecord(c_, {QStringLiteral("Clientes"), QStringLiteral("Cli_Cod = ?"), {r.ExpCli}}, leidas,
                                 {{QStringLiteral("Cli_Let"), p.txtLet}});
        if (l.outcome == db::RecordSave::Conflict || l.outcome == db::RecordSave::Missing) {
          t.rollback();
          const QString cliente = QStringLiteral("El cliente ") + QString::number(r.ExpCli);
          aviso(l.outcome == db::RecordSave::Missing ? db::textoRegistroDesaparecido(cliente, l)
                                                     : db::textoModificadoPorOtro(cliente, titulosDe(l.conflicts)),
                48);
          return false;
        }
      }
    }
    // The case file as this window has left it: its notes go only under it.
    expedienteLeido_ = ComunF12::IdentidadExpediente(c_, r.ExpNum);
    t.commit();
  }
  Tasas.Grabado();
  if (!silencioso) letrasLeidas_ = p.txtLet;
  // The record as stored is the one later saves compare with.
  r.Anadir = false;
  r.CabeceraLeida = r.FilaCabecera();
  r.MatriculaLeida = r.FilaMatricula();
  r.ExpedienteLeido = expedienteLeido_;
  Registro = r;
  Expediente = r.ExpNum;
  p.txtExpediente = QString::number(Expediente);
  p.pestanas[1] = p.pestanas[2] = true;
  p.botones[1] = true;
  // The fee as stored now, a silent save's too: the next save frees it when
  // it no longer names it.
  TasaInicial = p.txtTasa;
  if (!silencioso) {
    ImprimeSolicitud(Expediente, PreguntaImpresion ? PreguntaImpresion() : 3);
    p.opciones = true;
  }
  Nuevo = false;
  return true;
}

void GestMatLogica::ImprimeSolicitud(std::int32_t expediente, int respuesta) {
  const int tipo = respuesta == 1 ? 15 : respuesta == 2 ? 3 : 0;
  if (tipo == 0) return;
  auto& imp = documentos::Impresion();
  if (imp.ImprimeDocumentoTrafico)
    imp.ImprimeDocumentoTrafico(tipo, expediente, expediente, nullptr, false, false);
  else
    imp.Registro << "ImprimeDocumentoTrafico " + QString::number(tipo) + " " + QString::number(expediente);
}

// ---- closing and invoicing --------------------------------------------------------------

namespace {
QVariant dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
bool sinFecha(const QDate& d) { return !d.isValid() || d.year() <= 1900; }
// The case file's state as stored now; -1 when it is gone.
int estadoGuardado(db::Connection& c, std::int32_t n) {
  auto rs = c.query(QStringLiteral("SELECT Exp_est FROM Expedien WHERE Exp_num = ?"), {n});
  return rs->eof() ? -1 : TorRCom::NumeroNoNulo(rs->value(0)).toInt();
}
struct Lineas {
  bool vacia = true, liquidadas = false;
  QList<std::int32_t> conceptos;
};
Lineas lineasDe(db::Connection& c, std::int32_t n) {
  Lineas l;
  auto rs = c.query(QStringLiteral("SELECT Lin_lcon, Lin_lest FROM linexp WHERE Exp_num = ?"), {n});
  for (; !rs->eof(); rs->moveNext()) {
    l.vacia = false;
    l.conceptos << std::int32_t(TorRCom::NumeroNoNulo(rs->value(0)).toLongLong());
    if (TorRCom::TextoNoNulo(rs->value(1)).trimmed() == QLatin1String("2")) l.liquidadas = true;
  }
  return l;
}
}  // namespace

bool GestMatLogica::CierraExpediente() {
  const std::int32_t n = p.txtExpediente.toInt();
  try {
    const Lineas lineas = Nuevo ? Lineas{} : lineasDe(c_, n);
    if (lineas.vacia) return aviso(u("El expediente no tiene lineas, No se puede Cerrar.")), false;
    if (p.Cmbestado == 2) return aviso(u("El expediente ya está Dudereado y Cerrado")), false;
    if (!sinFecha(p.txtFFin)) {
      if (p.txtFFin == Hoy) return aviso(u("El expediente ya está Cerrado")), false;
      if (!pregunta(u("El expediente ya está cerrado; ¿Desea Cerrarlo con la fecha actual?"))) return false;
    }
    if (!sinFecha(p.txtFInicio) && p.txtFInicio > Hoy)
      return aviso(u("La fecha de inicio es superior a la fecha actual")), false;
    // Invoiced lines stay invoiced unless the user says otherwise.
    const bool mantener = lineas.liquidadas && pregunta(casefiles::EditorExpediente::TextoMantenerDudereadas());
    db::Transaction t(c_);
    c_.lockNumbering(QStringLiteral("linexp"));
    const int estado = estadoGuardado(c_, n);
    if (estado < 0 || (estado == 2 && p.Cmbestado != 2)) {
      t.rollback();
      aviso(estado < 0 ? casefiles::EditorExpediente::TextoExpedienteDesaparecido(QString::number(n))
                       : u("El expediente ya está Dudereado y Cerrado"));
      return false;
    }
    c_.execute(QStringLiteral("UPDATE linexp SET lin_lest = '1' WHERE exp_num = ? AND "
                              "(lin_lest IS NULL OR lin_lest <> '5')") +
                   (mantener ? QStringLiteral(" AND lin_lest <> '2'") : QString()),
               {n});
    c_.execute(QStringLiteral("UPDATE Expedien SET Exp_fin = ?, Exp_est = '1' WHERE Exp_num = ?"), {dia(Hoy), n});
    t.commit();
  } catch (const db::Error& e) {
    aviso(db::UserText(e), 16);
    return false;
  }
  RecargaExpediente();
  Foco = QStringLiteral("txtExpediente");
  return true;
}

bool GestMatLogica::DudereaMatriculacion() {
  const std::int32_t n = p.txtExpediente.toInt();
  const QString liquidado = u("No se puede Duderear, el expediente está LIQUIDADO");
  const QString anulado = u("No se puede Duderear, el expediente está ANULADO");
  if (p.Cmbestado == 2) return aviso(liquidado, 16), false;
  if (p.Cmbestado == 5) return aviso(anulado, 16), false;
  QStringList avisos;
  bool hecho = false;
  try {
    const Lineas lineas = Nuevo ? Lineas{} : lineasDe(c_, n);
    if (lineas.vacia) return aviso(u("El expediente no tiene lineas, No se puede Duderear")), false;
    if (ConceptoHonorarios > 0 || ConceptoHonorarios2 > 0) {
      const bool hay = (ConceptoHonorarios > 0 && lineas.conceptos.contains(ConceptoHonorarios)) ||
                       (ConceptoHonorarios2 > 0 && lineas.conceptos.contains(ConceptoHonorarios2));
      if (!hay) return aviso(u("No se puede Duderear el expediente. No existe el concepto Honorarios. "), 16), false;
    }
    const QDate fecha = Hoy;
    db::Transaction t(c_);
    c_.lockNumbering(QStringLiteral("linexp"));
    c_.lockNumbering(QStringLiteral("CabFac"));
    // Another workstation may have invoiced, cancelled or deleted it meanwhile.
    const int estado = estadoGuardado(c_, n);
    if (estado < 0 || (estado != p.Cmbestado && (estado == 2 || estado == 5))) {
      t.rollback();
      aviso(estado < 0 ? casefiles::EditorExpediente::TextoExpedienteDesaparecido(QString::number(n))
                       : estado == 2 ? liquidado : anulado,
            16);
      return false;
    }
    c_.execute(QStringLiteral("UPDATE linexp SET lin_lest = '1' WHERE exp_num = ? AND lin_lest = '0' AND "
                              "Lin_lfac = 'S'"),
               {n});
    if (sinFecha(p.txtFFin))
      c_.execute(QStringLiteral("UPDATE Expedien SET Exp_fin = ?, Exp_est = '1' WHERE Exp_num = ?"), {dia(fecha), n});
    casefiles::EditorExpediente::LlamadaDuderea a;
    a.expediente = n;
    a.fecha = fecha;
    a.ventanas = true;
    a.honorarios = ConceptoHonorarios;
    a.honorarios2 = ConceptoHonorarios2;
    a.tipoExpediente = TipoExpediente;
    a.ejer = std::int16_t(fecha.year());
    a.nfac = 0;
    a.serie = p.SerFac;
    a.primera = false;
    hecho = RutinaDuderea ? RutinaDuderea(a, avisos)
                          : ModExpe::DudereaExpediente(a.expediente, a.fecha, a.ventanas, a.honorarios, a.honorarios2,
                                                       a.tipoExpediente, a.ejer, a.nfac, a.serie, a.primera,
                                                       &avisos) == ModExpe::Resultado::Dudereado;
    t.commit();
  } catch (const db::Error& e) {
    aviso(db::UserText(e), 16);
    return false;
  }
  for (const QString& a : avisos) aviso(a, 16);
  Foco = QStringLiteral("txtCodCli");
  return hecho;
}

void GestMatLogica::RecargaExpediente() {
  Registro = ClsModExpediente();
  Registro.CargarExpeMat(c_, p.txtExpediente.toInt());
  Nuevo = Registro.Anadir;
  p.botones[1] = false;
  p.opciones = !Nuevo;
  if (!Nuevo) {
    p.pestanas[1] = p.pestanas[2] = true;
    p.botones[1] = true;
    LlenaTramites(Registro.ExpTipoDoc, 0);
    PasaExpeMatFrm();
    TasaInicial = p.txtTasa;
    p.notasMarcadas = CargaNotas();
  }
  LeeLetras(Nuevo ? 0 : Registro.ExpCli);
  MarcaPaneles();
}

// ---- fee, notes, documents ------------------------------------------------------------

std::int32_t GestMatLogica::ExpedienteProvisional() {
  db::NestedTransaction t(c_);
  c_.lockNumbering(QStringLiteral("FicTasas"));
  // A window's number whose program is gone is free again: its fees go back first.
  ModTasas::DevuelveDeProcesosIdos(c_);
  auto rs = c_.query(QStringLiteral("SELECT MIN(fic_expe) AS Menor FROM FicTasas WHERE fic_expe < 0"));
  const std::int32_t menor = rs->eof() ? 0 : std::int32_t(TorRCom::NumeroNoNulo(rs->value(0)).toLongLong());
  rs.reset();
  t.commit();
  return menor - 1;
}

void GestMatLogica::PideTasa(const std::function<ModTasas::EleccionTasa(std::int32_t, const QString&)>& elige) {
  const QString antes = p.txtTasa;
  for (;;) {
    // The picker first, with no unit of work open.
    const ModTasas::EleccionTasa e = elige(Expediente != 0 ? Expediente : ExpedienteProvisional(), p.txtTasa);
    if (e.tipo == 0) {
      p.txtTasa = e.tasa;
      break;
    }
    // Then the fee, under the fees' numbering: the provisional number read
    // again there, the fee taken only while still free.
    QString tomada;
    std::int32_t n = 0;
    {
      db::Transaction t(c_);
      c_.lockNumbering(QStringLiteral("FicTasas"));
      // A provisional number this window no longer holds a fee under is not its own.
      DejaProvisional();
      n = Expediente;
      if (n == 0) n = ExpedienteProvisional();
      tomada = ModTasas::TomaSiguiente(e.tipo, n, c_);
      if (!tomada.isEmpty()) t.commit();
    }
    if (!tomada.isEmpty()) {
      Expediente = n;
      p.txtTasa = tomada;
      break;
    }
    // Every fee of that type went to other workstations meanwhile.
    seam::message(ModTasas::MensajeSinTasas(), 64);
  }
  // The fee the field held before the picker, replaced or given back: by
  // the rule of every fee field (the picker took what it handed back).
  if (Expediente != 0) {
    db::Transaction t(c_);
    Tasas.Cambia(Expediente, QStringLiteral("M"), QStringLiteral("DocMat.Mat_Tasa"), antes, p.txtTasa, false, c_);
    DejaProvisional();
    t.commit();
  }
  TasaAnterior = p.txtTasa.trimmed();
}

void GestMatLogica::DejaProvisional() {
  if (Expediente >= 0) return;
  // The number is this window's while a fee it took is held there by this
  // program; with none (given back, freed at the stock window) it lapses,
  // and another window may be given it.
  for (const QString& t : Tasas.Tomadas()) {
    db::Params v{Expediente, ModTasas::Titular()};
    if (!c_.query("SELECT Fic_Expe FROM FicTasas WHERE Fic_Expe = ? AND Fic_Proceso = ? AND " +
                      ModTasas::CondicionTasa(QStringLiteral("Fic_Tasa"), t, v),
                  v)
             ->eof())
      return;
  }
  Expediente = 0;
}

void GestMatLogica::TasaBorrada() {
  const QString ahora = p.txtTasa.trimmed();
  if (TasaAnterior.trimmed() == ahora) return;
  ModTasas::CambioTasa c;
  {
    // The rule of every document's fee field; a case file without number
    // takes a fee typed under a provisional number read under the same lock.
    db::Transaction t(c_);
    c_.lockNumbering(QStringLiteral("FicTasas"));
    const std::int32_t antes = Expediente;
    DejaProvisional();
    if (Expediente == 0 && !ahora.isEmpty()) Expediente = ExpedienteProvisional();
    if (Expediente != 0)
      c = Tasas.Cambia(Expediente, QStringLiteral("M"), QStringLiteral("DocMat.Mat_Tasa"), TasaAnterior, ahora, true, c_);
    if (!c.admitida) {
      t.rollback();
      Expediente = antes;
    } else {
      // A provisional number with no fee under it (given back, or a fee
      // typed that the stock does not have) is given up under the same
      // lock, so that it is never the number of two workstations' fees.
      DejaProvisional();
      t.commit();
    }
  }
  if (!c.admitida) {
    p.txtTasa = TasaAnterior;
    seam::message(c.mensaje, 48);
    return;
  }
  TasaAnterior = ahora;
}

void GestMatLogica::ActualizaIconoDocumentos(const QString& cifEmpresa) {
  p.imagenDocumentos = 24;
  const QString nif = ComunF12::NifCliente(c_, QString::number(p.CodCola));
  if (!nif.isEmpty() && ComunF12::ExpedienteTieneDocumentos(cifEmpresa, nif, p.txtExpediente))
    p.imagenDocumentos = 22;
}

QDate GestMatLogica::FechaPresentacion(std::int32_t expediente) {
  auto rs = c_.query(QStringLiteral("SELECT Mat_FPres AS Fecha FROM DocMat WHERE Mat_Exp = ?"), {expediente});
  if (rs->eof()) return {};
  const QDateTime d = TorRCom::FechaNoNula(rs->value(0));
  return fechaVacia(d) ? QDate() : d.date();
}

bool GestMatLogica::CargaNotas() {
  p.Txtnotas.clear();
  notasLeidas_.clear();
  expedienteLeido_ = ComunF12::IdentidadExpediente(c_, p.txtExpediente.toInt());
  auto rs = c_.query(QStringLiteral("SELECT Not_tex FROM Notas WHERE Exp_num = ?"), {p.txtExpediente.toInt()});
  if (rs->eof()) return false;
  p.Txtnotas = notasLeidas_ = TorRCom::TextoNoNulo(rs->value(0));
  return true;
}

void GestMatLogica::GrabaNotas() {
  const int numero = p.txtExpediente.toInt();
  if (numero <= 0) return;  // notes only of a stored case file
  auto rs = c_.query(QStringLiteral("SELECT Not_tex FROM Notas WHERE Exp_num = ?"), {numero});
  const bool hay = !rs->eof();
  const QString guardado = hay ? TorRCom::TextoNoNulo(rs->value(0)) : QString();
  rs.reset();
  const bool borrar = p.Txtnotas.isEmpty();
  if (borrar) {
    if (!hay || seam::message(u("¿ Borramos las Notas introducidas en este Expediente ?"), 4 + 32, kTitulo) != seam::Yes)
      return;
  } else {
    if (p.Txtnotas == guardado) return;
    if (seam::message(u("¿ Grabamos las Notas introducidas en este Expediente ?"), 4 + 32, kTitulo) != seam::Yes)
      return;
  }
  // Asked first, then written under the notes' lock, holding the case file:
  // one deleted at another workstation meanwhile gets no notes under its
  // number, and a text changed there since this window showed it is not
  // written over.
  {
    db::Transaction t(c_);
    c_.lockNumbering(QStringLiteral("Notas"));
    if (const db::ParentHold h = db::holdParent(c_, ComunF12::PadreExpediente(numero, expedienteLeido_)); !h) {
      t.rollback();
      aviso(h.outcome == db::ParentHold::Replaced
                ? h.refusal()
                : casefiles::EditorExpediente::TextoExpedienteDesaparecido(QString::number(numero)),
            48);
      return;
    }
    rs = c_.query(QStringLiteral("SELECT Not_tex FROM Notas WHERE Exp_num = ?"), {numero});
    const bool existe = !rs->eof();
    const QString ahora = existe ? TorRCom::TextoNoNulo(rs->value(0)) : QString();
    rs.reset();
    if (ahora != notasLeidas_ && ahora != p.Txtnotas) {
      t.rollback();
      aviso(casefiles::EditorExpediente::TextoNotasModificadas(QString::number(numero)), 48);
      return;
    }
    if (borrar)
      c_.execute(QStringLiteral("DELETE FROM Notas WHERE Exp_num = ?"), {numero});
    else if (existe)
      c_.execute(QStringLiteral("UPDATE Notas SET Not_tex = ? WHERE Exp_num = ?"), {p.Txtnotas, numero});
    else
      c_.execute(QStringLiteral("INSERT INTO Notas (Exp_num, Not_tex) VALUES (?, ?)"), {numero, p.Txtnotas});
    t.commit();
  }
  notasLeidas_ = p.Txtnotas;
  if (borrar) p.notasMarcadas = false;
}

QString GestMatLogica::ArgumentosDocumentos(int boton, const QString& cifEmpresa, const QString& nomEmpresa,
                                            int codEmpresa, const QString& ejercicio, const QString& usuario) const {
  if (boton == 1) {
    if (p.txtNif.isEmpty()) return {};
    return ComunF::ArgumentosGestorDocumental(p.txtNif, p.Txtnomc, QStringLiteral("F"), cifEmpresa, nomEmpresa,
                                              Expediente, QString::number(codEmpresa), p.txtCodCli, ejercicio, false,
                                              QString(), usuario);
  }
  if (boton != 3) return {};
  const QString nif = ComunF12::NifCliente(c_, QString::number(p.CodCola));
  if (nif.isEmpty()) return {};
  const QString nombre = ComunF12::NombreCliente(c_, QString::number(p.CodCola));
  QString desc = p.txtExpediente + " " + p.DesGest + " - ";
  if (!(!p.txtMatricula.trimmed().isEmpty() && TorRCom::LeeCodigo(p.txtMatricula) == 0))
    desc += p.txtMatricula + " - ";
  desc += p.Txtnomc;
  return ComunF::ArgumentosGestorDocumental(nif, nombre, QStringLiteral("F"), cifEmpresa, nomEmpresa, Expediente,
                                            QString::number(codEmpresa), QString::number(p.CodCola), ejercicio, false,
                                            desc, usuario);
}

QString NombreDireccion(db::Connection& principal, const QString& nif, int ndir) {
  auto rs = principal.query("SELECT " + ComunF::NombreCompletoSql(QStringLiteral("dir_nom"), QStringLiteral("DirCon")) +
                                " FROM Rakoval.dbo.DirCon DirCon WHERE dir_nif = ? AND dir_ndir = ?",
                            {nif, ndir});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
}

QString DescripcionAviso(db::Connection& empresa, int codigo) {
  auto rs = empresa.query(QStringLiteral("SELECT CAviso_Des FROM CAviso WHERE Caviso_cod = ?"), {codigo & 0xFF});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
}

}  // namespace registro
