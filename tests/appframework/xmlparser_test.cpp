/*
 * Tests the XML reader by writing small documents to a temporary folder, or packing them into an
 * archive, and checking what the reader delivers. `Describe` turns each delivered item into one
 * compact string, so a whole document can be compared against a list of strings. The fixture's
 * `Open` replaces the reader and opens a file, `ReadItems` pulls items until `NextElement` answers
 * false, and `Error` does the same and then requires a failure. The cases cover item kinds,
 * attribute and self-closing forms, text blanks, comments, error texts and lines, included files
 * and their limits, reading through the archive layer, and truncated input.
 */
#include "appframework/xmlparser.h"

#include "appframework/drivers/windows/windowsfiledriver.h"
#include "appframework/pakinterface.h"
#include "appframework/pakwriter.h"
#include "appframework/platform/files.h"
#include "appframework/textutil.h"
#include "support/file_layer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::XMLElement;

// An item in a compact form: kind, value, then " @section", attributes as
// " name=value" and the instruction text as " ?text" when present.
std::string Describe(const XMLElement& item)
{
    // The names are indexed directly by `mKind`, so their order has to follow the kind numbering,
    // with "none" at 0 and "cdata" at 6.
    static const char* const kKinds[] = { "none", "start", "end", "text", "instruction", "comment", "cdata" };
    std::string text = std::string(kKinds[item.mKind]) + ":" + NarrowWString(item.mValue);
    // The section is the path of open elements, such as "a/b", and it is left out when empty, as
    // for a top-level start.
    if (!item.mSection.empty())
        text += " @" + NarrowWString(item.mSection);
    // Attributes appear in the container's own iteration order, which the expected strings rely
    // on.
    for (const auto& [name, value] : item.mAttributes)
        text += " " + NarrowWString(name) + "=" + NarrowWString(value);
    if (!item.mInstruction.empty())
        text += " ?" + NarrowWString(item.mInstruction);
    return text;
}

// Each test gets a fresh temporary folder, and no archive layer unless it makes one itself.
class XMLParserTest : public ::testing::Test {
protected:
    // Opens the document written to a file of the given name.
    AppLib::XMLParser& Open(const std::string& document, const std::string& name = "doc.xml")
    {
        // Making a new reader on each `Open` drops any state, such as an error or an include
        // stack, left by the previous document.
        mParser = std::make_unique<AppLib::XMLParser>();
        // `EXPECT` rather than `ASSERT` is used here, so a failed open is reported but the caller
        // still goes on to read the reader, which then delivers nothing.
        EXPECT_TRUE(mParser->OpenFile(mDir.Write(name, document)));
        return *mParser;
    }

    // Every item the reader delivers until it answers false.
    std::vector<std::string> ReadItems(const std::string& document)
    {
        Open(document);
        std::vector<std::string> items;
        XMLElement item;
        // `NextElement` answers false both at a clean end and after an error, so callers check
        // `HasFailed` to tell the two apart.
        while (mParser->NextElement(item))
            items.push_back(Describe(item));
        return items;
    }

    // The error text after reading the document to its end.
    std::string Error(const std::string& document)
    {
        ReadItems(document);
        EXPECT_TRUE(mParser->HasFailed()) << document;
        return NarrowWString(mParser->GetErrorText());
    }

    // These tests make and remove the process-wide layer themselves.
    ScopedNoFileLayer mNoLayer;
    TempDir mDir;
    std::unique_ptr<AppLib::XMLParser> mParser;
};

using Items = std::vector<std::string>;

// Shows several rules at once. Blanks inside text collapse to one. A '/' ending an
// unquoted-looking value closes the tag. `&cr;` becomes a newline. A comment with no blank after
// "<!--" is read as a start element. Single quotes stay part of the value.
TEST_F(XMLParserTest, ItemsOfTheDocumentedExamples)
{
    struct Case {
        std::string document;
        Items items;
    };
    const Case cases[] = {
        { "<a x=\"1\" y='2'>hello   world </a>", { "start:a x=1 y='2'", "text:hello world @a", "end:a @a" } },
        { "<a><b/></a>", { "start:a", "start:b @a", "end:b @a/b", "end:a @a" } },
        { "<a b=\"c/\">", { "start:a b=c", "end:a @a" } },
        { "<a>1 &lt; 2 &amp;&cr;</a>", { "start:a", "text:1 < 2 &\n @a", "end:a @a" } },
        { "<a>\"x > y\"</a>", { "start:a", "text:\"x > y\" @a", "end:a @a" } },
        { "<!--note-->", { "start:!--note--" } },
        { "<!-- note --><a/>", { "start:a", "end:a @a" } },
        { "<![CDATA[a <b> c]]>", { "cdata:a <b> c" } },
        { "<?xml version=1.0?>", { "instruction:xml ? version=1.0" } },
        { "<?target?>", { "instruction:target" } },
    };
    // The same fixture reader is reused for every case, since each `ReadItems` call opens a new
    // one.
    for (const Case& c : cases) {
        EXPECT_EQ(ReadItems(c.document), c.items) << c.document;
        EXPECT_FALSE(mParser->HasFailed()) << c.document;
    }
}

// A bare name gets an empty value, and a repeated name keeps its last value. Blanks around '=' are
// dropped. Entities are decoded in names as well as values; `&nbsp;` gives a blank and an unknown
// entity leaves only '&'.
TEST_F(XMLParserTest, AttributeForms)
{
    struct Case {
        std::string document;
        std::string start;
    };
    const Case cases[] = {
        { "<a flag>", "start:a flag=" },
        { "<a flag other=\"2\">", "start:a flag= other=2" },
        { "<a x=1 x=2>", "start:a x=2" },
        { "<a x= 1 y =2>", "start:a x=1 y=2" },
        { "<a x=\"\" y>", "start:a x= y=" },
        { "<a t=\"p > q = r\">", "start:a t=p > q = r" },
        { "<a v=\"&quot;q&apos;&nbsp;&gt;&unknown;\">", "start:a v=\"q' >&" },
        { "<a &lt;n&gt;=1>", "start:a <n>=1" },
        { "<a\n\tx=\"1\"\r\n>", "start:a x=1" },
    };
    for (const Case& c : cases) {
        // Only the first item, the start, is compared; whatever follows it is not checked here.
        const Items items = ReadItems(c.document);
        ASSERT_FALSE(items.empty()) << c.document;
        EXPECT_EQ(items[0], c.start) << c.document;
        EXPECT_FALSE(mParser->HasFailed()) << c.document;
    }
}

// Each spelling must give a start followed by an `end:b` whose section is "b", the element itself.
TEST_F(XMLParserTest, SelfClosingTagsInEveryForm)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "<b/>", "start:b" },
        { "<b />", "start:b" },
        { "<b x=\"1\"/>", "start:b x=1" },
        { "<b x=\"1\" />", "start:b x=1" },
        { "<b x=1/>", "start:b x=1" },
        { "<b x=\"1/\">", "start:b x=1" },
    };
    for (const auto& [document, start] : cases)
        EXPECT_EQ(ReadItems(document), (Items { start, "end:b @b" })) << document;
    // A lone '/' as the value is kept and does not close the tag.
    EXPECT_EQ(ReadItems("<b x=/></b>"), (Items { "start:b x=/", "end:b @b" }));
}

// Checks that an empty quoted value right before "/>" neither swallows the slash nor leaves the
// element open. The last case shows that the next element is read normally afterwards.
TEST_F(XMLParserTest, EmptyLastValuesBeforeTheClosingSlash)
{
    struct Case {
        std::string document;
        Items items;
    };
    const Case cases[] = {
        { "<a b=\"\"/>", { "start:a b=", "end:a @a" } },
        { "<a b=\"\" />", { "start:a b=", "end:a @a" } },
        { "<a b=\"1\"/>", { "start:a b=1", "end:a @a" } },
        { "<a b=''/>", { "start:a b=''", "end:a @a" } },
        { "<a b=\"c/\">", { "start:a b=c", "end:a @a" } },
        { "<a/>", { "start:a", "end:a @a" } },
        { "<a />", { "start:a", "end:a @a" } },
        // Inside the quotes a lone '/' is the value.
        { "<a b=\"/\"></a>", { "start:a b=/", "end:a @a" } },
        { "<a b=\"\"/><c/>", { "start:a b=", "end:a @a", "start:c", "end:c @c" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadItems(c.document), c.items) << c.document;
        EXPECT_FALSE(mParser->HasFailed()) << c.document;
    }
}

TEST_F(XMLParserTest, TextKeepsOneBlankBetweenWordsAndBytesAsUnits)
{
    // Leading and trailing blanks, tabs and newlines are dropped, and the run between the two
    // words becomes one blank.
    EXPECT_EQ(ReadItems("<a>\n  hello \t\n world  \n</a>\n"),
        (Items { "start:a", "text:hello world @a", "end:a @a" }));
    // A byte-order mark is three characters of text before the first tag.
    Open("\xEF\xBB\xBF<a/>");
    XMLElement item;
    ASSERT_TRUE(mParser->NextElement(item));
    EXPECT_EQ(item.mKind, XMLElement::KIND_TEXT);
    EXPECT_EQ(item.mValue, u"\u00EF\u00BB\u00BF");
    Open("<a>caf\xE9</a>");
    // The first call yields `start:a`; the second yields the text, whose single 0xE9 byte maps to
    // U+00E9.
    ASSERT_TRUE(mParser->NextElement(item));
    ASSERT_TRUE(mParser->NextElement(item));
    EXPECT_EQ(item.mValue, u"caf\u00E9");
}

TEST_F(XMLParserTest, CommentsAreSkippedWhateverTheyHold)
{
    // Neither "->", "--" nor a tag inside the comment ends it; only "-->" does.
    EXPECT_EQ(ReadItems("<a><!-- x -> y -- <b> --></a>"), (Items { "start:a", "end:a @a" }));
    EXPECT_EQ(ReadItems("<!--\nmulti\nline\n--><z/>"), (Items { "start:z", "end:z @z" }));
    EXPECT_EQ(mParser->GetCurrentLineNum(), 4);
}

TEST_F(XMLParserTest, MalformedInputGivesItsErrorText)
{
    struct Case {
        std::string document;
        std::string error;
    };
    const Case cases[] = {
        { "</a>", "Unexpected End" },
        { "<a></b>", "End 'b' Doesn't Match Start 'a'" },
        { "<a><b></a>", "End 'a' Doesn't Match Start 'b'" },
        { "<a>x > y</a>", "Unexpected '>'" },
        { ">", "Unexpected '>'" },
        { "<a <b>", "Unexpected '<'" },
        { "<a>\x01</a>", "Illegal Character" },
        { std::string("<a>\0</a>", 8), "Illegal Character" },
        { "<a x=\"1\"", "Unexpected End of File" },
        { "<a>text", "Unexpected End of File" },
        { "<!-- open", "Unexpected End of File" },
        { "<![CDATA[open]]", "Unexpected End of File" },
        { "<a>\"open quote</a>", "Unexpected End of File" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Error(c.document), c.error) << c.document;
}

TEST_F(XMLParserTest, ErrorsCarryTheirLineAndStopTheReader)
{
    Open("<a>\n<b>\n</c>\n<d/>");
    XMLElement item;
    ASSERT_TRUE(mParser->NextElement(item));
    ASSERT_TRUE(mParser->NextElement(item));
    // This call hits `</c>` and fails instead of delivering an item.
    EXPECT_FALSE(mParser->NextElement(item));
    EXPECT_TRUE(mParser->HasFailed());
    EXPECT_EQ(mParser->GetErrorText(), u"End 'c' Doesn't Match Start 'b'");
    EXPECT_EQ(mParser->GetCurrentLineNum(), 3);
    EXPECT_EQ(mParser->GetFileName(), mDir.File("doc.xml"));
    EXPECT_FALSE(mParser->NextElement(item));
}

TEST_F(XMLParserTest, TheEndBetweenItemsIsNoError)
{
    // The document ends after the last element and two newlines, which is a clean end.
    EXPECT_EQ(ReadItems("<a></a>\n\n"), (Items { "start:a", "end:a @a" }));
    EXPECT_FALSE(mParser->HasFailed());
    XMLElement item;
    EXPECT_FALSE(mParser->NextElement(item));
    EXPECT_EQ(mParser->GetCurrentLineNum(), 3);
}

TEST_F(XMLParserTest, IdleAndUnopenableReaders)
{
    AppLib::XMLParser parser;
    XMLElement item;
    EXPECT_FALSE(parser.NextElement(item));
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_EQ(parser.GetCurrentLineNum(), 0);

    EXPECT_FALSE(parser.OpenFile(mDir.File("missing.xml")));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(NarrowWString(parser.GetErrorText()), "Unable to open file " + mDir.File("missing.xml"));
    EXPECT_EQ(parser.GetCurrentLineNum(), 0);
    EXPECT_EQ(parser.GetFileName(), "");
    EXPECT_FALSE(parser.NextElement(item));

    // Opening again starts afresh.
    ASSERT_TRUE(parser.OpenFile(mDir.Write("ok.xml", "<a/>")));
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), u"");
    EXPECT_EQ(parser.GetCurrentLineNum(), 1);
    ASSERT_TRUE(parser.NextElement(item));
    EXPECT_EQ(Describe(item), "start:a");
}

// The include element is replaced by the included file's items, whose sections start afresh from
// that file's own root. While those items come, the file name and line number are the included
// file's; afterwards they are the outer file's again.
TEST_F(XMLParserTest, IncludedFilesReplaceTheirElement)
{
    mDir.Write("inner.xml", "<x>\nt</x>");
    const std::string outer
        = "<root>\n<includexml name=\"" + mDir.File("inner.xml") + "\"/>\n<after/></root>";
    Open(outer);
    XMLElement item;
    std::vector<std::string> items;
    while (mParser->NextElement(item)) {
        items.push_back(Describe(item));
        if (item.mValue == u"t") {
            EXPECT_EQ(mParser->GetFileName(), mDir.File("inner.xml"));
            EXPECT_EQ(mParser->GetCurrentLineNum(), 2);
        }
        if (item.mValue == u"after") {
            EXPECT_EQ(mParser->GetFileName(), mDir.File("doc.xml"));
        }
    }
    EXPECT_FALSE(mParser->HasFailed()) << NarrowWString(mParser->GetErrorText());
    EXPECT_EQ(items,
        (Items { "start:root", "start:x", "text:t @x", "end:x @x", "start:after @root",
            "end:after @root/after", "end:root @root" }));
}

// Anything inside an include element is skipped, even a nested include naming a file that does not
// exist, which is never opened. The element name matches in any letter case.
TEST_F(XMLParserTest, AnIncludeWithContentsSkipsThem)
{
    mDir.Write("inner.xml", "<x/>");
    const std::string outer
        = "<IncludeXML name=\"" + mDir.File("inner.xml") + "\">ignored<y></y></IncludeXML><z/>";
    EXPECT_EQ(ReadItems(outer), (Items { "start:x", "end:x @x", "start:z", "end:z @z" }));
    const std::string nested = "<includexml name=\"" + mDir.File("inner.xml")
        + "\"><includexml name=\"none\"/>"
          "</includexml><z/>";
    EXPECT_EQ(ReadItems(nested), (Items { "start:x", "end:x @x", "start:z", "end:z @z" }));
    EXPECT_FALSE(mParser->HasFailed());
}

TEST_F(XMLParserTest, AMissingIncludeFailsAtItsElement)
{
    Open("<root>\n\n<includexml name=\"" + mDir.File("missing.xml") + "\"/>\n<after/></root>");
    XMLElement item;
    ASSERT_TRUE(mParser->NextElement(item));
    EXPECT_FALSE(mParser->NextElement(item));
    EXPECT_TRUE(mParser->HasFailed());
    EXPECT_EQ(NarrowWString(mParser->GetErrorText()), "Unable to open file " + mDir.File("missing.xml"));
    EXPECT_EQ(mParser->GetCurrentLineNum(), 3);
    EXPECT_EQ(mParser->GetFileName(), mDir.File("doc.xml"));
}

TEST_F(XMLParserTest, AnErrorInAnIncludedFileFailsTheOuterReader)
{
    mDir.Write("bad.xml", "<x>\n\n</y>");
    Open("<root><includexml name=\"" + mDir.File("bad.xml") + "\"/><after/></root>");
    XMLElement item;
    // The first call gives `start:root` and the second the included file's `<x>`.
    ASSERT_TRUE(mParser->NextElement(item));
    ASSERT_TRUE(mParser->NextElement(item));
    EXPECT_EQ(Describe(item), "start:x");
    EXPECT_FALSE(mParser->NextElement(item));
    EXPECT_TRUE(mParser->HasFailed());
    EXPECT_EQ(mParser->GetErrorText(), u"End 'y' Doesn't Match Start 'x'");
    EXPECT_EQ(mParser->GetFileName(), mDir.File("bad.xml"));
    EXPECT_EQ(mParser->GetCurrentLineNum(), 3);
    EXPECT_FALSE(mParser->NextElement(item));
}

// Each level delivers `<a/>` as a start and an end, then includes itself again. The outer file
// plus `MAX_INCLUDE_DEPTH` nested copies give `2 * (MAX_INCLUDE_DEPTH + 1)` items before the next
// include fails.
TEST_F(XMLParserTest, AFileThatIncludesItselfStopsAtTheDepthLimit)
{
    const std::string path = mDir.File("self.xml");
    Open("<a/><includexml name=\"" + path + "\"/>", "self.xml");
    XMLElement item;
    int items = 0;
    while (mParser->NextElement(item))
        ++items;
    EXPECT_EQ(items, 2 * (AppLib::XMLParser::MAX_INCLUDE_DEPTH + 1));
    EXPECT_TRUE(mParser->HasFailed());
    EXPECT_NE(NarrowWString(mParser->GetErrorText()).find("nested too deeply"), std::string::npos);
}

// An element that includes the file, repeated count times.
std::string Includes(const std::string& path, int count)
{
    std::string text;
    // Each repetition is a self-closing include, so the result holds `count` sibling includes with
    // no root element.
    for (int i = 0; i < count; ++i)
        text += "<includexml name=\"" + path + "\"/>";
    return text;
}

// With exactly `kLimit` includes, every file is read, giving two items each, and no error occurs.
// With one more, the extra include fails after the same `2 * kLimit` items.
TEST_F(XMLParserTest, IncludesInAllStopAtTheirLimit)
{
    constexpr int kLimit = AppLib::XMLParser::MAX_INCLUDED_FILES;
    const std::string leaf = mDir.Write("leaf.xml", "<a/>");
    for (const int includes : { kLimit, kLimit + 1 }) {
        Open(Includes(leaf, includes));
        XMLElement item;
        int items = 0;
        while (mParser->NextElement(item))
            ++items;
        EXPECT_EQ(items, 2 * kLimit) << includes;
        EXPECT_EQ(mParser->HasFailed(), includes > kLimit) << includes;
    }
    // Only the last pass, with `kLimit + 1` includes, failed, and its message names the file it
    // refused.
    EXPECT_EQ(NarrowWString(mParser->GetErrorText()), "Too many included files at " + leaf);
}

// The limit counts files opened over the whole reading, not per level. The first chain down to
// level 6 opens only six files, but the repeated branches reach the limit long before all of them
// are read.
TEST_F(XMLParserTest, FilesThatIncludeOthersManyTimesOverStopAtTheLimit)
{
    // Each level includes the next twenty times: followed to the end, the
    // reader would read 20^6 files.
    std::string next = mDir.Write("level6.xml", "<a/>");
    for (int level = 5; level >= 1; --level)
        next = mDir.Write("level" + std::to_string(level) + ".xml", Includes(next, 20));
    Open(Includes(next, 20));
    XMLElement item;
    while (mParser->NextElement(item)) { }
    EXPECT_TRUE(mParser->HasFailed());
    // `rfind` with start position 0 only matches at the very beginning, so this checks that the
    // text starts with the prefix.
    EXPECT_EQ(NarrowWString(mParser->GetErrorText()).rfind("Too many included files at ", 0), 0u);
}

TEST_F(XMLParserTest, FilesComeThroughTheFileLayer)
{
    // The nested include names its file with a backslash and lower case, relative to the archive
    // root.
    mDir.Write("src/properties/levels.xml", "<levels><includexml name=\"properties\\waves.xml\"/></levels>");
    mDir.Write("src/properties/waves.xml", "<wave n=\"1\"/>");
    Pak::PakSourceFolder root;
    std::vector<Pak::PakSkippedEntry> links;
    std::string error;
    ASSERT_TRUE(Pak::ScanPakSourceFolder(mDir.File("src"), root, links, error));
    ASSERT_TRUE(Pak::WritePakArchive(root, mDir.File("data.qzd"), 4, error));

    WindowsFileDriver driver([] { return std::string(); });
    Pak::CreatePakInterface(&driver);
    ASSERT_TRUE(Pak::GetPakInterface()->AddArchive(mDir.File("data.qzd"), false));
    // From here on, files are read only from the archive, so the documents found must be the
    // packed copies.
    Pak::GetPakInterface()->SetDefaultSource(Pak::SOURCE_ARCHIVE_ONLY);
    AppLib::XMLParser parser;
    // This name differs in letter case from the packed path, and the open still succeeds.
    ASSERT_TRUE(parser.OpenFile("Properties/Levels.xml"));
    XMLElement item;
    Items items;
    while (parser.NextElement(item))
        items.push_back(Describe(item));
    EXPECT_FALSE(parser.HasFailed()) << NarrowWString(parser.GetErrorText());
    EXPECT_EQ(items, (Items { "start:levels", "start:wave n=1", "end:wave @wave", "end:levels @levels" }));
    Pak::DestroyPakInterface();
}

// The archive is opened while whole, then cut from its end. The entry still records its full 1007
// bytes ("<a>" + 1000 + "</a>"), but fewer are left, so `OpenFile` fails with a read error rather
// than an open error.
TEST_F(XMLParserTest, AFileShorterThanItsSizeIsAnError)
{
    mDir.Write("src/cut.xml", "<a>" + std::string(1000, 'x') + "</a>");
    Pak::PakSourceFolder root;
    std::vector<Pak::PakSkippedEntry> links;
    std::string error;
    ASSERT_TRUE(Pak::ScanPakSourceFolder(mDir.File("src"), root, links, error));
    const std::string archive = mDir.File("data.qzd");
    ASSERT_TRUE(Pak::WritePakArchive(root, archive, 0, error));
    WindowsFileDriver driver([] { return std::string(); });
    Pak::CreatePakInterface(&driver);
    ASSERT_TRUE(Pak::GetPakInterface()->AddArchive(archive, false));
    // The archive loses its last bytes after it was opened.
    ASSERT_EQ(truncate(archive.c_str(), 500), 0);

    AppLib::XMLParser parser;
    EXPECT_FALSE(parser.OpenFile("cut.xml"));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), u"Unable to read file cut.xml");
    Pak::DestroyPakInterface();
}

// Every prefix of the document, from empty to whole, must let the reading end. The `ASSERT_LT`
// bound turns a reader that never stops into a test failure.
TEST_F(XMLParserTest, EveryTruncationEndsCleanly)
{
    const std::string document = "<?xml version=\"1.0\"?>\n<!-- c -->\n<root a=\"1\" b='2'>\n"
                                 "  <item x=\"&lt;\"/>text &amp; more<![CDATA[<raw>]]>\n</root>\n";
    for (size_t length = 0; length <= document.size(); ++length) {
        // Length 0 writes an empty file; the last pass writes the whole document.
        Open(document.substr(0, length));
        XMLElement item;
        int items = 0;
        while (mParser->NextElement(item))
            ASSERT_LT(++items, 100);
    }
    // Only the last pass, the complete document, is required to read without error.
    EXPECT_FALSE(mParser->HasFailed());
}

} // namespace
