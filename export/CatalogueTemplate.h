// The catalogue template: a work catalogue with one row per file of a report, ready to be filled.
//
// The header row names every column of kCatalogueColumnNames in its order; each file gets its
// Datei, its Titel prefilled and Musik "ja", the other cells empty. Written as CSV (UTF-8 with a
// byte-order mark, ";" between fields, CR LF, as German Excel opens it directly) or as a workbook
// with the one sheet "Katalog" (CatalogueSheet). What the writers write, the catalogue readers read
// back to the same entries. Used by "tarvelin-cli catalogue"; the exported workbook of the cue
// list adds the same sheet.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "conversion/WorkCatalogue.h"

namespace tarvelin {

// The template as CSV bytes. A field holding ";", a double quote or a line break is quoted.
std::string FormatCatalogueCsv(std::span<const CatalogueEntry> rows);

// Writes the template as a workbook to path, replacing the file only when complete. Throws
// ConversionError "Die Datei %s konnte nicht geschrieben werden." followed by the reason.
void WriteCatalogueXlsx(const std::filesystem::path& path, std::span<const CatalogueEntry> rows);

}  // namespace tarvelin
