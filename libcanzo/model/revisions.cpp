/*
 * Keeps a tree of revisions hanging from one trunk and walks it recursively, both to write it and
 * to delete it.
 */
#include "revisions.h"

#include "revision.h"

namespace Cv {

static void deleteTree(Revision* r)
{
    // The branches go before r, because the list that names them is read from r and is gone once r
    // is deleted.
    for (Revision* b : r->branches()) {
        deleteTree(b);
    }
    delete r;
}

static void writeTree(XmlWriter& xml, const Revision* r)
{
    r->write(xml);
    for (const Revision* b : r->branches()) {
        writeTree(xml, b);
    }
}

Revisions::~Revisions()
{
    if (_trunk) {
        deleteTree(_trunk);
    }
}

void Revisions::add(Revision* r)
{
    if (!r) {
        return;
    }
    if (_trunk) {
        delete r;
        return;
    }
    _trunk = r;
    _trunk->setParent(nullptr);
}

Revision* Revisions::getRevision(const QString&) const
{
    return nullptr;
}

void Revisions::write(XmlWriter& xml) const
{
    for (const Revision* r = _trunk; r; r = r->parent()) {
        writeTree(xml, r);
    }
}

}  // namespace Cv
