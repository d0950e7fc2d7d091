#pragma once
// The queries of the document printing window (frmLImpGest): one per document
// code, each a SELECT over the company database whose columns are the fields a
// text template names. The merge reads a template's "{column,width}" markers
// by position, so the column order of each query is the contract with the
// users' templates: fields are never reordered, and a new one only goes at the
// end. docs/traffic-template-fields.md lists every code's columns (the test
// ConsultasGestion writes it from these builders).
//
//   auto c = ConsultasGestion::De(7, 120, 125, {});
//   auto rs = MMain::ConexionBDEmpresa().query(c->sql(), c->valores);
//
// Marks are "X" or one blank; a blank in a number or date column is NULL,
// which the merge prints as blanks. Flags stored as text are compared with
// quoted values. A plate is always bound, never written into the text.

#include "db/Database.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ConsultasGestion {

// One column of a query: its name (bracketed in the text, so that names
// such as "AñoHoy" keep their letters) and its expression. A field with no
// name is every column of `tabla` under the alias of `expresion` ("DirCli.*").
struct Campo {
  QString nombre;
  QString expresion;
  QString tabla{};
};

struct Consulta {
  std::vector<Campo> campos;
  QString origen;     // FROM and its joins
  QString condicion;  // WHERE, without the word
  QString orden;      // ORDER BY, without the words; empty: not ordered
  db::Params valores; // the bound plate, when there is one
  // The statement on `c`: a table given whole ("alias.*") is given by its
  // columns but a record's identity (db::identityColumn), which no template
  // names, so the templates' positions stay those of the tables' own columns.
  QString sql(db::Connection& c) const;
};

// Transfers.
Consulta SqlModelo620(std::int32_t desde, std::int32_t hasta);               // 0
Consulta SqlSolicitudTransmision(std::int32_t desde, std::int32_t hasta);    // 1
Consulta SqlNotificacionTransmision(std::int32_t desde, std::int32_t hasta); // 2
Consulta SqlContratoCompraVenta(std::int32_t desde, std::int32_t hasta);     // 3
Consulta SqlOtrosTransferencia(std::int32_t desde, std::int32_t hasta);      // 12
Consulta SqlRegistrosTransferencia(std::int32_t desde, std::int32_t hasta);  // 17
// Registrations.
Consulta SqlSolicitudMatriculacion(std::int32_t desde, std::int32_t hasta);  // 5
Consulta SqlModelo06(std::int32_t desde, std::int32_t hasta);                // 7
Consulta SqlIvtm(std::int32_t desde, std::int32_t hasta);                    // 8
Consulta SqlOtrosMatriculacion(std::int32_t desde, std::int32_t hasta);      // 13
Consulta SqlRegistrosMatriculacion(std::int32_t desde, std::int32_t hasta);  // 18
// Duplicates, extensions and de-registrations.
Consulta SqlSolicitudDuplicado(std::int32_t desde, std::int32_t hasta);      // 10
Consulta SqlSolicitudProrroga(std::int32_t desde, std::int32_t hasta);       // 11
Consulta SqlRegistrosDuplicado(std::int32_t desde, std::int32_t hasta);      // 19
Consulta SqlSolicitudBaja(std::int32_t desde, std::int32_t hasta);           // 4
Consulta SqlRegistrosBaja(std::int32_t desde, std::int32_t hasta);           // 20
Consulta SqlContratoCompraVentaBaja(std::int32_t desde, std::int32_t hasta); // 23
// Clients and vehicles: client codes or a plate in place of the range.
Consulta SqlClientes(std::int32_t primero, std::int32_t ultimo);             // 14
Consulta SqlMatriculas(const QString& matricula);                            // 15
Consulta SqlClientesMatriculas(const QString& matricula, std::int32_t cliente);  // 16
Consulta SqlClientesClientes(std::int32_t cliente1, std::int32_t cliente2);  // 21
Consulta SqlClientesMatriculasExpediente(std::int32_t desde, std::int32_t hasta);  // 22

// The query of a document code with the window's arguments (start, end and
// plate, each code taking the ones it uses); none for 6, 9 and above 23.
std::optional<Consulta> De(int codigo, std::int32_t desde, std::int32_t hasta, const QString& matricula);
// The codes that have a query, in order.
std::vector<int> Codigos();

}  // namespace ConsultasGestion
