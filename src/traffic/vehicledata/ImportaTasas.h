#pragma once
// The import of the traffic authority's fee files into the company's stock of
// prepaid fees (FicTasas): fixed-width text files (42-character headers, fee
// lines read to position 29, Windows-1252, read to an empty line) and FICHERO_MULTITASA XML files.
// The logic of the window frmImpTasas, without widgets.
//
// Each file is imported in one transaction under the numbering of FicTasas:
// every self-assessment of the file is checked against the stock before
// anything is written, every fee number already stored is skipped and
// listed, lines are numbered after the highest stored for their
// self-assessment; a failure writes nothing and says so.
//
//   frmImpTasasLogica l(MMain::ConexionBDEmpresa());
//   l.ImportaFichero(path);   // by the path's ending, TXT or XML

#include "db/Database.h"
#include "traffic/vehicledata/FuenteCatalogo.h"

#include <QDateTime>
#include <QString>
#include <functional>

class frmImpTasasLogica {
 public:
  explicit frmImpTasasLogica(db::Connection& empresa) : c_(empresa) {}

  // The moment a run starts (the reference of files without one).
  std::function<QDateTime()> reloj = [] { return QDateTime::currentDateTime(); };

  // "TXT" or "XML" by the last three characters in capitals; any other
  // ending does nothing.
  void ImportaFichero(const QString& ruta);
  // True unless the file was refused or the run failed.
  bool ImportaTxt(const QString& ruta);
  void ImportaXml(const QString& ruta);

  // The bytes a file's reading may hold (the readers' budget by default).
  void FijaPresupuesto(qint64 bytes) { presupuesto_ = bytes > 0 ? bytes : presupuesto::DeImportacion(); }

  // What the last run stored.
  int importadas() const { return importadas_; }
  double total() const { return total_; }

  // "TN" + yyMMddHHmm of the clock.
  QString GeneraReferencia() const;
  // The amount as the closing message shows it: "##,##0.00", Spanish marks.
  static QString FormatoImporte(double v);

 private:
  QString CompruebaAutoliquidacion(const QString& numero);
  bool CompruebaTasa(const QString& tasa, QString& lista);
  int UltimaLinea(const QString& numero);
  void GrabaTasa(const QString& autoli, int lin, const QDate& fec, const QString& tasa, int grupo,
                 const QString& tipo, int grupoA, const QString& tipoA, double importe);

  db::Connection& c_;
  int importadas_ = 0;
  double total_ = 0;
  qint64 presupuesto_ = presupuesto::DeImportacion();
};
