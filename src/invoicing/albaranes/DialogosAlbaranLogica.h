#pragma once
// The small prompts of delivery notes without their widgets: the marking of
// notes for invoicing (frmSelAlb), the invoicing prompt of the shown note
// (frmGFacAlb) and the plate prompt (frmPedMatriculaAlb). Statements run on
// the company connection with their values bound.

#include <QDate>
#include <QString>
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
  // "Aceptar": 0 accepted (Tag empty), 1 an earlier invoice has a later date,
  // 2 the number is taken (the next one proposed).
  int Aceptar();
  void Salir() { Tag = QStringLiteral("Esc"); }
};

// The plate written into the client note of the working year, as typed.
void GrabaMatricula(std::int32_t nalb, const QString& tipo, const QString& matricula);

}  // namespace Albaranes
