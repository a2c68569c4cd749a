#ifndef CV_TEST_LAYOUTSNAPSHOT_H
#define CV_TEST_LAYOUTSNAPSHOT_H

// A score's page layout as numbers: where its systems and pages break and
// where every measure-base lies on its page, and how wide it is. Two
// snapshots are compared to show that an incremental layout after a command
// is the one a full layout of the same score gives.

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/masterscore.h"
#include "model/measurebase.h"
#include "model/page.h"
#include "model/system.h"

namespace CvTest {

class LayoutSnapshot
{
public:
    struct Box {
        int page = 0;
        int system = 0;
        Cv::ElementType type = Cv::ElementType::INVALID;
        Cv::Fraction tick;
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
    };

    // The layout the score has now, page by page.
    static LayoutSnapshot of(const Cv::Score* score)
    {
        LayoutSnapshot snap;
        int systemNo = 0;
        for (int p = 0; p < score->pages().size(); ++p) {
            const Cv::Page* page = score->pages()[p];
            snap._systemsPerPage.push_back(int(page->systems().size()));
            for (const Cv::System* s : page->systems()) {
                for (const Cv::MeasureBase* mb : s->measures()) {
                    const QPointF pos = mb->pagePos();
                    snap._boxes.push_back({ p, systemNo, mb->type(), mb->tick(), pos.x(), pos.y(), mb->width() });
                }
                ++systemNo;
            }
        }
        snap._systems = systemNo;
        return snap;
    }

    // The layout a full pass gives the score: a clone, written and read
    // back as a file is, laid out from scratch in the score's view mode.
    static LayoutSnapshot ofFullLayout(Cv::Score* score)
    {
        std::unique_ptr<Cv::MasterScore> clone(score->clone());
        clone->setLayoutMode(score->layoutMode());
        clone->doLayout();
        return of(clone.get());
    }

    // Empty when both layouts break their systems and pages alike and every
    // measure-base lies in the same place with the same width (within tol
    // page units); otherwise the first difference, in words.
    std::string differenceFrom(const LayoutSnapshot& full, double tol = 0.01) const
    {
        std::ostringstream out;
        if (_systemsPerPage != full._systemsPerPage) {
            out << "systems per page " << list(_systemsPerPage) << ", full layout " << list(full._systemsPerPage);
            return out.str();
        }
        if (_boxes.size() != full._boxes.size()) {
            out << _boxes.size() << " measure-bases laid out, full layout " << full._boxes.size();
            return out.str();
        }
        for (size_t i = 0; i < _boxes.size(); ++i) {
            const Box& a = _boxes[i];
            const Box& b = full._boxes[i];
            if (a.page != b.page || a.system != b.system || a.type != b.type || a.tick != b.tick) {
                out << "measure-base " << i << " at tick " << a.tick.toString().toStdString() << " in system "
                    << a.system << " of page " << a.page << ", full layout: tick " << b.tick.toString().toStdString()
                    << " in system " << b.system << " of page " << b.page;
                return out.str();
            }
            if (std::abs(a.x - b.x) > tol || std::abs(a.y - b.y) > tol || std::abs(a.width - b.width) > tol) {
                out << "measure-base " << i << " at tick " << a.tick.toString().toStdString() << " (system "
                    << a.system << ", page " << a.page << ") at (" << a.x << ", " << a.y << ") width " << a.width
                    << ", full layout (" << b.x << ", " << b.y << ") width " << b.width;
                return out.str();
            }
        }
        return std::string();
    }

    // How the score's current layout differs from a full layout of it.
    static std::string differenceFromFullLayout(Cv::Score* score, double tol = 0.01)
    {
        return of(score).differenceFrom(ofFullLayout(score), tol);
    }

    // The measure-bases of each system: "1-3|4-6/7-9", numbered from 1 by
    // their order in the layout, systems split by '|', pages by '/'.
    std::string breaks() const
    {
        std::ostringstream out;
        for (size_t i = 0; i < _boxes.size(); ++i) {
            const bool systemStart = i == 0 || _boxes[i - 1].system != _boxes[i].system;
            const bool systemEnd = i + 1 == _boxes.size() || _boxes[i + 1].system != _boxes[i].system;
            if (systemStart) {
                if (i > 0) {
                    out << (_boxes[i - 1].page != _boxes[i].page ? '/' : '|');
                }
                out << i + 1;
            }
            if (systemEnd && !systemStart) {
                out << '-' << i + 1;
            }
        }
        return out.str();
    }

    int pages() const { return int(_systemsPerPage.size()); }
    int systems() const { return _systems; }
    const std::vector<Box>& boxes() const { return _boxes; }

private:
    static std::string list(const std::vector<int>& v)
    {
        std::ostringstream out;
        for (size_t i = 0; i < v.size(); ++i) {
            out << (i ? " " : "") << v[i];
        }
        return out.str();
    }

    std::vector<int> _systemsPerPage;
    std::vector<Box> _boxes;
    int _systems = 0;
};

}  // namespace CvTest

#endif
