/*
 * Shows a modal window with a grid of recent scores and, where web pages are allowed, a start page
 * beside it. A chosen score or a button first closes the window and then hands the work to the
 * main window or to a named action, so nothing opens behind a modal dialog. Closing passes through
 * closeEvent(), whose closed(false) signal unchecks the menu action and queues the welcome tour.
 * The web view and page stay null when web pages are off.
 */
#include "startcenter.h"

#include <memory>

#include <QAction>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QUrlQuery>
#include <QWebEngineHttpRequest>
#include <QWebEngineProfile>

#include "appglobals.h"
#include "cantovia.h"
#include "core/cvversion.h"
#include "file/scorebrowser.h"
#include "mywebenginepage.h"
#include "mywebview.h"
#include "myweburlrequestinterceptor.h"
#include "onlineendpoints.h"
#include "shortcut.h"
#include "startup/tourhandler.h"
#include "websandbox.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {
// A path in the program's Qt resources; loadScore() recognises the item by the file name at its
// end, so the two must change together.
const char newScoreFile[] = ":/data/Create_New_Score.cvcz";
}

// With version 1.2 and revision abc the address ends in "/?version=1.2.abc". The crash handler in
// the constructor builds the same address again for its reload.
QUrl Startcenter::startPageUrl()
{
    QUrl url = OnlineEndpoints::webServer();
    url.setPath("/");
    QUrlQuery query;
    query.addQueryItem("version", QString("%1.%2").arg(CANTOVIA_VERSION, revision));
    url.setQuery(query);
    return url;
}

Startcenter::Startcenter(QWidget* parent) : AbstractDialog(parent)
{
    setObjectName("Startcenter");
    // Creates the grid, buttons and layouts, so it has to run before the connections and
    // everything else that uses them.
    setupUi(this);
    setBackgroundRole(QPalette::Base);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::ApplicationModal);
    connect(recentPage, &ScoreBrowser::scoreActivated, this, &Startcenter::loadScore);
    connect(openScore, &QPushButton::clicked, this, &Startcenter::openScoreClicked);
    connect(closeButton, &QPushButton::clicked, this, &Startcenter::close);

    // Takes the colour from the palette as a name such as "#ffffff", so the buttons blend with the
    // Base background set above. Only buttons that exist by now are styled.
    const QString base = openScore->palette().color(QPalette::Base).name();
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setStyleSheet(QString("QPushButton { background-color: %1 }").arg(base));
    }

    if (!noWebView) {
        WebSandbox::tellOnce();
    }
    // without web pages the offline page: the grid and the buttons alone
    if (!noWebView && WebSandbox::available()) {
        // The grid already fills the row, so the view added at the end of this branch lands to its
        // right, at most 200 pixels wide.
        _webView = new MyWebView(this);
        _webView->setObjectName("webView");
        _webView->setMaximumWidth(200);
        if (!enableExperimental) {
            _webView->setContextMenuPolicy(Qt::NoContextMenu);
        }
        _webPage = new MyWebEnginePage(this);
        auto interceptor = new MyWebUrlRequestInterceptor(_webPage);
        // The interceptor is in place before load(), so the first request already passes through
        // it.
        _webPage->profile()->setUrlRequestInterceptor(interceptor);
        _webView->setPage(_webPage);
        _webView->load(startPageUrl());
        horizontalLayout->addWidget(_webView);
        // The page comes again from the network. The cache is cleared once it has
        // loaded: a request asked while the engine clears its cache can hang for good.
        connect(_webView, &QWebEngineView::renderProcessTerminated, this, [this]() {
            QWebEngineHttpRequest request(startPageUrl());
            request.setHeader("Cache-Control", "no-cache");
            // The handler needs its own connection to end it, but that exists only after connect()
            // returns. The shared pointer lets the handler's copy see the value assigned later.
            auto cleared = std::make_shared<QMetaObject::Connection>();
            *cleared = connect(_webView, &QWebEngineView::loadFinished, this, [this, cleared](bool ok) {
                // A failed load leaves the handler connected, so the cache is cleared after the
                // next load that succeeds.
                if (!ok) {
                    return;
                }
                // Disconnecting makes the clearing happen once for this reload, not after every
                // later page load.
                disconnect(*cleared);
                _webPage->profile()->clearHttpCache();
            });
            _webView->load(request);
            _webView->show();
        });
    }

    recentPage->setBoldTitle(false);
    updateRecentScores();
    setFocus();
}

void Startcenter::updateRecentScores()
{
    // Without a main window the list is empty, and the grid then holds only the item for a new
    // score.
    QList<QFileInfo> files = canzo ? canzo->recentScores() : QList<QFileInfo>();
    // Put in front, so selectFirst() picks the new score item and not the latest recent score.
    files.prepend(QFileInfo(newScoreFile));
    recentPage->setScores(files);
    recentPage->selectFirst();
}

void Startcenter::loadScore(const QString& path)
{
    // Only the end of the path is compared, so the resource path matches whatever stands before
    // the file name. This item runs the "file-new" command; the file itself is not opened from
    // here.
    if (path.endsWith("Create_New_Score.cvcz")) {
        newScore();
        return;
    }
    // no modal window may keep the new tab from becoming current
    close();
    if (canzo) {
        canzo->openScore(path, true, true, QString());
    }
}

// The order matters: close() emits closed(false), which queues showWelcomeTour(), so the tour
// handler is told to delay before that. The action runs last, when this modal window no longer
// blocks others. An unknown name only closes the window.
void Startcenter::startCommand(const char* name)
{
    if (canzo && canzo->tourHandler()) {
        canzo->tourHandler()->delayWelcomeTour();
    }
    close();
    if (QAction* a = getAction(name)) {
        a->trigger();
    }
}

void Startcenter::newScore()
{
    startCommand("file-new");
}

void Startcenter::openScoreClicked()
{
    startCommand("file-open");
}

void Startcenter::keyPressEvent(QKeyEvent* event)
{
    // the dialog would reject itself without a close event
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    AbstractDialog::keyPressEvent(event);
}

void Startcenter::keyReleaseEvent(QKeyEvent* event)
{
    // Escape acts on release, since the press is swallowed above. close() leads to closeEvent()
    // and so to the closed signal, which a plain reject() would skip.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    AbstractDialog::keyReleaseEvent(event);
}

void Startcenter::closeEvent(QCloseEvent* event)
{
    AbstractDialog::closeEvent(event);
    // Sent after the base class has handled the event. The false goes straight into setChecked()
    // of the start center action, which unchecks it.
    emit closed(false);
}

void Startcenter::retranslate()
{
    retranslateUi(this);
}

void Startcenter::readSettings()
{
    WindowGeometry::restore(this);
}

void Startcenter::writeSettings()
{
    WindowGeometry::save(this);
}

}  // namespace Cv
