#pragma once
// One SEPA bank file of a remittance. The caller fills the presenter,
// creditor and file fields, feeds one transaction at a time and asks for the
// totals; the object writes, by Norma and Formato:
//
//   Norma 0, 1, 3 (19.14 CORE, 19.44 B2B, 19.15 COR1), Formato 0: the
//     banking association's flat file, records of 600 characters;
//   the same norms, any other Formato: pain.008.001.02 (one payment block per
//     sequence type), or its financed form through the *_XmlFinanciado
//     members (one payment block per due date);
//   Norma 2: the credit transfer pain.001.001.03.
//
// Calling order, line by line:
//
//   ClsSepa s;
//   s.Norma = 0; s.Formato = 1; s.FicheroSalida = ruta; ... s.setIbanEmpresa(iban);
//   for (each line) { s.CodigoDeudor = ...; s.GeneraLinea(financiado); }
//   s.GeneraTotales();
//
// Financed: InicioFichero_XmlFinanciado, CabeceraFichero_XmlFinanciado, then
// per due date InicioGrupo_XmlFinanciado, IdentificacionGrupo_XmlFinanciado(n),
// Grupo_XmlFinanciado per line, FinGrupo_XmlFinanciado; FinFichero_XmlFinanciado.
//
// Nothing reaches the disk until the file is complete: the lines are checked
// as they come (a line without name, valid IBAN, mandate reference or a
// positive amount throws ErrorSepa naming it) and the whole file is written
// at the end, atomically. The class touches no database and no window.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace collections {

// A remittance that cannot become a valid file; the text says which line and
// why, ready for the user.
class ErrorSepa : public std::runtime_error {
 public:
  explicit ErrorSepa(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
  const QString& texto() const { return texto_; }

 private:
  QString texto_;
};

class ClsSepa {
 public:
  ClsSepa();

  std::int32_t Norma = 0;  // 0 19.14 CORE, 1 19.44 B2B, 2 credit transfer, 3 19.15 COR1
  QString FicheroSalida;
  std::int32_t Formato = 0;  // 0 flat file, anything else XML
  bool mCC = false;          // UTF-8 prolog; set through setIbanEmpresa
  QString Empresa;           // only for automatic mandate references
  QString Aplicacion;
  QString NifPresentador;
  QString NombrePresentador;
  QString NifAcreedor;
  QString NombreAcreedor;
  QString SufijoPresentador;
  QString SufijoAcreedor;
  QDate FechaCreacion;
  QString BicEmpresa;
  QString IdenPresentador;  // computed when the file starts
  QString IdenAcreedor;
  QDate FechaCobro;
  QString ClausulaGastos;
  bool IncluirDireccion = false;
  QDate FechaVenciGrupo;
  // One direct debit.
  QString CodigoDeudor;
  QString NumeroDuderea;
  QString SerieDuderea;
  QDate FechaDuderea;
  double ImporteDuderea = 0;
  QString ReferenciaMandato;
  QDate FirmaMandato;
  QString IbanDeudor;
  QString BicDeudor;
  QString NombreDeudor;
  QString DireccionDeudor;
  QString PoblacionDeudor;
  QString ProvinciaDeudor;
  QString PaisDeudor;
  QString NifDeudor;
  QString Concepto;
  QString TipoAdeudo;  // FRST, RCUR, FNAL, OOFF
  // One credit transfer.
  QString IdenTransferencia;
  double ImporteTransferencia = 0;
  QString IbanBeneficiario;
  QString BicBeneficiario;
  QString NombreBeneficiario;
  QString NifBeneficiario;
  QString DireccionBeneficiario;
  QString PoblacionBeneficiario;
  QString ProvinciaBeneficiario;
  QString PaisBeneficiario;
  QString CodigoPostalBeneficiario;
  QString TipoTransferencia;
  QString UnApunte;
  // Financed file: the caller's counts (the file carries those of the lines
  // it was given, which agree when the caller's do).
  double TotalSoporte = 0;
  std::int32_t NumRecSoporte = 0;
  double TotalGrupo = 0;
  std::int32_t NumRecGrupo = 0;

  // The creditor's IBAN; the entities 0019, 3045 and 2080 (characters 5-8)
  // get the UTF-8 prolog, any other the ISO-8859-1 one.
  void setIbanEmpresa(const QString& iban);
  QString IbanEmpresa() const { return mIbanEmpresa; }

  void GeneraLinea(bool financiado);
  void GeneraTotales();

  void InicioFichero_XmlFinanciado();
  void CabeceraFichero_XmlFinanciado();
  void InicioGrupo_XmlFinanciado();
  void IdentificacionGrupo_XmlFinanciado(std::int32_t IdenGrupo);
  void Grupo_XmlFinanciado();
  void FinGrupo_XmlFinanciado();
  void FinFichero_XmlFinanciado();

  // The program's 24 replacements of an XML value (accents of Spanish and
  // Catalan letters folded, the five XML escapes), in place and returned.
  static QString CambiaUTF(QString& MiDato);
  // The one conversion of every bank file's text (the SEPA files and the
  // fixed-width layouts 19, 58 and 32) into the SEPA character set (letters
  // a-z A-Z, digits, / - ? : ( ) . , ' + and the blank): CambiaUTF's letters
  // (Ñ to N, º and ª dropped, ...), "´" as "'", then "ß" to "ss", "€" to
  // "E", Æ, Œ, Ø and the like to their letters, any other accented letter to
  // its base letter, and everything else (&, ", <, >, «, », control
  // characters, ...) to a blank.
  static QString TextoBanco(const QString& valor);
  // What an XML element of the file holds: TextoBanco, cut to `maximo`
  // characters when given, with "'" as "&apos;" (CambiaUTF's escape), so
  // either prolog describes the bytes.
  static QString TextoXml(const QString& valor, int maximo = 0);
  // The schema checks of the pain messages, on the schemas the program ships
  // (version "008.001.02" or "001.001.03"), network off: empty when the
  // document is valid, else each complaint as "<line>\t<message>".
  static QStringList ErroresEsquema(const QByteArray& xml, const QString& version);
  // Whether a BIC is one the bank takes (Mutilidades::EsBic, blanks removed).
  static bool BicValido(const QString& bic);
  // ISO 13616: country, check digits, up to 30 letters or digits, mod 97 = 1.
  static bool IbanValido(const QString& iban);
  // Upper case without blanks.
  static QString Electronico(const QString& cuenta);

  // Clock and random source, replaceable in tests. Azar(n) gives 0..n-1; by
  // default one generator per object, seeded once.
  std::function<QDateTime()> Reloj;
  std::function<std::uint32_t(std::uint32_t)> Azar;

 private:
  struct Linea {
    int numero = 0;  // 1-based, in call order, for messages
    QString referencia;  // end-to-end reference, 35 characters
    QString idBloque;    // identifier of a payment block it may open
    QString mandato;     // 35 characters
    QDate firma;
    std::int64_t centimos = 0;
    QString tipo;  // sequence type as given
    QString quien;  // "cliente 12, factura A-125", for messages
    QString bic, iban, nombre, direccion, poblacion, provincia, pais, nif, concepto;
    // Credit transfer.
    QString codigoPostal;
    bool conDireccion = false;
  };
  struct Grupo {
    QDate fecha;
    QString id;
    QString tipo;
    std::int32_t numero = 0;
    std::vector<Linea> lineas;
  };

  class Xml;

  QString mIbanEmpresa;
  bool PrimeraLinea = true;
  bool utf8_ = false;  // the prolog, as mCC was at the start
  bool financiadoAbierto_ = false;
  bool grupoAbierto_ = false;
  // The credit-transfer block, as the fields were at the first transfer.
  QString idBloque2_, btch_, ctgy_, chrg_;
  std::int32_t NumAdeudos = 0;
  std::int64_t ImporteAcumulado = 0;  // cents
  QString idFichero_;
  QDateTime creacion_;
  std::vector<Linea> lineas_;
  std::vector<Grupo> grupos_;

  void InicializaFichero(bool financiado);
  // The current fields as a line, checked; `cobro` is the day it is charged.
  Linea TomaLinea(bool transferencia, const QDate& cobro);
  // A line's reference (grupo 0) or a due-date group's, dated `vencimiento`.
  QString ReferenciaAdeudo(int grupo, const QDate& vencimiento);
  QString ReferenciaTransferencia();
  QString DameReferenciaMandato();
  QString TextoAleatorio(int n);
  QString DigitosAleatorios(int n);
  QString IdentificadorFichero(bool financiado);
  static QString CampoAlfanumerico(const QString& texto, int n);

  QByteArray FicheroTexto() const;
  // The XML files are checked against their schema before they are written:
  // a file the bank would refuse throws ErrorSepa naming the invoices whose
  // transactions fail (or the file's own data) and is never written.
  QByteArray FicheroXml() const;
  QByteArray FicheroTransferencia() const;
  void CabeceraXml(Xml& x, std::int64_t numero, std::int64_t suma, bool financiado) const;
  void BloqueXml(Xml& x, const Grupo& b, bool financiado) const;
  void Escribe(const QByteArray& bytes);
};

}  // namespace collections
