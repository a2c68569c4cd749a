#ifndef CV_SCOREELEMENT_H
#define CV_SCOREELEMENT_H

#include <memory>

#include <QList>
#include <QString>
#include <QVariant>

#include "elementtype.h"
#include "core/property.h"
#include "sid.h"
#include "style/styledproperty.h"
#include "text/textstyle.h"

class QStringRef;

namespace Cv {

class ConnectorInfoReader;
class LinkedElements;
class MasterScore;
class Score;
class XmlReader;
class XmlWriter;

// The root of every object of the score model that has properties: its
// score, which properties follow the score style (and their styling state),
// and the list of its linked copies. On top of the abstract property access
// it offers the undoable change of a property on the object and its linked
// copies, the reset to the style default and reading and writing properties.
class ScoreElement
{
public:
    explicit ScoreElement(Score* s);
    ScoreElement(const ScoreElement&);
    ScoreElement& operator=(const ScoreElement&) = delete;

    virtual int getPropertyFlagsIdx(Pid id) const;
    virtual ~ScoreElement();

    Score* score() const { return _score; }
    virtual void setScore(Score* s) { _score = s; }
    MasterScore* masterScore() const;

    virtual QString userName() const;
    virtual ElementType type() const = 0;

    virtual QVariant getProperty(Pid) const = 0;
    // Whether the Pid was handled.
    virtual bool setProperty(Pid, const QVariant&) = 0;
    virtual QVariant propertyDefault(Pid) const;
    virtual void resetProperty(Pid id);
    virtual bool sizeIsSpatiumDependent() const { return true; }
    virtual bool offsetIsSpatiumDependent() const { return true; }
    virtual void reset();
    virtual Pid propertyId(const QStringRef& name) const;
    virtual QString propertyUserValue(Pid) const;
    virtual void initElementStyle(const ElementStyle* ss);
    virtual const ElementStyle* styledProperties() const { return _elementStyle; }
    virtual PropertyFlags* propertyFlagsList() const { return _propertyFlagsList.get(); }
    virtual PropertyFlags propertyFlags(Pid) const;
    virtual Sid getPropertyStyle(Pid) const;
    // Attaches a connector whose pieces are all read; true when the receiver
    // of the start piece keeps it (a connector no start keeps is deleted).
    virtual bool readAddConnector(ConnectorInfoReader*, bool /*pasteMode*/) { return false; }
    virtual void styleChanged();
    virtual void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps);
    virtual void undoUnlink();
    virtual bool isElement() const { return false; }

    // names and types
    static const char* name(ElementType);
    const char* name() const { return name(type()); }
    static QString userName(ElementType);
    // An unknown name gives INVALID, without a message.
    static ElementType name2type(const QStringRef&, bool silent = false);
    static ElementType name2type(const QString& s) { return name2type(QStringRef(&s)); }

    // styling
    virtual void setPropertyFlags(Pid, PropertyFlags);
    bool isStyled(Pid id) const { return propertyFlags(id) == PropertyFlags::STYLED; }
    // The value of a style id converted to the units in which the Pid is held.
    QVariant styleValue(Pid, Sid) const;
    // The default a text style gives the Pid, or invalid when the style does not set it.
    QVariant propertyDefault(Pid, Tid) const;

    // undoable changes
    void undoChangeProperty(Pid id, const QVariant& v);
    void undoResetProperty(Pid id);
    void undoPushProperty(Pid);

    // links
    void linkTo(ScoreElement*);
    void unlink();
    // Whether se is another member of this object's link list.
    bool isLinked(ScoreElement* se) const;
    QList<ScoreElement*> linkList() const;
    LinkedElements* links() const { return _links; }
    void setLinks(LinkedElements* le) { _links = le; }

    // file I/O
    void readProperty(XmlReader&, Pid);
    bool readProperty(const QStringRef& tag, XmlReader&, Pid);
    bool readStyledProperty(XmlReader& e, const QStringRef& tag);
    void writeProperty(XmlWriter& xml, Pid id) const;
    void writeStyledProperties(XmlWriter&) const;

    // kinds
    bool isChordRest() const;
    bool isBox() const;
    bool isTextBase() const;
    bool isTextLineBase() const;
    bool isSLine() const;
    bool isSpanner() const;
    bool isTextLineBaseSegment() const;
    bool isSLineSegment() const;
    bool isSpannerSegment() const;

    // The style of classes that style nothing.
    static const ElementStyle emptyStyle;

protected:
    Score* _score;
    const ElementStyle* _elementStyle = &emptyStyle;
    std::unique_ptr<PropertyFlags[]> _propertyFlagsList;
    LinkedElements* _links = nullptr;
};

}  // namespace Cv

#endif
