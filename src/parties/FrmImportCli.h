#pragma once
// "Importación de clientes" (Tipo "A") / "Importación de zerorivu" (any other
// Tipo): picks an XML file, brings it to UTF-8 when it is in another encoding
// (a private temporary copy, removed afterwards), hands it to the importer of
// its kind and remembers its folder per company and kind in Zerorivu.ini
// (section "Emp" + company, keys CliExpDir / CliExpSig).

#include <QDialog>
#include <functional>

class QIODevice;

namespace TnControl {
class txtLetras;
}
namespace TnControl1 {
class Tntool;
}

class FrmImportCli : public QDialog {
  Q_OBJECT
 public:
  // Shown modeless for one kind ("A" clients, "S" case-file invoices).
  static FrmImportCli* Abre(const QString& tipo, QWidget* parent = nullptr);

  explicit FrmImportCli(const QString& tipo = "A", QWidget* parent = nullptr);

  QString Tipo;

  // True when the file of txtRuta exists; otherwise says so.
  bool CompruebaFichero();
  // The file dialog; txtRuta takes its result (empty when cancelled).
  QString EligeFichero();
  // Runs the import of the file of txtRuta; false when it did not start.
  bool Importar();

  // The encoding the XML declaration names ("" when there is none); a UTF-8
  // byte-order mark counts as "UTF-8".
  static QString CodificacionDeclarada(const QByteArray& contenido);
  // True when the file declares UTF-8.
  static bool EsUtf8(const QString& fichero);
  // The most a file to import may hold (what the importers read whole).
  static constexpr qint64 kTamanoMaximo = 64LL * 1024 * 1024;
  // Writes a UTF-8 copy of the source to the target through the program's
  // writer: the text decoded from the declared encoding (Windows-1252 when
  // none) as it is read, a piece at a time, and the declaration rewritten
  // as UTF-8. A source of more than `limite` bytes is refused before any of
  // it is converted. Empty when done; else the refusal, in Spanish, naming
  // the source and, for a text not in its encoding, its line.
  static QString ConvierteUtf8(const QString& origen, const QString& destino, qint64 limite);
  // The folder part of a typed path: up to and including its last "\" (or
  // "/"); empty without one.
  static QString Carpeta(const QString& ruta);

  // The importers of the data-exchange area; stand-ins until it exists.
  struct Importadores {
    // `fichero` is the user's file, or a private UTF-8 copy of it under its
    // name (so that what the importer says names the user's file).
    std::function<void(const QString& fichero)> ImportaGestionesXml;
    std::function<void(const QString& fichero)> ImportaZerorivuXml;
    // The open-file dialog (initial path) -> chosen path, empty when cancelled.
    std::function<QString(const QString& inicial)> DialogoAbrir;
    // After an import: the invoice window refreshes its series.
    std::function<void()> ActualizaSerie;
  };
  static Importadores& Ganchos();

  TnControl::txtLetras* txtRuta() const { return ruta_; }
  TnControl1::Tntool* TnTool1() const { return tool_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString clave() const;
  TnControl::txtLetras* ruta_ = nullptr;
  TnControl1::Tntool* tool_ = nullptr;
};
