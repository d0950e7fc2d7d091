#pragma once
// The rules of document lines that need no database, one copy for every
// window with lines (invoices, delivery notes and quotes, a client's periodic
// concepts): the cut of a long text into rows, the text kept with the line,
// the surcharge percentage of a rate, the rates of the other VAT period and
// the outlay questions of a save.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace LineasDocumento {

// Line breaks as carriage return plus line feed: a lone line feed and a pair
// of carriage returns each become one.
QString ConSaltosCrLf(const QString& texto);
// The text of a line cut into rows of 55 characters (255 with long lines) and
// at its line breaks; the first piece goes on the line's own row. Empty for
// an empty text.
QStringList PiezasTexto(const QString& texto, bool lineaLarga);
// The whole text of a line as its text table keeps it.
inline QString TextoAuxiliar(const QString& texto) { return ConSaltosCrLf(texto); }

// The rate check of every line editor: whether the company's tax (IGIC with
// `igic`) admits the rate, for a party in the special regime with
// `especial`; a negative rate (a price with the tax inside) counts as its
// positive one.
bool TipoAdmitido(double tipo, bool igic, bool especial);

// The farming compensation of the special regime: |rate| 7.5, 8.5, 9, 10,
// 10.5 or 12, withholding 2 and a party in the special regime; its
// withholding is taken over the quota too.
bool EsCompensacionAgraria(double tipo, double retencion, bool regimenEspecial);

// Modify on a stored line: whether its amounts are computed again from the
// party's data (the question every line editor asks, in the words of the
// invoice and the delivery note; a window whose words differ passes its own).
bool PreguntaRecalcular();
bool PreguntaRecalcular(const QString& texto);

// The amount of a line before its discount, quantity by price: to the cent
// when `alCentimo` (the company's e-invoice amounts), else unrounded.
double ImporteBruto(double cantidad, double precio, bool alCentimo);
// The lines without an amount: a payment on account (concept 9999) counts one
// unit at rate 0; a free-text line (concept 0) without a quantity keeps no
// quantity, price or rate. True, with the fields set as the line is stored,
// when the line is one of them.
bool LineaSinImporte(std::int32_t concepto, double& cantidad, double& precio, double& tipo);

// Surcharge percentage of a rate (the negative rate as the positive one): the
// IGIC table or the VAT table; 0 for a rate in neither.
double PorcentajeRecargoDeTipo(double tipo, bool igic);

// Which stored rates may not stand beside a rate: the rates of before and
// after 1 September 2012 never share a document. Each window keeps its own
// list, as its rules give it.
enum class PeriodosIva {
  Dudereas,   // invoices and periodic concepts: 10 and 21 against 18 and 8
  Albaranes,  // delivery notes and quotes: 7 and 16 count against both
};
// The stored rates that refuse `tipo`; empty when the rate is never refused
// (0 and 4).
QList<double> TiposDeOtroPeriodo(double tipo, PeriodosIva reglas);
// The refusal of a rate of the other period.
QString TextoIvaDeOtroPeriodo();

// The outlay mark of a line being saved, asking as the line windows ask:
// a line at rate 0 with a price (`candidata`) takes the concept's mark on a
// new line, or the answer to the question; any other line marked as outlay
// keeps the mark only when the user says so.
bool DecideSuplido(bool anadiendo, bool candidata, const QString& suplidoConcepto, bool suplido);

}  // namespace LineasDocumento
