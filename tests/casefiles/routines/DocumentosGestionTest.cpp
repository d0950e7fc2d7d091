// The switch from a case file to its procedure-document window, with
// recording windows in place of the real ones, and the presentation date.

#include "../ExpedientePrueba.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "support/ScriptedMessages.h"
#include "ui/dialogs/VentanaNoDisponible.h"

#include <gtest/gtest.h>

namespace {

using ComunF12::ArgumentosDocumento;

// What every opening did: the window class, the members in order, how shown.
struct Apertura {
  QString clase;
  QStringList miembros;  // "name=value"
  bool modal = false;
  bool vivaAlFinal = true;
};

struct Grabadora : ComunF12::VentanaDocumento {
  Grabadora(Apertura& a, QString tag, double total, double caIng) : a_(a), tag_(tag), total_(total), caIng_(caIng) {}
  ~Grabadora() override { a_.vivaAlFinal = false; }
  void PonMiembro(const QString& n, const QVariant& v) override {
    QString t = v.toString();
    if (v.metaType() == QMetaType::fromType<std::uint8_t>()) t = "u8:" + QString::number(v.value<std::uint8_t>());
    if (v.typeId() == QMetaType::QString) t = "'" + t + "'";
    a_.miembros << n + "=" + t;
  }
  void Muestra(bool modal) override { a_.modal = modal; }
  QString Tag() const override { return tag_; }
  double Importe(const QString& campo) const override { return campo == "txtTotal" ? total_ : caIng_; }
  Apertura& a_;
  QString tag_;
  double total_, caIng_;
};

class Documentos : public ::testing::Test {
 protected:
  void SetUp() override {
    antes_ = ComunF12::VentanasDocumento();
    for (const char* c : {"frmDocTrans", "frmDocProrroga", "frmGestMat", "frmDocMat", "frmDocBaja", "frmDocDupli",
                          "Frmsoltar", "frmSoltarB", "frmSolVisPriv", "frmSolVMer", "FrmSolDatos", "frmDocVar",
                          "frmDocTramites"}) {
      const QString clase = c;
      ComunF12::VentanasDocumento().Ventanas[clase] = [this, clase]() -> std::shared_ptr<ComunF12::VentanaDocumento> {
        aperturas.push_back(std::make_unique<Apertura>());
        aperturas.back()->clase = clase;
        auto w = std::make_shared<Grabadora>(*aperturas.back(), tag, 1234.56, 98.05);
        if (clase == "frmGestMat" || clase.startsWith("frmSol") || clase.startsWith("Frmsol"))
          vivas.push_back(w);  // a modeless window keeps itself
        return w;
      };
    }
  }
  void TearDown() override { ComunF12::VentanasDocumento() = antes_; }

  ArgumentosDocumento abre(int tipo, int actual = 7, std::uint8_t visado = 0, const QString& modelo = "",
                           bool gestMat = false) {
    ArgumentosDocumento a;
    a.Tipo = tipo;
    a.Matricula = "1234ABC";
    a.Expediente = 120;
    a.CodCli = 20;
    a.TipoDocActual = actual;
    a.TipoDoc = -1;
    a.Importe = -5.5;
    a.TipoVisado = visado;
    a.ModeloTarjeta = modelo;
    a.ExpeSiga = true;
    a.AbreGestMat = gestMat;
    ComunF12::AbreDocumentoGestion(a);
    return a;
  }

  std::vector<std::unique_ptr<Apertura>> aperturas;
  std::vector<std::shared_ptr<ComunF12::VentanaDocumento>> vivas;
  QString tag;
  ComunF12::FabricasDocumento antes_;
};

TEST_F(Documentos, EachKindOpensItsWindowWithItsMembersInOrder) {
  const QString cinco = "ExpeSiga=true,PantaSiga=false,Matricula='1234ABC',Expediente=120,CodCli=20";
  struct Caso {
    int tipo;
    std::uint8_t visado;
    QString modelo;
    bool gestMat;
    QString clase, miembros;
    bool modal;
  } casos[] = {
      {1, 0, "", false, "frmDocTrans", cinco, true},
      {2, 0, "", false, "frmDocProrroga", cinco, true},
      {3, 0, "", true, "frmGestMat", "Expediente=120", false},
      {3, 0, "", false, "frmDocMat", cinco, true},
      {4, 0, "", false, "frmDocBaja", "ExpeSiga=true,PantaSiga=false,Matricula='1234ABC',Expediente=120,CodCli='20'",
       true},
      {5, 0, "", false, "frmDocDupli", cinco, true},
      {6, 0, "A", false, "Frmsoltar", "ExpeSiga=true,PantaSiga=false,Matricu='1234ABC',Expe=120,Clien=20", false},
      {6, 0, "B", false, "frmSoltarB", "ExpeSiga=true,PantaSiga=false,Matricu='1234ABC',Expe=120,Clien=20", false},
      {10, 0, "", false, "frmSoltarB", "ExpeSiga=true,PantaSiga=false,Matricu='1234ABC',Expe=120,Clien=20", false},
      {7, 2, "", false, "frmSolVisPriv", "ExpeSiga=true,PantaSiga=false,Expe=120,Clien=20", false},
      {8, 0, "", false, "frmSolVMer", "ExpeSiga=true,PantaSiga=false,Tipo=u8:0,Expe=120,Clien=20", false},
      {11, 1, "", false, "frmSolVMer", "ExpeSiga=true,PantaSiga=false,Tipo=u8:1,Expe=120,Clien=20", false},
      {9, 0, "", false, "FrmSolDatos", "ExpeSiga=true,PantaSiga=false,Expediente=120,CodCli=20", true},
      {13, 0, "", false, "frmDocVar", "ExpeSiga=true,PantaSiga=false,Tipo=u8:13,CodCli=20,Expediente=120", true},
      {17, 0, "", false, "frmDocTramites",
       "ExpeSiga=true,PantaSiga=false,TipoTramite=u8:17,CodCli='20',Expediente=120,Matricula='1234ABC'", true},
  };
  for (const Caso& c : casos) {
    aperturas.clear();
    const auto a = abre(c.tipo, 7, c.visado, c.modelo, c.gestMat);
    ASSERT_EQ(aperturas.size(), 1u) << c.tipo;
    EXPECT_EQ(aperturas[0]->clase, c.clase) << c.tipo;
    EXPECT_EQ(aperturas[0]->miembros.join(","), c.miembros) << c.tipo;
    EXPECT_EQ(aperturas[0]->modal, c.modal) << c.tipo;
    // A modal window goes after the read-back; a modeless one stays.
    EXPECT_EQ(aperturas[0]->vivaAlFinal, !c.modal) << c.tipo;
    // Empty Tag: the kind recorded now; a modeless window leaves both alone.
    EXPECT_EQ(a.TipoDoc, c.modal ? 7 : -1) << c.tipo;
    EXPECT_EQ(a.Importe, c.modal && (c.tipo == 1 || c.tipo == 3) ? 0.0 : -5.5) << c.tipo;
  }
}

TEST_F(Documentos, KindsOutsideOneToNineteenOpenNothing) {
  for (int tipo : {0, 20, -1}) {
    const auto a = abre(tipo);
    EXPECT_EQ(a.TipoDoc, -1);
    EXPECT_EQ(a.Importe, -5.5);
  }
  EXPECT_TRUE(aperturas.empty());
}

TEST_F(Documentos, TheTransferWindowClosedSavedOrDeletedAndTheRegistrationAmount) {
  tag = "";
  auto a = abre(1, 4);
  EXPECT_EQ(a.TipoDoc, 4);
  EXPECT_EQ(a.Importe, 0.0);
  tag = "1";
  a = abre(1, 4);
  EXPECT_EQ(a.TipoDoc, 1);
  EXPECT_DOUBLE_EQ(a.Importe, 1234.56);
  tag = "0";
  a = abre(1, 4);
  EXPECT_EQ(a.TipoDoc, 0);
  EXPECT_DOUBLE_EQ(a.Importe, 1234.56);
  tag = "3";
  a = abre(3, 0);
  EXPECT_EQ(a.TipoDoc, 3);
  EXPECT_DOUBLE_EQ(a.Importe, 98.05);  // txtCaIng
  tag = "5";
  a = abre(5, 0);
  EXPECT_EQ(a.TipoDoc, 5);
  EXPECT_EQ(a.Importe, -5.5);  // the other modal windows leave the amount alone
  // Every opening was a fresh window.
  EXPECT_EQ(aperturas.size(), 5u);
}

TEST_F(Documentos, AWindowNotBuiltYetShowsTheStandIn) {
  ComunF12::VentanasDocumento().Ventanas.remove("frmDocDupli");
  testing_support::ScriptedMessages m;
  m.button(seam::Ok);
  const auto a = abre(5, 2);
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(m.last().text.contains("frmDocDupli")) << m.last().text.toStdString();
  EXPECT_EQ(a.TipoDoc, 2);
}

struct VentanaFalsa : ComunF12::VentanaExpediente {
  int estado = 0;
  QDate fecha = QDate(2000, 1, 1);
  int EstadoMostrado() const override { return estado; }
  void PonFechaPresentacion(const QDate& f) override { fecha = f; }
};

TEST(FechaPresentacion, StateSixKeepsTheDateAndTheWindowFollowsItsOwnList) {
  expediente_prueba::Expediente e;
  e.expediente(101, 6);
  VentanaFalsa expeS, expe;
  auto antes = ComunF12::VentanasExpediente();
  ComunF12::VentanasExpediente().frmExpeS = [&] { return &expeS; };
  ComunF12::VentanasExpediente().Frmexpe = [&] { return &expe; };
  auto fpres = [&](int n) { return e.valor("SELECT Exp_FPres FROM Expedien WHERE Exp_num = ?", {n}).toDate(); };

  ComunF12::GrabaFechaPresentacion(100, QDate(2021, 3, 15), false, true);
  EXPECT_EQ(fpres(100), QDate(2021, 3, 15));
  EXPECT_EQ(expeS.fecha, QDate(2021, 3, 15));
  EXPECT_EQ(expe.fecha, QDate(2000, 1, 1));

  // State 6 on the case file and in the window: neither changes.
  expe.estado = 6;
  ComunF12::GrabaFechaPresentacion(101, QDate(2021, 3, 16), false, false);
  EXPECT_TRUE(e.valor("SELECT Exp_FPres FROM Expedien WHERE Exp_num = 101").isNull());
  EXPECT_EQ(expe.fecha, QDate(2000, 1, 1));
  // Another state on the case file while the window shows 6: the date is
  // written, the window's field left alone.
  ComunF12::GrabaFechaPresentacion(100, QDate(2021, 3, 17), false, false);
  EXPECT_EQ(fpres(100), QDate(2021, 3, 17));
  EXPECT_EQ(expe.fecha, QDate(2000, 1, 1));
  // A deleted document: date zero is the empty date; from the desk no window.
  ComunF12::GrabaFechaPresentacion(100, QDate(), true, true);
  EXPECT_EQ(fpres(100), QDate(1900, 1, 1));
  EXPECT_EQ(expeS.fecha, QDate(2021, 3, 15));
  ComunF12::GrabaFechaPresentacion(100, QDate(1899, 12, 30), false, true);
  EXPECT_EQ(fpres(100), QDate(1900, 1, 1));
  EXPECT_EQ(expeS.fecha, QDate(1899, 12, 30));  // the field gets the date as given
  ComunF12::VentanasExpediente() = antes;
}

}  // namespace
