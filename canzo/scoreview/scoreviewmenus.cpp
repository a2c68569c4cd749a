// The view's right-click menus: the element menu with its property entries,
// the measure menu, the background menu, and the actions behind the
// property entries.

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include "appglobals.h"
#include "marks/articulation.h"
#include "dialogs/articulationproperties.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "dialogs/editdrumset.h"
#include "dialogs/editstaff.h"
#include "style/editstyle.h"
#include "frames/hbox.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "dialogs/measureproperties.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/position.h"
#include "notes/rest.h"
#include "model/score.h"
#include "scoreview.h"
#include "model/segment.h"
#include "instruments/selectinstrument.h"
#include "edit/selection.h"
#include "seq.h"
#include "shortcut.h"
#include "spanners/slur.h"
#include "dialogs/splitstaff.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "model/staffstate.h"
#include "text/stafftextbase.h"
#include "dialogs/stafftextproperties.h"
#include "model/system.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "dialogs/timesigproperties.h"
#include "notes/tuplet.h"
#include "undo/changekeysig.h"
#include "undo/partcommands.h"
#include "undo/undo.h"
#include "frames/vbox.h"

namespace Cv {

namespace {

// The returned action belongs to the menu and has no handler of its own. Its name travels as the
// action's data, which the popup code reads back once exec() returns, so a name added here also
// needs a branch in objectPopup, elementPropertyAction or measurePopup.
QAction* addLocal(QMenu* menu, const QString& text, const char* name)
{
    QAction* a = menu->addAction(text);
    a->setData(QString::fromLatin1(name));
    return a;
}

// A name without a registered action is left out of the menu silently. Adding the action does not
// pass ownership to the menu, so it outlives the popup and keeps its own handler.
void addGlobal(QMenu* menu, const char* name)
{
    if (QAction* a = getAction(name)) {
        menu->addAction(a);
    }
}

// A separator with a text serves as a section heading. It shows at the top of a menu only while
// separators are not collapsible, which is why the popups switch that off.
QAction* addTitle(QMenu* menu, const QString& text)
{
    QAction* a = menu->addSeparator();
    a->setText(text);
    return a;
}

// The measure of a note's or rest's segment.
Measure* measureOf(Element* e)
{
    // Stays null for any type other than note and rest, so callers have to test the result.
    Segment* s = nullptr;
    if (e->type() == ElementType::NOTE) {
        s = static_cast<Note*>(e)->chord()->segment();
    } else if (e->type() == ElementType::REST) {
        s = static_cast<Rest*>(e)->segment();
    }
    return s ? s->measure() : nullptr;
}

// Gives null for an element without a parent or with a parent of another type. The courtesy
// commands carry that test in their loop condition, so they then change nothing.
Segment* segmentOfElement(Element* e)
{
    Element* p = e->parent();
    return p && p->type() == ElementType::SEGMENT ? static_cast<Segment*>(p) : nullptr;
}

// Tells whether an undo macro is still open. A menu command may have ended the macro itself, so
// the callers ask here before they call endCmd() at the end.
bool openMacro(Score* score)
{
    return score->undoStack()->active();
}

}  // namespace

// Chooses between the element menu, the measure menu and the background menu. The mouse position
// decides for a click, the current selection for the menu key.
void ScoreView::contextMenuEvent(QContextMenuEvent* ev)
{
    // An ignored event is offered to the parent widget by Qt, so during note entry or without a
    // score this view opens no menu.
    if (!score() || state == ViewState::NOTE_ENTRY) {
        ev->ignore();
        return;
    }
    if (state == ViewState::FOTO) {
        fotoContextPopup(ev);
        ev->accept();
        return;
    }
    // measurePopup reads this position again to find the staff, so it has to be set before any
    // menu is opened.
    editData.startMove = canvasPoint(ev->pos());
    editData.buttons = Qt::NoButton;
    const bool keyboard = ev->reason() == QContextMenuEvent::Keyboard;
    // With the menu key there is no clicked point to search at, so the selected element is taken;
    // it may be null, which leads on to the measure branch.
    Element* e = keyboard ? score()->selection().element() : elementNear(editData.startMove);
    if (e) {
        // Sounding notes are stopped first, because the popup then blocks this method until the
        // user has chosen.
        if (seq) {
            seq->stopNotes();
        }
        // the menu's commands act on the selection: a click outside it selects what was clicked
        if (!keyboard && !e->selected()) {
            score()->select(e, SelectType::SINGLE, 0);
            score()->update();
            if (canzo) {
                canzo->endCmd();
            }
        }
        objectPopup(ev->globalPos(), e);
    } else {
        Measure* m = nullptr;
        if (keyboard) {
            m = score()->selection().findMeasure();
        } else {
            int staffIdx = -1;
            int pitch = 0;
            Segment* seg = nullptr;
            QPointF offset;
            // Besides the measure, the call fills in the staff index, which is preset to -1 so
            // that a staff that was not found can be told apart below.
            m = score()->pos2measure(editData.startMove, &staffIdx, &pitch, &seg, &offset);
            if (m && staffIdx >= 0) {
                // A measure counts as hit only if the click lies within the bounding box of its
                // staff lines. A staff without such lines gets an empty rectangle, which contains
                // no point, so the click falls through to the background menu.
                const QRectF lines = m->staffLines(staffIdx) ? m->staffLines(staffIdx)->canvasBoundingRect()
                                                              : QRectF();
                if (!lines.contains(editData.startMove)) {
                    m = nullptr;
                }
            } else {
                m = nullptr;
            }
        }
        if (m) {
            measurePopup(ev, m);
        } else {
            score()->update();
            // popup() returns at once, unlike the exec() of the other menus, so this menu lives on
            // the heap and deletes itself on closing. Its entries are global actions that run by
            // themselves, so no result is read.
            auto menu = new QMenu(this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            for (const char* name : { "edit-style", "page-settings", "load-style" }) {
                addGlobal(menu, name);
            }
            menu->popup(ev->globalPos());
        }
    }
    ev->accept();
}

// Builds the menu, waits for a choice and then dispatches it by name. Names known here are handled
// directly; the remaining ones go to elementPropertyAction inside an undo macro.
void ScoreView::objectPopup(const QPoint& pos, Element* obj)
{
    if (!obj) {
        return;
    }
    // The text of a tuplet stands for the tuplet as a whole, so title, entries and commands refer
    // to the parent from here on, and the selection is moved along with it.
    if (obj->type() == ElementType::TEXT && obj->parent() && obj->parent()->type() == ElementType::TUPLET) {
        obj = obj->parent();
        if (!obj->selected()) {
            score()->select(obj, SelectType::SINGLE, 0);
        }
    }
    QMenu popup(this);
    // Qt hides leading separators and merges adjacent ones by default, which would swallow the
    // title line at the top.
    popup.setSeparatorsCollapsible(false);
    QString title;
    if (obj->type() == ElementType::SLUR_SEGMENT || obj->type() == ElementType::TIE_SEGMENT) {
        // A segment is named after its spanner, since slur and tie share this branch. Without a
        // spanner the title stays empty.
        const Spanner* sp = static_cast<SpannerSegment*>(obj)->spanner();
        if (sp && sp->type() == ElementType::SLUR) {
            title = tr("Slur");
        } else if (sp && sp->type() == ElementType::TIE) {
            title = tr("Tie");
        }
    } else if (obj->type() == ElementType::STAFF_TEXT && obj->flag(ElementFlag::SYSTEM)) {
        title = tr("System Text");
    } else {
        title = obj->userName();
    }
    addTitle(&popup, title);
    for (const char* name : { "cut", "copy", "paste", "swap", "delete" }) {
        addGlobal(&popup, name);
    }
    if (obj->type() == ElementType::NOTE || obj->type() == ElementType::REST) {
        addGlobal(&popup, "time-delete");
    }
    QMenu* selMenu = popup.addMenu(tr("Select"));
    for (const char* name : { "select-similar", "select-similar-staff", "select-similar-range" }) {
        addGlobal(selMenu, name);
    }
    addLocal(selMenu, tr("More…"), "select-dialog");
    popup.addSeparator();
    if (QAction* a = getAction("edit-element")) {
        a->setEnabled(obj->isEditable());
        popup.addAction(a);
    }
    // Called after the common entries are in place, because for notes and rests it inserts its
    // staff and measure sections in front of the first existing action.
    createElementPropertyMenu(obj, &popup);
    popup.addSeparator();
    addLocal(&popup, tr("Help"), "help");

    // Set just for the time exec() runs its own event loop, so code reached from that loop can
    // tell that a menu is open.
    popupActive = true;
    QAction* a = popup.exec(pos);
    popupActive = false;
    // Null means the menu was closed without a choice. No macro has been started yet, so there is
    // nothing to end.
    if (!a) {
        return;
    }
    const QString cmd = a->data().toString();
    if (cmd == "cut" || cmd == "copy" || cmd == "paste" || cmd == "swap" || cmd == "delete" || cmd == "time-delete") {
        // the global action has run
    } else if (cmd == "help") {
        if (canzo) {
            // A note always asks for "element:Note", other elements for their own name(), such as
            // "element:" followed by that name.
            canzo->showHelp(QString("element:%1")
                                .arg(obj->type() == ElementType::NOTE ? QString("Note") : QString(obj->name())));
        }
    } else if (cmd == "edit-element") {
        if (obj->isEditable()) {
            score()->select(obj, SelectType::SINGLE, 0);
            startEditMode(obj);
        }
    } else if (cmd == "select-similar") {
        if (canzo) {
            canzo->selectSimilar(obj, false);
        }
    } else if (cmd == "select-similar-staff") {
        if (canzo) {
            canzo->selectSimilar(obj, true);
        }
    } else if (cmd == "select-similar-range") {
        if (canzo) {
            canzo->selectSimilarInRange(obj);
        }
    } else if (cmd == "select-dialog") {
        if (canzo) {
            canzo->selectElementDialog(obj);
        }
    } else if (cmd == "realize-chord-symbols-dialog") {
        if (obj->isEditable() && canzo) {
            // In a range selection the similar elements of the range are selected first; the
            // clicked one is then added with ADD, which keeps them selected.
            if (score()->selection().isRange()) {
                canzo->selectSimilarInRange(obj);
            }
            score()->select(obj, SelectType::ADD, 0);
            canzo->realizeChordSymbols();
        }
    } else {
        // Property commands share one macro, so that their changes form a single undo step. Some
        // of them, such as "staff-props", call endCmd() themselves, hence the test before the
        // macro is ended here.
        score()->startCmd();
        elementPropertyAction(cmd, obj);
        if (openMacro(score())) {
            score()->endCmd(false);
        }
    }
}

// Adds the entries that depend on the element type. elementPropertyAction casts by command name
// without checking the type in several branches, so an entry must be offered only for types its
// branch can handle.
void ScoreView::createElementPropertyMenu(Element* e, QMenu* popup)
{
    switch (e->type()) {
    case ElementType::BAR_LINE:
    case ElementType::VOLTA_SEGMENT:
    case ElementType::TEMPO:
    case ElementType::SLUR_SEGMENT:
        genPropertyMenu1(e, popup);
        break;
    case ElementType::ARTICULATION:
        genPropertyMenu1(e, popup);
        addLocal(popup, tr("Articulation Properties…"), "a-props");
        break;
    case ElementType::BEAM:
    case ElementType::STEM:
    case ElementType::HOOK:
        addGlobal(popup, "flip");
        break;
    case ElementType::HBOX: {
        QMenu* add = popup->addMenu(tr("Add"));
        for (const char* name : { "frame-text", "picture" }) {
            QAction* g = getAction(name);
            // The label is borrowed from the global action, or is the bare name if there is none.
            // The entry itself is local, so that the choice comes back to elementPropertyAction
            // with this frame as the parent for the new element.
            addLocal(add, g ? g->text() : QString(name), name);
        }
        break;
    }
    case ElementType::VBOX: {
        QMenu* add = popup->addMenu(tr("Add"));
        for (const char* name : { "frame-text", "title-text", "subtitle-text", "composer-text", "poet-text",
                                  "part-text", "insert-hbox", "picture" }) {
            QAction* g = getAction(name);
            addLocal(add, g ? g->text() : QString(name), name);
        }
        break;
    }
    case ElementType::TIME_SIG: {
        genPropertyMenu1(e, popup);
        auto ts = static_cast<TimeSig*>(e);
        if (!e->generated()) {
            // A courtesy signature announces a change at the end of the preceding system. Nothing
            // precedes the first measure, so the entry is not offered there.
            if (ts->findMeasure() != score()->firstMeasure()) {
                addLocal(popup,
                         ts->showCourtesySig() ? tr("Hide Courtesy Time Signature")
                                               : tr("Show Courtesy Time Signature"),
                         "ts-courtesy");
            }
            popup->addSeparator();
            addLocal(popup, tr("Time Signature Properties…"), "ts-props");
        }
        break;
    }
    case ElementType::CLEF: {
        genPropertyMenu1(e, popup);
        auto clef = static_cast<Clef*>(e);
        // The same rule as for time signatures: a clef in the first measure has no earlier system
        // that could announce it.
        if (clef->findMeasure() != score()->firstMeasure()) {
            addLocal(popup, clef->showCourtesy() ? tr("Hide Courtesy Clef") : tr("Show Courtesy Clef"),
                     "clef-courtesy");
        }
        break;
    }
    case ElementType::STAFF_TEXT:
        genPropertyMenuText(e, popup);
        addLocal(popup, tr("Staff Text Properties…"), "st-props");
        break;
    case ElementType::SYSTEM_TEXT:
        genPropertyMenuText(e, popup);
        // Staff text and system text differ in their label but share one command, which treats
        // both as StaffTextBase.
        addLocal(popup, tr("System Text Properties…"), "st-props");
        break;
    case ElementType::TEXT:
    case ElementType::REHEARSAL_MARK:
    case ElementType::MARKER:
    case ElementType::JUMP:
    case ElementType::LYRICS:
    case ElementType::FIGURED_BASS:
        genPropertyMenuText(e, popup);
        break;
    case ElementType::HARMONY:
        genPropertyMenu1(e, popup);
        if (QAction* g = getAction("realize-chord-symbols")) {
            // The name differs from that of the global action, so objectPopup can prepare the
            // selection before the chord symbols are realized.
            addLocal(popup, g->text(), "realize-chord-symbols-dialog");
        }
        break;
    case ElementType::KEY_SIG: {
        genPropertyMenu1(e, popup);
        auto ks = static_cast<KeySig*>(e);
        // The parent is tested before findMeasure() is called, so a key signature outside a
        // measure gets no courtesy entry.
        if (!e->generated() && ks->parent() && ks->findMeasure() != score()->firstMeasure()) {
            addLocal(popup, ks->showCourtesy() ? tr("Hide Courtesy Key Signature") : tr("Show Courtesy Key Signature"),
                     "key-courtesy");
        }
        break;
    }
    case ElementType::STAFF_STATE:
        // Type 0 gets the instrument entry, whose command reads the instrument of this staff
        // state; other types get the general entries.
        if (static_cast<StaffState*>(e)->staffStateType() == StaffStateType(0)) {
            addLocal(popup, tr("Change Instrument Properties…"), "ss-props");
        } else {
            genPropertyMenu1(e, popup);
        }
        break;
    case ElementType::REST:
    case ElementType::NOTE: {
        // The new entries are all inserted before the same action, the title added by objectPopup,
        // so they keep the order of the calls: Staff, its properties, Measure, its properties,
        // then the old title. On an empty menu value(0) is null and Qt appends instead.
        QAction* first = popup->actions().value(0);
        QAction* staffTitle = popup->insertSeparator(first);
        staffTitle->setText(tr("Staff"));
        QAction* staffProps = new QAction(tr("Staff/Part Properties…"), popup);
        staffProps->setData(QString("staff-props"));
        popup->insertAction(first, staffProps);
        QAction* measureTitle = popup->insertSeparator(first);
        measureTitle->setText(tr("Measure"));
        QAction* measureProps = new QAction(tr("Measure Properties…"), popup);
        measureProps->setData(QString("measure-props"));
        const Measure* m = measureOf(e);
        // A measure with an mmRestCount() above 0 stands for a multi-measure rest, so its
        // properties cannot be opened from here.
        measureProps->setEnabled(!m || m->mmRestCount() <= 0);
        popup->insertAction(first, measureProps);
        genPropertyMenu1(e, popup);
        if (e->type() == ElementType::NOTE && enableExperimental) {
            popup->addSeparator();
            addLocal(popup, tr("Chord Articulation…"), "articulation");
        }
        break;
    }
    case ElementType::INSTRUMENT_CHANGE:
        genPropertyMenu1(e, popup);
        addLocal(popup, tr("Select Instrument…"), "ch-instr");
        break;
    case ElementType::INSTRUMENT_NAME:
        addLocal(popup, tr("Staff/Part Properties…"), "staff-props");
        break;
    default:
        genPropertyMenu1(e, popup);
        break;
    }
    // Asked after the switch, so any type can get this entry at the end of its section, including
    // those that add nothing else.
    if (EditStyle::elementHasPage(e)) {
        popup->addSeparator();
        addLocal(popup, tr("Style…"), "style");
    }
}

void ScoreView::genPropertyMenu1(Element* e, QMenu* popup)
{
    // Generated elements get no layer menu, with bar lines as the exception. The experimental
    // switch turns it off for everything.
    if ((e->generated() && e->type() != ElementType::BAR_LINE) || !enableExperimental) {
        return;
    }
    genPropertyMenuText(e, popup);
}

// Adds the layer menu without the test for generated elements; text types call it directly, others
// come through genPropertyMenu1.
void ScoreView::genPropertyMenuText(Element* e, QMenu* popup)
{
    if (!enableExperimental) {
        return;
    }
    popup->addSeparator();
    QMenu* layers = popup->addMenu(tr("Layer"));
    const QString* tags = score()->layerTags();
    // There are 32 layer slots, one for each bit of the element's tag. Unnamed slots are skipped,
    // so the position in the menu may differ from the bit number.
    for (int i = 0; i < 32; ++i) {
        if (tags[i].isEmpty()) {
            continue;
        }
        QAction* a = layers->addAction(tags[i]);
        // The slot index goes into the command name, not the menu position. Slot 3 becomes
        // "layer-3" and is checked if the tag contains 1 << 3, which is 8; elementPropertyAction
        // turns the name back into the bit.
        a->setData(QString("layer-%1").arg(i));
        a->setCheckable(true);
        a->setChecked(e->tag() & (1 << i));
    }
}

// Shows the staff and measure entries for the position stored in editData and carries out the
// choice. The passed measure is the fallback if that position leads to none.
void ScoreView::measurePopup(QContextMenuEvent* ev, Measure* obj)
{
    int staffIdx = -1;
    int pitch = 0;
    Segment* seg = nullptr;
    QPointF offset;
    // The lookup is repeated because the caller hands over the measure but not the staff, which
    // the staff entries depend on.
    Measure* m = score()->pos2measure(editData.startMove, &staffIdx, &pitch, &seg, &offset);
    if (!m) {
        m = obj;
    }
    // Without a staff index the staff() call below would have nothing to look up, so no menu
    // appears.
    if (!m || staffIdx == -1) {
        return;
    }
    Staff* staff = score()->staff(staffIdx);

    QMenu popup(this);
    popup.setSeparatorsCollapsible(false);
    addTitle(&popup, tr("Staff"));
    QAction* drumset = addLocal(&popup, tr("Edit Drumset…"), "edit-drumset");
    // The instrument is asked for at the start of the clicked measure, since a part can change
    // instruments in the course of the score.
    const Instrument* instrument = staff->part()->instrument(m->tick());
    drumset->setEnabled(instrument && instrument->drumset());
    QAction* drumroll = addLocal(&popup, tr("Drum Roll Editor…"), "drumroll");
    // The drum roll needs a drumset just as the drumset dialog does, so it takes over that entry's
    // state.
    drumroll->setEnabled(drumset->isEnabled());
    addLocal(&popup, tr("Piano Roll Editor…"), "pianoroll");
    addLocal(&popup, tr("Staff/Part Properties…"), "staff-properties");
    addLocal(&popup, tr("Split Staff…"), "staff-split");
    addTitle(&popup, tr("Measure"));
    for (const char* name : { "cut", "copy", "paste", "swap", "delete", "time-delete" }) {
        addGlobal(&popup, name);
    }
    popup.addSeparator();
    QMenu* add = popup.addMenu(tr("Add"));
    for (const char* name : { "insert-measure", "insert-measures", "insert-hbox", "insert-vbox", "insert-textframe" }) {
        addGlobal(add, name);
    }
    popup.addSeparator();
    QAction* props = addLocal(&popup, tr("Measure Properties…"), "props");
    props->setEnabled(m->mmRestCount() <= 0);
    popup.addSeparator();

    QAction* a = popup.exec(ev->globalPos());
    if (!a) {
        return;
    }
    const QString cmd = a->data().toString();
    // These entries have already done their work through their global actions. Returning before
    // startCmd() avoids an extra macro around nothing.
    if (cmd == "cut" || cmd == "copy" || cmd == "paste" || cmd == "swap" || cmd == "insert-measure"
        || cmd == "delete" || cmd == "time-delete") {
        return;
    }
    score()->startCmd();
    if (cmd == "edit-drumset") {
        Instrument* i = staff->part()->instrument(m->tick());
        if (i && i->drumset()) {
            EditDrumset dialog(i->drumset(), this);
            if (dialog.exec() == QDialog::Accepted) {
                // The new drumset goes in through an undo command, so the change can be taken
                // back.
                score()->undo(new ChangeDrumset(i, dialog.drumset()));
                // the tools keep a pointer: the instrument's set outlives the dialog
                if (canzo) {
                    canzo->updateDrumTools(i->drumset());
                }
                // The macro is ended here after a full layout has been requested, so the test at
                // the end of the method finds it closed and does not end it twice.
                if (openMacro(score())) {
                    score()->masterScore()->setLayoutAll();
                    score()->endCmd(false);
                }
            }
        }
    } else if (cmd == "drumroll") {
        // The macro is closed before the editor opens, so that edits made there do not become part
        // of this menu command.
        score()->endCmd(false);
        if (canzo) {
            canzo->editInDrumroll(staff);
        }
    } else if (cmd == "pianoroll") {
        score()->endCmd(false);
        Position pos;
        // The inverse view matrix turns the widget position into score coordinates. If no position
        // is found there, the piano roll gets null instead of a half-filled value.
        const bool found = score()->getPosition(&pos, imatrix.map(QPointF(ev->pos())), 0);
        if (canzo) {
            canzo->editInPianoroll(staff, found ? &pos : nullptr);
        }
    } else if (cmd == "staff-properties") {
        EditStaff dialog(staff, m->tick(), this);
        if (canzo) {
            // The connection lasts as long as the dialog, which is a local object, so it needs no
            // explicit disconnect.
            connect(&dialog, &EditStaff::instrumentChanged, canzo, &Cantovia::instrumentChanged);
        }
        dialog.exec();
    } else if (cmd == "staff-split") {
        SplitStaff dialog(this);
        if (dialog.exec() == QDialog::Accepted) {
            score()->splitStaff(staffIdx, dialog.getSplitPoint());
        }
    } else if (cmd == "props") {
        MeasureProperties dialog(m);
        dialog.exec();
    }
    // Covers the branches that leave the macro open, including cancelled dialogs, and the choices
    // that match no branch.
    if (openMacro(score())) {
        score()->endCmd(false);
    }
}

// Carries out an entry from createElementPropertyMenu, normally inside the macro that objectPopup
// has opened. Unknown names do nothing.
void ScoreView::elementPropertyAction(const QString& cmd, Element* e)
{
    if (cmd == "a-props") {
        if (e->type() == ElementType::ARTICULATION) {
            editArticulationProperties(static_cast<Articulation*>(e));
        }
    } else if (cmd == "measure-props") {
        if (Measure* m = measureOf(e)) {
            MeasureProperties dialog(m);
            dialog.exec();
        }
    } else if (cmd == "picture") {
        if (canzo) {
            canzo->addImage(score(), e);
        }
    } else if (cmd == "frame-text" || cmd == "title-text" || cmd == "subtitle-text" || cmd == "composer-text"
               || cmd == "poet-text" || cmd == "part-text") {
        // The final alternative needs no comparison: the enclosing condition leaves just
        // "part-text" for it.
        const Tid tid = cmd == "frame-text"      ? Tid::FRAME
                        : cmd == "title-text"    ? Tid::TITLE
                        : cmd == "subtitle-text" ? Tid::SUBTITLE
                        : cmd == "composer-text" ? Tid::COMPOSER
                        : cmd == "poet-text"     ? Tid::POET
                                                 : Tid::INSTRUMENT_EXCERPT;
        auto t = new Text(score(), tid);
        // The parent has to be set before the element is added, because undoAddElement receives
        // the element alone and has no other hint of where it belongs.
        t->setParent(e);
        score()->undoAddElement(t);
        score()->select(t, SelectType::SINGLE, 0);
        startEditMode(t);
    } else if (cmd == "insert-hbox") {
        auto box = new HBox(score());
        // Margins are in millimetres, widths in dots. With 360 / 25.4, about 14.17 dots per mm, a
        // frame 1000 dots wide and margins of 10 mm in total leave about 858.3 dots; at a spatium
        // of 25 the box becomes about 34.3 spatium wide.
        const double mmToDots = 360.0 / 25.4;
        const double w = e->width() - (box->leftMargin() + box->rightMargin()) * mmToDots;
        box->setBoxWidth(Spatium(w / box->spatium()));
        box->setParent(e);
        score()->undoAddElement(box);
        score()->select(box, SelectType::SINGLE, 0);
        startEditMode(box);
    } else if (cmd == "ts-courtesy") {
        auto ts = static_cast<TimeSig*>(e);
        Segment* seg = segmentOfElement(ts);
        // The first track of staff i is i * VOICES, so the loop visits the time signature of each
        // staff in this segment. A staff without an element there is skipped.
        for (int i = 0; seg && i < score()->nstaves(); ++i) {
            if (Element* el = seg->element(i * VOICES)) {
                el->undoChangeProperty(Pid::SHOW_COURTESY, !static_cast<TimeSig*>(el)->showCourtesySig());
            }
        }
    } else if (cmd == "ts-props") {
        editTimeSigProperties(static_cast<TimeSig*>(e));
    } else if (cmd == "clef-courtesy") {
        auto clef = static_cast<Clef*>(e);
        // The new value is worked out once, before the first change, so that the clef and its
        // counterpart end up with the same setting.
        const bool show = !clef->showCourtesy();
        clef->undoChangeProperty(Pid::SHOW_COURTESY, show);
        if (Clef* other = clef->otherClef()) {
            other->undoChangeProperty(Pid::SHOW_COURTESY, show);
        }
    } else if (cmd == "st-props") {
        editStaffTextProperties(static_cast<StaffTextBase*>(e));
    } else if (cmd == "key-courtesy") {
        Segment* seg = segmentOfElement(e);
        for (int i = 0; seg && i < score()->nstaves(); ++i) {
            Element* el = seg->element(i * VOICES);
            // The type test guards the cast, as the slot of a staff may be empty or hold something
            // else.
            if (el && el->type() == ElementType::KEY_SIG) {
                auto ks = static_cast<KeySig*>(el);
                // The key itself is passed on as it is; only the courtesy flag is reversed.
                score()->undo(new ChangeKeySig(ks, ks->keySigEvent(), !ks->showCourtesy(), true));
            }
        }
    } else if (cmd == "ss-props") {
        auto ss = static_cast<StaffState*>(e);
        SelectInstrument dialog(ss->instrument());
        if (dialog.exec() == QDialog::Accepted && dialog.instrTemplate()) {
            // The staff state receives the new instrument first, because the part then takes it
            // over from there, from the tick of the segment or from 0 if there is no segment.
            ss->setInstrument(Instrument::fromTemplate(dialog.instrTemplate()));
            Segment* seg = static_cast<Segment*>(ss->parent());
            e->staff()->part()->setInstrument(ss->instrument(), seg ? seg->tick() : Fraction(0, 1));
            // The mapping is rebuilt after the part has its new instrument and before the
            // sequencer initializes its instruments.
            score()->masterScore()->rebuildMidiMapping();
            if (seq) {
                seq->initInstruments(false);
            }
            score()->masterScore()->setLayoutAll();
        }
    } else if (cmd == "articulation") {
        if (canzo) {
            canzo->editInPianoroll(e->staff(), nullptr);
        }
    } else if (cmd == "style") {
        if (canzo) {
            canzo->showStyleDialog(e);
        }
    } else if (cmd == "ch-instr") {
        selectInstrument(static_cast<InstrumentChange*>(e));
    } else if (cmd == "staff-props") {
        // A tick of -1 is passed on for types that are not listed and for an instrument name whose
        // system has no measure.
        Fraction tick(-1, 1);
        switch (e->type()) {
        case ElementType::REST:
        case ElementType::CHORD:
        case ElementType::REPEAT_MEASURE:
        case ElementType::MEASURE:
            tick = e->tick();
            break;
        case ElementType::NOTE:
            // A note's time position is taken from its chord.
            tick = static_cast<Note*>(e)->chord()->tick();
            break;
        case ElementType::INSTRUMENT_NAME: {
            Element* p = e->parent();
            if (p && p->type() == ElementType::SYSTEM) {
                auto system = static_cast<System*>(p);
                // An instrument name belongs to a system rather than to a point in time, so the
                // first measure of that system supplies the tick. The dialog thus refers to the
                // instrument in use where the name is printed.
                if (Measure* fm = system->firstMeasure()) {
                    tick = fm->tick();
                }
            }
            break;
        }
        default:
            break;
        }
        score()->startCmd();
        EditStaff dialog(e->staff(), tick);
        if (canzo) {
            connect(&dialog, &EditStaff::instrumentChanged, canzo, &Cantovia::instrumentChanged);
        }
        dialog.exec();
        if (openMacro(score())) {
            score()->endCmd(false);
        }
    } else if (cmd.startsWith("layer-")) {
        // The first six characters are the prefix "layer-", the rest is the slot number: "layer-3"
        // gives 3 and the tag 1 << 3 = 8.
        e->setTag(1 << cmd.mid(6).toInt());
    }
}

void ScoreView::editArticulationProperties(Articulation* a)
{
    ArticulationProperties dialog(a);
    dialog.exec();
}

// The dialog works on a copy, so cancelling leaves the original signature untouched. After
// acceptance the differences go back as undoable property changes.
void ScoreView::editTimeSigProperties(TimeSig* ts)
{
    auto copy = new TimeSig(*ts);
    TimeSigProperties dialog(copy);
    if (dialog.exec() != QDialog::Accepted) {
        delete copy;
        return;
    }
    ts->undoChangeProperty(Pid::TIMESIG_TYPE, int(copy->timeSigType()));
    ts->undoChangeProperty(Pid::SHOW_COURTESY, copy->showCourtesySig());
    ts->undoChangeProperty(Pid::TEXT_N, copy->numeratorString());
    ts->undoChangeProperty(Pid::TEXT_D, copy->denominatorString());
    ts->undoChangeProperty(Pid::GROUPS, QVariant::fromValue(copy->groups()));
    // A new measure length, say 4/4 to 3/4, cannot be set as a property and needs a new signature,
    // so the copy is handed to cmdAddTimeSig and must not be deleted here. If just the appearance
    // or grouping changed, the copy has served its purpose.
    if (copy->sig() != ts->sig()) {
        score()->cmdAddTimeSig(ts->findMeasure(), ts->staffIdx(), copy, true);
    } else {
        delete copy;
    }
}

void ScoreView::selectInstrument(InstrumentChange* ic)
{
    SelectInstrument dialog(ic->instrument());
    // Accepting the dialog without picking an instrument gives a null template and is treated like
    // cancelling.
    if (dialog.exec() != QDialog::Accepted || !dialog.instrTemplate()) {
        return;
    }
    const Instrument instrument = Instrument::fromTemplate(dialog.instrTemplate());
    ic->setInit(true);
    // Receives the address of a local object, which ceases to exist when this method returns.
    ic->setupInstrument(&instrument);
}

// Replaces the text by an edited clone instead of changing it in place, so that undo can bring the
// old element back.
void ScoreView::editStaffTextProperties(StaffTextBase* st)
{
    StaffTextProperties dialog(st);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    auto clone = static_cast<StaffTextBase*>(dialog.editedText()->clone());
    clone->setScore(st->score());
    // Score and master score are fetched before the exchange, as st is no longer the element in
    // the score afterwards.
    Score* s = st->score();
    MasterScore* master = s->masterScore();
    s->undoChangeElement(st, clone);
    // Channels, capo and swing can all depend on staff texts. They are refreshed after the
    // exchange, so that they are derived from the clone; the playlist is then marked as outdated.
    master->updateChannel();
    s->updateCapo();
    s->updateSwing();
    s->setPlaylistDirty();
}

}  // namespace Cv
