/*
 * Ties the rows of a staff type change to its properties and adapts the key signature row to the
 * selection. The constructor creates the widgets, lists the rows and fills the notehead scheme box
 * before the signals are mapped. setElement lets the base class do its work, then goes through the
 * selected elements to lock the key signature row for tablature.
 */
#include "inspectorstafftypechange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "colorlabel.h"
#include "inspector/inspector.h"
#include "notes/notehead.h"
#include "inspector/resetbutton.h"
#include "style/stafftype.h"
#include "marks/stafftypechange.h"

namespace Cv {

InspectorStaffTypeChange::InspectorStaffTypeChange(QWidget* parent) : InspectorBase(parent)
{
    sl.setupUi(addWidget());
    itemList = {
        { Pid::STAFF_YOFFSET, 0, sl.yoffset, sl.resetYoffset },
        { Pid::SMALL, 0, sl.small, sl.resetSmall },
        { Pid::MAG, 0, sl.scale, sl.resetScale },
        { Pid::LINES, 0, sl.lines, sl.resetLines },
        { Pid::STEP_OFFSET, 0, sl.stepOffset, sl.resetStepOffset },
        { Pid::LINE_DISTANCE, 0, sl.lineDistance, sl.resetLineDistance },
        { Pid::STAFF_SHOW_BARLINES, 0, sl.showBarlines, sl.resetShowBarlines },
        { Pid::STAFF_SHOW_LEDGERLINES, 0, sl.showLedgerlines, sl.resetShowLedgerlines },
        { Pid::STAFF_STEMLESS, 0, sl.stemless, sl.resetStemless },
        { Pid::HEAD_SCHEME, 0, sl.noteheadScheme, sl.resetNoteheadScheme },
        { Pid::STAFF_GEN_CLEF, 0, sl.genClefs, sl.resetGenClefs },
        { Pid::STAFF_GEN_TIMESIG, 0, sl.genTimesig, sl.resetGenTimesig },
        { Pid::STAFF_GEN_KEYSIG, 0, sl.genKeysig, sl.resetGenKeysig },
        { Pid::STAFF_INVISIBLE, 0, sl.invisible, sl.resetInvisible },
        { Pid::STAFF_COLOR, 0, sl.color, sl.resetColor },
    };
    panelList = { { sl.title, sl.panel } };

    // the schemes by number; the automatic scheme has no item
    sl.noteheadScheme->clear();
    // Both ends are included, and the enumerators between them have to be consecutive. The number
    // is stored as item data, so an item is identified by its scheme and not by its position.
    for (int i = int(NoteHead::Scheme::HEAD_NORMAL); i <= int(NoteHead::Scheme::HEAD_SHAPE_NOTE_7_WALKER); ++i) {
        sl.noteheadScheme->addItem(NoteHead::scheme2userName(NoteHead::Scheme(i)), i);
    }
    // Comes after the box is filled, because adding the first item already changes the current
    // index and emits a signal.
    mapSignals();
}

void InspectorStaffTypeChange::setElement()
{
    // Runs first, so that the locking below has the last word on the row's state.
    InspectorBase::setElement();
    bool hasTab = false;
    bool hasNonTab = false;
    for (Element* e : inspector->el()) {
        if (e->type() != ElementType::STAFF_TYPE_CHANGE) {
            continue;
        }
        const StaffType* st = static_cast<StaffTypeChange*>(e)->staffType();
        // One tablature change is enough to lock the row. A change without a staff type counts as
        // non-tablature.
        if (st && st->group() == StaffGroup::TAB) {
            sl.genKeysig->setEnabled(false);
            sl.resetGenKeysig->setEnabled(false);
            hasTab = true;
        } else {
            hasNonTab = true;
        }
    }
    // In a mixed selection, such as one tablature and one standard change, the row is locked but
    // its check mark stays as loaded.
    if (hasTab && !hasNonTab) {
        // shown off, but not written: selecting a change does not edit the score
        const QSignalBlocker blocker(sl.genKeysig);
        sl.genKeysig->setChecked(false);
    }
}

}  // namespace Cv
