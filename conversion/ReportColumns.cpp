/*
 * Selects report columns by form and by whether a catalogue is present, and gives each field of a
 * use, a total or a non-music line as cell text. ColumnsIn filters a column table and keeps its
 * order, and ColumnNames takes the names of that selection. The three CellText overloads map each
 * ReportField to a member or to formatted numbers. Work-detail fields go through detail, and a
 * field an overload does not know yields empty text.
 */
#include "conversion/ReportColumns.h"

namespace tarvelin {

namespace {

// Returns a reference into work, so the result lives as long as work does. A field without a work
// detail gets a shared static empty string, which keeps the returned reference valid.
const std::u16string& detail(const WorkDetails& work, ReportField field)
{
    static const std::u16string kNone;
    switch (field) {
        case ReportField::Composer:
            return work.composer;
        case ReportField::Lyricist:
            return work.lyricist;
        case ReportField::Arranger:
            return work.arranger;
        case ReportField::Publisher:
            return work.publisher;
        case ReportField::ArchiveNumber:
            return work.archiveNumber;
        case ReportField::WorkNumber:
            return work.workNumber;
        case ReportField::Isrc:
            return work.isrc;
        case ReportField::Usage:
            return work.usage;
        default:
            return kNone;
    }
}

}  // namespace

std::vector<ReportColumn> ColumnsIn(std::span<const ReportColumn> columns, ReportForm form,
                                    bool withCatalogue)
{
    std::vector<ReportColumn> shown;
    for (const ReportColumn& column : columns) {
        // The mask is chosen by the catalogue flag, then the form's bit is tested. For "Datei" in
        // kUseColumns, 6 & kInText is 0 without a catalogue, so the column is dropped, while
        // kInAll & kInText is 1 with one.
        if (((withCatalogue ? column.formsWithCatalogue : column.forms) & form) != 0) {
            shown.push_back(column);
        }
    }
    return shown;
}

std::vector<std::u16string> ColumnNames(std::span<const ReportColumn> columns, ReportForm form,
                                        bool withCatalogue)
{
    std::vector<std::u16string> names;
    for (const ReportColumn& column : ColumnsIn(columns, form, withCatalogue)) {
        // Each name is copied out of its view into an owned string.
        names.emplace_back(column.name);
    }
    return names;
}

std::u16string DecimalText(std::int64_t value)
{
    // std::to_string produces only ASCII digits and '-', so widening each char to char16_t is
    // exact: -42 becomes u"-42".
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

std::u16string CellText(const ReportUse& use, ReportField field)
{
    switch (field) {
        case ReportField::Number:
            return DecimalText(use.number);
        case ReportField::Title:
            return use.title;
        case ReportField::File:
            return use.fileName;
        case ReportField::In:
            return use.in;
        case ReportField::Out:
            return use.out;
        case ReportField::Duration:
            return FormatReportDuration(use.seconds);
        case ReportField::Seconds:
            return DecimalText(use.seconds);
        case ReportField::Note:
            return use.note;
        default:
            // Work details come from the use's work. Uses has no case here, so it reaches detail
            // and comes back empty.
            return detail(use.work, field);
    }
}

std::u16string CellText(const ReportTotal& total, ReportField field)
{
    switch (field) {
        case ReportField::Title:
            return total.title;
        case ReportField::File:
            return total.fileName;
        case ReportField::Uses:
            return DecimalText(total.uses);
        case ReportField::Duration:
            return FormatReportDuration(total.seconds);
        case ReportField::Seconds:
            return DecimalText(total.seconds);
        default:
            // Number, In, Out and Note reach detail here, and detail returns empty text for them.
            return detail(total.work, field);
    }
}

std::u16string CellText(const ReportNonMusic& other, ReportField field)
{
    switch (field) {
        case ReportField::File:
            return other.fileName;
        case ReportField::Uses:
            return DecimalText(other.uses);
        case ReportField::Duration:
            return FormatReportDuration(other.seconds);
        case ReportField::Seconds:
            return DecimalText(other.seconds);
        default:
            // A non-music line has no title, no work details and no in or out times, so every
            // other field is empty.
            return {};
    }
}

}  // namespace tarvelin
