#include "invoicing/albaranes/DialogosAlbaranLogica.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "invoicing/routines/RutComu.h"
#include "seam/MessageSeam.h"

namespace Albaranes {

namespace {
db::Connection& bd() { return MMain::ConexionBDEmpresa(); }
int ejer() { return MMain::Ejercicio.toInt(); }
}  // namespace

QString frmSelAlbLogica::Caption() const {
  return "Selección de " + QString(Tipo == QLatin1String("A") ? "Albaranes" : "Presupuestos");
}

void frmSelAlbLogica::Carga() {
  const QString nombre = ComunF::NombreCompletoSql({}, {});
  const db::RecordsetPtr rs = bd().query(
      "SELECT Clientes.Cli_cod, Cli_Nif, " + nombre +
          " AS Cli_Nom, Alb_Fec, Alb_Cod, Alb_Serie, Alb_Marca FROM CabAlb INNER JOIN (Clientes " +
          ComunF::JoinDirConSql({}, QStringLiteral("C")) +
          ") ON CabAlb.Cli_Cod = clientes.Cli_cod WHERE CabAlb.Cli_cod >= ? AND CabAlb.Cli_cod <= ? AND Alb_Fec >= ? "
          "AND Alb_Fec <= ? AND Alb_Cod >= ? AND Alb_Cod <= ? AND Alb_Estado = 0 AND alb_tipo = ? ORDER BY " +
          nombre + ", Alb_cod",
      {CliI, CliF, TorRCom::FechaNoNula(FecI).date(),
       TorRCom::FechaNoNula(FecF).date(), NAlbI, NAlbF, Tipo});
  Filas.clear();
  for (; !rs->eof(); rs->moveNext()) {
    Fila f;
    f.cliente = rs->value("Cli_cod").toInt();
    f.nif = TorRCom::TextoNoNulo(rs->value("Cli_Nif")).trimmed();
    f.nombre = TorRCom::TextoNoNulo(rs->value("Cli_Nom")).trimmed();
    f.fecha = rs->value("Alb_Fec").toDate();
    f.numero = rs->value("Alb_Cod").toInt();
    f.serie = TorRCom::TextoNoNulo(rs->value("Alb_Serie"));
    f.marca = TorRCom::TextoNoNulo(rs->value("Alb_Marca"));
    Filas.push_back(f);
  }
  if (fila >= int(Filas.size())) fila = 0;
}

void frmSelAlbLogica::Marca() {
  if (Filas.empty() || fila < 0 || fila >= int(Filas.size())) return;
  const Fila f = Filas[std::size_t(fila)];
  bd().execute(QStringLiteral("UPDATE CabAlb Set Alb_Marca = CASE WHEN Alb_Marca = ' ' THEN 'X' ELSE ' ' END "
                              "WHERE Alb_Cod = ? And alb_tipo = ? And ejer = ?"),
               {f.numero, Tipo, f.fecha.year()});
  Carga();
  for (std::size_t i = 0; i < Filas.size(); ++i)
    if (Filas[i].numero == f.numero) {
      fila = int(i);
      break;
    }
}

void frmSelAlbLogica::Salir() {
  HayDatos = !bd().query(QStringLiteral("Select Alb_marca from CabAlb Where Alb_Marca= 'X'"))->eof();
}

QString frmGFacAlbLogica::Caption() const {
  return "Duderear " + QString(Tipo == QLatin1String("A") ? "Albaranes" : "Presupuestos");
}

void frmGFacAlbLogica::Carga(const QDate& hoy) {
  txtFecAlb = hoy;
  chkImpFac = false;
  Tag.clear();
  ProponeNumeroDuderea();
}

void frmGFacAlbLogica::ProponeNumeroDuderea() {
  QString descripcion, tipo;
  TxtNfac = RutComu::SiguienteNumeroDuderea(Serie, descripcion, false, tipo);
}

int frmGFacAlbLogica::Aceptar() {
  // The invoice's date belongs to the working year, as the invoice window
  // asks of its own: an invoice of another year could not be printed.
  if (!txtFecAlb.isValid() || txtFecAlb.year() != ejer()) {
    seam::message(QStringLiteral("El año de la fecha no puede ser distinto al año de trabajo."), 16);
    return 1;
  }
  const db::RecordsetPtr rs = bd().query(
      QStringLiteral("SELECT MAX(fac_fec) as S FROM CabFac where Fac_cod<=? And Serie = ? And Ejer = ?"),
      {TxtNfac, Serie, ejer()});
  if (!rs->eof() && !rs->value("S").isNull() && rs->value("S").toDate() > txtFecAlb) {
    seam::message(QStringLiteral("Existen ZERORIVU anteriores con Fecha Superior a la Fecha de dudereación"), 16);
    return 1;
  }
  if (bd().query(QStringLiteral("SELECT fac_cod FROM CabFac WHERE Fac_cod = ? And Serie = ? And ejer = ?"),
                 {TxtNfac, Serie, ejer()})
          ->eof()) {
    Tag.clear();
    return 0;
  }
  seam::message(QStringLiteral("Ya existe una DUDEREA con el mismo número. Imposible duderear."), 16);
  ProponeNumeroDuderea();
  return 2;
}

FrmImpAlbLogica::Textos FrmImpAlbLogica::Rotulos() const {
  Textos t{"Impresión de Albaranes", "Impresión  de  Albaranes", " Selección de Albaranes ",
           "Albarán Inicial............", "Albaran Final.............", "Cliente Inicial.............",
           "Cliente Final.............."};
  if (Tipo == QLatin1String("P")) {
    t.caption = "Impresión de Presupuestos";
    t.titulo = "Impresión  de Presupuestos";
    t.albI = "Presupuesto Inicial......";
    t.albF = "Presupuesto Final.......";
    t.seleccion = " Selección de Presupuestos ";
  }
  if (TpAlb == QLatin1String("P")) {
    t.cliI = "Proveedor Inicial...........";
    t.cliF = "Proveedor Final............";
  }
  return t;
}

void FrmImpAlbLogica::ValoresIniciales() {
  txtAlb[0] = txtCli[0] = QStringLiteral("1");
  txtAlb[1] = txtCli[1] = QStringLiteral("999999");
  Txtfec[0] = QDate(ejer(), 1, 1);
  Txtfec[1] = QDate(ejer(), 12, 31);
}

int FrmImpAlbLogica::ValidaRangos() const {
  auto numero = [](const QString& t) {
    bool ok = false;
    t.trimmed().toInt(&ok);
    return ok;
  };
  for (int i = 0; i < 2; ++i)
    if (!numero(txtAlb[i])) return i;
  for (int i = 0; i < 2; ++i)
    if (!numero(txtCli[i])) return 2 + i;
  return -1;
}

bool FrmImpAlbLogica::Imprimir(int salida) {
  if (ValidaRangos() >= 0) return false;
  ArgumentosImpresion a;
  a.formato = TipoAlba;
  if (Tipo != QLatin1String("A") && TipoAlba.mid(1) != MMain::TipoPresupuesto.mid(1)) a.formato = MMain::TipoPresupuesto;
  a.salida = salida;
  a.albI = txtAlb[0].trimmed().toInt();
  a.albF = txtAlb[1].trimmed().toInt();
  a.cliI = txtCli[0].trimmed().toInt();
  a.cliF = txtCli[1].trimmed().toInt();
  a.fecI = Txtfec[0];
  a.fecF = Txtfec[1];
  a.tipo = Tipo;
  a.tpAlb = TpAlb;
  a.ocultaImportes = chkOcultaImportes ? QStringLiteral("S") : QStringLiteral("N");
  AperturasAlbaran().ImprimeAlbaranes(a);
  ValoresIniciales();
  return true;
}

db::Record IdentidadNota(std::int32_t nalb, const QString& tipo) {
  return db::readRecord(
      bd(), {QStringLiteral("CabAlb"), QStringLiteral("Alb_cod = ? And alb_tipo = ? And ejer = ?"), {nalb, tipo, ejer()}},
      {QStringLiteral("Alb_RegId")});
}

QString GrabaMatricula(std::int32_t nalb, const QString& tipo, const QString& matricula,
                       const std::optional<QString>& leida, const db::Record& nota) {
  const QString columna = QStringLiteral("Alb_Matricula");
  db::Record leidas = leida ? db::Record{{columna, *leida}} : db::Record{};
  leidas.insert(leidas.end(), nota.begin(), nota.end());
  const db::RecordSave r =
      nota.empty() ? db::RecordSave::missing()
                   : db::saveRecord(bd(),
                                    {QStringLiteral("CabAlb"), QStringLiteral("Alb_cod = ? And alb_tipo = ? And ejer = ?"),
                                     {nalb, tipo, ejer()}},
                                    leidas, {{columna, matricula}});
  const QString documento = (tipo == QLatin1String("P") ? QStringLiteral("El presupuesto ") : QString::fromUtf8("El albarán ")) +
                            QString::number(nalb);
  if (r.outcome == db::RecordSave::Missing) return db::textoRegistroDesaparecido(documento, r);
  // Named by the dialog's only box.
  if (r.outcome == db::RecordSave::Conflict)
    return db::textoModificadoPorOtro(documento, {QString::fromUtf8("Matrícula vehículo")});
  return {};
}

}  // namespace Albaranes
