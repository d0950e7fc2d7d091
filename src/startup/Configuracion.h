#pragma once
// The INI files of the program, their sections and keys, and the readers
// that apply what an absent value gives. Every access goes through Ficini;
// keys marked as scrambled pass through ModEncrP.

#include <QString>

namespace Configuracion {

// ---- Files ----------------------------------------------------------------

// This workstation's settings of the program.
inline const QString ZerorivuIni = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
// The authentication kind, shared with the launcher and the sibling programs.
inline const QString IniTorIni = QStringLiteral("c:\\tornalw\\IniTor.ini");
// Settings of the sibling programs that this program reads or writes.
inline const QString NominaIni = QStringLiteral("C:\\Tornalw\\Nomina.ini");
inline const QString ImpreIni = QStringLiteral("C:\\Tornalw\\Impre.ini");

// "Zerorivu.ini" of the data folder: captions of the invoice note fields.
QString ZerorivuDatos(const QString& rutaInf);
// "Zerorivu.ini" of the data folder's parent: the user-login flag.
QString ZerorivuPadreDatos(const QString& rutaInf);
// "colabora.ini" of the data folder: the distributor's branding (optional).
QString ColaboraIni(const QString& rutaInf);
// "IniTor.ini" of the base folder of the installation: server name,
// document-manager folder and application lock.
QString IniTorBase(const QString& carpetaBase);

// ---- Sections ---------------------------------------------------------------

namespace Seccion {
inline const QString Confi = QStringLiteral("Confi");
inline const QString Opciones = QStringLiteral("Opciones");
inline const QString Tickets = QStringLiteral("Tickets");
inline const QString Formatos = QStringLiteral("Formatos");
inline const QString ExportaDuderea = QStringLiteral("ExportaDuderea");
inline const QString ExportaAlbaran = QStringLiteral("ExportaAlbaran");
inline const QString MailDuderea = QStringLiteral("MailDuderea");
inline const QString MailAlbaran = QStringLiteral("MailAlbaran");
inline const QString Inifac = QStringLiteral("Inifac");
inline const QString Plataforma = QStringLiteral("Plataforma");  // IniTor.ini of the base folder
inline const QString ImpBolvex = QStringLiteral("ImpBolvex");
inline const QString EntregaDocumentacion = QStringLiteral("EntregaDocumentacion");
inline const QString TipoVenta = QStringLiteral("TipoVenta");
inline const QString RutaPlan = QStringLiteral("RutaPlan");          // keys: window names
inline const QString Plantillas = QStringLiteral("Plantillas");      // keys: window names
inline const QString ConfiNotFac = QStringLiteral("ConfiNotFac");
inline const QString ExportaNomina = QStringLiteral("ExportaNomina");
inline const QString ExportaDocumento = QStringLiteral("ExportaDocumento");

// "Emp" and the company number without leading zeros.
QString Empresa(const QString& codEmpresa);
// "Inifac" followed by the company number.
QString InifacEmpresa(const QString& codEmpresa);
// The per-workstation section is the cleaned computer name (NomEquipoLimpio).
}  // namespace Seccion

// ---- Keys -------------------------------------------------------------------

namespace Clave {
// "Confi" of c:\tornalw\Zerorivu.ini and of the IniTor.ini files
inline const QString NomServidor = QStringLiteral("NomServidor");
inline const QString RutaInf = QStringLiteral("RutaInf");
inline const QString RutaCon = QStringLiteral("Rutacon");  // written under this name
inline const QString AutenSql = QStringLiteral("AutenSql");
inline const QString CodUsu = QStringLiteral("CodUsu");
inline const QString RutaGesDoc = QStringLiteral("RutaGesDoc");
inline const QString BloqueoApli = QStringLiteral("BloqueoApli");  // scrambled
inline const QString Pedusu = QStringLiteral("Pedusu");            // scrambled; parent of data folder
inline const QString Regimen = QStringLiteral("Regimen");          // Nomina.ini

// "Opciones"
inline const QString NPlaSobre = QStringLiteral("NPlaSobre");
inline const QString ImpSobre = QStringLiteral("ImpSobre");
inline const QString ImpPla = QStringLiteral("impPla");  // written under this name
inline const QString AcumSaldo = QStringLiteral("AcumSaldo");
inline const QString Linea = QStringLiteral("Linea");
inline const QString TPComen = QStringLiteral("TPComen");
inline const QString DatVeh = QStringLiteral("DatVeh");
inline const QString Titular = QStringLiteral("Titular");
inline const QString TitularSM = QStringLiteral("TitularSM");
inline const QString AgrCon = QStringLiteral("AgrCon");
inline const QString LLevarBastidor = QStringLiteral("LLevarBastidor");
inline const QString ContratoCV = QStringLiteral("ContratoCV");

// "Tickets"
inline const QString FDuderea = QStringLiteral("FDuderea");
inline const QString ChkTicket = QStringLiteral("chkTicket");
inline const QString ChkIvaTicket = QStringLiteral("chkIva");
inline const QString OptImp = QStringLiteral("optImp");
inline const QString Com1 = QStringLiteral("Com1");
inline const QString Com2 = QStringLiteral("Com2");
inline const QString Com3 = QStringLiteral("Com3");
inline const QString Impresora = QStringLiteral("Impresora");

// "Formatos"
inline const QString AyuFormatos = QStringLiteral("AyuFormatos");
inline const QString DocMan = QStringLiteral("DocMan");
inline const QString ComVta = QStringLiteral("ComVta");

// "ExportaDuderea", "ExportaAlbaran", "ExportaNomina", "ExportaDocumento"
inline const QString DirExpFac = QStringLiteral("DirExpFac");
inline const QString GenNoMail = QStringLiteral("GenNoMail");
inline const QString IncluirCIF = QStringLiteral("IncluirCIF");
inline const QString Acuse = QStringLiteral("Acuse");
inline const QString Proteccion = QStringLiteral("Proteccion");
inline const QString Password = QStringLiteral("Password");  // scrambled
inline const QString RutaPlantilla = QStringLiteral("RutaPlantilla");

// "MailDuderea", "MailAlbaran"
inline const QString Asunto = QStringLiteral("Asunto");
inline const QString Mensaje = QStringLiteral("Mensaje");  // line breaks stored as "\n"

// "Inifac"
inline const QString RInter = QStringLiteral("RInter");
inline const QString RInter620 = QStringLiteral("RInter620");
inline const QString RLog576 = QStringLiteral("RLog576");
inline const QString CEntregasE = QStringLiteral("CEntregasE");
inline const QString CEntregas = QStringLiteral("CEntregas");
inline const QString CCobro = QStringLiteral("CCobro");
inline const QString CPago = QStringLiteral("CPago");
inline const QString RESiga = QStringLiteral("RESiga");  // "Inifac" + company

// "Plataforma"
inline const QString NifDesarrollador = QStringLiteral("NifDesarrollador");

// "ImpBolvex"
inline const QString DirDatos = QStringLiteral("DirDatos");

// Per-workstation section
inline const QString CodigoEmpleado = QStringLiteral("CodigoEmpleado");

// Per-company section: invoicing and collections
inline const QString SerDef = QStringLiteral("SerDef");
inline const QString MantenerFecConce = QStringLiteral("MantenerFecConce");
inline const QString AlbaFacAgrup = QStringLiteral("AlbaFacAgrup");
inline const QString CEmpleado = QStringLiteral("CEmpleado");
inline const QString EmpleadoCaja = QStringLiteral("EmpleadoCaja");
inline const QString CorreoAsun = QStringLiteral("CorreoAsun");
inline const QString CorreoCont = QStringLiteral("CorreoCont");  // line breaks stored as "\n"
inline const QString CorreoAcuse = QStringLiteral("CorreoAcuse");
inline const QString ExpFCliTornal = QStringLiteral("ExpFCliTornal");
inline const QString ExpF = QStringLiteral("ExpF");
inline const QString CliExpDir = QStringLiteral("CliExpDir");
inline const QString CliExpSig = QStringLiteral("CliExpSig");
inline const QString FicImporAlb = QStringLiteral("FicImporAlb");
inline const QString ImporAlb = QStringLiteral("ImporAlb");
inline const QString TiempoImporAlb = QStringLiteral("tiempoImporAlb");
inline const QString ActImporAlb = QStringLiteral("ActImporAlb");
inline const QString ConceMan = QStringLiteral("ConceMan");
inline const QString PonerConceMan = QStringLiteral("PonerConceMan");
inline const QString SepaFinanciado = QStringLiteral("SepaFinanciado");
inline const QString NormaSop = QStringLiteral("NormaSop");
inline const QString RutaSop = QStringLiteral("RutaSop");
inline const QString ExtFich = QStringLiteral("ExtFich");
inline const QString Sufijo = QStringLiteral("Sufijo");

// Per-company section: accounting, traffic and tax forms
inline const QString Ruta = QStringLiteral("Ruta");
inline const QString TcFac1 = QStringLiteral("TcFac1");
inline const QString TcFac2 = QStringLiteral("TcFac2");
inline const QString TcFec1 = QStringLiteral("TcFec1");
inline const QString TcFec2 = QStringLiteral("TcFec2");
inline const QString TcSer1 = QStringLiteral("TcSer1");
inline const QString TcSer2 = QStringLiteral("TcSer2");
inline const QString Tc477 = QStringLiteral("Tc477");
inline const QString Tc700 = QStringLiteral("Tc700");
inline const QString Tc473 = QStringLiteral("Tc473");
inline const QString Tc440 = QStringLiteral("Tc440");
inline const QString EmpCon = QStringLiteral("EmpCon");
inline const QString FPagoCon = QStringLiteral("FPagoCon");
inline const QString EmpImp = QStringLiteral("EmpImp");
inline const QString TcEmp = QStringLiteral("TcEmp");
inline const QString CtaComision = QStringLiteral("CtaComision");
inline const QString ImpMatricula = QStringLiteral("ImpMatricula");
inline const QString Tasas = QStringLiteral("Tasas");
inline const QString ChkIva = QStringLiteral("ChkIva");
inline const QString ChkRet = QStringLiteral("ChkRet");
inline const QString TIva = QStringLiteral("TIva");
inline const QString TRet = QStringLiteral("TRet");
inline const QString PCon = QStringLiteral("PCon");
inline const QString PGes = QStringLiteral("PGes");
inline const QString PCola = QStringLiteral("PCola");
inline const QString NomRep = QStringLiteral("NomRep");
inline const QString NifRep = QStringLiteral("NifRep");
inline const QString RutaInter = QStringLiteral("RutaInter");
inline const QString NProf = QStringLiteral("NProf");
inline const QString NomProf = QStringLiteral("NomProf");
inline const QString NifProf = QStringLiteral("NifProf");
inline const QString Ciudad = QStringLiteral("Ciudad");
inline const QString CProv = QStringLiteral("CProv");

// "Emp" + company of the parent of the data folder
inline const QString PCEmp = QStringLiteral("PCEmp");

// "ConfiNotFac" (prefix: the company number when the captions are per company)
inline const QString Campo1 = QStringLiteral("Campo1");
inline const QString Campo2 = QStringLiteral("Campo2");
inline const QString Campo3 = QStringLiteral("Campo3");
inline const QString Abrir = QStringLiteral("Abrir");

// "Confi" of colabora.ini
inline const QString ColaboraEmpresa = QStringLiteral("empresa");
inline const QString ColaboraMail = QStringLiteral("mail");
inline const QString ColaboraHttp = QStringLiteral("http");
inline const QString ColaboraTel = QStringLiteral("tel");
inline const QString ColaboraPfac = QStringLiteral("pfac");

// Keys made of a company number, a year, a code or an index.
QString RutaPlantillaEmpresa(const QString& codEmpresa);  // company + "RutaPlantilla"
QString TextoTVenta(const QString& codEmpresa);           // company + "TextoTVenta"
QString PorEmpresa(const QString& codEmpresa);            // company + "PorEmpresa"
QString Comentario(int numero);                           // "Comentario" + number
QString CtaBanco(const QString& codBanco);                // "CtaBanco" + bank code
QString DgCon(const QString& ejercicio);                  // "DgCon" + working year
QString EntregaNif(const QString& codEmpresa, int indice);     // company + "Nif" + index
QString EntregaNombre(const QString& codEmpresa, int indice);  // company + "Nombre" + index
}  // namespace Clave

// ---- What absent values give -----------------------------------------------

namespace Defecto {
inline const QString RutaInf = QStringLiteral("C:\\TORNALW\\DATOS");  // proposed
inline const QString RutaCon = QStringLiteral("C:\\TORNALW\\TNCON");  // proposed
inline const QString RLog576 = QStringLiteral("C:\\AEAT\\LOG\\log576.txt");
inline const QString Ruta = QStringLiteral("C:\\Inter");
inline const QString TextoTVenta =
    QStringLiteral("Inversión del Sujeto Pasivo (Art. 84. Uno. 2º f) L IVA)");
inline const QString CodigoEmpleado = QStringLiteral("0");
inline constexpr int NormaSop = 1;
}  // namespace Defecto

// ---- Readers ------------------------------------------------------------------

// The value, or siVacio when it is empty or absent.
QString Leer(const QString& seccion, const QString& clave, const QString& fichero,
             const QString& siVacio = {});
// The leading number of the value, as numeric options are read; siVacio when
// the value is empty or absent, 0 when it starts with no number.
int LeerNumero(const QString& seccion, const QString& clave, const QString& fichero,
               int siVacio = 0);
// A scrambled key: read and unscrambled, or scrambled and written.
QString LeerCifrado(const QString& seccion, const QString& clave, const QString& fichero);
bool GrabarCifrado(const QString& seccion, const QString& clave, const QString& valor,
                   const QString& fichero);
// The server setting ("NomServidor" of the base folder's IniTor.ini) as it is
// stored: an embedded server folder inside the base folder is kept relative to
// it ("datos\servidor"), so that a copied office opens its own databases and
// not the original's; a PostgreSQL server or a folder outside the base folder
// is stored as it is. carpetaBase is the local base folder.
QString ServidorParaGuardar(const QString& servidor, const QString& carpetaBase);
// The server that a stored setting names: a relative folder lies in the base
// folder; anything else is taken as it is.
QString ServidorGuardado(const QString& valor, const QString& carpetaBase);

// The authentication kind: "AutenSql" of c:\tornalw\IniTor.ini, or of
// c:\tornalw\Zerorivu.ini when that is empty; "S" or, for anything else, "N".
QString LeerAutenSql();

// The developer's tax number as typed (the installer, the presenter window):
// into `nif` with the blanks around it dropped and upper-cased; the text of
// its refusal when it is empty, holds a blank or anything but letters and
// digits, or has not 9 characters (nothing is ever cut); empty when good.
inline QString RevisaNifDesarrollador(const QString& tecleado, QString& nif) {
  nif = tecleado.trimmed().toUpper();
  if (nif.isEmpty()) return QString::fromUtf8("Falta el NIF del desarrollador: debe tener 9 caracteres.");
  for (const QChar c : nif) {
    if (c.isSpace()) return QString::fromUtf8("El NIF del desarrollador no puede llevar espacios.");
    if (!(c >= u'A' && c <= u'Z') && !(c >= u'0' && c <= u'9'))
      return QString::fromUtf8("El NIF del desarrollador solo puede llevar letras y cifras.");
  }
  if (nif.size() > 9)
    return QString::fromUtf8("El NIF del desarrollador debe tener 9 caracteres y el tecleado tiene %1.")
        .arg(nif.size());
  if (nif.size() != 9) return QString::fromUtf8("El NIF del desarrollador debe tener 9 caracteres.");
  return {};
}

}  // namespace Configuracion
