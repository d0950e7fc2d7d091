// The users table, stored passwords, expiry dates and company permissions.

#include "UsuariosPrueba.h"
#include "startup/ModEncrP.h"
#include "startup/Permisos.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using testing_support::ScriptedMessages;
using usuarios_prueba::Oficina;

TEST(Claves, StoredFormIsASaltedHashThatChecksTheSecret) {
  const QString a = Claves::Resumen("SECRETO");
  const QString b = Claves::Resumen("SECRETO");
  EXPECT_TRUE(Claves::EsResumen(a));
  EXPECT_NE(a, b);  // salted
  EXPECT_FALSE(a.contains("SECRETO"));
  EXPECT_LE(a.size(), 100);  // fits usuarios.Pass
  EXPECT_TRUE(Claves::Coincide("SECRETO", a));
  EXPECT_TRUE(Claves::Coincide("SECRETO", b));
  EXPECT_FALSE(Claves::Coincide("secreto", a));
  EXPECT_FALSE(Claves::Coincide("", a));
  EXPECT_FALSE(Claves::Coincide("SECRETO", "SECRETO"));  // a plain value is no hash
  EXPECT_FALSE(Claves::EsResumen(ModEncrP::Encripta("SECRETO")));
}

TEST(Usuarios, PasswordsCompareWithoutLetterCaseInBothStoredForms) {
  const QString hash = Claves::Resumen("PERRO7");
  const QString antigua = ModEncrP::Encripta("PERRO7");
  struct Caso { QString tecleada, guardada; bool correcta, antigua; } casos[] = {
      {"perro7", hash, true, false},   {"PeRRo7", hash, true, false}, {"gato", hash, false, false},
      {"perro7", antigua, true, true}, {"PERRO7", antigua, true, true}, {"perro", antigua, false, true},
      {"", "", false, true},
  };
  for (const Caso& c : casos) {
    bool esAntigua = false;
    EXPECT_EQ(Usuarios::ClaveCorrecta(c.tecleada, c.guardada, &esAntigua), c.correcta) << c.tecleada.toStdString();
    EXPECT_EQ(esAntigua, c.antigua) << c.tecleada.toStdString();
  }
}

TEST(Usuarios, ExpiryAndRenewalDates) {
  struct Renovacion { QDate hoy, caduca; } renovaciones[] = {
      {QDate(2020, 2, 29), QDate(2022, 2, 28)},
      {QDate(2021, 3, 15), QDate(2023, 3, 15)},
      {QDate(2022, 2, 28), QDate(2024, 2, 28)},
  };
  for (const auto& r : renovaciones) EXPECT_EQ(Usuarios::NuevaCaducidad(r.hoy), r.caduca) << r.hoy.toString().toStdString();

  const QDate hoy(2021, 6, 10);
  struct Caso { QString usu; QDate caduca; bool caducada; } casos[] = {
      {"002", QDate(2021, 6, 10), true},   // today
      {"002", QDate(2021, 6, 9), true},
      {"002", QDate(2021, 6, 11), false},
      {"002", QDate(), false},              // never expires
      {"001", QDate(2020, 1, 1), false},    // the administrator's never does
  };
  for (const Caso& c : casos) {
    Usuarios::Usuario u;
    u.codigo = c.usu;
    u.caduca = c.caduca;
    EXPECT_EQ(Usuarios::Caducada(u, hoy), c.caducada) << c.caduca.toString().toStdString();
  }
}

TEST(Usuarios, TableRoutinesOnTheCommonCatalog) {
  Oficina o;
  o.altaConClave("001", "ADMINISTRADOR", "ADMIN", {}, 0);
  o.altaConClave("002", "ANA", "UNO");
  o.alta("003", "Luis O'Neill", QVariant(), QDate(1900, 1, 1), 0, 1, 1);

  ModSQL::RecordsetPtr rs;
  ComunF::AbreUsuarios(rs, {});
  EXPECT_EQ(rs->recordCount(), 3);  // hidden ones included
  ComunF::AbreUsuarios(rs, "WHERE mostrar = 1 or usu='001'");
  EXPECT_EQ(rs->recordCount(), 2);

  // A null password reads as none yet; an expiry of 1900 as none.
  Usuarios::Usuario u = Usuarios::Lee("003");
  EXPECT_TRUE(u.existe);
  EXPECT_EQ(u.nombre, "Luis O'Neill");
  EXPECT_TRUE(u.pass.isEmpty());
  EXPECT_FALSE(u.caduca.isValid());
  EXPECT_TRUE(u.bloqueo);
  EXPECT_TRUE(u.copias);
  EXPECT_FALSE(Usuarios::Lee("x' OR '1'='1").existe);

  // Saving: a hash of the upper-case password and the expiry two years on.
  Usuarios::GrabaClave("002", "nueva", QDate(2020, 2, 29));
  u = Usuarios::Lee("002");
  EXPECT_TRUE(Claves::EsResumen(u.pass));
  EXPECT_TRUE(Usuarios::ClaveCorrecta("NUEVA", u.pass));
  EXPECT_EQ(u.caduca, QDate(2022, 2, 28));

  Usuarios::Bloquea("002");
  Usuarios::Bloquea("001");
  EXPECT_EQ(o.bloqueo("002"), 1);
  EXPECT_EQ(o.bloqueo("001"), 0);  // the administrator is never locked

  // The name check refuses a name another user has (letter case ignored);
  // a password another user has is never refused.
  {
    ScriptedMessages s;
    s.button(seam::Ok);
    EXPECT_FALSE(ComunF::CompruebaUsuario(true, "ana", "009", "X"));
    EXPECT_EQ(s.last().text, "No puede añadir el Usuario, ya existe otro Usuario con ese Nombre.");
  }
  ScriptedMessages s;
  EXPECT_TRUE(ComunF::CompruebaUsuario(true, "PEDRO", "009", "X"));
  EXPECT_TRUE(ComunF::CompruebaUsuario(false, "ANA", "004", "admin"));
  EXPECT_TRUE(s.asked().empty());
}

TEST(Usuarios, ListLines) {
  const QString l = Usuarios::LineaLista("ANA", "002");
  EXPECT_EQ(l.size(), 53);
  EXPECT_EQ(Usuarios::CodigoDeLinea(l), "002");
  EXPECT_EQ(Usuarios::NombreDeLinea(l), "ANA");
  const QString largo = Usuarios::LineaLista(QString(60, 'N'), "0007");
  EXPECT_EQ(Usuarios::CodigoDeLinea(largo), "0007");
  EXPECT_EQ(Usuarios::NombreDeLinea(largo), QString(50, 'N'));
}

// The company list a user sees through the permission condition, run on the
// company catalog as the chooser runs it.
TEST(Permisos, FilterListsOnlyTheCompaniesTheUserMayOpen) {
  Oficina o;
  o.servidor.createCatalog("empresas");
  db::Connection e(o.servidor.connectionString("empresas"));
  e.execute("CREATE TABLE Empresas (emp_cod INT NOT NULL, emp_cif NVARCHAR(20), PRIMARY KEY (emp_cod))");
  for (int n : {1, 2, 3, 4, 5}) e.execute("INSERT INTO Empresas (emp_cod, emp_cif) VALUES (?, ?)", {n, "X"});
  const struct { const char* emp; const char* usu; const char* apli; int deneg; } filas[] = {
      {"2", "002", "F", 1}, {"3", "002", "C", 1}, {"4", "002", "F", 0}, {"5", "O'B", "F", 1}, {"1", "001", "F", 1},
  };
  for (const auto& f : filas)
    o.comun().execute("INSERT INTO Permisos (emp, usu, apli, deneg) VALUES (?,?,?,?)",
                      {f.emp, f.usu, f.apli, f.deneg});

  const auto lista = [&](const QString& usuario) {
    MMain::CodUsuario = usuario;
    auto rs = e.query("SELECT emp_cod FROM empresas WHERE emp_cod > 0" + ModBDSql::FiltroPermisos("emp_cod", true, true) +
                      " ORDER BY emp_cod");
    QList<int> l;
    for (; !rs->eof(); rs->moveNext()) l << rs->value("emp_cod").toInt();
    return l;
  };
  EXPECT_EQ(lista("002"), (QList<int>{1, 3, 4, 5}));  // "C" and deneg 0 deny nothing here
  EXPECT_EQ(lista("O'B"), (QList<int>{1, 2, 3, 4}));  // the code enters quoted
  EXPECT_EQ(lista("001"), (QList<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(lista("009"), (QList<int>{1, 2, 3, 4, 5}));

  MMain::CodUsuario = "001";
  EXPECT_TRUE(ModBDSql::FiltroPermisos("emp_cod", true, true).isEmpty());
  MMain::CodUsuario = "002";
  EXPECT_TRUE(ModBDSql::FiltroPermisos("emp_cod", false, true).startsWith(" WHERE CAST(emp_cod AS VARCHAR(10)) NOT IN (SELECT emp FROM"));
  EXPECT_TRUE(ModBDSql::FiltroPermisos("emp_cod", true, false).startsWith(" And CAST(emp_cod AS VARCHAR(10))  IN ("));

  // The test for one company: a message when denied.
  struct Caso { QString usu, emp, apli; bool acceso; } casos[] = {
      {"002", "2", "F", false}, {"002", "3", "F", true}, {"002", "3", "C", false},
      {"002", "4", "F", true},  {"001", "1", "F", true}, {"O'B", "5", "F", false},
  };
  for (const Caso& c : casos) {
    MMain::CodUsuario = c.usu;
    ScriptedMessages s;
    if (!c.acceso) s.button(seam::Ok);
    EXPECT_EQ(ModBDSql::TieneAcceso(c.emp, c.apli), c.acceso) << c.usu.toStdString() << c.emp.toStdString();
    if (!c.acceso) EXPECT_EQ(s.last().text, "No tiene acceso a la empresa: " + c.emp);
    else EXPECT_TRUE(s.asked().empty());
  }
}
