#include "startup/Claves.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "startup/MMain.h"
#include "ui/dialogs/ModMsgBox.h"

#include <sodium.h>
#include <stdexcept>

namespace Claves {
namespace {

// Costs of the hash: libsodium's interactive level (a fraction of a second,
// 64 MiB), enough for a login and for a prompt.
constexpr unsigned long long kOperaciones = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemoria = crypto_pwhash_MEMLIMIT_INTERACTIVE;

void iniciaSodio() {
  static const bool listo = sodium_init() >= 0;
  if (!listo) throw std::runtime_error("libsodium no se pudo iniciar");
}

QString& ficheroAjustes() {
  static QString f;
  return f;
}

const QString kSeccion = QStringLiteral("Claves");

// The file that holds the keys: the test's, or the base folder's IniTor.ini
// (empty when the program runs outside an office).
QString fichero() {
  if (!ficheroAjustes().isEmpty()) return ficheroAjustes();
  const QString base = MMain::CarpetaBase(MMain::CarpetaPrograma());
  return base.isEmpty() ? QString() : Configuracion::IniTorBase(base);
}

QString lee(const QString& nombre) {
  const QString f = fichero();
  return f.isEmpty() ? QString() : Ficini::LeerValorIni(kSeccion, nombre, f);
}

QString nombreAjuste(Tipo tipo) {
  return tipo == Tipo::Borrado ? QStringLiteral("ClaveBorrado") : QStringLiteral("ClaveAcceso");
}
QString nombreAjusteMayusculas(Tipo tipo) { return nombreAjuste(tipo) + QStringLiteral("Mayusculas"); }
QString claveDefecto(Tipo tipo) {
  return QString::fromLatin1(tipo == Tipo::Borrado ? BorradoDefecto : AccesoDefecto);
}

}  // namespace

QString Resumen(const QString& secreto) {
  iniciaSodio();
  const QByteArray s = secreto.toUtf8();
  char salida[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(salida, s.constData(), static_cast<unsigned long long>(s.size()), kOperaciones,
                        kMemoria) != 0)
    throw std::runtime_error("No hay memoria para calcular la clave");
  return QString::fromLatin1(salida);
}

bool Coincide(const QString& secreto, const QString& resumen) {
  if (!EsResumen(resumen)) return false;
  iniciaSodio();
  const QByteArray s = secreto.toUtf8();
  const QByteArray r = resumen.toLatin1();
  return crypto_pwhash_str_verify(r.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}

bool EsResumen(const QString& valor) { return valor.startsWith(QLatin1String("$argon2id$")); }

void EstableceFicheroAjustes(const QString& fichero) { ficheroAjustes() = fichero; }

bool CompruebaClave(Tipo tipo, const QString& tecleada, bool sinMayusculas) {
  const QString guardada = lee(sinMayusculas ? nombreAjusteMayusculas(tipo) : nombreAjuste(tipo));
  if (guardada.isEmpty()) {
    const QString defecto = claveDefecto(tipo);
    return sinMayusculas ? tecleada.toUpper() == defecto.toUpper() : tecleada == defecto;
  }
  return Coincide(sinMayusculas ? tecleada.toUpper() : tecleada, guardada);
}

bool ClaveAdmisible(const QString& nueva) {
  return !nueva.trimmed().isEmpty() && nueva.trimmed() == nueva && nueva.size() <= LongitudMaxima;
}

bool EstableceClave(Tipo tipo, const QString& nueva, const QString& destino) {
  if (!ClaveAdmisible(nueva)) return false;
  const QString f = destino.isEmpty() ? fichero() : destino;
  if (f.isEmpty()) return false;
  return Ficini::GrabarValorIni(kSeccion, nombreAjuste(tipo), Resumen(nueva), f) &&
         Ficini::GrabarValorIni(kSeccion, nombreAjusteMayusculas(tipo), Resumen(nueva.toUpper()), f);
}

void RestableceClave(Tipo tipo) {
  const QString f = fichero();
  if (f.isEmpty()) return;
  Ficini::GrabarValorIni(kSeccion, nombreAjuste(tipo), QString(), f);
  Ficini::GrabarValorIni(kSeccion, nombreAjusteMayusculas(tipo), QString(), f);
}

QString TextoTresIntentosFin() { return ModMsgBox::textoTresIntentos(); }

QString TextoTresIntentosBorrado() {
  return QStringLiteral("Falló en los tres intentos posibles. Se cancela la operación.");
}

bool PedirClaveBorrado(const QString& mensaje, const QString& titulo) {
  const QString t = titulo.isEmpty() ? MMain::TituloAplicacion : titulo;
  for (int fallos = 0; fallos < 3;) {
    const seam::Answer a = seam::input(mensaje, t, QString(), true);
    if (!a.accepted) return false;
    if (CompruebaClave(Tipo::Borrado, a.text, true)) return true;
    ++fallos;
    if (fallos < 3) ModMsgBox::MuestraMensaje(ModMsgBox::textoClaveIncorrecta(3 - fallos), 64, QString(), true, 0);
  }
  ModMsgBox::MuestraMensaje(TextoTresIntentosBorrado(), 64, QString(), true, 0);
  return false;
}

}  // namespace Claves
