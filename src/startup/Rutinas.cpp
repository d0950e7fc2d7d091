#include "startup/Rutinas.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

#include <QComboBox>

namespace MMain {

QString TituloCuenta(const QString& cuenta, const QString& conexion) {
  QString cadena = conexion;
  if (cadena.isEmpty()) cadena = ConexionConta.isEmpty() ? ConexionEmpresa : ConexionConta;
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, "SELECT may_titulo FROM mayor WHERE may_cuenta = " + db::quote(cuenta),
                       ModSQL::adOpenForwardOnly, cadena);
  QString titulo;
  if (!rs->eof()) titulo = TorRCom::TextoNoNulo(rs->value(QStringLiteral("May_titulo")));
  ModSQL::CierraRs(rs);
  return titulo;
}

void CargarEjercicios(const QString& serie, QComboBox* lista) {
  if (serie.isEmpty() || !lista) return;
  lista->clear();
  lista->addItem(Ejercicio);
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs,
                       "SELECT DISTINCT Ejer FROM CabFac WHERE Serie = " + db::quote(serie) +
                           " AND Ejer < " + QString::number(Ejercicio.toInt()) + " ORDER BY Ejer DESC",
                       ModSQL::adOpenForwardOnly, ConexionEmpresa);
  for (; !rs->eof(); rs->moveNext()) lista->addItem(TorRCom::TextoNoNulo(rs->value(QStringLiteral("Ejer"))));
  ModSQL::CierraRs(rs);
  lista->setCurrentIndex(0);
}

void SeleccionarEnCombo(const QString& texto, QComboBox* lista) {
  if (!lista || lista->count() == 0) return;
  int indice = 0;
  for (int i = 0; i < lista->count(); ++i) {
    if (lista->itemText(i) == texto) {
      indice = i;
      break;
    }
  }
  lista->setCurrentIndex(indice);
}

QString NombreFicheroXml(const QString& prefijo, const QDateTime& momento) {
  const QDateTime m = momento.isValid() ? momento : QDateTime::currentDateTime();
  return prefijo + "_" + m.toString(QStringLiteral("yyyyMMdd")) + m.toString(QStringLiteral("HHmmss")) + ".ga.xml";
}

}  // namespace MMain
