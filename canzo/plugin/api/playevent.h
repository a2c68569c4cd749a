#ifndef CV_PLUGINAPI_PLAYEVENT_H
#define CV_PLUGINAPI_PLAYEVENT_H

#include <memory>

#include <QObject>
#include <QQmlListProperty>

#include "libcanzo/notes/noteevent.h"

namespace Cv {
class Note;

namespace PluginAPI {

// One play event: its own (made by QML) or one of a note's list. An event
// of a list is found again by its index and is gone once the note's list
// was replaced.
class PlayEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pitch READ pitch WRITE setPitch)
    Q_PROPERTY(int ontime READ ontime WRITE setOntime)
    Q_PROPERTY(int len READ len WRITE setLen)
    Q_PROPERTY(int offtime READ offtime)

public:
    explicit PlayEvent(QObject* parent = nullptr);
    PlayEvent(Cv::Note* note, int index);

    // The event, or null when it is no longer in its note's list.
    NoteEvent* event() const;

    int pitch() const { return event() ? event()->pitch() : 0; }
    void setPitch(int v);
    int ontime() const { return event() ? event()->ontime() : 0; }
    void setOntime(int v);
    int len() const { return event() ? event()->len() : 0; }
    void setLen(int v);
    int offtime() const { return event() ? event()->offtime() : 0; }

    // The play events of a note as a QML list that takes appends and clears.
    static QQmlListProperty<PlayEvent> list(QObject* owner, Cv::Note* note);

private:
    void change(const NoteEvent& to);

    std::unique_ptr<NoteEvent> _own;
    Cv::Note* _note = nullptr;
    int _index = -1;
    const NoteEvent* _seen = nullptr;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
