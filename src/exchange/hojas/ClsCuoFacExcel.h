#pragma once
// One periodic fee line of a client read from the sheet "Cargos" of the
// client workbook: Grabar completes it (defaults, the concept by code or
// description, the VAT percentage, the withholding, surcharge and VAT
// amounts), creates the concept when the company lacks it and inserts the
// line into Lineas. Every statement runs on the connection given, inside the
// caller's transaction; a failing line is undone on its own (savepoint),
// reported, and the import goes on with the next row.

#include <QDate>
#include <QString>
#include <cstdint>

namespace db {
class Connection;
}

namespace exchange::hojas {

class ClsCuoFacExcel {
 public:
  explicit ClsCuoFacExcel(db::Connection& conexion) : c_(conexion) {}

  std::int16_t CodigoEmpresa = 0;
  std::int32_t CodigoCliente = 0;
  std::int16_t CodigoConcepto = 0;
  QString Descripcion;
  QString Periodicidad;
  QDate Inicio;  // null: not given
  double Base = 0, PorcenDescuento = 0, PorcenRecargo = 0, PorcenRetencion = 0, PorcenIva = 0;
  double Cuota = 0, Recargo = 0, Retencion = 0;  // computed by Grabar
  QDate Baja;                                    // null: none
  QString Suplido;                               // "S" outlay, else "N"
  bool Exento = false;

  // Completes, creates the concept when missing and inserts the line; false
  // (the line and its concept undone, the error shown) when it failed.
  bool Grabar();
  // Whether the client already has a line of the record's concept; a text
  // description with no code set resolves the code first.
  bool ExisteConcepto();
  // Sets CodigoConcepto (a code beyond 16 bits is an error) and asks the same.
  bool ExisteCodigoConcepto(std::int32_t codcon);
  // Deletes the client's line of the concept when there is one.
  bool BorrarConceptoSiExiste();

  // The completion of Grabar without the concept lookups (for the tests of
  // the amounts): defaults, VAT and the three amounts.
  void CompletarImportes();

 private:
  void CompletarDatos();
  void CrearConceptoSiNoExiste();
  std::int16_t CodigoConceptoPorDescripcion();
  QString DescripcionConcepto();
  bool ExisteCodigoEnConceptos();
  db::Connection& c_;
};

// A code that must fit in 16 bits (a concept code); beyond it, an error.
std::int16_t CodigoCorto(long long valor);

}  // namespace exchange::hojas
