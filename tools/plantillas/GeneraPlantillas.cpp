// Writes the PDF form templates the program ships in data/plantillas, with
// qpdf's library: one A4 page with the labels drawn and one text field per
// form field, named as the program's FDF writer names them.
//
//   genera_plantillas <folder>      writes <folder>/T03Ourense.pdf and the
//                                   mandate forms <folder>/Plantilla<model>.pdf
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

void formulario(const std::string& salida, const std::string& titulo, const std::string& subtitulo,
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
    formulario(carpeta + "/T03Ourense.pdf", "AUTOLIQUIDACIÓN DO IMPOSTO SOBRE VEHÍCULOS DE TRACCIÓN MECÁNICA",
               "Concello de Ourense - Alta de vehículos", camposOurense());
    for (const Mandato& m : mandatos())
      formulario(carpeta + "/Plantilla" + m.modelo + ".pdf", m.titulo, "Modelo " + m.modelo, camposMandato(m.campos));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
