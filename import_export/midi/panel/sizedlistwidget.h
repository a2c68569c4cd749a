#ifndef CV_SIZEDLISTWIDGET_H
#define CV_SIZEDLISTWIDGET_H

#include <QListWidget>

namespace Cv {

// A list as high as all its items.
class SizedListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit SizedListWidget(QWidget* parent = nullptr) : QListWidget(parent) {}

    QSize sizeHint() const override
    {
        const int itemHeight = count() > 0 ? visualItemRect(item(0)).height() : 0;
        return QSize(width(), count() * itemHeight + 8);
    }
};

}  // namespace Cv

#endif
