#pragma once
// A catalogue source held in memory: tables of named columns and rows, as
// the import reads them from the Access file.

#include "traffic/vehicledata/FuenteCatalogo.h"

#include <QMap>

namespace trafico_prueba {

class FuenteDoble : public FuenteCatalogo {
 public:
  QMap<QString, Tabla> tablas;
  bool abre = true;
  QString rutaAbierta;

  bool Abre(const QString& ruta) override {
    rutaAbierta = ruta;
    return abre;
  }
  std::optional<Tabla> Lee(const QString& tabla) override {
    for (auto it = tablas.begin(); it != tablas.end(); ++it)
      if (it.key().compare(tabla, Qt::CaseInsensitive) == 0) return it.value();
    return std::nullopt;
  }
  std::optional<QStringList> Columnas(const QString& tabla) override {
    const auto t = Lee(tabla);
    if (!t) return std::nullopt;
    return t->columnas;
  }

  // A national catalogue of n rows (codes 1 to n) and the two regional ones.
  static Tabla nacional(int n) {
    Tabla t;
    t.columnas = {"Veh_Cod", "Veh_Marca", "Veh_ModTipo", "Veh_CC", "Veh_Cilindros", "Veh_Caracter", "Veh_CVF",
                  "Veh_KW", "Veh_Comer", "Veh_Comb", "Veh_Valor", "Veh_CMar", "Veh_CNum", "Veh_Hda", "Veh_CO2"};
    for (int i = 1; i <= n; ++i)
      t.filas.push_back({i, QString("MARCA%1").arg(i % 50), QString("MODELO %1").arg(i), 1600, 4, "", 11.55, "85",
                         "2015-2020", "G", 18250.5, "001", "0001", QString("HDA %1").arg(i), "120"});
    return t;
  }
  static Tabla ga(int n) {
    Tabla t;
    t.columnas = {"Marca", "Modelo", "Cilindrada", "Veh_Cod"};
    for (int i = 1; i <= n; ++i) t.filas.push_back({"SEAT", QString("IBIZA %1").arg(i), 1400, i});
    return t;
  }
  static Tabla cm(int n) {
    Tabla t;
    t.columnas = {"IdMarca", "Marca", "IdModelo", "Modelo", "Veh_CC", "Veh_Valor", "Veh_Cod"};
    for (int i = 1; i <= n; ++i) t.filas.push_back({"01", "SEAT", i, QString("LEON %1").arg(i), 1600, 9000.25, i});
    return t;
  }
};

}  // namespace trafico_prueba
