#include "traffic/platform/MExpGestMat.h"

#include "foundation/Estado.h"
#include "foundation/Mutilidades.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "traffic/platform/FormatoGA.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QFile>

namespace MExpGestMat {

namespace {
constexpr int kInformacion = 64;
}

QString TipoTasa(const QString& tasa, const QString& tramite) {
  if (tasa.isEmpty()) return tramite == "M" ? QStringLiteral("0") : QString();
  auto rs = MMain::ConexionBDEmpresa().query("SELECT Fic_Grupo, Fic_Tipo FROM FicTasas WHERE Fic_tasa = ?", {tasa});
  if (rs->eof()) {
    if (tramite == "M") return "1";
    if (tramite == "T") return "4";
    if (tramite == "N" || tramite == "B") return "6";
    return "0";
  }
  const int grupo = TorRCom::TextoNoNulo(rs->value(0)).trimmed().toInt();
  const int tipo = TorRCom::TextoNoNulo(rs->value(1)).trimmed().toInt();
  if (grupo == 1) {
    switch (tipo) {
      case 1: return "1";
      case 2: return "2";
      case 4: return "3";
      case 5: return "4";
      case 6: return "5";
      default: return "0";
    }
  }
  return grupo == 4 && tipo == 1 ? QStringLiteral("6") : QStringLiteral("0");
}

void SeparaRazonSocial(const QString& nif, QString& ape1, QString& ape2, QString& nombre, QString& razonSocial) {
  const QString n = nif.trimmed();
  const bool fisica = n.isEmpty() || n.at(0).isDigit() || Mutilidades::EsNifExtranjero(TorRCom::CortaTexto(n, 1));
  if (fisica) {
    razonSocial.clear();
    return;
  }
  razonSocial = ape1;
  ape1.clear();
  ape2.clear();
  nombre.clear();
}

QString CodigoServicio(int indice) {
  static const char* const codigos[] = {"B00", "A00", "A04", "A02", "A01", "B03", "B06", "B09", "A12",
                                        "A10", "A07", "A08", "A11", "A13", "A14", "A15", "A16", "B17",
                                        "A18", "B18", "B19", "A20", "B21", "A05", "A09"};
  if (indice < 0 || indice >= int(std::size(codigos))) return {};
  return QString::fromLatin1(codigos[indice]);
}

bool LineaLog576Coincide(const QString& matricula, std::int32_t expediente, const QString& nif,
                         const QString& bastidor, const QString& linea) {
  const QString l = linea.toUpper();
  if (TorRCom::CortaTexto(l, 3) != "576") return false;
  if (l.mid(3, 9).trimmed() != nif.toUpper()) return false;
  if (l.mid(12, 4).trimmed() != MMain::Ejercicio) return false;
  if (l.mid(16, 17).trimmed() != bastidor.toUpper()) return false;
  const QString referencia = l.mid(47, 30).trimmed();
  const int blanco = referencia.indexOf(' ');
  if (blanco < 0) return false;
  return referencia.left(blanco).trimmed() == QString::number(expediente) &&
         referencia.mid(blanco + 1).trimmed() == matricula.trimmed();
}

QString BuscaCodigoElectronico(const QString& matricula, std::int32_t expediente, std::int32_t cliente,
                               QWidget* propietario) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  auto rs = c.query("SELECT Cli_nif FROM clientes WHERE cli_cod = ?", {cliente});
  const QString nif = rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
  rs = c.query("SELECT ref_bas FROM referen WHERE ref_cod = ?", {matricula});
  const QString bastidor = rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
  if (nif.isEmpty() || bastidor.isEmpty()) {
    seam::message(QString::fromUtf8("Datos incompletos para buscar el Código Electrónico de Matriculación."),
                  kInformacion);
    return {};
  }
  const QString& ini = Configuracion::ZerorivuIni;
  QString ruta = Ficini::LeerValorIni(Configuracion::Seccion::Inifac, Configuracion::Clave::RLog576, ini);
  if (ruta.isEmpty()) ruta = Configuracion::Defecto::RLog576;
  while (!ruta.isEmpty() && !QFile::exists(paths::local(ruta))) {
    const QString carpeta = Mutilidades::EligeCarpeta(propietario, "Ruta fichero log576.txt");
    ruta = carpeta.isEmpty() ? QString() : carpeta + "\\log576.txt";
  }
  Ficini::GrabarValorIni(Configuracion::Seccion::Inifac, Configuracion::Clave::RLog576, ruta, ini);
  if (ruta.isEmpty()) return {};
  QFile f(paths::local(ruta));
  if (!f.open(QIODevice::ReadOnly)) return {};
  while (!f.atEnd()) {
    QByteArray b = f.readLine();
    while (b.endsWith('\n') || b.endsWith('\r')) b.chop(1);
    const QString linea = ansi::decode(b);
    if (LineaLog576Coincide(matricula, expediente, nif, bastidor, linea)) return linea.mid(39, 8).trimmed();
  }
  return {};
}

}  // namespace MExpGestMat

namespace MExpGestBaja {

void CompruebaCaracteresPlataforma(const QString& texto, std::uint8_t tipo, std::int32_t expediente,
                                   const QString& nif) {
  if (!texto.contains('&')) return;
  QString m = nif.isEmpty() ? "Expediente: " + QString::number(expediente) : "NIF: " + nif;
  m += "\r\n\r\n";
  m += QString::fromUtf8("En la tramitación a la plataforma no se permite el caracter [ & ] en ");
  if (tipo == 1)
    m += "el Nombre.";
  else if (tipo == 2)
    m += QString::fromUtf8("la marca del vehículo.");
  else if (tipo == 3)
    m += QString::fromUtf8("el modelo del vehículo.");
  m += "\r\n";
  FormatoGA::Aviso(m, 64, QString::fromUtf8("Tramitación Plataforma"));
}

}  // namespace MExpGestBaja
