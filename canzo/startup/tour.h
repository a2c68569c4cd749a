#ifndef CV_TOUR_H
#define CV_TOUR_H

#include <QList>
#include <QMultiMap>
#include <QString>

class QWidget;

namespace Cv {

// One step of a tour: its text and the names of the widgets it points at.
struct TourMessage {
    QString message;
    QList<QString> widgetNames;
};

// A guided tour: its steps and the widgets registered for it in code.
class Tour
{
public:
    explicit Tour(const QString& name) : _name(name) {}

    const QString& name() const { return _name; }
    void addMessage(const QString& text, const QList<QString>& widgetNames) { _messages.append({ text, widgetNames }); }
    const QList<TourMessage>& messages() const { return _messages; }

    void addWidget(const QString& name, QWidget* widget) { _widgets.insert(name, widget); }
    void clearWidgets() { _widgets.clear(); }
    QList<QWidget*> namedWidgets(const QString& name) const { return _widgets.values(name); }

    bool completed() const { return _completed; }
    void setCompleted(bool completed) { _completed = completed; }

private:
    QString _name;
    QList<TourMessage> _messages;
    QMultiMap<QString, QWidget*> _widgets;
    bool _completed = false;
};

}  // namespace Cv

#endif
