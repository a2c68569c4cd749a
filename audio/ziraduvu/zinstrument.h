#ifndef ZIRADUVU_ZINSTRUMENT_H
#define ZIRADUVU_ZINSTRUMENT_H

#include <list>

#include <QString>
#include <QStringList>

class Sample;
class SfzControl;
class SfzRegion;
class Zone;
class Ziraduvu;

// A loaded SFZ instrument: its zones with their decoded samples.
class ZInstrument
{
public:
    explicit ZInstrument(Ziraduvu* z);
    ~ZInstrument();
    ZInstrument(const ZInstrument&) = delete;
    ZInstrument& operator=(const ZInstrument&) = delete;

    // Loads an .sfz file. Included and sample files are read only when they are
    // regular files inside searchFolder (by default the file's own folder).
    bool load(const QString& path, const QString& searchFolder = QString());
    bool loadFromFile(const QString& path);
    bool loadSfz(const QString& path);
    void addRegion(SfzRegion& region);
    // The decoded sample, or null (with a message) when it cannot be read.
    Sample* readSample(const QString& path) const;
    // The lines of a text file with their whitespace simplified; empty when it cannot be read.
    static QStringList readFile(const QString& path);

    const QString& name() const { return _name; }
    const QString& path() const { return _path; }
    const std::list<Zone*>& zones() const { return _zones; }
    int setcc(int ctrl) const { return _setcc[ctrl]; }
    int refCount() const { return _refCount; }
    void setRefCount(int n) { _refCount = n; }

private:
    bool readable(const QString& path) const;
    bool preprocess(const QStringList& lines, const QString& folder, QStringList& canonicalChain, bool& inComment,
                    SfzControl& control, QStringList& out) const;

    Ziraduvu* _ziraduvu;
    int _refCount = 0;
    QString _name;
    QString _path;
    QString _searchFolder;
    std::list<Zone*> _zones;
    int _setcc[128];
};

#endif
