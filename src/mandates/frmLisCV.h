#pragma once
// "Listado Contrato Compra-Venta": the purchase-sale contract of one case
// file, printed with one of the contract models of the report folder
// (ComVta*), "COMVTA_MANDATO" only with the contract-mandate option. The last
// model printed is kept in "Opciones"/"ContratoCV"; "COMVTAC2" takes the town
// and the date of signing as its formulas "Pob" and "Fecha".

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

namespace ContratosCV {
// The contract models of the report folder whose names begin with `prefijos`
// (any case), in capitals without extension, in file order; kept personal
// copies (".propio-") are no model.
QStringList Modelos(const QStringList& prefijos);
// Prints a report over this workstation's contract table (preview or printer);
// tests replace it.
std::function<bool(const QString& informe, bool pantalla, QWidget* padre)>& Imprime();
}  // namespace ContratosCV

class frmLisCVLogica {
 public:
  // The list of the window: COMVTA_MANDATO only with the option.
  static QStringList Informes(bool opcion);
  // The last entry equal to the saved one (exact), -1 when none.
  static int Seleccion(const QStringList& lista, const QString& guardado);
  static bool ConPoblacionYFecha(const QString& entrada) {
    return entrada.toUpper() == QLatin1String("COMVTAC2");
  }
  // Saves the entry, loads the table for the case file and prints it; false
  // when nothing was printed.
  static bool ImprimeContrato(int nexp, const QString& entrada, const QString& pob, const QDate& fecha,
                              bool pantalla, QWidget* padre);
};

class frmLisCV : public QDialog {
  Q_OBJECT
  // The listing windows' flag: while set, losing the activation sends the
  // window behind the others; the print preview clears it while it is open.
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  bool Desactiva = true;
  explicit frmLisCV(int nexp = 0, QWidget* parent = nullptr);
  int NExp = 0;
  QComboBox* LstInf = nullptr;
  TnControl::txtLetras *txtExpe = nullptr, *txtPob = nullptr;
  TnControl::txtFec* txtFecImp = nullptr;
  QPushButton *Cmdaceptar = nullptr, *cmdImprimir = nullptr, *Cmdsalir = nullptr;
  QLabel* TnAyu = nullptr;

  bool ValidaExpediente();
  void ImprimeContrato(bool pantalla);
  // What each activation does; false when the window closed (no models).
  bool Activa();
  static frmLisCV* Abre(int nexp);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void eligeInforme();
};
