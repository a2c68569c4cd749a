/*
 * Reads connector pieces from a score file and hands the finished connector to the elements or
 * score it is attached to. readConnector reads one piece and gives it to the XmlReader for later;
 * once the pieces are known, update() makes their locations absolute so they can be linked, and
 * addToScore() then passes the connector along the chain. A piece owns the connector read into it
 * until addToScore() or releaseConnector() clears the pointer. Access to the connector goes
 * through the first piece of the chain.
 */
#include "connectorinforeader.h"

#include <QtDebug>

#include "model/element.h"
#include "model/score.h"
#include "file/xmlreader.h"

namespace Cv {

ConnectorInfoReader::ConnectorInfoReader(XmlReader& e, Element* current, int track)
    : ConnectorInfo(current, track), _reader(&e), _connectorReceiver(current)
{
}

ConnectorInfoReader::ConnectorInfoReader(XmlReader& e, Score* current, int track)
    : ConnectorInfo(current, e.location()), _reader(&e), _connectorReceiver(current)
{
    // The location came straight from the reader and there is no element to fill it from, so
    // update() must not try.
    setCurrentUpdated(true);
    if (track >= 0) {
        _currentLoc.setTrack(track);
    }
}

ConnectorInfoReader::~ConnectorInfoReader()
{
    // Deletes only a connector that was never handed over; the places that give it away set the
    // pointer to null first or afterwards.
    delete _connector;
}

const Element* ConnectorInfoReader::connector() const
{
    // The result is null for a ring, and also when only a later piece holds a connector. The cast
    // relies on the chain being made of readers.
    const ConnectorInfo* first = findFirst();
    return first ? static_cast<const ConnectorInfoReader*>(first)->_connector : nullptr;
}

Element* ConnectorInfoReader::connector()
{
    return const_cast<Element*>(static_cast<const ConnectorInfoReader*>(this)->connector());
}

// A circular chain has no first piece: every piece that holds a connector
// gives it up, walking backwards, and the last one taken is returned.
Element* ConnectorInfoReader::releaseConnector()
{
    ConnectorInfoReader* first = static_cast<ConnectorInfoReader*>(findFirst());
    if (first) {
        Element* c = first->_connector;
        first->_connector = nullptr;
        return c;
    }
    Element* c = nullptr;
    ConnectorInfoReader* i = this;
    do {
        if (i->_connector) {
            c = i->_connector;
            i->_connector = nullptr;
        }
        i = i->prev();
    } while (i && i != this);
    return c;
}

bool ConnectorInfoReader::read()
{
    XmlReader& e = *_reader;
    const QString name = e.attribute("type");
    _type = ScoreElement::name2type(QStringRef(&name), true);
    _line = e.lineNumber();
    // Filled before the children are read, because the connector takes its track from this
    // location.
    e.fillLocation(_currentLoc);

    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "prev") {
            readEndpointLocation(_prevLoc);
        } else if (tag == "next") {
            readEndpointLocation(_nextLoc);
        } else if (_connector) {
            // one connector a piece: a second would be nobody's
            qWarning("line %lld: a second %s in one %s piece, skipped", e.lineNumber(),
                     qPrintable(tag.toString()), qPrintable(name.left(40)));
            e.skipCurrentElement();
        } else {
            if (tag == name) {
                _connector = Element::name2Element(tag, _score);
                // only lines join pieces; another element read here would
                // be nobody's, with whatever it holds
                if (_connector && !_connector->isSpanner()) {
                    delete _connector;
                    _connector = nullptr;
                }
            } else {
                qWarning("ConnectorInfoReader::read: element tag (%s) does not match connector type (%s). "
                         "Is the file corrupted?", qPrintable(tag.toString()), qPrintable(name));
            }
            if (!_connector) {
                e.unknown();
                // The reader still stands inside the piece; readConnector skips the rest of it and
                // drops the piece.
                return false;
            }
            _connector->setTrack(_currentLoc.track());
            _connector->read(e);
        }
    }
    return true;
}

void ConnectorInfoReader::readEndpointLocation(Location& l)
{
    XmlReader& e = *_reader;
    while (e.readNextStartElement()) {
        if (e.name() == "location") {
            // File locations are relative to the piece and stay so until update(). Without a
            // location tag, l keeps its former value.
            l = Location::relative();
            l.read(e);
        } else {
            e.unknown();
        }
    }
}

void ConnectorInfoReader::update()
{
    // The piece's own location must be settled first, since it is the base for the other two.
    // Absent neighbours are left alone so that they still count as absent.
    if (!currentUpdated()) {
        updateCurrentInfo(_reader->pasteMode());
    }
    if (hasPrevious()) {
        _prevLoc.toAbsolute(_currentLoc);
    }
    if (hasNext()) {
        _nextLoc.toAbsolute(_currentLoc);
    }
}

// The connector is the first piece's (one read into a later piece goes with
// that piece). The receiver of the first piece keeps it, or it is deleted
// before any other piece's receiver sees it.
void ConnectorInfoReader::addToScore(bool pasteMode)
{
    ConnectorInfoReader* first = static_cast<ConnectorInfoReader*>(findFirst());
    // In a ring nobody receives the connector; it stays with its piece, whose destructor deletes
    // it.
    if (!first) {
        return;
    }
    Element* c = first->_connector;
    if (!c) {
        return;
    }
    if (!first->_connectorReceiver || !first->_connectorReceiver->readAddConnector(first, pasteMode)) {
        qWarning("line %lld: %s whose start cannot hold it, dropped", first->_line, c->name());
        // Cleared before the delete, so that the destructor does not free the connector a second
        // time.
        first->_connector = nullptr;
        delete c;
        return;
    }
    // Later receivers may refuse without consequence here: their result is ignored, since the
    // first receiver already keeps the connector.
    for (ConnectorInfoReader* r = first->next(); r; r = r->next()) {
        if (r->_connectorReceiver) {
            r->_connectorReceiver->readAddConnector(r, pasteMode);
        }
    }
    // Cleared only after the loop, because connector() on a later piece reads this very pointer
    // and would otherwise return null.
    first->_connector = nullptr;
}

// Walks up the parents from the receiver, and the receiver itself counts as inside. A piece
// received by the score gives false.
bool ConnectorInfoReader::readInside(const Element* e) const
{
    if (!_connectorReceiver || !_connectorReceiver->isElement()) {
        return false;
    }
    for (const Element* p = static_cast<const Element*>(_connectorReceiver); p; p = p->parent()) {
        if (p == e) {
            return true;
        }
    }
    return false;
}

// Slurs, ties and glissandos are not in this list and give false.
bool isSegmentLineConnector(ElementType t)
{
    switch (t) {
    case ElementType::VOLTA:
    case ElementType::HAIRPIN:
    case ElementType::OTTAVA:
    case ElementType::PEDAL:
    case ElementType::TRILL:
    case ElementType::LET_RING:
    case ElementType::VIBRATO:
    case ElementType::PALM_MUTE:
    case ElementType::TEXT_LINE:
        return true;
    default:
        return false;
    }
}

// Takes over the piece: a failed read destroys it on return, together with any connector it holds,
// while a good one moves on to the reader.
void ConnectorInfoReader::readConnector(std::unique_ptr<ConnectorInfoReader> info, XmlReader& e)
{
    if (!info->read()) {
        e.skipCurrentElement();
        return;
    }
    e.addConnectorInfoLater(std::move(info));
}

}  // namespace Cv
