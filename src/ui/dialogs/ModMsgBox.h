#pragma once
// The program's way into its own message and input box: inform, confirm, ask
// for a value, ask for the deletion key. Every box goes through the message
// seam, so that a run without screen (or a test) answers it.
//
// Shared defaults: a style of 0 becomes 64 (information icon, "&Aceptar"); an
// empty title becomes the application's title and, where the caller passes its
// title variable, is written back into it. Results are the button numbers
// 1 "&Aceptar", 2 "&Cancelar", 4 "&Reintentar", 6 "&Si", 7 "&No".

#include "seam/MessageSeam.h"

#include <QString>
#include <QStringList>

namespace ModMsgBox {

int MuestraMensaje(const QString& mensaje, int estilo = 0, QString* titulo = nullptr,
                   bool centrado = true, int* factorAncho = nullptr);
int MuestraMensaje(const QString& mensaje, int estilo, const QString& titulo, bool centrado = true,
                   int factorAncho = 0);

// Asks for one value: kind 0 text, 6 date, any other a number. Returns the
// value typed, or the empty text when the user cancelled.
QString PedirDato(const QString& mensaje, int tipo = 0, int longitud = 0, int enteros = 0,
                  int decimales = 0, int estilo = 0, QString* titulo = nullptr,
                  const QString& valorDefecto = {}, bool centrado = true);

// Asks for the key (typed characters hidden) at most three times; True when
// it was typed, compared without regard to letter case. A cancelled prompt
// returns False at once.
bool PedirClave(const QString& mensaje, int tipo, int longitud, int enteros, int decimales,
                int estilo, QString* titulo, const QString& valorDefecto, bool centrado,
                const QString& clave);

// Up to four buttons with the caller's captions ("&" marks the access letter
// of the first three); returns the pressed button's position 1 to 4.
int MensajeIcono(const QString& mensaje, const QString& caption1, const QString& caption2,
                 const QString& caption3, int estilo = 0, QString* titulo = nullptr,
                 bool centrado = true, const QString& caption4 = {});

// The texts PedirClave shows.
QString textoClaveIncorrecta(int intentosRestantes);
QString textoTresIntentos();

}  // namespace ModMsgBox

namespace ui::msgbox {

// What a box needs besides the seam's request: the own captions of button
// set 6, the input kind and field settings, the placement. The window that
// presents a request finds them for the request being asked, if it came from
// ModMsgBox.
struct Detalle {
  // The window that shows the request.
  enum class Ventana { MsgFrm, Frmalert, FrmPedir_E };
  Ventana ventana = Ventana::MsgFrm;
  QStringList captions;  // 4 captions (set 6; the alert window's buttons)
  bool centrado = true;
  int factorAncho = 0;
  int tipo = 0;  // input: 0 text, 6 date, other number
  int longitud = 0, enteros = 0, decimales = 0;
  bool escape = false;
  bool carpeta = false;  // FrmPedir_E: the folder button is shown
};
// Asks the seam, with the details reachable for the presenter meanwhile.
seam::Answer pregunta(const seam::Request& request, const Detalle& detalle);
const Detalle* detalleDe(const seam::Request& request);

}  // namespace ui::msgbox
