// Pickers of places: countries, provinces and municipalities, and the name of
// a municipality.
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/ElegirCodigosComun.h"
#include "ui/pickers/FElegir.h"

#include <QRegularExpression>

namespace ComunF {

using namespace ElegirCodigos::detalle;

namespace {

// The countries of the EU list (Spain is not in it).
const char* const kListaUE =
    "'DE','AT','BE','BG','CY','HR','DK','SI','EE','FI','FR','EL','GB','XI','NL','HU','IT','IE','LV','LT','LU','MT',"
    "'PL','PT','CZ','SK','RO','SE'";

// Province numbers are kept as two-digit texts ("08"): a typed whole number
// compares with them as the number it is. Empty when the text is not one.
QString provinciaSql(const QString& numero) {
  static const QRegularExpression entero(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
  if (!entero.match(numero).hasMatch()) return {};
  const int n = numero.trimmed().toInt();
  if (n > 99) return {};
  return db::quote(QStringLiteral("%1").arg(n, 2, 10, QChar('0')));
}

}  // namespace

QString EligePais(QString& Codigo, QObject* Control, std::uint8_t Lista) {
  setTag(Control, {});
  const QString ue = QString::fromLatin1(kListaUE);
  if (Codigo.isEmpty()) {
    QString sql = "SELECT Cod_p as Codigo, Pais FROM Comun..PaisesISO3166 ";
    if (Lista == 1) sql += "Where Codigo Not IN (" + ue + ",'ES'" + ")";
    else if (Lista == 2) sql += "Where Codigo  IN (" + ue + ")";
    AbreElegir(sql, Control, MMain::ConexionEmpresas, 1, false, QString(), QString::fromUtf8("Selección de Paises"),
               QString());
    Codigo = texto(Control);
    if (Codigo.isEmpty()) return {};
  }
  QString sql = "Select Pais from Comun..PaisesISO3166 Where Cod_p= " + db::quote(Codigo) + " ";
  if (Lista == 1) sql += "AND Codigo NOT IN (" + ue + ",'ES'" + ")";
  else if (Lista == 2) sql += "AND Codigo IN (" + ue + ")";
  const Fila f = filaCadena(sql, MMain::ConexionEmpresas);
  if (!f) {
    setTag(Control, {});
    return {};
  }
  setTag(Control, columna(f, 0));
  return Codigo;
}

QString EligeProvincia(QObject* Control) {
  setTag(Control, {});
  const QString t = texto(Control);
  if (t.isEmpty() || t == "0") {
    AbreElegir("SELECT Cod as Provincia, Des as Descripcion From Provincias;", Control, MMain::ConexionCOMUN, 1, false,
               QString(), QString::fromUtf8("Selección de Provincia"), "D,I");
    if (texto(Control).isEmpty() || texto(Control) == "-1") {
      setTexto(Control, {});
      return {};
    }
  }
  const QString cod = provinciaSql(texto(Control));
  if (cod.isEmpty()) return {};
  const Fila f = filaCadena("SELECT Des FROM Provincias Where Cod = " + cod, MMain::ConexionCOMUN);
  if (!f) return {};
  setTag(Control, columna(f, 0));
  return texto(Control);
}

QString NombreMunicipio(std::uint8_t Provincia, const QString& Clave) {
  // the key as a number and back: leading zeros and anything after the digits go
  static const QRegularExpression digitos(QStringLiteral("^\\s*(\\d*)"));
  QString clave = digitos.match(Clave).captured(1);
  while (clave.size() > 1 && clave.startsWith('0')) clave.remove(0, 1);
  if (clave.isEmpty()) clave = "0";
  const Fila f = filaCadena("SELECT Mun_Des From Municipios " + QStringLiteral("WHERE mun_cod =") +
                                provinciaSql(QString::number(Provincia)) + " AND mun_clave = " + db::quote(clave),
                            MMain::ConexionPrincipal().connectionString());
  return columna(f, 0);
}

QString EligeMunicipio(const QString& Provincia, QObject* Control) {
  setTag(Control, {});
  AbreElegir("SELECT Mun_Clave as Municipio,mun_clave2 as Clave2,Mun_Des as Descripcion From Municipios " +
                 QStringLiteral("WHERE Mun_Cod = ") + db::quote(Provincia) + ";",
             Control, MMain::ConexionEmpresas, 2, false, QString(), QString::fromUtf8("Selección de Municipio"), "D,I,D");
  const QString t = texto(Control);
  if (t.isEmpty() || t == "-1") {
    setTexto(Control, {});
    return {};
  }
  const QString sql = "SELECT mun_Des FROM Municipios Where mun_cod = " + db::quote(Provincia) + " And " +
                      "mun_Clave = " + db::quote(t);
  Fila f;
  try {
    f = filaConexion(sql, MMain::ConexionPrincipal());
  } catch (const db::Error& e) {
    // a failed lookup is shown, not taken for a missing municipality
    ModSQL::MuestraErrorSentencia(e, sql);
    return {};
  }
  if (!f) return {};
  setTag(Control, columna(f, 0));
  return t;
}

}  // namespace ComunF
