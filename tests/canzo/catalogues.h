/*
 * Builds a .qm file for a test by writing the given text pairs to a temporary .ts file and running
 * lrelease on it.
 */
#ifndef CV_TEST_CATALOGUES_H
#define CV_TEST_CATALOGUES_H

// Translation catalogues made by the tests with lrelease.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>

#include "scorefiles.h"

namespace CvTest {

// A catalogue translating each source text of the context to its text.
inline bool makeCatalogue(const QString& qmPath, const QString& context, const QList<QPair<QString, QString>>& texts)
{
    QString ts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n<context>\n<name>"
                 + context.toHtmlEscaped() + "</name>\n";
    for (const auto& t : texts) {
        // Escaping keeps an ampersand or angle bracket in a text from breaking the XML.
        ts += "<message><source>" + t.first.toHtmlEscaped() + "</source><translation>" + t.second.toHtmlEscaped()
              + "</translation></message>\n";
    }
    ts += "</context>\n</TS>\n";
    QDir().mkpath(QFileInfo(qmPath).absolutePath());
    const QString tsPath = qmPath + ".ts";
    if (!writeText(tsPath, ts)) {
        return false;
    }
    const int status = QProcess::execute(LRELEASE_BINARY, { "-silent", tsPath, "-qm", qmPath });
    // execute() has waited for lrelease to end, so the source can go now, whether or not the run
    // succeeded.
    QFile::remove(tsPath);
    return status == 0 && QFileInfo::exists(qmPath);
}

}  // namespace CvTest

#endif
