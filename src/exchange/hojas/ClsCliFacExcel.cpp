#include "exchange/hojas/ClsCliFacExcel.h"

#include "exchange/hojas/EscrituraFila.h"

#include "db/Database.h"
#include "collections/bancos/ClsMandato.h"
#include "foundation/Bancos.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "parties/clsDirConBrelt.h"

namespace exchange::hojas {

namespace {
const QDate kFechaVacia(1900, 1, 1);
QDateTime vacia() { return QDateTime(kFechaVacia, QTime(0, 0)); }
}  // namespace

void ClsCliFacExcel::Ejecuta(const QString& sql, const QList<QVariant>& valores) { EjecutaSentencia(c_, sql, valores); }

bool ClsCliFacExcel::ExisteCliente() {
  return !c_.query(QStringLiteral("SELECT 1 FROM clientes WHERE cli_cod = ?"), {CodigoCliente})->eof();
}

QString ClsCliFacExcel::NifDelCliente() {
  auto rs = c_.query(QStringLiteral("SELECT cli_nif FROM clientes WHERE cli_cod = ?"), {CodigoCliente});
  return rs->eof() ? QString() : rs->value(0).toString().trimmed();
}

bool ClsCliFacExcel::CrearClienteNuevo() {
  if (!c_.query(QStringLiteral("SELECT 1 FROM clientes WHERE cli_nif = ?"), {CIF})->eof()) return false;
  // Taken under the numbering lock of the run's transaction: two
  // workstations importing at once take distinct codes.
  const QString codigo = ModSQL::SiguienteCodigo(c_, QStringLiteral("clientes"), QStringLiteral("cli_cod"), {});
  bool ok = false;
  const std::int32_t n = codigo.toInt(&ok);
  if (!ok) throw db::Error(13, QStringLiteral("No se ha podido obtener un código de cliente nuevo."));
  CodigoCliente = n;
  return true;
}

bool ClsCliFacExcel::BorrarClienteSiExiste() {
  if (!ExisteCliente()) return false;
  Ejecuta(QStringLiteral("DELETE FROM clientes WHERE cli_cod = ?"), {CodigoCliente});
  return true;
}

void ClsCliFacExcel::CompletarDatos() {
  if (Recargo != QLatin1String("S")) Recargo = QStringLiteral("N");
  auto pordefecto = [](QString& campo, const char* valor) {
    if (campo.isEmpty()) campo = QString::fromLatin1(valor);
  };
  pordefecto(Tarifa, "1");
  pordefecto(Serie, "01");
  pordefecto(Seccion, "1");
  pordefecto(ClaveImpresion, "1");
  pordefecto(TipoIva, "1");
  pordefecto(DuderearColaborador, "N");
  pordefecto(DuderearAgrupado, "N");
  if (BancoEmpresa == 0) BancoEmpresa = Iban.isEmpty() ? 1 : 2;
  CrearBancoSiNoExiste();
  CompletarIbanBic();
  if (Iban.isEmpty() && Banco.isEmpty()) Banco = QStringLiteral("PAG_CONT");
  if (Iban.isEmpty() && Cuenta.isEmpty()) Cuenta = QStringLiteral("CONTADO");
}

void ClsCliFacExcel::CrearBancoSiNoExiste() {
  if (Banco.isEmpty()) return;
  if (!c_.query(QStringLiteral("SELECT 1 FROM empresas.dbo.bancos WHERE Ban_Cod = ?"), {Banco})->eof()) return;
  Ejecuta(QStringLiteral("INSERT INTO empresas.dbo.bancos (Ban_cod, Ban_Nom, Ban_dir, Ban_ofi, Ban_pob, Ban_cpo, "
                         "Ban_pro, Ban_tel) VALUES (?, ?, '', ?, '', '', '', '')"),
          {Banco, QStringLiteral("Banco ") + Banco, Banco.right(4)});
}

void ClsCliFacExcel::CompletarIbanBic() {
  if (!Banco.isEmpty() && Iban.isEmpty()) {
    const QString ccc = Banco + Cuenta;
    // With no IBAN typed the right one is the one computed; nothing is asked.
    if (ccc.size() == 20 && ccc.at(0).isDigit()) Iban = Mutilidades::IbanDesdeCcc(ccc, true);
  }
  if (Bic.isEmpty() && Iban.size() <= 24) Bic = Mutilidades::BicDeBanco(Banco);
}

void ClsCliFacExcel::Registro(bool actDatosDir) {
  clsDirConBrelt r;
  r.Nif = CIF;
  r.Respuestas = Ocultas;
  int ndir = 0;
  const int resultado = r.Cargar(CIF, ndir);
  if (resultado == 1) {
    r.Anadir = true;
    r.Nif = CIF;
    r.Ndir = 0;
    r.Ape1 = Apellido1RazonSocial;
    r.Ape2 = Apellido2;
    r.Nombre = Nombre;
    r.Razon = NombreComercial;
    r.Sig = Sigla;
    r.Calle = Direccion;
    r.Numero = Numero;
    r.Escalera = Escalera;
    r.Piso = Piso;
    r.Puerta = Puerta;
    r.Bloque = Bloque;
    r.Portal = Portal;
    r.CPostal = CodPostal;
    r.CProv = CodPostal.left(2);
    r.Provincia = Provincia;
    r.CMun.clear();
    r.Municipio = Municipio;
    r.Poblacion = Poblacion;
    r.Telef = telefono;
    r.Movil = Movil;
    r.email = email;
    r.Fax = Fax;
    r.Pais = QStringLiteral("ES");
    r.PaisN = QStringLiteral("724");
    r.Nacion = QStringLiteral("724");
    r.Grabar();
    Ndir = r.Ndir;
    return;
  }
  if (r.NumeroNuevo) {
    // Entry 0 is hidden and was not shown again: the client keeps pointing
    // to it and the register is left as it is.
    Ndir = 0;
    return;
  }
  if (actDatosDir) {
    if (!(telefono.isEmpty() && Fax.isEmpty() && Movil.isEmpty() && email.isEmpty())) {
      if (!telefono.isEmpty()) r.Telef = telefono;
      if (!Fax.isEmpty()) r.Fax = Fax;
      if (!Movil.isEmpty()) r.Movil = Movil;
      if (!email.isEmpty()) r.email = email;
      if (!NombreComercial.isEmpty()) r.Razon = NombreComercial;
    }
    r.Grabar();
  }
  Ndir = r.Ndir;
}

bool ClsCliFacExcel::Grabar(bool actDatosDir) {
  return GrabaFila(c_, [this, actDatosDir] {
    CompletarDatos();
    Registro(actDatosDir);
    Ejecuta(QStringLiteral(
                "INSERT INTO clientes (Cli_Cod, Cli_Nif, Cli_NDirCli, Cli_Nom, Cli_Ape1, Cli_Ape2, Cli_Ban, Cli_Cta, "
                "Iban, Bic, Cli_Ret, Cli_Rec, Cli_Tar, Cli_Dto, Cli_Pago, Cli_Ser, Cli_Bemp, Cli_ccta, Cli_Sec, Cli_Sop, "
                "Cli_Aplaza, Age_Cod, Cli_Cola, Cli_Fact, Cli_LgNac, Cli_FNac, Cli_RepNif, Cli_NDirRep, Cli_Sexo, "
                "Cli_NomCap, Cli_NifCap, Cli_FCap, Cli_TAds, Cli_NDirEnv, Cli_Tipo, ctBloqueo, Cli_ClaImp, Cli_Let, "
                "Cli_TIVA, EmpCon, CtaPro, CtaGtos, CtaTasas, CtaRet, ClaRet, Cli_FacAgr, Cli_PartComu, Cli_FacCola, "
                "Cli_PCon) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, 0, '', ?, ?, "
                "?, '', '', '', ?, 0, 0, 0, '', ?, '', ?, 0, '', '', '', '', '', ?, ?, ?, ?)"),
            {CodigoCliente,
             CIF,
             Ndir,
             Nombre,
             Apellido1RazonSocial,
             Apellido2,
             Banco + Oficina,
             dc + Cuenta,
             Iban,
             Bic,
             PorcenRetencion,
             Recargo,
             Tarifa,
             PorcenDescuento,
             int(DiadePago),
             Serie,
             BancoEmpresa,
             CuentaContable,
             Seccion,
             int(DiasAplazamiento),
             int(CodigoAgente),
             int(Cliente_Colaborador),
             vacia(),
             NifRepresentante,
             NdirRepresentante,
             vacia(),
             ClaveImpresion,
             TipoIva,
             DuderearAgrupado,
             PorcentajeParticipacion,
             DuderearColaborador,
             PersonaContacto.left(50)});
    if (!CodigoMandato.isEmpty() && !Bic.isEmpty() && !Iban.isEmpty()) GrabarMandato();
  });
}

void ClsCliFacExcel::GrabarMandato() {
  collections::ClsMandato m;
  m.Empresa = QString::number(CodigoEmpresa);
  m.Codigo = QString::number(CodigoCliente);
  m.Firma = FechaMandato.isValid() ? FechaMandato : kFechaVacia;
  m.Referencia = CodigoMandato;
  // with the client, in its savepoint of the workbook's unit of work
  m.Grabar(c_);
}

}  // namespace exchange::hojas
