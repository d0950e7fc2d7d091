#include "maintenance/PurgaRegistro.h"

#include "foundation/GuardaMantenimiento.h"
#include "maintenance/DireccionFija.h"

namespace PurgaNif {
namespace {

// One run: the guard over every company, and the register's connection.
// Each row is written by one statement of its own, in a unit of work of its
// own, which reads the row again as it stands (its mark); no unit of work
// stays open from one row to the next, so the pauses between rows hold no
// lock of the register.
class Ejecucion {
 public:
  Ejecucion(const Entorno& e, db::Connection& empresas)
      : guarda_(empresas, GuardaMantenimiento::kTodasLasEmpresas), c_(CadenaCatalogo(e.cadena, "Rakoval")) {
    // A kept address stopped between two catalogs is finished before the
    // register changes under it.
    if (guarda_.concedida()) CompletaPendientes(e, empresas);
  }
  bool concedida() const { return guarda_.concedida(); }
  const QStringList& equipos() const { return guarda_.equipos(); }
  db::Connection& c() { return c_; }

  long long borra(const QString& nif, NumeroDireccion ndir, bool soloMarcada = false) {
    QString sql = QStringLiteral("DELETE FROM Rakoval.dbo.DirCon WHERE Dir_nif = ?");
    db::Params p{nif};
    if (ndir) {
      sql += QStringLiteral(" AND Dir_ndir = ?");
      p.push_back(*ndir);
    }
    // The mark read again as it stands now, inside the run.
    if (soloMarcada) sql += QStringLiteral(" AND Dir_Baja = 'S'");
    return escribe(sql, p);
  }
  // One row's statement as a unit of work of its own: its commit makes sure
  // the guard is still this run's (a run that stood still past its guard
  // writes nothing once another workstation was let in).
  long long escribe(const QString& sql, const db::Params& p) {
    db::Transaction t(c_);
    const long long n = c_.execute(sql, p);
    t.commit();
    return n;
  }

 private:
  GuardaMantenimiento::Guarda guarda_;
  db::Connection c_;
};

ResultadoPurga ocupada(const Ejecucion& x) {
  ResultadoPurga r;
  r.fin = Fin::Ocupada;
  r.equipos = x.equipos();
  return r;
}

}  // namespace

int FilasPorPausa(Lote lote) { return lote == Lote::Marcar ? 3 : 5; }

ResultadoPurga EjecutaLote(const Entorno& e, db::Connection& empresas, Lote lote, const std::vector<FilaLote>& filas,
                           std::size_t desde, const Control& control) {
  Ejecucion x(e, empresas);
  if (!x.concedida()) return ocupada(x);
  ResultadoPurga r;
  int contador = 0;
  for (std::size_t i = desde; i < filas.size(); ++i) {
    const FilaLote& f = filas[i];
    if (++contador == FilasPorPausa(lote)) {
      if (control.pausa) control.pausa();
      contador = 0;
    }
    if (!BuscaUsosNif(e, f.nif, f.ndir, true)) {
      switch (lote) {
        case Lote::Marcar:
          // Not marked meanwhile: a row marked already is not written again.
          if (!f.marcada)
            r.filas += x.escribe(
                "UPDATE Rakoval.dbo.DirCon SET dir_baja = 'S' WHERE Dir_nif = ? AND Dir_NDir = ? "
                "AND isnull(Dir_Baja,'') <> 'S' AND isnull(Dir_Baja,'') <> '1'",
                {f.nif, f.ndir});
          break;
        case Lote::BorrarMarcadas:
          if (f.marcada) r.filas += x.borra(f.nif, f.ndir, true);
          break;
        case Lote::BorrarSinAsignar:
          r.filas += x.borra(f.nif, f.ndir);
          break;
      }
    }
    if (control.detener && control.detener()) {
      r.fin = Fin::Detenido;
      r.ultimoNif = f.nif;
      break;
    }
  }
  return r;
}

ResultadoPurga PurgaNifActivo(const Entorno& e, db::Connection& empresas, const QString& nif,
                              const std::function<void()>& pausa) {
  Ejecucion x(e, empresas);
  if (!x.concedida()) return ocupada(x);
  std::vector<std::int32_t> marcadas;
  for (auto rs = x.c().query("SELECT dir_ndir FROM Rakoval.dbo.DirCon WHERE Dir_nif = ? AND (isnull(Dir_Baja,'') = 'S' "
                             "OR isnull(Dir_Baja,'') = '1') ORDER BY dir_ndir",
                             {nif});
       !rs->eof(); rs->moveNext())
    marcadas.push_back(std::int32_t(rs->value(0).toLongLong()));
  ResultadoPurga r;
  int contador = 0;
  for (std::int32_t ndir : marcadas) {
    if (++contador == 5) {
      if (pausa) pausa();
      contador = 0;
    }
    if (BuscaUsosNif(e, nif, std::nullopt, true)) {
      if (!BuscaUsosNif(e, nif, ndir, true)) r.filas += x.borra(nif, ndir);
    } else {
      // Used nowhere: the whole tax number goes, marked or not.
      r.filas += x.borra(nif, std::nullopt);
      break;
    }
  }
  return r;
}

ResultadoPurga BorraDireccion(const Entorno& e, db::Connection& empresas, const QString& nif, NumeroDireccion ndir) {
  Ejecucion x(e, empresas);
  if (!x.concedida()) return ocupada(x);
  ResultadoPurga r;
  // Asked again inside the run: a use that appeared meanwhile keeps it.
  if (!BuscaUsosNif(e, nif, ndir, true)) r.filas = x.borra(nif, ndir);
  return r;
}

QString MensajeDetenido(const QString& nif) { return QString::fromUtf8("último registro Procesado. N.I.F.: ") + nif; }

QString AvisoBorrado() {
  return QString::fromUtf8("¡¡¡  RECUERDE  !!! \r\n\r\nAl utilizar esta opción ningún usuario debe estar utilizando el "
                           "programa.\r\n\r\n¿Desea continuar con el proceso?");
}

QString PreguntaInicio() {
  return QString::fromUtf8("Seleccione la opción deseada. \r\n\r\n[ Sí ]. Realiza el proceso desde el primer registro.\r\n"
                           "[ No]. Realiza el proceso desde el registro activo.\r\n\r\n¿Desea realizar el proceso desde "
                           "el principio.?\r\n\r\n");
}

QString PreguntaPurgaNif(const QString& nif) {
  return QString::fromUtf8("¿Desea borrar las direcciones marcadas del NIF: ") + nif + "?\r\n";
}

QString PreguntaBorraDireccion(const QString& nif, std::int32_t ndir) {
  return "El Nif: " + nif + "-" + QString::number(ndir) +
         QString::fromUtf8(" no se está utilizando en ninguna empesa.\r\n¿Desea borrarlo?");
}

QString PreguntaBorraNif() { return QString::fromUtf8("El Nif no se está utilizando en ninguna empesa.\r\n¿Desea borrarlo?"); }

QString MensajeSinCambios() { return QString::fromUtf8("El proceso no se ha completado: no se ha cambiado ningún dato."); }

}  // namespace PurgaNif
