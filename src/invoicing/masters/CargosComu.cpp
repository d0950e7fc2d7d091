// Community charges and their distribution.
#include "invoicing/masters/CargosComu.h"

#include "db/Database.h"
#include "db/Importes.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <cmath>

namespace CargosComu {

namespace {
db::Connection& cn() { return MMain::ConexionBDEmpresa(); }
constexpr int kAviso = 48;
const QString kCierre = QStringLiteral("UPDATE CargosComu SET CarDist = 'S',Marca=0 WHERE Marca = 1");
}  // namespace

std::function<void()>& TrasInsertar() {
  static std::function<void()> f;
  return f;
}

QString SentenciaLista(const QString& dist) {
  return "SELECT CarCod,CarDesc,CarImp,CarPlazo,CarFecIni,CarDist,Marca FROM CargosComu WHERE CarDist='" +
         QString(dist == "S" ? "S" : "N") + "' ORDER BY CarCod";
}

int ValidaCargo(const Cargo& c, bool anadiendo, std::int32_t codigoAnterior) {
  auto falla = [](const QString& m, int campo) {
    seam::message(m, kAviso);
    return campo;
  };
  if (c.cod <= 0) return falla("Debe indicar el código que se le asignará al cargo", 1);
  if (c.desc.trimmed().isEmpty()) return falla("Debe indicar la descripción del cargo", 2);
  if (!(c.imp > 0)) return falla("El importe del cargo debe ser mayor que 0", 3);
  if (c.plazos == 0) return falla("El número de plazos debe ser mayor que 0", 4);
  if (!c.fecIni.isValid()) return falla("Debe indicar la fecha de inicio del cargo", 5);
  if (anadiendo || c.cod != codigoAnterior) {
    if (!cn().query("SELECT CarCod FROM CargosComu WHERE CarCod = ?", {c.cod})->eof())
      return falla("Ya existe un cargo identificado con el código " + QString::number(c.cod) +
                       ".\n\nIndique un código distinto.",
                   6);
  }
  return 0;
}

QString GrabaCargo(const Cargo& c, bool anadiendo, std::int32_t codigoAnterior, const std::optional<Cargo>& cargado) {
  if (anadiendo) {
    cn().execute("INSERT INTO CargosComu (CarCod, CarDesc, CarImp, CarPlazo, CarFecIni, CarDist, Marca) "
                 "VALUES (?,?,?,?,?,'N',0)",
                 {c.cod, c.desc, c.imp, c.plazos, c.fecIni});
    return {};
  }
  // The charge the window showed: only what was changed here is written, and
  // a field another workstation changed meanwhile is not written over.
  const auto registro = [](const Cargo& k) {
    return db::Record{{QStringLiteral("CarCod"), k.cod},
                      {QStringLiteral("CarDesc"), k.desc},
                      {QStringLiteral("CarImp"), k.imp},
                      {QStringLiteral("CarPlazo"), k.plazos},
                      {QStringLiteral("CarFecIni"), k.fecIni}};
  };
  db::Connection& k = cn();
  db::Transaction t(k);
  const db::RecordSave r =
      db::saveRecord(k, {QStringLiteral("CargosComu"), QStringLiteral("CarCod = ?"), {codigoAnterior}},
                     cargado ? registro(*cargado) : db::Record{}, registro(c));
  const QString cargo = QStringLiteral("El cargo ") + QString::number(codigoAnterior);
  if (r.outcome == db::RecordSave::Missing)
    return cargo + QString::fromUtf8(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.");
  // The fields as the window captions them.
  if (r.outcome == db::RecordSave::Conflict)
    return db::textoModificadoPorOtro(
        cargo, db::captionsOf(r.conflicts, {{QStringLiteral("CarDesc"), QStringLiteral("Descripción del cargo")},
                                        {QStringLiteral("CarImp"), QStringLiteral("Importe del cargo")},
                                        {QStringLiteral("CarPlazo"), QStringLiteral("Plazos del cargo")},
                                        {QStringLiteral("CarFecIni"), QStringLiteral("Fecha en la que se inicia el cargo")}}));
  // A modified charge is again one to distribute, and unmarked.
  k.execute("UPDATE CargosComu SET CarDist = 'N', Marca = 0 WHERE CarCod = ?", {c.cod});
  t.commit();
  return {};
}

std::int32_t SiguienteCodigo() {
  auto rs = cn().query("SELECT MAX(CarCod) FROM CargosComu");
  return (rs->eof() || rs->value(0).isNull()) ? 1 : rs->value(0).toInt() + 1;
}

void MarcaCargo(std::int32_t cod) {
  cn().execute("UPDATE CargosComu SET Marca = CASE WHEN Marca = 1 THEN 0 ELSE 1 END WHERE CarCod = ?", {cod});
}

void BorraCargo(std::int32_t cod) { cn().execute("DELETE FROM CargosComu WHERE CarCod = ?", {cod}); }

void DesmarcaTodos() { cn().execute("UPDATE CargosComu SET Marca = 0"); }

bool ParticipacionCompleta(double total) { return std::llround(total) == 100; }

bool ParticipacionCompleta() {
  auto rs = db::pooled(MMain::ConexionEmpresa)
                .query("SELECT SUM(Cli_PartComu) As Total FROM Clientes WHERE Cli_PartComu <> 0");
  if (rs->eof() || rs->value(0).isNull()) return false;
  return ParticipacionCompleta(rs->value(0).toDouble());
}

std::vector<Plazo> Plazos(double a, std::int32_t n, double p, const QDate& inicio) {
  std::vector<Plazo> r;
  if (n <= 0) return r;
  const double cuota = db::importes::redondeaProducto(a, p, 100.0 * n, 2);
  double suma = 0;
  QDate fecha = inicio;
  for (int i = 0; i < n; ++i) {
    r.push_back({fecha, cuota});
    suma += cuota;
    fecha = fecha.addMonths(1);  // from the previous date: a shortened day carries on
  }
  const double diferencia = TorRCom::Redondea(db::importes::redondeaProducto(a, p, 100, 2) - suma, 2);
  if (diferencia != 0) r.back().importe = TorRCom::Redondea(r.back().importe + diferencia, 2);
  return r;
}

void DistribuyeCargo(const Cargo& c) {
  db::Connection& k = cn();
  db::Transaction t(k);
  k.lockNumbering(QStringLiteral("CargosCli"));
  const QString codigo = QString::number(c.cod);
  k.execute("DELETE FROM CargosCli WHERE Cod_CarComu = ?", {codigo});
  auto rsLin = k.query("SELECT MAX(Car_Lin) FROM CargosCli");
  std::int32_t lin = (rsLin->eof() || rsLin->value(0).isNull()) ? 1 : rsLin->value(0).toInt() + 1;
  // The clients held as the run reads them, until the commit: on the server
  // the read locks each row it returns, in the clients' order, as a write
  // that keeps the key would (a deletion at another workstation waits for
  // this unit); the embedded engine's unit holds the file's write lock from
  // its start. So each client read stands as read until its instalments are
  // in: none is deleted meanwhile, nor is its code given to another.
  auto clientes = k.query(QStringLiteral("SELECT Cli_cod, Cli_PartComu FROM Clientes WHERE Cli_PartComu > 0 "
                                         "ORDER BY Cli_cod") +
                          (k.engine() == db::Engine::PostgreSQL ? QStringLiteral(" FOR NO KEY UPDATE") : QString()));
  const QString desc = c.desc.left(50);
  auto inserta = k.prepare(
      "INSERT INTO CargosCli (Ejer, Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Dto, Car_IVA, "
      "Car_Reten, Car_Fecha, Car_Estado, Car_Sup, Car_Unid, CEmp, Car_NFac, Car_SerFac, Car_EstadoAnt, "
      "Cod_CarComu) VALUES ('',?,?,0,?,?,0,0,'N',?,'S','N',1,0,'','','S',?)");
  for (; !clientes->eof(); clientes->moveNext()) {
    const auto cli = clientes->value(0).toInt();
    // The last instalment carries the rounding difference of the client's share.
    for (const Plazo& pl : Plazos(c.imp, c.plazos, clientes->value(1).toDouble(), c.fecIni)) {
      inserta.run({lin++, cli, desc, pl.importe, pl.fecha, codigo});
      if (TrasInsertar()) TrasInsertar()();
    }
  }
  t.commit();
}

bool DistribuyeCargos() {
  std::vector<Cargo> marcados;
  {
    auto rs = db::pooled(MMain::ConexionEmpresa).query("SELECT * FROM CargosComu WHERE Marca = 1");
    for (; !rs->eof(); rs->moveNext())
      marcados.push_back({rs->value("CarCod").toInt(), rs->value("CarDesc").toString(),
                          rs->value("CarImp").toDouble(), rs->value("CarPlazo").toInt(),
                          rs->value("CarFecIni").toDate()});
  }
  if (marcados.empty()) {
    seam::message("No se ha seleccionado ningún cargo", kAviso);
    return false;
  }
  if (!ParticipacionCompleta()) {
    seam::message("El pocentaje de participación de los clientes es distinto de 100", kAviso);
    return false;
  }
  for (const Cargo& c : marcados) {
    const QString codigo = QString::number(c.cod);
    if (!cn().query("SELECT Car_Lin FROM CargosCli WHERE Cod_CarComu = ?", {codigo})->eof()) {
      const int r = seam::message("El cargo " + codigo + " ya ha sido distribuido.\n\n¿Desea volver a distribuirlo?",
                                  3 + 32);
      if (r == seam::No) continue;
      if (r != seam::Yes) {
        cn().execute(kCierre);
        return false;
      }
    }
    DistribuyeCargo(c);
  }
  cn().execute(kCierre);
  seam::message("Proceso de distribución finalizado", 64);
  return true;
}

}  // namespace CargosComu
