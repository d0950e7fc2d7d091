#pragma once
// The professional platform's registration file: one MATRICULACION element
// per case file of the export desk's registration selection (header,
// recipient, holder, lessee, habitual driver, tutor, presenter, co-holders,
// seller, importer, vehicle card, limitation, pending charge and taxes),
// written through the FORMATO_GA run frame; per case file the registration
// document goes to state "E" and the case file is marked as presented, both
// inside the run's one transaction.
//
//   QString resultado;  // left empty
//   MExpGestMat::ExportaMatriculaciones(*seleccion, resultado, nif, nombre, numero, codProv, prov, carpeta);
//
// The selection carries, per row: NExp, Matricula, FMat, FPres, FITV,
// Servicio, Procedencia, Mat_VNuevo, Ref_ExcPeso, Mat_Exento, Mat_NSujeto,
// Mat_CEMat, Mat_CEMAgri, Mat_ClaveF, Mat_ClExen, Mat_Tasa, Mat_NIF2T,
// Mat_NIF3T, Mat_TMatri, mat_cambdom, Mat_nifrenting, mat_ndirrenting,
// mat_finirenting, mat_ffinrenting, mat_nifcond, mat_ndircond, mat_finicond
// and mat_ffincond.

#include "db/Database.h"

#include <QString>
#include <cstdint>

namespace MExpGestMat {

// Writes Matri_YYYYMMDDhhmmss.ga.xml into the folder (created when missing)
// from the selection's current row to its last and shows where. Returns the
// local path, empty when the run failed (the reason was shown, nothing was
// changed). The result text is left empty; the province name is not used.
QString ExportaMatriculaciones(db::Recordset& seleccion, QString& resultado, const QString& nifProfesional,
                               const QString& nombreProfesional, const QString& numeroProfesional,
                               const QString& codigoProvinciaProfesional, const QString& provinciaProfesional,
                               const QString& carpeta);

// ---- the blocks of one MATRICULACION (the selection on its row) ----------------
void EscribeCabeceraMatriculacion(db::Recordset& seleccion, const QString& numeroProfesional);
void EscribeDestinatario();
void EscribeTitular(db::Recordset& seleccion);
// rol "TITULAR" or "ARRENDATARIO" (suffix "ARR"); every leaf empty when the
// register has no such person.
void EscribeRepresentante(const QString& nif, std::int32_t numeroDireccion, const QString& rol);
void EscribeArrendatario(db::Recordset& seleccion);
void EscribeConductorHabitual(db::Recordset& seleccion);
void EscribeTutor();
void EscribePresentador();
// numero 2 the second holder ("SEGUNDO"), any other the third ("TERCER").
void EscribeCotitular(db::Recordset& seleccion, int numero);
void EscribeVendedor();
void EscribeImportador();
// DATOS_VEHICULO and FICHAELECTRONICA; nothing without a vehicle record.
void EscribeVehiculoMatriculacion(db::Recordset& seleccion);
void EscribeLimitacion(db::Recordset& seleccion);
void EscribeCargaPendiente();
void EscribeImpuestosMatriculacion(const QString& cem, std::int32_t expediente, const QString& cemAgricola);

// ---- lookups -------------------------------------------------------------------
// The holder (kind 0: the case file's client), the second (2) or the third
// (any other) holder of the registration document; at its end when none.
db::RecordsetPtr LeeTitular(std::int32_t expediente, int tipo);
// A person of the address register by NIF and address number, on "empresas".
db::RecordsetPtr LeePersonaDirCon(const QString& nif, std::int32_t numeroDireccion);

// ---- the vehicle card's code maps ----------------------------------------------
// No "/": zero-padded to 3 (5 gives 005); with one: first, "0", last (5/7 gives 507).
QString FormateaPlazas(const QString& plazas);
// Kind 1 tare, 2 mass, 3 serving mass (from `masaServicio` when not 0), 4
// maximum mass; class 03 writes 000000 for tare and maximum mass.
QString FormateaMasa(const QString& valor, int tipo, bool clase03 = false, double masaServicio = 0);
// Five digits; class 03 three integer digits and two decimals (45,5 gives 04550).
QString FormateaCilindrada(const QString& valor, bool clase03);
// Three integer digits and three thousandths; rounded thousandths of 1000
// carry into the integer part (99.9996 gives 100000).
QString FormateaEmisionCO2(double valor);
QString CerosIzquierda(const QString& texto, int n);
// The traffic key of a vehicle type; two blanks (after the stop message) when
// it has none.
QString ClaveTipoVehiculo(int codigo);
// 0 "3", 1 "0", 2 "1", 3 "2", any other as it is; the argument takes the result.
QString CodigoProcedencia(int& indice);
// 0 D, 1 G, 2 E, 7 GLP, 8 GNC, 9 GNL, 10 H, 11 BM, 12 ET, 13 BD, else O; 6
// with the marker "SG" two blanks.
QString CodigoCarburante(int indice, const QString& marca);
// "E" and "EXENTO PR IEDMT" apply to a key that is not blank and none of NS1,
// NS2, NS3, NS4, NS6, NS7 (letter case aside).
bool LimitacionAplica(const QString& clave);

}  // namespace MExpGestMat
