#pragma once
// An invisible control that downloads files for its window: it keeps the list
// of the reads under way, reports progress as a percentage and tells the
// window when a read has ended (status 6: the download ended; the bytes are in
// the read's Value). A read is held to the import budget: one that passes
// it is stopped there and ends with status kDescargaDemasiadoGrande, no
// bytes kept.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

class TnDescarga : public QWidget {
  Q_OBJECT
 public:
  // One read, as the events hand it to the window.
  struct Lectura {
    QString Name;          // the address given to Download
    qint64 BytesRead = 0;
    qint64 BytesMax = 0;   // 0 when the server gives no size
    int StatusCode = 0;    // 6: the download ended; another value: it failed
    QByteArray Value;      // the bytes, once ended
  };
  static constexpr int kDescargaTerminada = 6;
  static constexpr int kDescargaDemasiadoGrande = 7;

  explicit TnDescarga(QWidget* parent = nullptr);
  ~TnDescarga() override;

  // Starts reading the address afresh (never from a cache) and adds it to the
  // list; errors are ignored.
  void Download(const QString& xurl);
  // Cancels the read of the address and takes it off the list.
  void CancelDownload(const QString& xurl);
  // Cancels the read of that name; the list is not changed.
  void Cancel(const QString& Key);
  // Cancels every read in the list.
  void CancelarDescargas();

  const QStringList& CurrentDownloads() const { return current_; }
  // The bytes a read may bring (the import budget by default).
  void FijaMaximo(qint64 bytes) { maximo_ = bytes; }
  qint64 Maximo() const { return maximo_; }
  // Percentage of a read: 0 when the size is unknown.
  static float Porcentaje(qint64 leidos, qint64 esperados);

  void setVisible(bool) override;

 Q_SIGNALS:
  void Progress(const TnDescarga::Lectura& X, float percent);
  void Finished(const TnDescarga::Lectura& X);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QNetworkAccessManager* red_ = nullptr;
  qint64 maximo_;
  QStringList current_;
  QList<QPointer<QNetworkReply>> lecturas_;
};
