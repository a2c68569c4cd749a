/*
 * Each edit of the text is classified as a measure, page or rehearsal mark and searched for at
 * once in the main window's score view. The kind and outcome are stored before
 * currentSearchFinished() is emitted, so a slot can read them through searchType() and found().
 */
#include "searchcombobox.h"

#include "mainwindow.h"
#include "scoreview/scoreaccessibility.h"
#include "scoreview/scoreview.h"

namespace Cv {

namespace {
// A digit of any script, as typed after the page or rehearsal-mark letter.
bool isSearchDigit(QChar c)
{
    return (c >= '0' && c <= '9') || (c.unicode() > 0x7f && c.isNumber());
}
}  // namespace

SearchComboBox::SearchComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setObjectName("search-combobox");
    setAccessibleName(tr("Search Box"));
    setAccessibleDescription(tr("Type to search. Press Enter to return to score."));
    setEditable(true);
    setInsertPolicy(QComboBox::InsertAtTop);
    connect(this, &QComboBox::editTextChanged, this, &SearchComboBox::searchTextChanged);
}

void SearchComboBox::searchInit()
{
    _searchType = NotSearched;
    _found = false;
}

void SearchComboBox::searchTextChanged(const QString& s)
{
    // Resetting first means that empty text, or no view, leaves NotSearched behind; that path
    // emits no signal.
    searchInit();
    ScoreView* view = mainWindowScoreView();
    if (s.isEmpty() || !view) {
        return;
    }
    bool ok = false;
    const int n = s.toInt(&ok);
    // "0" and "-4" parse as numbers but are no measures, so they go on to the rehearsal mark
    // search.
    if (ok && n > 0) {
        _searchType = ByMeasure;
        _found = view->searchMeasure(n);
    } else {
        if (s.size() > 1 && s.at(0).toLower() == 'p' && isSearchDigit(s.at(1))) {
            const int page = s.mid(1).toInt(&ok);
            if (ok) {
                _searchType = ByPage;
                _found = view->searchPage(page);
            }
        }
        // Still not ByPage when the number failed to parse: "p3x" is looked up whole as a
        // rehearsal mark.
        if (_searchType != ByPage) {
            _searchType = ByRehearsalMark;
            if (s.size() > 1 && s.at(0).toLower() == 'r' && isSearchDigit(s.at(1))) {
                _found = view->searchRehearsalMark(s.mid(1));
            } else {
                _found = view->searchRehearsalMark(s);
            }
        }
    }
    if (ScoreAccessibility* sa = ScoreAccessibility::instance()) {
        sa->updateAccessibilityInfo();
    }
    emit currentSearchFinished();
}

}  // namespace Cv
