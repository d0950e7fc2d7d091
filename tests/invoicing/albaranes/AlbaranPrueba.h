#pragma once
// A company with a client, a supplier and their addresses for the
// delivery-note tests, and small writers of headers and lines.

#include "db/Database.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "support/EmpresaPrueba.h"

namespace albaran_prueba {

inline void direccion(empresa_prueba::Empresa& e, const QString& nif, const QString& nombre,
                      const QString& pais = "ES", const QString& tipoNif = "1") {
  db::Connection r(e.servidor.connectionString("Rakoval"));
  r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, dir_pais, Dir_TipNif) "
            "VALUES (?, 0, ?, '', '', ?, ?)",
            {nif, nombre, pais, tipoNif});
}

inline void cliente(empresa_prueba::Empresa& e, int codigo, const QString& nombre, const QString& recargo = "N",
                    const QString& pais = "ES", const QString& tipoNif = "1") {
  const QString nif = QString("N%1").arg(codigo);
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_dto, Cli_rec, Cli_tar, Cli_ser, Cli_TIVA) "
                 "VALUES (?,?,0,0,?,1,'01','1')",
                 {codigo, nif, recargo});
  direccion(e, nif, nombre, pais, tipoNif);
}

inline void proveedor(empresa_prueba::Empresa& e, int codigo, const QString& nombre) {
  const QString nif = QString("P%1").arg(codigo);
  e.bd().execute("INSERT INTO Proveedo (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_dto, Cli_rec, Cli_tar, Cli_ser) "
                 "VALUES (?,?,0,0,'N',1,'01')",
                 {codigo, nif});
  direccion(e, nif, nombre);
}

inline void cabecera(empresa_prueba::Empresa& e, const QString& tabla, const QString& tipo, int numero, int cli,
                     int estado = 0, int nfac = 0, int ejerFac = 0) {
  e.bd().execute("INSERT INTO " + tabla +
                     " (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, Alb_NFac, Alb_EjerFac, "
                     "Alb_Marca) VALUES (2021,?,?,'01',?,?,?,?,?,' ')",
                 {tipo, numero, cli, QDate(2021, 3, 1), estado, nfac, ejerFac});
}

inline void fila(empresa_prueba::Empresa& e, const QString& tabla, const QString& tipo, int numero, int lin,
                 const QString& des, double can = 1, double bas = 10, double iva = 21, int deslin = 0) {
  e.bd().execute("INSERT INTO " + tabla +
                     " (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_des, Alb_can, Alb_bas, Alb_dto, Alb_iva, "
                     "Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (2021,?,?,?,0,?,?,?,0,?,0,?,0,?)",
                 {tipo, numero, lin, des, can, bas, iva, can * bas, deslin});
}

}  // namespace albaran_prueba
