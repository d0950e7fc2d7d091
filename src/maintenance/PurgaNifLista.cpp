#include "maintenance/PurgaNifLista.h"

namespace PurgaNif {

QString SentenciaLista(const Filtros& f) {
  const QString nom = db::concat({"dir_ape1", "' '", "dir_ape2", "' '", "dir_nom"});
  const QString activas = f.todos ? QStringLiteral(" ") : QStringLiteral(" WHERE isnull(dir_baja,'')<>'S' ");
  QString w = QStringLiteral(" WHERE (DIR_NIF<>'REGULARIZ' AND DIR_NIF<>'RETENCION' AND left(DIR_NIF,7)<>'CONTADO')");
  bool duplicado = false;
  if (f.nif) {
    w += " AND Dir_Nif IN (SELECT Dir_Nif as MiNif FROM [Rakoval].[dbo].[DirCon]" + activas +
         "group by Dir_Nif Having count(Dir_Nif) >1)";
    duplicado = true;
  }
  if (f.nom) {
    w += QString(duplicado ? " OR " : " AND ") + "(" + nom + ") IN (SELECT " + nom +
         " as MiNom FROM [Rakoval].[dbo].[DirCon]" + activas + "group by dir_ape1, dir_ape2, dir_nom having count(" + nom +
         ") >1)";
    duplicado = true;
  }
  if (f.nifPeque) {
    w += QString(duplicado ? " OR " : " AND ") + "(Len(dir_nif)<5)";
    duplicado = true;
  }
  if (!duplicado && !f.todosNif) w += QStringLiteral(" AND Dir_Nif='@'");
  if (f.revision) w += QStringLiteral(" AND (isnull(Revision,'') ='')");
  if (f.ocultos) w += QStringLiteral(" AND (dir_Baja='S')");
  else if (!f.todos) w += QStringLiteral(" AND (dir_Baja<>'S')");
  const QString interior =
      "SELECT dir_nif, dir_ndir, " + nom + " AS Nom, '' AS Prin, "
      "CASE WHEN dir_baja='S' THEN 1 ELSE 0 END AS BAJA, "
      "ltrim(" + db::concat({"isnull(dir_cpo,'')", "' '", "isnull(dir_pob,'')"}) + ") AS Pob, " +
      "ltrim(" + db::concat({"isnull(dir_sig,'')", "' '", "isnull(dir_dom,'')", "', '", "isnull(dir_num,'')"}) + ") AS Dom, " +
      "Revision AS Rev, " + db::concat({"dir_nif", "CAST(dir_ndir AS NVARCHAR(10))"}) + " AS Clave, dir_sexo, "
      "CASE WHEN dir_fnac IS NULL OR YEAR(dir_fnac) = 1900 THEN NULL ELSE dir_fnac END AS dir_fnac "
      "FROM Rakoval.dbo.DirCon" +
      w;
  return "SELECT dir_nif, dir_ndir, Nom, Prin, BAJA, Pob, Dom, Rev,Clave,dir_sexo,dir_fnac FROM (" + interior +
         ") Cons WHERE 1=1 ORDER BY " + (f.nom ? "nom, dir_nif, dir_ndir" : "dir_nif, dir_ndir");
}

QString TituloBorrar(bool ocultos) {
  return ocultos ? QStringLiteral("Borra NIF Marcados") : QStringLiteral("Purga NIF activo");
}

int FilaNoMenor(const QStringList& valores, const QString& clave) {
  for (int i = 0; i < valores.size(); ++i)
    if (QString::compare(valores[i], clave, Qt::CaseInsensitive) >= 0) return i;
  return int(valores.size()) - 1;
}

bool Marcada(const QVariant& baja) {
  const QString t = baja.toString().trimmed();
  return t == QLatin1String("S") || t == QLatin1String("1");
}

void EscribeBaja(db::Connection& rakoval, const QString& nif, std::int32_t ndir, bool marca) {
  rakoval.execute("UPDATE Rakoval.dbo.DirCon SET dir_Baja = ? WHERE dir_nif = ? AND Dir_ndir = ?",
                  {marca ? QStringLiteral("S") : QStringLiteral("N"), nif, ndir});
}

void EscribeRevision(db::Connection& rakoval, const QString& nif, std::int32_t ndir, const QString& letra) {
  rakoval.execute("UPDATE Rakoval.dbo.DirCon SET Revision = ? WHERE dir_nif = ? AND Dir_ndir = ?", {letra, nif, ndir});
}

std::optional<QString> NuevaRevision(int tecla, const QString& actual) {
  if (tecla < 'A' || tecla > 'Z') return std::nullopt;
  const QString nueva = tecla == 'S' ? QString() : QString(QChar(tecla));
  if (nueva == actual.trimmed().toUpper()) return std::nullopt;
  return nueva;
}

QString SentenciaDepura(int filtro) {
  QString sql = "SELECT dir_nif, dir_ndir, Dir_Pais AS Pais, (" +
                db::concat({"dir_ape1", "' '", "dir_ape2", "' '", "dir_nom"}) +
                ") AS Nom, dir_raz, CASE WHEN isnull(dir_baja,'')='S' THEN 1 ELSE 0 END AS BAJA FROM Rakoval.dbo.DirCon";
  if (filtro == 1) sql += QStringLiteral(" WHERE isnull(dir_baja,'')<>'S'");
  else if (filtro == 2) sql += QStringLiteral(" WHERE isnull(dir_baja,'')='S'");
  return sql + QStringLiteral(" ORDER BY DIR_NIF");
}

void EscribeBajaPais(db::Connection& rakoval, const QString& nif, std::int32_t ndir, const QVariant& pais, bool marca) {
  const QString valor = marca ? QStringLiteral("S") : QStringLiteral("N");
  if (pais.isNull())
    rakoval.execute("UPDATE Rakoval.dbo.DirCon SET dir_Baja = ? WHERE dir_nif = ? AND Dir_ndir = ? AND dir_pais IS NULL",
                    {valor, nif, ndir});
  else
    rakoval.execute("UPDATE Rakoval.dbo.DirCon SET dir_Baja = ? WHERE dir_nif = ? AND Dir_ndir = ? AND dir_pais = ?",
                    {valor, nif, ndir, pais.toString()});
}

}  // namespace PurgaNif
