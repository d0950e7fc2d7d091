#pragma once
// "Situarse en el diario": what to look for in a list of journal lines (entry,
// date, amount range, concept or document text, mark). The opener sets Desde
// (the mode: "EXTRACTO", "DIARIO", "EXPORTACION", "VENCIMIENTOS", "FIJOS",
// "CONCILIACION"), shows the window and reads TipoBusqueda ("X" cancelled)
// and the field that goes with it. The window (FrmSitu) shows this state.

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

class FrmSituLogica {
 public:
  // ---- public fields, as the opener reads them ----------------------------------
  QString Desde;
  QString Busca;            // modes "DIARIO", "EXPORTACION": a condition on "diario"
  std::int32_t AstoB = 0;
  QDate FecB;
  QString TipoBusqueda;
  QString Marca;
  QString DesB;
  double ImpB1 = 0;
  double ImpB2 = 0;

  // ---- what the window shows ---------------------------------------------------------
  enum class Marco { Ninguno, FraFec, FraAsto, FraImp, Frades, FraMarca };
  struct Nodo {
    QString clave, texto;
  };
  std::vector<Nodo> Nodos;  // the tree of kinds
  int Seleccionado = 0;     // node shown in red (1-based), 0 none
  Marco Visible = Marco::Ninguno;
  QString Caption = QStringLiteral("Situarse en el diario");
  QString CaptionFraAsto = QStringLiteral("Apunte");
  QString LabelAsto = QStringLiteral("Apunte a Buscar......");
  QString CaptionFrades = QStringLiteral("Concepto");
  bool FilaFechas = true;   // date range of the amount frame
  QString Foco;             // the field that takes the focus
  bool Oculta = false;      // the window has given its answer

  // ---- the fields as typed ------------------------------------------------------------
  QDate Txtfec;
  QString Txtasien;
  double Txtimp1 = 0;
  double Txtimp2 = 0;
  QDate Txtfec1, Txtfec2;
  QString Txtdes;
  QString TxtMarca;

  void Carga();
  void PrimeraActivacion();
  void SeleccionaBusqueda(int n);
  // Alt + letter; false when the letter selects nothing in this mode.
  bool TeclaAlt(QChar letra);
  // The accept button: true when the answer is given.
  bool Acepta();
  // Esc and the exit button.
  void Salir();
  // Txtimp2 gets the focus: holding 0, it takes Txtimp1.
  void EntraImporteFinal();

 private:
  bool PrimeraVez = false;
  bool ValidaDatos(int tipo);
  void AceptaDiario();
  // Ledger extract (true) or the other callers (false).
  void AceptaBusqueda(bool extracto);
};
