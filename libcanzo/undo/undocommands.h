#ifndef CV_UNDOCOMMANDS_H
#define CV_UNDOCOMMANDS_H

#include <utility>
#include <vector>

#include "style/style.h"
#include "undo/undo.h"

namespace Cv {

class DurationElement;
class Element;
class Tuplet;

// Links between chord-rests or tuplets and the tuplets that held them.
using TupletLinks = std::vector<std::pair<DurationElement*, Tuplet*>>;
class Part;
class Score;
class Spanner;
class Staff;

// Swaps a spanner's start and end elements with the carried ones.
class ChangeStartEndSpanner : public UndoCommand
{
public:
    ChangeStartEndSpanner(Spanner* sp, Element* s, Element* e) : _spanner(sp), _start(s), _end(e) {}
    Spanner* spanner() const { return _spanner; }
    Element* start() const { return _start; }
    Element* end() const { return _end; }
    const char* name() const override { return "ChangeStartEndSpanner"; }

protected:
    void flip(EditData*) override;

private:
    Spanner* _spanner;
    Element* _start;
    Element* _end;
};

// Swaps the whole style of a score with the carried one. With overlap only
// the carried values that differ from their defaults are applied, and only
// the first time.
class ChangeStyle : public UndoCommand
{
public:
    ChangeStyle(Score* s, const CvStyle& style, bool overlap = false) : _score(s), _style(style), _overlap(overlap) {}
    void undo(EditData*) override;
    const char* name() const override { return "ChangeStyle"; }

protected:
    void flip(EditData*) override;

private:
    Score* _score;
    CvStyle _style;
    bool _overlap;
};

// Adds an element to the score (Score::addElement); undo takes it out again.
// A chord or rest joins its tuplets, and an emptied tuplet joins its own; a
// tuplet itself enters the score only through its members. The command owns
// the element while it is undone, and the tuplets its undo left without
// members.
class AddElement : public UndoCommand
{
public:
    explicit AddElement(Element* e) : _element(e) {}
    ~AddElement() override;
    Element* getElement() const { return _element; }
    void undo(EditData*) override;
    void redo(EditData*) override;
    // "Add:" with the element's type and address, at most 63 characters.
    const char* name() const override;
    bool isFiltered(Filter f, const Element* e) const override;
    const Element* ownedElement() const override { return _added ? nullptr : _element; }
    void disownElement() override { _added = true; }
    bool holdsNothing() const override
    {
        return _added && _tupletLinks.empty() && _emptiedTuplets.empty() && commands().empty();
    }

private:
    void endUndoRedo(bool isUndo);

    Element* _element;
    bool _added = false;
    TupletLinks _tupletLinks;   // cut while undone
    std::vector<Tuplet*> _emptiedTuplets;   // innermost first
};

// Takes an element out of the score (Score::removeElement); undo puts it back.
// Creating it first removes what cannot stay without the element: an emptied
// tuplet, a tremolo to a second chord, ties and spanners of the notes. The
// command owns the element while it is done.
class RemoveElement : public UndoCommand
{
public:
    explicit RemoveElement(Element* e);
    ~RemoveElement() override;
    Element* getElement() const { return _element; }
    void undo(EditData*) override;
    void redo(EditData*) override;
    // "Remove:" with the element's type and address, at most 63 characters.
    const char* name() const override;
    bool isFiltered(Filter f, const Element* e) const override;
    const Element* ownedElement() const override { return _removed ? _element : nullptr; }
    void disownElement() override { _removed = false; }

private:
    Element* _element;
    bool _removed = false;
    TupletLinks _tupletLinks;   // cut while done
};

// Inserts a staff at an index of its part; undo removes it.
class InsertStaff : public UndoCommand
{
public:
    InsertStaff(Staff* s, int ridx) : _staff(s), _ridx(ridx) {}
    ~InsertStaff() override;
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "InsertStaff"; }

private:
    Staff* _staff;
    int _ridx;
    bool _inserted = false;
};

// Removes a staff from the score and its part; undo puts it back. A staff
// left removed goes with the history.
class RemoveStaff : public UndoCommand
{
public:
    explicit RemoveStaff(Staff* s);
    ~RemoveStaff() override;
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "RemoveStaff"; }

private:
    Staff* _staff;
    int _ridx;
    bool _removed = false;
};

// Inserts a part in front of a staff index; undo removes it. A part left
// removed goes with the history.
class InsertPart : public UndoCommand
{
public:
    InsertPart(Part* p, int staffIdx) : _part(p), _idx(staffIdx) {}
    void undo(EditData*) override;
    void redo(EditData*) override;
    void cleanup(bool done) override;
    const char* name() const override { return "InsertPart"; }

private:
    Part* _part;
    int _idx;
};

// Removes a part; undo inserts it again in front of the staff index. A part
// left removed goes with the history.
class RemovePart : public UndoCommand
{
public:
    RemovePart(Part* p, int staffIdx) : _part(p), _idx(staffIdx) {}
    ~RemovePart() override;
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "RemovePart"; }

private:
    Part* _part;
    int _idx;
    bool _removed = false;
};

}  // namespace Cv

#endif
