#include "traffic/platform/MExpGestSolDatos.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"
#include "output/MxmL.h"
#include "parties/clsDirConBrelt.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/FormatoGA.h"
#include "files/FicheroSaliente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <exception>
#include <stdexcept>

namespace MExpGestSolDatos {

namespace {
constexpr int kEstiloOk = 0;
constexpr int kEstiloError = 16;

void hoja(const char* nombre, const QString& valor) {
  MxmL::ElementoIndentado(QString::fromLatin1(nombre), ValorHoja(valor), false);
}
void abre(const char* nombre) { MxmL::ElementoContenedor(QString::fromLatin1(nombre), false); }
void cierra(const char* nombre) { MxmL::ElementoContenedor(QString::fromLatin1(nombre), true); }

QString columna(const db::Recordset& rs, const char* nombre) {
  return TorRCom::TextoNoNulo(rs.value(QString::fromLatin1(nombre)));
}

// From the clock's second on, the first name nobody holds is created empty
// (the writer later puts the whole file in its place).
// The candidates for the file's name: from the clock's second on, an hour
// of seconds; the run takes the first one nobody holds.
QStringList nombresCandidatos(const QString& carpeta) {
  QStringList r;
  QDateTime momento = MExpGest::Ahora();
  for (int i = 0; i < 3600; ++i, momento = momento.addSecs(1))
    r << QDir(carpeta).filePath(NombreFicheroSolicitudes(QStringLiteral("Antecedentes"), momento));
  return r;
}

// The case files of the selection that carry the export desk's mark: the
// run takes each of them (the mark cleared by a conditional update) and
// leaves out one another run took meanwhile.
// Whether the request's case file carried its export mark when selected:
// the selection's MarcaSel, or, for a selection without it, the mark it has
// now in the run's unit.
bool marcadaAlSeleccionar(const db::Recordset& rs, std::int32_t expediente) {
  const int i = rs.fieldIndex(QStringLiteral("MarcaSel"));
  if (i >= 0) return TorRCom::NumeroNoNulo(rs.value(i)).toInt() == 1;
  auto m = MMain::ConexionBDEmpresa().query(QStringLiteral("SELECT Marca FROM Expedien WHERE Exp_num = ?"), {expediente});
  return !m->eof() && TorRCom::NumeroNoNulo(m->value(0)).toInt() == 1;
}

// The writer drops a document that another header replaces before it is
// closed: the replacement goes into a private folder that goes at once.
void descartaDocumento() {
  QTemporaryDir d;
  if (!d.isValid()) return;
  try {
    MxmL::CabeceraXmlSinCodificacion(d.filePath("descartado.xml"), QStringLiteral("descartado"));
  } catch (const std::exception&) {
  }
}
}  // namespace

QString ValorHoja(const QString& valor) {
  const QString escapado = MxmL::EscapaTexto(valor);
  QString r;
  r.reserve(escapado.size());
  for (char32_t c : escapado.toUcs4()) {
    if (c < 0x80) r += QChar(char16_t(c));
    else r += QStringLiteral("&#") + QString::number(quint32(c)) + QLatin1Char(';');
  }
  return r;
}

QString NombreFicheroSolicitudes(const QString& prefijo, const QDateTime& momento) {
  const QDateTime m = momento.isValid() ? momento : MExpGest::Ahora();
  return prefijo + "_" + m.toString(QStringLiteral("yyyyMMddHHmmss")) + ".xml";
}

void AbreFicheroSolicitudes(const QString& fichero, const QString& carpeta) {
  MxmL::CabeceraXmlSinCodificacion(QDir(carpeta).filePath(fichero), QStringLiteral("lote"));
}

void EscribeGestor(const QString& numeroProfesional) {
  abre("gestor");
  abre("datosgestor");
  hoja("numerotrafico", numeroProfesional);
  cierra("datosgestor");
  cierra("gestor");
}

void EscribeVehiculo(const QString& matricula, const QString& bastidor) {
  abre("vehiculo");
  abre("identificacion");
  if (!matricula.isEmpty()) {
    abre("matriculacion");
    hoja("matricula", matricula);
    cierra("matriculacion");
  } else {
    abre("descripcionvehiculo");
    hoja("bastidor", bastidor);
    cierra("descripcionvehiculo");
  }
  cierra("identificacion");
  cierra("vehiculo");
}

void EscribeSolicitante(std::int32_t expediente) {
  QString nif, nombre, ape1, ape2, razon;
  {
    auto rs = MMain::ConexionBDEmpresa().query(
        QStringLiteral("SELECT Clientes.cli_nif, Clientes.cli_nom, Clientes.cli_ape1, Clientes.cli_ape2, "
                       "Clientes.cli_raz FROM Clientes INNER JOIN Expedien ON Clientes.cli_cod = Expedien.exp_cli "
                       "WHERE Expedien.exp_num = ?"),
        {expediente});
    if (!rs->eof()) {
      nif = TorRCom::TextoNoNulo(rs->value(0));
      nombre = TorRCom::TextoNoNulo(rs->value(1));
      ape1 = TorRCom::TextoNoNulo(rs->value(2));
      ape2 = TorRCom::TextoNoNulo(rs->value(3));
      razon = TorRCom::TextoNoNulo(rs->value(4));
    }
  }
  // The register's natural-person mark of the person (its main address
  // first); no person in the register writes the legal-person block.
  bool fisica = false;
  if (!nif.trimmed().isEmpty()) {
    auto rs = MMain::ConexionPrincipal().query(
        QStringLiteral("SELECT dir_pais, Dir_Nie, Dir_PF, Dir_TipNif FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? "
                       "ORDER BY COALESCE(Dir_Prin, '') DESC, Dir_NDir"),
        {nif.trimmed()});
    if (!rs->eof()) {
      clsDirConBrelt p;
      p.Pais = TorRCom::TextoNoNulo(rs->value(0));
      p.Nie = TorRCom::TextoNoNulo(rs->value(1));
      p.PF = TorRCom::TextoNoNulo(rs->value(2));
      p.TipNif = TorRCom::TextoNoNulo(rs->value(3));
      p.CompruebaPersonaFisica(false);
      fisica = p.PF == QLatin1String("S");
    }
  }
  abre("solicitante");
  abre("datospersona");
  if (fisica) {
    abre("fisica");
    hoja("documentoid", nif);
    hoja("nombre", nombre);
    hoja("apellido1", ape1);
    hoja("apellido2", ape2);
    cierra("fisica");
  } else {
    abre("juridica");
    hoja("cif", nif);
    hoja("razonsocial", razon);
    cierra("juridica");
  }
  cierra("datospersona");
  cierra("solicitante");
}

QString ExportaSolicitudesDatos(db::Recordset& solicitudes, const QString&, const QString&, const QString&,
                                const QString& numeroProfesional, const QString&, const QString&,
                                const QString& carpeta) {
  const QString local = paths::local(carpeta);
  if (!QFileInfo(local).isDir() && !QDir().mkpath(local)) {
    seam::message("No se puede crear la carpeta " + carpeta, kEstiloError);
    return {};
  }
  // What stopped runs left here, settled by the books before this one writes.
  if (!FormatoGA::AsientaRestos(local)) return {};
  bool progreso = false;
  try {
    RutComu::MuestraProgreso(true, QStringLiteral("PREPARANDO DATOS"), false);
    progreso = true;
    const std::unique_ptr<ficheros::FicheroSaliente> fichero = ficheros::ReservaPrimerLibre(nombresCandidatos(local));
    int dejados = 0, tomados = 0;
    {
      db::Transaction t(MMain::ConexionBDEmpresa());
      MxmL::CabeceraXmlSinCodificacion(fichero->privado(), QStringLiteral("lote"));
      for (; !solicitudes.eof(); solicitudes.moveNext()) {
        const std::int32_t expediente = TorRCom::NumeroNoNulo(solicitudes.value(QStringLiteral("NExp"))).toInt();
        // A request selected by its export mark is taken by that mark inside
        // the unit: one another workstation sent meanwhile is left out and
        // counted. One handed in unmarked is written as it is.
        if (marcadaAlSeleccionar(solicitudes, expediente)) {
          if (MMain::ConexionBDEmpresa().execute(
                  QStringLiteral("UPDATE Expedien SET Marca = 0 WHERE Exp_num = ? AND Marca = 1"), {expediente}) == 0) {
            ++dejados;
            continue;
          }
          ++tomados;
        }
        abre("informe");
        hoja("numerodocumento", QString::number(expediente));
        hoja("tasa", columna(solicitudes, "Sol_tasa"));
        hoja("motivo", columna(solicitudes, "Sol_PrimDat"));
        EscribeGestor(numeroProfesional);
        EscribeVehiculo(columna(solicitudes, "Sol_SegDat"), columna(solicitudes, "Sol_TerDat"));
        EscribeSolicitante(expediente);
        cierra("informe");
      }
      MxmL::CierraDocumento(QStringLiteral("lote"));
      if (dejados > 0 && tomados == 0) throw FormatoGA::TodosTomados(dejados);
      fichero->anota(MMain::ConexionBDEmpresa(), QStringLiteral("SolDatos"));
      t.commit();
    }
    RutComu::MuestraProgreso(false, {}, true);
    progreso = false;
    try {
      fichero->coloca(MMain::ConexionBDEmpresa());
    } catch (const ficheros::Error& error) {
      seam::message(error.texto(), kEstiloError);
      return {};
    }
    QString texto = "Fichero generado en: " + FormatoGA::Mostrada(fichero->destino());
    if (dejados > 0)
      texto += QString::fromUtf8("\r\n\r\nExpedientes en el fichero: ") + QString::number(tomados) +
               QString::fromUtf8(". Tomados por otra ejecución y no incluidos: ") + QString::number(dejados) + ".";
    seam::message(texto, kEstiloOk);
    return fichero->destino();
  } catch (const ficheros::Error& error) {
    if (progreso) RutComu::MuestraProgreso(false, {}, true);
    seam::message(error.texto(), kEstiloError);
    return {};
  } catch (const std::exception& error) {
    descartaDocumento();
    if (progreso) RutComu::MuestraProgreso(false, {}, true);
    seam::message(QString::fromUtf8(error.what()), FormatoGA::EstiloDe(error));
    return {};
  }
}

}  // namespace MExpGestSolDatos
