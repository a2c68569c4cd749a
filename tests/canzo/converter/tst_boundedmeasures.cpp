// Crafted files of a few kilobytes that claim more measures, more beats in
// a measure or more staff measures than any score needs are refused with
// the reason, those within the bounds read with all their notes; long
// scores of rests save and open again whole.

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "canzo/apprun.h"
#include "canzo/converter/boundedimportsfixture.h"
#include "canzo/converter/hostilefile.h"
#include "canzo/scorefiles.h"
#include "import_export/capella/capwriter.h"
#include "import_export/guitarpro/gpifwriter.h"
#include "import_export/midi/smfbytes.h"
#include "import_export/musedata/musedatalines.h"

namespace tst_boundedimports {

// One part of count measures of the time signature given, each holding the
// notes given.
QByteArray musicXmlMeasures(int count, const QString& time, const QString& notes)
{
    QString measures;
    for (int i = 2; i <= count; ++i) {
        measures += QString("</measure><measure number=\"%1\">").arg(i) + notes;
    }
    return musicXml(QByteArray(), QByteArray(), time, 4, notes + measures);
}

// Each note of the pitch given lasting the whole notes given, one after
// another or each after a silence as long.
QByteArray midiLongNotes(int count, quint32 wholeNotes, bool silences)
{
    TrackBytes t;
    const quint32 length = wholeNotes * 4 * 480;
    for (int i = 0; i < count; ++i) {
        if (silences) {
            t.note(i == 0 ? 0 : length, 0, 60 + i, 480);
        } else {
            t.note(0, 0, 60 + i, length);
        }
    }
    return CvTest::smf(480, { t });
}

// In division 1, notes on all keys in turn that start together at tick 0
// and end one after another over a hundred quarters: chords of a hundred
// notes, tied on.
QByteArray midiNotesAtZero(int count)
{
    TrackBytes t;
    std::vector<std::pair<quint32, int>> ends;
    for (int i = 0; i < count; ++i) {
        const int pitch = (i * 37) % 128;
        t.noteOn(0, 0, pitch);
        ends.emplace_back(1 + quint32(i * 7919) % 111, pitch);
    }
    std::sort(ends.begin(), ends.end());
    quint32 at = 0;
    for (const auto& e : ends) {
        t.noteOff(e.first - at, 0, e.second);
        at = e.first;
    }
    return CvTest::smf(1, { t });
}

// A Capella staff of 1/128 measures holding one rest of the full measures given.
QByteArray capellaMeasureRests(int measures)
{
    using namespace CvTest;
    CapFileContent f;
    f.systems = { capSystem({ capStaff(0, { capVoice({ capRest(CapDur(), measures) }) }, 1, 8) }) };
    return capFile(f);
}

// Files of a few kilobytes that ask the layout for hundreds of thousands of
// measures are refused before the layout; those within the limit of 10,000
// measures are read with all their notes, without a walk from the first
// measure for every measure, note or tie.
TEST_F(BoundedImports, ScoresOfMoreMeasuresThanAnyScoreNeedsAreRefused)
{
    QStringList forwards { CvTest::mdNote("C4", 1) };
    for (int i = 0; i < 8000; ++i) {
        forwards << CvTest::mdLine({ { 1, "i" }, { 6, "999" } });
    }
    forwards << CvTest::mdNote("D4", 1);
    QStringList longNotes;
    for (int i = 0; i < 2000; ++i) {
        longNotes << CvTest::mdNote("C4", 999);
    }
    const QString sixteenth = xmlNote("C", 1, "16th");
    const QString wholeRest = "<note><rest measure=\"yes\"/><duration>16</duration></note>";
    QStringList masterBars;
    for (int i = 0; i < 20000; ++i) {
        masterBars << "0";
    }
    const char* tooMany = "more measures than the limit of 10000";

    const HostileFile files[] = {
        { "forwards.md", museData(CvTest::mdPart("A", forwards, "$  K:0   Q:1   T:4/4")), -1, tooMany },
        { "longnotes.md", museData(CvTest::mdPart("A", longNotes, "$  K:0   Q:1   T:4/4")), -1, tooMany },
        { "sixteenths.mxl", mxl(musicXmlMeasures(100000, "1/16", sixteenth)), -1, tooMany },
        { "wholerests.mxl", mxl(musicXmlMeasures(40000, "4/4", wholeRest)), -1, tooMany },
        // the most measures read
        { "sixteenths.musicxml", musicXmlMeasures(10000, "1/16", sixteenth), 10000, nullptr },
        { "longnotes.mid", midiLongNotes(10, 1999, false), -1, tooMany },
        { "silences.mid", midiLongNotes(10, 1999, true), -1, tooMany },
        // a note a measure, each tied to the next
        { "notes999.mid", midiLongNotes(10, 999, false), 9990, nullptr },
        { "bars.gp", GpifDoc::zip({ { "Content/score.gpif", GpifDoc::fourQuarters(masterBars).xml() } }), -1, tooMany },
        { "atzero.mid", midiNotesAtZero(500), 1714, nullptr },
        { "measurerests.cap", capellaMeasureRests(2000000), -1, tooMany },
        // refused when read, whatever the reader let through
        { "bars.bww",
          "Bagpipe Reader:1.0\n& sharpf sharpc 4_4 " + QByteArray("LA_4 LA_4 LA_4 LA_4 ! ").repeated(12000)
              + "LA_4 !t\n",
          -1, tooMany },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return runBounded(home, args); });
}

// In division 1 (a quarter a tick), one note on each of the 16 channels,
// each a staff: held together for wholeNotes, or one after the other that
// far apart in turn, or ("every") a whole note on each for each of them.
QByteArray midiChannels(quint32 wholeNotes, const char* kind)
{
    TrackBytes t;
    if (QByteArray(kind) == "held") {
        for (int ch = 0; ch < 16; ++ch) {
            t.noteOn(0, ch, 50 + ch);
        }
        for (int ch = 0; ch < 16; ++ch) {
            t.noteOff(ch ? 0 : wholeNotes * 4, ch, 50 + ch);
        }
    } else if (QByteArray(kind) == "apart") {
        for (int ch = 0; ch < 16; ++ch) {
            t.note(ch ? wholeNotes * 4 / 16 : 0, ch, 50 + ch, 1);
        }
    } else {
        for (quint32 i = 0; i < wholeNotes; ++i) {
            for (int ch = 0; ch < 16; ++ch) {
                t.noteOn(0, ch, 50 + ch);
            }
            for (int ch = 0; ch < 16; ++ch) {
                t.noteOff(ch ? 0 : 4, ch, 50 + ch);
            }
        }
    }
    return CvTest::smf(1, { t });
}

// A time signature of more beats than a score file holds refuses the file
// with the reason, as other readers do: the measure would keep 4/4 and hold
// the longer music. 128 beats are read.
TEST_F(BoundedImports, TimeSignaturesOfMoreBeatsThanAScoreHoldsAreRefused)
{
    const QString quarters = xmlNote("C", 1, "quarter").repeated(5);
    const HostileFile files[] = {
        { "129.musicxml", CvTest::fileBytes(QString(SHARED_CASES_DIR) + "/musicxml/time-129-beats.musicxml"), -1,
          "measure 1 has a time signature of 129/4, outside 1 to 128 beats of a whole note to a 128th" },
        { "sum.musicxml", musicXml("", "Sum", "100+29/8", 1, quarters), -1, "measure 1 has a time signature of 129/8" },
        { "huge.musicxml", musicXml("", "Huge", "2147483647+2147483647/4", 1, quarters), -1,
          "measure 1 has a time signature of 4294967294/4" },
        { "128.musicxml", musicXml("", "Most", "128/4", 1, quarters), 5, nullptr },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return home.run(args); });
}

// Notes that make a measure last more beats of its time signature than a
// time signature holds, or longer than a measure of a score file, refuse the
// file with the reason, as such a time signature does: a 4/4 measure of one
// note of 129 quarters was filled with rests to 129 quarters, one of 257 read
// as a whole note. A measure of 128 beats is read.
TEST_F(BoundedImports, NotesMakingAMeasureOfMoreBeatsThanATimeSignatureHoldsAreRefused)
{
    const HostileFile files[] = {
        { "129.musicxml", CvTest::fileBytes(QString(SHARED_CASES_DIR) + "/musicxml/note-129-quarters.musicxml"), -1,
          "measure 1 lasts 129 beats of its time signature 4/4, more than the limit of 128" },
        { "257.musicxml", musicXml("", "", "4/4", 1, xmlNote("C", 257, "whole")), -1,
          "measure 1 lasts 257 beats of its time signature 4/4, more than the limit of 128" },
        { "eighths.musicxml", musicXml("", "", "3/8", 2, xmlNote("C", 129, "whole")), -1,
          "measure 1 lasts 129 beats of its time signature 3/8, more than the limit of 128" },
        { "wholes.musicxml", musicXml("", "", "64/1", 1, xmlNote("C", 256, "whole").repeated(2)), -1,
          "measure 1 lasts 128 whole notes, more than the limit of 64" },
        { "128.musicxml", musicXml("", "", "4/4", 1, xmlNote("C", 128, "whole")), 1, nullptr },
        { "halves.musicxml", musicXml("", "", "3/2", 1, xmlNote("C", 256, "whole")), 1, nullptr },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return home.run(args); });
}

// A file of a few hundred bytes claims thousands of measures on each of its
// staves: refused when they make more staff measures than one staff may
// hold and far more than the notes.
TEST_F(BoundedImports, FewNotesOnStavesOfThousandsOfMeasuresAreRefused)
{
    const char* few = "bad midifile: 16 notes on 16 staves of ";
    const HostileFile files[] = {
        { "held.mid", midiChannels(1999, "held"), -1, few },
        { "apart.mid", midiChannels(1999, "apart"), -1, few },
        { "heldshort.mid", midiChannels(600, "held"), 16 * 600, nullptr },
        // more staff measures than one staff may hold, each with its note
        { "every.mid", midiChannels(630, "every"), 16 * 630, nullptr },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return runBounded(home, args); });
}

// A score of 60 parts of 3,000 measures of rests, an orchestral template's
// length: its document compresses far more than other texts, and it saves
// and opens again whole.
TEST_F(BoundedImports, LongScoresOfRestsSaveAndOpenAgain)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>";
    const int parts = 60;
    const int measures = 3000;
    for (int p = 1; p <= parts; ++p) {
        xml += QString("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>").arg(p).toUtf8();
    }
    xml += "</part-list>";
    for (int p = 1; p <= parts; ++p) {
        xml += QString("<part id=\"P%1\">").arg(p).toUtf8();
        for (int m = 1; m <= measures; ++m) {
            xml += QString("<measure number=\"%1\">").arg(m).toUtf8();
            if (m == 1) {
                xml += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                       "<clef><sign>G</sign><line>2</line></clef></attributes>";
            }
            xml += "<note><rest measure=\"yes\"/><duration>4</duration><voice>1</voice></note></measure>\n";
        }
        xml += "</part>";
    }
    xml += "</score-partwise>\n";
    ASSERT_TRUE(CvTest::writeBytes(out("rests.musicxml"), xml));
    for (const QStringList& args : { QStringList { "-o", out("rests.cvcz"), out("rests.musicxml") },
                                     QStringList { "-o", out("again.cvcz"), out("rests.cvcz") },
                                     QStringList { "-o", out("rests.cvcx"), out("again.cvcz") } }) {
        SCOPED_TRACE(qPrintable(args.join(' ')));
        const AppResult r = runBounded(home, args);
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    }
    const QByteArray document = CvTest::fileBytes(out("rests.cvcx"));
    EXPECT_EQ(document.count("<Measure>") + document.count("<Measure "), parts * measures);
    EXPECT_GT(document.size(), 128 * QFileInfo(out("again.cvcz")).size()) << "a document compressed as well as this";
}

}  // namespace tst_boundedimports
