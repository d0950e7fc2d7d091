#include "invoicing/mailing/FrmetiLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/listings/MarcoListado.h"
#include "output/EtiquetasAjuste.h"
#include "output/MICrystal.h"
#include "reports/Report.h"
#include "seam/MessageSeam.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <array>

namespace etiquetas {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
db::Connection& bd() { return MMain::ConexionBDEmpresa(); }

// The parts of a street in the order the label prints them: street type,
// street, number, floor, door and staircase.
constexpr std::array<const char*, 6> kPartesDomicilio = {"dir_Sig", "dir_Dom", "dir_Num", "dir_pis", "dir_Pue", "dir_Esc"};
QString parte(const char* c) { return u("LTRIM(RTRIM(COALESCE(DirCon.") + u(c) + u(",'')))"); }

QString domicilio() {
  QStringList partes;
  for (const char* c : kPartesDomicilio) {
    if (!partes.isEmpty()) partes << u("' '");
    partes << parte(c);
  }
  return db::concat(partes);
}

}  // namespace

QStringList ListaFormatos(const QString& carpeta) {
  QStringList r;
  const QDir d(carpeta);
  for (const char* patron : {"^sqlleetiq[^.]*\\.(json|rpt)$", "^sqletiq[^.]*\\.(json|rpt)$"}) {
    const QRegularExpression re(u(patron), QRegularExpression::CaseInsensitiveOption);
    QStringList nombres;
    for (const QString& f : d.entryList(QDir::Files, QDir::Name))
      if (re.match(f).hasMatch()) nombres << f;
    std::sort(nombres.begin(), nombres.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& f : nombres) {
      const QString base = f.left(f.lastIndexOf('.')).trimmed();
      const QString nombre = base.mid(3).toUpper();
      if (nombre == u("LEETIQEXP") || r.contains(nombre)) continue;
      r << nombre;
    }
  }
  return r;
}

FrmetiLogica::FrmetiLogica(const QDate& hoy) : hoy_(hoy) { ValoresIniciales(); }

QString FrmetiLogica::Tabla() const { return listados::TablaTrabajo(u("EtiCli")); }
QString FrmetiLogica::TablaSeleccion() const { return listados::TablaTrabajo(u("SEtiCli")); }

void FrmetiLogica::ValoresIniciales() {
  p_.cli0 = u("1");
  p_.cli1 = u("999999");
  p_.sec0 = u("0");
  p_.sec1 = u("9999");
  p_.fuente = 10;
  p_.fecI = TorRCom::PrimerDiaMes(hoy_);
  p_.fecF = TorRCom::UltimoDiaMes(hoy_);
  p_.chkEtiRep = false;
  p_.nEti = 1;
  p_.formatos = ListaFormatos(MICrystal::CarpetaInformes());
  p_.forma = 0;
  p_.orden = 0;
}

bool FrmetiLogica::FuenteValida() {
  if (p_.fuente < 8 || p_.fuente > 12) {
    seam::message(u("El tamaño de la fuente no es válido. Mínimo 8, Máximo 12."), 16, MMain::TituloAplicacion);
    return false;
  }
  return true;
}

QString FrmetiLogica::condicionesCriterio(bool directa, db::Params& v) const {
  QString w = u(" WHERE Clientes.Cli_cod >= ? AND Clientes.Cli_cod <= ? AND COALESCE(Clientes.Cli_Baja,'') <> 'S'");
  const auto c0 = listados::Numero(p_.cli0), c1 = listados::Numero(p_.cli1);
  v.push_back(c0.value_or(0));
  v.push_back(c1.value_or(0));
  if (directa && !p_.claImp.trimmed().isEmpty()) {
    w += u(" AND Clientes.Cli_ClaImp = ?");
    v.push_back(p_.claImp.trimmed());
  }
  if (directa) {
    // The section as a number: a section that is not one is outside every range.
    w += u(" AND ") + listados::EnteroSql(u("Clientes.Cli_sec")) + u(" >= ? AND ") +
         listados::EnteroSql(u("Clientes.Cli_sec")) + u(" <= ?");
    v.push_back(listados::Numero(p_.sec0).value_or(0));
    v.push_back(listados::Numero(p_.sec1).value_or(0));
  } else {
    w += u(" AND Clientes.Cli_sec >= ? AND Clientes.Cli_sec <= ?");
    v.push_back(p_.sec0.trimmed());
    v.push_back(p_.sec1.trimmed());
  }
  if (p_.chkFacEmi) {
    w += u(" AND CabFac.fac_fec >= ? AND CabFac.fac_fec <= ? AND COALESCE(CabFac.fac_est,'') <> ''");
    v.push_back(p_.fecI);
    v.push_back(p_.fecF);
    if (directa) {
      w += u(" AND CabFac.ejer = ?");
      v.push_back(MMain::Ejercicio.toInt());
    }
  }
  // The kind chosen still applies while the invoice option hides its group.
  if (p_.filtro == 1 || p_.filtro == 2) {
    w += u(" AND Clientes.Cli_Tipo = ?");
    v.push_back(p_.filtro - 1);
  }
  return w;
}

bool FrmetiLogica::ImprimeEtiquetas(bool preliminar, QWidget* padre) {
  if (!FuenteValida()) return false;
  if (p_.fecF < p_.fecI) {
    seam::message(u("La fecha final no puede ser anterior a la fecha inicial."), 64, MMain::TituloAplicacion);
    return false;
  }
  std::array<QString, 2> cli{p_.cli0, p_.cli1};
  std::array<std::int32_t, 2> cods{};
  if (!seleccionando_ && !listados::LeeLimites({{u("Cliente"), &cli, &cods}})) return false;

  const QString lista = u("SELECT DISTINCT Clientes.Cli_cod AS CodCli, ") +
                        ComunF::NombreCompletoSql(u("NomCli"), u("DirCon")) + u(", ") + domicilio() +
                        u(" AS DomCli, DirCon.Dir_cpo AS CPCli, DirCon.Dir_pob AS PobCli, DirCon.Dir_pro AS ProCli, "
                          "DirCon.Dir_tel AS Dir_tel");
  const QString columnas = lista + u(" FROM Clientes INNER JOIN Rakoval.dbo.DirCon DirCon ON "
                                     "DirCon.Dir_Nif = Clientes.Cli_Nif AND DirCon.Dir_NDir = Clientes.");
  db::Params v;
  QString sql;
  if (seleccionando_) {
    sql = columnas + u("Cli_NDirEnv INNER JOIN ") + TablaSeleccion() + u(" S ON S.CodCli = Clientes.Cli_cod") +
          u(" WHERE S.Sel = -1 AND COALESCE(Clientes.Cli_Baja,'') <> 'S'");
  } else {
    sql = columnas + (p_.chkDirCom ? u("Cli_NDirEnv") : u("Cli_NDirCli"));
    if (p_.chkFacEmi) sql += u(" INNER JOIN CabFac ON CabFac.Cli_cod = Clientes.Cli_cod");
    sql += condicionesCriterio(true, v);
  }
  listados::LlenaTabla(Tabla(), sql, v);
  const QString formato = p_.formatos.value(p_.forma);
  QString partes = u("SELECT DISTINCT Clientes.Cli_cod AS CodCli");
  for (const char* c : kPartesDomicilio) partes += u(", ") + parte(c) + u(" AS ") + u(c);
  AjustaDomicilios(partes + sql.mid(lista.size()), v, u("SQL") + formato + u(".rpt"));
  if (p_.chkEtiRep) RepiteEtiquetas(p_.nEti);

  listados::VaciaFormulas();
  listados::AnadeFormula(u("tcod"), p_.chksaca ? u("S") : u("N"));
  listados::AnadeFormula(u("TTel"), p_.chkSacaTel ? u("S") : u("N"));
  listados::AnadeFormula(u("Fuente"), QString::number(p_.fuente));
  const QString orden = Tabla() + (p_.orden == 0 ? u(".NomCli,") + Tabla() + u(".CodCli") : u(".CodCli"));
  const bool hecho = listados::Imprime()(Tabla(), u("SQL") + formato + u(".rpt"), preliminar, padre, orden);
  ValoresIniciales();
  return hecho;
}

void FrmetiLogica::AjustaDomicilios(const QString& partes, const db::Params& valores, const QString& informe) {
  const QString fichero = MICrystal::FicheroDefinicion(informe);
  if (fichero.isEmpty()) return;
  reports::Definition def;
  try {
    def = reports::Definition::load(fichero);
  } catch (const std::exception&) {
    return;  // the print tells what is wrong with the layout
  }
  // Measured as it prints: the boxes the options show, at the size chosen.
  def.setFormula(u("tcod"), p_.chksaca ? u("S") : u("N"));
  def.setFormula(u("TTel"), p_.chkSacaTel ? u("S") : u("N"));
  def.setFormula(u("Fuente"), QString::number(p_.fuente));
  // The parts of each client's street: its name loses its last whole words;
  // the street type, the number, floor, door and staircase stay.
  QHash<QString, QStringList> deCliente;
  for (auto rs = bd().query(partes, valores); !rs->eof(); rs->moveNext()) {
    QStringList p;
    for (int i = 1; i <= int(kPartesDomicilio.size()); ++i) p << rs->value(i).toString();
    deCliente.insert(rs->value(0).toString(), p);
  }
  const QStringList noCaben = EtiquetasAjuste::AjustaCalles(
      bd(), Tabla(), def, u("CodCli"), u("DomCli"), u("NomCli"),
      [&](const db::Recordset& fila, int n) -> QString {
        QStringList p = deCliente.value(fila.value(u("CodCli")).toString());
        if (p.size() < 2) return {};
        p[1] = EtiquetasAjuste::SinUltimasPalabras(p[1], n);
        return p[1].isNull() ? QString() : p.join(' ');
      },
      informe);
  if (!noCaben.isEmpty()) seam::message(EtiquetasAjuste::AvisoNoCaben(def, noCaben), 48, MMain::TituloAplicacion);
}

void FrmetiLogica::RepiteEtiquetas(int n) {
  const QString t = Tabla();
  for (int i = 1; i < n; ++i)
    bd().execute(u("INSERT INTO ") + t + u(" (CodCli, NomCli, DomCli, CPCli, PobCli, ProCli, Dir_tel) "
                                           "SELECT DISTINCT CodCli, NomCli, DomCli, CPCli, PobCli, ProCli, Dir_tel FROM ") +
                 t);
}

void FrmetiLogica::AbreSeleccion() {
  db::Params v;
  QString sql = u("SELECT DISTINCT Clientes.Cli_cod AS CodCli, ") + ComunF::NombreCompletoSql(u("NomCli"), u("DirCon")) +
                u(", 0 AS Sel FROM Clientes INNER JOIN Rakoval.dbo.DirCon DirCon ON DirCon.Dir_Nif = Clientes.Cli_Nif "
                  "AND DirCon.Dir_NDir = Clientes.") +
                (p_.chkDirCom ? u("Cli_NDirEnv") : u("Cli_NDirCli"));
  if (p_.chkFacEmi) sql += u(" INNER JOIN CabFac ON CabFac.Cli_cod = Clientes.Cli_cod");
  sql += condicionesCriterio(false, v);
  listados::LlenaTabla(TablaSeleccion(), sql, v);
  seleccionando_ = true;
  CargaSeleccion(u("NomCli"));
}

void FrmetiLogica::CierraSeleccion() {
  seleccionando_ = false;
  filas_.clear();
}

void FrmetiLogica::CargaSeleccion(const QString& orden) {
  for (const char* c : {"CodCli", "NomCli", "Sel"})
    if (orden.compare(u(c), Qt::CaseInsensitive) == 0) ordenSeleccion_ = u(c);
  filas_.clear();
  auto rs = bd().query(u("SELECT CodCli, NomCli, Sel FROM ") + TablaSeleccion() + u(" ORDER BY ") + ordenSeleccion_ +
                       (ordenSeleccion_ == u("CodCli") ? QString() : u(", CodCli")));
  for (; !rs->eof(); rs->moveNext())
    filas_.push_back({rs->value(0).toInt(), TorRCom::TextoNoNulo(rs->value(1)), rs->value(2).toInt()});
}

void FrmetiLogica::Marca(int cod) {
  if (filas_.empty()) return;
  bd().execute(u("UPDATE ") + TablaSeleccion() + u(" SET Sel = CASE WHEN Sel = 0 THEN -1 ELSE 0 END WHERE CodCli = ?"),
               {cod});
  CargaSeleccion(ordenSeleccion_);
}

}  // namespace etiquetas
