#pragma once
// The client export's opener: "frmExpCli" by name for the invoice window's menu.

namespace exchange::clients {
void InstalaInicio();
}
