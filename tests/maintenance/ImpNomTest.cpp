// The payroll companies as clients of the open company: the import over a
// payroll catalog and a company database of the creation script on the
// test's engine, its window, and two workstations importing at once.

#include "maintenance/ImpNom.h"
#include "maintenance/frmImpNom.h"

#include "foundation/Estado.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Frmerror.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextEdit>
#include <QTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct Oficina {
  empresa_prueba::Empresa e;
  QString nomina;
  explicit Oficina(const QString& catalogo = "Nomina21") {
    e.servidor.createCatalog(catalogo);
    nomina = e.servidor.connectionString(catalogo);
    db::Connection n(nomina);
    n.execute("CREATE TABLE Empresas (EMPCOD NVARCHAR(3), EMPCIF NVARCHAR(15), EMPBAN NVARCHAR(8), EMPCTA "
              "NVARCHAR(12), NDir INT, Regimen NVARCHAR(1))");
    MMain::Ejercicio = "2021";
  }
  ~Oficina() { db::clearPool(); }
  void empresa(const char* cod, const QVariant& cif, const QVariant& ndir, const char* reg = "G", const QVariant& ban = "",
               const QVariant& cta = "") {
    db::Connection(nomina).execute("INSERT INTO Empresas VALUES (?, ?, ?, ?, ?, ?)", {cod, cif, ban, cta, ndir, reg});
  }
  // "code:tax number:address:delivery address:bank:account" of every client.
  QString clientes() {
    QStringList r;
    for (auto rs = e.bd().query("SELECT Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_ban, Cli_cta FROM Clientes "
                                "ORDER BY Cli_cod");
         !rs->eof(); rs->moveNext()) {
      QStringList f;
      for (int i = 0; i < rs->fieldCount(); ++i) f << rs->value(i).toString();
      r << f.join(':');
    }
    return r.join(' ');
  }
};

TEST(ImpNom, LasEmpresasDelRegimenYElRangoSinClienteConSuNif) {
  Oficina o;
  o.e.cliente(1, "1", 0, 0, "", "E5");
  o.empresa("000", "Z0", "0");
  o.empresa("001", "A1", "1", "G", "BANCO1", "1234");
  o.empresa("002", "B2", "2");
  o.empresa("003", "", "4");          // no tax number: an incident
  o.empresa("004", "A1", "3");        // the tax number of 001
  o.empresa("005", "C3", "0", "M");   // another regime
  o.empresa("006", "D4", 7, "G", "O'B", "C'C");
  o.empresa("007", "E5", "0");        // already a client's, under another address
  o.empresa("008", "F6", "0");        // outside the range
  db::Connection n(o.nomina);
  const ImpNom::Resultado r = ImpNom::ImportaEmpresas(o.e.bd(), n, "G", "000", "007");
  EXPECT_EQ(r.importadas, 4);
  EXPECT_EQ(r.incidencias, QStringList{QString::fromUtf8("Empresa 003: no tiene N.I.F.")});
  EXPECT_EQ(o.clientes().toStdString(),
            "1:E5:0::: 2:Z0:0:0:PAG_CONT:CONTADO 3:A1:1:1:BANCO1:1234 4:B2:2:2:PAG_CONT:CONTADO 5:D4:7:7:O'B:C'C");
  auto rs = o.e.bd().query("SELECT YEAR(Cli_FNac), YEAR(Cli_FCap), Cli_TAds, Cli_ser, Cli_rec, Cli_TIVA, Cli_Mor, "
                           "Cli_Ape1 FROM Clientes WHERE Cli_cod = 2");
  QStringList v;
  for (int i = 0; i < rs->fieldCount(); ++i) v << rs->value(i).toString();
  EXPECT_EQ(v.join('|').toStdString(), "1900|1900|0|01|N|1|N|");
  // A second run writes nothing.
  EXPECT_EQ(ImpNom::ImportaEmpresas(o.e.bd(), n, "G", "000", "007").importadas, 0);
  // An emptied regime selects nothing.
  EXPECT_EQ(ImpNom::ImportaEmpresas(o.e.bd(), n, "", "000", "999").importadas, 0);
}

TEST(ImpNom, UnaDireccionVaciaDetieneLaImportacionSinEscribirNada) {
  Oficina o;
  o.empresa("001", "A1", "1");
  o.empresa("002", "", QVariant());  // converted before the tax number is looked at
  o.empresa("003", "C3", 300);
  db::Connection n(o.nomina);
  EXPECT_THROW(ImpNom::ImportaEmpresas(o.e.bd(), n, "G", "001", "002"), db::Error);
  EXPECT_THROW(ImpNom::ImportaEmpresas(o.e.bd(), n, "G", "003", "003"), db::Error);
  EXPECT_EQ(o.clientes(), "");
}

TEST(ImpNom, ElCatalogoDeNominasDelEjercicio) {
  EXPECT_EQ(ImpNom::CatalogoNomina("2021"), "Nomina21");
  EXPECT_EQ(ImpNom::CatalogoNomina("2020"), "Nomina20");
  Oficina o("Nomina20");
  EXPECT_FALSE(ImpNom::ExistenCatalogos(MMain::ConexionEmpresa, "Nomina21"));
  EXPECT_TRUE(ImpNom::ExistenCatalogos(MMain::ConexionEmpresa, "Nomina20"));
  MMain::Ejercicio = "2021";
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok);
  frmImpNom::Abre();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No existe la ruta del programa de Nóminas."));
}

TEST(ImpNom, LaVentanaImportaElRangoYRechazaUnoInvertido) {
  Oficina o;
  o.empresa("001", "A1", "1");
  o.empresa("002", "B2", "2");
  frmImpNom w;
  w.show();
  EXPECT_EQ(w.txtRegimen->text(), "G");
  EXPECT_EQ(w.BaseNomina(), "Nomina21");
  testing_support::ScriptedMessages msgs;
  w.txtEmpI->setText("002");
  w.txtEmpF->setText("001");
  msgs.button(seam::Ok);
  w.CmdAceptar->click();
  EXPECT_EQ(msgs.last().text,
            QString::fromUtf8("El código de la empresa inicial no puede ser mayor que el de la empresa final."));
  w.txtEmpI->setText("001");
  w.txtEmpF->setText("");  // an empty last code fails the range check
  msgs.button(seam::Ok);
  w.CmdAceptar->click();
  EXPECT_EQ(msgs.last().text,
            QString::fromUtf8("El código de la empresa inicial no puede ser mayor que el de la empresa final."));
  w.txtEmpF->setText("002");
  w.grab().save(QCoreApplication::applicationDirPath() + "/frmImpNom.png");
  msgs.button(seam::Ok);
  w.CmdAceptar->click();
  EXPECT_EQ(msgs.last().text, "Proceso de traspaso terminado");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(o.clientes().toStdString(), "1:A1:1:1:PAG_CONT:CONTADO 2:B2:2:2:PAG_CONT:CONTADO");
}

// Companies without tax number: the incidents shown in the error window in
// place of the closing message; the progress line names the last company.
TEST(ImpNom, LasEmpresasSinNifSeMuestranComoIncidencias) {
  Oficina o;
  o.empresa("001", "A1", "1");
  o.empresa("002", "", "0");
  o.empresa("003", "C3", "3");
  o.empresa("004", QVariant(), "0");
  frmImpNom w;
  w.show();
  w.txtEmpI->setText("001");
  w.txtEmpF->setText("004");
  QString titulo, mensaje, texto;
  QTimer t;
  t.setInterval(10);
  QObject::connect(&t, &QTimer::timeout, [&] {
    auto* f = qobject_cast<Frmerror*>(QApplication::activeModalWidget());
    if (!f || !f->isVisible()) return;
    titulo = f->windowTitle();
    mensaje = f->Lblmensa()->text();
    texto = f->Tex()->toPlainText();
    f->reject();
  });
  testing_support::ScriptedMessages msgs;
  msgs.allowUnscripted();
  t.start();
  w.CmdAceptar->click();
  t.stop();
  EXPECT_EQ(titulo, QString::fromUtf8("Incidencias en la importación de las empresas."));
  EXPECT_EQ(mensaje, "Empresas no importadas.");
  EXPECT_EQ(texto.split('\n', Qt::SkipEmptyParts).size(), 2) << texto.toStdString();
  EXPECT_TRUE(texto.contains("Empresa 002") && texto.contains("Empresa 004")) << texto.toStdString();
  for (const auto& m : msgs.asked()) EXPECT_NE(m.text, "Proceso de traspaso terminado");
  EXPECT_EQ(w.Lblmensa->text(), "Traspasando: 003");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(o.clientes().toStdString(), "1:A1:1:1:PAG_CONT:CONTADO 2:C3:3:3:PAG_CONT:CONTADO");
}

TEST(ImpNom, DosPuestosImportandoALaVezDanCodigosDistintos) {
  Oficina o;
  for (int i = 0; i < 150; ++i) {
    o.empresa(QString("%1").arg(i, 3, 10, QChar('0')).toLatin1().constData(), QString("G%1").arg(i), "0", "G");
    o.empresa(QString("%1").arg(i, 3, 10, QChar('0')).toLatin1().constData(), QString("M%1").arg(i), "0", "M");
  }
  QProcess a, b;
  a.start(IMPORTA_NOMINA, {MMain::ConexionEmpresa, o.nomina, "G", "PC02"});
  b.start(IMPORTA_NOMINA, {MMain::ConexionEmpresa, o.nomina, "M", "PC03"});
  ASSERT_TRUE(a.waitForFinished(120000));
  ASSERT_TRUE(b.waitForFinished(120000));
  EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
  EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
  EXPECT_EQ(a.readAllStandardOutput().trimmed(), "150");
  EXPECT_EQ(b.readAllStandardOutput().trimmed(), "150");
  auto rs = o.e.bd().query("SELECT COUNT(*), COUNT(DISTINCT Cli_cod), MIN(Cli_cod), MAX(Cli_cod) FROM Clientes");
  EXPECT_EQ(rs->value(0).toInt(), 300);
  EXPECT_EQ(rs->value(1).toInt(), 300);
  EXPECT_EQ(rs->value(2).toInt(), 1);
  EXPECT_EQ(rs->value(3).toInt(), 300);
}

// The picker of an empty code field: the regime's companies with their
// register name, never "000"; left without a choice, the field keeps the
// focus and Enter opens it again.
TEST(ImpNom, ElSelectorDeEmpresasDelRegimen) {
  Oficina o;
  o.empresa("000", "Z0", "0");
  o.empresa("001", "A1", "1");
  o.empresa("002", "B2", "2");
  o.empresa("003", "C3", "0", "M");
  db::Connection r(o.e.servidor.connectionString("Rakoval"));
  r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES ('Z0', 0, 'CERO', '', ''), "
            "('A1', 1, 'ALFA', 'SL', ''), ('B2', 2, 'BETA', '', 'JUAN'), ('C3', 0, 'OTRO', '', '')");
  frmImpNom w;
  w.show();
  QStringList vistas;
  int veces = 0;
  QTimer t;
  t.setInterval(10);
  QObject::connect(&t, &QTimer::timeout, [&] {
    auto* f = qobject_cast<FElegir*>(QApplication::activeModalWidget());
    if (!f || !f->isVisible()) return;
    QStringList codigos;
    for (int i = 0; i < f->Dbgpri()->filas(); ++i) {
      f->Dbgpri()->setRow(i);
      codigos << f->Dbgpri()->valor(0).toString();
    }
    codigos.sort();
    vistas << codigos.join(',');
    if (++veces == 1) {
      f->Cerrar();
      return;
    }
    for (int i = 0; i < f->Dbgpri()->filas(); ++i) {
      f->Dbgpri()->setRow(i);
      if (f->Dbgpri()->valor(0).toString() == "002") break;
    }
    f->Elegir();
  });
  t.start();
  EXPECT_FALSE(w.ValidaCodigos(1, false));
  EXPECT_TRUE(w.txtEmpI->text().isEmpty());
  EXPECT_TRUE(w.ValidaCodigos(1, false));
  t.stop();
  EXPECT_EQ(vistas, (QStringList{"001,002", "001,002"}));
  EXPECT_EQ(w.txtEmpI->text(), "002");
  EXPECT_EQ(w.txtEmpI->property("Tag").toString().simplified(), "BETA JUAN");
}

}  // namespace
