#pragma once
// Logic of the posting set-up window (frmConfTraspaso): the twenty posting
// columns of the company's row of "Empresas", the four layouts (accounting or
// estimation program, sales or supplier mode), the checks of the fields with
// their pickers and messages, the warning of accounts missing from the
// ledger, saving and clearing. The window shows the fields by name; the
// pickers and the outside checks are seams, so the rules run without a screen.

#include "db/RecordSave.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace frmConfTraspaso {

// The first five characters of the code padded with zeros to five, then the
// rest of the code right-aligned with zeros in the remaining level - 5
// places ("572" at level 8: 57200000; "47700?": 4770000?). An empty code takes
// the default; a level below 5 leaves no room for the rest.
QString FormateaCuenta(const QString& codigo, int nivel, const QString& defecto = {});

// The twenty posting columns, in the order they are loaded and saved.
const QStringList& Columnas();

// The window's captions, by object name: the label of a box (as shown, the
// dots that lead to the box included; "chkConta": the line over the two
// program options) and the title of a frame; empty when it has none.
QString Etiqueta(const QString& campo);
QString TituloMarco(const QString& marco);

}  // namespace frmConfTraspaso

class frmConfTraspasoLogica {
 public:
  enum class Disposicion { ContaVentas, ContaProveedor, EstimaVentas, EstimaProveedor };
  // Indexes into Valores (the order of Columnas()).
  enum Valor {
    GesProv, TApli, EmpCon, TraCon, TCentro, Tctaiva, TCtaRet, TCtaVtas, Tctatasas, TCtaGtos, TCtaCobro, TClRet,
    TSubClRet, TDesVtas, TDesTasas, TCtblSup, TTituloSup, CtrFacGas, TFacGas, TCtaIvaSop
  };

  std::int32_t CodEmp = 0;
  QStringList Valores;          // the twenty values, loaded or gathered
  QString Aplicacion = "C";     // "C" accounting program, "O" estimation
  int Nivel = 8;                // account level of the accounting company
  bool Centros = false;         // the accounting company keeps centres
  bool MarcosHabilitados = false;
  bool Visible = false;         // the window is on screen (level message)
  QString CadenaRakoval;
  QString RaizIva = "47700";    // default root of the output VAT account

  // What the window shows, by control name: texts of fields, labels and the
  // centres button; disabled and hidden controls.
  QMap<QString, QString> Texto;
  QSet<QString> Deshabilitados, Ocultos;
  QString Foco;  // the field that takes the focus after a check
  // The twenty columns as stored when the window read the company: a save
  // writes only what differs from them and refuses a column another
  // workstation changed meanwhile where this window changed it too.
  db::Record Leido;

  // Seams; the window fills them with the pickers over its fields.
  // The company picker: the text typed; gives the code chosen ("" or "0":
  // none) and sets the level and the centres flag.
  std::function<QString(const QString& texto, int& nivel, bool& centros)> EligeEmpresa;
  // The ledger picker with a root filter: the account chosen, "" not found,
  // "-1" cancelled.
  std::function<QString(const QString& texto, const QString& filtro)> EligeCuenta;
  std::function<bool(const QString& nombre, const QString& cadena)> ExisteBaseDatos;
  std::function<bool(const QString& empresa, const QString& aplicacion)> TieneAcceso;
  std::function<bool(const QString& cuenta)> ExisteCuenta;
  // The open company's settings read again after a save.
  std::function<void()> RecargaEmpresa;

  frmConfTraspasoLogica();

  // Opening: load, level, fields and layout.
  void Abre();
  void CargaDatos();
  void MuestraDatos();
  void ColocaMarcos();
  int CargaNivelContable(const QString& codigo, const QString& cadena, const QString& aplicacion);
  void CuentasPorDefecto();
  Disposicion Modo() const;
  bool Proveedor() const { return Valores.value(GesProv) != QLatin1String("N"); }
  // The frames shown, in their order below the header.
  QStringList Marcos() const;
  // The columns as the window names them (a refusal lists them so): by the
  // caption of the box that shows each in the layout shown, else in another
  // layout (a column this one hides); the supplier flag, which no box shows,
  // by the title of the frame it chooses.
  std::vector<std::pair<QString, QString>> Titulos() const;

  // The user checks "Contabilidad" ("C") or "Estimación" ("O").
  void CambiaAplicacion(const QString& aplicacion);
  // A field's value changed: the fields that hang on it.
  void Cambia(const QString& campo);
  // The validation number of a field for Enter (0: none).
  static int NumeroCampo(const QString& campo);

  // Before the series set-up opens: the centres of the other program, when
  // the program was switched, are cleared now.
  void PreparaCentros();

  bool ValidaDatos(int numero, bool todos);
  bool CompruebaSeriesSinCentro();
  bool CompruebaCuentasCreadas(const QString& cuenta, const QString& modo);
  static void QuitaCentroSeries(std::int32_t empresa);
  void RecogeDatos();
  // "Grabar": false when a check or the save refused (the window stays open).
  bool Grabar();
  // "Borrar": the posting columns cleared and saved; false when the save
  // was refused (the boxes then show again what they held).
  bool BorraConfiguracion();

  const QString& t(const QString& campo) const;
  void pon(const QString& campo, const QString& valor) { Texto[campo] = valor; }
  void habilita(const QString& campo, bool si);
  void muestra(const QString& campo, bool si);

 private:
  bool reglaCuenta(const QString& campo, const QString& filtro);
  bool rechaza(const QString& campo);
  bool pideCuenta(const QString& campo, const QString& filtro);
  QString cuentaCon(const QString& campo);
  // The save of the values over the row as read; the refusal is said by
  // `rechazo` once the unit is over.
  db::RecordSave graba(db::Connection& c, const QStringList& valores);
  bool rechazo(const db::RecordSave& r);
  static void quitaCentros(db::Connection& c, std::int32_t empresa);
  bool quitarCentros_ = false;  // the application was switched with a company typed
};
