// The import's private UTF-8 copy: created once in the shared temporary
// folder, readable by its owner only, gone after the import.
#include "parties/FrmImportCli.h"

#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(ImportCliCopia, ThePrivateCopyIsReadableByItsOwnerOnly) {
  QTemporaryDir raiz;
  paths::setRoot(raiz.path());
  QDir().mkpath(raiz.path() + "/tornalw");
  MMain::CodEmpresa = 7;
  MMain::Colaborador.clear();
  // A usual workstation: files made by name are readable by everyone.
  const mode_t antes = umask(022);
  struct Visto {
    QString fichero;
    QFile::Permissions permisos;
    QByteArray contenido;
  };
  QList<Visto> vistos;
  FrmImportCli::Ganchos().ImportaGestionesXml = [&](const QString& fichero) {
    QFile f(fichero);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    vistos << Visto{fichero, QFile::permissions(fichero), f.readAll()};
  };
  const QString ruta = raiz.path() + "/cli.xml";
  {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" encoding=\"windows-1252\"?><c>IBA\xD1" "EZ</c>");
  }
  testing_support::ScriptedMessages s;
  FrmImportCli frm("A");
  frm.txtRuta()->setText(ruta);
  EXPECT_TRUE(frm.Importar());
  umask(antes);
  ASSERT_EQ(vistos.size(), 1);
  EXPECT_TRUE(vistos[0].fichero.startsWith(QDir::tempPath())) << vistos[0].fichero.toStdString();
  EXPECT_TRUE(vistos[0].permisos & QFile::ReadOwner);
  EXPECT_FALSE(vistos[0].permisos & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther))
      << std::hex << int(vistos[0].permisos);
  EXPECT_EQ(QString::fromUtf8(vistos[0].contenido),
            QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><c>IBAÑEZ</c>"));
  EXPECT_FALSE(QFile::exists(vistos[0].fichero));
  EXPECT_TRUE(s.asked().empty());

  // Converting into a file that exists rewrites it in place: its
  // permissions stay.
  const QString propia = raiz.path() + "/propia.xml";
  {
    QFile f(propia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antes, y más largo que la copia convertida");
    ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
  }
  ASSERT_EQ(FrmImportCli::ConvierteUtf8(ruta, propia, FrmImportCli::kTamanoMaximo), QString());
  EXPECT_EQ(QFile::permissions(propia) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
  QFile f(propia);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><c>IBAÑEZ</c>"));

  FrmImportCli::Ganchos() = {};
  MMain::CodEmpresa = 0;
  paths::setRoot({});
}

}  // namespace
