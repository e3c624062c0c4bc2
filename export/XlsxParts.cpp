/*
 * Reads the workbook parts that lead to cells by streaming each one through ReadXmlPart with a
 * handler that collects what it needs. RelationshipsHandler gathers internal relationships with
 * resolved targets, SheetsHandler gathers the sheet entries and SharedStringsHandler the shared
 * texts. XlsxStringText, which the sheet reader shares, gathers a string element's text, and
 * XlsxUnescapedText unescapes it. Relationships and shared texts come back empty when their part
 * is absent, while a missing workbook part throws.
 */
#include "export/XlsxParts.h"

#include "conversion/CatalogueLimits.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "export/XlsxArchive.h"
#include "export/XmlPart.h"

namespace tarvelin {

namespace {

constexpr std::string_view kTransitionalNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kStrictNamespace = "http://purl.oclc.org/ooxml/spreadsheetml/main";

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// "%20" and the like in a relationship's target, as the bytes they stand for.
std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Decoding needs two hex digits after the '%': "a%20b" gives "a b", while "100%" or "%zz"
        // are kept as written.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The folder of a part name, with its "/" ("xl/" of "xl/workbook.xml"; "" at the top).
std::string folderOf(const std::string& part)
{
    // A name without "/" lies at the top of the archive, so its folder is empty.
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The part a target points to from folder: "/" starts at the top, "." and ".." are resolved.
std::string resolvedTarget(const std::string& folder, std::string_view target)
{
    // Decoding comes before splitting, so an encoded "%2F" also separates segments.
    const std::string path = target.starts_with('/') ? percentDecoded(target.substr(1))
                                                     : folder + percentDecoded(target);
    std::vector<std::string> segments;
    std::size_t begin = 0;
    // The loop runs until begin passes size, so the last segment is seen. Empty and "." segments
    // are dropped, and ".." removes the last kept segment. With folder "xl/", "../media/a.png"
    // resolves to "media/a.png" and "/xl/styles.xml" to "xl/styles.xml"; a ".." at the top is
    // dropped.
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(begin, end - begin);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        begin = end + 1;
    }
    std::string resolved;
    for (const std::string& segment : segments) {
        if (!resolved.empty()) resolved += '/';
        resolved += segment;
    }
    return resolved;
}

class RelationshipsHandler : public XmlHandler {
public:
    explicit RelationshipsHandler(std::string folder) : m_folder(std::move(folder)) {}

    void Start(const XmlName& name, const XmlAttributes& attributes) override
    {
        if (name.local != "Relationship") return;
        const char* id = attributes.Plain("Id");
        const char* type = attributes.Plain("Type");
        const char* target = attributes.Plain("Target");
        const char* mode = attributes.Plain("TargetMode");
        // Entries lacking any of the three attributes are skipped, as are those whose TargetMode
        // is External, which point outside the archive.
        if (id == nullptr || type == nullptr || target == nullptr ||
            (mode != nullptr && std::string_view(mode) == "External")) {
            return;
        }
        const std::string_view typeText(type);
        // Only the type's last segment is kept. A type without "/" gives npos from rfind, and npos
        // plus one is 0, so the whole type is kept.
        m_relationships.push_back({id, std::string(typeText.substr(typeText.rfind('/') + 1)),
                                   resolvedTarget(m_folder, target)});
    }
    void End(const XmlName&) override {}
    void Text(std::string_view) override {}

    std::vector<XlsxRelationship> m_relationships;

private:
    std::string m_folder;
};

class SheetsHandler : public XmlHandler {
public:
    void Start(const XmlName& name, const XmlAttributes& attributes) override
    {
        if (name.local != "sheet" || !IsSpreadsheetNamespace(name.space)) return;
        const char* sheetName = attributes.Plain("name");
        const char* id = attributes.Qualified("id");
        const char* state = attributes.Plain("state");
        if (sheetName == nullptr || id == nullptr) return;
        m_sheets.push_back(
            {fromUtf8(sheetName), id, state != nullptr && std::string_view(state) != "visible"});
    }
    void End(const XmlName&) override {}
    void Text(std::string_view) override {}

    std::vector<XlsxSheet> m_sheets;
};

class SharedStringsHandler : public XmlHandler {
public:
    explicit SharedStringsHandler(std::u16string_view sourceName) : m_sourceName(sourceName) {}

    void Start(const XmlName& name, const XmlAttributes&) override
    {
        // An <si> starts a string. Every other spreadsheet element inside it goes to m_text, which
        // sorts out runs and phonetic hints.
        if (!IsSpreadsheetNamespace(name.space)) return;
        if (name.local == "si") {
            m_inString = true;
        } else if (m_inString) {
            m_text.Start(name.local);
        }
    }
    void End(const XmlName& name) override
    {
        if (!IsSpreadsheetNamespace(name.space) || !m_inString) return;
        if (name.local != "si") {
            m_text.End(name.local);
            return;
        }
        m_inString = false;
        // The per-text length, the total characters and the number of texts are checked only once
        // the text is complete and unescaped; each bound throws with the file's name.
        std::u16string text = m_text.Take();
        checkLength(text.size());
        m_characters += text.size();
        if (m_characters > kCatalogueMaxCharacters) {
            fail(CatalogueBoundReason(CatalogueBound::Characters));
        }
        if (m_strings.size() >= kCatalogueMaxCells) {
            fail(CatalogueBoundReason(CatalogueBound::Cells));
        }
        m_strings.push_back(std::move(text));
    }
    void Text(std::string_view text) override
    {
        if (!m_inString) return;
        m_text.Text(text);
        // UTF-8 takes at most three bytes for each UTF-16 code unit.
        if (m_text.TooLong(3 * kCatalogueMaxCellCharacters)) {
            // Raw bytes past the bound are refused while still arriving. checkLength is called
            // with one over the maximum so the message matches the one for a complete text.
            checkLength(kCatalogueMaxCellCharacters + 1);
        }
    }

    std::vector<std::u16string> m_strings;

private:
    [[noreturn]] void fail(std::u16string_view reason) const
    {
        ThrowCatalogueError(m_sourceName, reason);
    }
    void checkLength(std::size_t length) const
    {
        if (length > kCatalogueMaxCellCharacters) {
            fail(CatalogueBoundReason(CatalogueBound::CellCharacters));
        }
    }

    std::u16string_view m_sourceName;
    XlsxStringText m_text;
    bool m_inString = false;
    std::size_t m_characters = 0;
};

}  // namespace

bool IsSpreadsheetNamespace(std::string_view space)
{
    return space.empty() || space == kTransitionalNamespace || space == kStrictNamespace;
}

void XlsxStringText::Start(std::string_view local)
{
    // m_phonetic counts the open <rPh> elements, so a <t> that starts inside one is not collected.
    if (local == "rPh") {
        ++m_phonetic;
    } else if (local == "t" && m_phonetic == 0) {
        m_inText = true;
    }
}

void XlsxStringText::End(std::string_view local)
{
    if (local == "rPh") {
        --m_phonetic;
    } else if (local == "t") {
        m_inText = false;
    }
}

void XlsxStringText::Text(std::string_view text)
{
    if (m_inText) m_text += text;
}

std::u16string XlsxStringText::Take()
{
    // The text arrives in pieces over several Text calls, so it is unescaped once as a whole. The
    // state is then reset so the same object can serve the next string.
    std::u16string text = XlsxUnescapedText(m_text);
    m_text.clear();
    m_phonetic = 0;
    m_inText = false;
    return text;
}

std::u16string XlsxUnescapedText(std::string_view utf8)
{
    std::u16string text = fromUtf8(utf8);
    // A text without "_x" is returned as converted, with no second pass.
    if (text.find(u"_x") == std::u16string::npos) return text;
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape is exactly seven units: '_', 'x', four hex digits and '_'. "_x000D_" becomes a
        // carriage return and i skips to the closing '_'. If a digit is not hex, the '_' is copied
        // and the scan goes on.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int value = 0;
            bool hex = true;
            for (std::size_t k = 2; k < 6; ++k) {
                const int digit = hexValue(text[i + k]);
                hex = hex && digit >= 0;
                value = value * 16 + digit;
            }
            if (hex) {
                out += static_cast<char16_t>(value);
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::vector<XlsxRelationship> ReadXlsxRelationships(XlsxArchive& archive, const std::string& source)
{
    const std::string folder = folderOf(source);
    RelationshipsHandler handler(folder);
    // For "xl/workbook.xml" this reads "xl/_rels/workbook.xml.rels", and for "" it reads
    // "_rels/.rels". A missing part is not an error here.
    ReadXmlPart(archive, folder + "_rels/" + source.substr(folder.size()) + ".rels", handler);
    return std::move(handler.m_relationships);
}

std::vector<XlsxSheet> ReadXlsxSheets(XlsxArchive& archive, const std::string& workbookPart)
{
    SheetsHandler handler;
    if (!ReadXmlPart(archive, workbookPart, handler)) {
        ThrowCatalogueError(archive.SourceName(),
                            formatMessage(kCatalogueMissingPartReason, fromUtf8(workbookPart)));
    }
    return std::move(handler.m_sheets);
}

std::vector<std::u16string> ReadXlsxSharedStrings(XlsxArchive& archive, const std::string& part)
{
    SharedStringsHandler handler(archive.SourceName());
    // The result of ReadXmlPart is ignored, so a missing shared-strings part leaves the list
    // empty.
    ReadXmlPart(archive, part, handler);
    return std::move(handler.m_strings);
}

}  // namespace tarvelin
