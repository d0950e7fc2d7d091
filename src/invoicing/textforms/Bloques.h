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

// Folds a text with the printer letters.
QString Plegado(const QString& texto);
// An amount in euros as the layouts print it (FormatoImporte with "E").
QString ImporteEuros(double v);
// The text without its leading blanks.
QString SinBlancosIzq(const QString& t);

}  // namespace Formatfac::bloques
