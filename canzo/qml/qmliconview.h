/*
 * Holds an icon, a fallback colour and two flags for a painted QML item; the setters store their
 * value and ask for a repaint, and paint combines them.
 */
#ifndef CV_QMLICONVIEW_H
#define CV_QMLICONVIEW_H

#include <QColor>
#include <QIcon>
#include <QQuickPaintedItem>
#include <QVariant>

namespace Cv {

// Paints an icon, or a plain colour, in QML.
class QmlIconView : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant icon READ icon WRITE setIcon)
    Q_PROPERTY(bool selected READ selected WRITE setSelected)
    Q_PROPERTY(bool active READ active WRITE setActive)

public:
    explicit QmlIconView(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}

    // Gives a null icon while a colour is shown; the colour itself is read through color().
    QVariant icon() const { return QVariant::fromValue(_icon); }
    void setIcon(const QVariant& val);
    QColor color() const { return _color; }
    bool hasIcon() const { return !_icon.isNull(); }
    bool selected() const { return _selected; }
    // The selected flag picks the icon's mode, the active flag its on or off state.
    void setSelected(bool val) { _selected = val; update(); }
    bool active() const { return _active; }
    void setActive(bool val) { _active = val; update(); }

    void paint(QPainter* painter) override;

private:
    QColor _color;
    QIcon _icon;
    bool _selected = false;
    bool _active = false;
};

}  // namespace Cv

#endif
