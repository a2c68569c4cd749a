/*
 * Declares a widget whose buttons themselves hold the style, so there is no separate field to keep
 * in step.
 */
#ifndef CV_FONTSTYLESELECT_H
#define CV_FONTSTYLESELECT_H

#include <QWidget>

#include "libcanzo/text/textbase.h"

class QPushButton;

namespace Cv {

// Three toggle buttons for bold, italic and underline.
class FontStyleSelect : public QWidget
{
    Q_OBJECT

public:
    explicit FontStyleSelect(QWidget* parent = nullptr);

    FontStyle fontStyle() const;
    void setFontStyle(FontStyle f);

    QPushButton* bold;
    QPushButton* italic;
    QPushButton* underline;

signals:
    // Carries the whole combined style, not just the flag that changed.
    void fontStyleChanged(FontStyle);

private slots:
    void _fontStyleChanged();
};

}  // namespace Cv

#endif
