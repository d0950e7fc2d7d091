#include "mandates/ModMandato.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

namespace ModMandato {

namespace {

QString t(const QVariant& v) { return TorRCom::TextoNoNulo(v); }
QString relleno(const QString& s, int ancho) { return s.leftJustified(ancho, ' ', true); }
QString blancoSiVacio(QString& s) {
  if (s.isEmpty()) s = QStringLiteral(" ");
  return s;
}
QDateTime dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

FilaMandato fila(int exp, const QString& des, const QString& ref, const Persona& p, const Gestor& g,
                 const QDate& presentacion, bool matricula) {
  FilaMandato f;
  f.Exp_num = exp;
  const bool fisica = EsPersonaFisica(p.nif);
  f.CifRep = fisica ? p.nif : p.nifRep;
  f.NomRep = fisica ? p.nombre : p.nomRep;
  f.PobRep = p.pob;
  f.DirRep = p.sig + ' ' + p.dom;
  f.NumDom = p.num;
  f.CPos = p.cpo;
  f.CifMand = fisica ? QStringLiteral(" ") : p.nif;
  f.NomMand = fisica ? QStringLiteral(" ") : p.nombre;
  f.NomGes = g.nombre;
  f.NProfGes = g.numero;
  f.ProvGes = g.provincia;
  f.NifProf = relleno(g.nif, 15);
  f.DomProf = relleno(g.calle, 35);
  f.PobProf = relleno(g.municipio, 20);
  f.NumDProf = relleno(g.numCalle, 10);
  f.CPosProf = relleno(g.cpostal, 5);
  f.DespachoProf = relleno(g.despacho, 75);
  f.FecPres = FechaLarga(presentacion, 30).left(30);
  f.Gestion = des;
  f.Sociedad = fisica ? 0 : 1;
  f.Matri = matricula ? ref : QString(10, ' ');
  f.FCPres = presentacion;
  return f;
}

// The rows of a selection of case number, description, plate, tax number
// and address number of the mandante; a mandante not in the register gives none.
std::vector<FilaMandato> filas(db::Connection& empresa, db::Recordset& rs, const Gestor& g,
                               const QDate& presentacion, bool matricula) {
  std::vector<FilaMandato> v;
  for (; !rs.eof(); rs.moveNext()) {
    const Persona per = LeePersona(empresa, t(rs.value(3)), rs.value(4));
    if (!per.hay) continue;
    v.push_back(fila(rs.value(0).toInt(), t(rs.value(1)), t(rs.value(2)), per, g, presentacion, matricula));
  }
  return v;
}

void blancos(Gestor& g) {
  for (QString* s : {&g.nombre, &g.provincia, &g.municipio, &g.calle, &g.numCalle, &g.cpostal, &g.nif, &g.despacho})
    blancoSiVacio(*s);
}

QString condicionFechas(const Rangos& r, db::Params& p) {
  if (!r.fIni.isValid() && !r.fFin.isValid()) return {};
  p << dia(r.fIni.isValid() ? r.fIni : QDate(1900, 1, 1)) << dia((r.fFin.isValid() ? r.fFin : QDate(9999, 1, 1)).addDays(1));
  return QStringLiteral(" AND Expedien.Exp_ini >= ? AND Expedien.Exp_ini < ?");
}

}  // namespace

Persona LeePersona(db::Connection& c, const QString& nif, const QVariant& ndir) {
  Persona p;
  auto rs = c.query(
      "SELECT Dir_Nif, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_sig, Dir_dom, Dir_num, Dir_pis, Dir_cpo, Dir_pob, "
      "Dir_NifRep, Dir_NomRep, Dir_esc, Dir_pue, Dir_tel, Dir_pro, Dir_Pueblo FROM Rakoval.dbo.DirCon DirCon "
      "WHERE Dir_Nif = ? AND Dir_NDir = ?",
      {nif, TorRCom::NumeroNoNulo(ndir).toInt()});
  if (rs->eof()) return p;
  p.hay = true;
  p.nif = t(rs->value(0));
  p.nombre = t(rs->value(1)).trimmed() + ' ' + t(rs->value(2)).trimmed() + ' ' + t(rs->value(3)).trimmed();
  p.sig = t(rs->value(4));
  p.dom = t(rs->value(5));
  p.num = t(rs->value(6));
  p.pis = t(rs->value(7));
  p.cpo = t(rs->value(8));
  p.pob = t(rs->value(9));
  p.nifRep = t(rs->value(10));
  p.nomRep = t(rs->value(11));
  p.esc = t(rs->value(12));
  p.pue = t(rs->value(13));
  p.tel = t(rs->value(14));
  p.pro = t(rs->value(15));
  p.pueblo = t(rs->value(16));
  return p;
}

db::RecordsetPtr AbreRepresentante(int empresa) {
  return MMain::ConexionPrincipal().query(
      "SELECT rep_NProf, rep_NomProf, rep_ProvProf, Rep_nom, Rep_Cif, Rep_CProvProf, Rep_NifProf, Rep_sig, "
      "Rep_dir, Rep_num, Rep_Pis, Rep_Pue, Rep_Mun, Rep_CPos, Rep_DespachoProf FROM Repres WHERE rep_emp = ?",
      {empresa});
}

bool DatosGestor(Gestor& g) {
  db::Connection& c = MMain::ConexionPrincipal();
  if (!ModSQL::ExisteCampoConexion(QStringLiteral("repres"), QStringLiteral("Rep_DespachoProf"), c)) return false;
  auto rs = AbreRepresentante(MMain::CodEmpresa);
  if (rs->eof()) return false;
  const QString numero = t(rs->value(0)).trimmed();
  g.numero = numero.isEmpty() ? QStringLiteral("0") : numero;
  g.nombre = t(rs->value(MMain::TipoExpediente == QLatin1String("A") ? 3 : 1));
  g.provincia = t(rs->value(2));
  g.municipio = t(rs->value(12));
  g.calle = (t(rs->value(7)) + ' ' + t(rs->value(8))).trimmed();
  g.numCalle = t(rs->value(9)).trimmed();
  g.cpostal = t(rs->value(13));
  g.nif = t(rs->value(4));
  g.despacho = t(rs->value(14));
  return true;
}

QString FechaLarga(const QDate& fecha, int largo) {
  if (!fecha.isValid() || dia(fecha) == TorRCom::FechaCero()) return QString(largo, '.');
  static const std::array<const char*, 12> meses = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                                    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
  return QStringLiteral(" a %1 de %2 de %3").arg(fecha.day()).arg(QString::fromLatin1(meses[fecha.month() - 1])).arg(fecha.year());
}

bool EsPersonaFisica(const QString& nif) {
  const QString n = nif.trimmed().toUpper();
  if (n.isEmpty()) return false;
  return n[0].isDigit() || n[0] == 'X' || n[0] == 'Y' || n[0] == 'Z';
}

std::vector<FilaMandato> MandatosCliente(db::Connection& empresa, const Rangos& r, Gestor& g, const QDate& presentacion,
                                         bool matricula) {
  blancos(g);
  db::Params p{r.expIni, r.expFin};
  QString sql =
      "SELECT Expedien.Exp_num, Expedien.Exp_des, Expedien.Exp_ref, Clientes.Cli_Nif, Clientes.Cli_NDirCli "
      "FROM Expedien INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod "
      "WHERE Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND COALESCE(Clientes.Cli_baja, '') <> 'S'";
  sql += condicionFechas(r, p);
  if (r.cliIni != 0 || r.cliFin != 0) {
    sql += QStringLiteral(" AND Clientes.Cli_cod >= ? AND Clientes.Cli_cod <= ?");
    p << r.cliIni << r.cliFin;
  }
  auto rs = empresa.query(sql + " ORDER BY Expedien.Exp_num", p);
  return filas(empresa, *rs, g, presentacion, matricula);
}

std::vector<FilaMandato> MandatosVendedor(db::Connection& empresa, const Rangos& r, Gestor& g,
                                          const QDate& presentacion, bool matricula) {
  blancos(g);
  db::Params p{r.expIni, r.expFin};
  QString sql =
      "SELECT Expedien.Exp_num, Expedien.Exp_des, Expedien.Exp_ref, DocTrans.Trans_NVend, DocTrans.Trans_NDirV "
      "FROM DocTrans INNER JOIN Expedien ON DocTrans.Trans_Exp = Expedien.Exp_num "
      "WHERE Expedien.Exp_num >= ? AND Expedien.Exp_num <= ?";
  sql += condicionFechas(r, p);
  auto rs = empresa.query(sql + " ORDER BY Expedien.Exp_num", p);
  return filas(empresa, *rs, g, presentacion, matricula);
}

QString SentenciaCreacionMandato(const QString& tabla) {
  return "CREATE TABLE " + tabla +
         " (Exp_num INT, CifRep NVARCHAR(15), NomRep NVARCHAR(152), PobRep NVARCHAR(50), DirRep NVARCHAR(53), "
         "NumDom NVARCHAR(10), CPos NVARCHAR(5), CifMand NVARCHAR(15), NomMand NVARCHAR(152), NomGes NVARCHAR(50), "
         "NProfGes NVARCHAR(7), ProvGes NVARCHAR(30), NifProf VARCHAR(15), DomProf VARCHAR(35), PobProf VARCHAR(20), "
         "NumDProf VARCHAR(10), CPosProf VARCHAR(5), DespachoProf VARCHAR(75), FecPres NVARCHAR(30), "
         "Gestion NVARCHAR(100), Sociedad INT, Matri NVARCHAR(100), NumCot INT, CifCot1 NVARCHAR(15), "
         "NomCot1 NVARCHAR(152), PobCot1 NVARCHAR(50), DirCot1 NVARCHAR(61), CifCot2 NVARCHAR(15), "
         "NomCot2 NVARCHAR(152), PobCot2 NVARCHAR(50), DirCot2 NVARCHAR(61), FCPres DATETIME)";
}

namespace {
int enTabla(db::Connection& c, const QString& tabla, const std::vector<FilaMandato>& filas) {
  c.execute(SentenciaCreacionMandato(tabla));
  const QString ins = "INSERT INTO " + tabla +
                      " (Exp_num, CifRep, NomRep, PobRep, DirRep, NumDom, CPos, CifMand, NomMand, NomGes, NProfGes, "
                      "ProvGes, NifProf, DomProf, PobProf, NumDProf, CPosProf, DespachoProf, FecPres, Gestion, "
                      "Sociedad, Matri, NumCot, CifCot1, NomCot1, PobCot1, DirCot1, CifCot2, NomCot2, PobCot2, "
                      "DirCot2, FCPres) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?, ?, ?, ?)";
  // The co-owner columns start as empty texts.
  const auto v = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
  for (const FilaMandato& f : filas)
    c.execute(ins, {f.Exp_num, f.CifRep, f.NomRep, f.PobRep, f.DirRep, f.NumDom, f.CPos, f.CifMand, f.NomMand,
                    f.NomGes.left(50), f.NProfGes.left(7), f.ProvGes.left(30), f.NifProf, f.DomProf, f.PobProf,
                    f.NumDProf, f.CPosProf, f.DespachoProf, f.FecPres, f.Gestion, f.Sociedad, f.Matri, f.NumCot,
                    v(f.CifCot1), v(f.NomCot1), v(f.PobCot1), v(f.DirCot1), v(f.CifCot2), v(f.NomCot2),
                    v(f.PobCot2), v(f.DirCot2), f.FCPres.isValid() ? QVariant(dia(f.FCPres)) : QVariant(TorRCom::FechaCero())});
  return int(filas.size());
}
}  // namespace

int MandatoClienteEnTabla(db::Connection& empresa, const QString& tabla, const Rangos& r, Gestor& g,
                          const QDate& presentacion, bool matricula) {
  return enTabla(empresa, tabla, MandatosCliente(empresa, r, g, presentacion, matricula));
}

int MandatoVendedorEnTabla(db::Connection& empresa, const QString& tabla, const Rangos& r, Gestor& g,
                           const QDate& presentacion, bool matricula) {
  return enTabla(empresa, tabla, MandatosVendedor(empresa, r, g, presentacion, matricula));
}

void ActualizaCotitulares(db::Connection& empresa, const QString& tabla, int expIni, int expFin, const QString& tipo) {
  const auto linea = [](const Persona& p) { return p.sig + ' ' + p.dom + ' ' + p.num + '-' + p.pis; };
  const auto actualiza = [&](int exp, const Persona& a, const Persona& b, int n) {
    db::Params p{a.nif.left(15), a.nombre.left(152), a.pob.left(50), linea(a).left(61),
                 b.hay ? b.nif.left(15) : QString(), b.hay ? b.nombre.left(152) : QString(),
                 b.hay ? b.pob.left(50) : QString(), b.hay ? linea(b).left(61) : QString(), n, exp};
    QString sql = "UPDATE " + tabla +
                  " SET CifCot1 = ?, NomCot1 = ?, PobCot1 = ?, DirCot1 = ?, CifCot2 = ?, NomCot2 = ?, PobCot2 = ?, "
                  "DirCot2 = ?, NumCot = ? WHERE Exp_num = ?";
    if (!tipo.isEmpty()) {
      sql += QStringLiteral(" AND Tipo = ?");
      p << tipo;
    }
    empresa.execute(sql, p);
  };
  auto m = empresa.query(
      "SELECT Mat_Exp, Mat_NIF2T, Mat_NDIR2T, Mat_NIF3T, Mat_NDIR3T FROM DocMat WHERE Mat_Exp >= ? AND Mat_Exp <= ?",
      {expIni, expFin});
  for (; !m->eof(); m->moveNext()) {
    const Persona segundo = LeePersona(empresa, t(m->value(1)), m->value(2));
    if (!segundo.hay) continue;
    const Persona tercero = LeePersona(empresa, t(m->value(3)), m->value(4));
    const int n = (segundo.nif.trimmed().isEmpty() ? 0 : 1) + (tercero.hay && !tercero.nif.trimmed().isEmpty() ? 1 : 0);
    actualiza(m->value(0).toInt(), segundo, tercero, n);
  }
  // The transfer's second buyer is written last.
  auto tr = empresa.query(
      "SELECT Trans_Exp, Trans_N2Comp, Trans_NDir2C FROM DocTrans WHERE Trans_Exp >= ? AND Trans_Exp <= ?",
      {expIni, expFin});
  for (; !tr->eof(); tr->moveNext()) {
    // "0" is how a transfer says it has no second buyer.
    const QString n2 = t(tr->value(1)).trimmed();
    if (n2.isEmpty() || n2 == QLatin1String("0")) continue;
    const Persona comprador = LeePersona(empresa, t(tr->value(1)), tr->value(2));
    if (!comprador.hay) continue;
    actualiza(tr->value(0).toInt(), comprador, Persona{}, 1);
  }
}

}  // namespace ModMandato
