#pragma once
// Case-file helpers that several windows share: the printed list of the
// documents a procedure type needs (work table LGest of this workstation in
// the open company's database, report "LDocumentacion.rpt") and the first
// free client code.

#include <QString>
#include <cstdint>

class QObject;

namespace ModFacExp {

// The work table of this workstation ("LGest" after its cleaned name).
QString TablaDocumentacion();

// Rebuilds LGest with the documents (Ges_Doc) of the procedure type, in line
// order, and prints it with the company name and the procedure type's
// description as the formulas "Empresa" and "Gestion".
void ImprimeDocumentacion(std::int32_t gestion, const QString& descripcion, QObject* padre = nullptr);

// The lowest client code that follows an existing code and is itself free;
// 0 when there is no client. Codes below the lowest client are not offered.
std::int32_t SiguienteCliente();

}  // namespace ModFacExp
