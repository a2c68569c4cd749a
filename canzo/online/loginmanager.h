#ifndef CV_LOGINMANAGER_H
#define CV_LOGINMANAGER_H

#include <QObject>
#include <QString>
#include <QtGlobal>

class QAction;

namespace Cv {

// The online account: its tokens are kept in "cred.dat" in the data folder.
class LoginManager : public QObject
{
    Q_OBJECT

public:
    LoginManager(QAction* saveOnlineAction, QObject* parent = nullptr)
        : QObject(parent), _saveOnlineAction(saveOnlineAction) {}

    // Reads the stored tokens; false when there are none.
    bool load() { return false; }

    // Requests that wait for the service's answer; true on success. The
    // service's requests are not built: each logs a warning and fails.
    virtual bool syncGetUser() { return unavailable(); }
    // Keeps the online score's title on success.
    virtual bool syncGetScoreInfo(int nid)
    {
        Q_UNUSED(nid);
        return unavailable();
    }
    // Uploads the score file at path as a new version of score nid.
    virtual bool syncUpload(const QString& path, int nid, const QString& title)
    {
        Q_UNUSED(path);
        Q_UNUSED(nid);
        Q_UNUSED(title);
        return unavailable();
    }

    // The logged-in user's id, -1 before a user request succeeded.
    int uid() const { return _uid; }
    // The title of the last online score whose information was fetched.
    const QString& scoreTitle() const { return _scoreTitle; }

protected:
    int _uid = -1;
    QString _scoreTitle;

private:
    static bool unavailable()
    {
        qWarning("The online service is not available yet");
        return false;
    }

    QAction* _saveOnlineAction;
};

}  // namespace Cv

#endif
