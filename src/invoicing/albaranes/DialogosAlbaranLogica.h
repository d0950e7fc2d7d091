#pragma once
// The small prompts of delivery notes without their widgets: the marking of
// notes for invoicing (frmSelAlb), the invoicing prompt of the shown note
// (frmGFacAlb) and the plate prompt (frmPedMatriculaAlb). Statements run on
// the company connection with their values bound.

#include "db/RecordSave.h"
#include <QDate>
#include <QString>
#include <optional>
#include <cstdint>
#include <vector>

namespace Albaranes {

class frmSelAlbLogica {
 public:
  QString Tipo = QStringLiteral("A");
  std::int32_t CliI = 1, CliF = 999999, NAlbI = 1, NAlbF = 999999;
  QDate FecI, FecF;
  bool HayDatos = false;  // out

  QString Caption() const;
  // The list: open notes of the ranges, every year, by name and number.
  struct Fila {
    std::int32_t cliente = 0;
    QString nif, nombre;
    QDate fecha;
    std::int32_t numero = 0;
    QString serie, marca;
  };
  std::vector<Fila> Filas;
  int fila = 0;
  void Carga();
  // Enter or a double click: the mark of the current row turned over, in the
  // row of the year of the note's date.
  void Marca();
  // "Salir": whether any header at all is marked.
  void Salir();
};

class frmGFacAlbLogica {
 public:
  QString Serie, Tipo = QStringLiteral("A");
  std::int32_t TxtNfac = 0;
  QDate txtFecAlb;
  bool chkImpFac = false;
  QString Tag;

  QString Caption() const;
  void Carga(const QDate& hoy = QDate::currentDate());
  void ProponeNumeroDuderea();
  // "Aceptar": 0 accepted (Tag empty), 1 a date outside the working year or
  // an earlier invoice with a later date,
  // 2 the number is taken (the next one proposed).
  int Aceptar();
  void Salir() { Tag = QStringLiteral("Esc"); }
};

// "Impresión de Albaranes": every note of three ranges printed through the
// invoice generation's note printing (kinds 1 screen, 2 printer, 5 PDF by
// e-mail).
class FrmImpAlbLogica {
 public:
  QString Tipo = QStringLiteral("A"), TpAlb = QStringLiteral("C"), TipoAlba;
  QString txtAlb[2], txtCli[2];
  QDate Txtfec[2];
  bool chkOcultaImportes = false;

  struct Textos {
    QString caption, titulo, seleccion, albI, albF, cliI, cliF;
  };
  Textos Rotulos() const;
  void ValoresIniciales();
  // -1 when the ranges hold numbers, else the field at fault: 0/1 the number
  // bounds, 2/3 the party bounds.
  int ValidaRangos() const;
  // False when a range was not a number (nothing printed).
  bool Imprimir(int salida);
};

// The plate written into the client note of the working year, as typed,
// through the record save against `leida` (the plate the note showed; none:
// written whatever is stored): a plate changed meanwhile at another
// workstation refuses it. `nota`: the note's identity as the dialog read it
// (IdentidadNota): another note made under the number since is refused, said.
// Returns the refusal to show, empty when saved.
QString GrabaMatricula(std::int32_t nalb, const QString& tipo, const QString& matricula,
                       const std::optional<QString>& leida, const db::Record& nota);
// The identity (Alb_RegId) of the client note of the working year; empty when there is none.
db::Record IdentidadNota(std::int32_t nalb, const QString& tipo);

}  // namespace Albaranes
