#pragma once
// The system's printers (CUPS through Qt) and the print preview as the report layer's
// printers (report_printers_logic.h).

namespace zento {

// Installs them once, unless a test installed printers of its own.
void Use_System_Printers();

}  // namespace zento
