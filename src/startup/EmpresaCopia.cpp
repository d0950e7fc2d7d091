#include "startup/EmpresaCopia.h"

#include "db/Tablas.h"
#include "files/Escritura.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "ini/Ansi.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Claves.h"
#include "startup/Conexiones.h"
#include "startup/CreaBDemp.h"
#include "startup/EmpresaFicha.h"
#include "startup/MMain.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace EmpresaCopia {

const TablaCompartida kTablas[8] = {
    {"bancose", "emp_cod", ""},        {"config", "con_emp", ""},  {"confmail", "codemp", " And apli ='F'"},
    {"empresas", "emp_cod", ""},       {"formatos", "codemp", " And apli ='F'"},
    {"repres", "rep_emp", ""},         {"series", "emp", ""},      {"traconfig", "emp", ""},
};

namespace {

QString nombreBD(std::int32_t n) { return "TnEmp" + QString::number(n); }

void aviso(const QString& texto) { seam::message(texto, 64, MMain::TituloAplicacion); }

ModSQL::EstadoBaseDatos estado(const QString& numero) {
  return ModSQL::EstadoBaseDatosServidor("TNEMP" + numero, MMain::ConexionEmpresas);
}

// The base tables of a company database (those whose name begins with DTP
// left out).
QStringList tablasDe(db::Connection& c) {
  QStringList out;
  for (const QString& t : db::tables(c))
    if (t.left(3).toUpper() != QLatin1String("DTP")) out << t;
  return out;
}

QStringList nombresColumnas(db::Connection& c, const QString& tabla) {
  QStringList out;
  for (const db::ColumnInfo& k : c.columns(tabla)) out << k.name;
  return out;
}

// The new database: the creation script, then every table of the origin, its
// rows in place of what the script put there (the columns both have); a
// table the script does not make is created from the origin's rows.
void copiaBaseDatos(std::int32_t o, std::int32_t d, bool& creada) {
  if (!CreaBDemp::CrearBDEmpresa(QString::number(d)))
    throw db::Error(db::kErrCommand, "No se pudo crear la base de datos " + nombreBD(d));
  creada = true;
  db::Connection origen(MMain::CadenaConexionEmpresa(o, MMain::NomServidor));
  db::Connection destino(MMain::CadenaConexionEmpresa(d, MMain::NomServidor));
  const QString prefijo = nombreBD(o) + ".dbo.";
  for (const QString& x : tablasDe(origen)) {
    if (MMain::Ganchos().MuestraProgreso) MMain::Ganchos().MuestraProgreso(true, "Traspasando Tabla: " + x, true);
    if (destino.tableExists(x)) {
      const QStringList enOrigen = nombresColumnas(origen, x);
      QStringList comunes;
      for (const QString& k : nombresColumnas(destino, x))
        for (const QString& ko : enOrigen)
          if (ko.compare(k, Qt::CaseInsensitive) == 0) comunes << "[" + k + "]";
      destino.execute("DELETE FROM [" + x + "]");
      if (!comunes.isEmpty())
        destino.execute("INSERT INTO [" + x + "] (" + comunes.join(',') + ") SELECT " + comunes.join(',') +
                        " FROM " + prefijo + "[" + x + "]");
    } else {
      destino.execute(db::createTableAs("[" + x + "]", "SELECT * FROM " + prefijo + "[" + x + "]"));
    }
  }
}

}  // namespace

bool CompruebaEmpresas(const QString& origen, const QString& destino, int campo, bool todos, int* foco) {
  auto falla = [&](const QString& texto, int f) {
    aviso(texto);
    if (foco) *foco = f;
    return false;
  };
  if ((campo == 1 || todos) && !EmpresaFicha::NumeroValido(origen))
    return falla(QStringLiteral("El código de empresa debe ser un número de hasta 4 cifras."), 1);
  if ((campo == 2 || todos) && !EmpresaFicha::NumeroValido(destino))
    return falla(QStringLiteral("El código de empresa debe ser un número de hasta 4 cifras."), 2);
  if ((campo == 1 || todos) && estado(origen) != ModSQL::EstadoBaseDatos::Existe)
    return falla("La Empresa de Origen NO tiene estructura " + QString("\r\n\r\n") + "Imposible Continuar", 1);
  if ((campo == 2 || todos) && estado(destino) != ModSQL::EstadoBaseDatos::NoExiste)
    return falla("La empresa " + destino + " ya existe." + "\r\n\r\n" + "Borre la empresa para continuar", 2);
  if (todos && origen == destino) return falla(QStringLiteral("Las empresa Origen y Destino no pueden ser la misma"), 1);
  return true;
}

bool PideClave() {
  return Claves::PedirClaveBorrado(QStringLiteral("Si existen datos en la empresa de destino, se borrarán.") +
                                       "\r\n\r\n" + QStringLiteral("Introduzca la clave de borrado para continuar."),
                                   QStringLiteral("Importación"));
}

QStringList LineasLog(const QString& origen, const QString& nombreOrigen, const QString& destino,
                      const QString& nombreDestino) {
  const QString guiones = QString(13, ' ') + QString(37, '-') + QString(25, ' ');
  const QDateTime ahora = QDateTime::currentDateTime();
  return {QString(),
          guiones,
          guiones,
          "Duplicado de Dudereación     Fecha : " + ahora.toString(QStringLiteral("dd-MM-yyyy")) + "   " +
              ahora.toString(QStringLiteral("hh:mm:ss")),
          guiones,
          QString(),
          "Empresa origen: " + origen + " - " + nombreOrigen,
          "Empresa destino: " + destino + " - " + nombreDestino};
}

QString ListaColumnas(const QString& tabla) {
  if (tabla.isEmpty()) return {};
  QStringList out;
  for (const QString& k : nombresColumnas(MMain::ConexionPrincipal(), tabla)) out << "[" + k.toUpper() + "]";
  return out.join(',');
}

bool CopiaEmpresa(std::int32_t o, std::int32_t d, const QString& nombreOrigen, const QString& nombreDestino) {
  auto progreso = [](bool activo, const QString& texto, bool abierto) {
    if (MMain::Ganchos().MuestraProgreso) MMain::Ganchos().MuestraProgreso(activo, texto, abierto);
  };
  progreso(true, QStringLiteral("Realizando Traspaso"), false);
  struct Cierra {
    decltype(progreso)& p;
    ~Cierra() { p(false, QString(), true); }
  } cierra{progreso};

  {
    QByteArray log;
    for (const QString& l : LineasLog(QString::number(o), nombreOrigen, QString::number(d), nombreDestino))
      log += ansi::encode(l + "\r\n");
    const QString ruta = paths::local(QStringLiteral("c:\\tornalw\\ResTras.txt"));
    QDir().mkpath(QFileInfo(ruta).path());
    try {
      ficheros::EscribeEntero(ruta, log, ficheros::lector::Texto());
    } catch (const ficheros::Error&) {
      // the copy's log only: the copy goes on without it
    }
  }

  QString sentencia;
  bool baseCreada = false;
  try {
    sentencia = "CREATE DATABASE [" + nombreBD(d) + "]";
    if (estado(QString::number(d)) != ModSQL::EstadoBaseDatos::NoExiste)
      throw db::Error(db::kErrCommand, "La empresa " + QString::number(d) + " ya existe.");
    copiaBaseDatos(o, d, baseCreada);
    db::Connection& c = MMain::ConexionPrincipal();
    db::Transaction t(c);
    for (const TablaCompartida& tc : kTablas) {
      const QString tabla = QString::fromLatin1(tc.tabla);
      const QString columna = "[" + QString::fromLatin1(tc.columna).toUpper() + "]";
      const QString cols = ListaColumnas(tabla);
      QStringList destino = cols.split(',');
      for (QString& k : destino)
        if (k == columna) k = QStringLiteral("?");
      sentencia = "INSERT INTO " + tabla + " (" + cols + ") SELECT  " + destino.join(',') + " FROM " + tabla +
                  " WHERE " + QString::fromLatin1(tc.columna) + " = ?" + QString::fromLatin1(tc.condicion);
      // The number bound as the company column is declared (a text column
      // in formatos).
      bool texto = false;
      for (const db::ColumnInfo& k : c.columns(tabla))
        if (k.name.compare(QString::fromLatin1(tc.columna), Qt::CaseInsensitive) == 0)
          texto = k.type.contains(QLatin1String("CHAR")) || k.type.contains(QLatin1String("TEXT"));
      auto valor = [texto](std::int32_t n) { return texto ? QVariant(QString::number(n)) : QVariant(n); };
      db::Params params;
      for (int i = 0; i < destino.count(QStringLiteral("?")); ++i) params << valor(d);
      params << valor(o);
      c.execute(sentencia, params);
    }
    t.commit();
    return true;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sentencia);
    aviso(db::UserText(e));
  }
  // Nothing of the copy stays: the rows were rolled back; the new database goes.
  if (baseCreada) ModBDSql::EliminarBDEmpresa(MMain::NomServidor, d);
  return false;
}

}  // namespace EmpresaCopia
