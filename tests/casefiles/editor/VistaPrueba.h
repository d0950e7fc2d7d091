#pragma once
// The case-file editor's fake window: it holds what a window would show, and
// records the lines loads, the default concepts asked and the windows
// opened. The pickers accept a code on file without opening a list.

#include "casefiles/editor/EditorExpediente.h"
#include "foundation/Estado.h"

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace vista_prueba {

struct VistaPrueba : casefiles::VistaExpediente {
  casefiles::PantallaExpediente pantalla;
  std::vector<std::int32_t> lineas;     // CargaLineas
  std::vector<std::int32_t> conceptos;  // CargaConceptosGestion
  QStringList ventanas;                 // name, then the properties "name=value"
  std::function<void(const QString& nombre)> alAbrir;  // what the window opened does
  std::optional<casefiles::MedidasBusqueda> medidas;   // where every box lies (nothing: not on screen)
  void Lee(casefiles::PantallaExpediente& p) override { p = pantalla; }
  void Muestra(const casefiles::PantallaExpediente& p) override { pantalla = p; }
  void CargaLineas(std::int32_t e) override { lineas.push_back(e); }
  void CargaConceptosGestion(std::int32_t e, std::int16_t, std::int32_t, const QString&) override {
    conceptos.push_back(e);
  }
  void AbreVentana(const QString& nombre, const Duderea::Propiedades& p, bool modal) override {
    QString t = nombre + (modal ? " modal" : "");
    for (const auto& [k, v] : p) t += " " + k + "=" + v.toString();
    ventanas << t;
    if (alAbrir) alAbrir(nombre);
  }
  std::optional<casefiles::MedidasBusqueda> MedidasDe(casefiles::CampoCab) const override { return medidas; }
  // ---- menu, toolbars, navigation, reference search and leaving ----
  bool panelTipo = false, opciones = false, lineaEntrada = false;  // pctTipo, TnOpciones' list, Txtfec
  bool PanelTipoVisible() const override { return panelTipo; }
  void OcultaPanelTipo() override { panelTipo = false; }
  bool OpcionesAbiertas() const override { return opciones; }
  void PliegaOpciones() override { opciones = false; }
  bool LineaEnEntrada() const override { return lineaEntrada; }

  // ---- invoicing, closing, the plate's import ----
  // The windows that hand a value back: recorded in `ventanas` as above
  // (" resultado" after the name); each answers the next value queued for
  // its name, nothing when none is left.
  QMap<QString, QList<QVariant>> resultados;
  QVariant AbreVentanaResultado(const QString& nombre, const Duderea::Propiedades& p) override {
    QString t = nombre + " resultado";
    for (const auto& [k, v] : p) t += " " + k + "=" + v.toString();
    ventanas << t;
    if (alAbrir) alAbrir(nombre);
    auto& cola = resultados[nombre];
    return cola.isEmpty() ? QVariant() : cola.takeFirst();
  }
};

// The pickers: a code on file passes as typed, anything else gives "".
inline casefiles::GanchosEditor ganchos() {
  casefiles::GanchosEditor g;
  g.ValidaSerie = [](QString& s) { return !s.trimmed().isEmpty(); };
  g.EligeCliente = [](const QString& t, bool, QString& nombre) {
    auto rs = MMain::ConexionBDEmpresa().query("SELECT cli_nom FROM Clientes WHERE Cli_cod = ?", {t.toLongLong()});
    if (rs->eof()) return QString();
    nombre = rs->value(0).toString();
    return t;
  };
  g.EligeGestion = [](const QString& t, bool, bool, std::uint8_t& tipo, QString& des) {
    auto rs = MMain::ConexionBDEmpresa().query("SELECT Ges_des, Ges_Tipo FROM Gestiones WHERE Ges_cod = ?",
                                               {t.toLongLong()});
    if (rs->eof()) return QString();
    des = rs->value(0).toString();
    tipo = static_cast<std::uint8_t>(rs->value(1).toInt());
    return t;
  };
  return g;
}

}  // namespace vista_prueba
