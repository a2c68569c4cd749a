/*
 * Holds the state that the palette UI binds to and signals its changes, so that bindings are
 * evaluated again.
 */
#include "paletteqmlinterface.h"

#include <QGuiApplication>

#include "qml/qmlnativetooltip.h"

namespace Cv {

PaletteQmlInterface::PaletteQmlInterface(PaletteWorkspace* workspace, QmlNativeToolTip* tooltip, bool enabled,
                                         QObject* parent)
    : QObject(parent), _workspace(workspace), _tooltip(tooltip), _palettesEnabled(enabled)
{
    if (_tooltip) {
        // Becoming the parent makes this object delete the tooltip with itself. The tooltip may be
        // null.
        _tooltip->setParent(this);
    }
}

void PaletteQmlInterface::setPalettesEnabled(bool val)
{
    // Setting the current value again emits nothing, which spares the bindings a needless update.
    if (val != _palettesEnabled) {
        _palettesEnabled = val;
        emit palettesEnabledChanged();
    }
}

void PaletteQmlInterface::setPaletteWorkspace(PaletteWorkspace* workspace)
{
    _workspace = workspace;
    emit paletteWorkspaceChanged();
}

void PaletteQmlInterface::setPaletteBackground(const QColor& val)
{
    if (val != _paletteBackground) {
        _paletteBackground = val;
        emit paletteBackgroundChanged();
    }
}

Qt::KeyboardModifiers PaletteQmlInterface::keyboardModifiers() const
{
    return QGuiApplication::keyboardModifiers();
}

}  // namespace Cv
