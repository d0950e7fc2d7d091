// The fee field of each document window that has one, as the window goes
// without saving: a fee the field took (typed, then left) is free again
// whether the window is left by its exit or destroyed while shown, a fee its
// stored document names stays held, and the fee stock agrees with the
// documents afterwards.

#include "../TraficoPrueba.h"
#include "startup/Claves.h"
#include "support/InvarianteTasas.h"
#include "traffic/documents/CampoTasa.h"
#include "traffic/documents/FrmSolDatos.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/documents/frmDocBaja.h"
#include "traffic/documents/frmDocMat.h"
#include "traffic/documents/frmDocTramites.h"
#include "traffic/transfers/frmDocTrans.h"

#include <QApplication>
#include <functional>
#include <memory>

namespace {

using testing_support::ScriptedMessages;

void espera() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

struct Oficina : trafico_prueba::Trafico {
  ScriptedMessages msgs;
  Oficina() {
    msgs.allowUnscripted();
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli) VALUES (120, 0, 20)");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_FNac, Cli_LgNac) "
                 "VALUES (20, '11111111H', 0, ?, 'LUGO')",
                 {QDateTime(QDate(1980, 5, 1), QTime(0, 0))});
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_nom, dir_ape1, dir_ape2) "
                        "VALUES ('11111111H', 0, 'ANA', 'PEREZ', 'GOMEZ')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_Valor, Ref_VTasa, Ref_AnoVal, Ref_mat, "
                 "Ref_Epigrafe) VALUES ('1234BCD', 'SEAT', 'IBIZA', 15000.50, 10000.00, 2020, ?, '2')",
                 {QDateTime(QDate(2019, 3, 15), QTime(0, 0))});
  }
  // A free fee of the first kind the field's picker lists.
  void tasaLibre(const CampoTasa& campo, const QString& tasa, int linea) {
    int grupo = 0;
    QString tipo;
    for (const ModTasas::Entrada& e : ModTasas::EntradasTipo(campo.TipoExpe))
      if (ModTasas::GrupoTipo(e.codigo, grupo, tipo)) break;
    ASSERT_FALSE(tipo.isEmpty()) << campo.TipoExpe.toStdString();
    bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                 "Fic_Expe) VALUES ('A1', ?, ?, ?, ?, ?, 20.05, 0)",
                 {linea, QDateTime(QDate(2021, 1, 4), QTime(0, 0)), tasa, grupo, tipo});
  }
  int titular(const QString& tasa) { return valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = ?", {tasa}).toInt(); }
};

// A document window of case file 120, loaded and shown, and its fee field.
struct Abierta {
  std::unique_ptr<QDialog> ventana;
  CampoTasa* campo = nullptr;
  std::function<bool()> sale;
};

template <class V>
void miembros(V& w) {
  w.PonMiembro("ExpeSiga", false);
  w.PonMiembro("PantaSiga", true);
  w.PonMiembro("CodCli", 20);
  w.PonMiembro("Expediente", 120);
  w.PonMiembro("Matricula", "1234BCD");
}

// The windows of the table, each opened as its document switch opens it.
template <class V>
Abierta gestion(const char* miembro = nullptr, int tipo = 0) {
  auto w = std::make_unique<V>();
  if (miembro) w->PonMiembro(miembro, tipo);
  miembros(*w);
  w->Carga();
  w->show();
  EXPECT_TRUE(w->PrimeraActivacion());
  V* v = w.get();
  return {std::move(w), v->txtTasa, [v] { return v->Sale(); }};
}

Abierta matriculacion() {
  auto w = std::make_unique<frmDocMat>();
  miembros(*w);
  EXPECT_TRUE(w->Carga());
  w->show();
  frmDocMat* v = w.get();
  return {std::move(w), v->txtTasa, [v] { return v->Sale(); }};
}

struct Ventana {
  const char* nombre;
  std::function<Abierta()> abre;
  // Its stored document naming a fee: the table, the fee's column, and the
  // key beside the case file's (the plate, or the procedure's kind).
  const char *tabla, *columna, *expediente, *fila;
  QVariant valorFila;
};

const std::vector<Ventana>& ventanas() {
  static const std::vector<Ventana> v = {
      {"frmDocTrans", [] { return gestion<frmDocTrans>(); }, "DocTrans", "Trans_Tasa", "Trans_Exp", "Trans_Ref",
       "1234BCD"},
      {"frmDocMat", matriculacion, "DocMat", "Mat_Tasa", "Mat_Exp", "Mat_Ref", "1234BCD"},
      {"frmDocTramites 15", [] { return gestion<frmDocTramites>("TipoTramite", 15); }, "DocTramites", "Tasa",
       "Expediente", "TipoTramite", 15},
      {"frmDocTramites 17", [] { return gestion<frmDocTramites>("TipoTramite", 17); }, "DocTramites", "Tasa",
       "Expediente", "TipoTramite", 17},
      {"FrmSolDatos", [] { return gestion<FrmSolDatos>(); }, "DocSolDat", "Sol_Tasa", "Sol_Exp", nullptr, {}},
      {"frmDocBaja", [] { return gestion<frmDocBaja>(); }, "DocBaja", "Baja_Tasa", "Baja_Exp", "Baja_Ref", "1234BCD"},
  };
  return v;
}

// Types the fee into the field and leaves it, as a user does: the field
// takes it from the stock.
void toma(Abierta& a, const QString& tasa) {
  a.ventana->activateWindow();
  a.campo->setFocus();
  espera();
  a.campo->setText(tasa);
  a.campo->clearFocus();
  espera();
}

TEST(CampoTasaVentanas, AFeeTakenAndNotSavedIsFreeWhenTheWindowGoes) {
  for (const Ventana& v : ventanas()) {
    for (const bool destruida : {false, true}) {
      const std::string caso = std::string(v.nombre) + (destruida ? ", destroyed while shown" : ", left by its exit");
      Oficina e;
      [&] {
        Abierta a = v.abre();
        ASSERT_TRUE(a.ventana && a.campo && a.campo->isVisible()) << caso;
        e.tasaLibre(*a.campo, "10000000001", 1);
        toma(a, "10000000001");
        ASSERT_EQ(e.titular("10000000001"), 120) << caso << ": the field did not take the fee";
        if (!destruida) {
          // A new document asks the deletion key for the fee it lets go.
          e.msgs.text(QString::fromLatin1(Claves::BorradoDefecto));
          EXPECT_TRUE(a.sale()) << caso;
        }
        a.ventana.reset();
        espera();
        EXPECT_EQ(e.titular("10000000001"), 0) << caso << ": the fee the window took stays held";
        EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()).join("; ").toStdString(), "") << caso;
      }();
    }
  }
}

// A stored document whose field took another fee, destroyed while shown:
// the stored fee stays held and named, the other goes back.
TEST(CampoTasaVentanas, AStoredDocumentKeepsItsFeeWhenItsWindowIsDestroyed) {
  for (const Ventana& v : ventanas()) {
    Oficina e;
    [&] {
      QString columnas = QString::fromLatin1(v.expediente) + ", " + v.columna;
      db::Params valores{120, "10000000001"};
      if (v.fila) {
        columnas += QStringLiteral(", ") + v.fila;
        valores.push_back(v.valorFila);
      }
      e.bd().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?%3)")
                         .arg(v.tabla, columnas, v.fila ? QStringLiteral(", ?") : QString()),
                     valores);
      Abierta a = v.abre();
      ASSERT_TRUE(a.ventana && a.campo) << v.nombre;
      e.tasaLibre(*a.campo, "10000000001", 1);
      e.tasaLibre(*a.campo, "10000000002", 2);
      e.bd().execute("UPDATE FicTasas SET Fic_Expe = 120 WHERE Fic_Tasa = '10000000001'");
      ASSERT_EQ(a.campo->text().trimmed(), "10000000001") << v.nombre;
      toma(a, "10000000002");
      ASSERT_EQ(e.titular("10000000002"), 120) << v.nombre << ": the field did not take the fee";
      a.ventana.reset();
      espera();
      EXPECT_EQ(e.titular("10000000001"), 120) << v.nombre << ": the stored fee was let go";
      EXPECT_EQ(e.titular("10000000002"), 0) << v.nombre << ": the fee the window took stays held";
      EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()).join("; ").toStdString(), "") << v.nombre;
    }();
  }
}

}  // namespace
