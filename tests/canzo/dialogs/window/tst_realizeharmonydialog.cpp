// The realize chord symbols dialog: its form, the table of each symbol's
// realized notes (standard, rootless and Nashville symbols), and what its
// answers write into a laid-out score of 40 measures when it is opened from
// a chord symbol's context menu over a range: each symbol's own voicing and
// duration or the chosen ones, one undo step, Cancel nothing, the file.

#include <functional>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTranslator>

#include "canzo/scoreview/popupmenu.h"
#include "dialogs/realizeharmonydialog.h"
#include "text/harmony.h"
#include "inspector/voicingselect.h"
#include "menuroad.h"
#include "text/realizedharmony.h"
#include "undo/undo.h"

namespace tst_realizeharmonydialog {

using namespace Cv;
using namespace CvTest;

// Translates every text into a marked one, as a language would.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override
    {
        return QString("«%1»").arg(QString::fromUtf8(source));
    }
    bool isEmpty() const override { return false; }
};

class RealizeHarmonyDialogTest : public ViewRoad
{
protected:
    Harmony* harmony(int measureNo, Score* s = nullptr) const
    {
        Measure* m = measure(measureNo, s);
        Segment* seg = m ? m->first(SegmentType::ChordRest) : nullptr;
        for (Element* e : seg ? seg->annotations() : std::vector<Element*>()) {
            if (e->type() == ElementType::HARMONY) {
                return static_cast<Harmony*>(e);
            }
        }
        return nullptr;
    }
    static QStringList row(QTableWidget* t, int r)
    {
        QStringList cells;
        for (int c = 0; c < t->columnCount(); ++c) {
            cells.append(t->item(r, c) ? t->item(r, c)->text() : QString("<none>"));
        }
        return cells;
    }
    // The pitches of the chord standing at the start of the measure, and
    // its length.
    std::pair<std::vector<int>, Fraction> written(int measureNo, Score* s = nullptr) const
    {
        std::vector<int> p;
        ChordRest* c = cr(measureNo, 0, 0, s);
        if (c && c->type() == ElementType::CHORD) {
            for (Note* n : static_cast<Chord*>(c)->notes()) {
                p.push_back(n->pitch());
            }
        }
        return { p, c ? c->ticks() : Fraction() };
    }
};

// The form, the table shown and hidden, headers that stay English.
TEST_F(RealizeHarmonyDialogTest, Form)
{
    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    RealizeHarmonyDialog marked;
    QCoreApplication::removeTranslator(&marking);
    EXPECT_EQ(marked.windowTitle(), "«Realize Chord Symbols»");
    marked.setChordList({});
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(marked.chordTable->horizontalHeaderItem(c)->text(), QStringList({ "ID", "Name", "Intervals", "Notes" })[c]);
    }

    RealizeHarmonyDialog d;
    EXPECT_EQ(d.objectName(), "TestingName");
    EXPECT_EQ(d.windowTitle(), "Realize Chord Symbols");
    EXPECT_EQ(d.toolTip(), "Convert chord symbols into notes");
    EXPECT_EQ(d.size(), QSize(548, 368).expandedTo(d.minimumSizeHint()));
    EXPECT_EQ(d.label->text(), "Chord symbols to be realized:");
    EXPECT_TRUE(d.chordLabel->wordWrap());
    EXPECT_EQ(d.optionsBox->title(), "Override With Custom Options");
    EXPECT_TRUE(d.optionsBox->isCheckable());
    EXPECT_FALSE(d.optionsBox->isChecked());
    EXPECT_EQ(d.voicingSelect->parentWidget(), d.optionsBox);
    EXPECT_EQ(d.voicingSelect->interpretBox->currentText(), "Literal");
    EXPECT_EQ(d.voicingSelect->voicingBox->currentText(), "Auto");
    EXPECT_EQ(d.voicingSelect->durationBox->currentText(), "Until Next Chord Symbol");
    EXPECT_EQ(d.chordTable->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(d.chordTable->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(d.chordTable->selectionBehavior(), QAbstractItemView::SelectRows);
    d.show();
    EXPECT_FALSE(d.chordTable->isVisible());
    EXPECT_EQ(d.showButton->text(), "Show more…");
    QTest::mouseClick(d.showButton, Qt::LeftButton);
    EXPECT_TRUE(d.chordTable->isVisible());
    EXPECT_EQ(d.showButton->text(), "Show less…");
    QTest::mouseClick(d.showButton, Qt::LeftButton);
    EXPECT_FALSE(d.chordTable->isVisible());
    EXPECT_EQ(d.showButton->text(), "Show more…");
}

// The label and the rows of a C major symbol, one without root and
// Nashville numbers in A major.
TEST_F(RealizeHarmonyDialogTest, TableOfRealizedNotes)
{
    LongScore spec;
    spec.harmony = true;
    spec.keyChangeAt = 12;
    ASSERT_TRUE(open(spec));
    Harmony* cMajor = harmony(2);
    ASSERT_NE(cMajor, nullptr);
    // played as written, close: the root in the bass, C, E and G above middle C
    cMajor->setProperty(Pid::HARMONY_VOICE_LITERAL, true);
    cMajor->setProperty(Pid::HARMONY_VOICING, int(RealizedHarmony::Voicing::CLOSE));
    std::vector<int> pitches;
    for (const auto& pn : cMajor->getRealizedHarmony().notes()) {
        pitches.push_back(pn.first);
    }
    ASSERT_EQ(pitches, (std::vector<int> { 36, 60, 64, 67 }));

    Harmony rootless(score);
    Harmony* nashville = harmony(14);
    nashville->setHarmonyType(HarmonyType::NASHVILLE);
    nashville->setFunction("1");
    nashville->setProperty(Pid::HARMONY_VOICE_LITERAL, true);
    nashville->setProperty(Pid::HARMONY_VOICING, int(RealizedHarmony::Voicing::CLOSE));
    Harmony* unreadable = harmony(16);
    unreadable->setHarmonyType(HarmonyType::NASHVILLE);
    unreadable->setFunction("x");

    RealizeHarmonyDialog d;
    d.setChordList({ cMajor, &rootless, nashville, unreadable });
    EXPECT_EQ(d.chordTable->rowCount(), 4);
    EXPECT_EQ(d.chordTable->columnCount(), 4);
    struct Row {
        int row;
        QStringList cells;
    };
    const QString nashvilleName = nashville->harmonyName();
    for (const Row& r : { Row { 0, { QString::number(cMajor->chordId()), cMajor->harmonyName(), "0 0 4 7 ", ", C, C, E, G" } },
                          Row { 1, { "<none>", "<none>", "<none>", "<none>" } },
                          Row { 2, { QString::number(nashville->chordId()), nashvilleName, "0 4 7 0 ", ", A, C#, E, A" } } }) {
        EXPECT_EQ(row(d.chordTable, r.row), r.cells) << r.row;
    }
    EXPECT_EQ(d.chordTable->item(3, 2)->text(), "");
    EXPECT_EQ(d.chordLabel->text(),
              cMajor->harmonyName() + " " + nashvilleName + " " + unreadable->harmonyName() + " ");
}

// OK with the options left alone or chosen, and Cancel, from the context
// menu of a chord symbol over a range of the whole score.
TEST_F(RealizeHarmonyDialogTest, AnswersWriteTheChords)
{
    struct Case {
        const char* what;
        bool ok;
        std::function<void(RealizeHarmonyDialog*)> choose;
        bool own;                 // each symbol's own voicing and duration
    };
    const std::vector<Case> cases = {
        { "options unchecked", true, nullptr, true },
        { "drop two until measure end, jazz", true,
          [](RealizeHarmonyDialog* d) {
              d->optionsBox->setChecked(true);
              d->voicingSelect->voicingBox->setCurrentText("Drop Two");
              d->voicingSelect->durationBox->setCurrentText("Until Measure End");
              d->voicingSelect->interpretBox->setCurrentText("Jazz");
          },
          false },
        { "cancel", false, nullptr, true },
    };
    for (const Case& c : cases) {
        LongScore spec;
        spec.harmony = true;
        ASSERT_TRUE(open(spec, QString("realize-%1.cvcx").arg(&c - cases.data())));
        // the symbol of measure 5 lasts as long as its chord
        score->startCmd();
        harmony(5)->undoChangeProperty(Pid::HARMONY_DURATION, int(RealizedHarmony::HDuration::SEGMENT_DURATION));
        score->endCmd();
        // what each symbol gives with its own settings and with the chosen ones
        std::vector<std::vector<int>> own(41), chosen(41);
        for (int m = 1; m <= 40; ++m) {
            Harmony* h = harmony(m);
            for (const auto& pn : h->getRealizedHarmony().notes()) {
                own[m].push_back(pn.first);
            }
            for (const auto& pn : h->getRealizedHarmony().generateNotes(h->rootTpc(), h->bassTpc(), false,
                                                                       RealizedHarmony::Voicing::DROP_2, 0)) {
                chosen[m].push_back(pn.first);
            }
        }
        ASSERT_NE(own[7], chosen[7]) << "the voicings differ";
        selectRange(1, 40, 0, 1);
        const QByteArray before = writtenScore(score);
        const int steps = score->undoStack()->count();

        bool seen = false;
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<RealizeHarmonyDialog*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            seen = true;
            EXPECT_EQ(d->chordTable->rowCount(), 40);
            if (c.choose) {
                c.choose(d);
            }
            d->buttonBox->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        } });
        std::vector<MenuEntry> entries
            = runPopup([&]() { view->objectPopup(QPoint(100, 100), harmony(7)); }, "realize-chord-symbols-dialog");
        ASSERT_TRUE(seen) << c.what;
        EXPECT_EQ(script.unexpected(), 0);
        if (!c.ok) {
            EXPECT_EQ(writtenScore(score), before) << c.what;
            EXPECT_EQ(score->undoStack()->count(), steps);
            continue;
        }
        EXPECT_EQ(score->undoStack()->count(), steps + 1) << c.what;
        for (int m : { 1, 5, 7, 23, 40 }) {
            const auto [pitches, ticks] = written(m);
            EXPECT_EQ(pitches, c.own ? own[m] : chosen[m]) << c.what << " measure " << m;
            const Fraction expected = c.own && m == 5 ? Fraction(1, 4) : Fraction(1, 1);
            EXPECT_EQ(ticks, expected) << c.what << " measure " << m;
            // on the page: the chord's notes are laid out in the measure
            Note* top = chord(m, 0)->upNote();
            EXPECT_GT(top->canvasBoundingRect().width(), 0.0);
            EXPECT_TRUE(measure(m)->canvasBoundingRect().contains(top->canvasBoundingRect().center()))
                << c.what << " measure " << m;
        }
        MasterScore* back = reopen(QString("realize-back-%1.cvcx").arg(&c - cases.data()));
        ASSERT_NE(back, nullptr);
        for (int m : { 5, 7, 40 }) {
            EXPECT_EQ(written(m, back), written(m)) << c.what << " measure " << m;
        }
        view->startUndoRedo(true);
        EXPECT_EQ(writtenScore(score), before) << c.what;
    }
}

}  // namespace tst_realizeharmonydialog
