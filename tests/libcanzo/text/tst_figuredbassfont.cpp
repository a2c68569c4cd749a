// The figured-bass font description: the built-in file, user files and
// the characters the figures are drawn with.

#include <gtest/gtest.h>

#include <QFile>
#include <QRawFont>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "text/figuredbass.h"
#include "text/figuredbassfont.h"

namespace tst_figuredbassfont {

using namespace Cv;
using Mod = FiguredBassItem::Modifier;

// Checks the list of font descriptions that FiguredBass keeps in static state. A null path
// restarts the list with the built-in description, while a named file appends its fonts, and the
// tests read the result back by index or through the drawing font. Because the list outlives each
// test, it is reloaded in TearDown; otherwise fonts of one test would change the counts in the
// next.
class FiguredBassFontTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Set before init, so that initialization already runs in test mode.
        Canzo::testMode = true;
        Canzo::init();
    }
    // the built-in list again for the suites that follow
    void TearDown() override { FiguredBass::readConfigFile(QString()); }

    QString writeFile(const QString& name, const QString& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        // The local QFile closes on return, so the text is on disk before the caller passes the
        // path on.
        return path;
    }

    // One directory per test; it is removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(FiguredBassFontTest, builtInDescription)
{
    EXPECT_EQ(FiguredBass::fontNames(), QStringList { "Cantovia Figured Bass" });
    // A marker value: it shows whether a call wrote to its output or left it alone.
    QString family("unset");
    QString name;
    double pitch = 0.0;
    double lineHeight = 0.0;
    ASSERT_TRUE(FiguredBass::fontData(0, &family, &name, &pitch, &lineHeight));
    EXPECT_EQ(family, "FreeSerif");
    EXPECT_EQ(name, "Cantovia Figured Bass");
    EXPECT_EQ(pitch, 8.0);
    EXPECT_EQ(lineHeight, 1.0);
    family = "unset";
    // With one font, 0 is the only valid index. An index past the end or below zero returns false
    // and must leave the output untouched, which the marker proves.
    EXPECT_FALSE(FiguredBass::fontData(1, &family));
    EXPECT_FALSE(FiguredBass::fontData(-1, &family));
    EXPECT_EQ(family, "unset");

    // characters outside the BMP are kept whole
    const FiguredBassFont& f = FiguredBass::drawingFont();
    // Such a character takes two QChars. Comparing code points shows that the pair is complete;
    // half of it would give another value.
    EXPECT_EQ(f.accidentals[int(Mod::DOUBLEFLAT)].toUcs4(), QVector<uint> { 0x1D12B });
    EXPECT_EQ(f.accidentals[int(Mod::DOUBLESHARP)].toUcs4(), QVector<uint> { 0x1D12A });
    EXPECT_EQ(f.accidentals[int(Mod::FLAT)], QString(QChar(0x266D)));
    EXPECT_EQ(f.accidentals[0], " ");
    EXPECT_EQ(f.parentheses[0], " ");
    // The indexes are style, digit and form, in that order.
    EXPECT_EQ(f.digits[1][7][0], "7");
    EXPECT_TRUE(f.digits[0][5][3].isEmpty());   // no slashed glyphs

    // the record used without a description holds the same characters
    const FiguredBassFont b = FiguredBassFont::builtIn();
    EXPECT_EQ(b.family, f.family);
    for (int i = 0; i < int(Mod::NUM_OF); ++i) {
        EXPECT_EQ(b.accidentals[i], f.accidentals[i]) << i;
    }
    for (int i = 0; i < int(FiguredBassItem::Parenthesis::NUM_OF); ++i) {
        EXPECT_EQ(b.parentheses[i], f.parentheses[i]) << i;
    }
    for (int s = 0; s < FiguredBassFont::STYLES; ++s) {
        for (int d = 0; d < FiguredBassFont::DIGITS; ++d) {
            for (int form = 0; form < FiguredBassFont::FORMS; ++form) {
                // The message prints the three indexes without separators: 153 means style 1,
                // digit 5, form 3.
                EXPECT_EQ(b.digits[s][d][form], f.digits[s][d][form]) << s << d << form;
            }
        }
    }
}

TEST_F(FiguredBassFontTest, everyCharacterIsInTheFamily)
{
    QFile file(":/fonts/FreeSerif.ttf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Loaded from the font's own bytes, so no fallback font of the system can stand in for a
    // missing character. The size has no effect on coverage.
    const QRawFont raw(file.readAll(), 12.0);
    ASSERT_TRUE(raw.isValid());
    const FiguredBassFont& f = FiguredBass::drawingFont();
    QStringList chars;
    for (const QString& c : f.accidentals) {
        chars << c;
    }
    for (const QString& c : f.parentheses) {
        chars << c;
    }
    for (const auto& style : f.digits) {
        for (const auto& digit : style) {
            for (const QString& c : digit) {
                chars << c;
            }
        }
    }
    // Empty strings, such as digit forms without a glyph, have no code points and pass without a
    // check.
    for (const QString& c : chars) {
        // Goes by code point, not by QChar, since a lone surrogate is no character a font could
        // contain.
        for (uint ucs4 : c.toUcs4()) {
            EXPECT_TRUE(raw.supportsCharacter(ucs4)) << std::hex << ucs4;
        }
    }
}

TEST_F(FiguredBassFontTest, userFilesAppendAndBadOnesFail)
{
    const QString good = writeFile("good.xml", "<cantoVia><font><family>FreeSans</family>"
                                               "<displayName>Plain</displayName><flat>b</flat>"
                                               "<digit value=\"3\"><slashed>x</slashed></digit>"
                                               "</font></cantoVia>");
    EXPECT_TRUE(FiguredBass::readConfigFile(good));
    EXPECT_EQ(FiguredBass::fontNames(), (QStringList { "Cantovia Figured Bass", "Plain" }));
    // Loading a second font does not switch the drawing font; the built-in one stays in use.
    EXPECT_EQ(FiguredBass::drawingFont().family, "FreeSerif");

    // a digit out of range fails; fonts before it stay
    const QString bad = writeFile("bad.xml", "<cantoVia><font><displayName>A</displayName></font>"
                                             "<font><digit value=\"10\"><simple>1</simple></digit></font>"
                                             "</cantoVia>");
    EXPECT_FALSE(FiguredBass::readConfigFile(bad));
    // Three are the built-in font, "Plain" and "A". The failure stops at the second font of the
    // bad file and does not take back the first.
    EXPECT_EQ(FiguredBass::fontNames().size(), 3);

    // An unknown tag inside a font makes the load fail; it is not skipped.
    const QString unknown = writeFile("unknown.xml", "<cantoVia><font><colour>red</colour></font></cantoVia>");
    EXPECT_FALSE(FiguredBass::readConfigFile(unknown));
    const QString noRoot = writeFile("noroot.xml", "<other><font/></other>");
    EXPECT_FALSE(FiguredBass::readConfigFile(noRoot));

    // Emptied first, so the message checked below must come from this call. The directory differs
    // from run to run, hence the separate checks for the start and the file name.
    Canzo::lastError.clear();
    EXPECT_FALSE(FiguredBass::readConfigFile(dir.filePath("missing.xml")));
    EXPECT_TRUE(Canzo::lastError.startsWith("Cannot open figured bass description:\n"));
    EXPECT_TRUE(Canzo::lastError.contains("missing.xml"));

    // the built-in file again: the list starts afresh
    EXPECT_TRUE(FiguredBass::readConfigFile(QString()));
    EXPECT_EQ(FiguredBass::fontNames().size(), 1);
}

}  // namespace tst_figuredbassfont
