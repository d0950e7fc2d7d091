#include "accounting/clientes/frmDatContLogica.h"

#include "foundation/ComunFCuentas.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"
#include "ui/dialogs/UtilidadesVentana.h"

namespace {

constexpr int kCritico = 16;
constexpr int kInformacion = 64;

int aviso(const QString& texto, int estilo) { return seam::message(texto, estilo, MMain::TituloAplicacion); }

// The numeric value of a text as the old BASIC read it: the leading number.
double valor(const QString& t) {
  QString n;
  for (QChar c : t.trimmed()) {
    if (c.isDigit() || (c == QLatin1Char('.') && !n.contains(QLatin1Char('.')))) n += c;
    else break;
  }
  return n.toDouble();
}

// The ten columns the window loads and saves, in the order it writes them.
const QStringList kColumnas = {"EmpCon", "CtaPro", "CtaGtos", "CtaTasas", "CtaRet",
                               "ClaRet", "SubClaRet", "ContaBrelt", "CodAct", "TieneProrra"};

// The captions of the supplier's account and activity row, by program.
const QString kCuentaProveedor = QStringLiteral("Cuenta de Proveedor .............");
const QString kActividad = QStringLiteral("Código de la Actividad .......................");

const QString kSubclave = QString::fromUtf8("Debe seleccionar una subclave de retención correcta. Valores: 01, 02, 03, 04");

}  // namespace

QString frmDatContLogica::Etiqueta(const QString& control) {
  static const QMap<QString, QString> e = {
      {"txtNomSer", QStringLiteral("Servidor de Contabilidad / Estimación")},
      {"chkConta", QStringLiteral("Indique la modalidad contable del cliente:")},
      {"txtCtaGtos", QStringLiteral("Cuenta de Gastos ...............")},
      {"txtCtaTasas", QStringLiteral("Cuenta de Tasas ................")},
      {"txtCtaRet", QStringLiteral("Cuenta de Retención ...........")},
      {"txtCl", QStringLiteral("Clave de Retención .................................")},
      {"txtSubCl", QStringLiteral("SubClave de Retención ...........................")},
      {"chkProrra", QStringLiteral("Se aplica la regla de prorrata ...............")}};
  return e.value(control);
}

std::vector<std::pair<QString, QString>> frmDatContLogica::Titulos() const {
  const auto titulo = [](const QString& c) { return Mutilidades::TituloDeEtiqueta(c); };
  // The supplier's account and the activity share a row: its caption names
  // the one the program shows (the other's as that program would show it).
  return {{"EmpCon", titulo(t("lblEmp"))},
          {"CtaPro", titulo(kCuentaProveedor)},
          {"CodAct", titulo(kActividad)},
          {"CtaGtos", titulo(Etiqueta("txtCtaGtos"))},
          {"CtaTasas", titulo(Etiqueta("txtCtaTasas"))},
          {"CtaRet", titulo(Etiqueta("txtCtaRet"))},
          {"ClaRet", titulo(Etiqueta("txtCl"))},
          {"SubClaRet", titulo(Etiqueta("txtSubCl"))},
          {"ContaBrelt", titulo(Etiqueta("chkConta"))},
          {"TieneProrra", titulo(Etiqueta("chkProrra"))}};
}

const QStringList& frmDatContLogica::ClavesRetencion() {
  static const QStringList l = {QStringLiteral("  .-Sin Retención "),
                                QStringLiteral("G.-A.Profesionales Dinerarios"),
                                QStringLiteral("N.-A.Profesionales Especie "),
                                QString::fromUtf8("H.-Agrícolas y Ganad. Dinerarios"),
                                QString::fromUtf8("P.-Agrícolas y Ganad. Especie"),
                                QStringLiteral("U.-Arrendam. Inmuebles Urbanos "),
                                QString::fromUtf8("X.-No incluir: 110/115/180 ó 190"),
                                QStringLiteral("T.-Incluir 190 (Rentas exentas)")};
  return l;
}

frmDatContLogica::frmDatContLogica() {
  ExisteCatalogo = [](const QString& catalogo) {
    return MMain::ConexionPrincipal().isOpen() && MMain::ConexionPrincipal().catalogExists(catalogo);
  };
}

const QString& frmDatContLogica::t(const QString& c) const {
  static const QString vacio;
  auto i = Texto.constFind(c);
  return i == Texto.constEnd() ? vacio : *i;
}

void frmDatContLogica::habilita(const QString& c, bool si) {
  if (si) Deshabilitados.remove(c);
  else Deshabilitados.insert(c);
}

void frmDatContLogica::muestra(const QString& c, bool si) {
  if (si) Ocultos.remove(c);
  else Ocultos.insert(c);
}

QString frmDatContLogica::programa() const {
  return Modalidad == QLatin1String("C") ? QStringLiteral("Contabilidad") : QString::fromUtf8("Estimación");
}

QString frmDatContLogica::cadenaCliente() const {
  return MMain::CadenaConexionContabilidad(t("txtEmp").trimmed().toInt(), MMain::NomServidor, Modalidad, Modalidad);
}

int frmDatContLogica::NumeroCampo(const QString& campo) {
  static const QMap<QString, int> n = {{"txtEmp", 2},     {"txtCtaPro", 5}, {"txtCtaGtos", 6}, {"txtCtaTasas", 7},
                                       {"txtCtaRet", 8},  {"txtCl", 9},     {"txtSubCl", 10},  {"txtAct", 11}};
  return n.value(campo, 0);
}

void frmDatContLogica::Carga() {
  chkConta = true;
  chkEstimacion = false;
  Modalidad.clear();
  CargarDatosCliente(CodCli, Modalidad);
  pon("txtNomSer", MMain::NomServidor);
  pon("lblNivel", QStringLiteral("NIVEL CONTABLE"));
  NivelContable = 8;
  CadenaEmpresasConta = MMain::CadenaConexionContabilidad(0, MMain::NomServidor, QStringLiteral("E"), QStringLiteral("C"));
  if (!CadenaEmpresasConta.trimmed().isEmpty() && empresaDada()) {
    const std::int32_t e = t("txtEmp").trimmed().toInt();
    NivelContable = LeeNivelContable(e, CadenaEmpresasConta);
    EmpresaConProrrata = LeeRegimenProrrata(e, CadenaEmpresasConta) == QLatin1String("S");
  }
  AjustaModalidad(true);
}

void frmDatContLogica::CargarDatosCliente(std::int32_t codigo, QString& modo) {
  QString sql = QStringLiteral("SELECT EmpCon, CtaPro, CtaGtos, CtaTasas, CtaRet, ClaRet, CodAct, SubClaRet, ContaBrelt, "
                               "TieneProrra FROM Clientes WHERE Cli_cod = ?");
  db::Params p{codigo};
  if (!modo.isEmpty()) {
    sql += QStringLiteral(" AND ContaBrelt = ?");
    p << modo;
  }
  Leido = db::readRecord(MMain::ConexionBDEmpresa(),
                         {QStringLiteral("Clientes"), QStringLiteral("Cli_cod = ?"), {codigo}},
                         kColumnas + QStringList{QStringLiteral("Cli_RegId")});
  auto rs = MMain::ConexionBDEmpresa().query(sql, p);
  if (rs->eof()) {
    for (const char* c : {"txtEmp", "txtCtaPro", "txtCtaGtos", "txtCtaTasas", "txtCtaRet", "txtAct", "txtCl", "txtSubCl"})
      pon(QString::fromLatin1(c), QString());
    chkProrra = false;
    return;
  }
  const auto texto = [&](const char* c) { return TorRCom::TextoNoNulo(rs->value(QString::fromLatin1(c))).trimmed(); };
  modo = texto("ContaBrelt");
  const int emp = TorRCom::NumeroNoNulo(rs->value("EmpCon")).toInt();
  pon("txtEmp", emp > 0 ? QString::number(emp) : QString());
  pon("txtCtaPro", texto("CtaPro"));
  pon("txtCtaGtos", texto("CtaGtos"));
  pon("txtCtaTasas", texto("CtaTasas"));
  pon("txtCtaRet", texto("CtaRet"));
  pon("txtCl", texto("ClaRet"));
  pon("txtSubCl", texto("SubClaRet"));
  if (modo != QLatin1String("O")) {
    chkConta = true;
    chkEstimacion = false;
    pon("txtAct", QStringLiteral("0"));
  } else {
    chkEstimacion = true;
    chkConta = false;
    pon("txtAct", QString::number(TorRCom::NumeroNoNulo(rs->value("CodAct")).toInt()));
  }
  chkProrra = texto("TieneProrra") == QLatin1String("S");
}

void frmDatContLogica::AjustaModalidad(bool recarga) {
  Modalidad = QStringLiteral("C");
  const bool emp = empresaDada();
  if (chkConta) {
    chkEstimacion = false;
    pon("lblEmp", QStringLiteral("Código de Empresa de Contabilidad."));
    pon("lblPro", kCuentaProveedor);
    muestra("txtCtaPro", true);
    for (const char* c : {"txtCtaPro", "txtCtaTasas", "txtCtaRet"}) habilita(QString::fromLatin1(c), emp);
    muestra("txtAct", false);
    habilita("txtAct", false);
  }
  habilita("txtCtaGtos", emp);
  if (chkEstimacion) {
    Modalidad = QStringLiteral("O");
    chkConta = false;
    pon("lblEmp", QString::fromUtf8("Código de Empresa de Estimación..."));
    pon("lblPro", kActividad);
    muestra("txtCtaPro", false);
    pon("txtCtaPro", QString());
    habilita("txtCtaTasas", false);
    pon("txtCtaTasas", QStringLiteral("--"));
    habilita("txtCtaRet", false);
    pon("txtCtaRet", QStringLiteral("4751000000"));
    muestra("txtAct", true);
    habilita("txtAct", true);
  }
  const bool prorrata = emp && EmpresaConProrrata;
  habilita("chkProrra", prorrata);
  if (!prorrata) chkProrra = false;
  if (recarga) {
    QString modo = Modalidad;
    CargarDatosCliente(CodCli, modo);
    if (chkEstimacion) {
      // The estimation program's fixed accounts, whatever the row holds.
      pon("txtCtaTasas", QStringLiteral("--"));
      pon("txtCtaRet", QStringLiteral("4751000000"));
    }
    habilita("txtCtaGtos", empresaDada());
    if (chkConta)
      for (const char* c : {"txtCtaPro", "txtCtaTasas", "txtCtaRet"}) habilita(QString::fromLatin1(c), empresaDada());
    const bool pr = empresaDada() && EmpresaConProrrata;
    habilita("chkProrra", pr);
    if (!pr) chkProrra = false;
  }
  ajustaClaves();
}

void frmDatContLogica::ajustaClaves() {
  const bool cl = !t("txtCtaRet").isEmpty();
  habilita("txtCl", cl);
  const QString k = t("txtCl").trimmed().toUpper();
  habilita("txtSubCl", cl && (k == QLatin1String("H") || k == QLatin1String("G")));
}

void frmDatContLogica::CambiaCtaRet(const QString& texto) {
  pon("txtCtaRet", texto);
  habilita("txtCl", !texto.isEmpty());
  if (texto.isEmpty()) habilita("txtSubCl", false);
}

void frmDatContLogica::ClickConta() {
  chkConta = true;
  chkEstimacion = false;
  AjustaModalidad(true);
}

void frmDatContLogica::ClickEstimacion() {
  chkEstimacion = true;
  chkConta = false;
  AjustaModalidad(true);
}

std::uint8_t frmDatContLogica::LeeNivelContable(std::int32_t empresa, const QString& cadena) {
  auto rs = parties::Consulta(cadena, QStringLiteral("SELECT emp_niv_08 FROM Rakoval.dbo.empconta WHERE emp_cod = ? AND Apli = ?"),
                              {empresa, Modalidad});
  std::uint8_t nivel = 8;
  if (rs->eof()) {
    aviso(QStringLiteral("No existe la empresa ") + QString::number(empresa) + QStringLiteral(" en la ruta especificada."),
          kInformacion);
  } else {
    nivel = std::uint8_t(TorRCom::NumeroNoNulo(rs->value(0)).toInt());
    if (Modalidad == QLatin1String("O")) nivel = 10;
  }
  LargoCuentas = nivel;
  pon("lblNivel", QStringLiteral("NIVEL CONTABLE ") + QString::number(nivel));
  return nivel;
}

QString frmDatContLogica::LeeRegimenProrrata(std::int32_t empresa, const QString& cadena) {
  auto rs = parties::Consulta(cadena, QStringLiteral("SELECT emp_regpro FROM Rakoval.dbo.empconta WHERE emp_cod = ? AND Apli = ?"),
                              {empresa, Modalidad});
  if (rs->eof()) {
    aviso(QStringLiteral("No existe la empresa ") + QString::number(empresa) + QStringLiteral(" en la ruta especificada."),
          kInformacion);
    return QStringLiteral("N");
  }
  return TorRCom::TextoNoNulo(rs->value(0)).trimmed();
}

bool frmDatContLogica::cuenta(const QString& campo, const QString& condicion, bool opcional, bool lupa) {
  QString c = t(campo);
  ComunF::CompruebaCuenta(c, NivelContable);
  pon(campo, c);
  if (opcional && c.isEmpty() && !lupa) return true;
  const QString r = EligeCuenta ? EligeCuenta(c, cadenaCliente(), condicion) : c;
  if (r.isEmpty() || r == QLatin1String("-1")) {
    Foco = campo;
    return false;
  }
  pon(campo, r);
  return true;
}

bool frmDatContLogica::ValidaCampos(int campo, bool todos, bool lupa) {
  if (campo == 1 || todos) {
    if (!ExisteCatalogo(QStringLiteral("Rakoval"))) {
      aviso(QStringLiteral(" No existe datos de ") + programa() + QStringLiteral(" en la carpeta especificada"), kCritico);
      Foco = QStringLiteral("txtEmp");
      return false;
    }
    CadenaEmpresasConta =
        MMain::CadenaConexionContabilidad(0, MMain::NomServidor, QStringLiteral("E"), QStringLiteral("C"));
  } else if (campo > 1 && !ExisteCatalogo(QStringLiteral("Rakoval"))) {
    aviso(QString::fromUtf8(" No se puede establecer una conexión válida con las empresas de ") + programa() +
              QLatin1Char('.'),
          kCritico);
    Foco = QStringLiteral("txtEmp");
    return false;
  }
  if (campo == 2 || todos) {
    if (empresaDada()) {
      const QString r = EligeEmpresa ? EligeEmpresa(t("txtEmp"), CadenaEmpresasConta, Modalidad) : t("txtEmp");
      if (r.trimmed().isEmpty() || r.trimmed() == QLatin1String("0")) {
        pon("txtEmp", QStringLiteral("0"));
        Foco = QStringLiteral("txtEmp");
        AjustaModalidad(false);
        return false;
      }
      pon("txtEmp", r.trimmed());
      const std::int32_t e = r.trimmed().toInt();
      NivelContable = LeeNivelContable(e, CadenaEmpresasConta);
      EmpresaConProrrata = LeeRegimenProrrata(e, CadenaEmpresasConta) == QLatin1String("S");
    }
    AjustaModalidad(false);
  }
  if (!empresaDada()) {
    if (todos || campo > 2) return false;
    return true;
  }
  const bool conta = Modalidad == QLatin1String("C");
  if (conta && (campo == 5 || todos) &&
      !cuenta(QStringLiteral("txtCtaPro"), QStringLiteral("left(may_cuenta,3) ='400' or left(may_cuenta,3) ='410' "),
              false, lupa))
    return false;
  if ((campo == 6 || todos) && !cuenta(QStringLiteral("txtCtaGtos"), QStringLiteral("left(may_cuenta,1) ='6' "), false, lupa))
    return false;
  if (conta && (campo == 7 || todos) &&
      !cuenta(QStringLiteral("txtCtaTasas"),
              QStringLiteral("(left(may_cuenta,1) ='1' or left(may_cuenta,1) ='2' or left(may_cuenta,1) ='3' or "
                             "left(may_cuenta,1) ='4' Or left(may_cuenta,1) ='5' or left(may_cuenta,1) ='6' or "
                             "left(may_cuenta,1) ='7') "),
              true, lupa))
    return false;
  if (conta && (campo == 8 || todos)) {
    if (!cuenta(QStringLiteral("txtCtaRet"), QStringLiteral("left(may_cuenta,4) ='4751' "), true, lupa)) return false;
    if (t("txtCtaRet").isEmpty()) {
      pon("txtCl", QString());
      pon("txtSubCl", QString());
    }
    ajustaClaves();
  }
  const QString clave = t("txtCl").trimmed().toUpper();
  const bool conSub = clave == QLatin1String("H") || clave == QLatin1String("G");
  if (campo == 9 || todos) {
    habilita("txtSubCl", conSub && !Deshabilitados.contains(QStringLiteral("txtCl")));
    if (!conSub) pon("txtSubCl", QString());
  }
  if ((campo == 10 || todos) && conSub &&
      !QStringList({"01", "02", "03", "04"}).contains(t("txtSubCl").trimmed())) {
    aviso(kSubclave, kInformacion);
    Foco = QStringLiteral("txtSubCl");
    return false;
  }
  if (!conta && (campo == 11 || todos)) {
    if (todos && t("txtAct").trimmed().isEmpty()) aviso(QStringLiteral("Debe seleccionar la actividad."), kInformacion);
    const QString r = EligeActividad ? EligeActividad(t("txtAct"), CadenaEmpresasConta,
                                                      QStringLiteral("Ram_emp = ") +
                                                          QString::number(t("txtEmp").trimmed().toInt()))
                                     : t("txtAct");
    if (r.isEmpty() || r == QLatin1String("-1")) {
      Foco = QStringLiteral("txtAct");
      return false;
    }
    pon("txtAct", r);
  }
  if (todos && t("txtEmp").trimmed() != QLatin1String("0")) {
    bool mal = false;
    for (const char* c : {"txtCtaPro", "txtCtaGtos", "txtCtaTasas", "txtCtaRet"}) {
      const QString v = t(QString::fromLatin1(c));
      if (!v.isEmpty() && v != QLatin1String("--") && v.size() != NivelContable) mal = true;
    }
    if (mal) {
      aviso(QStringLiteral("Revise las cuentas, no coinciden con el nivel contable de la empresa."), kInformacion);
      return false;
    }
  }
  return true;
}

bool frmDatContLogica::Enter(const QString& campo) {
  const int n = NumeroCampo(campo);
  if (n == 0) return true;
  return ValidaCampos(n, false, false);
}

bool frmDatContLogica::GrabarDatos(bool grabar) {
  if (!grabar) {
    // No company is written as 0: the column is a number.
    return graba({{"EmpCon", 0}, {"CtaPro", QString()}, {"CtaGtos", QString()}, {"CtaTasas", QString()},
                  {"CtaRet", QString()}, {"ClaRet", QString()}, {"SubClaRet", QString()}, {"ContaBrelt", QString()},
                  {"CodAct", 0}, {"TieneProrra", QStringLiteral("N")}});
  }
  if (!ValidaCampos(0, true, false)) return false;
  const auto cta = [&](const char* campo) {
    const QString v = t(QString::fromLatin1(campo)).trimmed();
    return valor(v) > 0 ? v : QString();
  };
  const bool conta = chkConta;
  const int emp = t("txtEmp").trimmed().toInt();
  return graba({{"EmpCon", emp > 0 ? emp : 0},
                {"CtaPro", cta("txtCtaPro")},
                {"CtaGtos", cta("txtCtaGtos")},
                {"CtaTasas", conta ? cta("txtCtaTasas") : QString()},
                {"CtaRet", conta ? cta("txtCtaRet") : QStringLiteral("4751000000")},
                {"ClaRet", t("txtCl")},
                {"SubClaRet", t("txtSubCl")},
                {"ContaBrelt", conta ? QStringLiteral("C") : QStringLiteral("O")},
                {"CodAct", conta ? 0 : t("txtAct").trimmed().toInt()},
                {"TieneProrra", chkProrra ? QStringLiteral("S") : QStringLiteral("N")}});
}

bool frmDatContLogica::graba(const db::Record& editado) {
  // Only the columns changed since the window read the client are written;
  // the refusal is said once the save is over.
  // The client read by its identity too: another one made under the code
  // since is not this one (none read: nothing to save it onto).
  const db::RecordSave r =
      Leido.empty() ? db::RecordSave::missing()
                    : db::saveRecord(MMain::ConexionBDEmpresa(),
                                     {QStringLiteral("Clientes"), QStringLiteral("Cli_cod = ?"), {CodCli}}, Leido, editado);
  const QString cliente = QStringLiteral("El cliente ") + QString::number(CodCli);
  if (r.outcome == db::RecordSave::Missing) {
    aviso(db::textoRegistroDesaparecido(cliente, r), kCritico);
    return false;
  }
  if (r.outcome == db::RecordSave::Conflict) {
    aviso(db::textoModificadoPorOtro(cliente, db::captionsOf(r.conflicts, Titulos())), kCritico);
    return false;
  }
  const QVariant id = db::recordValue(Leido, QStringLiteral("Cli_RegId"));
  Leido = r.stored;
  Leido.emplace_back(QStringLiteral("Cli_RegId"), id);
  return true;
}
