/*
 * Bundles a palette, a font and four voice colours as properties for QML bindings. Those marked
 * CONSTANT are read by QML without watching for changes, so a new palette or font reaches the
 * views through a new object in the context, not through a change to this one. Only shadowOverlay
 * can change during the object's life, and it tells of that by its signal.
 */
#ifndef CV_QMLSTYLE_H
#define CV_QMLSTYLE_H

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>

namespace Cv {

// The palette, the interface font and the voice colours, as QML's globalStyle.
class QmlStyle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor window READ window CONSTANT)
    Q_PROPERTY(QColor windowText READ windowText CONSTANT)
    Q_PROPERTY(QColor base READ base CONSTANT)
    Q_PROPERTY(QColor alternateBase READ alternateBase CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor button READ button CONSTANT)
    Q_PROPERTY(QColor buttonText READ buttonText CONSTANT)
    Q_PROPERTY(QColor brightText READ brightText CONSTANT)
    Q_PROPERTY(QColor toolTipBase READ toolTipBase CONSTANT)
    Q_PROPERTY(QColor toolTipText READ toolTipText CONSTANT)
    Q_PROPERTY(QColor link READ link CONSTANT)
    Q_PROPERTY(QColor linkVisited READ linkVisited CONSTANT)
    Q_PROPERTY(QColor highlight READ highlight CONSTANT)
    Q_PROPERTY(QColor highlightedText READ highlightedText CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor voice1Color READ voice1Color CONSTANT)
    Q_PROPERTY(QColor voice2Color READ voice2Color CONSTANT)
    Q_PROPERTY(QColor voice3Color READ voice3Color CONSTANT)
    Q_PROPERTY(QColor voice4Color READ voice4Color CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)
    Q_PROPERTY(bool shadowOverlay READ shadowOverlay NOTIFY shadowOverlayChanged)

public:
    // Copies the palette, so later changes to the caller's do not show here; the parent, when
    // given, deletes the object.
    QmlStyle(const QPalette& palette, QObject* parent = nullptr);

    // This and the palette getters below name no colour group, so they answer from the palette's
    // current group.
    QColor window() const { return _palette.color(QPalette::Window); }
    QColor windowText() const { return _palette.color(QPalette::WindowText); }
    QColor base() const { return _palette.color(QPalette::Base); }
    QColor alternateBase() const { return _palette.color(QPalette::AlternateBase); }
    QColor text() const { return _palette.color(QPalette::Text); }
    QColor button() const { return _palette.color(QPalette::Button); }
    QColor buttonText() const { return _palette.color(QPalette::ButtonText); }
    QColor brightText() const { return _palette.color(QPalette::BrightText); }
    QColor toolTipBase() const { return _palette.color(QPalette::ToolTipBase); }
    QColor toolTipText() const { return _palette.color(QPalette::ToolTipText); }
    QColor link() const { return _palette.color(QPalette::Link); }
    QColor linkVisited() const { return _palette.color(QPalette::LinkVisited); }
    QColor highlight() const { return _palette.color(QPalette::Highlight); }
    QColor highlightedText() const { return _palette.color(QPalette::HighlightedText); }
    QColor shadow() const { return _palette.color(QPalette::Shadow); }
    // Voices count from 1 here and from 0 in the colour table: voice 2 reads selectColor[1].
    QColor voice1Color() const;
    QColor voice2Color() const;
    QColor voice3Color() const;
    QColor voice4Color() const;
    QFont font() const { return _font; }
    bool shadowOverlay() const { return _shadowOverlay; }
    // The property has no WRITE, so QML can only read the flag and C++ code sets it.
    void setShadowOverlay(bool val);

signals:
    void shadowOverlayChanged();

private:
    QPalette _palette;
    QFont _font;
    bool _shadowOverlay = false;
};

}  // namespace Cv

#endif
