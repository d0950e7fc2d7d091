// Logic of the PDF export and mailing window: see FrmExportPDFLogica.h.

#include "mail/ventanas/FrmExportPDFLogica.h"
#include "files/Escritura.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "mail/ExportaDuderea.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kVacioFacturas = QStringLiteral("No existen zerorivu para enviar en el rango especificado.");
const QString kVacioAlbaranes = QStringLiteral("No existen Albaranes para enviar en el rango especificado.");

// One row of the list of a run.
struct Fila {
  QString numero, serie, ejer, nombre, nif, email;
  QDate fecha;
  qint64 cliente = 0;
};

// The message group of one client (choice 0).
struct Grupo {
  bool abierto = false;
  qint64 cliente = 0;
  QString para;
  QStringList adjuntos;
  QStringList entradas;  // the error line of each document in it
};

QString texto(const db::Recordset& r, const QString& c) { return TorRCom::TextoNoNulo(r.value(c)).trimmed(); }

QString ficheroErrores() { return paths::local(MMain::RutaPrograma + QStringLiteral("\\ErrorEnvioMail.txt")); }

QString conSaltos(const QString& guardado) {
  QString t = guardado;
  return t.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}
QString sinSaltos(const QString& cuerpo) {
  QString t = cuerpo;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
  return t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

}  // namespace

FrmExportPDFLogica::FrmExportPDFLogica() {
  g.Exporta = [](const QString& tabla, const QString& informe, const QString& orden, const QString& fichero) {
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {},
                                     fichero, false);
  };
  g.MuestraErrores = [](const QString&, const QString&, const QString&, const QString&) {};
  g.EligeCarpeta = [](const QString&) { return QString(); };
}

bool FrmExportPDFLogica::Recibos() const { return Facturas() && !Tabla.endsWith(QLatin1String("lisfac"), Qt::CaseInsensitive); }

QString FrmExportPDFLogica::TablaTrabajo(const QString& base) { return db::workTable(MMain::NomEquipoLimpio, base); }

QString FrmExportPDFLogica::seccionExporta() const {
  return Facturas() ? QStringLiteral("ExportaDuderea") : QStringLiteral("ExportaAlbaran");
}
QString FrmExportPDFLogica::seccionMail() const {
  return Facturas() ? QStringLiteral("MailDuderea") : QStringLiteral("MailAlbaran");
}
QString FrmExportPDFLogica::ini(const QString& seccion, const QString& clave) const {
  return Ficini::LeerValorIni(seccion, clave, Configuracion::ZerorivuIni);
}
bool FrmExportPDFLogica::grabaIni(const QString& seccion, const QString& clave, const QString& valor) const {
  return Ficini::GrabarValorIni(seccion, clave, valor, Configuracion::ZerorivuIni);
}
void FrmExportPDFLogica::mensaje(const QString& t) const { ModMsgBox::MuestraMensaje(t, 64, QString()); }
bool FrmExportPDFLogica::mailActivo() const { return p.ChkEnvMail || EnvioMail; }

// ---- opening and choices ------------------------------------------------------------

void FrmExportPDFLogica::Abre() {
  GestionCorreo::NuevaTanda();
  EligeSalida(0);
  Tag.clear();
  if (EnvioMail) {
    p.Caption = QStringLiteral("Envío de ") + (Facturas() ? QStringLiteral("zerorivu") : QStringLiteral("albaranes")) +
                QStringLiteral(" por E-Mail");
    p.ChkEnvMailVisible = !Facturas();
    p.ChkEnvMail = !Facturas();
    p.FraCorreoVisible = true;
    const auto cfg = GestionCorreo::LeeConfiguracionCorreo(MMain::ConexionEmpresas, std::int16_t(MMain::CodEmpresa));
    EnvioMapi = cfg.Tipo == 1 || cfg.Outlook;
  }
  p.txtRutafic = ini(seccionExporta(), QStringLiteral("DirExpFac"));
  p.TxtAsunMail = ini(seccionMail(), QStringLiteral("Asunto"));
  p.TxtConteMail = conSaltos(ini(seccionMail(), QStringLiteral("Mensaje")));
}

void FrmExportPDFLogica::EligeSalida(int indice) {
  p.cmbTipSal = indice;
  const auto cfg = GestionCorreo::LeeConfiguracionCorreo(MMain::ConexionEmpresas, std::int16_t(MMain::CodEmpresa));
  if (cfg.Tipo == 1 || cfg.Outlook) EnvioMapi = true;
  QString cola;
  if (EnvioMapi)
    cola = QStringLiteral(" mediante correo electrónico ...........................................");
  else if (indice != 2)
    cola = QStringLiteral(" mediante el correo electrónico de la empresa .............");
  else
    cola = QStringLiteral(" mediante el correo electrónico del gestor ....................");
  p.ChkEnvMailCaption =
      QStringLiteral("Enviar ") + (Facturas() ? QStringLiteral("zerorivu") : QStringLiteral("albaranes")) + cola;
  if (cfg.Tipo != 0 && (!Facturas() || !EnvioMail)) {
    if (!Facturas()) p.ChkEnvMail = true;
    p.ChkEnvMailVisible = true;
  }
  if (cfg.Tipo == 0 && !EnvioMail) {
    p.ChkEnvMail = false;
    p.ChkEnvMailVisible = false;
  }
  p.FraCorreoVisible = p.ChkEnvMail || (Facturas() && EnvioMail);
}

// ---- folder -------------------------------------------------------------------------------

QString FrmExportPDFLogica::carpeta() const { return paths::local(p.txtRutafic.trimmed()); }

bool FrmExportPDFLogica::CompruebaCarpeta(bool avisa) {
  if (p.txtRutafic.trimmed().isEmpty() && !avisa)
    p.txtRutafic = g.EligeCarpeta(QStringLiteral("Carpeta Exportación ...."));
  if (p.txtRutafic.trimmed().isEmpty()) {
    if (avisa) mensaje(QStringLiteral("Debe especificar la carpeta de exportación"));
    return false;
  }
  if (QFileInfo(carpeta()).isDir()) return true;
  const int r = ModMsgBox::MuestraMensaje(
      QStringLiteral("No existe la carpeta de exportación especificada.\n¿Desea crearla?"), 4 + 32, QString());
  if (r != 6) {
    p.txtRutafic.clear();
    return false;
  }
  if (!QDir().mkdir(carpeta())) {
    mensaje(QStringLiteral("No se ha podido crear la carpeta ") + p.txtRutafic);
    return false;
  }
  return true;
}

void FrmExportPDFLogica::GrabaCarpeta() {
  if (CompruebaCarpeta(false)) grabaIni(seccionExporta(), QStringLiteral("DirExpFac"), p.txtRutafic);
}
void FrmExportPDFLogica::GrabaAsunto() { grabaIni(seccionMail(), QStringLiteral("Asunto"), p.TxtAsunMail); }

// ---- names ----------------------------------------------------------------------------------

QString FrmExportPDFLogica::Mes(const QDate& fecha) {
  static const char* const meses[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                      "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
  if (!fecha.isValid()) return {};
  return QLatin1String(meses[fecha.month() - 1]);
}

QString FrmExportPDFLogica::Nombre(const QStringList& partes) {
  QStringList t;
  for (const QString& s : partes) t << s.trimmed();
  return t.join(QLatin1Char('_'));
}

QString FrmExportPDFLogica::RutaPdf(const QString& carpeta, const QString& nombre) {
  QString n;
  for (const QChar ch : nombre)
    if (ch != QLatin1Char('/') && ch != QLatin1Char('\\') && ch != QLatin1Char(',') && ch.category() != QChar::Other_Control)
      n += ch;
  n = n.trimmed();
  if (n.endsWith(QLatin1Char('.'))) n.chop(1);
  if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..")) return {};
  QString c = carpeta;
  if (!c.endsWith(QLatin1Char('/')) && !c.endsWith(QLatin1Char('\\'))) c += QLatin1Char('/');
  return c + n.toUpper() + QStringLiteral(".pdf");
}

// ---- the copy of one document, client or batch -------------------------------------------

void FrmExportPDFLogica::copia(const QString& destino, const QString& fuente, const QString& condicion,
                               const db::Params& valores, const QString& orden) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  if (c.tableExists(destino)) c.execute(QStringLiteral("DROP TABLE ") + destino);
  c.execute(QStringLiteral("CREATE TABLE ") + destino + QStringLiteral(" AS SELECT * FROM ") + fuente +
            QStringLiteral(" WHERE 1 = 0"));
  c.execute(QStringLiteral("INSERT INTO ") + destino + QStringLiteral(" SELECT * FROM ") + fuente + condicion + orden,
            valores);
  t.commit();
}

// ---- generate ----------------------------------------------------------------------------

bool FrmExportPDFLogica::Generar() {
  grabaIni(seccionExporta(), QStringLiteral("DirExpFac"), p.txtRutafic);
  grabaIni(seccionMail(), QStringLiteral("Asunto"), p.TxtAsunMail);
  grabaIni(seccionMail(), QStringLiteral("Mensaje"), sinSaltos(p.TxtConteMail));
  if (Facturas()) return p.cmbTipSal == 2 ? ExportaZerorivuUnico() : ExportaZerorivu();
  return p.cmbTipSal == 2 ? ExportaAlbaranesUnico() : ExportaAlbaranes();
}

bool FrmExportPDFLogica::ExportaZerorivu() { return exportaPorFilas(false); }
bool FrmExportPDFLogica::ExportaAlbaranes() { return exportaPorFilas(true); }
bool FrmExportPDFLogica::ExportaZerorivuUnico() { return exportaUnico(false); }
bool FrmExportPDFLogica::ExportaAlbaranesUnico() {
  exportaUnico(true);
  return false;  // the window stays open
}

bool FrmExportPDFLogica::exportaPorFilas(bool albaranes) {
  QFile::remove(ficheroErrores());
  if (!CompruebaCarpeta(true)) return false;
  const bool recibos = !albaranes && Recibos();
  const int eleccion = p.cmbTipSal;
  const bool conCif = !albaranes && ini(QStringLiteral("ExportaDuderea"), QStringLiteral("IncluirCIF")) != QLatin1String("N");
  const QString gen = ini(seccionExporta(), QStringLiteral("GenNoMail"));
  const bool excluye = gen == QLatin1String("S") || gen.isEmpty();
  const bool mail = albaranes ? p.ChkEnvMail : mailActivo();
  const QString fuente = TablaTrabajo(albaranes ? QStringLiteral("ExporAlb")
                                                : recibos ? QStringLiteral("lisRecEx") : QStringLiteral("lisfacEx"));
  const QString filtro = excluye && mail ? QStringLiteral("WHERE Dir_email <> '' ") : QString();
  QString sql;
  if (albaranes)
    sql = eleccion == 0 ? "SELECT Alb_cod,Alb_Fec,CliNom,Cli_cod,Dir_email From " + fuente + " " + filtro +
                              "GROUP BY Alb_cod, Alb_Fec, CliNom, Cli_Cod, Dir_email ORDER BY CliNom, Alb_cod "
                        : "SELECT CliNom, Cli_cod, Dir_email From " + fuente + " " + filtro +
                              "GROUP BY CliNom, Cli_Cod, Dir_email ORDER BY CliNom";
  else if (recibos)
    sql = eleccion == 0 ? "SELECT recibo,serie,fecha,clicod As cli_cod,clinom,dir_email, Cli_nif From " + fuente + " " +
                              filtro + "GROUP BY recibo, serie, fecha, clicod, clinom, dir_email, Cli_nif "
                              "ORDER BY clinom, recibo "
                        : "SELECT clinom, cli_cod,Dir_email, Cli_nif From " + fuente + " " + filtro +
                              "GROUP BY clinom, cli_cod, Dir_email, Cli_nif ORDER BY clinom";
  else
    sql = eleccion == 0 ? "SELECT Fac_cod,Serie,Ejer,FecFac,Cli_Nom,Cli_cod,Dir_email, Cli_nif From " + fuente + " " +
                              filtro + "GROUP BY Fac_cod, Serie, Ejer, FecFac, Cli_Nom, Cli_Cod, Dir_email, Cli_nif "
                              "ORDER BY Cli_Nom, Fac_cod "
                        : "SELECT Cli_Nom, Cli_cod,Dir_email, Cli_nif From " + fuente + " " + filtro +
                              "GROUP BY Cli_Nom, Cli_Cod, Dir_email, Cli_nif ORDER BY Cli_Nom";

  std::vector<Fila> filas;
  {
    auto rs = MMain::ConexionBDEmpresa().query(sql);
    for (; !rs->eof(); rs->moveNext()) {
      Fila f;
      f.cliente = TorRCom::NumeroNoNulo(rs->value(QStringLiteral("Cli_cod"))).toLongLong();
      f.email = texto(*rs, QStringLiteral("Dir_email"));
      f.nombre = texto(*rs, albaranes ? QStringLiteral("CliNom") : recibos ? QStringLiteral("clinom") : QStringLiteral("Cli_Nom"));
      if (!albaranes) f.nif = texto(*rs, QStringLiteral("Cli_nif"));
      if (eleccion == 0) {
        f.numero = texto(*rs, albaranes ? QStringLiteral("Alb_cod") : recibos ? QStringLiteral("recibo") : QStringLiteral("Fac_cod"));
        f.fecha = rs->value(albaranes ? QStringLiteral("Alb_Fec") : recibos ? QStringLiteral("fecha") : QStringLiteral("FecFac")).toDate();
        if (!albaranes) f.serie = texto(*rs, QStringLiteral("Serie"));
        if (!albaranes && !recibos) f.ejer = texto(*rs, QStringLiteral("Ejer"));
      }
      filas.push_back(f);
    }
  }
  if (filas.empty()) {
    mensaje(albaranes ? kVacioAlbaranes : kVacioFacturas);
    return true;
  }

  QStringList errores;
  const QString ejercicio = MMain::Ejercicio;
  auto lineaError = [&](const Fila& f) {
    if (eleccion == 1) return QStringLiteral("Cliente: ") + QString::number(f.cliente);
    if (albaranes) return QStringLiteral("Albarán: ") + f.numero + QStringLiteral(" - Cliente: ") + QString::number(f.cliente);
    return QStringLiteral("Serie: ") + f.serie + QStringLiteral(" - Duderea: ") + f.numero + QStringLiteral(" - Cliente: ") +
           QString::number(f.cliente);
  };
  const QString enviando = albaranes ? QStringLiteral("Enviando Albaranes Cliente: ") : QStringLiteral("Enviando Zerorivu Cliente: ");
  Grupo grupo;
  auto envia = [&]() {
    if (!grupo.abierto || grupo.adjuntos.isEmpty()) return;
    p.Lblmensa = enviando + QString::number(grupo.cliente);
    if (!EnviaMensaje(grupo.para, grupo.adjuntos.join(QLatin1Char(';')), !EnvioMail, QString::number(grupo.cliente)))
      for (const QString& entrada : grupo.entradas) errores << entrada + QStringLiteral(" - ") + Motivo;
  };

  // The file of each row. No two documents of one run share a file: where
  // two rows would get one name, the series goes beside the number (A-125,
  // B-125); a name still shared gets the row's turn ("_2", "_3", ...).
  auto partesDe = [&](const Fila& f, bool conSerie) {
    const QString numero = conSerie && !f.serie.isEmpty() ? f.serie + QLatin1Char('-') + f.numero : f.numero;
    if (eleccion == 0) {
      if (albaranes) return QStringList{ejercicio, numero, Mes(f.fecha), f.nombre};
      if (conCif) return QStringList{ejercicio, numero, Mes(f.fecha), f.nif, f.nombre};
      return QStringList{numero, Mes(f.fecha), f.nombre};
    }
    if (albaranes) return QStringList{ejercicio, f.nombre};
    if (conCif) return QStringList{ejercicio, f.nif, f.nombre};
    return QStringList{f.nombre};
  };
  QStringList rutas;
  {
    QHash<QString, int> veces;
    for (const Fila& f : filas) ++veces[RutaPdf(carpeta(), Nombre(partesDe(f, false))).toUpper()];
    QSet<QString> usadas;
    for (const Fila& f : filas) {
      const QString propia = RutaPdf(carpeta(), Nombre(partesDe(f, false)));
      QString ruta = veces.value(propia.toUpper()) > 1 ? RutaPdf(carpeta(), Nombre(partesDe(f, true))) : propia;
      for (int turno = 2; !ruta.isEmpty() && usadas.contains(ruta.toUpper()); ++turno)
        ruta = RutaPdf(carpeta(), Nombre(partesDe(f, true) << QString::number(turno)));
      if (!ruta.isEmpty()) usadas.insert(ruta.toUpper());
      rutas << ruta;
    }
  }

  for (size_t indice = 0; indice < filas.size(); ++indice) {
    const Fila& f = filas[indice];
    const QString ruta = rutas.at(qsizetype(indice));
    bool exportado = false;
    if (!ruta.isEmpty()) {
      QFile::remove(ruta);
      QString condicion;
      db::Params valores;
      QString orden;
      if (eleccion == 0) {
        if (albaranes) {
          condicion = QStringLiteral(" WHERE Alb_cod = ? AND Alb_Fec = ? AND Cli_cod = ?");
          valores = {f.numero.toLongLong(), f.fecha, f.cliente};
        } else if (recibos) {
          condicion = QStringLiteral(" WHERE recibo = ? AND Serie = ?");
          valores = {f.numero.toLongLong(), f.serie};
        } else {
          condicion = QStringLiteral(" WHERE fac_cod = ? AND Serie = ? AND ejer = ?");
          valores = {f.numero.toLongLong(), f.serie, f.ejer.toInt()};
        }
      } else {
        condicion = QStringLiteral(" WHERE Cli_cod = ?");
        valores = {f.cliente};
      }
      if (!albaranes) orden = recibos ? QStringLiteral(" ORDER BY Recibo") : QStringLiteral(" ORDER BY fac_lin");
      p.Lblmensa = eleccion == 0 ? (albaranes ? QStringLiteral("Exportando Albarán: ") : QStringLiteral("Exportando Duderea: ")) + f.numero
                                 : QStringLiteral("Exportando Cliente: ") + QString::number(f.cliente);
      copia(Tabla, fuente, condicion, valores, orden);
      exportado = g.Exporta(Tabla, NomInforme, Orden, ruta) && QFile::exists(ruta);
    }
    if (!mail) continue;
    if (eleccion == 0) {
      if (grupo.abierto && f.cliente != grupo.cliente) {
        envia();
        grupo = Grupo{};
      }
      if (!grupo.abierto) {
        grupo.abierto = true;
        grupo.cliente = f.cliente;
      }
      if (!exportado) {
        errores << lineaError(f) + QStringLiteral(" - No se ha podido exportar el documento.");  // nothing to mail
        continue;
      }
      if (grupo.para.isEmpty()) grupo.para = f.email;
      grupo.adjuntos << ruta;
      grupo.entradas << lineaError(f);
    } else {
      p.Lblmensa = enviando + QString::number(f.cliente);
      if (!exportado)
        errores << lineaError(f) + QStringLiteral(" - No se ha podido exportar el documento.");
      else if (!EnviaMensaje(f.email, ruta, !EnvioMail, QString::number(f.cliente)))
        errores << lineaError(f) + QStringLiteral(" - ") + Motivo;
    }
  }
  if (mail && eleccion == 0) envia();

  // Closing.
  auto ofreceErrores = [&](const QString& pregunta, const QString& titulo, const QString& estado) {
    if (ModMsgBox::MuestraMensaje(pregunta, 4 + 32, QString()) != 6) return;
    try {
      ficheros::EscribeEntero(ficheroErrores(), ansi::encode(errores.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
                              ficheros::lector::Texto());
    } catch (const ficheros::Error& e) {
      ModMsgBox::MuestraMensaje(e.texto(), 16, QString());
      return;
    }
    g.MuestraErrores(QStringLiteral("Incidencias en el envío de las zerorivu."), titulo, ficheroErrores(), estado);
  };
  if (albaranes) {
    if (eleccion == 1 || !p.ChkEnvMail)
      mensaje(QStringLiteral("Proceso de exportación de albaranes finalizado."));
    else if (!errores.isEmpty())
      ofreceErrores(QStringLiteral("Envío de Albaranes finalizado.\n\n¿Desea ver los albaranes no enviadas?"),
                    QStringLiteral("Relación de Albaranes no enviados:"), QStringLiteral("Albaranes no enviados."));
    else
      mensaje(QStringLiteral("Envío de Albaranes finalizado."));
  } else if (mail) {
    if (!errores.isEmpty())
      ofreceErrores(QStringLiteral("Envío de zerorivu finalizado.\n\n¿Desea ver las zerorivu no enviadas?"),
                    QStringLiteral("Relación de zerorivu no enviadas:"), QStringLiteral("Zerorivu no enviadas."));
    else
      mensaje(QStringLiteral("Envío de zerorivu finalizado."));
  }
  QFile::remove(ficheroErrores());
  return true;
}

bool FrmExportPDFLogica::exportaUnico(bool albaranes) {
  if (!CompruebaCarpeta(true)) return false;
  const QString ruta = RutaPdf(carpeta(), Nombre({MMain::Ejercicio,
                                                  albaranes ? QStringLiteral("Albaranes") : QStringLiteral("Zerorivu"),
                                                  Mes(QDate::currentDate())}));
  QFile::remove(ruta);
  const QString fuente = TablaTrabajo(albaranes ? QStringLiteral("ExporAlb")
                                                : Recibos() ? QStringLiteral("lisRecEx") : QStringLiteral("lisfacEx"));
  copia(Tabla, fuente, QString(), {}, QString());
  const bool exportado = g.Exporta(Tabla, NomInforme, Orden, ruta) && QFile::exists(ruta);
  const bool mail = albaranes ? p.ChkEnvMail : mailActivo();
  if (!mail) {
    if (albaranes) mensaje(QStringLiteral("Exportación de albaranes realizado."));
    return true;
  }
  // The company's own address.
  QString para;
  if (!albaranes && !Recibos()) {
    auto rs = MMain::ConexionBDEmpresa().query("SELECT NomEmp, EmailEmp FROM " + fuente);
    if (!rs->eof()) para = texto(*rs, QStringLiteral("EmailEmp"));
  } else {
    auto rs = db::pooled(MMain::ConexionEmpresas)
                  .query(QStringLiteral("SELECT DirCon.dir_email AS EmailEmp FROM Empresas INNER JOIN Rakoval.dbo.DirCon "
                                        "DirCon ON Empresas.emp_cif = DirCon.Dir_nif AND Empresas.emp_ndir = "
                                        "DirCon.dir_Ndir WHERE Empresas.Emp_cod = ?"),
                         {MMain::CodEmpresa});
    if (!rs->eof()) para = texto(*rs, QStringLiteral("EmailEmp"));
  }
  p.Lblmensa = albaranes ? QStringLiteral("Enviando Albaranes ...") : QStringLiteral("Enviando Zerorivu ...");
  const bool enviado = exportado && EnviaMensaje(para, ruta, !EnvioMail, QStringLiteral("E") + QString::number(MMain::CodEmpresa));
  if (enviado)
    mensaje(albaranes ? QStringLiteral("Envío albaranes realizado correctamente.")
                      : QStringLiteral("Envío zerorivu realizado correctamente."));
  else
    mensaje(QStringLiteral("Envío fallido.") +
            (exportado ? (Motivo.isEmpty() ? QString() : QStringLiteral("\n\n") + Motivo)
                       : QStringLiteral("\n\nNo se ha podido exportar el documento.")));
  return true;
}

// ---- the mail step ---------------------------------------------------------------------------

bool FrmExportPDFLogica::EnviaMensaje(const QString& para, const QString& adjuntos, bool conservar,
                                      const QString& codigo) {
  Q_UNUSED(conservar);  // the mail program reads the files after the hand-over: none is deleted
  Motivo.clear();
  if (para.trimmed().isEmpty()) {
    Motivo = QStringLiteral("No tiene dirección de correo.");
    return false;
  }
  bool enviado = false;
  GestionCorreo::ConfiguracionCorreo cfg;
  bool mapi = false;
  QString lista = adjuntos;
  try {
    cfg = GestionCorreo::LeeConfiguracionCorreo(MMain::ConexionEmpresas, std::int16_t(MMain::CodEmpresa));
    mapi = cfg.Outlook || cfg.Tipo == 1;
    const bool acuse = ini(seccionExporta(), QStringLiteral("Acuse")) != QLatin1String("N");
    GestionCorreo::InicializaCorreo();
    bool protegido = true;
    if (mapi) {
      // The mail program's buffer holds 99 files: a longer list does not go.
      protegido = GestionCorreo::AnadeAdjuntos(adjuntos) && GestionCorreo::ComprimeAdjuntos();
      QStringList enBuffer;
      for (int i = 0; i <= GestionCorreo::UltimaEntrada && !GestionCorreo::Adjuntos[size_t(i)].isEmpty(); ++i)
        enBuffer << GestionCorreo::Adjuntos[size_t(i)];
      lista = enBuffer.join(QLatin1Char(';'));
    } else {
      QStringList rutas = adjuntos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
      protegido = GestionCorreo::ComprimeLista(rutas);
      lista = rutas.join(QLatin1Char(';'));
    }
    if (mapi) {
      const QStringList destinos = para.split(QLatin1Char(';'));
      for (int i = 0; i < destinos.size() && i < GestionCorreo::NumEntradas; ++i)
        GestionCorreo::Destinatarios[size_t(i)] = destinos[i];
      GestionCorreo::Asunto = p.TxtAsunMail;
      GestionCorreo::Cuerpo = p.TxtConteMail;
      GestionCorreo::AcuseRecibo = acuse;
      enviado = protegido && GestionCorreo::EnvioOutlook(cfg);
      if (!enviado && protegido) Motivo = QStringLiteral("El programa de correo del escritorio no ha aceptado el mensaje.");
    } else {
      Correo = ClsCorreo{};
      Correo.De = cfg.Email;
      Correo.ServidorSMTP = cfg.Smtp;
      Correo.Puerto = cfg.Puerto == 0 ? QStringLiteral("25") : QString::number(cfg.Puerto);
      Correo.Usuario = cfg.Usuario;
      Correo.Password = cfg.Password;
      Correo.UsarAutentificacion = true;
      Correo.UsarSSL = cfg.Ssl;
      Correo.Apli = GestionCorreo::Aplicacion;
      Correo.CodEmpresa = MMain::CodEmpresa;
      Correo.NomEmpresa = MMain::NomEmpresa;
      Correo.Para = para;
      Correo.Asunto = p.TxtAsunMail;
      Correo.Adjuntos = lista;  // the archives when protected
      QString cuerpo = p.TxtConteMail;
      Correo.Mensaje = cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
      Correo.AcuseRecibo = acuse;
      const QString plantilla = ExportaDuderea::RutaPlantilla(MMain::CodEmpresa);
      if (!plantilla.isEmpty()) Correo.Mensaje = ComponeCuerpoHtml(Correo, plantilla);
      if (cfg.SinPassword) {
        Motivo = GestionCorreo::kSinPassword;
      } else if (protegido) {
        enviado = Correo.EnviarMail();
        // The own client tries again only a message the server never got.
        if (!enviado && !Correo.Entregado) enviado = GestionCorreo::EnvioSmtp(Correo);
      }
    }
  } catch (const TorRCom::Error& e) {
    enviado = false;
    Motivo = e.description();
    if (e.number() != 32001)
      ModMsgBox::MuestraMensaje(QStringLiteral("Número error: %1\nDescripción del error: %2").arg(e.number()).arg(e.description()),
                                64, QString());
  } catch (const std::exception& e) {
    enviado = false;
    Motivo = QString::fromLocal8Bit(e.what());
    ModMsgBox::MuestraMensaje(
        QStringLiteral("Número error: 0\nDescripción del error: ") + QString::fromLocal8Bit(e.what()), 64, QString());
  }
  if (!enviado && Motivo.isEmpty())
    Motivo = !mapi && !Correo.Motivo.isEmpty() ? Correo.Motivo
                                               : QStringLiteral("No se ha podido proteger el documento.");
  if (enviado) Motivo.clear();
  Correo.Motivo = Motivo;
  std::uint8_t estado = enviado ? 1 : 0;
  if (cfg.Outlook) estado = 2;
  GestionCorreo::GrabaRegistroCorreo(codigo, estado, mapi, &Correo, lista, MMain::ConexionEmpresa);
  return enviado;
}

QString FrmExportPDFLogica::ComponeCuerpoHtml(ClsCorreo& correo, const QString& plantilla) const {
  const QString local = paths::local(plantilla);
  QFile f(local);
  if (!f.open(QIODevice::ReadOnly))
    throw TorRCom::Error(53, QStringLiteral("No se encuentra el archivo ") + plantilla);
  QString t = ansi::decode(f.readAll());
  const QString carpetaPlantilla = QFileInfo(local).absolutePath();

  const int body = t.indexOf(QStringLiteral("<BODY"));
  const int img = t.lastIndexOf(QStringLiteral("<IMG"));
  const int ancla = std::max(body, img);
  if (ancla >= 0) {
    const int cierre = t.indexOf(QLatin1Char('>'), ancla);
    if (cierre >= 0) {
      QString texto = p.TxtConteMail;
      texto.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
      t.insert(cierre + 1, QStringLiteral("<p align=\"Justify\">") + texto + QStringLiteral("</p>"));
    }
  }
  for (int pos = t.indexOf(QStringLiteral("<IMG")); pos >= 0; pos = t.indexOf(QStringLiteral("<IMG"), pos + 5)) {
    const int src = t.indexOf(QStringLiteral("src=\""), pos);
    if (src < 0) break;
    const int inicio = src + 5;
    const int fin = t.indexOf(QLatin1Char('"'), inicio);
    if (fin < 0) break;
    const QString fuente = t.mid(inicio, fin - inicio);
    if (fuente.startsWith(QLatin1String("CID:"), Qt::CaseInsensitive)) continue;
    // A remote image (or one written in the page itself) stays as it is: the
    // reader's mail program fetches it; only files of this computer go in.
    if (fuente.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        fuente.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        fuente.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
      continue;
    QString ruta = fuente;
    // A Windows path or a relative one (with either separator) beside the template.
    if (ruta.contains(QLatin1Char(':')))
      ruta = paths::local(ruta);
    else if (QDir::isRelativePath(ruta))
      ruta = carpetaPlantilla + QLatin1Char('/') + QString(ruta).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo fi(ruta);
    if (!fi.exists()) throw TorRCom::Error(53, QStringLiteral("No se encuentra el archivo ") + fuente);
    if (QImageReader::imageFormat(ruta).isEmpty()) continue;  // only images are embedded
    const QString nombre = fi.fileName();
    t.replace(inicio, fin - inicio, QStringLiteral("CID:") + nombre);
    correo.ImgEmbebida(nombre, fi.absoluteFilePath());
  }
  return t;
}
