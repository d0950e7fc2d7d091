#pragma once
// "Documento de Mandato": the representation mandates of ranges of case
// files, clients and start dates, or of one mandate typed by hand, in the
// model chosen from the list (report models, dated PDF forms, transfer
// forms, the firm's personal models "MandatoPers" + number).
//
// DocMandato holds the window's state and logic; frmDocMandato (the widgets)
// shows it. The production fills this workstation's mandate table
// (db::workTable(NomEquipoLimpio, "Mandato")) in one transaction and then
// prints the model's report or runs its PDF form (MandatoPdf.h).

#include "mandates/ModMandato.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace mandatos {

// The agent's data of the company's presenter row, as the mandates take them.
struct Presentador {
  QString NumProfesional, NomProfesional, ProvProfesional, DomProfesional, CifPresentador, MunProfesional,
      NumCalleProfesional, CPosProfesional, CalleProfesional, DespachoProfesional;
};
// False when the presenter table lacks the office column or the company has
// no row.
bool LeePresentador(Presentador& p);

// The fixed model lines of a case-file kind ("G": 33; any other: 5, with
// the valued models), the personal heading last; then the personal models.
QStringList ModelosFijos(const QString& tipoExpediente);
// The personal models of the report folder ("MandatoPers*"), in capitals
// without extension, kept ".propio-" copies left out, at most 255.
QStringList ModelosPersonales();

// n dots for an empty text; else the trimmed text cut to n.
QString TextoOPuntos(const QString& texto, int n);
// n dots for an empty date; else " a 5 de marzo de 2021".
QString FechaLargaOPuntos(const QDate& fecha, int n);

// The report of a model name (after the valued cut): MandatoEsp/MandatoGen
// with "V" and "A" or "G", MandatoEspNue2, MandatoGenNue2, else `entrada`.
QString NombreInforme(const QString& modelo, const QString& entrada, bool valorado, const QString& tipoExpediente,
                      bool galicia);
// The valued flag of a model name and the name after the cut.
bool Valorado(QString& modelo);

// The number a personal model takes from what was typed ("007" -> "7",
// "abc" -> "0", "3,5" -> "3,5").
QString NumeroPersonal(const QString& tecleado);

// The work table's name of this workstation.
QString TablaMandato();

// Layout A: the range query (report models), the co-holders and, valued,
// the amounts; the number of rows.
int CargaTablaMandato(db::Connection& empresa, const QString& tabla, const ModMandato::Rangos& r,
                      Presentador& p, const QDate& presentacion, bool matricula, bool valorado);
// The amounts of valued mandates, per case file (payments of every client of
// the range summed).
void CalculaTotalesMandato(db::Connection& empresa, const QString& tabla, const ModMandato::Rangos& r);

// The hand-typed mandate.
struct Blanco {
  QDate fecPres;
  QString gestion, nifMand, mandante, nifRep, nomRep, dir, pob, matricula;
  bool sociedad = false;
};
void CreaTablaMandatoEnBlanco(db::Connection& empresa, const QString& tabla, const Presentador& p, const Blanco& b);

// The state of the window's controls.
struct Panel {
  QStringList modelos;
  int modelo = -1;
  bool chkBlanco = false, chkBlancoActivo = false;
  bool pctDatos = true;  // else pctBlanco
  bool modificar = false, borrar = false;
  QString txtExpeIni = "0", txtExpeFin = "0", txtCliIni, txtCliFin;
  QDate txtFecIni, txtFecFin, txtFecPres1;
  bool chkMatricula = true, chkMatriculaActivo = true;
  bool chkVend = false, chkVendVisible = false;
  QString chkVendTexto = QStringLiteral("Mandato Vendedor"), chkVendAyuda;
  // The blank panel.
  bool chkSociedad = false, chkSociedadActivo = false;
  QDate txtFecPres;
  QString txtNifMand, txtMandante, txtDir, txtPob, txtNifRep, txtNomRep, txtGestion, txtMatricula;
  bool representanteActivo = false;
  QString etiquetaDir = QString::fromUtf8("Dirección .."), etiquetaPob = QString::fromUtf8("Población..");
  // The control that takes the focus next (its objectName), set by checks.
  QString foco;
};

class DocMandato {
 public:
  DocMandato(int numExp = 0, int codCli = 0, const QDate& fecExp = {}, int tpMandato = 0);

  int NumExp = 0, CodCli = 0, TpMandato = 0;
  QDate FecExp;
  Presentador Pres;
  bool PresentadorIncompleto = false;
  Panel p;

  // The load; false when the presenter is missing (the message shown).
  bool Carga();
  void CargaModelos();
  QString NombreModelo() const;
  void CambiaModelo(int indice);
  void MuestraPaneles(bool datos);
  void OpcionVendedor(bool unExpediente);
  void RangosPorDefecto();
  bool ValidaCampos(int campo, bool todos);
  // The toolbar by button (1 screen, 2 printer, 4 new, 5 modify, 6 delete).
  void Boton(int boton);
  // The production; false when nothing was produced.
  bool ImprimeMandato(bool pantalla);
  // The blank panel's tax number.
  void ActivaSociedadPorNif();
  void CompruebaNifMandante();
  // Personal models.
  void CreaModeloPersonal();
  void DisenaModelo();
  void BorraModeloPersonal();
  void SeleccionaUltimoModelo();
  // Closing: the model in "DocMan".
  void Cierra();
  bool unExpediente() const { return p.txtExpeIni == p.txtExpeFin; }

  QWidget* padre = nullptr;

  // Seams: the report output and the report designer (tests replace them).
  static std::function<bool(const QString& tabla, const QString& informe, bool pantalla, QWidget* padre)>&
  Imprime();
  static std::function<void(const QString& informe, QWidget* padre)>& Disena();
  // Today (tests fix it).
  static std::function<QDate()>& Hoy();

 private:
  // What a model's work table goes to: its report, or the PDF form of
  // `modelo` over `tabla` with the file prefix and the field family.
  struct Destino {
    bool pdf = false;
    QString modelo, tabla, prefijo;
    int familia = 0;
  };
  // Builds the model's work table (inside the caller's transaction).
  Destino produce(db::Connection& c, const QString& tabla, const QString& modelo, bool valorado,
                  const ModMandato::Rangos& r);
};

}  // namespace mandatos
