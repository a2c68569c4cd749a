#ifndef CV_TEST_PLUGINTEST_H
#define CV_TEST_PLUGINTEST_H

// A window whose plugin engine runs plugins written by the test, offscreen.

#include <memory>

#include <QDir>
#include <QQmlComponent>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "canzo/notescores.h"
#include "canzo/windowtest.h"

#include "undo/undo.h"

#include "plugin/qmlplugin.h"
#include "plugin/qmlpluginengine.h"

namespace CvTest {

// The warnings logged while it lives.
class WarningLog
{
public:
    WarningLog() { current() = this, previous = qInstallMessageHandler(&handler); }
    ~WarningLog() { qInstallMessageHandler(previous), current() = nullptr; }
    QStringList lines;

private:
    static WarningLog*& current()
    {
        static WarningLog* c = nullptr;
        return c;
    }
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& msg)
    {
        if (current() && type == QtWarningMsg) {
            current()->lines.append(msg);
        }
    }
    QtMessageHandler previous;
};

class PluginTest : public WindowTest
{
protected:
    void SetUp() override
    {
        // views render without OpenGL offscreen
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        WindowTest::SetUp();
    }
    // A plugin file: the root object with its members; its path.
    QString plugin(const QString& name, const QString& members, const QString& folder = "plugins")
    {
        QDir(dir.path()).mkpath(folder);
        const QString p = dir.filePath(folder + "/" + name);
        EXPECT_TRUE(writeText(p, "import QtQuick 2.0\nimport Cantovia 3.0\nCantovia {\n" + members + "\n}\n"));
        return p;
    }
    // A score of one measure: a tied pair of notes and two rests.
    Cv::MasterScore* openTiedScore()
    {
        NoteScore ns;
        ns.pitches.clear();
        QString xml = noteScoreXml(ns);
        xml.replace("</voice>",
                    "<Chord><durationType>quarter</durationType><Note><Spanner type=\"Tie\"><Tie>"
                    "</Tie><next><location><fractions>1/4</fractions></location></next></Spanner>"
                    "<pitch>60</pitch><tpc>14</tpc></Note></Chord>"
                    "<Chord><durationType>quarter</durationType><Note><Spanner type=\"Tie\"><prev><location>"
                    "<fractions>-1/4</fractions></location></prev></Spanner><pitch>60</pitch><tpc>14</tpc>"
                    "</Note></Chord><Rest><durationType>quarter</durationType></Rest>"
                    "<Rest><durationType>quarter</durationType></Rest></voice>");
        return openWritten("tied.cvcx", xml);
    }
    Cv::QmlPluginEngine* engine() { return window->getPluginEngine(); }
    // The root objects of plain plugins run so far.
    QList<Cv::QmlPlugin*> roots()
    {
        return engine()->findChildren<Cv::QmlPlugin*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QVariant rootValue(int i, const char* name) { return QQmlProperty::read(roots().at(i), name).value<QVariant>(); }
    // Evaluates a script in the scope of a new root object of the engine.
    QVariant eval(const QString& script, const QString& members = QString())
    {
        QQmlComponent c(engine());
        c.setData(("import QtQuick 2.0\nimport Cantovia 3.0\nCantovia {\n" + members + "\n}\n").toUtf8(), QUrl());
        std::unique_ptr<QObject> root(c.create());
        EXPECT_TRUE(root) << qPrintable(c.errorString());
        if (!root) {
            return QVariant();
        }
        QQmlExpression expr(engine()->rootContext(), root.get(), script);
        const QVariant v = expr.evaluate();
        EXPECT_FALSE(expr.hasError()) << qPrintable(expr.error().toString());
        return v.canConvert<QJSValue>() ? v.value<QJSValue>().toVariant() : v;
    }
    // A command on the score that adds one undo step.
    static void command(Cv::Score* score)
    {
        score->startCmd();
        score->undo(new Cv::ChangeMetaText(score, "composer", "c" + QString::number(score->undoStack()->state())));
        score->endCmd();
    }
};

}  // namespace CvTest

#endif
