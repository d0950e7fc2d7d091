// Tax form 620 for Castilla-La Mancha: the box file, one "documento" per
// transfer and one "casilla" per box of the form.

#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"
#include "output/MxmL.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "taxforms/Mod620Comun.h"
#include "taxforms/Mod620Ficheros.h"
#include "traffic/platform/FormatoGA.h"
#include "traffic/platform/MExpGest.h"
#include "files/FicheroSaliente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <stdexcept>

namespace Mod620 {

namespace {

constexpr int kInformacion = 64;
constexpr int kError = 16;

struct Falta : std::runtime_error {
  explicit Falta(const QString& m) : std::runtime_error(m.toStdString()), mensaje(m) {}
  QString mensaje;
};

QString txt(const db::Recordset& rs, const char* c) { return TorRCom::TextoNoNulo(rs.value(c)); }
QString izq(const QString& t, int n) { return TorRCom::CortaTexto(t, n); }
QString guardado(const db::Recordset& rs, const char* c, std::int32_t exp, const QString& parte) {
  if (rs.isNull(c)) throw Falta(FaltanDatos(exp, parte));
  return txt(rs, c);
}

void casilla(const QString& numero, const QString& valor) {
  MxmL::ElementoContenedorPlano("casilla", false);
  MxmL::ElementoPlano("numhoja", "1");
  MxmL::ElementoPlano("nombre", numero);
  MxmL::ElementoPlano("valor", valor);
  MxmL::ElementoContenedorPlano("casilla", true);
}
void siHay(const QString& numero, const QString& valor) {
  if (!valor.isEmpty()) casilla(numero, valor);
}

QString municipio(const QString& codigo) {
  const QString t = (codigo.size() > 3 ? codigo.right(3) : codigo).trimmed();
  int i = 0;
  while (i < t.size() && t.at(i).isDigit()) ++i;
  return QString::number(t.left(i).toInt());
}

QString nombre(const db::Recordset& p, const QString& nif) {
  if (nif.isEmpty() || QStringLiteral("0123456789XxYyZz").contains(nif.at(0)))
    return izq(txt(p, "dir_Ape1") + " " + txt(p, "dir_Ape2") + "," + txt(p, "dir_nom"), 60).trimmed();
  return izq(txt(p, "dir_Ape1"), 60).trimmed();
}

// Boxes of a person: the buyer from 005, the seller from 019.
void persona(const db::Recordset& p, int base, std::int32_t exp, const QString& parte) {
  auto n = [base](int desplazamiento) { return QString::number(base + desplazamiento).rightJustified(3, '0'); };
  const QString nif = guardado(p, "Dir_Nif", exp, parte);
  casilla(n(0), izq(nif, 9));
  casilla(n(1), nombre(p, nif));
  casilla(n(2), izq(txt(p, "Dir_sig"), 2));
  casilla(n(3), izq(txt(p, "Dir_dom"), 60));
  casilla(n(4), izq(txt(p, "dir_num"), 5));
  siHay(n(6), izq(txt(p, "Dir_esc"), 2));
  siHay(n(7), izq(txt(p, "Dir_pis"), 2));
  siHay(n(8), izq(txt(p, "Dir_pue"), 2));
  siHay(n(9), izq(txt(p, "Dir_tel"), 9));
  siHay(n(10), izq(txt(p, "Dir_fax"), 9));
  casilla(n(11), municipio(txt(p, "Dir_CMun")));
  casilla(n(12), izq(txt(p, "Dir_CPro"), 2));
  casilla(n(13), izq(txt(p, "Dir_cpo"), 5));
}

QString oficina() {
  const QString p = TorRCom::CortaTexto(MMain::ProvinciaEmpresa, 2);
  for (const char* c : {"02", "13", "16", "19", "45"})
    if (p == QLatin1String(c)) return "EH" + p + "01";
  return {};
}

QString claseVehiculo(const db::Recordset& v) {
  QString codigo = txt(v, "Ref_Clasif");
  if (codigo.isEmpty()) codigo = txt(v, "Ref_TVeh").rightJustified(2, '0') + "00";
  if (codigo == QLatin1String("1000")) return "TURISMO";
  if (codigo == QLatin1String("1033")) return "TODOTERRENO";
  if (codigo == QLatin1String("0400")) return "MOTOCICLETA";
  if (codigo == QLatin1String("0300")) return "SCOOTER";
  return QString::fromUtf8("OTROS VEHÍCULOS");
}

QString numeroTexto(double v) { return TorRCom::TextoNoNulo(QVariant(v)); }

QString fechaOCero(const QVariant& a, const QVariant& b) {
  QDateTime d = TorRCom::FechaNoNula(a);
  if (d == TorRCom::FechaCero()) d = TorRCom::FechaNoNula(b);
  return d.date().toString("dd/MM/yyyy");
}

QString idCM(const QString& marca, const QString& modelo, const char* columna) {
  if (modelo.size() > 64) return {};
  auto rs = MMain::ConexionPrincipal().query(
      QString("SELECT Modelo, %1 FROM VehiculosCM WHERE Marca = ?").arg(QLatin1String(columna)), {marca});
  for (; !rs->eof(); rs->moveNext())
    if (TorRCom::CortaTexto(TorRCom::TextoNoNulo(rs->value(0)), 64) == modelo) return TorRCom::TextoNoNulo(rs->value(1));
  return {};
}

// One documento; false when the case file lacks its seller (the message was
// shown), after its remaining boxes were written.
bool documento(const db::Recordset& fila, const QString& referencia) {
  const std::int32_t exp = comun620::entero(fila.value("NExp"));
  MxmL::ElementoContenedorPlano("documento", false);
  MxmL::ElementoPlano("referenciaexterna", referencia);
  MxmL::ElementoPlano("identificadormodelo", referencia);
  MxmL::ElementoPlano("version", "1");
  casilla("000", oficina());
  auto t = LeeTransferencia(exp);
  if (t->eof()) throw Falta(FaltanDatos(exp, "transferencia"));
  guardado(*t, "Trans_FPres", exp, "transferencia");
  casilla("002", TorRCom::FechaNoNula(t->value("Trans_FPres")).date().toString("dd/MM/yyyy"));
  // The buyer: the case file's client, or the dealer of a sale through one.
  QString nifVenta;
  int ndir = 0;
  if (t->isNull("Trans_NCVta") || t->isNull("Trans_NDirCV")) throw Falta(FaltanDatos(exp, "concesionario"));
  nifVenta = txt(*t, "Trans_NCVta");
  ndir = comun620::entero(t->value("Trans_NDirCV"));
  const QString parte = nifVenta == QLatin1String("0") ? QStringLiteral("cliente") : QStringLiteral("concesionario");
  auto comprador = LeePersona(comun620::entero(fila.value("Cliente")), nifVenta, std::uint8_t(ndir & 0xFF));
  if (comprador->eof()) throw Falta(FaltanDatos(exp, parte));
  const QString nifRep = txt(*comprador, "Dir_NifRep").toUpper(), nomRep = txt(*comprador, "Dir_nomRep").toUpper();
  const QString pueblo = txt(*comprador, "Dir_pob").toUpper();
  persona(*comprador, 5, exp, parte);
  bool conVendedor = true;
  auto vendedor = LeeVendedor(exp, 0);
  if (vendedor->eof()) {
    seam::message(FaltanDatos(exp, "vendedor"), kInformacion);
    conVendedor = false;
  } else {
    persona(*vendedor, 19, exp, "vendedor");
  }
  auto v = LeeVehiculo(txt(fila, "Matricula"));
  const QString vehiculo = QString::fromUtf8("vehículo");
  if (v->eof()) throw Falta(FaltanDatos(exp, vehiculo));
  casilla("047", izq(claseVehiculo(*v), 50));
  casilla("048", IdMarcaCM(txt(*v, "Ref_mar"), txt(*v, "Ref_DCHda")));
  casilla("049", IdModeloCM(txt(*v, "Ref_mar"), txt(*v, "Ref_DCHda")));
  QString potencia = numeroTexto(comun620::numero(v->value("Ref_pot")));
  if (potencia.size() <= 2) potencia += ",00";
  casilla("050", potencia);
  QString carburante = txt(*v, "Ref_com");
  carburante.replace('0', 'D').replace('1', 'G');
  if (carburante == QLatin1String("G")) casilla("051", "X");
  if (carburante == QLatin1String("D")) casilla("052", "X");
  casilla("053", numeroTexto(comun620::numero(v->value("Ref_cilin"))));
  casilla("054", izq(txt(*v, "Ref_bas"), 20));
  casilla("070", guardado(*v, "Ref_AnoFab", exp, vehiculo));
  casilla("071", fechaOCero(v->value("Ref_fcom"), v->value("Ref_mat")));
  casilla("072", MExpGest::FormateaMatricula(txt(fila, "Matricula")));
  // The tax boxes.
  const QString valor = guardado(*t, "Trans_VTasa", exp, "transferencia");
  casilla("073", "100,00");
  casilla("074", valor);
  const QString exento = txt(*t, "Trans_Exento");
  if (exento == QLatin1String("1")) {
    casilla("075", "X");
    casilla("078", CodigoExencion(txt(*t, "Trans_FLegal")));
  }
  casilla("083", valor);
  if (exento == QLatin1String("0")) {
    const double gravamen = comun620::numero(guardado(*t, "Trans_Gravamen", exp, "transferencia"));
    const QString cuota = numeroTexto(TorRCom::Redondea(comun620::numero(t->value("Trans_VTasa")) * gravamen / 100, 2));
    casilla("084", numeroTexto(gravamen));
    casilla("085", cuota);
    casilla("088", cuota);
  }
  siHay("160", nifRep);
  siHay("161", nomRep);
  if (t->isNull("Trans_Bco") && t->isNull("Trans_Cta")) throw Falta(FaltanDatos(exp, "pago"));
  casilla("A04", txt(*t, "Trans_Bco") + txt(*t, "Trans_Cta"));
  casilla("A20", izq(pueblo, 40));
  MxmL::ElementoContenedorPlano("documento", true);
  return conVendedor;
}

void descartaDocumento() {
  QTemporaryDir d;
  if (!d.isValid()) return;
  try {
    MxmL::CabeceraXml(d.filePath("descartado.xml"), "DESCARTADO");
  } catch (const std::exception&) {
  }
}

}  // namespace

QString CodigoExencion(const QString& texto) {
  struct Fila {
    const char* texto;
    const char* codigo;
  };
  static const std::array<Fila, 9> tabla{{
      {"Administraciones públicas", "101"},
      {"Entidades sin fines lucrativos", "102"},
      {"Cajas de ahorro-obra social", "103"},
      {"Instituto de España y Reales Academias", "104"},
      {"Cruz Roja Española y O.N.C.E.", "105"},
      {"Obra Pía Santos Lugares", "106"},
      {"Partidos políticos con representación parlamentaria", "107"},
      {"Sociedad conyugal", "203"},
      {"Vehículos usados, adquiridos por empresarios para su reventa", "220"},
  }};
  for (const Fila& f : tabla)
    if (texto == TorRCom::CortaTexto(QString::fromUtf8(f.texto).toUpper(), 50)) return QString::fromLatin1(f.codigo);
  return QStringLiteral("0");
}

QString IdMarcaCM(const QString& marca, const QString& modelo) { return idCM(marca, modelo, "IdMarca"); }
QString IdModeloCM(const QString& marca, const QString& modelo) { return idCM(marca, modelo, "IdModelo"); }

QString GeneraFicheroCasillas(db::Recordset& seleccion, const QString& carpeta) {
  const QString local = paths::local(carpeta);
  bool progreso = false;
  if (!paths::makeFolder(local)) {
    seam::message("No se puede crear la carpeta " + carpeta, kError);
    return {};
  }
  // What stopped runs left here, settled by the books (this file records
  // nothing in them, so one of its own left behind goes).
  if (!FormatoGA::AsientaRestos(local)) return {};
  try {
    RutComu::MuestraProgreso(true, "PREPARANDO DATOS", false);
    progreso = true;
    const QDateTime ahora = MExpGest::Ahora();
    const QString nombre = "Mod620_" + ahora.toString("yyyyMMddHHmm") + ".cm.xml";
    // Written under a private name; a file of the same minute is replaced
    // only by a whole one.
    ficheros::FicheroSaliente fichero(QDir(local).filePath(nombre), ficheros::Modo::Reemplaza);
    const QString referencia = "620_" + ahora.toString("yyyy");
    MxmL::CabeceraXml(fichero.privado(), "documentos");
    bool bien = true;
    for (; bien && !seleccion.eof(); seleccion.moveNext()) bien = documento(seleccion, referencia);
    MxmL::CierraDocumento("documentos");
    RutComu::MuestraProgreso(false, {}, true);
    progreso = false;
    if (!bien) {
      seam::message("El fichero no se ha generado. Revise los errores.", kInformacion);
      return {};
    }
    comun620::SoloPropietario(fichero.privado());
    fichero.coloca();
    seam::message("Fichero generado en: " + FormatoGA::Mostrada(fichero.destino()), 0);
    return fichero.destino();
  } catch (const ficheros::Error& e) {
    descartaDocumento();
    if (progreso) RutComu::MuestraProgreso(false, {}, true);
    seam::message(e.texto(), kError);
  } catch (const std::exception& e) {
    // The document in progress never reaches the folder.
    descartaDocumento();
    if (progreso) RutComu::MuestraProgreso(false, {}, true);
    const auto* f = dynamic_cast<const Falta*>(&e);
    seam::message(f ? f->mensaje : QString::fromUtf8(e.what()), f ? kInformacion : kError);
    if (f) seam::message("El fichero no se ha generado. Revise los errores.", kInformacion);
  }
  return {};
}

}  // namespace Mod620
