#pragma once
// The client, client-type and bank windows of this area, installed into the
// opener tables of the pickers (creation of a missing client or bank) and of
// the client routines (creation of a missing client type). The program calls
// InstalaClientes once at start; entries already filled are left alone.

namespace parties {

void InstalaClientes();

}  // namespace parties
