// Tax form 620 as the key/value text file of the agents' platform: a record
// of five blocks per transfer, the record count, the end key, and in front
// of it all the "SIGA98" control over every other line.

#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "output/TextoPlano.h"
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
#include <cmath>
#include <memory>
#include <stdexcept>

namespace Mod620 {

namespace {

constexpr int kInformacion = 64;
constexpr int kError = 16;

// A case file whose rows cannot make a record: the message says which.
struct Falta : std::runtime_error {
  explicit Falta(const QString& m) : std::runtime_error(m.toStdString()), mensaje(m) {}
  QString mensaje;
};

QString txt(const db::Recordset& rs, const char* c) { return TorRCom::TextoNoNulo(rs.value(c)); }
QString izq(const QString& t, int n) { return TorRCom::CortaTexto(t, n); }
QString der(const QString& t, int n) { return t.size() > n ? t.right(n) : t; }

// A value the record cannot do without.
QString guardado(const db::Recordset& rs, const char* c, std::int32_t exp, const QString& parte) {
  if (rs.isNull(c)) throw Falta(FaltanDatos(exp, parte));
  return txt(rs, c);
}

bool esNumero(const QString& t, double* valor = nullptr) {
  bool ok = false;
  const double d = QString(t).trimmed().replace(',', '.').toDouble(&ok);
  if (ok && valor) *valor = d;
  return ok && !t.trimmed().isEmpty();
}

// Val() of the last three characters of a municipality code.
QString municipio(const QString& codigo) {
  const QString t = der(codigo, 3).trimmed();
  int i = 0;
  while (i < t.size() && t.at(i).isDigit()) ++i;
  return QString::number(t.left(i).toInt());
}

std::uint8_t byte(double v) { return std::uint8_t(v < 0 || v > 255 ? 0 : int(v)); }

QString decimal(double v) {
  QString t = QString::number(TorRCom::Redondea(v, 6), 'f', 6);
  while (t.endsWith('0') && t.indexOf('.') < t.size() - 3) t.chop(1);
  if (t == "-0.00") t = "0.00";
  return t.replace('.', ',');
}

class Registro {
 public:
  Registro(QStringList& l, const QString& nif, const QString& desarrollador, const QDate& hoy)
      : l_(l), nif_(nif), desarrollador_(desarrollador), hoy_(hoy) {}

  void escribe(const db::Recordset& fila) {
    exp_ = comun620::entero(fila.value("NExp"));
    cabecera();
    adquirente(fila);
    transmitente();
    presentador();
    vehiculo(fila);
    impuesto();
  }

 private:
  void campo(const QString& clave, const QVariant& valor, const char* tipo) {
    l_ << ClaveValor(clave, valor, QString::fromLatin1(tipo));
  }

  void cabecera() {
    campo("TIPOREGISTRO", "2", "T");
    campo("NIFGESTORIA", izq(nif_, 9), "T");
    campo("FECHACREACION", QDateTime(hoy_, QTime(0, 0)), "F");
    campo("IDFABRICANTE", desarrollador_, "T");
    campo("Registro", QString(), "T");
    campo("NUMDOCUMENTO", izq(desarrollador_ + izq(nif_, 9) + QString::number(exp_), 30), "T");
    campo("ORGANISMO", 3, "E");
    campo("DEVENGO", QDateTime(hoy_, QTime(0, 0)), "F");
    campo("TIPOMEDIOTRANSPORTE", "V", "T");
  }

  // The fields of a person of the register; the transferor writes an empty
  // street number as 0 and its postcode whole.
  void persona(const db::Recordset& p, const QString& sufijo, const QString& parte, bool esTransmitente) {
    const QString s = sufijo;
    campo("DNINIF" + s, izq(guardado(p, "Dir_Nif", exp_, parte), 9), "T");
    campo("Apellido1" + s, izq(guardado(p, "dir_Ape1", exp_, parte), 70), "T");
    campo("Apellido2" + s, izq(guardado(p, "dir_Ape2", exp_, parte), 25), "T");
    campo("Nombre" + s, izq(guardado(p, "dir_nom", exp_, parte), 25), "T");
    campo("SiglasDireccion" + s, txt(p, "Dir_sig"), "T");
    campo("Direccion" + s, izq(txt(p, "Dir_dom"), 50), "T");
    campo("Numero" + s,
          izq(esTransmitente ? TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(p.value("dir_num"))) : txt(p, "dir_num"), 5),
          "T");
    campo("Escalera" + s, izq(txt(p, "Dir_esc"), 5), "T");
    campo("Piso" + s, izq(txt(p, "Dir_pis"), 5), "T");
    campo("Puerta" + s, izq(txt(p, "Dir_pue"), 5), "T");
    campo("Municipio" + s, municipio(txt(p, "Dir_CMun")), "E");
    campo("Provincia" + s, izq(NombreProvincia(byte(comun620::numero(p.value("Dir_CPro")))), 20), "T");
    campo("CP" + s, esTransmitente ? txt(p, "Dir_cpo") : izq(txt(p, "Dir_cpo"), 5), "T");
    campo("Telefono" + s, izq(txt(p, "Dir_tel"), 9), "T");
  }

  void adquirente(const db::Recordset& fila) {
    auto t = MMain::ConexionBDEmpresa().query("SELECT Trans_NCVta, Trans_NDirCV FROM DocTrans WHERE Trans_Exp = ?",
                                              {exp_});
    QString nif;
    int ndir = 0;
    if (!t->eof()) {
      if (t->isNull("Trans_NCVta") || t->isNull("Trans_NDirCV")) throw Falta(FaltanDatos(exp_, "concesionario"));
      nif = txt(*t, "Trans_NCVta");
      ndir = comun620::entero(t->value("Trans_NDirCV"));
    }
    const QString parte = nif == QLatin1String("0") ? QStringLiteral("cliente") : QStringLiteral("concesionario");
    auto p = LeePersona(comun620::entero(fila.value("Cliente")), nif, byte(ndir));
    if (p->eof()) throw Falta(FaltanDatos(exp_, parte));
    persona(*p, "ADQ", parte, false);
  }

  void transmitente() {
    auto p = LeeVendedor(exp_, 0);
    if (p->eof()) throw Falta(FaltanDatos(exp_, "vendedor"));
    persona(*p, "TRANS", "vendedor", true);
  }

  void presentador() {
    auto p = LeePresentador();
    if (p->eof()) throw Falta(FaltanDatos(exp_, "presentador"));
    const QString cif = txt(*p, "Rep_cif");
    QString nombre = txt(*p, "Rep_nom"), ape1, ape2, nom;
    SeparaNombre(nombre, cif, ape1, ape2, nom);
    const QString puerta = guardado(*p, "REP_PUE", exp_, "presentador");
    campo("DNINIFPRES", izq(cif, 9), "T");
    campo("Apellido1PRES", izq(ape1, 70), "T");
    campo("Apellido2PRES", izq(ape2, 25), "T");
    campo("NombrePRES", izq(nom, 25), "T");
    campo("SiglasDireccionPRES", txt(*p, "Rep_sig"), "T");
    campo("DireccionPRES", izq(txt(*p, "Rep_dir"), 50), "T");
    campo("NumeroPRES", izq(txt(*p, "Rep_num"), 5), "T");
    campo("EscaleraPRES", izq(txt(*p, "REP_ESC"), 5), "T");
    campo("PisoPRES", izq(txt(*p, "REP_PIS"), 5), "T");
    campo("PuertaPRES", izq(puerta, 5), "T");
    campo("ProvinciaPRES", izq(NombreProvincia(byte(comun620::numero(p->value("REP_CPRO")))), 20), "T");
    campo("CPPRES", izq(TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(p->value("REP_CPOS"))), 5), "T");
    campo("TelefonoPRES", izq(txt(*p, "REP_TEL"), 9), "T");
  }

  void vehiculo(const db::Recordset& fila) {
    const QString placa = txt(fila, "Matricula");
    auto v = LeeVehiculo(placa);
    if (v->eof()) return;
    const QString vehiculo = QString::fromUtf8("vehículo");
    const QString clasif = guardado(*v, "Ref_Clasif", exp_, vehiculo);
    const QString combustible = guardado(*v, "Ref_com", exp_, vehiculo);
    campo("TipoMT", TipoVehiculoImp(TextoPlano::FormatoValor(clasif, "0000")), "T");
    QDateTime matriculado = TorRCom::FechaNoNula(v->value("Ref_fcom"));
    if (matriculado == TorRCom::FechaCero()) matriculado = TorRCom::FechaNoNula(v->value("Ref_mat"));
    campo("FechaMatriculacionMT", matriculado, "F");
    campo("MatriculaMT", izq(MExpGest::FormateaMatricula(placa), 9), "T");
    campo("MarcaMT", izq(txt(*v, "Ref_mar"), 50), "T");
    campo("ModeloMT", izq(txt(*v, "Ref_DCHda"), 75), "T");
    campo("CaracteristicasMT", izq(txt(*v, "Ref_des"), 75), "T");
    campo("CilindrosMT", txt(*v, "Ref_cil"), "E");
    campo("PotenciaFiscalMT", txt(*v, "Ref_pot"), "D");
    campo("CarburanteMT", MExpGest::CodigoCarburante(byte(comun620::numero(combustible)), "R"), "T");
    campo("CilindradaMT", txt(*v, "Ref_cilin"), "E");
    campo("BastidorMT", izq(txt(*v, "Ref_bas"), 21), "T");
  }

  void impuesto() {
    auto t = LeeTransferencia(exp_);
    if (t->eof()) throw Falta(FaltanDatos(exp_, "transferencia"));
    const double exento = comun620::numero(t->value("Trans_Exento"));
    const double noSujeto = comun620::numero(t->value("Trans_NSujeto"));
    const double valor = comun620::numero(t->value("Trans_Valor"));
    const double tasa = comun620::numero(t->value("Trans_VTasa"));
    const double gravamen = comun620::numero(t->value("Trans_Gravamen"));
    // Cents as whole numbers: 12.1 euros are 1210 cents, never 1209.99...
    const double primerAno = TorRCom::Redondea(valor * 100, 0), actual = TorRCom::Redondea(tasa * 100, 0);
    campo("Exento", exento == 1 ? "Si" : "No", "T");
    campo("NoSujeto", exento == 0 && noSujeto == 1 ? "Si" : "No", "T");
    if (exento == 1 || noSujeto == 1)
      campo("FundamentoBeneficioFiscal", CodigoFundamentoLegal(txt(*t, "Trans_FLegal"), "M"), "T");
    campo(QString::fromUtf8("Valorfiscal1ErAño"), primerAno, "E");
    campo("PorcentajeReduccionAnual",
          PorcentajeDepreciacion(MExpGest::RellenaCeros(QString::number(qlonglong(primerAno)), 11),
                                 QString::number(qlonglong(actual))),
          "D");
    campo("ValorContratoComVen", actual, "E");
    campo("PorcentajeAdquisicion", "100,00", "D");
    campo("BaseImponible", actual, "E");
    campo("TipoGravamen", gravamen, "D");
    const double cuota = TorRCom::Redondea(TorRCom::Redondea(tasa * gravamen / 100, 2) * 100, 0);
    campo("CUOTATRIBUTARIA", cuota, "E");
    campo("TOTALAINGRESAR", exento == 1 ? 0.0 : cuota, "E");
    const QString banco = txt(*t, "Trans_Bco"), cuenta = txt(*t, "Trans_Cta");
    if ((banco + cuenta).size() == 20) {
      campo("Entidad", izq(banco, 4), "T");
      campo("Oficina", der(banco, 4), "T");
      campo("digitos", izq(cuenta, 2), "T");
      campo("Cuenta", der(cuenta, 10), "T");
      campo("NIFTitularCuenta", izq(txt(*t, "Trans_NifTit"), 9), "T");
    }
  }

  QStringList& l_;
  QString nif_, desarrollador_;
  QDate hoy_;
  std::int32_t exp_ = 0;
};

// The candidates for the file's name: from the clock's minute on, a day of
// minutes; the run takes the first one nobody holds, so no written file with
// stamped transfers is ever replaced.
QStringList nombresCandidatos(const QString& carpetaLocal) {
  QStringList r;
  QDateTime momento = MExpGest::Ahora();
  for (int i = 0; i < 1440; ++i, momento = momento.addSecs(60))
    r << QDir(carpetaLocal).filePath("Mod620_" + momento.toString("yyyyMMddHHmm") + ".imp.txt");
  return r;
}

}  // namespace

float ControlSiga98(const QStringList& lineas) {
  const QByteArray bytes = TextoPlano::Bytes(lineas);
  // The characters of the lines, line ends not counted.
  float s = 0;
  for (const QString& l : lineas) s = s + float(TextoPlano::Bytes({l}).size() - 2);
  if (s <= 0) return 0;
  const std::int32_t divisor = std::int32_t(s);
  float c = 0, k = 0;
  for (char ch : bytes) {
    if (ch == '\r' || ch == '\n') continue;
    k = k + 1.0f;
    const float p = float(unsigned(static_cast<unsigned char>(ch))) * k;
    const std::int32_t resto = std::int32_t(p) % divisor;
    c = c + float(resto < 0 ? resto + divisor : resto);
  }
  return c;
}

QStringList ClaveValor(const QString& clave, const QVariant& valor, const QString& tipo) {
  QString v;
  if (tipo == QLatin1String("F")) {
    v = comun620::fecha(valor);
  } else if (tipo == QLatin1String("E")) {
    v = TorRCom::TextoNoNulo(valor);
    double d = 0;
    if (esNumero(v, &d)) v = QString::number(qlonglong(TorRCom::Redondea(d, 0)));
  } else if (tipo == QLatin1String("D")) {
    v = TorRCom::TextoNoNulo(valor);
    double d = 0;
    if (esNumero(v, &d)) v = decimal(d);
  } else {
    v = TorRCom::TextoNoNulo(valor);
  }
  // A line break or any other control character stored in a value (a name
  // pasted with its CR LF) would start a new line: it goes as a blank.
  return {clave.toUpper(), ansi::blankControls(v).toUpper()};
}

QString TipoVehiculoImp(const QString& clasificacion) {
  const QString dos = clasificacion.left(2);
  if (dos == QLatin1String("10")) return clasificacion.right(2) == QLatin1String("33") ? "X" : "T";
  if (dos == QLatin1String("03")) return "S";
  if (dos == QLatin1String("04")) return "M";
  return "T";
}

QString NombreProvincia(std::uint8_t codigo) {
  auto rs = db::pooled(MMain::ConexionCOMUN)
                .query("SELECT Des FROM Provincias WHERE Cod = ?",
                       {QString::number(codigo).rightJustified(2, '0')});
  return rs->eof() ? QStringLiteral("LUGO") : TorRCom::TextoNoNulo(rs->value(0));
}

QString GeneraFicheroImp(db::Recordset& seleccion, const QString& nif, const QString& carpeta) {
  if (const QString falta = MExpGest::CompruebaNifDesarrollador(); !falta.isEmpty()) {
    seam::message(falta, kInformacion);
    return {};
  }
  if (seleccion.rowCount() - std::max(0L, seleccion.absolutePosition() - 1) > kMaxRegistrosImp) {
    seam::message(QString::fromUtf8("El fichero del modelo 620 admite como mucho 32.767 expedientes. "
                                    "Reduzca la selección."),
                  kInformacion);
    return {};
  }
  const QString local = paths::local(carpeta);
  if (!paths::makeFolder(local)) {
    seam::message("No se puede crear la carpeta " + carpeta, kError);
    return {};
  }
  // What stopped runs left here, settled by the books before this one writes.
  if (!FormatoGA::AsientaRestos(local)) return {};
  try {
    const comun620::Estados estados = comun620::LeeEstados(seleccion);
    const std::unique_ptr<ficheros::FicheroSaliente> fichero = ficheros::ReservaPrimerLibre(nombresCandidatos(local));
    int cuenta = 0, dejados = 0;
    {
      db::Transaction t(MMain::ConexionBDEmpresa());
      QStringList lineas;
      Registro r(lineas, nif, MExpGest::NifDesarrollador(), MExpGest::Ahora().date());
      for (; !seleccion.eof(); seleccion.moveNext()) {
        // Taken first, by the state it was selected with: one another
        // workstation sent meanwhile is left out and counted.
        if (!comun620::SellaEnviada(seleccion, estados)) {
          ++dejados;
          continue;
        }
        r.escribe(seleccion);
        ++cuenta;
      }
      if (cuenta == 0 && dejados > 0) throw FormatoGA::TodosTomados(dejados);
      lineas << ClaveValor("NUMREGISTROS", cuenta, "E") << ClaveValor("FINDEFICHERO", QString(), "T");
      QStringList contenido = ClaveValor("SIGA98", double(ControlSiga98(lineas)), "E");
      contenido << lineas;
      fichero->escribe(TextoPlano::Bytes(contenido));
      comun620::SoloPropietario(fichero->privado());
      fichero->anota(MMain::ConexionBDEmpresa(), QStringLiteral("Mod620"));
      t.commit();
    }
    try {
      fichero->coloca(MMain::ConexionBDEmpresa());
    } catch (const ficheros::Error& error) {
      seam::message(error.texto(), kError);
      return {};
    }
    QString texto = "Fichero generado en: " + FormatoGA::Mostrada(fichero->destino());
    if (dejados > 0)
      texto += QString::fromUtf8("\r\n\r\nExpedientes en el fichero: ") + QString::number(cuenta) +
               QString::fromUtf8(". Tomados por otra ejecución y no incluidos: ") + QString::number(dejados) + ".";
    seam::message(texto, 0);
    return fichero->destino();
  } catch (const Falta& f) {
    seam::message(f.mensaje, kInformacion);
  } catch (const ficheros::Error& e) {
    seam::message(e.texto(), kError);
  } catch (const std::exception& e) {
    seam::message(QString::fromUtf8(e.what()), FormatoGA::EstiloDe(e));
  }
  return {};
}

}  // namespace Mod620
