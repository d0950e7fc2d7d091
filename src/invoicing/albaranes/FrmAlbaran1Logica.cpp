#include "invoicing/albaranes/FrmAlbaran1Logica.h"

#include "db/Importes.h"
#include "foundation/ComunF12.h"
#include "invoicing/albaranes/ExportaAlbaranes.h"
#include "invoicing/lines/EditorLineas.h"
#include "invoicing/lines/ReglasLineas.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "db/WorkTable.h"
#include "foundation/ComunF.h"
#include "foundation/ComunFIva.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/masters/MComVta.h"
#include "invoicing/masters/frmGTFacAlbLogica.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/window/AperturasDuderea.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/VentanaNoDisponible.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace Albaranes {

namespace {

constexpr int kError = 16;
constexpr int kSiNoPregunta = 36;

QString texto(const db::RecordsetPtr& rs, const char* c) { return TorRCom::TextoNoNulo(rs->value(c)); }
double numero(const db::RecordsetPtr& rs, const char* c) { return TorRCom::NumeroNoNulo(rs->value(c)).toDouble(); }
std::int32_t entero(const db::RecordsetPtr& rs, const char* c) { return std::int32_t(std::lround(numero(rs, c))); }

bool esNumero(const QString& t) {
  bool ok = false;
  t.trimmed().toLongLong(&ok);
  return ok;
}

// This run of the program, as the marks of its placeholders name it.
const QString& esteProceso() {
  static const QString p = QUuid::createUuid().toString(QUuid::Id128).left(12);
  return p;
}

// A mark no other reservation carries: "<workstation>/<run>.<n>" (the
// column holds 100 characters).
QString nuevaMarca() {
  static int n = 0;
  return FrmAlbaran1Logica::Puesto() + QLatin1Char('/') + esteProceso() + QLatin1Char('.') +
         QString::number(++n);
}

}  // namespace

VentanasAlbaran AperturasAlbaranProvisionales() {
  VentanasAlbaran v;
  v.Cobro = [](std::int32_t, double) {
    ui::VentanaNoDisponible(QStringLiteral("Cobro Albarán."), QStringLiteral("frmCobroAlb"));
    ResultadoCobro r;
    r.Tag = QStringLiteral("ESC");
    return r;
  };
  v.Entregas = [](std::int32_t, std::int32_t, const QString&, std::int32_t, const QDate&) {
    ui::VentanaNoDisponible(QStringLiteral("Entregas a Cuenta"), QStringLiteral("frmEntregas"));
  };
  // PDF and e-mail go to the export window; screen and printer wait for the
  // note printing.
  v.ImprimeAlbaranes = [](const ArgumentosImpresion& a) {
    if (a.salida == 3 || a.salida == 5) return ExportaAlbaranesPdf(a);
    seam::message(QStringLiteral("La impresión de albaranes no está disponible todavía."), 64);
  };
  v.PideTipoVenta = [](std::int32_t nalb, const QString& serie, const QString&, bool, const QString& tventa,
                       const std::function<void(const QString&, const QString&)>& graba)
      -> std::optional<std::pair<QString, QString>> {
    const Duderea::ResultadoTipoVenta r = Duderea::AperturasDuderea().PideTipoVenta
                                              ? Duderea::AperturasDuderea().PideTipoVenta(nalb, serie, true, tventa)
                                              : Duderea::ResultadoTipoVenta{};
    if (r.Tag == QLatin1String("ESC")) return std::nullopt;
    if (graba) graba(r.TVenta, r.textoTVenta);
    return std::make_pair(r.TVenta, r.textoTVenta);
  };
  v.ConfiguraImportacion = []() -> std::optional<AjustesImportacion> {
    ui::VentanaNoDisponible(QStringLiteral("Importación de Albaranes"), QStringLiteral("frmImportaAlb"));
    return std::nullopt;
  };
  return v;
}

QString TextoImportacion(bool activa) {
  return activa ? QStringLiteral("Importación Activada") : QStringLiteral("Importación Desactivada");
}

QString ActivaImportacion(bool forzado, bool& activa) {
  if (forzado || !activa) {
    const auto a = AperturasAlbaran().ConfiguraImportacion();
    if (!a) return TextoImportacion(activa);
    activa = a->activar;
    if (activa) {
      // The first import one minute after the switch; 0 minutes counts as 1.
      const int minutos = std::clamp(a->minutos, 0, 30);
      MMain::MinutosImportacion = std::uint8_t(std::max(minutos, 1));
      MMain::ContadorImportacion = std::uint8_t(MMain::MinutosImportacion - 1);
      MMain::FechaImportacion = a->fecha;
    }
  } else {
    activa = false;
  }
  return TextoImportacion(activa);
}

VentanasAlbaran& AperturasAlbaran() {
  static VentanasAlbaran v = AperturasAlbaranProvisionales();
  return v;
}

FrmAlbaran1Logica::FrmAlbaran1Logica(const QString& tipo, const QString& tpAlb)
    : Tipo(tipo == QLatin1String("P") ? tipo : QStringLiteral("A")),
      TpAlb(tpAlb == QLatin1String("P") ? tpAlb : QStringLiteral("C")) {
  TablaCab = Proveedor() ? QStringLiteral("CabAlbP") : QStringLiteral("CabAlb");
  TablaLin = Proveedor() ? QStringLiteral("LinAlbP") : QStringLiteral("LinAlb");
  TablaAux = Proveedor() ? QStringLiteral("LinAlbPAux") : QStringLiteral("LinAlbAux");
  TablaParte = Proveedor() ? QStringLiteral("Proveedo") : QStringLiteral("Clientes");
  FiltroCab = TablaCab + ".ejer = " + QString::number(Ejer()) + " And " + TablaCab + ".alb_tipo = '" + Tipo + "'";
  FiltroLin = TablaLin + ".ejer = " + QString::number(Ejer()) + " And " + TablaLin + ".alb_tipo = '" + Tipo + "'";
  // Supplier note 1: one row for each stock-controlled concept, quantity 0,
  // at the first tariff's price.
  GeneraAlbaranStock = [] { ComunF12::GeneraAlbaranStock(Bd(), 1); };
}

int FrmAlbaran1Logica::Ejer() { return MMain::Ejercicio.toInt(); }
db::Connection& FrmAlbaran1Logica::Bd() { return MMain::ConexionBDEmpresa(); }

// ---- numbering -------------------------------------------------------------------

std::int32_t FrmAlbaran1Logica::NAlbCrear() {
  std::int32_t n = ModSQL::SiguienteCodigo(Bd(), TablaCab, QStringLiteral("Alb_Cod"),
                                           "Alb_tipo = '" + Tipo + "' and ejer=" + QString::number(Ejer()))
                       .toInt();
  // Supplier delivery note 1 is the stock count of the stock supplier.
  if (n == 1 && Proveedor() && Tipo == QLatin1String("A")) n = 2;
  TxtCrea = n;
  return n;
}

bool FrmAlbaran1Logica::ExisteReserva(std::int32_t numero) {
  return !Bd()
              .query("select alb_cod from " + TablaCab + " where alb_cod=? And alb_tipo = ? And ejer = ? And cli_cod=0",
                     {numero, Tipo, Ejer()})
              ->eof();
}

std::int32_t FrmAlbaran1Logica::SiguienteNumeroLibre() {
  NAlbCrear();
  while (ExisteReserva(TxtCrea)) {
    // A placeholder on the proposal can only be 1 for supplier notes, or an
    // insert since the maximum was read.
    const std::int32_t antes = TxtCrea;
    NAlbCrear();
    if (TxtCrea == antes) ++TxtCrea;
  }
  return TxtCrea;
}

QString FrmAlbaran1Logica::Puesto() { return db::workTableKey(MMain::NomEquipoLimpio, 60); }

void FrmAlbaran1Logica::NuevoAlbaran(const QDate& hoy) {
  LiberaReserva();
  txtFecAlb = hoy;
  LblModificado.clear();
  vaciaCabecera();
  txtCodEmp = CodEmpleadoAlbaran;
  const QString marca = nuevaMarca();
  try {
    insertaCabecera(0, false, marca, true);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    throw;
  }
  // A number proposed by the window is not one the user asked for: nothing
  // to say when it is not the one TxtCrea showed.
  LblModificado.clear();
  MarcaReserva = marca;
  ReservaPropia = true;
  AlbaranNuevo = false;
  MuestraEmpleado(txtCodEmp);
  NumeroHabilitado = false;
  MuestraMatricula();
  MuestraTipoVenta();
  Lineas.clear();
  totales = {};
  NAlbCrear();
}

void FrmAlbaran1Logica::sueltaMarca() { MarcaReserva.clear(); }

QString FrmAlbaran1Logica::conMarca() const {
  // Binds the reservation table's name and the mark, in that order.
  return " AND EXISTS (SELECT 1 FROM AlbReserva r WHERE r.Tabla = ? AND r.Ejer = " + TablaCab +
         ".ejer AND r.Alb_Tipo = " + TablaCab + ".alb_tipo AND r.Alb_Cod = " + TablaCab + ".alb_cod AND r.Marca = ?)";
}

void FrmAlbaran1Logica::vaciaCabecera() {
  Txtser.clear();
  txtDCli.clear();
  txtNumFac = 0;
  txtNCli.clear();
  txtEstado.clear();
  txtEjerFac = 0;
  txtCliCod2.clear();
  txtCodEmp = 0;
  txtMatricula.clear();
  txtTVenta.clear();
  tventaTextoLeido_.clear();
  notasAlbaranLeidas_.clear();
  if (!chkVerNotas) Txtnotas.clear();
}

int FrmAlbaran1Logica::BorraReservasCaidas() {
  const QString puesto = Puesto();
  int borradas = 0;
  db::Transaction t(Bd());
  std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, QString>> caidas;
  for (auto rs = Bd().query("SELECT Ejer, Alb_Cod, Marca FROM AlbReserva WHERE Tabla = ? AND Alb_Tipo = ?",
                            {TablaCab, Tipo});
       !rs->eof(); rs->moveNext()) {
    const QString marca = texto(rs, "Marca");
    const qsizetype barra = marca.lastIndexOf(QLatin1Char('/'));
    // Placeholders without a mark are not this program's to judge; those of
    // this run are held by its open windows. One of this program's instance
    // but another run was left by a run that held the instance before; one of
    // another instance was left by a crashed run only when no running
    // program holds that instance any more (another computer's or user's
    // cannot be told from here, and stay).
    if (barra < 0) continue;
    if (marca.left(barra) == puesto) {
      if (marca.mid(barra + 1).section(QLatin1Char('.'), 0, 0) == esteProceso()) continue;
    } else if (db::workTableOwnerState(marca.left(barra)) != db::OwnerState::Ended) {
      continue;
    }
    caidas.push_back({{entero(rs, "Ejer"), entero(rs, "Alb_Cod")}, marca});
  }
  for (const auto& [clave, marca] : caidas) {
    const auto& [ejer, cod] = clave;
    // The placeholder as it stands now, in this unit: the crashed run's row
    // kept no identity this program could read.
    const bool borrada = borraPlaceholder(
        ejer, cod, marca,
        db::readParent(Bd(), padreNota(ejer, cod, {})).read);
    Bd().execute("DELETE FROM AlbReserva WHERE Tabla = ? AND Ejer = ? AND Alb_Tipo = ? AND Alb_Cod = ? AND Marca = ?",
                 {TablaCab, ejer, Tipo, cod, marca});
    if (borrada) ++borradas;
  }
  t.commit();
  return borradas;
}

void FrmAlbaran1Logica::CargaAlbaran(const QDate& hoy) {
  if (TxtNAlb == 0) return;
  txtFecAlb = hoy;
  ReservaPropia = false;
  sueltaMarca();
  LblModificado.clear();
  bool movido = false;
  if (ExisteReserva(TxtNAlb)) {
    SiguienteNumeroLibre();
    TxtNAlb = TxtCrea;
    LblModificado = "El Albarán solicitado está siendo modificado por otro usuario. Se creará el nº " +
                    QString::number(TxtNAlb);
    movido = true;
  }
  const db::RecordsetPtr rs = Bd().query(
      "SELECT Alb_Serie," + TablaCab + ".Cli_cod,Alb_fec,Alb_cod,Alb_Nfac," +
          ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), {}) +
          ", Alb_Estado, cli_dto,cli_rec,cli_tar, alb_EjerFac," + TablaParte +
          ".cli_cod2, Alb_Cemp, Alb_Matricula, Alb_TVentaTexto,Alb_TVenta, Alb_Notas, " + TablaCab +
          ".Alb_RegId FROM " + TablaCab + " INNER JOIN (" +
          TablaParte + " " + ComunF::JoinDirConSql({}, TpAlb) + ") ON " + TablaCab + ".Cli_cod = " + TablaParte +
          ".Cli_cod Where alb_cod = ? And Alb_tipo = ? And ejer = ?",
      {TxtNAlb, Tipo, Ejer()});
  AlbaranNuevo = rs->eof() || movido;
  cabeceraLeida_.clear();
  if (!rs->eof()) {
    cabeceraLeida_ = {{QStringLiteral("Alb_Fec"), rs->value("Alb_fec")},     {QStringLiteral("cli_cod"), rs->value("Cli_cod")},
                      {QStringLiteral("alb_estado"), rs->value("Alb_Estado")}, {QStringLiteral("ALB_nFAC"), rs->value("Alb_Nfac")},
                      {QStringLiteral("ALB_SERIE"), rs->value("Alb_Serie")},  {QStringLiteral("Alb_TVenta"), rs->value("Alb_TVenta")},
                      {QStringLiteral("Alb_CEmp"), rs->value("Alb_Cemp")},     {QStringLiteral("Alb_RegId"), rs->value("Alb_RegId")}};
    Txtser = texto(rs, "Alb_Serie");
    txtDCli = QString::number(entero(rs, "Cli_cod"));
    txtFecAlb = rs->value("Alb_fec").toDate();
    txtNumFac = entero(rs, "Alb_Nfac");
    txtNCli = texto(rs, "Cli_Nom").trimmed();
    txtEstado = QString::number(entero(rs, "Alb_Estado"));
    txtEjerFac = entero(rs, "alb_EjerFac");
    txtCliCod2 = texto(rs, "cli_cod2");
    txtCodEmp = entero(rs, "Alb_Cemp");
    txtMatricula = texto(rs, "Alb_Matricula");
    txtTVenta = texto(rs, "Alb_TVenta");
    tventaTextoLeido_ = texto(rs, "Alb_TVentaTexto");
    notasAlbaranLeidas_ = texto(rs, "Alb_Notas");
    if (!chkVerNotas) Txtnotas = notasAlbaranLeidas_;
  } else {
    vaciaCabecera();
  }
  if (AlbaranNuevo) txtCodEmp = CodEmpleadoAlbaran;
  MuestraEmpleado(txtCodEmp);
  NumeroHabilitado = false;
  MuestraMatricula();
  MuestraTipoVenta();
  if (AlbaranNuevo) {
    Lineas.clear();
    totales = {};
    ReservaNumero();
    return;
  }
  CargaLineas();
  MuestraEstado();
  CargaDatosCliente(false);
}

void FrmAlbaran1Logica::ReservaNumero() {
  const QString marca = nuevaMarca();
  try {
    insertaCabecera(0, false, marca);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    throw;
  }
  MarcaReserva = marca;
  ReservaPropia = true;
  AlbaranNuevo = false;
  NAlbCrear();
}

void FrmAlbaran1Logica::insertaCabecera(std::int32_t cli, bool conTipoVenta, const QString& marca, bool siguiente) {
  for (int intento = 0;; ++intento) {
    try {
      db::Transaction t(Bd());
      Bd().lockNumbering(TablaCab);
      if (siguiente) {
        // The maximum counts every header, placeholders included: free.
        TxtNAlb = NAlbCrear();
      } else if (!Bd().query("select alb_cod from " + TablaCab + " where alb_cod=? And alb_tipo = ? And ejer = ?",
                             {TxtNAlb, Tipo, Ejer()})
                      ->eof()) {
        // Another workstation took the number since it was read.
        TxtNAlb = NAlbCrear();
        LblModificado = "El Albarán solicitado está siendo modificado por otro usuario. Se creará el nº " +
                        QString::number(TxtNAlb);
      }
      Bd().execute("INSERT INTO " + TablaCab +
                       " (ejer,alb_cod,alb_tipo,Alb_Fec,cli_cod,alb_estado,ALB_nFAC,ALB_SERIE, Alb_CEmp, Alb_EjerFac" +
                       (conTipoVenta ? QStringLiteral(",Alb_TVenta,Alb_TVentaTexto) VALUES (?,?,?,?,?,0,0,?,?,0,'','')")
                                     : QStringLiteral(") VALUES (?,?,?,?,?,0,0,?,?,0)")),
                   {Ejer(), TxtNAlb, Tipo, txtFecAlb, cli, Txtser, txtCodEmp});
      // The row made is known by the identity the engine gave it: the
      // window's later saves and its deletion hold that one, placeholder or
      // note, never whichever row comes to stand under the number.
      ponLeido(QStringLiteral("Alb_RegId"),
               db::recordValue(db::readRecord(Bd(),
                                              {TablaCab, QStringLiteral("alb_cod = ? And alb_tipo = ? And ejer = ?"),
                                               {TxtNAlb, Tipo, Ejer()}},
                                              {QStringLiteral("Alb_RegId")}),
                               QStringLiteral("Alb_RegId")));
      // One mark a number: a mark left by a placeholder deleted since (a
      // range deletion) must not pass for this one's.
      Bd().execute("DELETE FROM AlbReserva WHERE Tabla = ? AND Ejer = ? AND Alb_Tipo = ? AND Alb_Cod = ?",
                   {TablaCab, Ejer(), Tipo, TxtNAlb});
      if (!marca.isEmpty())
        Bd().execute("INSERT INTO AlbReserva (Tabla, Ejer, Alb_Tipo, Alb_Cod, Marca) VALUES (?,?,?,?,?)",
                     {TablaCab, Ejer(), Tipo, TxtNAlb, marca});
      t.commit();
      return;
    } catch (const db::Error&) {
      // A key conflict with a workstation that inserted at the same moment:
      // try again on the next number.
      if (intento >= 3) throw;
    }
  }
}

void FrmAlbaran1Logica::LiberaReserva() {
  if (!ReservaPropia) return;
  db::Transaction t(Bd());
  // Only the row this window reserved (its identity, read as it reserved
  // it) while it still carries this reservation's mark: the number may have
  // been range-deleted and taken again by another workstation.
  if (const db::Record leida = ConIdentidad({}); !leida.empty())
    borraPlaceholder(Ejer(), TxtNAlb, MarcaReserva, leida);
  Bd().execute("DELETE FROM AlbReserva WHERE Tabla = ? AND Marca = ?", {TablaCab, MarcaReserva});
  t.commit();
  ReservaPropia = false;
  sueltaMarca();
}

bool FrmAlbaran1Logica::ValidaCabecera(int campo, bool completa) {
  bool resultado = true;
  if (campo == 1 || completa) {
    const QString t = txtDCli.trimmed();
    if (esNumero(t) && t.size() > 6) {
      seam::message("El código de " + QString(Proveedor() ? "Proveedor" : "Cliente") +
                        " no puede ser mayor de 6 dígitos",
                    kError);
      txtDCli.clear();
      return false;
    }
    bool existe = false;
    if (esNumero(t) && t.toInt() != 0) {
      QString sql = "select cli_cod from " + TablaParte + " where cli_cod = ?";
      if (!Proveedor()) sql += " And IsNull(Cli_Baja,'')<>'S'";
      existe = !Bd().query(sql, {t.toInt()})->eof();
    }
    if (!existe) {
      txtDCli.clear();
      return false;
    }
  }
  if (campo == 2 || completa) {
    if (txtFecAlb.year() != Ejer()) {
      seam::message(QStringLiteral("El año de la fecha del Albarán no es del año a trabajar"), kError);
      return false;
    }
  }
  if (!completa) return resultado;
  if (Txtser.trimmed().isEmpty()) return false;
  return resultado;
}

bool FrmAlbaran1Logica::GrabaCabecera() {
  if (!ValidaCabecera(0, true)) return false;
  const std::int32_t cli = txtDCli.trimmed().toInt();
  const db::Record escrita = {{QStringLiteral("Alb_Fec"), txtFecAlb},    {QStringLiteral("cli_cod"), cli},
                              {QStringLiteral("alb_estado"), 0},          {QStringLiteral("ALB_nFAC"), 0},
                              {QStringLiteral("ALB_SERIE"), Txtser},      {QStringLiteral("Alb_TVenta"), txtTVenta}};
  bool nueva = AlbaranNuevo;
  if (!nueva && ReservaPropia) {
    // This window's own placeholder becomes the note; when it is gone (the
    // number range-deleted, perhaps taken again by another workstation) the
    // note is inserted afresh, on the next free number if that one is taken.
    {
      db::Transaction t(Bd());
      nueva = Bd().execute("UPDATE " + TablaCab +
                               " SET Alb_Fec = ?, cli_cod = ?, alb_estado = 0, ALB_nFAC = 0, ALB_SERIE = ?, "
                               "Alb_TVenta = ? Where alb_cod = ? And alb_tipo = ? And ejer = ? And cli_cod = 0" +
                               conMarca(),
                           {txtFecAlb, cli, Txtser, txtTVenta, TxtNAlb, Tipo, Ejer(), TablaCab, MarcaReserva}) == 0;
      Bd().execute("DELETE FROM AlbReserva WHERE Tabla = ? AND Marca = ?", {TablaCab, MarcaReserva});
      t.commit();
    }
    if (nueva) insertaCabecera(cli, true);
  } else if (nueva) {
    insertaCabecera(cli, true);
  } else {
    const db::RecordSave r = db::saveRecord(
        Bd(), {TablaCab, QStringLiteral("alb_cod = ? And alb_tipo = ? And ejer = ?"), {TxtNAlb, Tipo, Ejer()}},
        cabeceraLeida_, escrita);
    if (r.outcome == db::RecordSave::Missing || r.outcome == db::RecordSave::Conflict) {
      const QString nota = "El " + nombreDocumento().mid(3) + " " + QString::number(TxtNAlb);
      if (r.outcome == db::RecordSave::Missing) {
        seam::message(db::textoRegistroDesaparecido(nota, r), kError);
        LimpiaAlbaran();
      } else {
        seam::message(db::textoModificadoPorOtro(nota, TitulosCabecera(r.conflicts)), kError);
        CargaAlbaran(txtFecAlb);
      }
      return false;
    }
    if (!db::sameValue(db::recordValue(r.stored, QStringLiteral("alb_estado")), 0) ||
        !db::sameValue(db::recordValue(r.stored, QStringLiteral("ALB_nFAC")), 0)) {
      // Invoiced meanwhile at another workstation: its state and invoice
      // stay, what this window changed is saved, and the note is shown as
      // it is stored.
      CargaAlbaran(txtFecAlb);
      return true;
    }
  }
  // What this window has written is the header as it knows it now (a note
  // it has just made or reserved is known by the identity its insertion read).
  for (const auto& [c, v] : escrita) ponLeido(c, v);
  const bool existencias = AlbaranNuevo && TxtNAlb == 1 && cli == 1 && Tipo == QLatin1String("A") && Proveedor();
  AlbaranNuevo = false;
  ReservaPropia = false;
  sueltaMarca();
  if (!nueva) LblModificado.clear();
  txtEstado = QStringLiteral("0");
  txtNumFac = 0;
  NAlbCrear();
  if (existencias &&
      seam::message(QStringLiteral("¿Desea cargar automáticamente todos los conceptos al albarán.?"), kSiNoPregunta) ==
          seam::Yes &&
      GeneraAlbaranStock)
    GeneraAlbaranStock();

  CargaDatosCliente(false);
  CargaLineas();
  MuestraEstado();
  lbEstado = QStringLiteral("SIN DUDEREAR");
  EditaLinea(QStringLiteral("A"));
  return true;
}

QStringList FrmAlbaran1Logica::TitulosCabecera(const QStringList& columnas) const {
  // The state has no caption of its own: it is read beside the invoice's
  // number, which it goes with.
  QStringList r = db::captionsOf(columnas, {{QStringLiteral("Alb_Fec"), QStringLiteral("Fecha")},
                                            {QStringLiteral("cli_cod"), Proveedor() ? QStringLiteral("Proveedor")
                                                                                    : QStringLiteral("Cliente")},
                                            {QStringLiteral("alb_estado"), lblTitFact},
                                            {QStringLiteral("ALB_nFAC"), lblTitFact},
                                            {QStringLiteral("ALB_SERIE"), QStringLiteral("Serie")},
                                            {QStringLiteral("Alb_TVenta"), QStringLiteral("Tipo Venta")},
                                            {QStringLiteral("Alb_TVentaTexto"), QStringLiteral("Texto")}});
  r.removeDuplicates();
  return r;
}

std::function<void(const QString&, const QString&)> FrmAlbaran1Logica::GrabaTipoVenta() {
  // A note still being added has no row yet: its header is saved with the code.
  if (AlbaranNuevo) return {};
  return [this](const QString& codigo, const QString& mencion) {
    // Through the record save against the header as loaded: a sale type
    // changed meanwhile at another workstation is not written over (the
    // prompt says so and keeps the note as it was).
    const QString tventa = QStringLiteral("Alb_TVenta"), texto = QStringLiteral("Alb_TVentaTexto");
    const db::RecordSave r = db::saveRecord(
        Bd(), {TablaCab, QStringLiteral("alb_cod = ? And alb_tipo = ? And ejer = ?"), {TxtNAlb, Tipo, Ejer()}},
        ConIdentidad({{tventa, db::recordValue(cabeceraLeida_, tventa)}, {texto, tventaTextoLeido_}}),
        {{tventa, codigo}, {texto, mencion}});
    const QString nota = "El " + nombreDocumento().mid(3) + " " + QString::number(TxtNAlb);
    if (r.outcome == db::RecordSave::Missing)
      throw db::Error(db::kErrCommand, db::textoRegistroDesaparecido(nota, r));
    if (r.outcome == db::RecordSave::Conflict)
      throw db::Error(db::kErrCommand, db::textoModificadoPorOtro(nota, TitulosCabecera(r.conflicts)));
    ponLeido(tventa, codigo);
    tventaTextoLeido_ = mencion;
  };
}

bool FrmAlbaran1Logica::GrabaSerie() {
  if (!txtTVenta.trimmed().isEmpty() || ClienteIntracomunitario) {
    if (auto r = AperturasAlbaran().PideTipoVenta(TxtNAlb, Txtser, Tipo, AlbaranNuevo, txtTVenta, GrabaTipoVenta()))
      txtTVenta = r->first;
  }
  const bool ok = GrabaCabecera();
  MuestraTipoVenta();
  return ok;
}

void FrmAlbaran1Logica::PideTipoVenta() {
  const auto r = AperturasAlbaran().PideTipoVenta(TxtNAlb, Txtser, Tipo, AlbaranNuevo, txtTVenta, GrabaTipoVenta());
  if (r) {
    txtTVenta = r->first;
    CompruebaIvaTipoVenta();
  }
  MuestraTipoVenta();
}

void FrmAlbaran1Logica::LimpiaAlbaran() {
  EmpleadoPorDefecto();
  TxtNAlb = 0;
  txtDCli.clear();
  txtNCli.clear();
  Txtser.clear();
  txtEstado.clear();
  txtNumFac = 0;
  txtEjerFac = 0;
  txtCodEmp = CodEmpleadoAlbaran;
  txtCliCod2.clear();
  txtTVenta.clear();
  lblTipoVenta.clear();
  LblModificado.clear();
  Lineas.clear();
  totales = {};
  lbEstado.clear();
  lblTitFact = QStringLiteral("Número");
  LineasBloqueadas = false;
  editor.Cierra();
  AlbaranNuevo = false;
  ReservaPropia = false;
  sueltaMarca();
  NumeroHabilitado = true;
  NAlbCrear();
  txtFecAlb = QDate();
  txtMatricula.clear();
  lblMatricula.clear();
  chkVerNotas = false;
  Txtnotas.clear();
  VerPrecios = false;
  UltimosPrecios.clear();
}

// ---- notes -------------------------------------------------------------------------

QString FrmAlbaran1Logica::CaptionNotas() const {
  if (chkVerNotas) return QString("Notas del ") + (Proveedor() ? "proveedor" : "cliente");
  return Tipo == QLatin1String("P") ? QStringLiteral("Notas del presupuesto") : QStringLiteral("Notas del albarán");
}

void FrmAlbaran1Logica::VerNotasCliente(bool marcado) {
  chkVerNotas = marcado;
  Txtnotas.clear();
  if (marcado) {
    notasParteLeidas_.clear();
    if (!txtDCli.trimmed().isEmpty()) CargaNotasCliente();
  } else if (!NumeroHabilitado) {
    const db::RecordsetPtr rs =
        Bd().query("Select alb_notas From " + TablaCab + " Where " + FiltroCab + " And alb_cod = ?", {TxtNAlb});
    if (!rs->eof()) Txtnotas = texto(rs, "alb_notas");
    notasAlbaranLeidas_ = Txtnotas;
  }
  NotasAlEntrar = Txtnotas;
}

void FrmAlbaran1Logica::CargaNotasCliente() {
  Txtnotas.clear();
  const db::RecordsetPtr rs = Bd().query(
      "SELECT Notas FROM " + QString(Proveedor() ? "NotProv" : "NotCli") + " Where cli_cod = ?", {txtDCli.trimmed().toInt()});
  if (!rs->eof()) Txtnotas = texto(rs, "Notas");
  notasParteLeidas_ = Txtnotas;
}

bool FrmAlbaran1Logica::GrabaNotasCliente() {
  const QString tabla = Proveedor() ? QStringLiteral("NotProv") : QStringLiteral("NotCli");
  const std::int32_t cli = txtDCli.trimmed().toInt();
  const QString rechazo =
      RutComu::GrabaNotasParte(Bd(), tabla, cli, notasParteLeidas_, Txtnotas,
                               QString(Proveedor() ? "Las notas del proveedor " : "Las notas del cliente ") +
                                   QString::number(cli));
  if (!rechazo.isEmpty()) {
    seam::message(rechazo, kError);
    return false;
  }
  notasParteLeidas_ = Txtnotas;
  return true;
}

void FrmAlbaran1Logica::SaleNotas() {
  if (Txtnotas == NotasAlEntrar) return;
  if (chkVerNotas) {
    if (seam::message(QString("Desea guardar los cambios en las Notas del ") + (Proveedor() ? "Proveedor" : "Cliente"),
                      4 + 64) == seam::Yes)
      GrabaNotasCliente();
  } else if (seam::message(QString::fromUtf8("Desea guardar los cambios en las Notas del Albarán"), 4 + 64) ==
             seam::Yes) {
    // The note's notes as loaded against what is stored now: notes changed
    // meanwhile at another workstation are not written over.
    const QString notas = Txtnotas.left(254);
    const db::RecordSave r = db::saveRecord(
        Bd(), {TablaCab, QStringLiteral("alb_cod = ? And alb_tipo = ? And ejer = ?"), {TxtNAlb, Tipo, Ejer()}},
        ConIdentidad({{QStringLiteral("Alb_Notas"), notasAlbaranLeidas_}}), {{QStringLiteral("Alb_Notas"), notas}});
    const QString nota = "El " + nombreDocumento().mid(3) + " " + QString::number(TxtNAlb);
    if (r.outcome == db::RecordSave::Missing)
      seam::message(db::textoRegistroDesaparecido(nota, r), kError);
    else if (r.outcome == db::RecordSave::Conflict)
      seam::message(db::textoModificadoPorOtro(nota, {CaptionNotas()}), kError);
    else
      notasAlbaranLeidas_ = notas;
  }
  NotasAlEntrar = Txtnotas;
}

bool FrmAlbaran1Logica::BorraAlbaran() {
  QString refusa;
  {
    db::Transaction t(Bd());
    refusa = borraNota();
    if (refusa.isEmpty()) t.commit();
  }
  if (!refusa.isEmpty()) {
    seam::message(refusa, kError);
    return false;
  }
  ReservaPropia = false;
  sueltaMarca();
  return true;
}

db::Record FrmAlbaran1Logica::ConIdentidad(db::Record leida) const {
  // The note this window read or reserved, by its identity: a note deleted
  // and its number given to another one since is not this one.
  if (const QVariant v = db::recordValue(cabeceraLeida_, QStringLiteral("Alb_RegId")); v.isValid())
    leida.emplace_back(QStringLiteral("Alb_RegId"), v);
  return leida;
}

QStringList FrmAlbaran1Logica::CerradaDesdeLaCarga() const {
  const QStringList columnas = {QStringLiteral("alb_estado"), QStringLiteral("ALB_nFAC")};
  const db::Record ahora = db::readRecord(
      Bd(), {TablaCab, QStringLiteral("alb_cod = ? And alb_tipo = ? And ejer = ?"), {TxtNAlb, Tipo, Ejer()}}, columnas);
  // Open again (its invoice deleted meanwhile) it may go, as when the
  // window shows it open.
  if (ahora.empty() || db::sameValue(db::recordValue(ahora, columnas[0]), 0)) return {};
  QStringList cambiadas;
  for (const QString& c : columnas) {
    const QVariant leida = db::recordValue(cabeceraLeida_, c);
    if (leida.isValid() && !db::sameValue(db::recordValue(ahora, c), leida)) cambiadas << c;
  }
  return cambiadas;
}

const std::vector<FrmAlbaran1Logica::TablaDelAlbaran>& FrmAlbaran1Logica::TablasDelAlbaran() {
  static const std::vector<TablaDelAlbaran> t = {
      {"CabAlb", "borra"},   {"CabAlbP", "borra"},    {"LinAlb", "borra"},     {"LinAlbP", "borra"},
      {"LinAlbAux", "borra"}, {"LinAlbPAux", "borra"}, {"Entregas", "borra"},   {"FicMov", "borra"},
      {"AlbReserva", "borra"}, {"CabAlb", "libera"},
  };
  return t;
}

db::ParentRecord FrmAlbaran1Logica::padreNota(std::int32_t ejer, std::int32_t cod, db::Record leida) const {
  return {TablaCab, QStringLiteral("ejer = ? And alb_tipo = ? And alb_cod = ?"), {ejer, Tipo, cod},
          QStringLiteral("Alb_Estado"), "El " + nombreDocumento().mid(3) + " " + QString::number(cod), std::move(leida)};
}

bool FrmAlbaran1Logica::borraPlaceholder(std::int32_t ejer, std::int32_t cod, const QString& marca,
                                         const db::Record& leida) {
  if (leida.empty()) return false;
  return db::deleteRecord(Bd(), padreNota(ejer, cod, leida), [&]() -> QString {
    // Still a placeholder (no party) of that reservation, or it stays.
    if (Bd().query("SELECT alb_cod FROM " + TablaCab +
                       " WHERE ejer = ? AND alb_tipo = ? AND alb_cod = ? AND cli_cod = 0" + conMarca(),
                   {ejer, Tipo, cod, TablaCab, marca})
            ->eof())
      return QStringLiteral("otra reserva");
    Bd().execute("DELETE FROM " + TablaLin + " WHERE ejer = ? AND alb_tipo = ? AND alb_cod = ?", {ejer, Tipo, cod});
    return {};
  });
}

QString FrmAlbaran1Logica::borraNota() {
  const QString nota = "El " + nombreDocumento().mid(3) + " " + QString::number(TxtNAlb);
  const db::RecordDeletion d = db::deleteRecord(
      Bd(), padreNota(Ejer(), TxtNAlb, ConIdentidad({})),
      [&]() -> QString {
        // Invoiced (or carried into a note) at another workstation since the
        // window read it open: the invoice names it now, so it stays.
        if (const QStringList cerrada = CerradaDesdeLaCarga(); !cerrada.isEmpty())
          return db::textoModificadoPorOtro(nota, TitulosCabecera(cerrada));
        // Given to another party meanwhile: the user confirmed the deletion
        // of the note of the party the window showed, not of this one.
        const QVariant leido = db::recordValue(cabeceraLeida_, QStringLiteral("cli_cod"));
        if (leido.isValid() &&
            !db::sameValue(db::recordValue(db::readRecord(Bd(),
                                                          {TablaCab, QStringLiteral("ejer = ? And alb_tipo = ? And alb_cod = ?"),
                                                           {Ejer(), Tipo, TxtNAlb}},
                                                          {QStringLiteral("cli_cod")}),
                                           QStringLiteral("cli_cod")),
                           leido))
          return db::textoModificadoPorOtro(nota, TitulosCabecera({QStringLiteral("cli_cod")}));
        if (AlbaranCliente()) {
          Bd().execute(QStringLiteral("Delete from Entregas Where Ent_FacEjer=? AND Ent_NAlb=?"), {Ejer(), TxtNAlb});
          Bd().execute(QStringLiteral("UPDATE CabAlb SET Alb_Estado = 0,Alb_nfac = 0, Alb_EjerFac=0 WHERE Alb_NFac = ? "
                                      "And alb_tipo= 'P' and alb_estado=3 and Alb_EjerFac = ?"),
                       {TxtNAlb, Ejer()});
        }
        // The note's stock movements go in the same transaction.
        if (Tipo == QLatin1String("A")) {
          ClsControlStock s;
          s.Accion = QStringLiteral("B");
          s.Ejer = std::int16_t(Ejer());
          s.Serie = Txtser;
          s.Numero = TxtNAlb;
          s.ConCod = 1;
          s.Lin = 0;
          s.Uds = 0;
          s.Fec = txtFecAlb;
          s.Tipo = Proveedor() ? QStringLiteral("P") : QStringLiteral("A");
          s.GestionaStock();
          s.BorraStock();
        }
        Bd().execute("Delete from " + TablaLin + " where " + FiltroLin + " And alb_cod = ?", {TxtNAlb});
        Bd().execute("Delete from " + TablaAux + " where ejer = ? And alb_tipo = ? And alb_cod = ?",
                     {Ejer(), Tipo, TxtNAlb});
        // The number's reservation mark goes with the header: a mark left
        // under the number would otherwise pass for the next note's.
        Bd().execute(QStringLiteral("DELETE FROM AlbReserva WHERE Tabla = ? AND Ejer = ? AND Alb_Tipo = ? AND Alb_Cod = ?"),
                     {TablaCab, Ejer(), Tipo, TxtNAlb});
        return {};
      });
  return d.refusal;
}

void FrmAlbaran1Logica::ActCabeceraAlb() {
  NAlbCrear();
  if (NumeroHabilitado) return;
  const db::RecordsetPtr rs = Bd().query(
      "SELECT Alb_estado,alb_nfac FROM " + TablaCab + " Where alb_cod = ? And Alb_tipo = ? And ejer = ?",
      {TxtNAlb, Tipo, Ejer()});
  if (rs->eof()) return;
  txtNumFac = entero(rs, "alb_nfac");
  txtEstado = QString::number(entero(rs, "Alb_estado"));
  MuestraEstado();
}

void FrmAlbaran1Logica::EmpleadoPorDefecto() {
  CodEmpleadoAlbaran = Ficini::LeerValorIni("Emp" + QString::number(MMain::CodEmpresa), QStringLiteral("CEmpleado"),
                                            Configuracion::ZerorivuIni)
                           .trimmed()
                           .toInt();
  MuestraEmpleado(CodEmpleadoAlbaran);
}

void FrmAlbaran1Logica::MuestraEmpleado(std::int32_t codigo) {
  lblEmpleado.clear();
  const db::RecordsetPtr rs = Bd().query(QStringLiteral("Select Emp_Cod, Emp_Nom From Empleados Where Emp_Cod=?"), {codigo});
  if (!rs->eof()) lblEmpleado = QString::number(entero(rs, "Emp_Cod")) + "-" + texto(rs, "Emp_Nom").trimmed();
}

bool FrmAlbaran1Logica::EsIntracomunitario(std::int32_t codigo) {
  const db::RecordsetPtr rs =
      Bd().query("Select dir_Pais, dir_tipnif From Clientes " + ComunF::JoinDirConSql({}, QStringLiteral("C")) +
                     "WHERE Cli_cod = ?",
                 {codigo});
  if (rs->eof()) return false;
  return Albaranes::EsIntracomunitario(texto(rs, "dir_Pais").trimmed(), texto(rs, "dir_tipnif").trimmed());
}

void FrmAlbaran1Logica::CargaDatosCliente(bool conTipoVenta) {
  const std::int32_t cli = txtDCli.trimmed().toInt();
  if (cli == 0) return;
  const db::RecordsetPtr rs =
      Bd().query("Select " + ComunF::NombreCompletoSql(QStringLiteral("Cli_Nom"), {}) +
                     ",cli_dto, cli_rec,cli_tar,cli_ser, Cli_TIva, " +
                     (Proveedor() ? QStringLiteral("'' as Cli_TVenta ") : QStringLiteral("Cli_TVenta ")) + "From " +
                     TablaParte + " " + ComunF::JoinDirConSql({}, TpAlb) + " Where cli_cod = ?",
                 {cli});
  IvaEspecialCliente = false;
  if (!rs->eof()) {
    IvaEspecialCliente = entero(rs, "Cli_TIva") == 4;
    txtNCli = texto(rs, "Cli_Nom").trimmed();
    DtoCliente = numero(rs, "cli_dto");
    PorcentajeRecargo = 0;
    RecargoCliente = texto(rs, "cli_rec").trimmed() == QLatin1String("S");
    TarifaCliente = entero(rs, "cli_tar");
    if (conTipoVenta) txtTVenta = texto(rs, "Cli_TVenta").trimmed();
    const QString serie = texto(rs, "cli_ser").trimmed();
    if (!serie.isEmpty() && Txtser.trimmed().isEmpty()) Txtser = serie;
  }
  ClienteIntracomunitario = EsIntracomunitario(cli);
  if (chkVerNotas) CargaNotasCliente();
  if (conTipoVenta) MuestraTipoVenta();
}

void FrmAlbaran1Logica::MuestraTipoVenta() {
  if (auto t = TextoTipoVenta(txtTVenta)) lblTipoVenta = *t;
}

std::vector<Linea> FrmAlbaran1Logica::LeeLineas() const {
  std::vector<Linea> lineas;
  const db::RecordsetPtr rs = Bd().query(
      "SELECT Alb_cod,Alb_lin,con_cod,Alb_can,Alb_des,Alb_bas,Alb_dto,Alb_iva,Alb_rec,Alb_tli,alb_sup,alb_deslin From " +
          TablaLin + " Where " + FiltroLin + " And Alb_cod = ? ORDER BY Alb_lin",
      {TxtNAlb});
  for (; !rs->eof(); rs->moveNext()) {
    Linea l;
    l.lin = entero(rs, "Alb_lin");
    l.con = entero(rs, "con_cod");
    l.des = texto(rs, "Alb_des");
    l.can = numero(rs, "Alb_can");
    l.bas = numero(rs, "Alb_bas");
    l.dto = numero(rs, "Alb_dto");
    l.iva = numero(rs, "Alb_iva");
    l.rec = numero(rs, "Alb_rec");
    l.tli = numero(rs, "Alb_tli");
    l.sup = entero(rs, "alb_sup") != 0;
    l.deslin = entero(rs, "alb_deslin");
    lineas.push_back(l);
  }
  return lineas;
}

void FrmAlbaran1Logica::CargaLineas() {
  Lineas = LeeLineas();
  // The rows as shown: a save or a deletion compares them with the stored ones.
  editor.cargadas = Almacen().Carga();
  if (fila >= int(Lineas.size())) fila = int(Lineas.size()) - 1;
  if (fila < 0 && !Lineas.empty()) fila = 0;
  CalculaTotales();
}

void FrmAlbaran1Logica::CalculaTotales() {
  double entregas = 0;
  if (AlbaranCliente() && !Lineas.empty()) {
    const db::RecordsetPtr rs =
        Bd().query(QStringLiteral("SELECT SUM(Ent_Importe) AS S FROM Entregas WHERE Ent_NAlb = ? AND Ent_FacEjer = ?"),
                   {TxtNAlb, Ejer()});
    if (!rs->eof()) entregas = numero(rs, "S");
  }
  totales = Lineas.empty() ? Totales{}
                           : Albaranes::CalculaTotales(Lineas, MMain::DecimalesEmpresa, entregas, nombreNota());
}

QString FrmAlbaran1Logica::SqlListaAlbaranes(std::int32_t cliente) const {
  const QString nombre = ComunF::NombreCompletoSql({}, {});
  QString donde = "Where " + FiltroCab;
  if (cliente != 0) donde += " And " + TablaCab + ".cli_cod = " + QString::number(cliente) + " ";
  return "SELECT " + TablaCab + ".Alb_Cod as Código," + TablaCab + ".Alb_Fec as Fecha," + nombre + " AS " +
         (Proveedor() ? "Prov" : "Cliente") +
         ",isnull(" +
         db::importes::redondeoSql(
             "Sum((([Alb_Bas]*(1-([Alb_dto]/100))*(1+([alb_iva]/100)))*[alb_can])+[alb_rec])", 2) +
         ",0) AS total FROM (" +
         TablaCab + " LEFT JOIN " + TablaLin + " ON " + TablaCab + ".Alb_Cod = " + TablaLin + ".Alb_Cod AND " +
         TablaCab + ".Alb_Tipo = " + TablaLin + ".Alb_Tipo and " + TablaCab + ".Ejer = " + TablaLin +
         ".Ejer) INNER JOIN (" + TablaParte + " " + ComunF::JoinDirConSql({}, TpAlb) + ") ON " + TablaCab +
         ".Cli_Cod =" + TablaParte + ".Cli_cod " + donde + " GROUP BY " + TablaCab + ".Alb_Cod," + TablaCab +
         ".Alb_Fec," + nombre;
}

std::int32_t FrmAlbaran1Logica::Navega(bool adelante) {
  return RutComu::NavegaRegistro(TablaCab, QStringLiteral("alb_cod"), Bd(), TxtNAlb, adelante, FiltroCab, false);
}

QString FrmAlbaran1Logica::ArticulosStock() {
  return Bd().query(QStringLiteral("SELECT COUNT(*) FROM Conceptos WHERE Con_Per = 'K'"))->value(0).toInt() > 0
             ? QStringLiteral("K")
             : QString();
}

bool FrmAlbaran1Logica::CobroHabilitado() const {
  return AlbaranCliente() && !Lineas.empty() && txtNumFac == 0 && totales.aPagar > 0;
}

void FrmAlbaran1Logica::MuestraEstado() {
  const TextoEstado e = Albaranes::MuestraEstado(txtEstado, Tipo);
  lbEstado = e.estado;
  lblTitFact = e.titulo;
  LineasBloqueadas = e.bloquea;
}

void FrmAlbaran1Logica::CompruebaIvaTipoVenta() {
  if (txtTVenta.trimmed().isEmpty()) return;
  if (Bd().query("Select alb_iva From " + TablaLin + " Where Ejer=? And Alb_Cod =? And Alb_tipo=? And Alb_Iva<>0",
                 {Ejer(), TxtNAlb, Tipo})
          ->eof())
    return;
  seam::message("Datos incoherentes en el Albarán.\r\nEl Albarán está marcada como ´´" +
                    TextoTipoVenta(txtTVenta).value_or(QStringLiteral("Normal")) + "`` y tiene lineas con IVA.",
                kError, QStringLiteral("Dudereación"));
}

// ---- line entry --------------------------------------------------------------------

void FrmAlbaran1Logica::EditaLinea(const QString& modo) {
  txtDescrip.clear();
  const LineasDocumento::Modo m = LineasDocumento::ModoDeLetra(modo);
  // Without a party there is no note to write lines on: the frame stays closed.
  if (m != LineasDocumento::Modo::Consulta && txtDCli.trimmed().isEmpty()) return;
  editor.Abre(m);
  lblPrecios.clear();
  if (m == LineasDocumento::Modo::Consulta) {
    VerPrecios = false;
    return;
  }
  linea = Linea{};
  LineaSuplido = false;
  DescripcionEditable = false;
  ConceptoAlEntrar.clear();
  if (m != LineasDocumento::Modo::Modificar) {
    linea.dto = DtoCliente;
    return;
  }
  if (fila < 0 || fila >= int(Lineas.size())) {
    editor.Cierra();
    return;
  }
  // A line held in several rows is edited from its first row.
  const Linea& sel = Lineas[std::size_t(fila)];
  const std::int32_t primera = LineasDocumento::PrimeraFilaDeGrupo(sel.lin, sel.deslin);
  for (std::size_t i = 0; i < Lineas.size(); ++i)
    if (Lineas[i].lin == primera) fila = int(i);
  const LineasDocumento::Apertura ap = LineasDocumento::AbreModificacion(
      editor, Almacen(), Lineas[std::size_t(fila)].lin, Lineas[std::size_t(fila)].deslin, true);
  if (ap.texto) txtDescrip = *ap.texto;
  CargaDatosCliente(false);
  linea = Lineas[std::size_t(fila)];
  LineaSuplido = linea.sup;
  ConceptoAlEntrar = QString::number(linea.con);
  MuestraUltimosPrecios(linea.con, txtDCli.trimmed().toInt(), TxtNAlb);
}

void FrmAlbaran1Logica::MuestraUltimosPrecios(std::int32_t concepto, std::int32_t parte, std::int32_t nota) {
  UltimosPrecios.clear();
  const db::RecordsetPtr rs = Bd().query(
      "SELECT " + TablaCab + ".Alb_cod, Alb_fec, Alb_des, COALESCE(Alb_can,0) AS Alb_can, COALESCE(Alb_bas,0) AS "
          "Alb_bas, COALESCE(Alb_dto,0) AS Alb_dto FROM " + TablaCab + " INNER JOIN " + TablaLin + " ON " + TablaCab +
          ".Alb_cod = " + TablaLin + ".Alb_cod AND " + TablaCab + ".ejer = " + TablaLin + ".ejer AND " + TablaCab +
          ".Alb_Tipo = " + TablaLin + ".Alb_Tipo Where " + FiltroCab + " And " + TablaLin + ".con_cod = ? And " +
          TablaCab + ".Cli_cod = ? And " + TablaCab + ".alb_cod <> ? AND " + TablaLin + ".Alb_Tipo = ? ORDER BY " +
          TablaCab + ".Alb_fec DESC, " + TablaCab + ".Alb_cod DESC, " + TablaLin + ".Alb_lin",
      {concepto, parte, nota, Tipo});
  for (; !rs->eof(); rs->moveNext())
    UltimosPrecios.push_back({entero(rs, "Alb_cod"), rs->value("Alb_fec").toDate(), texto(rs, "Alb_des"),
                              numero(rs, "Alb_can"), numero(rs, "Alb_bas"), numero(rs, "Alb_dto")});
  VerPrecios = true;
}

bool FrmAlbaran1Logica::BuscaConcepto(std::int32_t codigo, bool sinPrecios) {
  if (codigo == 0) {
    linea.con = 0;
    DescripcionEditable = true;
    return true;
  }
  if (!LineasDocumento::ConceptoTecleable(codigo)) return false;
  const auto c = LineasDocumento::LeeConcepto(codigo, sinPrecios ? std::nullopt
                                                                  : std::optional<std::int32_t>(txtDCli.trimmed().toInt()));
  if (!c) return false;
  SuplidoConcepto = c->suplido.trimmed();
  QLocale es(QLocale::Spanish, QLocale::Spain);
  QString precios;
  if (c->precio1 != 0) precios = "PVP. 1:   " + es.toString(c->precio1, 'f', 2) + "€";
  if (c->precio2 != 0) precios += "   -  PVP. 2:    " + es.toString(c->precio2, 'f', 2) + "€";
  lblPrecios = precios;
  if (sinPrecios) {
    linea.con = codigo;
    return true;
  }
  if (QString::number(codigo) != ConceptoAlEntrar.trimmed() || editor.anadiendo) {
    if (!Lineas.empty() && editor.anadiendo &&
        !LineasDocumento::AdmiteConceptoRepetido(Almacen(), QString::number(codigo), QStringLiteral("el Albarán")))
      return false;
    Pvp1Concepto = c->precio1;
    Pvp2Concepto = c->precio2;
    linea.bas = c->Precio(TarifaCliente);
    DescripcionEditable = c->especial.trimmed() == QLatin1String("S");
    linea.iva = c->tipoIva;
    if (!c->descripcionLarga.trimmed().isEmpty()) {
      DescripcionEditable = true;
      txtDescrip = c->descripcionLarga;
      linea.des.clear();
    } else {
      linea.des = c->descripcion;
    }
    if (c->tarifa) {
      linea.bas = c->tarifa->precio;
      linea.iva = c->tarifa->tipoIva;
      SuplidoConcepto = c->tarifa->suplido.trimmed();
    }
  }
  linea.con = codigo;
  return true;
}

std::optional<LineasDocumento::Campo> FrmAlbaran1Logica::SiguienteCampo(LineasDocumento::Campo campo) {
  using LineasDocumento::Campo;
  static const std::vector<Campo> orden = {Campo::Concepto, Campo::Descripcion, Campo::Cantidad, Campo::Precio,
                                           Campo::Descuento, Campo::Tipo,        Campo::Recargo};
  if (campo == Campo::Concepto || campo == Campo::Tipo || campo == Campo::Recargo) return std::nullopt;
  return LineasDocumento::SiguienteCampo(orden, campo);
}

LineasDocumento::CampoTrasConcepto FrmAlbaran1Logica::CampoTrasConcepto() const {
  return LineasDocumento::CampoDespuesDelConcepto(!txtDescrip.isEmpty(), editor.anadiendo, DescripcionEditable, false);
}

bool FrmAlbaran1Logica::CompruebaIvaPeriodo(double tasa) {
  return LineasDocumento::RechazaTipoDeOtroPeriodo(Almacen(), tasa, LineasDocumento::PeriodosIva::Albaranes);
}

bool FrmAlbaran1Logica::EntraIva() {
  // A rate the company's tax does not admit becomes 0, which no period refuses.
  if (!LineasDocumento::TipoAdmitido(linea.iva, MMain::EmpresaIgic, IvaEspecialCliente)) linea.iva = 0;
  if (CompruebaIvaPeriodo(linea.iva)) return false;
  Albaranes::CalculaRecargo(linea, PorcentajeRecargo, RecargoCliente, editor.Calcula(),
                            Calculo{MMain::EDudereaActiva, MMain::DecimalesEmpresa});
  return true;
}

FrmAlbaran1Logica::FocoLinea FrmAlbaran1Logica::FocoEn(LineasDocumento::Campo campo, bool cajaAbierta) {
  using LineasDocumento::Campo;
  FocoLinea r;
  if (campo == Campo::Descripcion) {
    const bool enGrupo = fila >= 0 && fila < int(Lineas.size()) && Lineas[std::size_t(fila)].deslin != 0;
    switch (LineasDocumento::AlEntrarEnDescripcion(editor.anadiendo, enGrupo, cajaAbierta, DescripcionEditable)) {
      case LineasDocumento::FocoDescripcion::CajaTexto: r.campo = Campo::CajaTexto; r.alFinal = true; break;
      case LineasDocumento::FocoDescripcion::AlFinal: r.alFinal = true; break;
      case LineasDocumento::FocoDescripcion::Queda: break;
    }
  } else if (campo == Campo::Descuento) {
    const LineasDocumento::EntradaDescuento e =
        LineasDocumento::AlEntrarEnDescuento(linea.can, linea.bas, editor.recalcular, DtoCliente, MMain::EDudereaActiva);
    linea.tli = e.total;
    if (e.descuento) linea.dto = *e.descuento;
  }
  return r;
}

QString FrmAlbaran1Logica::AyudaIva() const {
  return IvaEspecialCliente
             ? QStringLiteral("Especifica el Tipo de Iva de este Concepto. Valores Correctos de Iva: 0, 8.5, 10, 10.5 ó 12")
             : QStringLiteral("Especifica el Tipo de Iva de este Concepto. Valores Correctos de Iva: 0, 4, 7, 8, 10, 16, "
                              "18 ó 21");
}

void FrmAlbaran1Logica::insertaFila(const Linea& l) {
  Bd().execute("INSERT INTO " + TablaLin +
                   " (con_cod,Alb_des,Alb_can,Alb_bas,Alb_dto,Alb_iva,Alb_rec,Alb_tli,Alb_cod,ejer,Alb_tipo,Alb_lin,"
                   "Alb_Sup,Alb_deslin) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
               {l.con, l.des.left(255), l.can, l.bas, l.dto, l.iva, l.rec, l.tli, TxtNAlb, Ejer(), Tipo, l.lin,
                l.sup ? 1 : 0, l.deslin});
}

LineasDocumento::Documento FrmAlbaran1Logica::DocumentoDeLineas() const {
  const QString nota = nombreNota();
  // Quotes move no stock; client notes are exits, supplier notes entries.
  const QString stock = Tipo != QLatin1String("A") ? QString() : Proveedor() ? QStringLiteral("P") : QStringLiteral("A");
  return {.cabecera = TablaCab, .lineas = TablaLin, .textos = TablaAux, .clave = {"Ejer", "Alb_Tipo", "Alb_Cod"},
          .valores = {Ejer(), Tipo, TxtNAlb}, .linea = "Alb_lin", .grupo = "Alb_deslin", .concepto = "con_cod",
          .cantidad = "Alb_can", .tipoIva = "Alb_iva", .descripcion = "Alb_des", .texto = "Alb_des", .fecha = {},
          .columnaRetenida = "Alb_Estado", .stock = stock, .serie = Txtser, .ejer = std::int16_t(Ejer()),
          .numero = TxtNAlb, .fechaDocumento = txtFecAlb,
          .documentoBorrado = "El " + nota + " " + QString::number(TxtNAlb) +
                              " ya no existe: se ha borrado desde otro puesto.\n\nLa línea no se ha grabado.",
          .lineaBorrada = "La línea ya no está en el " + nota + ": se ha borrado desde otro puesto.\n\nNo se ha grabado.",
          .lineaCambiada = {}, .nombre = "El " + nota + " " + QString::number(TxtNAlb)};
}

QString FrmAlbaran1Logica::HuellaLineas() const {
  if (NumeroHabilitado || TxtNAlb == 0) return {};
  const db::RecordsetPtr rs =
      Bd().query("SELECT * FROM " + TablaLin + " WHERE " + FiltroLin + " AND Alb_cod = ? ORDER BY Alb_lin", {TxtNAlb});
  return QString::number(TxtNAlb) + LineasDocumento::HuellaFilas(*rs);
}

void FrmAlbaran1Logica::ReleeLineas() {
  const LineasDocumento::FilasCargadas cargadas = editor.cargadas;
  recargaTrasRechazo();
  if (editor.abierto) editor.cargadas = cargadas;
}

void FrmAlbaran1Logica::recargaTrasRechazo() {
  const std::int32_t antes = fila >= 0 && fila < int(Lineas.size()) ? Lineas[std::size_t(fila)].lin : 0;
  CargaLineas();
  for (std::size_t i = 0; i < Lineas.size(); ++i)
    if (Lineas[i].lin == antes) fila = int(i);
}

QString FrmAlbaran1Logica::nombreNota() const {
  return Tipo == QLatin1String("P") ? QStringLiteral("presupuesto") : QStringLiteral("albarán");
}

QString FrmAlbaran1Logica::nombreDocumento() const {
  return Tipo == QLatin1String("P") ? QStringLiteral("el presupuesto") : QStringLiteral("el albarán");
}

LineasDocumento::Almacen FrmAlbaran1Logica::Almacen() const {
  // The note whose lines the grid shows, as it read it.
  return LineasDocumento::Almacen(DocumentoDeLineas(), editor.cargadas);
}

bool FrmAlbaran1Logica::GrabaLinea() {
  if (!BuscaConcepto(linea.con, true)) return false;
  if (CompruebaIvaPeriodo(linea.iva)) return false;
  const Linea tecleada = linea;
  const bool suplidoTecleado = LineaSuplido;
  LineaSuplido =
      LineasDocumento::DecideSuplido(editor.anadiendo, linea.iva == 0 && linea.bas != 0, SuplidoConcepto, LineaSuplido);
  linea.sup = LineaSuplido;
  // A figure no double holds is refused before anything is written, the
  // line left as it was typed.
  if (const QString no = Albaranes::CalculaLinea(linea, PorcentajeRecargo, editor.anadiendo,
                                                 Calculo{MMain::EDudereaActiva, MMain::DecimalesEmpresa});
      !no.isEmpty()) {
    linea = tecleada;
    LineaSuplido = suplidoTecleado;
    seam::message(no, kError);
    return false;
  }
  CompruebaIvaTipoVenta();
  const bool nueva = editor.anadiendo;
  const QStringList piezas = LineasDocumento::PiezasTexto(txtDescrip, MMain::LineaLarga);
  if (!(piezas.size() == 1 && piezas[0].trimmed().isEmpty())) linea.des = piezas[0];
  const Linea guardada = linea;
  const auto almacen = Almacen();
  // The modified line as it was opened: its rows, not whatever the grid's
  // row holds now.
  const std::optional<LineasDocumento::LineaCargada> modificada = nueva ? std::nullopt : editor.leida;
  if (!nueva && !modificada) return false;
  std::int32_t L = 0;
  // The note and a modified line may have been deleted, or the line changed,
  // by another workstation since they were shown: nothing is written then.
  const QString refusa = LineasDocumento::GrabaLinea(
      almacen, modificada,
      [&]() -> QString {
        LineasDocumento::FilasLinea f;
        if (modificada) {
          f.modificada = modificada->linea;
          f.grupo = modificada->grupo;
        }
        f.colocacion = LineasDocumento::Colocacion::EnSuSitio;
        f.piezas = piezas;
        f.texto = txtDescrip;
        f.maximoFilas = 255;
        f.fila = [&](std::int32_t lin, std::int32_t grupo, bool) {
          Linea primera = guardada;
          primera.lin = lin;
          primera.deslin = grupo;
          insertaFila(primera);
        };
        f.continuacion = [&](std::int32_t lin, std::int32_t grupo, const QString& pieza) {
          Linea r;
          r.con = 0;
          r.des = pieza;
          r.lin = lin;
          r.sup = guardada.sup;
          r.deslin = grupo;
          insertaFila(r);
        };
        f.stock = LineasDocumento::FilaGuardada{0, guardada.con, guardada.can, txtFecAlb};
        L = LineasDocumento::EscribeLinea(almacen, f);
        // The note's totals with the line, from its rows as they now stand:
        // one no double holds takes the line back.
        if (const QString no = Albaranes::CalculaTotales(LeeLineas(), MMain::DecimalesEmpresa, 0, nombreNota()).noCabe;
            !no.isEmpty())
          return no + QStringLiteral(" La línea no se graba.");
        return {};
      },
      nombreDocumento());
  if (!refusa.isEmpty()) {
    // The frame keeps what was typed; the grid shows the rows as they are
    // now (the line opened stays the one refused).
    linea = tecleada;
    LineaSuplido = suplidoTecleado;
    seam::message(refusa, kError);
    recargaTrasRechazo();
    return false;
  }
  MuestraEstado();
  CargaLineas();
  for (std::size_t i = 0; i < Lineas.size(); ++i)
    if (Lineas[i].lin == L) fila = int(i);
  lblPrecios.clear();
  VerPrecios = false;
  txtDescrip.clear();
  if (nueva) {
    const double nivel = TarifaCliente == 1 ? Pvp1Concepto : Pvp2Concepto;
    if (Proveedor() && Tipo == QLatin1String("A") && MMain::ActualizarPvpProveedor && guardada.con > 0 &&
        guardada.bas > nivel && OfrecePvp)
      OfrecePvp(Pvp1Concepto, Pvp2Concepto, guardada.con, TarifaCliente, guardada.bas);
    LineaSuplido = false;
    linea = Linea{};
    linea.dto = DtoCliente;
  } else {
    EditaLinea(QStringLiteral("B"));
  }
  return true;
}

void FrmAlbaran1Logica::BorraLinea() {
  if (Lineas.empty() || fila < 0 || fila >= int(Lineas.size())) return;
  if (seam::message(QStringLiteral(" ¿Está Seguro de Eliminar La línea del Albarán Actual?"), kSiNoPregunta) !=
      seam::Yes)
    return;
  const Linea sel = Lineas[std::size_t(fila)];
  const auto almacen = Almacen();
  // The note goes with its last line in the line's own transaction, judged
  // with the header held: a line another workstation added meanwhile keeps
  // it, and one it adds later finds the note gone and is refused.
  bool notaBorrada = false;
  // A note invoiced or given to another party meanwhile keeps its header
  // (empty): the user deleted a line, and the note is no longer the one read.
  const auto sinLineas = [&] { notaBorrada = !almacen.HayLineas() && borraNota().isEmpty(); };
  // The whole group goes with the stock movements of all its rows; a failure
  // leaves the note as it was.
  const QString fallo = LineasDocumento::BorraLineaOGrupo(almacen, editor.cargadas.Linea(sel.lin, sel.deslin),
                                                          nombreDocumento(), {}, sinLineas);
  if (!fallo.isEmpty()) {
    seam::message(fallo, kError);
    recargaTrasRechazo();
    return;
  }
  if (!notaBorrada) CargaLineas();
  if (!notaBorrada && Lineas.empty()) {
    // Another workstation took the rows that were left since: the grid has
    // none, and the note goes too, judged again under the header's lock.
    db::Transaction t(Bd());
    almacen.RetieneCabecera();
    sinLineas();
    t.commit();
    if (!notaBorrada) CargaLineas();
  }
  if (!notaBorrada) return;
  ReservaPropia = false;
  sueltaMarca();
  LimpiaAlbaran();
}

// ---- actions -----------------------------------------------------------------------

std::int32_t FrmAlbaran1Logica::GrabaEntrega(double importe, const QString& fpago, std::int32_t empleado,
                                             const QDate& fecha) {
  const QString nota = "El " + nombreDocumento().mid(3) + " " + QString::number(TxtNAlb);
  for (int intento = 0;; ++intento) {
    try {
      db::Transaction t(Bd());
      // Written holding the note it belongs to: one deleted at another
      // workstation meanwhile gets no payment under its number.
      // The note this window read or made, by its identity: a note deleted
      // and its number given to another one since gets none either.
      const db::Record leida = ConIdentidad({});
      if (const db::ParentHold h =
              db::holdParent(Bd(), {TablaCab, QStringLiteral("alb_cod = ? And alb_tipo = ? And ejer = ?"),
                                    {TxtNAlb, Tipo, Ejer()}, QStringLiteral("alb_cod"), nota, leida});
          !h) {
        t.rollback();
        seam::message(h.refusal(), kError);
        return 0;
      }
      const std::int32_t lin =
          ModSQL::SiguienteCodigo(Bd(), QStringLiteral("Entregas"), QStringLiteral("Ent_lin"), {}).toInt();
      Bd().execute(QStringLiteral("INSERT INTO Entregas (Ent_Exp, Ent_Fac, Ent_Facser, Ent_Facejer, Ent_Cli, Ent_Fecha, "
                                  "Ent_Importe, Ent_Lin, Ent_ET, Ent_CEmp, Lin_car, Ent_NAlb, Ent_Caja) VALUES "
                                  "(0,0,'',?,?,?,?,?,?,?,0,?,?)"),
                   {Ejer(), txtDCli.trimmed().toInt(), fecha, importe, lin, fpago, empleado, TxtNAlb,
                    fpago == QLatin1String("B") ? QStringLiteral("N") : QStringLiteral("S")});
      t.commit();
      return lin;
    } catch (const db::Error&) {
      // Another workstation took the same number: take the next one.
      if (intento >= 4) throw;
    }
  }
}

void FrmAlbaran1Logica::CobraAlbaran(const QDate& hoy) {
  if (editor.abierto) EditaLinea(QStringLiteral("B"));
  const ResultadoCobro r = AperturasAlbaran().Cobro(TxtNAlb, totales.aPagar);
  if (r.Tag == QLatin1String("ESC")) return;
  if (r.ImpCob != 0) {
    QDate fecha = hoy;
    if (txtFecAlb.isValid() && txtFecAlb > hoy) fecha = txtFecAlb;
    if (GrabaEntrega(r.ImpCob, r.FPago, r.empleado, fecha) == 0) {
      LimpiaAlbaran();  // gone: nothing to print or leave
      return;
    }
  }
  CalculaTotales();
  if (r.Imprimir) ImprimeAlbaran(false, {});
  if (Salir) Salir();
}

void FrmAlbaran1Logica::VerEntregas() {
  if (TxtNAlb == 0) return;
  AperturasAlbaran().Entregas(txtDCli.trimmed().toInt(), TxtNAlb, Txtser, txtNumFac,
                              txtCliCod2.trimmed().isEmpty() ? QDate() : txtFecAlb);
  CalculaTotales();
}

void FrmAlbaran1Logica::CambiaEstadoPresupuesto() {
  if (Tipo != QLatin1String("P")) return;
  QString nuevo, pregunta;
  if (txtEstado == QLatin1String("0")) {
    nuevo = QStringLiteral("2");
    pregunta = QStringLiteral("¿Desea cambiar el estado del presupuesto a '' RECHAZADO ''?");
  } else if (txtEstado == QLatin1String("2")) {
    nuevo = QStringLiteral("0");
    pregunta = QStringLiteral("¿Desea cambiar el estado del presupuesto a '' PENDIENTE ''?");
  } else {
    return;
  }
  if (seam::message(pregunta, kSiNoPregunta, QStringLiteral("Presupuestos")) != seam::Yes) return;
  // The quote is taken by its state as loaded: one converted or set
  // otherwise at another workstation meanwhile is not set back.
  if (!GrabaCampoCabecera(QStringLiteral("alb_estado"), nuevo.toInt(), QStringLiteral("Estado"))) return;
  txtEstado = nuevo;
  MuestraEstado();
}

bool FrmAlbaran1Logica::GrabaCampoCabecera(const QString& columna, const QVariant& valor, const QString& titulo) {
  const QString nota = "El " + nombreDocumento().mid(3) + " " + QString::number(TxtNAlb);
  db::RecordSave r;
  try {
    r = db::saveRecord(Bd(),
                       {TablaCab, QStringLiteral("alb_cod = ? And alb_tipo = ? And ejer = ?"), {TxtNAlb, Tipo, Ejer()}},
                       ConIdentidad({{columna, db::recordValue(cabeceraLeida_, columna)}}), {{columna, valor}});
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), kError);
    return false;
  }
  if (r.outcome == db::RecordSave::Missing) {
    seam::message(db::textoRegistroDesaparecido(nota, r), kError);
    LimpiaAlbaran();
    return false;
  }
  if (r.outcome == db::RecordSave::Conflict) {
    seam::message(db::textoModificadoPorOtro(nota, {titulo}), kError);
    CargaAlbaran(txtFecAlb);
    return false;
  }
  ponLeido(columna, valor);
  return true;
}

void FrmAlbaran1Logica::ponLeido(const QString& columna, const QVariant& valor) {
  for (auto& [c, v] : cabeceraLeida_)
    if (c.compare(columna, Qt::CaseInsensitive) == 0) {
      v = valor;
      return;
    }
  cabeceraLeida_.emplace_back(columna, valor);
}

void FrmAlbaran1Logica::CambiaEmpleado(std::int32_t codigo, bool cabeceraPendiente) {
  if (txtEstado == QLatin1String("1")) return;
  txtCodEmp = codigo;
  MuestraEmpleado(codigo);
  if (cabeceraPendiente) return;
  if (NumeroHabilitado) {
    Ficini::GrabarValorIni("Emp" + QString::number(MMain::CodEmpresa), QStringLiteral("CEmpleado"),
                           QString::number(codigo), Configuracion::ZerorivuIni);
    CodEmpleadoAlbaran = codigo;
    return;
  }
  GrabaCampoCabecera(QStringLiteral("Alb_CEmp"), codigo, QStringLiteral("Empleado"));
}

void FrmAlbaran1Logica::PideMatricula(const std::function<std::optional<QString>(const QString&)>& pide) {
  if (!AlbaranCliente()) return;
  if (pide) {
    if (auto m = pide(txtMatricula)) txtMatricula = *m;
  }
  MuestraMatricula();
}

void FrmAlbaran1Logica::MuestraMatricula() {
  lblMatricula.clear();
  if (!txtMatricula.trimmed().isEmpty()) lblMatricula = "Matricula: " + txtMatricula;
}

void FrmAlbaran1Logica::ImprimeAlbaran(bool preguntar, const std::function<QString(const QString&)>& elige) {
  ArgumentosImpresion a;
  a.formato = MMain::TipoAlbaran;
  a.salida = 2;
  if (preguntar) {
    const Impresion i = PreparaImpresion(Tipo, MMain::TipoAlbaran, MMain::TipoPresupuesto);
    if (i.paso == Impresion::Paso::Eleccion) {
      const auto d = LeeEleccion(elige ? elige(i.forma) : QString());
      if (!d) return;
      a.formato = d->formato;
      a.salida = d->salida;
    } else {
      const QString q = Tipo == QLatin1String("P") ? QStringLiteral("¿ Listar el Presupuesto actual por PANTALLA ?")
                                                   : QStringLiteral("¿ Listar el Albarán actual por PANTALLA ?");
      const int r = seam::message(q, 3 + 32);
      if (r == seam::Cancel) return;
      a.salida = r == seam::Yes ? 1 : 2;
      a.formato = i.formato;
    }
  }
  a.albI = a.albF = TxtNAlb;
  a.fecI = QDate(Ejer(), 1, 1);
  a.fecF = QDate(Ejer(), 12, 31);
  a.tipo = Tipo;
  a.tpAlb = TpAlb;
  AperturasAlbaran().ImprimeAlbaranes(a);
}

bool FrmAlbaran1Logica::Duderear(std::int32_t nfac, const QDate& fecha, bool imprimir, QLabel* ayuda) {
  ArgumentosGeneracion a;
  a.albI = a.albF = TxtNAlb;
  a.cliI = 1;
  a.cliF = 999999;
  a.fecI = a.fecF = txtFecAlb;
  a.fecFac = fecha;
  a.serieUnica = Txtser;
  a.numero = nfac;
  a.serie = Txtser;
  a.marcados = false;
  a.tipo = Tipo;
  GeneracionDocumentos& g = Generacion();
  if (g.CompruebaIvaFecha && !g.CompruebaIvaFecha(a)) return false;
  QStringList hechas;
  if (MMain::EDudereaActiva)
    g.DudereaAlbaranesRedondeoLinea(a, hechas, ayuda);
  else
    g.DudereaAlbaranes(a, hechas, ayuda);
  ActCabeceraAlb();
  // Nothing invoiced (the run found the note no longer pending): no invoice 0 to print.
  if (txtNumFac == 0) return false;
  if (imprimir)
    g.EmiteZerorivuGeneradas(txtNumFac, txtNumFac, Txtser, fecha, fecha, nullptr,
                             QStringList{Txtser + "-" + QString::number(txtNumFac)});
  return true;
}

}  // namespace Albaranes
