#include "maintenance/UsosNif.h"

#include <QHash>
#include <QRegularExpression>
#include <functional>
#include <optional>

namespace PurgaNif {
namespace {

QString texto(const db::Recordset& rs, const QString& columna) {
  const QVariant v = rs.value(columna);
  if (v.isNull()) return {};
  return v.toString();
}

// One analysis: the lines it adds and whether it found anything.
class Analisis {
 public:
  Analisis(const Entorno& e, const QString& nif, NumeroDireccion ndir, bool rapida, QStandardItemModel* lista)
      : e_(e), nif_(nif), ndir_(ndir), rapida_(rapida), lista_(lista) {}

  // Runs the statement on its catalog. Quick: true at the first row. Full:
  // calls `fila` for every row; true when there was any row.
  bool pregunta(const QString& catalogo, const Sentencia& s, const std::function<void(const db::Recordset&)>& fila) {
    db::Connection& c = conexion(catalogo);
    // The values are bound: a source's text is the same for every address
    // and stays prepared on its connection.
    if (rapida_) return !c.query(s.sql + db::limit(1), s.valores)->eof();
    auto rs = c.query(s.sql, s.valores);
    bool hay = false;
    for (; !rs->eof(); rs->moveNext()) {
      hay = true;
      if (fila) fila(*rs);
    }
    return hay;
  }

  // The statements name their tables in full. On the server every catalog
  // is a schema of one database, so the environment's connection serves them
  // all; a catalog file of the embedded engine is asked on its own connection.
  db::Connection& conexion(const QString& catalogo) {
    if (!servidor_) {
      db::Connection& c = db::pooled(e_.cadena);
      servidor_ = c.engine() == db::Engine::PostgreSQL;
      if (*servidor_) return c;
    } else if (*servidor_) {
      return db::pooled(e_.cadena);
    }
    return db::pooled(CadenaCatalogo(e_.cadena, catalogo));
  }

  void linea(const QStringList& t) {
    if (lista_) AnadeLineaEstado(*lista_, t);
  }
  // A role's line only when its tax-number column holds the tax number as
  // given, letter by letter.
  bool esDelNif(const db::Recordset& rs, const QString& columna) const { return texto(rs, columna) == nif_; }

  const Entorno& e_;
  const QString nif_;
  const NumeroDireccion ndir_;
  const bool rapida_;
  QStandardItemModel* lista_;
  std::optional<bool> servidor_;
};

QString aplicacion(const QString& apli) {
  if (apli == QLatin1String("C")) return QStringLiteral("Conta");
  if (apli == QLatin1String("O")) return QStringLiteral("Estim");
  return {};
}

QString tipoMayor(const QString& cuenta) {
  if (cuenta.startsWith(QLatin1String("430")) || cuenta.startsWith(QLatin1String("440"))) return QStringLiteral("Clientes");
  if (cuenta.startsWith(u'5')) return QStringLiteral("Bancos");
  return QStringLiteral("Proveedores");
}

}  // namespace

void PreparaListaEstado(QStandardItemModel& lista) {
  lista.clear();
  lista.setColumnCount(9);
  lista.setHorizontalHeaderLabels({QString(), "Empresa", "NDir", "Cliente", "NDir", "Apte/Exped", "NDir", "Tipo", "Apli"});
}

void AnadeLineaEstado(QStandardItemModel& lista, const QStringList& t) {
  if (lista.columnCount() != 9) PreparaListaEstado(lista);
  QList<QStandardItem*> fila{new QStandardItem(QString::number(lista.rowCount() + 1))};
  for (int i = 0; i < 8; ++i) fila << new QStandardItem(i < t.size() ? t[i] : QString());
  lista.appendRow(fila);
}

namespace {
QString cadenaDeCatalogo(const QString& cadena, const QString& catalogo) {
  static const QRegularExpression re(QStringLiteral("(Initial Catalog\\s*=)[^;]*"),
                                     QRegularExpression::CaseInsensitiveOption);
  QString s = cadena;
  if (re.match(s).hasMatch()) return s.replace(re, QStringLiteral("\\1") + catalogo);
  return "Initial Catalog=" + catalogo + ";" + s;
}
}  // namespace

QString CadenaCatalogo(const QString& cadena, const QString& catalogo) {
  // An analysis asks the same few catalogs of one connection for every
  // statement: the strings already made are kept (for the last connection).
  thread_local QString deCadena;
  thread_local QHash<QString, QString> hechas;
  if (cadena != deCadena) {
    hechas.clear();
    deCadena = cadena;
  }
  const auto it = hechas.constFind(catalogo);
  if (it != hechas.constEnd()) return *it;
  QString r = cadenaDeCatalogo(cadena, catalogo);
  if (hechas.size() < 256) hechas.insert(catalogo, r);
  return r;
}

QStringList CatalogosRenta(const Entorno& e) {
  if (e.catalogos.leidos) return e.catalogos.rentas;
  return CatalogosExistentes(e.cadena, e.ejercicio, QStringLiteral("Renta"), 2010);
}
QStringList CatalogosNomina(const Entorno& e) {
  if (e.catalogos.leidos) return e.catalogos.nominas;
  return CatalogosExistentes(e.cadena, e.ejercicio, QStringLiteral("Nomina"), 2012);
}
bool ExisteModelos(const Entorno& e) {
  return e.catalogos.leidos ? e.catalogos.modelos : ExisteCatalogo(QStringLiteral("Modelos"), e.cadena);
}

bool BuscaUsosNif(const Entorno& e, const QString& nif, NumeroDireccion ndir, bool rapida, QStandardItemModel* lista) {
  if (!ndir && lista) PreparaListaEstado(*lista);
  if (rapida) lista = nullptr;
  Analisis a(e, nif, ndir, rapida, lista);
  bool usado = false;
  // A source answered: in quick mode the analysis ends there.
  auto hay = [&](bool encontrado) {
    usado = usado || encontrado;
    return rapida && usado;
  };

  // 1. accounting companies
  if (hay(a.pregunta("Rakoval", SqlEmpconta(nif, ndir, rapida), [&](const db::Recordset& r) {
        const QString emp = texto(r, "emp_cod"), apli = aplicacion(texto(r, "Apli"));
        if (a.esDelNif(r, "emp_cif")) a.linea({emp, texto(r, "ndir"), {}, {}, {}, texto(r, "ndir"), "Empresa", apli});
        if (a.esDelNif(r, "emp_NifRep"))
          a.linea({emp, texto(r, "ndirrep"), {}, {}, "Rep.", texto(r, "ndirrep"), "Empresa", apli});
        for (int i = 1; i <= 3; ++i)
          if (a.esDelNif(r, "Emp_Nifpo" + QString::number(i))) {
            const QString d = texto(r, "emp_Ndirpo" + QString::number(i));
            a.linea({emp, d, {}, {}, "Not." + QString::number(i), d, "Empresa", apli});
          }
      })))
    return true;
  // 2. co-owners
  if (hay(a.pregunta("Rakoval", SqlComuneros(nif, ndir, rapida), [&](const db::Recordset& r) {
        if (a.esDelNif(r, "Com_nif"))
          a.linea({texto(r, "Com_emp"), {}, texto(r, "com_Cod"), texto(r, "Com_ndir"), {}, {}, "Comunero",
                   aplicacion(texto(r, "Apli"))});
      })))
    return true;
  // 3. tax models
  if (ExisteModelos(e)) {
    for (const QString& t : TablasModelos())
      if (hay(a.pregunta("Modelos", SqlModelo(t, nif, ndir, rapida), [&](const db::Recordset& r) {
            if (a.esDelNif(r, "Cif"))
              a.linea({texto(r, "emp"), {}, {}, {}, texto(r, "Ano"), texto(r, "NDir"), "Mod " + t.mid(3),
                       aplicacion(texto(r, "Apli"))});
          })))
        return true;
    if (hay(a.pregunta("Modelos", SqlCuentasAnuales(nif, ndir, rapida), [&](const db::Recordset& r) {
          if (a.esDelNif(r, "Cif"))
            a.linea({texto(r, "emp"), {}, {}, {}, texto(r, "ano"), texto(r, "ndir"), "Cuentas Anuales", "Conta"});
          if (a.esDelNif(r, "NifPres"))
            a.linea({texto(r, "emp"), {}, {}, {}, texto(r, "ano"), texto(r, "NDirPres"), "Cuentas Anuales", "Conta"});
        })))
      return true;
  }
  // 4. income tax: every catalog of the span the kept address re-points
  for (const QString& renta : CatalogosRenta(e)) {
    if (hay(a.pregunta(renta, SqlRentaDeclarantes(renta, nif, ndir, rapida), [&](const db::Recordset& r) {
          if (!ndir) a.linea({{}, {}, texto(r, "Dec"), texto(r, "ndir"), {}, {}, "Declarante", "Renta"});
        })))
      return true;
    if (hay(a.pregunta(renta, SqlRentaFamiliares(renta, nif, ndir, rapida), [&](const db::Recordset& r) {
          if (!ndir) a.linea({{}, {}, texto(r, "fam_nif"), texto(r, "ndir"), texto(r, "Dec"), {}, "Familiares", "Renta"});
        })))
      return true;
  }
  // 5. payroll, year by year
  const QStringList nominas = CatalogosNomina(e);
  for (int y = e.ejercicio; y >= 2012; --y) {
    const QString nomina = "Nomina" + QString::number(y).right(2);
    if (!nominas.contains(nomina)) continue;
    const QString ano = QString::number(y);
    if (hay(a.pregunta(nomina, SqlNominaEmpresas(nomina, nif, ndir, rapida), [&](const db::Recordset& r) {
          if (a.esDelNif(r, "EmpCif"))
            a.linea({texto(r, "EmpCod"), {}, {}, {}, ano, texto(r, "NDir"), "Empresas", "Nómina"});
        })))
      return true;
    if (hay(a.pregunta(nomina, SqlNominaOperarios(nomina, nif, ndir, rapida), [&](const db::Recordset& r) {
          if (a.esDelNif(r, "Opedni"))
            a.linea({texto(r, "opeCod"), {}, {}, {}, ano, texto(r, "NDir"), "Operarios", "Nómina"});
        })))
      return true;
  }
  // 6. this program's companies: only a row that adds a line counts in full mode
  {
    bool cuenta = false;
    const bool alguna = a.pregunta("empresas", SqlEmpresas(nif, ndir, rapida), [&](const db::Recordset& r) {
      if (!a.esDelNif(r, "emp_cif")) return;
      if (ndir && r.value("emp_ndir").toLongLong() != *ndir) return;
      cuenta = true;
      a.linea({texto(r, "emp_cod"), texto(r, "emp_ndir"), {}, {}, {}, {}, "Empresas", "Morvan"});
    });
    if (hay(rapida ? alguna : cuenta)) return true;
  }
  // 7. every accounting and company database
  const bool conLineas = !ndir;
  for (const QString& base : e.catalogos.bases) {
    const ClaseCatalogo clase = Clase(base);
    if (clase == ClaseCatalogo::Contabilidad || clase == ClaseCatalogo::Estimacion) {
      const QString emp = QString::number(NumeroDeCatalogo(base));
      const QString apli = clase == ClaseCatalogo::Contabilidad ? QStringLiteral("Conta") : QStringLiteral("Estim");
      if (hay(a.pregunta(base, SqlMayor(base, nif, ndir, rapida), [&](const db::Recordset& r) {
            if (conLineas)
              a.linea({emp, {}, texto(r, "may_cuenta"), texto(r, "ndir"), {}, {}, tipoMayor(texto(r, "may_cuenta")), apli});
          })))
        return true;
      if (hay(a.pregunta(base, SqlDiario(base, nif, ndir, rapida), [&](const db::Recordset& r) {
            if (conLineas) a.linea({emp, {}, {}, {}, texto(r, "dia_asien"), texto(r, "ndir"), "Diario", apli});
          })))
        return true;
      if (hay(a.pregunta(base, SqlFijos(base, nif, ndir), [&](const db::Recordset& r) {
            if (conLineas) a.linea({emp, {}, {}, {}, texto(r, "Fij_cod"), texto(r, "Ndir"), "Astos Fijos", apli});
          })))
        return true;
    } else if (clase == ClaseCatalogo::Empresa) {
      const QString emp = base.mid(5);
      if (hay(a.pregunta(base, SqlClientes(base, nif, ndir, rapida), [&](const db::Recordset& r) {
            if (!conLineas) return;
            if (texto(r, "Cli_nif") == nif)
              a.linea({emp, {}, texto(r, "Cli_cod"), texto(r, "Cli_ndircli"), {}, {}, "Clientes", "Morvan"});
            else
              a.linea({emp, {}, texto(r, "Cli_cod"), texto(r, "Cli_ndirrep"), {}, {}, "Repres. Cli.", "Morvan"});
          })))
        return true;
      if (hay(a.pregunta(base, SqlDocBaja(base, nif, ndir, rapida), [&](const db::Recordset& r) {
            if (conLineas) a.linea({emp, {}, {}, {}, texto(r, "Baja_Exp"), texto(r, "Baja_NdirA"), "Bajas", "Morvan"});
          })))
        return true;
      static const char* const mat[][2] = {{"Mat_Nvend", "Mat_ndirv"},
                                           {"Mat_nif2T", "Mat_ndir2T"},
                                           {"Mat_nif3T", "Mat_ndir3T"},
                                           {"Mat_nifrenting", "Mat_ndirrenting"},
                                           {"Mat_nifCond", "Mat_ndirCond"}};
      if (hay(a.pregunta(base, SqlDocMat(base, nif, ndir, rapida), [&](const db::Recordset& r) {
            if (!conLineas) return;
            for (const auto& rol : mat)
              if (a.esDelNif(r, rol[0]))
                a.linea({emp, {}, {}, {}, texto(r, "Mat_exp"), texto(r, rol[1]), "Matriculaciones", "Morvan"});
          })))
        return true;
      static const char* const trans[][2] = {{"Trans_N2Comp", "Trans_ndir2c"},         {"Trans_ncvta", "Trans_ndircv"},
                                             {"Trans_nvend", "Trans_ndirv"},           {"Trans_n2vend", "Trans_ndir2v"},
                                             {"Trans_nifrenting", "Trans_ndirrenting"}, {"Trans_nifcond", "Trans_ndircond"},
                                             {"Trans_nifarrendador", "Trans_ndirarrendador"}};
      if (hay(a.pregunta(base, SqlDocTrans(base, nif, ndir, rapida), [&](const db::Recordset& r) {
            if (!conLineas) return;
            for (const auto& rol : trans)
              if (a.esDelNif(r, rol[0]))
                a.linea({emp, {}, {}, {}, texto(r, "Trans_Exp"), texto(r, rol[1]), "Transferencias", "Morvan"});
          })))
        return true;
    }
  }
  return usado;
}

}  // namespace PurgaNif
