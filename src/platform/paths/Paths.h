#pragma once
// Windows-era paths ("c:\tornalw\IniTor.ini", "<base>\datos\...") mapped onto
// one root folder of this machine. File and folder names keep their spelling;
// existing entries are found without regard to letter case, as Windows did.

#include <QString>

namespace paths {

// The root folder: $MORVAN_ROOT when set, else the "RootFolder" setting, else
// ~/Morvan. Drive "c:" is the root itself; another drive letter X is <root>/X.
QString root();
// Overrides the root for this process (tests).
void setRoot(const QString& folder);

// Maps a Windows path (drive letter, backslashes) or a path already local to
// this machine. Each existing component is matched without regard to case;
// missing components keep the spelling given. ".." never leads above the
// drive's folder (the root for "c:", "/" for a local path).
QString local(const QString& windowsOrLocalPath);

// The maker's folder "c:\tornalw".
QString tornalw();

// Joins a folder and a name with the local separator.
QString join(const QString& folder, const QString& name);

// Finds an existing entry of a folder whose name matches without regard to
// case; returns the full path, or folder/name spelt as given when none exists.
QString findNoCase(const QString& folder, const QString& name);

// Makes a local folder whose parent exists, unless it is there already; true
// when the folder is there afterwards, also when another workstation made it
// at the same moment.
bool makeFolder(const QString& localFolder);

}  // namespace paths
