#pragma once
// The fee stock against every stored document column that names a fee: a
// fee of FicTasas is held by a case file (Fic_Expe other than 0) exactly
// while one document column of that same case file names it (fee numbers
// compared without the blanks around them and without case). A fee a window
// took under its provisional number (below 0) and has not saved is named by
// no document yet: it is held rightly while its holder (Fic_Proceso,
// ComunF12::TitularTasa) is a live run and that number is that run's alone.
// The traffic, case-file, maintenance and invoicing suites run it after
// every test whose company has fee rows
// (InvarianteTasas.cpp registers it); a test that leaves the stock broken on
// purpose is listed there, in one place.

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace invariante_tasas {

// Whether a run of another computer (its install id and run id, in
// hexadecimal) still runs, as the caller knows it: this computer tells only
// its own runs (identidad::EstadoEjecucion), so without it another
// computer's hold under a provisional number counts as a dead run's.
using OtraViva = std::function<bool(const QString& equipo, const QString& ejecucion)>;

// One line per fee that breaks it, saying which fee and how ("fee T100 held
// by 14, named by DocMat.Mat_Tasa of 15"); empty when the stock and the
// documents agree or the company has no fee rows.
QStringList Incoherencias(db::Connection& empresa, const OtraViva& otraViva = {});

// Installs the check at the close of the test company (EmpresaPrueba.h):
// the failing fees are reported as the running test's failure.
void Instala();

}  // namespace invariante_tasas
