#ifndef CV_SYNTHESIZERSTATE_H
#define CV_SYNTHESIZERSTATE_H

#include <list>
#include <vector>

#include <QString>

namespace Cv {

class XmlReader;
class XmlWriter;

// One stored setting of a synthesizer: its id and its value as text.
struct IdValue {
    int id;
    QString data;
};

// The stored settings of one synthesizer (or of the master group).
class SynthesizerGroup : public std::vector<IdValue>
{
public:
    SynthesizerGroup(const QString& name, std::vector<IdValue> values)
        : std::vector<IdValue>(std::move(values)), _name(name) {}
    const QString& name() const { return _name; }

private:
    QString _name;
};

// The synthesizer settings stored with a score, group by group.
class SynthesizerState : public std::list<SynthesizerGroup>
{
public:
    SynthesizerState() = default;
    SynthesizerState(std::initializer_list<SynthesizerGroup> groups) : std::list<SynthesizerGroup>(groups) {}

    // The built-in sound set-up: reverb, gain 0.1, A at 440 Hz, the default
    // dynamics and the default sound font.
    static const SynthesizerState& defaultState();

    bool isDefault() const { return _isDefault; }
    void setIsDefault(bool v) { _isDefault = v; }
    // The group of that name; an empty group when there is none.
    SynthesizerGroup group(const QString& name) const;
    // A "Synthesizer" element with one element per named group; nothing
    // for the default state unless forced.
    void write(XmlWriter& xml, bool force) const;
    // Reads the groups inside a "Synthesizer" element; they replace the
    // present ones, unless the element has none.
    void read(XmlReader& e);

    // The dynamics method (id 4 of "master"): 0 velocity only, 1 default,
    // 2 controller events only; -1 when not stored.
    int method() const;
    // The controller for expressive dynamics (from id 5 of "master"), or -1
    // for none or when the method is 0.
    int ccToUse() const;
    // Whether playback uses only the default sound font.
    bool isDefaultSynthSoundfont() const;

private:
    bool _isDefault = true;
};

}  // namespace Cv

#endif
