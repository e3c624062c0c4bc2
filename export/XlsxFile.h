// Writing a workbook file with libxlsxwriter so that it replaces the target only when complete.
//
// libxlsxwriter insists on writing a file of its own name; this gives it a temporary file beside
// the target (AtomicFileReplacement), lets the caller add the sheets, closes the workbook and
// renames the result over the target. A refused cell or a failed close leaves an existing file as
// it was. Used by every workbook the program writes; what goes into the sheets is the caller's.
#pragma once

#include <xlsxwriter.h>

#include <filesystem>
#include <functional>

namespace tarvelin {

// Adds the sheets to the workbook; false when libxlsxwriter refused a cell.
using XlsxSheetWriter = std::function<bool(lxw_workbook* book)>;

// Throws ConversionError "Die Datei %s konnte nicht geschrieben werden." followed by the reason
// (the system's, or "Schreibfehler." for a refused cell).
void WriteXlsxAtomically(const std::filesystem::path& path, const XlsxSheetWriter& addSheets);

}  // namespace tarvelin
