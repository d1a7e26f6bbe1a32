/*
 * Checks the XML document and the element handles it gives out. Load either builds a whole tree or
 * fills in an error text and leaves the document without a root. Handles are then queried for
 * attributes, children, descendants and text; a lookup that finds nothing gives an empty handle,
 * which answers further queries with defaults, so calls can be chained. Further tests cover
 * refused documents, undeclared entities, and handles that must outlive a move of their document.
 */
#include "engine/core/xml.h"

#include <gtest/gtest.h>

namespace engine::xml {
namespace {

TEST(Xml, StringTableQueries) {
    // The text starts with a byte order mark and a declaration, both of which Load must accept
    // ahead of the root.
    const char* text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- table -->\n"
        "<Language code=\"en-GB\" version=\"3\">\n"
        "  <String id=\"a\">Hello &amp; welcome</String>\n"
        "  <Group name=\"g\">\n"
        "    <String id=\"b\"><![CDATA[<b>bold</b>]]></String>\n"
        "    <Group><String id=\"c\">deep <i>x</i> y</String></Group>\n"
        "  </Group>\n"
        "  <String id=\"d\" size=\"12.5\" count=\"n/a\"/>\n"
        "</Language>\n";
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Load(text, error)) << error;
    XmlElement root = doc.Root();
    EXPECT_EQ(root.Name(), "Language");
    EXPECT_EQ(root.Attribute("code"), "en-GB");
    EXPECT_EQ(root.AttributeInt("version", 0), 3);

    std::vector<XmlElement> strings = doc.ElementsByTag("String");
    ASSERT_EQ(strings.size(), 4u);
    // Results come in document order at any depth, so "c", two groups down, stands before "d".
    const char* ids[] = {"a", "b", "c", "d"};
    for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(strings[i].Attribute("id"), ids[i]);
    EXPECT_EQ(strings[0].InnerText(), "Hello & welcome");
    EXPECT_EQ(strings[1].InnerText(), "<b>bold</b>");
    EXPECT_EQ(strings[2].InnerText(), "deep x y");
    // InnerXml keeps tags and escapes as markup, while InnerText drops the tags and resolves the
    // escapes.
    EXPECT_EQ(strings[2].InnerXml(), "deep <i>x</i> y");
    EXPECT_EQ(strings[0].InnerXml(), "Hello &amp; welcome");
    EXPECT_EQ(strings[3].AttributeFloat("size", 0), 12.5f);
    // An attribute that is present but not a number gives the default too.
    EXPECT_EQ(strings[3].AttributeInt("count", -1), -1);
    EXPECT_FALSE(strings[3].HasAttribute("missing"));
    EXPECT_EQ(strings[3].Attribute("missing", "def"), "def");

    // Children looks one level down and finds two String elements and a Group; ElementsByTag goes
    // through all levels.
    EXPECT_EQ(root.Children().size(), 3u);
    EXPECT_EQ(root.Children("String").size(), 2u);
    XmlElement group = root.Child("Group");
    EXPECT_EQ(group.Attribute("name"), "g");
    EXPECT_EQ(group.ElementsByTag("String").size(), 2u);
    EXPECT_EQ(strings[1].Parent().Attribute("name"), "g");
    EXPECT_EQ(doc.ElementsByTag("Language").size(), 1u);  // the root counts for the document

    XmlElement none = root.Child("Nothing");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Attribute("id", "x"), "x");
    EXPECT_EQ(none.InnerText(), "");
    EXPECT_TRUE(none.ElementsByTag("String").empty());
}

TEST(Xml, RefusedDocuments) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // A DOCTYPE is refused before, after or without a declaration, and even behind the root. The
    // last two rows pin the reported line, which the "\n" moves from 1 to 2.
    const Case cases[] = {
        {"<!DOCTYPE r [<!ENTITY x \"boom\">]><r>&x;</r>", "DOCTYPE not allowed"},
        {"<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>", "DOCTYPE not allowed"},
        {"<r/><!DOCTYPE r>", "DOCTYPE not allowed"},
        {"", "Root element is missing"},
        {"<!-- only a comment -->", "Root element is missing"},
        {"<a/><b/>", "Multiple root elements"},
        {"<a><b></a>", "line 1"},
        {"<a>\n<b x=1/></a>", "line 2"},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        std::string error;
        EXPECT_FALSE(doc.Load(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << " -> " << error;
        // No half-built tree may remain after a failure.
        EXPECT_FALSE(doc.Root());
        EXPECT_TRUE(doc.ElementsByTag("r").empty());
    }
}

TEST(Xml, UndeclaredEntityStaysText) {
    XmlDocument doc;
    std::string error;
    // Character 233 is 0xE9, in UTF-8 the bytes C3 A9. Nothing declares x, so "&x;" stays as
    // written.
    ASSERT_TRUE(doc.Load("<r>&lt;&#233;&x;</r>", error)) << error;
    EXPECT_EQ(doc.Root().InnerText(), "<\xC3\xA9&x;");
}

TEST(Xml, ReloadAndMoveKeepElementsValid) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Load("<a><b/></a>", error));
    // This handle is taken before the move and used after it, so moving the document must not
    // relocate or free its nodes.
    XmlElement b = doc.Root().Child("b");
    XmlDocument moved = std::move(doc);
    EXPECT_EQ(b.Parent().Name(), "a");
    EXPECT_FALSE(moved.Load("<broken", error));
    // A failed reload also drops the tree that was loaded before.
    EXPECT_FALSE(moved.Loaded());
    ASSERT_TRUE(moved.Load("<c/>", error));
    EXPECT_EQ(moved.Root().Name(), "c");
}

}  // namespace
}  // namespace engine::xml
