#pragma once
// The issued-invoice listing ("Listado de Zerorivu Emitidas") without its
// widgets: what the window shows (Pantalla), the rules between its options,
// the Enter checks, the remembered comments, and the run that picks one of
// ten statements, fills this workstation's "emifac" with it and prints it
// through one of ten report files, or hands it to the preview grid.
//
// Every value typed in the window enters the statements as a bound value.

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace listados {

// The sale types of the "Tipo Venta" list, in its order; the first one lists
// every invoice.
const QStringList& TiposVenta();

struct PantallaLemi {
  Rangos r;
  int CmbIntra = 0;
  // "Sin Emi&tir", "&Pagadas", "&Devueltas", "De&bidas", "Contabilizadas".
  std::array<bool, 5> Chkop{true, true, true, true, false};
  bool chkEstado = false;  // "¿Ocultar estado?"
  int Lstorden = 0;        // "1 -Zerorivu.", "2 -Nombre Cliente.", "3 -Cód. Cliente"
  bool chkAgrAgente = false;
  bool chkAgrCli = false;
  bool chkTotCli = false, chkTotCliEnabled = true;
  bool chkProforma = false, chkProformaEnabled = true;
  bool fraEntregasEnabled = true;
  bool ChkEntregas = false;
  bool chkNegativos = false, chkNegativosEnabled = false;
  bool fraExpeEnabled = true;
  bool chkExpe = false, chkExpeEnabled = true;
  bool chKDesglose = false, chKDesgloseEnabled = false;
  bool chkSuplid = false, chkSuplidEnabled = false;  // "&Sin Tasas"
  bool chkMarca = false, chkMarcaEnabled = false;
  bool chkBastidor = false, chkBastidorEnabled = false;
  // The remembered comments and the one chosen (-1 none); shown with the
  // payment date only while case files are included.
  QStringList txtComentario;
  int comentarioElegido = -1;
  bool comentarioVisible = false;
  QDate txtFPago;
  QString txtConce;
  bool conceptoVisible = true;
};

// A statement with its bound values, in the order of its marks.
struct Sentencia {
  QString sql;
  db::Params valores;
};

class FrmlemiLogica {
 public:
  // The window's opening: the options that start disabled, then the opening
  // values. hoy decides the month of the date range.
  explicit FrmlemiLogica(const QDate& hoy = QDate::currentDate());

  PantallaLemi& P() { return p_; }

  void PonValoresIniciales();
  void ActivaProforma();
  // The rules that run when a box is clicked (after its new state is set).
  void ClickAgrAgente();
  void ClickAgrCli();
  void ClickEntregas();
  void ClickExpe();
  void ClickDesglose();
  void ClickSinTasas();
  void ClickMarca();

  // Enter in range field n: 0 and 1 the clients, 2 and 3 the agents, 4 and 5
  // the series. False when the Enter must not pass.
  bool ValidaCampo(int n);

  void CargaComentarios();
  void GuardaComentarios();
  // Enter in the comment list with the typed text (turned to upper case).
  void EntraComentario(const QString& texto);

  enum class Resultado { Detenido, Impreso, SinSalida, Tabla };
  // The run of "&Pantalla" (preview), "&Impresora" and "Vista previa" (table
  // only). Detenido: a check failed and nothing ran; the values stay.
  Resultado ImprimeListado(bool preliminar, bool soloTabla, QWidget* padre = nullptr);
  // "Vista previa": fills the table and hands its query to the preview grid.
  bool VistaPrevia();

  // What the last run chose (for the tests and the window).
  QString Tabla() const { return TablaTrabajo(QStringLiteral("emifac")); }
  QString Informe() const { return informe_; }
  QString Orden() const { return orden_; }

  // The statement and report file of the current options, the ranges read
  // and checked first (false after the message). Exposed for the tests.
  bool Prepara(Sentencia& s);

 private:
  struct Leidos {
    std::array<std::int32_t, 2> fac{}, cli{}, age{};
    std::array<QString, 2> ser;
    std::array<QDate, 2> fec;
    QString tipoVenta;  // "" every type; "N" stored as empty
    bool hayTipo = false;
  };
  bool Lee(Leidos& l);
  // " AND (states) AND year range", the year column qualified by q.
  void EstadoYAnio(Sentencia& s, const Leidos& l, const QString& q) const;
  void TipoVenta(Sentencia& s, const Leidos& l, const QString& enlace) const;

  Sentencia Zerorivu(const Leidos& l) const;
  Sentencia TotalesCliente(const Leidos& l) const;
  Sentencia PorAgente(const Leidos& l) const;
  Sentencia Entregas(const Leidos& l) const;
  Sentencia EntregasAgente(const Leidos& l) const;
  Sentencia Expedientes(const Leidos& l, bool marca) const;
  Sentencia SinTasas(const Leidos& l) const;
  Sentencia SinTasasAgente(const Leidos& l) const;
  Sentencia Desglose(const Leidos& l) const;

  QString Bases() const;
  QString Suplidos() const;
  QString Cuota() const;

  PantallaLemi p_;
  QDate hoy_;
  QString informe_, orden_;
};

}  // namespace listados
