#ifndef CV_SEARCHCOMBOBOX_H
#define CV_SEARCHCOMBOBOX_H

#include <QComboBox>

namespace Cv {

// The find bar's editable box: goes to a measure ("12"), a page ("p3") or
// a rehearsal mark (any other text) as the text is typed.
class SearchComboBox : public QComboBox
{
    Q_OBJECT

public:
    enum SearchType { ByMeasure = 0, ByPage = 1, ByRehearsalMark = 2, NotSearched = 3 };

    explicit SearchComboBox(QWidget* parent = nullptr);

    void searchInit();
    SearchType searchType() const { return _searchType; }
    void setSearchType(SearchType t) { _searchType = t; }
    bool found() const { return _found; }

public slots:
    void searchTextChanged(const QString& s);

signals:
    void currentSearchFinished();

private:
    SearchType _searchType = NotSearched;
    bool _found = false;
};

}  // namespace Cv

#endif
