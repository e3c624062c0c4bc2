/*
 * Reads a workbook's zip archive straight from a byte view by giving minizip file functions over a
 * MemoryFile, so no file on disk is opened. The constructor wires up those functions and opens the
 * archive. Has locates a part, which also makes it minizip's current part. Read then opens that
 * current part, unpacks it in 64 KiB chunks and hands each chunk to the caller's sink. Read counts
 * bytes per part and, in m_unpacked, across every read of the same archive, so repeated reads
 * share one total bound.
 */
#include "export/XlsxArchive.h"

#include <unzip.h>

#include <array>
#include <cstring>
#include <vector>

#include "conversion/CatalogueLimits.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"

namespace tarvelin {

// The bytes minizip reads, and where it reads.
struct XlsxArchive::MemoryFile {
    std::string_view bytes;
    std::size_t position = 0;
};

namespace {

using MemoryFile = XlsxArchive::MemoryFile;

// minizip's file functions over bytes in memory: the opaque pointer is the memory itself.

voidpf ZCALLBACK openMemory(voidpf opaque, const void*, int mode)
{
    // Only reading is served: a write open gets no stream. For a read, the opaque pointer, the
    // MemoryFile, becomes the stream that every other function receives.
    return (mode & ZLIB_FILEFUNC_MODE_WRITE) != 0 ? nullptr : opaque;
}

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* file = static_cast<MemoryFile*>(stream);
    const std::size_t left = file->bytes.size() - file->position;
    // The read is clamped to what is left, so it returns 0 at the end: a request of 64 bytes at
    // position 90 of 100 gives 10.
    const std::size_t count = size < left ? size : left;
    std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK writeMemory(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream)
{
    return static_cast<MemoryFile*>(stream)->position;
}

long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* file = static_cast<MemoryFile*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = file->position;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        base = file->bytes.size();
    } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
        return -1;
    }
    // The position never passes the end. With 100 bytes, SEEK_END with offset 0 lands at 100,
    // while SEEK_CUR from 90 by 20 returns -1; since position stays at most size, size minus base
    // does not wrap.
    if (offset > file->bytes.size() - base) return -1;
    file->position = static_cast<std::size_t>(base + offset);
    return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK errorMemory(voidpf, voidpf)
{
    return 0;
}

// Closes the part being read on every way out of Read.
class OpenPart {
public:
    explicit OpenPart(unzFile zip) : m_zip(zip) {}
    ~OpenPart()
    {
        if (m_zip != nullptr) unzCloseCurrentFile(m_zip);
    }
    OpenPart(const OpenPart&) = delete;
    OpenPart& operator=(const OpenPart&) = delete;

    // Closes it and says whether its checksum held.
    bool Close()
    {
        const int result = unzCloseCurrentFile(m_zip);
        m_zip = nullptr;
        return result == UNZ_OK;
    }

private:
    unzFile m_zip;
};

constexpr int kIgnoreCase = 2;  // unzLocateFile: compare names with letter case ignored
constexpr std::size_t kChunk = std::size_t{1} << 16;

}  // namespace

XlsxArchive::XlsxArchive(std::string_view bytes, std::u16string_view sourceName)
    : m_memory(std::make_unique<MemoryFile>(MemoryFile{bytes, 0})), m_sourceName(sourceName)
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openMemory;
    functions.zread_file = readMemory;
    functions.zwrite_file = writeMemory;
    functions.ztell64_file = tellMemory;
    functions.zseek64_file = seekMemory;
    functions.zclose_file = closeMemory;
    functions.zerror_file = errorMemory;
    functions.opaque = m_memory.get();
    // openMemory ignores the name. m_memory's heap address stays fixed, which the opaque pointer
    // relies on for the archive's whole lifetime.
    m_zip = unzOpen2_64("", &functions);
    if (m_zip == nullptr) ThrowCatalogueError(m_sourceName, kCatalogueBrokenArchiveReason);
}

XlsxArchive::~XlsxArchive()
{
    unzClose(m_zip);
}

bool XlsxArchive::Has(const std::string& partName)
{
    return unzLocateFile(m_zip, partName.c_str(), kIgnoreCase) == UNZ_OK;
}

bool XlsxArchive::Read(const std::string& partName,
                       const std::function<void(std::string_view)>& sink)
{
    // Has also makes the part current, and that current part is what unzOpenCurrentFile opens.
    if (!Has(partName)) return false;
    if (unzOpenCurrentFile(m_zip) != UNZ_OK) {
        ThrowCatalogueError(m_sourceName, kCatalogueBrokenArchiveReason);
    }
    // Created only after the open succeeded, so its destructor closes an open part, also when sink
    // throws.
    OpenPart part(m_zip);
    const std::u16string name = fromUtf8(partName);
    std::vector<char> buffer(kChunk);
    std::size_t unpacked = 0;
    for (;;) {
        const int got = unzReadCurrentFile(m_zip, buffer.data(), static_cast<unsigned>(kChunk));
        if (got < 0) ThrowCatalogueError(m_sourceName, kCatalogueBrokenArchiveReason);
        if (got == 0) break;
        const auto count = static_cast<std::size_t>(got);
        unpacked += count;
        m_unpacked += count;
        // Both bounds are checked before sink is called, so bytes beyond a bound are never handed
        // out.
        if (unpacked > kCatalogueMaxPartBytes) {
            ThrowCatalogueError(m_sourceName,
                                formatMessage(kCataloguePartTooLargeReason,
                                              {name, Megabytes(kCatalogueMaxPartBytes)}));
        }
        if (m_unpacked > kCatalogueMaxUnpackedBytes) {
            ThrowCatalogueError(m_sourceName, formatMessage(kCatalogueUnpackedTooLargeReason,
                                                            Megabytes(kCatalogueMaxUnpackedBytes)));
        }
        sink(std::string_view(buffer.data(), count));
    }
    if (!part.Close()) ThrowCatalogueError(m_sourceName, kCatalogueBrokenArchiveReason);
    return true;
}

}  // namespace tarvelin
