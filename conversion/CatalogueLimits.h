// The bounds of a work catalogue, stated once, and the failure that names the catalogue's file.
//
// A catalogue is a spreadsheet the user keeps (.xlsx or .csv); it may come from anywhere, so its
// readers refuse anything beyond these bounds while they read, before it costs more time or
// memory, and the catalogue checks its table again. Every bound is far above what a production
// or a library keeps: a catalogue of a whole library with 100,000 works and a dozen filled columns
// stays below each of them. The readers live in export/; the catalogue itself in WorkCatalogue.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvelin {

// The file as stored: a CSV text or a zipped workbook.
inline constexpr std::size_t kCatalogueMaxFileBytes = std::size_t{64} << 20;
// Rows of the table, the header row included, as the spreadsheet numbers them.
inline constexpr std::size_t kCatalogueMaxRows = 100'000;
// Columns of a row (A to IV): a catalogue needs eleven.
inline constexpr std::size_t kCatalogueMaxColumns = 256;
// Characters (UTF-16 code units) of one cell: what a cell of Excel can hold.
inline constexpr std::size_t kCatalogueMaxCellCharacters = 32'767;
// Cells of the whole table, empty ones within a row included, and characters of all its cells
// (in a workbook its shared texts count once more on their own): these two bound the memory, a
// few hundred megabytes at the very most, however the rows and columns are shaped.
inline constexpr std::size_t kCatalogueMaxCells = 2'000'000;
inline constexpr std::size_t kCatalogueMaxCharacters = std::size_t{32} << 20;
// A workbook's parts are read as they are unpacked, and the unpacked bytes are counted as they
// come, whatever the archive says about them: a zip bomb stops at these bounds.
inline constexpr std::size_t kCatalogueMaxPartBytes = std::size_t{256} << 20;
inline constexpr std::size_t kCatalogueMaxUnpackedBytes = std::size_t{512} << 20;
// Elements within each other in one XML part; a sheet needs seven.
inline constexpr std::size_t kCatalogueMaxXmlDepth = 64;
// The memory the XML parser itself may take for one part (its buffers and names).
inline constexpr std::size_t kCatalogueMaxParserBytes = std::size_t{32} << 20;

// The bounds a table can pass, and the reason that names each with its number ("Die Tabelle hat
// mehr als 100.000 Zeilen"); the column and cell reasons concern one row (CatalogueRowReason).
enum class CatalogueBound { Rows, Columns, CellCharacters, Cells, Characters };
std::u16string CatalogueBoundReason(CatalogueBound bound);

// A count as German text with thousands separators ("100.000").
std::u16string GermanCount(std::size_t count);
// Bytes as whole megabytes ("64").
std::u16string Megabytes(std::size_t bytes);

// The reason with the row number in front ("Zeile 7: ..."); row counts from 1.
std::u16string CatalogueRowReason(std::size_t row, std::u16string_view reason);

// Throws ConversionError "Der Werkkatalog <sourceName> kann nicht gelesen werden: <reason>".
[[noreturn]] void ThrowCatalogueError(std::u16string_view sourceName, std::u16string_view reason);

}  // namespace tarvelin
