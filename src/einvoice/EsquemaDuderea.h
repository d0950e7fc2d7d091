#pragma once
// The check of every electronic-invoice file the program writes: the file is
// read back and validated against the schema copy the installer lays out in
// the data folder ("xsd\Dudereaev3_2.xsd", which imports the signature
// schema beside it). Nothing is fetched from the network: an import or an
// entity outside the local files is refused.

#include <QString>
#include <memory>

class ValidadorDuderea {
 public:
  // The schema copy of the office: "<data folder>\xsd\Dudereaev3_2.xsd".
  static QString RutaEsquema();

  // The schema is read on first use and kept for the validator's life.
  explicit ValidadorDuderea(QString esquema = RutaEsquema());
  ~ValidadorDuderea();
  ValidadorDuderea(const ValidadorDuderea&) = delete;
  ValidadorDuderea& operator=(const ValidadorDuderea&) = delete;

  // Empty when the file is valid; otherwise the reason (the first error of
  // the parser or the schema, with its line). A schema that cannot be read is
  // a reason too: nothing is taken as valid without the check.
  QString Valida(const QString& fichero);

 private:
  struct Esquema;
  QString ruta_;
  std::unique_ptr<Esquema> esquema_;
};
