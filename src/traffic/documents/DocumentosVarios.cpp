#include "traffic/documents/DocumentosVarios.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/Impresion.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDateTime>
#include <QRegularExpression>

namespace documentos {

namespace {
using C = DocGestionLogica::Clase;
constexpr int kAviso = 64;
constexpr int kPreguntaAviso = 4 + 64;

void aviso(const QString& texto) { seam::message(texto, kAviso); }
bool imprimir(const QString& pregunta) { return seam::message(pregunta, kPreguntaAviso) == seam::Yes; }

QDate fechaLeida(const QVariant& v) {
  const QDateTime f = TorRCom::FechaNoNula(v);
  return f.date().year() <= 1900 ? QDate() : f.date();
}

bool vacio(const QString& t) { return t.trimmed().isEmpty(); }
}  // namespace

// ============================================================================
// de-registration

frmDocBajaLogica::frmDocBajaLogica(db::Connection& empresa)
    : DocGestionLogica(empresa, QStringLiteral("DocBaja"),
                       {{"Baja_Exp", C::Numero, "Expediente"},
                        {"Baja_Ref", C::Texto, "Matricula"},
                        {"Baja_Fecha", C::Fecha, "F. Presentación"},
                        {"Baja_Jef", C::Texto, "Jefatura de Tráfico"},
                        {"Baja_CPro", C::Texto, "Código Provincia"},
                        {"Baja_Tasa", C::Texto, "Tasa"},
                        {"Baja_CEMAgri", C::Texto, "C.E.M.A"},
                        {"Baja_TActuacion", C::Texto, "Tipo de Actuación"},
                        {"Baja_Ser", C::Texto, "Servicio Destino"},
                        {"Baja_Temp", C::Flag10, "Baja Temporal"},
                        {"Baja_TMotivos", C::Texto, "Motivo"},
                        {"Baja_Def", C::Flag10, "Baja Definitiva"},
                        {"Baja_DMotivos", C::Texto, "Motivo"},
                        {"Baja_CPais", C::Texto, "País Destino"},
                        {"Baja_MTrans", C::Texto, "M. Transmisión"},
                        {"Baja_NifA", C::Texto, "CIF Adq"},
                        // the acquirer's address, beside the tax number
                        {"Baja_NDIRA", C::Numero, "CIF Adq"},
                        {"Baja_VVenta", C::Numero, "Valor de Venta"},
                        {"Baja_FVenta", C::Fecha, "Fec. de Venta"},
                        {"Baja_Observa", C::Texto, "Observaciones"},
                        {"Baja_DocPc", C::Flag10, "Permiso de Circulación"},
                        {"Baja_DocTITV", C::Flag10, "Tarjeta de Inspección Técnica"},
                        {"Baja_DocBIM", C::Flag10, "Baja Impuesto Municipal, Vehículos de Tracción Mecánica"},
                        {"Baja_DocJDS", C::Flag10, "Justificante de la denuncia por sustracción"},
                        {"Baja_DocPdad", C::Flag10,
                         "Documento acreditativo de la propiedad del vehículo, en el caso de que se haya adquirido "
                         "para el desguace"},
                        {"Baja_DocPIM", C::Flag10,
                         "Justificante del pago del Impuesto Municipal sobre Vehículos de Tracción Mecánica"}}) {}

const QStringList& frmDocBajaLogica::Actuaciones() {
  static const QStringList l = {"0 - TITULAR", "1 - ARRENDADOR", "2 - PROPIETARIO"};
  return l;
}
const QStringList& frmDocBajaLogica::MotivosTemporal() {
  static const QStringList l = {"0 - VOLUNTARIA", "1 - SUSTRACCION", "2 - FIN CONTR. ARREND.", "3 - TRANSFERENCIA"};
  return l;
}
const QStringList& frmDocBajaLogica::MotivosDefinitiva() {
  static const QStringList l = {"0 - VOLUNTARIA", "1 - EXPORTACION", "2 - TRANSITO COMUNITARIO",
                                "3 - RENOVACION PARQUE"};
  return l;
}
const QStringList& frmDocBajaLogica::Transmisiones() {
  static const QStringList l = {"0 - VENTA",   QString::fromUtf8("1 - DONACIÓN"), "2 - HERENCIA",
                                "3 - SUBASTA", "4 - ENTREGA A COMPRAVENTA",       "5 - OTROS"};
  return l;
}
const QStringList& frmDocBajaLogica::Servicios() { return documentos::ListaServicios(); }

bool frmDocBajaLogica::EsTransferencia() const {
  return marca("Baja_Temp") && texto("Baja_TMotivos").trimmed() == QLatin1String("3");
}

void frmDocBajaLogica::Carga() {
  DocGestionLogica::Carga();
  TasaCargada = texto("Baja_Tasa");
  NombreAdquirente.clear();
  NombrePais.clear();
  if (Nuevo) {
    pon("Baja_Exp", double(Expediente));
    pon("Baja_Ref", Matricula);
    pon("Baja_Fecha", QDate::currentDate());
    pon("Baja_TActuacion", QStringLiteral("0"));
    MarcaTipoBaja({}, false);
    return;
  }
  MarcaTipoBaja(marca("Baja_Def") ? QStringLiteral("chkBajaDef") : QStringLiteral("chkBajaTemp"), true);
  BuscaNombreAdquirente();
  if (PaisHabilitado && Pais && !texto("Baja_CPais").trimmed().isEmpty()) {
    QString codigo = texto("Baja_CPais");
    const QString nombre = Pais(codigo, 0);
    if (!nombre.isEmpty()) {
      pon("Baja_CPais", codigo);
      NombrePais = nombre;
    }
  }
}

bool frmDocBajaLogica::PrimeraActivacion(const QDate& hoy) {
  auto rs = c_.query(QStringLiteral("SELECT ref_mat, Ref_mar, Ref_ModTipo FROM Referen WHERE Ref_cod = ?"), {Matricula});
  if (rs->eof()) {
    aviso(QStringLiteral("Debe introducir primero los datos del vehiculo"));
    return false;
  }
  EtiquetaVehiculo = TorRCom::TextoNoNulo(rs->value(1)) + QStringLiteral(" :  ") + TorRCom::TextoNoNulo(rs->value(2));
  const QDate matriculacion = fechaLeida(rs->value(0));
  if (!matriculacion.isValid()) {
    aviso(QString::fromUtf8("Falta la Fecha de Matriculación del Vehículo"));
  } else if (MComVta::AntiguedadAnios(hoy, matriculacion) > 15) {
    // Only a notice: nothing of the document changes.
    aviso(QString::fromUtf8("EL VEHICULO TIENE MAS DE 15 AÑOS.\r\n\r\nSí se trata de una BAJA DEFINITIVA. \r\n"
                            "Está exento de pagar tasas\r\nNo necesita presentar impuesto de circulación.\r\n"));
  }
  return true;
}

void frmDocBajaLogica::MarcaTipoBaja(const QString& casilla, bool aplica) {
  if (!aplica) {
    pon("Baja_Temp", false);
    pon("Baja_Def", false);
    pon("Baja_TMotivos", QString());
    pon("Baja_DMotivos", QString());
    TemporalHabilitado = DefinitivaHabilitado = PaisHabilitado = false;
  } else if (casilla == QLatin1String("chkBajaTemp")) {
    if (marca("Baja_Temp")) {
      pon("Baja_Def", false);
      pon("Baja_DMotivos", QString());
      DefinitivaHabilitado = PaisHabilitado = false;
      TemporalHabilitado = true;
      if (IndiceLista(MotivosTemporal(), texto("Baja_TMotivos")) < 0) pon("Baja_TMotivos", QStringLiteral("0"));
    } else {
      pon("Baja_TMotivos", QString());
      TemporalHabilitado = false;
    }
  } else {
    if (marca("Baja_Def")) {
      pon("Baja_Temp", false);
      pon("Baja_TMotivos", QString());
      TemporalHabilitado = false;
      DefinitivaHabilitado = true;
      if (IndiceLista(MotivosDefinitiva(), texto("Baja_DMotivos")) < 0) pon("Baja_DMotivos", QStringLiteral("0"));
      CambiaMotivoDefinitivo();
    } else {
      pon("Baja_DMotivos", QString());
      DefinitivaHabilitado = PaisHabilitado = false;
    }
  }
  HabilitaAdquirente();
}

void frmDocBajaLogica::CambiaMotivoDefinitivo() {
  const QString m = texto("Baja_DMotivos").trimmed();
  PaisHabilitado = marca("Baja_Def") && (m == QLatin1String("1") || m == QLatin1String("2"));
}

void frmDocBajaLogica::HabilitaAdquirente() {
  AdquirenteHabilitado = EsTransferencia();
  if (AdquirenteHabilitado) {
    if (IndiceLista(Transmisiones(), texto("Baja_MTrans")) < 0) pon("Baja_MTrans", QStringLiteral("0"));
    if (!fecha("Baja_FVenta").isValid()) pon("Baja_FVenta", fecha("Baja_Fecha"));
    return;
  }
  pon("Baja_NifA", QStringLiteral("0"));
  pon("Baja_NDIRA", 0.0);
  NombreAdquirente.clear();
  pon("Baja_MTrans", QString());
  pon("Baja_FVenta", QDate());
}

bool frmDocBajaLogica::BuscaNombreAdquirente() {
  NombreAdquirente.clear();
  const QString nif = texto("Baja_NifA").trimmed();
  if (nif.isEmpty() || nif == QLatin1String("0")) return false;
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT " + ComunF::NombreCompletoSql(QStringLiteral("nombre"), QStringLiteral("d")) +
          " FROM Rakoval.dbo.DirCon d WHERE d.dir_nif = ? AND d.dir_ndir = ?",
      {nif, int(numero("Baja_NDIRA"))});
  if (rs->eof()) return false;
  NombreAdquirente = TorRCom::TextoNoNulo(rs->value(0));
  return true;
}

bool frmDocBajaLogica::ValidaCampos(const QString& control, bool todos) {
  Foco.clear();
  auto toca = [&](const char* c) { return todos || control.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; };
  auto falla = [&](const char* foco, const QString& mensaje) {
    if (!mensaje.isEmpty()) aviso(mensaje);
    Foco = QString::fromLatin1(foco);
    return false;
  };
  if (toca("txtCProv") && vacio(texto("Baja_CPro")))
    return falla("txtCProv", QString::fromUtf8("El codigo de la Jefatura de Tráfico no puede ser una cadena de longitud 0"));
  if (toca("txtJefatura") && vacio(texto("Baja_Jef")))
    return falla("txtJefatura", QString::fromUtf8("La Jefatura de Tráfico no puede ser una cadena de longitud 0"));
  if (toca("txtTasa") && !ValidaTasa(texto("Baja_Tasa"))) return falla("txtTasa", {});
  if (toca("txtCPais")) {
    if (PaisHabilitado) {
      QString codigo = texto("Baja_CPais").trimmed();
      const std::uint8_t lista = texto("Baja_DMotivos").trimmed() == QLatin1String("1") ? 1 : 2;
      // An empty code lets the user pick from the list.
      const QString nombre = Pais ? Pais(codigo, lista) : QString();
      if (nombre.isEmpty()) {
        pon("Baja_CPais", QString());
        NombrePais.clear();
        return falla("txtCPais", QString::fromUtf8("Debe especificar el país de destino"));
      }
      pon("Baja_CPais", codigo);
      NombrePais = nombre;
    } else {
      pon("Baja_CPais", QString());
      NombrePais.clear();
    }
  }
  if (!todos) return true;
  if (!marca("Baja_Temp") && !marca("Baja_Def"))
    return falla("chkBajaTemp", QStringLiteral("Debe especificar un tipo de baja"));
  if (vacio(texto("Baja_TMotivos")) && vacio(texto("Baja_DMotivos")))
    return falla(marca("Baja_Def") ? "CmdBDMotivo" : "CmdBTMotivo", QStringLiteral("Debe especificar el motivo de la baja"));
  if (EsTransferencia()) {
    const QString nif = texto("Baja_NifA").trimmed();
    if (nif.isEmpty() || nif == QLatin1String("0")) {
      pon("Baja_NifA", QString());
      return falla("txtNIFA", QStringLiteral("Debe especificar el N.I.F. del adquirente."));
    }
    if (!fecha("Baja_FVenta").isValid()) {
      pon("Baja_FVenta", QDate());
      return falla("txtFecVen", QString::fromUtf8("Debe especificar la fecha de venta del vehículo."));
    }
  }
  return true;
}

bool frmDocBajaLogica::GrabaDocumento() {
  if (!ValidaCampos({}, true)) return false;
  pon("Baja_Exp", double(Expediente));
  pon("Baja_Ref", Matricula);
  if (!Escribe(fecha("Baja_Fecha"))) return false;
  TasaCargada = texto("Baja_Tasa");
  const QString documento =
      EsTransferencia() ? QString::fromUtf8("Notificación de Transmisión") : QStringLiteral("solicitud de Baja");
  if (imprimir(QString::fromUtf8("¿Desea imprimir la ") + documento + "?")) Imprime();
  Tag = QStringLiteral("4");
  return true;
}

void frmDocBajaLogica::Imprime() {
  if (auto& f = Impresion().ImprimeSolicitud) f(Expediente, TipoImpresion());
}

// ============================================================================
// duplicate and extension

namespace {
std::vector<DocGestionLogica::Columna> columnasDupli(bool prorroga) {
  if (prorroga)
    return {{"Pro_Exp", C::Numero, "Expediente"},
            {"Pro_Ref", C::Texto, "Matricula"},
            {"Pro_Fecha", C::Fecha, "F. Presentación"},
            {"Pro_Jef", C::Texto, "Jefatura de Tráfico"},
            {"Pro_Permiso", C::Texto, "Clase de Permiso"},
            {"Pro_CRecon", C::Texto, "C. Reconocimiento"},
            {"Pro_DDNI", C::Flag10,
             "D.N.I. y Fotocopia, o en su caso, pasaporte, documento de identificación de extranjeros (NIE) y "
             "Fotocopia"},
            {"Pro_Psico", C::Flag10, "Informe de aptitud psicofísica"},
            {"Pro_DFoto", C::Flag10, "Dos fotografias de 35 x 25 mm"},
            {"Pro_DPer", C::Flag10, "Permiso/Licencia de conducción"},
            {"Pro_DOtro1", C::Texto, "Otros-1"}};
  return {{"Dup_Exp", C::Numero, "Expediente"},
          {"Dup_Ref", C::Texto, "Matricula"},
          {"Dup_Fecha", C::Fecha, "F. Presentación"},
          {"Dup_Jef", C::Texto, "Jefatura de Tráfico"},
          {"Dup_Permiso", C::Texto, "Clase de Permiso"},
          {"Dup_Tipo", C::Texto, "Tipo de Solicitud"},
          {"Dup_Motivos", C::Texto, "Causa de la Solicitud"},
          {"Dup_DDNI", C::Flag10, "D.N.I"},
          {"Dup_DFoto", C::Flag10, "Dos fotografias de 35 x 25"},
          {"Dup_DPer", C::Flag10, "Permiso, si lo tiene"},
          {"Dup_DOtro1", C::Texto, "Otros-1"},
          {"Dup_DOtro2", C::Texto, "Otros-2"}};
}
}  // namespace

frmDocDupliLogica::frmDocDupliLogica(db::Connection& empresa, bool prorroga)
    : DocGestionLogica(empresa, prorroga ? QStringLiteral("DocPro") : QStringLiteral("DocDupli"),
                       columnasDupli(prorroga)),
      Prorroga(prorroga) {}

const QStringList& frmDocDupliLogica::Tipos() {
  static const QStringList l = {"0 .- PERMISO DE CONDUCCION", "1 .- LICENCIA DE CONDUCCION",
                                "2 .- PERMISO DE CIRCULACION", "3 .- LICENCIA DE CIRCULACION"};
  return l;
}
const QStringList& frmDocDupliLogica::Causas() {
  static const QStringList l = {"0 .- Extravio",
                                "1 .- Deterioro",
                                QString::fromUtf8("2 .- Sustracción"),
                                "3 .- Cambio de domicilio",
                                QString::fromUtf8("4 .- Variación en nombre/apellidos"),
                                "5 .- Otros"};
  return l;
}

QString frmDocDupliLogica::col(const char* sufijo) const {
  return (Prorroga ? QStringLiteral("Pro_") : QStringLiteral("Dup_")) + QString::fromLatin1(sufijo);
}

QString frmDocDupliLogica::Condicion() const {
  return Prorroga ? QStringLiteral("Pro_Exp = ? AND Pro_Ref = ?") : QStringLiteral("Dup_Exp = ? AND Dup_Ref = ?");
}

void frmDocDupliLogica::Carga() {
  DocGestionLogica::Carga();
  if (Nuevo) {
    pon(col("Exp"), double(Expediente));
    pon(col("Ref"), Matricula);
    pon(col("Fecha"), QDate::currentDate());
    if (!Prorroga) {
      pon("Dup_Motivos", QStringLiteral("0"));
      pon("Dup_Tipo", QStringLiteral("0"));
    }
  }
  FaltaMatriculacion = false;
  if (!Prorroga) AjustaTipoDuplicado(false);
}

QString frmDocDupliLogica::TextoTipo() const {
  const int i = IndiceLista(Tipos(), texto("Dup_Tipo"));
  return i < 0 ? QString() : Tipos()[i].mid(4);
}

void frmDocDupliLogica::AjustaTipoDuplicado(bool avisar) {
  const int codigo = texto("Dup_Tipo").trimmed().toInt();
  if (codigo > 1 && FaltaMatriculacion) {
    if (avisar) aviso(QString::fromUtf8("Faltan datos necesarios del vehículo."));
    EtiquetaVehiculo = Marca + QStringLiteral(" :  ") + Modelo;
  } else {
    EtiquetaVehiculo = QStringLiteral("SOLICITUD DE DUPLICADO");
  }
  Titulo = QStringLiteral("Solicitud de Duplicados de : ") + TextoTipo();
}

bool frmDocDupliLogica::PrimeraActivacion() {
  const int cliente = CodCli.trimmed().toInt();
  if (Prorroga) {
    auto rs = c_.query(QStringLiteral("SELECT cli_Fnac, cli_LgNac FROM Clientes WHERE Cli_cod = ?"), {cliente});
    if (rs->eof()) {
      aviso(QStringLiteral("Error en la tabla de clientes. No existe el cliente"));
      return false;
    }
    if (!fechaLeida(rs->value(0)).isValid()) aviso(QStringLiteral("Falta la Fecha de Nacimiento del Cliente"));
    else if (vacio(TorRCom::TextoNoNulo(rs->value(1)))) aviso(QStringLiteral("Falta el Lugar de Nacimiento del Cliente"));
    return true;
  }
  bool clienteFalta = false;
  {
    auto rs = c_.query("SELECT " + ComunF::NombreCompletoSql(QStringLiteral("cli_nom"), QStringLiteral("d")) +
                           ", Clientes.Cli_fnac, Clientes.cli_lgnac FROM Clientes " +
                           ComunF::JoinDirConSql(QStringLiteral("d"), QStringLiteral("C")) + " WHERE Clientes.cli_cod = ?",
                       {cliente});
    if (rs->eof()) {
      aviso(QStringLiteral("Error en la tabla de clientes. No existe el cliente."));
      clienteFalta = true;
    } else if (!fechaLeida(rs->value(1)).isValid()) {
      aviso(QStringLiteral("Falta la Fecha de Nacimiento del Cliente"));
    }
  }
  auto rs = c_.query(QStringLiteral("SELECT ref_mat, ref_Dom, Ref_Mar, Ref_ModTipo FROM Referen WHERE Ref_cod = ?"),
                     {Matricula});
  if (rs->eof()) {
    aviso(QStringLiteral("Debe introducir primero los datos del vehiculo"));
    return false;
  }
  FaltaMatriculacion = !fechaLeida(rs->value(0)).isValid();
  Marca = TorRCom::TextoNoNulo(rs->value(2));
  Modelo = TorRCom::TextoNoNulo(rs->value(3));
  return !clienteFalta;
}

bool frmDocDupliLogica::ValidaCampos(const QString& control, bool todos) {
  Foco.clear();
  auto falla = [&](const char* foco, const QString& mensaje) {
    aviso(mensaje);
    Foco = QString::fromLatin1(foco);
    return false;
  };
  if ((todos || control.compare(QLatin1String("txtJefatura"), Qt::CaseInsensitive) == 0) && vacio(texto(col("Jef"))))
    return falla("txtJefatura", QString::fromUtf8("La Jefatura de Tráfico no puede estar en blanco"));
  if (!todos) return true;
  if (vacio(texto(col("Permiso"))))
    return falla("txtPermiso", QStringLiteral("La Clase de Permiso no puede estar en blanco"));
  if (Prorroga && vacio(texto("Pro_CRecon")))
    return falla("txtCenRec", QString::fromUtf8("El Nº de Centro de Reconocimiento no puede estar en blanco"));
  return true;
}

bool frmDocDupliLogica::GrabaDocumento() {
  if (!ValidaCampos({}, true)) return false;
  pon(col("Exp"), double(Expediente));
  pon(col("Ref"), Matricula);
  if (!Escribe(fecha(col("Fecha")))) return false;
  const QString pregunta =
      Prorroga ? QString::fromUtf8("¿Desea imprimir la solicitud de Prorroga de la vigencia del permiso o licencia de "
                                   "conducción?")
               : QString::fromUtf8("¿Desea imprimir la solicitud de ") + TextoTipo() + "?";
  if (imprimir(pregunta)) Imprime();
  Tag = TagExiste();
  return true;
}

void frmDocDupliLogica::Imprime() {
  if (auto& f = Impresion().ImprimeDocumentoTrafico) f(Prorroga ? 7 : 6, Expediente, Expediente, Ventana, false, false);
}

// ============================================================================
// data request

FrmSolDatosLogica::FrmSolDatosLogica(db::Connection& empresa)
    : DocGestionLogica(empresa, QStringLiteral("DocSolDat"),
                       {{"Sol_Exp", C::Numero, "Expediente"},
                        {"Sol_Fecha", C::Fecha, "F. Presentación"},
                        {"Sol_Tasa", C::Texto, "Tasa"},
                        // the reason's list and its code, on one row
                        {"Sol_PrimDat", C::Texto, "Motivo"},
                        {"Sol_SegDat", C::Texto, "Matricula"},
                        {"Sol_TerDat", C::Texto, "Bastidor"}}) {}

const QStringList& FrmSolDatosLogica::Motivos() {
  static const QStringList l = {QString::fromUtf8("0 - Posible adquisicion del vehículo "),
                                "1 - Certif. de no titularidad del veh. para otras admin y entidades",
                                QString::fromUtf8("2 - Verificación de datos técnicos y administrativos del vehículo "),
                                QString::fromUtf8("3 - Investigación de vehículos implicados en siniestro o colisión "),
                                QString::fromUtf8("4 - Abandono del vehículo en la vía pública "),
                                QString::fromUtf8("5 - Informe de vehículo ")};
  return l;
}

void FrmSolDatosLogica::Carga() {
  DocGestionLogica::Carga();
  TasaCargada = texto("Sol_Tasa");
  BastidorHabilitado = !texto("Sol_TerDat").isEmpty();
  MatriculaHabilitada = !BastidorHabilitado;
  if (Nuevo) {
    pon("Sol_PrimDat", QStringLiteral("0"));
    pon("Sol_Fecha", QDate::currentDate());
    pon("Sol_Exp", double(Expediente));
  }
}

int FrmSolDatosLogica::IndiceMotivo() const {
  bool ok = false;
  const int n = texto("Sol_PrimDat").trimmed().toInt(&ok);
  return ok && n >= 0 && n < Motivos().size() ? n : -1;
}

void FrmSolDatosLogica::CambiaMotivo(int indice) {
  if (indice >= 0 && indice < Motivos().size()) pon("Sol_PrimDat", Motivos()[indice].left(1));
}

void FrmSolDatosLogica::CambiaMatricula(const QString& t) {
  pon("Sol_SegDat", t);
  if (t.isEmpty()) return;
  pon("Sol_TerDat", QString());
  BastidorHabilitado = false;
  MatriculaHabilitada = true;
}

void FrmSolDatosLogica::CambiaBastidor(const QString& t) {
  pon("Sol_TerDat", t);
  if (t.isEmpty()) return;
  pon("Sol_SegDat", QString());
  MatriculaHabilitada = false;
  BastidorHabilitado = true;
}

bool FrmSolDatosLogica::ValidaDatos() {
  Foco.clear();
  // The request's file holds one line per element: a line break pasted into
  // a field is a blank.
  for (const char* col : {"Sol_SegDat", "Sol_TerDat", "Sol_Tasa"}) {
    QString t = texto(col);
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    pon(col, ansi::blankControls(t));
  }
  auto falla = [&](const char* foco, const QString& mensaje) {
    if (!mensaje.isEmpty()) ModMsgBox::MuestraMensaje(mensaje);
    Foco = QString::fromLatin1(foco);
    return false;
  };
  if (!ValidaTasa(texto("Sol_Tasa"))) return falla("txtTasa", {});
  if (IndiceMotivo() < 0) return falla("CmbMotivo", QStringLiteral("Debe escoger el motivo."));
  const qsizetype placa = texto("Sol_SegDat").trimmed().size(), bastidor = texto("Sol_TerDat").trimmed().size();
  if (placa > 0 && (placa < 7 || placa > 9)) return falla("txtMatricula", QString::fromUtf8("Matrícula incorrecta."));
  if (bastidor > 0 && (bastidor < 3 || bastidor > 19))
    return falla("txtBastidor", QString::fromUtf8("Nº de bastidor incorrecto."));
  if (placa == 0 && bastidor == 0)
    return falla(MatriculaHabilitada ? "txtMatricula" : "txtBastidor",
                 QString::fromUtf8("Debe cubrir un identificador para el vehículo. "));
  return true;
}

bool FrmSolDatosLogica::GrabaDocumento() {
  if (!ValidaDatos()) return false;
  pon("Sol_Exp", double(Expediente));
  if (!Escribe(fecha("Sol_Fecha"))) return false;
  TasaCargada = texto("Sol_Tasa");
  Tag = QStringLiteral("4");
  return true;
}

// ============================================================================
// miscellaneous requests

frmDocVarLogica::frmDocVarLogica(db::Connection& empresa)
    : DocGestionLogica(empresa, QStringLiteral("DocVar"),
                       {{"Var_NExp", C::Numero},   {"Var_TipDoc", C::Numero}, {"Var_FPres", C::Fecha},
                        {"Var_NumCenR", C::Texto}, {"Var_Dato1", C::Texto},   {"Var_Dato2", C::Texto},
                        {"Var_Dato3", C::Texto},   {"Var_Dato4", C::Texto},   {"Var_Dato5", C::Texto},
                        {"Var_Fecha", C::Fecha},   {"Var_DatoL1", C::Texto},  {"Var_DatoL2", C::Texto},
                        {"Var_DatoL3", C::Texto},  {"Var_DatoL4", C::Texto},  {"Var_DatoL5", C::Texto},
                        {"Var_DatoL6", C::Texto},  {"Var_DatoL7", C::Texto}}) {}

const QStringList& frmDocVarLogica::Origenes() {
  static const QStringList l = {QString::fromUtf8("0 .- PAIS DE LA UNIÓN EUROPEA"), "1 .- MILITAR",
                                QString::fromUtf8("2 .- OTROS PAÍSES"), "3 .- POLICIA"};
  return l;
}
const QStringList& frmDocVarLogica::NivelesCulturales() {
  static const QStringList l = {"0 .- SIN ESTUDIOS PRIMARIOS", "1 .- E.S.O. O EQUIVALENTE",
                                "2 .- BACHILLERATO O EQUIVALENTE", "3 .- TITULADO MEDIO", "4 .- TITULADO SUPERIOR"};
  return l;
}

std::vector<std::pair<QString, QString>> frmDocVarLogica::Titulos() const {
  // Each kind shows its own fields on the same columns; a column its kind
  // does not show is named by the kind's title, as the window heads it.
  const int tipo = TipoPantalla();
  const QString titulo = TituloTipo(tipo);
  std::vector<std::pair<QString, QString>> r = {{"Var_NExp", "Expediente"},
                                                {"Var_TipDoc", titulo},
                                                {"Var_FPres", QString::fromUtf8("F. Presentación")},
                                                {"Var_NumCenR", tipo == 14 ? titulo : "Centro de Reconocimiento"}};
  const auto pon = [&r](const char* columna, const QString& t) { r.emplace_back(QString::fromLatin1(columna), t); };
  const char* lineas[] = {"Var_DatoL1", "Var_DatoL2", "Var_DatoL3", "Var_DatoL4",
                          "Var_DatoL5", "Var_DatoL6", "Var_DatoL7"};
  if (tipo == 12) {
    pon("Var_Dato1", QStringLiteral("Origen el Permiso"));
    pon("Var_Dato2", QStringLiteral("Clase del Permiso"));
    pon("Var_Dato3", QString::fromUtf8("Número del Permiso"));
    pon("Var_Dato4", titulo);
    pon("Var_Dato5", titulo);
    pon("Var_Fecha", QStringLiteral("Fecha Permiso"));
    pon("Var_DatoL1", QStringLiteral("Organismo"));
  } else if (tipo == 13) {
    pon("Var_Dato1", QStringLiteral("Nivel Cultural"));
    pon("Var_Dato2", QStringLiteral("Nombre"));
    pon("Var_Dato3", QString::fromUtf8("Número"));
    pon("Var_Dato4", QString::fromUtf8("Sección"));
    pon("Var_Dato5", QString::fromUtf8("Dígito Control"));
    pon("Var_Fecha", titulo);
    pon("Var_DatoL1", QStringLiteral("Nombre"));
  } else {
    for (const char* n : {"Var_Dato1", "Var_Dato2", "Var_Dato3", "Var_Dato4", "Var_Dato5", "Var_Fecha"}) pon(n, titulo);
    // the request's seven lines: its one box, headed "SOLICITO: ..."
    for (const char* n : lineas) pon(n, QStringLiteral("SOLICITO"));
  }
  if (tipo != 14)
    for (int i = 1; i < 7; ++i) pon(lineas[i], titulo);
  return r;
}

QString frmDocVarLogica::TituloTipo(int tipo) {
  if (tipo == 12) return QStringLiteral("SOLICITUD DEL CANJE DEL PERMISO DE CONDUCCION");
  if (tipo == 13) return QStringLiteral("SOLICITUD DE LICENCIA DE CONDUCCION DE CICLOMOTORES");
  return QStringLiteral("SOLICITUD DE CUESTIONES VARIAS");
}

void frmDocVarLogica::Carga() {
  DocGestionLogica::Carga();
  const int tipo = TipoPantalla();
  if (Nuevo) {
    pon("Var_FPres", QDate::currentDate());
    pon("Var_Dato1", tipo == 14 ? QString() : QStringLiteral("0"));
  } else if (tipo != 14) {
    // A code the list does not hold shows (and keeps) its first entry.
    const QStringList& lista = tipo == 12 ? Origenes() : NivelesCulturales();
    if (IndiceLista(lista, texto("Var_Dato1")) < 0) pon("Var_Dato1", QStringLiteral("0"));
  }
  Solicitud.clear();
  if (tipo == 14)
    for (const char* n : {"Var_DatoL1", "Var_DatoL2", "Var_DatoL3", "Var_DatoL4", "Var_DatoL5", "Var_DatoL6",
                          "Var_DatoL7"})
      Solicitud += texto(n);
}

QString frmDocVarLogica::SinSaltos(const QString& texto) {
  static const QRegularExpression saltos(QStringLiteral("\\r\\n|[\\r\\n\\t\\x{2028}\\x{2029}\\v\\f]"));
  return QString(texto).replace(saltos, QStringLiteral(" "));
}

bool frmDocVarLogica::DivideTexto(const QString& texto, std::array<QString, 7>& piezas) {
  piezas.fill(QString());
  QString resto = texto;
  int ranura = 0;
  while (ranura < 7) {
    const QString primeros = resto.left(60);
    const qsizetype blanco = primeros.lastIndexOf(QChar(' '));
    // A run of 60 without a blank is cut at 60.
    const QString pieza = blanco >= 0 ? primeros.left(blanco + 1) : resto.size() >= 60 ? primeros : QString();
    piezas[ranura++] = pieza;
    resto = resto.mid(pieza.size());
    if (ranura == 7) break;
    if (resto.size() >= 60) continue;
    piezas[ranura++] = resto;
    resto.clear();
    break;
  }
  return resto.isEmpty();
}

bool frmDocVarLogica::CompruebaCliente() {
  auto rs = c_.query("SELECT " + ComunF::NombreCompletoSql(QStringLiteral("cli_nom"), QStringLiteral("d")) +
                         ", Clientes.cli_nif, Clientes.Cli_fnac, Clientes.cli_lgnac FROM Clientes " +
                         ComunF::JoinDirConSql(QStringLiteral("d"), QStringLiteral("C")) + " WHERE Clientes.cli_cod = ?",
                     {CodCli.trimmed().toInt()});
  if (!rs->eof()) return true;
  aviso(QStringLiteral("Error en la tabla de clientes. No existe el cliente."));
  return false;
}

bool frmDocVarLogica::GrabaDocumento() {
  Foco.clear();
  const int tipo = TipoPantalla();
  std::array<QString, 7> piezas;
  if (tipo == 14) {
    Solicitud = SinSaltos(Solicitud);
    if (!DivideTexto(Solicitud, piezas)) {
      ModMsgBox::MuestraMensaje(QString::fromUtf8("La solicitud no cabe en los siete renglones del documento "
                                                  "(hasta 60 caracteres cada uno, cortados en los blancos). "
                                                  "Acórtela para poder grabarla."));
      Foco = QStringLiteral("txtObserva");
      return false;
    }
    for (const char* n : {"Var_NumCenR", "Var_Dato1", "Var_Dato2", "Var_Dato3", "Var_Dato4", "Var_Dato5"})
      pon(n, QString());
    pon("Var_Fecha", QDate());
  } else {
    piezas[0] = texto("Var_DatoL1");
    if (tipo == 12) {
      pon("Var_Dato4", QString());
      pon("Var_Dato5", QString());
    } else {
      pon("Var_Fecha", QDate());
    }
  }
  const char* columnas[7] = {"Var_DatoL1", "Var_DatoL2", "Var_DatoL3", "Var_DatoL4",
                             "Var_DatoL5", "Var_DatoL6", "Var_DatoL7"};
  for (int i = 0; i < 7; ++i) pon(columnas[i], piezas[size_t(i)]);
  pon("Var_NExp", double(Expediente));
  pon("Var_TipDoc", double(Tipo));
  if (!Escribe(fecha("Var_FPres"))) return false;
  if (imprimir(QString::fromUtf8("¿Desea imprimir la solicitud de ") + TituloTipo(tipo) + "?")) Imprime();
  Tag = QString::number(Tipo);
  return true;
}

void frmDocVarLogica::Imprime() {
  if (auto& f = Impresion().ImprimeDocumentoTrafico) f(Tipo, Expediente, Expediente, Ventana, false, false);
}

}  // namespace documentos
