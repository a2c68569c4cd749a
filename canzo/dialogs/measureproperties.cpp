/*
 * Steps through the measures of a score and writes the edited values into the shown one.
 * setMeasure() fills the controls and selects the measure; the two goto slots call it for the
 * neighbour found by getNextMeasure() or getPrevMeasure(). apply() reads the controls back,
 * largely through the public getters, and passes the values on to the measure and its score. Both
 * directions share _measure, which must match what the controls show. Stepping does not apply
 * anything: edits not yet applied are overwritten by the next measure's values.
 */
#include "measureproperties.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "appglobals.h"
#include "mainwindow.h"
#include "icons.h"
#include "model/measure.h"
#include "model/score.h"
#include "timeline/timeline.h"
#include "undo/measurecommands.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// The denominators the length box offers; the item of a power of two is its exponent.
constexpr int standardDenominators = 7;

// Setting the flags outright drops the default ones, so the cell can be neither edited nor
// selected and only its check box reacts. Without ItemIsEnabled the box is shown but cannot be
// toggled.
QTableWidgetItem* flagItem(const QString& text, bool checked, bool enabled)
{
    auto item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
    if (enabled) {
        flags |= Qt::ItemIsEnabled;
    }
    item->setFlags(flags);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

}  // namespace

// Follows nextMeasureMM() past each measure with a positive mmRestCount(). A null measure, or
// running out of measures, gives null.
Measure* getNextMeasure(Measure* m)
{
    Measure* n = m ? m->nextMeasureMM() : nullptr;
    while (n && n->mmRestCount() > 0) {
        n = n->nextMeasureMM();
    }
    return n;
}

// Mirrors getNextMeasure() in the other direction, with null when nothing is left in front.
Measure* getPrevMeasure(Measure* m)
{
    Measure* p = m ? m->prevMeasureMM() : nullptr;
    while (p && p->mmRestCount() > 0) {
        p = p->prevMeasureMM();
    }
    return p;
}

// m must not be null, as setMeasure() and the button states read it directly. setupUi() has to run
// before setMeasure() because it creates the controls.
MeasureProperties::MeasureProperties(Measure* m, QWidget* parent) : QDialog(parent)
{
    setObjectName("MeasureProperties");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMeasure(m);
    staves->verticalHeader()->hide();
    connect(buttonBox, &QDialogButtonBox::clicked, this, &MeasureProperties::bboxClicked);
    connect(nextButton, &QToolButton::clicked, this, &MeasureProperties::gotoNextMeasure);
    connect(previousButton, &QToolButton::clicked, this, &MeasureProperties::gotoPreviousMeasure);
    if (QIcon* icon = icons[int(Icons::goPrevious)]) {
        previousButton->setIcon(*icon);
    }
    if (QIcon* icon = icons[int(Icons::goNext)]) {
        nextButton->setIcon(*icon);
    }
    nextButton->setEnabled(m->nextMeasure() != nullptr);
    previousButton->setEnabled(m->prevMeasure() != nullptr);
    // A QHBoxLayout is mirrored in right-to-left layouts. Putting the next button first there
    // keeps it to the right of the previous button on the screen.
    if (qApp->layoutDirection() == Qt::RightToLeft) {
        navigation->removeWidget(nextButton);
        navigation->insertWidget(0, nextButton);
    }
    WindowGeometry::restore(this);
}

void MeasureProperties::setMeasure(Measure* m)
{
    _measure = m;
    setWindowTitle(tr("Measure Properties for Measure %1").arg(m->no() + 1));
    Score* score = m->score();
    score->deselectAll();
    score->select(m, SelectType::ADD, 0);

    const Fraction actual = m->ticks();
    actualZ->setValue(actual.numerator());
    // a denominator the list lacks is shown as it is, so that an unchanged
    // length stays unchanged
    while (actualN->count() > standardDenominators) {
        actualN->removeItem(actualN->count() - 1);
    }
    // For a length of 5/128, no item reads 128, so one is appended at index 7 and selected. The
    // loop above removes it again when another measure is shown.
    const QString den = QString::number(actual.denominator());
    int idx = actualN->findText(den, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (idx < 0) {
        actualN->addItem(den);
        idx = actualN->count() - 1;
    }
    actualN->setCurrentIndex(idx);

    const Fraction nominal = m->timesig();
    nominalZ->setText(QString::number(nominal.numerator()));
    nominalN->setText(QString::number(nominal.denominator()));

    irregular->setChecked(m->irregular());
    breakMultiMeasureRest->setChecked(m->breakMultiMeasureRest());
    // Filled in without an end repeat too: apply() writes the count for whichever measure is
    // shown, so the hidden box must not keep the previous measure's number.
    count->setValue(m->repeatCount());
    const bool repeatEnd = m->repeatEnd();
    count->setEnabled(repeatEnd);
    count->setVisible(repeatEnd);
    labelCount->setVisible(repeatEnd);
    layoutStretch->setValue(m->userStretch());
    measureNumberMode->setCurrentIndex(m->measureNumberMode());
    measureNumberOffset->setValue(m->noOffset());

    const int rows = score->nstaves();
    staves->setRowCount(rows);
    staves->setColumnCount(3);
    for (int i = 0; i < rows; ++i) {
        auto number = new QTableWidgetItem(QString("%1").arg(i + 1));
        staves->setItem(i, 0, number);
        // With a single staff this box is disabled, so the only staff cannot be hidden here. Row i
        // belongs to staff i, which visible() and stemless() rely on.
        staves->setItem(i, 1, flagItem(tr("visible"), m->visible(i), rows > 1));
        staves->setItem(i, 2, flagItem(tr("stemless"), m->stemless(i), true));
    }
}

void MeasureProperties::updateNavigation()
{
    nextButton->setEnabled(getNextMeasure(_measure) != nullptr);
    previousButton->setEnabled(getPrevMeasure(_measure) != nullptr);
}

// updateNavigation() has to follow setMeasure(), since it looks for the neighbours of the new
// _measure. Without a next measure the shown one stays.
void MeasureProperties::gotoNextMeasure()
{
    if (Measure* m = getNextMeasure(_measure)) {
        setMeasure(m);
    }
    updateNavigation();
    _measure->score()->update();
}

void MeasureProperties::gotoPreviousMeasure()
{
    if (Measure* m = getPrevMeasure(_measure)) {
        setMeasure(m);
    }
    updateNavigation();
    _measure->score()->update();
}

// The check box is the only source, so this tells what the user has set and not yet what the
// measure holds. A staff without a row reads as false.
bool MeasureProperties::visible(int staffIdx) const
{
    QTableWidgetItem* item = staves->item(staffIdx, 1);
    return item && item->checkState() == Qt::Checked;
}

bool MeasureProperties::stemless(int staffIdx) const
{
    QTableWidgetItem* item = staves->item(staffIdx, 2);
    return item && item->checkState() == Qt::Checked;
}

// The items' texts are the denominators: powers of two and perhaps the
// measure's own one.
Fraction MeasureProperties::len() const
{
    bool ok = false;
    int den = actualN->currentText().toInt(&ok);
    if (!ok || den <= 0) {
        // Used when the text is not a positive number: the index then serves as the exponent.
        // Index 3 gives 1 << 3 = 8, and no selection, -1, is clamped to 0 and gives 1.
        den = 1 << std::max(0, std::min(actualN->currentIndex(), standardDenominators - 1));
    }
    return Fraction(actualZ->value(), den);
}

bool MeasureProperties::isIrregular() const
{
    return irregular->isChecked();
}

int MeasureProperties::repeatCount() const
{
    return count->value();
}

void MeasureProperties::apply()
{
    Measure* m = _measure;
    Score* score = m->score();

    bool staffFlagsChanged = false;
    for (int i = 0; i < score->nstaves(); ++i) {
        const bool v = visible(i);
        const bool s = stemless(i);
        // A staff with a difference gets one command that carries both flags, even if just one of
        // them changed; unchanged staves get none.
        if (v != m->visible(i) || s != m->stemless(i)) {
            score->undo(new ChangeMStaffProperties(m, i, v, s));
            staffFlagsChanged = true;
        }
    }

    m->undoChangeProperty(Pid::END_REPEAT, repeatCount());
    m->undoChangeProperty(Pid::BREAK_MULTI_MEASURE_REST, breakMultiMeasureRest->isChecked());
    m->undoChangeProperty(Pid::STRETCH, layoutStretch->value());
    m->undoChangeProperty(Pid::MEASURE_NUMBER_MODE, measureNumberMode->currentIndex());
    m->undoChangeProperty(Pid::NO_OFFSET, measureNumberOffset->value());
    m->undoChangeProperty(Pid::IRREGULAR, isIrregular());

    // compared by value: 6/8 and 3/4 are the same length
    const Fraction length = len();
    if (length != m->ticks()) {
        m->adjustToLen(length, true);
    }
    // Asked for once after all staves are done, however many of them changed.
    if (staffFlagsChanged) {
        m->triggerLayout();
    }

    score->select(m, SelectType::SINGLE, 0);
    score->update();
    // The application object and its timeline may both be absent; the measure has been changed all
    // the same.
    if (canzo) {
        if (Timeline* t = mainWindowTimeline()) {
            t->updateGrid(0, -1);
        }
    }
}

// setupUi() also connects the box's accepted and rejected signals to accept() and reject(), which
// write nothing into the measure. The values are written only from here, for OK and Apply.
void MeasureProperties::bboxClicked(QAbstractButton* button)
{
    switch (buttonBox->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
        apply();
        close();
        break;
    case QDialogButtonBox::ApplyRole:
        apply();
        break;
    case QDialogButtonBox::RejectRole:
        close();
        break;
    default:
        break;
    }
}

// Runs for the buttons and for the window's own close control, so the geometry is saved either
// way.
void MeasureProperties::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
