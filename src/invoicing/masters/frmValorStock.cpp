#include "invoicing/masters/frmValorStock.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "output/MICrystal.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ValorStock {

QDate FechaValoracion(int mes, int anio) {
  const QDate d(anio, mes, 1);
  return d.isValid() ? TorRCom::UltimoDiaMes(d) : QDate();
}

QString Tabla() { return db::workTable(MMain::NomEquipoLimpio, "ValorStock"); }

double ValoraConcepto(std::int32_t concepto, double stock, const QDate& fecha) {
  if (stock <= 0) return 0;
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT FicMov.FM_Ent, LinAlbP.Alb_Bas FROM FicMov "
      "INNER JOIN CabAlbP ON CabAlbP.Ejer = FicMov.Ejer AND CabAlbP.Alb_Serie = FicMov.Serie "
      "AND CabAlbP.Alb_cod = FicMov.FM_NumPed "
      "INNER JOIN LinAlbP ON LinAlbP.Alb_cod = CabAlbP.Alb_cod AND LinAlbP.ejer = CabAlbP.ejer "
      "AND LinAlbP.Alb_Tipo = CabAlbP.Alb_Tipo AND LinAlbP.Con_Cod = FicMov.FM_ConCod "
      "AND LinAlbP.Alb_Lin = FicMov.FM_Lin "
      "WHERE FicMov.FM_ConCod = ? AND FicMov.FM_Ent > 0 AND FicMov.FM_Fec <= ? "
      "ORDER BY FicMov.FM_Fec DESC, FicMov.Ejer DESC",
      {concepto, QDateTime(fecha, QTime(0, 0))});
  double valor = 0, pendiente = stock;
  for (; !rs->eof() && pendiente > 0; rs->moveNext()) {
    const double cantidad = TorRCom::NumeroNoNulo(rs->value(0)).toDouble();
    const double tomada = std::min(cantidad, pendiente);
    pendiente -= tomada;
    valor += tomada * TorRCom::NumeroNoNulo(rs->value(1)).toDouble();
  }
  return valor;
}

int GeneraValoracion(const QString& tabla, const QDate& fecha, std::int32_t desde, std::int32_t hasta) {
  auto& bd = MMain::ConexionBDEmpresa();
  ModSQL::BorraTablaConexion(tabla, bd);
  bd.execute("CREATE TABLE " + tabla + " (ConCod int, ConDes nvarchar(100), Stock Float, Unid Float, "
             "Precio Float, Total Float, Tipo nvarchar(1))");
  auto rs = bd.query(
      "SELECT Con_Cod, Con_Des, Sum(FM_Ent-FM_Sal) AS Stock FROM FicMov INNER JOIN Conceptos ON "
      "FicMov.FM_ConCod = Conceptos.Con_Cod WHERE Con_Per = 'K' AND Con_cod >= ? AND Con_cod <= ? AND "
      "Fm_Fec <= ? GROUP BY Con_Cod, Con_Des ORDER BY Con_Cod",
      {desde, hasta, QDateTime(fecha, QTime(0, 0))});
  int filas = 0;
  for (; !rs->eof(); rs->moveNext()) {
    const double stock = TorRCom::NumeroNoNulo(rs->value("Stock")).toDouble();
    if (stock == 0) continue;
    const double valor = ValoraConcepto(rs->value("Con_Cod").toInt(), stock, fecha);
    bd.execute("INSERT INTO " + tabla + " (ConCod, ConDes, Stock, Unid, Precio, Total, Tipo) VALUES (?,?,?,?,?,?,?)",
               {rs->value("Con_Cod"), rs->value("Con_Des"), stock, stock, valor / stock, valor, "C"});
    ++filas;
  }
  return filas;
}

}  // namespace ValorStock

frmValorStock::frmValorStock(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmValorStock");
  setWindowTitle(QString::fromUtf8("Valoración Stock"));
  auto* marco = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(marco);
  const char* etiquetas[2] = {"Concepto Inicial ........", "Concepto Final .........."};
  for (int i = 0; i < 2; ++i) {
    Txtcon[i] = new QLineEdit(marco);
    Txtcon[i]->setObjectName(QString("Txtcon_%1").arg(i));
    Txtcon[i]->installEventFilter(this);
    g->addWidget(new QLabel(etiquetas[i], marco), i, 0);
    g->addWidget(Txtcon[i], i, 1);
  }
  Txtmes = new QLineEdit(QString::number(QDate::currentDate().month()), marco);
  Txtmes->setObjectName("Txtmes");
  txtAno = new QLineEdit(MMain::Ejercicio, marco);
  txtAno->setObjectName("txtAno");
  txtAno->installEventFilter(this);
  g->addWidget(new QLabel("Mes de Referencia ..", marco), 2, 0);
  g->addWidget(Txtmes, 2, 1);
  g->addWidget(txtAno, 2, 2);
  CmdAceptar = new QPushButton("&Vista Previa", this);
  CmdAceptar->setObjectName("CmdAceptar");
  cmdImprimir = new QPushButton("&Imprimir", this);
  cmdImprimir->setObjectName("cmdImprimir");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(CmdAceptar);
  b->addWidget(cmdImprimir);
  b->addWidget(Cmdsalir);
  auto* v = new QVBoxLayout(this);
  v->addWidget(marco);
  v->addLayout(b);
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { Imprimir(true); });
  connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprimir(false); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::close);
  RangoPorDefecto();
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
}

void frmValorStock::RangoPorDefecto() {
  Txtcon[0]->setText("1");
  Txtcon[1]->setText("999");
}

void frmValorStock::CompletaAno() {
  const QString t = txtAno->text().trimmed();
  bool ok = false;
  const int a = t.toInt(&ok);
  if (ok && t.size() < 4) txtAno->setText(QString::number(2000 + a));
}

bool frmValorStock::ValidaRango(int indice, bool todo) {
  auto valida = [&](QLineEdit* t) {
    bool ok = false;
    t->text().trimmed().toInt(&ok);
    if (!ok) {
      ComunF::EligeConcepto(t, false, true, "", false);
      t->text().trimmed().toInt(&ok);
      if (!ok) t->clear();
    }
    if (t->text().trimmed().isEmpty()) {
      t->setFocus();
      return false;
    }
    return true;
  };
  if ((indice == 0 || todo) && !valida(Txtcon[0])) return false;
  if (indice != 1 && !todo) return true;
  if (!valida(Txtcon[1])) return false;
  if (Txtcon[0]->text().trimmed().toInt() > Txtcon[1]->text().trimmed().toInt()) {
    seam::message("El Código del concepto inicial no puede ser mayor que el concepto final", 64,
                  MMain::TituloAplicacion);
    Txtcon[0]->setFocus();
    return false;
  }
  return true;
}

bool frmValorStock::Imprimir(bool preliminar) {
  if (!ValidaRango(1, true)) return false;
  CompletaAno();
  const QDate fecha = ValorStock::FechaValoracion(Txtmes->text().trimmed().toInt(), txtAno->text().trimmed().toInt());
  if (!fecha.isValid()) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El mes y el año de referencia no forman una fecha válida."), 64);
    Txtmes->setFocus();
    return false;
  }
  const QString tabla = ValorStock::Tabla();
  try {
    ValorStock::GeneraValoracion(tabla, fecha, Txtcon[0]->text().trimmed().toInt(),
                                 Txtcon[1]->text().trimmed().toInt());
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
    return false;
  }
  if (preliminar) Desactiva = false;
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, "empresa");
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30);
  const bool ok = MICrystal::ImprimeInforme(tabla, MMain::ConexionBDEmpresa(), "LValorStock.rpt", preliminar, this,
                                            {}, true, {}, {}, {}, 1);
  RangoPorDefecto();
  return ok;
}

bool frmValorStock::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      for (int i = 0; i < 2; ++i)
        if (o == Txtcon[i]) {
          if (ValidaRango(i, false)) focusNextChild();
          return true;
        }
      if (o == txtAno) {
        CompletaAno();
        focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmValorStock::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return void(close());
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return void(focusNextChild());
  QDialog::keyPressEvent(e);
}
