#pragma once
// "Seleccione Banco de Abono." (frmPedFPago): the company bank an invoice is
// paid into. The entries are the company's banks as the invoice routines list
// them ("3 -NAME-ES91***051332 [572.001]"); the one of the invoice's current
// bank is preselected; accepting writes the bank into that one invoice.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace collections {

// The entries of the open company's banks (RutComu.CargaBancosEmpresa without
// "0 - Todos."); filled at start by the invoicing side.
std::function<QStringList()>& BancosEmpresaAbono();

namespace FrmPedFPagoLogica {
// The bank number of an entry: the whole number before its first " -".
std::int32_t NumeroEntrada(const QString& entrada);
// The entry to select for bank `banco`: the first entry when none matches or
// banco is 0; -1 for an empty list.
int EntradaInicial(const QStringList& entradas, std::int32_t banco);
// The bank of entry `indice`. False (with "Debe seleccionar un banco de
// abono.") when none is selected.
bool Elige(const QStringList& entradas, int indice, std::int32_t& banco);
// Elige, then writes the bank into invoice serie/nfac/ejercicio.
bool Acepta(const QStringList& entradas, int indice, std::int32_t nfac, const QString& serie,
            std::int32_t ejercicio, std::int32_t& banco);
}  // namespace FrmPedFPagoLogica

}  // namespace collections
