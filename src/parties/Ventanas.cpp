#include "parties/EnganchesParties.h"
#include "parties/FelegirXml.h"
#include "parties/frmMDirCo.h"
#include "ui/pickers/FElegir.h"
#include "ui/dialogs/VentanaNoDisponible.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties {

namespace {

// The shared pick window over the statement; the chosen row as the register's
// routines read it: the first column, the second (the Tag), and in tax-number
// mode the address number second and the country eighth.
QStringList eligeEnFElegir(const PeticionElegir& p) {
  QObject campo;
  campo.setProperty("text", QString());
  campo.setProperty("Tag", QString());
  FElegir f(QApplication::activeWindow());
  f.sSql = p.sql;
  f.CString = p.cadena;
  f.cControl = &campo;
  f.ElegirNif = p.elegirNif;
  f.Orden = p.orden;
  f.Crear = false;
  f.Texto = p.texto;
  f.Cabecera = p.titulo;
  f.malinea = p.alineaciones;
  f.Mostrar();
  const QString codigo = campo.property("text").toString();
  if (codigo.isEmpty()) return {};
  QStringList fila{codigo, campo.property("Tag").toString()};
  if (p.elegirNif) {
    while (fila.size() < 8) fila << QString();
    fila[1] = f.Mndir;
    fila[7] = f.MPais;
  }
  return fila;
}

}  // namespace

void VentanaProvisional(const QString& titulo, const QString& nombre) { ui::VentanaNoDisponible(titulo, nombre); }

void InstalaVentanas() {
  Enganches& g = Ganchos();
  if (!g.AbreDirecciones) g.AbreDirecciones = &frmMDirCo::Abre;
  if (!g.AbreElegir) g.AbreElegir = &eligeEnFElegir;
  if (!g.ElegirDeXml) g.ElegirDeXml = &FelegirXml::Elige;
}

}  // namespace parties
