/*
 * Exposes one engine staff to QML as a set of properties. Apart from part, every property goes
 * through get() or set() of the ScoreElement base with a property id, so this class keeps no copy
 * of a value. The getters turn the variant from get() into the type QML sees, and part is the one
 * property without a setter.
 */
#ifndef CV_PLUGINAPI_STAFF_H
#define CV_PLUGINAPI_STAFF_H

#include <QColor>

#include "plugin/api/scoreelement.h"

#include "libcanzo/model/staff.h"

namespace Cv {
namespace PluginAPI {

class Part;

// A staff; its properties change with undo.
class Staff : public ScoreElement
{
    Q_OBJECT
    Q_PROPERTY(bool small READ small WRITE setSmall)
    Q_PROPERTY(qreal mag READ mag WRITE setMag)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool playbackVoice1 READ playbackVoice1 WRITE setPlaybackVoice1)
    Q_PROPERTY(bool playbackVoice2 READ playbackVoice2 WRITE setPlaybackVoice2)
    Q_PROPERTY(bool playbackVoice3 READ playbackVoice3 WRITE setPlaybackVoice3)
    Q_PROPERTY(bool playbackVoice4 READ playbackVoice4 WRITE setPlaybackVoice4)
    Q_PROPERTY(int staffBarlineSpan READ staffBarlineSpan WRITE setStaffBarlineSpan)
    Q_PROPERTY(int staffBarlineSpanFrom READ staffBarlineSpanFrom WRITE setStaffBarlineSpanFrom)
    Q_PROPERTY(int staffBarlineSpanTo READ staffBarlineSpanTo WRITE setStaffBarlineSpanTo)
    Q_PROPERTY(qreal staffUserdist READ staffUserdist WRITE setStaffUserdist)
    Q_PROPERTY(Cv::PluginAPI::Part* part READ part)

public:
    Staff(Cv::Staff* s, Ownership own) : ScoreElement(s, own) {}

    // The cast is unchecked; it holds because the constructor accepts nothing but a Cv::Staff for
    // the base to keep.
    Cv::Staff* staff() const { return static_cast<Cv::Staff*>(e); }

    bool small() const { return get(Pid::SMALL).toBool(); }
    void setSmall(bool v) { set(Pid::SMALL, v); }
    qreal mag() const { return get(Pid::MAG).toReal(); }
    void setMag(qreal v) { set(Pid::MAG, v); }
    // QVariant has no toColor(), as QColor belongs to Qt Gui, so value<QColor>() takes it out; a
    // variant that does not convert gives an invalid colour.
    QColor color() const { return get(Pid::COLOR).value<QColor>(); }
    void setColor(const QColor& c) { set(Pid::COLOR, c); }
    bool playbackVoice1() const { return get(Pid::PLAYBACK_VOICE1).toBool(); }
    void setPlaybackVoice1(bool v) { set(Pid::PLAYBACK_VOICE1, v); }
    bool playbackVoice2() const { return get(Pid::PLAYBACK_VOICE2).toBool(); }
    void setPlaybackVoice2(bool v) { set(Pid::PLAYBACK_VOICE2, v); }
    bool playbackVoice3() const { return get(Pid::PLAYBACK_VOICE3).toBool(); }
    void setPlaybackVoice3(bool v) { set(Pid::PLAYBACK_VOICE3, v); }
    bool playbackVoice4() const { return get(Pid::PLAYBACK_VOICE4).toBool(); }
    void setPlaybackVoice4(bool v) { set(Pid::PLAYBACK_VOICE4, v); }
    // Span, from and to are three separate ids, so a plugin that changes all three makes three
    // set() calls.
    int staffBarlineSpan() const { return get(Pid::BAR_LINE_SPAN).toInt(); }
    void setStaffBarlineSpan(int v) { set(Pid::BAR_LINE_SPAN, v); }
    int staffBarlineSpanFrom() const { return get(Pid::BAR_LINE_SPAN_FROM).toInt(); }
    void setStaffBarlineSpanFrom(int v) { set(Pid::BAR_LINE_SPAN_FROM, v); }
    int staffBarlineSpanTo() const { return get(Pid::BAR_LINE_SPAN_TO).toInt(); }
    void setStaffBarlineSpanTo(int v) { set(Pid::BAR_LINE_SPAN_TO, v); }
    // The name in QML differs from the id here: staffUserdist reads and writes DIST_OFFSET.
    qreal staffUserdist() const { return get(Pid::DIST_OFFSET).toReal(); }
    void setStaffUserdist(qreal v) { set(Pid::DIST_OFFSET, v); }
    Part* part() const;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
