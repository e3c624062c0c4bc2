// The sheet "Katalog" of a workbook: the catalogue template (CatalogueTemplate.h) in a sheet.
//
// Bold header row that stays while scrolling, with a filter; every column in the text number
// format, so that what the user types (an Archiv-Nr. "00123", a GEMA-Werknummer) stays text;
// widths that fit Datei and Titel; the Musik column offers "ja" and "nein" and explains what it
// takes. Used by WriteCatalogueXlsx and by the exported workbook of the cue list; libxlsxwriter
// types do not leave export/.
#pragma once

#include <xlsxwriter.h>

#include <span>

#include "conversion/WorkCatalogue.h"

namespace tarvelin {

// Adds the sheet. Returns false when libxlsxwriter refuses a cell or the rows do not fit.
bool AddCatalogueSheet(lxw_workbook* book, std::span<const CatalogueEntry> rows);

}  // namespace tarvelin
