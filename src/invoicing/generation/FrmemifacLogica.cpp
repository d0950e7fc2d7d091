// The batch emission window's logic: see FrmemifacLogica.h.

#include "invoicing/generation/FrmemifacLogica.h"

#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "output/MICrystal.h"
#include "parties/LeeXmlAeat.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "ui/binding/ModCtrl1.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

namespace {

const QString kIni = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
constexpr int kInformacion = 64;
constexpr int kCritico = 16;

bool Entero(const QString& s) {
  bool ok = false;
  s.trimmed().toInt(&ok);
  return ok;
}

}  // namespace

std::function<void(const Emitir::Peticion&)>& FrmemifacLogica::Emision() {
  static std::function<void(const Emitir::Peticion&)> f = [](const Emitir::Peticion& p) { Emitir::EmiteZerorivu(p); };
  return f;
}

// ---- number list ---------------------------------------------------------------------

QString FrmemifacLogica::LimpiaSeparadores(const QString& texto) {
  // Numbers and the separator runs between them; a blank counts as a comma.
  // A run holding a comma is one comma, a run of hyphens one hyphen;
  // separators before the first number and after the last are dropped.
  static const QRegularExpression numero(QStringLiteral("\\d+"));
  QString r;
  int fin = -1;
  auto it = numero.globalMatch(texto);
  while (it.hasNext()) {
    const auto m = it.next();
    if (fin >= 0) {
      const QString sep = texto.mid(fin, m.capturedStart() - fin);
      r += (sep.contains(',') || sep.contains(' ') || !sep.contains('-')) ? QStringLiteral(",") : QStringLiteral("-");
    }
    r += m.captured();
    fin = m.capturedEnd();
  }
  return r;
}

void FrmemifacLogica::AnalizaNumeros(const QString& lista, QString& numeros, QStringList& rangos) {
  numeros.clear();
  rangos.clear();
  const QString t = LimpiaSeparadores(lista);
  if (t.isEmpty()) return;
  QList<qlonglong> n;
  QList<QChar> sep;  // separator after each number but the last
  static const QRegularExpression partes(QStringLiteral("(\\d+)([,-]?)"));
  auto it = partes.globalMatch(t);
  while (it.hasNext()) {
    const auto m = it.next();
    n << m.captured(1).toLongLong();
    if (!m.captured(2).isEmpty()) sep << m.captured(2).at(0);
  }
  for (int i = 0; i < n.size(); ++i) {
    const bool guionAntes = i > 0 && sep.value(i - 1) == '-';
    const bool guionDespues = i < sep.size() && sep.value(i) == '-';
    if (guionDespues) {
      const qlonglong a = n[i], b = n[i + 1];
      rangos << QStringLiteral("%1 AND %2").arg(std::min(a, b)).arg(std::max(a, b));
    }
    if (!guionAntes && !guionDespues) numeros += QString::number(n[i]) + ',';
  }
  if (numeros.endsWith(',')) numeros.chop(1);
}

int FrmemifacLogica::NumeroBanco(const QString& entrada) {
  // The number before " -", whatever its width.
  return entrada.section(QStringLiteral(" -"), 0, 0).trimmed().toInt();
}

QString FrmemifacLogica::CodigoFormato(const QString& entrada) {
  return entrada.section('-', 0, 0).trimmed().toUpper();
}

// ---- layouts ---------------------------------------------------------------------------

bool FrmemifacLogica::CargaFormatos(const QString& tipo) {
  const bool facturas = tipo == QLatin1String("F");
  // The layouts' reports in the reports folder of the program, the one place
  // the report engine prints them from (a file beside the program itself is
  // never offered: it could not be printed), whether the report itself
  // (".rpt") or its definition (".json") is there, names
  // matched without regard to case, in alphabetical order; a user's kept
  // copy ("<name>.propio-...json") is no layout.
  const QString prefijo = facturas ? QStringLiteral("Slfac") : QStringLiteral("Slfacr");
  QMap<QString, QString> nombres;
  for (const QFileInfo& f : QDir(MICrystal::CarpetaInformes()).entryInfoList(QDir::Files)) {
    const QString ext = f.suffix().toLower();
    const QString base = f.completeBaseName();
    if ((ext != QLatin1String("json") && ext != QLatin1String("rpt")) || base.contains('.') ||
        !base.startsWith(prefijo, Qt::CaseInsensitive))
      continue;
    nombres.insert(base.toUpper(), base + QStringLiteral(".rpt"));
  }
  const QStringList ficheros = nombres.values();
  for (const QString& f : ficheros) {
    const QString codigo = f.mid(5).chopped(4).trimmed();
    const QString mayus = codigo.toUpper();
    if (facturas) {
      if (!mayus.startsWith('F') && !mayus.startsWith('P')) continue;
      if (mayus == QLatin1String("F1"))
        p_.Lstforma << QStringLiteral("F1  - Formato con Logotipo.");
      else if (mayus == QLatin1String("F2"))
        p_.Lstforma << QStringLiteral("F2  - Formato sin Logotipo.");
      else if (mayus == QLatin1String("F1A") || mayus == QLatin1String("F2A"))
        continue;
      else
        p_.Lstforma << mayus.leftJustified(4, ' ', true) + QStringLiteral(" - Formato Especial.");
    } else {
      p_.Lstforma << (mayus == QLatin1String("R1") ? QStringLiteral("R1 - Formato de Recibo.")
                                                    : mayus + QStringLiteral(" - Formato Especial."));
    }
  }
  if (facturas) {
    auto rs = MMain::ConexionPrincipal().query(
        QStringLiteral("select Formato,Descripcion from formatos where CodEmp = ? and Apli = 'F' order by formato"),
        {QString::number(MMain::CodEmpresa)});
    for (; !rs->eof(); rs->moveNext())
      p_.Lstforma << rs->value(0).toString() + QStringLiteral(" - ") + rs->value(1).toString();
  }
  return !ficheros.isEmpty();
}

void FrmemifacLogica::SeleccionaFormato(int indice) {
  p_.LstformaSel = indice;
  if (indice >= 0 && indice < p_.Lstforma.size())
    p_.cmdModificarHabilitado = !p_.Lstforma.at(indice).startsWith('F');
}

// ---- load and defaults -------------------------------------------------------------------

void FrmemifacLogica::Carga() {
  Desactiva = true;
  p_.cmdNuevoVisible = Emitexto == QLatin1String("F");
  p_.Lstban = RutComu::BancosEmpresa(true, false);
  CargaRegistro();
  ultimoRegistro_ = p_.Txtreg;
  Inicializa();
}

void FrmemifacLogica::Inicializa() {
  const bool proveedores = MMain::GestionProveedores == QLatin1String("S");
  if (!proveedores) PrimeraZerorivUerie(p_.Txtfac[0], p_.Txtser, false);
  p_.Txtser = Ficini::LeerValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)),
                                   QStringLiteral("SerDef"), kIni);
  if (!proveedores) PrimeraZerorivUerie(p_.Txtfac[0], p_.Txtser, false);
  p_.Txtage = QStringLiteral("0");
  p_.Txtfac[1] = QStringLiteral("999999");
  if (p_.Txtfac[0].isEmpty()) p_.Txtfac[0] = QStringLiteral("1");
  p_.txtCliI = QStringLiteral("1");
  p_.txtCliF = QStringLiteral("999999");
  p_.Txtfec[0] = QStringLiteral("01/01/") + MMain::Ejercicio;
  p_.Txtfec[1] = QStringLiteral("31/12/") + MMain::Ejercicio;
  p_.txtClaImp.clear();
  p_.cmdModificarHabilitado = false;
  p_.Lstforma.clear();
  p_.LstformaSel = -1;
  const bool facturas = Emitexto == QLatin1String("F");
  bool encontrado = false;
  if (facturas) {
    encontrado = CargaFormatos(QStringLiteral("F"));
    CargaFormatos(QStringLiteral("R"));
  } else {
    encontrado = CargaFormatos(QStringLiteral("R"));
  }
  if (encontrado && !p_.Lstforma.isEmpty()) {
    SeleccionaFormato(0);
    QString tipo = MMain::TipoDuderea.trimmed().toUpper();
    if (tipo.isEmpty()) tipo = QStringLiteral("F2");
    for (int i = 0; i < p_.Lstforma.size(); ++i)
      if (p_.Lstforma.at(i).left(4).trimmed() == tipo) {
        SeleccionaFormato(i);
        break;
      }
  }
  p_.LstbanSel = 0;
  p_.HelpContext = facturas ? 1400 : 1500;
  p_.Caption = QStringLiteral("Listado de ") + (facturas ? QStringLiteral("Zerorivu") : QStringLiteral("Recibos"));
  p_.Lblforma = QStringLiteral("Formato ") + (facturas ? QStringLiteral("Duderea:") : QStringLiteral("Recibo:"));
}

bool FrmemifacLogica::PrimeraZerorivUerie(QString& caja, const QString& serie, bool soloComprueba) {
  auto rs = MMain::ConexionPrincipal().query(
      QStringLiteral("SELECT Ser_Tipo FROM series WHERE Ser_Serie = ? AND Emp = ? AND Ejer = ?"),
      {serie, MMain::CodEmpresa, MMain::Ejercicio.toInt()});
  if (soloComprueba) return !rs->eof() && rs->value(0).toString().trimmed() == QLatin1String("B");
  if (rs->eof()) return false;
  auto f = MMain::ConexionBDEmpresa().query(
      QStringLiteral("SELECT MIN(fac_cod) FROM CabFac WHERE serie = ? AND ejer = ? AND COALESCE(fac_est,'') = ''"),
      {serie, MMain::Ejercicio.toInt()});
  const long long n = f->eof() ? 0 : f->value(0).toLongLong();
  if (n > 0) caja = QString::number(n);
  return false;
}

// ---- checks and emission ------------------------------------------------------------------

bool FrmemifacLogica::ValidaCampos(int campo, bool todo) {
  const bool solo = !todo;
  if (campo == 0 || todo) {
    if (!(MMain::GestionProveedores == QLatin1String("S") && p_.Txtser.trimmed() == QLatin1String("0"))) {
      p_.Txtser = g_.EligeSerie ? g_.EligeSerie(p_.Txtser) : QString();
      if (p_.Txtser.isEmpty()) {
        foco(QStringLiteral("Txtser"));
        return false;
      }
    }
    if (solo) foco(QStringLiteral("siguiente"));
  }
  if (campo == 1 || todo) {
    const QString a = p_.Txtage.trimmed();
    if (a != QLatin1String("0") && (a.isEmpty() || !Entero(a))) {
      p_.Txtage = g_.EligeColaborador ? g_.EligeColaborador(p_.Txtage) : QString();
      if (p_.Txtage.isEmpty()) {
        foco(QStringLiteral("Txtage"));
        return false;
      }
    }
  }
  const auto cliente = [&](QString& caja, const QString& defecto, const QString& nombre) {
    if (caja.trimmed().isEmpty()) {
      caja = g_.EligeCliente ? g_.EligeCliente() : QString();
      if (caja.trimmed().isEmpty() || caja.trimmed() == QLatin1String("-1")) {
        caja = defecto;
        foco(nombre);
        return false;
      }
    }
    // The bounds enter the selection as numbers: anything else is refused.
    if (!Entero(caja)) {
      seam::message(QStringLiteral("El código de cliente debe ser un número entero."), kCritico);
      foco(nombre);
      return false;
    }
    return true;
  };
  if (campo == 2 || todo)
    if (!cliente(p_.txtCliI, QStringLiteral("1"), QStringLiteral("txtCliI"))) return false;
  if (campo == 3 || todo)
    if (!cliente(p_.txtCliF, QStringLiteral("999999"), QStringLiteral("txtCliF"))) return false;
  return true;
}

std::optional<Emitir::Peticion> FrmemifacLogica::Emite(int tipoSalida, QObject* ventana) {
  if (!ValidaCampos(0, true)) return std::nullopt;
  const int banco = p_.LstbanSel >= 0 && p_.LstbanSel < p_.Lstban.size() ? NumeroBanco(p_.Lstban.at(p_.LstbanSel)) : 0;
  const QString entrada =
      p_.LstformaSel >= 0 && p_.LstformaSel < p_.Lstforma.size() ? p_.Lstforma.at(p_.LstformaSel) : QString();
  if (entrada.trimmed().isEmpty()) {
    seam::message(QStringLiteral("No existen Formatos de Duderea/Recibos. Imposible Imprimir"), kInformacion);
    foco(QStringLiteral("Txtfac0"));
    return std::nullopt;
  }
  foco(p_.chkZerorivu ? QStringLiteral("chkZerorivu") : QStringLiteral("Txtfac0"));
  QString numeros;
  QStringList rangos;
  AnalizaNumeros(p_.txtNumFac, numeros, rangos);
  Emitir::Peticion p;
  p.documento = Emitexto;
  p.formato = CodigoFormato(entrada);
  p.tipoSalida = tipoSalida;
  p.bancoEmpresa = std::uint8_t(banco);
  p.facturaDesde = p_.Txtfac[0];
  p.facturaHasta = p_.Txtfac[1];
  p.serie = p_.Txtser;
  p.fechaDesde = p_.Txtfec[0];
  p.fechaHasta = p_.Txtfec[1];
  p.ventana = ventana;
  p.colaborador = p_.Txtage;
  p.claseImpresion = p_.txtClaImp;
  p.clienteDesde = p_.txtCliI;
  p.clienteHasta = p_.txtCliF;
  p.listaFacturas = numeros;
  if (!rangos.isEmpty()) p.rangos = rangos;
  Emision()(p);
  Inicializa();
  return p;
}

// ---- register line ---------------------------------------------------------------------------

void FrmemifacLogica::CargaRegistro() {
  db::Connection& c = MMain::ConexionPrincipal();
  auto rs = c.query(QStringLiteral("Select emp_reg from empresas Where emp_cod = ?"), {MMain::CodEmpresa});
  p_.Txtreg = rs->eof() ? QString() : rs->value(0).toString();
  if (!p_.Txtreg.isEmpty()) return;
  auto r = c.query(QStringLiteral("SELECT emp_tomo,emp_folio,emp_hoja,emp_regmer,emp_reglibro,emp_regsec,emp_regotros "
                                  "FROM empresas Where emp_cod = ?"),
                   {MMain::CodEmpresa});
  if (r->eof()) return;
  // Like the joined value of the seven columns: nothing when one is Null.
  QString todo;
  for (int i = 0; i < 7; ++i) {
    if (r->value(i).isNull()) return;
    todo += r->value(i).toString();
  }
  if (todo.isEmpty()) return;
  QString nombre;
  LeeXmlAeat::ExisteRegistroMercantil(r->value("emp_regmer").toString(), nombre, false);
  p_.Txtreg = QStringLiteral("Registro Mercantil: ") + nombre + QStringLiteral(", Libro: ") +
              r->value("emp_reglibro").toString() + QStringLiteral(", Folio: ") + r->value("emp_folio").toString() +
              QStringLiteral(", Tomo: ") + r->value("emp_tomo").toString() + QStringLiteral(", Hoja: ") +
              r->value("emp_hoja").toString() + QStringLiteral(", Sección: ") + r->value("emp_regsec").toString() +
              QStringLiteral(" ") + r->value("emp_regotros").toString().toLower();
  // Stored as composed while the company still has none (another
  // workstation's line is not written over).
  c.execute(QStringLiteral("UPDATE empresas SET emp_reg = ? WHERE emp_cod = ? AND (emp_reg IS NULL OR emp_reg = '')"),
            {p_.Txtreg, MMain::CodEmpresa});
}

bool FrmemifacLogica::GrabaRegistro() {
  if (p_.Txtreg.trimmed() == ultimoRegistro_.trimmed()) return false;
  // Through the record save: the line as this window showed it is the row
  // as read, so one corrected at another workstation meanwhile is refused,
  // said, and stays; what was typed stays in the box.
  const db::RecordSave r = db::saveRecord(
      MMain::ConexionPrincipal(), {QStringLiteral("empresas"), QStringLiteral("emp_cod = ?"), {MMain::CodEmpresa}},
      {{QStringLiteral("emp_reg"), ultimoRegistro_}}, {{QStringLiteral("emp_reg"), p_.Txtreg}});
  if (r.outcome == db::RecordSave::Missing || r.outcome == db::RecordSave::Conflict) {
    db::RecordSave dicho = r;  // the box by its caption
    dicho.conflicts = db::captionsOf(r.conflicts, {{QStringLiteral("emp_reg"), QStringLiteral("Inscripción Registro Mercantil")}});
    seam::message(ModCtrl1::TextoRechazo(QStringLiteral("La línea del Registro Mercantil"), dicho), kInformacion);
    return false;
  }
  ultimoRegistro_ = p_.Txtreg.trimmed();
  return true;
}
