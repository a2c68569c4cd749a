/*
 * Edits a page format on a clone of the score and writes it back on request. A slot turns the
 * entered value into its stored form, puts it into the preview and calls updatePreview, which
 * refills the fields from the preview's style, lays the preview out again and tells the navigator.
 * Applying takes another path: applyToScore reads the fields, not the preview, and makes undoable
 * changes inside a command of the score. setScore has to run before the user can reach the
 * controls, because it creates the preview that the slots work on.
 */
#include "pagesettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/excerpt.h"
#include "model/masterscore.h"
#include "model/score.h"
#include "style/style.h"
#include "timeline/navigator.h"
#include "timeline/nscrollarea.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

constexpr double MM_PER_INCH = 25.4;
// Raster units of the staff space per inch.
constexpr double SPATIUM_PER_INCH = 360.0;

// The size of a standard format in inches, exact: the platform's inch sizes
// of metric formats are rounded to hundredths (A4 would be 210.06 mm wide).
QSizeF formatSize(QPageSize::PageSizeId id)
{
    const QPageSize format(id);
    const QSizeF sz = format.definitionSize();
    switch (format.definitionUnits()) {
    case QPageSize::Millimeter:
        return sz / MM_PER_INCH;
    case QPageSize::Inch:
        return sz;
    default:
        return QPageSize::size(id, QPageSize::Inch);
    }
}

}  // namespace

// setupUi has to come first: it creates the controls and the previewLayout that the rest of the
// constructor uses.
PageSettings::PageSettings(QWidget* parent) : AbstractDialog(parent)
{
    setObjectName("PageSettings");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    _previewArea = new NScrollArea;
    _previewArea->setMinimumHeight(160);
    _navigator = new Navigator(_previewArea, this);
    previewLayout->insertWidget(0, _previewArea);

    // Agrees with _mm, which starts as true.
    mmButton->setChecked(true);
    WindowGeometry::restore(this);

    // Ids are added from 0 without gaps, so an item's index equals its page size id. updateValues
    // relies on this when it passes an id to setCurrentIndex.
    for (int id = 0; id < 118; ++id) {
        pageGroup->addItem(QPageSize::name(QPageSize::PageSizeId(id)), id);
    }

    // Radio buttons send clicked for a click but not for setChecked, so updateValues can check the
    // orientation button that fits the page without swapping width and height again.
    connect(mmButton, &QRadioButton::clicked, this, &PageSettings::mmClicked);
    connect(inchButton, &QRadioButton::clicked, this, &PageSettings::inchClicked);
    connect(portraitButton, &QRadioButton::clicked, this, &PageSettings::orientationClicked);
    connect(landscapeButton, &QRadioButton::clicked, this, &PageSettings::orientationClicked);
    connect(twosided, &QCheckBox::toggled, this, &PageSettings::twosidedToggled);
    connect(pageGroup, QOverload<int>::of(&QComboBox::activated), this, &PageSettings::pageFormatSelected);
    const std::pair<QDoubleSpinBox*, void (PageSettings::*)(double)> fields[] = {
        { pageWidth, &PageSettings::pageWidthChanged },         { pageHeight, &PageSettings::pageHeightChanged },
        { oddPageTopMargin, &PageSettings::otmChanged },         { oddPageBottomMargin, &PageSettings::obmChanged },
        { oddPageLeftMargin, &PageSettings::olmChanged },        { oddPageRightMargin, &PageSettings::ormChanged },
        { evenPageTopMargin, &PageSettings::etmChanged },        { evenPageBottomMargin, &PageSettings::ebmChanged },
        { evenPageLeftMargin, &PageSettings::elmChanged },       { evenPageRightMargin, &PageSettings::ermChanged },
        { spatiumEntry, &PageSettings::spatiumChanged },
    };
    for (const auto& f : fields) {
        // a value counts once typed in full: every change lays out the preview
        // and re-sets the fields, and a half-typed width would clamp the margins
        f.first->setKeyboardTracking(false);
        connect(f.first, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, f.second);
    }
    pageOffsetEntry->setKeyboardTracking(false);
    connect(pageOffsetEntry, QOverload<int>::of(&QSpinBox::valueChanged), this, &PageSettings::pageOffsetChanged);
    connect(buttonApplyToAllParts, &QPushButton::clicked, this, &PageSettings::applyToAllParts);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &PageSettings::buttonBoxClicked);
    // Ties on_resetPageStyleButton_clicked to the child whose object name is resetPageStyleButton.
    // The link exists through the names alone, so renaming one without the other drops it without
    // a compile error.
    QMetaObject::connectSlotsByName(this);
}

PageSettings::~PageSettings()
{
    // the navigator draws the preview until it goes
    _navigator->setScore(nullptr);
    delete _preview;
}

// Stored inches times this factor give the field value, and the slots divide by it to get back:
// 8.5 inches show as 215.9 mm, and 215.9 / 25.4 is 8.5 again.
double PageSettings::unit() const
{
    return _mm ? MM_PER_INCH : 1.0;
}

// Saves on every hide, however the dialog was dismissed; the constructor restores the geometry.
void PageSettings::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    AbstractDialog::hideEvent(event);
}

void PageSettings::retranslate()
{
    retranslateUi(this);
}

// s must not be null. The clone belongs to the dialog and is replaced on each call, so edits that
// were not applied are lost with the old one.
void PageSettings::setScore(Score* s)
{
    _score = s;
    // The navigator lets go of the old preview before it is deleted. On the first call _preview is
    // null and the delete does nothing.
    _navigator->setScore(nullptr);
    delete _preview;
    _preview = s->clone();
    _preview->setLayoutMode(LayoutMode::PAGE);
    _preview->doLayout();
    _navigator->setScore(_preview);
    buttonApplyToAllParts->setEnabled(!s->isMaster());
    updateValues();
    updatePreview();
    // Filling the fields has set the flag although the user has edited nothing, so it is cleared
    // last.
    _changed = false;
}

// Hides QObject::blockSignals and acts on the value fields and the format list, not on the dialog
// itself. Without it, each setValue in updateValues would run a slot that writes half-refreshed
// fields back to the preview.
void PageSettings::blockSignals(bool block)
{
    for (QObject* o : std::initializer_list<QObject*> {
             pageWidth, pageHeight, oddPageTopMargin, oddPageBottomMargin, oddPageLeftMargin, oddPageRightMargin,
             evenPageTopMargin, evenPageBottomMargin, evenPageLeftMargin, evenPageRightMargin, spatiumEntry,
             pageOffsetEntry, pageGroup }) {
        o->blockSignals(block);
    }
}

// max is in the unit shown. Top and bottom margins are not bound to the page width and keep their
// range.
void PageSettings::setMarginsMax(double max)
{
    for (QDoubleSpinBox* f : { oddPageLeftMargin, oddPageRightMargin, evenPageLeftMargin, evenPageRightMargin }) {
        f->setMaximum(max);
    }
}

// Takes everything from the preview's style, so a unit change only needs _mm set before the call.
// Values are rounded to the decimals of the fields, while the style keeps what it holds.
void PageSettings::updateValues()
{
    const CvStyle& st = _preview->style();
    blockSignals(true);

    const QString suffix = _mm ? QStringLiteral("mm") : QStringLiteral("in");
    const double step = _mm ? 1.0 : 0.05;
    for (QDoubleSpinBox* f : { pageWidth, pageHeight, oddPageTopMargin, oddPageBottomMargin, oddPageLeftMargin,
                               oddPageRightMargin, evenPageTopMargin, evenPageBottomMargin, evenPageLeftMargin,
                               evenPageRightMargin, spatiumEntry }) {
        f->setSuffix(suffix);
        f->setSingleStep(step);
    }
    // Replaces the step set in the loop, which is too coarse for a staff space of a few
    // millimetres.
    spatiumEntry->setSingleStep(_mm ? 0.2 : 0.005);

    const double u = unit();
    const double width = st.value(Sid::pageWidth).toDouble();
    const double height = st.value(Sid::pageHeight).toDouble();
    const double printable = st.value(Sid::pagePrintableWidth).toDouble();
    // The maximum has to change before the margins are set, because setValue clamps. Going from
    // inches to millimetres on a page 8.5 inches wide, the old maximum of 8.5 would cut a margin
    // of 15 mm to 8.5.
    setMarginsMax(width * u);
    // The fuzzy match tolerates small differences and accepts either orientation, so a landscape
    // page still finds its format. A size without a match gives the custom entry.
    pageGroup->setCurrentIndex(
        int(QPageSize::id(QSizeF(width, height), QPageSize::Inch, QPageSize::FuzzyOrientationMatch)));

    // Right margins are not stored but follow from the rest: a width of 8.5 inches, a printable
    // width of 7.5 and a left margin of 0.6 leave 0.4 on the right.
    const double oddLeft = st.value(Sid::pageOddLeftMargin).toDouble();
    const double evenLeft = st.value(Sid::pageEvenLeftMargin).toDouble();
    oddPageTopMargin->setValue(st.value(Sid::pageOddTopMargin).toDouble() * u);
    oddPageBottomMargin->setValue(st.value(Sid::pageOddBottomMargin).toDouble() * u);
    oddPageLeftMargin->setValue(oddLeft * u);
    oddPageRightMargin->setValue((width - printable - oddLeft) * u);
    evenPageTopMargin->setValue(st.value(Sid::pageEvenTopMargin).toDouble() * u);
    evenPageBottomMargin->setValue(st.value(Sid::pageEvenBottomMargin).toDouble() * u);
    evenPageLeftMargin->setValue(evenLeft * u);
    evenPageRightMargin->setValue((width - printable - evenLeft) * u);
    pageHeight->setValue(height * u);
    pageWidth->setValue(width * u);
    const double sp = st.value(Sid::spatium).toDouble();
    // The staff space is stored in raster units, not inches, so unit() does not fit here: 36 units
    // are 0.1 inch, shown as 2.54 mm.
    spatiumEntry->setValue(_mm ? sp * MM_PER_INCH / SPATIUM_PER_INCH : sp / SPATIUM_PER_INCH);

    const bool twoSided = st.value(Sid::pageTwosided).toBool();
    for (QDoubleSpinBox* f : { evenPageTopMargin, evenPageBottomMargin, evenPageLeftMargin, evenPageRightMargin }) {
        f->setEnabled(twoSided);
    }
    // The even side margins set above are replaced in both cases. Two-sided pages mirror the odd
    // ones, so odd margins of 20 left and 10 right give 10 left and 20 right; otherwise the even
    // page copies them.
    if (twoSided) {
        evenPageRightMargin->setValue(oddPageLeftMargin->value());
        evenPageLeftMargin->setValue(oddPageRightMargin->value());
    } else {
        evenPageLeftMargin->setValue(oddPageLeftMargin->value());
        evenPageRightMargin->setValue(oddPageRightMargin->value());
    }

    // A square page counts as portrait.
    if (width > height) {
        landscapeButton->setChecked(true);
    } else {
        portraitButton->setChecked(true);
    }
    twosided->setChecked(twoSided);
    // The field shows the number of the first page, which is the offset plus one: offset 0 shows
    // as 1.
    pageOffsetEntry->setValue(_preview->pageNumberOffset() + 1);

    blockSignals(false);
    _changed = true;
}

void PageSettings::updatePreview()
{
    updateValues();
    _preview->doLayout();
    _navigator->layoutChanged();
}

// Puts back the earlier blocking state instead of simply unblocking, so it can also be used while
// the signals are already blocked.
void PageSettings::setQuietly(QDoubleSpinBox* field, double value)
{
    const bool was = field->blockSignals(true);
    field->setValue(value);
    field->blockSignals(was);
}

// width is in inches. The margins come from the odd page fields, so these must hold their new
// values before the call: 210 mm with margins of 10 and 15 mm gives 185 / 25.4, about 7.28 inches.
void PageSettings::setPrintableWidth(double width)
{
    const double u = unit();
    _preview->style().set(Sid::pagePrintableWidth,
                          width - oddPageLeftMargin->value() / u - oddPageRightMargin->value() / u);
}

void PageSettings::setPrintableWidth()
{
    setPrintableWidth(pageWidth->value() / unit());
}

void PageSettings::mmClicked()
{
    _mm = true;
    updateValues();
}

void PageSettings::inchClicked()
{
    _mm = false;
    updateValues();
}

// The margins stay and the printable width takes the difference: a page of 210 by 297 mm with 10
// mm on each side goes from 190 to 277 mm printable.
void PageSettings::orientationClicked()
{
    CvStyle& st = _preview->style();
    const QVariant w = st.value(Sid::pageWidth);
    st.set(Sid::pageWidth, st.value(Sid::pageHeight));
    st.set(Sid::pageHeight, w);
    // the width field still holds the old width
    setPrintableWidth(st.value(Sid::pageWidth).toDouble());
    updatePreview();
}

// The refresh enables or disables the even page fields and fills them again as a mirror or a copy
// of the odd ones.
void PageSettings::twosidedToggled(bool on)
{
    _preview->style().set(Sid::pageTwosided, on);
    updatePreview();
}

// Width and height are taken as the format defines them, so the orientation follows the chosen
// format and not the button checked before.
void PageSettings::pageFormatSelected(int index)
{
    if (index < 0) {
        return;
    }
    const int id = pageGroup->itemData(index).toInt();
    const QSizeF sz = formatSize(QPageSize::PageSizeId(id));
    if (sz.isEmpty()) {
        // the custom entry has no size of its own: the page keeps its size
        updatePreview();
        return;
    }
    CvStyle& st = _preview->style();
    st.set(Sid::pageWidth, sz.width());
    st.set(Sid::pageHeight, sz.height());
    setPrintableWidth(sz.width());
    updatePreview();
}

void PageSettings::pageWidthChanged(double x)
{
    setMarginsMax(x);
    const double u = unit();
    CvStyle& st = _preview->style();
    st.set(Sid::pageWidth, x / u);
    st.set(Sid::pageHeight, pageHeight->value() / u);
    setPrintableWidth();
    updatePreview();
}

// Side margins and printable width depend on the width alone, so they need no update here.
void PageSettings::pageHeightChanged(double x)
{
    const double u = unit();
    CvStyle& st = _preview->style();
    st.set(Sid::pageHeight, x / u);
    st.set(Sid::pageWidth, pageWidth->value() / u);
    updatePreview();
}

void PageSettings::otmChanged(double x)
{
    _preview->style().set(Sid::pageOddTopMargin, x / unit());
    updatePreview();
}

void PageSettings::obmChanged(double x)
{
    _preview->style().set(Sid::pageOddBottomMargin, x / unit());
    updatePreview();
}

void PageSettings::etmChanged(double x)
{
    _preview->style().set(Sid::pageEvenTopMargin, x / unit());
    updatePreview();
}

void PageSettings::ebmChanged(double x)
{
    _preview->style().set(Sid::pageEvenBottomMargin, x / unit());
    updatePreview();
}

// The even page field that follows the odd left margin is the right one when pages are mirrored,
// the left one otherwise. It is set quietly so that its own slot does not answer.
void PageSettings::olmChanged(double x)
{
    setQuietly(twosided->isChecked() ? evenPageRightMargin : evenPageLeftMargin, x);
    _preview->style().set(Sid::pageOddLeftMargin, x / unit());
    setPrintableWidth();
    updatePreview();
}

// The new right margin reaches the style through the printable width, which shrinks as the margin
// grows. On two-sided pages it is also the even left margin, which does have a style value.
void PageSettings::ormChanged(double x)
{
    if (twosided->isChecked()) {
        setQuietly(evenPageLeftMargin, x);
        _preview->style().set(Sid::pageEvenLeftMargin, x / unit());
    } else {
        setQuietly(evenPageRightMargin, x);
    }
    setPrintableWidth();
    updatePreview();
}

// Even page fields are enabled only for two-sided pages, so the mirrored case is the one to
// handle. The odd right field must be set before setPrintableWidth reads it.
void PageSettings::elmChanged(double x)
{
    setQuietly(oddPageRightMargin, x);
    _preview->style().set(Sid::pageEvenLeftMargin, x / unit());
    setPrintableWidth();
    updatePreview();
}

// The even right margin is the odd left one mirrored, and it is stored as that.
void PageSettings::ermChanged(double x)
{
    setQuietly(oddPageLeftMargin, x);
    _preview->style().set(Sid::pageOddLeftMargin, x / unit());
    setPrintableWidth();
    updatePreview();
}

void PageSettings::spatiumChanged(double x)
{
    // Read before the style changes, because spatiumChanged needs both the old and the new value.
    const double oldValue = _preview->spatium();
    const double newValue = _mm ? x * SPATIUM_PER_INCH / MM_PER_INCH : x * SPATIUM_PER_INCH;
    _preview->style().set(Sid::spatium, newValue);
    _preview->spatiumChanged(oldValue, newValue);
    updatePreview();
}

void PageSettings::pageOffsetChanged(int n)
{
    _preview->setPageNumberOffset(n - 1);
    updatePreview();
}

// Resets the preview alone; the score gets the defaults with the next OK or Apply.
void PageSettings::on_resetPageStyleButton_clicked()
{
    // no command is open on the preview: each change is made and dropped
    CvStyle::resetStyles(_preview, pageStyles());
    updatePreview();
}

// The caller must have a command open on _score. The fields are converted back to inches, and the
// right margins go in only through the printable width, by the same formula as in
// setPrintableWidth.
void PageSettings::applyToScore(Score* s)
{
    const double g = 1.0 / unit();
    s->undoChangeStyleVal(Sid::pageWidth, pageWidth->value() * g);
    s->undoChangeStyleVal(Sid::pageHeight, pageHeight->value() * g);
    s->undoChangeStyleVal(Sid::pagePrintableWidth,
                          (pageWidth->value() - oddPageLeftMargin->value() - oddPageRightMargin->value()) * g);
    s->undoChangeStyleVal(Sid::pageEvenTopMargin, evenPageTopMargin->value() * g);
    s->undoChangeStyleVal(Sid::pageEvenBottomMargin, evenPageBottomMargin->value() * g);
    s->undoChangeStyleVal(Sid::pageEvenLeftMargin, evenPageLeftMargin->value() * g);
    s->undoChangeStyleVal(Sid::pageOddTopMargin, oddPageTopMargin->value() * g);
    s->undoChangeStyleVal(Sid::pageOddBottomMargin, oddPageBottomMargin->value() * g);
    s->undoChangeStyleVal(Sid::pageOddLeftMargin, oddPageLeftMargin->value() * g);
    s->undoChangeStyleVal(Sid::pageTwosided, twosided->isChecked());
    s->undoChangeStyleVal(Sid::spatium, spatiumEntry->value() * (_mm ? SPATIUM_PER_INCH / MM_PER_INCH
                                                                       : SPATIUM_PER_INCH));
    s->undoChangePageNumberOffset(pageOffsetEntry->value() - 1);
}

// Clearing the flag keeps OK after Apply from making a second, identical undo step.
void PageSettings::apply()
{
    if (!_changed || !_score) {
        return;
    }
    _score->startCmd();
    applyToScore(_score);
    _score->endCmd(false);
    _changed = false;
}

// One command encloses the whole loop. _score's own style is not written, and an excerpt without a
// part score is skipped.
void PageSettings::applyToAllParts()
{
    if (!_changed || !_score) {
        return;
    }
    _score->startCmd();
    for (Excerpt* e : _score->excerpts()) {
        if (Score* part = e->partScore()) {
            applyToScore(part);
        }
    }
    _score->endCmd(false);
    _changed = false;
}

// Decides by role, not by button or text. Cancel needs no undo, since the edits so far went to the
// preview alone.
void PageSettings::buttonBoxClicked(QAbstractButton* button)
{
    switch (buttonBox->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
        apply();
        close();
        break;
    case QDialogButtonBox::RejectRole:
        close();
        break;
    case QDialogButtonBox::ApplyRole:
        apply();
        break;
    default:
        break;
    }
}

}  // namespace Cv
