// The fees windows of programs now gone took, given back as the running
// program opens a company: the demo office installed, the program started
// with its start-up wiring and the company opened through the launch the
// chooser runs; a transfer window and a registration case window of other
// programs killed while each holds a fee it took, a window of a program that
// still runs holding its own, and one of another computer (when this machine
// can make one) holding another.

#include "ProgramaDemo.h"

#include "startup/FElegirEmpresaLogica.h"
#include "support/OtroEquipo.h"

#include <QProcess>
#include <memory>

namespace {

// A workstation program of the traffic suite on this office.
std::unique_ptr<QProcess> Puesto(const char* programa, const QString& carpeta, const QStringList& mas) {
  auto p = std::make_unique<QProcess>();
  p->start(QString::fromUtf8(programa),
           QStringList{mas.value(0), MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta} + mas.mid(1));
  return p;
}

TEST(TasasApertura, LaAperturaDeLaEmpresaDevuelveLasTasasDeLosProgramasMuertos) {
  programa_demo::ProgramaDemo d;
  ASSERT_TRUE(d.Arranca());
  ASSERT_TRUE(d.AbreEmpresa());
  const std::int32_t empresa = MMain::CodEmpresa;
  db::Connection& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Expedien (Exp_num, Exp_Est) VALUES (9120, 0), (9121, 0)");
  int linea = 0;
  for (auto [tasa, tipo] : {std::pair{"200000009001", "5"}, std::pair{"200000009002", "5"},
                            std::pair{"200000009003", "5"}, std::pair{"M10000009001", "1"}})
    bd.execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
               "Fic_Expe) VALUES ('AP', ?, ?, ?, 1, ?, 20.05, 0)",
               {++linea, QDateTime(QDate(2021, 1, 4), QTime(0, 0)), QString::fromLatin1(tasa),
                QString::fromLatin1(tipo)});
  auto estado = [&](const char* tasa) {
    auto rs = bd.query("SELECT Fic_Expe, Fic_Proceso FROM FicTasas WHERE Fic_Tasa = ?", {QString::fromLatin1(tasa)});
    return QString::number(rs->value(0).toInt()) + ":" + rs->value(1).toString().trimmed();
  };
  QTemporaryDir carpeta;
  // The other computer's window first: the programs of this one that take
  // their fees next keep no row among the company's programs, and that
  // computer cannot see them run.
  std::unique_ptr<QProcess> otro;
  otro_equipo::Equipo b;
  if (otro_equipo::Disponible()) {
    b.nombre = QStringLiteral("PUESTO-B");
    b.raiz = carpeta.path() + "/b";
    b.MarcasPropias(carpeta.path() + "/marcas-b");
    otro = b.Arranca(QStringLiteral(PUESTO_DOCUMENTOS),
                     {QStringLiteral("retiene"), MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(),
                      QStringLiteral("9121"), QStringLiteral("200000009003"), QStringLiteral("equipo")});
    ASSERT_TRUE(otro);
    ASSERT_TRUE(otro->waitForReadyRead(60000)) << otro->readAllStandardError().toStdString();
  }
  auto traspaso = Puesto(PUESTO_DOCUMENTOS, carpeta.path(), {"retiene", "9120", "200000009001"});
  auto vivo = Puesto(PUESTO_DOCUMENTOS, carpeta.path(), {"retiene", "9121", "200000009002"});
  auto matricula = Puesto(PUESTO_TRAFICO, carpeta.path(), {"retienemat"});
  for (QProcess* p : {traspaso.get(), vivo.get(), matricula.get()})
    if (p) {
      ASSERT_TRUE(p->waitForReadyRead(60000)) << p->readAllStandardError().toStdString();
    }
  const QString deOtro = estado("200000009003");
  if (otro) {
    ASSERT_TRUE(deOtro.startsWith("9121:PUESTOB")) << deOtro.toStdString();
  }
  EXPECT_EQ(QString::fromUtf8(matricula->readLine()).trimmed().section(' ', 1), "M10000009001");
  const QString viva = estado("200000009002");
  ASSERT_TRUE(estado("200000009001").startsWith("9120:") && estado("200000009001").size() > 5);
  ASSERT_TRUE(viva.startsWith("9121:") && viva.size() > 5) << viva.toStdString();
  ASSERT_TRUE(estado("M10000009001").startsWith("-")) << estado("M10000009001").toStdString();
  for (QProcess* p : {traspaso.get(), matricula.get()}) {
    p->kill();  // SIGKILL: nothing of the program runs after it
    p->waitForFinished(30000);
  }
  ASSERT_TRUE(FElegirEmpresaLogica::LanzaEmp(empresa));
  db::Connection& abierta = MMain::ConexionBDEmpresa();
  auto tras = [&](const char* tasa) {
    auto rs = abierta.query("SELECT Fic_Expe, Fic_Proceso FROM FicTasas WHERE Fic_Tasa = ?",
                            {QString::fromLatin1(tasa)});
    return QString::number(rs->value(0).toInt()) + ":" + rs->value(1).toString().trimmed();
  };
  EXPECT_EQ(tras("200000009001"), "0:");
  EXPECT_EQ(tras("M10000009001"), "0:");
  EXPECT_EQ(tras("200000009002"), viva);
  if (otro) {
    EXPECT_EQ(tras("200000009003"), deOtro);
  }
  for (QProcess* p : {vivo.get(), otro.get()})
    if (p) {
      p->kill();
      p->waitForFinished(30000);
    }
}

}  // namespace
