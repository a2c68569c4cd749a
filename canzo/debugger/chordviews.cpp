// The debugger's views of chords, rests, notes, stems and accidentals. The
// chord view is the one view whose controls edit the score: each edit is
// one undoable command, and filling the view never runs them.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QLabel>

#include "notes/accidental.h"
#include "accidentalview.h"
#include "marks/arpeggio.h"
#include "notes/beam.h"
#include "changechordup.h"
#include "notes/chord.h"
#include "chorddebug.h"
#include "debugforms.h"
#include "notes/hook.h"
#include "notes/ledgerline.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "notes/noteevent.h"
#include "core/property.h"
#include "notes/rest.h"
#include "restview.h"
#include "model/score.h"
#include "shownotewidget.h"
#include "notes/stem.h"
#include "notes/stemslash.h"
#include "stemview.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"

namespace Cv {

namespace chordviews {

// The lists hold the related elements that exist, in the container's order.
template<class Container>
void fillList(QListWidget* list, const Container& elements)
{
    // Views are filled again and again, so the entries of the element shown before must go first.
    list->clear();
    for (const auto* e : elements) {
        // Null entries are skipped, so a row need not match the container's index: of A, null and
        // B, B lands in row 1.
        if (e) {
            DebugForm::addAddressEntry(list, e);
        }
    }
}

// Used by both the chord and the rest view. fillChordRest selects an entry by the mode's number,
// and ChordDebug::beamModeChanged sends the chosen index back as the new mode, so a reordered or
// inserted entry would change both what is shown and what is written.
void addBeamModes(QComboBox* box)
{
    // the entry's index is the mode's value
    box->addItems({ "auto", "beam begin", "beam mid", "beam end", "no beam", "begin 1/32", "begin 1/64" });
}

// The chord-rest form as both views show it; the rest view's attributes stay empty.
void fillChordRest(ChordRestBaseForm& f, ChordRest* cr)
{
    f.tick->setText(cr->tick().print());
    f.ticks->setText(cr->actualTicks().print());
    // A jump button is enabled only when it has a target, which the click slots of the views do
    // not test themselves.
    f.beamButton->setEnabled(cr->beam() != nullptr);
    f.tupletButton->setEnabled(cr->tuplet() != nullptr);
    {
        // setChecked emits toggled when the state changes, and the chord view answers toggled with
        // an edit. The blocker keeps filling from reaching that slot and ends with these braces.
        const QSignalBlocker blocker(f.upFlag);
        f.upFlag->setChecked(cr->up());
    }
    const int mode = int(cr->beamMode());
    // A mode beyond the list selects nothing instead of a wrong entry: with seven entries, 6 shows
    // "begin 1/64" and 7 leaves the box blank.
    f.beamMode->setCurrentIndex(mode >= 0 && mode < f.beamMode->count() ? mode : -1);
    f.dots->setValue(cr->actualDots());
    f.durationType->setText(cr->actualDurationType().name());
    // The names cross over: the duration field shows ticks(), while the ticks field above shows
    // actualTicks().
    f.duration->setText(cr->ticks().print());
    f.move->setValue(cr->staffMove());
    fillList(f.lyrics, cr->lyrics());
}

}  // namespace chordviews

// ---------------------------------------------------------------------------
// chords
// ---------------------------------------------------------------------------

ChordDebug::ChordDebug()
{
    const auto gotoEntry = QOverload<QListWidgetItem*>::of(&ShowElementBase::gotoElement);
    // setupUi must precede the connects, which need the widgets it creates.
    crb.setupUi(addWidget());
    connect(crb.beamButton, &QPushButton::clicked, this, &ChordDebug::beamClicked);
    connect(crb.tupletButton, &QPushButton::clicked, this, &ChordDebug::tupletClicked);
    connect(crb.attributes, &QListWidget::itemClicked, this, gotoEntry);
    connect(crb.lyrics, &QListWidget::itemClicked, this, gotoEntry);
    // toggled fires for changes made by code as well as by the user, hence the blocker in
    // fillChordRest. The two combo boxes use activated, which fires only on a user's choice, so
    // filling them needs no blocker.
    connect(crb.upFlag, &QCheckBox::toggled, this, &ChordDebug::upChanged);
    connect(crb.beamMode, QOverload<int>::of(&QComboBox::activated), this, &ChordDebug::beamModeChanged);

    cb.setupUi(addWidget());
    connect(cb.hookButton, &QPushButton::clicked, this, &ChordDebug::hookClicked);
    connect(cb.stemButton, &QPushButton::clicked, this, &ChordDebug::stemClicked);
    connect(cb.stemSlashButton, &QPushButton::clicked, this, &ChordDebug::stemSlashClicked);
    connect(cb.arpeggioButton, &QPushButton::clicked, this, &ChordDebug::arpeggioClicked);
    connect(cb.tremoloButton, &QPushButton::clicked, this, &ChordDebug::tremoloClicked);
    connect(cb.stemDirection, QOverload<int>::of(&QComboBox::activated), this, &ChordDebug::directionChanged);
    for (QListWidget* l : { cb.helplineList, cb.notes, cb.graceChords1, cb.graceChords2, cb.elements }) {
        connect(l, &QListWidget::itemClicked, this, gotoEntry);
    }

    chordviews::addBeamModes(crb.beamMode);
    // The entries must stay in the order 0, 1, 2: setElement and directionChanged work with the
    // index and do not read the item data.
    cb.stemDirection->addItem("Auto", 0);
    cb.stemDirection->addItem("Up", 1);
    cb.stemDirection->addItem("Down", 2);
}

// The element must be a chord and not null, as the cast is unchecked and the chord is read at
// once. Filling only reads the chord, which lets refill call this after each edit.
void ChordDebug::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    auto c = static_cast<Chord*>(e);
    chordviews::fillChordRest(crb, c);

    cb.hookButton->setEnabled(c->hook() != nullptr);
    cb.stemButton->setEnabled(c->stem() != nullptr);
    cb.stemSlashButton->setEnabled(c->stemSlash() != nullptr);
    cb.arpeggioButton->setEnabled(c->arpeggio() != nullptr);
    cb.tremoloButton->setEnabled(c->tremolo() != nullptr);
    // Every note type other than NORMAL ticks the grace box, and every play event type other than
    // Auto ticks userPlayEvents.
    cb.graceNote->setChecked(c->noteType() != NoteType::NORMAL);
    cb.userPlayEvents->setChecked(c->playEventType() != PlayEventType::Auto);
    cb.endsGlissando->setChecked(c->endsGlissando());
    cb.stemDirection->setCurrentIndex(int(c->stemDirection()));

    // The shared attributes list holds articulations for a chord.
    chordviews::fillList(crb.attributes, c->articulations());
    chordviews::fillList(cb.notes, c->notes());
    // Ledger lines are chained through next(), while fillList needs something a range loop can
    // walk, so they are gathered first. A chord without any gives an empty list.
    std::vector<LedgerLine*> ledgerLines;
    for (LedgerLine* l = c->ledgerLines(); l; l = l->next()) {
        ledgerLines.push_back(l);
    }
    chordviews::fillList(cb.helplineList, ledgerLines);
    chordviews::fillList(cb.graceChords1, c->graceNotes());
    chordviews::fillList(cb.elements, c->el());
}

// This slot and the six after it work alike: they read the target from the chord at the click, not
// when the view was filled, and pass it on through elementChanged.
void ChordDebug::beamClicked()
{
    emit elementChanged(static_cast<Chord*>(element)->beam());
}

void ChordDebug::tupletClicked()
{
    emit elementChanged(static_cast<Chord*>(element)->tuplet());
}

void ChordDebug::hookClicked()
{
    emit elementChanged(static_cast<Chord*>(element)->hook());
}

void ChordDebug::stemClicked()
{
    emit elementChanged(static_cast<Chord*>(element)->stem());
}

void ChordDebug::stemSlashClicked()
{
    emit elementChanged(static_cast<Chord*>(element)->stemSlash());
}

void ChordDebug::arpeggioClicked()
{
    emit elementChanged(static_cast<Chord*>(element)->arpeggio());
}

void ChordDebug::tremoloClicked()
{
    emit elementChanged(static_cast<Chord*>(element)->tremolo());
}

void ChordDebug::upChanged(bool up)
{
    auto c = static_cast<Chord*>(element);
    // No chord may be shown, or the flag may already stand as asked; either way no command is
    // made, so the undo stack gets no empty step.
    if (!c || c->up() == up) {
        return;
    }
    // The command swaps the chord's flag with the one it carries, so one step serves undo and
    // redo. From false to true, the first flip sets true and keeps false, and the next flip puts
    // false back.
    undoableChange([c, up] { c->score()->undo(new ChangeChordUp(c, up)); });
    refill();
}

void ChordDebug::beamModeChanged(int mode)
{
    auto c = static_cast<Chord*>(element);
    // activated fires even when the user picks the entry already shown; the comparison keeps that
    // from becoming a command.
    if (c && int(c->beamMode()) != mode) {
        changeProperty(int(Pid::BEAM_MODE), mode, true);
        refill();
    }
}

void ChordDebug::directionChanged(int direction)
{
    auto c = static_cast<Chord*>(element);
    if (c && int(c->stemDirection()) != direction) {
        // The index becomes a Direction before it is wrapped in the variant, whereas the beam mode
        // travels as a plain int. Choosing "Down" passes index 2 and so Direction(2).
        changeProperty(int(Pid::STEM_DIRECTION), QVariant::fromValue(Direction(direction)));
        refill();
    }
}

void ChordDebug::refill()
{
    // the command's layout made the chord's ledger lines anew and set its
    // up flag: the lists must not keep the old lines; the debugger's reload
    // at the command's end may have let go of the chord
    if (element) {
        // This does not start another edit: filling blocks the Up box's signal, and setting a
        // combo box's index does not emit activated.
        setElement(element);
    }
}

// ---------------------------------------------------------------------------
// rests
// ---------------------------------------------------------------------------

RestView::RestView()
{
    crb.setupUi(addWidget());
    // The beam mode box and the Up box are filled but not connected in this view, so changing them
    // here does not alter the rest.
    chordviews::addBeamModes(crb.beamMode);
    rb.setupUi(addWidget());

    const auto gotoEntry = QOverload<QListWidgetItem*>::of(&ShowElementBase::gotoElement);
    connect(crb.beamButton, &QPushButton::clicked, this, &RestView::beamClicked);
    connect(crb.tupletButton, &QPushButton::clicked, this, &RestView::tupletClicked);
    connect(crb.attributes, &QListWidget::itemClicked, this, gotoEntry);
    connect(crb.lyrics, &QListWidget::itemClicked, this, gotoEntry);
    connect(rb.dot1, &QPushButton::clicked, this, &RestView::dot1Clicked);
    connect(rb.dot2, &QPushButton::clicked, this, &RestView::dot2Clicked);
    connect(rb.dot3, &QPushButton::clicked, this, &RestView::dot3Clicked);
    connect(rb.dot4, &QPushButton::clicked, this, &RestView::dot4Clicked);
}

// The element must be a rest and not null, as the cast is unchecked. The rest's dots and measure
// decide what is enabled or shown below.
void RestView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    auto r = static_cast<Rest*>(e);
    chordviews::fillChordRest(crb, r);
    crb.attributes->clear();

    rb.sym->setValue(int(r->sym()));
    rb.dotline->setValue(r->dotLine());
    rb.gap->setChecked(r->isGap());
    const Measure* m = r->measure();
    // The width is read only when the rest's measure has an mmRestCount above 0. Without a
    // measure, or with a count of 0, the field is set to 0, so the width of the rest shown before
    // does not linger.
    rb.mmWidth->setValue(m && m->mmRestCount() > 0 ? r->mmWidth() : 0.0);
    const int dots = r->actualDots();
    // The buttons open in order: a rest with 2 dots enables Dot1 and Dot2 and disables the other
    // two.
    rb.dot1->setEnabled(dots >= 1);
    rb.dot2->setEnabled(dots >= 2);
    rb.dot3->setEnabled(dots >= 3);
    rb.dot4->setEnabled(dots >= 4);
}

void RestView::beamClicked()
{
    emit elementChanged(static_cast<Rest*>(element)->beam());
}

void RestView::tupletClicked()
{
    emit elementChanged(static_cast<Rest*>(element)->tuplet());
}

// The index counts from 0, so Dot1 passes 0. It is checked against the dots at the time of the
// click: with 2 dots, index 1 passes on the second dot and index 2 passes on null.
void RestView::dotClicked(int index)
{
    // the rest brings its dot elements in step with its dots first
    auto r = static_cast<Rest*>(element);
    emit elementChanged(index < r->actualDots() ? r->dot(index) : nullptr);
}

void RestView::dot1Clicked()
{
    dotClicked(0);
}

void RestView::dot2Clicked()
{
    dotClicked(1);
}

void RestView::dot3Clicked()
{
    dotClicked(2);
}

void RestView::dot4Clicked()
{
    dotClicked(3);
}

// ---------------------------------------------------------------------------
// notes
// ---------------------------------------------------------------------------

ShowNoteWidget::ShowNoteWidget()
{
    nb.setupUi(addWidget());
    connect(nb.tieFor, &QPushButton::clicked, this, &ShowNoteWidget::tieForClicked);
    connect(nb.tieBack, &QPushButton::clicked, this, &ShowNoteWidget::tieBackClicked);
    connect(nb.accidental, &QPushButton::clicked, this, &ShowNoteWidget::accidentalClicked);
    // This list holds elements and so leads to them on a click; the noteEvents list holds plain
    // text lines and gets no connection.
    connect(nb.fingering, &QListWidget::itemClicked, this,
            QOverload<QListWidgetItem*>::of(&ShowElementBase::gotoElement));
    connect(nb.dot1, &QPushButton::clicked, this, &ShowNoteWidget::dot1Clicked);
    connect(nb.dot2, &QPushButton::clicked, this, &ShowNoteWidget::dot2Clicked);
    connect(nb.dot3, &QPushButton::clicked, this, &ShowNoteWidget::dot3Clicked);
    connect(nb.dot4, &QPushButton::clicked, this, &ShowNoteWidget::dot4Clicked);
}

// The element must be a note and not null, as the cast is unchecked.
void ShowNoteWidget::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Note* n = static_cast<Note*>(e);
    nb.pitch->setValue(n->pitch());
    nb.epitch->setValue(n->epitch());
    nb.tuning->setValue(n->tuning());
    nb.line->setValue(n->line());
    // A string or fret of -1 appears as "invalid", the text the form set for the lowest value of
    // both boxes.
    nb.string->setValue(n->string());
    nb.fret->setValue(n->fret());
    nb.mirror->setChecked(n->mirror());
    nb.hidden->setChecked(n->hidden());
    nb.tpc1->setValue(n->tpc1());
    nb.tpc2->setValue(n->tpc2());
    nb.headGroup->setValue(int(n->headGroup()));
    nb.subchannel->setValue(n->subchannel());

    nb.tieFor->setEnabled(n->tieFor() != nullptr);
    nb.tieBack->setEnabled(n->tieBack() != nullptr);
    nb.accidental->setEnabled(n->accidental() != nullptr);
    // Counts the dot elements the note holds, unlike the rest view, which goes by actualDots().
    const size_t dots = n->dots().size();
    nb.dot1->setEnabled(dots >= 1);
    nb.dot2->setEnabled(dots >= 2);
    nb.dot3->setEnabled(dots >= 3);
    nb.dot4->setEnabled(dots >= 4);

    chordviews::fillList(nb.fingering, n->el());
    nb.noteEvents->clear();
    // One line per play event, with pitch, on-time and length in that order: pitch 0, on-time 0
    // and length 1000 give "0 0 1000".
    for (const NoteEvent& ev : n->playEvents()) {
        nb.noteEvents->addItem(QString("%1 %2 %3").arg(ev.pitch()).arg(ev.ontime()).arg(ev.len()));
    }
}

void ShowNoteWidget::tieForClicked()
{
    emit elementChanged(static_cast<Note*>(element)->tieFor());
}

void ShowNoteWidget::tieBackClicked()
{
    emit elementChanged(static_cast<Note*>(element)->tieBack());
}

void ShowNoteWidget::accidentalClicked()
{
    emit elementChanged(static_cast<Note*>(element)->accidental());
}

// The slots pass 0 to 3. The vector's size is tested at the click, so an index past its end gives
// null and not a read out of bounds: with 1 dot, index 0 gives that dot and index 1 gives null.
void ShowNoteWidget::dotClicked(int index)
{
    const std::vector<NoteDot*>& dots = static_cast<Note*>(element)->dots();
    emit elementChanged(size_t(index) < dots.size() ? dots[size_t(index)] : nullptr);
}

void ShowNoteWidget::dot1Clicked()
{
    dotClicked(0);
}

void ShowNoteWidget::dot2Clicked()
{
    dotClicked(1);
}

void ShowNoteWidget::dot3Clicked()
{
    dotClicked(2);
}

void ShowNoteWidget::dot4Clicked()
{
    dotClicked(3);
}

// ---------------------------------------------------------------------------
// stems and accidentals
// ---------------------------------------------------------------------------

StemView::StemView()
{
    // Built in place from the DebugForm helpers, without a form struct; the view's own fields
    // point straight at the two boxes.
    QWidget* form = addWidget();
    form->setObjectName("StemBase");
    QGroupBox* box = DebugForm::groupBox(form, "Stem");
    auto grid = new QGridLayout(box);
    // The range reaches below zero, so a negative length is shown as it is and not clamped to 0.
    // Neither box is connected, so typing in them leaves the stem alone.
    len = DebugForm::doubleSpinBox(box, "len", -99999, 99999, false, true);
    userLen = DebugForm::doubleSpinBox(box, "userLen", -99999, 99999, false, true);
    grid->addWidget(DebugForm::label(box, "len:"), 0, 0);
    grid->addWidget(len, 0, 1);
    grid->addWidget(DebugForm::label(box, "userLen:"), 0, 2);
    grid->addWidget(userLen, 0, 3);
}

void StemView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Stem* s = static_cast<Stem*>(e);
    len->setValue(s->len());
    userLen->setValue(s->userLen());
}

AccidentalView::AccidentalView()
{
    QWidget* form = addWidget();
    form->setObjectName("Accidental");
    QGroupBox* box = DebugForm::groupBox(form, "Accidental");
    auto grid = new QGridLayout(box);
    // the two radio buttons share the box and so exclude each other
    accAuto = new QRadioButton("AUTO", box);
    accAuto->setObjectName("accAuto");
    hasBracket = DebugForm::checkBox(box, "hasBracket", "hasBracket");
    accUser = new QRadioButton("USER", box);
    accUser->setObjectName("accUser");
    small = DebugForm::checkBox(box, "small", "small");
    grid->addWidget(accAuto, 0, 0);
    grid->addWidget(hasBracket, 0, 1);
    grid->addWidget(accUser, 1, 0);
    grid->addWidget(small, 1, 1);
}

void AccidentalView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Accidental* a = static_cast<Accidental*>(e);
    // The checked button of an exclusive pair ignores setChecked(false). Going from AUTO to USER,
    // this line therefore changes nothing and the next one switches both buttons; going from USER
    // to AUTO, this line switches both. Either way the pair ends up matching the role.
    accAuto->setChecked(a->role() == AccidentalRole::AUTO);
    accUser->setChecked(a->role() == AccidentalRole::USER);
    small->setChecked(a->small());
}

}  // namespace Cv
