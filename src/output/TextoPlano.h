#pragma once
// Byte-exact text files: every print file, XML and FDF file the program
// writes goes through here. A file is a list of lines; each line reaches the
// disk as Windows-1252 bytes (one byte a character) followed by CR LF, and a
// blank line is an empty one. Files are written whole and atomically, so a
// reader never sees half a file.
//
//   TextoPlano::Linea l;
//   l.blancos(9).izq(descripcion, 35).der(TextoPlano::Formato(base, "###,##0.00"), 11);
//   TextoPlano::Fichero f;
//   f << l;
//   f.escribe(ruta);
//
// Field rules of the fixed layouts: Izq (cut or padded to n), Der (right-
// aligned in n, keeping the last n characters), and as is. Masks are the run
// time's, with a dot between thousands and a decimal comma whatever the
// machine's locale, halves rounded away from zero.

#include <QByteArray>
#include <QDate>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace TextoPlano {

// Every field of a line passes through ansi::asWritten, the one place where a
// field's control characters (CR, LF, TAB, FF, ESC, ...) become blanks, so a
// stored value never splits a record or commands a printer. Izq and Der
// count characters as they are written: a character outside the code page's
// plane is one "?", so n characters are n bytes.
// A field of no fixed width, as it is written.
QString Campo(const QString& texto);
// The text followed by n blanks, cut to its first n characters.
QString Izq(const QString& texto, int n);
// n blanks followed by the text, keeping its last n characters.
QString Der(const QString& texto, int n);

// Builds one line from left to right.
class Linea {
 public:
  Linea() = default;
  explicit Linea(const QString& inicio) : texto_(inicio) {}
  Linea& blancos(int n);
  Linea& tal(const QString& texto);         // as is (the layout's own text)
  Linea& campo(const QString& texto);       // a field of no fixed width (Campo)
  Linea& izq(const QString& texto, int n);  // cut or padded to n
  Linea& der(const QString& texto, int n);  // right-aligned in n
  int largo() const { return int(texto_.size()); }
  operator QString() const { return texto_; }
  const QString& texto() const { return texto_; }

 private:
  QString texto_;
};

// A number through a digit mask of the run time: "#" an optional digit, "0" a
// required one, "," in the whole part groups thousands, "." starts the
// decimals (a mask ending in "." keeps the decimal comma). "###,##0.00" gives
// 1.234,50; "###" and "####" give nothing for 0.
QString Formato(double valor, const QString& mascara);
// A value through a mask as the run time does: a number, or a text made of
// digits only (read as a number, so leading zeros go), takes the digit mask;
// any other text is returned unchanged; null gives the empty text.
QString FormatoValor(const QVariant& valor, const QString& mascara);
// A date with "dd/mm/yyyy" or "dd/mm/yy"; an invalid date gives the empty text.
QString FormatoFecha(const QDate& fecha, const QString& mascara = QStringLiteral("dd/mm/yyyy"));

// The bytes of a list of lines: Windows-1252, CR LF after each line.
QByteArray Bytes(const QStringList& lineas);

// A text file built line by line.
class Fichero {
 public:
  Fichero& operator<<(const QString& linea);
  Fichero& operator<<(const Linea& linea) { return *this << linea.texto(); }
  // n empty lines.
  void blancas(int n);
  const QStringList& lineas() const { return lineas_; }
  QStringList& lineas() { return lineas_; }
  QByteArray bytes() const { return Bytes(lineas_); }
  // Writes the file whole (the folder is created when missing); throws
  // std::runtime_error with the reason when it cannot.
  void escribe(const QString& ruta) const;

 private:
  QStringList lineas_;
};

// Writes bytes to a file through the program's writer (files/Escritura.h):
// under its private name, placed once whole, the folder made when missing;
// the private file of an outgoing file (ficheros::EsPrivado) is written in
// place for its run to place. Throws ficheros::Error (a std::runtime_error)
// naming the file and why (the disk full or read-only), nothing placed.
// With `permiso`, tells whether the failure was a refused permission.
void EscribeBytes(const QString& ruta, const QByteArray& datos, bool* permiso = nullptr);

}  // namespace TextoPlano
