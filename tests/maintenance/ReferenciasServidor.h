#pragma once
// A server with every catalog the address references reach, each table with
// only the columns the purge reads and writes: Rakoval, "Modelos", Renta20,
// Renta15, Nomina21, Nomina12, the accounting databases TnCon7 and
// TnBrelt0012, "empresas" and two company databases. Tests fill the rows.

#include "foundation/Estado.h"
#include "maintenance/UsosNif.h"
#include "support/TestDatabase.h"

#include <map>
#include <memory>

namespace referencias_prueba {

// The tables of a company database that refer to addresses.
inline QStringList TablasEmpresa() {
  return {"CREATE TABLE Clientes (Cli_cod INT, Cli_nif NVARCHAR(15), Cli_ndircli INT, Cli_repnif NVARCHAR(15), "
          "Cli_ndirrep INT, cli_ndirenv INT)",
          "CREATE TABLE DocBaja (Baja_Exp INT, Baja_nifA NVARCHAR(15), Baja_NdirA INT)",
          "CREATE TABLE DocMat (Mat_exp INT, Mat_Nvend NVARCHAR(15), Mat_ndirv INT, Mat_nif2T NVARCHAR(15), "
          "Mat_ndir2T INT, Mat_nif3T NVARCHAR(15), Mat_ndir3T INT, Mat_nifrenting NVARCHAR(15), Mat_ndirrenting "
          "INT, Mat_nifCond NVARCHAR(15), Mat_ndirCond INT)",
          "CREATE TABLE DocTrans (Trans_Exp INT, Trans_N2Comp NVARCHAR(15), Trans_ndir2c INT, Trans_ncvta "
          "NVARCHAR(15), Trans_ndircv INT, Trans_nvend NVARCHAR(15), Trans_ndirv INT, Trans_n2vend NVARCHAR(15), "
          "Trans_ndir2v INT, Trans_nifrenting NVARCHAR(15), Trans_ndirrenting INT, Trans_nifcond NVARCHAR(15), "
          "Trans_ndircond INT, Trans_nifarrendador NVARCHAR(15), Trans_ndirarrendador INT)"};
}

// The tables of an accounting database that refer to addresses.
inline QStringList TablasContabilidad() {
  return {"CREATE TABLE Mayor (may_cuenta NVARCHAR(12), may_nif NVARCHAR(15), ndir INT)",
          "CREATE TABLE diario (dia_asien INT, dia_Nif NVARCHAR(15), ndir INT)",
          "CREATE TABLE Fijos (Fij_cod INT, fij_nif NVARCHAR(15), Ndir INT)"};
}

class Servidor {
 public:
  Servidor() {
    MMain::NomEquipoLimpio = "PC01";
    crea("Rakoval", {"CREATE TABLE DirCon (Dir_Nif NVARCHAR(15), Dir_NDir INT, Dir_Baja NVARCHAR(1), Revision NVARCHAR(1))",
                     "CREATE TABLE Empconta (emp_cod INT, Apli NVARCHAR(1), emp_cif NVARCHAR(15), ndir INT, emp_NifRep "
                     "NVARCHAR(15), ndirrep INT, Emp_Nifpo1 NVARCHAR(15), emp_Ndirpo1 INT, Emp_Nifpo2 NVARCHAR(15), "
                     "Emp_ndirpo2 INT, Emp_nifpo3 NVARCHAR(15), Emp_ndirpo3 INT)",
                     "CREATE TABLE Comuneros (Apli NVARCHAR(1), Com_emp INT, com_Cod INT, Com_nif NVARCHAR(15), Com_ndir INT)"});
    QStringList modelos;
    for (const QString& t : PurgaNif::TablasModelos())
      modelos << "CREATE TABLE " + t + " (Apli NVARCHAR(1), emp INT, Cif NVARCHAR(15), NDir INT, Ano INT)";
    modelos << "CREATE TABLE CtaAnu1 (ano INT, emp INT, Cif NVARCHAR(15), ndir INT, NifPres NVARCHAR(15), NDirPres INT)";
    crea("Modelos", modelos);
    for (const char* r : {"Renta20", "Renta15"})
      crea(r, {"CREATE TABLE Personal (Dec NVARCHAR(15), ndir INT)",
               "CREATE TABLE famili (fam_nif NVARCHAR(15), ndir INT, Dec NVARCHAR(15))"});
    for (const char* n : {"Nomina21", "Nomina12"})
      crea(n, {"CREATE TABLE Empresas (EmpCod INT, EmpCif NVARCHAR(15), NDir INT)",
               "CREATE TABLE Datos (opeCod INT, opedni NVARCHAR(15), NDir INT)"});
    for (const char* c : {"TnCon7", "TnBrelt0012"}) crea(c, TablasContabilidad());
    crea("empresas", {"CREATE TABLE Empresas (emp_cod INT, emp_cif NVARCHAR(15), emp_ndir INT)"});
    for (const char* e : {"TnEmp1", "TnEmp2"}) crea(e, TablasEmpresa());
  }
  ~Servidor() { db::clearPool(); }

  db::Connection& c(const QString& catalogo) { return *conexiones_.at(catalogo); }
  QString cadena(const QString& catalogo = "TnEmp1") const { return server_.connectionString(catalogo); }
  PurgaNif::Entorno entorno(std::int32_t ejercicio = 2021) const {
    PurgaNif::Entorno e;
    e.cadena = cadena();
    e.ejercicio = ejercicio;
    e.catalogos = PurgaNif::CargaCatalogos(e.cadena, ejercicio);
    return e;
  }
  const QStringList& catalogos() const { return nombres_; }
  testing_support::TestServer& servidor() { return server_; }

  // Every row of every catalog, as text, to compare a before and an after.
  QString foto() {
    QString s;
    for (const QString& cat : nombres_)
      for (const QString& t : tablas_[cat]) {
        auto rs = c(cat).query("SELECT * FROM " + t);
        QStringList filas;
        for (; !rs->eof(); rs->moveNext()) {
          QStringList v;
          for (int i = 0; i < rs->fieldCount(); ++i) v << rs->value(i).toString();
          filas << v.join('|');
        }
        filas.sort();
        s += cat + "." + t + ":" + filas.join(';') + "\n";
      }
    return s;
  }

 private:
  void crea(const QString& catalogo, const QStringList& sentencias) {
    server_.createCatalog(catalogo);
    auto c = std::make_unique<db::Connection>(server_.connectionString(catalogo));
    for (const QString& s : sentencias) {
      c->execute(s);
      tablas_[catalogo] << s.section(' ', 2, 2);
    }
    conexiones_[catalogo] = std::move(c);
    nombres_ << catalogo;
  }
  testing_support::TestServer server_;
  std::map<QString, std::unique_ptr<db::Connection>> conexiones_;
  std::map<QString, QStringList> tablas_;
  QStringList nombres_;
};

}  // namespace referencias_prueba
