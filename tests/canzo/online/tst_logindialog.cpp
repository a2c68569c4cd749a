// The form login dialog of the real main window, typed into as a user types,
// against the test's server.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include "cantovia.h"
#include "modalscript.h"
#include "online/logindialog.h"
#include "canzo/scorefiles.h"
#include "saveonlinetest.h"
#include "canzo/urlcatcher.h"

namespace tst_logindialog {

using namespace Cv;
using CvTest::ModalScript;

class OnlineSecretsLoginDialog : public CvTest::SaveOnlineTest
{
protected:
    LoginDialog* open()
    {
        window->showLoginDialog();
        LoginDialog* d = window->loginDialog();
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        return d;
    }
    static void type(LoginDialog* d, const QString& user, const QString& password)
    {
        d->usernameEdit->clear();
        d->passwordEdit->clear();
        QTest::keyClicks(d->usernameEdit, user);
        QTest::keyClicks(d->passwordEdit, password);
    }
    static void pressOk(LoginDialog* d) { QTest::mouseClick(d->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton); }
    // The script answers boxes over the dialog and leaves the dialog alone.
    static void leaveDialog(ModalScript& script)
    {
        script.setIgnored([](QWidget* w) { return qobject_cast<LoginDialog*>(w) != nullptr; });
    }
    QList<CvTest::LocalHttpServer::Request> logins() const { return server->receivedAt("/v2/auth/login"); }
    // Moves the pointer over the label until it is over the link, then
    // clicks there; false when no point of the label is on a link.
    static bool clickLink(QLabel* label)
    {
        QSignalSpy hovered(label, &QLabel::linkHovered);
        for (int y = 1; y < label->height(); y += 2) {
            for (int x = 1; x < label->width(); x += 2) {
                QMouseEvent move(QEvent::MouseMove, QPointF(x, y), label->mapToGlobal(QPoint(x, y)), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(label, &move);
                if (!hovered.isEmpty() && !hovered.last().at(0).toString().isEmpty()) {
                    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(x + 2, y));
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(OnlineSecretsLoginDialog, WhatIsTypedIsSentAndTheAnswerShown)
{
    LoginDialog* d = open();
    ASSERT_NE(d, nullptr);
    // blank fields are refused here
    {
        CvTest::BoxSeen box;
        ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &box) });
        leaveDialog(script);
        type(d, "   ", "secret-pw-1");
        pressOk(d);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return script.answered() == 1; }, 5000));
        EXPECT_EQ(box.title, "Login error");
        EXPECT_EQ(box.text, "Please fill in your username and password");
        EXPECT_TRUE(d->isVisible());
    }
    // a refused login keeps the dialog
    server->answer("/v2/auth/login", 401, "Unauthorized", "{\"message\":\"bad\"}");
    {
        CvTest::BoxSeen box;
        ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &box) });
        leaveDialog(script);
        type(d, " ann", "secret-pw-1");
        pressOk(d);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return script.answered() == 1; }, 5000));
        EXPECT_EQ(box.title, "Login error");
        EXPECT_EQ(box.text, "Unauthorized (bad)");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->usernameEdit->text(), " ann");
    }
    ASSERT_EQ(logins().size(), 1);
    const QUrlQuery sent(QString::fromUtf8(logins().first().body).replace('+', "%20"));
    EXPECT_EQ(sent.queryItemValue("field", QUrl::FullyDecoded), " ann");
    EXPECT_EQ(sent.queryItemValue("password", QUrl::FullyDecoded), "secret-pw-1");

    // success is told before the dialog goes, and the password goes with it
    server->answer("/v2/auth/login", 200, "OK", "{\"token\":\"access-5d1e07\",\"refresh_token\":\"refresh-c93a26\"}");
    bool visibleWhenTold = false;
    int told = 0;
    QObject::connect(d, &LoginDialog::loginSuccessful, d, [&]() {
        ++told;
        visibleWhenTold = d->isVisible();
    });
    type(d, "ann", "secret-pw-2");
    pressOk(d);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !d->isVisible(); }, 5000));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(visibleWhenTold);
    EXPECT_TRUE(d->passwordEdit->text().isEmpty());
    EXPECT_EQ(logins().size(), 2);
    // nor is it written anywhere
    QSettings().sync();
    QDirIterator files(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString f = files.next();
        EXPECT_FALSE(CvTest::readBytes(f).contains(PASSWORD)) << qPrintable(f);
    }
    // the same dialog comes back with the name as left
    window->showLoginDialog();
    EXPECT_EQ(window->loginDialog(), d);
    EXPECT_EQ(d->usernameEdit->text(), "ann");
    EXPECT_TRUE(d->passwordEdit->text().isEmpty());
}

TEST_F(OnlineSecretsLoginDialog, LinksAndGeometry)
{
    LoginDialog* d = open();
    ASSERT_NE(d, nullptr);
    const QString web = server->origin().toString();
    // a click on each link reaches the desktop's handler of web addresses
    CvTest::UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    const bool clicked = clickLink(d->createAccountLabel) && clickLink(d->forgotPasswordLabel);
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_TRUE(clicked) << "a label without a link";
    ASSERT_EQ(catcher.urls.size(), 2u);
    EXPECT_EQ(catcher.urls[0].toString(), web + "/user/register");
    EXPECT_EQ(catcher.urls[1].toString(), web + "/user/password");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->passwordEdit->echoMode(), QLineEdit::Password);

    // Cancel hides; a dialog of a later run has the size it had then
    d->resize(700, 560);
    QTest::mouseClick(d->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(logins().isEmpty());
    QSettings().sync();
    LoginDialog later(manager);
    EXPECT_EQ(later.size(), QSize(700, 560));
}

}  // namespace tst_logindialog
