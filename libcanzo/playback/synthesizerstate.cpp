/*
 * Keeps synthesizer settings as named groups of id and text pairs, carries them to and from XML,
 * and answers questions about dynamics and sound fonts from them. The queries look a group up by
 * name on each call and convert its text there, so they follow any change to the list. A flag kept
 * beside the list, not derived from its contents, decides whether an unforced write produces
 * output.
 */
#include "synthesizerstate.h"

#include <QtDebug>

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

const SynthesizerState& SynthesizerState::defaultState()
{
    // Built once, on the first call. Its default flag stays true, so writing it gives output only
    // when forced.
    static const SynthesizerState state {
        SynthesizerGroup("master", { { 0, "Zita1" }, { 2, "0.1" }, { 3, "440" }, { 4, "1" }, { 5, "1" } }),
        SynthesizerGroup("Fluid", { { 0, "FluidR3_GM.sf2" } }),
    };
    return state;
}

SynthesizerGroup SynthesizerState::group(const QString& name) const
{
    for (const SynthesizerGroup& g : *this) {
        if (g.name() == name) {
            return g;
        }
    }
    return SynthesizerGroup(QString(), {});
}

void SynthesizerState::write(XmlWriter& xml, bool force) const
{
    if (_isDefault && !force) {
        return;
    }
    xml.stag("Synthesizer");
    for (const SynthesizerGroup& g : *this) {
        // The group name becomes the element's tag, so a group without one cannot be written.
        if (g.name().isEmpty()) {
            continue;
        }
        xml.stag(g.name());
        for (const IdValue& v : g) {
            xml.tag(QString("val id=\"%1\"").arg(v.id), v.data);
        }
        xml.etag();
    }
    xml.etag();
}

void SynthesizerState::read(XmlReader& e)
{
    std::list<SynthesizerGroup> groups;
    while (e.readNextStartElement()) {
        SynthesizerGroup group(e.name().toString(), {});
        while (e.readNextStartElement()) {
            if (e.name() == "val") {
                const int id = e.intAttribute("id");
                group.push_back({ id, e.readElementText() });
            } else {
                e.unknown();
            }
        }
        groups.push_back(std::move(group));
    }
    // Groups are gathered aside and replace the list only if there are some; an empty element
    // leaves both list and flag as they were. The base class assignment does not touch the flag,
    // hence the separate reset.
    if (!groups.empty()) {
        std::list<SynthesizerGroup>::operator=(std::move(groups));
        _isDefault = false;
    }
}

int SynthesizerState::method() const
{
    for (const IdValue& v : group("master")) {
        if (v.id == 4) {
            return v.data.toInt();
        }
    }
    return -1;
}

int SynthesizerState::ccToUse() const
{
    const SynthesizerGroup g = group("master");
    int controller = -1;
    // Without an id 4 entry the method counts as 1, so a controller from id 5 still applies;
    // method() reports -1 in that case.
    int method = 1;
    for (const IdValue& v : g) {
        if (v.id == 4) {
            method = v.data.toInt();
        } else if (v.id == 5) {
            // The stored value is an index into this table, not a controller number: 1 gives
            // controller 2. An index outside 0 to 3 leaves -1 and logs a warning.
            static const int controllers[] { 1, 2, 4, 11 };
            const int index = v.data.toInt();
            if (index >= 0 && index < 4) {
                controller = controllers[index];
            } else {
                qWarning("Unrecognised CCToUse index from synthesizer: %d", index);
            }
        }
    }
    if (g.empty() || method == 0) {
        return -1;
    }
    return controller;
}

bool SynthesizerState::isDefaultSynthSoundfont() const
{
    if (!group("Ziraduvu").empty()) {
        return false;
    }
    const SynthesizerGroup fluid = group("Fluid");
    // A second entry in the group, whatever its id, already makes the answer false.
    return fluid.size() == 1 && fluid.front().data == "FluidR3_GM.sf2";
}

}  // namespace Cv
