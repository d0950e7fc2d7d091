#pragma once
// The case-file listings without their widgets: statistics of procedures
// (FrmLEstGes), case files by state (Frmlexpest), totals of case files
// (Frmltotexp) and control of time (frmLCtrTiempo). Each run reads its bounds
// as whole numbers and dates before any statement, rebuilds this
// workstation's work table with one CREATE TABLE ... AS (listados::LlenaTabla)
// and prints it through listados::Imprime() with its formulas.
//
//   casefiles::listados_exp::EstGes e;             // the window's fields
//   e.desglose = true; e.estado = 3;
//   if (e.Listar(true, ventana)) ...                 // LEstDGes, "LEstDGesSql.rpt"

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QWidget;

namespace casefiles::listados_exp {

// ---- What the four windows share ---------------------------------------------

// The pickers behind Enter in a code field: each gets the field's text and
// gives the code chosen, empty when nothing was chosen. Default: the
// program's pickers, with no offer to create. Tests replace them.
struct Selectores {
  std::function<QString(const QString&)> Colaborador;  // clients marked as collaborators
  std::function<QString(const QString&)> Cliente;
  std::function<QString(const QString&)> Empleado;
  std::function<QString(const QString&)> Gestion;      // gets only texts shorter than 4 characters
  std::function<QString(const QString&)> ConceptoExp;  // the case-file concepts
};
Selectores& Ganchos();

// Enter in a code field: a whole number passes as it is; an empty or
// non-numeric text opens the picker, whose code replaces it. False when the
// field is still empty (the focus stays).
bool ValidaCodigo(const std::function<QString(const QString&)>& elige, QString& texto);
// The same for a procedure field: a non-numeric text of four or more
// characters stays as typed (the bound check of the run then stops it).
bool ValidaGestion(QString& texto);

// Gives the focus back to the classic case-file window when the listing
// closes: to its case number when enabled, else to its grid. Filled by the
// case-file window when it is built; until then the stand-in below only
// counts the calls (it touches no window).
std::function<void()>& FocoFrmexpe();
int LlamadasFocoFrmexpe();

// A pair of range texts read as whole numbers, `nombre` in the message.
struct Limite {
  QString nombre;
  std::array<QString, 2> textos;
  std::array<std::int32_t, 2> valores{};
};
// Reads every pair; at the first text that is no whole number it shows
// "El campo <nombre> debe ser numérico." and answers false.
bool LeeNumeros(std::vector<Limite*> limites);
// A date bound as the statements take it: an empty one is the empty date.
QDate FechaNoNula(const QDate& fecha);

// The state texts a work table carries.
QString EstadoMayusculasSql();  // 'EN CURSO' ... 'FIN INDETERMINADO' (statistics)
QString EstadoTotalesSql();     // 'En curso' ... 'Fin Indeterminado' (totals)

// ---- FrmLEstGes: statistics of procedures ------------------------------------

struct EstGes {
  QString TIni = "1", TFin = "999999";
  QDate FIni, FFin;  // today at load
  QString txtGesIni = "1", txtGesFin = "999";
  bool chkDesglose = false;
  int estado = 9;  // position in Lstest, 9 "9 - Todos"
  enum Foco { Ninguno, TIniF, TFinF, FIniF, GesIniF, GesFinF, TIniVacio };
  int foco = Ninguno;  // where a failed check put the focus

  static const QStringList& Estados();
  static QString TablaResumen();   // this workstation's LEstGes
  static QString TablaDesglose();  // this workstation's LEstDGes

  explicit EstGes(const QDate& hoy = QDate::currentDate());
  // Checks fields 1 to 4 (TIni, TFin, txtGesIni, txtGesFin): `campo` alone,
  // or every one and then the three range rules with `todos`.
  bool ValidaCampos(int campo, bool todos);
  // The click on the breakdown box (after it toggled): the state list on
  // "0 - En curso." or back on "9 - Todos".
  void ClickDesglose();
  bool LstestActiva() const { return chkDesglose; }
  // Builds the table of the run: the number of rows found (0 after "No hay
  // datos que cumplan la condición"); -1 when the bounds did not pass.
  int Construye();
  // A whole run: checks, builds, formulas "empresa", "MesIni", "MesfIn" and
  // the report. True when the report was shown or printed.
  bool Listar(bool preliminar, QWidget* padre = nullptr);
};

// ---- Frmlexpest: case files by state -----------------------------------------

struct ExpEst {
  QString Txtnum0 = "1", Txtnum1 = "999999999";
  QDate Txtfec0, Txtfec1, Txtfec2, Txtfec3;  // the working year
  QString Txtage1 = "1", Txtage2 = "999999", txtGesIni = "1", txtGesFin = "999";
  int estado = 0;  // item of Lstest, -1 none chosen
  bool chkEstado = false, chkAgente = false, chkDatVeh = false, ChkFec = false, Chklineas = false,
       Chknotas = false;
  bool Desactiva = true;
  enum Foco { Ninguno, Age1F, Age2F, GesIniF, GesFinF, LstestF, Txtnum0F };
  int foco = Ninguno;

  static const QStringList& Estados();  // the eleven items
  static QString Tabla();              // this workstation's LexpEst
  // The condition an item puts on Exp_est ("" for "10 - Todos").
  static QString CondicionEstado(const QString& item);

  ExpEst();
  // chkEstado follows the chosen item: checked when it says "TODOS".
  void SigueEstado();
  bool chkEstadoActivo() const;
  bool FechasLineasActivas() const { return Chklineas; }
  bool ValidaCampos(int campo, bool todos);
  // The dates of the lines the report may show ("dd/mm/yyyy").
  std::array<QString, 2> FechasLineas() const;
  QString Informe() const;
  // Builds LexpEst (the number of rows; -1 when the bounds did not pass).
  int Construye();
  bool Listar(bool preliminar, QWidget* padre = nullptr);

 private:
  // Writes into LexpEst's Lineas the lines of each case file dated within the range.
  void PonLineas(const QDate& desde, const QDate& hasta);
};

// ---- Frmltotexp: totals of case files ----------------------------------------

struct TotExp {
  QString Txtnum0 = "1", Txtnum1 = "999999999";
  QDate Txtfec0, Txtfec1, Txtfec2, Txtfec3;
  int estado = 0;  // entry of Lstest, 0 "T - Todos"
  QString Txtage1 = "1", Txtage2 = "999999", txtCli1 = "1", txtCli2 = "999999", txtGesIni = "1",
          txtGesFin = "999", TxtConI = "1", TxtConF = "999";
  bool chkAgrAge = false, chkAgrCli = false, chkDesConce = false;
  bool Desactiva = true;

  static const QStringList& Estados();
  static QString TablaIntermedia();  // this workstation's TLExp
  static QString Tabla();            // this workstation's Totexp

  TotExp();
  void ValoresIniciales();
  void ClickAgrAge();  // after the box toggled
  void ClickAgrCli();
  bool DesgloseActivo() const { return chkDesConce; }
  // Enter in code field `campo` (1 Txtage1, 2 Txtage2, 3 TxtConI, 4 TxtConF,
  // 5 txtCli1, 6 txtCli2, 7 txtGesIni, 8 txtGesFin).
  bool ValidaCampo(int campo);
  QString Informe() const;
  // Builds Totexp (plain or breakdown); false after the message of a bound
  // or of the failure (Totexp then dropped, so nothing old is printed).
  bool GeneraTotales();
  bool GeneraDesglose();
  bool Listar(bool preliminar, QWidget* padre = nullptr);
};

// ---- frmLCtrTiempo: control of time ------------------------------------------

struct CtrTiempo {
  QString Tipo = "C";  // "C" clients, any other employees
  QString txtCliIni = "1", txtCliFin = "999999", txtExpeIni = "1", txtExpeFin = "999999", txtGesIni = "1",
          txtGesFin = "999";
  QDate txtFecIni, txtFecFin, Txtfec0, Txtfec1;
  bool chkAgr = false;
  enum Foco { Ninguno, CliIniF, CliFinF, GesIniF, GesFinF, FecIniF, ExpeIniF };
  int foco = Ninguno;

  static QString Tabla();  // this workstation's LCtrTiempo
  bool PorCliente() const { return Tipo == QLatin1String("C"); }
  // The captions that follow Tipo: title, the two labels, the two hints and
  // the grouping box.
  struct Rotulos {
    QString titulo, lblCliIni, hintCliIni, lblCliFin, hintCliFin, chkAgr;
  };
  Rotulos Textos() const;

  CtrTiempo();
  void ValoresIniciales();
  // Field 0 txtCliIni, 1 txtCliFin, 2 txtGesIni, 3 txtGesFin.
  bool ValidaCampos(int campo, bool todos);
  int Construye();
  bool Listar(bool preliminar, QWidget* padre = nullptr);
};

}  // namespace casefiles::listados_exp
