// The About boxes of the Help menu: logo by theme, version with build
// number, revision, notices with their links, and the build line copied for
// problem reports.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "core/cvversion.h"
#include "dialogs/aboutboxdialog.h"
#include "dialogs/aboutmusicxmlboxdialog.h"
#include "canzo/windowtest.h"
#include "prefs/preferences.h"

namespace tst_aboutdialogs {

using namespace Cv;
using namespace CvTest;

// Opens the About boxes the way a user does, by triggering entries of the Help menu, and checks
// them while they are open. Each test passes runFromHelp a step, which gets the open box as a
// QWidget, casts it, checks its texts and clicks Ok. Control then returns from the trigger to the
// helper, which counts the boxes answered. The steps capture a local flag by reference, and the
// test reads it after the helper returns to prove that the step got past its cast.
class AboutDialogs : public WindowTest
{
protected:
    // Runs the Help menu's entry; the box handled by step.
    void runFromHelp(const QString& text, ModalScript::Step step)
    {
        QMenu* help = window->findChild<QMenu*>("Help");
        ASSERT_NE(help, nullptr);
        QAction* entry = nullptr;
        for (QAction* a : help->actions()) {
            if (a->text() == text) {
                entry = a;
            }
        }
        // An ASSERT here leaves only this helper and the calling test runs on, which is why
        // callers check their own flag afterwards.
        ASSERT_NE(entry, nullptr) << qPrintable(text);
        // The script has to exist before the trigger, since its counts are read as soon as the
        // trigger returns.
        ModalScript script({ std::move(step) });
        entry->trigger();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }
};

TEST_F(AboutDialogs, AboutBoxShowsTheBuildAndCopiesOneReportLine)
{
    const struct {
        int style;
        const char* logo;
    } themes[] = { { 0, ":/data/cantovia-logo-color.svg" }, { 1, ":/data/cantovia-logotype.svg" } };
    for (const auto& t : themes) {
        preferences.setPreference("ui/application/globalStyle", t.style);
        bool seen = false;
        // The helper compares the whole text, so the ampersand of the mnemonic and the single
        // ellipsis character must both match.
        runFromHelp(QString::fromUtf8("&About…"), [&](QWidget* w) {
            auto* box = qobject_cast<AboutBoxDialog*>(w);
            ASSERT_NE(box, nullptr) << qPrintable(w->metaObject()->className());
            seen = true;
            EXPECT_EQ(box->objectName(), "AboutBox");
            EXPECT_EQ(box->windowTitle(), "About Cantovia");
            EXPECT_EQ(box->parent(), nullptr);
            EXPECT_EQ(box->cantoLogo->property("logoFile").toString(), t.logo);
            EXPECT_FALSE(box->cantoLogo->pixmap(Qt::ReturnByValue).isNull());

            const QString version = box->versionLabel->text();
            EXPECT_TRUE(QRegularExpression(QString("^Version: %1\\.\\d+$").arg(QRegularExpression::escape(CANTOVIA_VERSION)))
                            .match(version)
                            .hasMatch())
                << qPrintable(version);
            const QString revision = box->revisionLabel->text();
            ASSERT_TRUE(revision.startsWith("Revision: "));
            const QString rev = revision.mid(10);
            // An empty revision would let the endsWith check on the copied line pass for any text.
            EXPECT_FALSE(rev.isEmpty());

            const QString notice = box->noticeLabel->text();
            EXPECT_TRUE(notice.startsWith("<span style=\"font-size:10pt;\">")) << qPrintable(notice);
            EXPECT_TRUE(notice.endsWith("</span>"));
            EXPECT_EQ(notice.count("<span"), 1);
            EXPECT_FALSE(notice.contains('\n'));
            EXPECT_TRUE(notice.contains("<br/><br/>"));  // the two paragraphs
            EXPECT_EQ(notice.count("<a href="), 2);
            // Without this property a QLabel only emits linkActivated and a click opens nothing.
            EXPECT_TRUE(box->noticeLabel->openExternalLinks());

            EXPECT_EQ(box->copyRevisionButton->toolTip(), "Copy revision number");
            EXPECT_FALSE(box->copyRevisionButton->icon().isNull());
            // Cleared so that the line copied in the previous theme's pass cannot satisfy the
            // checks.
            QGuiApplication::clipboard()->clear();
            box->copyRevisionButton->click();
            const QString line = QGuiApplication::clipboard()->text();
            EXPECT_FALSE(line.contains('\n'));
            EXPECT_TRUE(line.endsWith(rev)) << qPrintable(line);
            // Dropping the nine characters of "Version: " leaves the number with its build. The
            // \S+ demands something before the label's revision: for abc1234, "revision:
            // x-abc1234" matches and "revision: abc1234" does not.
            const QRegularExpression shape(QString("^OS: .+, Arch\\.: .+, Cantovia version \\((32|64)-bit\\): %1, revision: \\S+%2$")
                                               .arg(QRegularExpression::escape(version.mid(9)), rev));
            EXPECT_TRUE(shape.match(line).hasMatch()) << qPrintable(line);
            // The pattern accepts either word size; eight-byte pointers pin it to 64.
            if (sizeof(void*) == 8) {
                EXPECT_TRUE(line.contains("(64-bit)"));
            }
            box->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_TRUE(seen);
    }
}

TEST_F(AboutDialogs, AboutMusicXMLBoxShowsTheNoticeWithALinkPerLine)
{
    bool seen = false;
    runFromHelp(QString::fromUtf8("About &MusicXML…"), [&](QWidget* w) {
        auto* box = qobject_cast<AboutMusicXMLBoxDialog*>(w);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->objectName(), "AboutMusicXMLBox");
        EXPECT_EQ(box->windowTitle(), "About MusicXML");
        QLabel* label = box->findChild<QLabel*>("label");
        ASSERT_NE(label, nullptr);
        const QString text = label->text();
        EXPECT_TRUE(text.startsWith("<span style=\"font-size:10pt;\">"));
        // The break after the last link makes the split below yield "</span>" as a piece of its
        // own, so the last link's line still ends in "</a>".
        EXPECT_TRUE(text.endsWith("</a><br/></span>")) << qPrintable(text.right(60));
        EXPECT_TRUE(label->openExternalLinks());
        // each link on a line of its own, indented by four non-breaking spaces
        const QStringList lines = text.split("<br/>");
        int links = 0;
        for (const QString& l : lines) {
            if (l.contains("<a href=")) {
                ++links;
                EXPECT_TRUE(l.startsWith("&nbsp;&nbsp;&nbsp;&nbsp;<a href=")) << qPrintable(l);
                EXPECT_TRUE(l.endsWith("</a>")) << qPrintable(l);
            }
        }
        // Counts lines, not anchors: two links sharing a line would add only one.
        EXPECT_EQ(links, 2);
        auto* buttons = box->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(buttons, nullptr);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(seen);
    // The list includes hidden widgets, so the box must be destroyed by now, not merely closed.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_NE(w->objectName(), "AboutMusicXMLBox");
    }
}

}  // namespace tst_aboutdialogs
