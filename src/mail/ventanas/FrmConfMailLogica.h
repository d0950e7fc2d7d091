#pragma once
// The logic of "Configuración del gestor de correo electrónico" (FrmConfMail):
// how this program sends mail for the user and one company. Four options:
// 0 none, 1 the desktop's mail program, 2 an SMTP account typed here, 3 the
// application launcher's settings. Saving writes (or, for option 0, deletes)
// the user's row of ConfMail in catalog "empresas"; the account password goes
// to the workstation's secret store and the row's Password column stays empty.

#include "db/RecordSave.h"
#include "mail/GestionCorreo.h"

#include <QString>
#include <cstdint>

class FrmConfMailLogica {
 public:
  struct Pantalla {
    int OpcMail = 0;
    bool ChkVisMsg = false;
    QString TxtMail, TxtSmtp, TxtPto;
    bool ChkSsl = false;
    QString Txtusu, TxtPass;
  };

  std::int16_t CodEmp = 0;
  Pantalla p;
  GestionCorreo::ConfiguracionCorreo Configuracion;
  // The user's own row as loaded (empty: none); a save of that row writes
  // only the settings changed since and is refused ("modificado por otro
  // usuario") where another workstation changed one of them meanwhile.
  db::Record Leida;

  bool FOutlookVisible() const { return p.OpcMail == 1; }
  bool FConfManualVisible() const { return p.OpcMail == 2; }

  // The window's load: the settings in force for the user and CodEmp.
  void Carga();
  // The presets of the public mail services the typed address names (first
  // match wins); true when one was applied.
  bool AplicaPreset();
  // Option 2 only: the objectName of the first empty field, after showing its
  // message; empty when everything needed is there.
  QString ValidaDatos();
  // Checks, then writes the row (and the password) in one transaction. True
  // when saved (the window then closes). Refused (the row changed, created or
  // deleted meanwhile): `Leida` becomes the row as stored now and `p` shows it
  // where this window changed nothing, so the next save writes only what was
  // changed here.
  bool Graba();
};
