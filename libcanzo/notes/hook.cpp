/*
 * Draws the flags of a stem: setHookType turns a signed flag count into a symbol, and layout and
 * draw use that symbol. The size comes from the chord the hook belongs to.
 */
#include "hook.h"

#include <QPainter>

#include "chord.h"

namespace Cv {

namespace {

const SymId upFlags[] = {
    SymId::flag8thUp, SymId::flag16thUp, SymId::flag32ndUp, SymId::flag64thUp,
    SymId::flag128thUp, SymId::flag256thUp, SymId::flag512thUp, SymId::flag1024thUp,
};
const SymId downFlags[] = {
    SymId::flag8thDown, SymId::flag16thDown, SymId::flag32ndDown, SymId::flag64thDown,
    SymId::flag128thDown, SymId::flag256thDown, SymId::flag512thDown, SymId::flag1024thDown,
};

}  // namespace

Hook::Hook(Score* s)
    : Symbol(s, ElementFlag::NOTHING)
{
    setZ(3400);
}

Chord* Hook::chord() const
{
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

SymId Hook::symIdForHookIndex(int t)
{
    if (t >= 1 && t <= 8) {
        return upFlags[t - 1];
    }
    // Three flags on a downward stem, -3, take index 2, flag32ndDown.
    if (t <= -1 && t >= -8) {
        return downFlags[-t - 1];
    }
    return SymId::noSym;
}

void Hook::setHookType(int t)
{
    _hookType = t;
    const SymId id = symIdForHookIndex(t);
    if (id != SymId::noSym) {
        setSym(id, nullptr);
    }
}

void Hook::layout()
{
    setbbox(symBbox(sym()));
}

void Hook::draw(QPainter* painter) const
{
    // A chord marked as the second part of a cross-measure value shows no flag.
    const Chord* c = chord();
    if (c && c->crossMeasure() == CrossMeasure::SECOND) {
        return;
    }
    painter->setPen(curColor());
    drawSymbol(sym(), painter, QPointF(), 1.0);
}

double Hook::mag() const
{
    const Chord* c = chord();
    // A hook without a chord falls back to the element's own size.
    return c ? c->mag() : Element::mag();
}

}  // namespace Cv
