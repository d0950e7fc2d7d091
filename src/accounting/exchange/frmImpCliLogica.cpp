#include "files/FalloFichero.h"

#include "files/Escritura.h"

#include <optional>
#include "accounting/exchange/frmImpCliLogica.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"
#include "startup/Configuracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kInformacion = 64, kCritico = 16;

bool proveedores() { return MMain::GestionProveedores == QLatin1String("S"); }
QString texto(const db::Recordset& f, const char* c) { return TorRCom::TextoNoNulo(f.value(c)); }

}  // namespace

QString frmImpCliLogica::FicheroErrores() { return paths::local(QStringLiteral("C:\\Tornalw\\Errores.txt")); }

void frmImpCliLogica::Carga() {
  P.Caption = QStringLiteral("Importación de ") + (proveedores() ? "Proveedores" : "Clientes") +
              (Apli == QLatin1String("C") ? " de Contabilidad." : QString::fromUtf8(" de Estimación."));
  P.LblCodEmp = Apli == QLatin1String("C") ? QStringLiteral("Código de Empresa Contabilidad.....")
                                           : QString::fromUtf8("Código de Empresa Estimación.......");
  ConexionRakovalConta = MMain::CadenaConexionContabilidad(0, MMain::NomServidor, QStringLiteral("E"), Apli);
  const QString emp = Ficini::LeerValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)),
                                           QStringLiteral("EmpImp"), Configuracion::ZerorivuIni);
  P.txtEmp = emp.isEmpty() ? QStringLiteral("1") : emp;
}

bool frmImpCliLogica::ValidaEmpresa(int campo, bool todos) {
  if (campo == 0 || todos) {
    if (EligeEmpresa) P.txtEmp = EligeEmpresa(P.txtEmp);
    if (P.txtEmp.trimmed().isEmpty() || P.txtEmp == QLatin1String("-1")) {
      P.txtEmp.clear();
      P.Foco = QStringLiteral("txtEmp");
      return false;
    }
    MMain::ConexionContaEmisor =
        MMain::CadenaConexionContabilidad(P.txtEmp.toInt(), MMain::NomServidor, QString(), Apli);
  }
  if (todos) {
    const QString bd = (Apli == QLatin1String("C") ? QStringLiteral("TnCon") : QStringLiteral("TnBrelt")) + P.txtEmp;
    if (!ModSQL::ExisteBaseDatos(bd, MMain::ConexionEmpresa)) {
      seam::message(" No existe la empresa de Contabilidad en el servidor especificado", kCritico,
                    MMain::TituloAplicacion);
      P.Foco = QStringLiteral("txtEmp");
      return false;
    }
  }
  return true;
}

void frmImpCliLogica::InsertaCliente(const db::Recordset& f, qint64 codigo) {
  const QString banco = texto(f, "May_banco"), cta = texto(f, "May_cta");
  const QVariant vacia = db::emptyDate();
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO clientes (cli_cod, cli_bemp, cli_ser, cli_rec, cli_tar, Cli_Nif, cli_ape1, cli_ape2, cli_nom, "
      "cli_raz, cli_ban, cli_cta, cli_sec, cli_ret, cli_ccta, Cli_NDirCli, Cli_Dto, Cli_pago, Cli_sop, Cli_aplaza, "
      "age_cod, Cli_cola, cli_fact, cli_lgnac, Cli_FNac, cli_repnif, cli_ndirrep, Cli_sexo, Cli_nomCap, cli_nifcap, "
      "cli_fcap, cli_tads, cli_ndirenv, cli_tipo, ctbloqueo, cli_claimp, cli_mor, cli_let, Cli_TIva, Cli_facCola, "
      "Cli_TVenta) VALUES (?, 1, '01', ?, 1, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?, 0, 0, 0, '', 0, 0, 0, 0, '', ?, '', 0, "
      "'', '', '', ?, 0, 0, 0, '', '', 'N', '', '1', 'N', '')",
      {codigo, texto(f, "May_Rec").left(1), texto(f, "May_nif"), texto(f, "dir_Ape1"), texto(f, "dir_Ape2"),
       texto(f, "dir_nom"), texto(f, "dir_Raz"), banco.isEmpty() ? QStringLiteral("PAG_CONT") : banco,
       cta.isEmpty() ? QStringLiteral("CONTADO") : cta,
       // The withholding percentage (May_TRet), not the surcharge's.
       TorRCom::detail::aDoble(TorRCom::NumeroNoNulo(f.value("May_TRet"))), texto(f, "May_cuenta"), vacia, vacia});
}

void frmImpCliLogica::InsertaDireccion(const db::Recordset& f) {
  const QString cpo = texto(f, "Dir_cpo");
  const QString dos = cpo.left(2);
  const bool numerico = cpo.size() > 1 && dos[0].isDigit() && dos[1].isDigit();
  MMain::ConexionPrincipal().execute(
      "INSERT INTO Rakoval.dbo.DirCon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, Dir_num, "
      "Dir_pis, dir_pue, Dir_esc, Dir_cpo, dir_pob, dir_pro, Dir_tel, Dir_fax, dir_email, dir_cpro, dir_fnac, "
      "dir_nifrep, dir_NomRep, dir_conrep, dir_docrep, dir_movil, dir_cmun, dir_pueblo, dir_sexo) VALUES "
      "(?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', '', '', '0', '', '')",
      {texto(f, "May_nif"), texto(f, "dir_ape1"), texto(f, "dir_ape2"), texto(f, "dir_nom"), texto(f, "Dir_sig"),
       texto(f, "Dir_dom"), texto(f, "Dir_num"), texto(f, "Dir_pis"), texto(f, "dir_pue"), texto(f, "Dir_esc"), cpo,
       texto(f, "dir_pob"), texto(f, "dir_pro"), texto(f, "Dir_tel"), texto(f, "Dir_fax"), texto(f, "dir_email"),
       numerico ? dos : QStringLiteral("0"), db::emptyDate()});
}

void frmImpCliLogica::ImportaCuentas() {
  if (!ValidaEmpresa(0, true)) return;
  const QString ficheroErrores = FicheroErrores();
  // The accounts not moved, written as they come and placed whole.
  std::optional<ficheros::Escritura> errores;
  try {
    db::Connection& emisor = db::pooled(MMain::ConexionContaEmisor);
    auto rs = emisor.query(
        "SELECT May_cuenta, May_titulo, May_nif, May_banco, May_cta, May_trec, May_TRet, May_rec, Dir_nom, dir_ape1, "
        "dir_ape2, Dir_raz, Dir_sig, Dir_dom, Dir_num, Dir_pis, Dir_pue, Dir_esc, Dir_cpo, Dir_pob, Dir_pro, Dir_tel, "
        "Dir_fax, Dir_email FROM mayor INNER JOIN Rakoval.dbo.DirCon DirCon ON mayor.May_nif = DirCon.Dir_nif AND "
        "mayor.ndir = DirCon.dir_ndir WHERE LEFT(May_cuenta, 3) = ? ORDER BY May_cuenta",
        {proveedores() ? QStringLiteral("400") : QStringLiteral("430")});
    QDir().mkpath(QFileInfo(ficheroErrores).path());
    errores.emplace(ficheroErrores, ficheros::lector::Texto());
    bool rechazadas = false;
    for (; !rs->eof(); rs->moveNext()) {
      const QString resto = texto(*rs, "May_cuenta").mid(3).trimmed();
      bool ok = resto.isEmpty();
      const qint64 codigo = resto.isEmpty() ? 0 : resto.toLongLong(&ok);
      if (!ok) throw TorRCom::ErrorConversion();
      const QString nif = texto(*rs, "May_nif").trimmed();
      if (!nif.isEmpty() && codigo > 0) {
        const bool cliente =
            !MMain::ConexionBDEmpresa().query("SELECT cli_cod FROM clientes WHERE cli_cod = ?", {codigo})->eof();
        const bool persona =
            !MMain::ConexionPrincipal().query("SELECT dir_nif FROM Rakoval.dbo.DirCon WHERE dir_nif = ?", {nif})->eof();
        P.tnAyu = "Traspasando: " + texto(*rs, "May_titulo");
        if (Refresca) Refresca();
        if (!cliente) InsertaCliente(*rs, codigo);
        if (!persona) InsertaDireccion(*rs);
      } else {
        errores->escribe(ansi::encode(QString::number(codigo) + " " + texto(*rs, "May_titulo") + "\r\n"));
        rechazadas = true;
      }
    }
    errores->termina();
    if (rechazadas && QFileInfo::exists(ficheroErrores)) {
      if (MuestraIncidencias)
        MuestraIncidencias(QStringLiteral("Incidencias en el traspaso de los Clientes."), ficheroErrores,
                           QStringLiteral("Clientes no traspasados por no tener datos en direcciones."));
    } else {
      seam::message(QStringLiteral("Proceso de traspaso terminado"), kInformacion, MMain::TituloAplicacion);
    }
    QFile::remove(ficheroErrores);
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), kCritico, MMain::TituloAplicacion);
  } catch (const TorRCom::Error& e) {
    seam::message(e.description(), kCritico, MMain::TituloAplicacion);
  } catch (const ficheros::Error& e) {
    seam::message(e.texto(), kCritico, MMain::TituloAplicacion);
  }
}
