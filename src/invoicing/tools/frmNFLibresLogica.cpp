// Free numbers: see frmNFLibresLogica.h.

#include "invoicing/tools/frmNFLibresLogica.h"
#include "files/Escritura.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "ini/Ansi.h"
#include "paths/Paths.h"

#include <QDir>

namespace NFLibres {

std::vector<std::int64_t> Libres(const std::vector<std::int64_t>& usados) {
  std::vector<std::int64_t> r;
  if (usados.empty()) return r;
  std::int64_t siguiente = usados.front();
  for (const std::int64_t n : usados) {
    for (std::int64_t i = siguiente; i < n; ++i) r.push_back(i);
    if (n + 1 > siguiente) siguiente = n + 1;
  }
  return r;
}

QStringList LineasNumeros(const std::vector<std::int64_t>& libres) {
  QString todo;
  todo.reserve(qsizetype(libres.size()) * 10);
  for (std::size_t i = 0; i < libres.size(); ++i) {
    if (i > 0) todo += QStringLiteral(" - ");
    todo += QString::number(libres[i]);
  }
  // What remains is todo from `desde` on; each cut moves `desde`, so the whole
  // text is walked once.
  QStringList r;
  const qsizetype n = todo.size();
  qsizetype desde = 0;
  const auto saltaBlancos = [&] {
    while (desde < n && todo[desde].isSpace()) ++desde;
  };
  while (n - desde > 60) {
    const qsizetype guion = todo.lastIndexOf(QLatin1Char('-'), desde + 59);
    const qsizetype corte = guion >= desde ? guion - desde : -1;
    if (corte <= 0) break;
    r << QStringLiteral("     ") + todo.mid(desde, corte);
    desde += corte + 1;
    saltaBlancos();
    if (desde < n && todo[desde] == QLatin1Char('-')) {
      ++desde;
      saltaBlancos();
    }
  }
  const QString resto = todo.mid(desde).trimmed();
  if (!resto.isEmpty()) r << QStringLiteral("     ") + resto;
  return r;
}

QStringList Cabecera(bool dudereas, const QDate& hoy) {
  const QString raya(70, QLatin1Char('-'));
  const QString titulo = dudereas ? QStringLiteral("          NUMEROS DE ZERORIVU LIBRES. ")
                                  : QStringLiteral("        NUMEROS DE EXPEDIENTES LIBRES. ");
  return {QString(), QString(), QString(), raya, titulo + hoy.toString(QStringLiteral("dd/MM/yyyy")), raya,
          QString(), QString()};
}

namespace {
std::vector<std::int64_t> numeros(const QString& sql, const db::Params& p) {
  std::vector<std::int64_t> v;
  auto rs = MMain::ConexionBDEmpresa().query(sql, p);
  for (; !rs->eof(); rs->moveNext()) v.push_back(rs->value(0).toLongLong());
  return v;
}
}  // namespace

QStringList ListadoDudereas(const QDate& hoy) {
  QStringList r = Cabecera(true, hoy);
  bool hay = false;
  const int ejer = MMain::Ejercicio.toInt();
  auto series = MMain::ConexionPrincipal().query(
      "SELECT Ser_Serie, Ser_Des FROM series WHERE emp = ? AND ejer = ? ORDER BY Ser_Serie", {MMain::CodEmpresa, ejer});
  for (; !series->eof(); series->moveNext()) {
    const QString serie = series->value(0).toString();
    const auto libres = Libres(numeros(
        "SELECT Fac_cod FROM CabFac WHERE Serie = ? AND Ejer = ? ORDER BY Fac_cod", {serie, ejer}));
    if (libres.empty()) continue;
    hay = true;
    r << QStringLiteral("  Serie: ") + serie.trimmed() + QStringLiteral(" - ") + series->value(1).toString();
    r << LineasNumeros(libres);
  }
  return hay ? r : QStringList();
}

QStringList ListadoExpedientes(const QDate& hoy) {
  const auto libres = Libres(numeros("SELECT Exp_num FROM expedien WHERE Exp_num >= 0 ORDER BY Exp_num", {}));
  if (libres.empty()) return {};
  return Cabecera(false, hoy) + LineasNumeros(libres);
}

QString RutaFichero() { return paths::join(paths::tornalw(), QStringLiteral("Fichero.txt")); }

void Graba(const QStringList& lineas) {
  QDir().mkpath(paths::tornalw());
  QByteArray b;
  for (const QString& l : lineas) b += ansi::encode(l) + "\r\n";
  try {
    ficheros::EscribeEntero(RutaFichero(), b, ficheros::lector::Texto());
  } catch (const ficheros::Error& e) {
    throw db::Error(0, e.texto());
  }
}

}  // namespace NFLibres
