// Format > Style… on the pages "Header, Footer" and "Measure Numbers": a
// footer text and a measure-number interval typed in reach the laid-out and
// exported pages as one undo step that survives the file; the even rows
// follow their switches; the macro tooltip lists the score's tags; the
// measure-number rows store their own values.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>

#include "inspector/offsetselect.h"
#include "model/measure.h"
#include "pagescores.h"
#include "shortcut.h"
#include "styleroad.h"
#include "model/system.h"
#include "undo/undo.h"

namespace tst_editstyleheaderpages {

using namespace Cv;
using namespace CvTest;

// Zero-based rows of the dialog's pageList, passed to setCurrentRow. Both depend on the order of
// the pages: a page inserted before them shifts both numbers.
constexpr int headerPage = 3;
constexpr int numberPage = 4;

// Makes all the given changes inside one startCmd/endCmd pair, so a list of values is one command
// however long it is. The tests use it to prepare the score between visits to the dialog.
void setStyle(Score* s, const std::vector<std::pair<Sid, QVariant>>& values)
{
    s->startCmd();
    for (const auto& v : values) {
        s->undoChangeStyleVal(v.first, v.second);
    }
    s->endCmd();
}

QString text(Score* s, Sid idx)
{
    return s->style().value(idx).toString();
}

// A word pdftotext found, with its box in points.
struct PdfWord {
    // Counts from 1 in the order of the page lines in the tool's output.
    int page;
    QString text;
    QRectF box;
    // Repeated in every word so that a caller can judge a position as a fraction of the page
    // without looking the page up.
    QSizeF pageSize;
};

// Reads the tool's bounding-box output line by line. A page line sets the number and size that the
// following word lines inherit, so the order of the lines matters. Entities in the text are not
// decoded, and output without matching lines gives an empty list, so callers have to check how
// many words they found.
std::vector<PdfWord> pdfWords(const QString& path)
{
    std::vector<PdfWord> words;
    const QString html = toolOutput("pdftotext", { "-bbox", path, "-" });
    const QRegularExpression pageRx("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">");
    // The corners are measured from the top left of the page with y growing downwards, so a large
    // top value means low on the page.
    const QRegularExpression wordRx(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    int page = 0;
    QSizeF size;
    for (const QString& line : html.split('\n')) {
        const QRegularExpressionMatch p = pageRx.match(line);
        if (p.hasMatch()) {
            ++page;
            size = QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble());
            continue;
        }
        const QRegularExpressionMatch w = wordRx.match(line);
        if (w.hasMatch()) {
            words.push_back({ page, w.captured(5),
                              QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                     QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                              size });
        }
    }
    return words;
}

// Types into a text field key by key, as a user does.
void typeText(QTextEdit* field, const QString& keys)
{
    field->setFocus();
    // Selecting everything makes the first key replace the old content; without it the keys would
    // be inserted into the existing text.
    field->selectAll();
    QTest::keyClicks(field, keys);
}

using StyleHeaderPagesTest = StyleRoad;

// Runs the whole way of a change: dialog, style, layout, PDF, file and back by undo. Each stage is
// compared with the same texts and measure lists.
TEST_F(StyleHeaderPagesTest, FooterTextAndNumberIntervalReachTheLaidOutPagesAsOneUndoStepThatSurvivesTheFile)
{
    ASSERT_TRUE(openRoad());
    ASSERT_TRUE(score->styleB(Sid::measureNumberSystem));
    // which measures carry a number, and whether each sits above its staff
    // at the start of its measure
    auto numbered = [this](Score* s) {
        // Takes the score as a parameter because the same check runs on the open score and on the
        // one read back from the file. It returns the numbered measures in ascending order and
        // checks the place and text of each number on the way.
        std::vector<int> n;
        for (int m = 1; m <= styleMeasures; ++m) {
            Measure* ms = measure(m, s);
            Element* t = ms->noText(0);
            // A null text means that the measure shows no number; it is skipped and stays out of
            // the list.
            if (!t) {
                continue;
            }
            n.push_back(m);
            const QRectF r = t->canvasBoundingRect();
            const double staffTop = ms->system()->staffCanvasYpage(0);
            // Canvas y grows downwards, so a bottom edge smaller than the staff's top lies above
            // the staff.
            EXPECT_LT(r.bottom(), staffTop) << "measure " << m << " number above the staff";
            EXPECT_NEAR(r.left(), ms->canvasPos().x(), ms->spatium() * 2) << "measure " << m;
            EXPECT_EQ(static_cast<TextBase*>(t)->plainText(), QString::number(m));
        }
        return n;
    };
    const std::vector<int> firstInSystems = numbered(score);
    ASSERT_GT(firstInSystems.size(), size_t(3));
    // Taken before the visit: the clicks and every typed key inside it must add up to a single
    // further step.
    const int steps = undoSteps();

    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(headerPage);
        EXPECT_EQ(d->pageStack->currentWidget(), d->PageHeaderFooter);
        EXPECT_EQ(d->oddFooterC->toPlainText(), "$:copyright:");
        // one footer for every page, then its text
        QTest::mouseClick(d->footerOddEven, Qt::LeftButton, {}, QPoint(5, d->footerOddEven->height() / 2));
        EXPECT_FALSE(score->styleB(Sid::footerOddEven));
        typeText(d->oddFooterC, "Road footer $P");
        EXPECT_EQ(text(score, Sid::oddFooterC), "Road footer $P");

        d->pageList->setCurrentRow(numberPage);
        // Clicks 5 pixels from the left edge at half height, where the indicator sits in a
        // left-to-right layout. A click in the centre could miss a button that is stretched wider
        // than its text.
        QTest::mouseClick(d->showIntervalMeasureNumber, Qt::LeftButton, {},
                          QPoint(5, d->showIntervalMeasureNumber->height() / 2));
        EXPECT_FALSE(score->styleB(Sid::measureNumberSystem));
        type(d->intervalMeasureNumber, "4");
        EXPECT_EQ(score->styleI(Sid::measureNumberInterval), 4);
        // Accepts the dialog, which keeps the changes. The visits in the other tests end without
        // this call, and their changes are taken back.
        ok(d);
    });
    EXPECT_EQ(undoSteps(), steps + 1);
    // With interval 4 the numbers fall on the multiples of 4, so measure 1 loses the number it has
    // as the start of a system. The list ends at 40 and has to be extended if styleMeasures
    // reaches 44.
    const std::vector<int> everyFourth = { 4, 8, 12, 16, 20, 24, 28, 32, 36, 40 };
    EXPECT_EQ(numbered(score), everyFourth);

    // the exported pages: the footer in the middle of each page's bottom
    const QString pdf = path("road.pdf");
    ASSERT_TRUE(window->savePdf(score, pdf));
    const int pages = score->npages();
    // The second page is read below, and a single page could not show that the footer repeats.
    ASSERT_GE(pages, 2);
    int footers = 0;
    for (const PdfWord& w : pdfWords(pdf)) {
        // The tool splits text at spaces, so "Road footer 2" arrives as three words. The first one
        // stands for the whole footer and must turn up once on each page.
        if (w.text != "Road") {
            continue;
        }
        ++footers;
        // On a page 842 points high the word has to start below 715.7 points.
        EXPECT_GT(w.box.top(), w.pageSize.height() * 0.85) << "page " << w.page;
        // The left edge belongs to the first word of a centred line, so it lies somewhat left of
        // the middle. On a page 595 points wide the range is 297.5 plus or minus 89.25, that is
        // 208.25 to 386.75.
        EXPECT_NEAR(w.box.left(), w.pageSize.width() * 0.5, w.pageSize.width() * 0.15) << "page " << w.page;
    }
    EXPECT_EQ(footers, pages);
    // $P has become the page's number, while the style itself keeps the macro as typed.
    EXPECT_TRUE(pdfPageText(pdf, 2).contains("Road footer 2"));

    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    // The numbers and their canvas positions come from the layout, so it has to run before
    // numbered() looks at this score.
    again->doLayout();
    EXPECT_EQ(text(again, Sid::oddFooterC), "Road footer $P");
    EXPECT_FALSE(again->styleB(Sid::footerOddEven));
    EXPECT_EQ(numbered(again), everyFourth);

    // One trigger has to bring back the footer text, both switches and the interval, which shows
    // that they share a step. It acts on the open score, not on the one reopened from the file.
    getAction("undo")->trigger();
    EXPECT_EQ(text(score, Sid::oddFooterC), "$:copyright:");
    EXPECT_TRUE(score->styleB(Sid::footerOddEven));
    EXPECT_TRUE(score->styleB(Sid::measureNumberSystem));
    EXPECT_EQ(score->styleI(Sid::measureNumberInterval), 5);
    EXPECT_EQ(numbered(score), firstInSystems);
}

// Header and footer alike and each on its own: without different odd and
// even pages the even row is off and the odd row's label names both.
TEST_F(StyleHeaderPagesTest, EvenRowsFollowTheirSwitchesAndTheirGroup)
{
    ASSERT_TRUE(openRoad());
    // Pointers to members let the same steps run for header and footer. They are applied to the
    // dialog of the current visit, so the table holds no pointer into a dialog that has been
    // closed.
    struct Side {
        const char* what;
        QGroupBox* EditStyle::*group;
        QCheckBox* EditStyle::*oddEven;
        QLabel* EditStyle::*odd;
        QLabel* EditStyle::*even;
        QTextEdit* EditStyle::*evenFields[3];
        Sid show;
        Sid oddEvenId;
    };
    const Side sides[] = {
        { "header", &EditStyle::showHeader, &EditStyle::headerOddEven, &EditStyle::labelOddHeader,
          &EditStyle::labelEvenHeader, { &EditStyle::evenHeaderL, &EditStyle::evenHeaderC, &EditStyle::evenHeaderR },
          Sid::showHeader, Sid::headerOddEven },
        { "footer", &EditStyle::showFooter, &EditStyle::footerOddEven, &EditStyle::labelOddFooter,
          &EditStyle::labelEvenFooter, { &EditStyle::evenFooterL, &EditStyle::evenFooterC, &EditStyle::evenFooterR },
          Sid::showFooter, Sid::footerOddEven },
    };
    // The label's state is the answer, and the three fields must agree with it. A field that
    // differs is reported as a failure but does not change the returned value.
    auto evenOn = [](EditStyle* d, const Side& s) {
        bool on = (d->*s.even)->isEnabled();
        for (auto f : s.evenFields) {
            EXPECT_EQ((d->*f)->isEnabled(), on) << s.what;
        }
        return on;
    };
    for (const Side& s : sides) {
        // Compares addresses, which works only because s is a reference into sides. With a copy as
        // loop variable the test would never match, and other would always be the header.
        const Side& other = &s == &sides[0] ? sides[1] : sides[0];
        visit([&](EditStyle* d) {
            d->pageList->setCurrentRow(headerPage);
            EXPECT_TRUE(evenOn(d, s));
            EXPECT_EQ((d->*s.odd)->text(), "Odd");
            QCheckBox* box = d->*s.oddEven;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            EXPECT_FALSE(score->styleB(s.oddEvenId)) << s.what;
            EXPECT_FALSE(evenOn(d, s)) << s.what;
            EXPECT_EQ((d->*s.odd)->text(), "Odd\nEven") << s.what;
            // The other side must not react: each switch controls its own rows only.
            EXPECT_TRUE(evenOn(d, other)) << s.what << " alone";
            EXPECT_EQ((d->*other.odd)->text(), "Odd") << s.what << " alone";
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            EXPECT_TRUE(score->styleB(s.oddEvenId)) << s.what;
            EXPECT_TRUE(evenOn(d, s)) << s.what;
            EXPECT_EQ((d->*s.odd)->text(), "Odd") << s.what;
        });
        // a style without different pages loads as the switch leaves it
        setStyle(score, { { s.oddEvenId, false } });
        visit([&](EditStyle* d) {
            EXPECT_FALSE((d->*s.oddEven)->isChecked()) << s.what;
            EXPECT_FALSE(evenOn(d, s)) << s.what;
            EXPECT_EQ((d->*s.odd)->text(), "Odd\nEven") << s.what;
        });
        // a hidden group leaves the rows as they were, whatever the switch
        setStyle(score, { { s.oddEvenId, true } });
        visit([&](EditStyle* d) { EXPECT_TRUE(evenOn(d, s)) << s.what; });
        setStyle(score, { { s.show, false }, { s.oddEvenId, false } });
        visit([&](EditStyle* d) {
            EXPECT_FALSE((d->*s.group)->isChecked()) << s.what;
            EXPECT_EQ((d->*s.odd)->text(), "Odd") << s.what;
            (d->*s.group)->setChecked(true);
            EXPECT_TRUE(score->styleB(s.show)) << s.what;
            EXPECT_TRUE(evenOn(d, s)) << s.what << ": checking the group does not update the row";
        });
        // Puts both values back, because the next pass expects this side's rows to be on when it
        // checks it as the other one.
        setStyle(score, { { s.show, true }, { s.oddEvenId, true } });
    }

    // every keystroke stores the field's whole plain text; Tab leaves it
    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(headerPage);
        QTextEdit* f = d->evenHeaderC;
        f->setFocus();
        f->selectAll();
        // Each expected text is the sum of the keys so far. Key_A without Shift types a lower-case
        // a and replaces the selection, and Return is stored as a newline.
        const struct {
            Qt::Key key;
            const char* stored;
        } keys[] = { { Qt::Key_A, "a" }, { Qt::Key_Return, "a\n" }, { Qt::Key_B, "a\nb" } };
        for (const auto& k : keys) {
            QTest::keyClick(f, k.key);
            EXPECT_EQ(text(score, Sid::evenHeaderC), k.stored);
        }
        // Tab has to move the focus on. If the field took it as input, the stored text would
        // become "a\nb\t".
        QTest::keyClick(f, Qt::Key_Tab);
        EXPECT_FALSE(f->hasFocus());
        EXPECT_EQ(text(score, Sid::evenHeaderC), "a\nb");
        EXPECT_EQ(f->toPlainText(), "a\nb");
    });
    EXPECT_EQ(text(score, Sid::evenHeaderC), "") << "Cancel takes the keystrokes back";
}

TEST_F(StyleHeaderPagesTest, MacroToolTipListsTheTagsOfTheScoreOfEachVisit)
{
    ASSERT_TRUE(openRoad(true));
    // A value with markup of its own shows whether the tooltip inserts it unchanged; escaped, it
    // would no longer match the row expected below.
    score->setMetaTag("composer", "<b>x</b>");
    // The order counts: the loop below expects the rows in exactly this sequence.
    static const char* const macroNames[] = { "$p", "$N", "$P", "$n", "$f", "$F", "$i", "$I", "$d",
                                              "$D", "$m", "$M", "$C", "$c", "$v", "$r", "$$", "$:tag:" };
    // the tags' rows of a tooltip, in their order
    auto tagRows = [](const QString& tip) {
        // The macro rows above this heading have the same three cells, so the search starts at the
        // heading to leave them out. If the heading were missing, mid(-1) would return the whole
        // tooltip and the macros would be listed as tags.
        const int at = tip.indexOf("(in File > Score Properties");
        QStringList rows;
        QRegularExpressionMatchIterator i = QRegularExpression("<tr><td>([^<]*)</td><td>-</td><td>(.*?)</td></tr>")
                                                .globalMatch(tip.mid(at));
        while (i.hasNext()) {
            const QRegularExpressionMatch m = i.next();
            rows << m.captured(1) + "=" + m.captured(2);
        }
        return rows;
    };
    auto rowsOf = [](const QMap<QString, QString>& tags) {
        QStringList rows;
        // QMap iterates in ascending key order, so comparing the lists also checks the order of
        // the rows in the tooltip.
        for (auto i = tags.cbegin(); i != tags.cend(); ++i) {
            rows << i.key() + "=" + i.value();
        }
        return rows;
    };
    visit([&](EditStyle* d) {
        const QString tip = d->showHeader->toolTip();
        EXPECT_EQ(d->showFooter->toolTip(), tip);
        EXPECT_EQ(d->showHeader->toolTipDuration(), 5000);
        EXPECT_EQ(d->showFooter->toolTipDuration(), 5000);
        EXPECT_TRUE(tip.startsWith("<html><head></head><body><p><b>Special symbols in header/footer</b></p><table>"));
        int last = -1;
        for (const char* m : macroNames) {
            const int at = tip.indexOf(QString("<tr><td>%1</td><td>-</td><td><i>").arg(m));
            // A missing macro gives -1, which is never greater than last, so this one check covers
            // both presence and order.
            EXPECT_GT(at, last) << m;
            last = at;
        }
        EXPECT_TRUE(tip.contains("<td>$:tag:</td><td>-</td><td><i>Metadata tag, see below</i></td></tr></table><p>"
                                 "Available metadata tags and their current values<br />"
                                 "(in File > Score Properties\u2026):</p><table>"));
        EXPECT_TRUE(tip.endsWith("</table></body></html>"));
        const QStringList rows = tagRows(tip);
        EXPECT_EQ(rows, rowsOf(score->metaTags()));
        EXPECT_TRUE(rows.contains("composer=<b>x</b>")) << "markup in a value is kept";
        EXPECT_TRUE(rows.contains("workTitle=Style road"));
    });
    showPart(1);
    visit([&](EditStyle* d) {
        const QStringList rows = tagRows(d->showHeader->toolTip());
        // A failing ASSERT leaves only this lambda, not the test.
        ASSERT_TRUE(part(0)->metaTags().contains("partName"));
        // The score's tags come first and the part's own follow, each group sorted by itself. A
        // tag present in both is expected twice.
        EXPECT_EQ(rows, rowsOf(score->metaTags()) + rowsOf(part(0)->metaTags()));
    });
}

TEST_F(StyleHeaderPagesTest, MeasureNumberRowsStoreTheirValues)
{
    ASSERT_TRUE(openRoad());
    // Switched off beforehand so that the dialog has to load the interval button as checked.
    setStyle(score, { { Sid::measureNumberSystem, false } });
    // Taken after the preparation, so the comparison at the end is with this state and not with
    // the default style.
    const QByteArray stored = styleBytes(score);
    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(numberPage);
        EXPECT_TRUE(d->showIntervalMeasureNumber->isChecked());
        EXPECT_FALSE(d->showEverySystemMeasureNumber->isChecked());
        EXPECT_EQ(styleBytes(score), stored) << "loading changes nothing";
        const int x = 5;
        QTest::mouseClick(d->showEverySystemMeasureNumber, Qt::LeftButton, {},
                          QPoint(x, d->showEverySystemMeasureNumber->height() / 2));
        // The two buttons share one boolean: this one stores true, the interval button false.
        EXPECT_TRUE(score->styleB(Sid::measureNumberSystem));
        QTest::mouseClick(d->showIntervalMeasureNumber, Qt::LeftButton, {},
                          QPoint(x, d->showIntervalMeasureNumber->height() / 2));
        EXPECT_FALSE(score->styleB(Sid::measureNumberSystem));

        // the lists store their items' values
        const struct {
            QComboBox* EditStyle::*box;
            Sid idx;
            QStringList items;
            // Indexed by the row in the list, not by the stored value. For the bracket type, row 0
            // "None" stores 2, row 1 "Brackets" stores 0 and row 2 "Parentheses" stores 1, so
            // saving the row number would fail here.
            std::vector<int> values;
        } lists[] = {
            { &EditStyle::mmRestRangeBracketType, Sid::mmRestRangeBracketType, { "None", "Brackets", "Parentheses" },
              { 2, 0, 1 } },
            { &EditStyle::measureNumberVPlacement, Sid::measureNumberVPlacement, { "Above", "Below" }, { 0, 1 } },
            { &EditStyle::measureNumberHPlacement, Sid::measureNumberHPlacement, { "Left", "Center", "Right" },
              { 0, 1, 2 } },
            { &EditStyle::mmRestRangeVPlacement, Sid::mmRestRangeVPlacement, { "Above", "Below" }, { 0, 1 } },
            { &EditStyle::mmRestRangeHPlacement, Sid::mmRestRangeHPlacement, { "Left", "Center", "Right" },
              { 0, 1, 2 } },
        };
        d->mmRestShowMeasureNumberRange->setChecked(true);
        for (const auto& l : lists) {
            QComboBox* box = d->*l.box;
            // Stops here on a different count, since the loop below indexes items and values by
            // the rows of the box.
            ASSERT_EQ(box->count(), l.items.size()) << CvStyle::valueName(l.idx);
            // Counting down reaches row 0 by a real change from row 1. QComboBox signals only when
            // the index changes, so starting with a row 0 that is already current would prove
            // nothing.
            for (int i = box->count() - 1; i >= 0; --i) {
                EXPECT_EQ(box->itemText(i), l.items[i]);
                box->setCurrentIndex(i);
                EXPECT_EQ(score->styleI(l.idx), l.values[size_t(i)]) << CvStyle::valueName(l.idx) << " " << i;
            }
        }

        // the four positions, each its own id
        const struct {
            OffsetSelect* EditStyle::*select;
            QToolButton* EditStyle::*reset;
            Sid idx;
            const char* name;
        } positions[] = {
            { &EditStyle::measureNumberPosAbove, &EditStyle::resetMeasureNumberPosAbove, Sid::measureNumberPosAbove,
              "Reset 'Position above' value" },
            { &EditStyle::measureNumberPosBelow, &EditStyle::resetMeasureNumberPosBelow, Sid::measureNumberPosBelow,
              "Reset 'Position below' value" },
            { &EditStyle::mmRestRangePosAbove, &EditStyle::resetMMRestRangePosAbove, Sid::mmRestRangePosAbove,
              "Reset 'Position above' value" },
            { &EditStyle::mmRestRangePosBelow, &EditStyle::resetMMRestRangePosBelow, Sid::mmRestRangePosBelow,
              "Reset 'Position below' value" },
        };
        // Gives the four rows -4.5, -3.5, -2.5 and -1.5. Each has to differ from the row's
        // default, or its reset button would stay disabled.
        double y = -4.5;
        for (const auto& p : positions) {
            // Taken anew for each position, so that the comparison after the reset covers this
            // row's changes alone.
            const QByteArray before = styleBytes(score);
            const QPointF was = score->style().value(p.idx).toPointF();
            EXPECT_FALSE((d->*p.reset)->isEnabled()) << CvStyle::valueName(p.idx);
            type((d->*p.select)->yVal, QString::number(y));
            // Only y is typed, so x must keep its old value although both are stored as one point.
            EXPECT_EQ(score->style().value(p.idx).toPointF(), QPointF(was.x(), y)) << CvStyle::valueName(p.idx);
            EXPECT_TRUE((d->*p.reset)->isEnabled()) << CvStyle::valueName(p.idx);
            EXPECT_EQ((d->*p.reset)->toolTip(), "Reset to default");
            // The tooltip is the same for all four, while the accessible name tells above from
            // below.
            EXPECT_EQ((d->*p.reset)->accessibleName(), p.name);
            (d->*p.reset)->click();
            EXPECT_EQ(styleBytes(score), before) << CvStyle::valueName(p.idx) << ": only its own id";
            y += 1.0;
        }
        // These five reset buttons carry neither a tooltip nor an accessible name, unlike the four
        // position buttons above. The object name in the message tells which one differs.
        for (QToolButton* plain : { d->resetMeasureNumberVPlacement, d->resetMeasureNumberHPlacement,
                                    d->resetMmRestRangeBracketType, d->resetMmRestRangeVPlacement,
                                    d->resetMmRestRangeHPlacement }) {
            EXPECT_TRUE(plain->toolTip().isEmpty()) << qPrintable(plain->objectName());
            EXPECT_TRUE(plain->accessibleName().isEmpty()) << qPrintable(plain->objectName());
        }
    });
    // Checked after the visit has ended, when the radio buttons, the lists and the range switch
    // have all been changed without accepting the dialog.
    EXPECT_EQ(styleBytes(score), stored) << "Cancel takes it all back";
}

}  // namespace tst_editstyleheaderpages
