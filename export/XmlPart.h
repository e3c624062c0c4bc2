// One XML part of a workbook, read with expat as it is unpacked, with the guards a file from
// anywhere needs.
//
// A part that declares a document type or an entity is refused as soon as the declaration begins
// (no entity is ever expanded, so "billion laughs" cannot start); elements nested deeper than
// kCatalogueMaxXmlDepth are refused, and so is a part that needs more than
// kCatalogueMaxParserBytes of parser memory (a start tag or comment of many megabytes). Names
// reach the handler split into namespace and local name, so prefixes do not matter: Excel, strict
// OOXML and LibreOffice write the same local names. What the elements mean is the handler's
// business (XlsxParts, XlsxSheetReader).
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace tarvelin {

class XlsxArchive;

// An element's name: its namespace (empty when it has none) and its local name.
struct XmlName {
    std::string_view space;
    std::string_view local;
};

// The attributes of a start tag, as expat gives them (name, value, ..., null).
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : m_pairs(pairs) {}
    // The value of the attribute without a namespace named local, or nullptr.
    const char* Plain(std::string_view local) const;
    // The value of the attribute with any namespace and this local name ("r:id"), or nullptr.
    const char* Qualified(std::string_view local) const;

private:
    const char** m_pairs;
};

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // Called as the part is read; they may throw (ConversionError for a fault in the content):
    // the reading then ends and the exception passes on to the caller of ReadXmlPart.
    virtual void Start(const XmlName& name, const XmlAttributes& attributes) = 0;
    virtual void End(const XmlName& name) = 0;
    virtual void Text(std::string_view text) = 0;
};

// Reads the part partName of the archive through handler; false when there is no such part.
// Throws ConversionError naming the archive's file for XML that is not well-formed, for the
// guards above and for a damaged archive.
bool ReadXmlPart(XlsxArchive& archive, const std::string& partName, XmlHandler& handler);

}  // namespace tarvelin
