// The part records and the log that both MusicXML reader passes share.

#include <gtest/gtest.h>

#include <QStringList>

#include "lyricnumberhandler.h"
#include "musicxmlinstrument.h"
#include "musicxmlpart.h"
#include "mxmllogger.h"
#include "mxmlreader.h"

namespace tst_mxmlrecords {

using namespace Cv;

// Measures are indexed from 0 in the order they were added. An index outside the list gives an
// invalid Fraction rather than a zero one, so callers have to test isValid().
TEST(MxmlPartRecord, MeasureDurationsOutsideTheListAreInvalid)
{
    MusicXmlPart part("P1", "Flute");
    EXPECT_FALSE(part.measureDuration(0).isValid());
    part.addMeasureNumberAndDuration("1", Fraction(3, 4));
    part.addMeasureNumberAndDuration("2a", Fraction(2, 8));
    EXPECT_EQ(part.nMeasures(), 2);
    // Fractions compare by value, so 2/8 equals 1/4 here. Only the denominator check that follows
    // shows that the duration is kept as written, unreduced.
    EXPECT_EQ(part.measureDuration(1), Fraction(1, 4));
    EXPECT_EQ(part.measureDuration(1).denominator(), 8);
    for (int i : { -1, 2, 1000 }) {
        EXPECT_FALSE(part.measureDuration(i).isValid()) << i;
    }
    // The staff count only grows: 2 after 3 leaves 3.
    part.setMaxStaff(3);
    part.setMaxStaff(2);
    EXPECT_EQ(part.maxStaff(), 3);
    // The bracketed numbers are ticks, 480 to a quarter: 3/4 is 3 * 480 = 1440, and 2/8 is one
    // quarter, 480.
    EXPECT_EQ(part.toString(), "part id 'P1' name 'Flute' print 1 abbr '' print 1 maxStaff 3\n"
                               "measure 1 duration 3/4 (1440)measure 2a duration 2/8 (480)");
}

TEST(MxmlPartRecord, OctaveShiftsAreRunningSumsPerStaff)
{
    MusicXmlPart part;
    part.addOctaveShift(0, 1, Fraction(1, 1));
    part.addOctaveShift(0, -1, Fraction(2, 1));
    // two shifts at one time add up
    part.addOctaveShift(1, -1, Fraction(1, 4));
    // 2/8 is the same time as 1/4, so staff 1 stands at -1 + -1 = -2 from there on.
    part.addOctaveShift(1, -1, Fraction(2, 8));
    // staves outside 0-3 and negative times are refused
    part.addOctaveShift(4, 2, Fraction(0, 1));
    part.addOctaveShift(-1, 2, Fraction(0, 1));
    part.addOctaveShift(2, 2, Fraction(-1, 4));
    part.calcOctaveShifts();
    // A shift counts from its own time until the next change: staff 0 has 0 before 1/1, 1 from
    // 1/1, and 1 - 1 = 0 from 2/1. Refused staves and times read as 0.
    const struct {
        int staff;
        Fraction time;
        int shift;
    } cases[] = {
        { 0, Fraction(0, 1), 0 }, { 0, Fraction(1, 2), 0 }, { 0, Fraction(1, 1), 1 }, { 0, Fraction(3, 2), 1 },
        { 0, Fraction(2, 1), 0 }, { 0, Fraction(9, 1), 0 }, { 1, Fraction(1, 4), -2 }, { 1, Fraction(1, 8), 0 },
        { 2, Fraction(0, 1), 0 }, { 4, Fraction(1, 1), 0 }, { -1, Fraction(1, 1), 0 }, { 0, Fraction(-1, 1), 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(part.octaveShift(c.staff, c.time), c.shift) << c.staff << " " << qPrintable(c.time.print());
    }
}

TEST(MxmlPartRecord, TimeListsFindTheEntryInEffect)
{
    MusicXmlInstrList instruments;
    EXPECT_EQ(instruments.instrument(Fraction(0, 1)), "");
    instruments.setInstrument("A", Fraction(0, 1));
    instruments.setInstrument("B", Fraction(1, 1));
    // the first entry at a time wins, however it is written
    instruments.setInstrument("C", Fraction(2, 2));
    // The last entry at or before the asked time applies: 1/2 still finds A, 1/1 already finds B,
    // and B holds with no end.
    EXPECT_EQ(instruments.instrument(Fraction(1, 2)), "A");
    EXPECT_EQ(instruments.instrument(Fraction(1, 1)), "B");
    EXPECT_EQ(instruments.instrument(Fraction(7, 1)), "B");

    MusicXmlPart part;
    part._intervals.insert(Fraction(1, 1), Interval(-1, -2));
    // Before the first entry the interval is zero, so a part without a transposition needs no
    // entry.
    EXPECT_TRUE(part.interval(Fraction(1, 2)).isZero());
    EXPECT_EQ(part.interval(Fraction(1, 1)), Interval(-1, -2));
    EXPECT_EQ(part.interval(Fraction(5, 1)), Interval(-1, -2));
}

TEST(MxmlPartRecord, InstrumentDefaults)
{
    const MusicXMLInstrument plain;
    EXPECT_EQ(plain.notehead, NoteHead::Group::HEAD_INVALID);
    const MusicXMLInstrument named("Snare");
    EXPECT_EQ(named.toString(), "chan -1 prog -1 vol 100 pan 63 unpitched -1 name 'Snare' sound '' head 0 line 0 stemDir 0");
}

TEST(MxmlPartRecord, LyricNumbersInTextOrder)
{
    LyricNumberHandler numbers;
    for (const char* n : { "2", "1", "10", "2", "verse" }) {
        numbers.addNumber(n);
    }
    EXPECT_EQ(numbers.toString(), "1:-1 10:-1 2:-1 verse:-1");
    // Until this call every number maps to -1. The indexes follow text order, not numeric order:
    // "10" sorts before "2", so it gets 1 and "2" gets 2. The repeated "2" takes a single index.
    numbers.determineLyricNos();
    EXPECT_EQ(numbers.toString(), "1:0 10:1 2:2 verse:3");
    EXPECT_EQ(numbers.getLyricNo("2"), 2);
    EXPECT_EQ(numbers.getLyricNo("verse"), 3);
    // An unknown number gives 0, which is also the index of "1", so the result alone does not tell
    // them apart.
    EXPECT_EQ(numbers.getLyricNo("7"), 0);
}

TEST(MxmlLog, LevelsAndLines)
{
    MxmlReader reader(QByteArray(11, '\n') + "    <dv>x</dv>");
    ASSERT_TRUE(reader.readNextStartElement());
    ASSERT_EQ(reader.lineNumber(), 12);
    ASSERT_EQ(reader.columnNumber(), 8);
    EXPECT_EQ(MxmlLogger::formatLogLine(MxmlLogger::MXML_ERROR, "illegal divisions", &reader),
              "Error at line 12 col 8: illegal divisions");
    EXPECT_EQ(MxmlLogger::formatLogLine(MxmlLogger::MXML_INFO, "x", nullptr), "Info: x");
    // A level that is none of the known ones is labelled Trace.
    EXPECT_EQ(MxmlLogger::formatLogLine(7, "x", nullptr), "Trace: x");

    const struct {
        int level;
        QStringList written;
    } cases[] = {
        { MxmlLogger::MXML_TRACE, { "Trace: t", "Info: i", "Error: e" } },
        { MxmlLogger::MXML_INFO, { "Info: i", "Error: e" } },
        { MxmlLogger::MXML_ERROR, { "Error: e" } },
        { 3, {} },
    };
    // A message is written when its level is at least the one set, so 3, above MXML_ERROR, mutes
    // errors too.
    for (const auto& c : cases) {
        // Declared before the logger, the list outlives the sink that refers to it.
        QStringList lines;
        MxmlLogger logger;
        logger.setLoggingLevel(c.level);
        logger.setSink([&lines](const QString& l) { lines.append(l); });
        logger.logDebugTrace("t");
        logger.logDebugInfo("i");
        logger.logError("e");
        EXPECT_EQ(lines, c.written) << c.level;
    }
    // without a sink nothing is written anywhere, and nothing breaks
    MxmlLogger silent;
    silent.logError("e", &reader);
}

}  // namespace tst_mxmlrecords
