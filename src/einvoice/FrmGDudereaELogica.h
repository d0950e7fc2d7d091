#pragma once
// "Generación de eZerorivu": the logic of the generation window. It keeps the
// selection (series, invoice and date ranges, agent, print key, viewer),
// fills the first pending invoice of the series, checks the series and the
// agent, builds this workstation's lisfacEle through the invoice-list query
// (format "F", output kind 4), runs the writer (ClsFactuE) over it and, in
// one transaction, records the written invoices in TblCtbl and marks those
// whose file is in the folder; then posts them when the company posts on
// emission, and tells the end of the run (with the files the schema refused).
// Single-invoice mode (eSer and eNFac set by the invoice window) generates
// that invoice at the first activation.

#include <QString>
#include <cstdint>
#include <functional>

class ClsFactuE;

class FrmGDudereaELogica {
 public:
  struct Pantalla {
    QString Txtser, Txtage = QStringLiteral("0"), txtClaImp;
    QString Txtfac[2], Txtfec[2];
    bool chkVisor = true;
    bool ProgresVisible = false;
    int ProgresMax = 0, ProgresValor = 0;
  };
  struct Ganchos {
    // Pickers on the field's text: the code, or empty when cancelled.
    std::function<QString(const QString&)> EligeSerie;
    std::function<QString(const QString&)> EligeColaborador;
    // "Txtser", "Txtage", "siguiente".
    std::function<void(const QString&)> Foco;
    // After each invoice: the bar has been set, let the window breathe.
    std::function<void()> MuestraProgreso;
    // Posting of this workstation's TblCtbl (ClsContabilizaF unless replaced).
    std::function<void()> Contabiliza;
  };

  QString eSer;
  std::int32_t eNFac = 0;

  Pantalla& P() { return p_; }
  Ganchos& G() { return g_; }

  // Load: defaults, first activation armed.
  void Carga();
  // First activation: in single-invoice mode fills the fields and answers
  // true (the caller then runs the generation at once).
  bool PrimeraActivacion();
  void InicializaCampos();
  // The lowest invoice never emitted of the series in the working year into
  // `caja`; nothing changes when the series does not exist or has none.
  void PrimeraDudereaPendiente(QString& caja, const QString& serie);
  // campo 0 series, 1 agent; `ambos` checks both.
  bool ValidaCampos(int campo, bool ambos);
  // "&Genera XML": false when a field was refused.
  bool GeneraZerorivuE();
  void ImprimeSql(const QString& Forma, int Pan, int Entidad, const QString& Fini, const QString& FFin,
                  const QString& Serie, const QString& Feini, const QString& Fefin, const QString& Age,
                  const QString& lWhere, const QString& ClaImp, bool IncVisor);
  // In one transaction: this workstation's TblCtbl rows of the files the
  // writer put in place, and the marks of the invoices whose file is there
  // (the others lose their row).
  static void MarcaGeneradas(ClsFactuE& f, const QString& Feini, const QString& Fefin, const QString& ClaImp);
  // A run is going on: a second action must wait.
  bool Ejecutando() const { return ejecutando_; }

 private:
  void foco(const QString& c) {
    if (g_.Foco) g_.Foco(c);
  }
  Pantalla p_;
  Ganchos g_;
  bool primera_ = false;
  bool ejecutando_ = false;
};
