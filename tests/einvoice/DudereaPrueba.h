#pragma once
// The office of the electronic-invoice tests: a throw-away server with the
// catalogs and company database, this workstation's lisfacEle made by the
// invoice-list query (empty, with every column of the real one) and filled
// row by row by each test, and the data folder of an office laid out by
// MorvanInstala (once per test program), whose schema copy checks the files.

#include "accounting/posting/ModTrasContaBrelt.h"
#include "einvoice/ClsFactuE.h"
#include "einvoice/EsquemaDuderea.h"
#include "foundation/OficinaPrueba.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/window/EDuderea.h"
#include "paths/Paths.h"
#include "startup/CreaBDemp.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "OficinaInstalada.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <ostream>

namespace testing_support {

using Fila = std::map<QString, QVariant>;

class DudereaPrueba : public OficinaPrueba {
 protected:
  void SetUp() override {
    OficinaPrueba::SetUp();
    empresas();
    rakoval();
    comun();
    empresa();
    principal();
    MMain::ConexionComun = creaCatalogo("tornal", "data/catalogs/tornal.sql");
    MMain::NomEquipo = MMain::NomEquipoLimpio = "PC01";
    MMain::EmpresaIgic = false;
    MMain::ControlTasas = "N";
    MMain::EDudereaActiva = false;
    MMain::ContabilizarAlEmitir = false;
    MMain::DudereaDebito = "S";
    MMain::RutaInf = DatosOficinaInstalada();
    QDir(Duderea::CarpetaEDuderea()).removeRecursively();
    Emitir::RestableceGanchos();
    // The structure of the real work table, without rows.
    Emitir::Peticion p;
    p.formato = "F";
    p.tipoSalida = 4;
    p.facturaDesde = p.facturaHasta = "0";
    p.fechaDesde = "01/01/2021";
    p.fechaHasta = "31/12/2021";
    Emitir::ConstruyeTablaFacturas(p);
    // The provinces and countries MorvanInstala lays into "comun".
    {
      db::Connection com(MMain::ConexionCOMUN);
      db::Transaction t(com);
      CreaBDemp::EjecutarScript(testing_support::sourceDir() + "/data/catalogs/comun-datos.sql", com);
      t.commit();
    }
    auto& e = db::pooled(MMain::ConexionEmpresas);
    e.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_dir, Ban_Pob, Ban_cpo) VALUES "
              "('12345678', 'BANCO UNO', 'PLAZA CATALUNYA 1', 'BARCELONA', '8001'), "
              "('21000418', 'BANCO DOS', 'RUA DO VILAR 1', 'LUGO', '27001')");
  }
  void TearDown() override {
    QDir(Duderea::CarpetaEDuderea()).removeRecursively();
    Emitir::RestableceGanchos();
    OficinaPrueba::TearDown();
  }

  db::Connection& emp() { return MMain::ConexionBDEmpresa(); }

  // An ordinary invoice: company B12345678, client 11111111H, one line of 100 at 21 %.
  static Fila cabecera() {
    return {{"Fac_cod", 7},
            {"FecFac", QDate(2021, 3, 5)},
            {"Serie", "A"},
            {"Ejer", 2021},
            {"cli_cod", 1},
            {"fac_ven", QVariant()},
            {"SBasIva", 100.0},
            {"SCuoIva", 21.0},
            {"SRec", 0.0},
            {"SumBas", 100.0},
            {"TotDto", 0.0},
            {"TotRec", 0.0},
            {"TotRet", 0.0},
            {"TotFac", 121.0},
            {"CifEmp", "B12345678"},
            {"PaisEmp", "ES"},
            {"NomEmp", "ASESORIA DEMO SL"},
            {"RazEmp", ""},
            {"DirEmp", "C/ MAYOR, 1"},
            {"PobEmp", "15701 SANTIAGO"},
            {"ProEmp", "LUGO"},
            {"TelEmp", "981000000"},
            {"FaxEmp", ""},
            {"Cli_Nif", "11111111H"},
            {"PaisCli", "ES"},
            {"Cli_Nom", "LOPEZ GARCIA ANA"},
            {"Cli_Raz", ""},
            {"Cli_Sig", "C/"},
            {"Cli_Dom", "SOL"},
            {"cli_num", "5"},
            {"cli_pis", ""},
            {"cli_pue", ""},
            {"Cli_esc", ""},
            {"Cli_cpo", "28001"},
            {"Cli_pob", "MADRID"},
            {"Cli_pro", "MADRID"},
            {"Cli_tel", ""},
            {"Cli_ban", ""},
            {"Cli_cta", ""},
            {"FPago", 1},
            {"BanEmp", ""},
            {"CtaEmp", ""},
            {"CCC", ""},
            {"NFRect", ""},
            {"DFA_NPed", ""},
            {"DFA_NAlb", ""}};
  }
  static Fila linea() {
    return {{"Fac_Lin", 1},       {"Fac_can", 1.0},   {"Fac_des", "HONORARIOS"}, {"DesLin", 0},
            {"BaseLin", 100.0},   {"Fac_dto", 0.0},   {"Fac_CDto", 0.0},         {"TotNeto", 100.0},
            {"LinRet", 0.0},      {"Fac_iva", 21.0},  {"Fac_Cuo", 21.0},         {"Fac_rec", 0.0},
            {"Fac_Sup", 0},       {"Fac_ExpRef", ""}, {"fac_InfAdicional", ""},  {"Fac_TipoOper", ""},
            {"Fac_DesOper", ""}};
  }

  // One row per line of the invoice into this workstation's lisfacEle.
  void factura(const Fila& cab, const std::vector<Fila>& lineas) {
    for (const Fila& l : lineas) {
      Fila f = cab;
      for (const auto& [k, v] : l) f[k] = v;
      QStringList cols, marcas;
      db::Params v;
      for (const auto& [k, val] : f) {
        cols << k;
        marcas << "?";
        v << val;
      }
      emp().execute("INSERT INTO " + Emitir::Tabla("lisfacEle") + " (" + cols.join(", ") + ") VALUES (" +
                        marcas.join(", ") + ")",
                    v);
    }
  }
  void textoLargo(int numero, const QString& serie, int linea, const QString& texto) {
    emp().execute("INSERT INTO LinFacAux (Fac_cod, Serie, Ejer, Fac_Lin, Fac_Des) VALUES (?, ?, 2021, ?, ?)",
                  {numero, serie, linea, texto});
  }

  static QByteArray lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QByteArray golden(const QString& nombre) { return lee(QStringLiteral(MORVAN_GOLDEN_DIR "/") + nombre); }
  // The lines of the first element `nombre` of the file, its tags included.
  static QByteArray bloque(const QByteArray& xml, const QByteArray& nombre) {
    const int i = xml.indexOf("<" + nombre + ">");
    if (i < 0) return {};
    const int ini = xml.lastIndexOf('\n', i) + 1;
    const QByteArray sangria = xml.mid(ini, i - ini);
    const QByteArray cierre = "\r\n" + sangria + "</" + nombre + ">\r\n";
    const int f = xml.indexOf(cierre, i);
    return f < 0 ? QByteArray() : xml.mid(ini, f + cierre.size() - ini);
  }
  QString fichero(const QString& nombre) const { return QDir(Duderea::CarpetaEDuderea()).filePath(nombre); }
};

}  // namespace testing_support
