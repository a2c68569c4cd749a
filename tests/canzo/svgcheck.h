#ifndef CV_TEST_SVGCHECK_H
#define CV_TEST_SVGCHECK_H

// Checks of written SVG documents by peers: Python's XML reader and
// xmllint with the schema of the documents the SVG device writes.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include "pagescores.h"
#include "testutil.h"

namespace CvTest {

// What Python's XML reader finds in an SVG document: the title, the viewBox
// and per drawn element its tag, class, fill and coordinates.
inline QJsonObject parseSvg(const QString& path)
{
    static const char* script = R"(
import json, sys, xml.etree.ElementTree as ET
svg = '{http://www.w3.org/2000/svg}'
root = ET.parse(sys.argv[1]).getroot()
out = {'root': root.tag, 'title': root.findtext(svg + 'title'), 'viewBox': root.get('viewBox'), 'elements': []}
for e in root:
    tag = e.tag[len(svg):]
    if tag in ('title', 'desc'):
        continue
    out['elements'].append({'tag': tag, 'class': e.get('class'), 'fill': e.get('fill') or '',
                            'coords': e.get('points') or e.get('d') or ''})
print(json.dumps(out))
)";
    return QJsonDocument::fromJson(toolOutput("/usr/bin/python3", { "-c", script, path }).toUtf8()).object();
}

// xmllint's complaints against the schema; empty when the file is valid.
inline QString schemaErrors(const QString& path)
{
    QProcess p;
    p.start("xmllint", QStringList { "--noout", "--relaxng", CvTest::dataPath("svgpage.rng"), path });
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

// The x and y numbers of a points or path data text.
inline QList<QPointF> coordinates(const QString& text)
{
    QList<QPointF> points;
    QString cleaned = text;
    cleaned.replace(QRegularExpression("[MLC]"), "");
    for (const QString& pair : cleaned.split(' ', Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(',');
        points.append(QPointF(xy.value(0).toDouble(), xy.value(1).toDouble()));
    }
    return points;
}

}  // namespace CvTest

#endif
