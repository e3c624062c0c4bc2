// tarvelin-cli catalogue: the work catalogue template of one or more lists, to be filled in and
// loaded as the catalogue of the next ones.

#include <array>
#include <set>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/CueInput.h"
#include "cli/RowsOutput.h"
#include "cli/SessionOptions.h"
#include "export/CatalogueTemplate.h"

namespace tarvelin::cli {

namespace {

constexpr std::array<OptionSpec, 5> kCatalogueOptions = {{
    {"fps", true},
    {"decimal", true},
    {"tracks", true},
    {"format", true},
    {"output", true},
}};

}  // namespace

int RunCatalogue(const std::vector<std::string>& args)
{
    const ParsedArgs parsed = ParseArgs(WithLongOutputOption(args), kCatalogueOptions);
    if (parsed.positional.empty()) {
        throw UsageError("Keine EDL-Datei angegeben");
    }
    const std::string format = parsed.value("format").value_or("csv");
    const std::optional<std::string> output = parsed.value("output");
    if (format != "csv" && format != "xlsx") {
        throw UsageError("--format braucht csv oder xlsx, nicht: " + format);
    }
    if (format == "xlsx" && !output) {
        throw UsageError("--format xlsx braucht -o DATEI");
    }
    DecimalSeparatorFrom(parsed);  // a bad --decimal is a usage error before any input is read

    // One row per distinct file, in order of first use over all lists.
    std::vector<CatalogueEntry> rows;
    std::set<std::u16string> seen;
    bool extracted = true;
    for (const std::string& list : parsed.positional) {
        ConversionSession session;
        ApplySessionOptions(session, parsed);
        extracted = OpenEdlInput(session, list) && extracted;
        const ComputeOutcome computed = ComputeFromArgs(session, session.CueLineText(), parsed);
        if (computed.failure) {
            ReportFailure(*computed.failure);
            return 1;
        }
        const MusicReportOutcome report = session.Report();
        if (!report.report) {
            ReportFailure(report.reason);
            return 1;
        }
        for (const CatalogueEntry& row : report.catalogueRows) {
            if (seen.insert(row.file).second) rows.push_back(row);
        }
    }
    if (format == "xlsx") {
        WriteCatalogueXlsx(*output, rows);
    } else {
        WriteOutput(output, FormatCatalogueCsv(rows));
    }
    return extracted ? 0 : 1;
}

}  // namespace tarvelin::cli
