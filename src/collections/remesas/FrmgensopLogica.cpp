#include "collections/remesas/FrmgensopLogica.h"
#include "db/Importes.h"

#include "collections/Enganches.h"
#include "collections/remesas/FrmsopmarLogica.h"
#include "collections/remesas/GeneraFichero.h"
#include "collections/remesas/TextosRemesa.h"
#include "collections/sepa/ClsSepa.h"
#include "db/WorkTable.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QSet>
#include <cstdlib>
#include <exception>

namespace remesas {

namespace {

constexpr int kEstiloError = 16;
constexpr int kEstiloInfo = 64;
const QString kCabeceraLista = QStringLiteral("SUS ZERORIVU Nº: ");

db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }

// The rejected invoices are this running program's rows of ErrSop (its
// Usuario column holds 20 characters): two users of one computer, or one
// user running the program twice, keep their lists apart.
QString PuestoErrSop() { return db::workTableKey(MMain::NomEquipoLimpio, 20); }

QString texto(const QVariant& v) { return TorRCom::TextoNoNulo(v); }
double numero(const QVariant& v) { return TorRCom::NumeroNoNulo(v).toDouble(); }
QDate fecha(const QVariant& v) { return TorRCom::FechaNoNula(v).date(); }

// No date: null (read as the zero date) or the empty date 01/01/1900.
bool esFechaVacia(const QDate& d) { return !d.isValid() || d <= db::emptyDate(); }

// The line without a trailing " - ".
QString sinGuion(const QString& l) {
  return l.endsWith(QStringLiteral(" - ")) ? l.left(l.size() - 3) : l;
}

QString blancos40() { return QString(40, QLatin1Char(' ')); }

int anio(const QString& ejer) {
  QString e = ejer.trimmed();
  return e.toInt();
}

}  // namespace

FrmgensopLogica::FrmgensopLogica() {
  EligeSerie = [](const QString& c) {
    QString cod = c;
    return ComunF::EligeSerie(cod, nullptr, QString(), false);
  };
  EligeCliente = [](const QString& c) {
    QString cod = c;
    return ComunF::EligeCliente(cod, nullptr, false, QString(), QString(), false, QString());
  };
  EligeColaborador = [](const QString& c) {
    QString cod = c;
    return ComunF::EligeColaborador(cod, nullptr, false, QString());
  };
}

// ---- load and ranges ---------------------------------------------------------------

void FrmgensopLogica::Carga() {
  p_.bancos = collections::Ganchos().BancosSoporte ? collections::Ganchos().BancosSoporte() : QStringList();
  CargaDatosEmpresa();
  p_.colaborador = false;
  ValoresIniciales();
}

void FrmgensopLogica::CargaDatosEmpresa() {
  const auto rs = MMain::ConexionPrincipal().query(
      "SELECT Empresas.emp_cif, DirCon.dir_sig, DirCon.dir_dom, DirCon.dir_num, DirCon.dir_cpo, DirCon.dir_pob "
      "FROM Empresas LEFT JOIN Rakoval.dbo.DirCon DirCon ON Empresas.emp_cif = DirCon.Dir_nif "
      "AND Empresas.emp_ndir = DirCon.dir_Ndir WHERE Empresas.emp_cod = ?",
      {MMain::CodEmpresa});
  if (rs->eof()) {
    CifEmpresa.clear();
    DireccionEmpresa = blancos40();
    return;
  }
  CifEmpresa = texto(rs->value("emp_cif"));
  MMain::CifEmpresaCopia = CifEmpresa;
  DireccionEmpresa = LineaDireccionEmpresa(texto(rs->value("dir_sig")), texto(rs->value("dir_dom")),
                                           texto(rs->value("dir_num")), texto(rs->value("dir_cpo")),
                                           texto(rs->value("dir_pob")));
}

void FrmgensopLogica::ValoresIniciales() {
  const int ej = anio(MMain::Ejercicio);
  p_.serieIni = QStringLiteral("00");
  p_.serieFin = QStringLiteral("ZZ");
  p_.facIni = QStringLiteral("1");
  p_.facFin = QStringLiteral("999999");
  p_.fechaIni = QDate(ej, QDate::currentDate().month(), 1);
  p_.fechaFin = TorRCom::UltimoDiaMes(p_.fechaIni);
  p_.ejer = MMain::Ejercicio;
  p_.cliIni = QStringLiteral("1");
  p_.cliFin = QStringLiteral("999999");
  p_.fechasActivas = true;
  p_.clientesActivos = true;
  if (!p_.bancos.isEmpty())
    p_.banco = 0;
  else
    ModMsgBox::MuestraMensaje(QStringLiteral(" No existen bancos creados. No se puede realizar el soporte"),
                              kEstiloError);
}

void FrmgensopLogica::AjustaRangoZerorivu() {
  const bool una = p_.facIni.trimmed() == p_.facFin.trimmed();
  const int ej = anio(MMain::Ejercicio);
  if (una) {
    p_.fechaIni = QDate(ej, 1, 1);
    p_.fechaFin = TorRCom::UltimoDiaMes(QDate(ej, 12, 1));
    p_.fraColaboraVisible = false;
  } else {
    p_.fechaIni = QDate(ej, QDate::currentDate().month(), 1);
    p_.fechaFin = TorRCom::UltimoDiaMes(p_.fechaIni);
    p_.fraColaboraVisible = p_.colaborador;
  }
  p_.cliIni = QStringLiteral("1");
  p_.cliFin = QStringLiteral("999999");
  p_.fechasActivas = !una;
  p_.clientesActivos = !una;
  p_.fraSelVisible = !una;
  p_.fraEjerVisible = una;
}

void FrmgensopLogica::CambiaTipoFecha(bool porVencimiento) {
  p_.porVencimiento = porVencimiento;
  p_.fechaFinVisible = !porVencimiento;
  p_.etiquetaFecha = porVencimiento ? QStringLiteral("Fecha Vencim......") : QStringLiteral("Fecha inicial.........");
  p_.ayudaFecha = porVencimiento
                      ? QStringLiteral("Fecha de Vencimiento o fecha de las zerorivu a incluir en el soporte")
                      : QStringLiteral("Fecha de duderea inical a incluir en el soporte");
}

void FrmgensopLogica::CambiaColaborador(bool colaborador) {
  p_.colaborador = colaborador;
  p_.fraColaboraVisible = colaborador;
  p_.clientesVisibles = !colaborador;
}

void FrmgensopLogica::CambiaDir(const QString& dir) {
  p_.dir = dir;
  const bool s = dir == QLatin1String("S");
  if (!s) p_.dircli = QStringLiteral("N");
  p_.dircliActivo = s;
}

// ---- field checks ----------------------------------------------------------------------

bool FrmgensopLogica::CompruebaCampos(int codigo, bool todos, int* foco) {
  auto falla = [&](int f) {
    campoFallido_ = f;
    if (foco) *foco = f;
    return false;
  };
  auto serie = [&](QString& caja, const QString& defecto, int f) {
    if (caja.trimmed().isEmpty()) caja = EligeSerie ? EligeSerie(caja) : QString();
    if (caja.trimmed().isEmpty()) {
      caja = defecto;
      return false;
    }
    (void)f;
    return true;
  };
  if ((codigo == 0 || todos) && !serie(p_.serieIni, QStringLiteral("00"), 0)) return falla(0);
  if ((codigo == 1 || todos) && !serie(p_.serieFin, QStringLiteral("ZZ"), 1)) return falla(1);
  auto cliente = [&](QString& caja) {
    bool ok = false;
    caja.trimmed().toLongLong(&ok);
    if (caja.trimmed().isEmpty() || !ok) {
      const QString r = EligeCliente ? EligeCliente(caja) : QString();
      caja = r;
      if (r.isEmpty() || r == QLatin1String("-1")) {
        caja.clear();
        return false;
      }
    }
    return true;
  };
  if (p_.clientesVisibles && (codigo == 2 || todos) && !cliente(p_.cliIni)) return falla(2);
  if (p_.clientesVisibles && (codigo == 3 || todos) && !cliente(p_.cliFin)) return falla(3);
  if (codigo == 4 || todos) {
    const QString e = p_.ejer.trimmed();
    if (e.size() < 4) p_.ejer = QString::number(2000 + e.toInt());
  }
  if (codigo == 5 || (p_.colaborador && todos)) {
    bool ok = false;
    p_.colabora.trimmed().toLongLong(&ok);
    if (p_.colabora.trimmed().isEmpty() || !ok) {
      const QString r = EligeColaborador ? EligeColaborador(p_.colabora) : QString();
      p_.colabora = r;
      if (r.isEmpty() || r == QLatin1String("-1")) {
        p_.colabora.clear();
        return falla(5);
      }
    }
  }
  if (todos) {
    NumBancoSoporte = 0;
    if (p_.banco >= 0 && p_.banco < p_.bancos.size()) NumBancoSoporte = p_.bancos.at(p_.banco).left(2).trimmed().toInt();
    if (NumBancoSoporte == 0) {
      ModMsgBox::MuestraMensaje(QStringLiteral("Debe especificar El banco a generar en el soporte"), kEstiloInfo);
      return falla(6);
    }
  }
  return true;
}

// ---- work tables ---------------------------------------------------------------------------

namespace {
// Creates what the probe found missing. Another workstation's build may
// create it at the same moment: when the statement fails and the probe now
// finds it, that is enough; otherwise the statement runs again through the
// error window and the error reaches the build.
void CreaSiFalta(const std::function<bool()>& existe, const QString& sql) {
  if (existe()) return;
  try {
    db::pooled(MMain::ConexionEmpresa).execute(sql);
    return;
  } catch (const db::Error&) {
    if (existe()) return;
  }
  ModSQL::EjecutaCadena(sql, MMain::ConexionEmpresa, true);
}
}  // namespace

void FrmgensopLogica::PreparaColumnaFVenci() {
  CreaSiFalta(
      [] { return ModSQL::ExisteCampoCadena(QStringLiteral("Soporte"), QStringLiteral("FVenci"), MMain::ConexionEmpresa); },
      QStringLiteral("ALTER TABLE Soporte ADD FVenci smalldatetime "));
}

void FrmgensopLogica::PreparaErrSop() {
  // This workstation's rows are deleted inside the build's transaction.
  CreaSiFalta(
      [] { return ModSQL::ExisteTablaCadena(QStringLiteral("ErrSop"), QStringLiteral("Serie"), MMain::ConexionEmpresa); },
      QStringLiteral("CREATE TABLE ErrSop (Serie NVarChar(2), Fac_Cod Int,cli_cod Int,Nombre Nvarchar(50),Error "
                     "NVarChar(50), Usuario NVarChar(20))"));
}

void FrmgensopLogica::PreparaSoporteAgr() {
  CreaSiFalta(
      [] {
        return ModSQL::ExisteTablaCadena(QStringLiteral("SoporteAgr"), QStringLiteral("Serie"), MMain::ConexionEmpresa);
      },
      QStringLiteral("CREATE TABLE SoporteAgr (Serie nvarchar(2), ") +
          QStringLiteral("Ejer smallint, Fac_cod int, Fac_LinSop int) "));
}

void FrmgensopLogica::ListaErroresSoporte(QWidget* padre) {
  Desactiva = false;
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("empresa"));
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa);
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("usuario"));
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, MMain::NomEquipoLimpio);
  // The rows of this workstation only: the listing's detail compares with it.
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("puesto"));
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, PuestoErrSop());
  MICrystal::ImprimeInforme(QStringLiteral("ErrSop"), empresa(), QStringLiteral("LerrGenSop.rpt"), true, padre);
  ValoresIniciales();
}

// ---- selection -------------------------------------------------------------------------------

QString FrmgensopLogica::SentenciaSeleccion(db::Params& v) const {
  const QString clienteCol = p_.colaborador ? QStringLiteral("CabFac.Fac_Colab") : QStringLiteral("CabFac.Cli_cod");
  QString s =
      "SELECT CabFac.fac_cod, CabFac.serie, CabFac.Ejer, CabFac.Fac_tot, CabFac.Fac_ret, CabFac.Fac_bas21, "
      "CabFac.Fac_bas18, CabFac.Fac_bas16, CabFac.Fac_bas10, CabFac.Fac_bas8, CabFac.Fac_bas7, CabFac.Fac_bas4, "
      "CabFac.Fac_bas0, CabFac.Fac_cuo21, CabFac.Fac_cuo18, CabFac.Fac_cuo16, CabFac.Fac_cuo10, CabFac.Fac_cuo8, "
      "CabFac.Fac_cuo7, CabFac.Fac_cuo4, CabFac.Fac_Ent, CabFac.Fac_est, CabFac.Fac_linsop, CabFac.Fac_fec, "
      "CabFac.fac_ven, Clientes.cli_bemp, Clientes.cli_ser, Clientes.cli_ban, Clientes.cli_sop, Clientes.cli_cta, " +
      ComunF::NombreCompletoSql(QStringLiteral("cli_nom"), QString()) +
      ", Clientes.cli_nif, Clientes.cli_pago, COALESCE(Clientes.iban,'') AS iban, COALESCE(Clientes.bic,'') AS bic, " +
      clienteCol +
      " AS cli_cod, "
      // Already debited in a bank file (the history of generated remittances),
      // unless the bank returned it since: not debited twice.
      "CASE WHEN COALESCE(CabFac.Fac_est,'') <> 'DEVUELTA' AND EXISTS (SELECT 1 FROM SoporteHistAgr h "
      "WHERE h.Serie = CabFac.Serie AND h.Ejer = CabFac.Ejer AND h.Fac_cod = CabFac.Fac_cod) THEN 1 ELSE 0 END "
      "AS EnFichero FROM CabFac INNER JOIN Clientes ON " + clienteCol + " = Clientes.Cli_cod " +
      ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
      "INNER JOIN empresas.dbo.Series Series ON CabFac.serie = Series.Ser_Serie AND CabFac.Ejer = Series.Ejer "
      "WHERE CabFac.fac_cod BETWEEN ? AND ? ";
  v << p_.facIni.trimmed().toInt() << p_.facFin.trimmed().toInt();
  if (p_.facIni.trimmed() == p_.facFin.trimmed()) {
    s += "AND CabFac.Ejer = ? ";
    v << anio(p_.ejer);
  } else if (!p_.porVencimiento) {
    s += "AND CabFac.fac_fec BETWEEN ? AND ? ";
    v << p_.fechaIni << p_.fechaFin;
    if (p_.fechaIni.year() == p_.fechaFin.year()) {
      s += "AND CabFac.Ejer = ? ";
      v << p_.fechaIni.year();
    } else {
      s += "AND CabFac.Ejer BETWEEN ? AND ? ";
      v << p_.fechaIni.year() << p_.fechaFin.year();
    }
  } else {
    s += "AND (CabFac.fac_ven = ? OR (CabFac.fac_fec = ? AND (CabFac.fac_ven IS NULL OR CabFac.fac_ven = ?))) ";
    v << p_.fechaIni << p_.fechaIni << db::emptyDate();
  }
  s += "AND CabFac.serie BETWEEN ? AND ? ";
  v << p_.serieIni << p_.serieFin;
  if (p_.colaborador) {
    s += "AND CabFac.Fac_Colab = ? ";
    v << p_.colabora.trimmed().toInt();
  } else {
    s += "AND CabFac.Cli_cod BETWEEN ? AND ? ";
    v << p_.cliIni.trimmed().toInt() << p_.cliFin.trimmed().toInt();
  }
  s += "AND CabFac.fac_tot > 0 AND CabFac.Fac_Ban = ? AND CabFac.Fac_Tot - COALESCE(CabFac.Fac_Ent,0) > 0.0500001 "
       "AND COALESCE(Series.Ser_Tipo,'') <> 'P' AND Series.Emp = ? "
       // Amounts are in cents: the tolerance keeps an invoice owing exactly
       // 0.05 out whatever the floating-point noise of the subtraction.
       // An invoice already in a line of this remittance is not added again;
       // one paid on emission (a domiciled client's) is debited all the same.
       "AND COALESCE(CabFac.Fac_LinSop,0) = 0 "
       "ORDER BY CabFac.fac_cod";
  v << NumBancoSoporte << MMain::CodEmpresa;
  return s;
}

namespace {
// The selection's columns LeeFila reads, in its order.
constexpr const char* kColumnasFila[] = {
    "fac_cod",   "serie",     "Ejer",      "Fac_tot",   "Fac_ret",   "Fac_Ent",   "Fac_bas21", "Fac_bas18",
    "Fac_bas16", "Fac_bas10", "Fac_bas8",  "Fac_bas7",  "Fac_bas4",  "Fac_bas0",  "Fac_cuo21", "Fac_cuo18",
    "Fac_cuo16", "Fac_cuo10", "Fac_cuo8",  "Fac_cuo7",  "Fac_cuo4",  "Fac_est",   "Fac_linsop", "Fac_fec",
    "fac_ven",   "cli_ban",   "cli_sop",   "cli_cta",   "cli_nom",   "cli_nif",   "cli_pago",  "iban",
    "bic",       "cli_cod"};
constexpr int kBaseFila = 6, kCuotaFila = 14, kEstFila = 21;
}  // namespace

std::vector<int> FrmgensopLogica::ColumnasFila(const db::Recordset& rs) {
  std::vector<int> v;
  for (const char* c : kColumnasFila) v.push_back(rs.fieldIndex(QString::fromLatin1(c)));
  return v;
}

FilaDuderea FrmgensopLogica::LeeFila(db::Recordset& rs, const std::vector<int>* columnas) {
  // A column not found is asked by name, which says which one is missing.
  const auto col = [&](int k) {
    const int i = columnas ? (*columnas)[size_t(k)] : -1;
    return i >= 0 ? rs.value(i) : rs.value(QString::fromLatin1(kColumnasFila[k]));
  };
  FilaDuderea f;
  f.facCod = col(0).toInt();
  f.serie = texto(col(1));
  f.ejer = static_cast<std::int16_t>(col(2).toInt());
  f.tot = numero(col(3));
  f.ret = numero(col(4));
  f.ent = numero(col(5));
  static const char* tipos[] = {"21", "18", "16", "10", "8", "7", "4", "0"};
  double suma = 0;
  for (int i = 0; i < 8; ++i) suma += f.bas[i] = numero(col(kBaseFila + i));
  for (int i = 0; i < 7; ++i) f.cuo[i] = numero(col(kCuotaFila + i));
  f.porIva = QStringLiteral("VAR");
  for (int i = 0; i < 8; ++i)
    if (suma == f.bas[i]) {
      f.porIva = QString::fromLatin1(tipos[i]);
      break;
    }
  f.est = texto(col(kEstFila));
  f.linSop = col(kEstFila + 1).toInt();
  f.fec = fecha(col(kEstFila + 2));
  const QDate ven = fecha(col(kEstFila + 3));
  f.fVenci = esFechaVacia(ven) ? f.fec : ven;
  f.cliBan = texto(col(kEstFila + 4));
  f.cliSop = texto(col(kEstFila + 5));
  f.cliCta = texto(col(kEstFila + 6));
  f.cliNom = texto(col(kEstFila + 7));
  f.cliNif = texto(col(kEstFila + 8));
  f.cliPago = col(kEstFila + 9).toInt();
  f.iban = texto(col(kEstFila + 10));
  f.bic = texto(col(kEstFila + 11));
  f.cliCod = col(kEstFila + 12).toInt();
  return f;
}

QString FrmgensopLogica::MotivoRechazo(const FilaDuderea& f) {
  if (f.cliPago == 33) return QStringLiteral("Forma de pago Transferencia");
  if (!collections::ClsSepa::IbanValido(f.iban)) {
    QString m = QStringLiteral("Iban erróneo.  ");
    if (!collections::ClsSepa::BicValido(f.bic)) m += QStringLiteral("Bic erróneo.  ( ") + f.cliBan.left(4) + QStringLiteral(" )");
    return m;
  }
  bool valido = true;
  ReferenciaDeudor(f.cliSop, f.cliCod, &valido);
  if (!valido) return QStringLiteral("Código de soporte no numérico");
  // The line keeps the amount in ten digits of cents: a larger one is not
  // cut to fit.
  if (std::llabs(db::importes::centimos(f.tot)) > 9999999999LL)
    return QStringLiteral("Importe mayor de 99.999.999,99");
  return {};
}

QString FrmgensopLogica::AvisoEnFichero() const {
  if (enFichero_ == 0) return {};
  return QStringLiteral("\r\n") + QString::number(enFichero_) +
         (enFichero_ == 1 ? QStringLiteral(" duderea ya está en un fichero de remesa generado y no se ha incluido.")
                          : QStringLiteral(" zerorivu ya están en un fichero de remesa generado y no se han incluido."));
}

// ---- the build ---------------------------------------------------------------------------------

Resultado FrmgensopLogica::Genera() {
  rechazadas_ = 0;
  enFichero_ = 0;
  lineas_ = 0;
  errorContabilizacion_.clear();
  aceptadas_.clear();
  if (!CompruebaCampos(1, true)) return Resultado::CamposMal;
  auto& g = collections::Ganchos();
  PreparaColumnaFVenci();
  if (g.CreaTblCtbl) g.CreaTblCtbl();
  PreparaErrSop();
  PreparaSoporteAgr();
  collections::fichero::CreaSoporteHistAgr(empresa());

  {
    const auto rs = MMain::ConexionPrincipal().query(
        "SELECT Emp_ban, emp_cta, emp_suf, iban FROM BancosE WHERE emp_cod = ? AND Emp_numban = ?",
        {MMain::CodEmpresa, NumBancoSoporte});
    if (rs->eof()) {
      // Without the bank the lines would carry another bank's data.
      ModMsgBox::MuestraMensaje(QStringLiteral("Imposible realizar el soporte: no existe el banco ") +
                                    QString::number(NumBancoSoporte) + QStringLiteral(" de la empresa"),
                                kEstiloError);
      return Resultado::SinBanco;
    }
    BancoEmpresa = texto(rs->value("Emp_ban"));
    CuentaEmpresa = texto(rs->value("emp_cta"));
    SufijoEmpresa = texto(rs->value("emp_suf"));
    IbanBancoEmpresa = texto(rs->value("iban"));
    if (IbanBancoEmpresa.size() < 20) {
      ModMsgBox::MuestraMensaje(QStringLiteral("Imposible realizar el soporte del banco ") + BancoEmpresa +
                                    QStringLiteral(" de la empresa") + QStringLiteral("\r\n") +
                                    QStringLiteral("NO tiene cubierto el Iban"),
                                0);
      return Resultado::SinIban;
    }
  }

  db::Connection& c = empresa();
  db::Transaction t(c);
  // One build at a time per company: the lines, marks and numbers below are
  // read and written under this lock.
  c.lockNumbering(QStringLiteral("Soporte"));
  c.execute(QStringLiteral("DELETE FROM ErrSop WHERE Usuario = ?"), {PuestoErrSop()});
  UltimaLineaSoporte = 0;
  if (NuevaRemesa())
    VaciaPreparacion();
  else
    UltimaLineaSoporte = ModSQL::SiguienteCodigo(c, QStringLiteral("Soporte"), QStringLiteral("Sop_Lin"), {}).toInt() - 1;

  db::Params valores;
  // The invoices held as the selection reads them, until the commit: on the
  // server the selection locks each invoice it returns, in its order, as a
  // write that keeps the key would (a deletion at another workstation, or
  // another hold, waits for this build); on the embedded engine the build has
  // held the file's write lock since its start. So each invoice selected
  // stands as read until its line is written: none is deleted meanwhile, nor
  // made again under its number.
  const QString sql = SentenciaSeleccion(valores) + (c.engine() == db::Engine::PostgreSQL
                                                         ? QStringLiteral(" FOR NO KEY UPDATE OF CabFac")
                                                         : QString());
  const auto rs = c.query(sql, valores);
  std::vector<FilaDuderea> filas;
  if (!rs->eof()) {
    const std::vector<int> columnas = ColumnasFila(*rs);
    const int enFichero = rs->fieldIndex(QStringLiteral("EnFichero"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
      if (rs->value(enFichero).toInt() != 0)
        ++enFichero_;
      else
        filas.push_back(LeeFila(*rs, &columnas));
    }
  }
  if (filas.empty()) {
    // Nothing written stays: the rollback keeps the preparation as it was,
    // and no lock is held while the message waits.
    t.rollback();
    ModMsgBox::MuestraMensaje(QStringLiteral(" No hay zerorivu en los rangos especificados. ") + AvisoEnFichero(),
                              kEstiloError);
    ValoresIniciales();
    return Resultado::SinDudereas;
  }

  if (Progreso) Progreso(QStringLiteral(" "));
  PosicionConcepto = p_.dir == QLatin1String("S") ? 2 : 1;
  if (p_.dircli == QLatin1String("S")) PosicionConcepto = 1;
  VaciaConceptos();
  for (const FilaDuderea& f : filas) {
    if (Progreso) Progreso(QStringLiteral("Generando Duderea: ") + QString::number(f.facCod));
    const QString motivo = MotivoRechazo(f);
    if (motivo.isEmpty()) {
      CargaConceptos(f);
      Linea.op = {};
      Linea.venci = QDate();
      borradaEntretanto_ = false;
      if (GeneraLineasDuderea(p_.recAgr, f, p_.colaborador))
        aceptadas_.push_back(f);
      else if (borradaEntretanto_)
        Rechaza(f, QStringLiteral("Borrada desde otro puesto"));
      else
        Rechaza(f, QStringLiteral("Recibo %1 agrupado mayor de 99.999.999,99").arg(UltimaLineaSoporte));
    } else {
      Rechaza(f, motivo);
    }
    VaciaConceptos();
  }
  t.commit();

  if (MMain::ContabilizarAlEmitir) {
    // The remittance is committed: a failing posting is the posting's error,
    // not the build's.
    try {
      if (g.AnadeTblCtbl)
        for (const FilaDuderea& f : aceptadas_)
          g.AnadeTblCtbl(f.serie, f.facCod, static_cast<std::int16_t>(f.fec.year()));
      if (g.ContabilizaTblCtbl) g.ContabilizaTblCtbl();
    } catch (const std::exception& e) {
      errorContabilizacion_ = QString::fromUtf8(e.what());
      if (errorContabilizacion_.isEmpty()) errorContabilizacion_ = QStringLiteral("?");
    }
  }
  if (Progreso) Progreso(QString());
  return rechazadas_ > 0 ? Resultado::ConRechazos : Resultado::Hecho;
}

void FrmgensopLogica::VaciaPreparacion() {
  db::Connection& c = empresa();
  // The invoices of lines not yet written to a bank file owe again.
  if (MMain::DudereaDebito != QLatin1String("D")) DevuelveDudereas(c, 0);
  c.execute(QStringLiteral("DELETE FROM soporte"));
  c.execute(QStringLiteral("DELETE FROM SoporteAgr"));
  c.execute(QStringLiteral("Update CabFac SET Fac_linsop = 0 WHERE Fac_LinSop <> 0 "));
}

void FrmgensopLogica::Rechaza(const FilaDuderea& f, const QString& motivo) {
  ++rechazadas_;
  empresa().execute(QStringLiteral("INSERT INTO ErrSop (Serie, Fac_Cod, cli_cod, Nombre, Error, Usuario) "
                                   "VALUES (?,?,?,?,?,?)"),
                    {f.serie, f.facCod, f.cliCod, f.cliNom.left(50), (motivo + QLatin1Char(' ')).left(50),
                     PuestoErrSop()});
}

void FrmgensopLogica::VaciaConceptos() {
  for (int i = 0; i < 13; ++i) {
    CantidadConcepto[i].clear();
    TextoConcepto[i].clear();
    ImporteConcepto[i] = 0;
  }
}

void FrmgensopLogica::CargaConceptos(const FilaDuderea& f) {
  EntregasDuderea = f.ent;
  if (EntregasDuderea > 0) {
    if (PosicionConcepto >= 1 && PosicionConcepto <= 12) {
      CantidadConcepto[PosicionConcepto] = QStringLiteral("1");
      TextoConcepto[PosicionConcepto] = QStringLiteral("ENTREGAS A CUENTA ");
      ImporteConcepto[PosicionConcepto] = EntregasDuderea;
    }
    ++PosicionConcepto;
  }
  const auto rs = empresa().query(QStringLiteral("SELECT fac_can, fac_des, fac_bas, fac_rec FROM LinFac "
                                                 "WHERE Fac_cod = ? AND Serie = ? AND Ejer = ? ORDER BY Fac_Lin"),
                                  {f.facCod, f.serie, int(f.ejer)});
  // (the columns by their place in the statement above)
  for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
    if (PosicionConcepto < 12) {
      const double base = TorRCom::Redondea(numero(rs->value(2)), 2);
      const double rec = TorRCom::Redondea(numero(rs->value(3)), 2);
      double importe = base;
      if (MMain::ControlTasas == QLatin1String("S"))
        importe = base + rec;
      else if (base == 0)
        importe = rec;
      CantidadConcepto[PosicionConcepto] = TextoCantidad(numero(rs->value(0)));
      TextoConcepto[PosicionConcepto] = texto(rs->value(1));
      ImporteConcepto[PosicionConcepto] = importe;
    }
    ++PosicionConcepto;
  }
}

// ---- line builders ---------------------------------------------------------------------------------

bool FrmgensopLogica::GeneraLineasDuderea(const QString& agrupar, const FilaDuderea& f, bool colaborador) {
  if (p_.dircli == QLatin1String("S")) return LineasPorCliente(agrupar, f, colaborador);
  return LineasPorVencimiento(agrupar, f, colaborador);
}

bool FrmgensopLogica::InicioLinea(const QString& agrupar, const FilaDuderea& f, std::array<QString, 16>& l,
                                  QDate* venciLinea) {
  bool existe = false;
  db::Connection& c = empresa();
  if (agrupar != QLatin1String("S")) {
    ++UltimaLineaSoporte;
  } else {
    // A line already written to a bank file is not reopened.
    const auto rs = c.query(QStringLiteral("SELECT Sop_Lin, FVenci FROM Soporte WHERE Sop_CodCli = ? "
                                           "AND COALESCE(Sop_Mar,'') <> 'L' ORDER BY Sop_Lin"),
                            {f.cliCod});
    if (!rs->eof()) {
      UltimaLineaSoporte = rs->value("Sop_Lin").toInt();
      if (venciLinea) *venciLinea = fecha(rs->value("FVenci"));
      existe = true;
    } else {
      UltimaLineaSoporte = ModSQL::SiguienteCodigo(c, QStringLiteral("Soporte"), QStringLiteral("Sop_Lin"), {}).toInt();
    }
  }
  Linea.reg = QStringLiteral("5680");
  Linea.pre = Presentador(CifEmpresa, SufijoEmpresa);
  Linea.cli = ReferenciaDeudor(f.cliSop, f.cliCod);
  Linea.nom = NombreDeudor(f.cliNom, f.cliNif);
  Linea.ban = Ajusta(f.cliBan, 8);
  Linea.cta = ExpandeCuenta(f.cliCta).right(12);
  Linea.ibancli = collections::ClsSepa::Electronico(f.iban);
  Linea.pts = TextoCentimos(f.tot - EntregasDuderea);
  Linea.f01 = QString(6, QLatin1Char(' '));
  Linea.f02 = QString::number(f.facCod).rightJustified(10);
  Linea.totalGrupo = 0;
  for (auto& x : l) x = blancos40();
  PosicionConcepto = 1;
  Linea.ent = QString::number(NumBancoSoporte);
  return existe;
}

std::vector<FrmgensopLogica::EnLinea> FrmgensopLogica::DudereasEnLinea(const FilaDuderea& f, bool colaborador,
                                                                       bool condicionFechas) {
  QString s = QStringLiteral(
      "SELECT CabFac.Fac_cod, CabFac.Fac_tot, SUM(COALESCE(Entregas.Ent_Importe,0)) AS Pagado FROM CabFac "
      "LEFT JOIN Entregas ON Entregas.Ent_Fac = CabFac.Fac_cod AND Entregas.Ent_FacSer = CabFac.Serie "
      "AND Entregas.Ent_FacEjer = CabFac.Ejer WHERE CabFac.Fac_LinSop = ? AND ");
  db::Params v{UltimaLineaSoporte, f.cliCod};
  s += colaborador ? QStringLiteral("CabFac.Fac_Colab = ? ") : QStringLiteral("CabFac.Cli_cod = ? ");
  if (condicionFechas) {
    if (p_.porVencimiento) {
      s += QStringLiteral("AND (CabFac.fac_ven = ? OR (CabFac.fac_fec = ? AND (CabFac.fac_ven IS NULL OR "
                          "CabFac.fac_ven = ?))) ");
      v << p_.fechaIni << p_.fechaIni << db::emptyDate();
    } else {
      s += QStringLiteral("AND CabFac.Ejer BETWEEN ? AND ? ");
      v << p_.fechaIni.year() << p_.fechaFin.year();
    }
  }
  s += QStringLiteral("GROUP BY CabFac.Fac_cod, CabFac.Fac_tot ORDER BY CabFac.Fac_cod");
  std::vector<EnLinea> r;
  const auto rs = empresa().query(s, v);
  for (rs->moveFirst(); !rs->eof(); rs->moveNext())
    r.push_back({rs->value(0).toInt(), numero(rs->value(1)) - numero(rs->value(2))});
  return r;
}

bool FrmgensopLogica::LineasPorVencimiento(const QString& agrupar, const FilaDuderea& f, bool colaborador) {
  std::array<QString, 16> l;
  QDate venciLinea;
  const bool existe = InicioLinea(agrupar, f, l, &venciLinea);
  const bool dir = p_.dir == QLatin1String("S");
  auto registro = [&](int k) {
    Linea.op[k - 1] = RegistroOpcional(QStringLiteral("568") + QString::number(k), Linea.pre, Linea.cli,
                                       l[3 * k - 2], l[3 * k - 1], l[3 * k]);
  };
  if (!existe) {
    if (dir) {
      Linea.fac = DireccionEmpresa + QString(9, QLatin1Char(' ')) + QLatin1Char('.');
      l[1] = ReferenciaFactura(f.facCod, f.fec);
      PosicionConcepto = 2;
    } else {
      Linea.fac = ReferenciaFactura(f.facCod, f.fec) + QString(9, QLatin1Char(' ')) + QLatin1Char('.');
    }
  } else {
    Linea.fac = dir ? DireccionEmpresa + QString(9, QLatin1Char(' ')) + QLatin1Char('.')
                    : QString(49, QLatin1Char(' ')) + QLatin1Char('.');
    if (dir) PosicionConcepto = 1;
  }
  // The line's due date: the invoice's, or the later one the line already has.
  Linea.venci = f.fVenci;
  if (existe && !esFechaVacia(venciLinea) && venciLinea > Linea.venci) Linea.venci = venciLinea;

  if (!existe && p_.desglose) {
    for (int p = PosicionConcepto; p <= 12; ++p)
      if (!TextoConcepto[p].isEmpty()) l[p] = LineaConcepto(CantidadConcepto[p], TextoConcepto[p], ImporteConcepto[p]);
    registro(1);
    if (!TextoConcepto[4].isEmpty()) registro(2);
    if (!TextoConcepto[7].isEmpty()) registro(3);
    if (!TextoConcepto[10].isEmpty()) registro(4);
  } else {
    if (dir) registro(1);
    if (existe) {
      int cur = 1;
      for (const EnLinea& d : DudereasEnLinea(f, colaborador, true)) {
        const QString n = QString::number(d.num);
        for (;;) {
          if (l[cur].trimmed().isEmpty() && (cur == 1 || cur == 4 || cur == 7 || cur == 10)) l[cur] = kCabeceraLista;
          const QString candidato = l[cur].trimmed() + n + QStringLiteral(" - ");
          if (candidato.size() <= 40) {
            l[cur] = candidato;
            Linea.totalGrupo += d.debe;
            break;
          }
          if (cur == 15) {
            Linea.totalGrupo += d.debe;
            break;
          }
          l[cur] = Ajusta(sinGuion(l[cur]), 40);
          ++cur;
        }
      }
      const QString n = QString::number(f.facCod);
      if ((l[cur] + n).size() <= 40) {
        l[cur] += n;
      } else if (cur < 15) {
        l[cur] = Ajusta(sinGuion(l[cur]), 40);
        ++cur;
        l[cur] = n;
      }
      l[cur] = Ajusta(l[cur], 40);
      for (int k = 1; k <= 4; ++k)
        if (!l[3 * k - 2].trimmed().isEmpty()) registro(k);
    }
  }
  if (!existe) {
    double base = 0, cuota = 0;
    for (double b : f.bas) base += b;
    for (double q : f.cuo) cuota += q;
    if (f.ret != 0) l[13] = LineaRetencion(f.ret);
    l[14] = LineaBaseIva(base);
    l[15] = LineaIva(f.porIva, cuota);
    registro(5);
  }
  return GrabaLineaSoporte(existe ? QStringLiteral("S") : QStringLiteral("N"), f, existe, colaborador);
}

bool FrmgensopLogica::LineasPorCliente(const QString& agrupar, const FilaDuderea& f, bool colaborador) {
  std::array<QString, 16> l;
  QDate venciLinea;
  const bool existe = InicioLinea(agrupar, f, l, &venciLinea);
  auto registro = [&](int k) {
    Linea.op[k - 1] = RegistroOpcional(QStringLiteral("568") + QString::number(k), Linea.pre, Linea.cli,
                                       l[3 * k - 2], l[3 * k - 1], l[3 * k]);
  };
  QString concepto;
  DatosOrdenanteCliente(concepto, l, f.cliCod);
  Linea.fac = concepto + QString(8, QLatin1Char(' ')) + QLatin1Char('.');
  // The invoice's due date, as the other layout gives it.
  Linea.venci = f.fVenci;
  if (existe && !esFechaVacia(venciLinea) && venciLinea > Linea.venci) Linea.venci = venciLinea;
  if (!existe) {
    l[1] = ReferenciaFactura(f.facCod, f.fec);
    if (p_.desglose) {
      for (int p = 1; p <= 5; ++p)
        if (!TextoConcepto[p].isEmpty())
          l[2 * p + 1] = LineaConcepto(CantidadConcepto[p], TextoConcepto[p], ImporteConcepto[p]);
      registro(1);
      registro(2);
      registro(3);
    }
  } else {
    int cur = 1;
    for (const EnLinea& d : DudereasEnLinea(f, colaborador, false)) {
      const QString n = QString::number(d.num);
      for (;;) {
        if (cur == 1 && l[1].trimmed().isEmpty()) l[1] = kCabeceraLista;
        if (l[cur] == blancos40()) l[cur].clear();
        const QString candidato = l[cur] + n + QStringLiteral(" - ");
        if (candidato.size() <= 40) {
          l[cur] = candidato;
          Linea.totalGrupo += d.debe;
          break;
        }
        if (cur == 11) {
          Linea.totalGrupo += d.debe;
          break;
        }
        l[cur] = Ajusta(sinGuion(l[cur]), 40);
        cur += 2;
      }
    }
    const QString n = QString::number(f.facCod);
    if (l[cur] == blancos40()) l[cur].clear();
    if ((l[cur] + n).size() <= 40) {
      l[cur] += n;
    } else if (cur < 13) {
      l[cur] = Ajusta(sinGuion(l[cur]), 40);
      cur += 2;
      l[cur] = n;
    }
    l[cur] = Ajusta(l[cur], 40);
    registro(1);
    registro(2);
    registro(3);
  }
  if (!existe) {
    double base = 0, cuota = 0;
    for (double b : f.bas) base += b;
    for (double q : f.cuo) cuota += q;
    if (f.ret != 0) l[11] = LineaRetencion(f.ret);
    l[13] = LineaBaseIva(base);
    l[15] = LineaIva(f.porIva, cuota);
  }
  registro(4);
  registro(5);
  return GrabaLineaSoporte(existe ? QStringLiteral("S") : QStringLiteral("N"), f, existe, colaborador);
}

void FrmgensopLogica::DatosOrdenanteCliente(QString& concepto, std::array<QString, 16>& l, std::int32_t cliente) {
  const QString cierre = QStringLiteral("*");
  {
    const auto rs = MMain::ConexionPrincipal().query(
        "SELECT Empresas.emp_cif, DirCon.dir_sig, DirCon.dir_dom, DirCon.dir_num, DirCon.dir_pis, DirCon.dir_cpo, "
        "DirCon.dir_pob, DirCon.dir_pro FROM Empresas INNER JOIN Rakoval.dbo.DirCon DirCon ON Empresas.emp_cif = "
        "DirCon.Dir_nif AND Empresas.emp_ndir = DirCon.dir_Ndir WHERE Empresas.emp_cod = ?",
        {MMain::CodEmpresa});
    if (!rs->eof()) {
      concepto = QStringLiteral("ORDENANTE CIF. ") + Ajusta(texto(rs->value("emp_cif")), 24) + cierre;
      const QString via = texto(rs->value("dir_sig")).trimmed() + QLatin1Char(' ') + texto(rs->value("dir_dom")).trimmed();
      l[2] = Ajusta(via + QLatin1Char(' ') + texto(rs->value("dir_num")) + QStringLiteral(" - ") +
                        texto(rs->value("dir_pis")),
                    39) +
             cierre;
      l[4] = Ajusta(texto(rs->value("dir_cpo")) + QLatin1Char(' ') + texto(rs->value("dir_pob")).trimmed() +
                        QStringLiteral(" - ") + texto(rs->value("dir_pro")).trimmed(),
                    39) +
             cierre;
    } else {
      concepto = QString(39, QLatin1Char(' ')) + cierre;
      l[2] = concepto;
      l[4] = concepto;
    }
  }
  l[6] = QString(39, QLatin1Char(' ')) + cierre;
  l[8] = QStringLiteral("DATOS CLIENTE    CIF:  ");
  const auto rs = empresa().query(
      "SELECT DirCon.Dir_Nif, " + ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) +
          ", DirCon.dir_sig, DirCon.dir_dom, DirCon.dir_num, DirCon.dir_pis, DirCon.dir_pue, DirCon.Dir_cpo, "
          "DirCon.Dir_pob, DirCon.Dir_pro FROM Clientes " +
          ComunF::JoinDirConSql(QString(), QStringLiteral("C")) + "WHERE Clientes.Cli_cod = ?",
      {cliente});
  if (!rs->eof()) {
    l[8] += texto(rs->value("Dir_Nif")).rightJustified(15) + QStringLiteral(" *");
    l[10] = Ajusta(texto(rs->value("Nombre")), 39) + cierre;
    const QString domicilio = texto(rs->value("dir_sig")) + QLatin1Char(' ') + texto(rs->value("dir_dom")) +
                              QLatin1Char(' ') + texto(rs->value("dir_num")) + QLatin1Char('-') +
                              texto(rs->value("dir_pis")) + QLatin1Char('-') + texto(rs->value("dir_pue"));
    l[12] = Ajusta(domicilio, 39) + cierre;
    l[14] = Ajusta(texto(rs->value("Dir_cpo")) + QLatin1Char(' ') + texto(rs->value("Dir_pob")).trimmed() +
                       QStringLiteral(" - ") + texto(rs->value("Dir_pro")).trimmed(),
                   39) +
            cierre;
  } else {
    l[8] += QString(16, QLatin1Char(' ')) + cierre;
    l[10] = l[12] = l[14] = QString(39, QLatin1Char(' ')) + cierre;
  }
}

// ---- line writer ---------------------------------------------------------------------------------

bool FrmgensopLogica::GrabaLineaSoporte(const QString& agrupada, const FilaDuderea& f, bool existe, bool colaborador) {
  QString numFac = Linea.f02;
  if (agrupada == QLatin1String("S")) {
    // The receipt's amount is ten digits of cents: an invoice that would
    // carry its client's receipt past them is left out, the receipt as it was.
    if (std::llabs(db::importes::centimos(Linea.totalGrupo + f.tot - EntregasDuderea)) > 9999999999LL) return false;
  }
  db::Connection& c = empresa();
  // The invoice's header takes the line first: one no longer there (deleted
  // at another workstation since the selection) touches no row and is left
  // out, nothing of it written in the remittance.
  const bool debito = MMain::DudereaDebito == QLatin1String("D");
  const int tocadas =
      c.execute(debito ? QStringLiteral("UPDATE CabFac SET Fac_linsop = ? WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?")
                       : QStringLiteral("UPDATE CabFac SET Fac_linsop = ?, Fac_est = 'PAGADA' WHERE Fac_cod = ? AND "
                                        "Serie = ? AND Ejer = ?"),
                {UltimaLineaSoporte, f.facCod, f.serie, int(f.ejer)});
  if (tocadas == 0) {
    borradaEntretanto_ = true;
    return false;
  }
  if (!debito) collections::AvisaDudereaCambiada(c, std::int32_t(f.facCod), f.serie, std::int16_t(f.ejer));
  if (agrupada == QLatin1String("S")) {
    numFac = QStringLiteral("AGRUPADO");
    Linea.pts = TextoCentimos(Linea.totalGrupo + f.tot - EntregasDuderea);
  }
  const QDate venci = esFechaVacia(Linea.venci) ? db::emptyDate() : Linea.venci;
  db::Params v{Linea.cli,   Linea.f02,   UltimaLineaSoporte, f.cliCod,    Linea.reg,    Linea.pre,   Linea.nom,
               Linea.ban,   Linea.cta,   Linea.pts,          Linea.f01,   numFac,       Linea.fac,   Linea.op[0],
               Linea.op[1], Linea.op[2], Linea.op[3],        Linea.op[4], Linea.ent,    agrupada,    BancoEmpresa,
               CuentaEmpresa, f.fec,     QStringLiteral("P"), f.serie,    colaborador ? QStringLiteral("S") : QStringLiteral("N"),
               Linea.ibancli, f.bic,     IbanBancoEmpresa,   QStringLiteral("RCUR"), venci};
  static const QString columnas[] = {
      "sop_cli", "sop_f02", "Sop_Lin", "Sop_CodCli", "sop_reg", "sop_pre", "sop_nom", "sop_ban", "sop_cta",
      "sop_pts", "sop_f01", "Sop_NumFac", "sop_fac", "sop_op1", "sop_op2", "sop_op3", "sop_op4", "sop_op5",
      "sop_ent", "Sop_Agrup", "sop_bemp", "sop_ctab", "sop_fec", "Sop_Mar", "Serie", "Sop_PorAgente", "Ibancli",
      "Biccli", "Ibanemp", "Sop_c1", "FVenci"};
  // The two statements' texts, made once.
  static const QString actualiza = [] {
    QStringList sets;
    for (const QString& col : columnas) sets << col + " = ?";
    return "UPDATE Soporte SET " + sets.join(", ") + " WHERE Sop_Lin = ?";
  }();
  static const QString inserta = [] {
    QStringList cols, marcas;
    for (const QString& col : columnas) {
      cols << col;
      marcas << QStringLiteral("?");
    }
    return "INSERT INTO Soporte (" + cols.join(", ") + ") VALUES (" + marcas.join(",") + ")";
  }();
  if (existe) {
    v << UltimaLineaSoporte;
    c.execute(actualiza, v);
  } else {
    c.execute(inserta, v);
    ++lineas_;
  }
  c.execute(QStringLiteral("INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES (?,?,?,?)"),
            {f.serie, int(f.ejer), f.facCod, UltimaLineaSoporte});
  return true;
}

}  // namespace remesas
