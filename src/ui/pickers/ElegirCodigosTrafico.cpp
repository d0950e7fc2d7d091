// Pickers of the traffic catalogues: plates, procedures, vehicle types and
// classes, bodywork codes, case files and the client of the vehicle windows.
#include "foundation/ComunF.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/ElegirCodigosComun.h"
#include "ui/pickers/FElegir.h"

#include "seam/MessageSeam.h"

#include <QApplication>
#include <QWidget>

namespace ComunF {

using namespace ElegirCodigos::detalle;
using ElegirCodigos::Aperturas;
using ElegirCodigos::EsNumerico;

// ---- plates ----------------------------------------------------------------------------------

QString EligeMatricula(QObject* Control, bool Crear) {
  const QString base = "SELECT ref_cod as Matricula, ref_mar as Marca, Ref_ModTipo as Modelo FROM referen ";
  const QString t = texto(Control);
  QString sql;
  if (t.isEmpty() || t == "0") sql = base + ";";
  else if (t.size() < 6) sql = base + "WHERE referen.ref_cod Like " + db::quote(t + "%") + ";";
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, MMain::ConexionEmpresa, 2, true, " ", QString::fromUtf8("Selección de Matrículas"),
               QString());
    if (texto(Control).isEmpty()) return {};
  }
  QString r = ValidaMatricula(Control);
  if (r.isEmpty() && Crear) r = CreaVehiculo(Control);
  return r;
}

QString ValidaMatricula(QObject* Control) {
  if (!filaConexion("Select Ref_cod From Referen WHERE Ref_cod = " + db::quote(texto(Control)),
                    MMain::ConexionBDEmpresa()))
    return {};
  return texto(Control);
}

QString CreaVehiculo(QObject* Control) {
  ElegirCodigos::Alta a;
  a.codigo = texto(Control);
  a.tag = "SoloUno";
  const auto& v = MMain::FichaVehiculoAmpliada ? Aperturas().frmReferN : Aperturas().Frmrefer;
  if (!ofreceAlta(v, QString::fromUtf8(" El Vehículo Especificado No Existe. ¿ Desea Crearlo ?"), a)) return {};
  return ValidaMatricula(Control);
}

// ---- procedures ------------------------------------------------------------------------------

QString EligeGestion(QObject* Control, bool Crear, std::uint8_t& TipoGestion, bool Validar, bool Preguntar) {
  setTag(Control, {});
  const QString t = texto(Control);
  QString sql;
  if (t.isEmpty() || t == "0") {
    sql = "SELECT Ges_cod as Codigo, Ges_des as descripcion FROM Gestiones;";
  } else if (t.size() < 4 && !EsNumerico(t)) {
    sql = "SELECT Ges_cod as Codigo, Ges_des as descripcion FROM Gestiones " +
          QStringLiteral("WHERE ges_des Like ") + db::quote(t + "%") + ";";
  }
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, MMain::ConexionEmpresa, 2, Crear, QString(), QString::fromUtf8("Selección de Gestiones"),
               QString());
    if (texto(Control).isEmpty()) return {};
  }
  if (!Validar) return texto(Control);
  QString r = ValidaGestion(Control, TipoGestion);
  if (r.isEmpty() && Crear) r = CreaGestion(Control, TipoGestion, Preguntar);
  return r;
}

QString ValidaGestion(QObject* Control, std::uint8_t& TipoGestion) {
  // procedure codes are numbers in the company database: other text is not found
  const QString n = numeroSql(texto(Control));
  if (n.isEmpty()) return {};
  const Fila f = filaConexion("Select Ges_des,Ges_Tipo From Gestiones WHERE Ges_cod = " + n, MMain::ConexionBDEmpresa());
  if (!f) return {};
  setTag(Control, columna(f, 0));
  TipoGestion = std::uint8_t(TorRCom::NumeroNoNulo((*f)[1]).toInt());
  return texto(Control);
}

namespace {
// The procedure window is the caller: it is open.
bool desdeVentanaGestiones() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName().toUpper() == "FRMGESTIONES") return true;
  return false;
}
}  // namespace

QString CreaGestion(QObject* Control, std::uint8_t& TipoGestion, bool Preguntar) {
  const QString pregunta = QString::fromUtf8(" La Gestión Especificada No Existe. ¿ Desea Crearla ?");
  const bool desdeSiMisma = desdeVentanaGestiones();
  const auto& ventana = Aperturas().frmGestiones;
  if (!ventana && !desdeSiMisma) {
    ofreceAlta(ventana, pregunta, {});
    return {};
  }
  if (Preguntar && seam::message(pregunta, 4 + 32, MMain::TituloAplicacion) != seam::Yes) return QStringLiteral("-1");
  if (desdeSiMisma) return texto(Control);
  ElegirCodigos::Alta a;
  a.codigo = texto(Control);
  ventana(a);
  return ValidaGestion(Control, TipoGestion);
}

// ---- vehicle types ---------------------------------------------------------------------------

QString EligeTipoVehiculo(QString& Codigo, QObject* Control, bool Crear) {
  const QString base = "SELECT VehTipo.VehT_cod as Vehiculo, VehTipo.VehT_Des as Descripcion ";
  QString sql;
  if (Codigo.isEmpty() || Codigo == "0") {
    sql = base + "FROM VehTipo " + ";";
  } else if (!EsNumerico(Codigo)) {
    // a leading marker character, then the start of the description
    const QString resto = Codigo.trimmed().mid(1);
    sql = base + "FROM VehTipo WHERE VehTipo.VehT_Des Like " + db::quote(resto + "%") + ";";
  }
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, MMain::ConexionEmpresas, 2, false, QString(),
               QString::fromUtf8("Selección de Tipo de Vehículos"), "D,I");
    Codigo = texto(Control);
    if (Codigo.isEmpty() || Codigo == "0") return {};
  }
  const QString n = numeroSql(Codigo);
  if (!n.isEmpty() && filaConexion("SELECT VehT_cod FROM VehTipo WHERE VehT_Cod = " + n, MMain::ConexionPrincipal()))
    return Codigo;
  if (Crear) return CreaTipoVehiculo(Codigo);
  return {};
}

QString CreaTipoVehiculo(const QString& Codigo) {
  ElegirCodigos::Alta a;
  a.codigo = Codigo;
  a.tag = "SoloUno";
  if (!ofreceAlta(Aperturas().frmVehTipo,
                  QString::fromUtf8(" El Tipo de Vehículo Especificado No Existe. ¿ Desea Crearlo ?"), a))
    return {};
  const QString n = numeroSql(Codigo);
  if (!n.isEmpty() && filaConexion("Select VehT_cod From VehTipo where VehT_cod = " + n, MMain::ConexionPrincipal()))
    return Codigo;
  return {};
}

// ---- vehicle classes -------------------------------------------------------------------------

QString EligeClaseVehiculo(const QString& Busqueda, QObject* Control) {
  QString sql = "SELECT TipVeh.TV_Cod as Clave, TipVeh.TV_Des as Descripcion " + QStringLiteral("From TipVeh ");
  if (!Busqueda.isEmpty()) sql += "WHERE TipVeh.TV_Des Like " + db::quote(Busqueda + "%");
  sql += " ORDER BY TipVeh.TV_Des;";
  AbreElegir(sql, Control, MMain::ConexionEmpresas, 2, false, QString(), QString(), QString());
  return texto(Control).isEmpty() ? QStringLiteral("-1") : tag(Control);
}

QString ValidaClaseVehiculo(const QString& Codigo) {
  const Fila f = filaConexion("SELECT TV_Des From TipVeh WHERE TV_Cod = " + db::quote(Codigo), MMain::ConexionPrincipal());
  return f ? columna(f, 0) : QStringLiteral("-1");
}

// ---- bodywork --------------------------------------------------------------------------------

QString EligeCarroceria(QObject* Control, bool Validar) {
  setTag(Control, {});
  const QString t = texto(Control);
  QString sql;
  if (t.isEmpty()) sql = "SELECT Codigo, Descripcion FROM VCarroceriaITV;";
  else if (t.size() > 4 && !EsNumerico(t))
    sql = "SELECT Codigo, Descripcion FROM VCarroceriaITV " + QStringLiteral("WHERE Descripcion Like ") +
          db::quote(t + "%") + ";";
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, MMain::ConexionCOMUN, 1, false, QString(), QString::fromUtf8("Selección de Carrocerias"),
               QString());
    if (texto(Control).isEmpty()) return {};
  }
  if (!Validar) return texto(Control);
  return ValidaCarroceria(Control);
}

QString ValidaCarroceria(QObject* Control) {
  const QString t = texto(Control);
  const Fila f =
      filaCadena("SELECT Codigo, Descripcion FROM VCarroceriaITV WHERE Codigo = " + db::quote(t), MMain::ConexionCOMUN);
  if (f) {
    setTag(Control, columna(f, 1));
    return t;
  }
  ModMsgBox::MuestraMensaje(QString::fromUtf8("El código de carrocería no es correcto"), 64, QString(), true, 0);
  setTexto(Control, {});
  setTag(Control, {});
  return {};
}

// ---- case files ------------------------------------------------------------------------------

QString EligeExpediente(QString& Codigo, QObject* Control, int TipoGestion) {
  QString l = "SELECT Exp_num as Expediente," + NombreCompletoSql("Cliente", QString()) +
              ", Cli_Nif as Nif, Exp_ini as Fecha " + "FROM (expedien INNER JOIN (clientes " +
              JoinDirConSql(QString(), "C") + ") ON expedien.Exp_cli = clientes.Cli_cod) " +
              "INNER JOIN Gestiones ON expedien.Exp_ges = Gestiones.Ges_cod ";
  if (TipoGestion == -10) l += "Where (Ges_Tipo =1 or ges_tipo =4) ";
  else if (TipoGestion != -1) l += "Where Ges_Tipo = " + QString::number(TipoGestion) + " ";
  QString sql;
  std::uint8_t orden = 1;
  if (Codigo == "0") {
    sql = l + ";";
  } else if (EsNumerico(Codigo)) {
    Codigo = ElegirCodigos::ParteEntera(Codigo);
    if (Codigo != "0") return Codigo;  // unchecked
  } else {
    sql = l + " AND " + NombreCompletoSql(QString(), QString()) + " LIKE " + db::quote(Codigo + "%") + ";";
    orden = 2;
  }
  if (!sql.isEmpty()) {
    AbreElegir(sql, Control, MMain::ConexionEmpresa, orden, false, QString(), QString::fromUtf8("Selección de Gestiones"),
               "D,I,I,D");
    Codigo = texto(Control);
  }
  return Codigo;
}

// ---- the client of the vehicle windows -------------------------------------------------------

QString EligeClienteVehiculo(QObject* Control) {
  const QString t = texto(Control);
  if (!EsNumerico(t)) {
    AbreElegir("SELECT Cli_cod as Cliente," + NombreCompletoSql("Nombre", QString()) + " From clientes " +
                   JoinDirConSql(QString(), "C") + " WHERE " + NombreCompletoSql(QString(), QString()) + "  Like " +
                   db::quote(t + "%") + ";",
               Control, MMain::ConexionEmpresa, 2, false, QString(), QString::fromUtf8("Selección de Clientes"), "D,I");
  }
  if (texto(Control).isEmpty()) {
    setTexto(Control, "0");
    return {};
  }
  const QString n = numeroSql(texto(Control));
  if (n.isEmpty()) return {};
  const Fila f = filaConexion("SELECT " + NombreCompletoSql("Cli_Nom", QString()) + " From clientes " +
                                  JoinDirConSql(QString(), "C") + " WHERE Cli_cod = " + n,
                              MMain::ConexionBDEmpresa());
  return columna(f, 0);
}

}  // namespace ComunF
