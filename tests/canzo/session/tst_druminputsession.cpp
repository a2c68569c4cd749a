// Drum input in a drum score of 40 bars, keys and clicks through the X
// server: the drum input palette shows its first row whole (no chord cut
// at the edges of what the dock shows, none reaching into its neighbour's
// cell, no shortcut letter over a chord), and a snare is added to a hi-hat
// already entered with Shift+A, in note input and from a selected hi-hat
// outside it; saved and opened again, the chords hold both drums.
// Run by the application tests (AppInstanceSessionDrumInput).

#include <QColor>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QScrollArea>

#include "cantovia.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "playback/drumtools.h"
#include "scoreview/longscore.h"
#include "scoreview/scoreview.h"
#include "scorestate.h"
#include "model/segment.h"
#include "session.h"
#include "sessionsteps.h"
#include "windowtest.h"
#include "xtestinput.h"

namespace tst_druminputsession {

using namespace CvTest;

// The snare's pitch is the lower of the two, so a sorted chord holding both reads { snare, hiHat
// }, the order the tests compare with.
constexpr int hiHat = 42;
constexpr int snare = 38;

// The pitches of the chord on the first beat of bar n, lowest first.
std::vector<int> firstBeat(int n)
{
    std::vector<int> pitches;
    // Only element 0 of the bar's first chord or rest segment is read. A bar without such a
    // segment, an empty slot or a rest gives an empty list, which equals none of the expected
    // chords, so a missing chord fails the comparison without a crash.
    Cv::Segment* s = measure(n)->first(Cv::SegmentType::ChordRest);
    Cv::Element* e = s ? s->element(0) : nullptr;
    if (e && e->type() == Cv::ElementType::CHORD) {
        for (Cv::Note* note : static_cast<Cv::Chord*>(e)->notes()) {
            pitches.push_back(note->pitch());
        }
    }
    std::sort(pitches.begin(), pitches.end());
    return pitches;
}

QPoint screenPoint(const Cv::Element* e)
{
    // The canvas has to move before the position is taken: mapping first would give the place the
    // element had before the scroll, and the click would land elsewhere. The pending events are
    // handled in between for the same reason.
    view()->adjustCanvasPosition(e, false);
    QCoreApplication::processEvents();
    return view()->mapToGlobal(onView(e));
}

// Pixels of the drawn chords: the drums' own colours of the heads, the
// black of their stems; the staff lines are told apart by their rows.
bool chordInk(QRgb c)
{
    // A coloured head passes by its spread, for example 200 for RGB (200, 0, 0); a black stem has
    // spread 0 and passes by its grey value. A neutral grey of 120 passes neither test and counts
    // as background.
    const int spread = std::max({ qRed(c), qGreen(c), qBlue(c) }) - std::min({ qRed(c), qGreen(c), qBlue(c) });
    return spread > 40 || qGray(c) < 90;
}

// The rows of the cell that a staff line crosses: dark over most of it.
std::vector<bool> staffRows(const QImage& image, const QRect& cell)
{
    std::vector<bool> rows(size_t(image.height()), false);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int dark = 0;
        // Three pixels are left out at either side, so a dark border of the cell adds nothing.
        // That leaves width - 6 samples, and 70 percent of them must be dark: a cell 46 wide has
        // 40 samples and needs 28. A head or stem alone is too narrow for that, a staff line is
        // not.
        for (int x = cell.left() + 3; x <= cell.right() - 3; ++x) {
            dark += qGray(row[x]) < 160 ? 1 : 0;
        }
        rows[size_t(y)] = dark * 10 >= (cell.width() - 6) * 7;
    }
    return rows;
}

// What of the first row of cells the screen does not show whole.
QStringList firstRowCut(Cv::DrumTools* tools)
{
    QStringList cut;
    Cv::Palette* palette = tools->drumPalette();
    // A scroll area holds its widget inside the viewport, so the area is two parents up. Each
    // early return hands back a text, never an empty list, because an empty list means that
    // everything fits.
    auto area = qobject_cast<QScrollArea*>(palette->parentWidget()->parentWidget());
    if (!area) {
        return { "no palette area" };
    }
    QWidget* shown = area->viewport();
    // The 32-bit format lets the scan lines be read as QRgb values, here and in staffRows.
    const QImage image = onScreen(shown).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        return { "nothing on the screen" };
    }
    QFont tagFont(palette->font());
    tagFont.setPointSize(12);
    const QFontMetrics tagMetrics(tagFont);
    // Moves the cell rectangles from palette coordinates into those of the viewport image. A
    // palette scrolled down has a negative offset, and its first row is then reported as cut.
    const QPoint offset = palette->mapTo(shown, QPoint());
    int cells = 0;
    for (int i = 0; i < palette->size(); ++i) {
        const QRect r = palette->idxRect(i).translated(offset);
        // Cells of the first row share the palette's top edge. One that runs past the right edge
        // of the image is skipped without being reported; the count at the end catches a row that
        // loses too many this way.
        if (r.top() != offset.y() || r.right() >= image.width()) {
            continue;
        }
        ++cells;
        // Rows run from 0 to height - 1, so in an image 50 high a bottom of 50 is already cut.
        // Leaving here also keeps the pixel loop below inside the image.
        if (r.top() < 0 || r.bottom() >= image.height()) {
            cut << QString("cell %1 from y %2 to %3 where %4 px show").arg(i).arg(r.top()).arg(r.bottom()).arg(image.height());
            continue;
        }
        const Cv::PaletteCell* cell = palette->cellAt(i);
        const QString name = cell ? cell->name : QString::number(i);
        // The box the shortcut letter takes in the top left corner, one pixel tighter on each
        // side. Ink inside it is taken for the chord's, so the check relies on the letter itself
        // being drawn in a shade that chordInk turns down.
        const QRect letter = cell && !cell->tag.isEmpty()
                                 ? tagMetrics.boundingRect(r, Qt::AlignLeft | Qt::AlignTop, cell->tag).adjusted(1, 1, -1, -1)
                                 : QRect();
        const std::vector<bool> lines = staffRows(image, r);
        // the chord's pixels in the cell
        QRect ink;
        QRect underLetter;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // A black staff line would pass as ink across the whole cell, so its rows are left
            // out. Chord pixels on those rows are therefore not seen either.
            if (lines[size_t(y)]) {
                continue;
            }
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = std::max(0, r.left()); x <= r.right(); ++x) {
                if (!chordInk(row[x])) {
                    continue;
                }
                if (letter.contains(x, y)) {
                    // Uniting with a null rectangle gives the other one, so both boxes start empty
                    // and grow to the bounds of their pixels.
                    underLetter |= QRect(x, y, 1, 1);
                } else {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        if (!underLetter.isEmpty()) {
            cut << QString("%1: letter %2 at x %3 to %4, y %5 to %6 over a chord's pixels at x %7 to %8")
                       .arg(name, cell->tag).arg(letter.left()).arg(letter.right()).arg(letter.top()).arg(letter.bottom())
                       .arg(underLetter.left()).arg(underLetter.right());
        }
        if (ink.isEmpty()) {
            if (underLetter.isEmpty()) {
                cut << QString("%1: no chord shown").arg(name);
            }
            // Without ink there is no position to judge: a null rectangle is contained in nothing
            // and would be reported as a misplaced chord.
            continue;
        }
        // The ink must keep one pixel clear of the cell's edge: in a cell at x 0 to 39 it may
        // reach from 1 to 38. Ink on the edge itself is what a chord cut there, or one coming in
        // from the neighbour, leaves behind.
        if (!r.adjusted(1, 1, -1, -1).contains(ink)) {
            cut << QString("%1: chord at x %2 to %3, y %4 to %5 in the cell at x %6 to %7, y %8 to %9")
                       .arg(name).arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom())
                       .arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
        }
    }
    // Guards against an empty result that only means hardly any cell was looked at.
    if (cells < 10) {
        cut << QString("%1 cells shown in a row").arg(cells);
    }
    return cut;
}

QString drumScore()
{
    CvTest::LongScore spec;
    spec.drums = true;
    spec.measures = 40;
    const QString file = qEnvironmentVariable("HOME") + "/drums.cvcx";
    // An empty name tells the caller that the file could not be written.
    return writeText(file, CvTest::longScoreXml(spec)) ? file : QString();
}

TEST(DrumInputSession, PaletteRoomAndASnareAddedToAHiHat)
{
    const QString file = drumScore();
    ASSERT_FALSE(file.isEmpty());
    // A failed ASSERT inside the lambda leaves the lambda only, so the checks after session.run
    // still take place.
    Session session([&file](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_NE(score(), nullptr);
        ASSERT_EQ(firstBeat(2), std::vector<int> { snare });

        s.step("note input on the drum staff");
        focusView();
        x.click(view()->mapToGlobal(emptyPlace(2)));
        x.key(Qt::Key_N);
        ASSERT_TRUE(waitFor([]() { return window()->state() == Cv::STATE_NOTE_ENTRY_STAFF_DRUM; }));
        Cv::DrumTools* tools = window()->drumTools();
        ASSERT_NE(tools, nullptr);
        ASSERT_TRUE(waitFor([tools]() { return tools->isVisible(); }));
        QStringList cut;
        // The palette may still be laid out or painted, so the row is measured again until nothing
        // is cut. The list keeps the last attempt, which is what a failure prints.
        EXPECT_TRUE(waitFor([&]() { return (cut = firstRowCut(tools)).isEmpty(); }, 3000))
            << qPrintable(cut.join('\n'));
        s.shot("drum-palette", onScreen(tools));

        s.step("a hi-hat, then Shift+A in note input");
        x.key(Qt::Key_G);
        // The hi-hat has replaced the snare the bar started with, so the snare found after Shift+A
        // can only come from that key.
        ASSERT_EQ(firstBeat(2), std::vector<int> { hiHat });
        x.key(Qt::Key_A, Qt::ShiftModifier);
        EXPECT_EQ(firstBeat(2), (std::vector<int> { snare, hiHat }));
        x.key(Qt::Key_Escape);

        s.step("a hi-hat entered, selected outside note input, then Shift+A");
        x.click(view()->mapToGlobal(emptyPlace(5)));
        x.key(Qt::Key_N);
        x.key(Qt::Key_G);
        x.key(Qt::Key_Escape);
        // Note input must be over before the click, or this step would repeat the one above
        // instead of testing a plain selection.
        ASSERT_TRUE(waitFor([]() { return window()->state() == Cv::STATE_NORMAL; }));
        ASSERT_EQ(firstBeat(5), std::vector<int> { hiHat });
        Cv::Chord* c = chord(5, 0);
        ASSERT_NE(c, nullptr);
        x.click(screenPoint(c->upNote()));
        ASSERT_TRUE(waitFor([c]() { return score()->selection().element() == c->upNote(); }));
        x.key(Qt::Key_A, Qt::ShiftModifier);
        EXPECT_EQ(firstBeat(5), (std::vector<int> { snare, hiHat })) << "Shift+A only started note input";
        EXPECT_TRUE(window()->state() & Cv::STATE_NOTE_ENTRY);
        x.key(Qt::Key_Escape);

        s.step("saved and opened again");
        focusView();
        press("file-save");
        ASSERT_TRUE(waitFor([]() { return !score()->dirty(); }));
        press("file-close");
        // The closed score has to be gone first: it has the same path, and the wait after opening
        // would otherwise be met by it.
        ASSERT_TRUE(waitFor([]() { return !score(); }));
        ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ file }) }));
        ASSERT_TRUE(waitFor([&file]() { return score() && score()->fileInfo().absoluteFilePath() == file; }));
        EXPECT_EQ(firstBeat(2), (std::vector<int> { snare, hiHat }));
        EXPECT_EQ(firstBeat(5), (std::vector<int> { snare, hiHat }));
        EXPECT_EQ(firstBeat(3), std::vector<int> { snare }) << "the bars between kept what they had";
        window()->close();
    });
    EXPECT_EQ(session.run({ file }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The same palette where the user has set the palettes to half their size.
TEST(DrumInputSession, PaletteRoomAtHalfScale)
{
    const QString file = drumScore();
    ASSERT_FALSE(file.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_NE(score(), nullptr);
        s.step("note input on the drum staff, palettes at half their size");
        focusView();
        x.click(view()->mapToGlobal(emptyPlace(2)));
        x.key(Qt::Key_N);
        ASSERT_TRUE(waitFor([]() { return window()->state() == Cv::STATE_NOTE_ENTRY_STAFF_DRUM; }));
        Cv::DrumTools* tools = window()->drumTools();
        ASSERT_NE(tools, nullptr);
        ASSERT_TRUE(waitFor([tools]() { return tools->isVisible(); }));
        QStringList cut;
        // The limits in firstRowCut are fixed and do not shrink with the palette: ten cells, one
        // pixel of margin and a letter of 12 points hold here too.
        EXPECT_TRUE(waitFor([&]() { return (cut = firstRowCut(tools)).isEmpty(); }, 3000))
            << qPrintable(cut.join('\n'));
        s.shot("drum-palette-half", onScreen(tools));
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ file }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_druminputsession
