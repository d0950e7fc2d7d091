// Logic of the sent-mail history: see FrmRegistroCorreoLogica.h.

#include "mail/ventanas/FrmRegistroCorreoLogica.h"

#include "foundation/Estado.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDate>

namespace {
const QString kCliente1 = QStringLiteral("Cliente Inicial...................");
const QString kCliente2 = QStringLiteral("Cliente final....................");
}  // namespace

void FrmRegistroCorreoLogica::Abre(int ejercicio, int mesActual) {
  Ejercicio = ejercicio;
  CambiaModo(false);
  p.txtMesI = p.txtMesF = QString::number(mesActual);
  p.Label3 = QStringLiteral("Envío de Correos       Ejercicio ") + QString::number(ejercicio);
}

void FrmRegistroCorreoLogica::CambiaModo(bool empresa) {
  p.ChkEmpresa = empresa;
  Modo = empresa ? QStringLiteral("E") : QStringLiteral("C");
  if (empresa) {
    p.Label1_0 = QStringLiteral("Empresa inicial ..................");
    p.Label1_1 = QStringLiteral("Empresa final....................");
    p.txtDato1 = p.txtDato2 = QString::number(MMain::CodEmpresa);
    p.DatosHabilitados = false;
  } else {
    p.Label1_0 = kCliente1;
    p.Label1_1 = kCliente2;
    p.txtDato1 = QStringLiteral("0001");
    p.txtDato2 = QStringLiteral("9999");
    p.DatosHabilitados = true;
  }
}

QString FrmRegistroCorreoLogica::ValidaMeses() {
  const std::pair<const QString*, const char*> campos[] = {{&p.txtMesI, "txtMesI"}, {&p.txtMesF, "txtMesF"}};
  for (const auto& [texto, nombre] : campos) {
    bool ok = false;
    const int mes = texto->trimmed().toInt(&ok);
    if (ok && mes >= 1 && mes <= 12) continue;
    ModMsgBox::MuestraMensaje(QStringLiteral("El mes tiene que ser del 1 al 12."), 64, MMain::TituloAplicacion);
    return QLatin1String(nombre);
  }
  return {};
}

QString FrmRegistroCorreoLogica::Consulta(db::Params& valores) const {
  const int mesI = p.txtMesI.trimmed().toInt(), mesF = p.txtMesF.trimmed().toInt();
  const QDate desde(Ejercicio, mesI, 1);
  const QDate hasta = QDate(Ejercicio, mesF, 1).addMonths(1);
  QString sql = QStringLiteral(
      "SELECT Fecha, REPLACE(EmpCli, 'E', '') AS EmpCli, Para, Asunto, Adjuntos, Estado, Motivo, Usuario "
      "FROM RegistroCorreo "
      "WHERE Fecha >= ? AND "
      "Fecha < ? AND ");
  valores = {desde, hasta};
  const long long d1 = p.txtDato1.trimmed().toLongLong(), d2 = p.txtDato2.trimmed().toLongLong();
  if (Modo == QLatin1String("E")) {
    // The company's own messages: "E" and its number (older rows: the number and "E").
    sql += QStringLiteral("(EmpCli = ? OR EmpCli = ?) ");
    valores << QStringLiteral("E%1").arg(d1) << QStringLiteral("%1E").arg(d1);
  } else {
    sql += QStringLiteral(
        "(CASE WHEN EmpCli LIKE '%E%' OR EmpCli = '' THEN NULL ELSE CAST(EmpCli AS INTEGER) END) >= ? AND "
        "(CASE WHEN EmpCli LIKE '%E%' OR EmpCli = '' THEN NULL ELSE CAST(EmpCli AS INTEGER) END) <= ? ");
    valores << d1 << d2;
  }
  return sql + QStringLiteral("ORDER BY Fecha DESC");
}

QString FrmRegistroCorreoLogica::CarpetaDeRuta(const QString& adjuntos) {
  const QString t = adjuntos.toUpper();
  const int pdf = t.indexOf(QStringLiteral(".PDF"));
  if (pdf < 0) return {};
  const QString hasta = t.left(pdf + 1);
  const int barra = std::max(hasta.lastIndexOf(QLatin1Char('\\')), hasta.lastIndexOf(QLatin1Char('/')));
  return barra < 0 ? QString() : hasta.left(barra + 1);
}

QString FrmRegistroCorreoLogica::NombreDeFichero(const QString& ruta) {
  const int barra = std::max(ruta.lastIndexOf(QLatin1Char('\\')), ruta.lastIndexOf(QLatin1Char('/')));
  return ruta.mid(barra + 1);
}

QString FrmRegistroCorreoLogica::MensajeFila(const QString& usuario, const QString& adjuntos) {
  return QStringLiteral("Usuario:") + usuario + QStringLiteral("        Carpeta:") + CarpetaDeRuta(adjuntos);
}

void FrmRegistroCorreoLogica::MuestraAdjuntos(const QString& adjuntos) {
  p.PicDesVisible = true;
  p.List1.clear();
  QString resto = adjuntos.toUpper();
  while (!resto.isEmpty()) {
    const int pc = resto.indexOf(QLatin1Char(';'));
    const QString pieza = pc < 0 ? resto : resto.left(pc);
    resto = pc < 0 ? QString() : resto.mid(pc + 1);
    p.List1 << NombreDeFichero(pieza);
  }
}

QString FrmRegistroCorreoLogica::TextoEstado(int estado) {
  switch (estado) {
    case 0: return QStringLiteral("Fallido");
    case 1: return QStringLiteral("Enviado");
    case 2: return QStringLiteral("Outlook");
    default: return {};
  }
}

QString FrmRegistroCorreoLogica::CodigoMostrado(const QString& empCli) {
  QString c = empCli.trimmed();
  if (c.startsWith(QLatin1Char('E'))) return c.mid(1);
  if (c.endsWith(QLatin1Char('E'))) c.chop(1);
  return c;
}
