#pragma once
// Company 7 for the traffic desk: three persons (one a collaborator, one
// surname with an apostrophe), the ten procedure kinds, two vehicles (one
// without a holder), case files 101 to 114 of every kind around 31/03/2021
// with their documents, and the common catalog's province 28.

#include "casefiles/desk/EscritorioTrafico.h"
#include "support/EmpresaPrueba.h"

#include <algorithm>
#include <set>

namespace escritorio_prueba {

using casefiles::EscritorioTrafico;
inline QString u8(const char* s) { return QString::fromUtf8(s); }
inline const QDate kHoy(2021, 3, 31);

struct Escritorio : empresa_prueba::Empresa {
  Escritorio() {
    servidor.createCatalog("Comun");
    db::Connection comun(servidor.connectionString("Comun"));
    comun.execute("CREATE TABLE Provincias (Cod NVARCHAR(2) NOT NULL, Des NVARCHAR(100), Cla NVARCHAR(2))");
    comun.execute("INSERT INTO Provincias (Cod, Des) VALUES ('28', 'MADRID')");
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_pro, Dir_pob) VALUES "
        "('N20', 0, 'O''NEILL', 'PEREZ', 'ANA', 'MADRID', 'GETAFE'), "
        "('N21', 0, 'LOPEZ', 'RUIZ', 'LUIS', 'LUGO', 'LUGO'), "
        "('N30', 0, 'AGENTE', 'UNO', 'PACO', 'LUGO', 'LUGO')");
    cliente(20);
    cliente(21);
    cliente(30, "1", 0, 1);
    for (int t : {1, 3, 4, 5, 9, 15, 16, 17, 18, 19})
      bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (?, ?, ?)",
                   {t, QString("GESTION %1").arg(t), t});
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_Cli, Ref_mar, Ref_ModTipo, Ref_bas, Ref_fcom) VALUES "
                 "('1234ABC', '20', 'SEAT', 'IBIZA', 'VF123', '2010-05-01'), "
                 "('9999ZZZ', '', 'OPEL', 'CORSA', 'W0L9', '1900-01-01')");
    // number, procedure, client, collaborator, plate, start, state, mandate
    expediente(101, 1, 20, 30, "1234ABC", kHoy, 0, QVariant());
    expediente(102, 1, 21, 0, "NOREF", QDate(2021, 2, 28), 2, 0);
    expediente(103, 1, 20, 30, "1234ABC", QDate(2021, 2, 27), 0, 1);
    expediente(104, 4, 20, 0, "NOREF", kHoy, 0, 2);
    expediente(105, 3, 20, 0, "1234ABC", kHoy, 0, 2);
    expediente(106, 3, 20, 0, "NOREF", kHoy, 0, 2);
    expediente(107, 9, 21, 0, "NOREF", kHoy, 0, 2);
    expediente(108, 9, 21, 0, "NOREF", kHoy, 0, 2);
    expediente(109, 5, 20, 0, "1234ABC", kHoy, 0, 2);
    expediente(110, 15, 20, 0, "1234ABC", kHoy, 0, 2);
    expediente(111, 16, 20, 0, "NOREF", kHoy, 0, 2);
    expediente(112, 17, 20, 0, "1234ABC", kHoy, 0, 2);
    expediente(113, 18, 20, 0, "", kHoy, 0, 2);
    expediente(114, 19, 20, 0, "1234ABC", kHoy, 0, 2);
    bd().execute("UPDATE Expedien SET Exp_fin = '1900-01-01' WHERE Exp_num = 101");
    bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Tasa, Trans_CET, Trans_CETrans) VALUES (101, 'T101', 'C', 'E1')");
    bd().execute("INSERT INTO DocBaja (Baja_Exp, Baja_Tasa) VALUES (104, 'B104')");
    bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Tasa, Mat_CEMat, Mat_NRC) VALUES (105, 'M105', 'CEM1', 'NRC1')");
    bd().execute("INSERT INTO DocSolDat (Sol_Exp, Sol_Tasa, Sol_CodJef) VALUES (107, 'S107', '28')");
    bd().execute("INSERT INTO DocTramites (Expediente, TipoTramite, Tasa, Matricula1) VALUES "
                 "(110, 15, 'D110', ''), (112, 17, 'D112', 'X'), (110, 17, 'NO', 'X')");
    e.Hoy = kHoy;
    e.Equipo = "PC01";
  }
  void expediente(int n, int ges, int cli, int age, const QString& ref, const QDate& ini, int est,
                  const QVariant& mandato) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_ges, Exp_cli, Exp_age, Exp_ref, Exp_ini, Exp_est, Exp_FPres, "
                 "Exp_EstadoMandato, MarcaSiga, Usu) VALUES (?,?,?,?,?,?,?,?,?,0,'')",
                 {n, ges, cli, age, ref, ini, est, ini, mandato});
  }
  // The case-file numbers the view lists, in its order.
  QList<int> lista(int vista, int orden = -1) {
    QList<int> r;
    auto rs = bd().query(e.SentenciaVista(vista, orden));
    const QString campo = vista == EscritorioTrafico::Personas    ? "cli_cod"
                          : vista == EscritorioTrafico::Gestiones ? "ges_cod"
                                                                  : "exp_num";
    for (; !rs->eof(); rs->moveNext()) r << rs->value(campo).toInt();
    if (vista == EscritorioTrafico::Personas) std::sort(r.begin(), r.end());
    return r;
  }
  QStringList textos(const QString& campo) {
    QStringList r;
    for (auto rs = bd().query(e.SentenciaVista(e.VistaActual)); !rs->eof(); rs->moveNext())
      r << rs->value(campo).toString().trimmed();
    return r;
  }
  void consulta(const QString& impreso) {
    e.MuestraVista(EscritorioTrafico::Consulta);
    e.CambiaImpreso(impreso);
    e.Periodo = 5;
  }
  std::set<int> visibles() {
    std::set<int> r;
    for (int i = 0; i < EscritorioTrafico::kColumnasTra; ++i)
      if (e.VisibleTra[i]) r.insert(i);
    return r;
  }
  EscritorioTrafico e;
};


}  // namespace escritorio_prueba
