#pragma once
// Forms 06 (request of exemption or non-subjection of the registration tax)
// and 05: one fixed-width record file per marked registration case file, and
// the list of the files written, shown in the list window and then deleted.
//
// A record is put together from the rows of one case file (client, vehicle,
// registration document and the register persons it names); the rows are
// read by the four readers below, so the record builders work on plain
// values and the tests give them rows written by hand. Form 06 has three
// layouts, chosen by today's date (from 05/08/2015, from 10/04/2012, before).

#include "db/Database.h"
#include "traffic/registration/Mod576.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace Mod06 {

// One row read, column names as keys (looked up without regard to case).
using Mod576::Fila;
using Mod576::Campo;

// One row of the window's selection.
struct Seleccion {
  int NExp = 0;
  QString Matricula;
  int Cliente = 0;
  QVariant MatVNuevo;  // form 05: the registration document's code
};

// Everything one record needs.
struct Caso {
  Seleccion sel;
  Fila cliente;                      // LeeCliente
  Fila vehiculo;                     // LeeVehiculo
  Fila matriculacion;                // LeeMatriculacion
  std::optional<Fila> representante;  // the client's representative (layout before 2012)
  std::optional<Fila> vendedor;       // the seller, when the rule reads one and finds it
};

enum class Disposicion { Antigua, De2012, De2015 };
Disposicion DisposicionDel(const QDate& hoy);

// The figures of a form 06 record: those of the registration tax's model 576.
using Importes = Mod576::Importes;
using Mod576::CalculaImportes;

// Form 06: kind "P" (filing) or "B" (draft). Throws TorRCom's error when a
// value does not fit its field.
QString ComponeRegistro06(const Caso& caso, Disposicion d, const QString& tipo, const QString& justificante,
                          double importeADeducir, const QString& ejercicio);
QString ComponeRegistro05(const Caso& caso, const QString& ejercicio);

// The 2020 edition writes the vehicle class text (a text field of 40, the
// first of the 303 blanks after the cylinder capacity) in form 05; Morvan21
// leaves it unset.
std::function<QString(const Caso&)>& ClaseVehiculo2020();

// The readers: the row, or nothing when none matches.
std::optional<Fila> LeeVehiculo(db::Connection& empresa, const QString& matricula);
std::optional<Fila> LeeCliente(db::Connection& empresa, int cliente);
std::optional<Fila> LeeMatriculacion(db::Connection& empresa, int nexp, const QString& matricula);
std::optional<Fila> LeeDireccion(db::Connection& principal, const QString& nif, int ndir);

// Reads one case file's rows for form "06" or "05"; throws std::runtime_error
// naming the case file when its vehicle, client or registration is missing.
Caso LeeCaso(db::Connection& empresa, db::Connection& principal, const Seleccion& sel, const QString& modelo,
             Disposicion d);

// The file name of a record: "06" + kind + "_" (or "05_"), NUEVO_/USADO_,
// tax number, "_", name, ".txt"; blanks and every character a file name
// cannot hold become "_".
QString NombreFichero(const QString& modelo, const QString& tipo, const Caso& caso);

// The list file and its seven header lines: those of the model 576 files.
using Mod576::CabeceraLista;
using Mod576::FicheroLista;

struct Opciones {
  QString modelo = QStringLiteral("06");  // "06" or "05"
  QString carpeta;
  QString tipo = QStringLiteral("P");
  QString justificante;
  double importeADeducir = 0;
};
struct Resultado {
  QStringList ficheros;  // full paths written, in order
  QString error;         // empty when every case file was written
};

struct Enganches {
  std::function<QDateTime()> Ahora = [] { return QDateTime::currentDateTime(); };
  // Shows the list file (FrmLista, print button on it); tests replace it.
  std::function<void(const QString& fichero)> MuestraLista;
  // Progress line ("" closes it).
  std::function<void(const QString&)> Progreso;
};
Enganches& Ganchos();

// The run over the selection: writes the record files (atomically; a second
// file of one name in the run gets "_2"), the list file, shows it and
// deletes it. A failing case file stops the run; its message names it and
// the files written stay listed.
Resultado Genera(db::Connection& empresa, db::Connection& principal, const std::vector<Seleccion>& seleccion,
                 const Opciones& o);

}  // namespace Mod06
