#pragma once
// The data a mandate and a purchase-sale contract share: the agent (the
// company's presenter record), the mandante of a case file (its client, or
// the first seller of its transfer) with the person who signs for a legal
// person, the presentation date in words and the vehicle's co-owners.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace ModMandato {

// The nine agent values, in the order the mandate rows take them.
struct Gestor {
  QString numero, nombre, provincia, municipio, calle, numCalle, cpostal, nif, despacho;
};
// False (values untouched) when the presenter record has no office column or
// the company has no presenter row.
bool DatosGestor(Gestor& g);
// The company's presenter row (rep_NProf, rep_NomProf, rep_ProvProf,
// Rep_nom, Rep_Cif, Rep_CProvProf, Rep_NifProf, Rep_sig, Rep_dir, Rep_num,
// Rep_Pis, Rep_Pue, Rep_Mun, Rep_CPos, Rep_DespachoProf); empty when none.
db::RecordsetPtr AbreRepresentante(int empresa);

// " a 5 de marzo de 2021" (the months in Spanish whatever the machine's
// language); `largo` dots for an empty date.
QString FechaLarga(const QDate& fecha, int largo);

// A natural person: the tax number begins with a digit or with X, Y or Z.
bool EsPersonaFisica(const QString& nif);

// A person of the shared register; `hay` false when not there.
struct Persona {
  bool hay = false;
  QString nif, nombre, sig, dom, num, pis, esc, pue, tel, cpo, pob, pro, pueblo, nifRep, nomRep;
};
// By tax number and address number; the name is surname 1, surname 2, name.
Persona LeePersona(db::Connection& empresa, const QString& nif, const QVariant& ndir);

struct Rangos {
  int expIni = 0, expFin = 0, cliIni = 0, cliFin = 0;
  QDate fIni, fFin;  // opening dates; both or neither
};

// One mandate row, the columns CifRep to FCPres of the work tables.
struct FilaMandato {
  int Exp_num = 0;
  QString CifRep, NomRep, PobRep, DirRep, NumDom, CPos, CifMand, NomMand;
  QString NomGes, NProfGes, ProvGes, NifProf, DomProf, PobProf, NumDProf, CPosProf, DespachoProf;
  QString FecPres, Gestion;
  int Sociedad = 0;
  QString Matri;
  int NumCot = 0;
  QString CifCot1, NomCot1, PobCot1, DirCot1, CifCot2, NomCot2, PobCot2, DirCot2;
  QDate FCPres;
};

// The mandates of the case-file clients (clients not dropped, with their
// register row; client bounds when either is not 0) and of the first
// sellers of the transfers, in case-number order. Empty agent texts but the
// professional number become one blank, in the caller's values too.
std::vector<FilaMandato> MandatosCliente(db::Connection& empresa, const Rangos& r, Gestor& g, const QDate& presentacion,
                                         bool matricula);
std::vector<FilaMandato> MandatosVendedor(db::Connection& empresa, const Rangos& r, Gestor& g,
                                          const QDate& presentacion, bool matricula);

// The into-table form of the two selections: creates the work table `tabla`
// with the mandate columns (SentenciaCreacionMandato) and writes the rows of
// the selection into it; the number of rows. The caller drops an older table
// first and runs this and the co-owners in its own transaction.
QString SentenciaCreacionMandato(const QString& tabla);
int MandatoClienteEnTabla(db::Connection& empresa, const QString& tabla, const Rangos& r, Gestor& g,
                          const QDate& presentacion, bool matricula);
int MandatoVendedorEnTabla(db::Connection& empresa, const QString& tabla, const Rangos& r, Gestor& g,
                           const QDate& presentacion, bool matricula);

// The co-owner columns and NumCot of a table's rows: the second and third
// holders of the registration, then (written last) the transfer's second
// buyer. With a row kind only the rows of that Tipo.
void ActualizaCotitulares(db::Connection& empresa, const QString& tabla, int expIni, int expFin,
                          const QString& tipo);

}  // namespace ModMandato
