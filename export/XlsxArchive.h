// The zip container of an Excel workbook, held in memory and read with minizip.
//
// A workbook (.xlsx) is a zip archive of XML parts. Its parts are handed out in pieces as they
// are unpacked, never whole, and the unpacked bytes are counted as they come, against the bounds
// of CatalogueLimits.h per part and for the whole workbook: what the archive's headers claim
// about sizes is not trusted. Part names are compared with letter case ignored, as the package
// format asks. Failures are the work catalogue's German messages naming the file. The XML inside
// the parts is XmlPart's business.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tarvelin {

class XlsxArchive {
public:
    // Opens the archive; throws ConversionError when bytes are no zip archive.
    XlsxArchive(std::string_view bytes, std::u16string_view sourceName);
    ~XlsxArchive();
    XlsxArchive(const XlsxArchive&) = delete;
    XlsxArchive& operator=(const XlsxArchive&) = delete;

    bool Has(const std::string& partName);
    // Unpacks the part and hands it to sink piece by piece; false when there is no such part.
    // Throws ConversionError when the part is damaged (also a wrong checksum, found at its end) or
    // beyond the bounds; an exception thrown by sink ends the reading and passes on.
    bool Read(const std::string& partName, const std::function<void(std::string_view)>& sink);

    std::u16string_view SourceName() const { return m_sourceName; }

    // The bytes as minizip reads them, and where it reads (defined with the file functions).
    struct MemoryFile;

private:
    std::unique_ptr<MemoryFile> m_memory;
    void* m_zip = nullptr;
    std::u16string_view m_sourceName;
    std::size_t m_unpacked = 0;
};

}  // namespace tarvelin
