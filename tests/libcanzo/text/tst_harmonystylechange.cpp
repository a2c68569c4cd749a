// A laid-out score of 40 measures with chord symbols whose chord
// description file is changed through the undoable style change: the chord
// list is read once, the symbols drawn from it match the score reopened from
// its saved document, and undo and redo bring back each list's drawing.

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "text/chordlist.h"
#include "text/harmony.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "model/segment.h"
#include "style/style.h"
#include "libcanzo/testelement.h"
#include "undo/changestyleval.h"

namespace tst_harmonystylechange {

using namespace Cv;

// What a chord symbol draws: each run's text, font and place, and where the
// symbol itself lands on the page.
struct Drawn {
    QString text;
    QString family;
    double size;
    QPointF pos;
};

// The reopened score's spatium is the one stored, rounded: places agree to
// a hundredth of a unit.
bool operator==(const Drawn& a, const Drawn& b)
{
    return a.text == b.text && a.family == b.family && std::abs(a.size - b.size) < 1e-6
           && std::abs(a.pos.x() - b.pos.x()) < 1e-2 && std::abs(a.pos.y() - b.pos.y()) < 1e-2;
}

std::ostream& operator<<(std::ostream& o, const Drawn& d)
{
    return o << "[" << d.text.toStdString() << " " << d.family.toStdString() << " " << d.size << " " << d.pos.x()
             << "," << d.pos.y() << "]";
}

std::vector<Harmony*> harmoniesOf(Score* s)
{
    std::vector<Harmony*> l;
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            for (Element* e : seg->annotations()) {
                if (e->type() == ElementType::HARMONY) {
                    l.push_back(static_cast<Harmony*>(e));
                }
            }
        }
    }
    return l;
}

std::vector<Drawn> drawn(Score* s)
{
    std::vector<Drawn> d;
    for (const Harmony* h : harmoniesOf(s)) {
        d.push_back({ QString(), QString(), 0.0, h->pagePos() });
        for (const TextSegment* t : h->textList()) {
            d.push_back({ t->text, t->font.family(), t->font.pointSizeF(), t->pos() });
        }
    }
    return d;
}

// 40 measures of two chord symbols over half rests.
QByteArray chordScore()
{
    static const char* const names[] = { "m7", "7", "maj7", "", "m7" };
    static const int roots[] = { 17, 14, 13, 15, 19, 16 };
    QByteArray measures;
    for (int i = 0; i < 80; ++i) {
        if (i % 2 == 0) {
            measures += "<Measure><voice>";
        }
        measures += QString("<Harmony><root>%1</root><name>%2</name>%3</Harmony>"
                            "<Rest><durationType>half</durationType></Rest>")
                    .arg(roots[i % 6])
                    .arg(names[i % 5])
                    .arg(i % 7 == 3 ? "<base>16</base>" : "")
                    .toUtf8();
        if (i % 2 == 1) {
            measures += "</voice></Measure>\n";
        }
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\"><Score><Division>480</Division>"
           "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
           "<trackName>Piano</trackName><Instrument><longName>Piano</longName><trackName>Piano</trackName>"
           "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n<Staff id=\"1\">\n"
           + measures + "</Staff></Score></cantoVia>\n";
}

class HarmonyStyleChange : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        ChordList::privateID = -1000;
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(CvTest::loadDocument(score.get(), "chords.cvcx", chordScore()), ScoreFileError::NoError)
            << qPrintable(Canzo::lastError);
        score->doLayout();
        ASSERT_EQ(harmoniesOf(score.get()).size(), 80u);
    }

    // A description file of one font and one chord and no render lists of
    // its own, as a user may write it.
    QString descriptionFile()
    {
        const QString path = dir.filePath("mychords.xml");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n"
                "  <font id=\"0\" family=\"DejaVu Serif\"><mag>1</mag></font>\n"
                "  <chord id=\"61\"><name>m7</name><xml>minor-seventh</xml>"
                "<voicing>C Eb G Bb</voicing></chord>\n</cantoVia>\n");
        return path;
    }

    // The chord style made custom with that file, as the style dialog does.
    void chooseFile(const QString& path)
    {
        score->startCmd();
        score->undo(new ChangeStyleVal(score.get(), Sid::chordsXmlFile, false));
        score->undo(new ChangeStyleVal(score.get(), Sid::chordStyle, QString("custom")));
        score->undo(new ChangeStyleVal(score.get(), Sid::chordDescriptionFile, path));
        score->endCmd();
    }

    QTemporaryDir dir;
};

TEST_F(HarmonyStyleChange, AChosenFileIsReadOnceAndDrawsAsTheReopenedScore)
{
    const std::vector<Drawn> before = drawn(score.get());
    const int stdFonts = score->style().chordList()->fonts.size();
    ASSERT_GT(stdFonts, 1);

    chooseFile(descriptionFile());
    score->doLayout();
    const ChordList* cl = score->style().chordList();
    ASSERT_EQ(cl->fonts.size(), 1) << "the file's one font, read once";
    EXPECT_EQ(cl->fonts[0].family, "DejaVu Serif");
    ASSERT_NE(score->style().chordDescription(61), nullptr);
    EXPECT_EQ(score->style().chordDescription(61)->names, QStringList { "m7" });
    const std::vector<Drawn> chosen = drawn(score.get());
    EXPECT_NE(chosen, before);
    for (const Drawn& d : chosen) {
        if (!d.text.isEmpty()) {
            EXPECT_EQ(d.family, "DejaVu Serif") << d;
        }
    }

    // drawing again reads nothing more
    score->doLayout();
    EXPECT_EQ(cl->fonts.size(), 1);
    EXPECT_EQ(drawn(score.get()), chosen);

    const QByteArray saved = CvTest::savedDocument(score.get());
    EXPECT_EQ(saved.count("<font id="), 1) << "the chord list stored with the score";
    score->doLayout();
    EXPECT_EQ(CvTest::savedDocument(score.get()), saved);

    std::unique_ptr<MasterScore> back(new MasterScore);
    ASSERT_EQ(CvTest::loadDocument(back.get(), "chords.cvcx", saved), ScoreFileError::NoError);
    back->doLayout();
    EXPECT_EQ(drawn(back.get()), chosen);
    EXPECT_EQ(back->style().chordList()->fonts.size(), 1) << "the stored list is the whole list";
    const QByteArray again = CvTest::savedDocument(back.get());
    EXPECT_TRUE(again == saved) << qPrintable(CvTest::firstDifference(saved, again));

    score->undoRedo(true, nullptr);
    score->doLayout();
    EXPECT_EQ(score->style().value(Sid::chordDescriptionFile).toString(), "chords_std.xml");
    EXPECT_EQ(score->style().chordList()->fonts.size(), stdFonts);
    EXPECT_EQ(drawn(score.get()), before);

    score->undoRedo(false, nullptr);
    score->doLayout();
    EXPECT_EQ(score->style().chordList()->fonts.size(), 1);
    EXPECT_EQ(drawn(score.get()), chosen);
}

}  // namespace tst_harmonystylechange
