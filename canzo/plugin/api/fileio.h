#ifndef CV_PLUGINAPI_FILEIO_H
#define CV_PLUGINAPI_FILEIO_H

#include <QObject>
#include <QString>

namespace Cv {
namespace PluginAPI {

// Whole text files read and written by a plugin, named by a path or a "file:" URL.
class FileIO : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)

public:
    explicit FileIO(QObject* parent = nullptr) : QObject(parent) {}

    const QString& source() const { return _source; }

    Q_INVOKABLE QString read();
    Q_INVOKABLE bool write(const QString& data);
    Q_INVOKABLE bool remove();
    Q_INVOKABLE bool exists();
    Q_INVOKABLE QString homePath();
    Q_INVOKABLE QString tempPath();
    Q_INVOKABLE int modifiedTime();

public slots:
    void setSource(const QString& source) { _source = source; }

signals:
    void error(const QString& msg);

private:
    // the source, or the local path of a "file:" URL
    QString localPath() const;

    QString _source;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
