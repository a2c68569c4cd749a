#ifndef CV_TEST_RESOURCETEST_H
#define CV_TEST_RESOURCETEST_H

// The main window with the resource repository and the update feed on a
// TLS server of the test's own on 127.0.0.1, a network hook that fails the
// test when another host was asked, an extensions folder of its own, and
// helpers that write the repository's lists and packages.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTest>

#include "canzo/catalogues.h"
#include "canzo/localhttpserver.h"
#include "canzo/windowtest.h"
#include "file/cvzipwriter.h"
#include "localonlynetwork.h"
#include "prefs/preferences.h"
#include "canzo/scorefiles.h"
#include "testcertificates.h"

namespace CvTest {

inline QString sha1Hex(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

// A zip archive of the given entries (a name ending with "/" is a folder),
// written with the project's writer.
inline QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>>& entries, const QString& scratch)
{
    {
        Cv::CvZipWriter zip(scratch);
        for (const auto& e : entries) {
            if (e.first.endsWith('/')) {
                zip.addDirectory(e.first);
            } else {
                zip.addFile(e.first, e.second);
            }
        }
        zip.close();
    }
    QFile f(scratch);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.close();
    QFile::remove(scratch);
    return bytes;
}

// The bytes of a catalogue made with lrelease; empty when it failed.
inline QByteArray catalogue(const QString& scratch, const QString& context, const QList<QPair<QString, QString>>& texts)
{
    if (!makeCatalogue(scratch, context, texts)) {
        return QByteArray();
    }
    const QByteArray qm = readBytes(scratch);
    QFile::remove(scratch);
    return qm;
}

// An extension package holding its metadata and the given entries.
inline QByteArray extensionPackage(const QString& id, const QString& version,
                                   std::vector<std::pair<QString, QByteArray>> entries, const QString& scratch)
{
    entries.insert(entries.begin(),
                   { "metadata.json", QString("{ \"id\": \"%1\", \"version\": \"%2\" }").arg(id, version).toUtf8() });
    return zipOf(entries, scratch);
}

// A list document: the entries plus the two members that are not entries.
inline QByteArray listDocument(const QJsonObject& entries)
{
    QJsonObject o = entries;
    o.insert("type", "list");
    o.insert("version", "3.6");
    return QJsonDocument(o).toJson();
}

inline QJsonObject extensionEntry(const QString& name, const QString& version, const QString& fileName,
                                  const QByteArray& package)
{
    return QJsonObject { { "name", name }, { "version", version }, { "file_name", fileName },
                         { "file_size", package.size() }, { "hash", sha1Hex(package) } };
}

// The repository and the feed on a TLS server of the test's own, for as
// long as it lives; any other host asked meanwhile is kept.
class LocalRepository
{
public:
    LocalRepository()
    {
        const TestCertificates& certificates = TestCertificates::instance();
        EXPECT_TRUE(certificates.isValid()) << qPrintable(certificates.error());
        _network = LocalOnlyNetwork::install();
        server = std::make_unique<LocalHttpServer>(certificates.server(), certificates.serverKey());
        EXPECT_TRUE(server->isListening());
        qputenv("CANTOVIA_TEST_CA_FILE", certificates.caFile().toLocal8Bit());
        qputenv("CANTOVIA_TEST_RESOURCE_SERVER", server->origin().toEncoded());
        qputenv("CANTOVIA_TEST_UPDATE_SERVER", server->origin().toEncoded());
    }
    ~LocalRepository()
    {
        LocalOnlyNetwork::uninstall();
        for (const char* v : { "CANTOVIA_TEST_CA_FILE", "CANTOVIA_TEST_RESOURCE_SERVER", "CANTOVIA_TEST_UPDATE_SERVER" }) {
            qunsetenv(v);
        }
    }
    QStringList foreignHosts() const { return _network->foreignHosts(); }

    void serveExtensions(const QJsonObject& entries) { serveList("extensions", listDocument(entries)); }
    void serveLanguages(const QJsonObject& entries) { serveList("languages", listDocument(entries)); }
    void serveList(const QString& kind, const QByteArray& document)
    {
        server->answer("/3.6/" + kind + "/details.json", 200, "OK", document);
    }
    void servePackage(const QString& kind, const QString& fileName, const QByteArray& package)
    {
        server->answer("/3.6/" + kind + "/" + fileName, 200, "OK", package);
    }

    std::unique_ptr<LocalHttpServer> server;

private:
    LocalOnlyNetwork* _network = nullptr;
};

// Each row's text of column, "" for an empty row.
inline QStringList column(QTableWidget* t, int c)
{
    QStringList texts;
    for (int r = 0; r < t->rowCount(); ++r) {
        QTableWidgetItem* item = t->item(r, c);
        texts.append(item ? item->text() : QString());
    }
    return texts;
}

inline QPushButton* cellButton(QTableWidget* t, int row, int c)
{
    return qobject_cast<QPushButton*>(t->indexWidget(t->model()->index(row, c)));
}

// The row whose column 0 reads text, -1 when none.
inline int rowOf(QTableWidget* t, const QString& text)
{
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->item(r, 0) && t->item(r, 0)->text() == text) {
            return r;
        }
    }
    return -1;
}

// The modal widgets that wait on their own (the download's progress, the
// boxes asking to wait while a package is unpacked) are left alone.
inline bool waitsOnItsOwn(QWidget* w)
{
    if (w->inherits("QProgressDialog")) {
        return true;
    }
    auto box = qobject_cast<QMessageBox*>(w);
    return box && box->buttons().isEmpty();
}

class ResourceTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QDir(dir.path()).mkpath("extensions");
        Cv::preferences.setPreference("application/paths/myExtensions", path("extensions"));
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        Cv::preferences.setPreference("application/paths/myExtensions", QVariant());
        EXPECT_TRUE(repo.foreignHosts().isEmpty()) << "asked: " << qPrintable(repo.foreignHosts().join(' '));
    }

    LocalRepository repo;
};

}  // namespace CvTest

#endif
