// Pickers of the invoicing catalogues: employees, invoice concepts, case-file
// concepts, banks and invoice series.
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/ElegirCodigosComun.h"
#include "ui/pickers/FElegir.h"

#include "seam/MessageSeam.h"

namespace ComunF {

using namespace ElegirCodigos::detalle;
using ElegirCodigos::Aperturas;
using ElegirCodigos::EsNumerico;

// ---- employees ---------------------------------------------------------------------------

QString EligeEmpleado(QObject* Control, bool Crear) {
  setTag(Control, {});
  const QString t = texto(Control);
  QString sql;
  if (t.isEmpty()) {
    sql = "SELECT Emp_cod as Codigo, Emp_Nom as Nombre, Emp_Tel as Telefono FROM Empleados; ";
  } else if (!EsNumerico(t)) {
    sql = "SELECT Emp_cod as Codigo, Emp_Nom as Nombre, Emp_Tel as Telefono " +
          QStringLiteral("FROM Empleados WHERE Emp_Nom Like ") + db::quote(t + "%") + ";";
  }
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, MMain::ConexionEmpresa, 2, Crear, "Empleado a Crear: ", QString::fromUtf8("Selección de Empleados"),
               "D,I");
    if (texto(Control).isEmpty()) return {};
  }
  QString r = ValidaEmpleado(Control);
  if (r.isEmpty() && Crear) r = CreaEmpleado(Control);
  return r;
}

QString ValidaEmpleado(QObject* Control) {
  const QString n = numeroSql(texto(Control));
  if (n.isEmpty()) return {};
  const Fila f = filaConexion("Select Emp_nom From Empleados where emp_cod = " + n, MMain::ConexionBDEmpresa());
  if (!f) return {};
  setTag(Control, columna(f, 0));
  return texto(Control);
}

QString CreaEmpleado(QObject* Control) {
  setTag(Control, {});
  ElegirCodigos::Alta a;
  a.codigo = texto(Control);
  a.tag = "Crea_Emp";
  if (!ofreceAlta(Aperturas().frmEmpleados, QString::fromUtf8(" El Empleado No Existe. ¿ Desea Crearlo ?"), a))
    return {};
  return ValidaEmpleado(Control);
}

QString NombreEmpleado(QObject* Control) {
  setTexto(Control, ValidaEmpleado(Control));
  return tag(Control);
}

// ---- invoice concepts ----------------------------------------------------------------------

QString EligeConcepto(QObject* Control, bool Crear, bool Validar, const QString& Modo, bool VerTodos) {
  const QString base = QString::fromUtf8("SELECT con_cod AS Código,con_des as Descripcion FROM conceptos ");
  QString trasBusqueda, trasLista;
  if (Modo == "P") {
    trasBusqueda = "AND Con_Per<>'K'";
    trasLista = "Where Con_Per<>'K'";
  } else if (Modo == "K") {
    trasBusqueda = "And Con_Per ='K'";
    trasLista = "Where Con_Per ='K'";
  }
  const QString t = texto(Control);
  QString sql;
  std::uint8_t orden = 2;
  if (t.startsWith('+')) {
    const QString resto = t.mid(1);
    setTexto(Control, resto);
    sql = base + "WHERE con_des LIKE " + db::quote("%" + resto + "%") + " " + trasBusqueda;
  } else if (t.isEmpty() || t == "0") {
    sql = base + trasLista;
    orden = 1;
  } else if (!EsNumerico(t)) {
    sql = base + "WHERE con_des LIKE " + db::quote(t + "%") + " " + trasBusqueda;
  }
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, MMain::ConexionEmpresa, orden, Crear, "Concepto a Crear: ",
               QString::fromUtf8("Selección de Concepto"), "D,I", nullptr, VerTodos);
  }
  if (texto(Control).isEmpty()) return {};
  if (!Validar) return texto(Control);
  QString r = ValidaConcepto(Control);
  if (r.isEmpty() && Crear) r = CreaConcepto(Control);
  return r;
}

QString ValidaConcepto(QObject* Control) {
  const QString n = numeroSql(texto(Control));
  if (n.isEmpty()) return {};
  if (!filaConexion("Select con_cod From conceptos where Con_Cod = " + n, MMain::ConexionBDEmpresa())) return {};
  return texto(Control);
}

QString CreaConcepto(QObject* Control) {
  ElegirCodigos::Alta a;
  a.codigo = texto(Control);
  // concept codes go from 1 to 997: a larger typed code is not proposed
  if (EsNumerico(a.codigo) && numeroSql(a.codigo).toDouble() > 997) a.codigo = "0";
  auto ventana = Aperturas().Frmconceptos;
  ElegirCodigos::Ventanas::Apertura conCampo;
  if (ventana)
    conCampo = [&](const ElegirCodigos::Alta& x) {
      setTexto(Control, x.codigo);
      return ventana(x);
    };
  if (!ofreceAlta(conCampo, QString::fromUtf8(" El Concepto Especificado No Existe. ¿ Desea Crearlo ?"), a))
    return {};
  return ValidaConcepto(Control);
}

// ---- case-file concepts ----------------------------------------------------------------------

QString EligeConceptoExpediente(QObject* Control, bool Crear) {
  setTag(Control, {});
  const QString t = texto(Control);
  QString sql;
  std::uint8_t orden = 2;
  if (t.isEmpty() || t == "0") {
    sql = QString::fromUtf8("SELECT cexp_cod AS Código,cexp_des as Descripcion FROM conceexp;");
    orden = 1;
  } else if (!EsNumerico(t)) {
    sql = QString::fromUtf8("SELECT cexp_cod AS Código,cexp_des as Descripcion ") +
          "FROM conceexp WHERE cexp_des LIKE " + db::quote(t + "%") + ";";
  }
  if (!sql.isEmpty()) {
    // the pick window never offers creation here; the caller's Crear governs the offer below
    AbreElegir(sql, Control, MMain::ConexionEmpresa, orden, false, QString(),
               QString::fromUtf8("Selección Conceptos de Expedientes"), "D,I");
    if (texto(Control).isEmpty()) return {};
  }
  QString r = ValidaConceptoExpediente(Control);
  if (r.isEmpty() && Crear) r = CreaConceptoExpediente(Control);
  return r;
}

QString ValidaConceptoExpediente(QObject* Control) {
  setTag(Control, {});
  const QString n = numeroSql(texto(Control));
  if (n.isEmpty()) return {};
  const Fila f = filaConexion("Select cexp_des From Conceexp WHERE Cexp_cod = " + n, MMain::ConexionBDEmpresa());
  if (!f) return {};
  setTag(Control, columna(f, 0));
  return texto(Control);
}

QString CreaConceptoExpediente(QObject* Control) {
  setTag(Control, {});
  ElegirCodigos::Alta a;
  if (EsNumerico(texto(Control))) a.codigo = texto(Control);
  if (!ofreceAlta(Aperturas().Frmconex, QString::fromUtf8(" El Concepto Especificado No Existe. ¿ Desea Crearlo ?"),
                  a))
    return {};
  return ValidaConceptoExpediente(Control);
}

// ---- banks -----------------------------------------------------------------------------------

QString EligeBanco(QObject* Control, bool Crear) {
  setTag(Control, {});
  const QString t = texto(Control);
  const QString base = "SELECT ban_cod as Codigo,ban_nom as Nombre,ban_ofi AS [Oficina] ";
  QString sql;
  if (t == "0") {
    sql = base + "FROM bancos;";
  } else if (t.size() < 4 && !EsNumerico(t)) {
    sql = base + "FROM bancos WHERE ban_nom LIKE " + db::quote(t + "%") + ";";
  }
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, MMain::ConexionEmpresas, 2, Crear, "Banco a crear: ",
               QString::fromUtf8("Selección de Bancos"), "D,I");
    if (texto(Control).isEmpty()) return {};
  }
  QString r = ValidaBanco(Control);
  if (r.isEmpty() && Crear) r = CreaBanco(Control);
  return r;
}

QString ValidaBanco(QObject* Control) {
  setTag(Control, {});
  const Fila f = filaConexion("Select ban_nom from bancos Where ban_cod = " + db::quote(texto(Control)),
                              MMain::ConexionPrincipal());
  if (!f) return {};
  setTag(Control, columna(f, 0));
  return texto(Control);
}

QString CreaBanco(QObject* Control) {
  ElegirCodigos::Alta a;
  a.codigo = texto(Control);
  a.tag = "crea_ban";
  if (!ofreceAlta(Aperturas().Frmbancos, QString::fromUtf8(" El Banco Especificado No Existe. ¿ Desea Crearlo ?"), a))
    return {};
  return ValidaBanco(Control);
}

// ---- series ----------------------------------------------------------------------------------

QString EligeSerie(QString& Codigo, QObject* Control, const QString& EjercicioSerie, bool ConProforma) {
  setTag(Control, {});
  const QString anio = EjercicioSerie.isEmpty() ? MMain::Ejercicio : EjercicioSerie;
  const QString anioSql = numeroSql(anio).isEmpty() ? db::quote(anio) : numeroSql(anio);
  QString c = "emp = " + QString::number(MMain::CodEmpresa) + " And " + "Ejer = " + anioSql;
  if (!ConProforma) c += " and Ser_Tipo<>'P'";
  if (Codigo.isEmpty() || Codigo == "0") {
    // The headings are those of the series window; ser_numfac is the number
    // the series starts from in the year.
    AbreElegir("Select ser_serie as [Cod.Serie],ser_des as [Descripción],ser_tipo as Tipo,"
               "ser_numfac as [Duderea Inicial] From series Where " + c + ";", Control,
               MMain::ConexionEmpresas, 1, false, QString(), QString::fromUtf8("Selección de Series"), QString());
    Codigo = texto(Control);
    if (Codigo.isEmpty()) return {};
  }
  const Fila f = filaConexion("Select ser_des from series Where ser_serie = " + db::quote(Codigo) + " And " + c,
                              MMain::ConexionPrincipal());
  if (!f) return {};
  setTag(Control, columna(f, 0));
  return Codigo;
}

bool ValidaSerieAviso(QObject* Control, bool ConProforma) {
  QString codigo = texto(Control);
  const QString r = EligeSerie(codigo, Control, QString(), ConProforma);
  setTexto(Control, r);
  if (r.isEmpty()) {
    seam::message(QString::fromUtf8("La serie especificada no existe."), 64, MMain::TituloAplicacion);
    return false;
  }
  return true;
}

}  // namespace ComunF
