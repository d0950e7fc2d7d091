// The vehicle window's party and domicile fields, offscreen, through the
// message seam: client and holder codes with their names, province,
// municipality and postcode, the registration province, the frame number's
// caret, the Tab orders and the sub-tab focus of frmReferS.

#include "traffic/TraficoPrueba.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <memory>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;
using vehiculos::Variante;

struct Domicilio : ::testing::TestWithParam<Variante> {
  std::unique_ptr<Trafico> e = std::make_unique<Trafico>();
  ScriptedMessages msgs;

  void SetUp() override {
    msgs.allowUnscripted();
    e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
    e->bd().execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar) VALUES ('1234BCD', 1, 'SEAT')");
    e->cliente(1);
    e->cliente(5);
    e->bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
                    "('N1', 0, 'GARCIA', 'LOPEZ', 'ANA'), ('N5', 0, 'PEREZ', 'RUIZ', 'LUIS')");
    e->comun().execute("INSERT INTO Provincias (Cod, Des) VALUES ('28', 'MADRID'), ('45', 'TOLEDO')");
    e->principal().execute("INSERT INTO Municipios (Mun_Cod, Mun_Clave, mun_clave2, Mun_Des) VALUES "
                           "('28', '79', '796', 'MADRID'), ('28', '5', '054', 'ALCALA')");
  }
  std::unique_ptr<frmRefer> ventana(Variante v) {
    auto w = std::make_unique<frmRefer>(v);
    w->show();
    QApplication::processEvents();
    w->TxtCod->setText("1234BCD");
    w->EnterMatricula();
    return w;
  }
  static TnControl::txtLetras* txt(frmRefer& w, const char* n) { return w.campo<TnControl::txtLetras>(n); }
  // Enter in the field from the focus; true when the focus left it.
  static bool enter(frmRefer& w, const char* n, const QString& t) {
    auto* c = txt(w, n);
    c->setFocus();
    c->setText(t);
    grid_prueba::tecla(c, Qt::Key_Return);
    return w.focusWidget() != c;
  }
  static void elige(int fila) {
    grid_prueba::alMostrarse<FElegir>([fila](FElegir* d) {
      if (fila < 0) {
        d->Cerrar();
        return;
      }
      d->Dbgpri()->setRow(fila);
      d->Elegir();
    });
  }
};

INSTANTIATE_TEST_SUITE_P(Variantes, Domicilio, ::testing::Values(Variante::S, Variante::N, Variante::R),
                         [](const auto& i) { return QString::fromLatin1(vehiculos::Datos(i.param).nombre).toStdString(); });

TEST_P(Domicilio, ClientAndHolderCodesShowTheirNames) {
  auto w = ventana(GetParam());
  // the help line by the field's content
  txt(*w, "txtCodCli")->setText("");
  txt(*w, "txtCodCli")->setFocus();
  EXPECT_EQ(w->tnAyu->text(), QString::fromUtf8("Este dato se completa al grabar un expediente con esta matrícula"));
  txt(*w, "txtCodTit")->setText("5");
  txt(*w, "txtCodTit")->setFocus();
  EXPECT_EQ(w->tnAyu->text(), QString::fromUtf8("Código del Titular del último expediente relacionado"));
  w->lblNomCli->setText("ANTES");
  EXPECT_TRUE(enter(*w, "txtCodCli", "0"));  // none: passes, the name emptied
  EXPECT_TRUE(w->lblNomCli->text().isEmpty());
  EXPECT_FALSE(enter(*w, "txtCodCli", "99"));  // no such client: the focus stays
  EXPECT_TRUE(w->lblNomCli->text().isEmpty());
  EXPECT_TRUE(enter(*w, "txtCodCli", "1"));
  EXPECT_TRUE(w->lblNomCli->text().contains("GARCIA"));
  // a name: its list, the one chosen; closed: "0" and the focus stays
  elige(0);
  EXPECT_TRUE(enter(*w, "txtCodCli", "PER"));
  EXPECT_EQ(txt(*w, "txtCodCli")->text(), "5");
  EXPECT_TRUE(w->lblNomCli->text().contains("PEREZ"));
  elige(-1);
  EXPECT_FALSE(enter(*w, "txtCodCli", "GAR"));
  EXPECT_EQ(txt(*w, "txtCodCli")->text(), "0");
  grid_prueba::tecla(txt(*w, "txtCodCli"), Qt::Key_Return);
  EXPECT_NE(w->focusWidget(), txt(*w, "txtCodCli"));
  // the holder with client "0"
  EXPECT_TRUE(enter(*w, "txtCodTit", "5"));
  EXPECT_TRUE(w->lblNomtit->text().contains("PEREZ"));
  // the magnifier: closed, code and name emptied; chosen, the name waits for Enter
  txt(*w, "txtCodTit")->setText("");  // empty: the list of every client
  elige(-1);
  Q_EMIT txt(*w, "txtCodTit")->LupaClick();
  EXPECT_TRUE(txt(*w, "txtCodTit")->text().isEmpty());
  EXPECT_TRUE(w->lblNomtit->text().isEmpty());
  w->lblNomtit->setText("ANTES");
  elige(0);
  Q_EMIT txt(*w, "txtCodTit")->LupaClick();
  EXPECT_EQ(w->focusWidget() == txt(*w, "txtCodTit"), false);
  EXPECT_EQ(txt(*w, "txtCodTit")->text(), "1");
  EXPECT_EQ(w->lblNomtit->text(), "ANTES");
}

TEST_P(Domicilio, PostcodeProvinceAndMunicipality) {
  auto w = ventana(GetParam());
  auto* cprov = txt(*w, "txtCProv");
  // the postcode's first two digits are the province; its code leaves the Tab order
  enter(*w, "txtRefCP", "28001");
  EXPECT_EQ(cprov->text(), "28");
  EXPECT_EQ(txt(*w, "txtRefProv")->text(), "MADRID");
  EXPECT_FALSE(cprov->focusPolicy() & Qt::TabFocus);
  enter(*w, "txtRefCP", "28");
  EXPECT_EQ(cprov->text(), "28");
  EXPECT_TRUE(cprov->focusPolicy() & Qt::TabFocus);
  enter(*w, "txtRefCP", "00100");
  EXPECT_TRUE(cprov->text().isEmpty());
  EXPECT_TRUE(txt(*w, "txtRefProv")->text().isEmpty());
  // a province name already there is not touched
  txt(*w, "txtRefProv")->setText("MI PROVINCIA");
  EXPECT_TRUE(enter(*w, "txtCProv", "45"));
  EXPECT_EQ(txt(*w, "txtRefProv")->text(), "MI PROVINCIA");
  txt(*w, "txtRefProv")->setText("");
  EXPECT_FALSE(enter(*w, "txtCProv", "99"));  // no such province: emptied, the focus stays
  EXPECT_TRUE(cprov->text().isEmpty());
  EXPECT_TRUE(enter(*w, "txtCProv", "28"));
  EXPECT_EQ(txt(*w, "txtRefProv")->text(), "MADRID");
  // the municipality "079" is key 79; an unknown one leaves the town empty and moves on
  EXPECT_TRUE(enter(*w, "txtCMun", "079"));
  EXPECT_EQ(txt(*w, "txtRefPob")->text(), "MADRID");
  txt(*w, "txtRefPob")->setText("");
  EXPECT_TRUE(enter(*w, "txtCMun", "999"));
  EXPECT_TRUE(txt(*w, "txtRefPob")->text().isEmpty());
  // its list closed empties code and town; a choice writes both
  txt(*w, "txtRefPob")->setText("VIEJA");
  elige(-1);
  Q_EMIT txt(*w, "txtCMun")->LupaClick();
  EXPECT_TRUE(txt(*w, "txtCMun")->text().isEmpty());
  EXPECT_TRUE(txt(*w, "txtRefPob")->text().isEmpty());
  // F2 in an empty town: the name chosen, the municipality code unchanged
  txt(*w, "txtCMun")->setText("5");
  elige(1);
  grid_prueba::tecla(txt(*w, "txtRefPob"), Qt::Key_F2);
  EXPECT_EQ(txt(*w, "txtRefPob")->text(), "MADRID");
  EXPECT_EQ(txt(*w, "txtCMun")->text(), "5");
  grid_prueba::tecla(txt(*w, "txtRefPob"), Qt::Key_F2);  // with text: nothing
  EXPECT_EQ(txt(*w, "txtRefPob")->text(), "MADRID");
  // the province name's Enter goes to the frame number
  enter(*w, "txtRefProv", "MADRID");
  EXPECT_EQ(w->focusWidget(), w->campo("txtBas"));
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
}

TEST_P(Domicilio, TheRegistrationProvinceAndTheFrameNumbersCaret) {
  const Variante v = GetParam();
  auto w = ventana(v);
  // the caret first: the pick lists below leave the window inactive
  for (const QString& bastidor : {QString("VSS12345678"), QString("VSS1234567890ABCD")}) {
    w->campo("txtMarca")->setFocus();
    auto* b = txt(*w, "txtBas");
    b->setText(bastidor);
    b->setCursorPosition(0);
    b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(b->cursorPosition(), bastidor.size() <= 11 ? bastidor.size() : 0) << bastidor.toStdString();
  }
  if (v != Variante::S) {
    EXPECT_TRUE(enter(*w, "txtCProvMatri", "0"));  // no look-up
    EXPECT_TRUE(msgs.asked().empty());
    bool abierta = false;
    grid_prueba::alMostrarse<FElegir>([&](FElegir* d) {
      abierta = true;
      d->Cerrar();
    });
    EXPECT_FALSE(enter(*w, "txtCProvMatri", ""));  // the list, closed: the focus stays
    EXPECT_TRUE(abierta);
    txt(*w, "txtCProvMatri")->setText("0");
    elige(0);
    Q_EMIT txt(*w, "txtCProvMatri")->LupaClick();
    EXPECT_EQ(txt(*w, "txtCProvMatri")->text(), "28");
  }
}

TEST_P(Domicilio, TheTabOrderOfTheDomicile) {
  const Variante v = GetParam();
  auto w = ventana(v);
  const QStringList orden =
      v == Variante::S
          ? QStringList{"txtRefSig", "txtRefDom", "txtRefPta", "txtRefEsc", "txtRefCP", "txtRefPob", "txtRefProv",
                        "txtCProv", "txtCMun", "txtPueblo", "txtRefNum", "txtRefPiso"}
          : QStringList{"txtRefSig", "txtRefDom", "txtRefNum", "txtRefPiso", "txtRefPta", "txtRefEsc", "txtRefCP",
                        "txtCProv", "txtCMun", "txtPueblo", "txtRefPob", "txtRefProv"};
  for (int i = 0; i + 1 < orden.size(); ++i) {
    QWidget* a = w->campo(orden[i]);
    QWidget* n = a->nextInFocusChain();
    while (n && !(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
    EXPECT_EQ(n, w->campo(orden[i + 1])) << orden[i].toStdString();
  }
  EXPECT_FALSE(w->campo("txtCodCli")->focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(w->campo("txtCodTit")->focusPolicy() & Qt::TabFocus);
  // frmReferS brings its sub-tabs to the front from their fields
  if (v != Variante::S) return;
  struct Caso {
    const char* campo;
    int sub;
  };
  for (const Caso& c : {Caso{"txtEje", 3}, Caso{"txtMarcaBase", 5}, Caso{"txtITVTipo", 0}, Caso{"txtFecUTrans", 4}}) {
    w->campo(c.campo)->setFocus();
    EXPECT_EQ(w->SSTab2->currentIndex(), c.sub) << c.campo;
  }
  w->SSTab1->setCurrentIndex(1);
  w->campo("txtMaSerBas")->setFocus();
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
}

}  // namespace
