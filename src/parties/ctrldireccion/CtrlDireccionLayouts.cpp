// The arrangements of the block by mode: which child controls show, in which
// row and column, under which caption. Positions in twips from the block's top
// left corner; rows end 11,085 twips from the left in the modes the windows of
// the system use (7 to 11).

#include "parties/ctrldireccion/CtrlDireccionLogica.h"

#include <algorithm>
#include <initializer_list>

namespace ctrldireccion {

namespace {
constexpr int kAbajo = 4545;  // below every row of every host
}

void CtrlDireccionLogica::ColocaControles() {
  ColocaComun();
  switch (mModo) {
    case 7: ColocaModo7(); break;
    case 8:
    case 10: ColocaModo8(); break;
    case 9:
    case 11: ColocaModo9(); break;
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: ColocaModo0a6(); break;
    default: break;
  }
}

void CtrlDireccionLogica::ColocaComun() {
  ControlAyuda = QStringLiteral("tnAyu");
  PonVisible("txtTipoNum", true), PonVisible("lblTipoNum", false);
  Coloca("txtTipoNum", c("txtTipoNum").left, kAbajo), Coloca("lblTipoNum", c("lblTipoNum").left, kAbajo);
  PonVisible("txtPueblo", false), PonVisible("lblPueblo", false);
  Coloca("txtPueblo", c("txtPueblo").left, kAbajo), Coloca("lblPueblo", c("lblPueblo").left, kAbajo);
  for (const char* n : {"ShapeRep", "lblDatos", "lblNomRep", "lblConRep", "lblDocRep", "txtNomRep", "txtConRep",
                        "txtDocRep", "cmdDirRep"})
    PonVisible(QString::fromLatin1(n), false);
  c("txtNifRep").width = 1815, avisa("txtNifRep");
  c("txtNifRep").opcion4 = false;
  PonVisible("txtPCon", false), PonVisible("lblPCon", false);
  PonCaption("lblWeb", QStringLiteral("Web"));
  PonCaption("lblCPostal", QStringLiteral("C.postal"));
  PonCaption("lblNifRep", QStringLiteral("NIF Representante legal"));
  PonLocked("txtNomRep", false), PonTabStop("txtNomRep", true);
  c("txtCpo").tabIndex = 17, avisa("txtCpo");
  c("txtZipCode").tabIndex = 18, avisa("txtZipCode");
  c("txtCMun").maxLength = 5, avisa("txtCMun");
  if (mModo == 6 || mModo == 7 || mModo == 8 || mModo == 9 || mModo == 11) {
    if (t("txtPais").isEmpty()) {
      PonTexto("txtPais", QStringLiteral("ES"));
      PonTexto("txtClaRes", QStringLiteral("1"));
    }
    const QString codigo = Direccion().DameCodigoPais(t("txtPais"));
    PonTexto("txtNacion", codigo.isEmpty() ? QStringLiteral("724") : codigo);
  }
}

// Rows 1 to 8 of modes 7 to 11 (and 6 with its own tops).
static void filas(CtrlDireccionLogica& b, int tDir, int tCpo, int tPro, int tEmail, bool contacto) {
  auto fila = [&b](const char* n, int left, int top, int width) {
    b.PonVisible(QString::fromLatin1(n), true);
    b.Coloca(QString::fromLatin1(n), left, top, width);
  };
  // 1
  // The captions get the room their text takes in the desktop's face (wider
  // than the design face), so none is condensed; the boxes keep their sizes.
  fila("lblPais", 30, 45, 820), fila("txtPais", 860, 30, 700);
  fila("Label222", 1570, 45, 1260), fila("txtNif", 2840, 30, 1650);
  fila("txtPF", 4520, 30, 300), fila("lblVies", 4860, 45, 450);
  fila("Label1", 5340, 45, 1750), fila("txtClaRes", 7100, 30, 300);
  fila("Label2", 7440, 45, 1450), fila("txtPaisRes", 8900, 30, 700);
  // 2
  fila("lblApe1", 30, 360, 1150), fila("txtApe1", 1190, 345, 2380);
  fila("lblApe2", 3650, 360, 880), fila("txtApe2", 4540, 345, 2640);
  fila("lblNombre", 7260, 360, 700), fila("txtNom", 7970, 345, 3115);
  // 3
  fila("lblRazon", 30, 675, 1620), fila("txtRaz", 1660, 660, 7440), fila("cmdNueDir", 9185, 645, 1900);
  b.c("cmdNueDir").height = 315;
  // 4
  if (contacto) {
    fila("lblPCon", 30, 990, 1620), fila("txtPCon", 1660, 975, 9425);
    b.PonCaption("lblPCon", QStringLiteral("Persona Contacto "));
  }
  // 5: captions above the boxes
  const int cap = tDir - 240;
  fila("Label3", 30, tDir + 15, 900);
  fila("lblSig", 960, cap, 600), fila("txtSig", 960, tDir, 700);
  fila("lblDom", 1680, cap, 3700), fila("txtDom", 1680, tDir, 3700);
  fila("lblTipoNum", 5400, cap, 500), fila("txtTipoNum", 5400, tDir, 500);
  fila("lblNum", 5920, cap, 600), fila("txtNum", 5920, tDir, 600);
  fila("lblPis", 6540, cap, 450), fila("txtPis", 6540, tDir, 450);
  fila("lblpue", 7010, cap, 450), fila("txtPue", 7010, tDir, 450);
  fila("lblEsc", 7480, cap, 450), fila("txtEsc", 7480, tDir, 450);
  fila("Label4", 7950, cap, 1400), fila("txtZipCode", 7950, tDir, 3135);
  // 6
  const int cap6 = tCpo - 240;
  fila("lblCPostal", 30, tCpo + 15, 900), fila("txtCpo", 960, tCpo, 700);
  fila("lblCMun", 1680, cap6, 820), fila("txtCMun", 1680, tCpo, 820);
  fila("lblPueblo", 2520, cap6, 2880), fila("txtPueblo", 2520, tCpo, 2880);
  fila("lblPoblacion", 5420, cap6, 5665), fila("txtPoblacion", 5420, tCpo, 5665);
  // 7
  fila("lblProvincia", 30, tPro + 15, 900), fila("txtPro", 960, tPro, 3000);
  fila("lblTel", 4000, tPro + 15, 800), fila("txtTel", 4820, tPro, 1400);
  fila("lblMov", 6260, tPro + 15, 700), fila("txtMov", 6980, tPro, 1600);
  fila("lblFax", 8620, tPro + 15, 500), fila("txtFax", 9140, tPro, 1945);
  // 8
  fila("lblEmail", 30, tEmail + 15, 900), fila("txtEmail", 960, tEmail, 5865);
}

void CtrlDireccionLogica::ColocaModo8() {
  filas(*this, 1500, 2010, 2325, 2640, true);
  for (const char* n : {"lblWeb", "txtWeb", "lblSexo", "txtSexo", "lblFNac", "lblNacion", "lblLNac", "Label6",
                        "lblNifRep", "txtNifRep", "txtMun", "LblMun", "txtNAbre", "lblNAbre", "txtNie", "txtPaisN",
                        "lblPaisN", "lstCRep", "FraCla", "txtNDir", "txtNDirRep", "txtBasu"})
    PonVisible(QString::fromLatin1(n), false);
  c("txtNifRep").opcion4 = false;
  if (mModo == 10 && ponAlto) ponAlto(2955);
}

void CtrlDireccionLogica::ColocaModo9() {
  filas(*this, 1500, 2010, 2325, 2640, true);
  PonCaption("lblCPostal", QStringLiteral("Cód.Pos..."));
  Coloca("lblCPostal", 30, 2025, 870);
  c("txtCMun").maxLength = 3, avisa("txtCMun");
  PonVisible("lblSexo", true), Coloca("lblSexo", 6900, 2655, 500);
  PonVisible("txtSexo", true), Coloca("txtSexo", 7420, 2640, 300);
  PonVisible("lblFNac", true), Coloca("lblFNac", 7800, 2655, 700);
  PonVisible("txtFNac", true), Coloca("txtFNac", 8520, 2640, 1300);
  PonVisible("lblDatos", true), Coloca("lblDatos", 570, 2925, 5200);
  PonVisible("ShapeRep", true), Coloca("ShapeRep", 30, 3075, 11025, 870);
  PonVisible("lblNifRep", true), PonCaption("lblNifRep", QStringLiteral("C.I.F.:")), Coloca("lblNifRep", 150, 3240, 600);
  PonVisible("txtNifRep", true), Coloca("txtNifRep", 780, 3225, 1815);
  c("txtNifRep").opcion4 = true;
  PonVisible("cmdDirRep", true), Coloca("cmdDirRep", 2640, 3210, 1000, 315);
  PonVisible("lblNomRep", true), Coloca("lblNomRep", 3700, 3240, 700);
  PonVisible("txtNomRep", true), Coloca("txtNomRep", 4420, 3225, 6500);
  PonLocked("txtNomRep", true), PonTabStop("txtNomRep", false);
  PonVisible("lblConRep", true), Coloca("lblConRep", 150, 3580, 700);
  PonVisible("txtConRep", true), Coloca("txtConRep", 870, 3565, 2500);
  PonVisible("lblDocRep", true), Coloca("lblDocRep", 3420, 3580, 1100);
  PonVisible("txtDocRep", true), Coloca("txtDocRep", 4540, 3565, 6380);
  for (const char* n : {"lblWeb", "txtWeb", "txtMun", "LblMun", "txtNAbre", "lblNAbre", "txtNie", "txtPaisN",
                        "lblPaisN", "lstCRep", "FraCla", "txtNDir", "txtNDirRep", "txtBasu"})
    PonVisible(QString::fromLatin1(n), false);
}

void CtrlDireccionLogica::ColocaModo7() {
  filas(*this, 1500, 2010, 2325, 2640, true);
  PonCaption("lblCPostal", QStringLiteral("Cód.Pos..."));
  Coloca("lblCPostal", 30, 2025, 870);
  c("txtCMun").maxLength = 3, avisa("txtCMun");
  PonVisible("lblWeb", true), PonCaption("lblWeb", QStringLiteral("Http")), Coloca("lblWeb", 6900, 2655, 500);
  PonVisible("txtWeb", true), Coloca("txtWeb", 7420, 2640, 3665);
  for (const char* n : {"lblSexo", "txtSexo", "lblFNac", "txtFNac", "lblDatos", "ShapeRep", "cmdDirRep",
                        "lblNomRep", "txtNomRep", "lblConRep", "txtConRep", "lblDocRep", "txtDocRep", "Label6",
                        "TxtFecFRep", "txtMun", "LblMun", "txtNAbre", "lblNAbre", "txtNie", "txtPaisN", "lblPaisN",
                        "lstCRep", "FraCla", "txtNDir", "txtNDirRep", "txtBasu"})
    PonVisible(QString::fromLatin1(n), false);
  // The representative's tax number lies below the company window's height.
  PonVisible("lblNifRep", true), PonCaption("lblNifRep", QStringLiteral("C.I.F.: ")), Coloca("lblNifRep", 30, 3210, 700);
  PonVisible("txtNifRep", true), Coloca("txtNifRep", 780, 4315, 1815);
  PonEnabled("txtNifRep", false), PonEnabled("txtNomRep", false);
}

namespace {

// One row of boxes, left to right from `x`: each box with its caption beside
// it (15 twips lower) or above it (240 twips higher).
struct Fila {
  CtrlDireccionLogica& b;
  int top;
  bool encima;
  int x = 30;
  int sobre = 240;  // how far above its box a caption stands
  void caja(const char* etiqueta, const char* caption, const char* nombre, int ancho, int anchoEtiqueta = 0) {
    if (etiqueta) {
      const QString e = QString::fromLatin1(etiqueta);
      b.PonVisible(e, true);
      if (caption) b.PonCaption(e, QString::fromUtf8(caption));
      if (encima) {
        b.Coloca(e, x, top - sobre, std::max(ancho, anchoEtiqueta));
      } else {
        b.Coloca(e, x, top + 15, anchoEtiqueta);
        x += anchoEtiqueta + 20;
      }
    }
    const QString n = QString::fromLatin1(nombre);
    b.PonVisible(n, true);
    b.Coloca(n, x, top, ancho);
    x += ancho + 40;
  }
  void en(int nuevoX) { x = nuevoX; }
};

void oculta(CtrlDireccionLogica& b, std::initializer_list<const char*> nombres) {
  for (const char* n : nombres) b.PonVisible(QString::fromLatin1(n), false);
}

}  // namespace

// Modes that no window of this system selects.
void CtrlDireccionLogica::ColocaModo0a6() {
  if (mModo == 6) {
    filas(*this, 1185, 1695, 2010, 2310, false);
    PonVisible("txtPCon", false), PonVisible("lblPCon", false);
    PonCaption("lblCPostal", QStringLiteral("Cód.Pos..."));
    c("txtCMun").maxLength = 3, avisa("txtCMun");
    PonVisible("lblSexo", true), Coloca("lblSexo", 6900, 2325, 500);
    PonVisible("txtSexo", true), Coloca("txtSexo", 7420, 2310, 300);
    PonVisible("lblFNac", true), Coloca("lblFNac", 7800, 2325, 700);
    PonVisible("txtFNac", true), Coloca("txtFNac", 8520, 2310, 1300);
    PonVisible("lblDatos", true), Coloca("lblDatos", 570, 2610, 5200);
    PonVisible("ShapeRep", true), Coloca("ShapeRep", 30, 2760, 11025, 1365);
    Fila r7{*this, 3120, true, 150};
    r7.caja("lblNifRep", "C.I.F.: ", "txtNifRep", 1815);
    r7.caja("lblNomRep", "Nombre", "txtNomRep", 8535);
    PonLocked("txtNomRep", false), PonTabStop("txtNomRep", true);
    Fila r8{*this, 3645, true, 150};
    r8.caja("lblConRep", "Concepto Representación", "txtConRep", 2500);
    r8.caja("lblDocRep", "Acreditación para actuar en nombre del solicitante", "txtDocRep", 7965);
    oculta(*this, {"cmdDirRep", "lblWeb", "txtWeb", "txtMun", "LblMun", "txtNAbre", "lblNAbre", "txtNie", "txtPaisN",
                   "lblPaisN", "lstCRep", "FraCla", "txtNDir", "txtNDirRep", "txtBasu"});
    return;
  }
  if (mModo <= 2) {
    // Width pass, then the rows; mode 0 without the contact person.
    c("txtNif").opcion4 = false;
    c("FraCla").width = 5745, c("FraCla").height = 1785, avisa("FraCla");
    c("List1").width = 5640, c("List1").height = 1500, avisa("List1");
    const int d = mModo == 0 ? 315 : 0;
    Fila r1{*this, 30, false};
    r1.caja("lblPais", "País .......", "txtPais", 700, 620);
    r1.caja("Label222", "N.I.F./C.I.F. ......", "txtNif", 1650, 1200);
    r1.caja(nullptr, nullptr, "txtPF", 300);
    r1.caja(nullptr, nullptr, "lblVies", 450);
    r1.caja("Label1", "Clave Residencia ...", "txtClaRes", 300, 1450);
    r1.caja("Label2", "País residencia ...", "txtPaisRes", 700, 1450);
    Fila r2{*this, 345, false};
    r2.caja("lblApe1", nullptr, "txtApe1", 2640, 880);
    r2.caja("lblApe2", nullptr, "txtApe2", 2640, 880);
    r2.caja("lblNombre", nullptr, "txtNom", 2600, 700);
    Fila r3{*this, 660, false};
    r3.caja("lblRazon", "Nombre Comercial", "txtRaz", 7600, 1470);
    r3.caja(nullptr, nullptr, "cmdNueDir", 1900);
    if (mModo == 0) {
      PonVisible("txtPCon", false), PonVisible("lblPCon", false);
    } else {
      Fila r4{*this, 975, false};
      r4.caja("lblPCon", "Persona Contacto ", "txtPCon", 9585, 1470);
    }
    PonVisible("Label3", true), Coloca("Label3", 30, 1515 - d, 900);
    Fila r5{*this, 1500 - d, true, 960};
    r5.caja("lblSig", nullptr, "txtSig", 700);
    r5.caja("lblDom", nullptr, "txtDom", 3300);
    r5.caja("lblNum", nullptr, "txtNum", 600);
    r5.caja("lblPis", nullptr, "txtPis", 450);
    r5.caja("lblpue", nullptr, "txtPue", 450);
    r5.caja("lblEsc", nullptr, "txtEsc", 450);
    r5.caja("lblCPostal", "C.postal", "txtCpo", 800);
    r5.caja("Label4", nullptr, "txtZipCode", 1900);
    Fila r6{*this, 1815 - d, false};
    r6.caja("lblCMun", nullptr, "txtCMun", 1000, 700);
    r6.caja("LblMun", nullptr, "txtMun", 3400, 800);
    r6.caja("lblPoblacion", nullptr, "txtPoblacion", 3400, 800);
    Fila r7{*this, 2130 - d, false};
    r7.caja("lblProvincia", nullptr, "txtPro", 2500, 900);
    r7.caja("lblTel", nullptr, "txtTel", 1400, 800);
    r7.caja("lblMov", nullptr, "txtMov", 1600, 700);
    r7.caja("lblFax", nullptr, "txtFax", 1500, 500);
    Fila r8{*this, mModo == 0 ? 2145 : 2460, false};
    r8.caja("lblEmail", nullptr, "txtEmail", 2970, 900);
    r8.caja("lblNifRep", nullptr, "txtNifRep", 1815, 2000);
    r8.caja("Label6", nullptr, "TxtFecFRep", 1300, 1400);
    PonVisible("lblWeb", true), Coloca("lblWeb", 10400, mModo == 0 ? 2535 : 2850, 600);
    oculta(*this, {"txtTipoNum", "lblTipoNum", "txtPueblo", "lblPueblo", "lblSexo", "txtSexo", "lblFNac", "txtFNac",
                   "lblNacion", "txtNacion", "lblLNac", "txtLNac", "lblNomRep", "txtNomRep", "lblConRep", "txtConRep",
                   "lblDocRep", "txtDocRep", "cmdDirRep", "ShapeRep", "lblDatos", "txtWeb", "txtNAbre", "lblNAbre",
                   "txtNie", "txtPaisN", "lblPaisN", "lstCRep", "FraCla", "txtNDir", "txtNDirRep", "txtBasu"});
    return;
  }
  // Modes 3 to 5: captions above the boxes, the first ones above the block.
  c("txtNif").opcion4 = true;
  const bool tres = mModo == 3;
  Fila r1{*this, tres ? 210 : 225, true, 30, tres ? 240 : 255};
  if (tres) {
    PonVisible("lblPais", true), PonCaption("lblPais", QStringLiteral("País .......")), Coloca("lblPais", 30, 225, 620);
    r1.en(660);
    r1.caja(nullptr, nullptr, "txtPais", 700);
    r1.caja("Label222", "N.I.F./C.I.F. ......", "txtNif", 1650);
  } else {
    r1.caja("lblPais", "Pais", "txtPais", 700);
    r1.caja("Label222", "NIF", "txtNif", 1650);
  }
  if (mModo != 4) r1.caja(mModo == 5 ? "lblPF" : nullptr, "PF", "txtPF", 300);
  const int apeLeft = mModo == 4 ? 2484 : tres ? 3915 : 2754;
  const int apeAncho = mModo == 4 ? 2745 : tres ? 2415 : 2655;
  r1.en(std::max(r1.x, apeLeft));
  r1.caja("lblApe1", "1º Apellido", "txtApe1", apeAncho);
  r1.caja("lblApe2", tres ? "Apellido 2" : "2º Apellido", "txtApe2", 2200);
  r1.caja("lblNombre", "Nombre", "txtNom", std::max(600, 11085 - r1.x));
  const int siguiente = tres ? 1365 : 720;
  if (tres) {
    Fila r2{*this, 525, false};
    r2.caja("lblRazon", "Nombre Comercial", "txtRaz", 7600, 1470);
    r2.caja(nullptr, nullptr, "cmdNueDir", 1900);
    Fila r3{*this, 840, false};
    r3.caja("lblPCon", "Persona de Contacto ", "txtPCon", 9485, 1570);
  }
  Fila calle{*this, siguiente, true, 30, tres ? 240 : 225};
  calle.caja("lblSig", nullptr, "txtSig", 700);
  calle.caja("lblDom", nullptr, "txtDom", 4200);
  calle.caja("lblNum", nullptr, "txtNum", 600);
  calle.caja("lblPis", nullptr, "txtPis", 450);
  calle.caja("lblpue", nullptr, "txtPue", 450);
  calle.caja("lblEsc", nullptr, "txtEsc", 450);
  calle.caja("lblCPostal", tres ? "C.postal" : "C. Postal", "txtCpo", 900);
  if (tres) {
    Fila r5{*this, 1680, false};
    r5.caja("lblCMun", nullptr, "txtCMun", 1000, 700);
    r5.caja("lblPoblacion", nullptr, "txtPoblacion", 4035, 800);
    r5.caja("lblProvincia", nullptr, "txtPro", 3150, 800);
    Fila r6{*this, 2025, false};
    r6.caja("lblTel", nullptr, "txtTel", 1400, 800);
    r6.caja("lblMov", nullptr, "txtMov", 1600, 700);
    r6.caja("lblFax", nullptr, "txtFax", 1400, 500);
    r6.caja("lblEmail", nullptr, "txtEmail", 3000, 600);
    oculta(*this, {"Label1", "txtClaRes", "Label2", "txtPaisRes", "Label4", "txtZipCode", "lblVies", "Label3",
                   "txtTipoNum", "lblTipoNum", "txtPueblo", "lblPueblo", "txtMun", "LblMun", "lblWeb", "txtWeb",
                   "lblSexo", "txtSexo", "lblFNac", "txtFNac", "lblNacion", "txtNacion", "lblLNac", "txtLNac",
                   "lblNifRep", "txtNifRep", "Label6", "TxtFecFRep", "lblDatos", "ShapeRep", "lblNomRep",
                   "txtNomRep", "lblConRep", "txtConRep", "lblDocRep", "txtDocRep", "cmdDirRep", "lblPF", "txtNAbre",
                   "lblNAbre", "txtNie", "txtPaisN", "lblPaisN", "lstCRep", "FraCla", "txtNDir", "txtNDirRep",
                   "txtBasu"});
    return;
  }
  Fila r3{*this, 1245, true};
  r3.caja("lblCMun", nullptr, "txtCMun", 1000);
  r3.caja("LblMun", nullptr, "txtMun", 3000);
  r3.caja("lblPoblacion", nullptr, "txtPoblacion", 2855);
  r3.caja("lblProvincia", nullptr, "txtPro", 2550);
  Fila r4{*this, 1740, true, 30, 225};
  r4.caja("lblTel", nullptr, "txtTel", 1400);
  r4.caja("lblMov", nullptr, "txtMov", 1600);
  r4.caja("lblFax", nullptr, "txtFax", 1400);
  r4.caja("lblEmail", nullptr, "txtEmail", 3000);
  if (mModo == 4) {
    r4.caja("lblSexo", nullptr, "txtSexo", 500);
    r4.caja("lblFNac", "F. Nacimiento", "txtFNac", 1300);
    Fila r5{*this, 2235, true, 30, 225};
    r5.caja("lblNacion", nullptr, "txtNacion", 700);
    r5.caja("lblNAbre", "Nombre Abreviado TC2", "txtNAbre", 1600);
    PonLocked("txtNAbre", true), PonTabStop("txtNAbre", false);
    PonVisible("cmdNueDir", true), Coloca("cmdNueDir", 9185, 2220, 1900);
    PonCaption("lblPaisN", QStringLiteral("Pais Emisor Documento"));
    oculta(*this, {"txtPF", "lblPF"});
  } else {
    PonVisible("cmdNueDir", true), Coloca("cmdNueDir", 9185, 1725, 1900);
    oculta(*this, {"lblSexo", "txtSexo", "lblFNac", "txtFNac", "lblNacion", "txtNacion", "txtNAbre", "lblNAbre"});
  }
  oculta(*this, {"lblRazon", "txtRaz", "lblPCon", "txtPCon", "Label1", "txtClaRes", "Label2", "txtPaisRes", "Label4",
                 "txtZipCode", "lblVies", "Label3", "txtTipoNum", "lblTipoNum", "txtPueblo", "lblPueblo", "lblWeb",
                 "txtWeb", "lblLNac", "txtLNac", "Label6", "TxtFecFRep", "lblNifRep", "txtNifRep", "lblDatos",
                 "ShapeRep", "lblNomRep", "txtNomRep", "lblConRep", "txtConRep", "lblDocRep", "txtDocRep",
                 "cmdDirRep", "txtNie", "txtPaisN", "lblPaisN", "lstCRep", "FraCla", "txtNDir", "txtNDirRep",
                 "txtBasu"});
}

}  // namespace ctrldireccion
