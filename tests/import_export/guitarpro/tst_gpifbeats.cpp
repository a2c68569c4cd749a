// Beats and notes of Guitar Pro 6 and 7 score documents: rhythms, tuplets,
// rests, grace beats, dynamics, fermatas, whammy bars, ottavas, pitches,
// harmonics, bends, slides, accents and ties; and the tracks of version 7.

#include <algorithm>
#include <set>
#include <tuple>

#include "marks/articulation.h"
#include "marks/bend.h"
#include "marks/dynamic.h"
#include "model/excerpt.h"
#include "gpiffixture.h"
#include "instruments/instrument.h"
#include "spanners/ottava.h"
#include "model/part.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "spanners/tie.h"
#include "marks/tremolobar.h"
#include "notes/tuplet.h"

using namespace Cv;
using namespace CvTest;

namespace {

QString prop(const char* name, const QString& value, const char* child = "Value")
{
    return QString("<Property name=\"%1\"><%3>%2</%3></Property>").arg(name, value, child);
}

}  // namespace

class GpifBeats : public GpifFixture
{
protected:
    // One measure of 4/4 whose voice 0 holds the beats.
    static GpifDoc measureOf(const QStringList& beats, const QStringList& notes, const QStringList& rhythms,
                             const QString& ids = QString())
    {
        GpifDoc d = oneTrack({ "<Time>4/4</Time>" });
        d.bars[0] = GpifDoc::bar(0, "0 -1 -1 -1");
        QStringList all;
        for (int i = 0; i < beats.size(); ++i) {
            all << QString::number(i);
        }
        d.voices << GpifDoc::voice(0, ids.isNull() ? all.join(' ') : ids);
        d.beats = beats;
        d.notes = notes;
        d.rhythms = rhythms;
        return d;
    }
};

TEST_F(GpifBeats, RhythmsTupletsAndRests)
{
    const QStringList rhythms { GpifDoc::rhythm(0, "Quarter"),
                                GpifDoc::rhythm(1, "Quarter", "<AugmentationDot count=\"1\"/>"),
                                GpifDoc::rhythm(2, "Eighth", "<PrimaryTuplet num=\"3\" den=\"2\"/>") };
    const QStringList notes { GpifDoc::fretNote(0, 0, 3) };
    MasterScore* s = gpx(measureOf({ GpifDoc::beat(0, 0, "0"), GpifDoc::beat(1, 1, "0"), GpifDoc::beat(2, 2, "0"),
                                     GpifDoc::beat(3, 2, QString()), GpifDoc::beat(4, 2, "0"),
                                     GpifDoc::beat(5, 2, "0") },
                                   notes, rhythms));
    const std::vector<ChordRest*> crs = chordRests(s, 0);
    ASSERT_GE(crs.size(), 6u);
    EXPECT_EQ(crs[1]->ticks(), Fraction(3, 8));
    EXPECT_EQ(crs[1]->dots(), 1);
    // three tuplet eighths, the second a rest, then a fourth starts a new tuplet
    Tuplet* t = crs[2]->tuplet();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ratio(), Fraction(3, 2));
    EXPECT_EQ(t->ticks(), Fraction(1, 4));
    EXPECT_EQ(crs[3]->type(), ElementType::REST);
    EXPECT_EQ(crs[3]->tuplet(), t);
    EXPECT_EQ(crs[4]->tuplet(), t);
    EXPECT_EQ(t->elements().size(), 3u);
    ASSERT_TRUE(crs[5]->tuplet());
    EXPECT_NE(crs[5]->tuplet(), t);
    EXPECT_EQ(crs[5]->tick(), Fraction(7, 8));
}

// A quintuplet quarter, an eighth of 5:2 and a dotted half fill 4/4: the
// eighth of another ratio starts a tuplet of its own.
TEST_F(GpifBeats, ABeatOfAnotherRatioStartsItsOwnTuplet)
{
    const QStringList rhythms { GpifDoc::rhythm(0, "Quarter", "<PrimaryTuplet num=\"5\" den=\"4\"/>"),
                                GpifDoc::rhythm(1, "Eighth", "<PrimaryTuplet num=\"5\" den=\"2\"/>"),
                                GpifDoc::rhythm(2, "Half", "<AugmentationDot count=\"1\"/>") };
    const QStringList notes { GpifDoc::fretNote(0, 0, 3) };
    MasterScore* s = gpx(measureOf({ GpifDoc::beat(0, 0, "0"), GpifDoc::beat(1, 1, QString()), GpifDoc::beat(2, 2, QString()) },
                                   notes, rhythms));
    const std::vector<ChordRest*> crs = chordRests(s, 0);
    ASSERT_EQ(crs.size(), 3u);
    ASSERT_TRUE(crs[0]->tuplet() && crs[1]->tuplet());
    EXPECT_NE(crs[0]->tuplet(), crs[1]->tuplet());
    EXPECT_EQ(crs[0]->actualTicks(), Fraction(1, 5));
    EXPECT_EQ(crs[1]->actualTicks(), Fraction(1, 20));
    EXPECT_EQ(crs[2]->tick(), Fraction(1, 4));
    EXPECT_TRUE(s->sanityCheck(QString())) << qPrintable(Canzo::lastError);
}

TEST_F(GpifBeats, WholeRestInThreeFourIsAMeasureRest)
{
    GpifDoc d = measureOf({ GpifDoc::beat(0, 0, QString()) }, {}, { GpifDoc::rhythm(0, "Whole") });
    d.masterBars[0] = GpifDoc::masterBar("0", "<Time>3/4</Time>");
    MasterScore* s = gpx(d);
    const std::vector<ChordRest*> crs = chordRests(s, 0);
    ASSERT_EQ(crs.size(), 1u);
    EXPECT_EQ(crs[0]->durationType().type(), TDuration::DurationType::V_MEASURE);
    EXPECT_EQ(crs[0]->ticks(), Fraction(3, 4));
}

TEST_F(GpifBeats, DynamicsAndWhammy)
{
    // the values a version 6 beat gives, the offsets it does not leave at 0, 50, 50 and 100
    auto whammy = [](const QString& o, const QString& m, const QString& dest, const QString& offsets = QString()) {
        QString p = "<Properties>" + prop("WhammyBarOriginValue", o, "Float");
        if (!m.isEmpty()) {
            p += prop("WhammyBarMiddleValue", m, "Float");
        }
        return p + prop("WhammyBarDestinationValue", dest, "Float") + offsets + "</Properties>";
    };
    const QString offsets = prop("WhammyBarMiddleOffset1", "25", "Float")
                            + prop("WhammyBarMiddleOffset2", "51", "Float")
                            + prop("WhammyBarDestinationOffset", "75", "Float");
    MasterScore* s = gpx(measureOf({ GpifDoc::beat(0, 0, "0", "<Dynamic>MF</Dynamic>" + whammy("0", "50", "0")),
                                     GpifDoc::beat(1, 0, "0", "<Dynamic>MF</Dynamic>" + whammy("20", "", "20")),
                                     GpifDoc::beat(2, 0, "0", "<Dynamic>F</Dynamic>" + whammy("0", "", "30")),
                                     GpifDoc::beat(3, 0, "0", whammy("-100", "-300", "0", offsets)),
                                     GpifDoc::beat(4, 0, "0", whammy("-100", "-50", "0")),
                                     GpifDoc::beat(5, 0, "0", whammy("1e300", "", "-1e300")),
                                     GpifDoc::beat(6, 0, "0") },
                                   { GpifDoc::fretNote(0, 0, 3) }, { GpifDoc::rhythm(0, "Eighth") }));
    std::vector<int> dynamics;
    std::vector<QList<PitchValue>> bars;
    for (ChordRest* cr : chordRests(s, 0)) {
        for (Element* e : cr->segment()->annotations()) {
            if (e->type() == ElementType::DYNAMIC) {
                dynamics.push_back(cr->tick().ticks());
            } else if (e->type() == ElementType::TREMOLO_BAR) {
                bars.push_back(static_cast<TremoloBar*>(e)->points());
            }
        }
    }
    EXPECT_EQ(dynamics, (std::vector<int> { 0, 480 }));
    // over the beat from 0 to 60: a pull and back, a hold, a pull, a dip held in its
    // middle, a dive whose middle lies on its way, and one past any bar's reach held at twelve tones
    ASSERT_EQ(bars.size(), 6u);
    EXPECT_EQ(bars[0], (QList<PitchValue> { { 0, 0 }, { 30, 50 }, { 60, 0 } }));
    EXPECT_EQ(bars[1], (QList<PitchValue> { { 0, 20 }, { 60, 20 } }));
    EXPECT_EQ(bars[2], (QList<PitchValue> { { 0, 0 }, { 60, 30 } }));
    EXPECT_EQ(bars[3], (QList<PitchValue> { { 0, -100 }, { 15, -300 }, { 31, -300 }, { 45, 0 } }));
    EXPECT_EQ(bars[4], (QList<PitchValue> { { 0, -100 }, { 60, 0 } }));
    EXPECT_EQ(bars[5], (QList<PitchValue> { { 0, 1200 }, { 60, -1200 } }));
}

TEST_F(GpifBeats, OttavaOverThreeBeats)
{
    const QString va = "<Ottavia>8va</Ottavia>";
    MasterScore* s = gpx(measureOf({ GpifDoc::beat(0, 0, "0", va), GpifDoc::beat(1, 0, "0", va),
                                     GpifDoc::beat(2, 0, "0", va), GpifDoc::beat(3, 0, "0") },
                                   { GpifDoc::fretNote(0, 0, 3) }, { GpifDoc::rhythm(0, "Quarter") }));
    const std::vector<Spanner*> ottavas = spanners(s, ElementType::OTTAVA);
    ASSERT_EQ(ottavas.size(), 1u);
    EXPECT_EQ(ottavas[0]->tick(), Fraction(0, 1));
    EXPECT_EQ(ottavas[0]->tick2(), Fraction(3, 4));
    const std::vector<Chord*> c = chords(s, 0);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0]->notes()[0]->pitch(), 43 - 12);
    EXPECT_EQ(c[3]->notes()[0]->pitch(), 43);
}

TEST_F(GpifBeats, FermataOnTheFirstQuarter)
{
    GpifDoc d = measureOf({ GpifDoc::beat(0, 0, "0"), GpifDoc::beat(1, 0, "0") }, { GpifDoc::fretNote(0, 0, 3) },
                          { GpifDoc::rhythm(0, "Quarter") });
    d.masterBars[0] = GpifDoc::masterBar("0", "<Time>4/4</Time><Fermatas><Fermata><Offset>0/1</Offset>"
                                              "</Fermata></Fermatas>");
    MasterScore* s = gpx(d);
    const std::vector<Chord*> c = chords(s, 0);
    ASSERT_EQ(c.size(), 2u);
    ASSERT_EQ(c[0]->articulations().size(), 1u);
    EXPECT_EQ(c[0]->articulations()[0]->symId(), SymId::fermataAbove);
    EXPECT_TRUE(c[1]->articulations().empty());
}

class GpifNotes : public GpifBeats
{
protected:
    // (string, fret, sounding pitch) of each note of track, in score order
    static std::vector<std::tuple<int, int, int>> stringsFretsPitches(Score* s, int track)
    {
        std::vector<std::tuple<int, int, int>> l;
        for (Chord* c : chords(s, track)) {
            for (Note* n : c->notes()) {
                l.emplace_back(n->string(), n->fret(), n->ppitch());
            }
        }
        return l;
    }
};

TEST_F(GpifNotes, Pitches)
{
    const QStringList notes {
        GpifDoc::fretNote(0, 0, 3),
        GpifDoc::note(1, prop("Midi", "60", "Number") + prop("String", "2", "String") + prop("Fret", "5", "Fret")),
        GpifDoc::note(2, prop("Element", "10", "Element") + prop("Variation", "1", "Variation")),
        GpifDoc::note(3, prop("Element", "11", "Element") + prop("Variation", "2", "Variation")),
        GpifDoc::note(4, prop("String", "0", "String") + prop("Fret", "0", "Fret")
                             + prop("HarmonicType", "Natural", "HType") + prop("HarmonicFret", "12", "HFret")),
    };
    MasterScore* s = gpx(measureOf({ GpifDoc::beat(0, 0, "0 1"), GpifDoc::beat(1, 0, "2 3"),
                                     GpifDoc::beat(2, 0, "4") },
                                   notes, { GpifDoc::rhythm(0, "Quarter") }));
    const std::vector<Chord*> c = chords(s, 0);
    ASSERT_EQ(c.size(), 3u);
    ASSERT_EQ(c[0]->notes().size(), 2u);
    Note* fretted = c[0]->notes()[0]->pitch() == 43 ? c[0]->notes()[0] : c[0]->notes()[1];
    Note* midi = fretted == c[0]->notes()[0] ? c[0]->notes()[1] : c[0]->notes()[0];
    EXPECT_EQ(fretted->pitch(), 43);
    EXPECT_EQ(fretted->string(), 5);
    EXPECT_EQ(fretted->fret(), 3);
    // the file's pitch, on the string and fret it names
    EXPECT_EQ(midi->pitch(), 60);
    EXPECT_EQ(midi->string(), 3);
    EXPECT_EQ(midi->fret(), 5);
    std::vector<int> drums;
    for (Note* n : c[1]->notes()) {
        drums.push_back(n->pitch());
    }
    std::sort(drums.begin(), drums.end());
    EXPECT_EQ(drums, (std::vector<int> { 44, 46 }));
    Note* h = c[2]->notes()[0];
    EXPECT_EQ(h->pitch(), 52);
    EXPECT_EQ(h->fret(), 0);
    EXPECT_EQ(h->string(), 5);
    EXPECT_EQ(h->headGroup(), NoteHead::Group::HEAD_DIAMOND);
    EXPECT_TRUE(h->el().empty());
}

TEST_F(GpifNotes, AccentToggleAndTieBack)
{
    const QString accent = "<Accent>8</Accent>";
    const QStringList notes { GpifDoc::fretNote(0, 0, 3, accent), GpifDoc::fretNote(1, 1, 5, accent),
                              GpifDoc::fretNote(2, 1, 0), GpifDoc::fretNote(3, 0, 0, "<Tie destination=\"true\"/>") };
    MasterScore* s = gpx(measureOf({ GpifDoc::beat(0, 0, "0 1"), GpifDoc::beat(1, 0, "2"), GpifDoc::beat(2, 0, "3") },
                                   notes, { GpifDoc::rhythm(0, "Quarter") }));
    const std::vector<Chord*> c = chords(s, 0);
    ASSERT_EQ(c.size(), 3u);
    // the second accent of the chord removes the first
    EXPECT_TRUE(c[0]->articulations().empty());
    // the tie passes the chord without the string
    Note* end = c[2]->notes()[0];
    ASSERT_TRUE(end->tieBack());
    EXPECT_EQ(end->tieBack()->startNote()->chord(), c[0]);
    EXPECT_EQ(end->pitch(), 43);
}

TEST_F(GpifNotes, GraceBeatOnBeat)
{
    MasterScore* s = gpx(measureOf({ GpifDoc::beat(0, 0, "0 1", "<GraceNotes>OnBeat</GraceNotes>"),
                                     GpifDoc::beat(1, 0, "2") },
                                   { GpifDoc::fretNote(0, 0, 3), GpifDoc::fretNote(1, 1, 3), GpifDoc::fretNote(2, 2, 2) },
                                   { GpifDoc::rhythm(0, "Quarter") }));
    const std::vector<Chord*> c = chords(s, 0);
    ASSERT_GE(c.size(), 1u);
    EXPECT_EQ(c[0]->tick(), Fraction(0, 1));
    // the grace beat is one grace chord of both its notes; the chord has its own alone
    ASSERT_EQ(c[0]->graceNotes().size(), 1u);
    const Chord* grace = c[0]->graceNotes().front();
    EXPECT_EQ(grace->noteType(), NoteType::GRACE4);
    std::vector<int> g;
    for (Note* n : grace->notes()) {
        g.push_back(n->pitch());
    }
    std::sort(g.begin(), g.end());
    EXPECT_EQ(g, (std::vector<int> { 43, 48 }));
    ASSERT_EQ(c[0]->notes().size(), 1u);
    EXPECT_EQ(c[0]->notes().front()->pitch(), 52);
    EXPECT_EQ(chordRests(s, 0)[1]->tick(), Fraction(1, 4));
}

class GuitarPro7Files : public GpifFixture
{
};

TEST_F(GuitarPro7Files, Tracks)
{
    GpifDoc d = oneTrack({ "<Time>4/4</Time>" });
    const QString staves = "<Staves><Staff><Properties><Property name=\"Tuning\"><Pitches>40 45 50 55 59 64</Pitches>"
                           "</Property></Properties></Staff><Staff><Properties><Property name=\"Tuning\">"
                           "<Pitches>30 35</Pitches></Property></Properties></Staff></Staves>";
    d.tracks = QStringList {
        "<Track id=\"0\"><Name>A</Name><Instrument ref=\"e-gtr6\"/><Transpose><Octave>-1</Octave></Transpose>"
        "<Sounds><Sound><MIDI><Program>30</Program></MIDI></Sound><Sound><MIDI><Program>40</Program></MIDI></Sound>"
        "</Sounds>" + staves + "</Track>",
        "<Track id=\"1\"><Name>D</Name><MidiConnection><PrimaryChannel>9</PrimaryChannel></MidiConnection></Track>",
        "<Track id=\"2\"><Name>P</Name><Properties><Property name=\"Tuning\"><Pitches>40 45</Pitches></Property>"
        "</Properties></Track>",
    };
    d.masterBars[0] = GpifDoc::masterBar("0 0 0");
    MasterScore* s = gp(d);
    ASSERT_EQ(s->parts().size(), 3);
    Instrument* a = s->parts()[0]->instrument();
    EXPECT_EQ(a->transpose().chromatic, -12);
    EXPECT_EQ(a->channel(0)->program(), 30);
    std::vector<int> strings;
    for (const instrString& st : a->stringData()->stringList()) {
        strings.push_back(st.pitch);
    }
    EXPECT_EQ(strings, (std::vector<int> { 52, 57, 62, 67, 71, 76 }));
    EXPECT_TRUE(s->parts()[1]->instrument()->drumset());
    EXPECT_EQ(s->parts()[1]->staff(0)->staffType(Fraction(0, 1))->group(), StaffGroup::PERCUSSION);
    // the version 6 place of the properties is not read
    EXPECT_EQ(s->parts()[2]->instrument()->stringData()->strings(), 0);
}

class GpifSavedScores : public GpifBeats
{
};

TEST_F(GpifSavedScores, NotesTiesAndEndingsReadBack)
{
    // a .gpx and the same document as .gp, each saved and reopened
    GpifDoc d = measureOf({ GpifDoc::beat(0, 0, "0"), GpifDoc::beat(1, 1, "1"), GpifDoc::beat(2, 0, "2") },
                          { GpifDoc::fretNote(0, 0, 3), GpifDoc::fretNote(1, 0, 3, "<Tie destination=\"true\"/>"),
                            GpifDoc::note(2, prop("String", "2", "String") + prop("Fret", "7", "Fret")
                                                 + "<Property name=\"Bended\"><Enable/></Property>"
                                                 + prop("BendDestinationValue", "100", "Float")) },
                          { GpifDoc::rhythm(0, "Quarter"), GpifDoc::rhythm(1, "Half") });
    d.masterBars[0] = GpifDoc::masterBar("0", "<Time>4/4</Time><AlternateEndings>1</AlternateEndings>");
    for (const bool seven : { false, true }) {
        if (seven) {
            // version 7 keeps the tuning with the staff
            d.tracks[0] = "<Track id=\"0\"><Name>Guitar</Name><Instrument ref=\"e-gtr6\"/><Staves><Staff><Properties>"
                          "<Property name=\"Tuning\"><Pitches>40 45 50 55 59 64</Pitches></Property></Properties>"
                          "</Staff></Staves></Track>";
        }
        MasterScore* imported = seven ? gp(d) : gpx(d);
        // the loader lays an imported score out
        imported->doLayout();
        std::unique_ptr<MasterScore> s = reread(imported);
        const std::vector<Chord*> c = chords(s.get(), 0);
        ASSERT_EQ(c.size(), 3u) << seven;
        EXPECT_EQ(c[0]->notes()[0]->pitch(), 43);
        EXPECT_EQ(c[1]->ticks(), Fraction(1, 2));
        ASSERT_TRUE(c[1]->notes()[0]->tieBack()) << seven;
        EXPECT_EQ(c[1]->notes()[0]->tieBack()->startNote(), c[0]->notes()[0]);
        Note* bent = c[2]->notes()[0];
        EXPECT_EQ(bent->pitch(), 50 + 7);
        EXPECT_EQ(bent->string(), 3);
        const Bend* bend = nullptr;
        for (Element* e : bent->el()) {
            if (e->type() == ElementType::BEND) {
                bend = static_cast<const Bend*>(e);
            }
        }
        ASSERT_TRUE(bend) << seven;
        EXPECT_EQ(bend->points(), (QList<PitchValue> { { 0, 0 }, { 15, 100 }, { 60, 100 } }));
        EXPECT_EQ(chordRests(s.get(), 0).size(), 3u);
        const std::vector<Spanner*> voltas = spanners(s.get(), ElementType::VOLTA);
        ASSERT_EQ(voltas.size(), 1u) << seven;
        EXPECT_EQ(voltas[0]->tick2(), Fraction(1, 1));
    }
}

namespace {

// A version 7 guitar track in standard tuning with the fret count its staff names, or none when empty.
QString guitarWithFrets(const QString& fretCount)
{
    const QString frets = fretCount.isEmpty() ? QString() : prop("FretCount", fretCount, "Number");
    return "<Track id=\"0\"><Name>Guitar</Name><Instrument ref=\"e-gtr6\"/><Staves><Staff><Properties>" + frets
           + "<Property name=\"Tuning\"><Pitches>40 45 50 55 59 64</Pitches></Property></Properties></Staff></Staves>"
             "</Track>";
}

// A note of the file: its string (from the lowest), fret and MIDI number.
QString midiNote(int id, int string, int fret, int midi, const QString& inner = QString())
{
    return GpifDoc::note(id, prop("Midi", QString::number(midi), "Number")
                                 + prop("String", QString::number(string), "String")
                                 + prop("Fret", QString::number(fret), "Fret"),
                         inner);
}

// The Guitar Pro import's warnings among messages.
QStringList importWarnings(const QStringList& messages)
{
    QStringList l;
    for (const QString& m : messages) {
        if (m.startsWith("Guitar Pro import: ")) {
            l << m;
        }
    }
    return l;
}

}  // namespace

// Notes of the file below the open string of their string: the pitch the
// file gives on the string and fret it names, in the score, its part score's
// tablature and the score saved and reopened; the warnings name them.
TEST_F(GpifNotes, BelowTheirStringAtThePitchAndFretTheFileGives)
{
    GpifDoc d = measureOf({ GpifDoc::beat(0, 0, "0"), GpifDoc::beat(1, 0, "1"), GpifDoc::beat(2, 0, "2") },
                          { midiNote(0, 0, -5, 35), GpifDoc::fretNote(1, 0, -2), GpifDoc::fretNote(2, 0, 3) },
                          { GpifDoc::rhythm(0, "Quarter") });
    d.tracks[0] = guitarWithFrets("24");
    MasterScore* s = nullptr;
    QStringList warnings;
    {
        MessageCatcher catcher(QtWarningMsg);
        s = gp(d);
        warnings = importWarnings(catcher.messages());
    }
    ASSERT_EQ(warnings.size(), 1) << qPrintable(warnings.join('\n'));
    EXPECT_TRUE(warnings[0].contains("2 notes lie below their open string")) << qPrintable(warnings[0]);
    EXPECT_TRUE(warnings[0].contains("bar 1 note 0 (fret -5 on string 6 of \"Guitar\")")) << qPrintable(warnings[0]);
    EXPECT_TRUE(warnings[0].contains("bar 1 note 1 (fret -2 on string 6 of \"Guitar\")")) << qPrintable(warnings[0]);

    const std::vector<std::tuple<int, int, int>> file { { 5, -5, 35 }, { 5, -2, 38 }, { 5, 3, 43 } };
    for (Score* sc : s->scoreList()) {
        sc->doLayout();
    }
    EXPECT_EQ(stringsFretsPitches(s, 0), file);
    Score* part = s->excerpts().front()->partScore();
    ASSERT_EQ(part->nstaves(), 2);
    EXPECT_EQ(stringsFretsPitches(part, VOICES), file);
    std::unique_ptr<MasterScore> back = reread(s);
    EXPECT_EQ(stringsFretsPitches(back.get(), 0), file);

    // a fret no neck has is refused
    d.notes[1] = GpifDoc::fretNote(1, 0, -150);
    EXPECT_EQ(import(write("low.gp", d.gp())), ScoreFileError::BadFormat);
    EXPECT_TRUE(Canzo::lastError.contains("note 1: fret -150")) << qPrintable(Canzo::lastError);
}

// Frets above the 24 of the usual neck: the staff gets as many frets as the
// file names, and at least its own fret count, so that laying out the
// tablature keeps the notes on the file's strings.
TEST_F(GpifNotes, FretsAboveTheNeckStayOnTheFilesString)
{
    const struct {
        const char* fretCount;
        int fret;
        int frets;
    } cases[] = {
        { "24", 27, 27 }, { "", 29, 29 }, { "12", 5, 12 }, { "30", 5, 30 }, { "24", 3, 24 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("fret count %1, fret %2").arg(c.fretCount).arg(c.fret).toStdString());
        // the lowest string at the fret, and the highest at fret 1
        GpifDoc d = measureOf({ GpifDoc::beat(0, 0, "0"), GpifDoc::beat(1, 0, "1") },
                              { GpifDoc::fretNote(0, 0, c.fret), GpifDoc::fretNote(1, 5, 1) },
                              { GpifDoc::rhythm(0, "Half") });
        d.tracks[0] = guitarWithFrets(c.fretCount);
        MasterScore* s = gp(d);
        EXPECT_EQ(s->parts().front()->instrument()->stringData()->frets(), c.frets);
        for (Score* sc : s->scoreList()) {
            sc->doLayout();
        }
        const std::vector<std::tuple<int, int, int>> file { { 5, c.fret, 40 + c.fret }, { 0, 1, 65 } };
        EXPECT_EQ(stringsFretsPitches(s, 0), file);
        EXPECT_EQ(stringsFretsPitches(s->excerpts().front()->partScore(), VOICES), file);
    }
    // a fret count no neck has is left out, with a warning
    GpifDoc d = GpifDoc::fourQuarters();
    d.tracks[0] = guitarWithFrets("0");
    MessageCatcher catcher(QtWarningMsg);
    EXPECT_EQ(gp(d)->parts().front()->instrument()->stringData()->frets(), 24);
    const QStringList warnings = importWarnings(catcher.messages());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("fret count 0 ignored")) << qPrintable(warnings[0]);
}

// Under an ottava, tied or not, and on harmonics the score, its part score's
// tablature and the score saved and reopened keep the file's strings and
// frets and sound the file's pitches.
TEST_F(GpifNotes, TablatureKeepsTheFilesFretsUnderOttavasAndOnHarmonics)
{
    const QString ma = "<Ottavia>15ma</Ottavia>";
    const QString tie = "<Tie origin=\"false\" destination=\"true\"/>";
    const QString harmonic = prop("HarmonicType", "Artificial", "HType") + prop("HarmonicFret", "12", "HFret");
    GpifDoc d = measureOf({ GpifDoc::beat(0, 0, "0", ma), GpifDoc::beat(1, 0, "1", ma),
                            GpifDoc::beat(2, 0, "2", "<Ottavia>8vb</Ottavia>"), GpifDoc::beat(3, 0, "3"),
                            GpifDoc::beat(4, 0, "4"), GpifDoc::beat(5, 0, "5") },
                          { midiNote(0, 5, 1, 65), midiNote(1, 5, 1, 65, tie), midiNote(2, 0, 3, 43),
                            midiNote(3, 0, 3, 43),
                            GpifDoc::note(4, prop("Midi", "57", "Number") + prop("String", "3", "String")
                                                 + prop("Fret", "2", "Fret") + harmonic),
                            midiNote(5, 3, 2, 57, tie) },
                          { GpifDoc::rhythm(0, "Eighth") });
    MasterScore* s = gpx(d);
    // written two octaves below the 15ma, the tied note too, and an octave above the 8vb
    std::vector<int> written;
    for (Chord* c : chords(s, 0)) {
        written.push_back(c->notes().front()->pitch());
    }
    EXPECT_EQ(written, (std::vector<int> { 41, 41, 55, 43, 69, 69 }));
    for (Score* sc : s->scoreList()) {
        sc->doLayout();
    }
    const std::vector<std::tuple<int, int, int>> file { { 0, 1, 65 }, { 0, 1, 65 }, { 5, 3, 43 },
                                                        { 5, 3, 43 }, { 2, 2, 69 }, { 2, 2, 69 } };
    EXPECT_EQ(stringsFretsPitches(s, 0), file);
    EXPECT_EQ(stringsFretsPitches(s->excerpts().front()->partScore(), VOICES), file);
    std::unique_ptr<MasterScore> back = reread(s);
    for (Score* sc : back->scoreList()) {
        sc->doLayout();
    }
    EXPECT_EQ(stringsFretsPitches(back.get(), 0), file);
    EXPECT_EQ(stringsFretsPitches(back->excerpts().front()->partScore(), VOICES), file);
}

// On a track without strings (a voice) a tied note continues the note of
// its pitch in the chord before, whatever their order in the chords.
TEST_F(GpifNotes, TiesWithoutStringsJoinTheNotesOfTheirPitch)
{
    const QString tie = "<Tie origin=\"false\" destination=\"true\"/>";
    auto pitched = [](int id, int midi, const QString& inner = QString()) {
        return GpifDoc::note(id, prop("Midi", QString::number(midi), "Number"), inner);
    };
    GpifDoc d = measureOf({ GpifDoc::beat(0, 0, "0 1"), GpifDoc::beat(1, 0, "2 3"), GpifDoc::beat(2, 1, "4") },
                          { pitched(0, 67), pitched(1, 60), pitched(2, 60, tie), pitched(3, 67, tie), pitched(4, 62) },
                          { GpifDoc::rhythm(0, "Quarter"), GpifDoc::rhythm(1, "Half") });
    d.tracks = QStringList { "<Track id=\"0\"><Name>Voice</Name><GeneralMidi><Program>73</Program>"
                             "<PrimaryChannel>0</PrimaryChannel></GeneralMidi></Track>" };
    MasterScore* s = gpx(d);
    ASSERT_EQ(s->staff(0)->part()->instrument()->stringData()->strings(), 0);
    s->connectTies(false);
    const std::vector<Chord*> c = chords(s, 0);
    ASSERT_EQ(c.size(), 3u);
    ASSERT_EQ(c[0]->notes().size(), 2u);
    ASSERT_EQ(c[1]->notes().size(), 2u);
    std::multiset<int> pitches;
    for (Note* to : c[1]->notes()) {
        SCOPED_TRACE(to->pitch());
        pitches.insert(to->pitch());
        ASSERT_TRUE(to->tieBack());
        Note* from = to->tieBack()->startNote();
        EXPECT_EQ(from->chord(), c[0]);
        EXPECT_EQ(from->pitch(), to->pitch());
        EXPECT_EQ(from->tieFor()->endNote(), to);
    }
    EXPECT_EQ(pitches, (std::multiset<int> { 60, 67 }));
}

// An artificial harmonic sounds the node its fret names: every whole fret
// the version 4 reader knows a node at sounds from a version 7 file as the
// version 4 file's harmonic touched there, and the frets the files give to a
// tenth (not always the nearest: 9.6 for the node at 9.69) as their partial.
TEST_F(GpifNotes, HarmonicFretsSoundTheirNodeAsInTheBinaryVersions)
{
    // the pitches of the notes of the score, each a diamond-headed note on fret 5
    auto pitches = [](MasterScore* s) {
        std::vector<int> l;
        for (Chord* c : chords(s, 0)) {
            for (Note* n : c->notes()) {
                EXPECT_EQ(n->headGroup(), NoteHead::Group::HEAD_DIAMOND);
                EXPECT_EQ(n->fret(), 5);
                l.push_back(n->pitch());
            }
        }
        return l;
    };
    // fret 5 of the top string (69), touched hfret frets higher
    auto version7 = [&](const QString& hfret) {
        const QString harmonic = prop("HarmonicType", "Artificial", "HType") + prop("HarmonicFret", hfret, "HFret");
        const QString place = prop("String", "5", "String") + prop("Fret", "5", "Fret");
        GpifDoc d = measureOf({ GpifDoc::beat(0, 0, "0") }, { GpifDoc::note(0, place + harmonic) },
                              { GpifDoc::rhythm(0, "Whole") });
        d.tracks[0] = guitarWithFrets(QString());
        return pitches(gp(d));
    };
    for (int fret : { 2, 4, 5, 7, 9, 12, 14, 16, 17, 19, 24 }) {
        SCOPED_TRACE(fret);
        // the version 4 kind of a harmonic touched so many frets higher
        importBytes(oneTrackSong({ { noteBeat(0, effectNote(5, 0, 0x10, QByteArray(1, char(10 + fret)))) } },
                                 "FICHIER GUITAR PRO v4.06")
                        .encode(),
                    "h.gp4");
        const std::vector<int> v4 = pitches(score.get());
        ASSERT_EQ(v4.size(), 1u);
        EXPECT_GT(v4.front(), 69);
        EXPECT_EQ(version7(QString::asprintf("%f", double(fret))), v4);
    }
    // the fret as the file writes it, the partial's interval
    const struct {
        const char* fret;
        int above;
    } tenths[] = { { "2.400000", 36 }, { "2.700000", 34 }, { "3.200000", 31 }, { "5.800000", 34 },
                   { "8.200000", 36 }, { "9.600000", 34 }, { "14.700000", 34 }, { "21.700001", 34 } };
    for (const auto& t : tenths) {
        SCOPED_TRACE(t.fret);
        EXPECT_EQ(version7(t.fret), std::vector<int> { 69 + t.above });
    }
}

// Each note of a version 7 file sounds what it gives: a fret of a staff
// tuned otherwise than its track's first one on that staff's string (put on
// the part's string of the same open pitch, else where the part's strings
// play it), a concert pitch under a capo as the capo's; a note that gives no
// pitch is left out and named in a warning.
TEST_F(GpifNotes, NotesSoundFromTheirStaffsStringsOrTheirConcertPitch)
{
    auto tuning = [](const char* pitches, const QString& more = QString()) {
        return "<Staff><Properties>" + more + prop("Tuning", pitches, "Pitches") + "</Properties></Staff>";
    };
    auto concert = [](int id, const char* step, const char* accidental, int octave) {
        return GpifDoc::note(id, QString("<Property name=\"ConcertPitch\"><Pitch><Step>%1</Step><Accidental>%2"
                                         "</Accidental><Octave>%3</Octave></Pitch></Property>")
                                     .arg(step, accidental).arg(octave));
    };
    GpifDoc d;
    d.tracks << "<Track id=\"0\"><Name>Seven</Name><Instrument ref=\"e-gtr7\"/><Staves>"
                    + tuning("35 40 45 50 55 59 64") + tuning("38 45 50 55 59 64") + "</Staves></Track>"
             << "<Track id=\"1\"><Name>Capo</Name><Instrument ref=\"e-gtr6\"/><Staves>"
                    + tuning("40 45 50 55 59 64", prop("CapoFret", "2", "Fret")) + "</Staves></Track>";
    d.masterBars << GpifDoc::masterBar("0 1 2");
    for (int i = 0; i < 3; ++i) {
        d.bars << GpifDoc::bar(i, QString::number(i) + " -1 -1 -1");
    }
    d.voices << GpifDoc::voice(0, "0 1") << GpifDoc::voice(1, "2 3") << GpifDoc::voice(2, "4 5 6 7");
    for (int i = 0; i < 8; ++i) {
        d.beats << GpifDoc::beat(i, i < 4 ? 0 : 1, QString::number(i));
    }
    d.rhythms << GpifDoc::rhythm(0, "Half") << GpifDoc::rhythm(1, "Quarter");
    d.notes << GpifDoc::fretNote(0, 0, 1) << GpifDoc::fretNote(1, 6, 0)
            // the second staff's D string at fret 2 (E, which the part's strings play open) and its A string
            << GpifDoc::fretNote(2, 0, 2) << GpifDoc::fretNote(3, 1, 3)
            << concert(4, "F", "#", 4) << concert(5, "B", "b", 3)
            // no pitch: none a MIDI number has, and nothing at all
            << concert(6, "C", "", -1) << GpifDoc::note(7, prop("Muted", "", "Enable"));
    MasterScore* s = nullptr;
    QStringList warnings;
    {
        MessageCatcher catcher(QtWarningMsg);
        s = gp(d);
        warnings = importWarnings(catcher.messages());
    }
    ASSERT_EQ(s->nstaves(), 3);
    EXPECT_EQ(s->staff(1)->part(), s->staff(0)->part());
    // the first staff's strings and frets, and the second's on the part's seven strings
    EXPECT_EQ(stringsFretsPitches(s, 0), (std::vector<std::tuple<int, int, int>> { { 6, 1, 36 }, { 0, 0, 64 } }));
    std::vector<std::tuple<int, int, int>> second;
    for (Chord* c : chords(s, VOICES)) {
        for (Note* n : c->notes()) {
            second.emplace_back(n->string(), n->fret(), n->pitch());
        }
    }
    EXPECT_EQ(second, (std::vector<std::tuple<int, int, int>> { { 5, 0, 40 }, { 4, 3, 48 } }));
    // F#4 and Bb3 sounding, two frets below under the capo; the notes without a pitch leave rests
    std::vector<int> capo;
    for (Chord* c : chords(s, 2 * VOICES)) {
        for (Note* n : c->notes()) {
            capo.push_back(n->pitch());
        }
    }
    EXPECT_EQ(capo, (std::vector<int> { 52, 44 }));
    EXPECT_EQ(chordRests(s, 2 * VOICES).size(), 4u);
    ASSERT_EQ(warnings.size(), 1) << qPrintable(warnings.join('\n'));
    EXPECT_TRUE(warnings[0].contains("2 notes give no pitch")) << qPrintable(warnings[0]);
    EXPECT_TRUE(warnings[0].contains("bar 1 note 6 of \"Capo\", bar 1 note 7 of \"Capo\""))
        << qPrintable(warnings[0]);
}

// Three whole-note triplet rests in a bar of 3/4, as the shared file of
// tuplets has them: the tuplet of rests the bar cannot hold gives way to the
// bar's rest; a tuplet with notes makes the bar as long as its beats.
TEST_F(GpifBeats, TupletOfRestsPastTheBarsEndGivesWayToItsRest)
{
    const QString triplet = "<PrimaryTuplet num=\"3\" den=\"2\"/>";
    GpifDoc d = oneTrack({ "<Time>3/4</Time>", "<Time>3/4</Time>", "<Time>3/4</Time>" });
    d.bars[0] = GpifDoc::bar(0, "0 -1 -1 -1");
    d.bars[1] = GpifDoc::bar(1, "1 -1 -1 -1");
    d.bars[2] = GpifDoc::bar(2, "2 -1 -1 -1");
    d.voices << GpifDoc::voice(0, "0 0 0") << GpifDoc::voice(1, "1 0 0") << GpifDoc::voice(2, "0 2 2");
    d.beats << GpifDoc::beat(0, 0, QString()) << GpifDoc::beat(1, 1, "0") << GpifDoc::beat(2, 0, "0");
    d.notes << GpifDoc::fretNote(0, 0, 3);
    d.rhythms << GpifDoc::rhythm(0, "Whole", triplet) << GpifDoc::rhythm(1, "Quarter");
    MasterScore* s = gpx(d);
    EXPECT_TRUE(s->sanityCheck(QString())) << qPrintable(Canzo::lastError);
    const std::vector<ChordRest*> crs = chordRests(s, 0);
    ASSERT_GE(crs.size(), 3u);
    EXPECT_EQ(crs[0]->type(), ElementType::REST);
    EXPECT_EQ(crs[0]->durationType().type(), TDuration::DurationType::V_MEASURE);
    EXPECT_EQ(crs[0]->measure()->ticks(), Fraction(3, 4));
    EXPECT_FALSE(crs[0]->tuplet());
    // a quarter note, then rests that fill the bar
    EXPECT_EQ(crs[1]->type(), ElementType::CHORD);
    Fraction second(0, 1);
    for (ChordRest* cr : crs) {
        if (cr->measure() == crs[1]->measure()) {
            EXPECT_FALSE(cr->tuplet());
            second += cr->actualTicks();
        }
    }
    EXPECT_EQ(second, Fraction(3, 4));
    // two whole-note triplets of notes after a rest of the same: the bar holds all three
    Measure* third = crs[1]->measure()->nextMeasure();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->ticks(), Fraction(2, 1));
    int notes = 0;
    for (ChordRest* cr : crs) {
        if (cr->measure() == third) {
            EXPECT_TRUE(cr->tuplet());
            notes += cr->type() == ElementType::CHORD;
        }
    }
    EXPECT_EQ(notes, 2);
}
