/*
 * Stores playback instructions beside a text and carries them to and from XML. Writing emits a tag
 * only for instructions that are set, then the ordinary text properties; reading sends each child
 * element through readProperties, which handles the playback tags itself and passes the others to
 * TextBase. The flags for swing and organ stops decide whether their values are written, so the
 * values alone do not make an instruction.
 */
#include "stafftextbase.h"

#include "core/canzo.h"
#include "model/segment.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

StaffTextBase::StaffTextBase(Score* s, Tid tid, ElementFlags f)
    : TextBase(s, tid, f)
{
    // Eighth-note swing at 60 is only a starting value: write() leaves it out until _swing is set.
    _swingParameters.swingUnit = Canzo::division / 2;
    _swingParameters.swingRatio = 60;
}

Segment* StaffTextBase::segment() const
{
    Element* p = parent();
    // The parent's type is checked before the cast, so the result is null without a parent or
    // under any other kind of element.
    return p && p->type() == ElementType::SEGMENT ? static_cast<Segment*>(p) : nullptr;
}

QString StaffTextBase::channelName(int voice) const
{
    return voice >= 0 && voice < VOICES ? _channelNames[voice] : QString();
}

void StaffTextBase::setChannelName(int voice, const QString& s)
{
    if (voice >= 0 && voice < VOICES) {
        _channelNames[voice] = s;
    }
}

void StaffTextBase::clearAeolusStops()
{
    for (int& g : _aeolusStops) {
        g = 0;
    }
}

void StaffTextBase::setSwingParameters(int unit, int ratio)
{
    _swingParameters.swingUnit = unit;
    _swingParameters.swingRatio = ratio;
}

void StaffTextBase::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    // names go into attributes escaped
    for (const ChannelActions& ca : _channelActions) {
        // Each name becomes its own tag with the channel repeated: two names on channel 0 give two
        // tags, which readProperties gathers into one entry again.
        for (const QString& name : ca.midiActionNames) {
            xml.tagE(QString("MidiAction channel=\"%1\" name=\"%2\"").arg(ca.channel).arg(XmlWriter::xmlString(name)));
        }
    }
    for (int voice = 0; voice < VOICES; ++voice) {
        if (!_channelNames[voice].isEmpty()) {
            xml.tagE(QString("channelSwitch voice=\"%1\" name=\"%2\"")
                     .arg(voice).arg(XmlWriter::xmlString(_channelNames[voice])));
        }
    }
    if (_setAeolusStops) {
        // With the flag set, all four groups are written, zeros included, so a text that switches
        // every stop off survives saving.
        for (int i = 0; i < AEOLUS_GROUPS; ++i) {
            xml.tag(QString("aeolus group=\"%1\"").arg(i), _aeolusStops[i]);
        }
    }
    if (_swing) {
        QString unit;
        if (_swingParameters.swingUnit == Canzo::division / 2) {
            unit = QStringLiteral("eighth");
        } else if (_swingParameters.swingUnit == Canzo::division / 4) {
            unit = QStringLiteral("16th");
        }
        xml.tagE(QString("swing unit=\"%1\" ratio= \"%2\"").arg(unit).arg(_swingParameters.swingRatio));
    }
    if (_capo != 0) {
        xml.tagE(QString("capo fretId=\"%1\"").arg(_capo));
    }
    TextBase::writeProperties(xml, true, true);
    xml.etag();
}

void StaffTextBase::read(XmlReader& e)
{
    for (QString& s : _channelNames) {
        s.clear();
    }
    clearAeolusStops();
    while (e.readNextStartElement()) {
        // Each branch of readProperties has to consume its element completely, because this loop
        // expects the reader to stand after it when it asks for the next one.
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

bool StaffTextBase::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "MidiAction") {
        const int channel = e.intAttribute("channel", 0);
        const QString name = e.attribute("name");
        bool found = false;
        for (ChannelActions& ca : _channelActions) {
            if (ca.channel == channel) {
                ca.midiActionNames.append(name);
                found = true;
                break;
            }
        }
        if (!found) {
            _channelActions.append(ChannelActions { channel, QStringList { name } });
        }
        e.skipCurrentElement();
    } else if (tag == "channelSwitch" || tag == "articulationChange") {
        const int voice = e.intAttribute("voice", -1);
        const QString name = e.attribute("name");
        if (voice >= 0 && voice < VOICES) {
            _channelNames[voice] = name;
        } else if (voice == -1) {
            // A tag without a voice attribute reads as -1 and names all four voices at once; a
            // voice such as 7 matches neither branch and changes nothing.
            for (QString& s : _channelNames) {
                s = name;
            }
        }
        e.skipCurrentElement();
    } else if (tag == "aeolus") {
        const int group = e.intAttribute("group", -1);
        if (group >= 0 && group < AEOLUS_GROUPS) {
            // Reading the integer consumes the element, so only the out-of-range branch needs an
            // explicit skip.
            _aeolusStops[group] = e.readInt();
        } else {
            e.skipCurrentElement();
        }
        _setAeolusStops = true;
    } else if (tag == "swing") {
        const QString unitName = e.attribute("unit");
        int unit = 0;
        if (unitName == QLatin1String("eighth")) {
            unit = Canzo::division / 2;
        } else if (unitName == QLatin1String("16th")) {
            unit = Canzo::division / 4;
        }
        const int ratio = e.intAttribute("ratio", 60);
        _swing = true;
        setSwingParameters(unit, ratio);
        e.skipCurrentElement();
    } else if (tag == "capo") {
        _capo = e.intAttribute("fretId", 0);
        e.skipCurrentElement();
    } else {
        return TextBase::readProperties(e);
    }
    return true;
}

void StaffTextBase::layout()
{
    TextBase::layout();
    autoplaceSegmentElement(placeAbove(), true);
}

int StaffTextBase::aeolusStopCount(int group)
{
    // The largest group has 16 stops, so the highest bit used is 15 and the shifts below stay
    // within an int.
    static const int counts[AEOLUS_GROUPS] { 12, 13, 16, 16 };
    return group >= 0 && group < AEOLUS_GROUPS ? counts[group] : 0;
}

bool StaffTextBase::getAeolusStop(int group, int idx) const
{
    if (idx < 0 || idx >= aeolusStopCount(group)) {
        return false;
    }
    // Stop idx is bit idx of its group: with stops 0 and 3 drawn the value is 1 + 8 = 9, and
    // testing idx 3 leaves 8, which converts to true.
    return _aeolusStops[group] & (1 << idx);
}

void StaffTextBase::setAeolusStop(int group, int idx, bool on)
{
    if (idx < 0 || idx >= aeolusStopCount(group)) {
        return;
    }
    if (on) {
        _aeolusStops[group] |= 1 << idx;
    } else {
        // Clears just this bit: 9 without stop 3 becomes 1.
        _aeolusStops[group] &= ~(1 << idx);
    }
}

}  // namespace Cv
