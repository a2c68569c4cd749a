// Tunes as pipers write them: piobaireachd movements and cadences as grace
// notes, bars kept around words the reader does not take, notes in file
// order, part bar lines, and the signature of a tune that gives none.

#include "bwwfixture.h"

#include "barline.h"
#include "chord.h"
#include "note.h"
#include "rest.h"
#include "timesig.h"

using namespace Cv;
using namespace CvTest;

namespace tst_bwwtunes {

const char* const header = "Bagpipe Reader:1.05\n"
                           "\"Tune\",(T,L,0,0,Times New Roman,16,700,0,0,18,0,0,0)\n";

// Pitch names of the bagpipe scale by MIDI pitch.
QString nameOf(int pitch)
{
    static const QMap<int, QString> names = { { 67, "LG" }, { 69, "LA" }, { 71, "B" },  { 73, "C" }, { 74, "D" },
                                              { 76, "E" },  { 78, "F" },  { 79, "HG" }, { 81, "HA" } };
    return names.value(pitch, QString::number(pitch));
}

// Every chord of the score in order as "GRACES>NOTE", graces joined by spaces.
QStringList chordsInOrder(Score* s)
{
    QStringList l;
    for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg;
         seg = seg->next1(SegmentType::ChordRest)) {
        Element* e = seg->element(0);
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        Chord* c = static_cast<Chord*>(e);
        QStringList graces;
        for (Chord* g : c->graceNotes()) {
            graces << nameOf(g->upNote()->pitch());
        }
        l << graces.join(' ') + ">" + nameOf(c->upNote()->pitch());
    }
    return l;
}

// Per measure: its length and the signature in force, as "ticks/sig".
QStringList barsOf(Score* s)
{
    QStringList l;
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        l << QString("%1/%2").arg(m->ticks().ticks()).arg(m->timesig().toString());
    }
    return l;
}

class BwwTunes : public BwwImportFixture
{
protected:
    // The imported tune saved and read back; the reread score.
    MasterScore* rereadOf(MasterScore* s)
    {
        if (!s || !s->firstMeasure()) {
            return nullptr;
        }
        s->doLayout();
        back = reread(saved(s));
        back->doLayout();
        return back.get();
    }

    std::unique_ptr<MasterScore> back;
};

TEST_F(BwwTunes, PiobaireachdMovementsAreGraceNotes)
{
    const QByteArray music = "& sharpf sharpc 3_4 LA_4 tra LA_2 !\n"
                             "B_4 crunl E_2 !\n"
                             "C_4 darodo B_2 !\n"
                             "D_4 htra LA_2 ! E_4 hcrunl E_2 ! F_4 hdarodo B_2 !t\n";
    MasterScore* imported = importTune(QByteArray(header) + music);
    for (MasterScore* s : { imported, rereadOf(imported) }) {
        ASSERT_TRUE(s);
        EXPECT_EQ(chordsInOrder(s), QStringList({ ">LA", "LG D LG E>LA", ">B", "LG D LG E LA F LA>E", ">C",
                                                  "LG D LG C LG>B", ">D", "D LG E>LA", ">E", "D LG E LA F LA>E",
                                                  ">F", "D LG C LG>B" }));
        int graces = 0;
        for (const QString& c : chordsInOrder(s)) {
            graces += c.section('>', 0, 0).isEmpty() ? 0 : c.section('>', 0, 0).split(' ').size();
        }
        EXPECT_EQ(graces, 4 + 7 + 5 + 3 + 6 + 4);
        // six bars of 3/4, none overfull
        EXPECT_EQ(barsOf(s), QVector<QString>(6, "1440/3/4").toList());
    }
}

TEST_F(BwwTunes, CadencesKeepTheirGracesAndBarLines)
{
    // bars open with cadences and with words the reader does not know
    const QByteArray music = "& sharpf sharpc 2_4 cadged LA_4 C_4 !\n"
                             "fcadaed B_4 cadge D_4 ! fermatb E_2 !\n"
                             "xyzzy cadgf F_4 fcadae E_4 ! cadaf HG_4 LA_4 !\n"
                             "& C_4 LA_4 ! tg B_4 fcadged C_4 ! fcadge D_4 fcadgf E_4 ! fcadaf LA_2 !I\n";
    MasterScore* imported = importTune(QByteArray(header) + music);
    for (MasterScore* s : { imported, rereadOf(imported) }) {
        ASSERT_TRUE(s);
        EXPECT_EQ(barsOf(s), QVector<QString>(9, "960/2/4").toList());
        EXPECT_EQ(chordsInOrder(s),
                  QStringList({ "HG E D>LA", ">C", "HA E D>B", "HG E>D", ">E", "HG F>F", "HA E>E", "HA F>HG", ">LA",
                                ">C", ">LA", "HA>B", "HG E D>C", "HG E>D", "HG F>E", "HA F>LA" }));
    }
}

TEST_F(BwwTunes, NotesStayInFileOrderAroundEmptyBars)
{
    // a bar of grace notes only still takes its place; one of words the
    // reader does not take is no bar
    const QByteArray music = "& sharpf sharpc 4_4 C_4 LA_4 B_2 !\n"
                             "dg ! flatb !\n"
                             "E_4 D_4 C_4 B_4 ! HA_1 !t\n";
    MasterScore* s = rereadOf(importTune(QByteArray(header) + music));
    ASSERT_TRUE(s);
    EXPECT_EQ(chordsInOrder(s), QStringList({ ">C", ">LA", ">B", "D>E", ">D", ">C", ">B", ">HA" }));
    QList<int> ticks;
    Fraction end(0, 1);
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        EXPECT_EQ(m->tick(), end) << "bars follow each other";
        end = m->endTick();
        ticks << m->ticks().ticks();
        if (!m->first(SegmentType::ChordRest)->element(0)
            || m->first(SegmentType::ChordRest)->element(0)->type() != ElementType::CHORD) {
            ASSERT_TRUE(m->first(SegmentType::ChordRest)->element(0)) << "an empty bar rests";
            EXPECT_EQ(m->first(SegmentType::ChordRest)->element(0)->type(), ElementType::REST);
        }
    }
    EXPECT_EQ(ticks, QList<int>({ 1920, 1920, 1920, 1920 }));
    // chord positions only grow
    Fraction last(-1, 1);
    for (ChordRest* cr : chordRests(s, 0)) {
        EXPECT_GT(cr->tick(), last);
        last = cr->tick();
    }
}

TEST_F(BwwTunes, TuneWithoutSignatureNeverOverfillsABar)
{
    // most bars hold three quarters: the tune is in 3/4, and the bar of five
    // quarters shows a signature of its own before 3/4 comes back
    const QByteArray music = "& sharpf sharpc LA_4 B_4 C_4 ! D_2 E_4 ! F_4 E_4 D_4 C_4 B_4 ! LA_2 'la !\n"
                             "& LA_4 B_4 C_4 ! E_8 F_8 E_8 F_8 E_8 F_8 ! LA_2 'la !t\n";
    MasterScore* imported = importTune(QByteArray(header) + music);
    for (MasterScore* s : { imported, rereadOf(imported) }) {
        ASSERT_TRUE(s);
        EXPECT_EQ(barsOf(s), QStringList({ "1440/3/4", "1440/3/4", "2400/5/4", "1440/3/4", "1440/3/4", "1440/3/4",
                                           "1440/3/4" }));
        QStringList shown;
        int bar = 1;
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure(), ++bar) {
            EXPECT_LE(m->ticks(), m->timesig()) << "bar " << bar;
            if (Segment* ts = m->findSegment(SegmentType::TimeSig, m->tick())) {
                const TimeSig* t = static_cast<TimeSig*>(ts->element(0));
                shown << QString("%1:%2").arg(bar).arg(t->sig().toString());
            }
        }
        EXPECT_EQ(shown, QStringList({ "1:3/4", "3:5/4", "4:3/4" }));
    }
}

TEST_F(BwwTunes, PartBarLinesAreDrawn)
{
    const QByteArray music = "& sharpf sharpc 2_4 I! LA_4 B_4 ! C_2 !I\n"
                             "& I! D_2 ! E_2 !!t\n"
                             "& I!'' F_2 ! HG_2 ''!I\n";
    MasterScore* s = rereadOf(importTune(QByteArray(header) + music));
    ASSERT_TRUE(s);
    QStringList bars;
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        QString b;
        if (Segment* begin = m->findSegment(SegmentType::BeginBarLine, m->tick())) {
            if (BarLine* bl = static_cast<BarLine*>(begin->element(0))) {
                b += bl->barLineType() == BarLineType::REVERSE_END ? "I!" : "?";
            }
        }
        b += m->repeatStart() ? "|:" : "";
        b += "|";
        b += m->repeatEnd() ? ":|" : "";
        if (Segment* end = m->findSegment(SegmentType::EndBarLine, m->endTick())) {
            if (BarLine* bl = static_cast<BarLine*>(end->element(0))) {
                b += bl->barLineType() == BarLineType::END      ? "!I"
                     : bl->barLineType() == BarLineType::DOUBLE ? "!!"
                                                                : "";
            }
        }
        bars << b;
    }
    EXPECT_EQ(bars, QStringList({ "I!|", "|!I", "I!|", "|!!", "|:|", "|:|" }));
}

TEST_F(BwwTunes, FilesOnceRefusedImport)
{
    // an accidental word before every note, an inline tempo line, and
    // movements unknown to the reader before the notes of every bar
    const QByteArray files[] = {
        "& sharpf sharpc 4_4\nflatc C_4 naturalf F_4 flatb B_2 !\n",
        "& sharpf sharpc 2_4\nTuneTempo,80\nLA_4 B_4 ! C_2 !t\n",
        "& sharpf sharpc 3_4\nunknownmove LA_4 LA_2 ! unknownmove B_4 B_2 !t\n",
    };
    for (const QByteArray& f : files) {
        MasterScore* s = importTune(QByteArray(header) + f);
        ASSERT_TRUE(s && s->firstMeasure()) << f.constData();
        EXPECT_GE(chordsInOrder(s).size(), 3) << f.constData();
        EXPECT_GE(s->nmeasures(), 1);
    }
}

}  // namespace tst_bwwtunes
