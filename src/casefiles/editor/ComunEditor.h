#pragma once
// The small helpers every source of the case-file editor uses: texts in
// UTF-8, the company connection and the program's error and information
// messages under the application's title.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <QString>

namespace casefiles::comun {

inline QString u(const char* s) { return QString::fromUtf8(s); }
inline db::Connection& bd() { return MMain::ConexionBDEmpresa(); }
inline void error(const QString& texto) { seam::message(texto, 16, MMain::TituloAplicacion); }
inline void informa(const QString& texto) { seam::message(texto, 64, MMain::TituloAplicacion); }

}  // namespace casefiles::comun
