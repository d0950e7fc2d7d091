#include "exchange/clients/frmExpCliLogica.h"

#include "accounting/exchange/frmExpFacLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace exchange::clients {

namespace {
constexpr int kInformacion = 64;
void informa(const QString& t) { seam::message(t, kInformacion, MMain::TituloAplicacion); }
QString seccion() { return Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)); }
bool esNumero(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^\\d+$"));
  return re.match(t.trimmed()).hasMatch();
}
QString numeroError(const db::Error& e) {
  return QString::fromUtf8("Nº Error: ") + QString::number(e.number()) + "\r\n" + db::UserText(e);
}
}  // namespace

const QStringList& frmExpCliLogica::Columnas() {
  static const QStringList c = {"Ex_Cta",   "Ex_Nif",      "Ex_Nombre", "Ex_RazonS",    "Ex_SigCalle",
                                "Ex_Calle", "Ex_Numero",   "Ex_Piso",   "Ex_Puerta",    "Ex_Escalera",
                                "Ex_CP",    "Ex_Poblacion", "Ex_Provincia", "Ex_Telf", "Ex_Fax"};
  return c;
}

void frmExpCliLogica::progreso(const QString& texto) {
  P.Progreso = texto;
  if (texto.isEmpty())
    RutComu::MuestraProgreso(false, QString(), false);
  else
    RutComu::MuestraProgreso(true, texto, false);
  if (Refresca) Refresca();
}

void frmExpCliLogica::Carga() {
  P.txtRuta = Ficini::LeerValorIni(seccion(), QStringLiteral("ExpF"), Configuracion::ZerorivuIni);
}

bool frmExpCliLogica::ValidaCampos(int campo, bool todos) {
  bool bien = true;
  if (campo == 2 || todos) {
    if (P.txtRuta.isEmpty()) {
      informa(QStringLiteral("La ruta de datos no es valida"));
      P.Foco = QStringLiteral("txtRuta");
      return false;
    }
    if (P.txtRuta.size() == 1) P.txtRuta += QLatin1Char(':');
    if (!QFileInfo(paths::local(P.txtRuta)).isDir()) {
      informa(QStringLiteral("La Ruta especificada no se encuentra disponible"));
      P.Foco = QStringLiteral("txtRuta");
      bien = false;
    }
  }
  const auto cliente = [this](QString& campoTexto, const char* foco) {
    if (!campoTexto.trimmed().isEmpty() && esNumero(campoTexto)) return true;
    QString elegido;
    if (EligeCliente) {
      elegido = EligeCliente(campoTexto);
    } else {
      QString codigo = campoTexto;
      elegido = ComunF::EligeCliente(codigo, nullptr, false, QString(), QString(), false, QString());
    }
    if (elegido == QLatin1String("-1")) elegido.clear();
    campoTexto = elegido;
    if (campoTexto.isEmpty()) {
      P.Foco = QString::fromLatin1(foco);
      return false;
    }
    return true;
  };
  if ((campo == 0 || todos) && !cliente(P.Txtcli0, "Txtcli_0")) return false;
  if ((campo == 1 || todos) && !cliente(P.Txtcli1, "Txtcli_1")) return false;
  if (todos && P.Txtcli0.trimmed().toLongLong() > P.Txtcli1.trimmed().toLongLong()) {
    informa(QStringLiteral("El Código de Cliente Inicial no puede ser superior a la Final"));
    P.Foco = QStringLiteral("Txtcli_0");
    return false;
  }
  return bien;
}

bool frmExpCliLogica::Exporta() {
  P.Foco.clear();
  Exportados = 0;
  if (!ValidaCampos(0, true)) return false;
  Ficini::GrabarValorIni(seccion(), QStringLiteral("ExpF"), P.txtRuta, Configuracion::ZerorivuIni);
  const QStringList& columnas = Columnas();
  QString sql;
  // The export file is filled as a copy, in one unit, and replaces the file
  // once committed (the one routine of the invoice export).
  frmExpFacLogica fichero;
  bool hecho = false;
  try {
    hecho = fichero.ActualizaFicheroExportacion(P.txtRuta, [&](db::Connection& c) {
      // An export file of an older office has no client template: it gets
      // one of text columns.
      if (!c.tableExists(QStringLiteral("MiClientes"))) {
        QStringList def;
        for (const QString& col : columnas) def << col + QStringLiteral(" NVARCHAR(100)");
        sql = "CREATE TABLE MiClientes (" + def.join(", ") + ")";
        c.execute(sql);
      }
      if (c.tableExists(QStringLiteral("ExClientes"))) {
        sql = QStringLiteral("DROP TABLE ExClientes");
        c.execute(sql);
      }
      sql = db::createTableAs(QStringLiteral("ExClientes"), QStringLiteral("SELECT * FROM MiClientes"));
      c.execute(sql);
      progreso(QStringLiteral("Traspasando datos ..."));
      sql = QStringLiteral(
          "SELECT clientes.Cli_ccta, clientes.Cli_Nif, D.Dir_nom, D.Dir_Raz, D.Dir_sig, D.Dir_dom, D.Dir_num, "
          "D.Dir_pis, D.Dir_pue, D.Dir_esc, D.Dir_cpo, D.Dir_pob, D.Dir_pro, D.Dir_tel, D.Dir_fax "
          "FROM clientes LEFT JOIN Rakoval.dbo.DirCon D ON clientes.Cli_NDirCli = D.Dir_NDir "
          "AND clientes.Cli_Nif = D.Dir_Nif "
          "WHERE clientes.Cli_cod >= ? AND clientes.Cli_cod <= ? AND LEN(clientes.Cli_ccta) > 3 "
          "ORDER BY clientes.Cli_ccta");
      auto rs = MMain::ConexionBDEmpresa().query(sql, {P.Txtcli0.trimmed().toLongLong(), P.Txtcli1.trimmed().toLongLong()});
      sql = "INSERT INTO ExClientes (" + columnas.join(", ") + ") VALUES (" +
            QStringList(columnas.size(), QStringLiteral("?")).join(", ") + ")";
      auto inserta = c.prepare(sql);
      for (; !rs->eof(); rs->moveNext()) {
        db::Params v;
        for (int i = 0; i < columnas.size(); ++i) v << TorRCom::TextoNoNulo(rs->value(i));
        progreso(QStringLiteral("Traspasando Cliente: ") + v.front().toString());
        inserta.run(v);
        ++Exportados;
      }
      return true;
    });
  } catch (const db::Error& e) {
    Conexion = fichero.Conexion;
    ModSQL::MuestraErrorSentencia(e, sql);
    progreso(QString());
    informa(numeroError(e));
    Exportados = 0;
    return false;
  }
  Conexion = fichero.Conexion;
  if (!hecho) {
    progreso(QString());
    Exportados = 0;
    return false;
  }
  progreso(QString());
  informa(QString::fromUtf8("Proceso de Exportación Terminado Satisfactoriamente"));
  return true;
}

}  // namespace exchange::clients
