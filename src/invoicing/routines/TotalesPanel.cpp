#include "invoicing/routines/TotalesPanel.h"

#include "foundation/Estado.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>

namespace {
struct Campo {
  const char* nombre;
  const char* titulo;
};
constexpr Campo kCampos[] = {{"Lblsbases", "Suma Bases"}, {"Lbldescuen", "Descuento"}, {"Lblbasiva", "Base Imponible"},
                             {"lblIva", "% Iva"},        {"Lblcuoiva", "Cuota Iva"},  {"Lbltrec", "Recargo"},
                             {"Lbltret", "Retención"},   {"Lbltot", "Total"},         {"lblEntCta", "Entregas a Cta."},
                             {"lblTotal", "Pendiente"}};
}  // namespace

TotalesPanel::TotalesPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("TotalesPanel");
  auto* rejilla = new QGridLayout(this);
  int columna = 0;
  for (const auto& c : kCampos) {
    auto* titulo = new QLabel(QString::fromUtf8(c.titulo), this);
    auto* valor = new QLabel(this);
    valor->setObjectName(c.nombre);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->setFrameShape(QFrame::Panel);
    valor->setFrameShadow(QFrame::Sunken);
    valor->setMinimumWidth(80);
    rejilla->addWidget(titulo, 0, columna);
    rejilla->addWidget(valor, 1, columna);
    ++columna;
  }
  flexiva_ = new QTableWidget(this);
  flexiva_->setObjectName("Flexiva");
  flexiva_->verticalHeader()->hide();
  flexiva_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  flexiva_->setSelectionMode(QAbstractItemView::NoSelection);
  rejilla->addWidget(flexiva_, 2, 0, 1, columna);
  FormatoRejilla(DesgloseIva::FormatoIva());
}

QLabel* TotalesPanel::campo(const QString& nombre) const { return findChild<QLabel*>(nombre); }

void TotalesPanel::FormatoRejilla(const QString& formato) {
  const QStringList cabeceras = formato.split('|');
  flexiva_->clear();
  flexiva_->setRowCount(0);
  flexiva_->setColumnCount(cabeceras.size());
  alineaciones_.clear();
  const int ancho = fontMetrics().horizontalAdvance('0');
  for (int i = 0; i < cabeceras.size(); ++i) {
    QString h = cabeceras[i];
    Qt::Alignment al = Qt::AlignLeft;
    if (h.startsWith('>')) al = Qt::AlignRight, h.remove(0, 1);
    else if (h.startsWith('^')) al = Qt::AlignHCenter, h.remove(0, 1);
    else if (h.startsWith('<')) h.remove(0, 1);
    alineaciones_ << (al | Qt::AlignVCenter);
    auto* item = new QTableWidgetItem(h.trimmed());
    item->setTextAlignment(al | Qt::AlignVCenter);
    flexiva_->setHorizontalHeaderItem(i, item);
    flexiva_->setColumnWidth(i, ancho * (h.size() + 1));
  }
}

void TotalesPanel::AnadeFila(const QString& fila) {
  const QStringList celdas = fila.split('\t');
  const int r = flexiva_->rowCount();
  flexiva_->insertRow(r);
  for (int i = 0; i < celdas.size() && i < flexiva_->columnCount(); ++i) {
    auto* item = new QTableWidgetItem(celdas[i]);
    item->setTextAlignment(alineaciones_.value(i, Qt::AlignLeft | Qt::AlignVCenter));
    flexiva_->setItem(r, i, item);
  }
}

void TotalesPanel::Muestra(const DesgloseIva::Panel& p) {
  const DesgloseIva::DecimalesPanel d = DesgloseIva::Decimales(DesgloseIva::Ajustes::DeEmpresa());
  auto pon = [&](const char* nombre, const QVariant& v, int dec) {
    if (auto* l = campo(nombre)) l->setText(v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'f', dec));
  };
  pon("Lblsbases", p.Lblsbases, d.Lblsbases);
  pon("Lbldescuen", p.Lbldescuen, d.Lbldescuen);
  pon("Lblbasiva", p.Lblbasiva, d.Lblbasiva);
  pon("Lblcuoiva", p.Lblcuoiva, d.Lblcuoiva);
  pon("Lbltrec", p.Lbltrec, d.Lbltrec);
  pon("Lbltret", p.Lbltret, d.Lbltret);
  pon("lblEntCta", p.lblEntCta, d.lblEntCta);
  pon("Lbltot", p.Lbltot, d.Lbltot);
  pon("lblTotal", p.lblTotal, d.lblTotal);
  if (auto* l = campo("lblIva")) l->setText(p.lblIva);
  total_ = p.Lbltot.toDouble();
  entregas_ = p.lblEntCta.toDouble();
  FormatoRejilla(p.formato);
  for (const auto& f : p.filas) AnadeFila(f);
}
