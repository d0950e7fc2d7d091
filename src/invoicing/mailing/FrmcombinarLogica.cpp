#include "invoicing/mailing/FrmcombinarLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/listings/ProgramasLogica.h"
#include "invoicing/mailing/DatosFusion.h"
#include "invoicing/mailing/ModWord.h"
#include "seam/MessageSeam.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <array>

namespace combinar {

namespace {

constexpr int kInformacion = 64;
QString u(const char* s) { return QString::fromUtf8(s); }
void aviso(const QString& t) { seam::message(t, kInformacion, MMain::TituloAplicacion); }

db::Connection& bd() { return MMain::ConexionBDEmpresa(); }

}  // namespace

QString MensajeSinPlantilla() { return u("Debe seleccionar una plantilla para realizar la combinación"); }
QString MensajeSinSeleccion() { return u("No existe ningún cliente seleccionado para la combinación"); }

FrmcombinarLogica::FrmcombinarLogica(const QString& origen, const QString& tabla)
    : origen_(origen.trimmed().toUpper()), tabla_(tabla.isEmpty() ? listados::TablaFusion() : tabla) {}

QString FrmcombinarLogica::TablaMarcadas() const { return listados::TablaTrabajo(QStringLiteral("Fusion1")); }

void FrmcombinarLogica::Carga() {
  BorraTablaFusion();
  condicion_.reset();
  CreaTablaFusion(std::nullopt);
}

void FrmcombinarLogica::BorraTablaFusion() {
  filas_.clear();
  if (origen_ == u("P") || origen_ == u("F")) return;
  try {
    bd().execute("DROP TABLE IF EXISTS " + tabla_);
  } catch (const db::Error&) {
  }
}

void FrmcombinarLogica::CreaTablaFusion(const std::optional<CondicionExpedientes>& condicion) {
  if (origen_.isEmpty() || origen_ == u("E")) {
    QString s = "SELECT Cli_cod AS Cod," + ComunF::NombreCompletoSql(u("Nombre"), u("DirCon")) +
                ",Cli_Nif AS Nif, Dir_sig AS Sig, Dir_dom AS Calle, Dir_num AS Numero, Dir_pis AS Piso, "
                "Dir_pue AS Puerta, Dir_esc AS Escalera, Dir_cpo AS Cpostal, Dir_pob AS Poblacion, "
                "Dir_pro AS Provincia, Dir_email AS Email, dir_nifRep AS Rep_Nif, dir_NomRep AS Rep_Nombre, "
                "dir_ConRep AS Rep_Concepto, dir_DocRep AS Rep_Acredita, Cli_ClaImp AS ClaImp, 0 AS Sel";
    db::Params v;
    const QString join = "FROM clientes INNER JOIN Rakoval.dbo.DirCon DirCon ON "
                         "(clientes.Cli_NDirEnv = DirCon.Dir_NDir) AND (clientes.Cli_Nif = DirCon.Dir_Nif)";
    if (origen_.isEmpty()) {
      s += " " + join;
    } else if (!condicion) {
      s += ", SPACE(10) AS FecAviso, SPACE(30) AS CauAviso " + join;
    } else {
      s += ", CASE WHEN Exp_avi IS NULL OR YEAR(Exp_avi) <= 1900 THEN SPACE(10) ELSE " +
           ModSQL::FechaTextoSql(u("Exp_avi")) + " END AS FecAviso, CAviso_Des AS CauAviso " + join +
           " INNER JOIN expedien ON clientes.Cli_cod = expedien.Exp_cli"
           " INNER JOIN CAviso ON expedien.Exp_CAviso = CAviso.CAviso_Cod"
           " WHERE CAviso_Cod >= ? AND CAviso_Cod <= ? AND Exp_avi >= ? AND Exp_avi <= ? AND";
      v << condicion->causaDesde << condicion->causaHasta
        << TorRCom::FechaNoNula(condicion->fechaDesde).date() << TorRCom::FechaNoNula(condicion->fechaHasta).date();
    }
    s += condicion && !origen_.isEmpty() ? QString() : QStringLiteral(" WHERE");
    s += " COALESCE(clientes.Cli_Baja,'') <> 'S'";
    listados::LlenaTabla(tabla_, s, v);
  }
  FiltraEmail(true, false);
}

void FrmcombinarLogica::FiltraEmail(bool sinDireccion, bool conDireccion) {
  if (!sinDireccion) filtro_ = u("WHERE email <> '' AND NOT email IS NULL ");
  else if (!conDireccion) filtro_ = u("WHERE (email = '' OR email IS NULL) ");
  else filtro_.clear();
  CargaRejilla(u("cod"));
}

QString FrmcombinarLogica::orderBy() const {
  return orden_.compare(u("cod"), Qt::CaseInsensitive) == 0 ? u("cod") : orden_ + u(", cod");
}

void FrmcombinarLogica::CargaRejilla(const QString& orden) {
  // Only the grid's own columns order it.
  for (const char* c : {"cod", "nombre", "sel"})
    if (orden.compare(u(c), Qt::CaseInsensitive) == 0) orden_ = u(c);
  filas_.clear();
  auto rs = bd().query("SELECT cod, nombre, sel FROM " + tabla_ + " " + filtro_ + "ORDER BY " + orderBy());
  for (; !rs->eof(); rs->moveNext())
    filas_.push_back({rs->value(0).toInt(), TorRCom::TextoNoNulo(rs->value(1)), rs->value(2).toInt()});
}

void FrmcombinarLogica::EligeOpcion(Opcion o) {
  opcion = o;
  if (o == Opcion::Email) {
    Tplan.clear();
    FiltraEmail(false, false);
  } else if (o == Opcion::Correo) {
    PulsaChkCli(chkCli);
  }
}

void FrmcombinarLogica::PulsaChkCli(bool marcada) {
  chkCli = marcada;
  FiltraEmail(true, marcada);
}

void FrmcombinarLogica::Marca(int cod) {
  if (filas_.empty()) return;
  int sel = 0;
  for (const FilaRejilla& f : filas_)
    if (f.cod == cod) sel = f.sel;
  bd().execute("UPDATE " + tabla_ + " SET sel = ? WHERE cod = ?", {sel == 0 ? -1 : 0, cod});
  CargaRejilla(orden_);
}

bool FrmcombinarLogica::tieneColumna(const QString& columna) {
  auto rs = bd().query("SELECT * FROM " + tabla_ + " WHERE 1 = 0");
  return rs->fieldIndex(columna) >= 0;
}

bool FrmcombinarLogica::MarcaRango(bool marcar, const QString& desde, const QString& hasta, const QString& claImp) {
  std::array<QString, 2> textos{desde, hasta};
  std::array<std::int32_t, 2> cods{};
  if (!listados::LeeLimites({{u("Cliente"), &textos, &cods}})) return false;
  QString s = "UPDATE " + tabla_ + " SET sel = ? WHERE cod >= ? AND cod <= ?";
  db::Params v{marcar ? -1 : 0, cods[0], cods[1]};
  if (!claImp.trimmed().isEmpty()) {
    if (!tieneColumna(u("ClaImp"))) {
      aviso(u("Los datos de esta combinación no tienen clave de impresión."));
      return false;
    }
    s += " AND ClaImp = ?";
    v << claImp.trimmed();
  }
  bd().execute(s, v);
  CargaRejilla(orden_);
  return true;
}

void FrmcombinarLogica::SeleccionExpedientes(const std::optional<CondicionExpedientes>& condicion) {
  condicion_ = condicion;
  BorraTablaFusion();
  CreaTablaFusion(condicion_);
}

bool FrmcombinarLogica::ModificaPlantilla() {
  if (Tplan.isEmpty() || !QFileInfo::exists(Tplan)) {
    aviso(u("No existe el documento de word: ") + "\r\n" + Tplan);
    return false;
  }
  try {
    const auto t = ExportTxt::LeeTabla(bd(), tabla_, u("Fusion"), true);
    ExportTxt::EscribeLibroFusion(ExportTxt::RutaLibroFusion(), {t});
    return ModWord::AbrePlantillaWord(Tplan, t.columnas);
  } catch (const std::exception& e) {
    const auto* t = dynamic_cast<const TorRCom::Error*>(&e);
    aviso(u("No se han podido preparar los datos de la combinación.") + "\r\n" +
          (t ? t->description() : QString::fromUtf8(e.what())));
    return false;
  }
}

bool FrmcombinarLogica::Combinar() {
  if (opcion == Opcion::Correo && (Tplan.isEmpty() || !QFileInfo::exists(Tplan))) {
    aviso(MensajeSinPlantilla());
    return false;
  }
  if (opcion == Opcion::Correo && !ModWord::ModeloAdmitido(Tplan)) return false;
  if (filas_.empty()) return false;
  if (std::none_of(filas_.begin(), filas_.end(), [](const FilaRejilla& f) { return f.sel == -1; })) {
    aviso(MensajeSinSeleccion());
    return false;
  }
  ExportTxt::TablaFusion marcadas;
  try {
    listados::LlenaTabla(TablaMarcadas(), "SELECT * FROM " + tabla_ + " WHERE sel = -1");
    const auto estructura = ExportTxt::LeeTabla(bd(), tabla_, u("Fusion"), true);
    marcadas = ExportTxt::LeeTabla(bd(), TablaMarcadas(), u("Fusion1"), false, orderBy());
    ExportTxt::EscribeLibroFusion(ExportTxt::RutaLibroFusion(), {estructura, marcadas});
  } catch (const std::exception& e) {
    const auto* t = dynamic_cast<const TorRCom::Error*>(&e);
    const auto* d = dynamic_cast<const db::Error*>(&e);
    aviso(u("No se han podido preparar los datos de la combinación.") + "\r\n" +
          (t ? t->description() : d ? db::UserText(*d) : QString::fromUtf8(e.what())));
    return false;
  }
  if (opcion == Opcion::Correo) {
    ModWord::DatosCombinacion datos;
    datos.columnas = marcadas.columnas;
    for (const auto& f : marcadas.filas) {
      QStringList textos;
      for (const auto& c : f) textos << ExportTxt::TextoCelda(c);
      datos.filas.push_back(textos);
    }
    return ModWord::CombinaCorrespondencia(Tplan, datos);
  }
  // "E - Mail", or no option chosen.
  const int col = int(marcadas.columnas.indexOf(QRegularExpression(u("^email$"), QRegularExpression::CaseInsensitiveOption)));
  QStringList correos;
  for (const auto& f : marcadas.filas) correos << (col >= 0 ? ExportTxt::TextoCelda(f[size_t(col)]) : QString());
  if (!ModWord::ListaEmails(correos)) {
    aviso(u("No se ha podido abrir el programa de correo."));
    return false;
  }
  return true;
}

}  // namespace combinar
