// The arrangements of the block by mode: which child controls show, in which
// row and column, under which caption. Positions in twips from the block's top
// left corner; rows end 11,085 twips from the left in the modes the windows of
// the system use (7 to 11).

#include "parties/ctrldireccion/CtrlDireccionLogica.h"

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
  fila("lblPais", 30, 45, 620), fila("txtPais", 660, 30, 700);
  fila("Label222", 1370, 45, 1200), fila("txtNif", 2580, 30, 1650);
  fila("txtPF", 4260, 30, 300), fila("lblVies", 4600, 45, 450);
  fila("Label1", 5080, 45, 1450), fila("txtClaRes", 6540, 30, 300);
  fila("Label2", 6880, 45, 1450), fila("txtPaisRes", 8340, 30, 700);
  // 2
  fila("lblApe1", 30, 360, 880), fila("txtApe1", 930, 345, 2640);
  fila("lblApe2", 3650, 360, 880), fila("txtApe2", 4540, 345, 2640);
  fila("lblNombre", 7260, 360, 700), fila("txtNom", 7970, 345, 3115);
  // 3
  fila("lblRazon", 30, 675, 1470), fila("txtRaz", 1500, 660, 7600), fila("cmdNueDir", 9185, 645, 1900);
  b.c("cmdNueDir").height = 315;
  // 4
  if (contacto) {
    fila("lblPCon", 30, 990, 1470), fila("txtPCon", 1500, 975, 9585);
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

// Modes that no window of this system selects: the rows of modes 9 and 11,
// mode 6 without the contact person and with every later row 315 twips
// higher; the finer arrangements of modes 0 to 5 are not built.
void CtrlDireccionLogica::ColocaModo0a6() {
  if (mModo == 6) {
    filas(*this, 1185, 1695, 2010, 2310, false);
    PonCaption("lblCPostal", QStringLiteral("Cód.Pos..."));
    c("txtCMun").maxLength = 3, avisa("txtCMun");
    PonVisible("txtPueblo", true), PonVisible("lblPueblo", true);
    PonVisible("lblSexo", true), Coloca("lblSexo", 6900, 2325, 500);
    PonVisible("txtSexo", true), Coloca("txtSexo", 7420, 2310, 300);
    PonVisible("lblFNac", true), Coloca("lblFNac", 7800, 2325, 700);
    PonVisible("txtFNac", true), Coloca("txtFNac", 8520, 2310, 1300);
    PonVisible("lblDatos", true), Coloca("lblDatos", 570, 2610, 4000);
    PonVisible("ShapeRep", true), Coloca("ShapeRep", 30, 2760, 11025, 1365);
    PonVisible("lblNifRep", true), PonCaption("lblNifRep", QStringLiteral("C.I.F.: ")), Coloca("lblNifRep", 150, 2880, 1800);
    PonVisible("txtNifRep", true), Coloca("txtNifRep", 150, 3120, 1815);
    PonVisible("lblNomRep", true), Coloca("lblNomRep", 2100, 2880, 1000);
    PonVisible("txtNomRep", true), Coloca("txtNomRep", 2100, 3120, 8535);
    PonVisible("lblConRep", true), PonCaption("lblConRep", QStringLiteral("Concepto Representación")),
        Coloca("lblConRep", 150, 3405, 2500);
    PonVisible("txtConRep", true), Coloca("txtConRep", 150, 3645, 2500);
    PonVisible("lblDocRep", true),
        PonCaption("lblDocRep", QStringLiteral("Acreditación para actuar en nombre del solicitante")),
        Coloca("lblDocRep", 2700, 3405, 7965);
    PonVisible("txtDocRep", true), Coloca("txtDocRep", 2700, 3645, 7965);
    for (const char* n : {"cmdDirRep", "lblWeb", "txtWeb", "txtMun", "LblMun", "txtNAbre", "lblNAbre", "txtNie",
                          "txtPaisN", "lblPaisN", "lstCRep", "FraCla", "txtNDir", "txtNDirRep", "txtBasu"})
      PonVisible(QString::fromLatin1(n), false);
    return;
  }
  c("txtNif").opcion4 = mModo >= 3;
  filas(*this, mModo == 0 ? 1185 : 1500, mModo == 0 ? 1695 : 2010, mModo == 0 ? 2010 : 2325,
        mModo == 0 ? 2325 : 2640, mModo == 1 || mModo == 2 || mModo == 3);
  PonVisible("txtMun", true), PonVisible("LblMun", true);
}

}  // namespace ctrldireccion
