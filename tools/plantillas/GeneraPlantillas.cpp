// Writes the PDF form templates the program ships in data/plantillas, with
// qpdf's library: A4 pages with the labels drawn and one field per form
// field, named as the program's FDF writers name them: text fields, and check
// boxes whose on-state is the value the writer puts in them ("Sí", "On").
//
//   genera_plantillas <folder>      writes into <folder> the vehicle-tax form
//                                   "T03Ourense.pdf", the traffic request
//                                   forms ("Plantilla solicitudes 2021.pdf" ...)
//                                   and the mandate forms "Plantilla<model>.pdf"
//
// The output is the same byte for byte on every run (fixed document
// identifier, no dates), so the file kept in data/plantillas can be checked
// against a fresh run.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Campo {
  std::string nombre;    // UTF-8
  std::string etiqueta;  // UTF-8, printed beside the box
  double x, y, ancho;
};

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

std::vector<Campo> camposOurense() {
  std::vector<Campo> c;
  double y = 730;
  auto fila = [&](std::initializer_list<Campo> cs) {
    for (Campo k : cs) {
      k.y = y;
      c.push_back(k);
    }
    y -= 30;
  };
  fila({{"nif", "NIF", 40, 0, 110}, {"nome", "Apelidos e nome ou razón social", 160, 0, 395}});
  fila({{"enderezo", "Enderezo", 40, 0, 515}});
  fila({{"cp", "C.P.", 40, 0, 60}, {"municipio", "Municipio", 110, 0, 180},
        {"provincia", "Provincia", 300, 0, 140}, {"telefono", "Teléfono", 450, 0, 105}});
  y -= 20;
  fila({{"nif representante", "NIF representante", 40, 0, 110},
        {"nome representante", "Apelidos e nome do representante", 160, 0, 395}});
  fila({{"enderezo representante", "Enderezo", 40, 0, 515}});
  fila({{"cp representante", "C.P.", 40, 0, 60}, {"municipio representante", "Municipio", 110, 0, 180},
        {"provincia representante", "Provincia", 300, 0, 140},
        {"telefono representante", "Teléfono", 450, 0, 105}});
  y -= 20;
  fila({{"marca", "Marca", 40, 0, 160}, {"modelo", "Modelo", 210, 0, 200},
        {"tipo vehículo", "Tipo de vehículo", 420, 0, 135}});
  fila({{"nº bastidor", "Nº de bastidor", 40, 0, 250}, {"matricula", "Matrícula", 300, 0, 110},
        {"unidades fiscales", "Unidades fiscais", 420, 0, 135}});
  y -= 20;
  fila({{"cota anual", "Cota anual", 40, 0, 120}, {"trimestres liquidados", "Trimestres liquidados", 170, 0, 120},
        {"cota integra", "Cota íntegra", 300, 0, 120}, {"total", "Total", 430, 0, 125}});
  y -= 20;
  fila({{"localidade sinatura", "Localidade", 40, 0, 160}, {"dia sinatura", "Día", 210, 0, 50},
        {"mes sinatura", "Mes", 270, 0, 140}, {"ano sinatura", "Ano", 420, 0, 70}});
  return c;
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
};

Elemento texto(std::string n, std::string e, double ancho) { return {Elemento::Texto, std::move(n), std::move(e), ancho, {}}; }
Elemento casilla(std::string n, std::string e, std::string activo) {
  return {Elemento::Casilla, std::move(n), std::move(e), 0, std::move(activo)};
}
Elemento varias(std::string n, std::string e, double ancho) { return {Elemento::Varias, std::move(n), std::move(e), ancho, {}}; }
Elemento seccion(std::string e) { return {Elemento::Seccion, e, e, 0, {}}; }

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
    w.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 9 Tf 0 g"));
    if (k.clase == Elemento::Varias) w.replaceKey("/Ff", QPDFObjectHandle::newInteger(4096));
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
                const std::vector<Elemento>& elementos) {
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
  const double izquierda = 40, derecha = 555, abajo = 50;
  double x = izquierda, y = 730, altoFila = 30;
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
  for (const Elemento& k : elementos) {
    if (k.clase == Elemento::Seccion) {
      if (x > izquierda) salto(30);
      y -= 6;
      hojas.back().contenido += "BT /F1 9 Tf " + numero(izquierda) + " " + numero(y + 4) + " Td " +
                                literal(latin1(k.etiqueta)) + " Tj ET\n";
      hojas.back().contenido += numero(izquierda) + " " + numero(y + 1) + " m " + numero(derecha) + " " +
                                numero(y + 1) + " l S\n";
      salto(30);
      continue;
    }
    const double alto = k.clase == Elemento::Varias ? 40 : (k.clase == Elemento::Casilla ? 11 : 14);
    const double ancho = k.clase == Elemento::Casilla ? 18 + 4.2 * double(latin1(k.etiqueta).size()) : k.ancho;
    if (x > izquierda && x + ancho > derecha) salto(k.clase == Elemento::Varias ? 56 : 30);
    if (k.clase == Elemento::Varias && altoFila < 56) altoFila = 56;
    Hoja& h = hojas.back();
    const double base = y - (k.clase == Elemento::Varias ? 26 : 0);
    if (k.clase == Elemento::Casilla) {
      h.contenido += numero(x) + " " + numero(base) + " 11 11 re S\n";
      h.contenido += "BT /F1 7 Tf " + numero(x + 15) + " " + numero(base + 2) + " Td " + literal(latin1(k.etiqueta)) +
                     " Tj ET\n";
      anadeCampo(pdf, h, lista, k, x, base, 11, 11);
    } else {
      h.contenido += "BT /F1 7 Tf " + numero(x) + " " + numero(base + alto + 2) + " Td " +
                     literal(latin1(k.etiqueta)) + " Tj ET\n";
      h.contenido += numero(x) + " " + numero(base) + " " + numero(ancho) + " " + numero(alto) + " re S\n";
      anadeCampo(pdf, h, lista, k, x, base, ancho, alto);
    }
    x += ancho + 12;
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

// The T03Ourense form: text fields only, at their places.
// A one-page form of text fields at the positions given (the vehicle-tax
// form and the mandate forms).
void formularioCampos(const std::string& salida, const std::string& titulo, const std::string& subtitulo,
                      const std::vector<Campo>& campos) {
  QPDF pdf;
  pdf.emptyPDF();
  auto fuente = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  std::string contenido = "BT /F1 13 Tf 40 790 Td " + literal(latin1(titulo)) + " Tj ET\n";
  contenido += "BT /F1 9 Tf 40 774 Td " + literal(latin1(subtitulo)) + " Tj ET\n";
  contenido += "0.5 w\n";
  for (const Campo& k : campos) {
    contenido += "BT /F1 7 Tf " + numero(k.x) + " " + numero(k.y + 16) + " Td " + literal(latin1(k.etiqueta)) +
                 " Tj ET\n";
    contenido += numero(k.x) + " " + numero(k.y) + " " + numero(k.ancho) + " 14 re S\n";
  }
  auto stream = QPDFObjectHandle::newStream(&pdf, contenido);
  auto recursos = QPDFObjectHandle::newDictionary();
  auto fuentes = QPDFObjectHandle::newDictionary();
  fuentes.replaceKey("/F1", fuente);
  fuentes.replaceKey("/Helv", fuente);
  recursos.replaceKey("/Font", fuentes);
  auto pagina = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Page /MediaBox [0 0 595 842] >>"));
  pagina.replaceKey("/Resources", recursos);
  pagina.replaceKey("/Contents", stream);
  QPDFPageDocumentHelper(pdf).addPage(pagina, false);
  pagina = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle();

  auto anotaciones = QPDFObjectHandle::newArray();
  auto lista = QPDFObjectHandle::newArray();
  for (const Campo& k : campos) {
    auto w = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /FT /Tx /F 4 >>"));
    w.replaceKey("/T", QPDFObjectHandle::newUnicodeString(k.nombre));
    w.replaceKey("/Rect", QPDFObjectHandle::parse("[" + numero(k.x) + " " + numero(k.y) + " " +
                                                  numero(k.x + k.ancho) + " " + numero(k.y + 14) + "]"));
    w.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 9 Tf 0 g"));
    w.replaceKey("/P", pagina);
    anotaciones.appendItem(w);
    lista.appendItem(w);
  }
  pagina.replaceKey("/Annots", anotaciones);
  cierra(pdf, lista, fuentes, salida);
}


// The address block of the requests (the vehicle's, or the person's when the
// vehicle has none); the procedures print "Localidad" for the town.
void direccion(std::vector<Elemento>& e, bool localidad, bool poblacion) {
  e.push_back(seccion("Domicilio"));
  e.push_back(texto("Signatura", "Tipo de vía", 60));
  e.push_back(texto("Calle", "Nombre de la vía", 300));
  e.push_back(texto("Numero", "Número", 50));
  e.push_back(texto("KM", "Km", 40));
  e.push_back(texto("Bloque", "Bloque", 40));
  e.push_back(texto("Portal", "Portal", 40));
  e.push_back(texto("Escalera", "Escalera", 40));
  e.push_back(texto("Planta", "Planta", 40));
  e.push_back(texto("Puerta", "Puerta", 40));
  e.push_back(texto("CodPostal", "Código postal", 60));
  e.push_back(texto("Municipio", "Municipio", 150));
  if (poblacion) e.push_back(texto("Poblacion", "Población", 150));
  if (localidad) e.push_back(texto("Localidad", "Localidad", 150));
  e.push_back(texto("Provincia", "Provincia", 120));
}

void interesado(std::vector<Elemento>& e, bool telefono) {
  e.push_back(seccion("Datos del interesado"));
  e.push_back(texto("NIF", "NIF / NIE / CIF", 90));
  e.push_back(texto("Nombre", "Nombre o razón social", 160));
  e.push_back(texto("Apellido1", "Primer apellido", 110));
  e.push_back(texto("Apellido2", "Segundo apellido", 110));
  e.push_back(texto("FecNac", "Fecha de nacimiento", 70));
  if (telefono) e.push_back(texto("TelfInt", "Teléfono", 90));
  e.push_back(texto("Correo electrónico", "Correo electrónico", 200));
}

void firma(std::vector<Elemento>& e) {
  e.push_back(seccion("Lugar y fecha"));
  e.push_back(texto("En", "En", 160));
  e.push_back(texto("a", "a", 30));
  e.push_back(texto("de", "de", 100));
  e.push_back(texto("de_2", "de", 50));
}

std::vector<Elemento> camposTransferencia(bool telefono) {
  std::vector<Elemento> e;
  e.push_back(seccion("Trámite"));
  e.push_back(casilla("Transferencia", "Solicitud de transferencia", "Sí"));
  e.push_back(casilla("Notificacion", "Notificación de venta", "Sí"));
  e.push_back(seccion("Vehículo"));
  e.push_back(texto("Matricula", "Matrícula", 80));
  e.push_back(texto("FecMatri", "Fecha de matriculación", 70));
  e.push_back(texto("Bastidor_NIVE", "Bastidor / NIVE", 180));
  e.push_back(texto("ServicioDestino", "Servicio de destino", 180));
  e.push_back(texto("CET", "Código electrónico de transferencia", 150));
  e.push_back(texto("CEMA", "Código electrónico agrícola", 150));
  direccion(e, false, true);
  e.push_back(seccion("Adquirente"));
  e.push_back(casilla("Interesado", "Interesado", "Sí"));
  e.push_back(casilla("CompraVenta1", "Compraventa", "Sí"));
  interesado(e, telefono);
  e.push_back(seccion("Representación"));
  e.push_back(casilla("MenorEdad", "Menor de edad o incapacitado", "Sí"));
  e.push_back(casilla("OtrasCausas", "Otras causas", "Sí"));
  e.push_back(texto("NIFTutor", "NIF del representante", 90));
  e.push_back(texto("IAE", "Epígrafe IAE", 60));
  e.push_back(texto("DescripcionIAE", "Descripción de la actividad", 250));
  e.push_back(seccion("Transmitente"));
  e.push_back(casilla("Titular", "Titular", "Sí"));
  e.push_back(casilla("CompraVenta2", "Compraventa", "Sí"));
  e.push_back(texto("NIFV", "NIF / NIE / CIF", 90));
  e.push_back(texto("NombreV", "Nombre o razón social", 160));
  e.push_back(texto("Apellido1V", "Primer apellido", 110));
  e.push_back(texto("Apellido2V", "Segundo apellido", 110));
  e.push_back(seccion("Firmas"));
  e.push_back(texto("Vendedor", "El transmitente", 250));
  e.push_back(texto("Comprador", "El adquirente", 250));
  e.push_back(varias("OTROSRow1", "Otros", 515));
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
      e.push_back(texto("INFORME DE VEHÍCULOS" + std::to_string(i), "Matrícula " + std::to_string(i), 100));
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
    e.push_back(texto("OTROS", "Otros (tasa)", 200));
  }
  e.push_back(seccion("Vehículo"));
  if (s != Solicitud::Matricula2020) e.push_back(texto("Matricula", "Matrícula", 80));
  e.push_back(texto("FecMatri", "Fecha de matriculación", 70));
  e.push_back(texto("Bastidor_NIVE", "Bastidor / NIVE", 180));
  if (matricula) {
    e.push_back(texto("ServicioDestino", "Servicio", 180));
    e.push_back(texto("CET", "Código electrónico", 150));
    e.push_back(texto("CEMA", "Código electrónico agrícola", 150));
  }
  direccion(e, tramites, true);
  interesado(e, s == Solicitud::Todas);
  e.push_back(texto("Interesado", "Apellidos y nombre del interesado", 300));
  e.push_back(casilla("Empadronamiento", "Consulta del empadronamiento", "On"));
  e.push_back(casilla("IAE", "Consulta del IAE", "On"));
  if (matricula) {
    e.push_back(seccion("Conductor habitual"));
    if (s == Solicitud::Matricula2020) {
      e.push_back(casilla("CondHabitual", "Conductor habitual", "Sí"));
      e.push_back(texto("NIFCondHabitual", "NIF / NIE", 90));
      e.push_back(texto("NombreCondHabitual", "Nombre", 140));
      e.push_back(texto("Apellido1CondHabitual", "Primer apellido", 110));
      e.push_back(texto("Apellido2CondHabitual", "Segundo apellido", 110));
    } else {
      // Text: the registration writes its mark, the procedures the name.
      e.push_back(texto("CondHabitual", "Conductor habitual", 200));
      e.push_back(texto("NIFNIE", "NIF / NIE", 90));
      e.push_back(texto("NombreCH", "Nombre", 140));
      e.push_back(texto("Apellido1CH", "Primer apellido", 110));
      e.push_back(texto("Apellido2CH", "Segundo apellido", 110));
    }
    e.push_back(texto("ConductorHabitual", "Apellidos y nombre del conductor", 300));
  }
  firma(e);
  return e;
}

std::vector<Elemento> camposTextos() {
  std::vector<Elemento> e;
  e.push_back(seccion("Profesional y solicitante"));
  e.push_back(texto("Texto1", "Provincia", 150));
  e.push_back(texto("Texto2", "Nombre o razón social", 300));
  e.push_back(texto("Texto3", "NIF / CIF", 100));
  e.push_back(texto("Texto10", "Representante", 300));
  e.push_back(texto("Texto11", "NIF del representante", 100));
  e.push_back(seccion("Gestión"));
  e.push_back(texto("Texto4", "Trámite", 300));
  e.push_back(texto("Texto5", "Matrícula", 100));
  e.push_back(texto("Texto22", "Bastidor", 200));
  e.push_back(seccion("Lugar y fecha"));
  e.push_back(texto("Texto6", "En", 150));
  e.push_back(texto("Texto7", "a", 30));
  e.push_back(texto("Texto8", "de", 100));
  e.push_back(texto("Texto9", "de 2", 40));
  return e;
}

// The mandate forms: one box per field, two to a line, labelled with the
// field's name.
std::vector<Campo> camposMandato(const std::vector<std::string>& nombres) {
  std::vector<Campo> c;
  double y = 730;
  for (size_t i = 0; i < nombres.size(); ++i) {
    c.push_back({nombres[i], nombres[i], i % 2 == 0 ? 40.0 : 310.0, y, 245});
    if (i % 2 == 1) y -= 30;
  }
  return c;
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
    formularioCampos(carpeta + "/T03Ourense.pdf", "AUTOLIQUIDACIÓN DO IMPOSTO SOBRE VEHÍCULOS DE TRACCIÓN MECÁNICA",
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
      formularioCampos(carpeta + "/Plantilla" + m.modelo + ".pdf", m.titulo, "Modelo " + m.modelo,
                       camposMandato(m.campos));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
