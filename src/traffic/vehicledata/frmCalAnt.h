#pragma once
// "Cálculo antigüedad media de la flota de empresa.": the average age of the
// vehicles of a client's fleet for which the firm handled transport-card
// applications or authorization visas and that the client still holds.
//
// The vehicles are gathered into the work table TblCalAnt, whose rows carry
// the workstation (Usu), so that each workstation sees and changes only its
// own list. frmCalAntLogica holds every step without a screen; the window
// frmCalAnt shows the list, the edit frame and the result.

#include "db/Database.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class TnTool;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class frmCalAntLogica {
 public:
  struct Linea {
    int nlin = 0;
    QString matricula, numAuto, claseAmbito;
    QDate fecha;  // invalid: no date
  };

  explicit frmCalAntLogica(db::Connection& conexion);

  // Creates TblCalAnt when missing, else empties this workstation's rows.
  void InicializaVentana();
  // Rebuilds this workstation's rows for the client.
  void CargaFlota(int cliente);
  // The client has a de-registration case file (procedure kind 4) of the plate.
  bool TieneBaja(const QString& matricula, int cliente);
  // This workstation's rows of the client, by line number.
  std::vector<Linea> Flota(int cliente);
  // The average age of the listed vehicles with a date, or the empty text.
  QString AntiguedadMedia(int cliente);
  // Total days over `cuenta` vehicles as "<y> Año/s <m> Mes/es y <d> Dia/s ";
  // empty when the total is not positive or nothing was counted.
  static QString TextoAntiguedad(long long totalDias, long long cuenta);

  // Saves a line: adding takes the next free line number of the workstation
  // and client; modifying keeps l.nlin. Returns the line number saved.
  int Grabar(int cliente, bool anadir, const Linea& l);
  void Borra(int cliente, int nlin);

  QString puesto;                 // the workstation's cleaned name
  std::function<QDate()> hoy;     // today's date (tests fix it)
  static QString Tabla() { return QStringLiteral("TblCalAnt"); }

 private:
  db::Connection& c_;
};

class frmCalAnt : public QDialog {
  Q_OBJECT
 public:
  explicit frmCalAnt(QWidget* parent = nullptr);
  ~frmCalAnt() override;

  frmCalAntLogica& logica() { return logica_; }

  void EligeCliente();              // Enter in Txtclien
  void MuestraFlota(int cliente);
  void ModoEdicion(const QString& modo);
  void Grabar();
  void BorraLinea();
  void Cargar();                    // "Cargar"
  void Imprimir();                  // the window through the print dialog
  void Salir();                     // Exit, Esc
  int Cliente() const;

  TnControl::txtLetras *Txtclien = nullptr, *txtNomCli = nullptr;
  TnControl::txtLetras* txtDV[3] = {nullptr, nullptr, nullptr};
  TnControl::txtFec* TxtFecha = nullptr;
  ui::grid::TnGrid* GVeh = nullptr;
  QFrame* fradat = nullptr;
  QLabel* lblAntMed = nullptr;
  TnTool* TnTool1 = nullptr;
  QString modo = QStringLiteral("B");

  static void Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override { Salir(); }

 private:
  void InicializaVentana();
  frmCalAntLogica logica_;
};
