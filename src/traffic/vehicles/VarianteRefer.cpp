#include "traffic/vehicles/VarianteRefer.h"

#include "foundation/TorRCom.h"
#include "ui/grid/ComGrid.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace vehiculos {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// Entry rules, named as the table of fields names them.
Reglas texto(int largo) { return Reglas{.largo = largo}; }
Reglas digitos(int largo) { return Reglas{.largo = largo, .soloDigitos = true}; }
Reglas sinSimbolos(int largo) { return Reglas{.largo = largo, .sinSimbolos = true}; }
Reglas numero(int enteros, int decimales = 0, bool negativos = false) {
  return Reglas{.enteros = enteros, .decimales = decimales, .negativos = negativos};
}
Reglas ninguna() { return Reglas{}; }

}  // namespace

const DatosVariante& Datos(Variante v) {
  static const QStringList obsComun = {u("00  - Resto de Vehículos"), u("01  - Vehículo tipo quad"),
                                       u("02  - Vehíc. todo terreno"), u("03  - Vehículo vivienda")};
  static const QStringList obsS =
      obsComun + QStringList{u("04  - Motocicletas con  potencia CEE >= 74KW (100 CV)"),
                             u("05  - Motocicletas con  potencia CEE < 74KW (100 CV)")};
  static const QStringList obsNR =
      obsComun +
      QStringList{u("04 - Motocicletas con potencia CEE >o igual a 74 KW (100 CV) y relacion Potencia/Masa < 0.66, "),
                  u("05 - Motocicletas con potencia CEE < 74 KW (100 CV)."),
                  u("06 - Motocicletas con potencia CEE >o igual a 74 KW (100 CV) y relacion Potencia/Masa >= 0.66"),
                  u("07 - Vehículos de tres ruedas con clasificación europea L5e")};
  static const QStringList tabsS = {u("&General"), u("&Otros"), u("&Tarjeta"), u("&Histórico"), u("Ficha ITV")};
  static const QStringList tabsN = {u("&Vehículos"), u("&Datos Auxiliares"), u("&Tarjeta"), u("&Histórico"),
                                    u("Ficha ITV")};
  static const QStringList tabsR = {u("&Vehículos"), u("&Datos Auxiliares"), u("&Tarjeta"), u("&Histórico")};
  static const DatosVariante s{Variante::S, "frmReferS", u("Vehículos [Nuevo]"), false, false, tabsS, true,
                               true, false, false, true, false, false, false, false, obsS};
  static const DatosVariante n{Variante::N, "frmReferN", u("Vehículos"), true, true, tabsN, false,
                               true, true, true, false, true, true, true, true, obsNR, 247, 358};
  static const DatosVariante r{Variante::R, "Frmrefer", u("Mantenimiento de vehículos"), true, true, tabsR, false,
                               false, false, true, true, false, true, true, true, obsNR};
  return v == Variante::S ? s : v == Variante::N ? n : r;
}

bool VariantePorNombre(const QString& nombre, Variante& v) {
  for (Variante x : {Variante::S, Variante::N, Variante::R})
    if (nombre.compare(QLatin1String(Datos(x).nombre), Qt::CaseInsensitive) == 0) {
      v = x;
      return true;
    }
  return false;
}

const std::vector<CampoRefer>& Campos() {
  using T = Tipo;
  static const std::vector<CampoRefer> c = {
      // plate strip
      {"REF_MProv", "txtMatProv", T::Letras, u("Mat. Provisional:"),
       Reglas{.largo = 10, .excluye = "-", .sinSimbolos = true}, kTodas, 'P'},
      {"Ref_Cli", "txtCodCli", T::Letras, u("Cliente:"), Reglas{.largo = 15, .tambien = "+", .sinSimbolos = true},
       kTodas, 'P'},
      {"Ref_Tit", "txtCodTit", T::Letras, u("Titular:"), Reglas{.largo = 15, .tambien = "+", .sinSimbolos = true},
       kTodas, 'P'},
      // main data
      {"Ref_Color", "cmbColor", T::Lista, u("Color del vehículo."), ninguna(), kTodas, 'M'},
      {"Ref_Mar", "txtMarca", T::Letras, u("Marca del vehículo; [F4] elegir de la lista"), texto(20), kS, 'M'},
      {"Ref_Mar", "txtMarca", T::Letras, u("Marca del vehículo Completado; [F4] elegir de la lista"), texto(20), kNR,
       'M'},
      {"Ref_ModTipo", "txtModTipo", T::Letras,
       u("Denominación Comercial. Modelo - Tipo Vehículo según datos de hacienda"), texto(64), kTodas, 'M'},
      {"Ref_TVeh", "txtTipo", T::Numero, u("Tipo de vehículo [Enter] elegir"), numero(3), kTodas, 'M'},
      {"Ref_Pot", "txtPot", T::Numero, u("Potencia Fiscal C.F.V."), numero(3, 1), kTodas, 'M'},
      {"Ref_Cilin", "txtCilin", T::Numero, u("Cilindrada"), numero(5, 2), kTodas, 'M'},
      {"Ref_Cil", "txtCil", T::Numero, u("Cilindros"), numero(3), kTodas, 'M'},
      {"Ref_Pla", "txtPla", T::Letras, u("Plazas"), Reglas{.largo = 4, .solo = "0123456789/", .sinBlancos = true},
       kTodas, 'M'},
      {"Ref_Clasif", "txtClasif", T::Letras, u("Clasificación"), sinSimbolos(4), kS, 'M'},
      {"Ref_Clasif", "txtClasif", T::Letras, u("Clasificación del vehículo (C.L.)"), sinSimbolos(4), kNR, 'M'},
      {"Ref_ClaDirec", "txtClaDirec", T::Letras, u("Clasificación Según Directiva 70/156/CEE"),
       Reglas{.largo = 4, .solo = "MmNnOo1234567LleE", .lupa = true}, kS, 'M'},
      {"Ref_ClaDirec", "txtClaDirec", T::Letras, u("Clasificación Según Directiva 70/156/CEE"),
       Reglas{.largo = 3, .solo = "MmNnOo1234567LleEgG", .lupa = true}, kNR, 'M'},
      {"Ref_Mat", "txtMat", T::Fecha, u("Fecha de la Matriculación actual"), ninguna(), kTodas, 'M'},
      {"Ref_FCom", "txtFCom", T::Fecha, u("Fecha de la primera matriculación"), ninguna(), kTodas, 'M'},
      {"Ref_CProMatri", "txtCProvMatri", T::Letras, u("Código de Provincia de la 1ª Matriculación."), digitos(4), kNR,
       'M'},
      {"Ref_Bas", "txtBas", T::Letras, u("Nº de Bastidor"), sinSimbolos(19), kTodas, 'M'},
      {"Ref_Nive", "txtNive", T::Letras, u("Número Identificación Vehículo"), texto(32), kTodas, 'M'},
      {"Ref_CITV", "txtCITV", T::Letras, u("Código de I.T.V. Del vehículo"), sinSimbolos(9), kTodas, 'M'},
      {"Ref_Plomo", "txtSinPlomo", T::Letras,
       u("[S]-> Admite gasolina sin plomo. [N]-> No admite gasolina sin plomo"),
       Reglas{.largo = 1, .solo = "sSnN", .defecto = "S"}, kTodas, 'M'},
      {"Ref_Kilom", "txtKm", T::Numero, u("Kilómetros."), numero(6), kTodas, 'M'},
      {"Ref_ExcPeso", "ChkExcPeso", T::Marca, u("&Exceso peso"), ninguna(), kTodas, 'M'},
      {"Ref_Tar", "txtTar", T::Numero, u("Tara."), numero(6), kTodas, 'M'},
      {"Ref_PMA", "txtPMA", T::Numero,
       u("Masa Máxima en Carga autorizada. Valor del epigrafe MMA de la tarjeta de I.T.V."), numero(6), kS, 'M'},
      {"Ref_PMA", "txtPMA", T::Numero, u("Masa Máxima autorizada. Valor del epigrafe MMA de la tarjeta de I.T.V."),
       numero(6), kNR, 'M'},
      {"Ref_FicITVNue", "chkFicITV", T::Marca, u("Es Ficha de ITV nueva? "), ninguna(), kS | kR, 'M'},
      {"Ref_FicITVNue", "chkFicITV", T::Marca, u("Ficha de ITV nueva? "), ninguna(), kN, 'M'},
      {"Ref_FicEle", "chkFicElectronica", T::Marca, u("Ficha Electrónica"), ninguna(), kTodas, 'M'},
      {"Ref_Obser", "cmbObs", T::Lista, u("Observaciones de las Características del Medio de Transporte."), ninguna(),
       kTodas, 'M'},
      // inspection-card values
      {"Ref_ITVTipo", "txtITVTipo", T::Letras, u("Valor del epigrafe Tipo de la tarjeta de I.T.V."), texto(25), kS,
       'G'},
      {"Ref_ITVTipo", "txtITVTipo", T::Letras,
       u("Valor del epigrafe Tipo de la tarjeta de I.T.V. del Vehículo Completado"), texto(25), kNR, 'G'},
      {"Ref_ITVVariante", "txtITVVariante", T::Letras, u("Valor del epigrafe Variante de la tarjeta de I.T.V."),
       texto(25), kS, 'G'},
      {"Ref_ITVVariante", "txtITVVariante", T::Letras,
       u("Valor del epigrafe Variante de la tarjeta de I.T.V. Vehículo Completado"), texto(25), kNR, 'G'},
      {"Ref_ITVVersion", "txtITVVersion", T::Letras, u("Valor del epigrafe Versión de la tarjeta de I.T.V."),
       texto(35), kS, 'G'},
      {"Ref_ITVVersion", "txtITVVersion", T::Letras,
       u("Valor del epigrafe Versión de la tarjeta de I.T.V. del Vehículo Completado"), texto(35), kNR, 'G'},
      {"Ref_ITVHomologacion", "txtITVHomologacion", T::Letras,
       u("Valor del epigrafe Homologación de la tarjeta de I.T.V."), texto(25), kS, 'G'},
      {"Ref_ITVHomologacion", "txtITVHomologacion", T::Letras,
       u("Valor del epigrafe Homologación de la tarjeta de I.T.V. Vehículo Completado"), texto(25), kNR, 'G'},
      {"Ref_ITVPotNM", "txtITVPotenciaNM", T::Numero,
       u("Potencia neta Máxima. Valor del epigrafe KW de la tarjeta de I.T.V."), numero(3, 1), kTodas, 'G'},
      {"Ref_ITVPlaPie", "txtITVPlPie", T::Numero, u("Plazas de Pie. En caso de autobuses."), numero(3), kTodas, 'G'},
      {"Ref_PotPeso", "txtRelPotPeso", T::Numero, u("Relación Potencia / Peso."), numero(3, 2), kS, 'G'},
      {"Ref_PotPeso", "txtRelPotPeso", T::Numero, u("Relación Potencia / Peso."), numero(1, 4), kNR, 'G'},
      {"Ref_MTMA", "txtMTMA", T::Numero,
       u("Masa máxima en carga técnicamente admisible. Valor del epigrafe MTMA de la tarjeta de I.T.V."), numero(6),
       kTodas, 'G'},
      {"Ref_ClaITV", "txtClaveITV", T::Letras,
       u("Tipo Tarjeta de I.T.V. Del vehículo. Valores (A, B, D ó BL): Modelo 06. Valores (A, B, C y O)"),
       Reglas{.largo = 2, .solo = "ABabcCdDoOlL", .sinBlancos = true, .defecto = "B"}, kS, 'G'},
      {"Ref_ClaITV", "txtClaveITV", T::Letras,
       u("Tipo Tarjeta de I.T.V. Del vehículo. Valores (A, B, D ó BL): Modelo 06. Valores (A, B, C y O)"),
       Reglas{.largo = 2, .sinSimbolos = true, .sinBlancos = true, .defecto = "B"}, kN, 'G'},
      {"Ref_ClaITV", "txtClaveITV", T::Letras, u("Tipo Tarjeta de I.T.V. Del vehículo. Valores (A, B, C ó D)"),
       Reglas{.largo = 2, .sinSimbolos = true, .sinBlancos = true, .defecto = "B"}, kR, 'G'},
      {"Ref_NSerITV", "txtNSerITV", T::Letras, u("Nº de Serie de Tarjeta I.T.V."), sinSimbolos(12), kTodas, 'G'},
      {"Ref_MOM", "txtMOM", T::Numero, u(" Masa en Circulación / Masa en Orden de Marcha"), numero(6), kS, 'G'},
      {"Ref_MOM", "txtMOM", T::Numero, u(" Masa en Circulación / Masa en Orden de Marcha de Vehiculo Completado"),
       numero(6), kNR, 'G'},
      {"Ref_Carroceria", "txtCarroceria", T::Letras,
       u("Carrocería. Lupa para ver tabla de carrocerías autorizadas según tipo de Homologación."),
       Reglas{.largo = 4, .lupa = true}, kTodas, 'G'},
      {"ref_Carga", "txtCarga", T::Numero, u("Carga"), numero(6, 0, true), kTodas, 'G'},
      // fuel and consumption
      {"Ref_CatEle", "CmbCatEle", T::Lista, u("Categoría Eléctrica"), ninguna(), kTodas, 'A'},
      {"Ref_TPAlimentacion", "cmbTpAlimentacion", T::Lista, u("Tipo de Alimentación"), ninguna(), kTodas, 'A'},
      {"Ref_com", "CmbCom", T::Lista, u("Tipo de carburante"), ninguna(), kTodas, 'A'},
      {"Ref_CO2", "txtCO2", T::Numero, u("Emisión CO2"), numero(3, 3), kTodas, 'A'},
      {"Ref_Epigrafe", "txtEpi", T::Letras,
       u("Epígrafe según Ley de Calidad del Aire y protección de la Atmósfera. Valores: "
         "01,02,03,04,05,06,07,08,09"),
       Reglas{.largo = 2, .solo = "0123456789"}, kTodas, 'A'},
      {"Ref_NivEmision", "txtNivEmision", T::Letras, u("Nivel Emision"), sinSimbolos(8), kTodas, 'A'},
      {"Ref_Consumo", "txtConsumo", T::Letras, u("Consumo"), digitos(4), kTodas, 'A'},
      {"Ref_AutEle", "txtAutEle", T::Numero, u("Autonomía"), numero(4), kTodas, 'A'},
      // manufacture
      {"Ref_Fabricacion", "cmbFabricacion", T::Lista, u("Fabricación. Valores EEE, IM y Vacío"), ninguna(), kTodas,
       'O'},
      {"Ref_Fabricante", "txtFabricante", T::Letras, u("Fabricante"), texto(70), kS, 'O'},
      {"Ref_Fabricante", "txtFabricante", T::Letras, u("Fabricante Vehículo Completado"), texto(70), kNR, 'O'},
      // wheels
      {"Ref_Eje", "txtEje", T::Numero, u("Número de Ejes"), numero(2), kTodas, 'W'},
      {"Ref_Ruedas", "txtRuedas", T::Numero, u("Número de ruedas."), numero(2), kTodas, 'W'},
      {"Ref_VAnt", "txtViaAnt", T::Numero, u("Via anterior en mm"), numero(6), kS | kR, 'W'},
      {"Ref_VAnt", "txtViaAnt", T::Numero, u("Via anterior en mm (Distancia ruedas delanteras)"), numero(6), kN, 'W'},
      {"Ref_VPos", "txtVPost", T::Numero, u("Via Posterior en mm"), numero(6), kS | kR, 'W'},
      {"Ref_VPos", "txtVPost", T::Numero, u("Via Posterior en mm (Distancia ruedas traseras)"), numero(6), kN, 'W'},
      {"Ref_DistEjes", "txtDistEjes", T::Numero, u("Distancia entre ejes en mm"), numero(6), kTodas, 'W'},
      // values and dates
      {"Ref_Valor", "txtValor", T::Numero, u("Valoración del vehículo en miles de pts"), numero(6, 1), kTodas, 'X'},
      {"Ref_AnoVal", "txtAnoVal", T::Numero, u("Año valoración"), numero(4), kTodas, 'X'},
      {"Ref_VTasa", "txtVTasa", T::Numero, u("Valor de tasación"), numero(6, 1), kTodas, 'X'},
      {"Ref_ITV", "txtFEDR", T::Fecha, u("Fecha Caducidad I.T.V."), ninguna(), kTodas, 'X'},
      {"Ref_FUTrans", "txtFecUTrans", T::Fecha, u("Fecha última transferencia"), ninguna(), kTodas, 'X'},
      // base vehicle
      {"Ref_MarBase", "txtMarcaBase", T::Letras, u("Marca del vehículo Base"), texto(23), kS, 'B'},
      {"Ref_MarBase", "txtMarcaBase", T::Letras, u("Marca del Vehículo Base"), texto(23), kNR, 'B'},
      {"Ref_TipBase", "txtLetras1", T::Letras, u("Tipo del Vehículo Base"), texto(25), kS, 'B'},
      {"Ref_TipBase", "txtLetras1", T::Letras, u("Tipo del vehículo Base "), texto(25), kNR, 'B'},
      {"Ref_VarBase", "txtVarBase", T::Letras, u("Variante del Vehículo Base"), texto(25), kTodas, 'B'},
      {"Ref_VerBase", "txtVerBase", T::Letras, u("Versión del Vehículo Base"), texto(35), kTodas, 'B'},
      {"Ref_NumHBase", "txtNumHomBase", T::Letras, u("Número de Homologación del Vehículo Base"), texto(20), kS, 'B'},
      {"Ref_NumHBase", "txtNumHomBase", T::Letras, u("Número de Homologación del Vehículo Base"), texto(50), kNR,
       'B'},
      {"Ref_FabBase", "txtFabBase", T::Letras, u("Fabricante del Vehículo Base"), texto(70), kTodas, 'B'},
      {"Ref_MaSerBase", "txtMaSerBas", T::Numero, u("Masa en Orden de Marcha del Vehículo Base"), numero(7), kS, 'B'},
      {"Ref_MaSerBase", "txtMaSerBas", T::Numero, u("Masa del Vehículo Base"), numero(7, 0, true), kNR, 'B'},
      // domicile
      {"Ref_Sig", "txtRefSig", T::Letras, u("Signatura donde radica el Vehículo"),
       Reglas{.largo = 2, .sinSimbolos = true, .sinBlancos = true, .sinDigitos = true}, kTodas, 'D'},
      {"Ref_Dom", "txtRefDom", T::Letras, u("Domicilio donde radica el Vehículo"), texto(50), kTodas, 'D'},
      {"Ref_num", "txtRefNum", T::Letras, u("Número"), Reglas{.largo = 3, .solo = "0123456789", .sinBlancos = true},
       kTodas, 'D'},
      {"Ref_Esc", "txtRefEsc", T::Letras, u("Escalera"), Reglas{.largo = 2, .sinSimbolos = true, .sinBlancos = true},
       kTodas, 'D'},
      {"Ref_Piso", "txtRefPiso", T::Letras, u("Piso"), Reglas{.largo = 2, .solo = "0123456789", .sinBlancos = true},
       kTodas, 'D'},
      {"Ref_Letra", "txtRefPta", T::Letras, u("Puerta"), Reglas{.largo = 2, .sinSimbolos = true, .sinBlancos = true},
       kTodas, 'D'},
      {"Ref_CP", "txtRefCP", T::Letras, u("Código Postal donde radica el Vehículo"), digitos(5), kTodas, 'D'},
      {"Ref_CPro", "txtCProv", T::Letras, u("Código de la Provincia"), digitos(4), kTodas, 'D'},
      {"Ref_Pro", "txtRefProv", T::Letras, u("Provincia"), texto(50), kTodas, 'D'},
      {"Ref_CMun", "txtCMun", T::Letras, u("Código del Municipio"), sinSimbolos(3), kTodas, 'D'},
      {"Ref_Pob", "txtRefPob", T::Letras, u("Población"), texto(50), kTodas, 'D'},
      {"Ref_Pueblo", "txtPueblo", T::Letras, u("Pueblo donde radica el vehículo"), texto(25), kTodas, 'D'},
      // inspection
      {"Ref_RdoItv", "txtRdoItv", T::Letras, u("Resultado último ITV"),
       Reglas{.largo = 1, .sinSimbolos = true, .sinBlancos = true, .sinDigitos = true}, kTodas, 'I'},
      {"Ref_ItvPro", "txtProItv", T::Letras, u("Código Provincia"), digitos(2), kTodas, 'I'},
      {"Ref_CodEstITV", "txtCodEstITV", T::Letras, u("Código Estación ITV"), digitos(3), kTodas, 'I'},
      {"Ref_EstItv", "txtEstItv", T::Letras, u("Estación ITV"), texto(30), kTodas, 'I'},
      {"Ref_RenItv", "ChkRenItv", T::Marca, u("Renting"), ninguna(), kTodas, 'I'},
      {"Ref_UltITV", "txtFecUltItv", T::Fecha, u("Fecha última I.T.V."), ninguna(), kTodas, 'I'},
      // fiscal model, year of manufacture, historic
      {"Ref_DCHda", "txtDCHda", T::Letras, u("Modelo Vehículo según tabla valoración de Hacienda."), texto(64), kTodas,
       'H'},
      {"Ref_AnoFab", "tAnoFab", T::Letras, u("Año de Fabricación del Vehículo"), digitos(5), kTodas, 'H'},
      {"Ref_Historico", "chkHistorico", T::Marca, u("Es Vehículo Histórico ..."), ninguna(), kTodas, 'H'},
  };
  return c;
}

std::vector<const CampoRefer*> CamposDe(Variante v) {
  std::vector<const CampoRefer*> r;
  for (const CampoRefer& c : Campos())
    if (c.variantes & Bit(v)) r.push_back(&c);
  return r;
}

const std::vector<ListaFija>& Listas() {
  static const std::vector<ListaFija> l = {
      {"cmbColor", "2",
       {u("      - Indefinido"), u("AM - Amarillo"), u("AZ  - Azul"), u("BE  - Beige"), u("BL  - Blanco"),
        u("GR - Gris"), u("MA - Marrón"), u("NA - Naranja"), u("NE - Negro"), u("RO - Rojo"), u("RS - Rosa"),
        u("VE - Verde"), u("VI  - Violeta"), u("PU - Púrpura"), u("MU - Multicolor")}},
      {"CmbCom", "2",
       {u("0  - Diesel"), u("1  - Gasolina"), u("2  - Eléctrico"), u("3  - Butano"), u("4  - Solar"),
        u("5  - Otros Medios"), u("6  - Sin Tracción"), u("7  - Gas Licuado de Petróleo"),
        u("8  - Gas Natural Comprimido"), u("9  - Gas Natural Licuado"), u("10- Hidrógeno"), u("11- Biometano"),
        u("12- Etanol"), u("13- BioDiesel ")}},
      {"CmbCatEle", "8",
       {u("0 - BEV - Vehiculo Eléctrico de Batería"), u("1 - PHEV - Vehículo Híbrido enchufable"),
        u("2 - REEV - Vehículo Eléctrico de Autonomía Extendible"), u("3 - HEV - Vehículo Híbrido")}},
      {"cmbTpAlimentacion", "", {QString(), u("M - Monofuel"), u("B  - Bifuel"), u("F  - Flexyfuel")}},
      {"cmbFabricacion", "T", {QString(), u("EEE"), u("IM ")}},
  };
  return l;
}

// ---- rules ----------------------------------------------------------------------------------------

bool MatriculaConCaracteresRaros(const QString& matricula) {
  for (QChar ch : matricula) {
    const ushort c = ch.unicode();
    const bool letraODigito = (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || (c >= 48 && c <= 57);
    if (c == 32 || !letraODigito) return true;
  }
  return false;
}

QString AvisoMatricula() { return u("La matrícula no debe llevar espacios ni guiones."); }

bool CategoriaValida(Variante v, const QString& categoria) {
  static const QStringList validas = {"M1",  "M2",  "M3",  "N1",  "N2",  "N3",  "O1",  "O2", "O3",
                                      "O4",  "L1E", "L2E", "L3E", "L4E", "L5E", "L6E", "L7E", ""};
  if (Datos(v).categoriaConG && categoria.toUpper().contains('G')) return true;
  return validas.contains(categoria, Qt::CaseSensitive);
}

bool EpigrafeValido(const QString& epigrafe) {
  static const QStringList validos = {"01", "02", "03", "04", "05", "06", "07", "08", "09", ""};
  return validos.contains(epigrafe, Qt::CaseSensitive);
}

double CalculaCarga(double masa, double tara) {
  if (tara > 0 && masa > 0 && masa > tara) return masa - tara;
  return 0;
}

int PlazasCertificado(const QString& plazas) {
  const int barra = plazas.indexOf('/');
  const QString parte = barra >= 0 ? plazas.mid(barra + 1) : plazas;
  static const QRegularExpression inicio(QStringLiteral("^\\s*([0-9]+(?:[.,][0-9]*)?)"));
  const auto m = inicio.match(parte);
  if (!m.hasMatch()) return 0;
  QString n = m.captured(1);
  n.replace(',', '.');
  return int(std::lround(n.toDouble()));
}

QString AvisoCertificado(const QString& plazas, double masa, double carga) {
  const int n = PlazasCertificado(plazas);
  if (!(n > 9 || (masa > 6000 && carga > 3500))) return {};
  const QString f = QStringLiteral("##,##0");
  return u("Este Vehículo necesita Certificado de trasnportes") + "\r\n\r\n" + u("Nº de Plazas: ") +
         QString::number(n) + "\r\n" + u("P.M.A.: ") + ComGrid::ConMascara(QVariant(masa), f) + "\r\n" +
         u("Carga: ") + ComGrid::ConMascara(QVariant(carga), f) + "\r\n";
}

QStringList Ambitos() {
  return {u("0 - "),          u("1  - Nacional"),   u("2  - Comarcal"),   u("3  - Local"),
          u("4  - Itinerario"), u("5  - Provincial"), u("6  - Autonómico"), u("7  - Autonómico Superligero")};
}

QString NombreAmbito(int indice) {
  const QStringList a = Ambitos();
  const QString nombre = indice >= 0 && indice < a.size() ? a[indice].mid(4).trimmed() : QString();
  return nombre.isEmpty() ? QStringLiteral("$/") : nombre;
}

}  // namespace vehiculos

namespace vehiculos {

int PosicionCombustibleItv(const QString& codigo) {
  static const QHash<QString, int> posiciones = {{"D", 0},  {"G", 1},   {"E", 2},   {"O", 5},
                                                  {"GLP", 7}, {"GNC", 8}, {"GNL", 9}, {"H", 10},
                                                  {"BM", 11}, {"ET", 12}, {"BD", 13}};
  return posiciones.value(codigo, -1);
}

int PosicionAlimentacionItv(const QString& codigo) {
  if (codigo == QLatin1String("M")) return 1;
  if (codigo == QLatin1String("B")) return 2;
  if (codigo == QLatin1String("F")) return 3;
  return 0;
}

int PosicionProcedenciaItv(const QString& codigo) {
  if (codigo == QLatin1String("IM")) return 2;
  if (codigo == QLatin1String("EEE")) return 1;
  return 0;
}

double ValorInicial(const QString& texto) {
  static const QRegularExpression numero(QStringLiteral("^\\s*([-+]?\\d*\\.?\\d+)"));
  const auto m = numero.match(texto);
  return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

QString PlazasItv(Variante v, const QString& plazas) {
  if (v == Variante::S && plazas.contains('/')) return plazas;
  return QString::number(ValorInicial(plazas));
}

QString PotenciaCV(double kw) {
  const double cv = TorRCom::Redondea(kw * 1.36, 0);
  if (cv == 0) return {};
  return QString::number(cv, 'f', 0) + QStringLiteral(" CV");
}

}  // namespace vehiculos

namespace vehiculos {

int PosicionCombustibleHacienda(const QString& codigo) {
  static const std::pair<const char*, int> tabla[] = {
      {"D", 0},  {"DYE", 0}, {"G", 1},   {"GYE", 1}, {"E", 2},   {"ELC", 2}, {"ELEC", 2}, {"S", 7},
      {"GLP", 7}, {"GNC", 8}, {"GNL", 9}, {"H", 10},  {"HE", 10}, {"BM", 11}, {"ET", 12},  {"M", 12},
      {"BD", 13}, {"O", 5}};
  const QString c = codigo.toUpper();
  for (const auto& [cod, pos] : tabla)
    if (c == QLatin1String(cod)) return pos;
  return -1;
}

QString MarcaHacienda(Variante v, const QString& tecleada, const QString& catalogo) {
  if (tecleada.isEmpty()) return catalogo;
  if (v == Variante::N && tecleada.size() <= catalogo.size() / 2) return catalogo;
  return tecleada;
}

bool ProvinciaCastillaLaMancha(const QString& provincia) {
  static const QStringList cm = {"02", "13", "16", "19", "45"};
  return cm.contains(provincia);
}

QString CabeceraPestana(const QString& matricula, const QString& modelo) {
  return QString::fromUtf8(" Vehículo: ") + matricula + QStringLiteral("   Marca: ") + modelo;
}

}  // namespace vehiculos
