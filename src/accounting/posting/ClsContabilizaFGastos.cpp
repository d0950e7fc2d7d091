// The expense copies of the issued invoices in the books of the clients who
// keep their accounting with the firm: the checks of the client's books, the
// error file ErrConta.txt, and one entry per invoice with the firm as
// supplier. Each client entry is committed with its due dates in one
// transaction of the client's accounting database; the "T" marks and the
// error rows go to the company database at the end, in one transaction.
#include "accounting/ClsDiario.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "accounting/posting/ModTrasContaBrelt.h"
#include "db/PooledRoute.h"
#include "foundation/ComunF.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString texto(const db::Recordset& rs, const QString& col) {
  const int i = rs.fieldIndex(col);
  return i < 0 ? QString() : TorRCom::TextoNoNulo(rs.value(i));
}
double numero(const db::Recordset& rs, const QString& col) {
  const int i = rs.fieldIndex(col);
  return i < 0 ? 0.0 : TorRCom::NumeroNoNulo(rs.value(i)).toDouble();
}
QDate fecha(const db::Recordset& rs, const QString& col) {
  const int i = rs.fieldIndex(col);
  if (i < 0) return {};
  const QDateTime f = TorRCom::FechaNoNula(rs.value(i));
  return f.isValid() ? f.date() : QDate();
}
int ejercicio() { return MMain::Ejercicio.trimmed().toInt(); }

// The connection of the client's books during one invoice, and the messages
// of a refused or failed entry (missing accounts, a database error), shown
// once its transaction is over.
thread_local db::Connection* contaGastos = nullptr;
thread_local QString mensajeFallo;
thread_local QString avisoCuentas;

}  // namespace

void ClsContabilizaF::CargaDatosContablesCliente(db::RecordsetPtr& rs, std::int32_t cliente) {
  rs = MMain::ConexionBDEmpresa().query(
      "Select cli_cod, cli_ccta, " + ComunF::NombreCompletoSql(QStringLiteral("cli_nom"), QString()) +
      ", cli_nif, cli_ndircli, cli_ban, cli_cta, cli_rec, cli_ret, cli_raz, Cli_tiva, EmpCon, CtaPro, "
      "CtaGtos,CtaTasas, CtaRet, ClaRet, SubClaRet, ContaBrelt, CodAct, TieneProrra, IBAN, BIC From clientes " +
      ComunF::JoinDirConSql(QString(), QStringLiteral("C")) + " Where Cli_cod = ?",
      {cliente});
}

double ClsContabilizaF::ProrrataEmpresa(const QString& empresa, const QString& aplicacion, bool& total) {
  QString tabla = QStringLiteral("Prorrata");
  total = false;
  bool permitido = true;
  if (aplicacion == QLatin1String("O")) {
    tabla = QStringLiteral("ProrrataBrelt");
    permitido = ModSQL::ExisteTablaCadena("[Rakoval].dbo.[" + tabla + "]", QStringLiteral("Porc"),
                                          MMain::ConexionEmpresas);
  }
  double porcentaje = -1;
  if (!permitido) return porcentaje;
  auto rs = parties::Consulta(MMain::ConexionEmpresas,
                              "Select Porc, Tipo From Rakoval.dbo." + tabla + " Where Emp=? AND Ejer =?",
                              {empresa.trimmed().toInt(), ejercicio() - 1});
  if (!rs->eof()) {
    porcentaje = numero(*rs, "Porc");
    total = texto(*rs, "Tipo") == QLatin1String("S");
  }
  return porcentaje;
}

double ClsContabilizaF::ProrrataActividad(const QString& empresa, const QString& aplicacion, std::uint8_t actividad,
                                          QString& clave, bool& total) {
  clave.clear();
  total = false;
  if (aplicacion != QLatin1String("O")) return 0;
  const QString tabla = QStringLiteral("ProrrataBrelt");
  const bool permitido =
      ModSQL::ExisteTablaCadena("[Rakoval].dbo.[" + tabla + "]", QStringLiteral("Porc"), MMain::ConexionEmpresas);
  const double empresaPor = ProrrataEmpresa(empresa, aplicacion, total);
  if (total) {
    clave = QStringLiteral("S");
    return empresaPor;
  }
  if (!permitido) return 0;
  double porcentaje = 0;
  auto rs = parties::Consulta(MMain::ConexionEmpresas,
                              "Select Porc, Clave From Rakoval.dbo." + tabla + " where Emp=? AND Act=? AND Ejer =?",
                              {empresa.trimmed().toInt(), int(actividad), ejercicio() - 1});
  if (!rs->eof()) porcentaje = numero(*rs, "Porc");
  clave = QStringLiteral("C");
  return porcentaje;
}

bool ClsContabilizaF::EmpresaModificaFecRegCont(std::int32_t empresa) {
  auto rs = parties::Consulta(MMain::ConexionEmpresa,
                              "select Emp_ModFecRegCont from rakoval..empconta where emp_cod=?", {empresa});
  return !rs->eof() && texto(*rs, "Emp_ModFecRegCont") == QLatin1String("S");
}

bool ClsContabilizaF::ContabilizaGastosClientes(db::Recordset& sel) {
  const QString ruta = MMain::RutaInf + "\\ErrConta.txt";
  const QString fichero = paths::local(ruta);
  if (QFileInfo::exists(fichero)) QFile::remove(fichero);
  const QString nifEmpresa = MMain::CifEmpresa;
  if (FrmOr) {
    FrmOr->MuestraBarra(true);
    FrmOr->ValorBarra(0);
    ui::TurnoEventos();
  }
  enLote_ = true;
  struct Salida {
    bool& b;
    ~Salida() { b = false; }
  } salida{enLote_};
  int contador = 1;
  try {
    for (; !sel.eof(); sel.moveNext()) {
      const QString serie = texto(sel, "Serie");
      const auto num = std::int32_t(numero(sel, "fac_cod"));
      const auto ejer = std::int16_t(numero(sel, "Ejer"));
      const QString factura = serie + "/" + QString::number(num);
      if (FrmOr) {
        FrmOr->MuestraBarra(true);
        FrmOr->ValorBarra(NumZerorivu > 0 ? int(qMin<qint64>(100, qint64(contador) * 100 / NumZerorivu)) : 100);
        ui::TurnoEventos();
        FrmOr->Mensa("Traspasando Duderea Gtos: " + factura);
      }
      ++contador;
      if (texto(sel, "fac_estcgtos").trimmed() == QLatin1String("T") && !DesdeForm) continue;
      db::RecordsetPtr cli;
      CargaDatosContablesCliente(cli, std::int32_t(numero(sel, "Cli_cod")));
      if (cli->eof()) continue;
      QString e = texto(*cli, "EmpCon").trimmed();
      if (e.isEmpty()) e = QStringLiteral("0");
      const QString a = texto(*cli, "ContaBrelt").trimmed() == QLatin1String("C") ? QStringLiteral("C")
                                                                                 : QStringLiteral("O");
      const QString p = texto(*cli, "CtaPro");
      const auto anota = [&](const QString& t) { AnotaErrorContable(ejer, serie, num, t, true); };
      const auto linea = [&](const QString& codigo, const QString& cuenta, const QString& extra,
                             const QString& fac) {
        anota(ModTrasContaBrelt::AnotaErrorGastos(e, fac, codigo, cuenta, ruta, extra));
      };
      const auto muestra = [&](const QString& t) {
        if (DesdeForm) ModMsgBox::MuestraMensaje(t, 64, MMain::TituloAplicacion);
      };
      const std::int32_t empresa = e.toInt();
      if (empresa <= 0) continue;  // the client keeps no books with the firm
      bool graba = true;
      QString estado;
      const QString libros = a == QLatin1String("C") ? QStringLiteral(" el diario") : QStringLiteral(" los libros");
      const QString catalogo = (a == QLatin1String("C") ? QStringLiteral("TnCon") : QStringLiteral("TnBrelt")) + e;
      if (!ModSQL::ExisteBaseDatos(catalogo, MMain::ConexionEmpresas)) {
        const QString t = "La empresa Nº: " + e + " No tiene abierto " + libros + " para el año " + MMain::Ejercicio +
                          "\r\nImposible anotar gastos a la empresa.";
        anota(t);
        muestra(t);
        linea(QStringLiteral("1"), QString(), QString(), QString());
        graba = false;
      } else {
        MMain::ConexionContaEmisor = MMain::CadenaConexionContabilidad(empresa, MMain::NomServidor, QString(), a);
        MMain::ConexionConta = MMain::ConexionContaEmisor;
        MMain::ConexionContaAuxiliar = MMain::ConexionConta;
        const bool existe = ModTrasContaBrelt::ExisteCuenta(p, estado);
        if (a == QLatin1String("C") && !existe) {
          if (estado == QLatin1String("ABRIR")) {
            linea(QStringLiteral("6"), p, QString(), factura);
          } else {
            const QString t = "No se puede traspasar la duderea: " + factura + " a la empresa: " + e +
                              "\r\nNo está creada la cuenta del proveedor. " + p;
            anota(t);
            muestra(t);
            linea(QStringLiteral("2"), p, QString(), factura);
          }
          graba = false;
        } else if (a != QLatin1String("C") && !existe && estado == QLatin1String("ABRIR")) {
          linea(QStringLiteral("7"), p, QString(), factura);
          graba = false;
        }
        if (graba) {
          const int l = a == QLatin1String("C") ? int(p.size()) : 10;
          const QString v = "472" + QStringLiteral("000000110").right(qMax(0, l - 3));
          if (!ModTrasContaBrelt::ExisteCuenta(v)) {
            const QString t = "No se puede traspasar la duderea: " + factura + " a la empresa: " + e +
                              "\r\nEl programa no está actualizado o bien antes de hacer el traspaso debe entrar en " +
                              libros + ".\r\n";
            anota(t);
            muestra(t);
            // The input-VAT account is what is missing: a configuration account.
            linea(QStringLiteral("4"), QString(), v, factura);
            graba = false;
          }
        }
        if (graba && ModTrasContaBrelt::ContabilidadCerrada(MMain::ConexionContaEmisor, MMain::Ejercicio,
                                                            QStringLiteral("G"), factura)) {
          linea(QStringLiteral("3"), QString(), QString(), factura);
          graba = false;
        }
        if (graba && a == QLatin1String("O")) {
          const QString act = texto(*cli, "CodAct").trimmed();
          const std::uint8_t r = ModTrasContaBrelt::EstadoActividad(empresa, act.toInt(), fecha(sel, "fac_fec"));
          if (r >= 1 && r <= 3) {
            linea(QString::number(r + 8), act.isEmpty() ? QStringLiteral("0") : act, texto(*cli, "Cli_cod").trimmed(),
                  factura);
            graba = false;
          }
        }
      }
      // A refused invoice is not looked at further: the connection may
      // still name another client's books.
      if (!graba) continue;
      ModFecRegContCliente = EmpresaModificaFecRegCont(empresa);
      Lleva340Conta = Lleva340(empresa, texto(*cli, "CodAct").trimmed(), a);
      if (Lleva340Conta == QLatin1String("S")) {
        const QString numDuderea = factura.trimmed();
        if (EnviadaSII(true, nifEmpresa, numDuderea)) {
          const QString t = "La Duderea Numero.- " + numDuderea + " No se contabilizará de nuevo. Esta incluida en el SII.";
          anota(t);
          if (DesdeForm) ModMsgBox::MuestraMensaje(t, 64, MMain::TituloAplicacion);
          continue;
        }
      }
      QString codigo;
      QString estadoGasto = estado;
      bool hecha = false;
      {
        // The client's books are brought up to date before the entry's transaction.
        ActualizaDatosProgCliente(empresa, a);
        MMain::ConexionContaEmisor = MMain::ConexionConta;
        MMain::ConexionContaAuxiliar = MMain::ConexionConta;
        db::Connection conta(MMain::ConexionConta);
        db::PooledRoute ruta1(MMain::ConexionConta, conta);
        db::Transaction t(conta);
        conta.lockNumbering(QStringLiteral("TraspasoZerorivu"));
        contaGastos = &conta;
        struct Suelta {
          ~Suelta() { contaGastos = nullptr; }
        } suelta;
        hecha = ContabilizaDudereaGasto(sel, *cli, codigo, estadoGasto, a);
        if (hecha) t.commit();
      }
      if (!avisoCuentas.isEmpty()) {
        seam::message(avisoCuentas, 16, MMain::TituloAplicacion);
        avisoCuentas.clear();
      }
      if (!mensajeFallo.isEmpty()) {
        ModMsgBox::MuestraMensaje(mensajeFallo, 64, MMain::TituloAplicacion);
        mensajeFallo.clear();
      }
      if (hecha) {
        ladoEmpresa_.push_back({true, ejer, serie, num, QStringLiteral("G"), {}});
      } else {
        linea(codigo, QString(), estadoGasto, factura);
      }
    }
  } catch (...) {
    escribeLadoEmpresa();
    throw;
  }
  escribeLadoEmpresa();
  if (DesdeForm) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Traspaso de zerorivu realizado."), 64, MMain::TituloAplicacion);
    if (QFileInfo::exists(fichero)) ComunF::AbreDocumento(fichero);
  }
  return true;
}

bool ClsContabilizaF::ContabilizaDudereaGasto(const db::Recordset& f, const db::Recordset& cli, QString& codigo,
                                              QString& estado, const QString& a) {
  ContextoAsiento c;
  c.NifCliente = MMain::CifEmpresa;
  c.TituloCuenta = MMain::NomEmpresa30;
  try {
    const std::int32_t e = std::int32_t(numero(cli, "EmpCon"));
    const QString ctaGtos = texto(cli, "CtaGtos");
    const QString claRet = texto(cli, "ClaRet"), subClaRet = texto(cli, "SubClaRet");
    c.RetCliente = texto(cli, "Cli_Ret");
    QString suplidos, retencion, proveedor;
    int actividad = 0;
    bool regimen;
    DigitosCta = ModTrasContaBrelt::DigitosCuentaConta(QString::number(e), a);
    if (a == QLatin1String("O")) {
      suplidos = QStringLiteral("8550000000");
      retencion = QStringLiteral("4751000000");
      actividad = texto(cli, "CodAct").trimmed().toInt();
      proveedor = ModTrasContaBrelt::CuentaProveedor(MMain::CifEmpresa, ctaGtos);
      regimen = ModTrasContaBrelt::RegimenEspecialActividad(e, actividad);
    } else {
      suplidos = texto(cli, "CtaTasas");
      retencion = texto(cli, "CtaRet");
      proveedor = texto(cli, "CtaPro");
      regimen = ModTrasContaBrelt::RegimenEspecialEjercicio(e);
    }
    const QString prorra = texto(cli, "TieneProrra");
    if (FrmOr && DesdeForm) FrmOr->Mensa(QStringLiteral("Comprobando Ctas Configuración..."));
    bool resultado = true;
    QString faltan;
    if (!ModTrasContaBrelt::CompruebaCuentasGasto(proveedor, ctaGtos, retencion, suplidos, DigitosCta,
                                                  QString::number(e), faltan, cuentaIvaGastos(),
                                                  contaGastos ? &avisoCuentas : nullptr)) {
      resultado = false;
      codigo = QStringLiteral("4");
      estado = faltan;
    }
    double porProrrata = 0;
    QString claveProrrata;
    if (prorra == QLatin1String("S")) {
      if (!resultado) return false;
      bool total = false;
      if (a == QLatin1String("C"))
        porProrrata = ProrrataEmpresa(QString::number(e), a, total);
      else
        porProrrata = ProrrataActividad(QString::number(e), a, std::uint8_t(actividad), claveProrrata, total);
      if (porProrrata < 0) {
        codigo = QStringLiteral("8");
        return false;
      }
    }
    if (!resultado) return false;
    CargarCriterioCaja(e, a, std::uint8_t(actividad));
    CriterioCajaTraspaso = EmpFacCriCP || CriterioCaja;
    QString rect = QStringLiteral("N");
    {
      auto rs = parties::Consulta(MMain::ConexionEmpresas,
                                  "SELECT Ser_Tipo FROM Series WHERE Ser_Serie=? AND Ejer=? AND Emp=?",
                                  {texto(f, "Serie"), int(numero(f, "Ejer")), MMain::CodEmpresa});
      if (!rs->eof() && texto(*rs, "Ser_Tipo").trimmed() == QLatin1String("R")) rect = QStringLiteral("S");
    }
    c.NumDuderea = (texto(f, "Serie") + "/" + QString::number(qint64(numero(f, "fac_cod")))).trimmed();
    c.FecDuderea = fecha(f, "fac_fec");
    c.EjerAsiento = MMain::Ejercicio;
    if (a == QLatin1String("C")) {
      EjercicioPartido = !ModTrasContaBrelt::FechasEjercicio(FecIniEjer, FecFinEjer, e);
      c.EjerAsiento = EjercicioAsiento(c.FecDuderea, EjercicioPartido, FecIniEjer, FecFinEjer);
    }
    EjercicioDelAsiento ejer(c);
    if (!contaGastos) throw db::Error(db::kErrGeneral, QStringLiteral("Sin conexión con la contabilidad del cliente"));
    db::Connection& conta = *contaGastos;
    ModTrasContaBrelt::BorraAsientosDuderea(
        c.NumDuderea, c.FecDuderea, true,
        [&conta](const QString& condicion, const QString& aplicacion, std::int32_t empresa, std::int32_t asiento,
                 const QString& tipoVencim) {
          ClsDiario b;
          b.UsaConexion(conta);
          QString cond = condicion, cartera = tipoVencim;
          std::int32_t n = asiento;
          b.BorradoTraspasoFac(cond, aplicacion, empresa, n, cartera);
          b.Confirma();
        },
        c.NifCliente, a, e);
    c.CtaCliente = proveedor.trimmed();
    const double totBase = [&] {
      double s = 0;
      for (const char* b : {"fac_bas21", "fac_bas10", "fac_bas18", "fac_bas16", "fac_bas8", "fac_bas7", "fac_bas4",
                            "fac_bas0"})
        s += numero(f, QLatin1String(b));
      return s;
    }();
    double cuotas = 0;
    for (const char* b : {"fac_cuo21", "fac_cuo10", "fac_cuo18", "fac_cuo16", "fac_cuo8", "fac_cuo7", "fac_cuo4"})
      cuotas += numero(f, QLatin1String(b));
    c.TotBase = TorRCom::Redondea(totBase, 2);
    c.TotDto = TorRCom::Redondea(numero(f, "fac_dto"), 2);
    if (numero(f, "Fac_Rec") != 0 && MMain::ControlTasas == QLatin1String("S")) {
      c.TotSuplidos = TorRCom::Redondea(numero(f, "Fac_Rec"), 2);
      c.TotRecargo = 0;
    } else {
      c.TotSuplidos = SuplidosDeLineas(f);
      c.TotRecargo = TorRCom::Redondea(numero(f, "Fac_Rec"), 2);
    }
    c.TotCuota = TorRCom::Redondea(cuotas, 2);
    c.TotRetencion = TorRCom::Redondea(numero(f, "Fac_Ret"), 2);
    c.DesAsiento = "S/FRA.- " + c.NumDuderea;
    c.TipoFpa = QStringLiteral("C");
    c.CtaContrapartida = ctaGtos;
    c.CtaRetencion = retencion;
    c.ClaveRetencion = claRet;
    c.SubClaveRetencion = subClaRet;
    c.CtaCobro.clear();
    {
      db::RecordsetPtr may;
      AbreCuentaMayor(may, c.CtaCliente);
      if (!may->eof()) {
        const QString contra = texto(*may, "may_contra").trimmed();
        if (contra.startsWith('6')) c.CtaContrapartida = contra;
        if (!texto(*may, "may_cobro").trimmed().isEmpty()) c.CtaCobro = texto(*may, "may_cobro").trimmed();
        if (!texto(*may, "may_190").trimmed().isEmpty()) c.ClaveRetencion = texto(*may, "may_190").trimmed();
        if (!texto(*may, "may_subcla").trimmed().isEmpty()) c.SubClaveRetencion = texto(*may, "may_subcla").trimmed();
        c.FormaPago = texto(*may, "may_fpago");
        if (c.TituloCuenta.trimmed().isEmpty()) c.TituloCuenta = texto(*may, "May_titulo");
        TipoFormaPago(c.FormaPago, c.TipoFpa);
      }
    }
    const QString pago = c.CtaCobro.isEmpty() ? "570" + QString(qMax(0, int(DigitosCta) - 3), '0') : c.CtaCobro;
    bool formaOk = false;
    const int forma = c.FormaPago.trimmed().toInt(&formaOk);
    if (!formaOk || forma < 0 || forma > 255)
      throw db::Error(db::kErrCommand, "Forma de pago no válida en la cuenta " + c.CtaCliente);
    ClsDiario d;
    d.UsaConexion(conta);
    d.MuestraFallos = false;  // mensajeFallo, after the transaction
    d.Fecha = c.FecDuderea;
    d.CriCP = CriterioCajaTraspaso ? QStringLiteral("Z") : QString();
    AsignaClavesSII(f, d, QStringLiteral("1"), rect);
    d.Anadir = true;
    d.CliNif = c.NifCliente;
    {
      // The firm's own address number goes with its tax id.
      auto rs = parties::Consulta(MMain::ConexionEmpresas, "SELECT emp_ndir FROM Empresas WHERE emp_cod=?",
                                  {MMain::CodEmpresa});
      d.Ndir = rs->eof() ? 0 : std::int32_t(numero(*rs, "emp_ndir"));
      c.NDirCliente = std::uint8_t(d.Ndir);
    }
    d.PaisNif = QStringLiteral("ES");
    if (a == QLatin1String("O")) d.Centro = QString::number(actividad);
    d.Tip193 = QStringLiteral("1");
    d.FPago = std::uint8_t(forma);
    d.Tipo_Fpa = c.TipoFpa;
    d.Duderea = c.NumDuderea;
    d.AnotaCob = QStringLiteral("N");
    d.CtaPago = pago;
    d.Cl190 = c.ClaveRetencion;
    d.SubClave = c.SubClaveRetencion;
    d.Prorra = prorra;
    c.CtaSuplidos = suplidos;
    if (c.CtaSuplidos.isEmpty()) c.CtaSuplidos = "555" + QStringLiteral("00000000000").right(qMax(0, int(DigitosCta) - 3));
    d.EmpFecRegCont = ModFecRegContCliente;
    GrabaApuntesDuderea(c, f, rect, QStringLiteral("1"), false, d, false, regimen, a, porProrrata, claveProrrata);
    if (GanchosTraspaso().TrasAsiento) GanchosTraspaso().TrasAsiento(c.NumDuderea);
    if (CriterioCajaTraspaso) {
      if (c.TipoFpa != QLatin1String("C") || TCtaCobro.isEmpty())
        d.GrabaApunteCriterioCaja(QStringLiteral("P"));
      else
        AnotaCobroCriterioCaja(c, d, QStringLiteral("P"));
    }
    if (!ConfirmaAsientoDuderea(d, std::int32_t(numero(f, "Ejer")), texto(f, "Serie"),
                                std::int32_t(numero(f, "fac_cod")))) {
      codigo = QStringLiteral("5");
      return false;
    }
    return true;
  } catch (const std::exception& ex) {
    codigo = QStringLiteral("5");
    const auto* de = dynamic_cast<const db::Error*>(&ex);
    const QString numeroError = de ? QString::number(de->number()) : QStringLiteral("0");
    const QString descripcion = de ? db::UserText(*de) : QString::fromUtf8(ex.what());
    mensajeFallo =
        numeroError + "\r\n" + descripcion + "\r\nLa duderea: " + c.NumDuderea + ". No ha sido traspasada.\r\n";
    if (!contaGastos) {
      ModMsgBox::MuestraMensaje(mensajeFallo, 64, MMain::TituloAplicacion);
      mensajeFallo.clear();
    }
    return false;
  }
}
