#ifndef CV_ICON_H
#define CV_ICON_H

#include <QByteArray>
#include <QIcon>

#include "model/element.h"

namespace Cv {

// A palette entry that stands for an editing command: its type, the name
// of its command and its picture. The element it is dropped on reads the
// command from the icon type.
class Icon : public Element
{
public:
    // the icon type of an icon without one
    static constexpr int NO_ICON = 255;

    explicit Icon(Score* s = nullptr) : Element(s) {}

    Icon* clone() const override { return new Icon(*this); }
    ElementType type() const override { return ElementType::ICON; }

    // one byte: 0 to 255
    int iconType() const { return _iconType; }
    void setIconType(int v) { _iconType = static_cast<unsigned char>(v); }
    const QByteArray& action() const { return _action; }
    void setAction(const QByteArray& a) { _action = a; }
    const QIcon& icon() const { return _icon; }
    void setIcon(const QIcon& i) { _icon = i; }
    int extent() const { return _extent; }
    void setExtent(int v) { _extent = v; }

    void layout() override;
    void draw(QPainter* painter) const override;
    // The picture is not written: its creator supplies it again.
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;

private:
    unsigned char _iconType = NO_ICON;
    QByteArray _action;
    QIcon _icon;
    int _extent = 40;
};

}  // namespace Cv

#endif
