#ifndef CV_EDITSTYLE_H
#define CV_EDITSTYLE_H

namespace Cv {

class Element;

// The style dialog. So far only the question whether it has a page for an
// element: it has none.
class EditStyle
{
public:
    static bool elementHasPage(const Element*) { return false; }
};

}  // namespace Cv

#endif
