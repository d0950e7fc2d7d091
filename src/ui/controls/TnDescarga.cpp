#include "ui/controls/TnDescarga.h"

#include "files/Presupuesto.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <algorithm>

TnDescarga::TnDescarga(QWidget* parent) : QWidget(parent), maximo_(presupuesto::DeImportacion()) {
  setObjectName("TnDescarga");
  resize(64, 64);
  QWidget::setVisible(false);
}

TnDescarga::~TnDescarga() {
  // Reads still under way are cancelled with the window; their end is not
  // reported any more.
  for (auto& r : lecturas_)
    if (r) {
      r->disconnect(this);
      r->abort();
      r->deleteLater();
    }
  current_.clear();
}

void TnDescarga::setVisible(bool) { QWidget::setVisible(false); }

float TnDescarga::Porcentaje(qint64 leidos, qint64 esperados) {
  if (esperados < 1) return 0.0f;
  return float(double(leidos) / double(esperados) * 100.0);
}

void TnDescarga::Download(const QString& xurl) {
  if (!red_) red_ = new QNetworkAccessManager(this);
  QNetworkRequest req{QUrl(xurl)};
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  QNetworkReply* reply = red_->get(req);
  if (!reply) return;
  reply->setProperty("Name", xurl);
  lecturas_.append(reply);
  if (!current_.contains(xurl)) current_.append(xurl);
  update();
  connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 read, qint64 total) {
    // Past the budget (or declared past it): stopped here, nothing more read.
    if (read > maximo_ || total > maximo_) {
      if (!reply->property("Grande").toBool()) {
        reply->setProperty("Grande", true);
        reply->abort();
      }
      return;
    }
    Lectura x;
    x.Name = reply->property("Name").toString();
    x.BytesRead = read;
    x.BytesMax = total < 0 ? 0 : total;
    Q_EMIT Progress(x, Porcentaje(read, x.BytesMax));
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    Lectura x;
    x.Name = reply->property("Name").toString();
    const bool grande = reply->property("Grande").toBool();
    if (!grande) x.Value = reply->readAll();
    x.BytesRead = x.Value.size();
    x.BytesMax = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    x.StatusCode = grande                                      ? kDescargaDemasiadoGrande
                   : reply->error() == QNetworkReply::NoError ? kDescargaTerminada
                                                               : 100 + int(reply->error());
    Q_EMIT Finished(x);
    // The address leaves the list when its last read under way has ended.
    lecturas_.removeAll(reply);
    const bool otraEnCurso = std::any_of(lecturas_.cbegin(), lecturas_.cend(), [&](const auto& r) {
      return r && r->property("Name").toString() == x.Name;
    });
    if (!otraEnCurso) current_.removeOne(x.Name);
    reply->deleteLater();
    update();
  });
}

void TnDescarga::Cancel(const QString& Key) {
  // A cancelled read is not reported as ended and leaves the list as it is;
  // the reads are taken off before aborting, as aborting runs at once.
  QList<QPointer<QNetworkReply>> canceladas;
  for (const auto& r : lecturas_)
    if (r && r->property("Name").toString() == Key) canceladas.append(r);
  for (const auto& r : canceladas) {
    lecturas_.removeAll(r);
    r->disconnect(this);
    if (r->isRunning()) r->abort();
    r->deleteLater();
  }
}

void TnDescarga::CancelDownload(const QString& xurl) {
  if (!current_.contains(xurl)) return;
  Cancel(xurl);
  current_.removeOne(xurl);
  update();
}

void TnDescarga::CancelarDescargas() {
  while (!current_.isEmpty()) CancelDownload(current_.first());
}

void TnDescarga::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.drawText(rect().adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("Descargar\n") + QString::number(current_.size()));
}

void TnDescarga::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (size() != QSize(64, 64)) resize(64, 64);
}
