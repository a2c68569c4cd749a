#ifndef CV_SELECTIONLISTWIDGET_H
#define CV_SELECTIONLISTWIDGET_H

#include <QListWidget>

namespace Cv {

// The check boxes of the selection filter: "All", then one row per bit of
// the filter; each row holds its bit as user data ("All" holds -1).
class SelectionListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit SelectionListWidget(QWidget* parent = nullptr);

    void retranslate();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace Cv

#endif
