#include "ui/pickers/Elegir.h"

#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/ComGrid.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/FElegir.h"

#include <QRegularExpression>

namespace Elegir {

namespace {

bool esEntero(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^\\d{1,9}$"));
  return re.match(t).hasMatch();
}

// The recordset of a validation statement on a connection string, or none
// when it finds no row.
QVariant primerValor(const QString& sql, const QString& cadena, const QString& columna) {
  db::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, sql, ModSQL::adOpenStatic, cadena);
  QVariant v;
  bool hay = rs && !rs->eof();
  if (hay) v = rs->value(columna);
  ModSQL::CierraRs(rs);
  return hay ? (v.isNull() ? QVariant(QString()) : v) : QVariant();
}

}  // namespace

QString FiltroPermisosPorDefecto(const QString& columna, bool conAnd, bool excluir) {
  if (MMain::CodUsuario == "001") return {};
  // the codes of the permission table are texts: the column is compared as text
  return QString(conAnd ? " And " : " WHERE ") + "CAST(" + columna + " AS VARCHAR(10)) " + (excluir ? "NOT" : "") +
         " IN (SELECT emp FROM tornal.dbo.permisos WHERE usu = " + db::quote(MMain::CodUsuario) +
         " And apli = 'F' and deneg = 1) ";
}

bool TieneAccesoPorDefecto(const QString& empresa, const QString& aplicacion) {
  if (MMain::CodUsuario == "001") return true;
  const QString sql = "Select emp from permisos Where emp = " + db::quote(empresa) + " And usu = " +
                      db::quote(MMain::CodUsuario) + " And apli = " + db::quote(aplicacion) + " And deneg = 1";
  if (ModSQL::ExisteRegistro(sql, MMain::ConexionComun)) {
    ModMsgBox::MuestraMensaje("No tiene acceso a la empresa: " + empresa, 0, QString());
    return false;
  }
  return true;
}

Permisos& permisos() {
  static Permisos p{FiltroPermisosPorDefecto, TieneAccesoPorDefecto};
  return p;
}

QString ElegirEmpresa(QObject* campo, bool puedeNueva, bool compruebaAcceso, bool baja) {
  ui::campo::setTag(campo, {});
  std::uint8_t orden = 1;
  const QString nombre = ComunF::NombreCompletoSql(QString(), QString());
  QString lista = "SELECT emp_cod as Código, " + ComunF::NombreCompletoSql("Nombre", QString()) +
                  ",Emp_Cif as Cif FROM empresas " + ComunF::JoinDirConTipoSql("E", QString()) + " " + "WHERE " +
                  ComunF::FiltroBajaEmpresaSql(baja) + " " + permisos().FiltroPermisos("emp_cod", true, true);
  const QString t = ui::campo::Texto(campo).trimmed();
  bool mostrar = false;
  if (t.isEmpty() || t == "0") {
    mostrar = true;
  } else if (!ComGrid::EsNumero(t) && t.size() < 5) {
    lista += " And " + nombre + " LIKE " + db::quote(t + "%") + " ";
    orden = 2;
    mostrar = true;
  }
  if (mostrar) {
    ComunF12::AbreElegir(lista, campo, MMain::ConexionEmpresas, orden, puedeNueva, QString(), "Selección de Empresas",
                         "D,I,I,", QString(), false);
    if (ui::campo::Texto(campo).isEmpty()) return {};
  }
  const QString codigo = ui::campo::Texto(campo).trimmed();
  // only a whole number is looked up; any other text counts as not found
  QVariant encontrado;
  if (esEntero(codigo)) {
    encontrado = primerValor("Select " + ComunF::NombreCompletoSql("Nombre", QString()) + " from Empresas " +
                                 ComunF::JoinDirConTipoSql("E", QString()) + " " + "Where emp_cod = " + codigo,
                             MMain::ConexionEmpresas, "Nombre");
  }
  if (encontrado.isValid()) {
    if (compruebaAcceso && !permisos().TieneAcceso(codigo, "F")) return {};
    ui::campo::setTag(campo, encontrado.toString());
    return ui::campo::Texto(campo);
  }
  if (!puedeNueva) ModMsgBox::MuestraMensaje("La Empresa no Existe", 0, QString());
  return {};
}

QString ElegirEmpresaConta(const QString& tipo, QString& codigo, QObject* campo, const QString& cadena,
                           QString& condicion) {
  const QString k = tipo.toUpper();
  QString lista, busqueda, cabecera, colCodigo, colNombre;
  std::uint8_t orden = 2;
  if (k == "EMPRESAS") {
    lista = "SELECT emp_cod as Codigo," + ComunF::NombreCompletoSql("Nombre", QString()) +
            " FROM Empresas inner join Rakoval.dbo.DirCon DirCon on " +
            "Empresas.emp_cif = DirCon.Dir_nif AND empresas.emp_ndir = DirCon.dir_Ndir ";
    busqueda = lista + "Where " + ComunF::NombreCompletoDirconSql(QString(), QString()) + " LIKE " +
               db::quote(codigo + "%");
    cabecera = "Selección de Empresas";
    colCodigo = "emp_cod";
    colNombre = "emp_nom";
  } else if (k == "RAMAS") {
    condicion = condicion + " and EJER=" + db::quote(MMain::Ejercicio) + " ";
    lista = "SELECT ram_cod as Codigo,ram_nom as Nombre FROM ramas Where " + condicion;
    busqueda = lista + "And ram_nom LIKE " + db::quote(codigo + "%");
    cabecera = "Selección de Actividad";
    colCodigo = "ram_cod";
    colNombre = "ram_nom";
  } else if (k == "MAYOR") {
    lista = "SELECT may_cuenta as Codigo, may_titulo as Nombre FROM Mayor ";
    if (!condicion.isEmpty()) {
      lista += "Where (" + condicion + ") ";
      if (ComGrid::EsNumero(codigo) && codigo.size() < 6) {
        lista += " AND left(may_cuenta,len(" + db::quote(codigo) + "))=" + db::quote(codigo);
        codigo.clear();
      }
    } else {
      lista += QStringLiteral("Where (left(may_cuenta,3) ='700' or left(may_cuenta,3) ='720' or ") +
               "left(may_cuenta,3) ='740' or left(may_cuenta,3) ='750' or " +
               "left(may_cuenta,3) ='752' or left(may_cuenta,3) ='754') ";
    }
    cabecera = "Selección de cuentas";
    colCodigo = "may_cuenta";
    colNombre = "may_titulo";
    orden = 1;
  } else {
    return {};
  }
  lista += ";";
  if (!busqueda.isEmpty()) busqueda += ";";

  QString sql;
  if (codigo.isEmpty() || codigo == "0") sql = lista;
  else if (!ComGrid::EsNumero(codigo)) sql = busqueda;  // accounts have no name search
  if (!sql.isEmpty()) {
    FElegir f;
    f.sSql = sql;
    f.CString = cadena;
    f.cControl = campo;
    f.Orden = orden;
    f.Cabecera = cabecera;
    f.Crear = false;
    f.Texto.clear();
    f.malinea = "D,I";
    f.Mostrar();
    codigo = ui::campo::Texto(campo);
    if (codigo.isEmpty()) return QStringLiteral("-1");
  }
  ui::campo::setTag(campo, {});
  QString validacion = "Select " + colNombre + " from " + k + " Where " + colCodigo + " = " + db::quote(codigo);
  if (!condicion.isEmpty()) validacion += " And " + condicion;
  const QVariant nombre = primerValor(validacion, cadena, colNombre);
  if (!nombre.isValid()) return {};
  ui::campo::setTag(campo, nombre.toString());
  return codigo;
}

QString ElegirBic(QObject* campo) {
  ui::campo::setTag(campo, {});
  std::uint8_t orden = 0;
  const QString base = "SELECT Bic as Código, Banco As Nombre,Cod FROM tornal.dbo.bicbanco bicbanco ";
  const QString t = ui::campo::Texto(campo);
  QString lista;
  if (t.trimmed().isEmpty() || t.trimmed() == "0") {
    lista = base + " ORDER BY bic;";
  } else if (!ComGrid::EsNumero(t)) {
    lista = base + "WHERE banco LIKE " + db::quote(t + "%") + " ORDER BY bic;";
    orden = 1;
  }
  if (!lista.isEmpty()) {
    ComunF12::AbreElegir(lista, campo, MMain::ConexionEmpresa, orden, false, QString(), "Selección de Bic", "I,I,D",
                         QString(), false);
    if (ui::campo::Texto(campo).isEmpty()) return {};
  }
  const QString bic = ui::campo::Texto(campo);
  const QVariant banco =
      primerValor("Select Banco from tornal.dbo.bicbanco Where Bic = " + db::quote(bic), MMain::ConexionEmpresas, "Banco");
  if (!banco.isValid()) {
    ui::campo::setTexto(campo, {});
    ui::campo::setTag(campo, {});
    ModMsgBox::MuestraMensaje("El Bic especificado no existe.", 0, QString());
    return {};
  }
  ui::campo::setTag(campo, banco.toString());
  return bic;
}

}  // namespace Elegir
