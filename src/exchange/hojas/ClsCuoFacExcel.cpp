#include "exchange/hojas/ClsCuoFacExcel.h"

#include "exchange/hojas/EscrituraFila.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

#include <limits>
#include <stdexcept>

namespace exchange::hojas {

namespace {

const QDate kFechaVacia(1900, 1, 1);

QDate fechaParaGrabar(const QDate& d) { return d.isValid() ? d : kFechaVacia; }

// Whether a description names a concept by its code.
bool esNumero(const QString& t, long long* valor = nullptr) {
  bool ok = false;
  const long long v = t.trimmed().toLongLong(&ok);
  if (ok && valor) *valor = v;
  return ok;
}

}  // namespace

std::int16_t CodigoCorto(long long valor) {
  if (valor < std::numeric_limits<std::int16_t>::min() || valor > std::numeric_limits<std::int16_t>::max())
    throw db::Error(6, QString::fromUtf8("Desbordamiento: el código de concepto %1 no cabe.").arg(valor));
  return std::int16_t(valor);
}

bool ClsCuoFacExcel::ExisteConcepto() {
  if (CodigoConcepto == 0 && !esNumero(Descripcion)) CodigoConcepto = CodigoConceptoPorDescripcion();
  return !c_.query(QStringLiteral("SELECT 1 FROM Lineas WHERE Cli_Cod = ? AND Con_cod = ?"),
                   {CodigoCliente, int(CodigoConcepto)})
              ->eof();
}

bool ClsCuoFacExcel::ExisteCodigoConcepto(std::int32_t codcon) {
  CodigoConcepto = CodigoCorto(codcon);
  return !c_.query(QStringLiteral("SELECT 1 FROM Lineas WHERE Cli_Cod = ? AND Con_cod = ?"),
                   {CodigoCliente, int(CodigoConcepto)})
              ->eof();
}

bool ClsCuoFacExcel::BorrarConceptoSiExiste() {
  if (!ExisteConcepto()) return false;
  EjecutaSentencia(c_, QStringLiteral("DELETE FROM Lineas WHERE cli_cod = ? AND Con_cod = ?"),
                   {CodigoCliente, int(CodigoConcepto)});
  return true;
}

void ClsCuoFacExcel::CompletarImportes() {
  if (Suplido != QLatin1String("S")) Suplido = QStringLiteral("N");
  if (Periodicidad.contains(QLatin1String("M,T,S,A"))) Periodicidad = QStringLiteral("M");
  if (!Inicio.isValid()) Inicio = QDate(QDate::currentDate().year(), 1, 1);
  if (Exento) {
    PorcenIva = Retencion = Recargo = Cuota = 0;
    return;
  }
  if (PorcenIva == 0 && Suplido != QLatin1String("S")) PorcenIva = 21;
  const double dto = TorRCom::Redondea(PorcenDescuento / 100 * Base, 2);
  const double neto = Base - dto;
  Retencion = TorRCom::Redondea(neto * PorcenRetencion / 100, 2);
  Recargo = TorRCom::Redondea(neto * PorcenRecargo / 100, 2);
  Cuota = TorRCom::Redondea(neto * PorcenIva / 100, 6);
}

void ClsCuoFacExcel::CompletarDatos() {
  long long codigo = 0;
  if (esNumero(Descripcion, &codigo)) {
    CodigoConcepto = CodigoCorto(codigo);
    Descripcion = DescripcionConcepto();
  } else {
    Descripcion = Descripcion.toUpper().trimmed();
  }
  CompletarImportes();
  CrearConceptoSiNoExiste();
}

void ClsCuoFacExcel::CrearConceptoSiNoExiste() {
  bool falta;
  if (!Descripcion.isEmpty()) {
    CodigoConcepto = CodigoConceptoPorDescripcion();
    falta = CodigoConcepto == 0;
  } else {
    falta = !ExisteCodigoEnConceptos();
  }
  if (!falta) return;
  // The code is taken under the numbering lock of the run's transaction.
  if (CodigoConcepto == 0)
    CodigoConcepto = CodigoCorto(ModSQL::SiguienteCodigo(c_, QStringLiteral("conceptos"), QStringLiteral("con_cod"), {})
                                     .toLongLong());
  EjecutaSentencia(c_,
                   QStringLiteral("INSERT INTO conceptos (Con_cod, Con_des, Con_per, Con_imp1, Con_imp2, Con_iva, "
                                  "Con_esp, Con_CtaCtb, Con_StockMin, Con_StockMax, Con_Supli, Con_ivaAnt) "
                                  "VALUES (?, ?, ?, 0, 0, ?, 'N', '', 0, 0, ?, 0)"),
                   {int(CodigoConcepto), Descripcion, Periodicidad.left(1), PorcenIva, Suplido});
}

std::int16_t ClsCuoFacExcel::CodigoConceptoPorDescripcion() {
  auto rs = c_.query(QStringLiteral("SELECT con_cod FROM conceptos WHERE UPPER(LTRIM(RTRIM(con_des))) = ? ORDER BY con_cod"),
                     {Descripcion});
  return rs->eof() ? std::int16_t(0) : CodigoCorto(rs->value(0).toLongLong());
}

QString ClsCuoFacExcel::DescripcionConcepto() {
  auto rs = c_.query(QStringLiteral("SELECT Con_des FROM conceptos WHERE con_cod = ?"), {int(CodigoConcepto)});
  return rs->eof() ? QString() : rs->value(0).toString();
}

bool ClsCuoFacExcel::ExisteCodigoEnConceptos() {
  return !c_.query(QStringLiteral("SELECT 1 FROM conceptos WHERE Con_cod = ?"), {int(CodigoConcepto)})->eof();
}

bool ClsCuoFacExcel::Grabar() {
  return GrabaFila(c_, [this] {
    CompletarDatos();
    EjecutaSentencia(c_,
                     QStringLiteral("INSERT INTO Lineas (Cli_Cod, Con_cod, Lin_des, Lin_per, Lin_fec, Lin_bas, "
                                    "Lin_dto, Lin_cuo, Lin_iva, Lin_rec, Lin_ret, Lin_fin, Lin_sup) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {CodigoCliente, int(CodigoConcepto), Descripcion.left(50), Periodicidad.left(1),
                      QDateTime(Inicio, QTime(0, 0)), Base, PorcenDescuento, Cuota, PorcenIva, Recargo, Retencion,
                      QDateTime(fechaParaGrabar(Baja), QTime(0, 0)), Suplido});
  });
}

}  // namespace exchange::hojas
