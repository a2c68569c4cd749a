/*
 * Exposes a palette workspace, a tooltip, an enabled flag and a background colour to declarative
 * code as properties. C++ code changes them through the setters, whose notify signals make
 * bindings read the values again. The workspace is the one property that the declarative side can
 * write too.
 */
#ifndef CV_PALETTEQMLINTERFACE_H
#define CV_PALETTEQMLINTERFACE_H

#include <QColor>
#include <QObject>

namespace Cv {

class PaletteWorkspace;
class QmlNativeToolTip;

// What the palette dock's declarative UI reaches as "canzo".
class PaletteQmlInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool palettesEnabled READ palettesEnabled NOTIFY palettesEnabledChanged)
    Q_PROPERTY(Cv::PaletteWorkspace* paletteWorkspace READ paletteWorkspace WRITE setPaletteWorkspace NOTIFY
                   paletteWorkspaceChanged)
    Q_PROPERTY(Cv::QmlNativeToolTip* tooltip READ tooltip CONSTANT)
    Q_PROPERTY(QColor paletteBackground READ paletteBackground NOTIFY paletteBackgroundChanged)

public:
    PaletteQmlInterface(PaletteWorkspace* workspace, QmlNativeToolTip* tooltip, bool enabled,
                        QObject* parent = nullptr);

    bool palettesEnabled() const { return _palettesEnabled; }
    void setPalettesEnabled(bool val);
    PaletteWorkspace* paletteWorkspace() const { return _workspace; }
    void setPaletteWorkspace(PaletteWorkspace* workspace);
    QmlNativeToolTip* tooltip() const { return _tooltip; }
    QColor paletteBackground() const { return _paletteBackground; }
    void setPaletteBackground(const QColor& val);

    // A method, not a property: there is no notify signal for modifiers, so callers ask at the
    // moment they need them.
    Q_INVOKABLE Qt::KeyboardModifiers keyboardModifiers() const;

signals:
    void palettesEnabledChanged();
    void paletteWorkspaceChanged();
    void paletteBackgroundChanged();
    void elementDraggedToScoreView();

private:
    // Not owned: replacing it does not delete the previous workspace.
    PaletteWorkspace* _workspace;
    // May be null. Otherwise it is a child of this object and stays the same for its lifetime,
    // hence CONSTANT.
    QmlNativeToolTip* _tooltip;
    QColor _paletteBackground;
    bool _palettesEnabled;
};

}  // namespace Cv

#endif
