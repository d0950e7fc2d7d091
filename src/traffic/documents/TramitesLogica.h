#pragma once
// The miscellaneous procedures document (kinds 15 to 19, table DocTramites)
// without its widgets: the record (ClsTramites) and the window's fields
// (CamposTramites), the kind 17 pair of options, the checks in their order,
// the plates packed to the front, the habitual driver from the register, the
// save with the presentation date in one transaction, the delete, the print
// and the exit over the fee.

#include "traffic/documents/ClsTramites.h"
#include "traffic/documents/DocGestion.h"

#include <functional>
#include <utility>
#include <vector>

namespace documentos {

class frmDocTramitesLogica : public DocGestionLogica {
 public:
  explicit frmDocTramitesLogica(db::Connection& empresa);
  // The title of a kind (15 to 19).
  static QString TituloTipo(int tipo);

  ClsTramites Tramite;
  CamposTramites v;

  void Carga() override;
  QString TagExiste() const override { return QString::number(Tipo); }
  bool TieneTasa() const { return Tipo != 19; }
  QString TipoTasa() const override { return QString::number(Tipo); }

  // Kinds 15, 17, 19: the vehicle (false, "Debe introducir primero los datos
  // del vehiculo", without one).
  bool PrimeraActivacion();
  QString EtiquetaVehiculo;

  // Kind 17: ticking or clearing either box keeps exactly one ticked.
  void CambiaAlta(bool marcado);
  void CambiaRehabilitacion(bool marcado);
  bool Motivo2Habilitado = false;

  static void CompactaMatriculas(std::array<QString, 8>& m);
  // Step 0 is the fee (all steps only), 1 to 8 as the kinds have them.
  bool ValidaDatos(int paso, bool todos);
  void BuscaConductorHabitual();
  // The tax-number completion of step 6 (Vnif unless a test sets it).
  std::function<QString(const QString&)> CompletaNif;

  bool GrabaDocumento();
  // The record's columns by the captions of the window of its kind, and the
  // refusal of a save changed meanwhile that names them.
  std::vector<std::pair<QString, QString>> Titulos() const override;
  QString TextoModificado(const QStringList& columnas) const;
  bool BorraTramite();
  void Imprime();

 protected:
  QString Condicion() const override { return QStringLiteral("Expediente = ? AND TipoTramite = ?"); }
  db::Params ValoresClave() const override { return {Expediente, int(Tipo)}; }

 private:
  ClsTramites leido_;
};

}  // namespace documentos
