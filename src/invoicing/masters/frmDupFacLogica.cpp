// The duplication of an invoice.
#include "invoicing/masters/frmDupFacLogica.h"

#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/masters/Series.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "ui/pickers/FElegir.h"

#include <QLineEdit>

namespace {
db::Connection& cn() { return MMain::ConexionBDEmpresa(); }
int ejer() { return MMain::Ejercicio.toInt(); }
QString seccion() { return Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa)); }
constexpr int kInfo = 64;

// Copies the rows of `tabla` that the condition selects, with the columns of
// `copiadas` as they are and the columns of `fijas` set to the given values.
void copiaFilas(const QString& tabla, const QStringList& copiadas, const QStringList& fijas,
                const QVariantList& valoresFijos, const QString& condicion, const QVariantList& params,
                const std::function<void(QVariantList&, const db::Recordset&)>& ajusta = {}) {
  auto rs = cn().query("SELECT " + copiadas.join(", ") + " FROM " + tabla + " WHERE " + condicion, params);
  if (rs->eof()) return;
  const QStringList todas = fijas + copiadas;
  QStringList marcas;
  for (int i = 0; i < todas.size(); ++i) marcas << "?";
  auto inserta = cn().prepare("INSERT INTO " + tabla + " (" + todas.join(", ") + ") VALUES (" + marcas.join(",") + ")");
  for (; !rs->eof(); rs->moveNext()) {
    QVariantList v = valoresFijos;
    for (int i = 0; i < copiadas.size(); ++i) v << rs->value(i);
    if (ajusta) ajusta(v, *rs);
    inserta.run(v);
  }
}
}  // namespace

std::function<void(frmDupFacLogica&)>& frmDupFacLogica::EligeDuderea() {
  static std::function<void(frmDupFacLogica&)> f = [](frmDupFacLogica& d) {
    QVariantList p;
    QString sql = d.SentenciaEligeDuderea(p);
    // The picker takes a finished statement: the values are quoted.
    for (const QVariant& v : p) sql.replace(sql.indexOf('?'), 1, db::quote(v.toString()));
    QLineEdit numero, serie;
    ComunF::AbreElegir(sql, &numero, MMain::ConexionEmpresa, 1, false, QString(), "Selección de Zerorivu",
                       "D,D,I,D,D,", &serie);
    d.Txtcod1 = numero.text().trimmed();
    if (!d.Txtcod1.isEmpty() && d.Txtcod1 != "0") d.Txtser1 = serie.text().trimmed();
  };
  return f;
}

void frmDupFacLogica::IniciaCampos() {
  Txtser1.clear();
  Txtser2.clear();
  Txtcod1.clear();
  txtCod2.clear();
  txtEjer = MMain::Ejercicio;
  chkFecCon = Ficini::LeerValorIni(seccion(), "MantenerFecConce", Configuracion::ZerorivuIni) == "S";
}

QString frmDupFacLogica::FormateaEjercicio(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.size() >= 4) return t;
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok ? QString::number(2000 + n) : t;
}

std::int32_t frmDupFacLogica::SerieACrear() const {
  QString des, tipo;
  return RutComu::SiguienteNumeroDuderea(Txtser2.trimmed(), des, false, tipo);
}

bool frmDupFacLogica::ExisteDuderea(std::int32_t numero, const QString& serie, std::int32_t ejer) {
  return !cn().query("SELECT Fac_cod FROM CabFac WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?", {numero, serie, ejer})
              ->eof();
}

QString frmDupFacLogica::SentenciaEligeDuderea(QVariantList& params) const {
  params = {txtEjer.toInt()};
  QString sql = "SELECT CabFac.Fac_cod, CabFac.Serie, " + ComunF::NombreCompletoSql("Nombre", "") +
                ", CabFac.Fac_fec, CabFac.Fac_Tot FROM CabFac INNER JOIN clientes ON CabFac.Cli_cod = "
                "clientes.Cli_cod " + ComunF::JoinDirConSql("", "C") + " WHERE CabFac.ejer = ?";
  if (!Txtser1.trimmed().isEmpty()) {
    sql += " AND CabFac.serie = ?";
    params << Txtser1.trimmed();
  }
  return sql + " ORDER BY 3, CabFac.fac_fec";
}

int frmDupFacLogica::ValidaDuplicado(int campo, bool todo) {
  if (campo == 1 || todo) {
    Txtser1 = Series::EligeSerie()(Txtser1.trimmed(), txtEjer.toInt(), true);
    if (Txtser1.isEmpty()) {
      Txtser1 = "1";
      return 1;
    }
  }
  if (campo == 2 || todo) {
    const int n = Txtcod1.trimmed().toInt();
    if (n != 0) {
      if (Txtser1.trimmed().isEmpty()) {
        seam::message("Debe especificar la serie de la duderea.", kInfo);
        return 1;
      }
    } else {
      EligeDuderea()(*this);
      if (Txtcod1.trimmed().isEmpty() || Txtcod1.trimmed() == "0") {
        Txtser1.clear();
        Txtcod1 = "0";
        return 2;
      }
    }
    if (!ExisteDuderea(Txtcod1.toInt(), Txtser1.trimmed(), txtEjer.toInt())) {
      seam::message("La duderea especificada no existe.", kInfo);
      Txtcod1.clear();
      return 2;
    }
  }
  if ((campo >= 3 && campo <= 5) || todo) {
    if (Txtser2.trimmed().isEmpty()) {
      Txtser2 = Series::EligeSerie()(QString(), ejer(), true);
      if (Txtser2.trimmed().isEmpty()) return 3;
    }
  }
  if (campo == 4 || campo == 5 || todo) {
    if (txtCod2.trimmed().toInt() == 0) {
      seam::message("Debe especificar un número de duderea.", kInfo);
      return 4;
    }
    if (ExisteDuderea(txtCod2.toInt(), Txtser2.trimmed(), ejer())) {
      seam::message("Ya existe una DUDEREA con el mismo número. Imposible duplicar.", kInfo);
      txtCod2.clear();
      return 4;
    }
  }
  if (campo == 5 || todo) {
    if (!txtFecFac.isValid()) {
      seam::message("Debe cubir la fecha de la nueva duderea.", kInfo);
      return 5;
    }
    auto rs = cn().query("SELECT MAX(fac_fec) FROM CabFac WHERE Fac_cod <= ? AND Serie = ? AND Ejer = ?",
                         {txtCod2.toInt(), Txtser2.trimmed(), ejer()});
    if (!rs->eof() && !rs->value(0).isNull() && rs->value(0).toDate() > txtFecFac) {
      seam::message("Existen ZERORIVU anteriores con Fecha Superior a la Fecha especificada.", 16);
      return 5;
    }
  }
  return 0;
}

bool frmDupFacLogica::Duplica() {
  const QString serO = Txtser1.trimmed(), serD = Txtser2.trimmed();
  const int ejO = txtEjer.toInt(), numO = Txtcod1.toInt(), numD = txtCod2.toInt();
  const QVariantList origen{serO, ejO, numO};
  {
    db::Transaction t(cn());
    cn().lockNumbering(QStringLiteral("CabFac"));
    // Another workstation may have taken the number since the check: told
    // once the numbering lock is let go.
    if (ExisteDuderea(numD, serD, ejer())) {
      t.rollback();
      seam::message("Ya existe una DUDEREA con el mismo número. Imposible duplicar.", kInfo);
      return false;
    }
    QStringList cab{"Cli_cod", "Fac_Colab", "Fac_Tot", "Fac_ban", "Fac_bas", "Fac_dto", "Fac_rec", "Fac_ret",
                    "Fac_Ent", "Fac_NumRecti", "Fac_TVenta"};
    for (const char* tasa : {"21", "18", "16", "10", "8", "7", "4"})
      for (const char* c : {"Fac_Bas", "Fac_Cuo", "Fac_Rec", "Fac_BR", "Fac_Ret"}) cab << QString(c) + tasa;
    cab << "Fac_Bas0" << "Fac_BR0" << "Fac_Ret0";
    copiaFilas("CabFac", cab,
               {"Serie", "Ejer", "Fac_cod", "Fac_fec", "Fac_ven", "Fac_Exp", "Fac_est", "Fac_LinSop", "Fac_EstCon",
                "Fac_EstCGtos"},
               {serD, ejer(), numD, txtFecFac, db::emptyDate(), 0, "DEBIDA", 0, "N", "N"},
               "Serie = ? AND Ejer = ? AND Fac_cod = ?", origen);
    const QStringList lin{"Fac_lin", "con_cod", "Fac_can", "Fac_des", "Fac_bas", "Fac_dto", "Fac_iva", "Fac_cuo",
                          "Fac_rec", "Fac_ret", "fac_cdto", "fac_biva", "fac_tli", "Fac_sup", "Fac_CtaImp",
                          "Fac_CtaTasa", "fac_deslin", "Fac_dia"};
    const bool mantener = chkFecCon;
    const QDate fecha = txtFecFac;
    copiaFilas("LinFac", lin, {"Serie", "Ejer", "Fac_cod", "Lin_Exp", "Lin_Car"}, {serD, ejer(), numD, 0, 0},
               "Serie = ? AND Ejer = ? AND Fac_cod = ?", origen, [mantener, fecha](QVariantList& v, const db::Recordset&) {
                 if (!mantener) v.back() = fecha;
               });
    copiaFilas("LinFacAux", {"Fac_lin", "fac_des"}, {"serie", "ejer", "Fac_cod"}, {serD, ejer(), numD},
               "serie = ? AND ejer = ? AND Fac_cod = ?", origen);
    copiaFilas("FicMov", {"FM_NumAlb", "FM_NumPed", "FM_Concod", "FM_Lin", "FM_Ent", "FM_Sal"},
               {"Ejer", "Serie", "FM_NumFac"}, {ejer(), serD, numD}, "Serie = ? AND Ejer = ? AND FM_NumFac = ?",
               origen);
    t.commit();
  }
  Ficini::GrabarValorIni(seccion(), "MantenerFecConce", chkFecCon ? "S" : "N", Configuracion::ZerorivuIni);
  return true;
}
