// Payments on account (table Entregas) of a case file, an invoice, a delivery
// note or a client's years; two existence tests; the save dialog of a text
// file.
#include "paths/Paths.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/ElegirCodigosComun.h"

#include <QFileDialog>

namespace ComunF {

using namespace ElegirCodigos::detalle;

namespace {

// The working year as a number of the statement.
QString ejercicioSql() {
  const QString n = numeroSql(MMain::Ejercicio);
  return n.isEmpty() ? db::quote(MMain::Ejercicio) : n;
}

double sumaRedondeada(const QString& sql) {
  const Fila f = filaConexion(sql, MMain::ConexionBDEmpresa());
  if (!f) return 0;
  return TorRCom::Redondea(TorRCom::detail::aDoble(TorRCom::NumeroNoNulo((*f)[0])), 2);
}

// The statement of SumaEntregas; empty for an unknown kind of payment.
QString sqlSumaEntregas(const QString& TipoEntrega, std::int32_t Numero, const QString& Filtro) {
  QString sql = "SELECT Sum(Ent_Importe) AS Importe From Entregas WHERE ";
  const QString n = QString::number(Numero);
  if (TipoEntrega == "E") sql += "Ent_Exp = " + n;
  else if (TipoEntrega == "F") sql += "Ent_Fac = " + n;
  else if (TipoEntrega == "C") sql += "Ent_Cli = " + n;
  else if (TipoEntrega == "A") sql += "Ent_FacEjer = " + ejercicioSql() + " And Ent_NAlb = " + n;
  else return {};
  if (!Filtro.isEmpty()) sql += " and " + Filtro;
  return sql;
}

}  // namespace

double SumaEntregas(const QString& TipoEntrega, std::int32_t Numero, const QString& Filtro) {
  const QString sql = sqlSumaEntregas(TipoEntrega, Numero, Filtro);
  return sql.isEmpty() ? 0 : sumaRedondeada(sql);
}

double SumaEntregas(const QString& TipoEntrega, std::int32_t Numero, const QString& Filtro, const db::Params& Valores) {
  const QString sql = sqlSumaEntregas(TipoEntrega, Numero, Filtro);
  if (sql.isEmpty()) return 0;
  auto rs = MMain::ConexionBDEmpresa().query(sql, Valores);
  if (rs->eof()) return 0;
  return TorRCom::Redondea(TorRCom::detail::aDoble(TorRCom::NumeroNoNulo(rs->value(0))), 2);
}

double EntregasClienteEjercicio(std::int32_t Cliente, const QString& Filtro) {
  QString sql = "SELECT Sum(Importe) as Importe From " + QStringLiteral("(SELECT Sum(Ent_Importe) AS Importe, ") +
                "Case When isnull(Ent_facEjer,0)=0 Then year(ent_fecha) else " + "Ent_facEjer end as Ejer From Entregas " +
                "Where Ent_Cli=" + QString::number(Cliente) + "  " +
                "Group By Case When isnull(Ent_facEjer,0)=0 then year(ent_fecha) " + "else Ent_facEjer end ) E ";
  if (!Filtro.isEmpty()) sql += "Where " + Filtro;
  return sumaRedondeada(sql);
}

bool ExisteValorCampo(const QString& NombreTabla, const QString& NombreCampo, std::int32_t Valor) {
  return filaConexion("SELECT " + NombreTabla + "." + NombreCampo + " From " + NombreTabla + " WHERE " + NombreCampo +
                          " = " + QString::number(Valor),
                      MMain::ConexionBDEmpresa())
      .has_value();
}

bool ExisteDuderea(std::int32_t Numero, const QString& Serie, std::int32_t EjercicioDuderea) {
  // Values bound: one statement however many numbers a run tries.
  return !MMain::ConexionBDEmpresa()
              .query("Select fac_cod from CabFac where fac_cod = ? And serie = ? And ejer = ?",
                     {Numero, Serie, EjercicioDuderea})
              ->eof();
}

void PideFicheroTxt(QString& Fichero, QWidget* Dialogo) {
  const auto& dialogo = ElegirCodigos::Aperturas().DialogoGuardar;
  const QString carpeta = QStringLiteral("C:\\");
  if (dialogo) {
    Fichero = dialogo(Dialogo, carpeta, QStringLiteral("*.txt"), Fichero);
    return;
  }
  const QString inicial = Fichero.isEmpty() ? paths::local(carpeta) : paths::local(carpeta) + "/" + Fichero;
  Fichero = QFileDialog::getSaveFileName(Dialogo, QString(), inicial, QStringLiteral("*.txt"));
}

}  // namespace ComunF
