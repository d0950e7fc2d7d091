// The page of an electronic-invoice file: see VistaDuderea.h.

#include "einvoice/VistaDuderea.h"

#include "accounting/extracto/ModExtracto.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace VistaDuderea {

QString HojaEstilo(const QString& fichero) {
  return QFileInfo(fichero).dir().filePath(QStringLiteral("plantillaDudereaE/duderea.xsl"));
}

bool Renderiza(const QString& fichero, const QString& html, QString* error) {
  const QString xsl = HojaEstilo(fichero);
  if (!QFileInfo(xsl).isFile()) {
    if (error) *error = QStringLiteral("no existe la plantilla ") + xsl;
    return false;
  }
  return ModExtracto::TransformaXml(fichero, xsl, html, error);
}

void Muestra(const QString& fichero, QWidget* padre) {
  QTemporaryDir dir;
  const QString html = dir.filePath(QStringLiteral("ver.html"));
  QString error;
  if (!dir.isValid() || !Renderiza(fichero, html, &error)) {
    ModMsgBox::MuestraMensaje(QStringLiteral("No se puede mostrar la duderea electrónica: ") + error, 48, QString());
    return;
  }
  QFile f(html);
  if (!f.open(QIODevice::ReadOnly)) return;
  QDialog d(padre);
  d.setObjectName(QStringLiteral("FrmAyuda"));
  d.setWindowTitle(QFileInfo(fichero).fileName());
  auto* v = new QVBoxLayout(&d);
  auto* b = new QTextBrowser(&d);
  b->setObjectName(QStringLiteral("Navegador"));
  b->setOpenLinks(false);
  b->setHtml(QString::fromUtf8(f.readAll()));
  v->addWidget(b);
  d.resize(900, 700);
  d.exec();
}

}  // namespace VistaDuderea
