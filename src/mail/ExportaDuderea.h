#pragma once
// The settings of the PDF export of documents and their sending by e-mail:
// section "ExportaDuderea" of the workstation's Zerorivu.ini, the mail
// template per company ("<company>RutaPlantilla", falling back on
// "RutaPlantilla"). The attachment password lives in the workstation's secret
// store (key "ExportaDuderea/Password"), never in the INI file; a value an
// older version left there scrambled is moved to the store when first read.
// The window that edits them is FrmExportConfMail (invoicing).

#include <QString>
#include <QStringList>

namespace ExportaDuderea {

inline const QString Seccion = QStringLiteral("ExportaDuderea");
inline const QString ClaveSecreto = QStringLiteral("ExportaDuderea/Password");

struct Opciones {
  bool Acuse = true;
  bool Proteccion = false;
  QString Password;
  bool IncluirCIF = true;
  bool GenNoMail = true;
  QString RutaPlantilla;
  // Certificate files (PEM) of authorities the mail server's certificate may
  // come from besides the system's store, separated by ";" (key "ArchivosCA").
  QString ArchivosCA;
};

// The files of the "ArchivosCA" key, each as a local path; every mail
// connection trusts them besides the system's store.
QStringList ArchivosCA();

// The options as the window shows them on opening: defaults for missing
// keys, the password only when protection is on, the template of the company
// (or the general one); with `outlook` no template.
Opciones Lee(int empresa, bool outlook);
// The attachment password (from the secret store; an old scrambled value of
// the INI file is moved there first). Empty when there is none.
QString Password();
// The mail template of the company: "<company>RutaPlantilla", else "RutaPlantilla".
QString RutaPlantilla(int empresa);

// Saves the options: refuses protection without a password ("Debe
// especificar una contraseña"); reports a secret store or an INI file that
// cannot be written; "Configuración grabada correctamente." when all went.
// True when saved.
bool Graba(const Opciones& o, int empresa);

}  // namespace ExportaDuderea
