#pragma once
// The switch from a case file to the document window of its procedure kind,
// and the one routine by which every document window writes its presentation
// date back onto the case file.
//
// The document windows live in other areas. They reach this switch through
// VentanasDocumento(): one factory per window class, which gives a fresh
// window for every opening (a modal one is dropped after its Tag and amount
// have been read; a modeless one keeps itself alive until the user closes
// it). Until a window is built its entry is the program's stand-in, which
// says so and comes back with an empty Tag (nothing changed). The open
// case-file windows that take the presentation date come through
// VentanasExpediente(), empty until those windows are built.

#include "db/Database.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

namespace ComunF12 {

// A procedure-document window as the switch sees it.
class VentanaDocumento {
 public:
  virtual ~VentanaDocumento() = default;
  // One public member set by the opener ("ExpeSiga", "PantaSiga",
  // "Matricula", "Expediente", "CodCli", "Tipo", "TipoTramite", "Matricu",
  // "Expe", "Clien"): bool, QString, std::int32_t or std::uint8_t.
  virtual void PonMiembro(const QString& nombre, const QVariant& valor) = 0;
  // Modal: returns once the window has hidden itself. Modeless: returns at once.
  virtual void Muestra(bool modal) = 0;
  // Empty: nothing changed; "0": the document was deleted; else the document
  // kind now recorded, as decimal digits.
  virtual QString Tag() const = 0;
  // The value of an amount field ("txtTotal" of the transfer window,
  // "txtCaIng" of the registration window).
  virtual double Importe(const QString& campo) const = 0;
};

struct FabricasDocumento {
  // window class -> a fresh window
  QMap<QString, std::function<std::shared_ptr<VentanaDocumento>()>> Ventanas;
};
FabricasDocumento& VentanasDocumento();
// The stand-in of a window class not built yet.
std::shared_ptr<VentanaDocumento> VentanaDocumentoProvisional(const QString& clase);
// The window class of kind `tipo` with the variants given; empty for a kind
// outside 1..19.
QString ClaseDocumento(std::int32_t tipo, std::uint8_t tipoVisado, const QString& modeloTarjeta, bool abreGestMat);

struct ArgumentosDocumento {
  std::int32_t Tipo = 0;
  QString Matricula;
  std::int32_t Expediente = 0;
  std::int32_t CodCli = 0;
  std::int32_t TipoDocActual = 0;
  std::int32_t TipoDoc = 0;  // out
  double Importe = 0;        // out
  std::uint8_t TipoVisado = 0;
  QString ModeloTarjeta;
  bool PantaSiga = false;
  bool ExpeSiga = false;
  bool AbreGestMat = false;
};
// Opens the document window of the kind for one case file; for a modal
// window, TipoDoc and Importe come back as the window left them.
void AbreDocumentoGestion(ArgumentosDocumento& a);
void AbreDocumentoGestion(std::int32_t& Tipo, QString& Matricula, std::int32_t& Expediente, std::int32_t& CodCli,
                          std::int32_t& TipoDocActual, std::int32_t& TipoDoc, double& Importe,
                          std::uint8_t& TipoVisado, QString& ModeloTarjeta, bool& PantaSiga, bool& ExpeSiga,
                          bool& AbreGestMat);

// An open case-file window as the presentation date sees it.
class VentanaExpediente {
 public:
  virtual ~VentanaExpediente() = default;
  virtual int EstadoMostrado() const = 0;  // the list index of Cmbestado
  virtual void PonFechaPresentacion(const QDate& fecha) = 0;  // txtFPres
};
struct AbiertasExpediente {
  // The open window, or null when none is open.
  std::function<VentanaExpediente*()> frmExpeS;
  std::function<VentanaExpediente*()> Frmexpe;
};
AbiertasExpediente& VentanasExpediente();

// Stores the presentation date on the case file unless it is in state 6
// (date zero or an invalid date: the empty date 01/01/1900), then shows it in
// the case-file window that opened the document (none from the traffic desk)
// unless that window's state list shows 6.
void GrabaFechaPresentacion(db::Connection& conexion, std::int32_t expediente, const QDate& fecha, bool pantaSiga,
                            bool expeSiga);
void GrabaFechaPresentacion(std::int32_t expediente, const QDate& fecha, bool pantaSiga, bool expeSiga);

}  // namespace ComunF12
