#pragma once
// "Contabilización de Zerorivu": posting the open company's issued invoices
// of a range of series, numbers and dates into its accounting company. The
// range is kept per company in Zerorivu.ini (TcSer1, TcSer2, TcFac1, TcFac2,
// TcFec1, TcFec2), shared with the accounting link window.

#include "accounting/posting/ClsContabilizaF.h"

#include <QString>
#include <functional>

class frmContabilizaLogica {
 public:
  // What the window shows.
  struct Pantalla {
    QString SerI, SerF, NFacI, NFacF, FecI, FecF, FecCob;  // dates as dd/MM/yyyy
    bool AnotaFac = false;
    QString TraGtos = QStringLiteral("N"), SoloGtos = QStringLiteral("N");
    bool TraGtosHabilitado = true, SoloGtosHabilitado = false, FecCobHabilitado = true;
    QString LblTitulo, LblDatTras;
    bool CriCPVisible = false;
    bool ContabilizarHabilitado = false;
    QString Foco;  // the box that must take the focus after a failed check
  };

  Pantalla P;
  ClsContabilizaF ObjContabiliza;
  // The set-up window (modal), the series picker (the chosen series, or
  // empty) and the posting window that shows the run's progress.
  std::function<void()> AbreConfiguracion;
  std::function<QString()> EligeSerie;
  ClsContabilizaF::VentanaTraspaso* Ventana = nullptr;

  void Carga();
  void LeeParametros();
  void GrabaParametros();
  void MuestraDatosTraspaso();
  bool CompruebaConfiguracion();
  // Field 1 initial series, 2 final series; `todos` checks every field.
  bool ValidaCampo(int campo, bool todos);
  void Contabiliza();
  // Every activation of the window: an incomplete set-up is reported and
  // the set-up window opened, the first time only.
  void Activacion();
  // The set-up window (toolbar button 3).
  void Configuracion();
  void CambiaAnotaFac(bool marcado);
  void CambiaTraGtos(const QString& valor);
  bool Contabilizando() const { return contabilizando_; }

 private:
  bool contabilizando_ = false;
  bool avisado_ = false;
};
