// The debugger's views of beams, tuplets, tremolos and articulations: they
// show the element's values and jump to the chords, rests and tuplets it
// joins; none changes the score.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "marks/articulation.h"
#include "articulationview.h"
#include "notes/beam.h"
#include "beamview.h"
#include "notes/chord.h"
#include "notes/chordrest.h"
#include "debugforms.h"
#include "model/segment.h"
#include "symbols/sym.h"
#include "text/text.h"
#include "notes/tremolo.h"
#include "tremoloview.h"
#include "notes/tuplet.h"
#include "tupletview.h"

namespace Cv {

// ---------------------------------------------------------------------------
// beams
// ---------------------------------------------------------------------------

BeamView::BeamView()
{
    // setupUi has to come before connect, as it creates the list that connect refers to.
    bb.setupUi(addWidget());
    connect(bb.elements, &QTreeWidget::itemClicked, this, &BeamView::elementClicked);
}

// Expects a non-null Beam: the cast is not checked. Repeated calls refill the same widgets, and
// clear() deletes the old entries so that no chord of the former beam remains in the list.
void BeamView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Beam* b = static_cast<Beam*>(e);
    bb.up->setValue(b->up() ? 1 : 0);
    bb.elements->clear();
    for (ChordRest* cr : b->elements()) {
        auto item = new QTreeWidgetItem;
        item->setText(0, DebugForm::address(cr, 8));
        // The entry keeps the bare pointer and does not own the element; the list is only usable
        // while the beam's elements live.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(cr));
        item->setText(1, QString::fromLatin1(cr->name()));
        const Segment* s = cr->segment();
        // An element without a segment gets an empty tick instead of a call through null.
        item->setText(2, s ? s->tick().print() : QString());
        bb.elements->addTopLevelItem(item);
    }
    bb.grow1->setValue(b->growLeft());
    bb.grow2->setValue(b->growRight());
    bb.cross->setChecked(b->cross());
    bb.isGrace->setChecked(b->isGrace());
}

void BeamView::elementClicked(QTreeWidgetItem* item)
{
    // any column of the entry: the element sits in the first
    gotoElement(item);
}

// ---------------------------------------------------------------------------
// tuplets
// ---------------------------------------------------------------------------

TupletView::TupletView()
{
    tb.setupUi(addWidget());
    // The form leaves this combo box empty. setElement selects by index from the direction's
    // number, so the entries must stay at 0, 1 and 2; the data values attached here repeat those
    // indexes.
    tb.direction->addItem("Auto", 0);
    tb.direction->addItem("Up", 1);
    tb.direction->addItem("Down", 2);
    connect(tb.elements, &QTreeWidget::itemClicked, this, &TupletView::elementClicked);
    connect(tb.number, &QPushButton::clicked, this, &TupletView::numberClicked);
    connect(tb.tuplet, &QPushButton::clicked, this, &TupletView::tupletClicked);
}

void TupletView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Tuplet* t = static_cast<Tuplet*>(e);
    tb.baseLen->setText(t->baseLen().name());
    // A ratio of 3/2 shows 3 in ratioZ and 2 in ratioN.
    tb.ratioZ->setValue(int(t->ratio().numerator()));
    tb.ratioN->setValue(int(t->ratio().denominator()));
    // The buttons are enabled only when there is a target, since numberClicked and tupletClicked
    // pass the pointer on without testing it.
    tb.number->setEnabled(t->number() != nullptr);
    tb.tuplet->setEnabled(t->tuplet() != nullptr);
    tb.duration->setText(t->ticks().print());
    tb.elements->clear();
    for (DurationElement* d : t->elements()) {
        auto item = new QTreeWidgetItem;
        item->setText(0, QString::fromLatin1(d->name()));
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(d));
        // Tick and length are shown as integer ticks, unlike the duration above, which uses the
        // printed form of the value.
        item->setText(1, QString::number(d->tick().ticks()));
        item->setText(2, QString::number(d->actualTicks().ticks()));
        tb.elements->addTopLevelItem(item);
    }
    tb.isUp->setChecked(t->isUp());
    tb.direction->setCurrentIndex(int(t->direction()));
}

void TupletView::elementClicked(QTreeWidgetItem* item)
{
    gotoElement(item);
}

// The target is read from the tuplet at the click, not remembered from setElement.
void TupletView::numberClicked()
{
    emit elementChanged(static_cast<Tuplet*>(element)->number());
}

void TupletView::tupletClicked()
{
    emit elementChanged(static_cast<Tuplet*>(element)->tuplet());
}

// ---------------------------------------------------------------------------
// tremolos
// ---------------------------------------------------------------------------

TremoloView::TremoloView()
{
    // The form is built here rather than by a setupUi, so the two buttons are members of the view
    // itself.
    QWidget* form = addWidget();
    form->setObjectName("TremoloBase");
    QGroupBox* box = DebugForm::groupBox(form, "Tremolo");
    auto grid = new QGridLayout(box);
    firstChord = DebugForm::pushButton(box, "firstChord", "firstChord");
    secondChord = DebugForm::pushButton(box, "secondChord", "secondChord");
    grid->addWidget(firstChord, 0, 0);
    grid->addWidget(secondChord, 0, 1);
    connect(firstChord, &QPushButton::clicked, this, &TremoloView::chord1Clicked);
    connect(secondChord, &QPushButton::clicked, this, &TremoloView::chord2Clicked);
}

void TremoloView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Tremolo* t = static_cast<Tremolo*>(e);
    // A tremolo with no second chord greys out the second button, and chord2Clicked then cannot be
    // reached by a click.
    firstChord->setEnabled(t->chord1() != nullptr);
    secondChord->setEnabled(t->chord2() != nullptr);
}

void TremoloView::chord1Clicked()
{
    emit elementChanged(static_cast<Tremolo*>(element)->chord1());
}

void TremoloView::chord2Clicked()
{
    emit elementChanged(static_cast<Tremolo*>(element)->chord2());
}

// ---------------------------------------------------------------------------
// articulations
// ---------------------------------------------------------------------------

ArticulationView::ArticulationView()
{
    ab.setupUi(addWidget());
}

void ArticulationView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Articulation* a = static_cast<Articulation*>(e);
    // The indexes come straight from the enum numbers, which rely on the entry order in
    // ArticulationBaseForm. A number with no entry, such as one beyond 2 for the direction, would
    // leave the box without a selection.
    ab.direction->setCurrentIndex(int(a->direction()));
    ab.up->setChecked(a->up());
    ab.anchor->setCurrentIndex(int(a->anchor()));
    ab.channelName->setText(a->channelName());
    ab.symName->setText(QString::fromLatin1(Sym::id2name(a->symId())));
}

}  // namespace Cv
