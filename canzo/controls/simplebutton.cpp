/*
 * Sets up the button either around a two-state icon or around a text. The icon forms put the icon
 * on a new default action, whose checked state then selects the image.
 */
#include "simplebutton.h"

#include <QPixmap>

namespace Cv {

SimpleButton::SimpleButton(const QString& onIcon, const QString& offIcon, QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    QIcon icon(offIcon);
    icon.addFile(onIcon, QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(onIcon, QSize(), QIcon::Active, QIcon::On);
    icon.addFile(offIcon, QSize(), QIcon::Normal, QIcon::Off);
    auto a = new QAction(this);
    a->setIcon(icon);
    setDefaultAction(a);
}

SimpleButton::SimpleButton(QPixmap* onPixmap, QPixmap* offPixmap, QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    // Both pointers must be non-null; QIcon takes its own copies, so the pixmaps stay the
    // caller's.
    QIcon icon(*offPixmap);
    icon.addPixmap(*onPixmap, QIcon::Normal, QIcon::On);
    auto a = new QAction(this);
    a->setIcon(icon);
    setDefaultAction(a);
}

SimpleButton::SimpleButton(const QString& text, QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(false);
    setText(text);
}

}  // namespace Cv
