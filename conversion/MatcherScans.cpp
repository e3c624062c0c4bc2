/*
 * Finds the positions the matcher's fast path asks for, using SSE2 blocks where the build has them
 * and a plain loop for whatever the blocks leave over. RunClass keeps its class twice: as a
 * 65536-bit table for single code units, and (up to eight ranges) as low ends and widths, so that
 * eight code units can be tested at once. CodeUnitScan builds its repeated-value tables once. Its
 * find first tries sixteen positions per step, then eight from where that stopped, then single
 * positions up to limit. LiteralScan feeds it the literals' opening pairs and single characters,
 * and confirms each candidate with valid. vectorScans() is read on every call, so switching it
 * takes effect at the next scan.
 */
#include "conversion/MatcherScans.h"

#include <algorithm>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvelin::pattern {

namespace {

// The position scans return for "none"; it equals npos, as their callers expect.
constexpr std::size_t kNowhere = std::u16string_view::npos;

#if defined(__SSE2__)
__m128i loadVector(const void* p)
{
    // Unaligned load: positions in the subject have no particular alignment.
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

// A vector of the scan's tables; they are aligned, so the load folds into the comparison.
template <typename Vector>
__m128i loadAligned(const Vector& vector)
{
    static_assert(alignof(Vector) >= 16);
    // The aligned load needs 16-byte alignment, which Repeated's alignas(16) gives and the
    // static_assert checks.
    return _mm_load_si128(reinterpret_cast<const __m128i*>(&vector));
}

unsigned byteMask(__m128i v)
{
    return static_cast<unsigned>(_mm_movemask_epi8(v));
}

// __builtin_ctz is undefined for zero; every caller here passes a mask already tested to be
// nonzero.
unsigned lowestBit(unsigned mask)
{
    return static_cast<unsigned>(__builtin_ctz(mask));
}

// The two widths of the code-unit scan. Eight: one code unit per lane, two mask bits per
// position. Sixteen: two vectors of code units packed into one of bytes with saturation, one mask
// bit per position; a zero byte there may be a U+0000 or a code unit from U+8000 on.
struct EightLanes {
    // movemask yields one bit per byte, so each 16-bit lane sets two bits and a lane's position is
    // its bit index / 2.
    static constexpr std::size_t kPositions = 8;
    static constexpr unsigned kBitsPerPosition = 2;
    static constexpr bool kZeroIsNul = true;
    static __m128i load(const char16_t* p) { return loadVector(p); }
    static __m128i equal(__m128i a, __m128i b) { return _mm_cmpeq_epi16(a, b); }
};

struct SixteenLanes {
    static constexpr std::size_t kPositions = 16;
    static constexpr unsigned kBitsPerPosition = 1;
    static constexpr bool kZeroIsNul = false;
    static __m128i load(const char16_t* p)
    {
        // Saturating pack: 0x0100–0x7FFF become 255 and 0x8000–0xFFFF (negative as signed) become
        // 0. Only 1..254 survive unchanged, which is why packable excludes 0 and 255. Reads
        // sixteen code units from p.
        return _mm_packus_epi16(loadVector(p), loadVector(p + 8));
    }
    static __m128i equal(__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }
};
#endif

template <typename Unit>
void fillRepeated(std::array<std::uint8_t, 16>& bytes, Unit value)
{
    // For a 16-bit value this writes eight little-endian copies; for a byte, sixteen copies.
    for (std::size_t i = 0; i < bytes.size(); i += sizeof value) {
        bytes[i] = static_cast<std::uint8_t>(value);
        if constexpr (sizeof value == 2) bytes[i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
}

bool packable(std::uint32_t c)
{
    return c >= 1 && c <= 254;
}

}  // namespace

// ---- RunClass -------------------------------------------------------------------------------

RunClass::RunClass(const CharSet& set) : m_table(65536 / 64, 0)
{
    // Bit c & 63 of word c >> 6; for example 'A' (65) sets bit 1 of word 1.
    for (const auto& [low, high] : set.ranges()) {
        for (std::uint32_t c = low; c <= high; ++c) m_table[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
    // With more than kMaxRanges ranges, m_ranges stays 0 and runStart/runEnd use only the table.
    if (set.ranges().size() <= kMaxRanges) {
        for (const auto& [low, high] : set.ranges()) {
            m_low[m_ranges] = low;
            m_span[m_ranges] = static_cast<std::uint16_t>(high - low);
            ++m_ranges;
        }
    }
}

#if defined(__SSE2__)
unsigned RunClass::laneMask(const char16_t* p) const
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c = loadVector(p);
    __m128i in = zero;
    // Example with low 'a' (97) and span 25: 'z' gives 25 - 25 = 0, so it is in the range. 'A'
    // wraps to 65504, and 65504 - 25 is not zero.
    for (int r = 0; r < m_ranges; ++r) {
        // c - low <= span, as a saturating subtraction that gives zero.
        const __m128i over =
            _mm_subs_epu16(_mm_sub_epi16(c, _mm_set1_epi16(static_cast<short>(m_low[r]))),
                           _mm_set1_epi16(static_cast<short>(m_span[r])));
        in = _mm_or_si128(in, _mm_cmpeq_epi16(over, zero));
        // The ranges are sorted: once every lane is in, or no lane reaches the next range's low
        // end, the rest cannot change the answer (names are mostly ASCII).
        if (r + 1 < m_ranges) {
            if (byteMask(in) == 0xFFFF) break;
            // c minus (next low - 1), saturated, is zero exactly when c lies below the next range.
            // Later ranges start higher still, so such lanes can no longer join.
            const __m128i below = _mm_set1_epi16(static_cast<short>(m_low[r + 1] - 1));
            if (byteMask(_mm_cmpeq_epi16(_mm_subs_epu16(c, below), zero)) == 0xFFFF) break;
        }
    }
    // Two set bits for each lane in the class.
    return byteMask(in);
}
#endif

std::size_t RunClass::runStart(std::u16string_view subject, std::size_t at, std::size_t lo) const
{
#if defined(__SSE2__)
    // Blocks of eight ending at at; the last block starts at lo and only its lanes below at count.
    const bool useVectors = m_ranges != 0 && vectorScans();
    while (useVectors && at > lo) {
        const std::size_t base = at >= lo + 8 ? at - 8 : lo;
        // A block that would read past the subject's end goes to the scalar loop below.
        if (base + 8 > subject.size()) break;
        // Keeps only the at - base lanes below at, two bits each. For example, at - base = 3 gives
        // 0x3F.
        const unsigned lanes = at - base == 8 ? 0xFFFFU : (1U << (2 * (at - base))) - 1;
        const unsigned outside = ~laneMask(subject.data() + base) & lanes;
        if (outside == 0) {
            at = base;
            continue;
        }
        // The highest outside bit marks the last code unit not in the class; the run begins just
        // after it. For example, bit 5 (lane 2) gives base + 3.
        return base + (31U - static_cast<unsigned>(__builtin_clz(outside))) / 2 + 1;
    }
#endif
    while (at > lo && contains(subject[at - 1])) --at;
    return at;
}

std::size_t RunClass::runEnd(std::u16string_view subject, std::size_t at) const
{
#if defined(__SSE2__)
    const bool useVectors = m_ranges != 0 && vectorScans();
    while (useVectors && at + 8 <= subject.size()) {
        const unsigned outside = ~laneMask(subject.data() + at) & 0xFFFFU;
        // The lowest outside bit / 2 is the first lane not in the class.
        if (outside != 0) return at + lowestBit(outside) / 2;
        at += 8;
    }
#endif
    while (at < subject.size() && contains(subject[at])) ++at;
    return at;
}

// ---- CodeUnitScan ---------------------------------------------------------------------------

CodeUnitScan::CodeUnitScan(const std::vector<std::uint32_t>& pairs,
                           const std::vector<char16_t>& singles)
    : m_pairCount(pairs.size()),
      m_singleCount(singles.size()),
      m_vectors(pairs.size() <= kMaxVectors && singles.size() <= kMaxVectors)
{
    // Beyond kMaxVectors the tables are left empty and find uses only the per-position loop.
    if (!m_vectors) return;
    m_packed = std::all_of(pairs.begin(), pairs.end(),
                           [](std::uint32_t pair) {
                               return packable(pair >> 16) && packable(pair & 0xFFFF);
                           }) &&
               std::all_of(singles.begin(), singles.end(), packable);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto first = static_cast<std::uint16_t>(pairs[i] >> 16);
        const auto second = static_cast<std::uint16_t>(pairs[i]);
        fillRepeated(m_wide.pairFirst[i].bytes, first);
        fillRepeated(m_wide.pairSecond[i].bytes, second);
        // The narrow tables keep the low byte; they are read only when m_packed, where that byte
        // is the whole code unit.
        fillRepeated(m_narrow.pairFirst[i].bytes, static_cast<std::uint8_t>(first));
        fillRepeated(m_narrow.pairSecond[i].bytes, static_cast<std::uint8_t>(second));
    }
    for (std::size_t i = 0; i < singles.size(); ++i) {
        fillRepeated(m_wide.single[i].bytes, static_cast<std::uint16_t>(singles[i]));
        fillRepeated(m_narrow.single[i].bytes, static_cast<std::uint8_t>(singles[i]));
    }
}

#if defined(__SSE2__)
template <typename Width, typename Accept>
bool CodeUnitScan::scanBlocks(const Tables& tables, std::u16string_view subject, std::size_t& first,
                              std::size_t limit, bool endsAtNul, Accept accept,
                              std::size_t& found) const
{
    const char16_t* data = subject.data();
    const std::size_t pairCount = m_pairCount;
    const std::size_t singleCount = m_singleCount;
    const __m128i zero = _mm_setzero_si128();
    constexpr unsigned kPositionBits = (1U << Width::kBitsPerPosition) - 1;
    // q is first itself, so on a false return the caller's first is where this loop stopped. The
    // strict bound keeps both loads, now (q..q+k-1) and next (q+1..q+k), below limit.
    for (std::size_t& q = first; q + Width::kPositions < limit; q += Width::kPositions) {
        const __m128i now = Width::load(data + q);
        // A lane that compares equal to zero: in eight lanes exactly U+0000, in sixteen possibly
        // any code unit from 0x8000 on.
        const unsigned nul = endsAtNul ? byteMask(Width::equal(now, zero)) : 0U;
        // The packed form cannot tell a U+0000 from a code unit above U+7FFF: the eight-lane scan
        // judges this block.
        if (!Width::kZeroIsNul && nul != 0) return false;
        // Shifted by one code unit, lane i of next holds c[q+i+1]. ANDing the two equalities marks
        // lane i where a pair begins at q+i.
        const __m128i next = Width::load(data + q + 1);
        __m128i hit = zero;
        for (std::size_t i = 0; i < pairCount; ++i) {
            hit = _mm_or_si128(
                hit, _mm_and_si128(Width::equal(now, loadAligned(tables.pairFirst[i])),
                                   Width::equal(next, loadAligned(tables.pairSecond[i]))));
        }
        for (std::size_t i = 0; i < singleCount; ++i)
            hit = _mm_or_si128(hit, Width::equal(now, loadAligned(tables.single[i])));
        unsigned candidates = byteMask(hit);
        // Drops candidates at or after the first zero. For example, a lowest nul bit of 6 keeps
        // mask bits 0–5.
        if (nul != 0) candidates &= (1U << lowestBit(nul)) - 1;
        // Clears every bit of the position just asked about, so each position reaches accept once.
        for (; candidates != 0; candidates &= ~(kPositionBits << lowestBit(candidates))) {
            const std::size_t at = q + lowestBit(candidates) / Width::kBitsPerPosition;
            if (accept(at)) {
                found = at;
                return true;
            }
        }
        // A U+0000 in this block and no earlier candidate accepted: the subject ends here with no
        // match.
        if (nul != 0) {
            found = kNowhere;
            return true;
        }
    }
    return false;
}
#endif

template <typename Accept>
std::size_t CodeUnitScan::find(std::u16string_view subject, std::size_t first, std::size_t limit,
                               bool endsAtNul, Accept accept) const
{
#if defined(__SSE2__)
    if (m_vectors && vectorScans()) {
        std::size_t found = kNowhere;
        // On false the sixteen-lane pass leaves first at the block it could not judge, or at its
        // end. The eight-lane pass resumes there, and the loop below finishes the tail.
        if (m_packed &&
            scanBlocks<SixteenLanes>(m_narrow, subject, first, limit, endsAtNul, accept, found))
            return found;
        if (scanBlocks<EightLanes>(m_wide, subject, first, limit, endsAtNul, accept, found))
            return found;
    }
#endif
    for (; first < limit; ++first) {
        if (endsAtNul && subject[first] == u'\0') break;
        if (accept(first)) return first;
    }
    return kNowhere;
}

// ---- LiteralScan ----------------------------------------------------------------------------

namespace {

// The literals' first two characters (as c1 << 16 | c2), deduplicated, for those longer than one.
std::vector<std::uint32_t> firstPairs(const std::vector<std::u16string>& literals)
{
    std::vector<std::uint32_t> pairs;
    for (const std::u16string& literal : literals) {
        if (literal.size() < 2) continue;
        // For example, u"ab" gives 0x00610062.
        const std::uint32_t pair = (std::uint32_t{literal[0]} << 16) | literal[1];
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
    }
    return pairs;
}

// The literals of one character, deduplicated.
std::vector<char16_t> singleCharacters(const std::vector<std::u16string>& literals)
{
    std::vector<char16_t> singles;
    for (const std::u16string& literal : literals) {
        if (literal.size() != 1) continue;
        if (std::find(singles.begin(), singles.end(), literal[0]) == singles.end())
            singles.push_back(literal[0]);
    }
    return singles;
}

}  // namespace

LiteralScan::LiteralScan(const CharSet& run, const CharSet& before,
                         std::vector<std::u16string> literals, bool endsAtNul)
    : m_run(run),
      m_before(before),
      m_literals(std::move(literals)),
      m_candidates(firstPairs(m_literals), singleCharacters(m_literals)),
      m_endsAtNul(endsAtNul)
{
    // x as the few code units it leaves out, when it leaves out only a few ("." leaves none).
    m_beforeByExclusion = true;
    // Collects x's left-out code units until a fifth would be needed. At that point the list is
    // dropped and beforeAccepts uses the CharSet. "." leaves an empty list that accepts every code
    // unit.
    const CharSet excluded = before.complement();
    for (const auto& [low, high] : excluded.ranges()) {
        for (std::uint32_t c = low; c <= high && m_beforeByExclusion; ++c) {
            m_beforeByExclusion = m_beforeExcluded.size() < kMaxExcluded;
            if (m_beforeByExclusion) m_beforeExcluded.push_back(static_cast<char16_t>(c));
        }
    }
    if (!m_beforeByExclusion) m_beforeExcluded.clear();
    for (const std::u16string& literal : m_literals)
        m_firstBloom |= std::uint64_t{1} << (literal[0] & 63);
}

bool LiteralScan::literalAt(std::u16string_view subject, std::size_t q) const
{
    for (const std::u16string& literal : m_literals) {
        // Bounds check first, since startsWith reads literal.size() code units without one.
        if (q + literal.size() <= subject.size() && startsWith(subject.data() + q, literal))
            return true;
    }
    return false;
}

std::size_t LiteralScan::first(std::u16string_view subject, std::size_t first,
                               std::size_t limit) const
{
    // valid reads q - 2 and q - 1, hence the precondition first >= 2. It is asked only where a
    // pair or single begins.
    return m_candidates.find(subject, first, limit, m_endsAtNul,
                             [this, subject](std::size_t at) { return valid(subject, at); });
}

// ---- StopScan -------------------------------------------------------------------------------

StopScan::StopScan(std::vector<char16_t> stops) : m_stops(std::move(stops)) {}

std::size_t StopScan::first(std::u16string_view subject, std::size_t at, std::size_t to) const
{
    const auto isStop = [&](char16_t c) {
        return std::find(m_stops.begin(), m_stops.end(), c) != m_stops.end();
    };
#if defined(__SSE2__)
    const char16_t* data = subject.data();
    // Eight code units per step while a whole block fits before to, comparing each lane with every
    // stop.
    for (; vectorScans() && at + 8 <= to; at += 8) {
        const __m128i c = loadVector(data + at);
        __m128i hit = _mm_setzero_si128();
        for (const char16_t stop : m_stops)
            hit = _mm_or_si128(hit, _mm_cmpeq_epi16(c, _mm_set1_epi16(static_cast<short>(stop))));
        const unsigned mask = byteMask(hit);
        if (mask != 0) return at + lowestBit(mask) / 2;
    }
#endif
    while (at < to && !isStop(subject[at])) ++at;
    return at;
}

}  // namespace tarvelin::pattern
