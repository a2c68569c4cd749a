#ifndef CV_PLUGINAPI_PAGE_H
#define CV_PLUGINAPI_PAGE_H

#include "plugin/element.h"

#include "libcanzo/page.h"

namespace Cv {
namespace PluginAPI {

// A page of the laid-out score.
class Page : public Element
{
    Q_OBJECT

public:
    Page(Cv::Page* e, Ownership own) : Element(e, own) {}
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
