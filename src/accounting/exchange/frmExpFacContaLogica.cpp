// The accounting link window's logic: settings, checks, the run and the
// clients' step. The journal writer is in frmExpFacContaDiario.cpp.

#include "accounting/exchange/frmExpFacContaLogica.h"

#include "accounting/exchange/ModTraspaso.h"
#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

constexpr int kInformacion = 64, kCritico = 16, kPregunta = 36;

QString seccion() { return Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)); }
QString lee(const QString& clave) {
  return Ficini::LeerValorIni(seccion(), clave, Configuracion::ZerorivuIni);
}
void graba(const QString& clave, const QString& valor) {
  Ficini::GrabarValorIni(seccion(), clave, valor, Configuracion::ZerorivuIni);
}
void critico(const QString& texto) { seam::message(texto, kCritico, MMain::TituloAplicacion); }
// What the run tells while it holds its lock is shown once the lock is given
// back: a second workstation is refused only while the run works.
void criticoTras(const QString& texto) {
  db::afterWriteUnits([texto] { critico(texto); });
}

// The number the leading digits of a text form (0 when none), as Val reads it.
std::int32_t valor(const QString& texto) {
  const QString t = texto.trimmed();
  qsizetype i = 0;
  while (i < t.size() && t[i].isDigit()) ++i;
  return t.left(std::min<qsizetype>(i, 9)).toInt();
}

QString fecha(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A date box as the range takes it: an empty or unreadable date is the
// empty date.
QDate fechaRango(const QString& texto) {
  const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : db::emptyDate();
}

// The client's account compared as a number is not 0 (an empty one is 0).
QString cuentaCondicion(bool conCuenta) {
  const QString n = QStringLiteral(
      "(CASE WHEN LTRIM(RTRIM(clientes.Cli_ccta)) = '' THEN 0 WHEN ISNUMERIC(clientes.Cli_ccta) = 1 "
      "THEN CAST(clientes.Cli_ccta AS FLOAT) ELSE 1 END)");
  return "clientes.Cli_ccta IS NOT NULL AND " + n + (conCuenta ? " <> 0" : " = 0");
}

}  // namespace

QString frmExpFacContaLogica::TablaClientes() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("CodCliTmp")); }

void frmExpFacContaLogica::Carga() {
  CreaTablaClientes();
  LeeParametros();
  P.Pbar1Visible = false;
  P.Pbar1 = 0;
  CambiaDesgloseVentas(QStringLiteral("N"));
}

void frmExpFacContaLogica::LeeParametros() {
  if (lee(QStringLiteral("TcFec1")).isEmpty()) {
    ParametrosPorDefecto();
    return;
  }
  const QString ruta = lee(QStringLiteral("Ruta"));
  P.txtRuta = ruta.isEmpty() ? QStringLiteral("C:\\Inter") : ruta;
  P.Txttra[2] = QString::number(valor(lee(QStringLiteral("TcFac1"))));
  P.Txttra[3] = QString::number(valor(lee(QStringLiteral("TcFac2"))));
  for (int i = 0; i < 2; ++i) {
    const QString t = lee(i == 0 ? QStringLiteral("TcFec1") : QStringLiteral("TcFec2"));
    QDate d;
    try {
      const QDateTime f = TorRCom::FechaNoNula(t);
      if (f != TorRCom::FechaCero()) d = f.date();
    } catch (const TorRCom::Error&) {
    }
    P.Txtfec[i] = d.isValid() ? fecha(d) : QString();
  }
  P.Txtser1 = lee(QStringLiteral("TcSer1"));
  P.Txtser2 = lee(QStringLiteral("TcSer2"));
  P.Txttra[4] = lee(QStringLiteral("Tc477"));
  P.Txttra[5] = lee(QStringLiteral("Tc700"));
  P.Txttra[6] = lee(QStringLiteral("Tc473"));
  P.Txttra[7] = lee(QStringLiteral("Tc440"));
}

void frmExpFacContaLogica::ParametrosPorDefecto() {
  const QDate hoy = Hoy();
  P.Txttra[2] = QStringLiteral("0");
  P.Txttra[3] = QStringLiteral("999999");
  P.Txtfec[0] = fecha(TorRCom::PrimerDiaMes(hoy));
  P.Txtfec[1] = fecha(TorRCom::UltimoDiaMes(hoy));
  P.Txtser1 = QStringLiteral("00");
  P.Txtser2 = QStringLiteral("ZZ");
  P.Txttra[4] = QStringLiteral("47700000");
  P.Txttra[5] = QStringLiteral("70000000");
  P.Txttra[6] = QStringLiteral("47300000");
  P.Txttra[7] = QStringLiteral("44000000");
}

void frmExpFacContaLogica::GrabaParametros() {
  graba(QStringLiteral("Ruta"), P.txtRuta);
  graba(QStringLiteral("TcFac1"), P.Txttra[2]);
  graba(QStringLiteral("TcFac2"), P.Txttra[3]);
  graba(QStringLiteral("TcFec1"), P.Txtfec[0]);
  graba(QStringLiteral("TcFec2"), P.Txtfec[1]);
  graba(QStringLiteral("TcSer1"), P.Txtser1);
  graba(QStringLiteral("TcSer2"), P.Txtser2);
  graba(QStringLiteral("Tc477"), P.Txttra[4]);
  graba(QStringLiteral("Tc700"), P.Txttra[5]);
  graba(QStringLiteral("Tc473"), P.Txttra[6]);
  graba(QStringLiteral("Tc440"), P.Txttra[7]);
}

void frmExpFacContaLogica::CambiaDesgloseVentas(const QString& texto) {
  P.Txttra[14] = texto;
  if (texto == QLatin1String("N")) P.Txttra[15] = QStringLiteral("N");
  P.Txttra15Habilitado = texto == QLatin1String("S");
}

bool frmExpFacContaLogica::ValidaCampo(int campo, bool todos) {
  if (campo == kRuta || todos) {
    if (P.txtRuta.isEmpty()) {
      ModMsgBox::MuestraMensaje(
          QStringLiteral("Debe seleccionar la carpeta donde se guardarán los ficheros de traspaso."), kInformacion);
      P.Foco = QStringLiteral("txtRuta");
      return false;
    }
    if (!CompruebaCarpeta(P.txtRuta, true)) {
      P.txtRuta = QStringLiteral("c:\\Inter");
      P.Foco = QStringLiteral("txtRuta");
      return false;
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (!(campo == (i == 0 ? kSerie1 : kSerie2) || todos)) continue;
    QString& serie = i == 0 ? P.Txtser1 : P.Txtser2;
    if (!serie.isEmpty()) continue;
    if (EligeSerie) serie = EligeSerie(serie);
    if (serie.isEmpty()) {
      serie = i == 0 ? QStringLiteral("00") : QStringLiteral("ZZ");
      P.Foco = i == 0 ? QStringLiteral("Txtser1") : QStringLiteral("Txtser2");
      return false;
    }
  }
  const auto falla = [this](const QString& texto, int caja) {
    critico(texto);
    P.Foco = QStringLiteral("Txttra(%1)").arg(caja);
    return false;
  };
  const qsizetype p = P.Txttra[4].indexOf(QLatin1Char('?')) + 1;
  if (campo == 4 || todos) {
    if (p > 0 && p < P.Txttra[4].size())
      return falla(QString::fromUtf8(" Sólo se permite el [?] en la ultima posición"), 4);
  }
  if (todos) {
    if (p > 0 && p < 4)
      return falla(QString::fromUtf8("El Interrogante de la cuenta de Iva tiene que ir en la 4ª posición"), 4);
    const qsizetype q = P.Txttra[7].indexOf(QLatin1Char('?')) + 1;
    if (q > 0 && q < 4)
      return falla(QString::fromUtf8("El Interrogante de la cuenta de tasas tiene que ir en la 4ª posición"), 7);
  }
  return true;
}

bool frmExpFacContaLogica::CompruebaCarpeta(const QString& carpeta, bool preguntar) {
  if (QFileInfo(paths::local(carpeta)).isDir()) return true;
  if (preguntar &&
      ModMsgBox::MuestraMensaje("La Carpeta " + carpeta + "No Existe." + "\r\n\r\n" + QString::fromUtf8("¿Desea crearla?"),
                                kPregunta) == seam::No)
    return false;
  const qsizetype i = carpeta.lastIndexOf(QLatin1Char('\\')) + 1;
  if (i < 3) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Imposible crear la carpeta."), kCritico);
    return false;
  }
  if (!CompruebaCarpeta(carpeta.left(i - 1), false)) return false;
  // A trailing "\" names the same folder twice: the second time it exists.
  const QString local = paths::local(carpeta);
  if (!paths::makeFolder(local)) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Imposible crear la carpeta."), kCritico);
    return false;
  }
  return true;
}

void frmExpFacContaLogica::CreaTablaClientes() {
  clientes_.clear();
  cuentasVistas_.clear();
  const QString t = TablaClientes();
  ModSQL::BorraTablaCadena(t, MMain::ConexionEmpresa);
  ModSQL::EjecutaCadena("CREATE TABLE " + t + " (Cli_Cod NVARCHAR(12) NULL, PorIva FLOAT NULL)", MMain::ConexionEmpresa,
                        true);
}

void frmExpFacContaLogica::AnadeClienteTraspaso(const QString& cuenta, double porIva) {
  const QString c = TorRCom::detail::recorta(cuenta);
  const QString clave = c.toUpper();
  if (cuentasVistas_.contains(clave)) return;
  cuentasVistas_.insert(clave);
  clientes_.emplace_back(c, porIva);
}

void frmExpFacContaLogica::Traspasa() {
  if (enCurso_) return;
  enCurso_ = true;
  struct Fin {
    bool& enCurso;
    ~Fin() { enCurso = false; }
  } fin{enCurso_};
  if (!ValidaCampo(0, true)) return;
  GrabaParametros();
  const QDate desde = fechaRango(P.Txtfec[0]);
  const QDate hasta = fechaRango(P.Txtfec[1]).addDays(1);
  const std::int32_t ejer = MMain::Ejercicio.toInt();
  const QString rango =
      "CabFac.fac_fec >= ? AND CabFac.fac_fec < ? AND CabFac.Serie >= ? AND CabFac.Serie <= ? "
      "AND CabFac.Fac_cod >= ? AND CabFac.Fac_cod <= ? AND CabFac.Ejer = ?";
  const db::Params prango{desde, hasta, P.Txtser1, P.Txtser2, valor(P.Txttra[2]), valor(P.Txttra[3]), ejer};
  const QString series =
      " INNER JOIN empresas.dbo.Series S ON S.Ser_Serie = CabFac.Serie AND S.Ejer = CabFac.Ejer AND S.Emp = ? ";
  db::Params p{MMain::CodEmpresa};
  p += prango;

  db::Connection& c = MMain::ConexionBDEmpresa();
  const auto seleccion = [&] {
    return c.query("SELECT CabFac.*, clientes.Cli_ccta, clientes.Cli_Ret FROM CabFac INNER JOIN clientes ON "
                   "CabFac.Cli_cod = clientes.Cli_cod " +
                       ComunF::JoinDirConSql(QString(), QStringLiteral("C")) + series + "WHERE " + rango + " AND " +
                       cuentaCondicion(true) +
                       " AND COALESCE(S.Ser_Tipo, '') <> 'P' ORDER BY CabFac.Serie, CabFac.fac_fec, CabFac.Fac_cod",
                   p);
  };
  // The invoices already posted are asked about before the lock is taken:
  // another workstation's run never waits for an answer. Under the lock the
  // selection is read again and the answers followed.
  {
    db::RecordsetPtr antes = seleccion();
    PreguntaContabilizadas(*antes);
  }
  struct Olvida {
    std::optional<Respuestas>& r;
    ~Olvida() { r.reset(); }
  } olvida{respuestas_};
  // One run per company at a time, as with the posting run: a run on another
  // workstation would export and mark the same invoices, and the accounting
  // program would take them twice. The lock lives on a connection of its own
  // that waits a moment at most; the second run is refused.
  db::Connection cerrojo;
  cerrojo.setCommandTimeout(1);
  std::optional<db::RunLock> corrida;
  try {
    cerrojo.open(MMain::ConexionEmpresa);
    corrida.emplace(cerrojo, QStringLiteral("EnlaceContable"));
  } catch (const db::Error& e) {
    if (e.number() != db::kErrTimeout) throw;
    critico(QString::fromUtf8("Otro puesto está haciendo el enlace contable de esta empresa.\r\nEspere a que "
                              "termine y vuelva a intentarlo."));
    return;
  }
  P.tnAyu = QStringLiteral("Abriendo Ficheros...");
  refresca();

  db::RecordsetPtr zerorivu = seleccion();
  if (zerorivu->eof()) {
    criticoTras(" No Existen zerorivu a Traspasar en el Rango especificado, \r\no bien los clientes no tienen la cuenta "
            "contable creada.");
    return;
  }
  std::int32_t pendientes = 0;
  {
    auto rs = c.query("SELECT COUNT(*) FROM CabFac INNER JOIN clientes ON CabFac.Cli_cod = clientes.Cli_cod" + series +
                          "WHERE " + rango + " AND " + cuentaCondicion(false) + " AND COALESCE(S.Ser_Tipo, '') <> 'P'",
                      p);
    if (!rs->eof()) pendientes = rs->value(0).toInt();
  }
  const bool desgloseVentas = P.Txttra[14] == QLatin1String("S");
  const bool desgloseTasas = P.Txttra[15] == QLatin1String("S");
  {
    auto rs = c.query("SELECT COUNT(fac_cod) FROM CabFac WHERE " + rango, prango);
    TotalZerorivuRango = rs->eof() ? 0 : rs->value(0).toInt();
  }
  try {
    P.BotonesHabilitados = false;
    ExportaDiario(*zerorivu, desgloseVentas, desgloseTasas, P.txtRuta, pendientes);
    zerorivu.reset();
    P.tnAyu = QStringLiteral("Trapasando Clientes...");
    refresca();
    TraspasaClientes();
  } catch (const db::Error& e) {
    // No current record ends the run in silence.
    if (e.number() != db::kErrNoCurrentRecord) criticoTras(db::UserText(e));
  } catch (const TorRCom::Error& e) {
    criticoTras(e.description());
  } catch (const std::exception& e) {
    criticoTras(QString::fromUtf8(e.what()));
  }
  P.BotonesHabilitados = true;
  Carga();
  P.Foco = QStringLiteral("txtRuta");
}

void frmExpFacContaLogica::TraspasaClientes() {
  const QString t = TablaClientes();
  std::int32_t n = 0;
  {
    db::RecordsetPtr rs;
    ModSQL::AbreRsCadena(rs, "SELECT COUNT(Cli_Cod) FROM " + t, ModSQL::adOpenForwardOnly, MMain::ConexionEmpresa);
    if (!rs->eof()) n = rs->value(0).toInt();
  }
  if (n <= 0) return;
  const auto parte = [](const char* c) { return QStringLiteral("RTRIM(COALESCE(DirCon.%1, ''))").arg(c); };
  const QString consulta =
      "SELECT clientes.Cli_cod, clientes.Cli_Nif, clientes.Cli_ndirCli, clientes.Cli_ccta, " +
      ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) + ", " +
      db::concat({parte("dir_sig"), "' '", parte("dir_dom"), "' '", parte("dir_num"), "' '", parte("dir_pis"), "' '",
                  parte("dir_pue")}) +
      " AS Domi, DirCon.dir_pob, DirCon.dir_pro, DirCon.dir_cpo, T.PorIva, clientes.Cli_Rec, DirCon.dir_email "
      "FROM clientes INNER JOIN " +
      t + " T ON clientes.Cli_ccta = T.Cli_Cod " + ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
      "ORDER BY clientes.Cli_ccta, clientes.Cli_cod";
  ModTraspaso::EscribeSubcuentas(consulta, P.txtRuta, n, [this](int v) {
    P.Pbar1Visible = true;
    P.Pbar1 = v;
    refresca();
  });
  db::afterWriteUnits([] { ModMsgBox::MuestraMensaje(QStringLiteral("Traspaso realizado.."), kInformacion); });
}
