#pragma once
// The office of the address block's tests: the register's catalogs with a few
// reference rows (Spain and France, the province and the postcode of Madrid,
// its municipality in both municipality tables), the tax agency's catalogs of
// the 2021 edition, and the block's own outside windows answered by script.

#include "OficinaRegistro.h"
#include "parties/LeeXmlAeat.h"
#include "parties/ctrldireccion/CtrlDireccionLogica.h"
#include "support/ScriptedMessages.h"

namespace testing_support {

class CtrlDireccionOficina : public OficinaRegistro {
 protected:
  void SetUp() override {
    OficinaRegistro::SetUp();
    MMain::Ejercicio = "2021";
    LeeXmlAeat::CargaXmlAeat(sourceDir() + "/data/catalogos/2021");
    db::Connection& comun = db::pooled(MMain::ConexionCOMUN);
    comun.execute("INSERT INTO Pais (Codigo, Clave, pais) VALUES ('724','ES','ESPAÑA'), ('250','FR','FRANCIA')");
    comun.execute("INSERT INTO Provincias (Cod, Des) VALUES ('28','MADRID'), ('15','A CORUÑA')");
    db::Connection& tornal = db::pooled(MMain::ConexionComun);
    tornal.execute("INSERT INTO cpostal (cp_cod, cp_mun, cp_pro) VALUES ('28001','MADRID CENTRO','MADRID')");
    tornal.execute("INSERT INTO Municipios (mun_cod, mun_clave, mun_des) VALUES ('28','079','MADRID')");
    registro().execute("INSERT INTO empresas.dbo.Municipios (Mun_Cod, Mun_Clave, Mun_Des) VALUES ('28','079','MADRID')");
    ctrldireccion::Ganchos() = {};
    ctrldireccion::Ganchos().AbreVies = [this](const QString& d) { vies << d; };
    ctrldireccion::Ganchos().AbreBuscador = [this](QString& nif, QString& ndir, QString& pais) {
      ++buscador;
      nif = buscadorNif, ndir = buscadorNdir, pais = buscadorPais;
    };
  }
  void TearDown() override {
    ctrldireccion::Ganchos() = {};
    LeeXmlAeat::Vacia();
    OficinaRegistro::TearDown();
  }

  // Events raised by a block, by name, in order.
  void escucha(ctrldireccion::CtrlDireccionLogica& l) {
    l.CambioNacionalidad = [this] { eventos << "CambioNacionalidad"; };
    l.GrabarDatos = [this] { eventos << "GrabarDatos"; };
    l.Encontrado = [this] { eventos << "Encontrado"; };
    l.MarcaPrincipal = [this] { eventos << "MarcaPrincipal"; };
    l.CdmDirRep = [this] { eventos << "CdmDirRep"; };
    l.FocoControlNif = [this] { eventos << "FocoControlNif"; };
  }
  // Messages shown, in order.
  QStringList mensajes(const ScriptedMessages& s) const {
    QStringList r;
    for (const auto& q : s.asked()) r << q.text;
    return r;
  }

  QStringList eventos;
  QStringList vies;
  int buscador = 0;
  QString buscadorNif, buscadorNdir, buscadorPais;
};

}  // namespace testing_support
