#include "accounting/posting/ModTrasContaBrelt.h"

#include "files/Escritura.h"

#include "db/Database.h"
#include "db/WorkTable.h"
#include "accounting/AccesoConta.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "parties/Consultas.h"
#include "parties/CuentaContable.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"

#include <QFile>
#include <QFileInfo>

namespace ModTrasContaBrelt {
namespace {

constexpr int kError = 16;
constexpr int kInformacion = 64;
constexpr long long kErrorNoEspecificado = -2147467259;  // the provider's unspecified error
constexpr qsizetype kPieza = 50;                          // widest piece of a report detail
constexpr qsizetype kPrefijo = 28;                        // columns before an error text

QString texto(const db::Recordset& rs, const QString& campo) {
  const int i = rs.fieldIndex(campo);
  return i < 0 ? QString() : TorRCom::TextoNoNulo(rs.value(i));
}

long long entero(const db::Recordset& rs, const QString& campo) {
  const int i = rs.fieldIndex(campo);
  if (i < 0 || rs.value(i).isNull()) return 0;
  bool ok = false;
  const double v = rs.value(i).toString().replace(',', '.').toDouble(&ok);
  return ok ? qRound64(v) : 0;
}

QDate fecha(const db::Recordset& rs, const QString& campo) {
  const int i = rs.fieldIndex(campo);
  if (i < 0 || rs.value(i).isNull()) return QDate();
  return TorRCom::FechaNoNula(rs.value(i)).date();
}

// A date read as the program reads it: missing is the empty date.
bool esFechaCero(const QDate& d) { return !d.isValid() || d == QDate(1899, 12, 30) || d == QDate(1900, 1, 1); }

int ejercicio() { return MMain::Ejercicio.trimmed().toInt(); }

// ConexionContaAuxiliar, else ConexionContaEmisor, else the company database.
QString cadenaRakoval() {
  if (!MMain::ConexionContaAuxiliar.isEmpty()) return MMain::ConexionContaAuxiliar;
  if (!MMain::ConexionContaEmisor.isEmpty()) return MMain::ConexionContaEmisor;
  return MMain::ConexionEmpresa;
}

QString cuentaIva(const QString& sufijo, std::uint8_t digitos) {
  const QString relleno = QString(digitos, '0') + sufijo;
  const qsizetype n = qMax<qsizetype>(0, qsizetype(digitos) - 3);
  return "472" + relleno.right(n);
}

QByteArray linea(const QString& texto) { return ansi::encode(texto) + "\r\n"; }

// The lines appended to the report; a write that fails says why.
bool anade(const QString& fichero, const QByteArray& lineas, ficheros::Anadido modo) {
  try {
    return ficheros::Anade(fichero, lineas, modo);
  } catch (const ficheros::Error& e) {
    throw std::runtime_error(e.texto().toStdString());
  }
}

}  // namespace

bool ExisteCuenta(const QString& cuenta, QString& estado) {
  try {
    return parties::Existe(MMain::ConexionContaEmisor, "SELECT may_cuenta From mayor Where may_cuenta = ?", {cuenta});
  } catch (const db::Error& e) {
    if (e.number() == kErrorNoEspecificado || std::uint32_t(e.number()) == 0x80004005u) {
      // Asked inside the expense copies' unit of work: told once it has ended.
      const QString texto = QString::number(e.number()) + "\r\n" + db::UserText(e);
      db::afterWriteUnits([texto] { seam::message(texto, kInformacion, MMain::TituloAplicacion); });
      estado = "ABRIR";
    }
    return false;
  }
}

bool ExisteCuenta(const QString& cuenta) {
  QString estado;
  return ExisteCuenta(cuenta, estado);
}

QString CuentaProveedor(const QString& nif, const QString& cuentaGasto, std::uint8_t digitos) {
  {
    auto rs = parties::Consulta(MMain::ConexionContaEmisor,
                                "Select Min(may_cuenta) as Cta From Mayor Where left(may_cuenta,3)='400' and May_Nif=?",
                                {nif});
    if (!rs->eof()) {
      const QString cta = texto(*rs, "Cta");
      if (!cta.isEmpty()) return cta;
    }
  }
  auto emp = parties::Consulta(MMain::ConexionEmpresas,
                               "SELECT Emp_Cif, " + db::concat({"dir_ape1", "' '", "dir_ape2", "' '", "Dir_Nom"}) +
                                   " as Nom, Emp_Ndir "
                                   "FROM empresas inner join rakoval.dbo.dircon dircon "
                                   "on empresas.emp_cif =dircon.dir_Nif and empresas.emp_Ndir = dircon.dir_Ndir "
                                   "Where Emp_Cod = ?",
                               {MMain::CodEmpresa});
  if (digitos == 0) digitos = std::uint8_t(cuentaGasto.trimmed().isEmpty() ? 8 : cuentaGasto.trimmed().size());
  const QString cuenta = Mayor::SiguienteCuenta(MMain::ConexionContaEmisor, "400", digitos);
  const QString nombre = emp->eof() ? QString() : texto(*emp, "Nom").left(30);
  const QString cif = emp->eof() ? QString() : texto(*emp, "Emp_Cif");
  const QString ndir = emp->eof() ? QString() : QString::number(entero(*emp, "Emp_Ndir"));
  parties::Ejecuta(MMain::ConexionContaEmisor,
                   "INSERT INTO Mayor (may_cuenta, may_titulo, may_nif, Ndir, may_baja, may_anot, "
                   "may_190,may_tipiva,may_banco,may_cta,may_tiva,may_tret,may_rec,may_347, "
                   "may_cobro,may_PNif,may_ArrendLN,may_cueret,may_fpago, may_contra, "
                   "May_RefCat, May_PCon,may_intra,May_Pais, may_trec,may_pr,may_CobEfec,"
                   "may_subcla,may_tip,may_cl193, may_amor) VALUES "
                   "(?,?,?,?,"
                   "'N', 'N', '', '1', '', '', 21, 0, 'N', 'S', '', 'N', 'N', '', '1',"
                   "?, '', '', '', 'ES', 0, 'N', '', '', '', '', 'N')",
                   {cuenta, nombre, cif, ndir.toInt(), cuentaGasto});
  return cuenta;
}

bool CompruebaCuentasGasto(const QString& cuentaProveedor, const QString& cuentaGasto,
                           const QString& cuentaRetencion, const QString& cuentaTasas, std::uint8_t digitos,
                           const QString& empresa, QString& faltan, const QString& cuentaIvaSoportado,
                           QString* aviso) {
  QString mensaje = "Empresa: " + empresa + "\r\n" + " Cuentas sin Crear: ";
  QString lista;
  if (!cuentaIvaSoportado.contains('?')) {
    const QString c = cuentaIva(QString(), digitos);
    if (!ExisteCuenta(c)) {
      mensaje += c + " ; ";
      lista += c + " ; ";
    }
  } else {
    for (const char* sufijo : {"0", "4", "75", "9", "85", "10"}) {
      const QString c = cuentaIva(sufijo, digitos);
      if (!ExisteCuenta(c)) mensaje += c + " ; ";
    }
  }
  bool bien = true;
  for (const QString& c : {cuentaProveedor, cuentaGasto, cuentaRetencion, cuentaTasas}) {
    if (c.isEmpty() || ExisteCuenta(c)) continue;
    mensaje += c + " ; ";
    lista += c + " ; ";
    bien = false;
  }
  if (bien) return true;
  faltan = lista;
  if (aviso) *aviso = mensaje;
  else seam::message(mensaje, kError, MMain::TituloAplicacion);
  return false;
}

std::uint8_t DigitosCuentaConta(const QString& empresa, const QString& aplicacion) {
  const std::uint8_t defecto = aplicacion == "C" ? 8 : 10;
  auto rs = parties::Consulta(cadenaRakoval(),
                              "Select  emp_niv_08 From Rakoval.dbo.empconta Where emp_cod = ? AND Apli=?",
                              {empresa.trimmed().toLongLong(), aplicacion});
  if (rs->eof()) return defecto;
  const long long n = entero(*rs, "emp_niv_08");
  return n == 0 ? defecto : std::uint8_t(n);
}

bool ContabilidadCerrada(const QString& cadena, const QString& ejercicio, const QString& tipo,
                         const QString& factura) {
  if (!parties::Existe(cadena, "SELECT dia_cuent from diario WHERE left(dia_t_dia,1) = 'C' and ejer = ?",
                       {ejercicio.trimmed().toInt()}))
    return false;
  if (tipo == "I")
    seam::message("No se pueden anotar apuntes. La contabilidad está CERRADA", kError, MMain::TituloAplicacion);
  else
    seam::message("No se puede traspasar la duderea: " + factura + " a la empresa: " +
                      QString::number(MMain::EmpresaConta) + "\r\n" + "La contabilidad está CERRADA",
                  kError, MMain::TituloAplicacion);
  return true;
}

void BorraAsientosDuderea(const QString& factura, const QDate& fechaFactura, bool gastos,
                          const BorradoTraspasoFac& diario, const QString& nif, const QString& aplicacion,
                          std::int32_t empresa) {
  // The date bound as the journal writer binds it: one statement for every
  // invoice of a run, prepared once.
  QString sql = QStringLiteral("Select dia_Asien From Diario WHERE ejer =? and dia_fact=? AND Dia_Fecha=? ");
  db::Params valores{ejercicio(), factura.trimmed(), contabilidad::FechaSql(fechaFactura)};
  if (gastos) {
    sql += "AND left(dia_cuent,3) ='472' AND Dia_Nif=?";
    valores << nif;
  } else {
    sql += "AND left(dia_cuent,3) ='477'";
  }
  auto rs = parties::Consulta(MMain::ConexionConta, sql, valores);
  for (; !rs->eof(); rs->moveNext()) {
    const auto asiento = std::int32_t(entero(*rs, "dia_Asien"));
    if (asiento <= 0) continue;
    const QString condicion =
        "WHERE dia_Asien =" + QString::number(asiento) + " and Dia_Fecha=" + db::dateLiteral(fechaFactura) + " ";
    const QString tipo = TipoAsiento(asiento, 0);
    const QString tipoVencim = tipo == "-1" ? QString() : tipo == "G" ? QStringLiteral("P") : QStringLiteral("C");
    if (diario) diario(condicion, aplicacion, empresa, asiento, tipoVencim);
  }
}

QString TipoAsiento(std::int32_t asiento, std::int32_t linea) {
  QString r = "-1";
  {
    auto rs = parties::Consulta(MMain::ConexionConta,
                                "Select left(dia_cuent,3) as Cta From Diario where ejer=? AND Dia_Asien=? AND "
                                "(left(dia_cuent,3)='472' Or left(dia_cuent,3)='477') Group By left(dia_cuent,3)",
                                {ejercicio(), asiento});
    if (!rs->eof()) r = texto(*rs, "Cta") == "472" ? "G" : "I";
  }
  if (r == "-1" && linea >= 0) {
    auto rs = parties::Consulta(MMain::ConexionConta,
                                "Select dia_numAsto From Diario Where ejer=? AND Dia_Asien=? AND Dia_lin=? AND "
                                "Dia_ejerAsto=?",
                                {ejercicio(), asiento, linea, ejercicio()});
    if (!rs->eof()) r = QString::number(entero(*rs, "dia_numAsto"));
  }
  return r;
}

bool RegimenEspecialActividad(std::int32_t empresa, std::int32_t actividad) {
  return parties::Existe(cadenaRakoval(),
                         "SELECT Ram_Rgi FROM Rakoval.dbo.Ramas Where Ram_Emp=? And Ejer=? And ram_cod=? And "
                         "(isnull(Ram_Rgi,0) = 3 Or isnull(Ram_Rgi,0) = 4)",
                         {empresa, ejercicio(), actividad});
}

bool RegimenEspecialEjercicio(std::int32_t empresa) {
  return parties::Existe(cadenaRakoval(),
                         "SELECT Regime FROM Rakoval.dbo.EjerConta Where Emp=? And Ejer=? And "
                         "(regime='E' or regime='X')",
                         {empresa, ejercicio()});
}

std::uint8_t EstadoActividad(std::int32_t empresa, std::int32_t actividad, const QDate& fechaFactura) {
  auto rs = parties::Consulta(cadenaRakoval(),
                              "SELECT ram_cod, ram_ini, ram_baj FROM Rakoval.dbo.Ramas where ejer=? And "
                              "ram_emp =? And Ram_cod =?",
                              {ejercicio(), empresa, actividad});
  if (rs->eof()) return 1;
  const QDate ini = fecha(*rs, "ram_ini");
  const QDate baja = fecha(*rs, "ram_baj");
  if (!esFechaCero(ini) && ini > fechaFactura) return 2;
  if (!esFechaCero(baja) && baja < fechaFactura) return 3;
  return 0;
}

bool FechasEjercicio(QDate& primera, QDate& ultima, std::int32_t empresa) {
  auto rs = parties::Consulta(MMain::ConexionEmpresa,
                              "SELECT fecI, fecf FROM rakoval.dbo.ejerconta EjerConta Where ejer <=? And Emp=? "
                              "order by ejer desc " + db::limit(1),
                              {ejercicio(), empresa});
  if (rs->eof()) return true;
  const QDate ini = fecha(*rs, "fecI");
  const QDate fin = fecha(*rs, "fecf");
  const int ano = ejercicio();
  // A 29 February carried into a year without one falls on the 28th.
  auto dia = [](const QDate& d, int y) {
    if (!d.isValid()) return QDate(y, 1, 1);
    return QDate(y, d.month(), qMin(d.day(), QDate(y, d.month(), 1).daysInMonth()));
  };
  primera = dia(ini, ano);
  ultima = dia(fin, ano + 1);
  return ini == QDate(ano, 1, 1);
}

QString PuestoTblCtbl() { return db::workTableKey(MMain::NomEquipoLimpio, 20); }

void CreaTblCtbl() {
  if (ModSQL::ExisteTablaCadena("TblCtbl", "Serie", MMain::ConexionEmpresa)) {
    parties::Ejecuta(MMain::ConexionEmpresa, "Delete From TblCtbl Where Usuario=?", {PuestoTblCtbl()});
    return;
  }
  const QString crea = "Create Table TblCtbl (Serie NVarChar(2), Fac_Cod Int, Ejer Smallint, Usuario NVarChar(20))";
  try {
    parties::Ejecuta(MMain::ConexionEmpresa, crea, {}, false);
  } catch (const db::Error& e) {
    // Another workstation may have created it meanwhile.
    if (!ModSQL::ExisteTablaCadena("TblCtbl", "Serie", MMain::ConexionEmpresa)) {
      ModSQL::MuestraErrorSentencia(e, crea);
      throw;
    }
    parties::Ejecuta(MMain::ConexionEmpresa, "Delete From TblCtbl Where Usuario=?", {PuestoTblCtbl()});
  }
}

namespace {
const char* const kAnadeTblCtbl = "Insert Into TblCtbl (Serie, Fac_Cod, Ejer, Usuario) VALUES (?,?,?,?)";
}  // namespace

void AnadeTblCtbl(const QString& serie, std::int32_t numero, std::int16_t ano) {
  parties::Ejecuta(MMain::ConexionEmpresa, kAnadeTblCtbl, {serie, numero, ano, PuestoTblCtbl()});
}

void AnadeTblCtbl(const std::vector<FilaTblCtbl>& filas) {
  if (filas.empty()) return;
  const QString puesto = PuestoTblCtbl();
  try {
    db::Connection& k = db::pooled(MMain::ConexionEmpresa);
    // Inside a run's transaction the rows go without waiting for each
    // answer; a failure among them is still reported here.
    const db::QueuedWrites enCola(k);
    auto ins = k.prepare(kAnadeTblCtbl);
    for (const FilaTblCtbl& f : filas) ins.run({f.serie, f.numero, f.ejercicio, puesto});
    enCola.wait();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, kAnadeTblCtbl);
    throw db::Error(e.number(), e.description(), kAnadeTblCtbl).withReason(e.reason());
  }
}

QString AnotaErrorGastos(const QString& empresa, const QString& factura, const QString& codigo,
                         const QString& cuentaActividad, const QString& ruta, const QString& detalleDado) {
  const QString fichero = paths::local(ruta);
  // The heading, by whoever creates the report.
  anade(fichero,
        linea(" Contabilización zerorivu de Gastos  " + QDate::currentDate().toString("dd/MM/yy")) + linea(QString()) +
            linea(" Empresa   Nº Duderea      Error ") + linea(" " + QString(79, '-')),
        ficheros::Anadido::SoloNuevo);
  const QString prefijo = (" " + empresa.rightJustified(6) + "   " + factura).leftJustified(kPrefijo, ' ', true);
  const QString revise = "Revise los datos contables pulsando F8 en la ficha del cliente: " + detalleDado;
  QString error;
  QString detalle;
  const int n = codigo.trimmed().toInt();
  switch (n) {
    case 1: error = "No tiene abierto el diario para el ejercicio " + MMain::Ejercicio; break;
    case 2: error = "No está creada la cuenta del proveedor. " + cuentaActividad; break;
    case 3: error = "La contabilidad está CERRADA"; break;
    case 4: error = "Existen cuentas sin crear"; detalle = detalleDado; break;
    case 5: error = "Error en la Base de Datos"; break;
    case 6: error = "Error en la Base de Datos. No se ha podido abrir."; break;
    case 7: error = "Error en la Base de Datos. No se ha podido traspasar."; break;
    case 8: error = "No tiene el porcentaje de prorrata. No se ha podido traspasar."; break;
    case 9:
      error = "La actividad Nº: " + cuentaActividad + " no exite. No se ha podido traspasar.";
      detalle = revise;
      break;
    case 10:
      error = "La actividad Nº: " + cuentaActividad +
              " aun no está de alta en la fecha de la duderea. No se ha podido traspasar.";
      detalle = revise;
      break;
    case 11:
      error = "La actividad Nº: " + cuentaActividad +
              " está de baja en la fecha de la duderea. No se ha podido traspasar.";
      detalle = revise;
      break;
    default: break;
  }
  if (codigo.trimmed() != QString::number(n)) {
    error.clear();
    detalle.clear();
  }
  QByteArray lineas = linea(prefijo + error);
  while (!detalle.isEmpty()) lineas += linea(QString(kPrefijo, ' ') + CortaTexto(detalle));
  anade(fichero, lineas, ficheros::Anadido::SiExiste);
  return error;
}

QString CortaTexto(QString& texto) {
  if (texto.size() <= kPieza) {
    QString pieza = texto;
    texto.clear();
    return pieza;
  }
  qsizetype corte = texto.left(kPieza).lastIndexOf(' ') + 1;
  if (corte <= 0) corte = kPieza;  // no blank: cut at the widest piece so the text always shortens
  QString pieza = texto.left(corte);
  texto = texto.mid(corte);
  return pieza;
}

void CargaClavesRetencion(const QString& clave, QStringList& lista) {
  lista.clear();
  if (clave == "H")
    lista << "01 - Agricolas y ganaderas carácter general 2 %"
          << "02 - Agricolas y ganaderas engorde de porcino y avicultura" << "03 - Forestales carácter general"
          << "04 - Retenciones determinadas actividades en estimacion objetiva";
  else
    lista << "01 - Percepciones artículo 95.1 del Reglamento del Impuesto."
          << "02 - Perc. a recaud. municipales, mediadores de seg., Loterias y Apuestas..."
          << "03 - Retención contribuyentes que inicien activ. Profesionales. Art. 95.1."
          << "04 - Perc. a las que resulte aplicable el tipo de ret. espec. D.Ad 40ª Ley(15%) ";
}

}  // namespace ModTrasContaBrelt

namespace Mayor {

QString SiguienteCuenta(const QString& cadena, const QString& grupo, std::uint8_t digitos) {
  const QString siguiente = ModSQL::SiguienteCodigoCadena(
      cadena, "Mayor", "May_cuenta", "left(may_cuenta," + QString::number(grupo.size()) + ") = " + db::quote(grupo), 0,
      true);
  if (siguiente != "1") return siguiente;
  return CuentaContable::PrimeraDelGrupo(grupo, digitos);  // an empty group
}

void CreaCuentaTitulo(const QString& cadena, const QString& cuenta, const QString& titulo) {
  parties::Ejecuta(cadena, "INSERT INTO mayor (may_cuenta,may_titulo) Values (?,?)", {cuenta, titulo});
}

}  // namespace Mayor
