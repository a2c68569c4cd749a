#ifndef CV_LINKEDELEMENTS_H
#define CV_LINKEDELEMENTS_H

#include <QList>

namespace Cv {

class Score;
class ScoreElement;

// The linked copies of one element (or staff), shared by all of them, with
// the link id under which files record the group; -1 means no id.
class LinkedElements : public QList<ScoreElement*>
{
public:
    // A fresh id from the master score of s.
    explicit LinkedElements(Score* s);
    // The given id; the master's counter is raised past it.
    LinkedElements(Score* s, int id);

    void setLid(Score* s, int id);
    int lid() const { return _lid; }

    // The copy that represents the group; null for an empty list.
    ScoreElement* mainElement();

private:
    int _lid;
};

}  // namespace Cv

#endif
