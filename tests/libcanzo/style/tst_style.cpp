/*
 * Checks the table of style values and the CvStyle objects that hold them. The table tests tie an
 * id to its position, its name in files, its value type and its default, so that a moved or
 * renamed row is noticed. The object tests cover the values of one style, the cached raster
 * lengths that depend on spatium, and the comparison with the defaults of a chosen version. The
 * reset tests change the style of a score through its undo stack, where the commands are gathered
 * between beginMacro() and endMacro().
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QMetaEnum>
#include <QPointF>
#include <QSizeF>

#include <functional>

#include "core/canzo.h"
#include "undo/changestyleval.h"
#include "model/masterscore.h"
#include "style/style.h"
#include "undo/undo.h"

namespace tst_style {

using namespace Cv;

// One name as it stands in a file and the id it must lead to. NOSTYLE stands for a name that is
// not found.
struct NameCase {
    const char* xmlName;
    Sid sid;
};

TEST(StyleTable, StyleIdxFindsXmlNamesExactly)
{
    // The name in a file often differs from the name of the id, and the id's own spelling may then
    // be unknown, as with systemTextFontFace. The odd spellings belong to the file format, so
    // correcting one would lose the value when a file is read. Note that "measureNumberPosAbove"
    // leads to mmRestRangePosAbove. Case and blanks count, so "pageWidth " finds nothing.
    const NameCase cases[] = {
        { "Spatium", Sid::spatium },
        { "spatium", Sid::NOSTYLE },
        { "measureNumberOffset", Sid::measureNumberPosAbove },
        { "measureNumberPosAbove", Sid::mmRestRangePosAbove },
        { "measureNumberPosBelow", Sid::measureNumberPosBelow },
        { "mmRestRangePosBelow", Sid::mmRestRangePosBelow },
        { "systemFontFace", Sid::systemTextFontFace },
        { "systemTextFontFace", Sid::NOSTYLE },
        { "systemOffsetType", Sid::systemTextOffsetType },
        { "staffTextOffsetType", Sid::staffTextOffsetType },
        { "pedalListStyle", Sid::pedalLineStyle },
        { "pedalLineStyle", Sid::NOSTYLE },
        { "dontHidStavesInFirstSystm", Sid::dontHideStavesInFirstSystem },
        { "minSpreadSpread", Sid::minStaffSpread },
        { "maxSpreadSpread", Sid::maxStaffSpread },
        { "measureNumberAllStaffs", Sid::measureNumberAllStaves },
        { "tupletOufOfStaff", Sid::tupletOufOfStaff },
        { "hairpinWidth", Sid::hairpinLineWidth },
        { "slurEndWidth", Sid::SlurEndWidth },
        { "SlurEndWidth", Sid::NOSTYLE },
        { "musicalSymbolFont", Sid::MusicalSymbolFont },
        { "tremoloLineWidth", Sid::tremoloStrokeWidth },
        { "tremoloStrokeStyle", Sid::tremoloStyle },
        { "staffFrameBgColor", Sid::staffTextFrameBgColor },
        { "", Sid::NOSTYLE },
        { "pageWidth ", Sid::NOSTYLE },
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(CvStyle::styleIdx(c.xmlName), c.sid) << c.xmlName;
}

TEST(StyleTable, EveryIdHasItsOwnXmlName)
{
    // A new id changes this count, and with it the expected positions and the reset counts further
    // down.
    EXPECT_EQ(int(Sid::STYLES), 1266);
    EXPECT_STREQ(CvStyle::valueName(Sid::NOSTYLE), "no style");
    EXPECT_STREQ(CvStyle::valueName(Sid(0)), "pageWidth");
    EXPECT_STREQ(CvStyle::valueName(Sid(1265)), "defaultsVersion");
    for (int i = 0; i < int(Sid::STYLES); ++i) {
        // The table is indexed by id, so row i has to hold id i.
        EXPECT_EQ(styleRows[i].sid, Sid(i));
        // Going from id to name and back also proves that the names are unique: if two rows shared
        // one, at least one of them would come back as the other id.
        EXPECT_EQ(CvStyle::styleIdx(CvStyle::valueName(Sid(i))), Sid(i)) << i;
    }
}

TEST(StyleTable, GroupBoundaries)
{
    // The ids stand at or next to the borders of groups, such as pageTwosided at 9 and
    // staffUpperBorder at 10. An id inserted or lost shifts those after it, and the first failing
    // pair shows in which group it happened.
    const std::pair<Sid, int> cases[] = {
        { Sid::pageWidth, 0 }, { Sid::pageTwosided, 9 }, { Sid::staffUpperBorder, 10 },
        { Sid::lyricsPlacement, 26 }, { Sid::lyricsEvenFrameBgColor, 69 },
        { Sid::figuredBassFontFamily, 70 }, { Sid::systemFrameDistance, 75 },
        { Sid::clefLeftMargin, 99 }, { Sid::stemWidth, 114 }, { Sid::hairpinPlacement, 149 },
        { Sid::hairpinLineLineStyle, 176 }, { Sid::pedalPlacement, 177 }, { Sid::trillPlacement, 197 },
        { Sid::harmonyFretDist, 203 }, { Sid::capoPosition, 275 }, { Sid::showPageNumber, 291 },
        { Sid::smallNoteMag, 299 }, { Sid::useStandardNoteNames, 310 }, { Sid::concertPitch, 326 },
        { Sid::ArpeggioNoteDistance, 341 }, { Sid::showHeader, 353 }, { Sid::voltaPosAbove, 371 },
        { Sid::ottava8VAPlacement, 389 }, { Sid::tabClef, 439 }, { Sid::tupletMaxSlope, 449 },
        { Sid::barreLineWidth, 476 }, { Sid::spatium, 481 }, { Sid::textLinePlacement, 488 },
        { Sid::jumpPosAbove, 507 }, { Sid::titleFontFace, 526 }, { Sid::fingeringFontFace, 586 },
        { Sid::longInstrumentFontFace, 642 }, { Sid::dynamicsFontFace, 684 }, { Sid::tempoFontFace, 712 },
        { Sid::measureNumberFontFace, 745 }, { Sid::measureNumberPosAbove, 751 },
        { Sid::mmRestRangePosAbove, 770 }, { Sid::translatorFontFace, 782 },
        { Sid::systemTextFontFace, 796 }, { Sid::rehearsalMarkFontFace, 832 }, { Sid::frameFontFace, 877 },
        { Sid::glissandoFontFace, 906 }, { Sid::headerFontFace, 938 }, { Sid::footerAlign, 958 },
        { Sid::instrumentChangeFontFace, 966 }, { Sid::figuredBassFontFace, 1002 },
        { Sid::user1Name, 1008 }, { Sid::user12FrameBgColor, 1199 }, { Sid::letRingFontFace, 1200 },
        { Sid::palmMuteEndHookType, 1243 }, { Sid::fermataPosAbove, 1244 },
        { Sid::autoplaceEnabled, 1263 }, { Sid::defaultsVersion, 1265 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(int(c.first), c.second) << CvStyle::valueName(c.first);
}

TEST(StyleTable, ValueTypesFollowTheDefaults)
{
    // The type follows from the stored default. The id spatium is itself a plain double, while
    // lengths measured in it, such as stemWidth, have the type Cv::Spatium.
    const std::pair<Sid, const char*> cases[] = {
        { Sid::stemWidth, "Cv::Spatium" }, { Sid::spatium, "double" },
        { Sid::tupletDirection, "Cv::Direction" }, { Sid::footerAlign, "Cv::Align" },
        { Sid::timesigScale, "QSizeF" }, { Sid::lyricsPosAbove, "QPointF" },
        { Sid::pageTwosided, "bool" }, { Sid::measureNumberInterval, "int" },
        { Sid::evenFooterC, "QString" }, { Sid::titleFrameFgColor, "QColor" },
        { Sid::dividerLeftX, "double" }, { Sid::rehearsalMarkFrameWidth, "double" },
        { Sid::user5Name, "QString" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CvStyle::valueType(c.first), c.second) << CvStyle::valueName(c.first);
}

TEST(StyleTable, Defaults)
{
    // Page lengths are kept in inches, so the factor 25.4 turns them into millimetres. The page is
    // A4, 210 by 297, and a printable width of 180 leaves 30 for the side margins.
    EXPECT_DOUBLE_EQ(CvStyle::defaultValue(Sid::pageWidth).toDouble() * 25.4, 210.0);
    EXPECT_DOUBLE_EQ(CvStyle::defaultValue(Sid::pageHeight).toDouble() * 25.4, 297.0);
    EXPECT_DOUBLE_EQ(CvStyle::defaultValue(Sid::pagePrintableWidth).toDouble() * 25.4, 180.0);
    EXPECT_DOUBLE_EQ(CvStyle::defaultValue(Sid::pageOddBottomMargin).toDouble() * 25.4, 15.0);
    EXPECT_DOUBLE_EQ(CvStyle::defaultValue(Sid::spatium).toDouble(), 24.8);
    EXPECT_EQ(CvStyle::defaultValue(Sid::stemWidth).value<Spatium>(), Spatium(0.11));
    EXPECT_EQ(CvStyle::defaultValue(Sid::pedalHookHeight).value<Spatium>(), Spatium(-1.2));
    // An Align value joins a horizontal and a vertical flag, so both parts are needed for
    // equality.
    EXPECT_EQ(CvStyle::defaultValue(Sid::footerAlign).value<Align>(), Align::CENTER | Align::BOTTOM);
    EXPECT_EQ(CvStyle::defaultValue(Sid::lyricsMelismaAlign).value<Align>(), Align::LEFT | Align::BASELINE);
    EXPECT_EQ(CvStyle::defaultValue(Sid::ottavaTextAlign).value<Align>(), Align::LEFT | Align::VCENTER);
    EXPECT_EQ(CvStyle::defaultValue(Sid::tupletDirection).value<Direction>(), Direction::AUTO);
    EXPECT_EQ(CvStyle::defaultValue(Sid::timesigScale).toSizeF(), QSizeF(1.0, 1.0));
    EXPECT_EQ(CvStyle::defaultValue(Sid::subTitleOffset).toPointF(), QPointF(0.0, 10.0));
    EXPECT_EQ(CvStyle::defaultValue(Sid::titleFrameFgColor).value<QColor>(), QColor(0, 0, 0, 255));
    EXPECT_EQ(CvStyle::defaultValue(Sid::titleFrameBgColor).value<QColor>(), QColor(255, 255, 255, 0));
    EXPECT_EQ(CvStyle::defaultValue(Sid::stringNumberFrameType).toInt(), 2);
    EXPECT_EQ(CvStyle::defaultValue(Sid::ottava8VBnoText).toString(), "<sym>ottava</sym>");
    EXPECT_EQ(CvStyle::defaultValue(Sid::evenFooterC).toString(), "$:copyright:");
    EXPECT_EQ(CvStyle::defaultValue(Sid::MusicalSymbolFont).toString(), "Orvane");
    EXPECT_EQ(CvStyle::defaultValue(Sid::defaultsVersion).toInt(), 302);
    EXPECT_EQ(CvStyle::defaultValue(Sid::evenHeaderC).toString(), QString());
    // An invalid QVariant would also convert to an empty string, so the line above cannot tell the
    // two apart. This one shows that a string is really stored.
    EXPECT_TRUE(CvStyle::defaultValue(Sid::evenHeaderC).isValid());
}

TEST(StyleTable, SidIsKnownToTheMetaObjectSystem)
{
    const QMetaEnum me = QMetaEnum::fromType<Sid>();
    ASSERT_TRUE(me.isValid());
    EXPECT_TRUE(me.isScoped());
    // For an unknown key Qt returns -1, so the flag tells whether the key was found.
    bool ok = false;
    EXPECT_EQ(me.keyToValue("stemWidth", &ok), 114);
    EXPECT_TRUE(ok);
    EXPECT_STREQ(me.valueToKey(481), "spatium");
    // The meta object knows the names of the enum, not those used in files. In files this same id
    // is called "measureNumberPosAbove".
    EXPECT_STREQ(me.valueToKey(int(Sid::mmRestRangePosAbove)), "mmRestRangePosAbove");
    EXPECT_EQ(me.keyToValue("NOSTYLE"), -1);
}

TEST(StyleObject, NewStyleHoldsEveryDefault)
{
    const CvStyle s;
    EXPECT_EQ(s.defaultStyleVersion(), 302);
    EXPECT_FALSE(s.customChordList());
    // A new style already has a chord list object, but its content has not been loaded yet.
    EXPECT_FALSE(s.chordList()->loaded());
    for (int i = 0; i < int(Sid::STYLES); ++i) {
        const Sid idx = Sid(i);
        // The type is compared as well, because isDefault() accepts a number of another type with
        // the same value and would not notice the difference.
        EXPECT_EQ(s.value(idx).userType(), CvStyle::defaultValue(idx).userType()) << i;
        EXPECT_TRUE(s.isDefault(idx)) << CvStyle::valueName(idx);
    }
}

TEST(StyleObject, RasterCacheFollowsSpatiumAndValues)
{
    CvStyle s;
    // This fills the cache that pvalue() reads. A cached length is the value in spatium units
    // times spatium, so the stem width is 0.11 * 24.8 = 2.728. Negative lengths keep their sign.
    s.precomputeValues();
    EXPECT_DOUBLE_EQ(s.pvalue(Sid::stemWidth), 0.11 * 24.8);
    EXPECT_DOUBLE_EQ(s.pvalue(Sid::pedalHookHeight), -1.2 * 24.8);

    // Setting spatium renews the cached lengths without another call to precomputeValues(). At
    // 49.6 the upper border becomes 7.0 * 49.6 = 347.2.
    s.set(Sid::spatium, 49.6);
    EXPECT_DOUBLE_EQ(s.pvalue(Sid::stemWidth), 0.11 * 49.6);
    EXPECT_DOUBLE_EQ(s.pvalue(Sid::staffUpperBorder), 7.0 * 49.6);

    s.set(Sid::spatium, 24.8);
    // Setting a single length renews its own cache entry, here to 0.2 * 24.8 = 4.96.
    s.set(Sid::stemWidth, QVariant::fromValue(Spatium(0.2)));
    EXPECT_DOUBLE_EQ(s.pvalue(Sid::stemWidth), 0.2 * 24.8);

    // A plain number in a Spatium id is kept as it is, but has no raster length.
    s.set(Sid::stemWidth, 0.3);
    EXPECT_EQ(s.value(Sid::stemWidth).userType(), int(QMetaType::Double));
    // The 4.96 cached before must not survive, so the entry goes to zero. The full computation
    // below has to come to the same result.
    EXPECT_EQ(s.pvalue(Sid::stemWidth), 0.0);
    s.precomputeValues();
    EXPECT_EQ(s.pvalue(Sid::stemWidth), 0.0);

    // A copy takes the cache along.
    s.set(Sid::spatium, 30.0);
    const CvStyle copy(s);
    EXPECT_DOUBLE_EQ(copy.pvalue(Sid::beamWidth), 0.5 * 30.0);
    CvStyle assigned;
    assigned = s;
    EXPECT_DOUBLE_EQ(assigned.pvalue(Sid::beamWidth), 0.5 * 30.0);
}

TEST(StyleObject, IsDefaultComparesKindsStrictlyButNumbersByValue)
{
    CvStyle s;
    s.set(Sid::pageTwosided, 1);          // an int where a bool is kept
    // The int 1 equals the default true, and in the same way 5.0 below equals an int 5. A value
    // read in a neighbouring number type therefore still counts as the default.
    EXPECT_TRUE(s.isDefault(Sid::pageTwosided));
    s.set(Sid::measureNumberInterval, 5.0);
    EXPECT_TRUE(s.isDefault(Sid::measureNumberInterval));
    s.set(Sid::stemWidth, 0.11);          // a double never equals a Spatium
    EXPECT_FALSE(s.isDefault(Sid::stemWidth));
    s.set(Sid::stemWidth, QVariant::fromValue(Spatium(0.11)));
    EXPECT_TRUE(s.isDefault(Sid::stemWidth));
    s.set(Sid::footerAlign, QVariant::fromValue(Align::CENTER));
    EXPECT_FALSE(s.isDefault(Sid::footerAlign));
    s.set(Sid::tupletDirection, QVariant::fromValue(Direction::UP));
    EXPECT_FALSE(s.isDefault(Sid::tupletDirection));
    s.set(Sid::titleFrameBgColor, QColor(255, 255, 255, 0));
    // The colour was set explicitly and still counts as default. The comparison looks at the value
    // and not at whether someone has set it.
    EXPECT_TRUE(s.isDefault(Sid::titleFrameBgColor));
    s.set(Sid::titleFrameBgColor, QColor(255, 255, 255, 255));
    // The two whites differ in alpha alone, and that is enough to make them unequal.
    EXPECT_FALSE(s.isDefault(Sid::titleFrameBgColor));

    // An empty value reads as the shared empty value.
    s.set(Sid::lastSystemFillLimit, QVariant());
    EXPECT_FALSE(s.value(Sid::lastSystemFillLimit).isValid());
    EXPECT_EQ(s.value(Sid::lastSystemFillLimit).toDouble(), 0.0);
    // Storing an empty QVariant is not a way back to the default. The value converts to 0.0, yet
    // it counts as changed.
    EXPECT_FALSE(s.isDefault(Sid::lastSystemFillLimit));
}

TEST(StyleObject, DefaultsOfOlderVersions)
{
    CvStyle s;
    // This changes what isDefault() compares with and leaves the values alone. The stem width is
    // still 0.11, which is no longer the default because version 301 has 0.13.
    s.setDefaultStyleVersion(301);
    EXPECT_FALSE(s.isDefault(Sid::stemWidth));
    s.set(Sid::stemWidth, QVariant::fromValue(Spatium(0.13)));
    EXPECT_TRUE(s.isDefault(Sid::stemWidth));

    // The function returns a reference to a style kept for that version, and the last line of this
    // test checks that a second call gives the same object. Callers share it.
    const CvStyle& v301 = CvStyle::resolveStyleDefaults(301);
    EXPECT_NEAR(v301.value(Sid::spatium).toDouble(), 25.000015748031498, 1e-9);
    EXPECT_EQ(v301.value(Sid::doubleBarDistance).value<Spatium>(), Spatium(0.56));
    EXPECT_EQ(v301.value(Sid::MusicalSymbolFont).toString(), "Emmentaler");
    EXPECT_EQ(v301.value(Sid::defaultFramePadding).toDouble(), 0.2);
    EXPECT_EQ(v301.value(Sid::measureNumberAlign).value<Align>(), Align::HCENTER | Align::BASELINE);

    const CvStyle& v206 = CvStyle::resolveStyleDefaults(206);
    EXPECT_EQ(v206.value(Sid::doubleBarDistance).value<Spatium>(), Spatium(0.46));
    EXPECT_EQ(v206.value(Sid::staffTextPosAbove).toPointF(), QPointF(0.0, -4.0));
    EXPECT_EQ(v206.value(Sid::titleFramePadding).toDouble(), 0.5);
    EXPECT_EQ(v206.value(Sid::titleFrameWidth).toDouble(), 0.2);
    EXPECT_EQ(v206.value(Sid::titleFrameRound).toInt(), 25);

    const CvStyle& v114 = CvStyle::resolveStyleDefaults(114);
    EXPECT_EQ(v114.value(Sid::chordStyle).toString(), "custom");
    EXPECT_EQ(v114.value(Sid::chordDescriptionFile).toString(), "stdchords.xml");
    EXPECT_TRUE(v114.value(Sid::chordsXmlFile).toBool());
    EXPECT_EQ(v114.value(Sid::titleFramePadding).toDouble(), 0.2);
    EXPECT_EQ(v114.value(Sid::keySigNaturals).toInt(), 1);

    EXPECT_EQ(&CvStyle::resolveStyleDefaults(302), &Canzo::_baseStyle);
    // A version without defaults of its own, here 0, gets the base style, just as the current
    // version 302 does.
    EXPECT_EQ(&CvStyle::resolveStyleDefaults(0), &Canzo::_baseStyle);
    EXPECT_EQ(&CvStyle::resolveStyleDefaults(301), &v301);
}

TEST(StyleObject, ApplyNewDefaultsMovesOnlyValuesAtTheOldDefaults)
{
    CvStyle s;
    s.set(Sid::stemWidth, QVariant::fromValue(Spatium(0.13)));       // at the 3.01 default
    s.set(Sid::beamWidth, QVariant::fromValue(Spatium(0.7)));        // changed by the user
    // The second argument names the version whose defaults count as untouched, and it stays in the
    // style as its version. The stem width equals the 0.13 of that version and moves to 0.11,
    // while the beam width matches no old default and is kept.
    s.applyNewDefaults(Canzo::_baseStyle, 301);
    EXPECT_EQ(s.defaultStyleVersion(), 301);
    EXPECT_EQ(s.value(Sid::stemWidth).value<Spatium>(), Spatium(0.11));
    EXPECT_EQ(s.value(Sid::beamWidth).value<Spatium>(), Spatium(0.7));
    // The 3.01 defaults' page width differs; the value at the current default is not one of them.
    EXPECT_DOUBLE_EQ(s.value(Sid::pageWidth).toDouble(), CvStyle::defaultValue(Sid::pageWidth).toDouble());
}

TEST(StyleObject, PageStyles)
{
    const std::set<Sid> p = pageStyles();
    // The reset counts below build on this number: 11 for the page styles alone and 1266 - 11 =
    // 1255 for everything else.
    EXPECT_EQ(p.size(), 11u);
    EXPECT_EQ(p.count(Sid::spatium), 1u);
    EXPECT_EQ(p.count(Sid::pageTwosided), 1u);
    EXPECT_EQ(p.count(Sid::concertPitch), 0u);
}

TEST(StyleObject, AlignTextForm)
{
    EXPECT_EQ(alignToString(Align::LEFT | Align::BASELINE), "left,baseline");
    EXPECT_EQ(alignToString(Align::RIGHT | Align::TOP), "right,top");
    // The value 14 joins horizontal centre 2, bottom 4 and vertical centre 8, as the 6 and 10 in
    // the table below show. With both vertical flags set, the result depends on which one a writer
    // tests first.
    EXPECT_EQ(alignToStyleString(Align(14)), "center,center");   // in style files VCENTER wins over BOTTOM
    EXPECT_EQ(alignToStyleString(Align::LEFT | Align::BASELINE), "left,baseline");
    EXPECT_EQ(alignToString(Align(14)), "center,bottom");        // elsewhere BOTTOM wins
    EXPECT_EQ(alignToString(Align::HCENTER | Align::BOTTOM), "center,bottom");
    const std::pair<const char*, int> ok[] = {
        { "right,baseline", 17 }, { "center,center", 10 }, { "left,top", 0 }, { "center,bottom", 6 },
    };
    for (const auto& c : ok) {
        // The variable starts with a value that none of the rows expects, so a parser that
        // returned true without writing would be caught.
        Align a = Align::RIGHT;
        EXPECT_TRUE(alignFromString(c.first, a)) << c.first;
        EXPECT_EQ(int(a), c.second) << c.first;
    }
    // The text must be exactly two known words in lower case with one comma and no blank. On
    // failure the output keeps its old value, so a caller can preset a fallback.
    for (const char* bad : { "right, baseline", "Right,baseline", "right", "right,baseline,", "", "middle,top" }) {
        Align a = Align::RIGHT;
        EXPECT_FALSE(alignFromString(bad, a)) << bad;
        EXPECT_EQ(a, Align::RIGHT) << bad;
    }
}

TEST(StyleReset, EachResetIdIsOneUndoableCommand)
{
    MasterScore score;
    UndoStack* stack = score.undoStack();
    // The set means opposite things in the two functions. resetStyles() resets the ids in it, and
    // resetAllStyles() leaves them out.
    const std::pair<std::function<void()>, int> cases[] = {
        { [&] { CvStyle::resetStyles(&score, {}); }, 0 },
        { [&] { CvStyle::resetStyles(&score, pageStyles()); }, 11 },
        { [&] { CvStyle::resetAllStyles(&score); }, 1266 },
        { [&] { CvStyle::resetAllStyles(&score, pageStyles()); }, 1255 },
    };
    for (const auto& c : cases) {
        stack->beginMacro(&score);
        c.first();
        // The count is read while the macro is still open, since current() is the macro being
        // filled.
        EXPECT_EQ(stack->current()->childCount(), c.second);
        stack->endMacro(false);
    }
}

TEST(StyleReset, ResetTakesDefaultStyleValuesAndUndoes)
{
    MasterScore score;
    CvStyle& s = score.style();
    s.set(Sid::stemWidth, QVariant::fromValue(Spatium(0.3)));
    // Spatium is changed too, because the cached stem width depends on both values, and the reset
    // has to bring the two back together.
    s.set(Sid::spatium, 30.0);
    s.set(Sid::measureNumberInterval, 9);
    UndoStack* stack = score.undoStack();

    stack->beginMacro(&score);
    CvStyle::resetStyles(&score, { Sid::measureNumberInterval, Sid::stemWidth, Sid::spatium });
    // The macro is kept on the stack, as the undo() and redo() further down rely on it.
    stack->endMacro(false);
    EXPECT_TRUE(s.isDefault(Sid::stemWidth));
    EXPECT_TRUE(s.isDefault(Sid::measureNumberInterval));
    // The reset takes its values from Canzo::_defaultStyle, so that is the one compared here and
    // not the built-in default.
    EXPECT_DOUBLE_EQ(s.value(Sid::spatium).toDouble(), Canzo::_defaultStyle.value(Sid::spatium).toDouble());
    EXPECT_DOUBLE_EQ(s.pvalue(Sid::stemWidth), 0.11 * s.value(Sid::spatium).toDouble());

    stack->undo();
    EXPECT_EQ(s.value(Sid::stemWidth).value<Spatium>(), Spatium(0.3));
    EXPECT_EQ(s.value(Sid::measureNumberInterval).toInt(), 9);
    // Undoing restores the cached length along with the values, here to 0.3 * 30.0 = 9.
    EXPECT_DOUBLE_EQ(s.pvalue(Sid::stemWidth), 0.3 * 30.0);
    stack->redo();
    EXPECT_TRUE(s.isDefault(Sid::stemWidth));
}

TEST(StyleReset, ChangingDefaultsVersionSetsTheVersionCompared)
{
    MasterScore score;
    CvStyle& s = score.style();
    UndoStack* stack = score.undoStack();
    stack->beginMacro(&score);
    // For this id the command sets two things, the stored value and the version that isDefault()
    // compares with, and undoing brings the version back to 302.
    score.undo(new ChangeStyleVal(&score, Sid::defaultsVersion, 301));
    stack->endMacro(false);
    EXPECT_EQ(s.defaultStyleVersion(), 301);
    EXPECT_EQ(s.value(Sid::defaultsVersion).toInt(), 301);
    stack->undo();
    EXPECT_EQ(s.defaultStyleVersion(), 302);

    // the plain set leaves the version compared against alone
    s.set(Sid::defaultsVersion, 206);
    EXPECT_EQ(s.defaultStyleVersion(), 302);
}

}  // namespace tst_style
