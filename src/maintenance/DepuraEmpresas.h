#pragma once
// The company clean-up of the register clean-up window (company mode): a
// company code of catalog "empresas" that occurs more than once keeps one
// row, the first by name and tax number. Databases brought from the old
// server may carry such codes; this schema keys the table.
//
// The run holds the maintenance guard over every company; each code is one
// transaction (its rows deleted and the kept one written back together).

#include "db/Database.h"

#include <QList>
#include <QStringList>

namespace PurgaNif {

struct EmpresasDepuradas {
  bool ocupada = false;  // refused: another workstation works with a company
  QStringList equipos;
  QList<std::int32_t> codigos;  // the codes that had duplicates, in code order
};

// `empresas`: the connection to catalog "empresas" (MMain::ConexionPrincipal,
// or one on ConexionEmpresas when no company is open).
EmpresasDepuradas DepuraEmpresas(db::Connection& empresas);

// "NO existen EMPRESAS Duplicadas", or "Proceso de depuración Terminado",
// two line breaks and "Empresas duplicadas: 7 , 9".
QString MensajeEmpresas(const QList<std::int32_t>& codigos);

}  // namespace PurgaNif
