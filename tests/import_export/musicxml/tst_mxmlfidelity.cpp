// What real MusicXML files bring and the reader must keep: voices of two
// instruments doubling a pitch that still sound, tuplets nested in tuplets
// and maxima at their lengths, a capo tablature's fingering, a grand staff
// joined by its bar lines, unpitched notes without instruments, a document
// whose declared encoding is not its own, and the XML reader's own error for
// a document it cannot parse. Each score is also
// saved and read back.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include <QProcess>
#include <QXmlStreamReader>

#include "marks/barline.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "import_export/importroundtrip.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "midi/eventmap.h"
#include "midi/exportmidi.h"
#include "mxmlfidelityfixtures.h"
#include "mxmlimportfixture.h"
#include "notes/note.h"
#include "model/part.h"
#include "playback/synthesizerstate.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "style/stafftype.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"

namespace tst_mxmlfidelity {

using namespace Cv;

class MxmlFidelity : public CvTest::MxmlImportFixture
{
protected:
    // The document imported as the converter does it, laid out.
    void open(const QString& name, const QByteArray& doc)
    {
        ASSERT_EQ(import(write(name, doc)), ScoreFileError::NoError) << qPrintable(name) << " "
                                                                     << qPrintable(Canzo::lastError);
        score->connectTies(false);
        score->rebuildMidiMapping();
        score->doLayout();
    }

    // The score saved and read back, laid out.
    std::unique_ptr<MasterScore> reopened() const
    {
        std::unique_ptr<MasterScore> s = CvTest::reopenSaved(CvTest::savedScore(score.get()));
        s->doLayout();
        return s;
    }

    // The chords of a track in tick order.
    static std::vector<Chord*> chords(Score* s, int track)
    {
        std::vector<Chord*> result;
        for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg;
             seg = seg->next1(SegmentType::ChordRest)) {
            if (Element* e = seg->element(track)) {
                if (e->type() == ElementType::CHORD) {
                    result.push_back(static_cast<Chord*>(e));
                }
            }
        }
        return result;
    }

    // Per pitch the notes as "start-end" in ticks, from the rendered events.
    static std::map<int, QStringList> playedNotes(Score* s)
    {
        EventMap events;
        s->renderMidi(&events, false, true, SynthesizerState());
        std::map<int, QStringList> notes;
        std::map<int, std::vector<int>> sounding;
        for (const auto& ie : events) {
            const NPlayEvent& e = ie.second;
            if (e.type() != ME_NOTEON || e.discard()) {
                continue;
            }
            if (e.velo() > 0) {
                sounding[e.pitch()].push_back(ie.first);
            } else if (e.getOverlapMark() == 0 && !sounding[e.pitch()].empty()) {
                notes[e.pitch()] << QString("%1-%2").arg(sounding[e.pitch()].front()).arg(ie.first);
                sounding[e.pitch()].erase(sounding[e.pitch()].begin());
            }
        }
        return notes;
    }
};

// Two voices on different instruments striking one pitch together: the
// MIDI file, read by the peer, sounds the pitch on each instrument's channel
// for its whole length and ends notes only on channels that strike them.
TEST_F(MxmlFidelity, DoubledVoicesOfTwoInstrumentsSound)
{
    open("doubled.musicxml", CvTest::doubledVoicesDocument());
    const QString mid = path("doubled.mid");
    ASSERT_TRUE(ExportMidi(score.get()).write(mid, false, false));
    // per note: channel, pitch, start and end in ticks; then the channels
    // each pitch is ended on that never strike it
    const char* script = R"(
import sys, mido
notes, struck, ended = [], set(), set()
for track in mido.MidiFile(sys.argv[1]).tracks:
    tick, open_ = 0, {}
    for m in track:
        tick += m.time
        if m.type == 'note_on' and m.velocity > 0:
            struck.add((m.channel, m.note))
            open_.setdefault((m.channel, m.note), []).append(tick)
        elif m.type in ('note_on', 'note_off'):
            ended.add((m.channel, m.note))
            if open_.get((m.channel, m.note)):
                notes.append('%d %d %d %d' % (m.channel, m.note, open_[(m.channel, m.note)].pop(0), tick))
for n in sorted(notes):
    print(n)
for c, p in sorted(ended - struck):
    print('stray end %d %d' % (c, p))
)";
    QProcess peer;
    peer.start("/usr/bin/python3", { "-c", script, mid });
    ASSERT_TRUE(peer.waitForFinished(30000));
    ASSERT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(peer.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& l : lines) {
        EXPECT_FALSE(l.startsWith("stray")) << qPrintable(l);
        const QStringList f = l.split(' ');
        if (f.size() == 4) {
            EXPECT_GT(f[3].toInt() - f[2].toInt(), 0) << "a silent note: " << qPrintable(l);
        }
    }
    // the first flute on the file's first channel, the second on its second:
    // the doubled C5 and D5 sound on both for their whole length, E5 and A4 alone
    EXPECT_EQ(lines.join(", ").toStdString(), "0 72 0 959, 0 74 1920 3839, 0 76 960 1919, "
                                              "1 69 960 1919, 1 72 0 959, 1 74 1920 3839");

    // the sequencer plays what the file holds
    const std::map<int, QStringList> played = playedNotes(score.get());
    EXPECT_EQ(played.at(72), QStringList({ "0-959", "0-959" }));
    EXPECT_EQ(played.at(74), QStringList({ "1920-3839", "1920-3839" }));
}

// The first measure of a nested-tuplet document as programs write them: the
// inner notes' time modification gives the inner ratio only; their
// durations tell where they are.
TEST_F(MxmlFidelity, NestedTupletsKeepTheFilesTimes)
{
    open("nested.musicxml", CvTest::nestedTupletsDocument());
    const QList<CvTest::NestedTupletNote> expected = CvTest::nestedTupletsExpected();
    for (int pass = 0; pass < 2; ++pass) {
        std::unique_ptr<MasterScore> back;
        Score* s = score.get();
        if (pass == 1) {
            back = reopened();
            s = back.get();
        }
        // each measure two quarters
        int m = 0;
        for (const Measure* measure = s->firstMeasure(); measure; measure = measure->nextMeasure(), ++m) {
            EXPECT_EQ(measure->tick(), Fraction(m, 2)) << "measure " << m + 1 << " pass " << pass;
            EXPECT_EQ(measure->ticks(), Fraction(1, 2)) << "measure " << m + 1 << " pass " << pass;
        }
        EXPECT_EQ(m, 3);
        const std::vector<Chord*> c = chords(s, 0);
        ASSERT_EQ(int(c.size()), expected.size()) << "pass " << pass;
        for (int i = 0; i < expected.size(); ++i) {
            const CvTest::NestedTupletNote& n = expected[i];
            // quarters to whole notes
            EXPECT_EQ(c[i]->tick(), Fraction(n.onset[0], 4 * n.onset[1])) << "note " << i << " pass " << pass;
            EXPECT_EQ(c[i]->globalTicks(), Fraction(n.length[0], 4 * n.length[1])) << "note " << i << " pass " << pass;
            QList<QPair<int, int>> ratios;
            for (const Tuplet* t = c[i]->tuplet(); t; t = t->tuplet()) {
                ratios.prepend({ t->ratio().numerator(), t->ratio().denominator() });
            }
            EXPECT_EQ(ratios, n.tuplets) << "note " << i << " pass " << pass;
        }
    }
    // and they sound there: the first 16th of the inner group at 2/3 of a quarter
    EXPECT_EQ(playedNotes(score.get()).at(71).value(2), QString("320-383"));
}

// Maxima, dotted maxima and maxima rests last 32 and 48 quarters: the notes
// become tied longas, the rest two longa rests.
TEST_F(MxmlFidelity, MaximaLastTheirLength)
{
    open("maxima.musicxml", CvTest::maximaDocument());
    const int q = Canzo::division;
    EXPECT_EQ(playedNotes(score.get()).at(72), (QStringList { QString("0-%1").arg(32 * q - 1),
                                                              QString("%1-%2").arg(32 * q).arg(80 * q - 1),
                                                              QString("%1-%2").arg(112 * q).arg(144 * q - 1) }));
    for (const std::unique_ptr<MasterScore>& s : { reopened() }) {
        const std::vector<Chord*> c = chords(s.get(), 0);
        Fraction total(0, 1);
        for (const Chord* ch : c) {
            EXPECT_LE(ch->ticks(), Fraction(4, 1));
            total += ch->ticks();
        }
        EXPECT_EQ(total, Fraction(28, 1));
        // each part but the last of a value is tied on
        EXPECT_TRUE(c.front()->notes().front()->tieFor());
        EXPECT_FALSE(c.back()->notes().front()->tieFor());
        const Measure* restMeasure = s->firstMeasure()->nextMeasure()->nextMeasure();
        Fraction rests(0, 1);
        for (Segment* seg = restMeasure->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            if (seg->element(0) && seg->element(0)->type() == ElementType::REST && seg->element(0)->visible()) {
                rests += static_cast<Rest*>(seg->element(0))->ticks();
            }
        }
        EXPECT_EQ(rests, Fraction(8, 1));
    }
}

// The file's strings and frets are the player's fingering: with a capo the
// frets count from the capo, the notes sound with it.
TEST_F(MxmlFidelity, CapoTablatureKeepsItsFingering)
{
    const int capo = 4;
    const QList<QList<CvTest::TabNote>> fingering = CvTest::capoTablatureFingering();
    for (const bool octave : { true, false }) {
        open(QString("tab%1.musicxml").arg(octave), CvTest::capoTablatureDocument(octave, capo));
        ASSERT_EQ(score->nstaves(), 2);
        ASSERT_TRUE(score->staff(1)->isTabStaff(Fraction(0, 1)));
        std::unique_ptr<MasterScore> back = reopened();
        for (Score* s : { static_cast<Score*>(score.get()), static_cast<Score*>(back.get()) }) {
            // the capo sounds through the playback
            playedNotes(s);
            const std::vector<Chord*> tab = chords(s, 4);
            const std::vector<Chord*> standard = chords(s, 0);
            ASSERT_EQ(int(tab.size()), fingering.size()) << "octave " << octave;
            ASSERT_EQ(standard.size(), tab.size());
            for (int i = 0; i < fingering.size(); ++i) {
                std::set<QString> want;
                std::set<QString> have;
                std::set<int> sounding;
                std::set<int> standardSounding;
                for (const CvTest::TabNote& n : fingering[i]) {
                    want.insert(QString("%1/%2").arg(n.string).arg(n.fret));
                    sounding.insert(CvTest::capoTablaturePitch(n, capo));
                }
                for (const Note* n : tab[size_t(i)]->notes()) {
                    have.insert(QString("%1/%2").arg(n->string() + 1).arg(n->fret()));
                    EXPECT_FALSE(n->fretConflict());
                    // the pitch played
                    sounding.erase(n->ppitch());
                }
                for (const Note* n : standard[size_t(i)]->notes()) {
                    standardSounding.insert(n->ppitch());
                    // the strings are the tablature's, not string numbers over the notes
                    for (const Element* e : n->el()) {
                        EXPECT_NE(e->type(), ElementType::FINGERING) << "chord " << i << " octave " << octave;
                    }
                }
                EXPECT_EQ(want, have) << "chord " << i << " octave " << octave;
                EXPECT_TRUE(sounding.empty()) << "chord " << i << " octave " << octave;
                std::set<int> wanted;
                for (const CvTest::TabNote& n : fingering[i]) {
                    wanted.insert(CvTest::capoTablaturePitch(n, capo));
                }
                EXPECT_EQ(standardSounding, wanted) << "chord " << i << " octave " << octave;
            }
        }
    }
}

// The two staves of a piano part are joined by their bar lines, the double
// bar line stands on both, and both end with a final bar line.
TEST_F(MxmlFidelity, GrandStaffIsJoinedByItsBarLines)
{
    open("piano.musicxml", CvTest::grandStaffDocument());
    std::unique_ptr<MasterScore> back = reopened();
    for (Score* s : { static_cast<Score*>(score.get()), static_cast<Score*>(back.get()) }) {
        ASSERT_EQ(s->nstaves(), 2);
        EXPECT_NE(s->staff(0)->barLineSpan(), 0);
        EXPECT_EQ(s->staff(1)->barLineSpan(), 0);
        int m = 1;
        for (Measure* measure = s->firstMeasure(); measure; measure = measure->nextMeasure(), ++m) {
            const Segment* seg = measure->findSegmentR(SegmentType::EndBarLine, measure->ticks());
            ASSERT_TRUE(seg) << "measure " << m;
            const BarLineType type = m == 2 ? BarLineType::DOUBLE : m == 4 ? BarLineType::END : BarLineType::NORMAL;
            for (int staff = 0; staff < 2; ++staff) {
                const BarLine* bl = static_cast<const BarLine*>(seg->element(staff * VOICES));
                ASSERT_TRUE(bl) << "measure " << m << " staff " << staff;
                EXPECT_EQ(bl->barLineType(), type) << "measure " << m << " staff " << staff;
                EXPECT_EQ(bl->spanStaff() != 0, staff == 0) << "measure " << m << " staff " << staff;
            }
        }
    }
}

// An unpitched note of a part without instruments stands and sounds at its
// display step and octave; the percussion clef stays.
TEST_F(MxmlFidelity, UnpitchedNotesWithoutInstrumentsKeepTheirPlace)
{
    open("cymbals.musicxml", CvTest::unpitchedDocument());
    std::unique_ptr<MasterScore> back = reopened();
    for (Score* s : { static_cast<Score*>(score.get()), static_cast<Score*>(back.get()) }) {
        const std::vector<Chord*> c = chords(s, 0);
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[0]->notes().front()->pitch(), 76);
        EXPECT_EQ(c[1]->notes().front()->pitch(), 72);
        EXPECT_EQ(s->staff(0)->clef(Fraction(0, 1)), ClefType::PERC);
    }
}

// A document that the XML reader cannot read is refused with the reader's
// own error, line and column.
TEST_F(MxmlFidelity, UnreadableDocumentsSayWhy)
{
    QByteArray doc = CvTest::mislabelledEncodingDocument();
    doc.replace("encoding=\"UTF-16\"", "encoding=\"UTF-8\"");
    doc.replace("</measure>", "</measur>");
    QXmlStreamReader reader(doc);
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
    }
    ASSERT_TRUE(reader.hasError());
    const QString expected = QString("XML error at line %1 column %2: %3")
                                 .arg(reader.lineNumber())
                                 .arg(reader.columnNumber())
                                 .arg(reader.errorString());
    EXPECT_EQ(import(write("mismatched.musicxml", doc)), ScoreFileError::BadFormat);
    EXPECT_EQ(Canzo::lastError, expected);

    // cut short inside the part: the same form
    QByteArray cut = CvTest::doubledVoicesDocument();
    cut.truncate(cut.indexOf("<backup>"));
    EXPECT_EQ(import(write("cut.musicxml", cut)), ScoreFileError::BadFormat);
    EXPECT_TRUE(Canzo::lastError.startsWith("XML error at line ")) << qPrintable(Canzo::lastError);
}

// A document in UTF-8 whose declaration names a two- or four-byte encoding
// reads as UTF-8, with a warning; one written in UTF-16 reads as UTF-16.
TEST_F(MxmlFidelity, MislabelledEncodingReadsAsUtf8)
{
    const QString partList = QString::fromUtf8("<score-part id=\"P1\"><part-name>Fl\u00f6te</part-name></score-part>\n");
    const QString parts = "<part id=\"P1\"><measure number=\"1\">" + CvTest::mxmlAttributes(1) + "<note>"
                          + CvTest::mxmlPitch(62) + "<duration>4</duration><type>whole</type></note></measure></part>\n";
    const QByteArray utf16Label = CvTest::mxmlDocument(partList, parts, "UTF-16");
    QByteArray singleQuotes = utf16Label;
    singleQuotes.replace("encoding=\"UTF-16\"", "encoding='UTF-16'");
    const QString text = QString::fromUtf8(utf16Label);
    QByteArray utf16("\xff\xfe", 2);
    for (const QChar c : text) {
        utf16.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    }
    const struct {
        const char* name;
        QByteArray doc;
        bool warned;
    } rows[] = {
        { "labelled UTF-16", utf16Label, true },
        { "labelled utf-16le", CvTest::mxmlDocument(partList, parts, "utf-16le"), true },
        { "labelled UTF-32", CvTest::mxmlDocument(partList, parts, "UTF-32"), true },
        { "labelled in single quotes", singleQuotes, true },
        { "UTF-8 byte order mark, labelled UTF-16", "\xef\xbb\xbf" + utf16Label, true },
        { "labelled UTF-8", CvTest::mxmlDocument(partList, parts), false },
        { "written in UTF-16", utf16, false },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QStringList warnings;
        {
            CvTest::MessageCatcher log(QtWarningMsg);
            open("encoding.musicxml", r.doc);
            warnings = log.messages().filter("declares the encoding");
        }
        EXPECT_EQ(warnings.size(), r.warned ? 1 : 0) << qPrintable(warnings.join('\n'));
        std::unique_ptr<MasterScore> back = reopened();
        for (Score* s : { static_cast<Score*>(score.get()), static_cast<Score*>(back.get()) }) {
            ASSERT_EQ(s->parts().size(), 1);
            EXPECT_EQ(s->parts().front()->partName(), QString::fromUtf8("Fl\u00f6te"));
            const std::vector<Chord*> c = chords(s, 0);
            ASSERT_EQ(c.size(), 1u);
            EXPECT_EQ(c[0]->notes().front()->pitch(), 62);
            EXPECT_EQ(c[0]->ticks(), Fraction(1, 1));
        }
    }
}

}  // namespace tst_mxmlfidelity
