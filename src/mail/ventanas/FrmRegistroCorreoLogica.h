#pragma once
// The logic of "Histórico Envío de correos" (FrmRegistroCorreo): the messages
// the program sent or tried to send (RegistroCorreo of the open company), by
// months of the invoice window's year and a range of clients (mode "C") or
// the open company itself (mode "E"). Client codes compare as numbers.

#include "db/Database.h"

#include <QString>
#include <QStringList>

class FrmRegistroCorreoLogica {
 public:
  struct Pantalla {
    bool ChkEmpresa = false;
    QString Label1_0, Label1_1;
    QString txtDato1, txtDato2;
    bool DatosHabilitados = true;
    QString txtMesI, txtMesF;
    QString Label3;
    QString Lblmensa;
    bool PicDesVisible = false;
    QStringList List1;
  };
  QString Modo = QStringLiteral("C");
  int Ejercicio = 0;
  Pantalla p;

  void Abre(int ejercicio, int mesActual);
  void CambiaModo(bool empresa);
  // The month check before a query: the objectName of the first month field
  // outside 1 to 12 (its message shown), empty when both are good.
  QString ValidaMeses();
  // The query of the filter, with its values.
  QString Consulta(db::Params& valores) const;
  // The message line of a row.
  static QString MensajeFila(const QString& usuario, const QString& adjuntos);
  // The folder of the first ".PDF" of the attachments, upper case, with its
  // closing separator; empty without one.
  static QString CarpetaDeRuta(const QString& adjuntos);
  static QString NombreDeFichero(const QString& ruta);
  void MuestraAdjuntos(const QString& adjuntos);
  void CierraAdjuntos() { p.PicDesVisible = false; }
  static QString TextoEstado(int estado);
  // What "Emp / Cli" shows: the code without the company mark.
  static QString CodigoMostrado(const QString& empCli);
};
