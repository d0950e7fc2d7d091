#pragma once
// An outside file handed to a C library is read in a child process: the
// program forks, the child reads under an address-space and a CPU-time
// limit and hands back what it read through a pipe, in frames; the parent
// takes each frame as it comes. A child that dies (a signal, a limit passed)
// or stops handing frames on for too long is killed and the reading refused
// with "El fichero <name> está dañado o no se puede leer": nothing the
// library did to the child's memory reaches the program. A child that does
// nothing at all for a while (forked while another thread of the program
// held a lock it then waits for) is killed sooner, and when it handed
// nothing on, a second child reads in its place.
//
//   aislado::Lee(ruta, presupuesto,
//                [&](aislado::Canal& c) { ... c.Envia(bytes); ... },   // in the child
//                [&](const QByteArray& b) { ... });                     // in the parent
//
// An exception the child's work throws (a std::exception) is thrown again
// in the parent as a std::runtime_error with its text, after the frames sent
// before it; std::bad_alloc stays a std::bad_alloc. The child touches no
// database: it ends with _exit, so nothing the parent holds is closed or
// flushed by it.

#include <QByteArray>
#include <QString>
#include <functional>

namespace aislado {

class Canal {
 public:
  explicit Canal(int fd) : fd_(fd) {}
  // One frame to the parent (blocks while the parent is behind).
  void Envia(const QByteArray& datos);

 private:
  friend void EnviaMarca(Canal&, char, const QByteArray&);
  int fd_;
};

struct Limites {
  qint64 memoria = 0;  // bytes the child may map above what the program maps now (0: its budget plus a margin)
  int cpu = 0;         // seconds of processor time (0: the default)
  int silencio = 0;    // seconds the parent waits for a frame (0: the default)
  int quieto = 0;      // seconds the parent waits for a frame from a child doing nothing (0: the default)
};

// The limits every reading takes unless a test sets others (0 restores the
// defaults: 600 s of processor time, 300 s without a frame, 20 s without a
// frame, processor time or a byte read or written by the child: stuck).
Limites& PorDefecto();

// The message of a file that could not be read: "El fichero <name> está
// dañado o no se puede leer".
QString Danado(const QString& ruta);

// Runs `hijo` in a child under the limits, `padre` for each frame it sends.
// `presupuesto`: the reader's byte budget; the child may map that much plus
// a fixed margin above the program's present size. Throws as said above.
void Lee(const QString& ruta, qint64 presupuesto, const std::function<void(Canal&)>& hijo,
         const std::function<void(const QByteArray&)>& padre);

// The largest peak of resident memory of the children that ended, in bytes
// (as wait4 reports each), for the tests that bound what a reading takes.
qint64 PicoDeLosHijos();
// Forgets the peaks measured so far (a benchmark's cases measured apart).
void OlvidaPicoDeLosHijos();

}  // namespace aislado
