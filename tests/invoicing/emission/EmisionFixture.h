#pragma once
// A small company for the emission tests: VAT company 1 (workstation "PC01")
// with series A, B and P of 2021, one company bank, and clients:
//   1 domestic, domiciled (bank 0049, IBAN), principal address
//   2 VAT type 4
//   3 pays by transfer (method 33)
//   4 foreign (country FR)
//   5 two addresses: mailing address 2, fiscal (principal) address 1
//   6 country empty text
// Invoices are added by each test with factura().

#include "foundation/OficinaPrueba.h"
#include "invoicing/emission/Emitir.h"
#include "support/ScriptedMessages.h"
#include "support/TextoLegible.h"

#include <QDate>
#include <map>
#include <ostream>

namespace testing_support {

struct Linea {
  double cantidad = 1;
  double base = 100;  // unit base
  QString descripcion = QStringLiteral("HONORARIOS");
  double iva = 21;
  int concepto = 1;
};

class EmisionPrueba : public OficinaPrueba {
 protected:
  void SetUp() override {
    OficinaPrueba::SetUp();
    empresas();
    rakoval();
    empresa();
    principal();
    MMain::ConexionComun = creaCatalogo("tornal", "data/catalogs/tornal.sql");
    MMain::EmpresaIgic = false;
    MMain::ControlTasas = "N";
    MMain::MostrarTotalDudereado = false;
    MMain::DudereaDebito = "S";
    MMain::ContabilizarAlEmitir = false;
    MMain::GestionProveedores = "N";
    Emitir::RestableceGanchos();
    datos();
  }
  void TearDown() override {
    Emitir::RestableceGanchos();
    OficinaPrueba::TearDown();
  }

  db::Connection& emp() { return MMain::ConexionBDEmpresa(); }
  db::Connection& cat() { return MMain::ConexionPrincipal(); }

  void persona(const QString& nif, int ndir, const QString& ape1, const QString& calle, const QString& pais,
               const QString& prin, const QString& pob = QStringLiteral("MADRID")) {
    db::pooled(MMain::ConexionRakoval)
        .execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_Raz, Dir_sig, Dir_dom, "
                 "dir_num, Dir_pis, Dir_pue, Dir_esc, Dir_cpo, Dir_pob, Dir_pro, Dir_tel, Dir_fax, Dir_email, "
                 "dir_Web, dir_pais, Dir_Prin, Dir_Pueblo) VALUES (?,?,?,?,?,?,'C/',?,'1','2','A',NULL,'28001',?,"
                 "'MADRID','911111111','912222222','a@b.es','www.b.es',?,?,'CENTRO')",
                 {nif, ndir, ape1, "GARCIA", "ANA", QVariant(), calle, pob, pais.isNull() ? QVariant() : QVariant(pais),
                  prin});
  }

  void cliente(int cod, const QString& nif, const QString& extra = {}) {
    emp().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_IFDirEnv, Cli_ban, Cli_cta, "
                  "Iban, Bic, Cli_pago, Cli_bemp, Cli_ser, Cli_Ret, Cli_TIVA, Cli_PCon, Cli_Cola) VALUES "
                  "(?,?,1,1,'N','0049','1234567890','ES7600491500051234567892','BSCHESMM',1,1,'A',0,NULL,'PEPE',0)",
                  {cod, nif});
    if (!extra.isEmpty()) emp().execute("UPDATE Clientes SET " + extra + " WHERE Cli_cod = ?", {cod});
  }

  // Client 11111111H at its widest: two surnames and the name fill their
  // 152 characters, and its town line is 52 (a real one of Tenerife).
  // Returns the full name.
  QString nombreYPoblacionMasLargos() {
    const QString ape1 = QString("MARTINEZ DE LA FUENTE ").repeated(3).left(50), ape2 = QString("ZU").repeated(25),
                  nom = QString::fromUtf8("MARÍA ").repeated(9).left(50);
    db::pooled(MMain::ConexionRakoval)
        .execute("UPDATE DirCon SET dir_ape1 = ?, dir_ape2 = ?, dir_nom = ?, Dir_cpo = '38611', "
                 "Dir_pob = 'SAN MIGUEL DE ABONA', Dir_pro = 'SANTA CRUZ DE TENERIFE' WHERE Dir_Nif = '11111111H'",
                 {ape1, ape2, nom});
    return ape1 + " " + ape2 + " " + nom;
  }

  void datos() {
    auto& e = db::pooled(MMain::ConexionEmpresas);
    e.execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, Emp_Reg, Lop1, Emp_tel2, Emp_dir2, Emp_pob2, "
              "Emp_email, Emp_NCopias, Emp_Logo) VALUES (1,'B11111111',1,' Registro Mercantil ','  Texto LOPD',"
              "'600000000','OTRA CALLE','GETAFE','info@gestoria.es',NULL,' /tmp/logo.png ')");
    for (const char* s : {"A", "B"})
      e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo) VALUES (2021, 1, ?, ?, 'A')",
                {s, QString("SERIE ") + s});
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo) VALUES (2021, 1, 'P', 'PROFORMA', 'P')");
    e.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi, Ban_dir, Ban_Pob) VALUES ('2100','CAIXA','OF MAYOR',"
              "'MAYOR 3','MADRID')");
    e.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi, Ban_dir, Ban_Pob) VALUES ('0049','SANTANDER','OF SOL',"
              "'SOL 1','MADRID')");
    e.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi) VALUES ('9999','Pago al Contado','')");
    e.execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta, iban, bic) VALUES (1,1,'2100',"
              "'0200051332','ES9121000418450200051332','CAIXESBBXXX')");
    persona("B11111111", 1, "GESTORIA", "MAYOR", "ES", "S");
    persona("11111111H", 1, "LOPEZ", "SOL", "ES", "S");
    persona("22222222J", 1, "PEREZ", "LUNA", "ES", "S");
    persona("33333333P", 1, "RUIZ", "MAR", "ES", "S");
    persona("44444444A", 1, "DUPONT", "RIVOLI", "FR", "S", "PARIS");
    persona("55555555K", 1, "SANZ", "FISCAL", "ES", "S", "TOLEDO");
    persona("55555555K", 2, "SANZ", "ENVIO", "ES", "N", "AVILA");
    persona("66666666Q", 1, "VACIO", "NADA", "", "S");
    cliente(1, "11111111H");
    cliente(2, "22222222J", "Cli_TIVA = '4'");
    cliente(3, "33333333P", "Cli_pago = 33");
    cliente(4, "44444444A");
    cliente(5, "55555555K", "Cli_NDirEnv = 2, Cli_IFDirEnv = 'S'");
    cliente(6, "66666666Q");
  }

  // An invoice with its lines; bases by rate from the lines (at their VAT rate).
  void factura(const QString& serie, int numero, int cli, const QDate& fecha, const std::vector<Linea>& lineas,
               const QVariant& vencimiento = QDate(2021, 3, 31), double entregas = 0, int ejer = 2021) {
    std::map<int, double> bases, cuotas;
    double base = 0, cuota = 0;
    for (const auto& l : lineas) {
      bases[int(l.iva)] += l.cantidad * l.base;
      cuotas[int(l.iva)] += l.cantidad * l.base * l.iva / 100;
      base += l.cantidad * l.base;
      cuota += l.cantidad * l.base * l.iva / 100;
    }
    QString cols = "Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_ven, Fac_tot, Fac_Ent, Fac_ban, Fac_Bas, Fac_dto, "
                   "Fac_Rec, Fac_Ret, Fac_est, Fac_Colab";
    QString marcas = "?,?,?,?,?,?,?,?,1,?,0,0,0,NULL,0";
    db::Params v{serie, ejer, numero, cli, fecha, vencimiento, base + cuota, entregas, base};
    for (auto [r, b] : bases) {
      cols += QStringLiteral(", fac_bas%1").arg(r);
      marcas += ",?";
      v << b;
      if (r != 0) {
        cols += QStringLiteral(", fac_cuo%1").arg(r);
        marcas += ",?";
        v << cuotas[r];
      }
    }
    emp().execute("INSERT INTO CabFac (" + cols + ") VALUES (" + marcas + ")", v);
    int n = 0;
    for (const auto& l : lineas)
      emp().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, fac_iva, Fac_cuo, Fac_dia, "
                    "Fac_can, Fac_bas, Fac_dto, Fac_rec, Fac_cdto, Fac_tli, Fac_sup, fac_ret) VALUES "
                    "(?,?,?,?,?,?,?,?,?,?,?,0,0,0,?,0,0)",
                    {serie, ejer, numero, ++n, l.concepto, l.descripcion, l.iva, l.cantidad * l.base * l.iva / 100,
                     fecha, l.cantidad, l.base, l.cantidad * l.base});
  }

  Emitir::Peticion peticion(const QString& formato, const QString& desde = "1", const QString& hasta = "100",
                            const QString& serie = "0") {
    Emitir::Peticion p;
    p.formato = formato;
    p.facturaDesde = desde;
    p.facturaHasta = hasta;
    p.serie = serie;
    p.fechaDesde = "01/01/2021";
    p.fechaHasta = "31/12/2021";
    return p;
  }

  db::RecordsetPtr filas(const QString& base, const QString& orden = QStringLiteral("OrdenFila")) {
    return emp().query("SELECT * FROM " + Emitir::Tabla(base) + " ORDER BY " + orden);
  }
};

}  // namespace testing_support
