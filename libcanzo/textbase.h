#ifndef CV_TEXTBASE_H
#define CV_TEXTBASE_H

#include <QString>

#include "element.h"
#include "textstyle.h"

namespace Cv {

// The base of the text elements: a text shown in a text style. So far the
// style and the stored markup text; the text model lays it out later.
class TextBase : public Element
{
public:
    TextBase(Score* s, Tid tid, ElementFlags f = ElementFlag::NOTHING);

    Tid tid() const { return _tid; }
    void setTid(Tid tid) { _tid = tid; }
    const QString& xmlText() const { return _text; }
    void setXmlText(const QString& s) { _text = s; }

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;

private:
    QString _text;
    Tid _tid;
};

}  // namespace Cv

#endif
