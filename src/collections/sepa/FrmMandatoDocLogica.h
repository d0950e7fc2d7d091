#pragma once
// The mandate documents ("Generación de mandatos (SEPA)", FrmMandatoDoc)
// without widgets: the clients with bank data for direct debit, their rows
// of MandatoDoc (one per client: the creditor's and the debtor's data and
// the mandate reference, the print source of "Mandatobasico.rpt" and
// "Mandato2b2.rpt", which print the rows whose Sel is set), marking, the
// three ways out (printing, PDF files, mail) and the two listings.
//
// The fields below are the window's controls; the window copies them in
// before it calls. MandatoDoc is shared by the workstations; the list of
// mandate references is a work table of this workstation.

#include "db/RecordSave.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace collections {

struct FilaMandatoDoc {
  std::int32_t cliCod = 0;
  QString nombre, dom, dom1, email, iban, bic, pais, nif;
  QDate fecha;       // sending date; null when never sent
  bool sel = false;
  bool generado = false;  // "Gen": the client has a document row with a reference
  db::Record cliente;     // the client as the list read it (its identity)
};

class FrmMandatoDocLogica {
 public:
  FrmMandatoDocLogica();

  // ---- the window's controls ----
  std::int32_t CodigoCliente = 0;  // one client only; 0 every qualifying client
  int Mostrar = 0;        // cmbMostrar: 0 pending, 1 sent, 2 all
  bool SoloMail = false;  // ChkMail
  int ModoEnvio = 0;      // CmbEnv: 0 printing, 1 PDF files, 2 mail
  int Formato = 1;        // CmbFor: 0 B2B, 1 Core
  bool NuevaReferencia = false;     // ChkRecal
  bool ActualizaDireccion = false;  // chkActDirRef
  int TipoSalida = -1;    // cmbTipSal: 0 one document, 1 (or none) one per client
  QString Carpeta;        // txtRutafic
  QString Asunto;         // TxtAsunMail
  QString Contenido;      // TxtConteMail, plain text

  // Chosen on each accept: "Mandato2b2.rpt" or "Mandatobasico.rpt".
  QString InformeMandato;
  // The company's data, read once (CargaDatosEmpresa).
  QString Iden, NomEmp, DirEmp, Dir1Emp, PaisEmp;

  // Today, and the progress text of the message panel (empty: hide it).
  std::function<QDate()> Hoy;
  std::function<void(const QString&)> Progreso;

  // ---- load ----
  static void CreaTablaMandatoDoc();
  void CargaDatosEmpresa();

  // ---- grid ----
  // The grid's statement and its bound values.
  QString SentenciaGrid(QList<QVariant>& parametros) const;
  std::vector<FilaMandatoDoc> Filas() const;
  // Marks every row of the grid (0) or one client, writing its document row
  // and, as the options say, its mandate reference. A reference that the
  // renewal would take past 35 characters is not renewed, nor one another
  // workstation created, changed or deleted since it was read: that client
  // is left unmarked and one message names the clients so left.
  void MarcaClientes(std::int32_t codCli);
  void DesmarcaClientes(std::int32_t codCli);

  // ---- options and accept ----
  // A change of the sending mode: the folder back to "c:\tornalw\tmp"
  // (created when missing); mode 1 selects one document for all.
  void CambiaModoEnvio();
  bool MarcoExportacion() const { return ModoEnvio == 1; }
  bool MarcoCorreo() const { return ModoEnvio == 2; }
  enum class Foco { Ninguno, Grid, Carpeta, Asunto, Contenido };
  // The checks before the output; `foco` says where the user goes back to.
  bool ValidaGeneracion(Foco& foco);
  // Mode 0: the report over MandatoDoc, previewed; the marks stay.
  bool ImprimeMandatos(QWidget* padre);
  // Modes 1 and 2: PDF files, and with `correo` the mail.
  void GeneraMandatos(bool correo);

  // The Windows-era name of a PDF file ("C:\TORNALW\TMP\MANDATO_3_GARCIA PEREZ
  // JUANA.pdf"); an existing file of that name is deleted. `usados` holds the
  // names of this run: a clash gets "_" and the client code.
  QString NombreFicheroPdf(bool todos, const QString& nombre, std::int32_t codCli, QSet<QString>* usados);
  void AnotaFechaEnvio(std::int32_t codCli = 0);
  // One file to one address; false with the reason in `error`.
  bool EnviaCorreoMandato(const QString& destino, const QString& fichero, QString& error);

  // ---- listings ----
  static QString TablaListaMandato();
  // "Listar Referencias Mandatos".
  bool ListaReferencias(QWidget* padre);
  // The title of "Listar" for the view.
  static QString TituloListado(int mostrar);

 private:
  void progreso(const QString& texto) const {
    if (Progreso) Progreso(texto);
  }
  // False, with the reason in `aviso`, when the client was left as it was.
  bool MarcaFila(const FilaMandatoDoc& f, QString& aviso);
};

}  // namespace collections
