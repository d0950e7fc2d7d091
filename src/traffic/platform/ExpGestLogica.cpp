#include "traffic/platform/ExpGestLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "traffic/platform/FormatoGA.h"
#include "traffic/platform/MExpGestBaja.h"
#include "traffic/platform/MExpGestJustificantes.h"
#include "traffic/platform/MExpGestMatExporta.h"
#include "traffic/platform/MExpGestSolDatos.h"
#include "traffic/platform/MExpGestTransXml.h"

#include <QFileInfo>

namespace ExpGestLogica {

namespace {
QVariant dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

struct Documento {
  const char* tabla;
  const char* union_;     // join of Expedien with the document table
  const char* fechaRango; // date column of the range filter
  const char* fechaLista; // date shown in the list
};

Documento documento(int tipo) {
  switch (tipo) {
    case Matriculacion:
      return {"DocMat", "Expedien.Exp_num = DocMat.Mat_Exp", "DocMat.Mat_FPres", "DocMat.Mat_Fecha"};
    case Transferencia:
    case Justificante:
      return {"DocTrans", "Expedien.Exp_num = DocTrans.Trans_Exp", "DocTrans.Trans_FPres", "DocTrans.Trans_Fecha"};
    case Baja:
      return {"DocBaja", "Expedien.Exp_num = DocBaja.Baja_Exp", "DocBaja.Baja_Fecha", "DocBaja.Baja_Fecha"};
    default:
      return {"DocSolDat", "Expedien.Exp_num = DocSolDat.Sol_Exp", "DocSolDat.Sol_Fecha", "DocSolDat.Sol_Fecha"};
  }
}

// " WHERE …" of the platform marks or of the range, with its values.
QString filtro(const QString& fechaRango, const Filtros& f, bool pantaSiga, db::Params& p) {
  if (pantaSiga) {
    p.push_back(MMain::NomEquipoLimpio);
    return QStringLiteral("Expedien.MarcaSiga = -1 AND Expedien.Usu = ?");
  }
  p.push_back(f.desde);
  p.push_back(f.hasta);
  p.push_back(dia(f.fechaDesde));
  p.push_back(dia(f.fechaHasta.addDays(1)));
  return "Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND " + fechaRango + " >= ? AND " + fechaRango + " < ?";
}

QString t(const QVariant& v) { return TorRCom::TextoNoNulo(v); }
}  // namespace

DatosTipo Datos(int tipo) {
  switch (tipo) {
    case Matriculacion:
      return {"SOL. MA&TRIC. Nueva", "Solicitud de Matriculación", 120, 255, "Solicitud de Matriculación."};
    case Transferencia:
      return {"&SOL. TRANS. Nueva", "Solicitud de Transmisión", 2640, 255, "Solicitud de Transmisión."};
    case Baja:
      return {"&SOL. Baja Nueva", "Solicitud de Baja", 120, 600, ""};
    case Justificante:
      return {"&Justific. Profesional", "Justificante profesional", 2640, 600, ""};
    default:
      return {"SO&L. DE DATOS", "Solicitud de Baja", 120, 945, "Solicitud de Datos."};
  }
}

int TipoInicial(std::int32_t nexp, bool pantaSiga, int gestion) {
  if (gestion == 3 && (nexp >= 1 || pantaSiga)) return Matriculacion;
  if (gestion == 4) return Baja;
  if (nexp >= 1 || pantaSiga) return gestion;
  return Matriculacion;
}

int CompruebaFiltros(const Filtros& f, QString* mensaje) {
  if (f.hasta < f.desde) {
    if (mensaje) *mensaje = QString::fromUtf8("El Nº de expediente inicial no puede ser mayor que el Nº de expediente final ");
    return 1;
  }
  if (f.fechaDesde > f.fechaHasta) {
    if (mensaje) *mensaje = QStringLiteral("La Fecha de inicio no puede ser mayor que la fecha final ");
    return 2;
  }
  return 0;
}

Consulta Lista(int tipo, const Filtros& f, bool pantaSiga) {
  const Documento d = documento(tipo);
  const bool conVehiculo = tipo == Transferencia || tipo == Justificante;
  Consulta c;
  const QString matricula = conVehiculo ? QStringLiteral("Referen.Ref_cod")
                            : tipo == SolicitudDatos ? QStringLiteral("''")
                                                     : QStringLiteral("Expedien.Exp_ref");
  c.columnas = "SELECT Expedien.Exp_num AS NExp, " + QString::fromLatin1(d.fechaLista) +
               " AS Fecha, Clientes.Cli_Nif AS Nif, " + ComunF::NombreCompletoSql(QStringLiteral("Cliente"), {}) +
               ", " + matricula + " AS Matricula, Expedien.Marca AS Marca";
  c.fuente = " FROM Expedien INNER JOIN " + QString::fromLatin1(d.tabla) + " ON " + d.union_ +
             " INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod " +
             ComunF::JoinDirConSql({}, QStringLiteral("C")) +
             (conVehiculo ? QStringLiteral("INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod ") : QString()) +
             "WHERE " + filtro(d.fechaRango, f, pantaSiga, c.parametros);
  c.orden = QStringLiteral(" ORDER BY Expedien.Exp_num");
  return c;
}

void MarcaTodos(db::Connection& c, const Consulta& lista, bool marcar) {
  if (!lista.fuente.contains(QLatin1String("WHERE"), Qt::CaseInsensitive)) return;
  db::Params p{marcar ? 1 : 0};
  p.append(lista.parametros);
  c.execute("UPDATE Expedien SET Marca = ? WHERE Exp_num IN (SELECT Expedien.Exp_num" + lista.fuente + ")", p);
}

void CambiaMarca(db::Connection& c, std::int32_t nexp) {
  c.execute("UPDATE Expedien SET Marca = CASE WHEN Marca = 1 THEN 0 ELSE 1 END WHERE Exp_num = ?", {nexp});
}

void LimpiaMarcas(db::Connection& c, const QString& puesto) {
  c.execute("UPDATE Expedien SET MarcaSiga = 0, Usu = '', Marca = 0 WHERE Marca = 1 AND Usu = ?", {puesto});
}

Consulta Seleccion(int tipo, const Filtros& f, bool pantaSiga) {
  Consulta c;
  if (tipo == Transferencia || tipo == Justificante) {
    const Mod620::Consulta m = Mod620::SeleccionaTransferencias(f.desde, f.hasta, f.fechaDesde, f.fechaHasta, pantaSiga);
    c.columnas = m.sql;
    c.parametros = m.parametros;
    return c;
  }
  QString desde;
  const Documento d = documento(tipo);
  if (tipo == Matriculacion) {
    c.columnas =
        "SELECT Expedien.Exp_num AS NExp, DocMat.Mat_Fecha AS FMat, DocMat.Mat_FPres AS FPres, "
        "Clientes.Cli_Nif AS NIFAdq, Clientes.Cli_NDirCli AS NDIRAdq, DocMat.Mat_FCadITV AS FITV, "
        "Clientes.Cli_Sexo AS SexoAdq, Expedien.Exp_ref AS Matricula, DocMat.Mat_Proc AS Procedencia, "
        "DocMat.Mat_Ser AS Servicio, Mat_CPro, Mat_Jef, Mat_TVeh, Mat_TITV, Mat_CMVM, Mat_ALIV, Mat_ALIEMT, "
        "Mat_Otros1, Mat_Otros2, Mat_Observa, Mat_Tasa, Mat_CEMat, Mat_CEMAgri, Mat_NIF2T, Mat_NDir2T, Mat_NIF3T, "
        "Mat_NDir3T, Mat_Exento, Mat_ClaveF, Mat_ClExen, Mat_VNuevo, Referen.Ref_CITV, Mat_NSujeto, "
        "Referen.Ref_ExcPeso, Mat_nifrenting, Mat_ndirrenting, Mat_finiRenting, Mat_FFinrenting, Mat_nifcond, "
        "mat_ndircond, mat_finicond, mat_ffincond, mat_cambdom, Mat_TMatri, Expedien.Exp_TomaEnv AS TomaSel";
    desde = " FROM Expedien INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod "
            "INNER JOIN DocMat ON Expedien.Exp_num = DocMat.Mat_Exp AND Expedien.Exp_ref = DocMat.Mat_Ref "
            "INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod";
  } else if (tipo == Baja) {
    c.columnas =
        "SELECT Expedien.Exp_num AS NExp, DocBaja.Baja_Jef AS JefaturaTr, DocBaja.Baja_Fecha AS FPresen, "
        "Referen.Ref_cod AS Matricula, Referen.Ref_mat AS FMatri, Clientes.Cli_Nif, Clientes.Cli_NDirCli, "
        "DocBaja.Baja_Temp AS ClaseB, DocBaja.Baja_TMotivos AS BTMoti, DocBaja.Baja_DMotivos AS BDMoti, "
        "DocBaja.Baja_DocPC AS PerCirc, DocBaja.Baja_DocTITV AS TarITV, DocBaja.Baja_DocBIM AS BajaImpMuni, "
        "DocBaja.Baja_DocJDS AS JusDenSust, DocBaja.Baja_DocPdad AS AcrePdad, DocBaja.Baja_DocPIM AS PagoImpMuni, "
        "Baja_CPro, Baja_Observa, Baja_Tasa, Referen.Ref_CITV, Baja_NifA, Baja_NDirA, Baja_TActuacion, Baja_Ser, "
        "Baja_CEMAgri, Expedien.Exp_TomaEnv AS TomaSel";
    desde = " FROM Expedien INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod "
            "INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod "
            "INNER JOIN DocBaja ON Expedien.Exp_num = DocBaja.Baja_Exp";
  } else {
    c.columnas = "SELECT Expedien.Exp_num AS NExp, Sol_Fecha, Sol_CodJef, Sol_Tasa, Sol_PrimDat, Sol_SegDat, "
                 "Sol_TerDat, Sol_Obs";
    for (int i = 1; i <= 30; ++i) c.columnas += QStringLiteral(", Sol_Dato%1").arg(i);
    c.columnas += QStringLiteral(", Clientes.Cli_Nif, Clientes.Cli_NDirCli, Expedien.Marca AS MarcaSel");
    desde = " FROM Expedien INNER JOIN DocSolDat ON Expedien.Exp_num = DocSolDat.Sol_Exp "
            "INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod";
  }
  c.fuente = desde + " WHERE Expedien.Marca = 1 AND " + filtro(d.fechaRango, f, pantaSiga, c.parametros);
  return c;
}

bool LeeProfesional(std::int32_t empresa, Profesional& p) {
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT Rep_NifProf, Rep_NomProf, Rep_NProf, Rep_CProvProf, Rep_ProvProf FROM Repres WHERE rep_emp = ?",
      {empresa});
  if (rs->eof()) return false;
  p = {t(rs->value(0)), t(rs->value(1)), t(rs->value(2)), t(rs->value(3)), t(rs->value(4))};
  return true;
}

Resultado Exporta(int tipo, const Filtros& f, bool pantaSiga, const QString& carpeta) {
  // What a stopped run left in the folder is settled first: its case files
  // may be the ones this run would look for.
  if (const QString local = paths::local(carpeta); QFileInfo(local).isDir() && !FormatoGA::AsientaRestos(local))
    return Resultado::Fallo;
  const Consulta c = Seleccion(tipo, f, pantaSiga);
  auto sel = MMain::ConexionBDEmpresa().query(c.sql(), c.parametros);
  if (sel->eof()) {
    seam::message("Imposible Cargar los datos ", 64);
    return Resultado::SinDatos;
  }
  Profesional p;
  if (!LeeProfesional(MMain::CodEmpresa, p)) {
    seam::message("Debe cubrir los datos del Profesional", 64);
    return Resultado::SinProfesional;
  }
  QString mensaje, ruta;
  switch (tipo) {
    case Matriculacion:
      ruta = MExpGestMat::ExportaMatriculaciones(*sel, mensaje, p.nif, p.nombre, p.numero, p.codigoProvincia,
                                                 p.provincia, carpeta);
      break;
    case Transferencia:
      ruta = MExpGestTrans::ExportaTransferencias(*sel, mensaje, p.nif, p.nombre, p.numero, p.codigoProvincia,
                                                  p.provincia, carpeta);
      break;
    case Baja:
      ruta = MExpGestBaja::ExportaBajas(*sel, mensaje, p.nif, p.nombre, p.numero, p.codigoProvincia, p.provincia,
                                        carpeta);
      break;
    case Justificante:
      ruta = MExpGestTrans::ExportaJustificantes(*sel, carpeta);
      break;
    default:
      ruta = MExpGestSolDatos::ExportaSolicitudesDatos(*sel, mensaje, p.nif, p.nombre, p.numero,
                                                       p.codigoProvincia, p.provincia, carpeta);
      break;
  }
  return ruta.isEmpty() ? Resultado::Fallo : Resultado::Escrito;
}

int LeeContador(db::Connection& c, int tipo, int ejercicio) {
  auto rs = c.query("SELECT Contador FROM Contador WHERE Tipo = ? AND Ejer = ?",
                    {tipo == Matriculacion ? 3 : tipo, ejercicio});
  if (rs->eof()) return 1;
  return rs->value(0).isNull() ? 0 : rs->value(0).toInt();
}

void GrabaContador(db::Connection& c, int tipo, int ejercicio, int valor) {
  const int codigo = tipo == Matriculacion ? 3 : tipo;
  auto rs = c.query("SELECT Contador FROM Contador WHERE Tipo = ? AND Ejer = ?", {codigo, ejercicio});
  if (rs->eof())
    c.execute("INSERT INTO Contador (Ejer, Tipo, Contador) VALUES (?,?,?)", {ejercicio, codigo, valor});
  else
    c.execute("UPDATE Contador SET Contador = ? WHERE Tipo = ? AND Ejer = ?", {valor, codigo, ejercicio});
}

}  // namespace ExpGestLogica
