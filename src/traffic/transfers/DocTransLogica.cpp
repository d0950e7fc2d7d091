#include "traffic/transfers/DocTransLogica.h"

#include "casefiles/routines/DocumentosGestion.h"
#include "foundation/ComunF12.h"
#include "casefiles/routines/ModExpeVarios.h"
#include "foundation/Bancos.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/Impresion.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {
using C = frmDocTransLogica::Clase;
constexpr int kPregunta = 4 + 32;
constexpr int kAviso = 64;

bool pregunta(const QString& texto) { return seam::message(texto, kPregunta) == seam::Yes; }

using documentos::ValorLeido;

// The transfer document keeps its 1/0 marks as text.
QVariant valorGrabado(const QVariant& v, C clase) {
  if (clase == C::Flag10) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  return documentos::ValorGrabado(v, clase);
}

bool esCero(const QString& nif) { return nif.trimmed().isEmpty() || nif.trimmed() == QLatin1String("0"); }
}  // namespace

const std::vector<frmDocTransLogica::Columna>& frmDocTransLogica::Columnas() {
  static const std::vector<Columna> c = {
      {"Trans_Exp", C::Numero},       {"Trans_Ref", C::Texto},         {"Trans_Fecha", C::Fecha},
      {"Trans_FPres", C::Fecha},      {"Trans_CPro", C::Texto},        {"Trans_Jef", C::Texto},
      {"Trans_CAdmon", C::Texto},     {"Trans_DAdmon", C::Texto},      {"Trans_CDeleg", C::Texto},
      {"Trans_DDeleg", C::Texto},     {"Trans_TipoTrans", C::Texto},   {"Trans_TTrans", C::Texto},
      {"Trans_TAdj", C::Texto},       {"Trans_Ser", C::Texto},         {"Trans_CambSer", C::FlagSN},
      {"Trans_SerNue", C::Texto},     {"Trans_MITV", C::Texto},        {"Ref_uso", C::Texto},
      {"Trans_EsCVta", C::FlagSN},    {"Trans_NotPrevia", C::FlagSN},  {"Trans_CambDom", C::FlagSN},
      {"Trans_CambDom2", C::FlagSN},  {"Trans_NVend", C::Texto},       {"Trans_NDirV", C::Numero},
      {"Trans_N2Vend", C::Texto},     {"Trans_NDir2V", C::Numero},     {"Trans_NCVta", C::Texto},
      {"Trans_NDirCV", C::Numero},    {"Trans_N2Comp", C::Texto},      {"Trans_NDir2C", C::Numero},
      {"Trans_Valor", C::Numero},     {"Trans_AnoVal", C::Numero},     {"Trans_VTasa", C::Numero},
      {"Trans_Gravamen", C::Numero},  {"Trans_Cuota", C::Numero},      {"Trans_Exento", C::Flag10},
      {"Trans_NSujeto", C::Flag10},   {"Trans_FLegal", C::Texto},      {"Trans_ModItp", C::Texto},
      {"Trans_ModIsd", C::Texto},     {"Trans_NLiqIsd", C::Texto},     {"Trans_Contrato", C::FlagSN},
      {"Trans_NFra", C::Texto},       {"Trans_FecFra", C::Fecha},      {"Trans_Autonomo", C::Texto},
      {"trans_IAE", C::Texto},        {"Trans_PagoCta", C::Texto},     {"Trans_Bco", C::Texto},
      {"Trans_Cta", C::Texto},        {"Trans_NifTit", C::Texto},      {"Trans_NTarj", C::Texto},
      {"Trans_MMCad", C::Numero},     {"Trans_AACad", C::Numero},      {"Trans_NomTit", C::Texto},
      {"Trans_Tasa", C::Texto},       {"Trans_TNot", C::Texto},        {"Trans_TCmbSer", C::Texto},
      {"Trans_CETrans", C::Texto},    {"Trans_CEMAgri", C::Texto},     {"Trans_CET", C::Texto},
      {"Trans_CEM", C::Texto},        {"Trans_TpLim", C::Texto},       {"Trans_FinLim", C::Texto},
      {"Trans_NumRLim", C::Texto},    {"Trans_FecLim", C::Fecha},      {"Trans_DocPC", C::Numero},
      {"Trans_DocTITV", C::Numero},   {"Trans_DocJITV", C::Numero},    {"Trans_DocABIV", C::Numero},
      {"Trans_DocJPUR", C::Numero},   {"Trans_DocATr", C::Numero},     {"Trans_Otros", C::Texto},
      {"Trans_Observa", C::Texto},
  };
  return c;
}

const std::vector<std::pair<QString, QString>>& frmDocTransLogica::Titulos() {
  // A box with no label of its own takes the label or check box of its row,
  // else its group's title; the auxiliary parties, the buttons that open them.
  static const std::vector<std::pair<QString, QString>> t = Mutilidades::TitulosDeEtiquetas({
      {"Trans_Exp", "Expediente"},
      {"Trans_Ref", "Matrícula"},
      {"Trans_Fecha", "Fecha de la Transferencia"},
      {"Trans_FPres", "Fecha Presentación"},
      {"Trans_CPro", "Provincia"},
      {"Trans_Jef", "Jefatura de Tráfico"},
      {"Trans_CAdmon", "Delegación"},
      {"Trans_DAdmon", "Delegación"},
      {"Trans_CDeleg", "Administración"},
      {"Trans_DDeleg", "Administración"},
      {"Trans_TipoTrans", "Tipo Transferencia"},
      {"Trans_TTrans", "Transmisión"},
      {"Trans_TAdj", "Adjudicación"},
      {"Trans_Ser", "Servicio"},
      {"Trans_CambSer", "Cambio de Servicio"},
      {"Trans_SerNue", "Cambio de Servicio"},
      {"Trans_MITV", "Motivo I.T.V"},
      {"Ref_uso", "Uso"},
      {"Trans_EsCVta", "El Adquirente es un Compra Venta"},
      {"Trans_NotPrevia", "Notificación previa"},
      {"Trans_CambDom", "Cambio domicilio"},
      {"Trans_CambDom2", "Cambio domicilio 2"},
      {"Trans_NVend", "Vendedor"},
      {"Trans_NDirV", "Vendedor"},
      {"Trans_N2Vend", "2º Vendedor"},
      {"Trans_NDir2V", "2º Vendedor"},
      {"Trans_NCVta", "Compra Venta"},
      {"Trans_NDirCV", "Compra Venta"},
      {"Trans_N2Comp", "2º Comprador"},
      {"Trans_NDir2C", "2º Comprador"},
      {"Trans_Valor", "Valor Vehículo"},
      {"Trans_AnoVal", "Año Valor"},
      {"Trans_VTasa", "Base Imponible"},
      {"Trans_Gravamen", "Gravamen"},
      {"Trans_Cuota", "Cuota Tributaria"},
      {"Trans_Exento", "Exento"},
      {"Trans_NSujeto", "No Sujeto"},
      {"Trans_FLegal", "No Sujeto"},
      {"Trans_ModItp", "Mod. I.T.P"},
      {"Trans_ModIsd", "Mod. I.S.D"},
      {"Trans_NLiqIsd", "Nº Liquidación"},
      {"Trans_Contrato", "Contrato Compra Venta"},
      {"Trans_NFra", "Nº Factura"},
      {"Trans_FecFra", "Fecha Factura"},
      {"Trans_Autonomo", "Autónomo"},
      {"trans_IAE", "Autónomo"},
      {"Trans_PagoCta", "Pago"},
      {"Trans_Bco", "Pago"},
      {"Trans_Cta", "Pago"},
      {"Trans_NifTit", "Pago"},
      {"Trans_NTarj", "Pago"},
      {"Trans_MMCad", "Pago"},
      {"Trans_AACad", "Pago"},
      {"Trans_NomTit", "Pago"},
      {"Trans_Tasa", "Tasa Transferencia"},
      {"Trans_TNot", "Notificación"},
      {"Trans_TCmbSer", "Cambio Servicio"},
      {"Trans_CETrans", "Código Electrónico de Transferencia"},
      {"Trans_CEMAgri", "C.E.M. Agrícola"},
      {"Trans_CET", "C.E.T"},
      {"Trans_CEM", "C.E.T"},
      {"Trans_TpLim", "Limitación de disposición"},
      {"Trans_FinLim", "Limitación de disposición"},
      {"Trans_NumRLim", "Limitación de disposición"},
      {"Trans_FecLim", "Limitación de disposición"},
      {"Trans_DocPC", "Permiso o Licencia de Circulación, en su caso"},
      {"Trans_DocTITV", "Tarjeta de Inspección Técnica con reconocimiento en vigor o Certificado de "
                        "características"},
      {"Trans_DocJITV", "Justificante de los impuestos por Transmisión de vehículos"},
      {"Trans_DocABIV", "Alta y Baja del Impuesto Sobre vehículos de Tracción Mecánica"},
      {"Trans_DocJPUR", "Justificante del pago del último recibo puesto al cobro del Impuesto sobre Vehículos de "
                        "Tracción Mecanica o justificante de Exención"},
      {"Trans_DocATr", "Documento que acredite la transmisión, salvo en solicitudes conjuntas"},
      {"Trans_Otros", "Documentos que se acompañan"},
      {"Trans_Observa", "Observaciones"},
      {"Trans_NifRenting", "Datos Arrendatario"},
      {"Trans_NDirRenting", "Datos Arrendatario"},
      {"Trans_NifCond", "Datos Conductor Habitual"},
      {"Trans_NDirCond", "Datos Conductor Habitual"},
      {"Trans_NifArrendador", "Datos Arrendador"},
      {"Trans_NDirArrendador", "Datos Arrendador"},
  });
  return t;
}

const QStringList& frmDocTransLogica::TiposTransferencia() {
  static const QStringList l = {"0 - Normal o sencilla", QString::fromUtf8("1 - Notificación de venta"),
                                "2 - Interviene Compraventa", QString::fromUtf8("3 - 1ª de transferencia doble"),
                                "4 - Entrega a Compraventa"};
  return l;
}
const QStringList& frmDocTransLogica::TiposTransmision() {
  static const QStringList l = {"0 - Venta",   QString::fromUtf8("1 - Donación"), "2 - Herencia",
                                "3 - Subasta", "4 - Entraga a Com/Vta",           "5 - Otros"};
  return l;
}
const QStringList& frmDocTransLogica::TiposAdjudicacion() {
  static const QStringList l = {"0 - Venta", QString::fromUtf8("1 - Donación"), "2 - Herencia", "3 - Subasta",
                                "4 - Otros"};
  return l;
}
const QStringList& frmDocTransLogica::Servicios() { return documentos::ListaServicios(); }
const QStringList& frmDocTransLogica::MotivosItv() {
  static const QStringList l = {"   - No Consta",
                                QString::fromUtf8("M - Previa Matriculación"),
                                "P - Periodica",
                                QString::fromUtf8("S - Subsanación de defectos"),
                                "V - Voluntaria",
                                "A - Accidente",
                                "G - Peligro para seguridad vial",
                                "T - Transferencia",
                                "E - Transporte Escolar",
                                "F - Minusvalidos",
                                "R - Reforma",
                                "C - Cambio Destino",
                                QString::fromUtf8("D - Duplicado I.T.V."),
                                QString::fromUtf8("H - Rehabilitación"),
                                "X - Exento"};
  return l;
}
const QStringList& frmDocTransLogica::FormasPago() {
  static const QStringList l = {"0 - Efectivo", "1-  E.C. adeudo en cuenta", QString::fromUtf8("2 - Tarjeta de Crédito.")};
  return l;
}

QString frmDocTransLogica::Codigo(const QString& entrada, int caracteres) { return entrada.left(caracteres); }

int frmDocTransLogica::Indice(const QStringList& entradas, const QString& codigo, int caracteres) {
  const QString buscado = codigo.trimmed();
  if (buscado.isEmpty() && caracteres == 1) {
    // A blank code is the first entry's blank (the inspection list's "No Consta").
    for (int i = 0; i < entradas.size(); ++i)
      if (entradas[i].left(1).trimmed().isEmpty()) return i;
    return -1;
  }
  for (int i = 0; i < entradas.size(); ++i)
    if (!buscado.isEmpty() && entradas[i].left(caracteres).trimmed() == buscado) return i;
  return -1;
}

QStringList frmDocTransLogica::ListaExenciones(const QString& prefijoPostal, const QString& provinciaEmpresa) {
  static const QStringList provincia = {QString::fromUtf8("Administraciones públicas"),
                                        "Entidades sin fines lucrativos",
                                        "Cajas de ahorro-obra social",
                                        QString::fromUtf8("Instituto de España y Reales Academias"),
                                        QString::fromUtf8("Cruz Roja Española y O.N.C.E."),
                                        QString::fromUtf8("Obra Pía Santos Lugares"),
                                        QString::fromUtf8("Partidos políticos con representación parlamentaria"),
                                        "Sociedad conyugal",
                                        QString::fromUtf8("Vehículos usados, adquiridos por empresarios para su reventa")};
  static const QStringList madrid = {"45.I.B.1 TRANSMISION EXENTA CONVENIOS INTERNACIONALES",
                                     "45.I.B.17 TRANSMISION VEHICULOS USADOS EMPRESAS COMPRAVENTA",
                                     "45.I.A.a EXENCION SUBJETIVA ESTADO Y ADMINISTRACIONES PUBLICAS",
                                     "45.I.A.b EXENCION SUBJETIVA FUNDACIONES Y OTRAS ENTIDADES SIN FIN LUCRATIVO",
                                     "45.I.A.d IGLESIA CATOLICA Y OTRAS ENTIDADES RELIGIOSAS",
                                     "SUJETO AL IMPUESTO SOBRE SUCESIONES"};
  static const QStringList general = {"Estado de AAP",
                                      "Entidades sen fins lucrativos",
                                      "Obra Social Caixas de Aforro",
                                      QString::fromUtf8("Igrexa Católica e demaís confesións"),
                                      QString::fromUtf8("Instituto de España e reais Academias"),
                                      QString::fromUtf8("Cruz Vermella española e ONCE"),
                                      "Obra Pia dos Santos Lugares",
                                      "Tratados e convenios Internacionais",
                                      "Reventa de vehiculos usados",
                                      "Retracto Legal",
                                      "Aportacions patrimonios discapacitados",
                                      "Aportacions a sociedade conxugal",
                                      QString::fromUtf8("Lei 7/1980 liberdade relixiosa"),
                                      "Lei 24/1992 Ent relixiosas evangelicas",
                                      "Lei 25/1992 Comunidades israelitas",
                                      QString::fromUtf8("Lei 26/1992 Comision islámica")};
  static const QStringList grupo = {"13", "02", "16", "19", "45"};
  if (grupo.contains(provinciaEmpresa.trimmed())) return provincia;
  return prefijoPostal == QLatin1String("28") ? madrid : general;
}

void frmDocTransLogica::Carga() {
  // The case file as loaded: the save goes only under this same one.
  ExpedienteLeido = ComunF12::IdentidadExpediente(c_, Expediente);
  d.clear();
  auto rs = c_.query(QStringLiteral("SELECT * FROM DocTrans WHERE Trans_Exp = ? AND Trans_Ref = ?"),
                     {Expediente, Matricula});
  Nuevo = rs->eof();
  for (const Columna& col : Columnas())
    d[QString::fromLatin1(col.nombre)] =
        ValorLeido(Nuevo ? QVariant() : rs->value(QString::fromLatin1(col.nombre)), col.clase);
  const char* aux[3][2] = {{"Trans_NifRenting", "Trans_NDirRenting"},
                           {"Trans_NifCond", "Trans_NDirCond"},
                           {"Trans_NifArrendador", "Trans_NDirArrendador"}};
  for (int i = 0; i < 3; ++i) {
    Auxiliares[i] = {};
    if (Nuevo) continue;
    Auxiliares[i].nif = TorRCom::TextoNoNulo(rs->value(QString::fromLatin1(aux[i][0])));
    Auxiliares[i].ndir = TorRCom::NumeroNoNulo(rs->value(QString::fromLatin1(aux[i][1]))).toInt();
  }
  // The row as stored, for the save to tell this window's changes from
  // another workstation's.
  leida_.clear();
  if (!Nuevo) {
    for (const Columna& col : Columnas())
      leida_.emplace_back(QString::fromLatin1(col.nombre), rs->value(QString::fromLatin1(col.nombre)));
    for (const auto& par : aux)
      for (const char* n : par) leida_.emplace_back(QString::fromLatin1(n), rs->value(QString::fromLatin1(n)));
  }
  rs.reset();
  if (Nuevo) pon("Trans_Autonomo", QStringLiteral("N"));
  TasasCargadas = {texto("Trans_Tasa"), texto("Trans_TNot"), texto("Trans_TCmbSer")};
  Tag = Nuevo ? QStringLiteral("0") : QStringLiteral("1");
  NotificacionHabilitada = !esCero(texto("Trans_NCVta")) && !esCero(texto("Trans_NVend"));
}

bool frmDocTransLogica::PrimeraActivacion(const QDate& hoy) {
  auto rs = c_.query(QStringLiteral("SELECT Ref_mat, Ref_Valor, Ref_VTasa, Ref_AnoVal, Ref_mar, Ref_ModTipo, Ref_TVeh, "
                                    "Ref_Pla, Ref_pma, Ref_carga, Ref_fcom FROM Referen WHERE Ref_cod = ?"),
                     {Matricula});
  if (rs->eof()) {
    seam::message(QStringLiteral("Debe introducir primero los datos del vehiculo"), kAviso);
    return false;
  }
  auto fechaDe = [&](const char* n) {
    const QDateTime f = TorRCom::FechaNoNula(rs->value(QString::fromLatin1(n)));
    return f.date().year() <= 1900 ? QDate() : f.date();
  };
  Veh = {};
  Veh.matriculacion = fechaDe("Ref_mat");
  Veh.compra = fechaDe("Ref_fcom");
  Veh.valor = TorRCom::NumeroNoNulo(rs->value(QStringLiteral("Ref_Valor"))).toDouble();
  Veh.vtasa = TorRCom::NumeroNoNulo(rs->value(QStringLiteral("Ref_VTasa"))).toDouble();
  Veh.anoVal = TorRCom::NumeroNoNulo(rs->value(QStringLiteral("Ref_AnoVal"))).toInt();
  Veh.marca = TorRCom::TextoNoNulo(rs->value(QStringLiteral("Ref_mar")));
  Veh.modelo = TorRCom::TextoNoNulo(rs->value(QStringLiteral("Ref_ModTipo")));
  if (!Veh.matriculacion.isValid())
    seam::message(QString::fromUtf8("Falta la Fecha de Matriculación del Vehículo"), kAviso);
  else
    Veh.inicioValoracion = Veh.compra.isValid() && Veh.compra < Veh.matriculacion ? Veh.compra : Veh.matriculacion;
  if (Nuevo) {
    pon("Trans_MITV", QStringLiteral("P"));
    pon("Trans_Fecha", hoy);
    pon("Trans_FPres", hoy);
    pon("Trans_Ref", Matricula);
    pon("Trans_Exp", double(Expediente));
    pon("Trans_VTasa", Veh.vtasa);
    pon("Trans_AnoVal", double(Veh.anoVal));
    pon("Trans_Gravamen", 8.0);
    pon("Trans_Valor", Veh.valor);
    pon("Trans_Ser", Codigo(Servicios().first(), 2));
    pon("Trans_TAdj", Codigo(TiposAdjudicacion().first()));
    pon("Trans_TipoTrans", Codigo(TiposTransferencia().first()));
    pon("Trans_TTrans", Codigo(TiposTransmision().first()));
  }
  CalculaCuota();
  ModExpe::AvisoCertificadoTransporte(*rs);
  return true;
}

QString frmDocTransLogica::EtiquetaVehiculo() const {
  return QStringLiteral("TRANSFERENCIA: ") + Veh.marca + QStringLiteral(" - ") + Veh.modelo;
}

double frmDocTransLogica::CuotaFijaAntiguos(const QString& matricula, double cuota, const QDate& fechaTransferencia) {
  auto rs = c_.query(QStringLiteral("SELECT Ref_fcom, Ref_mat, Ref_cilin FROM Referen WHERE Ref_cod = ? AND "
                                    "Ref_Clasif IN ('1000', '1033')"),
                     {matricula});
  if (rs->eof()) return cuota;
  const QDateTime mat = TorRCom::FechaNoNula(rs->value(1)), com = TorRCom::FechaNoNula(rs->value(0));
  QDate ref = mat.date().year() > 1900 ? mat.date() : QDate();
  if (com.date().year() > 1900) ref = com.date();
  const double cc = TorRCom::NumeroNoNulo(rs->value(2)).toDouble();
  rs.reset();
  if (!ref.isValid()) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("Falta la fecha de matriculación del vehículo. Revise la cuota tributaria"));
    return cuota;
  }
  if (cc == 0) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Falta la cilindrada del vehículo. Revise la cuota tributaria"));
    return cuota;
  }
  if (MComVta::AntiguedadAnios(fechaTransferencia, ref) > 15) {
    if (cc < 1200) return 22;
    if (cc < 1600) return 38;
  }
  return cuota;
}

frmDocTransLogica::Cuota frmDocTransLogica::CalculaCuota() {
  Cuota r;
  // Stored in cents, as the window shows it.
  r.cuota = TorRCom::Redondea(numero("Trans_VTasa") * numero("Trans_Gravamen") / 100, 2);
  const QDate f = fecha("Trans_Fecha");
  if (f.isValid() && f >= QDate(2013, 3, 1))
    r.cuota = CuotaFijaAntiguos(Matricula.isEmpty() ? texto("Trans_Ref") : Matricula, r.cuota, f);
  if (marca("Trans_NSujeto")) r.etiqueta = QStringLiteral("CAUCIONAL");
  if (marca("Trans_Exento"))
    r.etiqueta = QStringLiteral("EXENTO");
  else
    r.total = r.cuota;
  pon("Trans_Cuota", r.cuota);
  return r;
}

void frmDocTransLogica::CambiaValor(double valor, const QDate& hoy) {
  const double actual = numero("Trans_VTasa");
  pon("Trans_Valor", valor);
  std::uint8_t porcentaje = 0, edad = 0;
  pon("Trans_VTasa", MComVta::CalculaValorTasacion(Veh.inicioValoracion, valor, actual,
                                                   QStringLiteral("El Valor del Vehículo ha cambiado"), porcentaje,
                                                   edad, hoy));
  CalculaCuota();
}

const std::vector<frmDocTransLogica::Paso>& frmDocTransLogica::Pasos() {
  static const std::vector<Paso> p = {
      {1, "txtCProv", false},    {2, "txtJefatura", false}, {3, "txtCAdmon", false},   {4, "txtCDeleg", false},
      {5, "txtValor", false},    {6, "txtVTasa", false},    {7, "txtTasa", false},     {8, "txtCta", false},
      {9, "txtTNot", false},     {10, "txtTpLim", false},   {11, "chkContrato", false}, {12, "txtNRC", true},
      {13, "txtNifTit", true},   {14, "txtN2Vend", true},   {15, "txtNComp", true},    {16, "txtTNot", true},
      {17, "Cmbfpago", true},    {18, "txtFecFac", true},
  };
  return p;
}

QString frmDocTransLogica::ValidaCampos(const QString& control, bool todos) {
  pasoValor_ = false;
  for (const Paso& p : Pasos()) {
    if (p.soloTodos && !todos) continue;
    if (!todos && control.compare(QString::fromLatin1(p.control), Qt::CaseInsensitive) != 0) continue;
    switch (p.numero) {
      case 1: {
        QString cod = texto("Trans_CPro").trimmed();
        if (cod.isEmpty()) cod = QStringLiteral("0");
        const QString nombre = Provincia ? Provincia(cod) : QString();
        pon("Trans_CPro", cod);
        if (cod.isEmpty() || nombre.isEmpty()) return QStringLiteral("txtCProv");
        pon("Trans_Jef", nombre);
        break;
      }
      case 2:
        if (texto("Trans_Jef").trimmed().isEmpty()) {
          seam::message(QString::fromUtf8("La Jefatura de Tráfico no puede estar en blanco"), kAviso);
          return QStringLiteral("txtJefatura");
        }
        break;
      case 3: {
        QString cod = texto("Trans_CAdmon");
        const QString nombre = Administracion ? Administracion(QStringLiteral("0"), cod) : QString();
        pon("Trans_CAdmon", cod);
        if (cod.trimmed().isEmpty()) return QStringLiteral("txtCAdmon");
        pon("Trans_DAdmon", nombre);
        break;
      }
      case 4: {
        // The administrations are those of the delegation: without one
        // there is nothing to look the code up in.
        static const QRegularExpression digitos(QStringLiteral("^\\s*\\d+\\s*$"));
        if (!digitos.match(texto("Trans_CAdmon")).hasMatch()) {
          seam::message(QString::fromUtf8("Debe indicar antes la Delegación de Hacienda."), kAviso);
          return QStringLiteral("txtCAdmon");
        }
        QString cod = texto("Trans_CDeleg");
        const QString nombre = Administracion ? Administracion(texto("Trans_CAdmon"), cod) : QString();
        pon("Trans_CDeleg", cod);
        if (cod.trimmed().isEmpty()) return QStringLiteral("txtCDeleg");
        pon("Trans_DDeleg", nombre);
        break;
      }
      case 5:
        if (numero("Trans_Valor") == 0) {
          if (!pregunta(QString::fromUtf8("El Valor del vehículo no puede ser 0") + "\r\n" +
                        QString::fromUtf8("¿Desea Guardar los datos igualmente?")))
            return QStringLiteral("txtValor");
        } else {
          pasoValor_ = true;
        }
        break;
      case 6:
        // Only after the value was checked and was not 0; the focus goes to
        // the value, where the taxable value comes from.
        if (!pasoValor_) break;
        if (numero("Trans_VTasa") == 0 &&
            !pregunta(QString::fromUtf8("El Valor de tasación del vehículo no puede ser 0") + "\r\n" +
                      QString::fromUtf8("¿Desea Guardar los datos igualmente?")))
          return QStringLiteral("txtValor");
        break;
      case 7: {
        const QString t = texto("Trans_Tasa").trimmed();
        if (t.isEmpty()) {
          if (!pregunta(QString::fromUtf8("No ha rellenado la Tasa. ¿Desea continuar de todas Formas?")))
            return QStringLiteral("txtTasa");
        } else if (MComVta::CompruebaNumeroTasa(t).isEmpty() &&
                   !pregunta(QString::fromUtf8("No se ha podido validar la Tasa. ¿Desea continuar de todas Formas?"))) {
          return QStringLiteral("txtTasa");
        }
        break;
      }
      case 8: {
        const QString ban = texto("Trans_Bco").trimmed(), cta = texto("Trans_Cta").trimmed();
        QString calculados;
        if (!(ban + cta).isEmpty() && !Mutilidades::CompruebaCcc(ban, cta, calculados) &&
            !pregunta("La cuenta bancaria " + ban + " " + cta + QString::fromUtf8(" es errónea.") + "\r\n" +
                      QString::fromUtf8("¿Desea continuar de todas formas?")))
          return QStringLiteral("txtBan");
        break;
      }
      case 9: {
        if (todos && !NotificacionHabilitada) break;
        const QString t = texto("Trans_TNot").trimmed();
        if (t.isEmpty()) {
          if (!pregunta(QString::fromUtf8("No ha rellenado la Tasa de la Notificación. ¿Desea continuar de todas Formas?")))
            return QStringLiteral("txtTNot");
        } else if (MComVta::CompruebaNumeroTasa(t).isEmpty() &&
                   !pregunta(QString::fromUtf8(
                       "No se ha podido validar la Tasa de la Notificación. ¿Desea continuar de todas Formas?"))) {
          return QStringLiteral("txtTNot");
        }
        break;
      }
      case 10: {
        const QString tipo = texto("Trans_TpLim").trimmed();
        if (tipo.isEmpty()) {
          pon("Trans_FecLim", QDate());
          pon("Trans_NumRLim", QString());
          pon("Trans_FinLim", QString());
        } else if (tipo.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0) {
          pon("Trans_FinLim", QStringLiteral("EXENTO PR IEDMT "));
        }
        break;
      }
      case 11:
        if (marca("Trans_Contrato")) {
          pon("Trans_NFra", QString());
          pon("Trans_FecFra", QDate());
          pon("Trans_Autonomo", QStringLiteral("N"));
          pon("trans_IAE", QString());
        }
        break;
      case 12:
        if (texto("Trans_NFra").trimmed().isEmpty()) pon("Trans_FecFra", QDate());
        break;
      case 13:
        if (!(texto("Trans_Bco").trimmed() + texto("Trans_Cta").trimmed()).isEmpty() &&
            texto("Trans_NifTit").trimmed().isEmpty()) {
          seam::message(QStringLiteral("No ha cubierto el N.I.F. del titular de la cuenta."), kAviso);
          return QStringLiteral("txtNifTit");
        }
        break;
      case 14:
        for (const char* n : {"Trans_N2Comp", "Trans_NVend", "Trans_NCVta", "Trans_N2Vend"})
          if (texto(n).trimmed().isEmpty()) pon(n, QStringLiteral("0"));
        for (const char* n : {"Trans_NDirV", "Trans_NDir2V", "Trans_NDirCV", "Trans_NDir2C"})
          if (numero(n) < 0) pon(n, 0.0);
        break;
      case 15:
        if (esCero(texto("Trans_NVend")) && esCero(texto("Trans_NCVta"))) {
          seam::message(QStringLiteral("Debe seleccionar almenos un vendedor"), kAviso);
          return QStringLiteral("txtNComp");
        }
        break;
      case 16:
        // The buyer is the case file's client, always there.
        NotificacionHabilitada = !esCero(texto("Trans_NCVta")) && !esCero(texto("Trans_NVend"));
        if (!NotificacionHabilitada) {
          // The notification's fee goes back to the stock with the save.
          pon("Trans_TNot", QString());
        }
        break;
      case 17: {
        const QString pago = texto("Trans_PagoCta").trimmed();
        auto limpia = [&](std::initializer_list<const char*> cols) {
          for (const char* n : cols) pon(n, n[6] == 'M' || n[6] == 'A' ? QVariant(0.0) : QVariant(QString()));
        };
        if (pago == QLatin1String("0")) {
          limpia({"Trans_NTarj", "Trans_MMCad", "Trans_AACad", "Trans_NomTit", "Trans_Bco", "Trans_Cta",
                  "Trans_NifTit"});
        } else if (pago == QLatin1String("1")) {
          limpia({"Trans_NTarj", "Trans_MMCad", "Trans_AACad"});
        } else {
          limpia({"Trans_Bco", "Trans_Cta", "Trans_NifTit"});
        }
        break;
      }
      case 18:
        if (!texto("Trans_NFra").trimmed().isEmpty() && !marca("Trans_Contrato") && !fecha("Trans_FecFra").isValid()) {
          ModMsgBox::MuestraMensaje(QStringLiteral("La Fecha de la duderea debe tener contenido."));
          return QStringLiteral("txtFecFac");
        }
        break;
      default: break;
    }
  }
  return {};
}

bool frmDocTransLogica::GrabaDocumento() {
  Foco = ValidaCampos({}, true);
  if (!Foco.isEmpty()) return false;
  pon("Trans_Exp", double(Expediente));
  pon("Trans_Ref", Matricula);
  const db::Record fila = editada();
  QStringList cols;
  db::Params v;
  for (const auto& [col, valor] : fila) {
    cols << col;
    v << valor;
  }
  {
    db::Transaction t(c_);
    // The stock first (every unit over fees and documents takes it first):
    // a fee put in a field here and taken meanwhile elsewhere stops the save.
    const QString rehusada = Tasas.CompruebaAlGrabar(Expediente, CamposTasa(), c_);
    if (!rehusada.isEmpty()) {
      t.rollback();
      seam::message(rehusada, kAviso);
      Foco = QStringLiteral("txtTasa");
      return false;
    }
    c_.lockNumbering(QStringLiteral("DocTrans"));
    // The case file held until the commit: one deleted meanwhile (its fees
    // freed with it) gets no document.
    if (const db::ParentHold h = db::holdParent(c_, ComunF12::PadreExpediente(Expediente, ExpedienteLeido)); !h) {
      t.rollback();
      seam::message(h.refusal(), kAviso);
      Foco = QStringLiteral("txtExpediente");
      return false;
    }
    const bool existe = !c_.query(QStringLiteral("SELECT Trans_Exp FROM DocTrans WHERE Trans_Exp = ? AND Trans_Ref = ?"),
                                  {Expediente, Matricula})
                             ->eof();
    if (Nuevo && existe) {
      t.rollback();
      seam::message(QString::fromUtf8("Otro puesto ha grabado la transferencia de este expediente mientras la editaba. "
                                      "No se ha grabado nada; vuelva a abrir el documento."),
                    kAviso);
      Foco = QStringLiteral("txtExpediente");
      return false;
    }
    // One transfer row per case file: a row under another plate goes, and
    // the fees it named that no other document of the case file names go
    // back to the stock with it.
    ModTasas::BorraDocumento(QStringLiteral("DocTrans"),
                             QStringLiteral("Trans_Exp = ? AND (Trans_Ref <> ? OR Trans_Ref IS NULL)"),
                             {Expediente, Matricula}, Expediente, c_);
    if (!Nuevo && !existe) {
      // Deleted by another workstation since it was loaded: not undone.
      t.rollback();
      seam::message(QString::fromUtf8("Otro puesto ha borrado la transferencia de este expediente mientras la editaba. "
                                      "No se ha grabado nada."),
                    kAviso);
      Foco = QStringLiteral("txtExpediente");
      return false;
    }
    if (!existe) {
      // New: written whole.
      QStringList marcas;
      for (qsizetype i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
      c_.execute("INSERT INTO DocTrans (" + cols.join(',') + ") VALUES (" + marcas.join(',') + ")", v);
    } else {
      // Only what this window changed; a column changed meanwhile both here
      // and by another workstation refuses the whole save.
      const db::RecordSave r = db::saveRecord(
          c_, {QStringLiteral("DocTrans"), QStringLiteral("Trans_Exp = ? AND Trans_Ref = ?"), {Expediente, Matricula}},
          leida_, fila);
      if (r.outcome == db::RecordSave::Conflict || r.outcome == db::RecordSave::Missing) {
        t.rollback();
        // The fields by their captions, each once (a field of two columns).
        QStringList campos = db::captionsOf(r.conflicts, Titulos());
        campos.removeDuplicates();
        seam::message(r.outcome == db::RecordSave::Missing
                          ? QString::fromUtf8("Otro puesto ha borrado la transferencia de este expediente mientras la "
                                              "editaba. No se ha grabado nada.")
                          : db::textoModificadoPorOtro(QStringLiteral("La transferencia"), campos),
                      kAviso);
        Foco = QStringLiteral("txtExpediente");
        return false;
      }
    }
    ComunF12::GrabaFechaPresentacion(c_, Expediente, fecha("Trans_FPres"), PantaSiga, ExpeSiga);
    // The fees the stored row named, or this window took, that the saved
    // one does not.
    Tasas.SueltaAlGrabar(Expediente, {TasasCargadas[0], TasasCargadas[1], TasasCargadas[2]}, c_);
    t.commit();
  }
  Tasas.Grabado();
  Nuevo = false;
  leida_ = fila;
  TasasCargadas = {texto("Trans_Tasa"), texto("Trans_TNot"), texto("Trans_TCmbSer")};
  if (!esCero(texto("Trans_NCVta")) && !esCero(texto("Trans_NVend")))
    seam::message(QStringLiteral("Recuerde: ") + "\r\n\r\n" +
                      QStringLiteral("   En Transferencias simultaneas Mod. 620 exento en primera parte ") + "\r\n\r\n",
                  kAviso);
  if (seam::message(QString::fromUtf8("¿Desea imprimir la ") + TextoSolicitud() + "?", 4 + 64) == seam::Yes) Imprime();
  Tag = QStringLiteral("1");
  return true;
}

db::Record frmDocTransLogica::editada() const {
  db::Record r;
  for (const Columna& col : Columnas())
    r.emplace_back(QString::fromLatin1(col.nombre), valorGrabado(d.value(QString::fromLatin1(col.nombre)), col.clase));
  // The six columns of the auxiliary parties, in their order.
  const char* aux[3][2] = {{"Trans_NifRenting", "Trans_NDirRenting"},
                           {"Trans_NifCond", "Trans_NDirCond"},
                           {"Trans_NifArrendador", "Trans_NDirArrendador"}};
  for (int i = 0; i < 3; ++i) {
    r.emplace_back(QString::fromLatin1(aux[i][0]), Auxiliares[i].nif);
    r.emplace_back(QString::fromLatin1(aux[i][1]), Auxiliares[i].ndir);
  }
  return r;
}

int frmDocTransLogica::TipoSolicitud() const {
  const QString k = texto("Trans_TipoTrans").trimmed();
  return k == QLatin1String("1") || k == QLatin1String("4") ? 2 : 1;
}

QString frmDocTransLogica::TextoSolicitud() const {
  return TipoSolicitud() == 2 ? QString::fromUtf8("Notificación de Transmisión")
                              : QStringLiteral("solicitud de transferencia");
}

void frmDocTransLogica::Imprime() {
  auto& f = documentos::Impresion().ImprimeSolicitud;
  if (f) f(Expediente, TipoSolicitud());
}

bool frmDocTransLogica::Borra() {
  if (!pregunta(QString::fromUtf8("Está a punto de eliminar la transferencia ¿Desea Continuar?"))) return false;
  db::Transaction t(c_);
  c_.lockNumbering(QStringLiteral("FicTasas"));
  // The fees the stored row names go back to the stock with it, and those
  // this window took.
  ModTasas::BorraDocumento(QStringLiteral("DocTrans"), QStringLiteral("Trans_Exp = ? AND Trans_Ref = ?"),
                           {Expediente, Matricula}, Expediente, c_);
  Tasas.SueltaAlGrabar(Expediente, {}, c_);
  ComunF12::GrabaFechaPresentacion(c_, Expediente, QDate(), PantaSiga, ExpeSiga);
  t.commit();
  Tasas.Grabado();
  Tag = QStringLiteral("0");
  return true;
}

bool frmDocTransLogica::PuedeSalir(const std::array<QString, 3>& enCampos) {
  for (int i = 0; i < 3; ++i)
    if (!ModTasas::AvisoTasaSinGrabar(enCampos[i], TasasCargadas[i], Expediente, Nuevo, c_)) return false;
  Tasas.Deja(Expediente, c_);
  return true;
}

std::vector<ModTasas::TasasVentana::Campo> frmDocTransLogica::CamposTasa() const {
  // The notification's field lists the picker kind "N", the others "T".
  static const char* const kColumnas[3][2] = {{"Trans_Tasa", "T"}, {"Trans_TNot", "N"}, {"Trans_TCmbSer", "T"}};
  std::vector<ModTasas::TasasVentana::Campo> r;
  for (int i = 0; i < 3; ++i)
    r.push_back({"DocTrans." + QString::fromLatin1(kColumnas[i][0]), texto(kColumnas[i][0]),
                 TasasCargadas[std::size_t(i)], QString::fromLatin1(kColumnas[i][1])});
  return r;
}

void frmDocTransLogica::CambioServicio(bool marcado, QString& tasaNotificacion, QString& tasaCambio) {
  pon("Trans_CambSer", marcado);
  // The fee that goes leaves its field as an emptied field's does: a stored
  // one goes back with the save, one this window took at once.
  auto suelta = [&](QString& tasa, const char* columna) {
    Tasas.Cambia(Expediente, QStringLiteral("T"), "DocTrans." + QString::fromLatin1(columna), tasa, QString(), false, c_);
    tasa.clear();
    pon(columna, QString());
  };
  if (marcado) {
    suelta(tasaNotificacion, "Trans_TNot");
  } else {
    suelta(tasaCambio, "Trans_TCmbSer");
    pon("Trans_SerNue", QString());
  }
}

QString frmDocTransLogica::SqlBuscaApellido(const QString& apellido) {
  return "SELECT dir_nif, " + ComunF::NombreCompletoSql(QStringLiteral("dir_nom"), QString()) +
         " FROM Rakoval.dbo.DirCon WHERE dir_Ape1 LIKE " + db::quote(parties::PatronLiteral(apellido) + "%") +
         parties::kEscape;
}

std::optional<frmDocTransLogica::Persona> frmDocTransLogica::LeePersona(const QString& nif, int ndir) {
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT " + ComunF::NombreCompletoSql(QStringLiteral("dir_nom"), QStringLiteral("d")) +
          ", d.Dir_NifRep, d.Dir_NomRep FROM rakoval.dbo.DirCon d WHERE d.Dir_Nif = ? AND d.Dir_NDir = ?",
      {nif.trimmed(), ndir});
  if (rs->eof()) return std::nullopt;
  return Persona{TorRCom::TextoNoNulo(rs->value(0)), TorRCom::TextoNoNulo(rs->value(1)),
                 TorRCom::TextoNoNulo(rs->value(2))};
}

void frmDocTransLogica::CargaDatosVendedor(const QString& nif, int ndir) {
  pon("Trans_Autonomo", QStringLiteral("N"));
  pon("trans_IAE", QString());
  auto rs = c_.query(QStringLiteral("SELECT Autonomo, Cli_IAE FROM Clientes WHERE Cli_Nif = ? AND Cli_NDirCli = ? "
                                    "ORDER BY Cli_cod"),
                     {nif.trimmed(), ndir});
  if (rs->eof()) return;
  pon("Trans_Autonomo", TorRCom::TextoNoNulo(rs->value(0)));
  pon("trans_IAE", TorRCom::TextoNoNulo(rs->value(1)));
}

bool frmDocTransLogica::CargaComprador(QString& nif, QString& nombre) {
  auto rs = c_.query("SELECT Clientes.Cli_Nif, " + ComunF::NombreCompletoSql(QStringLiteral("Cli_nom"), QStringLiteral("d")) +
                         " FROM Clientes " + ComunF::JoinDirConSql(QStringLiteral("d"), QStringLiteral("C")) +
                         " WHERE Clientes.Cli_cod = ?",
                     {CodCli});
  if (rs->eof()) {
    seam::message(QString::fromUtf8("El cliente con Código: ") + QString::number(CodCli) + "\r\n" +
                      QString::fromUtf8("No está Creado. Salga de formulario e intentelo de nuevo "),
                  16);
    return false;
  }
  nif = TorRCom::TextoNoNulo(rs->value(0));
  nombre = TorRCom::TextoNoNulo(rs->value(1));
  return true;
}
