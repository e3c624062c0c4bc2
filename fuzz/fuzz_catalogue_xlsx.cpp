// Fuzz target: a work catalogue read from a workbook, checked as CatalogueChecks.h says.
//
// Input that begins with "PK" is taken as the workbook's bytes (real workbooks are the seeds).
// Any other input holds the texts of the parts, separated by lines "=====": the sheet, the shared
// texts, the workbook, the workbook's relationships and the package's relationships; parts not
// given are the usual ones (an empty part is left out). They are packed into a zip archive, so
// the fuzzer spends its time in the XML rather than on checksums. Every input ends with a
// catalogue or a ConversionError, never with a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/CatalogueChecks.h"
#include "tests/support/ZipBuilder.h"

namespace {

constexpr std::string_view kSeparator = "\n=====\n";

// The usual parts, in the order the input gives them.
const std::vector<std::pair<std::string, std::string>> kParts = {
    {"xl/worksheets/sheet1.xml",
     "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
     "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v>"
     "</c></row></sheetData></worksheet>"},
    {"xl/sharedStrings.xml",
     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>Datei</t>"
     "</si><si><t>A.WAV</t></si></sst>"},
    {"xl/workbook.xml",
     "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
     "<sheet name=\"Katalog\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
    {"xl/_rels/workbook.xml.rels",
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
     "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
     "Target=\"sharedStrings.xml\"/></Relationships>"},
    {"_rels/.rels",
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
     "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
};

std::string packedParts(std::string_view input)
{
    std::vector<tarvelin::testsupport::ZipEntry> entries;
    std::size_t from = 0;
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        std::string content = kParts[i].second;
        if (from <= input.size()) {
            const std::size_t end = input.find(kSeparator, from);
            content = std::string(input.substr(
                from, end == std::string_view::npos ? std::string_view::npos : end - from));
            from = end == std::string_view::npos ? input.size() + 1 : end + kSeparator.size();
        }
        if (content.empty()) continue;
        tarvelin::testsupport::ZipEntry entry =
            tarvelin::testsupport::SmallZipEntry(kParts[i].first, std::move(content));
        entry.stored = true;
        entries.push_back(std::move(entry));
    }
    return tarvelin::testsupport::BuildZip(entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string bytes = input.starts_with("PK") ? std::string(input) : packedParts(input);
    tarvelin::fuzzing::readAndCheck(bytes, u"katalog.xlsx");
    return 0;
}
