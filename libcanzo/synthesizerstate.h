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
    // A state built from groups stands for a default set-up.
    explicit SynthesizerState(std::list<SynthesizerGroup> groups)
        : std::list<SynthesizerGroup>(std::move(groups)) {}

    // The program's built-in set-up: master settings and the General MIDI SoundFont.
    static SynthesizerState defaultState();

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

private:
    bool _isDefault = true;
};

}  // namespace Cv

#endif
