#include "accounting/ClsDiario.h"
#include "db/Importes.h"

#include "accounting/ClsInvAmrt.h"
#include "accounting/ClsVenci.h"
#include "accounting/EnganchesDiario.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "parties/ModDir.h"
#include "seam/MessageSeam.h"

#include <QLocale>
#include <algorithm>
#include <utility>
#include <cmath>

using namespace contabilidad;

namespace {

// Message-box styles of the journal's questions.
constexpr int kInformacion = 64;
constexpr int kSiNoInformacion = 4 + 64;
constexpr int kSiNoPreguntaNo = 4 + 32 + 256;
constexpr int kSiNo = 4;

// The journal's questions: asked by the reading pass, or before the entry's
// scope opens (never inside it).
bool pregunta(const QString& texto, int estilo) {
  return seam::message(texto, estilo, MMain::TituloAplicacion) == seam::Yes;
}

// The answer of the reading pass, or asked now when the pass left none.
bool responde(std::optional<bool>& respuesta, const QString& texto, int estilo) {
  if (!respuesta) respuesta = pregunta(texto, estilo);
  return *respuesta;
}

const QString kLiquidacion = QStringLiteral("¿Es Liquidación/Regularización de Iva?");
const QString kLibroIva = QStringLiteral("¿Desea pasar al Libro de Iva?");
const QString kRetenciones = QStringLiteral("¿Desea pasar al Fichero de Retenciones?");
const QString kSubvenciones = QStringLiteral("¿Desea abrir el Libro de Subvenciones?");

// The accounts of the lines that carry the entry's tax data.
bool cuentaFiscal(const QString& cuenta) {
  return cuenta.startsWith(QLatin1String("472")) || cuenta.startsWith(QLatin1String("477")) ||
         cuenta.startsWith(QLatin1String("4751"));
}

bool en(const QString& v, std::initializer_list<const char*> lista) {
  for (const char* x : lista)
    if (v == QLatin1String(x)) return true;
  return false;
}

QString textoFecha(const QDate& d) { return FechaVacia(d) ? QStringLiteral("0:00:00") : d.toString("dd/MM/yyyy"); }

// A date held as text ("dd/mm/yyyy", or "0:00:00" for none) as the column keeps it.
QVariant fechaTexto(const QString& t) {
  const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return FechaSql(d.isValid() ? d : QDate::fromString(t.trimmed(), QStringLiteral("d/M/yyyy")));
}

// The columns of a VAT-book line and their values. The columns depend on
// whether the line is new only, so their names are gathered for the first
// line of each kind and the statement's text is kept from then on.
struct Columnas {
  explicit Columnas(bool conNombres) : conNombres(conNombres) {
    valores.reserve(112);
    if (conNombres) nombres.reserve(112);
  }
  bool conNombres;
  QStringList nombres;
  db::Params valores;
  void add(const char* n, const QVariant& v) {
    if (conNombres) nombres << QLatin1String(n);
    valores << v;
  }
};

}  // namespace

ErrorAsiento::ErrorAsiento(int ejer, std::int32_t asiento, double diferencia, const QString& descripcion)
    : db::Error(db::kErrCommand, descripcion), ejer_(ejer), asiento_(asiento), diferencia_(diferencia) {}

ClsDiario::~ClsDiario() {
  try {
    Descarta();
    // Still inside a caller's unit of work: shown once it has ended.
    for (auto& aviso : std::exchange(avisos_, {})) db::afterWriteUnits(std::move(aviso));
  } catch (...) {
  }
}

// ---- entry scope ------------------------------------------------------------------

void ClsDiario::abreAmbito() {
  if (ambito_ || ambitoPrestado_) return;
  enCola_.clear();
  db::Connection& c = Conexion();
  if (ambitoDelLlamador_ && c.inTransaction()) ambitoPrestado_ = true;
  else ambito_.emplace(c, db::UnitKind::Write, std::source_location::current());
  // Always in this order, so that two writers never wait on each other.
  bloqueaNumeracion(QStringLiteral("diario"));
  bloqueaNumeracion(QStringLiteral("vencim"));
  NumeracionDelAmbito(true);
}

void ClsDiario::Descarta() {
  // The queued lines stay until the next scope opens: their answers, read
  // by the undoing, still name a refused line to the batch (LeeApuntes).
  asientos_.clear();
  conciliadas_.clear();
  frescos_.clear();
  pendientes_.clear();
  respuestas_.clear();
  fiscalesPrevistos_.clear();
  ambitoPrestado_ = false;
  NumeracionDelAmbito(false);
  if (ambito_) {
    try {
      ambito_->rollback();
    } catch (...) {
      ambito_.reset();
      throw;
    }
    ambito_.reset();
  }
  muestraAvisos();
}

void ClsDiario::avisa(std::function<void()> aviso) {
  if (db::openWriteUnit()) avisos_.push_back(std::move(aviso));
  else aviso();
}

void ClsDiario::muestraFallo(const db::Error& e, const QString& sql) {
  if (MuestraFallos) avisa([e, sql] { ModSQL::MuestraErrorSentencia(e, sql); });
}

void ClsDiario::muestraAvisos() {
  // Inside a caller's unit of work they wait for the next end of the scope.
  if (avisos_.empty() || db::openWriteUnit()) return;
  const auto avisos = std::move(avisos_);
  avisos_.clear();
  for (const auto& aviso : avisos) aviso();
}

void ClsDiario::Confirma() {
  if (!AmbitoAbierto()) return;
  try {
    LeeApuntes();
  } catch (...) {
    Descarta();
    throw;
  }
  const auto asientos = asientos_;
  for (const auto& [ejer, asiento] : asientos) {
    auto rs = consulta(QStringLiteral("SELECT SUM(Dia_debe), SUM(Dia_haber) FROM diario WHERE ejer = ? AND dia_asien = ?"),
                       {ejer, asiento});
    const double debe = rs->eof() ? 0 : rs->value(0).toDouble();
    const double haber = rs->eof() ? 0 : rs->value(1).toDouble();
    const long long centimos = db::importes::centimos(debe) - db::importes::centimos(haber);
    if (centimos != 0) {
      Descarta();
      const double diferencia = double(centimos) / 100.0;
      throw ErrorAsiento(ejer, asiento, diferencia,
                         QStringLiteral("El asiento %1 del ejercicio %2 no está cuadrado: el debe y el haber "
                                        "difieren en %3. No se ha grabado.")
                             .arg(asiento)
                             .arg(ejer)
                             .arg(QLocale(QLocale::Spanish).toString(diferencia, 'f', 2)));
    }
  }
  if (ambito_) ambito_->commit();
  ambito_.reset();
  ambitoPrestado_ = false;
  NumeracionDelAmbito(false);
  asientos_.clear();
  conciliadas_.clear();
  frescos_.clear();
  respuestas_.clear();
  fiscalesPrevistos_.clear();
  // Statements on other catalogs (notes, bank-statement lines) run after the
  // accounting rows are final, each on its own: a failure is passed over and
  // leaves at worst an orphan note or a statement line still marked posted;
  // the deletion stands.
  const auto pendientes = std::move(pendientes_);
  pendientes_.clear();
  for (const Pendiente& p : pendientes) {
    db::NestedTransaction unidad(Conexion());
    try {
      ejecuta(p.sql, p.valores);
      unidad.commit();
    } catch (const db::Error&) {
      unidad.rollback();
    }
  }
  muestraAvisos();
}

namespace {
// The same insert with one more column at its end, holding `valor` (a
// parameter mark or a literal); the texts made are kept per column.
const QString& conColumna(const QString& sql, const QString& columna, const QString& valor) {
  static QHash<QString, QHash<QString, QString>> hechas;
  QHash<QString, QString>& dela = hechas[columna];
  auto h = dela.constFind(sql);
  if (h != dela.constEnd()) return *h;
  QString otra = sql;
  otra.insert(otra.indexOf(QStringLiteral(") VALUES (")), ", " + columna);
  otra.insert(otra.lastIndexOf(QLatin1Char(')')), ", " + valor);
  return *dela.insert(sql, otra);
}
// The reconciliation mark, bound; the entry's lock, written.
const QString& conConciliacion(const QString& sql) {
  return conColumna(sql, QStringLiteral("dia_Concilia"), QStringLiteral("?"));
}
const QString& conBloqueo(const QString& sql) {
  return conColumna(sql, QStringLiteral("Dia_BloqueoFac"), QStringLiteral("'S'"));
}
}  // namespace

void ClsDiario::inserta(const QString& sql, const db::Params& valores, int ejer) {
  lineaLimpia_ = false;
  // A line whose mark Grabar clears at the end is written cleared.
  const bool limpia = limpiaraConciliacion_ && ejer == EjercicioActual();
  const auto fresco = frescos_.find({ejer, Asto});
  if (fresco != frescos_.end() && !limpia) fresco->second = false;
  // The lines of the entry that will be locked, in the year the lock reads.
  const bool bloqueada =
      BloqueoPrevisto && Asto > 0 && ejer == EjercicioActual() && (asientoBloqueado_ == 0 || asientoBloqueado_ == Asto);
  if (bloqueada) asientoBloqueado_ = Asto;
  // Its answer is read here (the count asked for), so that a refusal is
  // the line's own, named below; a batch's queued line is read with the
  // entry's others (LeeApuntes), named the same.
  db::Params conMarca;
  if (limpia) {
    // made at its size at once: the line's values and the mark
    conMarca.reserve(valores.size() + 1);
    conMarca << valores << QString();
  }
  const QString& base = limpia ? conConciliacion(sql) : sql;
  const QString& texto = bloqueada ? conBloqueo(base) : base;
  try {
    db::Affected respuesta = Conexion().execute(texto, limpia ? conMarca : valores);
    if (ApuntesEnCola) enCola_.push_back({std::move(respuesta), texto, Lin, Asto, ejer});
    else (void)respuesta.rows();
  } catch (const db::Error& e) {
    apunteRechazado(e, sql, Lin, Asto, ejer);
  }
  lineaLimpia_ = limpia;
  anotaAsiento(ejer, Asto);
}

void ClsDiario::apunteRechazado(const db::Error& e, const QString& sql, std::int32_t lin, std::int32_t asto,
                                int ejer) {
  // Most often the line's key taken meanwhile by another writer (the
  // accounting program itself): the entry is named, and the scope undone.
  const QString texto = QStringLiteral("No se ha podido grabar el apunte %1 del asiento %2 del ejercicio %3: %4")
                            .arg(lin)
                            .arg(asto)
                            .arg(ejer)
                            .arg(db::UserText(e));
  if (MuestraFallos) {
    const db::Error fallo(e.number(), texto, sql);
    avisa([fallo, sql] { ModSQL::MuestraErrorSentencia(fallo, sql); });
  }
  throw ErrorAsiento(ejer, asto, 0, texto);
}

void ClsDiario::LeeApuntes() {
  const auto lineas = std::exchange(enCola_, {});
  for (const ApunteEnCola& l : lineas) {
    try {
      (void)l.respuesta.rows();
    } catch (const db::Error& e) {
      // A line after a refused write is given that write's failure: only
      // the line's own is named as the line's.
      if (e.statement() != l.sql) throw;
      apunteRechazado(e, l.sql, l.lin, l.asto, l.ejer);
    }
  }
}

void ClsDiario::actualizaLinea(const QString& sql, const db::Params& valores, int ejer) {
  if (Fecha != FecAnt) GraFecAsto();
  if (Centro != CenAnt) ActualizaCentroAsiento();
  if (ejecuta(sql, valores) == 0) {
    // Another workstation deleted the line meanwhile: nothing is written
    // in its place, and the scope is undone.
    const QString texto = QStringLiteral("No se ha podido grabar el apunte %1 del asiento %2 del ejercicio %3: el "
                                         "apunte ya no existe.")
                              .arg(Lin)
                              .arg(Asto)
                              .arg(ejer);
    if (MuestraFallos) {
      const db::Error fallo(db::kErrCommand, texto, sql);
      avisa([fallo, sql] { ModSQL::MuestraErrorSentencia(fallo, sql); });
    }
    throw ErrorAsiento(ejer, Asto, 0, texto);
  }
  anotaAsiento(ejer, Asto);
}

// ---- Grabar ---------------------------------------------------------------------------

void ClsDiario::GrabarDiario(bool DesdeZerorivu, bool PedVenci_, bool Apertura, bool TraspasoExterno, bool ModifIva,
                             bool, bool, bool FactExcel) {
  Grabar(DesdeZerorivu, PedVenci_, Apertura, TraspasoExterno, ModifIva, false, false, false, FactExcel);
}

std::uint8_t ClsDiario::DameDiaPago(const QString& cuenta) {
  auto rs = consulta(QStringLiteral("SELECT May_DiaP FROM Mayor WHERE May_Cuenta = ?"), {cuenta});
  if (rs->eof()) return 0;
  return std::uint8_t(TorRCom::NumeroNoNulo(rs->value(0)).toInt());
}

void ClsDiario::pasoVencimientos(bool DesdeZerorivu, bool TraspasoExterno) {
  PasoVenci = true;
  AnotaCob = QStringLiteral("V");
  ClsVenci v;
  v.UsaConexion(Conexion());
  v.Aplaza = [this](std::function<void()> ventana) { avisa(std::move(ventana)); };
  v.AnotarCobro = (CriCP == QLatin1String("Z") && Tipo_Fpa == QLatin1String("S")) ||
                  (Tipo_Fpa == QLatin1String("C") && DesdeZerorivu);
  QString tipoCp = QStringLiteral("P");
  v.CriCP = CriCP;
  v.FecMax = CriCP != QLatin1String("Z") ? QDate() : QDate(Fecha.year() + 1, 12, 31);
  if (en(Subcta.left(2), {"43", "44"})) tipoCp = QStringLiteral("C");
  CarteVen = tipoCp;
  v.TipoCp = tipoCp;
  const int anio = EjercicioActual();
  if (NumVen != 0) {
    ejecuta(QStringLiteral("DELETE FROM vencim WHERE ven_num = ? AND ven_eje = ? AND ven_carte = ?"),
            {NumVen, anio, tipoCp});
    ejecuta(QStringLiteral("DELETE FROM VencimDes WHERE Des_num = ? AND Des_eje = ? AND Des_Carte = ?"),
            {NumVen, anio, tipoCp});
  }
  v.NumVen = NumVen;
  v.Cta = Subcta;
  v.Debe = Debe;
  v.Haber = Haber;
  v.CtaCobro = CtaPago;
  v.Descrip = DesC;
  v.FPago = FPago;
  v.DiaPago = (TraspasoExterno && !FechaVacia(Pagofecha)) ? 0 : DameDiaPago(Subcta);
  v.Centro = Centro;
  v.Fecha = !FechaVacia(FecExpe) ? FecExpe : Fecha;
  if (Tipofact.left(1) == QLatin1String("R") && ClRegEspecial == QLatin1String("07") && ConcAcre == QLatin1String("S")) {
    v.FecLiq = Fecha;
    v.EstadoVen = QStringLiteral("A");
  }
  if (!FechaVacia(Pagofecha)) {
    v.Fecha = Pagofecha;
    if (v.CtaCobro.isEmpty() && CriCP == QLatin1String("Z") && DesdeZerorivu)
      v.CtaCobro = QStringLiteral("570") + QString(qMax<qsizetype>(0, Subcta.size() - 3), QLatin1Char('0'));
    v.Gra_vencimiento();
  } else {
    v.Gra_vencim();
  }
  NumVen = v.NumVen;
  TipoVencim = v.TipoCp;
}

void ClsDiario::pasoInversiones() {
  ClsInvAmrt inv;
  inv.UsaConexion(Conexion());
  inv.Aplaza = [this](std::function<void()> ventana) { avisa(std::move(ventana)); };
  const auto titulo = [&] {
    auto rs = consulta(QStringLiteral("SELECT may_titulo FROM mayor WHERE may_cuenta = ?"), {Subcta});
    return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
  };
  const auto rellena = [&] {
    inv.Amo_Cta = Subcta;
    inv.Amo_fec = Fecha;
    inv.Amo_tip = 1;
    inv.Amo_cen = Centro;
    inv.Amo_des = titulo();
    inv.amo_ctable = Debe > 0 ? Debe : Haber;
    inv.amo_ctablee = inv.amo_ctable;
  };
  if (Subcta.left(1) == QLatin1String("2")) {
    if (!(inv.ExisteInversion(Subcta) || Haber == 0)) return;
    inv.CargaInver(Subcta, QStringLiteral("I"));
    CtaAmor = Subcta;
    const bool nueva = inv.Amo_Cta.isEmpty();
    if (nueva) {
      rellena();
      inv.Amo_FecFac = Fecha;
      inv.Amo_NumFac = Duderea;
      inv.Amo_NifExp = CliNif;
      int ndir = Ndir;
      inv.Amo_NomNifExp = ModDir::NombreDireccion(CliNif, ndir).left(40);
    }
    inv.Amo_cla = 2;
    VentanaInversion w{&inv, nueva, QStringLiteral("I"), Debe > 0, Debe > 0 ? Fecha : QDate()};
    if (Ganchos().frmInversiones) Ganchos().frmInversiones(w);
  } else if (en(Subcta.left(3), {"130", "131", "132"})) {
    inv.CargaInver(Subcta, QStringLiteral("S"));
    CtaAmor = Subcta;
    const bool nueva = inv.Amo_Cta.isEmpty();
    if (nueva) rellena();
    inv.Amo_cla = 2;
    VentanaInversion w{&inv, nueva, QStringLiteral("S"), false, QDate()};
    if (Ganchos().frmPideAmor) Ganchos().frmPideAmor(w);
  }
}

void ClsDiario::Grabar(bool DesdeZerorivu, bool, bool Apertura, bool TraspasoExterno, bool ModifIva, bool SigEjer,
                       bool Cierre, bool AnotaApteSigEjer, bool FactExcel) {
  // 1. Empty account.
  if (Subcta.isEmpty()) {
    avisa([] { seam::message(QStringLiteral("La subcuenta no tienen valor"), kInformacion, MMain::TituloAplicacion); });
    return;
  }
  // The line's answers, from the reading pass; the first line of a scope
  // asks its own before the scope opens.
  Respuestas r;
  if (const auto p = respuestas_.find(Lin); p != respuestas_.end()) {
    r = std::move(p->second);
    respuestas_.erase(p);
  } else if (!AmbitoAbierto()) {
    preparaLinea(r, DesdeZerorivu, Apertura, TraspasoExterno, Cierre, FactExcel);
  }
  abreAmbito();
  lineaLimpia_ = false;
  // Whether step 13 clears the line's reconciliation mark (unless it fails first).
  limpiaraConciliacion_ = !Cierre && !Apertura &&
                          ((TraspasoExterno && FactExcel) || (!TraspasoExterno && !Apertura && !DesdeInvSub));
  struct Restaura {
    bool& b;
    ~Restaura() { b = false; }
  } restaura{limpiaraConciliacion_};
  try {
    const QString c1 = Subcta.left(1), c2 = Subcta.left(2), c3 = Subcta.left(3), c4 = Subcta.left(4);
    const int anio = EjercicioActual();

    // 2. Due dates.
    const bool cuentaVencimientos = (c1 == QLatin1String("4") && c2 != QLatin1String("47")) ||
                                    en(c3, {"173", "174", "175", "523", "524", "525"});
    const bool formaPermite =
        CriCP == QLatin1String("Z")
            ? (en(Tipo_Fpa, {"A", "S"}) || (Tipo_Fpa == QLatin1String("C") && DesdeZerorivu))
            : Tipo_Fpa == QLatin1String("A");
    if (!PasoVenci && !Apertura && cuentaVencimientos && formaPermite) pasoVencimientos(DesdeZerorivu, TraspasoExterno);

    // 3. Derived values of a new line.
    if (Anadir) {
      if (c1 == QLatin1String("7")) {
        BaseIva = Haber - Debe;
        Cta_Cv = Subcta;
      }
      if (c1 == QLatin1String("6") || c1 == QLatin1String("2")) {
        BaseIva = Debe - Haber;
        Cta_Cv = Subcta;
      }
      if (c3 == QLatin1String("555")) Supli = Haber;
      if (c1 != QLatin1String("4") && Cta_Cv.isEmpty()) Cta_Cv = Subcta;
      if (c3 == QLatin1String("476")) GtoSS = Haber;
    }

    // 4. Counterpart and centre.
    if (en(c2, {"43", "40", "41", "52"}) && Caja != QLatin1String("S")) CliProv = Subcta;
    if (Centro.isEmpty()) Centro = QStringLiteral("001");

    // 5. Kind of line.
    bool lineaIva = (c4 == QLatin1String("4751") && PedRet) || c3 == QLatin1String("472") || c3 == QLatin1String("477");
    const bool lineaClave = c3 == QLatin1String("473") && PedRet;
    QString tipo = DameTipoAsiento();
    if (tipo.startsWith(QLatin1Char('C')) || tipo.startsWith(QLatin1Char('A'))) lineaIva = false;

    // 6. Withholding.
    if (c3 == QLatin1String("473") && !TraspasoExterno && !DesdeZerorivu && tipo == QLatin1String("G")) {
      if (BaseRet == 0) BaseRet = BaseIva;
      if (lineaClave) Cl190 = PideRetencion(QStringLiteral("R"), Cl190, BaseRet, PorRet, Debe - Haber);
      GrabaRetencionEnIva();
    }

    // 7. Intra-EU mark of a client line.
    if (en(c2, {"43", "44"}) && Intra == QLatin1String("Z")) Intra = QStringLiteral("N");

    if (TraspasoExterno || !lineaIva) {
      // 8. The row.
      ValDefNor();
      if (Anadir) {
        const int ejerFila = (SigEjer || Apertura) ? anio + 1 : anio;
        Asto = RegCie == QLatin1String("A") ? 1 : DameNumeroAsiento(AnotaApteSigEjer);
        const bool r473 = c3 == QLatin1String("473");
        inserta(QStringLiteral(
                    "INSERT INTO diario (dia_asien, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_descr, dia_cen, "
                    "dia_D_H, dia_t_dia, dia_lin, dia_intra, dia_ven, dia_amor, dia_caja, dia_contra, dia_Cod_Amor, "
                    "dia_Efect, Dia_EjerEfect, dia_ctacv, ejer, dia_cl190, dia_baser, dia_ret, dia_TipoFic, Dia_Marca, "
                    "Dia_NomFic, Dia_RutaFic, dia_ClaProrra, dia_PorProrra, Dia_Numdoc, Dia_Usu, Dia_Pagofecha, "
                    "Dia_Numiva, dia_NumAsto, dia_EjerAsto, dia_CriCP, Dia_tipofac, Dia_clregesp, "
                    "Dia_EtdoSiiCobroMet, Dia_Tipo0, dia_descSII, dia_RefExterna, dia_TieneProrra, Dia_NumVen, "
                    "dia_TipoVen, dia_EjerVen, Dia_PlazoVen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {Asto,
                 FechaSql(Fecha),
                 Subcta,
                 Importe(Debe),
                 Importe(Haber),
                 DesC,
                 Centro,
                 DameDebeHaber(),
                 DameTipoAsiento(),
                 Lin,
                 Intra,
                 NumVen,
                 NumAmor,
                 Caja,
                 CliProv,
                 CodAmor,
                 Efectivo,
                 int(EjerEfec),
                 QString(),
                 ejerFila,
                 r473 ? Cl190 : QString(),
                 r473 ? BaseRet : 0.0,
                 r473 ? PorRet : 0.0,
                 TipoFic,
                 Marca,
                 NomFic,
                 RutaFic,
                 ProCla,
                 ProPor,
                 Dia_Numdoc,
                 Dia_Usu,
                 FechaSql(Pagofecha),
                 int(Dia_NumIva),
                 NumAsto,
                 int(EjerAsto),
                 CriCP,
                 Tipofact,
                 ClRegEspecial,
                 EstadoSIICobroMet,
                 int(Tipo0),
                 DescripSII,
                 RefExterna,
                 TieneProrra,
                 NumVencim,
                 TipoVencim,
                 int(EjerVencim),
                 int(PlazoVencim)},
                ejerFila);
      } else {
        const QString sql = QStringLiteral(
            "UPDATE diario SET dia_fecha = ?, dia_cuent = ?, dia_debe = ?, dia_haber = ?, dia_descr = ?, dia_cen = ?, "
            "dia_d_h = ?, dia_intra = ?, dia_ven = ?, dia_amor = ?, dia_contra = ?, dia_cl190 = ?, dia_Baser = ?, "
            "Dia_Ret = ?, dia_ClaProrra = ?, dia_PorProrra = ?, Dia_Numdoc = ?, Dia_Usu = ?, dia_Pagofecha = ?, "
            "Dia_Numiva = ?, dia_NumAsto = ?, dia_EjerAsto = ?, dia_CriCP = ?, dia_TieneProrra = ?, dia_tipofac = ?, "
            "dia_clregesp = ?, dia_Tipo0 = ?, dia_descSII = ?, dia_RefExterna = ?, Dia_NumVen = ?, dia_TipoVen = ?, "
            "dia_EjerVen = ?, Dia_PlazoVen = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?");
        const db::Params valores{FechaSql(Fecha), Subcta, Importe(Debe), Importe(Haber), DesC, Centro,
                                 DameDebeHaber(), Intra, NumVen, NumAmor, CliProv,
                                 (c3 == QLatin1String("473") || c4 == QLatin1String("4751")) ? Cl190 : QString(),
                                 BaseRet, PorRet, ProCla, ProPor, Dia_Numdoc, Dia_Usu, FechaSql(Pagofecha),
                                 int(Dia_NumIva), NumAsto, int(EjerAsto), CriCP, TieneProrra, Tipofact, ClRegEspecial,
                                 int(Tipo0), DescripSII, RefExterna, NumVencim, TipoVencim, int(EjerVencim),
                                 int(PlazoVencim), Asto, Lin, anio};
        actualizaLinea(sql, valores, anio);
      }
      if (c1 == QLatin1String("4") && CtaPersonal) datosFiscales(r, false);
    } else if (!TraspasoExterno) {
      // 9. VAT line.
      bool pasa = pasaAlLibroIva(r);
      if (!Anadir) CargaDatosIva();
      if (c3 == QLatin1String("472") && Tiva.trimmed().toDouble() > 4) pasa = false;
      if (pasa && !(RegulIva == QLatin1String("S") && Anadir)) {
        if (!en(c4, {"4720", "4770", "4727", "4777", "4751"})) {
          // The line is not written; the entry then does not balance and
          // its commit is refused. Said once the scope has ended.
          const QString texto =
              QStringLiteral("Debe utilizar cuentas de iva ") +
              (c3 == QLatin1String("477") ? QStringLiteral("repercutido") : QStringLiteral("soportado")) +
              QStringLiteral(" que comiencen por ") + c3 + QStringLiteral("0 ó ") + c3 + QStringLiteral("7");
          avisa([texto] { seam::message(texto, kInformacion, MMain::TituloAplicacion); });
        } else {
          if (Ganchos().frmCtaIva) Ganchos().frmCtaIva(*this, ModifIva);
          // What the window leaves in the record is written as a VAT-book line.
          GraApteIva(true, DesdeZerorivu);
          GrabaRetencionEnIva();
        }
      } else {
        GraApteIva(true, DesdeZerorivu);
      }
    }

    // 10. Continuation.
    if (!((TraspasoExterno && FactExcel) || (!TraspasoExterno && !Apertura && !DesdeInvSub))) return;

    // 11. Investments and subsidies.
    tipo = DameTipoAsiento();
    if (!tipo.startsWith(QLatin1Char('C')) && CuentaAmortizable(Subcta.left(5))) pasoInversiones();

    // 12. Cash.
    if (c3 == QLatin1String("570") && Debe != 0 && !RegCie.startsWith(QLatin1Char('C')) &&
        ((CobroEfec == QLatin1String("S") && Anadir) || CobroEfec == QLatin1String("P")) &&
        DameTipoAsiento() != QLatin1String("A")) {
      if (!DesdeZerorivu) {
        if (CobroEfec != QLatin1String("S")) {
          cobroEnEfectivo(r, false);
        } else {
          Efectivo = QStringLiteral("S");
          EjerEfec = Anadir ? std::int16_t(anio) : DameEjerEfecAnt(Asto);
        }
      }
      MarcarEfectivo(Asto, 0, Efectivo == QLatin1String("S"), EjerEfec);
    }

    // 13. Subsidies book and reconciliation.
    if (!Cierre && !Apertura) {
      if (en(c3, {"740", "130", "131", "132"}) && Haber != 0 && responde(r.subvenciones, kSubvenciones, kSiNo)) {
        VentanaLibSubven w{Anadir, textoFecha(Fecha), TorRCom::TextoNoNulo(Haber), QString::number(Asto),
                           QString::number(Lin)};
        if (Ganchos().FrmLibSubven) Ganchos().FrmLibSubven(w);
      }
      limpiaConciliacion();
    }
  } catch (...) {
    Descarta();
    throw;
  }
}

// ---- updates of posted lines ---------------------------------------------------------

void ClsDiario::ActualizaConciliacion(std::int32_t, const QString& marca) {
  abreAmbito();
  ejecuta(QStringLiteral("UPDATE diario SET dia_Concilia = ? WHERE dia_asien = ? AND Ejer = ?"),
          {marca, Asto, EjercicioActual()});
  if (marca.isEmpty()) {
    conciliadas_.insert({EjercicioActual(), Asto});
  } else {
    conciliadas_.erase({EjercicioActual(), Asto});
    const auto fresco = frescos_.find({EjercicioActual(), Asto});
    if (fresco != frescos_.end()) fresco->second = false;
  }
}

void ClsDiario::limpiaConciliacion() {
  abreAmbito();
  if (std::exchange(lineaLimpia_, false)) {
    // The line was written cleared: clearing it alone changes nothing, nor
    // clearing a new entry whose lines were all written so.
    if (conciliadas_.count({EjercicioActual(), Asto})) return;
    const auto fresco = frescos_.find({EjercicioActual(), Asto});
    if (fresco != frescos_.end() && fresco->second) {
      conciliadas_.insert({EjercicioActual(), Asto});
      return;
    }
  }
  if (!conciliadas_.count({EjercicioActual(), Asto})) return ActualizaConciliacion(Asto, QString());
  // Clearing the whole entry again for every line would rewrite n rows for
  // the n-th line of a long entry.
  ejecuta(QStringLiteral("UPDATE diario SET dia_Concilia = ? WHERE dia_asien = ? AND Ejer = ? AND dia_lin = ?"),
          {QString(), Asto, EjercicioActual(), Lin});
}

void ClsDiario::ActualizaClaveOperacion(const QString& Clave, const QString& Cta) {
  if (Clave != QLatin1String("C")) return;
  abreAmbito();
  if (!Cta.isEmpty())
    ejecuta(QStringLiteral("UPDATE diario SET dia_clop = ? WHERE dia_asien = ? AND LEFT(dia_cuent, 3) = ? AND ejer = ?"),
            {Clave, Asto, Cta, EjercicioActual()});
  else
    ejecuta(QStringLiteral("UPDATE diario SET dia_clop = ? WHERE dia_asien = ? AND (LEFT(dia_cuent, 3) = '477' OR "
                           "LEFT(dia_cuent, 3) = '472') AND ejer = ?"),
            {Clave, Asto, EjercicioActual()});
}

void ClsDiario::ActualizaValorIntra(const QString& intra, std::int32_t asiento, int mEjer) {
  if (intra != QLatin1String("I")) return;
  abreAmbito();
  ejecuta(QStringLiteral("UPDATE diario SET dia_Intra = ? WHERE dia_asien = ? AND Ejer = ?"), {intra, asiento, mEjer});
}

void ClsDiario::ActualizaValorCriCP(const QString& criCP, std::int32_t asiento, int mEjer, std::int32_t numVen,
                                    const QString& carteVen) {
  abreAmbito();
  ejecuta(QStringLiteral("UPDATE diario SET dia_CriCP = ? WHERE dia_asien = ? AND Ejer = ?"), {criCP, asiento, mEjer});
  // The latest accrual date is 31 December of the year after the line's; a
  // date already set is kept.
  const QDate limite(FechaVacia(Fecha) ? 1901 : Fecha.year() + 1, 12, 31);
  ejecuta(QStringLiteral("UPDATE Vencim SET Ven_CriCP = 'Z', Ven_FecMax = CASE WHEN Ven_FecMax IS NULL OR "
                         "YEAR(Ven_FecMax) <= 1900 THEN ? ELSE Ven_FecMax END WHERE Ven_num = ? AND Ven_eje = ? AND "
                         "Ven_Carte = ?"),
          {limite, numVen, EjercicioActual(), carteVen});
}

void ClsDiario::AdjuntaFichero(const QString& RFic, const QString& Nfic, const QString& Tfic, std::int32_t asiento,
                               int mEjer) {
  abreAmbito();
  ejecuta(QStringLiteral("UPDATE diario SET dia_TipoFic = ?, Dia_NomFic = ?, Dia_RutaFic = ? WHERE dia_asien = ? AND "
                         "Ejer = ?"),
          {Tfic, Nfic, RFic, asiento, mEjer});
}

bool ClsDiario::VariosNifEnAsiento() {
  auto rs = consulta(QStringLiteral("SELECT dia_Nif FROM Diario WHERE (LEFT(Dia_cuent, 3) = '472' OR "
                                    "LEFT(Dia_cuent, 3) = '477' OR LEFT(Dia_cuent, 4) = '4751') AND Dia_asien = ? AND "
                                    "Dia_fact <> '' AND ejer = ? GROUP BY Dia_nif"),
                     {Asto, EjercicioActual()});
  return rs->recordCount() > 1;
}

void ClsDiario::ActualizaDatosFiscalesAsiento() {
  Respuestas r;
  datosFiscales(r, false);
}

std::vector<ClsDiario::FilaFiscal> ClsDiario::filasFiscales() {
  std::vector<FilaFiscal> filas;
  if (Asto == 0) return filas;
  auto rs = consulta(QStringLiteral("SELECT dia_pais, dia_nif, dia_lin FROM Diario WHERE (LEFT(Dia_cuent, 3) = '472' OR "
                                    "LEFT(Dia_cuent, 3) = '477' OR LEFT(Dia_cuent, 4) = '4751') AND Dia_asien = ? AND "
                                    "Dia_fact <> '' AND ejer = ? ORDER BY Dia_Lin"),
                     {Asto, EjercicioActual()});
  for (; !rs->eof(); rs->moveNext())
    filas.push_back({rs->value(2).toInt(), TorRCom::TextoNoNulo(rs->value(0)), TorRCom::TextoNoNulo(rs->value(1))});
  return filas;
}

void ClsDiario::datosFiscales(Respuestas& r, bool preparando) {
  std::vector<FilaFiscal> filas = filasFiscales();
  if (preparando) {
    // The stored lines as the lines before this one in the pass leave them.
    std::map<std::int32_t, FilaFiscal> previstas;
    for (const FilaFiscal& f : filas) previstas[f.lin] = f;
    for (const auto& [lin, datos] : fiscalesPrevistos_) {
      if (datos) previstas[lin] = {lin, datos->first, datos->second};
      else previstas.erase(lin);
    }
    filas.clear();
    for (const auto& [lin, f] : previstas) filas.push_back(f);
    r.fiscalesLeidos = true;
    r.filasFiscales = filas;
  } else if (r.fiscalesLeidos) {
    const auto igual = [](const FilaFiscal& a, const FilaFiscal& b) {
      return a.lin == b.lin && a.pais.trimmed() == b.pais.trimmed() && a.nif.trimmed() == b.nif.trimmed();
    };
    if (!std::equal(filas.begin(), filas.end(), r.filasFiscales.begin(), r.filasFiscales.end(), igual)) {
      // Another workstation changed the tax data asked about: nothing of the
      // scope is written.
      const QString texto = QStringLiteral("Los datos fiscales del asiento %1 han cambiado en otro puesto. No se ha "
                                           "grabado nada.")
                                .arg(Asto);
      if (MuestraFallos) avisa([texto] { seam::message(texto, kInformacion, MMain::TituloAplicacion); });
      throw ErrorAsiento(EjercicioActual(), Asto, 0, texto);
    }
  }
  if (filas.empty()) return;
  bool todos = true;
  const auto variosNif = [&] {
    if (!preparando) return VariosNifEnAsiento();
    std::set<QString> nifs;
    for (const FilaFiscal& f : filas) nifs.insert(f.nif);
    return nifs.size() > 1;
  };
  if (PregCambFisc && variosNif())
    todos = responde(r.todosFiscales,
                     QStringLiteral("El Asiento posee más de un apunte con Datos Fiscales \n¿Desea modificar los "
                                    "Datos Fiscales de todos los apuntes? "),
                     kSiNoInformacion);
  for (const FilaFiscal& f : filas) {
    if (!todos) break;
    if ((f.pais != PaisNif || f.nif != CliNif) && PregCambFisc) {
      if (responde(r.cambioFiscal[f.lin],
                   QStringLiteral("¿Desea cambiar los datos fiscales del NIF: \n    ") + f.pais + QStringLiteral(" - ") +
                       f.nif + QStringLiteral("\npor el Nif: \n    ") + PaisNif + QStringLiteral(" - ") + CliNif,
                   kSiNoInformacion) &&
          Subcta.left(2) != QLatin1String("47")) {
        if (preparando) {
          fiscalesPrevistos_[f.lin] = std::pair{PaisNif, CliNif};
          continue;
        }
        abreAmbito();
        ejecuta(QStringLiteral("UPDATE diario SET dia_Contra = ?, Dia_Nif = ?, NDir = ?, dia_pais = ? WHERE "
                               "dia_asien = ? AND dia_lin = ? AND ejer = ?"),
                {Subcta, CliNif, Ndir, PaisNif, Asto, f.lin, EjercicioActual()});
      }
    }
  }
}

// ---- the reading pass ---------------------------------------------------------------------

bool ClsDiario::pasaAlLibroIva(Respuestas& r) {
  const QString c3 = Subcta.left(3);
  if ((c3 == QLatin1String("472") && Haber != 0) || (c3 == QLatin1String("477") && Debe != 0)) {
    bool preguntar = true;
    if (RegulIva.isEmpty() && Anadir) {
      if (responde(r.liquidacion, kLiquidacion, kSiNoPreguntaNo)) {
        RegulIva = QStringLiteral("S");
        preguntar = false;
      }
    } else if (RegulIva == QLatin1String("S")) {
      preguntar = false;
    }
    return preguntar && responde(r.libroIva, kLibroIva, kSiNoPreguntaNo);
  }
  if (Subcta.left(4) == QLatin1String("4751") && Debe != 0) return responde(r.retenciones, kRetenciones, kSiNoPreguntaNo);
  return true;
}

bool ClsDiario::subvencion(bool Apertura, bool TraspasoExterno, bool Cierre, bool FactExcel) const {
  // Steps 10 and 13 of Grabar.
  const bool sigue = (TraspasoExterno && FactExcel) || (!TraspasoExterno && !Apertura && !DesdeInvSub);
  return sigue && !Cierre && !Apertura && en(Subcta.left(3), {"740", "130", "131", "132"}) && Haber != 0;
}

bool ClsDiario::ventanaDeCobro(bool DesdeZerorivu, bool Apertura, bool TraspasoExterno, bool FactExcel) const {
  // Steps 10 and 12 of Grabar.
  const bool sigue = (TraspasoExterno && FactExcel) || (!TraspasoExterno && !Apertura && !DesdeInvSub);
  return sigue && !DesdeZerorivu && Subcta.left(3) == QLatin1String("570") && Debe != 0 &&
         !RegCie.startsWith(QLatin1Char('C')) && CobroEfec == QLatin1String("P") &&
         DameTipoAsiento() != QLatin1String("A");
}

void ClsDiario::cobroEnEfectivo(Respuestas& r, bool preparando) {
  std::int16_t anterior = 0;
  if (!Anadir) {
    anterior = DameEjerEfecAnt(Asto);
    if (!preparando && r.cobro && anterior != r.cobro->anterior) {
      // Another workstation changed the entry's collection meanwhile.
      const QString texto =
          QStringLiteral("El cobro en efectivo del asiento %1 ha cambiado en otro puesto. No se ha grabado nada.")
              .arg(Asto);
      if (MuestraFallos) avisa([texto] { seam::message(texto, kInformacion, MMain::TituloAplicacion); });
      throw ErrorAsiento(EjercicioActual(), Asto, 0, texto);
    }
  }
  if (!r.cobro) {
    Respuestas::Cobro c{anterior, Anadir ? std::int16_t(EjercicioActual()) : anterior, Efectivo};
    VentanaCobEfec w{Anadir ? QStringLiteral("S") : Efectivo, c.ejer, QString()};
    if (Ganchos().frmCobEfec) Ganchos().frmCobEfec(w);
    if (w.Tag.isEmpty()) {
      c.ejer = w.AnoCobro;
      c.efectivo = w.CobEfec;
    }
    r.cobro = c;
  }
  if (preparando) return;
  EjerEfec = r.cobro->ejer;
  Efectivo = r.cobro->efectivo;
}

void ClsDiario::anotaFiscalPrevisto(bool escrita) {
  if (!cuentaFiscal(Subcta)) return;
  if (escrita && !Duderea.isEmpty()) fiscalesPrevistos_[Lin] = std::pair{PaisNif, CliNif};
  else fiscalesPrevistos_[Lin] = std::nullopt;
}

void ClsDiario::preparaLinea(Respuestas& r, bool DesdeZerorivu, bool Apertura, bool TraspasoExterno, bool Cierre,
                             bool FactExcel) {
  const QString c1 = Subcta.left(1), c3 = Subcta.left(3), c4 = Subcta.left(4);
  // Step 5 of Grabar.
  bool lineaIva = (c4 == QLatin1String("4751") && PedRet) || c3 == QLatin1String("472") || c3 == QLatin1String("477");
  const QString tipo = DameTipoAsiento();
  if (tipo.startsWith(QLatin1Char('C')) || tipo.startsWith(QLatin1Char('A'))) lineaIva = false;
  if (TraspasoExterno || !lineaIva) {
    // Step 8: a new row carries no invoice; a rewritten one keeps its own.
    if (Anadir) anotaFiscalPrevisto(false);
    if (c1 == QLatin1String("4") && CtaPersonal) datosFiscales(r, true);
  } else {
    // Step 9: a new line goes to the VAT book with its own tax data (an
    // existing one keeps what it holds), unless its account is refused.
    bool pasa = pasaAlLibroIva(r);
    if (c3 == QLatin1String("472") && Tiva.trimmed().toDouble() > 4) pasa = false;
    const bool rechazada = pasa && !(RegulIva == QLatin1String("S") && Anadir) &&
                           !en(c4, {"4720", "4770", "4727", "4777", "4751"});
    if (Anadir) anotaFiscalPrevisto(!rechazada);
  }
  if (ventanaDeCobro(DesdeZerorivu, Apertura, TraspasoExterno, FactExcel)) cobroEnEfectivo(r, true);
  if (subvencion(Apertura, TraspasoExterno, Cierre, FactExcel)) responde(r.subvenciones, kSubvenciones, kSiNo);
}

void ClsDiario::PreguntaGrabar(bool DesdeZerorivu, bool, bool Apertura, bool TraspasoExterno, bool, bool, bool Cierre,
                               bool, bool FactExcel) {
  // An empty account writes nothing (Grabar says so).
  if (Subcta.isEmpty()) return;
  Respuestas r;
  preparaLinea(r, DesdeZerorivu, Apertura, TraspasoExterno, Cierre, FactExcel);
  respuestas_[Lin] = std::move(r);
}

void ClsDiario::PreguntaIva() { anotaFiscalPrevisto(true); }

// ---- VAT-book line ------------------------------------------------------------------------

QString ClsDiario::DameDebeHaber() const { return Debe == 0 ? QStringLiteral("H") : QStringLiteral("D"); }

QString ClsDiario::DameTipoAsiento() const {
  if (!RegCie.isEmpty()) return RegCie;
  return Asto == 1 ? QStringLiteral("A") : QStringLiteral("G");
}

void ClsDiario::GraApteIva(bool, bool DesdeTraspaso) {
  abreAmbito();
  try {
    const QString c3 = Subcta.left(3);
    const QString contra = (c3 == QLatin1String("472") || c3 == QLatin1String("477")) ? CliProv : QString();
    ValDefIva();
    if (!DesdeTraspaso) AjustaAnoFecha();
    const int anio = EjercicioActual();
    const bool nuevo = Anadir;
    if (nuevo) Asto = RegCie == QLatin1String("A") ? 1 : DameNumeroAsiento(false);
    static QString textoInserta, textoActualiza;
    QString& texto = nuevo ? textoInserta : textoActualiza;
    Columnas c(texto.isEmpty());
    // Written on insert only: entry, date, centre, side, kind, line, due date,
    // amortization, year, cash mark, close date, attachment, SII states.
    if (nuevo) {
      c.add("dia_asien", Asto);
      c.add("dia_fecha", FechaSql(Fecha));
    }
    c.add("dia_cuent", Subcta);
    c.add("Dia_debe", Importe(Debe));
    c.add("Dia_haber", Importe(Haber));
    c.add("dia_descr", DesC);
    if (nuevo) {
      c.add("dia_cen", Centro);
      c.add("dia_D_H", DameDebeHaber());
      c.add("dia_t_dia", DameTipoAsiento());
      c.add("dia_lin", Lin);
      c.add("dia_ven", NumVen);
      c.add("dia_amor", NumAmor);
      c.add("ejer", anio);
    }
    c.add("dia_fact", Duderea);
    c.add("dia_pais", PaisNif);
    c.add("dia_nif", CliNif);
    c.add("ndir", Ndir);
    c.add("Dia_basei", Importe(BaseIva));
    c.add("dia_iva", PorIva);
    c.add("dia_cl190", Cl190);
    c.add("dia_cl193", Cl193);
    c.add("dia_subcla", SubClave);
    c.add("dia_tip", Tip193);
    c.add("dia_gss", Importe(GtoSS));
    c.add("dia_m347", M347);
    c.add("dia_ArrendLN", ArrendLN);
    c.add("dia_rec", PorRec);
    c.add("Dia_imprec", Importe(CuoRec));
    c.add("dia_binver", BInver);
    c.add("dia_intra", nuevo ? Intra.toUpper() : Intra);
    c.add("dia_tiva", Tiva);
    c.add("dia_ctacv", Cta_Cv);
    c.add("dia_contra", contra);
    c.add("dia_cv", AnotaCob);
    c.add("Dia_CtaR", CtaRet);
    c.add("Dia_ret", PorRet);
    c.add("Dia_baser", Importe(BaseRet));
    c.add("Dia_impret", Importe(CuoRet));
    c.add("Dia_cpago", CtaPago);
    if (nuevo) c.add("Dia_caja", QStringLiteral("N"));
    c.add("dia_clop", nuevo ? ClaOpe.trimmed() : ClaOpe);
    c.add("dia_basef", Importe(BaseFac));
    c.add("dia_cuotaf", Importe(CuoFac));
    c.add("dia_fecE", FechaSql(FecExpe));
    c.add("dia_fecO", FechaSql(FecOpe));
    c.add("dia_BaseC", Importe(BaseCoste));
    c.add("dia_frect", FacRect);
    c.add("dia_numf", NumFac);
    c.add("dia_prif", PriFac);
    c.add("dia_ultf", UltFac);
    c.add("dia_ctagas", CtaGas);
    c.add("dia_supli", Importe(Supli));
    c.add("dia_Efect", Efectivo);
    c.add("dia_EjerEfect", int(EjerEfec));
    c.add("dia_prorra", Prorra);
    c.add("dia_ClaProrra", ProCla);
    c.add("dia_PorProrra", ProPor);
    c.add("dia_lg", RegulIva);
    c.add("dia_intraope", IntraOpe);
    c.add("dia_intracla", IntraCla);
    c.add("dia_intrapai", IntraPai);
    c.add("dia_intrapla", int(IntraPla));
    c.add("dia_intrades", IntraDes);
    c.add("dia_intradoc", IntraDoc);
    if (nuevo) c.add("cierrei", FechaSql(CierreI));
    c.add("dia_Punt", VarCtas);
    if (nuevo) {
      c.add("dia_TipoFic", TipoFic);
      c.add("dia_Marca", Marca);
      c.add("dia_NomFic", NomFic);
      c.add("dia_RutaFic", RutaFic);
    }
    c.add("dia_RefCat", RefCat);
    c.add("dia_ConcAcre", ConcAcre);
    c.add("Dia_Numdoc", Dia_Numdoc);
    c.add("Dia_Usu", Dia_Usu);
    c.add("dia_Pagofecha", FechaSql(Pagofecha));
    c.add("Dia_Numiva", int(Dia_NumIva));
    c.add("dia_NumAsto", NumAsto);
    c.add("dia_EjerAsto", int(EjerAsto));
    c.add("dia_CriCP", CriCP);
    c.add("dia_TieneProrra", TieneProrra);
    c.add("dia_tiporecti", Tiporecti);
    c.add("dia_fecharecti", fechaTexto(FechaRecti));
    c.add("dia_BaseRect", BaseRect);
    c.add("dia_CuotaRect", CuotaRect);
    c.add("dia_RecargoRect", RecargoRect);
    c.add("dia_TipoFac", Tipofact);
    c.add("dia_SinIden", SinIden);
    c.add("dia_clregesp", ClRegEspecial);
    c.add("dia_clregesp1", ClRegEspecial1);
    c.add("dia_clregesp2", ClRegEspecial2);
    c.add("dia_DesgloseTO", DesgloseTO);
    c.add("dia_cpaBU", CompraBienUsado);
    c.add("Dia_BaseSI", Importe(Basesi));
    c.add("Dia_IvaSI", PorcenSI);
    c.add("Dia_CuotaSI", CuotaSi);
    c.add("Dia_ImpRecSI", CuoRecSI);
    c.add("Dia_AptdoIva", AptdoIVA);
    if (nuevo) {
      c.add("Dia_EtdoSII", EstadoSII);
      c.add("Dia_EtdoSIICobroMet", EstadoSIICobroMet);
    }
    c.add("Dia_Tipo0", int(Tipo0));
    c.add("Dia_DescSII", DescripSII);
    c.add("Dia_FecRegCont", FechaSql(FecRegCont));
    c.add("dia_Art72_61", Art72_61);
    c.add("dia_EmitTerc", EmitTerc);
    c.add("Dia_RefExterna", RefExterna);
    c.add("Dia_FecDeduccion", FechaSql(FecDeduccion));
    if (nuevo) {
      if (texto.isEmpty()) {
        QStringList marcas;
        for (qsizetype i = 0; i < c.nombres.size(); ++i) marcas << QStringLiteral("?");
        texto = QStringLiteral("INSERT INTO diario (") + c.nombres.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
      }
      inserta(texto, c.valores, anio);
    } else {
      if (texto.isEmpty()) {
        QStringList asignaciones;
        for (const QString& n : c.nombres) asignaciones << n + QStringLiteral(" = ?");
        texto = QStringLiteral("UPDATE diario SET ") + asignaciones.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?");
      }
      c.valores << Asto << Lin << anio;
      actualizaLinea(texto, c.valores, anio);
    }
    BIvaSeg = BaseIva;
  } catch (...) {
    Descarta();
    throw;
  }
}

void ClsDiario::CargaDatosIva() {
  auto rs = consulta(
      QStringLiteral(
          "SELECT dia_fact, dia_pais, dia_nif, ndir, Dia_basei, dia_iva, dia_cl190, dia_cl193, dia_subcla, dia_tip, "
          "dia_gss, dia_m347, dia_ArrendLN, dia_rec, Dia_imprec, dia_binver, dia_intra, dia_tiva, dia_ctacv, "
          "dia_contra, dia_cv, Dia_CtaR, Dia_ret, Dia_baser, Dia_impret, Dia_cpago, dia_clop, dia_basef, dia_cuotaf, "
          "dia_fecE, dia_fecO, dia_BaseC, dia_frect, dia_numf, dia_prif, dia_ultf, dia_ctagas, dia_supli, dia_Efect, "
          "dia_EjerEfect, dia_prorra, dia_ClaProrra, dia_PorProrra, dia_lg, dia_intraope, dia_intracla, dia_intrapai, "
          "dia_intrapla, dia_intrades, dia_intradoc, cierrei, dia_Punt, dia_RefCat, dia_ConcAcre, dia_CriCP, "
          "dia_TieneProrra, dia_tiporecti, dia_fecharecti, dia_BaseRect, dia_CuotaRect, dia_RecargoRect, dia_TipoFac, "
          "dia_SinIden, dia_clregesp, dia_clregesp1, dia_clregesp2, dia_DesgloseTO, dia_cpaBU, Dia_BaseSI, Dia_IvaSI, "
          "Dia_CuotaSI, Dia_ImpRecSI, Dia_AptdoIva, Dia_EtdoSII, Dia_EtdoSIICobroMet, Dia_Tipo0, Dia_DescSII, "
          "Dia_FecRegCont, dia_Art72_61, dia_EmitTerc, Dia_RefExterna, Dia_FecDeduccion FROM diario WHERE "
          "dia_asien = ? AND dia_lin = ? AND Ejer = ? AND dia_cuent = ?"),
      {Asto, Lin, EjercicioActual(), Subcta});
  if (rs->eof()) return;
  const db::Recordset& r = *rs;
  const auto t = [&](const char* c) { return TorRCom::TextoNoNulo(r.value(QLatin1String(c))); };
  const auto n = [&](const char* c) { return TorRCom::NumeroNoNulo(r.value(QLatin1String(c))).toDouble(); };
  const auto e = [&](const char* c) { return TorRCom::NumeroNoNulo(r.value(QLatin1String(c))).toInt(); };
  const auto f = [&](const char* c) { return FechaLeida(r.value(QLatin1String(c))); };
  Duderea = t("dia_fact");
  PaisNif = t("dia_pais");
  CliNif = t("dia_nif");
  Ndir = e("ndir");
  BaseIva = n("Dia_basei");
  PorIva = n("dia_iva");
  Cl190 = t("dia_cl190");
  Cl193 = t("dia_cl193");
  SubClave = t("dia_subcla");
  Tip193 = t("dia_tip");
  GtoSS = n("dia_gss");
  M347 = t("dia_m347");
  ArrendLN = t("dia_ArrendLN");
  PorRec = n("dia_rec");
  CuoRec = n("Dia_imprec");
  BInver = t("dia_binver");
  Intra = t("dia_intra").toUpper();
  Tiva = t("dia_tiva");
  Cta_Cv = t("dia_ctacv");
  CliProv = t("dia_contra");
  AnotaCob = t("dia_cv");
  CtaRet = t("Dia_CtaR");
  PorRet = n("Dia_ret");
  BaseRet = n("Dia_baser");
  CuoRet = n("Dia_impret");
  {
    const QVariant v = TorRCom::NumeroNoNulo(r.value(QStringLiteral("Dia_cpago")));
    CtaPago = v.toString().trimmed();
    if (CtaPago.isEmpty()) CtaPago = QStringLiteral("0");
  }
  ClaOpe = t("dia_clop");
  BaseFac = n("dia_basef");
  CuoFac = n("dia_cuotaf");
  FecExpe = f("dia_fecE");
  FecOpe = f("dia_fecO");
  BaseCoste = n("dia_BaseC");
  FacRect = t("dia_frect");
  NumFac = e("dia_numf");
  PriFac = t("dia_prif");
  UltFac = t("dia_ultf");
  CtaGas = t("dia_ctagas");
  Supli = n("dia_supli");
  Efectivo = t("dia_Efect");
  EjerEfec = std::int16_t(e("dia_EjerEfect"));
  Prorra = t("dia_prorra");
  ProCla = t("dia_ClaProrra");
  ProPor = n("dia_PorProrra");
  RegulIva = t("dia_lg");
  IntraOpe = t("dia_intraope");
  IntraCla = t("dia_intracla");
  IntraPai = t("dia_intrapai");
  IntraPla = std::int16_t(e("dia_intrapla"));
  IntraDes = t("dia_intrades");
  IntraDoc = t("dia_intradoc");
  CierreI = f("cierrei");
  VarCtas = t("dia_Punt");
  RefCat = t("dia_RefCat");
  if (RefCat.trimmed() == QLatin1String("0")) RefCat.clear();
  ConcAcre = t("dia_ConcAcre");
  CriCP = t("dia_CriCP") == QLatin1String("Z") ? QStringLiteral("Z") : QString();
  TieneProrra = t("dia_TieneProrra") == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
  Tiporecti = t("dia_tiporecti");
  FechaRecti = textoFecha(f("dia_fecharecti"));
  BaseRect = n("dia_BaseRect");
  CuotaRect = n("dia_CuotaRect");
  RecargoRect = n("dia_RecargoRect");
  Tipofact = t("dia_TipoFac");
  SinIden = t("dia_SinIden");
  ClRegEspecial = t("dia_clregesp");
  ClRegEspecial1 = t("dia_clregesp1");
  ClRegEspecial2 = t("dia_clregesp2");
  DesgloseTO = t("dia_DesgloseTO");
  CompraBienUsado = n("dia_cpaBU");
  Basesi = n("Dia_BaseSI");
  PorcenSI = n("Dia_IvaSI");
  CuotaSi = n("Dia_CuotaSI");
  CuoRecSI = n("Dia_ImpRecSI");
  AptdoIVA = e("Dia_AptdoIva");
  EstadoSII = t("Dia_EtdoSII");
  EstadoSIICobroMet = t("Dia_EtdoSIICobroMet");
  Tipo0 = std::int16_t(e("Dia_Tipo0"));
  DescripSII = t("Dia_DescSII");
  FecRegCont = f("Dia_FecRegCont");
  Art72_61 = t("dia_Art72_61");
  EmitTerc = t("dia_EmitTerc");
  RefExterna = t("Dia_RefExterna");
  FecDeduccion = f("Dia_FecDeduccion");
}

// ---- settings and marks -----------------------------------------------------------------

void ClsDiario::ValDefIva() {
  const QString c3 = Subcta.left(3);
  if (Tipofact.isEmpty()) Tipofact = QStringLiteral("F1");
  if (ClRegEspecial.isEmpty()) ClRegEspecial = QStringLiteral("01");
  if (M347.isEmpty()) M347 = QStringLiteral("S");
  if (BInver.isEmpty()) BInver = QStringLiteral("N");
  if (c3 == QLatin1String("472")) {
    if (Tiva.trimmed().isEmpty() || Tiva.trimmed() == QLatin1String("0")) Tiva = QStringLiteral("1");
    if (BaseFac == 0) BaseFac = BaseIva;
    if (CuoFac == 0 && Tiva.trimmed().toDouble() != 7) CuoFac = Debe;
  } else {
    if (c3 == QLatin1String("477") && Tiva != QLatin1String("5")) Tiva = QStringLiteral("0");
    if (Tiva.isEmpty()) Tiva = QStringLiteral("0");
  }
  if (c3 == QLatin1String("477")) {
    if (Basesi == 0) {
      Basesi = BaseIva;
      PorcenSI = PorIva;
      CuotaSi = Haber - Debe - CuoRec;
      CuoRecSI = CuoRec;
    }
  } else {
    CompraBienUsado = Basesi = PorcenSI = CuotaSi = CuoRecSI = 0;
  }
  // The key the line's data give; where they give none, the one the posting
  // of invoices set by its own table ("C", "2", "I") stays.
  const QString derivada = ClaveIva::CalculaClaveOperacion(*this);
  if (!ClaOpeDelTraspaso || !derivada.isEmpty()) ClaOpe = derivada;
  AptdoIVA = ClaveIva::CalculaApartadoIVA(*this);
  if (Intra == QLatin1String("A") || Intra == QLatin1String("E")) M347 = QStringLiteral("N");
  if (Subcta.left(4) == QLatin1String("4751")) PorRet = PorIva;
  if (FechaVacia(FecExpe)) FecExpe = Fecha;
  if (FechaVacia(FecOpe)) FecOpe = Fecha;
  if (FechaVacia(FecDeduccion)) FecDeduccion = Fecha;
  if (FechaVacia(FecRegCont)) {
    if (EmpFecRegCont) {
      const QDate hoy = QDate::currentDate();
      FecRegCont = Fecha <= hoy ? hoy : Fecha;
    } else {
      FecRegCont = Fecha;
    }
  }
  if (ClRegEspecial != QLatin1String("06")) BaseCoste = 0;
  if (Tipofact != QLatin1String("F4")) {
    NumFac = 0;
    PriFac.clear();
    UltFac.clear();
  }
  if (Prorra.isEmpty()) Prorra = QStringLiteral("N");
  if (Prorra == QLatin1String("N")) {
    ProCla.clear();
    ProPor = 0;
  }
  if (RegulIva.isEmpty()) RegulIva = QStringLiteral("N");
  if (Efectivo.isEmpty()) Efectivo = QStringLiteral("N");
  if (RegulIva == QLatin1String("S")) M347 = QStringLiteral("N");
  if (M347 != QLatin1String("S") || ArrendLN.isEmpty()) ArrendLN = QStringLiteral("N");
}

void ClsDiario::ValDefNor() {
  if (Caja.isEmpty()) Caja = QStringLiteral("N");
}

std::int32_t ClsDiario::DameNumeroAsiento(bool sigEjer) {
  if (Asto != 0) return Asto;
  abreAmbito();
  const int ejer = EjercicioActual() + (sigEjer ? 1 : 0);
  // Entry 1 of a year is the opening entry.
  if (UltimoAsiento) {
    const auto visto = UltimoAsiento->constFind(ejer);
    if (visto != UltimoAsiento->constEnd()) {
      const std::int32_t numero = (*UltimoAsiento)[ejer] = *visto + 1;
      frescos_[{ejer, numero}] = true;
      return numero;
    }
  }
  const std::int64_t n = siguiente(QStringLiteral("diario"), QStringLiteral("dia_asien"), QStringLiteral("ejer = ?"), {ejer});
  const auto numero = std::int32_t(n == 1 ? 2 : n);
  if (UltimoAsiento) UltimoAsiento->insert(ejer, numero);
  frescos_[{ejer, numero}] = true;
  return numero;
}

void ClsDiario::AjustaAnoFecha() {
  const int anio = EjercicioActual();
  if (anio > Ano) Ano = std::int16_t(anio);
  // 29 February into a year that has none becomes the month's last day.
  if (Fecha.isValid()) Fecha = MismoDiaEnAno(Fecha, Ano);
}

void ClsDiario::GraFecAsto() {
  abreAmbito();
  ejecuta(QStringLiteral("UPDATE diario SET dia_fecha = ?, dia_fecdeduccion = ? WHERE dia_asien = ? AND ejer = ?"),
          {FechaSql(Fecha), FechaSql(Fecha), Asto, EjercicioActual()});
}

void ClsDiario::ActualizaCentroAsiento() {
  abreAmbito();
  const int anio = EjercicioActual();
  ejecuta(QStringLiteral("UPDATE diario SET dia_cen = ? WHERE dia_asien = ? AND ejer = ?"), {Centro, Asto, anio});
  QString personal = CliProv;
  if (personal.isEmpty()) {
    auto rs = consulta(QStringLiteral("SELECT Dia_cuent FROM diario WHERE Dia_asien = ? AND LEFT(Dia_cuent, 1) = '4' "
                                      "AND LEFT(Dia_cuent, 2) <> '47' AND ejer = ?"),
                       {Asto, anio});
    if (!rs->eof()) personal = TorRCom::TextoNoNulo(rs->value(0));
  }
  const QString carte = en(personal.left(2), {"43", "44"}) ? QStringLiteral("C") : QStringLiteral("P");
  ejecuta(QStringLiteral("UPDATE Vencim SET ven_cen = ? WHERE Ven_Num = ? AND Ven_Eje = ? AND Ven_Carte = ?"),
          {Centro, NumVen, anio, carte});
}

void ClsDiario::GrabaRetencionEnIva() {
  const bool soportada = Subcta.left(3) == QLatin1String("473");
  if (!soportada && Subcta.left(4) != QLatin1String("4751")) return;
  abreAmbito();
  const int anio = EjercicioActual();
  const double importe = soportada ? Debe - Haber : Haber - Debe;
  ejecuta(QStringLiteral("UPDATE diario SET dia_cl190 = ?, dia_impret = ?, dia_ctar = ?, dia_ret = ?, dia_cl193 = ?, "
                         "dia_subcla = ?, dia_tip = ?, Dia_BaseR = ?, dia_GSS = ? WHERE dia_asien = ? AND ejer = ? AND "
                         "(LEFT(dia_cuent, 3) = '477' OR LEFT(dia_cuent, 3) = '472')"),
          {Cl190, importe, Subcta, PorRet, Cl193, SubClave, Tip193, BaseRet, GtoSS, Asto, anio});
  if (soportada)
    ejecuta(QStringLiteral("UPDATE diario SET dia_cl190 = ?, dia_ret = ?, dia_baseR = ? WHERE dia_asien = ? AND "
                           "ejer = ? AND LEFT(dia_cuent, 3) = '477' AND dia_lin = (SELECT MIN(dia_lin) FROM Diario "
                           "WHERE dia_asien = ? AND ejer = ? AND LEFT(dia_cuent, 3) = '477')"),
            {Cl190, PorRet, BaseRet, Asto, anio, Asto, anio});
}

QString ClsDiario::PideRetencion(const QString& tipo, const QString& clave, double base, double porcentaje,
                                 double importe) {
  VentanaPideRet w{tipo, clave, porcentaje, base, importe};
  if (Ganchos().frmPideRet) Ganchos().frmPideRet(w);
  if (tipo == QLatin1String("R")) {
    BaseRet = w.Bret;
    PorRet = w.Pret;
  }
  return w.Clave;
}

bool ClsDiario::CuentaAmortizable(const QString& grupo) {
  if (PlanAmortizable) {
    const auto vista = PlanAmortizable->constFind(grupo);
    if (vista != PlanAmortizable->constEnd()) return *vista;
  }
  const bool amortizable =
      !consulta(QStringLiteral("SELECT plan_amor FROM [Plan] WHERE plan_cta = ? AND Plan_amor = 'S'"), {grupo})->eof();
  if (PlanAmortizable) PlanAmortizable->insert(grupo, amortizable);
  return amortizable;
}

void ClsDiario::MarcarEfectivo(std::int32_t asiento, std::int32_t, bool marca, std::int16_t ejerEfecto) {
  abreAmbito();
  const int anio = EjercicioActual();
  ejecuta(QStringLiteral("UPDATE diario SET dia_efect = ?, Dia_EjerEfect = ? WHERE dia_asien = ? AND ejer = ?"),
          {marca ? QStringLiteral("S") : QString(), ejerEfecto == 0 ? anio : int(ejerEfecto), asiento, anio});
}

std::int16_t ClsDiario::DameEjerEfecAnt(std::int32_t asiento) {
  auto rs = consulta(QStringLiteral("SELECT Dia_EjerEfect FROM diario WHERE dia_asien = ? AND ejer = ? AND "
                                    "dia_efect = 'S' AND (LEFT(dia_cuent, 2) = '43' OR LEFT(dia_cuent, 2) = '44')"),
                     {asiento, EjercicioActual()});
  return rs->eof() ? 0 : std::int16_t(TorRCom::NumeroNoNulo(rs->value(0)).toInt());
}

QString ClsDiario::DameCobEfec(std::int32_t asiento) {
  auto rs = consulta(QStringLiteral("SELECT dia_efect FROM diario WHERE dia_asien = ? AND (LEFT(dia_cuent, 2) = '43' "
                                    "OR LEFT(dia_cuent, 2) = '44') AND Ejer = ?"),
                     {asiento, EjercicioActual()});
  return (!rs->eof() && TorRCom::TextoNoNulo(rs->value(0)) == QLatin1String("S")) ? QStringLiteral("S")
                                                                                  : QStringLiteral("N");
}

bool ClsDiario::CuentaConDirPair(const QString& cuenta) {
  return !consulta(QStringLiteral("SELECT dir_pair FROM mayor INNER JOIN Rakoval.dbo.dircon dircon ON mayor.may_nif = "
                                  "dircon.Dir_Nif AND mayor.ndir = dircon.dir_ndir WHERE may_cuenta = ? AND "
                                  "ISNULL(dir_pair, '') <> ''"),
                   {cuenta})
              ->eof();
}

void ClsDiario::PideReferenciaCatastral() {
  VentanaInmueble w{0, RefCat, false, QString()};
  if (Ganchos().frmInmueble) Ganchos().frmInmueble(w);
  if (!w.Tag.isEmpty()) RefCat = w.Tag;
}

void ClsDiario::Gra_RefCat(const QString& cuenta) {
  abreAmbito();
  // Passes over its own failure: the account keeps what it had. On the
  // server a failed statement spoils the transaction, so it runs in a unit
  // of its own inside the scope.
  db::NestedTransaction unidad(Conexion());
  try {
    ejecuta(QStringLiteral("UPDATE Mayor SET May_RefCat = ? WHERE May_Cuenta = ? AND ISNULL(May_RefCat, '') = ''"),
            {RefCat, cuenta});
    unidad.commit();
  } catch (const db::Error&) {
    unidad.rollback();
  }
}
