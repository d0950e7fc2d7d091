#include "traffic/documents/Presentador.h"

#include "startup/Configuracion.h"

#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "parties/Vnif.h"
#include "traffic/platform/MExpGest.h"

const std::array<frmPresLogica::Campo, frmPresLogica::kCampos>& frmPresLogica::Campos() {
  static const std::array<Campo, kCampos> campos{{
      {"Rep_cif", "NIF. Presentador", 9, false},
      {"Rep_Nom", "Apellidos y Nombre o Razón Social presentador", 40, false},
      {"Rep_Del", "C.Adm.H.", 5, true},
      {"Rep_Sig", "Sig", 2, false},
      {"Rep_Dir", "Nombre vía pública", 30, false},
      {"Rep_Num", "Núm", 5, false},
      {"Rep_Esc", "Esc", 2, false},
      {"Rep_Pis", "Piso", 2, false},
      {"Rep_Pue", "Prta", 2, false},
      {"Rep_Mun", "Municipio", 30, false},
      {"Rep_CPos", "C.Postal", 5, true},
      {"Rep_CPro", "C.Prv", 2, true},
      {"Rep_Tel", "Teléfono", 9, true},
      {"Rep_PerR", "Persona con quien relacionarse", 40, false},
      {"Rep_Carg", "Cargo", 30, false},
      {"Rep_NifProf", "NIF. Colegiado", 9, false},
      {"Rep_NomProf", "Apellidos y Nombre del Colegiado", 40, false},
      {"Rep_NProf", "N. Profesional", 5, true},
      {"Rep_CProvProf", "C.Prv", 2, true},
      {"Rep_ProvProf", "Provincia", 30, false},
      {"Rep_NifAut", "NIF. Autorizado", 9, false},
      {"Rep_NomAut", "Apellidos y Nombre o Razón Social del Autorizado", 40, false},
      {"Rep_DespachoProf", "Despacho profesional", 75, false},
  }};
  return campos;
}

void frmPresLogica::CreaTablaRepres(db::Connection& empresas) {
  if (!ModSQL::ExisteTablaConexion(QStringLiteral("Repres"), QStringLiteral("rep_cif"), empresas)) {
    empresas.execute(QStringLiteral(
        "CREATE TABLE Repres (Rep_emp int, Rep_cif nvarchar(9), Rep_Nom nvarchar(40), "
        "Rep_Sig nvarchar(2), Rep_Dir nvarchar(30), Rep_Num nvarchar(5), "
        "Rep_Pis nvarchar(2), Rep_Esc nvarchar(2), Rep_Pue nvarchar(2), "
        "Rep_CPos nvarchar(5), Rep_Mun nvarchar(30), Rep_CPro nvarchar(2), "
        "Rep_Tel nvarchar(9), Rep_Del nvarchar(5), Rep_PerR nvarchar(40), "
        "Rep_Carg nvarchar(30), Rep_NProf nvarchar(7), Rep_NomProf nvarchar(50), "
        "Rep_CProvProf nvarchar(2), Rep_ProvProf nvarchar(30), Rep_NifProf nvarchar(15),"
        "Rep_NifAut nvarchar(15), Rep_NomAut nvarchar(50), Rep_DespachoProf nvarchar(75))"));
  } else if (!ModSQL::ExisteCampoConexion(QStringLiteral("Repres"), QStringLiteral("Rep_DespachoProf"), empresas)) {
    empresas.execute(QStringLiteral("ALTER TABLE repres ADD Rep_DespachoProf NVARCHAR(75) "));
  }
}

void frmPresLogica::Carga(int empresa) {
  QString columnas;
  for (const Campo& c : Campos()) columnas += (columnas.isEmpty() ? "" : ", ") + QString::fromLatin1(c.columna);
  auto rs = c_.query(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM Repres WHERE Rep_emp = ?"),
                     {empresa});
  for (int i = 0; i < kCampos; ++i) Txtrep[i] = rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(i));
  leida_ = rs->eof() ? db::Record{} : fila();
  NifDesarrollador = nifLeido_ = MExpGest::NifDesarrollador();
}

db::Record frmPresLogica::fila() const {
  db::Record r;
  for (int i = 0; i < kCampos; ++i)
    r.emplace_back(QString::fromLatin1(Campos()[i].columna), TorRCom::CortaTexto(Txtrep[i], Campos()[i].largo));
  return r;
}

void frmPresLogica::EnterCampo(int campo) {
  if (campo == 0 || campo == 15 || campo == 20) Txtrep[campo] = Vnif().Validar(Txtrep[campo]);
  if (campo == 0 && Txtrep[20].isEmpty()) Txtrep[20] = Txtrep[0];
  if (campo == 1 && Txtrep[21].isEmpty()) Txtrep[21] = Txtrep[1];
}

void frmPresLogica::EntraProvincia() {
  if (Txtrep[10].size() > 1 && Txtrep[11].isEmpty()) Txtrep[11] = Txtrep[10].left(2);
}

bool frmPresLogica::GrabaPresentador(int empresa) {
  rechazo_.clear();
  aviso_.clear();
  // The developer's number is checked as typed, never cut: a malformed one
  // refuses the save; an empty one saves the rest and says so.
  QString nif;
  if (const QString falta = Configuracion::RevisaNifDesarrollador(NifDesarrollador, nif); !falta.isEmpty()) {
    if (!nif.isEmpty()) {
      rechazo_ = falta;
      return false;
    }
    aviso_ = falta + QString::fromUtf8(" No se ha guardado: sin él no se pueden generar los ficheros de la plataforma.");
    nif = nifLeido_;  // the one saved before stays
  }
  const db::Record editada = fila();
  db::Transaction t(c_);
  c_.lockNumbering(QStringLiteral("Repres"));
  const db::RecordKey clave{QStringLiteral("Repres"), QStringLiteral("Rep_emp = ?"), {empresa}};
  QStringList columnas;
  for (const auto& [col, v] : editada) columnas << col;
  const bool existe = !db::readRecord(c_, clave, columnas).empty();
  // The row this window loaded, deleted at another workstation meanwhile, is
  // not written back; one another workstation created since this window
  // found none is not written over.
  if (!existe && !leida_.empty()) {
    rechazo_ = db::textoPadreBorrado(QString::fromUtf8("El presentador"));
    return false;
  }
  if (existe && leida_.empty()) {
    rechazo_ = db::textoModificadoPorOtro(QString::fromUtf8("El presentador"));
    return false;
  }
  if (existe) {
    const db::RecordSave r = db::saveRecord(c_, clave, leida_, editada);
    if (r.outcome == db::RecordSave::Conflict) {
      // The fields as the window captions them.
      std::vector<std::pair<QString, QString>> titulos;
      for (const Campo& k : Campos()) titulos.emplace_back(QString::fromLatin1(k.columna), QString::fromUtf8(k.etiqueta));
      rechazo_ = db::textoModificadoPorOtro(QString::fromUtf8("El presentador"), db::captionsOf(r.conflicts, titulos));
      return false;
    }
  } else {
    QString columnasIns = QStringLiteral("Rep_emp"), marcas = QStringLiteral("?");
    db::Params valores{empresa};
    for (const auto& [col, v] : editada) {
      columnasIns += QStringLiteral(", ") + col;
      marcas += QStringLiteral(",?");
      valores.push_back(v);
    }
    c_.execute(QStringLiteral("INSERT INTO Repres (") + columnasIns + QStringLiteral(") VALUES (") + marcas +
                   QStringLiteral(")"),
               valores);
  }
  t.commit();
  leida_ = editada;
  if (nif != nifLeido_) {
    if (!MExpGest::GrabaNifDesarrollador(nif)) {
      rechazo_ = QString::fromUtf8("No se puede guardar el NIF del desarrollador en IniTor.ini.");
      return false;
    }
    nifLeido_ = NifDesarrollador = nif;
  }
  return true;
}
