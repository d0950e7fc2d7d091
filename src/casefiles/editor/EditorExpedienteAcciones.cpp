// The case-file editor's actions on the case file as a whole (the classic
// window's toolbar ToolExp, its keys and menu): delete, the economic summary,
// previous and next, the header refresh, the leave step, and the search by
// reference. See EditorExpediente.h.

#include "casefiles/editor/EditorExpediente.h"

#include "casefiles/editor/ComunEditor.h"
#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/window/AperturasDuderea.h"
#include "seam/MessageSeam.h"

#include <cmath>
#include <limits>

namespace casefiles {

using namespace comun;

namespace {

std::int32_t entero(const QString& t) {
  bool ok = false;
  const double d = t.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d) || std::abs(d) > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(std::lround(d));
}

// The reference as a LIKE pattern between two "%": "%", "_", "[" and the
// escape character itself match as typed ("... LIKE ? ESCAPE '!'").
QString contiene(const QString& t) {
  QString s;
  for (QChar c : t) {
    if (c == '%' || c == '_' || c == '[' || c == '!') s += '!';
    s += c;
  }
  return "%" + s + "%";
}

}  // namespace

void EditorExpediente::actualizadatos() {
  lee();
  CargaExpediente(true);
  // The header stays locked while "Cabecera" is off (no modification on).
  if (!p_.acciones[0]) habilitaCabecera(false);
  muestra();
}

EditorExpediente::PasoSalida EditorExpediente::BorraExpedienteActual() {
  if (!PermiteLineas()) return PasoSalida::Ninguno;  // its own message
  if (p_.Habilitado(CampoCab::txtExpediente)) {
    // No case file loaded: a range of them, then the documents left behind.
    vista_.AbreVentana(QStringLiteral("Frmbran"), {{QStringLiteral("Tabla"), QStringLiteral("expedien")}}, true);
    try {
      ComunF12::PurgaDocumentosHuerfanos();
    } catch (const db::Error& e) {
      seam::message(db::UserText(e), 16, MMain::TituloAplicacion);
    }
    lee();
    foco(CampoCab::txtExpediente);
    muestra();
    return PasoSalida::Ninguno;
  }
  bool borrado = false;
  try {
    borrado = ComunF12::BorraExpediente(entero(p_.txtExpediente), expedienteLeido_);
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16, MMain::TituloAplicacion);
    return PasoSalida::Ninguno;
  }
  if (!borrado) return PasoSalida::Ninguno;
  return Salir();
}

void EditorExpediente::ImprimeResumen() {
  lee();
  vista_.AbreVentana(QStringLiteral("ResumenEconomico"),
                     {{QStringLiteral("Expediente"), entero(p_.txtExpediente)},
                      {QStringLiteral("Cliente"), entero(p_.txtCliCobro)},
                      {QStringLiteral("Colaborador"), entero(p_.Txtagente)},
                      {QStringLiteral("Matricula"), p_.txtMatricula},
                      {QStringLiteral("Tipo"), v_.TExpediente}},
                     true);
}

void EditorExpediente::NavegaExpediente(bool adelante) {
  lee();
  if (vista_.OpcionesAbiertas()) vista_.PliegaOpciones();
  // The company's kind, not the window's.
  const QString filtro = MMain::TipoExpediente == QLatin1String("A")
                             ? QStringLiteral("exp_tipoe = 'A' ")
                             : QStringLiteral("(exp_tipoe <> 'A' or exp_tipoe is null)");
  const std::int32_t actual = NumeroExpediente(p_.txtExpediente).value_or(0);
  std::int32_t n = 0;
  try {
    n = RutComu::NavegaRegistro(QStringLiteral("Expedien"), QStringLiteral("Exp_num"), bd(), actual, adelante, filtro,
                                false);
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16, MMain::TituloAplicacion);
  }
  if (n == 0) {
    muestra();
    return;
  }
  p_.txtExpediente = QString::number(n);
  ExpedienteNuevo = !CargaExpediente(false);
  if (p_.fichasEnabled) foco(CampoCab::Gexp);
  muestra();
}

EditorExpediente::PasoSalida EditorExpediente::Salir() {
  lee();
  if (vista_.PanelTipoVisible()) {
    vista_.OcultaPanelTipo();
    p_.opciones.panelTipoVisible = false;
    return PasoSalida::PanelTipo;
  }
  if (vista_.OpcionesAbiertas()) {
    vista_.PliegaOpciones();
    return PasoSalida::Opciones;
  }
  if (!p_.txtExpediente.trimmed().isEmpty() || !p_.txtCodCli.trimmed().isEmpty()) {
    if (vista_.LineaEnEntrada()) {
      if (DejaEntradaLinea) DejaEntradaLinea();
      return PasoSalida::Linea;
    }
    if (p_.pestana == 1) {
      foco(CampoCab::Ninguno);
      p_.pestana = 0;
      muestra();
      // The notes box left on the way saved the notes and read the screen
      // again (still on the notes): once more, now that it has no focus.
      if (p_.pestana != 0) {
        foco(CampoCab::Ninguno);
        p_.pestana = 0;
        muestra();
      }
      return PasoSalida::Pestana;
    }
    LimpiaPantalla();
    muestra();
    return PasoSalida::Limpia;
  }
  if (MMain::InicioEmpresa != QLatin1String("E")) return PasoSalida::AbreDuderea;
  if (!PantaSiga &&
      seam::message(u("¿ Desea salir de la empresa actual ?"), 4 + 32, MMain::TituloAplicacion) != seam::Yes) {
    muestra();  // the focus stays where it was
    return PasoSalida::Sigue;
  }
  return PasoSalida::Cierra;
}

// ---- search by reference ---------------------------------------------------------------

QString EditorExpediente::SqlBusquedaReferencia(const QString& referencia, bool trafico, QVariantList& valores) {
  const QString cliente = ComunF::NombreCompletoSql({}, QStringLiteral("DC"));
  const QString colaborador = ComunF::NombreCompletoSql({}, QStringLiteral("DA"));
  QString s = QStringLiteral("SELECT Expedien.exp_num AS Expediente, Expedien.exp_des AS \"Descripción\", ") +
              "Gestiones.ges_des AS \"Gestión\", " + cliente + " AS Cliente, Expedien.exp_nfac AS Duderea, " +
              colaborador + " AS Colaborador";
  if (trafico) s += ", Expedien.exp_ref AS Matricula, Referen.ref_mar AS Marca, Referen.Ref_ModTipo AS Modelo";
  s += " FROM Expedien INNER JOIN Gestiones ON Expedien.Exp_ges = Gestiones.Ges_cod"
       " INNER JOIN Clientes C ON Expedien.Exp_cli = C.Cli_cod"
       " INNER JOIN Rakoval.dbo.DirCon DC ON C.Cli_Nif = DC.Dir_Nif AND C.Cli_NDirCli = DC.Dir_NDir"
       " INNER JOIN Clientes A ON Expedien.Exp_age = A.Cli_cod"
       " INNER JOIN Rakoval.dbo.DirCon DA ON A.Cli_Nif = DA.Dir_Nif AND A.Cli_NDirCli = DA.Dir_NDir";
  if (trafico) s += " INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod";
  s += trafico ? " WHERE (Expedien.exp_tipoe <> 'A' OR Expedien.exp_tipoe IS NULL)"
               : " WHERE Expedien.exp_tipoe = 'A'";
  const QString patron = contiene(referencia);
  const QString like = QStringLiteral(" LIKE ? ESCAPE '!'");
  valores.clear();
  bool numero = false;
  const double n = referencia.trimmed().toDouble(&numero);
  numero = numero && std::isfinite(n);
  QStringList o = {"Expedien.exp_des" + like, "Expedien.exp_ref" + like};
  valores << patron << patron;
  if (numero) {
    o << QStringLiteral("Expedien.exp_nfac = ?");
    if (n == std::floor(n) && std::abs(n) < 9e15)
      valores << QVariant(static_cast<qlonglong>(n));
    else
      valores << QVariant(n);
  } else {
    o << QStringLiteral("CAST(Expedien.exp_nfac AS VARCHAR(20)) = ?") << "Gestiones.ges_des" + like
      << cliente + like << colaborador + like;
    valores << referencia << patron << patron << patron;
    if (trafico) {
      o << "Referen.ref_mar" + like << "Referen.Ref_ModTipo" + like;
      valores << patron << patron;
    }
  }
  return s + " AND (" + o.join(QStringLiteral(" OR ")) + ") ORDER BY Expedien.exp_num";
}

void EditorExpediente::BuscaPorReferencia() {
  const QString referencia =
      PideReferencia ? PideReferencia() : Duderea::AperturasDuderea().BuscaReferencia();
  if (referencia.isEmpty()) return;
  lee();
  QVariantList valores;
  const QString sql = SqlBusquedaReferencia(referencia, MMain::TipoExpediente == QLatin1String("G"), valores);
  std::int32_t primero = 0;
  int filas = 0;
  try {
    auto rs = bd().query(sql, valores);
    for (; !rs->eof() && filas < 2; rs->moveNext(), ++filas)
      if (filas == 0) primero = rs->value(0).toInt();
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16, MMain::TituloAplicacion);
    return;
  }
  if (filas == 0) {
    seam::message(u("No existen Expedientes con esa Referencia."), 64, MMain::TituloAplicacion);
    Colocate(0);
    return;
  }
  if (filas == 1) {
    Colocate(primero);
    return;
  }
  if (EligeExpedienteLista(sql, valores, AlineacionReferencia())) Colocate(entero(p_.txtExpediente));
}

bool EditorExpediente::EligeExpedienteLista(const QString& sql, const QVariantList& valores,
                                            const QString& alineacion) {
  const QString elegido = EligeLista ? EligeLista(sql, valores, alineacion, u("Selección de Expedientes")) : QString();
  lee();
  p_.txtExpediente = elegido.trimmed();
  if (p_.txtExpediente.isEmpty() || p_.txtExpediente == QLatin1String("0")) {
    p_.txtExpediente.clear();
    foco(CampoCab::txtExpediente);
    muestra();
    return false;
  }
  muestra();
  return true;
}

}  // namespace casefiles
