#include "export/XlsxFile.h"

#include <cerrno>
#include <memory>
#include <string>

#include "conversion/FileBytes.h"
#include "export/AtomicFile.h"

namespace tarvelin {

// Creates the workbook on AtomicFileReplacement's temporary path, lets addSheets fill it, closes
// it and commits, so the target changes only after a successful close.
void WriteXlsxAtomically(const std::filesystem::path& path, const XlsxSheetWriter& addSheets)
{
    AtomicFileReplacement target(path);
    // libxlsxwriter writes the file on close; every path closes the workbook.
    const auto close = [](lxw_workbook* book) { workbook_close(book); };
    std::unique_ptr<lxw_workbook, decltype(close)> book(workbook_new(target.tempPath().c_str()),
                                                        close);
    if (book == nullptr) target.Fail(u"Die Arbeitsmappe konnte nicht angelegt werden.");
    const bool ok = addSheets(book.get());
    // Cleared first so that an earlier errno is not reported; a failure that sets none reports
    // "Schreibfehler.".
    errno = 0;
    // Released before closing, so the deleter, which closes the workbook if addSheets throws, does
    // not close it twice.
    const bool closed = workbook_close(book.release()) == LXW_NO_ERROR;
    const int error = errno;
    if (!closed || !ok) {
        target.Fail(error != 0 ? SystemErrorText(error) : std::u16string(u"Schreibfehler."));
    }
    target.Commit();
}

}  // namespace tarvelin
