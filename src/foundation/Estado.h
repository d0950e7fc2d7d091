#pragma once
// Program-wide values of the run: who works, in which year, on which server,
// folders and connections, which company is open and how it is configured.
// Start-up fills the part that does not depend on a company; the company load
// fills the rest each time a company is opened. Read directly by every part of
// the program.

#include "db/Database.h"

#include <QDate>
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

// ---- the open company (company record and its entry in the address register) ----
// The values before any company is loaded; the company load sets them again
// when the company's row is missing, so no setting of the previous company
// stays active.
inline QString NomEmpresa;
inline QString NomEmpresa30;                       // exactly 30 characters once loaded
inline QString CifEmpresa;
inline QString CifEmpresaCopia;
inline std::uint8_t DecimalesEmpresa = 0;
inline QString TipoDuderea;                        // invoice layout code
inline QString InicioEmpresa;                      // start window: "E", "F", other: delivery notes
inline bool ContabilizarAlEmitir = false;
inline bool ConfirmarEDuderea = false;
inline QString TipoExpediente;                     // case-file kind "G" or "A"
inline QString ControlTasas;
inline QString GestionProveedores;
inline QString IncluirCuotas;
inline QString TipoAlbaran;
inline QString TipoPresupuesto;
inline QString DudereaDebito;
inline QString ConceptosDuplicados;
inline QString EntregaSoporte;
inline bool ControlTiempo = false;
inline bool InsertarConceptos = false;
inline bool ControlZerorivuGasto = false;
inline std::int32_t EmpresaConta = 0;              // linked accounting company
inline QString AplicacionConta;                    // "C" accounting, "O" objective estimation
inline QDate FechaInicioConta;                     // fiscal year of the linked accounting company,
inline QDate FechaFinConta;                        // set by the ledger extract
inline bool TraspasoConta = false;
inline bool PedirEmpleado = false;
inline bool ControlEmpleadosDuderea = false;
inline bool DatosAuxAlbaran = false;
inline bool MostrarTotalDudereado = false;
inline std::uint8_t DigitosCuenta = 0;
inline bool EntregaCuentaACaja = false;
inline bool TasasACaja = false;
inline bool ActualizarPvpProveedor = false;
inline QString ProvinciaEmpresa;
inline bool EmpresaEnGalicia = false;
inline bool EmpresaIgic = false;
inline bool LineaLarga = false;
inline bool FichaVehiculoAmpliada = false;
inline bool EDudereaActiva = false;
inline bool HayCodigo2Clientes = false;

// ---- timed import of delivery notes (main window's one-minute timer) -----------
inline std::uint8_t MinutosImportacion = 0;
inline std::uint8_t ContadorImportacion = 0;
inline QDate FechaImportacion;                     // null: today
inline bool ImportandoAlbaranes = false;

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
