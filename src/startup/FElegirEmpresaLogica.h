#pragma once
// The logic of the company chooser and of the company launch, without a
// screen: the list statement (active companies of the working year, the
// user's permissions, the recent companies when asked), the translation of the
// start setting for the list, the choice of the start window, the next code
// for a new company, the launcher's task at the first activation, and the
// launch itself (database, updates, checks at open, company record, recent
// list, notices, start window).
//
// Windows that belong to other parts of the program are reached through
// Enganches; each has a stand-in until its window exists: a start window is
// an empty child window of the main window with that window's caption, and
// the status bar says which window it stands for.

#include <QString>
#include <cstdint>
#include <functional>

namespace FElegirEmpresaLogica {

// The list statement ordered by the column given ("cod" is "emp_cod").
// With recientes, limited to the recent companies of this program when there
// are some.
QString SentenciaLista(QString& orden, bool recientes);

// "Tipo" column: "A" "Albarán/Fact.", "F" "Zerorivu", "EG" "Gestorias",
// "EA" "Asesorias"; anything else as it is.
QString TextoTipo(const QString& inicio);

// The start windows a company can have.
enum class VentanaInicio {
  Facturas,             // Frmduderea, the invoice window
  ExpedientesAsesoria,  // Frmexpe with TExpediente "A"
  ExpedientesTrafico,   // Frmexpe with TExpediente "G" (marker "antiguo.com")
  MesaTrafico,          // FrmIniExp, the traffic case-file desk
  Albaranes,            // FrmAlbaran1 with TpAlb "C", Tipo "A"
};
// The start window of the company's settings: "E" case files (advisory, the
// classic traffic window with the marker, else the traffic desk), "F"
// invoices, anything else delivery notes.
VentanaInicio EligeVentanaInicio(const QString& inicioEmpresa, const QString& tipoExpediente, bool opcionAntiguo);
// The window's class name and caption.
QString NombreVentana(VentanaInicio v);
QString TituloVentana(VentanaInicio v);

// The code offered for a new company (F2 in the filter bar): the next free
// code; 9999 is given as 0.
std::int32_t CodigoEmpresaNueva();

// Entry points of the windows the launch opens.
struct Enganches {
  // Opens the start window (not modal). Default: the stand-in child window.
  std::function<void(VentanaInicio)> AbreVentanaInicio;
  // The company record window for the company code given (not modal).
  // Default: a stand-in message naming Frmempresa.
  std::function<void(const QString& emp)> AbreFrmempresa;
  // The chooser hidden (step 3) and the hourglass on or off.
  std::function<void()> OcultaElegir;
  std::function<void(bool espera)> Cursor;
  // A start window closed: the cool bar and the chooser come back.
  std::function<void()> VuelveElegir;
  // The BIC table window (FrmMantBic), modal. Default: the stand-in message.
  std::function<void()> AbreMantBic;
  // "Configuración &Tickets": the ticket settings window (modeless).
  // Default: a stand-in message naming frmConTicket.
  std::function<void()> AbreConTicket;
  // The company open and updated, before its start window: what the areas
  // above settle in it (the traffic fees of programs that are gone given
  // back). Nothing when empty.
  std::function<void()> EmpresaAbierta;
};
Enganches& Ganchos();

// The company launch. False when it stopped (database not opened, an error
// reported with the step that failed); true when the start window was opened.
bool LanzaEmp(std::int32_t codigo);

// What the chooser's first activation does with a company named on the
// command line.
enum class Tarea { Nada, FichaEmpresa, Lanzada, SinAcceso };
Tarea TareaLanzador();

}  // namespace FElegirEmpresaLogica
