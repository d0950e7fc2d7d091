// The client and supplier pickers, the client creation prompt and the
// free-text search of the client and supplier browser.
#include "foundation/ComunF.h"
#include "foundation/ModFacExpComun.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/ElegirCodigosComun.h"
#include "ui/pickers/FElegir.h"

#include "seam/MessageSeam.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QWidget>

namespace ComunF {

using namespace ElegirCodigos::detalle;
using ElegirCodigos::Aperturas;
using ElegirCodigos::EsNumerico;

namespace {

// A lookup of the pickers whose failure must not pass for "not found" (which
// would offer to create a record that exists): the error window shows the
// statement and the picker gives up.
struct Consulta {
  bool fallo = false;
  Fila operator()(const QString& sql) {
    try {
      return filaConexion(sql, MMain::ConexionBDEmpresa());
    } catch (const db::Error& e) {
      ModSQL::MuestraErrorSentencia(e, sql);
      fallo = true;
      return {};
    }
  }
};

QString condiciones(const QStringList& c, const QString& primera) {
  QString s;
  for (const QString& x : c) {
    if (x.isEmpty()) continue;
    s += (s.isEmpty() ? primera : QStringLiteral(" AND ")) + x;
  }
  return s;
}

// The given-up-code suffix: the code's last three characters.
QString sufijo(const QString& codigo) {
  const QString t = codigo.trimmed();
  return t.size() > 3 ? t.right(3) : t;
}

// How a typed code is read: a number is a code (its whole part kept); "*" or
// "+" gives up; "/" or "-" searches the business name (the mark dropped);
// anything else searches the person's name.
enum class Lectura { codigo, nada, razon, nombre };
Lectura leeCodigo(QString& codigo) {
  if (EsNumerico(codigo)) {
    codigo = ElegirCodigos::ParteEntera(codigo);
    return Lectura::codigo;
  }
  const QChar c = codigo.isEmpty() ? QChar() : codigo[0];
  if (c == '*' || c == '+') return Lectura::nada;
  if (c == '/' || c == '-') {
    codigo = codigo.trimmed().mid(1);
    return Lectura::razon;
  }
  return Lectura::nombre;
}

// The conditions of a search by name: the name begins with the code (when
// there is one), and the filters that are set.
QString condicionesNombre(const QString& nombre, const QString& codigo, const QStringList& filtros) {
  QString conds;
  if (!codigo.isEmpty()) conds = "WHERE " + nombre + " Like " + db::quote(codigo + "%") + " ";
  for (const QString& x : filtros)
    if (!x.isEmpty()) conds += (conds.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + x;
  return conds;
}

// Shows the list `sql`, when there is one, and takes the code picked into
// `codigo`; false when the user picked none.
bool muestraLista(const QString& sql, QObject* control, std::uint8_t orden, bool crear, const QString& textoCrear,
                  const QString& cabecera, QString& codigo) {
  if (sql.isEmpty()) return true;
  AbreElegir(sql, control, MMain::ConexionEmpresa, orden, crear, textoCrear, cabecera, "D,I");
  codigo = texto(control);
  return !codigo.isEmpty();
}

// The row of the code, when it is a number: `seleccion` is the statement up
// to its "Where".
Fila buscaCodigo(Consulta& consulta, const QString& seleccion, const QString& codigo, const QString& filtro) {
  const QString num = numeroSql(codigo);
  if (num.isEmpty()) return {};
  return consulta(seleccion + "Where cli_cod = " + num + condiciones({filtro}, " AND "));
}

QString nombreCompletoConcat() {
  return db::concat({"Dir_ape1", "' '", "Dir_ape2", "' '", "Dir_nom"});
}

}  // namespace

QString EligeCliente(QString& Codigo, QObject* Control, bool Crear, const QString& Filtro, const QString& Nif,
                     bool BuscarBaja, const QString& FiltroLista) {
  QString sql;
  std::uint8_t orden = 1;
  QString resultado;
  setTag(Control, {});
  bool c2 = false;
  try {
    c2 = ModSQL::ExisteRegistro("SELECT Cli_cod2 FROM Clientes WHERE Cli_cod2 <> ''", MMain::ConexionEmpresa);
  } catch (const db::Error&) {
    // shown in the error window already; the lists go without the second code
  }
  const QString n = NombreCompletoSql("Nombre", QString());
  const QString e = NombreCompletoSql(QString(), QString());
  const QString j = JoinDirConSql(QString(), "C");
  const QString selNombre =
      c2 ? QString::fromUtf8("SELECT Cli_cod as Cliente, Cli_cod2 As Código,") : QStringLiteral("SELECT Cli_cod as Cliente,");
  const QString selBaja = c2 ? QString::fromUtf8("Select cli_cod,Cli_cod2 as Código,") : QStringLiteral("Select cli_cod,");

  if (Codigo.isEmpty() || Codigo == "0") {
    sql = selNombre + n + ",age_cod as Agente " + "FROM Clientes " + j + " " + condiciones({Filtro, FiltroLista}, " WHERE ") +
          ";";
    orden = 1;
  }
  const Lectura lectura = leeCodigo(Codigo);
  if (lectura == Lectura::nada) return {};
  if (lectura == Lectura::razon) {
    sql = (c2 ? QString::fromUtf8("SELECT Cli_cod as Cliente, Cli_cod2 as Código, Dir_Raz as [Razon Social], age_cod as Agente ")
              : QStringLiteral("SELECT Cli_cod as Cliente, Dir_Raz as [Razon Social], age_cod as Agente ")) +
          "From Clientes " + j + " " + "WHERE Dir_Raz Like " + db::quote(Codigo + "%") + " And len(Dir_raz) >0 " +
          condiciones({Filtro, FiltroLista}, " AND ") + ";";
    orden = 2;
  } else if (lectura == Lectura::nombre) {
    sql = (c2 ? QString::fromUtf8("SELECT Cli_cod as Cliente, Cli_cod2 as Código,") : QStringLiteral("SELECT Cli_cod as Cliente,")) +
          n + ",age_cod as Agente " + "From Clientes " + j + " " + condicionesNombre(e, Codigo, {Filtro, FiltroLista}) +
          ";";
    orden = Codigo.isEmpty() ? 1 : 2;
  }

  Consulta consulta;
  if (BuscarBaja && sql.isEmpty()) {
    const Fila baja = consulta(selBaja + n + ", Cli_PCon From Clientes " + j + " " + "Where cli_cod = " + Codigo +
                               " and Cli_PCon LIKE '%BAJA%'" + condiciones({Filtro, FiltroLista}, " AND "));
    if (consulta.fallo) return {};
    if (baja) {
      sql = (c2 ? QString::fromUtf8("Select cli_cod,cli_cod2 as Código,") : QStringLiteral("Select cli_cod,")) + n +
            ", Cli_PCon From Clientes " + j + " " + "Where CAST(cli_cod AS VARCHAR(12)) LIKE " +
            db::quote("%" + sufijo(Codigo));
      orden = 1;
    }
  }

  if (!muestraLista(sql, Control, orden, Crear, "Cliente as Crear: ", QString::fromUtf8("Selección de Clientes"), Codigo))
    return QStringLiteral("-1");

  const Fila f = buscaCodigo(
      consulta,
      (c2 ? QString::fromUtf8("Select cli_cod, cli_cod2 as Código,") : QStringLiteral("Select cli_cod,")) + n +
          ", Cli_Baja From Clientes " + j + " ",
      Codigo, Filtro);
  if (consulta.fallo) return {};
  if (f) {
    resultado = Codigo;
    setTag(Control, columna(f, c2 ? 2 : 1));
    if (columna(f, int(f->size()) - 1) == "S" && !FiltroLista.isEmpty())
      ModMsgBox::MuestraMensaje(QString::fromUtf8("El Cliente seleccionado está de baja."), 64, QString(), true, 0);
  }

  if (resultado.isEmpty() && Crear) {
    if (EsNumerico(texto(Control)) && texto(Control).size() > 6) {
      std::int32_t libre = 0;
      try {
        libre = ModFacExp::SiguienteCliente();
      } catch (const db::Error& err) {
        ModSQL::MuestraErrorSentencia(err, QStringLiteral("Select c.Cli_cod+1 as Cod From clientes C"));
        return {};
      }
      if (libre != 0) {
        setTexto(Control, QString::number(libre));
        Codigo = texto(Control);
      }
    }
    if (texto(Control).size() > 6) {
      ModMsgBox::MuestraMensaje(QString::fromUtf8("El código de cliente no puede ser mayor de 6 dígitos"), 16, QString(),
                                true, 0);
      setTexto(Control, {});
      return {};
    }
    resultado = ValidaCliente(Control, Codigo, Nif);
  }
  return resultado;
}

namespace {

// The open windows: the top-level ones and the child windows of the main
// window's MDI area (the form each child frame holds).
QList<QWidget*> VentanasAbiertas() {
  QList<QWidget*> v;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    v << w;
    for (QMdiSubWindow* s : w->findChildren<QMdiSubWindow*>()) {
      v << s;
      if (s->widget()) v << s->widget();
    }
  }
  return v;
}

}  // namespace

QString ValidaCliente(QObject* Control, QString& Codigo, const QString& Nif) {
  const QString pregunta = QString::fromUtf8(" El Cliente No Existe. ¿ Desea Crearlo ?");
  // the client window that suits the windows open now
  bool expS = false, exp = false;
  for (QWidget* w : VentanasAbiertas()) {
    const QString nombre = w->objectName().toUpper();
    if (nombre == "FRMEXPES" || nombre == "FRMINIEXP") expS = true;
    else if (nombre == "FRMEXPE") exp = true;
  }
  const auto& ventana = expS ? Aperturas().frmCliExpS : exp ? Aperturas().frmCliExp : Aperturas().FrmcliFac;
  ElegirCodigos::Alta a;
  a.codigo = Codigo;
  a.nif = Nif;
  a.tag = "crea_cli";
  QString resultado, tagVentana;
  if (ofreceAlta(ventana, pregunta, a, &tagVentana)) {
    if (expS || exp) Codigo = tagVentana;  // the code under which the client was saved
    const QString num = numeroSql(Codigo);
    if (!Codigo.isEmpty() && !num.isEmpty()) {
      const Fila f = filaConexion("SELECT " + NombreCompletoDirconSql("Nombre", QString()) + " FROM clientes " +
                                      JoinDirConTipoSql("C", QString()) + "WHERE cli_cod=" + num,
                                  MMain::ConexionBDEmpresa());
      if (f) {
        resultado = Codigo;
        setTag(Control, columna(f, 0));
      }
    }
  }
  if (resultado.isEmpty()) setTexto(Control, {});
  return resultado;
}

// ---- suppliers -------------------------------------------------------------------------------

QString EligeProveedor(QString& Codigo, QObject* Control, bool Crear, const QString& Filtro, const QString& Nif,
                       bool BuscarBaja) {
  QString sql;
  std::uint8_t orden = 1;
  QString resultado;
  setTag(Control, {});
  const QString n = NombreCompletoSql("Nombre", QString());
  const QString e = NombreCompletoSql(QString(), QString());
  const QString j = JoinDirConSql(QString(), "P") + " ";

  if (Codigo.isEmpty() || Codigo == "0") {
    sql = "SELECT Cli_cod as Proveedor, " + n + " FROM Proveedo " + j + condiciones({Filtro}, " WHERE ") + ";";
    orden = 1;
  }
  const Lectura lectura = leeCodigo(Codigo);
  if (lectura == Lectura::nada) return {};
  if (lectura == Lectura::razon) {
    sql = "SELECT Cli_cod as Proveedor, Dir_Raz as [Razon Social] From proveedo " + j + "WHERE Dir_Raz Like " +
          db::quote(Codigo + "%") + " And len(Dir_raz) >0 " + condiciones({Filtro}, " AND ") + ";";
    orden = 2;
  } else if (lectura == Lectura::nombre) {
    sql = "SELECT Cli_cod as Proveedor," + n + " From Proveedo " + j + condicionesNombre(e, Codigo, {Filtro}) + ";";
    orden = Codigo.isEmpty() ? 1 : 2;
  }

  Consulta consulta;
  if (BuscarBaja && sql.isEmpty()) {
    const Fila baja = consulta("Select cli_cod, " + n + ", " + "Cli_PCon From proveedo " + j + "Where cli_cod = " +
                               Codigo + " and Cli_PCon LIKE '%BAJA%'" + condiciones({Filtro}, " AND "));
    if (consulta.fallo) return {};
    if (baja) {
      sql = "Select cli_cod, " + n + ", " + "Cli_PCon From Proveedo " + j +
            "Where CAST(cli_cod AS VARCHAR(12)) LIKE " + db::quote("%" + sufijo(Codigo));
      orden = 1;
    }
  }

  if (!muestraLista(sql, Control, orden, Crear, "Proveedor as Crear: ", QString::fromUtf8("Selección de Proveedores"),
                   Codigo))
    return QStringLiteral("-1");

  const Fila f = buscaCodigo(consulta, "Select cli_cod, " + n + " " + "From Proveedo " + j, Codigo, Filtro);
  if (consulta.fallo) return {};
  if (f) {
    resultado = Codigo;
    setTag(Control, columna(f, 1));
  }
  if (resultado.isEmpty() && Crear) resultado = ValidaProveedor(Control, Codigo, Nif);
  return resultado;
}

QString ValidaProveedor(QObject* Control, QString& Codigo, const QString& Nif) {
  ElegirCodigos::Alta a;
  a.codigo = Codigo;
  a.nif = Nif;
  a.tag = "crea_cli";
  if (!ofreceAlta(Aperturas().FrmProveedo, QString::fromUtf8(" El Proveedor No Existe. ¿ Desea Crearlo ?"), a))
    return {};
  const QString num = numeroSql(Codigo);
  if (Codigo.isEmpty() || num.isEmpty()) return {};
  const Fila f = filaConexion("SELECT " + NombreCompletoDirconSql("Nombre", QString()) + " FROM Proveedo " +
                                  JoinDirConSql("dircon", "P") + "WHERE cli_cod=" + num,
                              MMain::ConexionBDEmpresa());
  if (!f) return {};
  setTag(Control, columna(f, 0));
  return Codigo;
}

// ---- the browser's free-text search ----------------------------------------------------------

QString ListaClientesSql(QObject* Control, bool CodigoDirecto, const QString& Tipo) {
  setTag(Control, {});
  const QString tabla = Tipo == "P" ? QStringLiteral("Proveedo") : QStringLiteral("Clientes");
  const QString columnaNombre = Tipo == "C" ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
  const QString j = JoinDirConSql(QString(), Tipo == "C" ? "C" : "P");
  const QString base = "SELECT cli_cod," + NombreCompletoSql(columnaNombre, QString()) +
                       ",Dir_raz as [Nombre comercial], " +
                       QString::fromUtf8("dir_tel as Telefono,cli_Pcon as Contacto, Dir_nif as Nif, Dir_pob as Población, "
                                         "Dir_pro as Provincia ") +
                       "FROM " + tabla + " " + j + " ";
  const QString t = texto(Control);
  QString sql;
  if (t.isEmpty() || t == "0") {
    sql = base;
  } else if (!EsNumerico(t)) {
    const QString q = db::quote("%" + t + "%");
    if (!t.contains(' '))
      sql = base + "WHERE " + "(Dir_nom LIKE " + q + " or Dir_ape1 LIKE " + q + " Or " + "Dir_ape2 LIKE " + q +
            " OR Dir_nif like " + q + " " + "or Dir_raz LIKE " + q + " Or cli_pcon LIKE " + q + ") ";
    else
      sql = base + "WHERE " + "(Dir_raz LIKE " + q + " Or cli_pcon LIKE " + q + " OR " + nombreCompletoConcat() +
            " LIKE " + q + ")";
  } else if (!CodigoDirecto) {
    const QString q = db::quote("%" + t + "%");
    sql = base + "WHERE dir_tel LIKE " + q + " Or cli_pcon LIKE " + q + " or " + "Dir_nif like " + db::quote(t + "%") +
          "  ";
  }
  if (!sql.isEmpty()) {
    FElegir f;
    f.sSql = sql;
    f.CString = MMain::ConexionEmpresa;
    f.cControl = Control;
    f.EleGen = true;
    f.Orden = 1;
    f.Mostrar();
    if (texto(Control).isEmpty()) return {};
  }
  const QString v = texto(Control);
  static const QRegularExpression entero(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
  QString validacion = "SELECT Cli_cod," + NombreCompletoSql("Cliente", QString()) + " From " + tabla + " " + j;
  Fila f;
  if (EsNumerico(v)) {
    // only a whole number is looked up as a code
    if (entero.match(v).hasMatch()) f = filaCadena(validacion + "Where cli_cod = " + v.trimmed(), MMain::ConexionEmpresa);
  } else {
    f = filaCadena(validacion + "Where " + nombreCompletoConcat() + " like " + db::quote(v.trimmed() + "%") + " ",
                   MMain::ConexionEmpresa);
  }
  if (!f) {
    seam::message(" EL " + QString(Tipo == "C" ? "Cliente" : "Proveedor") + " especificado no Existe. ", 16,
                  MMain::TituloAplicacion);
    return {};
  }
  setTag(Control, columna(f, 1));
  return v;
}

}  // namespace ComunF
