#ifndef CV_PATHOBJECT_H
#define CV_PATHOBJECT_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QOscClient;
class QOscServer;

// One OSC address with the value type it takes: registered with a server
// it receives, bound to a client it sends.
class PathObject : public QObject
{
    Q_OBJECT

public:
    PathObject(const QString& path, QVariant::Type type, QOscClient* client);
    PathObject(const QString& path, QVariant::Type type, QOscServer* server);
    ~PathObject() override;

    QString path() const { return _path; }
    QVariant::Type type() const { return _type; }

    // Emits the signals of value's type; a value of another type (a float
    // for a Double object aside) is dropped.
    void signalData(const QVariant& value);

public slots:
    void send(const QVariant& value);
    void send(int i);
    void send(const QString& s);
    void send(double d);
    void send();

signals:
    void data(const QVariant& value);
    void data(int i);
    void data(double d);
    void data(const QString& s);
    void data(const QList<QVariant>& list);
    void data();

private:
    QString _path;
    QVariant::Type _type;
    QPointer<QOscClient> _client;
    QPointer<QOscServer> _server;
};

#endif
