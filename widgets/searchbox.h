#ifndef CV_SEARCHBOX_H
#define CV_SEARCHBOX_H

#include <QLineEdit>

namespace Cv {

class FilterableView;

// A line edit that filters a view as it is typed in; Up and Down move the
// view's current item.
class SearchBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchBox(QWidget* parent = nullptr);

    void setFilterableView(FilterableView* view) { _view = view; }

public slots:
    void search(const QString& text);

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    FilterableView* _view = nullptr;
};

}  // namespace Cv

#endif
