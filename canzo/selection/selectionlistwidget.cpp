/*
 * Fills a list with the selection filter's check boxes and keeps their names translated. A row's
 * position links its name to its filter bit, so the name table, the stored bits and the code that
 * reads the rows must agree on the order. The widget doesn't touch a filter itself; its owner
 * reacts to item changes.
 */
#include "selectionlistwidget.h"

#include <iterator>

#include <QCoreApplication>

namespace Cv {

namespace {

// Row n stands for bit n - 1, so a name inserted in the middle shifts the bits of all rows after
// it. The macro only marks the names for translation; retranslate() looks them up.
const char* const selectionFilterRowNames[] = {
    QT_TRANSLATE_NOOP("selectionfilter", "All"),
    QT_TRANSLATE_NOOP("selectionfilter", "Voice 1"),
    QT_TRANSLATE_NOOP("selectionfilter", "Voice 2"),
    QT_TRANSLATE_NOOP("selectionfilter", "Voice 3"),
    QT_TRANSLATE_NOOP("selectionfilter", "Voice 4"),
    QT_TRANSLATE_NOOP("selectionfilter", "Dynamics"),
    QT_TRANSLATE_NOOP("selectionfilter", "Hairpins"),
    QT_TRANSLATE_NOOP("selectionfilter", "Fingerings"),
    QT_TRANSLATE_NOOP("selectionfilter", "Lyrics"),
    QT_TRANSLATE_NOOP("selectionfilter", "Chord Symbols"),
    QT_TRANSLATE_NOOP("selectionfilter", "Other Text"),
    QT_TRANSLATE_NOOP("selectionfilter", "Articulations"),
    QT_TRANSLATE_NOOP("selectionfilter", "Ornaments"),
    QT_TRANSLATE_NOOP("selectionfilter", "Slurs"),
    QT_TRANSLATE_NOOP("selectionfilter", "Figured Bass"),
    QT_TRANSLATE_NOOP("selectionfilter", "Ottavas"),
    QT_TRANSLATE_NOOP("selectionfilter", "Pedal Lines"),
    QT_TRANSLATE_NOOP("selectionfilter", "Other Lines"),
    QT_TRANSLATE_NOOP("selectionfilter", "Arpeggios"),
    QT_TRANSLATE_NOOP("selectionfilter", "Glissandi"),
    QT_TRANSLATE_NOOP("selectionfilter", "Fretboard Diagrams"),
    QT_TRANSLATE_NOOP("selectionfilter", "Breath Marks"),
    QT_TRANSLATE_NOOP("selectionfilter", "Tremolos"),
    QT_TRANSLATE_NOOP("selectionfilter", "Grace Notes"),
};

}  // namespace

SelectionListWidget::SelectionListWidget(QWidget* parent) : QListWidget(parent)
{
    setAccessibleName(tr("Selection filter"));
    setAccessibleDescription(tr("Use Tab and Backtab (Shift+Tab) to move through the check boxes"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::TabFocus);
    setTabKeyNavigation(true);
    const int rows = int(std::size(selectionFilterRowNames));
    for (int row = 0; row < rows; ++row) {
        auto item = new QListWidgetItem;
        // "Dynamics" in row 5 gets 1 << 4 = 16, and the last of the 24 rows gets 1 << 22. "All"
        // gets -1, which no single bit equals.
        item->setData(Qt::UserRole, QVariant(row == 0 ? -1 : 1 << (row - 1)));
        // An item shows a check box only once it has a check state.
        item->setCheckState(Qt::Unchecked);
        addItem(item);
    }
    retranslate();
}

void SelectionListWidget::retranslate()
{
    for (int row = 0; row < count(); ++row) {
        const QString name = QCoreApplication::translate("selectionfilter", selectionFilterRowNames[row]);
        QListWidgetItem* i = item(row);
        i->setData(Qt::DisplayRole, name);
        i->setData(Qt::AccessibleTextRole, name);
    }
}

// Keyboard focus enters at "All", wherever the current row was before.
void SelectionListWidget::focusInEvent(QFocusEvent* event)
{
    setCurrentRow(0);
    QListWidget::focusInEvent(event);
}

}  // namespace Cv
