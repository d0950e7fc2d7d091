#include "parties/ctrldireccion/CtrlDireccionLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "parties/Consultas.h"
#include "startup/Configuracion.h"
#include "parties/EnganchesParties.h"
#include "parties/LeeXmlAeat.h"
#include "parties/ModDir.h"
#include "parties/frmBusCli.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QDate>
#include <QGuiApplication>
#include <QClipboard>
#include <QObject>
#include <QVariant>
#include <algorithm>
#include <stdexcept>

namespace ctrldireccion {

namespace {

bool esNumero(const QString& s) {
  bool ok = false;
  s.trimmed().toDouble(&ok);
  return ok && !s.trimmed().isEmpty();
}
int valor(const QString& s) {  // the numeric value of a text, 0 when it is none
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}
bool entre(int m, int a, int b) { return m >= a && m <= b; }
QString fechaTexto(const QDateTime& d) {
  if (!d.isValid() || d.date().year() <= 1900) return {};
  return d.date().toString(QStringLiteral("dd/MM/yyyy"));
}
// The date of a date box; the empty date (an invalid one) when the box holds
// none or a date of 1900 or earlier.
QDateTime fechaDeTexto(const QString& s) {
  const QDate d = QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid() || d.year() <= 1900) return {};
  return d.startOfDay();
}

const QStringList kClavesResidencia{
    QStringLiteral("1.- Nif/Cif"), QStringLiteral("2.- Nif/Iva (Nif Operador Intracomunitario)"),
    QStringLiteral("3.- Pasaporte"), QStringLiteral("4.- Docum. Identificativo expedido en el país de residencia"),
    QStringLiteral("5.- Certificado de residencia Fiscal"), QStringLiteral("6.- Otro documento Probatorio")};
const QStringList kRepresentacion{QStringLiteral("TUTELA O PATRIA P"), QStringLiteral("ADMINISTRADOR"),
                                  QStringLiteral("APODERADO")};
const QString kAyudaNif = QStringLiteral(
    "NIF del Contacto [Caracter + Enter ] -> Elegir. [ Enter ó F5 ] Búsqueda rápida. [TAB] Siguiente campo.");

}  // namespace

Enganches& Ganchos() {
  static Enganches g;
  return g;
}

QString DireccionVies() {
  const QString v = Ficini::LeerValorIni(QStringLiteral("Opciones"), QStringLiteral("DireccionVies"),
                                         Configuracion::ZerorivuIni)
                        .trimmed();
  return v.isEmpty() ? QStringLiteral("https://ec.europa.eu/taxation_customs/vies/") : v;
}

const QStringList& PaisesIntracomunitarios() {
  // The same members as the edition's "paisesintra.xml": after Brexit Great
  // Britain left and Northern Ireland (XI) stayed for goods; Croatia is a
  // member in both.
  static const QStringList l2021{"DE", "AT", "BE", "BG", "CY", "HR", "DK", "SI", "EE", "FI", "FR", "EL", "XI", "NL",
                                 "HU", "IT", "IE", "LV", "LT", "LU", "MT", "PL", "PT", "CZ", "SK", "RO", "SE"};
  static const QStringList l2020{"DE", "AT", "BE", "BG", "CY", "HR", "DK", "SI", "EE", "FI", "FR", "EL", "GB", "NL",
                                 "HU", "IT", "IE", "LV", "LT", "LU", "MT", "PL", "PT", "CZ", "SK", "RO", "SE"};
  return MMain::Ejercicio == QLatin1String("2020") ? l2020 : l2021;
}

QString Campo::filtra(const QString& entrada) const {
  QString r;
  for (QChar ch : entrada) {
    const QChar u = tipotexto != 0 ? ch.toUpper() : ch;
    bool ok;
    if (!incluirsolo.isEmpty()) ok = incluirsolo.contains(ch) || incluirsolo.contains(u);
    else if (excluir.contains(ch)) ok = false;
    else if (ch == ' ') ok = !sinblancos;
    else if (incluir.contains(ch)) ok = true;
    else if (ch.isDigit()) ok = numeros || solonumeros;
    else if (solonumeros) ok = false;
    else if (ch.isLetter()) ok = true;
    else ok = simbolos;
    if (ok) r.append(u);
  }
  if (maxLength > 0) r = TorRCom::CortaTexto(r, maxLength);
  return r;
}

// ------------------------------------------------------------ the controls

CtrlDireccionLogica::CtrlDireccionLogica() { creaCampos(); }
CtrlDireccionLogica::~CtrlDireccionLogica() = default;

void CtrlDireccionLogica::crea(Campo campo) {
  orden_.push_back(campo.nombre);
  campos_[campo.nombre] = std::move(campo);
}

Campo& CtrlDireccionLogica::c(const QString& nombre) {
  auto it = campos_.find(nombre);
  if (it == campos_.end()) throw std::out_of_range(("ctrlDireccion: no control " + nombre).toStdString());
  return it->second;
}
const Campo& CtrlDireccionLogica::c(const QString& nombre) const {
  auto it = campos_.find(nombre);
  if (it == campos_.end()) throw std::out_of_range(("ctrlDireccion: no control " + nombre).toStdString());
  return it->second;
}

void CtrlDireccionLogica::creaCampos() {
  // Boxes and buttons in design tab order, with their design settings.
  auto caja = [this](const char* n, int tab, const QString& ayuda, int max, Campo::Tipo tipo = Campo::Texto) -> Campo& {
    Campo k;
    k.nombre = QString::fromLatin1(n);
    k.tipo = tipo;
    k.tabIndex = tab;
    k.ayuda = ayuda;
    k.maxLength = max;
    crea(k);
    return campos_[k.nombre];
  };
  auto& pais = caja("txtPais", 0, "Clave del País emisor del documento.", 2);
  pais.sinblancos = true, pais.simbolos = false, pais.lupa = true;
  auto& nif = caja("txtNif", 1, kAyudaNif, 15);
  nif.excluir = "+-", nif.sinblancos = true, nif.simbolos = false;
  auto& pf = caja("txtPF", 2, "¿Es persona Física (S/N)?", 1);
  pf.incluirsolo = "sSnN", pf.simbolos = false, pf.locked = true;
  caja("txtClaRes", 3, "Clave Nº de indentificación en el país de residencia", 1).incluirsolo = "123456";
  auto& pr = caja("txtPaisRes", 4, "Código País de Residencia. [En blanco + Enter] -> Elegir", 2);
  pr.sinblancos = true, pr.simbolos = false, pr.lupa = true, pr.enabled = false;
  caja("txtApe1", 5, "Primer apellido", 50).excluir = "+";
  caja("txtApe2", 6, "Segundo apellido", 50).excluir = "+";
  caja("txtNom", 7, "Nombre", 50).excluir = "+";
  auto& raz = caja("txtRaz", 8, "Nombre Comercial", 50);
  raz.excluir = "+", raz.simbolos = false;
  auto& pcon = caja("txtPCon", 9, "Persona de Contacto", 50);
  pcon.excluir = "+-", pcon.visible = false;
  auto& sig = caja("txtSig", 10, "Signatura", 2);
  sig.excluir = "+-", sig.lupa = true;
  caja("txtDom", 11, "Domicilio", 50).excluir = "+";
  auto& tn = caja("txtTipoNum", 12, "Tipo de numeración: NUM, KM., S/N, OTR", 3);
  tn.numeros = false, tn.texto = "NUM";
  caja("txtNum", 13, "Número", 4).excluir = "+";
  caja("txtPis", 14, "Piso", 2).excluir = "+-";
  caja("txtPue", 15, "Puerta", 2).excluir = "+-";
  caja("txtEsc", 16, "Escalera", 2).excluir = "+-";
  auto& zip = caja("txtZipCode", 17, "Código Postal (Zip) del domicilio en el extranjero", 10);
  zip.excluir = "+-'", zip.sinblancos = true, zip.simbolos = false, zip.enabled = false;
  auto& cpo = caja("txtCpo", 18, "Código Postal", 5);
  cpo.incluirsolo = "0123456789", cpo.excluir = "+-", cpo.sinblancos = true, cpo.simbolos = false,
  cpo.solonumeros = true;
  auto& cmun = caja("txtCMun", 19, "Código de Municipio. [00000] Para códigos de municipio inexistentes.", 5);
  cmun.sinblancos = true, cmun.simbolos = false, cmun.lupa = true;
  caja("txtPueblo", 20, "Pueblo", 25).excluir = "+-";
  caja("txtMun", 21, "Municipio", 50).excluir = "+-";
  caja("txtPoblacion", 22, "Población", 50).excluir = "+-";
  caja("txtPro", 23, "Provincia", 50).excluir = "+-";
  auto& tel = caja("txtTel", 24, "Número de teléfono", 9);
  tel.simbolos = false, tel.solonumeros = true;
  auto& mov = caja("txtMov", 25, "Número de teléfono móvil", 30);
  mov.incluir = "/ -", mov.simbolos = false, mov.solonumeros = true;
  auto& fax = caja("txtFax", 26, "Número de fax", 9);
  fax.simbolos = false, fax.solonumeros = true;
  auto& em = caja("txtEmail", 27, "Dirección de correo electrónico", 255);
  em.excluir = "+", em.incluir = "-", em.teclaenter = false, em.tipotexto = 0;
  auto& web = caja("txtWeb", 28, "Dirección de la página web", 50);
  web.excluir = "+", web.teclaenter = false, web.tipotexto = 0;
  auto& sexo = caja("txtSexo", 29, "Sexo: [H] Hombre. [M] Mujer. [X] Sociedad.", 1);
  sexo.incluirsolo = "hHmMxX", sexo.sinblancos = true;
  caja("txtFNac", 30, "Fecha de Nacimiento", 10, Campo::Fecha);
  auto& nr = caja("txtNifRep", 31, "NIF del representante legal.", 15);
  nr.excluir = "+-", nr.sinblancos = true, nr.simbolos = false;
  caja("txtNomRep", 32, "Nombre del representante legal.", 50).excluir = "+";
  caja("txtConRep", 33, "Concepto de Representación.", 20).excluir = "+";
  auto& dr = caja("txtDocRep", 34, "Acreditación de la representación.", 50);
  dr.excluir = "+", dr.teclaenter = false;
  caja("TxtFecFRep", 35, "Fecha del final de la representación legal del menor", 10, Campo::Fecha).teclaenter = false;
  auto& pn = caja("txtPaisN", 36, "Código de País [ Enter ] -> Elegir.", 3);
  pn.sinblancos = true, pn.simbolos = false, pn.lupa = true, pn.visible = false;
  auto& nac = caja("txtNacion", 37, "Nacionalidad [ Enter ] -> Elegir.", 3);
  nac.sinblancos = true, nac.simbolos = false, nac.lupa = true;
  auto& nie = caja("txtNie", 38, "Tipo de documento", 1);
  nie.simbolos = false, nie.locked = true, nie.visible = false, nie.tabStop = false;
  auto& nab = caja("txtNAbre", 39, "Abreviatura", 5);
  nab.sinblancos = true, nab.locked = true, nab.visible = false, nab.tabStop = false;
  auto& ndir = caja("txtNDir", 62, "", 0);
  ndir.texto = "-1", ndir.visible = false;
  Campo b;
  b.nombre = "cmdNueDir", b.tipo = Campo::Boton, b.tabIndex = 63, b.texto = "Nueva Dirección", b.tabStop = false;
  crea(b);
  Campo fr;
  fr.nombre = "FraCla", fr.tipo = Campo::Marco, fr.tabIndex = 70, fr.visible = false, fr.tabStop = false,
  fr.texto = "Clave Nº de indentificación en el país de residencia";
  fr.width = 5745, fr.height = 1785;
  crea(fr);
  Campo l1;
  l1.nombre = "List1", l1.tipo = Campo::Lista, l1.tabIndex = 71, l1.padre = "FraCla", l1.items = kClavesResidencia;
  l1.left = 50, l1.top = 240, l1.width = 5640, l1.height = 1500;
  crea(l1);
  caja("txtLNac", 73, "Lugar de nacimiento", 50).excluir = "+";
  Campo lr;
  lr.nombre = "lstCRep", lr.tipo = Campo::Lista, lr.tabIndex = 85, lr.visible = false, lr.items = kRepresentacion;
  lr.width = 2500, lr.height = 700;
  crea(lr);
  Campo basu;
  basu.nombre = "txtBasu", basu.tipo = Campo::TextoPlano, basu.tabIndex = 86, basu.visible = false, basu.tabStop = false;
  crea(basu);
  Campo dirRep;
  dirRep.nombre = "cmdDirRep", dirRep.tipo = Campo::Boton, dirRep.tabIndex = 87, dirRep.texto = "Dir. Rep",
  dirRep.enabled = false, dirRep.tabStop = false;
  crea(dirRep);
  auto& ndr = caja("txtNDirRep", 91, "", 0);
  ndr.texto = "-1", ndr.visible = false;
  Campo forma;
  forma.nombre = "ShapeRep", forma.tipo = Campo::Forma, forma.tabStop = false;
  crea(forma);

  // Captions.
  const std::pair<const char*, const char*> etiquetas[] = {
      {"lblPais", "País ......."}, {"Label222", "N.I.F./C.I.F. ......"}, {"lblPF", "PF"}, {"lblVies", "VIES"},
      {"Label1", "Clave Residencia ..."}, {"Label2", "País residencia ..."}, {"lblApe1", "Apellido 1"},
      {"lblApe2", "Apellido 2"}, {"lblNombre", "Nombre"}, {"lblRazon", "Nombre Comercial"},
      {"lblPCon", "Persona de Contacto "}, {"Label3", "Dirección."}, {"lblSig", "Sig"},
      {"lblDom", "Nombre de la Calle, Av. etc. "}, {"lblTipoNum", "Tipo"}, {"lblNum", "Num"}, {"lblPis", "Piso"},
      {"lblpue", "Pta"}, {"lblEsc", "Esc"}, {"Label4", "Zip Code"}, {"lblCPostal", "C.postal"},
      {"lblCMun", "C. Mun."}, {"lblPueblo", "Pueblo"}, {"lblPoblacion", "Población"}, {"LblMun", "Municipio"},
      {"lblProvincia", "Provincia"}, {"lblTel", "Teléfono"}, {"lblMov", "Móvil"}, {"lblFax", "Fax"},
      {"lblEmail", "Email"}, {"lblWeb", "Web"}, {"lblSexo", "Sexo"}, {"lblFNac", "F. Nac."},
      {"lblDatos", " Datos del Representante. (cubrir si procede) "}, {"lblNifRep", "C.I.F.:"},
      {"lblNomRep", "Nombre"}, {"lblConRep", "C.Repre"}, {"lblDocRep", "Acreditación "},
      {"Label6", "Fin representación"}, {"lblPaisN", "País"}, {"lblNacion", "Nacionalidad"},
      {"lblLNac", "Lugar Nacimiento"}, {"lblNAbre", "Nombre Abreviado TC2"}};
  for (const auto& [n, texto] : etiquetas) {
    Campo e;
    e.nombre = QString::fromLatin1(n);
    e.tipo = Campo::Etiqueta;
    e.texto = QString::fromUtf8(texto);
    e.tabStop = false;
    e.visible = e.nombre != "lblPCon" && e.nombre != "lblPaisN" && e.nombre != "lblNAbre";
    crea(e);
  }

  // Design places: the rows of modes 9 and 11 above, the rest below them.
  ColocaModo9();
  PonVisible("lblWeb", true), PonVisible("txtWeb", true);
  Coloca("lblWeb", 6900, 2655, 500), Coloca("txtWeb", 7420, 2640, 3665);
  Coloca("lblSexo", 30, 4410, 500), Coloca("txtSexo", 560, 4395, 300);
  Coloca("lblFNac", 1000, 4410, 700), Coloca("txtFNac", 1720, 4395, 1300);
  Coloca("lblPF", 30, 4605, 400);
  Coloca("lblPaisN", 30, 5205, 500), Coloca("txtPaisN", 560, 5190, 450);
  Coloca("lblNacion", 1100, 5205, 1000), Coloca("txtNacion", 2120, 5190, 450);
  Coloca("lblLNac", 2700, 5205, 1300), Coloca("txtLNac", 4020, 5190, 3000);
  Coloca("txtNie", 7100, 5500, 300), Coloca("lblNAbre", 7500, 5515, 1600), Coloca("txtNAbre", 9150, 5500, 700);
  Coloca("txtNDir", 10000, 5500, 500), Coloca("txtNDirRep", 10550, 5500, 500), Coloca("txtBasu", 9000, 5800, 500);
  Coloca("Label6", 30, 5955, 1400), Coloca("TxtFecFRep", 1450, 5940, 1300);
  Coloca("FraCla", 30, 6465), Coloca("LblMun", 6000, 6495, 900), Coloca("txtMun", 6920, 6480, 4000);
  Coloca("lstCRep", 870, 2800);
  // What the rows of modes 9 and 11 set that the design does not.
  PonCaption("lblCPostal", QStringLiteral("C.postal"));
  PonCaption("lblNifRep", QStringLiteral("C.I.F.:"));
  c("txtCMun").maxLength = 5;
  c("txtNifRep").opcion4 = false;
  PonLocked("txtNomRep", false), PonTabStop("txtNomRep", true);
  PonVisible("txtPCon", false), PonVisible("lblPCon", false);
  PonCaption("lblPCon", QStringLiteral("Persona de Contacto "));
}

void CtrlDireccionLogica::avisa(const QString& nombre) {
  if (alCambiarCampo) alCambiarCampo(nombre);
}

void CtrlDireccionLogica::PonTextoSinEvento(const QString& nombre, const QString& texto) {
  Campo& k = c(nombre);
  if (k.texto == texto) return;
  k.texto = texto;
  avisa(nombre);
}

void CtrlDireccionLogica::PonTexto(const QString& nombre, const QString& texto) {
  Campo& k = c(nombre);
  if (k.texto == texto) return;
  k.texto = texto;
  avisa(nombre);
  if (k.esCaja()) Cambio(nombre);
}

void CtrlDireccionLogica::PonVisible(const QString& n, bool v) {
  Campo& k = c(n);
  if (k.visible == v) return;
  k.visible = v;
  avisa(n);
  if (!v && Foco() == n && !ponFocoVista) foco_.clear();
}
void CtrlDireccionLogica::PonEnabled(const QString& n, bool v) {
  Campo& k = c(n);
  if (k.enabled == v) return;
  k.enabled = v;
  avisa(n);
}
void CtrlDireccionLogica::PonLocked(const QString& n, bool v) {
  Campo& k = c(n);
  if (k.locked == v) return;
  k.locked = v;
  avisa(n);
}
void CtrlDireccionLogica::PonTabStop(const QString& n, bool v) {
  Campo& k = c(n);
  if (k.tabStop == v) return;
  k.tabStop = v;
  avisa(n);
}
void CtrlDireccionLogica::Coloca(const QString& n, int left, int top, int width, int height) {
  Campo& k = c(n);
  k.left = left, k.top = top;
  if (width >= 0) k.width = width;
  if (height >= 0) k.height = height;
  avisa(n);
}
// Choosing a row of the residence-key list, by code as by the user, counts as
// a click on it: the key box takes the row's key.
void CtrlDireccionLogica::PonIndice(const QString& n, int indice) {
  Campo& k = c(n);
  if (k.indice == indice) return;
  k.indice = indice;
  avisa(n);
  if (n == "List1") Click(n);
}

bool CtrlDireccionLogica::usable(const QString& n) const {
  const Campo& k = c(n);
  if (!k.visible || !k.enabled) return false;
  return k.padre.isEmpty() || c(k.padre).visible;
}

clsDirConBrelt& CtrlDireccionLogica::Direccion() {
  if (!direccion_) direccion_ = std::make_unique<clsDirConBrelt>();
  return *direccion_;
}

template <class F>
auto CtrlDireccionLogica::conCaja(const QString& nombre, F f) {
  QObject caja;
  caja.setProperty("text", t(nombre));
  caja.setProperty("Tag", c(nombre).tag);
  struct Devuelve {
    CtrlDireccionLogica* yo;
    QObject* caja;
    QString nombre;
    ~Devuelve() {
      yo->c(nombre).tag = caja->property("Tag").toString();
      yo->PonTexto(nombre, caja->property("text").toString());
    }
  } devuelve{this, &caja, nombre};
  return f(&caja);
}

void CtrlDireccionLogica::MuestraAyuda(const QString& nombre) {
  if (ControlAyuda.isEmpty() || !ayudaHost) return;
  try {
    ayudaHost(ControlAyuda, c(nombre).ayuda);
  } catch (...) {
    // A host without a help line shows nothing.
  }
}

// ------------------------------------------------------------ focus

QString CtrlDireccionLogica::Foco() const { return focoVista ? focoVista() : foco_; }

void CtrlDireccionLogica::PonFoco(const QString& nombre) {
  if (ponFocoVista) {
    ponFocoVista(nombre);
    return;
  }
  if (enTransicion_) {
    pendiente_ = nombre.isEmpty() ? QStringLiteral("\x01") : nombre;
    return;
  }
  CicloFoco(nombre);
  while (!pendiente_.isEmpty()) {
    const QString p = pendiente_ == QLatin1String("\x01") ? QString() : pendiente_;
    pendiente_.clear();
    if (p != foco_) CicloFoco(p);
  }
}

// One move of the focus without a widget: leave check, lost focus of the old
// control, got focus of the new one.
void CtrlDireccionLogica::CicloFoco(const QString& nombre) {
  const QString viejo = foco_;
  if (viejo == nombre) return;
  if (!nombre.isEmpty() && !usable(nombre)) return;
  enTransicion_ = true;
  if (!viejo.isEmpty()) {
    bool cancelar = false;
    Valida(viejo, cancelar);
    if (cancelar) {
      enTransicion_ = false;
      pendiente_.clear();
      return;
    }
  }
  foco_ = nombre;
  if (!viejo.isEmpty()) PierdeFoco(viejo);
  if (!nombre.isEmpty() && (pendiente_.isEmpty() || pendiente_ == nombre)) TomaFoco(nombre);
  enTransicion_ = false;
}

QString CtrlDireccionLogica::siguiente(const QString& desde, bool atras) const {
  std::vector<const Campo*> orden;
  for (const auto& [n, k] : campos_)
    if (k.tabStop && (k.esCaja() || k.tipo == Campo::Lista || k.tipo == Campo::Boton) && usable(n) && !k.locked &&
        k.padre.isEmpty())
      orden.push_back(&k);
  std::sort(orden.begin(), orden.end(), [](const Campo* a, const Campo* b) { return a->tabIndex < b->tabIndex; });
  if (orden.empty()) return desde;
  const int tab = existe(desde) ? c(desde).tabIndex : -1;
  if (!atras) {
    for (const Campo* k : orden)
      if (k->tabIndex > tab) return k->nombre;
    return orden.front()->nombre;
  }
  for (auto it = orden.rbegin(); it != orden.rend(); ++it)
    if ((*it)->tabIndex < tab) return (*it)->nombre;
  return orden.back()->nombre;
}

void CtrlDireccionLogica::Tabula(bool atras) { PonFoco(siguiente(Foco(), atras)); }

void CtrlDireccionLogica::Escribe(const QString& nombre, const QString& texto) {
  if (Foco() != nombre) PonFoco(nombre);
  const Campo& k = c(nombre);
  if (k.locked || !k.enabled) return;
  PonTexto(nombre, k.filtra(texto));
}

void CtrlDireccionLogica::PulsaEnter() {
  const QString n = Foco();
  if (n.isEmpty()) return;
  int tecla = 13;
  TeclaPulsada(n, tecla);
  if (tecla == 0 || Foco() != n) return;
  const Campo& k = c(n);
  if (k.tipo == Campo::Lista) return;
  if (k.teclaenter) Tabula();
}

void CtrlDireccionLogica::PulsaTecla(int codigo, int shift) {
  const QString n = Foco();
  if (n.isEmpty()) return;
  TeclaAbajo(n, codigo, shift);
}

// ------------------------------------------------------------ handlers

void CtrlDireccionLogica::Cambio(const QString& n) {
  if (n == "txtPais") {
    CambioPais();
  } else if (n == "txtClaRes") {
    const int clave = valor(t(n));
    if (clave > 0 && clave <= 6) PonIndice("List1", clave - 1);
    PonEnabled("txtPaisRes", t(n) == "2");
    PonEnabled("txtZipCode", t(n) == "2");
  } else if (n == "txtZipCode") {
    const bool habilita = t(n).isEmpty() && !DireccionExtranjera;
    PonEnabled("txtCMun", habilita);
    if (!habilita) PonTexto("txtCMun", {});
  } else if (n == "txtNif") {
    if (!t(n).trimmed().isEmpty())
      PonTexto("txtNie", clsDirConBrelt::Cal_Ipf(t(n).trimmed(), t("txtPais").trimmed()));
  } else if (n == "txtNie") {
    AjustaPersonaFisica();
  } else if (n == "txtPF") {
    CambioPF();
  } else if (n == "txtApe1" || n == "txtApe2" || n == "txtNom") {
    ActualizaNombre();
  } else if (n == "txtNifRep") {
    PonEnabled("cmdDirRep", !t(n).isEmpty());
  } else if (n == "txtCpo") {
    Direccion().CPostal = t(n);
  } else if (n == "txtPCon") {
    MuestraAyuda(n);
  }
}

void CtrlDireccionLogica::TomaFoco(const QString& n) {
  if (!ponFocoVista) foco_ = n;
  if (n == "txtNif") {
    SaltarSalida = false;
    mTieneFocoNif = true;
    MuestraAyuda(n);
    if (FocoControlNif) FocoControlNif();
  } else if (n == "txtPais") {
    MuestraAyuda(n);
    SaltarSalida = false;
  } else if (n == "txtCMun") {
    SaltarSalida = false;
    c(n).tag.clear();
    if (t("txtCpo") == "0") PonTexto(n, QStringLiteral("00000"));
    MuestraAyuda(n);
  } else if (n == "txtRaz") {
    QString a = QStringLiteral("Persona de Contacto.");
    if (mModo == 3 && t("txtNie") != "9") a = QStringLiteral("Nombre Comercial.");
    c(n).ayuda = a;
    MuestraAyuda(n);
  } else if (n == "txtClaRes") {
    MuestraAyuda(n);
    const int clave = valor(t(n));
    if (clave > 0 && clave <= 6) PonIndice("List1", clave - 1);
    ColocaFraCla();
  } else if (n == "txtNacion" || n == "txtFNac") {
    MuestraAyuda(n);
    SaltarSalida = false;
  } else if (n == "txtSexo") {
    Campo& k = c(n);
    if (entre(mModo, 8, 11)) {
      k.ayuda = QStringLiteral("Sexo: [H/V] Hombre. [M] Mujer. [X] Sociedad.");
      k.incluirsolo = QStringLiteral("vVhHmMxX");
    } else {
      k.ayuda = QStringLiteral("Sexo: [H] Hombre. [M] Mujer. [X] Sociedad.");
      k.incluirsolo = QStringLiteral("hHmMxX");
    }
    avisa(n);
    MuestraAyuda(n);
    SaltarSalida = false;
  } else if (n == "txtConRep") {
    MuestraAyuda(n);
    const Campo& k = c(n);
    Coloca("lstCRep", k.left, k.top - 10 - c("lstCRep").height);
    PonVisible("lstCRep", true);
    PonEnabled("lstCRep", true);
  } else if (existe(n) && c(n).esCaja() && n != "txtPCon") {
    MuestraAyuda(n);
  }
}

void CtrlDireccionLogica::ColocaFraCla() {
  const Campo& k = c("txtClaRes");
  Coloca("FraCla", k.left - 2522, k.top + k.height + 10);
  PonVisible("FraCla", true);
}

void CtrlDireccionLogica::Valida(const QString& n, bool& cancelar) {
  if (n == "txtSexo" && !SaltarSalida) {
    cancelar = true;
    int tecla = 13;
    EnterSexo(tecla);
  }
}

void CtrlDireccionLogica::PierdeFoco(const QString& n) {
  if (n == "txtNif") {
    ControlSiguiente = Foco();
    hayControlSiguiente_ = true;
    if (!t(n).isEmpty() && !SaltarSalida && c(n).enabled && SaleHaciaCampo(n)) {
      int tecla = 13;
      ConfirmaNif(tecla);
    }
    if (!c(n).enabled) PonEnabled(n, true);
    mTieneFocoNif = false;
    ControlSiguiente.clear();
    hayControlSiguiente_ = false;
    if (FocoControlNif) FocoControlNif();
  } else if (n == "txtClaRes") {
    if (t(n) != "2") {
      PonTexto("txtPaisRes", {});
      PonTexto("txtZipCode", {});
    }
    if (Foco().toUpper() != "LIST1") PonVisible("FraCla", false);
  } else if (n == "List1") {
    if (Foco().toUpper() != "TXTCLARES") PonVisible("FraCla", false);
  } else if (n == "txtNacion") {
    if (SaltarSalida) {
      ExtranjeroDeNacion();
    } else {
      int tecla = 13;
      EnterNacion(tecla);
    }
  } else if (n == "txtConRep") {
    if (Foco() != "lstCRep") PonVisible("lstCRep", false);
  } else if (n == "txtCpo") {
    if (SaleHaciaCampo(n)) EnterCpo();
  } else if (n == "txtCMun") {
    if (!SaltarSalida && SaleHaciaCampo(n)) {
      int tecla = 13;
      saliendoCMun_ = true;
      struct Vuelve {
        bool& b;
        ~Vuelve() { b = false; }
      } vuelve{saliendoCMun_};
      EnterCMun(tecla);
    }
  } else if (n == "txtPF") {
    if (entre(mModo, 3, 5)) {
      if (t(n).isEmpty()) PonTexto(n, mModo == 4 ? QStringLiteral("S") : QStringLiteral("N"));
      Direccion().PF = t(n);
    }
  }
}

void CtrlDireccionLogica::TeclaPulsada(const QString& n, int& tecla) {
  if (tecla != 13) return;
  if (n == "txtNif") {
    txtNif_KeyPress(tecla);
  } else if (n == "txtPais") {
    SaltarSalida = true;
    if (!ValidaDatos(1, false)) tecla = 0;
  } else if (n == "txtSig") {
    SaltarSalida = true;
    if (!ValidaDatos(2, false)) tecla = 0;
  } else if (n == "txtClaRes") {
    if (!ValidaDatos(3, false)) tecla = 0;
  } else if (n == "txtPaisRes") {
    if (!ValidaDatos(4, false)) tecla = 0;
  } else if (n == "txtNifRep") {
    if (!t(n).isEmpty()) {
      if (!ValidaDatos(5, false)) tecla = 0;
    } else {
      tecla = 0;
      if (GrabarDatos) GrabarDatos();
    }
  } else if (n == "txtSexo") {
    EnterSexo(tecla);
  } else if (n == "txtNacion") {
    EnterNacion(tecla);
  } else if (n == "txtPF") {
    if (!ValidaDatos(8, false)) tecla = 0;
  } else if (n == "txtFNac") {
    SaltarSalida = true;
    if (mModo == 4 && !CompruebaFechaNacimiento()) {
      SaltarSalida = false;
      tecla = 0;
    }
  } else if (n == "txtDom") {
    if (entre(mModo, 6, 11)) {
      if (t("txtTipoNum").isEmpty()) PonTexto("txtTipoNum", QStringLiteral("NUM"));
      tecla = 0;
      PonFoco("txtNum");
    }
  } else if (n == "txtEmail") {
    if (entre(mModo, 0, 3) || mModo == 8 || mModo == 10) {
      tecla = 0;
      if (GrabarDatos) GrabarDatos();
    } else if (mModo == 4 || mModo == 6 || mModo == 9 || mModo == 11) {
      PonFoco("txtSexo");
    } else if (mModo == 7) {
      PonFoco("txtWeb");
    } else if (usable("txtNifRep")) {
      PonFoco("txtNifRep");
    } else {
      Tabula();
    }
  } else if (n == "txtWeb" || n == "txtDocRep" || n == "TxtFecFRep") {
    if (GrabarDatos) GrabarDatos();
  } else if (n == "txtConRep") {
    if (!t("txtNifRep").isEmpty() && t(n).isEmpty()) {
      tecla = 0;
      PonFoco("lstCRep");
    }
  } else if (n == "txtCpo") {
    EnterCpo();
  } else if (n == "txtCMun") {
    EnterCMun(tecla);
  } else if (n == "List1") {
    const Campo& k = c(n);
    if (k.indice >= 0) PonTexto("txtClaRes", k.items.value(k.indice).left(1));
    PonFoco("txtClaRes");
  } else if (n == "lstCRep") {
    const Campo& k = c(n);
    if (k.indice >= 0) PonTexto("txtConRep", k.items.value(k.indice));
    PonFoco("txtConRep");
  }
}

void CtrlDireccionLogica::TeclaAbajo(const QString& n, int& tecla, int) {
  if (n == "txtNif") {
    if (tecla == 27) {
      SaltarSalida = true;
    } else if (tecla == 38 && c(n).enabled) {
      Tabula(true);
    } else if (tecla == 116) {
      AbreBuscador();
    }
  } else if (n == "txtCMun" && tecla == 115) {
    int k = 13;
    EnterCMun(k);
  }
}

void CtrlDireccionLogica::Lupa(const QString& n) {
  if (n == "txtNacion") {
    PonTexto(n, {});
    int tecla = 13;
    EnterNacion(tecla);
  } else if (n == "txtCMun") {
    SaltarSalida = false;
    if (t(n).isEmpty()) {
      c(n).tag = QStringLiteral("0");
      SaltarSalida = true;
    }
    ValidaMunicipio();
  } else if (n == "txtPais" || n == "txtSig" || n == "txtPaisRes") {
    int tecla = 13;
    TeclaPulsada(n, tecla);
  }
}

void CtrlDireccionLogica::Click(const QString& n) {
  if (n == "cmdDirRep") {
    if (CdmDirRep) CdmDirRep();
  } else if (n == "cmdNueDir") {
    QString titulo = QStringLiteral("Opciones dirección");
    const int r = ModMsgBox::MensajeIcono(
        QStringLiteral("¿Desea crear una nueva dirección o seleccionar una existente.?"), QStringLiteral("&Crear"),
        QStringLiteral("&Seleccionar"), QStringLiteral("Cancela&r"), 64, &titulo);
    if (r == 1) NuevaDireccion(true);
    else if (r == 2) NuevaDireccion(false);
    mPrincipal = Direccion().Principal;
    if (MarcaPrincipal) MarcaPrincipal();
    PonFoco("txtSig");
  } else if (n == "List1") {
    const Campo& k = c(n);
    if (k.indice >= 0) PonTexto("txtClaRes", k.items.value(k.indice).left(1));
  } else if (n == "lblVies") {
    if (auto* cb = QGuiApplication::clipboard()) {
      cb->clear();
      cb->setText(t("txtNif"));
    }
    if (Ganchos().AbreVies) Ganchos().AbreVies(DireccionVies());
    else Mutilidades::AbreDocumento(DireccionVies(), 1);
  }
}

void CtrlDireccionLogica::DobleClick(const QString& n) {
  if (n == "List1" || n == "lstCRep") {
    int tecla = 13;
    TeclaPulsada(n, tecla);
  }
}

// ------------------------------------------------------------ properties

void CtrlDireccionLogica::setModo(int modo) {
  mModo = modo;
  ColocaControles();
}

void CtrlDireccionLogica::setExtranjero(bool b) {
  mExtranjero = b;
  if (CambioNacionalidad) CambioNacionalidad();
}

void CtrlDireccionLogica::setEnabled(bool b) { enabled_ = b; }

void CtrlDireccionLogica::LeePropiedades(int modo, bool extranjero, bool enabled) {
  mModo = modo;
  mExtranjero = extranjero;
  ColocaControles();
  enabled_ = enabled;
}

unsigned CtrlDireccionLogica::ColorFondo(const QString& host) {
  return host.compare(QLatin1String("frmCliExpS"), Qt::CaseInsensitive) == 0 ? 0xD4D0C8u : 0xFFFFFFu;
}

QString CtrlDireccionLogica::ValorPais(const QString& pais) {
  PonTexto("txtPais", pais);
  return {};
}

// ------------------------------------------------------------ load and save

void CtrlDireccionLogica::CargarDatos(const QString& nif, int ndir, const QString& pais) {
  int n = ndir;
  const int r = Direccion().Cargar(nif, n, pais, nullptr, QString(), 0);
  if (r == 0) {
    MuestraDatos();
    HabilitaControles(true);
  } else {
    IniciarControles(pais, true);
  }
  mPais = t("txtPais");
  DireccionExtranjera = !mPais.isEmpty() && mPais != "ES";
  PaisIntracomunitario = EsPaisIntracomunitario();
}

void CtrlDireccionLogica::CargaDatos(const QString& nif, int ndir, const QString& pais) {
  PonTexto("txtNif", nif);
  PonTexto("txtNDir", QString::number(ndir));
  int n = valor(t("txtNDir"));
  if (Direccion().Cargar(t("txtNif"), n, QString(), nullptr, QString(), 0) == 0) MuestraDatos();
  else IniciarControles(pais, true);
  ExtranjeroDeNacion();
}

bool CtrlDireccionLogica::IniciarControles(const QString& pais, bool todos) {
  // Each step runs on its own: a missing record is no reason to stop; any
  // other failure stops here and is reported to the host.
  try {
    for (const QString& n : orden_) {
      const Campo& k = c(n);
      if (!k.esCaja() || (!todos && n == "txtNif")) continue;
      PonTexto(n, {});
    }
    PonTexto("txtNDir", QStringLiteral("-1"));
    PonTexto("txtNDirRep", QStringLiteral("-1"));
    direccion_ = std::make_unique<clsDirConBrelt>();
    mPrincipal = false;
    PonTexto("txtApe1", {}), PonTexto("txtApe2", {}), PonTexto("txtNom", {});
    PonVisible("lstCRep", false);
    PonTexto("txtSig", QStringLiteral("CL"));
    PonTexto("txtPais", pais);
    if (t("txtPais").isEmpty()) PonTexto("txtPais", QStringLiteral("ES"));
    PonIndice("List1", -1);
    if (mModo == 6 || entre(mModo, 7, 9) || mModo == 11) {
      PonTexto("txtCMun", QStringLiteral("0"));
      PonIndice("List1", 0);
    }
    const QString codigo = Direccion().DameCodigoPais(t("txtPais"));
    PonTexto("txtNacion", codigo.isEmpty() ? QStringLiteral("724") : codigo);
  } catch (const std::exception& e) {
    const QString d = QStringLiteral("No se ha podido preparar la dirección: ") + QString::fromUtf8(e.what());
    if (ErrorIniciar) ErrorIniciar(d);
    else ModMsgBox::MuestraMensaje(d, 16);
    return false;
  }
  return true;
}

void CtrlDireccionLogica::MuestraDatos() {
  clsDirConBrelt& d = Direccion();
  PonTexto("txtNif", d.Nif);
  PonTexto("txtNDir", QString::number(d.Ndir));
  if (!d.Pais.isEmpty()) PonTexto("txtPais", d.Pais);
  if (!d.Nie.isEmpty() && d.Nie != "0") PonTexto("txtNie", d.Nie);
  PonTexto("txtPF", d.PF);
  PonTexto("txtApe1", d.Ape1), PonTexto("txtApe2", d.Ape2), PonTexto("txtNom", d.Nombre);
  if (!d.Nabre.isEmpty()) PonTexto("txtNAbre", d.Nabre);
  else ActualizaNombre();
  PonTexto("txtRaz", d.Razon), PonTexto("txtSig", d.Sig), PonTexto("txtDom", d.Calle);
  PonTexto("txtTipoNum", d.TipoNum), PonTexto("txtNum", d.Numero), PonTexto("txtPis", d.Piso);
  PonTexto("txtPue", d.Puerta), PonTexto("txtEsc", d.Escalera), PonTexto("txtCpo", d.CPostal);
  if (mModo == 6 || entre(mModo, 7, 9) || mModo == 11) {
    PonTexto("txtCMun", d.CMun.right(3));
  } else {
    QString m = d.CMun;
    if (m.size() == 3) m = t("txtCpo").left(2) + m;
    PonTexto("txtCMun", m);
  }
  PonTexto("txtPro", d.Provincia), PonTexto("txtMun", d.Municipio), PonTexto("txtPoblacion", d.Poblacion);
  PonTexto("txtTel", d.Telef), PonTexto("txtMov", d.Movil), PonTexto("txtFax", d.Fax);
  PonTexto("txtEmail", d.email), PonTexto("txtClaRes", d.TipNif), PonTexto("txtPaisRes", d.PaiRes);
  PonTexto("txtZipCode", d.CodZip), PonTexto("txtNifRep", d.NifRep);
  PonTexto("txtNDirRep", QString::number(d.NDirRep));
  PonTexto("TxtFecFRep", fechaTexto(d.FinFRep));
  mPrincipal = d.Principal;
  PonTexto("txtPais", d.Pais);
  PonTexto("txtNacion", d.Nacion), PonTexto("txtLNac", d.LNac), PonTexto("txtWeb", d.Web);
  PonTexto("txtSexo", d.Sexo), PonTexto("txtFNac", fechaTexto(d.FecNac)), PonTexto("txtPueblo", d.Pueblo);
  PonTexto("txtNomRep", d.NomRep), PonTexto("txtConRep", d.ConRep), PonTexto("txtDocRep", d.DocRep);
  representante_ = {d.NifRep, d.NDirRep, d.NomRep, {}};
  if (usable("txtApe1") && enabled_) PonFoco("txtApe1");
  if (MarcaPrincipal) MarcaPrincipal();
}

void CtrlDireccionLogica::RecogeDatos() {
  clsDirConBrelt& d = Direccion();
  d.Nif = t("txtNif");
  d.Ndir = std::max(0, valor(t("txtNDir")));
  d.Nie = t("txtNie");
  d.Ape1 = t("txtApe1"), d.Ape2 = t("txtApe2"), d.Nombre = t("txtNom");
  d.PF = t("txtPF"), d.Nabre = t("txtNAbre"), d.Razon = t("txtRaz");
  d.Sig = t("txtSig"), d.Calle = t("txtDom"), d.Numero = t("txtNum"), d.Piso = t("txtPis");
  d.Puerta = t("txtPue"), d.Escalera = t("txtEsc");
  d.CPostal = esNumero(t("txtCpo")) ? t("txtCpo") : QString();
  d.CProv = t("txtCpo").left(2);
  d.CMun = mModo == 6 ? t("txtCMun").right(3) : t("txtCMun");
  d.Provincia = t("txtPro"), d.Municipio = t("txtMun"), d.Poblacion = t("txtPoblacion"), d.Pueblo = t("txtPueblo");
  d.Pais = t("txtPais");
  d.PaisN = d.DameCodigoPais(t("txtPais"));
  d.Nacion = t("txtNacion"), d.LNac = t("txtLNac"), d.Web = t("txtWeb");
  // "V" and "H" are the same code for a man; the register keeps "H".
  d.Sexo = t("txtSexo") == "V" ? QStringLiteral("H") : t("txtSexo");
  d.FecNac = fechaDeTexto(t("txtFNac"));
  d.Telef = t("txtTel"), d.Movil = t("txtMov"), d.Fax = t("txtFax"), d.email = t("txtEmail");
  d.TipNif = t("txtClaRes"), d.PaiRes = t("txtPaisRes"), d.CodZip = t("txtZipCode");
  d.NifRep = t("txtNifRep");
  // An empty representative's address number means none.
  d.NDirRep = valor(t("txtNDirRep"));
  d.NomRep = t("txtNomRep"), d.ConRep = t("txtConRep"), d.DocRep = t("txtDocRep");
  d.FinFRep = fechaDeTexto(t("TxtFecFRep"));
  d.TipoNum = t("txtTipoNum");
}

std::vector<std::pair<QString, QString>> CtrlDireccionLogica::Titulos() const {
  static const std::pair<const char*, const char*> etiquetas[] = {
      {"Dir_Nie", "Label222"},      {"Dir_Ape1", "lblApe1"},       {"Dir_Ape2", "lblApe2"},
      {"Dir_Nom", "lblNombre"},     {"Dir_NAbre", "lblNAbre"},     {"Dir_Raz", "lblRazon"},
      {"Dir_sig", "lblSig"},        {"Dir_Sigla", "lblSig"},       {"Dir_dom", "lblDom"},
      {"Dir_TipoNum", "lblTipoNum"}, {"Dir_num", "lblNum"},        {"Dir_pis", "lblPis"},
      {"Dir_pue", "lblpue"},        {"Dir_esc", "lblEsc"},         {"Dir_cpo", "lblCPostal"},
      {"Dir_CPro", "lblCPostal"},   {"Dir_CMun", "lblCMun"},       {"Dir_pro", "lblProvincia"},
      {"Dir_Mun", "LblMun"},        {"Dir_pob", "lblPoblacion"},   {"Dir_Pueblo", "lblPueblo"},
      {"Dir_Pais", "lblPais"},      {"Dir_PaisN", "lblPais"},      {"Dir_Nacion", "lblNacion"},
      {"Dir_LNac", "lblLNac"},      {"Dir_Web", "lblWeb"},         {"Dir_Sexo", "lblSexo"},
      {"Dir_FNac", "lblFNac"},      {"Dir_tel", "lblTel"},         {"Dir_Movil", "lblMov"},
      {"Dir_fax", "lblFax"},        {"Dir_email", "lblEmail"},     {"Dir_TipNif", "Label1"},
      {"Dir_PaiR", "Label2"},       {"Dir_Zip", "Label4"},         {"Dir_NifRep", "lblNifRep"},
      {"Dir_NDirRep", "lblNifRep"}, {"Dir_nomRep", "lblNomRep"},   {"Dir_ConRep", "lblConRep"},
      {"Dir_DocRep", "lblDocRep"},  {"Dir_FinRep", "Label6"},      {"Dir_PF", "lblPF"},
      {"Dir_calnum", "Label3"},     {"Dir_blq", "Label3"},         {"Dir_Portal", "Label3"},
      {"Dir_datcomple", "Label3"},  {"Dir_Prin", "Label3"},        {"Dir_Baja", "Label3"}};
  std::vector<std::pair<QString, QString>> r;
  for (const auto& [columna, etiqueta] : etiquetas)
    r.emplace_back(QString::fromLatin1(columna), Mutilidades::TituloDeEtiqueta(t(QString::fromLatin1(etiqueta))));
  return r;
}

bool CtrlDireccionLogica::Grabar() {
  if (!ValidaDatos(1, true)) return false;
  RecogeDatos();
  Direccion().Titulos = Titulos();
  // The person shown: only what changed here since it was loaded is written;
  // refused (said, nothing written) when another workstation changed the
  // same field meanwhile.
  Direccion().RegistroMostrado = true;
  if (const QString no = Direccion().Grabar(); !no.isEmpty()) {
    ModMsgBox::MuestraMensaje(no, 64);
    return false;
  }
  // A new address may have been saved under another number than the one shown.
  PonTexto("txtNDir", QString::number(Direccion().Ndir));
  return true;
}

bool CtrlDireccionLogica::DardeBaja() {
  Direccion().DardeBaja();
  return true;
}

void CtrlDireccionLogica::HabilitaControles(bool estado) {
  static const QStringList conservan{"txtCMun", "txtZipCode", "txtPaisRes", "txtNifRep", "txtNAbre", "txtNie"};
  for (const QString& n : orden_) {
    const Campo& k = c(n);
    if (k.tipo != Campo::Texto) continue;
    if (estado) {
      if (!conservan.contains(n)) PonEnabled(n, true);
    } else {
      PonTexto(n, {});
      PonEnabled(n, false);
    }
  }
}

void CtrlDireccionLogica::SeleccionarUltimo() {
  for (const char* n : {"TxtFecFRep", "txtNifRep", "txtWeb"})
    if (usable(QString::fromLatin1(n))) {
      PonFoco(QString::fromLatin1(n));
      return;
    }
  PonFoco(QStringLiteral("txtEmail"));
}

void CtrlDireccionLogica::ActualizaNombre() {
  const QString a1 = t("txtApe1").trimmed(), a2 = t("txtApe2").trimmed(), no = t("txtNom").trimmed();
  if (t("txtNie") == "9") PonTexto("txtNAbre", {});
  else PonTexto("txtNAbre", a1.left(2) + a2.left(2) + no.left(1));
  mNombreCompleto = a1 + ' ' + a2 + ' ' + no;
}

bool CtrlDireccionLogica::SaleHaciaCampo(const QString& nombre) const {
  if (!c(nombre).visible) return false;
  const QString activo = Foco();
  if (activo.isEmpty()) return true;
  return activo.toUpper().startsWith("TXT") && activo.toUpper() != nombre.toUpper();
}

bool CtrlDireccionLogica::EsPaisIntracomunitario() const {
  const QString p = t("txtPais");
  return p.size() == 2 && p != "ES" && PaisesIntracomunitarios().contains(p);
}

// ------------------------------------------------------------ focus methods

void CtrlDireccionLogica::FocoNif() {
  if (entre(mModo, 0, 5) && usable("txtPais")) {
    PonFoco("txtPais");
    return;
  }
  if (enabled_ && c("txtNif").enabled && c("txtNif").visible) PonFoco("txtNif");
}

void CtrlDireccionLogica::FocoResidencia() {
  if (!usable("txtClaRes")) throw std::runtime_error("txtClaRes cannot take the focus");
  PonFoco("txtClaRes");
}

void CtrlDireccionLogica::RellenaNif(const QString& miNif) {
  PonTexto("txtNif", miNif);
  if (t("txtPais").isEmpty()) {
    PonFoco("txtPais");
    return;
  }
  int tecla = 13;
  txtNif_KeyPress(tecla);
}

// ------------------------------------------------------------ tax number

void CtrlDireccionLogica::txtNif_KeyPress(int& tecla) {
  if (tecla == 13) ConfirmaNif(tecla);
}

void CtrlDireccionLogica::MueveFocoNif(bool defectoResidencia) {
  if (hayControlSiguiente_ && !ControlSiguiente.isEmpty()) {
    PonFoco(ControlSiguiente);
    return;
  }
  if (defectoResidencia && t("txtClaRes").isEmpty() && PaisIntracomunitario) PonTexto("txtClaRes", "2");
  const Campo& pf = c("txtPF");
  if (enabled_ && pf.tabStop && pf.visible && pf.enabled && !pf.locked) PonFoco("txtPF");
  else if (c("txtClaRes").visible) PonFoco("txtClaRes");
  else if (enabled_ && usable("txtApe1")) PonFoco("txtApe1");
}

void CtrlDireccionLogica::ConfirmaNif(int& tecla) {
  SaltarSalida = true;
  if (!t("txtNif").isEmpty()) {
    ElegirNif();
  } else {
    AbreBuscador();
    PonFoco("txtNif");
  }
  if (t("txtNif").trimmed().isEmpty()) {
    tecla = 0;
    SaltarSalida = false;
    return;
  }
  const bool valido = conCaja("txtNif", [&](QObject* caja) { return Direccion().ValNCif(caja, t("txtPais"), false); });
  if (!valido) {
    tecla = 0;
    SaltarSalida = false;
    PonFoco("txtNif");
    return;
  }
  MueveFocoNif(true);
  tecla = 0;
  if (t("txtNDir").isEmpty()) PonTexto("txtNDir", QStringLiteral("-1"));
  int ndir = valor(t("txtNDir"));
  const int r = Direccion().Cargar(t("txtNif"), ndir, QString(), nullptr, QString(), 0);
  PonTexto("txtNDir", QString::number(ndir));
  if (r == 0) {
    MueveFocoNif(false);
    MuestraDatos();
    HabilitaControles(true);
  } else if (r == 1) {
    if (t("txtNDir") == "-1") PonTexto("txtNDir", QStringLiteral("0"));
    HabilitaControles(true);
  } else {
    const QString nif = t("txtNif"), nd = t("txtNDir");
    IniciarControles(QStringLiteral("ES"), true);
    PonTexto("txtNif", nif);
    PonTexto("txtNDir", nd);
    PonEnabled("txtNif", true);
    PonFoco("txtNif");
    SaltarSalida = false;
  }
  if (Encontrado) Encontrado();
}

void CtrlDireccionLogica::AbreBuscador() {
  QString nif, ndir, pais;
  if (Ganchos().AbreBuscador) {
    Ganchos().AbreBuscador(nif, ndir, pais);
  } else {
    parties::frmBusCli f(ventanaHost ? ventanaHost() : nullptr);
    f.DesdeDir = true;
    f.exec();
    nif = f.MNif, ndir = f.Mndir, pais = f.MPais;
  }
  if (nif.isEmpty()) return;
  PonTexto("txtNif", nif);
  PonTexto("txtNDir", ndir);
  PonTexto("txtPais", pais);
  int tecla = 13;
  ConfirmaNif(tecla);
}

void CtrlDireccionLogica::ElegirNif() {
  // Only the beginning of a name: a number, a CIF (a letter and digits) or a
  // full-length foreigner's number is never taken for one.
  const QString texto = t("txtNif");
  if (texto.isEmpty() || texto[0].isDigit()) return;
  if (esNumero(texto.mid(1)) || texto.size() >= 7 || esNumero(texto)) return;
  if (!c("txtNif").enabled) return;
  parties::PeticionElegir p;
  p.sql = "SELECT dir_nif as NIF," + ComunF::NombreCompletoSql(QStringLiteral("dir_nom"), QString()) +
          ",Dir_Pro as Provincia, dir_pais as Pais,dir_ndir as Ndir FROM Rakoval.dbo.DirCon DirCon WHERE " +
          ComunF::NombreCompletoSql(QString(), QString()) + " Like " +
          db::quote(parties::PatronLiteral(texto) + "%") + parties::kEscape + " AND (IsNull(dir_baja,'')<>'S') ";
  p.cadena = MMain::ConexionEmpresasCopia;
  p.titulo = QStringLiteral("Selección de Nif");
  p.alineaciones = QStringLiteral("D,I,I");
  p.orden = 2;
  // The pick list empties the box when it opens and writes the choice into it.
  PonTexto("txtNif", {});
  const QStringList fila = parties::AbreElegir(p);
  if (!fila.isEmpty()) {
    PonTexto("txtNif", fila.value(0));
    PonTexto("txtPais", fila.value(3).isEmpty() ? QStringLiteral("ES") : fila.value(3));
    PonTexto("txtNDir", fila.value(4));
  }
  if (t("txtNif").isEmpty()) PonFoco("txtNif");
}

// ------------------------------------------------------------ other fields

void CtrlDireccionLogica::CambioPais() {
  const QString pais = t("txtPais");
  if (!t("txtNif").trimmed().isEmpty())
    PonTexto("txtNie", clsDirConBrelt::Cal_Ipf(t("txtNif").trimmed(), pais.trimmed()));
  DireccionExtranjera = !pais.isEmpty() && pais != "ES";
  PaisIntracomunitario = EsPaisIntracomunitario();
  mPais = pais;
  PonEnabled("txtCMun", !DireccionExtranjera);
  if (DireccionExtranjera) PonTexto("txtCMun", {});
  AjustaPersonaFisica();
}

void CtrlDireccionLogica::AjustaPersonaFisica() {
  const QString pais = t("txtPais");
  if (pais == "ES") {
    PonLocked("txtPF", true), PonEnabled("txtPF", false), PonTabStop("txtPF", false);
    PonTexto("txtPF", t("txtNie") == "9" ? QStringLiteral("N") : QStringLiteral("S"));
  } else if (mModo != 4) {
    PonLocked("txtPF", false), PonEnabled("txtPF", true), PonTabStop("txtPF", true);
  } else {
    PonLocked("txtPF", true), PonEnabled("txtPF", false), PonTabStop("txtPF", false);
    PonTexto("txtPF", QStringLiteral("S"));
  }
}

void CtrlDireccionLogica::CambioPF() {
  const QString pf = t("txtPF");
  auto fecRepVacia = [this] {
    PonEnabled("TxtFecFRep", false);
    PonTexto("TxtFecFRep", {});
  };
  if (pf == "S") {
    mEsPersonaFisica = true;
    c("txtApe1").ayuda = QStringLiteral("Primer Apellido");
    PonVisible("txtApe2", true), PonTabStop("txtApe2", true);
    PonVisible("txtNom", true), PonTabStop("txtNom", true);
    PonVisible("lblApe2", true), PonVisible("lblNombre", true);
    PonTexto("txtSexo", {});
    if (entre(mModo, 0, 2) || entre(mModo, 6, 11)) {
      PonCaption("lblApe1", QStringLiteral("Apellido 1"));
      // Beside its caption, which takes more room in the rows of modes 6 to 11.
      if (mModo >= 6) Coloca("txtApe1", 1190, c("txtApe1").top, 2380);
      else Coloca("txtApe1", 930, c("txtApe1").top, 2640);
      PonVisible("lblNAbre", false), PonVisible("txtNAbre", false);
      if (mModo == 10) {
        PonEnabled("txtNifRep", false), PonTexto("txtNifRep", {});
        fecRepVacia();
      } else {
        PonEnabled("txtNifRep", true), PonEnabled("TxtFecFRep", true);
      }
    } else {
      PonCaption("lblApe1", QStringLiteral("1º Apellido"));
      PonEnabled("txtNifRep", false), PonTexto("txtNifRep", {});
      fecRepVacia();
      const int left = mModo == 4 ? 2484 : mModo == 3 ? 3915 : 2754;
      const int width = mModo == 4 ? 2745 : mModo == 3 ? 2415 : 2655;
      Coloca("txtApe1", left, c("txtApe1").top, width);
      const bool abre = mModo == 3 || mModo == 4;
      PonVisible("lblNAbre", abre), PonVisible("txtNAbre", abre);
    }
  } else {
    PonCaption("lblApe1", QStringLiteral("Razón Social"));
    mEsPersonaFisica = false;
    c("txtApe1").ayuda = QStringLiteral("Razón Social");
    PonTexto("txtApe2", {}), PonTabStop("txtApe2", false);
    PonTexto("txtNom", {}), PonVisible("txtNom", false), PonTabStop("txtNom", false);
    if (mModo == 8) PonCaption("lblRazon", QStringLiteral("Nombre Comercial"));
    PonVisible("lblNAbre", false), PonVisible("txtNAbre", false);
    PonVisible("lblApe2", false), PonVisible("lblNombre", false);
    PonTexto("txtSexo", QStringLiteral("X"));
    if (mModo != 6 && mModo != 7 && mModo != 9 && mModo != 11) {
      PonEnabled("txtNifRep", false), PonTexto("txtNifRep", {});
    }
    fecRepVacia();
    int left = 2754, width = 6300;
    if (entre(mModo, 0, 2)) left = 1500, width = 9580;
    else if (mModo == 3) left = 3915, width = 7150;
    else if (entre(mModo, 6, 9) || mModo == 11) left = 1300, width = 9760;
    Coloca("txtApe1", left, c("txtApe1").top, width);
  }
  c("txtRaz").ayuda = t("lblRazon");
  clsDirConBrelt& d = Direccion();
  if (pf == "N" || pf.isEmpty()) {
    PonTexto("txtApe1", d.NombreCompleto);
  } else {
    PonTexto("txtApe1", d.TmpApe1), PonTexto("txtApe2", d.TmpApe2), PonTexto("txtNom", d.TmpNombre);
  }
}

void CtrlDireccionLogica::EnterSexo(int& tecla) {
  SaltarSalida = true;
  if (!ValidaDatos(6, false)) {
    SaltarSalida = false;
    tecla = 0;
  }
}

void CtrlDireccionLogica::EnterNacion(int& tecla) {
  SaltarSalida = true;
  if (!ValidaDatos(7, false)) {
    SaltarSalida = false;
    tecla = 0;
  }
  ExtranjeroDeNacion();
}

bool CtrlDireccionLogica::CompruebaFechaNacimiento() {
  if (mModo != 4) return true;
  const QDateTime f = fechaDeTexto(t("txtFNac"));
  if (!f.isValid() || f.date().year() <= 1900) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe cubrir la fecha de nacimiento del operario."), 64);
    PonFoco("txtFNac");
    return false;
  }
  const QDate limite(MMain::Ejercicio.toInt() - 2, 12, 31);
  if (f.date() > limite) PonTexto("txtFNac", limite.toString(QStringLiteral("dd/MM/yyyy")));
  return true;
}

void CtrlDireccionLogica::EnterCpo() {
  const QString cpo = t("txtCpo").trimmed();
  const QString pro = cpo.left(2);
  if (DireccionExtranjera) return;
  if (!cpo.isEmpty() && !esNumero(cpo)) return;
  clsDirConBrelt& d = Direccion();
  if (!pro.isEmpty()) PonTexto("txtPro", d.Bus_NomProvincia(pro));
  if (d.ComprobarCodigo()) {
    PonTexto("txtPro", d.Provincia);
    PonTexto("txtPoblacion", d.Poblacion);
  }
}

void CtrlDireccionLogica::EnterCMun(int& tecla) {
  if (t("txtNif").isEmpty()) return;
  SaltarSalida = true;
  const QString pro = t("txtCpo").trimmed().left(2);
  const QString mun = t("txtCMun");
  if (mModo == 6 || entre(mModo, 7, 9) || mModo == 11) {
    if (!mun.isEmpty() && t("txtPoblacion").isEmpty()) {
      PonTexto("txtPoblacion", Direccion().CargaMunicipioFac(pro, mun));
    } else if (!esNumero(mun)) {
      if (!ValidaMunicipio()) tecla = 0;
    }
  } else if (!mun.isEmpty() || !pro.isEmpty()) {
    if (!ValidaMunicipio()) tecla = 0;
  }
}

bool CtrlDireccionLogica::ValidaMunicipio() {
  const int tipoPan = entre(mModo, 6, 11) ? 6 : 0;
  QString pro = t("txtCpo").trimmed().left(2);
  const QString mun = t("txtCMun").trimmed();
  if (mun.isEmpty() || !esNumero(mun) || mun.size() < 5) {
    const QString codigo = conCaja("txtCMun", [&](QObject* caja) {
      return Direccion().Bus_Municipio(pro, caja, tipoPan, t("txtBasu"), nullptr);
    });
    bool respuesta;
    if (!codigo.isEmpty()) {
      const QString nombre = c("txtCMun").tag;
      PonTexto("txtMun", nombre);
      if (t("txtPoblacion").trimmed().isEmpty()) PonTexto("txtPoblacion", nombre);
      respuesta = true;
    } else {
      respuesta = !t("txtCMun").isEmpty();
    }
    if (!saliendoCMun_) PonFoco("txtCMun");
    return respuesta;
  }
  const QString nombre = Direccion().CargaMunicipio(mun);
  if (!nombre.isEmpty()) PonTexto("txtMun", nombre);
  if (t("txtPoblacion").trimmed().isEmpty()) PonTexto("txtPoblacion", nombre);
  return true;
}

void CtrlDireccionLogica::NuevaDireccion(bool crear) {
  clsDirConBrelt& d = Direccion();
  if (!crear) {
    int ndir = -1;
    QWidget* base = nullptr;
    QString codCli;
    int nDirEnv = 0;
    // A host without these controls (the delivery-address window) gives an
    // empty code and 0.
    if (entre(mModo, 8, 10)) {
      base = ventanaHost ? ventanaHost() : nullptr;
      if (valorHost) {
        codCli = valorHost(QStringLiteral("txtCodCli"));
        nDirEnv = valor(valorHost(QStringLiteral("txtNDirEnv"))) & 0xFF;
      }
    }
    const int r = d.Cargar(t("txtNif"), ndir, t("txtPais"), base, codCli, nDirEnv);
    if (r == 2) return;
    if (r == 0) {
      MuestraDatos();
      return;
    }
  }
  d.Anadir = true;
  d.NumeroNuevo = true;
  d.Ndir = d.DameNumDir(d.Nif.isEmpty() ? t("txtNif") : d.Nif).toInt();
  if (d.Nif.isEmpty()) d.Nif = t("txtNif");
  d.Sig.clear(), d.Calle.clear(), d.Numero.clear(), d.Piso.clear(), d.Puerta.clear(), d.Escalera.clear();
  d.CPostal.clear(), d.CProv.clear(), d.CMun.clear(), d.Provincia.clear(), d.Municipio.clear();
  d.Poblacion.clear(), d.Telef.clear(), d.Movil.clear(), d.Fax.clear(), d.email.clear(), d.Pueblo.clear();
  d.TipoNum = QStringLiteral("NUM");
  d.Principal = false;
  MuestraDatos();
}

// ------------------------------------------------------------ representative

void CtrlDireccionLogica::AbreDirecciones() {
  if (t("txtNif").isEmpty()) return;
  Direccion().AbrePantaDirecciones(t("txtNif"));
}

bool CtrlDireccionLogica::CargaDatosDiRRep(const QString& nifRep, const QString& nDirRep) {
  // An empty number, like -1, means no address chosen: the first one, 0. A
  // missing part of the name does not blank the whole name.
  int n = valor(nDirRep);
  if (n == -1) n = 0;
  auto rs = parties::Consulta(MMain::ConexionEmpresasCopia,
                              QStringLiteral("SELECT dir_nif, dir_Ndir, Dir_Nom, Dir_Ape1, Dir_Ape2, ") +
                                  db::concat({"COALESCE(Dir_ape1,'')", "' '", "COALESCE(dir_ape2,'')", "' '", "COALESCE(dir_nom,'')"}) +
                                  QStringLiteral(" AS Nombre FROM Rakoval.dbo.Dircon WHERE Dir_Nif = ? AND Dir_NDir = ?"),
                              {nifRep, n});
  if (rs->eof()) return false;
  PonTexto("txtNomRep", TorRCom::TextoNoNulo(rs->value(QStringLiteral("Nombre"))));
  representante_ = {nifRep, n, t("txtNomRep"), {}};
  for (const char* c : {"Dir_Nom", "Dir_Ape1", "Dir_Ape2"})
    representante_.partes.emplace_back(QString::fromLatin1(c), rs->value(QString::fromLatin1(c)));
  return true;
}

// ------------------------------------------------------------ checks

// Whether the street type is in the tax agency's catalog, by its two-letter
// code or by its abbreviation; the catalog's own message when it is in
// neither form.
static bool SiglaEnCatalogo(const QString& sig) {
  const QString abreviatura = clsDirConBrelt::SiglaDeSig(sig);
  for (const auto& e : LeeXmlAeat::Tabla(LeeXmlAeat::Tipo::Siglas))
    if (e.Clave == sig.toUpper() || (!abreviatura.isEmpty() && e.Clave == abreviatura)) return true;
  QString nombre;
  return LeeXmlAeat::ExisteSigla(sig, nombre);
}

bool CtrlDireccionLogica::ValidaDatos(int paso, bool completa) {
  const auto todos = [&](int p) { return paso == p || completa; };
  // 1 country
  if (c("txtPais").visible && todos(1)) {
    if (t("txtPais").isEmpty()) {
      PonTexto("txtPais", ModDir::ElegirDeXml(QStringLiteral("PAISES")));
      if (t("txtPais").isEmpty()) {
        PonFoco("txtPais");
        return false;
      }
    }
    PonFoco("txtPais");
    QString nombre;
    if (!LeeXmlAeat::ExistePais(t("txtPais"), nombre, true)) {
      PonFoco("txtPais");
      PonTexto("txtPais", {});
      return false;
    }
  }
  // 2 street type
  if (todos(2)) {
    if (t("txtSig").isEmpty()) {
      // The catalog may list the abbreviation ("CALLE") rather than the
      // two-letter code the box holds ("CL"): the box takes the code.
      const QString elegida = ModDir::ElegirDeXml(QStringLiteral("SIGLAS"));
      PonTexto("txtSig", elegida.size() > 2 ? clsDirConBrelt::SigDeSigla(elegida) : elegida);
      PonFoco("txtSig");
      if (t("txtSig").isEmpty()) return false;
    }
    if (!SiglaEnCatalogo(t("txtSig"))) {
      PonTexto("txtSig", {});
      PonFoco("txtSig");
      return false;
    }
  }
  // 3 residence key
  if (todos(3)) {
    if (entre(mModo, 3, 5)) PonTexto("txtClaRes", QStringLiteral("1"));
    const int clave = valor(t("txtClaRes"));
    if (t("txtClaRes").isEmpty() || clave < 1 || clave > 6) {
      if (completa)
        ModMsgBox::MuestraMensaje(
            QStringLiteral("La clave de pais de residencia no es válida.") + "\r\n" + "Valores correctos < 1 a 6 >",
            64);
      ColocaFraCla();
      PonFoco("List1");
      PonTexto("txtClaRes", QStringLiteral("1"));
      return false;
    }
  }
  // 4 residence country
  if (t("txtClaRes") == "2" && todos(4)) {
    if (t("txtPaisRes").isEmpty()) {
      PonTexto("txtPaisRes", ModDir::ElegirDeXml(QStringLiteral("PAISES INTRACOMUNITARIOS")));
      if (t("txtPaisRes").isEmpty()) {
        PonFoco("txtPaisRes");
        return false;
      }
    }
    PonFoco("txtPaisRes");
    QString nombre;
    if (!LeeXmlAeat::ExistePaisIntracomunitario(t("txtPaisRes"), nombre, true)) {
      PonFoco("txtPaisRes");
      PonTexto("txtPaisRes", {});
      return false;
    }
  }
  // 5 representative's tax number
  if (todos(5) && !t("txtNifRep").isEmpty()) {
    const bool valido =
        conCaja("txtNifRep", [&](QObject* caja) { return Direccion().ValNCif(caja, QStringLiteral("ES"), false); });
    if (!valido) {
      PonFoco("txtNifRep");
      return false;
    }
    if (mModo == 9 || mModo == 11) {
      if (!CargaDatosDiRRep(t("txtNifRep"), t("txtNDirRep"))) {
        PonTexto("txtNomRep", {});
        Click(QStringLiteral("cmdDirRep"));
      }
    }
  }
  // 6 sex
  if (usable("txtSexo") && todos(6) && t("txtSexo").isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe cubrir el campo sexo."), 64);
    PonFoco("txtSexo");
    return false;
  }
  // 7 nationality
  if (mModo == 4 && todos(7)) {
    const QString nombre = conCaja("txtNacion", [](QObject* caja) { return ModDir::ValidaPais(caja, true); });
    if (nombre.isEmpty()) {
      PonFoco("txtNacion");
      return false;
    }
  }
  // 8 natural person
  if (todos(8) && enabled_ && !c("txtPF").locked && usable("txtPF") && t("txtPF").isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe indicar si se trata de una persona física. (S/N)"), 64);
    PonFoco("txtPF");
    return false;
  }
  if (!completa) return true;
  if (entre(mModo, 0, 2) && t("txtNacion").isEmpty())
    PonTexto("txtNacion", Direccion().DameCodigoPais(t("txtPais")));
  if (!c("txtPaisRes").enabled) {
    PonTexto("txtPaisRes", {});
    PonTexto("txtZipCode", {});
  }
  if (t("txtNif").isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe cubrir el N.I.F."), 64);
    PonFoco("txtNif");
    return false;
  }
  if ((t("txtApe1").trimmed() + t("txtApe2").trimmed() + t("txtNom").trimmed()).isEmpty()) {
    ModMsgBox::MuestraMensaje(
        QStringLiteral("Apellidos y Nombre / Razon Social de la Empresa es un dato Obligatorio."), 64);
    PonFoco("txtApe1");
    return false;
  }
  if (!DireccionExtranjera && entre(int(t("txtCMun").size()), 1, 4)) {
    int tecla = 13;
    EnterCMun(tecla);
  }
  return true;
}

}  // namespace ctrldireccion
