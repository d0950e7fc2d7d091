// The register clean-up in tax-number mode: rows without tax number deleted,
// each address held by several rows settled through the chooser, numeric
// countries turned into keys; on the test's engine, over a register without
// key as databases brought from the old server have it.

#include "foundation/Estado.h"
#include "maintenance/DepuraNifs.h"
#include "maintenance/FrmDepNif.h"
#include "support/OficinaCatalogos.h"
#include "support/ScriptedMessages.h"
#include "ui/grid/TnGrid.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

using namespace PurgaNif;

namespace {

class DepuraNifsTest : public testing_support::OficinaCatalogos {
 protected:
  void SetUp() override {
    MMain::NomEquipoLimpio = "PC01";
    empresas();
    MMain::ConexionEmpresasCopia = MMain::ConexionEmpresas;
    rakoval();
    comun();
    MMain::ConexionComun = creaCatalogo("Tornal", "data/catalogs/tornal.sql");
    creaRegistro();
    db::Connection c(MMain::ConexionCOMUN);
    c.execute("INSERT INTO Pais (Codigo, Clave, pais) VALUES ('724', 'ES', 'ESPAÑA'), ('250', 'FR', 'FRANCIA'), "
              "('034', 'XX', 'CERO TREINTA Y CUATRO')");
  }
  void TearDown() override { db::clearPool(); }

  // The register of the creation script, without its key (and a tax number
  // that may be NULL); `extra` adds columns.
  void creaRegistro(const QString& extra = {}) {
    SCOPED_TRACE(extra.toStdString());
    QFile f(testing_support::sourceDir() + "/data/catalogs/rakoval.sql");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString s = QString::fromUtf8(f.readAll());
    const qsizetype i = s.indexOf("CREATE TABLE DirCon (");
    QString ddl = s.mid(i, s.indexOf(");", i) - i);
    ddl.replace(QRegularExpression(",\\s*PRIMARY KEY \\(Dir_Nif, Dir_NDir\\)\\s*$"), "");
    ddl.replace("Dir_Nif NVARCHAR(15) NOT NULL", "Dir_Nif NVARCHAR(15)");
    db::clearPool();
    db::Connection r(MMain::ConexionRakoval);
    r.execute("DROP TABLE DirCon");
    r.execute(ddl + extra + ")");
    if (!extra.isEmpty()) {
      auto rs = r.query("SELECT * FROM DirCon");
      EXPECT_GE(rs->fieldIndex("Obligatoria"), 0) << ddl.right(80).toStdString();
    }
  }
  db::Connection& registro() { return db::pooled(MMain::ConexionEmpresasCopia); }
  void fila(const QVariant& nif, int ndir, const QStringList& columnas = {}) {
    QStringList nombres{"Dir_Nif", "Dir_NDir"}, marcas{"?", "?"};
    db::Params v{nif, ndir};
    for (const QString& c : columnas) {
      nombres << c.section('=', 0, 0);
      v << c.section('=', 1);
      marcas << "?";
    }
    registro().execute("INSERT INTO Rakoval.dbo.DirCon (" + nombres.join(",") + ") VALUES (" + marcas.join(",") + ")", v);
  }
  // The rows as "nif/ndir:dom:baja:pais", ordered.
  QString filas(const QString& donde = "1=1") {
    QStringList r;
    for (auto rs = registro().query("SELECT Dir_Nif, Dir_NDir, Dir_dom, Dir_Baja, dir_pais FROM Rakoval.dbo.DirCon "
                                    "WHERE " + donde + " ORDER BY Dir_Nif, Dir_NDir, Dir_dom");
         !rs->eof(); rs->moveNext())
      r << QStringLiteral("%1/%2:%3:%4:%5")
               .arg(rs->value(0).isNull() ? "NULL" : rs->value(0).toString(), rs->value(1).toString(),
                    rs->value(2).toString(), rs->value(3).toString(), rs->value(4).toString());
    return r.join(' ');
  }
  Eleccion eleccion(const ParDuplicado& p, const QString& dom) {
    Eleccion e;
    auto rs = registro().query(SentenciaPar(), {p.nif, p.ndir});
    for (; !rs->eof(); rs->moveNext()) {
      std::vector<QVariant> v;
      for (int i = 0; i < rs->fieldCount(); ++i) v.push_back(rs->value(i));
      if (rs->value("Dir_dom").toString() == dom) e.elegida = e.mostradas.size();
      e.mostradas.push_back(v);
    }
    return e;
  }
};

// The chooser as a user meets it: each one shown gets the next answer, the
// address (Dir_dom) of the row to double-click, or empty to close it.
struct Elector {
  std::deque<QString> respuestas;
  QStringList vistos;  // "nif/ndir" of each chooser shown, with its row count
  QTimer t;
  explicit Elector(std::deque<QString> r) : respuestas(std::move(r)) {
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [this] {
      auto* f = qobject_cast<FrmDepNifDup*>(QApplication::activeModalWidget());
      if (!f || !f->isVisible()) return;
      vistos << QStringLiteral("%1/%2x%3").arg(f->Tnif->text()).arg(f->Mndir).arg(f->tdbDir->filas());
      if (vistos.size() == 1) f->grab().save(QCoreApplication::applicationDirPath() + "/FrmDepNifDup.png");
      const QString r = respuestas.empty() ? QString() : respuestas.front();
      if (!respuestas.empty()) respuestas.pop_front();
      if (r.isEmpty()) {
        f->reject();
        return;
      }
      for (int i = 0; i < f->tdbDir->filas(); ++i) {
        f->tdbDir->setRow(i);
        if (f->tdbDir->valor("Dir_dom").toString() == r) {
          f->Elige(i);
          return;
        }
      }
      ADD_FAILURE() << "no row " << r.toStdString();
      f->reject();
    });
    t.start();
  }
};

TEST_F(DepuraNifsTest, ElModoNifBorraLosSinNifResuelveCadaParYCorrigeLosPaises) {
  fila(QVariant(), 0, {"Dir_dom=SIN NIF"});
  fila("", 1, {"Dir_dom=VACIO"});
  fila("   ", 2, {"Dir_dom=BLANCOS"});
  // Three rows of one address: the withdrawn one with no country is kept.
  fila("11111111H", 0, {"Dir_dom=UNO", "Dir_Baja=S", "dir_pais=", "Dir_PF=S", "Dir_Ape1=GARCIA", "Dir_cpo=36001"});
  fila("11111111H", 0, {"Dir_dom=DOS", "Dir_Baja=N", "dir_pais=ES", "Dir_PF=S"});
  fila("11111111H", 0, {"Dir_dom=TRES", "Dir_Baja=N", "dir_pais=ES", "Dir_PF=S"});
  fila("11111111H", 1, {"Dir_dom=OTRA", "Dir_Baja=N", "dir_pais=ES"});
  // A pair the user leaves as it was.
  fila("22222222J", 3, {"Dir_dom=A", "dir_pais=ES"});
  fila("22222222J", 3, {"Dir_dom=B", "dir_pais=ES"});
  // Numeric countries: one in Pais, one not, one that matches only as a number.
  fila("33333333P", 0, {"Dir_dom=FRANCIA", "dir_pais=250"});
  fila("44444444A", 0, {"Dir_dom=NINGUNO", "dir_pais=999"});
  fila("55555555K", 0, {"Dir_dom=TEXTO", "dir_pais=34"});
  fila("66666666Q", 0, {"Dir_dom=CLAVE", "dir_pais=ES"});

  FrmDepNif w(true);
  EXPECT_EQ(w.windowTitle(), "Depurar Nif");
  EXPECT_EQ(w.LblCabe->text(), QString::fromUtf8("Depuración de Nifs"));
  EXPECT_EQ(w.Label1->text(), QString::fromUtf8("- Se Borrarán las direcciones que no tengan Nif"));
  EXPECT_EQ(w.Label2->text(),
            QString::fromUtf8("- Se Buscarán las direcciones que tengan el Nif duplicado para dejar sólo uno."));
  w.show();
  EXPECT_TRUE(w.Label2->isVisible());
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok);
  Elector elector({"UNO", ""});
  w.Depurar->trigger();
  EXPECT_EQ(elector.vistos, (QStringList{"11111111H/0x3", "22222222J/3x2"}));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Proceso de depuración Terminado"));
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(filas().toStdString(),
            "11111111H/0:UNO:N:ES 11111111H/1:OTRA:N:ES 22222222J/3:A::ES 22222222J/3:B::ES 33333333P/0:FRANCIA::FR "
            "44444444A/0:NINGUNO:: 55555555K/0:TEXTO:: 66666666Q/0:CLAVE::ES");
  // The kept row is written as a new one, with what it held.
  EXPECT_EQ(registro().query("SELECT Dir_Ape1 FROM Rakoval.dbo.DirCon WHERE Dir_dom = 'UNO'")->value(0).toString(),
            "GARCIA");

  // The pair left as it was is offered again; nothing else is.
  elector.t.stop();
  FrmDepNif otra(true);
  otra.show();
  msgs.button(seam::Ok);
  Elector segundo({""});
  otra.Depurar->trigger();
  EXPECT_EQ(segundo.vistos, QStringList{"22222222J/3x2"});
  EXPECT_EQ(filas("Dir_Nif = '22222222J'").toStdString(), "22222222J/3:A::ES 22222222J/3:B::ES");
}

TEST_F(DepuraNifsTest, SinDuplicadosLoDiceCorrigeLosPaisesYSeCierra) {
  fila("33333333P", 0, {"Dir_dom=FRANCIA", "dir_pais=250"});
  fila("33333333P", 1, {"Dir_dom=ESPANA", "dir_pais=724"});
  FrmDepNif w(true);
  w.show();
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok);
  w.Depurar->trigger();
  EXPECT_EQ(msgs.last().text, "NO existen Nif/Cif Duplicados");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(filas().toStdString(), "33333333P/0:FRANCIA::FR 33333333P/1:ESPANA::ES");
}

TEST_F(DepuraNifsTest, UnParQueCambioEntretantoOUnaInsercionQueFallaDejanSusFilas) {
  // Changed by another workstation after the chooser showed it.
  fila("11111111H", 0, {"Dir_dom=UNO"});
  fila("11111111H", 0, {"Dir_dom=DOS"});
  const ParDuplicado par{"11111111H", 0};
  const Eleccion e = eleccion(par, "DOS");
  registro().execute("UPDATE Rakoval.dbo.DirCon SET Dir_tel = '986000001' WHERE Dir_dom = 'UNO'");
  EXPECT_EQ(ResuelvePar(par, e), Resolucion::Cambiado);
  EXPECT_EQ(filas().toStdString(), "11111111H/0:DOS:: 11111111H/0:UNO::");

  // The register rejects the row written back: the pair's rows stay.
  creaRegistro(", Obligatoria INT NOT NULL");
  fila("11111111H", 0, {"Dir_dom=UNO", "Obligatoria=1"});
  fila("11111111H", 0, {"Dir_dom=DOS", "Obligatoria=1"});
  testing_support::ScriptedMessages msgs;
  msgs.allowUnscripted();
  EXPECT_THROW(ResuelvePar(par, eleccion(par, "DOS")), db::Error);
  EXPECT_EQ(filas().toStdString(), "11111111H/0:DOS:: 11111111H/0:UNO::");

  // Through the chooser: the failure is told and the run ends there.
  FrmDepNif w(true);
  w.show();
  Elector elector({"UNO"});
  w.Depurar->trigger();
  EXPECT_TRUE(msgs.last().text.startsWith("No se ha podido depurar el N.I.F. 11111111H")) << msgs.last().text.toStdString();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(filas().toStdString(), "11111111H/0:DOS:: 11111111H/0:UNO::");
}

TEST_F(DepuraNifsTest, OtroPuestoConUnaEmpresaAbiertaLaImpide) {
  fila("", 0, {"Dir_dom=VACIO"});
  fila("33333333P", 0, {"dir_pais=250"});
  QTemporaryDir dir;
  QProcess otro;
  otro.start(PUESTO_ABIERTA, {MMain::ConexionEmpresas, "PC02", "3", dir.filePath("sigue")});
  ASSERT_TRUE(otro.waitForReadyRead(60000));
  ASSERT_EQ(otro.readLine().trimmed(), "1");
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok);
  db::Connection empresas(MMain::ConexionEmpresas);
  const NifsDepurados d =
      DepuraNifs(empresas, registro(), db::pooled(MMain::ConexionCOMUN), [](const ParDuplicado&) { return true; });
  EXPECT_TRUE(d.ocupada);
  EXPECT_EQ(d.equipos, QStringList{"PC02"});
  EXPECT_EQ(filas().toStdString(), "/0:VACIO:: 33333333P/0:::250");
  QFile(dir.filePath("sigue")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(otro.waitForFinished(60000));
}

}  // namespace
