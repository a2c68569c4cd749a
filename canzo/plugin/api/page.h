#ifndef CV_PLUGINAPI_PAGE_H
#define CV_PLUGINAPI_PAGE_H

#include "plugin/api/element.h"

#include "libcanzo/model/page.h"

namespace Cv {
namespace PluginAPI {

// A page of the laid-out score.
class Page : public Element
{
    Q_OBJECT
    Q_PROPERTY(int pagenumber READ pagenumber)

public:
    Page(Cv::Page* e, Ownership own) : Element(e, own) {}

    int pagenumber() const { return static_cast<Cv::Page*>(e)->no(); }
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
