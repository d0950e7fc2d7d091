#include "accounting/ClsVenci.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <optional>

namespace contabilidad {

namespace {

// A unit of work on a connection that is not already inside one (the
// journal's entry scope holds its own).
class Unidad {
 public:
  explicit Unidad(db::Connection& c) {
    if (!c.inTransaction()) t_.emplace(c, db::UnitKind::Write, std::source_location::current());
  }
  void commit() {
    if (t_) t_->commit();
  }

 private:
  std::optional<db::NestedTransaction> t_;
};

struct Plazo {
  double por = 0;
  int dias = 0;
};

Plazo plazoDe(const db::Recordset& rs, int i) {
  Plazo p;
  p.por = TorRCom::NumeroNoNulo(rs.value(QStringLiteral("fpa_por%1").arg(i))).toDouble();
  p.dias = TorRCom::NumeroNoNulo(rs.value(QStringLiteral("fpa_plazo%1").arg(i))).toInt();
  if (i == 1 && TorRCom::TextoNoNulo(rs.value(QStringLiteral("fpa_tipo"))) == QLatin1String("C")) {
    p.por = 100;
    p.dias = 10;
  }
  return p;
}

std::uint8_t ultimoPlazo(const db::Recordset& rs) {
  std::uint8_t ult = 1;
  for (int i = 1; i <= 4; ++i)
    if (TorRCom::NumeroNoNulo(rs.value(QStringLiteral("fpa_por%1").arg(i))).toDouble() > 0) ult = std::uint8_t(i);
  return ult;
}

}  // namespace

bool ClsVenci::compruebaCuenta() {
  if (CtaCobro.isEmpty()) {
    muestra([] {
      seam::message(QStringLiteral("No puede Anotar los Plazos del Vencimiento sin Cuenta de Cobro/Pago"), 64,
                    MMain::TituloAplicacion);
    });
    return false;
  }
  return true;
}

double ClsVenci::importeDebido() const {
  const QString c = Cta.left(2);
  return (c == QLatin1String("43") || c == QLatin1String("44")) ? Debe : Haber;
}

bool ClsVenci::Gra_vencim() {
  if (!compruebaCuenta()) return false;
  Unidad u(Conexion());
  auto rs = consulta(QStringLiteral("SELECT * FROM fpagos WHERE fpa_cod = ?"), {int(FPago)});
  if (rs->eof()) return false;
  bool escrito = false;
  TotImportes = 0;
  UltPlazo = ultimoPlazo(*rs);
  const double debido = importeDebido();
  for (int i = 1; i <= 4; ++i) {
    const Plazo p = plazoDe(*rs, i);
    ImpPlazo = Importe(p.por / 100.0 * debido);
    if (i == UltPlazo) ImpPlazo = Importe(debido - TotImportes);
    else TotImportes += ImpPlazo;
    VenPlazo = Fecha.addDays(p.dias);
    if (DiaPago > 0) VenPlazo = AjustaDiaPago(Fecha, std::int16_t(p.dias), 0, DiaPago, 0);
    NumPlazo = std::uint8_t(i);
    if (ImpPlazo != 0) {
      escrito = true;
      Gra_PlazoVencim();
    }
  }
  u.commit();
  return escrito;
}

bool ClsVenci::Gra_vencimiento() {
  if (!compruebaCuenta()) return false;
  Unidad u(Conexion());
  auto rs = consulta(QStringLiteral("SELECT * FROM fpagos WHERE fpa_cod = ?"), {int(FPago)});
  bool escrito = false;
  if (AnotarCobro) {
    const QString c = Cta.left(2);
    ImpPlazo = (c == QLatin1String("43") || c == QLatin1String("44") || TipoCp == QLatin1String("C")) ? Debe : Haber;
    VenPlazo = Fecha;
    NumPlazo = 1;
    if (ImpPlazo != 0) {
      escrito = true;
      Gra_PlazoVencim();
    }
    u.commit();
    return escrito;
  }
  if (rs->eof()) return false;
  TotImportes = 0;
  UltPlazo = ultimoPlazo(*rs);
  const double debido = importeDebido();
  std::uint8_t diasPrimero = 0;
  for (int g = 1; g <= 4; ++g) {
    const Plazo p = plazoDe(*rs, g);
    ImpPlazo = p.por / 100.0 * debido;
    // The last instalment takes the amount less the instalments as they are
    // written (rounded), so that the instalments add up to the amount.
    if (g == UltPlazo) ImpPlazo = Importe(debido - TotImportes);
    else TotImportes += Importe(ImpPlazo);
    if (g == 1) {
      VenPlazo = Fecha;
      diasPrimero = std::uint8_t(qBound(0, p.dias, 255));
    } else {
      VenPlazo = Fecha.addDays(p.dias - diasPrimero);
    }
    if (DiaPago > 0) VenPlazo = AjustaDiaPago(Fecha, std::int16_t(p.dias), diasPrimero, DiaPago, std::uint8_t(g));
    NumPlazo = std::uint8_t(g);
    if (ImpPlazo != 0) {
      escrito = true;
      Gra_PlazoVencim();
    }
  }
  u.commit();
  return escrito;
}

QDate ClsVenci::AjustaDiaPago(const QDate& fecha, std::int16_t dias, std::uint8_t diasPrimero, std::uint8_t diaPago,
                              std::uint8_t modo) {
  QDate base = modo == 0 ? fecha.addDays(dias) : modo == 1 ? fecha : fecha.addDays(dias - diasPrimero);
  if (diaPago < base.day()) base = base.addMonths(1);
  const QDate primero(base.year(), base.month(), 1);
  return QDate(base.year(), base.month(), qMin<int>(diaPago, primero.daysInMonth()));
}

void ClsVenci::Gra_PlazoVencim(std::int16_t& eje) {
  if (eje == 0) eje = std::int16_t(EjercicioActual());
  QString carte = TipoCp;
  if (carte.isEmpty()) {
    const QString c = Cta.left(2);
    carte = (c == QLatin1String("43") || c == QLatin1String("44")) ? QStringLiteral("C") : QStringLiteral("P");
  }
  if (Centro.isEmpty()) Centro = QStringLiteral("001");
  Unidad u(Conexion());
  if (NumVen == 0) NumVen = CrearVen(carte);
  auto rs = consulta(QStringLiteral("SELECT ven_num FROM vencim WHERE ven_num = ? AND ven_Plazo = ? AND ven_eje = ? "
                                    "AND ven_carte = ?"),
                     {NumVen, int(NumPlazo), int(eje), carte});
  const QString desc = Descrip.left(50);
  if (rs->eof()) {
    double importe = Importe(ImpPlazo);
    if (NumPlazo == UltPlazo) {
      if (TipoCp == QLatin1String("C")) ImpPlazo = Debe - Importe(TotImportes);
      else if (TipoCp == QLatin1String("P")) ImpPlazo = Haber - Importe(TotImportes);
      importe = Importe(ImpPlazo);
    }
    ejecuta(QStringLiteral("INSERT INTO vencim (ven_num, ven_ultimo, ven_carte, ven_impore, ven_cta_08, ven_desc, "
                           "ven_contra_08, Ven_ven, ven_plazo, ven_eje, ven_marca, Ven_Cen, Ven_CriCP, Ven_FecMax, "
                           "Ven_FecLiq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {NumVen, EstadoVen, carte, importe, Cta, desc, CtaCobro, FechaSql(VenPlazo), int(NumPlazo), int(eje),
             QString(), Centro, CriCP, FechaSql(FecMax), FechaSql(FecLiq)});
  } else {
    ejecuta(QStringLiteral("UPDATE vencim SET ven_carte = ?, ven_impore = ?, ven_cta_08 = ?, ven_desc = ?, "
                           "ven_contra_08 = ?, Ven_ven = ?, ven_plazo = ?, ven_eje = ?, ven_marca = ?, Ven_Cen = ?, "
                           "Ven_CriCP = ?, Ven_FecMax = ?, Ven_FecLiq = ? WHERE ven_num = ? AND ven_Plazo = ? AND "
                           "ven_eje = ? AND ven_carte = ?"),
            {carte, ImpPlazo, Cta, desc, CtaCobro, FechaSql(VenPlazo), int(NumPlazo), int(eje), QString(), Centro,
             CriCP, FechaSql(FecMax), FechaSql(FecLiq), NumVen, int(NumPlazo), int(eje), carte});
  }
  u.commit();
}

std::int32_t ClsVenci::CrearVen(const QString& carte) {
  return std::int32_t(siguiente(QStringLiteral("vencim"), QStringLiteral("Ven_num"), QStringLiteral("ven_carte = ?"),
                                {carte}));
}

void ClsVenci::Gra_VenciCriCP() {
  ejecuta(QStringLiteral("INSERT INTO VencimDes (Des_num, Des_plazo, Des_carte, Des_eje, Des_cen, Des_PorI, Des_BaseI, "
                         "Des_CuotaI, Des_RecarI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {DesNum, int(DesPlazo), DesCarte, EjercicioActual(), DesCen, DesPorI, DesBaseI, DesCuotaI, DesRecarI});
}

std::int32_t ClsVenci::SiguientePlazo(const QString& carte, std::int32_t num) {
  return std::int32_t(siguiente(QStringLiteral("vencim"), QStringLiteral("Ven_Plazo"),
                                QStringLiteral("Ven_num = ? AND Ven_Carte = ?"), {num, carte}));
}

void ClsVenci::DuplicaVencimiento(const QDate& fecha, std::int32_t num, std::int32_t plazo, std::int32_t eje,
                                  const QString& carte) {
  Unidad u(Conexion());
  const std::int32_t nuevo = SiguientePlazo(carte, num);
  ejecuta(QStringLiteral(
              "INSERT INTO Vencim (Ven_num, Ven_plazo, Ven_ven, Ven_marca, Ven_Ultimo, Ven_FecControl, Operacion, "
              "Ven_carte, Ven_desc, Ven_pdte, Ven_eje, ven_impore, ven_pdtee, Ven_Remesa, Ven_cta_08, Ven_contra_08, "
              "Ven_cen, Ven_CriCP, Ven_TipoCobro, Ven_FecCobro, Ven_FecMax, Ven_MedioCobro, Ven_FecLiq) "
              "SELECT Ven_num, ?, ?, ' ', ' ', NULL, ' ', Ven_carte, Ven_desc, Ven_pdte, Ven_eje, ven_impore, "
              "ven_pdtee, Ven_Remesa, Ven_cta_08, Ven_contra_08, Ven_cen, Ven_CriCP, Ven_TipoCobro, Ven_FecCobro, "
              "Ven_FecMax, Ven_MedioCobro, Ven_FecLiq FROM Vencim WHERE Ven_num = ? AND Ven_Plazo = ? AND Ven_Eje = ? "
              "AND Ven_Carte = ?"),
          {nuevo, FechaSql(fecha), num, plazo, eje, carte});
  ejecuta(QStringLiteral("INSERT INTO VencimDes (Des_num, Des_plazo, Des_carte, Des_eje, Des_cen, Des_PorI, Des_BaseI, "
                         "Des_CuotaI, Des_RecarI) SELECT Des_num, ?, Des_carte, Des_eje, Des_cen, Des_PorI, Des_BaseI, "
                         "Des_CuotaI, Des_RecarI FROM VencimDes WHERE Des_num = ? AND Des_Plazo = ? AND Des_Carte = ?"),
          {nuevo, num, plazo, carte});
  ejecuta(QStringLiteral("UPDATE Vencim SET Ven_Ultimo = 'D' WHERE Ven_num = ? AND Ven_Plazo = ? AND Ven_Eje = ? AND "
                         "Ven_Carte = ?"),
          {num, plazo, eje, carte});
  u.commit();
}

}  // namespace contabilidad
