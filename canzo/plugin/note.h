/*
 * Wraps an engine note for QML and offers the ties on either side of it as read-only properties.
 */
#ifndef CV_PLUGINAPI_NOTE_H
#define CV_PLUGINAPI_NOTE_H

#include "plugin/element.h"

#include "libcanzo/note.h"

namespace Cv {
namespace PluginAPI {

class Tie;

// A note.
class Note : public Element
{
    Q_OBJECT
    Q_PROPERTY(Cv::PluginAPI::Tie* tieBack READ tieBack)
    Q_PROPERTY(Cv::PluginAPI::Tie* tieForward READ tieForward)

public:
    Note(Cv::Note* n, Ownership own) : Element(n, own) {}

    // The constructor takes only a Cv::Note, so the cast holds.
    Cv::Note* note() const { return static_cast<Cv::Note*>(e); }
    Tie* tieBack() const;
    Tie* tieForward() const;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
