#ifndef CV_PLUGINAPI_CHORD_H
#define CV_PLUGINAPI_CHORD_H

#include <QQmlListProperty>

#include "plugin/api/chordrest.h"
#include "plugin/api/note.h"

#include "libcanzo/notes/chord.h"

namespace Cv {
namespace PluginAPI {

// A chord.
class Chord : public ChordRest
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Chord> graceNotes READ graceNotes)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Note> notes READ notes)
    Q_PROPERTY(Cv::PluginAPI::Element* stem READ stem)
    Q_PROPERTY(Cv::PluginAPI::Element* stemSlash READ stemSlash)
    Q_PROPERTY(Cv::PluginAPI::Element* hook READ hook)
    Q_PROPERTY(int noteType READ noteType)
    Q_PROPERTY(int playEventType READ playEventType WRITE setPlayEventType)

public:
    Chord(Cv::Chord* c, Ownership own) : ChordRest(c, own) {}

    Cv::Chord* chord() const { return static_cast<Cv::Chord*>(e); }
    QQmlListProperty<Chord> graceNotes();
    QQmlListProperty<Note> notes();
    Element* stem() const;
    Element* stemSlash() const;
    Element* hook() const;
    int noteType() const { return int(chord()->noteType()); }
    int playEventType() const { return int(chord()->playEventType()); }
    void setPlayEventType(int t);

    Q_INVOKABLE void add(Cv::PluginAPI::Element* wrapped);
    Q_INVOKABLE void remove(Cv::PluginAPI::Element* wrapped);

    // Gives the element the chord's score and parent (a note also its track
    // and spellings) and adds it with undo.
    static void addInternal(Cv::Chord* chord, Cv::Element* el);
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
