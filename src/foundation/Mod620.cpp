#include "foundation/Mod620.h"

namespace Mod620 {

void SeparaNombre(QString& nombre, const QString& nif, QString& ape1, QString& ape2, QString& nom) {
  ape1.clear();
  ape2.clear();
  nom.clear();
  nombre = nombre.trimmed();
  const bool fisica = nif.isEmpty() || QStringLiteral("0123456789XxYyZz").contains(nif.at(0));
  if (!fisica) {
    ape1 = nombre;
  } else if (const int coma = nombre.indexOf(','); coma >= 0) {
    const QString apellidos = nombre.left(coma);
    const int blanco = apellidos.indexOf(' ');
    if (blanco < 0) {
      ape1 = apellidos;
    } else {
      ape1 = apellidos.left(blanco).trimmed();
      ape2 = apellidos.mid(blanco + 1).trimmed();
    }
    nom = nombre.mid(coma + 1).trimmed();
  } else if (const int blanco = nombre.indexOf(' '); blanco < 0) {
    ape1 = nombre;
  } else {
    ape1 = nombre.left(blanco);
    const QString resto = nombre.mid(blanco + 1).trimmed();
    const int otro = resto.indexOf(' ');
    if (otro < 0) {
      ape2 = resto;
    } else {
      ape2 = resto.left(otro);
      nom = resto.mid(otro + 1).trimmed();
    }
  }
  ape1.replace('.', ' ');
  ape2.replace('.', ' ');
  nom.replace('.', ' ');
}

}  // namespace Mod620

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Mod620 {

namespace {
db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }
db::Connection& comun() { return db::pooled(MMain::ConexionCOMUN); }
QString dosCifras(int codigo) { return QString::number(codigo).rightJustified(2, '0').right(2); }
QVariant dia(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }
}  // namespace

db::RecordsetPtr LeeVendedor(std::int32_t expediente, std::uint8_t tipo) {
  const QString union_ = tipo == 1 ? QStringLiteral("(DocTrans.Trans_NCVta = DirCon.Dir_Nif) AND "
                                                    "(DocTrans.Trans_NDirCV = DirCon.Dir_NDir) ")
                                   : QStringLiteral("(DocTrans.Trans_NVend = DirCon.Dir_Nif) AND "
                                                    "(DocTrans.Trans_NDirV = DirCon.Dir_NDir) ");
  return empresa().query(
      "SELECT Trans_Exp, Trans_NVend, Trans_NDirV, Dir_Nif, Dir_nom, Dir_Ape1, Dir_Ape2, Dir_sig, "
      "Dir_dom, dir_Num, Dir_pis, Dir_pue, Dir_esc, Dir_cpo, Dir_pob, Dir_CPro, Dir_pro, "
      "Dir_tel, Dir_fax, Dir_Sexo, Dir_CMun, Dir_Pueblo, Dir_NifRep, Dir_nomRep, "
      "Dir_ConRep, Dir_DocRep FROM DocTrans INNER JOIN Rakoval.dbo.DirCon DirCon ON " +
          union_ + "WHERE Trans_Exp = ?",
      {expediente});
}

db::RecordsetPtr LeePersona(std::int32_t cliente, const QString& nif, std::uint8_t ndir) {
  const QString columnas =
      "SELECT dir_nif, Dir_nom, Dir_Ape1, Dir_ape2, Dir_sig, Dir_dom, Dir_num, Dir_pis, Dir_pue, Dir_esc, "
      "Dir_cpo, Dir_pob, Dir_pro, dir_tel, Dir_fax, Dir_FNac, Dir_NifRep, Dir_nomRep, Dir_ConRep, Dir_DocRep, "
      "Dir_CPro, Dir_CMun, Dir_Pueblo, Dir_Sexo ";
  if (nif != "0")
    return empresa().query(columnas + "FROM Rakoval.dbo.DirCon DirCon WHERE dir_nif = ? AND dir_ndir = ?",
                           {nif, int(ndir)});
  return empresa().query(columnas + "FROM clientes " + ComunF::JoinDirConSql({}, "C") + "WHERE Cli_cod = ?",
                         {cliente});
}

db::RecordsetPtr LeePresentador() {
  return MMain::ConexionPrincipal().query(
      "SELECT rep_cif, REP_NOM, REP_SIG, REP_DIR, REP_NUM, REP_PIS, REP_ESC, REP_PUE, "
      "REP_CPOS, REP_MUN, REP_CPRO, REP_TEL, REP_DEL, REP_PerR, REP_CARG FROM repres WHERE Rep_Emp = ?",
      {MMain::CodEmpresa});
}

namespace {
// "SELECT <columns> FROM <table> WHERE <key> = ?" of a column list.
template <std::size_t N>
QString textoSelect(const std::u16string_view (&columnas)[N], const char* resto) {
  QString sql = QStringLiteral("SELECT ");
  for (std::size_t i = 0; i < N; ++i) {
    if (i) sql += QStringLiteral(", ");
    sql += QString::fromUtf16(columnas[i].data(), qsizetype(columnas[i].size()));
  }
  return sql + QLatin1String(resto);
}
}  // namespace

db::RecordsetPtr LeeTransferencia(std::int32_t expediente) {
  static const QString sql = textoSelect(kColumnasTransferencia, " FROM DocTrans WHERE Trans_Exp = ?");
  return empresa().query(sql, {expediente});
}

db::RecordsetPtr LeeVehiculo(const QString& matricula) {
  // Ref_PotPeso and Ref_TVeh stand more than once, as the writers have always
  // read them; a read by name takes the first.
  static const QString sql = textoSelect(kColumnasVehiculo, " FROM Referen WHERE Ref_cod = ?");
  return empresa().query(sql, {matricula});
}

QString TextoColumna(const db::Recordset& rs, int columna) {
  QString t;
  if (rs.text(columna, t)) return t;
  return TorRCom::TextoNoNulo(rs.value(columna));
}

double LeeNumero(const QString& texto, bool* ok) {
  const QStringView t = QStringView(texto).trimmed();
  // Up to 15 digits: a whole number a double holds exactly.
  if (!t.isEmpty() && t.size() <= 15) {
    std::int64_t n = 0;
    bool digitos = true;
    for (const QChar c : t) {
      if (c < u'0' || c > u'9') {
        digitos = false;
        break;
      }
      n = n * 10 + (c.unicode() - u'0');
    }
    if (digitos) {
      if (ok) *ok = true;
      return double(n);
    }
  }
  return t.toDouble(ok);
}

double Redondea15(double valor) {
  if (std::isfinite(valor)) {
    char b[64];
    // A value whose shortest text has no more than 15 significant digits is
    // what its text of 15 digits reads back as (the digits counted here,
    // trailing zeros included, may only be more than those).
    if (const auto c = std::to_chars(b, b + sizeof b, valor); c.ec == std::errc()) {
      int cifras = 0;
      bool empezada = false;
      for (const char* p = b; p < c.ptr && *p != 'e'; ++p) {
        if (*p < '0' || *p > '9') continue;
        if (*p != '0') empezada = true;
        if (empezada) ++cifras;
      }
      if (cifras <= 15) return valor;
    }
    // The 16th significant digit: a 5 may be a tie, which the text rounds
    // away from zero where the shortest conversion rounds to even.
    const auto r16 = std::to_chars(b, b + sizeof b, valor, std::chars_format::scientific, 15);
    const char* e = std::find(b, r16.ptr, 'e');
    if (r16.ec == std::errc() && e > b && e[-1] != '5') {
      const auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::general, 15);
      double v = 0;
      if (r.ec == std::errc() && std::from_chars(b, r.ptr, v).ec == std::errc()) return v;
    }
  }
  return QString::number(valor, 'g', 15).toDouble();
}

double PorcentajeDepreciacion(const QString& valorPrimerAno, const QString& valorActual) {
  const double a = LeeNumero(valorPrimerAno);
  const double b = LeeNumero(valorActual);
  const double d = a == 0 ? 0 : (a - b) / a * 100;
  return TorRCom::Redondea(100 - d, 2);
}

QString ClaveSigla(const QString& sigla) {
  if (sigla.isEmpty()) return "41";
  auto rs = comun().query("SELECT Cla FROM Siglas WHERE Cod = ?", {sigla.toUpper()});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
}

QString ClaveProvincia(std::uint8_t codigo) {
  auto rs = comun().query("SELECT Cla FROM Provincias WHERE Cod = ?", {dosCifras(codigo)});
  return rs->eof() ? QStringLiteral("LU") : TorRCom::TextoNoNulo(rs->value(0));
}

QString ProvinciaTramite(std::int32_t expediente, const QString& tipo, QString (*clave)(std::uint8_t)) {
  QString sql;
  if (tipo == "T")
    sql = "SELECT Trans_CPro AS CPro FROM DocTrans WHERE Trans_Exp = ?";
  else if (tipo == "B")
    sql = "SELECT Baja_CPro AS CPro FROM DocBaja WHERE Baja_Exp = ?";
  else
    sql = "SELECT Mat_CPro AS CPro FROM DocMat WHERE Mat_Exp = ?";
  auto rs = empresa().query(sql, {expediente});
  if (rs->eof()) return "LU";
  return ProvinciaTramiteDe(rs->value(0), expediente, clave);
}

QString ProvinciaTramiteDe(const QVariant& codigoProvincia, std::int32_t expediente, QString (*clave)(std::uint8_t)) {
  // A document without its office's province is one of a missing province.
  const QString texto = codigoProvincia.toString().trimmed();
  if (codigoProvincia.isNull() || texto.isEmpty()) return QStringLiteral("LU");
  bool ok = false;
  const int codigo = texto.toInt(&ok);
  if (!ok || codigo < 0 || codigo > 255)
    throw std::runtime_error(("El código de provincia del documento del expediente nº " +
                              QString::number(expediente) + " no es válido: " + texto)
                                 .toStdString());
  return clave(std::uint8_t(codigo));
}

QString PoblacionEmpresa() {
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT dir_cpo AS Emp_cpos, dir_pob AS emp_pob FROM empresas INNER JOIN Rakoval.dbo.DirCon DirCon ON "
      "empresas.emp_cif = DirCon.Dir_nif AND empresas.emp_ndir = DirCon.dir_Ndir WHERE emp_cod = ?",
      {MMain::CodEmpresa});
  if (rs->eof()) return {};
  const QString cp = TorRCom::TextoNoNulo(rs->value(0));
  const QString pob = TorRCom::TextoNoNulo(rs->value(1));
  return TorRCom::CortaTexto(cp, 2) == "15" && pob.toUpper().contains("SANTIAGO") ? QStringLiteral("1") : QString();
}

Consulta SeleccionaTransferencias(std::int32_t desde, std::int32_t hasta, const QDate& fechaDesde,
                                  const QDate& fechaHasta, bool porPuesto) {
  Consulta c;
  c.sql =
      "SELECT expedien.Exp_num AS NExp, DocTrans.Trans_FPres AS Fecha, clientes.Cli_Nif AS NIFAdq, "
      "clientes.Cli_NDirCli AS NDirAdq, DocTrans.Trans_N2Comp AS NIF2Adq, DocTrans.Trans_NDir2C AS NDir2Adq, "
      "clientes.Cli_FNac AS FNacAdq, clientes.Cli_Sexo AS SexoAdq, DocTrans.Trans_NVend AS NIFTrans, "
      "DocTrans.Trans_NDirV AS NDirTrans, DocTrans.Trans_N2Vend AS NIF2Trans, DocTrans.Trans_NDir2V AS NDir2Trans, "
      "DocTrans.Trans_NCVta AS NIFCVta, DocTrans.Trans_NDirCV AS NDirCVta, DocTrans.Trans_Ser AS SDestino, "
      "DocTrans.Trans_TAdj AS MAdjud, DocTrans.Trans_TTrans AS MTrans, Referen.Ref_cod AS Matricula, "
      "DocTrans.Trans_Jef AS Jefatura, DocTrans.Trans_CPro AS ClaJef, DocTrans.Trans_DocPC, DocTrans.Trans_DocTITV, "
      "DocTrans.Trans_DocJITV, DocTrans.Trans_DocABIV, DocTrans.Trans_DocJPUR, DocTrans.Trans_DocATr, "
      "DocTrans.Trans_Otros, Referen.Ref_itv, Referen.Ref_mat AS FMatri, DocTrans.Trans_Observa, "
      "DocTrans.Trans_Tasa, Referen.Ref_CITV, DocTrans.Trans_MITV, trans_tipotrans, Trans_CambDom, Trans_CambDom2, "
      "Trans_NifArrendador, Trans_NDirArrendador, Trans_nifrenting, Trans_ndirrenting, Trans_nifcond, "
      "Trans_ndirCond, Trans_CambSer, Trans_SerNue, Trans_TpLim, Trans_FecLim, Trans_NumRLim, Trans_FinLim, "
      "Trans_SerNue, Trans_PagoCta, Trans_NTarj, Trans_MMCad, Trans_AACad, Trans_NomTit, Trans_Bco, Trans_Cta, "
      "Trans_Bco, Trans_NifTit, Trans_CETrans, Trans_NFra, Trans_ModItp, DocTrans.Ref_uso AS Uso, Trans_CEMAgri, "
      "Trans_ModIsd, Trans_NLiqIsd, Trans_FecFra, Trans_EsCVta AS EsCVta, Trans_Autonomo, trans_IAE, "
      "expedien.Exp_cli AS Cliente, DocTrans.Trans_Estado AS EstadoSel, expedien.Exp_TomaEnv AS TomaSel "
      "FROM ((expedien INNER JOIN DocTrans ON expedien.Exp_num = DocTrans.Trans_Exp) INNER JOIN clientes ON "
      "expedien.Exp_cli = clientes.Cli_cod) INNER JOIN Referen ON expedien.Exp_ref = Referen.Ref_cod "
      "WHERE expedien.Marca = 1 AND ";
  if (porPuesto) {
    c.sql += "expedien.MarcaSiga = -1 AND expedien.Usu = ?";
    c.parametros = {MMain::NomEquipoLimpio};
  } else {
    c.sql += "expedien.Exp_num >= ? AND expedien.Exp_num <= ? AND DocTrans.Trans_FPres >= ? AND "
             "DocTrans.Trans_FPres <= ?";
    c.parametros = {desde, hasta, dia(fechaDesde), dia(fechaHasta)};
  }
  return c;
}

}  // namespace Mod620
