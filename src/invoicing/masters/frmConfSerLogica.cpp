// The centre of each series for the posting to accounting.
#include "invoicing/masters/frmConfSerLogica.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"
#include "ui/pickers/FElegir.h"

#include <QLineEdit>

void frmConfSerLogica::Carga() {
  rakoval_ = MMain::CadenaConexionContabilidad(0, MMain::NomServidor, "E", "");
  centros_ = false;
  if (Contabilidad()) {
    auto& c = db::pooled(rakoval_);
    centros_ = !c.query("SELECT emp_cod FROM empconta WHERE emp_cod = ? AND apli = 'C' AND emp_regpr2 = 'S'",
                        {CodApli})
                    ->eof();
    MMain::ConexionContaEmisor = MMain::CadenaConexionContabilidad(CodApli, MMain::NomServidor, "", "C");
  }
}

QString frmConfSerLogica::SentenciaLista() const {
  const QString centro = Contabilidad()
                             ? "RIGHT(" + db::concat({"'000'", "CAST(ISNULL(Ser_Centro,0) AS VARCHAR(10))"}) +
                                   ", 3) AS Ser_Centro"
                             : QStringLiteral("Ser_Centro");
  return QStringLiteral("SELECT Ejer, Ser_Serie, Ser_Des, Ser_Tipo, %1 FROM series WHERE Emp = %2 AND Ejer = %3 "
                        "AND ISNULL(Ser_Tipo,'') <> 'P' ORDER BY Ser_Serie")
      .arg(centro)
      .arg(CEmp)
      .arg(MMain::Ejercicio.toInt());
}

std::function<QString()>& frmConfSerLogica::EligeCentroLista() {
  static std::function<QString()> f = [] {
    QLineEdit campo;
    ComunF::AbreElegir("SELECT cen_cod AS Centro, cen_des AS Descripción FROM centros", &campo,
                       MMain::ConexionContaEmisor, 1, false, QString(), "Selección de Centros", "I,I,");
    return campo.text().trimmed();
  };
  return f;
}

std::function<QString(const QString&)>& frmConfSerLogica::EligeActividadLista() {
  static std::function<QString(const QString&)> f = [](const QString& condicion) {
    QLineEdit campo;
    ComunF::AbreElegir("SELECT ram_cod AS Código, ram_nom AS Actividad FROM Ramas WHERE " + condicion, &campo,
                       MMain::CadenaConexionContabilidad(0, MMain::NomServidor, "E", ""), 1, false, QString(),
                       "Selección de Actividad", "D,I,");
    const QString r = campo.text().trimmed();
    return r.isEmpty() ? QStringLiteral("-1") : r;
  };
  return f;
}

bool frmConfSerLogica::ValidaCentro(QString& centro) const {
  if (!Contabilidad()) {
    const int n = centro.trimmed().toInt();
    const QString condicion = QStringLiteral("Ram_emp = %1 AND Ejer = %2 AND NOT (RAM_TIP = 2 AND RAM_RGD = 3)")
                                  .arg(CodApli)
                                  .arg(MMain::Ejercicio.toInt());
    if (n == 0) {
      centro = EligeActividadLista()(condicion);
    } else {
      auto rs = db::pooled(rakoval_).query("SELECT ram_cod FROM Ramas WHERE " + condicion + " AND ram_cod = ?", {n});
      centro = rs->eof() ? QString() : QString::number(n);
    }
    return !(centro.isEmpty() || centro == "-1");
  }
  if (!centros_) {
    centro = "001";
    return true;
  }
  if (centro.trimmed().toInt() == 0) centro.clear();
  if (centro.trimmed().isEmpty()) {
    centro = EligeCentroLista()();
  } else {
    const QString codigo = QString::number(centro.trimmed().toInt()).rightJustified(3, '0');
    auto rs = db::pooled(MMain::ConexionContaEmisor).query("SELECT cen_cod FROM centros WHERE cen_cod = ?", {codigo});
    if (rs->eof()) {
      seam::message("El centro no existe.", 64);
      centro.clear();
    } else {
      centro = codigo;
    }
  }
  return !centro.trimmed().isEmpty() && centro != "-1";
}

bool frmConfSerLogica::GrabaCentro(const QString& serie, QString& centro, const QVariant& leido,
                                   QString* rechazo) const {
  if (!ValidaCentro(centro)) return false;
  const QString columna = QStringLiteral("Ser_Centro");
  const db::RecordSave r = db::saveRecord(
      db::pooled(MMain::ConexionEmpresas),
      {QStringLiteral("series"), QStringLiteral("Ejer = ? AND Emp = ? AND Ser_Serie = ?"),
       {MMain::Ejercicio.toInt(), CEmp, serie}},
      leido.isValid() ? db::Record{{columna, leido}} : db::Record{}, {{columna, centro.trimmed().toInt()}});
  if (r.outcome == db::RecordSave::Written || r.outcome == db::RecordSave::Unchanged) return true;
  const QString registro = QStringLiteral("La serie ") + serie;
  if (rechazo)
    *rechazo = r.outcome == db::RecordSave::Missing
                   ? registro + QString::fromUtf8(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.")
                   : db::textoModificadoPorOtro(registro, {TituloCentro()});
  return false;
}
