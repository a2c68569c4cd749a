// The score view's drops: elements dragged in from outside are built on
// entering, shown on their target while moving and added on the drop.

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "appglobals.h"
#include "cantovia.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/score.h"
#include "scoreview.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/system.h"
#include "startup/tourhandler.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

// The format decides the path of a drop. A symbol is built into editData.dropElement in
// dragEnterEvent, while the two list formats leave dropElement null, and dropEvent then hands them
// to dropList.
const char* const symbolMime = "application/cantovia/symbol";
const char* const symbolListMime = "application/cantovia/symbollist";
const char* const staffListMime = "application/cantovia/stafflist";

// A download of a dropped picture gives up after this long or this much.
constexpr qint64 downloadTimeLimitMs = 10000;
// The product is 20971520 bytes. It is compared with the bytes waiting in the reply and again with
// the data finally read.
constexpr qint64 downloadSizeLimit = 20 * 1024 * 1024;

// How a dragged element of each type is shown and dropped.
enum class DropKind { IGNORED, TARGET, TARGET_ON_DROP, FREE_OFFSET, FREE, VOLTA, LINE };

// dragMoveEvent and dropEvent both switch on this result, so a new element type needs a case here.
// Without one it falls to IGNORED: the move is refused and the drop deletes the element.
DropKind dropKind(ElementType t)
{
    switch (t) {
    case ElementType::SYMBOL:
    case ElementType::IMAGE:
    case ElementType::FSYMBOL:
        // These types keep the exact spot of the drop as an offset from their segment. The FREE
        // ones below are attached to a segment too, but get no offset from the drop.
        return DropKind::FREE_OFFSET;
    case ElementType::DYNAMIC:
    case ElementType::HARMONY:
    case ElementType::FRET_DIAGRAM:
        return DropKind::FREE;
    case ElementType::TEXT:
    case ElementType::MEASURE_NUMBER:
    case ElementType::MMREST_RANGE:
    case ElementType::BAR_LINE:
    case ElementType::ARPEGGIO:
    case ElementType::ACCIDENTAL:
    case ElementType::CLEF:
    case ElementType::KEY_SIG:
    case ElementType::AMBITUS:
    case ElementType::TIME_SIG:
    case ElementType::BREATH:
    case ElementType::REPEAT_MEASURE:
    case ElementType::ARTICULATION:
    case ElementType::FERMATA:
    case ElementType::CHORD_LINE:
    case ElementType::LYRICS:
    case ElementType::FIGURED_BASS:
    case ElementType::MARKER:
    case ElementType::JUMP:
    case ElementType::FINGERING:
    case ElementType::TEMPO:
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::REHEARSAL_MARK:
    case ElementType::INSTRUMENT_CHANGE:
    case ElementType::STAFF_TYPE_CHANGE:
    case ElementType::BEND:
    case ElementType::TREMOLO_BAR:
    case ElementType::LAYOUT_BREAK:
    case ElementType::SPACER:
    case ElementType::STAFF_STATE:
    case ElementType::NOTE_HEAD:
    case ElementType::TREMOLO:
    case ElementType::GLISSANDO:
    case ElementType::BRACKET:
    case ElementType::CHORD:
    case ElementType::SLUR:
    case ElementType::ICON:
    case ElementType::BAGPIPE_EMBELLISHMENT:
        return DropKind::TARGET;
    case ElementType::NOTE:
    case ElementType::HBOX:
    case ElementType::VBOX:
        return DropKind::TARGET_ON_DROP;
    case ElementType::VOLTA:
        return DropKind::VOLTA;
    case ElementType::HAIRPIN:
    case ElementType::OTTAVA:
    case ElementType::PEDAL:
    case ElementType::TRILL:
    case ElementType::LET_RING:
    case ElementType::VIBRATO:
    case ElementType::PALM_MUTE:
    case ElementType::TEXT_LINE:
        return DropKind::LINE;
    default:
        return DropKind::IGNORED;
    }
}

// Only the file extension in the path is looked at, so nothing is opened or fetched to answer. A
// picture that turns out to be broken is not noticed here.
bool isImageUrl(const QUrl& u)
{
    const QMimeType mt = QMimeDatabase().mimeTypeForFile(u.path(), QMimeDatabase::MatchExtension);
    const QList<QByteArray> supported = QImageReader::supportedMimeTypes();
    if (supported.contains(mt.name().toLatin1())) {
        return true;
    }
    // The image reader may list a format under another name than the MIME database prefers, so the
    // aliases are tried as well.
    for (const QString& alias : mt.aliases()) {
        if (supported.contains(alias.toLatin1())) {
            return true;
        }
    }
    return false;
}

}  // namespace

// At most one element carries the DROP_TARGET flag, and dropTarget points to it. Passing null
// unmarks it. The call also removes the anchor lines and the rectangle, even when the target stays
// the same, which is why many methods use it with null as a general cleanup of drop marks.
void ScoreView::setDropTarget(const Element* e)
{
    if (dropTarget != e) {
        if (dropTarget) {
            // The old target is touched here, so dropTarget must be reset before that element is
            // deleted.
            const_cast<Element*>(dropTarget)->setFlag(ElementFlag::DROP_TARGET, false);
        }
        dropTarget = e;
        if (dropTarget) {
            const_cast<Element*>(dropTarget)->setFlag(ElementFlag::DROP_TARGET, true);
        }
    }
    dropAnchorLines.clear();
    dropRectangle = QRectF();
    update();
}

// Finds the first element under ed.pos that accepts ed.dropElement. Both fields must therefore be
// set before the call, and null means that nothing there takes it.
Element* ScoreView::getDropTarget(EditData& ed)
{
    const QList<Element*> el = elementsAt(ed.pos);
    setDropTarget(nullptr);
    for (Element* e : el) {
        if (e->type() == ElementType::STAFF_LINES) {
            // With more than two elements at the point the staff lines are passed over, which
            // leaves the choice to the other elements there. With one or two they stand for their
            // parent.
            if (el.size() > 2) {
                continue;
            }
            e = e->parent();
            if (!e) {
                continue;
            }
        }
        if (e->acceptDrop(ed)) {
            // A measure is returned as a target but gets no mark, so a result other than null does
            // not mean that dropTarget is set.
            if (e->type() != ElementType::MEASURE) {
                setDropTarget(e);
            }
            return e;
        }
    }
    return nullptr;
}

// Anchor lines and the drop rectangle exclude each other: setting lines empties the rectangle. The
// lines stay until setDropTarget clears them.
void ScoreView::setDropAnchorLines(const QVector<QLineF>& lines)
{
    const std::vector<QLineF> l(lines.begin(), lines.end());
    if (l != dropAnchorLines) {
        dropAnchorLines = l;
    }
    if (!dropRectangle.isEmpty()) {
        dropRectangle = QRectF();
    }
    update();
}

// Fetches the picture while keeping the caller waiting, by running short event loops. The result
// is null when the drag has changed, the view is gone, a limit is passed or the request fails;
// otherwise the caller owns the image.
Image* ScoreView::downloadImage(const QUrl& url)
{
    // Entering, leaving and dropping each raise dragSerial, so a number that differs later means
    // that this drag is over.
    const int serial = dragSerial;
    // The view itself may be destroyed while events run. The guarded pointer then turns null, and
    // it has to be tested before any member is read.
    QPointer<ScoreView> self(this);
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QElapsedTimer clock;
    clock.start();
    // other events run meanwhile, drag events too; a drag that is gone or a
    // server that keeps us waiting ends the download
    while (!reply->isFinished()) {
        if (!self || dragSerial != serial || clock.elapsed() > downloadTimeLimitMs
            || reply->bytesAvailable() > downloadSizeLimit) {
            reply->abort();
            delete reply;
            return nullptr;
        }
        QEventLoop loop;
        // The timer wakes the loop at least every tenth of a second. Without it a silent server
        // would give no signal, and neither the time limit nor a changed drag would be noticed.
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        // No event is handled between the isFinished test and this connection, so the end of the
        // download cannot slip by unseen in between.
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        connect(reply, &QNetworkReply::downloadProgress, &loop, [&loop](qint64 received, qint64) {
            // Leaving the loop is enough here: the abort happens at the top of the outer loop, in
            // one place for all reasons.
            if (received > downloadSizeLimit) {
                loop.quit();
            }
        });
        loop.exec();
    }
    Image* image = nullptr;
    // The order of the tests matters: dragSerial and score() belong to the view and may only be
    // read once self is known to be alive.
    if (self && dragSerial == serial && reply->error() == QNetworkReply::NoError && score()) {
        const QByteArray data = reply->readAll();
        // A reply can finish with more data than the last check saw, so the size is tested once
        // more before the image is built.
        if (data.size() <= downloadSizeLimit) {
            image = new Image(score());
            image->loadFromData(url.path(), data);
        }
    }
    delete reply;
    return image;
}

void ScoreView::dragEnterEvent(QDragEnterEvent* ev)
{
    // Raised before anything else, so that a download still running for an earlier drag sees that
    // it is outdated.
    ++dragSerial;
    // An element left from an earlier drag is still owned by the view and would leak if the
    // pointer were overwritten.
    delete editData.dropElement;
    editData.dropElement = nullptr;
    const QMimeData* md = ev->mimeData();
    if (!score()) {
        ev->ignore();
        return;
    }
    // Asks for a copy where the source allows one and accepts only if copying is really the
    // action. A source that offers just a move is not accepted.
    auto acceptCopy = [ev]() {
        if (ev->possibleActions() & Qt::CopyAction) {
            ev->setDropAction(Qt::CopyAction);
        }
        if (ev->dropAction() == Qt::CopyAction) {
            ev->accept();
        }
    };
    if (md->hasFormat(symbolListMime) || md->hasFormat(staffListMime)) {
        acceptCopy();
        return;
    }
    if (md->hasFormat(symbolMime)) {
        acceptCopy();
        if (canzo) {
            canzo->notifyElementDraggedToScoreView();
        }
        XmlReader e(md->data(symbolMime));
        editData.dragOffset = QPointF();
        Fraction duration;
        // The type, drag offset and duration are read ahead of the element, because the type
        // decides which object to create. The same reader then goes on with the element's own data
        // in read.
        const ElementType type = Element::readType(e, &editData.dragOffset, &duration);
        e.setPasteMode(true);
        // An unknown type creates nothing; dropElement stays null, and dragMoveEvent then ignores
        // the moves.
        Element* el = type == ElementType::INVALID ? nullptr : Element::create(type, score());
        if (el) {
            if (type == ElementType::BAR_LINE || type == ElementType::ARPEGGIO || type == ElementType::BRACKET) {
                // Nothing has attached these elements to a staff yet, so they are given a height
                // of five spatium units to have a shape while dragged.
                el->setHeight(score()->spatium() * 5.0);
            }
            editData.dropElement = el;
            el->setParent(nullptr);
            el->read(e);
            el->layout();
        }
        return;
    }
    if (md->hasUrls() && !md->urls().isEmpty()) {
        const QUrl u = md->urls().front();
        if (!isImageUrl(u)) {
            ev->ignore();
            return;
        }
        Image* image = nullptr;
        if (u.scheme() == "file") {
            image = new Image(score());
            image->load(u.toLocalFile());
        } else if (u.scheme() == "http" || u.scheme() == "https") {
            // downloadImage lets other events in, and another drag may enter during that time. The
            // number is kept to tell afterwards whether this call still speaks for the current
            // drag.
            const int serial = dragSerial;
            image = downloadImage(u);
            // A null image is tested first, since the view may be gone in that case and dragSerial
            // could no longer be read. An image that arrives for an outdated drag is deleted, so
            // it cannot replace the newer drag's element.
            if (!image || dragSerial != serial) {
                delete image;
                ev->ignore();
                return;
            }
        } else {
            ev->ignore();
            return;
        }
        image->setParent(nullptr);
        image->layout();
        // From here the view owns the image through dropElement until it is dropped, the pointer
        // leaves or another drag enters.
        editData.dropElement = image;
        ev->accept();
        return;
    }
    ev->ignore();
}

// Ties a dragged line to the segment under pos: it draws an anchor line there and moves the
// element to the first track of that staff. Returns false, with the marks cleared, where no
// segment with an element on that track is found. Needs a dropElement and a score.
bool ScoreView::dragTimeAnchorElement(const QPointF& pos)
{
    Element* e = editData.dropElement;
    int staffIdx = -1;
    Segment* seg = nullptr;
    Measure* m = score()->pos2measure(pos, &staffIdx, nullptr, &seg, nullptr);
    const int track = staffIdx * VOICES;
    // The staff index is tested before element(track) is called, because an index of -1 would give
    // a negative track.
    if (m && seg && staffIdx >= 0 && seg->element(track)) {
        const System* sys = m->system();
        // staffYpage counts from the top of the page, so the page's own position is added to reach
        // the canvas.
        const QPointF anchor(seg->canvasBoundingRect().x(), sys->staffYpage(staffIdx) + sys->page()->pos().y());
        setDropAnchorLines({ QLineF(pos, anchor) });
        // The area is marked before and after the track changes, since the element's rectangle may
        // differ between the two; the old place would otherwise keep a stale picture.
        dataChanged(e->canvasBoundingRect());
        e->setTrack(track);
        dataChanged(e->canvasBoundingRect());
        return true;
    }
    dataChanged(e->canvasBoundingRect());
    setDropTarget(nullptr);
    return false;
}

// The same for voltas, which are anchored to the start of a measure instead of a segment.
bool ScoreView::dragMeasureAnchorElement(const QPointF& pos)
{
    Element* e = editData.dropElement;
    int staffIdx = -1;
    Segment* seg = nullptr;
    Measure* m = score()->pos2measure(pos, &staffIdx, nullptr, &seg, nullptr);
    // Without Control the volta goes to the first staff wherever the pointer is. With Control it
    // takes the staff under the pointer, and dropEvent makes the same test.
    if (!(editData.modifiers & Qt::ControlModifier)) {
        staffIdx = 0;
    }
    if (m && staffIdx >= 0) {
        const QRectF b = m->canvasBoundingRect();
        Measure* next = m->nextMeasureMM();
        // From the middle of the measure on, the start of the next one is nearer. For a measure at
        // x 100 with width 80, a pointer at 139 anchors at 100 and one at 140 at the next measure,
        // provided that one is in the same system.
        if (pos.x() >= b.x() + b.width() * 0.5 && m != score()->lastMeasureMM() && next
            && next->system() == m->system()) {
            m = next;
        }
        const System* sys = m->system();
        const QPointF anchor(m->canvasBoundingRect().x(), sys->staffYpage(staffIdx) + sys->page()->pos().y());
        setDropAnchorLines({ QLineF(pos, anchor) });
        dataChanged(e->canvasBoundingRect());
        e->setTrack(staffIdx * VOICES);
        dataChanged(e->canvasBoundingRect());
        return true;
    }
    dataChanged(e->canvasBoundingRect());
    setDropTarget(nullptr);
    return false;
}

void ScoreView::dragMoveEvent(QDragMoveEvent* ev)
{
    if (!editData.dropElement || state == ViewState::PLAY || !score()) {
        ev->ignore();
        return;
    }
    const QMimeData* md = ev->mimeData();
    if ((md->hasFormat(symbolMime) || md->hasFormat(symbolListMime) || md->hasFormat(staffListMime))
        && (ev->possibleActions() & Qt::CopyAction)) {
        ev->setDropAction(Qt::CopyAction);
    }
    // Position and modifiers go into editData first, because the methods called below read them
    // from there.
    editData.pos = canvasPoint(ev->posF());
    editData.modifiers = ev->keyboardModifiers();
    bool ok = false;
    switch (dropKind(editData.dropElement->type())) {
    case DropKind::TARGET:
    case DropKind::FREE:
    case DropKind::FREE_OFFSET:
        ok = getDropTarget(editData) != nullptr;
        break;
    case DropKind::VOLTA:
        ok = dragMeasureAnchorElement(editData.pos);
        break;
    case DropKind::LINE:
        ok = dragTimeAnchorElement(editData.pos);
        break;
    default:
        break;
    }
    if (ok) {
        ev->accept();
    } else {
        ev->ignore();
    }
}

void ScoreView::dragLeaveEvent(QDragLeaveEvent* /*ev*/)
{
    // Also stops a picture download that is still waiting for this drag.
    ++dragSerial;
    if (editData.dropElement) {
        // The pointer is cleared right after the delete, so neither a later drop nor the next
        // enter can reach the deleted element.
        update();
        delete editData.dropElement;
        editData.dropElement = nullptr;
        if (score()) {
            score()->update();
        }
    }
    setDropTarget(nullptr);
}

// Handles an icon dropped where no target accepts it. True means that a box or measure was
// inserted and e is deleted; with false the caller still owns e. It runs inside the command opened
// by dropEvent.
bool ScoreView::dropCanvas(Element* e)
{
    if (!e || e->type() != ElementType::ICON) {
        return false;
    }
    ElementType t = ElementType::INVALID;
    switch (static_cast<Icon*>(e)->iconType()) {
    case 16:
        t = ElementType::VBOX;
        break;
    case 17:
        t = ElementType::HBOX;
        break;
    case 18:
        t = ElementType::TBOX;
        break;
    case 19:
        t = ElementType::FBOX;
        break;
    case 20:
        t = ElementType::MEASURE;
        break;
    default:
        return false;
    }
    score()->insertMeasure(t, nullptr);
    delete e;
    return true;
}

void ScoreView::dropEvent(QDropEvent* ev)
{
    // Ends any download of this drag before the drop changes the score.
    ++dragSerial;
    if (state == ViewState::PLAY || !score()) {
        ev->ignore();
        return;
    }
    editData.pos = canvasPoint(ev->posF());
    editData.modifiers = ev->keyboardModifiers();
    Element* e = editData.dropElement;
    if (!e) {
        dropList(ev);
        return;
    }
    // Read now, because e may be deleted or handed over by the time the tour is started below.
    const bool spanner = e->isSpanner();
    e->styleChanged();
    // Everything until endCmd is one command, so a drop is undone in one step. The branches leave
    // the switch with break, never with return, to reach endCmd.
    score()->startCmd();
    dataChanged(e->canvasBoundingRect());
    switch (dropKind(e->type())) {
    case DropKind::TARGET:
    case DropKind::TARGET_ON_DROP: {
        Element* target = getDropTarget(editData);
        if (!target) {
            // dropCanvas deletes the icon itself when it succeeds, so the delete here is only for
            // the other case.
            if (!dropCanvas(e)) {
                delete e;
            }
            break;
        }
        dataChanged(target->canvasBoundingRect());
        // A multi-measure rest stands for several measures. The break belongs at its end, so it
        // goes to the last measure the rest covers.
        if (target->type() == ElementType::MEASURE && e->type() == ElementType::LAYOUT_BREAK
            && static_cast<Measure*>(target)->mmRestCount() > 0) {
            if (Measure* last = static_cast<Measure*>(target)->mmRestLast()) {
                target = last;
            }
        }
        Element* added = target->drop(editData);
        dataChanged(target->canvasBoundingRect());
        if (added) {
            // In note entry the selection is left as it is.
            if (state != ViewState::NOTE_ENTRY) {
                score()->select(added, SelectType::SINGLE, 0);
            }
            dataChanged(added->canvasBoundingRect());
        }
        ev->acceptProposedAction();
        break;
    }
    case DropKind::FREE:
    case DropKind::FREE_OFFSET: {
        Element* at = elementAt(editData.pos);
        // Staff lines do not count as a hit here: over them the element is attached to the nearest
        // segment instead, further down.
        if (at && at->type() != ElementType::STAFF_LINES) {
            dataChanged(at->canvasBoundingRect());
            if (at->acceptDrop(editData)) {
                Element* added = at->drop(editData);
                dataChanged(at->canvasBoundingRect());
                if (added) {
                    score()->select(added, SelectType::SINGLE, 0);
                    dataChanged(added->canvasBoundingRect());
                }
            } else {
                delete e;
            }
            ev->acceptProposedAction();
            break;
        }
        int staffIdx = -1;
        Segment* seg = nullptr;
        QPointF offset;
        Measure* m = score()->pos2measure(editData.pos, &staffIdx, nullptr, &seg, &offset);
        if (m && seg && staffIdx >= 0) {
            e->setTrack(staffIdx * VOICES);
            // The segment and track must be set before the element is added, since undoAddElement
            // gets nothing but the element.
            e->setParent(seg);
            if (dropKind(e->type()) == DropKind::FREE_OFFSET) {
                e->setOffset(offset);
            }
            score()->undoAddElement(e);
        } else {
            delete e;
        }
        ev->acceptProposedAction();
        break;
    }
    case DropKind::VOLTA:
        // The last argument is true without Control, matching the first staff that
        // dragMeasureAnchorElement showed during the move.
        score()->cmdAddSpanner(static_cast<Spanner*>(e), editData.pos,
                               !(editData.modifiers & Qt::ControlModifier));
        score()->setUpdateAll();
        ev->acceptProposedAction();
        break;
    case DropKind::LINE:
        score()->cmdAddSpanner(static_cast<Spanner*>(e), editData.pos, false);
        score()->setUpdateAll();
        ev->acceptProposedAction();
        break;
    default:
        delete e;
        break;
    }
    // By now the element has been handed over or deleted, so the view must let go of it without
    // deleting it.
    editData.dropElement = nullptr;
    setDropTarget(nullptr);
    score()->endCmd();
    if (state == ViewState::NOTE_ENTRY) {
        moveCursor();
    }
    // The tour comes after endCmd, when the spanner's command is complete.
    if (spanner && canzo && canzo->tourHandler()) {
        canzo->tourHandler()->startTourAfterCommand("spanner-drop-apply");
    }
    update();
}

// Called by dropEvent when no element was built, with editData.pos already set and a score
// present.
void ScoreView::dropList(QDropEvent* ev)
{
    const QMimeData* md = ev->mimeData();
    QByteArray data;
    bool staffList = false;
    if (md->hasFormat(symbolListMime)) {
        data = md->data(symbolListMime);
    } else if (md->hasFormat(staffListMime)) {
        data = md->data(staffListMime);
        staffList = true;
    } else {
        score()->update();
        setDropTarget(nullptr);
        return;
    }
    Element* at = elementAt(editData.pos);
    // a measure is hit through its staff lines
    if (at && at->type() == ElementType::STAFF_LINES) {
        at = at->parent();
    }
    if (at && at->type() == ElementType::MEASURE && staffList) {
        auto* m = static_cast<Measure*>(at);
        score()->startCmd();
        XmlReader xml(data);
        const System* sys = m->system();
        // A measure without a system, or a point outside its staves, gives a negative index.
        // Nothing is pasted then, but the command is still closed.
        const int staffIdx = sys ? sys->y2staff(editData.pos.y()) : -1;
        if (staffIdx >= 0) {
            score()->pasteStaff(xml, m->first(SegmentType::ChordRest), staffIdx, Fraction(1, 1));
        }
        ev->acceptProposedAction();
        score()->endCmd();
    }
    setDropTarget(nullptr);
}

}  // namespace Cv
