// The debugger's element tree: movements, the score's spanners, then every
// page with its systems, measures, segments and the elements inside them.
// The tree is rebuilt from scratch on every reload.

#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <initializer_list>
#include <vector>

#include "accidental.h"
#include "arpeggio.h"
#include "articulation.h"
#include "beam.h"
#include "bracket.h"
#include "bsymbol.h"
#include "chord.h"
#include "debugger.h"
#include "elementitem.h"
#include "fretdiagram.h"
#include "harmony.h"
#include "hook.h"
#include "instrumentname.h"
#include "ledgerline.h"
#include "lyrics.h"
#include "masterscore.h"
#include "measure.h"
#include "movements.h"
#include "note.h"
#include "notedot.h"
#include "page.h"
#include "rest.h"
#include "segment.h"
#include "spacer.h"
#include "spanner.h"
#include "spannermap.h"
#include "stem.h"
#include "stemslash.h"
#include "system.h"
#include "systemdivider.h"
#include "tie.h"
#include "tremolo.h"
#include "trill.h"
#include "tuplet.h"

namespace Cv {

ElementItem::ElementItem(QTreeWidget* tree, Element* e)
    : QTreeWidgetItem(tree, QTreeWidgetItem::UserType + int(e->type())), _element(e)
{
    init();
}

ElementItem::ElementItem(QTreeWidgetItem* parent, Element* e)
    : QTreeWidgetItem(parent, QTreeWidgetItem::UserType + int(e->type())), _element(e)
{
    init();
}

void ElementItem::init()
{
    QString s;
    switch (_element->type()) {
    case ElementType::PAGE:
        s = QString("Page-%1").arg(static_cast<Page*>(_element)->no() + 1);
        break;
    case ElementType::MEASURE:
        s = QString("Measure-%1").arg(static_cast<Measure*>(_element)->index() + 1);
        break;
    case ElementType::SEGMENT:
        s = QString("Segment %1").arg(static_cast<Segment*>(_element)->subTypeName());
        break;
    default:
        s = _element->name();
        break;
    }
    setText(0, s);
}

namespace {

// A spanner and its segments below it.
void addSpannerItems(QTreeWidgetItem* parent, Spanner* s)
{
    auto item = new ElementItem(parent, s);
    for (SpannerSegment* ss : s->spannerSegments()) {
        new ElementItem(item, ss);
    }
}

void addSymbolItems(QTreeWidgetItem* parent, BSymbol* bs)
{
    auto item = new ElementItem(parent, bs);
    for (Element* e : bs->leafs()) {
        if (e->type() == ElementType::SYMBOL || e->type() == ElementType::IMAGE) {
            addSymbolItems(item, static_cast<BSymbol*>(e));
        } else {
            new ElementItem(item, e);
        }
    }
}

void addMeasureBaseItems(QTreeWidgetItem* parent, const MeasureBase* mb)
{
    for (Element* e : mb->el()) {
        auto item = new ElementItem(parent, e);
        if (e->type() == ElementType::HBOX || e->type() == ElementType::VBOX) {
            addMeasureBaseItems(item, static_cast<MeasureBase*>(e));
        }
    }
}

// The beam a chord or rest starts, its lyrics and the tuplets it starts.
void addChordRestTail(QTreeWidgetItem* item, ChordRest* cr)
{
    Beam* beam = cr->beam();
    const bool stemless = cr->measure() && cr->measure()->stemless(cr->staffIdx());
    if (beam && !stemless && !beam->elements().empty() && beam->elements().front() == cr) {
        new ElementItem(item, beam);
    }
    for (Lyrics* l : cr->lyrics()) {
        if (l) {
            new ElementItem(item, l);
        }
    }
    DurationElement* de = cr;
    while (Tuplet* t = de->tuplet()) {
        if (t->elements().empty() || t->elements().front() != de) {
            break;
        }
        new ElementItem(item, t);
        de = t;
    }
}

void addChordItems(QTreeWidgetItem* item, Chord* chord)
{
    for (Element* e : std::initializer_list<Element*> { chord->hook(), chord->stem(), chord->stemSlash(),
                                                        chord->arpeggio() }) {
        if (e) {
            new ElementItem(item, e);
        }
    }
    if (Tremolo* t = chord->tremolo()) {
        if (!t->twoNotes() || t->chord1() == chord) {
            new ElementItem(item, t);
        }
    }
    for (Articulation* a : chord->articulations()) {
        new ElementItem(item, a);
    }
    for (LedgerLine* l = chord->ledgerLines(); l; l = l->next()) {
        new ElementItem(item, l);
    }
    for (Note* note : chord->notes()) {
        auto ni = new ElementItem(item, note);
        if (note->accidental()) {
            new ElementItem(ni, note->accidental());
        }
        for (Element* e : note->el()) {
            if (e->type() == ElementType::SYMBOL || e->type() == ElementType::IMAGE) {
                addSymbolItems(ni, static_cast<BSymbol*>(e));
            } else {
                new ElementItem(ni, e);
            }
        }
        for (NoteDot* dot : note->dots()) {
            new ElementItem(ni, dot);
        }
        if (Tie* tie = note->tieFor()) {
            addSpannerItems(ni, tie);
        }
        for (Spanner* s : note->spannerFor()) {
            addSpannerItems(ni, s);
        }
    }
    for (Element* e : chord->el()) {
        if (e->type() == ElementType::SLUR) {
            addSpannerItems(item, static_cast<Spanner*>(e));
        } else {
            new ElementItem(item, e);
        }
    }
    for (Chord* grace : chord->graceNotes()) {
        addChordItems(new ElementItem(item, grace), grace);
    }
    addChordRestTail(item, chord);
}

void addRestItems(QTreeWidgetItem* item, Rest* rest)
{
    for (int i = 0; i < int(rest->dotList().size()); ++i) {
        if (NoteDot* dot = rest->dot(i)) {
            new ElementItem(item, dot);
        }
    }
    addChordRestTail(item, rest);
}

}  // namespace

void Debugger::addMeasure(ElementItem* item, Measure* m)
{
    Score* score = m->score();
    for (int staff = 0; staff < score->nstaves(); ++staff) {
        for (Element* e : std::initializer_list<Element*> { m->vspacerUp(staff),
                                                            m->vspacerDown(staff),
                                                            m->noText(staff) }) {
            if (e) {
                new ElementItem(item, e);
            }
        }
    }
    const int tracks = cs->ntracks();
    for (Segment* seg = m->first(); seg; seg = seg->next()) {
        auto segItem = new ElementItem(item, seg);
        for (int track = 0; track < tracks; ++track) {
            Element* e = seg->element(track);
            if (!e) {
                continue;
            }
            auto ei = new ElementItem(segItem, e);
            if (e->type() == ElementType::CHORD) {
                addChordItems(ei, static_cast<Chord*>(e));
            } else if (e->type() == ElementType::REST) {
                addRestItems(ei, static_cast<Rest*>(e));
            }
        }
        const std::vector<Element*> annotations = seg->annotations();
        for (Element* e : annotations) {
            if (e->type() == ElementType::SYMBOL || e->type() == ElementType::IMAGE) {
                addSymbolItems(segItem, static_cast<BSymbol*>(e));
            } else if (e->type() == ElementType::FRET_DIAGRAM) {
                auto fi = new ElementItem(segItem, e);
                if (Element* h = static_cast<FretDiagram*>(e)->harmony()) {
                    new ElementItem(fi, h);
                }
            } else {
                new ElementItem(segItem, e);
            }
        }
    }
}

void Debugger::updateList(Score* s)
{
    if (s != cs) {
        backStack.clear();
        forwardStack.clear();
        back->setEnabled(false);
        forward->setEnabled(false);
        cs = s;
    }
    // the views let go of their elements too: the next command may free them
    curElement = nullptr;
    clearViews();
    list->clear();
    treeElements.clear();
    if (!isVisible() || !cs) {
        return;
    }

    if (Movements* movements = cs->masterScore()->movements()) {
        auto group = new QTreeWidgetItem(list);
        group->setText(0, "Movements");
        for (MasterScore* m : *movements) {
            auto title = new QTreeWidgetItem(group);
            title->setText(0, m->metaTag("movementTitle"));
        }
    }

    auto global = new QTreeWidgetItem(list);
    global->setText(0, "Global");
    for (const auto& entry : cs->spannerMap().map()) {
        Spanner* sp = entry.second;
        auto item = new ElementItem(global, sp);
        if (sp->type() == ElementType::TRILL) {
            if (Element* a = static_cast<Trill*>(sp)->accidental()) {
                new ElementItem(item, a);
            }
        }
    }

    const bool concertPitch = cs->styleB(Sid::concertPitch);
    for (Page* page : cs->pages()) {
        auto pageItem = new ElementItem(list, page);
        for (System* system : page->systems()) {
            auto sysItem = new ElementItem(pageItem, system);
            for (Bracket* b : system->brackets()) {
                new ElementItem(sysItem, b);
            }
            for (Element* d : { system->leftDivider(),
                                system->rightDivider() }) {
                if (d) {
                    new ElementItem(sysItem, d);
                }
            }
            for (SpannerSegment* ss : system->spannerSegments()) {
                new ElementItem(sysItem, ss);
            }
            for (SysStaff* staff : system->staves()) {
                for (InstrumentName* name : staff->instrumentNames()) {
                    new ElementItem(sysItem, name);
                }
            }
            for (MeasureBase* mb : system->measures()) {
                auto mi = new ElementItem(sysItem, mb);
                addMeasureBaseItems(mi, mb);
                if (mb->type() != ElementType::MEASURE) {
                    continue;
                }
                auto m = static_cast<Measure*>(mb);
                if (concertPitch && m->mmRest()) {
                    addMeasure(new ElementItem(mi, m->mmRest()), m->mmRest());
                } else if (m->mmRestCount() > 0) {
                    Measure* last = m->mmRestLast();
                    for (Measure* u = m->mmRestFirst(); u; u = u->nextMeasure()) {
                        addMeasure(new ElementItem(mi, u), u);
                        if (u == last) {
                            break;
                        }
                    }
                }
                addMeasure(mi, m);
            }
        }
    }

    for (QTreeWidgetItemIterator it(list); *it; ++it) {
        if ((*it)->type() >= QTreeWidgetItem::UserType) {
            treeElements.insert(static_cast<ElementItem*>(*it)->element());
        }
    }
}

}  // namespace Cv
