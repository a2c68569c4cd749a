// The style dialog's pages "Header, Footer" and "Measure Numbers" beyond
// their table rows: the even rows that only count with different odd and
// even pages, the tooltip of the text headerFooterMacros and the score's meta tags, and
// the "Interval:" choice, which is stored as "not every system".

#include "style/editstyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include "inspector/offsetselect.h"
#include "model/masterscore.h"
#include "model/score.h"
#include "style/style.h"

namespace Cv {

namespace {

struct StyleComboItem {
    const char* text;
    int value;
};

const StyleComboItem numberHorizontalItems[] = {
    { QT_TRANSLATE_NOOP("Cv::EditStyle", "Left"), 0 },
    { QT_TRANSLATE_NOOP("Cv::EditStyle", "Center"), 1 },
    { QT_TRANSLATE_NOOP("Cv::EditStyle", "Right"), 2 },
};
const StyleComboItem rangeBracketItems[] = {
    { QT_TRANSLATE_NOOP("Cv::EditStyle", "None"), 2 },
    { QT_TRANSLATE_NOOP("Cv::EditStyle", "Brackets"), 0 },
    { QT_TRANSLATE_NOOP("Cv::EditStyle", "Parentheses"), 1 },
};

struct HeaderFooterMacro {
    const char* macro;
    const char* description;
};

const HeaderFooterMacro headerFooterMacros[] = {
    { "$p", QT_TRANSLATE_NOOP("Cv::EditStyle", "Page number, except on first page") },
    { "$N", QT_TRANSLATE_NOOP("Cv::EditStyle", "Page number, if there is more than one page") },
    { "$P", QT_TRANSLATE_NOOP("Cv::EditStyle", "Page number, on all pages") },
    { "$n", QT_TRANSLATE_NOOP("Cv::EditStyle", "Number of pages") },
    { "$f", QT_TRANSLATE_NOOP("Cv::EditStyle", "File name") },
    { "$F", QT_TRANSLATE_NOOP("Cv::EditStyle", "File path+name") },
    { "$i", QT_TRANSLATE_NOOP("Cv::EditStyle", "Part name, except on first page") },
    { "$I", QT_TRANSLATE_NOOP("Cv::EditStyle", "Part name, on all pages") },
    { "$d", QT_TRANSLATE_NOOP("Cv::EditStyle", "Current date") },
    { "$D", QT_TRANSLATE_NOOP("Cv::EditStyle", "Creation date") },
    { "$m", QT_TRANSLATE_NOOP("Cv::EditStyle", "Last modification time") },
    { "$M", QT_TRANSLATE_NOOP("Cv::EditStyle", "Last modification date") },
    { "$C", QT_TRANSLATE_NOOP("Cv::EditStyle", "Copyright, on first page only") },
    { "$c", QT_TRANSLATE_NOOP("Cv::EditStyle", "Copyright, on all pages") },
    { "$v", QT_TRANSLATE_NOOP("Cv::EditStyle", "Cantovia version this score was last saved with") },
    { "$r", QT_TRANSLATE_NOOP("Cv::EditStyle", "Cantovia revision this score was last saved with") },
    { "$$", QT_TRANSLATE_NOOP("Cv::EditStyle", "The $ sign itself") },
    { "$:tag:", QT_TRANSLATE_NOOP("Cv::EditStyle", "Metadata tag, see below") },
};

template<size_t N>
void fillItems(QComboBox* box, const StyleComboItem (&items)[N])
{
    box->clear();
    for (const StyleComboItem& i : items) {
        box->addItem(EditStyle::tr(i.text), i.value);
    }
}

template<size_t N>
void retranslateItems(QComboBox* box, const StyleComboItem (&items)[N])
{
    for (int i = 0; i < int(N); ++i) {
        box->setItemText(i, EditStyle::tr(items[i].text));
    }
}

// The even row of a header or footer counts only with different odd and
// even pages; without, the odd row serves every page and says so. The
// labels' own texts are taken once.
void toggleOddEven(bool on, const QGroupBox* group, QLabel* oddLabel, QLabel* evenLabel,
                   std::initializer_list<QTextEdit*> evenFields, QString& odd, QString& even)
{
    if (!group->isChecked()) {
        return;
    }
    evenLabel->setEnabled(on);
    for (QTextEdit* f : evenFields) {
        f->setEnabled(on);
    }
    if (odd.isNull()) {
        odd = oddLabel->text();
        even = evenLabel->text();
    }
    oddLabel->setText(on ? odd : odd + "\n" + even);
}

}  // namespace

void EditStyle::prepareHeaderPages()
{
    for (QComboBox* b : { measureNumberHPlacement, mmRestRangeHPlacement }) {
        fillItems(b, numberHorizontalItems);
    }
    fillItems(mmRestRangeBracketType, rangeBracketItems);
    connect(headerOddEven, &QCheckBox::toggled, this, &EditStyle::toggleHeaderOddEven);
    connect(footerOddEven, &QCheckBox::toggled, this, &EditStyle::toggleFooterOddEven);
    setHeaderFooterToolTip();
}

void EditStyle::addHeaderPageRows()
{
    const StyleWidget rows[] = {
        // Header, Footer
        { Sid::showHeader, false, showHeader, nullptr },
        { Sid::headerFirstPage, false, showHeaderFirstPage, nullptr },
        { Sid::headerOddEven, false, headerOddEven, nullptr },
        { Sid::evenHeaderL, false, evenHeaderL, nullptr },
        { Sid::evenHeaderC, false, evenHeaderC, nullptr },
        { Sid::evenHeaderR, false, evenHeaderR, nullptr },
        { Sid::oddHeaderL, false, oddHeaderL, nullptr },
        { Sid::oddHeaderC, false, oddHeaderC, nullptr },
        { Sid::oddHeaderR, false, oddHeaderR, nullptr },
        { Sid::showFooter, false, showFooter, nullptr },
        { Sid::footerFirstPage, false, showFooterFirstPage, nullptr },
        { Sid::footerOddEven, false, footerOddEven, nullptr },
        { Sid::evenFooterL, false, evenFooterL, nullptr },
        { Sid::evenFooterC, false, evenFooterC, nullptr },
        { Sid::evenFooterR, false, evenFooterR, nullptr },
        { Sid::oddFooterL, false, oddFooterL, nullptr },
        { Sid::oddFooterC, false, oddFooterC, nullptr },
        { Sid::oddFooterR, false, oddFooterR, nullptr },
        // Measure Numbers
        { Sid::showMeasureNumber, false, showMeasureNumber, nullptr },
        { Sid::showMeasureNumberOne, false, showFirstMeasureNumber, nullptr },
        { Sid::measureNumberInterval, false, intervalMeasureNumber, nullptr },
        { Sid::measureNumberSystem, false, showEverySystemMeasureNumber, nullptr },
        { Sid::measureNumberAllStaves, false, showAllStavesMeasureNumber, nullptr },
        { Sid::measureNumberVPlacement, false, measureNumberVPlacement, resetMeasureNumberVPlacement },
        { Sid::measureNumberHPlacement, false, measureNumberHPlacement, resetMeasureNumberHPlacement },
        { Sid::measureNumberPosAbove, false, measureNumberPosAbove, resetMeasureNumberPosAbove },
        { Sid::measureNumberPosBelow, false, measureNumberPosBelow, resetMeasureNumberPosBelow },
        { Sid::mmRestShowMeasureNumberRange, false, mmRestShowMeasureNumberRange, nullptr },
        { Sid::mmRestRangeBracketType, false, mmRestRangeBracketType, resetMmRestRangeBracketType },
        { Sid::mmRestRangeVPlacement, false, mmRestRangeVPlacement, resetMmRestRangeVPlacement },
        { Sid::mmRestRangeHPlacement, false, mmRestRangeHPlacement, resetMmRestRangeHPlacement },
        { Sid::mmRestRangePosAbove, false, mmRestRangePosAbove, resetMMRestRangePosAbove },
        { Sid::mmRestRangePosBelow, false, mmRestRangePosBelow, resetMMRestRangePosBelow },
    };
    _styleWidgets.insert(_styleWidgets.end(), std::begin(rows), std::end(rows));
}

// After the table rows: the even rows, and "Interval:" for a style that
// does not number every system (an exclusive radio button cannot simply be
// unchecked).
void EditStyle::loadHeaderPages()
{
    const CvStyle& style = _score->style();
    toggleHeaderOddEven(style.value(Sid::headerOddEven).toBool());
    toggleFooterOddEven(style.value(Sid::footerOddEven).toBool());
    if (!style.value(Sid::measureNumberSystem).toBool()) {
        const QSignalBlocker block(showEverySystemMeasureNumber);
        showIntervalMeasureNumber->setChecked(true);
    }
}

void EditStyle::retranslateHeaderPages()
{
    for (QComboBox* b : { measureNumberHPlacement, mmRestRangeHPlacement }) {
        retranslateItems(b, numberHorizontalItems);
    }
    retranslateItems(mmRestRangeBracketType, rangeBracketItems);
    setHeaderFooterToolTip();
}

void EditStyle::toggleHeaderOddEven(bool checked)
{
    static QString odd;
    static QString even;
    toggleOddEven(checked, showHeader, labelOddHeader, labelEvenHeader, { evenHeaderL, evenHeaderC, evenHeaderR },
                  odd, even);
}

void EditStyle::toggleFooterOddEven(bool checked)
{
    static QString odd;
    static QString even;
    toggleOddEven(checked, showFooter, labelOddFooter, labelEvenFooter, { evenFooterL, evenFooterC, evenFooterR },
                  odd, even);
}

// The headerFooterMacros a header or footer may hold, then the meta tags of the score
// with their values; a part score lists its main score's tags first. Tag
// values go in as they are, so their markup shows.
void EditStyle::setHeaderFooterToolTip()
{
    QString toolTip = "<html><head></head><body><p><b>" + tr("Special symbols in header/footer") + "</b></p><table>";
    for (const HeaderFooterMacro& m : headerFooterMacros) {
        toolTip += QString("<tr><td>") + m.macro + "</td><td>-</td><td><i>" + tr(m.description) + "</i></td></tr>";
    }
    toolTip += "</table><p>" + tr("Available metadata tags and their current values") + "<br />"
               + tr("(in File > Score Properties…):") + "</p><table>";
    auto addTags = [&toolTip](const QMap<QString, QString>& tags) {
        for (auto i = tags.cbegin(); i != tags.cend(); ++i) {
            toolTip += QString("<tr><td>%1</td><td>-</td><td>%2</td></tr>").arg(i.key(), i.value());
        }
    };
    if (_score) {
        if (!_score->isMaster() && _score->masterScore()) {
            addTags(_score->masterScore()->metaTags());
        }
        addTags(_score->metaTags());
    }
    toolTip += "</table></body></html>";
    for (QGroupBox* box : { showHeader, showFooter }) {
        box->setToolTip(toolTip);
        box->setToolTipDuration(5000);
    }
}

}  // namespace Cv
