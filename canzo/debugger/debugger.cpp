// The debugger window: the tree's node clicks, the history, the buttons
// and the view table. The tree itself is built in debuggertree.cpp.

#include "debugger.h"

#include <QIcon>
#include <QSettings>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "accidentalview.h"
#include "appglobals.h"
#include "articulationview.h"
#include "barlineview.h"
#include "beamview.h"
#include "boxview.h"
#include "bracketview.h"
#include "core/cantoviacore.h"
#include "chorddebug.h"
#include "clefview.h"
#include "dynamicview.h"
#include "model/element.h"
#include "elementitem.h"
#include "elementview.h"
#include "hairpinview.h"
#include "harmonyview.h"
#include "icons.h"
#include "keysigview.h"
#include "linesegmentview.h"
#include "lyricsview.h"
#include "measureview.h"
#include "ottavaview.h"
#include "restview.h"
#include "model/score.h"
#include "segmentview.h"
#include "shownotewidget.h"
#include "showpagewidget.h"
#include "slursegmentview.h"
#include "slurtieview.h"
#include "spannerview.h"
#include "stemview.h"
#include "systemview.h"
#include "textlinesegmentview.h"
#include "textlineview.h"
#include "textview.h"
#include "tiesegmentview.h"
#include "tieview.h"
#include "timesigview.h"
#include "tremoloview.h"
#include "tupletview.h"
#include "voltasegmentview.h"
#include "voltaview.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace debuggerviews {

// Chooses the view class for an element type and returns a new view without a parent. The caller
// has to give it an owner, which updateElement does by adding it to the stack.
ShowElementBase* makeView(ElementType t)
{
    switch (t) {
    case ElementType::PAGE:
        return new ShowPageWidget;
    case ElementType::SYSTEM:
        return new SystemView;
    case ElementType::MEASURE:
        return new MeasureView;
    case ElementType::SEGMENT:
        return new SegmentView;
    case ElementType::HBOX:
    case ElementType::VBOX:
    case ElementType::TBOX:
    case ElementType::FBOX:
        return new BoxView;
    case ElementType::BRACKET:
        return new BracketView;
    case ElementType::BAR_LINE:
        return new BarLineView;
    case ElementType::CLEF:
        return new ClefView;
    case ElementType::KEY_SIG:
        return new KeySigView;
    case ElementType::TIME_SIG:
        return new TimeSigView;
    case ElementType::CHORD:
        return new ChordDebug;
    case ElementType::REST:
        return new RestView;
    case ElementType::NOTE:
        return new ShowNoteWidget;
    case ElementType::STEM:
        return new StemView;
    case ElementType::ACCIDENTAL:
        return new AccidentalView;
    case ElementType::TEXT:
    case ElementType::MEASURE_NUMBER:
    case ElementType::MMREST_RANGE:
    case ElementType::INSTRUMENT_NAME:
    case ElementType::MARKER:
    case ElementType::JUMP:
    case ElementType::FINGERING:
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::REHEARSAL_MARK:
        return new TextView;
    case ElementType::DYNAMIC:
        return new DynamicView;
    case ElementType::HARMONY:
        return new HarmonyView;
    case ElementType::LYRICS:
        return new LyricsView;
    case ElementType::ARTICULATION:
        return new ArticulationView;
    case ElementType::BEAM:
        return new BeamView;
    case ElementType::TUPLET:
        return new TupletView;
    case ElementType::TREMOLO:
        return new TremoloView;
    case ElementType::TRILL:
        return new SpannerView;
    case ElementType::HAIRPIN:
        return new HairpinView;
    case ElementType::SLUR:
        return new SlurTieView;
    case ElementType::TIE:
        return new TieView;
    case ElementType::PEDAL:
    case ElementType::LET_RING:
    case ElementType::VIBRATO:
    case ElementType::TEXT_LINE:
        return new TextLineView;
    case ElementType::OTTAVA:
        return new OttavaView;
    case ElementType::VOLTA:
        return new VoltaView;
    // A line and its segments are mapped separately, and not always alike: VIBRATO gets the
    // TextLineView above, its segments the plain LineSegmentView.
    case ElementType::HAIRPIN_SEGMENT:
    case ElementType::TRILL_SEGMENT:
    case ElementType::VIBRATO_SEGMENT:
        return new LineSegmentView;
    case ElementType::OTTAVA_SEGMENT:
    case ElementType::LET_RING_SEGMENT:
    case ElementType::TEXT_LINE_SEGMENT:
    case ElementType::PEDAL_SEGMENT:
        return new TextLineSegmentView;
    case ElementType::VOLTA_SEGMENT:
        return new VoltaSegmentView;
    case ElementType::SLUR_SEGMENT:
        return new SlurSegmentView;
    case ElementType::TIE_SEGMENT:
        return new TieSegmentView;
    default:
        // A type without a case of its own still gets a view, so the result is never null.
        return new ElementView;
    }
}

}  // namespace debuggerviews

Debugger::Debugger(QWidget* parent)
    : AbstractDialog(parent)
{
    // The name is also the settings group in readSettings and writeSettings; changing it leaves a
    // stored splitter state unfound.
    setObjectName("Debugger");
    setupUi(this);
    // Changing window flags hides a widget that is already visible, so this belongs before the
    // first show.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(list, &QTreeWidget::itemClicked, this, &Debugger::itemClicked);
    connect(list, &QTreeWidget::itemActivated, this, &Debugger::itemClicked);
    // the arrow keys move the current node: the view follows
    connect(list, &QTreeWidget::currentItemChanged, this, &Debugger::currentItemChanged);
    connect(list, &QTreeWidget::itemExpanded, this, &Debugger::itemExpanded);
    connect(list, &QTreeWidget::itemCollapsed, this, &Debugger::itemCollapsed);
    list->resizeColumnToContents(0);
    // room for the tree and the widest view until a stored geometry says otherwise
    resize(1200, 800);
    readSettings();
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, this, &Debugger::backClicked);
    connect(forward, &QToolButton::clicked, this, &Debugger::forwardClicked);
    connect(reload, &QToolButton::clicked, this, &Debugger::reloadClicked);
    connect(selectButton, &QToolButton::clicked, this, &Debugger::selectElement);
    connect(resetButton, &QToolButton::clicked, this, &Debugger::resetElement);
    connect(layoutButton, &QToolButton::clicked, this, &Debugger::layout);
    // An entry of the icon table may be null; the button then simply stays without an icon.
    if (QIcon* i = icons[int(Icons::goPrevious)]) {
        back->setIcon(*i);
    }
    if (QIcon* i = icons[int(Icons::goNext)]) {
        forward->setIcon(*i);
    }
    if (QIcon* i = icons[int(Icons::viewRefresh)]) {
        reload->setIcon(*i);
    }
}

ShowElementBase* Debugger::elementView(ElementType t) const
{
    const int i = int(t);
    // The table is indexed by the type's number. A number outside it gives null, just like a type
    // whose view has not been made yet.
    return i >= 0 && i < int(elementViews.size()) ? elementViews[size_t(i)] : nullptr;
}

void Debugger::readSettings()
{
    if (!useFactorySettings) {
        QSettings settings;
        settings.beginGroup(objectName());
        // With nothing stored the byte array is empty; restoreState then fails and leaves the
        // splitter as it is.
        split->restoreState(settings.value("splitter").toByteArray());
        settings.endGroup();
    }
    WindowGeometry::restore(this);
}

void Debugger::writeSettings()
{
    QSettings settings;
    settings.beginGroup(objectName());
    // Group and key must match those in readSettings. Writing does not depend on
    // useFactorySettings, only reading does.
    settings.setValue("splitter", split->saveState());
    settings.endGroup();
    WindowGeometry::save(this);
}

void Debugger::showEvent(QShowEvent* event)
{
    AbstractDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored, and needs no rebuild. A show by the program does, since updateElement ignores
    // elements while the dialog is hidden.
    if (!event->spontaneous()) {
        updateList(cs);
    }
}

// The history, curElement and the tree hold plain pointers that do not turn null when an element
// goes, so they are all dropped together.
void Debugger::forget()
{
    cs = nullptr;
    curElement = nullptr;
    backStack.clear();
    forwardStack.clear();
    back->setEnabled(false);
    forward->setEnabled(false);
    list->clear();
    tree.clear();
    // list->clear() deletes the items in the list, so the table of pointers to them has to be
    // emptied with it.
    nodeItems.clear();
    clearViews();
}

// The views themselves stay in their slots and are used again for the next element of their type;
// they only let go of the element they show.
void Debugger::clearViews()
{
    for (ShowElementBase* view : elementViews) {
        if (view) {
            view->forgetElement();
        }
    }
    stack->setCurrentWidget(page);
    setWindowTitle(QString());
}

// Has to run before updateElement, which overwrites curElement. A new choice ends the forward
// history: with A shown after stepping back from B, choosing D leaves A on the back stack and
// drops B from the forward stack.
void Debugger::recordCurrent()
{
    if (curElement) {
        backStack.push_back(curElement);
        back->setEnabled(true);
        forwardStack.clear();
        forward->setEnabled(false);
    }
}

void Debugger::setElement(Element* e)
{
    // Tested before recordCurrent, so that an element updateElement would turn down for these
    // reasons leaves no entry in the history.
    if (!e || !e->score()) {
        return;
    }
    recordCurrent();
    updateElement(e);
}

void Debugger::itemClicked(QTreeWidgetItem* item, int)
{
    // Only items of a user type are taken as ElementItem; the static_cast below checks nothing
    // itself.
    if (!item || item->type() < QTreeWidgetItem::UserType) {
        return;
    }
    Element* e = static_cast<ElementItem*>(item)->element();
    // the press made the node current and recorded it already: the shown
    // element is only shown anew
    if (e != curElement) {
        recordCurrent();
    }
    updateElement(e);
}

void Debugger::currentItemChanged(QTreeWidgetItem* current)
{
    // movingCurrent is set while updateElement moves the current node; that caller has already
    // dealt with the history.
    if (movingCurrent || !current || current->type() < QTreeWidgetItem::UserType) {
        return;
    }
    Element* e = static_cast<ElementItem*>(current)->element();
    // Moving to another node of the same element adds no history entry.
    if (e == curElement) {
        return;
    }
    // the node stays closed: the next key goes on to its sibling
    recordCurrent();
    updateElement(e, false);
}

void Debugger::itemExpanded(QTreeWidgetItem* item)
{
    // Children are made only when a node is opened, and before the column is resized, so that its
    // width takes them into account.
    populate(item);
    list->resizeColumnToContents(0);
}

void Debugger::itemCollapsed(QTreeWidgetItem*)
{
    list->resizeColumnToContents(0);
}

// Shows the element but leaves the history alone: callers record first, while step and
// reloadClicked rely on nothing being recorded here.
void Debugger::updateElement(Element* e, bool openNode)
{
    if (!e || !isVisible() || !e->score()) {
        return;
    }
    // The tree has to be that of the element's score before itemOf searches it.
    if (e->score() != cs) {
        updateList(e->score());
    }
    // With openNode false, or when the tree has no node for the element, only the tree part is
    // skipped; the view on the right still changes.
    if (ElementItem* item = openNode ? itemOf(e) : nullptr) {
        // setCurrentItem emits currentItemChanged while curElement is still the old element.
        // Without the flag that slot would record the old element a second time, and during a step
        // back it would also clear the forward stack.
        movingCurrent = true;
        item->setExpanded(true);
        list->setCurrentItem(item);
        list->scrollToItem(item);
        movingCurrent = false;
    }
    setWindowTitle("Debugger: " + QString::fromLatin1(e->name()));
    const size_t i = size_t(e->type());
    // The conversion to size_t turns a negative type into a huge number, so this one comparison
    // covers both ends.
    if (i >= elementViews.size()) {
        return;
    }
    ShowElementBase* view = elementViews[i];
    // Each type's view is made when first needed and then kept. Connecting it here, once, keeps
    // one elementChanged signal from calling setElement several times.
    if (!view) {
        view = debuggerviews::makeView(e->type());
        stack->addWidget(view);
        connect(view, &ShowElementBase::elementChanged, this, &Debugger::setElement);
        elementViews[i] = view;
    }
    curElement = e;
    view->setElement(e);
    stack->setCurrentWidget(view);
}

// With A and B on from and C shown, one step shows B, leaves A on from and puts C on to. It goes
// round recordCurrent, which would clear the forward stack.
void Debugger::step(std::vector<Element*>& from, std::vector<Element*>& to)
{
    if (!isVisible()) {
        return;
    }
    // what a command freed is no longer in the tree: it is passed over
    while (!from.empty() && !tree.contains(from.back())) {
        from.pop_back();
    }
    // If no usable entry is left, the current element stays shown and is not moved to the other
    // stack.
    if (!from.empty()) {
        if (curElement) {
            to.push_back(curElement);
        }
        Element* e = from.back();
        from.pop_back();
        updateElement(e);
    }
    // from and to swap roles between the two directions, so both buttons are set from the member
    // stacks themselves.
    back->setEnabled(!backStack.empty());
    forward->setEnabled(!forwardStack.empty());
}

void Debugger::backClicked()
{
    step(backStack, forwardStack);
}

void Debugger::forwardClicked()
{
    step(forwardStack, backStack);
}

void Debugger::reloadClicked()
{
    // cs turns null by itself when the score is destroyed, but curElement does not, so everything
    // is forgotten before that pointer could be used.
    if (!cs) {
        // the score was closed
        forget();
        return;
    }
    // Kept across the rebuild only as an address to look up; it is not followed until the new tree
    // is known to contain it.
    Element* e = curElement;
    updateList(cs);
    // an element the new tree lacks may be gone
    if (e && tree.contains(e)) {
        // Called without recordCurrent, so a reload adds no step to the history.
        updateElement(e);
    }
}

void Debugger::selectElement()
{
    if (!curElement) {
        return;
    }
    // the window learns of the selection as after a command: the views
    // repaint, the status bar and the inspector show it
    Score* score = curElement->score();
    score->select(curElement, SelectType::SINGLE, 0);
    score->setSelectionChanged(true);
    score->update(true);
    if (cvCore) {
        cvCore->endCmd();
    }
}

void Debugger::resetElement()
{
    if (!curElement) {
        return;
    }
    // one undo step: the reset and the layout of the whole score; the
    // command's end runs the window's end of command
    Score* score = curElement->score();
    score->startCmd();
    // Has to stand between startCmd and endCmd, so that undo takes back the reset.
    curElement->reset();
    curElement->triggerLayoutAll();
    score->endCmd();
}

// Opens no command of its own, unlike resetElement, so it calls the score's update and the core's
// endCmd directly. The core is called only if there is one.
void Debugger::layout()
{
    if (!curElement) {
        return;
    }
    Score* score = curElement->score();
    curElement->triggerLayoutAll();
    score->update(true);
    if (cvCore) {
        cvCore->endCmd();
    }
}

}  // namespace Cv
