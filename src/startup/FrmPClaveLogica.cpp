#include "startup/FrmPClaveLogica.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "startup/AccessLogs.h"
#include "startup/Configuracion.h"
#include "startup/Usuarios.h"
#include "ui/dialogs/ModMsgBox.h"

namespace {

const QString kSalto = QStringLiteral("\r\n\r\n");

int mensaje(const QString& texto, int estilo) { return ModMsgBox::MuestraMensaje(texto, estilo, QString(), true, 0); }

}  // namespace

void FrmPClaveLogica::Carga() {
  Correcto = false;
  intentos_ = 0;
  lineas_.clear();
  recordado_ = -1;
  const QString recordado = TorRCom::TextoNoNulo(
      Ficini::LeerValorIni(Configuracion::Seccion::Confi, Configuracion::Clave::CodUsu, Configuracion::ZerorivuIni));
  ModSQL::RecordsetPtr rs;
  ComunF::AbreUsuarios(rs, QStringLiteral("WHERE mostrar = 1 or usu='001'"));
  for (; !rs->eof(); rs->moveNext()) {
    const QString usu = TorRCom::TextoNoNulo(rs->value("usu"));
    if (!recordado.isEmpty() && usu == recordado) recordado_ = int(lineas_.size());
    lineas_ << Usuarios::LineaLista(TorRCom::TextoNoNulo(rs->value("nom")), usu);
  }
  ModSQL::CierraRs(rs);
}

FrmPClaveLogica::Accion FrmPClaveLogica::Aceptar(const QString& linea, QString& password) {
  const QString codigo = Usuarios::CodigoDeLinea(linea);
  if (codigo.isEmpty()) return Accion::FocoLista;
  const Usuarios::Usuario u = Usuarios::Lee(codigo);
  if (!u.existe) return Accion::FocoLista;
  if (u.pass.isEmpty()) {
    // A user without a password sets one first; leaving that window counts
    // as no attempt.
    password = CambiarClave ? CambiarClave(codigo, Usuarios::NombreDeLinea(linea)) : QString();
    if (password.isEmpty()) return Accion::FocoPassword;
  }
  return compruebaUsuario(linea, password);
}

FrmPClaveLogica::Accion FrmPClaveLogica::compruebaUsuario(const QString& linea, QString& password) {
  const QString codigo = Usuarios::CodigoDeLinea(linea);
  const QString nombre = Usuarios::NombreDeLinea(linea);
  const bool administrador = codigo == Usuarios::Administrador;
  const Usuarios::Usuario u = Usuarios::Lee(codigo);

  if (u.bloqueo) {
    mensaje(QStringLiteral("EL usuario está bloqueado") + kSalto +
                QStringLiteral("Consulte con el administrador para desbloquearlo"),
            16);
    return Accion::FocoPassword;
  }
  if (Usuarios::Caducada(u, Usuarios::Hoy())) {
    if (mensaje(QStringLiteral("La contraseña está caducada") + kSalto + QStringLiteral("Desea renobarla ahora"),
                4 + 32) == seam::Yes &&
        CambiarClave)
      CambiarClave(codigo, nombre);
    return Accion::FocoPassword;
  }

  ++intentos_;
  bool antigua = false;
  if (Usuarios::ClaveCorrecta(password, u.pass, &antigua)) {
    if (Copias && !administrador && !u.copias) {
      mensaje(QStringLiteral("El Usuario no tiene permisos para realizar copias") + kSalto +
                  QStringLiteral("Contacte con el administrador"),
              0);
      return Accion::Descargar;
    }
    // The run-time state names the user only once the login is accepted.
    MMain::CodUsuario = codigo;
    MMain::NomUsuario = nombre;
    MMain::EsAdministrador = administrador;
    Correcto = true;
    // A password still kept in the older scrambled form becomes a hash now.
    if (antigua) Usuarios::ReescribeClave(codigo, password);
    MMain::AnotarEntrada(MMain::LogEntradas, linea, true);
    if (!Copias)
      Ficini::GrabarValorIni(Configuracion::Seccion::Confi, Configuracion::Clave::CodUsu, codigo,
                             Configuracion::ZerorivuIni);
    return Accion::Ocultar;
  }

  if (intentos_ > 2) {
    if (!administrador) {
      Usuarios::Bloquea(codigo);
      mensaje(QStringLiteral("Usuario Bloqueado") + kSalto +
                  QStringLiteral("Contacte con el administrador para desbloquearlo"),
              0);
    }
    return Accion::Descargar;
  }
  QString texto = QStringLiteral("Clave de Acceso Incorrecta") + kSalto + QStringLiteral(" le quedan ") +
                  QString::number(3 - intentos_) + QStringLiteral(" Intentos ");
  if (!administrador) texto += kSalto + QStringLiteral("Con 3 intentos fallidos el usuario se bloqueará");
  mensaje(texto, 16);
  MMain::AnotarEntrada(MMain::LogEntradas, linea, false);
  return Accion::FocoPassword;
}
