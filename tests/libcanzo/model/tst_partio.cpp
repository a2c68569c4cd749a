// File form of parts and what they hold: staves, staff types, instruments,
// channels, drum sets and string data.

#include <gtest/gtest.h>

#include <QBuffer>

#include "instruments/channel.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "libcanzo/testelement.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_partio {

using namespace Cv;

const Fraction tick0(0, 1);

template<typename F>
QString written(Score* score, F write)
{
    // The inner block destroys the writer before the buffer is read, so any text it still holds
    // has been passed on by then.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(score, &buffer);
        write(xml);
    }
    return QString::fromUtf8(buffer.data());
}

QString writePart(const Part* p)
{
    return written(p->score(), [p](XmlWriter& xml) { p->write(xml); });
}

// Reads the "Part" element of doc into a new part of score, as the score reader does.
Part* readPart(Score* score, const QString& doc)
{
    Part* p = new Part(score);
    XmlReader e(doc, "test");
    // Part::read() expects the reader to stand on the "Part" element already, hence this step
    // first. The part joins the score after it is read, while its staves join the score during the
    // reading.
    e.readNextStartElement();
    p->read(e);
    score->parts().append(p);
    return p;
}

Staff* addStaff(Score* score, Part* part)
{
    // A staff has to know its part and be in the lists of both score and part. Its place in the
    // score's list gives the number it is written with, counted from 1.
    Staff* s = new Staff(score);
    s->setPart(part);
    score->staves().append(s);
    part->staves().append(s);
    return s;
}

Channel* channel(const QString& name, int program, int bank)
{
    // The caller gets a bare pointer and hands it to an instrument with appendChannel().
    Channel* c = new Channel;
    c->setName(name);
    c->setProgram(program);
    c->setBank(bank);
    return c;
}

struct PartIo : CvTest::ElementTestBase {
    // A part of two staves with every value away from its default.
    Part* fullPart()
    {
        Part* p = new Part(score.get());
        // The part is in the score before its staves are added, so that part and staves are in
        // place when the test writes them.
        score->parts().append(p);
        p->setId("p1");
        p->setPartName("Piano & Co");
        p->setShow(false);
        p->setSoloist(true);
        p->setPreferSharpFlat(PreferSharpFlat::FLATS);

        Staff* s1 = addStaff(score.get(), p);
        StaffType st;
        st.setLines(4);
        st.setSmall(true);
        st.setUserMag(0.8);
        st.setColor(QColor(10, 20, 30));
        st.setGenKeysig(false);
        s1->setStaffType(tick0, st);
        s1->setDefaultClefType(ClefTypeList(ClefType::G8_VB, ClefType::G));
        s1->setHideWhenEmpty(Staff::HideMode::NEVER);
        s1->setCutaway(true);
        s1->setShowIfEmpty(true);
        s1->setHideSystemBarLine(true);
        s1->setMergeMatchingRests(true);
        s1->setColor(QColor(200, 0, 0));
        s1->setBarLineSpan(1);
        s1->setBarLineFrom(-2);
        s1->setBarLineTo(3);
        // Levels 0 and 2 are set and level 1 is left out. The gap must survive the file: a reader
        // that merely appended brackets would put the square one at level 1.
        s1->setBracketType(0, BracketType::BRACE);
        s1->setBracketSpan(0, 2);
        s1->setBracketType(2, BracketType::SQUARE);
        s1->setBracketSpan(2, 1);
        // The distance is given in staff spaces of this score. The test that reads it back
        // multiplies 2.5 by the spatium of the other score.
        s1->setUserDist(2.5 * spatium());

        Staff* s2 = addStaff(score.get(), p);
        s2->setDefaultClefType(ClefTypeList(ClefType::F));

        Instrument* i = p->instrument();
        i->setInstrumentId("piano");
        i->setLongNames({ StaffName("Piano", 0), StaffName("Left", 1) });
        i->setShortNames({ StaffName("Pno.", 0) });
        i->setTrackName("Grand Piano");
        i->setAmateurPitchRange(21, 108);
        i->setProfessionalPitchRange(20, 110);
        i->setTranspose(Interval(-1, -2));
        i->setClefType(0, ClefTypeList(ClefType::G, ClefType::G8_VA));
        i->setClefType(1, ClefTypeList(ClefType::F));
        i->setSingleNoteDynamics(false);
        const int pitches[] = { 40, 45, 50 };
        StringData sd(12, 3, pitches);
        sd.stringList()[0].open = true;
        sd.stringList()[1].startFret = 5;
        i->setStringData(sd);
        // Bank 130 does not fit into one controller value of 0 to 127. It needs both bank
        // controllers, 1 * 128 + 2, so a lost half would be noticed.
        Channel* c = channel("normal", 0, 130);
        c->setVolume(90);
        c->setPan(20);
        c->setChorus(5);
        c->setReverb(60);
        c->setDescription("plain");
        c->setSynti("Other");
        c->setColor(0x123456);
        c->setMute(true);
        i->appendChannel(c);
        // Program -1 stands for no program set, and it must come back as -1 and not as 0.
        i->appendChannel(channel("harmony", -1, 0));
        return p;
    }
};

TEST_F(PartIo, writeReadWriteGivesTheSameXml)
{
    // Comparing two texts finds values that change on the way, but not a value that the writer
    // leaves out both times; the next test compares the model itself for that. The texts are
    // compared as std::string so that a failure prints them readably.
    const QString first = writePart(fullPart());

    MasterScore other;
    Part* p = readPart(&other, first);
    EXPECT_EQ(writePart(p).toStdString(), first.toStdString());
}

TEST_F(PartIo, readingGivesTheModelThatWasWritten)
{
    Part* src = fullPart();
    MasterScore other;
    Part* p = readPart(&other, writePart(src));

    EXPECT_EQ(p->id(), "p1");
    EXPECT_EQ(p->partName(), "Piano & Co");
    EXPECT_FALSE(p->show());
    EXPECT_TRUE(p->soloist());
    EXPECT_EQ(p->preferSharpFlat(), PreferSharpFlat::FLATS);

    // the staves join the score and the part
    ASSERT_EQ(p->nstaves(), 2);
    // Both counts are checked because a staff that is read has to be entered in two lists, and
    // staff(0) must be the same object in each.
    ASSERT_EQ(other.nstaves(), 2);
    Staff* s1 = p->staff(0);
    EXPECT_EQ(other.staff(0), s1);
    EXPECT_EQ(s1->part(), p);
    const StaffType* st = s1->staffType(tick0);
    EXPECT_EQ(st->lines(), 4);
    EXPECT_TRUE(st->small());
    EXPECT_DOUBLE_EQ(st->userMag(), 0.8);
    EXPECT_EQ(st->color(), QColor(10, 20, 30));
    EXPECT_FALSE(st->genKeysig());
    EXPECT_TRUE(s1->defaultClefType() == ClefTypeList(ClefType::G8_VB, ClefType::G));
    EXPECT_EQ(s1->hideWhenEmpty(), Staff::HideMode::NEVER);
    EXPECT_TRUE(s1->cutaway() && s1->showIfEmpty() && s1->hideSystemBarLine() && s1->mergeMatchingRests());
    EXPECT_EQ(s1->color(), QColor(200, 0, 0));
    EXPECT_EQ(s1->barLineSpan(), 1);
    EXPECT_EQ(s1->barLineFrom(), -2);
    EXPECT_EQ(s1->barLineTo(), 3);
    // Three levels are expected although two brackets were set, as the empty level 1 between them
    // counts too.
    ASSERT_EQ(s1->bracketLevels(), 3);
    EXPECT_EQ(s1->bracketType(0), BracketType::BRACE);
    EXPECT_EQ(s1->bracketSpan(0), 2);
    EXPECT_EQ(s1->bracketType(1), BracketType::NO_BRACKET);
    EXPECT_EQ(s1->bracketType(2), BracketType::SQUARE);
    EXPECT_DOUBLE_EQ(s1->userDist(), 2.5 * other.spatium());
    EXPECT_TRUE(p->staff(1)->defaultClefType() == ClefTypeList(ClefType::F));

    const Instrument* i = p->instrument();
    EXPECT_TRUE(*i == *src->instrument());
    EXPECT_EQ(i->stringData()->stringList()[1].startFret, 5);
    ASSERT_EQ(i->channel().size(), 2);
    const Channel* c = i->channel(0);
    EXPECT_EQ(c->bank(), 130);
    EXPECT_EQ(c->program(), 0);
    EXPECT_EQ(c->volume(), 90);
    EXPECT_EQ(c->pan(), 20);
    EXPECT_EQ(c->chorus(), 5);
    EXPECT_EQ(c->reverb(), 60);
    EXPECT_TRUE(c->mute());
    EXPECT_EQ(i->channel(1)->program(), -1);
}

// An instrument without a channel is written with the default one the
// reader would give it, so that the file reads back without a warning.
TEST_F(PartIo, defaultPartWritesOnlyWhatItMust)
{
    Part* p = new Part(score.get());
    score->parts().append(p);
    // The staff and its type keep their defaults, so the staff type is written as a bare name,
    // without lines or other settings.
    addStaff(score.get(), p);
    const std::string xml = writePart(p).toStdString();
    // The whole text is compared, indentation included, so a new default value that gets written
    // shows up here. Controllers 7, 10, 93 and 91 carry volume, pan, chorus and reverb, in this
    // order.
    EXPECT_EQ(xml,
              "<Part>\n"
              "  <Staff id=\"1\">\n"
              "    <StaffType group=\"standard\">\n"
              "      <name>stdNormal</name>\n"
              "      </StaffType>\n"
              "    </Staff>\n"
              "  <Instrument>\n"
              "    <Channel name=\"normal\">\n"
              "      <program value=\"0\"/>\n"
              "      <controller ctrl=\"7\" value=\"100\"/>\n"
              "      <controller ctrl=\"10\" value=\"64\"/>\n"
              "      <controller ctrl=\"93\" value=\"0\"/>\n"
              "      <controller ctrl=\"91\" value=\"0\"/>\n"
              "      </Channel>\n"
              "    </Instrument>\n"
              "  </Part>\n");
}

TEST_F(PartIo, knownXmlGivesTheModel)
{
    const QString doc =
        "<Part>\n"
        "  <Staff id=\"1\">\n"
        "    <StaffType group=\"percussion\">\n"
        "      <name>perc1Line</name>\n"
        "      <lines>1</lines>\n"
        "      <keysig>0</keysig>\n"
        "    </StaffType>\n"
        "    <defaultClef>PERC</defaultClef>\n"
        "    <barLineSpan>2</barLineSpan>\n"
        "    <bracket type=\"1\" span=\"2\" level=\"0\"/>\n"
        "    <hideWhenEmpty>3</hideWhenEmpty>\n"
        "    <strange>ignored</strange>\n"
        "  </Staff>\n"
        "  <trackName>Drums</trackName>\n"
        "  <Instrument id=\"drumset\">\n"
        "    <longName>Drumset</longName>\n"
        "    <shortName>D. Set</shortName>\n"
        "    <trackName>Drumset</trackName>\n"
        "    <clef>PERC</clef>\n"
        "    <useDrumset>1</useDrumset>\n"
        "    <Channel>\n"
        "      <controller ctrl=\"0\" value=\"1\"/>\n"
        "      <controller ctrl=\"32\" value=\"0\"/>\n"
        "      <program value=\"0\"/>\n"
        "      <controller ctrl=\"7\" value=\"110\"/>\n"
        "      <controller ctrl=\"10\" value=\"30\"/>\n"
        "      <controller ctrl=\"91\" value=\"40\"/>\n"
        "      <controller ctrl=\"93\" value=\"50\"/>\n"
        "    </Channel>\n"
        "  </Instrument>\n"
        "</Part>\n";
    // The text is written by hand, so a mistake made in the same way by writer and reader, which a
    // round trip cannot see, shows up here. It also has an unknown tag inside the staff that must
    // be skipped.
    Part* p = readPart(score.get(), doc);
    // There are two trackName elements. The one directly inside "Part" names the part, and the one
    // inside "Instrument", "Drumset", must not overwrite it.
    EXPECT_EQ(p->partName(), "Drums");
    ASSERT_EQ(p->nstaves(), 1);
    const Staff* s = p->staff(0);
    EXPECT_TRUE(s->isDrumStaff(tick0));
    EXPECT_EQ(s->lines(tick0), 1);
    // The file holds a short name for the preset, "perc1Line", and the reader turns it into the
    // name that is shown.
    EXPECT_EQ(s->staffType(tick0)->name(), "Perc. 1 line");
    EXPECT_EQ(s->clef(tick0), ClefType::PERC);
    EXPECT_EQ(s->barLineSpan(), 2);
    EXPECT_EQ(s->bracketType(0), BracketType::BRACE);
    // The file stores this mode as a number, so the values of the enum are part of the file
    // format: 3 has to go on meaning INSTRUMENT.
    EXPECT_EQ(s->hideWhenEmpty(), Staff::HideMode::INSTRUMENT);

    const Instrument* i = p->instrument();
    EXPECT_EQ(i->instrumentId(), "drumset");
    EXPECT_EQ(p->longName(), "Drumset");
    EXPECT_EQ(p->shortName(), "D. Set");
    EXPECT_TRUE(i->clefType(0) == ClefTypeList(ClefType::PERC));
    // without "Drum" elements the drum set is the standard one
    ASSERT_TRUE(i->useDrumset() && i->drumset());
    EXPECT_TRUE(*i->drumset() == *smDrumset);
    const Channel* c = i->channel(0);
    ASSERT_TRUE(c);
    // A channel without a name attribute keeps an empty name; "normal" is not filled in for it.
    EXPECT_EQ(c->name(), "");
    // Controller 0 holds the upper part of the bank and controller 32 the lower one: 1 * 128 + 0 =
    // 128.
    EXPECT_EQ(c->bank(), 128);
    EXPECT_EQ(c->program(), 0);
    EXPECT_EQ(c->volume(), 110);
    EXPECT_EQ(c->pan(), 30);
    // In the file 91 is reverb and 93 is chorus. The two values differ, so swapping them would be
    // noticed.
    EXPECT_EQ(c->reverb(), 40);
    EXPECT_EQ(c->chorus(), 50);
}

// Linked staves name the staff they copy: in the master score an earlier
// staff of its own, in a part score the staff of the master score.
TEST_F(PartIo, linkedStavesAreWrittenAndLinkedAgain)
{
    Part* p = new Part(score.get());
    score->parts().append(p);
    Staff* s1 = addStaff(score.get(), p);
    Staff* s2 = addStaff(score.get(), p);
    s2->setStaffType(tick0, *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
    // The link goes from the later staff to the earlier one. Just one of the two is written with a
    // link, since the first staff has no earlier one to name; linking them the other way would not
    // help a reader that meets them in file order.
    s2->linkTo(s1);
    const QString xml = writePart(p);
    EXPECT_EQ(xml.count("<linkedTo>1</linkedTo>"), 1);

    MasterScore other;
    Part* q = readPart(&other, xml);
    ASSERT_EQ(q->nstaves(), 2);
    EXPECT_TRUE(q->staff(1)->isLinked(q->staff(0)));
    EXPECT_TRUE(q->staff(1)->isTabStaff(tick0));
    // The second writing gives the same text just when the link was restored too, because the link
    // element is part of it.
    EXPECT_EQ(writePart(q).toStdString(), xml.toStdString());

    // a part score's staff links to the master score's staff
    Score* partScore = new Score(&other);
    Part* pp = new Part(partScore);
    partScore->parts().append(pp);
    Staff* ps = addStaff(partScore, pp);
    // The staff linked to is the second one, yet the file names staff 1. That second staff is
    // itself linked to the first, so all three are in one group, and naming its first member is
    // enough.
    ps->linkTo(other.staff(1));
    const QString partXml = writePart(pp);
    EXPECT_NE(partXml.indexOf("<linkedTo>1</linkedTo>"), -1);

    Score* partScore2 = new Score(&other);
    Part* pp2 = readPart(partScore2, partXml);
    // The reader links to the master score's first staff, and the check asks about the second: the
    // new staff has to have joined the whole group and not a pair of its own.
    EXPECT_TRUE(pp2->staff(0)->isLinked(other.staff(1)));
    // Both part scores refer to "other", which is destroyed at the end of this function, so they
    // are deleted before that.
    delete partScore;
    delete partScore2;
}

TEST_F(PartIo, staffTypePresetsSurviveTheRoundTrip)
{
    for (int idx = 0; idx < StaffType::presetCount(); ++idx) {
        const StaffType& preset = *StaffType::preset(idx);
        const QString xml = written(score.get(), [&preset](XmlWriter& w) { preset.write(w); });
        StaffType st;
        // Nine lines is a deliberately wrong start. A preset may be written as just its name, as
        // the default part above shows, so the reader has to take the line count from the named
        // preset and not keep what was there.
        st.setLines(9);
        XmlReader e(xml, "test");
        e.readNextStartElement();
        st.read(e);
        // The index is added to each message because one loop runs through the presets, and
        // without it a failure would not tell which of them it belongs to.
        EXPECT_EQ(written(score.get(), [&st](XmlWriter& w) { st.write(w); }).toStdString(), xml.toStdString()) << idx;
        EXPECT_EQ(st.group(), preset.group()) << idx;
        EXPECT_EQ(st.name(), preset.name()) << idx;
        EXPECT_EQ(st.lines(), preset.lines()) << idx;
        EXPECT_EQ(st.fretFontName(), preset.fretFontName()) << idx;
        EXPECT_EQ(st.genDurations(), preset.genDurations()) << idx;
        EXPECT_EQ(st.minimStyle(), preset.minimStyle()) << idx;
        EXPECT_EQ(st.symRepeat(), preset.symRepeat()) << idx;
        EXPECT_EQ(st.upsideDown(), preset.upsideDown()) << idx;
        EXPECT_EQ(st.useNumbers(), preset.useNumbers()) << idx;
    }
}

// A drum set equal to the standard one is not written; any other is written
// whole, and its first drum empties the set a reader starts from.
TEST_F(PartIo, drumSetsWriteWhatDiffersFromTheStandardSet)
{
    Part* p = new Part(score.get());
    score->parts().append(p);
    Instrument* i = p->instrument();
    // Passing the standard set itself makes the two equal, so the file needs no drums: useDrumset
    // alone brings this set back.
    i->setDrumset(smDrumset);
    EXPECT_EQ(writePart(p).indexOf("<Drum "), -1);

    Drumset ds;
    DrumInstrument& kick = ds.drum(36);
    kick.name = "Kick";
    kick.notehead = 1;
    kick.line = 7;
    kick.voice = 1;
    kick.stemDirection = Direction::DOWN;
    kick.shortcut = 'B';
    kick.variants.append({ 35, "accent", 0 });
    // The second variant has no articulation name but has a tremolo value, the reverse of the
    // first, so each optional value is seen both present and absent.
    kick.variants.append({ 37, QString(), 3 });
    DrumInstrument& odd = ds.drum(40);
    odd.name = "Odd";
    // With the custom head the symbols are given one by one for the note lengths. Entries 1 and 3
    // are left unset, so the test also covers gaps in the list.
    odd.notehead = Drumset::HEAD_CUSTOM;
    odd.noteheads[0] = SymId::noteheadXWhole;
    odd.noteheads[2] = SymId::noteheadXBlack;
    i->setDrumset(&ds);
    const QString xml = writePart(p);
    EXPECT_EQ(xml.count("<Drum "), 2);

    MasterScore other;
    Part* q = readPart(&other, xml);
    ASSERT_TRUE(q->instrument()->drumset());
    // The set holds the pitches 36 and 40 and nothing else. Standard drums left over in the
    // reader's set would make the two differ.
    EXPECT_TRUE(*q->instrument()->drumset() == ds);
    EXPECT_EQ(writePart(q).toStdString(), xml.toStdString());
}

TEST_F(PartIo, drumOutsideTheMidiRangeIsSkipped)
{
    const QString doc =
        "<Part><Instrument><useDrumset>1</useDrumset>"
        "<Drum pitch=\"200\"><name>Bad</name></Drum>"
        "<Drum pitch=\"38\"><name>Snare</name><line>3</line><shortcut>65</shortcut></Drum>"
        "<Drum pitch=\"-1\"><name>Bad</name></Drum>"
        "</Instrument></Part>";
    Part* p = readPart(score.get(), doc);
    const Drumset* ds = p->instrument()->drumset();
    ASSERT_TRUE(ds);
    // The search starts after the given pitch and wraps around at the end. Starting from 38 it
    // comes back to 38, so the set holds no other drum: neither bad pitch was stored under some
    // valid one, and the standard drums are gone.
    EXPECT_EQ(ds->nextPitch(-1), 38);
    EXPECT_EQ(ds->nextPitch(38), 38);
    EXPECT_EQ(ds->line(38), 3);
    // The shortcut is stored as a character code, and 65 is 'A'.
    EXPECT_EQ(ds->shortcut(38), 'A');
}

// Indices from a file must not make the reader grow lists without bound.
TEST_F(PartIo, wildIndicesInAFileAreIgnored)
{
    const QString doc =
        "<Part><Staff id=\"1\">"
        "<bracket type=\"1\" span=\"2\" level=\"2000000000\"/>"
        "<bracket type=\"1\" span=\"2\" level=\"-3\"/>"
        "</Staff>"
        "<Instrument><clef staff=\"2000000000\">F</clef><clef staff=\"0\">F</clef></Instrument></Part>";
    Part* p = readPart(score.get(), doc);
    // Both brackets are dropped, the huge level and the negative one, and the list is not grown
    // even by one entry.
    EXPECT_EQ(p->staff(0)->bracketLevels(), 0);
    // The attribute value 0 does not stand for clefType(0): the F clef given with it is ignored
    // just like the one with the huge number, and the default clefs stay.
    EXPECT_TRUE(p->instrument()->clefType(0) == ClefTypeList());
}

}  // namespace tst_partio
