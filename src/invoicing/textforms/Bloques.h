#pragma once
// The blocks of each text layout, chosen by the writers of the frame.

#include "invoicing/textforms/FormatfacTexto.h"

namespace Formatfac::bloques {

void CabeceraF4(Ejecucion& e, const Fila& f);
void LineaF4(Ejecucion& e, const Fila& f);
void PieF4(Ejecucion& e, const Fila& f, const ValoresPie& v);

// F43 and F12.
void CabeceraF43(Ejecucion& e, const Fila& f);
void LineaF43(Ejecucion& e, const Fila& f);
void PieF43(Ejecucion& e, const Fila& f, const ValoresPie& v);

// F55 and F699.
void CabeceraF55(Ejecucion& e, const Fila& f);
void LineaF55(Ejecucion& e, const Fila& f);
void PieF55(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF169(Ejecucion& e, const Fila& f);
void LineaF169(Ejecucion& e, const Fila& f);
void PieF169(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF673(Ejecucion& e, const Fila& f);
void LineaF673(Ejecucion& e, const Fila& f);
void PieF673(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF5(Ejecucion& e, const Fila& f);
void LineaF5(Ejecucion& e, const Fila& f);
void PieF5(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF28(Ejecucion& e, const Fila& f);
void LineaF28(Ejecucion& e, const Fila& f);
void PieF28(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF37(Ejecucion& e, const Fila& f);
void LineaF37(Ejecucion& e, const Fila& f);
void PieF37(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF45(Ejecucion& e, const Fila& f);
void LineaF45(Ejecucion& e, const Fila& f);
void PieF45(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF29(Ejecucion& e, const Fila& f);
void LineaF29(Ejecucion& e, const Fila& f);
void PieF29(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF66(Ejecucion& e, const Fila& f);
void LineaF66(Ejecucion& e, const Fila& f);
void PieF66(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF67(Ejecucion& e, const Fila& f);
void LineaF67(Ejecucion& e, const Fila& f);
void PieF67(Ejecucion& e, const Fila& f, const ValoresPie& v);

// The summary of F29's two groups of rows, written before its footer.
void ResumenConceptosF29(Ejecucion& e, const Fila& f);

// The case file of an invoice (`fac_Exp`), looked up by its bound number on
// the company connection; a null number finds nothing.
struct CasoExpediente {
  bool encontrado = false;
  int numero = 0;
  QString descripcion, matricula;
};
CasoExpediente BuscaExpediente(const Fila& f);
// The documents of a case file's notes: exactly five lines.
void NotasExpediente(Ejecucion& e, int numero);

// F58 and F121 share the header.
void CabeceraF58(Ejecucion& e, const Fila& f);
void LineaF58(Ejecucion& e, const Fila& f);
void PieF58(Ejecucion& e, const Fila& f, const ValoresPie& v);
void LineaF121(Ejecucion& e, const Fila& f);
void PieF121(Ejecucion& e, const Fila& f, const ValoresPie& v);
// F58's body: 44 lines for a series of type "B", 27 otherwise.
int CuerpoF58(const Fila& f);
// The client type of the reference: the collaborator's when the invoice has
// one (looked up by bound code), else the client's.
std::int16_t TipoClienteColaborador(const Fila& f);

void CabeceraF72(Ejecucion& e, const Fila& f);
void LineaF72(Ejecucion& e, const Fila& f);
void PieF72(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF73(Ejecucion& e, const Fila& f);
void LineaF73(Ejecucion& e, const Fila& f);
void PieF73(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF65(Ejecucion& e, const Fila& f);
void LineaF65(Ejecucion& e, const Fila& f);
void PieF65(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF68(Ejecucion& e, const Fila& f);
void LineaF68(Ejecucion& e, const Fila& f);
void PieF68(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF168(Ejecucion& e, const Fila& f);
void LineaF168(Ejecucion& e, const Fila& f);
void PieF168(Ejecucion& e, const Fila& f, const ValoresPie& v);

void CabeceraF173(Ejecucion& e, const Fila& f);
void LineaF173(Ejecucion& e, const Fila& f);
void PieF173(Ejecucion& e, const Fila& f, const ValoresPie& v);
// Body lines a row takes in F173 (2 when its description wraps).
int LineasF173(const Fila& f);

void CabeceraF178(Ejecucion& e, const Fila& f);
void LineaF178(Ejecucion& e, const Fila& f);
void PieF178(Ejecucion& e, const Fila& f, const ValoresPie& v);

// Folds a text with the printer letters.
QString Plegado(const QString& texto);
// An amount in euros as the layouts print it (FormatoImporte with "E").
QString ImporteEuros(double v);
// The text without its leading blanks.
QString SinBlancosIzq(const QString& t);
// The invoice number as the layouts print it: series, "/" and six digits.
QString NumeroSerie(const Fila& f);

}  // namespace Formatfac::bloques
