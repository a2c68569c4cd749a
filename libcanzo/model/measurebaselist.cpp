/*
 * Splices measures and frames into and out of a doubly linked chain, keeping both end pointers and
 * the count in step. A node taken out keeps its own outer links, and these later tell where it
 * goes back, so removals have to be undone in reverse order.
 */
#include "measurebaselist.h"

#include "measurebase.h"

namespace Cv {

// Every change counts as one to MeasureBase::changes(), also those that
// only move the list's ends.

void MeasureBaseList::push_back(MeasureBase* e)
{
    ++MeasureBase::_changes;
    ++_size;
    e->setNext(nullptr);
    e->setPrev(_last);
    if (_last) {
        _last->setNext(e);
    } else {
        _first = e;
    }
    _last = e;
}

void MeasureBaseList::push_front(MeasureBase* e)
{
    ++MeasureBase::_changes;
    ++_size;
    e->setPrev(nullptr);
    e->setNext(_first);
    if (_first) {
        _first->setPrev(e);
    } else {
        _last = e;
    }
    _first = e;
}

// The caller sets only e->next() beforehand; the previous link is overwritten here, so a stale one
// does no harm.
void MeasureBaseList::add(MeasureBase* e)
{
    ++MeasureBase::_changes;
    MeasureBase* el = e->next();
    if (!el) {
        push_back(e);
        return;
    }
    if (el == _first) {
        push_front(e);
        return;
    }
    ++_size;
    e->setPrev(el->prev());
    // The first node was handled above, so a linked el has a predecessor here.
    el->prev()->setNext(e);
    el->setPrev(e);
}

void MeasureBaseList::remove(MeasureBase* el)
{
    ++MeasureBase::_changes;
    --_size;
    if (el->prev()) {
        el->prev()->setNext(el->next());
    } else {
        _first = el->next();
    }
    if (el->next()) {
        el->next()->setPrev(el->prev());
    } else {
        _last = el->prev();
    }
}

void MeasureBaseList::insert(MeasureBase* fm, MeasureBase* lm)
{
    ++MeasureBase::_changes;
    // The loop stops before lm, so this step counts lm: a chain of three gives 1 + 2, a single
    // node 1.
    ++_size;
    for (MeasureBase* m = fm; m != lm; m = m->next()) {
        ++_size;
    }
    if (fm->prev()) {
        fm->prev()->setNext(fm);
    } else {
        _first = fm;
    }
    if (lm->next()) {
        lm->next()->setPrev(lm);
    } else {
        _last = lm;
    }
}

void MeasureBaseList::remove(MeasureBase* fm, MeasureBase* lm)
{
    ++MeasureBase::_changes;
    --_size;
    for (MeasureBase* m = fm; m != lm; m = m->next()) {
        --_size;
    }
    if (fm->prev()) {
        fm->prev()->setNext(lm->next());
    } else {
        _first = lm->next();
    }
    if (lm->next()) {
        lm->next()->setPrev(fm->prev());
    } else {
        _last = fm->prev();
    }
}

// Only links that point at ob are redirected; ob keeps its own, so a second call with the
// arguments swapped puts it back.
void MeasureBaseList::change(MeasureBase* ob, MeasureBase* nb)
{
    ++MeasureBase::_changes;
    nb->setPrev(ob->prev());
    nb->setNext(ob->next());
    if (ob->prev()) {
        ob->prev()->setNext(nb);
    } else {
        _first = nb;
    }
    if (ob->next()) {
        ob->next()->setPrev(nb);
    } else {
        _last = nb;
    }
    if (nb->isBox()) {
        nb->setParent(ob->parent());
    }
    for (Element* e : nb->el()) {
        e->setParent(nb);
    }
}

}  // namespace Cv
