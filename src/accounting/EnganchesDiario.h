#pragma once
// The windows the journal writer shows while it writes a line. They have no
// behaviour of their own here: each entry point gets the values the window
// would get and may change them; left empty, the values come back as given
// (the window closed at once). The cash-collection window belongs to the
// invoice tools and is filled in by them once it exists.

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

class ClsDiario;
namespace contabilidad {
class ClsInvAmrt;
}

namespace contabilidad {

struct VentanaInversion {
  ClsInvAmrt* ClsInv = nullptr;
  bool Nueva = false;
  QString Tipo;      // "I" investment, "S" subsidy
  bool Compra = false;
  QDate FecApte;
};

struct VentanaLibSubven {
  bool Anadir = false;
  QString Fecha;
  QString importe;
  QString Asiento;
  QString Linea;
};

struct VentanaPideRet {
  QString Tipo;
  QString Clave;
  double Pret = 0;
  double Bret = 0;
  double CuoRet = 0;
};

struct VentanaInmueble {
  std::int32_t Cod = 0;
  QString RefCat;
  bool General = false;
  QString Tag;       // the answer; empty when nothing was chosen
};

struct VentanaCobEfec {
  QString CobEfec;   // "S" or "N"
  std::int16_t AnoCobro = 0;
  QString Tag;       // stays empty when the user accepts
};

struct EnganchesDiario {
  // The VAT-book window; `modificable` is false when the VAT data may not change.
  std::function<void(ClsDiario& Clsdia, bool modificable)> frmCtaIva;
  std::function<void(VentanaInversion&)> frmInversiones;
  std::function<void(VentanaInversion&)> frmPideAmor;
  std::function<void(VentanaLibSubven&)> FrmLibSubven;
  std::function<void(VentanaPideRet&)> frmPideRet;
  std::function<void(VentanaInmueble&)> frmInmueble;
  std::function<void(VentanaCobEfec&)> frmCobEfec;
};

EnganchesDiario& Ganchos();

}  // namespace contabilidad
