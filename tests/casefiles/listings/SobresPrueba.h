#pragma once
// Envelopes of case files in company 7, a traffic company: the case files of
// avisos_prueba (1 to 8; 1, 2, 3, 4, 6 of collaborator 30 and client 20, 7
// and 8 of 31 and 21, 5 of collaborator 0, whose card has no register entry), procedure 1 for
// all, plates 1234BCD (inspection 09/05/2022) on every case file but 2
// (5678FGH, the zero inspection date) and 7 (no vehicle record). Registration
// documents: 1 taxed (10000 at 4,75 half year, 100 deducted), 2 exempt, 7 not
// subject. Case file 1 has a note and a seller. The company's address has the
// same number for telephone and fax. The program folder holds the report
// definitions of the source tree; the printer writes to a PDF file.

#include "../AvisosPrueba.h"
#include "output/MICrystal.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

namespace sobres_prueba {

inline QString pdfTexto(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

struct Sobres : avisos_prueba::Avisos {
  Sobres() {
    MMain::TipoExpediente = "G";
    MMain::CifEmpresa = "B32000007";
    MMain::NomEmpresa = "GESTORIA DE PRUEBA";
    principal().execute("DELETE FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '00000000T'");
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (1, 'TRANSFERENCIA', 1)");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_TVeh, Ref_itv) VALUES "
                 "('1234BCD', 'SEAT', 'IBIZA', 1, ?), ('5678FGH', 'FORD', 'FIESTA', 1, ?)",
                 {QDateTime(QDate(2022, 5, 9), QTime(0, 0)), QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
    principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des) VALUES (1, 'TURISMO')");
    bd().execute("UPDATE Expedien SET Exp_ges = 1, Exp_ref = '1234BCD', Exp_ini = ?",
                 {QDateTime(QDate(2021, 3, 1), QTime(0, 0))});
    bd().execute("UPDATE Expedien SET Exp_ref = '5678FGH' WHERE Exp_num = 2");
    bd().execute("UPDATE Expedien SET Exp_ref = '0000XXX' WHERE Exp_num = 7");
    bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_BImpo, Mat_Gravamen, Mat_FNum, Mat_Deduc, Mat_Exento, "
                 "Mat_NSujeto, Mat_CAdmon) VALUES (1, 45678.95, 4.75, 0, 100, 0, 0, '32'), "
                 "(2, 10000, 4.75, 0, 100, 1, 0, ''), (7, 5000, 4, 0, 0, 0, 1, '')");
    bd().execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (1, 'NOTA DEL UNO')");
    persona("40000000E", "VENDEDOR", "CUARENTA", "EVA");
    bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_NVend, Trans_NDirV) VALUES (1, '40000000E', 0)");
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, dir_num, "
        "Dir_cpo, Dir_pro, Dir_tel, Dir_fax) VALUES ('B32000007', 0, 'GESTORIA', 'DE', 'PRUEBA', 'AV', "
        "'BUENOS AIRES', '7', '32003', 'OURENSE', '988111222', '988111222')");
    principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, emp_nom) VALUES "
                        "(7, 'B32000007', 0, 'GESTORIA DE PRUEBA')");
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    for (const char* n : {"SQLImSobre", "SQLImSobre1", "SQLImSobre2", "SQLImSobre3", "SQLImSobre4", "SQLImSobre5",
                          "SQLImSobre6", "LImSobre"})
      QFile::copy(testing_support::sourceDir() + "/data/informes/" + n + ".json",
                  MMain::RutaPrograma + "/informes/" + n + ".json");
    pdf = raiz.filePath("sobres.pdf");
    MICrystal::Ganchos().DialogoImpresion = [this](QPrinter& p, QWidget*) {
      QFile::remove(pdf);
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    };
  }
  ~Sobres() {
    MICrystal::Ganchos() = {};
    MMain::RutaPrograma.clear();
    MMain::TipoExpediente.clear();
    MMain::CifEmpresa.clear();
    MMain::NomEmpresa.clear();
  }
  QString pdf;
};

}  // namespace sobres_prueba
