// The reminders: the due rule shared with ComunF::HayAvisos (20/03/2021
// with 5 days is due from 15/03/2021), the three lists, the reminder mode
// that closes after the last, adding and its checks, numbering by two
// workstations at once, the deletion's question and the print titles.

#include "casefiles/listings/AvisosLogica.h"
#include "casefiles/listings/FrmMavisos.h"
#include "startup/Recientes.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::ScriptedMessages;
QString u(const char* s) { return QString::fromUtf8(s); }

struct Recordatorios : empresa_prueba::Empresa {
  Recordatorios() {
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
        "('B7', 0, 'GESTORIA', 'SIETE', 'SL'), ('B8', 0, 'ASESORIA', 'OCHO', 'SL')");
    principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, emp_nom) VALUES "
                        "(7, 'B7', 0, 'GESTORIA SIETE'), (8, 'B8', 0, 'ASESORIA OCHO')");
  }
  db::Connection& comun() { return db::pooled(MMain::ConexionComun); }
  void aviso(int linea, int ope, const QDate& fecha, int dias, int anular = 0, const QString& apli = "F") {
    comun().execute("INSERT INTO Avisos (linea, apli, Ope, Fecha, Dias, anular, aviso, regimen) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, '')",
                    {linea, apli, ope, fecha, dias, anular, QString("AVISO %1").arg(linea)});
  }
  QList<int> lineas(avisos::Mostrar m, const QString& emp, const QDate& hoy) {
    const auto s = avisos::Lista(comun(), m, emp, hoy, "fecha");
    QList<int> r;
    for (auto rs = comun().query(s.sql, s.valores); !rs->eof(); rs->moveNext()) r << rs->value("linea").toInt();
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST(Avisos, DueRuleListsAndHayAvisosAgree) {
  Recordatorios f;
  f.aviso(1, 7, QDate(2021, 3, 20), 5);
  f.aviso(2, 7, QDate(2021, 3, 20), 0);
  f.aviso(3, 8, QDate(2021, 3, 1), 0, -1);  // done
  f.aviso(4, 7, QDate(2021, 3, 1), 0, 0, "C");  // another program's
  struct Caso {
    QDate hoy;
    QList<int> pendientes;
  };
  for (const Caso& c : std::vector<Caso>{{QDate(2021, 3, 14), {}},
                                         {QDate(2021, 3, 15), {1}},
                                         {QDate(2021, 3, 19), {1}},
                                         {QDate(2021, 3, 20), {1, 2}},
                                         {QDate(2022, 1, 1), {1, 2}}}) {
    SCOPED_TRACE(c.hoy.toString("dd/MM/yyyy").toStdString());
    EXPECT_EQ(f.lineas(avisos::Mostrar::Pendientes, "", c.hoy), c.pendientes);
    EXPECT_EQ(f.lineas(avisos::Mostrar::Pendientes, "8", c.hoy), QList<int>{});
  }
  EXPECT_TRUE(ComunF::AvisoVencido(QDate(2021, 3, 20), 5, QDate(2021, 3, 15)));
  EXPECT_FALSE(ComunF::AvisoVencido(QDate(2021, 3, 20), 5, QDate(2021, 3, 14)));
  EXPECT_FALSE(ComunF::AvisoVencido(QVariant(), 5, QDate(2021, 3, 14)));
  EXPECT_EQ(f.lineas(avisos::Mostrar::Todos, "", {}), (QList<int>{1, 2, 3}));
  EXPECT_EQ(f.lineas(avisos::Mostrar::Anulados, "", {}), QList<int>{3});
  EXPECT_EQ(f.lineas(avisos::Mostrar::Todos, "7", {}), (QList<int>{1, 2}));
  EXPECT_EQ(f.lineas(avisos::Mostrar::Todos, "7' OR '1'='1", {}), QList<int>{});
  // ComunF::HayAvisos (today) and the list agree.
  const QDate hoy = QDate::currentDate();
  f.comun().execute("DELETE FROM Avisos");
  f.aviso(10, 7, hoy.addDays(10), 5);
  EXPECT_FALSE(ComunF::HayAvisos(-1));
  EXPECT_TRUE(f.lineas(avisos::Mostrar::Pendientes, "", hoy).isEmpty());
  f.aviso(11, 8, hoy.addDays(5), 5);
  EXPECT_TRUE(ComunF::HayAvisos(-1));
  EXPECT_TRUE(ComunF::HayAvisos(8));
  EXPECT_FALSE(ComunF::HayAvisos(7));
  EXPECT_EQ(f.lineas(avisos::Mostrar::Pendientes, "", hoy), QList<int>{11});
  EXPECT_EQ(avisos::TituloListado(true), "Listado de Avisos  Pendientes ");
  EXPECT_EQ(avisos::TituloListado(false), "Listado de Avisos ");
}

// The reminder mode: only print and exit; each double click marks one done;
// the window closes after the last.
TEST(Avisos, ReminderModeClosesAfterTheLast) {
  Recordatorios f;
  f.aviso(1, 7, QDate(2021, 3, 20), 5);
  f.aviso(2, 8, QDate(2021, 3, 10), 0);
  f.aviso(3, 8, QDate(2021, 4, 10), 0);
  ScriptedMessages msg;
  FrmMavisos w;
  w.Mostrar = true;
  w.Hoy = QDate(2021, 3, 16);
  w.show();
  w.Carga();
  EXPECT_EQ(w.Gdat->filas(), 2);
  EXPECT_TRUE(w.Gdat->vista()->isColumnHidden(3));
  EXPECT_FALSE(w.Cmbmos->isEnabled());
  for (int b : {2, 3, 4, 5, 14}) EXPECT_FALSE(w.Tntool1->BotonActivo(b)) << b;
  EXPECT_TRUE(w.Tntool1->BotonActivo(6));
  EXPECT_TRUE(w.Tntool1->BotonActivo(15));
  EXPECT_EQ(w.TituloListado(), "Listado de Avisos  Pendientes ");
  EXPECT_FALSE(w.Txtnom->text().isEmpty());
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmmavisos.png"));
  w.CambiaEstado();
  EXPECT_EQ(w.Gdat->filas(), 1);
  EXPECT_TRUE(w.isVisible());
  w.CambiaEstado();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(f.comun().query("SELECT COUNT(*) FROM Avisos WHERE anular <> 0")->value(0).toInt(), 2);
}

TEST(Avisos, FullModeAddChecksNumberAndDelete) {
  Recordatorios f;
  f.aviso(41, 7, QDate(2021, 3, 20), 5, -1);
  f.aviso(50, 8, QDate(2021, 3, 20), 5, 0, "C");  // another program's: numbered past it
  ScriptedMessages msg;
  msg.allowUnscripted();
  FrmMavisos w;
  w.CodEmp = "7";
  w.show();
  w.Carga();
  EXPECT_EQ(w.Gdat->filas(), 1);
  EXPECT_TRUE(w.Tntool1->BotonActivo(2));
  // Adding: the company comes named; the checks, then the save.
  w.ModoEdicion("A");
  EXPECT_TRUE(w.Fradat->isVisible());
  EXPECT_FALSE(w.Gdat->isEnabled());
  EXPECT_EQ(w.Txtope->text(), "7");
  EXPECT_EQ(w.Txtnom->text(), "GESTORIA SIETE SL");
  EXPECT_FALSE(w.GrabaAviso());
  EXPECT_EQ(msg.last().text, u("Debe poner algún texto de aviso"));
  w.Txtavi->setText("RENOVAR PODER");
  EXPECT_FALSE(w.GrabaAviso());
  EXPECT_EQ(msg.last().text, u("Debe cubrir la fecha de aviso"));
  w.Txtfec->setValue(QDate(2021, 4, 1));
  w.Txtdias->setText("3");
  EXPECT_TRUE(w.GrabaAviso());
  EXPECT_FALSE(w.Fradat->isVisible());
  auto rs = f.comun().query("SELECT linea, anular, apli, regimen, Ope, Dias FROM Avisos WHERE aviso LIKE 'RENOVAR%'");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value("linea").toInt(), 51);
  EXPECT_EQ(rs->value("anular").toInt(), 0);
  EXPECT_EQ(rs->value("apli").toString().trimmed(), "F");
  EXPECT_TRUE(rs->value("regimen").toString().trimmed().isEmpty());
  EXPECT_EQ(rs->value("Ope").toInt(), 7);
  EXPECT_EQ(rs->value("Dias").toInt(), 3);
  EXPECT_EQ(w.Gdat->valor("linea").toInt(), 51);
  // Modifying a done reminder keeps it done and its company.
  w.Gdat->setRow(0);
  ASSERT_EQ(w.Gdat->valor("linea").toInt(), 41);
  w.ModoEdicion("M");
  EXPECT_FALSE(w.Txtope->isEnabled());
  w.Txtavi->setText("CAMBIADO");
  EXPECT_TRUE(w.GrabaAviso());
  EXPECT_NE(f.comun().query("SELECT anular FROM Avisos WHERE linea = 41")->value(0).toInt(), 0);
  // Full mode "Todos": a double click makes the done one pending again.
  for (int r = 0; r < w.Gdat->filas(); ++r) {
    w.Gdat->setRow(r);
    if (w.Gdat->valor("linea").toInt() == 41) break;
  }
  w.CambiaEstado();
  EXPECT_EQ(f.comun().query("SELECT anular FROM Avisos WHERE linea = 41")->value(0).toInt(), 0);
  // Delete: the question, No keeps it; Yes deletes it.
  msg.clear();
  msg.button(seam::No);
  w.Gdat->setRow(0);
  w.BorraAviso();
  ASSERT_EQ(msg.asked().size(), 1u);
  EXPECT_EQ(msg.last().text, u("¿Está seguro de Borrar el Aviso actual ? "));
  EXPECT_EQ(w.Gdat->filas(), 2);
  msg.button(seam::Yes);
  w.BorraAviso();
  EXPECT_EQ(w.Gdat->filas(), 1);
  EXPECT_EQ(w.TituloListado(), "Listado de Avisos ");
  // Exit: with the filter bar open it closes the bar; without it, the window
  // at once (the bar is not open as the window opens).
  w.Gdat->ActivarFiltro();
  ASSERT_TRUE(w.Gdat->FilterBar());
  w.Salir();
  EXPECT_FALSE(w.Gdat->FilterBar());
  EXPECT_TRUE(w.isVisible());
  w.Salir();
  EXPECT_FALSE(w.isVisible());
  FrmMavisos otra;
  otra.CodEmp = "7";
  otra.show();
  otra.Carga();
  EXPECT_FALSE(otra.Gdat->FilterBar());
  otra.Salir();
  EXPECT_FALSE(otra.isVisible());
}

// Two workstations add reminders at once: every number is distinct.
TEST(Avisos, TwoWorkstationsAddingGetDistinctNumbers) {
  Recordatorios f;
  QTemporaryDir carpeta;
  std::vector<std::unique_ptr<QProcess>> p;
  for (int i = 0; i < 2; ++i) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_RECORDATORIOS, {MMain::ConexionComun, carpeta.path(), "40"});
  }
  QFile(carpeta.filePath("sigue")).open(QIODevice::WriteOnly);
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
  }
  auto rs = f.comun().query("SELECT COUNT(*), COUNT(DISTINCT linea), MAX(linea) FROM Avisos");
  EXPECT_EQ(rs->value(0).toInt(), 80);
  EXPECT_EQ(rs->value(1).toInt(), 80);
  EXPECT_EQ(rs->value(2).toInt(), 80);
}

}  // namespace
