// Format > Style… on the pages of chord symbols, fretboard diagrams and
// figured bass: the jazz chord style drawn on a laid-out 40-measure score
// with 20 chord symbols selected, the chord style choices with their
// description file, every row storing its own id, and values loaded
// without being written back.

#include <gtest/gtest.h>

#include <QGroupBox>

#include <QScrollBar>

#include <QScrollArea>

#include <QButtonGroup>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "text/chordlist.h"
#include "text/figuredbass.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "inspector/voicingselect.h"
#include "prefs/preferences.h"
#include "shortcut.h"
#include "stylerows.h"
#include "undo/changestyleval.h"
#include "undo/undo.h"

namespace tst_editstylechordpages {

using namespace Cv;
using namespace CvTest;

// Rows of the page list, counted from 0. They must be kept in step with the dialog's page order.
constexpr int figuredBassPage = 31;
constexpr int chordPage = 32;
constexpr int fretboardPage = 33;

// What a chord symbol draws: each run's text, font and place.
struct ChordRun {
    QString text;
    QString family;
    double size;
    double x;
    double y;
    bool operator==(const ChordRun& o) const
    {
        // Text and family must match exactly, while numbers get some room: 1e-6 for the font size
        // and 1e-3 for the place. A rounding difference then does not count as a redraw, but
        // another font or a moved run does.
        return text == o.text && family == o.family && std::abs(size - o.size) < 1e-6 && std::abs(x - o.x) < 1e-3
               && std::abs(y - o.y) < 1e-3;
    }
};

std::vector<ChordRun> runsOf(const Harmony* h)
{
    // The runs are copied by value, so a snapshot stays usable after the chord symbol has been
    // redrawn and its segments replaced. Comparing pointers would say nothing about what is drawn.
    std::vector<ChordRun> runs;
    for (const TextSegment* t : h->textList()) {
        runs.push_back({ t->text, t->font.family(), t->font.pointSizeF(), t->pos().x(), t->pos().y() });
    }
    return runs;
}

std::string dumpRuns(const std::vector<ChordRun>& r)
{
    std::string s;
    for (const ChordRun& c : r) {
        // Text and family go in through one arg() call, which fills both places in a single pass.
        // A percent sign with a digit in the chord's text is then not mistaken for the place of
        // the family.
        s += QString("[%1 %2 %3 %4 %5]").arg(c.text, c.family).arg(c.size).arg(c.x).arg(c.y).toStdString();
    }
    return s;
}

std::vector<Harmony*> harmoniesOf(Score* s)
{
    // The symbols come in score order: by measure, then by segment. With one symbol in a measure,
    // index i belongs to measure i + 1, in the edited score and in a reopened one alike, so the
    // tests can pair them by index.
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

// The style changes pushed in the open command, in order, with the values
// they set. A done change holds the value it replaced: the value it set is
// the one the next change of its id replaced, or the style's own.
std::vector<std::pair<Sid, QVariant>> styleChanges(Score* s)
{
    std::vector<ChangeStyleVal*> done;
    // There is a current macro only while a command is open. Outside one the list stays empty, so
    // callers have to ask during the visit, before the dialog closes.
    if (UndoMacro* m = s->undoStack()->current()) {
        for (UndoCommand* c : m->commands()) {
            if (auto v = dynamic_cast<ChangeStyleVal*>(c)) {
                done.push_back(v);
            }
        }
    }
    std::vector<std::pair<Sid, QVariant>> l;
    for (size_t i = 0; i < done.size(); ++i) {
        QVariant set = s->style().value(done[i]->idx());
        // Say the style goes from "std" to "jazz" to "custom". The first change now holds "std"
        // and the second "jazz". For the first, the search finds the second and takes its "jazz";
        // for the second it finds nothing later, so the style's own "custom" stands.
        for (size_t j = i + 1; j < done.size(); ++j) {
            if (done[j]->idx() == done[i]->idx()) {
                set = done[j]->value();
                break;
            }
        }
        l.emplace_back(done[i]->idx(), set);
    }
    return l;
}

class StyleChordPagesTest : public StyleRoad
{
protected:
    // The long score with a minor seventh chord symbol in every measure.
    void openChords()
    {
        LongScore spec;
        spec.harmony = true;
        // The empty names in the written score are replaced before it is opened, so every symbol
        // is read from the file as a minor seventh. The fixture's score and view are set here by
        // hand, since these tests do not go through openRoad().
        score = openWritten("chords.cvcx", longScoreXml(spec).replace("<name></name>", "<name>m7</name>"));
        // An ASSERT in a helper ends the helper alone. The tests therefore wrap the call in
        // ASSERT_NO_FATAL_FAILURE, which stops them before they use a null score.
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        ASSERT_EQ(harmoniesOf(score).size(), 40u);
    }
    // The dialog shown beside the window, as the menu shows it, for
    // nested file dialogs answered by a script of their own.
    std::unique_ptr<EditStyle> shown()
    {
        // The caller owns the dialog although the window is its parent. It must be destroyed
        // before the window, so that the child is not deleted twice; as a local of the test it is.
        auto d = std::make_unique<EditStyle>(score, window.get());
        d->show();
        // EXPECT is needed here, because a failing ASSERT returns without a value and so compiles
        // only in functions that return void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
};

// The page's scroll area holds all it shows: nothing of it is scrolled out
// of sight in a dialog of the size it opens at, on every page that has one.
TEST_F(StyleChordPagesTest, PagesInScrollAreasShowAllTheyHoldWithoutScrolling)
{
    ASSERT_NO_FATAL_FAILURE(openChords());
    std::unique_ptr<EditStyle> dialog = shown();
    EditStyle* d = dialog.get();
    struct Page {
        const char* name;
        QScrollArea* area;
        bool wholeHeight;   // the page's own height holds all of it too
    };
    for (const Page& pg : { Page { "Chord Symbols", d->scrollArea_chordSymbols, true },
                            Page { "Header, Footer", d->scrollArea_headerFooter, true },
                            Page { "Lyrics", d->scrollArea_lyrics, true },
                            Page { "Tuplets", d->scrollArea_tuplets, true } }) {
        ASSERT_NO_FATAL_FAILURE(clickPage(d, pg.name));
        QWidget* contents = pg.area->widget();
        const QSize hint = contents->sizeHint();
        // Changing the page settles the layout through events, so the sizes are polled for up to
        // two seconds instead of being read once. The viewport must offer the width the contents
        // ask for, and the contents must not be wider than the viewport.
        EXPECT_TRUE(QTest::qWaitFor(
            [&]() {
                return pg.area->viewport()->width() >= hint.width() && contents->width() <= pg.area->viewport()->width()
                       && !pg.area->horizontalScrollBar()->isVisible()
                       && (!pg.wholeHeight || pg.area->viewport()->height() >= hint.height());
            },
            2000))
            << pg.name << ": shown " << pg.area->viewport()->width() << "x" << pg.area->viewport()->height()
            << " of " << hint.width() << "x" << hint.height();
        EXPECT_FALSE(pg.area->horizontalScrollBar()->isVisible()) << pg.name;
        // every group of the page lies inside what is shown
        const QRect shownRect = pg.area->viewport()->rect();
        for (QGroupBox* g : contents->findChildren<QGroupBox*>()) {
            // Groups that are hidden on the page have no meaningful place and are skipped.
            // isVisibleTo() asks about the state within the page, not about the dialog as a whole.
            if (!g->isVisibleTo(contents)) {
                continue;
            }
            // The group's corner is mapped into the viewport's coordinates, so scrolling counts.
            // In a viewport 600 wide, a group at x 10 with a width of 595 reaches past the right
            // edge and fails.
            const QRect r(g->mapTo(pg.area->viewport(), QPoint(0, 0)), g->size());
            EXPECT_TRUE(shownRect.contains(r)) << pg.name << ": " << qPrintable(g->title()) << " at " << r.x() << ","
                                               << r.y() << " " << r.width() << "x" << r.height();
        }
    }
    d->reject();
}

TEST_F(StyleChordPagesTest, JazzChordsWithTwentySelectedAreDrawnInOneUndoStepThatSurvivesTheFile)
{
    ASSERT_NO_FATAL_FAILURE(openChords());
    const std::vector<Harmony*> chords = harmoniesOf(score);
    score->deselectAll();
    for (int i = 0; i < 20; ++i) {
        // Every second symbol is selected, indices 0 to 38, which makes 20 of 40. The unselected
        // ones then show that the style reaches the whole score and not just the selection.
        score->select(chords[size_t(i * 2)], SelectType::ADD, 0);
    }
    const std::vector<Element*> selected(score->selection().elements().begin(), score->selection().elements().end());
    ASSERT_EQ(selected.size(), 20u);
    std::vector<std::vector<ChordRun>> before;
    std::vector<double> widthBefore;
    for (Harmony* h : chords) {
        before.push_back(runsOf(h));
        widthBefore.push_back(h->bbox().width());
    }
    ASSERT_FALSE(before.front().empty());
    const int steps = undoSteps();

    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(clickPage(d, "Chord Symbols"));
        EXPECT_EQ(d->pageStack->currentWidget(), d->PageChordSymbols);
        EXPECT_TRUE(d->chordsStandard->isChecked());
        EXPECT_FALSE(d->chordDescriptionGroup->isEnabled());
        EXPECT_EQ(d->chordDescriptionFile->text(), "chords_std.xml");
        // A radio button reacts on its circle and label, not on its full width. In a stretched
        // button the middle may miss both, so the click goes 6 pixels from the left, at half
        // height.
        QTest::mouseClick(d->chordsJazz, Qt::LeftButton, {}, QPoint(6, d->chordsJazz->height() / 2));
        EXPECT_TRUE(d->chordsJazz->isChecked());
        EXPECT_EQ(d->chordDescriptionFile->text(), "chords_jazz.xml");
        for (size_t i = 0; i < chords.size(); ++i) {
            // The symbols have to look different while the dialog is still open, which shows that
            // the choice is applied at once and not on OK.
            EXPECT_FALSE(runsOf(chords[i]) == before[i]) << "chord " << i << " redrawn before OK";
        }
        ok(d);
    });
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(score->style().value(Sid::chordStyle).toString(), "jazz");
    EXPECT_EQ(score->style().value(Sid::chordDescriptionFile).toString(), "chords_jazz.xml");
    std::vector<std::vector<ChordRun>> jazz;
    for (size_t i = 0; i < chords.size(); ++i) {
        jazz.push_back(runsOf(chords[i]));
        EXPECT_FALSE(jazz[i] == before[i]) << "chord " << i;
        // Every measure holds the same chord, so one symbol serves as the model for the rest. A
        // symbol skipped by the redraw would stand out here.
        EXPECT_TRUE(jazz[i] == jazz[0]) << "every chord alike, chord " << i;
        EXPECT_NE(chords[i]->bbox().width(), widthBefore[i]) << "chord " << i;
    }
    ASSERT_EQ(score->selection().elements().size(), 20u);
    for (Element* e : selected) {
        EXPECT_TRUE(e->selected());
    }

    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    again->doLayout();
    EXPECT_EQ(again->style().value(Sid::chordStyle).toString(), "jazz");
    const std::vector<Harmony*> reopened = harmoniesOf(again);
    ASSERT_EQ(reopened.size(), chords.size());
    for (size_t i = 0; i < reopened.size(); ++i) {
        // The drawn runs are compared, not just the stored style. The file has to lead to the same
        // chord list and so to the same fonts and places.
        EXPECT_TRUE(runsOf(reopened[i]) == jazz[i]) << "chord " << i << ": " << dumpRuns(runsOf(reopened[i]));
        EXPECT_NEAR(reopened[i]->bbox().width(), chords[i]->bbox().width(), 1e-6) << "chord " << i;
    }

    // The style name and its description file must come back together. One of them alone would
    // leave the symbols drawn with a list that does not fit the style.
    getAction("undo")->trigger();
    EXPECT_EQ(score->style().value(Sid::chordStyle).toString(), "std");
    EXPECT_EQ(score->style().value(Sid::chordDescriptionFile).toString(), "chords_std.xml");
    for (size_t i = 0; i < chords.size(); ++i) {
        EXPECT_TRUE(runsOf(chords[i]) == before[i]) << "chord " << i;
        EXPECT_NEAR(chords[i]->bbox().width(), widthBefore[i], 1e-6) << "chord " << i;
    }
}

TEST_F(StyleChordPagesTest, ChordStyleChoicesStoreFlagStyleAndFileInOrder)
{
    ASSERT_NO_FATAL_FAILURE(openChords());
    using Changes = std::vector<std::pair<Sid, QVariant>>;
    auto same = [](const Changes& got, const Changes& want) {
        if (got.size() != want.size()) {
            return false;
        }
        for (size_t i = 0; i < got.size(); ++i) {
            // Values are compared as text, because the expected ones are written as plain literals
            // and may differ in type from the stored ones. The order counts: the same changes in
            // another order are not the same.
            if (got[i].first != want[i].first || got[i].second.toString() != want[i].second.toString()) {
                return false;
            }
        }
        return true;
    };
    auto dump = [](const Changes& c) {
        std::string s;
        for (const auto& v : c) {
            s += std::string(CvStyle::valueName(v.first)) + "=" + v.second.toString().toStdString() + " ";
        }
        return s;
    };
    auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };

    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(clickPage(d, "Chord Symbols"));
        // Jazz: flag, style, file, then the chord list of the file
        click(d->chordsJazz);
        Changes want = { { Sid::chordsXmlFile, false }, { Sid::chordStyle, "jazz" },
                         { Sid::chordDescriptionFile, "chords_jazz.xml" } };
        EXPECT_TRUE(same(styleChanges(score), want)) << dump(styleChanges(score));
        EXPECT_EQ(d->chordDescriptionFile->text(), "chords_jazz.xml");
        EXPECT_FALSE(d->chordsXmlFile->isChecked());
        EXPECT_FALSE(d->chordDescriptionGroup->isEnabled());
        // value() gives a default entry for an unknown id, so the family name proves that the font
        // list of the jazz file has really been read.
        EXPECT_EQ(score->style().chordList()->fonts.value(0).family, "FreeSans");

        // Custom with an empty field: flag and style only
        d->chordDescriptionFile->clear();
        click(d->chordsCustom);
        // The list covers the whole open command, so the expectation grows to five entries: three
        // from Jazz and two from Custom.
        want.push_back({ Sid::chordsXmlFile, false });
        want.push_back({ Sid::chordStyle, "custom" });
        EXPECT_TRUE(same(styleChanges(score), want)) << dump(styleChanges(score));
        EXPECT_TRUE(d->chordDescriptionGroup->isEnabled());
        EXPECT_EQ(score->style().value(Sid::chordDescriptionFile).toString(), "chords_jazz.xml");

        // Return in the field stores the typed name
        d->chordDescriptionFile->setFocus();
        QTest::keyClicks(d->chordDescriptionFile, "chords_std.xml");
        QTest::keyClick(d->chordDescriptionFile, Qt::Key_Return);
        EXPECT_EQ(score->style().value(Sid::chordStyle).toString(), "custom");
        EXPECT_EQ(score->style().value(Sid::chordDescriptionFile).toString(), "chords_std.xml");
        // Return also reaches the dialog and may press its default button, which closes it. OK is
        // therefore clicked only if the dialog is still there.
        if (d->isVisible()) {
            ok(d);
        }
    });
    EXPECT_EQ(score->style().value(Sid::chordStyle).toString(), "custom");
    EXPECT_EQ(score->style().value(Sid::chordDescriptionFile).toString(), "chords_std.xml");

    // a stored style other than "std" and "jazz", even by letter case, shows "Custom"
    score->startCmd();
    score->undo(new ChangeStyleVal(score, Sid::chordStyle, QString("STD")));
    score->endCmd();
    visit([&](EditStyle* d) {
        EXPECT_TRUE(d->chordsCustom->isChecked());
        EXPECT_TRUE(d->chordDescriptionGroup->isEnabled());
        EXPECT_EQ(d->chordDescriptionFile->text(), "chords_std.xml");
        ok(d);
    });
    EXPECT_EQ(score->style().value(Sid::chordStyle).toString(), "STD") << "showing it stores nothing";
}

TEST_F(StyleChordPagesTest, AChosenDescriptionFileIsStoredAndReadAndACancelledChoiceChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openChords());
    const QString file = path("mychords.xml");
    // The font family differs from the one in the jazz list, so finding it later proves that this
    // very file was read. The chord entry carries the name m7, which the score's symbols use.
    ASSERT_TRUE(writeText(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n"
                                "  <font id=\"0\" family=\"DejaVu Serif\"><mag>1</mag></font>\n"
                                "  <chord id=\"61\"><name>m7</name><xml>minor-seventh</xml>"
                                "<voicing>C Eb G Bb</voicing></chord>\n</cantoVia>\n"));
    std::unique_ptr<EditStyle> d = shown();
    d->pageList->setCurrentRow(chordPage);
    QTest::mouseClick(d->chordsCustom, Qt::LeftButton, {}, QPoint(6, d->chordsCustom->height() / 2));
    ASSERT_TRUE(d->chordDescriptionGroup->isEnabled());
    // The snapshot is taken after the click on Custom, since that click has already stored
    // changes. The cancelled file dialog is measured against this state, not against the opened
    // score.
    const QByteArray stored = styleBytes(score);
    const size_t changes = styleChanges(score).size();

    QString title;
    QStringList filters;
    {
        // The click on the file button does not return until the file dialog closes, so the answer
        // has to be prepared first. Each block has its own script, and the count of 1 shows that
        // the dialog really appeared.
        ModalScript script({ [&](QWidget* w) {
            auto f = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(f, nullptr) << w->metaObject()->className();
            title = f->windowTitle();
            filters = f->nameFilters();
            f->reject();
        } });
        d->chordDescriptionFileButton->click();
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(title, "Load Chord Symbols Style");
    EXPECT_EQ(filters, QStringList { "Chord Symbols Style File (*.xml)" });
    EXPECT_EQ(styleBytes(score), stored) << "cancelled: nothing changed";
    EXPECT_EQ(styleChanges(score).size(), changes);

    {
        ModalScript script({ [&](QWidget* w) {
            auto f = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(f, nullptr);
            // the name typed into the field, which has the keyboard
            auto name = f->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QMetaObject::invokeMethod(f, "accept");
        } });
        d->chordDescriptionFileButton->click();
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(d->chordDescriptionFile->text(), file);
    EXPECT_EQ(score->style().value(Sid::chordStyle).toString(), "custom");
    EXPECT_EQ(score->style().value(Sid::chordDescriptionFile).toString(), file);
    EXPECT_EQ(score->style().chordList()->fonts.value(0).family, "DejaVu Serif") << "the list read from the file";
    d->reject();
    // Rejecting goes back beyond the file, to "std": the click on Custom belongs to the same visit
    // and is taken back with it.
    EXPECT_EQ(score->style().value(Sid::chordStyle).toString(), "std");
    EXPECT_EQ(score->style().value(Sid::chordDescriptionFile).toString(), "chords_std.xml");
}

TEST_F(StyleChordPagesTest, EveryRowStoresItsIdAndItsResetFollowsTheDefault)
{
    ASSERT_NO_FATAL_FAILURE(openChords());
    // The row's name comes from the id, so a failure names the style value. The stored value is
    // kept as an int; for a flag such as the German note names, true becomes 1.
    auto buttonCase = [](int page, QRadioButton* EditStyle::*b, Sid idx, int stored) {
        return StyleRowCase { CvStyle::valueName(idx), page, idx,
                              [b](EditStyle* d) {
                                  QTest::mouseClick(d->*b, Qt::LeftButton, {}, QPoint(6, (d->*b)->height() / 2));
                              },
                              QVariant(stored) };
    };
    auto voicingCase = [](int list, Sid idx, const char* item, int stored) {
        return StyleRowCase { CvStyle::valueName(idx), chordPage, idx,
                              [list, item](EditStyle* d) {
                                  VoicingSelect* v = d->voicingSelectWidget;
                                  QComboBox* cb = list == 0 ? v->interpretBox
                                                            : list == 1 ? v->voicingBox : v->durationBox;
                                  const int i = cb->findText(item);
                                  // The entry is found by its text and must exist:
                                  // setCurrentIndex(-1) would clear the choice instead of making
                                  // one. The expected number is given separately, as it need not
                                  // be the entry's position.
                                  ASSERT_GE(i, 0) << item;
                                  cb->setCurrentIndex(i);
                              },
                              QVariant(stored) };
    };
    visit([&](EditStyle* d) {
        // Each row names its page, widget, reset button, id, the text to type and the number it
        // leads to. A null pointer stands for a row without a reset button. Percent rows divide by
        // 100, so "150" leads to 1.5, while length rows keep the typed number, also below zero.
        const std::vector<StyleRowCase> rows = {
            lengthCase(chordPage, &EditStyle::extensionMag, &EditStyle::resetExtensionMag, Sid::chordExtensionMag,
                       "0.6", 0.6),
            lengthCase(chordPage, &EditStyle::extensionAdjust, &EditStyle::resetExtensionAdjust,
                       Sid::chordExtensionAdjust, "-2.5", -2.5),
            lengthCase(chordPage, &EditStyle::modifierMag, &EditStyle::resetModifierMag, Sid::chordModifierMag,
                       "0.7", 0.7),
            lengthCase(chordPage, &EditStyle::modifierAdjust, &EditStyle::resetModifierAdjust,
                       Sid::chordModifierAdjust, "1.5", 1.5),
            lengthCase(chordPage, &EditStyle::harmonyFretDist, nullptr, Sid::harmonyFretDist, "2.5", 2.5),
            lengthCase(chordPage, &EditStyle::minHarmonyDistance, nullptr, Sid::minHarmonyDistance, "-3", -3.0),
            lengthCase(chordPage, &EditStyle::maxHarmonyBarDistance, nullptr, Sid::maxHarmonyBarDistance, "4.5", 4.5),
            lengthCase(chordPage, &EditStyle::maxChordShiftAbove, &EditStyle::resetMaxChordShiftAbove,
                       Sid::maxChordShiftAbove, "1.5", 1.5),
            lengthCase(chordPage, &EditStyle::maxChordShiftBelow, &EditStyle::resetMaxChordShiftBelow,
                       Sid::maxChordShiftBelow, "2", 2.0),
            buttonCase(chordPage, &EditStyle::useGermanNoteNames, Sid::useGermanNoteNames, true),
            checkCase(chordPage, &EditStyle::lowerCaseMinorChords, nullptr, Sid::lowerCaseMinorChords),
            checkCase(chordPage, &EditStyle::allCapsNoteNames, nullptr, Sid::allCapsNoteNames),
            voicingCase(0, Sid::harmonyVoiceLiteral, "Jazz", 0),
            voicingCase(1, Sid::harmonyVoicing, "Drop Two", 3),
            voicingCase(2, Sid::harmonyDuration, "Until End of Measure", 1),
            lengthCase(fretboardPage, &EditStyle::fretY, nullptr, Sid::fretY, "-2.5", -2.5),
            lengthCase(fretboardPage, &EditStyle::fretMag, nullptr, Sid::fretMag, "1.4", 1.4),
            buttonCase(fretboardPage, &EditStyle::radioFretNumRight, Sid::fretNumPos, 1),
            percentCase(fretboardPage, &EditStyle::fretNumMag, nullptr, Sid::fretNumMag, "150", 1.5),
            lengthCase(fretboardPage, &EditStyle::barreLineWidth, nullptr, Sid::barreLineWidth, "0.5", 0.5),
            lengthCase(fretboardPage, &EditStyle::fretDotSize, nullptr, Sid::fretDotSize, "1.5", 1.5),
            lengthCase(fretboardPage, &EditStyle::fretStringSpacing, nullptr, Sid::fretStringSpacing, "1.2", 1.2),
            lengthCase(fretboardPage, &EditStyle::fretFretSpacing, nullptr, Sid::fretFretSpacing, "1.3", 1.3),
            lengthCase(fretboardPage, &EditStyle::maxFretShiftAbove, &EditStyle::resetMaxFretShiftAbove,
                       Sid::maxFretShiftAbove, "2.5", 2.5),
            lengthCase(fretboardPage, &EditStyle::maxFretShiftBelow, &EditStyle::resetMaxFretShiftBelow,
                       Sid::maxFretShiftBelow, "3", 3.0),
            lengthCase(figuredBassPage, &EditStyle::doubleSpinFBVertPos, nullptr, Sid::figuredBassYOffset, "-4.5",
                       -4.5),
            percentCase(figuredBassPage, &EditStyle::spinFBLineHeight, nullptr, Sid::figuredBassLineHeight, "120",
                        1.2),
            buttonCase(figuredBassPage, &EditStyle::radioFBBottom, Sid::figuredBassAlignment, 1),
            buttonCase(figuredBassPage, &EditStyle::radioFBHistoric, Sid::figuredBassStyle, 1),
        };
        checkStyleRows(d, score, rows);

        // "Literal" stores 1, the capo its number up to 11
        d->pageList->setCurrentRow(chordPage);
        // The table above has tried the entry that stores 0. This one stores 1, so both settings
        // of the flag are seen to arrive.
        d->voicingSelectWidget->interpretBox->setCurrentIndex(1);
        EXPECT_EQ(score->style().value(Sid::harmonyVoiceLiteral).toInt(), 1);
        type(d->capoPosition, "11");
        EXPECT_EQ(score->style().value(Sid::capoPosition).toInt(), 11);
        EXPECT_EQ(d->capoPosition->minimum(), 0);
        EXPECT_EQ(d->capoPosition->maximum(), 11);
        // the fret number position reads "Right" then "Left"; "Left" is 0
        d->pageList->setCurrentRow(fretboardPage);
        QTest::mouseClick(d->radioFretNumLeft, Qt::LeftButton, {}, QPoint(6, d->radioFretNumLeft->height() / 2));
        EXPECT_EQ(score->style().value(Sid::fretNumPos).toInt(), 0);
        EXPECT_LT(d->radioFretNumRight->mapTo(d, QPoint()).x(), d->radioFretNumLeft->mapTo(d, QPoint()).x());
        EXPECT_EQ(d->fretNumMag->suffix(), "%");
        EXPECT_EQ(d->fretNumMag->maximum(), 500);
        EXPECT_DOUBLE_EQ(d->fretStringSpacing->maximum(), 2.0);
        EXPECT_DOUBLE_EQ(d->barreLineWidth->minimum(), 0.1);
        EXPECT_EQ(labelOf(d->fretNumMag), "Fret number font size:");
    });
}

TEST_F(StyleChordPagesTest, ResetsLabelsAndTheCapitalizationMarginsAreAsAUserMeetsThem)
{
    ASSERT_NO_FATAL_FAILURE(openChords());
    visit([&](EditStyle* d) {
        struct Named {
            QToolButton* reset;
            const char* name;
        };
        for (const Named& n : { Named { d->resetExtensionMag, "Reset 'Extension scaling' value" },
                                Named { d->resetExtensionAdjust, "Reset 'Extension vertical offset' value" },
                                Named { d->resetModifierMag, "Reset 'Modifier scaling' value" },
                                Named { d->resetModifierAdjust, "Reset 'Modifier vertical offset' value" } }) {
            EXPECT_EQ(n.reset->accessibleName(), n.name);
            EXPECT_EQ(n.reset->toolTip(), "Reset to default");
            EXPECT_TRUE(n.reset->text().isEmpty());
        }
        for (QToolButton* b : { d->resetMaxChordShiftAbove, d->resetMaxChordShiftBelow, d->resetMaxFretShiftAbove,
                                d->resetMaxFretShiftBelow }) {
            EXPECT_EQ(b->text(), QString::fromUtf8("…")) << b->objectName().toStdString();
            EXPECT_TRUE(b->toolTip().isEmpty());
            EXPECT_TRUE(b->accessibleName().isEmpty());
        }
        EXPECT_EQ(labelOf(d->extensionMag), "Extension scaling:");
        EXPECT_EQ(d->useFullGermanNoteNames->toolTip(), "A, B, H, C, Cis, …");
        EXPECT_EQ(d->voicingSelectWidget->voicingBox->count(), 7);
        EXPECT_FALSE(d->chordDescriptionFileButton->icon().isNull());

    });
}

// Margins (9, v, 9, v) of the group made at construction: v = max((h - f) / 2, 4) - 4
// of its height h and the theme's font size f.
TEST_F(StyleChordPagesTest, CapitalizationMarginsFollowTheGroupHeightAndTheFontSize)
{
    ASSERT_NO_FATAL_FAILURE(openChords());
    // The preferences are shared by the whole process, so the size is put back at the end. Checks
    // inside the loop are EXPECTs, which let the test reach that line even when one fails.
    const double kept = preferences.getDouble("ui/theme/fontSize");
    for (double f : { 2.0, 12.0, 40.0 }) {
        SCOPED_TRACE(f);
        preferences.setPreference("ui/theme/fontSize", f);
        // The margins are worked out in the constructor, so each font size needs a new dialog,
        // made after the preference has been set.
        EditStyle d(score, window.get());
        const int h = d.automaticCapitalization->height();
        // With a height of 61 and a size of 12 the difference is 49, halved to 24 in whole
        // numbers, and the margin is 20. When the halved difference is below 4, the maximum holds
        // it at 4, so the margin is 0 and does not turn negative.
        const int v = std::max(int(h - f) / 2, 4) - 4;
        const QMargins m = d.automaticCapitalization->layout()->contentsMargins();
        EXPECT_EQ(m, QMargins(9, v, 9, v)) << "height " << h;
    }
    preferences.setPreference("ui/theme/fontSize", kept);
}

TEST_F(StyleChordPagesTest, FiguredBassFontBringsItsDefaultsButNeverItsFamily)
{
    ASSERT_NO_FATAL_FAILURE(openChords());
    const QStringList fonts = FiguredBass::fontNames();
    ASSERT_EQ(fonts.size(), 1);
    double size = 0.0;
    double lineHeight = 0.0;
    ASSERT_TRUE(FiguredBass::fontData(0, nullptr, nullptr, &size, &lineHeight));
    const QString family = score->style().value(Sid::figuredBassFontFamily).toString();
    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(clickPage(d, "Figured Bass"));
        ASSERT_EQ(d->comboFBFont->count(), 1);
        EXPECT_EQ(d->comboFBFont->itemText(0), fonts.front());
        // Values other than the defaults are typed first. Otherwise the reload below could do
        // nothing at all and still find the right numbers.
        type(d->doubleSpinFBSize, "14");
        type(d->spinFBLineHeight, "150");
        EXPECT_DOUBLE_EQ(score->style().value(Sid::figuredBassFontSize).toDouble(), 14.0);
        // choosing the font again loads its defaults through the rows
        QMetaObject::invokeMethod(d, "on_comboFBFont_currentIndexChanged", Q_ARG(int, 0));
        EXPECT_DOUBLE_EQ(d->doubleSpinFBSize->value(), size);
        EXPECT_EQ(d->spinFBLineHeight->value(), int(lineHeight * 100.0));
        EXPECT_DOUBLE_EQ(score->style().value(Sid::figuredBassFontSize).toDouble(), size);
        // The line height passes through a box of whole percents, so the style gets what the box
        // shows. A font value of 1.156 would be cut to 115 and stored as 1.15.
        EXPECT_DOUBLE_EQ(score->style().value(Sid::figuredBassLineHeight).toDouble(), int(lineHeight * 100.0) / 100.0);
        QMetaObject::invokeMethod(d, "on_comboFBFont_currentIndexChanged", Q_ARG(int, 5));  // beyond the list: nothing
        EXPECT_DOUBLE_EQ(d->doubleSpinFBSize->value(), size);
        for (const auto& c : styleChanges(score)) {
            EXPECT_NE(c.first, Sid::figuredBassFontFamily);
        }
        ok(d);
    });
    EXPECT_EQ(score->style().value(Sid::figuredBassFontFamily).toString(), family);
}

TEST_F(StyleChordPagesTest, LoadingWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openChords());
    score->startCmd();
    // 1.15 * 100 comes out slightly below 115 in binary, so plain truncation would show 114. The
    // box must show 115, and the stored 1.15 must not be replaced by what the box holds.
    score->undo(new ChangeStyleVal(score, Sid::figuredBassLineHeight, 1.15));
    // No entry of the font list has this family, yet the list shows its first entry. The stored
    // name has to survive that.
    score->undo(new ChangeStyleVal(score, Sid::figuredBassFontFamily, QString("Figured Bass Book")));
    score->endCmd();
    const QByteArray stored = styleBytes(score);
    const int steps = undoSteps();
    visit([&](EditStyle* d) {
        EXPECT_EQ(d->spinFBLineHeight->value(), 115);
        EXPECT_EQ(d->comboFBFont->currentIndex(), 0);
        // The open command is checked directly, because writing back an equal value would not show
        // in the style's bytes. The visit then ends with OK, since cancelling would hide a change
        // made while loading.
        EXPECT_TRUE(styleChanges(score).empty());
        ok(d);
    });
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(styleBytes(score), stored);
    EXPECT_DOUBLE_EQ(score->style().value(Sid::figuredBassLineHeight).toDouble(), 1.15);
}

TEST_F(StyleChordPagesTest, ALargerFretboardScaleRedrawsEveryDiagramBeforeOkAndCancelPutsThemBack)
{
    LongScore spec;
    spec.fretDiagrams = 20;
    score = openWritten("frets.cvcx", longScoreXml(spec));
    ASSERT_NE(score, nullptr);
    view = window->currentScoreView();
    std::vector<FretDiagram*> frets;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        // The diagrams are looked for in the first segment of each measure only. The count of 20
        // below makes sure that none sits elsewhere.
        for (Element* e : m->first(SegmentType::ChordRest)->annotations()) {
            if (e->type() == ElementType::FRET_DIAGRAM) {
                frets.push_back(static_cast<FretDiagram*>(e));
            }
        }
    }
    ASSERT_EQ(frets.size(), 20u);
    std::vector<QRectF> before;
    for (FretDiagram* f : frets) {
        before.push_back(f->bbox());
        // The tolerances below are a tenth of the old size. A diagram of no width would get a
        // tolerance of 0 and pass without having grown.
        ASSERT_GT(f->bbox().width(), 0.0);
    }
    const int steps = undoSteps();
    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(clickPage(d, "Fretboard Diagrams"));
        EXPECT_EQ(labelOf(d->fretMag), "Scale:");
        type(d->fretMag, "2");
        for (size_t i = 0; i < frets.size(); ++i) {
            // The scale goes from 1 to 2, so a diagram must grow to between 1.9 and 2.1 times its
            // old size. That leaves some room in the drawing but cannot be met by one that was not
            // redrawn.
            EXPECT_NEAR(frets[i]->bbox().width(), before[i].width() * 2.0, before[i].width() * 0.1) << "diagram " << i;
            EXPECT_NEAR(frets[i]->bbox().height(), before[i].height() * 2.0, before[i].height() * 0.1)
                << "diagram " << i;
        }
        cancel(d);
    });
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_DOUBLE_EQ(score->style().value(Sid::fretMag).toDouble(), 1.0);
    for (size_t i = 0; i < frets.size(); ++i) {
        // The pointers from before the visit are still used, so cancelling has to lay out the same
        // diagrams again. Putting back the style value alone would leave them at double width.
        EXPECT_NEAR(frets[i]->bbox().width(), before[i].width(), 1e-6) << "diagram " << i;
    }
}

}  // namespace tst_editstylechordpages
