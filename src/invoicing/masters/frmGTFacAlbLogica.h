#pragma once
// Invoices from delivery notes or quotes, and delivery notes from quotes: the
// dialog's defaults, captions, field checks, the refusal check that keeps the
// date order and the numbering of the series, and the hand-over to the
// generation routines (GeneracionDocumentos) of the invoice generation
// (MGenFac::Rutinas), which tests may replace.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QLabel;
class QWidget;

// What the generation routines receive.
struct ArgumentosGeneracion {
  std::int32_t albI = 1, albF = 999999;
  std::int32_t cliI = 1, cliF = 999999;
  QDate fecI, fecF;
  QDate fecFac;                 // date of the invoices (or of the new delivery notes)
  QString serieUnica;           // single-series filter: always empty here
  std::int32_t numero = 0;      // N of the first document, 0 automatic
  QString serie;                // the series of N
  bool marcados = false;
  QString tipo;                 // "A" or "P"
  bool agrupar = false;
  QString serieI, serieF;
};

// The routines of the invoice generation (MGenFac / MGenAlb).
struct GeneracionDocumentos {
  std::function<void(const ArgumentosGeneracion&, QStringList& lista, QLabel* mensaje)> DudereaAlbaranes;
  std::function<void(const ArgumentosGeneracion&, QStringList& lista, QLabel* mensaje)> DudereaAlbaranesRedondeoLinea;
  // True: the dates allow the rates found.
  std::function<bool(const ArgumentosGeneracion&)> CompruebaIvaFecha;
  // True: the documents mix rates before and after the change (refuses).
  std::function<bool(const ArgumentosGeneracion&)> CompruebaIvaMezclado;
  // Emission of the invoices made, named "serie-número" as the run lists them.
  std::function<void(std::int32_t numI, std::int32_t numF, const QString& serie, const QDate& fecI, const QDate& fecF,
                     QWidget* ventana, const QStringList& facturas)>
      EmiteZerorivuGeneradas;
  std::function<void(const ArgumentosGeneracion&, QStringList& lista, QLabel* mensaje)> PresupuestosAAlbaranes;
};
GeneracionDocumentos& Generacion();

class frmGTFacAlbLogica {
 public:
  QString Tipo = QStringLiteral("A");
  bool Duderea = true;

  // Fields as typed.
  QString txtAlb[2], Txtcli[2], txtSerI, txtSerF, Txtser, txtAgrCon;
  QDate txtFecAlb[2], txtFecFac;
  std::int32_t TxtNfac = 0;
  bool chkImpFac = false;
  bool marcados = false;  // documents marked through the selection

  // Defaults, with the grouping read from the company's "AlbaFacAgrup".
  void Inicia(const QDate& hoy);
  // Writes the grouping back (closing the dialog).
  void GuardaAgrupacion() const;
  bool NumeroHabilitado() const { return Txtcli[0] == Txtcli[1]; }

  // Captions by kind and mode.
  struct Textos {
    QString titulo, etiquetaFecha, etiquetaAlbI, etiquetaAlbF, ayudaAlbI, ayudaAlbF, etiquetaNumero, ayudaNumero;
    bool ocultaFactura = false;  // grouping, series of the number, print box hidden
  };
  Textos Rotulos() const;

  // The checks, fields 1 to 7 or all; shows the first failure's message and
  // returns the field at fault, 0 when valid.
  int ValidaCampos(int campo, bool todo);
  // The refusal code 0 to 4.
  int CompruebaDudereacion() const;
  static QString MensajeRefusal(int codigo);
  static int IconoRefusal(int codigo);

  ArgumentosGeneracion Argumentos() const;
  // The condition on CabFac that selects the generated invoices ("serie-número").
  static QString CondicionGeneradas(const QStringList& lista);

  // The generation ("&Generar"): false when a check refused (marks and dialog
  // stay); true when the generation ran (the marks are then cleared).
  bool Genera(QWidget* ventana, QLabel* mensaje);
  // Clears the mark of every document of the working year and kind.
  void Desmarca() const;
};
