// A transfer of the demo office, from a fresh installation with no hand
// edit, on the engine of the suite: the program started and the demo company
// opened from the chooser by Enter, a case file of the demo's transfer
// procedure with its default concepts (fee control on), its transfer
// document saved with the shipped tax offices, its platform file, its
// totals, its invoice in the working year, and its e-invoice valid against
// the schema.

#include "app/Arranque.h"

#include "casefiles/lines/DetExpLogica.h"
#include "einvoice/EsquemaDuderea.h"
#include "einvoice/FrmGDudereaELogica.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/ModExpeDuderea.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/EDuderea.h"
#include "invoicing/window/Frmduderea.h"
#include "paths/Paths.h"
#include "startup/FElegirEmpresa.h"
#include "foundation/Mod620.h"
#include "ini/Ficini.h"
#include "output/Fdf.h"
#include "startup/Configuracion.h"
#include "traffic/platform/MExpGestTransXml.h"
#include "traffic/transfers/frmDocTrans.h"
#include "ui/controls/TnControl.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"
#include "startup/OficinaPrueba.h"
#include "startup/Recientes.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

namespace {

void espera() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void tecla(QWidget* w, int key) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &r);
}

}  // namespace

TEST(CadenaTrafico, UnaTransferenciaDeLaOficinaDemoHastaSuDudereaElectronica) {
  QTemporaryDir raiz;
  testing_support::TestServer servidor;
  oficina_prueba::InstalaDemo(raiz, servidor, "001;Usuario;0");
  if (HasFatalFailure()) return;
  const Duderea::VentanasDuderea previas = Duderea::AperturasDuderea();
  arranque::InstalaVentanas();
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  MMain::Main();
  espera();
  QPointer<Frmini1> w = Frmini1::Instancia();
  ASSERT_TRUE(w);
  FElegirEmpresa* elige = FElegirEmpresa::Instancia();
  ASSERT_TRUE(elige);
  tecla(elige->Filtro(0), Qt::Key_Return);
  espera();
  ASSERT_TRUE(Frmduderea::Instancia());
  ASSERT_EQ(MMain::CodEmpresa, 1);

  db::Connection& c = MMain::ConexionBDEmpresa();
  // The demo's transfer procedure and its default concepts: the fee and the
  // fees of the firm.
  ASSERT_EQ(c.query("SELECT Ges_Tipo FROM Gestiones WHERE Ges_cod = 1")->value(0).toInt(), 1);
  const QDate fecha(2021, 6, 1);
  c.execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_TVeh) VALUES ('1234BCD', 'SEAT', "
            "'IBIZA 1.0 TSI STYLE', 1)");
  c.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_Serie, Exp_ges, Exp_age, Exp_cli, Exp_clic, "
            "Exp_ref, Exp_ini, Exp_CAviso, Exp_des) VALUES (1, 0, 'G', '01', 1, 5, 1, 1, '1234BCD', ?, 0, "
            "'TRANSFERENCIA SEAT IBIZA')",
            {QDateTime(fecha, QTime(0, 0))});
  int lin = 0;
  for (auto rs = c.query("SELECT Conceexp.Cexp_cod, Cexp_des, CExp_Imp, CExp_Tasa, Cexp_Iva FROM GestAux INNER JOIN "
                         "Conceexp ON GestAux.Ges_Conce = Conceexp.Cexp_cod WHERE Ges_cod = 1 ORDER BY ges_lin");
       !rs->eof(); rs->moveNext()) {
    // The firm's fee as the user types it over the concept's: a half cent of VAT.
    const double importe = rs->value(2).toDouble() > 0 ? 120.50 : 0;
    c.execute("INSERT INTO linexp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_lfac, Lin_lest, "
              "Lin_tasa, Lin_cage, Lin_ECta, lin_Tiempo, lin_Iva, lin_Ret) VALUES (1,?,?,?,?,?,'S','0',?,0,'N',0,?,'N')",
              {++lin, QDateTime(fecha, QTime(0, 0)), rs->value(0), rs->value(1), importe, rs->value(3), rs->value(4)});
  }
  ASSERT_EQ(lin, 2);

  // Its transfer document, saved with the tax offices the installation ships.
  {
    frmDocTrans t;
    t.PonMiembro("ExpeSiga", false);
    t.PonMiembro("PantaSiga", true);
    t.PonMiembro("Matricula", "1234BCD");
    t.PonMiembro("Expediente", 1);
    t.PonMiembro("CodCli", 1);
    t.Carga();
    t.show();
    ASSERT_TRUE(t.PrimeraActivacion());
    espera();
    t.txtCProv->setText("28");
    t.txtCAdmon->setText("28");
    t.txtCDeleg->setText("600");
    t.txtValor->setValue(16900);
    t.txtVTasa->setValue(11830);
    t.txtNComp->setText("22222222J");  // the seller: the demo's second client
    msg.clear();
    const bool grabado = t.Graba();
    QStringList preguntas;
    for (const seam::Request& r : msg.asked()) preguntas << r.text;
    ASSERT_TRUE(grabado) << preguntas.join(" | ").toStdString();
    auto rs = c.query("SELECT Trans_CAdmon, Trans_DAdmon, Trans_CDeleg, Trans_DDeleg, Trans_Jef FROM DocTrans "
                      "WHERE Trans_Exp = 1 AND Trans_Ref = '1234BCD'");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).toString().trimmed(), "28");
    EXPECT_EQ(rs->value(1).toString(), "MADRID");
    EXPECT_EQ(rs->value(2).toString().trimmed(), "600");
    EXPECT_EQ(rs->value(3).toString(), QString::fromUtf8("DELEGACIÓN DE MADRID"));
    EXPECT_EQ(rs->value(4).toString(), "MADRID");
    for (const QString& p : preguntas)
      EXPECT_FALSE(p.startsWith("No existe") || p.startsWith("No existen datos")) << p.toStdString();
    // Printed from its template: the form filled with the document's values.
    QStringList abiertos;
    const auto abre = ModRutPdf::AbreDocumento();
    ModRutPdf::AbreDocumento() = [&](const QString& r) { abiertos << r; };
    msg.clear();
    t.Imprime();
    ModRutPdf::AbreDocumento() = abre;
    ASSERT_EQ(abiertos.size(), 1) << (msg.asked().empty() ? std::string() : msg.last().text.toStdString());
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(abiertos[0]).constData());
    QPDFAcroFormDocumentHelper af(pdf);
    QStringList valores;
    for (auto& campo : af.getFormFields()) valores << QString::fromStdString(campo.getValueAsString());
    EXPECT_TRUE(valores.contains("1234BCD")) << valores.join("|").toStdString();
    EXPECT_TRUE(valores.join("|").contains("22222222J")) << valores.join("|").toStdString();
  }

  // The platform file of the transfer, marked on the export desk by this
  // workstation: well formed, with the values typed.
  {
    c.execute("UPDATE DocTrans SET Trans_Tasa = 'F1234567890' WHERE Trans_Exp = 1");
    c.execute("UPDATE Expedien SET Marca = 1, MarcaSiga = -1, Usu = ? WHERE Exp_num = 1", {MMain::NomEquipoLimpio});
    const Mod620::Consulta q = Mod620::SeleccionaTransferencias(0, 0, {}, {}, true);
    auto sel = c.query(q.sql, q.parametros);
    ASSERT_FALSE(sel->eof());
    // The software developer's tax number is configuration of the
    // installation the maker sets (the installer has no value for it).
    QString mensaje;
    QTemporaryDir carpeta;
    const QString ajustes = Configuracion::IniTorBase(MMain::CarpetaBase(MMain::CarpetaPrograma()));
    ASSERT_TRUE(Ficini::GrabarValorIni(Configuracion::Seccion::Plataforma, Configuracion::Clave::NifDesarrollador,
                                       "B00000000", ajustes));
    const QString fichero = MExpGestTrans::ExportaTransferencias(*sel, mensaje, "12345678Z", "GESTORIA DEMO", "123",
                                                                 "28", "MADRID", carpeta.path());
    ASSERT_FALSE(fichero.isEmpty()) << msg.last().text.toStdString();
    QFile x(fichero);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    const QByteArray contenido = x.readAll();
    QXmlStreamReader lector(contenido);
    while (!lector.atEnd()) lector.readNext();
    ASSERT_FALSE(lector.hasError()) << lector.errorString().toStdString() << "\n" << contenido.left(2000).toStdString();
    EXPECT_TRUE(contenido.contains("1234BCD"));
    EXPECT_TRUE(contenido.contains("F1234567890"));
    EXPECT_TRUE(contenido.contains("22222222J"));
    EXPECT_EQ(c.query("SELECT Trans_Estado FROM DocTrans WHERE Trans_Exp = 1")->value(0).toString().trimmed(), "E");
  }

  // The case file's totals are those its invoice will carry.
  casefiles::DetExpLogica d;
  d.CargarDatos(1);
  EXPECT_DOUBLE_EQ(d.Totales.importe, 120.50);
  EXPECT_DOUBLE_EQ(d.Totales.tasas, 55.70);
  EXPECT_DOUBLE_EQ(d.Totales.iva, 25.31);
  EXPECT_DOUBLE_EQ(d.Totales.total, 201.51);

  // The invoice, in the working year, of the lines marked pending as the
  // case-file window marks them.
  c.execute("UPDATE linexp SET lin_lest = '1' WHERE exp_num = 1 AND lin_lest = '0' AND Lin_lfac = 'S'");
  QStringList avisos;
  ASSERT_EQ(ModExpe::DudereaExpediente(1, fecha, false, 0, 0, MMain::TipoExpediente, 2021, 0, "01", false, &avisos),
            ModExpe::Resultado::Dudereado)
      << avisos.join("\n").toStdString() << (msg.asked().empty() ? std::string() : msg.last().text.toStdString());
  auto f = c.query("SELECT Fac_cod, Fac_tot, fac_cuo21 FROM CabFac WHERE Ejer = 2021 AND Serie = '01' AND Fac_Exp = 1");
  ASSERT_FALSE(f->eof());
  const int numero = f->value(0).toInt();
  EXPECT_NEAR(f->value(1).toDouble(), 201.51, 0.001);
  EXPECT_DOUBLE_EQ(TorRCom::Redondea(f->value(2).toDouble(), 2), 25.31);  // the quota as the invoice rounds it
  EXPECT_EQ(c.query("SELECT Exp_est FROM Expedien WHERE Exp_num = 1")->value(0).toInt(), 2);

  // Its e-invoice: valid, the fee outside the tax, no equivalence surcharge.
  FrmGDudereaELogica e;
  e.Carga();
  e.ImprimeSql("F", 4, 0, "1", "999999", "01", "01/01/2021", "31/12/2021", "0", "", "", false);
  const QString nombre = QStringLiteral("eDuderea_1_G3_2021_01_%1.xml").arg(numero, 5, 10, QChar('0'));
  const QString ruta = QDir(Duderea::CarpetaEDuderea()).filePath(nombre);
  ASSERT_TRUE(QFile::exists(ruta)) << QDir(Duderea::CarpetaEDuderea()).entryList(QDir::Files).join(",").toStdString()
                                   << " " << msg.last().text.toStdString();
  EXPECT_TRUE(ValidadorDuderea().Valida(ruta).isEmpty()) << ValidadorDuderea().Valida(ruta).toStdString();
  QFile x(ruta);
  ASSERT_TRUE(x.open(QIODevice::ReadOnly));
  const QByteArray xml = x.readAll();
  EXPECT_TRUE(xml.contains("201.51")) << xml.left(4000).toStdString();
  EXPECT_TRUE(xml.contains("25.31"));
  EXPECT_FALSE(xml.contains("EquivalenceSurcharge")) << xml.left(4000).toStdString();

  Duderea::AperturasDuderea() = previas;
  delete w.data();
  ComunF::EstableceAlmacenRecientes({});
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  oficina_prueba::reiniciaEstado();
  paths::setRoot({});
}
