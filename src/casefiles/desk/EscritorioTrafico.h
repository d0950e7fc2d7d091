#pragma once
// The traffic desk's state and rules, without a screen: the five views and
// their fixed column layouts, the filter entries, the statement of each view
// (view 4 by procedure kind over the derived table Doc), the date, state,
// vehicle and person conditions, the toolbar buttons of a view, the counter,
// and the platform marks, which belong to the workstation that set them.
// Typed values enter the statements only through db::quote (a LIKE keeps the
// wildcards the user typed); the marks are written with bound values.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace casefiles {

// One column of a desk grid: caption, bound field, display format.
struct ColumnaEscritorio {
  QString Titulo;
  QString Campo;
  QString Formato;  // "dd/mm/yyyy" for dates, empty otherwise
};

// The toolbar buttons a view shows; with the mark column "Enviar" goes first,
// then "Plataforma SIGA" and "Marcar" to its right.
struct BotonesEscritorio {
  bool Avi = false;
  bool Env = false;
  bool Siga = false;
  bool Marca = false;
};

class EscritorioTrafico {
 public:
  enum Vista : int { Ninguna = 0, Expedientes = 1, Gestiones = 2, Personas = 3, Consulta = 4, Vehiculos = 5 };
  static constexpr int kColumnasExp = 16;
  static constexpr int kColumnasTra = 23;

  // ---- fixed tables -------------------------------------------------------
  static QString Cabecera(int vista);                      // "Expedientes", ...
  static const std::vector<ColumnaEscritorio>& Columnas(int vista);
  static QStringList EntradasImpreso(int vista);           // Cmbimp
  static const QStringList& EntradasEstado();              // CmbEst
  static const QStringList& EntradasCon();                 // CmbCon
  static const QStringList& EntradasPeriodo();             // CmbPer
  // Display text of a stored value: GridExp column 3 (state) and 4 (kind),
  // GridGes column 2; a value without an entry shows as stored.
  static QString TextoEstadoExpediente(const QString& valor);
  static QString TextoTipoTramite(const QString& valor);
  static QString TextoTipoGestion(const QString& valor);
  // The number in front of the first point; 0 without a point.
  static int TipoGestionImpreso(const QString& texto);
  // The export kind "Enviar" passes for a procedure kind: 1 -> 2, 3 -> 3, 4 -> 4, else 0.
  static int TipoExportacion(int tipoGestion);
  // The title of an export or print: 1 "Expedientes", 2 "Gestiones", 3
  // "Clientes", 4 "Consulta" with " - Transmisiones" ... " - Duplicados" for
  // the Cmbimp indexes 0 to 4, 5 "Vehículos".
  static QString TituloExportacion(int vista, int indiceImpreso);
  // "###,###,##0   de   ###,###,##0" with the platform's thousands separator.
  static QString Contador(long long posicion, long long total);

  // ---- state of the window's controls --------------------------------------
  int VistaActual = Ninguna;
  QDate Hoy = QDate::currentDate();  // fixed by tests
  QString Equipo;                    // NomEquipoLimpio
  // Views 1 and 4.
  QString Impreso;    // text of the chosen Cmbimp entry
  int Estado = 0;     // CmbEst index, 0 "Todos"
  int Con = 0;        // CmbCon index
  int Periodo = 0;    // CmbPer index
  std::optional<QDate> Desde, Hasta;
  bool VerColaborador = false;
  bool VerVehiculo = false;
  bool VerVehiculoHabilitado = true;
  // View 5.
  QString Mat, Basti, CodItv, Dni, Ape1, Ape2, Nom, Marca, Modelo;
  bool Todos = false;
  // View 3 (CpP is emptied by "Ver todas las personas" but filters nothing).
  QString DniP, Ape1P, Ape2P, NomP, PobP, ProP, CpP;
  bool TodosP = false;

  // Visible columns of GridExp and GridTra and the caption of GridTra 11, as
  // the last build left them.
  std::array<bool, kColumnasExp> VisibleExp{};
  std::array<bool, kColumnasTra> VisibleTra{};
  QString TituloTra11 = QStringLiteral("Cód Electrónico");

  EscritorioTrafico();

  // Makes the view current and resets the combos of views 1 and 4 to their
  // first entries (the boxes keep their values).
  void MuestraVista(int vista);
  // The Cmbimp change: "Ver Vehículo" enabled again.
  void CambiaImpreso(const QString& texto);

  // The statement of a view; a sort column of 0 or more orders ascending by
  // that column's field, else views 1 and 4 by exp_num. Lays out the grid's
  // columns; kinds 16 and 18 untick and disable "Ver Vehículo" first.
  QString SentenciaVista(int vista, int columnaOrden = -1);
  // The join of a vehicle to its client in view 5: the code as text equal
  // to the vehicle's Ref_cli on both engines (with a search by the key on
  // the embedded one).
  static QString ClienteDelVehiculo();
  QString FiltroFechasEstado() const;
  QString FiltroVehiculos();  // unticks "Ver todos los vehículos" when a box filters
  QString FiltroPersonas();   // unticks "Ver todas las personas" likewise
  BotonesEscritorio ColocaBotones(int vista) const;
  // Scroll bars of the grid by the stored layout: both when both boxes are
  // ticked, else vertical only. The desk's columns are sized to what they
  // list, so it shows the bar across whenever they pass the right edge.
  bool AmbasBarras() const { return VerColaborador && VerVehiculo; }

  // ---- the pieces of view 4 -------------------------------------------------
  QString MarcaSigaSql() const;
  static QString JoinClienteSql();
  static QString JoinColaboradorSql();
  static QString JoinVehiculoSql();

  // ---- marks -------------------------------------------------------------------
  // The space bar or "Marcar" on a row shown with that mark: -1 becomes 0,
  // anything else -1; either way the mark becomes this workstation's.
  void CambiaMarca(db::Connection& c, long long expediente, int marcaMostrada) const;
  // "Marcar todos" / "Desmarcar todos" over the numbers listed: one
  // transaction, one statement. Marking takes the listed case files over for
  // this workstation; unmarking clears only this workstation's marks.
  void MarcaTodos(db::Connection& c, const QList<long long>& listados, bool marcar) const;
  // Whether a case file of the Cmbimp kind is marked here within the date and
  // state filter.
  bool HayExpedientesMarcados(db::Connection& c) const;

 private:
  QString SentenciaConsulta();
  void LimpiaColumnasTra();
};

}  // namespace casefiles
