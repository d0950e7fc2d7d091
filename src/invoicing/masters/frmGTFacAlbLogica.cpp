// Invoices from delivery notes and quotes: checks and hand-over.
#include "invoicing/masters/frmGTFacAlbLogica.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/generation/MGenFac.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/masters/Series.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"

#include <set>

namespace {
db::Connection& cn() { return MMain::ConexionBDEmpresa(); }
int ejer() { return MMain::Ejercicio.toInt(); }
QString seccion() { return Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)); }
constexpr int kInfo = 64;
bool numerico(const QString& t) {
  bool ok = false;
  t.trimmed().toLongLong(&ok);
  return ok;
}
}  // namespace

GeneracionDocumentos& Generacion() {
  static GeneracionDocumentos g = MGenFac::Rutinas();
  return g;
}

void frmGTFacAlbLogica::Inicia(const QDate& hoy) {
  txtAlb[0] = "1";
  txtAlb[1] = "999999";
  Txtcli[0] = "1";
  Txtcli[1] = "999999";
  txtFecAlb[0] = QDate(ejer(), 1, 1);
  txtFecAlb[1] = QDate(ejer(), 12, 31);
  txtFecFac = hoy;
  txtSerI = "00";
  txtSerF = "ZZ";
  TxtNfac = 0;
  Txtser.clear();
  chkImpFac = false;
  marcados = false;
  txtAgrCon = Ficini::LeerValorIni(seccion(), "AlbaFacAgrup", Configuracion::ZerorivuIni);
  if (txtAgrCon.isEmpty()) txtAgrCon = "N";
}

void frmGTFacAlbLogica::GuardaAgrupacion() const {
  Ficini::GrabarValorIni(seccion(), "AlbaFacAgrup", txtAgrCon, Configuracion::ZerorivuIni);
}

frmGTFacAlbLogica::Textos frmGTFacAlbLogica::Rotulos() const {
  Textos t{"Dudereación de  Albaranes", "Fecha Duderea..", "Albarán Inicial.", "Albarán Final...", QString(),
           QString(), "Nº de Duderea...", "Indique el Nº de Duderea para aprovechar números libres.", false};
  if (Tipo == "P") {
    t.etiquetaAlbI = "Presup.Inicial.";
    t.etiquetaAlbF = "Presup.Final....";
    t.ayudaAlbI = "Presupuesto Inicial";
    t.ayudaAlbF = "Presupuesto Final";
    if (Duderea) {
      t.titulo = "Dudereación de Presupuestos";
      t.etiquetaFecha = "Fecha Duderea..";
    } else {
      t.titulo = "Generación  de   Albaranes  ";
      t.etiquetaFecha = "Fecha Albarán..";
      t.etiquetaNumero = "Nº de Albarán...";
      t.ayudaNumero = "Indique el Nº de Albarán para aprovechar números libres.";
      t.ocultaFactura = true;
    }
  }
  return t;
}

int frmGTFacAlbLogica::ValidaCampos(int campo, bool todo) {
  auto cliente = [this](int i) {
    if (Txtcli[i].trimmed().isEmpty() || !numerico(Txtcli[i])) {
      QString nombre;
      QString r = RutComu::Aperturas().EligeCliente(Txtcli[i].trimmed(), QString(), QString(), nombre);
      Txtcli[i] = r == "-1" ? QString() : r;
      if (Txtcli[i].trimmed().isEmpty()) return false;
    }
    if (numerico(Txtcli[0]) && numerico(Txtcli[1]) && Txtcli[1].toLongLong() < Txtcli[0].toLongLong()) {
      seam::message("El cliente inicial no puede ser mayor que el final", kInfo);
      return false;
    }
    return true;
  };
  if ((campo == 1 || todo) && !cliente(0)) return 1;
  if ((campo == 5 || todo) && !cliente(1)) return 5;
  if (campo == 2 || todo) {
    if (txtAlb[0].trimmed().isEmpty()) txtAlb[0] = "1";
    if (txtAlb[1].trimmed().isEmpty()) txtAlb[1] = "999999";
    if (txtAlb[1].toLongLong() < txtAlb[0].toLongLong()) {
      seam::message(QString("El ") + (Tipo == "A" ? "Albarán" : "Presupuesto") + " inicial no puede ser mayor que el final",
                    kInfo);
      return 2;
    }
  }
  if (campo == 3 || todo) {
    if (txtFecAlb[0].isValid() && txtFecAlb[1].isValid() && txtFecAlb[0] > txtFecAlb[1]) {
      seam::message("La Fecha inicial no puede ser mayor que el final", kInfo);
      return 3;
    }
  }
  // The series of the number is shown (invoicing) and enabled (a number typed).
  if ((campo == 4 || todo) && Duderea && TxtNfac != 0 && Txtser.trimmed().isEmpty()) {
    Txtser = Series::EligeSerie()(QString(), ejer(), false);
    if (Txtser.trimmed().isEmpty()) return 4;
  }
  if ((campo == 6 || todo) && txtSerI.trimmed().isEmpty()) {
    txtSerI = Series::EligeSerie()(QString(), ejer(), false);
    if (txtSerI.trimmed().isEmpty()) {
      txtSerI = "00";
      return 6;
    }
  }
  if ((campo == 7 || todo) && txtSerF.trimmed().isEmpty()) {
    txtSerF = Series::EligeSerie()(QString(), ejer(), false);
    if (txtSerF.trimmed().isEmpty()) {
      txtSerF = "ZZ";
      return 7;
    }
  }
  return 0;
}

int frmGTFacAlbLogica::CompruebaDudereacion() const {
  const qlonglong a0 = txtAlb[0].toLongLong(), a1 = txtAlb[1].toLongLong();
  if (TxtNfac == 0) {
    auto rs = cn().query("SELECT DISTINCT Alb_Serie FROM CabAlb WHERE Alb_Tipo = ? AND alb_estado = 0 AND Alb_Cod "
                         "BETWEEN ? AND ? AND alb_fec BETWEEN ? AND ?",
                         {Tipo, a0, a1, txtFecAlb[0], txtFecAlb[1]});
    if (rs->eof()) return 3;
    for (; !rs->eof(); rs->moveNext()) {
      auto f = cn().query("SELECT MAX(fac_fec) FROM CabFac WHERE ejer = ? AND serie = ?",
                          {ejer(), rs->value(0).toString()});
      if (!f->eof() && !f->value(0).isNull() && f->value(0).toDate() > txtFecFac) return 1;
    }
    return 0;
  }
  QString sql = "SELECT DISTINCT Cli_cod, Alb_serie FROM CabAlb WHERE Ejer = ? AND Alb_Tipo = ? AND alb_estado = 0";
  db::Params p{ejer(), Tipo};
  if (marcados) {
    sql += " AND Alb_Marca = 'X'";
  } else {
    sql += " AND Alb_Cod BETWEEN ? AND ? AND alb_fec BETWEEN ? AND ? AND Cli_cod BETWEEN ? AND ?";
    p << a0 << a1 << txtFecAlb[0] << txtFecAlb[1] << Txtcli[0].toLongLong() << Txtcli[1].toLongLong();
  }
  const long n = cn().query(sql, p)->recordCount();
  if (n == 0) return 3;
  if (n > 1) return 4;
  auto rs = cn().query("SELECT MIN(fac_cod) FROM CabFac WHERE ejer = ? AND Serie = ? AND fac_fec > ?",
                       {ejer(), Txtser.trimmed(), txtFecFac});
  if (!rs->eof() && !rs->value(0).isNull() && rs->value(0).toInt() < TxtNfac) return 2;
  return 0;
}

QString frmGTFacAlbLogica::MensajeRefusal(int codigo) {
  switch (codigo) {
    case 1: return "Existen ZERORIVU con Fecha Superior a la Fecha de dudereación. Imposible continuar.";
    case 2:
      return "Existen ZERORIVU con Código Inferior al número de duderea y Fecha Superior a la Fecha "
             "de dudereación. Imposible continuar.";
    case 3: return "No existen albaranes para duderear en el rango especificado.";
    case 4: return "Está intentando duderear albaranes de distintos clientes en una misma duderea.";
    default: return {};
  }
}

int frmGTFacAlbLogica::IconoRefusal(int codigo) { return codigo == 3 ? 64 : 16; }

ArgumentosGeneracion frmGTFacAlbLogica::Argumentos() const {
  ArgumentosGeneracion a;
  a.albI = txtAlb[0].toInt();
  a.albF = txtAlb[1].toInt();
  a.cliI = Txtcli[0].toInt();
  a.cliF = Txtcli[1].toInt();
  a.fecI = txtFecAlb[0];
  a.fecF = txtFecAlb[1];
  a.fecFac = txtFecFac;
  a.numero = TxtNfac;
  a.serie = Txtser.trimmed();
  a.marcados = marcados;
  a.tipo = Tipo;
  a.agrupar = txtAgrCon.toUpper() == "S";
  a.serieI = txtSerI;
  a.serieF = txtSerF;
  return a;
}

QString frmGTFacAlbLogica::CondicionGeneradas(const QStringList& lista) {
  QStringList partes;
  for (const QString& e : lista) {
    const int guion = e.indexOf('-');
    if (guion < 0) continue;
    const QString num = e.mid(guion + 1).trimmed();
    if (!numerico(num)) continue;
    partes << "(Fac_cod = " + QString::number(num.toLongLong()) + " AND serie = " + db::quote(e.left(guion)) + ")";
  }
  return partes.join(" OR ");
}

void frmGTFacAlbLogica::Desmarca() const {
  cn().execute("UPDATE CabAlb SET Alb_Marca = ' ' WHERE Ejer = ? AND Alb_tipo = ?", {ejer(), Tipo});
}

bool frmGTFacAlbLogica::Genera(QWidget* ventana, QLabel* mensaje) {
  if (ValidaCampos(0, true) != 0) return false;
  GeneracionDocumentos& g = Generacion();
  QStringList lista;
  const ArgumentosGeneracion a = Argumentos();
  if (Duderea) {
    // The invoice's date belongs to the working year, as the invoice window
    // asks of its own: an invoice of another year could not be printed.
    if (!txtFecFac.isValid() || txtFecFac.year() != ejer()) {
      seam::message(QStringLiteral("El año de la fecha no puede ser distinto al año de trabajo."), 16);
      return false;
    }
    const int codigo = CompruebaDudereacion();
    if (codigo != 0) seam::message(MensajeRefusal(codigo), IconoRefusal(codigo));
    const bool fechaBien = g.CompruebaIvaFecha(a);
    const bool mezclado = g.CompruebaIvaMezclado(a);
    if (codigo != 0 || !fechaBien || mezclado) return false;
    if (MMain::EDudereaActiva)
      g.DudereaAlbaranesRedondeoLinea(a, lista, mensaje);
    else
      g.DudereaAlbaranes(a, lista, mensaje);
    if (chkImpFac && !lista.isEmpty()) {
      Desmarca();
      g.EmiteZerorivuGeneradas(1, 999999, a.serie, QDate(ejer(), 1, 1), QDate(ejer(), 12, 31), ventana, lista);
    }
  } else {
    g.PresupuestosAAlbaranes(a, lista, mensaje);
  }
  Desmarca();
  return true;
}
