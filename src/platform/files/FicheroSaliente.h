#pragma once
// Files that leave the office (platform and tax files, bank files, forms and
// contracts sent on): each is written under a private name in its own folder
// and takes its final name only after the unit of work that records it has
// committed. A run that stops at any point leaves no file under a final name
// that the books do not know, and no empty file reserving a name.
//
//   ficheros::Asienta(c, carpeta);             // first: what stopped runs left there
//   ficheros::FicheroSaliente f(destino);      // reserves destino, nothing under its name yet
//   {
//     db::Transaction t(c);
//     ... escritor(f.privado()) ...            // the writer writes the private file
//     f.anota(c, "Baja");                      // the books record the file
//     t.commit();
//   }
//   f.coloca(c);                               // the final name, after the commit
//
// The private file is "<folder>/.<name>.parcial". It is created exclusively
// and held by an advisory lock while its object lives, so no other run, of
// this process or of another one, reserves the same final name meanwhile; the
// lock goes with the process, so the private file of a run that was stopped
// is unheld.
//
// The books decide what becomes of it. The unit of work that records what the
// file holds (case files sent, marks cleared, a remittance generated) also
// writes the file's row in the company's journal of outgoing files (FicSal:
// computer's name and install id, program instance, kind, final path, private path, mode, run); the
// placement clears the row. The books are shared by the office's computers,
// the folders are each computer's own (one path may be a different folder on
// each), so a row is judged only by the computer that wrote it: by its
// install's id, never by its name (two computers may clean to one name).
// Before a run writes into a folder, and when the program opens a company,
// Asienta settles every unheld private file there without a question: one
// whose row of this computer committed is placed (under the next free name
// when its final name is taken and it may not replace it, said naming both),
// one without a row is removed. A placement that fails is said naming the
// file, and tried again at the next settling. A row of this computer whose
// private file is gone is cleared; when its final file is gone too, that is
// said as an error (what the file held stands as sent). A private file
// recorded by another computer (a folder both reach) or by other books
// (another company writing into the same folder; the file carries their name
// as an extended attribute, or in a side file "<private name>.libros" where
// the file system keeps none) is left to their settling.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace db {
class Connection;
}

namespace ficheros {

// A reservation or placement that cannot be made; texto() is the message for
// the user, naming the file.
class Error : public std::runtime_error {
 public:
  enum class Causa {
    Existe,      // the final name is taken and the reservation may not replace it
    EnCurso,     // another run holds the private file of that name now
    Resto,       // a stopped run left the private file of that name
    Sistema,     // the file system refused (rights, space, a missing folder)
  };
  Error(Causa causa, const QString& texto);
  Causa causa() const { return causa_; }
  const QString& texto() const { return texto_; }

 private:
  Causa causa_;
  QString texto_;
};

enum class Modo {
  Nuevo,      // the final name must be free; placing never replaces a file
  Reemplaza,  // a file under the final name is replaced at once when placing
};

// The private name of a final path (same folder).
QString NombrePrivado(const QString& destino);
// Gives the file `privado` the name `destino` (same folder), never over a
// file there (a link to nothing included): false, errno as the system set it
// (EEXIST: the name is taken), on failure.
bool DaNombreSinReemplazar(const QString& privado, const QString& destino);
// This computer's cleaned name: its name (identidad::NombreEquipo) in
// letters and digits, upper case (as the program's cleaned computer name).
// Rows and marks name the computer by its install's id and its name.
QString Equipo();
// The books (catalog) a private file says record it; empty when none.
QString LibrosDe(const QString& privado);
// The computer a recorded private file says recorded it: its name (as it is
// shown; the cleaned name in a mark older than install ids) and its install's
// id (empty in such a mark); empty both when it says none.
QString EquipoDe(const QString& privado);
QString IdEquipoDe(const QString& privado);
// Whether a row or a mark naming the computer `id` (an install's id) named
// `nombre` is this computer's: by the id when there is one, else (rows and
// marks written before ids) by the cleaned name.
bool EsDeEsteEquipo(const QString& id, const QString& nombre);

// One lock for a run that writes many files into one folder (a 576 of
// thousands of registrations): the private files reserved through it keep no
// descriptor each, so the run stays within the open-file limit; its lock file
// in the folder ("<folder>/.<random>.ejecucion", held while the object lives,
// naming them) makes them a live run's to every other run and settling. It
// must outlive the files reserved through it; a stopped run's lock file holds
// nothing and the settling removes it.
// A file of such a run that replaces one under its final name (the fixed
// names of a batch and its payment file) is marked as not presented yet when
// it takes its name, as a settling marks what it places, and the marks of
// the run's files go only once the run has placed every file it reserved: a
// run stopped between two placements leaves each file it placed marked, so
// the next run refuses to write over any of them (AsientaAntesDeEscribir).
class Ejecucion {
 public:
  explicit Ejecucion(const QString& carpeta);  // throws Error (Sistema)
  ~Ejecucion();
  Ejecucion(const Ejecucion&) = delete;
  Ejecucion& operator=(const Ejecucion&) = delete;
  // Names `privado` (a private file of its folder) as held by the run.
  void retiene(const QString& privado);

 private:
  friend class FicheroSaliente;
  // A file reserved through the run took its name (its mark `marca` left
  // beside it when not empty), or was given up unplaced.
  void colocado(const QString& marca);
  void dejado();
  void quitaMarcasSiTermino();
  QString carpeta_, ruta_;
  int fd_ = -1;
  int pendientes_ = 0;  // reserved through the run and not placed yet
  QStringList marcas_;
};

class FicheroSaliente {
 public:
  // Reserves `destino` (a local path whose folder exists). Throws Error when
  // it cannot: Existe (Modo::Nuevo and the file is there), EnCurso, Resto or
  // Sistema. Given a run's lock of its folder, the file is held by it, not
  // by a descriptor of its own.
  explicit FicheroSaliente(const QString& destino, Modo modo = Modo::Nuevo, Ejecucion* ejecucion = nullptr);
  // Not placed: the private file is removed (a run that failed or was
  // refused before recording it leaves nothing). One recorded (anota) or
  // whose placement failed stays for the next settling, which places it when
  // its row committed and removes it when it did not: the object keeps no
  // connection to ask the books with. A run that knows its unit rolled back
  // calls descarta().
  ~FicheroSaliente();
  FicheroSaliente(const FicheroSaliente&) = delete;
  FicheroSaliente& operator=(const FicheroSaliente&) = delete;

  const QString& destino() const { return destino_; }
  // Where the writer writes: the private file, empty at first.
  const QString& privado() const { return privado_; }

  // Writes the whole content into the private file, replacing what it had.
  void escribe(const QByteArray& datos);
  // The private file's size now.
  qint64 tamano() const;

  // Inside the unit of work that records what the file holds: writes the
  // file's row in the journal of `libros` (replacing a row of the same
  // private name a placed run may have left). `tipo` says what the file is
  // ("Matri", "Remesa", "576"...). The placement clears the row.
  void anota(db::Connection& libros, const QString& tipo);

  // Gives the private file its final name (after the commit), flushed to the
  // disk; a recorded file's journal row is cleared through `libros` (the
  // books it was recorded in), which a recorded file must be given. Throws
  // Error (Existe when Modo::Nuevo finds the final name taken meanwhile,
  // Sistema otherwise); the private file then stays where it is, its row
  // with it, for the next settling.
  void coloca();
  void coloca(db::Connection& libros);
  // Removes the private file now (the run gave up before its commit).
  void descarta();
  bool colocado() const { return colocado_; }

 private:
  void colocaYa();
  QString destino_;
  QString privado_;
  Modo modo_;
  int fd_ = -1;
  bool reservado_ = false;
  bool anotado_ = false;
  bool colocado_ = false;
  bool intentado_ = false;
  Ejecucion* ejecucion_ = nullptr;
};

// Copies the file `origen` whole into `salida`'s private file and checks the
// copy against it (same bytes); false when it cannot be read, written or the
// two differ. Nothing is placed.
bool CopiaComprobada(const QString& origen, FicheroSaliente& salida);

// A file no books record (an export, a signed e-invoice, a workbook) is
// written by files/Escritura.h, which places it once its reader accepts it.

// Reserves the first of `candidatos` that is free (no file under its name, no
// private file of another run, live or stopped) in Modo::Nuevo. Throws Error
// (the last cause met) when none is.
std::unique_ptr<FicheroSaliente> ReservaPrimerLibre(const QStringList& candidatos);
// The same over `cuantos` candidates, each named by `candidato` (from 0)
// only when the ones before it were taken.
std::unique_ptr<FicheroSaliente> ReservaPrimerLibre(int cuantos, const std::function<QString(int)>& candidato);

// A private file left by a run that stopped: no live run holds it.
struct Resto {
  QString privado;   // its path now
  QString destino;   // the final path it was meant for
  qint64 tamano = 0;
  QDateTime fecha;   // last written
};

// The private files of `carpeta` (a local folder) that no run holds now,
// oldest first.
std::vector<Resto> Restos(const QString& carpeta);
// The same, only those meant for `destino`.
std::vector<Resto> RestosDe(const QString& destino);
// Removes a leftover private file; false when it could not (another run
// took it meanwhile, or the file system refused).
bool QuitaResto(const Resto& resto);
// Places a leftover private file under its final name, where the books hold
// that file as generated. Throws Error as FicheroSaliente::coloca does.
void ColocaResto(const Resto& resto, Modo modo = Modo::Nuevo);

// Whether `ruta` names the private file of an outgoing file: a writer then
// writes it in place (same file, truncated), never by a new file renamed over
// it, so the run's lock stays on what it writes.
bool EsPrivado(const QString& ruta);

// For the tests of a run stopped between its commit and its placement: called
// with the final path just before each placement (none when empty).
void PonAntesDeColocar(std::function<void(const QString& destino)> antes);

// ---- the journal of outgoing files --------------------------------------------
// What one settling did.
struct Asiento {
  QStringList colocados;   // final paths placed
  QStringList quitados;    // private files removed (no committed row)
  QStringList avisos;      // for the user: a file placed under another name
  QStringList fallos;      // for the user, as errors: a placement that failed (tried again next time)
};
// The message that tells the files a settling placed (empty when none).
QString TextoColocados(const Asiento& asiento);
// Settles the unheld private files of `carpeta` (a local folder) by the
// journal of `libros`, and clears the rows of that folder whose private
// file is gone (placed by a run stopped before it cleared its row). Asks
// nothing. Throws db::Error when the journal cannot be read.
Asiento Asienta(db::Connection& libros, const QString& carpeta);
// The same for every folder the journal names (at the program's start);
// this computer's rows are written with the name it has now first (a
// computer renamed since). Every settling keeps the name the journal gives
// each computer's id: a refusal of another computer's leftover names it so.
Asiento AsientaTodo(db::Connection& libros);
// Asienta (AsientaTodo when `carpeta` is empty) told to the user through the
// message seam, asking nothing: the files placed, a file placed under
// another name, a placement that failed (naming the file, as an error). A
// journal that cannot be read is said too and gives false.
bool AsientaYAvisa(db::Connection& libros, const QString& carpeta, const QString& titulo = {});
// The settling of a run that writes fixed names (`nombres`, file names of
// `carpeta`, compared without regard to case): told as AsientaYAvisa tells
// it, except the committed files it placed under one of those names, which
// it returns unsaid, with every file under one of those names still marked
// as not presented (placed by an earlier settling, or by a run stopped
// before it placed all its files): the run stops before it replaces them,
// naming them.
// Empty (nothing said) when the journal cannot be read, which is said.
std::optional<QStringList> AsientaAntesDeEscribir(db::Connection& libros, const QString& carpeta,
                                                  const QStringList& nombres, const QString& titulo = {});

}  // namespace ficheros
