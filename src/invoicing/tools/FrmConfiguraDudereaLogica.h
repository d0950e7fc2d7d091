#pragma once
// The company's own invoice layouts ("Diseño Zerorivu"): rows of formatos in
// the catalog "empresas" (Apli "F", codes "P001" to "P999"), each on one of
// six base layouts, and the report files that print them.
//
// Report files live in the report folder (MICrystal::CarpetaInformes()):
// "Plantilla" + base + ".rpt" ships with the program; a layout edited in the
// designer prints with its personal file "Pers" + the last four of "0000" +
// company + base + code + ".rpt". Files and the company logo are written to a
// temporary name and renamed, so a reader never sees half a file.
//
// The logic works on what the window shows (Controles) and asks through the
// message seam; the window only mirrors it. Storing a code checks and inserts
// in one transaction under the numbering lock of formatos, so two
// workstations never store one code twice.

#include "db/RecordSave.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace DisenoDuderea {

// The six bases.
bool EsBaseConLogo(const QString& base);
// "D", "I" or empty, as the base ends.
QString PosLogoDeBase(const QString& base);
// The last four characters of "0000" + company.
QString ParteEmpresa(std::int32_t empresa);
// "Pers0007F1DP003.rpt".
QString NombrePersonal(std::int32_t empresa, const QString& base, const QString& codigo);
QString NombrePlantilla(const QString& base);
bool ExisteInforme(const QString& nombre);
// Copies a file through a temporary name and a rename; false when it failed.
bool CopiaSegura(const QString& origen, const QString& destino);
// "P" + the last three characters of "000" + number.
QString CodigoDeNumero(const QString& numero);

// What the window shows.
struct Controles {
  QString numero;  // txtNumero
  QString descripcion;
  bool logo = true;
  QString txtLogo;   // file name
  QString rutaLogo;  // its folder, with the trailing separator
  bool posIzqda = true, posDer = false;
  bool contacto = true;
  QString alineacion = QStringLiteral("Centrado");  // "Izquierda", "Centrado", "Derecha"
  bool lopd = true;
  QString textoLopd = QStringLiteral("Inscripción en el registro mercantil.");
  bool registro = true;
  QString textoRegistro = QStringLiteral("Inscripción en el registro mercantil.");
  bool multibase = false;
  bool predeterminado = false;
};

// Hooks to the screen and other windows, replaceable in tests.
struct Enganches {
  // The layout designer over the personal file (its full path); waits for it.
  // Until the designer is in place: the desktop's editor over the file.
  std::function<void(const QString& fichero)> Disenador;
  // The preview through the report engine; false when nothing was shown.
  std::function<bool(const QString& tabla, const QString& informe, const QString& orden, QWidget* padre)> Imprime;
  // The batch emission window, when it is open (nullptr otherwise), and its
  // Desactiva and Inicializa.
  std::function<QWidget*()> VentanaEmision;
  std::function<void(bool)> DesactivaEmision;
  std::function<void()> InicializaEmision;
};
Enganches& Ganchos();

class FrmConfiguraDudereaLogica {
 public:
  Controles c;
  QString Formato;            // the code shown; empty for a new layout
  QString Editado = QStringLiteral("N");
  QString BaseActual;         // computed at the last insert or update
  QString Titulo = QStringLiteral("FORMATO NUEVO");  // Label1
  QWidget* Ventana = nullptr;  // parent of the preview

  // Where the window puts the focus after a refusal ("txtNumero", "txtLogo").
  std::function<void(const QString& control)> Foco;
  // Brings the emission window and this window back to the front once the
  // designer has closed.
  std::function<void()> Delante;

  // The window's captions by control name: a box's label, a tick's or a
  // button's text, the frame's title ("marco"); empty when none.
  static QString Etiqueta(const QString& control);
  // The stored layout's columns as the window names them (a refusal lists
  // them so): each by the tick or box that sets it; those the window works
  // out, by what the user chooses them with (the base by the logo, the
  // logo's place by its question, the advanced flag by "Avanzado", the date
  // by the frame).
  static std::vector<std::pair<QString, QString>> Titulos();

  bool existeFormato(const QString& codigo, std::int32_t empresa) const;
  // Deletes a company's layout and its personal file; the base is read from
  // that company's row.
  void borraFormato(const QString& codigo, std::int32_t empresa);
  QString DameBase(const QString& codigo) const;  // of the open company
  QString CalculaPlantilla() const;
  int SiguienteNumero() const;

  void CargaFormato(const QString& codigo);
  // The save button (silent for "Avanzado"); true when something was stored.
  bool GrabaFormato(bool silencioso = false);
  bool ModificaFormato(const QString& codigo);
  void GrabaPredeterminado(const QString& codigo);
  // The delete button: true when the window is to close. A layout never
  // stored offers no deletion; deleting the company's default sets
  // emp_tipofac to "F".
  bool Borra();
  // "Avanzado": stores, makes the personal file and opens it.
  bool Avanzado();
  QString FicheroPersonal();

  // Logo: accepted file, copy to the company's folder and emp_logo.
  bool LogoValido() const;
  // The company's image folder in Windows form ("...\TnDoc\<tax no>\Img\");
  // empty (after the message) when the tax number cannot be a folder name.
  QString CarpetaLogo() const;
  bool CompruebaYGuardaLogo();

  // Sample page: the three pictures' files and whether the strips show.
  QString FicheroMuestra() const;
  QString FicheroLopd() const;
  QString FicheroRegistro() const;
  // The work table emptied at load; the preview with the fictitious line.
  static void PreparaTablaVacia();
  static void InsertaLineaFicticia();
  static QStringList ColumnasLineaFicticia();
  void FormulasVistaPrevia() const;
  QString InformeVistaPrevia() const;
  bool VistaPrevia();

 private:
  // 1 stored, 0 the code was taken meanwhile, -1 an error was shown.
  int inserta(const QString& nuevo, bool sobreescribir);
  QString alineacionLetra() const;
  // The stored layout's columns that ModificaFormato writes, as loaded.
  db::Record formatoLeido_;
  // The company's logo and default layout as the window read them.
  db::Record empresaLeida_;
  // The record save of one of them: false, said, when another workstation
  // changed it meanwhile or the company is gone.
  bool grabaEmpresa(const QString& columna, const QVariant& valor);
};

// Copy of the layout shown to another company (FrmExportarModelo).
class FrmExportarModeloLogica {
 public:
  explicit FrmExportarModeloLogica(FrmConfiguraDudereaLogica& origen) : o_(origen) {}
  QString txtNumero;
  QString txtEmpresa;
  bool chkExportLogo = false;
  std::function<void(const QString& control)> Foco;

  void Carga() { chkExportLogo = o_.c.logo; }
  // True when copied (the window then closes).
  bool Acepta();

 private:
  FrmConfiguraDudereaLogica& o_;
};

}  // namespace DisenoDuderea
