// The periodic invoice window's logic: see FrmgenfacLogica.h.

#include "invoicing/generation/FrmgenfacLogica.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/ModMsgBox.h"

namespace {

// A series typed as the number 0 (every series); an empty one is not.
bool esCero(const QString& t) { return TorRCom::LeeCodigo(t) == 0; }

constexpr int kCritico = 16;
constexpr int kPregunta = 32;
constexpr int kInformacion = 64;
constexpr int kSiNo = 4;

db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }

// A whole number typed in a box (blanks around it allowed).
bool Entero(const QString& s, std::int32_t& v) {
  bool ok = false;
  const qlonglong n = s.trimmed().toLongLong(&ok);
  if (!ok || n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    return false;
  v = std::int32_t(n);
  return true;
}

}  // namespace

const char* const FrmgenfacLogica::kPeriodos[kFilasPeriodo] = {
    "     -   Todos",         "M   -   Mensuales ",       "B   -   Bimestrales", "T   -   Trimestrales ",
    "C   -   Cuatrimestrales ", "S   -   Semestrales ", "A   -   Anuales",     "N   -   Cargos no periodicos"};

FrmgenfacLogica::FrmgenfacLogica() = default;

void FrmgenfacLogica::ValoresIniciales(const QDate& hoy) {
  p_.Txtdia = QStringLiteral("1");
  p_.Txtcli1 = QStringLiteral("1");
  p_.OptMes = hoy.month();
  p_.Txtcli2 = QStringLiteral("999999");
  p_.Txtagru = QStringLiteral("N");
  p_.Txtdes.clear();
  p_.TxtdesHabilitado = false;
  p_.Txtref = QStringLiteral("0");
  p_.Txtser = QStringLiteral("0");
  if (MMain::OpcionDirCon && MMain::CodEmpresa == 1) {
    p_.Txtagru = QStringLiteral("S");
    p_.Txtdes = QStringLiteral("CUOTA MENSUAL ALQUILER PROGRAMAS");
    p_.TxtdesHabilitado = true;
  }
  p_.Lstper.fill(false);
  p_.LstperActual = 0;
  p_.Lstper[0] = true;
  CargaTotalesMes();
}

void FrmgenfacLogica::CargaTotalesMes() {
  p_.ImpMes.fill(0);
  auto rs = empresa().query(
      QStringLiteral("SELECT SUM(Fac_Tot) AS T, MONTH(Fac_fec) AS mes From CabFac INNER JOIN empresas.dbo.series "
                     "series on cabfac.serie = series.Ser_Serie and Cabfac.ejer = series.ejer Where cabfac.Ejer = ? "
                     "And series.emp = ? And Ser_Tipo <> 'P' GROUP BY MONTH(Fac_fec)"),
      {MMain::Ejercicio.toInt(), MMain::CodEmpresa});
  for (; !rs->eof(); rs->moveNext()) {
    const int mes = rs->value("mes").toInt();
    if (mes >= 1 && mes <= 12) p_.ImpMes[mes] = TorRCom::Redondea(rs->value("T").toDouble(), 2);
  }
}

void FrmgenfacLogica::ControlaSeleccionPeriodos() {
  if (p_.LstperActual != 0) {
    bool otro = false;
    for (int i = 1; i < kFilasPeriodo; ++i) otro = otro || p_.Lstper[i];
    if (otro) p_.Lstper[0] = false;
  } else if (p_.Lstper[0]) {
    for (int i = 1; i < kFilasPeriodo; ++i) p_.Lstper[i] = false;
  }
}

void FrmgenfacLogica::CambiaAgrupado() {
  if (p_.Txtagru != QLatin1String("N")) {
    p_.TxtdesHabilitado = true;
  } else {
    p_.TxtdesHabilitado = false;
    p_.Txtdes.clear();
  }
}

void FrmgenfacLogica::SaleLista() {
  bool alguno = false;
  for (int i = 1; i < kFilasPeriodo; ++i) alguno = alguno || p_.Lstper[i];
  if (!alguno) p_.Lstper[0] = true;
}

bool FrmgenfacLogica::validaCliente(QString& caja, const QString& defecto, const QString& nombre, bool solo) {
  if (caja.trimmed().isEmpty()) {
    if (g_.EligeCliente) caja = g_.EligeCliente();
    if (caja.trimmed().isEmpty() || caja.trimmed() == QLatin1String("-1")) {
      caja = defecto;
      foco(nombre);
      return false;
    }
  }
  // The bounds enter the statements as numbers: anything else is refused here.
  std::int32_t v = 0;
  if (!Entero(caja, v)) {
    seam::message(QStringLiteral("El código de cliente debe ser un número entero."), kCritico);
    foco(nombre);
    return false;
  }
  if (solo) foco(QStringLiteral("siguiente"));
  return true;
}

bool FrmgenfacLogica::Validar(int campo, bool todo) {
  const bool solo = !todo;
  if (campo == 0 || todo) {
    if (!esCero(p_.Txtser)) {
      const QString r = g_.EligeSerie ? g_.EligeSerie(p_.Txtser) : QString();
      p_.Txtser = r;
      if (r.isEmpty()) {
        foco(QStringLiteral("Txtser"));
        return false;
      }
    }
    if (solo) foco(QStringLiteral("siguiente"));
  }
  if (campo == 1 || todo)
    if (!validaCliente(p_.Txtcli1, QStringLiteral("1"), QStringLiteral("Txtcli1"), solo)) return false;
  if (campo == 2 || todo)
    if (!validaCliente(p_.Txtcli2, QStringLiteral("999999"), QStringLiteral("Txtcli2"), solo)) return false;
  if (!todo) return true;
  if (p_.Txtagru == QLatin1String("S") && p_.Txtdes.isEmpty()) {
    seam::message(QStringLiteral("Al Duderear Agrupado debe especificar un título."), kCritico);
    foco(QStringLiteral("Txtdes"));
    return false;
  }
  if (p_.LstperActual < 0) {
    seam::message(QStringLiteral(" Debe especificar La periodicidad a generar las zerorivu"), 0);
    foco(QStringLiteral("Lstper"));
    return false;
  }
  if (p_.Txtagru != QLatin1String("S") && p_.Txtagru != QLatin1String("N")) {
    seam::message(QStringLiteral("Valores Correctos: S -> Duderear agrupado, N -> No."), kCritico);
    foco(QStringLiteral("Txtagru"));
    return false;
  }
  if (p_.OptMes >= 1 && p_.OptMes <= 12) {
    p_.Txtmes = QString::number(p_.OptMes);
    foco(QStringLiteral("OptMes"));
  }
  return true;
}

GeneraPeriodicas::Condiciones FrmgenfacLogica::Condiciones() const {
  GeneraPeriodicas::Condiciones k;
  k.dia = p_.Txtdia.trimmed().toInt();
  k.mes = p_.Txtmes.trimmed().toInt();
  k.referencia = p_.Txtref.trimmed().toInt();
  Entero(p_.Txtcli1, k.cliente1);
  Entero(p_.Txtcli2, k.cliente2);
  k.serie = esCero(p_.Txtser) ? QStringLiteral("0") : p_.Txtser.trimmed();
  k.periodos = p_.Lstper;
  k.agrupado = p_.Txtagru == QLatin1String("S");
  k.titulo = p_.Txtdes;
  return k;
}

bool FrmgenfacLogica::GeneraZerorivu(const QDate& hoy) {
  generadas_ = 0;
  if (!Validar(0, true)) return false;
  const GeneraPeriodicas::Condiciones k = Condiciones();
  const QDate fecha = GeneraPeriodicas::FechaProceso(k.dia, k.mes, MMain::Ejercicio.toInt());
  if (!fecha.isValid()) {
    seam::message(QStringLiteral(" Los datos especificados para formar la fecha no son válidos"), 0);
    foco(QStringLiteral("OptMes"));
    return false;
  }
  if (!MMain::EmpresaIgic) {
    // Both guards run, whatever the first finds.
    const QString a = GeneraPeriodicas::CompruebaIva2010(empresa(), k, fecha);
    if (!a.isEmpty()) seam::message(a, kInformacion);
    const QString b = GeneraPeriodicas::CompruebaIva2012(empresa(), k, fecha);
    if (!b.isEmpty()) seam::message(b, kInformacion);
    if (!a.isEmpty() || !b.isEmpty()) return false;
  }
  auto mes = empresa().query(
      QStringLiteral("SELECT COUNT(*) FROM Cabfac WHERE MONTH(fac_fec) = ? AND YEAR(fac_fec) = ?"),
      {fecha.month(), MMain::Ejercicio.toInt()});
  if (!mes->eof() && mes->value(0).toLongLong() > 0) {
    const int r = seam::message(QStringLiteral(" En el mes de : ") + GeneraPeriodicas::NombreMes(fecha.month()) +
                                    QStringLiteral("  Ya están generadas las zerorivu. ¿ Continuamos ?"),
                                kSiNo + kPregunta);
    if (r != seam::Yes) {
      p_.Txtdia = QStringLiteral("1");
      foco(QStringLiteral("OptMes"));
      return false;
    }
  }
  // The state before the run, kept once for every charge.
  empresa().execute(
      QStringLiteral("Update CargosCli Set Car_EstadoAnt=Car_Estado Where isnull(Car_EstadoAnt,'') =''"));
  if (k.referencia != 0) {
    const QString sql = GeneraPeriodicas::SqlRevisionCargos(k, MMain::Ejercicio.toInt());
    if (!empresa().query(sql)->eof() && g_.MuestraCargos && !g_.MuestraCargos(sql)) return false;
  }
  GeneraPeriodicas::Opciones o = GeneraPeriodicas::OpcionesEmpresa();
  o.progreso = g_.Progreso;
  bool vacia = true;
  GeneraPeriodicas::Resultado r;
  try {
    r = GeneraPeriodicas::Genera(k, fecha, o, vacia);
  } catch (const db::Error& e) {
    // Nothing of the run was written (its transaction was undone).
    ModSQL::MuestraErrorSentencia(e, QString());
    return false;
  }
  if (vacia) {
    seam::message(QStringLiteral(" No hay datos para generar Zerorivu. Revise las condiciones."), kCritico);
    const QString mesRun = p_.Txtmes;
    ValoresIniciales(hoy);
    p_.Txtmes = mesRun;
    foco(QStringLiteral("OptMes"));
    return false;
  }
  generadas_ = r.facturas;
  for (const QString& aviso : r.avisos) ModMsgBox::MuestraMensaje(aviso);
  return true;
}
