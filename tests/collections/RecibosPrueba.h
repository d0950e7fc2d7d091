#pragma once
// The receipts' common ground: the receipt work table as emission creates it
// and company 1, the issuing company, opened on the office's server.

#include "startup/MMain.h"
#include "startup/OficinaPrueba.h"

#include <QString>

namespace recibos_prueba {

// The 35 columns emission creates, plus the withholding base; %1 is the table.
inline QString CreaLisrec(const QString& tabla) {
  return QStringLiteral(
             "CREATE TABLE %1 (recibo int, serie nvarchar(2), Importe real, fecha smalldatetime, Venci smalldatetime, "
             "ImpLetra nvarchar(150), lin1 nvarchar(4000), lin2 nvarchar(50), lin3 nvarchar(50), lin4 nvarchar(50), "
             "lin5 nvarchar(50), lin6 nvarchar(50), lin7 nvarchar(50), lin8 nvarchar(50), iva nvarchar(50), "
             "basiva nvarchar(50), cuota nvarchar(50), domicilia nvarchar(100), CliCod int, clinom nvarchar(50), "
             "clidir nvarchar(100), climun nvarchar(50), clinif nvarchar(15), SerTipo nvarchar(1), Imp1 real, "
             "Imp2 real, Imp3 real, Imp4 real, Imp5 real, Imp6 real, Imp7 real, Imp8 real, Ret real, Impret real, "
             "CliRaz nvarchar(50), Basret real)")
      .arg(tabla);
}

// Company 1 with its database "TnEmp1", both connections open; the company's
// row names its tax number B15000000, address 0 (the caller writes the person).
inline void AbreEmpresaEmisora(oficina_prueba::Oficina& oficina) {
  auto& s = oficina.servidor;
  s.createCatalog("TnEmp1");
  MMain::ConexionPrincipal().open(s.connectionString("empresas"));
  MMain::ConexionBDEmpresa().open(s.connectionString("TnEmp1"));
  MMain::CodEmpresa = 1;
  MMain::ConexionPrincipal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir) VALUES (1, 'B15000000', 0)");
}

}  // namespace recibos_prueba
