#ifndef CV_FILTERABLEVIEW_H
#define CV_FILTERABLEVIEW_H

#include <QModelIndex>
#include <QString>

namespace Cv {

// A view whose rows a search text filters and whose current item the arrow
// keys of a search box move.
class FilterableView
{
public:
    virtual void selectFirst() = 0;
    virtual void selectNext() = 0;
    virtual void selectPrevious() = 0;
    virtual void toInitialState() = 0;
    virtual void toInitialState(const QModelIndex& node) = 0;
    virtual void filter(const QString& text) = 0;
    // The display text contains the search text, with ♭ read as b, and
    // else once ligatures and accents are gone.
    virtual bool matches(const QModelIndex& index, const QString& text);
};

}  // namespace Cv

#endif
