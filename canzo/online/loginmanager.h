#ifndef CV_LOGINMANAGER_H
#define CV_LOGINMANAGER_H

#include <QObject>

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

private:
    QAction* _saveOnlineAction;
};

}  // namespace Cv

#endif
