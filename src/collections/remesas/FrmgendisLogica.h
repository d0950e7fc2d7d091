#pragma once
// "Generar fichero" (Frmgendis) without widgets: the last step of a bank
// remittance. It holds the window's fields (Pantalla), applies the rules of
// its boxes, validates, remembers the choices per company in Zerorivu.ini and
// writes the lines of `soporte` marked "P" to the bank file of the chosen
// norm (fixed-width 19, 58, 32 or SEPA), with the history, the collection of
// the remitted invoices and the "L" marks in one transaction on the company
// database. Every question is asked before the transaction starts, which
// takes the remittance's lock and reads the lines again (another workstation's
// change since refuses the file and writes nothing); the file
// is written under a temporary name and takes its own name just before the
// commit, so a failure leaves no file, no payment and the lines still "P".

#include "collections/remesas/GeneraFichero.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace collections {

struct PantallaFrmgendis {
  int CmbNorma = 1;
  bool ChkConce = false, ChkConceHabilitado = false;
  QString txtConce;
  bool txtConceHabilitado = false;  // and LblConce
  bool ChkDesglo = false, ChkDesgloHabilitado = false;
  bool chkFinanciado = false, chkFinanciadoHabilitado = false;
  bool chkVencimiento = false, chkVencimientoHabilitado = false;
  QString Txtsuf;
  QString txtRuta;
  QString Txtfiche;
  QString txtExt;
  QDate Txtfcon;
  QDate Txtfeccar;
  bool lblVenci = false;  // "Al Vencimiento" shown in place of the charge date
  QString Txtnompre, Txtnifpre;
  bool PicOrd = false;  // ordering-party panel
  QString txtNomOrd, txtNifOrd;
  bool lblDatOrd = false;
  bool Progre = false;
  int ProgreValor = 0;
  QString foco;  // objectName of the field that should have the focus
};

class FrmgendisLogica {
 public:
  // The norm list, index 0 to 5.
  static const QStringList& Normas();
  // Fields that ValidaDatos can validate alone.
  enum Campo { Ninguno, Fichero, Extension, Ruta };

  FrmgendisLogica();
  PantallaFrmgendis& P() { return p_; }

  // Loading: settings of the company, presenter and ordering party, dates.
  void Carga();
  // The list's click (also when set on load).
  void EligeNorma(int indice);
  void ClickConce(bool marcado);
  void ClickFinanciado(bool marcado);
  void ClickVencimiento(bool marcado);
  void CambiaExtension(const QString& ext);
  // Enter on the norm list: the field after it.
  QString FocoTrasNorma() const;
  // F4 on the presenter: the ordering-party panel; Enter on its name closes it.
  void AbrePanelOrdenante();
  void CierraPanelOrdenante();
  // "&Salir" and Esc: true when the window is to close.
  bool Salir();
  // A name or extension may not hold "/", "\" or ".".
  static bool CaracterValido(QChar c);

  bool ValidaDatos(Campo campo, bool todos);
  // "&Aceptar": true when the file was generated (the window closes).
  bool Acepta();

  QString CodigoNorma;
  std::int64_t NumeroLineas = 0;
  // The default charge date: today's day and month in the working year.
  static QDate FechaCargoPorDefecto(const QDate& hoy, const QString& ejercicio);

  // Today, replaceable in tests.
  std::function<QDate()> Hoy;
  // Progress of the writer routes (0 to 100).
  std::function<void(int)> AlProgresar;
  // Test seam: runs inside the transaction after the file took its name and
  // before the commit.
  std::function<void()> AntesDeConfirmar;
  // Test seam: runs after the commit, before the file takes its name.
  std::function<void()> DespuesDeConfirmar;
  // Test seam: the SEPA writer for a file path (default: ClsSepa).
  std::function<std::unique_ptr<fichero::EscritorSepa>(const QString& destino)> CreaEscritorSepa;

  // What the last accept wrote: file (its path on this machine), charge
  // date written (the lines' due dates when charged at them) and history
  // order.
  QString FicheroGenerado;
  QDate FechaCargoGenerada;
  bool CargoAlVencimiento = false;
  std::int32_t OrdenHistorico = 0;
  // The closing message of a generation: where the file is and its charge
  // date. Empty when nothing was generated.
  QString MensajeGenerado() const;
  // Runs in the accept after the checks, before any question or writing, so
  // that the window shows the fields as they stand (a charge date the
  // minimum term moved).
  std::function<void()> AlValidar;
  // A folder as the window shows it: its path on this machine, with a
  // separator at the end.
  static QString CarpetaReal(const QString& carpeta);

 private:
  QString Lee(const QString& clave) const;
  void Graba(const QString& clave, const QString& valor) const;
  void CargaDatosPresentador();
  int MinimoDias() const;
  fichero::DatosFichero Datos() const;
  bool Genera(std::vector<fichero::LineaSoporte>& lineas);
  // The private files stopped runs left in this file's folder, settled by
  // the books' journal without a question (ficheros::Asienta). When this
  // very file was among those placed (its generation had committed) the user
  // is told and the accept stops here (false); false too when the journal
  // cannot be read.
  bool AsientaRestos(const fichero::DatosFichero& d);

  PantallaFrmgendis p_;
  QString cpoEmpresa_, pobEmpresa_;
  QStringList agrupadas_;  // the invoices of the grouped lines, as read with them
};

}  // namespace collections
