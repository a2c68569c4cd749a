/*
 * Lets a script read and change the selection of a score. The changing methods first ask
 * checkLocked() and report a refusal by returning false. The wrapper works on the score's own
 * selection and not on a copy, so later reads see what a change has done.
 */
#include "plugin/api/selection.h"

#include <QQmlEngine>

#include "plugin/api/element.h"
#include "plugin/api/qmllistaccess.h"
#include "plugin/api/segment.h"
#include "plugin/api/wrap.h"

#include "libcanzo/model/score.h"
#include "libcanzo/model/segment.h"
#include "libcanzo/edit/selection.h"
#include "libcanzo/undo/undo.h"

namespace Cv {
namespace PluginAPI {

namespace {
Element* wrapSelected(Cv::Element* e)
{
    return wrap(e, Ownership::SCORE_OWNED);
}
}  // namespace

Selection* selectionWrap(Cv::Selection* select)
{
    Selection* w = new Selection(select);
    QQmlEngine::setObjectOwnership(w, QQmlEngine::JavaScriptOwnership);
    return w;
}

QQmlListProperty<Element> Selection::elements()
{
    auto& l = const_cast<QList<Cv::Element*>&>(_select->elements());
    return QmlListAccess<Element, QList<Cv::Element*>, &wrapSelected>::list(this, &l);
}

bool Selection::isRange() const
{
    return _select->isRange();
}

Segment* Selection::startSegment() const
{
    return wrap<Segment>(_select->startSegment(), Ownership::SCORE_OWNED);
}

Segment* Selection::endSegment() const
{
    return wrap<Segment>(_select->endSegment(), Ownership::SCORE_OWNED);
}

int Selection::startStaff() const
{
    return _select->staffStart();
}

int Selection::endStaff() const
{
    return _select->staffEnd();
}

// Reads the other way round from its callers' results: true means locked, and the caller must then
// return false and change nothing.
bool Selection::checkLocked() const
{
    if (_select->isLocked()) {
        qWarning("Cannot change selection: %s", qPrintable(_select->lockReason()));
        return true;
    }
    return false;
}

bool Selection::select(Element* wrapped, bool add)
{
    if (checkLocked() || !wrapped || !wrapped->element()) {
        return false;
    }
    Cv::Element* e = wrapped->element();
    // The undo macros must be able to store the selection, so a type they cannot record is refused
    // before the score is asked.
    if (!UndoMacro::canRecordSelectedElement(e)) {
        qWarning("Cannot select element of type %s", e->name());
        return false;
    }
    Cv::Score* score = _select->score();
    // Both tests are needed: an element that the plugin still owns has not been added to the
    // score, even if its score() names this one.
    if (e->score() == score && wrapped->ownership() == Ownership::SCORE_OWNED) {
        score->select(e, add ? SelectType::ADD : SelectType::SINGLE, 0);
        return true;
    }
    qWarning("Selection::select: element does not belong to score");
    return false;
}

bool Selection::selectRange(int startTick, int endTick, int startStaff, int endStaff)
{
    if (checkLocked()) {
        return false;
    }
    Cv::Score* score = _select->score();
    const int nstaves = score->nstaves();
    // The end staff is exclusive. With 4 staves, 2 and 9 become 2 and 4, which covers staves 2 and
    // 3, while 3 and 3 is an empty range and fails below.
    startStaff = qBound(0, startStaff, nstaves - 1);
    endStaff = qBound(1, endStaff, nstaves);
    if (startStaff >= endStaff) {
        return false;
    }
    Cv::Segment* first = score->tick2leftSegment(Fraction::fromTicks(startTick), true);
    Cv::Segment* last = score->tick2leftSegment(Fraction::fromTicks(endTick), true);
    if (!first) {
        return false;
    }
    // Two ticks that resolve to the same segment leave nothing between them and are refused. A
    // null last passes, as a range without an end segment.
    if (last && last->tick() <= first->tick()) {
        return false;
    }
    // While a command is active the range is handed over as ticks, so it does not rest on segment
    // pointers that the rest of the command may replace. This needs the tick of last, so a null
    // last takes the other branch.
    if (last && score->undoStack()->active()) {
        _select->setRangeTicks(first->tick(), last->tick(), startStaff, endStaff);
    } else {
        _select->setRange(first, last, startStaff, endStaff);
    }
    return true;
}

bool Selection::deselect(Element* wrapped)
{
    if (checkLocked() || !wrapped || !wrapped->element()) {
        return false;
    }
    _select->score()->deselect(wrapped->element());
    return true;
}

bool Selection::clear()
{
    if (checkLocked()) {
        return false;
    }
    _select->deselectAll();
    return true;
}

}  // namespace PluginAPI
}  // namespace Cv
