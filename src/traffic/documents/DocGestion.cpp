#include "traffic/documents/DocGestion.h"

#include "casefiles/routines/DocumentosGestion.h"
#include "foundation/ComunF12.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"

#include <QDateTime>

namespace documentos {

int IndiceLista(const QStringList& entradas, const QString& codigo, int caracteres) {
  const QString buscado = codigo.trimmed();
  if (buscado.isEmpty()) return -1;
  for (int i = 0; i < entradas.size(); ++i)
    if (entradas[i].left(caracteres).trimmed() == buscado) return i;
  return -1;
}

int DocGestionLogica::Indice(const QStringList& entradas, const QString& codigo, int caracteres) {
  return IndiceLista(entradas, codigo, caracteres);
}

DocGestionLogica::DocGestionLogica(db::Connection& empresa, QString tabla, std::vector<Columna> columnas)
    : c_(empresa), tabla_(std::move(tabla)), cols_(std::move(columnas)) {
  // The row of the document within its case file: the key after the case file.
  Tasas.Fila = [this] {
    const db::Params v = ValoresClave();
    return v.size() > 1 ? v[1].toString() : QString();
  };
}

void DocGestionLogica::PonMiembro(const QString& nombre, const QVariant& valor) {
  const QString n = nombre.toLower();
  if (n == QLatin1String("expediente")) Expediente = valor.toInt();
  else if (n == QLatin1String("matricula")) Matricula = valor.toString();
  else if (n == QLatin1String("codcli")) CodCli = valor.toString();
  else if (n == QLatin1String("tipo") || n == QLatin1String("tipotramite")) Tipo = std::uint8_t(valor.toUInt());
  else if (n == QLatin1String("pantasiga")) PantaSiga = valor.toBool();
  else if (n == QLatin1String("expesiga")) ExpeSiga = valor.toBool();
}

void DocGestionLogica::Carga() {
  // The case file as loaded: the save goes only under this same one.
  ExpedienteLeido = ComunF12::IdentidadExpediente(c_, Expediente);
  d.clear();
  leida_.clear();
  auto rs = c_.query("SELECT * FROM " + tabla_ + " WHERE " + Condicion(), ValoresClave());
  Nuevo = rs->eof();
  for (const Columna& col : cols_) {
    const QString n = QString::fromLatin1(col.nombre);
    const QVariant crudo = Nuevo ? QVariant() : rs->value(n);
    d[n] = ValorLeido(crudo, col.clase);
    if (!Nuevo) leida_.emplace_back(n, crudo);
  }
  Tag = Nuevo ? QStringLiteral("0") : TagExiste();
}

db::Record DocGestionLogica::Editada() const {
  db::Record r;
  for (const Columna& col : cols_) {
    const QString n = QString::fromLatin1(col.nombre);
    r.emplace_back(n, ValorGrabado(d.value(n), col.clase));
  }
  return r;
}

std::vector<std::pair<QString, QString>> DocGestionLogica::Titulos() const {
  std::vector<std::pair<QString, QString>> r;
  for (const Columna& col : cols_)
    if (col.titulo) r.emplace_back(QString::fromLatin1(col.nombre), QString::fromUtf8(col.titulo));
  return r;
}

bool DocGestionLogica::ValidaTasa(const QString& tasa) {
  const QString t = tasa.trimmed();
  if (t.isEmpty())
    return seam::message(QString::fromUtf8("No ha rellenado la Tasa. ¿Desea continuar de todas Formas?"), 4 + 64) ==
           seam::Yes;
  if (MComVta::CompruebaNumeroTasa(t).isEmpty())
    return seam::message(QString::fromUtf8("No se ha podido validar la Tasa. ¿Desea continuar de todas Formas?"),
                         4 + 64) == seam::Yes;
  return true;
}

namespace {
// The fee column of a document table ("Baja_Tasa"); empty when it has none.
QString ColumnaTasaDe(const QString& tabla) {
  for (const ModTasas::ColumnaTasa& c : ModTasas::ColumnasTasa())
    if (tabla.compare(QLatin1String(c.tabla), Qt::CaseInsensitive) == 0) return QString::fromLatin1(c.columna);
  return {};
}
}  // namespace

bool DocGestionLogica::Escribe(const QDate& presentacion) {
  const db::Record editada = Editada();
  const QString columnaTasa = ColumnaTasaDe(tabla_);
  db::Transaction t(c_);
  if (!columnaTasa.isEmpty()) {
    // The stock first: a fee put in the field here and taken meanwhile
    // elsewhere stops the save.
    const QString rehusada =
        Tasas.CompruebaAlGrabar(Expediente, {{tabla_ + "." + columnaTasa, texto(columnaTasa), TasaCargada, TipoTasa()}}, c_);
    if (!rehusada.isEmpty()) {
      t.rollback();
      seam::message(rehusada, 64);
      Foco = QStringLiteral("txtTasa");
      return false;
    }
  }
  // The table has no key: its lock makes the look-up and the insert one step
  // for every workstation.
  c_.lockNumbering(tabla_);
  // The case file held until the commit: one deleted meanwhile gets no document.
  if (const db::ParentHold h = db::holdParent(c_, ComunF12::PadreExpediente(Expediente, ExpedienteLeido)); !h) {
    t.rollback();
    seam::message(h.refusal(), 64);
    Foco = QStringLiteral("txtExpediente");
    return false;
  }
  const bool existe = !c_.query("SELECT 1 FROM " + tabla_ + " WHERE " + Condicion(), ValoresClave())->eof();
  if (Nuevo) {
    if (existe) {
      t.rollback();
      seam::message(QString::fromUtf8("Otro puesto ha grabado este documento del expediente mientras lo editaba. "
                                      "No se ha grabado nada; vuelva a abrir el documento."),
                    64);
      Foco = QStringLiteral("txtExpediente");
      return false;
    }
    QStringList nombres, marcas;
    db::Params v;
    for (const auto& [n, valor] : editada) {
      nombres << n;
      marcas << QStringLiteral("?");
      v << valor;
    }
    c_.execute("INSERT INTO " + tabla_ + " (" + nombres.join(',') + ") VALUES (" + marcas.join(',') + ")", v);
  } else {
    const db::RecordSave r = db::saveRecord(c_, {tabla_, Condicion(), ValoresClave()}, leida_, editada);
    if (r.outcome == db::RecordSave::Missing || r.outcome == db::RecordSave::Conflict) {
      t.rollback();
      // The fields by their captions, each once (a field of two columns).
      QStringList campos = db::captionsOf(r.conflicts, Titulos());
      campos.removeDuplicates();
      seam::message(r.outcome == db::RecordSave::Missing
                        ? QString::fromUtf8("Otro puesto ha eliminado este documento mientras lo editaba. "
                                            "No se ha grabado nada; vuelva a abrir el documento.")
                        : db::textoModificadoPorOtro(QStringLiteral("El documento"), campos),
                    64);
      Foco = QStringLiteral("txtExpediente");
      return false;
    }
  }
  ComunF12::GrabaFechaPresentacion(c_, Expediente, presentacion, PantaSiga, ExpeSiga);
  // The fee the stored row named, or this window took, that it no longer names.
  if (!columnaTasa.isEmpty()) Tasas.SueltaAlGrabar(Expediente, {TasaCargada}, c_);
  t.commit();
  Tasas.Grabado();
  return true;
}

bool DocGestionLogica::Borra(int icono) {
  if (seam::message(QString::fromUtf8("Está a punto de eliminar la Gestión actual ¿Desea Continuar?"), icono) !=
      seam::Yes)
    return false;
  db::Transaction t(c_);
  c_.lockNumbering(QStringLiteral("FicTasas"));
  // The fee the stored row names goes back to the stock with it, and one
  // this window took.
  ModTasas::BorraDocumento(tabla_, Condicion(), ValoresClave(), Expediente, c_);
  Tasas.SueltaAlGrabar(Expediente, {}, c_);
  ComunF12::GrabaFechaPresentacion(c_, Expediente, QDate(), PantaSiga, ExpeSiga);
  t.commit();
  Tasas.Grabado();
  Tag = QStringLiteral("0");
  return true;
}

bool DocGestionLogica::PuedeSalir(const QString& tasaEnCampo) {
  if (!ModTasas::AvisoTasaSinGrabar(tasaEnCampo, TasaCargada, Expediente, Nuevo, c_)) return false;
  Tasas.Deja(Expediente, c_);
  return true;
}

}  // namespace documentos
