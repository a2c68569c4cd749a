#ifndef CV_CONNECTORINFOREADER_H
#define CV_CONNECTORINFOREADER_H

#include <memory>

#include "connectorinfo.h"

namespace Cv {

class Element;
class ScoreElement;
enum class ElementType : int;
class XmlReader;

// A connector piece read from a file. The piece without a previous one
// carries the connector element, which it owns until it is released; the
// receiver (an element or the score) attaches the connector once the chain
// is complete. A piece deletes the element it still holds.
class ConnectorInfoReader final : public ConnectorInfo
{
public:
    // A piece inside an element being read; the element receives the connector.
    ConnectorInfoReader(XmlReader& e, Element* current, int track = -1);
    // A piece at the reader's position in a score; the score receives the connector.
    ConnectorInfoReader(XmlReader& e, Score* current, int track = -1);
    ConnectorInfoReader(const ConnectorInfoReader&) = delete;
    ConnectorInfoReader& operator=(const ConnectorInfoReader&) = delete;
    ~ConnectorInfoReader() override;

    ConnectorInfoReader* prev() const { return static_cast<ConnectorInfoReader*>(_prev); }
    ConnectorInfoReader* next() const { return static_cast<ConnectorInfoReader*>(_next); }

    // The connector of the chain's first piece, or null.
    Element* connector();
    const Element* connector() const;
    // Takes the connector out of the chain; the caller owns it.
    Element* releaseConnector();

    // Reads one piece element; false when its connector cannot be made.
    bool read();
    // Fills the current location and makes the neighbours' locations absolute.
    void update();
    // Every piece of the chain has its receiver attach the connector; one
    // that the start piece's receiver does not keep is deleted.
    void addToScore(bool pasteMode);
    // Whether the piece was read inside e or one of its children.
    bool readInside(const Element* e) const;
    // The line of the piece's element.
    qint64 line() const { return _line; }

    // Reads a piece and queues it with the reader; a piece that cannot be
    // read is skipped with the rest of its element.
    static void readConnector(std::unique_ptr<ConnectorInfoReader> info, XmlReader& e);

private:
    void readEndpointLocation(Location& l);

    XmlReader* _reader;
    Element* _connector = nullptr;
    ScoreElement* _connectorReceiver;
    qint64 _line = 0;  // of the piece's element
};

// Lines joined to segments that a measure, or the score when pasting,
// completes from their pieces: voltas, hairpins, ottavas, pedals, trills,
// let-ring, vibrato, palm mute and text lines.
bool isSegmentLineConnector(ElementType t);

}  // namespace Cv

#endif
