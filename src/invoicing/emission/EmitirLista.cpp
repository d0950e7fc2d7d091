// The invoice print work tables (lisfac, lisfacEx, lisfacEle): one statement
// that the engine runs whole, one row per invoice line carrying everything a
// layout prints. Values typed by users enter through db::quote; numbers as
// numbers; a free SQL condition is never taken, only invoice keys.

#include "invoicing/emission/Emitir.h"

#include "db/Importes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/SuplidosDuderea.h"
#include "foundation/TorRCom.h"
#include "invoicing/lines/ReglasLineas.h"
#include "invoicing/routines/RutComu.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Emitir {

namespace {

// The rates with a quota column in the invoice header, in its order.
constexpr const char* kTiposCuota[] = {"21", "18", "16", "10", "8", "7", "4"};
// The rates with a base column, the same and the 0 bucket last.
constexpr const char* kTiposBase[] = {"21", "18", "16", "10", "8", "7", "4", "0"};
constexpr RutComu::Tramo kTramoBase[] = {RutComu::T21, RutComu::T18, RutComu::T16, RutComu::T10,
                                          RutComu::T8,  RutComu::T7,  RutComu::T4,  RutComu::T0};

QString q(const QString& s) { return db::quote(s); }
QString cat(const QStringList& parts) { return db::concat(parts); }
QString nz(const QString& e) { return "COALESCE(" + e + ",'')"; }

// Leading whole number of a typed text (0 when there is none).
long long numero(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?\\d+)"));
  const auto m = re.match(texto);
  return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

QDate fecha(const QString& texto) {
  const QString t = texto.trimmed();
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
  if (!d.isValid()) throw ErrorSeleccion(QStringLiteral("La fecha \"%1\" no es válida.").arg(texto));
  return d;
}

QString enLista(const QString& columna, const std::vector<long long>& numeros) {
  QStringList l;
  for (long long n : numeros) l << QString::number(n);
  if (l.isEmpty()) l << QStringLiteral("0");
  return columna + " IN (" + l.join(',') + ")";
}

// A date as dd/mm/yyyy text, built by the engine.
QString textoFecha(const QString& e) {
  auto dos = [&](const QString& f) {
    return "CASE WHEN " + f + "(" + e + ") < 10 THEN '0' ELSE '' END";
  };
  return cat({dos("DAY"), "CAST(DAY(" + e + ") AS VARCHAR(2))", "'/'", dos("MONTH"),
              "CAST(MONTH(" + e + ") AS VARCHAR(2))", "'/'", "CAST(YEAR(" + e + ") AS VARCHAR(4))"});
}

bool empieza(const QString& formato, const char* letras) {
  const QString f = formato.trimmed().toUpper();
  for (const char* c = letras; *c; ++c)
    if (f.startsWith(QLatin1Char(*c))) return true;
  return false;
}

}  // namespace

QString Tabla(const QString& base) { return db::workTable(MMain::NomEquipoLimpio, base); }

QString TablaFacturas(const QString& formato, int tipoSalida) {
  if (!empieza(formato, "FP")) return {};
  if (tipoSalida == 3 || tipoSalida == 5) return QStringLiteral("lisfacEx");
  if (tipoSalida == 4) return QStringLiteral("lisfacEle");
  return QStringLiteral("lisfac");
}

void BorraTabla(db::Connection& c, const QString& tabla) {
  // One statement, without asking the catalog first.
  c.execute("DROP TABLE IF EXISTS " + tabla);
}

std::int16_t CuentaColeccion(const std::optional<QStringList>& coleccion) {
  return coleccion ? std::int16_t(coleccion->size()) : std::int16_t(0);
}

QString TextoTelefonoFax(const QString& telefono, const QString& fax) {
  QString s;
  if (!telefono.isEmpty()) s = QStringLiteral("TELÉFONO: ") + telefono;
  if (!fax.isEmpty()) {
    if (!s.isEmpty()) s += QStringLiteral(" - ");
    s += QStringLiteral("FAX: ") + fax;
  }
  return s;
}

ListaNumeros LeeListaFacturas(const QString& lista, const std::optional<QStringList>& rangos) {
  ListaNumeros r;
  static const QRegularExpression num(QStringLiteral("^\\d{1,9}$"));
  static const QRegularExpression rango(QStringLiteral("^(\\d{1,9})\\s*-\\s*(\\d{1,9})$"));
  static const QRegularExpression rangoAnd(QStringLiteral("^(\\d{1,9})\\s+AND\\s+(\\d{1,9})$"),
                                           QRegularExpression::CaseInsensitiveOption);
  auto mal = [](const QString& t) {
    return ErrorSeleccion(QStringLiteral("\"%1\" no es un número de duderea ni un rango (por ejemplo 1586-1600).")
                              .arg(t));
  };
  for (const QString& parte : lista.split(',', Qt::SkipEmptyParts)) {
    const QString t = parte.trimmed();
    if (t.isEmpty()) continue;
    if (num.match(t).hasMatch()) {
      r.numeros.push_back(t.toLongLong());
    } else if (auto m = rango.match(t); m.hasMatch()) {
      r.rangos.emplace_back(m.captured(1).toLongLong(), m.captured(2).toLongLong());
    } else {
      throw mal(t);
    }
  }
  if (rangos)
    for (const QString& item : *rangos) {
      const QString t = item.trimmed();
      auto m = rangoAnd.match(t);
      if (!m.hasMatch()) m = rango.match(t);
      if (!m.hasMatch()) throw mal(t);
      r.rangos.emplace_back(m.captured(1).toLongLong(), m.captured(2).toLongLong());
    }
  return r;
}

namespace {

// What the invoice statement is built for: the rows as the caller reads them
// (the printed breakdown at its defaults), the rows with the breakdown as
// printed (the header's own figures, or kDesglose's for the invoices it
// holds), the headers and the lines the breakdown is worked out from, or the
// empty kDesglose itself (its key and the breakdown's columns, typed as the
// rows').
enum class Uso { Filas, FilasImpresas, FilasConDesglose, LecturaCabeceras, LecturaLineas, CreaDesglose };

// The breakdown of each invoice whose printed figures are not its header's
// own, worked out before the rows are written; a temporary table of the
// transaction that builds them.
const QString kDesglose = QStringLiteral("DesgloseImpreso");

// In fee mode the surcharge column carries fees, which have no rate.
bool recargoConTipo() { return MMain::ControlTasas.trimmed() != QLatin1String("S"); }

// What a bucket prints when its header says it all: the bucket's own rate
// where it has a base, its surcharge's rate where it also has a surcharge.
// Bucket i of kTramoBase; a VAT company only (an IGIC bucket holds several).
std::optional<double> tipoPorOmision(std::size_t i, double base) {
  if (MMain::EmpresaIgic || base == 0) return std::nullopt;
  return double(RutComu::kTipoTramo[std::size_t(kTramoBase[i])]);
}
std::optional<double> recargoPorOmision(std::size_t i, double base, double recargo) {
  const auto tipo = tipoPorOmision(i, base);
  if (!tipo || !recargoConTipo() || recargo == 0) return std::nullopt;
  const double r = LineasDocumento::PorcentajeRecargoDeTipo(*tipo, false);
  return r != 0 ? std::optional<double>(r) : std::nullopt;
}

QString armaSelect(const Peticion& p, Uso uso) {
  const QString formato = p.formato.trimmed().toUpper();
  const QDate f1 = fecha(p.fechaDesde), f2 = fecha(p.fechaHasta);
  const int ano1 = f1.year(), ano2 = f2.year();
  const QString empresa = QString::number(MMain::CodEmpresa);
  const bool sinSeries = p.serie.trimmed() == QLatin1String("0") || p.serie.trimmed().isEmpty();
  const bool igic = MMain::EmpresaIgic;
  const bool tasas = MMain::ControlTasas.toUpper() == QLatin1String("S");
  const bool ele = p.tipoSalida == 4;
  const int anoTrabajo = MMain::Ejercicio.toInt();

  const ListaNumeros lista = LeeListaFacturas(p.listaFacturas, p.rangos);
  const bool modoLista = !p.listaFacturas.trimmed().isEmpty() || CuentaColeccion(p.rangos) > 0;
  enum Modo { Cert, Claves, Lista, Rango } modo =
      p.certificaciones ? Cert : !p.claves.vacia() ? Claves : modoLista ? Lista : Rango;

  const QString anos = QStringLiteral(" AND Ejer BETWEEN %1 AND %2").arg(ano1).arg(ano2);
  auto condSerie = [&](const QString& col) { return sinSeries ? QString() : " AND " + col + " = " + q(p.serie.trimmed()); };
  auto condLista = [&](const QString& col) {
    QStringList o;
    o << enLista(col, lista.numeros);
    for (auto [a, b] : lista.rangos) o << QStringLiteral("%1 BETWEEN %2 AND %3").arg(col).arg(a).arg(b);
    return "(" + o.join(" OR ") + ")";
  };
  auto condClaves = [&](const QString& col) {
    QString s = enLista(col, p.claves.numeros);
    if (!p.claves.serie.isEmpty()) s += " AND Serie = " + q(p.claves.serie);
    if (p.claves.ejercicio) s += " AND Ejer = " + QString::number(p.claves.ejercicio);
    return s;
  };
  const long long clienteDesde = numero(p.clienteDesde);
  const QString condClientes =
      QStringLiteral("Cli_cod >= %1").arg(clienteDesde) +
      (p.clienteHasta.trimmed().isEmpty() ? QString() : QStringLiteral(" AND Cli_cod <= %1").arg(numero(p.clienteHasta)));
  const QString desdeFecha = db::dateLiteral(f1), hastaFecha = db::dateLiteral(f2.addDays(1));

  QString cabecera, lineas;
  switch (modo) {
    case Cert:
      cabecera = "Fac_cod = 0" + anos;
      lineas = "Fac_cod = 0" + anos;
      break;
    case Claves:
      cabecera = condClaves("Fac_cod") + anos;
      lineas = condClaves("Fac_cod") + anos;
      break;
    case Lista:
      cabecera = condLista("Fac_cod") + condSerie("Serie") + " AND Fac_fec >= " +
                 db::dateLiteral(QDate(anoTrabajo, 1, 1)) + " AND Fac_fec < " +
                 db::dateLiteral(QDate(anoTrabajo + 1, 1, 1)) + anos;
      lineas = condLista("Fac_cod") + condSerie("Serie") + anos;
      break;
    case Rango: {
      const QString numeros =
          QStringLiteral("Fac_cod BETWEEN %1 AND %2").arg(numero(p.facturaDesde)).arg(numero(p.facturaHasta));
      cabecera = numeros + condSerie("Serie") + " AND Fac_fec >= " + desdeFecha + " AND Fac_fec < " + hastaFecha +
                 " AND " + condClientes + anos;
      if (p.colaborador.trimmed() != QLatin1String("0") && !p.colaborador.trimmed().isEmpty())
        cabecera += QStringLiteral(" AND Fac_Colab = %1").arg(numero(p.colaborador));
      lineas = numeros + condSerie("Serie") + anos;
      break;
    }
  }

  if (uso == Uso::LecturaLineas)
    return "SELECT Fac_cod, Serie, Ejer, fac_iva, Con_cod, Fac_can FROM LinFac WHERE " + lineas;
  if (uso == Uso::LecturaCabeceras) {
    QStringList l{QStringLiteral("Fac_cod"), QStringLiteral("Serie"), QStringLiteral("Ejer")};
    // The client's VAT kind matters only where a special regime may apply.
    l << (MMain::GestionProveedores.trimmed() == QLatin1String("S")
              ? "(SELECT CASE WHEN " + nz("Clientes.Cli_TIVA") +
                    " = '' THEN '1' ELSE Clientes.Cli_TIVA END FROM Clientes WHERE Clientes.Cli_cod = CabFac.Cli_cod)"
              : QStringLiteral("'1'"));
    for (const char* r : kTiposBase) l << QStringLiteral("fac_bas%1").arg(QLatin1String(r));
    for (const char* r : kTiposCuota) l << QStringLiteral("fac_cuo%1").arg(QLatin1String(r));
    for (const char* r : kTiposCuota) l << QStringLiteral("fac_rec%1").arg(QLatin1String(r));
    return "SELECT " + l.join(", ") + " FROM CabFac WHERE " + cabecera;
  }

  // Client set: mailing-address person; client range except in list mode.
  QStringList condCli;
  if (modo != Lista) condCli << "Clientes." + condClientes;
  if (!p.claseImpresion.trimmed().isEmpty()) condCli << "Clientes.Cli_ClaImp = " + q(p.claseImpresion.trimmed());
  if (p.bancoEmpresa != 0) condCli << QStringLiteral("Clientes.Cli_bemp = %1").arg(p.bancoEmpresa);
  const QString ndirEnvio =
      "CASE WHEN Clientes.Cli_IFDirEnv = 'S' THEN Clientes.Cli_NDirEnv ELSE Clientes.Cli_NDirCli END";
  const QString cli =
      "(SELECT Clientes.Cli_cod, Clientes.cli_cod2, Clientes.Cli_Tipo, Clientes.Cli_Nif AS NifCli, Clientes.Cli_ban, "
      "Clientes.Cli_cta, Clientes.Iban AS IbanCli, Clientes.Bic AS BicCli, Clientes.Cli_ser, Clientes.Cli_Ret, "
      "Clientes.Cli_TIVA, Clientes.Cli_pago, Clientes.Cli_PCon, Clientes.Cli_ccta, Clientes.Cli_Refer1, "
      "Clientes.Cli_Refer2, Clientes.Cli_Comen, Clientes.Cli_CodOrgGes, Clientes.Cli_DesOrgGes, "
      "Clientes.Cli_CodOfiCon, Clientes.Cli_DesOfiCon, Clientes.Cli_CodUniTra, Clientes.Cli_DesUniTra, "
      "Clientes.Cli_CodOrgPro, Clientes.Cli_DesOrgPro, " +
      ndirEnvio +
      " AS NDirEnvio, D.dir_ape1, D.dir_ape2, D.dir_nom, D.Dir_Raz, D.Dir_sig, D.Dir_dom, D.dir_num, D.Dir_pis, "
      "D.Dir_pue, D.Dir_esc, D.Dir_cpo, D.dir_zip, D.Dir_pob, D.Dir_pro, D.Dir_tel, D.Dir_email, D.dir_pais, "
      "D.Dir_Pueblo FROM Clientes INNER JOIN Rakoval.dbo.DirCon D ON D.Dir_Nif = Clientes.Cli_Nif AND D.Dir_NDir = " +
      ndirEnvio + (condCli.isEmpty() ? QString() : " WHERE " + condCli.join(" AND ")) + ") Cli";
  const QString cliFis =
      "(SELECT Clientes.Cli_cod AS CodFis, P.Dir_NDir AS NDirPrin, P.Dir_Raz, P.Dir_sig, P.Dir_dom, P.dir_num, "
      "P.Dir_pis, P.Dir_pue, P.Dir_esc, P.Dir_cpo, P.dir_zip, P.Dir_pob, P.Dir_pro, P.Dir_tel, P.Dir_email, "
      "P.Dir_Pueblo FROM Clientes INNER JOIN Rakoval.dbo.DirCon P ON P.Dir_Nif = Clientes.Cli_Nif AND P.Dir_Prin = 'S'" +
      (modo != Lista ? " WHERE Clientes." + condClientes : QString()) + ") CliFis";
  QString condAge = "Clientes.Cli_Cola = 1";
  if (p.colaborador.trimmed() != QLatin1String("0") && !p.colaborador.trimmed().isEmpty())
    condAge += QStringLiteral(" AND Clientes.Cli_cod = %1").arg(numero(p.colaborador));
  const QString age = "(SELECT Clientes.Cli_cod AS CodAge, " +
                      cat({nz("A.dir_ape1"), "' '", nz("A.dir_ape2"), "' '", nz("A.dir_nom")}) +
                      " AS NomAge FROM Clientes INNER JOIN Rakoval.dbo.DirCon A ON A.Dir_Nif = Clientes.Cli_Nif AND "
                      "A.Dir_NDir = Clientes.Cli_NDirCli WHERE " +
                      condAge + ") Age";
  const QString bEmp =
      "(SELECT BancosE.emp_numban, BancosE.emp_ban, BancosE.emp_cta, BancosE.iban AS IbanEmp, BancosE.bic AS BicEmp, "
      "B.Ban_Nom AS NomBanEmp, B.Ban_Ofi AS OfiBanEmp FROM empresas.dbo.BancosE BancosE LEFT JOIN "
      "empresas.dbo.Bancos B ON B.Ban_cod = BancosE.emp_ban WHERE BancosE.emp_cod = " +
      empresa + ") BEmp";
  const QString dEmp =
      "(SELECT E.emp_cod, E.emp_cif, E.Emp_Reg, E.Lop1, E.emp_tomo, E.emp_folio, E.emp_hoja, E.emp_regmer, "
      "E.emp_reglibro, E.emp_regsec, E.emp_regotros, E.Emp_CriCP, P.dir_ape1, P.dir_ape2, P.dir_nom, P.Dir_Raz, "
      "P.Dir_sig, P.Dir_dom, P.dir_num, P.Dir_pis, P.Dir_pue, P.Dir_esc, P.Dir_cpo, P.Dir_pob, P.Dir_pro, P.Dir_tel, "
      "P.Dir_fax, P.Dir_email, P.dir_Web, P.Dir_Pueblo, P.dir_pais FROM empresas.dbo.Empresas E LEFT JOIN "
      "Rakoval.dbo.DirCon P ON P.Dir_Nif = E.emp_cif AND P.Dir_NDir = E.emp_ndir WHERE E.emp_cod = " +
      empresa + ") DEmp";

  // Registry and data-protection texts: the personal layout's own, else the company's.
  QString registro = "DEmp.Emp_Reg", lop = "LTRIM(DEmp.Lop1)";
  if (auto t = TextosFormatoPersonal(formato)) {
    registro = q(t->first);
    lop = q(t->second);
  }

  const QString sBas = "(COALESCE(CFac.fac_bas21,0) + COALESCE(CFac.fac_bas18,0) + COALESCE(CFac.fac_bas16,0) + "
                       "COALESCE(CFac.fac_bas10,0) + COALESCE(CFac.fac_bas8,0) + COALESCE(CFac.fac_bas7,0) + "
                       "COALESCE(CFac.fac_bas4,0) + COALESCE(CFac.fac_bas0,0))";
  const QString sCuo = "(COALESCE(CFac.fac_cuo21,0) + COALESCE(CFac.fac_cuo18,0) + COALESCE(CFac.fac_cuo16,0) + "
                       "COALESCE(CFac.fac_cuo10,0) + COALESCE(CFac.fac_cuo8,0) + COALESCE(CFac.fac_cuo7,0) + "
                       "COALESCE(CFac.fac_cuo4,0))";
  QString porIva;
  if (!igic) {
    QString base = "CASE WHEN " + sBas + " = 0 THEN '0'";
    for (const char* r : {"21", "18", "16", "10", "8", "7", "4", "0"})
      base += QStringLiteral(" WHEN CFac.fac_bas%1 = %2 THEN '%1'").arg(QLatin1String(r), sBas);
    base += " ELSE 'VAR' END";
    porIva = "CASE WHEN " + nz("Cli.Cli_TIVA") + " = '4' THEN CASE " + base +
             " WHEN '21' THEN '12' WHEN '18' THEN '10' WHEN '16' THEN '9' WHEN '10' THEN '10,5' WHEN '7' THEN '7,5' "
             "WHEN '8' THEN '8,5' ELSE " +
             base + " END ELSE " + base + " END";
  } else {
    const QString sIgic = "(COALESCE(CFac.fac_bas18,0) + COALESCE(CFac.fac_bas16,0) + COALESCE(CFac.fac_bas8,0) + "
                          "COALESCE(CFac.fac_bas7,0) + COALESCE(CFac.fac_bas4,0) + COALESCE(CFac.fac_bas0,0))";
    auto tipo = [](const QString& r) {
      return ModSQL::RedondeoSql("COALESCE(CFac.fac_cuo" + r + ",0) * 100 / CFac.fac_bas" + r, 1);
    };
    porIva = "CASE WHEN " + sIgic + " = 0 THEN '0' WHEN CFac.fac_bas18 = " + sIgic + " THEN CASE WHEN " + tipo("18") +
             " < 13.5 THEN '13,00' WHEN " + tipo("18") + " < 14.9 THEN '13,5' ELSE '15,00' END WHEN CFac.fac_bas16 = " +
             sIgic + " THEN CASE WHEN " + tipo("16") + " < 9.5 THEN '9,00' ELSE '9,5' END WHEN CFac.fac_bas8 = " + sIgic +
             " THEN CASE WHEN " + tipo("8") + " < 6 THEN '5,00' WHEN " + tipo("8") +
             " < 6.90 THEN '6,5' ELSE '7,00' END WHEN CFac.fac_bas7 = " + sIgic + " THEN CASE WHEN " + tipo("7") +
             " < 3 THEN '2,00' ELSE '3,00' END WHEN CFac.fac_bas4 = " + sIgic + " THEN '0' WHEN CFac.fac_bas0 = " +
             sIgic + " THEN '0' ELSE 'VAR' END";
  }

  const QString trans = "(Cli.Cli_pago = 33 OR Cli.Cli_ban LIKE 'TRANS%')";
  const QString misma = "(CliFis.NDirPrin = Cli.NDirEnvio)";
  const QString cpoCli = "CASE WHEN " + nz("Cli.dir_zip") + " <> '' THEN Cli.dir_zip ELSE Cli.Dir_cpo END";
  auto fisCalle = [&](const QString& envio, const QString& fis) {
    return "CASE WHEN " + misma + " THEN " + nz("Cli." + envio) + " WHEN CliFis.CodFis IS NOT NULL THEN " +
           nz("CliFis." + fis) + " END";
  };
  auto fisOtro = [&](const QString& envio, const QString& fis) {
    return "CASE WHEN " + misma + " THEN " + envio + " ELSE " + fis + " END";
  };
  auto si = [](const QString& col, const QString& texto) {
    return "CASE WHEN " + nz(col) + " <> '' THEN " + texto + " ELSE '' END";
  };

  QStringList c;  // the columns, in their order
  c << "CFac.Fac_cod AS Fac_cod" << "CFac.Fac_fec AS FecFac" << "CFac.Serie AS Serie" << "CFac.Ejer AS Ejer"
    << "CFac.Cli_cod AS cli_cod";
  if (formato == QLatin1String("F548") || formato == QLatin1String("F497")) c << "Cli.cli_cod2 AS cli_cod2";
  c << "CFac.Fac_ven AS fac_ven" << "CFac.Fac_Colab AS fac_Colab" << sBas + " AS SBasIva"
    << (uso == Uso::FilasConDesglose ? "COALESCE(Dsg.SCuoIva, " + db::importes::redondeoSql(sCuo, 2) + ")"
                                     : db::importes::redondeoSql(sCuo, 2)) +
           " AS SCuoIva"
    << "(COALESCE(CFac.fac_rec21,0) + COALESCE(CFac.fac_rec18,0) + COALESCE(CFac.fac_rec16,0) + "
       "COALESCE(CFac.fac_rec10,0) + COALESCE(CFac.fac_rec8,0) + COALESCE(CFac.fac_rec7,0) + COALESCE(CFac.fac_rec4,0)) "
       "AS SRec"
    << "(COALESCE(CFac.fac_br21,0) + COALESCE(CFac.fac_br18,0) + COALESCE(CFac.fac_br16,0) + COALESCE(CFac.fac_br10,0) "
       "+ COALESCE(CFac.fac_br8,0) + COALESCE(CFac.fac_br7,0) + COALESCE(CFac.fac_br4,0) + COALESCE(CFac.fac_br0,0)) "
       "AS BasRet"
    << "CFac.Fac_Bas AS SumBas";
  for (const char* r : {"21", "18", "16", "10", "8", "7"}) c << QStringLiteral("CFac.fac_bas%1 AS fac_bas%1").arg(r);
  c << "(COALESCE(CFac.Fac_tot,0) - COALESCE(CFac.Fac_Ent,0)) AS TotPagar" << "CFac.Fac_Ent AS Entregas"
    << "CFac.fac_bas4 AS fac_bas4" << "CFac.fac_bas0 AS fac_bas0" << "CFac.fac_cuo21 AS fac_cuo21"
    << "CFac.fac_cuo18 AS fac_cuo18" << "CFac.fac_cuo16 AS fac_cuo16" << "CFac.fac_rec18 AS fac_Rec18"
    << "CFac.fac_rec16 AS fac_Rec16" << "CFac.fac_cuo8 AS fac_cuo8" << "CFac.fac_cuo10 AS fac_cuo10"
    << "CFac.fac_cuo7 AS fac_cuo7" << "CFac.fac_rec8 AS fac_Rec8" << "CFac.fac_rec7 AS fac_Rec7"
    << "CFac.fac_cuo4 AS fac_cuo4" << "CFac.fac_rec4 AS fac_Rec4" << "CFac.fac_rec21 AS fac_Rec21"
    << "CFac.fac_rec10 AS fac_Rec10" << "CFac.Fac_Ent AS fac_ent" << "CFac.Fac_dto AS TotDto"
    << "CASE WHEN CFac.Fac_Rec = 0 THEN " +
           ComunF::SuplidosDudereaSql(QStringLiteral("CFac.Serie"), QStringLiteral("CFac.Fac_cod"),
                                      QStringLiteral("CFac.Ejer")) +
           " ELSE CFac.Fac_Rec END AS TotRec"
    << "CFac.Fac_Ret AS TotRet" << "CFac.Fac_tot AS TotFac" << "CFac.Fac_TVenta AS fac_TVenta"
    << "CFac.Fac_TVentaTexto AS fac_TVentaTexto" << porIva + " AS PorIva" << "CFac.Fac_Exp AS Fac_Exp"
    << "DFac.Fac_dia AS Fac_dia" << "DFac.Fac_can AS Fac_can" << "DFac.Fac_des AS Fac_des"
    << "DFac.Fac_dto AS Fac_dto" << "DFac.fac_iva AS Fac_iva" << "DFac.Fac_sup AS Fac_Sup"
    << "DFac.Con_cod AS Con_Cod" << "DFac.Fac_cuo AS Fac_Cuo" << "DFac.Fac_rec AS Fac_rec"
    << "DFac.Fac_cdto AS Fac_CDto";
  // A line's amounts as the invoice keeps them (its amount, discount and
  // base at the company's decimals), never worked out again from its price:
  // the lines of a page add up to the bases the header holds. In fee mode the
  // line's amount carries its fees as the totals count them, each line's fee
  // times its quantity to the cent.
  if (tasas)
    c << "(COALESCE(DFac.Fac_bas,0) + COALESCE(DFac.Fac_rec,0)) AS BaseLin"
      << "(COALESCE(DFac.Fac_tli,0) + " +
             ModSQL::RedondeoSql(QStringLiteral("COALESCE(DFac.Fac_rec,0) * COALESCE(DFac.Fac_can,0)"), 2) +
             ") AS Totlin";
  else
    c << "DFac.Fac_bas AS BaseLin" << "DFac.Fac_tli AS Totlin";
  c << "(COALESCE(DFac.Fac_tli,0) + COALESCE(DFac.Fac_cuo,0) - COALESCE(DFac.Fac_cdto,0)) AS TotlinIVA"
    << "(COALESCE(DFac.Fac_bas,0) - COALESCE(DFac.Fac_bas,0) * COALESCE(DFac.Fac_dto,0) / 100) AS PrNeto"
    << "(COALESCE(DFac.Fac_tli,0) - COALESCE(DFac.Fac_cdto,0)) AS TotNeto";
  c << "SFac.Ser_Tipo AS TipSerie" << "SFac.Ser_Des AS DescSerie" << "Cli.Cli_Tipo AS Cli_tipo"
    << "CASE WHEN Cli.dir_pais IS NULL OR Cli.dir_pais = 'ES' THEN Cli.NifCli ELSE " +
           cat({"Cli.dir_pais", "'-'", nz("Cli.NifCli")}) + " END AS Cli_Nif"
    << cat({nz("Cli.dir_ape1"), "' '", nz("Cli.dir_ape2"), "' '", nz("Cli.dir_nom")}) + " AS Cli_Nom"
    << "Cli.Dir_Raz AS Cli_Raz" << nz("Cli.Dir_sig") + " AS Cli_Sig" << nz("Cli.Dir_dom") + " AS Cli_Dom"
    << nz("Cli.dir_num") + " AS cli_num" << nz("Cli.Dir_pis") + " AS cli_pis" << nz("Cli.Dir_pue") + " AS cli_pue"
    << nz("Cli.Dir_esc") + " AS Cli_esc" << cpoCli + " AS Cli_cpo" << "Cli.Dir_pob AS Cli_pob"
    << "Cli.Dir_pro AS Cli_pro" << "Cli.Dir_tel AS Cli_tel" << "Cli.Dir_email AS Dir_email"
    << "Cli.Cli_ban AS Cli_ban" << "Cli.Cli_cta AS Cli_cta" << "Cli.Cli_ser AS Cli_Ser" << "Cli.Cli_Ret AS Cli_ret";
  for (const char* k : {"CodOrgGes", "DesOrgGes", "CodOfiCon", "DesOfiCon", "CodUniTra", "DesUniTra", "CodOrgPro",
                        "DesOrgPro"})
    c << QStringLiteral("Cli.Cli_%1 AS Cli_%1").arg(QLatin1String(k));
  c << "CASE WHEN " + nz("Cli.Cli_TIVA") + " = '' THEN '1' ELSE Cli.Cli_TIVA END AS TIva" << "Cli.Cli_pago AS FPago"
    << "Age.NomAge AS NomAge" << nz("BCli.Ban_Nom") + " AS ban_Nom" << nz("BCli.Ban_Ofi") + " AS ban_Ofi"
    << nz("BCli.Ban_dir") + " AS ban_Dir" << nz("BCli.Ban_Pob") + " AS ban_Pob" << "BEmp.emp_ban AS BanEmp"
    << "BEmp.emp_cta AS CtaEmp" << "Cli.Cli_ccta AS cli_ccta"
    << "CASE WHEN " + trans + " THEN " + cat({"'Transferencia: '", "BEmp.NomBanEmp", "' - '", "BEmp.OfiBanEmp"}) +
           " WHEN ISNUMERIC(" + cat({"BEmp.emp_ban", "BEmp.emp_cta"}) + ") = 1 THEN " +
           cat({"BCli.Ban_Nom", "'-'", "BCli.Ban_Ofi"}) + " ELSE BEmp.NomBanEmp END AS FormaPago"
    << "CASE WHEN " + trans + " THEN CASE WHEN " + nz("BEmp.IbanEmp") + " <> '' THEN BEmp.IbanEmp ELSE " +
           cat({"BEmp.emp_ban", "'-'", "BEmp.emp_cta"}) + " END ELSE CASE WHEN " + nz("Cli.IbanCli") +
           " <> '' THEN Cli.IbanCli ELSE " + cat({"Cli.Cli_ban", "'-'", "Cli.Cli_cta"}) + " END END AS CCC"
    << "CASE WHEN " + trans +
           " THEN '' WHEN CFac.Fac_ven IS NULL THEN NULL WHEN YEAR(CFac.Fac_ven) <= 1900 THEN 'A LA VISTA' ELSE " +
           textoFecha("CFac.Fac_ven") + " END AS Vencimiento"
    << "CFac.Fac_est AS Estado" << "CFac.Fac_NumRecti AS NFRect" << "CFac.Fac_FechaRecti AS FecRect"
    << "DAux.DFA_Cod AS DFA_Cod" << nz("DAux.DFA_NPed") + " AS DFA_NPed" << nz("DAux.DFA_NAlb") + " AS DFA_NAlb"
    << nz("DAux.DFA_CObra") + " AS DFA_CObra" << nz("DAux.DFA_Texto") + " AS DFA_Texto"
    << "DAux.DFA_Notas AS DFA_Notas" << "DFac.Fac_Lin AS Fac_Lin";
  if (formato == QLatin1String("F103")) c << "Expe.Exp_des AS Exp_des";
  if (p.certificaciones)
    c << "CAST(0 AS INT) AS NumCert" << "CAST('' AS NVARCHAR(20)) AS NumCont"
      << "CAST('' AS NVARCHAR(60)) AS Promocion" << "CAST('' AS NVARCHAR(60)) AS Obra"
      << "CAST(0 AS FLOAT) AS BaseF" << "CAST(0 AS FLOAT) AS CuotaF" << "CAST(0 AS FLOAT) AS RetenF"
      << "CAST(0 AS FLOAT) AS TotalF";
  c << "DEmp.emp_cif AS CifEmp"
    << cat({nz("DEmp.dir_ape1"), "' '", nz("DEmp.dir_ape2"), "' '", nz("DEmp.dir_nom")}) + " AS NomEmp"
    << "DEmp.Dir_Raz AS RazEmp"
    << cat({nz("DEmp.Dir_sig"), "' '", nz("DEmp.Dir_dom"), si("DEmp.dir_num", cat({"', '", "DEmp.dir_num"})),
            si("DEmp.Dir_pis", cat({"', '", "DEmp.Dir_pis", "'º '", nz("DEmp.Dir_pue")})),
            si("DEmp.Dir_esc", cat({"'-'", "DEmp.Dir_esc"}))}) +
           " AS DirEmp"
    << cat({nz("DEmp.Dir_cpo"), "' '", nz("DEmp.Dir_pob")}) + " AS PobEmp" << "DEmp.Dir_pro AS ProEmp"
    << "DEmp.Dir_tel AS TelEmp" << "DEmp.Dir_fax AS FaxEmp" << "DEmp.Dir_email AS EmailEmp"
    << "DEmp.dir_Web AS httpEmp" << registro + " AS RegistroEmp" << lop + " AS LOPEmp";
  for (const char* k : {"tomo", "folio", "hoja", "regmer", "reglibro", "regsec", "regotros"})
    c << QStringLiteral("DEmp.emp_%1 AS emp_%1").arg(QLatin1String(k));
  c << "DEmp.dir_nom AS NombreE" << "DEmp.dir_ape1 AS Ape1E" << "DEmp.dir_ape2 AS Ape2E";
  if (ele || formato == QLatin1String("F524")) c << "DFac.fac_ret AS LinRet";
  c << "COALESCE(DEmp.Emp_CriCP,'N') AS CriCp"
    << "CASE WHEN " + trans + " THEN BEmp.BicEmp ELSE Cli.BicCli END AS Cli_Bic" << "Cli.Dir_Pueblo AS Cli_pueblo"
    << "DEmp.Dir_Pueblo AS EmpPueblo" << "Cli.Cli_PCon AS PCon";
  if (ele) {
    c << "DFac.fac_deslin AS DesLin" << "CFac.Fac_PerFecI AS Fac_PerFecI" << "CFac.Fac_PerFecF AS Fac_PerFecF"
      << "DFac.Fac_ExpFec AS Fac_ExpFec" << "DFac.Fac_ExpRef AS Fac_ExpRef" << "DFac.Fac_TipoOper AS Fac_TipoOper"
      << "DFac.Fac_DesOper AS Fac_DesOper" << "DFac.Fac_InfAdicional AS fac_InfAdicional";
    if (MMain::Ejercicio == QLatin1String("2020")) c << "DFac.Fac_oper AS Fac_oper";
    c << "Cli.dir_pais AS PaisCli" << "DEmp.dir_pais AS PaisEmp";
  }
  if (p.totalAcumulado)
    c << "CASE WHEN SFac.Ser_Tipo IN ('P','B') THEN 0 ELSE TFac.SumAcum END AS TotAcum";
  else
    c << "CAST(0 AS FLOAT) AS TotAcum";
  c << fisCalle("Dir_sig", "Dir_sig") + " AS SigFis" << fisCalle("Dir_dom", "Dir_dom") + " AS DomFis"
    << fisCalle("dir_num", "dir_num") + " AS NumFis" << fisCalle("Dir_pis", "Dir_pis") + " AS PisFis"
    << fisCalle("Dir_pue", "Dir_pue") + " AS PueFis" << fisCalle("Dir_esc", "Dir_esc") + " AS EscFis"
    << "CASE WHEN " + misma + " THEN " + cpoCli + " WHEN " + nz("CliFis.dir_zip") +
           " <> '' THEN CliFis.dir_zip ELSE CliFis.Dir_cpo END AS CpoFis"
    << fisOtro("Cli.Dir_pob", "CliFis.Dir_pob") + " AS PobFis" << fisOtro("Cli.Dir_pro", "CliFis.Dir_pro") + " AS ProFis"
    << fisOtro("Cli.Dir_Pueblo", "CliFis.Dir_Pueblo") + " AS PuebloFis"
    << fisOtro("Cli.Dir_email", "CliFis.Dir_email") + " AS EmailFis"
    << fisOtro("Cli.Dir_tel", "CliFis.Dir_tel") + " AS TelFis" << fisOtro("Cli.Dir_Raz", "CliFis.Dir_Raz") + " AS RazFis"
    << "CASE WHEN " + misma + " THEN 'S' ELSE 'N' END AS MismaDireccion" << "Cli.Cli_Refer1 AS Cli_Refer1"
    << "Cli.Cli_Refer2 AS Cli_Refer2" << "Cli.Cli_Comen AS Cli_Comen";
  if (formato == QLatin1String("F72")) c << "CFac.Fac_fec AS fac_fec" << "DFac.Fac_tli AS Fac_Tli";

  const bool porNombre = p.orden.trimmed().toUpper() == QLatin1String("NOMBRE");
  const QString nombre = cat({nz("Cli.dir_ape1"), "' '", nz("Cli.dir_ape2"), "' '", nz("Cli.dir_nom")});
  const QString orden = (porNombre ? nombre + ", " : QString()) + "CFac.Fac_cod, CFac.Serie, CFac.Ejer, DFac.Fac_Lin";
  c << "ROW_NUMBER() OVER (ORDER BY " + orden + ") AS OrdenFila";
  // After the others, which keep their places: the breakdown as printed
  // (kDesglose's where it holds the invoice, else the header's own figures;
  // at its defaults for the plain rows): the quotas and bases by rate
  // squared with the invoice's, the rates of the lines and their surcharge
  // rates, the surcharges squared with theirs.
  QStringList desglose;
  const bool impreso = uso == Uso::FilasImpresas || uso == Uso::FilasConDesglose;
  const bool conDesglose = uso == Uso::FilasConDesglose;
  auto columna = [&](const QString& n, const QString& omision, const QString& propio) {
    QString valor = impreso ? propio : omision;
    if (conDesglose) valor = "CASE WHEN Dsg.Fac_cod IS NULL THEN " + valor + " ELSE Dsg." + n + " END";
    desglose << "CAST(" + valor + " AS FLOAT) AS " + n;
  };
  auto importe = [&](const char* nombre, const char* campo, const char* r) {
    columna(QLatin1String(nombre) + QLatin1String(r), QStringLiteral("0"),
            QStringLiteral("COALESCE(CFac.%1%2,0)").arg(QLatin1String(campo), QLatin1String(r)));
  };
  // A rate the header alone gives, as tipoPorOmision and recargoPorOmision.
  auto tipo = [&](const char* nombre, std::size_t i, bool recargo) {
    const QString r = QLatin1String(kTiposCuota[i]);
    const auto v = recargo ? recargoPorOmision(i, 1, 1) : tipoPorOmision(i, 1);
    QString propio = QStringLiteral("NULL");
    if (v)
      propio = "CASE WHEN COALESCE(CFac.fac_bas" + r + ",0) <> 0" +
               (recargo ? " AND COALESCE(CFac.fac_rec" + r + ",0) <> 0" : QString()) + " THEN " +
               QString::number(*v, 'g', 17) + " END";
    columna(QLatin1String(nombre) + r, QStringLiteral("NULL"), propio);
  };
  for (const char* r : kTiposCuota) importe("CuoImp", "fac_cuo", r);
  for (const char* r : kTiposBase) importe("BasImp", "fac_bas", r);
  for (std::size_t i = 0; i < std::size(kTiposCuota); ++i) tipo("TipIva", i, false);
  for (std::size_t i = 0; i < std::size(kTiposCuota); ++i) tipo("TipRec", i, true);
  for (const char* r : kTiposCuota) importe("RecImp", "fac_rec", r);
  c << desglose;

  if (uso == Uso::CreaDesglose)
    return "SELECT CFac.Fac_cod AS Fac_cod, CFac.Serie AS Serie, CFac.Ejer AS Ejer, " +
           db::importes::redondeoSql(sCuo, 2) + " AS SCuoIva, " + desglose.join(", ") + " FROM CabFac CFac WHERE 1 = 0";

  QString s = "SELECT " + c.join(", ") + " FROM (SELECT CabFac.*, " + empresa +
              " AS NumEmp FROM CabFac WHERE " + cabecera + ") CFac";
  if (p.totalAcumulado) {
    s += " LEFT JOIN (SELECT C.Cli_cod AS CodAcum, SUM(" + db::importes::redondeoSql("COALESCE(C.Fac_tot,0)", 2) +
         ") AS SumAcum FROM CabFac C "
         "INNER JOIN empresas.dbo.Series S ON S.Ser_Serie = C.Serie AND S.Ejer = C.Ejer AND S.Emp = " +
         empresa + " WHERE C.Ejer = " + QString::number(anoTrabajo) +
         " AND C.Fac_fec >= " + db::dateLiteral(QDate(anoTrabajo, 1, 1)) + " AND C.Fac_fec < " + hastaFecha +
         " AND " + nz("S.Ser_Tipo") + " NOT IN ('B','P') AND C." + condClientes +
         " GROUP BY C.Cli_cod) TFac ON TFac.CodAcum = CFac.Cli_cod";
  }
  s += " INNER JOIN (SELECT * FROM LinFac WHERE " + lineas +
       ") DFac ON DFac.Fac_cod = CFac.Fac_cod AND DFac.Serie = CFac.Serie AND DFac.Ejer = CFac.Ejer";
  s += " INNER JOIN (SELECT * FROM empresas.dbo.Series WHERE Emp = " + empresa +
       (modo == Cert ? QString() : anos) + ") SFac ON SFac.Ser_Serie = CFac.Serie AND SFac.Ejer = CFac.Ejer";
  s += " INNER JOIN " + cli + " ON Cli.Cli_cod = CFac.Cli_cod";
  s += " LEFT JOIN " + cliFis + " ON CliFis.CodFis = CFac.Cli_cod";
  s += " LEFT JOIN " + age + " ON Age.CodAge = CFac.Fac_Colab";
  s += " LEFT JOIN empresas.dbo.Bancos BCli ON BCli.Ban_cod = Cli.Cli_ban";
  s += " LEFT JOIN " + bEmp + " ON BEmp.emp_numban = CFac.Fac_ban";
  s += " LEFT JOIN (SELECT * FROM DatFacAux WHERE 1 = 1" + anos +
       ") DAux ON DAux.DFA_Cod = CFac.Fac_cod AND DAux.Serie = CFac.Serie AND DAux.Ejer = CFac.Ejer";
  s += " LEFT JOIN " + dEmp + " ON DEmp.emp_cod = CFac.NumEmp";
  if (formato == QLatin1String("F103")) s += " LEFT JOIN Expedien Expe ON Expe.Exp_num = CFac.Fac_Exp";
  if (conDesglose)
    s += " LEFT JOIN " + kDesglose +
         " Dsg ON Dsg.Fac_cod = CFac.Fac_cod AND Dsg.Serie = CFac.Serie AND Dsg.Ejer = CFac.Ejer";
  s += " ORDER BY " + orden;
  return s;
}

}  // namespace

QString SelectListaZerorivu(const Peticion& p) { return armaSelect(p, Uso::Filas); }

QString ConsultaListaZerorivu(const Peticion& p) {
  const QString select = SelectListaZerorivu(p);
  const QString destino = TablaFacturas(p.formato, p.tipoSalida);
  return destino.isEmpty() ? select : db::createTableAs(Tabla(destino), select);
}

namespace {

// One invoice of the selection: its key, its header's breakdown and the
// rates its counted lines carry in each bucket.
struct DesgloseLeido {
  db::Params clave;
  bool especial = false;
  bool conLineas = false;
  std::vector<double> bases, cuotas, recargos;
  std::array<std::optional<double>, RutComu::NumTramos> tipos{};
};

double numeroDe(const QVariant& v) { return TorRCom::NumeroNoNulo(v).toDouble(); }

// An invoice's key as the reads give it: number, series, year.
struct Clave {
  qlonglong numero, ejercicio;
  QString serie;
  bool operator==(const Clave&) const = default;
};
size_t qHash(const Clave& k, size_t semilla = 0) { return qHashMulti(semilla, k.numero, k.serie, k.ejercicio); }
Clave claveDe(const db::Recordset& rs) {
  return {rs.value(0).toLongLong(), rs.value(2).toLongLong(), rs.value(1).toString()};
}

// The headers of the selection (key, the client's VAT kind, bases, quotas and
// surcharges), then its lines (key, rate, concept, quantity), each read once.
std::vector<DesgloseLeido> leeDesgloses(db::Connection& c, const Peticion& p) {
  const int nb = int(std::size(kTiposBase)), nc = int(std::size(kTiposCuota));
  const bool especialPosible = MMain::GestionProveedores.trimmed() == QLatin1String("S");
  std::vector<DesgloseLeido> leidas;
  QHash<Clave, std::size_t> donde;
  for (auto rs = c.query(armaSelect(p, Uso::LecturaCabeceras)); !rs->eof(); rs->moveNext()) {
    DesgloseLeido d;
    d.clave = db::Params{rs->value(0), rs->value(1), rs->value(2)};
    d.especial = especialPosible && numeroDe(rs->value(3)) == 4;
    for (int i = 0; i < nb; ++i) d.bases.push_back(numeroDe(rs->value(4 + i)));
    for (int i = 0; i < nc; ++i) d.cuotas.push_back(numeroDe(rs->value(4 + nb + i)));
    for (int i = 0; i < nc; ++i) d.recargos.push_back(numeroDe(rs->value(4 + nb + nc + i)));
    donde.insert(claveDe(*rs), leidas.size());
    leidas.push_back(std::move(d));
  }
  for (auto rs = c.query(armaSelect(p, Uso::LecturaLineas)); !rs->eof(); rs->moveNext()) {
    const auto it = donde.constFind(claveDe(*rs));
    if (it == donde.cend()) continue;
    DesgloseLeido& d = leidas[*it];
    d.conLineas = true;
    // The lines the totals count file their rate in their bucket, as the
    // totals did; a bucket of two rates (21 and 12) shows the larger.
    const QVariant iva = rs->value(3);
    if (iva.isNull() || numeroDe(rs->value(4)) == 9999 || numeroDe(rs->value(5)) == 0) continue;
    const double tipo = iva.toDouble();
    if (const auto t = RutComu::TramoDeTipo(tipo, MMain::EmpresaIgic, d.especial)) {
      auto& hay = d.tipos[std::size_t(*t)];
      if (!hay || tipo > *hay) hay = tipo;
    }
  }
  return leidas;
}

double suma(const std::vector<double>& v) {
  double s = 0;
  for (const double x : v) s += x;
  return s;
}

// One figure of the printed breakdown: none where the column prints NULL.
using Cifra = std::optional<double>;

// Bit for bit: the engine copies the header's figure as it is stored.
bool misma(const Cifra& a, const Cifra& b) {
  return a.has_value() == b.has_value() && (!a || (*a == *b && std::signbit(*a) == std::signbit(*b)));
}

// The breakdown an invoice prints, in kDesglose's column order after its key:
// the quotas and bases by rate squared with the invoice's to the cent, the
// rates of its lines and of their surcharges, the surcharges squared.
std::vector<Cifra> desgloseImpreso(const DesgloseLeido& d) {
  // Each bucket's rate: that of its lines; where none says it (a header
  // without such lines) the bucket's own, only to order the cents.
  std::vector<double> tiposBase;
  for (const RutComu::Tramo t : kTramoBase)
    tiposBase.push_back(d.tipos[std::size_t(t)].value_or(RutComu::kTipoTramo[std::size_t(t)]));
  const std::vector<double> tiposCuota(tiposBase.begin(), tiposBase.end() - 1);
  // What each rate shows to the cent adds up to the invoice's figure, the
  // sum of what is kept to the cent; the cent goes to the largest rate.
  std::vector<Cifra> v;
  for (const double x : TorRCom::CuadraConTotal(d.cuotas, TorRCom::Redondea(suma(d.cuotas), 2), tiposCuota))
    v.emplace_back(x);
  for (const double x : TorRCom::CuadraConTotal(d.bases, TorRCom::Redondea(suma(d.bases), 2), tiposBase))
    v.emplace_back(x);
  for (std::size_t i = 0; i + 1 < std::size(kTramoBase); ++i) v.push_back(d.tipos[std::size_t(kTramoBase[i])]);
  for (std::size_t i = 0; i + 1 < std::size(kTramoBase); ++i) {
    const auto& tipo = d.tipos[std::size_t(kTramoBase[i])];
    const double r = tipo && recargoConTipo() && d.recargos[i] != 0
                         ? LineasDocumento::PorcentajeRecargoDeTipo(*tipo, MMain::EmpresaIgic)
                         : 0;
    v.push_back(r != 0 ? Cifra(r) : std::nullopt);
  }
  for (const double x : TorRCom::CuadraConTotal(d.recargos, TorRCom::Redondea(suma(d.recargos), 2), tiposCuota))
    v.emplace_back(x);
  return v;
}

// What the work table prints for an invoice kDesglose does not hold: the
// header's own figures (armaSelect's FilasImpresas).
std::vector<Cifra> desgloseDeCabecera(const DesgloseLeido& d) {
  std::vector<Cifra> v;
  for (const double x : d.cuotas) v.emplace_back(x);
  for (const double x : d.bases) v.emplace_back(x);
  for (std::size_t i = 0; i < d.cuotas.size(); ++i) v.push_back(tipoPorOmision(i, d.bases[i]));
  for (std::size_t i = 0; i < d.cuotas.size(); ++i) v.push_back(recargoPorOmision(i, d.bases[i], d.recargos[i]));
  for (const double x : d.recargos) v.emplace_back(x);
  return v;
}

// The squared breakdown of each invoice of the selection that prints other
// figures than its header's own (quotas not kept to the cent, a cent moved,
// a line's rate not its bucket's): only those need a row of kDesglose.
struct Impreso {
  db::Params clave;
  std::vector<Cifra> cifras;
  double cuota;
};
std::vector<Impreso> desglosesPropios(db::Connection& c, const Peticion& p) {
  std::vector<Impreso> propios;
  for (const DesgloseLeido& d : leeDesgloses(c, p)) {
    if (!d.conLineas) continue;  // prints no row
    std::vector<Cifra> v = desgloseImpreso(d);
    const std::vector<Cifra> cabecera = desgloseDeCabecera(d);
    if (std::equal(v.begin(), v.end(), cabecera.begin(), cabecera.end(), misma)) continue;
    propios.push_back({d.clave, std::move(v), TorRCom::Redondea(suma(d.cuotas), 2)});
  }
  return propios;
}

// Fills kDesglose: one row an invoice of `propios`.
void EscribeDesglose(db::Connection& c, const std::vector<Impreso>& propios) {
  QStringList cols{QStringLiteral("Fac_cod"), QStringLiteral("Serie"), QStringLiteral("Ejer")};
  for (const char* r : kTiposCuota) cols << QStringLiteral("CuoImp%1").arg(QLatin1String(r));
  for (const char* r : kTiposBase) cols << QStringLiteral("BasImp%1").arg(QLatin1String(r));
  for (const char* r : kTiposCuota) cols << QStringLiteral("TipIva%1").arg(QLatin1String(r));
  for (const char* r : kTiposCuota) cols << QStringLiteral("TipRec%1").arg(QLatin1String(r));
  for (const char* r : kTiposCuota) cols << QStringLiteral("RecImp%1").arg(QLatin1String(r));
  cols << QStringLiteral("SCuoIva");
  QStringList marcas;
  for (qsizetype i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
  auto pon = c.prepare("INSERT INTO " + kDesglose + " (" + cols.join(", ") + ") VALUES (" + marcas.join(',') + ")");
  // Inside the caller's transaction: the inserts go without waiting for
  // each answer, their failure reported at the latest by its commit.
  const db::QueuedWrites enCola(c);
  for (const Impreso& d : propios) {
    db::Params v{d.clave[0], d.clave[1], d.clave[2]};
    for (const Cifra& x : d.cifras) v << (x ? QVariant(*x) : QVariant());
    v << d.cuota;
    pon.run(v);
  }
}

}  // namespace

QString ConstruyeTablaFacturas(const Peticion& p) {
  // A bad selection stops before anything is dropped.
  armaSelect(p, Uso::LecturaLineas);
  const QString destino = Tabla(TablaFacturas(p.formato, p.tipoSalida));
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  // The server would compile these wide statements to machine code first,
  // which takes far longer than running them.
  if (c.engine() == db::Engine::PostgreSQL) c.execute(QStringLiteral("SET LOCAL jit = off"));
  // The printed breakdown is worked out first, so each row is written once,
  // whole; the temporary table goes with the transaction if it fails.
  const std::vector<Impreso> propios = desglosesPropios(c, p);
  if (!propios.empty()) {
    c.execute("CREATE TEMP TABLE " + kDesglose + " AS " + armaSelect(p, Uso::CreaDesglose));
    EscribeDesglose(c, propios);
  }
  BorraTabla(c, destino);
  c.execute(db::createTableAs(destino, armaSelect(p, propios.empty() ? Uso::FilasImpresas : Uso::FilasConDesglose)));
  if (!propios.empty()) c.execute("DROP TABLE " + kDesglose);
  t.commit();
  return destino;
}

}  // namespace Emitir
