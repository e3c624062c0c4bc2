// Fuzz target: a work catalogue read from any bytes as CSV text (and, for bytes that begin like a
// zip archive, as a workbook), checked as CatalogueChecks.h says: within the bounds, every entry
// found by its own Datei, and the template of its files reading back as them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/CatalogueChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tarvelin::fuzzing::readAndCheck(bytes, u"katalog.csv");
    return 0;
}
