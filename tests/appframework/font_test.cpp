/*
 * Tests what the Font base class provides to subclasses that set only metrics or only StringWidth,
 * and the process-wide tables of named images and integers. PlainFont writes the protected ascent,
 * height and line-spacing offset directly. CodeWidthFont makes a string's width the sum of its
 * character codes, so widths derived from StringWidth can be checked. The table tests count
 * references on ImageRefData objects to show which ImageRefs each table entry holds.
 */
#include "appframework/font.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::Font;

// The base with its metrics settable, measuring nothing of its own.
class PlainFont : public Font {
public:
    PlainFont() = default;
    PlainFont(int ascent, int height, int lineSpacingOffset)
    {
        mAscent = ascent;
        mHeight = height;
        mLineSpacingOffset = lineSpacingOffset;
    }
    // Copy-constructs, so the duplicate keeps the metrics.
    Font* Duplicate() override { return new PlainFont(*this); }
};

// Measures every character by its code, to show what the base derives from
// StringWidth.
class CodeWidthFont : public Font {
public:
    int StringWidth(const std::u16string& text) override
    {
        int width = 0;
        for (const char16_t c : text)
            width += c;
        return width;
    }
    Font* Duplicate() override { return new CodeWidthFont(*this); }
};

TEST(FontTest, DefaultFontMeasuresNothing)
{
    PlainFont font;
    EXPECT_EQ(font.GetAscent(), 0);
    EXPECT_EQ(font.GetAscentPadding(), 0);
    EXPECT_EQ(font.GetDescent(), 0);
    EXPECT_EQ(font.GetLineSpacing(), 0);
    EXPECT_EQ(font.StringWidth(u"any text"), 0);
    EXPECT_EQ(font.CharWidth(u'W'), 0);
}

TEST(FontTest, DescentAndLineSpacingFollowFromTheMetrics)
{
    PlainFont font(20, 26, 4);
    // Descent is height minus ascent, 26 - 20 = 6. Line spacing is height plus the offset, 26 + 4
    // = 30, and after the change 26 - 2 = 24.
    EXPECT_EQ(font.GetDescent(), 6);
    EXPECT_EQ(font.GetLineSpacing(), 30);
    font.SetLineSpacingOffset(-2);
    EXPECT_EQ(font.GetLineSpacingOffset(), -2);
    EXPECT_EQ(font.GetLineSpacing(), 24);

    std::unique_ptr<Font> copy(font.Duplicate());
    EXPECT_EQ(copy->GetAscent(), 20);
    EXPECT_EQ(copy->GetLineSpacing(), 24);
}

TEST(FontTest, CharacterWidthsComeFromStringWidthAndIgnoreThePreviousCharacter)
{
    CodeWidthFont font;
    EXPECT_EQ(font.CharWidth(u'A'), 65);
    for (const char16_t previous : { u'\0', u'A', u'V', u'\u0400' })
        EXPECT_EQ(font.CharWidthKern(u'V', previous), 86) << static_cast<int>(previous);
}

TEST(FontTest, BaseDrawsNothingInARectangle)
{
    PlainFont font(10, 12, 0);
    Rect result(1, 2, 3, 4);
    // The result is preset to non-zero values to show that the call overwrites it with an empty
    // rectangle; the device is null because the base draws nothing.
    font.DrawStringInRect(result, nullptr, u"text", Rect(0, 0, 100, 100), Color(), Rect(), true, true, true);
    EXPECT_EQ(result.x, 0);
    EXPECT_EQ(result.y, 0);
    EXPECT_EQ(result.width, 0);
    EXPECT_EQ(result.height, 0);
}

// The tables are process-wide: each test clears the images it stored.
class NamedTablesTest : public ::testing::Test {
protected:
    // Runs before first and second are destroyed, so the tables give up their references while the
    // counted objects still exist.
    ~NamedTablesTest() override { AppLib::ClearNamedImages(); }

    ImageRefData first;
    ImageRefData second;
};

TEST_F(NamedTablesTest, UnknownNamesAreAddedEmpty)
{
    const ImageRef missing = AppLib::GetNamedImage("never set");
    EXPECT_EQ(missing.Get(), nullptr);
    // The entry made for the name holds nothing until an image is stored.
    AppLib::SetNamedImage("never set", ImageRef(&first));
    EXPECT_EQ(first.mRefCount, 1);
    EXPECT_EQ(AppLib::GetNamedInt("never set either"), 0);
    AppLib::SetNamedInt("never set either", 3);
    EXPECT_EQ(AppLib::GetNamedInt("never set either"), 3);
}

TEST_F(NamedTablesTest, ATableEntryHoldsOneReferenceToTheLastImageStored)
{
    {
        ImageRef a(&first);
        ImageRef b(&second);
        AppLib::SetNamedImage("heart", a);
        AppLib::SetNamedImage("heart", b);
    }
    // Storing b released the table's reference to first. Both a and b have left scope, so only the
    // table still holds second.
    EXPECT_EQ(first.mRefCount, 0);
    EXPECT_EQ(second.mRefCount, 1);
    {
        const ImageRef heart = AppLib::GetNamedImage("heart");
        EXPECT_EQ(second.mRefCount, 2);
    }
    EXPECT_EQ(second.mRefCount, 1);
    // Names are compared with case.
    const ImageRef other = AppLib::GetNamedImage("HEART");
    // The differently cased name gets its own empty entry and takes no reference.
    EXPECT_EQ(second.mRefCount, 1);
}

TEST_F(NamedTablesTest, ClearingReleasesTheImagesButKeepsTheIntegers)
{
    AppLib::SetNamedImage("a", ImageRef(&first));
    AppLib::SetNamedInt("a", -7);
    AppLib::ClearNamedImages();
    EXPECT_EQ(first.mRefCount, 0);
    // Looking the name up again after the clear takes no reference to first.
    const ImageRef again = AppLib::GetNamedImage("a");
    EXPECT_EQ(first.mRefCount, 0);
    EXPECT_EQ(AppLib::GetNamedInt("a"), -7);
}

} // namespace
