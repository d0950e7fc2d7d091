#include "ui/dialogs/ModMsgBox.h"

#include "foundation/Estado.h"

namespace ui::msgbox {
namespace {
struct EnCurso {
  const seam::Request* request;
  const Detalle* detalle;
};
thread_local QList<EnCurso> g_enCurso;
}  // namespace

seam::Answer pregunta(const seam::Request& r, const Detalle& d) {
  g_enCurso.append({&r, &d});
  struct Quita {
    ~Quita() { g_enCurso.removeLast(); }
  } quita;
  return seam::ask(r);
}

const Detalle* detalleDe(const seam::Request& request) {
  for (const EnCurso& e : g_enCurso)
    if (e.request == &request) return e.detalle;
  return nullptr;
}

}  // namespace ui::msgbox

namespace ModMsgBox {
namespace {
int estiloPorDefecto(int estilo) { return estilo == 0 ? 64 : estilo; }

QString tituloPorDefecto(QString* titulo) {
  if (!titulo) return MMain::TituloAplicacion;
  if (titulo->isEmpty()) *titulo = MMain::TituloAplicacion;
  return *titulo;
}

int muestra(const QString& mensaje, int estilo, const QString& titulo, const QStringList& captions,
            bool centrado, int& factor) {
  if (factor > 10) factor = 10;
  seam::Request r;
  r.kind = seam::Request::Kind::Message;
  r.text = mensaje;
  r.title = titulo;
  r.style = estilo;
  r.captions = captions;
  ui::msgbox::Detalle d;
  d.captions = captions;
  d.centrado = centrado;
  d.factorAncho = factor;
  return ui::msgbox::pregunta(r, d).button;
}

// Runs the input box; the value typed or the cancel value.
QString entrada(const QString& mensaje, int tipo, int longitud, int enteros, int decimales,
                int estilo, const QString& titulo, const QString& valorDefecto, bool centrado,
                bool password, bool escape) {
  seam::Request r;
  r.kind = seam::Request::Kind::Input;
  r.text = mensaje;
  r.title = titulo;
  r.style = estilo;
  r.defaultText = valorDefecto;
  r.password = password;
  ui::msgbox::Detalle d;
  d.centrado = centrado;
  d.tipo = tipo;
  d.longitud = longitud;
  d.enteros = enteros;
  d.decimales = decimales;
  d.escape = escape;
  const seam::Answer a = ui::msgbox::pregunta(r, d);
  if (!a.accepted) return password ? QStringLiteral("-1") : escape ? QStringLiteral("ESCAPE") : QString();
  return a.text;
}
}  // namespace

int MuestraMensaje(const QString& mensaje, int estilo, QString* titulo, bool centrado, int* factorAncho) {
  int factor = factorAncho ? *factorAncho : 0;
  const int r = muestra(mensaje, estiloPorDefecto(estilo), tituloPorDefecto(titulo), {}, centrado, factor);
  if (factorAncho) *factorAncho = factor;
  return r;
}

int MuestraMensaje(const QString& mensaje, int estilo, const QString& titulo, bool centrado, int factorAncho) {
  QString t = titulo;
  return MuestraMensaje(mensaje, estilo, &t, centrado, &factorAncho);
}

QString PedirDato(const QString& mensaje, int tipo, int longitud, int enteros, int decimales, int estilo,
                  QString* titulo, const QString& valorDefecto, bool centrado) {
  return entrada(mensaje, tipo, longitud, enteros, decimales, estiloPorDefecto(estilo),
                 tituloPorDefecto(titulo), valorDefecto, centrado, false, false);
}

QString textoClaveIncorrecta(int intentosRestantes) {
  return QStringLiteral("La clave es Incorrecta. Tiene ") + QString::number(intentosRestantes) +
         QStringLiteral(" intentos.");
}

QString textoTresIntentos() {
  return QStringLiteral("Falló en los tres intentos posibles. Finalizamos la aplicación.");
}

bool PedirClave(const QString& mensaje, int tipo, int longitud, int enteros, int decimales, int estilo,
                QString* titulo, const QString& valorDefecto, bool centrado, const QString& clave) {
  estilo = estiloPorDefecto(estilo);
  const QString t = tituloPorDefecto(titulo);
  int fallos = 0;
  while (fallos < 3) {
    const QString respuesta = entrada(mensaje, tipo, longitud, enteros, decimales, estilo, t,
                                      valorDefecto, centrado, true, false);
    if (respuesta == QLatin1String("-1")) return false;
    if (respuesta.toUpper() == clave.toUpper()) return true;
    ++fallos;
    if (fallos < 3) MuestraMensaje(textoClaveIncorrecta(3 - fallos), 64, QString(), true, 0);
  }
  // The callers take False as a refusal and leave the guarded operation undone;
  // the program goes on.
  MuestraMensaje(textoTresIntentos(), 64, QString(), true, 0);
  return false;
}

int MensajeIcono(const QString& mensaje, const QString& caption1, const QString& caption2,
                 const QString& caption3, int estilo, QString* titulo, bool centrado,
                 const QString& caption4) {
  int factor = 0;
  return muestra(mensaje, estiloPorDefecto(estilo) + 6, tituloPorDefecto(titulo),
                 {caption1, caption2, caption3, caption4}, centrado, factor);
}

}  // namespace ModMsgBox
