#pragma once
// "Datos Auxiliares" of a registration without widgets: one group of values
// by mode ("A" lessee, "T" co-holders, "C" habitual driver, "V" notice, "F"
// billing) passed in and out through public members. The window only looks
// up and checks what is typed: persons of the address register, notice
// causes, collaborators and clients. It writes no row.
//
// The data may be changed only while the case file's state is 0, 1, 3 or 6.
// A start or end is composed of its date, hour and minute.

#include "db/Database.h"
#include "traffic/registration/BuscaPersonas.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class frmDocMatAuxLogica {
 public:
  explicit frmDocMatAuxLogica(db::Connection& empresa, db::Connection& principal)
      : Personas(principal), c_(empresa) {}

  // The members the openers set and read.
  QString Tipo;
  QString Nif;
  int Ndir = 0;
  QDateTime Fini, FFin;  // null: no date
  int Estado = 0;
  QString Nif3;
  int NDir3 = 0;
  QString CAviso;
  int CodCola = 0, CodCliFac = 0;
  QString FacAgr = QStringLiteral("N");
  QString SerFac, DesGest;
  int Cliente = 0;
  QString Tag;

  static bool EstadoEditable(int estado) { return estado == 0 || estado == 1 || estado == 3 || estado == 6; }
  bool Editable() const { return EstadoEditable(Estado); }
  // The frame of the mode ("" for an unknown letter) and its two titles.
  QString Marco() const;
  QString Titulo() const;
  QString Subtitulo() const;

  // The fields of the window.
  using Persona = registro::Persona;
  struct Periodo {
    QDate inicio, fin;
    int hIni = 0, mIni = 0, hFin = 0, mFin = 0;
    bool horaFinHabilitada = false;
  };
  Persona A, C, T2, T3;
  Periodo renting, conductor;
  QDate fAviso;
  QString causa, desCausa;
  bool causaHabilitada = false;
  QString agente, nomAgente, cliCobro, nomCobro, serie, descripcion;
  bool agrupado = false;

  // First activation: fills the fields of the mode.
  void PrimeraActivacion(const QDate& hoy = QDate::currentDate());
  void LimpiaCampos();

  // ---- persons ------------------------------------------------------------------------
  registro::BuscaPersonas Personas;
  bool BuscaNif(Persona& p, bool silencioso) { return Personas.Busca(p, silencioso); }
  bool IntroNif(Persona& p) { return Personas.Intro(p); }

  // ---- checks -------------------------------------------------------------------------
  // Field codes: 1/2 renting start/end, 10/20 driver start/end, 30 notice
  // date, 31 cause; 0 with `todos` on "Aceptar". False: Foco names the field.
  bool ValidaCampos(int codigo, bool todos, const QDate& hoy = QDate::currentDate());
  QString Foco;
  static std::optional<QDateTime> Compone(const QDate& fecha, int hora, int minuto);

  // ---- notice causes ------------------------------------------------------------------
  // The causes list over the text (all when empty, by description when not
  // numeric, none when numeric): the code chosen or the text as it stands.
  std::function<QString(const QString& sql, const QString& texto)> ListaCausas;
  std::function<void(const QString& codigo)> CreaCausa;  // frmCAviso on that code
  QString EligeCausaAviso();
  bool BuscaCausaAviso();
  bool CreaCausaAviso();

  // ---- billing ------------------------------------------------------------------------
  // The collaborator and client checks (code in, code and name out; empty
  // or "-1" when none).
  std::function<std::pair<QString, QString>(const QString& codigo)> EligeColaborador;
  std::function<std::pair<QString, QString>(const QString& codigo)> EligeCliente;
  std::function<QString(const QString& serie)> ValidaSerie;  // empty: none
  // The search window over the collaborators or the clients (statement, the
  // head that narrows it, the typed text): its Tag, "ESC" or empty for none.
  std::function<QString(const QString& sql, const QString& where, const QString& tecleado)> Busqueda;
  // The search of the collaborator (agente) or the paying client: the code
  // chosen goes into its field and its Enter runs; false when none.
  bool AbreBusqueda(bool agente, const QString& tecleado);
  // Enter in the codes: an empty field opens the search.
  bool IntroAgente();
  bool IntroCliCobro();
  void IntroSerie();

  // ---- the toolbar --------------------------------------------------------------------
  bool Aceptar();
  void Borrar();
  void Salir() { Tag = QStringLiteral("ESC"); }

 private:
  bool validaPeriodo(Periodo& p, int codigo, bool todos, bool arrendatario, const QDate& hoy);
  db::Connection& c_;
};
