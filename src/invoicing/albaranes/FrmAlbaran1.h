#pragma once
// "Fichero de Albaranes / Presupuestos": the delivery-note and quote window.
// Several may be open at once, one per kind; the logic lives in
// FrmAlbaran1Logica and this widget only shows it and passes the keys on.
//
//   FrmAlbaran1::Abre("A", "C");  // client delivery notes, an MDI child
//
// InstalaAlbaranes() makes it the start window of companies whose start
// setting is "A", the window of the menus' delivery-note entries, and fills
// the entry points other areas use to reach it.

#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "invoicing/albaranes/MenuAlbaran.h"

#include <QMap>
#include <QWidget>

class QCheckBox;
namespace TnControl {
class txtNum;
class txtFec;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QFrame;
class QMenuBar;
class TnTool;

class FrmAlbaran1 : public QWidget {
  Q_OBJECT
 public:
  FrmAlbaran1(const QString& tipo, const QString& tpAlb, QWidget* parent = nullptr);
  // A new window of the kind, shown as a child of the main window, in front
  // with the keyboard.
  static FrmAlbaran1* Abre(const QString& tipo, const QString& tpAlb);
  // The open window of the kind brought forward, or a new one (the menus of
  // the other windows).
  static FrmAlbaran1* Trae(const QString& tipo, const QString& tpAlb);
  static void InstalaAlbaranes();

  Albaranes::FrmAlbaran1Logica& Logica() { return l_; }
  QString Tipo() const { return l_.Tipo; }
  QString TpAlb() const { return l_.TpAlb; }
  QString Caption() const;

  // The public steps other windows call.
  Q_INVOKABLE void NAlbCrear();
  Q_INVOKABLE void ActCabeceraAlb();
  void MuestraAlb(std::int32_t numero);

  // The key handling of the fields, as the window's keys run it.
  void EnterNumero();
  void NuevoAlbaran();  // F2 in the number field
  void EnterCliente();
  void EnterFecha();
  void EnterSerie();
  void EnterConcepto();
  void EnterIva();
  void GrabaLinea();
  void Salir();  // TnToolG_BotSal
  void Duderear();
  void Imprime();
  void Cobrar();
  // F5 in the number field: the notes of one client.
  void AlbaranesCliente();
  // The linked number: the invoice (state 1) or the delivery note a quote
  // became (state 3).
  void EnlaceDuderea();
  // The import switch (double click on LblImportacion, menu "Configuración").
  void ActivaImportacion(bool forzado);
  QLabel *LblImportacion = nullptr, *lblStock = nullptr;
  // An entry of the application menu.
  void EjecutaMenu(const QString& nombre, const QString& caption);
  // A click on the side bar's label of that index.
  void PulsaLblMar(int indice);
  QMap<int, QLabel*> LblMar;
  // The price history of the concept being entered.
  QTableWidget* GPVP = nullptr;
  QMenuBar* Barra = nullptr;

  QLineEdit *TxtNAlb = nullptr, *txtDCli = nullptr, *txtNCli = nullptr, *Txtser = nullptr, *txtNumFac = nullptr;
  TnControl::txtFec* txtFecAlb = nullptr;
  QLabel *TxtCrea = nullptr, *Lbltit = nullptr, *lbEstado = nullptr, *lblTitFact = nullptr, *lblEmpleado = nullptr,
         *lblMatricula = nullptr, *lblTipoVenta = nullptr, *LblModificado = nullptr, *lblPrecios = nullptr;
  QTableWidget* GAlb = nullptr;
  QFrame* fradat = nullptr;
  QLineEdit *Txtcon = nullptr, *Txtdes = nullptr;
  TnControl::txtNum *Txtuds = nullptr, *txtBas = nullptr, *txtDto = nullptr, *txtIva = nullptr, *txtRec = nullptr,
                    *Txttli = nullptr;
  QPlainTextEdit* txtDescrip = nullptr;
  QLabel *Lblsbases = nullptr, *Lbldescuen = nullptr, *lblIva = nullptr, *Lbltrec = nullptr, *lblSuplid = nullptr,
         *Lbltot = nullptr, *lblEnt = nullptr, *LbltotAlb = nullptr;
  QPushButton* cmdCobrar = nullptr;
  // The help line; the invoicing of the note writes its progress here.
  QLabel* tnAyu = nullptr;
  QGroupBox* FraNot = nullptr;
  QPlainTextEdit* Txtnotas = nullptr;
  QCheckBox* chkVerNotas = nullptr;
  TnTool *TnToolG = nullptr, *TnToolL = nullptr;

  // Copies the logic onto the widgets, and the fields typed back.
  void Muestra();
  void Lee();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void construye();
  // The window's keys (ui::teclas::TablaTeclas).
  void declaraTeclas();
  void leeLinea();
  // A key of the lines grid as every lines grid runs it; false when it did
  // nothing.
  bool teclaRejilla(int tecla, bool teclado);
  bool importacionActiva() const;
  void muestraLinea();
  // The grid's rows and the totals (Muestra paints them with the rest).
  void muestraLineas();
  // Brought to the front: the lines and totals read again when another
  // program or computer committed to the note's lines since they were shown
  // (lineasMostradas_), what the user is typing kept.
  void compruebaLineas();
  void anotaLineas();
  QString lineasMostradas_;
  // The concept field's length and width as typed.
  void medidaConcepto(const QString& texto);
  // A field of the line frame entered by the user (the line editor's field events).
  void entraCampo(QObject* o);
  void muestraPrecios();
  // Opens the window of a menu or side-bar entry: a window another area has
  // registered, else the program's stand-in named with the caption.
  void abreDestino(const Albaranes::DestinoMenu& d, const QString& nombre, const QString& caption);
  Albaranes::FrmAlbaran1Logica l_;
  bool cerrando_ = false;
};
