#ifndef CV_REVISIONS_H
#define CV_REVISIONS_H

#include <QString>

namespace Cv {

class Revision;
class XmlWriter;

// The revision records of a master score: a tree grown from one trunk.
// It owns every revision in the tree.
class Revisions
{
public:
    Revisions() = default;
    Revisions(const Revisions&) = delete;
    Revisions& operator=(const Revisions&) = delete;
    ~Revisions();

    Revision* trunk() const { return _trunk; }
    // Takes r: it becomes the trunk when there is none; otherwise it is
    // deleted and the list stays as it was.
    void add(Revision* r);
    Revision* getRevision(const QString& id) const;
    // The trunk (and any revision it derives from), each followed by its
    // branches, depth first.
    void write(XmlWriter& xml) const;

private:
    Revision* _trunk = nullptr;
};

}  // namespace Cv

#endif
