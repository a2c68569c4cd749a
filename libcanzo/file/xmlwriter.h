#ifndef CV_XMLWRITER_H
#define CV_XMLWRITER_H

#include <unordered_map>
#include <utility>
#include <vector>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#include "core/align.h"
#include "core/direction.h"
#include "core/fraction.h"
#include "model/linksindexer.h"
#include "model/location.h"
#include "text/placetext.h"
#include "core/property.h"
#include "edit/selectionfilter.h"
#include "core/spatium.h"

class QColor;
class QIODevice;
class QPointF;
class QRect;
class QRectF;
class QSizeF;

namespace Cv {

class Element;
class Measure;
class MeasureBase;
class Score;
class ScoreElement;

// A UTF-8 text stream with a stack of open tags and typed tag writers.
// Every open tag adds two blanks of indentation; an end tag is indented at
// the depth of its element's content. Besides the output it carries the
// state element writers consult while a score or a part of it is written.
class XmlWriter : public QTextStream
{
public:
    explicit XmlWriter(Score* score);
    XmlWriter(Score* score, QIODevice* device);

    Score* score() const { return _score; }

    // structure
    void header();
    void putLevel();
    void stag(const QString& s);
    void stag(const QString& name, const ScoreElement* e, const QString& attributes = QString());
    // under the element's XML name
    void stag(const ScoreElement* e, const QString& attributes = QString());
    void etag();
    void tagE(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void tagE(const QString& s);
    void ntag(const QString& name);
    void netag(const QString& name);
    void comment(const QString& text);
    void writeXml(const QString& name, QString s);
    void dump(int len, const unsigned char* p);

    // value tags; name may carry attributes after the tag name
    void tag(const QString& name, bool v);
    void tag(const QString& name, int v);
    void tag(const QString& name, unsigned v);
    void tag(const QString& name, long v);
    void tag(const QString& name, long long v);
    void tag(const QString& name, double v);
    void tag(const QString& name, const char* s);
    void tag(const QString& name, const QString& s);
    void tag(const QString& name, const QRect& r);
    void tag(const QString& name, const QRectF& r);
    void tag(const QString& name, const QSizeF& s);
    void tag(const QString& name, const QPointF& p);
    void tag(const QString& name, const QColor& c);
    void tag(const QString& name, const Spatium& sp);
    void tag(const QString& name, const Fraction& f);
    void tag(const QString& name, Direction d);
    void tag(const QString& name, Align a);
    void tag(const QString& name, const QVariant& data);
    // Nothing when data equals defaultData (an invalid default equals no value).
    void tag(const QString& name, const QVariant& data, const QVariant& defaultData);
    // A property under its XML name: nothing for the default or a property
    // without a name; its text form when it has one, else the typed form.
    void tag(Pid id, const QVariant& data, const QVariant& defaultData = QVariant());
    void pTag(const QString& name, PlaceText place);

    static QString xmlString(ushort c);
    static QString xmlString(const QString& s);

    // writing state
    Fraction currentTick() const { return _curTick; }
    void setCurrentTick(const Fraction& v) { _curTick = v; }
    Fraction tickOffset() const { return _tickOffset; }
    void setTickOffset(const Fraction& v) { _tickOffset = v; }
    int currentTrack() const { return _curTrack; }
    void setCurrentTrack(int v) { _curTrack = v; }
    int trackOffset() const { return _trackOffset; }
    void setTrackOffset(int v) { _trackOffset = v; }
    bool clipboardMode() const { return _clipboardmode; }
    void setClipboardMode(bool v) { _clipboardmode = v; }
    bool containerMode() const { return _containerMode; }
    void setContainerMode(bool v) { _containerMode = v; }
    bool writeTrack() const { return _writeTrack; }
    void setWriteTrack(bool v) { _writeTrack = v; }
    bool writePosition() const { return _writePosition; }
    void setWritePosition(bool v) { _writePosition = v; }

    void setRecordElements(bool v) { _recordElements = v; }
    const std::vector<std::pair<const ScoreElement*, QString>>& recordedElements() const { return _elements; }

    void setSelectionFilter(const SelectionFilter& f) { _filter = f; }
    const SelectionFilter& selectionFilter() const { return _filter; }
    bool canWriteVoice(int track) const;
    // Outside clipboard mode always; else whether the selection filter lets e pass.
    bool canWrite(const Element* e) const;

    // The index of a measure among its score's measures, -1 for none of
    // them, and the measure holding a tick as Score::tick2measure finds it:
    // from a table of the measures made at the first question, as a writer
    // asks for both ends of every tie and line it writes.
    int measureIndex(const MeasureBase* m) const;
    Measure* tick2measure(const Score* score, const Fraction& tick) const;

    // A main element of a link group as written: the location the reader
    // meets it at and the local index it got there.
    struct LinkMain {
        Location location;
        int index = 0;
    };
    // link id of a main element written so far -> where it was written
    QMap<int, LinkMain>& linkMains() { return _linkMains; }
    const QMap<int, LinkMain>& linkMains() const { return _linkMains; }
    int assignLocalIndex(const Location& mainElementLocation);

private:
    void init();
    static QString tagName(const QString& name);

    Score* _score = nullptr;
    QStringList _stack;
    SelectionFilter _filter;

    Fraction _curTick = Fraction(0, 1);
    Fraction _tickOffset = Fraction(0, 1);
    int _curTrack = -1;
    int _trackOffset = 0;

    bool _clipboardmode = false;
    bool _containerMode = true;
    bool _writeTrack = false;
    bool _writePosition = false;

    LinksIndexer _linksIndexer;
    QMap<int, LinkMain> _linkMains;

    std::vector<std::pair<const ScoreElement*, QString>> _elements;
    bool _recordElements = false;

    void indexMeasures(const Score* score) const;
    mutable const Score* _indexedScore = nullptr;
    mutable std::vector<Measure*> _measures;
    mutable std::unordered_map<const MeasureBase*, int> _measureIndices;
};

}  // namespace Cv

#endif
