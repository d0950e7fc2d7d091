#pragma once
// How the running program's memory is handed out and given back.

namespace Memoria {

// The C library gives the top of its heap back to the system as soon as a
// few hundred KiB lie free there, and serves a large block with memory of its
// own that it unmaps when the block is freed; the thresholds for both move as
// the program runs. A result of many rows read again and again (a list
// filled, a report) then asks the system for the same memory on every
// reading and touches each page of it afresh. Called once at start, it fixes
// both thresholds: blocks up to 32 MiB come from the heap, and up to 64 MiB
// freed at its top stay with the program for the next result.
void FijaUmbrales();

}  // namespace Memoria
