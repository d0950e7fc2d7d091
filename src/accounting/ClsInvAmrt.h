#pragma once
// The amortization record of a fixed-asset or capital-subsidy account (table
// "amortiza"): whether the account has one, loading it, writing it back.
// "I" investment, "S" subsidy in amo_InvSub; the account's main record has a
// class other than 0, dated records class 0.

#include "accounting/AccesoConta.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace contabilidad {

class ClsInvAmrt : public AccesoConta {
 public:
  QString Amo_c_amor;
  QString Amo_c_dota;
  QString Amo_Cta;
  std::int16_t Amo_cla = 0;
  QString Amo_cen;
  QDate Amo_fec;
  QDate Amo_baja;
  std::int16_t Amo_tip = 0;
  QString Amo_des;
  double Amo_por = 0;
  std::int16_t Amo_cont = 0;
  double amo_ctable = 0;
  double amo_ctablee = 0;
  QString amo_InvSub;
  bool amo_Nuevo = false;
  double amo_por_nuevo = 0;
  double amo_por_max = 0;
  std::int16_t amo_per_max = 0;
  double amo_VidaUt = 0;
  double Amo_Acum = 0;
  double Amo_ImpIni = 0;
  std::int32_t Amo_Renta = 0;
  QString Amo_TipoBien;
  QString Amo_Ident;
  QDate Amo_FecFac;
  QString Amo_NumFac;
  QString Amo_NumFacFin;
  QString Amo_NifExp;
  QString Amo_NomNifExp;
  std::int16_t Amo_NdirNifExp = 0;
  QString Amo_PaisNifExp;
  std::int16_t Amo_TipNifNifExp = 0;
  QString Amo_Causa;
  QString Amo_NumFacBaj;
  QString Amo_NumFacBajFin;
  QString Amo_NifComp;
  std::int16_t Amo_NdirNifComp = 0;
  QString Amo_PaisNifComp;
  std::int16_t Amo_TipNifNifComp = 0;
  QString Amo_CarEsp;
  QString Amo_Metodo;
  QString Amo_InvRel;

  bool ExisteInversion(const QString& cuenta);
  void CargaInver(const QString& cuenta, const QString& tipo);
  // nuevo: insert; else update the record (class 0: the one of the date given).
  void Grabar(bool nuevo, const QDate& fecha);
  void ValDef();
};

}  // namespace contabilidad
