#include "collections/bancos/CuentasLogica.h"

#include "foundation/Bancos.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModOffice.h"
#include "foundation/TorRCom.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/ActBD.h"

#include <QFile>

namespace collections {

bool DigitoControl::PasoCuenta() {
  if (!txtBan.isEmpty() && txtCta.isEmpty()) {
    seam::message(QStringLiteral("Debe especificar la cuenta del Banco."), 16, MMain::TituloAplicacion);
    return false;
  }
  if (!(txtBan + txtCta).trimmed().isEmpty()) {
    txtB = txtBan;
    txtC = txtCta;
    txtDC = (txtBan + txtCta).size() == 18 ? Mutilidades::CalculaDigitosCcc(txtBan, txtCta) : QString();
  }
  CalculaIban();
  return true;
}

void DigitoControl::CalculaIban() { TxtIban = Mutilidades::CompruebaIban(txtBan + txtDC + txtCta, TxtIban); }

void DigitoControl::Limpia() { txtB = txtBan = txtC = txtDC = txtCta = Tnomban = TxtIban = QString(); }

namespace FrmCompCtaLogica {

QString Sentencia(bool conConceptos, db::Params& params) {
  const QString tabla = ActBD::TablaIncidencias();
  QString s = "SELECT DISTINCT " + tabla + ".cli_cod,nombre,cli_ban,cli_cta,des FROM " + tabla + " ";
  if (conConceptos) s += "INNER JOIN lineas On " + tabla + ".cli_cod = lineas.cli_cod ";
  s += "WHERE usu = ? ";
  params = {MMain::NomEquipoLimpio};
  if (conConceptos) {
    s += "And (lin_fin >= ? OR Year (lin_fin) <= 1900) ";
    params << QDate(MMain::Ejercicio.toInt(), 1, 1);
  }
  return s;
}

QString TituloListado() {
  return QStringLiteral("Listado de incidencias en la adaptación de ctas bancarias. Empresa: ") +
         QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30;
}

QString FicheroExcel() { return paths::local(QStringLiteral("c:\\Tornalw\\Errctaban.xlsx")); }

bool ExportaExcel(bool conConceptos, bool abrir) {
  const QString fichero = FicheroExcel();
  if (QFile::exists(fichero)) QFile::remove(fichero);
  db::Params p;
  auto rs = MMain::ConexionBDEmpresa().query(Sentencia(conConceptos, p), p);
  try {
    ModOffice::LibroExcel libro(fichero);
    ModOffice::HojaExcel& hoja = libro.AnadeHoja(QStringLiteral("Incidencias"));
    ModOffice::ExportaExcel(hoja, *rs, false, true);
    libro.Guarda();
  } catch (const TorRCom::Error& e) {
    seam::message(e.description(), 16, MMain::TituloAplicacion);
    return false;
  }
  if (abrir) ComunF::AbreDocumento(fichero);
  return true;
}

}  // namespace FrmCompCtaLogica

}  // namespace collections
