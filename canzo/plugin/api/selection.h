#ifndef CV_PLUGINAPI_SELECTION_H
#define CV_PLUGINAPI_SELECTION_H

#include <QObject>
#include <QQmlListProperty>

namespace Cv {
class Selection;

namespace PluginAPI {

class Element;
class Segment;

// The selection of a score as a plugin reads and changes it.
class Selection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Element> elements READ elements)
    Q_PROPERTY(bool isRange READ isRange)
    Q_PROPERTY(Cv::PluginAPI::Segment* startSegment READ startSegment)
    Q_PROPERTY(Cv::PluginAPI::Segment* endSegment READ endSegment)
    Q_PROPERTY(int startStaff READ startStaff)
    Q_PROPERTY(int endStaff READ endStaff)

public:
    explicit Selection(Cv::Selection* s) : _select(s) {}

    QQmlListProperty<Element> elements();
    bool isRange() const;
    Segment* startSegment() const;
    Segment* endSegment() const;
    int startStaff() const;
    int endStaff() const;

    Q_INVOKABLE bool select(Cv::PluginAPI::Element* wrapped, bool add = false);
    Q_INVOKABLE bool selectRange(int startTick, int endTick, int startStaff, int endStaff);
    Q_INVOKABLE bool deselect(Cv::PluginAPI::Element* wrapped);
    Q_INVOKABLE bool clear();

private:
    // Logs the reason and answers true while the selection is locked.
    bool checkLocked() const;

    Cv::Selection* _select;
};

Selection* selectionWrap(Cv::Selection* select);

}  // namespace PluginAPI
}  // namespace Cv

#endif
