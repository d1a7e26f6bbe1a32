// A small read-only XML document, for string tables and tile maps (the parser stays in xml.cpp).
// Documents with a DOCTYPE are refused, so no entity of a downloaded or shipped file is ever
// expanded; only the five predefined entities and character references are decoded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace engine::xml {

// A view of one element; it stays valid while its document lives. A default-constructed (or
// not found) element is empty: every query on it returns the default.
class XmlElement {
  public:
    XmlElement() = default;

    bool Valid() const;
    explicit operator bool() const { return Valid(); }

    std::string Name() const;
    bool HasAttribute(std::string_view name) const;
    std::string Attribute(std::string_view name, std::string_view def = {}) const;
    int32_t AttributeInt(std::string_view name, int32_t def) const;  // def when missing or not a number
    float AttributeFloat(std::string_view name, float def) const;

    // Text of every descendant text and CDATA node, in order, entities decoded.
    std::string InnerText() const;
    // The markup of the children as written out again (no indentation): "<b>x</b> y".
    std::string InnerXml() const;

    std::vector<XmlElement> Children() const;                       // child elements
    std::vector<XmlElement> Children(std::string_view name) const;  // child elements with that tag
    XmlElement Child(std::string_view name) const;                  // first child element with that tag
    XmlElement Parent() const;
    // Descendant elements with the tag (not this element), in document order, at any depth.
    std::vector<XmlElement> ElementsByTag(std::string_view name) const;

  private:
    friend struct XmlAccess;
    explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
  public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses UTF-8 text (a leading byte order mark is skipped). On failure returns false, sets
    // `error` ("DOCTYPE not allowed", "Root element is missing", or the parser's message with
    // the line and column) and leaves the document empty. Never throws.
    bool Load(std::string_view text, std::string& error);
    bool Loaded() const { return loaded_; }

    XmlElement Root() const;
    // Elements with the tag in document order at any depth, the root included.
    std::vector<XmlElement> ElementsByTag(std::string_view name) const;

  private:
    std::unique_ptr<pugi::xml_document> doc_;
    bool loaded_ = false;
};

}  // namespace engine::xml
