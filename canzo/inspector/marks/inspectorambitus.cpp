/*
 * Sets up the panel for an ambitus and keeps it in step with the element. The combo boxes get
 * property values as item data, and mapSignals ties each widget to its property. An edit goes
 * through the base class first, after which the panel is loaded again where one change can affect
 * other rows. The range update is a separate undoable command started by its button.
 */
#include "inspectorambitus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

#include "marks/ambitus.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"
#include "model/score.h"

namespace Cv {

namespace {

// The tpc of each name item: "---" has none, then C to B, each from double flat to double sharp.
void setNoteNameData(QComboBox* cb)
{
    cb->setItemData(0, Ambitus::UNSET_TPC);
    static const int fifths[] = { 0, 2, 4, -1, 1, 3, 5 };  // C D E F G A B
    int i = 1;
    for (int p : fifths) {
        for (int a = -2; a <= 2; ++a) {
            // Tonal pitch classes count in fifths with C at 14, and an accidental moves by 7: C
            // double flat is 0, D flat 14 + 2 - 7 = 9 and C sharp 21. The 35 values fill items 1
            // to 35, so the form has to list the names in this order.
            cb->setItemData(i++, 14 + p + 7 * a);
        }
    }
    // "---" is shown for an unset note but cannot be chosen
    if (auto model = qobject_cast<QStandardItemModel*>(cb->model())) {
        model->item(0)->setFlags(model->item(0)->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
}

}  // namespace

InspectorAmbitus::InspectorAmbitus(QWidget* parent) : InspectorElementBase(parent)
{
    s.setupUi(addWidget());
    r.setupUi(addWidget());

    static const int groups[] = { 0, 1, 9, 6, 15, 3, 20, 21, 19, 18, 16, 17, 22, 14 };
    for (int i = 0; i < 14; ++i) {
        // The values go by position, so the table has to follow the order of the items in the
        // form.
        r.noteHeadGroup->setItemData(i, groups[i]);
    }
    for (int i = 0; i < 5; ++i) {
        // Item 0 holds -1 and items 1 to 4 hold 0 to 3.
        r.noteHeadType->setItemData(i, i - 1);
    }
    setNoteNameData(r.topTpc);
    setNoteNameData(r.bottomTpc);

    mapSignals(
        {
            { Pid::HEAD_GROUP, 0, r.noteHeadGroup, r.resetNoteHeadGroup },
            { Pid::HEAD_TYPE, 0, r.noteHeadType, r.resetNoteHeadType },
            { Pid::MIRROR, 0, r.direction, r.resetDirection },
            { Pid::GHOST, 0, r.hasLine, r.resetHasLine },
            { Pid::LINE_WIDTH_SPATIUM, 0, r.lineWidth, r.resetLineWidth },
            { Pid::TPC1, 0, r.topTpc, nullptr },
            { Pid::AMBITUS_BOTTOM_TPC, 0, r.bottomTpc, nullptr },
            { Pid::AMBITUS_TOP_OCTAVE, 0, r.topOctave, nullptr },
            { Pid::AMBITUS_BOTTOM_OCTAVE, 0, r.bottomOctave, nullptr },
            { Pid::LEADING_SPACE, 1, s.leadingSpace, s.resetLeadingSpace },
        },
        { { r.title, r.panel }, { s.title, s.panel } });
    connect(r.updateRange, &QPushButton::clicked, this, &InspectorAmbitus::updateRange);
}

void InspectorAmbitus::setElement()
{
    // The base call has to come first: hasLine is read after it, and the line width's reset button
    // is then turned off whatever state that call gave it.
    InspectorElementBase::setElement();
    const bool line = r.hasLine->isChecked();
    r.labelLineWidth->setEnabled(line);
    r.lineWidth->setEnabled(line);
    if (!line) {
        r.resetLineWidth->setEnabled(false);
    }
}

void InspectorAmbitus::valueChanged(int idx)
{
    // Remembered so that a change of element during the base call is noticed; the reload below is
    // then left out.
    Element* first = inspector->element();
    InspectorElementBase::valueChanged(idx);
    if (idx < 0 || idx >= int(itemList.size()) || inspector->element() != first || changeRunning()) {
        return;
    }
    // the ambitus may swap its notes or move one into another octave: the
    // names and octaves shown go stale
    switch (itemList[idx].property) {
    // The two line rows are here because reloading also updates whether the line width can be
    // edited.
    case Pid::GHOST:
    case Pid::LINE_WIDTH_SPATIUM:
    case Pid::TPC1:
    case Pid::AMBITUS_BOTTOM_TPC:
    case Pid::AMBITUS_TOP_OCTAVE:
    case Pid::AMBITUS_BOTTOM_OCTAVE:
        setElement();
        break;
    default:
        break;
    }
}

void InspectorAmbitus::updateRange()
{
    Element* e = inspector->element();
    // The type check makes the cast below valid.
    if (!e || e->type() != ElementType::AMBITUS || changeRunning()) {
        return;
    }
    Ambitus* a = static_cast<Ambitus*>(e);
    Score* score = a->score();
    score->startCmd();
    a->undoUpdateRange();
    // The flag is raised only around endCmd and has to be lowered again right after it.
    inspector->setInspectorEdit(true);
    score->endCmd(false);
    inspector->setInspectorEdit(false);
    // Only the pointer is compared, as ending the command may have given the inspector another
    // element.
    if (inspector->element() == a) {
        setElement();
    }
}

}  // namespace Cv
