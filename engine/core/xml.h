// A small read-only XML document over pugixml, for string tables and tile maps.
// Documents with a DOCTYPE are refused, so no entity of a downloaded or shipped file is ever
// expanded; only the five predefined entities and character references are decoded.
#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::xml {

// A view of one element; it stays valid while its document lives. A default-constructed (or
// not found) element is empty: every query on it returns the default.
class XmlElement {
  public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node node) : node_(node) {}

    bool Valid() const { return node_.type() == pugi::node_element; }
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

    pugi::xml_node Node() const { return node_; }

  private:
    pugi::xml_node node_;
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
