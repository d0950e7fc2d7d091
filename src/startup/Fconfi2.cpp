#include "startup/Fconfi2.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "startup/Conexiones.h"
#include "startup/MMain.h"
#include "startup/ModEncrP.h"
#include "ui/dialogs/Comun05.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Fconfi2Logica {

namespace {
constexpr int vbYes = 6;
const QString& ini() { return Configuracion::ZerorivuIni; }
QString host(const QString& servidor) { return servidor.section('\\', 0, 0); }
bool esAdministrador() { return MMain::CodUsuario == QLatin1String("001"); }
void soloAdministrador() {
  seam::message(QStringLiteral("Esta Opción sólo puede ser gestionada por el administrador"), 64,
                MMain::TituloAplicacion);
}
}  // namespace

Datos Cargar() {
  using namespace Configuracion;
  Datos d;
  const QString servidor = Ficini::LeerValorIni(Seccion::Confi, Clave::NomServidor, ini());
  if (!servidor.isEmpty()) {
    MMain::NomServidor = servidor;
    MMain::RutaInf = Ficini::LeerValorIni(Seccion::Confi, Clave::RutaInf, ini());
    MMain::RutaCon = Ficini::LeerValorIni(Seccion::Confi, Clave::RutaCon, ini());
    QString auten = Ficini::LeerValorIni(Seccion::Confi, Clave::AutenSql, IniTorIni);
    if (auten.isEmpty()) auten = Ficini::LeerValorIni(Seccion::Confi, Clave::AutenSql, ini());
    MMain::AutenSql = auten;
    d.autenticacionSql = auten == QLatin1String("S");
  } else {
    // Nothing saved on this workstation: the window proposes this computer,
    // but a program already running on the office's own settings keeps its
    // server until the proposal is saved.
    d.servidor = ModEncrP::NombreUsuarioEquipo(0);
    d.rutaInf = QStringLiteral("C:\\TORNALW\\DATOS");
    d.rutaCon = QStringLiteral("C:\\TORNALW\\TNCON");
    if (MMain::NomServidor.isEmpty()) {
      MMain::NomServidor = d.servidor;
      MMain::RutaInf = d.rutaInf;
      MMain::RutaCon = d.rutaCon;
    }
    return d;
  }
  d.servidor = MMain::NomServidor;
  d.rutaInf = MMain::RutaInf;
  d.rutaCon = MMain::RutaCon;
  return d;
}

bool CompruebaDatos(const QString& carpeta) {
  if (!carpeta.trimmed().isEmpty() && QFileInfo(paths::local(carpeta)).isDir()) return true;
  seam::message(QStringLiteral(" No existe el Directorio de Informes"), 16, MMain::TituloAplicacion);
  return false;
}

bool CompruebaConta(const QString& carpeta) {
  if (carpeta.isEmpty()) return true;
  const QDir dir(paths::local(carpeta));
  if (dir.exists() && !dir.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty()) return true;
  seam::message(QStringLiteral("No existe el Directorio de Contabilidad.") + "\r\n" +
                    QStringLiteral("Si no Tiene la contabilidad deje la casilla en blanco."),
                16, MMain::TituloAplicacion);
  return false;
}

QString CarpetaDatosDelServidor(const QString& servidor, const QString& hostRecordado, const QString& carpeta) {
  const QString h = host(servidor);
  const QString equipo = ModEncrP::NombreUsuarioEquipo(0);
  // A server of the program's own kind (a folder, a PostgreSQL address) names
  // no host that shares a data folder.
  if (h.isEmpty() || servidor.contains('/') || servidor.startsWith(QLatin1String("pg:"), Qt::CaseInsensitive))
    return carpeta;
  if (h != hostRecordado || h.compare(equipo, Qt::CaseInsensitive) != 0)
    return "\\\\" + h + "\\c\\tornalw\\datos";
  return carpeta;
}

bool PruebaConexion(const Datos& d) {
  const bool ok = ModBDSql::CadenaConexion(d.servidor, d.autenticacionSql ? "S" : "N");
  seam::message(QStringLiteral("Prueba de conexión ") + (ok ? "CORRECTA" : "INCORRECTA"), 64, MMain::TituloAplicacion);
  return ok;
}

bool Guardar(const Datos& d, int* foco, const std::function<void()>& reinicio) {
  using namespace Configuracion;
  if (!esAdministrador()) {
    soloAdministrador();
    return false;
  }
  if (!CompruebaDatos(d.rutaInf)) {
    if (foco) *foco = 1;
    return false;
  }
  if (!CompruebaConta(d.rutaCon)) {
    if (foco) *foco = 2;
    return false;
  }
  Ficini::GrabarValorIni(Seccion::Confi, Clave::NomServidor, d.servidor, ini());
  Ficini::GrabarValorIni(Seccion::Confi, Clave::RutaInf, d.rutaInf, ini());
  Ficini::GrabarValorIni(Seccion::Confi, Clave::RutaCon, d.rutaCon, ini());
  Ficini::GrabarValorIni(Seccion::Confi, Clave::AutenSql, d.autenticacionSql ? "S" : "N", ini());
  // Start-up takes the server from the base folder's IniTor.ini.
  const QString base = MMain::CarpetaBase(MMain::CarpetaPrograma());
  if (!base.isEmpty())
    Ficini::GrabarValorIni(Seccion::Confi, Clave::NomServidor, ServidorParaGuardar(d.servidor, base),
                           IniTorBase(base));
  if (reinicio) reinicio();
  else MMain::IniciarAplicacion(false);
  return true;
}

bool OpcionAdministrador() {
  if (!esAdministrador()) {
    soloAdministrador();
    return false;
  }
  const int r = seam::message(QStringLiteral("¿ Permitir control de usuarios ?"), 4 + 32, MMain::TituloAplicacion);
  Configuracion::GrabarCifrado(Configuracion::Seccion::Confi, Configuracion::Clave::Pedusu, r == vbYes ? "S" : "N",
                               Configuracion::ZerorivuPadreDatos(MMain::RutaInf));
  seam::message(QStringLiteral("Configuracion Guardada.") + "\r\n\r\n" +
                    QStringLiteral("Debe salir y volver a entrar en la aplicación para que los cambios se ejecuten."),
                64, MMain::TituloAplicacion);
  return true;
}

}  // namespace Fconfi2Logica

Fconfi2::Fconfi2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Fconfi2"));
  setWindowTitle(QStringLiteral("Datos de Configuración"));
  auto* g = new QGridLayout(this);
  auto fila = [&](int f, const QString& etiqueta, const char* nombre) {
    g->addWidget(new QLabel(etiqueta, this), f, 0);
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    e->installEventFilter(this);
    g->addWidget(e, f, 1, 1, 2);
    return e;
  };
  txtConfSer_ = fila(0, QStringLiteral("Nombre Conexion MSDE ."), "txtConfSer");
  txtConfSer_->setToolTip(QStringLiteral("Carpeta de la base de datos o servidor PostgreSQL (pg:host=... dbname=...)"));
  txtrfac_ = fila(1, QStringLiteral("Carpeta Datos .............."), "txtrfac");
  txtrcon_ = fila(2, QStringLiteral("Datos de Conta ..............."), "txtrcon");
  optWindows_ = new QRadioButton(QStringLiteral("&Autentificación Windows"), this);
  optWindows_->setObjectName(QStringLiteral("optConnType0"));
  optSql_ = new QRadioButton(QStringLiteral("&Autentificación SQL"), this);
  optSql_->setObjectName(QStringLiteral("optConnType1"));
  g->addWidget(optWindows_, 3, 0);
  g->addWidget(optSql_, 3, 1);
  auto boton = [&](const QString& texto, const char* nombre, int col, auto accion) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, accion);
    g->addWidget(b, 4, col);
    return b;
  };
  boton(QStringLiteral("Probar conexión"), "Glpru", 0, [this] { Probar(); });
  boton(QStringLiteral("Aceptar"), "Cmdaceptar", 1, [this] { Aceptar(); });
  boton(QStringLiteral("Salir"), "Cmdsalir", 2, [this] { reject(); });
  boton(QStringLiteral("Control de usuarios"), "Cmdadmin", 3, [] { Fconfi2Logica::OpcionAdministrador(); });

  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  optWindows_->setChecked(true);
  const Fconfi2Logica::Datos d = Fconfi2Logica::Cargar();
  if (d.autenticacionSql) optSql_->setChecked(true);
  txtConfSer_->setText(d.servidor);
  txtrfac_->setText(d.rutaInf);
  txtrcon_->setText(d.rutaCon);
  hostRecordado_ = d.servidor.section('\\', 0, 0);
}

void Fconfi2::Mostrar() {
  Fconfi2 f;
  f.exec();
}

Fconfi2Logica::Datos Fconfi2::Datos() const {
  return {txtConfSer_->text(), txtrfac_->text(), txtrcon_->text(), optSql_->isChecked()};
}

void Fconfi2::Aceptar() {
  int foco = 0;
  if (Fconfi2Logica::Guardar(Datos(), &foco)) {
    accept();
    return;
  }
  if (foco == 1) txtrfac_->setFocus();
  if (foco == 2) txtrcon_->setFocus();
}

void Fconfi2::Probar() { Fconfi2Logica::PruebaConexion(Datos()); }

void Fconfi2::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_PageDown) Aceptar();
  else if (e->key() == Qt::Key_Escape) reject();
  else QDialog::keyReleaseEvent(e);
}

bool Fconfi2::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == txtConfSer_) hostRecordado_ = txtConfSer_->text();
    if (o == txtrfac_)
      txtrfac_->setText(Fconfi2Logica::CarpetaDatosDelServidor(txtConfSer_->text(), hostRecordado_.section('\\', 0, 0),
                                                               txtrfac_->text()));
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == txtrfac_ && k->key() == Qt::Key_F3) txtrfac_->setText(QStringLiteral("C:\\TORNALW\\TNFAC"));
    if (o == txtrcon_ && k->key() == Qt::Key_F3) txtrcon_->setText(QStringLiteral("C:\\TORNALW\\TNCON"));
    if (o == txtrfac_ && enter) {
      if (Fconfi2Logica::CompruebaDatos(txtrfac_->text())) txtrcon_->setFocus();
      return true;
    }
    if (o == txtrcon_ && enter) {
      if (Fconfi2Logica::CompruebaConta(txtrcon_->text())) optWindows_->setFocus();
      return true;
    }
    if (o == txtConfSer_ && enter) {
      txtrfac_->setFocus();
      return true;
    }
    if ((o == txtrfac_ || o == txtrcon_) && k->key() == Qt::Key_F4) {
      const QString c = QFileDialog::getExistingDirectory(
          this, o == txtrfac_ ? QStringLiteral("Directorio Dudereación:") : QStringLiteral("Directorio Contabilidad:"));
      if (!c.isEmpty()) static_cast<QLineEdit*>(o)->setText(c);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
