#pragma once
// The logic of "Exportación a PDF" (frmExportPDF): turns a batch of emitted
// invoices, receipts or delivery notes into PDF files, one per document, per
// client or for the whole batch, and optionally mails them (one message per
// run of consecutive rows of a client, or the batch file to the company's
// own address). The caller fills this workstation's export work table
// (lisfacEx, lisRecEx or ExporAlb, workstation-prefixed) and sets Origen,
// Tabla, NomInforme, Orden and EnvioMail; Tag "ESC" tells it the user left.
//
// The report output, the error-list window and the folder picker come in
// through Enganches so that the runs are tested without a screen.

#include "db/Database.h"
#include "mail/ClsCorreo.h"
#include "mail/GestionCorreo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class FrmExportPDFLogica {
 public:
  // ---- set by the caller ----
  QString Tabla;       // the report's work table (this workstation's lisfac, lisrec or lisAlb)
  QString NomInforme;  // report file
  QString Orden;       // sort fields for the report
  bool EnvioMail = false;
  QString Origen = QStringLiteral("F");  // "F" invoices and receipts, other: delivery notes
  // ---- the result ----
  QString Tag;

  struct Pantalla {
    QString Caption = QStringLiteral("Exportación a PDF");
    QString txtRutafic;
    int cmbTipSal = 0;
    bool ChkEnvMail = false;
    bool ChkEnvMailVisible = false;
    QString ChkEnvMailCaption;
    bool FraCorreoVisible = false;
    QString TxtAsunMail;
    QString TxtConteMail;  // line breaks as CR LF
    QString Lblmensa;
  };
  Pantalla p;
  bool EnvioMapi = false;
  ClsCorreo Correo;  // the sender of the latest SMTP attempt
  QString Motivo;    // why the latest message did not go, in Spanish

  struct Enganches {
    // Exports the report over `tabla` into the PDF; true when the file was written.
    std::function<bool(const QString& tabla, const QString& informe, const QString& orden, const QString& fichero)>
        Exporta;
    // Shows the error list (Frmerror): caption, list title, file, status line.
    std::function<void(const QString&, const QString&, const QString&, const QString&)> MuestraErrores;
    // Folder picker; empty when cancelled.
    std::function<QString(const QString& titulo)> EligeCarpeta;
  };
  Enganches g;

  FrmExportPDFLogica();

  bool Facturas() const { return Origen == QLatin1String("F"); }
  bool Recibos() const;
  // Opening (after the caller's properties): choice 0, caption, settings, INI.
  void Abre();
  // The output choice's handler.
  void EligeSalida(int indice);
  // Generate: saves the INI keys and runs; true when the run finished (the
  // window then hides).
  bool Generar();
  // Leaving with Esc or the exit button.
  void Sal() { Tag = QStringLiteral("ESC"); }
  bool CompruebaCarpeta(bool avisa);
  void GrabaCarpeta();
  void GrabaAsunto();

  // ---- names ----
  // The month's abbreviation (ENE ... DIC).
  static QString Mes(const QDate& fecha);
  // Folder + cleaned file name + ".pdf": "/", "\", "," and control characters
  // out, one trailing "." dropped, the name in upper case. Empty when nothing
  // usable is left ("." or "..").
  static QString RutaPdf(const QString& carpeta, const QString& nombre);
  // The parts of a name joined by "_", each trimmed.
  static QString Nombre(const QStringList& partes);

  // ---- the mail step ----
  bool EnviaMensaje(const QString& para, const QString& adjuntos, bool conservar, const QString& codigo);
  // The body in the HTML template: the text after the anchor, the template's
  // images embedded in `correo` by content id.
  QString ComponeCuerpoHtml(ClsCorreo& correo, const QString& plantilla) const;

  // ---- the runs ----
  bool ExportaZerorivu();
  bool ExportaZerorivuUnico();
  bool ExportaAlbaranes();
  bool ExportaAlbaranesUnico();

  // The work tables of this workstation.
  static QString TablaTrabajo(const QString& base);

 private:
  QString seccionExporta() const;
  QString seccionMail() const;
  QString ini(const QString& seccion, const QString& clave) const;
  bool grabaIni(const QString& seccion, const QString& clave, const QString& valor) const;
  void mensaje(const QString& texto) const;
  // Refills `destino` with the rows of `fuente` that the condition selects.
  void copia(const QString& destino, const QString& fuente, const QString& condicion, const db::Params& valores,
             const QString& orden);
  bool mailActivo() const;
  bool exportaPorFilas(bool albaranes);
  bool exportaUnico(bool albaranes);
  QString carpeta() const;
};
