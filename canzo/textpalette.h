#ifndef CV_TEXTPALETTE_H
#define CV_TEXTPALETTE_H

#include <QFont>
#include <QWidget>

namespace Cv {

class TextBase;

// The palette of special characters for text editing. So far the window,
// the text it inserts into and the font its pages are drawn in; the pages
// of characters themselves are not built yet.
class TextPalette : public QWidget
{
    Q_OBJECT

public:
    explicit TextPalette(QWidget* parent = nullptr) : QWidget(parent, Qt::Tool)
    {
        setObjectName("TextPalette");
        setWindowTitle(tr("Special Characters"));
    }

    ~TextPalette() override;

    void setText(TextBase* t) { _text = t; }
    TextBase* text() const { return _text; }
    void setFont(const QFont& f) { _font = f; }
    const QFont& font() const { return _font; }

private:
    TextBase* _text = nullptr;
    QFont _font;
};

// The one palette of special characters; null until it is first made.
extern TextPalette* textPalette;

}  // namespace Cv

#endif
