#pragma once
// The platform's FORMATO_GA file that every platform writer produces (the
// registrations, de-registrations, transfers, professional proofs and the tax
// form 620), and the standard rules by which an address-register row becomes
// the values of a person block.
//
// A writer hands its elements to the one run frame:
//
//   FormatoGA::Ejecucion e;
//   e.prefijo = "Matri";
//   e.carpeta = carpetaComoSeTecleo;           // "C:\EnlaceSiga"
//   e.gestoria = {nif, nombre, numero, codProv, poblacion};
//   e.escribe = [&] { ... if (!FormatoGA::Toma(n)) continue; MxmL::ElementoContenedor(...); ... };
//   FormatoGA::Genera(e);
//
// The frame checks the developer's tax number, creates the folder (one level),
// settles by the books the private files stopped runs left there, shows "PREPARANDO DATOS", reserves the file's name (the first free
// second from now, so two runs or two workstations never share it; nothing
// appears under it yet), writes root and header into the run's private file,
// runs the writer inside one transaction of the company connection, closes
// the document, records the file in the books' journal, commits and only then
// gives the file its name
// (ficheros::FicheroSaliente). The writer takes each case file with Toma and
// leaves out the ones another run took meanwhile; its warnings (Aviso) are
// shown, in their order, once the unit of work ended. On any error nothing is
// committed, no file is left and the error is shown.

#include "db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace Mod620 {

// CABECERA / DATOS_GESTORIA with NIF, NOMBRE, PROFESIONAL (five digits at
// least) and PROVINCIA (the key of the province code). The town is not written.
void EscribeCabeceraGestoria(const QString& nif, const QString& nombre, const QString& profesional,
                             const QString& codigoProvincia, const QString& poblacion);

}  // namespace Mod620

namespace FormatoGA {

// ---- the standard rules of the person blocks -----------------------------------
// dd/mm/yyyy of a natural person's birth date; empty for a missing date (null,
// 1900 or earlier) and for anyone who is no natural person.
QString FechaNacimiento(const QString& nif, const QVariant& fechaNacimiento);
// The sex code of a natural person (MExpGest::CodigoSexo); "X" for anyone else.
QString Sexo(const QString& nif, const QString& sexo);
// The number goes to NUMERO_DIRECCION, or to KM_DIRECCION when the kind of
// number is "KM"; a number that is no number gives "0"; both cut to 5.
void NumeroYKilometro(const QVariant& numero, const QString& tipoNumero, QString& numeroDireccion,
                      QString& kilometro);
// The town, or the catalogue's name when the last three characters of the
// municipality code give a number other than 0; cut to 24.
QString Municipio(const QVariant& codigoProvincia, const QString& codigoMunicipio, const QString& poblacion);
// The key of a province code (null read as 0); "LU" when there is none.
QString Provincia(const QVariant& codigoProvincia);
// Warns of an "&" in the joined name and then in the company name.
void CompruebaNombre(const QString& ape1, const QString& ape2, const QString& nombre, const QString& razonSocial,
                     std::int32_t expediente);

// dd/MM/yyyy of a date as QDate::toString gives it (empty for an invalid
// date), its digits made here for the years 1 to 9999.
QString DiaMesAno(const QDate& d);

// ---- the code tables of a run -----------------------------------------------------
// A writer asks the same few keys again for every case file (street types,
// province keys, municipality names, fee types). While a Tablas object lives
// (a writer keeps one for its run), each answer is read once and kept until
// it goes; without one every call reads. An answer that throws is not kept.
class Tablas {
 public:
  Tablas();
  ~Tablas();
  Tablas(const Tablas&) = delete;
  Tablas& operator=(const Tablas&) = delete;

 private:
  bool propia_;
};
// What `lee` gives for that key: read once while a Tablas lives.
QVariant Recuerda(const QString& clave, const std::function<QVariant()>& lee);
// Mod620::ClaveSigla, Mod620::ClaveProvincia, Municipio and Provincia above,
// Mod620::ProvinciaTramite, Mod620::PoblacionEmpresa, MExpGestMat::TipoTasa,
// MExpGestTrans::NombreMunicipio and MExpGest::NumeroDocumento through those
// kept answers.
// A street type or a province whose catalogue row has no key throws
// SinClave (the run writes no file) instead of giving an empty key.
QString ClaveSiglaTabla(const QString& sigla);
QString ClaveProvinciaTabla(std::uint8_t codigo);
// Thrown for a catalogue row without the key a platform file carries: what()
// names the case file the run was writing (EnCurso), the catalogue and the code.
class SinClave : public std::runtime_error {
 public:
  SinClave(const QString& catalogo, const QString& codigo);
};
// The case file a run writes now, named by SinClave; Toma sets it.
void EnCurso(std::int32_t expediente);
QString MunicipioTabla(const QVariant& codigoProvincia, const QString& codigoMunicipio, const QString& poblacion);
QString ProvinciaTabla(const QVariant& codigoProvincia);
QString ProvinciaTramiteTabla(std::int32_t expediente, const QString& tipo);
QString PoblacionEmpresaTabla();
QString TipoTasaTabla(const QString& tasa, const QString& tramite);
QString NombreMunicipioTabla(std::uint8_t provincia, const QString& municipio, QString& pueblo);
QString NumeroDocumentoTabla(const QString& tipo, std::int32_t expediente);
// Today's date (MExpGest::Ahora) taken once for the run: every case file of
// one file carries the same creation and presentation date.
QDate HoyTabla();
// The document row of one case file that a block read, for the later blocks
// of the same case file: while a Tablas lives GuardaDocumento keeps it (in
// place of the one kept before) and DocumentoGuardado gives it for that case
// number; null otherwise.
void GuardaDocumento(std::int32_t expediente, std::shared_ptr<const db::Recordset> fila);
std::shared_ptr<const db::Recordset> DocumentoGuardado(std::int32_t expediente);

// ---- the run -------------------------------------------------------------------
struct Gestoria {
  QString nif;
  QString nombre;
  QString profesional;
  QString codigoProvincia;
  QString poblacion;
};

struct Ejecucion {
  QString prefijo;          // "Matri", "Baja", "Trans", "JustP", "Mod620"
  QString carpeta;          // as typed (a Windows path or one of this machine)
  Gestoria gestoria;
  bool conCabecera = true;  // the CABECERA block after the root
  bool raizDesnuda = false; // FORMATO_GA without FechaCreacion
  std::function<void()> escribe;  // the writer's elements, between header and root end
};

// The full local path of the file written; empty when the run did not start
// or failed (the reason was shown). A run whose case files were all taken by
// another one writes no file; one that left some out says how many.
QString Genera(const Ejecucion& ejecucion);

// Inside the writer: takes a case file for this file by one update
// conditional on its mark and its take stamp (Expedien.Exp_TomaEnv) as the
// selection read them (`sello`, its column TomaSel; without it, as read now in
// the run's unit); the stamp moves on. In states 0, 3 and 4 it is marked as
// presented (as MExpGest::MarcaPresentado, with `hoy`), its mark cleared;
// other states keep theirs. False when another run took it meanwhile: the
// writer leaves it out of the file.
bool Toma(std::int32_t expediente, const QDateTime& hoy, const QVariant& sello = {});
bool Toma(std::int32_t expediente, const QVariant& sello = {});  // today as the run took it (HoyTabla)
// The take stamp of the selection's current row (its column TomaSel); null
// QVariant for a selection without it.
QVariant Sello(const db::Recordset& seleccion);
// A row a writer took (true) or found taken by another run (false) by its own
// conditional update, counted as Toma counts; gives `tomado` back.
bool Cuenta(bool tomado);
// A writer's warning: kept while a run's unit of work is open and shown, in
// order, once it ended; shown at once outside a run.
void Aviso(const QString& texto, int estilo, const QString& titulo = {});
// Settles by the company's books the private files stopped runs left in that
// local folder (ficheros::AsientaYAvisa), asking nothing: a recorded one placed, an
// unrecorded one removed; what could not be placed is said. False when the
// books could not be read (the reason shown).
bool AsientaRestos(const QString& carpetaLocal);
// The path as the user finds it on this machine (the message of a run).
QString Mostrada(const QString& ruta);
// Thrown inside a run's unit when another workstation took meanwhile every
// case file the run selected (`dejados` of them): the unit rolls back, no
// file is written, and what() is the notice that says so, counted. Not a
// failure: EstiloDe gives it the style of a notice.
class TodosTomados : public std::runtime_error {
 public:
  explicit TodosTomados(int dejados);
};
// The style a run's exception is shown with: a notice for TodosTomados, an
// error otherwise.
int EstiloDe(const std::exception& e);

}  // namespace FormatoGA
