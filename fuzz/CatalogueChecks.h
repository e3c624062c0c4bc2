// What the fuzz targets of the catalogue readers hold every catalogue to.
//
// A catalogue read from any bytes keeps within the bounds: at most kCatalogueMaxRows entries in
// the order of their rows, each with a Datei that is neither empty nor padded with blanks, and
// no field longer than a cell may be. The template written from its entries (Datei and Titel)
// reads back as exactly those entries, where the texts can stand in a file at all (no NUL, no
// unpaired surrogate). A failed check aborts, which the fuzzer reports.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "conversion/CatalogueLimits.h"
#include "conversion/ConversionError.h"
#include "conversion/WorkCatalogue.h"
#include "export/CatalogueFile.h"
#include "export/CatalogueTemplate.h"

namespace tarvelin::fuzzing {

inline void require(bool condition)
{
    if (!condition) std::abort();
}

inline bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0';
}

// Whether a text survives being written to a file as UTF-8 and read back.
inline bool writable(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == 0) return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

inline void checkEntries(const WorkCatalogue& catalogue)
{
    const auto& entries = catalogue.Entries();
    require(entries.size() < kCatalogueMaxRows);
    std::size_t previousRow = 0;
    for (const CatalogueEntry& entry : entries) {
        require(entry.row > previousRow && entry.row <= kCatalogueMaxRows);
        previousRow = entry.row;
        require(!entry.file.empty() && !isBlank(entry.file.front()) && !isBlank(entry.file.back()));
        for (std::size_t c = 0; c < kCatalogueColumnNames.size(); ++c) {
            if (const std::u16string* field =
                    CatalogueField(entry, static_cast<CatalogueColumn>(c))) {
                require(field->size() <= kCatalogueMaxCellCharacters);
            }
        }
        require(catalogue.Find(entry.file) != nullptr);
    }
}

// The template of the catalogue's files reads back as their entries.
inline void checkTemplateRoundTrip(const WorkCatalogue& catalogue)
{
    CatalogueTemplateFiles files;
    for (const CatalogueEntry& entry : catalogue.Entries()) {
        if (writable(entry.file) && writable(entry.title))
            files.emplace_back(entry.file, entry.title);
    }
    const WorkCatalogue again =
        ReadWorkCatalogue(FormatCatalogueCsv(TemplateEntries(files)), u"vorlage.csv");
    require(again.Entries().size() == files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        CatalogueEntry expected;
        expected.file = files[i].first;
        expected.title = files[i].second;
        expected.row = i + 2;
        require(again.Entries()[i] == expected);
    }
}

// Reads bytes as a catalogue file and checks what comes out; a ConversionError is an answer.
inline void readAndCheck(std::string_view bytes, std::u16string_view name)
{
    WorkCatalogue catalogue;
    try {
        catalogue = ReadWorkCatalogue(bytes, name);
    } catch (const ConversionError& error) {
        require(error.message().starts_with(u"Der Werkkatalog "));
        return;
    }
    checkEntries(catalogue);
    checkTemplateRoundTrip(catalogue);
}

}  // namespace tarvelin::fuzzing
