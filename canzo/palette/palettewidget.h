#ifndef CV_PALETTEWIDGET_H
#define CV_PALETTEWIDGET_H

#include <QPointer>

#include "qml/qmldockwidget.h"

class QQmlEngine;

namespace Cv {

class PaletteQmlInterface;
class PaletteWorkspace;

// The palette dock: the declarative palette UI over the palette workspace.
class PaletteWidget : public QmlDockWidget
{
    Q_OBJECT

public:
    PaletteWidget(PaletteWorkspace* workspace, QQmlEngine* engine, QWidget* parent = nullptr,
                  Qt::WindowFlags flags = Qt::WindowFlags());
    explicit PaletteWidget(PaletteWorkspace* workspace, QWidget* parent = nullptr,
                           Qt::WindowFlags flags = Qt::WindowFlags());

    static void registerQmlTypes();

    PaletteQmlInterface* qmlInterface() const { return _qmlInterface; }
    void activateSearchBox();
    void applyCurrentPaletteElement();
    // A palette cell was dragged onto the score.
    void notifyElementDraggedToScoreView();
    void setupStyle();
    void retranslate();
    // The least width of the dock at which the header's buttons and every
    // palette's name show whole; 0 before the palettes are shown.
    int readableWidth();
    // At least so high that a few palettes show, once they are laid out.
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // While the palette list popup is open: a press on any widget outside the
    // palettes, or Escape given to one, closes it; other keys run no
    // shortcut and reach no widget.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* palettesListPopup();
    // The height at which the header's row and four palettes show.
    int usefulHeight();
    // Whether the list has made the items of its palettes.
    bool paletteItemsMade();

    PaletteQmlInterface* _qmlInterface = nullptr;
    bool _wasShown = false;
    int _usefulHeight = 0;
    // the Escape that closed the popup goes no further
    bool _escapeTaken = false;
    // looked up once: the filter asks for it at every key
    QPointer<QObject> _palettesListPopup;
};

}  // namespace Cv

#endif
