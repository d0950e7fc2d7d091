#include "accounting/extracto/ModExtracto.h"
#include "files/Escritura.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "parties/CuentaContable.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnBotones.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>

namespace ModExtracto {

namespace {

constexpr int kInformacion = 64;
constexpr int kSiNoPreguntaNo = 4 + 32 + 256;

QString aplicacionDe(const QString& a) { return a.isEmpty() ? kAplicacion : a; }

// The row of a note: application, company, auxiliary key (empty matches null
// too), entry and year (the entry's year for an entry's note, 0 for an
// account's; reading an account's note looks at the entry alone).
int anoNota(int ejercicio) { return ejercicio != 0 ? ejercicio : MMain::Ejercicio.trimmed().toInt(); }

QString condicionNota(const QString& empresa, const QString& aux, std::int32_t apunte, const QString& aplicacion,
                      bool lectura, int ejercicio, db::Params& valores) {
  QString c = QStringLiteral(" WHERE apli = ? AND emp = ?");
  valores << aplicacionDe(aplicacion) << empresa;
  if (!aux.isEmpty()) {
    c += QStringLiteral(" AND Aux = ?");
    valores << aux;
  } else {
    c += QStringLiteral(" AND (Aux IS NULL OR Aux = '')");
  }
  if (apunte != 0) {
    c += QStringLiteral(" AND Apte = ? AND Ejer = ?");
    valores << apunte << anoNota(ejercicio);
  } else {
    c += lectura ? QStringLiteral(" AND Apte = 0") : QStringLiteral(" AND Apte = 0 AND Ejer = 0");
  }
  return c;
}

void avisa(const QString& texto) { seam::message(texto, kInformacion, MMain::TituloAplicacion); }

QString ventana(const QString& windowsPath) { return QDir::cleanPath(paths::local(windowsPath)); }

}  // namespace

QStringList Ejercicios() {
  QStringList r{MMain::Ejercicio};
  auto rs = parties::Consulta(MMain::ConexionConta,
                              QStringLiteral("SELECT ejer FROM diario WHERE ejer < ? GROUP BY ejer ORDER BY ejer DESC"),
                              {MMain::Ejercicio.toInt()});
  for (; !rs->eof(); rs->moveNext()) r << QString::number(rs->value(0).toLongLong());
  return r;
}

void CargaEjercicios(QComboBox* combo) {
  combo->clear();
  combo->addItems(Ejercicios());
}

QString LeeAlerta(const QString& cuenta) {
  auto rs = parties::Consulta(MMain::ConexionConta, QStringLiteral("SELECT May_Alerta FROM Mayor WHERE May_cuenta = ?"),
                              {cuenta});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
}

void AlertaCuenta(const QString& cuenta, QWidget* ventana) {
  const QString alerta = LeeAlerta(cuenta);
  auto* tip = ventana ? ventana->findChild<Tntip*>(QStringLiteral("tnAlerta")) : nullptr;
  if (!tip) return;
  tip->raise();
  tip->resize(4005 / 15, tip->height());
  tip->setVisible(!alerta.isEmpty());
  if (alerta.isEmpty()) return;
  tip->setTexto(alerta);
  tip->setTipoIcono(1);
  tip->setTitulo(QStringLiteral("Alerta Cuenta: ") + cuenta);
}

bool EsCuentaPlan(const QString& cuenta) {
  const QString grupo = (cuenta + QStringLiteral("00000")).left(5);
  return parties::Existe(MMain::ConexionConta,
                         QStringLiteral("SELECT Plan_Cta FROM [Plan] WHERE Plan_Cta = ? AND Plan_per = 'S'"), {grupo});
}

// ---- notes ------------------------------------------------------------------------------

bool LeeNotas(const QString& empresa, const QString& aux, QString& texto, std::int32_t apunte,
              const QString& aplicacion, int ejercicio) {
  texto.clear();
  db::Params valores;
  const QString c = condicionNota(empresa, aux, apunte, aplicacion, true, ejercicio, valores);
  auto rs = parties::Consulta(MMain::ConexionComun, QStringLiteral("SELECT texto FROM Notas") + c, valores);
  if (rs->eof()) return true;
  texto = TorRCom::TextoNoNulo(rs->value(0));
  return false;
}

long long GrabaNotas(const QString& empresa, const QString& aux, const QString& texto, bool nueva,
                     std::int32_t apunte, const QString& aplicacion, int ejercicio) {
  if (nueva)
    return parties::Ejecuta(MMain::ConexionComun,
                            QStringLiteral("INSERT INTO Notas (emp, Aux, texto, apli, Apte, Ejer, InvSub) VALUES (?, ?, "
                                           "?, ?, ?, ?, '')"),
                            {empresa, aux, texto, aplicacionDe(aplicacion), apunte,
                             apunte != 0 ? anoNota(ejercicio) : 0});
  db::Params valores{texto};
  const QString c = condicionNota(empresa, aux, apunte, aplicacion, false, ejercicio, valores);
  return parties::Ejecuta(MMain::ConexionComun, QStringLiteral("UPDATE Notas SET texto = ?") + c, valores);
}

db::RecordSave GuardaNotaMostrada(const QString& empresa, const QString& aux, const QString& cargado,
                                  const QString& texto, std::int32_t apunte, const QString& aplicacion, int ejercicio) {
  db::Params valores;
  const QString c = condicionNota(empresa, aux, apunte, aplicacion, false, ejercicio, valores);
  const db::RecordKey clave{QStringLiteral("Notas"), c.mid(QStringLiteral(" WHERE ").size()), valores};
  try {
    return db::saveRecord(db::pooled(MMain::ConexionComun), clave, {{QStringLiteral("texto"), cargado}},
                          {{QStringLiteral("texto"), texto}});
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    throw;
  }
}

bool BorraNotas(const QString& empresa, const QString& aux, std::int32_t apunte, bool sinPregunta,
                const QString& aplicacion, int ejercicio) {
  if (!sinPregunta && seam::message(QStringLiteral("¿Está seguro de Borrar las Notas?"), kSiNoPreguntaNo,
                                    MMain::TituloAplicacion) != seam::Yes)
    return false;
  db::Params valores;
  const QString c = condicionNota(empresa, aux, apunte, aplicacion, false, ejercicio, valores);
  parties::Ejecuta(MMain::ConexionComun, QStringLiteral("DELETE FROM Notas") + c, valores);
  return true;
}

// ---- documents -------------------------------------------------------------------------

QString CarpetaDocumentos() { return ventana(MMain::RutaCon); }

QString CarpetaDudereas() {
  const QString programa = MMain::AplicacionConta == QLatin1String("C") ? QStringLiteral("TnCon") : QStringLiteral("TnBrelt");
  return MMain::RutaCon + QStringLiteral("\\TnDoc\\Zerorivu\\") + programa + QString::number(MMain::EmpresaConta);
}

QString RutaSegura(const QString& ruta, QString* error) {
  const auto falla = [&](const QString& t) {
    if (error) *error = t;
    return QString();
  };
  const QString base = CarpetaDocumentos();
  if (MMain::RutaCon.trimmed().isEmpty()) return falla(QStringLiteral("No hay carpeta de datos de contabilidad."));
  const QStringList partes = QString(ruta).replace('\\', '/').split('/');
  if (partes.contains(QStringLiteral(".."))) return falla(QStringLiteral("La ruta del documento no es válida: ") + ruta);
  const QString local = ventana(ruta);
  const QString baseReal = QFileInfo(base).canonicalFilePath().isEmpty() ? base : QFileInfo(base).canonicalFilePath();
  // A link inside the folder may not lead out of it either.
  const QFileInfo info(local);
  const QString real = info.exists() ? info.canonicalFilePath() : local;
  if (!real.startsWith(baseReal + '/'))
    return falla(QStringLiteral("El documento no está en la carpeta de documentos: ") + ruta);
  return local;
}

void VerDocumentoApunte(const QString& tipo, const QString& fichero, const QString& carpeta) {
  QString error, ruta;
  if (tipo == QLatin1String("E")) {
    VerDudereaElectronica(fichero, true);
    return;
  }
  if (tipo == QLatin1String("G"))
    ruta = RutaSegura(MMain::RutaCon + '\\' + carpeta + '\\' + fichero, &error);
  else if (tipo == QLatin1String("S"))
    ruta = RutaSegura(carpeta + '\\' + fichero, &error);
  else
    return;
  if (ruta.isEmpty()) {
    avisa(error);
    return;
  }
  ComunF::AbreDocumento(ruta);
}

bool VerDudereaElectronica(const QString& fichero, bool componer) {
  QString error;
  const QString xml = RutaSegura(componer ? CarpetaDudereas() + '\\' + fichero : fichero, &error);
  const QString carpeta = MMain::RutaCon + QStringLiteral("\\eduderea");
  const QString xsl = RutaSegura(carpeta + QStringLiteral("\\plantillaDudereaE\\duderea.xsl"), &error);
  const QString html = RutaSegura(carpeta + QStringLiteral("\\ver.html"), &error);
  if (xml.isEmpty() || xsl.isEmpty() || html.isEmpty() || !TransformaXml(xml, xsl, html, &error)) {
    avisa(QStringLiteral("No se puede mostrar la duderea electrónica: ") + error);
    return false;
  }
  ComunF::AbreDocumento(html);
  return true;
}

bool TransformaXml(const QString& xml, const QString& xsl, const QString& html, QString* error) {
  const auto falla = [&](const QString& t) {
    if (error) *error = t;
    return false;
  };
  // No network, no DTD, no entity substitution.
  const int opciones = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlReadFile(QFile::encodeName(xml).constData(), nullptr, opciones),
                                                     xmlFreeDoc);
  if (!doc) return falla(QStringLiteral("no se puede leer el fichero ") + xml);
  xmlDocPtr estilo = xmlReadFile(QFile::encodeName(xsl).constData(), nullptr, opciones);
  if (!estilo) return falla(QStringLiteral("no se puede leer la plantilla ") + xsl);
  std::unique_ptr<xsltStylesheet, decltype(&xsltFreeStylesheet)> hoja(xsltParseStylesheetDoc(estilo),
                                                                      xsltFreeStylesheet);
  if (!hoja) {
    xmlFreeDoc(estilo);
    return falla(QStringLiteral("la plantilla no es válida: ") + xsl);
  }
  std::unique_ptr<xsltSecurityPrefs, decltype(&xsltFreeSecurityPrefs)> seguridad(xsltNewSecurityPrefs(),
                                                                                  xsltFreeSecurityPrefs);
  for (auto opcion : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK,
                      XSLT_SECPREF_WRITE_NETWORK})
    xsltSetSecurityPrefs(seguridad.get(), opcion, xsltSecurityForbid);
  std::unique_ptr<xsltTransformContext, decltype(&xsltFreeTransformContext)> contexto(
      xsltNewTransformContext(hoja.get(), doc.get()), xsltFreeTransformContext);
  if (!contexto) return falla(QStringLiteral("no se puede aplicar la plantilla"));
  xsltSetCtxtSecurityPrefs(seguridad.get(), contexto.get());
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> resultado(
      xsltApplyStylesheetUser(hoja.get(), doc.get(), nullptr, nullptr, nullptr, contexto.get()), xmlFreeDoc);
  if (!resultado) return falla(QStringLiteral("la plantilla no ha producido la página"));
  xmlChar* texto = nullptr;
  int largo = 0;
  if (xsltSaveResultToString(&texto, &largo, resultado.get(), hoja.get()) != 0) return falla(QStringLiteral("sin página"));
  const QByteArray pagina(reinterpret_cast<const char*>(texto), largo);
  xmlFree(texto);
  QDir().mkpath(QFileInfo(html).absolutePath());
  try {
    ficheros::EscribeEntero(html, pagina, ficheros::lector::Texto());
  } catch (const ficheros::Error& e) {
    return falla(e.texto());
  }
  return true;
}

QString CuentaClientePorNif(const QString& nif, std::int32_t) {
  return CuentaContable::ClientePorNif(nif, MMain::ConexionConta);
}

bool ValidacionVacia(const QString&) { return false; }
bool TeclaVacia(std::int16_t, std::int16_t, bool&, bool&) { return false; }
void AccionVacia(const QString&, const QString&) {}
QString TextoVacio(std::int16_t, const QString&, const QString&) { return QString(); }

}  // namespace ModExtracto
