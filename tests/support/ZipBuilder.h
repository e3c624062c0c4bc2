// Zip archives made in memory for the tests and the fuzz target of the workbook reader.
//
// An entry is prefix, then unit repeated `repeat` times, then suffix, deflated (or stored) as it
// is produced, so an entry of hundreds of megabytes (a zip bomb) costs no more memory than a
// small one. An entry may lie about its size or checksum, as a hostile archive does. Written with
// zlib alone; nothing here reads archives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvelin::testsupport {

struct ZipEntry {
    std::string name;
    std::string prefix;  // the whole content of a small entry
    std::string unit;
    std::size_t repeat = 0;
    std::string suffix;
    bool stored = false;                        // stored as it is instead of deflated
    std::optional<std::uint32_t> declaredSize;  // the unpacked size the headers claim
    bool wrongChecksum = false;
};

// A small entry: its whole content, deflated.
ZipEntry SmallZipEntry(std::string name, std::string content);

// The archive's bytes.
std::string BuildZip(const std::vector<ZipEntry>& entries);

// An archive of small entries, each deflated: {name, content}.
std::string BuildZip(const std::vector<std::pair<std::string, std::string>>& parts);

}  // namespace tarvelin::testsupport
