// Walks golden case folders: each folder below a root that holds a cue-lines.txt, and in it each
// expected file whose name matches a pattern. The expected files come from the independent
// Python references; the tests compute the same output and compare byte for byte. Also finds the
// list of a case folder, the way tests/support/golden_cases.py does for the Python readers.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/Text.h"

namespace tarvelin::testsupport {

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The list of a case folder: its input.edl, or the file named by its one-line input.path, a path
// relative to the folder (the real samples are stored once, in tests/data/edl-samples/). Empty
// when the folder holds neither; throws when it holds both or the named file is missing, so a
// broken case fails instead of dropping out of the comparison.
inline std::optional<std::filesystem::path> caseInput(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    const fs::path stored = folder / "input.edl";
    const fs::path pointer = folder / "input.path";
    const bool hasStored = fs::is_regular_file(stored);
    const bool hasPointer = fs::is_regular_file(pointer);
    if (hasStored && hasPointer) {
        throw std::runtime_error(folder.string() + " holds both input.edl and input.path");
    }
    if (hasStored) {
        return stored;
    }
    if (!hasPointer) {
        return std::nullopt;
    }
    std::string line = readFile(pointer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    const fs::path target =
        (folder / fs::path(std::u8string(line.begin(), line.end()))).lexically_normal();
    if (!fs::is_regular_file(target)) {
        throw std::runtime_error(pointer.string() + " names " + target.string() +
                                 ", which is no file");
    }
    return target;
}

// The case folders below root that have a list, sorted by name.
inline std::vector<std::filesystem::path> caseFolders(const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (entry.is_directory() && caseInput(entry.path())) {
            folders.push_back(entry.path());
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Calls visit(caseFolder, list) for every golden case's edit decision list, in name order.
template <typename Visit>
void forEachCaseList(Visit visit)
{
    for (const std::filesystem::path& folder :
         caseFolders(std::filesystem::path(TARVELIN_TEST_DATA_DIR) / "cases")) {
        visit(folder, *caseInput(folder));
    }
}

// Calls check(cueText, nameMatch, expectedFile) for every expected file below root whose name
// matches expectedName; returns how many there were (0 when root does not exist).
template <typename Check>
int forEachGoldenFile(const std::filesystem::path& root, const std::regex& expectedName,
                      Check check)
{
    namespace fs = std::filesystem;
    if (!fs::is_directory(root)) {
        return 0;
    }
    int compared = 0;
    for (const auto& folder : fs::directory_iterator(root)) {
        const fs::path cueLines = folder.path() / "cue-lines.txt";
        if (!fs::is_regular_file(cueLines)) {
            continue;
        }
        const std::u16string text = WithCrLfBreaks(TextOfUtf8File(readFile(cueLines)));
        for (const auto& file : fs::directory_iterator(folder.path())) {
            std::smatch name;
            const std::string fileName = file.path().filename().string();
            if (!std::regex_match(fileName, name, expectedName)) {
                continue;
            }
            check(text, name, file.path());
            ++compared;
        }
    }
    return compared;
}

}  // namespace tarvelin::testsupport
