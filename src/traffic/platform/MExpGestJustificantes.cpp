#include "traffic/platform/MExpGestJustificantes.h"

#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "output/MxmL.h"
#include "traffic/platform/FormatoGA.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestMat.h"
#include "traffic/platform/MExpGestTrans.h"
#include "traffic/platform/MExpGestTransXml.h"

namespace MExpGestTrans {

namespace {
QString txt(const db::Recordset& rs, const char* columna) { return TorRCom::TextoNoNulo(rs.value(columna)); }
void el(const QString& nombre, const QString& valor) { MxmL::ElementoIndentado(nombre, valor, true); }
std::int32_t numeroExp(const db::Recordset& fila) { return TorRCom::NumeroNoNulo(fila.value("NExp")).toInt(); }

// The street number as stored when it is a number, else "0".
QString numeroCalle(const QString& numero) {
  bool ok = false;
  numero.trimmed().toDouble(&ok);
  return ok ? numero.trimmed() : QStringLiteral("0");
}
}  // namespace

void EscribeAdquirenteJustificante(const db::Recordset& fila) {
  static const char* const kHojas[] = {
      "RAZON_SOCIAL", "NOMBRE", "APELLIDO1", "APELLIDO2", "DNI", "SEXO", "SIGLAS_DIRECCION", "NOMBRE_VIA_DIRECCION",
      "KM_DIRECCION", "HECTOMETRO_DIRECCION", "NUMERO_DIRECCION", "LETRA_DIRECCION", "ESCALERA_DIRECCION",
      "PISO_DIRECCION", "PUERTA_DIRECCION", "BLOQUE_DIRECCION", "MUNICIPIO", "PUEBLO", "PROVINCIA", "CP"};
  QStringList v;
  auto rs = LeeAdquirente(numeroExp(fila), 0);
  if (!rs->eof()) {
    const QString nif = txt(*rs, "Dir_Nif");
    QString ape1 = txt(*rs, "Dir_Ape1"), ape2 = txt(*rs, "Dir_Ape2"), nom = txt(*rs, "dir_Nom"), razon;
    MExpGestMat::SeparaRazonSocial(nif, ape1, ape2, nom, razon);
    const QString numero = numeroCalle(txt(*rs, "Dir_num"));
    const bool km = txt(*rs, "dir_tiponum").toUpper() == QLatin1String("KM");
    v << TorRCom::CortaTexto(razon, 70) << TorRCom::CortaTexto(nom, 18) << TorRCom::CortaTexto(ape1, 26) << TorRCom::CortaTexto(ape2, 26) << nif
      << FormatoGA::Sexo(nif, txt(*rs, "Dir_Sexo")) << TorRCom::CortaTexto(FormatoGA::ClaveSiglaTabla(txt(*rs, "Dir_sig")), 3)
      << TorRCom::CortaTexto(txt(*rs, "Dir_dom"), 50) << (km ? TorRCom::CortaTexto(numero, 3) : QString()) << QString()
      << (km ? QString() : TorRCom::CortaTexto(numero, 4)) << QString() << TorRCom::CortaTexto(txt(*rs, "Dir_esc"), 2)
      << TorRCom::CortaTexto(txt(*rs, "Dir_pis"), 2) << TorRCom::CortaTexto(txt(*rs, "Dir_pue"), 4) << QString()
      << FormatoGA::Municipio(rs->value("Dir_CPro"), txt(*rs, "Dir_CMun"), txt(*rs, "Dir_pob"))
      << TorRCom::CortaTexto(txt(*rs, "Dir_Pueblo"), 24) << FormatoGA::Provincia(rs->value("Dir_CPro")) << txt(*rs, "Dir_cpo");
  }
  MxmL::ElementoContenedor("DATOS_ADQUIRENTE", false);
  for (int i = 0; i < 20; ++i) el(QString::fromLatin1(kHojas[i]) + "_ADQUIRENTE", v.value(i));
  MxmL::ElementoContenedor("DATOS_ADQUIRENTE", true);
}

void EscribeVehiculoJustificante(const db::Recordset& fila) {
  auto rs = Mod620::LeeVehiculo(txt(fila, "Matricula"));
  if (rs->eof()) return;
  const std::int32_t n = numeroExp(fila);
  const QString marca = txt(*rs, "Ref_mar"), modelo = TorRCom::CortaTexto(txt(*rs, "Ref_ModTipo"), 22);
  MxmL::ElementoContenedor("DATOS_VEHICULO", false);
  el("TIPO_VEHICULO", ClaveTipoVehiculo(std::int16_t(TorRCom::NumeroNoNulo(rs->value("Ref_TVeh")).toInt())));
  el("MATRICULA", MExpGest::FormateaMatricula(txt(fila, "Matricula")));
  el("MARCA", TorRCom::CortaTexto(marca, 23));
  MExpGestBaja::CompruebaCaracteresPlataforma(marca, 2, n, {});
  el("MODELO", modelo);
  MExpGestBaja::CompruebaCaracteresPlataforma(modelo, 3, n, {});
  el("NUMERO_BASTIDOR", TorRCom::CortaTexto(txt(*rs, "Ref_bas"), 21));
  MxmL::ElementoContenedor("DATOS_VEHICULO", true);
}

QString ExportaJustificantes(db::Recordset& seleccion, const QString& carpeta) {
  FormatoGA::Ejecucion e;
  e.prefijo = "JustP";
  e.carpeta = carpeta;
  e.conCabecera = false;
  e.raizDesnuda = true;
  e.escribe = [&] {
    for (; !seleccion.eof(); seleccion.moveNext()) {
      FormatoGA::EnCurso(numeroExp(seleccion));
      MxmL::ElementoContenedor("JUSTIFICANTE", false);
      el("JEFATURA", Mod620::ProvinciaTramite(numeroExp(seleccion), "T"));
      el("DIAS_VALIDEZ", "30");
      el("SUCURSAL", {});
      el("TIPO_TRAMITE", "TRANSFERENCIA");
      el("DOCUMENTOS", "FICHA TECNICA");
      EscribeAdquirenteJustificante(seleccion);
      EscribeVehiculoJustificante(seleccion);
      MxmL::ElementoContenedor("JUSTIFICANTE", true);
    }
  };
  return FormatoGA::Genera(e);
}

}  // namespace MExpGestTrans
