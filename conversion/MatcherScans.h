// MatcherScans: the scans the matcher's fast path runs over a subject.
//
// The fast path (MatcherFastPath) decides where a match lies; these classes find the characters
// it asks for, with SSE2 where the build has it and a plain loop otherwise:
//  - RunClass: the alternatives' run class C, and where a run of it begins or ends.
//  - LiteralScan: where a lazy gap can end, the first position at which one of the alternatives'
//    literals begins after an item x after a character of C.
//  - StopScan: the first of the few code units a bounded gap leaves out.
// The literal scan runs on CodeUnitScan, the one vector scan for the positions at which one of a
// few code units, or of a few pairs of code units, begins. The scans keep no state between calls
// and decide no match.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/PatternSyntax.h"

namespace tarvelin::pattern {

// Whether the scans use the processor's vector instructions (where built with them); on by
// default. The tests switch them off to hold the portable scans against the same references.
// (Read inline: the scans ask for every short stretch they look at.)
inline std::atomic<bool> g_vectorScans{true};
inline void setVectorScans(bool enabled)
{
    g_vectorScans.store(enabled, std::memory_order_relaxed);
}
inline bool vectorScans()
{
    return g_vectorScans.load(std::memory_order_relaxed);
}

// Whether the text at p begins with literal; the caller checks that it is long enough.
inline bool startsWith(const char16_t* p, const std::u16string& literal)
{
    if (p[0] != literal[0]) return false;
    for (std::size_t i = 1; i < literal.size(); ++i) {
        if (p[i] != literal[i]) return false;
    }
    return true;
}

// One class of code units and the runs of it in a subject.
class RunClass {
public:
    explicit RunClass(const CharSet& set);

    bool contains(char16_t c) const { return (m_table[c >> 6] >> (c & 63)) & 1U; }
    // The first position of the run of the class that ends at at (at itself in it), not before lo.
    std::size_t runStart(std::u16string_view subject, std::size_t at, std::size_t lo) const;
    // The first position from at on that is not in the class, or the subject's end.
    std::size_t runEnd(std::u16string_view subject, std::size_t at) const;

private:
    // Two bits per lane for the eight characters at p that are in the class (SSE2 builds only).
    unsigned laneMask(const char16_t* p) const;

    std::vector<std::uint64_t> m_table;  // the class as a 65536-bit table
    // The class as ranges for eight-at-a-time tests; m_ranges is 0 when it has more ranges.
    static constexpr int kMaxRanges = 8;
    int m_ranges = 0;
    std::uint16_t m_low[kMaxRanges] = {};
    std::uint16_t m_span[kMaxRanges] = {};
};

// The positions at which one of a few pairs of code units (a code unit and the one after it) or
// one of a few single code units begins. The vector scan looks at sixteen positions per step
// when every code unit it looks for lies in 1..254 (packed to bytes with saturation, every other
// code unit becomes 0 or 255), at eight otherwise; with more than sixteen pairs or singles, and
// in the portable build, it looks at every position.
class CodeUnitScan {
public:
    CodeUnitScan(const std::vector<std::uint32_t>& pairs, const std::vector<char16_t>& singles);

    // The first q in [first, limit) that accept(q) takes; npos when there is none, or (with
    // endsAtNul) when a U+0000 comes first. accept may take only positions at which a pair or a
    // single begins: the vector scan asks it about no others. A pair at q is read up to q + 1,
    // which must lie inside the subject when q < limit. Defined for the accept types of
    // MatcherScans.cpp only.
    template <typename Accept>
    std::size_t find(std::u16string_view subject, std::size_t first, std::size_t limit,
                     bool endsAtNul, Accept accept) const;

private:
    static constexpr std::size_t kMaxVectors = 16;
    // One vector of sixteen bytes holding one value in every lane: a code unit in eight lanes,
    // or a byte in sixteen.
    struct alignas(16) Repeated {
        std::array<std::uint8_t, 16> bytes;
    };
    // The values the scan compares with, one vector each.
    struct Tables {
        std::array<Repeated, kMaxVectors> pairFirst{};
        std::array<Repeated, kMaxVectors> pairSecond{};
        std::array<Repeated, kMaxVectors> single{};
    };

    // The vector loop of one width; false when it stops without a verdict (at its end, or at a
    // block the packed form cannot judge), with first where the next scan takes over.
    template <typename Width, typename Accept>
    bool scanBlocks(const Tables& tables, std::u16string_view subject, std::size_t& first,
                    std::size_t limit, bool endsAtNul, Accept accept, std::size_t& found) const;

    std::size_t m_pairCount = 0;
    std::size_t m_singleCount = 0;
    bool m_vectors = false;  // at most kMaxVectors pairs and singles
    bool m_packed = false;   // and all of them in 1..254
    Tables m_wide;           // for eight positions per step
    Tables m_narrow;         // for sixteen, when m_packed
};

// Where a lazy gap can end: the positions q at which one of the alternatives' literals begins,
// c[q-1] is accepted by the item x and c[q-2] lies in the run class C.
class LiteralScan {
public:
    LiteralScan(const CharSet& run, const CharSet& before, std::vector<std::u16string> literals,
                bool endsAtNul);

    const RunClass& run() const { return m_run; }
    const std::vector<std::u16string>& literals() const { return m_literals; }
    // Whether some literal may begin with c (a quick filter: false is certain, true is not).
    bool mayBeginLiteral(char16_t c) const { return ((m_firstBloom >> (c & 63)) & 1U) != 0; }
    bool beforeAccepts(char16_t c) const
    {
        if (!m_beforeByExclusion) return m_before.contains(c);
        for (const char16_t excluded : m_beforeExcluded) {
            if (c == excluded) return false;
        }
        return true;
    }

    // The first valid q in [first, limit) (first >= 2); npos when there is none, or (with
    // endsAtNul) when a U+0000 comes first. The literal itself may reach beyond limit.
    std::size_t first(std::u16string_view subject, std::size_t first, std::size_t limit) const;

private:
    bool literalAt(std::u16string_view subject, std::size_t q) const;
    bool valid(std::u16string_view subject, std::size_t q) const
    {
        return m_run.contains(subject[q - 2]) && beforeAccepts(subject[q - 1]) &&
               literalAt(subject, q);
    }

    RunClass m_run;
    CharSet m_before;  // x
    // x as the code units it leaves out, when those are few (none for "."); else m_before
    static constexpr std::size_t kMaxExcluded = 4;
    bool m_beforeByExclusion = false;
    std::vector<char16_t> m_beforeExcluded;
    std::vector<std::u16string> m_literals;
    std::uint64_t m_firstBloom = 0;  // bit (c & 63) set for every literal's first character c
    CodeUnitScan m_candidates;  // the literals' first two characters (one for a literal of one)
    bool m_endsAtNul = false;
};

// The first of a bounded gap's stops in a stretch of the subject.
class StopScan {
public:
    explicit StopScan(std::vector<char16_t> stops);

    bool empty() const { return m_stops.empty(); }
    // The first stop in [at, to); to when there is none.
    std::size_t first(std::u16string_view subject, std::size_t at, std::size_t to) const;

private:
    std::vector<char16_t> m_stops;
};

}  // namespace tarvelin::pattern
