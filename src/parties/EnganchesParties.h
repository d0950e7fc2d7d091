#pragma once
// The windows the address register's routines open, as entry points: the
// addresses of a tax number (frmMDirCo), the pick list over a statement and
// the catalog pick list. They are filled with this area's windows on first use
// (parties::InstalaVentanas); tests replace them to answer without a screen.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace parties {

// What the addresses window is opened with, and what it gives back.
struct PeticionDirecciones {
  QString nif;
  int ndir = 0;              // the address the opener holds
  bool todas = false;        // also the deactivated addresses
  QWidget* frmBase = nullptr;  // opener with a field "txtNDirEnv"
  qint32 codCli = 0;
  bool empresas = false;
  bool repres = false;
  int nDirEnv = 0;
};
struct ResultadoDirecciones {
  QString tag;               // the chosen or new address number; empty for none
  bool dirPrincipal = false;
};

// A pick list over a statement (the shared pick window): the chosen row's
// first and second columns (in tax-number mode also the address number second
// and the country eighth), or an empty list when nothing was chosen.
struct PeticionElegir {
  QString sql;
  QString cadena;
  QString titulo;
  QString alineaciones;      // "D,I,..." one letter per column
  int orden = 0;             // column (from 1) the list starts sorted by; 0 none
  QString texto;             // text shown with the list
  bool elegirNif = false;    // the statement has the columns "ndir" and "pais"
};

struct Enganches {
  std::function<ResultadoDirecciones(const PeticionDirecciones&)> AbreDirecciones;
  std::function<QStringList(const PeticionElegir&)> AbreElegir;
  std::function<QString(const QString& tipo)> ElegirDeXml;
};
Enganches& Ganchos();

// Fills every entry point that is still empty with this area's windows.
void InstalaVentanas();

// The stand-in of a window of a later area that does not exist yet: the
// program's one notice naming its caption and name (ui::VentanaNoDisponible).
void VentanaProvisional(const QString& titulo, const QString& nombre);

// The entry points, through the windows when not replaced.
ResultadoDirecciones AbreDirecciones(const PeticionDirecciones& p);
QStringList AbreElegir(const PeticionElegir& p);

}  // namespace parties
