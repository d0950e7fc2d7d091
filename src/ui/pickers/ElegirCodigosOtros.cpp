// Pickers of collaborators (clients marked as agents), delegations and
// administrations, accounting companies and their payment methods, and
// centres of an accounting database.
#include "foundation/ComunF.h"
#include "ui/pickers/Elegir.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/ElegirCodigosComun.h"
#include "ui/pickers/FElegir.h"

#include "seam/MessageSeam.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace ComunF {

using namespace ElegirCodigos::detalle;
using ElegirCodigos::EsNumerico;

QString EligeColaborador(QString& Codigo, QObject* Control, bool Crear, const QString& Filtro) {
  QString resultado;
  setTag(Control, {});
  const QString n = NombreCompletoSql("Nombre", QString());
  const QString j = JoinDirConSql(QString(), "C");
  const QString y = Filtro.isEmpty() ? QString() : " AND " + Filtro;
  QString sql;
  if (Codigo == "0" || Codigo.isEmpty())
    sql = "SELECT Cli_cod as Cliente," + n + " FROM clientes " + j + " Where Cli_Cola = 1" + y + ";";
  if (!EsNumerico(Codigo))
    sql = "SELECT Cli_cod as Cliente," + n + " FROM clientes " + j + " WHERE  ((Cli_Cola = 1) and  (((" +
          NombreCompletoSql(QString(), QString()) + ") Like " + db::quote(Codigo + "%") + ")))" + y + ";";
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, MMain::ConexionEmpresa, 2, Crear, "Agente a crear: ", QString::fromUtf8("Selección de Agente"),
               "D,I");
    Codigo = texto(Control);
    if (Codigo.isEmpty()) return {};
  }
  const QString num = numeroSql(Codigo);
  if (!num.isEmpty()) {
    const Fila f = filaConexion("Select " + NombreCompletoSql("Cli_Nom", QString()) + " from clientes " + j +
                                    " Where cli_cola = 1 and cli_cod = " + num,
                                MMain::ConexionBDEmpresa());
    if (f) {
      resultado = Codigo;
      setTag(Control, columna(f, 0));
    }
  }
  if (resultado.isEmpty() && Crear) resultado = ValidaCliente(Control, Codigo, QString());
  return resultado;
}

namespace {

void longitudMaxima(QObject* c, int n) {
  if (!c) return;
  if (c->property("maxlength").isValid()) c->setProperty("maxlength", n);
  else c->setProperty("maxLength", n);
}

// Administration mode leaves the field holding the administration's own three
// digits whatever way the routine ends.
struct LongitudAlSalir {
  QObject* campo;
  bool activa;
  ~LongitudAlSalir() {
    if (activa) longitudMaxima(campo, 3);
  }
};

// A whole number written with `ancho` digits, quoted; empty when the text is
// not a whole number.
QString codigoAdmon(const QString& t, int ancho) {
  static const QRegularExpression entero(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
  if (!entero.match(t).hasMatch()) return {};
  return db::quote(QStringLiteral("%1").arg(t.trimmed().toLongLong(), ancho, 10, QChar('0')));
}

}  // namespace

QString EligeAdministracion(const QString& Delegacion, QString& Codigo, QObject* Control) {
  std::uint8_t orden = 1;
  setTag(Control, {});
  if (!EsNumerico(Delegacion)) throw TorRCom::ErrorConversion();
  const bool admon = ElegirCodigos::ParteEntera(Delegacion) != "0" || numeroSql(Delegacion).toDouble() != 0;
  LongitudAlSalir guarda{Control, admon};
  if (admon) longitudMaxima(Control, 5);
  const QString del = db::quote(Delegacion);
  QString sql;
  if (Codigo == "0" || Codigo.isEmpty()) {
    sql = admon ? QString::fromUtf8("SELECT cod AS Código,des as Administración FROM Admon Where left(cod,2) = ") + del +
                      " And len(cod) = 5 ;"
                : QString::fromUtf8("SELECT cod AS Código,des as Delegación FROM Admon Where len(cod) = 2;");
  } else if (!EsNumerico(Codigo)) {
    const QString q = db::quote(Codigo + "%");
    sql = admon ? QString::fromUtf8("SELECT cod AS Código,des as Administración FROM Admon Where left(cod,2) = ") + del +
                      " And len(cod) = 5 " + "And des LIKE " + q + " ;"
                : QString::fromUtf8("SELECT cod AS Código,des as Delegación FROM Admon Where len(cod) = 2 ") +
                      "And des LIKE " + q + " ;";
    orden = 2;
  }
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, MMain::ConexionCOMUN, orden, false, QString(),
               QString::fromUtf8("Selección de ") + QString::fromUtf8(admon ? "Administración" : "Delegación"), "D,I");
    Codigo = texto(Control);
    if (Codigo.isEmpty()) return {};
  } else if (admon) {
    Codigo = Delegacion + Codigo;
  }
  // codes are texts of digits: a delegation's two, an administration's five
  const QString cod = codigoAdmon(Codigo, admon ? 5 : 2);
  if (cod.isEmpty()) return {};
  // a delegation's own row before those of its administrations
  const Fila f = filaCadena("SELECT des from Admon Where " + QString(admon ? "cod = " : "left(cod,2) = ") + cod +
                                (admon ? QString() : QStringLiteral(" ORDER BY len(cod)")),
                            MMain::ConexionCOMUN);
  if (!f) return {};
  setTag(Control, columna(f, 0));
  return admon ? Codigo.right(3) : Codigo.left(2);
}

QString EligeEmpresaContable(QObject* Control, const QString& Tabla, const QString& Conexion, std::uint8_t& Digitos,
                             const QString& Apli, bool& Regpr2, QString& M340) {
  const bool empresas = Tabla == "Empresas";
  const QString t = texto(Control);
  const QString permiso = Elegir::permisos().FiltroPermisos("emp_cod", true, true);
  const QString apli = " AND apli =" + db::quote(Apli);
  QString sql, cabecera;
  if (t.isEmpty() || t == "0") {
    if (!empresas) {
      sql = QString::fromUtf8("SELECT Fpa_cod as Código,Fpa_des as Descripción FROM Fpagos;");
    } else {
      const QString anio = numeroSql(MMain::Ejercicio).isEmpty() ? db::quote(MMain::Ejercicio) : numeroSql(MMain::Ejercicio);
      sql = QString::fromUtf8("SELECT Emp_cod as Código,") + NombreCompletoDirconSql("Nombre", QString()) +
            ",Emp_Cif as Cif FROM Rakoval.dbo.empconta " + JoinDirConTipoSql("EC", QString()) +
            "WHERE (Year(emp_baja) >= " + anio + " Or year(emp_baja) is null or year(emp_baja)<= 1900) " + apli + permiso;
    }
  } else if (!EsNumerico(t)) {
    if (!empresas)
      sql = QString::fromUtf8("SELECT Fpa_cod as Código, Fpa_des as Descripción FROM Fpagos WHERE Fpa_des Like ") +
            db::quote(t + "%") + ";";
    else
      sql = QString::fromUtf8("SELECT Emp_cod as Código, ") + NombreCompletoSql("Nombre", QString()) +
            ",Emp_Cif as Cif FROM Rakoval.dbo.empconta " + JoinDirConTipoSql("EC", QString()) + " WHERE " +
            NombreCompletoSql(QString(), QString()) + " Like " + db::quote(t + "%") + " " + apli + permiso;
  }
  if (!sql.isEmpty()) {
    cabecera = QString::fromUtf8(empresas ? "Selección de Empresas de " : "Selección de Formas de Pago de ") +
               (Apli == "C" ? "Contabilidad " : "Brelt ");
    AbreElegir(sql, Control, Conexion, 2, false, QString(), cabecera, "D,I");
    ui::TurnoEventos();
    if (texto(Control).isEmpty()) return {};
  }
  const QString num = numeroSql(texto(Control));
  if (num.isEmpty()) return {};
  const Fila f =
      filaCadena(empresas ? "Select emp_niv_08,emp_regpr2, Emp_m340 From Rakoval.dbo.empconta Where emp_cod = " + num +
                                apli + permiso
                          : "Select Fpa_cod FROM Fpagos Where Fpa_cod = " + num,
                 Conexion);
  if (!f) return {};
  M340 = "N";
  if (empresas) {
    if (Apli == "C") {
      Digitos = std::uint8_t(TorRCom::NumeroNoNulo((*f)[0]).toInt());
      if (columna(f, 2) == "S") M340 = "S";
      Regpr2 = columna(f, 1) == "S";
    } else {
      Regpr2 = false;
      Digitos = 10;
    }
  }
  return texto(Control);
}

QString EligeCentro(QObject* Control, bool Validar, const QString& Conexion) {
  setTag(Control, {});
  std::uint8_t orden = 1;
  QString t = texto(Control).trimmed();
  if (EsNumerico(t)) t = ("000" + t).right(3);
  setTexto(Control, t);
  const QString base = "SELECT cen_cod as Codigo,cen_des As Nombre FROM centros ";
  QString sql;
  if (t.isEmpty()) {
    sql = base;
  } else if (!EsNumerico(t)) {
    sql = base + "WHERE cen_des LIKE " + db::quote(t + "%");
    orden = 2;
  }
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, Conexion, orden, false, QString(), QString::fromUtf8("Selección de Centros"), "D,I");
    if (texto(Control).isEmpty()) return {};
  }
  if (Validar) {
    const Fila f = filaCadena("SELECT cen_des FROM centros WHERE cen_cod = " + db::quote(texto(Control)), Conexion);
    setTag(Control, {});
    if (!f) {
      seam::message(QString::fromUtf8("El centro no existe."), 64, MMain::TituloAplicacion);
      setTexto(Control, {});
    } else {
      setTag(Control, columna(f, 0));
    }
  }
  return texto(Control);
}

}  // namespace ComunF
