#pragma once
// Brings one database of one application up to date with the update scripts
// installed with the program: the version reached by each application and
// company is kept in Rakoval.Actualiza; the scripts newer than it run in name
// order and the version moves forward script by script. Scripts are read only
// from the program's own folder ("actualiza\Tn<letter>" beside the
// executable). A failing script stops the run and leaves the recorded version
// at the last script that went through, so the next run starts with it.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class ClsActualiza {
 public:
  QString Empresa;            // company code; "0" for data of no company
  QString Servidor;           // database server (NomServidor)
  std::int32_t Ejercicio = 0; // fiscal year ("N" and "R" only)
  QString RutaApp;            // the maker's base folder (parent of the program folder)

  // Chooses the application: 0 "X", 1 "O", 2 "F", 3 "N", 4 "R", 5 "C", 6 "I",
  // 7 "E". Sets RutaApp.
  void setAplicacion(int aplicacion);

  // Runs the scripts newer than the version recorded. True when nothing was
  // left or every script went through (and when the version could not be read
  // for a reason other than a missing table, after showing it); false when the
  // scripts folder is missing or a failed script was not repeated. With
  // segundaVez the missing-folder message and the launcher notice are not shown.
  bool Actualiza(bool segundaVez = false);

  // Clears the recorded version of the application and company and runs
  // every script again.
  bool RepetirTodasLasActualizaciones(bool segundaVez);

  // The scripts folder of the application: <program folder>\actualiza\Tn<letter>.
  QString CarpetaScripts() const;

  // Numbered update steps written in code (a script holding "Procesoact" and a
  // two-digit step): (step, letter) -> succeeded. The default does nothing and
  // succeeds.
  using Paso = std::function<bool(int paso, const QString& letra)>;
  static Paso EstablecePaso(Paso paso);
  // The progress window: (visible, text). The default does nothing.
  using Progreso = std::function<void(bool visible, const QString& texto)>;
  static Progreso EstableceProgreso(Progreso progreso);
  // The version of the application launcher "TornalE.exe" of RutaApp: the file
  // path -> its version (numbers joined by dots), empty when it is not known.
  // A launcher whose version is not known passes the check. The default is
  // VersionFicheroLanzador.
  using VersionLanzador = std::function<QString(const QString& fichero)>;
  static VersionLanzador EstableceVersionLanzador(VersionLanzador version);
  // The launcher's version from the version file beside it ("TornalE.ver" for
  // "TornalE.exe"; its first line, e.g. "5.0.0.1"); empty when the file is
  // missing or its first line is not numbers joined by dots.
  static QString VersionFicheroLanzador(const QString& fichero);
  // The notice "Version Obsoleta" of an obsolete launcher (rutaApp); the
  // default shows the window FrmErrorPortal (a message when the program has
  // no windows). Not called when quiet.
  using AvisoObsoleto = std::function<void(const QString& rutaApp)>;
  static AvisoObsoleto EstableceAvisoObsoleto(AvisoObsoleto aviso);
  // Ends the program after an obsolete launcher (letters other than "X");
  // the default ends the process.
  using Terminar = std::function<void()>;
  static Terminar EstableceTerminar(Terminar terminar);

 private:
  void prepara();
  bool compruebaLanzador();
  bool leeVersion();  // false: the run ends with true (error shown)
  void guardaVersion();
  bool ejecutaScript(const QString& fichero);
  QString cadena(const QString& catalogo) const;

  int aplicacion_ = 0;
  QString letra_ = QStringLiteral("X");
  QString prefijoBD_;
  QString filtro_;
  QString version_;
  bool filaNueva_ = true;
  QString baseDatos_;
  bool silencio_ = false;
};
