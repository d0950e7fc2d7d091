#include "invoicing/masters/frmDesgloseMov.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/masters/ClsControlStock.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/ComGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

QString frmDesgloseMov::EstiloFila(const QVariant& ent, const QVariant& sal) {
  if (ent.toDouble() > 0) return QStringLiteral("Entradas");
  if (sal.toDouble() > 0) return QStringLiteral("Salidas");
  return QStringLiteral("Normal");
}

frmDesgloseMov::frmDesgloseMov(const QString& codcon, const QString& descripcion, const QDate& fini,
                               const QDate& ffin, QWidget* parent)
    : QDialog(parent), Codcon(codcon), Descripcion(descripcion), Fini(fini), FFin(ffin) {
  setObjectName("frmDesgloseMov");
  setWindowTitle("Desglose de Movimientos");
  auto* v = new QVBoxLayout(this);
  Lbltit = new QLabel("Concepto: " + Codcon + " - " + Descripcion, this);
  Lbltit->setObjectName("Lbltit");
  v->addWidget(Lbltit);
  GCon = new QTableWidget(0, 6, this);
  GCon->setObjectName("GCon");
  GCon->setHorizontalHeaderLabels(
      {"Fecha", QString::fromUtf8("Albarán"), "Duderea", "Alb. Prov.", "Entradas", "Salidas"});
  GCon->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GCon->setSelectionBehavior(QAbstractItemView::SelectRows);
  GCon->verticalHeader()->hide();
  v->addWidget(GCon);
  resize(620, 380);
  Comun05::PintaFormulario(this, "Z");
  CargaMovimientos();
}

void frmDesgloseMov::CargaMovimientos() {
  ClsControlStock stock;
  const QString sql = stock.DameMovimientosConce(Fini, FFin, QString::number(Codcon.trimmed().toInt()));
  auto rs = MMain::ConexionBDEmpresa().query(sql);
  GCon->setRowCount(0);
  for (int fila = 0; !rs->eof(); rs->moveNext(), ++fila) {
    GCon->insertRow(fila);
    const QVariant ent = rs->value("Ent"), sal = rs->value("Sal");
    const QString estilo = EstiloFila(ent, sal);
    const QColor fondo = estilo == QLatin1String("Entradas") ? QColor(220, 255, 220)
                         : estilo == QLatin1String("Salidas") ? QColor(255, 225, 225)
                                                              : QColor(Qt::white);
    const QString celdas[] = {rs->value("Fec").toDate().toString("dd/MM/yyyy"), TorRCom::TextoNoNulo(rs->value("Alb")),
                              TorRCom::TextoNoNulo(rs->value("Fac")), TorRCom::TextoNoNulo(rs->value("AlbProv")),
                              ComGrid::ConMascara(ent.toDouble(), "#,##0.###"),
                              ComGrid::ConMascara(sal.toDouble(), "#,##0.###")};
    for (int c = 0; c < 6; ++c) {
      auto* it = new QTableWidgetItem(celdas[c]);
      it->setBackground(fondo);
      it->setData(Qt::UserRole, estilo);
      if (c >= 4) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GCon->setItem(fila, c, it);
    }
  }
}

void frmDesgloseMov::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}
