#ifndef CV_SYMBOLDIALOG_H
#define CV_SYMBOLDIALOG_H

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Cv {

class Palette;

// The music symbols of one SMuFL range in a chosen score font, searchable
// by name, to apply or drag into the score.
class SymbolDialog : public QWidget
{
    Q_OBJECT

public:
    SymbolDialog(const QString& range, QWidget* parent = nullptr);
    void createSymbolPalette();
    // Refills the palette from the range, the search text and the font.
    void createSymbols();
    Palette* palette() const { return _palette; }
    const QString& range() const { return _range; }

    QLineEdit* search = nullptr;
    QPushButton* clearSearch = nullptr;
    QFrame* frame = nullptr;
    QCheckBox* systemFlag = nullptr;
    QComboBox* fontList = nullptr;

public slots:
    void systemFlagChanged(int state);
    void systemFontChanged(int index);
    void on_search_textChanged(const QString& text);
    void on_clearSearch_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslate();

    QString _range;
    Palette* _palette = nullptr;
    QLabel* _label = nullptr;
};

}  // namespace Cv

#endif
