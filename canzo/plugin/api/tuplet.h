/*
 * Exposes an engine tuplet to QML, reading and writing its values by property id through the get()
 * and set() of its base classes. The two note counts and the element list are read-only.
 */
#ifndef CV_PLUGINAPI_TUPLET_H
#define CV_PLUGINAPI_TUPLET_H

#include <QQmlListProperty>

#include "plugin/api/durationelement.h"

#include "libcanzo/notes/tuplet.h"

namespace Cv {
namespace PluginAPI {

// A tuplet.
class Tuplet : public DurationElement
{
    Q_OBJECT
    Q_PROPERTY(QVariant numberType READ numberType WRITE setNumberType)
    Q_PROPERTY(QVariant bracketType READ bracketType WRITE setBracketType)
    Q_PROPERTY(int actualNotes READ actualNotes)
    Q_PROPERTY(int normalNotes READ normalNotes)
    Q_PROPERTY(QVariant p1 READ p1 WRITE setP1)
    Q_PROPERTY(QVariant p2 READ p2 WRITE setP2)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Element> elements READ elements)

public:
    Tuplet(Cv::Tuplet* e, Ownership own) : DurationElement(e, own) {}

    // The unchecked cast relies on the constructor, which takes only a Cv::Tuplet.
    Cv::Tuplet* engineTuplet() const { return static_cast<Cv::Tuplet*>(e); }
    // Passed on as a QVariant, unlike the counts below, so QML receives whatever type the property
    // holds.
    QVariant numberType() const { return get(Pid::NUMBER_TYPE); }
    void setNumberType(const QVariant& v) { set(Pid::NUMBER_TYPE, v); }
    QVariant bracketType() const { return get(Pid::BRACKET_TYPE); }
    void setBracketType(const QVariant& v) { set(Pid::BRACKET_TYPE, v); }
    // toInt() gives 0 when the variant holds nothing that converts to a number.
    int actualNotes() const { return get(Pid::ACTUAL_NOTES).toInt(); }
    int normalNotes() const { return get(Pid::NORMAL_NOTES).toInt(); }
    QVariant p1() const { return get(Pid::P1); }
    void setP1(const QVariant& v) { set(Pid::P1, v); }
    QVariant p2() const { return get(Pid::P2); }
    void setP2(const QVariant& v) { set(Pid::P2, v); }
    QQmlListProperty<Element> elements();
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
