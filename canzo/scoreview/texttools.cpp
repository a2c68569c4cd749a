/*
 * Keeps a tool bar and the edit cursor of one text in step. updateTools takes the text and its
 * cursor from the edit data and shows the cursor's format in the controls; a control's signal then
 * runs a slot that writes the format to the cursor and lays the text out again. Signals are
 * blocked while the controls are loaded, since showing a format must not apply it. After clearText
 * there is no cursor, and the slots that depend on one log this and return.
 */
#include "texttools.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontComboBox>
#include <QToolBar>
#include <QtGlobal>

#include "appglobals.h"
#include "core/canzo.h"
#include "mainwindow.h"
#include "edit/editdata.h"
#include "icons.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "shortcut.h"
#include "libcanzo/text/textbase.h"
#include "palette/textpalette.h"

namespace Cv {

namespace {

QAction* textFormatAction(QToolBar* bar, Icons icon)
{
    // A missing icon still yields an action, so the callers can use the result without a null
    // check.
    QAction* a = icons[int(icon)] ? bar->addAction(*icons[int(icon)], "") : bar->addAction("");
    a->setCheckable(true);
    return a;
}

}  // namespace

TextTools::TextTools(QWidget* parent) : QDockWidget(parent)
{
    setObjectName("text-tools");
    setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);

    _toolbar = new QToolBar(tr("Text Edit"));
    const int w = preferences.getInt("ui/theme/iconWidth");
    const int h = preferences.getInt("ui/theme/iconHeight");
    _toolbar->setIconSize(QSize(int(w * guiScaling), int(h * guiScaling)));

    _showKeyboard = getAction("show-keys");
    // This action comes from the shared action table and may be absent, so its later uses are
    // guarded as well.
    if (_showKeyboard) {
        _showKeyboard->setCheckable(true);
        _toolbar->addAction(_showKeyboard);
    }
    _typefaceBold = textFormatAction(_toolbar, Icons::formatTextBold);
    _typefaceItalic = textFormatAction(_toolbar, Icons::formatTextItalic);
    _typefaceUnderline = textFormatAction(_toolbar, Icons::formatTextUnderline);
    _toolbar->addSeparator();
    _typefaceSubscript = textFormatAction(_toolbar, Icons::formatTextSubscript);
    _typefaceSuperscript = textFormatAction(_toolbar, Icons::formatTextSuperscript);
    _toolbar->addSeparator();
    _typefaceFamily = new QFontComboBox(this);
    _typefaceFamily->setEditable(false);
    _toolbar->addWidget(_typefaceFamily);
    _typefaceSize = new QDoubleSpinBox(this);
    // Takes the focus on a click only, not through the Tab key or the mouse wheel.
    _typefaceSize->setFocusPolicy(Qt::ClickFocus);
    _typefaceSize->setMinimum(1);
    _toolbar->addWidget(_typefaceSize);

    setWidget(_toolbar);
    // An empty, hidden widget in place of the title bar leaves the dock without one.
    auto title = new QWidget(this);
    setTitleBarWidget(title);
    title->hide();

    // Connected after the set-up: setMinimum raises the value from 0 to 1, and sizeChanged would
    // run before there is a cursor.
    connect(_typefaceSize, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &TextTools::sizeChanged);
    connect(_typefaceFamily, &QFontComboBox::currentFontChanged, this, &TextTools::fontChanged);
    // triggered reports the user's clicks but not setChecked or toggle, so the toggle methods
    // below call the slots themselves.
    connect(_typefaceBold, &QAction::triggered, this, &TextTools::boldClicked);
    connect(_typefaceItalic, &QAction::triggered, this, &TextTools::italicClicked);
    connect(_typefaceUnderline, &QAction::triggered, this, &TextTools::underlineClicked);
    connect(_typefaceSubscript, &QAction::triggered, this, &TextTools::subscriptClicked);
    connect(_typefaceSuperscript, &QAction::triggered, this, &TextTools::superscriptClicked);
    if (_showKeyboard) {
        connect(_showKeyboard, &QAction::toggled, this, &TextTools::showKeyboardClicked);
    }
    retranslate();
}

// Runs at the end of the constructor and again on each language change, so it may touch only
// controls that already exist.
void TextTools::retranslate()
{
    setWindowTitle(tr("Text Tools"));
    _toolbar->setWindowTitle(tr("Text Edit"));
    _typefaceBold->setToolTip(tr("Bold"));
    _typefaceItalic->setToolTip(tr("Italic"));
    _typefaceUnderline->setToolTip(tr("Underline"));
    _typefaceSubscript->setToolTip(tr("Subscript"));
    _typefaceSuperscript->setToolTip(tr("Superscript"));
}

void TextTools::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

// line is the caller's, so the log points to the method that lacked the cursor.
bool TextTools::checkCursor(int line) const
{
    if (!_cursor) {
        qCritical("ASSERT FAILED!: cursor, file %s, line %d", __FILE__, line);
        return false;
    }
    return true;
}

// Sets the state outright and does not restore an earlier one, so calls cannot be nested: the
// first call with false unblocks everything.
void TextTools::blockAllSignals(bool block)
{
    _typefaceSize->blockSignals(block);
    _typefaceFamily->blockSignals(block);
    for (QAction* a : { _typefaceBold, _typefaceItalic, _typefaceUnderline, _typefaceSubscript, _typefaceSuperscript,
                        _showKeyboard }) {
        if (a) {
            a->blockSignals(block);
        }
    }
}

void TextTools::updateTools(EditData& ed)
{
    // The cast gives null when the edited element is not a text; the cursor is then dropped too,
    // so that it cannot outlive its text here.
    _text = dynamic_cast<TextBase*>(ed.element);
    if (!_text) {
        _cursor = nullptr;
        qCritical("ASSERT FAILED!: text, file %s, line %d", __FILE__, __LINE__);
        return;
    }
    _cursor = _text->cursor(ed);
    if (!checkCursor(__LINE__)) {
        return;
    }
    // setValue and setCurrentFont would otherwise call sizeChanged and fontChanged and write the
    // format back into the text.
    blockAllSignals(true);
    const CharFormat* format = _cursor->format();
    _typefaceFamily->setCurrentFont(QFont(format->fontFamily()));
    _typefaceFamily->setEnabled(true);
    _typefaceSize->setValue(format->fontSize());
    _typefaceItalic->setChecked(format->italic());
    _typefaceBold->setChecked(format->bold());
    _typefaceUnderline->setChecked(format->underline());
    // Both buttons are read from the one vertical alignment, so at most one of them is checked.
    _typefaceSubscript->setChecked(format->valign() == VerticalAlignment::AlignSubScript);
    _typefaceSuperscript->setChecked(format->valign() == VerticalAlignment::AlignSuperScript);
    blockAllSignals(false);
}

void TextTools::clearText()
{
    _text = nullptr;
    _cursor = nullptr;
}

void TextTools::updateText()
{
    if (_text) {
        layoutText();
    }
}

// Needs a text; updateText makes that check.
void TextTools::layoutText()
{
    _text->triggerLayout();
    _text->score()->update(true);
}

void TextTools::sizeChanged(double value)
{
    if (!checkCursor(__LINE__)) {
        return;
    }
    _cursor->setFormat(FormatId::FontSize, value);
    updateText();
}

void TextTools::fontChanged(const QFont& font)
{
    // Works without a cursor too, unlike the other format slots: the palette still takes over the
    // font.
    if (_cursor) {
        _cursor->setFormat(FormatId::FontFamily, font.family());
    }
    if (textPalette) {
        textPalette->setFont(QFont(font.family()));
    }
    updateText();
}

void TextTools::boldClicked(bool checked)
{
    if (!checkCursor(__LINE__)) {
        return;
    }
    _cursor->setFormat(FormatId::Bold, checked);
    updateText();
}

void TextTools::italicClicked(bool checked)
{
    if (!checkCursor(__LINE__)) {
        return;
    }
    _cursor->setFormat(FormatId::Italic, checked);
    updateText();
}

void TextTools::underlineClicked(bool checked)
{
    if (!checkCursor(__LINE__)) {
        return;
    }
    _cursor->setFormat(FormatId::Underline, checked);
    updateText();
}

void TextTools::subscriptClicked(bool checked)
{
    if (!checkCursor(__LINE__)) {
        return;
    }
    // Switching subscript off returns to normal alignment.
    _cursor->setFormat(FormatId::Valign, int(checked ? VerticalAlignment::AlignSubScript : VerticalAlignment::AlignNormal));
    // The alignment holds one value, so the other button is cleared. blockSignals returns the
    // earlier state, which is put back afterwards.
    const bool blocked = _typefaceSuperscript->blockSignals(true);
    _typefaceSuperscript->setChecked(false);
    _typefaceSuperscript->blockSignals(blocked);
    updateText();
}

void TextTools::superscriptClicked(bool checked)
{
    if (!checkCursor(__LINE__)) {
        return;
    }
    _cursor->setFormat(FormatId::Valign,
                       int(checked ? VerticalAlignment::AlignSuperScript : VerticalAlignment::AlignNormal));
    const bool blocked = _typefaceSubscript->blockSignals(true);
    _typefaceSubscript->setChecked(false);
    _typefaceSubscript->blockSignals(blocked);
    updateText();
}

void TextTools::toggleBold()
{
    // The state has to flip first, as the slot is given the new one.
    _typefaceBold->toggle();
    boldClicked(_typefaceBold->isChecked());
}

void TextTools::toggleItalic()
{
    _typefaceItalic->toggle();
    italicClicked(_typefaceItalic->isChecked());
}

void TextTools::toggleUnderline()
{
    _typefaceUnderline->toggle();
    underlineClicked(_typefaceUnderline->isChecked());
}

void TextTools::showKeyboardClicked(bool on)
{
    // Hiding comes before the cursor check, so the palette can be closed after the text's editing
    // has ended.
    if (!on) {
        if (textPalette) {
            textPalette->hide();
        }
        return;
    }
    if (!checkCursor(__LINE__)) {
        return;
    }
    if (!textPalette) {
        // Created on first use and kept; later calls only give it the current text and font.
        textPalette = new TextPalette(mainWindowWidget());
    }
    textPalette->setText(_text);
    textPalette->setFont(QFont(_cursor->format()->fontFamily()));
    textPalette->show();
}

}  // namespace Cv
