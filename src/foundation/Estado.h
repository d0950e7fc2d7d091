#pragma once
// Program-wide values of the run: who works, in which year, on which server,
// folders and connections, which company is open and how it is configured.
// Start-up fills the part that does not depend on a company; the company load
// fills the rest each time a company is opened. Read directly by every part of
// the program.

#include "db/Database.h"

#include <QString>
#include <cstdint>

namespace MMain {

// ---- user, year, folders, start-up ----------------------------------------------
inline QString CodUsuario = QStringLiteral("001");
inline QString NomUsuario = QStringLiteral("Usuario");
inline bool EsAdministrador = false;
inline QString Ejercicio = QStringLiteral("2021");   // working year: the edition's year
inline QString NomEquipo;                              // computer name, upper case
inline QString NomEquipoLimpio;                        // letters A-Z and digits only
inline std::int32_t CodEmpresa = 0;                    // open company; 0 = none
inline bool InicioNormal = true;
inline bool TareaLanzadorSI = false;
inline QString TareaLanzadorNif;
inline std::uint8_t TareaLanzadorNDir = 0;
inline bool CancelarInicio = false;
inline QString NomServidor;                            // server: a folder or "pg:<conninfo>"
inline QString AutenSql = QStringLiteral("N");
inline QString RutaPrograma;                           // program folder (marker files)
inline QString RutaInf;                                // data folder
inline QString RutaCon;                                // accounting data folder
inline QString RutaGesDoc;
inline QString FicheroAyuda;
inline QString LogAccesos;
inline QString LogEntradas;
inline bool OpcionDirCon = false;
inline bool OpcionAntiguo = false;
inline bool OpcionRaverad = false;
inline bool ImportaAlbaranes = false;
inline bool ImportaAlbaranesLemar = false;
inline bool ImportaAlbaranesDelivery = false;
inline QString Colaborador;
inline QString TelefonoSoporte;
inline QString ImagenColaborador;
inline QString TituloAplicacion = QStringLiteral("Zerorivu");  // the application's title
inline QString NombreEjecutable = QStringLiteral("Morvan21");  // executable name, without extension

// ---- connections ------------------------------------------------------------------
inline QString ConexionEmpresas;
inline QString ConexionEmpresasCopia;
inline QString ConexionComun;      // the maker's common catalog
inline QString ConexionRakoval;    // shared catalog: address register, accounting companies
inline QString ConexionCOMUN;      // provinces, countries, street types...
inline QString ConexionEmpresa;    // the open company's database
inline QString ConexionConta;
inline QString ConexionContaEmisor;
inline QString ConexionContaAuxiliar;
inline QString PrefijoBDEmpresa;   // "<company database>.dbo"
// The two long-lived connections.
inline db::Connection& ConexionPrincipal() {
  static db::Connection c;
  return c;
}
inline db::Connection& ConexionBDEmpresa() {
  static db::Connection c;
  return c;
}

}  // namespace MMain
