#include "synthesizerstate.h"

#include "xmlwriter.h"

namespace Cv {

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

}  // namespace Cv
