// Rectifying invoices: see Rectificativa.h.

#include "invoicing/window/Rectificativa.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/window/FrmdudereaLogica.h"
#include "invoicing/tools/frmDatosEDuderea.h"
#include "invoicing/tools/frmPedirNFRecti.h"

#include <QApplication>

namespace Duderea {

DialogosDuderea DialogosReales() {
  DialogosDuderea d;
  d.PideRectificativa = [](frmPedirNFRectiLogica& l) {
    frmPedirNFRecti f(QApplication::activeWindow());
    f.L = l;
    f.Carga();
    f.exec();
    l = f.L;
  };
  d.PideDatosEDuderea = [](frmDatosEDudereaLogica& l) {
    frmDatosEDuderea f(QApplication::activeWindow());
    f.L = l;
    f.Activa();
    f.exec();
    if (f.L.Tag != "ESC") f.lee();
    l = f.L;
    if (l.Tipo == "E" && l.cmbTipoOper == 0) l.txtDesOper.clear();
  };
  return d;
}

DialogosDuderea& Dialogos() {
  static DialogosDuderea d = DialogosReales();
  return d;
}

void LimpiaDatosRectificativa(RutComu::DatosRectificacion& d) {
  d.EjerRecti = 0;
  d.NumFacRecti = 0;
  d.BaseRecti = d.CuotaRecti = d.RecargoRecti = 0;
  d.SerRecti.clear();
  d.NumRecti.clear();
  d.TipoRecti.clear();
  d.ClaveRecti.clear();
  d.FechaRecti = QVariant();
}

void LeeDatosRectificativa(RutComu::DatosRectificacion& d, const db::Recordset& r) {
  const auto numero = [&](const char* c) { return TorRCom::NumeroNoNulo(r.value(c)).toDouble(); };
  d.EjerRecti = std::int32_t(numero("Fac_EjerRecti"));
  d.NumFacRecti = std::int32_t(numero("Fac_NumFacRecti"));
  d.BaseRecti = numero("Fac_BaseRecti");
  d.CuotaRecti = numero("Fac_CuotaRecti");
  d.RecargoRecti = numero("Fac_RecargoRecti");
  d.SerRecti = TorRCom::TextoNoNulo(r.value("Fac_SerRecti"));
  d.NumRecti = TorRCom::TextoNoNulo(r.value("Fac_NumRecti"));
  d.ClaveRecti = TorRCom::TextoNoNulo(r.value("Fac_ClaveRecti"));
  d.TipoRecti = TorRCom::TextoNoNulo(r.value("Fac_TipoRecti"));
  const QDateTime f = TorRCom::FechaNoNula(r.value("Fac_FechaRecti"));
  d.FechaRecti = f.isValid() && f.date().year() > 1900 ? QVariant(f.date()) : QVariant();
}

void CambiaDudereaRectificada(FrmdudereaLogica& l, bool nueva) {
  RutComu::DatosRectificacion& d = l.DatosRectificativa;
  frmPedirNFRectiLogica p;
  p.NuevaRecti = nueva;
  p.NumRecti = d.NumRecti;
  const QDateTime f = TorRCom::FechaNoNula(d.FechaRecti);
  p.FechaRecti = f.isValid() ? f.date() : QDate();
  p.ClaveRecti = d.ClaveRecti;
  p.Tiporecti = d.TipoRecti;
  Dialogos().PideRectificativa(p);
  if (p.Tag == "ESC") return;
  d.NumRecti = p.NumRecti;
  d.FechaRecti = p.FechaRecti.isValid() ? QVariant(p.FechaRecti) : QVariant();
  d.ClaveRecti = p.ClaveRecti;
  d.TipoRecti = p.Tiporecti;
  if (nueva) return;  // the header insert writes the record
  l.GrabaCabeceraMostrada({{QStringLiteral("Fac_NumRecti"), d.NumRecti},
                           {QStringLiteral("Fac_FechaRecti"),
                            p.FechaRecti.isValid() ? QVariant(p.FechaRecti) : QVariant(db::emptyDate())},
                           {QStringLiteral("Fac_ClaveRecti"), d.ClaveRecti},
                           {QStringLiteral("Fac_TipoRecti"), d.TipoRecti},
                           {QStringLiteral("Fac_EjerRecti"), 0},
                           {QStringLiteral("Fac_SerRecti"), QString()},
                           {QStringLiteral("Fac_NumFacRecti"), 0},
                           {QStringLiteral("Fac_BaseRecti"), 0},
                           {QStringLiteral("Fac_CuotaRecti"), 0},
                           {QStringLiteral("Fac_RecargoRecti"), 0}});
}

}  // namespace Duderea
