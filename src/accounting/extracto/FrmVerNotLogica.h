#pragma once
// "Visor de Notas": the note of an account (Cta) or of a journal entry (Apte)
// of the linked accounting company, shown, saved, deleted and printed. The
// window (FrmVerNot) only shows what this holds; the note is stored through
// ModExtracto's notes routines, under the company's accounting program code
// for loading, saving and deleting alike.

#include <QString>
#include <cstdint>
#include <memory>

namespace reports {
class Report;
}

class FrmVerNotLogica {
 public:
  // Set by the opener.
  std::int32_t Apte = 0;
  int Ejer = 0;           // the entry's fiscal year; 0 the working year
  QString Cta;
  QString NomCta;
  QString Desde;

  QString Texto;          // the note box
  QString TextoCargado;   // the note as last loaded or saved
  bool NotaNueva = true;  // no stored note: the next save inserts

  // "Notas de la Cuenta <Cta> - <NomCta>" or "Notas del apunte ".
  QString Titulo() const;
  // Delete and print need a stored note.
  bool HayNota() const { return !NotaNueva; }
  bool Cambiada() const { return Texto != TextoCargado; }

  void CargaNota();
  // Saves a changed text. A note removed meanwhile from another window is
  // not written over: the user is told, the text stays and the next save
  // stores it anew. True when the text is stored.
  bool GuardaNota();
  // Asks first; true when deleted (the box is then empty).
  bool BorraNota();
  // Leaving the box or closing the window: asks "¿Desea Guardar los Cambios
  // de las notas?" when the text changed, and saves on Yes.
  void OfreceGuardar();

  // The printout: company, title and the current text (saved or not), through
  // the report definition "VerNotas.rpt".
  std::unique_ptr<reports::Report> Impresion() const;

  static QString Empresa();
  static QString Aplicacion();
};
