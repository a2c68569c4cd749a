#ifndef CV_POS_H
#define CV_POS_H

#include "signatures/sigevent.h"

namespace Cv {

class TempoMap;
class TimeSigMap;
class XmlReader;
class XmlWriter;

// The form a position is held in.
enum class TType : char { TICKS, FRAMES };

// A point in time held as a tick or as an audio frame, over a tempo map and a
// time-signature map (not owned). The other form is converted on demand; sn
// remembers the tempo-map serial at which tick and frame last agreed.
class Pos
{
public:
    Pos() = default;
    Pos(TempoMap* tempo, TimeSigMap* sig) : tempo(tempo), sig(sig) {}
    Pos(TempoMap* tempo, TimeSigMap* sig, unsigned value, TType type);
    Pos(TempoMap* tempo, TimeSigMap* sig, int bar, int beat, int tick);
    // A MIDI time code, at the frame rate of Canzo::mtcType.
    Pos(TempoMap* tempo, TimeSigMap* sig, int minute, int sec, int frame, int subframe);
    // "bar.beat.tick"
    Pos(TempoMap* tempo, TimeSigMap* sig, const QString& text);

    TType type() const { return _type; }
    void setType(TType t);
    bool valid() const { return _valid; }
    TempoMap* tempoMap() const { return tempo; }
    TimeSigMap* timeSigMap() const { return sig; }
    void setContext(TempoMap* t, TimeSigMap* s)
    {
        tempo = t;
        sig = s;
        sn = -1;
    }

    unsigned tick() const;
    unsigned frame() const;
    void setTick(unsigned t);
    void setFrame(unsigned f);

    Pos& operator+=(int n);
    Pos& operator-=(int n);
    Pos& operator+=(const Pos& p);
    Pos& operator-=(const Pos& p);
    bool operator<(const Pos& p) const;
    bool operator<=(const Pos& p) const;
    bool operator>(const Pos& p) const;
    bool operator>=(const Pos& p) const;
    bool operator==(const Pos& p) const;
    bool operator!=(const Pos& p) const { return !(*this == p); }

    void mbt(int* measure, int* beat, int* tick) const;
    void msf(int* minute, int* sec, int* frame, int* subframe) const;
    SigEvent timesig() const;

    void snap(int raster);
    void upSnap(int raster);
    void downSnap(int raster);
    Pos snapped(int raster) const;
    Pos upSnapped(int raster) const;
    Pos downSnapped(int raster) const;

    void write(XmlWriter& xml, const char* name) const;
    void read(XmlReader& e);

protected:
    // The value of the own form.
    unsigned value() const { return _type == TType::TICKS ? _tick : _frame; }
    // The other position's value in this position's form.
    unsigned valueOf(const Pos& p) const { return _type == TType::TICKS ? p.tick() : p.frame(); }

    TType _type = TType::TICKS;
    bool _valid = false;
    mutable int sn = -1;
    mutable unsigned _tick = 0;
    mutable unsigned _frame = 0;
    TempoMap* tempo = nullptr;
    TimeSigMap* sig = nullptr;
};

Pos operator+(const Pos& p, int n);
Pos operator-(const Pos& p, int n);
Pos operator+(const Pos& a, const Pos& b);
Pos operator-(const Pos& a, const Pos& b);

// A position with a length; the length converts as a span from tick 0 and
// has its own serial.
class PosLen : public Pos
{
public:
    PosLen(TempoMap* tempo = nullptr, TimeSigMap* sig = nullptr) : Pos(tempo, sig) {}
    PosLen(const PosLen& p) : Pos(p), _lenTick(p._lenTick), _lenFrame(p._lenFrame) {}
    PosLen& operator=(const PosLen& p);

    unsigned lenTick() const;
    unsigned lenFrame() const;
    void setLenTick(unsigned t);
    void setLenFrame(unsigned f);
    Pos end() const;
    void setPos(const Pos& p);
    bool operator==(const PosLen& p) const;

    void write(XmlWriter& xml, const char* name) const;
    void read(XmlReader& e);

private:
    mutable unsigned _lenTick = 0;
    mutable unsigned _lenFrame = 0;
    mutable int lsn = -1;
};

}  // namespace Cv

#endif
