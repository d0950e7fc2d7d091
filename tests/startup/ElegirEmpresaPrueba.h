#pragma once
// An office for the chooser, launch and checks-at-open tests: the laid-out
// office of OficinaPrueba.h with the catalogs "tornal" and "comun" as well, the
// company creation script in the data folder, the update scripts of the
// company databases and of the shared data beside the program, the main
// connection open, the recent companies in a file of the temporary root and
// the creation confirmed.

#include "OficinaPrueba.h"
#include "foundation/Estado.h"
#include "startup/ActBD.h"
#include "startup/ClsActualiza.h"
#include "startup/Conexiones.h"
#include "startup/CreaBDemp.h"
#include "startup/FElegirEmpresaLogica.h"
#include "startup/Recientes.h"

#include <QDirIterator>
#include <QFile>

namespace elegir_prueba {

using oficina_prueba::Oficina;

inline void copia(const QString& origen, const QString& destino) {
  QDir().mkpath(QFileInfo(destino).path());
  QFile::remove(destino);
  QFile::copy(origen, destino);
}

class OficinaEmpresas : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* c : {"tornal", "comun"})
      testing_support::creaCatalogo(o.servidor, c, QString("data/catalogs/%1.sql").arg(c));
    copia(oficina_prueba::fuente("data/scripsF/TablasEmpFac.sql"), o.datos + "/scripsF/TablasEmpFac.sql");
    for (const char* carpeta : {"TnF", "TnE"}) {
      QDirIterator it(oficina_prueba::fuente(QString("data/actualiza/") + carpeta), QDir::Files);
      while (it.hasNext()) {
        const QString f = it.next();
        copia(f, o.programa + "/actualiza/" + carpeta + "/" + QFileInfo(f).fileName());
      }
    }
    MMain::NomServidor = o.servidor.source();
    MMain::AutenSql = "N";
    MMain::RutaInf = o.datos;
    MMain::RutaPrograma = o.programa;
    MMain::NomEquipoLimpio = "PC01";
    MMain::AbrirConexionPrincipal();
    ComunF::EstableceAlmacenRecientes(o.raiz.filePath("recientes.ini"));
    confirmacion = CreaBDemp::EstableceConfirmacion([](const QString&) { return QStringLiteral("SI"); });
    FElegirEmpresaLogica::Ganchos() = {};
    ActBD::Ganchos() = {};
  }
  void TearDown() override {
    CreaBDemp::EstableceConfirmacion(confirmacion);
    ClsActualiza::EstablecePaso({});
    ComunF::EstableceAlmacenRecientes({});
    FElegirEmpresaLogica::Ganchos() = {};
    ActBD::Ganchos() = {};
  }

  // A company of "empresas" with its person in the address register.
  void empresa(int cod, const QString& nif, const QString& nombre, const QString& inicio = "F",
               const QString& tipExp = "G", const QString& baja = {}) {
    db::Connection& c = MMain::ConexionPrincipal();
    c.execute("INSERT INTO empresas (emp_cod, emp_cif, emp_ndir, emp_nom, Emp_IniExp, Emp_TipExp, Emp_Baja) "
              "VALUES (?, ?, 0, ?, ?, ?, " +
                  (baja.isEmpty() ? QString("NULL") : db::dateLiteral(QDate::fromString(baja, "dd/MM/yyyy"))) + ")",
              {cod, nif, nombre, inicio, tipExp});
    c.execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES (?, 0, ?, '', '')",
              {nif, nombre});
  }
  db::Connection& principal() { return MMain::ConexionPrincipal(); }

  Oficina o;
  CreaBDemp::Confirmacion confirmacion;
};

}  // namespace elegir_prueba
