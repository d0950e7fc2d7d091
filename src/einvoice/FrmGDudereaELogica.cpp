// The generation window's logic: see FrmGDudereaELogica.h.

#include "einvoice/FrmGDudereaELogica.h"

#include "accounting/posting/ClsContabilizaF.h"
#include "accounting/posting/ModTrasContaBrelt.h"
#include "db/PooledRoute.h"
#include "einvoice/ClsFactuE.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/window/EDuderea.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int kInformacion = 64;

bool numerico(const QString& t) {
  bool ok = false;
  t.trimmed().toLongLong(&ok);
  return ok;
}

}  // namespace

void FrmGDudereaELogica::Carga() {
  primera_ = true;
  InicializaCampos();
}

bool FrmGDudereaELogica::PrimeraActivacion() {
  if (!primera_) return false;
  primera_ = false;
  if (eSer.trimmed().isEmpty() || eNFac <= 0) return false;
  p_.Txtser = eSer;
  p_.Txtage = QStringLiteral("0");
  p_.Txtfac[0] = p_.Txtfac[1] = QString::number(eNFac);
  p_.Txtfec[0] = "01/01/" + MMain::Ejercicio;
  p_.Txtfec[1] = "31/12/" + MMain::Ejercicio;
  p_.txtClaImp.clear();
  return true;
}

void FrmGDudereaELogica::InicializaCampos() {
  PrimeraDudereaPendiente(p_.Txtfac[0], p_.Txtser);
  p_.Txtser = Ficini::LeerValorIni("Emp" + QString::number(MMain::CodEmpresa), QStringLiteral("SerDef"),
                                   Configuracion::ZerorivuIni);
  PrimeraDudereaPendiente(p_.Txtfac[0], p_.Txtser);
  p_.Txtage = QStringLiteral("0");
  p_.Txtfac[1] = QStringLiteral("999999");
  p_.Txtfec[0] = "01/01/" + MMain::Ejercicio;
  p_.Txtfec[1] = "31/12/" + MMain::Ejercicio;
  p_.txtClaImp.clear();
  p_.ProgresVisible = false;
}

void FrmGDudereaELogica::PrimeraDudereaPendiente(QString& caja, const QString& serie) {
  const int ejer = MMain::Ejercicio.toInt();
  if (MMain::ConexionPrincipal()
          .query("SELECT ser_tipo FROM series WHERE Ser_Serie = ? AND Emp = ? AND Ejer = ?",
                 {serie.trimmed(), MMain::CodEmpresa, ejer})
          ->eof())
    return;
  const auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT MIN(fac_cod) AS Cod FROM CabFac WHERE serie = ? AND ejer = ? AND (fac_est = '' OR fac_est IS NULL)",
      {serie.trimmed(), ejer});
  const long long cod = rs->eof() || rs->value(0).isNull() ? 0 : rs->value(0).toLongLong();
  if (cod > 0) caja = QString::number(cod);
}

bool FrmGDudereaELogica::ValidaCampos(int campo, bool ambos) {
  if (campo == 0 || ambos) {
    p_.Txtser = g_.EligeSerie ? g_.EligeSerie(p_.Txtser) : QString();
    if (p_.Txtser.trimmed().isEmpty()) {
      foco(QStringLiteral("Txtser"));
      return false;
    }
    if (!ambos) foco(QStringLiteral("siguiente"));
  }
  if (campo == 1 || ambos) {
    const QString a = p_.Txtage.trimmed();
    if (a != QLatin1String("0") && (a.isEmpty() || !numerico(a))) {
      p_.Txtage = g_.EligeColaborador ? g_.EligeColaborador(a) : QString();
      if (p_.Txtage.trimmed().isEmpty()) {
        foco(QStringLiteral("Txtage"));
        return false;
      }
    }
  }
  return true;
}

bool FrmGDudereaELogica::GeneraZerorivuE() {
  if (!ValidaCampos(0, true)) return false;
  const bool visor = p_.chkVisor;
  foco(QStringLiteral("Txtser"));
  ImprimeSql(QStringLiteral("F"), 4, 0, p_.Txtfac[0], p_.Txtfac[1], p_.Txtser, p_.Txtfec[0], p_.Txtfec[1],
             p_.Txtage, QString(), p_.txtClaImp, visor);
  InicializaCampos();
  return true;
}

void FrmGDudereaELogica::MarcaGeneradas(ClsFactuE& f, const QString& Feini, const QString& Fefin,
                                        const QString& ClaImp) {
  // The rows of the written files and their marks: all or nothing.
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  db::PooledRoute ruta(MMain::ConexionEmpresa, c);
  f.RegistraTblCtbl();
  const auto rs = c.query("SELECT Serie, Fac_Cod, Ejer FROM TblCtbl WHERE Usuario = ?", {ModTrasContaBrelt::PuestoTblCtbl()});
  const ClsFactuE::IndiceVersiones indice;
  // The file may have moved on meanwhile (set aside or signed by another
  // workstation): any state of it but the error ones of generation counts.
  // (of the name: the text after the last '/' of the paths the index gives)
  const auto valida = [](const QString& v) {
    // The third piece of the name between '_'s.
    QStringView estado = QStringView(v).mid(v.lastIndexOf(QLatin1Char('/')) + 1);
    for (int i = 0; i < 2; ++i) {
      const qsizetype s = estado.indexOf(QLatin1Char('_'));
      estado = s < 0 ? QStringView() : estado.mid(s + 1);
    }
    estado = estado.left(estado.indexOf(QLatin1Char('_')) < 0 ? estado.size() : estado.indexOf(QLatin1Char('_')));
    return !(estado.size() == 2 && (estado[0] == QLatin1Char('G') || estado[0] == QLatin1Char('g')) &&
             estado[1] >= QLatin1Char('0') && estado[1] <= QLatin1Char('2'));
  };
  std::vector<Emitir::FacturaEmitida> marcar;
  for (; !rs->eof(); rs->moveNext()) {
    const QString serie = rs->value(0).toString().trimmed();
    const std::int32_t numero = rs->value(1).toInt();
    const int ejer = rs->value(2).toInt();
    const QStringList aqui = indice.De(MMain::CodEmpresa, ejer, serie, numero);
    const bool hay = std::any_of(aqui.begin(), aqui.end(), valida) || [&] {
      const QStringList apartadas = indice.De(MMain::CodEmpresa, ejer, serie, numero, true);
      return std::any_of(apartadas.begin(), apartadas.end(), valida);
    }();
    if (hay)
      marcar.push_back({serie, ejer, numero});
    else
      c.execute("DELETE FROM TblCtbl WHERE Serie = ? AND Fac_Cod = ? AND Ejer = ? AND Usuario = ?",
                {serie, numero, ejer, ModTrasContaBrelt::PuestoTblCtbl()});
  }
  Emitir::MarcaZerorivuEmitidas(0, marcar, Feini, Fefin, ClaImp);
  t.commit();
}

void FrmGDudereaELogica::ImprimeSql(const QString& Forma, int Pan, int Entidad, const QString& Fini,
                                    const QString& FFin, const QString& Serie, const QString& Feini,
                                    const QString& Fefin, const QString& Age, const QString& lWhere,
                                    const QString& ClaImp, bool IncVisor) {
  if (ejecutando_) return;
  ejecutando_ = true;
  struct Fin {
    bool& e;
    ~Fin() { e = false; }
  } fin{ejecutando_};
  (void)lWhere;  // no ready-made condition

  Emitir::Peticion p;
  p.documento = QStringLiteral("F");
  p.formato = Forma;
  p.tipoSalida = Pan;
  p.bancoEmpresa = Entidad;
  p.facturaDesde = Fini;
  p.facturaHasta = FFin;
  p.serie = Serie;
  p.fechaDesde = Feini;
  p.fechaHasta = Fefin;
  p.colaborador = Age;
  p.claseImpresion = ClaImp;
  p.clienteDesde = QStringLiteral("1");
  p.clienteHasta = QStringLiteral("9999999");
  Emitir::ConstruyeTablaFacturas(p);

  ClsFactuE f;
  f.Progreso = [this](int ordinal, int total) {
    p_.ProgresVisible = true;
    p_.ProgresMax = total == 1 ? 2 : total;
    p_.ProgresValor = ordinal;
    if (g_.MuestraProgreso) g_.MuestraProgreso();
  };
  // The work table exists before the run's transaction (a failed probe would
  // spoil a transaction on the server).
  ModTrasContaBrelt::CreaTblCtbl();
  f.EscribeFicheros(IncVisor);

  MarcaGeneradas(f, Feini, Fefin, ClaImp);

  if (MMain::ContabilizarAlEmitir) {
    if (g_.Contabiliza) {
      g_.Contabiliza();
    } else {
      ClsContabilizaF post;
      post.DesdeForm = false;
      post.TablaCtbl = QStringLiteral("TblCtbl");
      post.Contabilizar();
    }
  }

  // The bar is full once the run is done, before the run says it ended (each
  // invoice moved it as it began).
  if (p_.ProgresVisible) {
    p_.ProgresValor = p_.ProgresMax;
    if (g_.MuestraProgreso) g_.MuestraProgreso();
  }

  // A run that found no invoice to write says so (not "terminada" with no file).
  const bool nada = f.Generadas.empty() && f.Erroneas.empty() && f.DeOtroPuesto.empty();
  QString mensaje = nada ? QString::fromUtf8("No se ha generado ningún fichero Xml: no existen datos en la condición "
                                             "especificada.")
                         : QString::fromUtf8("Generación de ficheros Xml terminada.");
  QString cortados;
  for (const auto& g : f.Generadas)
    for (const QString& a : g.avisos) cortados += QStringLiteral("\r\n%1-%2: %3").arg(g.serie).arg(g.numero).arg(a);
  if (!cortados.isEmpty())
    mensaje += QString::fromUtf8("\r\n\r\nTextos cortados al largo que admite el formato:") + cortados;
  if (!f.DeOtroPuesto.empty()) {
    mensaje += QString::fromUtf8("\r\n\r\nGeneradas o firmadas por otro puesto mientras tanto (se deja su fichero):");
    for (const auto& e : f.DeOtroPuesto)
      mensaje += QStringLiteral("\r\n%1-%2 (%3)").arg(e.serie).arg(e.numero).arg(QFileInfo(e.ruta).fileName());
  }
  if (!f.Erroneas.empty()) {
    mensaje += QStringLiteral("\r\n\r\nError en el esquema de la duderea:");
    for (const auto& e : f.Erroneas)
      mensaje += QStringLiteral("\r\n%1-%2 (%3): %4").arg(e.serie).arg(e.numero).arg(QFileInfo(e.ruta).fileName(), e.error);
  }
  seam::message(mensaje, kInformacion, MMain::TituloAplicacion);
}
