/*
 * Loads instrument lists from XML and checks the program-wide tables of genres, families, groups,
 * templates and articulations they fill. The first fixture feeds short texts straight to the
 * reader, to see how lists add up, replace entries, clear and fail; the second writes a richer
 * list to disk and checks what templates keep, up to parts saved and reopened. The tables outlive
 * a test, so both fixtures clear them afterwards. Tests that load two lists depend on the order of
 * loading.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "signatures/clef.h"
#include "instruments/drumset.h"
#include "instruments/instrumenttemplate.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "model/part.h"
#include "maps/timesigmap.h"
#include "file/xmlreader.h"

namespace tst_instrumentlist {

// Besides plain entries this list holds what the reader must cope with: unknown elements at the
// top level and inside known ones, genre and family elements nested in an unknown element, which
// must not be picked up, a group under another tag with its name as an attribute, and a template
// outside any group.
const char* firstList = R"(<cantoVia>
  <Genre id="common"><name>Common</name></Genre>
  <Family id="flutes"><name>Flutes</name></Family>
  <Strange><Genre id="hidden"/><Family id="hidden"/></Strange>
  <Genre id="jazz"><name>Jazz</name><colour>red</colour></Genre>
  <InstrumentGroup id="woodwinds" extended="0"><name>Woodwinds</name>
    <Instrument id="flute"><trackName>Flute</trackName></Instrument>
    <Instrument id="piccolo"><trackName>Piccolo</trackName></Instrument>
  </InstrumentGroup>
  <Family id="violins"><name>Violins</name></Family>
  <instrument-group id="strings" name="Strings" extended="1">
    <Instrument id="violin"><trackName>Violin</trackName></Instrument>
  </instrument-group>
  <Instrument id="loose"/>
  <Articulation name="staccato"><velocity>100</velocity><gateTime>50</gateTime></Articulation>
  <Articulation name="accent"><descr>louder</descr><velocity>120</velocity><oddity/></Articulation>
</cantoVia>)";

// Meant to be loaded after the first list: it names two known groups without giving their names,
// redefines the flute and the staccato, and brings a new group, two new templates and a new
// articulation.
const char* secondList = R"(<cantoVia>
  <InstrumentGroup id="strings"><Instrument id="viola"/></InstrumentGroup>
  <InstrumentGroup id="woodwinds">
    <Instrument id="flute"><trackName>Flute in G</trackName></Instrument>
  </InstrumentGroup>
  <InstrumentGroup id="brass" name="Brass"><Instrument id="horn"/></InstrumentGroup>
  <Articulation name="staccato"><gateTime>40</gateTime></Articulation>
  <Articulation name="tenuto"><gateTime>100</gateTime></Articulation>
</cantoVia>)";

bool load(const char* text)
{
    // The braces matter: with parentheses this line would declare a function instead of a reader.
    Cv::XmlReader e { QByteArray(text) };
    return Cv::loadInstrumentTemplates(e);
}

// One "id:track name" string per template, so that order and content are compared at once. A
// template without a track name ends in the colon, as in "loose:".
QStringList ids(const QList<Cv::InstrumentTemplate*>& list)
{
    QStringList l;
    for (const Cv::InstrumentTemplate* t : list) {
        l.append(t->id + ":" + t->trackName);
    }
    return l;
}

// What a group should look like; templates holds strings in the form that ids() makes.
struct ExpectedGroup {
    QString id;
    QString name;
    bool extended;
    QStringList templates;
};

// The loaded groups are these, in this order.
void expectGroups(const std::vector<ExpectedGroup>& groups)
{
    // Stops this helper before it indexes past the end. A fatal check leaves only the helper, so
    // the calling test goes on with its next line.
    ASSERT_EQ(size_t(Cv::instrumentGroups().size()), groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(groups[i].id.toStdString());
        const Cv::InstrumentGroup* g = Cv::instrumentGroups()[int(i)];
        EXPECT_EQ(g->id, groups[i].id);
        EXPECT_EQ(g->name, groups[i].name);
        EXPECT_EQ(g->extended, groups[i].extended);
        EXPECT_EQ(ids(g->instrumentTemplates), groups[i].templates);
    }
}

class InstrumentList : public ::testing::Test
{
protected:
    // Runs after a failed test too, so the tables never carry over into the next one.
    void TearDown() override { Cv::clearInstrumentTemplates(); }
};

TEST_F(InstrumentList, GenresFamiliesAndGroupsInFileOrder)
{
    ASSERT_TRUE(load(firstList));
    // One unnamed struct serves both arrays, the genres and the families, which have two entries
    // each and are checked in a single loop.
    const struct {
        QString id;
        QString name;
    } genres[] = { { "common", "Common" }, { "jazz", "Jazz" } }, families[] = { { "flutes", "Flutes" },
                                                                                 { "violins", "Violins" } };
    ASSERT_EQ(Cv::instrumentGenres().size(), 2);
    ASSERT_EQ(Cv::instrumentFamilies().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Cv::instrumentGenres()[i]->id, genres[i].id);
        EXPECT_EQ(Cv::instrumentGenres()[i]->name, genres[i].name);
        EXPECT_EQ(Cv::instrumentFamilies()[i]->id, families[i].id);
        EXPECT_EQ(Cv::instrumentFamilies()[i]->name, families[i].name);
    }
    expectGroups({
        { "woodwinds", "Woodwinds", false, { "flute:Flute", "piccolo:Piccolo" } },
        { "strings", "Strings", true, { "violin:Violin" } },
    });
    // The overall list has the grouped templates in file order and also "loose", which belongs to
    // no group and so is missing from the groups above.
    EXPECT_EQ(ids(Cv::instrumentTemplates()),
              QStringList({ "flute:Flute", "piccolo:Piccolo", "violin:Violin", "loose:" }));
}

TEST_F(InstrumentList, ASecondListAddsToKnownGroupsAndReplacesKnownTemplatesInPlace)
{
    ASSERT_TRUE(load(firstList));
    ASSERT_TRUE(load(secondList));
    // The group "strings" comes without name or extended attribute the second time and keeps
    // "Strings" and true from the first list. The new flute takes the old one's place ahead of the
    // piccolo, while the viola goes to the end.
    expectGroups({
        { "woodwinds", "Woodwinds", false, { "flute:Flute in G", "piccolo:Piccolo" } },
        { "strings", "Strings", true, { "violin:Violin", "viola:" } },
        { "brass", "Brass", false, { "horn:" } },
    });
    EXPECT_EQ(ids(Cv::instrumentTemplates()), QStringList({ "flute:Flute in G", "piccolo:Piccolo", "violin:Violin",
                                                            "loose:", "viola:", "horn:" }));
    // Looks at the pointers: a search must find the very template that the group holds, not a
    // replaced one left behind.
    EXPECT_EQ(Cv::searchTemplate("flute"), Cv::instrumentGroups()[0]->instrumentTemplates[0]);
}

TEST_F(InstrumentList, ArticulationsAreKeptOncePerName)
{
    ASSERT_TRUE(load(firstList));
    ASSERT_TRUE(load(secondList));
    // Staccato stays first and its gate time goes from 50 to the second list's 40. A velocity or
    // gate time that a list leaves out counts as 100, as with the accent's gate time and the
    // tenuto's velocity.
    const Cv::MidiArticulation expected[] = {
        { "staccato", "", 100, 40 },
        { "accent", "louder", 120, 100 },
        { "tenuto", "", 100, 100 },
    };
    ASSERT_EQ(Cv::instrumentArticulations().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Cv::instrumentArticulations()[i] == expected[i]) << i;
    }
}

// An instrument made from a template without articulations of its own plays
// the lists' ones, also those a later list brings; one with its own keeps them.
TEST_F(InstrumentList, InstrumentsOfTemplatesWithoutArticulationsPlayTheLists)
{
    ASSERT_TRUE(load(firstList));
    // The oboe brings a staccato of its own with gate time 70, which must neither enter the lists'
    // articulations nor give way to them.
    ASSERT_TRUE(load(R"(<cantoVia><InstrumentGroup id="woodwinds">
      <Instrument id="oboe"><Articulation name="staccato"><gateTime>70</gateTime></Articulation></Instrument>
    </InstrumentGroup></cantoVia>)"));
    ASSERT_TRUE(load(secondList));
    const Cv::Instrument flute = Cv::Instrument::fromTemplate(Cv::searchTemplate("flute"));
    // Copied into a vector because the lists' table is another container type than the
    // instrument's.
    EXPECT_EQ(flute.articulation(), std::vector<Cv::MidiArticulation>(Cv::instrumentArticulations().begin(),
                                                                        Cv::instrumentArticulations().end()));
    int gate = 100;
    // The list loaded last says 40, so the gate time starting at 100 becomes 40, not the 50 of the
    // first list.
    flute.updateGateTime(&gate, 0, "staccato");
    EXPECT_EQ(gate, 40);
    // The velocity is a percentage: 120 / 100 = 1.2.
    EXPECT_DOUBLE_EQ(flute.getVelocityMultiplier("accent"), 1.2);
    const Cv::Instrument oboe = Cv::Instrument::fromTemplate(Cv::searchTemplate("oboe"));
    ASSERT_EQ(oboe.articulation().size(), 1u);
    EXPECT_TRUE(oboe.articulation()[0] == (Cv::MidiArticulation { "staccato", "", 100, 70 }));
    // The oboe has no accent of its own, and the lists' 1.2 is not used in its place; an unknown
    // articulation leaves the velocity as it is.
    EXPECT_DOUBLE_EQ(oboe.getVelocityMultiplier("accent"), 1.0);

    // an instrument that has some keeps them
    Cv::Instrument own = oboe;
    // Must do nothing here, since the copy already has the oboe's staccato. The empty instrument
    // below takes the full list instead.
    own.takeListArticulations();
    EXPECT_EQ(own.articulation(), oboe.articulation());
    Cv::Instrument none;
    none.takeListArticulations();
    EXPECT_EQ(none.articulation(), flute.articulation());
}

TEST_F(InstrumentList, ClearingEmptiesEverything)
{
    ASSERT_TRUE(load(firstList));
    Cv::clearInstrumentTemplates();
    EXPECT_TRUE(Cv::instrumentTemplates().isEmpty());
    EXPECT_TRUE(Cv::instrumentGroups().isEmpty());
    EXPECT_TRUE(Cv::instrumentGenres().isEmpty());
    EXPECT_TRUE(Cv::instrumentFamilies().isEmpty());
    EXPECT_TRUE(Cv::instrumentArticulations().isEmpty());
    // a fresh list after clearing starts new groups
    ASSERT_TRUE(load(secondList));
    ASSERT_EQ(Cv::instrumentGroups().size(), 3);
    // The second list gives "strings" no name. Had the old group survived the clearing, its name
    // "Strings" would show up here.
    EXPECT_EQ(Cv::instrumentGroups()[0]->name, "");
}

TEST_F(InstrumentList, FailedReadsKeepWhatWasReadBefore)
{
    ASSERT_TRUE(load(firstList));
    QTemporaryDir dir;
    // A file that cannot be opened gives false and leaves the two groups and four templates of the
    // first list untouched.
    EXPECT_FALSE(Cv::loadInstrumentTemplates(dir.filePath("missing.xml")));
    EXPECT_EQ(Cv::instrumentGroups().size(), 2);
    EXPECT_EQ(Cv::instrumentTemplates().size(), 4);

    // The text breaks off inside the second genre. The first one is complete by then and is kept:
    // a failed read is not rolled back.
    EXPECT_FALSE(load("<cantoVia><Genre id=\"late\"><name>Late</name></Genre><Genre id=\"broken\"><name>"));
    // A lower bound, since it is left open whether the half-read genre counts. Index 2 is the
    // place right after "common" and "jazz".
    ASSERT_GE(Cv::instrumentGenres().size(), 3);
    EXPECT_EQ(Cv::instrumentGenres()[2]->id, "late");
    EXPECT_EQ(Cv::instrumentGroups().size(), 2);
    EXPECT_EQ(Cv::instrumentTemplates().size(), 4);
}

// Each template serves one subject: the clarinet transposition, channels, MIDI actions and
// articulations; the guitar and bass clefs by name and staff, one of them unknown; the wood blocks
// drums of their own, one with a pitch out of range; the kit a drum set without drums.
const char* templateList = R"(<cantoVia>
  <InstrumentGroup id="test">
    <Instrument id="bb-clarinet">
      <trackName>Clarinet in B♭</trackName>
      <longName>Clarinet in B♭</longName>
      <family>clarinets</family>
      <transposeDiatonic>-1</transposeDiatonic>
      <transposeChromatic>-2</transposeChromatic>
      <MidiAction name="breath"><descr>more air</descr><controller ctrl="2" value="100"/></MidiAction>
      <Articulation name="staccato"><velocity>110</velocity><gateTime>45</gateTime></Articulation>
      <Articulation name="tenuto"><descr>full</descr><gateTime>100</gateTime></Articulation>
      <Channel name="normal">
        <program value="71"/>
        <bank value="3"/>
        <controller ctrl="7" value="90"/>
        <controller ctrl="10" value="30"/>
        <controller ctrl="93" value="12"/>
        <controller ctrl="91" value="40"/>
        <MidiAction name="soft"><program value="72"/><controller ctrl="11" value="60"/></MidiAction>
        <oddity/>
      </Channel>
      <Channel name="flutter"><program value="73"/></Channel>
    </Instrument>
    <Instrument id="guitar-and-bass">
      <staves>2</staves>
      <clef>G8vb</clef>
      <clef staff="2">F8vb</clef>
      <clef staff="3">nonsense</clef>
    </Instrument>
    <Instrument id="wood-blocks">
      <drumset>1</drumset>
      <Drum pitch="76"><head>normal</head><line>0</line><voice>0</voice><name>Hi Wood Block</name>
        <stem>1</stem><shortcut>A</shortcut></Drum>
      <Drum pitch="77"><head>cross</head><line>2</line><voice>1</voice><name>Low Wood Block</name>
        <stem>2</stem><shortcut>B</shortcut></Drum>
      <Drum pitch="300"><name>Out of range</name></Drum>
    </Instrument>
    <Instrument id="kit"><drumset>1</drumset></Instrument>
  </InstrumentGroup>
</cantoVia>)";

// Writes the list to a temporary file and loads it by path, so the overload that opens files is
// used as well. A fatal failure in SetUp() keeps the test body from running on empty tables.
class InstrumentTemplates : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("list.xml");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(templateList);
        // Closed before loading, so that buffered text is on disk when the loader opens the same
        // path.
        f.close();
        ASSERT_TRUE(Cv::loadInstrumentTemplates(path));
    }
    void TearDown() override { Cv::clearInstrumentTemplates(); }

    QTemporaryDir dir;
};

// Each event of a MIDI action as "controller=value".
QStringList events(const Cv::NamedEventList& action)
{
    QStringList l;
    for (const Cv::MidiCoreEvent& ev : action.events) {
        l.append(QString("%1=%2").arg(ev.controller()).arg(ev.value()));
    }
    return l;
}

TEST_F(InstrumentTemplates, ChannelsMidiActionsAndArticulationsAreKept)
{
    const Cv::InstrumentTemplate* t = Cv::searchTemplate("bb-clarinet");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->transpose.diatonic, -1);
    EXPECT_EQ(t->transpose.chromatic, -2);
    // The first row follows from the list's controllers: 7 gives the volume 90, 10 the pan 30, 93
    // the chorus 12 and 91 the reverb 40. The second channel names its program alone, and the
    // other columns show what a channel starts with.
    const struct {
        const char* name;
        int program, bank, volume, pan, chorus, reverb;
        size_t actions;
    } channels[] = {
        { "normal", 71, 3, 90, 30, 12, 40, 1 },
        { "flutter", 73, 0, 100, 64, 0, 0, 0 },   // a channel's defaults
    };
    ASSERT_EQ(t->channel.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(channels[i].name);
        const Cv::Channel& c = t->channel[i];
        EXPECT_EQ(c.name(), channels[i].name);
        EXPECT_EQ(c.program(), channels[i].program);
        EXPECT_EQ(c.bank(), channels[i].bank);
        EXPECT_EQ(c.volume(), channels[i].volume);
        EXPECT_EQ(c.pan(), channels[i].pan);
        EXPECT_EQ(c.chorus(), channels[i].chorus);
        EXPECT_EQ(c.reverb(), channels[i].reverb);
        EXPECT_EQ(c.midiActions().size(), channels[i].actions);
    }
    const Cv::NamedEventList& soft = t->channel[0].midiActions().at(0);
    EXPECT_EQ(soft.name, "soft");
    // A program inside a MIDI action is stored as an event too, under the controller number
    // CTRL_PROGRAM, and the events keep the file's order.
    EXPECT_EQ(events(soft), QStringList({ QString("%1=72").arg(Cv::CTRL_PROGRAM), "11=60" }));

    // The template's own action "breath" is kept apart from the channel's action "soft".
    ASSERT_EQ(t->midiActions.size(), 1u);
    EXPECT_EQ(t->midiActions[0].name, "breath");
    EXPECT_EQ(t->midiActions[0].descr, "more air");
    EXPECT_EQ(events(t->midiActions[0]), QStringList({ "2=100" }));

    ASSERT_EQ(t->articulation.size(), 2u);
    EXPECT_TRUE(t->articulation[0] == (Cv::MidiArticulation { "staccato", "", 110, 45 }));
    EXPECT_TRUE(t->articulation[1] == (Cv::MidiArticulation { "tenuto", "full", 100, 100 }));
    // a template's own articulations are not the list's
    EXPECT_TRUE(Cv::instrumentArticulations().isEmpty());
}

TEST_F(InstrumentTemplates, OctaveClefsByName)
{
    const Cv::InstrumentTemplate* t = Cv::searchTemplate("guitar-and-bass");
    ASSERT_NE(t, nullptr);
    // A clef without a staff number belongs to the first staff, and a single name sets both the
    // concert and the transposing clef. Staff numbers in the file count from 1, so staff 2 is
    // index 1.
    EXPECT_EQ(t->clefType(0).concertClef, Cv::ClefType::G8_VB);
    EXPECT_EQ(t->clefType(0).transposingClef, Cv::ClefType::G8_VB);
    EXPECT_EQ(t->clefType(1).concertClef, Cv::ClefType::F8_VB);
    // an unknown clef name leaves the default
    EXPECT_EQ(t->clefTypes[2].concertClef, Cv::ClefType::G);
}

TEST_F(InstrumentTemplates, OwnDrumsReplaceTheStandardSet)
{
    const Cv::InstrumentTemplate* blocks = Cv::searchTemplate("wood-blocks");
    ASSERT_NE(blocks, nullptr);
    ASSERT_TRUE(blocks->useDrumset);
    ASSERT_NE(blocks->drumset, nullptr);
    const Cv::Drumset& d = *blocks->drumset;
    // Goes through all 128 MIDI pitches. The result must be exactly 76 and 77: no sound of the
    // standard set is mixed in, and the drum at pitch 300 has left no trace.
    QList<int> defined;
    for (int p = 0; p < 128; ++p) {
        if (d.isValid(p)) {
            defined.append(p);
        }
    }
    EXPECT_EQ(defined, QList<int>({ 76, 77 }));
    const struct {
        int pitch;
        const char* name;
        const char* head;
        int line;
        int voice;
        Cv::Direction stem;
        char shortcut;
    } drums[] = {
        { 76, "Hi Wood Block", "normal", 0, 0, Cv::Direction::UP, 'A' },
        { 77, "Low Wood Block", "cross", 2, 1, Cv::Direction::DOWN, 'B' },
    };
    for (const auto& c : drums) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d.name(c.pitch), c.name);
        // The drum set hands out the head as a small signed number, so the group found by name is
        // cast to the same type for the comparison.
        EXPECT_EQ(d.noteHead(c.pitch), static_cast<signed char>(Cv::NoteHead::name2group(c.head)));
        EXPECT_EQ(d.line(c.pitch), c.line);
        EXPECT_EQ(d.voice(c.pitch), c.voice);
        // In the file a stem of 1 means up and 2 means down.
        EXPECT_EQ(d.stemDirection(c.pitch), c.stem);
        EXPECT_EQ(d.shortcut(c.pitch), c.shortcut);
    }
    // Guards the head checks above: if both names gave the same group, they could not tell a cross
    // from a normal head.
    EXPECT_NE(Cv::NoteHead::name2group("cross"), Cv::NoteHead::name2group("normal"));

    // without drums of its own a drum template gets the standard set
    const Cv::InstrumentTemplate* kit = Cv::searchTemplate("kit");
    ASSERT_NE(kit, nullptr);
    ASSERT_NE(kit->drumset, nullptr);
    ASSERT_NE(Cv::smDrumset, nullptr);
    // Compares the contents, not the pointers, so the template may hold a copy of its own.
    EXPECT_TRUE(*kit->drumset == *Cv::smDrumset);
}

// Parts made from the templates keep what the templates gave them through a
// save and a reopening.
TEST_F(InstrumentTemplates, PartsKeepTheTemplatesSoundsThroughTheScoreFile)
{
    std::unique_ptr<Cv::MasterScore> s(new Cv::MasterScore);
    s->undoStack()->beginMacro(s.get());
    s->appendPart(Cv::searchTemplate("bb-clarinet"));
    s->appendPart(Cv::searchTemplate("wood-blocks"));
    s->undoStack()->endMacro(false);
    // The time signature is entered first, so a metre is there at tick 0 when the first measure is
    // made.
    s->sigmap()->add(0, Cv::Fraction(4, 4));
    s->getCreateMeasure(Cv::Fraction(0, 1));
    // Used twice: as the document to reopen and as the measure for the second save at the end.
    const QByteArray saved = CvTest::savedDocument(s.get());

    Cv::MasterScore again;
    ASSERT_EQ(CvTest::loadDocument(&again, "sounds.cvcx", saved), Cv::ScoreFileError::NoError);
    ASSERT_EQ(again.parts().size(), 2);
    const Cv::Instrument* clarinet = again.parts()[0]->instrument();
    ASSERT_EQ(clarinet->midiActions().size(), 1u);
    // The templates are still loaded, so the reopened part is compared with its source directly
    // and no values need repeating here.
    EXPECT_TRUE(clarinet->midiActions()[0] == Cv::searchTemplate("bb-clarinet")->midiActions[0]);
    EXPECT_EQ(clarinet->articulation(), Cv::searchTemplate("bb-clarinet")->articulation);
    ASSERT_EQ(clarinet->channel().size(), 2);
    const Cv::Channel* normal = clarinet->channel()[0];
    // These three differ from a channel's defaults, so a value lost on the way would show.
    EXPECT_EQ(normal->bank(), 3);
    EXPECT_EQ(normal->volume(), 90);
    EXPECT_EQ(normal->pan(), 30);
    ASSERT_EQ(normal->midiActions().size(), 1u);
    EXPECT_TRUE(normal->midiActions()[0] == Cv::searchTemplate("bb-clarinet")->channel[0].midiActions()[0]);
    const Cv::Instrument* blocks = again.parts()[1]->instrument();
    ASSERT_NE(blocks->drumset(), nullptr);
    EXPECT_TRUE(*blocks->drumset() == *Cv::searchTemplate("wood-blocks")->drumset);
    // The second save must match the first byte for byte, which also catches losses that no check
    // above names. On failure the message shows the first difference.
    EXPECT_EQ(CvTest::savedDocument(&again), saved)
        << qPrintable(CvTest::firstDifference(saved, CvTest::savedDocument(&again)));
}

}  // namespace tst_instrumentlist
