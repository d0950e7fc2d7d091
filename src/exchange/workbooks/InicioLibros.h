#pragma once
// The workbook imports into the main window's timer.

namespace exchange::workbooks {
void InstalaInicio();
}
