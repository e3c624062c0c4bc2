/*
 * Works out the decimal separator, runs the session's computation with the command-line options,
 * and writes results and failures. DecimalSeparatorFrom is called early by the commands to raise
 * usage errors before input is read, and again inside ComputeFromArgs, reading the environment
 * each time. Output goes to an atomically replaced file or to standard output.
 */
#include "cli/RowsOutput.h"

#include <cstdlib>
#include <iostream>

#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "export/AtomicFile.h"
#include "export/CueListText.h"
#include "export/CueListXlsx.h"

namespace tarvelin::cli {

char16_t DecimalSeparatorForLocale(std::string_view localeName)
{
    // "de", "de_DE", "de.UTF-8" and "de@euro" count as German; "deu" does not, since the third
    // character must be a separator.
    const bool german =
        localeName.starts_with("de") && (localeName.size() == 2 || localeName[2] == '_' ||
                                         localeName[2] == '.' || localeName[2] == '@');
    return german ? u',' : u'.';
}

char16_t DecimalSeparatorFrom(const ParsedArgs& parsed)
{
    if (const auto given = parsed.value("decimal")) {
        // Length is counted after decoding, so one multibyte character passes while an empty value
        // or ",," fails.
        const std::u16string separator = fromUtf8(*given);
        if (separator.size() != 1) {
            throw UsageError("--decimal braucht genau ein Zeichen");
        }
        return separator[0];
    }
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // A set but empty variable is skipped: with LC_ALL="" and LANG="de_DE.UTF-8" the result is
        // ','.
        if (value != nullptr && *value != '\0') {
            return DecimalSeparatorForLocale(value);
        }
    }
    return u'.';
}

ComputeOutcome ComputeFromArgs(ConversionSession& session, std::u16string_view cueText,
                               const ParsedArgs& parsed)
{
    // The flag passed is true unless --timecode is given.
    return session.Compute(cueText, fromUtf8(parsed.value("fps").value_or("25")),
                           !parsed.has("timecode"), DecimalSeparatorFrom(parsed));
}

void WriteListWithReport(OutputFormat format, const std::optional<std::string>& output,
                         const ConversionSession& session)
{
    const MusicReportOutcome report = session.Report();
    if (format == OutputFormat::Xlsx) {
        // Dereferenced unchecked: OutputFormatFrom already refused xlsx without --output.
        WriteCueListXlsx(*output, session.Rows(), report);
    } else if (output) {
        WriteCueListText(*output, session.Rows(), report);
    } else {
        std::cout << FormatCueListText(session.Rows(), report);
    }
}

void WriteOutput(const std::optional<std::string>& output, const std::string& bytes)
{
    if (output) {
        WriteFileAtomically(*output, bytes);
    } else {
        std::cout << bytes;
    }
}

void ReportFailure(const std::u16string& message)
{
    // Standard output is flushed first, so the rows written so far appear before the message.
    std::cout.flush();
    std::cerr << toUtf8(WithFullStop(message)) << '\n';
}

}  // namespace tarvelin::cli
