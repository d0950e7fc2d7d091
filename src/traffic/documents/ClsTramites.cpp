#include "traffic/documents/ClsTramites.h"

#include "db/Database.h"
#include "foundation/TorRCom.h"
#include "traffic/documents/ModTasas.h"

#include <QDateTime>

namespace documentos {

namespace {

QString txt(const db::RecordsetPtr& rs, const char* col) { return TorRCom::TextoNoNulo(rs->value(QString::fromLatin1(col))); }

QDate fec(const db::RecordsetPtr& rs, const char* col) {
  const QDateTime f = TorRCom::FechaNoNula(rs->value(QString::fromLatin1(col)));
  return f.date().year() <= 1900 ? QDate() : f.date();
}

int num(const db::RecordsetPtr& rs, const char* col) {
  return TorRCom::NumeroNoNulo(rs->value(QString::fromLatin1(col))).toInt();
}

// The stored columns of a record, in the table's form.
db::Record columnas(const ClsTramites& t) {
  const QDate f = t.FechaPres.isValid() && t.FechaPres.year() > 1900 ? t.FechaPres : db::emptyDate();
  return {{"Expediente", t.Expediente},
          {"Refen", t.Refen},
          {"FechaPres", QDateTime(f, QTime(0, 0))},
          {"CodCliInte", t.CodCliInte},
          {"TipoTramite", int(t.TipoTramite)},
          {"MotivoTramite", int(t.MotivoTramite)},
          {"Matricula1", t.Matricula1},
          {"Matricula2", t.Matricula2},
          {"Matricula3", t.Matricula3},
          {"Matricula4", t.Matricula4},
          {"Matricula5", t.Matricula5},
          {"Matricula6", t.Matricula6},
          {"Matricula7", t.Matricula7},
          {"Matricula8", t.Matricula8},
          {"NifCH", t.NifCH},
          {"NombreCH", t.NombreCH},
          {"Ape1CH", t.Ape1CH},
          {"Ape2CH", t.Ape2CH},
          {"Tasa", t.Tasa}};
}

// The motive of a list position: the digit its entry begins with.
std::uint8_t motivo(int tipo, int indice) {
  const QStringList& l = MotivosTramite(tipo);
  return indice >= 0 && indice < l.size() ? std::uint8_t(l[indice].left(1).toInt()) : 0;
}

// The position whose entry begins with the motive; the first when none.
int posicion(int tipo, std::uint8_t m) {
  const QStringList& l = MotivosTramite(tipo);
  for (int i = 0; i < l.size(); ++i)
    if (l[i].left(1) == QString::number(m)) return i;
  return l.isEmpty() ? -1 : 0;
}

}  // namespace

const QStringList& MotivosTramite(int tipo) {
  static const QStringList duplicado = {QString::fromUtf8("1 - Extravío"),
                                        "2 - Deterioro",
                                        QString::fromUtf8("3 - Sustracción"),
                                        "4 - Cambio de domicilio",
                                        QString::fromUtf8("5 - Variación del Nombre, apellidos o razon social"),
                                        QString::fromUtf8("6 - Variación de datos técnicos")};
  static const QStringList alta = {"1 - Voluntaria", QString::fromUtf8("2 - Sustracción")};
  static const QStringList permiso = {QString::fromUtf8("1 - Empresa.- Vehículo matriculado"),
                                      QString::fromUtf8("2 - Empresa.- Vehículo sin matricular"),
                                      "3 - Particular.- Para traslado al extranjero",
                                      QString::fromUtf8("4 - Particular.- Previa a la matriculación"),
                                      QString::fromUtf8("5 - Particular.- 10 días")};
  static const QStringList ninguna;
  return tipo == 15 ? duplicado : tipo == 17 ? alta : tipo == 18 ? permiso : ninguna;
}

void ClsTramites::LimpiarDatos() {
  Expediente = 0;
  CodCliInte = 0;
  TipoTramite = 0;
  MotivoTramite = 0;
  FechaPres = QDate();
  FecNacInte = QDate();
  for (QString* s : {&Refen, &Matricula1, &Matricula2, &Matricula3, &Matricula4, &Matricula5, &Matricula6,
                     &Matricula7, &Matricula8, &NifCH, &NombreCH, &Ape1CH, &Ape2CH, &Tasa, &NifInte, &NomInte,
                     &Ape1Inte, &Ape2Inte, &EmailInte, &Sig, &Calle, &Numero, &Bloque, &Portal, &Escalera, &Planta,
                     &Puerta, &KM, &CodPos, &Provincia, &Municipio, &Localidad})
    s->clear();
}

void ClsTramites::CargarDatos(std::int32_t expediente, std::uint8_t tipo, db::Connection& empresa) {
  Anadir = true;
  LimpiarDatos();
  // By the document's key alone: a client without its address or a vehicle
  // code without its record still finds the stored document.
  auto rs = empresa.query(
      QStringLiteral("SELECT t.Expediente, t.Tasa, t.FechaPres, t.TipoTramite, t.Refen, t.CodCliInte, t.MotivoTramite, "
                     "t.Matricula1, t.Matricula2, t.Matricula3, t.Matricula4, t.Matricula5, t.Matricula6, "
                     "t.Matricula7, t.Matricula8, t.NifCH, t.NombreCH, t.Ape1CH, t.Ape2CH, "
                     "d.Dir_Nif, d.dir_nom, d.dir_Ape1, d.dir_Ape2, d.dir_FNac, d.Dir_sig, d.Dir_dom, d.dir_num, "
                     "d.Dir_pis, d.Dir_pue, d.Dir_esc, d.Dir_cpo, d.Dir_pro, d.Dir_Mun, d.Dir_pob, d.Dir_blq, "
                     "d.Dir_Portal, d.Dir_tel, d.dir_email, r.Ref_Mat, r.Ref_Bas, r.Ref_Nive "
                     "FROM DocTramites t "
                     "LEFT JOIN Clientes c ON t.CodCliInte = c.Cli_cod "
                     "LEFT JOIN Rakoval.dbo.DirCon d ON c.Cli_nif = d.Dir_nif AND c.Cli_ndircli = d.Dir_Ndir "
                     "LEFT JOIN Referen r ON t.Refen = r.Ref_cod "
                     "WHERE t.Expediente = ? AND t.TipoTramite = ?"),
      {expediente, int(tipo)});
  if (rs->eof()) {
    LimpiarDatos();
    return;
  }
  Anadir = false;
  Expediente = num(rs, "Expediente");
  Tasa = txt(rs, "Tasa");
  FechaPres = fec(rs, "FechaPres");
  TipoTramite = std::uint8_t(num(rs, "TipoTramite"));
  Refen = txt(rs, "Refen");
  CodCliInte = num(rs, "CodCliInte");
  MotivoTramite = std::uint8_t(num(rs, "MotivoTramite"));
  Matricula1 = txt(rs, "Matricula1");
  Matricula2 = txt(rs, "Matricula2");
  Matricula3 = txt(rs, "Matricula3");
  Matricula4 = txt(rs, "Matricula4");
  Matricula5 = txt(rs, "Matricula5");
  Matricula6 = txt(rs, "Matricula6");
  Matricula7 = txt(rs, "Matricula7");
  Matricula8 = txt(rs, "Matricula8");
  NifCH = txt(rs, "NifCH");
  NombreCH = txt(rs, "NombreCH");
  Ape1CH = txt(rs, "Ape1CH");
  Ape2CH = txt(rs, "Ape2CH");
  NifInte = txt(rs, "Dir_Nif");
  NomInte = txt(rs, "dir_nom");
  Ape1Inte = txt(rs, "dir_Ape1");
  Ape2Inte = txt(rs, "dir_Ape2");
  FecNacInte = fec(rs, "dir_FNac");
  Sig = txt(rs, "Dir_sig");
  Calle = txt(rs, "Dir_dom");
  Numero = txt(rs, "dir_num");
  Planta = txt(rs, "Dir_pis");
  Puerta = txt(rs, "Dir_pue");
  Escalera = txt(rs, "Dir_esc");
  CodPos = txt(rs, "Dir_cpo");
  Provincia = txt(rs, "Dir_pro");
  Municipio = txt(rs, "Dir_Mun");
  Localidad = txt(rs, "Dir_pob");
  Bloque = txt(rs, "Dir_blq");
  Portal = txt(rs, "Dir_Portal");
  TelfInte = txt(rs, "Dir_tel");
  EmailInte = txt(rs, "dir_email");
  if (Refen.size() > 3) {
    FecMatri = fec(rs, "Ref_Mat");
    const QString nive = txt(rs, "Ref_Nive");
    Bast_NIVE = nive.isEmpty() ? txt(rs, "Ref_Bas") : nive;
  }
  KM.clear();
}

void ClsTramites::RecuperaDatos(const CamposTramites& v) {
  Expediente = v.Expediente;
  Refen = v.Matricula;
  FechaPres = v.FecPres.isValid() && v.FecPres.year() > 1900 ? v.FecPres : QDate();
  CodCliInte = v.CodCli.trimmed().toInt();
  TipoTramite = v.TipoTramite;
  switch (TipoTramite) {
    case 15: MotivoTramite = motivo(15, v.Motivo1); break;
    case 16:
      MotivoTramite = 0;
      Matricula1 = v.Mat[0];
      Matricula2 = v.Mat[1];
      Matricula3 = v.Mat[2];
      Matricula4 = v.Mat[3];
      Matricula5 = v.Mat[4];
      Matricula6 = v.Mat[5];
      Matricula7 = v.Mat[6];
      Matricula8 = v.Mat[7];
      break;
    case 17:
      Matricula1 = v.Alta ? QStringLiteral("X") : QString();
      Matricula2 = v.Rehabilitacion ? QStringLiteral("X") : QString();
      MotivoTramite = Matricula1 == QLatin1String("X") ? motivo(17, v.Motivo2) : 0;
      break;
    case 18: MotivoTramite = motivo(18, v.Motivo3); break;
    case 19:
      NifCH = v.NifCH;
      NombreCH = v.NombreCH;
      Ape1CH = v.Ape1CH;
      Ape2CH = v.Ape2CH;
      break;
    default: MotivoTramite = 0; break;
  }
  Tasa = v.Tasa;
}

void ClsTramites::AsignaDatos(CamposTramites& v) const {
  v.Expediente = Expediente;
  v.Matricula = Refen;
  v.FecPres = FechaPres;
  switch (TipoTramite) {
    case 15: v.Motivo1 = posicion(15, MotivoTramite); break;
    case 16: v.Mat = {Matricula1, Matricula2, Matricula3, Matricula4, Matricula5, Matricula6, Matricula7, Matricula8}; break;
    case 17:
      v.Alta = Matricula1 == QLatin1String("X");
      v.Rehabilitacion = Matricula2 == QLatin1String("X");
      v.Motivo2 = v.Alta ? posicion(17, MotivoTramite) : -1;
      break;
    case 18: v.Motivo3 = posicion(18, MotivoTramite); break;
    case 19:
      v.NifCH = NifCH;
      v.NombreCH = NombreCH;
      v.Ape1CH = Ape1CH;
      v.Ape2CH = Ape2CH;
      break;
    default: break;
  }
  v.Tasa = Tasa;
}

db::RecordSave::Outcome ClsTramites::Grabar(const CamposTramites& ventana, db::Connection& empresa,
                                             const ClsTramites* leido, QStringList* conflictos) {
  RecuperaDatos(ventana);
  const db::Record fila = columnas(*this);
  db::NestedTransaction t(empresa);
  // The table has no key: under its lock the look-up and the write are one
  // step for every workstation.
  empresa.lockNumbering(QStringLiteral("DocTramites"));
  const bool existe = !empresa
                           .query(QStringLiteral("SELECT 1 FROM DocTramites WHERE Expediente = ? AND TipoTramite = ?"),
                                  {Expediente, int(TipoTramite)})
                           ->eof();
  db::RecordSave::Outcome r = db::RecordSave::Written;
  if (Anadir) {
    if (existe) return db::RecordSave::Conflict;
    QStringList nombres, marcas;
    db::Params valores;
    for (const auto& [n, v] : fila) {
      nombres << n;
      marcas << QStringLiteral("?");
      valores << v;
    }
    empresa.execute("INSERT INTO DocTramites (" + nombres.join(',') + ") VALUES (" + marcas.join(',') + ")", valores);
  } else {
    db::Record antes;
    if (leido) antes = columnas(*leido);
    const db::RecordSave g = db::saveRecord(
        empresa,
        {QStringLiteral("DocTramites"), QStringLiteral("Expediente = ? AND TipoTramite = ?"), {Expediente, int(TipoTramite)}},
        antes, fila);
    r = g.outcome;
    if (conflictos) *conflictos = g.conflicts;
    if (r == db::RecordSave::Missing || r == db::RecordSave::Conflict) return r;
  }
  t.commit();
  return r;
}

void ClsTramites::Borrar(db::Connection& empresa) {
  // The fee the row names goes back to the stock with it.
  ModTasas::BorraDocumento(QStringLiteral("DocTramites"), QStringLiteral("Expediente = ? AND TipoTramite = ?"),
                           {Expediente, int(TipoTramite)}, Expediente, empresa);
}

}  // namespace documentos
