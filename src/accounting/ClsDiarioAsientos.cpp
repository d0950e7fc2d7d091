// The journal record's work on whole entries: the cash-criterion breakdown of
// an invoice's instalments, refund entries, VAT-return boxes of stored lines,
// the invoice lock, the deletion of posted entries and the intra-EU book.
// Every write runs in the record's entry scope (ClsDiario.cpp): a failure
// undoes all the scope wrote, and Confirma makes it final.

#include "accounting/ClsDiario.h"
#include "accounting/ClsVenci.h"
#include "db/Importes.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

using namespace contabilidad;

namespace {

QString texto(const db::Recordset& r, const char* c) { return TorRCom::TextoNoNulo(r.value(QLatin1String(c))); }
double numero(const db::Recordset& r, const char* c) {
  return TorRCom::NumeroNoNulo(r.value(QLatin1String(c))).toDouble();
}
qlonglong entero(const db::Recordset& r, const char* c) {
  return TorRCom::NumeroNoNulo(r.value(QLatin1String(c))).toLongLong();
}
double redondea(double v) { return TorRCom::Redondea(v, 2); }

// The lines a deletion leaves alone: closed cash-criterion lines (mark "Z"
// with a cash-criterion close date; an empty date is 01/01/1900).
QString proteccion() {
  return QStringLiteral(" AND ((COALESCE(dia_CriCP, '') = 'Z' AND (cierrei IS NULL OR cierrei < %1)) OR "
                        "COALESCE(dia_CriCP, '') <> 'Z')")
      .arg(db::dateLiteral(QDate(1900, 1, 2)));
}

QString lista(const QStringList& valores) { return valores.join(QStringLiteral(", ")); }

}  // namespace

// ---- cash criterion -------------------------------------------------------------------

QString ClsDiario::ExcluirIVA5() const {
  return QStringLiteral(" AND NOT (LEFT(dia_cuent, 3) = '472' AND COALESCE(Dia_TIVA, '') = '5') ");
}

double ClsDiario::DameTotalDuderea(std::int32_t asiento, const QString& raiz, std::int32_t ejer) {
  const QString sumas = raiz == QLatin1String("472")
                            ? QStringLiteral("SUM(dia_baseF) AS CBaseF, SUM(dia_cuotaF) AS CCuoF, SUM(dia_debe) AS CCuoI, ")
                            : QStringLiteral("SUM(dia_basei) AS CBaseF, SUM(dia_Haber) AS CCuoF, SUM(dia_Haber) AS CCuoI, ");
  auto rs = consulta(QStringLiteral("SELECT ") + sumas +
                         QStringLiteral("SUM(dia_imprec) AS CRecar, SUM(dia_baser) AS CBirpF, SUM(dia_impret) AS CCuoR, "
                                        "SUM(dia_supli) AS CSupli, Dia_CloP AS ClOp, dia_fecha AS Fecha, dia_fact AS "
                                        "NFact FROM diario WHERE dia_asien = ? AND LEFT(dia_cuent, 3) = ? AND ejer = ? "
                                        "GROUP BY Dia_CloP, dia_fecha, dia_fact"),
                     {asiento, raiz, ejer});
  double total = 0;
  for (; !rs->eof(); rs->moveNext()) {
    total += numero(*rs, "CBaseF") + numero(*rs, "CSupli");
    const QString clave = texto(*rs, "ClOp");
    // Operations keyed "P" and "I" carry no quota of their own in the total.
    if (clave != QLatin1String("P") && clave != QLatin1String("I"))
      total += numero(*rs, "CCuoF") - numero(*rs, "CCuoR");
  }
  return total;
}

void ClsDiario::GrabaApunteCriterioCaja(const QString& cartera) {
  const bool cobros = cartera == QLatin1String("C");
  const QString carte = cobros ? QStringLiteral("C") : QStringLiteral("P");
  const QString raiz = cobros ? QStringLiteral("477") : QStringLiteral("472");
  const int anio = EjercicioActual();
  abreAmbito();
  try {
    if (Asto > 0)
      ejecuta(QStringLiteral("DELETE FROM VencimDes WHERE Des_Num IN (SELECT dia_ven FROM diario WHERE dia_asien = ? "
                             "AND Ejer = ? GROUP BY dia_ven) AND Des_Eje = ? AND Des_Carte = ?"),
              {Asto, anio, anio, carte});
    const double total = DameTotalDuderea(Asto, raiz, anio);
    if (total == 0) return;
    auto plazos = consulta(QStringLiteral("SELECT Ven_num, Ven_plazo, Ven_impore AS ImpVenci FROM Vencim WHERE "
                                          "Ven_eje = ? AND Ven_CriCP = 'Z' AND Ven_num = ? AND Ven_Carte = ? ORDER BY "
                                          "Ven_plazo"),
                           {anio, NumVen, carte});
    const QString grupos =
        QStringLiteral("SELECT dia_asien, dia_Cen, dia_fecha, dia_fact, dia_contra, dia_iva, SUM(dia_ImpRec) AS ImpRec, "
                       "SUM(dia_impret) AS ImpRet, dia_CPago, SUM(dia_Basei) AS BaseF, ") +
        (cobros ? QStringLiteral("SUM(dia_haber - COALESCE(dia_ImpRec, 0)) AS CuotaF, ")
                : QStringLiteral("SUM(dia_debe) AS CuotaF, ")) +
        QStringLiteral("SUM(Dia_supli) AS Supli FROM Diario WHERE Ejer = ? AND LEFT(dia_cuent, 3) = ? AND dia_asien = ?") +
        ExcluirIVA5() +
        QStringLiteral("GROUP BY Dia_Asien, dia_Cen, Dia_Fecha, Dia_Fact, Dia_Contra, Dia_Iva, Dia_CPago "
                       "ORDER BY dia_Cen, Dia_iva");
    for (; !plazos->eof(); plazos->moveNext()) {
      const double importe = numero(*plazos, "ImpVenci");
      const double parte = importe / total;
      auto g = consulta(grupos, {anio, raiz, Asto});
      ClsVenci v;
      v.UsaConexion(Conexion());
      v.Aplaza = [this](std::function<void()> ventana) { avisa(std::move(ventana)); };
      double sb = 0, sc = 0, sr = 0, ab = 0, ac = 0, ar = 0;
      const int n = g->recordCount();
      for (int i = 0; !g->eof(); g->moveNext(), ++i) {
        v.DesNum = std::int32_t(entero(*plazos, "Ven_num"));
        v.DesPlazo = std::uint8_t(entero(*plazos, "Ven_plazo"));
        v.DesCarte = carte;
        v.DesCen = texto(*g, "dia_Cen");
        v.DesPorI = numero(*g, "dia_iva");
        const double b = redondea(numero(*g, "BaseF"));
        const double q = redondea(numero(*g, "CuotaF"));
        const double r = cobros ? redondea(numero(*g, "ImpRec")) : 0.0;
        sb += b;
        sc += q;
        sr += r;
        const auto parteDe = [&](double x) { return db::importes::redondeaProducto(x, importe, total, 2); };
        double cb = parteDe(b), cq = parteDe(q), cr = parteDe(r);
        if (i == n - 1) {
          // The last group takes what the rounding of the others left.
          cb = parte * sb - ab;
          cq = 0;
          if (q != 0) {
            cq = parte * sc - ac;
            cr = parte * sr - ar;
          }
        }
        v.DesBaseI = cb;
        v.DesCuotaI = cq;
        v.DesRecarI = cr;
        ab += cb;
        ac += cq;
        ar += cr;
        v.Gra_VenciCriCP();
      }
    }
  } catch (...) {
    Descarta();
    throw;
  }
}

void ClsDiario::AnotaApunteCriterioCaja() {
  const QString c3 = Subcta.left(3);
  if ((c3 != QLatin1String("472") && c3 != QLatin1String("477")) || CriCP != QLatin1String("Z") || PasoCriCP) return;
  CarteVen = c3 == QLatin1String("477") ? QStringLiteral("C") : QStringLiteral("P");
  ActualizaValorCriCP(QStringLiteral("Z"), Asto, EjercicioActual(), NumVen, CarteVen);
  GrabaApunteCriterioCaja(CarteVen);
  PasoCriCP = true;
}

// ---- refunds, VAT boxes, locks ----------------------------------------------------------

void ClsDiario::GrabaAptDevolucion(const QDate& fecha, std::int32_t numVen, std::int32_t plazo, std::int32_t ejer) {
  auto rs = consulta(QStringLiteral("SELECT Dia.dia_fact, Dia.Dia_Cen, Vencim.* FROM Vencim LEFT JOIN (SELECT Dia_Ven, "
                                    "Ejer, dia_fact, Dia_Cen FROM diario WHERE Dia_Ven = ? AND Ejer = ? AND "
                                    "LEFT(dia_cuent, 2) = '47' GROUP BY Dia_Ven, Ejer, dia_fact, Dia_Cen) Dia ON "
                                    "Vencim.Ven_num = Dia.Dia_Ven AND Vencim.Ven_eje = Dia.ejer WHERE Ven_Num = ? AND "
                                    "ven_plazo = ? AND Ven_Eje = ?"),
                     {numVen, ejer, numVen, plazo, ejer});
  if (rs->eof()) return;
  Anadir = true;
  Asto = 0;
  EjerAsto = std::int16_t(EjercicioActual());
  Fecha = fecha;
  const QVariant centro = rs->value(QStringLiteral("Dia_Cen"));
  Centro = centro.isNull() ? QStringLiteral("0") : centro.toString().trimmed();
  DesC = QStringLiteral("DEVOLUCION DUDEREA Num. ") + texto(*rs, "dia_fact");
  Lin = 1;
  Subcta = texto(*rs, "ven_cta_08");
  Debe = numero(*rs, "ven_impore");
  Haber = 0;
  Grabar(false, true, false, false, true);
  Lin = 2;
  Haber = Debe;
  Debe = 0;
  Subcta = texto(*rs, "ven_contra_08");
  Grabar(true, true, false, false, true);
}

void ClsDiario::RellenaApartadoIVA() {
  const int anio = EjercicioActual();
  abreAmbito();
  try {
    auto rs = consulta(QStringLiteral("SELECT * FROM diario WHERE ejer = ? AND (LEFT(dia_cuent, 3) = '477' OR "
                                      "LEFT(dia_cuent, 3) = '472') AND dia_lg <> 'S' AND COALESCE(dia_AptdoIVa, 0) = 0"),
                       {anio});
    for (; !rs->eof(); rs->moveNext()) {
      const db::Recordset& r = *rs;
      Asto = std::int32_t(entero(r, "dia_asien"));
      Lin = std::int32_t(entero(r, "dia_lin"));
      Subcta = texto(r, "dia_cuent");
      Duderea = texto(r, "dia_fact");
      BaseIva = numero(r, "dia_basei");
      PorIva = numero(r, "dia_iva");
      Intra = texto(r, "dia_Intra");
      CriCP = texto(r, "dia_CriCP") == QLatin1String("Z") ? QStringLiteral("Z") : QString();
      CuoRec = numero(r, "dia_imprec");
      Haber = numero(r, "dia_Haber");
      Debe = numero(r, "dia_debe");
      Tipofact = texto(r, "dia_tipofac");
      ClRegEspecial = texto(r, "dia_ClRegEsp");
      ClRegEspecial1 = texto(r, "dia_ClRegEsp1");
      ClRegEspecial2 = texto(r, "dia_ClRegEsp2");
      Tiporecti = texto(r, "dia_tiporecti");
      const QDate recti = FechaLeida(r.value(QStringLiteral("dia_Fecharecti")));
      FechaRecti = recti.isValid() ? recti.toString(QStringLiteral("dd/MM/yyyy")) : QString();
      BaseRect = numero(r, "dia_BaseRect");
      CuotaRect = numero(r, "dia_CuotaRect");
      RecargoRect = numero(r, "dia_RecargoRect");
      DesgloseTO = texto(r, "dia_desgloseto");
      CompraBienUsado = numero(r, "dia_cpaBU");
      Basesi = numero(r, "dia_basesi");
      PorcenSI = numero(r, "Dia_IvaSI");
      CuotaSi = numero(r, "Dia_CuotaSI");
      CuoRecSI = numero(r, "Dia_ImpRecSI");
      AptdoIVA = std::int32_t(entero(r, "Dia_AptdoIVA"));
      // The other inputs of the box rules come from the same row, so that a
      // line never takes them from the line handled before it.
      RegulIva = texto(r, "dia_lg");
      ClaOpe = texto(r, "dia_clop");
      Fecha = FechaLeida(r.value(QStringLiteral("dia_fecha")));
      Tiva = texto(r, "dia_tiva");
      Tipo0 = std::int16_t(entero(r, "Dia_Tipo0"));
      BInver = texto(r, "dia_binver");
      AptdoIVA = ClaveIva::CalculaApartadoIVA(*this);
      ejecuta(QStringLiteral("UPDATE diario SET dia_aptdoIVA = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?"),
              {AptdoIVA, Asto, Lin, anio});
    }
  } catch (...) {
    Descarta();
    throw;
  }
}

void ClsDiario::BloquearDuderea() {
  abreAmbito();
  try {
    // Lines written locked already are left as they are.
    Conexion().execute(QStringLiteral("UPDATE Diario SET Dia_BloqueoFac = 'S' WHERE dia_asien = ? AND Ejer = ? AND "
                                      "(Dia_BloqueoFac IS NULL OR Dia_BloqueoFac <> 'S')"),
                       {Asto, EjercicioActual()});
  } catch (...) {
    Descarta();
    throw;
  }
}

bool ClsDiario::ExisteAsiento() {
  return !consulta(QStringLiteral("SELECT dia_asien FROM Diario WHERE dia_asien = ? AND Ejer = ?"),
                   {Asto, EjercicioActual()})
              ->eof();
}

void ClsDiario::leeFicherosAdjuntos(std::int32_t asiento) {
  if (asiento <= 0) return;
  auto rs = consulta(QStringLiteral("SELECT Dia_NomFic, Dia_TipoFic, Dia_RutaFic FROM Diario WHERE Dia_Asien = ? AND "
                                    "Ejer = ?"),
                     {asiento, EjercicioActual()});
  if (rs->eof()) return;
  NomFic = texto(*rs, "Dia_NomFic");
  TipoFic = texto(*rs, "Dia_TipoFic");
  RutaFic = texto(*rs, "Dia_RutaFic");
}

void ClsDiario::DameValoresFicherosAdjuntos() { leeFicherosAdjuntos(Asto); }

// ---- deletion of posted entries -------------------------------------------------------------

QStringList ClsDiario::asientosDe(const QString& sql) {
  QStringList r;
  for (auto rs = consulta(sql); !rs->eof(); rs->moveNext()) r << QString::number(rs->value(0).toLongLong());
  return r;
}

void ClsDiario::ReabreVencimientos(std::int32_t asiento, const QString& condicion) {
  // The lines the deletion removes: those of the condition, or of the entry.
  const QString donde = !condicion.isEmpty() ? condicion
                                             : QStringLiteral("WHERE Ejer = %1 AND Dia_Asien = %2")
                                                       .arg(EjercicioActual())
                                                       .arg(asiento) +
                                                   proteccion();
  auto rs = consulta(QStringLiteral("SELECT Dia_NumVen, Dia_TipoVen, Dia_EjerVen, Dia_PlazoVen, dia_NumAsto, "
                                    "Dia_EjerAsto, Dia_CriCP FROM Diario ") +
                     donde +
                     QStringLiteral(" AND Dia_NumVen > 0 AND dia_tipoVen <> '' AND Dia_EjerVen > 0 GROUP BY Dia_NumVen, "
                                    "Dia_TipoVen, Dia_EjerVen, Dia_PlazoVen, dia_NumAsto, Dia_EjerAsto, Dia_CriCP"));
  for (; !rs->eof(); rs->moveNext()) {
    const qlonglong plazo = entero(*rs, "Dia_PlazoVen");
    const qlonglong num = entero(*rs, "Dia_NumVen");
    const QString carte = texto(*rs, "Dia_TipoVen");
    const qlonglong ejer = entero(*rs, "Dia_EjerVen");
    if (plazo == 0 || num == 0 || carte.isEmpty() || ejer == 0) continue;
    // The instalment is found by its year too: numbers repeat across years.
    ejecuta(QStringLiteral("UPDATE Vencim SET Ven_Ultimo = '', Ven_FecLiq = ?, Ven_TipoCobro = '', Ven_MedioCobro = '', "
                           "Ven_Marca = '', Ven_FecCobro = ? WHERE Ven_num = ? AND Ven_Plazo = ? AND Ven_Carte = ? AND "
                           "COALESCE(Ven_CriCp, '') = ? AND Ven_Eje = ?"),
            {db::emptyDate(), db::emptyDate(), num, plazo, carte, texto(*rs, "Dia_CriCP"), ejer});
  }
}

// What tells the two deletions apart.
struct ClsDiario::FormaBorrado {
  QString d;            // "<catalog>.dbo." before the journal's tables, or empty
  bool nuevo = false;   // NuevoBorrado
  bool notas = true;
  bool intra = false;
  QString empNotas, apliNotas;
  std::int32_t empresa = 0;  // company of the bank-statement lines
};

void ClsDiario::BorradoTraspasoFac(QString& condicion, const QString& aplicacion, std::int32_t empresa,
                                   std::int32_t& asiento, QString& cartera) {
  FormaBorrado f;
  f.d = (aplicacion == QLatin1String("O") ? QStringLiteral("TnBrelt") : QStringLiteral("TnCon")) +
        QString::number(empresa) + QStringLiteral(".dbo.");
  f.empNotas = QString::number(empresa);
  f.apliNotas = aplicacion;
  f.empresa = empresa;
  borra(condicion, asiento, cartera, f);
}

void ClsDiario::NuevoBorrado(QString& condicion, std::int32_t& asiento, QString& cartera, bool borrarNotas,
                             bool borrarIntra) {
  FormaBorrado f;
  f.nuevo = true;
  f.notas = borrarNotas;
  f.intra = borrarIntra;
  f.empNotas = QString::number(MMain::CodEmpresa);
  f.apliNotas = QStringLiteral("F");
  f.empresa = MMain::CodEmpresa;
  borra(condicion, asiento, cartera, f);
}

void ClsDiario::borra(QString& condicion, std::int32_t& asiento, QString& cartera, const FormaBorrado& f) {
  abreAmbito();
  try {
    borraEnAmbito(condicion, asiento, cartera, f);
  } catch (...) {
    Descarta();
    throw;
  }
}

void ClsDiario::borraEnAmbito(QString& condicion, std::int32_t& asiento, QString& cartera, const FormaBorrado& f) {
  const int anio = EjercicioActual();
  const QString y = QString::number(anio);
  const QString k = proteccion();
  const QString& d = f.d;
  const QString w = condicion + QStringLiteral(" AND ejer = ") + y + k;
  condicion = w;
  const QString diario = d + QStringLiteral("Diario");

  // Notes live in another catalog: the entries are read now and their notes
  // removed once the accounting rows are final.
  const auto notasDe = [&](const QStringList& asientos) {
    if (!f.notas || asientos.isEmpty()) return;
    trasConfirmar(QStringLiteral("DELETE FROM tornal.dbo.Notas WHERE Emp = ? AND Apli = ? AND Ejer = ? AND Apte IN (") +
                      lista(asientos) + QStringLiteral(")"),
                  {f.empNotas, f.apliNotas, anio});
  };
  const auto fechasDe = [&](const QString& sql) {
    QStringList r;
    for (auto rs = consulta(sql); !rs->eof(); rs->moveNext()) {
      const QDate dia = FechaLeida(rs->value(0));
      if (dia.isValid()) r << db::dateLiteral(dia);
    }
    return r;
  };

  if (asiento == -1) {
    const QStringList seleccion =
        asientosDe(QStringLiteral("SELECT Dia_Asien FROM ") + diario + " " + w + QStringLiteral(" GROUP BY Dia_Asien"));
    notasDe(seleccion);
    ejecuta(QStringLiteral("DELETE FROM ") + d + QStringLiteral("LibSub WHERE Ejer = ") + y +
                QStringLiteral(" AND dia_asien IN (SELECT Dia_Asien FROM ") + diario + " " + w +
                QStringLiteral(" GROUP BY Dia_Asien)"),
            {});
    if (f.intra)
      ejecuta(QStringLiteral("DELETE FROM LibOpIntra WHERE Ejer = ") + y +
                  QStringLiteral(" AND Asto IN (SELECT Dia_Asien FROM Diario ") + w +
                  QStringLiteral(" GROUP BY Dia_Asien)"),
              {});
    cartera.clear();
    // The due dates the selected lines created, in every portfolio, with
    // their VAT breakdowns.
    const QString vencimientos = QStringLiteral("SELECT dia_ven FROM ") + diario + " " + w +
                                 QStringLiteral(" AND Dia_Ven > 0 GROUP BY dia_ven");
    ejecuta(QStringLiteral("DELETE FROM ") + d + QStringLiteral("VencimDes WHERE Des_Eje = ") + y +
                QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + d +
                QStringLiteral("vencim v WHERE v.Ven_num = Des_num AND v.Ven_Carte = Des_Carte AND v.Ven_Eje = ") + y +
                QStringLiteral(" AND v.ven_num IN (") + vencimientos + QStringLiteral("))"),
            {});
    ejecuta(QStringLiteral("DELETE FROM ") + d + QStringLiteral("vencim WHERE ven_num IN (") + vencimientos +
                QStringLiteral(") AND Ven_Eje = ") + y,
            {});
    ReabreVencimientos(0, w);
    if (f.nuevo && !seleccion.isEmpty()) {
      const QStringList fechas = fechasDe(QStringLiteral("SELECT Dia_fecha FROM Diario ") + w +
                                          QStringLiteral(" GROUP BY Dia_fecha"));
      if (!fechas.isEmpty())
        trasConfirmar(QStringLiteral("UPDATE Rakoval.dbo.norma43 SET conta = '0', asto = 0 WHERE apli = 'C' AND emp = ? "
                                     "AND asto IN (") +
                          lista(seleccion) + QStringLiteral(") AND fecha IN (") + lista(fechas) + QStringLiteral(")"),
                      {f.empresa});
    }
  }

  std::int32_t a = 0;
  QString c;
  if (asiento == 0) {
    auto rs = consulta(QStringLiteral("SELECT dia_cuent, dia_asien FROM ") + diario + " " + w, {});
    // The first line selected names the entry (its row is of this year).
    if (!rs->eof()) {
      a = std::int32_t(entero(*rs, "dia_asien"));
      c = texto(*rs, "dia_cuent");
      asiento = a;
    }
  }

  if (asiento > 0) {
    const QString a_ = QString::number(asiento);
    const QString e = QStringLiteral("Dia_Asien = ") + a_ + QStringLiteral(" AND ejer = ") + y + k;
    // The document of the entry being deleted, so that the entry written in
    // its place through this record keeps it.
    leeFicherosAdjuntos(asiento);
    const QStringList propias =
        asientosDe(QStringLiteral("SELECT Dia_Asien FROM ") + diario + QStringLiteral(" WHERE ") + e +
                   QStringLiteral(" GROUP BY Dia_Asien"));
    notasDe(propias);
    notasDe(asientosDe(QStringLiteral("SELECT Dia_Asien FROM ") + diario + QStringLiteral(" WHERE Dia_NumAsto = ") + a_ +
                       QStringLiteral(" AND Dia_EjerAsto = ") + y + k + QStringLiteral(" GROUP BY Dia_Asien")));
    if (f.nuevo) {
      ejecuta(QStringLiteral("DELETE FROM LibSub WHERE Ejer = ") + y +
                  QStringLiteral(" AND dia_asien IN (SELECT Dia_Asien FROM Diario WHERE ") + e +
                  QStringLiteral(" GROUP BY Dia_Asien)"),
              {});
      if (f.intra)
        ejecuta(QStringLiteral("DELETE FROM LibOpIntra WHERE Ejer = ") + y +
                    QStringLiteral(" AND Asto IN (SELECT Dia_Asien FROM Diario WHERE ") + e +
                    QStringLiteral(" GROUP BY Dia_Asien)"),
                {});
    }
    ReabreVencimientos(asiento, QString());
    if (f.nuevo) {
      ejecuta(QStringLiteral("DELETE FROM Diario WHERE Dia_NumAsto = ") + a_ + QStringLiteral(" AND Dia_EjerAsto = ") + y +
                  QStringLiteral(" AND (Dia_TipoVen = ? OR COALESCE(Dia_TipoVen, '') = '')") + k,
              {cartera});
      const QStringList fechas =
          fechasDe(QStringLiteral("SELECT Dia_fecha FROM Diario WHERE Dia_Concilia = 'C' AND dia_asien = ") + a_ +
                   QStringLiteral(" AND ejer = ") + y + QStringLiteral(" GROUP BY Dia_fecha"));
      if (!fechas.isEmpty())
        trasConfirmar(QStringLiteral("UPDATE Rakoval.dbo.norma43 SET conta = '0', asto = 0 WHERE apli = 'F' AND emp = ? "
                                     "AND asto = ? AND fecha IN (") +
                          lista(fechas) + QStringLiteral(")"),
                      {f.empresa, asiento});
    } else {
      ejecuta(QStringLiteral("DELETE FROM ") + diario + QStringLiteral(" WHERE Dia_NumAsto = ") + a_ +
                  QStringLiteral(" AND Dia_EjerAsto = ") + y + k,
              {});
    }
  }

  if (!cartera.isEmpty()) {
    const QString vencimientos =
        QStringLiteral("SELECT dia_ven FROM ") + diario + " " + w + QStringLiteral(" GROUP BY dia_ven");
    ejecuta(QStringLiteral("DELETE FROM ") + d + QStringLiteral("vencim WHERE ven_num IN (") + vencimientos +
                QStringLiteral(") AND ven_eje = ") + y + QStringLiteral(" AND Ven_Carte = ?"),
            {cartera});
    ejecuta(QStringLiteral("DELETE FROM ") + d + QStringLiteral("VencimDes WHERE Des_Num IN (") + vencimientos +
                QStringLiteral(") AND Des_Eje = ") + y + QStringLiteral(" AND Des_Carte = ?"),
            {cartera});
  }

  // Subsidies book: of the entry found by a subsidy line, else of every
  // entry selected.
  static const QStringList subvenciones{QStringLiteral("740"), QStringLiteral("130"), QStringLiteral("131"),
                                        QStringLiteral("132")};
  if (asiento != -1 && (c.isEmpty() || subvenciones.contains(c.left(3))))
    ejecuta(QStringLiteral("DELETE FROM ") + d + QStringLiteral("LibSub WHERE ") +
                (!c.isEmpty() ? QStringLiteral("dia_asien = ") + QString::number(a)
                              : QStringLiteral("dia_asien IN (SELECT dia_asien FROM ") + diario + " " + w +
                                    QStringLiteral(" GROUP BY dia_asien)")) +
                QStringLiteral(" AND Ejer = ") + y,
            {});

  // The first year-end entry takes the second with it, unless a single line
  // is being deleted.
  if (!w.toUpper().contains(QLatin1String("LIN")) &&
      !consulta(QStringLiteral("SELECT DIA_T_DIA FROM ") + diario + " " + w + QStringLiteral(" AND DIA_T_DIA = 'C1'"), {})
           ->eof())
    ejecuta(QStringLiteral("DELETE FROM ") + diario + QStringLiteral(" WHERE DIA_T_DIA = 'C2' AND ejer = ") + y, {});

  ejecuta(QStringLiteral("DELETE FROM ") + diario + " " + w, {});
}

// ---- intra-EU operations book ---------------------------------------------------------------

bool ClsDiario::CargaLibIntra() {
  auto rs = consulta(QStringLiteral("SELECT * FROM LibOpIntra WHERE ejer = ? AND asto = ?"), {EjercicioActual(), Asto});
  if (rs->eof()) return true;
  IntraOpe = texto(*rs, "TipoOpe");
  IntraCla = texto(*rs, "Clave");
  IntraPai = texto(*rs, "Pais");
  IntraPla = std::int16_t(entero(*rs, "Plazo"));
  IntraDes = texto(*rs, "Descr");
  IntraDoc = texto(*rs, "Doc");
  return true;
}

void ClsDiario::GrabarLibIntra(bool& soloBorrar) {
  const int anio = EjercicioActual();
  abreAmbito();
  try {
    ejecuta(QStringLiteral("UPDATE diario SET Dia_intraope = ?, dia_intracla = ?, Dia_intrapai = ?, dia_intrapla = ?, "
                           "Dia_intrades = ?, dia_intradoc = ? WHERE dia_asien = ? AND dia_lin = ? AND Ejer = ?"),
            {IntraOpe, IntraCla, IntraPai, int(IntraPla), IntraDes, IntraDoc, Asto, Lin, anio});
    std::int64_t numOp = 0;
    {
      auto rs = consulta(QStringLiteral("SELECT NumOp FROM LibOpIntra WHERE ejer = ? AND asto = ?"), {anio, Asto});
      if (!rs->eof())
        numOp = entero(*rs, "NumOp");
      else
        numOp = siguiente(QStringLiteral("LibOpIntra"), QStringLiteral("NumOp"), QStringLiteral("ejer = ?"), {anio});
    }
    QString nombre, direccion;
    {
      auto rs = consulta(QStringLiteral("SELECT ") +
                             db::concat({QStringLiteral("dir_ape1"), QStringLiteral("' '"), QStringLiteral("dir_ape2"),
                                         QStringLiteral("' '"), QStringLiteral("dir_nom")}) +
                             QStringLiteral(" AS nombre, ") +
                             db::concat({QStringLiteral("Dir_dom"), QStringLiteral("' '"), QStringLiteral("dir_num")}) +
                             QStringLiteral(" AS direc FROM Rakoval.dbo.dircon WHERE dir_nif = ? AND dir_ndir = ?"),
                         {CliNif, Ndir});
      if (!rs->eof()) {
        nombre = texto(*rs, "nombre");
        direccion = texto(*rs, "direc").trimmed();
      }
    }
    ejecuta(QStringLiteral("DELETE FROM LibOpIntra WHERE ejer = ? AND asto = ?"), {anio, Asto});
    if (!soloBorrar)
      ejecuta(QStringLiteral("INSERT INTO LibOpIntra (NumOp, Ejer, TipoOpe, Pais, Nif, NDir, Operador, PaisDepSus, "
                             "NifDepSus, Fecha, Descr, Doc, Asto, Duderea, Clave, Plazo, FechaLlegDev, Direccion, Motivo, "
                             "Cant, Precio, Valor, BaseImp) VALUES (?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, '', 0, 0, 0, ?)"),
              {qlonglong(numOp), anio, IntraOpe, IntraPai, CliNif, Ndir, nombre, FechaSql(Fecha), IntraDes, IntraDoc,
               Asto, Duderea, IntraCla, int(IntraPla), db::emptyDate(), direccion, BaseImpOpIntra});
  } catch (...) {
    Descarta();
    throw;
  }
}
