#ifndef CV_SCOREMIGRATIONDIALOGMODEL_H
#define CV_SCOREMIGRATIONDIALOGMODEL_H

#include <QObject>
#include <QString>

namespace Cv {

class Score;
class ScoreMigrator_3_6;

// The choices of the migration dialog and what applying or ignoring them
// does to the score and the preferences.
class ScoreMigrationDialogModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isOrvaneAllowed READ isOrvaneAllowed WRITE setIsOrvaneAllowed NOTIFY isOrvaneAllowedChanged)
    Q_PROPERTY(bool isBrisaAllowed READ isBrisaAllowed WRITE setIsBrisaAllowed NOTIFY isBrisaAllowedChanged)
    Q_PROPERTY(bool isApplyingAvailable READ isApplyingAvailable NOTIFY isApplyingAvailableChanged)
    Q_PROPERTY(bool shouldNeverAskAgain READ shouldNeverAskAgain WRITE setShouldNeverAskAgain NOTIFY
                   shouldNeverAskAgainChanged)
    Q_PROPERTY(bool isAutomaticPlacementAllowed READ isAutomaticPlacementAllowed WRITE
                   setIsAutomaticPlacementAllowed NOTIFY isAutomaticPlacementAllowedChanged)
    Q_PROPERTY(bool isAutomaticPlacementAvailable READ isAutomaticPlacementAvailable WRITE
                   setIsAutomaticPlacementAvailable NOTIFY isAutomaticPlacementAvailableChanged)
    Q_PROPERTY(QString creationAppVersion READ creationAppVersion WRITE setCreationAppVersion NOTIFY
                   creationAppVersionChanged)

public:
    // The release video pages the dialog points to.
    static const char* const internationalVideoUrl;
    static const char* const chineseVideoUrl;

    ScoreMigrationDialogModel(Score* score, QObject* parent = nullptr);
    ~ScoreMigrationDialogModel() override;

    bool isOrvaneAllowed() const { return _isOrvaneAllowed; }
    bool isBrisaAllowed() const { return _isBrisaAllowed; }
    bool isApplyingAvailable() const;
    bool shouldNeverAskAgain() const { return _shouldNeverAskAgain; }
    bool isAutomaticPlacementAllowed() const { return _isAutomaticPlacementAllowed; }
    bool isAutomaticPlacementAvailable() const { return _isAutomaticPlacementAvailable; }
    QString creationAppVersion() const { return _creationAppVersion; }
    Score* score() const { return _score; }
    ScoreMigrator_3_6* migrator() const { return _migrator; }

    // The video page for the language of the default locale.
    static QString videoUrl();

    Q_INVOKABLE void apply();
    Q_INVOKABLE void ignore();
    Q_INVOKABLE void showMoreDetails();

public slots:
    void setIsOrvaneAllowed(bool value);
    void setIsBrisaAllowed(bool value);
    void setShouldNeverAskAgain(bool value);
    void setIsAutomaticPlacementAllowed(bool value);
    void setIsAutomaticPlacementAvailable(bool value);
    void setCreationAppVersion(const QString& version);

signals:
    void isOrvaneAllowedChanged(bool value);
    void isBrisaAllowedChanged(bool value);
    void isApplyingAvailableChanged(bool value);
    void shouldNeverAskAgainChanged(bool value);
    void isAutomaticPlacementAllowedChanged(bool value);
    void isAutomaticPlacementAvailableChanged(bool value);
    void creationAppVersionChanged(const QString& version);
    void closeRequested();

private:
    // Sets one of the choices; a change also tells whether applying is possible.
    void setChoice(bool& member, bool value, void (ScoreMigrationDialogModel::*changed)(bool));
    void applyMigrationPolicy();

    bool _isOrvaneAllowed = false;
    bool _isBrisaAllowed = false;
    bool _isAutomaticPlacementAllowed = false;
    bool _isAutomaticPlacementAvailable = false;
    bool _shouldNeverAskAgain = false;
    Score* _score = nullptr;
    ScoreMigrator_3_6* _migrator = nullptr;
    QString _creationAppVersion;
};

}  // namespace Cv

#endif
