/*
 * Wraps an engine chord for QML and adds its notes, as a list property, to what ChordRest offers.
 */
#ifndef CV_PLUGINAPI_CHORD_H
#define CV_PLUGINAPI_CHORD_H

#include <QQmlListProperty>

#include "plugin/chordrest.h"
#include "plugin/note.h"

#include "libcanzo/chord.h"

namespace Cv {
namespace PluginAPI {

// A chord.
class Chord : public ChordRest
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Note> notes READ notes)

public:
    Chord(Cv::Chord* c, Ownership own) : ChordRest(c, own) {}

    // Needs no check, since the constructor takes only a Cv::Chord.
    Cv::Chord* chord() const { return static_cast<Cv::Chord*>(e); }
    QQmlListProperty<Note> notes();
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
