#pragma once
// The mandate tests' company: the contract company (ContratosPrueba.h) with
// transfers of procedure kind 1, a company client with its representative,
// a dropped client, a client without its address, case-file lines and
// payments of two clients; the mandate templates and definitions in the
// program folder; the PDF reader replaced.

#include "ContratosPrueba.h"
#include "mandates/DocMandato.h"
#include "output/Fdf.h"

#include <QDir>
#include <QFile>

namespace mandatos_prueba {

struct Mandatos : contratos_prueba::Contratos {
  Mandatos() {
    gestion(31, 1);
    bd().execute("UPDATE Expedien SET Exp_ges = 31, Exp_ini = ? WHERE Exp_num IN (20, 21)", {datos_vehiculo::dia(contratos_prueba::kDia)});
    // 23: a company client signed for by its representative, no plate.
    persona("44444444A", 0, "RUIZ", "PAZ", "JOSE", "LUGO", "27");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_RepNif, Cli_NDirRep) VALUES "
                 "(3, 'B12345678', 1, '44444444A', 0)");
    expediente(23, 3, 30, "T23", contratos_prueba::kDia, 2);
    // 24: a dropped client; 25: a client without its address record.
    cliente(4, "22222222J", 0, 0, "S");
    expediente(24, 4, 30, "T24", contratos_prueba::kDia, 2);
    cliente(5, "99999999R");
    expediente(25, 5, 30, "T25", contratos_prueba::kDia, 2);
    bd().execute("UPDATE Expedien SET Exp_des = 'GESTION ' || CAST(Exp_num AS VARCHAR(5)) WHERE Exp_num > 22");
    MMain::NomEquipoLimpio = "PC01";
    MMain::TipoExpediente = "G";
    if (principal().query("SELECT emp_cod FROM Empresas WHERE emp_cod = 7")->eof())
      principal().execute("INSERT INTO Empresas (emp_cod, emp_nom) VALUES (7, 'GESTORIA')");
    principal().execute("UPDATE Empresas SET emp_pob = 'OURENSE' WHERE emp_cod = 7");
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    QDir().mkpath(MMain::RutaPrograma + "/plantillas");
    const QDir datos(testing_support::sourceDir() + "/data");
    for (const QString& f : QDir(datos.filePath("plantillas")).entryList({"Plantilla*.pdf"}, QDir::Files))
      QFile::copy(datos.filePath("plantillas/" + f), MMain::RutaPrograma + "/plantillas/" + f);
    for (const char* n : {"MandatoGen", "MandatoEspVA", "MandatoGenNue2", "PlantMandato", "PlantMandatoEspVA"})
      QFile::copy(datos.filePath(QString("informes/%1.json").arg(n)),
                  MMain::RutaPrograma + QString("/informes/%1.json").arg(n));
    abierto_ = ModRutPdf::AbreDocumento();
    ModRutPdf::AbreDocumento() = [this](const QString& r) { abiertos << r; };
    mandatos::DocMandato::Hoy() = [] { return contratos_prueba::kDia; };
  }
  ~Mandatos() {
    ModRutPdf::AbreDocumento() = abierto_;
    mandatos::DocMandato::Hoy() = [] { return QDate::currentDate(); };
    MMain::RutaPrograma.clear();
    MMain::TipoExpediente.clear();
  }
  QByteArray lee(const QString& f) {
    QFile x(f);
    x.open(QIODevice::ReadOnly);
    return x.readAll();
  }
  // The rows of a table by its columns, "|" between values, trimmed.
  QString filas(const QString& tabla, const QString& columnas, const QString& orden = "Exp_num") {
    auto rs = bd().query("SELECT " + columnas + " FROM " + tabla + " ORDER BY " + orden);
    QString r;
    for (; !rs->eof(); rs->moveNext()) {
      QStringList v;
      for (int i = 0; i < rs->fieldCount(); ++i) {
        const QVariant x = rs->value(i);
        v << (x.isNull() ? QStringLiteral("NULL") : x.typeId() == QMetaType::Double ? QString::number(x.toDouble(), 'f', 2) : x.toString().trimmed());
      }
      r += v.join('|') + "\n";
    }
    return r;
  }
  QStringList abiertos;
  std::function<void(const QString&)> abierto_;
};

}  // namespace mandatos_prueba
