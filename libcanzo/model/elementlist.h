#ifndef CV_ELEMENTLIST_H
#define CV_ELEMENTLIST_H

#include <vector>

namespace Cv {

class Element;
class XmlWriter;

// An ordered list of elements that writes itself. It owns nothing: its
// holder owns the elements.
class ElementList : public std::vector<Element*>
{
public:
    using std::vector<Element*>::vector;

    // Removes the first occurrence; whether there was one.
    bool remove(Element* e);
    // Puts n in the place of the first occurrence of o; nothing when o is absent.
    void replace(Element* o, Element* n);
    void write(XmlWriter& xml) const;
};

}  // namespace Cv

#endif
