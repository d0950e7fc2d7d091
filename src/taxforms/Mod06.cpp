#include "taxforms/Mod06.h"

#include "collections/FrmLista.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "invoicing/routines/RutComu.h"
#include "output/TextoPlano.h"
#include "paths/Paths.h"

#include <QFile>
#include <QPushButton>
#include <QSet>
#include <cmath>
#include <stdexcept>

namespace Mod06 {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// One field through the fixed-width formatter (a text field as it is written:
// `ancho` bytes on disk).
QString f(const QVariant& v, const char* tipo, int ancho, int enteros = 0, int decimales = 0) {
  QVariant copia = v;
  return TorRCom::CampoFijo(copia, QString::fromLatin1(tipo), static_cast<std::int16_t>(ancho),
                            static_cast<std::uint8_t>(enteros), static_cast<std::uint8_t>(decimales));
}
QString blancos(int n) { return QString(n, ' '); }
QString importe(double v) { return f(v, "D", 13, 11, 2); }

double numero(const Fila& fila, const QString& columna) {
  const QVariant v = Campo(fila, columna);
  if (v.isNull() || v.toString().trimmed().isEmpty()) return 0;
  bool ok = false;
  const double d = v.toString().trimmed().replace(',', '.').toDouble(&ok);
  return ok ? d : 0;
}
bool marca(const Fila& fila, const QString& columna) { return numero(fila, columna) == 1; }

QDate fecha(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QDate() : d.date();
}

// The fuel code: 0 diesel gives "2", 1 petrol "1", any other fuel "3"; an
// empty fuel counts as 0.
QString combustible(const Fila& vehiculo) {
  const double c = numero(vehiculo, QStringLiteral("Ref_com"));
  return c == 0 ? QStringLiteral("2") : c == 1 ? QStringLiteral("1") : QStringLiteral("3");
}

// "0000" applied to a classification that is a number; a text stays as stored.
QString clasificacion(const QVariant& v) {
  bool ok = false;
  const QString t = v.toString().trimmed();
  const long long n = t.toLongLong(&ok);
  return ok ? QString::number(n).rightJustified(4, '0') : t;
}

// Tax number and name of a register person, or 49 blanks.
QString persona(const std::optional<Fila>& p, const char* tipoNif) {
  if (!p) return blancos(49);
  return f(Campo(*p, QStringLiteral("Dir_Nif")), tipoNif, 9) + f(Campo(*p, QStringLiteral("dir_Nom")), "C", 40);
}

// The width of a record is checked on the bytes it is written as.
void compruebaLargo(const QString& cuerpo, const Caso& caso) {
  const qsizetype bytes = ansi::encode(cuerpo).size();
  if (bytes != 1500)
    throw std::runtime_error(QStringLiteral("El registro del expediente %1 no tiene 1500 caracteres (%2).")
                                 .arg(caso.sel.NExp)
                                 .arg(bytes)
                                 .toStdString());
}

}  // namespace

Disposicion DisposicionDel(const QDate& hoy) {
  if (hoy >= QDate(2015, 8, 5)) return Disposicion::De2015;
  if (hoy >= QDate(2012, 4, 10)) return Disposicion::De2012;
  return Disposicion::Antigua;
}

QString ComponeRegistro06(const Caso& caso, Disposicion d, const QString& tipo, const QString& justificante,
                          double importeADeducir, const QString& ejercicio) {
  const bool borrador = tipo == QLatin1String("B");
  const bool antigua = d == Disposicion::Antigua;
  const Fila& c = caso.cliente;
  const Fila& v = caso.vehiculo;
  const Fila& m = caso.matriculacion;
  const Importes imp = CalculaImportes(m, importeADeducir);

  QString s;
  s.reserve(1500);
  if (d == Disposicion::De2012) s += QStringLiteral("V06");
  else s += borrador ? QStringLiteral("V06") : QStringLiteral("006");
  s += antigua ? QStringLiteral(" ") : imp.declaracion;
  s += f({}, "C", 9) + f(ejercicio, "S", 4) + f({}, "C", 4) + QStringLiteral("0A") + QStringLiteral("V");
  s += f(Campo(c, QStringLiteral("Cli_Nif")), "F", 9) + f(Campo(c, QStringLiteral("Cli_Nom")), "C", 40);
  s += f({}, "C", 115);
  s += antigua ? persona(caso.representante, "F") : blancos(49);
  s += blancos(115);
  const QDate primera = fecha(Campo(v, QStringLiteral("Ref_fcom")));
  s += f(primera.isValid() ? QStringLiteral("2") : QStringLiteral("1"), "C", 1);
  s += f(Campo(m, QStringLiteral("Mat_VNuevo")), "C", 1) + f({}, "C", 1);
  if (primera.isValid()) s += f(primera.day(), "S", 2) + f(primera.month(), "S", 2) + f(primera.year(), "S", 4);
  else s += blancos(8);
  s += f(Campo(v, QStringLiteral("Ref_mar")), "C", 40) + f(Campo(v, QStringLiteral("Ref_ModTipo")), "C", 80);
  s += f(Campo(v, QStringLiteral("Ref_bas")), "C", 22);
  s += f(clasificacion(Campo(v, QStringLiteral("Ref_Clasif"))), "C", 4);
  s += f(Campo(v, QStringLiteral("Ref_ClaDirec")), "C", 2);
  s += antigua ? f(Campo(v, QStringLiteral("Ref_CITV")), "C", 8) : f({}, "C", 8);
  s += f(Campo(v, QStringLiteral("Ref_CO2")), "S", 5);
  s += antigua ? blancos(2) : f(Campo(v, QStringLiteral("Ref_Epigrafe")), "C", 2);
  s += f(Campo(v, QStringLiteral("Ref_Kilom")), "S", 6) + f(Campo(v, QStringLiteral("Ref_NSerITV")), "C", 12);
  s += f(Campo(v, QStringLiteral("Ref_ClaITV")), "C", 1) + combustible(v);
  s += f(std::floor(numero(v, QStringLiteral("Ref_cilin"))), "S", 5);
  s += f({}, "C", 142) + f(0, "S", 5) + f({}, "C", 142) + f(0, "S", 14);
  if (antigua) {
    s += blancos(232) + QString(96, '0') + blancos(13);
  } else {
    s += f(Campo(v, QStringLiteral("Ref_CITV")), "C", 9) + f({}, "C", 223);
    s += importe(imp.base) + importe(imp.reduccion) + f(imp.tipo, "D", 5, 3, 2) + importe(imp.cuota);
    s += importe(imp.deducciones) + importe(imp.cuotaResultante) + importe(imp.deducir) + importe(imp.resultado);
    s += f(justificante, "C", 13);
  }
  s += f({}, "C", 30) + f(QString::number(caso.sel.NExp) + ' ' + caso.sel.Matricula, "C", 30);
  s += f(Campo(m, QStringLiteral("Mat_ClaveF")), "C", 4) + f({}, "C", 72);
  s += antigua ? blancos(1) : f(Campo(m, QStringLiteral("mat_cimp")), "C", 1);
  s += f({}, "C", 8) + persona(caso.vendedor, "F") + f({}, "C", 84);
  s += f(Campo(v, QStringLiteral("Ref_Obser")).toString().left(2), "C", 2) + f({}, "C", 2);
  s += borrador ? f({}, "C", 22) : f(Campo(m, QStringLiteral("mat_nrc")), "C", 22);
  s += f({}, "C", 1);
  compruebaLargo(s, caso);
  if (antigua) return s;
  return (borrador ? QStringLiteral("<TV0601>") : QStringLiteral("<T00601>")) + s +
         (borrador ? QStringLiteral("</TV0601>") : QStringLiteral("</T00601>"));
}

QString ComponeRegistro05(const Caso& caso, const QString& ejercicio) {
  const Fila& c = caso.cliente;
  const Fila& v = caso.vehiculo;
  const Fila& m = caso.matriculacion;
  QString s;
  s.reserve(1500);
  s += QStringLiteral("005 ") + blancos(9) + ejercicio.left(4).leftJustified(4, ' ') + blancos(4);
  s += QStringLiteral("0A") + QStringLiteral("V");
  s += f(Campo(c, QStringLiteral("Cli_Nif")), "F", 9) + f(Campo(c, QStringLiteral("Cli_Nom")), "C", 40);
  s += blancos(279);
  QDate dia = fecha(Campo(v, QStringLiteral("Ref_fcom")));
  s += f(dia.isValid() ? QStringLiteral("2") : QStringLiteral("1"), "C", 1);
  s += f(caso.sel.MatVNuevo, "C", 1) + blancos(1);
  if (!dia.isValid()) dia = fecha(Campo(v, QStringLiteral("ref_mat")));
  if (!dia.isValid()) dia = TorRCom::FechaCero().date();
  s += f(dia.toString(QStringLiteral("ddMMyyyy")), "C", 8);
  s += f(Campo(v, QStringLiteral("Ref_mar")), "C", 40) + f(Campo(v, QStringLiteral("Ref_ModTipo")), "C", 80);
  s += f(Campo(v, QStringLiteral("Ref_bas")), "C", 22) + f(Campo(v, QStringLiteral("Ref_Clasif")), "C", 4);
  s += f(Campo(v, QStringLiteral("Ref_ClaDirec")), "C", 2) + blancos(8);
  s += f(Campo(v, QStringLiteral("Ref_CO2")), "C", 5) + blancos(2);
  s += f(Campo(v, QStringLiteral("Ref_Kilom")), "S", 6) + f(Campo(v, QStringLiteral("Ref_NSerITV")), "C", 12);
  s += f(Campo(v, QStringLiteral("Ref_ClaITV")), "C", 1) + combustible(v);
  s += f(Campo(v, QStringLiteral("Ref_cil")), "S", 5);
  // The 2020 edition writes the vehicle's class text at the head of these blanks.
  if (ClaseVehiculo2020()) s += f(ClaseVehiculo2020()(caso), "C", 40) + blancos(263);
  else s += blancos(303);
  s += f(Campo(v, QStringLiteral("Ref_CITV")), "C", 9) + blancos(392);
  s += f(Campo(m, QStringLiteral("Mat_ClaveF")), "C", 4) + blancos(81);
  s += persona(caso.vendedor, "C") + blancos(84);
  s += f(Campo(v, QStringLiteral("Ref_Obser")).toString().trimmed() + QStringLiteral("00"), "S", 4) + blancos(23);
  compruebaLargo(s, caso);
  return QStringLiteral("<T00501>") + s + QStringLiteral("</T00501>");
}

std::function<QString(const Caso&)>& ClaseVehiculo2020() {
  static std::function<QString(const Caso&)> h;
  return h;
}

namespace {
std::optional<Fila> fila(const db::RecordsetPtr& rs) {
  if (!rs || rs->eof()) return std::nullopt;
  Fila r;
  for (int i = 0; i < rs->fieldCount(); ++i) r.insert(rs->field(i).name.toLower(), rs->value(i));
  return r;
}
}  // namespace

std::optional<Fila> LeeVehiculo(db::Connection& empresa, const QString& matricula) {
  return fila(empresa.query(
      "SELECT Ref_cod, Ref_mar, Ref_ModTipo, Ref_bas, VehT_Clave, Ref_com, Ref_cilin, Ref_fcom, Ref_Clasif, "
      "Ref_cladirec, Ref_Citv, Ref_CO2, Ref_epigrafe, Ref_kilom, Ref_NSerITV, Ref_ClaITV, Ref_Obser, ref_mat, "
      "Ref_cil FROM Referen INNER JOIN empresas.dbo.VehTipo VehTipo ON Referen.Ref_TVeh = VehTipo.VehT_Cod "
      "WHERE Ref_cod = ?",
      {matricula}));
}

std::optional<Fila> LeeCliente(db::Connection& empresa, int cliente) {
  return fila(empresa.query("SELECT Cli_cod, Cli_Nif, " + ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), {}) +
                                ", Dir_NifRep AS cli_repnif, Cli_NDirRep, Cli_NDirCli, Cli_Let FROM clientes " +
                                ComunF::JoinDirConSql({}, QStringLiteral("C")) + " WHERE Cli_cod = ?",
                            {cliente}));
}

std::optional<Fila> LeeMatriculacion(db::Connection& empresa, int nexp, const QString& matricula) {
  return fila(empresa.query(
      "SELECT Mat_Exp, Mat_Ref, Mat_Proc, Mat_MedioTrans, Mat_FNum, Mat_Exento, Mat_NSujeto, Mat_ClaveF, "
      "Mat_BImpo, Mat_Gravamen, Mat_Deduc, Mat_PlanPre, Mat_MatVAnt, Mat_VNuevo, Mat_VUsado, Mat_CAdmon, "
      "Mat_PagoCta, Mat_NRC, Mat_NTarj, Mat_MMCad, Mat_AACad, Mat_Estado, Mat_FecOper, Mat_Banco, mat_cta, "
      "mat_Cimp, mat_VeHimp, mat_NVend, mat_NDirV FROM DocMat WHERE Mat_Exp = ? AND Mat_Ref = ?",
      {nexp, matricula}));
}

std::optional<Fila> LeeDireccion(db::Connection& principal, const QString& nif, int ndir) {
  return fila(principal.query("SELECT Dir_Nif, Dir_NDir, " + ComunF::NombreCompletoSql(QStringLiteral("dir_Nom"), {}) +
                                  ", Dir_sig, Dir_dom, Dir_num, Dir_pis, Dir_esc, Dir_pue, Dir_tel, Dir_cpo, "
                                  "Dir_pob, Dir_pro FROM Rakoval.dbo.DirCon DirCon WHERE Dir_Nif = ? AND Dir_NDir = ?",
                              {nif, ndir}));
}

Caso LeeCaso(db::Connection& empresa, db::Connection& principal, const Seleccion& sel, const QString& modelo,
             Disposicion d) {
  const auto falta = [&](const QString& que) {
    return std::runtime_error(
        u("Expediente %1 (%2): %3.").arg(sel.NExp).arg(sel.Matricula, que).toStdString());
  };
  Caso c;
  c.sel = sel;
  auto cli = LeeCliente(empresa, sel.Cliente);
  if (!cli) throw falta(u("no se encuentra el cliente %1 en el registro de direcciones").arg(sel.Cliente));
  c.cliente = *cli;
  auto veh = LeeVehiculo(empresa, sel.Matricula);
  if (!veh) throw falta(u("no se encuentra el vehículo o su tipo"));
  c.vehiculo = *veh;
  auto mat = LeeMatriculacion(empresa, sel.NExp, sel.Matricula);
  if (!mat) throw falta(u("no se encuentra el documento de matriculación"));
  c.matriculacion = *mat;
  const auto ndir = [](const QVariant& v) { return v.toString().trimmed().isEmpty() ? 0 : v.toInt(); };
  if (modelo == QLatin1String("05")) {
    const QString nif = Campo(c.matriculacion, QStringLiteral("Mat_NVend")).toString().trimmed();
    const int n = ndir(Campo(c.matriculacion, QStringLiteral("Mat_NDirv")));
    if (!nif.isEmpty() && n != 0) c.vendedor = LeeDireccion(principal, nif, n);
  } else {
    if (d == Disposicion::Antigua) {
      const QString nif = Campo(c.cliente, QStringLiteral("cli_repnif")).toString().trimmed();
      c.representante = LeeDireccion(principal, nif, ndir(Campo(c.cliente, QStringLiteral("Cli_NDirRep"))));
    }
    if (marca(c.matriculacion, QStringLiteral("mat_vehimp")))
      c.vendedor = LeeDireccion(principal, Campo(c.matriculacion, QStringLiteral("Mat_NVend")).toString().trimmed(),
                                ndir(Campo(c.matriculacion, QStringLiteral("Mat_NDirv"))));
  }
  return c;
}

QString NombreFichero(const QString& modelo, const QString& tipo, const Caso& caso) {
  const bool usado = fecha(Campo(caso.vehiculo, QStringLiteral("Ref_fcom"))).isValid();
  QString n = (modelo == QLatin1String("05") ? QStringLiteral("05_") : QStringLiteral("06") + tipo + '_') +
              (usado ? QStringLiteral("USADO_") : QStringLiteral("NUEVO_")) +
              Campo(caso.cliente, QStringLiteral("Cli_Nif")).toString() + '_' +
              Campo(caso.cliente, QStringLiteral("Cli_Nom")).toString();
  // The name comes from client data: nothing in it may leave the folder or
  // be refused by the file system.
  for (QChar& ch : n)
    if (ch == ' ' || ch.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(ch)) ch = '_';
  return n + QStringLiteral(".txt");
}

Enganches& Ganchos() {
  static Enganches g = [] {
    Enganches e;
    e.MuestraLista = Mod576::MuestraFicheroLista;
    // The progress window of the program ("" closes it); a failure to show
    // it never stops the run.
    e.Progreso = [](const QString& texto) {
      try {
        RutComu::MuestraProgreso(!texto.isEmpty(), texto, false);
      } catch (...) {
      }
    };
    return e;
  }();
  return g;
}

Resultado Genera(db::Connection& empresa, db::Connection& principal, const std::vector<Seleccion>& seleccion,
                 const Opciones& o) {
  Resultado r;
  const QDateTime ahora = Ganchos().Ahora();
  const Disposicion d = DisposicionDel(ahora.date());
  const QString lista = FicheroLista();
  QString texto = CabeceraLista(ahora);
  QFile::remove(lista);
  TextoPlano::EscribeBytes(lista, ansi::encode(texto));
  const QString carpeta = paths::local(o.carpeta);
  const bool es05 = o.modelo == QLatin1String("05");
  QSet<QString> usados;
  Ganchos().Progreso(QStringLiteral("Generando datos"));
  try {
    for (const Seleccion& sel : seleccion) {
      Ganchos().Progreso((es05 ? u("Generando Mod05 Matricula: ") : u("Generando Mod06 Matricula: ")) + sel.Matricula);
      const Caso caso = LeeCaso(empresa, principal, sel, o.modelo, d);
      QString nombre = NombreFichero(o.modelo, o.tipo, caso);
      const QString base = nombre.chopped(4);
      for (int n = 2; usados.contains(nombre.toLower()); ++n) nombre = base + '_' + QString::number(n) + ".txt";
      usados.insert(nombre.toLower());
      QString registro;
      try {
        registro = es05 ? ComponeRegistro05(caso, MMain::Ejercicio)
                        : ComponeRegistro06(caso, d, o.tipo, o.justificante, o.importeADeducir, MMain::Ejercicio);
      } catch (const std::exception& e) {
        throw std::runtime_error(u("Expediente %1 (%2): %3").arg(sel.NExp).arg(sel.Matricula, e.what()).toStdString());
      }
      const QString ruta = carpeta + '/' + nombre;
      TextoPlano::EscribeBytes(ruta, ansi::encode(registro));
      r.ficheros << ruta;
      texto += ruta + QStringLiteral("\r\n");
      TextoPlano::EscribeBytes(lista, ansi::encode(texto));
    }
  } catch (const std::exception& e) {
    r.error = QString::fromUtf8(e.what());
  }
  Ganchos().Progreso(QString());
  if (Ganchos().MuestraLista) Ganchos().MuestraLista(lista);
  QFile::remove(lista);
  return r;
}

}  // namespace Mod06
