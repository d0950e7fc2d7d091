#pragma once
// Bank offices shared by every company (table Bancos of catalog empresas):
// the reads and writes of the window Frmbancos, without the screen. Values
// always bound; statements on MMain::ConexionEmpresas, the clients' test on
// MMain::ConexionEmpresa (the open company only).

#include <QString>
#include <QStringList>
#include <optional>

namespace parties {

class BancosEntidad {
 public:
  // The six columns the window shows, in the order of its fields.
  static const QStringList& Columnas();
  // The bank's six columns as texts; nothing when the code has no row.
  static std::optional<QStringList> Busca(const QString& codigo);
  // Inserts a new row (`leidos` null), or saves the row of valores[0],
  // trimmed, as loaded (`leidos`) and as edited (`valores`): only the fields
  // changed here are written. Empty when saved; otherwise why nothing was
  // written (deleted, or changed meanwhile where this window changed it).
  static QString Graba(const QStringList& valores, const QStringList* leidos);
  // Asks "¿ Está seguro de borrar el Banco Actual ?" and, when a client of the
  // open company uses the code, once more; deletes on Yes. True when deleted.
  static bool Borra(const QString& codigo);
};

}  // namespace parties
