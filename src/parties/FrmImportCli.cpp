#include "parties/FrmImportCli.h"

#include "files/Escritura.h"
#include "files/FalloFichero.h"
#include "files/Presupuesto.h"
#include "foundation/Estado.h"
#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/MMain.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <QMap>

namespace {

const QString kIni = QStringLiteral("c:\\tornalw\\Zerorivu.ini");

// The program's progress window, through the start-up area's hook.
void progreso(bool activo, const QString& texto, bool abierto) {
  if (MMain::Ganchos().MuestraProgreso) MMain::Ganchos().MuestraProgreso(activo, texto, abierto);
}

// The XML declaration at the start of the text (after a byte-order mark).
const QRegularExpression& declaracion() {
  static const QRegularExpression r(QStringLiteral("^(\\xEF\\xBB\\xBF)?\\s*<\\?xml[^>]*\\?>"));
  return r;
}
const QRegularExpression& atributoEncoding() {
  static const QRegularExpression r(QStringLiteral("encoding\\s*=\\s*([\"'])([A-Za-z0-9._:-]+)\\1"),
                                    QRegularExpression::CaseInsensitiveOption);
  return r;
}

bool esUtf8(const QString& nombre) {
  const QString n = nombre.toUpper().remove('-').remove('_');
  return n == "UTF8";
}

void importadorProvisional(const QString& titulo, const QString& fichero) {
  if (!QFile::exists(fichero)) {
    seam::message("No existe el Fichero " + fichero, 64);
    return;
  }
  seam::message(titulo + ": el importador no está disponible en esta versión.", 64);
}

}  // namespace

FrmImportCli::Importadores& FrmImportCli::Ganchos() {
  static Importadores g;
  return g;
}

QString FrmImportCli::CodificacionDeclarada(const QByteArray& contenido) {
  if (contenido.startsWith("\xEF\xBB\xBF")) return QStringLiteral("UTF-8");
  // The declaration is ASCII in every encoding the importers read.
  const QString cabeza = QString::fromLatin1(contenido.left(512));
  const auto m = declaracion().match(cabeza);
  if (!m.hasMatch()) return {};
  const auto e = atributoEncoding().match(m.captured(0));
  return e.hasMatch() ? e.captured(2) : QString();
}

bool FrmImportCli::EsUtf8(const QString& fichero) {
  QFile f(fichero);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return esUtf8(CodificacionDeclarada(f.read(512)));
}

QString FrmImportCli::ConvierteUtf8(const QString& origen, const QString& destino, qint64 limite) {
  const QString nombre = QDir::toNativeSeparators(origen);
  const auto refusa = [&](const QString& porque) {
    return QString::fromUtf8("El fichero «%1» %2: no se ha importado nada.").arg(nombre, porque);
  };
  const QString demasiado = QString::fromUtf8("ocupa más de %1 MB").arg(limite / (1024 * 1024));
  QFile f(origen);
  if (!f.open(QIODevice::ReadOnly)) return fallofichero::Describe(f);
  if (f.size() > limite) return refusa(demasiado);
  const QString declarada = CodificacionDeclarada(f.peek(512));
  const QString n = declarada.toUpper().remove('-').remove('_');
  // Windows-1252 and Latin-1 are a character a byte; any other encoding goes
  // through a decoder that keeps what a piece leaves half-read for the next.
  enum class Lectura { Ansi, Latin1, Decodificador } lectura = Lectura::Decodificador;
  QStringDecoder d(QStringDecoder::Utf8);
  if (declarada.isEmpty() || n == "WINDOWS1252" || n == "CP1252") {
    lectura = Lectura::Ansi;
  } else if (!esUtf8(declarada)) {
    d = QStringDecoder(declarada.toLatin1().constData());
    if (!d.isValid()) {
      if (n != "ISO88591" && n != "LATIN1")
        return refusa(QString::fromUtf8("declara la codificación «%1», que el programa no lee").arg(declarada));
      lectura = Lectura::Latin1;
    }
  }
  try {
    ficheros::Escritura copia(destino, ficheros::lector::Texto());
    qint64 leidos = 0, lineas = 0;
    bool primero = true;
    for (QByteArray trozo; !(trozo = f.read(1 << 16)).isEmpty();) {
      leidos += trozo.size();
      if (leidos > limite) return refusa(demasiado);  // it grew while read
      QString texto = lectura == Lectura::Ansi     ? ansi::decode(trozo)
                      : lectura == Lectura::Latin1 ? QString::fromLatin1(trozo)
                                                   : d.decode(trozo);
      if (lectura == Lectura::Decodificador && d.hasError()) {
        const qsizetype mal = texto.indexOf(QChar::ReplacementCharacter);
        return refusa(QString::fromUtf8("no está escrito en %1 como declara (línea %2)")
                          .arg(declarada)
                          .arg(lineas + 1 + texto.left(mal < 0 ? texto.size() : mal).count(u'\n')));
      }
      if (primero) {
        // The copy is UTF-8, and says so.
        const auto m = declaracion().match(texto);
        if (m.hasMatch() && m.capturedStart(0) == texto.indexOf(QStringLiteral("<?xml"))) {
          QString decl = m.captured(0);
          if (atributoEncoding().match(decl).hasMatch())
            decl.replace(atributoEncoding(), QStringLiteral("encoding=\"UTF-8\""));
          else
            decl.replace(QRegularExpression(QStringLiteral("\\s*\\?>$")), QStringLiteral(" encoding=\"UTF-8\"?>"));
          texto.replace(m.capturedStart(0), m.capturedLength(0), decl);
        }
        primero = false;
      }
      lineas += texto.count(u'\n');
      copia.escribe(texto.toUtf8());
    }
    if (f.error() != QFileDevice::NoError) return fallofichero::Describe(f);
    copia.termina();
  } catch (const ficheros::Error& e) {
    return e.texto();
  }
  return {};
}

QString FrmImportCli::Carpeta(const QString& ruta) {
  const int i = std::max(ruta.lastIndexOf('\\'), ruta.lastIndexOf('/'));
  return i < 0 ? QString() : ruta.left(i + 1);
}

FrmImportCli::FrmImportCli(const QString& tipo, QWidget* parent) : QDialog(parent), Tipo(tipo) {
  setObjectName("FrmImportCli");
  setWindowTitle(Tipo == "A" ? QString::fromUtf8("Importación de clientes") : QString::fromUtf8("Importación de zerorivu"));
  auto* v = new QVBoxLayout(this);
  tool_ = new TnControl1::Tntool(this);
  tool_->setObjectName("TnTool1");
  tool_->setVisibleAna(false);
  tool_->setVisibleMod(false);
  tool_->setVisibleBor(false);
  tool_->setVisibleGra(false);
  tool_->setVisibleBot1(true);
  tool_->setBot1Caption("Importar");
  tool_->setBot1Tool("Importar datos cliente");
  tool_->Refresca();
  tool_->HabiManual(false, false, false, false, false, false, false, true, false, false, false, true);
  v->addWidget(tool_);
  auto* marco = new QGroupBox(QString::fromUtf8("Importación"), this);
  marco->setObjectName("Frame1");
  auto* h = new QHBoxLayout(marco);
  h->addWidget(new QLabel(QString::fromUtf8("Fichero Importación ..."), marco));
  ruta_ = new TnControl::txtLetras(marco);
  ruta_->setObjectName("txtRuta");
  ruta_->setMaxLength(260);
  ruta_->setTipotexto(0);
  ruta_->setLupa(true);
  ruta_->setTeclaenter(false);
  ruta_->setTextoayuda("Seleccione el fichero con los datos a importar");
  ruta_->setToolTip(ruta_->textoayuda());
  ruta_->installEventFilter(this);
  h->addWidget(ruta_, 1);
  v->addWidget(marco);
  auto* ayuda = new QLabel("Seleccione el fichero con los datos a importar", this);
  ayuda->setObjectName("TnAyu");
  v->addWidget(ayuda);
  connect(ruta_, &TnControl::txtLetras::LupaClick, this, [this] { EligeFichero(); });
  connect(tool_, &TnTool::BotBot1, this, [this] { Importar(); });
  connect(tool_, &TnTool::BotSal, this, &QDialog::close);
  Comun05::PintaFormulario(this, "Z");
  ruta_->setText(Ficini::LeerValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)), clave(), kIni));
  Mutilidades::AlFondoAlDesactivar(this);
}

QString FrmImportCli::clave() const { return Tipo == "A" ? QStringLiteral("CliExpDir") : QStringLiteral("CliExpSig"); }

bool FrmImportCli::CompruebaFichero() {
  const QString ruta = ruta_->text().trimmed();
  if (!ruta.isEmpty() && QFileInfo(paths::local(ruta)).isFile()) return true;
  seam::message(QString::fromUtf8("El fichero de importación no existe"), 64);
  ruta_->setFocus();
  return false;
}

QString FrmImportCli::EligeFichero() {
  QString elegido;
  if (Ganchos().DialogoAbrir)
    elegido = Ganchos().DialogoAbrir(ruta_->text());
  else
    elegido = QFileDialog::getOpenFileName(this, {}, paths::local(ruta_->text()), "Ficheros Xml (*.xml)");
  ruta_->setText(elegido);
  return elegido;
}

bool FrmImportCli::Importar() {
  if (!CompruebaFichero()) return false;
  const QString original = paths::local(ruta_->text().trimmed());
  QString fichero = original;
  // A file in another encoding goes to the importer as a private UTF-8 copy
  // under the file's own name (what the importer says names the user's file),
  // in a folder of this user's only, removed when the import ends. The
  // conversion reads a piece at a time, within the reading budget and the
  // importers' bound.
  QTemporaryDir privada(QDir::tempPath() + "/morvan-import-XXXXXX");
  if (MMain::Colaborador != "SV47" && !EsUtf8(original)) {
    if (!privada.isValid()) {
      seam::message("No se puede crear la copia del fichero de importación.", 16);
      return false;
    }
    const QString copia = privada.filePath(QFileInfo(original).fileName());
    const QString error =
        ConvierteUtf8(original, copia, std::min(kTamanoMaximo, presupuesto::DeImportacion()));
    if (!error.isEmpty()) {
      seam::message(error, 16);
      return false;
    }
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    fichero = copia;
  }
  const bool clientes = Tipo == "A";
  progreso(true, clientes ? "Importando clientes" : "Importando zerorivu expedientes", false);
  if (clientes) {
    if (Ganchos().ImportaGestionesXml)
      Ganchos().ImportaGestionesXml(fichero);
    else
      importadorProvisional(windowTitle(), fichero);
  } else {
    if (Ganchos().ImportaZerorivuXml)
      Ganchos().ImportaZerorivuXml(fichero);
    else
      importadorProvisional(windowTitle(), fichero);
  }
  Ficini::GrabarValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)), clave(),
                         Carpeta(ruta_->text().trimmed()), kIni);
  progreso(false, {}, true);
  if (Ganchos().ActualizaSerie) Ganchos().ActualizaSerie();
  return true;
}

void FrmImportCli::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool FrmImportCli::eventFilter(QObject* o, QEvent* e) {
  if (o == ruta_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (CompruebaFichero()) Importar();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

FrmImportCli* FrmImportCli::Abre(const QString& tipo, QWidget* parent) {
  // One window for each kind of import.
  static QMap<QString, QPointer<FrmImportCli>> abiertas;
  QPointer<FrmImportCli>& f = abiertas[tipo];
  if (!f) {
    f = new FrmImportCli(tipo, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  Mutilidades::TraeAlFrente(f);
  return f;
}
