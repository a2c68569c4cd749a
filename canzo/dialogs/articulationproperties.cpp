/*
 * Offers an articulation's direction and anchor for editing and lists the channels and MIDI
 * actions of its instrument. The constructor fills the form from the articulation; accepting the
 * dialog runs saveValues(), which records a property change for each of the two values that
 * differs. A combo box index is cast to and from the enum value, so the item order in the form and
 * the enums must agree. saveValues() does not read the two lists.
 */
#include "articulationproperties.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>

#include "marks/articulation.h"
#include "instruments/channel.h"
#include "notes/chordrest.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "undo/undo.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// A row of a name from the instrument list, shown translated; the
// untranslated name is the row's data.
void addNameRow(QListWidget* list, const QString& name)
{
    auto* item = new QListWidgetItem(QCoreApplication::translate("InstrumentsXML", name.toUtf8().constData()), list);
    item->setData(Qt::UserRole, name);
}

}  // namespace

ArticulationProperties::ArticulationProperties(Articulation* a, QWidget* parent)
    : QDialog(parent), _articulation(a)
{
    setObjectName("ArticulationProperties");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* cr = static_cast<ChordRest*>(a->chordRest());
    Staff* staff = a->staff();
    // Without a chord or rest, a staff and a part there is no instrument to ask, and both lists
    // stay empty.
    if (cr && staff && staff->part()) {
        // A part can change its instrument along the score, so the instrument is looked up at the
        // tick of the chord or rest.
        const Fraction tick = cr->segment() ? cr->segment()->tick() : cr->tick();
        if (const Instrument* instrument = staff->part()->instrument(tick)) {
            for (const Channel* c : instrument->channel()) {
                // A channel without a name is listed under the default name, so that its row is
                // not blank.
                addNameRow(channelList, c->name().isEmpty() ? QString::fromLatin1(Channel::DEFAULT_NAME) : c->name());
            }
            for (const NamedEventList& action : instrument->midiActions()) {
                addNameRow(midiActionList, action.name);
            }
        }
    }
    direction->setCurrentIndex(int(a->direction()));
    anchor->setCurrentIndex(int(a->anchor()));

    connect(this, &QDialog::accepted, this, &ArticulationProperties::saveValues);
    WindowGeometry::restore(this);
}

void ArticulationProperties::saveValues()
{
    Score* score = _articulation->score();
    // OK without an edit records nothing. If the articulation has direction 0 and the item at
    // index 2 is chosen, 2 differs from 0 and Direction(2) is recorded.
    if (direction->currentIndex() != int(_articulation->direction())) {
        score->undo(new ChangeProperty(_articulation, Pid::DIRECTION,
                                       QVariant::fromValue(Direction(direction->currentIndex())),
                                       PropertyFlags::NOSTYLE));
    }
    if (anchor->currentIndex() != int(_articulation->anchor())) {
        score->undo(new ChangeProperty(_articulation, Pid::ARTICULATION_ANCHOR, anchor->currentIndex(),
                                       PropertyFlags::NOSTYLE));
    }
}

void ArticulationProperties::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
