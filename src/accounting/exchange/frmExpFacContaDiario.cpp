// The journal file XDiario.txt of the accounting link: one entry per
// invoice (client, sales, VAT and surcharge per rate group, withholding,
// outlays), 871 characters and CR LF a record, Windows-1252.

#include "accounting/exchange/EnganchesEnlace.h"
#include "accounting/exchange/ModTraspaso.h"
#include "accounting/exchange/frmExpFacContaLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace enlace {

EnganchesEnlace& Ganchos() {
  static EnganchesEnlace g;
  return g;
}

QString RegistroDiario(const LineaDiario& l, TipoApunte tipo) {
  const bool iva = tipo == TipoApunte::Iva;
  const bool conTipo = iva || tipo == TipoApunte::Retencion;
  QString r;
  r.reserve(871);
  const auto blancos = [&r](qsizetype n) { r.resize(r.size() + n, QLatin1Char(' ')); };
  const auto campo = [&](const QString& v, qsizetype ancho, bool lleno) {
    if (lleno) {
      const QString w = ansi::asWritten(v);
      const qsizetype n = std::min(ancho, w.size());
      r += QStringView(w).left(n);
      ancho -= n;
    }
    blancos(ancho);
  };
  campo(l.Asiento, 6, true);
  campo(l.Fecha, 8, true);
  campo(l.SubCuenta, 12, true);
  campo(l.Contrapartida, 12, true);
  blancos(16);
  campo(l.Concepto, 25, true);
  blancos(16);
  campo(l.Documento, 8, conTipo);
  blancos(16);
  campo(l.TipoIva, 5, conTipo);
  campo(l.TipoRecargo, 5, conTipo);
  blancos(109);
  campo(l.Debe, 16, true);
  campo(l.Haber, 16, true);
  campo(l.BaseImponible, 16, conTipo);
  blancos(12);
  campo(l.DudereaRectificada, 8, iva);
  blancos(71);
  campo(l.Fecha, 8, iva);
  blancos(247);
  campo(l.Marca, 1, iva);
  blancos(238);
  return r;
}

QString CuentaIvaDeTipo(const QString& raiz, double tipo) {
  if (!raiz.contains(QLatin1Char('?'))) return raiz;
  if (raiz.size() < 3) throw TorRCom::Error(5, QString::fromUtf8("Argumento o llamada a procedimiento no válida"));
  QString digitos;
  if (std::fabs(tipo - 13.5) < 1e-9)
    digitos = QStringLiteral("135");
  else if (std::fabs(tipo - 9.5) < 1e-9)
    digitos = QStringLiteral("95");
  else
    digitos = QString::number(static_cast<long long>(tipo));
  return raiz.left(3) + (QStringLiteral("0000000") + digitos).right(raiz.size() - 3);
}

}  // namespace enlace

using enlace::LineaDiario;
using enlace::TipoApunte;

struct frmExpFacContaLogica::Estado {
  QString DocumentoDuderea, CuentaCliente, ConceptoApunte, CuentaVentas, CuentaRetencion, CuentaTasas;
  QVariant FechaDuderea;
  double BaseTotal = 0, CuotaTotal = 0, DescuentoDuderea = 0, RecargoTotal = 0, Suplidos = 0, ImporteRetencion = 0,
         PorcentajeRetencion = 0;
};

namespace {

double num(const db::Recordset& rs, const char* columna) {
  const QVariant v = TorRCom::NumeroNoNulo(rs.value(columna));
  if (v.typeId() == QMetaType::QString) return TorRCom::detail::aDoble(v);
  return v.toDouble();
}
double red(double v) { return TorRCom::Redondea(v, 2); }
QString importe(double v, int ancho) { return ModTraspaso::FormateaCampo(v, ancho, 0, true); }
QString texto(const QString& v, int ancho) { return ModTraspaso::FormateaCampo(v, ancho, 1, false); }

void escribe(QIODevice& f, const LineaDiario& l, TipoApunte tipo) {
  const QString r = enlace::RegistroDiario(l, tipo) + QStringLiteral("\r\n");
  // Plain ASCII is the same bytes in Windows-1252: the converter only for
  // the records that need it.
  const bool ascii = std::all_of(r.cbegin(), r.cend(), [](QChar c) { return c.unicode() < 0x80; });
  const QByteArray b = ascii ? r.toLatin1() : ansi::encode(r);
  if (f.write(b) != b.size()) throw std::runtime_error(f.errorString().toStdString());
}

struct Grupo {
  double base = 0, cuota = 0, recargo = 0, tipo = 0;
};

}  // namespace

void frmExpFacContaLogica::EscribeAsientoDuderea(const db::Recordset& z, const QString& rectificativa, LineaDiario& l,
                                                 bool desgloseTasas, QIODevice& f, Estado& e) {
  l.Fecha = ModTraspaso::FormateaCampo(e.FechaDuderea, 8, 2, false);
  l.Concepto = texto(e.ConceptoApunte, 25);
  const double total = e.CuotaTotal + e.BaseTotal + e.RecargoTotal - e.ImporteRetencion + e.Suplidos;
  if (total != 0) {
    l.SubCuenta = texto(e.CuentaCliente, 12);
    l.Contrapartida = texto(e.CuentaVentas, 12);
    l.Debe = importe(total, 16);
    l.Haber = importe(0, 16);
    escribe(f, l, TipoApunte::Cliente);
  }
  if (e.BaseTotal != 0 || (desgloseTasas && e.Suplidos != 0)) {
    l.SubCuenta = texto(e.CuentaVentas, 12);
    l.Contrapartida = texto(e.CuentaCliente, 12);
    l.Debe = importe(0, 16);
    l.Haber = importe(e.BaseTotal, 16);
    escribe(f, l, TipoApunte::Ventas);
  }
  EscribeApuntesIva(z, rectificativa, l, f, e);
  if (e.ImporteRetencion != 0) {
    l.SubCuenta = texto(e.CuentaRetencion, 12);
    l.Contrapartida = texto(e.CuentaVentas, 12);
    l.Debe = importe(e.ImporteRetencion, 16);
    l.Haber = importe(0, 16);
    l.TipoIva = importe(e.PorcentajeRetencion, 5);
    l.TipoRecargo = importe(0, 5);
    double br = 0;
    for (const char* c : {"fac_br21", "fac_br18", "fac_br16", "fac_br10", "fac_br8", "fac_br7", "fac_br4", "fac_br0"})
      br += num(z, c);
    l.BaseImponible = importe(br, 16);
    escribe(f, l, TipoApunte::Retencion);
  }
  if (!desgloseTasas && e.Suplidos != 0) {
    l.SubCuenta = texto(e.CuentaTasas, 12);
    l.Contrapartida = texto(e.CuentaVentas, 12);
    l.Debe = importe(0, 16);
    l.Haber = importe(e.Suplidos, 16);
    escribe(f, l, TipoApunte::Suplidos);
  }
}

void frmExpFacContaLogica::EscribeApuntesIva(const db::Recordset& z, const QString& rectificativa, LineaDiario& l,
                                             QIODevice& f, Estado& e) {
  const auto n = [&z](const char* c) { return num(z, c); };
  std::array<Grupo, 5> g;
  if (MMain::EmpresaIgic) {
    g[0] = {n("fac_bas21") + n("fac_bas18"), n("fac_cuo21") + n("fac_cuo18"), n("fac_rec21") + n("fac_rec18"), 13.5};
    g[1] = {n("fac_bas16"), n("fac_cuo16"), n("fac_rec16"), 9.5};
    g[2] = {n("fac_bas8"), n("fac_cuo8"), n("fac_rec8"), 7};
    g[3] = {n("fac_bas7"), n("fac_cuo7"), n("fac_rec7"), 3};
  } else {
    double t1 = 18, t2 = 8;
    if (n("fac_bas21") != 0 || n("fac_bas10") != 0) {
      t1 = 21;
      t2 = 10;
    } else if (n("fac_bas18") != 0 || n("fac_bas8") != 0) {
    } else if (TorRCom::FechaNoNula(e.FechaDuderea).date() < QDate(2010, 7, 1)) {
      t1 = 16;
      t2 = 7;
    }
    g[0] = {n("fac_bas21") + n("fac_bas18") + n("fac_bas16"), n("fac_cuo21") + n("fac_cuo18") + n("fac_cuo16"),
            n("fac_rec21") + n("fac_rec18") + n("fac_rec16"), t1};
    g[1] = {n("fac_bas10") + n("fac_bas8") + n("fac_bas7"), n("fac_cuo10") + n("fac_cuo8") + n("fac_cuo7"),
            n("fac_rec10") + n("fac_rec8") + n("fac_rec7"), t2};
    g[2] = {n("fac_bas4"), n("fac_cuo4"), n("fac_rec4"), 4};
    g[3] = {n("fac_bas0"), 0, 0, 0};
  }
  const QString raiz = P.Txttra[4];
  int conBase = 0;
  for (const Grupo& x : g)
    if (x.base != 0) ++conBase;
  l.DudereaRectificada = texto(TorRCom::TextoNoNulo(z.value("Fac_NumRecti")), 8);
  l.Marca = rectificativa == QLatin1String("S") ? QStringLiteral("D") : conBase >= 2 ? QStringLiteral("C") : QStringLiteral(" ");
  AnadeClienteTraspaso(TorRCom::TextoNoNulo(z.value("Cli_ccta")), conBase <= 1 ? g[0].tipo : 0);
  for (const Grupo& x : g) {
    if (x.base == 0) continue;
    const QString cuenta = enlace::CuentaIvaDeTipo(raiz, x.tipo);
    const double porRecargo = e.RecargoTotal != 0 ? ModTraspaso::RecargoDeTipo(x.tipo) : 0;
    l.SubCuenta = texto(cuenta, 12);
    l.Contrapartida = texto(e.CuentaVentas, 12);
    l.TipoIva = importe(x.tipo, 5);
    l.TipoRecargo = importe(porRecargo, 5);
    l.Debe = importe(0, 16);
    l.Haber = importe(red(x.cuota), 16);
    l.BaseImponible = importe(x.base, 16);
    escribe(f, l, TipoApunte::Iva);
    if (e.RecargoTotal != 0) {
      l.Haber = importe(red(x.recargo), 16);
      escribe(f, l, TipoApunte::Iva);
    }
  }
}

bool frmExpFacContaLogica::ExportaDiario(db::Recordset& z, bool /*desgloseVentas*/, bool desgloseTasas,
                                         const QString& carpeta, std::int32_t pendientes) {
  P.Pbar1Visible = true;
  P.Pbar1 = 0;
  clientes_.clear();
  cuentasVistas_.clear();
  struct Marca {
    QString serie;
    QVariant ejer, numero;
  };
  std::vector<Marca> marcas;
  const QString ruta = ModTraspaso::RutaFichero(carpeta, QStringLiteral("XDiario.txt"));
  ModTraspaso::ReemplazoFichero reemplazo(ruta);
  QSaveFile fichero(ruta);
  // The marks and the clients met are written in one transaction; the file
  // is put in place just before its commit, the previous one kept aside
  // until the commit and put back when anything fails. Until then the
  // previous file and the marks stand.
  const auto confirma = [&] {
    db::Connection& c = MMain::ConexionBDEmpresa();
    db::Transaction t(c);
    for (const Marca& m : marcas)
      c.execute("UPDATE CabFac SET Fac_EstCon = 'C' WHERE fac_cod = ? AND Serie = ? AND Ejer = ?",
                {m.numero, m.serie, m.ejer});
    const QString tabla = TablaClientes();
    for (const auto& [cuenta, iva] : clientes_)
      c.execute("INSERT INTO " + tabla + " (Cli_Cod, PorIva) VALUES (?, ?)", {cuenta, iva});
    const QString anterior = ruta + QStringLiteral(".anterior");
    QFile::remove(anterior);
    const bool habia = QFile::exists(ruta);
    if (habia && !QFile::rename(ruta, anterior))
      throw std::runtime_error(QStringLiteral("%1: no se puede sustituir").arg(ruta).toStdString());
    if (!fichero.commit()) {
      if (habia) QFile::rename(anterior, ruta);
      throw std::runtime_error(QStringLiteral("%1: %2").arg(ruta, fichero.errorString()).toStdString());
    }
    try {
      if (AntesDeConfirmar) AntesDeConfirmar();
      t.commit();
    } catch (...) {
      QFile::remove(ruta);
      if (habia) QFile::rename(anterior, ruta);
      throw;
    }
    if (habia) QFile::remove(anterior);
    reemplazo.Confirma();
  };
  std::int32_t traspasadas = 0;
  try {
    if (!fichero.open(QIODevice::WriteOnly))
      throw std::runtime_error(QStringLiteral("%1: %2").arg(ruta, fichero.errorString()).toStdString());
    std::int32_t asiento = 0;
    std::int64_t vistos = 1;
    QString ultimaSerie, rectificativa = QStringLiteral("N");
    int modo = 0;
    LineaDiario linea;
    for (z.moveFirst(); !z.eof(); z.moveNext(), ++vistos) {
      P.Pbar1 = TotalZerorivuRango > 0 ? int(std::min<std::int64_t>(100, vistos * 100 / TotalZerorivuRango)) : 100;
      refresca();
      const QString serie = TorRCom::TextoNoNulo(z.value("Serie"));
      const QString numero = TorRCom::TextoNoNulo(z.value("fac_cod"));
      if (TorRCom::detail::recorta(TorRCom::TextoNoNulo(z.value("Fac_EstCon"))) == QLatin1String("C") && modo != 3) {
        modo = ComunF::AlertaBotones(" Duderea Numero.- " + serie.trimmed() + "/" + numero.trimmed() +
                                         "  Ya contabilizada. \r\n ¿ Volver a Contabilizarla ? ",
                                     QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Si a Todo"),
                                     QStringLiteral("Cancelar"));
        if (modo == 2) continue;
        if (modo == 4) {
          P.Foco = QStringLiteral("txtRuta");
          confirma();
          P.Pbar1Visible = false;
          return false;
        }
      }
      ++asiento;
      LimpiaLinea(linea);
      P.tnAyu = "Traspasando Duderea: " + serie + "/" + numero;
      if (ultimaSerie.isEmpty() || ultimaSerie != serie) {
        const auto& tipoSerie = enlace::Ganchos().TipoSerie;
        rectificativa = tipoSerie && tipoSerie(serie, std::int16_t(z.value("Ejer").toInt())) == QLatin1String("R")
                            ? QStringLiteral("S")
                            : QStringLiteral("N");
        ultimaSerie = serie;
      }
      Estado e;
      e.DocumentoDuderea = (serie + "/" + numero).trimmed();
      e.CuentaCliente = TorRCom::TextoNoNulo(z.value("Cli_ccta")).trimmed();
      e.ConceptoApunte = "N/FRA.- " + e.DocumentoDuderea;
      e.CuentaVentas = P.Txttra[5];
      e.CuentaRetencion = P.Txttra[6];
      e.CuentaTasas = P.Txttra[7];
      if (e.CuentaTasas.contains(QLatin1Char('?'))) {
        if (e.CuentaTasas.size() < 3 || e.CuentaCliente.size() < 3)
          throw TorRCom::Error(5, QString::fromUtf8("Argumento o llamada a procedimiento no válida"));
        e.CuentaTasas = e.CuentaTasas.left(3) + e.CuentaCliente.mid(3);
      }
      e.FechaDuderea = z.value("fac_fec");
      const auto n = [&z](const char* c) { return num(z, c); };
      e.BaseTotal = red(n("fac_bas21") + n("fac_bas18") + n("fac_bas16") + n("fac_bas10") + n("fac_bas8") +
                        n("fac_bas7") + n("fac_bas4") + n("fac_bas0"));
      e.CuotaTotal = red(n("fac_cuo21") + n("fac_cuo18") + n("fac_cuo16")) +
                     red(n("fac_cuo10") + n("fac_cuo8") + n("fac_cuo7")) + red(n("fac_cuo4"));
      e.DescuentoDuderea = red(n("fac_dto"));
      const bool tasas = n("Fac_Rec") != 0 && MMain::ControlTasas == QLatin1String("S");
      e.RecargoTotal = tasas ? 0 : red(n("Fac_Rec"));
      e.Suplidos = tasas ? red(n("Fac_Rec")) : red(red(n("Fac_Bas")) - e.DescuentoDuderea - e.BaseTotal);
      e.ImporteRetencion = red(n("Fac_Ret"));
      e.PorcentajeRetencion = n("Cli_Ret");
      linea.Asiento = ModTraspaso::FormateaCampo(asiento, 6, 0, false);
      linea.Documento = texto(e.DocumentoDuderea, 8);
      EscribeAsientoDuderea(z, rectificativa, linea, desgloseTasas, fichero, e);
      ++traspasadas;
      marcas.push_back({TorRCom::TextoNoNulo(z.value("Serie")), z.value("Ejer"), z.value("fac_cod")});
    }
    confirma();
  } catch (const std::exception& ex) {
    fichero.cancelWriting();
    clientes_.clear();
    cuentasVistas_.clear();
    std::int32_t numero = 0;
    QString descripcion = QString::fromUtf8(ex.what());
    if (const auto* d = dynamic_cast<const db::Error*>(&ex)) {
      numero = d->number();
      descripcion = d->description();
    } else if (const auto* t = dynamic_cast<const TorRCom::Error*>(&ex)) {
      numero = t->number();
      descripcion = t->description();
    }
    seam::message("Error: " + QString::number(numero) + "\r\n" + descripcion, 0, MMain::TituloAplicacion);
    return true;
  }
  QString resumen = "Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: " +
                    QString::number(traspasadas) + ".\r\n";
  if (pendientes > 0)
    resumen += "Zerorivu Pendientes: " + QString::number(pendientes) + ". Cliente sin cuenta contable.\r\n";
  ModMsgBox::MuestraMensaje(resumen, 64, QStringLiteral("Enlace Contable"));
  return true;
}
