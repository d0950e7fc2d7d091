#pragma once
// Invoice export ("Exportación de Zerorivu"): the issued invoices of a
// number and date range become the rows of table ExFact of the export file,
// an embedded database file in a folder the user chooses (catalog
// "TNExporF", file tnexporf.db). The file starts as a copy of the template
// in the program folder, which holds the two template tables MiFact (one
// base, rate and quota) and MiFactD (bases and quotas by band); each export
// recreates ExFact from one of them. Values go in bound, as values. An
// export fills a private copy of the file in one unit of work, holding the
// file's name (one desk at a time; another waits its turn), and the copy
// replaces the file only once committed and whole: an export that fails or
// stops leaves the previous file as it was.

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

namespace db {
class Connection;
}

class frmExpFacLogica {
 public:
  struct Pantalla {
    QString txtRuta, txtFIni, txtFFin, TxtfacI = QStringLiteral("1"), txtFacF = QStringLiteral("999999");
    bool ChkGenCta = false, chkDesgloseIVA = false;
    bool BotonesHabilitados = true;
    QString Foco, Progreso;
  };
  static constexpr const char* kCatalogo = "TNExporF";

  Pantalla P;
  std::function<QDate()> Hoy = [] { return QDate::currentDate(); };
  std::function<void()> Refresca;

  void Carga();
  // 0 the folder, 1 the dates, 2 the numbers; todos every check.
  bool CompruebaDatos(int campo, bool todos);
  // The export; true when it ran to its end (the window then closes).
  bool Exporta();

  // The export file of the folder (copied from the program folder's
  // template, placed only once the copy is whole, else created empty) and
  // its connection string.
  bool PreparaFicheroExportacion(const QString& carpeta);
  // Fills the export file of `carpeta`: under the reservation of its name,
  // a copy of the file as it is (of the program folder's template when there
  // is none yet, else empty) is given to `llena` inside one transaction;
  // committed, it replaces the file. Conexion names the copy while `llena`
  // runs and the file afterwards. False after a message (llena shows its
  // own); db errors from `llena` go to the caller, the file untouched.
  bool ActualizaFicheroExportacion(const QString& carpeta, const std::function<bool(db::Connection&)>& llena);
  // Removes the work folders stopped exports left in the system's temporary
  // folder (their reservation no longer held); a live export's stays.
  static void QuitaTrabajosParados();
  bool BorraTablaAccess(db::Connection& fichero, const QString& tabla);
  bool CreaTablaExportacion(db::Connection& fichero, const QString& tabla, bool desglose);
  // Every payment on account of the case file or the invoice made before
  // the invoice date.
  static double EntregasACuenta(std::int32_t factura, std::int32_t expediente, const QDate& fecha);
  static QString FicheroExportacion(const QString& carpeta);

  bool ExportaZerorivu() { return exporta(false, false); }
  bool ExportaZerorivuDesglose() { return exporta(true, false); }
  bool ExportaZerorivuColaborador() { return exporta(false, true); }
  bool ExportaZerorivuDesgloseColaborador() { return exporta(true, true); }

  QString Conexion;

 private:
  bool copiaPlantilla(const QString& plantilla, const QString& destino);
  bool exporta(bool desglose, bool colaborador);
  bool llena(db::Connection& fichero, bool desglose, bool colaborador);
  void progreso(const QString& texto);
  bool sinFacturas_ = false;
};
