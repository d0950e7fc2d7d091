#include "traffic/registration/DocMatAuxLogica.h"

#include "foundation/ComunF.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "seam/MessageSeam.h"

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
constexpr int kAviso = 64;
bool numerico(const QString& t) {
  bool ok = false;
  t.trimmed().toLongLong(&ok);
  return ok;
}
QDate fechaDe(const QDateTime& f) { return f.isValid() && f.date().year() > 1900 ? f.date() : QDate(); }
}  // namespace

QString frmDocMatAuxLogica::Marco() const {
  if (Tipo == QLatin1String("A")) return QStringLiteral("fraArrendatario");
  if (Tipo == QLatin1String("T")) return QStringLiteral("fraTitulares");
  if (Tipo == QLatin1String("C")) return QStringLiteral("fraConductor");
  if (Tipo == QLatin1String("V")) return QStringLiteral("fraAvisos");
  if (Tipo == QLatin1String("F")) return QStringLiteral("fraDatFac");
  return {};
}

QString frmDocMatAuxLogica::Titulo() const {
  if (Tipo == QLatin1String("A")) return u("Datos arrendatario");
  if (Tipo == QLatin1String("T")) return u("Datos Cotitulares");
  if (Tipo == QLatin1String("C")) return u("Datos conductor habitual");
  if (Tipo == QLatin1String("V")) return u("Datos Avisos");
  if (Tipo == QLatin1String("F")) return u("Datos Dudereación");
  return {};
}

QString frmDocMatAuxLogica::Subtitulo() const {
  if (Tipo == QLatin1String("A")) return u("Datos auxiliares del arrendatario");
  if (Tipo == QLatin1String("T")) return u("Datos auxiliares de los cotitulares");
  if (Tipo == QLatin1String("C")) return u("Datos auxiliares del conductor habitual");
  if (Tipo == QLatin1String("V")) return u("Datos auxiliares de avisos");
  if (Tipo == QLatin1String("F")) return u("Datos auxiliares de dudereación");
  return {};
}

void frmDocMatAuxLogica::LimpiaCampos() {
  for (Persona* p : {&A, &C, &T2, &T3}) {
    p->nif.clear();
    p->ndir = 0;
    p->nombre.clear();
  }
  causa.clear();
  for (Periodo* p : {&renting, &conductor}) {
    p->inicio = p->fin = QDate();
    p->hIni = p->hFin = 0;
  }
  fAviso = QDate();
}

void frmDocMatAuxLogica::PrimeraActivacion(const QDate&) {
  Tag.clear();
  if (Tipo == QLatin1String("A") || Tipo == QLatin1String("C") || Tipo == QLatin1String("T")) {
    if (Nif.isEmpty()) {
      LimpiaCampos();
      return;
    }
    if (Tipo == QLatin1String("T")) {
      T2 = {Nif, {}, Ndir, Nif};
      BuscaNif(T2, true);
      T3 = {Nif3, {}, NDir3, Nif3};
      BuscaNif(T3, true);
      return;
    }
    Persona& p = Tipo == QLatin1String("A") ? A : C;
    Periodo& q = Tipo == QLatin1String("A") ? renting : conductor;
    p = {Nif, {}, Ndir, Nif};
    BuscaNif(p, true);
    q.inicio = fechaDe(Fini);
    q.fin = fechaDe(FFin);
    q.hIni = Fini.isValid() ? Fini.time().hour() : 0;
    q.mIni = Fini.isValid() ? Fini.time().minute() : 0;
    if (!q.fin.isValid()) {
      q.hFin = q.mFin = 0;
      q.horaFinHabilitada = false;
    } else {
      q.hFin = FFin.time().hour();
      q.mFin = FFin.time().minute();
      q.horaFinHabilitada = true;
    }
  } else if (Tipo == QLatin1String("V")) {
    if (!fechaDe(Fini).isValid()) {
      LimpiaCampos();
      return;
    }
    fAviso = fechaDe(Fini);
    causa = CAviso;
    causa = EligeCausaAviso();
    causaHabilitada = false;
  } else if (Tipo == QLatin1String("F")) {
    if (CodCola == 0 && CodCliFac == 0) {
      LimpiaCampos();
      return;
    }
    agente = QString::number(CodCola);
    if (CodCola > 0) IntroAgente();
    cliCobro = QString::number(CodCliFac);
    if (CodCliFac > 0) IntroCliCobro();
    descripcion = DesGest;
    agrupado = FacAgr == QLatin1String("S");
    serie = SerFac;
  }
}

// ---- persons --------------------------------------------------------------------------

// ---- checks ---------------------------------------------------------------------------

std::optional<QDateTime> frmDocMatAuxLogica::Compone(const QDate& fecha, int hora, int minuto) {
  if (!fecha.isValid()) return std::nullopt;
  const QTime t(hora, minuto);
  if (!t.isValid()) return std::nullopt;
  return QDateTime(fecha, t);
}

bool frmDocMatAuxLogica::validaPeriodo(Periodo& p, int codigo, bool todos, bool arrendatario, const QDate& hoy) {
  const int ini = arrendatario ? 1 : 10, fin = arrendatario ? 2 : 20;
  const QString fIni = arrendatario ? QStringLiteral("txtFIniR") : QStringLiteral("txtFIniC");
  const QString fFin = arrendatario ? QStringLiteral("txtFFinR") : QStringLiteral("txtFFinC");
  bool ok = true;
  if ((codigo == ini || todos) && !p.inicio.isValid()) {
    seam::message(arrendatario ? u("Debe cubrir la fecha de inicio del Renting")
                               : u("Debe cubrir la fecha de inicio para el conductor habitual"),
                  kAviso);
    p.inicio = hoy;
    Foco = fIni;
    if (arrendatario) return false;
    ok = false;
  }
  if (codigo == fin || todos) p.horaFinHabilitada = p.fin.isValid();
  if (todos) {
    if (!Compone(p.inicio, p.hIni, p.mIni)) {
      seam::message(arrendatario ? u("Revise la fecha y hora de inicio del renting.")
                                 : u("Revise la fecha y hora de inicio del conductor habitual."),
                    kAviso);
      Foco = fIni;
      return false;
    }
    if (p.fin.isValid() && !Compone(p.fin, p.hFin, p.mFin)) {
      seam::message(arrendatario ? u("Revise la fecha y hora de fin del renting.")
                                 : u("Revise la fecha y hora de fin del conductor habitual."),
                    kAviso);
      Foco = fFin;
      return false;
    }
  }
  return ok;
}

bool frmDocMatAuxLogica::ValidaCampos(int codigo, bool todos, const QDate& hoy) {
  Foco.clear();
  if (Tipo == QLatin1String("A")) return validaPeriodo(renting, codigo, todos, true, hoy);
  if (Tipo == QLatin1String("C")) return validaPeriodo(conductor, codigo, todos, false, hoy);
  if (Tipo == QLatin1String("V")) {
    if (codigo == 30 || todos) causaHabilitada = fAviso.isValid();
    if (codigo == 31 || todos) {
      causa = EligeCausaAviso();
      if (causa.isEmpty()) {
        Foco = QStringLiteral("txtCAviso");
        return false;
      }
    }
    return true;
  }
  if (Tipo == QLatin1String("F")) {
    if (agente.trimmed().isEmpty() || agente.trimmed() == QLatin1String("0")) {
      seam::message(u("Debe cubrir el código del colaborador"), kAviso);
      agente.clear();
      Foco = QStringLiteral("Txtagente");
      return false;
    }
    if (cliCobro.trimmed().isEmpty() || cliCobro.trimmed() == QLatin1String("0")) {
      seam::message(u("Debe cubrir el código de la persona a quien se duderea"), kAviso);
      cliCobro.clear();
      Foco = QStringLiteral("txtCliCobro");
      return false;
    }
  }
  return true;
}

// ---- notice causes --------------------------------------------------------------------

QString frmDocMatAuxLogica::EligeCausaAviso() {
  const QString t = causa.trimmed();
  if (!numerico(t) && ListaCausas) {
    QString sql = u("SELECT CAviso_cod AS Codigo, CAviso_des AS Descripción FROM CAviso");
    if (!t.isEmpty())
      sql += " WHERE CAviso_des LIKE '" + parties::PatronLiteral(t).replace('\'', "''") + "%'" + parties::kEscape;
    causa = ListaCausas(sql, t);
    if (causa.trimmed().isEmpty()) return {};
  }
  if (BuscaCausaAviso()) return causa;
  if (CreaCausaAviso()) return causa;
  return {};
}

bool frmDocMatAuxLogica::BuscaCausaAviso() {
  desCausa.clear();
  auto rs = c_.query(QStringLiteral("SELECT CAviso_des FROM CAviso WHERE CAviso_cod = ?"), {causa.trimmed()});
  if (rs->eof()) return false;
  desCausa = TorRCom::TextoNoNulo(rs->value(0));
  return true;
}

bool frmDocMatAuxLogica::CreaCausaAviso() {
  if (seam::message(u("El codigo de aviso no existe ¿Desea crearlo ahora?"), 4 + 32) == seam::Yes) {
    if (CreaCausa) CreaCausa(causa.trimmed());
    if (BuscaCausaAviso()) return true;
  }
  causa.clear();
  Foco = QStringLiteral("txtCAviso");
  return false;
}

// ---- billing --------------------------------------------------------------------------

bool frmDocMatAuxLogica::AbreBusqueda(bool agente, const QString& tecleado) {
  const QString sql = QStringLiteral("SELECT Cli_cod AS ") + (agente ? u("Codigo") : u("Código")) + ", " +
                      ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) + " FROM clientes " +
                      ComunF::JoinDirConSql(QString(), QStringLiteral("C")) + (agente ? " WHERE cli_cola = 1" : "");
  const QString tag = Busqueda ? Busqueda(sql, QStringLiteral("Dir_ape1 LIKE "), tecleado) : QString();
  QString& campo = agente ? this->agente : cliCobro;
  if (tag.isEmpty() || tag.compare(QLatin1String("ESC"), Qt::CaseInsensitive) == 0) {
    campo.clear();
    Foco = agente ? QStringLiteral("Txtagente") : QStringLiteral("txtCliCobro");
    return false;
  }
  campo = tag;
  return agente ? IntroAgente() : IntroCliCobro();
}

bool frmDocMatAuxLogica::IntroAgente() {
  if (agente.trimmed().isEmpty()) return AbreBusqueda(true, QString());
  const auto r = EligeColaborador ? EligeColaborador(agente) : std::pair<QString, QString>{agente, nomAgente};
  agente = r.first;
  if (agente.trimmed().isEmpty() || agente.trimmed() == QLatin1String("-1")) {
    agente.clear();
    Foco = QStringLiteral("Txtagente");
    return false;
  }
  nomAgente = r.second;
  auto rs = c_.query(QStringLiteral("SELECT Cli_fact FROM Clientes WHERE Cli_cod = ?"), {Cliente});
  if (!rs->eof()) {
    if (TorRCom::NumeroNoNulo(rs->value(0)).toDouble() == 0) {
      cliCobro = QString::number(Cliente);
    } else {
      cliCobro = agente;
      nomCobro = nomAgente;
    }
  }
  return true;
}

bool frmDocMatAuxLogica::IntroCliCobro() {
  if (cliCobro.trimmed().isEmpty()) return AbreBusqueda(false, QString());
  const auto r = EligeCliente ? EligeCliente(cliCobro) : std::pair<QString, QString>{cliCobro, nomCobro};
  cliCobro = r.first;
  if (cliCobro.trimmed().isEmpty() || cliCobro.trimmed() == QLatin1String("-1")) {
    cliCobro.clear();
    Foco = QStringLiteral("txtCliCobro");
    return false;
  }
  nomCobro = r.second;
  return true;
}

void frmDocMatAuxLogica::IntroSerie() {
  serie = ValidaSerie ? ValidaSerie(serie) : serie;
  if (serie.isEmpty()) seam::message(u("La serie especificada no existe."), kAviso);
}

// ---- the toolbar ----------------------------------------------------------------------

bool frmDocMatAuxLogica::Aceptar() {
  if (!ValidaCampos(0, true)) return false;
  const auto fin = [](const Periodo& p) {
    return p.fin.isValid() ? Compone(p.fin, p.hFin, p.mFin).value_or(QDateTime()) : QDateTime();
  };
  if (Tipo == QLatin1String("A") || Tipo == QLatin1String("C")) {
    const Persona& p = Tipo == QLatin1String("A") ? A : C;
    const Periodo& q = Tipo == QLatin1String("A") ? renting : conductor;
    Nif = p.nif;
    Ndir = p.ndir;
    Fini = Compone(q.inicio, q.hIni, q.mIni).value_or(QDateTime());
    FFin = fin(q);
  } else if (Tipo == QLatin1String("T")) {
    Nif = T2.nif;
    Ndir = T2.ndir;
    Nif3 = T3.nif;
    NDir3 = T3.ndir;
  } else if (Tipo == QLatin1String("V")) {
    Fini = fAviso.isValid() ? QDateTime(fAviso, QTime(0, 0)) : QDateTime();
    CAviso = causa;
  } else if (Tipo == QLatin1String("F")) {
    CodCola = agente.trimmed().toInt();
    CodCliFac = cliCobro.trimmed().toInt();
    FacAgr = agrupado ? QStringLiteral("S") : QStringLiteral("N");
    SerFac = serie;
    DesGest = descripcion;
  }
  return true;
}

void frmDocMatAuxLogica::Borrar() {
  Nif.clear();
  Nif3.clear();
  CAviso.clear();
  SerFac.clear();
  DesGest.clear();
  Ndir = NDir3 = CodCola = CodCliFac = 0;
  Fini = FFin = QDateTime();
  FacAgr = QStringLiteral("N");
}
