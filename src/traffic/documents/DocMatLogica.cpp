#include "traffic/documents/DocMatLogica.h"

#include "casefiles/routines/DocumentosGestion.h"
#include "foundation/ComunF12.h"
#include "db/RecordSave.h"
#include "casefiles/routines/ModExpeVarios.h"
#include "foundation/ComunF.h"
#include "foundation/ComunFMatriculacion.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/Impresion.h"
#include "traffic/documents/ModTasas.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QDateTime>

namespace {

using C = frmDocMatLogica::Clase;
constexpr int kAviso = 64;
constexpr int kError = 16;

QString u(const char* s) { return QString::fromUtf8(s); }

using documentos::ValorGrabado;
using documentos::ValorLeido;

QVariant fechaGrabada(const QDate& f) { return QDateTime(f.isValid() ? f : db::emptyDate(), QTime(0, 0)); }
QVariant fechaGrabada(const QDateTime& f) { return f.isValid() ? QVariant(f) : fechaGrabada(QDate()); }
// A date and time read back; null for no date.
QDateTime fechaHora(const QVariant& v) {
  const QDateTime f = TorRCom::FechaNoNula(v);
  return f.date().year() <= 1900 ? QDateTime() : f;
}

bool pregunta(const QString& texto) { return seam::message(texto, 4 + 64) == seam::Yes; }

}  // namespace

const std::vector<frmDocMatLogica::Columna>& frmDocMatLogica::Columnas() {
  static const std::vector<Columna> c = {
      {"Mat_Exp", C::Numero},        {"Mat_Ref", C::Texto},        {"Mat_TMatri", C::Texto},
      {"Mat_Ser", C::Texto},         {"Mat_TVeh", C::Texto},       {"Mat_MedioTrans", C::Texto},
      {"Mat_Proc", C::Texto},        {"Mat_VNuevo", C::Texto},     {"Mat_VUsado", C::Texto},
      {"Mat_Fecha", C::Fecha},       {"Mat_FCadITV", C::Fecha},    {"Mat_CPro", C::Texto},
      {"Mat_Jef", C::Texto},         {"Mat_Tasa", C::Texto},       {"Mat_FPres", C::Fecha},
      {"Mat_CEMat", C::Texto},       {"Mat_CEMAgri", C::Texto},    {"Mat_CambDom", C::FlagSN},
      {"Mat_CImp", C::Texto},        {"Mat_BImpo", C::Numero},     {"Mat_Gravamen", C::Numero},
      {"Mat_Deduc", C::Numero},      {"Mat_FNum", C::Flag10},      {"Mat_PlanPre", C::Flag10},
      {"Mat_MatVAnt", C::Texto},     {"Mat_Exento", C::Flag10},    {"Mat_ClExen", C::Texto},
      {"Mat_NSujeto", C::Flag10},    {"Mat_ClaveF", C::Texto},     {"Mat_NRC", C::Texto},
      {"Mat_FecOper", C::Fecha},     {"Mat_CAdmon", C::Texto},     {"Mat_PagoCta", C::Texto},
      {"Mat_Banco", C::Texto},       {"Mat_Cta", C::Texto},        {"Mat_NTarj", C::Texto},
      {"Mat_MMCad", C::Texto},       {"Mat_AACad", C::Texto},      {"Mat_NTrim", C::Numero},
      {"Mat_TarTri", C::Numero},     {"Mat_IVTMSat", C::Flag10},   {"Mat_NIF2T", C::Texto},
      {"Mat_NDir2T", C::Numero},     {"Mat_NIF3T", C::Texto},      {"Mat_NDir3T", C::Numero},
      {"Mat_TITV", C::Flag10},       {"Mat_CMVM", C::Flag10},      {"Mat_ALIV", C::Flag10},
      {"Mat_ALIEMT", C::Flag10},     {"Mat_Otros1", C::Texto},     {"Mat_Otros2", C::Texto},
      {"Mat_Observa", C::Texto},     {"Mat_VehImp", C::Flag10},    {"Mat_NVend", C::Texto},
      {"Mat_NDirV", C::Numero},
  };
  return c;
}

const std::vector<std::pair<QString, QString>>& frmDocMatLogica::Titulos() {
  // A box with no label of its own takes the check box or label it stands
  // beside, else its group's title; the lessee and the driver, the
  // auxiliary data's labels.
  static const std::vector<std::pair<QString, QString>> t = Mutilidades::TitulosDeEtiquetas({
      {"Mat_Exp", "Expediente"},
      {"Mat_Ref", "Matrícula"},
      {"Mat_TMatri", "Tipo matriculación"},
      {"Mat_Ser", "Servicio"},
      {"Mat_TVeh", "Tipo vehículo"},
      {"Mat_MedioTrans", "Medio de transporte"},
      {"Mat_Proc", "Procedencia"},
      {"Mat_VNuevo", "Vehículo nuevo"},
      {"Mat_VUsado", "Vehículo usado"},
      {"Mat_Fecha", "F. Matriculación"},
      {"Mat_FCadITV", "Caducidad I.T.V"},
      {"Mat_CPro", "Jefatura"},
      {"Mat_Jef", "Jefatura"},
      {"Mat_Tasa", "Tasa"},
      {"Mat_FPres", "F. Presentación"},
      {"Mat_CEMat", "C.E.M"},
      {"Mat_CEMAgri", "C.E.M. Agrícola"},
      {"Mat_CambDom", "Cambio Domicilio"},
      {"Mat_CImp", "Datos Modelo 576"},
      {"Mat_BImpo", "Base Imponible"},
      {"Mat_Gravamen", "Tipo"},
      {"Mat_Deduc", "Deducción"},
      {"Mat_FNum", "Familia Numerosa"},
      {"Mat_PlanPre", "Acogido al Plan Prever"},
      {"Mat_MatVAnt", "Matrícula anterior"},
      {"Mat_Exento", "Exento"},
      {"Mat_ClExen", "Exento"},
      {"Mat_NSujeto", "No Sujeto"},
      {"Mat_ClaveF", "No Sujeto"},
      {"Mat_NRC", "N.R.C"},
      {"Mat_FecOper", "F. Operación"},
      {"Mat_CAdmon", "Administración"},
      {"Mat_PagoCta", "Cuota a Ingresar en la Agencia Tributaria"},
      {"Mat_Banco", "Cuota a Ingresar en la Agencia Tributaria"},
      {"Mat_Cta", "Cuota a Ingresar en la Agencia Tributaria"},
      {"Mat_NTarj", "Cuota a Ingresar en la Agencia Tributaria"},
      {"Mat_MMCad", "Cuota a Ingresar en la Agencia Tributaria"},
      {"Mat_AACad", "Cuota a Ingresar en la Agencia Tributaria"},
      {"Mat_NTrim", "Trimestres"},
      {"Mat_TarTri", "Tarifa"},
      {"Mat_IVTMSat", "IVTM Satisfecho"},
      {"Mat_NIF2T", "N.I.F. 2º titular"},
      {"Mat_NDir2T", "N.I.F. 2º titular"},
      {"Mat_NIF3T", "N.I.F. 3º titular"},
      {"Mat_NDir3T", "N.I.F. 3º titular"},
      {"Mat_TITV", "Tarjeta de inspección técnica o certificado de características"},
      {"Mat_CMVM", "Certificado para matricula de vehículos a motor o certificado de adeudo (cuando proceda)"},
      {"Mat_ALIV", "Auto-liquidación del Impuesto sobre vehículos de tracción mecánica o justificante de su "
                   "exención o no sujección"},
      {"Mat_ALIEMT", "Auto-liquidación del Impuesto especial sobre determinados medios de transporte o "
                     "declaración de no sujección o exención del mismo"},
      {"Mat_Otros1", "Documentos que se acompañan"},
      {"Mat_Otros2", "Documentos que se acompañan"},
      {"Mat_Observa", "Observaciones"},
      {"Mat_VehImp", "Vehículo importado"},
      {"Mat_NVend", "Vehículo importado"},
      {"Mat_NDirV", "Vehículo importado"},
      {"Mat_NifRenting", "N.I.F. Arrendatario"},
      {"Mat_NDirRenting", "N.I.F. Arrendatario"},
      {"Mat_Renting", "N.I.F. Arrendatario"},
      {"Mat_FIniRenting", "Fecha Inicio Renting"},
      {"Mat_FFinRenting", "Fecha Fin Renting"},
      {"Mat_NifCond", "N.I.F. Conductor habitual"},
      {"Mat_NDirCond", "N.I.F. Conductor habitual"},
      {"Mat_FIniCond", "Fecha Inicio"},
      {"Mat_FFinCond", "Fecha Fin"},
  });
  return t;
}

const QStringList& frmDocMatLogica::TiposMatriculacion() {
  static const QStringList l = {u("1 - Tipo definitiva"),
                                u("2 - Definitivamente desde origen temporal"),
                                u("3 - Definitivamente desde origen turístico"),
                                u("4 - Tipo turístico"),
                                u("5 - Tipo histórico"),
                                u("6 - Tipo diplomático"),
                                u("7 - Tipo reservada"),
                                u("8 - Rematricular"),
                                u("9 - Tipo temporal particulares"),
                                u("10- Tipo temporal profesionales"),
                                u("11- Prorrogar matrícula temporal"),
                                u("12- Prorrogar matrícula turística")};
  return l;
}

const QStringList& frmDocMatLogica::Servicios() { return documentos::ListaServicios(); }

const QStringList& frmDocMatLogica::TiposVehiculo() {
  static const QStringList l = {u("0 - Otros"), u("1 - Cliclomotor"), u("2 - Remolques")};
  return l;
}
const QStringList& frmDocMatLogica::MediosTransporte() {
  static const QStringList l = {u("0 - Nuevo"), u("1 - Usado"), u("2 - Adquirido en la U.E")};
  return l;
}
const QStringList& frmDocMatLogica::Procedencias() {
  static const QStringList l = {u("0 - Importación C.E.E."), u("1 - Fabricación Nacional"),
                                u("2 - Importación países no UE"), u("3 - Subasta")};
  return l;
}
const QStringList& frmDocMatLogica::VehiculosNuevos() {
  static const QStringList l = {u("1 - Adquirido en España"), u("2 - Adq en Est. UE distinto"),
                                u("3 - Adq en Est. no miembro UE")};
  return l;
}
const QStringList& frmDocMatLogica::VehiculosUsados() {
  static const QStringList l = {u("1 - Matriculado Est UE distinto España"), u("2 - Matriculado en Canarias"),
                                u("3 - Matriculado Ceuta y Melilla"), u("4 - Matriculado Estado no comunitario"),
                                u("5 - Otros.")};
  return l;
}
const QStringList& frmDocMatLogica::CausasImponible() {
  static const QStringList l = {u("1 - Primera matric. definitiva en España"),
                                u("2 - Circulación o utilización en España sin sol. matr. definitiva"),
                                u("3 - Modificación de circunstancias o requisitos."),
                                u("4 - Traslado desde Canarias a la Península o islas Baleares."),
                                u("5 - Renuncia a beneficios fiscales reconocidos por la Admon trib.")};
  return l;
}
const QStringList& frmDocMatLogica::FormasPago() {
  static const QStringList l = {u("0 - Efectivo"), u("1-  E.C. adeudo en cuenta"), u("2 - Tarjeta de Crédito.")};
  return l;
}
const QStringList& frmDocMatLogica::Exenciones() {
  static const QStringList l = {u("ALQU - Alquiler de vehículo"),   u("FAMN - Familia Numerosa"),
                                u("MINU - Minusvalía del titular"), u("TAXI -  Servicio de Taxi"),
                                u("AESC - Servicio de Autoescuela"), u("RESI - Cambio Residencia Extranjero")};
  return l;
}

QString frmDocMatLogica::Codigo(const QString& entrada, int caracteres) { return entrada.left(caracteres); }

int frmDocMatLogica::Indice(const QStringList& entradas, const QString& codigo, int caracteres) {
  const QString buscado = codigo.trimmed();
  if (buscado.isEmpty()) return -1;
  for (int i = 0; i < entradas.size(); ++i)
    if (entradas[i].left(caracteres).trimmed() == buscado) return i;
  return -1;
}

int frmDocMatLogica::NumeroServicio(const QString& servicio) {
  return servicio.section('-', 0, 0).trimmed().toInt();
}

// ---- load -----------------------------------------------------------------------------

bool frmDocMatLogica::Carga(const QDate& hoy) {
  // The case file as loaded: the save goes only under this same one.
  ExpedienteLeido = ComunF12::IdentidadExpediente(c_, Expediente);
  d.clear();
  auto rs = c_.query(QStringLiteral("SELECT * FROM DocMat WHERE Mat_Exp = ? AND Mat_Ref = ?"), {Expediente, Matricula});
  Nuevo = rs->eof();
  for (const Columna& col : Columnas())
    d[QString::fromLatin1(col.nombre)] =
        ValorLeido(Nuevo ? QVariant() : rs->value(QString::fromLatin1(col.nombre)), col.clase);
  Arrendatario = Conductor = {};
  leida_.clear();
  if (!Nuevo) {
    for (const Columna& col : Columnas())
      leida_.emplace_back(QString::fromLatin1(col.nombre), rs->value(QString::fromLatin1(col.nombre)));
    for (const char* n : {"Mat_NifRenting", "Mat_NDirRenting", "Mat_FIniRenting", "Mat_FFinRenting", "Mat_NifCond",
                          "Mat_NDirCond", "Mat_FIniCond", "Mat_FFinCond", "Mat_Renting"})
      leida_.emplace_back(QString::fromLatin1(n), rs->value(QString::fromLatin1(n)));
    Arrendatario = {TorRCom::TextoNoNulo(rs->value("Mat_NifRenting")),
                    TorRCom::NumeroNoNulo(rs->value("Mat_NDirRenting")).toInt(),
                    fechaHora(rs->value("Mat_FIniRenting")), fechaHora(rs->value("Mat_FFinRenting"))};
    Conductor = {TorRCom::TextoNoNulo(rs->value("Mat_NifCond")), TorRCom::NumeroNoNulo(rs->value("Mat_NDirCond")).toInt(),
                 fechaHora(rs->value("Mat_FIniCond")), fechaHora(rs->value("Mat_FFinCond"))};
  }
  rs.reset();
  DeduccionMayor = false;
  for (const char* n : {"Mat_NIF2T", "Mat_NIF3T"})
    if (texto(n).trimmed().isEmpty()) pon(n, QStringLiteral("0"));
  TasaCargada = texto("Mat_Tasa");
  if (Nuevo) {
    pon("Mat_Fecha", hoy);
    pon("Mat_Ref", Matricula);
    pon("Mat_Exp", double(Expediente));
    pon("Mat_PagoCta", Codigo(FormasPago()[0]));
    pon("Mat_MedioTrans", Codigo(MediosTransporte()[0]));
    pon("Mat_Proc", Codigo(Procedencias()[0]));
    pon("Mat_Ser", Codigo(Servicios()[0], 2));
    pon("Mat_TVeh", Codigo(TiposVehiculo()[0]));
    pon("Mat_CImp", Codigo(CausasImponible()[0]));
    pon("Mat_IVTMSat", true);
  } else {
    CargaNombres();
    for (const char* n : {"Mat_MMCad", "Mat_AACad"})
      if (texto(n).trimmed() == QLatin1String("0")) pon(n, QString());
    if (!texto("Mat_MatVAnt").trimmed().isEmpty()) DeduccionMayor = DeduccionIncrementada(texto("Mat_MatVAnt"));
  }

  // The vehicle.
  auto v = c_.query(QStringLiteral("SELECT Ref_mar, Ref_ModTipo, Ref_mat, Ref_Valor, Ref_Epigrafe, Ref_Pla, Ref_pma, "
                                   "Ref_carga, Ref_com, Ref_cilin, Ref_fcom FROM Referen WHERE Ref_cod = ?"),
                    {Matricula});
  if (v->eof()) {
    seam::message(QStringLiteral("Debe introducir primero los datos del vehiculo"), kAviso);
    return false;
  }
  if (Nuevo) {
    pon("Mat_VUsado", QString());
    pon("Mat_VNuevo", Codigo(VehiculosNuevos()[0]));
    pon("Mat_NTrim", 4.0);
    const QDate mat = ValorLeido(v->value("Ref_mat"), C::Fecha).toDate();
    if (mat.isValid()) {
      const QDate f = mat < hoy.addDays(-30) ? hoy : mat;
      pon("Mat_Fecha", f);
      pon("Mat_NTrim", double(TrimestresPendientes(f)));
    }
    pon("Mat_BImpo", TorRCom::NumeroNoNulo(v->value("Ref_Valor")).toDouble());
    const QVariant epi = v->value("Ref_Epigrafe");
    pon("Mat_Gravamen", epi.isNull() ? 0.0 : ComunF::TipoImpuestoMatriculacion(TorRCom::TextoNoNulo(epi)));
  }
  DatosVehiculo = TorRCom::TextoNoNulo(v->value("Ref_mar")) + ' ' + TorRCom::TextoNoNulo(v->value("Ref_ModTipo"));
  CalculaImpuestoCirculacion();
  CalculaImpuesto();
  ModExpe::AvisoCertificadoTransporte(*v);
  return true;
}

void frmDocMatLogica::PrimeraActivacion() {
  Letras.clear();
  letrasLeidas_.clear();
  Titular.clear();
  clienteLeido_.clear();
  auto rs = c_.query("SELECT Cli_Let, " + ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), {}) +
                         ", Cli_RegId FROM Clientes " + ComunF::JoinDirConSql({}, QStringLiteral("C")) +
                         " WHERE Cli_Cod = ?",
                     {CodCli});
  if (rs->eof()) return;
  Letras = letrasLeidas_ = TorRCom::TextoNoNulo(rs->value(0));
  Titular = TorRCom::TextoNoNulo(rs->value(1));
  clienteLeido_ = {{QStringLiteral("Cli_RegId"), rs->value(2)}};
}

// ---- taxes ----------------------------------------------------------------------------

frmDocMatLogica::Impuesto frmDocMatLogica::CalculaImpuesto() {
  Imp.cuota = 0;
  Imp.aIngresar = 0;
  if (marca("Mat_NSujeto")) return Imp;
  const double base = numero("Mat_BImpo"), tipo = numero("Mat_Gravamen");
  if (marca("Mat_FNum")) {
    Imp.baseReducida = base * 0.5;
    Imp.cuota = Imp.baseReducida * tipo / 100;
  } else {
    Imp.baseReducida = 0;
    Imp.cuota = base * tipo / 100;
  }
  // In cents, as shown and as the payment line of the 576 pays it.
  Imp.cuota = TorRCom::Redondea(Imp.cuota, 2);
  if (marca("Mat_Exento")) return Imp;
  const double resto = TorRCom::Redondea(Imp.cuota - numero("Mat_Deduc"), 2);
  Imp.aIngresar = resto > 0 ? resto : 0;
  return Imp;
}

double frmDocMatLogica::CalculaImpuestoCirculacion() {
  AIngresarAyuntamiento = numero("Mat_NTrim") * numero("Mat_TarTri");
  return AIngresarAyuntamiento;
}

int frmDocMatLogica::TrimestresPendientes(const QDate& f) {
  const int m = f.month();
  return m <= 3 ? 4 : m <= 6 ? 3 : m <= 9 ? 2 : 1;
}

bool frmDocMatLogica::DeduccionIncrementada(const QString& anterior) {
  auto rs = c_.query(QStringLiteral("SELECT Ref_com, Ref_Plomo FROM Referen WHERE Ref_cod = ?"), {anterior.trimmed()});
  if (rs->eof()) return false;
  const QString com = TorRCom::TextoNoNulo(rs->value(0)).trimmed();
  return (com.isEmpty() ? 0 : com.toDouble()) == 1 &&
         TorRCom::TextoNoNulo(rs->value(1)).trimmed() == QLatin1String("N");
}

void frmDocMatLogica::PlanPrever(bool marcado) {
  pon("Mat_PlanPre", marcado);
  if (marcado) {
    pon("Mat_Deduc", DeduccionMayor ? 721.21 : 480.81);
  } else {
    pon("Mat_MatVAnt", QString());
    pon("Mat_Deduc", 0.0);
  }
  CalculaImpuesto();
}

void frmDocMatLogica::FechaMatriculacionIntro() {
  const QDate f = fecha("Mat_Fecha");
  if (c_.query(QStringLiteral("SELECT Mat_Exp FROM DocMat WHERE Mat_Exp = ? AND Mat_Ref = ?"), {Expediente, Matricula})
          ->eof() &&
      f.isValid()) {
    pon("Mat_NTrim", double(TrimestresPendientes(f)));
    CalculaImpuestoCirculacion();
  }
  if (!fecha("Mat_FCadITV").isValid() && f.isValid()) pon("Mat_FCadITV", f.addYears(4));
}

// ---- validation -----------------------------------------------------------------------

QString frmDocMatLogica::ValidaDatos(const QString& campo, bool todos) {
  const auto es = [&](const char* n) { return todos || campo.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
  const QDate fmat = fecha("Mat_Fecha"), fitv = fecha("Mat_FCadITV");
  if (es("txtFCadITV") && fitv.isValid() && fmat.isValid() && fitv < fmat) {
    seam::message(u("La Fecha de caducidad de la ITV no puede ser menor que la fecha de matriculación"), kError);
    return QStringLiteral("txtFCadITV");
  }
  if (es("txtCProv")) {
    QString prov = texto("Mat_CPro").trimmed();
    if (prov.isEmpty()) prov = QStringLiteral("0");
    QString jefatura;
    const QString codigo = Provincia ? Provincia(prov, jefatura) : prov;
    if (codigo.isEmpty() || codigo == QLatin1String("-1")) {
      // A cancelled pick: the province stays empty and nothing is saved.
      pon("Mat_CPro", QString());
      return QStringLiteral("txtCProv");
    }
    pon("Mat_CPro", codigo);
    if (Provincia) pon("Mat_Jef", jefatura);
  }
  if (es("txtJefatura") && texto("Mat_Jef").trimmed().isEmpty()) {
    seam::message(QStringLiteral("Debe introducir la jefatura"), kAviso);
    return QStringLiteral("txtJefatura");
  }
  if (es("txtBImpo") && numero("Mat_BImpo") == 0 &&
      !pregunta(u("La Base Imponible del vehículo no puede ser 0. ¿Desea continuar de todas Formas?")))
    return QStringLiteral("txtBImpo");
  if (es("txtMatVAnt") && marca("Mat_PlanPre")) {
    const QString elegida = EligeMatricula ? EligeMatricula(texto("Mat_MatVAnt")) : texto("Mat_MatVAnt");
    pon("Mat_MatVAnt", elegida);
    if (elegida.trimmed().isEmpty()) {
      seam::message(u("Debe especificar la matricula del vehículo anterior."), kAviso);
      return QStringLiteral("txtMatVAnt");
    }
    if (!todos) {
      DeduccionMayor = DeduccionIncrementada(elegida);
      pon("Mat_Deduc", DeduccionMayor ? 721.21 : 480.81);
      CalculaImpuesto();
    }
  }
  if (es("txtTasa")) {
    const QString tasa = texto("Mat_Tasa").trimmed();
    if (tasa.isEmpty()) {
      if (!pregunta(u("No ha rellenado la Tasa. ¿Desea continuar de todas Formas?"))) return QStringLiteral("txtTasa");
    } else if ((CompruebaTasa ? CompruebaTasa(tasa) : tasa).isEmpty() &&
               !pregunta(u("No se ha podido validar la Tasa. ¿Desea continuar de todas Formas?"))) {
      return QStringLiteral("txtTasa");
    }
  }
  if (marca("Mat_NSujeto")) {
    if (texto("Mat_ClaveF").isEmpty()) {
      seam::message(u("La Clave de Fundamento de no sujección no puede ser una cadena de longitud 0"), kAviso);
      return QStringLiteral("txtClaveF");
    }
  } else {
    pon("Mat_ClaveF", QString());
  }
  if (marca("Mat_Exento")) {
    if (texto("Mat_ClExen").isEmpty()) {
      seam::message(u("La Clave de exención no puede ser una cadena de longitud 0"), kAviso);
      return QStringLiteral("txtClExen");
    }
  } else {
    pon("Mat_ClExen", QString());
  }
  const QString pago = texto("Mat_PagoCta").left(1);
  if (pago == QLatin1String("1")) {
    pon("Mat_NTarj", QString());
    if (texto("Mat_Banco").size() < 8 || texto("Mat_Cta").size() < 12) {
      seam::message(u("Revise los datos bancarios. Son erróneos"), kAviso);
      return QStringLiteral("txtBanco");
    }
  } else if (pago == QLatin1String("0")) {
    for (const char* n : {"Mat_NTarj", "Mat_Banco", "Mat_Cta"}) pon(n, QString());
  } else if (pago == QLatin1String("2")) {
    pon("Mat_Banco", QString());
    pon("Mat_Cta", QString());
    if (texto("Mat_NTarj").size() < 16) {
      seam::message(u("Revise los datos del Nº de tarjeta. Son erróneos"), kAviso);
      return QStringLiteral("txtNTarj");
    }
    if (texto("Mat_MMCad").trimmed().isEmpty() || texto("Mat_AACad").trimmed().isEmpty()) {
      seam::message(u("Debe revisar la fecha de caducidad de la tarjeta."), kAviso);
      return QStringLiteral("txtMMCad");
    }
  }
  if (es("txtCEMAgricola") && NumeroServicio(texto("Mat_Ser")) == 6 && texto("Mat_CEMAgri").trimmed().isEmpty() &&
      !pregunta(u("No ha rellenado el Código Electrónico de Maquinaria Agrícola. ¿Desea continuar de todas Formas?")))
    return QStringLiteral("txtCEMAgricola");
  if (todos) {
    for (const char* n : {"Mat_MMCad", "Mat_AACad"}) {
      const QString t = texto(n).trimmed();
      bool ok = false;
      const int v = t.toInt(&ok);
      if (ok) pon(n, QString::number(v).rightJustified(2, '0'));
    }
    const int esperados = fmat.isValid() ? TrimestresPendientes(fmat) : 4;
    if (int(numero("Mat_NTrim")) != esperados &&
        !pregunta(u("El numero de trimestres para el calculo del impuesto de circulación ") +
                  u("no coincide con la fecha de matriculación. ") + QStringLiteral("\r\n") +
                  u("¿Desea continuar de todas formas?"))) {
      pon("Mat_NTrim", double(esperados));
      CalculaImpuestoCirculacion();
      return QStringLiteral("-");
    }
    CalculaImpuestoCirculacion();
    for (const char* n : {"Mat_NIF2T", "Mat_NIF3T"})
      if (texto(n).trimmed().isEmpty()) pon(n, QStringLiteral("0"));
  }
  return {};
}

// ---- save, delete, exit ---------------------------------------------------------------

bool frmDocMatLogica::Grabar() {
  if (!marca("Mat_VehImp")) {
    pon("Mat_NVend", QStringLiteral("0"));
    pon("Mat_NDirV", 0.0);
  }
  Foco = ValidaDatos({}, true);
  if (!Foco.isEmpty()) return false;
  // The amount handed back follows the values saved.
  CalculaImpuesto();
  pon("Mat_Exp", double(Expediente));
  pon("Mat_Ref", Matricula);
  QStringList cols;
  db::Params v;
  for (const Columna& col : Columnas()) {
    cols << QString::fromLatin1(col.nombre);
    v << ValorGrabado(d.value(QString::fromLatin1(col.nombre)), col.clase);
  }
  cols << "Mat_NifRenting" << "Mat_NDirRenting" << "Mat_FIniRenting" << "Mat_FFinRenting" << "Mat_NifCond"
       << "Mat_NDirCond" << "Mat_FIniCond" << "Mat_FFinCond" << "Mat_Renting";
  v << Arrendatario.nif << Arrendatario.ndir << fechaGrabada(Arrendatario.inicio) << fechaGrabada(Arrendatario.fin)
    << Conductor.nif << Conductor.ndir << fechaGrabada(Conductor.inicio) << fechaGrabada(Conductor.fin)
    << (Arrendatario.nif.trimmed().size() > 1 ? QStringLiteral("S") : QStringLiteral("N"));
  {
    db::Transaction t(c_);
    // The stock first: a fee put in the field here and taken meanwhile
    // elsewhere stops the save.
    const QString rehusada =
        Tasas.CompruebaAlGrabar(Expediente, {{QStringLiteral("DocMat.Mat_Tasa"), texto("Mat_Tasa"), TasaCargada, QStringLiteral("M")}}, c_);
    if (!rehusada.isEmpty()) {
      t.rollback();
      seam::message(rehusada, kAviso);
      Foco = QStringLiteral("txtTasa");
      return false;
    }
    c_.lockNumbering(QStringLiteral("DocMat"));
    // The case file held until the commit: one deleted meanwhile gets no document.
    if (const db::ParentHold h = db::holdParent(c_, ComunF12::PadreExpediente(Expediente, ExpedienteLeido)); !h) {
      t.rollback();
      seam::message(h.refusal(), kAviso);
      Foco = QStringLiteral("txtExpediente");
      return false;
    }
    const bool existe =
        !c_.query(QStringLiteral("SELECT Mat_Exp FROM DocMat WHERE Mat_Exp = ? AND Mat_Ref = ?"), {Expediente, Matricula})
             ->eof();
    if (Nuevo && existe) {
      t.rollback();
      seam::message(u("Otro puesto ha grabado la matriculación de este expediente mientras la editaba. "
                      "No se ha grabado nada; vuelva a abrir el documento."),
                    kAviso);
      Foco = QStringLiteral("txtExpediente");
      return false;
    }
    c_.execute(QStringLiteral("UPDATE Referen SET Ref_mat = ?, Ref_itv = ? WHERE Ref_cod = ?"),
               {fechaGrabada(fecha("Mat_Fecha")), fechaGrabada(fecha("Mat_FCadITV")), Matricula});
    // The client's label letters only when this window changed them, and
    // not over another workstation's change on the client card meanwhile.
    if (!db::sameValue(Letras, letrasLeidas_)) {
      // The client as its letters were read; letters this logic never read
      // are the ones of the client under the code now.
      const db::Record cliente = clienteLeido_.empty() ? ComunF12::IdentidadCliente(c_, CodCli) : clienteLeido_;
      db::Record leidas{{QStringLiteral("Cli_Let"), letrasLeidas_}};
      leidas.insert(leidas.end(), cliente.begin(), cliente.end());
      const db::RecordSave r =
          cliente.empty()
              ? db::RecordSave::missing()
              : db::saveRecord(c_, {QStringLiteral("Clientes"), QStringLiteral("Cli_Cod = ?"), {CodCli}}, leidas,
                               {{QStringLiteral("Cli_Let"), Letras}});
      if (r.outcome == db::RecordSave::Missing && !cliente.empty()) {
        // Deleted, or another client under the code now: its letters are not this one's.
        t.rollback();
        seam::message(db::textoRegistroDesaparecido(u("El cliente ") + QString::number(CodCli), r), kAviso);
        Foco = QStringLiteral("txtLet");
        return false;
      }
      if (r.outcome == db::RecordSave::Conflict) {
        t.rollback();
        seam::message(db::textoModificadoPorOtro(u("El cliente"), {u("Letras etiqueta")}), kAviso);
        Foco = QStringLiteral("txtLet");
        return false;
      }
    }
    ComunF12::GrabaFechaPresentacion(c_, Expediente, fecha("Mat_FPres"), PantaSiga, ExpeSiga);
    db::Record editada;
    for (qsizetype i = 0; i < cols.size(); ++i) editada.emplace_back(cols[i], v[i]);
    if (Nuevo) {
      QStringList marcas;
      for (qsizetype i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
      c_.execute("INSERT INTO DocMat (" + cols.join(',') + ") VALUES (" + marcas.join(',') + ")", v);
      leida_ = editada;
    } else {
      // Only what this window changed; a column changed meanwhile where this
      // window changed it, or a row deleted meanwhile, stops the save.
      const db::RecordSave r = db::saveRecord(
          c_, {QStringLiteral("DocMat"), QStringLiteral("Mat_Exp = ? AND Mat_Ref = ?"), {Expediente, Matricula}},
          leida_, editada);
      if (r.outcome == db::RecordSave::Conflict || r.outcome == db::RecordSave::Missing) {
        t.rollback();
        // The fields by their captions, each once (a field of two columns).
        QStringList campos = db::captionsOf(r.conflicts, Titulos());
        campos.removeDuplicates();
        seam::message(r.outcome == db::RecordSave::Missing
                          ? u("Otro puesto ha borrado la matriculación de este expediente mientras la editaba. "
                              "No se ha grabado nada.")
                          : db::textoModificadoPorOtro(u("La matriculación"), campos),
                      kAviso);
        Foco = QStringLiteral("txtExpediente");
        return false;
      }
      leida_ = r.stored;
    }
    // The fee the stored row named, or this window took, that it no longer names.
    Tasas.SueltaAlGrabar(Expediente, {TasaCargada}, c_);
    t.commit();
  }
  Tasas.Grabado();
  Nuevo = false;
  letrasLeidas_ = Letras;
  TasaCargada = texto("Mat_Tasa");
  if (pregunta(u("¿Desea imprimir la solicitud de matriculación?"))) Imprime();
  Tag = QStringLiteral("3");
  return true;
}

void frmDocMatLogica::Imprime() {
  auto& f = documentos::Impresion().ImprimeSolicitud;
  if (f) f(Expediente, 3);
}

bool frmDocMatLogica::Borra() {
  if (!pregunta(u("Está a punto de eliminar la Matricula ¿Desea Continuar?"))) return false;
  db::Transaction t(c_);
  c_.lockNumbering(QStringLiteral("FicTasas"));
  // The fee the stored row names goes back to the stock with it, and one
  // this window took.
  ModTasas::BorraDocumento(QStringLiteral("DocMat"), QStringLiteral("Mat_Exp = ? AND Mat_Ref = ?"),
                           {Expediente, Matricula}, Expediente, c_);
  Tasas.SueltaAlGrabar(Expediente, {}, c_);
  ComunF12::GrabaFechaPresentacion(c_, Expediente, QDate(), PantaSiga, ExpeSiga);
  t.commit();
  Tasas.Grabado();
  Tag = QStringLiteral("0");
  return true;
}

bool frmDocMatLogica::PuedeSalir(const QString& tasaEnCampo) {
  if (!ModTasas::AvisoTasaSinGrabar(tasaEnCampo, TasaCargada, Expediente, Nuevo, c_)) return false;
  Tasas.Deja(Expediente, c_);
  Tag.clear();
  return true;
}

// ---- persons --------------------------------------------------------------------------

void frmDocMatLogica::CargaNombres() {
  const auto nombre = [&](const char* nif, const char* ndir) {
    return Personas.Nombre(texto(nif), int(numero(ndir))).value_or(QString());
  };
  NombreSegundo = nombre("Mat_NIF2T", "Mat_NDir2T");
  NombreTercero = nombre("Mat_NIF3T", "Mat_NDir3T");
  NombreVendedor = nombre("Mat_NVend", "Mat_NDirV");
}

bool frmDocMatLogica::IntroPersona(const QString& quien, const QString& nifAlEntrar) {
  const char* nif = quien == QLatin1String("2") ? "Mat_NIF2T" : quien == QLatin1String("3") ? "Mat_NIF3T" : "Mat_NVend";
  const char* ndir = quien == QLatin1String("2") ? "Mat_NDir2T" : quien == QLatin1String("3") ? "Mat_NDir3T" : "Mat_NDirV";
  QString& nombre = quien == QLatin1String("2") ? NombreSegundo : quien == QLatin1String("3") ? NombreTercero : NombreVendedor;
  registro::Persona p{texto(nif), {}, int(numero(ndir)), nifAlEntrar};
  if (p.nif != nifAlEntrar) p.ndir = 0;
  // A co-holder "0" passes; the seller's failed lookup keeps the focus.
  const bool ok = Personas.Busca(p, false) || (quien != QLatin1String("V") && p.nif.trimmed() == QLatin1String("0"));
  pon(nif, p.nif);
  pon(ndir, double(p.ndir));
  nombre = p.nombre;
  return ok;
}
