#include "invoicing/generation/frmPedTVentaLogica.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"

namespace {
QString Clave() { return QStringLiteral("TextoTVenta") + QString::number(MMain::CodEmpresa); }
const QString kSeccion = QStringLiteral("TipoVenta");
}  // namespace

const QStringList& frmPedTVentaLogica::Elementos() {
  static const QStringList e = {
      QStringLiteral("   - Exenta por el artículo 20"),
      QStringLiteral("E - Entrega  Intrac.- C59-303 y 349"),
      QStringLiteral("M - Ent. Intrac. posterior importación exenta"),
      QStringLiteral("H - Ent. Intrac. Post. importación exenta efec. Repres legal"),
      QStringLiteral("T - Operación Triangular - 349"),
      QStringLiteral("S - Pre. servicio UE - C59-303 y 349"),
      QStringLiteral("X - Exportaciones - C60-303"),
      QStringLiteral("Z - Op. No sujeta - C61-303"),
      QStringLiteral("I - Sujeta - No Exenta - Inv. Suj. Pasivo"),
      QStringLiteral("O - Operaciones asimiladas a las exportaciones"),
      QStringLiteral("R - Regimenes aduaneros y fiscales"),
      QStringLiteral("F - Otros / Zonas francas y depósitos"),
  };
  return e;
}

QString frmPedTVentaLogica::CodigoDe(const QString& elemento) { return elemento.left(1).trimmed(); }

bool frmPedTVentaLogica::LlevaMencion(const QString& codigo) {
  return codigo == QLatin1String("Z") || codigo == QLatin1String("S") || codigo == QLatin1String("I");
}

QString frmPedTVentaLogica::MencionPorDefecto() {
  return QStringLiteral("Inversión del Sujeto Pasivo (Art. 84. Uno. 2º f) L IVA)");
}

void frmPedTVentaLogica::Carga() {
  guardada_ = Ficini::LeerValorIni(kSeccion, Clave(), Configuracion::ZerorivuIni);
  if (guardada_.isEmpty()) guardada_ = MencionPorDefecto();
  Tag.clear();
}

void frmPedTVentaLogica::Activa() {
  int indice = 0;
  const QString c = TVenta.trimmed();
  if (!c.isEmpty())
    for (int i = 1; i < Elementos().size(); ++i)
      if (CodigoDe(Elementos()[i]) == c) indice = i;
  Selecciona(indice);
}

void frmPedTVentaLogica::Selecciona(int indice) {
  if (indice < 0 || indice >= Elementos().size()) indice = 0;
  seleccionado = indice;
  mencionVisible = LlevaMencion(CodigoDe(Elementos()[indice]));
  txtTextoTVenta = mencionVisible ? guardada_ : QString();
}

bool frmPedTVentaLogica::Acepta() {
  QString mencion;
  if (mencionVisible) {
    mencion = txtTextoTVenta.isEmpty() ? MencionPorDefecto() : txtTextoTVenta.left(100);
  }
  const QString codigo = CodigoDe(Elementos()[seleccionado]);
  if (GrabaCabecera || !SinGrabar) {
    // The header first: a failing update changes nothing, not even the default.
    try {
      db::Connection& c = MMain::ConexionBDEmpresa();
      const int ejer = MMain::Ejercicio.toInt();
      if (GrabaCabecera)
        GrabaCabecera(codigo, mencion);
      else if (DesdeAlbaran)
        c.execute("UPDATE CabAlb SET Alb_TVenta = ?, Alb_TVentaTexto = ? "
                  "WHERE Alb_Cod = ? AND Alb_Serie = ? AND Alb_Tipo = ? AND Ejer = ?",
                  {codigo, mencion, NFac, Serie, TipoDocumento, ejer});
      else
        c.execute("UPDATE CabFac SET Fac_TVenta = ?, Fac_TVentaTexto = ? WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?",
                  {codigo, mencion, NFac, Serie, ejer});
    } catch (const db::Error& e) {
      seam::message(db::UserText(e), 16);
      return false;
    }
  }
  if (mencionVisible && mencion != guardada_) {
    Ficini::GrabarValorIni(kSeccion, Clave(), mencion, Configuracion::ZerorivuIni);
    guardada_ = mencion;
  }
  TVenta = codigo;
  textoTVenta = mencion;
  Tag.clear();
  return true;
}
