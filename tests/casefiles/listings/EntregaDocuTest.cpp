// The delivery of documentation and its certified-mail list: the selection
// (states 0 and 6 never), the marks, the buttons with collaborator 0, the INI
// keys of the person who received it, the note lines byte for byte, a
// delivery date that is no date recording nothing, the list read back from
// the sheet's XML, the file names in order, and two workstations delivering
// at once.

#include "ListadosPrueba.h"
#include "casefiles/listings/frmEntregaDocu.h"
#include "ini/Ficini.h"
#include "invoicing/mailing/ZipPrueba.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using casefiles::entrega::EntregaDocuLogica;
using testing_support::ScriptedMessages;

QString u(const char* s) { return QString::fromUtf8(s); }

// March 2021 and case file 9 (collaborator 31, client 21, state 1, 20/03/2021).
struct Entrega : listados_prueba::ConInformes {
  Entrega() {
    expediente(9, "NUEVE", 1, 21, 21, 31, 1, QDate(2021, 3, 20), QVariant(), "1234ABC");
    l.C().txtFInicio = QDate(2021, 3, 1);
    l.C().txtFFin = QDate(2021, 3, 31);
    l.C().txtFEntrega = QDate(2021, 3, 15);
    l.Abre = [this](const QString& f) {
      abiertos << f;
      return true;
    };
  }
  QString nota(int exp) { return valor("SELECT Not_tex FROM Notas WHERE Exp_num = ?", {exp}).toString(); }
  QStringList marcas() {
    return columna("SELECT " + db::concat({"CAST(NExp AS NVARCHAR(5))", "':'", "CAST(Marca AS NVARCHAR(5))"}) +
                   " FROM PC01EntregaDocu ORDER BY NExp");
  }
  // The template in the data folder.
  void plantilla() {
    MMain::RutaInf = raiz.filePath("datos");
    QDir().mkpath(MMain::RutaInf + "/Plantillas");
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/tests/casefiles/datos/PlantillaCorreos.xls",
                            MMain::RutaInf + "/Plantillas/PlantillaCorreos.xls"));
  }
  EntregaDocuLogica l{QDate(2021, 3, 31)};
  QStringList abiertos;
};

}  // namespace

TEST(EntregaDocumentacion, SelectsTheCaseFilesMarkedAndSetsTheButtons) {
  Entrega e;
  ScriptedMessages msgs;
  EntregaDocuLogica hoy(QDate(2021, 3, 31));
  EXPECT_EQ(hoy.C().txtFInicio, QDate(2021, 3, 16));
  EXPECT_EQ(hoy.C().txtFFin, QDate(2021, 3, 31));
  EXPECT_EQ(hoy.C().txtExpeFin, "999999999");
  EXPECT_EQ(hoy.C().txtColaborador, "0");
  EXPECT_TRUE(hoy.C().chkNotaEntrega);
  // Collaborator 0: every collaborator; 2 (state 0) and 3 (state 6) never,
  // 6 has no register entry, 7 and 8 lie outside March.
  ASSERT_TRUE(e.l.ConfirmaColaborador());
  EXPECT_EQ(e.l.C().txtNomColaborador, "Todos");
  EXPECT_FALSE(e.l.C().entregadoActivo);
  EXPECT_EQ(casefiles::entrega::Tabla(), "PC01EntregaDocu");
  EXPECT_EQ(e.marcas(), QStringList({"1:1", "4:1", "5:1", "9:1"}));
  EXPECT_FALSE(e.l.C().Cmdaceptar);
  EXPECT_FALSE(e.l.C().cmdImprimir);
  EXPECT_TRUE(e.l.C().cmdCorreos);
  // A start date equal to either limit is included.
  e.l.C().txtFInicio = QDate(2021, 3, 4);
  e.l.C().txtFFin = QDate(2021, 3, 20);
  EXPECT_EQ(e.l.CargaExpedientes(), 3);
  // A collaborator: the name, the buttons; nothing selected: all off.
  e.l.C().txtColaborador = "31";
  ASSERT_TRUE(e.l.ConfirmaColaborador());
  EXPECT_EQ(e.l.C().txtNomColaborador.simplified(), "AGENTE TREINTAYUNO BEA");
  EXPECT_EQ(e.marcas(), QStringList({"4:1", "9:1"}));
  EXPECT_TRUE(e.l.C().Cmdaceptar && e.l.C().cmdImprimir && e.l.C().cmdCorreos);
  e.l.C().txtExpeIni = "100";
  EXPECT_EQ(e.l.CargaExpedientes(), 0);
  EXPECT_FALSE(e.l.C().Cmdaceptar || e.l.C().cmdImprimir || e.l.C().cmdCorreos);
  // The range checks and their messages; the table stays as it was.
  e.l.C().txtExpeFin = "5";
  msgs.button(seam::Ok);
  EXPECT_EQ(e.l.CargaExpedientes(), -1);
  EXPECT_EQ(msgs.last().text, u("El Nº de expediente inicial no puede ser mayor que el Nº de expediente final "));
  e.l.C().txtExpeIni = "1";
  e.l.C().txtFInicio = QDate();
  msgs.button(seam::Ok);
  EXPECT_EQ(e.l.CargaExpedientes(), -1);
  EXPECT_EQ(msgs.last().text, u("Revise las fechas de inicio y fin tienen valores incorrectos."));
  e.l.C().txtFInicio = QDate(2021, 4, 1);
  msgs.button(seam::Ok);
  EXPECT_EQ(e.l.CargaExpedientes(), -1);
  EXPECT_EQ(msgs.last().text, u("La Fecha de inicio no puede ser mayor que la fecha final "));
  EXPECT_EQ(e.l.C().foco, casefiles::entrega::Campos::FInicio);
  // A code that is no collaborator empties the field.
  e.l.C().txtColaborador = "20";
  EXPECT_FALSE(e.l.ValidaCampos(0, false));
  EXPECT_TRUE(e.l.C().txtColaborador.isEmpty());
}

TEST(EntregaDocumentacion, MarksOneRowAllRowsAndMinusOneCountsAsMarked) {
  Entrega e;
  ScriptedMessages msgs;
  ASSERT_GE(e.l.CargaExpedientes(), 0);
  e.l.MarcaFila(4);
  EXPECT_EQ(e.marcas(), QStringList({"1:1", "4:0", "5:1", "9:1"}));
  e.l.MarcaFila(4);
  EXPECT_EQ(e.marcas(), QStringList({"1:1", "4:1", "5:1", "9:1"}));
  e.l.C().cmdMarcar = false;
  e.l.MarcaTodas();
  EXPECT_EQ(e.l.RotuloMarcar(), "Mar&car todos");
  EXPECT_FALSE(e.l.HayMarcadas());
  e.l.C().cmdMarcar = true;
  e.l.MarcaTodas();
  EXPECT_EQ(e.l.RotuloMarcar(), "Desmar&car todos");
  EXPECT_EQ(e.marcas(), QStringList({"1:-1", "4:-1", "5:-1", "9:-1"}));
  e.l.MarcaFila(5);  // -1 -> 0
  EXPECT_EQ(e.marcas(), QStringList({"1:-1", "4:-1", "5:0", "9:-1"}));
  // A delivery treats -1 as marked: the list and the notes, byte for byte.
  e.l.C().txtColaborador = "0";
  ASSERT_TRUE(e.l.RegistraEntrega(false));
  EXPECT_EQ(e.informes.Informe(), "lEntregaDocu.rpt");
  const QString texto = e.informes.Texto().simplified();
  for (const char* t : {"ENTREGA DE DOCUMENTACIÓN", "Colaborador: Todos", "Fecha entrega: 15/03/2021",
                        "CLIENTE VEINTE CARLOS", "TALLERES OURENSE SL", "Total expedientes entregados: 3"})
    EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains("PRINCIPAL EVA"));
  EXPECT_EQ(e.nota(1), u("Primera nota\r\n*** Documentación entregada el día 15/03/2021\r\n"));
  EXPECT_EQ(e.nota(4), u("*** Documentación entregada el día 15/03/2021\r\n"));
  EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 5"), 0);
}

// "Pantalla" before any list was made on this workstation: nothing to
// deliver, said as such (not the database's missing table).
TEST(EntregaDocumentacion, DeliveringBeforeAnyListSaysThereIsNothing) {
  Entrega e;
  ScriptedMessages msgs;
  const QString tabla = casefiles::entrega::Tabla();
  if (MMain::ConexionBDEmpresa().tableExists(tabla)) MMain::ConexionBDEmpresa().execute("DROP TABLE " + tabla);
  msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.RegistraEntrega(true));
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, u("No existen datos para realizar la entrega."));
  EXPECT_TRUE(e.informes.Informe().isEmpty());
}

TEST(EntregaDocumentacion, TheReceiverIsRememberedPerCollaboratorAndTheNifChecked) {
  Entrega e;
  ScriptedMessages msgs;
  EXPECT_EQ(casefiles::entrega::ClaveNif(12, 345), "12Nif345");
  EXPECT_EQ(casefiles::entrega::ClaveNombre(12, 345), "12Nombre345");
  // A tax number of eight digits gets its letter; the name comes from the register.
  e.persona("12345678Z", "GARCIA", "LOPEZ", "PEPE");
  e.l.C().txtNifEntrega = "12345678";
  ASSERT_TRUE(e.l.ValidaCampos(3, false));
  EXPECT_EQ(e.l.C().txtNifEntrega, "12345678Z");
  EXPECT_EQ(e.l.C().txtNomEntrega.simplified(), "GARCIA LOPEZ PEPE");
  // Not valid: the question; No empties it, Yes keeps it.
  e.l.C().txtNifEntrega = "12345678A";
  msgs.button(seam::No);
  EXPECT_FALSE(e.l.ValidaCampos(3, false));
  EXPECT_EQ(msgs.last().text, u("El NIF escrito no es Válido ¿Desea continuar de todas formas?"));
  EXPECT_TRUE(e.l.C().txtNifEntrega.isEmpty());
  e.l.C().txtNifEntrega = "12345678A";
  msgs.button(seam::Yes);
  EXPECT_TRUE(e.l.ValidaCampos(3, false));
  EXPECT_EQ(e.l.C().txtNifEntrega, "12345678A");
  // Company 12, collaborator 345: the keys written even when nothing is
  // marked, and read back when the collaborator is confirmed.
  MMain::CodEmpresa = 12;
  e.alta(345, "31000000B", 1);
  e.l.C().txtColaborador = "345";
  e.l.C().txtNifEntrega = "12345678Z";
  e.l.C().txtNomEntrega = "PEPE PEREZ";
  e.l.CargaExpedientes();
  msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.RegistraEntrega(true));
  EXPECT_EQ(msgs.last().text, u("No existen datos para realizar la entrega."));
  const QString ini = Configuracion::ZerorivuIni;
  EXPECT_EQ(Ficini::LeerValorIni("EntregaDocumentacion", "12Nif345", ini), "12345678Z");
  EXPECT_EQ(Ficini::LeerValorIni("EntregaDocumentacion", "12Nombre345", ini), "PEPE PEREZ");
  e.l.C().txtNifEntrega.clear();
  e.l.C().txtNomEntrega.clear();
  ASSERT_TRUE(e.l.ConfirmaColaborador());
  EXPECT_TRUE(e.l.C().entregadoActivo);
  EXPECT_EQ(e.l.C().txtNifEntrega, "12345678Z");
  EXPECT_EQ(e.l.C().txtNomEntrega, "PEPE PEREZ");
  MMain::CodEmpresa = 7;
}

TEST(EntregaDocumentacion, TheNoteLineAndADeliveryDateThatIsNoDate) {
  Entrega e;
  ScriptedMessages msgs;
  using casefiles::entrega::LineaNota;
  EXPECT_EQ(LineaNota("12345678Z", "PEPE", QDate(2021, 3, 15), false),
            u("*** Documentación entregada el día 15/03/2021 a PEPE con Dni 12345678Z\r\n"));
  EXPECT_EQ(LineaNota("", "PEPE", QDate(2021, 3, 15), true),
            u("*** Documentación enviada por correo certificado el día 15/03/2021 a PEPE con Dni \r\n"));
  EXPECT_EQ(LineaNota("", "", QDate(2021, 3, 15), false), u("*** Documentación entregada el día 15/03/2021\r\n"));
  e.l.C().txtColaborador = "31";
  ASSERT_TRUE(e.l.ConfirmaColaborador());
  e.l.C().txtNifEntrega = "12345678Z";
  e.l.C().txtNomEntrega = "O'BRIEN";
  e.l.C().txtFEntrega = QDate();
  msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.RegistraEntrega(false));
  EXPECT_EQ(msgs.last().text, u("La fecha de entrega no es correcta."));
  EXPECT_EQ(e.cuenta("Notas"), 1);
  EXPECT_TRUE(Ficini::LeerValorIni("EntregaDocumentacion", "7Nif31", Configuracion::ZerorivuIni).isEmpty());
  e.l.C().txtFEntrega = QDate(2021, 3, 15);
  ASSERT_TRUE(e.l.RegistraEntrega(false));
  EXPECT_EQ(e.nota(9), u("*** Documentación entregada el día 15/03/2021 a O'BRIEN con Dni 12345678Z\r\n"));
  // Without the box no note, and the list is still printed.
  e.l.C().chkNotaEntrega = false;
  ASSERT_TRUE(e.l.RegistraEntrega(false));
  EXPECT_EQ(e.cuenta("Notas"), 3);
}

// A case file of the list deleted at another workstation since the list was
// made, gone for good or its number given to the next case file (of another
// client, opened another day, or of the same client the same day: only its
// identity tells it apart), gets no notes under its number; the others get
// theirs. One corrected meanwhile (its client, its opening date) is the same
// case file and gets its notes.
TEST(EntregaDocumentacion, ACaseFileDeletedSinceTheListWasMadeGetsNoNotes) {
  const struct {
    int cliente;
    QDate apertura;
  } recreados[] = {{0, {}}, {22, QDate(2021, 3, 21)}, {21, QDate(2021, 3, 22)}, {21, QDate(2021, 3, 21)}};
  // Case file 10 of client 21 joins collaborator 31's list.
  const auto listaConElDiez = [](Entrega& e) {
    e.expediente(10, "DIEZ", 1, 21, 21, 31, 1, QDate(2021, 3, 21), QVariant(), "5678BCD");
    e.l.C().txtColaborador = "31";
    ASSERT_TRUE(e.l.ConfirmaColaborador());
  };
  // The list delivered to PEPE.
  const auto entregaAPepe = [](Entrega& e) {
    e.l.C().txtNifEntrega = "12345678Z";
    e.l.C().txtNomEntrega = "PEPE";
    ASSERT_TRUE(e.l.RegistraEntrega(false));
  };
  for (const auto& k : recreados) {
    SCOPED_TRACE(k.cliente);
    Entrega e;
    ScriptedMessages msgs;
    msgs.allowUnscripted();
    ASSERT_NO_FATAL_FAILURE(listaConElDiez(e));
    EXPECT_EQ(e.marcas(), QStringList({"4:1", "9:1", "10:1"}));
    e.bd().execute("DELETE FROM Expedien WHERE Exp_num = 10");
    if (k.cliente != 0) e.expediente(10, "OTRO", 1, k.cliente, k.cliente, 31, 1, k.apertura, QVariant(), "9999ZZZ");
    ASSERT_NO_FATAL_FAILURE(entregaAPepe(e));
    EXPECT_EQ(e.nota(9), u("*** Documentación entregada el día 15/03/2021 a PEPE con Dni 12345678Z\r\n"));
    EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 10"), 0);
  }
  const std::pair<const char*, QVariant> correcciones[] = {{"UPDATE Expedien SET Exp_cli = ? WHERE Exp_num = 10", 22},
                                                         {"UPDATE Expedien SET Exp_ini = ? WHERE Exp_num = 10",
                                                          QDate(2021, 3, 22)}};
  for (const auto& [corrige, valor] : correcciones) {
    SCOPED_TRACE(corrige);
    Entrega e;
    ScriptedMessages msgs;
    msgs.allowUnscripted();
    ASSERT_NO_FATAL_FAILURE(listaConElDiez(e));
    e.bd().execute(corrige, {valor});
    ASSERT_NO_FATAL_FAILURE(entregaAPepe(e));
    EXPECT_EQ(e.nota(10), u("*** Documentación entregada el día 15/03/2021 a PEPE con Dni 12345678Z\r\n"));
  }
}

TEST(EntregaDocumentacion, TheCertifiedListReadBackFromTheSheet) {
  Entrega e;
  ScriptedMessages msgs;
  e.plantilla();
  ASSERT_GE(e.l.CargaExpedientes(), 0);  // 1, 4, 5 (no principal address) and 9
  msgs.button(seam::Ok);
  ASSERT_TRUE(e.l.GeneraEnvioCorreos());
  const QString primero = u("C:\\Tornalw\\EnvioCorreos.xlsx");
  EXPECT_EQ(e.l.UltimoFichero(), primero);
  EXPECT_EQ(msgs.last().text, u("Se ha generado el fichero: ") + primero);
  ASSERT_EQ(e.abiertos.size(), 1);
  const QString libro = paths::local(primero);
  EXPECT_EQ(e.abiertos[0], libro);
  const auto c = zip_prueba::Celdas(libro);
  // The template's cells stay; three rows C, R, F with bultos 1, 2, 3.
  EXPECT_EQ(c.value("A1"), u("Posición"));
  EXPECT_EQ(c.value("GD1"), "Fin De registro");
  EXPECT_EQ(c.value("A40"), "Plantilla de envios");
  EXPECT_EQ(c.value("A2"), "C");
  EXPECT_EQ(c.value("A3"), "R");
  EXPECT_EQ(c.value("A4"), "F");
  EXPECT_FALSE(c.contains("A5"));
  for (int f : {2, 3, 4}) {
    const QString r = QString::number(f);
    EXPECT_EQ(c.value("B" + r), "2018v002");
    EXPECT_EQ(c.value("C" + r), "S0003");
    EXPECT_EQ(c.value("N" + r), "1");
    EXPECT_EQ(c.value("O" + r), QString::number(f - 1));
    EXPECT_EQ(c.value("AX" + r), "50");
    EXPECT_EQ(c.value("GD" + r), "E");
    EXPECT_EQ(c.value("AC" + r), "");  // Portal
  }
  EXPECT_EQ(c.value("AU2"), "1");
  EXPECT_EQ(c.value("S2"), "CARLOS");
  EXPECT_EQ(c.value("T2"), "CLIENTE");
  EXPECT_EQ(c.value("W2"), "");
  EXPECT_EQ(c.value("Z2"), "CL MAYOR");
  EXPECT_EQ(c.value("AI2"), "OURENSE");
  EXPECT_EQ(c.value("AJ2"), "32001");
  // The company addressee: its name under "Empresa", "Apellido 1" empty.
  EXPECT_EQ(c.value("AU3"), "4");
  EXPECT_EQ(c.value("W3"), "TALLERES OURENSE SL");
  EXPECT_EQ(c.value("T3"), "");
  EXPECT_EQ(c.value("AU4"), "9");
  EXPECT_EQ(c.value("W4"), "");
  // Numbers are numbers: no shared-string type on N and AX.
  const QByteArray hoja = zip_prueba::Entrada_(libro, "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(hoja.contains("<c r=\"N2\" s=\"0\"><v>1</v>") || hoja.contains("<c r=\"N2\"><v>1</v>"))
      << hoja.left(400).toStdString();
  // The certified note only for the case files that got a row.
  EXPECT_EQ(e.nota(4), u("*** Documentación enviada por correo certificado el día 15/03/2021\r\n"));
  EXPECT_EQ(e.nota(9), u("*** Documentación enviada por correo certificado el día 15/03/2021\r\n"));
  EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 5"), 0);

  // One marked case file: one row "U". The names go on in order, a name taken
  // as .xls counting as taken.
  e.l.C().txtExpeFin = "1";
  e.l.C().chkNotaEntrega = false;
  ASSERT_EQ(e.l.CargaExpedientes(), 1);
  QFile(paths::local(u("C:\\Tornalw\\EnvioCorreos1.xls"))).open(QIODevice::WriteOnly);
  msgs.button(seam::Ok);
  ASSERT_TRUE(e.l.GeneraEnvioCorreos());
  EXPECT_EQ(e.l.UltimoFichero(), u("C:\\Tornalw\\EnvioCorreos2.xlsx"));
  const auto una = zip_prueba::Celdas(paths::local(e.l.UltimoFichero()));
  EXPECT_EQ(una.value("A2"), "U");
  EXPECT_EQ(una.value("O2"), "1");
  EXPECT_FALSE(una.contains("A3"));
  EXPECT_EQ(EntregaDocuLogica::NombreLibre("EnvioCorreos"), u("C:\\Tornalw\\EnvioCorreos3.xlsx"));
  for (int i = 3; i <= 250; ++i)
    QFile(paths::local("C:\\Tornalw\\EnvioCorreos" + QString::number(i) + ".xlsx")).open(QIODevice::WriteOnly);
  EXPECT_TRUE(EntregaDocuLogica::NombreLibre("EnvioCorreos").isEmpty());
  msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.GeneraEnvioCorreos());
  EXPECT_EQ(msgs.last().text, u("No se ha podido crear el fichero de exportacion."));
}

TEST(EntregaDocumentacion, NoListFileWithoutARowAndAMissingTemplateSaysSo) {
  Entrega e;
  ScriptedMessages msgs;
  ASSERT_GE(e.l.CargaExpedientes(), 0);
  msgs.button(seam::Ok);
  msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.GeneraEnvioCorreos());
  ASSERT_EQ(msgs.asked().size(), 2u);
  EXPECT_EQ(msgs.asked()[0].text, u("No se ha encontrado la plantilla del fichero de exportación.\r\n"
                                    "Pongase en contacto con su proveedor."));
  EXPECT_EQ(msgs.asked()[1].text, u("No se ha podido crear el fichero de exportacion."));
  e.plantilla();
  // Only case file 5 marked: its client has no principal address.
  e.l.C().txtExpeIni = e.l.C().txtExpeFin = "5";
  ASSERT_EQ(e.l.CargaExpedientes(), 1);
  msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.GeneraEnvioCorreos());
  EXPECT_EQ(msgs.last().text, u("No existen datos para realizar el envio."));
  e.l.MarcaFila(5);
  msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.GeneraEnvioCorreos());
  EXPECT_EQ(msgs.last().text, u("No existen datos para realizar el envio."));
  EXPECT_TRUE(QDir(paths::local("C:\\Tornalw")).entryList({"EnvioCorreos*"}).isEmpty());
  EXPECT_EQ(e.cuenta("Notas"), 1);
}

TEST(EntregaDocumentacion, TheWindowShowsTheGridAndMarksOnEnter) {
  Entrega e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  frmEntregaDocu w(nullptr, QDate(2021, 3, 31));
  EXPECT_EQ(w.windowTitle(), u("Entrega de documentación"));
  EXPECT_EQ(w.cmdMarcar->text(), "Desmar&car todos");
  w.txtFInicio->setValue(QDate(2021, 3, 1));
  w.show();
  ASSERT_TRUE(w.Confirma(w.txtColaborador));
  EXPECT_EQ(w.txtNomColaborador->text(), "Todos");
  EXPECT_FALSE(w.txtNifEntrega->isEnabled());
  EXPECT_FALSE(w.Cmdaceptar->isEnabled());
  EXPECT_TRUE(w.cmdCorreos->isEnabled());
  ASSERT_EQ(w.tdbgExp->rowCount(), 4);
  EXPECT_EQ(w.tdbgExp->item(0, 1)->text(), "01/03/2021");
  w.tdbgExp->setCurrentCell(1, 0);
  w.tdbgExp->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w.tdbgExp, &enter);
  EXPECT_EQ(w.tdbgExp->item(1, 5)->text(), "0");
  EXPECT_EQ(w.tdbgExp->currentRow(), 1);
  w.cmdMarcar->click();
  EXPECT_EQ(w.cmdMarcar->text(), "Mar&car todos");
  EXPECT_EQ(w.tdbgExp->item(0, 5)->text(), "0");
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmentregadocu.png"));
  w.close();
}

// Two workstations deliver at once on one company, each its collaborator:
// each prints its own rows and keeps its own marks.
TEST(EntregaDocumentacion, TwoWorkstationsDeliveringAtOnceEachKeepTheirRowsAndMarks) {
  Entrega e;
  QTemporaryDir carpeta;
  {
    QFile f(carpeta.filePath("puestos"));
    f.open(QIODevice::WriteOnly);
    f.write("PCA PCB");
  }
  std::vector<std::unique_ptr<QProcess>> p;
  const std::array<QStringList, 2> puestos{QStringList{"PCA", "30", "5"}, QStringList{"PCB", "31", "4"}};
  for (const auto& a : puestos) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_ENTREGA,
                    QStringList{MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(), MMain::RutaPrograma} + a);
  }
  QFile(carpeta.filePath("sigue")).open(QIODevice::WriteOnly);
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
  }
  EXPECT_EQ(p[0]->readAllStandardOutput().trimmed(), "1");
  EXPECT_EQ(p[1]->readAllStandardOutput().trimmed(), "9");
  auto texto = [&](const char* n) {
    QProcess t;
    t.start("pdftotext", {"-layout", "-enc", "UTF-8", carpeta.filePath(n), "-"});
    t.waitForFinished(30000);
    return QString::fromUtf8(t.readAllStandardOutput()).simplified();
  };
  const QString a = texto("PCA.pdf"), b = texto("PCB.pdf");
  EXPECT_TRUE(a.contains("CLIENTE VEINTE CARLOS") && a.contains("Total expedientes entregados: 1")) << a.toStdString();
  EXPECT_FALSE(a.contains("PRINCIPAL EVA") || a.contains("VEINTIUNO"));
  EXPECT_TRUE(b.contains("CLIENTE VEINTIUNO DORA") && b.contains("Total expedientes entregados: 1")) << b.toStdString();
  EXPECT_FALSE(b.contains("TALLERES"));
  EXPECT_EQ(e.nota(1), u("Primera nota\r\n*** Documentación entregada el día 31/03/2021 a PCA con Dni 11111111H\r\n"));
  EXPECT_EQ(e.nota(9), u("*** Documentación entregada el día 31/03/2021 a PCB con Dni 22222222J\r\n"));
  EXPECT_EQ(e.cuenta("Notas"), 2);
}

namespace {

// Two workstations deliver the same case files at once: every case file
// keeps one notes row holding both deliveries' lines, round after round.
TEST(EntregaDocumentacion, TwoWorkstationsDeliveringTheSameCaseFilesKeepOneNotesRowWithBothLines) {
  Entrega e;
  for (int vuelta = 0; vuelta < 6; ++vuelta) {
    e.bd().execute("DELETE FROM Notas");
    QTemporaryDir carpeta;
    {
      QFile f(carpeta.filePath("puestos"));
      f.open(QIODevice::WriteOnly);
      f.write("PCA PCB");
    }
    std::vector<std::unique_ptr<QProcess>> p;
    for (const char* puesto : {"PCA", "PCB"}) {
      p.push_back(std::make_unique<QProcess>());
      p.back()->start(PUESTO_ENTREGA, QStringList{MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(),
                                                  MMain::RutaPrograma, puesto, "30", "0"});
    }
    QFile(carpeta.filePath("sigue")).open(QIODevice::WriteOnly);
    QStringList entregados;
    for (auto& q : p) {
      ASSERT_TRUE(q->waitForFinished(120000));
      EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
      entregados << QString::fromUtf8(q->readAllStandardOutput().trimmed());
    }
    ASSERT_EQ(entregados[0], entregados[1]);
    ASSERT_FALSE(entregados[0].isEmpty());
    for (const QString& n : entregados[0].split(' ')) {
      EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = " + n), 1) << "vuelta " << vuelta << " expediente " << n.toStdString();
      const QString nota = e.nota(n.toInt());
      EXPECT_TRUE(nota.contains(" a PCA con Dni ") && nota.contains(" a PCB con Dni "))
          << "vuelta " << vuelta << ": " << nota.toStdString();
    }
  }
}

}  // namespace
