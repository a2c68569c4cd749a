/*
 * Composes the spoken text for the search box and announces it when a search has finished. The
 * factory creates the object for a box and connects the box's signal to it; the slot then sends
 * the newly built value text as a change event.
 */
#include "accessiblesearchbox.h"

#include "mainwindow.h"
#include "model/score.h"
#include "searchcombobox.h"

namespace Cv {

AccessibleSearchBox::AccessibleSearchBox(SearchComboBox* box)
    : QAccessibleWidget(box, QAccessible::Client, QString()), _box(box)
{
}

QAccessibleInterface* AccessibleSearchBox::SearchBoxFactory(const QString& className, QObject* object)
{
    // Null tells Qt that this factory does not serve the class. The name includes the namespace,
    // and the static_cast relies on this test.
    if (object && object->isWidgetType() && className == QLatin1String("Cv::SearchComboBox")) {
        auto box = static_cast<SearchComboBox*>(object);
        auto a = new AccessibleSearchBox(box);
        connect(box, &SearchComboBox::currentSearchFinished, a, &AccessibleSearchBox::searchFinished);
        return a;
    }
    return nullptr;
}

QString AccessibleSearchBox::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value) {
        return QAccessibleWidget::text(t);
    }
    QString searchText = _box->currentText();
    QString kind;
    switch (_box->searchType()) {
    case SearchComboBox::ByMeasure:
        kind = tr("Measure");
        break;
    case SearchComboBox::ByPage:
        kind = tr("Page");
        // The first character is left out, so p12 is read as 12.
        searchText = searchText.mid(1);
        break;
    case SearchComboBox::ByRehearsalMark:
        kind = tr("Rehearsal Mark");
        break;
    case SearchComboBox::NotSearched:
        return QString();
    }
    const QString result = _box->found() ? QString() : tr("Not found") + " ";
    const QString info = mainWindowScore() ? mainWindowScore()->accessibleInfo() : QString();
    // Filling all places in one arg() call keeps a typed %1 from being taken for a place marker.
    return QString("%1 %2 %3%4").arg(kind, searchText, result, info);
}

void AccessibleSearchBox::searchFinished()
{
    QAccessibleValueChangeEvent ev(_box, text(QAccessible::Value));
    QAccessible::updateAccessibility(&ev);
}

}  // namespace Cv
