#include "accounting/clientes/frmCliContaLogica.h"

#include "foundation/ComunF.h"
#include "foundation/ComunFCuentas.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "parties/Consultas.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"
#include "ui/dialogs/ModMsgBox.h"

namespace {

constexpr int kCritico = 16;
constexpr int kInformacion = 64;

int aviso(const QString& texto, int estilo) { return seam::message(texto, estilo, MMain::TituloAplicacion); }

QString texto(const db::Recordset& rs, const char* c) {
  return TorRCom::TextoNoNulo(rs.value(QString::fromLatin1(c)));
}

}  // namespace

frmCliContaLogica::frmCliContaLogica() {
  ExisteCatalogo = [](const QString& catalogo) {
    return MMain::ConexionPrincipal().isOpen() && MMain::ConexionPrincipal().catalogExists(catalogo);
  };
}

const QString& frmCliContaLogica::t(const QString& c) const {
  static const QString vacio;
  auto i = Texto.constFind(c);
  return i == Texto.constEnd() ? vacio : *i;
}

void frmCliContaLogica::habilita(const QString& c, bool si) {
  if (si) Deshabilitados.remove(c);
  else Deshabilitados.insert(c);
}

void frmCliContaLogica::muestra(const QString& c, bool si) {
  if (si) Ocultos.remove(c);
  else Ocultos.insert(c);
}

// ---- load and first activation ----------------------------------------------------------

void frmCliContaLogica::Carga() {
  const bool proveedores = MMain::GestionProveedores == QLatin1String("S");
  habilita("chkCtaSup", true);
  Nivel = 0;
  pon("txtCtaTasas", QStringLiteral("44000"));
  pon("caption", proveedores ? QStringLiteral("Crear Proveedor en Contabilidad")
                             : QStringLiteral("Crear Cliente en Contabilidad"));
  if (proveedores) {
    chkCtaSup = false;
    habilita("chkCtaSup", false);
  }
  pon("txtEmp", QString());
  pon("txtFPago", QString());
  habilita("txtFPago", false);
  ClickCtaSup(chkCtaSup);
  Chk347 = true;
  chkExclu = true;
  habilita("Chk347", false);
  habilita("chkExclu", false);
  if (UnCliente) {
    pon("Label3", proveedores ? QStringLiteral("El Proveedor ya existe en contablidad.")
                              : QStringLiteral("El Cliente ya existe en contablidad."));
    pon("lblCli", proveedores ? QStringLiteral("Proveed..") : QStringLiteral("Cliente.."));
    pon("txtSerConta", MMain::NomServidor);
    for (const char* c : {"FraCli", "pctCont"}) muestra(QString::fromLatin1(c), false);
    for (const char* c : {"FraRut", "pctAcep"}) muestra(QString::fromLatin1(c), true);
    ChkModBan = false;
  }
  PrimeraVez = true;
}

void frmCliContaLogica::Activa() {
  if (!PrimeraVez) return;
  if (UnCliente) PrimeraVez = false;
  if (!CompruebaDatos(1, false, false)) {
    Cerrar = true;
    return;
  }
  const QString seccion = Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa));
  pon("txtEmp", MMain::EmpresaConta >= 1 ? QString::number(MMain::EmpresaConta)
                                         : Ficini::LeerValorIni(seccion, QStringLiteral("EmpCon"), Ini));
  if (!t("txtEmp").isEmpty() && CompruebaDatos(2, false, false)) {
    pon("txtFPago", Ficini::LeerValorIni(seccion, QStringLiteral("FPagoCon"), Ini));
    CompruebaDatos(3, false, false);
  }
  PrimeraVez = false;
}

// ---- the request panel ----------------------------------------------------------------------

bool frmCliContaLogica::CompruebaDatos(int paso, bool todos, bool mensajes) {
  if (paso == 1 || todos) {
    // The shared register is looked for as a catalog of the server.
    if (!ExisteCatalogo(QStringLiteral("Rakoval"))) {
      if (mensajes) aviso(QStringLiteral(" No existen datos de de Contabilidad en el servidor especificado."), kCritico);
      return false;
    }
    CadenaRakoval = MMain::CadenaConexionContabilidad(0, MMain::NomServidor, QStringLiteral("E"), QStringLiteral("C"));
    habilita("txtEmp", true);
  }
  if (paso == 2 || todos) {
    std::uint8_t nivel = Nivel;
    const QString r = EligeEmpresa ? EligeEmpresa(t("txtEmp"), CadenaRakoval, nivel) : t("txtEmp").trimmed();
    pon("txtEmp", r.trimmed());
    if (r.trimmed().isEmpty()) {
      Foco = QStringLiteral("txtEmp");
      return false;
    }
    Nivel = nivel;
    habilita("txtFPago", true);
    if (!CompruebaBaseContable()) {
      Foco = QStringLiteral("txtEmp");
      return false;
    }
  }
  if (paso == 3 || todos) {
    const QString r = EligeFPago ? EligeFPago(t("txtFPago"), MMain::ConexionContaEmisor) : t("txtFPago").trimmed();
    pon("txtFPago", r.trimmed());
    if (r.trimmed().isEmpty()) {
      Foco = QStringLiteral("txtFPago");
      return false;
    }
    habilita("chkCtaSup", true);
    habilita("Chk347", true);
    if (!UnCliente) habilita("chkExclu", true);
  }
  if (paso == 4 || todos) {
    const QString raiz = t("txtCtaTasas");
    if (raiz.size() != 5) {
      aviso(QStringLiteral("La longitud de la cuenta debe ser 5."), kInformacion);
      Foco = QStringLiteral("txtCtaTasas");
      return false;
    }
    if (!parties::Existe(MMain::ConexionContaEmisor, QStringLiteral("SELECT Plan_cta FROM [Plan] WHERE Plan_cta = ?"),
                         {raiz})) {
      aviso(QStringLiteral("La cuenta ") + raiz + QStringLiteral(" no existe en el plan. ") + QStringLiteral("\r\n") +
                QStringLiteral(" Debe crear la cuenta en el plan antes de traspasar."),
            kInformacion);
      Foco = QStringLiteral("txtCtaTasas");
      return false;
    }
  }
  return true;
}

bool frmCliContaLogica::CompruebaBaseContable() {
  MMain::ConexionContaEmisor.clear();
  const QString n = t("txtEmp").trimmed();
  if (!n.isEmpty() && ExisteCatalogo(QStringLiteral("TnCon") + n)) {
    MMain::ConexionContaEmisor =
        MMain::CadenaConexionContabilidad(n.toInt(), MMain::NomServidor, QString(), QStringLiteral("C"));
    return true;
  }
  const QString m = QStringLiteral("No Existe la Empresa en Contabilidad o bien no existe el diario en el año ") +
                    MMain::Ejercicio + QLatin1Char('.');
  if (UnCliente) aviso(m, kCritico);
  else ModMsgBox::MuestraMensaje(m, kCritico);
  return false;
}

void frmCliContaLogica::ClickCtaSup(bool marcado) {
  chkCtaSup = marcado;
  muestra("txtCtaTasas", marcado);
  habilita("txtCtaTasas", marcado);
}

bool frmCliContaLogica::Enter(const QString& campo) {
  if (campo == QLatin1String("txtEmp")) return CompruebaDatos(2, false, true);
  if (campo == QLatin1String("txtFPago")) return CompruebaDatos(3, false, true);
  if (campo == QLatin1String("txtCtaTasas")) return CompruebaDatos(4, false, true);
  return true;
}

// ---- writing accounts --------------------------------------------------------------------------

QString frmCliContaLogica::SentenciaClientes(const QString& condicion) const {
  const QString tb = tabla();
  return QStringLiteral("SELECT ") + tb + QStringLiteral(".Cli_cod, ") + tb + QStringLiteral(".Cli_ccta, ") + tb +
         QStringLiteral(".Cli_Nom, DirCon.Dir_Ape1, DirCon.Dir_ape2, DirCon.Dir_nom, DirCon.Dir_Raz, ") +
         ComunF::NombreCompletoSql(QStringLiteral("NomCli"), QString()) + QStringLiteral(", ") + tb +
         QStringLiteral(".Cli_Nif, ") + tb + QStringLiteral(".Cli_NDirCli, ") + tb + QStringLiteral(".Cli_ban, ") + tb +
         QStringLiteral(".Cli_cta, ") + tb + QStringLiteral(".Cli_rec, ") + tb + QStringLiteral(".Cli_Ret, ") + tb +
         QStringLiteral(".Cli_raz, ") + tb + QStringLiteral(".Cli_PCon, ") + tb + QStringLiteral(".Cli_BEmp, ") + tb +
         QStringLiteral(".Cli_Pago, ") + tb + QStringLiteral(".Iban, ") + tb + QStringLiteral(".Bic FROM ") + tb +
         QLatin1Char(' ') + ComunF::JoinDirConSql(QString(), DesdeProveedores ? QStringLiteral("P") : QStringLiteral("C")) +
         condicion + QStringLiteral(" ORDER BY ") + tb + QStringLiteral(".Cli_cod");
}

void frmCliContaLogica::TraspasaCuenta(bool nueva, const db::Recordset& cliente, bool cambiaBanco) {
  const QString m347 = Chk347 ? QStringLiteral("S") : QStringLiteral("N");
  if (enCurso_)
    ComunF::TraspasaCuentaCliente(nueva, cliente, Cuenta, *enCurso_, CadenaRakoval, t("txtFPago"), m347, Nivel,
                                  cambiaBanco, false);
  else
    ComunF::TraspasaCuentaCliente(nueva, cliente, Cuenta, MMain::ConexionContaEmisor, CadenaRakoval, t("txtFPago"),
                                  m347, Nivel, cambiaBanco, false);
}

bool frmCliContaLogica::existeCuenta(const QString& cuenta, QString* nif, QString* titulo, bool* nulos) {
  const QString sql = QStringLiteral("SELECT may_cuenta, may_nif, may_titulo FROM mayor WHERE may_cuenta = ?");
  auto rs = enCurso_ ? enCurso_->query(sql, {cuenta}) : parties::Consulta(MMain::ConexionContaEmisor, sql, {cuenta});
  if (rs->eof()) return false;
  if (nif) *nif = TorRCom::TextoNoNulo(rs->value(1));
  if (titulo) *titulo = TorRCom::TextoNoNulo(rs->value(2));
  if (nulos) {
    nulos[0] = rs->value(1).isNull();
    nulos[1] = rs->value(2).isNull();
  }
  return true;
}

void frmCliContaLogica::CreaCuentaSuplementaria(const db::Recordset& cliente, const QString& raiz, bool cambiaBanco) {
  if (!chkCtaSup) return;
  Cuenta = raiz + texto(cliente, "Cli_ccta").mid(raiz.size());
  const bool existe = existeCuenta(Cuenta);
  TraspasaCuenta(!existe, cliente, cambiaBanco);
}

bool frmCliContaLogica::CompruebaNivelMayor(const db::Recordset& cliente, const QString& cuentaMayor) {
  if (texto(cliente, "Cli_ccta").trimmed().size() == cuentaMayor.trimmed().size()) return true;
  aviso(QStringLiteral("El Código contable del cliente tiene distinto Nivel que el Mayor.") + QStringLiteral("\r\n") +
            QStringLiteral("Imposible realizar el Traspaso del Cliente."),
        kCritico);
  return false;
}

void frmCliContaLogica::escribe(bool nueva, const db::Recordset& cliente, bool cambiaBanco) {
  {
    db::Connection c(MMain::ConexionContaEmisor);
    db::Transaction tr(c);
    enCurso_ = &c;
    try {
      TraspasaCuenta(nueva, cliente, cambiaBanco);
      CreaCuentaSuplementaria(cliente, t("txtCtaTasas"), cambiaBanco);
    } catch (...) {
      enCurso_ = nullptr;
      throw;
    }
    enCurso_ = nullptr;
    tr.commit();
  }
  const QString seccion = Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa));
  Ficini::GrabarValorIni(seccion, QStringLiteral("EmpCon"), t("txtEmp"), Ini);
  Ficini::GrabarValorIni(seccion, QStringLiteral("FPagoCon"), t("txtFPago"), Ini);
}

void frmCliContaLogica::cerrarPorError(const QString& descripcion) {
  aviso(descripcion, kCritico);
  Cerrar = true;
}

void frmCliContaLogica::Traspasar() {
  if (!CompruebaDatos(0, true, true)) {
    Foco = QStringLiteral("txtEmp");
    return;
  }
  try {
    QString condicion;
    if (chkExclu) condicion = QStringLiteral(" WHERE COALESCE(LTRIM(RTRIM(Clientes.Cli_ccta)), '') NOT IN ('', '0')");
    auto rs = MMain::ConexionBDEmpresa().query(SentenciaClientes(condicion));
    for (; !rs->eof(); rs->moveNext()) {
      const QString cod = texto(*rs, "Cli_cod");
      const QString ccta = texto(*rs, "Cli_ccta").trimmed();
      const QString pie = QStringLiteral("\r\n\r\nN.I.F.: ") + texto(*rs, "Cli_Nif") + QStringLiteral("\r\nNombre: ") +
                          texto(*rs, "NomCli") + QStringLiteral("\r\n\r\n");
      if (ccta.isEmpty() || ccta == QLatin1String("0")) {
        ModMsgBox::MuestraMensaje(QStringLiteral("El cliente ") + cod + QStringLiteral(" no tiene cuenta contable.") + pie,
                                  kInformacion);
        continue;
      }
      if (ccta.size() != Nivel) {
        ModMsgBox::MuestraMensaje(QString::fromUtf8("El código contable del cliente ") + cod +
                                      QStringLiteral(" tiene distinto nivel que la Contabilidad.") + pie,
                                  kInformacion);
        continue;
      }
      Cuenta = texto(*rs, "Cli_ccta");
      QString nif, titulo;
      bool nulos[2] = {false, false};
      if (!existeCuenta(Cuenta, &nif, &titulo, nulos)) {
        escribe(true, *rs, false);
        continue;
      }
      // A null field of the ledger never counts as a difference.
      const QString nomCli = texto(*rs, "NomCli");
      const bool distintoNombre = !nulos[1] && nomCli.left(30).trimmed() != titulo.left(30).trimmed();
      const bool distintoNif = !nulos[0] && texto(*rs, "Cli_Nif").trimmed() != nif.trimmed();
      if (!distintoNombre && !distintoNif) continue;
      if (!CompruebaNivelMayor(*rs, Cuenta)) continue;
      const QString pregunta = QStringLiteral("El Cliente ") + cod + QStringLiteral(" ya existe en contablidad.") +
                               QStringLiteral("\r\nCuenta: ") + Cuenta.trimmed() +
                               QString::fromUtf8("\r\n\r\nDudereación ......\r\nN.I.F.: ") + texto(*rs, "Cli_Nif") +
                               QStringLiteral("\r\nNombre: ") + nomCli +
                               QStringLiteral("\r\n\r\nContabilidad ......\r\nN.I.F.: ") + nif +
                               QStringLiteral("\r\nNombre: ") + titulo + QStringLiteral("\r\n\r\n");
      if (ModMsgBox::MensajeIcono(pregunta, QStringLiteral("Actualizar"), QStringLiteral("Cancelar"), QString(),
                                  kInformacion) == 1)
        escribe(false, *rs, false);
    }
  } catch (const db::Error& e) {
    cerrarPorError(db::UserText(e));
  }
}

void frmCliContaLogica::CrearCuenta() {
  if (!CompruebaDatos(0, true, true)) {
    Foco = QStringLiteral("txtEmp");
    return;
  }
  try {
    Cuenta = Tag.trimmed();
    if (Cuenta.size() != Nivel) {
      aviso(QStringLiteral("El Código contable del cliente tiene distinto Nivel que la empresa.") +
                QStringLiteral("\r\nImposible realizar el Traspaso del Cliente.") +
                QStringLiteral("\r\nNivel de la empresa de contabilidad: ") + QString::number(Nivel),
            kCritico);
      Foco = QStringLiteral("txtEmp");
      return;
    }
    auto rs = MMain::ConexionBDEmpresa().query(
        SentenciaClientes(QStringLiteral(" WHERE ") + tabla() + QStringLiteral(".Cli_cod = ?")), {Clicod.trimmed().toInt()});
    if (rs->eof()) return;
    Cuenta = texto(*rs, "Cli_ccta");
    QString nif, titulo;
    if (!existeCuenta(Cuenta, &nif, &titulo)) {
      escribe(true, *rs, ChkModBan);
      aviso(QStringLiteral(" Cliente Creado/Modificado correctamente"), kInformacion);
      Cerrar = true;
      return;
    }
    auto mayor = parties::Consulta(MMain::ConexionContaEmisor,
                                   QStringLiteral("SELECT may_cuenta FROM mayor WHERE may_cuenta = ?"), {Cuenta});
    const QString cuentaMayor = TorRCom::TextoNoNulo(mayor->value(0));
    if (!CompruebaNivelMayor(*rs, cuentaMayor)) return;
    for (const char* c : {"FraRut", "pctAcep"}) muestra(QString::fromLatin1(c), false);
    for (const char* c : {"FraCli", "pctCont"}) muestra(QString::fromLatin1(c), true);
    pon("txtCcta", cuentaMayor.trimmed());
    pon("txtNif", nif.trimmed());
    pon("Txtnom", titulo.trimmed());
    Foco = QStringLiteral("txtCcta");
  } catch (const db::Error& e) {
    cerrarPorError(db::UserText(e));
  }
}

void frmCliContaLogica::ActualizarCuenta() {
  try {
    auto rs = MMain::ConexionBDEmpresa().query(
        SentenciaClientes(QStringLiteral(" WHERE ") + tabla() + QStringLiteral(".Cli_cod = ?")), {Clicod.trimmed().toInt()});
    if (rs->eof()) return;
    Cuenta = texto(*rs, "Cli_ccta");
    escribe(false, *rs, ChkModBan);
    aviso(QStringLiteral(" Cliente Creado/Modificado correctamente"), kInformacion);
    Cerrar = true;
  } catch (const db::Error& e) {
    cerrarPorError(db::UserText(e));
  }
}
