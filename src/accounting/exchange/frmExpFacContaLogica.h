#pragma once
// The accounting link ("Enlace contable"): a range of the open company's
// issued invoices goes to an outside accounting program as the journal file
// XDiario.txt (one entry per invoice) and the subaccount file XSUBCTA.TXT
// (the clients of those invoices), both in the link folder.
//
// The run writes the journal under a temporary name and keeps the invoices
// to mark and the clients met in memory; at the end (or at "Cancelar", which
// keeps the invoices before it) the marks and the clients go in one
// transaction, and only then is the file put in place. An error leaves the
// previous file and marks nothing. The clients' work table is this
// workstation's own (db::workTable).

#include <QDate>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ficheros {
class Escritura;
}
namespace db {
class Recordset;
}

namespace enlace {

// The formatted fields of one journal record, kept from one record of an
// entry to the next.
struct LineaDiario {
  QString Asiento, Fecha, SubCuenta, Contrapartida, Concepto, Documento, TipoIva, TipoRecargo, Debe, Haber,
      BaseImponible, Reservado, DudereaRectificada, Marca;
};
enum class TipoApunte { Cliente, Ventas, Iva, Retencion, Suplidos };
// The 871 characters of one journal record of that kind.
QString RegistroDiario(const LineaDiario& l, TipoApunte tipo);
// The VAT account of a rate under a root (a root ending in "?" takes the
// rate's digits: 13.5 "135", 9.5 "95", else the whole number).
QString CuentaIvaDeTipo(const QString& raiz, double tipo);

}  // namespace enlace

class frmExpFacContaLogica {
 public:
  // What the window shows. Txttra holds the boxes by their index (2 to 7,
  // 14, 15).
  struct Pantalla {
    QString txtRuta, Txtser1, Txtser2;
    std::array<QString, 2> Txtfec;
    std::array<QString, 16> Txttra;
    bool Txttra15Habilitado = false;
    bool Pbar1Visible = false;
    int Pbar1 = 0;
    QString tnAyu;
    bool BotonesHabilitados = true;
    QString Foco;  // the box to focus after a check or a run
  };
  // A field ValidaCampo checks: the folder, the series, or a Txttra index.
  static constexpr int kRuta = -1, kSerie1 = -2, kSerie2 = -3;

  Pantalla P;
  std::int32_t TotalZerorivuRango = 0;

  // The series picker on a box's text (pro-forma series left out): the code
  // chosen, or the empty text.
  std::function<QString(const QString& texto)> EligeSerie;
  // Lets the window repaint (progress bar, message line).
  std::function<void()> Refresca;
  // Today, for the default range.
  std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

  // Load steps: empty work table, fields from the settings.
  void Carga();
  void LeeParametros();
  void ParametrosPorDefecto();
  void GrabaParametros();
  bool ValidaCampo(int campo, bool todos);
  bool CompruebaCarpeta(const QString& carpeta, bool preguntar);
  // The sales breakdown box changed.
  void CambiaDesgloseVentas(const QString& texto);
  // The run (accept button, Enter in the fees account box). Its questions
  // come before its lock; under the lock the window only repaints. A start
  // while a run is going does nothing.
  void Traspasa();
  bool EnCurso() const { return enCurso_; }

  // The questions on the selection's invoices already posted, asked before
  // the run's lock is taken; the run under the lock follows them (an invoice
  // posted since it was asked is left and told once the lock is given back).
  void PreguntaContabilizadas(db::Recordset& zerorivu);
  // The journal file of the selection (ordered by series, date, number);
  // False when the user cancelled.
  bool ExportaDiario(db::Recordset& zerorivu, bool desgloseVentas, bool desgloseTasas, const QString& carpeta,
                     std::int32_t pendientes);
  // Runs with the new journal file in place, just before the marks are
  // committed (a test makes the commit fail here).
  std::function<void()> AntesDeConfirmar;
  void TraspasaClientes();
  void CreaTablaClientes();
  // Records a client account met by the journal run (the first rate wins).
  void AnadeClienteTraspaso(const QString& cuenta, double porIva);
  void LimpiaLinea(enlace::LineaDiario& linea) { linea = {}; }
  // This workstation's work table of collected clients.
  static QString TablaClientes();

 private:
  struct Estado;
  void EscribeAsientoDuderea(const db::Recordset& zerorivu, const QString& rectificativa, enlace::LineaDiario& linea,
                             bool desgloseTasas, ficheros::Escritura& fichero, Estado& e);
  void EscribeApuntesIva(const db::Recordset& zerorivu, const QString& rectificativa, enlace::LineaDiario& linea,
                         ficheros::Escritura& fichero, Estado& e);
  void refresca() {
    if (Refresca) Refresca();
  }
  struct Respuestas {
    QSet<QString> volver, no;  // series|year|number
    QString cancelada;         // the invoice "Cancelar" was answered at
  };
  std::optional<Respuestas> respuestas_;
  bool enCurso_ = false;
  std::vector<std::pair<QString, double>> clientes_;
  QSet<QString> cuentasVistas_;  // upper case, as the table compares them
};
