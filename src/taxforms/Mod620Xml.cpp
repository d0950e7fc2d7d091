// Tax form 620 for the professional platform: one TRANSMISION element per
// transfer, made of the transfer file's sections and the form's own tax and
// accreditation blocks.

#include "foundation/Estado.h"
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

namespace Mod620 {

namespace {

void el(const QString& nombre, const QString& valor) { MxmL::ElementoIndentado(nombre, valor, true); }
void abre(const QString& nombre) { MxmL::ElementoContenedor(nombre, false); }
void cierra(const QString& nombre) { MxmL::ElementoContenedor(nombre, true); }
void vacios(std::initializer_list<const char*> nombres) {
  for (const char* n : nombres) el(QString::fromUtf8(n), {});
}
void noes(std::initializer_list<const char*> nombres) {
  for (const char* n : nombres) el(QString::fromUtf8(n), QStringLiteral("No"));
}

QString ceros(double valor, int n) {
  const double entero = valor < 0 ? -std::floor(-valor + 0.5) : std::floor(valor + 0.5);
  return MExpGest::RellenaCeros(QString::number(qlonglong(entero)), std::int16_t(n));
}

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
  QString t = texto.trimmed().toUpper();
  if (modo == QLatin1String("M")) t = t.left(25);
  for (const Fila& f : tabla)
    if (t == QString::fromUtf8(f.texto).toUpper()) return QString::fromLatin1(f.codigo);
  return {};
}

void EscribeImpuestos620(const db::Recordset& fila) {
  const auto rs = LeeTransferencia(comun620::entero(fila.value("NExp")));
  const bool hay = !rs->eof();
  auto txt = [&](const char* c) { return hay ? TorRCom::TextoNoNulo(rs->value(c)) : QString(); };
  auto num = [&](const char* c) { return hay ? comun620::numero(rs->value(c)) : 0.0; };

  abre("DATOS_IMPUESTOS");
  vacios({"CAVALORACION", "ANYOVALORACION", "ORGANISMO", "ID_AUTOLIQUIDACION", "NUMERO_PRESENTACION"});
  el("FECHA_DEVENGO", hay ? comun620::fecha(rs->value("Trans_Fecha")) : QString());
  el("IMPUESTO_EXENTO", num("trans_exento") == 1 ? "Si" : "No");
  el("IMPUESTO_NO_SUJETO", num("trans_nsujeto") == 1 ? "Si" : "No");
  el("FUNDAMENTO_LEGAL_EXENCION", CodigoFundamentoLegal(txt("Trans_FLegal"), {}));
  vacios({"TIPO_REDUCCION", "REDUCCION"});
  const QString primerAno = Importe11(num("Trans_Valor"));
  const QString valorFiscal = Importe11(num("Trans_VTasa"));
  el(QString::fromUtf8("VALOR_FISCAL_PRIMER_AÑO"), primerAno);
  el("PORCENTAJE_DEPRECIACION", Tasa5(TorRCom::Redondea(PorcentajeDepreciacion(primerAno, valorFiscal), 2)));
  el("VALOR_FISCAL", valorFiscal);
  el("BASE_IMPONIBLE", valorFiscal);
  el("PORCENTAJE_ADQUISICION", "10000");
  el("TIPO_GRAVAMEN", Tasa5(num("Trans_Gravamen")));
  const QString cuota = Importe11(TorRCom::Redondea(num("Trans_VTasa") * num("Trans_Gravamen") / 100, 2));
  el("CUOTA_TRIBUTARIA", cuota);
  vacios({"RECARGO", "INTERESES_DEMORA"});
  el("TOTAL_INGRESAR", cuota);
  el("IMPORTE_INGRESADO", {});
  el("COMPLEMENTARIA", "No");
  vacios({"NUMERO_PRIMERA_AUTOLIQUIDACION", "BASE_LIQUIDABLE", "BONIFICACION", "BONIFICACION_S_CUOTA", "INGRESAR",
          "S_BASE_IMPONIBLE", "PRECIO_CONVENIDO", "VALOR_DECLARADO"});
  noes({"SUJETO_IGIC", "VENDEDOR_HABITUAL"});
  // Only an account (1) or a card (2) is a way of payment; anything else none.
  const int pago = int(num("trans_pagoCta"));
  const QString forma = pago == 1 ? QStringLiteral("C") : pago == 2 ? QStringLiteral("T") : QString();
  const bool cuenta = forma == QLatin1String("C"), tarjeta = forma == QLatin1String("T");
  el("FORMA_PAGO", forma);
  el("CUENTA", cuenta ? txt("Trans_Bco") + txt("Trans_Cta") : QString());
  el("DNI_TITULAR_CUENTA", cuenta ? txt("Trans_NifTit") : QString());
  el("NOMBRE_TITULAR_CUENTA", cuenta ? TorRCom::CortaTexto(txt("Trans_NomTit"), 70) : QString());
  el("NUMERO_TARJETA", tarjeta ? TorRCom::CortaTexto(txt("Trans_NTarj"), 16) : QString());
  el("NOMBRE_TITULAR_TARJETA", tarjeta ? TorRCom::CortaTexto(txt("Trans_NomTit"), 20) : QString());
  // The month is stored as a number: July is written 07, so that month and
  // year never run together.
  QString mes = txt("Trans_MMCad");
  if (mes.size() == 1 && mes.at(0).isDigit()) mes.prepend('0');
  el("FECHA_CADUCIDAD_TARJETA", tarjeta ? mes + txt("Trans_AACad") : QString());
  vacios({"ERROR_620", "CODIGO_DELEGACION", "ANAGRAMA_PRES", "FUNDAMENTO_LEGAL_EXENCION_DESC"});
  const QString cet =
      MExpGest::RellenaCeros(QString::number(qlonglong(std::llround(num("Trans_CETrans")))), std::int16_t(8));
  el("CODIGO_ELECTRONICO_TRANSFERENCIA", cet);
  cierra("DATOS_IMPUESTOS");

  abre("ACREDITACION_DERECHO");
  el("SOLICITUD", "Si");
  el("CONSENTIMIENTO", "N/A");
  el("CONTRATO_COMPRAVENTA", txt("trans_contrato") == QLatin1String("S") ? "Si" : "No");
  const QString factura = txt("Trans_NFra");
  el("DUDEREA", factura);
  el("IVA", "Si");
  noes({"ACTA_ADJUDICACION_SUBASTA", "SENTENCIA_JUDICIAL_ADJUDICACION", "ACREDITACION_POSESION",
        "ACREDITACION_HERENCIA"});
  cierra("ACREDITACION_DERECHO");

  abre("ACREDITACION_FISCAL");
  el("MODELO_ITP", "620");
  noes({"EXENCION_ITP", "NO_SUJECION_ITP"});
  el("NUMERO_AUTOLIQUIDACION_ITP", factura);
  el("CET_ITP", factura.isEmpty() ? cet : QString());
  el("MODELO_ISD", {});
  noes({"EXENCION_ISD", "NO_SUJECION_ISD"});
  vacios({"NUMERO_AUTOLIQUIDACION_ISD", "MODELO_IEDMT"});
  noes({"EXENCION_IEDMT", "NO_SUJECION_IEDMT"});
  vacios({"CEM", "DUA"});
  el("ALTA_IVTM", "No");
  cierra("ACREDITACION_FISCAL");

  abre("ACREDITACION_ACTIVIDAD");
  el("VEHICULOS_AGRICOLAS", "No");
  el("VEHICULOS_TRANSPORTE", {});
  cierra("ACREDITACION_ACTIVIDAD");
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
      cierra("TRANSMISION");
      comun620::SellaEnviada(seleccion, estados);
    }
  };
  const QString ruta = FormatoGA::Genera(e);
  if (!ruta.isEmpty()) comun620::SoloPropietario(ruta);
  return ruta;
}

}  // namespace Mod620
