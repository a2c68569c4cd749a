#ifndef CV_XMLREADER_H
#define CV_XMLREADER_H

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QXmlStreamReader>

#include "fraction.h"
#include "placetext.h"

class QIODevice;

namespace Cv {

class Measure;

// A pull parser with typed readers for the values XmlWriter writes, attribute
// access with defaults and the running position (tick, track) while a score
// or a pasted fragment is read. Bad content is never reported: unknown
// elements are skipped, missing attributes take their defaults and numbers
// that do not parse read as 0.
class XmlReader : public QXmlStreamReader
{
public:
    XmlReader(const QByteArray& data, const QString& docName = QString());
    XmlReader(QIODevice* device, const QString& docName = QString());
    XmlReader(const QString& data, const QString& docName = QString());
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    const QString& docName() const { return _docName; }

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
    QString readXml();
    void htmlToString(int level, QString* s);
    void unknown();

    // attributes of the current start tag
    QString attribute(const char* s) const;
    QString attribute(const char* s, const QString& def) const;
    int intAttribute(const char* s) const;
    int intAttribute(const char* s, int def) const;
    double doubleAttribute(const char* s) const;
    double doubleAttribute(const char* s, double def) const;
    bool hasAttribute(const char* s) const;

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

private:
    void finishElement();

    QString _docName;
    Fraction _tick = Fraction(0, 1);
    Fraction _tickOffset = Fraction(0, 1);
    int _intTick = 0;
    int _track = 0;
    int _trackOffset = 0;
    bool _pasteMode = false;
    Measure* _lastMeasure = nullptr;
    Measure* _curMeasure = nullptr;
    int _curMeasureIdx = 0;
};

// Element text "auto"/"0", "above"/"1", "below"/"2" or "left"/"3"; AUTO otherwise.
PlaceText readPlacement(XmlReader& e);

}  // namespace Cv

#endif
