/*
 * Uploads the current score through the login manager and follows the result by signals. A
 * successful login leads to display(), which may first ask for the online score named by the
 * "source" tag; Continue then saves a private copy and sends it. On success the new address goes
 * into the score's tags, and the audio follows if asked, before the score data is updated. _nid
 * links these steps: the id to replace before an upload, the id returned after it.
 */
#include "uploadscoredialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTemporaryDir>

#include "appglobals.h"
#include "cantovia.h"
#include "downloadutils.h"
#include "icons.h"
#include "loginmanager.h"
#include "model/masterscore.h"
#include "libcanzo/playback/synthesizerstate.h"
#include "undo/propertycommands.h"

namespace Cv {

UploadScoreDialog::UploadScoreDialog(LoginManager* loginManager) : QDialog(nullptr), _loginManager(loginManager)
{
    setObjectName("UploadScoreDialog");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The icon table may hold null here; the label then stays without a picture.
    if (QIcon* icon = icons[int(Icons::cvczIcon)]) {
        scoreIconLabel->setPixmap(icon->pixmap(scoreIconLabel->size(), QIcon::Normal, QIcon::Off));
    }
    buttonBox->addButton(tr("Continue"), QDialogButtonBox::AcceptRole);
    buttonBox->addButton(QDialogButtonBox::Cancel);

    connect(buttonBox, &QDialogButtonBox::clicked, this, &UploadScoreDialog::buttonBoxClicked);
    connect(_loginManager, &LoginManager::uploadSuccess, this, &UploadScoreDialog::uploadSuccess);
    connect(_loginManager, &LoginManager::uploadError, this, &UploadScoreDialog::uploadError);
    connect(_loginManager, &LoginManager::getScoreSuccess, this, &UploadScoreDialog::onGetScoreSuccess);
    connect(_loginManager, &LoginManager::getScoreError, this, &UploadScoreDialog::onGetScoreError);
    connect(_loginManager, &LoginManager::tryLoginSuccess, this, &UploadScoreDialog::display);
    // updateScoreData() is overloaded; QOverload<> picks the one without arguments, which uses the
    // id and flag kept by uploadSuccess().
    connect(_loginManager, &LoginManager::mediaUploadSuccess, this,
            QOverload<>::of(&UploadScoreDialog::updateScoreData));
    connect(btnSignout, &QPushButton::pressed, this, &UploadScoreDialog::logout);
}

// Defined here, where QTemporaryDir is a complete type, as the unique_ptr needs for deleting it;
// the header only declares the class. Destroying the dialog also removes a remaining score copy.
UploadScoreDialog::~UploadScoreDialog() = default;

void UploadScoreDialog::display()
{
    // the avatar at the size of its label
    auto* avatarDownload = new DownloadUtils(this);
    QString avatar = _loginManager->avatar().toString();
    // Asks for the picture in the label's size: with a label of at most 48 by 48, "@300x300" in
    // the address becomes "@48x48". An address without such a part stays as it is.
    avatar.replace(QRegularExpression("\\@[0-9]+x[0-9]+"), QString("@%1x%2")
                                                               .arg(userAvatarLabel->maximumWidth())
                                                               .arg(userAvatarLabel->maximumHeight()));
    avatarDownload->setSourceUrl(avatar);
    // Connected before the download starts, so its end cannot be missed.
    connect(avatarDownload, &DownloadUtils::done, this, [this, avatarDownload]() {
        QPixmap pixmap;
        pixmap.loadFromData(avatarDownload->returnData());
        const QSize size = userAvatarLabel->maximumSize();
        // Scales only when the picture came in another size; data that is no image gives a null
        // pixmap, which leaves the label empty.
        if (!pixmap.isNull() && pixmap.size() != size) {
            pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        userAvatarLabel->setPixmap(pixmap);
        // The download object is still sending this signal, so it is deleted later and not at
        // once.
        avatarDownload->deleteLater();
    });
    avatarDownload->download(false, 20000);

    lblUsername->setText(_loginManager->userName());

    Score* current = canzo ? canzo->currentScore() : nullptr;
    const QString source = current ? current->masterScore()->metaTag("source") : QString();
    if (!source.isEmpty()) {
        const QStringList parts = source.split(QLatin1Char('/'));
        bool ok = false;
        // The id is the last part of the address: a tag ending in "/12345" gives 12345. A tag
        // ending in a word or a slash fails the conversion and is treated like no tag.
        const int id = parts.isEmpty() ? 0 : parts.last().toInt(&ok);
        if (ok) {
            _nid = id;
            // the reply shows the dialog
            _loginManager->getScoreInfo(_nid);
            return;
        }
    }
    showOrHideUploadAudio();
    // Forgets the id of an earlier showing, so this upload makes a new online score.
    clear();
    show();
}

void UploadScoreDialog::onGetScoreSuccess(const QString& title, const QString& description, bool priv,
                                          const QString& license, const QString& tags, const QString& url)
{
    Q_UNUSED(description);
    Q_UNUSED(priv);
    Q_UNUSED(license);
    Q_UNUSED(tags);
    this->title->setText(title);
    updateExistingCb->setChecked(true);
    updateExistingCb->setVisible(true);
    linkToScore->setVisible(true);
    // Escaped because the address stands inside a quoted HTML attribute.
    linkToScore->setText(QString("[<a href=\"%1\">%2</a>]").arg(url.toHtmlEscaped(), tr("Link")));
    showOrHideUploadAudio();
    show();
}

// Whatever the error, the dialog still opens, and clear() drops the id so that the upload makes a
// new score instead of an update.
void UploadScoreDialog::onGetScoreError(const QString& error)
{
    Q_UNUSED(error);
    clear();
    showOrHideUploadAudio();
    show();
}

void UploadScoreDialog::clear()
{
    // Unchecked as well as hidden, because buttonBoxClicked() looks only at the check mark.
    updateExistingCb->setChecked(false);
    updateExistingCb->setVisible(false);
    linkToScore->setVisible(false);
    linkToScore->setText(QString());
    uploadAudio->setChecked(false);
    _nid = -1;
    _url.clear();
}

// Two separate tests: the option can be used only if MP3 files can be saved, and it is hidden
// while the synthesizer uses the default soundfont.
void UploadScoreDialog::showOrHideUploadAudio()
{
    if (!canzo) {
        return;
    }
    uploadAudio->setEnabled(canzo->canSaveMp3());
    uploadAudio->setVisible(!canzo->synthesizerState().isDefaultSynthSoundfont());
}

void UploadScoreDialog::buttonBoxClicked(QAbstractButton* button)
{
    if (buttonBox->buttonRole(button) != QDialogButtonBox::AcceptRole) {
        hide();
        return;
    }
    // The kept id is passed only when the user wants an update; -1 asks for a new online score.
    // The dialog stays open until uploadSuccess() hides it.
    upload(updateExistingCb->isChecked() ? _nid : -1);
}

void UploadScoreDialog::upload(int nid)
{
    Score* current = canzo ? canzo->currentScore() : nullptr;
    if (!current) {
        return;
    }
    MasterScore* score = current->masterScore();
    QString uploadTitle = title->text();
    // A title of spaces alone counts as empty and falls back to the score's own; any other text is
    // sent as typed.
    if (uploadTitle.trimmed().isEmpty()) {
        uploadTitle = score->title();
    }
    // a folder of our own: nobody else can read the copy or plant a file there
    removeScoreCopy();
    _copyDir = std::make_unique<QTemporaryDir>();
    if (!_copyDir->isValid()) {
        QMessageBox::critical(this, tr("Error"), _copyDir->errorString());
        removeScoreCopy();
        return;
    }
    const QString path = _copyDir->filePath("score.cvcz");
    if (!canzo->saveAs(score, true, path, "cvcz")) {
        removeScoreCopy();
        return;
    }
    // Kept so that uploadSuccess() can compare the id sent with the id that comes back. The copy
    // must outlive this call, and is removed when success or an error is reported.
    _nid = nid;
    _loginManager->upload(path, nid, uploadTitle);
}

// QTemporaryDir deletes its folder and contents when destroyed; without a folder this does
// nothing.
void UploadScoreDialog::removeScoreCopy()
{
    _copyDir.reset();
}

void UploadScoreDialog::uploadSuccess(const QString& url, const QString& nid, const QString& vid)
{
    removeScoreCopy();
    hide();
    _url = url;
    const int previous = _nid;
    bool ok = false;
    _nid = nid.toInt(&ok);
    if (!ok) {
        _nid = 0;
    }
    // Sending -1 and getting 42 back is a new score; sending 42 and getting 42 is an update. If 42
    // was sent but 57 returns, the service made another score, so it counts as new. A reply that
    // is no number is kept as 0.
    _newScore = previous == 0 || previous != _nid;

    Score* current = canzo ? canzo->currentScore() : nullptr;
    if (current) {
        MasterScore* score = current->masterScore();
        QMap<QString, QString> tags = score->metaTags();
        // An update at the same address leaves the tags alone, so the score gets no needless undo
        // step.
        if (tags.value("source") != _url) {
            tags.insert("source", _url);
            // The change runs as one command between startCmd() and endCmd(), so the user can undo
            // it.
            score->startCmd();
            score->undo(new ChangeMetaTags(score, tags));
            score->endCmd();
            // The file is written again so that it holds the new tag, except for a score whose
            // created() is still true.
            if (!score->created()) {
                canzo->saveFile(score);
            }
        }
    }
    // With audio the score data waits for mediaUploadSuccess, which calls updateScoreData()
    // without arguments; otherwise it is updated right away.
    if (uploadAudio->isChecked()) {
        _loginManager->getMediaUrl(nid, vid, "mp3");
    } else {
        updateScoreData(nid, _newScore);
    }
}

// The copy is dropped but the dialog is not hidden, so the user can change the options and press
// Continue again.
void UploadScoreDialog::uploadError(const QString& error)
{
    removeScoreCopy();
    QMessageBox::information(this, tr("Error"), error, QMessageBox::Ok);
}

void UploadScoreDialog::updateScoreData()
{
    updateScoreData(QString::number(_nid), _newScore);
}

void UploadScoreDialog::updateScoreData(const QString& nid, bool newScore)
{
    _loginManager->updateScoreData(nid, newScore);
}

// The address comes from the last successful upload and is escaped for the link's quoted
// attribute.
void UploadScoreDialog::displaySuccess()
{
    QMessageBox::information(this, tr("Success"),
                             tr("Finished! %1Go to my score%2.")
                                 .arg(QString("<a href=\"%1\">").arg(_url.toHtmlEscaped()), QString("</a>")),
                             QMessageBox::Ok);
}

void UploadScoreDialog::logout()
{
    _loginManager->logout();
    hide();
}

void UploadScoreDialog::showEvent(QShowEvent* event)
{
    // Fits the size to the contents when the program shows the dialog, as the update option, link
    // and audio option come and go. Spontaneous events come from the window system, such as
    // restoring a minimised window, and keep the user's size.
    if (!event->spontaneous()) {
        resize(sizeHint());
    }
    QDialog::showEvent(event);
}

}  // namespace Cv
