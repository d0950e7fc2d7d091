#pragma once
// Company 7 open for the import tests: the test company of the invoicing
// tests plus catalog "COMUN" (province 28, street type CALLE), the company's
// own register entry, the municipality 28/079, series "01" and "02" of 2021
// and two company banks, the second one usable.

#include "support/EmpresaPrueba.h"

#include <QFile>

namespace oficina_importacion {

class Oficina : public empresa_prueba::Empresa {
 public:
  Oficina() {
    servidor.createCatalog("COMUN");
    {
      db::Connection c(servidor.connectionString("COMUN"));
      CreaBDemp::EjecutarScript(testing_support::sourceDir() + "/data/catalogs/comun.sql", c);
      c.execute("INSERT INTO Provincias (Cod, Des) VALUES ('28', 'MADRID')");
      c.execute("INSERT INTO Siglas (Cod, Cla, Des) VALUES ('CL', 'CL', 'CALLE')");
    }
    MMain::ConexionCOMUN = servidor.connectionString("COMUN");
    MMain::ConexionEmpresasCopia = MMain::ConexionEmpresas;
    db::Connection& p = principal();
    p.execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, emp_nom) VALUES (7, 'B99999999', 0, 'EMPRESA')");
    p.execute("INSERT INTO Municipios (Mun_Cod, Mun_Clave, Mun_Des) VALUES ('28', '079', 'MADRID')");
    p.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo, Ser_Centro) "
              "VALUES (2021, 7, '01', 'SERIE 01', 0, 'A', 0), (2021, 7, '02', 'SERIE 02', 10, 'A', 0)");
    p.execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (7, 1, '2100', '12'), "
              "(7, 2, '21000418', '450200051332')");
    p.execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1) VALUES ('B99999999', 0, 'EMPRESA SL')");
    MMain::DecimalesEmpresa = 2;
  }
  ~Oficina() {
    MMain::ConexionCOMUN.clear();
    MMain::ConexionEmpresasCopia.clear();
    MMain::DecimalesEmpresa = 0;
    MMain::LineaLarga = false;
  }

  // Writes a file in the scratch folder and returns its path.
  QString fichero(const QString& nombre, const QByteArray& contenido) {
    const QString ruta = raiz.path() + "/" + nombre;
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(contenido);
    return ruta;
  }
  // The counts of every table an import writes, to see that nothing was.
  std::vector<long long> cuentas() {
    std::vector<long long> v;
    for (const char* t : {"Clientes", "Rakoval.dbo.DirCon", "Expedien", "Gestiones", "CabFac", "LinFac", "Entregas",
                          "DatFacAux", "NotCli", "empresas.dbo.Series"})
      v.push_back(cuenta(t));
    return v;
  }
};

}  // namespace oficina_importacion
