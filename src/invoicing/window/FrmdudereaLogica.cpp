// The invoice window's logic: see FrmdudereaLogica.h.

#include "invoicing/window/FrmdudereaLogica.h"
#include "invoicing/lines/AlmacenLineas.h"

#include "invoicing/routines/DesgloseIva.h"
#include "invoicing/routines/RutComu.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModFacExpComun.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/window/EDuderea.h"
#include "invoicing/window/LineasDuderea.h"
#include "invoicing/window/AperturasDuderea.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QFileInfo>
#include <QLocale>
#include <Qt>
#include <cmath>

namespace Duderea {

namespace {

constexpr int kInformacion = 64;
constexpr int kError = 16;
constexpr int kPreguntaSiNo = 32 + 4;
const QString kIniMaker = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
const QString kSinBaja = QStringLiteral("IsNull(Cli_Baja,'')<>'S'");

db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }
int anioTrabajo() { return MMain::Ejercicio.toInt(); }

QString texto(const db::Recordset& rs, const char* c) { return TorRCom::TextoNoNulo(rs.value(QLatin1String(c))); }
double numero(const db::Recordset& rs, const char* c) {
  const QVariant v = rs.value(QLatin1String(c));
  return v.isNull() ? 0.0 : v.toDouble();
}
// A stored date; null and the empty date (1900 or earlier) as no date.
QDate fecha(const db::Recordset& rs, const char* c) {
  const QVariant v = rs.value(QLatin1String(c));
  if (v.isNull()) return {};
  QDate d = v.toDate();
  if (!d.isValid()) d = v.toDateTime().date();
  if (!d.isValid()) {
    try {
      d = TorRCom::FechaNoNula(v).date();
    } catch (...) {
      return {};
    }
  }
  return d.isValid() && d.year() > 1900 ? d : QDate();
}
QVariant fechaParaGrabar(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QString()); }

QString iniDatos() { return MMain::RutaInf + QStringLiteral("\\Zerorivu.ini"); }
bool existeMarca(const QString& nombre) {
  const QString carpeta = MMain::RutaPrograma.isEmpty() ? MMain::RutaInf : MMain::RutaPrograma;
  if (carpeta.isEmpty()) return false;
  return QFileInfo::exists(paths::local(carpeta + "\\" + nombre));
}

// Every step of the clearing runs even when one fails.
template <class F>
void paso(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

// ---- rules ------------------------------------------------------------------------------

QString TituloVentana(std::int32_t empresa, const QString& nombreEmpresa) {
  const QString base = "Fichero de Zerorivu. [ Empresa: " + QString::number(empresa) + " - " +
                       nombreEmpresa.left(30).trimmed() + " ]" + QString(50, ' ');
  return base.left(99) + QStringLiteral("<F5> Búsqueda Rápida") + QString(15, ' ') +
         QStringLiteral("<F6> Búsqueda Por Referencia");
}

QString FormatoImporte(int decimales) {
  return decimales > 2 ? QStringLiteral("#,##0.000") : QStringLiteral("#,##0.00");
}

QString FormateaImporte(double valor, const QString& formato) {
  const int punto = formato.indexOf('.');
  const int decimales = punto < 0 ? 0 : int(formato.size() - punto - 1);
  return QLocale(QLocale::Spanish, QLocale::Spain).toString(valor, 'f', decimales);
}

DecimalesCampos DecimalesDeCampos(int decimales) {
  DecimalesCampos d{};
  d.Txtuds = decimales > 4 ? decimales : kDecimalesUnidades;
  d.txtBas = d.Txttli = d.txtRec = decimales;
  d.txtRet = std::max(decimales, 4);
  return d;
}

bool ControlaTasas(const QString& ajuste) { return ajuste.trimmed().toUpper() == QLatin1String("S"); }

RotulosRecargo RotulosDeRecargo(bool controlTasas) {
  if (controlTasas) return {QStringLiteral("Tasas"), QStringLiteral("Tasas:")};
  return {QStringLiteral("Recarg"), QStringLiteral("Recargo")};
}

std::optional<QDate> Vencimiento(const QDate& fecha, int diasAplaza, int diaPago) {
  if (diasAplaza == 0 && diaPago == 0) return std::nullopt;
  if (diasAplaza == 0 && diaPago == 33) return QDate(1980, 1, 1);
  const QDate base = fecha.addDays(diasAplaza);
  if (diaPago < 1 || diaPago > 31) return base;
  QDate mes(base.year(), base.month(), 1);
  if (base.day() > diaPago) mes = mes.addMonths(1);
  return QDate(mes.year(), mes.month(), std::min(diaPago, mes.daysInMonth()));
}

const std::array<const char*, 28> kPaisesIntracomunitarios = {
    "DE", "AT", "BE", "BG", "CY", "HR", "DK", "SI", "EE", "FI", "FR", "EL", "GB", "XI",
    "NL", "HU", "IT", "IE", "LV", "LT", "LU", "MT", "PL", "PT", "CZ", "SK", "RO", "SE"};

bool EsPaisIntracomunitario(const QString& pais, const QString& tipoNif) {
  const QString p = pais.trimmed().toUpper();
  if (p.isEmpty() || p == "ES" || p.size() != 2 || tipoNif.trimmed() != "2") return false;
  for (const char* c : kPaisesIntracomunitarios)
    if (p == QLatin1String(c)) return true;
  return false;
}

QString PatronContiene(const QString& t) {
  QString s;
  for (QChar c : t) {
    if (c == '%' || c == '_' || c == '!') s += '!';
    s += c;
  }
  return "%" + s + "%";
}

PreguntaEjercicio PreguntaCambioEjercicio(bool adelante, int ejercicio, int anioActual) {
  if (adelante) return ejercicio < anioActual ? PreguntaEjercicio::Siguiente : PreguntaEjercicio::Ninguna;
  return ejercicio > 2002 ? PreguntaEjercicio::Anterior : PreguntaEjercicio::Ninguna;
}

// ---- the window's state ------------------------------------------------------------------

FrmdudereaLogica::FrmdudereaLogica() { Ejercicio = std::int16_t(anioTrabajo()); }

std::int32_t FrmdudereaLogica::Numero(const QString& t) {
  return std::int32_t(TorRCom::LeeCodigo(QString(t).remove('.')).value_or(0));  // "1.234" grouped
}

EstadoVentana FrmdudereaLogica::Estado() const {
  if (p_.TxtnotasVisible) return EstadoVentana::Notas;
  if (p_.FraDatosVisible) return EstadoVentana::Linea;
  if (p_.TxtNfacEnabled) return EstadoVentana::Busqueda;
  if (nuevaPendiente_ && p_.TxtclienEnabled) return EstadoVentana::NuevaCliente;
  if (nuevaPendiente_) return EstadoVentana::NuevaFecha;
  return EstadoVentana::Mostrada;
}

QString FrmdudereaLogica::IniMaker() const { return kIniMaker; }

bool FrmdudereaLogica::LeeAbrirNotas() {
  const QString emp = QString::number(MMain::CodEmpresa);
  QString v = Ficini::LeerValorIni("ConfiNotFac", "PorEmpresa" + emp, iniDatos());
  if (!v.isEmpty()) {
    if (v == "S")
      v = Ficini::LeerValorIni("ConfiNotFac", "Abrir" + emp, iniDatos());
    else
      v = Ficini::LeerValorIni("ConfiNotFac", "Abrir", kIniMaker);
  }
  return v == "S";
}

QStringList FrmdudereaLogica::NombresCamposReferencia() {
  QStringList n = {"[Campo 1]", "[Campo 2]", "[Campo 3]"};
  const QString emp = QString::number(MMain::CodEmpresa);
  const QString por = Ficini::LeerValorIni("ConfiNotFac", "PorEmpresa" + emp, iniDatos());
  if (por.isEmpty()) return n;
  for (int i = 0; i < 3; ++i) {
    const QString clave = "Campo" + QString::number(i + 1);
    const QString v = por == "S" ? Ficini::LeerValorIni("ConfiNotFac", clave + emp, iniDatos())
                                 : Ficini::LeerValorIni("ConfiNotFac", clave, kIniMaker);
    if (!v.isEmpty()) n[i] = "[" + v + "]";
  }
  return n;
}

void FrmdudereaLogica::TomaDecimales() {
  decimales_ = DecimalesDeCampos(MMain::DecimalesEmpresa);
  formatoImporte_ = FormatoImporte(MMain::DecimalesEmpresa);
}

bool FrmdudereaLogica::TomaControlTasas() {
  const bool antes = controlTasas_;
  controlTasas_ = ControlaTasas(MMain::ControlTasas);
  return controlTasas_ != antes;
}

void FrmdudereaLogica::Carga() {
  abrirNotas_ = LeeAbrirNotas();
  Ejercicio = std::int16_t(anioTrabajo());
  fechaPropuesta_ = fechaLinea_ = QDate::currentDate();
  nuevaPendiente_ = false;
  TomaDecimales();
  TomaControlTasas();
  caption_ = TituloVentana(MMain::CodEmpresa, MMain::NomEmpresa30.isEmpty() ? MMain::NomEmpresa
                                                                            : MMain::NomEmpresa30);
  menuDirCon_ = existeMarca("dir.con");
  menuExpD_ = existeMarca("OptDrunela.con");
  serieDefecto_ = Ficini::LeerValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)), "SerDef",
                                       kIniMaker);
  LimpiaVentana();
}

// ---- series and years ----------------------------------------------------------------------

void FrmdudereaLogica::ActualizaSerie() {
  QString des, tipo;
  p_.TSerCrea = QString::number(RutComu::SiguienteNumeroDuderea(p_.Txtser, des, false, tipo));
  descripcionSerie_ = des;
  tipoSerie_ = tipo;
  p_.Lblnomser = des;
  if (!p_.Txtser.isEmpty()) serieDefecto_ = p_.Txtser;
  p_.CambiarRectificadaVisible = tipoSerie_ == "R";
}

void FrmdudereaLogica::CambiaSerie(const QString& t) {
  p_.Txtser = t;
  ActualizaSerie();
  CargaEjercicios();
}

void FrmdudereaLogica::CargaEjercicios() {
  if (p_.Txtser.isEmpty()) return;
  p_.ejercicios = {MMain::Ejercicio};
  const db::RecordsetPtr rs =
      empresa().query("SELECT DISTINCT Ejer FROM CabFac WHERE Serie = ? AND Ejer < ? ORDER BY Ejer DESC",
                      {p_.Txtser, anioTrabajo()});
  for (; !rs->eof(); rs->moveNext()) p_.ejercicios << TorRCom::TextoNoNulo(rs->value(0));
  EligeEjercicio(0);
}

void FrmdudereaLogica::EligeEjercicio(int indice) {
  if (p_.ejercicios.isEmpty() || indice < 0 || indice >= p_.ejercicios.size()) return;
  p_.ejercicioActual = indice;
  paso([&] { Ejercicio = std::int16_t(p_.ejercicios[indice].toInt()); });
  // Back to the search state, one step at a time.
  for (int i = 0; i < 4 && !p_.TxtNfacEnabled; ++i) paso([&] { VolverAtras(); });
  if (p_.TxtNfacEnabled && p_.foco != Campo::Txtser) p_.foco = Campo::TxtNfac;
}

bool FrmdudereaLogica::SeleccionaEjercicio(int anio) {
  for (int i = 0; i < p_.ejercicios.size(); ++i)
    if (p_.ejercicios[i].toInt() == anio) {
      EligeEjercicio(i);
      return true;
    }
  return false;
}

bool FrmdudereaLogica::EnterSerie() {
  const QString t = p_.Txtser.trimmed();
  QString elegida;
  if (t.isEmpty() || t == "0") {
    elegida = AperturasDuderea().EligeSerie();
  } else {
    const db::RecordsetPtr rs = MMain::ConexionPrincipal().query(
        "SELECT Ser_Serie FROM Series WHERE Emp = ? AND Ejer = ? AND Ser_Serie = ?",
        {MMain::CodEmpresa, anioTrabajo(), t});
    if (!rs->eof()) elegida = TorRCom::TextoNoNulo(rs->value(0));
  }
  if (elegida != p_.Txtser) CambiaSerie(elegida);
  if (p_.Txtser.isEmpty()) {
    p_.foco = Campo::Txtser;
    return false;
  }
  p_.foco = Campo::TxtNfac;
  return true;
}

void FrmdudereaLogica::SalidaSerie() {
  Ficini::GrabarValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)), "SerDef", p_.Txtser,
                         kIniMaker);
}

// ---- number, search and loading -------------------------------------------------------------

bool FrmdudereaLogica::ExisteDuderea(const QString& serie, std::int16_t ejer, std::int32_t numero) const {
  return !empresa()
              .query("SELECT Fac_cod FROM CabFac WHERE Serie = ? AND Ejer = ? AND Fac_cod = ?",
                     {serie, int(ejer), numero})
              ->eof();
}

QString FrmdudereaLogica::SqlListaDudereas(const QString& condicion) const {
  // The list's headings are its columns' names.
  return "SELECT CabFac.Fac_cod AS Duderea, CabFac.Serie, " + ComunF::NombreCompletoSql("Cliente", "DirCon") +
         ", CabFac.Fac_fec AS Fecha, CabFac.Fac_Tot AS Total FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = "
         "Clientes.Cli_cod " +
         ComunF::JoinDirConSql("DirCon", "C") + " WHERE CabFac.Ejer = ?" + condicion;
}

void FrmdudereaLogica::EnterNumero() {
  if (Numero(p_.TxtNfac) != 0) {
    if (p_.Txtser.trimmed().isEmpty()) {
      ModMsgBox::MuestraMensaje(QStringLiteral("Debe especificar la serie de la duderea."), kInformacion);
      p_.foco = Campo::Txtser;
      return;
    }
    const db::RecordsetPtr rs = MMain::ConexionPrincipal().query(
        "SELECT Ser_Serie FROM Series WHERE Emp = ? AND Ejer = ? AND Ser_Serie = ?",
        {MMain::CodEmpresa, anioTrabajo(), p_.Txtser});
    if (rs->eof()) {
      ModMsgBox::MuestraMensaje(QStringLiteral("La serie especificada no existe."), kInformacion);
      p_.foco = Campo::Txtser;
      return;
    }
    BuscarDuderea();
    return;
  }
  QString cond;
  db::Params v = {int(Ejercicio)};
  if (!p_.Txtser.isEmpty()) {
    cond = " AND CabFac.Serie = ?";
    v.push_back(p_.Txtser);
  }
  if (EligeDuderea(SqlListaDudereas(cond) + " ORDER BY 3, 4", v, "D,D,I,D,D,", false)) BuscarDuderea();
}

void FrmdudereaLogica::F2Numero() { p_.TxtNfac = p_.TSerCrea; }

bool FrmdudereaLogica::EligeDuderea(const QString& sql, const db::Params& v, const QString& alineaciones,
                                    bool conEjercicio) {
  if (sql.isEmpty()) return true;
  const std::optional<QVariantList> fila =
      AperturasDuderea().Elige(sql, v, QStringLiteral("Selección de Zerorivu"), alineaciones);
  if (fila && fila->size() >= 2) {
    p_.TxtNfac = TorRCom::TextoNoNulo(fila->at(0));
    p_.Txtser = TorRCom::TextoNoNulo(fila->at(1));
    if (conEjercicio && fila->size() >= 3) ejercicioElegido_ = TorRCom::TextoNoNulo(fila->at(2));
  }
  if (p_.TxtNfac.trimmed().isEmpty() || Numero(p_.TxtNfac) == 0) {
    p_.Txtser = serieDefecto_;
    p_.TxtNfac = "0";
    p_.foco = Campo::TxtNfac;
    return false;
  }
  return true;
}

void FrmdudereaLogica::HabilitaToolFac(const std::array<bool, Salir>& botones) {
  for (int i = 0; i < Salir; ++i) p_.ToolFac[i] = botones[i];
  p_.ToolFac[Salir] = true;
}

void FrmdudereaLogica::BuscarDuderea() {
  const std::int32_t num = Numero(p_.TxtNfac);
  if (num == 0) {
    p_.foco = Campo::TxtNfac;
    return;
  }
  bool existe = ExisteDuderea(p_.Txtser, Ejercicio, num);
  // A new invoice is written in the working year: a missing number of an
  // earlier year is tested again in the working year.
  if (!existe && Ejercicio != anioTrabajo()) {
    if (!SeleccionaEjercicio(anioTrabajo())) Ejercicio = std::int16_t(anioTrabajo());
    existe = ExisteDuderea(p_.Txtser, Ejercicio, num);
  }
  p_.GfacEnabled = true;
  nuevaPendiente_ = false;
  if (existe) {
    // "Añadir" and "Borrar" off; loading the lines turns "Borrar" on again.
    HabilitaToolFac({false, false, true, true, true, true, true});
    CargaDuderea("F");
    p_.CambiarEnabled = true;
    p_.TnVPLisEmiVisible = VisPrevLisEmi;
  } else {
    nuevaPendiente_ = true;
    if (tipoSerie_ == "R") AperturasDuderea().DudereaRectificada(true);
    p_.txtFecFac = fechaPropuesta_;
    p_.TxtclienEnabled = true;
    p_.foco = Campo::Txtclien;
    FocoCliente();
  }
  p_.TxtNfacEnabled = false;
  p_.TxtserEnabled = false;
}

bool FrmdudereaLogica::EsClienteIntracomunitario(std::int32_t cliente) {
  const db::RecordsetPtr rs = empresa().query(
      "SELECT DirCon.Dir_Pais, DirCon.Dir_TipNif FROM Clientes " + ComunF::JoinDirConSql("DirCon", "C") +
          " WHERE Clientes.Cli_cod = ?",
      {cliente});
  if (rs->eof()) return false;
  return EsPaisIntracomunitario(texto(*rs, "Dir_Pais"), texto(*rs, "Dir_TipNif"));
}

bool FrmdudereaLogica::EsDudereaDeAlbaranes(const QString& serie, std::int16_t ejer, std::int32_t numero) const {
  return !empresa()
              .query("SELECT Alb_cod FROM CabAlb WHERE Alb_Tipo = 'A' AND Ejer = ? AND Alb_Serie = ? AND "
                     "Alb_NFac = ?",
                     {int(ejer), serie, numero})
              ->eof();
}

void FrmdudereaLogica::CargaDuderea(const QString& modo) {
  if (modo == "F") {
    p_.GenerarEnabled = false;
    p_.lblGtos.clear();
    const QString tiva = MMain::GestionProveedores == "S" ? QStringLiteral("Clientes.Cli_Tiva AS TIva")
                                                          : QStringLiteral("'1' AS TIva");
    const QString sql =
        "SELECT fac_colab, fac_cod, Serie, fac_exp, Fac_Fec, CabFac.Cli_cod, fac_ven, fac_tot, fac_est, "
        "fac_estcon, Fac_ban, fac_bas16, fac_cuo16, fac_bas7, fac_cuo7, fac_bas4, fac_cuo4, fac_bas0, fac_dto, "
        "fac_rec, fac_ret, fac_Tventa, fac_bas, fac_ent, fac_rec16, fac_rec7, fac_rec4, fac_ret16, fac_ret7, "
        "fac_ret4, fac_ret0, fac_bas18, fac_cuo18, fac_rec18, fac_ret18, fac_bas8, fac_cuo8, fac_rec8, "
        "fac_ret8, fac_bas21, fac_cuo21, fac_rec21, fac_ret21, fac_bas10, fac_cuo10, fac_rec10, fac_ret10, "
        "Fac_EstCGtos, fac_PerFecI, fac_PerFecF, Fac_NumRecti, Fac_EjerRecti, Fac_SerRecti, Fac_NumFacRecti, "
        "Fac_BaseRecti, Fac_CuotaRecti, Fac_RecargoRecti, Fac_FechaRecti, Fac_ClaveRecti, Fac_TipoRecti, "
        "Fac_TVentaTexto, CabFac.Fac_RegId, " +
        tiva + " FROM CabFac LEFT JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " +
        "WHERE CabFac.Serie = ? AND CabFac.Fac_cod = ? AND CabFac.Ejer = ?";
    const db::RecordsetPtr rs = empresa().query(sql, {p_.Txtser, Numero(p_.TxtNfac), int(Ejercicio)});
    DudereaDeExpediente = false;
    DatosRectificativa = {};
    cabeceraLeida_.clear();
    std::int32_t expediente = 0;
    if (!rs->eof()) {
      const db::Recordset& r = *rs;
      GuardaCabeceraLeida(&r);
      DatosRectificativa.NumRecti = texto(r, "Fac_NumRecti");
      DatosRectificativa.EjerRecti = std::int32_t(numero(r, "Fac_EjerRecti"));
      DatosRectificativa.SerRecti = texto(r, "Fac_SerRecti");
      DatosRectificativa.NumFacRecti = std::int32_t(numero(r, "Fac_NumFacRecti"));
      DatosRectificativa.BaseRecti = numero(r, "Fac_BaseRecti");
      DatosRectificativa.CuotaRecti = numero(r, "Fac_CuotaRecti");
      DatosRectificativa.RecargoRecti = numero(r, "Fac_RecargoRecti");
      const QDate fr = fecha(r, "Fac_FechaRecti");
      if (fr.isValid()) DatosRectificativa.FechaRecti = fr;
      DatosRectificativa.ClaveRecti = texto(r, "Fac_ClaveRecti");
      DatosRectificativa.TipoRecti = texto(r, "Fac_TipoRecti");
      p_.Txtclien = texto(r, "Cli_cod");
      p_.Txtfven = fecha(r, "fac_ven");
      BanCli = std::uint8_t(numero(r, "Fac_ban"));
      CargaCliente();
      EstadoContaGastos = texto(r, "Fac_EstCGtos");
      p_.lblGtos = EstadoContaGastos == "T" ? "CONT" : EstadoContaGastos == "G" ? "PEND" : "";
      p_.FichaClientesEnabled = false;
      // Payment and posting state as stored (the state panel of its own stage
      // adds the lock and the posting errors).
      const QString est = texto(r, "fac_est");
      p_.lblEstado = est.isEmpty() ? QStringLiteral("SIN EMITIR") : est;
      p_.Lblconta = texto(r, "fac_estcon") == "C" ? QStringLiteral("CONT") : QString();
      expediente = std::int32_t(numero(r, "fac_exp"));
      p_.lblExpediente = expediente;
      p_.lblExpedienteVisible = expediente != 0;
      p_.txtFecFac = fecha(r, "Fac_Fec");
      p_.txtFecFacEnabled = false;
      p_.txtTVenta = texto(r, "Fac_TVenta");
      p_.txtFecI = fecha(r, "Fac_PerFecI");
      p_.txtFecF = fecha(r, "Fac_PerFecF");
      CargaLineas();
      MuestraDesgloseIva(false, rs.get());
      if (p_.GfacEnabled) p_.foco = Campo::Gfac;
      DudereaDeExpediente = expediente > 0;
    }
    if (!DudereaDeExpediente) DudereaDeAlbaran = EsDudereaDeAlbaranes(p_.Txtser, Ejercicio, Numero(p_.TxtNfac));
  } else {
    CargaCliente();
    p_.TxtclienEnabled = false;
    p_.txtFecFacEnabled = true;
    p_.foco = Campo::txtFecFac;
  }
  p_.lblGtosVisible = !p_.Lblconta.isEmpty();
  PedirTipoVenta = EsClienteIntracomunitario(Numero(p_.Txtclien));
  p_.FichaClientesEnabled = true;
  p_.VerClienteEnabled = true;
}

void FrmdudereaLogica::CargaLineas() {
  p_.lineas.clear();
  const db::RecordsetPtr rs = empresa().query(
      "SELECT fac_dia, fac_can, con_cod, fac_des, fac_bas, fac_dto, fac_iva, fac_ret, fac_rec, Fac_CEmp, " +
          ImporteBrutoLineaSql() +
          " AS T FROM LinFac WHERE serie = ? AND ejer = ? AND fac_cod = ? AND fac_lin > 0 ORDER BY fac_lin",
      {p_.Txtser, int(Ejercicio), Numero(p_.TxtNfac)});
  for (; !rs->eof(); rs->moveNext()) {
    const db::Recordset& r = *rs;
    LineaVista l;
    l.fecha = fecha(r, "fac_dia");
    l.uds = numero(r, "fac_can");
    l.concepto = std::int32_t(numero(r, "con_cod"));
    l.descripcion = texto(r, "fac_des");
    l.precio = numero(r, "fac_bas");
    l.dto = numero(r, "fac_dto");
    l.iva = numero(r, "fac_iva");
    l.ret = numero(r, "fac_ret");
    l.rec = numero(r, "fac_rec");
    l.empleado = std::int32_t(numero(r, "Fac_CEmp"));
    l.total = numero(r, "T");
    p_.lineas.push_back(l);
  }
  // An invoice with its lines on screen: "Añadir" off, the other six on.
  HabilitaToolFac({false, true, true, true, true, true, true});
  ++p_.cargasLineas;
}

void FrmdudereaLogica::MuestraDesgloseIva(bool consultaPropia, const db::Recordset* cabecera) {
  db::RecordsetPtr propia;
  if (consultaPropia) {
    const QString tiva = MMain::GestionProveedores == "S" ? QStringLiteral(", Cli_Tiva AS TIva FROM CabFac INNER "
                                                                           "JOIN Clientes ON CabFac.Cli_cod = "
                                                                           "Clientes.Cli_cod ")
                                                          : QStringLiteral(", '1' AS TIva FROM CabFac ");
    propia = empresa().query("SELECT CabFac.*" + tiva + "WHERE fac_cod = ? AND serie = ? AND ejer = ?",
                             {Numero(p_.TxtNfac), p_.Txtser, int(Ejercicio)});
    if (propia->eof()) return;
    cabecera = propia.get();
  }
  if (!cabecera || cabecera->eof()) return;
  // The panel's own rules (VAT buckets, special rates, IGIC rows inferred
  // from base and quota) over the header row.
  const DesgloseIva::Panel d = DesgloseIva::Desglose(*cabecera, DesgloseIva::Ajustes::DeEmpresa());
  auto num = [](const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); };
  TotalesVista t;
  t.Lblsbases = num(d.Lblsbases);
  t.Lbldescuen = num(d.Lbldescuen);
  t.Lblbasiva = num(d.Lblbasiva);
  t.Lblcuoiva = num(d.Lblcuoiva);
  t.Lbltrec = num(d.Lbltrec);
  t.Lbltret = num(d.Lbltret);
  t.lblEntCta = num(d.lblEntCta);
  t.Lbltot = num(d.Lbltot);
  t.lblTotal = num(d.lblTotal);
  t.lblIva = d.lblIva;
  t.Flexiva = d.filas;
  p_.totales = t;
}

void FrmdudereaLogica::NuevaDuderea() {
  if (!p_.TxtNfacEnabled) return;
  F2Numero();
  if (Numero(p_.TxtNfac) != 0) {
    EnterNumero();
  } else {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe especificar la serie de zerorivu"), kInformacion);
    p_.foco = Campo::TxtNfac;
  }
}

void FrmdudereaLogica::ImprimeDuderea() {
  if (p_.GfacEnabled) p_.foco = Campo::Gfac;
  AperturasDuderea().EmiteDuderea(Numero(p_.Txtclien), Numero(p_.TxtNfac), p_.Txtser, p_.txtFecFac);
  // The emission may have changed the payment and posting state.
  RefrescaEstado();
}

void FrmdudereaLogica::RefrescaEstado() {
  // The number to create: invoices made meanwhile elsewhere (delivery notes
  // invoiced, another workstation) have taken the one proposed.
  if (!p_.Txtser.trimmed().isEmpty() && !p_.TSerCrea.isEmpty()) {
    QString des, tipo;
    p_.TSerCrea = QString::number(RutComu::SiguienteNumeroDuderea(p_.Txtser, des, false, tipo));
  }
  if (p_.TxtNfacEnabled || p_.TxtNfac.trimmed().isEmpty()) return;  // no invoice shown
  const db::RecordsetPtr rs =
      empresa().query("SELECT fac_est, fac_estcon FROM CabFac WHERE Serie = ? AND Ejer = ? AND Fac_cod = ?",
                      {p_.Txtser, int(Ejercicio), Numero(p_.TxtNfac)});
  if (!rs->eof()) {
    const QString est = texto(*rs, "fac_est");
    p_.lblEstado = est.isEmpty() ? QStringLiteral("SIN EMITIR") : est;
    p_.Lblconta = texto(*rs, "fac_estcon") == "C" ? QStringLiteral("CONT") : QString();
  }
}

QString FrmdudereaLogica::HuellaCabecera() {
  if (p_.TxtNfacEnabled || p_.TxtNfac.trimmed().isEmpty()) return {};
  const db::RecordsetPtr rs = empresa().query("SELECT * FROM CabFac WHERE Serie = ? AND Ejer = ? AND Fac_cod = ?",
                                              {p_.Txtser, int(Ejercicio), Numero(p_.TxtNfac)});
  if (rs->eof()) return {};
  QString huella = p_.Txtser.trimmed() + u'|' + QString::number(Ejercicio) + u'|' + p_.TxtNfac.trimmed();
  // Each column with its name: the fingerprint is the header's, whatever
  // order or number of columns the table has.
  for (int i = 0; i < rs->fieldCount(); ++i) {
    const QVariant v = rs->value(i);
    huella += u'|' + rs->field(i).name + u'=';
    if (!v.isNull()) huella += v.toString();
  }
  // And its lines: a line another workstation saved, changed or deleted
  // changes the fingerprint even where the header's totals come out the same.
  const db::RecordsetPtr lineas =
      empresa().query("SELECT * FROM LinFac WHERE Serie = ? AND Ejer = ? AND Fac_cod = ? ORDER BY fac_lin",
                      {p_.Txtser, int(Ejercicio), Numero(p_.TxtNfac)});
  return huella + LineasDocumento::HuellaFilas(*lineas);
}

void FrmdudereaLogica::MuestraFact(std::int32_t numero, const QString& serie, std::int16_t ejer) {
  if (!p_.TxtNfacEnabled) VolverAtras();
  p_.TxtNfac = QString::number(numero);
  p_.Txtser = serie;
  ActualizaSerie();
  if (p_.ejercicios.isEmpty() || !p_.ejercicios.contains(QString::number(ejer))) CargaEjercicios();
  Ejercicio = ejer;
  const int i = p_.ejercicios.indexOf(QString::number(ejer));
  p_.ejercicioActual = i >= 0 ? i : (p_.ejercicios.isEmpty() ? -1 : 0);
  EnterNumero();
}

void FrmdudereaLogica::EligeDudereaCliente(const QString& serie, bool pideNombre) {
  const QString devuelto = AperturasDuderea().BuscaCliente(pideNombre).trimmed();
  QString codigo;
  if (!devuelto.isEmpty() && devuelto != "0" && devuelto.size() < 16) {
    QString nombre;
    codigo = RutComu::Aperturas().EligeCliente(devuelto, kSinBaja, QStringLiteral("1=1"), nombre);
  }
  if (!codigo.isEmpty() && codigo != "-1") {
    QString cond = " AND CabFac.Cli_cod = ?";
    db::Params v = {int(Ejercicio), Numero(codigo)};
    if (!serie.isEmpty()) {
      cond += " AND CabFac.Serie = ?";
      v.push_back(serie);
    }
    if (EligeDuderea(SqlListaDudereas(cond) + " ORDER BY 3, 4 DESC", v, "D,I,D,D,", false)) BuscarDuderea();
    return;
  }
  p_.TxtNfac.clear();
  p_.foco = Campo::TxtNfac;
}

void FrmdudereaLogica::BuscaPorReferencia(const QString& serie) {
  const QString ref = AperturasDuderea().BuscaReferencia();
  if (ref.isEmpty()) return;
  QString sql =
      "SELECT DFA_Cod, Serie, Ejer, DFA_NPed, DFA_NAlb, DFA_CObra, DFA_Texto FROM DatFacAux WHERE "
      "(DFA_NPed LIKE ? ESCAPE '!' OR DFA_NAlb LIKE ? ESCAPE '!' OR DFA_CObra LIKE ? ESCAPE '!' OR "
      "DFA_Texto LIKE ? ESCAPE '!')";
  const QString patron = PatronContiene(ref);
  db::Params v = {patron, patron, patron, patron};
  if (!serie.isEmpty()) {
    sql += " AND Serie = ?";
    v.push_back(serie);
  }
  const db::RecordsetPtr rs = empresa().query(sql + " ORDER BY Ejer DESC, Serie, DFA_Cod", v);
  if (rs->eof()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("No existen Zerorivu con esa Referencia."), kInformacion);
    p_.Txtser.clear();
    p_.TxtNfac = "0";
    BuscarDuderea();
    return;
  }
  if (rs->recordCount() == 1) {
    MuestraEncontrada(texto(*rs, "Serie"), int(numero(*rs, "Ejer")), texto(*rs, "DFA_Cod"));
    return;
  }
  const QStringList n = NombresCamposReferencia();
  auto alias = [](QString nombre) { return "\"" + nombre.remove('"') + "\""; };
  const QString lista = "SELECT DFA_Cod AS NFac, Serie, Ejer, DFA_NPed AS " + alias(n[0]) + ", DFA_NAlb AS " +
                        alias(n[1]) + ", DFA_CObra AS " + alias(n[2]) + ", DFA_Texto AS " +
                        alias("[S/Referencia]") + sql.mid(sql.indexOf(" FROM "));
  ejercicioElegido_.clear();
  EligeDuderea(lista, v, "D,I,D,I,I,I,I,", true);
  if (Numero(p_.TxtNfac) > 0) {
    const int ejer = ejercicioElegido_.toInt();
    MuestraEncontrada(p_.Txtser, ejer != 0 ? ejer : int(Ejercicio), p_.TxtNfac);
  }
}

// The invoice a reference names, in its own series and year: the year list
// becomes the series' own (the year is set even when it is not listed, as a
// later year is not), and a reference whose invoice is gone shows nothing
// rather than the same number of another year or a new invoice.
void FrmdudereaLogica::MuestraEncontrada(const QString& serie, int ejer, const QString& numero) {
  const std::int32_t num = Numero(numero);
  if (!ExisteDuderea(serie, std::int16_t(ejer), num)) {
    ModMsgBox::MuestraMensaje(QStringLiteral("No existen Zerorivu con esa Referencia."), kInformacion);
    p_.Txtser = serieDefecto_;
    p_.TxtNfac = "0";
    p_.foco = Campo::TxtNfac;
    return;
  }
  CambiaSerie(serie);
  if (!SeleccionaEjercicio(ejer)) {
    Ejercicio = std::int16_t(ejer);
    p_.ejercicioActual = -1;
  }
  p_.TxtNfac = QString::number(num);
  BuscarDuderea();
}

// ---- client ---------------------------------------------------------------------------------

void FrmdudereaLogica::FocoCliente() {
  p_.lblEtiCrea = QStringLiteral("Nuevo: ");
  p_.LblcreaCli = ModSQL::SiguienteCodigo(empresa(), "clientes", "cli_cod", {});
}

void FrmdudereaLogica::F2Cliente() {
  if (p_.LblcreaCli.isEmpty()) FocoCliente();
  p_.Txtclien = p_.LblcreaCli;
  bool numerico = false;
  p_.Txtclien.toLongLong(&numerico);
  if (numerico && p_.Txtclien.size() > 6) {
    const std::int32_t hueco = ModFacExp::SiguienteCliente();
    if (hueco > 0) p_.Txtclien = QString::number(hueco);
  }
}

bool FrmdudereaLogica::EnterCliente() {
  const QString t = p_.Txtclien.trimmed();
  bool numerico = false;
  const qlonglong cod = t.toLongLong(&numerico);
  if (numerico && t.size() > 6) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El código de cliente no puede ser mayor de 6 dígitos"), kError);
    p_.Txtclien.clear();
    p_.foco = Campo::Txtclien;
    return false;
  }
  QString resultado;
  if (numerico && cod > 0) {
    // A code: withdrawn clients are refused; a missing one may be created.
    auto baja = [&]() -> std::optional<QString> {
      const db::RecordsetPtr rs = empresa().query("SELECT Cli_Baja FROM Clientes WHERE Cli_cod = ?", {int(cod)});
      if (rs->eof()) return std::nullopt;
      return texto(*rs, "Cli_Baja");
    };
    std::optional<QString> b = baja();
    if (!b) {
      if (ModMsgBox::MuestraMensaje(QStringLiteral(" El Cliente No Existe. ¿ Desea Crearlo ?"), kPreguntaSiNo) ==
          seam::Yes) {
        AperturasDuderea().CreaCliente(t);
        b = baja();
      }
    }
    if (b && *b == "S")
      ModMsgBox::MuestraMensaje(QStringLiteral("El Cliente seleccionado está de baja."), kInformacion);
    else if (b)
      resultado = QString::number(cod);
  } else {
    QString nombre;
    resultado = RutComu::Aperturas().EligeCliente(t, kSinBaja, QStringLiteral("1=1"), nombre);
  }
  if (!resultado.isEmpty() && resultado != "-1") {
    p_.Txtclien = resultado;
    CargaDuderea("C");
    return true;
  }
  p_.FichaClientesEnabled = false;
  p_.Txtclien.clear();
  p_.foco = Campo::Txtclien;
  return false;
}

void FrmdudereaLogica::CargaCliente() {
  ClienteRegimenEspecial = ClienteConContabilidad = false;
  AplicacionContaCliente.clear();
  EmpresaContaCliente = 0;
  const db::RecordsetPtr rs = empresa().query(
      "SELECT Clientes.cli_cod, age_cod, cli_bemp, cli_dto, cli_ret, cli_rec, cli_tar, cli_pago, cli_aplaza, "
      "cli_ban, cli_cta, Cli_cola, cli_nif, cli_ndircli, Cli_TIVA, EmpCon, ContaBrelt, Cli_TVenta, " +
          ComunF::NombreCompletoSql("NombreCompleto", "DirCon") +
          ", DirCon.dir_dom, DirCon.dir_num, DirCon.dir_pis, DirCon.dir_cpo, DirCon.dir_pob, DirCon.dir_pro, "
          "DirCon.dir_ndir FROM Clientes LEFT JOIN Rakoval.dbo.DirCon DirCon ON Clientes.Cli_Nif = "
          "DirCon.dir_nif AND Clientes.Cli_NDirCli = DirCon.dir_ndir WHERE Clientes.Cli_cod = ?",
      {Numero(p_.Txtclien)});
  if (!rs->eof()) {
    const db::Recordset& r = *rs;
    p_.Txtagente = QString::number(std::int32_t(numero(r, "age_cod")));
    p_.txtNomCli = texto(r, "NombreCompleto");
    p_.Txtdircli = texto(r, "dir_dom").trimmed() + "  nº " + texto(r, "dir_num").trimmed() + " - " +
                   texto(r, "dir_pis");
    p_.TxtpobCli = texto(r, "dir_cpo").trimmed() + " - " + texto(r, "dir_pob");
    p_.Txtprocli = texto(r, "dir_pro").trimmed();
    DtoCliente = numero(r, "cli_dto");
    RetencionCliente = numero(r, "cli_ret");
    RecargoCliente = texto(r, "cli_rec");
    TarifaCliente = int(numero(r, "cli_tar"));
    DiaPagoCliente = int(numero(r, "cli_pago"));
    DiasAplazaCliente = int(numero(r, "cli_aplaza"));
    EmpresaContaCliente = std::int32_t(numero(r, "EmpCon"));
    ClienteConContabilidad = EmpresaContaCliente > 0;
    AplicacionContaCliente =
        ClienteConContabilidad ? (texto(r, "ContaBrelt") == "C" ? QStringLiteral("C") : QStringLiteral("E"))
                               : QString();
    auto tip = [](std::int32_t emp, const QString& app) {
      return emp > 0 ? "Doble Click Abre la Empresa: " + QString::number(emp) + " de " +
                           (app == "C" ? QStringLiteral("Contabilidad") : QStringLiteral("Estimación"))
                     : QString();
    };
    TipTitConGastos = tip(EmpresaContaCliente, AplicacionContaCliente);
    TipTitConIngresos = tip(MMain::EmpresaConta, MMain::AplicacionConta);
    if (ClienteConContabilidad && MMain::ContabilizarAlEmitir) EstadoContaGastos = "G";
    p_.lblGtos = EstadoContaGastos == "G" ? "PEND" : EstadoContaGastos == "T" ? "CONT" : "";
    p_.lblFPagoTag = DiaPagoCliente == 33 ? QStringLiteral(" TRANSFERENCIA ")
                                          : " " + texto(r, "cli_ban") + "-" + texto(r, "cli_cta") + " ";
    if (nuevaPendiente_) BanCli = std::uint8_t(numero(r, "cli_bemp"));
    MuestraBancoAbono();
    ClienteRegimenEspecial = texto(r, "Cli_TIVA") == "4";
    p_.txtTVenta = texto(r, "Cli_TVenta");
  }
  PorcentajeRecargo = 0;
  if (p_.chkVerNotas) {
    p_.Txtnotas = LeeNotasCliente(Numero(p_.Txtclien));
    notasOriginales_ = notasLeidas_ = p_.Txtnotas;
  }
  if (p_.txtFecFacEnabled) p_.foco = Campo::txtFecFac;
  else if (p_.GfacEnabled) p_.foco = Campo::Gfac;
}

void FrmdudereaLogica::MuestraBancoAbono() {
  const db::RecordsetPtr rs = MMain::ConexionPrincipal().query(
      "SELECT Bancos.Ban_nom FROM Bancos INNER JOIN BancosE ON BancosE.Emp_ban = Bancos.Ban_cod WHERE "
      "BancosE.Emp_cod = ? AND BancosE.emp_numban = ?",
      {MMain::CodEmpresa, int(BanCli)});
  p_.lblFPago = p_.lblFPagoTag + " ";
  if (!rs->eof()) p_.lblFPago += "( Abono -> " + texto(*rs, "Ban_nom") + ")";
}

void FrmdudereaLogica::CambiaFormaPago() {
  const std::optional<std::uint8_t> b =
      AperturasDuderea().PideFormaPago(Numero(p_.TxtNfac), p_.Txtser, BanCli, Ejercicio);
  // A new invoice not yet written takes it with its header.
  if (b && (nuevaPendiente_ || GrabaCabeceraMostrada({{QStringLiteral("Fac_ban"), int(*b)}}))) BanCli = *b;
  MuestraBancoAbono();
}

QString FrmdudereaLogica::LeeNotasCliente(std::int32_t cliente) {
  const db::RecordsetPtr rs = empresa().query("SELECT Notas FROM Notcli WHERE Cli_Cod = ?", {cliente});
  return rs->eof() ? QString() : texto(*rs, "Notas");
}

void FrmdudereaLogica::GrabaNotasCliente(std::int32_t cliente, const QString& notas) {
  // Written over whatever is stored (the window's own save goes against the
  // notes it showed: CierraNotasCliente).
  RutComu::GrabaNotasParte(empresa(), QStringLiteral("NotCli"), cliente, LeeNotasCliente(cliente), notas,
                           QStringLiteral("Las notas del cliente ") + QString::number(cliente));
}

void FrmdudereaLogica::MarcaVerNotas(bool marcado) {
  if (p_.Txtclien.trimmed().isEmpty()) return;
  p_.chkVerNotas = marcado;
  if (marcado) {
    p_.Txtnotas = LeeNotasCliente(Numero(p_.Txtclien));
    notasOriginales_ = notasLeidas_ = p_.Txtnotas;
    p_.foco = Campo::Txtnotas;
  }
  p_.TxtnotasVisible = marcado;
}

void FrmdudereaLogica::CierraNotasCliente() {
  if (p_.Txtnotas != notasOriginales_ &&
      ModMsgBox::MuestraMensaje(QStringLiteral("Desea guardar los cambios en las Notas del Cliente "),
                                kInformacion + 4) == seam::Yes) {
    // Against the notes as shown: notes changed meanwhile at another
    // workstation are not written over.
    const std::int32_t cliente = Numero(p_.Txtclien);
    const QString rechazo =
        RutComu::GrabaNotasParte(empresa(), QStringLiteral("NotCli"), cliente, notasLeidas_, p_.Txtnotas,
                                 QStringLiteral("Las notas del cliente ") + QString::number(cliente));
    if (!rechazo.isEmpty()) {
      ModMsgBox::MuestraMensaje(rechazo, kError);
    } else {
      notasOriginales_ = notasLeidas_ = p_.Txtnotas;
    }
  }
  p_.TxtnotasVisible = false;
  if (p_.GfacEnabled) p_.foco = Campo::Gfac;
}

// ---- date and header -----------------------------------------------------------------------

bool FrmdudereaLogica::EnterFecha() {
  if (!p_.txtFecFac.isValid() || p_.txtFecFac.year() != anioTrabajo()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El año de la fecha no puede ser distinto al año de trabajo."), kError);
    p_.foco = Campo::txtFecFac;
    return false;
  }
  p_.txtFecFacEnabled = false;
  if (DiasAplazaCliente != 0 || DiaPagoCliente != 0) {
    if (const auto v = Vencimiento(p_.txtFecFac, DiasAplazaCliente, DiaPagoCliente)) p_.Txtfven = *v;
  }
  if (MMain::ConfirmarEDuderea) {
    if (const auto periodo = AperturasDuderea().PeriodoDudereacion(p_.txtFecI, p_.txtFecF)) {
      p_.txtFecI = periodo->first;
      p_.txtFecF = periodo->second;
    }
  }
  if (!p_.txtTVenta.trimmed().isEmpty() || PedirTipoVenta)
    CambiaTipoVenta();
  else
    CreaCabecera({});
  return true;
}

void FrmdudereaLogica::CambiaTipoVenta() {
  // The prompt writes nothing: a stored invoice's sale type goes through the
  // header save, a new invoice's with its header.
  const ResultadoTipoVenta r = AperturasDuderea().PideTipoVenta(Numero(p_.TxtNfac), p_.Txtser, true, p_.txtTVenta);
  QString textoTV;
  if (r.Tag != "ESC") {
    if (!nuevaPendiente_ && !GrabaCabeceraMostrada({{QStringLiteral("Fac_TVenta"), r.TVenta},
                                                    {QStringLiteral("Fac_TVentaTexto"), r.textoTVenta}}))
      return;
    p_.txtTVenta = r.TVenta;
    textoTV = r.textoTVenta;
  }
  if (nuevaPendiente_)
    CreaCabecera(textoTV);
  else
    CompruebaTipoVentaIva(p_.Txtser, Numero(p_.TxtNfac), Ejercicio, p_.txtTVenta);
}

void FrmdudereaLogica::CreaCabecera(const QString& textoTipoVenta) {
  if (nuevaPendiente_) {
    const std::int32_t num = Numero(p_.TxtNfac);
    const std::int16_t anio = std::int16_t(anioTrabajo());
    // A new invoice is written in the working year: a date of another year
    // (today's, in a later year) is refused here too, nothing written.
    if (!p_.txtFecFac.isValid() || p_.txtFecFac.year() != anio) {
      ModMsgBox::MuestraMensaje(QStringLiteral("El año de la fecha no puede ser distinto al año de trabajo."), kError);
      p_.txtFecFacEnabled = true;
      p_.foco = Campo::txtFecFac;
      return;
    }
    bool ocupado = false;
    db::Record creada;
    try {
      // The existence test and the write under the numbering lock of CabFac,
      // so that a number stored meanwhile by another workstation is seen.
      db::Transaction t(empresa());
      empresa().lockNumbering("CabFac");
      if (ExisteDuderea(p_.Txtser, anio, num)) {
        ocupado = true;
      } else {
        RutComu::InsertaCabeceraDuderea(num, p_.Txtser, Numero(p_.Txtclien), fechaParaGrabar(p_.txtFecFac),
                                        fechaParaGrabar(p_.Txtfven), Numero(p_.Txtagente), BanCli,
                                        DatosRectificativa, p_.txtTVenta, textoTipoVenta,
                                        fechaParaGrabar(p_.txtFecI), fechaParaGrabar(p_.txtFecF));
        // The header as written, with the identity the engine gave it.
        creada = LeeCabecera(p_.Txtser, anio, num);
        t.commit();
      }
    } catch (const db::Error&) {
      // The key of CabFac refused the row: it was stored in between.
      if (!ExisteDuderea(p_.Txtser, anio, num)) throw;
      ocupado = true;
    }
    ActualizaSerie();
    if (ocupado) {
      // Another workstation took the number: nothing is written, the user
      // goes back to the number with the new proposal.
      ModMsgBox::MuestraMensaje("El número " + QString::number(num) + " de la serie " + p_.Txtser +
                                    " ya ha sido grabado desde otro puesto." + "\n" +
                                    "Número propuesto: " + p_.TSerCrea,
                                kError);
      nuevaPendiente_ = false;
      p_.txtFecFacEnabled = false;
      p_.TxtclienEnabled = false;
      p_.TxtNfacEnabled = true;
      p_.TxtserEnabled = true;
      p_.TxtNfac = p_.TSerCrea;
      p_.foco = Campo::TxtNfac;
      return;
    }
    p_.CambiarEnabled = true;
    Ejercicio = anio;
    cabeceraLeida_ = std::move(creada);
  }
  nuevaPendiente_ = false;
  CargaLineas();
  MuestraDesgloseIva(true, nullptr);
  fechaLinea_ = fechaPropuesta_ = p_.txtFecFac;
  if (abrirNotas_) AperturasDuderea().NotasDuderea(p_.Txtser, Ejercicio, Numero(p_.TxtNfac));
  ModoEdicion("A");
}

namespace {

// The header columns the window changes once the invoice is stored.
const QStringList& ColumnasCabeceraMostrada() {
  static const QStringList c = {
      QStringLiteral("Fac_Fec"),         QStringLiteral("Fac_ven"),        QStringLiteral("Fac_ban"),
      QStringLiteral("Fac_TVenta"),      QStringLiteral("Fac_TVentaTexto"), QStringLiteral("Fac_PerFecI"),
      QStringLiteral("Fac_PerFecF"),     QStringLiteral("Fac_NumRecti"),   QStringLiteral("Fac_FechaRecti"),
      QStringLiteral("Fac_ClaveRecti"),  QStringLiteral("Fac_TipoRecti"),  QStringLiteral("Fac_EjerRecti"),
      QStringLiteral("Fac_SerRecti"),    QStringLiteral("Fac_NumFacRecti"), QStringLiteral("Fac_BaseRecti"),
      QStringLiteral("Fac_CuotaRecti"),  QStringLiteral("Fac_RecargoRecti")};
  return c;
}

}  // namespace

const std::vector<std::pair<QString, QString>>& FrmdudereaLogica::TitulosCabecera() {
  // As the window and the dialogs that change them label them: the dates
  // (Frmduderea), the sale type (frmPedTVenta), the invoicing period
  // (frmDatosEDuderea) and the rectified invoice (frmPedirNFRecti), whose
  // columns without a box of their own by the group that shows them.
  static const std::vector<std::pair<QString, QString>> t = Mutilidades::TitulosDeEtiquetas({
      {"Fac_Fec", "Fecha:"},
      {"Fac_ven", "Vencimiento."},
      {"Fac_ban", "Forma de Pago:"},
      {"Fac_TVenta", "Tipo Venta."},
      {"Fac_TVentaTexto", "Texto."},
      {"Fac_PerFecI", "Fecha Incio Periodo ..............."},
      {"Fac_PerFecF", "Fecha Final Periodo ..............."},
      {"Fac_NumRecti", "Nº Duderea Rectificada ......"},
      {"Fac_FechaRecti", "Fecha Duderea Rectificada .."},
      {"Fac_ClaveRecti", " Datos duderea rectificativa "},
      {"Fac_TipoRecti", "Rectificativa por diferencias."},
      {"Fac_EjerRecti", " Identificación duderea rectificada "},
      {"Fac_SerRecti", " Identificación duderea rectificada "},
      {"Fac_NumFacRecti", " Identificación duderea rectificada "},
      {"Fac_BaseRecti", " Identificación duderea rectificada "},
      {"Fac_CuotaRecti", " Identificación duderea rectificada "},
      {"Fac_RecargoRecti", " Identificación duderea rectificada "}});
  return t;
}

db::RecordKey FrmdudereaLogica::ClaveCabecera() const {
  return {QStringLiteral("CabFac"), QStringLiteral("Serie = ? AND Ejer = ? AND Fac_cod = ?"),
          {p_.Txtser, int(Ejercicio), Numero(p_.TxtNfac)}};
}

db::Record FrmdudereaLogica::LeeCabecera(const QString& serie, std::int16_t ejer, std::int32_t numero) const {
  return db::readRecord(empresa(),
                        {QStringLiteral("CabFac"), QStringLiteral("Serie = ? AND Ejer = ? AND Fac_cod = ?"),
                         {serie, int(ejer), numero}},
                        QStringList(ColumnasCabeceraMostrada()) << QStringLiteral("Fac_RegId"));
}

void FrmdudereaLogica::GuardaCabeceraLeida(const db::Recordset* cabecera) {
  if (!cabecera) {
    cabeceraLeida_ = LeeCabecera(p_.Txtser, Ejercicio, Numero(p_.TxtNfac));
    return;
  }
  cabeceraLeida_.clear();
  for (const QString& c : ColumnasCabeceraMostrada()) cabeceraLeida_.emplace_back(c, cabecera->value(c));
  cabeceraLeida_.emplace_back(QStringLiteral("Fac_RegId"), cabecera->value(QStringLiteral("Fac_RegId")));
}

db::Record FrmdudereaLogica::IdentidadCabecera() const {
  const QVariant id = db::recordValue(cabeceraLeida_, QStringLiteral("Fac_RegId"));
  if (!id.isValid() || id.isNull()) return {};
  return {{QStringLiteral("Fac_RegId"), id}};
}

bool FrmdudereaLogica::GrabaCabeceraMostrada(const db::Record& editada) {
  // The record save compares the identity read with the one stored under
  // the hold: another invoice under the number is not this one.
  const db::RecordSave r = db::saveRecord(empresa(), ClaveCabecera(), cabeceraLeida_, editada);
  if (r.outcome == db::RecordSave::Written || r.outcome == db::RecordSave::Unchanged) {
    for (const auto& [columna, valor] : r.stored)
      for (auto& [c, v] : cabeceraLeida_)
        if (c.compare(columna, Qt::CaseInsensitive) == 0) v = valor;
    return true;
  }
  const QString duderea = QStringLiteral("La duderea ") + p_.Txtser + QLatin1Char('/') + QString::number(Ejercicio) +
                          QLatin1Char('/') + p_.TxtNfac.trimmed();
  if (r.outcome == db::RecordSave::Missing) {
    const bool otra = !db::readRecord(empresa(), ClaveCabecera(), {QStringLiteral("Fac_RegId")}).empty();
    ModMsgBox::MuestraMensaje(otra ? db::textoPadreReemplazado(duderea) : db::textoPadreBorrado(duderea), kError);
    LimpiaVentana();
    return false;
  }
  QStringList columnas = db::captionsOf(r.conflicts, TitulosCabecera());
  columnas.removeDuplicates();
  ModMsgBox::MuestraMensaje(db::textoModificadoPorOtro(duderea, columnas), kError);
  CargaDuderea(QStringLiteral("F"));
  return false;
}

void FrmdudereaLogica::ModoEdicion(const QString& modo) {
  // The window only says whether the line editor is open; the line area
  // (FraDatosLineas) fills the editor for the mode when it sees it open,
  // and disables the grid meanwhile.
  p_.FraDatosVisible = modo != "B";
  p_.ModoEdicionPedido = p_.FraDatosVisible ? modo : QString();
  if (p_.FraDatosVisible) {
    p_.GfacEnabled = false;
    p_.foco = Campo::Ninguno;
  } else {
    p_.GfacEnabled = true;
    p_.foco = Campo::Gfac;
  }
}

void FrmdudereaLogica::LimpiaVentana() {
  paso([&] {
    DatosRectificativa = {};
  });
  paso([&] {
    DudereaDeAlbaran = DudereaDeExpediente = false;
    HabilitaToolFac({true, true, false, false, false, false, false});
  });
  paso([&] {
    p_.txtNomCli.clear();
    p_.Txtdircli.clear();
    p_.TxtpobCli.clear();
    p_.Txtprocli.clear();
    p_.totales = {};
  });
  paso([&] {
    notasOriginales_.clear();
    p_.Txtnotas.clear();
    p_.lblFPago.clear();
    p_.lblFPagoTag.clear();
    p_.lblEstado.clear();
    p_.Lblconta.clear();
    p_.lblGtos.clear();
    p_.LblcreaCli.clear();
    p_.Txtagente.clear();
    p_.Lblnomser.clear();
    p_.TxtNfac.clear();
    p_.lblEtiCrea.clear();
    EstadoContaGastos.clear();
  });
  paso([&] { p_.lblGtosVisible = false; });
  paso([&] { p_.FichaClientesEnabled = false; });
  paso([&] { p_.lineas.clear(); });
  paso([&] {
    p_.lblExpedienteVisible = false;
    p_.lblExpediente = 0;
  });
  paso([&] {
    p_.Txtclien.clear();
    p_.txtFecFac = p_.Txtfven = p_.txtFecI = p_.txtFecF = QDate();
    p_.txtTVenta.clear();
    p_.TxtclienEnabled = p_.txtFecFacEnabled = p_.GfacEnabled = false;
    p_.FraDatosVisible = false;
    nuevaPendiente_ = false;
  });
  paso([&] {
    p_.TxtNfacEnabled = p_.TxtserEnabled = true;
    p_.GenerarEnabled = true;
  });
  paso([&] { p_.CambiarEnabled = false; });
  paso([&] {
    // The series field's change refreshes the proposal and the years.
    if (p_.Txtser != serieDefecto_) CambiaSerie(serieDefecto_);
  });
  paso([&] { p_.VerClienteEnabled = false; });
  paso([&] {
    if (p_.Txtser.size() == 2) {
      ActualizaSerie();
      p_.foco = Campo::TxtNfac;
    } else {
      p_.TSerCrea.clear();
      p_.foco = Campo::Txtser;
    }
  });
  paso([&] { p_.FichaClientesEnabled = false; });
}

void FrmdudereaLogica::BorraDudereaActual() {
  const std::int32_t num = Numero(p_.TxtNfac);
  if (num == 0) return;
  if (const QString no = RutComu::BorraDuderea(num, p_.Txtser, Ejercicio, IdentidadCabecera()); !no.isEmpty()) {
    ModMsgBox::MuestraMensaje(no, kError);
    return;
  }
  ActualizaSerie();
  LimpiaVentana();
}

// ---- navigation, keys, closing -----------------------------------------------------------------

void FrmdudereaLogica::MueveDuderea(bool adelante) {
  std::int32_t n = RutComu::NavegaRegistro(
      "CabFac", "fac_cod", empresa(), Numero(p_.TxtNfac), adelante,
      "serie = " + db::quote(p_.Txtser) + " AND ejer = " + QString::number(Ejercicio), false);
  if (n == 0) {
    const PreguntaEjercicio q = PreguntaCambioEjercicio(adelante, Ejercicio, QDate::currentDate().year());
    if (q != PreguntaEjercicio::Ninguna &&
        ModMsgBox::MuestraMensaje(q == PreguntaEjercicio::Siguiente
                                      ? QStringLiteral("¿Desea pasar a las zerorivu del ejercicio siguiente?")
                                      : QStringLiteral("¿Desea pasar a las zerorivu del ejercicio anterior?"),
                                  kPreguntaSiNo) == seam::Yes) {
      std::int16_t ejer = Ejercicio;
      n = RutComu::NavegaDuderea(Numero(p_.TxtNfac), p_.Txtser, ejer, empresa(), adelante);
      if (n != 0) {
        Ejercicio = ejer;
        const int i = p_.ejercicios.indexOf(QString::number(ejer));
        if (i >= 0) p_.ejercicioActual = i;
      }
    }
  }
  if (n != 0) {
    p_.TxtNfac = QString::number(n);
    CargaDuderea("F");
  }
  p_.foco = Campo::Gfac;
}

Salida FrmdudereaLogica::VolverAtras() {
  // A pending new invoice stays pending while only the notes close; every
  // step that leaves it clears the window, which ends it.
  if (p_.foco == Campo::txtFecFac && p_.txtFecFacEnabled) {
    LimpiaVentana();
    return Salida::Sigue;
  }
  if (p_.TxtnotasVisible) {
    CierraNotasCliente();
    p_.chkVerNotas = false;
    return Salida::Sigue;
  }
  if (!p_.TxtNfacEnabled) {
    if (p_.FraDatosVisible)
      ModoEdicion("B");
    else
      LimpiaVentana();
    return Salida::Sigue;
  }
  if (!AperturasDuderea().OtraVentanaPrincipal() &&
      ModMsgBox::MuestraMensaje(QStringLiteral("¿ Desea salir de la empresa actual ?"), kPreguntaSiNo) !=
          seam::Yes) {
    p_.foco = Campo::TxtNfac;
    return Salida::Sigue;
  }
  return Salida::Cierra;
}

Salida FrmdudereaLogica::Tecla(int tecla, bool alt) {
  const bool mostrada = p_.ToolFac[Imprimir];
  switch (tecla) {
    case Qt::Key_PageDown:
      if (p_.FraDatosVisible) return Salida::Sigue;  // the line is saved by the line editor
      break;
    case Qt::Key_F11:
    case Qt::Key_F12:
      if (mostrada) {
        AperturasDuderea().DatosAuxiliares(p_.Txtser, Ejercicio, Numero(p_.TxtNfac), tecla == Qt::Key_F11);
        return Salida::Sigue;
      }
      break;
    case Qt::Key_F9:
      if (mostrada) {
        AperturasDuderea().NotasDuderea(p_.Txtser, Ejercicio, Numero(p_.TxtNfac));
        return Salida::Sigue;
      }
      break;
    default:
      break;
  }
  if (alt && tecla == Qt::Key_N) {
    MarcaVerNotas(!p_.chkVerNotas);
    return Salida::Sigue;
  }
  if (tecla == Qt::Key_F2 && !alt) {
    NuevaDuderea();
    return Salida::Sigue;
  }
  if (tecla == Qt::Key_Escape) return VolverAtras();
  return Salida::Sigue;
}

void FrmdudereaLogica::Cierre() {
  SalidaSerie();
  const bool otra = AperturasDuderea().OtraVentanaPrincipal();
  if (!otra && MMain::InicioEmpresa != "A" && MMain::InicioEmpresa != "S")
    AperturasDuderea().VuelveAlElegidor();
  else if (otra && MMain::InicioEmpresa == "A")
    AperturasDuderea().MuestraAlbaranes();
}

}  // namespace Duderea
