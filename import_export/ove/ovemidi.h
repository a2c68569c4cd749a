/*
 * Models the MIDI events of a bar as small value holders placed on top of a tick element. Each
 * concrete class stamps the shared type tag in its constructor, so code holding a base pointer can
 * read the tag first and then cast to the matching class. Setters store the number as given, so
 * keeping it in range is up to the caller.
 */
#ifndef CV_OVEMIDI_H
#define CV_OVEMIDI_H

// MIDI events an Overture bar carries for its track.

#include "ovedata.h"

namespace OVE {

enum class MidiType : unsigned char { Controller = 0, ProgramChange, ChannelPressure, PitchWheel, None = 255 };

class MidiData : public TickElement
{
public:
    MidiType getMidiType() const { return _midiType; }

protected:
    // Stays None unless a subclass constructor sets it; there is no public setter.
    MidiType _midiType = MidiType::None;
};

class MidiController : public MidiData
{
public:
    MidiController() { _midiType = MidiType::Controller; }
    void setController(int number) { _controller = number; }
    int getController() const { return _controller; }
    void setValue(int value) { _value = value; }
    int getValue() const { return _value; }

private:
    int _controller = 64;
    int _value = 0;
};

class MidiProgramChange : public MidiData
{
public:
    MidiProgramChange() { _midiType = MidiType::ProgramChange; }
    void setPatch(int patch) { _patch = patch; }
    int getPatch() const { return _patch; }

private:
    int _patch = 0;
};

class MidiChannelPressure : public MidiData
{
public:
    MidiChannelPressure() { _midiType = MidiType::ChannelPressure; }
    void setPressure(int pressure) { _pressure = pressure; }
    int getPressure() const { return _pressure; }

private:
    int _pressure = 0;
};

class MidiPitchWheel : public MidiData
{
public:
    MidiPitchWheel() { _midiType = MidiType::PitchWheel; }
    void setValue(int value) { _value = value; }
    int getValue() const { return _value; }

private:
    int _value = 0;
};

}  // namespace OVE

#endif
