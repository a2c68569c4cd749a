/*
 * Shows and edits a note together with its chord and leading space, and lets the user jump to the
 * parts attached to them. The constructor fills the notehead lists, maps the rows to properties
 * and connects the buttons. On each load setElement enables the buttons whose target exists, lets
 * the base class load the values, and then locks rows according to what was loaded. A click asks
 * note() for the current note again and passes the part to selectOnly.
 */
#include "inspectornote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "notes/beam.h"
#include "notes/chord.h"
#include "notes/hook.h"
#include "inspector/inspector.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "notes/notehead.h"
#include "inspector/offsetselect.h"
#include "inspector/resetbutton.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "notes/tuplet.h"

namespace Cv {

namespace {

// The beam of the chord as the user sees it: none where the chord's
// measure draws the staff without stems.
Beam* shownBeam(const Chord* chord)
{
    const Measure* m = chord->measure();
    // A chord without a measure skips this test and keeps its beam.
    if (m && m->stemless(chord->staffIdx())) {
        return nullptr;
    }
    return chord->beam();
}

void fillHeads(QComboBox* cb, const std::vector<int>& values, QString (*name)(int))
{
    // The value goes in as item data, because the position in the list need not equal it.
    for (int v : values) {
        cb->addItem(name(v), v);
    }
}

}  // namespace

InspectorNote::InspectorNote(QWidget* parent) : InspectorElementBase(parent)
{
    s.setupUi(addWidget());
    c.setupUi(addWidget());
    n.setupUi(addWidget());
    c.offset->showRaster(true);

    // the items carry the values, in the order users look for them
    std::vector<int> schemes;
    // The schemes have to stay in this order, since noteHeadSchemeChanged works out the scheme
    // from the index.
    for (int i = int(NoteHead::Scheme::HEAD_AUTO); i < int(NoteHead::Scheme::HEAD_SCHEMES); ++i) {
        schemes.push_back(i);
    }
    fillHeads(n.noteHeadScheme, schemes, [](int v) { return NoteHead::scheme2userName(NoteHead::Scheme(v)); });
    std::vector<int> groups;
    for (int i = 0; i <= int(NoteHead::Group::HEAD_LARGE_ARROW); ++i) {
        groups.push_back(i);
    }
    using G = NoteHead::Group;
    // Groups after HEAD_LARGE_ARROW are offered only if named here; naming one from the loop above
    // would list it twice.
    for (G g : { G::HEAD_SLASH, G::HEAD_BREVIS_ALT, G::HEAD_DO, G::HEAD_RE, G::HEAD_MI, G::HEAD_FA, G::HEAD_SOL,
                 G::HEAD_LA, G::HEAD_TI }) {
        groups.push_back(int(g));
    }
    fillHeads(n.noteHeadGroup, groups, [](int v) { return NoteHead::group2userName(NoteHead::Group(v)); });
    std::vector<int> types;
    for (int i = int(NoteHead::Type::HEAD_AUTO); i < int(NoteHead::Type::HEAD_TYPES); ++i) {
        types.push_back(i);
    }
    fillHeads(n.noteHeadType, types, [](int v) { return NoteHead::type2userName(NoteHead::Type(v)); });

    // The number after the property separates rows that share one: SMALL is listed with 0 for the
    // note and with 1 for the chord.
    const std::vector<InspectorItem> il = {
        { Pid::SMALL, 0, n.small, n.resetSmall },
        { Pid::HEAD_SCHEME, 0, n.noteHeadScheme, n.resetNoteHeadScheme },
        { Pid::HEAD_GROUP, 0, n.noteHeadGroup, n.resetNoteHeadGroup },
        { Pid::HEAD_TYPE, 0, n.noteHeadType, n.resetNoteHeadType },
        { Pid::MIRROR, 0, n.mirrorHead, n.resetMirrorHead },
        { Pid::PLAY, 0, n.play, n.resetPlay },
        { Pid::TUNING, 0, n.tuning, n.resetTuning },
        { Pid::VELO_TYPE, 0, n.velocityType, n.resetVelocityType },
        { Pid::VELO_OFFSET, 0, n.velocity, n.resetVelocity },
        { Pid::FIXED, 0, n.fixed, n.resetFixed },
        { Pid::FIXED_LINE, 0, n.fixedLine, n.resetFixedLine },
        { Pid::OFFSET, 1, c.offset, c.resetOffset },
        { Pid::SMALL, 1, c.small, c.resetSmall },
        { Pid::NO_STEM, 1, c.stemless, c.resetStemless },
        { Pid::STEM_DIRECTION, 1, c.stemDirection, c.resetStemDirection },
        { Pid::LEADING_SPACE, 2, s.leadingSpace, s.resetLeadingSpace },
    };
    const std::vector<InspectorPanel> ppList = {
        { s.title, s.panel },
        { c.title, c.panel },
        { n.title, n.panel },
    };
    mapSignals(il, ppList);

    // after the framework's own connection: the scheme is stored first
    connect(n.noteHeadScheme, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InspectorNote::noteHeadSchemeChanged);
    connect(n.dot1, &QToolButton::clicked, this, &InspectorNote::dot1Clicked);
    connect(n.dot2, &QToolButton::clicked, this, &InspectorNote::dot2Clicked);
    connect(n.dot3, &QToolButton::clicked, this, &InspectorNote::dot3Clicked);
    connect(n.dot4, &QToolButton::clicked, this, &InspectorNote::dot4Clicked);
    connect(n.hook, &QToolButton::clicked, this, &InspectorNote::hookClicked);
    connect(n.stem, &QToolButton::clicked, this, &InspectorNote::stemClicked);
    connect(n.beam, &QToolButton::clicked, this, &InspectorNote::beamClicked);
    connect(n.tuplet, &QToolButton::clicked, this, &InspectorNote::tupletClicked);
}

Note* InspectorNote::note() const
{
    // The type check makes the cast valid; callers get null for no element or another type and
    // have to test for it.
    Element* e = inspector->element();
    return e && e->type() == ElementType::NOTE ? static_cast<Note*>(e) : nullptr;
}

void InspectorNote::setElement()
{
    Note* note = this->note();
    if (!note) {
        InspectorElementBase::setElement();
        return;
    }
    const Chord* chord = note->chord();
    // With two dots, dot1 and dot2 are enabled and dot3 and dot4 are not.
    const int dots = int(note->dots().size());
    n.dot1->setEnabled(dots >= 1);
    n.dot2->setEnabled(dots >= 2);
    n.dot3->setEnabled(dots >= 3);
    n.dot4->setEnabled(dots >= 4);
    n.stem->setEnabled(chord->stem());
    n.hook->setEnabled(chord->hook());
    // Uses the same test as beamClicked, so the button is not enabled for a beam that a stemless
    // staff hides.
    n.beam->setEnabled(shownBeam(chord));
    n.tuplet->setEnabled(chord->tuplet());

    InspectorElementBase::setElement();

    const StaffType* st = note->staffType();
    // Staves outside the standard group lock the scheme and group rows; a missing staff type
    // counts as standard.
    if (st && st->group() != StaffGroup::STANDARD) {
        for (QWidget* w : std::initializer_list<QWidget*>{ n.noteHeadScheme, n.resetNoteHeadScheme, n.noteHeadGroup,
                                                           n.resetNoteHeadGroup }) {
            w->setEnabled(false);
        }
    } else {
        // Called directly, because loading the same index again sends no change signal.
        noteHeadSchemeChanged(n.noteHeadScheme->currentIndex());
    }

    const bool normal = chord->noteType() == NoteType::NORMAL;
    s.leadingSpace->setEnabled(normal);
    // Only a value other than 0.0 can be reset: on a normal chord 0.5 enables the button and 0.0
    // does not.
    s.resetLeadingSpace->setEnabled(normal && s.leadingSpace->value() != 0.0);

    if (!n.fixed->isChecked()) {
        n.fixedLine->setEnabled(false);
    }
    if (!n.play->isChecked()) {
        n.playWidget->setVisible(false);
    }
}

void InspectorNote::noteHeadSchemeChanged(int index)
{
    const Note* note = this->note();
    if (!note) {
        return;
    }
    // Index 1 is scheme 0, index 2 is scheme 1 and so on; index 0 follows the staff type instead.
    int scheme = index - 1;
    if (index == 0) {
        const StaffType* st = note->staffType();
        // Without a staff type the normal scheme is taken, which leaves the group row open.
        scheme = st ? st->noteHeadScheme() : int(NoteHead::Scheme::HEAD_NORMAL);
    }
    if (scheme != int(NoteHead::Scheme::HEAD_NORMAL)) {
        n.noteHeadGroup->setEnabled(false);
        n.resetNoteHeadGroup->setEnabled(false);
    } else {
        n.noteHeadGroup->setEnabled(true);
        n.resetNoteHeadGroup->setEnabled(note->headGroup() != NoteHead::Group::HEAD_NORMAL);
    }
}

void InspectorNote::dotClicked(int index)
{
    const Note* note = this->note();
    // index counts from 0. The note may have lost dots since the buttons were enabled: with two
    // dots left, index 2 stops here.
    if (!note || index >= int(note->dots().size())) {
        return;
    }
    selectOnly(note->dots()[size_t(index)]);
}

void InspectorNote::stemClicked()
{
    if (const Note* note = this->note()) {
        selectOnly(note->chord()->stem());
    }
}

void InspectorNote::hookClicked()
{
    if (const Note* note = this->note()) {
        selectOnly(note->chord()->hook());
    }
}

void InspectorNote::beamClicked()
{
    if (const Note* note = this->note()) {
        selectOnly(shownBeam(note->chord()));
    }
}

void InspectorNote::tupletClicked()
{
    // With no element or one of another type shown, note() is null and the click does nothing.
    if (const Note* note = this->note()) {
        selectOnly(note->chord()->tuplet());
    }
}

}  // namespace Cv
