#ifndef CV_MOVEMENTS_H
#define CV_MOVEMENTS_H

#include <vector>

#include <QList>

#include "style/style.h"

namespace Cv {

class MasterScore;
class Page;
class UndoStack;

// The movements of one file in order, with the undo stack, page list and
// style they share. It is freed together with the last movement that leaves it.
class Movements : public std::vector<MasterScore*>
{
public:
    Movements();
    Movements(const Movements&) = delete;
    Movements& operator=(const Movements&) = delete;
    virtual ~Movements();

    UndoStack* undo() const { return _undo; }
    // owned
    QList<Page*>& pages() { return _pages; }
    const QList<Page*>& pages() const { return _pages; }
    CvStyle& style() { return _style; }
    const CvStyle& style() const { return _style; }

private:
    UndoStack* _undo;
    QList<Page*> _pages;
    CvStyle _style;
};

}  // namespace Cv

#endif
