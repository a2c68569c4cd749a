/*
 * Holds synthesizer settings as named groups of id and text pairs and moves them to and from XML.
 * The flag _isDefault ties reading and writing together: a default state is written only when
 * forced, and a read that finds at least one group clears the flag, so those settings are written
 * again later.
 */
#include "synthesizerstate.h"

#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

SynthesizerState SynthesizerState::defaultState()
{
    // The constructor leaves _isDefault true, so an unforced write of this state gives no output.
    return SynthesizerState({
        SynthesizerGroup("master", { { 0, "Zita1" }, { 2, "0.1" }, { 3, "440" }, { 4, "1" }, { 5, "1" } }),
        SynthesizerGroup("Fluid", { { 0, "FluidR3_GM.sf2" } }),
    });
}

// Returns a copy, so changing the result does not change the state.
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
    // Gathered aside first, so an element without groups leaves the present settings and the flag
    // untouched.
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
    if (!groups.empty()) {
        std::list<SynthesizerGroup>::operator=(std::move(groups));
        _isDefault = false;
    }
}

}  // namespace Cv
