#ifndef CV_SIMPLEBUTTON_H
#define CV_SIMPLEBUTTON_H

#include <QAction>
#include <QIcon>
#include <QToolButton>

class QPixmap;

namespace Cv {

// A small tool button: with two icons an auto-raised button whose default
// action shows the on icon while checked and the off icon otherwise; with
// a text a plain button showing it.
class SimpleButton : public QToolButton
{
    Q_OBJECT

public:
    SimpleButton(const QString& onIcon, const QString& offIcon, QWidget* parent = nullptr);
    SimpleButton(QPixmap* onPixmap, QPixmap* offPixmap, QWidget* parent = nullptr);
    SimpleButton(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override { return QSize(0, 0); }
};

}  // namespace Cv

#endif
