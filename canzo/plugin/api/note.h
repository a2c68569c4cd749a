/*
 * Gives QML a note's pitch, spelling, velocity, ties and attached elements on top of the general
 * element properties. Plain values such as pitch pass through get() and set() with a Pid, while
 * ties, dots and the accidental come as wrappers around engine objects. Children are changed with
 * add() and remove(), which share the type list in isChildAllowed().
 */
#ifndef CV_PLUGINAPI_NOTE_H
#define CV_PLUGINAPI_NOTE_H

#include <QQmlListProperty>

#include "plugin/api/element.h"

#include "libcanzo/notes/note.h"

namespace Cv {
namespace PluginAPI {

// Used in this header just as pointer and list types; note.cpp includes the full classes.
class PlayEvent;
class Tie;

// A note.
class Note : public Element
{
    Q_OBJECT
    Q_PROPERTY(Cv::PluginAPI::Element* accidental READ accidental)
    Q_PROPERTY(int accidentalType READ accidentalType WRITE setAccidentalType)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Element> dots READ dots)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Element> elements READ elements)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::PlayEvent> playEvents READ playEvents)
    Q_PROPERTY(Cv::PluginAPI::Tie* tieBack READ tieBack)
    Q_PROPERTY(Cv::PluginAPI::Tie* tieForward READ tieForward)
    Q_PROPERTY(Cv::PluginAPI::Note* firstTiedNote READ firstTiedNote)
    Q_PROPERTY(Cv::PluginAPI::Note* lastTiedNote READ lastTiedNote)
    Q_PROPERTY(int noteType READ noteType)
    Q_PROPERTY(int pitch READ pitch WRITE setPitch)
    Q_PROPERTY(int tpc1 READ tpc1 WRITE setTpc1)
    Q_PROPERTY(int tpc2 READ tpc2 WRITE setTpc2)
    Q_PROPERTY(int tpc READ tpc WRITE setTpc)
    Q_PROPERTY(QVariant veloType READ veloType WRITE setVeloType)
    Q_PROPERTY(int veloOffset READ veloOffset WRITE setVeloOffset)

public:
    // Taking a Cv::Note here is what makes the cast in note() valid.
    Note(Cv::Note* n, Ownership own) : Element(n, own) {}

    Cv::Note* note() const { return static_cast<Cv::Note*>(e); }
    Element* accidental() const;
    int accidentalType() const { return int(note()->accidentalType()); }
    // Calls the engine note directly with the number cast to the enumeration, whereas setPitch()
    // goes through set() with a Pid.
    void setAccidentalType(int t) { note()->setAccidentalType(AccidentalType(t)); }
    QQmlListProperty<Element> dots();
    QQmlListProperty<Element> elements();
    QQmlListProperty<PlayEvent> playEvents();
    Tie* tieBack() const;
    Tie* tieForward() const;
    Note* firstTiedNote() const;
    Note* lastTiedNote() const;
    int noteType() const;
    int pitch() const { return get(Pid::PITCH).toInt(); }
    void setPitch(int v) { set(Pid::PITCH, v); }
    // tpc1 and tpc2 each address a fixed Pid. Unlike setTpc(), their setters do not test the value
    // with tpcIsValid().
    int tpc1() const { return get(Pid::TPC1).toInt(); }
    void setTpc1(int v) { set(Pid::TPC1, v); }
    int tpc2() const { return get(Pid::TPC2).toInt(); }
    void setTpc2(int v) { set(Pid::TPC2, v); }
    QVariant veloType() const { return get(Pid::VELO_TYPE); }
    void setVeloType(const QVariant& v) { set(Pid::VELO_TYPE, v); }
    int veloOffset() const { return get(Pid::VELO_OFFSET).toInt(); }
    void setVeloOffset(int v) { set(Pid::VELO_OFFSET, v); }
    int tpc() const { return note()->tpc(); }
    void setTpc(int v);

    // The new event is not attached to this note by the call; it is a blank object for the script
    // to fill in.
    Q_INVOKABLE Cv::PluginAPI::PlayEvent* createPlayEvent();
    // Takes a plugin-owned element, such as the result of clone(). Null, score-owned elements and
    // types a note does not accept are ignored, with a warning just for the score-owned case.
    Q_INVOKABLE void add(Cv::PluginAPI::Element* wrapped);
    Q_INVOKABLE void remove(Cv::PluginAPI::Element* wrapped);

    // Gives the element the note's score, parent and track; adds it with
    // undo when a note takes elements of its type.
    static void addInternal(Cv::Note* note, Cv::Element* el);
    // Static, as the answer depends on the type alone and not on a particular note.
    static bool isChildAllowed(ElementType t);
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
