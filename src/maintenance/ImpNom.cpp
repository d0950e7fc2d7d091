#include "maintenance/ImpNom.h"

#include "foundation/ComunF.h"
#include "foundation/ModSQL.h"

namespace ImpNom {

QString CatalogoNomina(const QString& ejercicio) { return QStringLiteral("Nomina") + ejercicio.right(2); }

bool ExistenCatalogos(const QString& cadena, const QString& catalogoNomina) {
  for (const QString& c : {catalogoNomina, QStringLiteral("tornal")})
    if (ModSQL::EstadoBaseDatosServidor(c, cadena) != ModSQL::EstadoBaseDatos::Existe) return false;
  return true;
}

QString MensajeSinNomina() { return QString::fromUtf8("No existe la ruta del programa de Nóminas."); }

QString DameInnerDireccio(const QString& tipo, const QString& alias) {
  if (tipo != QLatin1String("E")) return {};
  const QString a = alias.isEmpty() ? QStringLiteral("direccio") : alias;
  return "Inner join Rakoval.dbo.Dircon " + a + " on empresas.empcif = " + a + ".dir_nif AND empresas.ndir = " + a +
         ".dir_ndir ";
}

QString SentenciaElegir(const QString& catalogoNomina) {
  return "SELECT empcod as Código," + ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) +
         ", EmpCif as Cif FROM " + catalogoNomina + ".dbo.empresas empresas " +
         DameInnerDireccio(QStringLiteral("E"), QStringLiteral("Dircon")) +
         "WHERE regimen = ? and empcod <> '000'";
}

namespace {

std::int32_t numeroDireccion(const QVariant& v, const QString& empresa) {
  bool ok = false;
  const int n = v.toString().trimmed().toInt(&ok);  // NULL reads as an empty text
  if (!ok || n < 0 || n > 255)
    throw db::Error(db::kErrCommand, QString::fromUtf8("La empresa %1 tiene un número de dirección no válido: \"%2\".")
                                         .arg(empresa, v.isNull() ? QString() : v.toString()));
  return n;
}

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

Resultado ImportaEmpresas(db::Connection& empresa, db::Connection& nomina, const QString& regimen,
                          const QString& desde, const QString& hasta,
                          const std::function<void(const QString&)>& progreso) {
  Resultado r;
  auto rs = nomina.query(QStringLiteral("SELECT EMPCOD, EMPCIF, EMPBAN, EMPCTA, NDir FROM Empresas WHERE Regimen = ? "
                                        "AND EMPCOD >= ? AND EMPCOD <= ? ORDER BY EMPCOD"),
                         {regimen, desde, hasta});
  const QVariant vacia = db::emptyDate().startOfDay();
  db::Transaction t(empresa);
  // The first code is taken under the numbering lock, held to the end of the
  // run: after it, the next free one is the last given plus 1.
  std::int32_t ultimo = 0;
  for (; !rs->eof(); rs->moveNext()) {
    const QString cod = texto(rs->value(0)).trimmed();
    const QString nif = texto(rs->value(1)).trimmed();
    const std::int32_t ndir = numeroDireccion(rs->value(4), cod);
    if (nif.isEmpty()) {
      r.incidencias << QString::fromUtf8("Empresa %1: no tiene N.I.F.").arg(cod);
      continue;
    }
    const bool esCliente = !empresa.query(QStringLiteral("SELECT cli_cod FROM clientes WHERE cli_nif = ?"), {nif})->eof();
    if (progreso) progreso(cod);
    if (esCliente) continue;
    const std::int32_t codigo =
        ultimo ? ultimo + 1
               : ModSQL::SiguienteCodigo(empresa, QStringLiteral("Clientes"), QStringLiteral("Cli_cod"), {}).toInt();
    ultimo = codigo;
    QString ban = texto(rs->value(2)), cta = texto(rs->value(3));
    if (ban.isEmpty()) ban = QStringLiteral("PAG_CONT");
    if (cta.isEmpty()) cta = QStringLiteral("CONTADO");
    const QString e;  // an empty text
    empresa.execute(
        QStringLiteral("INSERT INTO clientes (cli_cod, Cli_nif, Cli_ndircli, cli_ape1, cli_ape2, cli_nom, cli_raz, "
                       "cli_ban, cli_cta, cli_ret, cli_rec, cli_tar, cli_dto, cli_pago, cli_ser, cli_bemp, cli_sec, "
                       "cli_ccta, cli_sop, Cli_aplaza, Age_cod, Cli_cola, Cli_Fact, Cli_lgNac, Cli_FNac, cli_repnif, "
                       "cli_ndirrep, cli_sexo, cli_nomcap, cli_fcap, cli_tads, cli_ndirenv, cli_tipo, ctbloqueo, "
                       "cli_claimp, cli_mor, cli_let, cli_tiva, EmpCon, CtaPro, CtaGtos, CtaTasas, CtaRet, ClaRet, "
                       "cli_pcon) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'N', 1, 0, 0, '01', 1, '1', '0', ?, 0, 0, 0, "
                       "0, ?, ?, ?, 0, ?, ?, ?, 0, ?, 0, ?, ?, 'N', ?, '1', 0, ?, ?, ?, ?, ?, ?)"),
        {codigo, nif, ndir, e, e, e, e, ban, cta, e, e, vacia, e, e, e, vacia, ndir, e, e, e, e, e, e, e, e, e});
    ++r.importadas;
  }
  t.commit();
  return r;
}

}  // namespace ImpNom
