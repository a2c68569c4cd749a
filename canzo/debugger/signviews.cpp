// The debugger's views of frames, brackets, bar lines, clefs, key and time
// signatures: they show the element's own values and change nothing.

#include <cmath>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include "marks/barline.h"
#include "barlineview.h"
#include "frames/box.h"
#include "boxview.h"
#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "bracketview.h"
#include "signatures/clef.h"
#include "clefview.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "keysigview.h"
#include "signatures/timesig.h"
#include "timesigview.h"

namespace Cv {

// The base constructor has already run and stacked the common form, so this form lands below it.
// The other views here are built the same way.
BoxView::BoxView()
{
    form.setupUi(addWidget());
}

// The base call comes first, as it stores the element and fills the common form. The cast is
// unchecked, so the caller must pass a Box. No signal blockers are needed, because the boxes of
// this form are not connected to any slot here.
void BoxView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Box* b = static_cast<Box*>(e);
    // The width and height come wrapped in a unit type, and val() takes out the bare number; the
    // gaps and margins are passed on directly.
    form.width->setValue(b->boxWidth().val());
    form.height->setValue(b->boxHeight().val());
    form.topGap->setValue(b->topGap());
    form.bottomGap->setValue(b->bottomGap());
    form.leftMargin->setValue(b->leftMargin());
    form.rightMargin->setValue(b->rightMargin());
    form.topMargin->setValue(b->topMargin());
    form.bottomMargin->setValue(b->bottomMargin());
}

BracketView::BracketView()
{
    form.setupUi(addWidget());
}

void BracketView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Bracket* b = static_cast<Bracket*>(e);
    form.braceSymbol->setValue(int(b->braceSymbol()));
    form.firstStaff->setValue(b->firstStaff());
    form.lastStaff->setValue(b->lastStaff());
    // A bracket may have no item. Type, column and span then fall back to 0, which also clears
    // what the previous bracket left in the boxes.
    const BracketItem* bi = b->bracketItem();
    form.type->setValue(bi ? int(bi->bracketType()) : 0);
    form.column->setValue(bi ? bi->column() : 0);
    form.span->setValue(bi ? bi->bracketSpan() : 0);
    // trunc cuts toward zero, so 1.75 is shown as 1.
    form.magx->setValue(std::trunc(b->magx()));
}

BarLineView::BarLineView()
{
    form.setupUi(addWidget());
}

void BarLineView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const BarLine* b = static_cast<BarLine*>(e);
    // The enum goes in as its number, as the form has a spin box and no list of names for it.
    form.subType->setValue(int(b->barLineType()));
    form.span->setValue(b->spanStaff());
    form.spanFrom->setValue(b->spanFrom());
    form.spanTo->setValue(b->spanTo());
}

ClefView::ClefView()
{
    form.setupUi(addWidget());
}

void ClefView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Clef* c = static_cast<Clef*>(e);
    // A clef type of -1 is the minimum of its box and therefore appears as the word set in
    // ClefForm.
    form.clefType->setValue(int(c->clefType()));
    form.showCourtesy->setChecked(c->showCourtesy());
    form.small->setChecked(c->small());
    form.concertClef->setValue(int(c->concertClef()));
    form.transposingClef->setValue(int(c->transposingClef()));
}

KeySigView::KeySigView()
{
    form.setupUi(addWidget());
}

void KeySigView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const KeySig* k = static_cast<KeySig*>(e);
    form.showCourtesySig->setChecked(k->showCourtesy());
    // The key, custom flag and mode are all read from this one local event, so the boxes agree
    // with each other.
    const KeySigEvent ev(k->keySigEvent());
    form.accidentalType->setValue(int(ev.key()));
    form.custom->setChecked(ev.custom());
    // Atonal is not a flag of its own: it is derived from the mode, just as invalid is derived
    // from the key.
    form.atonal->setChecked(ev.mode() == KeyMode::NONE);
    form.invalid->setChecked(ev.key() == Key::INVALID);
}

TimeSigView::TimeSigView()
{
    form.setupUi(addWidget());
}

void TimeSigView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const TimeSig* t = static_cast<TimeSig*>(e);
    // The strings are shown as the element holds them and the numbers below come from its
    // fraction; neither is worked out from the other here, so the two rows may differ.
    form.numeratorString->setText(t->numeratorString());
    form.denominatorString->setText(t->denominatorString());
    form.numerator->setValue(int(t->sig().numerator()));
    form.denominator->setValue(int(t->sig().denominator()));
    form.numeratorStretch->setValue(int(t->stretch().numerator()));
    form.denominatorStretch->setValue(int(t->stretch().denominator()));
    form.showCourtesySig->setChecked(t->showCourtesySig());
}

}  // namespace Cv
