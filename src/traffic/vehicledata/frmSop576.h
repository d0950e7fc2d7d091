#pragma once
// "Soporte Modelo 576.": the registration case files of a range of case
// numbers and presentation dates, the marks of those that go into the model
// 576 files, and the call of the model 576 writer on the marked ones.
//
// The mark is Expedien.Marca, written 1 (marked) or 0; marking and unmarking
// act on the case files of the selection by its criteria, bound as values.
// The writer itself belongs to the registration documents: it is reached
// through Mod576::Ganchos(), whose stand-in records each call and says that
// it is not there yet.

#include "db/Database.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

namespace Mod576 {

// One marked registration handed to the writer.
struct Marcado {
  int NExp = 0;
  QString Matricula;
  int Cliente = 0;
};

// The arguments of one call of the writer, as the stand-in records them.
struct Llamada {
  std::vector<Marcado> filas;
  int tipo = 0;  // 0 individual, 1 collective, 2 lots
  QString justificante;
  double importe = 0;
  QString carpeta;
};

struct Enganches {
  // Mod576.GeneraSoporte576: rows, message (out), kind, receipt of the
  // earlier declaration, amount to deduct, output folder.
  std::function<void(const std::vector<Marcado>&, QString& mensaje, int tipo, const QString& justificante,
                     double importe, const QString& carpeta)>
      GeneraSoporte576;
};
Enganches& Ganchos();
// The calls the stand-in received, oldest first.
std::vector<Llamada>& Llamadas();

}  // namespace Mod576

// The presentation folder check of the tax-form windows: an empty box fails;
// a missing folder is created on Yes (with its parents when `conPadres`, else
// one level); the box takes the focus when the check fails.
bool CompruebaCarpetaPresentacion(TnControl::txtLetras* caja, bool conPadres);

class frmSop576Logica {
 public:
  struct Criterios {
    int expIni = 1, expFin = 999999;
    QDate fIni, fFin;
  };
  enum class Boton { Soltado = 0, Pulsado = 1, Indeterminado = 2 };

  explicit frmSop576Logica(db::Connection& conexion);
  // The same marks over another document of the case files: `desde` is the
  // FROM ... WHERE of the list with the four criteria's placeholders,
  // `estado` the document's state column ('E' sent; empty: a document without
  // state, every listed case file is marked), `valores` their values.
  frmSop576Logica(db::Connection& conexion, QString desde, QString estado, db::Params (*valores)(const Criterios&));

  // The message of criteria that cannot be used, empty when they can;
  // `campo` names the field that takes the focus (txtExpeIni, txtFInicio).
  static QString ValidaCriterios(const Criterios& c, QString* campo = nullptr);
  // The grid's statement over the criteria, with its values.
  static QString SentenciaSeleccion();
  static db::Params Valores(const Criterios& c);

  // Marks (only documents not sent, when the document has a state) or
  // unmarks the case files of a selection. Nothing without a selection.
  void MarcaTodos(const std::optional<Criterios>& seleccion, bool marcar);
  // Toggles one case file's mark.
  void CambiaMarca(int nexp, bool marcada);
  // Steps of loading a selection after its criteria were validated: the marks
  // and the toggle as the window leaves them.
  void CargaSeleccion(const Criterios& c);
  // The marked registrations of the criteria.
  std::vector<Mod576::Marcado> AbreMarcados(const Criterios& c);

  Boton boton = Boton::Indeterminado;  // the toggle cmdMarcar
  std::optional<Criterios> recordada;  // the selection loaded into the grid
  static QString TextoBoton(Boton b) {
    return b == Boton::Soltado ? QStringLiteral("Marcar &todos") : QStringLiteral("Desmarcar &todos");
  }

 protected:
  db::Connection& c_;

 private:
  QString desde_, estado_;
  db::Params (*valores_)(const Criterios&);
};

class frmSop576 : public QDialog {
  Q_OBJECT
 public:
  explicit frmSop576(QWidget* parent = nullptr);
  ~frmSop576() override;

  int NExp = 0;     // the case file the window was opened for; 0 free selection
  QDate FecGes;     // its presentation date

  frmSop576Logica& logica() { return logica_; }
  frmSop576Logica::Criterios Criterios() const;
  bool CargaSeleccion();
  void Marcar();                 // click on cmdMarcar
  void CambiaMarca();            // double click or Enter on the grid
  bool ValidaCarpeta();
  void HabilitaComplementaria();
  void Exportar();               // "&Aceptar"
  void Salir();                  // "&Salir", Esc
  void Activa();                 // what each activation does
  int Tipo() const;

  QRadioButton* OptTipo[3] = {nullptr, nullptr, nullptr};
  QGroupBox* fraDecComp = nullptr;
  TnControl::txtLetras* txtNJust = nullptr;
  TnControl::txtNum* txtImpDeduc = nullptr;
  TnControl::txtNum *txtExpeIni = nullptr, *txtExpeFin = nullptr;
  TnControl::txtFec *txtFInicio = nullptr, *txtFFin = nullptr;
  QPushButton* cmdMarcar = nullptr;
  ui::grid::TnGrid* tdbgExp = nullptr;
  TnControl::txtLetras* Txtrinter = nullptr;
  QPushButton *cmdLupa = nullptr, *cmdExportar = nullptr, *cmdSalir = nullptr;
  QLabel* lblMensa = nullptr;

  static QString FicheroIni() { return QStringLiteral("c:\\tornalw\\Zerorivu.ini"); }
  // Opens the one window (modeless) with its case file and date.
  static frmSop576* Abre(int nexp = 0, const QDate& fecha = {});

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void ponBoton();
  frmSop576Logica logica_;
};
