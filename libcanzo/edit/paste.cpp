// Paste: the clipboard formats by selection, element and picture drops, and
// the placement of pasted chords and rests.

#include <QBuffer>
#include <QImage>
#include <QMimeData>

#include "core/canzo.h"
#include "notes/chord.h"
#include "spanners/connectorinforeader.h"
#include "notes/durationlist.h"
#include "edit/edithelpers.h"
#include "editdata.h"
#include "marks/image.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "maps/timesigmap.h"
#include "transpose.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

// Brings clipboard content into the score and fits pasted chords and rests to the measures they
// land in. cmdPaste tries a single symbol, a staff list, a symbol list and a picture in that
// order, and the first branch that matches the selection and the format ends the paste, even if it
// fails. It returns nothing; missing data or an unsuitable destination is reported through
// Canzo::_error. pasteChordRest respells a chord for its new staff, then adds the element whole or
// hands it to a helper that splits it at bar lines.
const char* const mimeSymbolFormat = "application/cantovia/symbol";
const char* const mimeStaffListFormat = "application/cantovia/stafflist";
const char* const mimeSymbolListFormat = "application/cantovia/symbollist";

// The chord or rest a list selection names: its only element, a note
// standing for its chord. Sets error 12 or 18 and returns null when there is
// none.
ChordRest* pasteListDestination(const Selection& sel, bool acceptRepeat)
{
    // No element or several give error 12; one element of an unsuitable type gives 18.
    if (sel.elements().size() != 1) {
        Canzo::_error = 12;
        return nullptr;
    }
    Element* e = sel.elements().front();
    switch (e->type()) {
    case ElementType::NOTE:
        return static_cast<Note*>(e)->chord();
    case ElementType::CHORD:
    case ElementType::REST:
        return static_cast<ChordRest*>(e);
    case ElementType::REPEAT_MEASURE:
        // Only the staff list accepts a measure repeat as its destination; for a symbol list it
        // ends in error 18.
        if (acceptRepeat) {
            return static_cast<ChordRest*>(e);
        }
        break;
    default:
        break;
    }
    Canzo::_error = 18;
    return nullptr;
}

// The elements a dropped element or picture goes to.
QList<Element*> pasteDropTargets(const Selection& sel)
{
    if (Element* e = sel.element()) {
        return { e };
    }
    return sel.elements();
}

// A single element dropped on each target that accepts it.
void pasteDroppedElement(Score* score, const QByteArray& data, CantoviaView* view)
{
    QPointF dragOffset;
    Fraction duration(1, 4);
    // el serves as a model only: each target gets a clone, and el itself is deleted at the end.
    Element* el = Element::readMimeData(score, data, &dragOffset, &duration);
    if (!el) {
        return;
    }
    // The targets are held in a list of their own, because dropping and selecting in the loop can
    // change the selection.
    const QList<Element*> targets = pasteDropTargets(score->selection());
    for (Element* target : targets) {
        el->setTrack(target->track());
        Element* nel = el->clone();
        score->addRefresh(target->pageBoundingRect());
        EditData ddata(view);
        ddata.dropElement = nel;
        // A clone that the target refuses is still owned here and has to be deleted.
        if (!target->acceptDrop(ddata)) {
            delete nel;
            continue;
        }
        if (el->type() == ElementType::NOTE) {
            // The type is read before the drop, and target is not looked at again after it. The
            // new note is selected only if it was dropped on a note.
            const ElementType targetType = target->type();
            score->deselect(target);
            target->drop(ddata);
            if (targetType == ElementType::NOTE) {
                score->select(nel, SelectType::SINGLE, 0);
            }
        } else {
            target->drop(ddata);
        }
        if (Element* sel = score->selection().element()) {
            score->addRefresh(sel->pageBoundingRect());
        }
    }
    delete el;
}

// The clipboard's picture, as PNG, dropped on each target.
void pasteDroppedPicture(Score* score, const QVariant& imageData, CantoviaView* view)
{
    const QImage image = imageData.canConvert<QImage>() ? qvariant_cast<QImage>(imageData) : QImage();
    QByteArray bytes;
    // The picture is encoded in memory, since the Image element is loaded from bytes and not from
    // a QImage.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    buffer.close();

    // Again a model: each target receives a clone, and the model is deleted after the loop.
    Image* picture = new Image(score);
    picture->setImageType(ImageType::RASTER);
    picture->loadFromData("dragdrop", bytes);
    const QList<Element*> targets = pasteDropTargets(score->selection());
    for (Element* target : targets) {
        Image* copy = picture->clone();
        score->addRefresh(target->pageBoundingRect());
        EditData ddata(view);
        ddata.dropElement = copy;
        target->drop(ddata);
        if (Element* sel = score->selection().element()) {
            score->addRefresh(sel->pageBoundingRect());
        }
    }
    delete picture;
}


}  // namespace

void Score::cmdPaste(const QMimeData* ms, CantoviaView* view, Fraction scale)
{
    if (!ms) {
        Canzo::_error = 17;
        return;
    }
    // A single symbol needs a list selection. With a range this test fails and the other formats
    // are tried.
    if (_selection.isList() && ms->hasFormat(mimeSymbolFormat)) {
        pasteDroppedElement(this, ms->data(mimeSymbolFormat), view);
        return;
    }
    if ((_selection.isList() || _selection.isRange()) && ms->hasFormat(mimeStaffListFormat)) {
        ChordRest* cr = _selection.isRange() ? _selection.firstChordRest(-1)
                                             : pasteListDestination(_selection, true);
        if (!cr) {
            // An error set by pasteListDestination tells more and is kept. The 12 here is for a
            // range without a chord or rest.
            if (!Canzo::_error) {
                Canzo::_error = 12;
            }
            return;
        }
        // Inside a tuplet the paste may begin only where the outermost tuplet begins; the second
        // note of a triplet gives error 13.
        if (cr->tuplet() && cr->tick() != cr->topTuplet()->tick()) {
            Canzo::_error = 13;
            return;
        }
        XmlReader e(ms->data(mimeStaffListFormat));
        e.setPasteMode(true);
        pasteStaff(e, cr->segment(), cr->staffIdx(), scale);
        return;
    }
    // The kind of selection is not part of this test, so with neither a range nor a list cr stays
    // null and the paste ends in error 12.
    if (ms->hasFormat(mimeSymbolListFormat)) {
        ChordRest* cr = nullptr;
        if (_selection.isRange()) {
            cr = _selection.firstChordRest(-1);
        } else if (_selection.isList()) {
            cr = pasteListDestination(_selection, false);
        }
        if (!cr) {
            if (!Canzo::_error) {
                Canzo::_error = 12;
            }
            return;
        }
        XmlReader e(ms->data(mimeSymbolListFormat));
        pasteSymbols(e, cr);
        return;
    }
    if (ms->hasImage()) {
        pasteDroppedPicture(this, ms->imageData(), view);
    }
}

// Lines pasted with a staff list join the score once their end is read.
bool Score::readAddConnector(ConnectorInfoReader* info, bool pasteMode)
{
    // False tells the caller that the connector was not handled here.
    if (!pasteMode) {
        return false;
    }
    Element* c = info->connector();
    if (!c || !isSegmentLineConnector(c->type())) {
        return false;
    }
    Spanner* sp = static_cast<Spanner*>(c);
    const Location& l = info->currentLocation();
    // The start only sets the anchor, the tracks and the first tick. The line is not in the score
    // yet, since its length is known only at its end.
    if (info->isStart()) {
        sp->setAnchor(Spanner::Anchor::SEGMENT);
        sp->setTrack(l.track());
        sp->setTrack2(l.track());
        sp->setTick(l.frac());
        return true;
    }
    if (info->isEnd()) {
        // The end tick has to be set before the line is added, so that it enters the score with
        // its full extent.
        sp->setTick2(l.frac());
        undoAddElement(sp);
        if (sp->type() == ElementType::OTTAVA && sp->staff()) {
            sp->staff()->updateOttava();
        }
        return true;
    }
    return false;
}

// A staff move pointing outside the score is dropped as well.
void respellChordForStaff(Chord* c, const Interval& srcTranspose, const Fraction& tick)
{
    Score* score = c->score();
    // In a score of two staves, a chord on staff 1 moved by +1 would point to staff 2, which does
    // not exist, so the move becomes 0.
    const int movedStaff = c->staffIdx() + c->staffMove();
    if (movedStaff < 0 || movedStaff >= score->nstaves()) {
        c->setStaffMove(0);
    }
    const Staff* staff = c->staff();
    // Without a staff or part there is no instrument, and the chord is treated as not transposed.
    const Instrument* instr = staff && staff->part() ? staff->part()->instrument(tick) : nullptr;
    Interval dstTranspose = instr ? instr->transpose() : Interval();
    // With the same transposition at source and destination the written spelling still fits.
    if (dstTranspose == srcTranspose) {
        return;
    }
    // Written and sounding pitch are the same here, so the written spelling is taken from the
    // concert one.
    if (dstTranspose.isZero()) {
        for (Note* n : c->notes()) {
            n->setTpc2(n->tpc1());
        }
        return;
    }
    // The instrument's interval leads from written to sounding pitch and is turned round to go the
    // other way. For a clarinet in B flat, a sounding B flat gets the spelling C. Only the
    // spelling is stored; npitch is dropped.
    dstTranspose.flip();
    for (Note* n : c->notes()) {
        int npitch = 0;
        int ntpc = 0;
        transposeInterval(n->pitch(), n->tpc1(), &npitch, &ntpc, dstTranspose, true);
        n->setTpc2(ntpc);
    }
}

namespace {

// The length the duration type writes; a whole-measure rest its own length.
Fraction pasteNotatedLength(const ChordRest* cr)
{
    return cr->durationType().isMeasure() ? cr->ticks() : cr->durationType().fraction();
}

// The first value, by the beats of the time signature, of what remains of a
// pasted chord or rest at tick, cut at the measure's end.
TDuration pastedPieceValue(Score* score, const Fraction& remaining, const Fraction& tick, const Measure* m,
                           bool isRest)
{
    // A remainder of 1/2 at 3/4 of a 4/4 measure is cut to 1/4, and the caller comes back for the
    // rest in the next measure.
    const Fraction len = std::min(remaining, m->endTick() - tick);
    const std::vector<TDuration> dl =
        toRhythmicDurationList(len, isRest, tick - m->tick(), score->sigmap()->timesig(tick).nominal(), m, 4);
    return dl.empty() ? TDuration(len) : dl.front();
}

// Pieces of a chord over bar lines and into notated values, tied note by note.
void pasteSplitChord(Score* score, Chord* c, Fraction tick, Measure* measure)
{
    Fraction rest = c->actualTicks();
    if (rest.isZero()) {
        return;
    }
    // The pasted chord itself becomes the first piece, and later pieces are copied from the one
    // before.
    Chord* part = c;
    Chord* prev = nullptr;
    for (;;) {
        const TDuration d = pastedPieceValue(score, rest, tick, measure, false);
        part->setDurationType(d);
        part->setTicks(d.fraction());
        rest -= part->actualTicks();
        // The piece is added before its ties are made, because their ticks are read from the
        // notes.
        score->undoAddCR(part, measure, tick);
        if (prev) {
            for (size_t i = 0; i < prev->notes().size() && i < part->notes().size(); ++i) {
                Note* from = prev->notes()[i];
                Note* to = part->notes()[i];
                // Has to be read before from gets its new tie below, which would overwrite it.
                Tie* outgoing = from->tieFor();
                if (outgoing) {
                    // the document's own tie leaves from the last piece
                    outgoing->setStartNote(to);
                    to->setTieFor(outgoing);
                }
                Tie* tie = new Tie(score);
                tie->setStartNote(from);
                tie->setEndNote(to);
                tie->setTick(from->tick());
                tie->setTick2(to->tick());
                tie->setTrack(prev->track());
                from->setTieFor(tie);
                to->setTieBack(tie);
                score->undoAddElement(tie);
            }
        }
        tick += part->actualTicks();
        if (rest <= Fraction(0, 1)) {
            break;
        }
        prev = part;
        part = new Chord(*prev, false);
        part->removeMarkings(true);
        // The copy starts without ties; the loop sets them once the copy is in the score.
        for (Note* n : part->notes()) {
            n->setTieFor(nullptr);
            n->setTieBack(nullptr);
        }
        measure = score->tick2measure(tick);
        // Past the end of the score the copy made for the next piece is deleted, and the remaining
        // length is dropped.
        if (!measure) {
            delete part;
            break;
        }
    }
}

// Rests of a pasted rest's length, split at bar lines.
void pasteSplitRest(Score* score, Rest* r, Fraction tick, Measure* measure)
{
    Fraction rest = r->ticks();
    if (rest.isZero()) {
        return;
    }
    Rest* part = r;
    for (;;) {
        const TDuration d = pastedPieceValue(score, rest, tick, measure, true);
        part->setDurationType(d);
        // A measure rest counts with the length of the measure, and the remainder shrinks by that
        // length.
        part->setTicks(d.isMeasure() ? measure->ticks() : d.fraction());
        score->undoAddCR(part, measure, tick);
        rest -= part->ticks();
        tick += part->actualTicks();
        if (rest <= Fraction(0, 1)) {
            break;
        }
        measure = score->tick2measure(tick);
        if (!measure) {
            break;
        }
        part = r->clone();
    }
}

// A measure repeat that cannot stay one becomes rests of its length.
void pasteRepeatAsRests(Score* score, ChordRest* rm, Fraction tick)
{
    for (const TDuration& value : toDurationList(rm->ticks(), true, 4)) {
        Rest* model = new Rest(score, value);
        model->setTicks(value.fraction());
        model->setTrack(rm->track());
        Fraction rest = value.fraction();
        // Each value may still cross bar lines: 1/1 from the middle of a 4/4 measure becomes 1/2
        // here and 1/2 in the next one.
        while (rest > Fraction(0, 1)) {
            Measure* measure = score->tick2measure(tick);
            if (!measure) {
                break;
            }
            Rest* r = model->clone();
            const Fraction len = std::min(rest, measure->endTick() - tick);
            const std::vector<TDuration> dl = toDurationList(len, false, 4);
            const TDuration d = dl.empty() ? TDuration(len) : dl.front();
            r->setTicks(d.fraction());
            r->setDurationType(d);
            score->undoAddCR(r, measure, tick);
            rest -= d.fraction();
            tick += r->actualTicks();
        }
        delete model;
    }
    // The repeat itself was never added to the score; only the rests stand for it.
    delete rm;
}

}  // namespace

// Grace notes, tuplet members and elements whose length fits go in as they are; others are split
// or converted. If there is no measure at t, nothing is added.
void Score::pasteChordRest(ChordRest* cr, const Fraction& t, const Interval& srcTranspose)
{
    Fraction tick = t;
    Measure* measure = tick2measure(tick);
    if (!measure) {
        return;
    }
    // A chord of a two-note tremolo is written at twice the length it lasts. A half note lasting
    // 1/4 gives 1/4 * 2 = 1/2, so the factor keeps it from being taken for a mismatch.
    int twoNoteTremoloFactor = 1;
    if (cr->type() == ElementType::CHORD) {
        Chord* c = static_cast<Chord*>(cr);
        respellChordForStaff(c, srcTranspose, tick);
        if (c->tremolo() && c->tremolo()->twoNotes()) {
            twoNoteTremoloFactor = 2;
        } else if (pasteNotatedLength(cr) == cr->actualTicks() * 2) {
            Segment* s = measure->undoGetSegment(SegmentType::ChordRest, tick);
            Element* prev = s->element(cr->track());
            if (!prev) {
                prev = s->nextChordRest(cr->track(), true);
            }
            if (prev && prev->type() == ElementType::CHORD) {
                Tremolo* tr = static_cast<Chord*>(prev)->tremolo();
                if (tr && tr->twoNotes()) {
                    twoNoteTremoloFactor = 2;
                }
            }
        }
    }
    // A measure rest can stay one only at the start of a measure of its own length; elsewhere
    // pasteSplitRest gives it new values.
    const bool convertMeasureRest = cr->type() == ElementType::REST && cr->durationType().isMeasure()
                                    && (tick != measure->tick() || cr->ticks() != measure->ticks());
    // Grace notes are placed before any length is compared, so they are never split.
    if (cr->isGrace()) {
        undoAddCR(cr, measure, tick);
        return;
    }
    const Fraction measureEnd = measure->endTick();
    bool mismatch;
    if (cr->type() == ElementType::REPEAT_MEASURE) {
        // A measure repeat is kept only in a measure as long as the repeat itself.
        mismatch = cr->ticks() != measure->ticks();
    } else {
        mismatch = cr->actualTicks() * twoNoteTremoloFactor != pasteNotatedLength(cr);
    }
    // This has to come before the length test. A tuplet member lasts less or more than it is
    // written, such as 1/12 for a triplet eighth, and would be split as a mismatch.
    if (cr->tuplet()) {
        undoAddCR(cr, measure, tick);
        return;
    }
    if (tick + cr->actualTicks() > measureEnd || convertMeasureRest || mismatch) {
        switch (cr->type()) {
        case ElementType::CHORD:
            pasteSplitChord(this, static_cast<Chord*>(cr), tick, measure);
            break;
        case ElementType::REST:
            pasteSplitRest(this, static_cast<Rest*>(cr), tick, measure);
            break;
        case ElementType::REPEAT_MEASURE:
            pasteRepeatAsRests(this, cr, tick);
            break;
        default:
            break;
        }
        // The helpers have already added the pieces, so cr must not be added a second time below.
        return;
    }
    undoAddCR(cr, measure, tick);
}

}  // namespace Cv
