#include "maintenance/DepuraNifs.h"

#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "maintenance/DireccionFija.h"
#include "parties/clsDirConBrelt.h"
#include "db/PooledRoute.h"

#include <algorithm>

namespace PurgaNif {
namespace {

const QString kTabla = QStringLiteral("Rakoval.dbo.DirCon");

// One unit of work on the register: on the embedded engine it locks only the
// file it writes (the guard's catalog stays free for the other programs).
class Unidad {
 public:
  explicit Unidad(db::Connection& c) : c_(c) { EmpiezaTransaccion(c_, c_.connectionString()); }
  ~Unidad() {
    if (c_.inTransaction()) {
      try {
        c_.rollback();
      } catch (const db::Error&) {
      }
    }
  }
  Unidad(const Unidad&) = delete;
  Unidad& operator=(const Unidad&) = delete;
  void confirma() { c_.commit(); }

 private:
  db::Connection& c_;
};

// A row as text, to compare what the chooser showed with what stands now.
QString huella(const std::vector<QVariant>& fila) {
  QStringList v;
  for (const QVariant& x : fila) v << (x.isNull() ? QStringLiteral("\x01") : x.toString());
  return v.join(QChar(0x02));
}
QString huella(const db::Recordset& rs) {
  std::vector<QVariant> fila;
  for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.value(i));
  return huella(fila);
}

}  // namespace

long long BorraSinNif(db::Connection& registro) {
  Unidad u(registro);
  const long long n = registro.execute("DELETE FROM " + kTabla + " WHERE LTRIM(RTRIM(IsNull(dir_nif,''))) = ''");
  u.confirma();
  return n;
}

std::vector<ParDuplicado> ParesDuplicados(db::Connection& registro) {
  std::vector<ParDuplicado> r;
  for (auto rs = registro.query("SELECT dir_nif, dir_ndir FROM " + kTabla +
                                " GROUP BY dir_nif, dir_ndir HAVING Count(dir_nif) > 1 ORDER BY dir_nif, dir_ndir");
       !rs->eof(); rs->moveNext())
    r.push_back({rs->value(0).toString(), std::int32_t(rs->value(1).toLongLong())});
  return r;
}

QString SentenciaPar() { return "SELECT * FROM " + kTabla + " WHERE Dir_Nif = ? AND dir_ndir = ?"; }

Resolucion ResuelvePar(const ParDuplicado& par, const Eleccion& eleccion) {
  if (eleccion.elegida >= eleccion.mostradas.size()) return Resolucion::Cambiado;
  // The register class writes on its connection string: routed here, the
  // deletion and its insert are one transaction.
  db::Connection c(MMain::ConexionEmpresasCopia);
  db::PooledRoute ruta(MMain::ConexionEmpresasCopia, c);
  Unidad u(c);
  c.lockNumbering(QStringLiteral("DirCon"));
  auto rs = c.query(SentenciaPar(), {par.nif, par.ndir});
  QStringList ahora, antes;
  for (; !rs->eof(); rs->moveNext()) ahora << huella(*rs);
  for (const auto& f : eleccion.mostradas) antes << huella(f);
  ahora.sort();
  antes.sort();
  if (ahora != antes) return Resolucion::Cambiado;
  const QString elegida = huella(eleccion.mostradas[eleccion.elegida]);
  rs->moveFirst();
  while (!rs->eof() && huella(*rs) != elegida) rs->moveNext();
  clsDirConBrelt d;
  d.CargaFila(*rs);
  c.execute("DELETE FROM " + kTabla + " WHERE Dir_Nif = ? AND dir_ndir = ?", {par.nif, par.ndir});
  d.Anadir = true;
  d.Grabar();
  u.confirma();
  return Resolucion::Resuelto;
}

QString ClavePais(db::Connection& comun, const QString& codigo) {
  auto rs = comun.query(QStringLiteral("SELECT Clave FROM Pais WHERE Codigo = ?"), {codigo});
  return rs->eof() || rs->value(0).isNull() ? QString() : rs->value(0).toString();
}

long long CorrigePaises(db::Connection& registro, db::Connection& comun) {
  // One lookup and one update per code: every row of a code gets the same key.
  QStringList codigos;
  for (auto rs = registro.query("SELECT DISTINCT dir_pais FROM " + kTabla + " WHERE IsNumeric(Dir_Pais) = 1");
       !rs->eof(); rs->moveNext())
    codigos << rs->value(0).toString();
  std::vector<std::pair<QString, QString>> claves;
  for (const QString& codigo : codigos) claves.emplace_back(codigo, ClavePais(comun, codigo));
  Unidad u(registro);
  // The counts are added up once every update is sent: on the server the
  // updates then go one after the other without a wait each.
  std::vector<db::Affected> cambiadas;
  cambiadas.reserve(claves.size());
  for (const auto& [codigo, clave] : claves)
    cambiadas.push_back(registro.execute("UPDATE " + kTabla + " SET dir_pais = ? WHERE dir_pais = ?", {clave, codigo}));
  long long n = 0;
  for (const db::Affected& a : cambiadas) n += a;
  u.confirma();
  return n;
}

NifsDepurados DepuraNifs(db::Connection& empresas, db::Connection& registro, db::Connection& comun,
                         const std::function<bool(const ParDuplicado&)>& elige) {
  NifsDepurados r;
  GuardaMantenimiento::Guarda guarda(empresas, GuardaMantenimiento::kTodasLasEmpresas);
  if (!guarda.concedida()) {
    r.ocupada = true;
    r.equipos = guarda.equipos();
    return r;
  }
  r.sinNif = BorraSinNif(registro);
  const std::vector<ParDuplicado> pares = ParesDuplicados(registro);
  r.pares = pares.size();
  for (const ParDuplicado& p : pares)
    if (!elige(p)) {
      r.interrumpido = true;
      return r;
    }
  r.paises = CorrigePaises(registro, comun);
  return r;
}

QString MensajeNifs(std::size_t pares) {
  return pares == 0 ? QStringLiteral("NO existen Nif/Cif Duplicados")
                    : QString::fromUtf8("Proceso de depuración Terminado");
}

QString MensajeParCambiado() {
  return QString::fromUtf8(
      "Las direcciones de este N.I.F. han sido modificadas por otro usuario desde que se mostraron. No se ha "
      "grabado nada: se muestran de nuevo.");
}

}  // namespace PurgaNif
