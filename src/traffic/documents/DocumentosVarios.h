#pragma once
// The logic of the de-registration (DocBaja), duplicate (DocDupli),
// extension (DocPro), data-request (DocSolDat) and miscellaneous-request
// (DocVar) documents, each over DocGestionLogica: its lists, its defaults,
// its checks in their order and its save, delete and print. The windows
// (frmDocBaja, frmDocDupli, frmDocProrroga, FrmSolDatos, frmDocVar) only
// show the row and hand the user's answers in.

#include "traffic/documents/DocGestion.h"

#include <array>
#include <functional>

class QWidget;

namespace documentos {

// ---- de-registration -------------------------------------------------------
class frmDocBajaLogica : public DocGestionLogica {
 public:
  explicit frmDocBajaLogica(db::Connection& empresa);
  static const QStringList& Actuaciones();
  static const QStringList& MotivosTemporal();
  static const QStringList& MotivosDefinitiva();
  static const QStringList& Transmisiones();
  static const QStringList& Servicios();

  void Carga() override;
  QString TagExiste() const override { return QStringLiteral("4"); }

  // The vehicle at first activation: false ("Debe introducir primero los
  // datos del vehiculo") without one; the over-15-year notice.
  bool PrimeraActivacion(const QDate& hoy = QDate::currentDate());
  QString EtiquetaVehiculo;

  // The two kinds kept exclusive; "chkBajaTemp" or "chkBajaDef".
  void MarcaTipoBaja(const QString& casilla, bool aplica);
  void HabilitaAdquirente();
  // A definitive reason chosen: the country field by the reason.
  void CambiaMotivoDefinitivo();
  bool TemporalHabilitado = false, DefinitivaHabilitado = false, PaisHabilitado = false;
  bool AdquirenteHabilitado = false;
  QString NombreAdquirente, NombrePais;
  // The acquirer's name from the register (tax number and address); false
  // when the register has no such person.
  bool BuscaNombreAdquirente();
  bool EsTransferencia() const;

  // The country check: code -> name within the list (1 outside the EU, 2
  // the EU, 0 all); empty name: not found. Tests and the window set it.
  std::function<QString(QString& codigo, std::uint8_t lista)> Pais;

  // The checks of one control or of all; empty Foco: passed.
  bool ValidaCampos(const QString& control, bool todos);
  // The fee picker's kind: "N" for a transfer de-registration, else "B".
  QString TipoTasa() const override { return EsTransferencia() ? QStringLiteral("N") : QStringLiteral("B"); }
  // 5 the transfer notification, else 4 the de-registration request.
  int TipoImpresion() const { return EsTransferencia() ? 5 : 4; }
  bool GrabaDocumento();
  void Imprime();

 protected:
  QString Condicion() const override { return QStringLiteral("Baja_Exp = ? AND Baja_Ref = ?"); }
  db::Params ValoresClave() const override { return {Expediente, Matricula}; }
};

// ---- duplicate and extension -----------------------------------------------
class frmDocDupliLogica : public DocGestionLogica {
 public:
  // Duplicate (DocDupli) when `prorroga` is false, else extension (DocPro).
  frmDocDupliLogica(db::Connection& empresa, bool prorroga);
  static const QStringList& Tipos();
  static const QStringList& Causas();
  const bool Prorroga;
  // A column of the document's table by its ending ("Exp", "Ref", "Fecha").
  QString col(const char* sufijo) const;

  void Carga() override;
  QString TagExiste() const override { return Prorroga ? QStringLiteral("2") : QStringLiteral("5"); }
  // The client (and, for the duplicate, the vehicle); false when the window
  // is to close.
  bool PrimeraActivacion();
  bool FaltaMatriculacion = false;
  QString Marca, Modelo;
  // The duplicate's type chosen: the vehicle label and the caption.
  void AjustaTipoDuplicado(bool avisar = true);
  QString EtiquetaVehiculo, Titulo;
  QString TextoTipo() const;

  bool ValidaCampos(const QString& control, bool todos);
  bool GrabaDocumento();
  void Imprime();
  QWidget* Ventana = nullptr;

 protected:
  QString Condicion() const override;
  db::Params ValoresClave() const override { return {Expediente, Matricula}; }
};

// ---- data request ----------------------------------------------------------
class FrmSolDatosLogica : public DocGestionLogica {
 public:
  explicit FrmSolDatosLogica(db::Connection& empresa);
  static const QStringList& Motivos();
  void Carga() override;
  QString TagExiste() const override { return QStringLiteral("4"); }
  bool MatriculaHabilitada = true, BastidorHabilitado = false;
  // The reason's entry by the code's number; -1 none.
  int IndiceMotivo() const;
  void CambiaMotivo(int indice);
  // An edit of the plate or the chassis: the other one emptied and disabled
  // when this one holds text.
  void CambiaMatricula(const QString& texto);
  void CambiaBastidor(const QString& texto);
  bool ValidaDatos();
  bool GrabaDocumento();
  QString TipoTasa() const override { return QStringLiteral("V"); }

 protected:
  QString Condicion() const override { return QStringLiteral("Sol_Exp = ?"); }
  db::Params ValoresClave() const override { return {Expediente}; }
};

// ---- miscellaneous requests ------------------------------------------------
class frmDocVarLogica : public DocGestionLogica {
 public:
  explicit frmDocVarLogica(db::Connection& empresa);
  static const QStringList& Origenes();
  static const QStringList& NivelesCulturales();
  // The kind's title (12, 13, anything else 14).
  static QString TituloTipo(int tipo);
  int TipoPantalla() const { return Tipo == 12 || Tipo == 13 ? Tipo : 14; }
  // The captions of the kind shown.
  std::vector<std::pair<QString, QString>> Titulos() const override;

  void Carga() override;
  QString TagExiste() const override { return QString::number(Tipo); }
  // Kind 14: the request joined from its seven pieces.
  QString Solicitud;
  // The request cut into seven pieces of up to 60 at blanks (a run of 60
  // without one is cut at 60); false when it does not fit in seven.
  static bool DivideTexto(const QString& texto, std::array<QString, 7>& piezas);
  // The request has no line breaks: each break (CR, LF, CR LF, a paragraph
  // or line separator) and each tab becomes one blank.
  static QString SinSaltos(const QString& texto);
  // The client of the case file; false ("Error en la tabla de clientes. No
  // existe el cliente.") when there is none.
  bool CompruebaCliente();
  bool GrabaDocumento();
  void Imprime();
  QWidget* Ventana = nullptr;

 protected:
  QString Condicion() const override { return QStringLiteral("Var_NExp = ? AND Var_TipDoc = ?"); }
  db::Params ValoresClave() const override { return {Expediente, int(Tipo)}; }
};

}  // namespace documentos
