#pragma once
// The accounting centre of each series of a company and working year (column
// Ser_Centro of Series), as the series set-up of the posting shows and edits
// it: a centre of the accounting company ("C", three digits "001" in the
// list when that company keeps centres, else always 1) or an activity of the
// estimation company (any other program). Pro-forma series are not shown.
//
// Set CEmp, Aplicacion and CodApli, then Carga(): it also leaves
// MMain::ConexionContaEmisor on the accounting company's database.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

class frmConfSerLogica {
 public:
  std::int32_t CEmp = 0;
  QString Aplicacion;  // "C" the accounting program; else the estimation program
  std::int32_t CodApli = 0;

  void Carga();
  bool Contabilidad() const { return Aplicacion == "C"; }
  bool CentrosActivos() const { return centros_; }
  const QString& CadenaRakoval() const { return rakoval_; }

  // The list: Ejer, Ser_Serie, Ser_Des, Ser_Tipo and the centre as
  // Ser_Centro ("001" for the accounting program).
  QString SentenciaLista() const;
  // Heading of the centre column: "Centro", or "Actividad".
  QString TituloCentro() const { return Contabilidad() ? "Centro" : "Actividad"; }

  // Checks or fills the centre text; true when it may be stored. An empty
  // result or "-1" (a pick left without choosing) fails.
  bool ValidaCentro(QString& centro) const;
  // Validates, then stores the centre's numeric value for the series, through
  // the record save against `leido` (the centre the grid showed; invalid:
  // written whatever is stored): a centre changed meanwhile at another
  // workstation refuses it (false, with `rechazo` set when given).
  bool GrabaCentro(const QString& serie, QString& centro, const QVariant& leido = {},
                   QString* rechazo = nullptr) const;

  // The picks: the centres of the accounting company ("Selección de Centros")
  // and the activities of the estimation company ("Selección de Actividad").
  // They return the code chosen, "" or "-1" when none.
  static std::function<QString()>& EligeCentroLista();
  static std::function<QString(const QString& condicion)>& EligeActividadLista();

  // The answer to Borrar: series are deleted from the company record.
  static inline const QString kNoBorrar =
      QStringLiteral("Para borrar la serie. Debe hacerlo desde el fichero de empresas.");

 private:
  bool centros_ = false;
  QString rakoval_;
};
