#include "conversion/MatcherFastPath.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvelin::pattern {

namespace {

bool isSingle(const CharSet& set)
{
    return set.ranges().size() == 1 && set.ranges().front().first == set.ranges().front().second;
}

bool isItem(const Node& node, Quantifier quantifier)
{
    return node.kind == Node::Kind::kItem && node.quantifier == quantifier;
}

// The most stops a bounded gap may have.
constexpr std::size_t kMaxGapStops = 4;

}  // namespace

// The parts of a pattern of the fast path's shape, as the syntax tree gives them.
struct FastPath::Shape {
    std::vector<CharSet> prefix;
    std::vector<GroupSpan> prefixGroups;
    std::vector<char16_t> gapStops;
    CharSet run;
    CharSet before;
    std::vector<std::u16string> literals;
    int altGroup = 0;
    int groupCount = 0;
    bool endsAtNul = false;

    // P: single characters, exact counts and groups without alternatives, at fixed offsets.
    bool addPrefix(const Sequence& items)
    {
        for (const Node& node : items) {
            if (node.kind == Node::Kind::kGroup) {
                if (node.alternatives.size() != 1) return false;
                const std::size_t start = prefix.size();
                if (!addPrefix(node.alternatives.front())) return false;
                prefixGroups.push_back({node.group, start, prefix.size()});
            } else if (node.quantifier == Quantifier::kOnce) {
                prefix.push_back(node.set);
            } else if (node.quantifier == Quantifier::kExactly) {
                for (int i = 0; i < node.count; ++i) prefix.push_back(node.set);
            } else {
                return false;
            }
        }
        return true;
    }

    // The alternatives: the same "C+", the same one-character item x, then a non-empty literal.
    bool addAlternatives(const std::vector<Sequence>& alternatives)
    {
        if (alternatives.front().size() < 3) return false;
        run = alternatives.front().front().set;
        before = alternatives.front()[1].set;
        for (const Sequence& alternative : alternatives) {
            if (alternative.size() < 3) return false;
            if (!isItem(alternative[0], Quantifier::kGreedyPlus) ||
                alternative[0].set.ranges() != run.ranges())
                return false;
            if (!isItem(alternative[1], Quantifier::kOnce) ||
                alternative[1].set.ranges() != before.ranges())
                return false;
            std::u16string literal;
            for (std::size_t i = 2; i < alternative.size(); ++i) {
                const Node& node = alternative[i];
                if (node.kind != Node::Kind::kItem || !isSingle(node.set)) return false;
                const char16_t c = node.set.ranges().front().first;
                if (node.quantifier == Quantifier::kOnce) {
                    literal += c;
                } else if (node.quantifier == Quantifier::kExactly) {
                    literal.append(static_cast<std::size_t>(node.count), c);
                } else {
                    return false;
                }
            }
            if (literal.empty()) return false;
            literals.push_back(std::move(literal));
        }
        return true;
    }

    // Whether nothing in the pattern accepts U+0000.
    bool rejectsNul() const
    {
        bool ends = !run.contains(u'\0');
        for (const CharSet& set : prefix) ends &= !set.contains(u'\0');
        for (const std::u16string& literal : literals)
            ends &= literal.find(u'\0') == std::u16string::npos;
        return ends;
    }
};

std::unique_ptr<FastPath> FastPath::detect(const Syntax& syntax)
{
    if (syntax.alternatives.size() != 1) return nullptr;
    const Sequence& sequence = syntax.alternatives.front();
    if (sequence.size() < 2) return nullptr;
    const Node& gap = sequence[sequence.size() - 2];
    const Node& tail = sequence.back();
    if (!isItem(gap, Quantifier::kLazyStar)) return nullptr;
    if (tail.kind != Node::Kind::kGroup || tail.alternatives.empty()) return nullptr;

    Shape shape;
    // The gap's stops: the few code units it does not accept.
    const CharSet stops = gap.set.complement();
    for (const auto& [low, high] : stops.ranges()) {
        for (std::uint32_t c = low; c <= high; ++c) {
            if (shape.gapStops.size() == kMaxGapStops) return nullptr;
            shape.gapStops.push_back(static_cast<char16_t>(c));
        }
    }
    shape.altGroup = tail.group;
    shape.groupCount = syntax.groupCount;
    if (!shape.addPrefix(Sequence(sequence.begin(), sequence.end() - 2))) return nullptr;
    if (!shape.addAlternatives(tail.alternatives)) return nullptr;
    // A run that could cross a stop would let a title reach past the gap's bound.
    for (const char16_t stop : shape.gapStops) {
        if (shape.run.contains(stop)) return nullptr;
    }
    shape.endsAtNul = shape.rejectsNul();
    return std::unique_ptr<FastPath>(new FastPath(std::move(shape)));
}

FastPath::FastPath(Shape shape)
    : m_prefix(std::move(shape.prefix)),
      m_prefixGroups(std::move(shape.prefixGroups)),
      m_gapStops(std::move(shape.gapStops)),
      m_literalScan(shape.run, shape.before, std::move(shape.literals), shape.endsAtNul),
      m_altGroup(shape.altGroup),
      m_groupCount(shape.groupCount),
      m_endsAtNul(shape.endsAtNul)
{
    for (const CharSet& set : m_prefix) {
        if (set.ranges().size() != 1) break;
        m_prefixRanges.push_back(set.ranges().front());
    }
    if (m_prefixRanges.size() == m_prefix.size()) {
        for (const auto& [low, high] : m_prefixRanges) {
            m_blockLow.push_back(low);
            m_blockSpan.push_back(static_cast<std::uint16_t>(high - low));
        }
        while (m_blockLow.size() % 8 != 0) {
            m_blockLow.push_back(0);
            m_blockSpan.push_back(0xFFFF);
        }
    }
}

bool FastPath::prefixAt(std::u16string_view subject, std::size_t s) const
{
#if defined(__SSE2__)
    // Eight positions at a time: c - low <= span, as a saturating subtraction that gives zero.
    if (!m_blockLow.empty() && s + m_blockLow.size() <= subject.size() && vectorScans()) {
        if (static_cast<std::uint16_t>(subject[s] - m_blockLow[0]) > m_blockSpan[0]) return false;
        const __m128i zero = _mm_setzero_si128();
        for (std::size_t b = 0; b < m_blockLow.size(); b += 8) {
            const __m128i c =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(subject.data() + s + b));
            const __m128i low =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_blockLow.data() + b));
            const __m128i span =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_blockSpan.data() + b));
            const __m128i over = _mm_subs_epu16(_mm_sub_epi16(c, low), span);
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(over, zero)) != 0xFFFF) return false;
        }
        return true;
    }
#endif
    if (m_prefixRanges.size() == m_prefix.size()) {
        for (std::size_t i = 0; i < m_prefixRanges.size(); ++i) {
            const auto [low, high] = m_prefixRanges[i];
            if (static_cast<unsigned>(subject[s + i] - low) > static_cast<unsigned>(high - low))
                return false;
        }
        return true;
    }
    for (std::size_t i = 0; i < m_prefix.size(); ++i) {
        if (!m_prefix[i].contains(subject[s + i])) return false;
    }
    return true;
}

std::size_t FastPath::firstOccurrence(std::u16string_view subject, std::size_t first,
                                      std::size_t limit, SearchMemo& memo) const
{
    if (first >= limit) return std::u16string_view::npos;
    // Whether a candidate is valid does not depend on the start, so what an earlier scan from
    // before first found (or ruled out) still holds.
    if (memo.scanFrom != SearchMemo::kNone && memo.scanFrom <= first && first <= memo.scanTo) {
        if (memo.found) return memo.scanTo < limit ? memo.scanTo : std::u16string_view::npos;
        if (limit <= memo.scanTo) return std::u16string_view::npos;
        first = memo.scanTo;
    } else {
        memo.scanFrom = first;
    }
    const std::size_t q = m_literalScan.first(subject, first, limit);
    memo.found = q != std::u16string_view::npos;
    memo.scanTo = memo.found ? q : limit;
    return q;
}

std::size_t FastPath::chooseTitle(std::u16string_view subject, std::size_t q, std::size_t lo,
                                  std::size_t& bestEnd) const
{
    const std::size_t n = subject.size();
    const RunClass& run = m_literalScan.run();
    const std::size_t gapEnd = run.runStart(subject, q - 2, lo);
    const std::size_t runEnd = run.runEnd(subject, q - 1);

    // No literal occurs in [gapEnd + 2, q): such an occurrence would have been found before q.
    // So the last occurrence of each literal inside the run lies in [q, runEnd + 1]. A run ended
    // by the subject's U+0000 leaves no room for the character after it.
    const std::size_t end = m_endsAtNul && runEnd < n && subject[runEnd] == u'\0' ? runEnd : n;
    const std::size_t none = std::u16string_view::npos;
    const std::vector<std::u16string>& literals = m_literalScan.literals();
    std::size_t best = none;
    for (std::size_t at = q; at <= runEnd + 1 && at < end; ++at) {
        // Only an earlier alternative, or a later occurrence of the best one, changes the result.
        if (!m_literalScan.mayBeginLiteral(subject[at])) continue;
        if (!m_literalScan.beforeAccepts(subject[at - 1])) continue;
        const std::size_t limit = best == none ? literals.size() : best + 1;
        for (std::size_t i = 0; i < limit; ++i) {
            const std::u16string& literal = literals[i];
            if (at + literal.size() > n || !startsWith(subject.data() + at, literal)) continue;
            best = i;
            bestEnd = at + literal.size();
            break;
        }
    }
    return best == none ? none : gapEnd;
}

bool FastPath::search(std::u16string_view subject, std::size_t from,
                      std::vector<std::ptrdiff_t>& slots, SearchMemo* memo) const
{
    const std::size_t n = subject.size();
    const std::size_t length = m_prefix.size();
    if (from > n || n - from < length) return false;
    const std::size_t none = std::u16string_view::npos;

    // A search without a memo of its own still learns across the starts it tries.
    SearchMemo localMemo;
    SearchMemo& known = memo ? *memo : localMemo;

    // The first position's range is tested inline: most starts fail right there.
    const bool quickTest = !m_blockLow.empty();
    std::size_t s = from;
    std::size_t titleStart = 0;
    std::size_t titleEnd = 0;
    for (;; ++s) {
        // With m_endsAtNul no start can be a U+0000, so checking only failed starts finds it.
        if (s > n - length) return false;
        if (quickTest && static_cast<std::uint16_t>(subject[s] - m_blockLow[0]) > m_blockSpan[0]) {
            if (m_endsAtNul && subject[s] == u'\0') return false;
            continue;
        }
        if (!prefixAt(subject, s)) {
            if (m_endsAtNul && subject[s] == u'\0') return false;
            continue;
        }

        const std::size_t lo = s + length;
        // The literal scan looks for U+0000 from lo + 2 on; the two positions before are checked
        // here.
        if (m_endsAtNul) {
            for (std::size_t i = lo; i < lo + 2 && i < n; ++i) {
                if (subject[i] == u'\0') return false;
            }
        }
        // Once the gap finds no end for this start, no later start can do better: give up.
        const std::size_t q = firstOccurrence(subject, lo + 2, n, known);
        if (q == none) return false;

        if (known.titleAt == q && lo >= known.titleLo) {
            titleStart = std::max(lo, known.titleStart);
            titleEnd = known.titleEnd;
        } else {
            titleStart = chooseTitle(subject, q, lo, titleEnd);
            if (titleStart == none) return false;
            known.titleAt = q;
            known.titleLo = lo;
            known.titleStart = titleStart;
            known.titleEnd = titleEnd;
        }
        // A bounded gap must not pass a stop before the title; the run holds none. When it
        // would, no start before that stop can do better: go on with the starts whose prefix
        // reaches past it. The occurrence and its title stay known for them.
        const std::size_t stop =
            m_gapStops.empty() ? titleStart : m_gapStops.first(subject, lo, titleStart);
        if (stop == titleStart) break;
        if (stop >= length) s = std::max(s, stop - length);
    }

    const auto matchEnd = static_cast<std::ptrdiff_t>(titleEnd);
    slots.assign(2 * static_cast<std::size_t>(m_groupCount + 1), -1);
    slots[0] = static_cast<std::ptrdiff_t>(s);
    slots[1] = matchEnd;
    for (const GroupSpan& group : m_prefixGroups) {
        const std::size_t slot = 2 * static_cast<std::size_t>(group.group);
        slots[slot] = static_cast<std::ptrdiff_t>(s + group.start);
        slots[slot + 1] = static_cast<std::ptrdiff_t>(s + group.end);
    }
    const std::size_t altSlot = 2 * static_cast<std::size_t>(m_altGroup);
    slots[altSlot] = static_cast<std::ptrdiff_t>(titleStart);
    slots[altSlot + 1] = matchEnd;
    return true;
}

}  // namespace tarvelin::pattern
