#pragma once
// Spanish tax numbers: completing a NIF-form number (national identity number,
// foreigner's number, K/L/M numbers) with its control letter, the control
// character of an organisation's number (CIF), the placeholder tax numbers
// and the identifier kind the register keeps. Pure functions; nothing here
// reads a database or asks the user.
//
// Windows that hold a tax-number field set `Nif` on the shared `Vnif` and read
// it back (or call `Validar`): 12345678 becomes 12345678Z.

#include <QString>

class Vnif {
 public:
  // Stores the text normalised (the same as Validar).
  void setNif(const QString& nif) { Validar(nif); }
  QString Nif() const { return nif_; }
  // Normalises a NIF-form number and stores the result; anything else (a CIF,
  // a name, a number of more than eight digits) comes back unchanged.
  QString Validar(const QString& nif);

  // The instance the windows share.
  static Vnif& Compartido();

 private:
  QString nif_;
  qint32 numero_ = 0;  // the digits last read, with 1 or 2 in front for Y or Z
  QString letra_;      // the control letter last computed
};

namespace NifUtil {

// "TRWAGMYFPDXBNJZSQVHLCKE": the control letter of n is at n mod 23.
inline constexpr const char* kLetras = "TRWAGMYFPDXBNJZSQVHLCKE";
// Control digit 0..9 of an organisation's number as a letter.
inline constexpr const char* kLetrasCif = "JABCDEFGHI";

// The control letter of a number.
QChar LetraControl(qint64 numero);
// The digits of the text, in their order.
QString ExtraeDigitos(const QString& texto);
// X, Y, Z, K, L or M (upper case only).
bool EsPrefijoNif(QChar c);
// "CONTADO..." (first seven characters), "REGULARIZ" or "RETENCION", upper-cased.
bool EsNifFicticio(const QString& texto);

// The NIF-form normalisation of Vnif::Validar.
QString NormalizaNif(const QString& texto);
// Digits and prefix part of the normalisation: the body's digits completed
// with their control letter behind the prefix; the text unchanged (given in
// `original`) when the body holds more than eight digits, the prefix alone
// when it holds none.
QString CompletaNif(const QString& prefijo, const QString& cuerpo, const QString& original);

// The control digit (0..9) that the characters before an organisation's
// control character call for.
int DigitoControlCif(const QString& cuerpo);
// Whether the typed control character (last character) is the one the body
// calls for: a digit compared with the digit, anything else with the letter
// of kLetrasCif, exactly (a lower-case letter does not match).
bool ControlCifCorrecto(const QString& cif);

// The identifier kind "1", "2", "6" or "9" of a tax number (trimmed first).
QString TipoIdentificador(const QString& nif);

}  // namespace NifUtil
