#pragma once
// Small routines of the start-up module that other windows use: the title of
// an accounting account, the years of an invoice series for a year selector,
// the selection of a text in a list, and the name of a platform export file.

#include <QDateTime>
#include <QString>

class QComboBox;

namespace MMain {

// Title of the account in "mayor" on the connection string given, else on
// ConexionConta, else on ConexionEmpresa; empty when there is no such account.
QString TituloCuenta(const QString& cuenta, const QString& conexion);

// The working year and the earlier years of the series' invoices, newest
// first, the working year selected. An empty series leaves the list alone.
void CargarEjercicios(const QString& serie, QComboBox* lista);

// Selects the first item equal to the text (letter case included), or the
// first item. An empty list is left without a selection.
void SeleccionarEnCombo(const QString& texto, QComboBox* lista);

// prefix + "_" + yyyyMMdd + hhmmss + ".ga.xml", at the time given (now when
// none is given).
QString NombreFicheroXml(const QString& prefijo, const QDateTime& momento = {});

}  // namespace MMain
