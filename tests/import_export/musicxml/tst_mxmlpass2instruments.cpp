// The second pass reads instruments: from the instrument list or the file,
// changes at their ticks, drum sets of unpitched parts, staff details and
// tunings.

#include "instruments/channel.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "text/instrumentchange.h"
#include "instruments/instrumenttemplate.h"
#include "mxmlimportfixture.h"
#include "mxmlpass2fixture.h"
#include "notes/note.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "text/stafftext.h"
#include "instruments/stringdata.h"
#include "file/xmlreader.h"

namespace tst_mxmlpass2 {

// A one-part document whose score-part holds the children.
QByteArray partWith(const QString& scorePartChildren, const QStringList& measures)
{
    // The extra children go in right after the part name, which is found as literal text. If
    // onePart spelled that element differently, nothing would be replaced and the document would
    // come back without its instruments.
    QByteArray doc = onePart(measures);
    return doc.replace("<part-name>P1</part-name>", ("<part-name>P1</part-name>" + scorePartChildren).toUtf8());
}

// What goes into more lands after the instrument name, which is where an <instrument-sound> is
// passed in. The arguments are filled in by one arg call, so a percent sign in one of them is not
// taken for a place marker.
QString scoreInstrument(const QString& id, const QString& name, const QString& more = QString())
{
    return QString("<score-instrument id=\"%1\"><instrument-name>%2</instrument-name>%3</score-instrument>").arg(id, name, more);
}

QString midiInstrument(const QString& id, const QString& children)
{
    return QString("<midi-instrument id=\"%1\">%2</midi-instrument>").arg(id, children);
}

// A small instrument list: a drum kit playing program 0, a B-flat clarinet
// known by its sound id, a flute by its long name, a violin by its program;
// one articulation of its own, which every template plays.
void loadSmallInstrumentList()
{
    // The list is emptied first, so that a match in the tests can come only from the templates
    // below.
    clearInstrumentTemplates();
    // Programs count from 0 here but from 1 in MusicXML: the violin's 40 is the file's
    // <midi-program>41. Only the kit has program 0, and only the clarinet has a transposition.
    XmlReader e(QByteArray(
        "<cantoVia version=\"3.02\"><Articulation name=\"staccato\"><velocity>100</velocity><gateTime>50</gateTime></Articulation>"
        "<InstrumentGroup id=\"drums\" name=\"Drums\">"
        "<Instrument id=\"kit\"><trackName>Kit</trackName><drumset>1</drumset><Channel><program value=\"0\"/></Channel></Instrument>"
        "</InstrumentGroup><InstrumentGroup id=\"winds\" name=\"Winds\">"
        "<Instrument id=\"clarinet\"><trackName>Clarinet in Bb</trackName><longName>Clarinet</longName>"
        "<musicXMLid>wind.reed.clarinet.bflat</musicXMLid><transposeDiatonic>-1</transposeDiatonic>"
        "<transposeChromatic>-2</transposeChromatic><Channel><program value=\"71\"/></Channel></Instrument>"
        "<Instrument id=\"flute\"><trackName>Flute</trackName><longName>Flute</longName>"
        "<musicXMLid>wind.flutes.flute</musicXMLid><Channel><program value=\"73\"/></Channel></Instrument>"
        "</InstrumentGroup><InstrumentGroup id=\"strings\" name=\"Strings\">"
        "<Instrument id=\"violin\"><trackName>Violin</trackName><longName>Violin</longName>"
        "<Channel><program value=\"40\"/></Channel></Instrument>"
        "</InstrumentGroup></cantoVia>"));
    // A fatal assertion leaves just this function. As SetUp calls it, GoogleTest still sees the
    // failure and does not run the test body.
    ASSERT_TRUE(loadInstrumentTemplates(e));
}

// Puts the small list in place around each test that matches instruments against templates. Tests
// on plain MxmlPass2 do without it.
class MxmlPass2Instruments : public MxmlPass2
{
protected:
    void SetUp() override
    {
        MxmlPass2::SetUp();
        loadSmallInstrumentList();
    }
    void TearDown() override
    {
        // The templates belong to no object of the test, so they would outlive it and be found by
        // later tests in the same process. The order mirrors SetUp: own state first, then the
        // base.
        clearInstrumentTemplates();
        MxmlPass2::TearDown();
    }
};

// Each row imports one measure with a written D and checks which template the part got, and which
// values come from the file instead.
TEST_F(MxmlPass2Instruments, InstrumentsFromTheListOrTheFile)
{
    // Goes only into the row without a score-instrument; the other rows have no <transpose> at
    // all.
    const QString transpose = "<transpose><diatonic>-1</diatonic><chromatic>-2</chromatic></transpose>";
    const struct {
        const char* name;
        // The children added to <score-part>; an empty string also selects the transposing measure
        // below.
        QString scorePart;
        // The id of the matched template, empty when none fits. Sound id, name and program each
        // decide one of the rows.
        QString instrumentId;
        // The file's name wins over the template's: the clarinet shows "Clar.", not "Clarinet in
        // Bb".
        QString trackName;
        // Counted from 0. The organ's <midi-program>1 becomes 0, which is the kit's program, yet
        // the expected instrument id stays empty.
        int program;
        // The file gives a percentage, the channel holds 0 to 127: 50 becomes 63, as 50 * 127 /
        // 100 is 63.5 and the fraction is dropped. Without a <volume> 100 is expected.
        int volume;
        // The file's range of -90 to 90 is mapped to 0 to 127, so -90 gives 0. Without a <pan> the
        // channel stands in the middle, at 63.
        int pan;
        // The clarinet template says -2, but its row expects 0, because the file's attributes
        // carry no <transpose> and the file decides.
        int chromatic;
        // The one staccato of the small list, expected even where no template matched.
        size_t articulations;
    } cases[] = {
        { "by sound id, the file's transposition",
          scoreInstrument("P1-I1", "Clar.", "<instrument-sound>wind.reed.clarinet.bflat</instrument-sound>"),
          "clarinet", "Clar.", 71, 100, 63, 0, 1 },
        { "unknown sound id, by name", scoreInstrument("P1-I1", "Flute", "<instrument-sound>wind.unknown</instrument-sound>")
          + midiInstrument("P1-I1", "<volume>50</volume><pan>-90</pan>"),
          "flute", "Flute", 73, 63, 0, 0, 1 },
        { "by program, the file's program kept", scoreInstrument("P1-I1", "Fiddle") + midiInstrument("P1-I1", "<midi-program>41</midi-program>"),
          "violin", "Fiddle", 40, 100, 63, 0, 1 },
        { "program 0 is not the drum kit's", scoreInstrument("P1-I1", "Organ") + midiInstrument("P1-I1", "<midi-program>1</midi-program>"),
          "", "Organ", 0, 100, 63, 0, 1 },
        { "no template: the list's articulations, program 0", scoreInstrument("P1-I1", "Kazoo"),
          "", "Kazoo", 0, 100, 63, 0, 1 },
        { "no score-instrument: defaults, the transposition at 0", QString(), "", "", 0, 100, 63, -2, 1 },
    };
    for (const auto& c : cases) {
        // With one division to the quarter, the duration of 4 is a whole note filling the measure.
        const QString measure = attrs(1, c.scorePart.isEmpty() ? transpose : QString()) + n("D", 4, 4, "whole");
        ASSERT_EQ(import(write("instr.xml", partWith(c.scorePart, { measure }))), ScoreFileError::NoError) << c.name;
        const Part* part = score->parts().front();
        const Instrument* instr = part->instrument();
        EXPECT_EQ(instr->instrumentId(), c.instrumentId) << c.name;
        EXPECT_EQ(instr->trackName(), c.trackName) << c.name;
        // Fatal, because the checks after it dereference the channel.
        ASSERT_NE(instr->channel(0), nullptr) << c.name;
        EXPECT_EQ(instr->channel(0)->program(), c.program) << c.name;
        EXPECT_EQ(instr->channel(0)->volume(), c.volume) << c.name;
        EXPECT_EQ(instr->channel(0)->pan(), c.pan) << c.name;
        EXPECT_EQ(instr->transpose().chromatic, c.chromatic) << c.name;
        EXPECT_EQ(instr->articulation().size(), c.articulations) << c.name;
        // a written D sounds a whole tone lower on the transposing instrument
        const Note* note = chordAt(score.get(), Fraction(0, 1))->upNote();
        // D4 is pitch 62, so the row at -2 expects 60 and the others 62.
        EXPECT_EQ(note->pitch(), 62 + c.chromatic) << c.name;
        // Steps count from C as 0, so 1 is D: the written name stays D even where the sounding
        // pitch is C.
        EXPECT_EQ(tpc2step(note->tpc2()), 1) << c.name;
    }
}

// Notes that go over to another instrument of their part play it on a
// channel of the part's instrument, from their tick on: the part holds each
// instrument once, as a channel of its own.
TEST_F(MxmlPass2Instruments, InstrumentChangesAtTheirTicks)
{
    // The file's channels 1 and 2 and programs 74 and 41 all count from 1; the checks below expect
    // each of them one lower.
    const QString instruments = scoreInstrument("P1-I1", "Flute") + scoreInstrument("P1-I2", "Fiddle")
                                + midiInstrument("P1-I1", "<midi-channel>1</midi-channel><midi-program>74</midi-program>")
                                + midiInstrument("P1-I2", "<midi-channel>2</midi-channel><midi-program>41</midi-program>");
    // A C5 filling a measure at one division to the quarter, tied to an instrument by its id.
    auto played = [](const QString& id) {
        return QString("<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration>"
                       "<instrument id=\"%1\"/><type>whole</type></note>").arg(id);
    };
    // Four measures played by flute, flute, fiddle and flute. The second flute note changes
    // nothing, so switches are due only at 2/1 and 3/1.
    ASSERT_EQ(run(partWith(instruments, { attrs(1) + played("P1-I1"), played("P1-I1"), played("P1-I2"),
                                          played("P1-I1") })),
              ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList());
    // each switch a hidden staff text naming the channel of the first voice
    auto switches = [](Score* s) {
        QStringList l;
        // next1 goes on across bar lines, so one loop covers the four measures.
        for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            for (const Element* e : seg->annotations()) {
                // Not expected to occur: listing it makes the comparison fail if a change of
                // instrument is written where a change of channel is due.
                if (e->type() == ElementType::INSTRUMENT_CHANGE) {
                    l << "instrument change at " + seg->tick().reduced().print();
                } else if (e->type() == ElementType::STAFF_TEXT) {
                    const StaffText* t = static_cast<const StaffText*>(e);
                    // A visible text adds " shown", so an expected string without that word also
                    // asserts that the text is hidden.
                    l << QString("%1 at %2%3")
                             .arg(t->channelName(0), seg->tick().reduced().print(), t->visible() ? " shown" : "");
                }
            }
        }
        return l.join(", ").toStdString();
    };
    auto channels = [](Score* s) {
        // Comes before the loop, so that the subchannels read there follow the staff texts as they
        // now stand.
        s->updateChannel();
        QStringList l;
        for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            // The cast is unchecked and holds because each measure of this document has a chord on
            // track 0; a rest here would break it.
            l << QString::number(static_cast<const Chord*>(seg->element(0))->upNote()->subchannel());
        }
        return l.join(' ').toStdString();
    };
    // Going back to the first instrument names the channel "normal", although that channel's
    // description is "Flute".
    EXPECT_EQ(switches(score.get()), "Fiddle at 2/1, normal at 3/1");
    // The numbers are indexes into the instrument's channel list: 0 is the flute, 1 the fiddle.
    EXPECT_EQ(channels(score.get()), "0 0 1 0");
    const Part* part = score->parts().front();
    ASSERT_EQ(part->instruments().size(), 1u);
    const Instrument* instr = part->instrument();
    EXPECT_EQ(instr->instrumentId(), "flute");
    // Fatal, as the checks below index both channels.
    ASSERT_EQ(instr->channel().size(), 2);
    EXPECT_EQ(instr->channel(0)->description(), "Flute");
    EXPECT_EQ(instr->channel(0)->program(), 73);
    EXPECT_EQ(instr->channel(1)->name(), "Fiddle");
    EXPECT_EQ(instr->channel(1)->description(), "Fiddle");
    EXPECT_EQ(instr->channel(1)->program(), 40);
    // the switches survive saving and reopening, on the file's MIDI channels
    score->doLayout();
    const QByteArray first = saved(score.get());
    auto back = reopen(first);
    EXPECT_EQ(switches(back.get()), "Fiddle at 2/1, normal at 3/1");
    EXPECT_EQ(channels(back.get()), "0 0 1 0");
    const Instrument* reopened = back->parts().front()->instrument();
    ASSERT_EQ(reopened->channel().size(), 2);
    QStringList midiChannels;
    // A channel holds an index into the score's MIDI mapping, and the MIDI channel is read from
    // there. It counts from 0, so the file's 1 and 2 come back as 0 and 1.
    for (const Channel* c : reopened->channel()) {
        midiChannels << QString::number(back->midiMapping().at(size_t(c->channel())).channel());
    }
    EXPECT_EQ(midiChannels.join(' ').toStdString(), "0 1");
    // Saving what was reopened must give the same bytes, so nothing is lost or added on the way.
    EXPECT_TRUE(saved(back.get()) == first);

    // a change to an instrument the part does not declare
    ASSERT_EQ(run(partWith(instruments, { attrs(1) + played("P1-I1"), played("P1-X") })), ScoreFileError::NoError);
    // Tick 1920 is the start of the second measure: four quarters of 480 ticks.
    EXPECT_EQ(errors.filter("changed instrument"),
              QStringList({ "changed instrument 'P1-X' at tick 1920 not found in part 'P1'" }));
    // The unknown id is reported and the note stays with the flute; the import itself still
    // succeeds.
    EXPECT_EQ(score->parts().front()->instrument(Fraction(1, 1))->instrumentId(), "flute");
}

TEST_F(MxmlPass2, UnpitchedPartGetsItsDrumSet)
{
    // The <midi-unpitched> numbers count from 1, so 36, 39 and 43 become the drum pitches 35, 38
    // and 42 checked below.
    const QString instruments = scoreInstrument("P1-I36", "Bass Drum") + scoreInstrument("P1-I39", "Hand Clap")
                                + scoreInstrument("P1-I43", "High Floor Tom")
                                + midiInstrument("P1-I36", "<midi-channel>10</midi-channel><midi-program>1</midi-program>"
                                                           "<midi-unpitched>36</midi-unpitched>")
                                + midiInstrument("P1-I39", "<midi-channel>10</midi-channel><midi-unpitched>39</midi-unpitched>")
                                + midiInstrument("P1-I43", "<midi-channel>10</midi-channel><midi-unpitched>43</midi-unpitched>");
    auto drum = [](const QString& step, int octave, const QString& id, const QString& more) {
        return QString("<note><unpitched><display-step>%1</display-step><display-octave>%2</display-octave></unpitched>"
                       "<duration>1</duration><instrument id=\"%3\"/><type>quarter</type>%4</note>").arg(step).arg(octave).arg(id, more);
    };
    // Four quarters at 0, 1/4, 1/2 and 3/4, with a stem given for the first and a notehead for the
    // second only, so the drum set has to find the rest itself.
    const QString m1 = attrs(1, "<clef><sign>percussion</sign></clef>")
                       + drum("F", 4, "P1-I36", "<stem>down</stem>")
                       + drum("C", 5, "P1-I39", "<notehead>x</notehead>")
                       + drum("A", 4, "P1-I43", QString())
                       + drum("E", 5, "P1-X", QString());   // not an instrument of the part: by display step
    ASSERT_EQ(import(write("drums.xml", partWith(instruments, { m1 }))), ScoreFileError::NoError);
    const Part* part = score->parts().front();
    const Instrument* instr = part->instrument();
    ASSERT_TRUE(instr->useDrumset());
    const Drumset* ds = instr->drumset();
    ASSERT_NE(ds, nullptr);
    // A drum part's channel is expected on bank 128, whatever the file says of its program.
    EXPECT_EQ(instr->channel(0)->bank(), 128);
    EXPECT_EQ(score->staff(0)->staffType(Fraction(0, 1))->xmlName(), "perc5Line");
    const struct {
        int pitch;
        const char* name;
        // Counted in half spaces down from the top line, which is F5: C5 is 3, A4 is 5 and F4 is
        // 7.
        int line;
        // The bass drum's comes from its <stem>. The other two have none: the clap above the
        // middle line goes up, the tom below it goes down.
        Direction stem;
        NoteHead::Group head;
    } drums[] = {
        { 35, "Bass Drum", 7, Direction::DOWN, NoteHead::Group::HEAD_NORMAL },
        { 38, "Hand Clap", 3, Direction::UP, NoteHead::Group::HEAD_CROSS },
        { 42, "High Floor Tom", 5, Direction::DOWN, NoteHead::Group::HEAD_NORMAL },
    };
    for (const auto& d : drums) {
        EXPECT_EQ(ds->name(d.pitch), d.name) << d.pitch;
        EXPECT_EQ(ds->line(d.pitch), d.line) << d.pitch;
        EXPECT_EQ(ds->stemDirection(d.pitch), d.stem) << d.pitch;
        EXPECT_EQ(ds->noteHead(d.pitch), static_cast<signed char>(d.head)) << d.pitch;
    }
    // Going through the whole range shows that the three declared drums are the only ones, and
    // that the note of P1-X added none.
    int defined = 0;
    for (int p = 0; p < Drumset::DRUM_INSTRUMENTS; ++p) {
        defined += ds->isValid(p) ? 1 : 0;
    }
    EXPECT_EQ(defined, 3);
    EXPECT_EQ(chordAt(score.get(), Fraction(0, 1))->upNote()->pitch(), 35);
    EXPECT_EQ(chordAt(score.get(), Fraction(1, 2))->upNote()->pitch(), 42);
    // E5 by its display step: (5 + 1) * 12 + 4 = 76.
    EXPECT_EQ(chordAt(score.get(), Fraction(3, 4))->upNote()->pitch(), 76);
}

TEST_F(MxmlPass2, StaffDetailsAndTuning)
{
    const QString tuning = "<staff-tuning line=\"1\"><tuning-step>E</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
                           "<staff-tuning line=\"6\"><tuning-step>E</tuning-step><tuning-octave>4</tuning-octave></staff-tuning>"
                           "<staff-tuning line=\"7\"><tuning-step>E</tuning-step><tuning-octave>4</tuning-octave></staff-tuning>"
                           "<staff-tuning line=\"2\"><tuning-step>H</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
                           "<staff-tuning line=\"3\"><tuning-step>B</tuning-step><tuning-octave>10</tuning-octave></staff-tuning>";
    const QString tab = attrs(1, "<clef><sign>TAB</sign></clef><staff-details><staff-lines>6</staff-lines>" + tuning
                                 + "</staff-details>") + rest(4);
    ASSERT_EQ(run(onePart({ tab })), ScoreFileError::NoError);
    const Staff* staff = score->staff(0);
    EXPECT_TRUE(staff->isTabStaff(Fraction(0, 1)));
    EXPECT_EQ(staff->staffType(Fraction(0, 1))->xmlName(), "tab6StrCommon");
    EXPECT_EQ(staff->lines(Fraction(0, 1)), 6);
    const StringData* strings = score->parts().front()->instrument()->stringData();
    ASSERT_EQ(strings->strings(), 6);
    // The file says nothing of frets, so this is the default.
    EXPECT_EQ(strings->frets(), 25);
    QList<int> pitches;
    for (const instrString& s : strings->stringList()) {
        pitches.append(s.pitch);
    }
    // line 2 keeps C from its bad step, line 3 is out of range
    EXPECT_EQ(pitches, QList<int>({ 40, 36, 0, 0, 0, 64 }));
    EXPECT_EQ(errors, QStringList({ "invalid step 'H'", "invalid string 3 tuning step/alter/oct 6/0/10" }));

    const struct {
        const char* name;
        // The order of the elements matters: <staff-lines> after a TAB clef is judged as a number
        // of strings, before it as plain lines. The tuning row takes the first <staff-tuning>
        // alone, 15 being the length of its closing tag.
        QString attributes;
        // A refused number leaves the standard five lines, on a tablature staff too.
        int lines;
        QStringList errors;
    } cases[] = {
        { "one line", "<staff-details><staff-lines>1</staff-lines></staff-details>", 1, {} },
        { "zero lines on a standard staff change nothing", "<staff-details><staff-lines>0</staff-lines></staff-details>", 5, {} },
        { "more lines than a staff type draws", "<staff-details><staff-lines>100000000</staff-lines></staff-details>", 5,
          { "illegal staff-lines 100000000" } },
        { "more strings than a tablature draws",
          "<clef><sign>TAB</sign></clef><staff-details><staff-lines>100000000</staff-lines></staff-details>", 5,
          { "illegal staff-lines 100000000", "trying to change string data (not supported)" } },
        { "a TAB clef keeps the lines it found", "<staff-details><staff-lines>4</staff-lines></staff-details><clef><sign>TAB</sign></clef>",
          4, {} },
        { "zero lines on a tablature staff", "<clef><sign>TAB</sign></clef><staff-details><staff-lines>0</staff-lines></staff-details>",
          5, { "illegal staff-lines 0", "trying to change string data (not supported)" } },
        { "tuning on a standard staff", "<staff-details>" + tuning.left(tuning.indexOf("</staff-tuning>") + 15) + "</staff-details>", 5,
          { "<staff-tuning> on non-TAB staff" } },
        { "a bad number uses the first staff", "<staff-details number=\"3\"><staff-lines>3</staff-lines></staff-details>", 3,
          { "invalid staff-details number 3" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(onePart({ attrs(1, c.attributes) + rest(4) })), ScoreFileError::NoError) << c.name;
        EXPECT_EQ(score->staff(0)->lines(Fraction(0, 1)), c.lines) << c.name;
        // The whole list is compared, so an additional message fails the row as much as a lacking
        // one.
        EXPECT_EQ(errors, c.errors) << c.name;
    }
    // a TAB clef later in the score changes only the clef
    ASSERT_EQ(run(onePart({ attrs(1) + rest(4), attrs(1, "<clef><sign>TAB</sign></clef>") + rest(4) })), ScoreFileError::NoError);
    // The last measure starts at 1/1, where the TAB clef stands, and the staff type there is still
    // no tablature.
    EXPECT_FALSE(score->staff(0)->isTabStaff(score->lastMeasure()->tick()));
}

}  // namespace tst_mxmlpass2
