// The address purge window: its list statement for each combination of the
// filter boxes, the marks and revision letters written from the grid, the
// re-positioning, and the summary of a tax number, on the test's engine.

#include "ReferenciasServidor.h"
#include "maintenance/frmPurgaNif.h"
#include "support/ScriptedMessages.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace PurgaNif;
using referencias_prueba::Servidor;

namespace {

// The register with the columns the list reads. A1111111 has two addresses
// (the second withdrawn and reviewed), D4444444 shares A1111111's name, the
// name of B2222222 and E5555555 has an apostrophe, C3333333 has no mark at all, X1 is a
// short tax number; the reserved ones never show.
void rellena(Servidor& s) {
  db::Connection& r = s.c("Rakoval");
  r.execute("DROP TABLE DirCon");
  r.execute("CREATE TABLE DirCon (Dir_Nif NVARCHAR(15), Dir_NDir INT, Dir_Ape1 NVARCHAR(40), Dir_Ape2 NVARCHAR(40), "
            "Dir_Nom NVARCHAR(40), Dir_Sig NVARCHAR(5), Dir_Dom NVARCHAR(60), Dir_Num NVARCHAR(10), Dir_Cpo "
            "NVARCHAR(10), Dir_Pob NVARCHAR(40), Dir_Sexo NVARCHAR(1), Dir_FNac DATETIME, Dir_Baja NVARCHAR(1), "
            "Revision NVARCHAR(1))");
  struct Fila {
    const char *nif;
    int ndir;
    const char *ape1, *ape2, *nom;
    QVariant baja;
    const char* rev;
  };
  const Fila filas[] = {{"A1111111", 1, "GARCIA", "LOPEZ", "ANA", "N", ""},
                        {"A1111111", 2, "GARCIA", "LOPEZ", "ANA", "S", "C"},
                        {"B2222222", 1, "O'NEIL", "", "JUAN", "N", "B"},
                        {"C3333333", 1, "PEREZ", "RUIZ", "LUIS", QVariant(), ""},
                        {"D4444444", 1, "GARCIA", "LOPEZ", "ANA", "N", ""},
                        {"E5555555", 1, "O'NEIL", "", "JUAN", "N", ""},
                        {"X1", 1, "MORA", "", "EVA", "N", ""},
                        {"REGULARIZ", 1, "R", "", "", "N", ""},
                        {"CONTADO01", 1, "C", "", "", "N", ""}};
  for (const Fila& f : filas)
    r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_Sig, Dir_Dom, Dir_Num, Dir_Cpo, "
              "Dir_Pob, Dir_Baja, Revision) VALUES (?, ?, ?, ?, ?, 'CL', 'MAYOR', '3', '28001', 'MADRID', ?, ?)",
              {QString(f.nif), f.ndir, QString(f.ape1), QString(f.ape2), QString(f.nom), f.baja, QString(f.rev)});
}

QString filasDe(Servidor& s, const QString& sql) {
  QStringList r;
  for (auto rs = s.c("Rakoval").query(sql); !rs->eof(); rs->moveNext())
    r << rs->value("dir_nif").toString() + "-" + rs->value("dir_ndir").toString();
  return r.join(' ');
}

TEST(PurgaNif, LaListaDeCadaCombinacionDeCasillas) {
  Servidor s;
  rellena(s);
  auto f = [](std::initializer_list<bool Filtros::*> marcadas, bool revision) {
    Filtros x;
    x.revision = revision;
    for (auto m : marcadas) x.*m = true;
    return x;
  };
  const struct {
    Filtros filtros;
    const char* filas;
  } casos[] = {
      {Filtros{}, ""},  // as it opens: no filter, no row
      {f({&Filtros::todosNif}, true), "A1111111-1 D4444444-1 E5555555-1 X1-1"},
      {f({&Filtros::todosNif, &Filtros::todos}, false), "A1111111-1 A1111111-2 B2222222-1 C3333333-1 D4444444-1 E5555555-1 X1-1"},
      {f({&Filtros::todosNif, &Filtros::ocultos}, false), "A1111111-2"},
      {f({&Filtros::todosNif}, false), "A1111111-1 B2222222-1 D4444444-1 E5555555-1 X1-1"},  // no mark: neither test
      {f({&Filtros::nif, &Filtros::todos}, false), "A1111111-1 A1111111-2"},
      {f({&Filtros::nif}, false), ""},  // one active address only
      {f({&Filtros::nom, &Filtros::todos}, false), "A1111111-1 A1111111-2 D4444444-1 B2222222-1 E5555555-1"},
      {f({&Filtros::nifPeque}, true), "X1-1"},
      // The OR binds looser than the ANDs: the reviewed address of a
      // duplicate tax number still shows with "Pendientes de Revisar".
      {f({&Filtros::nif, &Filtros::nifPeque, &Filtros::todos}, true), "A1111111-1 A1111111-2 X1-1"},
  };
  for (const auto& c : casos) {
    const QString sql = SentenciaLista(c.filtros);
    try {
      EXPECT_EQ(filasDe(s, sql).toStdString(), c.filas) << sql.toStdString();
    } catch (const db::Error& e) {
      ADD_FAILURE() << e.description().toStdString() << "\n" << sql.toStdString();
    }
  }
  EXPECT_TRUE(SentenciaLista(Filtros{}).contains("Dir_Nif='@'"));
  EXPECT_TRUE(SentenciaLista(f({&Filtros::nom}, false)).endsWith("ORDER BY nom, dir_nif, dir_ndir"));
}

TEST(PurgaNif, TextosYTeclas) {
  EXPECT_EQ(TituloBorrar(true), "Borra NIF Marcados");
  EXPECT_EQ(TituloBorrar(false), "Purga NIF activo");
  EXPECT_EQ(NuevaRevision('B', ""), QString("B"));
  EXPECT_EQ(NuevaRevision('S', "b"), QString(""));
  EXPECT_EQ(NuevaRevision('S', ""), std::nullopt);
  EXPECT_EQ(NuevaRevision('B', "b"), std::nullopt);
  EXPECT_EQ(NuevaRevision('1', ""), std::nullopt);
  EXPECT_EQ(FilaNoMenor({"A", "C", "E"}, "B"), 1);
  EXPECT_EQ(FilaNoMenor({"A", "C", "E"}, "Z"), 2);  // past the last: the last
  EXPECT_EQ(FilaNoMenor({"GARCIA", "O'NEIL  JUAN", "PEREZ"}, "O'NEIL  JUAN"), 1);
  EXPECT_EQ(FilaNoMenor({}, "A"), -1);
  EXPECT_TRUE(Marcada(1));
  EXPECT_TRUE(Marcada("S"));
  EXPECT_FALSE(Marcada(0));
  EXPECT_FALSE(Marcada(QVariant()));
}

struct Ventana {
  Servidor s;
  Ventana() {
    rellena(s);
    MMain::ConexionEmpresa = s.cadena();
    MMain::Ejercicio = "2021";
    MMain::ConexionPrincipal().open(s.cadena("empresas"));
  }
  ~Ventana() { MMain::ConexionPrincipal().close(); }
  QString una(const QString& sql) {
    auto rs = s.c("Rakoval").query(sql);
    return rs->eof() ? QString("-") : rs->value(0).toString();
  }
};

int tecla(ui::grid::TnGrid* g, int k) {
  Q_EMIT g->KeyDown(k, 0);
  return k;
}

TEST(frmPurgaNif, AbreVaciaYLosDuplicadosAbrenElResumen) {
  Ventana v;
  frmPurgaNif w;
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Depuración de Direcciones"));
  EXPECT_TRUE(w.chkRevision->isChecked());
  EXPECT_EQ(w.GNif->filas(), 0);
  for (QWidget* b : std::initializer_list<QWidget*>{w.cmdOculta, w.cmdBorraNifSinA, w.cmdBorra, w.cmdFicCli, w.CmdEstado,
                                                    w.chkFijDatos, w.cmdFijar, w.cmdDetener})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(w.cmdDepurar->isEnabled());
  EXPECT_EQ(w.cmdBorra->text(), "Borrar NIF Marcados");  // its stored caption until a box runs
  EXPECT_EQ(tecla(w.GNif, Qt::Key_B), Qt::Key_B);        // an empty list: nothing
  w.show();
  w.ChkNif->click();
  EXPECT_TRUE(w.chkTodos->isChecked());
  EXPECT_TRUE(w.chkFijDatos->isChecked());
  EXPECT_FALSE(w.chkRevision->isChecked());
  EXPECT_EQ(w.cmdBorra->text(), "Purga NIF activo");
  EXPECT_EQ(w.GNif->filas(), 2);
  EXPECT_TRUE(w.picEstado->isVisible());
  EXPECT_EQ(w.lblTitEstado->text(), "           Resumen del N.I.F.: A1111111");
  EXPECT_TRUE(w.PicSin->isVisible());  // used nowhere
  // Used in a company: the line instead of "SIN ASIGNAR".
  v.s.c("TnEmp1").execute("INSERT INTO Clientes VALUES (7, 'A1111111', 1, NULL, NULL, NULL)");
  w.GNif->setRow(1);
  EXPECT_FALSE(w.PicSin->isVisible());
  EXPECT_EQ(w.estado.rowCount(), 1);
  EXPECT_FALSE(w.cmdFijar->isEnabled());  // a marked row
  EXPECT_TRUE(w.cmdBorra->isEnabled());
  w.grab().save(QCoreApplication::applicationDirPath() + "/frmPurgaNif.png");
  w.chkOcultos->click();
  EXPECT_EQ(w.cmdBorra->text(), "Borra NIF Marcados");
  EXPECT_FALSE(w.chkTodos->isChecked());
}

TEST(frmPurgaNif, MarcaYRevisionDesdeLaRejilla) {
  Ventana v;
  frmPurgaNif w;
  w.chkRevision->click();  // cleared
  w.chkTodosNif->click();
  ASSERT_EQ(w.GNif->filas(), 5);  // A1-1 B2-1 D4-1 E5-1 X1-1
  w.GNif->setRow(0);
  EXPECT_TRUE(w.cmdFijar->isEnabled());
  Q_EMIT w.GNif->DobleClick();
  EXPECT_EQ(v.una("SELECT Dir_Baja FROM DirCon WHERE Dir_Nif = 'A1111111' AND Dir_NDir = 1"), "S");
  // The marked row is gone from the list; the next one by tax number is current.
  ASSERT_EQ(w.GNif->filas(), 4);
  EXPECT_EQ(w.GNif->valor("dir_nif").toString(), "B2222222");
  w.chkTodos->click();
  w.GNif->setRow(0);
  EXPECT_EQ(tecla(w.GNif, Qt::Key_Space), 0);
  EXPECT_EQ(v.una("SELECT Dir_Baja FROM DirCon WHERE Dir_Nif = 'A1111111' AND Dir_NDir = 1"), "N");
  EXPECT_EQ(w.GNif->valor("dir_ndir").toInt(), 1);
  // Revision letters on the row with the apostrophe.
  w.GNif->setRow(2);
  ASSERT_EQ(w.GNif->valor("dir_nif").toString(), "B2222222");
  EXPECT_EQ(tecla(w.GNif, Qt::Key_B), 0);  // the letter it has: nothing written, key consumed
  EXPECT_EQ(tecla(w.GNif, Qt::Key_S), 0);
  EXPECT_EQ(v.una("SELECT Revision FROM DirCon WHERE Dir_Nif = 'B2222222'"), "");
  EXPECT_EQ(w.GNif->valor("dir_nif").toString(), "B2222222");
  tecla(w.GNif, Qt::Key_K);
  EXPECT_EQ(v.una("SELECT Revision FROM DirCon WHERE Dir_Nif = 'B2222222'"), "K");
  // By name: the re-positioning finds the name with its apostrophe.
  w.ChkNom->click();
  ASSERT_EQ(w.GNif->filas(), 5);  // GARCIA LOPEZ ANA three times, O'NEIL  JUAN twice
  const int fila = 3;
  ASSERT_EQ(w.GNif->modelo()->index(fila, 0).data().toString(), "B2222222");
  ASSERT_GE(fila, 0);
  w.GNif->setRow(fila);
  tecla(w.GNif, Qt::Key_J);
  EXPECT_EQ(v.una("SELECT Revision FROM DirCon WHERE Dir_Nif = 'B2222222'"), "J");
  EXPECT_EQ(w.GNif->valor("dir_nif").toString(), "B2222222");
}

}  // namespace
