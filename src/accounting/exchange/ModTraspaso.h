#pragma once
// The fixed-width fields of the exchange files for outside accounting
// programs, and the subaccount file XSUBCTA.TXT: one record of 436
// characters and CR LF per client collected by the journal file's run,
// Windows-1252 (a character the code page lacks becomes "?").
//
// Files are written under a temporary name and put in place whole: a run
// that fails leaves the previous file untouched.

#include <QFileDevice>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace db {
class Recordset;
}

namespace ModTraspaso {

// One field: tipo 1 text (left-aligned, cut to ancho), 0 number (right-
// aligned in ancho, cut on the left; with decimales "." and two decimals
// rounded half away from zero, else the whole part of the magnitude),
// 2 date "YYYYMMDD" (ancho not applied); any other tipo the empty text.
// A value that is no date with tipo 2 throws TorRCom::ErrorConversion.
QString FormateaCampo(const QVariant& valor, int ancho, int tipo, bool decimales);

// The surcharge percentage that goes with a VAT rate (21 5.2, 18 and 16 4,
// 10 1.4, 8 and 7 1, 4 0.5, any other 0).
double RecargoDeTipo(double tipoIva);

// The 436 characters of one subaccount record from a row of the client query
// (columns Cli_ccta, Nombre, Cli_Nif, Domi, Dir_pob, Dir_pro, Dir_cpo, PorIva,
// Cli_rec, Dir_email).
QString RegistroSubcuenta(const db::Recordset& fila);

// Writes carpeta\XSUBCTA.TXT from the client query, run on the company
// connection string; `avance` receives the percentage after each row (total
// is the number of collected accounts). Throws on any failure, leaving the
// previous file.
void EscribeSubcuentas(const QString& consulta, const QString& carpeta, std::int32_t total,
                       const std::function<void(int)>& avance = {});

// A link-folder file: the folder as typed joined to the name, on this machine.
QString RutaFichero(const QString& carpeta, const QString& nombre);
// Lets a read-only file of that path be replaced whole: it is made writable
// for the run and gets its mode back when it goes out of scope, unless the
// run put the new file in place (Confirma). A failed run thus leaves the
// previous file as it was, mode included.
class ReemplazoFichero {
 public:
  explicit ReemplazoFichero(const QString& ruta);
  ~ReemplazoFichero();
  ReemplazoFichero(const ReemplazoFichero&) = delete;
  ReemplazoFichero& operator=(const ReemplazoFichero&) = delete;
  void Confirma() { cambiado_ = false; }

 private:
  QString ruta_;
  QFileDevice::Permissions antes_;
  bool cambiado_ = false;
};

}  // namespace ModTraspaso
