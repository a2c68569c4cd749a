// The interface language: catalogues made with lrelease by the tests, the
// languages file and the web pages the Help menu opens, caught by a URL
// handler.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTranslator>
#include <QUrlQuery>

#include "apprun.h"
#include "catalogues.h"
#include "core/cvversion.h"
#include "translations.h"
#include "windowtest.h"
#include "urlcatcher.h"

namespace tst_languages {

using namespace Cv;

using CvTest::makeCatalogue;

bool makeGreeting(const QString& qmPath, const QString& text)
{
    return makeCatalogue(qmPath, "Greeting", { { "Hello", text } });
}

QString hello()
{
    return QCoreApplication::translate("Greeting", "Hello");
}

class Translations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _savedShare = canzoGlobalShare;
        _savedData = dataPath;
        _savedLocale = QLocale();
        canzoGlobalShare = dir.filePath("share") + "/";
        dataPath = dir.filePath("data");
    }
    void TearDown() override
    {
        removeTranslations();
        QLocale::setDefault(_savedLocale);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        canzoGlobalShare = _savedShare;
        dataPath = _savedData;
    }
    QString shipped(const QString& name) const { return dir.filePath("share/locale/" + name); }
    QString downloaded(const QString& name) const { return dir.filePath("data/locale/" + name); }
    static void setModified(const QString& path, const QDateTime& time)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }

    QTemporaryDir dir;
    QString _savedShare;
    QString _savedData;
    QLocale _savedLocale;
};

TEST_F(Translations, TheLanguageCatalogueServesItsCountries)
{
    ASSERT_TRUE(makeGreeting(shipped("canzo_de.qm"), "Hallo"));
    setCanzoLocale("de_AT");
    EXPECT_EQ(hello(), "Hallo");
    EXPECT_EQ(QLocale().name(), "de_AT");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);

    // a right-to-left language mirrors the interface, with no catalogue at all
    setCanzoLocale("ar");
    EXPECT_EQ(hello(), "Hello");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
}

TEST_F(Translations, ADownloadedCatalogueIsUsedOnlyWhenNewer)
{
    const QDateTime shippedTime = QDateTime::currentDateTime().addDays(-10);
    const struct {
        QString locale;
        int downloadedAgeDays;
        QString expected;
    } cases[] = {
        { "de", 1, "Hallo (neu)" },
        { "de_AT", 1, "Hallo (neu)" },
        { "de", 20, "Hallo" },
        { "de_AT", 20, "Hallo" },
    };
    ASSERT_TRUE(makeGreeting(shipped("canzo_de.qm"), "Hallo"));
    setModified(shipped("canzo_de.qm"), shippedTime);
    ASSERT_TRUE(makeGreeting(downloaded("canzo_de.qm"), "Hallo (neu)"));
    for (const auto& c : cases) {
        setModified(downloaded("canzo_de.qm"), QDateTime::currentDateTime().addDays(-c.downloadedAgeDays));
        setCanzoLocale(c.locale);
        EXPECT_EQ(hello(), c.expected) << qPrintable(c.locale) << c.downloadedAgeDays;
    }
}

TEST_F(Translations, ASecondCallReplacesTheFirstCallsTranslators)
{
    ASSERT_TRUE(makeGreeting(shipped("canzo_de.qm"), "Hallo"));
    ASSERT_TRUE(makeCatalogue(shipped("instruments_de.qm"), "Instrument", { { "Flute", "Flöte" } }));
    ASSERT_TRUE(makeGreeting(shipped("canzo_fr.qm"), "Bonjour"));

    setCanzoLocale("de");
    // the two catalogues and Qt's own
    ASSERT_EQ(translatorList.size(), 3);
    EXPECT_EQ(QCoreApplication::translate("Instrument", "Flute"), QString::fromUtf8("Flöte"));
    QList<QPointer<QTranslator>> first;
    for (QTranslator* t : translatorList) {
        first.append(t);
    }

    setCanzoLocale("fr");
    EXPECT_EQ(translatorList.size(), 2);
    EXPECT_EQ(hello(), "Bonjour");
    EXPECT_EQ(QCoreApplication::translate("Instrument", "Flute"), "Flute");
    for (const QPointer<QTranslator>& t : first) {
        EXPECT_TRUE(t.isNull());
    }
}

// "System" with the desktop locale en_AU, in a real start of the program:
// the British catalogue translates a start-up message.
TEST(TranslationsAtStart, SystemInAustraliaTakesTheBritishCatalogue)
{
    CvTest::AppHome home;
    home.returningUser();
    home.writeSetting("ui/application/language", "System");
    // without a splash screen the start-up steps go to the log
    home.writeSetting("ui/application/startup/showSplashScreen", false);
    ASSERT_TRUE(makeCatalogue(home.dataFolder() + "/locale/canzo_en_GB.qm", "Cv::Cantovia",
                              { { QString::fromUtf8("Initializing main window…"),
                                  QString::fromUtf8("Initialising main window…") } }));
    const QByteArray savedLocale = qgetenv("LC_ALL");
    qputenv("LC_ALL", "en_AU.UTF-8");
    QProcess p;
    home.start(p, { "-s" });
    if (savedLocale.isNull()) {
        qunsetenv("LC_ALL");
    } else {
        qputenv("LC_ALL", savedLocale);
    }
    ASSERT_TRUE(p.waitForStarted());
    QElapsedTimer t;
    t.start();
    QString err;
    const QString restoring = QString::fromUtf8("Restoring session…");
    while (t.elapsed() < 30000 && !err.contains(restoring) && p.state() == QProcess::Running) {
        p.waitForReadyRead(50);
        err += QString::fromUtf8(p.readAllStandardError());
    }
    p.kill();
    p.waitForFinished();
    EXPECT_TRUE(err.contains(QString::fromUtf8("Initialising main window…"))) << qPrintable(err);
}

using CvTest::UrlCatcher;

class HelpLinks : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        CvTest::WindowTest::SetUp();
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        window->setRevision("abc1234");
        ASSERT_TRUE(CvTest::writeText(
            path("languages.xml"),
            "<?xml version=\"1.0\"?>\n<languages>\n"
            "<language code=\"de\" name=\"Deutsch\" handbook=\"https://handbook.example/de?x=1\"/>\n"
            "<other code=\"fr\" handbook=\"https://handbook.example/other\"/>\n"
            "<language code=\"pt_BR\" name=\"Português\"/>\n"
            "<language code=\"pt\" name=\"Português\" handbook=\"https://handbook.example/pt?x=1\"/>\n"
            "<language code=\"nl\" name=\"Nederlands\"/>\n"
            "</languages>\n"));
        ASSERT_TRUE(window->readLanguages(path("languages.xml")));
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("https");
        CvTest::WindowTest::TearDown();
    }
    // The one address a call opened.
    QUrl opened(const std::function<void()>& call)
    {
        catcher.urls.clear();
        call();
        EXPECT_EQ(catcher.urls.size(), 1u);
        return catcher.urls.empty() ? QUrl() : catcher.urls.front();
    }

    UrlCatcher catcher;
};

TEST_F(HelpLinks, TheLanguageListKeepsFileOrderAfterSystem)
{
    QStringList codes;
    for (const LanguageItem& item : window->languages()) {
        codes << item.code;
    }
    EXPECT_EQ(codes, QStringList({ "system", "de", "pt_BR", "pt", "nl" }));
    EXPECT_TRUE(window->languages()[0].handbook.isNull());
    EXPECT_TRUE(window->languages()[2].handbook.isNull());
}

TEST_F(HelpLinks, TheHandbookOfTheLanguageOrTheFallbackPage)
{
    const QString utm = "utm_source=desktop&utm_medium=menu&utm_content=abc1234&utm_campaign=Cantovia3.6.2";
    const struct {
        QString language;
        QString expected;
    } cases[] = {
        { "de", "https://handbook.example/de?x=1&" + utm },
        // no handbook of its own: the two-letter code's
        { "pt_BR", "https://handbook.example/pt?x=1&" + utm },
        { "de_CH", "https://handbook.example/de?x=1&" + utm },
        // listed without a handbook, or not listed: the fallback page
        { "nl", "https://cantovia.org/redirect/help?tag=handbook&locale=nl&" + utm },
        { "xx_YY", "https://cantovia.org/redirect/help?tag=handbook&locale=xx_YY&" + utm },
        { "fr", "https://cantovia.org/redirect/help?tag=handbook&locale=fr&" + utm },
    };
    for (const auto& c : cases) {
        preferences.setPreference("ui/application/language", c.language);
        EXPECT_EQ(opened([this]() { window->helpBrowser1(); }).toString(), c.expected) << qPrintable(c.language);
    }
}

TEST_F(HelpLinks, QuestionBugReportAndFeedbackPages)
{
    preferences.setPreference("ui/application/language", QString("de"));
    EXPECT_EQ(opened([this]() { window->askForHelp(); }).toString(),
              "https://cantovia.org/redirect/post/question?locale=de");

    const QUrl bug = opened([this]() { window->reportBug("panel"); });
    EXPECT_EQ(bug.host(), "cantovia.org");
    EXPECT_EQ(bug.path(), "/redirect/post/bug-report");
    const QUrlQuery query(bug);
    EXPECT_EQ(query.queryItemValue("sha"), "abc1234");
    EXPECT_EQ(query.queryItemValue("utm_content"), "abc1234");
    EXPECT_EQ(query.queryItemValue("utm_medium"), "panel");
    EXPECT_EQ(query.queryItemValue("locale"), "de");
    EXPECT_EQ(query.queryItemValue("utm_campaign"), QString("Cantovia") + CANTOVIA_VERSION);

    const QUrl feedback = opened([this]() { window->leaveFeedback("menu"); });
    EXPECT_EQ(feedback.path(), "/content/editor-feedback");
    EXPECT_EQ(feedback.query(), "utm_source=desktop&utm_medium=menu&utm_content=abc1234&utm_campaign=Cantovia3.6.2");

    // the code in use follows the system for "system" in any case
    preferences.setPreference("ui/application/language", QString("SYSTEM"));
    EXPECT_EQ(window->getLocaleISOCode(), QLocale::system().name());
}

class LanguagesFile : public CvTest::WindowTest
{
};

TEST_F(LanguagesFile, AMalformedFileIsReportedOnce)
{
    ASSERT_TRUE(CvTest::writeText(path("bad.xml"), "<languages><language code=\"de\"></languages>"));
    CvTest::BoxSeen seen;
    CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &seen) });
    EXPECT_FALSE(window->readLanguages(path("bad.xml")));
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(seen.title, "Load Languages Failed:");
    EXPECT_TRUE(seen.text.startsWith("Error reading language file " + path("bad.xml") + " at line 1 column "))
        << qPrintable(seen.text);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);
    ASSERT_EQ(window->languages().size(), 1);
    EXPECT_EQ(window->languages()[0].code, "system");
}

}  // namespace tst_languages

