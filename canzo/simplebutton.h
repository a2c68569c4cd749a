#ifndef CV_SIMPLEBUTTON_H
#define CV_SIMPLEBUTTON_H

#include <QAction>
#include <QIcon>
#include <QToolButton>

namespace Cv {

// An auto-raised tool button whose default action shows the first icon
// file while unchecked and the second while checked.
class SimpleButton : public QToolButton
{
    Q_OBJECT

public:
    SimpleButton(const QString& uncheckedIcon, const QString& checkedIcon, QWidget* parent = nullptr)
        : QToolButton(parent)
    {
        setAutoRaise(true);
        QIcon icon;
        icon.addFile(uncheckedIcon, QSize(), QIcon::Normal, QIcon::Off);
        icon.addFile(uncheckedIcon, QSize(), QIcon::Active, QIcon::Off);
        icon.addFile(checkedIcon, QSize(), QIcon::Normal, QIcon::On);
        icon.addFile(checkedIcon, QSize(), QIcon::Active, QIcon::On);
        auto a = new QAction(this);
        a->setIcon(icon);
        setDefaultAction(a);
    }

    QSize minimumSizeHint() const override { return QSize(0, 0); }
};

}  // namespace Cv

#endif
