/*
 * Copies one element out of a reader into a small document with its own reader, hands the reading
 * state over, and hands it back on destruction.
 */
#include "file/textreadercontext206.h"

#include "xmlreader.h"

namespace Cv {

TextReaderContext206::TextReaderContext206(XmlReader& e)
    : _origReader(e)
{
    // The name is taken first, since readXml moves on from the start tag.
    const QString name = e.name().toString();
    const QString content = e.readXml();
    _xml = QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + name + QLatin1Char('>') + content
           + QLatin1String("</") + name + QLatin1String(">\n");
    _reader.reset(new XmlReader(_xml, e.docName()));
    copyProperties(e, *_reader);
    _reader->readNextStartElement();
}

TextReaderContext206::~TextReaderContext206()
{
    copyProperties(*_reader, _origReader);
}

void TextReaderContext206::copyProperties(XmlReader& from, XmlReader& to)
{
    to.setTrack(from.track());
    to.setTrackOffset(from.trackOffset());
    to.setTickOffset(from.tickOffset());
    // The tick goes over without its offset, which is passed separately.
    to.setTick(from.tick() - from.tickOffset());
    to.setLastMeasure(from.lastMeasure());
    to.setCurrentMeasure(from.currentMeasure());
    to.setCurrentMeasureIndex(from.currentMeasureIndex());
    to.linkIds() = from.linkIds();
    to.staffLinkedElements() = from.staffLinkedElements();
}

}  // namespace Cv
