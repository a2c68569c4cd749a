#ifndef CV_UPLOADSCOREDIALOG_H
#define CV_UPLOADSCOREDIALOG_H

#include <memory>

#include <QDialog>
#include <QString>

#include "uploadscoredialogform.h"

class QAbstractButton;
class QShowEvent;
class QTemporaryDir;

namespace Cv {

class LoginManager;

// Saves the current score online for the logged-in user: as a new online
// score or as a new version of the user's own copy named by the score's
// "source" tag, with its audio if asked. The login manager does the network
// work; the dialog shows who is logged in and the two options.
class UploadScoreDialog : public QDialog, public UploadScoreDialogForm
{
    Q_OBJECT

public:
    explicit UploadScoreDialog(LoginManager* loginManager);
    ~UploadScoreDialog() override;

    // The online score id an update replaces, -1 for none.
    int nid() const { return _nid; }
    bool newScore() const { return _newScore; }
    const QString& url() const { return _url; }

public slots:
    void buttonBoxClicked(QAbstractButton* button);
    void uploadSuccess(const QString& url, const QString& nid, const QString& vid);
    void uploadError(const QString& error);
    void onGetScoreSuccess(const QString& title, const QString& description, bool priv, const QString& license,
                           const QString& tags, const QString& url);
    void onGetScoreError(const QString& error);
    void logout();
    void display();
    void updateScoreData(const QString& nid, bool newScore);
    void updateScoreData();
    void displaySuccess();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void upload(int nid);
    void clear();
    void showOrHideUploadAudio();
    // Removes the score copy of the last upload.
    void removeScoreCopy();

    LoginManager* _loginManager;
    int _nid = -1;
    bool _newScore = true;
    QString _url;
    // the private folder of the score copy being uploaded
    std::unique_ptr<QTemporaryDir> _copyDir;
};

}  // namespace Cv

#endif
