// Tuplets made from chords of a laid-out score of many measures: what the
// chord carried stays on the tuplet's first chord, through a save and a
// reopening, and undo gives the file back.

#include "marks/articulation.h"
#include "text/fingering.h"
#include "text/lyrics.h"
#include "libcanzo/edit/laidoutcmdsfixture.h"
#include "notes/tremolo.h"

namespace tst_tupletcreate {

using namespace Cv;
using namespace CvTest;

// Keeps the helpers that build a triplet and describe a chord, so that a chord can be compared
// before the edit, after it, in a reopened file and in a part score.
class TupletCreate : public LaidOutCommands
{
protected:
    // A triplet of sixteenths in place of the eighth chord.
    void triplet(ChordRest* cr)
    {
        // Three sixteenths are 3/16, and divided by the ratio 3/2 they fill 1/8, so cr has to be
        // an eighth.
        Tuplet* t = new Tuplet(score.get());
        t->setRatio(Fraction(3, 2));
        t->setBaseLen(TDuration(TDuration::DurationType::V_16TH));
        t->setTicks(Fraction(1, 8));
        score->cmdCreateTuplet(cr, t);
    }

    // "pitches | lyric | articulations | fingerings | grace notes" of a chord.
    static QString carried(const Chord* c)
    {
        QStringList pitches;
        QStringList fingers;
        for (const Note* n : c->notes()) {
            pitches << QString::number(n->pitch());
            for (const Element* e : n->el()) {
                if (e->type() == ElementType::FINGERING) {
                    fingers << static_cast<const Fingering*>(e)->plainText();
                }
            }
        }
        QStringList artics;
        for (const Articulation* a : c->articulations()) {
            artics << Articulation::symId2ArticulationName(a->symId());
        }
        QStringList lyrics;
        for (const Lyrics* l : c->lyrics()) {
            lyrics << l->plainText();
        }
        // The four texts go in with one call, so a percent sign in a lyric is not taken for a
        // marker while they are filled in; the number of grace notes then fills %5. An example of
        // the end of such a string is "la10 | sforzato | 3 | 0".
        return QString("%1 | %2 | %3 | %4 | %5")
            .arg(pitches.join(' '), lyrics.join(' '), artics.join(' '), fingers.join(' '))
            .arg(c->graceNotes().size());
    }

    // The upper staff's first chord-rest of measure m in s.
    static ChordRest* firstOf(Score* s, int m)
    {
        // m counts from 0 and has to be a measure of s, as the result of the walk is used without
        // a test. The cast tells nothing about the element, so a caller that needs a chord checks
        // its type.
        Measure* ms = s->firstMeasure();
        for (; ms && m > 0; --m) {
            ms = ms->nextMeasure();
        }
        return static_cast<ChordRest*>(ms->first(SegmentType::ChordRest)->element(0));
    }
};

TEST_F(TupletCreate, TheFirstChordOfATupletKeepsWhatTheChordCarried)
{
    openPiano(48);
    // bars 10 to 29: a lyric, an accent and a fingering on the first chord,
    // a grace note before it in every other bar
    score->startCmd();
    for (int m = 10; m < 30; ++m) {
        Chord* c = chordAt(m, 0);
        Lyrics* l = new Lyrics(score.get());
        l->setPlainText(QString("la%1").arg(m));
        // Track and parent tell where the element belongs, so they are set before it is handed to
        // undoAddElement. The fingering below hangs on a note, not on the chord.
        l->setTrack(c->track());
        l->setParent(c);
        score->undoAddElement(l);
        Articulation* a = new Articulation(SymId::articAccentAbove, score.get());
        a->setTrack(c->track());
        a->setParent(c);
        score->undoAddElement(a);
        Fingering* f = new Fingering(score.get());
        f->setXmlText("3");
        f->setTrack(c->track());
        f->setParent(c->notes().front());
        score->undoAddElement(f);
        if (m % 2) {
            score->setGraceNote(c, c->notes().front()->pitch() + 2, NoteType::ACCIACCATURA, 0.5);
        }
    }
    score->endCmd();
    std::vector<QString> before;
    for (int m = 10; m < 30; ++m) {
        before.push_back(carried(chordAt(m, 0)));
    }
    // Bar 10 is even and has no grace note; bar 11 is odd and has one. This makes sure that the
    // setup worked before the strings serve as the reference.
    ASSERT_TRUE(before.front().endsWith("la10 | sforzato | 3 | 0")) << before.front().toStdString();
    ASSERT_TRUE(before[1].endsWith("la11 | sforzato | 3 | 1")) << before[1].toStdString();
    // Saved after the additions, so that it is the state to which undoing the tuplets alone must
    // return.
    const QByteArray original = savedDocument(score.get());

    // The twenty tuplets are made in one command, and a single undo at the end takes them all
    // back.
    score->startCmd();
    for (int m = 10; m < 30; ++m) {
        triplet(chordAt(m, 0));
    }
    score->endCmd();
    EXPECT_TRUE(score->sanityCheck()) << Canzo::lastError.toStdString();
    // The command lays out what it changed; the result must be the same as that of a layout of the
    // whole score.
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    auto expectTuplets = [&before](Score* s, const char* where) {
        for (int m = 10; m < 30; ++m) {
            SCOPED_TRACE(QString("%1, bar %2").arg(where).arg(m).toStdString());
            // The chord is found by its position, so the same checks work on the edited score and
            // on the reopened one, which has objects of its own.
            ChordRest* cr = firstOf(s, m);
            ASSERT_EQ(cr->type(), ElementType::CHORD);
            ASSERT_NE(cr->tuplet(), nullptr);
            EXPECT_EQ(cr->tuplet()->ratio(), Fraction(3, 2));
            EXPECT_EQ(cr->tuplet()->elements().size(), 3u);
            EXPECT_EQ(cr->ticks(), Fraction(1, 16));
            EXPECT_EQ(carried(static_cast<Chord*>(cr)), before[size_t(m - 10)]);
        }
    };
    expectTuplets(score.get(), "edited");

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    expectTuplets(&reopened, "reopened");
    expectSavesAsOpened(reopened, saved);

    score->undoRedo(true, nullptr);
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == original) << firstDifference(original, undone).toStdString();
}

// Ties and a two-note tremolo bind the chord to its neighbours, which the
// tuplet's rests now stand between: they go, and nothing points to them.
TEST_F(TupletCreate, TiesAndATremoloToNeighboursGoWithTheChord)
{
    openPiano(48);
    score->startCmd();
    // bar 30: its first note tied on to the second; bar 31: tied into from bar 30's last
    for (auto [from, to] : { std::pair<Chord*, Chord*>(chordAt(30, 0), chordAt(30, 1)), { chordAt(30, 7), chordAt(31, 0) } }) {
        const Note* n = from->notes().front();
        score->undoChangePitch(to->notes().front(), n->pitch(), n->tpc1(), n->tpc2());
    }
    score->endCmd();
    for (Chord* c : { chordAt(30, 0), chordAt(30, 7) }) {
        score->select(c->notes().front(), SelectType::SINGLE, 0);
        score->startCmd();
        score->cmdAddTie();
        score->endCmd();
        ASSERT_NE(soundTie(c->notes().front()), nullptr);
    }
    // bar 32: a tremolo between its first two chords
    score->startCmd();
    Tremolo* tremolo = new Tremolo(score.get());
    tremolo->setTremoloType(TremoloType::C16);
    tremolo->setTrack(0);
    tremolo->setParent(chordAt(32, 0));
    tremolo->setChords(chordAt(32, 0), chordAt(32, 1));
    score->undoAddElement(tremolo);
    score->endCmd();
    // The second chord must refer to the same tremolo object, otherwise the check at the end that
    // its reference is gone would show nothing.
    ASSERT_EQ(chordAt(32, 1)->tremolo(), tremolo);
    const QByteArray original = savedDocument(score.get());
    const size_t tiesBefore = ties(score.get()).size();
    // These two chords are the far ends of a tie and of the tremolo. They are not turned into
    // tuplets themselves, so their pointers can be used to check that they let go of what is
    // removed.
    Chord* tiedFrom = chordAt(30, 7);
    Chord* partner = chordAt(32, 1);

    score->startCmd();
    // The first chord starts a tie, the second ends one and the third starts the tremolo, so ties
    // are cut in both directions.
    for (Chord* c : { chordAt(30, 0), chordAt(31, 0), chordAt(32, 0) }) {
        triplet(c);
    }
    score->endCmd();
    EXPECT_TRUE(score->sanityCheck()) << Canzo::lastError.toStdString();
    // One tie left bar 30's first chord and one led into bar 31, which makes two fewer; ties
    // elsewhere in the score must stay.
    EXPECT_EQ(ties(score.get()).size(), tiesBefore - 2);
    EXPECT_TRUE(endlessTies(score.get()).isEmpty()) << endlessTies(score.get()).join(' ').toStdString();
    EXPECT_TRUE(strayTieBacks(score.get()).isEmpty()) << strayTieBacks(score.get()).join(' ').toStdString();
    for (int m : { 30, 31, 32 }) {
        auto c = static_cast<Chord*>(firstOf(score.get(), m));
        ASSERT_NE(c->tuplet(), nullptr) << m;
        EXPECT_EQ(c->tremolo(), nullptr) << m;
        for (const Note* n : c->notes()) {
            EXPECT_EQ(n->tieFor(), nullptr) << m;
            EXPECT_EQ(n->tieBack(), nullptr) << m;
        }
    }
    EXPECT_EQ(tiedFrom->notes().front()->tieFor(), nullptr);
    EXPECT_EQ(partner->tremolo(), nullptr);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    expectSavesAsOpened(reopened, saved);

    score->undoRedo(true, nullptr);
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == original) << firstDifference(original, undone).toStdString();
}

// In a score with a part score, the part's copy of the tuplet carries the
// copies of the lyric and the accent, linked to the main score's.
TEST_F(TupletCreate, ThePartScoreGetsTheTupletWithWhatTheChordCarried)
{
    // A fatal failure inside a helper ends just the helper, so the macro is needed to stop the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(openPianoWithPartScore(48));
    for (Score* s : score->scoreList()) {
        s->doLayout();
    }
    Score* part = score->scoreList()[1];
    score->startCmd();
    for (int m = 10; m < 30; ++m) {
        Chord* c = chordAt(m, 0);
        Lyrics* l = new Lyrics(score.get());
        l->setPlainText(QString("la%1").arg(m));
        l->setTrack(c->track());
        l->setParent(c);
        score->undoAddElement(l);
        Articulation* a = new Articulation(SymId::articAccentAbove, score.get());
        a->setTrack(c->track());
        a->setParent(c);
        score->undoAddElement(a);
    }
    score->endCmd();
    // The lyric and accent were added to the main score alone. Finding them in the part shows that
    // the command copied them there, before the tuplets are tested.
    const QString inPart = carried(static_cast<Chord*>(firstOf(part, 10)));
    ASSERT_TRUE(inPart.contains("la10 | sforzato")) << inPart.toStdString();
    const QByteArray original = savedDocument(score.get());

    score->startCmd();
    for (int m = 10; m < 30; ++m) {
        // The tuplet is requested for the main score's chord only; the part has to receive its own
        // through the same command.
        triplet(chordAt(m, 0));
    }
    score->endCmd();
    for (Score* s : score->scoreList()) {
        EXPECT_TRUE(s->sanityCheck()) << Canzo::lastError.toStdString();
    }
    for (int m = 10; m < 30; ++m) {
        SCOPED_TRACE(m);
        auto main = static_cast<Chord*>(firstOf(score.get(), m));
        auto copy = static_cast<Chord*>(firstOf(part, m));
        ASSERT_EQ(copy->type(), ElementType::CHORD);
        ASSERT_NE(copy->tuplet(), nullptr);
        EXPECT_EQ(copy->tuplet()->ratio(), Fraction(3, 2));
        EXPECT_EQ(carried(copy), carried(main));
        ASSERT_FALSE(main->lyrics().empty());
        ASSERT_FALSE(copy->lyrics().empty());
        // Equal text could also come from two separate lyrics. The shared link list shows that the
        // copy is still tied to the main score's lyric after the chord was replaced.
        EXPECT_TRUE(main->lyrics().back()->linkList().contains(copy->lyrics().back()));
    }

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    // The part score must come back from the file too, and it is read by index just below.
    ASSERT_EQ(reopened.scoreList().size(), 2);
    EXPECT_EQ(carried(static_cast<Chord*>(firstOf(reopened.scoreList()[1], 10))),
              carried(static_cast<Chord*>(firstOf(score.get(), 10))));

    // One undo has to take the tuplets out of both scores, as the saved document is compared
    // whole.
    score->undoRedo(true, nullptr);
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == original) << firstDifference(original, undone).toStdString();
}

}  // namespace tst_tupletcreate
