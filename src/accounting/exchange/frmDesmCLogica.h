#pragma once
// Unmarking of posted invoices ("Desmarcar Zerorivu Contabilizadas."): after
// the deletion key, every invoice header of a range of series, numbers and
// dates loses its posting marks in one statement (Fac_EstCon "N"; the
// expense copy "T" becomes pending "G", anything else none). The accounting
// company's entries stay as they are.

#include <QDate>
#include <QString>
#include <functional>

class frmDesmCLogica {
 public:
  struct Pantalla {
    QString txtSerI, txtSerF, txtNFacI, txtNfacF, txtFecI, txtFecF;
    QString Foco;
  };
  Pantalla P;
  // The series picker on a box's text: the code chosen or the empty text.
  std::function<QString(const QString& texto)> EligeSerie;
  // The deletion-key prompt: true when the key was given.
  std::function<bool()> PideClave;
  std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

  void ParametrosPorDefecto();
  // Field 1 the first series, 2 the last; todos checks both.
  bool ValidaCampo(int campo, bool todos);
  // The unmarking: false when the series check kept the window open; true
  // when the window is to close (key given or not). Throws db::Error when
  // the statement fails.
  bool Desmarca();
};
