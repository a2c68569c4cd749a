#include "scoremigrationdialogmodel.h"

#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include "model/masterscore.h"
#include "migration/iscoremigrationhandler.h"
#include "migration/scoremigrator_3_6.h"
#include "prefs/preferences.h"

namespace Cv {

const char* const ScoreMigrationDialogModel::internationalVideoUrl = "https://www.youtube.com/@cantovia/videos";
const char* const ScoreMigrationDialogModel::chineseVideoUrl = "https://space.bilibili.com/cantovia/video";

ScoreMigrationDialogModel::ScoreMigrationDialogModel(Score* score, QObject* parent)
    : QObject(parent), _score(score), _migrator(new ScoreMigrator_3_6)
{
    setIsAutomaticPlacementAvailable(score && score->cvcVersion() <= 299);
    if (score && score->masterScore()) {
        setCreationAppVersion(score->masterScore()->programVersion());
    }
}

ScoreMigrationDialogModel::~ScoreMigrationDialogModel()
{
    delete _migrator;
}

bool ScoreMigrationDialogModel::isApplyingAvailable() const
{
    return _isBrisaAllowed || _isOrvaneAllowed || _isAutomaticPlacementAllowed;
}

void ScoreMigrationDialogModel::setChoice(bool& member, bool value, void (ScoreMigrationDialogModel::*changed)(bool))
{
    if (member == value) {
        return;
    }
    member = value;
    emit(this->*changed)(value);
    emit isApplyingAvailableChanged(isApplyingAvailable());
}

void ScoreMigrationDialogModel::setIsOrvaneAllowed(bool value)
{
    setChoice(_isOrvaneAllowed, value, &ScoreMigrationDialogModel::isOrvaneAllowedChanged);
}

void ScoreMigrationDialogModel::setIsBrisaAllowed(bool value)
{
    setChoice(_isBrisaAllowed, value, &ScoreMigrationDialogModel::isBrisaAllowedChanged);
}

void ScoreMigrationDialogModel::setShouldNeverAskAgain(bool value)
{
    setChoice(_shouldNeverAskAgain, value, &ScoreMigrationDialogModel::shouldNeverAskAgainChanged);
}

void ScoreMigrationDialogModel::setIsAutomaticPlacementAllowed(bool value)
{
    setChoice(_isAutomaticPlacementAllowed, value, &ScoreMigrationDialogModel::isAutomaticPlacementAllowedChanged);
}

void ScoreMigrationDialogModel::setIsAutomaticPlacementAvailable(bool value)
{
    if (_isAutomaticPlacementAvailable == value) {
        return;
    }
    _isAutomaticPlacementAvailable = value;
    emit isAutomaticPlacementAvailableChanged(value);
}

void ScoreMigrationDialogModel::setCreationAppVersion(const QString& version)
{
    if (_creationAppVersion == version) {
        return;
    }
    _creationAppVersion = version;
    emit creationAppVersionChanged(version);
}

void ScoreMigrationDialogModel::applyMigrationPolicy()
{
    preferences.setPreference("import/compatibility/do_not_ask_me_again", _shouldNeverAskAgain);
    if (_isOrvaneAllowed) {
        _migrator->registerHandler(new OrvaneStyleHandler);
    }
    if (_isBrisaAllowed) {
        _migrator->registerHandler(new BrisaStyleHandler);
    }
    if (_isAutomaticPlacementAllowed) {
        _migrator->registerHandler(new ResetAllElementsPositionsHandler);
    }
    if (_shouldNeverAskAgain) {
        preferences.setPreference("import/compatibility/apply_orvane_style", _isOrvaneAllowed);
        preferences.setPreference("import/compatibility/apply_brisa_style", _isBrisaAllowed);
        preferences.setPreference("import/compatibility/reset_element_positions", _isAutomaticPlacementAllowed);
    }
}

void ScoreMigrationDialogModel::apply()
{
    applyMigrationPolicy();
    _migrator->migrateScore(_score);
    emit closeRequested();
}

void ScoreMigrationDialogModel::ignore()
{
    preferences.setPreference("import/compatibility/do_not_ask_me_again", _shouldNeverAskAgain);
    if (_shouldNeverAskAgain) {
        preferences.setPreference("import/compatibility/apply_orvane_style", false);
        preferences.setPreference("import/compatibility/apply_brisa_style", false);
        preferences.setPreference("import/compatibility/reset_element_positions", false);
    }
    emit closeRequested();
}

QString ScoreMigrationDialogModel::videoUrl()
{
    return QLatin1String(QLocale().language() == QLocale::Chinese ? chineseVideoUrl : internationalVideoUrl);
}

void ScoreMigrationDialogModel::showMoreDetails()
{
    QDesktopServices::openUrl(QUrl(videoUrl()));
}

}  // namespace Cv
