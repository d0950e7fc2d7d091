#pragma once
// The platform export desk without widgets: the starting kind of an opening,
// the list of a kind (six columns, by case number), the export marks, the
// filters, the selection of the export run and its writer per kind, the
// professional's data, the marks cleared on closing and the relation counter.
//
// Marks: Expedien.Marca is written 1 or 0; marking acts on the case files of
// the list through its own select (UPDATE … WHERE Exp_num IN (SELECT …)).
// Every value a statement takes (numbers, dates, the workstation) is bound.
//
//   ExpGestLogica::Filtros f{100, 100, dia, dia};
//   auto lista = ExpGestLogica::Lista(ExpGestLogica::Transferencia, f, false);
//   ExpGestLogica::MarcaTodos(MMain::ConexionBDEmpresa(), lista, true);
//   const auto r = ExpGestLogica::Exporta(ExpGestLogica::Transferencia, f, false, carpeta);

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <cstdint>

class QWidget;

namespace ExpGestLogica {

// The kinds the desk offers, by their code.
enum Tipo : int { SolicitudDatos = 0, Transferencia = 2, Matriculacion = 5, Baja = 7, Justificante = 8 };
inline constexpr int kTipos[] = {Matriculacion, Transferencia, Baja, Justificante, SolicitudDatos};

struct DatosTipo {
  const char* caption;
  const char* toolTip;
  int x, y;              // place in the frame, twips
  const char* mensaje;   // message line on focus; empty: none
};
DatosTipo Datos(int tipo);

// The kind an opening starts on.
int TipoInicial(std::int32_t nexp, bool pantaSiga, int gestion);

struct Filtros {
  std::int32_t desde = 1, hasta = 999999999;
  QDate fechaDesde, fechaHasta;
};
// 0 valid, 1 case numbers reversed, 2 dates reversed; the message of a
// wrong filter.
int CompruebaFiltros(const Filtros& f, QString* mensaje = nullptr);

struct Consulta {
  QString columnas;  // SELECT … (no FROM)
  QString fuente;    // FROM … WHERE … (no ORDER BY)
  QString orden;     // ORDER BY …
  db::Params parametros;
  QString sql() const { return columnas + fuente + orden; }
};
// The list of a kind: NExp, Fecha, Nif, Cliente, Matricula, Marca; by this
// workstation's platform marks, or by the range of case numbers and dates.
Consulta Lista(int tipo, const Filtros& f, bool pantaSiga);
// Sets Marca (1 or 0) on every case file of the list.
void MarcaTodos(db::Connection& c, const Consulta& lista, bool marcar);
// Toggles one case file's mark (a null mark counts as unmarked).
void CambiaMarca(db::Connection& c, std::int32_t nexp);
// Closing after an export: this workstation's marked case files lose the
// export and platform marks.
void LimpiaMarcas(db::Connection& c, const QString& puesto);

// ---- the export run ----------------------------------------------------------------
// The marked case files of a kind with the columns its writer reads.
Consulta Seleccion(int tipo, const Filtros& f, bool pantaSiga);

struct Profesional {
  QString nif, nombre, numero, codigoProvincia, provincia;
};
// The company's professional data (Repres on "empresas"); false without row.
bool LeeProfesional(std::int32_t empresa, Profesional& p);


enum class Resultado { SinDatos, SinProfesional, Fallo, Escrito };
// Selects, reads the professional and calls the kind's writer; shows the
// messages of a selection without rows and of a missing professional.
Resultado Exporta(int tipo, const Filtros& f, bool pantaSiga, const QString& carpeta);

// ---- the relation counter (table Contador; kind 5 stored as 3) ----------------------
int LeeContador(db::Connection& c, int tipo, int ejercicio);
void GrabaContador(db::Connection& c, int tipo, int ejercicio, int valor);

// ---- the presentation listings ----------------------------------------------------
// The work tables, one per workstation: "<puesto>LRelMat" and "<puesto>LRel".
QString TablaRelacionMatriculaciones();
QString TablaRelacionColegio();
// The selects of the two work tables (NumExp, Bastidor, NomCli; the
// association's also Ref_cod and the amounts Imp, Tasas, Cuota, DMA rounded
// to cents, 0 without lines of concepts 'T' or 'D'); their values appended.
QString SqlRelacionMatriculaciones(const Filtros& f, bool pantaSiga, db::Params& p);
QString SqlRelacionColegio(int tipo, const Filtros& f, bool pantaSiga, db::Params& p);
// "Relación &Tráfico": fills the table, asks screen or printer, prints
// "lRelMat.rpt" with the professional's name, number and telephone.
void RelacionMatriculaciones(const Filtros& f, bool pantaSiga, const QString& gestor, const QString& numero,
                             const QString& telefono, QWidget* padre);
// "Relación Colegio &Gestores". For a professional of province 15 the
// relation carries the year's counter of the kind ("0007/2021"), read under
// the counter's lock and advanced in the same transaction once the relation
// was shown or printed; the printer is asked for before the lock is taken.
// Returns the counter the desk shows afterwards (-1: unchanged).
int RelacionColegio(int tipo, const Filtros& f, bool pantaSiga, QWidget* padre);

}  // namespace ExpGestLogica
