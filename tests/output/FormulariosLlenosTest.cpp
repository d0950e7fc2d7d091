// Every PDF form the program ships, filled through the FDF writer and
// ModRutPdf::RellenaFormulario with every text box as long as the column its
// writer fills it from (or the widest form of a value the writer computes),
// and never shorter than the box's /MaxLen: read back word by word with
// pdftotext -bbox, each value is on the page whole, every word inside its
// box, at a size that can be read.
#include "output/EsquemaPrueba.h"
#include "output/Fdf.h"
#include "output/PalabrasPdf.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QImage>
#include <QRawFont>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

struct Caja {
  QString nombre;
  int largo = 0;
  int pagina = 0;
  QRectF rect;  // points from the page's top left corner, as pdftotext gives them
  bool varias = false;
};

using pdf_prueba::Palabra;
using pdf_prueba::palabras;

// The text boxes of a form with their pages and places.
std::vector<Caja> cajas(const QString& pdf) {
  QPDF q;
  q.processFile(pdf.toLocal8Bit().constData());
  QPDFAcroFormDocumentHelper af(q);
  std::vector<Caja> r;
  auto paginas = QPDFPageDocumentHelper(q).getAllPages();
  for (size_t p = 0; p < paginas.size(); ++p) {
    const double alto = paginas[p].getMediaBox().getArrayItem(3).getNumericValue();
    for (auto& w : af.getWidgetAnnotationsForPage(paginas[p])) {
      auto campo = af.getFieldForAnnotation(w);
      if (!campo.isText()) continue;
      const auto rc = w.getRect();
      Caja c;
      c.nombre = QString::fromStdString(campo.getFullyQualifiedName());
      auto ml = campo.getInheritableFieldValue("/MaxLen");
      c.largo = ml.isInteger() ? int(ml.getIntValue()) : 0;
      c.pagina = int(p) + 1;
      c.rect = QRectF(QPointF(rc.llx, alto - rc.ury), QPointF(rc.urx, alto - rc.lly));
      c.varias = (campo.getFlags() & 4096) != 0;
      r.push_back(c);
    }
  }
  return r;
}

// The filled form of an FDF file, made as the program makes it but not
// opened.
QString llena(const QString& fdf) {
  auto anterior = ModRutPdf::AbreDocumento();
  ModRutPdf::AbreDocumento() = [](const QString&) {};
  const QString lleno = ModRutPdf::RellenaFormulario(fdf);
  ModRutPdf::AbreDocumento() = anterior;
  return lleno;
}

// A shipped template copied to `destino` with the box `campo` given the
// rectangle `nuevo` makes of its own.
void conCajaMovida(const QString& plantilla, const QString& destino, const std::string& campo,
                   const std::function<QPDFObjectHandle::Rectangle(const QPDFObjectHandle::Rectangle&)>& nuevo) {
  QPDF q;
  q.processFile((testing_support::sourceDir() + "/data/plantillas/" + plantilla).toLocal8Bit().constData());
  QPDFAcroFormDocumentHelper af(q);
  for (auto& c : af.getFormFields())
    if (c.getFullyQualifiedName() == campo)
      for (auto& w : af.getAnnotationsForField(c))
        w.getObjectHandle().replaceKey("/Rect", QPDFObjectHandle::newArray(nuevo(w.getRect())));
  QPDFWriter wr(q, destino.toLocal8Bit().constData());
  wr.write();
}

// A value of n characters for box i: words of seven that name the box
// ("B007ÁÑQ"), capitals and the accented letters of Spanish names, the last
// word as long as the rest of n needs; a short box gets n capitals.
QString valor(int i, int n) {
  if (n < 9) return QString(n, QChar('M'));
  const QString letras = QStringLiteral("ÁÑQAZÉRT");
  QStringList w;
  for (int k = 0; (int(w.size()) + 1) * 8 - 1 <= n; ++k)
    w << QString("B%1").arg(i, 3, 10, QChar('0')) + letras.at(k % 8) + letras.at((k / 8) % 8) + letras.at((k + 3) % 8);
  QString v = w.join(' ');
  const int resto = n - int(v.size());
  if (resto == 1) v += QChar('M');
  else if (resto > 1) v += ' ' + QString(resto - 1, QChar('M'));
  return v;
}

// The widest computed values the writers put in a form: a day, a month's
// name ("SEPTIEMBRE"), a year, a whole number (a case file's), a date
// written out ("30 de SEPTIEMBRE de 2021", " 30 de septiembre de 2021" after
// the weekday's cut) and a day with its month ("30 de SEPTIEMBRE").
constexpr int kDia = 2, kMes = 10, kAno = 4, kFecha = 10, kEntero = 11, kFechaTexto = 24, kFechaLarga = 25,
              kDiaYMes = 16;

int L(const char* c) { return esquema_prueba::largo(QString::fromLatin1(c)); }
// The mandate table the generic, REA and 2017 models read, and the two
// transfer tables the transfer models read, as their routines create them.
int M(const char* c) { return esquema_prueba::largoEnFuente("src/mandates/ModMandato.cpp", QString::fromLatin1(c)); }
int TR(const char* c) { return esquema_prueba::largoEnFuente("src/mandates/MandatoPdf.cpp", QString::fromLatin1(c)); }
int T1(const QString& c) { return esquema_prueba::largoEnTabla("Transpor1", c); }
int RV(const char* c) { return esquema_prueba::largoEnTabla("RelVeh", QString::fromLatin1(c)); }
int TT(const char* c) { return esquema_prueba::largoEnTabla("DocTramites", QString::fromLatin1(c)); }
int mas(std::initializer_list<int> l) { return std::max(l); }
// A full name: two surnames and the name.
int nombreCompleto() { return L("Dir_ape1") + 1 + L("Dir_ape2") + 1 + L("Dir_nom"); }

// The request forms' writer reads the vehicle's and the client card's
// columns (the holder's address when the vehicle has none) and the
// registration, de-registration and transfer documents'; the procedures
// (only the 2021 form) read theirs: the plate and the usual driver typed in
// the procedure, the client's card. A full name is two surnames and the name.
int largoSolicitud(const QString& plantilla, const QString& caja) {
  const bool tramites = plantilla == "Plantilla solicitudes 2021";
  // The widest service name ("B-00 S. Particular Sin especificar").
  constexpr int kServicio = 34;
  const std::map<QString, std::function<int()>> cajas = {
      {"Matricula", [&] { return tramites ? mas({L("Ref_cod"), TT("Refen")}) : L("Ref_cod"); }},
      {"FecMatri", [] { return kFecha; }},
      {"FecNac", [] { return kFecha; }},
      {"Bastidor_NIVE", [] { return mas({L("Ref_nive"), L("Ref_bas")}); }},
      {"ServicioDestino", [] { return kServicio; }},
      {"CET", [] { return mas({L("Mat_CEMat"), L("Trans_CETrans")}); }},
      {"CEMA", [] { return mas({L("Mat_CEMAgri"), L("Baja_CEMAgri"), L("Trans_CEMAgri")}); }},
      {"Signatura", [] { return mas({L("Ref_sig"), L("Dir_sig")}); }},
      {"Calle", [] { return mas({L("Ref_dom"), L("Dir_dom")}); }},
      {"CodPostal", [] { return mas({L("Ref_cp"), L("Dir_cpo")}); }},
      {"Numero", [] { return mas({L("Ref_num"), L("Dir_num")}); }},
      {"Bloque", [] { return L("Dir_blq"); }},
      {"Portal", [] { return L("Dir_Portal"); }},
      {"Escalera", [] { return mas({L("Ref_esc"), L("Dir_esc")}); }},
      {"Planta", [] { return mas({L("Ref_piso"), L("Dir_pis")}); }},
      {"Puerta", [] { return mas({L("Ref_letra"), L("Dir_pue")}); }},
      {"Municipio", [] { return mas({L("Ref_pob"), L("Dir_pueblo"), L("Dir_Mun")}); }},
      {"Poblacion", [] { return mas({L("Ref_pueblo"), L("Dir_pob")}); }},
      {"Localidad", [] { return L("Dir_pob"); }},
      {"Provincia", [] { return mas({L("Ref_pro"), L("Dir_pro")}); }},
      {"Nombre", [] { return L("Dir_nom"); }},
      {"NIF", [] { return mas({L("Cli_nif"), L("Baja_NifA"), L("Dir_NifRep"), L("Dir_nif")}); }},
      {"Apellido1", [] { return L("Dir_ape1"); }},
      {"Apellido2", [] { return L("Dir_ape2"); }},
      {"TelfInt", [] { return L("Dir_tel"); }},
      {QStringLiteral("Correo electrónico"), [] { return L("Dir_email"); }},
      {"NIFTutor", [] { return L("Dir_NifRep"); }},
      {"IAE", [] { return L("Cli_IAE"); }},
      {"DescripcionIAE", [] { return L("Cli_Epi"); }},
      // The seller's tax number is the one its card was found by.
      {"NIFV", [] { return L("Dir_nif"); }},
      {"NombreV", [] { return L("Dir_nom"); }},
      {"Apellido1V", [] { return L("Dir_ape1"); }},
      {"Apellido2V", [] { return L("Dir_ape2"); }},
      {"Vendedor", [] { return nombreCompleto(); }},
      {"Comprador", [] { return nombreCompleto(); }},
      {"Interesado", [] { return nombreCompleto(); }},
      // "Cambio de servicio de <service> a <service>", a line break and
      // "Tasa cambio servicio: <fee>".
      {"OTROSRow1", [] { return 22 + kServicio + 3 + kServicio + 2 + 22 + L("Trans_TCmbSer"); }},
      {"OTROS", [] { return L("Baja_Tasa"); }},
      {"NIFNIE", [&] { return tramites ? mas({L("Mat_NifCond"), TT("NifCH")}) : L("Mat_NifCond"); }},
      {"NIFCondHabitual", [] { return L("Mat_NifCond"); }},
      {"NombreCH", [&] { return tramites ? mas({L("Dir_nom"), TT("NombreCH")}) : L("Dir_nom"); }},
      {"Apellido1CH", [&] { return tramites ? mas({L("Dir_ape1"), TT("Ape1CH")}) : L("Dir_ape1"); }},
      {"Apellido2CH", [&] { return tramites ? mas({L("Dir_ape2"), TT("Ape2CH")}) : L("Dir_ape2"); }},
      {"NombreCondHabitual", [] { return L("Dir_nom"); }},
      {"Apellido1CondHabitual", [] { return L("Dir_ape1"); }},
      {"Apellido2CondHabitual", [] { return L("Dir_ape2"); }},
      // The registration writes its mark ("Sí"), a procedure the driver's
      // name and surnames.
      {"CondHabitual",
       [&] { return tramites ? TT("NombreCH") + 1 + TT("Ape1CH") + 1 + TT("Ape2CH") : int(QString("Sí").size()); }},
      // The name, a blank, the first surname, two blanks and the second.
      {"ConductorHabitual", [] { return L("Dir_nom") + 1 + L("Dir_ape1") + 2 + L("Dir_ape2"); }},
      {"En", [] { return L("Dir_pob"); }},
      {"a", [] { return kDia; }},
      {"de", [] { return kMes; }},
      {"de_2", [] { return kAno; }}};
  if (caja.startsWith(QStringLiteral("INFORME DE VEHÍCULOS"))) return TT("Matricula1");
  const auto i = cajas.find(caja);
  return i == cajas.end() ? -1 : i->second();
}

// The mandate writer: the mandate table's columns, or the transfer tables'
// (a party signing through its representative takes the representative's
// name and the register's town and street).
int largoMandato(const QString& plantilla, const QString& caja) {
  const bool unica = plantilla.endsWith("05_2018") && !plantilla.contains("TRANSF");
  const bool transferencia = plantilla.contains("TRANS") || plantilla.contains("BATE") ||
                             plantilla.contains("VendComp");
  const std::map<QString, std::function<int()>> cajas = {
      {"NomRepresA", [] { return M("NomRep"); }},
      {"DNIRepresA", [] { return M("CifRep"); }},
      {"NomRepresB", [] { return M("NomCot1"); }},
      {"DNIRepresB", [] { return M("CifCot1"); }},
      {"NomSociedad", [] { return M("NomMand"); }},
      {"CIFSociedad", [] { return M("CifMand"); }},
      {"PobSociedad", [] { return M("PobRep"); }},
      {"PobRepres", [] { return M("PobRep"); }},
      {"DirSociedad", [] { return M("DirRep"); }},
      {"DomRepres", [] { return M("DirRep"); }},
      {"NDomSociedad", [] { return M("NumDom"); }},
      {"CPSociedad", [] { return M("CPos"); }},
      {"NomGestorA", [] { return M("NomGes"); }},
      {"NumColA", [] { return M("NProfGes"); }},
      {"NifGestor", [] { return M("NifProf"); }},
      {"DespachoGestor", [] { return M("DespachoProf"); }},
      {"PobGestor", [] { return M("PobProf"); }},
      {"DomGestor", [] { return M("DomProf"); }},
      {"NDomiGestor", [] { return M("NumDProf"); }},
      {"CPosGestor", [] { return qMax(M("CPosProf"), TR("CPosMandatario")); }},
      {"GestionA", [] { return M("Gestion"); }},
      {"NombreyDomGestor", [] { return qMax(M("NomGes") + 3 + M("DomProf"), TR("NomGes") + 3 + TR("DomProf")); }},
      {"PobFirmaA", [=] { return transferencia ? TR("PobProf") : M("PobProf"); }},
      {"PobFirmaB", [=] { return transferencia ? TR("PobProf") : M("PobProf"); }},
      {"DiaFirmaA", [] { return kDia; }},
      {"DiaFirmaB", [] { return kDia; }},
      {"DiaFirma", [] { return kDia; }},
      {"MesFirmaA", [=] { return unica ? kDiaYMes : kMes; }},
      {"MesFirmaB", [=] { return unica ? kDiaYMes : kMes; }},
      {"MesFirma", [] { return kDia; }},  // the month's number
      {"AnoFirmaA", [] { return kAno; }},
      {"AnoFirmaB", [] { return kAno; }},
      {"AnoFirma", [] { return kAno; }},
      {"FechaFirmaA", [] { return kFechaTexto; }},
      {"FechaFirmaB", [] { return kFechaTexto; }},
      {"FechaFirma", [] { return kFechaLarga; }},
      {"NumeroExpediente", [] { return kEntero; }},
      {"NombreTransmitente", [] { return qMax(TR("NombreVendedor"), TR("NombreRepresentanteVendedor")); }},
      {"DNITransmitente", [] { return qMax(TR("NifVendedor"), TR("NifRepresentanteVendedor")); }},
      {"CiudadTransmitente", [] { return qMax(TR("ciudadVendedor"), L("Dir_pob")); }},
      {"CalleTransmitente", [] { return qMax(TR("direccionVendedor"), L("Dir_dom") + 1 + L("Dir_num")); }},
      {"DeRepresentacionTransmitente", [] { return TR("NombreVendedor"); }},
      {"CIFRepresentacionTransmitente", [] { return TR("NifVendedor"); }},
      {"NombreAdquiriente", [] { return qMax(TR("NombreCliente"), TR("NombreRepresentanteCliente")); }},
      {"DNIAdquiriente", [] { return qMax(TR("NifCliente"), TR("NifRepresentanteCliente")); }},
      {"CiudadAdquiriente", [] { return qMax(TR("ciudadCliente"), L("Dir_pob")); }},
      {"CalleAdquiriente", [] { return qMax(TR("direccionCliente"), L("Dir_dom") + 1 + L("Dir_num")); }},
      {"DeRepresentacionAdquiriente", [] { return TR("NombreCliente"); }},
      {"CIFRepresentacionAdquiriente", [] { return TR("NifCliente"); }},
      {"NumeroColegioMandatario", [] { return TR("NumeroColegioMandatario"); }},
      {"NombreMandatario", [] { return TR("NombreMandatario"); }},
      {"Matricula", [] { return TR("matricula"); }},
      {"CiudadFirma", [] { return TR("ciudadFirma"); }},
      {"DNIGestor", [] { return TR("NifMandatario"); }},
      {"ColegioGestor", [] { return TR("ProvinciaGestor"); }},
      {"ProvinciaGestor", [] { return TR("ProvinciaGestor"); }},
      {"CalleGestor", [] { return TR("CalleMandatario"); }},
      {"NumGestor", [] { return TR("NumCalleMandatario"); }},
      {"AsuntoGestion", [] { return TR("AsuntoGestion"); }}};
  const auto i = cajas.find(caja);
  return i == cajas.end() ? -1 : i->second();
}

// The transport card and private visa writers: the application's columns
// (the case file's number is two of them joined by "/") and its vehicles'.
int largoTarjeta(QString caja) {
  if (caja.startsWith("P1") || caja.startsWith("P2")) caja = caja.mid(2);
  static const QRegularExpression dato("^Dato\\d+$"), linea("^Desg(Mat|NumAut|Loc|Prov|ClaAmb)\\d$");
  if (dato.match(caja).hasMatch()) return T1(caja);
  if (const auto m = linea.match(caja); m.hasMatch()) {
    const QString k = m.captured(1);
    return RV(k == "Mat" ? "Matricula" : k == "NumAut" ? "NumAuto" : k == "Loc" ? "Localidad"
              : k == "Prov" ? "Provincia" : "ClaseAmbito");
  }
  if (caja == "NumExpediente") return T1("Dato25") + 1 + T1("Dato26");
  if (caja == "Matricula") return T1("Matri");
  if (caja == "Fecha1" || caja == "Fecha2") return kFecha;
  if (caja.startsWith("DiaFecha")) return kDia;
  if (caja.startsWith("MesFecha")) return kMes;
  if (caja == "AnoFecha3") return 1;  // the year's last figure
  if (caja == "AnoFecha2") return 2;
  return -1;
}

// The vehicle-tax form of Ourense: the holder's and representative's card,
// the vehicle, and the quota (a quarterly fee of 999.999.999,99 by four, and
// by the 255 quarters a byte holds, written without thousands marks).
int largoOurense(QString caja) {
  caja.remove(QStringLiteral(" representante"));
  const std::map<QString, std::function<int()>> cajas = {
      {"nif", [] { return qMax(L("Cli_Nif"), L("Dir_NifRep")); }},
      {"nome", [] { return nombreCompleto(); }},
      {"enderezo",
       [] { return L("Dir_Sig") + L("Dir_Dom") + L("Dir_Num") + L("Dir_Pis") + L("Dir_Pue") + L("Dir_Esc") + 5; }},
      {"cp", [] { return L("Dir_Cpo"); }},
      {"municipio", [] { return L("Dir_Pob"); }},
      {"provincia", [] { return L("Dir_Pro"); }},
      {"telefono", [] { return L("Dir_Tel"); }},
      {"marca", [] { return L("Ref_mar"); }},
      {"modelo", [] { return L("Ref_ModTipo"); }},
      {QStringLiteral("tipo vehículo"), [] { return L("VehT_Des"); }},
      {QStringLiteral("nº bastidor"), [] { return L("Ref_bas"); }},
      {"matricula", [] { return L("Ref_cod"); }},
      // The seats and the standing places ("12345 / -2147483648"), or a power.
      {"unidades fiscales", [] { return qMax(L("Ref_Pla") + 3 + kEntero, int(QString("999999999,99").size())); }},
      {"cota anual", [] { return int(QString("3999999999,96").size()); }},
      {"trimestres liquidados", [] { return 3; }},
      {"cota integra", [] { return int(QString("254999999997,45").size()); }},
      {"total", [] { return int(QString("254999999997,45").size()); }},
      {"localidade sinatura", [] { return int(QString("OURENSE").size()); }},
      {"dia sinatura", [] { return kDia; }},
      {"mes sinatura", [] { return kMes; }},
      {"ano sinatura", [] { return kAno; }}};
  const auto i = cajas.find(caja);
  return i == cajas.end() ? -1 : i->second();
}

// The text template: the professional's province (or the company's), the
// client's full name and tax number, the procedure, the plate or frame, the
// signing date (the year's last three figures) and the representative.
int largoTextos(const QString& caja) {
  const std::map<QString, std::function<int()>> cajas = {
      {"Texto1", [] { return qMax(L("Rep_ProvProf"), L("Dir_pro")); }},
      {"Texto6", [] { return qMax(L("Rep_ProvProf"), L("Dir_pro")); }},
      {"Texto2", [] { return nombreCompleto(); }},
      {"Texto3", [] { return L("Dir_nif"); }},
      {"Texto4", [] { return L("Ges_Des"); }},
      {"Texto5", [] { return L("Ref_cod"); }},
      {"Texto22", [] { return L("Ref_Bas"); }},
      {"Texto7", [] { return kDia; }},
      {"Texto8", [] { return kMes; }},
      {"Texto9", [] { return 3; }},
      {"Texto10", [] { return L("Dir_nomrep"); }},
      {"Texto11", [] { return L("Cli_RepNif"); }}};
  const auto i = cajas.find(caja);
  return i == cajas.end() ? -1 : i->second();
}

// The longest value a writer puts in a box, from the column it reads, or
// from the widest form of a value it computes; -1 for a box its writer
// never fills (filled as long as the box itself holds).
int largoDeOrigen(const QString& plantilla, const QString& caja) {
  if (plantilla == "T03Ourense") return largoOurense(caja);
  if (plantilla == "PlantillaDRPJ2017") return largoTextos(caja);
  if (plantilla.contains("SolicVisAutTranAux") || plantilla == "SolicAutTranActAux") return largoTarjeta(caja);
  if (plantilla.startsWith("Plantilla") && !plantilla.contains(' ') && !plantilla.startsWith("PlantillaSolicitud"))
    return largoMandato(plantilla.mid(9), caja);
  return largoSolicitud(plantilla, caja);
}

// The boxes a writer leaves empty: the mandates' second procedure line and
// second professional, the request forms' kilometre.
bool vaciaSiempre(const QString& plantilla, const QString& caja) {
  static const QStringList mandato = {"GestionB", "NomGestorB", "NumColB", "NifGestorB"};
  return (plantilla.startsWith("Plantilla") && mandato.contains(caja)) || caja == "KM";
}

class FormulariosLlenos : public testing::TestWithParam<const char*> {};

TEST_P(FormulariosLlenos, CadaCajaMuestraSuValorEnteroDentroDeSuCaja) {
  QTemporaryDir d;
  const QString plantilla = QString(GetParam()) + ".pdf";
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/plantillas/" + plantilla, d.filePath(plantilla)));
  const auto cs = cajas(d.filePath(plantilla));
  ASSERT_FALSE(cs.empty());
  std::map<QString, QString> valores;
  const QString fdf = d.filePath("relleno.fdf");
  ActBD::AbrirFdf(fdf);
  for (size_t i = 0; i < cs.size(); ++i) {
    EXPECT_GT(cs[i].largo, 0) << GetParam() << " " << cs[i].nombre.toStdString() << " says not how long it is";
    if (valores.count(cs[i].nombre)) continue;
    int origen = largoDeOrigen(GetParam(), cs[i].nombre);
    if (origen < 0) {
      // Every box a writer fills is listed above.
      EXPECT_TRUE(vaciaSiempre(GetParam(), cs[i].nombre))
          << GetParam() << " " << cs[i].nombre.toStdString() << ": no writer's column known";
      origen = 0;
    }
    EXPECT_GE(cs[i].largo, origen) << GetParam() << " " << cs[i].nombre.toStdString() << " holds less than its column";
    valores[cs[i].nombre] = valor(int(i), qMax(1, qMax(origen, cs[i].largo)));
    ActBD::EscribirCampoFdf(cs[i].nombre, valores[cs[i].nombre]);
  }
  ModRutPdf::CierreFdf(plantilla);
  const QString lleno = llena(fdf);
  const auto ws = palabras(lleno);
  // The filled first page kept as the test's screenshot.
  {
    QString n;
    for (const QChar c : QString(GetParam()))
      if (c.isLetterOrNumber()) n += c;
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", lleno,
                         QCoreApplication::applicationDirPath() + "/" + n + "_lleno"});
    EXPECT_TRUE(p.waitForFinished(60000));
  }
  for (const Caja& c : cs) {
    const QStringList esperadas = valores[c.nombre].split(' ');
    // The words drawn inside this box, in order.
    QStringList dentro;
    for (const Palabra& w : ws)
      if (w.pagina == c.pagina && c.rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.caja)) {
        dentro << w.texto;
        // 6 points at the least: a Helvetica word's box is 0.925 of its size.
        EXPECT_GE(w.caja.height(), 6 * 0.925 - 0.01)
            << GetParam() << " " << c.nombre.toStdString() << ": too small to read";
      }
    EXPECT_EQ(dentro.join(' '), esperadas.join(' ')) << GetParam() << " " << c.nombre.toStdString() << " ("
                                                     << c.rect.width() << " pt wide)";
  }
}

// A value with letters Windows-1252 lacks prints every one of them (drawn
// with an embedded font), beside a value that font-free Helvetica holds.
TEST(FormularioLleno, LasLetrasFueraDeWindows1252SalenEnteras) {
  QTemporaryDir d;
  const QString plantilla = "Plantilla Transferencia y notificacion.pdf";
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/plantillas/" + plantilla, d.filePath(plantilla)));
  const auto cs = cajas(d.filePath(plantilla));
  ASSERT_GE(cs.size(), 2u);
  const QString polaco = QStringLiteral("ŁUKASZ ŻÓŁTOWSKI ŐRY"), espanol = QStringLiteral("GARCÍA MUÑOZ");
  // Letters the embedded font lacks (a mathematical capital, a Chinese
  // name) are drawn as its replacement character, each measured as drawn:
  // the value stays inside its box, its last word whole.
  const QString mezcla = QString::fromUtf8("ŁUKASZ ŻÓŁW 𝐀 MUÑOZ ŐRSÉG ΩMEGA 王小明 ĞÜL");
  const QString mezclaImpresa = QString::fromUtf8("ŁUKASZ ŻÓŁW \uFFFD MUÑOZ ŐRSÉG ΩMEGA \uFFFD\uFFFD\uFFFD ĞÜL");
  ASSERT_GE(cs.size(), 3u);
  const QString fdf = d.filePath("relleno.fdf");
  ActBD::AbrirFdf(fdf);
  ActBD::EscribirCampoFdf(cs[0].nombre, polaco);
  ActBD::EscribirCampoFdf(cs[1].nombre, espanol);
  ActBD::EscribirCampoFdf(cs[2].nombre, mezcla);
  ModRutPdf::CierreFdf(plantilla);
  const QString lleno = llena(fdf);
  for (const auto& [c, v] : {std::pair{cs[0], polaco}, std::pair{cs[1], espanol}, std::pair{cs[2], mezclaImpresa}}) {
    QStringList dentro;
    for (const Palabra& w : palabras(lleno))
      if (w.pagina == c.pagina && c.rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.caja)) dentro << w.texto;
    EXPECT_EQ(dentro.join(' ').toStdString(), v.toStdString()) << c.nombre.toStdString();
  }
  QProcess captura;
  captura.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", lleno,
                             QCoreApplication::applicationDirPath() + "/FormularioLetrasUnicode"});
  EXPECT_TRUE(captura.waitForFinished(60000));
  QProcess p;
  p.start("pdffonts", {lleno});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString fuentes = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(fuentes.contains("DejaVuSans") && fuentes.contains(QRegularExpression("CID TrueType\\s+Identity-H\\s+yes")))
      << fuentes.toStdString();
}

// A letter the embedded font lacks is measured as the viewer draws it: in a
// box that holds the value only when it is drawn smaller, every word stays
// inside; each glyph the box shows is listed in the font's widths with its
// own advance; and the page as drawn has the value's ink inside the box,
// up to where its last word ends.
TEST(FormularioLleno, UnaLetraQueLaFuenteNoTieneSeMideComoSeDibuja) {
  QTemporaryDir d;
  const QString plantilla = "Plantilla Transferencia y notificacion.pdf";
  conCajaMovida(plantilla, d.filePath(plantilla), "Bastidor_NIVE", [](const QPDFObjectHandle::Rectangle& r) {
    return QPDFObjectHandle::Rectangle(r.llx, r.lly, r.llx + 190, r.ury);
  });
  const auto cs = cajas(d.filePath(plantilla));
  const auto c = std::find_if(cs.begin(), cs.end(), [](const Caja& k) { return k.nombre == "Bastidor_NIVE"; });
  ASSERT_NE(c, cs.end());
  const QString fdf = d.filePath("relleno.fdf");
  ActBD::AbrirFdf(fdf);
  ActBD::EscribirCampoFdf(c->nombre, QString::fromUtf8("ŁUKASZ ŻÓŁW 𝐀 MUÑOZ ŐRSÉG ΩMEGA 王小明 ĞÜL"));
  ModRutPdf::CierreFdf(plantilla);
  const QString lleno = llena(fdf);

  QStringList dentro;
  QRectF ultima;
  for (const Palabra& w : palabras(lleno))
    // On the box's line, from its left edge to well past its right one.
    if (w.pagina == c->pagina && c->rect.adjusted(-0.5, 0, 60, 0).contains(w.caja.center())) {
      dentro << w.texto;
      EXPECT_TRUE(c->rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.caja))
          << w.texto.toStdString() << " ends at " << w.caja.right() << ", the box at " << c->rect.right();
      EXPECT_LT(w.caja.height(), 9 * 0.925) << "drawn at the box's full size";
      ultima = w.caja;
    }
  EXPECT_EQ(dentro.join(' ').toStdString(), "ŁUKASZ ŻÓŁW \uFFFD MUÑOZ ŐRSÉG ΩMEGA \uFFFD\uFFFD\uFFFD ĞÜL");

  // The widths a viewer takes, against the embedded font's own advances.
  QPDF q;
  q.processFile(lleno.toLocal8Bit().constData());
  QPDFAcroFormDocumentHelper af(q);
  QByteArray contenido;
  QPDFObjectHandle cid;
  for (auto& campo : af.getFormFields())
    if (campo.getFullyQualifiedName() == "Bastidor_NIVE")
      for (auto& w : af.getAnnotationsForField(campo)) {
        auto ap = w.getObjectHandle().getKey("/AP").getKey("/N");
        const auto datos = ap.getStreamData(qpdf_dl_all);
        contenido = QByteArray(reinterpret_cast<const char*>(datos->getBuffer()), qsizetype(datos->getSize()));
        for (auto& [nombre, f] : ap.getDict().getKey("/Resources").getKey("/Font").ditems())
          if (f.getKey("/Subtype").isNameAndEquals("/Type0")) cid = f.getKey("/DescendantFonts").getArrayItem(0);
      }
  ASSERT_TRUE(cid.isDictionary()) << "the value is not drawn with the embedded font";
  const auto archivo = cid.getKey("/FontDescriptor").getKey("/FontFile2").getStreamData(qpdf_dl_all);
  QRawFont fuente(QByteArray(reinterpret_cast<const char*>(archivo->getBuffer()), qsizetype(archivo->getSize())), 1000,
                  QFont::PreferNoHinting);
  ASSERT_TRUE(fuente.isValid());
  std::map<quint32, double> anchos;
  auto w = cid.getKey("/W");
  for (int i = 0; i + 1 < w.getArrayNItems(); i += 2)
    anchos[quint32(w.getArrayItem(i).getIntValue())] = w.getArrayItem(i + 1).getArrayItem(0).getNumericValue();
  const auto hex = QRegularExpression("<([0-9A-Fa-f]+)>\\s*Tj").match(QString::fromLatin1(contenido));
  ASSERT_TRUE(hex.hasMatch()) << contenido.toStdString();
  const QString glifos = hex.captured(1);
  for (qsizetype i = 0; i + 4 <= glifos.size(); i += 4) {
    const quint32 g = glifos.mid(i, 4).toUInt(nullptr, 16);
    ASSERT_NE(g, 0u) << "a letter drawn as the font's missing glyph";
    ASSERT_TRUE(anchos.count(g)) << "glyph " << g << " is not in the widths: a viewer draws it at the default";
    const double propio = fuente.advancesForGlyphIndexes(QList<quint32>{g}, QRawFont::UseDesignMetrics).first().x();
    EXPECT_NEAR(anchos[g], propio, 0.5) << "glyph " << g;
  }

  // The page as drawn, at 144 dpi (2 pixels a point): the darkest column of
  // the value's line is inside the box and reaches the end of its last word.
  const QString base = QCoreApplication::applicationDirPath() + "/FormularioLetrasUnicodeEstrecho";
  QProcess p;
  p.start("pdftoppm", {"-png", "-r", "144", "-f", QString::number(c->pagina), "-l", QString::number(c->pagina),
                       "-singlefile", lleno, base});
  ASSERT_TRUE(p.waitForFinished(60000));
  QImage pagina(base + ".png");
  ASSERT_FALSE(pagina.isNull());
  const int arriba = int(std::ceil(ultima.top() * 2)), abajo = int(std::floor(ultima.bottom() * 2));
  // Past the box's left frame and short of its right one; beyond the box,
  // to where an overflow would reach.
  const int desde = int(std::ceil(c->rect.left() * 2)) + 3, hasta = int(std::floor(c->rect.right() * 2)) + 120;
  int derecha = -1;
  for (int x = desde; x < hasta && x < pagina.width(); ++x) {
    if (std::abs(x - c->rect.right() * 2) < 3) continue;  // the frame's right edge
    for (int y = arriba; y <= abajo; ++y)
      if (qGray(pagina.pixel(x, y)) < 128) {
        derecha = x;
        break;
      }
  }
  EXPECT_LT(derecha, c->rect.right() * 2 - 2) << "ink past the box";
  EXPECT_GT(derecha, ultima.right() * 2 - 6) << "the last word is not drawn where the widths put it";
}

// A one-line box too narrow for its value at 6 points but tall enough for
// several lines takes the value wrapped, never smaller than 6 points.
TEST(FormularioLleno, UnValorQueNoCabeEnUnaLineaSeParteAntesDeMenguar) {
  QTemporaryDir d;
  const QString plantilla = "Plantilla Transferencia y notificacion.pdf";
  conCajaMovida(plantilla, d.filePath(plantilla), "DescripcionIAE", [](const QPDFObjectHandle::Rectangle& r) {
    return QPDFObjectHandle::Rectangle(r.llx, r.ury - 60, r.llx + 160, r.ury);
  });
  const auto cs = cajas(d.filePath(plantilla));
  const auto c = std::find_if(cs.begin(), cs.end(), [](const Caja& k) { return k.nombre == "DescripcionIAE"; });
  ASSERT_NE(c, cs.end());
  const QString v = valor(7, 128);
  ASSERT_EQ(v.size(), 128);
  const QString fdf = d.filePath("relleno.fdf");
  ActBD::AbrirFdf(fdf);
  ActBD::EscribirCampoFdf(c->nombre, v);
  ModRutPdf::CierreFdf(plantilla);
  const QString lleno = llena(fdf);
  QStringList dentro;
  int lineas = 0;
  double arriba = -1;
  for (const Palabra& w : palabras(lleno))
    if (w.pagina == c->pagina && c->rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.caja)) {
      dentro << w.texto;
      EXPECT_GE(w.caja.height(), 6 * 0.925 - 0.01) << w.texto.toStdString();
      if (w.caja.top() > arriba + 1) ++lineas;
      arriba = qMax(arriba, w.caja.top());
    }
  EXPECT_EQ(dentro.join(' ').toStdString(), v.toStdString());
  EXPECT_GE(lineas, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Plantillas, FormulariosLlenos,
    testing::Values("T03Ourense", "Plantilla Transferencia y notificacion", "Plantilla solicitudes 2021",
                    "PlantillaDRPJ2017", "PlantillaSolicitudMatricula", "PlantillaSolicitudBaja",
                    "PlantillaGENERICO_2016", "PlantillaGENERICO_DIC_2016", "PlantillaREA_2016",
                    "PlantillaGENERICO_2017", "PlantillaESPECIFICO_2017", "PlantillaGENERICO08_2017",
                    "PlantillaESPECIFICO08_2017", "PlantillaGENERICO03_2019", "PlantillaGENERICO05_2019",
                    "PlantillaESPECIFICO03_2019", "PlantillaESPECIFICO05_2019", "PlantillaESPECNACIONALIDAD05_2019",
                    "PlantillaGENERICO05_2018", "PlantillaESPECIFICO05_2018", "PlantillaTRANS_2016",
                    "PlantillaTRANS_DIC_2016", "PlantillaBATE_2016", "PlantillaBATE_DIC_2016",
                    "PlantillaESP_TRANSFER_2017", "PlantillaMandatoFirmaVendComp", "PlantillaESP_TRANSF05_2018",
                    "SolicAutTranActAux", "P1SolicVisAutTranAux", "P2SolicVisAutTranAux"),
    [](const testing::TestParamInfo<const char*>& i) {
      std::string n;
      for (const char* c = i.param; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
      return n;
    });

}  // namespace
