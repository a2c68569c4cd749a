#ifndef CV_INSPECTOREVENTOBSERVER_H
#define CV_INSPECTOREVENTOBSERVER_H

namespace Cv {

class Element;
struct InspectorItem;

// Told of every change, reset and "Set as style" made in the inspector; one
// shared instance, made on first use.
class InspectorEventObserver
{
public:
    enum EventType {
        VALUE_CHANGED, VALUE_RESET, SET_AS_STYLE
    };

    static InspectorEventObserver* instance();
    void event(EventType type, const InspectorItem& item, const Element* e);
};

}  // namespace Cv

#endif
