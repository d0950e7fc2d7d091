#include "traffic/vehicledata/MComVtaVehiculos.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

namespace MComVta {

double CalculaValorTasacion(const QDate& matriculacion, double valorCatalogo, double valorActual,
                            const QString& pregunta, std::uint8_t& porcentaje, std::uint8_t& edad,
                            const QDate& hoy) {
  bool recalcula = false;
  if (valorCatalogo > 0 && valorActual == 0) {
    recalcula = true;
  } else if (valorCatalogo > 0 && valorActual > 0) {
    const QString texto = (pregunta.isEmpty() ? QString::fromUtf8("La Fecha de Matriculación ha cambiado ") : pregunta) +
                          "\n" + QString::fromUtf8("¿Desea recalcular el Valor de Tasación?") + "\n\n";
    recalcula = seam::message(texto, 4 + 64) == seam::Yes;
  }
  if (!recalcula) {
    edad = 0;
    return valorActual;
  }
  try {
    QString pendiente;
    if (matriculacion.isValid() && matriculacion > hoy)
      pendiente = QStringLiteral("La fecha de matriculacion no puede ser superior a la Actual");
    // a registration in a later year does not fit a byte: the age stays 0
    const int anios = AntiguedadAnios(hoy, matriculacion);
    const std::uint8_t e = anios >= 0 && anios <= 255 ? std::uint8_t(anios) : 0;
    double nuevo = 0;
    auto rs = MMain::ConexionBDEmpresa().query(
        QString::fromUtf8("SELECT Por_Año, Por_Porcen FROM Porcentajes WHERE Por_Año >= ? ORDER BY Por_Año"), {int(e)});
    if (rs->eof()) {
      pendiente = QString::fromUtf8("No existen porcentajes del año ") + QString::number(e) + " o superior.";
    } else {
      const double p = TorRCom::NumeroNoNulo(rs->value(1)).toDouble();
      if (p >= 0 && p <= 255) porcentaje = std::uint8_t(p);
      nuevo = TorRCom::Redondea(valorCatalogo * porcentaje / 100.0, 2);
    }
    edad = e;
    if (!pendiente.isEmpty()) {
      seam::message(pendiente, 64);
      return 0;
    }
    return nuevo;
  } catch (const db::Error& err) {
    seam::message("Error : " + QString::number(err.number()) + "\n" + db::UserText(err), 16);
    return 0;
  }
}

int AntiguedadAnios(const QDate& posterior, const QDate& anterior) {
  int r = posterior.year() - anterior.year();
  if (posterior.month() > anterior.month() ||
      (posterior.month() == anterior.month() && posterior.day() >= anterior.day()))
    ++r;
  return r;
}

GanchosMatricula& Ganchos() {
  static GanchosMatricula g;
  return g;
}

namespace {

// A plate that would climb out of, or into, a folder when the case-file
// folders are named after it.
bool rompeRuta(const QString& m) { return m.contains('/') || m.contains('\\') || m.contains(QLatin1String("..")); }

}  // namespace

bool CambiaMatricula(QString& matricula, const QString& nueva) {
  const QString vieja = matricula;
  const QString n = nueva.trimmed();
  if (n.isEmpty()) {
    seam::message(QString::fromUtf8("Debe indicar la nueva Matrícula."), 16);
    return false;
  }
  if (rompeRuta(n)) {
    seam::message(QString::fromUtf8("La Matrícula no puede contener \"/\", \"\\\" ni \"..\"."), 16);
    return false;
  }
  db::Connection& c = MMain::ConexionBDEmpresa();
  try {
    db::Transaction t(c);
    c.lockNumbering(QStringLiteral("Referen"));
    // Another vehicle with the new plate (a change of letter case only is the
    // same vehicle): refused before anything is written.
    if (QString::compare(vieja.trimmed(), n, Qt::CaseInsensitive) != 0 &&
        !c.query(QStringLiteral("SELECT Ref_cod FROM Referen WHERE Ref_cod = ?"), {n})->eof()) {
      t.rollback();
      seam::message(QString::fromUtf8("La Matrícula ya está creada"), 16);
      return false;
    }
    static const char* const pasos[][2] = {
        {"Referen", "Ref_cod"},   {"FichaITV", "Matricula"}, {"DocBaja", "Baja_Ref"}, {"DocTrans", "Trans_Ref"},
        {"DocMat", "Mat_Ref"},    {"DocDupli", "Dup_Ref"},   {"DocPro", "Pro_Ref"},   {"Expedien", "Exp_Ref"},
        {"VehTarj", "VTar_cod"}};
    for (const auto& p : pasos) {
      const QString tabla = QLatin1String(p[0]), col = QLatin1String(p[1]);
      c.execute("UPDATE " + tabla + " SET " + col + " = ? WHERE " + col + " = ?", {n, vieja});
      if (tabla == QLatin1String("FichaITV"))
        c.execute(QStringLiteral("UPDATE FichaITV SET ValorClave = ? WHERE Matricula = ? AND ClaveITV = 'MATRICULA'"),
                  {n, n});
    }
    t.commit();
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return false;
  }
  if (Ganchos().RenombraCarpetas && !rompeRuta(vieja)) Ganchos().RenombraCarpetas(vieja, n);
  if (Ganchos().RefrescaExpediente) Ganchos().RefrescaExpediente();
  matricula = n;
  return true;
}

bool CompruebaCodigoItv(const QString& codigo) {
  if (codigo.trimmed().size() != 9 || codigo.size() != 9) return false;
  auto valor = [](QChar ch) -> int {
    const ushort u = ch.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'Z') return u - 55;
    return -1;
  };
  int suma = 0;
  for (int i = 0; i < 8; ++i) {
    const int v = valor(codigo[i]);
    if (v < 0) return false;
    suma += v * (8 - i);
  }
  const int r = suma % 36;
  const QChar control = r < 10 ? QChar('0' + r) : QChar('A' + (r - 10));
  return codigo[8] == control;
}

QString CompruebaNumeroTasa(const QString& numero) {
  if (numero.size() != 12 || !QStringLiteral("AMam0123456789").contains(numero[0])) return {};
  for (int i = 1; i < 12; ++i)
    if (numero[i].unicode() < '0' || numero[i].unicode() > '9') return {};
  const QChar p = numero[0].toUpper();
  int suma = p == 'A' ? 8 : p == 'M' ? 9 : p.unicode() - '0';
  for (int i = 1; i < 11; ++i) suma += (numero[i].unicode() - '0') * (11 - i);
  const int r = suma % 12;
  const int c1 = r <= 9 ? r : r - 10;
  const int c2 = r + 1 <= 9 ? r + 1 : r + 1 - 10;
  const int ultimo = numero[11].unicode() - '0';
  return ultimo == c1 || ultimo == c2 ? numero.toUpper() : QString();
}

}  // namespace MComVta
