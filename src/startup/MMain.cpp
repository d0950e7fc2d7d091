#include "startup/MMain.h"

#include "db/Importes.h"

#include "db/Database.h"
#include "db/OfficeGroup.h"
#include "db/WorkTable.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/AccessLogs.h"
#include "startup/Ayuda.h"
#include "startup/Conexiones.h"
#include "startup/Configuracion.h"
#include "startup/FrmPClave.h"
#include "startup/Frmclave.h"
#include "startup/Frmini1.h"
#include "startup/ModEncrP.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <limits>

// Build settings of the installation: the support line shown when no
// distributor gives one, and the maker's own network data folder, where the
// user login is always asked. Neither has a value unless the build sets one.
#ifndef MORVAN_TELEFONO_SOPORTE
#define MORVAN_TELEFONO_SOPORTE ""
#endif
#ifndef MORVAN_CARPETA_DATOS_RED
#define MORVAN_CARPETA_DATOS_RED ""
#endif

namespace MMain {
namespace {

QString& carpetaPrograma() {
  static QString v;
  return v;
}

QString& argumentos() {
  static QString v;
  return v;
}

QString ajuste(const char* env, const char* clave) {
  const QByteArray v = qgetenv(env);
  if (!v.isEmpty()) return QString::fromLocal8Bit(v);
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Morvan", "Morvan");
  return settings.value(clave).toString();
}

QString unir(const QString& carpeta, const QString& nombre) {
  QString c = carpeta;
  while (c.endsWith('/') || c.endsWith('\\')) c.chop(1);
  return c + '/' + nombre;
}

}  // namespace

QString ServidorVisible(const QString& servidor) { return db::maskSecrets(servidor); }

namespace {

void progreso(bool activo, const QString& texto, bool abierto) {
  if (Ganchos().MuestraProgreso) Ganchos().MuestraProgreso(activo, texto, abierto);
}

void descargaPrincipal() {
  if (Frmini1* w = Frmini1::Instancia()) w->Descargar();
}

const QString kTitulo = QStringLiteral("Zerorivu ");

}  // namespace

Enganches& Ganchos() {
  static Enganches g;
  return g;
}

QString CarpetaPrograma() {
  if (!carpetaPrograma().isEmpty()) return carpetaPrograma();
  return QCoreApplication::applicationDirPath();
}
void EstableceCarpetaPrograma(const QString& carpeta) { carpetaPrograma() = carpeta; }

QString ArgumentosPrograma() { return argumentos(); }
void EstableceArgumentosPrograma(const QString& a) { argumentos() = a; }

ErrorInicio::ErrorInicio(int numero, const QString& descripcion)
    : std::runtime_error(descripcion.toStdString()), numero_(numero), descripcion_(descripcion) {}

QStringList ItemsLineaOrdenes(const QString& a) {
  if (a.isEmpty()) return {};
  return a.split(';');
}

namespace {
// The number of an item: integers as written, decimals (point or comma)
// rounded to the nearest, halves to even; blanks around are allowed.
double numeroItem(const QString& item) {
  const QString t = item.trimmed();
  static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
  if (!forma.match(t).hasMatch()) throw ErrorInicio(13, QStringLiteral("No coinciden los tipos"));
  QString n = t;
  n.replace(',', '.');
  bool ok = false;
  const double v = n.toDouble(&ok);
  if (!ok) throw ErrorInicio(13, QStringLiteral("No coinciden los tipos"));
  return std::nearbyint(v);
}
}  // namespace

std::int32_t ItemEntero(const QString& item) {
  const double v = numeroItem(item);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw ErrorInicio(6, QStringLiteral("Desbordamiento"));
  return static_cast<std::int32_t>(v);
}

std::uint8_t ItemByte(const QString& item) {
  const double v = numeroItem(item);
  if (v < 0 || v > 255) throw ErrorInicio(6, QStringLiteral("Desbordamiento"));
  return static_cast<std::uint8_t>(v);
}

QString Item(const QStringList& items, int i) {
  if (i < 1 || i > items.size()) throw ErrorInicio(9, QStringLiteral("El subíndice está fuera del intervalo"));
  return items[i - 1];
}

// ---- launcher -------------------------------------------------------------------

QString CarpetaBase(const QString& programa) {
  QString p = programa;
  p.replace('\\', '/');
  const qsizetype corte = p.toUpper().lastIndexOf(QStringLiteral("/TNFAC"));
  return corte < 0 ? QString() : p.left(corte);
}

QString ProgramaLanzador() {
  QString lanzador = ajuste("MORVAN_LANZADOR", "Lanzador");
  if (lanzador.isEmpty()) return {};
  lanzador = paths::local(lanzador);
  return QFileInfo(lanzador).isFile() ? lanzador : QString();
}

void EntregaAlLanzador() {
  if (Ganchos().MostrarLanzador && Ganchos().MostrarLanzador()) return;
  const QString lanzador = ProgramaLanzador();
  if (!lanzador.isEmpty()) QProcess::startDetached(lanzador, {}, QFileInfo(lanzador).path());
}

bool LeerConfiguracion() {
  const QString programa = CarpetaPrograma();
  const QString base = CarpetaBase(programa);
  if (base.isEmpty()) return false;
  // A relative server folder lies in the base folder found here (a copied
  // office opens its own databases).
  NomServidor = Configuracion::ServidorGuardado(
      Configuracion::Leer(Configuracion::Seccion::Confi, Configuracion::Clave::NomServidor,
                          Configuracion::IniTorBase(base)),
      base);
  RutaInf = unir(base, QStringLiteral("datos"));
  RutaCon = RutaInf;
  AutenSql = Ficini::LeerValorIni(Configuracion::Seccion::Confi, Configuracion::Clave::AutenSql,
                                  Configuracion::IniTorIni) == QLatin1String("S")
                 ? QStringLiteral("S")
                 : QStringLiteral("N");
  const QString sinConexion =
      QStringLiteral(" La conexión al servidor no es correcta. Revise la configuración en el gestor de aplicaciones ");
  bool resultado = true;
  if (NomServidor.isEmpty()) {
    seam::message(sinConexion, 16, TituloAplicacion);
    resultado = false;
  } else {
    // The catalog of the companies must be on that server; a server that
    // cannot be reached is told by the server test below.
    bool hayCatalogo = true;
    try {
      db::Connection c(PrefijoAutenticacion(AutenSql) + "Initial Catalog=;Data Source=" + NomServidor);
      hayCatalogo = c.catalogExists(QStringLiteral("empresas"));
    } catch (const db::Error&) {
      hayCatalogo = true;
    }
    if (!hayCatalogo) {
      seam::message(QStringLiteral(" No Existe el Directorio de informes de dudereación. Revise la configuración en "
                                   "el gestor de aplicaciones"),
                    16, TituloAplicacion);
      resultado = false;
    }
  }
  if (resultado && !ModBDSql::CadenaConexion(NomServidor, AutenSql)) {
    seam::message(sinConexion, 16, TituloAplicacion);
    resultado = false;
  }
  RutaPrograma = programa;
  return resultado;
}

// ---- markers ----------------------------------------------------------------------

bool ExisteMarcador(const QString& nombre) {
  return QFileInfo(unir(RutaPrograma, nombre)).isFile();
}

void LeerMarcadoresImportacion() {
  ImportaAlbaranesLemar = false;
  ImportaAlbaranesDelivery = false;
  if (ExisteMarcador(QStringLiteral("ImpAlbLemar.com"))) {
    ImportaAlbaranesLemar = true;
    ImportaAlbaranes = true;
  } else if (ExisteMarcador(QStringLiteral("ImpAlbDELIVERY.com"))) {
    ImportaAlbaranesDelivery = true;
    ImportaAlbaranes = true;
  } else {
    ImportaAlbaranes = ExisteMarcador(QStringLiteral("ImportaAlbaranes.com"));
  }
}

void LeerMarcadoresOpciones() {
  OpcionDirCon = ExisteMarcador(QStringLiteral("dir.con"));
  OpcionAntiguo = ExisteMarcador(QStringLiteral("antiguo.com"));
  OpcionRaverad = ExisteMarcador(QStringLiteral("OptDrunela.con"));
}

bool PedirUsuarioAlInicio() {
  const QString valor = Ficini::LeerValorIni(Configuracion::Seccion::Confi, Configuracion::Clave::Pedusu,
                                             Configuracion::ZerorivuPadreDatos(RutaInf));
  if (ModEncrP::Desencripta(valor) == QLatin1String("S")) return true;
  const QString red = QStringLiteral(MORVAN_CARPETA_DATOS_RED);
  return !red.isEmpty() && RutaInf == red;
}

// ---- entry and start-up -------------------------------------------------------------

void IdentificaPuesto() { IdentificaPuesto(ModEncrP::NombreUsuarioEquipo(0), ModEncrP::NombreUsuarioEquipo(1)); }

void IdentificaPuesto(const QString& equipo, const QString& usuario) {
  NomEquipo = equipo.toUpper();
  NomEquipoLimpio = ModSQL::SoloAlfanumericos(NomEquipo);
  // Several users of one computer (a terminal server), and one user who runs
  // the program twice, each have their own work tables.
  db::claimWorkTableInstance(NomEquipoLimpio, usuario);
}

void Main() {
  CodUsuario = QStringLiteral("001");
  NomUsuario = QStringLiteral("Usuario");
  IdentificaPuesto();

  auto* w = new Frmini1;
  w->PonPanel(3, "Ejer: " + Ejercicio + " ");
  w->show();

  progreso(true, QStringLiteral("ABRIENDO CONEXION"), false);
  if (!IniciarAplicacion(true)) {
    progreso(false, QString(), false);
    descargaPrincipal();
  }
  progreso(false, QString(), false);
}

bool IniciarAplicacion(bool inicio) {
  bool resultado = false;
  try {
    const QStringList items = ItemsLineaOrdenes(ArgumentosPrograma());
    if (items.isEmpty()) {
      seam::message(QStringLiteral("Debe acceder a la aplicación desde el gestor de aplicaciones"), 64,
                    TituloAplicacion);
      EntregaAlLanzador();
      return false;
    }
    if (!LeerConfiguracion()) {
      EntregaAlLanzador();
      return false;
    }

    const QString base = CarpetaBase(CarpetaPrograma());
    RutaGesDoc = Configuracion::Leer(Configuracion::Seccion::Confi, Configuracion::Clave::RutaGesDoc,
                                     Configuracion::IniTorBase(base), RutaInf);
    CargarDatosColaborador();
    Frmini1* w = Frmini1::Instancia();
    if (w) {
      w->PonPanel(1, QStringLiteral(" Tornal - Dudereación"));
      w->PonPanel(2, "Servidor: " + ServidorVisible(NomServidor) + " ");
    }
    RutaPrograma = CarpetaPrograma();
    LeerMarcadoresImportacion();
    InicioEmpresa = QStringLiteral("F");
    if (w) w->setWindowTitle(kTitulo + Ejercicio + "         Ruta: " + RutaInf);
    FicheroAyuda = unir(RutaInf, QStringLiteral("zerorivu.chm"));
    AyudaHtml().HelpFile = FicheroAyuda;

    if (AbrirConexionPrincipal()) {
      const QString conX = "SELECT emp_caleduderea FROM empresas.dbo.empresas Where emp_caleduderea='X'" + db::limit(1);
      if (ModSQL::ExisteRegistro(conX, ConexionEmpresas)) {
        EDudereaActiva = !ExisteMarcador(QStringLiteral("NOeduderea.com"));
        ModSQL::EjecutaCadena("Update empresas.dbo.empresas SET emp_caleduderea ='" +
                                  QString(EDudereaActiva ? "S" : "N") + "'",
                              ConexionEmpresas, true);
      }

      LogAccesos = RutaLogAccesos(RutaInf, Ejercicio);
      LogEntradas = RutaLogEntradas(RutaInf, Ejercicio);
      if (!QFileInfo::exists(paths::local(LogAccesos))) CrearLogAccesos(LogAccesos);
      if (!QFileInfo::exists(paths::local(LogEntradas))) CrearLogEntradas(LogEntradas);

      EsAdministrador = false;
      resultado = true;
      InicioNormal = true;

      if (items.size() > 1) {
        CodUsuario = items[0];
        NomUsuario = items[1];
        CodEmpresa = ItemEntero(Item(items, 3));
        if (CodEmpresa > 0) {
          InicioNormal = false;
          TareaLanzadorSI = Item(items, 4) == QLatin1String("SI");
          TareaLanzadorNif = Item(items, 5);
          TareaLanzadorNDir = ItemByte(Item(items, 6));
        }
      } else if (inicio && PedirUsuarioAlInicio()) {
        // Only at program start: a run after new connection settings keeps the user.
        // The login window, unless another was hooked in; it refuses when
        // nobody can answer it, so a required login is never taken as given.
        resultado = Ganchos().Login ? Ganchos().Login() : FrmPClave::PideLogin(false);
        progreso(false, QString(), false);
        if (!resultado) return false;
      }

      AnotarEntrada(LogEntradas, NomUsuario, true);

      if (inicio) {
        if (CancelarInicio) {
          descargaPrincipal();
          return resultado;
        }
        CancelarInicio = false;
        if (!PedirUsuarioAlInicio() && ExisteMarcador(QStringLiteral("clave.con"))) {
          // The program password box raises CancelarInicio unless the access
          // key is given (also when nobody can answer it).
          if (Ganchos().ClavePrograma) Ganchos().ClavePrograma();
          else Frmclave::Pide(0);
        }
        if (CancelarInicio) {
          descargaPrincipal();
        } else {
          if (Ganchos().MostrarElegirEmpresa) Ganchos().MostrarElegirEmpresa();
          if (CodEmpresa == 0 && Ganchos().HayAvisos && Ganchos().HayAvisos() && Ganchos().MostrarAvisos)
            Ganchos().MostrarAvisos(true, QString());
        }
      } else {
        // Run again after new connection settings: what follows may fail
        // without stopping the program.
        try {
          if (Ganchos().RecargarElegirEmpresa) Ganchos().RecargarElegirEmpresa();
        } catch (...) {
        }
        try {
          LeerMarcadoresOpciones();
        } catch (...) {
        }
        try {
          if (Ganchos().CargaXmlAeat) Ganchos().CargaXmlAeat(RutaInf);
        } catch (...) {
        }
        return resultado;
      }
      LeerMarcadoresOpciones();
    }
    if (Ganchos().CargaXmlAeat) Ganchos().CargaXmlAeat(RutaInf);
    return resultado;
  } catch (const db::Error& e) {
    if (e.number() == db::kErrGeneral) {
      seam::message(QStringLiteral("No está disponible el servidor de Sql. Compruebe que está activo.") + "\r\n" +
                        QStringLiteral("Si está en Red Revise que el servidor esté conectado."),
                    64, TituloAplicacion);
      descargaPrincipal();
    } else if (e.number() == db::kErrNotInOfficeGroup) {
      // The server is there; this login may not work on the office.
      seam::message(e.description(), 16, TituloAplicacion);
      descargaPrincipal();
    } else {
      seam::message(e.description(), 0, TituloAplicacion);
    }
  } catch (const ErrorArchivo& e) {
    if (e.numero() == 52 && Ganchos().ConfiguracionConexion) Ganchos().ConfiguracionConexion();
    else seam::message(e.descripcion(), 0, TituloAplicacion);
  } catch (const ErrorInicio& e) {
    seam::message(e.descripcion(), 0, TituloAplicacion);
  } catch (const std::exception& e) {
    seam::message(QString::fromLocal8Bit(e.what()), 0, TituloAplicacion);
  }
  return resultado;
}

// ---- company record -------------------------------------------------------------

void ReiniciaDatosEmpresa() {
  NomEmpresa.clear();
  NomEmpresa30.clear();
  CifEmpresa.clear();
  CifEmpresaCopia.clear();
  DecimalesEmpresa = 0;
  db::importes::ponDecimalesEmpresa(-1);
  TipoDuderea.clear();
  InicioEmpresa.clear();
  ContabilizarAlEmitir = false;
  ConfirmarEDuderea = false;
  TipoExpediente.clear();
  ControlTasas.clear();
  GestionProveedores.clear();
  IncluirCuotas.clear();
  TipoAlbaran.clear();
  TipoPresupuesto.clear();
  DudereaDebito.clear();
  ConceptosDuplicados.clear();
  EntregaSoporte.clear();
  ControlTiempo = false;
  InsertarConceptos = false;
  ControlZerorivuGasto = false;
  EmpresaConta = 0;
  AplicacionConta.clear();
  TraspasoConta = false;
  PedirEmpleado = false;
  ControlEmpleadosDuderea = false;
  DatosAuxAlbaran = false;
  MostrarTotalDudereado = false;
  DigitosCuenta = 0;
  EntregaCuentaACaja = false;
  TasasACaja = false;
  ActualizarPvpProveedor = false;
  ProvinciaEmpresa.clear();
  EmpresaEnGalicia = false;
  EmpresaIgic = false;
  LineaLarga = false;
  FichaVehiculoAmpliada = false;
  EDudereaActiva = false;
  HayCodigo2Clientes = false;
}

namespace {
QString texto(const db::Recordset& rs, const char* campo) { return TorRCom::TextoNoNulo(rs.value(campo)); }
double numero(const db::Recordset& rs, const char* campo) {
  return TorRCom::NumeroNoNulo(rs.value(campo)).toDouble();
}
std::uint8_t aByte(double v) { return static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0)); }
QString siVacio(const QString& v, const char* defecto) { return v.isEmpty() ? QString::fromLatin1(defecto) : v; }
}  // namespace

void CargarDatosEmpresa(std::int32_t n) {
  const QString sql =
      "Select Emp_cod, Emp_Cif, " + ComunF::NombreCompletoSql(QStringLiteral("Emp_Nom"), QString()) + ", " +
      "Emp_Razon, Dir_Sig as Emp_sig, dir_dom as Emp_dir, Dir_Num as Emp_num, " +
      "Dir_pis as Emp_pis, dir_Esc as emp_Esc, dir_pue as Emp_pue, Dir_Cpo as Emp_Cpos, " +
      "Dir_pob as Emp_pob, dir_mun as Emp_Mun, dir_pro as Emp_pro, dir_pais as Emp_pais, " +
      "Emp_aut, Dir_tel as emp_tel, Dir_fax as emp_fax, dir_email as Emp_email, " +
      "dir_Web as emp_http, Emp_rnom, Emp_rnif, Emp_rsig, Emp_rdom, Emp_rnum," +
      "Emp_resc , Emp_rpis, Emp_rpue, Emp_sig2, Emp_dir2, Emp_num2, Emp_pis2, Emp_esc2, " +
      "Emp_pue2, Emp_cpos2, Emp_pob2, Emp_pro2, Emp_tel2, Emp_fax2, Emp_reg, LOP1, LOP2, " +
      "LOP3, EMP_LET, EMP_NDec, EMP_TipoFac, EMP_IniExp, EMP_TipExp, EMP_CTasa, EMP_GesProv, " +
      "EMP_IncCuo, EMP_TipoAlb, EMP_ConceDup, EMP_FacDeb, EMP_CrtCtbl, EMP_TipoPres, Emp_EntSop, " +
      "Emp_Tiempo, Emp_NCopias, EMP_InsConce, EMP_CtrFacGas, EMP_TraCon, EMP_EmpCon, Lop4, Lop5, " +
      "Emp_EntCtaACaja, Emp_TasasACaja, Emp_Smtp, Emp_PtoMail, Emp_SslMail, Emp_UsuMail, Emp_PassMail, " +
      "emp_tomo, emp_folio, emp_hoja, Emp_regmer, Emp_reglibro, Emp_regsec, Emp_regotros, Emp_IGIC, " +
      "Emp_NDir, Emp_Baja, Emp_ActPVPProv, Emp_PedEmple, EMP_LongLin, Emp_CtblEmi, EMP_TApli, " +
      "EMP_CEFac, Emp_ConfEFac, EMP_DatAux, Emp_nivel,Emp_DatAuxAlb,Emp_MostrarTotFac, EMP_CalEduderea " +
      "FROM empresas inner join Rakoval.dbo.DirCon DirCon on " +
      "Empresas.emp_cif = DirCon.Dir_nif AND empresas.emp_ndir = DirCon.dir_Ndir " +
      "where emp_cod =" + QString::number(n);
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, sql, ModSQL::adOpenKeyset, ConexionEmpresas);
  if (!rs->eof()) {
    const db::Recordset& r = *rs;
    NomEmpresa = texto(r, "Emp_Nom");
    NomEmpresa30 = NomEmpresa.leftJustified(30, ' ', true);
    CifEmpresa = texto(r, "Emp_cif");
    CifEmpresaCopia = CifEmpresa;
    DecimalesEmpresa = aByte(numero(r, "EMP_NDec"));
    // The columns kept at the company's decimals are written at them (0 is
    // a company that keeps whole amounts, as every road reads it).
    db::importes::ponDecimalesEmpresa(DecimalesEmpresa);
    TipoDuderea = siVacio(texto(r, "emp_tipofac"), "F2");
    InicioEmpresa = siVacio(texto(r, "EMP_IniExp"), "N");
    ContabilizarAlEmitir = texto(r, "Emp_CtblEmi") == QLatin1String("S");
    ConfirmarEDuderea = texto(r, "Emp_ConfEFac") == QLatin1String("S");
    TipoExpediente = ModEncrP::EsColaborador(Colaborador) ? QStringLiteral("A") : siVacio(texto(r, "EMP_TipExp"), "G");
    ControlTasas = siVacio(texto(r, "EMP_CTasa"), "N");
    GestionProveedores = siVacio(texto(r, "EMP_GesProv"), "N");
    IncluirCuotas = siVacio(texto(r, "EMP_IncCuo"), "N");
    TipoAlbaran = siVacio(texto(r, "EMP_TipoAlb"), "A1");
    TipoPresupuesto = siVacio(texto(r, "EMP_TipoPres"), "P1");
    const QString deb = texto(r, "EMP_FacDeb");
    DudereaDebito = deb == QLatin1String("S") || deb == QLatin1String("D") ? deb : QStringLiteral("N");
    ConceptosDuplicados = texto(r, "EMP_ConceDup") == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S");
    EntregaSoporte = texto(r, "Emp_EntSop") == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S");
    ControlTiempo = texto(r, "Emp_Tiempo") != QLatin1String("N");
    InsertarConceptos = texto(r, "EMP_InsConce") != QLatin1String("N");
    ControlZerorivuGasto = texto(r, "EMP_CtrFacGas") == QLatin1String("S");
    EmpresaConta = static_cast<std::int32_t>(numero(r, "EMP_EmpCon"));
    AplicacionConta = texto(r, "emp_TApli");
    TraspasoConta = texto(r, "EMP_TraCon") != QLatin1String("N");
    PedirEmpleado = texto(r, "Emp_PedEmple") != QLatin1String("N");
    ControlEmpleadosDuderea = texto(r, "EMP_CEFac") != QLatin1String("N");
    DatosAuxAlbaran = texto(r, "Emp_DatAuxAlb") != QLatin1String("N");
    MostrarTotalDudereado = texto(r, "Emp_MostrarTotFac") != QLatin1String("N");
    if (AplicacionConta != QLatin1String("O")) {
      DigitosCuenta = DigitosSubcuenta(RutaCon.isEmpty() ? RutaInf : RutaCon, EmpresaConta);
      if (DigitosCuenta == 0) DigitosCuenta = aByte(numero(r, "Emp_nivel"));
    } else {
      DigitosCuenta = 10;
    }
    EntregaCuentaACaja = texto(r, "Emp_EntCtaACaja") == QLatin1String("S");
    TasasACaja = texto(r, "Emp_TasasACaja") == QLatin1String("S");
    ActualizarPvpProveedor = texto(r, "Emp_ActPVPProv") == QLatin1String("S");
    ProvinciaEmpresa = texto(r, "Emp_Cpos").left(2);
    EmpresaEnGalicia = QStringList{"15", "27", "32", "36"}.contains(ProvinciaEmpresa);
    EmpresaIgic = texto(r, "Emp_IGIC") == QLatin1String("S");
    LineaLarga = texto(r, "EMP_LongLin") == QLatin1String("S");
    FichaVehiculoAmpliada = texto(r, "EMP_DatAux") != QLatin1String("S");
    EDudereaActiva = texto(r, "EMP_CalEduderea") == QLatin1String("S");
  } else {
    // No row (unknown number, or no entry in the address register): nothing
    // of the company opened before may stay in force.
    ReiniciaDatosEmpresa();
  }
  ModSQL::CierraRs(rs);
  if (!ConexionEmpresa.isEmpty())
    HayCodigo2Clientes = ModSQL::ExisteRegistro(
        "SELECT cli_cod2 FROM Clientes WHERE ISNULL(cli_cod2, '') <> ''" + db::limit(1), ConexionEmpresa);
}

std::uint8_t DigitosSubcuenta(const QString& carpeta, std::int32_t n) {
  if (carpeta.isEmpty() || n <= 0) return 0;
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs,
                       "SELECT emp_niv_08 FROM Rakoval.dbo.empconta WHERE emp_cod = " + QString::number(n) +
                           " And Apli='C'",
                       ModSQL::adOpenForwardOnly, CadenaConexionContabilidad(n, NomServidor, "E", "C"));
  std::uint8_t v = 0;
  if (!rs->eof()) v = aByte(numero(*rs, "emp_niv_08"));
  ModSQL::CierraRs(rs);
  return v;
}

QString TelefonoSoporteDefecto() { return QStringLiteral(MORVAN_TELEFONO_SOPORTE); }

void CargarDatosColaborador() {
  Colaborador.clear();
  TelefonoSoporte = TelefonoSoporteDefecto();
  const QString ini = Configuracion::ColaboraIni(RutaInf);
  if (!QFileInfo(paths::local(ini)).isFile()) return;
  const QString& confi = Configuracion::Seccion::Confi;
  Colaborador = Ficini::LeerValorIni(confi, Configuracion::Clave::ColaboraEmpresa, ini);
  TelefonoSoporte = Ficini::LeerValorIni(confi, Configuracion::Clave::ColaboraTel, ini);
  ImagenColaborador = unir(RutaInf, Ficini::LeerValorIni(confi, Configuracion::Clave::ColaboraPfac, ini));
  if (!QFileInfo(paths::local(ImagenColaborador)).isFile()) ImagenColaborador.clear();
  if (Frmini1* w = Frmini1::Instancia()) {
    const bool sv47 = Colaborador == QLatin1String("SV47");
    w->PonIcono(sv47, sv47 ? paths::local(ImagenColaborador) : QString());
  }
}

}  // namespace MMain
