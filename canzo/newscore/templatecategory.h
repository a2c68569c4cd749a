#ifndef CV_TEMPLATECATEGORY_H
#define CV_TEMPLATECATEGORY_H

#include <QCoreApplication>
#include <QTreeWidgetItem>

namespace Cv {

// A folder of templates in the template browser: opened and closed, never
// chosen.
class TemplateCategory : public QTreeWidgetItem
{
public:
    explicit TemplateCategory(const QString& name, QTreeWidget* parent = nullptr) : QTreeWidgetItem(parent)
    {
        setText(0, name);
        setData(0, Qt::AccessibleTextRole, QCoreApplication::translate("QObject", "%1 category").arg(name));
        QFont f = font(0);
        f.setWeight(75);
        setFont(0, f);
        setFlags(Qt::ItemIsEnabled);
    }
};

}  // namespace Cv

#endif
