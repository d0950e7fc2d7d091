#include "invoicing/lines/AlmacenLineas.h"

#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "invoicing/lines/ReglasLineas.h"
#include "invoicing/masters/ClsControlStock.h"

namespace LineasDocumento {

namespace {

db::Params mas(db::Params a, const db::Params& b) {
  for (const QVariant& v : b) a << v;
  return a;
}

}  // namespace

db::Connection& Almacen::bd() { return MMain::ConexionBDEmpresa(); }

QString Almacen::Donde() const {
  QStringList partes;
  for (const QString& c : d_.clave) partes << c + QStringLiteral(" = ?");
  return partes.join(QStringLiteral(" AND "));
}

QString Almacen::columnaStock() const { return ClsControlStock::ColumnaNumero(d_.stock); }

void Almacen::actualiza(const QString& tabla, const QString& asignacion, const db::Params& antes,
                        const QString& resto, const db::Params& despues) const {
  bd().execute(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + asignacion + QStringLiteral(" WHERE ") +
                   Donde() + (resto.isEmpty() ? QString() : QStringLiteral(" AND ") + resto),
               mas(mas(antes, d_.valores), despues));
}

QString TextoLineaCambiada() {
  return QStringLiteral("La línea ha sido modificada por otro usuario desde que se cargó.\n\n"
                        "No se ha grabado nada: se vuelven a leer las líneas.");
}

LineaCargada FilasCargadas::Linea(std::int32_t linea, std::int32_t grupo) const {
  LineaCargada c{linea, grupo, {}};
  for (const Fila& f : filas_)
    if (f.linea == linea || (grupo != 0 && f.grupo == grupo)) c.filas.push_back(f.valores);
  return c;
}

std::vector<FilasCargadas::Fila> Almacen::filas(const QString& condicion, const db::Params& valores) const {
  std::vector<FilasCargadas::Fila> r;
  for (auto rs = bd().query(QStringLiteral("SELECT * FROM ") + d_.lineas + QStringLiteral(" WHERE ") + Donde() +
                                QStringLiteral(" AND (") + condicion + QStringLiteral(") ORDER BY ") + d_.linea,
                            mas(d_.valores, valores));
       !rs->eof(); rs->moveNext()) {
    FilasCargadas::Fila f;
    f.linea = rs->value(d_.linea).toInt();
    if (!d_.grupo.isEmpty()) f.grupo = rs->value(d_.grupo).toInt();
    for (int i = 0; i < rs->fieldCount(); ++i) f.valores << rs->value(i);
    r.push_back(std::move(f));
  }
  return r;
}

FilasCargadas Almacen::Carga() const {
  db::Record cabecera;
  if (!db::identityColumn(d_.cabecera).isEmpty())
    cabecera = db::readParent(bd(), {d_.cabecera, Donde(), d_.valores, d_.columnaRetenida, d_.nombre}).read;
  return FilasCargadas(filas(QStringLiteral("1 = 1"), {}), std::move(cabecera), d_.cabecera, d_.valores);
}

bool FilasCargadas::SonDe(const Documento& d) const {
  if (tabla_.compare(d.cabecera, Qt::CaseInsensitive) != 0 || clave_.size() != d.valores.size()) return false;
  for (qsizetype i = 0; i < clave_.size(); ++i)
    if (!db::sameValue(clave_[i], d.valores[i])) return false;
  return true;
}

QString Almacen::CompruebaCargada(const LineaCargada& cargada) const {
  QString condicion = d_.linea + QStringLiteral(" = ?");
  db::Params valores{cargada.linea};
  if (!d_.grupo.isEmpty() && cargada.grupo != 0) {
    condicion += QStringLiteral(" OR ") + d_.grupo + QStringLiteral(" = ?");
    valores << cargada.grupo;
  }
  const auto ahora = filas(condicion, valores);
  if (ahora.empty()) return d_.lineaBorrada;
  // Every column of every row: a row rewritten, moved under the number or
  // taken by another line since the window loaded it is not this line.
  bool igual = ahora.size() == cargada.filas.size();
  for (std::size_t i = 0; igual && i < ahora.size(); ++i) igual = ahora[i].valores == cargada.filas[i];
  if (igual) return {};
  return d_.lineaCambiada.isEmpty() ? TextoLineaCambiada() : d_.lineaCambiada;
}

QString Almacen::Graba(const std::optional<LineaCargada>& modificada, const std::function<QString()>& escribe) const {
  db::Transaction t(bd());
  bd().lockNumbering(d_.lineas);
  if (const db::ParentHold h = RetieneCabecera(); !h) return RechazoCabecera(h);
  if (modificada) {
    if (!RetieneLinea(modificada->linea)) return d_.lineaBorrada;
    if (const QString no = CompruebaCargada(*modificada); !no.isEmpty()) return no;
  }
  const QString refusa = escribe();
  if (!refusa.isEmpty()) return refusa;
  t.commit();
  return {};
}

db::ParentHold Almacen::RetieneCabecera() const {
  // The lines belong to their header: the one rule of rows under a parent.
  return db::holdParent(bd(), {d_.cabecera, Donde(), d_.valores, d_.columnaRetenida, d_.nombre, d_.cabeceraLeida});
}

QString Almacen::RechazoCabecera(const db::ParentHold& h) const {
  if (h.outcome == db::ParentHold::Replaced && !d_.nombre.isEmpty()) return h.refusal();
  return d_.documentoBorrado;
}

bool Almacen::RetieneLinea(std::int32_t linea) const {
  return bd().execute(QStringLiteral("UPDATE ") + d_.lineas + QStringLiteral(" SET ") + d_.descripcion +
                          QStringLiteral(" = ") + d_.descripcion + QStringLiteral(" WHERE ") + Donde() +
                          QStringLiteral(" AND ") + d_.linea + QStringLiteral(" = ?"),
                      mas(d_.valores, {linea})) > 0;
}

bool Almacen::HayLineas() const {
  return !bd()
              .query(QStringLiteral("SELECT ") + d_.linea + QStringLiteral(" FROM ") + d_.lineas +
                         QStringLiteral(" WHERE ") + Donde(),
                     d_.valores)
              ->eof();
}

std::int32_t Almacen::SiguienteLinea() const {
  auto rs = bd().query(QStringLiteral("SELECT MAX(") + d_.linea + QStringLiteral(") FROM ") + d_.lineas +
                           QStringLiteral(" WHERE ") + Donde(),
                       d_.valores);
  return rs->eof() || rs->value(0).isNull() ? 1 : rs->value(0).toInt() + 1;
}

std::vector<FilaGuardada> Almacen::FilasDeGrupo(std::int32_t linea, std::int32_t grupo) const {
  const QString fecha = d_.fecha.isEmpty() ? QStringLiteral("NULL") : d_.fecha;
  // A document without quantities (a client's periodic concepts) moves no stock.
  const QString cantidad = d_.cantidad.isEmpty() ? QStringLiteral("0") : d_.cantidad;
  std::vector<FilaGuardada> filas;
  auto rs = bd().query(QStringLiteral("SELECT ") + d_.linea + QStringLiteral(", ") + d_.concepto +
                           QStringLiteral(", ") + cantidad + QStringLiteral(", ") + fecha + QStringLiteral(" FROM ") +
                           d_.lineas + QStringLiteral(" WHERE ") + Donde() + QStringLiteral(" AND ") +
                           (grupo != 0 ? d_.grupo : d_.linea) + QStringLiteral(" = ? ORDER BY ") + d_.linea,
                       mas(d_.valores, {grupo != 0 ? grupo : linea}));
  for (; !rs->eof(); rs->moveNext()) {
    FilaGuardada f;
    f.linea = rs->value(0).toInt();
    f.concepto = rs->value(1).toInt();
    f.cantidad = rs->value(2).toDouble();
    f.fecha = d_.fecha.isEmpty() ? d_.fechaDocumento : rs->value(3).toDate();
    filas.push_back(f);
  }
  if (filas.empty()) filas.push_back(FilaGuardada{linea, 0, 0, d_.fechaDocumento});
  return filas;
}

bool Almacen::TieneConcepto(std::int32_t concepto, std::optional<std::int32_t> salvo) const {
  QString sql = QStringLiteral("SELECT ") + d_.concepto + QStringLiteral(" FROM ") + d_.lineas +
                QStringLiteral(" WHERE ") + Donde() + QStringLiteral(" AND ") + d_.concepto + QStringLiteral(" = ?");
  db::Params p = mas(d_.valores, {concepto});
  if (salvo) {
    sql += QStringLiteral(" AND ") + d_.linea + QStringLiteral(" <> ?");
    p << *salvo;
  }
  return !bd().query(sql, p)->eof();
}

bool Almacen::HayTipoDeOtroPeriodo(const QList<double>& tipos) const {
  if (tipos.isEmpty()) return false;
  // The rates are the rules' own numbers, written as the column's literals.
  QStringList lista;
  for (double t : tipos) lista << QString::number(t, 'f', 2);
  const db::Params& p = d_.valores;
  const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + d_.lineas + QStringLiteral(" WHERE ") + Donde() +
                QStringLiteral(" AND ") + d_.tipoIva + QStringLiteral(" IN (") + lista.join(',') + QLatin1Char(')');
  return bd().query(sql, p)->value(0).toInt() > 0;
}

void Almacen::Stock(const QString& accion, const FilaGuardada& f) const {
  if (d_.stock.isEmpty()) return;
  ClsControlStock s;
  s.Accion = accion;
  s.Ejer = d_.ejer;
  s.Serie = d_.serie;
  s.Numero = d_.numero;
  s.ConCod = f.concepto;
  s.Lin = f.linea;
  s.Uds = f.cantidad;
  s.Fec = f.fecha.isValid() ? f.fecha : d_.fechaDocumento;
  s.Tipo = d_.stock;
  s.EsDeStock = f.deStock;
  s.GestionaStock();
}

void Almacen::BorraLinea(std::int32_t linea, std::int32_t grupo) const {
  // The movements of every row of the group, whichever row is selected.
  for (const FilaGuardada& f : FilasDeGrupo(linea, grupo)) Stock(QStringLiteral("B"), FilaGuardada{f.linea, f.concepto, 0, f.fecha});
  bd().execute(QStringLiteral("DELETE FROM ") + d_.lineas + QStringLiteral(" WHERE ") + Donde() +
                   QStringLiteral(" AND ") + (grupo != 0 ? d_.grupo : d_.linea) + QStringLiteral(" = ?"),
               mas(d_.valores, {grupo != 0 ? grupo : linea}));
  if (d_.textos.isEmpty()) return;
  bd().execute(QStringLiteral("DELETE FROM ") + d_.textos + QStringLiteral(" WHERE ") + Donde() +
                   QStringLiteral(" AND ") + d_.linea + QStringLiteral(" = ?"),
               mas(d_.valores, {grupo != 0 ? grupo : linea}));
}

std::vector<std::int32_t> Almacen::LineasDonde(const QString& condicion, const db::Params& valores) const {
  std::vector<std::int32_t> lineas;
  for (auto rs = bd().query(QStringLiteral("SELECT ") + d_.linea + QStringLiteral(" FROM ") + d_.lineas +
                                QStringLiteral(" WHERE ") + Donde() + QStringLiteral(" AND (") + condicion +
                                QStringLiteral(") ORDER BY ") + d_.linea,
                            mas(d_.valores, valores));
       !rs->eof(); rs->moveNext())
    lineas.push_back(rs->value(0).toInt());
  return lineas;
}

void Almacen::BorraLineasDonde(const QString& condicion, const db::Params& valores) const {
  for (std::int32_t l : LineasDonde(condicion, valores)) BorraLinea(l, 0);
}

void Almacen::Desplaza(std::int32_t desde, std::int32_t hasta, std::int32_t salto) const {
  if (salto == 0 || hasta - desde < 2) return;
  const QString& l = d_.linea;
  const QString& g = d_.grupo;
  const QString enRango = l + QStringLiteral(" > ? AND ") + l + QStringLiteral(" < ?");
  // Negative while they move, then back; only the moved numbers come back.
  const QString vuelta = l + QStringLiteral(" <= ? AND ") + l + QStringLiteral(" >= ?");
  const db::Params movidos = {-(desde + 1 + salto), -(hasta - 1 + salto)};
  actualiza(d_.lineas,
            l + QStringLiteral(" = -(") + l + QStringLiteral(" + ?), ") + g + QStringLiteral(" = CASE WHEN ") + g +
                QStringLiteral(" > ? AND ") + g + QStringLiteral(" < ? THEN ") + g + QStringLiteral(" + ? ELSE ") + g +
                QStringLiteral(" END"),
            {salto, desde, hasta, salto}, enRango, {desde, hasta});
  actualiza(d_.lineas, l + QStringLiteral(" = -") + l, {}, vuelta, movidos);
  actualiza(d_.textos, l + QStringLiteral(" = -(") + l + QStringLiteral(" + ?)"), {salto}, enRango, {desde, hasta});
  actualiza(d_.textos, l + QStringLiteral(" = -") + l, {}, vuelta, movidos);
  if (d_.stock.isEmpty()) return;
  const QString c = columnaStock();
  bd().execute(QStringLiteral("UPDATE FicMov SET FM_Lin = -(FM_Lin + ?) WHERE Ejer = ? AND Serie = ? AND ") + c +
                   QStringLiteral(" = ? AND FM_Lin > ? AND FM_Lin < ?"),
               {salto, int(d_.ejer), d_.serie, d_.numero, desde, hasta});
  bd().execute(QStringLiteral("UPDATE FicMov SET FM_Lin = -FM_Lin WHERE Ejer = ? AND Serie = ? AND ") + c +
                   QStringLiteral(" = ? AND FM_Lin <= ? AND FM_Lin >= ?"),
               db::Params{int(d_.ejer), d_.serie, d_.numero} << movidos);
}

void Almacen::Renumera() const {
  const QString& l = d_.linea;
  const QString& g = d_.grupo;
  std::vector<int> viejos;
  for (auto rs = bd().query(QStringLiteral("SELECT ") + l + QStringLiteral(" FROM ") + d_.lineas +
                                QStringLiteral(" WHERE ") + Donde() + QStringLiteral(" ORDER BY ") + l,
                            d_.valores);
       !rs->eof(); rs->moveNext())
    viejos.push_back(rs->value(0).toInt());
  const QString c = d_.stock.isEmpty() ? QString() : columnaStock();
  // First to negative numbers (never taken), then back: no key ever collides.
  for (std::size_t i = 0; i < viejos.size(); ++i) {
    const int nuevo = -int(i + 1);
    for (const QString& tabla : {d_.lineas, d_.textos})
      actualiza(tabla, l + QStringLiteral(" = ?"), {nuevo}, l + QStringLiteral(" = ?"), {viejos[i]});
    actualiza(d_.lineas, g + QStringLiteral(" = ?"), {nuevo}, g + QStringLiteral(" = ?"), {viejos[i]});
    // The line's stock movement keeps naming it.
    if (!c.isEmpty())
      bd().execute(QStringLiteral("UPDATE FicMov SET FM_Lin = ? WHERE Ejer = ? AND Serie = ? AND ") + c +
                       QStringLiteral(" = ? AND FM_Lin = ?"),
                   {nuevo, int(d_.ejer), d_.serie, d_.numero, viejos[i]});
  }
  for (const QString& tabla : {d_.lineas, d_.textos})
    actualiza(tabla, l + QStringLiteral(" = -") + l, {}, l + QStringLiteral(" < 0"), {});
  actualiza(d_.lineas, g + QStringLiteral(" = -") + g, {}, g + QStringLiteral(" < 0"), {});
  if (!c.isEmpty())
    bd().execute(QStringLiteral("UPDATE FicMov SET FM_Lin = -FM_Lin WHERE Ejer = ? AND Serie = ? AND ") + c +
                     QStringLiteral(" = ? AND FM_Lin < 0"),
                 {int(d_.ejer), d_.serie, d_.numero});
}

void Almacen::GrabaTexto(bool nueva, std::int32_t linea, const QString& texto) const {
  const QString t = TextoAuxiliar(texto);
  if (!nueva) {
    actualiza(d_.textos, d_.texto + QStringLiteral(" = ?"), {t}, d_.linea + QStringLiteral(" = ?"), {linea});
    return;
  }
  QStringList columnas = d_.clave;
  columnas << d_.linea << d_.texto;
  QStringList marcas;
  for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
  bd().execute(QStringLiteral("INSERT INTO ") + d_.textos + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (") + marcas.join(',') + QLatin1Char(')'),
               mas(d_.valores, {linea, t}));
}

std::optional<QString> Almacen::LeeTexto(std::int32_t linea) const {
  auto rs = bd().query(QStringLiteral("SELECT ") + d_.texto + QStringLiteral(" FROM ") + d_.textos +
                           QStringLiteral(" WHERE ") + Donde() + QStringLiteral(" AND ") + d_.linea +
                           QStringLiteral(" = ?"),
                       mas(d_.valores, {linea}));
  if (rs->eof()) return std::nullopt;
  return rs->value(0).toString();
}

QString HuellaFilas(db::Recordset& rs) {
  QString huella;
  for (; !rs.eof(); rs.moveNext()) {
    huella += QStringLiteral("|#");
    for (int i = 0; i < rs.fieldCount(); ++i) {
      const QVariant v = rs.value(i);
      huella += u'|';
      if (!v.isNull()) huella += v.toString();
    }
  }
  return huella;
}

}  // namespace LineasDocumento
