// The debugger's element tree: the table of its nodes, built from scratch on
// every reload, and the widget items the dialog makes of them.

#include <QToolButton>
#include <QTreeWidget>
#include <QVariant>

#include <initializer_list>
#include <vector>

#include "notes/accidental.h"
#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "notes/beam.h"
#include "marks/bracket.h"
#include "symbols/bsymbol.h"
#include "notes/chord.h"
#include "debugger.h"
#include "elementitem.h"
#include "elementtree.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "notes/hook.h"
#include "model/instrumentname.h"
#include "notes/ledgerline.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/movements.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "model/page.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "marks/spacer.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "notes/stem.h"
#include "notes/stemslash.h"
#include "model/system.h"
#include "marks/systemdivider.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "spanners/trill.h"
#include "notes/tuplet.h"

namespace Cv {

// Makes a top-level item: the base constructor appends it to the tree widget, which then owns it.
// The element is only pointed to and must not be null, because its type is read before the body
// runs.
ElementItem::ElementItem(QTreeWidget* tree, Element* e)
    : QTreeWidgetItem(tree, QTreeWidgetItem::UserType + int(e->type())), _element(e)
{
    init();
}

// As above, but appended as the parent's last child, so the order of creation is the order shown.
ElementItem::ElementItem(QTreeWidgetItem* parent, Element* e)
    : QTreeWidgetItem(parent, QTreeWidgetItem::UserType + int(e->type())), _element(e)
{
    init();
}

// Sets the label once, at construction; a later change to the element shows only after the item is
// made anew. Page and measure numbers count from zero in the score, so a page with no() 0 reads
// "Page-1". The casts rely on type() matching the class.
void ElementItem::init()
{
    QString s;
    switch (_element->type()) {
    case ElementType::PAGE:
        s = QString("Page-%1").arg(static_cast<Page*>(_element)->no() + 1);
        break;
    case ElementType::MEASURE:
        // counted among the measures: frames before it do not count
        s = QString("Measure-%1").arg(static_cast<Measure*>(_element)->measureIndex() + 1);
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

// Both go together, since the roots are indexes into the node table.
void ElementTree::clear()
{
    _nodes.clear();
    _roots.clear();
}

// Null must be turned away first: group nodes hold a null element and would otherwise match. When
// an element was entered under more than one parent, the earliest node wins.
int ElementTree::find(const Element* e) const
{
    if (!e) {
        return -1;
    }
    for (size_t i = 0; i < _nodes.size(); ++i) {
        if (_nodes[i].element == e) {
            return int(i);
        }
    }
    return -1;
}

// Appends a node and links it as its parent's last child without walking the siblings. With parent
// 2 still childless and five nodes in the table, the new node 5 becomes both first and last of
// node 2; the next one, 6, is set as next of node 5 and as the new last. A negative parent makes a
// root. The returned index stays good until clear, while a reference into the table does not
// survive a later add.
int ElementTree::add(int parent, Element* e, const QString& text)
{
    const int i = int(_nodes.size());
    _nodes.push_back(Node { e, text, parent, -1, -1, -1 });
    if (parent < 0) {
        _roots.push_back(i);
    } else {
        // Taken only after push_back, which may move the whole table.
        Node& p = _nodes[size_t(parent)];
        if (p.last < 0) {
            p.first = i;
        } else {
            _nodes[size_t(p.last)].next = i;
        }
        p.last = i;
    }
    return i;
}

// A spanner and its segments below it.
void ElementTree::addSpanner(int parent, Spanner* s)
{
    const int item = add(parent, s);
    for (SpannerSegment* ss : s->spannerSegments()) {
        add(item, ss);
    }
}

// Symbols and images can carry leaves of their own, so they are entered recursively; other leaves
// become plain nodes.
void ElementTree::addSymbol(int parent, BSymbol* bs)
{
    const int item = add(parent, bs);
    for (Element* e : bs->leafs()) {
        if (e->type() == ElementType::SYMBOL || e->type() == ElementType::IMAGE) {
            addSymbol(item, static_cast<BSymbol*>(e));
        } else {
            add(item, e);
        }
    }
}

// Enters what is attached to the measure or frame, not mb itself, whose node the caller has made.
// Horizontal and vertical boxes found inside are descended into.
void ElementTree::addMeasureBase(int parent, const MeasureBase* mb)
{
    for (Element* e : mb->el()) {
        const int item = add(parent, e);
        if (e->type() == ElementType::HBOX || e->type() == ElementType::VBOX) {
            addMeasureBase(item, static_cast<MeasureBase*>(e));
        }
    }
}

// The beam a chord or rest starts, its lyrics and the tuplets it starts.
void ElementTree::addChordRestTail(int item, ChordRest* cr)
{
    Beam* beam = cr->beam();
    // The beam is shared by its elements, so only the first one enters it: of three beamed chords,
    // the first gets the node. It is left out where the measure is stemless for this staff.
    const bool stemless = cr->measure() && cr->measure()->stemless(cr->staffIdx());
    if (beam && !stemless && !beam->elements().empty() && beam->elements().front() == cr) {
        add(item, beam);
    }
    for (Lyrics* l : cr->lyrics()) {
        // The list may have empty places.
        if (l) {
            add(item, l);
        }
    }
    // Climbs from the inside out for as long as the current element is the first of its tuplet. A
    // chord that opens an inner tuplet which itself opens an outer one gets both, as siblings,
    // inner first. Once an element is not the first, the climb ends, and the tuplet is left to the
    // element that starts it.
    DurationElement* de = cr;
    while (Tuplet* t = de->tuplet()) {
        if (t->elements().empty() || t->elements().front() != de) {
            break;
        }
        add(item, t);
        de = t;
    }
}

// Fills in the children of a chord whose node already exists; the order of the steps is the order
// shown.
void ElementTree::addChord(int item, Chord* chord)
{
    // The list type is spelled out so that pointers to different classes convert to Element*.
    // Parts the chord lacks are null and skipped.
    for (Element* e : std::initializer_list<Element*> { chord->hook(), chord->stem(), chord->stemSlash(),
                                                        chord->arpeggio() }) {
        if (e) {
            add(item, e);
        }
    }
    if (Tremolo* t = chord->tremolo()) {
        // A tremolo between two chords is entered under its first chord only, so it does not
        // appear twice.
        if (!t->twoNotes() || t->chord1() == chord) {
            add(item, t);
        }
    }
    for (Articulation* a : chord->articulations()) {
        add(item, a);
    }
    for (LedgerLine* l = chord->ledgerLines(); l; l = l->next()) {
        add(item, l);
    }
    for (Note* note : chord->notes()) {
        const int ni = add(item, note);
        if (note->accidental()) {
            add(ni, note->accidental());
        }
        for (Element* e : note->el()) {
            if (e->type() == ElementType::SYMBOL || e->type() == ElementType::IMAGE) {
                addSymbol(ni, static_cast<BSymbol*>(e));
            } else {
                add(ni, e);
            }
        }
        for (NoteDot* dot : note->dots()) {
            add(ni, dot);
        }
        if (Tie* tie = note->tieFor()) {
            addSpanner(ni, tie);
        }
        for (Spanner* s : note->spannerFor()) {
            addSpanner(ni, s);
        }
    }
    for (Element* e : chord->el()) {
        // Slurs are spanners, so their segments go below them; anything else here is a single
        // node.
        if (e->type() == ElementType::SLUR) {
            addSpanner(item, static_cast<Spanner*>(e));
        } else {
            add(item, e);
        }
    }
    // A grace chord gets a full subtree of its own, by recursion, ahead of this chord's beam,
    // lyrics and tuplets.
    for (Chord* grace : chord->graceNotes()) {
        addChord(add(item, grace), grace);
    }
    addChordRestTail(item, chord);
}

void ElementTree::addRest(int item, Rest* rest)
{
    for (int i = 0; i < int(rest->dotList().size()); ++i) {
        if (NoteDot* dot = rest->dot(i)) {
            add(item, dot);
        }
    }
    addChordRestTail(item, rest);
}

// Fills in an existing node: first the spacers and texts of each staff, then the segments in
// order. Under a segment come the elements by track, then the annotations. Only chords and rests
// are opened further.
void ElementTree::addMeasure(int item, Measure* m, int tracks)
{
    Score* score = m->score();
    for (int staff = 0; staff < score->nstaves(); ++staff) {
        for (Element* e : std::initializer_list<Element*> { m->vspacerUp(staff),
                                                            m->vspacerDown(staff),
                                                            m->noText(staff) }) {
            if (e) {
                add(item, e);
            }
        }
    }
    for (Segment* seg = m->first(); seg; seg = seg->next()) {
        const int segItem = add(item, seg);
        for (int track = 0; track < tracks; ++track) {
            Element* e = seg->element(track);
            // Tracks with nothing at this segment get no node.
            if (!e) {
                continue;
            }
            const int ei = add(segItem, e);
            if (e->type() == ElementType::CHORD) {
                addChord(ei, static_cast<Chord*>(e));
            } else if (e->type() == ElementType::REST) {
                addRest(ei, static_cast<Rest*>(e));
            }
        }
        const std::vector<Element*> annotations = seg->annotations();
        for (Element* e : annotations) {
            if (e->type() == ElementType::SYMBOL || e->type() == ElementType::IMAGE) {
                addSymbol(segItem, static_cast<BSymbol*>(e));
            } else if (e->type() == ElementType::FRET_DIAGRAM) {
                // The chord symbol belongs to the diagram, so it becomes the diagram's child and
                // not the segment's.
                const int fi = add(segItem, e);
                if (Element* h = static_cast<FretDiagram*>(e)->harmony()) {
                    add(fi, h);
                }
            } else {
                add(segItem, e);
            }
        }
    }
}

// Needs a score that is not null. The nodes keep bare element pointers, so the table must be
// cleared or rebuilt before those elements are freed.
void ElementTree::build(Score* s)
{
    clear();
    if (Movements* movements = s->masterScore()->movements()) {
        const int group = add(-1, nullptr, "Movements");
        for (MasterScore* m : *movements) {
            add(group, nullptr, m->metaTag("movementTitle"));
        }
    }

    // Made even when the score has no spanners; the group then simply has no children.
    const int global = add(-1, nullptr, "Global");
    for (const auto& entry : s->spannerMap().map()) {
        Spanner* sp = entry.second;
        const int item = add(global, sp);
        if (sp->type() == ElementType::TRILL) {
            if (Element* a = static_cast<Trill*>(sp)->accidental()) {
                add(item, a);
            }
        }
    }

    const bool concertPitch = s->styleB(Sid::concertPitch);
    const int tracks = s->ntracks();
    for (Page* page : s->pages()) {
        const int pageItem = add(-1, page);
        for (System* system : page->systems()) {
            const int sysItem = add(pageItem, system);
            for (Bracket* b : system->brackets()) {
                add(sysItem, b);
            }
            for (Element* d : { system->leftDivider(),
                                system->rightDivider() }) {
                if (d) {
                    add(sysItem, d);
                }
            }
            for (SpannerSegment* ss : system->spannerSegments()) {
                add(sysItem, ss);
            }
            for (SysStaff* staff : system->staves()) {
                for (InstrumentName* name : staff->instrumentNames()) {
                    add(sysItem, name);
                }
            }
            for (MeasureBase* mb : system->measures()) {
                const int mi = add(sysItem, mb);
                addMeasureBase(mi, mb);
                // Frames have no segments, so they end here with only their attached elements.
                if (mb->type() != ElementType::MEASURE) {
                    continue;
                }
                auto m = static_cast<Measure*>(mb);
                if (concertPitch && m->mmRest()) {
                    addMeasure(add(mi, m->mmRest()), m->mmRest(), tracks);
                } else if (m->mmRestCount() > 0) {
                    Measure* last = m->mmRestLast();
                    // The last measure is included, because the test comes after the add: from the
                    // 5th to the 7th measure, three are entered. Running out of measures ends the
                    // loop too.
                    for (Measure* u = m->mmRestFirst(); u; u = u->nextMeasure()) {
                        addMeasure(add(mi, u), u, tracks);
                        if (u == last) {
                            break;
                        }
                    }
                }
                addMeasure(mi, m, tracks);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// the dialog's items
// ---------------------------------------------------------------------------

QTreeWidgetItem* Debugger::makeItem(int node, QTreeWidgetItem* parent)
{
    // The reference holds because making items does not change the table. Only nodes with an
    // element become an ElementItem; groups get a plain item with their text.
    const ElementTree::Node& n = tree.node(node);
    QTreeWidgetItem* item;
    if (n.element) {
        item = parent ? new ElementItem(parent, n.element) : new ElementItem(list, n.element);
    } else {
        item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(list);
        item->setText(0, n.text);
    }
    // Leads back from the item to its node; populate depends on it.
    item->setData(0, nodeRole, node);
    // An item without children would show no expander, so it has to be asked for.
    if (n.first >= 0) {
        // the children are made when the node is opened
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // Needs nodeItems to have been sized to the tree beforehand, as updateList does.
    nodeItems[size_t(node)] = item;
    return item;
}

// Makes the direct children only, and only once: an item that has children is taken as done. Items
// without a node index are ignored.
void Debugger::populate(QTreeWidgetItem* item)
{
    const QVariant v = item->data(0, nodeRole);
    if (!v.isValid() || item->childCount() > 0) {
        return;
    }
    for (int c = tree.node(v.toInt()).first; c >= 0; c = tree.node(c).next) {
        makeItem(c, item);
    }
}

// Returns the item of a node, making its ancestors' children where needed. For node 40 below 12
// below root 3, the calls climb to 3, whose item exists; populate then makes 12 and its siblings,
// and after that 40. Out-of-range indexes, including the -1 from find, give null.
QTreeWidgetItem* Debugger::nodeItem(int node)
{
    if (node < 0 || node >= int(nodeItems.size())) {
        return nullptr;
    }
    if (!nodeItems[size_t(node)]) {
        if (QTreeWidgetItem* parent = nodeItem(tree.node(node).parent)) {
            populate(parent);
        }
    }
    return nodeItems[size_t(node)];
}

// Also makes the item's own children. The cast holds because find does not return a group node:
// null gives -1, and any match has an element.
ElementItem* Debugger::itemOf(const Element* e)
{
    QTreeWidgetItem* item = nodeItem(tree.find(e));
    if (item) {
        populate(item);
    }
    return static_cast<ElementItem*>(item);
}

void Debugger::updateList(Score* s)
{
    // The history belongs to the old score; showing the same score again keeps it.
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
    // This deletes the items, so the pointers in nodeItems must go as well.
    list->clear();
    tree.clear();
    nodeItems.clear();
    // A hidden dialog does no work and is left with an empty tree; the score is remembered, but
    // another call is needed once it is visible.
    if (!isVisible() || !cs) {
        return;
    }
    tree.build(cs);
    nodeItems.assign(size_t(tree.size()), nullptr);
    // Just the top level is made here; deeper items follow through populate.
    for (int root : tree.roots()) {
        makeItem(root, nullptr);
    }
}

}  // namespace Cv
