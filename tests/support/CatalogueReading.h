// What the catalogue readers' tests look at: a table's shape as one line, and the reason a file
// is refused for.
#pragma once

#include <string>
#include <string_view>

#include "conversion/ConversionError.h"
#include "conversion/Text.h"
#include "conversion/WorkCatalogue.h"
#include "export/CatalogueFile.h"

namespace tarvelin::testsupport {

// The table as "a|b" per row, rows joined by " / ".
inline std::string TableShape(const CatalogueTable& table)
{
    std::string out;
    for (std::size_t r = 0; r < table.size(); ++r) {
        if (r > 0) out += " / ";
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            if (c > 0) out += '|';
            out += toUtf8(table[r][c]);
        }
    }
    return out;
}

// The reason ReadWorkCatalogue refuses bytes named fileName for (the message without its
// "Der Werkkatalog <fileName> kann nicht gelesen werden: "), the whole message when it has
// another form, or "(no error)".
inline std::string CatalogueFailure(std::string_view bytes, std::u16string_view fileName)
{
    try {
        ReadWorkCatalogue(bytes, fileName);
    } catch (const ConversionError& error) {
        const std::string message = error.what();
        const std::string prefix =
            "Der Werkkatalog " + toUtf8(fileName) + " kann nicht gelesen werden: ";
        return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
    }
    return "(no error)";
}

}  // namespace tarvelin::testsupport
