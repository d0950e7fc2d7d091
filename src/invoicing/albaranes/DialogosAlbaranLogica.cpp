#include "invoicing/albaranes/DialogosAlbaranLogica.h"

#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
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

void GrabaMatricula(std::int32_t nalb, const QString& tipo, const QString& matricula) {
  bd().execute(QStringLiteral("UPDATE CabAlb set Alb_Matricula = ? Where Alb_cod = ? And alb_tipo = ? And ejer = ?"),
               {matricula, nalb, tipo, ejer()});
}

}  // namespace Albaranes
