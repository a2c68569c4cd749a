/*
 * Writes container elements lazily: the start tag goes out with the first tag() call, and etag()
 * writes nothing if none is open, so a group never used leaves no empty element.
 */
#ifndef CV_MXML_NOTATIONS_H
#define CV_MXML_NOTATIONS_H

#include "file/xmlwriter.h"

namespace Cv {

// A MusicXML container element that is opened on first need and closed once.
class NotationGroup
{
public:
    explicit NotationGroup(const char* name) : _name(name) {}
    void tag(XmlWriter& xml)
    {
        if (!_open) {
            xml.stag(_name);
            _open = true;
        }
    }
    void etag(XmlWriter& xml)
    {
        if (_open) {
            xml.etag();
            // Clearing the flag makes a repeated etag() harmless and lets a later tag() open a new
            // element.
            _open = false;
        }
    }

private:
    // Only the pointer is kept, so the string must outlive the group.
    const char* _name;
    bool _open = false;
};

class Notations : public NotationGroup
{
public:
    Notations() : NotationGroup("notations") {}
};

class Articulations : public NotationGroup
{
public:
    Articulations() : NotationGroup("articulations") {}
};

class Ornaments : public NotationGroup
{
public:
    Ornaments() : NotationGroup("ornaments") {}
};

class Technical : public NotationGroup
{
public:
    Technical() : NotationGroup("technical") {}
};

}  // namespace Cv

#endif
