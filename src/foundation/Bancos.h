#pragma once
// Bank and SEPA identifiers: the two check digits of a Spanish account (CCC:
// bank 4, office 4, check digits 2, account number 10), the Spanish IBAN
// derived from it (ISO 13616, check digits by ISO 7064 mod 97-10), the BIC of
// a Spanish bank from the BIC table, the SEPA creditor identifier and the
// message identifier of SEPA files, and the natural-person test of a tax
// number. Pure text routines except BicDeBanco (reads tornal.bicbanco) and
// CompruebaIban (may ask through the message seam).

#include <QDate>
#include <QString>

namespace Mutilidades {

// One CCC check digit of up to ten characters, weighted from the right
// (6, 3, 7, 9, 10, 5, 8, 4, 2, 1); a non-digit counts 0.
QString DigitoCcc(const QString& digitos);
// The two check digits of bank and office (padded with "0" to 8) and the
// account (10 digits, or check digits and account in 12; padded to 12).
QString CalculaDigitosCcc(const QString& bancoOficina, const QString& cuenta);
// Whether the first two of the 12 characters are the right check digits; the
// computed ones go to `calculados`.
bool CompruebaCcc(const QString& bancoOficina, const QString& cuenta, QString& calculados);

// A whole Spanish account (20 digits: entity, office, check digits and
// account; blanks and hyphens allowed) typed where only the check digits and
// the account go: `bancoOficina` receives the first 8 digits and `cuenta` the
// 12 after them (1). 0 when `cuenta` fits its 12 places (nothing changed),
// -1 when it is longer and not such an account (TextoCuentaLarga says how).
int PartaCuentaCompleta(QString& bancoOficina, QString& cuenta);
QString TextoCuentaLarga();

// Digits stay, letters A-Z become 10-35 (upper-cased first), anything else is
// dropped.
QString LetrasANumeros(const QString& texto);
// 98 - (number mod 97), two digits: the ISO 7064 mod 97-10 check digits of a
// text already carrying "00" in place of them.
QString DigitosMod97(const QString& texto);

// The two IBAN check digits of a 20-digit CCC, or the whole IBAN ("ES" + digits
// + CCC) when `completo`; empty when the CCC is not 20 digits.
QString IbanDesdeCcc(const QString& ccc, bool completo);
// The IBAN to keep for an account: the one computed from the CCC when nothing
// was typed; the typed one when there is no CCC; when they differ, asks
// whether to take the right one. A typed IBAN that differs only in blanks or
// letter case is the right one, in its electronic form.
QString CompruebaIban(const QString& ccc, const QString& ibanTecleado);

// Whether a text is an IBAN of any country (ISO 13616): 15 to 34 characters
// once blanks are dropped and letters upper-cased, two letters, two digits,
// then letters or digits, and the ISO 7064 mod 97-10 check holds.
bool IbanValido(const QString& iban);

// The BIC of a Spanish bank: the first four characters, when they are four
// digits, looked up in tornal.bicbanco on ConexionComun; empty when none.
QString BicDeBanco(const QString& banco);
// Whether a text has the form of a BIC (ISO 9362) as the pain schemas check
// it: four letters of the bank, two letters of the country, two letters or
// digits of the place (the first not 0 or 1, the second not O), and
// optionally three letters or digits of the branch. Upper case only. Every
// window and bank-file writer checks BICs with it.
bool EsBic(const QString& bic);

// The SEPA creditor identifier (35 characters, blank-padded): country + check
// digits + suffix + tax number. Empty country (or not 2 characters) becomes
// "ES", empty suffix "000"; both written back.
QString IdentificadorSepa(const QString& nif, QString& sufijo, QString& pais);
// The message identifier of a SEPA file: ["FSDD"] "PRE" + date + time stamp +
// random text, 35 characters.
QString IdentificadorFichero(bool fsdd);
// n characters of the program's random alphabet.
QString TextoAleatorio(int n);
// hhmmss + the millisecond in five digits (11 characters).
QString MarcaTiempo();
// yyyyMMdd.
QString FechaAnsi(const QDate& fecha);

}  // namespace Mutilidades

namespace ComunF {
// A natural person: the tax number begins with a digit or a foreigner's letter.
bool EsPersonaFisica(const QString& nif);
}  // namespace ComunF
