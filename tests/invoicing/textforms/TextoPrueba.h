#pragma once
// The invoice work table of the text layouts, filled by hand, in the company
// database of company 1 (the issuing company "GESTORÍA NORTE SL" of A CORUÑA).

#include "collections/RecibosPrueba.h"
#include "collections/Enganches.h"
#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "invoicing/textforms/FormatfacTexto.h"
#include "startup/OficinaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace texto_prueba {

struct Lin {
  QString des = QStringLiteral("HONORARIOS");
  double can = 1, base = 100;
  double iva = 21;
  bool sup = false;
  int con = 1;
  double dto = 0, tasa = 0;  // discount percentage and fee of the line
  QVariant dia = {};         // date of the line
  double tli = 0;            // amount of the line under fee control (0: quantity × base)
};

struct Fac {
  QString serie = QStringLiteral("A");
  long long numero = 1;
  QDate fecha = QDate(2021, 3, 5);
  std::vector<Lin> lineas;
  QString nombre = QString::fromUtf8("PEÑA GÓMEZ MARÍA");
  QString nif = QStringLiteral("12345678Z");
  int fpago = 1;
  QVariant ven = QDate(2021, 4, 5);
  double totdto = 0, basret = 0, ret = 0, totret = 0, totrec = 0;
  QString poriva = QStringLiteral("21");
  QString tipserie = QStringLiteral("A");
  QVariant expediente = 0;
  double entregas = 0;
  QDate cabecera;  // date of the invoice header (invalid: the invoice date)
};

class TextoPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    recibos_prueba::AbreEmpresaEmisora(oficina);
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, "
        "dir_num, Dir_pue, Dir_pis, Dir_cpo, Dir_pob, Dir_tel, Dir_pro) VALUES "
        "(?, 0, ?, 'NORTE', 'SL', 'CL', 'REAL', '12', 'B', '3', '15003', ?, '981000000', ?)",
        {"B15000000", QString::fromUtf8("GESTORÍA"), QString::fromUtf8("A CORUÑA"), QString::fromUtf8("A CORUÑA")});
    MMain::DecimalesEmpresa = 2;
    creaTabla("lisfac");
  }
  void TearDown() override {
    collections::Ganchos() = {};
    MMain::DecimalesEmpresa = 0;
  }

  static void creaTabla(const QString& tabla) {
    QString sql = "CREATE TABLE " + tabla +
                  " (fac_cod int, Serie nvarchar(2), Ejer int, FecFac datetime, Cli_cod int, Cli_Nom nvarchar(100), "
                  "cli_sig nvarchar(5), Cli_Dom nvarchar(60), cli_num nvarchar(10), cli_pis nvarchar(10), "
                  "Cli_cpo nvarchar(10), Cli_pob nvarchar(40), Cli_pro nvarchar(40), Cli_Nif nvarchar(20), "
                  "Cli_Ret float, Cli_ban nvarchar(10), Cli_cta nvarchar(20), ban_nom nvarchar(40), "
                  "ban_Ofi nvarchar(40), FPago int, FormaPago nvarchar(100), CCC nvarchar(40), fac_ven datetime, "
                  "con_cod int, fac_can float, Fac_Des nvarchar(200), baselin float, fac_iva float, Fac_sup bit, "
                  "TotLin float, sumbas float, totdto float, Basret float, totret float, TotRec float, "
                  "TotFac float, PorIva nvarchar(10)";
    for (const char* r : {"21", "18", "16", "10", "8", "7", "4", "0"}) sql += QStringLiteral(", fac_bas%1 float").arg(r);
    for (const char* r : {"21", "18", "16", "10", "8", "7", "4"}) sql += QStringLiteral(", fac_cuo%1 float").arg(r);
    sql += ", fac_dto float, Fac_Rec float, tipserie nvarchar(1), fac_Exp int, fac_Colab int, Cli_Tipo int, "
           "Entregas float, Fac_Ent float, fac_dia datetime, fac_fec datetime, Fac_Tli float, OrdenFila int)";
    MMain::ConexionBDEmpresa().execute(sql);
  }

  // One row per line; bases and quotas by each line's rate.
  void inserta(const Fac& f, const QString& tabla = QStringLiteral("lisfac")) {
    double bases[8] = {}, cuotas[7] = {};
    const int tasas[8] = {21, 18, 16, 10, 8, 7, 4, 0};
    double sum = 0;
    for (const Lin& l : f.lineas) {
      const double t = l.can * l.base;
      sum += t;
      // Outlays carry no VAT: they stay out of the bases.
      for (int i = 0; i < 8 && !l.sup; ++i)
        if (int(l.iva) == tasas[i]) {
          bases[i] += t;
          if (i < 7) cuotas[i] += t * l.iva / 100;
        }
    }
    double cuota = 0;
    for (double c : cuotas) cuota += c;
    const double total = sum - f.totdto + cuota + f.totrec - f.totret;
    for (const Lin& l : f.lineas) {
      db::Params p{f.numero, f.serie, 2021, QDateTime(f.fecha, QTime(0, 0)), 430, f.nombre, "C/",
                   QString::fromUtf8("RÚA NOVA"), "3", "2º", "15001", QString::fromUtf8("A CORUÑA"),
                   QString::fromUtf8("A CORUÑA"), f.nif, f.ret, "0049", "1234567890", "SANTANDER", "OF SOL",
                   f.fpago, "SANTANDER-OF SOL", "ES7600491500051234567892",
                   f.ven.isValid() ? QVariant(QDateTime(f.ven.toDate(), QTime(0, 0))) : QVariant(), l.con, l.can,
                   l.des, l.base, l.iva, l.sup ? 1 : 0, l.can * l.base, sum, f.totdto, f.basret, f.totret,
                   f.totrec, total, f.poriva};
      for (double b : bases) p << b;
      for (double c : cuotas) p << c;
      p << l.dto << l.tasa << f.tipserie << f.expediente << 0 << 1 << f.entregas << f.entregas
        << (l.dia.isValid() ? QVariant(QDateTime(l.dia.toDate(), QTime(0, 0))) : QVariant())
        << QDateTime(f.cabecera.isValid() ? f.cabecera : f.fecha, QTime(0, 0)) << (l.tli != 0 ? l.tli : l.can * l.base);
      p << ++orden;
      QStringList marcas;
      for (int i = 0; i < p.size(); ++i) marcas << "?";
      MMain::ConexionBDEmpresa().execute("INSERT INTO " + tabla + " VALUES (" + marcas.join(',') + ")", p);
    }
  }

  static std::vector<Lin> lineas(int n, const QString& des = QStringLiteral("LINEA")) {
    std::vector<Lin> v;
    for (int i = 1; i <= n; ++i) v.push_back({des + " " + QString::number(i), double(i % 3 + 1), 10.0 * i});
    return v;
  }

  // An invoice whose rows fill a body of `filas` lines exactly: a text-only
  // row with accents first, then concept rows.
  static Fac cuerpoExacto(int filas) {
    Fac f;
    f.numero = 123456;
    f.lineas = {Lin{QString::fromUtf8("Revisión técnica del año"), 0, 0, 21, false, 0}};
    for (int i = 2; i <= filas; ++i)
      f.lineas.push_back({"CONCEPTO " + QString::number(i), double(i % 3 + 1), 10.0 * i});
    return f;
  }

  Formatfac::Escrito escribe(const QString& codigo, const QString& modo = QStringLiteral("P"),
                             const Formatfac::Ajustes& a = {}) {
    auto rs = MMain::ConexionBDEmpresa().query("SELECT * FROM lisfac ORDER BY OrdenFila");
    return Formatfac::EscribeZerorivu(codigo, modo, *rs, a);
  }

  // Compares with the golden file, written by hand from the layout for the
  // fixture of the test; the program never writes these files.
  static void comparaPatron(const QString& nombre, const QStringList& lineas) {
    const QString ruta = QStringLiteral(MORVAN_TEXTFORMS_GOLDEN) + "/" + nombre + ".txt";
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    EXPECT_EQ(f.readAll(), TextoPlano::Bytes(lineas)) << nombre.toStdString();
  }

  int orden = 0;
  oficina_prueba::Oficina oficina;
};

}  // namespace texto_prueba
