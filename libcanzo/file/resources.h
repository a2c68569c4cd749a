#ifndef CV_RESOURCES_H
#define CV_RESOURCES_H

namespace Cv {

// Registers the embedded fonts and SMuFL data under ":/fonts/...". Safe to call often.
void initResources();

}  // namespace Cv

#endif
