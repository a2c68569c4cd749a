#ifndef CV_TEXTTOOLS_H
#define CV_TEXTTOOLS_H

#include <QDockWidget>

class QAction;
class QDoubleSpinBox;
class QFontComboBox;
class QToolBar;

namespace Cv {

class EditData;
class TextBase;
class TextCursor;

// The tool bar that formats the text being edited: font, size, bold,
// italic, underline, sub- and superscript, and the special characters.
// Every control works on the edit cursor of that text.
class TextTools : public QDockWidget
{
    Q_OBJECT

public:
    explicit TextTools(QWidget* parent = nullptr);

    // Loads the controls from the edited text without writing anything back.
    void updateTools(EditData& ed);
    // Forgets the text when its editing ends; its cursor goes with it.
    void clearText();
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();

    QToolBar* toolBar() const { return _toolbar; }
    QDoubleSpinBox* sizeBox() const { return _typefaceSize; }
    QFontComboBox* fontBox() const { return _typefaceFamily; }
    QAction* boldAction() const { return _typefaceBold; }
    QAction* italicAction() const { return _typefaceItalic; }
    QAction* underlineAction() const { return _typefaceUnderline; }
    QAction* subscriptAction() const { return _typefaceSubscript; }
    QAction* superscriptAction() const { return _typefaceSuperscript; }
    QAction* keyboardAction() const { return _showKeyboard; }

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void sizeChanged(double value);
    void fontChanged(const QFont& font);
    void boldClicked(bool checked);
    void italicClicked(bool checked);
    void underlineClicked(bool checked);
    void subscriptClicked(bool checked);
    void superscriptClicked(bool checked);
    void showKeyboardClicked(bool on);

private:
    void retranslate();
    void blockAllSignals(bool block);
    void updateText();
    void layoutText();
    // Logs the missing cursor and answers false.
    bool checkCursor(int line) const;

    TextBase* _text = nullptr;
    TextCursor* _cursor = nullptr;
    QToolBar* _toolbar = nullptr;
    QDoubleSpinBox* _typefaceSize = nullptr;
    QFontComboBox* _typefaceFamily = nullptr;
    QAction* _typefaceBold = nullptr;
    QAction* _typefaceItalic = nullptr;
    QAction* _typefaceUnderline = nullptr;
    QAction* _typefaceSubscript = nullptr;
    QAction* _typefaceSuperscript = nullptr;
    QAction* _showKeyboard = nullptr;
};

}  // namespace Cv

#endif
