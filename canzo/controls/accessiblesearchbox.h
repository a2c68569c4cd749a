#ifndef CV_ACCESSIBLESEARCHBOX_H
#define CV_ACCESSIBLESEARCHBOX_H

#include <QAccessibleWidget>
#include <QObject>

namespace Cv {

class SearchComboBox;

// What screen readers hear of the find bar's box: after each search, what
// was searched, whether it was found and the new selection.
class AccessibleSearchBox : public QObject, public QAccessibleWidget
{
    Q_OBJECT

public:
    explicit AccessibleSearchBox(SearchComboBox* box);
    static QAccessibleInterface* SearchBoxFactory(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;

public slots:
    void searchFinished();

private:
    SearchComboBox* _box;
};

}  // namespace Cv

#endif
