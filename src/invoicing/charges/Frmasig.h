#pragma once
// "Conceptos asignados a clientes": the periodic concepts of one client in a
// grid, a one-row editor, moves to the previous and next client with lines,
// the assignment and deletion over ranges of clients and the program details
// panel. The rules live in FrmasigLogica; this window only shows them.
// Openers: Frmasig::Abre(codCliente, desdeDuderea).

#include "invoicing/charges/FrmasigLogica.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <cstdint>
#include <vector>

namespace TnControl {
class txtNum;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TnTool;

class Frmasig : public QWidget {
  Q_OBJECT
 public:
  static Frmasig* Abre(std::int32_t codCliente, bool desdeDuderea, QWidget* parent = nullptr);
  // The client card reopened on leaving when the window came from it; a
  // stand-in until the programs fill it.
  static std::function<void(std::int32_t cod)>& FichaCliente();
  explicit Frmasig(QWidget* parent = nullptr);
  FrmasigLogica& Logica() { return logica_; }

  std::int32_t CodCliente = 0;
  bool DesdeDuderea = false;
  // The opener kept disabled while the window is open: of the loaded windows,
  // from the last one back, the first delivery-note window (OrigenAlbaran), or
  // else the invoice window; none when neither is loaded.
  bool OrigenAlbaran = false;
  static QWidget* BuscaAbridor(const QList<QWidget*>& cargados, const QWidget* propia, bool& origenAlbaran);
  QWidget* Abridor() const { return abridor_; }

  // The steps of the window, as the keys and buttons run them.
  void EntraCliente();
  void CargaLineas();
  void CambiaModo(const QString& modo);  // "A", "M" or "B"
  bool EnterConcepto();
  void GrabaLinea(bool recalcula);
  // The employee check of Enter in the employee field and of saving: the
  // pick list over the code; false, with the field at 0 and the focus kept,
  // when none was chosen.
  bool EnterEmpleado();
  // A key of the lines grid (Ins, Enter, Supr, the keypad's "+" and "-") as
  // every lines grid runs it; false when it did nothing.
  bool TeclaRejilla(int tecla, bool teclado);
  void BorraActual();
  void NavegaCliente(bool siguiente);
  void AbreAsignar();
  void AbreBorrar();
  void EnterConceptoBorrar();
  void CargaRangosPrograma();
  void GrabaRangosPrograma();
  void Salir();

  QLineEdit *Txtcli = nullptr, *Tcrea = nullptr, *TxtNom = nullptr, *txtSumBas = nullptr;
  QLabel *lblBaja = nullptr, *lblNomEmp = nullptr, *TnAyu = nullptr;
  QPushButton *cmdAsigRan = nullptr, *cmdBorRan = nullptr, *cmdRangos = nullptr;
  TnTool* TnToolL = nullptr;
  QTableWidget* Grid = nullptr;
  QWidget* Editor = nullptr;
  QLineEdit *Txtcon = nullptr, *Txtdes = nullptr, *txtCEmp = nullptr, *Txtini = nullptr, *Txtper = nullptr,
            *Txtsup = nullptr, *Txtfin = nullptr;
  TnControl::txtNum *txtBas = nullptr, *txtDto = nullptr, *txtIva = nullptr, *Txtcuo = nullptr, *txtRet = nullptr,
                    *txtRec = nullptr;
  QGroupBox *fraAsig = nullptr, *fraBor = nullptr, *fraProg = nullptr;
  QLineEdit *Txtcli1 = nullptr, *Txtcli2 = nullptr, *txtSec1 = nullptr, *txtSec2 = nullptr;
  QLineEdit *Txtcbor1 = nullptr, *Txtcbor2 = nullptr, *TxtSeccbor1 = nullptr, *TxtSeccbor2 = nullptr,
            *Txtccb = nullptr;
  // Program panel: the five first fields, then the seven of LinAux.
  QLineEdit *txtRuta = nullptr, *txtRan = nullptr, *txtMod = nullptr, *txtPtos = nullptr, *txtReg = nullptr,
            *txtRangos = nullptr, *txtPuestos = nullptr, *txtModelos = nullptr, *txtRegG = nullptr,
            *txtRegA = nullptr, *txtRegM = nullptr, *txtRegT = nullptr;
  QLabel* lblModelos = nullptr;
  QLabel *lblRegimenes = nullptr, *lblRegG = nullptr, *lblRegA = nullptr, *lblRegM = nullptr, *lblRegT = nullptr;

  // The line in the editor, read from its fields, and back.
  LineaAsig LeeEditor() const;
  void MuestraEditor(const LineaAsig& l);
  const std::vector<LineaAsig>& Filas() const { return filas_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QPointer<QWidget> abridor_;
  FrmasigLogica logica_;
  std::vector<LineaAsig> filas_;
  bool linAuxNueva_ = false;
  db::Record linAuxLeida_;  // the program details as stored when the panel opened
  bool abiertoConCliente_ = false;
  QString desLA_;
  void MuestraSumaBases(bool mostrar);
  void Navegando();
};
