/*
 * Parses XML text with pugixml and answers queries on it through XmlElement views, each of which
 * wraps one raw node pointer. XmlAccess converts between views and library nodes, so the header
 * needs no pugixml include. Load comes first: it checks the top level of the document and leaves
 * the tree empty on failure. Root and ElementsByTag then hand out views, whose queries go back to
 * the same tree and return defaults when the view is not an element.
 */
#include "engine/core/xml.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/text.h"

namespace engine::xml {

// Between the library's nodes and the views handed out.
struct XmlAccess {
    static XmlElement Of(pugi::xml_node n) { return XmlElement(n.internal_object()); }
    static pugi::xml_node Node(const XmlElement& e) { return pugi::xml_node(e.node_); }
};

namespace {

// Pre-order walk of the nodes below `root`, without recursion (deep files cannot blow the stack).
template <typename F>
void ForEachDescendant(pugi::xml_node root, F&& visit) {
    // The walk reads the links of a node after visiting it, so `visit` must not remove or move
    // that node. With a root that holds b (with text x inside) and then c, the order is b, x, c.
    pugi::xml_node cur = root.first_child();
    while (cur) {
        visit(cur);
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur != root && !cur.next_sibling()) cur = cur.parent();
        if (cur == root) break;
        cur = cur.next_sibling();
    }
}

std::vector<XmlElement> ElementsBelow(pugi::xml_node root, std::string_view name) {
    std::vector<XmlElement> out;
    ForEachDescendant(root, [&](pugi::xml_node n) {
        if (n.type() == pugi::node_element && name == n.name()) out.push_back(XmlAccess::Of(n));
    });
    return out;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

std::string LineAndColumn(std::string_view text, ptrdiff_t offset) {
    size_t end = offset < 0 ? 0 : std::min(text.size(), static_cast<size_t>(offset));
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return text::Format("line {0}, column {1}", line, column);
}

}  // namespace

// A null view and the document node both fail this type test, which the other queries rely on to
// return their defaults.
bool XmlElement::Valid() const {
    return XmlAccess::Node(*this).type() == pugi::node_element;
}

std::string XmlElement::Name() const {
    return Valid() ? XmlAccess::Node(*this).name() : "";
}

bool XmlElement::HasAttribute(std::string_view name) const {
    return Valid() && XmlAccess::Node(*this).attribute(std::string(name).c_str());
}

std::string XmlElement::Attribute(std::string_view name, std::string_view def) const {
    if (!Valid()) return std::string(def);
    pugi::xml_attribute a = XmlAccess::Node(*this).attribute(std::string(name).c_str());
    return a ? std::string(a.value()) : std::string(def);
}

int32_t XmlElement::AttributeInt(std::string_view name, int32_t def) const {
    if (!HasAttribute(name)) return def;
    int32_t v = def;
    return text::TryParseInt(Attribute(name), v) ? v : def;
}

float XmlElement::AttributeFloat(std::string_view name, float def) const {
    if (!HasAttribute(name)) return def;
    float v = def;
    return text::TryParseFloat(Attribute(name), v) ? v : def;
}

std::string XmlElement::InnerText() const {
    std::string out;
    if (!Valid()) return out;
    ForEachDescendant(XmlAccess::Node(*this), [&](pugi::xml_node n) {
        // Element nodes add nothing of their own; the walk reaches the text inside them in turn,
        // so x, a nested y and z come out as xyz.
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    });
    return out;
}

std::string XmlElement::InnerXml() const {
    StringWriter writer;
    if (!Valid()) return writer.out;
    for (pugi::xml_node child : XmlAccess::Node(*this).children())
        child.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.out;
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    if (!Valid()) return out;
    for (pugi::xml_node child : XmlAccess::Node(*this).children())
        if (child.type() == pugi::node_element) out.push_back(XmlAccess::Of(child));
    return out;
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!Valid()) return out;
    for (pugi::xml_node child : XmlAccess::Node(*this).children())
        if (child.type() == pugi::node_element && name == child.name()) out.push_back(XmlAccess::Of(child));
    return out;
}

XmlElement XmlElement::Child(std::string_view name) const {
    if (!Valid()) return {};
    for (pugi::xml_node child : XmlAccess::Node(*this).children())
        if (child.type() == pugi::node_element && name == child.name()) return XmlAccess::Of(child);
    return {};
}

XmlElement XmlElement::Parent() const {
    // The parent of the root element is the document node, so the view returned for it is not
    // Valid and a climb by Parent ends there.
    return Valid() ? XmlAccess::Of(XmlAccess::Node(*this).parent()) : XmlElement();
}

std::vector<XmlElement> XmlElement::ElementsByTag(std::string_view name) const {
    if (!Valid()) return {};
    return ElementsBelow(XmlAccess::Node(*this), name);
}

// The constructor, destructor and moves are defined here because unique_ptr needs the complete
// pugi::xml_document, which the header only declares.
XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Load(std::string_view text, std::string& error) {
    // A moved-from document has no tree, so it gets a new one and can be loaded again.
    if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
    // Frees the previous tree: elements taken from it must not be used after this.
    doc_->reset();
    loaded_ = false;
    error.clear();
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    // The DOCTYPE is kept as a node only so that it can be refused.
    pugi::xml_parse_result result = doc_->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (result.status == pugi::status_no_document_element) {
        error = "Root element is missing";
        doc_->reset();
        return false;
    }
    if (!result) {
        error = std::string(result.description()) + " at " + LineAndColumn(text, result.offset);
        doc_->reset();
        return false;
    }
    int roots = 0;
    // The parser accepts more than one top-level element, so the roots are counted here.
    for (pugi::xml_node n : doc_->children()) {
        switch (n.type()) {
            case pugi::node_doctype:
                error = "DOCTYPE not allowed";
                break;
            case pugi::node_element:
                ++roots;
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                error = "Text outside the root element";
                break;
            default:
                break;
        }
        // The breaks above leave only the switch; this one ends the loop at the first refused
        // node, so its message is kept.
        if (!error.empty()) break;
    }
    if (error.empty() && roots == 0) error = "Root element is missing";
    if (error.empty() && roots > 1) error = "Multiple root elements";
    if (!error.empty()) {
        doc_->reset();
        return false;
    }
    loaded_ = true;
    return true;
}

XmlElement XmlDocument::Root() const {
    return doc_ ? XmlAccess::Of(doc_->document_element()) : XmlElement();
}

std::vector<XmlElement> XmlDocument::ElementsByTag(std::string_view name) const {
    if (!doc_) return {};
    // The walk starts at the document node, so the root element is itself a descendant and can
    // match.
    return ElementsBelow(*doc_, name);
}

}  // namespace engine::xml
