/*
 * Backs the script views of parts, instruments, channels, string data and excerpts. The list
 * properties hold an engine pointer or the owning wrapper, and their static count and at callbacks
 * read the engine's lists anew on each access. Wrappers from customWrap are made afresh each time
 * and left to the QML garbage collector, while Staff::part and Excerpt::partScore go through wrap
 * as score-owned. The Channel setters pick their target through activeChannel.
 */
#include <QQmlEngine>

#include "plugin/api/channel.h"
#include "plugin/api/excerpt.h"
#include "plugin/api/instrument.h"
#include "plugin/api/part.h"
#include "plugin/api/score.h"
#include "plugin/api/staff.h"
#include "plugin/api/stringdata.h"
#include "plugin/api/wrap.h"

#include "libcanzo/model/masterscore.h"
#include "libcanzo/instruments/midipatch.h"
#include "libcanzo/undo/partcommands.h"

namespace Cv {
namespace PluginAPI {

// A plain wrapper of an engine object, collected by QML.
template <class Wrapper, class T, class... Args>
Wrapper* customWrap(T* t, Args... args)
{
    if (!t) {
        return nullptr;
    }
    Wrapper* w = new Wrapper(t, args...);
    // A parentless object that comes out of a property read would otherwise stay with C++ and
    // never be collected.
    QQmlEngine::setObjectOwnership(w, QQmlEngine::JavaScriptOwnership);
    return w;
}

Part* Staff::part() const
{
    return wrap<Part>(staff()->part(), Ownership::SCORE_OWNED);
}

//---------------------------------------------------------
//   Part
//---------------------------------------------------------

QString Part::instrumentId() const
{
    const Cv::Instrument* i = part()->instrument();
    return i ? i->instrumentId() : QString();
}

static int instrumentCount(QQmlListProperty<Instrument>* l)
{
    return int(static_cast<Cv::Part*>(l->data)->instruments().size());
}

static Instrument* instrumentAt(QQmlListProperty<Instrument>* l, int i)
{
    Cv::Part* part = static_cast<Cv::Part*>(l->data);
    const InstrumentList& list = part->instruments();
    if (i < 0 || i >= int(list.size())) {
        return nullptr;
    }
    // The entries are pairs with the instrument second. The part goes along because channelAt
    // needs it later for the channel wrappers.
    return customWrap<Instrument>(std::next(list.begin(), i)->second, part);
}

QQmlListProperty<Instrument> Part::instruments()
{
    return QQmlListProperty<Instrument>(this, part(), &instrumentCount, &instrumentAt);
}

Instrument* Part::instrumentAtTick(int tick)
{
    // -1 is passed on as the whole fraction -1/1 instead of being converted from ticks.
    const Fraction f = tick == -1 ? Fraction(-1, 1) : Fraction::fromTicks(tick);
    return customWrap<Instrument>(part()->instrument(f), part());
}

//---------------------------------------------------------
//   Instrument
//---------------------------------------------------------

QString Instrument::longName() const
{
    const StaffNameList& l = _instrument->longNames();
    return l.isEmpty() ? QString() : l.front().name;
}

QString Instrument::shortName() const
{
    const StaffNameList& l = _instrument->shortNames();
    return l.isEmpty() ? QString() : l.front().name;
}

StringData* Instrument::stringData() const
{
    // The wrapper is built from the string data itself, not from a pointer, so customWrap does not
    // fit and ownership is set by hand.
    StringData* d = new StringData(*_instrument->stringData());
    QQmlEngine::setObjectOwnership(d, QQmlEngine::JavaScriptOwnership);
    return d;
}

static int channelCount(QQmlListProperty<Channel>* l)
{
    return static_cast<Instrument*>(l->object)->instrument()->channel().size();
}

static Channel* channelAt(QQmlListProperty<Channel>* l, int i)
{
    // The list carries the wrapper in object and leaves data null, since a channel wrapper needs
    // the part as well as the engine channel.
    Instrument* instr = static_cast<Instrument*>(l->object);
    const QList<Cv::Channel*>& list = instr->instrument()->channel();
    if (i < 0 || i >= list.size()) {
        return nullptr;
    }
    return customWrap<Channel>(list.at(i), instr->part());
}

QQmlListProperty<Channel> Instrument::channels()
{
    return QQmlListProperty<Channel>(this, nullptr, &channelCount, &channelAt);
}

//---------------------------------------------------------
//   Channel
//---------------------------------------------------------

Cv::Channel* Channel::activeChannel() const
{
    // The playback channel is used only when this part's score is the one its master plays. With
    // channel number 3 and a mapping of 16 entries the result comes from entry 3; a number of -1
    // or 16 falls back to the part's own channel.
    Cv::Score* score = _part->score();
    MasterScore* ms = score ? score->masterScore() : nullptr;
    if (!ms || ms->playbackScore() != score) {
        return _channel;
    }
    const int m = _channel->channel();
    if (m < 0 || m >= int(ms->midiMapping().size())) {
        return _channel;
    }
    return ms->midiMapping()[size_t(m)].playbackChannel();
}

// Values out of range are clamped, not refused: 200 becomes 127 and -5 becomes 0. No undo command
// is made here, unlike for bank and program.
void Channel::setVolume(int v)
{
    activeChannel()->setVolume(qBound(0, v, 127));
}

void Channel::setPan(int v)
{
    activeChannel()->setPan(qBound(0, v, 127));
}

void Channel::setChorus(int v)
{
    activeChannel()->setChorus(qBound(0, v, 127));
}

void Channel::setReverb(int v)
{
    activeChannel()->setReverb(qBound(0, v, 127));
}

void Channel::setMidiProgram(int prog)
{
    setMidiBankAndProgram(activeChannel()->bank(), qBound(0, prog, 127), false);
}

// Keeps the active channel's program and, unlike setMidiProgram, also sets the user bank
// controller mark.
void Channel::setMidiBank(int bank)
{
    setMidiBankAndProgram(qBound(0, bank, 255), activeChannel()->program(), true);
}

void Channel::setMidiBankAndProgram(int bank, int program, bool setUserBankController)
{
    Cv::Channel* ch = activeChannel();
    Cv::Score* score = _part->score();
    MidiPatch patch;
    patch.drum = false;
    patch.synti = ch->synti();
    patch.bank = bank;
    patch.prog = program;
    score->undo(new ChangePatch(score, ch, &patch));
    if (setUserBankController) {
        score->undo(new SetUserBankController(ch, true));
    }
}

//---------------------------------------------------------
//   StringData, Excerpt
//---------------------------------------------------------

QVariantList StringData::strings() const
{
    QVariantList l;
    for (const instrString& s : _data.stringList()) {
        l.append(QVariantMap({ { "pitch", s.pitch }, { "open", s.open } }));
    }
    return l;
}

Score* Excerpt::partScore() const
{
    return wrap<Score>(_excerpt->partScore(), Ownership::SCORE_OWNED);
}

static int excerptCount(QQmlListProperty<Excerpt>* l)
{
    return static_cast<MasterScore*>(l->data)->excerpts().size();
}

static Excerpt* excerptAt(QQmlListProperty<Excerpt>* l, int i)
{
    const QList<Cv::Excerpt*>& list = static_cast<MasterScore*>(l->data)->excerpts();
    return (i < 0 || i >= list.size()) ? nullptr : excerptWrap(list.at(i));
}

// A part score lists the excerpts of its master. The callbacks cast data back to MasterScore, so
// exactly that pointer type must be stored here.
QQmlListProperty<Excerpt> Score::excerpts()
{
    return QQmlListProperty<Excerpt>(this, score()->masterScore(), &excerptCount, &excerptAt);
}

Excerpt* excerptWrap(Cv::Excerpt* e)
{
    return customWrap<Excerpt>(e);
}

}  // namespace PluginAPI
}  // namespace Cv
