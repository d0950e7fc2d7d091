#pragma once
// The electronic-invoice writer: every invoice of this workstation's work
// table lisfacEle (Emitir::Tabla("lisfacEle"), filled by the invoice-list
// query for output kind 4) becomes one Dudereae 3.2 file in the e-invoice
// folder of the data folder (Duderea::CarpetaEDuderea()):
//
//   eDuderea_<company>_G3_<year 0000>_<series>_<number 00000>.xml
//
// written line by line through MxmL (three blanks a level, CR LF, the file
// put in place whole), then read back and validated against the office's
// schema copy. A file the schema refuses is renamed to state G1 and is left
// out of the follow-up (no TblCtbl row: not marked, not posted); the run
// lists it in Erroneas. Each file written in state G3 gets one row of
// TblCtbl for this workstation with the year of its invoice date.
//
//   ClsFactuE f;
//   f.Progreso = [&](int ordinal, int total) { ... };
//   f.GeneraDudereaElectronica(true);     // files, then the TblCtbl rows
//
// The generation window writes the files (EscribeFicheros) and then records
// the rows together with its marking in one transaction (RegistraTblCtbl).
// The run catches no error: the first failure ends it, the files written
// before stay (and, when the failure came while writing, their rows).

#include "db/Database.h"
#include "db/Importes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ValidadorDuderea;

class ClsFactuE {
 public:
  // Working fields, set for every invoice by the run.
  QString TipoPersonaEmpresa, TipoPersonaCliente;
  QString Ape1, Ape2, Nombre;

  // Progress after each invoice: ordinal and total (the window shows itself,
  // sets its bar and lets pending messages through).
  std::function<void(int ordinal, int total)> Progreso;

  struct Fichero {
    QString serie;
    std::int32_t numero = 0;
    std::int16_t ano = 0;   // year of the invoice date
    int ejer = 0;           // fiscal year of the invoice
    QString ruta;
    QString error;          // why the schema refused it (files in state G1)
    QStringList avisos;     // texts cut at the schema's length
  };
  std::vector<Fichero> Generadas;  // written and valid, state G3
  std::vector<Fichero> Erroneas;   // refused by the schema, state G1
  // Left as they were: another workstation wrote or signed the invoice's
  // file while this run went on (its file is newer than this run's start).
  std::vector<Fichero> DeOtroPuesto;

  ClsFactuE();
  ~ClsFactuE();

  // The whole run: the files, then this workstation's TblCtbl rows.
  void GeneraDudereaElectronica(bool IncVisor);
  // The files only (Generadas, Erroneas); the folder is made when missing.
  void EscribeFicheros(bool IncVisor);
  // TblCtbl emptied of this workstation's rows, one row per file of Generadas.
  void RegistraTblCtbl();

  // ---- the parts of the run ----
  QString ConsultaCabeceras() const;
  int CuentaZerorivu() const;
  // "eDuderea_3_G3_2021_A_00007.xml"; a path separator of the series becomes "_".
  static QString NombreFichero(std::int32_t empresa, int ejer, const QString& serie, std::int32_t numero,
                               const QString& estado = QStringLiteral("G3"));
  // Deletes every file of the folder whose name matches the pattern with its
  // extension's "xml" replaced by "x*" ("*" any text, letter case ignored).
  // Failures are passed over.
  static void BorraVersionesAnteriores(const QString& carpeta, const QString& patron);
  // The names in `carpeta` that pattern matches, as BorraVersionesAnteriores reads it.
  static QStringList VersionesDe(const QString& carpeta, const QString& patron);
  // The same for one invoice, any state: the e-invoice folder, or the
  // working folders of the signing workstations with `preparadas`.
  static QStringList VersionesDe(std::int32_t empresa, int ejer, const QString& serie, std::int32_t numero,
                                 bool preparadas = false);
  // The working folders where workstations put files aside for signing
  // ("parafirmar\<computer>" below the e-invoice folder).
  static QStringList CarpetasPreparadas();

  // The folders read once, for a run that asks the versions of many
  // invoices: answers as VersionesDe does for each, without listing the
  // folders again for every invoice.
  class IndiceVersiones {
   public:
    IndiceVersiones();
    QStringList De(std::int32_t empresa, int ejer, const QString& serie, std::int32_t numero,
                   bool preparadas = false) const;

   private:
    struct Carpeta {
      QString ruta;
      // The names by the invoice number they may carry (the digits between
      // a "_" and a "."), as positions in `todos`.
      std::unordered_map<QString, std::vector<qsizetype>> porNumero;
      QStringList todos;
      QStringList doblados;  // each of `todos` with its letter case folded
    };
    // What an invoice's names hold around the state, letter case folded:
    // "eduderea_<company>_" before it, "_<year>_<series>_<number>.x" after;
    // none when the series itself holds a "*".
    struct Piezas {
      bool valen = false;
      QString antes, despues;
    };
    // `numero`: the number as the names carry it.
    Piezas PiezasDe(std::int32_t empresa, int ejer, const QString& serie, const QString& numero) const;
    static Carpeta Lee(const QString& ruta);
    static QStringList Coinciden(const Carpeta& c, const Piezas& p, std::int32_t empresa, int ejer,
                                 const QString& serie, std::int32_t numero, const QString& clave, bool rutas);
    Carpeta principal_;
    std::vector<Carpeta> preparadas_;
    // The pieces of the last company, year and series asked for.
    mutable std::int32_t empresa_ = -1;
    mutable int ejer_ = -1;
    mutable QString serie_;
    mutable Piezas piezas_;
  };

  // The lock of one invoice's e-invoice file, shared by every workstation of
  // the office: generation, setting aside, signing and the return of files
  // set aside each hold it while they touch the invoice's files, so the
  // invoice has one file in one state at every moment.
  class Bloqueo {
   public:
    Bloqueo(int ejer, const QString& serie, std::int32_t numero);
    ~Bloqueo();
    Bloqueo(const Bloqueo&) = delete;
    Bloqueo& operator=(const Bloqueo&) = delete;

   private:
    std::unique_ptr<db::RunLock> lock_;
  };
  // A lock name of letters, digits and "_" for a text (a series, a computer).
  static QString NombreBloqueo(const QString& texto);
  // Number part of "A-12" (12, series A), "2021/7" (7, series 2021), "15" (15, no series).
  static QString SeparaNumeroRectificada(const QString& referencia, QString& serie);
  // The amount with exactly n decimals after ".", halves away from zero.
  static QString FormateaNumero(double valor, int decimales);
  // An exact decimal written at `decimales`, rounded half away from zero:
  // a line's cost of twelve figures at six decimals is no double's
  // (184,07 x 933.927.777,64 is 171908086030.194800).
  static QString FormateaDecimal(const db::importes::Decimal& valor, int decimales);

  // ---- parties ----
  void TipoPersona(const QString& nif, bool esEmpresa);
  void EscribePartes(const db::Recordset& r);
  void EscribeDireccionEmpresa(const db::Recordset& r);
  void EscribeDireccionCliente(const db::Recordset& r);
  // ---- taxes, lines, payment ----
  // The tax blocks of the invoice; its rates' quotas add up to the invoice's
  // own stored tax and surcharge (cuotaFactura, recargoFactura).
  void EscribeImpuestos(std::int32_t numero, const QString& serie, int ejer, double cuotaFactura,
                        double recargoFactura);
  // The amounts to the cent, moved by a cent each where needed so that they
  // add up to the total to the cent, the cent to the largest of their rates
  // first; a total that differs by more than rounding leaves them as rounded.
  static std::vector<double> CuadraConTotal(const std::vector<double>& importes, double total,
                                            const std::vector<double>& tipos);
  void EscribeLineas(std::int32_t numero, const QString& serie, int ejer, const QString& pedido,
                     const QString& albaran);
  void EscribeLineasCalculoEDuderea(std::int32_t numero, const QString& serie, int ejer, const QString& pedido,
                                    const QString& albaran);
  QString LeeTextoLinea(const db::Recordset& linea, std::int32_t numero, const QString& serie, int ejer);
  void EscribeDatosPago(const db::Recordset& r);
  static void BuscaDireccionBanco(const QString& oficina, QString& direccion, QString& poblacion,
                                  QString& postal, QString& provincia);
  // The surcharge rate of a VAT rate; a rate missing from the table comes
  // from the surcharge amount and its base (0 for a zero base).
  static double TipoRecargo(double iva, double recargo, double base);

 private:
  void escribeFactura(const db::Recordset& r, const QString& ruta, bool incVisor);
  void escribeLineas(std::int32_t numero, const QString& serie, int ejer, const QString& pedido,
                     const QString& albaran, bool calculo);
  // Buyer's country: empty or "ES" is Spain.
  QString paisCliente_, nifCliente_;
  bool extranjero_ = false;
  QString residenciaCliente_ = QStringLiteral("R");
  QString tabla_;
  std::unique_ptr<ValidadorDuderea> validador_;
  // Of the invoice being written: the texts cut at the schema's length, and
  // the values the file cannot hold (the invoice then goes to G1 naming them).
  QStringList avisos_, faltas_;
  // The tax block's base and quota of each rate as written, which the
  // invoice's lines share out among themselves.
  struct TramoEscrito {
    double base = 0, cuota = 0;
  };
  std::vector<std::pair<double, TramoEscrito>> tramosEscritos_;
};
