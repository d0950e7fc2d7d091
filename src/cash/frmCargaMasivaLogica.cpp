#include "cash/frmCargaMasivaLogica.h"

#include "cash/Entregas.h"
#include "db/Importes.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "ui/grid/ComGrid.h"

#include <optional>

namespace {

std::int32_t codigo(const QString& t) {
  return std::int32_t(TorRCom::LeeCodigo(t).value_or(0));
}

double doble(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

void frmCargaMasivaLogica::Inicializa() {
  const int ejer = MMain::Ejercicio.toInt();
  txtCli.clear();
  nombreCliente.clear();
  txtCon = QStringLiteral("COBRO FRA");
  txtET = QStringLiteral("E");
  txtFacIni = QStringLiteral("1");
  txtFacFin = QStringLiteral("999999999");
  Txtser1 = QStringLiteral("01");
  txtFecIni = QDate(ejer, 1, 1);
  txtFecFin = QDate(ejer, 12, 31);
  txtFecCobro = QDate::currentDate();
  chkColaborador = true;
  Lbltit.clear();
  traspasarActivo = false;
  Ttot = ComGrid::ConMascara(QVariant(0.0), QStringLiteral("#,##0.00"));
  filas_.clear();
  actual_ = -1;
  foco = QStringLiteral("txtCli");
}

void frmCargaMasivaLogica::PonTitulo() {
  if (nombreCliente.isEmpty()) Lbltit.clear();
  else Lbltit = (chkColaborador ? "Datos del Cliente: " : "Datos del Colaborador: ") + nombreCliente;
}

bool frmCargaMasivaLogica::ValidaDatos(int cual, bool todos) {
  if (cual == 0 || todos) {
    QString nombre;
    const QString cod = EligeCliente ? EligeCliente(txtCli, nombre) : QString();
    if (codigo(cod) <= 0) {
      nombreCliente.clear();
      Lbltit.clear();
      foco = QStringLiteral("txtCli");
      return false;
    }
    txtCli = QString::number(codigo(cod));
    nombreCliente = nombre;
    PonTitulo();
  }
  if ((cual == 1 || todos) && Txtser1.trimmed().isEmpty()) {
    Txtser1 = EligeSerie ? EligeSerie() : QString();
    if (Txtser1.trimmed().isEmpty()) {
      Txtser1 = QStringLiteral("00");
      foco = QStringLiteral("Txtser1");
      return false;
    }
  }
  return true;
}

QString frmCargaMasivaLogica::Tabla() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("CobFac")); }

bool frmCargaMasivaLogica::CargaZerorivu() {
  if (!ValidaDatos(0, true)) return false;
  const QString t = Tabla();
  ModSQL::BorraTablaConexion(t, c_);
  c_.execute("CREATE TABLE " + t +
             " (Fac_cod INT, serie NVARCHAR(20), Fac_est NVARCHAR(10), fac_fec DATETIME, fac_tot FLOAT, "
             "fac_ent FLOAT, Cli_cod INT, Total FLOAT, Ejer SMALLINT, FP NVARCHAR(1), Marca INT, "
             "Cliente NVARCHAR(200))");
  const std::int32_t cli = codigo(txtCli);
  QString sql = "INSERT INTO " + t +
                " (Fac_cod, serie, Fac_est, fac_fec, fac_tot, fac_ent, Cli_cod, Total, Ejer, FP, Marca, Cliente) "
                "SELECT CabFac.Fac_cod, CabFac.Serie, CabFac.Fac_est, CabFac.fac_fec, CabFac.fac_tot, "
                "ISNULL(CabFac.fac_ent, 0), CabFac.Cli_cod, " +
                db::importes::alCentimo("ISNULL(CabFac.fac_tot, 0) - ISNULL(CabFac.fac_ent, 0)") +
                ", CabFac.Ejer, ?, 1, " +
                ComunF::NombreCompletoSql(QString(), QStringLiteral("DirCon")) +
                " FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod "
                "INNER JOIN Rakoval.dbo.DirCon DirCon ON Clientes.Cli_Nif = DirCon.Dir_Nif "
                "AND Clientes.Cli_NDirEnv = DirCon.Dir_NDir "
                "WHERE ISNULL(CabFac.Fac_est, '') <> '' AND " +
                QString(chkColaborador ? "CabFac.Cli_cod = ?" : "(CabFac.Cli_cod = ? OR CabFac.Fac_Colab = ?)") +
                " AND CabFac.fac_fec BETWEEN ? AND ? AND CabFac.Fac_cod BETWEEN ? AND ? AND CabFac.Serie = ? "
                "AND ISNULL(CabFac.fac_tot, 0) - ISNULL(CabFac.fac_ent, 0) <> 0";
  if (Tipo == QLatin1String("F")) sql += " AND CabFac.Fac_est IN ('DEBIDA', 'DEVUELTA')";
  db::Params p = {txtET.toUpper(), cli};
  if (!chkColaborador) p.push_back(cli);
  p.push_back(txtFecIni.isValid() ? txtFecIni : db::emptyDate());
  p.push_back(txtFecFin.isValid() ? txtFecFin : db::emptyDate());
  p.push_back(codigo(txtFacIni));
  p.push_back(codigo(txtFacFin));
  p.push_back(Txtser1);
  c_.execute(sql, p);
  LeeFilas();
  actual_ = filas_.empty() ? -1 : 0;
  TotalMarcado();
  traspasarActivo = !filas_.empty();
  return true;
}

void frmCargaMasivaLogica::LeeFilas() {
  filas_.clear();
  auto rs = c_.query("SELECT Fac_cod, serie, Fac_est, fac_fec, fac_tot, fac_ent, Cli_cod, Total, Ejer, FP, Marca, "
                     "Cliente FROM " + Tabla() + " ORDER BY Ejer, Fac_cod");
  for (; !rs->eof(); rs->moveNext()) {
    Fila f;
    f.Fac_cod = rs->value(0).toInt();
    f.serie = rs->value(1).toString();
    f.Fac_est = rs->value(2).toString();
    f.fac_fec = rs->value(3).toDate();
    f.fac_tot = doble(rs->value(4));
    f.fac_ent = doble(rs->value(5));
    f.Cli_cod = rs->value(6).toInt();
    f.Total = doble(rs->value(7));
    f.Ejer = std::int16_t(rs->value(8).toInt());
    f.FP = rs->value(9).toString();
    f.Marca = rs->value(10).toInt() == 1;
    f.Cliente = rs->value(11).toString();
    filas_.push_back(f);
  }
}

QString frmCargaMasivaLogica::lblNomCli() const {
  if (actual_ < 0 || actual_ >= int(filas_.size())) return {};
  return "Cliente: " + filas_[actual_].Cliente;
}

void frmCargaMasivaLogica::CambiaLinea(bool marca, const QString& formaPago) {
  if (actual_ < 0 || actual_ >= int(filas_.size())) return;
  const Fila f = filas_[actual_];
  const QString donde = " WHERE Fac_cod = ? AND serie = ? AND Ejer = ?";
  if (marca)
    c_.execute("UPDATE " + Tabla() + " SET Marca = ?" + donde, {f.Marca ? 0 : 1, f.Fac_cod, f.serie, int(f.Ejer)});
  else
    c_.execute("UPDATE " + Tabla() + " SET FP = ?" + donde, {formaPago, f.Fac_cod, f.serie, int(f.Ejer)});
  LeeFilas();
  for (int i = 0; i < int(filas_.size()); ++i)
    if (filas_[i].Fac_cod == f.Fac_cod) {
      actual_ = i;
      break;
    }
  TotalMarcado();
}

void frmCargaMasivaLogica::Tecla(const QString& letra) {
  const QString l = letra.toUpper();
  if (l.size() != 1 || !QStringLiteral("BET").contains(l)) return;
  if (actual_ < 0 || actual_ >= int(filas_.size()) || filas_[actual_].FP == l) return;
  CambiaLinea(false, l);
}

QString frmCargaMasivaLogica::TotalMarcado() {
  double total = 0;
  if (c_.tableExists(Tabla())) {
    auto rs = c_.query("SELECT SUM(Total) FROM " + Tabla() + " WHERE Marca = 1");
    if (!rs->eof()) total = doble(rs->value(0));
  }
  Ttot = ComGrid::ConMascara(QVariant(total), QStringLiteral("#,##0.00"));
  return Ttot;
}

bool frmCargaMasivaLogica::TraspasaCobros() {
  if (filas_.empty()) return false;
  QStringList cambiadas;
  try {
    db::Transaction t(c_);
    // The payments' numbers: the numbering lock and the highest number taken
    // once for the run, then counted on.
    std::optional<Entregas::Numeracion> numeros;
    for (const Fila& f : filas_) {
      if (!f.Marca) continue;
      // Another workstation may have collected the invoice since the list was
      // read: it is collected here only while it is as the list shows it (the
      // update holds its row until the commit).
      if (c_.execute("UPDATE CabFac SET Fac_Ent = Fac_Ent WHERE Fac_cod = ? AND Serie = ? AND Ejer = ? AND "
                     "ISNULL(Fac_est, '') = ? AND ABS(ISNULL(Fac_Ent, 0) - ?) < 0.005",
                     {f.Fac_cod, f.serie, int(f.Ejer), f.Fac_est, f.fac_ent}) == 0) {
        cambiadas << f.serie + "/" + QString::number(f.Fac_cod);
        continue;
      }
      Entregas::Entrega e;
      e.Cli = f.Cli_cod;
      e.FacSer = f.serie;
      e.FacEjer = f.Ejer;
      e.Fac = f.Fac_cod;
      e.Importe = TorRCom::Redondea(f.Total, 2);
      e.Fecha = txtFecCobro.isValid() ? txtFecCobro : db::emptyDate();
      e.Caja = QStringLiteral("S");
      e.CtaCtb = QStringLiteral("0");
      e.ET = f.FP;
      // The whole amount owed: the invoice is paid (its row held by the
      // update above).
      if (!numeros) numeros.emplace(c_);
      Entregas::CobraFactura(c_, e, f.Total, &*numeros, true);
      if (TrasCobrar) TrasCobrar(f);
    }
    t.commit();
  } catch (const std::exception& e) {
    const auto* d = dynamic_cast<const db::Error*>(&e);
    seam::message(d ? db::UserText(*d) : QString::fromUtf8(e.what()), 16);
    return false;
  }
  if (cambiadas.isEmpty())
    seam::message(QStringLiteral("Proceso Terminado."), 64);
  else
    seam::message(QStringLiteral("Proceso Terminado.\nNo se han cobrado, porque han cambiado desde otro puesto, las "
                                 "dudereas: ") +
                      cambiadas.join(", "),
                  48);
  CargaZerorivu();
  return true;
}

bool frmCargaMasivaLogica::Salir() {
  if (txtCli.trimmed().isEmpty()) return true;
  Inicializa();
  return false;
}
