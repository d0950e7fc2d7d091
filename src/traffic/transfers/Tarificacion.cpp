#include "traffic/transfers/Tarificacion.h"

#include "foundation/ComunFMatriculacion.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "traffic/platform/Gravamen.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDateTime>

namespace MExpGestTrans {

FuncionGravamen& TextoGravamen() {
  static FuncionGravamen f = [](std::uint8_t provincia, double cilindrada, std::uint8_t, std::int16_t kw,
                                std::uint8_t edad, double& tipo, double& cuota, bool sinModelo) {
    QString nota;
    const QString r = CalculaGravamen(provincia, cilindrada, kw, edad, tipo, cuota, sinModelo, nota);
    if (!nota.isEmpty()) ModMsgBox::MuestraMensaje(nota, 64);
    return r;
  };
  return f;
}

}  // namespace MExpGestTrans

namespace tarificacion {

namespace {
double r2(double v) { return TorRCom::Redondea(v, 2); }

template <typename T>
std::uint8_t byte(T v) {
  return v < 0 ? 0 : v > 255 ? 255 : std::uint8_t(v);
}

// The fees' VAT (unrounded), the withholding (rounded) and the total: the
// sum rounded, then the taxes added and rounded again.
void totaliza(Presupuesto& p, double sumaSinImpuestos) {
  p.CuoIva = p.ChkIva ? p.Honorarios * p.PIva / 100 : 0;
  p.CuoRet = p.ChkReten ? r2(p.Honorarios * p.PReten / 100) : 0;
  p.Total = r2(sumaSinImpuestos);
  p.Total = r2(p.Total + p.CuoIva - p.CuoRet);
}

QVariant fecha(const QDate& d) { return QDateTime(d.isValid() ? d : db::emptyDate(), QTime(0, 0)); }
}  // namespace

void RecalculaTransferencia(Presupuesto& p, bool tipoManual) {
  p.Total = p.ImpTrans = p.CuoIva = p.CuoRet = 0;
  double tipo = 0, cuota = 0;
  if (tipoManual) {
    tipo = p.GraTrans;
    p.CTribFijo = QStringLiteral("N");
  } else {
    const int prov = p.ProvTrans.trimmed().toInt();
    p.CTribFijo = MExpGestTrans::TextoGravamen()(byte(prov), p.Cilindrada, byte(p.Cilindros),
                                                  std::int16_t(qBound(-32768.0, p.KW, 32767.0)), byte(p.Anios),
                                                  tipo, cuota, p.ModTipo.isEmpty());
  }
  p.GraTrans = p.GraMat = tipo;
  p.ImpTrans = cuota;
  if (p.CTribFijo != QLatin1String("S")) p.ImpTrans = r2(p.VTasa * (p.GraTrans / 100));
  totaliza(p, p.ImpTrans + p.OtrCargos + p.Tasas + p.Honorarios);
}

void RecalculaMatriculacion(Presupuesto& p) {
  if (!p.FMatri.isValid()) p.GraTrans = 0;
  p.ImpMat = r2(p.GraMat / 100 * p.VTasa);
  p.ImpTrans = r2(p.GraTrans / 100 * p.VTasa);
  totaliza(p, p.ImpMat + p.ImpTrans + p.OtrCargos + p.Tasas + p.IVTM + p.Honorarios);
}

void Epigrafe(Presupuesto& p, const QString& epigrafe) {
  p.Epigrafe = epigrafe;
  p.GraMat = ComunF::TipoImpuestoMatriculacion(epigrafe);
  RecalculaMatriculacion(p);
}

void FechaMatriculacion(Presupuesto& p, const QDate& f, const QDate& hoy) {
  if (!f.isValid()) {
    p.FMatri = {};
    p.VTasa = p.Valor;
    p.Anios = p.Porcen = 0;
    p.GraTrans = 0;
  } else {
    if (f == p.FMatri) return;
    p.FMatri = f;
    std::uint8_t porcentaje = 0, edad = 0;
    p.VTasa = MComVta::CalculaValorTasacion(f, p.Valor, p.VTasa, {}, porcentaje, edad, hoy);
    p.Anios = edad;
    p.Porcen = porcentaje;
    p.GraTrans = 4;
  }
  RecalculaMatriculacion(p);
}

std::optional<double> TarifaTipoCliente(db::Connection& c, int tipoCliente, int concepto, int gestion) {
  auto rs = c.query(QStringLiteral("SELECT Tar_Importe FROM Tarifas WHERE Tar_CliT = ? AND Tar_Cexp = ? AND Tar_Ges = ?"),
                    {tipoCliente, concepto, gestion});
  if (rs->eof()) return std::nullopt;
  return TorRCom::NumeroNoNulo(rs->value(0)).toDouble();
}

bool ExisteTipoCliente(db::Connection& c, int tipoCliente) {
  return !c.query(QStringLiteral("SELECT CliT_Cod FROM CliTipo WHERE CliT_Cod = ?"), {tipoCliente})->eof();
}

QString FicheroAjustes() { return QStringLiteral("c:\\tornalw\\Zerorivu.ini"); }
QString LeeAjuste(const QString& clave) {
  return Ficini::LeerValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)), clave, FicheroAjustes());
}
void GrabaAjuste(const QString& clave, const QString& valor) {
  Ficini::GrabarValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)), clave, valor, FicheroAjustes());
}

QString SentenciaBusqueda(int tipo) {
  return QStringLiteral("SELECT Linea As Codigo,Clave,Fecha,Marca,ModTipo as Modelo,Total FROM PresTar WHERE Tipo = %1")
      .arg(tipo == 1 ? 1 : 0);
}

int Graba(db::Connection& c, const QString& clave, const Presupuesto& p, const QDate& hoy) {
  db::Transaction t(c);
  c.lockNumbering(QStringLiteral("PresTar"));
  auto rs = c.query(QStringLiteral("SELECT MAX(Linea) FROM PresTar"));
  const int linea = (rs->eof() ? 0 : TorRCom::NumeroNoNulo(rs->value(0)).toInt()) + 1;
  rs.reset();
  const bool trans = p.Tipo == 1;
  // The columns each kind writes; the other kind's stay empty.
  QStringList cols{"Clave", "Linea", "Tipo", "Fecha", "Marca", "ModTipo", "Potencia", "Cilindros", "Cilindrada",
                   "FMatri", "Valor", "VTasa", "GraMat", "GraTrans", "ImpTrans", "Tasas", "Honorarios", "OtrCargos",
                   "PIva", "PReten", "CuoIva", "CuoRet", "Años", "Porcen", "Total", "Notas"};
  db::Params v{clave.left(20), linea, trans ? 1 : 0, fecha(hoy), p.Marca, p.ModTipo, p.Potencia, p.Cilindros,
               p.Cilindrada, fecha(p.FMatri), p.Valor, p.VTasa, trans ? p.GraTrans : p.GraMat, p.GraTrans,
               p.ImpTrans, p.Tasas, p.Honorarios, p.OtrCargos, p.PIva, p.PReten, p.CuoIva, p.CuoRet, p.Anios,
               p.Porcen, p.Total, p.Notas};
  if (trans) {
    cols << "CTribFijo" << "ProvTrans" << "KW";
    v << p.CTribFijo << p.ProvTrans << p.KW;
  } else {
    cols << "Combustible" << "ImpMat" << "IVTM" << "Epigrafe";
    v << p.Combustible << p.ImpMat << p.IVTM << p.Epigrafe;
  }
  QStringList marcas;
  for (qsizetype i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
  c.execute("INSERT INTO PresTar (" + cols.join(',') + ") VALUES (" + marcas.join(',') + ")", v);
  t.commit();
  return linea;
}

std::optional<Presupuesto> Lee(db::Connection& c, int linea) {
  auto rs = c.query(QStringLiteral("SELECT * FROM PresTar WHERE Linea = ?"), {linea});
  if (rs->eof()) return std::nullopt;
  auto num = [&](const char* n) { return TorRCom::NumeroNoNulo(rs->value(QString::fromUtf8(n))).toDouble(); };
  auto txt = [&](const char* n) { return TorRCom::TextoNoNulo(rs->value(QString::fromUtf8(n))); };
  Presupuesto p;
  p.Tipo = int(num("Tipo"));
  p.Marca = txt("Marca");
  p.ModTipo = txt("ModTipo");
  p.Potencia = num("Potencia");
  p.Cilindros = int(num("Cilindros"));
  p.Cilindrada = int(num("Cilindrada"));
  const QDateTime f = TorRCom::FechaNoNula(rs->value(QStringLiteral("FMatri")));
  p.FMatri = f.date().year() <= 1900 ? QDate() : f.date();
  p.Valor = num("Valor");
  p.VTasa = num("VTasa");
  p.GraMat = num("GraMat");
  p.GraTrans = num("GraTrans");
  p.ImpMat = num("ImpMat");
  p.ImpTrans = num("ImpTrans");
  p.Tasas = num("Tasas");
  p.IVTM = num("IVTM");
  p.Honorarios = num("Honorarios");
  p.OtrCargos = num("OtrCargos");
  p.PIva = num("PIva");
  p.PReten = num("PReten");
  p.CuoIva = num("CuoIva");
  p.CuoRet = num("CuoRet");
  p.Anios = num("Años");
  p.Porcen = num("Porcen");
  p.Total = num("Total");
  p.KW = num("KW");
  p.Notas = txt("Notas");
  p.Epigrafe = txt("Epigrafe");
  p.CTribFijo = txt("CTribFijo");
  p.ProvTrans = QString::number(int(num("ProvTrans")));
  p.Combustible = rs->value(QStringLiteral("Combustible")).isNull() ? -1 : int(num("Combustible"));
  // A fixed quota shows no rate.
  if (p.Tipo == 1 && p.CTribFijo == QLatin1String("S")) p.GraTrans = 0;
  p.ChkIva = p.CuoIva != 0;
  p.ChkReten = p.CuoRet != 0;
  return p;
}

void Borra(db::Connection& c, int linea) {
  c.execute(QStringLiteral("DELETE FROM PresTar WHERE Linea = ?"), {linea});
}

}  // namespace tarificacion
