// The score templates the program ships: the files copied into the shared
// folder, read by the score reader, and the same scores as built by the
// template generator from the shipped instrument list.

#include <gtest/gtest.h>

#include <memory>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QVector>

#include "frames/box.h"
#include "marks/bracketitem.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "model/excerpt.h"
#include "instruments/instrumenttemplate.h"
#include "libcanzo/roundtrip.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "core/property.h"
#include "notes/rest.h"
#include "model/scorefileerror.h"
#include "model/scoreorder.h"
#include "scoretemplate.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "text/text.h"

namespace tst_shippedtemplates {

using namespace Cv;

// The trailing slash matters: readTemplate() appends paths such as "01-General/00-Blank.cvcx" by
// plain concatenation. The folder is worked out on each call, so it follows Canzo::_globalShare as
// it stands after the suite's setup.
QString templateFolder()
{
    return Canzo::_globalShare + "templates/";
}

// What a template's score holds, one line per fact, for comparing scores.
QStringList describe(MasterScore* score)
{
    QStringList l;
    // Keep this line first: the test of all templates takes describe(...).first() and compares it
    // with "order " plus the expected id. A score without an order gives "<custom>", the same word
    // the expected table uses.
    l << QString("order %1").arg(score->scoreOrder() ? score->scoreOrder()->getId() : QString("<custom>"));
    int measures = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        ++measures;
    }
    // The staff space is printed in millimetres with three fixed decimals, so floating-point noise
    // from saving and reading stays out of the text comparison.
    l << QString("measures %1 staff space %2 mm").arg(measures).arg(score->spatium() / DPMM, 0, 'f', 3);
    for (const Part* p : score->parts()) {
        const Instrument* in = p->instrument();
        QStringList programs;
        for (const Channel* c : in->channel()) {
            programs << QString("%1:%2").arg(c->name()).arg(c->program());
        }
        QStringList strings;
        for (const instrString& s : in->stringData()->stringList()) {
            strings << QString("%1@%2").arg(s.pitch).arg(s.startFret);
        }
        // The arg() with four strings fills %1 to %4 in one pass, so a part name holding "%2" is
        // not itself expanded there. Each later arg() fills the lowest number left, so those calls
        // must stay in the order of %5 to %10.
        l << QString("part %1 '%2' '%3' '%4' transpose %5,%6 drums %7 strings %8 frets %9 channels %10")
                 .arg(in->instrumentId(), p->partName(), p->longName(), p->shortName())
                 .arg(in->transpose().diatonic)
                 .arg(in->transpose().chromatic)
                 .arg(in->useDrumset())
                 .arg(strings.join(' '))
                 .arg(in->stringData()->frets())
                 .arg(programs.join(' '));
        for (Staff* s : p->staves()) {
            // The type is taken at the start of the score; a change of staff type further on would
            // not show in the description.
            const StaffType* st = s->staffType(Fraction(0, 1));
            QStringList links;
            for (const Staff* o : s->staffList()) {
                // staffList() can also hold the staff itself and its counterparts in part scores;
                // only other staves of this same score are listed. The guitar template's two
                // linked staves give "links 1" and "links 0", while a quartet staff linked only to
                // its part score lists none.
                if (o != s && o->score() == score) {
                    links << QString::number(o->idx());
                }
            }
            QStringList brackets;
            // Each bracket column is written as type/span in column order, so a bracket moved to
            // another column changes the text even when its type and span stay the same.
            for (int c = 0; c < s->bracketLevels(); ++c) {
                brackets << QString("%1/%2").arg(int(s->bracketType(c))).arg(s->bracketSpan(c));
            }
            l << QString("  staff %1 type %2 lines %3 clefs %4,%5 barLineSpan %6 brackets %7 links %8")
                     .arg(s->idx())
                     .arg(st->xmlName())
                     .arg(st->lines())
                     .arg(ClefInfo::tag(s->defaultClefType().concertClef))
                     .arg(ClefInfo::tag(s->defaultClefType().transposingClef))
                     .arg(s->barLineSpan())
                     .arg(brackets.join(' '))
                     .arg(links.join(' '));
        }
    }
    // Part scores are compared by title and part names only; their staves and measures are not
    // described.
    for (const Excerpt* e : score->excerpts()) {
        QStringList parts;
        for (const Part* p : e->partScore()->parts()) {
            parts << p->partName();
        }
        l << QString("part score '%1': %2").arg(e->title(), parts.join(", "));
    }
    return l;
}

// One row of expectations for a template. The lists run in parallel, one entry per part in score
// order, so staves[i] is the staff count of instruments[i]. The order field is an order's id, or
// "<custom>" for a score without one.
struct Expected {
    const char* path;
    QStringList instruments;
    QList<int> staves;
    const char* order;
    int partScores;
};

// Instrument templates and score orders are global and loaded once for all tests here; each test
// reads its own scores from disk, so edits made in one test cannot reach another.
class ShippedTemplates : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Canzo::testMode = true;
        Canzo::init();
        registerPropertyTypes();
        // Starts from an empty list, so that templates left by an earlier suite in the same
        // process cannot mix with the shipped ones.
        clearInstrumentTemplates();
        ASSERT_TRUE(loadInstrumentTemplates(":/data/instruments.xml"));
        ASSERT_TRUE(loadScoreOrders(":/data/orders.xml"));
    }
    static void TearDownTestSuite() { clearInstrumentTemplates(); }

    // Returns null when the file cannot be read, after recording a failure that names the path.
    // The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value, so callers must assert the result before using it.
    static std::unique_ptr<MasterScore> readTemplate(const QString& path)
    {
        auto score = std::make_unique<MasterScore>();
        const ScoreFileError rv = score->loadCvc(templateFolder() + path, false);
        EXPECT_EQ(int(rv), 0) << path.toStdString();
        // The move is required: inside a conditional expression a local unique_ptr is not moved
        // implicitly, and it cannot be copied.
        return rv == ScoreFileError::NoError ? std::move(score) : nullptr;
    }
};

TEST_F(ShippedTemplates, EveryTemplateReadsWithItsPartsStavesAndPartScores)
{
    // Grouped by section: 5 saxophones, 4 trumpets, 4 trombones and 4 rhythm instruments make 17
    // parts. The piano has two staves, so the score has 18.
    const QStringList bigBand = QStringList { "alto-saxophone", "alto-saxophone", "tenor-saxophone",
                                              "tenor-saxophone", "baritone-saxophone" }
                                + QStringList { "bb-trumpet", "bb-trumpet", "bb-trumpet", "bb-trumpet" }
                                + QStringList { "trombone", "trombone", "trombone", "bass-trombone" }
                                + QStringList { "jazz-guitar", "piano", "acoustic-bass", "drumset" };
    // Eight woodwinds, five brass and timpani, and five strings: 18 parts of one staff each, which
    // is why the row below repeats 1 eighteen times.
    const QStringList orchestra
        = QStringList { "flute", "flute", "oboe", "oboe", "bb-clarinet", "bb-clarinet", "bassoon", "bassoon" }
          + QStringList { "horn", "horn", "c-trumpet", "c-trumpet", "timpani" }
          + QStringList { "violin", "violin", "viola", "violoncello", "contrabass" };
    const Expected table[] = {
        { "01-General/00-Blank.cvcx", {}, {}, "<custom>", 0 },
        { "01-General/01-Grand_Staff.cvcx", { "piano" }, { 2 }, "<custom>", 0 },
        { "01-General/02-Treble_Clef.cvcx", { "piano" }, { 1 }, "<custom>", 0 },
        { "01-General/03-Bass_Clef.cvcx", { "piano" }, { 1 }, "<custom>", 0 },
        { "02-Choral/01-SATB.cvcx", { "soprano", "alto", "tenor", "bass" }, { 1, 1, 1, 1 }, "choral", 0 },
        { "03-Chamber_Music/01-String_Quartet.cvcx", { "violin", "violin", "viola", "violoncello" }, { 1, 1, 1, 1 },
          "orchestral", 4 },
        { "03-Chamber_Music/02-Woodwind_Quintet.cvcx", { "flute", "oboe", "bb-clarinet", "horn", "bassoon" },
          { 1, 1, 1, 1, 1 }, "<custom>", 0 },
        { "04-Solo/01-Guitar_and_Tablature.cvcx", { "guitar-nylon" }, { 2 }, "<custom>", 0 },
        { "05-Band_and_Jazz/01-Rock_Band.cvcx", { "electric-guitar", "electric-bass", "drumset" }, { 1, 1, 1 },
          "<custom>", 0 },
        { "05-Band_and_Jazz/02-Big_Band.cvcx", bigBand, QVector<int>(13, 1).toList() + QList<int> { 1, 2, 1, 1 }, "big-band", 0 },
        { "06-Orchestral/01-Classical_Orchestra.cvcx", orchestra, QVector<int>(18, 1).toList(), "orchestral", 0 },
    };
    // Compares counts only. A template added to the generator without a row in the table fails
    // here, before any file is read.
    ASSERT_EQ(ScoreTemplate::all().size(), int(sizeof(table) / sizeof(*table)));
    for (const Expected& x : table) {
        SCOPED_TRACE(x.path);
        std::unique_ptr<MasterScore> score = readTemplate(x.path);
        ASSERT_TRUE(score);
        QStringList ids;
        QList<int> staves;
        for (const Part* p : score->parts()) {
            ids << p->instrument()->instrumentId();
            staves << p->nstaves();
        }
        EXPECT_EQ(ids, x.instruments);
        EXPECT_EQ(staves, x.staves);
        EXPECT_EQ(score->excerpts().size(), x.partScores);
        EXPECT_EQ(describe(score.get()).first(), QString("order ") + x.order);
        // The blank template has no parts, and also no frame or measures. It has to leave the loop
        // here, since the checks below dereference the first element.
        if (x.instruments.isEmpty()) {
            EXPECT_EQ(score->first(), nullptr);
            continue;
        }
        // a title frame, then four measures of measure rests
        ASSERT_NE(score->first(), nullptr);
        ASSERT_EQ(score->first()->type(), ElementType::VBOX);
        const std::vector<Element*>& frame = score->first()->el();
        ASSERT_EQ(frame.size(), 1u);
        // The type is asserted before the casts below, since static_cast would accept any other
        // element without complaint.
        ASSERT_EQ(frame.front()->type(), ElementType::TEXT);
        EXPECT_EQ(static_cast<Text*>(frame.front())->tid(), Tid::TITLE);
        EXPECT_FALSE(static_cast<Text*>(frame.front())->plainText().isEmpty());
        int measures = 0;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++measures) {
            EXPECT_EQ(m->ticks(), Fraction(4, 4));
            for (int st = 0; st < score->nstaves(); ++st) {
                // Tracks are numbered VOICES to a staff, so st * VOICES is the first voice of
                // staff st.
                Element* cr = m->findChordRest(m->tick(), st * VOICES);
                ASSERT_NE(cr, nullptr);
                ASSERT_EQ(cr->type(), ElementType::REST);
                // A measure rest has its own duration type; the length alone could not tell it
                // from a whole rest in a 4/4 measure.
                EXPECT_EQ(static_cast<Rest*>(cr)->durationType().type(), TDuration::DurationType::V_MEASURE);
            }
        }
        EXPECT_EQ(measures, 4);
    }
}

TEST_F(ShippedTemplates, StavesNumbersAndLinksAreThoseOfTheInstruments)
{
    std::unique_ptr<MasterScore> treble = readTemplate("01-General/02-Treble_Clef.cvcx");
    std::unique_ptr<MasterScore> bass = readTemplate("01-General/03-Bass_Clef.cvcx");
    std::unique_ptr<MasterScore> grand = readTemplate("01-General/01-Grand_Staff.cvcx");
    ASSERT_TRUE(treble && bass && grand);
    // Both one-staff templates carry the instrument id "piano", so the table of the first test
    // cannot tell them apart; the clefs do.
    EXPECT_EQ(treble->staff(0)->defaultClefType(), ClefTypeList(ClefType::G));
    EXPECT_EQ(bass->staff(0)->defaultClefType(), ClefTypeList(ClefType::F));
    EXPECT_EQ(bass->parts()[0]->instrument()->channel(0)->program(), 0);
    EXPECT_EQ(grand->staff(0)->bracketType(0), BracketType::BRACE);
    // The brace belongs to the upper staff, and its span of 2 counts that staff itself.
    EXPECT_EQ(grand->staff(0)->bracketSpan(0), 2);

    // the tablature staff shows the guitar staff's music
    std::unique_ptr<MasterScore> guitar = readTemplate("04-Solo/01-Guitar_and_Tablature.cvcx");
    ASSERT_TRUE(guitar);
    Staff* notes = guitar->staff(0);
    Staff* tab = guitar->staff(1);
    EXPECT_FALSE(notes->isTabStaff(Fraction(0, 1)));
    EXPECT_TRUE(tab->isTabStaff(Fraction(0, 1)));
    EXPECT_EQ(tab->lines(Fraction(0, 1)), 6);
    EXPECT_TRUE(tab->isLinked(notes));
    Measure* m = guitar->firstMeasure();
    Element* restAbove = m->findChordRest(m->tick(), 0);
    Element* restTab = m->findChordRest(m->tick(), VOICES);
    ASSERT_TRUE(restAbove && restTab);
    // The link between the staves does not prove that their contents are linked, so the rests of
    // the first measure are checked as well.
    EXPECT_TRUE(restTab->isLinked(restAbove));

    // equal instruments are numbered; each quartet player has a part score
    std::unique_ptr<MasterScore> quartet = readTemplate("03-Chamber_Music/01-String_Quartet.cvcx");
    ASSERT_TRUE(quartet);
    QStringList names;
    for (const Part* p : quartet->parts()) {
        names << p->partName() + "/" + p->longName() + "/" + p->shortName();
    }
    EXPECT_EQ(names, QStringList({ "Violin 1/Violin 1/Vln. 1", "Violin 2/Violin 2/Vln. 2", "Viola/Viola/Vla.",
                                   "Violoncello/Violoncello/Vc." }));
    QStringList titles;
    for (const Excerpt* e : quartet->excerpts()) {
        titles << e->title();
        ASSERT_EQ(e->partScore()->parts().size(), 1);
        EXPECT_EQ(e->partScore()->nstaves(), 1);
        // The title was appended above, so size() - 1 is the index of this part score: 0 for the
        // first, which must link to staff 0. This relies on the quartet having one staff per part
        // and its part scores in the same order.
        EXPECT_TRUE(e->partScore()->staff(0)->isLinked(quartet->staff(titles.size() - 1)));
    }
    EXPECT_EQ(titles, QStringList({ "Violin 1", "Violin 2", "Viola", "Violoncello" }));

    std::unique_ptr<MasterScore> rock = readTemplate("05-Band_and_Jazz/01-Rock_Band.cvcx");
    ASSERT_TRUE(rock);
    // Every part before the drums has one staff, so staff 2 and part 2 are the same player. The
    // staff type and the instrument's drumset flag are separate settings, and both are checked.
    EXPECT_TRUE(rock->staff(2)->isDrumStaff(Fraction(0, 1)));
    EXPECT_TRUE(rock->parts()[2]->instrument()->useDrumset());
}

// Sounding open-string pitches entered on the guitar staff are open strings
// on its tablature, also after a save and a reopen.
TEST_F(ShippedTemplates, GuitarOpenStringsAreFretZeroOnTheTablature)
{
    std::unique_ptr<MasterScore> score = readTemplate("04-Solo/01-Guitar_and_Tablature.cvcx");
    ASSERT_TRUE(score);
    ASSERT_TRUE(score->staff(1)->isTabStaff(Fraction(0, 1)));
    // strings are numbered from the top line: 5 is the low E
    const struct {
        int pitch;
        int string;
    } open[] = { { 40, 5 }, { 45, 4 }, { 64, 0 } };

    InputState& is = score->inputState();
    is.setNoteEntryMode(true);
    // Track 0 is the first voice of the notation staff. Nothing is entered on the tablature; its
    // notes must arrive through the link.
    is.setTrack(0);
    is.setSegment(score->tick2segment(score->firstMeasure()->tick(), false, SegmentType::ChordRest));
    is.setDuration(TDuration(TDuration::DurationType::V_QUARTER));
    for (const auto& o : open) {
        // Only a pitch is given, with no string or fret, so the tablature has to work out both.
        NoteVal nval(o.pitch);
        score->startCmd();
        // An EXPECT, so that endCmd() is still reached when a note is refused and the command is
        // not left open.
        EXPECT_NE(score->addPitch(nval, false), nullptr);
        score->endCmd();
    }

    MasterScore reopened;
    ASSERT_EQ(CvTest::loadDocument(&reopened, "guitar.cvcx", CvTest::savedDocument(score.get())),
              ScoreFileError::NoError);
    // The same checks run on the edited score and on the reopened one; the trace label shows
    // whether entry or the save and reload went wrong.
    for (MasterScore* s : { score.get(), &reopened }) {
        SCOPED_TRACE(s == &reopened ? "reopened" : "entered");
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(open[i].pitch);
            // Quarter notes entered one after another stand at 0, 1/4 and 2/4 of the first
            // measure, in the order of the table.
            Segment* seg = s->tick2segment(s->firstMeasure()->tick() + Fraction(i, 4), false, SegmentType::ChordRest);
            ASSERT_NE(seg, nullptr);
            Element* above = seg->element(0);
            Element* tab = seg->element(VOICES);
            ASSERT_TRUE(above && above->type() == ElementType::CHORD && tab && tab->type() == ElementType::CHORD);
            ASSERT_EQ(static_cast<Chord*>(above)->notes().size(), 1u);
            ASSERT_EQ(static_cast<Chord*>(tab)->notes().size(), 1u);
            EXPECT_EQ(static_cast<Chord*>(above)->notes()[0]->pitch(), open[i].pitch);
            const Note* n = static_cast<Chord*>(tab)->notes()[0];
            EXPECT_EQ(n->pitch(), open[i].pitch);
            EXPECT_EQ(n->string(), open[i].string);
            // At fret 0 the pitch is that of the open string, so the three rows also fix strings
            // 5, 4 and 0 at 40, 45 and 64.
            EXPECT_EQ(n->fret(), 0);
        }
    }
}

// Orders bracket their sections and join the bar lines within them.
TEST_F(ShippedTemplates, OrdersGiveBracketsAndBarLinesPerSection)
{
    // staff -> bracket span in the outer column (0 none), bar line joined to the next staff
    const struct {
        const char* path;
        const char* order;
        // One entry per staff, not per part. In the big band the last span of 5 starts at staff 13
        // and covers guitar, two piano staves, bass and drums.
        QList<int> brackets;
        // Where sections join their bar lines, the last staff of each holds 0, as staves 4, 8, 12
        // and 17 do in the big band. The choral order brackets four staves but joins none, so this
        // cannot be derived from the brackets.
        QList<int> barLines;
    } table[] = {
        { "06-Orchestral/01-Classical_Orchestra.cvcx", "orchestral",
          { 8, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5, 0, 0, 0, 0 },
          { 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0 } },
        { "02-Choral/01-SATB.cvcx", "choral", { 4, 0, 0, 0 }, { 0, 0, 0, 0 } },
        { "03-Chamber_Music/01-String_Quartet.cvcx", "orchestral", { 4, 0, 0, 0 }, { 1, 1, 1, 0 } },
        { "05-Band_and_Jazz/02-Big_Band.cvcx", "big-band",
          { 5, 0, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 0 },
          { 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 0 } },
    };
    for (const auto& x : table) {
        SCOPED_TRACE(x.path);
        std::unique_ptr<MasterScore> score = readTemplate(x.path);
        ASSERT_TRUE(score);
        ASSERT_NE(score->scoreOrder(), nullptr);
        // Compares pointers: the score must refer to the very order held in the global list that
        // setup loaded, not to an equal copy.
        EXPECT_EQ(score->scoreOrder(), scoreOrders.findById(x.order));
        EXPECT_TRUE(score->scoreOrder()->isScoreOrder(score.get()));
        ASSERT_EQ(score->nstaves(), x.brackets.size());
        QList<int> brackets;
        QList<int> barLines;
        for (Staff* st : score->staves()) {
            int span = 0;
            for (int c = 0; c < st->bracketLevels(); ++c) {
                // Braces are passed over, so a staff that has only a brace counts as 0. If several
                // columns hold a normal bracket, the last one wins.
                if (st->bracketType(c) == BracketType::NORMAL) {
                    span = st->bracketSpan(c);
                }
            }
            brackets << span;
            // Reduced to 0 or 1, as only whether the bar line goes on to the next staff is
            // compared.
            barLines << (st->barLineSpan() != 0);
        }
        EXPECT_EQ(brackets, x.brackets);
        EXPECT_EQ(barLines, x.barLines);
    }
    // the piano of the big band keeps its brace inside the rhythm bracket
    std::unique_ptr<MasterScore> band = readTemplate("05-Band_and_Jazz/02-Big_Band.cvcx");
    ASSERT_TRUE(band);
    // Parts count from 0: thirteen winds take 0 to 12 and the guitar 13, so the piano is part 14.
    // A change to the big band's instruments must change this index too.
    Staff* piano = band->parts()[14]->staff(0);
    bool brace = false;
    for (int c = 0; c < piano->bracketLevels(); ++c) {
        // Any column will do, since the brace shares the staff's bracket columns with the section
        // bracket and its level is not fixed here.
        brace |= piano->bracketType(c) == BracketType::BRACE && piano->bracketSpan(c) == 2;
    }
    EXPECT_TRUE(brace);
}

// A changed list or generator shows here: the committed templates are what
// the generator builds now.
TEST_F(ShippedTemplates, GeneratorOutputEqualsTheCommittedTemplates)
{
    for (const ScoreTemplate& t : ScoreTemplate::all()) {
        SCOPED_TRACE(t.path().toStdString());
        // build() hands over a raw pointer, which the unique_ptr owns from here on.
        std::unique_ptr<MasterScore> built(t.build());
        ASSERT_TRUE(built);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(built->saveFile(&buffer, false));
        buffer.close();
        // The buffer was opened for writing only; closing and reopening it allows reading and puts
        // the position back at the start.
        buffer.open(QIODevice::ReadOnly);
        MasterScore made;
        // The score comes from the buffer; the path is passed along with it, and the committed
        // file is read separately below.
        ASSERT_EQ(made.loadCvc(t.path(), &buffer, false), ScoreFileError::NoError);
        std::unique_ptr<MasterScore> committed = readTemplate(t.path());
        ASSERT_TRUE(committed);
        EXPECT_EQ(describe(&made), describe(committed.get()));
        // Comparing the score before saving as well tells the causes apart: if only the check
        // above fails, the difference arose in saving or reading back, not in the generator.
        EXPECT_EQ(describe(built.get()), describe(committed.get()));
    }
    // The loop would check nothing if ScoreTemplate::all() were empty; this fixed name still shows
    // that the templates were copied into the shared folder.
    EXPECT_TRUE(QFileInfo::exists(templateFolder() + "01-General/00-Blank.cvcx"));
}

}  // namespace tst_shippedtemplates
