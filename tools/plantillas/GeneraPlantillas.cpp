// Writes the PDF form templates the program ships in data/plantillas, with
// qpdf's library: A4 pages with the labels drawn and one field per form
// field, named as the program's FDF writers name them: text fields, and check
// boxes whose on-state is the value the writer puts in them ("Sí", "On").
//
//   genera_plantillas <folder>      writes into <folder> the vehicle-tax form
//                                   "T03Ourense.pdf", the traffic request
//                                   forms ("Plantilla solicitudes 2021.pdf" ...),
//                                   the mandate forms "Plantilla<model>.pdf"
//                                   and the transport card and private visa
//                                   applications ("SolicAutTranActAux.pdf",
//                                   "P1SolicVisAutTranAux.pdf" ...)
//
// The output is the same byte for byte on every run (fixed document
// identifier, no dates), so the file kept in data/plantillas can be checked
// against a fresh run.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Latin-1 bytes of a UTF-8 text (the labels are Spanish and Galician).
std::string latin1(const std::string& utf8) {
  std::string r;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      r += char(c);
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      r += char(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      ++i;
    }
  }
  return r;
}

std::string literal(const std::string& bytes) {
  std::string r = "(";
  for (char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') r += '\\';
    r += c;
  }
  return r + ")";
}

std::string numero(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// The form's field list and default font, then the file: the same bytes on
// every run.
void cierra(QPDF& pdf, QPDFObjectHandle lista, QPDFObjectHandle fuentes, const std::string& salida) {
  auto acro = QPDFObjectHandle::newDictionary();
  acro.replaceKey("/Fields", lista);
  acro.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 9 Tf 0 g"));
  auto dr = QPDFObjectHandle::newDictionary();
  dr.replaceKey("/Font", fuentes);
  acro.replaceKey("/DR", dr);
  acro.replaceKey("/NeedAppearances", QPDFObjectHandle::newBool(true));
  pdf.getRoot().replaceKey("/AcroForm", pdf.makeIndirectObject(acro));
  QPDFWriter w(pdf, salida.c_str());
  w.setStaticID(true);
  w.setCompressStreams(false);
  w.write();
}

// A form field of the request templates, laid out in reading order: text
// fields, check boxes whose on-state is the value the program writes, and
// captions that start a section.
struct Elemento {
  enum Clase { Texto, Casilla, Varias, Seccion } clase;
  std::string nombre;    // UTF-8; the section's caption for Seccion
  std::string etiqueta;  // UTF-8
  double ancho = 0;      // text fields; check boxes take their label's width
  std::string activo;    // a check box's on-state (UTF-8)
  int largo = 0;         // text fields: the most characters the program writes
};

Elemento texto(std::string n, std::string e, double ancho, int largo = 0) {
  return {Elemento::Texto, std::move(n), std::move(e), ancho, {}, largo};
}
Elemento casilla(std::string n, std::string e, std::string activo) {
  return {Elemento::Casilla, std::move(n), std::move(e), 0, std::move(activo), 0};
}
Elemento varias(std::string n, std::string e, double ancho, int largo = 0) {
  return {Elemento::Varias, std::move(n), std::move(e), ancho, {}, largo};
}
Elemento seccion(std::string e) { return {Elemento::Seccion, e, e, 0, {}, 0}; }

// The measures of a form's rows: the pitch of a row, a one-line box's
// height, the captions' size, the gap between boxes and the smallest sizes a
// full box prints at (one line, several lines). A compact form (a sheet that
// must stay one page) takes smaller ones.
struct Medidas {
  double fila = 30, caja = 14, etiqueta = 7, hueco = 12, seccion = 6, minimo = 6, minimoVarias = 7;
  double arriba = 730, abajo = 50;  // the first row's and the last row's lowest point
};
const Medidas kNormal{};
const Medidas kCompacta{17, 10, 6, 6, 1, 6, 6, 745, 20};

// A text box holds the most characters its writer puts in it: one line as
// wide as they need at the smallest size (capitals and blanks take about
// 0.65 of the size each), or, when that is wider than the page, a box of
// several lines across the page, as many as they need. The fields take the
// automatic size, so a value shorter than the box prints at 9 points.
constexpr double kAnchoMedio = 0.65, kPagina = 515;
void dimensiona(Elemento& k, double& ancho, double& alto, const Medidas& m) {
  if (k.clase == Elemento::Casilla) return;
  const double lineaUtil = kPagina - 4;
  if (k.largo > 0 && k.clase == Elemento::Texto) {
    const double necesario = k.largo * kAnchoMedio * m.minimo + 4;
    if (necesario <= kPagina) {
      ancho = std::max(ancho, necesario);
      return;
    }
    k.clase = Elemento::Varias;
  }
  if (k.clase == Elemento::Varias) {
    ancho = kPagina;
    const double lineas = k.largo > 0 ? std::ceil(k.largo * kAnchoMedio * m.minimoVarias / lineaUtil) : 3;
    alto = std::max(m.caja + 6, lineas * m.minimoVarias * 1.15 + 4);
  }
}

// One page of the document being written.
struct Hoja {
  std::string contenido;
  QPDFObjectHandle anotaciones = QPDFObjectHandle::newArray();
};

void anadeCampo(QPDF& pdf, Hoja& h, QPDFObjectHandle lista, const Elemento& k, double x, double y, double ancho,
                double alto) {
  QPDFObjectHandle w;
  if (k.clase == Elemento::Casilla) {
    // Two appearances: the on-state (a cross) and Off (the empty box).
    const std::string on = "/" + k.activo;
    auto marca = QPDFObjectHandle::newStream(&pdf, "0 g 1.2 w 2 2 m 9 9 l S 2 9 m 9 2 l S\n");
    marca.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    marca.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    marca.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 11 11]"));
    auto vacia = QPDFObjectHandle::newStream(&pdf, "\n");
    vacia.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    vacia.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    vacia.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 11 11]"));
    auto n = QPDFObjectHandle::newDictionary();
    n.replaceKey(on, marca);
    n.replaceKey("/Off", vacia);
    auto ap = QPDFObjectHandle::newDictionary();
    ap.replaceKey("/N", n);
    w = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /FT /Btn /F 4 >>"));
    w.replaceKey("/AP", ap);
    w.replaceKey("/V", QPDFObjectHandle::newName("/Off"));
    w.replaceKey("/AS", QPDFObjectHandle::newName("/Off"));
    w.replaceKey("/MK", QPDFObjectHandle::parse("<< /CA (8) >>"));
    w.replaceKey("/DA", QPDFObjectHandle::newString("/ZaDb 9 Tf 0 g"));
  } else {
    w = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /FT /Tx /F 4 >>"));
    w.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 0 Tf 0 g"));
    if (k.clase == Elemento::Varias) w.replaceKey("/Ff", QPDFObjectHandle::newInteger(4096));
    if (k.largo > 0) w.replaceKey("/MaxLen", QPDFObjectHandle::newInteger(k.largo));
  }
  w.replaceKey("/T", QPDFObjectHandle::newUnicodeString(k.nombre));
  w.replaceKey("/Rect", QPDFObjectHandle::parse("[" + numero(x) + " " + numero(y) + " " + numero(x + ancho) + " " +
                                                numero(y + alto) + "]"));
  h.anotaciones.appendItem(w);
  lista.appendItem(w);
}

// An A4 form: the title, then the elements in rows, left to right, a new
// page when a page is full.
void formulario(const std::string& salida, const std::string& titulo, const std::string& subtitulo,
                const std::vector<Elemento>& elementos, const Medidas& m = kNormal) {
  QPDF pdf;
  pdf.emptyPDF();
  auto fuente = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  auto dingbats = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>"));
  auto lista = QPDFObjectHandle::newArray();
  std::vector<Hoja> hojas(1);
  hojas[0].contenido = "BT /F1 13 Tf 40 790 Td " + literal(latin1(titulo)) + " Tj ET\n";
  hojas[0].contenido += "BT /F1 9 Tf 40 774 Td " + literal(latin1(subtitulo)) + " Tj ET\n0.5 w\n";
  const double izquierda = 40, derecha = 555, abajo = m.abajo;
  double x = izquierda, y = m.arriba, altoFila = m.fila;
  auto salto = [&](double alto) {
    x = izquierda;
    y -= altoFila;
    altoFila = alto;
    if (y - alto < abajo) {
      hojas.emplace_back();
      hojas.back().contenido = "0.5 w\n";
      y = 780 - alto;
    }
  };
  for (Elemento k : elementos) {
    if (k.clase == Elemento::Seccion) {
      if (x > izquierda) salto(m.fila);
      y -= m.seccion;
      hojas.back().contenido += "BT /F1 9 Tf " + numero(izquierda) + " " + numero(y + 4) + " Td " +
                                literal(latin1(k.etiqueta)) + " Tj ET\n";
      hojas.back().contenido += numero(izquierda) + " " + numero(y + 1) + " m " + numero(derecha) + " " +
                                numero(y + 1) + " l S\n";
      salto(m.fila);
      continue;
    }
    const double letra = m.etiqueta / 7;  // a caption's characters take about 3.7 points at 7
    double alto = k.clase == Elemento::Casilla ? 11 : m.caja;
    double ancho = k.clase == Elemento::Casilla ? 18 + 4.2 * letra * double(latin1(k.etiqueta).size()) : k.ancho;
    dimensiona(k, ancho, alto, m);
    // A box is never narrower than its caption, so captions never run into
    // each other.
    if (k.clase != Elemento::Casilla)
      ancho = std::min(kPagina, std::max(ancho, 3.7 * letra * double(latin1(k.etiqueta).size()) + 6));
    const double fila = std::max(m.fila, alto + m.fila - m.caja);
    if (x > izquierda && x + ancho > derecha + 0.01) salto(fila);
    if (altoFila < fila) altoFila = fila;
    if (y - (alto - m.caja) < abajo) salto(fila);
    Hoja& h = hojas.back();
    const double base = y - (alto > m.caja ? alto - m.caja : 0);
    const std::string tf = "BT /F1 " + numero(m.etiqueta) + " Tf ";
    if (k.clase == Elemento::Casilla) {
      h.contenido += numero(x) + " " + numero(base) + " 11 11 re S\n";
      h.contenido += tf + numero(x + 15) + " " + numero(base + 2) + " Td " + literal(latin1(k.etiqueta)) + " Tj ET\n";
      anadeCampo(pdf, h, lista, k, x, base, 11, 11);
    } else {
      h.contenido += tf + numero(x) + " " + numero(base + alto + 2) + " Td " + literal(latin1(k.etiqueta)) +
                     " Tj ET\n";
      h.contenido += numero(x) + " " + numero(base) + " " + numero(ancho) + " " + numero(alto) + " re S\n";
      anadeCampo(pdf, h, lista, k, x, base, ancho, alto);
    }
    x += ancho + m.hueco;
  }
  auto recursos = QPDFObjectHandle::newDictionary();
  auto fuentes = QPDFObjectHandle::newDictionary();
  fuentes.replaceKey("/F1", fuente);
  fuentes.replaceKey("/Helv", fuente);
  fuentes.replaceKey("/ZaDb", dingbats);
  recursos.replaceKey("/Font", fuentes);
  for (Hoja& h : hojas) {
    auto pagina = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595 842] >>"));
    pagina.replaceKey("/Resources", recursos);
    pagina.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, h.contenido));
    QPDFPageDocumentHelper(pdf).addPage(pagina, false);
    pagina = QPDFPageDocumentHelper(pdf).getAllPages().back().getObjectHandle();
    for (int i = 0; i < h.anotaciones.getArrayNItems(); ++i) h.anotaciones.getArrayItem(i).replaceKey("/P", pagina);
    pagina.replaceKey("/Annots", h.anotaciones);
  }
  cierra(pdf, lista, fuentes, salida);
}


// The address block of the requests (the vehicle's, or the person's when the
// vehicle has none); the procedures print "Localidad" for the town.
void direccion(std::vector<Elemento>& e, bool localidad, bool poblacion) {
  e.push_back(seccion("Domicilio"));
  e.push_back(texto("Signatura", "Tipo de vía", 60, 2));
  e.push_back(texto("Calle", "Nombre de la vía", 300, 50));
  e.push_back(texto("Numero", "Número", 50, 4));
  e.push_back(texto("KM", "Km", 40, 5));
  e.push_back(texto("Bloque", "Bloque", 40, 5));
  e.push_back(texto("Portal", "Portal", 40, 5));
  e.push_back(texto("Escalera", "Escalera", 40, 2));
  e.push_back(texto("Planta", "Planta", 40, 2));
  e.push_back(texto("Puerta", "Puerta", 40, 2));
  e.push_back(texto("CodPostal", "Código postal", 60, 5));
  e.push_back(texto("Municipio", "Municipio", 150, 50));
  if (poblacion) e.push_back(texto("Poblacion", "Población", 150, 50));
  if (localidad) e.push_back(texto("Localidad", "Localidad", 150, 50));
  e.push_back(texto("Provincia", "Provincia", 120, 50));
}

void interesado(std::vector<Elemento>& e, bool telefono) {
  e.push_back(seccion("Datos del interesado"));
  e.push_back(texto("NIF", "NIF / NIE / CIF", 90, 15));
  e.push_back(texto("Nombre", "Nombre o razón social", 160, 50));
  e.push_back(texto("Apellido1", "Primer apellido", 110, 50));
  e.push_back(texto("Apellido2", "Segundo apellido", 110, 50));
  e.push_back(texto("FecNac", "Fecha de nacimiento", 70, 10));
  if (telefono) e.push_back(texto("TelfInt", "Teléfono", 90, 9));
  e.push_back(texto("Correo electrónico", "Correo electrónico", 200, 250));
}

void firma(std::vector<Elemento>& e) {
  e.push_back(seccion("Lugar y fecha"));
  e.push_back(texto("En", "En", 160, 50));
  e.push_back(texto("a", "a", 30, 2));
  e.push_back(texto("de", "de", 100, 10));
  e.push_back(texto("de_2", "de", 50, 4));
}

std::vector<Elemento> camposTransferencia(bool telefono) {
  std::vector<Elemento> e;
  e.push_back(seccion("Trámite"));
  e.push_back(casilla("Transferencia", "Solicitud de transferencia", "Sí"));
  e.push_back(casilla("Notificacion", "Notificación de venta", "Sí"));
  e.push_back(seccion("Vehículo"));
  e.push_back(texto("Matricula", "Matrícula", 80, 10));
  e.push_back(texto("FecMatri", "Fecha de matriculación", 70, 10));
  e.push_back(texto("Bastidor_NIVE", "Bastidor / NIVE", 180, 80));
  e.push_back(texto("ServicioDestino", "Servicio de destino", 180, 60));
  e.push_back(texto("CET", "Código electrónico de transferencia", 150, 20));
  e.push_back(texto("CEMA", "Código electrónico agrícola", 150, 20));
  direccion(e, false, true);
  e.push_back(seccion("Adquirente"));
  e.push_back(casilla("Interesado", "Interesado", "Sí"));
  e.push_back(casilla("CompraVenta1", "Compraventa", "Sí"));
  interesado(e, telefono);
  e.push_back(seccion("Representación"));
  e.push_back(casilla("MenorEdad", "Menor de edad o incapacitado", "Sí"));
  e.push_back(casilla("OtrasCausas", "Otras causas", "Sí"));
  e.push_back(texto("NIFTutor", "NIF del representante", 90, 15));
  e.push_back(texto("IAE", "Epígrafe IAE", 60, 10));
  e.push_back(texto("DescripcionIAE", "Descripción de la actividad", 250, 128));
  e.push_back(seccion("Transmitente"));
  e.push_back(casilla("Titular", "Titular", "Sí"));
  e.push_back(casilla("CompraVenta2", "Compraventa", "Sí"));
  e.push_back(texto("NIFV", "NIF / NIE / CIF", 90, 15));
  e.push_back(texto("NombreV", "Nombre o razón social", 160, 50));
  e.push_back(texto("Apellido1V", "Primer apellido", 110, 50));
  e.push_back(texto("Apellido2V", "Segundo apellido", 110, 50));
  e.push_back(seccion("Firmas"));
  e.push_back(texto("Vendedor", "El transmitente", 250, 152));
  e.push_back(texto("Comprador", "El adquirente", 250, 152));
  e.push_back(varias("OTROSRow1", "Otros", 515, 250));
  e.push_back(casilla("DGT1", "Consulta de datos de identidad", "Sí"));
  e.push_back(casilla("DGT2", "Consulta de datos del domicilio", "Sí"));
  e.push_back(casilla("DGT3", "Consulta de datos fiscales", "Sí"));
  firma(e);
  return e;
}

// The registration and de-registration requests and the miscellaneous
// procedures share one form; the 2020 edition had one form per kind.
enum class Solicitud { Todas, Matricula2020, Baja2020 };

std::vector<Elemento> camposSolicitudes(Solicitud s) {
  const bool matricula = s != Solicitud::Baja2020, baja = s != Solicitud::Matricula2020;
  const bool tramites = s == Solicitud::Todas;
  std::vector<Elemento> e;
  e.push_back(seccion("Trámite"));
  if (matricula) {
    e.push_back(casilla("tramite", "Matriculación", "On"));
    e.push_back(casilla("Ordinaria", "Ordinaria", "On"));
    e.push_back(casilla("Historica", "Histórica", "On"));
    e.push_back(casilla("Turistica", "Turística", "On"));
  }
  if (tramites) {
    e.push_back(casilla("tramite1", "Duplicado del permiso de circulación", "On"));
    e.push_back(casilla("extravío", "Extravío", "On"));
    e.push_back(casilla("deterioro", "Deterioro", "On"));
    e.push_back(casilla("sustracción", "Sustracción", "On"));
    e.push_back(casilla("cambio domicilio", "Cambio de domicilio", "On"));
    e.push_back(casilla("variacion nombre", "Variación del nombre", "On"));
    e.push_back(casilla("variacion tecnicos", "Variación de datos técnicos", "On"));
    e.push_back(casilla("tramite2", "Informe de vehículos", "On"));
    for (int i = 1; i <= 8; ++i)
      e.push_back(texto("INFORME DE VEHÍCULOS" + std::to_string(i), "Matrícula " + std::to_string(i), 100, 10));
    e.push_back(casilla("tramite4", "Alta tras baja temporal", "On"));
    e.push_back(casilla("AltaVoluntaria", "Baja voluntaria", "On"));
    e.push_back(casilla("AltaSustracción", "Baja por sustracción", "On"));
    e.push_back(casilla("tramite5", "Rehabilitación", "On"));
    e.push_back(casilla("tramite6", "Permiso temporal", "On"));
    e.push_back(casilla("Veh matriculado", "Vehículo matriculado", "On"));
    e.push_back(casilla("Veh sin matricular", "Vehículo sin matricular", "On"));
    e.push_back(casilla("traslado extranjero", "Traslado al extranjero", "On"));
    e.push_back(casilla("previa matriculacion", "Previa a la matriculación", "On"));
    e.push_back(casilla("10dias", "Diez días", "On"));
  }
  if (baja) {
    e.push_back(seccion("Baja"));
    e.push_back(casilla("TVoluntaria", "Temporal voluntaria", "On"));
    e.push_back(casilla("TSustraccion", "Temporal por sustracción", "On"));
    e.push_back(casilla("TFinArrend", "Temporal por fin de arrendamiento", "On"));
    e.push_back(casilla("DVoluntaria", "Definitiva voluntaria", "On"));
    e.push_back(casilla("DExportacion", "Definitiva por exportación", "On"));
    e.push_back(casilla("DTransitoC", "Definitiva por tránsito comunitario", "On"));
    e.push_back(texto("OTROS", "Otros (tasa)", 200, 20));
  }
  e.push_back(seccion("Vehículo"));
  // A procedure's plate is what its document holds (100); a vehicle's, its code.
  if (s != Solicitud::Matricula2020) e.push_back(texto("Matricula", "Matrícula", 80, tramites ? 100 : 10));
  e.push_back(texto("FecMatri", "Fecha de matriculación", 70, 10));
  e.push_back(texto("Bastidor_NIVE", "Bastidor / NIVE", 180, 80));
  if (matricula) {
    e.push_back(texto("ServicioDestino", "Servicio", 180, 60));
    e.push_back(texto("CET", "Código electrónico", 150, 20));
    e.push_back(texto("CEMA", "Código electrónico agrícola", 150, 20));
  }
  direccion(e, tramites, true);
  interesado(e, s == Solicitud::Todas);
  e.push_back(texto("Interesado", "Apellidos y nombre del interesado", 300, 152));
  e.push_back(casilla("Empadronamiento", "Consulta del empadronamiento", "On"));
  e.push_back(casilla("IAE", "Consulta del IAE", "On"));
  if (matricula) {
    e.push_back(seccion("Conductor habitual"));
    if (s == Solicitud::Matricula2020) {
      e.push_back(casilla("CondHabitual", "Conductor habitual", "Sí"));
      e.push_back(texto("NIFCondHabitual", "NIF / NIE", 90, 20));
      e.push_back(texto("NombreCondHabitual", "Nombre", 140, 50));
      e.push_back(texto("Apellido1CondHabitual", "Primer apellido", 110, 50));
      e.push_back(texto("Apellido2CondHabitual", "Segundo apellido", 110, 50));
    } else {
      // Text: the registration writes its mark, the procedures the name and
      // surnames they hold (100 each).
      e.push_back(texto("CondHabitual", "Conductor habitual", 200, 302));
      e.push_back(texto("NIFNIE", "NIF / NIE", 90, 20));
      e.push_back(texto("NombreCH", "Nombre", 140, 100));
      e.push_back(texto("Apellido1CH", "Primer apellido", 110, 100));
      e.push_back(texto("Apellido2CH", "Segundo apellido", 110, 100));
    }
    // The name, a blank, the first surname, two blanks and the second.
    e.push_back(texto("ConductorHabitual", "Apellidos y nombre del conductor", 300, 153));
  }
  firma(e);
  return e;
}

std::vector<Elemento> camposTextos() {
  std::vector<Elemento> e;
  e.push_back(seccion("Profesional y solicitante"));
  e.push_back(texto("Texto1", "Provincia", 150, 50));
  e.push_back(texto("Texto2", "Nombre o razón social", 300, 152));
  e.push_back(texto("Texto3", "NIF / CIF", 100, 15));
  e.push_back(texto("Texto10", "Representante", 300, 152));
  e.push_back(texto("Texto11", "NIF del representante", 100, 15));
  e.push_back(seccion("Gestión"));
  e.push_back(texto("Texto4", "Trámite", 300, 100));
  e.push_back(texto("Texto5", "Matrícula", 100, 10));
  e.push_back(texto("Texto22", "Bastidor", 200, 50));
  e.push_back(seccion("Lugar y fecha"));
  e.push_back(texto("Texto6", "En", 150, 50));
  e.push_back(texto("Texto7", "a", 30, 2));
  e.push_back(texto("Texto8", "de", 100, 10));
  e.push_back(texto("Texto9", "de 2", 40, 3));
  return e;
}

// What the transport card application's texts hold, as the second model's
// window captions them; each is a column of 50 characters.
constexpr int kDato = 50;
const char* const kDatos[40] = {
    "Empresa:", "Dni/Cif", "con domicilio en", "provincia", "calle", "cod.postal", "representado por:", "Dni/Cif",
    "Nombre capacitado", "Dni/Cif", "Clase", "MMA", "TARA", "Carga", "Plazas (incluído conductor)",
    "ayuntamiento de", "Domicilio Autorización en Calle", "provincia de", "C.postal", "Nº autorización",
    "Matrícula", "Firmado Por:", "Otros datos", "En", "Nº Expediente", "/", "Teléfono", "correo-e", "Copias",
    "teléfono", "PMR", "Otros datos", "Otros datos", "Otros datos", "Otros datos", "Otros datos", "Otros datos",
    "Otros datos", "Empresas Participadas: CIF 1ª:", "Empresas Participadas: CIF 2ª:"};

// The case file's number: two of those texts joined by "/".
constexpr int kNumExpediente = 2 * kDato + 1;

// The boxes of the application: the second model's captions, and for the
// boxes that model does not show, the first model's.
const char* const kOpciones[57] = {
    "06 - Cooperativa",
    "Rehabilitación Autorizacións de transporte caducadas por falta de visado",
    "Autorización de transporte por estrada discrecional",
    "Autorización de transporte por estrada de Mercancias (s.pr.)",
    "Autorización de transporte por estrada viaxeiros (s.p.r.)",
    "Autorización de transporte por estrada viaxeiros (s.t.)",
    "Autorización de transporte por estrada de vehiculos con conductor",
    "Autorización de vehiculos de transporte por carretera en vehiculos sin conductor",
    "Autorización de agencias de transportes de mercancias",
    "Autorización para o exercicio da actividades de transitario",
    "Autorización para o exercicio de almacenista distribuidor",
    "Autorización de transporte en vehiculos ambulancia",
    "Autorización de transporte en vehiculos funebres",
    "01 - Cta propia",
    "02 - Cta allea",
    "03 - Accionista",
    "04 - Conxuxe",
    "01 - P.Física",
    "02 - P. Juridica",
    "03 - Herederos forzosos",
    "04 - Comu. Bienes",
    "1 - Nacional",
    "2 - Comarcal",
    "3 - Local",
    "4 - Itinerario",
    "5 - Provincial",
    "4 - Autonómico Superligero",
    "1 - Central",
    "2 - Sucursal",
    "1 - propiedad / Leasing",
    "2 - Arrendamiento",
    "3 - Otros",
    "1 - Turismo",
    "2 - Ligero Merc.",
    "3 - Pesado Merc.",
    "L - Super Ligero",
    "5 - Pesado Mixto",
    "6 - Autobús",
    "7 - Ambulancia",
    "10 - Veh. Especiales",
    "9 - Tractor",
    "S - Semirremolque",
    "A - Nueva autorización",
    "B - Transmisión",
    "C - Substitución Vehíc.",
    "D - Cambio caract.Vehíc.",
    "E - Reducción ámbito",
    "F - Cambio residencia",
    "G - Rehabilitación",
    "H - Levantamiento suspensión",
    "Num Aumento copias",
    "Renuncia copias",
    "O - Canje",
    "Subministro certificación inexistencia de débedas",
    "Non",
    "Consulta dos datos de identidade",
    "Non"};

// The transport card application of the second model: the case file's
// number, the plate, the forty texts, the 57 boxes (on-state "X", the value
// the program stores for a ticked box) and the dates, the presentation date
// in its three parts.
std::vector<Elemento> camposTarjetaTransporte() {
  std::vector<Elemento> e;
  e.push_back(seccion("Expediente"));
  e.push_back(texto("NumExpediente", "Nº Expediente", 120, kNumExpediente));
  e.push_back(texto("Matricula", "Matrícula", 90, 15));
  e.push_back(seccion("Datos"));
  for (int i = 1; i <= 40; ++i)
    e.push_back(texto("Dato" + std::to_string(i), kDatos[i - 1], 60, kDato));
  e.push_back(seccion("Opciones"));
  for (int i = 1; i <= 57; ++i) e.push_back(casilla("Opt" + std::to_string(i), kOpciones[i - 1], "X"));
  e.push_back(seccion("Fechas"));
  e.push_back(texto("Fecha1", "Fecha de capacitación", 70, 10));
  e.push_back(texto("Fecha2", "Fecha 1ª matrícula", 70, 10));
  e.push_back(texto("DiaFecha3", "Día", 30, 2));
  e.push_back(texto("MesFecha3", "Mes", 90, 10));
  e.push_back(texto("AnoFecha3", "Año 202", 30, 1));
  return e;
}

// The private visa application: the first sheet (fields prefixed "P1", the
// program copies it once per seven vehicles and renames the copies' fields)
// and the closing sheet. The texts are captioned as the private visa window
// captions them.
std::vector<Elemento> camposVisadoPrimeraHoja() {
  std::vector<Elemento> e;
  e.push_back(seccion("Expediente"));
  e.push_back(texto("P1NumExpediente", "Nº Expediente", 120, kNumExpediente));
  const std::pair<int, const char*> datos[] = {
      {1, "Empresa:"}, {2, "Dni/Cif"},  {5, "Calle"},      {6, "C. postal"},  {3, "Población"}, {4, "Provincia"},
      {27, "Teléfono"}, {28, "Correo-e"}, {7, "Repres"},    {8, "Dni/Cif"},    {9, "Capacitado"}, {10, "Dni/Cif"},
      {39, "Empresas Participadas: CIF 1ª:"}, {40, "CIF 2ª:"}, {24, "En"}, {25, "Nº Expediente"}, {26, "/"}};
  e.push_back(seccion("Datos del Solicitante"));
  for (const auto& [i, d] : datos) {
    if (i == 9) e.push_back(seccion("Datos de la capacitacion profesional"));
    if (i == 24) e.push_back(seccion("Lugar de presentación"));
    e.push_back(texto("P1Dato" + std::to_string(i), d, 60, kDato));
  }
  e.push_back(seccion("Adscripcion"));
  for (int i = 14; i <= 17; ++i) e.push_back(casilla("P1Opt" + std::to_string(i), kOpciones[i - 1], "X"));
  e.push_back(seccion("Relación de vehículos."));
  for (int k = 1; k <= 7; ++k) {
    const std::string n = std::to_string(k);
    e.push_back(texto("P1DesgMat" + n, "Matrícula " + n, 60, 10));
    e.push_back(texto("P1DesgNumAut" + n, "Número Autorización " + n, 90, 20));
    e.push_back(texto("P1DesgLoc" + n, "Localidad " + n, 120, 50));
    e.push_back(texto("P1DesgProv" + n, "Provincia " + n, 120, 50));
    e.push_back(texto("P1DesgClaAmb" + n, "Clase e Ambito " + n, 515, 202));
  }
  return e;
}

std::vector<Elemento> camposVisadoCierre() {
  std::vector<Elemento> e;
  e.push_back(seccion("Autorizacións"));
  for (int i = 54; i <= 57; ++i) e.push_back(casilla("Opt" + std::to_string(i), kOpciones[i - 1], "X"));
  e.push_back(seccion("Lugar y fecha"));
  e.push_back(texto("Dato24", "En", 120, kDato));
  e.push_back(texto("DiaFecha2", "Día", 30, 2));
  e.push_back(texto("MesFecha2", "Mes", 90, 10));
  e.push_back(texto("AnoFecha2", "Año 20", 30, 2));
  e.push_back(texto("Dato4", "Provincia", 120, kDato));
  return e;
}

// The vehicle-tax form of Ourense: the holder, the representative, the
// vehicle, the quota and the place and date of signature.
std::vector<Elemento> camposOurense() {
  std::vector<Elemento> e;
  auto persona = [&](const std::string& sufijo, const std::string& nombre) {
    e.push_back(texto("nif" + sufijo, sufijo.empty() ? "NIF" : "NIF representante", 110, 15));
    e.push_back(texto("nome" + sufijo, nombre, 395, 152));
    e.push_back(texto("enderezo" + sufijo, "Enderezo", 515, 100));
    e.push_back(texto("cp" + sufijo, "C.P.", 60, 5));
    e.push_back(texto("municipio" + sufijo, "Municipio", 180, 50));
    e.push_back(texto("provincia" + sufijo, "Provincia", 140, 50));
    e.push_back(texto("telefono" + sufijo, "Teléfono", 105, 9));
  };
  e.push_back(seccion("Suxeito pasivo"));
  persona("", "Apelidos e nome ou razón social");
  e.push_back(seccion("Representante"));
  persona(" representante", "Apelidos e nome do representante");
  e.push_back(seccion("Vehículo"));
  e.push_back(texto("marca", "Marca", 160, 20));
  e.push_back(texto("modelo", "Modelo", 200, 65));
  e.push_back(texto("tipo vehículo", "Tipo de vehículo", 135, 50));
  e.push_back(texto("nº bastidor", "Nº de bastidor", 250, 50));
  e.push_back(texto("matricula", "Matrícula", 110, 10));
  e.push_back(texto("unidades fiscales", "Unidades fiscais", 135, 19));
  e.push_back(seccion("Cota"));
  e.push_back(texto("cota anual", "Cota anual", 120, 14));
  e.push_back(texto("trimestres liquidados", "Trimestres liquidados", 120, 3));
  e.push_back(texto("cota integra", "Cota íntegra", 120, 15));
  e.push_back(texto("total", "Total", 125, 15));
  e.push_back(seccion("Lugar e data"));
  e.push_back(texto("localidade sinatura", "Localidade", 160, 50));
  e.push_back(texto("dia sinatura", "Día", 50, 2));
  e.push_back(texto("mes sinatura", "Mes", 140, 10));
  e.push_back(texto("ano sinatura", "Ano", 70, 4));
  return e;
}

// The longest text the mandate writer puts in a field of that name: tax
// numbers, dates and numbers are short (a month with its day, "30 de
// SEPTIEMBRE", 16); names and addresses take the mandate table's columns;
// the plate (the case file's reference) and the signing town take the
// transfer tables' 100, the procedure and the professional's name and
// address are long texts.
int largoMandato(const std::string& n) {
  auto tiene = [&](const char* t) { return n.find(t) != std::string::npos; };
  if (tiene("NombreyDom") || tiene("Gestion")) return 250;
  if (tiene("DNI") || tiene("CIF") || tiene("Nif")) return 15;
  if (tiene("Matricula") || tiene("CiudadFirma")) return 100;
  if (tiene("NumCol") || tiene("NumeroColegio") || tiene("NumeroExpediente")) return 12;
  if (tiene("Dia")) return 2;
  if (tiene("Mes")) return 16;
  if (tiene("Ano")) return 4;
  if (tiene("Fecha")) return 40;
  if (tiene("NDom")) return 10;
  if (tiene("NumGestor") || tiene("CP")) return 5;
  if (tiene("Nom") || tiene("Nombre") || tiene("DeRepresentacion") || tiene("Despacho")) return 152;
  if (tiene("Dir") || tiene("Dom") || tiene("Calle")) return 100;
  return 50;
}

// The mandate forms: one box per field, labelled with the field's name.
std::vector<Elemento> camposMandato(const std::vector<std::string>& nombres) {
  std::vector<Elemento> e;
  for (const std::string& n : nombres) e.push_back(texto(n, n, 120, largoMandato(n)));
  return e;
}

struct Mandato {
  std::string modelo, titulo;
  std::vector<std::string> campos;
};

std::vector<Mandato> mandatos() {
  const std::vector<std::string> generico = {
      "NomRepresA", "DNIRepresA", "NomRepresB", "DNIRepresB", "NomSociedad", "CIFSociedad", "PobSociedad",
      "DirSociedad", "NDomSociedad", "CPSociedad", "NomGestorA", "NumColA", "GestionA", "GestionB",
      "NombreyDomGestor", "PobFirmaA", "DiaFirmaA", "MesFirmaA", "AnoFirmaA", "FechaFirmaA", "PobFirmaB",
      "DiaFirmaB", "MesFirmaB", "AnoFirmaB", "FechaFirmaB", "NumeroExpediente"};
  const std::vector<std::string> rea = {"NomRepresA", "DNIRepresA", "PobRepres", "DomRepres", "NomGestorA",
                                        "NumColA", "NombreyDomGestor", "PobFirmaA", "DiaFirmaA", "MesFirmaA",
                                        "AnoFirmaA", "FechaFirmaA", "PobFirmaB", "FechaFirmaB"};
  std::vector<std::string> m2017 = {
      "NomRepresA", "DNIRepresA", "NomRepresB", "DNIRepresB", "NomSociedad", "CIFSociedad", "PobSociedad",
      "DirSociedad", "NDomSociedad", "CPSociedad", "NomGestorA", "NumColA", "NifGestor", "NomGestorB", "NumColB",
      "NifGestorB", "DespachoGestor", "PobGestor", "DomGestor", "NDomiGestor", "CPosGestor", "GestionA",
      "GestionB", "PobFirmaA", "DiaFirmaA", "MesFirmaA", "AnoFirmaA", "PobFirmaB", "DiaFirmaB", "MesFirmaB",
      "AnoFirmaB", "NumeroExpediente"};
  std::vector<std::string> fechaUnica;
  for (const auto& n : m2017)
    if (n != "DiaFirmaA" && n != "DiaFirmaB") fechaUnica.push_back(n);
  const std::vector<std::string> partes = {
      "NombreTransmitente", "DNITransmitente", "CiudadTransmitente", "CalleTransmitente",
      "DeRepresentacionTransmitente", "CIFRepresentacionTransmitente", "NombreAdquiriente", "DNIAdquiriente",
      "CiudadAdquiriente", "CalleAdquiriente", "DeRepresentacionAdquiriente", "CIFRepresentacionAdquiriente"};
  auto mas = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const auto t2016 = mas(partes, {"NumeroColegioMandatario", "NombreMandatario", "Matricula", "NombreyDomGestor",
                                  "PobFirmaA", "DiaFirmaA", "MesFirmaA", "AnoFirmaA", "FechaFirmaA", "PobFirmaB",
                                  "DiaFirmaB", "MesFirmaB", "AnoFirmaB", "FechaFirmaB", "NumeroExpediente"});
  const auto t2017 = mas(partes, {"NumeroColegioMandatario", "NombreMandatario", "Matricula", "NombreyDomGestor",
                                  "CiudadFirma", "FechaFirma", "NumeroExpediente"});
  const auto t2018 = mas(partes, {"NombreMandatario", "DNIGestor", "NumeroColegioMandatario", "ColegioGestor",
                                  "ProvinciaGestor", "CalleGestor", "NumGestor", "CPosGestor", "AsuntoGestion",
                                  "CiudadFirma", "DiaFirma", "MesFirma", "AnoFirma", "NumeroExpediente"});
  const std::string gen = "MANDATO GENÉRICO DE REPRESENTACIÓN", esp = "MANDATO ESPECÍFICO DE REPRESENTACIÓN",
                    tra = "MANDATO DE REPRESENTACIÓN PARA EL CAMBIO DE TITULARIDAD";
  std::vector<Mandato> r = {{"GENERICO_2016", gen, generico}, {"GENERICO_DIC_2016", gen, generico},
                            {"REA_2016", "MANDATO REA", rea}};
  for (const char* m : {"GENERICO_2017", "ESPECIFICO_2017", "GENERICO08_2017", "ESPECIFICO08_2017",
                        "GENERICO03_2019", "GENERICO05_2019", "ESPECIFICO03_2019", "ESPECIFICO05_2019",
                        "ESPECNACIONALIDAD05_2019"})
    r.push_back({m, std::string(m).rfind("GEN", 0) == 0 ? gen : esp, m2017});
  for (const char* m : {"GENERICO05_2018", "ESPECIFICO05_2018"})
    r.push_back({m, std::string(m).rfind("GEN", 0) == 0 ? gen : esp, fechaUnica});
  for (const char* m : {"TRANS_2016", "TRANS_DIC_2016", "BATE_2016", "BATE_DIC_2016"}) r.push_back({m, tra, t2016});
  for (const char* m : {"ESP_TRANSFER_2017", "MandatoFirmaVendComp"}) r.push_back({m, tra, t2017});
  r.push_back({"ESP_TRANSF05_2018", tra, t2018});
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <carpeta>\n", argv[0]);
    return 2;
  }
  const std::string carpeta = argv[1];
  try {
    formulario(carpeta + "/T03Ourense.pdf", "AUTOLIQUIDACIÓN DO IMPOSTO SOBRE VEHÍCULOS DE TRACCIÓN MECÁNICA",
                     "Concello de Ourense - Alta de vehículos", camposOurense());
    formulario(carpeta + "/Plantilla Transferencia y notificacion.pdf",
               "SOLICITUD DE TRANSFERENCIA Y NOTIFICACIÓN DE VENTA", "Jefatura Provincial de Tráfico",
               camposTransferencia(true));
    formulario(carpeta + "/Plantilla solicitudes 2021.pdf", "SOLICITUD DE TRÁMITES DE VEHÍCULOS",
               "Matriculación, baja y otros trámites - Jefatura Provincial de Tráfico",
               camposSolicitudes(Solicitud::Todas));
    formulario(carpeta + "/PlantillaDRPJ2017.pdf", "DECLARACIÓN DE REPRESENTACIÓN",
               "Datos de la gestión encomendada", camposTextos());
    formulario(carpeta + "/PlantillaSolicitudMatricula.pdf", "SOLICITUD DE MATRICULACIÓN",
               "Jefatura Provincial de Tráfico", camposSolicitudes(Solicitud::Matricula2020));
    formulario(carpeta + "/PlantillaSolicitudBaja.pdf", "SOLICITUD DE BAJA DE VEHÍCULOS",
               "Jefatura Provincial de Tráfico", camposSolicitudes(Solicitud::Baja2020));
    for (const Mandato& m : mandatos())
      formulario(carpeta + "/Plantilla" + m.modelo + ".pdf", m.titulo, "Modelo " + m.modelo,
                       camposMandato(m.campos));
    formulario(carpeta + "/SolicAutTranActAux.pdf", "SOLICITUD DE AUTORIZACIÓN DE TRANSPORTE",
               "Tarjeta de transporte", camposTarjetaTransporte());
    formulario(carpeta + "/P1SolicVisAutTranAux.pdf", "SOLICITUD DE VISADO DE AUTORIZACIÓN DE TRANSPORTE",
               "Transporte privado - Hoja de vehículos", camposVisadoPrimeraHoja(), kCompacta);
    formulario(carpeta + "/P2SolicVisAutTranAux.pdf", "SOLICITUD DE VISADO DE AUTORIZACIÓN DE TRANSPORTE",
               "Transporte privado - Consentimientos, lugar y fecha", camposVisadoCierre());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
