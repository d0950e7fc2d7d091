#include "collections/bancos/ClsMandato.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ui/binding/ModCtrl1.h"

namespace collections {

namespace {
db::Connection& tornal() { return db::pooled(MMain::ConexionComun); }
const QDate kFechaVacia(1900, 1, 1);
QVariant firma(const QDate& f) { return f.isValid() ? f : kFechaVacia; }
}  // namespace

QString ClsMandato::Automatica(const QString& empresa, const QString& codigo, const QString& nif) {
  QString n = nif;
  n.replace(QChar(u'Ñ'), QLatin1Char('N'));
  return ("0000" + empresa).right(4) + "/" + ("000000" + codigo).right(6) + "/F/" + n;
}

QString ClsMandato::IncrementaPrefijo(const QString& referencia) {
  if (referencia.size() >= 3 && referencia.at(2) == QLatin1Char('/')) {
    const int n = referencia.left(2).toInt() + 1;
    return ("00" + QString::number(n)).right(2) + "/" + referencia.mid(3);
  }
  return "01/" + referencia;
}

bool ClsMandato::Cargar() {
  // The client as read now: a mandate saved later goes only under this same
  // client, never under another one given its code meanwhile.
  db::Connection& empresa = MMain::ConexionBDEmpresa();
  clienteLeido_ = empresa.isOpen() ? ComunF12::IdentidadCliente(empresa, Codigo.toLongLong()) : db::Record{};
  auto rs = tornal().query(
      QStringLiteral("SELECT Emp, Codigo, Firma, Referen FROM Mandato WHERE emp = ? AND codigo = ? AND apli = 'F'"),
      {Empresa, Codigo});
  if (rs->eof()) return false;
  const QDateTime f = TorRCom::FechaNoNula(rs->value("Firma"));
  Firma = (f.isValid() && f.date().year() > 1900) ? f.date() : QDate();
  Referencia = TorRCom::TextoNoNulo(rs->value("Referen"));
  cargado_ = true;
  firmaLeida_ = rs->value("Firma");
  referenciaLeida_ = Referencia;
  firmaCargada_ = Firma;
  referenciaCargada_ = Referencia;
  return true;
}

db::RecordSave ClsMandato::guarda(db::Connection& c, const QString& tabla) {
  // A date left as loaded keeps the stored form of "unsigned".
  const QVariant fecha = cargado_ && Firma == firmaCargada_ ? firmaLeida_ : firma(Firma);
  db::Record leida;
  if (cargado_) leida = {{QStringLiteral("Firma"), firmaLeida_}, {QStringLiteral("Referen"), referenciaLeida_}};
  const db::RecordSave r = db::saveRecord(
      c, {tabla, QStringLiteral("emp = ? AND apli = 'F' AND Codigo = ?"), {Empresa, Codigo}}, leida,
      {{QStringLiteral("Firma"), fecha}, {QStringLiteral("Referen"), Referencia}});
  if (r.outcome == db::RecordSave::Written || r.outcome == db::RecordSave::Unchanged) {
    cargado_ = true;
    firmaLeida_ = fecha;
    referenciaLeida_ = Referencia;
    firmaCargada_ = Firma;
    referenciaCargada_ = Referencia;
  }
  return r;
}

namespace {
// A refused save's text, the fields as the mandate window captions them.
QString TextoRechazo(const QString& codigo, db::RecordSave r) {
  r.conflicts = db::captionsOf(r.conflicts, {{QStringLiteral("Firma"), QStringLiteral("Fecha de firma")},
                                             {QStringLiteral("Referen"), QStringLiteral("Referencia")}});
  return ModCtrl1::TextoRechazo("El mandato del cliente " + codigo, r);
}
}  // namespace

QString ClsMandato::GrabaCambios() { return TextoRechazo(Codigo, guarda(tornal(), QStringLiteral("Mandato"))); }

QString ClsMandato::GrabaReferencia(db::Connection& c) {
  if (!cargado_) {
    // A new mandate belongs to its client: held in the caller's unit.
    if (const db::ParentHold h = db::holdParent(c, ComunF12::PadreCliente(Codigo.toLongLong(), clienteLeido_)); !h)
      return h.refusal();
    // Another workstation's insert between this look and ours meets the
    // table's key: an error, never a row written over.
    if (!c.query(QStringLiteral("SELECT Codigo FROM tornal.dbo.Mandato WHERE emp = ? AND apli = 'F' AND Codigo = ?"),
                 {Empresa, Codigo})
             ->eof())
      return db::textoModificadoPorOtro("El mandato del cliente " + Codigo);
    c.execute(QStringLiteral("INSERT INTO tornal.dbo.Mandato (Emp, Apli, Codigo, Firma, Referen) VALUES (?, 'F', ?, ?, "
                             "?)"),
              {Empresa, Codigo, db::emptyDate(), Referencia});
    return {};
  }
  // Only the reference: the date stays as stored.
  const QDate firmaVista = Firma;
  Firma = firmaCargada_;
  const db::RecordSave r = guarda(c, QStringLiteral("tornal.dbo.Mandato"));
  Firma = firmaVista;
  return TextoRechazo(Codigo, r);
}

QString ClsMandato::GrabaNuevo() {
  // Through the company connection, naming the common catalog, as the
  // client's deletion deletes its mandates: the client is held until the
  // commit, and one deleted at another workstation meanwhile gets no mandate
  // (the next client given its code would sign with it).
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString mandatos = db::ConnectionInfo::parse(MMain::ConexionComun).catalog + ".dbo.Mandato";
  {
    db::Transaction t(c);
    c.lockNumbering(QStringLiteral("Mandato"));
    if (const db::ParentHold h = db::holdParent(c, ComunF12::PadreCliente(Codigo.toLongLong(), clienteLeido_)); !h)
      return h.refusal();  // undone: nothing held
    if (!c.query("SELECT Codigo FROM " + mandatos + " WHERE emp = ? AND apli = 'F' AND Codigo = ?", {Empresa, Codigo})
             ->eof())
      return db::textoModificadoPorOtro("El mandato del cliente " + Codigo);
    c.execute("INSERT INTO " + mandatos + " (Emp, Apli, Codigo, Firma, Referen) VALUES (?, 'F', ?, ?, ?)",
              {Empresa, Codigo, firma(Firma), Referencia});
    t.commit();
  }
  cargado_ = true;
  firmaLeida_ = firma(Firma);
  referenciaLeida_ = Referencia;
  firmaCargada_ = Firma;
  referenciaCargada_ = Referencia;
  return {};
}

QString ClsMandato::Graba() { return cargado_ ? GrabaCambios() : GrabaNuevo(); }

void ClsMandato::Grabar(db::Connection& c) {
  if (c.execute(QStringLiteral("UPDATE tornal.dbo.Mandato SET firma = ?, referen = ? WHERE emp = ? AND apli = 'F' "
                               "AND Codigo = ?"),
                {firma(Firma), Referencia, Empresa, Codigo}) == 0)
    c.execute(QStringLiteral("INSERT INTO tornal.dbo.Mandato (Emp, Apli, Codigo, Firma, Referen) VALUES (?, 'F', ?, ?, ?)"),
              {Empresa, Codigo, firma(Firma), Referencia});
}

void ClsMandato::CargarDatosSoporte() {
  Cargar();
  if (!Firma.isValid()) Firma = QDate(2009, 10, 31);
  if (Referencia.isEmpty()) ReferenciaAutomatica();
  Referencia = Referencia.trimmed().leftJustified(35, QLatin1Char(' '), true);
}

void ClsMandato::ReferenciaAutomatica() { Referencia = Automatica(Empresa, Codigo, NifCli); }

void ClsMandato::NuevaReferencia() {
  if (!Referencia.isEmpty()) Referencia = IncrementaPrefijo(Referencia);
  else ReferenciaAutomatica();
}

void ClsMandato::AsignarNuevaReferencia() {
  if (Referencia.isEmpty()) ReferenciaAutomatica();
  Referencia = IncrementaPrefijo(Referencia);
}

bool ClsMandato::CabeRenovacion() const {
  return Referencia.isEmpty() || IncrementaPrefijo(Referencia).size() <= kLongitudReferencia;
}

QString ClsMandato::TextoReferenciaSinSitio() const {
  return QStringLiteral("La referencia del mandato tiene %1 caracteres: con el prefijo \"01/\" del nuevo mandato "
                        "pasaría de %2.\nEl mandato no se ha cambiado. Acorte la referencia, grábela y genere "
                        "después el nuevo mandato.")
      .arg(Referencia.size())
      .arg(kLongitudReferencia);
}

bool ClsMandato::Renueva(std::int32_t codCli, QString* rechazo) {
  if (!CabeRenovacion()) return false;
  const QDate firmaAntes = Firma;
  const QString referenciaAntes = Referencia;
  Firma = QDate();
  NuevaReferencia();
  // Both catalogs are reached from the company's connection, so the new
  // reference and the discarded document go together or not at all.
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  if (cargado_) {
    // The renewal of the mandate shown: refused when it changed meanwhile.
    const QString no = ModCtrl1::TextoRechazo("El mandato del cliente " + Codigo,
                                              guarda(c, QStringLiteral("tornal.dbo.Mandato")));
    if (!no.isEmpty()) {
      Firma = firmaAntes;
      Referencia = referenciaAntes;
      if (rechazo) *rechazo = no;
      return false;
    }
  } else {
    c.execute(QStringLiteral("UPDATE tornal.dbo.Mandato SET firma = ?, referen = ? WHERE emp = ? AND apli = 'F' "
                             "AND Codigo = ?"),
              {firma(Firma), Referencia, Empresa, Codigo});
  }
  c.execute(QStringLiteral("DELETE FROM mandatodoc WHERE codcli = ?"), {codCli});
  t.commit();
  return true;
}

}  // namespace collections
