#ifndef CV_XMLREADER_H
#define CV_XMLREADER_H

#include <memory>
#include <utility>
#include <vector>

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "model/elementtype.h"
#include "core/fraction.h"
#include "model/linksindexer.h"
#include "model/location.h"
#include "text/placetext.h"

class QIODevice;

namespace Cv {

class Beam;
class ConnectorInfoReader;
class Element;
class LinkedElements;
class Measure;
class Spanner;
class Staff;
class StaffType;
class Tuplet;
namespace CVQE_Tid {
enum class Tid : int;
}
using CVQE_Tid::Tid;

// The end of a spanner read before the spanner itself (older files).
struct SpannerValues {
    int spannerId;
    Fraction tick2;
    int track2;
};

// A pull parser with typed readers for the values XmlWriter writes, attribute
// access with defaults and the running position (tick, track) while a score
// or a pasted fragment is read. Bad content is never reported: unknown
// elements are skipped, missing attributes take their defaults and numbers
// that do not parse read as 0.
//
// Elements refer to others read elsewhere in the document (beams, tuplets
// and spanners by id, linked copies by location, pieces of connectors); the
// reader keeps the tables that resolve these references and owns the
// connector pieces that are not yet complete.
class XmlReader : public QXmlStreamReader
{
public:
    XmlReader(const QByteArray& data, const QString& docName = QString());
    XmlReader(QIODevice* device, const QString& docName = QString());
    XmlReader(const QString& data, const QString& docName = QString());
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;
    // Deletes the connector pieces with the elements they still hold and the staff types.
    ~XmlReader();

    const QString& docName() const { return _docName; }
    // The document when it was given as bytes, else null.
    const QByteArray& data() const { return _data; }

    // Reading the current element; each ends on the element's end tag.
    int readInt();
    double readDouble();
    double readDouble(double min, double max);
    bool readBool();
    QColor readColor();
    QPointF readPoint();
    QSizeF readSize();
    QRectF readRect();
    Fraction readFraction();
    // The element's content as XML, with character data and attribute values escaped.
    QString readXml();
    void htmlToString(QString* s);
    void unknown();
    // A value out of the bounds real scores keep: skipped logs the element,
    // value and position; refuse stops reading with an error naming them.
    void skipped(const char* element, qint64 value) const { skipped(element, QString::number(value)); }
    void skipped(const char* element, const QString& value) const;
    // The same for a value read earlier at line, column.
    void skipped(const char* element, const QString& value, qint64 line, qint64 column) const;
    // The value, or the nearer of min and max after a line that says so.
    qint64 clamped(const char* element, qint64 value, qint64 min, qint64 max) const;
    // A double outside [min, max] (or not a number) logs a skip line.
    bool doubleInBounds(const char* element, double value, double min, double max) const;
    void refuse(const char* element, qint64 value) { refuse(element, QString::number(value)); }
    void refuse(const char* element, const QString& value);
    // Stops reading with an error naming the fault and its position.
    void refuseFault(const QString& fault);
    bool refused() const { return _refused; }
    // What reading mended of a damaged score, said in one warning for each
    // measure and staff (reportRepairs); a score read with any is marked
    // modified.
    void addRepair(const QString& what) { _repairs.append(what); }
    void reportRepairs(int measureNumber, int staffIdx);
    bool hasRepairs() const { return !_repairs.isEmpty(); }
    bool repaired() const { return _repaired; }
    // Where reading stopped on an error. Text that is not UTF-8 is found by
    // the decoder ahead of the parser: its first bad byte is given then.
    void errorPosition(qint64* line, qint64* column) const;
    // The error text; for a character XML does not allow, which the reader
    // cannot show, the character's code.
    QString errorReason() const;
    // Reads on from the end of the root element to the end of the document:
    // comments, processing instructions and white space may follow it, a
    // second element or text leaves the reader's error. False then.
    bool readToDocumentEnd();
    // The value, or false after a skip line when it is outside [min, max].
    bool inBounds(const char* element, qint64 value, qint64 min, qint64 max) const;

    // attributes of the current start tag
    QString attribute(const char* s) const;
    QString attribute(const char* s, const QString& def) const;
    int intAttribute(const char* s) const;
    int intAttribute(const char* s, int def) const;
    double doubleAttribute(const char* s) const;
    double doubleAttribute(const char* s, double def) const;
    bool hasAttribute(const char* s) const;
    // The index of the staff the id attribute (from 1) names, or -1 after
    // refusing an id that no staff of the score has.
    int staffIdAttribute(int nstaves);

    // position
    Fraction tick() const { return _tick + _tickOffset; }
    int intTick() const { return _intTick; }
    void setTick(const Fraction& f);
    void incTick(const Fraction& f);
    Fraction tickOffset() const { return _tickOffset; }
    void setTickOffset(const Fraction& v) { _tickOffset = v; }
    int track() const { return _track; }
    void setTrack(int v) { _track = v; }
    int trackOffset() const { return _trackOffset; }
    void setTrackOffset(int v) { _trackOffset = v; }
    bool pasteMode() const { return _pasteMode; }
    void setPasteMode(bool v) { _pasteMode = v; }
    Measure* lastMeasure() const { return _lastMeasure; }
    void setLastMeasure(Measure* m) { _lastMeasure = m; }
    Measure* currentMeasure() const { return _curMeasure; }
    void setCurrentMeasure(Measure* m) { _curMeasure = m; }
    int currentMeasureIndex() const { return _curMeasureIdx; }
    void setCurrentMeasureIndex(int v) { _curMeasureIdx = v; }

    // The tick relative to the current measure (unreduced).
    Fraction rtick() const;
    // The reading position as an absolute location; forceAbsFrac takes the
    // time from the score's start and measure 0.
    Location location(bool forceAbsFrac = false) const;
    void fillLocation(Location& l, bool forceAbsFrac = false) const;
    void setLocation(const Location& l);

    // beams and tuplets by id
    void addBeam(Beam* s);
    Beam* findBeam(int id) const { return _beams.value(id); }
    void addTuplet(Tuplet* s);
    Tuplet* findTuplet(int id) const { return _tuplets.value(id); }
    const QHash<int, Tuplet*>& tuplets() const { return _tuplets; }
    // Forgets the tuplets by id (they are not deleted).
    void clearTuplets() { _tuplets.clear(); }
    // Drops tuplets without members, sorts and repairs the others, then adds their missing members.
    void checkTuplets();

    // spanners by id (older files); an id may occur more than once
    void addSpanner(int id, Spanner* s);
    void removeSpanner(const Spanner* s);
    Spanner* findSpanner(int id) const;
    int spannerId(const Spanner* s) const;
    void addSpannerValues(const SpannerValues& sv) { _spannerValues.append(sv); }
    const SpannerValues* spannerValues(int id) const;

    // user text styles of older files: "User-1" to "User-12", then none
    Tid addUserTextStyle(const QString& name);
    Tid lookupUserTextStyle(const QString& name) const;
    void clearUserTextStyles() { _userTextStyles.clear(); }

    // Staff types are owned by the reader.
    QList<StaffType*>& staffType() { return _staffTypes; }
    // Positions of older files that become offsets after the first layout.
    QList<std::pair<Element*, QPointF>>& fixOffsets() { return _fixOffsets; }
    // source track -> destination track of a part score
    QMultiMap<int, int>& tracks() { return _tracks; }

    // links
    QHash<int, LinkedElements*>& linkIds() { return _elinks; }
    // staff index -> link groups waiting for their copies, by location
    QMap<int, QList<std::pair<LinkedElements*, Location>>>& staffLinkedElements()
    {
        _linkRuns.clear();
        return _staffLinkedElements;
    }
    // Records the main element of a link group read at the current position on staff s.
    void addLink(Staff* s, LinkedElements* link);
    // The group whose main element lies at l, localIndexDiff entries away from the one counted now.
    // Given the element's type, a group of another type (or none) is looked
    // for again in each run of entries at l: the count starts again at every
    // new location, so l may recur after other locations.
    LinkedElements* getLink(bool masterScore, const Location& l, int localIndexDiff,
                            ElementType type = ElementType::INVALID);
    int assignLocalIndex(const Location& mainElementLocation)
    {
        return _linksIndexer.assignLocalIndex(mainElementLocation);
    }

    // connectors
    void addConnectorInfoLater(std::unique_ptr<ConnectorInfoReader> c);
    // Moves the pieces read since the last call into the open ones.
    void checkConnectors();
    // Drops the pieces read inside e, which the reader does not keep, before e is deleted.
    void dropPendingConnectors(const Element* e);
    // Joins leftover pieces by distance; once after a score has been read.
    // Those that still have no other end are named in a warning.
    void reconnectBrokenConnectors();
    void addConnectorInfo(std::unique_ptr<ConnectorInfoReader> c);
    // Destroys the chain c belongs to.
    void removeConnector(const ConnectorInfoReader* c);
    int connectorCount() const { return int(_connectors.size()); }
    int pendingConnectorCount() const { return int(_pendingConnectors.size()); }

private:
    // Where the runs of entries at one location start in a staff's list of
    // link groups, found by a hash of the location.
    struct LinkRuns {
        int indexed = 0;
        QHash<quint64, QVector<int>> starts;
        QVector<int> wild;  // locations equal to any other
    };
    // The starts of the runs at l in the list, in order, the index brought up to date first.
    QVector<int> linkRunStarts(int key, const QList<std::pair<LinkedElements*, Location>>& list, const Location& l);

    void finishElement();
    // The document from its start, to find where an error lies.
    QByteArray wholeDocument() const;

    QString _docName;
    QByteArray _data;  // the document when it was given as bytes
    bool _refused = false;
    QStringList _repairs;
    bool _repaired = false;
    Fraction _tick = Fraction(0, 1);
    Fraction _tickOffset = Fraction(0, 1);
    int _intTick = 0;
    int _track = 0;
    int _trackOffset = 0;
    bool _pasteMode = false;
    Measure* _lastMeasure = nullptr;
    Measure* _curMeasure = nullptr;
    int _curMeasureIdx = 0;

    QHash<int, Beam*> _beams;
    QHash<int, Tuplet*> _tuplets;
    QList<SpannerValues> _spannerValues;
    QList<std::pair<int, Spanner*>> _spanners;
    QList<StaffType*> _staffTypes;
    QList<std::pair<Element*, QPointF>> _fixOffsets;
    std::vector<std::unique_ptr<ConnectorInfoReader>> _connectors;
    std::vector<std::unique_ptr<ConnectorInfoReader>> _pendingConnectors;
    QHash<int, LinkedElements*> _elinks;
    QMap<int, QList<std::pair<LinkedElements*, Location>>> _staffLinkedElements;
    QMap<int, LinkRuns> _linkRuns;
    LinksIndexer _linksIndexer;
    QMultiMap<int, int> _tracks;
    QList<std::pair<QString, Tid>> _userTextStyles;
};

// Element text "auto"/"0", "above"/"1", "below"/"2" or "left"/"3"; AUTO otherwise.
PlaceText readPlacement(XmlReader& e);

}  // namespace Cv

#endif
