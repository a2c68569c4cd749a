#ifndef CV_TEST_ROWPANEL_H
#define CV_TEST_ROWPANEL_H

// A panel of rows a test chooses, after the element section, for the
// properties no panel of the dock shows yet; made on the dock's selection
// like the dock's own panels.

#include <vector>

#include <QGridLayout>

#include "inspector/inspector.h"
#include "inspector/inspectorelementbase.h"
#include "inspector/resetbutton.h"

namespace CvTest {

class RowPanel : public Cv::InspectorElementBase
{
public:
    // Each row: the property and its value widget; every row gets a reset button.
    RowPanel(Cv::Inspector* dock, const std::vector<std::pair<Cv::Pid, QWidget*>>& rows)
        : Cv::InspectorElementBase(dock)
    {
        QWidget* section = addWidget();
        auto grid = new QGridLayout(section);
        std::vector<Cv::InspectorItem> items;
        int r = 0;
        for (const auto& row : rows) {
            auto reset = new Cv::ResetButton(section);
            grid->addWidget(row.second, r, 0);
            grid->addWidget(reset, r++, 1);
            items.push_back({ row.first, 0, row.second, reset });
        }
        mapSignals(items);
    }
    // The row's index in the panel's list.
    int index(Cv::Pid pid) const
    {
        for (size_t i = 0; i < itemList.size(); ++i) {
            if (itemList[i].property == pid) {
                return int(i);
            }
        }
        return -1;
    }
    const Cv::InspectorItem& item(Cv::Pid pid) const { return itemList[size_t(index(pid))]; }
};

}  // namespace CvTest

#endif
