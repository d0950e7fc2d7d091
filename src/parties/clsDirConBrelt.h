#pragma once
// One row of the shared register of persons and addresses,
// Rakoval.dbo.DirCon, keyed by tax number (Dir_Nif) and address number
// (Dir_NDir). A caller loads a row with Cargar, reads or sets the fields and
// saves with Grabar, which inserts or updates by itself and normalises the
// fields on the way. Rows are never deleted: DardeBaja hides an address.
//
// The members that look up provinces, municipalities, postcodes and countries
// and the tax-number checks of the entry block live here too. Statements run on
// MMain::ConexionEmpresasCopia (the register), MMain::ConexionEmpresa,
// MMain::ConexionComun (tornal: postcodes, municipalities) and
// MMain::ConexionCOMUN (provinces, countries), values always bound.
// Address numbers are carried as plain integers.

#include "db/RecordSave.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <utility>
#include <vector>

class QObject;
class QWidget;

class clsDirConBrelt {
 public:
  // ---- fields (columns in brackets) ----
  bool Anadir = false;  // not stored yet: Grabar inserts
  // The address number is only a proposal (a new address of a known person):
  // Grabar takes the number under the numbering lock, keeping Ndir when it is
  // still free and the next free one otherwise, and leaves it in Ndir.
  bool NumeroNuevo = false;
  QString domicilio;    // street line put together on load
  int Ndir = 0;         // Dir_NDir
  QString Nif, Nie;
  QString Ape1, Ape2, Nombre, Nabre;
  QString NombreCompleto;
  QString Razon, Sig, Calle, Numero, Piso, Puerta, Escalera;
  QString CPostal, CProv, CMun, Provincia, Poblacion, Municipio, Pueblo;
  QString Pais, PaisN, Nacion;
  QString Telef, Movil, Fax, email;
  QString TipNif, PaiRes, CodZip;
  QString NifRep;
  int NDirRep = 0;
  bool Baja = false;
  QDateTime FinFRep;  // invalid: the empty date
  bool Principal = false;
  QString NomRep, Sigla, TipoNum, CalifNum, Bloque, Portal, DatComple, LNac, Web, Sexo;
  QDateTime FecNac;
  QString ConRep, DocRep, PF;
  QString TmpApe1, TmpApe2, TmpNombre;

  // ---- loading, saving, addresses ----
  // Loads address `ndir` of the tax number (-1: none in particular; several
  // active addresses let the user choose). 0 loaded (or a hidden row declined:
  // a new address of the same person), 1 nothing found, 2 nothing chosen.
  int Cargar(const QString& nif, int& ndir, const QString& pais = {}, QWidget* frmBase = nullptr,
             const QString& codCli = {}, int nDirEnv = 0);
  // The answers to the question of a hidden row ("La dirección del NIF: …
  // esta oculta. ¿Desea mostrarla nuevamente?") by tax number, asked by a
  // run before its unit of work (PreguntaOcultas). When set, Cargar takes the
  // answer from here and asks nothing: a tax number not there (its row
  // hidden meanwhile) is not shown again.
  using RespuestasOcultas = QHash<QString, bool>;
  const RespuestasOcultas* Respuestas = nullptr;
  // Asks, once per tax number of `nifs` whose address `ndir` is hidden,
  // whether to show it again; outside any unit of work.
  static RespuestasOcultas PreguntaOcultas(const QStringList& nifs, int ndir = 0);
  // Inserts or updates the row (Nif, Ndir). Two workstations saving the same
  // new person leave one row: an insert that meets the row written meanwhile
  // becomes an update for address 0, and takes the next free number for a
  // further address. A new address (NumeroNuevo) is always inserted, under
  // the number it takes then. For a record a window shows (RegistroMostrado)
  // the row it loaded (Cargar, CargaFila) is saved through the record save:
  // only the columns that differ from the row as read are written, and a
  // column changed meanwhile elsewhere where this one changed it too refuses
  // the whole save. Empty when saved; otherwise why nothing was written.
  QString Grabar();
  // Set by the address block of the record windows (CtrlDireccionLogica);
  // other callers write the whole row.
  bool RegistroMostrado = false;
  // The columns as the window showing the record names them (column,
  // caption): a refusal lists the fields so; a column not here by its name.
  std::vector<std::pair<QString, QString>> Titulos;
  bool MiraDireccionPrincipal();
  QString DameNumDir(const QString& nif);
  QString BuscaDireccion(const QString& nif, QWidget* frmBase, const QString& codCli, int nDirEnv);
  void AbrePantaDirecciones(const QString& nif);
  bool ExisteDireccion(const QString& nif, int ndir, const QString& pais);
  void MirarDireccionTraspaso();
  void DardeBaja();
  void Eliminar(const QString& nif) { Q_UNUSED(nif); }  // rows are never deleted

  // ---- tax numbers ----
  // Checks and completes the tax number in the control's "text"; False keeps
  // the user on the field.
  bool ValNCif(QObject* txt, const QString& tpai, bool msg);
  bool ValNCif(QString& texto, const QString& tpai, bool msg);
  static QString Cal_Ipf(const QString& midni, const QString& pais);

  // ---- provinces, municipalities, postcodes ----
  QString Bus_NomProvincia(const QString& valor);
  QString Bus_Provincia(QObject* codPro);
  QString Bus_Municipio(QString& cPro, QObject* codMun, int tipoPan, const QString& miNConn = {},
                        QObject* basu = nullptr);
  QString CargaMunicipio(const QString& codMun);
  QString CargaMunicipioFac(const QString& codPro, const QString& codMun);
  QString Bus_CodMun(const QString& cPro, const QString& nomMun, bool desdeFactu);
  QString DameCodMunicipio(QString& municipio);
  bool ComprobarCodigo(const QString& cpo = {});

  // ---- countries, names ----
  QString DameClavePais(const QString& codigo);
  QString DameCodigoPais(const QString& clave);
  void DescomponMeNombre();

  // Street types: code <-> abbreviation ("CL" <-> "CALLE"); empty when unknown.
  static QString SiglaDeSig(const QString& sig);
  static QString SigDeSigla(const QString& sigla);  // "CL" for anything else
  static QString SustituyeCaracter(QString texto, QChar buscado, const QString& reemplazo);
  // Residence keys 1..6 with their list texts.
  static QString TextoClaveResidencia(int clave);

  // ---- steps of loading and saving (public so that callers and tests use them) ----
  void CompruebaPersonaFisica(bool avisar);
  void CalculaNombreAbreviado();
  void SiglaDesdeSig();
  void SigDesdeSigla();
  // The record from the current row of `rs`, a row of the register with
  // every column, as Cargar maps the columns; the withdrawal mark is left off.
  void CargaFila(const db::Recordset& rs);

 private:
  void PreparaNuevaDireccion(const db::Recordset& rs);
  void DardeAlta(const QString& nif, int ndir);
  void GrabaCodigoPostal();
  QString EscribeFila(bool insertar);
  // The columns the save writes, from the fields.
  db::Record columnasFila() const;
  // The row as CargaFila read it (every column), its columns as the record
  // held them once loaded, and its key.
  db::Record filaLeida_, filaMostrada_;
  QString nifLeido_;
  int ndirLeido_ = -1;
};
