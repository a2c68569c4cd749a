// The start center's page against the test's TLS server: the page asked
// with the program's version, the interface language on every request of
// the page, score links downloaded and opened, other links handed to the
// desktop, typed and redirected navigations loaded, a lost render process
// replaced, and the context menu of experimental runs.

#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QBuffer>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "canzo/localhttpserver.h"
#include "canzo/urlcatcher.h"
#include "canzo/windowtest.h"
#include "core/cvversion.h"
#include "file/cvzipwriter.h"
#include "modalscript.h"
#include "online/loginmanager.h"
#include "online/mywebenginepage.h"
#include "online/mywebview.h"
#include "online/startcenter.h"
#include "shortcut.h"
#include "startup.h"
#include "../localonlynetwork.h"
#include "../testcertificates.h"

namespace tst_startpage {

using namespace Cv;
using CvTest::LocalHttpServer;

// A single 4/4 measure of flute: with divisions at 1 a quarter note lasts 1, so the whole note's
// duration of 4 fills the measure exactly. The same text is served as .xml and .musicxml and
// packed into the .mxl.
const char* const musicXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Flute</part-name>"
                             "</score-part></part-list><part id=\"P1\"><measure number=\"1\"><attributes>"
                             "<divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                             "<clef><sign>G</sign><line>2</line></clef></attributes><note><pitch><step>C</step>"
                             "<octave>5</octave></pitch><duration>4</duration><type>whole</type></note></measure>"
                             "</part></score-partwise>\n";

// A path that cannot be opened gives an empty array and no message of its own.
QByteArray resource(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Packs musicXml the way an .mxl file holds it: META-INF/container.xml names the score inside the
// archive, so its full-path must stay equal to the name the second entry is added under.
QByteArray compressedMusicXml()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CvZipWriter zip(&buffer);
    zip.addFile("META-INF/container.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container><rootfiles>"
                                          "<rootfile full-path=\"score.xml\"/></rootfiles></container>\n");
    zip.addFile("score.xml", musicXml);
    // A ZIP archive ends with its directory of entries, so the bytes are taken from the buffer
    // only after closing.
    zip.close();
    return buffer.data();
}

// Each test gets a server of its own, so its list of received requests starts empty and can be
// counted exactly. SetUp() points the program's service addresses at that server and changes
// several globals; TearDown() has to undo each of them, since all tests share one process.
class StartPage : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        initAppResources();
        const CvTest::TestCertificates& certificates = CvTest::TestCertificates::instance();
        ASSERT_TRUE(certificates.isValid()) << qPrintable(certificates.error());
        network = CvTest::LocalOnlyNetwork::install();
        server = std::make_unique<LocalHttpServer>(certificates.server(), certificates.serverKey());
        ASSERT_TRUE(server->isListening());
        server->setAnswer("", { { "Content-Type", "text/html" } });
        // Both addresses lead to the same server, so service calls and page requests land in one
        // list. A test that checks only the pages has to leave out the paths under /v2/.
        for (const char* v : { "CANTOVIA_TEST_API_SERVER", "CANTOVIA_TEST_WEB_SERVER" }) {
            qputenv(v, server->origin().toEncoded());
        }
        qputenv("CANTOVIA_TEST_CA_FILE", certificates.caFile().toLocal8Bit());
        _savedRevision = revision;
        // The version the page is asked with is built as "%1.%2" from the program's version and
        // this revision; a fixed value fills the second part when the build has none.
        if (revision.isEmpty()) {
            revision = "abc1234";
        }
        _savedNoWebView = noWebView;
        // The tests work on the start center's web view; without one showWithPage() returns null
        // and they end there.
        noWebView = false;
        // the web engine's certificate database lies in the program's home
        const QByteArray home = qgetenv("HOME");
        WindowTest::SetUp();
        // Put back over whatever the base class's SetUp() left there: main() entered the test
        // authority in .pki/nssdb under this folder, and the server's certificate is trusted only
        // through it.
        qputenv("HOME", home);
        preferences.setPreference("import/compatibility/do_not_ask_me_again_xml", true);
        // From here on, web addresses opened through QDesktopServices arrive in the catcher's list
        // instead of starting the desktop's browser, for both schemes.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QDesktopServices::setUrlHandler("http", &catcher, "open");
    }
    void TearDown() override
    {
        // The catcher is a member of the fixture and dies with it, so the handlers must let go of
        // it first.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        WindowTest::TearDown();
        // Objects released with deleteLater() wait for an event loop that no longer runs here;
        // sending the events deletes them while the server and the network guard still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Asked after the window is gone and before uninstall(), so that requests made while
        // closing count too.
        EXPECT_TRUE(network->foreignHosts().isEmpty()) << "asked: " << qPrintable(network->foreignHosts().join(' '));
        CvTest::LocalOnlyNetwork::uninstall();
        for (const char* v : { "CANTOVIA_TEST_API_SERVER", "CANTOVIA_TEST_WEB_SERVER", "CANTOVIA_TEST_CA_FILE" }) {
            qunsetenv(v);
        }
        revision = _savedRevision;
        noWebView = _savedNoWebView;
        preferences.setPreference("ui/application/language", QVariant());
    }
    // The start page with its links; the start center shown, the page loaded.
    Startcenter* showWithPage(const QByteArray& body)
    {
        // The answer has to be in place before the action is triggered, because showing the start
        // center is what asks for the page.
        server->answer("/", 200, "OK", "<html><head><title>Start</title></head><body>" + body + "</body></html>");
        QAction* action = getAction("startcenter");
        // Triggering a checkable action flips it, so it is unchecked first: the trigger then ends
        // in the checked state whatever it was before.
        action->setChecked(false);
        action->trigger();
        Startcenter* sc = window->startcenter();
        // The ASSERT macros return without a value and cannot stand in a function that returns a
        // pointer. Failures are therefore recorded with EXPECT and reported as null, which each
        // caller must check.
        EXPECT_NE(sc, nullptr);
        if (!sc || !sc->webView()) {
            return nullptr;
        }
        // the title comes before the load ends
        QSignalSpy finished(sc->webView(), &QWebEngineView::loadFinished);
        const bool loaded = QTest::qWaitFor(
            [sc, &finished]() { return sc->webView()->title() == "Start" && !finished.isEmpty(); }, 20000);
        EXPECT_TRUE(loaded) << qPrintable(sc->webView()->title());
        return loaded ? sc : nullptr;
    }
    // The script runs asynchronously in the render process: this returns before the click has
    // happened, so callers wait for its effect. The id is pasted between single quotes and must
    // not contain one.
    static void clickLink(Startcenter* sc, const QString& id)
    {
        sc->webPage()->runJavaScript(QString("document.getElementById('%1').click();").arg(id));
    }

    std::unique_ptr<LocalHttpServer> server;
    // Handed out by install() and given up again through uninstall(); the fixture does not delete
    // it.
    CvTest::LocalOnlyNetwork* network = nullptr;
    CvTest::UrlCatcher catcher;

private:
    QString _savedRevision;
    bool _savedNoWebView = false;
};

TEST_F(StartPage, AskedWithTheVersionAndTheLanguageOnEveryRequest)
{
    // Set before the page is shown, so that the very first request already carries it.
    preferences.setPreference("ui/application/language", "de_DE");
    server->answer("/logo.png", 404, "Not Found");
    // The script sets the same title the page has, because showWithPage() waits for exactly
    // "Start".
    server->answer("/page.js", 200, "OK", "document.title = 'Start';");
    Startcenter* sc = showWithPage("<img src=\"/logo.png\"><script src=\"/page.js\"></script>");
    ASSERT_NE(sc, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !server->receivedAt("/logo.png").isEmpty(); }, 10000));
    const QList<LocalHttpServer::Request> page = server->receivedAt("/");
    ASSERT_EQ(page.size(), 1);
    EXPECT_EQ(page.first().query.queryItemValue("version"), QString("%1.%2").arg(CANTOVIA_VERSION, revision));
    EXPECT_EQ(sc->webView()->maximumWidth(), 200);
    EXPECT_EQ(sc->webView()->sizeHint(), QSize(200, 600));
    // beside the grid
    EXPECT_EQ(sc->horizontalLayout->indexOf(sc->webView()), 1);
    int asked = 0;
    for (const LocalHttpServer::Request& r : server->received()) {
        EXPECT_EQ(r.header("Accept-Language"), "de_DE;q=0.8,en-US;q=0.6,en;q=0.4") << qPrintable(r.path);
        ++asked;
    }
    // The page, the picture and the script make three. The lower bound shows that the loop above
    // had requests to check, while further ones are allowed as long as they carry the header too.
    EXPECT_GE(asked, 3);
}

// The web sign-in's pages share the start center's profile: its pages and
// the start center's after it still carry the language.
TEST_F(StartPage, TheLanguageStaysOnEveryRequestAfterAWebSignIn)
{
    preferences.setPreference("ui/application/language", "de_DE");
    server->answer("/logo.png", 404, "Not Found");
    // The sign-in needs no input: this page moves on to the success page by itself, and the
    // function defined there returns the tokens.
    server->answer("/user/auth/webview", 200, "OK",
                   "<html><body><img src=\"/logo.png\"><script>"
                   "location.href = '/user/auth/webview/success/?step=2';</script></body></html>");
    server->answer("/user/auth/webview/success/", 200, "OK",
                   "<html><body><script>function caGetAuthInfo() {"
                   " return { token: 'at-web', refresh_token: 'rt-web' }; }</script></body></html>");
    Startcenter* sc = showWithPage("<img src=\"/logo.png\">");
    ASSERT_NE(sc, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !server->receivedAt("/logo.png").isEmpty(); }, 10000));

    LoginManager manager(nullptr);
    QSignalSpy success(&manager, &LoginManager::loginSuccess);
    manager.loginInteractive();
    ASSERT_TRUE(QTest::qWaitFor([&success]() { return !success.isEmpty(); }, 30000));
    // The sign-in's view is a top-level window, while the start center's view sits in a layout and
    // is not found here. The wait therefore ends once the sign-in window has gone, with the start
    // page still open.
    ASSERT_TRUE(QTest::qWaitFor([]() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QWebEngineView*>(w) && w->isVisible()) {
                return false;
            }
        }
        return true;
    }, 10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int signIn = server->receivedAt("/user/auth/webview").size() + server->receivedAt("/user/auth/webview/success/").size();
    // One request for each of the two pages; a sign-in that started over would raise the sum.
    EXPECT_EQ(signIn, 2);

    // the start center's page asked again, with its picture
    const int pages = server->receivedAt("/").size();
    // The picture was already asked for by both the start page and the sign-in page, so only a
    // count above this one proves a request from the reload.
    const int pictures = server->receivedAt("/logo.png").size();
    sc->webView()->reload();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return server->receivedAt("/").size() > pages; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return server->receivedAt("/logo.png").size() > pictures; }, 10000));
    for (const LocalHttpServer::Request& r : server->received()) {
        if (r.path.startsWith("/v2/")) {
            continue;
        }
        EXPECT_EQ(r.header("Accept-Language"), "de_DE;q=0.8,en-US;q=0.6,en;q=0.4") << qPrintable(r.path);
    }
}

TEST_F(StartPage, ScoreLinksOpenTheScoreOtherLinksGoToTheDesktop)
{
    server->answer("/s/piece.cvcz", 200, "OK", resource(":/data/Create_New_Score.cvcz"));
    server->answer("/s/piece.xml", 200, "OK", musicXml);
    server->answer("/s/piece.musicxml", 200, "OK", musicXml);
    server->answer("/s/piece.mxl", 200, "OK", compressedMusicXml());
    // The ending is compared with its case: "/s/piece.cvcz" opens as a score, "/s/PIECE.CVCZ" goes
    // to the desktop. The server has no answer set for the last three rows, as nothing should ask
    // for them.
    const struct {
        const char* path;
        bool score;
    } cases[] = {
        { "/s/piece.cvcz", true },  { "/s/piece.xml", true },  { "/s/piece.musicxml", true },
        { "/s/piece.mxl", true },   { "/s/PIECE.CVCZ", false }, { "/s/piece.cvcx", false },
        { "/about", false },
    };
    QByteArray links;
    // The row number becomes the link's id, so row 3 is the link "l3" to /s/piece.mxl, and the
    // second loop clicks the rows by the same number.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        links += QString("<a id=\"l%1\" href=\"%2\">link</a> ").arg(i).arg(cases[i].path).toUtf8();
    }
    Startcenter* sc = showWithPage(links);
    ASSERT_NE(sc, nullptr);
    // a box on the way (a file that does not read) fails the test instead of waiting
    CvTest::ModalScript boxes;
    // The start center itself is open during much of the loop and must not be taken for an
    // unexpected box.
    boxes.setIgnored([sc](QWidget* w) { return w == sc; });
    QAction* action = getAction("startcenter");
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        // An opened score hides the start center. It is shown again before rows 1 to 4, each
        // following a score, and is still open for rows 5 and 6.
        if (!sc->isVisible()) {
            action->setChecked(false);
            action->trigger();
        }
        ASSERT_TRUE(sc->isVisible()) << c.path;
        // Scores, handed links and requests pile up over the rows, so each row is judged by the
        // difference from the counts taken just before its click.
        const int scores = window->scores().size();
        const size_t handed = catcher.urls.size();
        const QString served = QUrl(c.path).path();
        const int asked = server->receivedAt(served).size();
        clickLink(sc, QString("l%1").arg(i));
        if (c.score) {
            ASSERT_TRUE(QTest::qWaitFor([&]() { return window->scores().size() == scores + 1; }, 15000)) << c.path;
            EXPECT_FALSE(sc->isVisible()) << c.path;
            EXPECT_FALSE(action->isChecked()) << c.path;
            EXPECT_EQ(server->receivedAt(served).size(), asked + 1) << c.path;
            EXPECT_EQ(catcher.urls.size(), handed) << c.path;
            // a new score, never saved
            EXPECT_TRUE(window->scores().last()->created()) << c.path;
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&]() { return catcher.urls.size() == handed + 1; }, 10000)) << c.path;
            // The page holds only the path, yet the desktop must get the full address with scheme,
            // host and port.
            EXPECT_EQ(catcher.urls.back(), server->url(served)) << c.path;
            EXPECT_TRUE(sc->isVisible()) << c.path;
            EXPECT_EQ(window->scores().size(), scores) << c.path;
        }
        // the page itself stays where it was
        EXPECT_EQ(sc->webView()->url().path(), "/") << c.path;
    }
    // Checked after the last row, so that a late request for a link already handed to the desktop
    // is found as well.
    for (const auto& c : cases) {
        if (!c.score) {
            EXPECT_TRUE(server->receivedAt(QUrl(c.path).path()).isEmpty()) << c.path;
        }
    }
    EXPECT_EQ(boxes.unexpected(), 0);
}

TEST_F(StartPage, TypedAndRedirectedNavigationsLoad)
{
    // The page sends itself on to /landed after 0 seconds, so the title "Landed" appears only when
    // both navigations were let through.
    server->answer("/typed", 200, "OK", "<html><head><title>Typed</title>"
                                        "<meta http-equiv=\"refresh\" content=\"0; url=/landed\"></head></html>");
    server->answer("/landed", 200, "OK", "<html><head><title>Landed</title></head></html>");
    Startcenter* sc = showWithPage("here");
    ASSERT_NE(sc, nullptr);
    // Loaded directly and not by a click: a clicked link without a score's ending would go to the
    // desktop, as "/about" does in the test above.
    sc->webView()->load(server->url("/typed"));
    ASSERT_TRUE(QTest::qWaitFor([sc]() { return sc->webView()->title() == "Landed"; }, 20000))
        << qPrintable(sc->webView()->title());
    EXPECT_EQ(server->receivedAt("/typed").size(), 1);
    EXPECT_EQ(server->receivedAt("/landed").size(), 1);
    EXPECT_TRUE(catcher.urls.empty());
}

TEST_F(StartPage, ALostRenderProcessReloadsTheStartPage)
{
    Startcenter* sc = showWithPage("here");
    ASSERT_NE(sc, nullptr);
    ASSERT_EQ(server->receivedAt("/").size(), 1);
    // This address makes Chromium end the page's render process on purpose.
    sc->webView()->load(QUrl("chrome://kill"));
    // The test itself never asks for the start page again, so a second request can come only from
    // the program's reaction to the loss.
    ASSERT_TRUE(QTest::qWaitFor([this]() { return server->receivedAt("/").size() == 2; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([sc]() { return sc->webView()->title() == "Start"; }, 20000));
    EXPECT_TRUE(sc->webView()->isVisible());
    // The reload has to use the full address with the version, not the bare one.
    EXPECT_EQ(server->receivedAt("/").last().query.queryItemValue("version"), QString("%1.%2").arg(CANTOVIA_VERSION, revision));
}

TEST_F(StartPage, TheContextMenuOnlyInExperimentalRuns)
{
    const bool saved = enableExperimental;
    for (bool experimental : { false, true }) {
        enableExperimental = experimental;
        // A start center of the test's own is built anew in each pass, after the flag is set, so
        // each view is created under the value being tested.
        Startcenter sc(window.get());
        ASSERT_NE(sc.webView(), nullptr);
        EXPECT_EQ(sc.webView()->contextMenuPolicy(), experimental ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    }
    enableExperimental = saved;
}

}  // namespace tst_startpage
