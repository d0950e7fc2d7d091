#pragma once
// "Listado de Zerorivu." / "Listado de Recibos": the batch emission window's
// logic. It lists the layouts (report files of the program folder and the
// company's own layouts), the company banks, keeps the company's
// commercial-register line, checks the fields, reads the typed list of
// invoice numbers and hands the selection to the emission (Emitir) through a
// replaceable entry point, so that a test sees exactly what is asked.

#include "invoicing/emission/Emitir.h"

#include <QString>
#include <QStringList>
#include <functional>

class FrmemifacLogica {
 public:
  struct Pantalla {
    QStringList Lstforma;
    int LstformaSel = -1;
    QStringList Lstban;
    int LstbanSel = 0;
    QString Txtreg, Txtser, txtClaImp, Txtage, txtCliI, txtCliF, txtNumFac;
    QString Txtfac[2], Txtfec[2];
    bool chkZerorivu = false;
    bool cmdNuevoVisible = true;
    bool cmdModificarHabilitado = false;
    QString Caption, Lblforma;
    int HelpContext = 1400;
  };
  struct Ganchos {
    // Pickers: series (text of the box) and agent (text of the box) give the
    // code or empty; client gives the code, empty or "-1".
    std::function<QString(const QString&)> EligeSerie;
    std::function<QString(const QString&)> EligeColaborador;
    std::function<QString()> EligeCliente;
    // "Txtser", "Txtage", "txtCliI", "txtCliF", "Txtfac0", "chkZerorivu", "siguiente".
    std::function<void(const QString&)> Foco;
  };
  // The emission every output button ends in (Emitir::EmiteZerorivu unless
  // replaced).
  static std::function<void(const Emitir::Peticion&)>& Emision();

  QString Emitexto = QStringLiteral("F");
  bool Desactiva = true;

  Pantalla& P() { return p_; }
  Ganchos& G() { return g_; }

  // Load: banks, register line, Inicializa.
  void Carga();
  void Inicializa();
  // Adds the layouts of kind "F" or "R"; true when a report file was found.
  bool CargaFormatos(const QString& tipo);
  void SeleccionaFormato(int indice);
  // The first pending invoice of the series into `caja`, or (soloComprueba)
  // whether the series is of type "B".
  bool PrimeraZerorivUerie(QString& caja, const QString& serie, bool soloComprueba);
  bool ValidaCampos(int campo, bool todo);
  // The output buttons: 1 screen, 2 printer, 3 PDF, 5 e-mail. The request
  // handed over, or nullopt when a check stopped it.
  std::optional<Emitir::Peticion> Emite(int tipoSalida, QObject* ventana = nullptr);
  // The register box: Enter stores a changed line.
  bool GrabaRegistro();
  void CargaRegistro();

  // The number list: separators cleaned, then single numbers ("2,35") and
  // ranges ("850 AND 1800").
  static QString LimpiaSeparadores(const QString& texto);
  static void AnalizaNumeros(const QString& lista, QString& numeros, QStringList& rangos);
  // Bank number of a bank entry: its first 2 characters as a number.
  static int NumeroBanco(const QString& entrada);
  // Layout code of a layout entry (before the first "-", trimmed, upper case).
  static QString CodigoFormato(const QString& entrada);

 private:
  void foco(const QString& c) {
    if (g_.Foco) g_.Foco(c);
  }
  Pantalla p_;
  Ganchos g_;
  QString ultimoRegistro_;
};
