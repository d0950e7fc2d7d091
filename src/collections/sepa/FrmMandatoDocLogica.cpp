#include "collections/sepa/FrmMandatoDocLogica.h"

#include "collections/bancos/ClsMandato.h"
#include "collections/sepa/CorreoMandatos.h"
#include "db/Database.h"
#include "foundation/Bancos.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace collections {

namespace {

constexpr int kInformacion = 64;
constexpr int kPregunta = 32;
constexpr int kSiNo = 4;
const QString kCarpetaDefecto = QStringLiteral("c:\\tornalw\\tmp");

db::Connection& bd() { return MMain::ConexionBDEmpresa(); }
QString texto(const db::Recordset& r, const char* c) { return TorRCom::TextoNoNulo(r.value(c)); }

// "(dir_sig + ' ' + dir_dom + ' N.- ' + dir_num + ' ' + dir_pis)": a missing
// part leaves the whole line empty.
QString LineaCalle(const QString& a) {
  return db::concat({a + ".dir_sig", "' '", a + ".dir_dom", "' N.- '", a + ".dir_num", "' '", a + ".dir_pis"});
}
QString LineaPoblacion(const QString& a) {
  return db::concat({a + ".dir_cpo", "' '", a + ".dir_pob", "' '", a + ".dir_pro"});
}

// Platform message boxes and the program's own go through the same seam.
int mensaje(const QString& t, int estilo = kInformacion) { return ModMsgBox::MuestraMensaje(t, estilo); }

}  // namespace

FrmMandatoDocLogica::FrmMandatoDocLogica() {
  Hoy = [] { return QDate::currentDate(); };
}

// ---------------------------------------------------------------- load

void FrmMandatoDocLogica::CreaTablaMandatoDoc() {
  if (ModSQL::ExisteTablaCadena(QStringLiteral("MandatoDoc"), QStringLiteral("CodCli"), MMain::ConexionEmpresa)) return;
  ModSQL::EjecutaCadena(QStringLiteral("CREATE TABLE MandatoDoc (CodCli INT, Ref NVARCHAR(35), Iden NVARCHAR(35), "
                                       "NomEmp NVARCHAR(50), DirEmp NVARCHAR(70), Dir1Emp NVARCHAR(50), "
                                       "PaisEmp NVARCHAR(2), NomCli NVARCHAR(50), DirCli NVARCHAR(70), "
                                       "Dir1Cli NVARCHAR(50), PaisCli NVARCHAR(2), Bic NVARCHAR(11), "
                                       "Iban NVARCHAR(34), Fecha SMALLDATETIME, Sel BIT, Mail NVARCHAR(70))"),
                        MMain::ConexionEmpresa, true);
}

void FrmMandatoDocLogica::CargaDatosEmpresa() {
  auto rs = db::pooled(MMain::ConexionEmpresas)
                .query("SELECT " + LineaCalle("dircon") + " AS Dir, " + LineaPoblacion("dircon") +
                           " AS Dir1, dircon.dir_pais FROM empresas " + ComunF::JoinDirConTipoSql("E", "dircon") +
                           " WHERE empresas.emp_cod = ?",
                       {MMain::CodEmpresa});
  if (rs->eof()) return;
  DirEmp = texto(*rs, "Dir");
  Dir1Emp = texto(*rs, "Dir1");
  PaisEmp = texto(*rs, "dir_pais").trimmed();
  QString sufijo = QStringLiteral("000");
  QString pais = PaisEmp;
  Iden = Mutilidades::IdentificadorSepa(MMain::CifEmpresa, sufijo, pais).trimmed();
  NomEmp = MMain::NomEmpresa30.trimmed();
}

// ---------------------------------------------------------------- grid

QString FrmMandatoDocLogica::SentenciaGrid(QList<QVariant>& p) const {
  p.clear();
  QString sql = "SELECT Clientes.Cli_cod, " + ComunF::NombreCompletoSql("Nombre", "DirCon") + ", " +
                LineaCalle("DirCon") + " AS Dom, " + LineaPoblacion("DirCon") +
                " AS Dom1, DirCon.dir_email, Clientes.iban, Clientes.bic, " +
                ModSQL::FechaNulaSql("MandatoDoc.fecha") +
                " AS Fecha, DirCon.dir_pais, DirCon.dir_nif, MandatoDoc.codcli, "
                "CASE WHEN MandatoDoc.sel = 1 THEN 1 ELSE 0 END AS sel, "
                "CASE WHEN MandatoDoc.codcli IS NULL OR ISNULL(MandatoDoc.ref, '') = '' THEN 'N' ELSE 'S' END AS Gen "
                "FROM Clientes " +
                ComunF::JoinDirConSql("DirCon", "C") +
                " LEFT JOIN MandatoDoc ON Clientes.cli_cod = MandatoDoc.codcli "
                "WHERE ((LEN(Clientes.iban) > 23 AND LEN(Clientes.bic) > 8) OR Clientes.cli_ban = 'CUBRIR')";
  if (CodigoCliente != 0) {
    sql += " AND Clientes.cli_cod = ?";
    p << CodigoCliente;
  } else {
    const QString pendiente = "(MandatoDoc.fecha IS NULL OR YEAR(MandatoDoc.fecha) <= 1900)";
    if (Mostrar == 0) sql += " AND " + pendiente;
    else if (Mostrar == 1) sql += " AND NOT " + pendiente;
    if (SoloMail) sql += " AND ISNULL(DirCon.dir_email, '') <> ''";
  }
  sql += " AND ISNULL(Clientes.cli_baja, '') <> 'S' ORDER BY Clientes.Cli_cod";
  return sql;
}

std::vector<FilaMandatoDoc> FrmMandatoDocLogica::Filas() const {
  QList<QVariant> p;
  // With the client's identity: a row goes only under the client read.
  auto rs = bd().query("SELECT G.*, K.Cli_RegId AS IdCliente FROM (" + SentenciaGrid(p) +
                           ") G INNER JOIN Clientes K ON K.Cli_cod = G.Cli_cod ORDER BY G.Cli_cod",
                       p);
  std::vector<FilaMandatoDoc> filas;
  for (; !rs->eof(); rs->moveNext()) {
    FilaMandatoDoc f;
    f.cliCod = rs->value("Cli_cod").toInt();
    f.nombre = texto(*rs, "Nombre");
    f.dom = texto(*rs, "Dom");
    f.dom1 = texto(*rs, "Dom1");
    f.email = texto(*rs, "dir_email").trimmed();
    f.iban = texto(*rs, "iban").trimmed();
    f.bic = texto(*rs, "bic").trimmed();
    f.pais = texto(*rs, "dir_pais").trimmed();
    f.nif = texto(*rs, "dir_nif").trimmed();
    const QDateTime d = TorRCom::FechaNoNula(rs->value("Fecha"));
    f.fecha = d.isValid() && d.date().year() > 1900 ? d.date() : QDate();
    f.sel = rs->value("sel").toInt() != 0;
    f.generado = texto(*rs, "Gen") == "S";
    f.cliente = {{QStringLiteral("Cli_RegId"), rs->value("IdCliente")}};
    filas.push_back(f);
  }
  return filas;
}

void FrmMandatoDocLogica::MarcaClientes(std::int32_t codCli) {
  progreso(QStringLiteral(" "));
  QStringList sinSitio;
  for (const FilaMandatoDoc& f : Filas()) {
    if (codCli != 0 && f.cliCod != codCli) continue;
    progreso("Marcando cliente " + QString::number(f.cliCod));
    QString aviso;
    if (!MarcaFila(f, aviso)) sinSitio << QStringLiteral("Cliente ") + QString::number(f.cliCod) + " (" +
                                             f.nombre.trimmed() + "): " + aviso;
    if (codCli != 0) break;
  }
  progreso(QString());
  // The clients whose reference has no room for the renewal are left as
  // they were, and said in one message.
  if (!sinSitio.isEmpty())
    mensaje(sinSitio.mid(0, 10).join(QStringLiteral("\n\n")) +
            (sinSitio.size() > 10 ? QStringLiteral("\n\n... (%1 clientes en total)").arg(sinSitio.size())
                                  : QString()));
}

bool FrmMandatoDocLogica::MarcaFila(const FilaMandatoDoc& f, QString& aviso) {
  // A fresh mandate for each client: a client without a register row must
  // not inherit the reference of the one before.
  ClsMandato m;
  m.Empresa = QString::number(MMain::CodEmpresa);
  m.Codigo = QString::number(f.cliCod);
  m.NifCli = f.nif;
  bool automatica = false;
  if (NuevaReferencia) {
    m.Cargar();
    // A reference with no room for the renewal prefix keeps its mandate and
    // its document row, as the mandate window keeps it.
    if (!m.CabeRenovacion()) {
      aviso = m.TextoReferenciaSinSitio();
      return false;
    }
    m.AsignarNuevaReferencia();
    if (m.Firma.isValid() && m.Firma.year() == 2009) m.Firma = QDate();
    // Against the mandate as just read: one another workstation created or
    // changed meanwhile is not written over, one it deleted not written
    // again; that client keeps its document row and is named.
    if (const QString rechazo = m.Graba(); !rechazo.isEmpty()) {
      aviso = rechazo;
      return false;
    }
  } else {
    m.CargarDatosSoporte();
    if (m.Referencia.trimmed().size() < 22) {
      m.ReferenciaAutomatica();
      automatica = true;
    }
  }
  db::Connection& c = bd();
  db::Transaction t(c);
  // The client held as the list read it: one deleted at another workstation
  // since (its code perhaps another client's now) gets no document row.
  if (const db::ParentHold h = db::holdParent(c, ComunF12::PadreCliente(f.cliCod, f.cliente)); !h) {
    aviso = h.refusal();
    return false;
  }
  if (automatica) {
    // The reference the document shows is the one the debits will carry,
    // written against the mandate as just read (the unit undone otherwise:
    // that client keeps its document row and is named).
    if (const QString rechazo = m.GrabaReferencia(c); !rechazo.isEmpty()) {
      aviso = rechazo;
      return false;
    }
  }
  if (!f.generado || !f.fecha.isValid() || ActualizaDireccion) {
    c.execute(QStringLiteral("DELETE FROM MandatoDoc WHERE codcli = ?"), {f.cliCod});
    c.execute(QStringLiteral("INSERT INTO MandatoDoc (CodCli, Ref, Iden, NomEmp, DirEmp, Dir1Emp, PaisEmp, NomCli, "
                             "DirCli, Dir1Cli, PaisCli, Bic, Iban, Fecha, Sel, Mail) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, 1, ?)"),
              {f.cliCod, m.Referencia.trimmed().left(35), Iden.left(35), NomEmp.left(50), DirEmp.left(70),
               Dir1Emp.left(50), PaisEmp.left(2), f.nombre.left(50), f.dom.left(70), f.dom1.left(50),
               f.pais.left(2), f.bic.left(11), f.iban.left(34), db::emptyDate(), f.email.left(70)});
  } else {
    c.execute(QStringLiteral("UPDATE MandatoDoc SET sel = 1, mail = ?, ref = ?, Bic = ?, Iban = ? WHERE codcli = ?"),
              {f.email.left(70), m.Referencia.left(35), f.bic.left(11), f.iban.left(34), f.cliCod});
  }
  t.commit();
  return true;
}

void FrmMandatoDocLogica::DesmarcaClientes(std::int32_t codCli) {
  if (codCli == 0) ModSQL::EjecutaCadena(QStringLiteral("UPDATE MandatoDoc SET sel = 0"), MMain::ConexionEmpresa, true);
  else bd().execute(QStringLiteral("UPDATE MandatoDoc SET sel = 0 WHERE codcli = ?"), {codCli});
}

// ---------------------------------------------------------------- options and accept

void FrmMandatoDocLogica::CambiaModoEnvio() {
  Carpeta = kCarpetaDefecto;
  QDir().mkpath(paths::local(Carpeta));
  if (ModoEnvio == 1) TipoSalida = 0;
}

bool FrmMandatoDocLogica::ValidaGeneracion(Foco& foco) {
  foco = Foco::Ninguno;
  if (MarcoCorreo())
    ModSQL::EjecutaCadena(QStringLiteral("UPDATE MandatoDoc SET sel = 0 WHERE ISNULL(mail, '') = ''"),
                          MMain::ConexionEmpresa, true);
  if (bd().query(QStringLiteral("SELECT codcli FROM MandatoDoc WHERE sel = 1"))->eof()) {
    mensaje(QStringLiteral("Debe seleccionar los clientes a los que enviar el mandato"));
    foco = Foco::Grid;
    return false;
  }
  if (MarcoExportacion()) {
    if (Carpeta.trimmed().isEmpty()) {
      mensaje(QStringLiteral("Debe especificar la carpeta de exportación"));
      foco = Foco::Carpeta;
      return false;
    }
    const QString local = paths::local(Carpeta.trimmed());
    if (!QFileInfo(local).isDir()) {
      if (mensaje(QStringLiteral("No existe la carpeta de exportación especificada.\n¿Desea crearla?"),
                  kSiNo + kInformacion) != seam::Yes) {
        Carpeta.clear();
        foco = Foco::Carpeta;
        return false;
      }
      if (!QDir().mkpath(local)) {
        mensaje(QStringLiteral("No se ha podido crear la carpeta ") + Carpeta.trimmed());
        foco = Foco::Carpeta;
        return false;
      }
    }
  }
  if (MarcoCorreo()) {
    if (Asunto.trimmed().isEmpty()) {
      mensaje(QStringLiteral("Debe especificar el asunto del correo"));
      foco = Foco::Asunto;
      return false;
    }
    if (Contenido.trimmed().isEmpty()) {
      mensaje(QStringLiteral("Debe especificar el contenido del correo"));
      foco = Foco::Contenido;
      return false;
    }
  }
  InformeMandato = Formato == 0 ? QStringLiteral("Mandato2b2.rpt") : QStringLiteral("Mandatobasico.rpt");
  return true;
}

bool FrmMandatoDocLogica::ImprimeMandatos(QWidget* padre) {
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  const bool ok = MICrystal::ImprimeInforme(QStringLiteral("Mandatodoc"), bd(), InformeMandato, true, padre);
  if (ok) AnotaFechaEnvio();
  return ok;
}

void FrmMandatoDocLogica::GeneraMandatos(bool correo) {
  auto exporta = [&](const QString& fichero) {
    return MICrystal::ExportaInforme(QStringLiteral("mandatodoc"), MMain::ConexionEmpresa, InformeMandato, {}, true,
                                     false, {}, {}, {}, {}, fichero, false);
  };
  QSet<QString> usados;
  QStringList errores;
  progreso(QStringLiteral(" "));
  if (TipoSalida == 0) {
    progreso(QStringLiteral("Generando Pdf ..."));
    const QString fichero = NombreFicheroPdf(true, {}, 0, &usados);
    // A document that could not be written goes nowhere and is not dated
    // (the export has said why).
    if (exporta(fichero)) {
      if (correo) {
        progreso(QStringLiteral("Enviando Correo ..."));
        ConfiguracionCorreo cfg = CorreoMandatos().Empresa(MMain::CodEmpresa);
        if (cfg.tipo == 0) cfg = CorreoMandatos().Usuario(MMain::CodEmpresa);
        QString error;
        if (EnviaCorreoMandato(cfg.email, fichero, error)) {
          AnotaFechaEnvio();
          progreso(QString());
          mensaje(QStringLiteral("Envío zerorivu realizado correctamente."), 0);
        } else {
          progreso(QString());
          mensaje(QStringLiteral("Envío fallido.") + "\n" + error, 0);
        }
      } else {
        AnotaFechaEnvio();
      }
    }
  } else {
    for (const FilaMandatoDoc& f : Filas()) {
      if (!f.sel) continue;
      progreso("Generando Pdf cliente " + QString::number(f.cliCod));
      DesmarcaClientes(0);
      bd().execute(QStringLiteral("UPDATE MandatoDoc SET sel = 1 WHERE codcli = ?"), {f.cliCod});
      const QString fichero = NombreFicheroPdf(false, f.nombre, f.cliCod, &usados);
      if (!exporta(fichero)) {
        errores << QStringLiteral("Cliente %1: no se ha generado el documento.").arg(f.cliCod);
        continue;
      }
      if (correo) {
        progreso(QStringLiteral("Enviando Correo ..."));
        QString error;
        if (EnviaCorreoMandato(f.email, fichero, error)) AnotaFechaEnvio(f.cliCod);
        else errores << QStringLiteral("Cliente %1: %2").arg(f.cliCod).arg(error);
      } else {
        AnotaFechaEnvio(f.cliCod);
      }
    }
  }
  progreso(QString());
  if (!correo) {
    if (seam::message(QStringLiteral("Proceso de exportación terminado.\n¿ Desea abrir la carpeta de los documentos ?"),
                      kPregunta + kSiNo) == seam::Yes)
      ComunF::AbreDocumento(paths::local(Carpeta.trimmed()));
  } else if (!errores.isEmpty()) {
    mensaje(QStringLiteral("Hay errores en el envio de correo. Los clientes que no tengan fecha de Envío no fueros "
                           "enviados") +
            "\n\n" + errores.join('\n'));
  }
}

QString FrmMandatoDocLogica::NombreFicheroPdf(bool todos, const QString& nombre, std::int32_t codCli,
                                              QSet<QString>* usados) {
  const QString carpeta = Carpeta.trimmed();
  QString base = carpeta + (carpeta.endsWith('\\') || carpeta.endsWith('/') ? "" : "\\") + "Mandato_" +
                 QString::number(MMain::CodEmpresa);
  if (!todos) {
    // Only the client's name is cleaned: the folder is the user's own.
    QString parte = nombre.left(20).trimmed();
    for (QChar c : QStringLiteral("/,\\:*?\"<>|")) parte.remove(c);
    while (parte.startsWith('.')) parte.remove(0, 1);
    base += "_" + parte;
  }
  if (base.endsWith('.')) base.chop(1);
  QString fichero = base.toUpper() + ".pdf";
  if (usados) {
    if (usados->contains(fichero)) fichero = base.toUpper() + "_" + QString::number(codCli) + ".pdf";
    usados->insert(fichero);
  }
  const QString local = paths::local(fichero);
  if (QFileInfo::exists(local)) QFile::remove(local);
  return fichero;
}

void FrmMandatoDocLogica::AnotaFechaEnvio(std::int32_t codCli) {
  QString sql = QStringLiteral("UPDATE MandatoDoc SET fecha = ? WHERE sel = 1");
  db::Params p{Hoy()};
  if (codCli != 0) {
    sql += QStringLiteral(" AND codcli = ?");
    p << codCli;
  }
  bd().execute(sql, p);
}

bool FrmMandatoDocLogica::EnviaCorreoMandato(const QString& destino, const QString& fichero, QString& error) {
  if (destino.trimmed().isEmpty()) {
    error = QStringLiteral("no hay dirección de correo.");
    return false;
  }
  const ConfiguracionCorreo cfg = CorreoMandatos().Usuario(MMain::CodEmpresa);
  if (cfg.tipo == 0) {
    error = QStringLiteral("no hay configuración de correo para enviar.");
    return false;
  }
  ClsCorreo c;
  c.De = cfg.email;
  c.ServidorSMTP = cfg.servidor;
  c.Puerto = QString::number(cfg.puerto == 0 ? 25 : cfg.puerto);
  c.Usuario = cfg.usuario;
  c.Password = cfg.password;
  c.UsarAutentificacion = true;
  c.UsarSSL = cfg.ssl;
  c.Apli = QStringLiteral("F");
  c.CodEmpresa = MMain::CodEmpresa;
  c.NomEmpresa = MMain::NomEmpresa;
  c.Para = destino.trimmed();
  c.Asunto = Asunto;
  c.Adjuntos = paths::local(fichero);
  QString cuerpo = Contenido;
  cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
  cuerpo.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
  c.Mensaje = cuerpo;
  c.AcuseRecibo = false;
  return CorreoMandatos().Envia(c, error);
}

// ---------------------------------------------------------------- listings

QString FrmMandatoDocLogica::TablaListaMandato() {
  return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("ListaMandato"));
}

bool FrmMandatoDocLogica::ListaReferencias(QWidget* padre) {
  const QString tabla = TablaListaMandato();
  ModSQL::BorraTablaCadena(tabla, MMain::ConexionEmpresa);
  const QString sql = "SELECT Clientes.Cli_cod, " + ComunF::NombreCompletoSql("Nombre", "DirCon") +
                      ", mandato.referen, " + ModSQL::FechaNulaSql("mandato.firma") +
                      " AS firma, Clientes.iban AS IBAN, Clientes.bic AS BIC FROM Clientes " +
                      ComunF::JoinDirConSql("DirCon", "C") +
                      " LEFT JOIN tornal.dbo.mandato mandato ON CAST(Clientes.cli_cod AS NVARCHAR(20)) = "
                      "mandato.codigo WHERE mandato.emp = ? AND mandato.apli = 'F' ORDER BY Clientes.Cli_cod";
  bd().execute(db::createTableAs(tabla, sql), {QString::number(MMain::CodEmpresa)});
  if (bd().query("SELECT Cli_cod FROM " + tabla)->eof()) {
    mensaje(QStringLiteral("No hay datos para el listado."));
    return false;
  }
  const bool pantalla =
      mensaje(QStringLiteral("¿Desea sacar el listado por pantalla?"), kPregunta + kSiNo) == seam::Yes;
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("empresa"));
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas,
                        QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30);
  return MICrystal::ImprimeInforme(tabla, bd(), QStringLiteral("LMandato.rpt"), pantalla, padre);
}

QString FrmMandatoDocLogica::TituloListado(int mostrar) {
  if (mostrar == 0) return QStringLiteral("LISTADO DE CLIENTES PENDIENTES DE ENVIAR MANDATO");
  if (mostrar == 1) return QStringLiteral("LISTADO DE CLIENTES CON MANDATO ENVIADO");
  return QStringLiteral("LISTADO DE CLIENTES ");
}

}  // namespace collections
