/*
 * Parses one workbook part with expat while its chunks are unpacked, and passes element starts,
 * ends and text to an XmlHandler, with each name split into namespace and local name. The parser's
 * memory goes through budget functions that put each block's size and owning budget in front of
 * the block. They find that budget through a thread-local pointer, which BudgetInUse sets for the
 * length of ReadXmlPart. Callbacks run inside guarded, where an exception or a guard's stop halts
 * the parser. After a failed XML_Parse, the kept exception is rethrown; otherwise a catalogue
 * error carries the guard's reason or a broken-part message.
 */
#include "export/XmlPart.h"

#include <expat.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "conversion/CatalogueLimits.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "export/XlsxArchive.h"

namespace tarvelin {

namespace {

// expat joins a namespace URI and a local name with this character; splitName cuts at its last
// occurrence.
constexpr char kNamespaceSeparator = '|';

// The parser's memory, counted against kCatalogueMaxParserBytes: each block carries its size
// and its budget in front of it. expat's memory functions take no user data, so the budget of
// the part being read is found through a thread-local pointer while the part is read.
struct MemoryBudget {
    std::size_t used = 0;
    bool exceeded = false;
};
thread_local MemoryBudget* t_budget = nullptr;

struct BlockHeader {
    std::size_t size;
    MemoryBudget* budget;
};
// Two max alignments of header space keep the pointer handed to expat as aligned as malloc's own.
constexpr std::size_t kHeaderBytes = 2 * alignof(std::max_align_t);
static_assert(sizeof(BlockHeader) <= kHeaderBytes);

BlockHeader* headerOf(void* block)
{
    return reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - kHeaderBytes);
}

bool fits(MemoryBudget* budget, std::size_t more)
{
    // Comparing with the remaining room instead of used + more cannot overflow, because used only
    // grows through this check. Example: a limit of 100 with 90 used refuses 20 more, since 20 >
    // 10.
    if (more > kCatalogueMaxParserBytes - budget->used) {
        budget->exceeded = true;
        return false;
    }
    return true;
}

void* budgetMalloc(std::size_t size)
{
    MemoryBudget* budget = t_budget;
    // When no budget is in place on this thread, allocation fails instead of going uncounted.
    if (budget == nullptr || !fits(budget, size)) return nullptr;
    void* raw = std::malloc(size + kHeaderBytes);
    if (raw == nullptr) return nullptr;
    *static_cast<BlockHeader*>(raw) = {size, budget};
    budget->used += size;
    return static_cast<char*>(raw) + kHeaderBytes;
}

void budgetFree(void* block)
{
    if (block == nullptr) return;
    BlockHeader* header = headerOf(block);
    // The header names the block's budget, so a free still counts correctly after t_budget has
    // moved on.
    header->budget->used -= header->size;
    std::free(header);
}

void* budgetRealloc(void* block, std::size_t size)
{
    if (block == nullptr) return budgetMalloc(size);
    // The header is copied first because realloc may move or release the old block.
    const BlockHeader old = *headerOf(block);
    // Only growth is checked, so shrinking always succeeds. Example: going from 64 to 100 bytes
    // needs 36 more to fit.
    if (size > old.size && !fits(old.budget, size - old.size)) return nullptr;
    void* raw = std::realloc(headerOf(block), size + kHeaderBytes);
    if (raw == nullptr) return nullptr;
    *static_cast<BlockHeader*>(raw) = {size, old.budget};
    // The count changes only after realloc succeeds; a failed realloc leaves both the block and
    // the count as they were.
    old.budget->used = old.budget->used - old.size + size;
    return static_cast<char*>(raw) + kHeaderBytes;
}

constexpr XML_Memory_Handling_Suite kBudgetSuite = {budgetMalloc, budgetRealloc, budgetFree};

XmlName splitName(const char* name)
{
    const std::string_view whole(name);
    const std::size_t separator = whole.rfind(kNamespaceSeparator);
    if (separator == std::string_view::npos) return {{}, whole};
    return {whole.substr(0, separator), whole.substr(separator + 1)};
}

// The state of one part's reading, reached from expat's callbacks.
struct PartReading {
    std::u16string name;  // the part's name, for the messages
    XML_Parser parser = nullptr;
    XmlHandler* handler = nullptr;
    std::size_t depth = 0;
    std::exception_ptr failure;  // what a callback threw
    std::u16string reason;       // or the reason a guard stopped the reading for
    MemoryBudget budget;

    void stop(std::u16string why)
    {
        reason = std::move(why);
        XML_StopParser(parser, XML_FALSE);
    }
    bool stopped() const { return failure || !reason.empty(); }
};

// Runs a callback's work; an exception stops the parser and is kept for the caller.
template <typename Work>
void guarded(void* data, Work work)
{
    auto* reading = static_cast<PartReading*>(data);
    // Once stopped, expat may still deliver pending callbacks; they are skipped, so the handler
    // sees nothing after the failure.
    if (reading->stopped()) return;
    try {
        work(*reading);
    } catch (...) {
        reading->failure = std::current_exception();
        XML_StopParser(reading->parser, XML_FALSE);
    }
}

std::u16string doctypeReason(const PartReading& reading)
{
    return formatMessage(kCatalogueDoctypeReason, reading.name);
}

// Points the memory functions at one part's budget while it is read.
class BudgetInUse {
public:
    // The previous pointer is kept so that nested readings on one thread restore it in reverse
    // order.
    explicit BudgetInUse(MemoryBudget& budget) : m_previous(t_budget) { t_budget = &budget; }
    ~BudgetInUse() { t_budget = m_previous; }
    BudgetInUse(const BudgetInUse&) = delete;
    BudgetInUse& operator=(const BudgetInUse&) = delete;

private:
    MemoryBudget* m_previous;
};

}  // namespace

const char* XmlAttributes::Plain(std::string_view local) const
{
    // expat ends the name/value pairs with a null name.
    for (const char** pair = m_pairs; *pair != nullptr; pair += 2) {
        if (local == pair[0]) return pair[1];
    }
    return nullptr;
}

const char* XmlAttributes::Qualified(std::string_view local) const
{
    for (const char** pair = m_pairs; *pair != nullptr; pair += 2) {
        const XmlName name = splitName(pair[0]);
        // Requiring a namespace tells "r:id" apart from a plain "id" with the same local name.
        if (!name.space.empty() && name.local == local) return pair[1];
    }
    return nullptr;
}

bool ReadXmlPart(XlsxArchive& archive, const std::string& partName, XmlHandler& handler)
{
    // reading is declared first so that it outlives freeParser, whose XML_ParserFree still
    // releases blocks charged to reading.budget.
    PartReading reading;
    reading.name = fromUtf8(partName);
    reading.handler = &handler;
    // The budget must be in place before the parser is created, because creating it already
    // allocates through budgetMalloc.
    const BudgetInUse budget(reading.budget);
    const XML_Char separator[] = {kNamespaceSeparator, '\0'};
    reading.parser = XML_ParserCreate_MM(nullptr, &kBudgetSuite, separator);
    if (reading.parser == nullptr) throw std::bad_alloc();
    struct Free {
        XML_Parser parser;
        ~Free() { XML_ParserFree(parser); }
    } freeParser{reading.parser};

    XML_SetUserData(reading.parser, &reading);
    XML_SetElementHandler(
        reading.parser,
        [](void* data, const XML_Char* element, const XML_Char** attributes) {
            guarded(data, [&](PartReading& r) {
                // The depth is checked before the handler runs, so a start tag that is too deep
                // never reaches the handler.
                if (++r.depth > kCatalogueMaxXmlDepth) {
                    r.stop(formatMessage(kCatalogueTooDeepReason,
                                         {r.name, GermanCount(kCatalogueMaxXmlDepth)}));
                    return;
                }
                r.handler->Start(splitName(element), XmlAttributes(attributes));
            });
        },
        [](void* data, const XML_Char* element) {
            guarded(data, [&](PartReading& r) {
                --r.depth;
                r.handler->End(splitName(element));
            });
        });
    XML_SetCharacterDataHandler(reading.parser, [](void* data, const XML_Char* text, int length) {
        guarded(data, [&](PartReading& r) {
            r.handler->Text(std::string_view(text, static_cast<std::size_t>(length)));
        });
    });
    XML_SetStartDoctypeDeclHandler(
        reading.parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
            // The part is refused as soon as a declaration begins, before any entity can be
            // declared or expanded.
            guarded(data, [](PartReading& r) { r.stop(doctypeReason(r)); });
        });
    XML_SetEntityDeclHandler(
        reading.parser, [](void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                           const XML_Char*, const XML_Char*, const XML_Char*) {
            guarded(data, [](PartReading& r) { r.stop(doctypeReason(r)); });
        });

    // After a failed call: the exception of a callback, a guard's reason, or broken XML.
    const auto fail = [&]() {
        // A callback's exception takes precedence over a guard's reason.
        if (reading.failure) std::rethrow_exception(reading.failure);
        ThrowCatalogueError(archive.SourceName(),
                            reading.reason.empty()
                                ? formatMessage(kCatalogueBrokenPartReason, reading.name)
                                : reading.reason);
    };
    const auto feed = [&](std::string_view chunk, bool last) {
        if (XML_Parse(reading.parser, chunk.data(), static_cast<int>(chunk.size()),
                      last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            fail();
        }
    };
    // A false result from Read means the part does not exist, and nothing has been parsed yet.
    if (!archive.Read(partName, [&](std::string_view chunk) { feed(chunk, false); })) {
        return false;
    }
    // A final empty call with the last flag set lets expat report unclosed elements or an empty
    // document.
    feed({}, true);
    return true;
}

}  // namespace tarvelin
