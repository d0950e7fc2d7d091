#include "invoicing/mailing/DatosFusion.h"

#include "foundation/ModOffice.h"
#include "foundation/TorRCom.h"
#include "paths/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace ExportTxt {

namespace {

const QDate kFechaCero(1899, 12, 30);

double numero(const QVariant& v) {
  if (v.isNull()) return 0;
  if (v.typeId() == QMetaType::QString) {
    // The first decimal comma becomes a point, as the numbers were always read.
    QString t = v.toString().trimmed();
    if (t.isEmpty()) return 0;
    const int coma = t.indexOf(',');
    if (coma >= 0) t[coma] = '.';
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : 0;
  }
  return v.toDouble();
}

}  // namespace

QString NombreColumna(const QString& nombre) {
  static const QStringList conocidos = {
      "Cod", "Nombre", "Nif", "Sig", "Calle", "Numero", "Piso", "Puerta", "Escalera", "CPostal", "Poblacion",
      "Provincia", "Email", "Rep_Nif", "Rep_Nombre", "Rep_Concepto", "Rep_Acredita", "ClaImp", "Sel", "FecAviso",
      "CauAviso", "Banco", "Cta", "TotF", "Gtos", "Iva", "TotD", "Entidad", "Oficina", "DC", "Cuenta"};
  for (const QString& c : conocidos)
    if (c.compare(nombre, Qt::CaseInsensitive) == 0) return c;
  static const QStringList numerados = {"Prg", "Fact", "Imp", "Venci", "Estado", "Prog", "TImp"};
  for (const QString& p : numerados) {
    if (!nombre.startsWith(p, Qt::CaseInsensitive)) continue;
    const QString resto = nombre.mid(p.size());
    bool ok = false;
    resto.toInt(&ok);
    if (ok) return p + resto;
  }
  return nombre;
}

std::optional<TipoCelda> TipoColumna(int tipo) {
  switch (tipo) {
    case db::adSmallInt: case db::adInteger: case db::adSingle: case db::adDouble: case db::adCurrency:
    case db::adTinyInt: case db::adUnsignedTinyInt: case db::adBigInt: case db::adNumeric: case 14 /* decimal */:
    case 18: case 19: case 21:  // unsigned whole numbers
      return TipoCelda::Numero;
    case db::adDate: case db::adDBDate: case db::adDBTimeStamp:
      return TipoCelda::Fecha;
    case db::adBoolean:
      return TipoCelda::Booleano;
    case db::adChar: case db::adWChar: case db::adVarChar: case db::adLongVarChar: case db::adVarWChar:
    case db::adLongVarWChar: case 8 /* BSTR */:
      return TipoCelda::Texto;
    default:
      return std::nullopt;
  }
}

CeldaFusion ValorCelda(TipoCelda tipo, const QVariant& valor) {
  switch (tipo) {
    case TipoCelda::Numero: return {tipo, numero(valor)};
    case TipoCelda::Fecha: {
      const QDateTime f = TorRCom::FechaNoNula(valor);
      const QDate d = f.date();
      return {tipo, d.isValid() && d.year() > 1900 ? d : kFechaCero};
    }
    case TipoCelda::Booleano: {
      bool falso = valor.isNull();
      if (!falso) {
        if (valor.typeId() == QMetaType::Bool) falso = !valor.toBool();
        else if (valor.typeId() == QMetaType::QString) falso = valor.toString().trimmed().isEmpty() || numero(valor) == 0;
        else falso = valor.toDouble() == 0;
      }
      return {tipo, falso ? 0 : 1};
    }
    case TipoCelda::Texto: break;
  }
  return {TipoCelda::Texto, TorRCom::TextoNoNulo(valor)};
}

QString TextoCelda(const CeldaFusion& c) {
  switch (c.tipo) {
    case TipoCelda::Numero: {
      const double d = c.valor.toDouble();
      if (std::floor(d) == d && std::fabs(d) < 1e15) return QString::number(static_cast<long long>(d));
      return QString::number(d, 'g', 15).replace('.', ',');
    }
    case TipoCelda::Fecha: return c.valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TipoCelda::Booleano: return QString::number(c.valor.toInt());
    case TipoCelda::Texto: break;
  }
  return c.valor.toString();
}

TablaFusion LeeTabla(db::Connection& conexion, const QString& tabla, const QString& hoja, bool soloEstructura,
                     const QString& orden) {
  QString sql = "SELECT * FROM " + tabla;
  if (soloEstructura) sql += " WHERE 1 = 0";
  else if (!orden.isEmpty()) sql += " ORDER BY " + orden;
  auto rs = conexion.query(sql);
  TablaFusion t;
  t.hoja = hoja;
  for (int j = 0; j < rs->fieldCount(); ++j) {
    const db::Column& c = rs->field(j);
    const auto tipo = TipoColumna(c.type);
    if (!tipo)
      throw TorRCom::Error(c.type, "Revisar tipo dato: " + QString::number(c.type) + " (" + c.name + ")");
    t.columnas << NombreColumna(c.name);
    t.tipos.push_back(*tipo);
  }
  for (; !rs->eof(); rs->moveNext()) {
    std::vector<CeldaFusion> fila;
    fila.reserve(t.tipos.size());
    for (int j = 0; j < int(t.tipos.size()); ++j) fila.push_back(ValorCelda(t.tipos[size_t(j)], rs->value(j)));
    t.filas.push_back(std::move(fila));
  }
  return t;
}

void EscribeLibroFusion(const QString& ruta, const std::vector<TablaFusion>& tablas) {
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  ModOffice::LibroExcel libro(ruta);
  for (const TablaFusion& t : tablas) {
    ModOffice::HojaExcel& h = libro.AnadeHoja(t.hoja);
    for (int j = 0; j < t.columnas.size(); ++j) h.Texto(1, j + 1, t.columnas[j]);
    int fila = 2;
    for (const auto& f : t.filas) {
      for (size_t j = 0; j < f.size(); ++j) {
        const CeldaFusion& c = f[j];
        const int col = int(j) + 1;
        switch (c.tipo) {
          case TipoCelda::Numero: h.Numero(fila, col, c.valor.toDouble()); break;
          case TipoCelda::Booleano: h.Numero(fila, col, c.valor.toInt()); break;
          case TipoCelda::Fecha: {
            const QDate d = c.valor.toDate();
            if (d.year() > 1900) h.Fecha(fila, col, d.startOfDay());
            else h.Texto(fila, col, TextoCelda(c));
            break;
          }
          case TipoCelda::Texto: h.Texto(fila, col, c.valor.toString()); break;
        }
      }
      ++fila;
    }
  }
  libro.Guarda();
}

QString RutaLibroFusion() { return paths::local(QStringLiteral("c:\\tornalw\\fusion.xlsx")); }

}  // namespace ExportTxt
