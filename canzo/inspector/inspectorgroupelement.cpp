/*
 * Applies a colour, visibility or automatic placement to the inspector's element list, and narrows
 * the score's selection by kind. The buttons lead to small slots, which hand a property and value
 * to setAll() or a test to narrow(). Both read the list afresh at each click and take the score
 * from its first element, so the elements are expected to share one score.
 */
#include "inspectorgroupelement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "notes/chord.h"
#include "colorlabel.h"
#include "inspector.h"
#include "notes/note.h"
#include "model/score.h"
#include "edit/selection.h"

namespace Cv {

namespace {

// The type is tested before the cast, which is valid for notes only. The chord's note type then
// decides: NORMAL matches grace == false, any other type matches grace == true.
bool isNoteOf(const Element* e, bool grace)
{
    return e->type() == ElementType::NOTE
           && (static_cast<const Note*>(e)->chord()->noteType() != NoteType::NORMAL) == grace;
}

}  // namespace

InspectorGroupElement::InspectorGroupElement(QWidget* parent) : InspectorBase(parent)
{
    auto w = new QWidget;
    group.setupUi(w);
    // Goes in before the last item of the base's layout: with two items it takes index 1 and the
    // old last one moves to 2. The "Select" label and its buttons are added after that item.
    _layout->insertWidget(_layout->count() - 1, w);
    // The colour starts as black, not as that of a selected element.
    group.color->setColor(Qt::black);
    connect(group.setColor, &QPushButton::clicked, this, &InspectorGroupElement::setColor);
    connect(group.setVisible, &QPushButton::clicked, this, &InspectorGroupElement::setVisible);
    connect(group.setInvisible, &QPushButton::clicked, this, &InspectorGroupElement::setInvisible);
    connect(group.enableAutoplace, &QPushButton::clicked, this, &InspectorGroupElement::enableAutoplace);
    connect(group.disableAutoplace, &QPushButton::clicked, this, &InspectorGroupElement::disableAutoplace);

    auto label = new QLabel(tr("Select"));
    label->setStyleSheet("font: bold;");
    label->setAlignment(Qt::AlignHCenter);
    _layout->addWidget(label);
    auto box = new QHBoxLayout;
    box->setSpacing(3);
    box->setContentsMargins(3, 3, 3, 3);
    _notes = new QPushButton(tr("Notes"));
    _notes->setObjectName("notes");
    _graceNotes = new QPushButton(tr("Grace Notes"));
    _graceNotes->setObjectName("graceNotes");
    _rests = new QPushButton(tr("Rests"));
    _rests->setObjectName("rests");
    box->addWidget(_notes);
    box->addWidget(_graceNotes);
    box->addWidget(_rests);
    _layout->addLayout(box);
    connect(_notes, &QPushButton::clicked, this, &InspectorGroupElement::notesClicked);
    connect(_graceNotes, &QPushButton::clicked, this, &InspectorGroupElement::graceNotesClicked);
    connect(_rests, &QPushButton::clicked, this, &InspectorGroupElement::restsClicked);
}

void InspectorGroupElement::setAll(Pid id, const QVariant& value)
{
    const QList<Element*> sel = inspector->el();
    if (sel.isEmpty() || changeRunning()) {
        return;
    }
    Score* score = sel.front()->score();
    score->startCmd();
    for (Element* e : sel) {
        // Elements that already have the value are skipped, so no change is recorded for them.
        if (e->getProperty(id) != value) {
            e->undoChangeProperty(id, value);
        }
    }
    score->endCmd(false);
}

void InspectorGroupElement::setColor()
{
    setAll(Pid::COLOR, group.color->color());
}

void InspectorGroupElement::setVisible()
{
    setAll(Pid::VISIBLE, true);
}

void InspectorGroupElement::setInvisible()
{
    setAll(Pid::VISIBLE, false);
}

void InspectorGroupElement::enableAutoplace()
{
    setAll(Pid::AUTOPLACE, true);
}

void InspectorGroupElement::disableAutoplace()
{
    setAll(Pid::AUTOPLACE, false);
}

void InspectorGroupElement::narrow(bool (*match)(const Element*))
{
    // A list of its own, so that deselectAll() below cannot empty it before the elements are
    // tested.
    const QList<Element*> sel = inspector->el();
    if (sel.isEmpty()) {
        return;
    }
    Score* score = sel.front()->score();
    score->selection().deselectAll();
    for (Element* e : sel) {
        // If nothing matches, the selection stays empty: from two rests and a plain note, Rests
        // keeps the two rests, but Grace Notes keeps nothing.
        if (match(e)) {
            score->selection().add(e);
        }
    }
    score->update(true);
    // the dock rebuilds from the event loop: the button of this panel is still in its click
    emit elementChanged();
}

void InspectorGroupElement::notesClicked()
{
    // narrow() takes a plain function pointer, to which only a lambda without captures converts.
    narrow([](const Element* e) { return isNoteOf(e, false); });
}

void InspectorGroupElement::graceNotesClicked()
{
    narrow([](const Element* e) { return isNoteOf(e, true); });
}

void InspectorGroupElement::restsClicked()
{
    narrow([](const Element* e) { return e->type() == ElementType::REST; });
}

}  // namespace Cv
