#include "undo/masterscorecommands.h"

#include "playback/audio.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/movements.h"
#include "model/system.h"
#include "maps/tempomap.h"

namespace Cv {

namespace {

// Links prev and next of the movements in list order.
void relinkMovements(Movements* movements)
{
    MasterScore* prev = nullptr;
    for (MasterScore* ms : *movements) {
        ms->setPrev(prev);
        ms->setNext(nullptr);
        if (prev) {
            prev->setNext(ms);
        }
        prev = ms;
    }
}

}  // namespace

void dropMovementSystems(MasterScore* ms)
{
    for (MeasureBase* mb = ms->first(); mb; mb = mb->next()) {
        mb->setSystem(nullptr);
        if (mb->isMeasure() && static_cast<Measure*>(mb)->mmRest()) {
            static_cast<Measure*>(mb)->mmRest()->setSystem(nullptr);
        }
    }
    for (System* s : ms->systems()) {
        s->setParent(nullptr);
    }
    qDeleteAll(ms->systems());
    ms->systems().clear();
}

AddMovement::~AddMovement()
{
    if (!_added) {
        delete _score;
    }
}

void AddMovement::flip(EditData*)
{
    dropMovementSystems(_score);
    // a layout of its own, left from reading, would start the shared pages anew
    _score->cmdState().reset();
    if (_added) {
        // alone in a list of its own until it is added again
        auto own = new Movements;
        own->style() = _album->style();
        _score->setMovements(own);
        _score->setPrev(nullptr);
        _score->setNext(nullptr);
        relinkMovements(_album->movements());
    } else {
        _album->addMovement(_score);
    }
    _added = !_added;
    // the layout of the first movement runs on into the others only where
    // they have no systems
    for (MasterScore* ms : *_album->movements()) {
        if (ms != _album) {
            dropMovementSystems(ms);
        }
    }
    _album->setLayoutAll();
}

ChangeAudio::~ChangeAudio()
{
    delete _audio;
}

void ChangeAudio::flip(EditData*)
{
    Audio* old = _score->audio();
    _score->setAudio(_audio);
    _audio = old;
}

ChangeTempomap::ChangeTempomap(MasterScore* s, TempoMap* tm) : _score(s), _tempomap(tm) {}

ChangeTempomap::~ChangeTempomap() = default;

void ChangeTempomap::flip(EditData*)
{
    // the score's map is refilled, not replaced: positions hold on to it and
    // follow its serial, which only goes on
    TempoMap* tm = _score->tempomap();
    const TempoMap old = *tm;
    tm->clear();
    for (const auto& event : *_tempomap) {
        tm->insert(event.first, event.second);
    }
    tm->setRelTempo(_tempomap->relTempo());
    *_tempomap = old;
    _score->updateRepeatListTempo();
    _score->setPlaylistDirty();
}

}  // namespace Cv
