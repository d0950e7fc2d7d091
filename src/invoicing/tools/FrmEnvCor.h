#pragma once
// "Datos Correo": the subject, body and read-receipt request of mailed
// electronic invoices, confirmed before each sending and kept per company
// in section "Emp<company>" of the workstation's Zerorivu.ini (CorreoAsun,
// CorreoCont with each line break as the two characters "\n", CorreoAcuse).
//
// The body is limited so that its stored form fits in what the INI reader
// gives back (Ficini::TamanoBuffer - 1 characters): a longer one would come
// back cut.

#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace CorreoDudereas {

struct Datos {
  QString Asunto;
  QString Contenido;  // line breaks as CR LF
  bool Acuse = true;
};

// The body as stored: every line break (CR LF, or a lone LF) as "\n".
QString Codifica(const QString& contenido);
// The stored body with every "\n" as CR LF.
QString Decodifica(const QString& guardado);
// Whether the body's stored form fits in one INI value.
bool Cabe(const QString& contenido);

Datos Lee(std::int32_t empresa);
// False when the INI file could not be written (the message has been shown).
bool Graba(const Datos& d, std::int32_t empresa);

}  // namespace CorreoDudereas

class FrmEnvCor : public QDialog {
  Q_OBJECT
 public:
  explicit FrmEnvCor(QWidget* parent = nullptr);

  bool Acepto = false;

  // Fills the fields from the open company's settings (the dialog's load).
  void Carga();
  // CmdAceptar: stores the three values, sets Acepto and closes.
  void Aceptar();

  QString Asunto() const;
  QString Contenido() const;  // line breaks as CR LF
  bool Acuse() const;

  QLineEdit* TxtAsunMail = nullptr;
  QPlainTextEdit* TxtConteMail = nullptr;
  QCheckBox* ChkAcuse = nullptr;
  QLabel* Lblmensa = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString ultimoCuerpo_;
};
