// The receipt work table lisrec: one row per invoice of the selection, with up
// to eight concept lines, read from the invoice query of the receipt code.

#include "invoicing/emission/Emitir.h"

#include "collections/Matricial.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

namespace Emitir {

namespace {

QString texto(const db::Recordset& rs, const char* col) { return TorRCom::TextoNoNulo(rs.value(col)); }
double num(const db::Recordset& rs, const char* col) { return rs.value(col).toDouble(); }

QVariant fechaRecibo(const QVariant& v) {
  if (v.isNull() || !v.toDateTime().isValid() || v.toDateTime().date().year() <= 1900)
    return QDateTime(db::emptyDate(), QTime(0, 0));
  return v.toDateTime();
}

QString bloqueBanco(const QString& nombre, const QString& oficina) {
  return (nombre.left(20) + ' ' + oficina.left(20)).leftJustified(40, ' ', true) + QString(5, ' ');
}

}  // namespace

QString NumeroComoTexto(double valor) {
  QString s = QString::number(valor, 'g', 15);
  return s.replace('.', ',');
}

int LimiteLineasRecibo(const QString& formato) {
  const QString f = formato.trimmed().toUpper();
  if (f == QLatin1String("R12") || f == QLatin1String("R5")) return 8;
  if (f == QLatin1String("R14") || f == QLatin1String("R17")) return 0;
  if (f == QLatin1String("R29")) return 5;
  return 4;
}

// The client's name and town line as wide as what they are built from: two
// surnames and the name (50 + 1 + 50 + 1 + 50), and "<postcode> - <town>
// (<province>)" (5 + 3 + 50 + 2 + 50 + 1).
constexpr int kLargoNombre = 152;
constexpr int kLargoPoblacion = 111;

void CreaTablaRecibos(db::Connection& c, const QString& tabla) {
  BorraTabla(c, tabla);
  // Amounts are doubles so that both engines keep the cents exactly as read.
  c.execute("CREATE TABLE " + tabla +
            " (recibo INT, serie NVARCHAR(2), Importe FLOAT, fecha SMALLDATETIME, Venci SMALLDATETIME, "
            "ImpLetra NVARCHAR(150), lin1 NVARCHAR(50), lin2 NVARCHAR(50), lin3 NVARCHAR(50), lin4 NVARCHAR(50), "
            "lin5 NVARCHAR(50), lin6 NVARCHAR(50), lin7 NVARCHAR(50), lin8 NVARCHAR(50), iva NVARCHAR(50), "
            "basiva NVARCHAR(50), cuota NVARCHAR(50), domicilia NVARCHAR(100), CliCod INT, clinom NVARCHAR(152), "
            "clidir NVARCHAR(100), climun NVARCHAR(111), clinif NVARCHAR(15), SerTipo NVARCHAR(1), Imp1 FLOAT, "
            "Imp2 FLOAT, Imp3 FLOAT, Imp4 FLOAT, Imp5 FLOAT, Imp6 FLOAT, Imp7 FLOAT, Imp8 FLOAT, Ret FLOAT, "
            "Impret FLOAT, CliRaz NVARCHAR(152), Basret FLOAT, Ejer INT, OrdenFila INT)");
}

QString DatosBancoEmpresa(int numeroBanco) {
  db::Connection& c = db::pooled(MMain::ConexionEmpresas);
  auto be = c.query(QStringLiteral("SELECT emp_ban, emp_cta FROM BancosE WHERE emp_cod = ? AND emp_numban = ?"),
                    {MMain::CodEmpresa, numeroBanco});
  const QString contado = QStringLiteral("PAGO AL CONTADO");
  if (be->eof()) return contado;
  const QString ban = TorRCom::TextoNoNulo(be->value("emp_ban")), cta = TorRCom::TextoNoNulo(be->value("emp_cta"));
  auto b = c.query(QStringLiteral("SELECT Ban_nom, Ban_ofi FROM Bancos WHERE ban_cod = ?"), {ban});
  if (b->eof()) return contado;
  const QString nombre = TorRCom::TextoNoNulo(b->value("Ban_nom"));
  if (nombre.toUpper().contains(QLatin1String("CONTADO"))) return contado;
  return bloqueBanco(nombre, TorRCom::TextoNoNulo(b->value("Ban_ofi"))) + ban + " - " + cta;
}

QString PorIvaRegistro(const db::Recordset& rs) {
  const QVariant v = rs.value(QStringLiteral("PorIva"));
  if (v.isNull()) throw TorRCom::Error(94, QStringLiteral("Uso no válido de Null"));
  return v.toString();
}

int LlenaRecibos(const Peticion& p) {
  Peticion q = p;
  const QString codigo = p.formato.trimmed().toUpper();
  const QString sql = SelectListaZerorivu(q);
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString tabla = Tabla(QStringLiteral("lisrec"));
  const int limite = LimiteLineasRecibo(codigo);

  db::Transaction t(c);
  auto rs = c.query(sql);
  CreaTablaRecibos(c, tabla);
  auto ins = c.prepare("INSERT INTO " + tabla +
                       " (recibo, serie, Importe, fecha, Venci, ImpLetra, lin1, lin2, lin3, lin4, lin5, lin6, lin7, "
                       "lin8, iva, basiva, cuota, domicilia, CliCod, clinom, clidir, climun, clinif, SerTipo, Imp1, "
                       "Imp2, Imp3, Imp4, Imp5, Imp6, Imp7, Imp8, Ret, Impret, CliRaz, Basret, Ejer, OrdenFila) VALUES "
                       "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  int recibos = 0;
  while (!rs->eof()) {
    // The first row of the invoice gives the header values.
    const QVariant numero = rs->value("Fac_cod"), serie = rs->value("Serie"), ejer = rs->value("Ejer");
    db::Params cab;
    const QString nom = texto(*rs, "Cli_Nom"), raz = texto(*rs, "Cli_Raz");
    const QString clidir = QStringList{texto(*rs, "Cli_Sig"), texto(*rs, "Cli_Dom"), texto(*rs, "cli_num"),
                                       texto(*rs, "cli_pis"), texto(*rs, "cli_pue"), texto(*rs, "Cli_esc")}
                               .join(' ');
    const QString climun =
        TorRCom::CortaTexto(texto(*rs, "Cli_cpo") + " - " + texto(*rs, "Cli_pob") + " (" + texto(*rs, "Cli_pro") + ")",
                            kLargoPoblacion);
    QString domicilia;
    const QString banNom = texto(*rs, "ban_Nom"), banOfi = texto(*rs, "ban_Ofi");
    if (codigo == QLatin1String("R17")) {
      domicilia = DatosBancoEmpresa(p.bancoEmpresa);
    } else if (codigo == QLatin1String("R5")) {
      domicilia = bloqueBanco(banNom, banOfi) + texto(*rs, "Cli_ban") + " - " + texto(*rs, "Cli_cta");
    } else if (banNom.toUpper().contains(QLatin1String("CONTADO"))) {
      domicilia = QStringLiteral("PAGO AL CONTADO");
    } else if (rs->value("FPago").toInt() == 33 && !rs->isNull("FPago")) {
      domicilia = texto(*rs, "FormaPago") + " CCC: " + texto(*rs, "CCC");
    } else {
      const QString ccc = texto(*rs, "CCC");
      domicilia = bloqueBanco(banNom, banOfi) +
                  (!ccc.isEmpty() ? ccc : texto(*rs, "Cli_ban") + " - " + texto(*rs, "Cli_cta"));
    }
    double bases = 0, cuotas = 0;
    for (const char* r : {"21", "18", "16", "10", "8", "7", "4", "0"}) bases += num(*rs, ("fac_bas" + std::string(r)).c_str());
    for (const char* r : {"21", "18", "16", "10", "8", "7", "4"}) cuotas += num(*rs, ("fac_cuo" + std::string(r)).c_str());
    const double total = num(*rs, "TotFac");
    const QString iva = PorIvaRegistro(*rs).left(50);
    const QVariant cliCod = rs->value("cli_cod"), ret = rs->value("Cli_ret"), impRet = rs->value("TotRet");
    const QVariant fecha = fechaRecibo(rs->value("FecFac")), venci = fechaRecibo(rs->value("fac_ven"));
    const QVariant tipSerie = rs->value("TipSerie"), basRet = rs->value("BasRet");
    const QString nif = texto(*rs, "Cli_Nif"), pcon = texto(*rs, "PCon");

    QString lin[9];
    double imp[9] = {0};
    int contador = 0;
    for (; !rs->eof() && rs->value("Fac_cod") == numero && rs->value("Serie").toString() == serie.toString() &&
           rs->value("Ejer") == ejer;
         rs->moveNext()) {
      const bool cabe = contador < limite;
      if (codigo == QLatin1String("R24")) {
        lin[8] = pcon;
        imp[8] = 0;
      }
      if (cabe) {
        if (num(*rs, "Fac_can") > 0) {
          ++contador;
          lin[contador] = texto(*rs, "Fac_des");
          imp[contador] = TorRCom::Redondea(num(*rs, "Totlin"), 2);
        }
      } else {
        for (int i = 1; i <= 8; ++i) {
          lin[i].clear();
          imp[i] = 0;
        }
        if (codigo == QLatin1String("R7"))
          lin[1] = QStringLiteral("Importe duderea Nº ") + serie.toString() + "-" + numero.toString();
        else if (codigo != QLatin1String("R17"))
          lin[1] = QStringLiteral("SE ADJUNTA DUDEREA");
      }
    }
    cab << numero << serie << total << fecha << venci << TorRCom::CortaTexto(Matricial::ImporteEnLetra(total), 150);
    for (int i = 1; i <= 8; ++i) cab << TorRCom::CortaTexto(lin[i], 50);
    cab << iva << NumeroComoTexto(bases) << NumeroComoTexto(TorRCom::Redondea(cuotas, 2))
        << TorRCom::CortaTexto(domicilia, 100) << cliCod << TorRCom::CortaTexto(nom, kLargoNombre)
        << TorRCom::CortaTexto(clidir, 100) << climun << TorRCom::CortaTexto(nif, 15) << tipSerie;
    for (int i = 1; i <= 8; ++i) cab << imp[i];
    cab << ret << impRet << TorRCom::CortaTexto(raz.isEmpty() ? nom : raz, kLargoNombre) << basRet << ejer << ++recibos;
    ins.run(cab);
  }
  t.commit();
  return recibos;
}

void ConstruyeRecibosEx() {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString ex = Tabla(QStringLiteral("lisRecEx"));
  db::Transaction t(c);
  BorraTabla(c, ex);
  c.execute(db::createTableAs(ex, "SELECT R.*, Clientes.*, DirCon.* FROM " + Tabla(QStringLiteral("lisrec")) +
                                      " R INNER JOIN Clientes ON R.CliCod = Clientes.Cli_cod INNER JOIN "
                                      "Rakoval.dbo.DirCon DirCon ON Clientes.Cli_Nif = DirCon.Dir_Nif AND "
                                      "Clientes.Cli_NDirCli = DirCon.Dir_NDir"));
  t.commit();
}

}  // namespace Emitir
