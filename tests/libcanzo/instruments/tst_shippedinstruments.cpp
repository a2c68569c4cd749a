// The instrument list and score orders the program ships, read from its
// resources by its own readers.

#include <gtest/gtest.h>

#include <set>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "signatures/clef.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "model/scoreorder.h"
#include "model/staff.h"
#include "style/stafftype.h"

namespace tst_shippedinstruments {

using namespace Cv;

const char* const listResource = ":/data/instruments.xml";
const char* const ordersResource = ":/data/orders.xml";

QString sourceDir()
{
    return QDir::cleanPath(CANZO_TEST_DATA "/../../..");
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShippedInstrumentList : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Canzo::testMode = true;
        Canzo::init();
        clearInstrumentTemplates();
        ASSERT_TRUE(loadInstrumentTemplates(listResource));
        ASSERT_TRUE(loadScoreOrders(ordersResource));
    }
    static void TearDownTestSuite() { clearInstrumentTemplates(); }

    static const InstrumentTemplate& get(const QString& id)
    {
        const InstrumentTemplate* t = searchTemplate(id);
        if (!t) {
            ADD_FAILURE() << "no template " << id.toStdString();
            static const InstrumentTemplate none;
            return none;
        }
        return *t;
    }

    // The program of the template's channel of that name ("normal" also
    // for an unnamed channel), or -1.
    static int program(const QString& id, const QString& channel)
    {
        for (const Channel& c : get(id).channel) {
            if ((c.name().isEmpty() ? QString("normal") : c.name()) == channel) {
                return c.program();
            }
        }
        return -1;
    }

    static const InstrumentGroup* groupOf(const QString& id)
    {
        for (const InstrumentGroup* g : instrumentGroups()) {
            for (const InstrumentTemplate* t : g->instrumentTemplates) {
                if (t->id == id) {
                    return g;
                }
            }
        }
        return nullptr;
    }

    // The pitch a fret of a string sounds on a staff of the instrument.
    static int sounding(const InstrumentTemplate& t, int string, int fret)
    {
        MasterScore score;
        Part part(&score);
        part.initFromInstrTemplate(&t);
        Staff staff(&score);
        staff.setPart(&part);
        return part.instrument()->stringData()->getPitch(string, fret, &staff, Fraction(0, 1));
    }

    // The open strings as they sound, in the order of the list (the engine
    // numbers the strings from its end).
    static QList<instrString> soundingStrings(const InstrumentTemplate& t)
    {
        QList<instrString> l = t.stringData.stringList();
        for (int i = 0; i < l.size(); ++i) {
            l[i].pitch = sounding(t, l.size() - 1 - i, 0);
        }
        return l;
    }

    static QList<int> tuning(const QString& id)
    {
        QList<int> l;
        for (const instrString& s : soundingStrings(get(id))) {
            l.append(s.pitch);
        }
        return l;
    }
};

TEST_F(ShippedInstrumentList, EveryTemplateIsComplete)
{
    const QString text = QString::fromUtf8(readFile(listResource));
    std::set<QString> ids;
    QRegularExpressionMatchIterator it = QRegularExpression("<Instrument id=\"([^\"]+)\"").globalMatch(text);
    int count = 0;
    while (it.hasNext()) {
        ++count;
        EXPECT_TRUE(ids.insert(it.next().captured(1)).second) << "duplicate id";
    }
    EXPECT_EQ(count, instrumentTemplates().size());
    EXPECT_GT(count, 120);

    // every clef the file names is one of the clef table
    it = QRegularExpression("<(?:clef|concertClef|transposingClef)[^>]*>([^<]*)<").globalMatch(text);
    while (it.hasNext()) {
        const QString tag = it.next().captured(1);
        EXPECT_NE(ClefInfo::tag2type(tag), ClefType::INVALID) << tag.toStdString();
    }

    QStringList families;
    for (const InstrumentFamily* f : instrumentFamilies()) {
        families.append(f->id);
    }
    QStringList genres;
    for (const InstrumentGenre* g : instrumentGenres()) {
        genres.append(g->id);
    }
    const ScoreOrder* orchestral = scoreOrders.findById("orchestral");
    ASSERT_NE(orchestral, nullptr);
    const int unplaced = orchestral->instrumentIndex("no-such-instrument", false);

    for (const InstrumentTemplate* t : instrumentTemplates()) {
        SCOPED_TRACE(t->id.toStdString());
        EXPECT_FALSE(t->trackName.isEmpty());
        EXPECT_FALSE(t->longNames.isEmpty() || t->longNames.front().name.isEmpty());
        EXPECT_FALSE(t->shortNames.isEmpty() || t->shortNames.front().name.isEmpty());
        EXPECT_TRUE(families.contains(t->family)) << t->family.toStdString();
        EXPECT_LT(orchestral->instrumentIndex(t->id, false), unplaced) << "family not placed by the orchestral order";
        EXPECT_FALSE(t->genres.isEmpty());
        for (const QString& g : t->genres) {
            EXPECT_TRUE(genres.contains(g)) << g.toStdString();
        }
        ASSERT_FALSE(t->channel.empty());
        for (const Channel& c : t->channel) {
            EXPECT_GE(c.program(), 0);
            EXPECT_LE(c.program(), 127);
        }
        if (!t->useDrumset) {
            EXPECT_LE(t->minPitchP, t->minPitchA);
            EXPECT_LE(t->minPitchA, t->maxPitchA);
            EXPECT_LE(t->maxPitchA, t->maxPitchP);
            EXPECT_FALSE(t->minPitchP == 0 && t->maxPitchP == 127) << "no range given";
        }
        for (int i = 0; i < t->staffCount; ++i) {
            EXPECT_NE(t->clefType(i).concertClef, ClefType::INVALID);
            EXPECT_NE(t->clefType(i).transposingClef, ClefType::INVALID);
        }
        const StaffType* st = t->staffTypePreset;
        if (t->useDrumset || (st && st->group() == StaffGroup::PERCUSSION)) {
            EXPECT_TRUE(t->useDrumset);
            ASSERT_TRUE(t->drumset);
            EXPECT_GE(t->drumset->nextPitch(-1), 0) << "a drum set without drums";
            EXPECT_EQ(t->clefType(0).concertClef, ClefType::PERC);
        }
        if (t->stringData.strings() > 0 || t->stringData.frets() > 0 || (st && st->group() == StaffGroup::TAB)) {
            EXPECT_GT(t->stringData.strings(), 0);
            EXPECT_GT(t->stringData.frets(), 0);
        }
        if (QStringList { "guitars", "banjos", "mandolins", "ukuleles" }.contains(t->family)) {
            EXPECT_GT(t->stringData.strings(), 0) << "a fretted instrument without strings";
        }
    }
}

TEST_F(ShippedInstrumentList, GroupsAndGenres)
{
    QStringList groups;
    for (const InstrumentGroup* g : instrumentGroups()) {
        groups.append(g->id);
        EXPECT_FALSE(g->name.isEmpty());
        EXPECT_FALSE(g->instrumentTemplates.isEmpty()) << g->id.toStdString();
    }
    EXPECT_EQ(groups, QStringList({ "woodwinds", "brass", "pitched-percussion", "unpitched-percussion", "keyboards",
                                    "plucked-strings", "voices", "strings", "electronic-instruments" }));
    QStringList genres;
    for (const InstrumentGenre* g : instrumentGenres()) {
        genres.append(g->id);
        EXPECT_FALSE(g->name.isEmpty());
    }
    for (const char* g : { "common", "orchestra", "band", "jazz", "popular", "choral", "world", "electronic" }) {
        EXPECT_TRUE(genres.contains(g)) << g;
    }
}

TEST_F(ShippedInstrumentList, NamesTheProgramAsksFor)
{
    // the instrument table of the tablature-file importer
    const char* const tablatureImport[] = {
        "5-string-electric-bass", "a-clarinet", "a-trumpet", "acoustic-bass", "alto", "alto-flute",
        "alto-saxophone", "alto-trombone", "banjo", "baritone", "baritone-horn", "baritone-saxophone", "bass",
        "bass-clarinet", "bass-drum", "bass-eb-tuba", "bass-flute", "bass-guitar", "bass-saxophone",
        "bass-trombone", "bassoon", "bb-clarinet", "bb-trumpet", "bongos", "brass-synthesizer", "c-bass-trumpet",
        "c-clarinet", "c-trumpet", "cabasa", "castanets", "celesta", "chinese-tom-toms", "clarinet", "claves",
        "congas", "contrabass", "contrabassoon", "cowbell", "crash-cymbal", "cuica", "cymbal", "d-clarinet",
        "d-trumpet", "drumset", "e-trumpet", "eb-bass-trumpet", "eb-clarinet", "eb-trumpet", "electric-bass",
        "electric-guitar-treble-clef", "electric-piano", "english-horn", "f-trumpet", "flugelhorn", "flute",
        "guiro", "guitar-nylon-treble-clef", "guitar-steel-treble-clef", "hand-clap", "harp", "harpsichord",
        "hi-hat", "horn", "kalimba", "maracas", "melody-saxophone", "mezzo-soprano-saxophone", "oboe", "ocarina",
        "organ", "pad-synth", "pan-flute", "percussion", "piano", "piccolo", "poly-synth", "recorder",
        "ride-cymbal", "shamisen", "sheng", "sleigh-bells", "slide-whistle", "snare-drum", "soprano",
        "soprano-saxophone", "splash-cymbal", "tambourine", "tenor", "tenor-saxophone", "tenor-trombone",
        "timbales", "timpani", "tin-whistle", "triangle", "trombone-treble", "tubular-bells", "ukulele",
        "vibraphone", "vibraslap", "viola", "violin", "violoncello", "wood-blocks", "xylophone",
    };
    EXPECT_EQ(sizeof(tablatureImport) / sizeof(*tablatureImport), 104u);
    for (const char* id : tablatureImport) {
        EXPECT_NE(searchTemplate(id), nullptr) << id;
    }

    // the MIDI import's fallbacks, in their groups; the beam groups editor's voice
    const struct {
        const char* id;
        const char* group;
    } placed[] = {
        { "brass-synthesizer", "electronic-instruments" }, { "percussion-synthesizer", "electronic-instruments" },
        { "effect-synth", "electronic-instruments" },      { "violin", "strings" },
        { "electric-bass", "plucked-strings" },            { "5-string-electric-bass", "plucked-strings" },
        { "snare-drum", "unpitched-percussion" },          { "voice", "voices" },
        { "drumset", "unpitched-percussion" },
    };
    for (const auto& p : placed) {
        const InstrumentGroup* g = groupOf(p.id);
        ASSERT_NE(g, nullptr) << p.id;
        EXPECT_EQ(g->id, p.group) << p.id;
    }

    // the drum kit is the standard General MIDI kit
    const InstrumentTemplate& kit = get("drumset");
    ASSERT_TRUE(kit.useDrumset && kit.drumset);
    ASSERT_NE(smDrumset, nullptr);
    EXPECT_TRUE(*kit.drumset == *smDrumset);
    for (int pitch = 35; pitch <= 81; ++pitch) {
        EXPECT_TRUE(kit.drumset->isValid(pitch)) << pitch;
        EXPECT_EQ(kit.drumset->noteHead(pitch), smDrumset->noteHead(pitch)) << pitch;
        EXPECT_EQ(kit.drumset->line(pitch), smDrumset->line(pitch)) << pitch;
        EXPECT_EQ(kit.drumset->voice(pitch), smDrumset->voice(pitch)) << pitch;
        EXPECT_EQ(kit.drumset->stemDirection(pitch), smDrumset->stemDirection(pitch)) << pitch;
        EXPECT_EQ(kit.drumset->shortcut(pitch), smDrumset->shortcut(pitch)) << pitch;
    }
    EXPECT_EQ(kit.staffTypePreset, StaffType::presetFromXmlName("perc5Line"));
}

TEST_F(ShippedInstrumentList, GeneralMidiProgramsAndSounds)
{
    std::set<int> programs;
    for (const InstrumentTemplate* t : instrumentTemplates()) {
        if (t->useDrumset) {
            continue;
        }
        for (const Channel& c : t->channel) {
            programs.insert(c.program());
        }
    }
    for (int p = 0; p <= 119; ++p) {
        if (p <= 54 || (p >= 56 && p <= 79) || p >= 104) {
            EXPECT_TRUE(programs.count(p)) << "program " << p << " is on no channel";
        }
    }

    // several sounds of one instrument are channels of it
    const struct {
        const char* id;
        const char* channel;
        int program;
    } sounds[] = {
        { "violin", "normal", 40 },          { "viola", "normal", 41 },          { "violoncello", "normal", 42 },
        { "contrabass", "normal", 43 },      { "violin", "pizzicato", 45 },      { "contrabass", "pizzicato", 45 },
        { "viola", "tremolo", 44 },          { "violoncello", "tremolo", 44 },   { "bb-trumpet", "open", 56 },
        { "bb-trumpet", "mute", 59 },        { "c-trumpet", "mute", 59 },        { "electric-guitar", "normal", 27 },
        { "electric-guitar", "muted", 28 },  { "electric-guitar", "overdriven", 29 },
        { "electric-guitar", "distortion", 30 }, { "electric-guitar", "harmonics", 31 },
        { "electric-guitar-treble-clef", "harmonics", 31 }, { "flute", "normal", 73 },
    };
    for (const auto& s : sounds) {
        EXPECT_EQ(program(s.id, s.channel), s.program) << s.id << " " << s.channel;
    }
}

TEST_F(ShippedInstrumentList, InstrumentFacts)
{
    const struct {
        const char* id;
        int diatonic;
        int chromatic;
        ClefType concert;
        ClefType transposing;
    } transposing[] = {
        { "bb-clarinet", -1, -2, ClefType::G, ClefType::G },
        { "a-clarinet", -2, -3, ClefType::G, ClefType::G },
        { "horn", -4, -7, ClefType::G, ClefType::G },
        { "alto-saxophone", -5, -9, ClefType::G, ClefType::G },
        { "tenor-saxophone", -8, -14, ClefType::G, ClefType::G },
        { "piccolo", 7, 12, ClefType::G8_VA, ClefType::G },
        { "glockenspiel", 14, 24, ClefType::G15_MA, ClefType::G },
        { "guitar-nylon", -7, -12, ClefType::G8_VB, ClefType::G },
        { "guitar-steel", -7, -12, ClefType::G8_VB, ClefType::G },
        { "electric-guitar", -7, -12, ClefType::G8_VB, ClefType::G },
        { "contrabass", -7, -12, ClefType::F8_VB, ClefType::F },
        { "flute", 0, 0, ClefType::G, ClefType::G },
        { "viola", 0, 0, ClefType::C3, ClefType::C3 },
        { "tenor", 0, 0, ClefType::G8_VB, ClefType::G8_VB },
    };
    for (const auto& t : transposing) {
        SCOPED_TRACE(t.id);
        const InstrumentTemplate& it = get(t.id);
        EXPECT_EQ(it.transpose.diatonic, t.diatonic);
        EXPECT_EQ(it.transpose.chromatic, t.chromatic);
        EXPECT_EQ(it.clefType(0), ClefTypeList(t.concert, t.transposing));
    }

    const struct {
        const char* id;
        int low;
        int high;
    } ranges[] = { { "violin", 55, 103 }, { "viola", 48, 91 }, { "violoncello", 36, 84 } };
    for (const auto& r : ranges) {
        EXPECT_EQ(get(r.id).minPitchP, r.low) << r.id;
        EXPECT_EQ(get(r.id).maxPitchP, r.high) << r.id;
    }

    const struct {
        const char* id;
        QList<int> pitches;
    } tunings[] = {
        { "guitar-nylon", { 40, 45, 50, 55, 59, 64 } },
        { "guitar-nylon-treble-clef", { 40, 45, 50, 55, 59, 64 } },
        { "guitar-nylon-tablature", { 40, 45, 50, 55, 59, 64 } },
        { "electric-guitar", { 40, 45, 50, 55, 59, 64 } },
        { "electric-bass", { 28, 33, 38, 43 } },
        { "acoustic-bass", { 28, 33, 38, 43 } },
        { "electric-bass-tablature", { 28, 33, 38, 43 } },
        { "5-string-electric-bass", { 23, 28, 33, 38, 43 } },
        { "ukulele", { 67, 60, 64, 69 } },
        { "mandolin", { 55, 62, 69, 76 } },
        { "banjo", { 67, 50, 55, 59, 62 } },
    };
    for (const auto& t : tunings) {
        EXPECT_EQ(tuning(t.id), t.pitches) << t.id;
    }
    // the banjo's short string starts at the fifth fret
    const StringData& banjo = get("banjo").stringData;
    ASSERT_EQ(banjo.strings(), 5);
    EXPECT_EQ(banjo.stringList()[0].startFret, 5);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(banjo.stringList()[i].startFret, 0);
    }
    EXPECT_EQ(sounding(get("banjo"), 4, 5), 67);
    EXPECT_EQ(sounding(get("banjo"), 4, 7), 69);
}

TEST_F(ShippedInstrumentList, EveryFrettedInstrumentHasATablatureTemplate)
{
    int fretted = 0;
    for (const InstrumentTemplate* t : instrumentTemplates()) {
        const bool tab = t->staffTypePreset && t->staffTypePreset->group() == StaffGroup::TAB;
        if (tab) {
            SCOPED_TRACE(t->id.toStdString());
            EXPECT_EQ(t->staffTypePreset->lines(), t->stringData.strings());
            EXPECT_EQ(t->staffLines[0], t->stringData.strings());
            EXPECT_EQ(t->clefType(0).concertClef, ClefType::TAB);
            continue;
        }
        if (t->stringData.strings() == 0 || t->stringData.frets() == 0) {
            continue;
        }
        ++fretted;
        // the tablature sounds as the instrument, though it does not transpose
        const QList<instrString> sounding = soundingStrings(*t);
        bool found = false;
        for (const InstrumentTemplate* o : instrumentTemplates()) {
            found |= o->staffTypePreset && o->staffTypePreset->group() == StaffGroup::TAB
                     && o->stringData.frets() == t->stringData.frets() && soundingStrings(*o) == sounding;
        }
        EXPECT_TRUE(found) << t->id.toStdString() << " has no tablature template";
    }
    EXPECT_GT(fretted, 8);
    EXPECT_EQ(get("guitar-nylon-tablature").staffTypePreset, StaffType::presetFromXmlName("tab6StrCommon"));
    EXPECT_EQ(get("banjo-tablature").stringData.stringList()[0].startFret, 5);
}

TEST_F(ShippedInstrumentList, SmallPercussionHasItsOwnFewDrums)
{
    const struct {
        const char* id;
        QList<int> drums;
    } small[] = {
        { "snare-drum", { 37, 38, 40 } }, { "bass-drum", { 35, 36 } },      { "crash-cymbal", { 49, 57 } },
        { "triangle", { 80, 81 } },       { "tambourine", { 54 } },        { "cowbell", { 56 } },
        { "claves", { 75 } },             { "wood-blocks", { 76, 77 } },   { "castanets", { 85 } },
        { "hi-hat", { 42, 44, 46 } },     { "bongos", { 60, 61 } },        { "maracas", { 70 } },
    };
    for (const auto& s : small) {
        SCOPED_TRACE(s.id);
        const InstrumentTemplate& t = get(s.id);
        EXPECT_EQ(t.staffTypePreset, StaffType::presetFromXmlName("perc1Line"));
        EXPECT_EQ(t.staffLines[0], 1);
        ASSERT_TRUE(t.useDrumset && t.drumset);
        QList<int> pitches;
        for (int p = 0; p < Drumset::DRUM_INSTRUMENTS; ++p) {
            if (t.drumset->isValid(p)) {
                pitches.append(p);
                EXPECT_GE(t.drumset->noteHead(p), 0);
                EXPECT_NE(t.drumset->shortcut(p), 0);
            }
        }
        EXPECT_EQ(pitches, s.drums);
    }
    // the snare drum sits on its line, stem up
    const Drumset& snare = *get("snare-drum").drumset;
    EXPECT_EQ(snare.name(38), "Acoustic Snare");
    EXPECT_EQ(snare.line(38), 0);
    EXPECT_EQ(snare.stemDirection(38), Direction::UP);
    EXPECT_EQ(snare.shortcut(38), 'A');
}

TEST_F(ShippedInstrumentList, ScoreOrders)
{
    for (const char* id : { "orchestral", "concert-band", "big-band", "choral" }) {
        const ScoreOrder* o = scoreOrders.findById(id);
        ASSERT_NE(o, nullptr) << id;
        EXPECT_FALSE(o->getName().isEmpty());
        EXPECT_FALSE(o->isCustom());
    }
    ASSERT_NE(scoreOrders.customOrder(), nullptr);
    EXPECT_EQ(scoreOrders.findByName("Orchestral"), scoreOrders.findById("orchestral"));

    // the orchestral order, top to bottom
    const ScoreOrder* o = scoreOrders.findById("orchestral");
    const struct {
        const char* id;
        bool soloist;
    } ranked[] = {
        { "piccolo", false },  { "flute", false },       { "oboe", false },        { "english-horn", false },
        { "bb-clarinet", false }, { "bass-clarinet", false }, { "bassoon", false }, { "contrabassoon", false },
        { "horn", false },     { "bb-trumpet", false },  { "trombone", false },    { "bass-trombone", false },
        { "tuba", false },     { "timpani", false },     { "xylophone", false },   { "snare-drum", false },
        { "triangle", false }, { "harp", false },        { "piano", false },       { "celesta", false },
        { "violin", true },    { "soprano", false },     { "bass", false },        { "violin", false },
        { "viola", false },    { "violoncello", false }, { "contrabass", false },
    };
    for (size_t i = 1; i < sizeof(ranked) / sizeof(*ranked); ++i) {
        EXPECT_LT(o->instrumentIndex(ranked[i - 1].id, ranked[i - 1].soloist),
                  o->instrumentIndex(ranked[i].id, ranked[i].soloist))
            << ranked[i - 1].id << " before " << ranked[i].id;
    }
    // the choral order ranks the voices from the top
    const ScoreOrder* choral = scoreOrders.findById("choral");
    ASSERT_NE(choral, nullptr);
    QList<int> satb;
    for (const char* id : { "soprano", "alto", "tenor", "bass", "piano" }) {
        satb.append(choral->instrumentIndex(id, false));
    }
    EXPECT_TRUE(choral->isScoreOrder(satb));
    std::swap(satb[0], satb[1]);
    EXPECT_FALSE(choral->isScoreOrder(satb));
}

// The committed list and orders are what the generator makes of the data file.
TEST_F(ShippedInstrumentList, GeneratorWritesTheCommittedFiles)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess gen;
    gen.start("python3", { sourceDir() + "/tools/instruments/gen_instruments.py",
                           sourceDir() + "/tools/instruments/instruments.txt", out.path() });
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    for (const char* name : { "instruments.xml", "orders.xml" }) {
        const QByteArray made = readFile(out.filePath(name));
        EXPECT_FALSE(made.isEmpty()) << name;
        EXPECT_EQ(made, readFile(sourceDir() + "/share/instruments/" + name)) << name << " is out of date";
    }
    EXPECT_EQ(readFile(sourceDir() + "/share/instruments/instruments.xml"), readFile(listResource));
}

}  // namespace tst_shippedinstruments
