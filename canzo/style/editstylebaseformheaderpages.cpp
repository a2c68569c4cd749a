// The style dialog's pages "Header, Footer" and "Measure Numbers". The
// header and the footer are alike: a checkable group with two check boxes
// over a grid of six text fields, odd pages above even ones.

#include "editstylebaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "inspector/offsetselect.h"

namespace Cv {

namespace {

using U = EditStyleBaseForm;

// One of the two groups of the header/footer page; the fields are named by
// the style keys they edit.
struct HeaderGroup {
    // Titles, tips and captions are kept as untranslated literals: QT_TRANSLATE_NOOP only marks
    // them for the translation tools and leaves the string as it is.
    const char* title;
    const char* name;
    const char* firstPageName;
    const char* firstPageTip;
    const char* oddEvenName;
    const char* oddEvenTip;
    // It is appended to the label names and replaces %1 in the field names, so its spelling
    // decides the object names.
    const char* side;  // "Header" or "Footer": the labels' and fields' names
    // Pointers to members let one loop fill different fields of the dialog: the row says which
    // member, and this->*g.box picks it in the dialog being built.
    QGroupBox* U::*box;
    QCheckBox* U::*firstPage;
    QCheckBox* U::*oddEven;
    // The order is binding, because the index alone decides the object name, the caption and the
    // grid cell.
    QLabel* U::*labels[6];  // page, left, middle, right, odd, even
    QTextEdit* U::*fields[6];  // odd left, middle, right, even left, middle, right
};

// The rows are built from top to bottom, so their order is the order on the page. Each row needs
// all six labels and all six fields: a missing entry would become a null member pointer, and
// storing a widget through it is undefined behaviour.
const HeaderGroup headerGroups[] = {
    { QT_TRANSLATE_NOOP("EditStyleBase", "Header Text"), "showHeader", "showHeaderFirstPage",
      QT_TRANSLATE_NOOP("EditStyleBase", "Show header also on first page"), "headerOddEven",
      QT_TRANSLATE_NOOP("EditStyleBase", "Use odd/even page header"), "Header", &U::showHeader,
      &U::showHeaderFirstPage, &U::headerOddEven,
      { &U::labelPageHeader, &U::labelLeftHeader, &U::labelMiddleHeader, &U::labelRightHeader, &U::labelOddHeader,
        &U::labelEvenHeader },
      { &U::oddHeaderL, &U::oddHeaderC, &U::oddHeaderR, &U::evenHeaderL, &U::evenHeaderC, &U::evenHeaderR } },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Footer Text"), "showFooter", "showFooterFirstPage",
      QT_TRANSLATE_NOOP("EditStyleBase", "Show footer also on first page"), "footerOddEven",
      QT_TRANSLATE_NOOP("EditStyleBase", "Use odd/even page footer"), "Footer", &U::showFooter,
      &U::showFooterFirstPage, &U::footerOddEven,
      { &U::labelPageFooter, &U::labelLeftFooter, &U::labelMiddleFooter, &U::labelRightFooter, &U::labelOddFooter,
        &U::labelEvenFooter },
      { &U::oddFooterL, &U::oddFooterC, &U::oddFooterR, &U::evenFooterL, &U::evenFooterC, &U::evenFooterR } },
};

// Runs parallel to HeaderGroup::labels, as do the names below; a change of order has to be made in
// all three places.
const char* const headerGridLabels[6] = {
    QT_TRANSLATE_NOOP("EditStyleBase", "Page"), QT_TRANSLATE_NOOP("EditStyleBase", "Left"),
    QT_TRANSLATE_NOOP("EditStyleBase", "Middle"), QT_TRANSLATE_NOOP("EditStyleBase", "Right"),
    QT_TRANSLATE_NOOP("EditStyleBase", "Odd"), QT_TRANSLATE_NOOP("EditStyleBase", "Even"),
};
// The side is added at the end: "labelOdd" with "Footer" gives "labelOddFooter", the name of the
// member that holds the label.
const char* const headerGridLabelNames[6] = { "labelPage", "labelLeft", "labelMiddle", "labelRight", "labelOdd",
                                        "labelEven" };
// Here the side belongs in the middle of the name, so these are patterns for sideName() and not
// prefixes.
const char* const headerFieldNames[6] = { "odd%1L", "odd%1C", "odd%1R", "even%1L", "even%1C", "even%1R" };

// Puts the side in place of %1: "even%1C" with "Header" gives "evenHeaderC". The result is
// returned by value, so a pointer from constData() on it lasts only to the end of the calling
// statement.
QByteArray sideName(const char* pattern, const char* side)
{
    return QString::fromLatin1(pattern).arg(QLatin1String(side)).toLatin1();
}

}  // namespace

// Builds the header/footer page from the headerGroups table and the measure number page by hand,
// storing each widget that has a member in the dialog. Both page widgets must exist and have no
// layout yet. A QWidget keeps its first layout and refuses a second one, so this has to run just
// once for each dialog.
void EditStyleBaseForm::setupHeaderPages()
{
    // Header, Footer: a frameless scroll area, header above footer
    auto hfPage = new QVBoxLayout(PageHeaderFooter);
    scrollArea_headerFooter = namedWidget<QScrollArea>(PageHeaderFooter, "scrollArea_headerFooter");
    scrollArea_headerFooter->setFrameShape(QFrame::NoFrame);
    // Lets the contents follow the size of the view, so that the groups use the full width; scroll
    // bars appear when the view is smaller than their minimum size.
    scrollArea_headerFooter->setWidgetResizable(true);
    auto contents = new QWidget(scrollArea_headerFooter);
    scrollArea_headerFooter->setWidget(contents);
    hfPage->addWidget(scrollArea_headerFooter);
    auto groups = new QVBoxLayout(contents);
    for (const HeaderGroup& g : headerGroups) {
        QGroupBox* box = titled<QGroupBox>(contents, g.name, g.title);
        // A checkable group box starts out checked, and unchecking it disables everything inside,
        // here the two check boxes and the six fields.
        box->setCheckable(true);
        this->*g.box = box;
        auto grid = new QGridLayout(box);
        QCheckBox* firstPage = titled<QCheckBox>(box, g.firstPageName,
                                                 QT_TRANSLATE_NOOP("EditStyleBase", "Show on first page"));
        // The caption and the tooltip are separate texts of one widget, so the tooltip gets its
        // own entry. The caption is the same for both groups; the tip names the header or the
        // footer.
        formTexts.push_back({ firstPage, FormText::ToolTip, g.firstPageTip });
        QCheckBox* oddEven = titled<QCheckBox>(box, g.oddEvenName,
                                               QT_TRANSLATE_NOOP("EditStyleBase", "Different odd/even pages"));
        formTexts.push_back({ oddEven, FormText::ToolTip, g.oddEvenTip });
        this->*g.firstPage = firstPage;
        this->*g.oddEven = oddEven;
        auto checks = new QHBoxLayout();
        checks->addWidget(firstPage);
        checks->addWidget(oddEven);
        checks->addStretch();
        // Spans all four columns: the one with the row labels and the three with the text fields.
        grid->addLayout(checks, 0, 0, 1, 4);
        for (int i = 0; i < 6; ++i) {
            auto l = namedWidget<QLabel>(box, (QByteArray(headerGridLabelNames[i]) + g.side).constData());
            formTexts.push_back({ l, FormText::Text, headerGridLabels[i] });
            this->*g.labels[i] = l;
            // The first four labels form the heading row, grid row 1, with the index as the
            // column. "Page" heads the column of row labels and keeps its default alignment; the
            // other three are centred over their fields.
            if (i < 4) {
                if (i > 0) {
                    l->setAlignment(Qt::AlignCenter);
                }
                grid->addWidget(l, 1, i);
            } else {
                // Labels 4 and 5 start the field rows: "Odd" goes to row 4 - 2 = 2 and "Even" to
                // row 3.
                grid->addWidget(l, i - 2, 0);
            }
        }
        for (int i = 0; i < 6; ++i) {
            auto f = namedWidget<QTextEdit>(box, sideName(headerFieldNames[i], g.side).constData());
            // Text pasted into a field loses its formatting and arrives as plain text.
            f->setAcceptRichText(false);
            // Without this, Tab would insert a tab character and the keyboard could not move on to
            // the next field.
            f->setTabChangesFocus(true);
            f->setMinimumHeight(30);
            f->setMaximumSize(207, 80);
            this->*g.fields[i] = f;
            // Three fields to a row, starting below the headings and right of the row labels.
            // Field 4, the middle one for even pages, goes to row 2 + 4 / 3 = 3 and column 1 + 4 %
            // 3 = 2.
            grid->addWidget(f, 2 + i / 3, 1 + i % 3);
        }
        groups->addWidget(box);
    }
    // Takes up the spare height, so the groups stay together at the top.
    groups->addStretch();

    // Measure Numbers: the numbers, then the ranges of multimeasure rests
    auto mnPage = new QVBoxLayout(PageMeasureNumbers);
    showMeasureNumber = titled<QGroupBox>(PageMeasureNumbers, "showMeasureNumber",
                                          QT_TRANSLATE_NOOP("EditStyleBase", "Measure Numbers"));
    showMeasureNumber->setCheckable(true);
    auto numbers = new QGridLayout(showMeasureNumber);
    showFirstMeasureNumber = titled<QCheckBox>(showMeasureNumber, "showFirstMeasureNumber",
                                               QT_TRANSLATE_NOOP("EditStyleBase", "Show first"));
    showAllStavesMeasureNumber = titled<QCheckBox>(showMeasureNumber, "showAllStavesMeasureNumber",
                                                   QT_TRANSLATE_NOOP("EditStyleBase", "All staves"));
    showEverySystemMeasureNumber = titled<QRadioButton>(showMeasureNumber, "showEverySystemMeasureNumber",
                                                        QT_TRANSLATE_NOOP("EditStyleBase", "Every system"));
    showIntervalMeasureNumber = titled<QRadioButton>(showMeasureNumber, "showIntervalMeasureNumber",
                                                     QT_TRANSLATE_NOOP("EditStyleBase", "Interval:"));
    // Radio buttons with the same parent exclude each other, so checking this one gives the pair a
    // defined state from the start.
    showIntervalMeasureNumber->setChecked(true);
    intervalMeasureNumber = namedWidget<QSpinBox>(showMeasureNumber, "intervalMeasureNumber");
    // An interval of zero cannot be entered; the spin box's initial value of 0 is raised to 1
    // here.
    intervalMeasureNumber->setRange(1, 99);
    // The grid holds two blocks side by side: these options in columns 0 and 1, the placement rows
    // in columns 2 to 4. Only the interval row needs both left columns separately, so the other
    // options span them.
    numbers->addWidget(showFirstMeasureNumber, 0, 0, 1, 2);
    numbers->addWidget(showAllStavesMeasureNumber, 1, 0, 1, 2);
    numbers->addWidget(showEverySystemMeasureNumber, 2, 0, 1, 2);
    numbers->addWidget(showIntervalMeasureNumber, 3, 0);
    numbers->addWidget(intervalMeasureNumber, 3, 1);

    // the rows of a label, a value widget and its reset, in the right column
    // of a grid; a plain reset has neither tooltip nor accessible name
    auto row = [this](QGridLayout* grid, QWidget* parent, int r, int col, const char* text, QWidget* w,
                      const char* resetName, bool plain) {
        // Only a reset that is not plain is given the row's text. The button is returned because
        // the caller has to store it in its own member.
        QToolButton* reset = plain ? namedWidget<QToolButton>(parent, resetName) : resetButton(parent, resetName, text);
        // The label is created with the widget it describes, so w must exist before row() is
        // called.
        grid->addWidget(label(parent, text, w), r, col);
        grid->addWidget(w, r, col + 1);
        grid->addWidget(reset, r, col + 2);
        return reset;
    };
    // These four texts serve both groups of the page, so a change of wording here shows in both.
    const char* vText = QT_TRANSLATE_NOOP("EditStyleBase", "Vertical placement:");
    const char* hText = QT_TRANSLATE_NOOP("EditStyleBase", "Horizontal placement:");
    const char* aboveText = QT_TRANSLATE_NOOP("EditStyleBase", "Position above:");
    const char* belowText = QT_TRANSLATE_NOOP("EditStyleBase", "Position below:");
    measureNumberVPlacement = namedWidget<QComboBox>(showMeasureNumber, "measureNumberVPlacement");
    measureNumberHPlacement = namedWidget<QComboBox>(showMeasureNumber, "measureNumberHPlacement");
    measureNumberPosAbove = namedWidget<OffsetSelect>(showMeasureNumber, "measureNumberPosAbove");
    measureNumberPosBelow = namedWidget<OffsetSelect>(showMeasureNumber, "measureNumberPosBelow");
    // Column 2 puts the label beside the options, the list in column 3 and the reset in column 4.
    // Rows 0 to 3 are shared with the left block.
    resetMeasureNumberVPlacement = row(numbers, showMeasureNumber, 0, 2, vText, measureNumberVPlacement,
                                       "resetMeasureNumberVPlacement", true);
    resetMeasureNumberHPlacement = row(numbers, showMeasureNumber, 1, 2, hText, measureNumberHPlacement,
                                       "resetMeasureNumberHPlacement", true);
    resetMeasureNumberPosAbove = row(numbers, showMeasureNumber, 2, 2, aboveText, measureNumberPosAbove,
                                     "resetMeasureNumberPosAbove", false);
    resetMeasureNumberPosBelow = row(numbers, showMeasureNumber, 3, 2, belowText, measureNumberPosBelow,
                                     "resetMeasureNumberPosBelow", false);
    mnPage->addWidget(showMeasureNumber);

    // The parent is the page and not showMeasureNumber, so unchecking the measure numbers leaves
    // this group enabled.
    mmRestShowMeasureNumberRange = titled<QGroupBox>(
        PageMeasureNumbers, "mmRestShowMeasureNumberRange",
        QT_TRANSLATE_NOOP("EditStyleBase", "Show measure number range at multimeasure rests"));
    mmRestShowMeasureNumberRange->setCheckable(true);
    auto ranges = new QGridLayout(mmRestShowMeasureNumberRange);
    QWidget* rb = mmRestShowMeasureNumberRange;
    mmRestRangeBracketType = namedWidget<QComboBox>(rb, "mmRestRangeBracketType");
    mmRestRangeVPlacement = namedWidget<QComboBox>(rb, "mmRestRangeVPlacement");
    mmRestRangeHPlacement = namedWidget<QComboBox>(rb, "mmRestRangeHPlacement");
    mmRestRangePosAbove = namedWidget<OffsetSelect>(rb, "mmRestRangePosAbove");
    mmRestRangePosBelow = namedWidget<OffsetSelect>(rb, "mmRestRangePosBelow");
    // This grid has no options on the left, so its rows start at column 0.
    resetMmRestRangeBracketType = row(ranges, rb, 0, 0, QT_TRANSLATE_NOOP("EditStyleBase", "Bracket type:"),
                                      mmRestRangeBracketType, "resetMmRestRangeBracketType", true);
    resetMmRestRangeVPlacement = row(ranges, rb, 1, 0, vText, mmRestRangeVPlacement, "resetMmRestRangeVPlacement",
                                     true);
    resetMmRestRangeHPlacement = row(ranges, rb, 2, 0, hText, mmRestRangeHPlacement, "resetMmRestRangeHPlacement",
                                     true);
    // The two position resets are spelled with "MM", unlike the three above, in the member and in
    // the object name alike. Qt compares object names exactly, so a lookup has to use the same
    // case.
    resetMMRestRangePosAbove = row(ranges, rb, 3, 0, aboveText, mmRestRangePosAbove, "resetMMRestRangePosAbove",
                                   false);
    resetMMRestRangePosBelow = row(ranges, rb, 4, 0, belowText, mmRestRangePosBelow, "resetMMRestRangePosBelow",
                                   false);
    mnPage->addWidget(mmRestShowMeasureNumberRange);
    mnPage->addStretch();
}

}  // namespace Cv
