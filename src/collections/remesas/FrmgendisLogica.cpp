#include "collections/remesas/FrmgendisLogica.h"

#include "collections/Enganches.h"
#include "files/FicheroSaliente.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"
#include "output/TextoPlano.h"
#include "startup/Configuracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace collections {

namespace {

constexpr int kError = 16;        // error icon
constexpr int kPregunta = 4 + 32;  // Yes/No, question icon
constexpr int kInformacion = 64;
constexpr int kNoPorDefecto = 256;

db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }

// Whether two readings of a line hold the same stored values, as the file
// and the marks use them.
bool mismaLinea(const fichero::LineaSoporte& a, const fichero::LineaSoporte& b) {
  return a.sop_reg == b.sop_reg && a.sop_pre == b.sop_pre && a.sop_cli == b.sop_cli && a.sop_nom == b.sop_nom &&
         a.sop_ban == b.sop_ban && a.sop_cta == b.sop_cta && a.sop_pts == b.sop_pts && a.sop_f01 == b.sop_f01 &&
         a.sop_f02 == b.sop_f02 && a.sop_fac == b.sop_fac && a.sop_ent == b.sop_ent && a.sop_bemp == b.sop_bemp &&
         a.sop_ctab == b.sop_ctab && a.Sop_Mar == b.Sop_Mar && a.Sop_c1 == b.Sop_c1 && a.Sop_n1 == b.Sop_n1 &&
         a.serie == b.serie && a.sop_numfac == b.sop_numfac && a.Ibancli == b.Ibancli && a.Biccli == b.Biccli &&
         a.Ibanemp == b.Ibanemp && a.sop_fec == b.sop_fec && a.FVenci == b.FVenci && a.Sop_CodCli == b.Sop_CodCli &&
         a.Sop_Lin == b.Sop_Lin && a.sop_op == b.sop_op;
}

// The invoices behind the grouped lines marked "P", by line.
QStringList facturasAgrupadas(db::Connection& c) {
  QStringList r;
  if (!c.tableExists(QStringLiteral("SoporteAgr"))) return r;
  for (auto rs = c.query(QStringLiteral("SELECT a.Fac_LinSop, a.Serie, a.Ejer, a.Fac_cod FROM SoporteAgr a "
                                        "INNER JOIN soporte s ON s.Sop_Lin = a.Fac_LinSop WHERE s.Sop_Mar = 'P' "
                                        "ORDER BY a.Fac_LinSop, a.Serie, a.Ejer, a.Fac_cod"));
       !rs->eof(); rs->moveNext())
    r << TorRCom::TextoNoNulo(rs->value(0)) + '|' + TorRCom::TextoNoNulo(rs->value(1)) + '|' +
             TorRCom::TextoNoNulo(rs->value(2)) + '|' + TorRCom::TextoNoNulo(rs->value(3));
  return r;
}

// The remittance as it was read, against what it holds now.
bool mismoSoporte(const std::vector<fichero::LineaSoporte>& leidas, const QStringList& agrupadas,
                  const std::vector<fichero::LineaSoporte>& ahora, const QStringList& agrupadasAhora) {
  if (leidas.size() != ahora.size() || agrupadas != agrupadasAhora) return false;
  for (size_t i = 0; i < leidas.size(); ++i)
    if (!mismaLinea(leidas[i], ahora[i])) return false;
  return true;
}

}  // namespace

const QStringList& FrmgendisLogica::Normas() {
  static const QStringList n = {
      QStringLiteral("19.44  - B2B (SEPA)"), QString::fromUtf8("19.14  - Básico - Core (SEPA)"),
      QStringLiteral("19.15  - Cor1 (SEPA) "), QStringLiteral("19   - Adeudos (AEB)"),
      QStringLiteral("58   - Anticipos "),    QStringLiteral("32   - Efectos")};
  return n;
}

FrmgendisLogica::FrmgendisLogica() { Hoy = [] { return QDate::currentDate(); }; }

QString FrmgendisLogica::Lee(const QString& clave) const {
  return Ficini::LeerValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)), clave,
                              Configuracion::ZerorivuIni);
}

void FrmgendisLogica::Graba(const QString& clave, const QString& valor) const {
  if (!Ficini::GrabarValorIni(Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)), clave, valor,
                              Configuracion::ZerorivuIni))
    ModMsgBox::MuestraMensaje(QStringLiteral("No se puede escribir en el Fichero INI"));
}

QString FrmgendisLogica::CarpetaReal(const QString& carpeta) {
  QString r = QDir::toNativeSeparators(paths::local(carpeta));
  if (!r.isEmpty() && !r.endsWith(QDir::separator())) r += QDir::separator();
  return r;
}

QString FrmgendisLogica::MensajeGenerado() const {
  if (FicheroGenerado.isEmpty()) return {};
  return QStringLiteral("Fichero generado:\n") + QDir::toNativeSeparators(FicheroGenerado) + "\n\n" +
         (CargoAlVencimiento ? QStringLiteral("Fecha de cargo: al vencimiento de cada recibo")
                             : QStringLiteral("Fecha de cargo: ") + FechaCargoGenerada.toString("dd/MM/yyyy"));
}

QDate FrmgendisLogica::FechaCargoPorDefecto(const QDate& hoy, const QString& ejercicio) {
  const int anio = ejercicio.toInt();
  QDate f(anio, hoy.month(), hoy.day());
  // 29 February in a working year without it.
  if (!f.isValid()) f = QDate(anio, hoy.month(), 28);
  return f;
}

void FrmgendisLogica::Carga() {
  p_.ChkConceHabilitado = false;
  p_.txtConce.clear();
  p_.txtConceHabilitado = false;
  p_.txtExt = Lee(QStringLiteral("ExtFich"));
  p_.txtRuta = Lee(QStringLiteral("RutaSop"));
  p_.ChkConce = Lee(QStringLiteral("PonerConceMan")) == QLatin1String("1");
  if (p_.ChkConce) {
    p_.txtConceHabilitado = true;
    p_.txtConce = Lee(QStringLiteral("ConceMan"));
  }
  p_.Txtsuf = fichero::SufijoPresentadorBanco(empresa(), MMain::CodEmpresa);
  if (p_.Txtsuf.trimmed().isEmpty()) p_.Txtsuf = Lee(QStringLiteral("Sufijo"));
  if (p_.Txtsuf.trimmed().isEmpty()) p_.Txtsuf = QStringLiteral("000");
  if (p_.txtRuta.isEmpty()) p_.txtRuta = QStringLiteral("C:\\Tornalw\\");
  // The folder the file goes to on this machine, not its Windows-era name.
  p_.txtRuta = CarpetaReal(p_.txtRuta);
  if (p_.txtExt.isEmpty()) p_.txtExt = QStringLiteral("XML");
  p_.chkFinanciado = false;
  if (p_.txtExt.toUpper() == QLatin1String("XML"))
    p_.chkFinanciado = Lee(QStringLiteral("SepaFinanciado")) == QLatin1String("1");
  p_.chkFinanciadoHabilitado = p_.txtExt.toUpper() == QLatin1String("XML");
  CargaDatosPresentador();
  const QString norma = Lee(QStringLiteral("NormaSop"));
  int indice = norma.isEmpty() ? 1 : norma.toInt();
  if (indice < 0 || indice >= Normas().size()) indice = 1;
  EligeNorma(indice);
  ClickFinanciado(p_.chkFinanciado);
}

void FrmgendisLogica::CargaDatosPresentador() {
  p_.txtNomOrd = p_.Txtnompre = MMain::NomEmpresa30;
  p_.txtNifOrd = p_.Txtnifpre = MMain::CifEmpresa;
  p_.Txtfeccar = FechaCargoPorDefecto(Hoy(), MMain::Ejercicio);
  p_.Txtfcon = p_.Txtfeccar;
  cpoEmpresa_.clear();
  pobEmpresa_.clear();
  auto& c = MMain::ConexionPrincipal();
  if (c.isOpen()) {
    auto rs = c.query("SELECT dircon.dir_cpo AS Emp_Cpos, dircon.dir_pob AS emp_pob FROM empresas " +
                          ComunF::JoinDirConTipoSql(QStringLiteral("E"), QString()) + "WHERE empresas.emp_cod = ?",
                      {MMain::CodEmpresa});
    if (!rs->eof()) {
      cpoEmpresa_ = TorRCom::TextoNoNulo(rs->value("Emp_Cpos"));
      pobEmpresa_ = TorRCom::TextoNoNulo(rs->value("emp_pob"));
    }
  }
}

void FrmgendisLogica::EligeNorma(int indice) {
  if (indice < 0 || indice >= Normas().size()) return;
  p_.CmbNorma = indice;
  CodigoNorma = Normas()[indice].left(5).trimmed();
  p_.ChkDesgloHabilitado = CodigoNorma == QLatin1String("58") || CodigoNorma == QLatin1String("19");
  if (!p_.ChkDesgloHabilitado) p_.ChkDesglo = false;
  p_.ChkConceHabilitado = CodigoNorma.left(3) == QLatin1String("19.");
  p_.ChkConce = p_.ChkConceHabilitado && Lee(QStringLiteral("PonerConceMan")) == QLatin1String("1");
  ClickConce(p_.ChkConce);
}

void FrmgendisLogica::ClickConce(bool marcado) {
  p_.ChkConce = marcado;
  p_.txtConceHabilitado = marcado;
  p_.txtConce = marcado ? Lee(QStringLiteral("ConceMan")) : QString();
}

void FrmgendisLogica::ClickFinanciado(bool marcado) {
  p_.chkFinanciado = marcado;
  ClickVencimiento(marcado);
  p_.chkVencimientoHabilitado = marcado;
}

void FrmgendisLogica::ClickVencimiento(bool marcado) {
  p_.chkVencimiento = marcado;
  p_.lblVenci = marcado;
}

void FrmgendisLogica::CambiaExtension(const QString& ext) {
  p_.txtExt = ext;
  p_.chkFinanciadoHabilitado = ext.toUpper() == QLatin1String("XML");
  if (!p_.chkFinanciadoHabilitado && p_.chkFinanciado) ClickFinanciado(false);
}

QString FrmgendisLogica::FocoTrasNorma() const {
  if (p_.ChkConceHabilitado) return QStringLiteral("ChkConce");
  if (p_.ChkDesgloHabilitado) return QStringLiteral("ChkDesglo");
  return QStringLiteral("Txtfcon");
}

void FrmgendisLogica::AbrePanelOrdenante() {
  p_.PicOrd = true;
  p_.foco = QStringLiteral("txtNifOrd");
}

void FrmgendisLogica::CierraPanelOrdenante() {
  p_.PicOrd = false;
  p_.foco = QStringLiteral("Txtnompre");
}

bool FrmgendisLogica::Salir() {
  if (p_.PicOrd) {
    CierraPanelOrdenante();
    return false;
  }
  return true;
}

bool FrmgendisLogica::CaracterValido(QChar c) { return c != '/' && c != '\\' && c != '.'; }

int FrmgendisLogica::MinimoDias() const {
  if (CodigoNorma == QLatin1String("19.14")) return 4;
  if (CodigoNorma == QLatin1String("19.15")) return 1;
  return 0;
}

bool FrmgendisLogica::ValidaDatos(Campo campo, bool todos) {
  auto conCaracterProhibido = [](const QString& s) {
    for (QChar ch : s)
      if (!CaracterValido(ch)) return true;
    return false;
  };
  if (todos || campo == Fichero) {
    if (p_.Txtfiche.trimmed().isEmpty()) {
      ModMsgBox::MuestraMensaje(QStringLiteral(" Debe especificar el Nombre del fichero a Generar"), kError);
      p_.foco = QStringLiteral("Txtfiche");
      return false;
    }
    if (conCaracterProhibido(p_.Txtfiche)) {
      ModMsgBox::MuestraMensaje(
          QString::fromUtf8("El nombre del fichero no puede contener los caracteres \"/\", \"\\\" ni \".\""), kError);
      p_.foco = QStringLiteral("Txtfiche");
      return false;
    }
  }
  if (todos || campo == Extension) {
    if (p_.txtExt.trimmed().isEmpty()) {
      ModMsgBox::MuestraMensaje(QString::fromUtf8(" Debe especificar la extensión del fichero a Generar"), kError);
      p_.foco = QStringLiteral("txtExt");
      return false;
    }
    if (conCaracterProhibido(p_.txtExt)) {
      ModMsgBox::MuestraMensaje(
          QString::fromUtf8("La extensión del fichero no puede contener los caracteres \"/\", \"\\\" ni \".\""),
          kError);
      p_.foco = QStringLiteral("txtExt");
      return false;
    }
  }
  bool resultado = true;
  if (todos || campo == Ruta) {
    if (p_.txtRuta.isEmpty()) {
      ModMsgBox::MuestraMensaje(QStringLiteral("La ruta de datos no es valida"), kInformacion);
      p_.foco = QStringLiteral("txtRuta");
      return false;
    }
    // A drive letter alone (D becomes D:); a one-character local path ("/")
    // stays as it is.
    if (p_.txtRuta.size() == 1 && p_.txtRuta.at(0).isLetter()) p_.txtRuta += ':';
    if (!QDir(paths::local(p_.txtRuta)).exists()) {
      ModMsgBox::MuestraMensaje(QStringLiteral("La Ruta especificada no se encuentra disponible"), kInformacion);
      p_.foco = QStringLiteral("txtRuta");
      resultado = false;
    }
  }
  if (todos) {
    p_.Txtsuf = (QStringLiteral("000") + p_.Txtsuf.trimmed()).right(3);
    const int minimo = MinimoDias();
    if (minimo > 0) {
      const QDate cero(1899, 12, 30);
      const QDate desde = p_.Txtfcon.isValid() ? p_.Txtfcon : cero;
      const QDate hasta = p_.Txtfeccar.isValid() ? p_.Txtfeccar : cero;
      if (desde.daysTo(hasta) < minimo) {
        if (p_.chkFinanciado && p_.chkVencimiento) {
          p_.Txtfeccar = desde.addDays(minimo);
        } else {
          const QString texto = QString::fromUtf8("La norma ") + CodigoNorma + QString::fromUtf8(" establece un mínimo de ") +
                                QString::number(minimo) + QString::fromUtf8(" días para realizar el cargo") +
                                "\n\n" + QString::fromUtf8("¿ Desea modificar la fecha de cargo ?");
          if (ModMsgBox::MuestraMensaje(texto, kPregunta) == seam::Yes) p_.Txtfeccar = desde.addDays(minimo);
        }
      }
    }
  }
  return resultado;
}

fichero::DatosFichero FrmgendisLogica::Datos() const {
  fichero::DatosFichero d;
  d.CodigoNorma = CodigoNorma;
  d.ruta = p_.txtRuta;
  d.fichero = p_.Txtfiche;
  d.ext = p_.txtExt;
  d.sufijo = p_.Txtsuf;
  d.nifPre = p_.Txtnifpre;
  d.nomPre = p_.Txtnompre;
  d.nifOrd = p_.txtNifOrd;
  d.nomOrd = p_.txtNomOrd;
  d.fcon = p_.Txtfcon;
  d.feccar = p_.Txtfeccar;
  d.desglose = p_.ChkDesglo && p_.ChkDesgloHabilitado;
  d.financiado = p_.chkFinanciado;
  d.vencimiento = p_.chkVencimiento;
  d.codEmpresa = MMain::CodEmpresa;
  d.cpoEmpresa = cpoEmpresa_;
  d.pobEmpresa = pobEmpresa_;
  d.ejercicio = MMain::Ejercicio;
  return d;
}

bool FrmgendisLogica::Acepta() {
  FicheroGenerado.clear();
  FechaCargoGenerada = QDate();
  CargoAlVencimiento = false;
  OrdenHistorico = 0;
  const bool valido = ValidaDatos(Fichero, true);
  // The fields as the checks left them (a charge date moved to the minimum
  // term) are on screen before anything else is asked or written.
  if (AlValidar) AlValidar();
  if (!valido) return false;

  Graba(QStringLiteral("ExtFich"), p_.txtExt);
  Graba(QStringLiteral("Sufijo"), p_.Txtsuf);
  Graba(QStringLiteral("RutaSop"), p_.txtRuta);
  Graba(QStringLiteral("NormaSop"), QString::number(p_.CmbNorma));
  Graba(QStringLiteral("PonerConceMan"), p_.ChkConce ? QStringLiteral("1") : QStringLiteral("0"));
  Graba(QStringLiteral("SepaFinanciado"), p_.chkFinanciado ? QStringLiteral("1") : QStringLiteral("0"));
  if (p_.ChkConce) Graba(QStringLiteral("ConceMan"), p_.txtConce);

  if (!AsientaRestos(Datos())) return false;
  auto lineas = fichero::LeeLineas(empresa(), p_.chkFinanciado && p_.chkVencimiento, p_.Txtfeccar);
  if (lineas.empty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral(" No existen datos en el Soporte. Debe Generarlo."), kError);
    return false;
  }
  if (p_.Txtnompre.isEmpty()) p_.Txtnompre = MMain::NomEmpresa30;
  if (p_.txtNomOrd.isEmpty()) p_.txtNomOrd = MMain::NomEmpresa30;
  if (p_.Txtnifpre.isEmpty()) p_.Txtnifpre = MMain::CifEmpresa;
  if (p_.txtNifOrd.isEmpty()) p_.txtNifOrd = MMain::CifEmpresa;
  if (CodigoNorma.isEmpty()) CodigoNorma = Normas()[p_.CmbNorma].left(5).trimmed();
  NumeroLineas = std::int64_t(lineas.size());
  agrupadas_ = facturasAgrupadas(empresa());
  return Genera(lineas);
}

bool FrmgendisLogica::AsientaRestos(const fichero::DatosFichero& d) {
  const QString destino = paths::local(d.RutaFichero());
  const QString carpeta = d.RutaFichero().left(d.RutaFichero().size() - QFileInfo(destino).fileName().size());
  // Every private file a stopped generation left in the folder, whatever its
  // name, is settled by the books' journal: one whose generation committed is
  // placed, one whose generation never did is removed. Nothing is asked.
  ficheros::Asiento a;
  try {
    a = ficheros::Asienta(empresa(), QFileInfo(destino).absolutePath());
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No se pueden leer los ficheros pendientes de colocar: ") +
                                  db::UserText(e),
                              kError);
    return false;
  }
  for (const QString& aviso : a.avisos) ModMsgBox::MuestraMensaje(aviso, kInformacion);
  for (const QString& fallo : a.fallos) ModMsgBox::MuestraMensaje(fallo, kError);
  if (!a.colocados.contains(QFileInfo(destino).absoluteFilePath())) {
    if (const QString colocados = ficheros::TextoColocados(a); !colocados.isEmpty())
      ModMsgBox::MuestraMensaje(colocados, kInformacion);
    return true;
  }
  // This very file was placed: its remittance had been generated already.
  FicheroGenerado = destino;
  ModMsgBox::MuestraMensaje(QString::fromUtf8("El soporte ya estaba generado, pero su fichero había quedado con "
                                              "el nombre ") +
                                carpeta + QFileInfo(ficheros::NombrePrivado(destino)).fileName() +
                                QString::fromUtf8(": ya tiene su nombre, ") + d.RutaFichero() + ".",
                            kInformacion);
  return false;
}

bool FrmgendisLogica::Genera(std::vector<fichero::LineaSoporte>& lineas) {
  auto& c = empresa();
  fichero::DatosFichero d = Datos();
  try {
    // Every line is checked before anything is written.
    const QStringList faltas = fichero::CompruebaLineas(c, lineas, d);
    if (!faltas.isEmpty()) {
      ModMsgBox::MuestraMensaje(QString::fromUtf8("No se ha generado el fichero. Revise estas líneas del soporte:") +
                                    "\n\n" + faltas.mid(0, 20).join('\n') +
                                    (faltas.size() > 20 ? QStringLiteral("\n... (%1 en total)").arg(faltas.size())
                                                        : QString()),
                                kError);
      return false;
    }

    // The questions, all before the transaction.
    QString concepto;
    if (d.esSepa() && p_.ChkConce) {
      const QString q = QString::fromUtf8("¿Desea aplicar la descripción:  ") + "\"" + p_.txtConce + "\"" +
                        "  a todos los recibos del soporte?";
      if (ModMsgBox::MuestraMensaje(q, kPregunta + kNoPorDefecto) == seam::Yes) concepto = p_.txtConce;
    }
    bool entregas = false;
    if (MMain::EntregaSoporte == QLatin1String("S"))
      entregas = ModMsgBox::MuestraMensaje(
                     QString::fromUtf8(
                         "¿Damos las zerorivu por cobradas haciendo una entrega por el total del soporte?"),
                     4 + kInformacion + kNoPorDefecto) == seam::Yes;
    if (d.CodigoNorma == QLatin1String("32")) {
      if (Ganchos().OpcionesNorma32) {
        const auto o = Ganchos().OpcionesNorma32();
        d.NOrd = o.first;
        d.Cgas = o.second;
      }
    }
    const QString bic = d.esSepa() ? fichero::BicBancoEmpresa(c, MMain::CodEmpresa, lineas.front().Ibanemp) : QString();

    const QString destino = paths::local(d.RutaFichero());
    // The file is written under a private name of its own, reserved here so
    // that another workstation generating into the same folder meanwhile is
    // told and touches nothing, and takes its name after the commit.
    ficheros::FicheroSaliente f(destino, ficheros::Modo::Reemplaza);
    const bool cobra = MMain::DudereaDebito == QLatin1String("D") || entregas;
    p_.Progre = true;
    bool confirmando = false;
    try {
      db::Transaction t(c);
      // Under the remittance's lock (the one its build takes) the lines are
      // read again: if another workstation built, added to or generated the
      // remittance since they were read, nothing is written.
      c.lockNumbering(QStringLiteral("Soporte"));
      if (!mismoSoporte(lineas, agrupadas_, fichero::LeeLineas(c, d.porVencimiento(), d.feccar),
                        facturasAgrupadas(c)))
        throw fichero::ErrorFichero(QString::fromUtf8(
            "Otro puesto ha generado o cambiado el soporte mientras tanto. Vuelva a revisarlo."));
      // The bank's suffix is stored with the file: a failed generation
      // leaves the one it had.
      if (!lineas.front().Ibanemp.trimmed().isEmpty())
        fichero::GuardaSufijoBanco(c, lineas.front().Ibanemp, p_.Txtsuf);
      fichero::NumeradorEntregas numeros(c);
      fichero::PasoCobro paso;
      if (cobra)
        paso = [&](const fichero::LineaSoporte& l) {
          fichero::CobraZerorivuSoporte(c, l, d.feccar, entregas, MMain::DudereaDebito, MMain::Ejercicio, numeros);
        };
      auto progreso = [this](int v) {
        p_.ProgreValor = v;
        if (AlProgresar) AlProgresar(v);
      };
      if (d.esSepa()) {
        // The SEPA writer lays its file in a scratch folder; its bytes go
        // into the reserved private file.
        QTemporaryDir borradores;
        const QString borrador = borradores.filePath(QFileInfo(destino).fileName());
        auto w = CreaEscritorSepa ? CreaEscritorSepa(borrador) : fichero::EscritorSepaReal(borrador);
        if (d.porVencimiento())
          fichero::GeneraSepaVencimientos(lineas, d, concepto, bic, *w, paso, progreso);
        else
          fichero::GeneraSepa(lineas, d, concepto, bic, *w, paso, progreso);
        // A writer that left no file fails the generation: nothing is
        // collected or marked for a file the bank never gets.
        QFile escrito(borrador);
        if (!escrito.open(QIODevice::ReadOnly))
          throw fichero::ErrorFichero(QStringLiteral("No se puede escribir el fichero ") + d.RutaFichero());
        f.escribe(escrito.readAll());
      } else {
        const QStringList registros = fichero::GeneraFicheroAeb(lineas, d, paso, progreso);
        f.escribe(TextoPlano::Bytes(registros));
      }
      std::int64_t copiadas = 0;
      OrdenHistorico = fichero::GuardaHistoricoSoporte(c, p_.Txtfiche, d.feccar, &copiadas);
      // Only the lines this file holds become "L", in blocks of numbers; a
      // line another workstation generated or added meanwhile refuses the file.
      std::int64_t marcadas = 0;
      for (size_t i = 0; i < lineas.size(); i += 500) {
        QStringList marcas;
        db::Params numeros;
        for (size_t k = i; k < std::min(lineas.size(), i + 500); ++k) {
          marcas << QStringLiteral("?");
          numeros << lineas[k].Sop_Lin;
        }
        marcadas += c.execute("UPDATE soporte SET Sop_Mar = 'L' WHERE Sop_Mar = 'P' AND Sop_Lin IN (" +
                                  marcas.join(',') + ")",
                              numeros);
      }
      if (marcadas != std::int64_t(lineas.size()) || copiadas != marcadas)
        throw fichero::ErrorFichero(QString::fromUtf8(
            "Otro puesto ha generado o cambiado el soporte mientras tanto. Vuelva a revisarlo."));
      // The books record the file with the remittance it holds.
      f.anota(c, QStringLiteral("Remesa"));
      if (AntesDeConfirmar) AntesDeConfirmar();
      confirmando = true;
      t.commit();
    } catch (...) {
      p_.Progre = false;
      // Failed before its commit, the private file goes now; a commit that
      // failed may still have reached the books, which decide at the next
      // settling.
      if (!confirmando) f.descarta();
      throw;
    }
    p_.Progre = false;
    if (DespuesDeConfirmar) DespuesDeConfirmar();
    FechaCargoGenerada = d.feccar;
    CargoAlVencimiento = d.porVencimiento();
    // The file takes its name only once the books hold the remittance as
    // generated: a run that stops before leaves no file the bank could take
    // for a good one; one that stops after leaves the private file, which the
    // next run puts in place (AsientaRestos). A file of the same name from an
    // earlier remittance is replaced at once.
    try {
      f.coloca(c);
    } catch (const ficheros::Error& e) {
      ModMsgBox::MuestraMensaje(QString::fromUtf8("El soporte se ha generado, pero no se ha podido colocar su "
                                                  "fichero: ") +
                                    e.texto() + QString::fromUtf8("\nSe colocará como ") + d.RutaFichero() +
                                    QString::fromUtf8(" en la próxima generación."),
                                kError);
      FicheroGenerado = f.privado();
      return true;
    }
    FicheroGenerado = destino;
    return true;
  } catch (const ficheros::Error& e) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No se ha generado el fichero.") + "\n\n" + e.texto(), kError);
  } catch (const fichero::ErrorFichero& e) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No se ha generado el fichero.") + "\n\n" + e.texto(), kError);
  } catch (const ErrorSepa& e) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No se ha generado el fichero.") + "\n\n" + e.texto(), kError);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No se ha generado el fichero.") + "\n\n" + db::UserText(e), kError);
  } catch (const std::exception& e) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No se ha generado el fichero.") + "\n\n" +
                                  QString::fromLocal8Bit(e.what()),
                              kError);
  }
  return false;
}

}  // namespace collections
