#ifndef CV_PALETTELISTVIEW_H
#define CV_PALETTELISTVIEW_H

#include <QListView>

namespace Cv {

class Element;
class PaletteCell;
class PalettePanel;

// The cells of one palette as a grid of icons, searched by typing.
class PaletteListView : public QListView
{
    Q_OBJECT

public:
    // Takes the panel over.
    explicit PaletteListView(PalettePanel* panel, QWidget* parent = nullptr);
    const PaletteCell* currentCell() const;
    const Element* currentElement() const;
    void focusNextMatchingCell(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupStyle();
};

}  // namespace Cv

#endif
