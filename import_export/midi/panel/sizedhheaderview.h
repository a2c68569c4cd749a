#ifndef CV_SIZEDHHEADERVIEW_H
#define CV_SIZEDHHEADERVIEW_H

#include <QHeaderView>

namespace Cv {

// A column header as high as the header of another table.
class SizedHHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    SizedHHeaderView(QHeaderView* mainHeader, QWidget* parent = nullptr)
        : QHeaderView(Qt::Horizontal, parent), _mainHeader(mainHeader) {}

    QSize sizeHint() const override
    {
        return QSize(QHeaderView::sizeHint().width(), _mainHeader->sizeHint().height());
    }

private:
    QHeaderView* _mainHeader;
};

}  // namespace Cv

#endif
