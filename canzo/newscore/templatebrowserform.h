#ifndef CV_TEMPLATEBROWSERFORM_H
#define CV_TEMPLATEBROWSERFORM_H

#include <QTreeWidget>

#include "filterabletreeviewtemplate.h"

class QWidget;

namespace Cv {

class ScorePreview;
class SearchBox;

// The controls of the template browser: the search box above the tree, the
// picture of the chosen file beside them.
class TemplateBrowserForm
{
public:
    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);

    SearchBox* templateSearch = nullptr;
    FilterableTreeViewTemplate<QTreeWidget>* templateTree = nullptr;
    ScorePreview* preview = nullptr;
};

}  // namespace Cv

#endif
