#pragma once
// One vehicle of the company's vehicle table (Referen, keyed by the plate
// Ref_cod) held in memory, and its insertion as a new row. Used by the
// technical-data import; the vehicle windows write the table through their
// bound controls.
//
// A new instance holds empty texts, zero numbers and empty dates. Texts are
// kept whole in memory and cut to the column's width when written (the plate
// is never cut); a date of 1900 or earlier is written as the empty date
// 01/01/1900; an empty text is written as "" (never null).
//
//   ClsVehiculos v;
//   v.Ref_cod = "1234BCD";
//   v.Ref_mar = "SEAT";
//   v.GrabarVehiculo();   // false, after its message, when the plate exists

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

// The 66 columns in the order of the insert: name, kind, width of a text.
#define CLSVEHICULOS_CAMPOS(X)                                                                                     \
  X(Ref_cod, Texto, -1) X(Ref_NSerITV, Texto, 12) X(Ref_FabBase, Texto, 70) X(Ref_CITV, Texto, 9)               \
  X(Ref_Clasif, Texto, 4) X(Ref_mar, Texto, 20) X(Ref_ITVTipo, Texto, 25) X(Ref_ITVVariante, Texto, 25)          \
  X(Ref_ITVVersion, Texto, 35) X(Ref_ModTipo, Texto, 65) X(Ref_bas, Texto, 50) X(Ref_ClaDirec, Texto, 3)         \
  X(Ref_Carroceria, Texto, 4) X(Ref_Color, Texto, 2) X(Ref_Fabricacion, Texto, 3) X(Ref_NumHBase, Texto, 50)     \
  X(Ref_ITVHomologacion, Texto, 25) X(Ref_MOM, Doble, 0) X(Ref_MTMA, Texto, 8) X(Ref_pma, Texto, 5)              \
  X(Ref_VAnt, Entero16, 0) X(Ref_VPos, Entero16, 0) X(Ref_DistEjes, Entero16, 0) X(Ref_eje, Texto, 10)           \
  X(Ref_Ruedas, Byte, 0) X(Ref_TPAlimentacion, Texto, 1) X(Ref_Consumo, Texto, 4) X(Ref_com, Texto, 25)          \
  X(Ref_cilin, Doble, 0) X(Ref_cil, Texto, 10) X(Ref_pot, Doble, 0) X(Ref_ITVPotNM, Doble, 0)                    \
  X(Ref_pla, Texto, 5) X(Ref_ITVPlaPie, Entero16, 0) X(Ref_tar, Texto, 5) X(Ref_CO2, Doble, 0)                   \
  X(Ref_NivEmision, Texto, 8) X(Ref_Fabricante, Texto, 70) X(Ref_PotPeso, Doble, 0) X(Ref_mat, Fecha, 0)         \
  X(Ref_itv, Fecha, 0) X(Ref_fcom, Fecha, 0) X(Ref_carga, Texto, 10) X(Ref_TVeh, Byte, 0)                        \
  X(Ref_ClaITV, Texto, 2) X(Ref_Epigrafe, Texto, 2) X(Ref_Obser, Texto, 2) X(Ref_AnoFab, Texto, 4)               \
  X(Ref_ExcPeso, Texto, 1) X(Ref_UltITV, Fecha, 0) X(Ref_RenItv, Texto, 1) X(Ref_RdoItv, Texto, 1)               \
  X(Ref_CodEstITV, Texto, 5) X(Ref_EstItv, Texto, 30) X(Ref_ItvPro, Texto, 2) X(Ref_Nive, Texto, 32)             \
  X(Ref_CProMatri, Texto, 2) X(Ref_FicITVNue, Texto, 1) X(Ref_Historico, Texto, 2) X(Ref_CatEle, Texto, 8)       \
  X(Ref_AutEle, Entero16, 0) X(Ref_MarBase, Texto, 23) X(Ref_TipBase, Texto, 25) X(Ref_VarBase, Texto, 25)       \
  X(Ref_VerBase, Texto, 35) X(Ref_MaSerBase, Entero16, 0)

namespace clsvehiculos_tipos {
using Texto = QString;
using Doble = double;
using Entero16 = std::int16_t;
using Byte = std::uint8_t;
using Fecha = QDate;
}  // namespace clsvehiculos_tipos

class ClsVehiculos {
 public:
#define CLSVEHICULOS_MIEMBRO(nombre, tipo, ancho) clsvehiculos_tipos::tipo nombre{};
  CLSVEHICULOS_CAMPOS(CLSVEHICULOS_MIEMBRO)
#undef CLSVEHICULOS_MIEMBRO

  // Inserts the vehicle into Referen of the open company. A plate that is
  // already there (letter case aside) is not inserted: "Ya existe un vehículo
  // con código: " and the plate, and the result is false. A failure of the
  // insert shows the error window with the statement and reaches the caller.
  bool GrabarVehiculo();

  // The column names in the order of the insert, and the values as written.
  static const std::vector<QString>& Columnas();
  std::vector<QVariant> ValoresGrabacion() const;
};
