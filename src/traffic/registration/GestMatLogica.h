#pragma once
// "Matriculaciones", the registration case window, without widgets: the
// values the window shows (`Pantalla`), its four states and toolbar, the
// load of a case file by number, navigation over registrations, the checks
// before a save, the save itself, the registration and circulation taxes,
// the transport-certificate notice, the side-panel marks and summaries, the
// provisional number of a fee, the notes and the document manager's
// arguments.
//
// The save writes the header, the registration row, the fees moved from the
// provisional number, the vehicle's dates and the client's label letters in
// one db::Transaction (the new number taken inside it): a failing write
// leaves every table as it was. A stored row changed meanwhile by another
// workstation where this window changed it is refused with the shared
// "modificado por otro usuario" message, nothing written.

#include "casefiles/editor/EditorExpediente.h"
#include "db/Database.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/registration/ClsModExpediente.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace registro {

// What the window shows: one value per control or window variable.
struct PantallaGestMat {
  // header
  QString txtExpediente = QStringLiteral("0"), txtCodCli, txtNif, Txtnomc, txtMatricula, txtMarca, Txtmodelo, txtLet;
  int cmbTramite = -1, Cmbestado = 0;  // selected index
  QStringList Tramites, Estados;
  QDate txtFInicio, txtFFin, txtFecPres;
  QString TxtnfacT, txtEjer;
  // registration
  QDate txtFMat, txtFCadITV, txtFecOper;
  int CmbSer = 0, CmbProc = 0, CmbMedioTrans = 0, CmbTVeh = 0, CmbVNuevo = 0, cmbCausaImp = 0, Cmbfpago = 0;
  bool chkExento = false, chkNSujeto = false, chkVehImp = false, chkCambDom = false, chkRenting = false,
       chkFamNum = false;
  QString txtClaveF, txtClExen, txtBanco, txtCuenta, txtJefatura, txtCProv, txtNVend, txtNDirV, txtTasa, txtCAdmon,
      txtNRC, txtNTarj, txtMMCad, txtAACad, txtCEMAgricola, txtCEMat;
  double txtBImpo = 0, txtGravamen = 0, txtTarTri = 0, txtNTrim = 0, txtDeduc = 0;
  double txtBIRed = 0, txtCuota = 0, txtCaIng = 0, txtAIngAy = 0;  // computed
  QString Txtnotas;
  // window variables
  QString DesGest, FacAgr, SerFac, CAviso = QStringLiteral("0");
  std::int32_t CodCola = 0, CodCliFac = 0;
  QDateTime FAvi;
  QString Nif2, Nif3, NifA, NifC;
  std::uint8_t NDir2 = 0, NDir3 = 0, NDirA = 0, NDirC = 0;
  QDateTime FIniA, FFinA, FIniC, FFinC;
  // state of the window
  std::array<bool, 12> botones{};  // ToolFac buttons 1..12 (index 0 = button 1)
  std::array<bool, 3> pestanas{true, false, false};
  bool cabeceraHabilitada = true, opciones = false, notasMarcadas = false;
  // The exemption and no-subjection key fields in the tab order (exempt or
  // not subject ticked).
  bool clavesEnOrden = false;
  std::array<bool, 5> panelMarcado{};  // Cotitulares, Arrendatario, CondHabitual, DatosDudereacion, Avisos
  QString certificado;                 // the vehicle balloon's text; empty: hidden
  int imagenDocumentos = 24;
};

class GestMatLogica {
 public:
  // The combos' entries, in order.
  static const QStringList& Servicios();
  static const QStringList& Procedencias();
  static const QStringList& MediosTransporte();
  static const QStringList& TiposVehiculo();
  static const QStringList& VehiculosNuevos();
  static const QStringList& CausasImponible();
  static const QStringList& FormasPago();
  static const QStringList& EstadosExpediente();
  // The first entry whose first character is the value's first character
  // (no regard to case); 0 when none; -1 for an empty list.
  static int BuscaEnLista(const QStringList& l, const QString& valor);
  // The code of an entry: the text before the first "-", trimmed.
  static QString CodigoEntrada(const QString& entrada);

  // ToolFac 1..12 by editable and new.
  static std::array<bool, 12> EstadoBotones(bool editable, bool nuevo);
  static float TipoGravamen(std::uint8_t combustible, std::int32_t cc);
  static QString TrimestresMatriculacion(const QDate& fecha);
  // The vehicle balloon's text; empty when no certificate is needed.
  static QString TextoCertTrans(const QString& plazas, double pma, double carga);
  // The side-panel summary ("T", "A", "C", "F", "V") with its height; names
  // through the lookups below.
  struct Resumen {
    QString titulo, texto;
    int alto = 790;
  };
  Resumen MuestraResumen(const QString& letra) const;
  std::function<QString(const QString& nif, int ndir)> NombreDireccion;
  std::function<QString(int codigo)> DescripcionAviso, NombreColaborador, NombreCliente;

  GestMatLogica(db::Connection& empresa) : c_(empresa) {
    // The case file's registration row: its vehicle as stored, else the one
    // the save writes it with.
    Tasas.Fila = [this] {
      for (const auto& [n, v] : Registro.MatriculaLeida)
        if (n == QLatin1String("Mat_Ref")) return v.toString();
      return p.txtMatricula;
    };
  }

  // What the opener sets.
  std::int32_t Expediente = 0;
  std::uint8_t TipoTramite = 0;

  PantallaGestMat p;
  bool Nuevo = true, Editable = true;
  QString TasaInicial;
  ClsModExpediente Registro;
  bool CliOurense = false;
  QString SerieDefecto, AgrupadaDefecto;
  int ConceptoHonorarios = 0, ConceptoHonorarios2 = 0;
  QDate Hoy = QDate::currentDate();

  // ---- load, states, navigation --------------------------------------------------
  void Carga();
  void CargaExpediente();
  void LlenaTramites(int tipo, int codigo);
  void PasaExpeMatFrm();
  void AplicaBloqueoCabecera();
  void DesbloqueaCabecera();
  void MarcaPaneles();
  // Previous or next registration (the routine's message at either end).
  // True when another case file was loaded.
  bool NavegaExpediente(bool adelante);
  // The vehicle's data: false ("Debe introducir primero los datos del
  // vehiculo") when the plate has no vehicle record.
  bool CargaDatosVehiculo();
  void CalculaImpuestoCirculacion() { p.txtAIngAy = p.txtTarTri * p.txtNTrim; }
  void CalculaCuota576();

  // ---- field handlers ---------------------------------------------------------------
  // The exemption keys the list beside the exemption key field offers.
  static const QStringList& ClavesExencion();
  // Enter in the registration date: a registration not saved yet takes the
  // quarters of that date (a saved one keeps its own); an empty inspection
  // date becomes the registration date plus 4 years.
  void EnterFechaMatriculacion();
  // Exempt or not subject ticked or cleared: the key fields in or out of
  // the tab order, then the quota.
  void CambiaExencion();
  // A quarter field (quarters, tariff) took the focus with `valor`; left
  // with another value, the circulation tax is worked out again (true).
  double ValAnt = 0;
  void EntraCampoTrimestre(double valor) { ValAnt = valor; }
  bool SaleCampoTrimestre(double valor) {
    if (valor == ValAnt) return false;
    CalculaImpuestoCirculacion();
    return true;
  }

  // ---- client and vehicle lookups -----------------------------------------------
  // The client row into the window: name, tax number, collaborator and
  // invoice-to client, the series and grouped-invoicing defaults (a value
  // already there stays), CliOurense, the province (then checked as a
  // single field). Nothing when there is no such client.
  void CargaDatosCliente(std::int32_t codigo);
  void CargaColaborador(std::int32_t candidato, int facturar);
  QString DudereaAgrupada(std::int32_t codigo);
  // Make and model of the plate; false when the plate has no vehicle.
  bool CargaMarcaModelo();

  // ---- checks and save ------------------------------------------------------------
  // The province of a traffic office: its code back ("" or "-1" cancelled)
  // and its name.
  std::function<QString(const QString& codigo, QString& nombre)> EligeProvincia;
  std::function<QString(const QString& tasa)> CompruebaTasa;
  // The field the focus goes to after a failed check (empty when none).
  QString Foco;
  bool ValidaDatos(const QString& campo, bool todos);
  // The save; false when a check failed or a write was refused (its
  // message shown, nothing written; a refusal names the fields by Titulos).
  bool GrabaMatriculacion(bool silencioso);
  // The columns the save writes (and the client's letters) as the window
  // captions their boxes: the side panels' data by the captions of their
  // boxes in "Datos Auxiliares", an address number by its tax number's, the
  // two kinds the window sets on its own by "Trámite" and "Expediente".
  static const std::vector<std::pair<QString, QString>>& Titulos();
  // The print question: 1 "&Nueva", 2 "&Antigua", 3 "No &Imprimir".
  std::function<int()> PreguntaImpresion;
  void ImprimeSolicitud(std::int32_t expediente, int respuesta);

  // ---- closing and invoicing ---------------------------------------------------
  // Closing: the refusals in order, then the lines to '1' (invoiced ones
  // kept on request), the end date today and state '1', in one transaction
  // that reads the state again; then RecargaExpediente. True when closed.
  bool CierraExpediente();
  // Invoicing today under the series' next number: the refusals in order,
  // the open lines to invoice to '1', the end date and state '1' when there
  // is no end date, and the invoicing routine, all in one transaction that
  // reads the state again. True when the routine invoiced.
  bool DudereaMatriculacion();
  // The case file as stored after a close (toolbar and lock kept).
  void RecargaExpediente();
  // The invoicing routine (empty: ModExpe::DudereaExpediente), run inside
  // the window's transaction; its refusals go to `avisos`.
  std::function<bool(const casefiles::EditorExpediente::LlamadaDuderea&, QStringList& avisos)> RutinaDuderea;
  QString TipoExpediente = QStringLiteral("G");

  // ---- fee, notes, documents ------------------------------------------------------
  // The lowest provisional number held in FicTasas minus 1 (-1 when none),
  // read under the numbering lock of the fees once the fees of programs gone
  // went back. A window keeps a provisional number only while a fee it took
  // is held under it by this program, so no two windows hold fees under one;
  // its save moves only those, and one of them freed meanwhile stops the
  // save, said (ModTasas::MensajeTasaLiberada; the field emptied).
  std::int32_t ExpedienteProvisional();
  // The fee picker's request. The picker (`elige`: on the case number, or the
  // provisional number a case file without one would take, and the field's
  // text) is open while nothing is held; the fee type it answers is then
  // taken in one transaction under the fees' numbering lock, with the
  // provisional number of a case file without number, and only while still
  // free (another workstation's fee taken meanwhile: the next one; none
  // left: "No existen tasas del tipo especificado." once the transaction has
  // ended, and the picker again). The fee the field held follows the
  // documents' rule (TasasVentana::Cambia). TasaAnterior: the field when it
  // got focus.
  void PideTasa(const std::function<ModTasas::EleccionTasa(std::int32_t expediente, const QString& tasa)>& elige);
  // The field left with another fee than it held (TasaAnterior), by the
  // rule of every document's fee field (ModTasas::TasasVentana::Cambia): a
  // fee typed is taken from the stock or refused (the field gets back what
  // it held, the refusal said); the stored fee stays held until the save,
  // one this window took goes back at once. A provisional number with no fee
  // left under it is given up.
  void TasaBorrada();
  QString TasaAnterior;
  // The fees this window took and has not saved (the documents' one rule).
  ModTasas::TasasVentana Tasas;
  // The window left without saving: its fees not saved go back.
  void Deja() { Tasas.Deja(Expediente, c_); }
  bool CargaNotas();
  void GrabaNotas();
  // The document manager's argument text for ToolVer button 1 or 3; empty:
  // nothing to open.
  QString ArgumentosDocumentos(int boton, const QString& cifEmpresa, const QString& nomEmpresa, int codEmpresa,
                               const QString& ejercicio, const QString& usuario) const;
  // ToolVer button 3's picture: 22 when the collaborator's folder holds
  // documents of this case file, else 24.
  void ActualizaIconoDocumentos(const QString& cifEmpresa);
  // Mat_FPres of the registration row (invalid when none).
  QDate FechaPresentacion(std::int32_t expediente);
  // The options offered (1..9).
  static std::array<bool, 9> OpcionesOfrecidas(const QString& provinciaEmpresa, bool cliOurense);

 private:
  // The client's label letters as read (the letters field shows them); a
  // save writes them only when the field changed them.
  void LeeLetras(std::int32_t cliente);
  // A provisional case number with no fee of this window's under it is
  // given up (0), read inside the caller's unit under the stock's lock.
  void DejaProvisional();
  db::Connection& c_;
  QString letrasLeidas_;
  std::int32_t clienteLetras_ = 0;
  db::Record clienteLetrasLeido_;  // that client's identity as its letters were read
  QString notasLeidas_;  // the case file's notes as shown
  db::Record expedienteLeido_;  // the case file as its notes were shown (ComunF12::IdentidadExpediente)
};

// The lookups of the side panels' balloons in the running window: the full
// name of a person of the address register by tax and address number, and
// the description of a notice cause (empty when none).
QString NombreDireccion(db::Connection& principal, const QString& nif, int ndir);
QString DescripcionAviso(db::Connection& empresa, int codigo);

}  // namespace registro
