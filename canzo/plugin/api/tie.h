/*
 * Wraps an engine tie for QML and offers the notes at its two ends as read-only properties.
 */
#ifndef CV_PLUGINAPI_TIE_H
#define CV_PLUGINAPI_TIE_H

#include "plugin/api/element.h"

#include "libcanzo/spanners/tie.h"

namespace Cv {
namespace PluginAPI {

class Note;

// A tie between two notes.
class Tie : public Element
{
    Q_OBJECT
    Q_PROPERTY(Cv::PluginAPI::Note* startNote READ startNote)
    Q_PROPERTY(Cv::PluginAPI::Note* endNote READ endNote)

public:
    Tie(Cv::Tie* e, Ownership own) : Element(e, own) {}

    // Valid without a check because the constructor takes only a Cv::Tie.
    Cv::Tie* tie() const { return static_cast<Cv::Tie*>(e); }
    Note* startNote() const;
    Note* endNote() const;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
