#ifndef CV_TEXTPALETTE_H
#define CV_TEXTPALETTE_H

#include <QFont>
#include <QWidget>

class QListWidget;
class QTabWidget;
class QVBoxLayout;

namespace Cv {

class Palette;
class TextBase;

// The special characters and music symbols that go into the text in edit.
class TextPalette : public QWidget
{
    Q_OBJECT

public:
    explicit TextPalette(QWidget* parent = nullptr);
    ~TextPalette() override;
    void setText(TextBase* text) { _textElement = text; }
    TextBase* text() const { return _textElement; }
    // Cells of characters are drawn in this font at 20 points.
    void setFont(const QFont& font);
    const QFont& font() const { return _font; }
    void populateCommon();
    Palette* commonPalette() const { return _commonPalette; }
    Palette* smuflPalette() const { return _smuflPalette; }
    Palette* unicodePalette() const { return _unicodePalette; }
    QListWidget* smuflRangeList() const { return _smuflRangeList; }
    QListWidget* unicodeBlockList() const { return _unicodeBlockList; }
    QTabWidget* tabWidget() const { return _tabWidget; }

public slots:
    void populateSmufl();
    void populateUnicode();

protected:
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Palette* newPalette();
    void appendCharacter(Palette* palette, int code, const QString& name);
    void appendSymbol(Palette* palette, int id);

    QVBoxLayout* _layout = nullptr;
    QTabWidget* _tabWidget = nullptr;
    TextBase* _textElement = nullptr;
    QFont _font;
    Palette* _commonPalette = nullptr;
    Palette* _smuflPalette = nullptr;
    Palette* _unicodePalette = nullptr;
    QListWidget* _smuflRangeList = nullptr;
    QListWidget* _unicodeBlockList = nullptr;
};

// The one text palette of the application; null until first shown.
extern TextPalette* textPalette;

}  // namespace Cv

#endif
