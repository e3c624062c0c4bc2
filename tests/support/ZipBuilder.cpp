/*
 * Builds a ZIP archive in memory for tests. pack streams an entry's content (the prefix, the unit
 * repeated repeat times, then the suffix) through CRC-32 and raw deflate, or keeps it stored.
 * BuildZip writes a local header and the data for each entry while collecting its central
 * directory record separately, then appends the directory and the end record. Damaged archives
 * come from a flipped checksum or a declared size. Sizes and offsets are written as 32 bits, and
 * counts and name lengths as 16.
 */
#include "tests/support/ZipBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarvelin::testsupport {

namespace {

void put16(std::string& out, std::uint32_t value)
{
    // Little-endian, low byte first: 0x1234 gives the bytes 0x34 then 0x12.
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

struct Packed {
    std::string data;
    std::uint32_t crc = 0;
    std::uint32_t size = 0;  // unpacked, modulo 2^32
};

// Produces the entry's content in blocks of about 64 KiB and packs it.
Packed pack(const ZipEntry& entry)
{
    Packed packed;
    packed.crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    z_stream stream{};
    // Negative window bits give raw deflate without a zlib wrapper, the form a method 8 entry
    // holds.
    if (!entry.stored && deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8,
                                      Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    std::string out(1 << 16, '\0');
    const auto feed = [&](const std::string& piece, bool last) {
        // The CRC and size follow the unpacked piece, so they describe the content for stored and
        // deflated entries alike.
        packed.crc = static_cast<std::uint32_t>(crc32(packed.crc,
                                                      reinterpret_cast<const Bytef*>(piece.data()),
                                                      static_cast<uInt>(piece.size())));
        packed.size += static_cast<std::uint32_t>(piece.size());
        if (entry.stored) {
            packed.data += piece;
            return;
        }
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        int result = Z_OK;
        // deflate runs again while it filled the whole buffer, and on the last piece until
        // Z_STREAM_END, so no output is left inside the stream.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.data.append(out.data(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0 || (last && result != Z_STREAM_END));
    };
    feed(entry.prefix, false);
    if (entry.repeat > 0 && !entry.unit.empty()) {
        // Example: a 10-byte unit gives 6553 units per block of 65530 bytes, and a repeat of 10000
        // feeds one block and a rest of 3447 units; a unit over 64 KiB still gives one per block.
        const std::size_t perBlock = std::max<std::size_t>(1, (1 << 16) / entry.unit.size());
        std::string block;
        for (std::size_t i = 0; i < perBlock; ++i) block += entry.unit;
        std::size_t left = entry.repeat;
        while (left >= perBlock) {
            feed(block, false);
            left -= perBlock;
        }
        std::string rest;
        for (std::size_t i = 0; i < left; ++i) rest += entry.unit;
        feed(rest, false);
    }
    // The suffix always goes last with Z_FINISH, even when it is empty, which ends the deflate
    // stream.
    feed(entry.suffix, true);
    if (!entry.stored) deflateEnd(&stream);
    return packed;
}

}  // namespace

std::string BuildZip(const std::vector<ZipEntry>& entries)
{
    std::string archive;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const Packed packed = pack(entry);
        // Flipping the lowest bit always gives a different value.
        const std::uint32_t crc = entry.wrongChecksum ? packed.crc ^ 1u : packed.crc;
        // declaredSize replaces only the unpacked size in both headers; the data and CRC stay as
        // packed.
        const std::uint32_t size = entry.declaredSize.value_or(packed.size);
        const std::uint16_t method = entry.stored ? 0 : 8;
        // Taken before the local header is written, so the directory record points at that header.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        // Local header.
        put32(archive, 0x04034b50);
        put16(archive, 20);
        put16(archive, 0);
        put16(archive, method);
        put32(archive, 0);  // time and date
        put32(archive, crc);
        put32(archive, static_cast<std::uint32_t>(packed.data.size()));
        put32(archive, size);
        put16(archive, static_cast<std::uint32_t>(entry.name.size()));
        put16(archive, 0);
        archive += entry.name;
        archive += packed.data;
        // Its central directory record.
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, method);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, static_cast<std::uint32_t>(packed.data.size()));
        put32(directory, size);
        put16(directory, static_cast<std::uint32_t>(entry.name.size()));
        put16(directory, 0);  // extra
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, offset);
        directory += entry.name;
    }
    // The directory starts right after the last entry's data.
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    // The entry count appears twice, for this disk and in total, followed by the directory's size
    // and offset.
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put32(archive, static_cast<std::uint32_t>(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0);
    return archive;
}

ZipEntry SmallZipEntry(std::string name, std::string content)
{
    ZipEntry entry;
    entry.name = std::move(name);
    entry.prefix = std::move(content);
    return entry;
}

std::string BuildZip(const std::vector<std::pair<std::string, std::string>>& parts)
{
    std::vector<ZipEntry> entries;
    for (const auto& [name, content] : parts) entries.push_back(SmallZipEntry(name, content));
    return BuildZip(entries);
}

}  // namespace tarvelin::testsupport
