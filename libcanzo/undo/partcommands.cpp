/*
 * Makes edits to staves, parts, instruments, channels and part scores that can be taken back. In
 * most commands flip reads the current value, writes the carried one and keeps what it read, so a
 * second run restores the first state. Sorting, track mapping, brackets and adding or removing
 * part scores have separate forward and backward steps instead. Many steps also mark what went
 * stale, such as layout, MIDI mapping or playlist.
 */
#include "undo/partcommands.h"

#include <utility>

#include <QtGlobal>

#include "core/canzo.h"
#include "instruments/channel.h"
#include "model/excerpt.h"
#include "text/instrumentchange.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "midi/nplayevent.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "playback/sequencer.h"
#include "model/stafflines.h"

namespace Cv {

namespace {

// The MIDI controller event type and the controllers a patch change sends.
constexpr unsigned char controllerEvent = 0xb0;
constexpr unsigned char bankSelectHigh = 0x00;
constexpr unsigned char bankSelectLow = 0x20;
// 129 lies above the MIDI controller numbers 0 to 127; the program travels to the sequencer as a
// controller event with this number.
constexpr unsigned char programController = 0x81;

}  // namespace

// Builds the inverse order for undo: with dst {2, 0, 1}, old staff 0 went to position 1, staff 1
// to 2 and staff 2 to 0, giving {1, 2, 0}. dst must name each index once, as indexOf yields -1 for
// a missing one.
SortStaves::SortStaves(Score* s, const QList<int>& dst)
    : _score(s), _list(dst)
{
    for (int i = 0; i < _list.size(); ++i) {
        _rlist.append(_list.indexOf(i));
    }
}

void SortStaves::redo(EditData*)
{
    _score->sortStaves(_list);
}

void SortStaves::undo(EditData*)
{
    _score->sortStaves(_rlist);
}

MapExcerptTracks::MapExcerptTracks(Score* s, const QList<int>& dst)
    : _score(s), _list(dst)
{
    for (int i = 0; i < _list.size(); ++i) {
        const int pos = _list[i];
        // A removed staff adds no entry, so {0, -1, 1} gives {0, 2}.
        if (pos < 0) {
            continue;
        }
        if (pos >= _rlist.size()) {
            _rlist.append(i);
        } else {
            _rlist.insert(pos, i);
        }
    }
}

void MapExcerptTracks::redo(EditData*)
{
    _score->mapExcerptTracks(_list);
}

void MapExcerptTracks::undo(EditData*)
{
    _score->mapExcerptTracks(_rlist);
}

void ChangeStaff::flip(EditData*)
{
    const Fraction zero(0, 1);
    const bool invisible = _staff->invisible(zero);
    const ClefTypeList clefType = _staff->defaultClefType();
    const double userDist = _staff->userDist();
    const Staff::HideMode hideMode = _staff->hideWhenEmpty();
    const bool showIfEmpty = _staff->showIfEmpty();
    const bool cutaway = _staff->cutaway();
    const bool hideSystemBarLine = _staff->hideSystemBarLine();
    const bool mergeMatchingRests = _staff->mergeMatchingRests();

    _staff->setInvisible(zero, _invisible);
    _staff->setDefaultClefType(_clefType);
    _staff->setUserDist(_userDist);
    _staff->setHideWhenEmpty(_hideMode);
    _staff->setShowIfEmpty(_showIfEmpty);
    _staff->setCutaway(_cutaway);
    _staff->setHideSystemBarLine(_hideSystemBarLine);
    _staff->setMergeMatchingRests(_mergeMatchingRests);

    // Compared before _invisible takes over the former value; afterwards the two would always be
    // equal.
    const bool invisibleChanged = _invisible != invisible;
    _invisible = invisible;
    _clefType = clefType;
    _userDist = userDist;
    _hideMode = hideMode;
    _showIfEmpty = showIfEmpty;
    _cutaway = cutaway;
    _hideSystemBarLine = hideSystemBarLine;
    _mergeMatchingRests = mergeMatchingRests;

    Score* score = _staff->score();
    if (invisibleChanged) {
        const int staffIdx = _staff->idx();
        // Read from the staff, because _invisible holds the former value by now.
        const bool visible = !_staff->invisible(zero);
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            if (StaffLines* sl = m->staffLines(staffIdx)) {
                sl->setVisible(visible);
            }
        }
    }
    _staff->triggerLayout();
    score->masterScore()->rebuildMidiMapping();
    score->setPlaylistDirty();
}

void ChangeStaffType::flip(EditData*)
{
    const Fraction zero(0, 1);
    const StaffType old = *_staff->staffType(zero);
    _staff->setStaffType(zero, _staffType);
    _staffType = old;
    _staff->triggerLayout();
}

void ChangePart::flip(EditData*)
{
    const Fraction initial(-1, 1);
    std::unique_ptr<Instrument> old(new Instrument(*_part->instrument(initial)));
    const QString oldName = _part->partName();
    // The part gets a fresh copy while the command keeps its own object, so no Instrument is owned
    // by both.
    _part->setInstrument(new Instrument(*_instrument), initial);
    _part->setPartName(_partName);
    _part->updateHarmonyChannels(false, false);
    Score* score = _part->score();
    score->masterScore()->rebuildMidiMapping();
    score->setInstrumentsChanged(true);
    score->setPlaylistDirty();
    score->masterScore()->setLayoutAll();
    _instrument = std::move(old);
    _partName = oldName;
}

void ChangeInstrument::flip(EditData*)
{
    Part* part = _is->part();
    const Fraction tick = _is->tick();
    std::unique_ptr<Instrument> old(new Instrument(*_is->instrument()));
    // The change element and the part each hold the instrument, so both are set; writing one alone
    // would leave them differing.
    _is->setInstrument(*_instrument);
    part->setInstrument(*_instrument, tick);
    _instrument = std::move(old);
    Score* score = _is->score();
    score->masterScore()->rebuildMidiMapping();
    score->updateChannel();
    score->setInstrumentsChanged(true);
    _is->triggerLayoutAll();
}

void ChangeInstrumentNames::flip(EditData*)
{
    // Looked up by tick on each run rather than kept, since ChangePart puts a new Instrument
    // object into the part.
    Instrument* i = _part->instrument(_tick);
    const StaffNameList old = _long ? i->longNames() : i->shortNames();
    if (_long) {
        i->setLongNames(_text);
    } else {
        i->setShortNames(_text);
    }
    _text = old;
    _part->score()->masterScore()->setLayoutAll();
}

void ChangePatch::flip(EditData*)
{
    const int program = _channel->program();
    const int bank = _channel->bank();
    const QString synti = _channel->synti();
    _channel->setProgram(_patch.prog);
    _channel->setBank(_patch.bank);
    _channel->setSynti(_patch.synti);
    _patch.prog = program;
    _patch.bank = bank;
    _patch.synti = synti;

    // The channel swap is complete here, so the command stays reversible without a sequencer; only
    // the steps below are skipped.
    if (!Canzo::seq) {
        qWarning("no seq");
        return;
    }
    const unsigned char channel = static_cast<unsigned char>(_channel->channel());
    const int newBank = _channel->bank();
    // The bank goes out as two 7-bit halves: bank 129 becomes high 1 and low 1. A MIDI bank select
    // takes effect with the next program change, so both halves precede the program.
    NPlayEvent event(controllerEvent, channel, bankSelectHigh, static_cast<unsigned char>((newBank >> 7) & 0x7f));
    Canzo::seq->sendEvent(event);
    event.setDataA(bankSelectLow);
    event.setDataB(static_cast<unsigned char>(newBank & 0x7f));
    Canzo::seq->sendEvent(event);
    _score->setInstrumentsChanged(true);
    event.setDataA(programController);
    event.setDataB(static_cast<unsigned char>(_channel->program()));
    Canzo::seq->sendEvent(event);
}

void SetUserBankController::flip(EditData*)
{
    const bool old = _channel->userBankController();
    _channel->setUserBankController(_val);
    _val = old;
}

void ChangeDrumset::flip(EditData*)
{
    // Copied before the swap, which needs an instrument that already has a drum set, as the
    // pointer is dereferenced.
    const Drumset old = *_instrument->drumset();
    _instrument->setDrumset(&_drumset);
    _drumset = old;
}

void AddRemoveBracket::addBracket()
{
    _staff->setBracketType(_level, _type);
    _staff->setBracketSpan(_level, _span);
    _staff->triggerLayout();
}

// Clears only the type and leaves the span alone. Undoing a removal writes back the type and span
// given to the constructor, so these must match the bracket being removed.
void AddRemoveBracket::removeBracket()
{
    _staff->setBracketType(_level, BracketType::NO_BRACKET);
    _staff->triggerLayout();
}

void ChangePartSoloist::flip(EditData*)
{
    const bool old = _part->soloist();
    _part->setSoloist(_soloist);
    _soloist = old;
}

// Only pointers change hands; neither order is copied or deleted here.
void ChangeScoreOrder::flip(EditData*)
{
    ScoreOrder* old = _score->scoreOrder();
    _score->setScoreOrder(_order);
    _order = old;
}

void AddRemoveExcerpt::addExcerpt()
{
    _excerpt->oscore()->addExcerpt(_excerpt, _index);
}

void AddRemoveExcerpt::removeExcerpt()
{
    // The position must be looked up while the part score is still listed; addExcerpt passes it on
    // to put the part score back there.
    _index = _excerpt->oscore()->excerpts().indexOf(_excerpt);
    _excerpt->oscore()->removeExcerpt(_excerpt);
}

void SwapExcerpt::flip(EditData*)
{
    QList<Excerpt*>& l = _score->excerpts();
    // Swapping the same two positions again undoes the swap; both must be valid indexes of the
    // list.
    std::swap(l[_pos1], l[_pos2]);
    _score->setExcerptsChanged(true);
}

void ChangeExcerptTitle::flip(EditData*)
{
    const QString old = _excerpt->title();
    _excerpt->setTitle(_title);
    _title = old;
    _excerpt->oscore()->setExcerptsChanged(true);
}

}  // namespace Cv
