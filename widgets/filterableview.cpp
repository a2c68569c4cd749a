/*
 * Matches a row's display text in up to two passes, ignoring case.
 */
#include "filterableview.h"

#include "stringutils.h"

namespace Cv {

bool FilterableView::matches(const QModelIndex& index, const QString& text)
{
    QString s = index.model() ? index.data(Qt::DisplayRole).toString() : QString();
    s.replace(QChar(0x266D), QLatin1Char('b'));
    if (s.contains(text, Qt::CaseInsensitive)) {
        return true;
    }
    // Comes second so that a search typed with accents can still match the text as it stands.
    const QString plain = stringutils::removeDiacritics(stringutils::removeLigatures(s));
    return plain.contains(text, Qt::CaseInsensitive);
}

}  // namespace Cv
