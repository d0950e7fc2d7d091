// The case-file editor's procedure documents, options drop-down, states and
// mandate through the fake window: the captions and the drawing of the
// document button, the options offered by kind and their actions, the
// document openers (blank window, header checks first, the class written only
// when it changed, the fees line through the lines record), the
// required-documents list, the presentation-date rule of state 6 and the
// mandate's cycle (each confirmed click written at once, a failed write
// leaving the button as it was).

#include "../ExpedientePrueba.h"
#include "VistaPrueba.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "invoicing/routines/RutComu.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using casefiles::CampoCab;
using casefiles::CampoExp;
using casefiles::EditorExpediente;
using casefiles::VarianteExpediente;
using testing_support::ScriptedMessages;
using vista_prueba::VistaPrueba;
QString u(const char* s) { return QString::fromUtf8(s); }

// Company 7 of the lines tests with the persons of clients 20 and 30 and the
// vehicle of case file 100 (procedure type 5, a transfer).
struct Opciones : expediente_prueba::Expediente {
  Opciones() {
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
                        "VALUES ('N20',0,'GARCIA','PEREZ','ANA'), ('N30',0,'LOPEZ','RUIZ','BEA')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo) VALUES ('1234ABC', 'SEAT', 'IBIZA')");
    bd().execute("UPDATE Expedien SET Exp_ref = '1234ABC', Exp_CAviso = 0, Exp_fag = 'N', Exp_ini = ? "
                 "WHERE Exp_num = 100",
                 {QDateTime(QDate(2021, 3, 1), QTime(0, 0))});
  }
};

// An editor on case file 100 of the variant.
struct Abierto {
  explicit Abierto(VarianteExpediente var = VarianteExpediente::ClasicoG())
      : ed(v, std::move(var), vista_prueba::ganchos()) {
    ed.Carga();
    ed.Colocate(100);
    ed.GanchosLineas(expediente_prueba::Expediente::ganchos());
  }
  VistaPrueba v;
  EditorExpediente ed;
};

TEST(OpcionesExpediente, CaptionsAndTheDrawingOfTheDocumentButton) {
  const std::pair<int, const char*> captions[] = {
      {1, "T&ransferencia <F5>"},      {2, "&Prorroga <F5>"},         {3, "Matr&iculación <F5>"},
      {4, "Ba&ja <F5>"},               {5, "Duplicad&o <F5>"},        {6, "Tar&J. Trans. <F5>"},
      {7, "S.&Visado Merc <F5>"},      {8, "S.&Visado Merc <F5>"},    {11, "S.&Visado Merc <F5>"},
      {9, "Solici&tud Datos <F5>"},    {10, "T. &Trans. (Nueva) <F5>"}, {12, "Canje P.Conduc <F5>"},
      {13, "S. Lic. Ciclomotor <F5>"}, {14, "S. Cuest &Varias <F5>"}, {15, "Dup. Per. Circul. <F5>"},
      {16, "Informe Vehículos <F5>"},  {17, "N. Alta / Rehab. <F5>"}, {18, "Permiso temporal <F5>"},
      {19, "N. Cond. Habitual <F5>"}};
  for (const auto& [tipo, texto] : captions) EXPECT_EQ(EditorExpediente::CaptionGestion(tipo), u(texto)) << tipo;

  for (const auto& var : {VarianteExpediente::ClasicoG(), VarianteExpediente::Formulario_()}) {
    VistaPrueba v;
    EditorExpediente ed(v, var);
    auto& o = ed.P().opciones;
    ed.P().Habilita(CampoCab::txtFFin, true);
    ed.MuestraBotonGestion(3, 0, true);
    EXPECT_TRUE(o.gestionVisible && o.gestionHabilitado && o.opcionesVisible && o.opcionesHabilitado);
    EXPECT_EQ(o.gestionCaption, u("Matr&iculación <F5>"));
    EXPECT_EQ(o.gestionColor, 192u);
    EXPECT_FALSE(o.gestionNegrita);
    EXPECT_TRUE(ed.P().Habilitado(CampoCab::txtTipo));
    // A document recorded: bold, and the procedure type stays.
    ed.MuestraBotonGestion(3, 4, true);
    EXPECT_TRUE(o.gestionNegrita);
    EXPECT_FALSE(ed.P().Habilitado(CampoCab::txtTipo));
    // Above 19 the caption stays; kind 0 hides the button, not the options.
    ed.MuestraBotonGestion(25, 0, true);
    EXPECT_EQ(o.gestionCaption, u("Matr&iculación <F5>"));
    ed.MuestraBotonGestion(0, 0, true);
    EXPECT_FALSE(o.gestionVisible || o.gestionHabilitado);
    EXPECT_TRUE(o.opcionesVisible && o.opcionesHabilitado);
    // Switched off: both disabled.
    ed.MuestraBotonGestion(1, 0, false);
    EXPECT_TRUE(o.gestionVisible);
    EXPECT_FALSE(o.gestionHabilitado || o.opcionesHabilitado);
  }
  // The advisory window has neither.
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoA());
  ed.MuestraBotonGestion(1, 0, true);
  EXPECT_FALSE(ed.P().opciones.gestionVisible || ed.P().opciones.opcionesVisible);
}

TEST(OpcionesExpediente, OptionsOfferedByKind) {
  struct Caso {
    int tipo;
    const char *provincia, *nif;
    bool ourense;
    const char* ofrecidas;
  } casos[] = {
      {0, "15", "B12345678", false, "79"},          // kind 0: the mandate and, for a company, the form
      {0, "15", "12345678Z", false, "7"},           // a person: never option 9
      {0, "15", "X1234567L", false, "7"},
      {1, "15", "A11111111", false, "15679"},
      {3, "32", "12345678Z", true, "12347 8"},      // Ourense client of an Ourense company
      {3, "15", "12345678Z", true, "12347"},        // a company elsewhere never sees it
      {3, "32", "12345678Z", false, "12347"},
      {4, "15", "W1234567A", false, "1679"},
      {9, "15", "Y1234567A", false, "17"},
      {16, "15", "N1234567A", false, "79"},
  };
  for (const Caso& c : casos) {
    const auto o = EditorExpediente::OpcionesOfrecidas(c.tipo, c.provincia, c.ourense, c.nif);
    QString s;
    for (int n = 1; n <= 9; ++n)
      if (o[size_t(n - 1)]) s += QString::number(n);
    EXPECT_EQ(s, QString(c.ofrecidas).remove(' ')) << c.tipo << " " << c.nif;
  }
  const std::pair<int, int> plataforma[] = {{1, 2}, {3, 3}, {4, 4}, {9, 0}, {0, 0}, {2, 0}, {16, 0}};
  for (const auto& [tipo, codigo] : plataforma) EXPECT_EQ(EditorExpediente::CodigoPlataforma(tipo), codigo);
  const std::pair<const char*, const char*> modelos[] = {{"27", "G"}, {"15", "G"}, {"32", "G"},  {"36", "G"},
                                                         {"13", "CM"}, {"02", "CM"}, {"45", "CM"}, {"28", "R"}};
  for (const auto& [provincia, tipo] : modelos) EXPECT_EQ(EditorExpediente::TipoModelo620(provincia), tipo);
  EXPECT_EQ(EditorExpediente::TextoOpcion(1), "Enlace Plataforma SIGA");
  EXPECT_EQ(EditorExpediente::TextoOpcion(8), u("Impuesto Vehículos"));
}

TEST(OpcionesExpediente, TheDropDownOpensOnlyFromItsWindowAndEachOptionOpensItsWindow) {
  Opciones e;
  ScriptedMessages m;
  Abierto a;
  auto& ed = a.ed;
  auto& v = a.v;
  ASSERT_EQ(ed.TipoGestion, 1);
  v.pantalla.txtNif = "B12345678";
  EXPECT_FALSE(ed.AbreOpciones("frmDocTrans", "Frmexpe"));
  ASSERT_TRUE(ed.AbreOpciones("Frmexpe", "Frmexpe"));
  EXPECT_TRUE(v.pantalla.opciones.ofrecidas[0] && v.pantalla.opciones.ofrecidas[8]);
  EXPECT_FALSE(v.pantalla.opciones.ofrecidas[1]);

  // Option 1 without a transfer document: the start date; with one, its date.
  ed.OpcionElegida(1);
  ASSERT_EQ(v.ventanas.size(), 1);
  EXPECT_EQ(v.ventanas.last(), "frmExpGest PantaSiga=false Tipo=SIGA Gestion=2 FecGes=2021-03-01 NExp=100");
  e.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_FPres) VALUES (100, ?)",
                 {QDateTime(QDate(2021, 4, 15), QTime(0, 0))});
  ed.OpcionElegida(1);
  EXPECT_EQ(v.ventanas.last(), "frmExpGest PantaSiga=false Tipo=SIGA Gestion=2 FecGes=2021-04-15 NExp=100");
  v.pantalla.txtFPres = QDate(2021, 5, 3);
  ed.OpcionElegida(3);
  EXPECT_EQ(v.ventanas.last(), "frmMod06 Modelo=06 NExp=100 FecGes=2021-05-03");
  ed.OpcionElegida(4);
  EXPECT_EQ(v.ventanas.last(), "frmSop576 NExp=100 FecGes=2021-04-15");
  ed.OpcionElegida(6);
  EXPECT_EQ(v.ventanas.last(), "frmLisCV NExp=100");
  ed.OpcionElegida(7);
  EXPECT_EQ(v.ventanas.last(), "frmDocMandato NumExp=100 CodCli=20 FecExp=2021-03-01 TpMandato=5");
  ed.OpcionElegida(8);
  EXPECT_EQ(v.ventanas.last(), "LanzaModelo ExpedienteModelo=100 ClienteModelo=20 MatriculaModelo=1234ABC "
                               "nombre=T03Ourense");
  ed.OpcionElegida(9);
  EXPECT_EQ(v.ventanas.last(), "ImprimePlantillaTextos Expediente=100 Plantilla=PlantillaDRPJ2017");
  // The model 620 through the invoicing side's opener, with the company's variant.
  const auto antes = RutComu::Aperturas().Modelo620;
  QStringList modelo620;
  RutComu::Aperturas().Modelo620 = [&](const QString& tipo, std::int32_t n, const QDate& f) {
    modelo620 << tipo + " " + QString::number(n) + " " + f.toString(Qt::ISODate);
  };
  MMain::ProvinciaEmpresa = "45";
  ed.OpcionElegida(5);
  MMain::ProvinciaEmpresa.clear();
  RutComu::Aperturas().Modelo620 = antes;
  EXPECT_EQ(modelo620, QStringList{"CM 100 2021-05-03"});

  // A case number that is no number opens nothing and says so.
  const auto abiertas = v.ventanas.size();
  v.pantalla.txtExpediente = "10A";
  m.button(seam::Ok);
  ed.OpcionElegida(6);
  EXPECT_EQ(m.last().text, u("El Nº de expediente \"10A\" no es un número válido."));
  // Any error of the handler is reported, not only one kind: the document
  // table missing.
  v.pantalla.txtExpediente = "100";
  e.bd().execute("DROP TABLE DocTrans");
  m.button(seam::Ok);
  ed.OpcionElegida(1);
  EXPECT_EQ(v.ventanas.size(), abiertas);
  EXPECT_TRUE(m.last().text.contains("\r\n")) << m.last().text.toStdString();
}

TEST(OpcionesExpediente, TheFormSendsTheEmptyPresentationDate) {
  Opciones e;
  ScriptedMessages m;
  Abierto a(VarianteExpediente::Formulario_());
  a.ed.OpcionElegida(1);
  EXPECT_EQ(a.v.ventanas.last(), "frmExpGest PantaSiga=false Tipo=SIGA Gestion=2 FecGes= NExp=100");
}

// A recording document window: the members set and how it was shown.
struct Documento : ComunF12::VentanaDocumento {
  Documento(QStringList& registro, QString tag, double total) : r(registro), tag_(std::move(tag)), total_(total) {}
  void PonMiembro(const QString& n, const QVariant& v) override { miembros << n + "=" + v.toString(); }
  void Muestra(bool modal) override { r << (modal ? "modal " : "") + miembros.join(' '); }
  QString Tag() const override { return tag_; }
  double Importe(const QString&) const override { return total_; }
  QStringList& r;
  QStringList miembros;
  QString tag_;
  double total_;
};

class DocumentosExpediente : public ::testing::Test {
 protected:
  void SetUp() override {
    antes_ = ComunF12::VentanasDocumento();
    for (const char* c : {"frmDocTrans", "frmDocMat", "Frmsoltar", "frmDocTramites"}) {
      const QString clase = c;
      ComunF12::VentanasDocumento().Ventanas[clase] = [this, clase]() -> std::shared_ptr<ComunF12::VentanaDocumento> {
        registro << clase;
        return std::make_shared<Documento>(registro, tag, total);
      };
    }
  }
  void TearDown() override { ComunF12::VentanasDocumento() = antes_; }
  QStringList registro;
  QString tag;
  double total = 0;

 private:
  ComunF12::FabricasDocumento antes_;
};

TEST_F(DocumentosExpediente, TheTransferDocumentRecordsItsClassOnceAndPutsTheFeeIntoTheFeesLine) {
  Opciones e;
  ScriptedMessages m;
  Abierto a;
  auto& ed = a.ed;
  ed.ConceptoTasasTransferencia = 1;
  tag = "2";
  total = 45.505;
  ed.DocumentoGestion();
  ASSERT_EQ(registro.size(), 2);
  EXPECT_EQ(registro[1], "modal ExpeSiga=false PantaSiga=false Matricula=1234ABC Expediente=100 CodCli=20");
  EXPECT_EQ(e.valor("SELECT exp_tipodoc FROM Expedien WHERE Exp_num = 100").toInt(), 2);
  EXPECT_EQ(a.v.pantalla.txtTipoDoc, 2);
  EXPECT_TRUE(a.v.pantalla.opciones.gestionNegrita);
  // No line of the concept yet: a new one in the entry frame with the
  // concept's defaults and the fee, the focus on its state, nothing saved
  // until the user confirms it.
  auto& l = a.v.pantalla.lineas;
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 100"), 0);
  EXPECT_TRUE(l.fraLinVisible);
  EXPECT_TRUE(l.nueva);
  EXPECT_EQ(l.campos.concepto, "1");
  EXPECT_DOUBLE_EQ(l.campos.tasa, 45.505);
  EXPECT_DOUBLE_EQ(l.campos.importe, 100.0);
  EXPECT_EQ(l.foco, CampoExp::Estado);
  EXPECT_EQ(a.v.lineas.back(), 100);
  ASSERT_TRUE(ed.GrabaLinea());
  ASSERT_EQ(e.cuenta("linexp WHERE Exp_num = 100"), 1);
  EXPECT_DOUBLE_EQ(e.valor("SELECT Lin_tasa FROM linexp WHERE Exp_num = 100").toDouble(), 45.505);
  EXPECT_DOUBLE_EQ(e.valor("SELECT Lin_limp FROM linexp WHERE Exp_num = 100").toDouble(), 100.0);
  EXPECT_EQ(e.valor("SELECT Lin_lcon FROM linexp WHERE Exp_num = 100").toInt(), 1);
  ed.ModoLinea("B");  // the next new line left
  // The same class again: not written again (the stored value is left as it
  // is); the concept's line comes into the entry with the new fee, stored
  // once confirmed.
  e.bd().execute("UPDATE Expedien SET exp_tipodoc = 9 WHERE Exp_num = 100");
  total = 12.25;
  ed.DocumentoGestion();
  EXPECT_EQ(e.valor("SELECT exp_tipodoc FROM Expedien WHERE Exp_num = 100").toInt(), 9);
  EXPECT_TRUE(l.fraLinVisible);
  EXPECT_FALSE(l.nueva);
  EXPECT_DOUBLE_EQ(l.campos.tasa, 12.25);
  EXPECT_EQ(l.foco, CampoExp::Estado);
  EXPECT_DOUBLE_EQ(e.valor("SELECT Lin_tasa FROM linexp WHERE Exp_num = 100").toDouble(), 45.505);
  ASSERT_TRUE(ed.GrabaLinea());
  ASSERT_EQ(e.cuenta("linexp WHERE Exp_num = 100"), 1);
  EXPECT_DOUBLE_EQ(e.valor("SELECT Lin_tasa FROM linexp WHERE Exp_num = 100").toDouble(), 12.25);
  // A total of 0, or no fees concept: the fees line is not touched.
  total = 0;
  ed.DocumentoGestion();
  total = 30.5;
  ed.ConceptoTasasTransferencia = 0;
  ed.DocumentoGestion();
  EXPECT_DOUBLE_EQ(e.valor("SELECT Lin_tasa FROM linexp WHERE Exp_num = 100").toDouble(), 12.25);
  EXPECT_EQ(registro.count("frmDocTrans"), 4);
  // The form opens the same document with ExpeSiga.
  Abierto f(VarianteExpediente::Formulario_());
  f.ed.DocumentoGestion();
  EXPECT_TRUE(registro.last().startsWith("modal ExpeSiga=true PantaSiga=false")) << registro.last().toStdString();
}

TEST_F(DocumentosExpediente, BlankWindowAndHeaderChecksComeFirst) {
  Opciones e;
  ScriptedMessages m;
  Abierto a;
  auto& ed = a.ed;
  auto& p = a.v.pantalla;
  // Kinds 16 and 18 do not look at the plate: a plate alone opens nothing.
  for (std::uint8_t tipo : {16, 18}) {
    p.txtExpediente.clear();
    p.txtCodCli.clear();
    p.txtMatricula = "1234ABC";
    p.Habilita(CampoCab::txtCodCli, true);
    p.foco = CampoCab::Ninguno;
    ed.TipoGestion = tipo;
    ed.DocumentoGestion();
    EXPECT_TRUE(registro.isEmpty()) << int(tipo);
    EXPECT_EQ(p.foco, CampoCab::txtCodCli);
  }
  EXPECT_TRUE(m.asked().empty());
  // Kind 15 looks at it, so the header checks run: the client is missing.
  ed.TipoGestion = 15;
  m.button(seam::Ok);
  ed.DocumentoGestion();
  EXPECT_TRUE(registro.isEmpty());
  EXPECT_EQ(m.last().text, u("El código de cliente no existe"));
  // A transport card opens modeless with class 0 and writes nothing; its
  // window gives the class back when it closes.
  p.txtExpediente = "100";
  p.txtCodCli = "20";
  e.bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (7, 'TARJETA', 6)");
  p.txtTipo = "7";
  ed.TipoGestion = 6;
  tag = "5";
  ed.DocumentoGestion();
  ASSERT_EQ(registro.size(), 2);
  EXPECT_EQ(registro[0], "Frmsoltar");
  EXPECT_FALSE(registro[1].startsWith("modal"));
  EXPECT_EQ(e.valor("SELECT exp_tipodoc FROM Expedien WHERE Exp_num = 100").toInt(), 0);
  ed.ActulizaBoton(5);
  EXPECT_EQ(e.valor("SELECT exp_tipodoc FROM Expedien WHERE Exp_num = 100").toInt(), 5);
  EXPECT_EQ(p.txtTipoDoc, 5);
  EXPECT_EQ(p.opciones.gestionCaption, u("Tar&J. Trans. <F5>"));
}

TEST(OpcionesExpediente, TheRequiredDocumentsOfTheProcedureType) {
  Opciones e;
  ScriptedMessages m;
  Abierto a;
  auto& p = a.v.pantalla;
  EXPECT_TRUE(p.cmdTipoVisible);  // a stored case file, header locked
  e.bd().execute("UPDATE GestAux SET Ges_Doc = 'DNI' WHERE ges_cod = 5 AND ges_lin = 2");
  a.ed.AbreDocumentosGestion();
  EXPECT_EQ(p.opciones.lstTipo, (QStringList{"DOC", "DNI", "DOC"}));
  EXPECT_TRUE(p.opciones.panelTipoVisible);
  a.ed.CierraDocumentosGestion();
  EXPECT_FALSE(p.opciones.panelTipoVisible);
  // A type without documents leaves the panel as it was.
  p.txtTipo = "6";
  a.ed.AbreDocumentosGestion();
  EXPECT_TRUE(p.opciones.lstTipo.isEmpty());
  EXPECT_FALSE(p.opciones.panelTipoVisible);
}

TEST(OpcionesExpediente, StateSixFillsOrOffersThePresentationDate) {
  Opciones e;
  const QDate hoy = QDate::currentDate();
  struct Caso {
    int alEntrar, estado;
    QDate fecha;
    int respuesta;  // 0: no question
    QDate esperada;
  } casos[] = {
      {0, 6, QDate(), 0, hoy},                                       // empty: today, no question
      {0, 6, hoy.addDays(-3), seam::Yes, hoy},                        // past: asked, Yes
      {3, 6, hoy.addDays(-3), seam::No, hoy.addDays(-3)},             // past: asked, No
      {0, 6, hoy.addDays(2), 0, hoy.addDays(2)},                      // future: nothing
      {6, 6, QDate(), 0, QDate()},                                    // already 6 on entering
      {0, 3, QDate(), 0, QDate()},                                    // another state
  };
  for (const auto& var : {VarianteExpediente::ClasicoG(), VarianteExpediente::Formulario_()}) {
    for (const Caso& c : casos) {
      ScriptedMessages m;
      VistaPrueba v;
      EditorExpediente ed(v, var);
      v.pantalla.Cmbestado = c.alEntrar;
      ed.FocoEstado();
      EXPECT_EQ(v.pantalla.Lblmensa, "Estado del expediente");
      v.pantalla.Cmbestado = c.estado;
      v.pantalla.txtFPres = c.fecha;
      if (c.respuesta) m.button(c.respuesta);
      ed.EnterEstado();
      EXPECT_EQ(v.pantalla.txtFPres, c.esperada) << c.alEntrar << " " << c.fecha.toString().toStdString();
      ASSERT_EQ(m.asked().size(), c.respuesta ? 1u : 0u);
      if (c.respuesta) {
        EXPECT_EQ(m.last().text, u("¿Actualizamos la fecha de presentación?"));
      }
      // Enter always moves on.
      EXPECT_EQ(v.pantalla.foco, CampoCab::Cmbestado);
      EXPECT_EQ(v.pantalla.mueveFoco, casefiles::PantallaExpediente::Mueve::Siguiente);
    }
  }
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG());
  ed.FocoEstadoLinea();
  EXPECT_EQ(v.pantalla.Lblmensa, "Estado del concepto");
  EXPECT_EQ(casefiles::EstadosExpediente()[4], "4 - Impedimento ");
  EXPECT_EQ(casefiles::EstadosExpediente()[6], u("6 - Documentación en Admon"));
}

TEST(OpcionesExpediente, ThreeMandateClicksWriteThriceAndComeBack) {
  Opciones e;
  const QString blancos(10, ' ');
  for (const auto& var : {VarianteExpediente::ClasicoG(), VarianteExpediente::Formulario_()}) {
    ScriptedMessages m;
    e.bd().execute("UPDATE Expedien SET Exp_EstadoMandato = NULL WHERE Exp_num = 100");
    Abierto a(var);
    const auto& o = a.v.pantalla.opciones;
    EXPECT_TRUE(a.v.pantalla.cmdMandatoVisible);  // the form shows it too
    EXPECT_EQ(o.mandatoCaption, blancos + "MANDATO" + blancos + "Pendiente de firma");
    EXPECT_EQ(o.mandatoColor, 255u);
    // No: nothing changes.
    m.button(seam::No);
    a.ed.ClickMandato();
    EXPECT_EQ(m.last().text, u("¿Está seguro de cambiar el estado del Mandato a: \r\nPendiente de recibir?"));
    EXPECT_TRUE(e.valor("SELECT Exp_EstadoMandato FROM Expedien WHERE Exp_num = 100").isNull());
    const std::tuple<int, QString, quint32> pasos[] = {
        {1, blancos + "MANDATO" + blancos + "Pendiente de recibir", 32768u},
        {2, "MANDATO Recibido", 12582912u},
        {0, blancos + "MANDATO" + blancos + "Pendiente de firma", 255u}};
    for (const auto& [estado, caption, color] : pasos) {
      m.button(seam::Yes);
      a.ed.ClickMandato();
      EXPECT_EQ(e.valor("SELECT Exp_EstadoMandato FROM Expedien WHERE Exp_num = 100").toInt(), estado);
      EXPECT_EQ(a.v.pantalla.txtEstadoMandato, QString::number(estado));
      EXPECT_EQ(o.mandatoCaption, caption);
      EXPECT_EQ(o.mandatoColor, color);
    }
    EXPECT_EQ(m.asked().size(), 4u);
  }
  // A value outside the cycle: no caption, the colour stays.
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG());
  ed.MuestraEstadoMandato("1");
  ed.MuestraEstadoMandato("7");
  EXPECT_TRUE(ed.P().opciones.mandatoCaption.isEmpty());
  EXPECT_EQ(ed.P().opciones.mandatoColor, 32768u);
  EXPECT_TRUE(ed.P().cmdMandatoVisible);
}

// Two windows on one case file: the second one's click, asked on the state
// it loaded, finds the state moved on and writes nothing.
TEST(OpcionesExpediente, TwoWindowsOnOneCaseFileDoNotSkipAMandateState) {
  Opciones e;
  ScriptedMessages m;
  Abierto a, b;
  m.button(seam::Yes);
  a.ed.ClickMandato();
  EXPECT_EQ(e.valor("SELECT Exp_EstadoMandato FROM Expedien WHERE Exp_num = 100").toInt(), 1);
  m.button(seam::Yes).button(seam::Ok);
  b.ed.ClickMandato();  // asked "Pendiente de recibir" on the state 0 it showed
  EXPECT_EQ(m.last().text, EditorExpediente::TextoMandatoCambiado());
  EXPECT_EQ(e.valor("SELECT Exp_EstadoMandato FROM Expedien WHERE Exp_num = 100").toInt(), 1);
  EXPECT_EQ(b.v.pantalla.txtEstadoMandato, "1");
  EXPECT_EQ(b.v.pantalla.opciones.mandatoCaption, QString(10, ' ') + "MANDATO" + QString(10, ' ') + "Pendiente de recibir");
  // Now it moves on from what is stored.
  m.button(seam::Yes);
  b.ed.ClickMandato();
  EXPECT_EQ(m.last().text, u("¿Está seguro de cambiar el estado del Mandato a: \r\nRecibido?"));
  EXPECT_EQ(e.valor("SELECT Exp_EstadoMandato FROM Expedien WHERE Exp_num = 100").toInt(), 2);
}

// The case file deleted at another workstation since the window loaded it:
// the click is refused naming it, nothing written, the button as it was.
TEST(OpcionesExpediente, AMandateClickOnACaseFileDeletedMeanwhileWritesNothing) {
  Opciones e;
  ScriptedMessages m;
  Abierto a;
  const QString antes = a.v.pantalla.txtEstadoMandato;
  e.bd().execute("DELETE FROM Expedien WHERE Exp_num = 100");
  m.button(seam::Yes).button(seam::Ok);
  a.ed.ClickMandato();
  EXPECT_EQ(m.last().text, EditorExpediente::TextoExpedienteDesaparecido("100"));
  EXPECT_EQ(e.valor("SELECT COUNT(*) FROM Expedien WHERE Exp_num = 100").toInt(), 0);
  EXPECT_EQ(a.v.pantalla.txtEstadoMandato, antes);
}

TEST(OpcionesExpediente, AFailedMandateWriteLeavesTheButtonAsItWas) {
  Opciones e;
  e.bd().execute("UPDATE Expedien SET Exp_EstadoMandato = 1 WHERE Exp_num = 100");
  for (const auto& var : {VarianteExpediente::ClasicoG(), VarianteExpediente::Formulario_()}) {
    ScriptedMessages m;
    Abierto a(var);
    const QString antes = a.v.pantalla.opciones.mandatoCaption;
    e.bd().execute("ALTER TABLE Expedien RENAME TO ExpedienFuera");
    m.button(seam::Yes).button(seam::Ok);
    a.ed.ClickMandato();
    e.bd().execute("ALTER TABLE ExpedienFuera RENAME TO Expedien");
    ASSERT_EQ(m.asked().size(), 2u);
    EXPECT_TRUE(m.last().text.contains("\r\n"));
    EXPECT_EQ(a.v.pantalla.txtEstadoMandato, "1");
    EXPECT_EQ(a.v.pantalla.opciones.mandatoCaption, antes);
    EXPECT_EQ(e.valor("SELECT Exp_EstadoMandato FROM Expedien WHERE Exp_num = 100").toInt(), 1);
  }
}

}  // namespace
