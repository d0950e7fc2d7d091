#include "traffic/documents/frmLVtosExcepciones.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"
#include "parties/Vnif.h"
#include "seam/MessageSeam.h"
#include "traffic/vehicledata/VentanaListado.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/dialogs/EscSuelta.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace exenciones {

Periodo PeriodoListado(const QDate& hoy, int meses) {
  const QDate desde = TorRCom::PrimerDiaMes(hoy.addMonths(-12));
  return {desde, TorRCom::UltimoDiaMes(desde.addMonths(meses))};
}

QString TablaListado() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LVtoExencion")); }

int LlenaTabla(const Periodo& p, const QString& nif) {
  auto& c = MMain::ConexionBDEmpresa();
  const QString tabla = TablaListado();
  const QString columnas =
      QStringLiteral("SELECT d.Dir_Nif AS NIF, ") +
      db::concat({QStringLiteral("COALESCE(d.Dir_Ape1,'')"), QStringLiteral("' '"), QStringLiteral("COALESCE(d.Dir_Ape2,'')"),
                  QStringLiteral("' '"), QStringLiteral("COALESCE(d.Dir_Nom,'')")}) +
      QStringLiteral(" AS Nombre, t.Trans_Fecha, e.Exp_Ref, r.Ref_Mar, r.Ref_ModTipo, t.Trans_FLegal AS Fundamento, "
                     "t.Trans_Fecha AS FLimite "
                     "FROM DocTrans t INNER JOIN Expedien e ON t.Trans_Exp = e.Exp_Num "
                     "INNER JOIN Clientes c ON e.Exp_Cli = c.Cli_Cod "
                     "INNER JOIN Rakoval.dbo.DirCon d ON c.Cli_Nif = d.Dir_Nif AND c.Cli_NDirCli = d.Dir_NDir "
                     "INNER JOIN Referen r ON e.Exp_Ref = r.Ref_Cod ");
  ModSQL::BorraTablaConexion(tabla, c);
  // The table is made empty, then filled with the values bound.
  c.execute(db::createTableAs(tabla, columnas + QStringLiteral("WHERE 1 = 0")));
  db::Params valores{QDateTime(p.desde, QTime(0, 0)), QDateTime(p.hasta, QTime(23, 59, 59))};
  QString donde = QStringLiteral(
      "WHERE t.Trans_Exento = '1' AND UPPER(t.Trans_FLegal) LIKE '%REVENTA%' AND t.Trans_TipoTrans IN ('0', '4') "
      "AND t.Trans_NCVta = '0' AND t.Trans_Fecha >= ? AND t.Trans_Fecha <= ?");
  if (!nif.isEmpty()) {
    donde += QStringLiteral(" AND c.Cli_Nif = ?");
    valores.push_back(nif);
  }
  db::Transaction tr(c);
  c.execute("INSERT INTO " + tabla + " " + columnas + donde, valores);
  // The limit date: a year of 365 days after the transfer.
  std::vector<QDateTime> fechas;
  for (auto rs = c.query("SELECT DISTINCT Trans_Fecha FROM " + tabla); !rs->eof(); rs->moveNext())
    fechas.push_back(rs->value(0).toDateTime());
  for (const QDateTime& f : fechas)
    c.execute("UPDATE " + tabla + " SET FLimite = ? WHERE Trans_Fecha = ?", {f.addDays(365), f});
  tr.commit();
  return c.query("SELECT COUNT(*) FROM " + tabla)->value(0).toInt();
}

}  // namespace exenciones

frmLVtosExcepciones::frmLVtosExcepciones(QWidget* parent) : QDialog(parent) {
  // Esc released anywhere in the window leaves it, as its "Salir" does (a
  // line edit keeps the release for itself).
  ui::EscSueltaCierra(this, [this] { close(); });
  setObjectName("frmLVtosExcepciones");
  setWindowTitle(QStringLiteral("Vencimientos Excepciones"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(ui::mantenimiento::Cabecera(this, QStringLiteral("Vencimientos Excepciones"),
                                           QStringLiteral("Listado de vencimientos de las excepciones")));
  auto* g = new QGridLayout;
  txtMeses = new TnControl::txtNum(this);
  txtMeses->setObjectName("txtMeses");
  txtMeses->setEnteros(2);
  txtMeses->setDecimales(0);
  txtMeses->setNegativos(false);
  txtMeses->installEventFilter(this);
  txtNif = new TnControl::txtLetras(this);
  txtNif->setObjectName("txtNif");
  txtNif->setMaxLength(15);
  txtNif->installEventFilter(this);
  g->addWidget(new QLabel(QStringLiteral("Meses de referencia .."), this), 0, 0);
  g->addWidget(txtMeses, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("N.I.F. (en blanco->Todos) .."), this), 1, 0);
  g->addWidget(txtNif, 1, 1);
  v->addLayout(g);
  const auto botones = ListadosVehiculos::FilaBotones(this, [this](bool preliminar) { ImprimeListado(preliminar); });
  CmdAceptar = botones.pantalla;
  CmdAceptar->setToolTip(QStringLiteral("Comenzar el listado"));
  cmdImprimir = botones.impresora;
  Cmdsalir = botones.salir;
  Cmdsalir->setToolTip(QStringLiteral("Salir de la pantalla"));
  v->addLayout(botones.fila);
  ComunF12::AplicaEstiloFormulario(this);
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
  txtMeses->setValue(1);
}

bool frmLVtosExcepciones::ValidaCampo(int campo) {
  if ((campo == 0 || campo == 1) && txtMeses->Value() < 1) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe seleccionar almenos un mes para el control."), 64);
    txtMeses->setValue(1);
    txtMeses->setFocus();
    return false;
  }
  if (txtMeses->Value() > 12) txtMeses->setValue(12);
  if ((campo == 0 || campo == 2) && !txtNif->text().isEmpty()) txtNif->setText(Vnif().Validar(txtNif->text()));
  return true;
}

bool frmLVtosExcepciones::ImprimeListado(bool preliminar) {
  const int meses = std::clamp(int(txtMeses->Value()), 1, 12);
  try {
    exenciones::LlenaTabla(exenciones::PeriodoListado(hoy(), meses), txtNif->text().trimmed());
  } catch (const db::Error& e) {
    seam::message(QString::number(e.number()) + " " + db::UserText(e), 16);
    return false;
  }
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("Empresa"));
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30 +
                                                        "  -  " + MMain::CifEmpresa + ".");
  return MICrystal::ImprimeInforme(exenciones::TablaListado(), MMain::ConexionBDEmpresa(),
                                   QStringLiteral("LVtoExencion.rpt"), preliminar, this);
}

bool frmLVtosExcepciones::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (o == txtMeses || o == txtNif)) {
      if (!ValidaCampo(o == txtMeses ? 1 : 2)) return true;  // a failing check swallows the key
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmLVtosExcepciones::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;  // acts on its release
  if (ListadosVehiculos::TeclaVentana(this, e)) return;
  QDialog::keyPressEvent(e);
}

void frmLVtosExcepciones::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

frmLVtosExcepciones* frmLVtosExcepciones::Abre() {
  static QPointer<frmLVtosExcepciones> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}
