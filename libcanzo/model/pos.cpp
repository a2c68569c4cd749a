/*
 * Converts points and spans of time between ticks and audio frames over a tempo map, and between
 * ticks and bar, beat or time-code notation. The value in an object's own form is the one that
 * counts; the other is derived from it, and a stored serial of the tempo map tells when a derived
 * value may be reused. Setters given the other form convert at once, so the own form is current
 * after each of them. A conversion dereferences the borrowed maps, so they have to be set before
 * one runs.
 */
#include "pos.h"

#include <cmath>

#include <QStringList>

#include "core/canzo.h"
#include "maps/tempomap.h"
#include "maps/timesigmap.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Frames per second of the MIDI time code type; 0 when it has no frame part.
int mtcFps()
{
    switch (Canzo::mtcType) {
    case 0: return 24;
    case 1: return 25;
    case 2:
    case 3: return 30;
    // With 0 the callers skip the step that divides or multiplies by the frame rate.
    default: return 0;
    }
}

unsigned ticksToFrames(const TempoMap* tempo, unsigned tick)
{
    // The cast drops the fraction, so a tick that falls between two frames maps to the earlier
    // one.
    return unsigned(tempo->tick2time(int(tick)) * Canzo::sampleRate);
}

unsigned framesToTicks(const TempoMap* tempo, unsigned frame)
{
    return unsigned(tempo->time2tick(double(frame) / Canzo::sampleRate));
}

}  // namespace

Pos::Pos(TempoMap* tempo, TimeSigMap* sig, unsigned value, TType type)
    : _type(type), _valid(true), tempo(tempo), sig(sig)
{
    if (type == TType::TICKS) {
        _tick = value;
    } else {
        // sn is still -1 here, which makes the first tick() call convert from this frame.
        _frame = value;
    }
}

Pos::Pos(TempoMap* tempo, TimeSigMap* sig, int bar, int beat, int tick)
    : _valid(true), tempo(tempo), sig(sig)
{
    _tick = unsigned(sig->bar2tick(bar, beat) + tick);
}

Pos::Pos(TempoMap* tempo, TimeSigMap* sig, int minute, int sec, int frame, int subframe)
    : _type(TType::FRAMES), _valid(true), tempo(tempo), sig(sig)
{
    // With mtcType 1, the values 1, 30, 10 and 50 give 90 + 10.5 / 25 = 90.42 seconds, which is
    // frame 4340160 at a sample rate of 48000.
    double seconds = minute * 60.0 + sec;
    const int fps = mtcFps();
    if (fps) {
        seconds += (frame + subframe / 100.0) / fps;
    }
    _frame = unsigned(std::lround(seconds * Canzo::sampleRate));
}

Pos::Pos(TempoMap* tempo, TimeSigMap* sig, const QString& text)
    : _valid(true), tempo(tempo), sig(sig)
{
    // A missing or non-numeric field counts as 0, so "3" is read as bar 3, beat 0, tick 0.
    const QStringList l = text.split('.');
    const int bar = l.value(0).toInt();
    const int beat = l.value(1).toInt();
    const int tick = l.value(2).toInt();
    _tick = unsigned(sig->bar2tick(bar, beat) + tick);
}

void Pos::setType(TType t)
{
    if (t == _type) {
        return;
    }
    if (t == TType::TICKS) {
        // Has to run while _type is still FRAMES, because tick() converts only in that form and
        // would otherwise return the old tick.
        tick();
    } else if (sn != tempo->tempoSN()) {
        // Skipped while the serial still matches, so a position moved from frames to ticks and
        // straight back keeps its exact frame.
        _frame = ticksToFrames(tempo, _tick);
        sn = tempo->tempoSN();
    }
    _type = t;
}

unsigned Pos::tick() const
{
    // In tick form the type test ends the condition first, so reading the tick needs no tempo map.
    if (_type == TType::FRAMES && sn != tempo->tempoSN()) {
        _tick = framesToTicks(tempo, _frame);
        sn = tempo->tempoSN();
    }
    return _tick;
}

// In tick form the frame is always converted again, without the cache.
unsigned Pos::frame() const
{
    if (_type == TType::TICKS) {
        _frame = ticksToFrames(tempo, _tick);
    }
    return _frame;
}

void Pos::setTick(unsigned t)
{
    _tick = t;
    // Marks the old frame as outdated. In frame form it is converted right away, and the new
    // serial lets tick() return t itself until the tempo map changes.
    sn = -1;
    if (_type == TType::FRAMES) {
        _frame = ticksToFrames(tempo, t);
        sn = tempo->tempoSN();
    }
    _valid = true;
}

void Pos::setFrame(unsigned f)
{
    _frame = f;
    sn = -1;
    // The tick is what counts in this form, and frame() converts back from it, so it need not
    // return exactly f.
    if (_type == TType::TICKS) {
        _tick = framesToTicks(tempo, f);
        sn = tempo->tempoSN();
    }
    _valid = true;
}

Pos& Pos::operator+=(int n)
{
    if (_type == TType::TICKS) {
        // A negative n works through unsigned wraparound: 480 plus unsigned(-120) is 360. Nothing
        // stops at zero.
        _tick += unsigned(n);
    } else {
        _frame += unsigned(n);
    }
    sn = -1;
    return *this;
}

Pos& Pos::operator-=(int n)
{
    return *this += -n;
}

Pos& Pos::operator+=(const Pos& p)
{
    // The operand is converted to this position's form before it is added, so ticks and frames can
    // be mixed.
    return *this += int(valueOf(p));
}

Pos& Pos::operator-=(const Pos& p)
{
    return *this -= int(valueOf(p));
}

// The left operand's form decides the unit; the right one is converted to it.
bool Pos::operator<(const Pos& p) const { return value() < valueOf(p); }
bool Pos::operator<=(const Pos& p) const { return value() <= valueOf(p); }
bool Pos::operator>(const Pos& p) const { return value() > valueOf(p); }
bool Pos::operator>=(const Pos& p) const { return value() >= valueOf(p); }
bool Pos::operator==(const Pos& p) const { return value() == valueOf(p); }

Pos operator+(const Pos& p, int n)
{
    // The copy gives the result the form, maps and validity of the left operand.
    Pos r(p);
    return r += n;
}

Pos operator-(const Pos& p, int n)
{
    Pos r(p);
    return r -= n;
}

Pos operator+(const Pos& a, const Pos& b)
{
    Pos r(a);
    return r += b;
}

Pos operator-(const Pos& a, const Pos& b)
{
    Pos r(a);
    return r -= b;
}

void Pos::mbt(int* measure, int* beat, int* tk) const
{
    sig->tickValues(int(tick()), measure, beat, tk);
}

// The frame part is rounded to the nearest frame, so the subframe is
// negative when the frame was rounded up.
void Pos::msf(int* minute, int* sec, int* fr, int* subframe) const
{
    const double seconds = double(frame()) / Canzo::sampleRate;
    const int whole = int(seconds);
    *minute = whole / 60;
    *sec = whole % 60;
    // At 25 frames per second a rest of 0.43 s becomes 10.75, reported as frame 11 and subframe
    // -25; the matching constructor adds these up to 10.75 again.
    double rest = seconds - (*minute * 60 + *sec);
    const int fps = mtcFps();
    if (fps) {
        rest *= fps;
    }
    *fr = int(std::lrint(rest));
    *subframe = int(std::lrint(100.0 * (rest - *fr)));
}

SigEvent Pos::timesig() const
{
    return sig->timesig(int(tick()));
}

// Storing through setTick() keeps the form, so a frame position stays in frames, whereas the
// snapped() variants return a tick position.
void Pos::snap(int raster) { setTick(unsigned(sig->raster(int(tick()), raster))); }
void Pos::upSnap(int raster) { setTick(unsigned(sig->raster2(int(tick()), raster))); }
void Pos::downSnap(int raster) { setTick(unsigned(sig->raster1(int(tick()), raster))); }

Pos Pos::snapped(int raster) const
{
    return Pos(tempo, sig, unsigned(sig->raster(int(tick()), raster)), TType::TICKS);
}

Pos Pos::upSnapped(int raster) const
{
    return Pos(tempo, sig, unsigned(sig->raster2(int(tick()), raster)), TType::TICKS);
}

Pos Pos::downSnapped(int raster) const
{
    return Pos(tempo, sig, unsigned(sig->raster1(int(tick()), raster)), TType::TICKS);
}

void Pos::write(XmlWriter& xml, const char* name) const
{
    if (_type == TType::FRAMES) {
        xml.tagE(QString("%1 frame=\"%2\"").arg(name).arg(_frame));
    } else {
        xml.tagE(QString("%1 tick=\"%2\"").arg(name).arg(_tick));
    }
}

// The frame wins when both attributes are given; validity is left alone.
void Pos::read(XmlReader& e)
{
    // The type and value are set directly, without conversion, so the serial must be dropped for
    // the other form to be derived anew.
    sn = -1;
    if (e.hasAttribute("tick")) {
        _type = TType::TICKS;
        _tick = unsigned(e.intAttribute("tick"));
    }
    if (e.hasAttribute("frame")) {
        _type = TType::FRAMES;
        _frame = unsigned(e.intAttribute("frame"));
    }
    e.skipCurrentElement();
}

// ---------------------------------------------------------------------------
// PosLen
// ---------------------------------------------------------------------------

PosLen& PosLen::operator=(const PosLen& p)
{
    Pos::operator=(p);
    _lenTick = p._lenTick;
    _lenFrame = p._lenFrame;
    // Makes the other form of the length be converted again on its next read.
    lsn = -1;
    return *this;
}

unsigned PosLen::lenTick() const
{
    if (_type == TType::FRAMES && lsn != tempo->tempoSN()) {
        _lenTick = framesToTicks(tempo, _lenFrame);
        lsn = tempo->tempoSN();
    }
    return _lenTick;
}

unsigned PosLen::lenFrame() const
{
    if (_type == TType::TICKS && lsn != tempo->tempoSN()) {
        _lenFrame = ticksToFrames(tempo, _lenTick);
        lsn = tempo->tempoSN();
    }
    return _lenFrame;
}

void PosLen::setLenTick(unsigned t)
{
    _lenTick = t;
    lsn = -1;
    // As in setTick(), the own form is updated at once, and lenTick() returns t unchanged until
    // the tempo map's serial moves.
    if (_type == TType::FRAMES) {
        _lenFrame = ticksToFrames(tempo, t);
        lsn = tempo->tempoSN();
    }
}

void PosLen::setLenFrame(unsigned f)
{
    _lenFrame = f;
    lsn = -1;
    if (_type == TType::TICKS) {
        _lenTick = framesToTicks(tempo, f);
        lsn = tempo->tempoSN();
    }
}

Pos PosLen::end() const
{
    // Copies only the position part, then adds the length in the own form: tick 480 with length
    // 960 ends at 1440.
    Pos p(*this);
    if (_type == TType::TICKS) {
        p.setTick(tick() + _lenTick);
    } else {
        p.setFrame(frame() + _lenFrame);
    }
    return p;
}

void PosLen::setPos(const Pos& p)
{
    // Takes over the point in time but not the form of p; the length stays as it is.
    if (p.type() == TType::TICKS) {
        setTick(p.tick());
    } else {
        setFrame(p.frame());
    }
}

bool PosLen::operator==(const PosLen& p) const
{
    const bool sameLen = _type == TType::TICKS ? _lenTick == p._lenTick : _lenFrame == p._lenFrame;
    return sameLen && Pos::operator==(p);
}

void PosLen::write(XmlWriter& xml, const char* name) const
{
    // The frame attribute is "sample" here but "frame" in Pos::write(), and each read() knows only
    // its own name.
    if (_type == TType::FRAMES) {
        xml.tagE(QString("%1 sample=\"%2\" len=\"%3\"").arg(name).arg(frame()).arg(_lenFrame));
    } else {
        xml.tagE(QString("%1 tick=\"%2\" len=\"%3\"").arg(name).arg(tick()).arg(_lenTick));
    }
}

void PosLen::read(XmlReader& e)
{
    if (e.hasAttribute("tick")) {
        setType(TType::TICKS);
        setTick(unsigned(e.intAttribute("tick")));
    }
    if (e.hasAttribute("sample")) {
        setType(TType::FRAMES);
        setFrame(unsigned(e.intAttribute("sample")));
    }
    // Comes after the position because "tick" or "sample" picks the form in which the length is
    // counted; without either, the present form applies.
    if (e.hasAttribute("len")) {
        const unsigned len = unsigned(e.intAttribute("len"));
        if (_type == TType::FRAMES) {
            setLenFrame(len);
        } else {
            setLenTick(len);
        }
    }
    e.skipCurrentElement();
}

}  // namespace Cv
