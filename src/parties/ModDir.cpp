#include "parties/ModDir.h"

#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "parties/EnganchesParties.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QObject>
#include <QVariant>

namespace ModDir {

namespace {

bool esNumero(const QString& s) {
  bool ok = false;
  s.trimmed().toDouble(&ok);
  return ok && !s.trimmed().isEmpty();
}
QString cadenaRegistro() { return MMain::ConexionEmpresa.isEmpty() ? MMain::ConexionComun : MMain::ConexionEmpresa; }
// A LIKE condition on a typed text, the text matched literally.
QString como(const QString& columna, const QString& patron) {
  return columna + " LIKE " + db::quote(patron) + parties::kEscape;
}

}  // namespace

QString SqlEligeNif(const QString& t, int* orden) {
  int o = 3;
  const QString nombre = ComunF::NombreCompletoSql(QString(), QStringLiteral("DirCon"));
  QString sql = "SELECT dir_nif As [Nif/Cif],dir_ndir as Ndir," + nombre + " As Nombre, " +
                "dir_raz as [Nombre Comercial], dir_tel as Teléfono, dir_pob as Población, " +
                "dir_pro as Provincia, dir_pais as Pais FROM Rakoval.dbo.DirCon DirCon ";
  const QString lit = parties::PatronLiteral(t);
  if (!esNumero(t)) {
    o = 1;
    if (!t.contains(' ')) {
      QStringList c;
      for (const char* col : {"dir_nom", "dir_ape1", "dir_ape2", "dir_nif", "dir_raz"})
        c << como(QString::fromLatin1(col), "%" + lit + "%");
      sql += "WHERE (" + c.join(" OR ") + ")";
    } else {
      sql += "WHERE (" + como(QStringLiteral("dir_raz"), "%" + lit + "%") + " OR " + como(nombre, lit + "%") + ")";
    }
  } else {
    sql += "WHERE (" + como(QStringLiteral("dir_tel"), "%" + lit + "%") + " or " +
           como(QStringLiteral("dir_nif"), lit + "%") + ")";
  }
  sql += QStringLiteral(" And (IsNull(dir_baja,'')<>'S') ");
  if (orden) *orden = o;
  return sql;
}

QString EligeNif(QObject* control, QString& ndir, QString& pais) {
  ndir = QStringLiteral("0");
  int orden = 3;
  parties::PeticionElegir p;
  p.sql = SqlEligeNif(control->property("text").toString(), &orden);
  p.cadena = cadenaRegistro();
  p.orden = orden;
  p.titulo = QStringLiteral("Selección de Nif/Cif");
  p.alineaciones = QStringLiteral("D,D,I");
  p.elegirNif = true;
  control->setProperty("text", QString());
  const QStringList fila = parties::AbreElegir(p);
  if (fila.isEmpty() || fila.value(0).isEmpty()) {
    control->setProperty("text", QString());
    return {};
  }
  const QString nif = fila.value(0);
  control->setProperty("text", nif);
  pais = fila.value(7).isEmpty() ? QStringLiteral("ES") : fila.value(7);
  ndir = fila.value(1);
  int n = ndir.toInt();
  control->setProperty("Tag", NombreDireccion(nif, n));
  return nif;
}

QString NombreDireccion(const QString& nif, int& ndir) {
  QString sql = "Select " + ComunF::NombreCompletoSql(QStringLiteral("Razon"), QStringLiteral("DirCon")) +
                ",dir_ndir From Rakoval.dbo.DirCon DirCon Where dir_nif = ? ";
  db::Params v{nif};
  if (ndir != 0) {
    sql += QStringLiteral("And dir_ndir = ?");
    v << ndir;
  }
  auto rs = parties::Consulta(cadenaRegistro(), sql, v);
  if (rs->eof()) return {};
  const QVariant n = rs->value(QStringLiteral("dir_ndir"));
  ndir = n.isNull() ? 0 : n.toInt();
  return TorRCom::TextoNoNulo(rs->value(QStringLiteral("Razon")));
}

QString SqlListaPaises(const QString& t, int* orden) {
  if (t.isEmpty() || t == QLatin1String("0")) {
    if (orden) *orden = 0;
    return QStringLiteral("SELECT codigo as Código, pais as Pais FROM comun.dbo.PAIS ORDER BY pais;");
  }
  if (esNumero(t)) return {};
  if (orden) *orden = 1;
  return "SELECT codigo as Código, pais as Pais FROM comun.dbo.PAIS Pais WHERE " +
         como(QStringLiteral("Pais"), parties::PatronLiteral(t) + "%") + " ORDER BY pais;";
}

QString ValidaPais(QObject* control, bool nacionalidad) {
  control->setProperty("Tag", QString());
  int orden = 0;
  const QString sql = SqlListaPaises(control->property("text").toString(), &orden);
  if (!sql.isEmpty()) {
    parties::PeticionElegir p;
    p.sql = sql;
    p.cadena = MMain::ConexionEmpresa;
    p.orden = orden;
    p.titulo = QStringLiteral("Selección de Paises");
    p.alineaciones = QStringLiteral("D,I");
    const QString elegido = parties::AbreElegir(p).value(0);
    control->setProperty("text", elegido);
    if (elegido.isEmpty()) return {};
  }
  const QString codigo = control->property("text").toString();
  auto rs = parties::Consulta(MMain::ConexionEmpresa, QStringLiteral("Select pais from comun.dbo.PAIS Where codigo = ?"),
                              {codigo});
  if (rs->eof()) {
    control->setProperty("text", QString());
    control->setProperty("Tag", QString());
    ModMsgBox::MuestraMensaje(nacionalidad ? QStringLiteral("La Nacionalidad especificada no Existe.")
                                           : QStringLiteral("EL País especificado no Existe."),
                              64);
    return {};
  }
  control->setProperty("Tag", TorRCom::TextoNoNulo(rs->value(0)));
  return codigo;
}

QString ElegirDeXml(const QString& tipo) {
  auto& g = parties::Ganchos();
  if (!g.ElegirDeXml) parties::InstalaVentanas();
  return g.ElegirDeXml ? g.ElegirDeXml(tipo) : QString();
}

}  // namespace ModDir
