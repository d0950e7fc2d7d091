#pragma once
// "Duderea Electrónica": the logic of the e-invoice desk. The folder
// Duderea::CarpetaEDuderea() is the only record of the electronic invoices:
// the files "eDuderea_<company>_<state>_<year>_<series>_<number>.<ext>" of the
// open company and working year are listed (names compared without regard to
// case, six parts only) with the invoice each stands for, filtered by state
// and by period (the file's creation date, else its modification date),
// sorted, marked, deleted, signed and mailed. Every change of state is a
// rename of the file:
//
//   G3 (generated) --stage--> F1 --sign--> F0 (signed) or F1 (not signed)
//   F0 --"Firmar\Env."--> E0 (mailed) or E1 (mail failed)
//
// Signing is done here with libxmlsec1 (FirmaDuderea): the marked GEN files
// move into this workstation's working folder ("parafirmar\<computer>") and
// come back signed (F0) or refused (F1); one left behind by a run that was
// cut off goes back under its G3 name at the next run. The certificate, its
// password and the policy are checked before anything moves. One signing or
// mailing at a time in a program, and one per workstation (a lock file).
//
// The window (FrmDudereae) only shows the Pantalla and calls these steps;
// what it opens (generation window, mail data, viewer, documents) comes in
// through the Ganchos.

#include "mail/GestionCorreo.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;
namespace FirmaDuderea {
class Firmante;
}

class FrmDudereaeLogica {
 public:
  // One row of the list: columns 1 to 9 of the grid's table.
  struct Fila {
    QString Serie;           // 1
    std::int32_t Numero = 0; // 2
    int Ejer = 0;            // 3
    QDate Fecha;             // 4: the invoice date
    QString Cliente;         // 5
    QString Correo;          // 6
    bool Marcar = false;     // 7
    QString Estado;          // 8: display code ("GEN", ...), empty for an unknown code
    int Posicion = 0;        // 9: position of the file in the listing
    QString Codigo;          // the state code of the name ("G3", ...)
    QString Fichero;         // the file's name
  };

  struct Pantalla {
    bool TnChTodos = true, TnChGen = false, TnChFir = false, TnChEnv = false;
    QString CmbPer = QStringLiteral("Hoy");
    QString TnAyu;
    bool lblValida = false;
    // The row buttons (CmdMarca, CmdDesmar, buttons 2, 3, 5) and the grid.
    bool ConFilas = false;
    bool FirmarEnviar = false;  // button 4
    // Links: the labels are shown only with an address.
    QString UrlValidacion, UrlPortal;
  };

  // Data of the mail window ("Datos Correo").
  struct DatosCorreo {
    QString Asunto, Cuerpo;  // the body with CR LF line breaks
    bool Acuse = false;
  };

  struct Ganchos {
    // The generation window, modal, for a free selection.
    std::function<void()> Generacion;
    // "Datos Correo", modal: false when the user did not accept.
    std::function<bool(DatosCorreo&)> PideDatosCorreo;
    // "ENVIANDO CORREOS..." shown (true) or closed (false).
    std::function<void(bool, const QString&)> Progreso;
    // The file rendered with its style sheet, shown modally.
    std::function<void(const QString& fichero)> Ver;
    // A folder or an address opened by the desktop.
    std::function<bool(const QString& ruta, int mostrar)> AbreDocumento;
    // The date a file counts for in the period filter.
    std::function<QDate(const QFileInfo&)> FechaFichero;
    std::function<QDate()> Hoy;
  };

  // The properties of the opener.
  QString eSer;
  std::int32_t eNFac = 0;
  bool Todos = false;

  FrmDudereaeLogica();

  Pantalla& P() { return p_; }
  Ganchos& G() { return g_; }
  const std::vector<Fila>& Filas() const { return filas_; }
  std::vector<Fila>& Filas() { return filas_; }
  QString Carpeta() const { return carpeta_; }

  // ---- fixed rules ----
  static QString CodigoVisible(const QString& codigo);  // "G3" -> "GEN"; empty when unknown
  static QString TextoEstado(const QString& codigo);    // "G3" -> "Duderea generada"
  // The first date of a period entry; nullopt when no period applies.
  static std::optional<QDate> PrimerDia(const QString& periodo, const QDate& hoy);
  // The file's creation date, else its modification date.
  static QDate FechaCreacion(const QFileInfo& f);
  // Names derived from a listed GEN name: "_G3_" replaced by "_<estado>_";
  // xsig true also turns the extension "xml" into "xsig".
  static QString NombreDerivado(const QString& nombre, const QString& estado, bool xsig = false);
  // The subject of one mail: every "*" becomes series + "/" + number.
  static QString AsuntoDe(const QString& asunto, const QString& serie, std::int32_t numero);

  // ---- the window's steps ----
  // Opening: first state filter, the folder (made when missing), the mail
  // flag and the links, sort column 4, period "Hoy".
  void Abre();
  // Refresh: the listing read again, filtered, looked up, sorted.
  void CargaFicheros(int columna, bool cambia);
  // A heading click: that column sorts, its direction turned over.
  void ClickCabecera(int columna) { CargaFicheros(columna, true); }
  void F5() { CargaFicheros(ordenColumna_, false); }
  void EligePeriodo(const QString& periodo);
  // A click on a state box (0 Todos, 1 Generadas, 2 Firmadas, 3 Enviadas),
  // the box showing `marcada` after it.
  void ClickEstado(int caja, bool marcada);
  // The grid's current row (-1 none): status line and lblValida.
  void FilaActual(int fila);
  void MarcaTodas(bool marca);
  // "Borrar": asks, then deletes the marked files. False when not answered Yes.
  bool BorraZerorivu();
  // "Generar": the generation window, then "Generadas" and "Hoy".
  void GeneraZerorivu();
  // "Firmar Fac." and "Firmar\Env.".
  void FirmaZerorivu();
  void FirmaYEnvia();
  // Button 5 and the double click: the current row's file.
  void VerDuderea(int fila);
  void AbreCarpeta();
  void AbreValidacion();
  void AbrePortal();

  // How many files the last signing run signed.
  int UltimaFirma() const { return ultimaFirma_; }
  int OrdenColumna() const { return ordenColumna_; }
  // The heading that shows its direction; -1 before any heading click.
  int ColumnaFlecha() const { return columnaFlecha_; }
  bool Descendente() const { return descendente_; }
  bool Ejecutando() const { return ejecutando_; }
  // This workstation's working folder and mail folder (below the e-invoice folder).
  QString CarpetaTrabajo() const;
  QString CarpetaCorreo() const;

 private:
  void ordena(int columna, bool cambia);
  void habilita();
  void muestraEstados(bool gen, bool fir, bool env);
  // Staging: marked GEN rows into the working folder. The staged rows with
  // their listed names; empty when none.
  std::vector<Fila> prepara(bool xsig);
  // Signs what was staged; files left go back under their G3 names.
  void firma(const std::vector<Fila>& preparadas, bool xsig, const FirmaDuderea::Firmante& firmante);
  // A run's checks, before anything moves: marked GEN rows (else the notice
  // `sinFilas`), the signer, this workstation's lock file taken. The signer
  // loaded; null after the notice.
  std::unique_ptr<FirmaDuderea::Firmante> empieza(const QString& sinFilas, QLockFile& cerrojo);
  // Staging and signing under the workstation's signing lock, nothing asked
  // under it. The staged rows; empty when none.
  std::vector<Fila> firmaMarcadas(bool xsig, const FirmaDuderea::Firmante& firmante);
  // Files of a working folder (this workstation's when empty) back into the
  // e-invoice folder as G3, each under its invoice's lock; a copy whose
  // invoice has a file in the folder already is removed.
  void devuelve(const QString& carpetaPuesto = {});
  // The same for every working folder whose signing run is gone.
  void devuelveAbandonadas();
  // The certificate, its password and the policy: the signer loaded, null
  // after the message.
  std::unique_ptr<FirmaDuderea::Firmante> compruebaFirma();
  // The accounts a mailing goes through, read (the password asked) once
  // before the run: the user's settings, and the SMTP account used (the
  // company's, else the user's).
  struct Cuentas {
    GestionCorreo::ConfiguracionCorreo Usuario, Smtp;
  };
  static Cuentas leeCuentas();
  bool enviaUno(const Fila& f, const QString& firmado, const DatosCorreo& datos, const Cuentas& cuentas, int turno);

  Pantalla p_;
  Ganchos g_;
  std::vector<Fila> filas_;
  QString carpeta_;
  int ordenColumna_ = 4;
  int columnaFlecha_ = -1;  // the heading that shows its direction
  bool descendente_ = false;
  bool ejecutando_ = false;
  bool correo_ = false;
  int ultimaFirma_ = 0;
};
