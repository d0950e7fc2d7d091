// Tax form 620 for the professional platform: one TRANSMISION element per
// transfer, made of the transfer file's sections and the form's own tax and
// accreditation blocks.

#include "foundation/Estado.h"
#include "db/Importes.h"
#include "foundation/Mod620.h"
#include "foundation/TorRCom.h"
#include "output/MxmL.h"
#include "taxforms/Mod620Ficheros.h"
#include "taxforms/Mod620Comun.h"
#include "traffic/platform/FormatoGA.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestTransXml.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Mod620 {

namespace {

void el(const QString& nombre, const QString& valor) { MxmL::ElementoIndentado(nombre, valor, true); }
void abre(const QString& nombre) { MxmL::ElementoContenedor(nombre, false); }
void cierra(const QString& nombre) { MxmL::ElementoContenedor(nombre, true); }
void vacios(std::initializer_list<QString> nombres) {
  for (const QString& n : nombres) el(n, {});
}
void noes(std::initializer_list<QString> nombres) {
  for (const QString& n : nombres) el(n, QStringLiteral("No"));
}

QString ceros(double valor, int n) {
  // A whole number (the amounts come here already rounded) rounds to itself.
  const bool yaEntero = std::isfinite(valor) && std::fabs(valor) < 1e15 && valor == std::trunc(valor);
  const double entero = yaEntero ? valor : db::importes::redondea(valor, 0);
  return MExpGest::RellenaCeros(QString::number(qlonglong(entero)), std::int16_t(n));
}

// A column of the transfer document's row, by its place.
consteval int ct(std::u16string_view nombre) { return MExpGestTrans::ColumnaDocumento(nombre); }

}  // namespace

QString Importe11(double valor) { return ceros(TorRCom::Redondea(valor * 100, 0), 11); }
QString Tasa5(double valor) { return ceros(TorRCom::Redondea(valor * 100, 0), 5); }

Secciones SeccionesOriginales() {
  Secciones s;
  s.cabecera = MExpGestTrans::EscribeCabeceraTransferencia;
  s.transmitente = MExpGestTrans::EscribeTransmitente;
  s.segundoTransmitente = MExpGestTrans::EscribeSegundoTransmitente;
  s.tercerTransmitente = MExpGestTrans::EscribeTercerTransmitente;
  s.adquirente = MExpGestTrans::EscribeAdquirente;
  s.segundoAdquirente = MExpGestTrans::EscribeSegundoAdquirente;
  s.tercerAdquirente = MExpGestTrans::EscribeTercerAdquirente;
  s.presentador = MExpGestTrans::EscribePresentador;
  s.arrendador = MExpGestTrans::EscribeArrendador;
  s.arrendatario = MExpGestTrans::EscribeArrendatario;
  s.vehiculo = MExpGestTrans::EscribeVehiculoTransferencia;
  return s;
}

Secciones& SeccionesTransferencia() {
  static Secciones s = SeccionesOriginales();
  return s;
}

QString CodigoFundamentoLegal(const QString& texto, const QString& modo) {
  struct Fila {
    const char* texto;
    const char* codigo;
  };
  static const std::array<Fila, 22> tabla{{
      {"Estado de AAP", "1AA"},
      {"Entidades sen fins lucrativos", "1AB"},
      {"Obra Social Caixas de Aforro", "1AC"},
      {"Igrexa Católica e demaís confesións", "1AD"},
      {"Instituto de España e reais Academias", "1AE"},
      {"Cruz Vermella española e ONCE", "1AF"},
      {"Obra Pia dos Santos Lugares", "1AG"},
      {"Tratados e convenios Internacionais", "1B1"},
      {"Reventa de vehiculos usados", "1B17"},
      {"Retracto Legal", "1B2"},
      {"Aportacions patrimonios discapacitados", "1B20"},
      {"Aportacions a sociedade conxugal", "1B3"},
      {"Lei 7/1980 liberdade relixiosa", "1C1"},
      {"Lei 24/1992 Ent relixiosas evangelicas", "1C18"},
      {"Lei 25/1992 Comunidades israelitas", "1C19"},
      {"Lei 26/1992 Comision islámica", "1C20"},
      {"45.I.B.1 TRANSMISION EXEN", "01"},
      {"45.I.B.17 TRANSMISION VEH", "17"},
      {"45.I.A.a EXENCION SUBJETI", "A1"},
      {"45.I.A.b EXENCION SUBJETI", "A2"},
      {"45.I.A.d IGLESIA CATOLICA", "A3"},
      {"SUJETO AL IMPUESTO SOBRE ", "S1"},
  }};
  // The descriptions upper-cased once, with their codes.
  static const auto claves = [] {
    std::array<std::pair<QString, QString>, tabla.size()> c;
    for (size_t i = 0; i < tabla.size(); ++i)
      c[i] = {QString::fromUtf8(tabla[i].texto).toUpper(), QString::fromLatin1(tabla[i].codigo)};
    return c;
  }();
  QString t = texto.trimmed().toUpper();
  if (modo == QLatin1String("M")) t = TorRCom::CortaTexto(t, 25);
  if (t.isEmpty()) return {};
  for (const auto& [descripcion, codigo] : claves)
    if (t == descripcion) return codigo;
  return {};
}

void EscribeImpuestos620(const db::Recordset& fila) {
  // The row the header block read of this case file.
  const auto rs = MExpGestTrans::DocumentoDelCaso(comun620::entero(fila.value(u"NExp"_s)));
  const bool hay = !rs->eof();
  // The transfer's columns by their place in the reader's fixed list.
  auto txt = [&](int c) { return hay ? TextoColumna(*rs, c) : QString(); };
  auto num = [&](int c) { return hay ? comun620::numero(rs->value(c)) : 0.0; };

  abre(u"DATOS_IMPUESTOS"_s);
  vacios({u"CAVALORACION"_s, u"ANYOVALORACION"_s, u"ORGANISMO"_s, u"ID_AUTOLIQUIDACION"_s, u"NUMERO_PRESENTACION"_s});
  el(u"FECHA_DEVENGO"_s, hay ? comun620::fecha(rs->value(ct(u"Trans_Fecha"))) : QString());
  el(u"IMPUESTO_EXENTO"_s, num(ct(u"trans_exento")) == 1 ? u"Si"_s : u"No"_s);
  el(u"IMPUESTO_NO_SUJETO"_s, num(ct(u"trans_nsujeto")) == 1 ? u"Si"_s : u"No"_s);
  el(u"FUNDAMENTO_LEGAL_EXENCION"_s, CodigoFundamentoLegal(txt(ct(u"Trans_FLegal")), {}));
  vacios({u"TIPO_REDUCCION"_s, u"REDUCCION"_s});
  const QString primerAno = Importe11(num(ct(u"Trans_Valor")));
  const QString valorFiscal = Importe11(num(ct(u"Trans_VTasa")));
  el(QString::fromUtf8("VALOR_FISCAL_PRIMER_AÑO"), primerAno);
  el(u"PORCENTAJE_DEPRECIACION"_s, Tasa5(TorRCom::Redondea(PorcentajeDepreciacion(primerAno, valorFiscal), 2)));
  el(u"VALOR_FISCAL"_s, valorFiscal);
  el(u"BASE_IMPONIBLE"_s, valorFiscal);
  el(u"PORCENTAJE_ADQUISICION"_s, u"10000"_s);
  el(u"TIPO_GRAVAMEN"_s, Tasa5(num(ct(u"Trans_Gravamen"))));
  const QString cuota = Importe11(TorRCom::Redondea(num(ct(u"Trans_VTasa")) * num(ct(u"Trans_Gravamen")) / 100, 2));
  el(u"CUOTA_TRIBUTARIA"_s, cuota);
  vacios({u"RECARGO"_s, u"INTERESES_DEMORA"_s});
  el(u"TOTAL_INGRESAR"_s, cuota);
  el(u"IMPORTE_INGRESADO"_s, {});
  el(u"COMPLEMENTARIA"_s, u"No"_s);
  vacios({u"NUMERO_PRIMERA_AUTOLIQUIDACION"_s, u"BASE_LIQUIDABLE"_s, u"BONIFICACION"_s, u"BONIFICACION_S_CUOTA"_s, u"INGRESAR"_s,
          u"S_BASE_IMPONIBLE"_s, u"PRECIO_CONVENIDO"_s, u"VALOR_DECLARADO"_s});
  noes({u"SUJETO_IGIC"_s, u"VENDEDOR_HABITUAL"_s});
  // Only an account (1) or a card (2) is a way of payment; anything else none.
  const int pago = int(num(ct(u"trans_pagoCta")));
  const QString forma = pago == 1 ? QStringLiteral("C") : pago == 2 ? QStringLiteral("T") : QString();
  const bool cuenta = forma == QLatin1String("C"), tarjeta = forma == QLatin1String("T");
  el(u"FORMA_PAGO"_s, forma);
  el(u"CUENTA"_s, cuenta ? txt(ct(u"Trans_Bco")) + txt(ct(u"Trans_Cta")) : QString());
  el(u"DNI_TITULAR_CUENTA"_s, cuenta ? txt(ct(u"Trans_NifTit")) : QString());
  el(u"NOMBRE_TITULAR_CUENTA"_s, cuenta ? TorRCom::CortaTexto(txt(ct(u"Trans_NomTit")), 70) : QString());
  el(u"NUMERO_TARJETA"_s, tarjeta ? TorRCom::CortaTexto(txt(ct(u"Trans_NTarj")), 16) : QString());
  el(u"NOMBRE_TITULAR_TARJETA"_s, tarjeta ? TorRCom::CortaTexto(txt(ct(u"Trans_NomTit")), 20) : QString());
  // The text of the month followed by the text of the year, as stored
  // (both numbers): 7/24 is written "724".
  el(u"FECHA_CADUCIDAD_TARJETA"_s, tarjeta ? txt(ct(u"Trans_MMCad")) + txt(ct(u"Trans_AACad")) : QString());
  vacios({u"ERROR_620"_s, u"CODIGO_DELEGACION"_s, u"ANAGRAMA_PRES"_s, u"FUNDAMENTO_LEGAL_EXENCION_DESC"_s});
  const QString cet =
      MExpGest::RellenaCeros(QString::number(qlonglong(std::llround(num(ct(u"Trans_CETrans"))))), std::int16_t(8));
  el(u"CODIGO_ELECTRONICO_TRANSFERENCIA"_s, cet);
  cierra(u"DATOS_IMPUESTOS"_s);

  abre(u"ACREDITACION_DERECHO"_s);
  el(u"SOLICITUD"_s, u"Si"_s);
  el(u"CONSENTIMIENTO"_s, u"N/A"_s);
  el(u"CONTRATO_COMPRAVENTA"_s, txt(ct(u"trans_contrato")) == QLatin1String("S") ? u"Si"_s : u"No"_s);
  const QString factura = txt(ct(u"Trans_NFra"));
  el(u"DUDEREA"_s, factura);
  el(u"IVA"_s, u"Si"_s);
  noes({u"ACTA_ADJUDICACION_SUBASTA"_s, u"SENTENCIA_JUDICIAL_ADJUDICACION"_s, u"ACREDITACION_POSESION"_s,
        u"ACREDITACION_HERENCIA"_s});
  cierra(u"ACREDITACION_DERECHO"_s);

  abre(u"ACREDITACION_FISCAL"_s);
  el(u"MODELO_ITP"_s, u"620"_s);
  noes({u"EXENCION_ITP"_s, u"NO_SUJECION_ITP"_s});
  el(u"NUMERO_AUTOLIQUIDACION_ITP"_s, factura);
  el(u"CET_ITP"_s, factura.isEmpty() ? cet : QString());
  el(u"MODELO_ISD"_s, {});
  noes({u"EXENCION_ISD"_s, u"NO_SUJECION_ISD"_s});
  vacios({u"NUMERO_AUTOLIQUIDACION_ISD"_s, u"MODELO_IEDMT"_s});
  noes({u"EXENCION_IEDMT"_s, u"NO_SUJECION_IEDMT"_s});
  vacios({u"CEM"_s, u"DUA"_s});
  el(u"ALTA_IVTM"_s, u"No"_s);
  cierra(u"ACREDITACION_FISCAL"_s);

  abre(u"ACREDITACION_ACTIVIDAD"_s);
  el(u"VEHICULOS_AGRICOLAS"_s, u"No"_s);
  el(u"VEHICULOS_TRANSPORTE"_s, {});
  cierra(u"ACREDITACION_ACTIVIDAD"_s);
}

QString GeneraXmlPlataforma(db::Recordset& seleccion, const QString& /*mensaje*/, const QString& nif,
                            const QString& nombre, const QString& profesional, const QString& codigoProvincia,
                            const QString& poblacion, const QString& carpeta) {
  FormatoGA::Ejecucion e;
  e.prefijo = "Mod620";
  e.carpeta = carpeta;
  e.gestoria = {nif, nombre, profesional, codigoProvincia, poblacion};
  const comun620::Estados estados = comun620::LeeEstados(seleccion);
  const FormatoGA::Tablas tablas;
  e.escribe = [&] {
    const Secciones& s = SeccionesTransferencia();
    for (; !seleccion.eof(); seleccion.moveNext()) {
      // Taken first, by the state it was selected with: one another
      // workstation sent meanwhile is left out and counted.
      FormatoGA::EnCurso(comun620::entero(seleccion.value(u"NExp"_s)));
      if (!FormatoGA::Cuenta(comun620::SellaEnviada(seleccion, estados))) continue;
      abre("TRANSMISION ProcesarTransmision=\"0\" Procesar620=\"1\"");
      s.cabecera(seleccion, profesional);
      s.transmitente(seleccion);
      s.segundoTransmitente(seleccion);
      s.tercerTransmitente();
      s.adquirente(seleccion);
      s.segundoAdquirente(seleccion);
      s.tercerAdquirente();
      s.presentador();
      s.arrendador(seleccion);
      s.arrendatario(seleccion);
      s.vehiculo(seleccion);
      EscribeImpuestos620(seleccion);
      cierra(u"TRANSMISION"_s);
    }
  };
  const QString ruta = FormatoGA::Genera(e);
  if (!ruta.isEmpty()) comun620::SoloPropietario(ruta);
  return ruta;
}

}  // namespace Mod620
