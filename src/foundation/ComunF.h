#pragma once
// SQL fragments over the shared address register (Rakoval.dbo.DirCon) and the
// company list, and helpers that read a person's data in the register's terms.
// Nothing here opens a connection: the caller pastes the text into its own
// statement. Conditions are pasted unchanged; the caller quotes its values.

#include <QString>

namespace ComunF {

// Full name "surname1 surname2 name" put together by the engine; alias
// "DirCon" (or "dircon") when none is given, " As column" when one is.
QString NombreCompletoSql(const QString& column, const QString& alias);
QString NombreCompletoDirconSql(const QString& column, const QString& alias);

// INNER JOIN from Clientes (kind "C") or Proveedo (any other) to the register.
QString JoinDirConSql(const QString& alias, const QString& kind);
// INNER JOIN from empresas ("E"), EmpConta ("EC"), Clientes ("C") or mayor.
QString JoinDirConTipoSql(const QString& kind, const QString& alias);

// Complete SELECT statements over the register and over the clients.
QString DireccionSql(const QString& condition);
QString ClienteSql(const QString& condition);

// One part of a typed full name: "NOM" name, "PE1" first surname, "PE2"
// second surname. The full name is trimmed in place.
QString ParteNombre(QString& fullName, const QString& taxNumber, const QString& part);

// Identification-type code of a tax number; the tax number is trimmed in place.
QString TipoIdentificacion(QString& taxNumber, const QString& country);

// Condition over emp_baja for the working year: companies withdrawn before it
// (withdrawn true) or active in it (withdrawn false).
QString FiltroBajaEmpresaSql(bool withdrawn);

// The number written in the text with "." as decimal point; the first "."
// becomes "," in the caller's variable. Throws TorRCom::ErrorConversion.
double TextoANumero(QString& text);

}  // namespace ComunF
