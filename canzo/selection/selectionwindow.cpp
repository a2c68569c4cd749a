/*
 * Connects the check boxes to the selection filter of the current score, in both directions.
 * updateFilteredElements() copies the filter into the boxes, and changeCheckbox() writes a changed
 * box back, then refreshes the boxes so that "All" agrees with the rest. The score is borrowed and
 * may be null, in which case neither does anything.
 */
#include "selectionwindow.h"

#include <QCloseEvent>

#include "appglobals.h"
#include "model/score.h"
#include "scoreview/scoreaccessibility.h"
#include "edit/selection.h"
#include "edit/selectionfilter.h"
#include "selectionlistwidget.h"

namespace Cv {

namespace {

// Must equal the number of list rows without "All", or ticking "All" would miss filter bits or set
// extra ones.
constexpr int selectionFilterBits = 23;

}  // namespace

SelectionWindow::SelectionWindow(QWidget* parent, Score* score) : QDockWidget(parent), _score(score)
{
    setObjectName("SelectionWindow");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    _listWidget = new SelectionListWidget(this);
    setWidget(_listWidget);
    // Filled before the connection is made, so the initial states don't come back as user changes.
    updateFilteredElements();
    connect(_listWidget, &QListWidget::itemChanged, this, &SelectionWindow::changeCheckbox);
    retranslate();
}

void SelectionWindow::retranslate()
{
    setWindowTitle(tr("Selection Filter"));
    _listWidget->retranslate();
}

void SelectionWindow::setScore(Score* s)
{
    _score = s;
    updateFilteredElements();
}

void SelectionWindow::updateFilteredElements()
{
    if (!_score) {
        return;
    }
    const int filter = _score->selectionFilter().filtered();
    // Without the block, setCheckState() would emit itemChanged and call changeCheckbox(), which
    // would write to the filter while it is being shown.
    const bool blocked = _listWidget->blockSignals(true);
    bool all = true;
    bool none = true;
    for (int row = 1; row < _listWidget->count(); ++row) {
        QListWidgetItem* item = _listWidget->item(row);
        const Qt::CheckState state = filter & (1 << (row - 1)) ? Qt::Checked : Qt::Unchecked;
        if (state == Qt::Checked) {
            none = false;
        } else {
            all = false;
        }
        if (item->checkState() != state) {
            item->setCheckState(state);
        }
    }
    // With every bit set "All" is checked, with none it is unchecked, and a mix such as 5 of 23
    // shows it as partial.
    const Qt::CheckState allState = all ? Qt::Checked : (none ? Qt::Unchecked : Qt::PartiallyChecked);
    if (_listWidget->item(0)->checkState() != allState) {
        _listWidget->item(0)->setCheckState(allState);
    }
    _listWidget->blockSignals(blocked);
}

void SelectionWindow::changeCheckbox(QListWidgetItem* item)
{
    if (!_score) {
        return;
    }
    const int type = item->data(Qt::UserRole).toInt();
    const bool on = item->checkState() == Qt::Checked;
    SelectionFilter& filter = _score->selectionFilter();
    // A positive value is one filter bit. "All" holds -1 and gives every bit its own new state.
    if (type > 0) {
        filter.setFiltered(SelectionFilterType(type), on);
    } else {
        for (int bit = 0; bit < selectionFilterBits; ++bit) {
            filter.setFiltered(SelectionFilterType(1 << bit), on);
        }
    }
    _score->startCmd();
    // A range selection's element list depends on the filter, so it is rebuilt after the change.
    if (_score->selection().isRange()) {
        _score->selection().updateSelectedElements();
    }
    updateFilteredElements();
    _score->setUpdateAll();
    _score->endCmd();
    if (ScoreAccessibility* a = ScoreAccessibility::instance()) {
        a->updateAccessibilityInfo();
    }
}

QSize SelectionWindow::sizeHint() const
{
    // A scaling of 1.5 gives a square of 255.
    const int side = int(170 * guiScaling);
    return QSize(side, side);
}

void SelectionWindow::closeEvent(QCloseEvent* event)
{
    emit closed(false);
    QWidget::closeEvent(event);
}

void SelectionWindow::hideEvent(QHideEvent* event)
{
    QDockWidget::hideEvent(event);
}

void SelectionWindow::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

}  // namespace Cv
