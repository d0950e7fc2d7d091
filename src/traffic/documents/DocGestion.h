#pragma once
// What the procedure documents of a case file share without their widgets
// (de-registration, duplicate, extension, data request, miscellaneous
// requests and procedures): the opener's members, the one row of the
// document table under its key as column values, the Tag the opener reads,
// the fee questions, the save, the delete and the exit over the fee.
//
// The save writes the row and the case file's presentation date in one
// transaction. The document tables have no key of their own: the save takes
// the table's numbering lock and looks for the row again under it, so two
// workstations never insert two rows for one case file (the second is told
// and writes nothing); a stored row is written through db::saveRecord, only
// the columns the user changed, refused when another workstation changed
// them meanwhile.
//
//   frmDocDupliLogica l(MMain::ConexionBDEmpresa());
//   l.PonMiembro("Expediente", 120);  ...
//   l.Carga();                       // Tag "0" or the document's
//   l.pon("Dup_Jef", "LUGO");
//   if (!l.GrabaDocumento()) focus(l.Foco);

#include "db/Database.h"
#include "db/RecordSave.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/documents/ValorColumna.h"

#include <QAnyStringView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>
#include <utility>
#include <vector>

namespace documentos {

class DocGestionLogica {
 public:
  // How a column keeps its value.
  using Clase = ClaseColumna;
  struct Columna {
    const char* nombre;
    Clase clase;
    // The caption the window shows for its field (UTF-8).
    const char* titulo = nullptr;
  };

  DocGestionLogica(db::Connection& empresa, QString tabla, std::vector<Columna> columnas);
  virtual ~DocGestionLogica() = default;

  // What the opener sets ("Expediente", "Matricula", "CodCli", "Tipo" or
  // "TipoTramite", "PantaSiga", "ExpeSiga"); names without regard to case.
  void PonMiembro(const QString& nombre, const QVariant& valor);
  std::int32_t Expediente = 0;
  QString Matricula;
  QString CodCli;
  std::uint8_t Tipo = 0;
  bool PantaSiga = false, ExpeSiga = false;

  // The row: column -> value (texts, doubles, QDate, bool for the 1/0 marks).
  QVariantMap d;
  bool Nuevo = true;
  // The case file as Carga found it (ComunF12::IdentidadExpediente).
  db::Record ExpedienteLeido;
  QString Tag;
  // The fee as loaded and its column (empty: the document has no fee).
  QString TasaCargada;
  // The control the focus goes to after a failed check or save.
  QString Foco;

  QString texto(QAnyStringView col) const { return d.value(col.toString()).toString(); }
  double numero(QAnyStringView col) const { return d.value(col.toString()).toDouble(); }
  bool marca(QAnyStringView col) const { return d.value(col.toString()).toBool(); }
  QDate fecha(QAnyStringView col) const { return d.value(col.toString()).toDate(); }
  void pon(QAnyStringView col, const QVariant& v) { d[col.toString()] = v; }

  // Reads the row under the key (none: a new document, every column empty)
  // and sets Tag ("0" new, else TagExiste()).
  virtual void Carga();
  // The Tag of a stored document.
  virtual QString TagExiste() const = 0;

  // The two fee questions ("No ha rellenado la Tasa..." when empty, "No se
  // ha podido validar la Tasa..." when refused); false when answered No.
  static bool ValidaTasa(const QString& tasa);
  // Delete after "Está a punto de eliminar la Gestión actual ¿Desea
  // Continuar?" (the icon given): the row and the presentation date in one
  // transaction; Tag "0". True when deleted.
  bool Borra(int icono = 4 + 32);
  // The exit over the fee (ModTasas::AvisoTasaSinGrabar); then the fees
  // this window took and did not save go back.
  bool PuedeSalir(const QString& tasaEnCampo);
  // The fees this window took and has not saved (its fee field's).
  ModTasas::TasasVentana Tasas;
  // The picker kind of the document's fee field ("B", "V", "15"; its window
  // gives the field the same).
  virtual QString TipoTasa() const { return {}; }

  // The columns as the window captions their fields (a refusal names them
  // so); the columns' own captions unless a document's kind changes them.
  virtual std::vector<std::pair<QString, QString>> Titulos() const;

  const QString& Tabla() const { return tabla_; }
  const std::vector<Columna>& Columnas() const { return cols_; }

 protected:
  // The key's condition and its values ("Dup_Exp = ? AND Dup_Ref = ?").
  virtual QString Condicion() const = 0;
  virtual db::Params ValoresClave() const = 0;
  // The row as it stands, in the database's form, for the save.
  db::Record Editada() const;
  // Writes the row: an insert for a new document, else the changed columns;
  // then the presentation date, all in one transaction. False (said to the
  // user, Foco set) when another workstation stored or changed it meanwhile.
  bool Escribe(const QDate& presentacion);
  // The text of the first character(s) of a list's entry and back.
  static QString Codigo(const QString& entrada, int caracteres = 1) { return entrada.left(caracteres); }
  static int Indice(const QStringList& entradas, const QString& codigo, int caracteres = 1);

  db::Connection& c_;

 private:
  QString tabla_;
  std::vector<Columna> cols_;
  db::Record leida_;
};

// An entry of a list whose leading characters are the code (blanks aside);
// -1 when none.
int IndiceLista(const QStringList& entradas, const QString& codigo, int caracteres = 1);

}  // namespace documentos
