/*
 * Gives a QML plugin script its way into the program: values, enumerations, scores, commands and a
 * log, all reached through one root object. Control comes in through the QmlPlugin overrides
 * runPlugin() and endCmd(), which do no work themselves but emit run() and scoreStateChanged() for
 * the script to handle. Work goes back out through the invokable methods, whose score and element
 * arguments and results are wrappers and not engine objects. The enumeration getters are static
 * and CONSTANT, so they depend on no plugin instance.
 */
#ifndef CV_PLUGINAPI_PLUGINAPI_H
#define CV_PLUGINAPI_PLUGINAPI_H

#include <QFile>
#include <QQmlListProperty>

#include "plugin/qmlplugin.h"

namespace Cv {
namespace PluginAPI {

// Inside this namespace Element and Score mean the plugin wrappers, not the engine classes of the
// same names in Cv. Pointers and list properties need no full definition, so declaring the classes
// is enough here.
class Element;
class Enum;
class FractionWrapper;
class Score;

// The root object of a plugin file, the QML type "Cantovia".
class PluginAPI : public QmlPlugin
{
    Q_OBJECT
    Q_PROPERTY(QString menuPath READ menuPath WRITE setMenuPath)
    Q_PROPERTY(QString filePath READ filePath)
    Q_PROPERTY(QString version READ version WRITE setVersion)
    Q_PROPERTY(QString description READ description WRITE setDescription)
    Q_PROPERTY(QString pluginType READ pluginType WRITE setPluginType)
    Q_PROPERTY(QString dockArea READ dockArea WRITE setDockArea)
    Q_PROPERTY(bool requiresScore READ requiresScore WRITE setRequiresScore)
    Q_PROPERTY(int division READ division)
    Q_PROPERTY(int canzoVersion READ canzoVersion CONSTANT)
    Q_PROPERTY(int canzoMajorVersion READ canzoMajorVersion CONSTANT)
    Q_PROPERTY(int canzoMinorVersion READ canzoMinorVersion CONSTANT)
    Q_PROPERTY(int canzoUpdateVersion READ canzoUpdateVersion CONSTANT)
    Q_PROPERTY(qreal canzoDPI READ canzoDPI)
    Q_PROPERTY(Cv::PluginAPI::Score* curScore READ curScore)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Score> scores READ scores)

    Q_PROPERTY(Cv::PluginAPI::Enum* Element READ elementTypeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* Accidental READ accidentalTypeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* Beam READ beamModeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* Placement READ placementEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* Glissando READ glissandoTypeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* LayoutBreak READ layoutBreakTypeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* Lyrics READ lyricsSyllabicEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* Direction READ directionEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* DirectionH READ directionHEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* OrnamentStyle READ ornamentStyleEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* GlissandoStyle READ glissandoStyleEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* Tid READ tidEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* Align READ alignEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* NoteType READ noteTypeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* PlayEventType READ playEventTypeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* NoteHeadType READ noteHeadTypeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* NoteHeadScheme READ noteHeadSchemeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* NoteHeadGroup READ noteHeadGroupEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* NoteValueType READ noteValueTypeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* Segment READ segmentTypeEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* Spanner READ spannerAnchorEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* SymId READ symIdEnum CONSTANT)
    Q_PROPERTY(Cv::PluginAPI::Enum* HarmonyType READ harmonyTypeEnum CONSTANT)

public:
    explicit PluginAPI(QQuickItem* parent = nullptr);

    // QML must know the types before a plugin file that uses them is loaded, so this belongs
    // before the first load; being static, it needs no plugin object.
    static void registerQmlTypes();

    void runPlugin() override { emit run(); }

    int division() const;
    static int canzoVersion();
    static int canzoMajorVersion();
    static int canzoMinorVersion();
    static int canzoUpdateVersion();
    static qreal canzoDPI() { return 360.0; }
    // The property has neither CONSTANT nor NOTIFY, so QML bindings to it are not re-evaluated
    // when another score becomes current; a script has to read it again.
    Score* curScore() const;
    QQmlListProperty<Score> scores();

    // A further enumeration needs both a getter here and a Q_PROPERTY above. The two names need
    // not match: Beam is read through beamModeEnum(), Spanner through spannerAnchorEnum().
    static Enum* elementTypeEnum();
    static Enum* accidentalTypeEnum();
    static Enum* beamModeEnum();
    static Enum* placementEnum();
    static Enum* glissandoTypeEnum();
    static Enum* layoutBreakTypeEnum();
    static Enum* lyricsSyllabicEnum();
    static Enum* directionEnum();
    static Enum* directionHEnum();
    static Enum* ornamentStyleEnum();
    static Enum* glissandoStyleEnum();
    static Enum* tidEnum();
    static Enum* alignEnum();
    static Enum* noteTypeEnum();
    static Enum* playEventTypeEnum();
    static Enum* noteHeadTypeEnum();
    static Enum* noteHeadSchemeEnum();
    static Enum* noteHeadGroupEnum();
    static Enum* noteValueTypeEnum();
    static Enum* segmentTypeEnum();
    static Enum* spannerAnchorEnum();
    static Enum* symIdEnum();
    static Enum* harmonyTypeEnum();

    // Types in invokable signatures carry their full namespace because moc records them as text
    // and the lookup uses that text.
    Q_INVOKABLE Cv::PluginAPI::Score* newScore(const QString& name, const QString& part, int measures);
    Q_INVOKABLE Cv::PluginAPI::Element* newElement(int type);
    Q_INVOKABLE void removeElement(Cv::PluginAPI::Element* wrapped);
    Q_INVOKABLE void cmd(const QString& name);
    Q_INVOKABLE QObject* newQProcess() { return nullptr; }
    Q_INVOKABLE bool writeScore(Cv::PluginAPI::Score* s, const QString& name, const QString& ext);
    Q_INVOKABLE Cv::PluginAPI::Score* readScore(const QString& name, bool noninteractive = false);
    Q_INVOKABLE void closeScore(Cv::PluginAPI::Score* s);
    Q_INVOKABLE void log(const QString& text);
    Q_INVOKABLE void logn(const QString& text);
    Q_INVOKABLE void log2(const QString& t1, const QString& t2);
    Q_INVOKABLE void openLog(const QString& name);
    Q_INVOKABLE void closeLog();
    // ScoreElement::set() accepts only such a wrapper for a fraction property and warns about
    // other values, so a script writes a time as fraction(1, 4) and not as 0.25.
    Q_INVOKABLE Cv::PluginAPI::FractionWrapper* fraction(int numerator, int denominator) const;

public slots:
    // Forwards the map unaltered. If a script edits a score while the engine reports a running
    // change handler, Score::startCmd() does not begin a new command but makes sure that the undo
    // stack is open.
    void endCmd(const QMap<QString, QVariant>& changes) override { emit scoreStateChanged(changes); }

signals:
    void run();
    void scoreStateChanged(const QMap<QString, QVariant>& state);

private:
    // Held by value, so a log that is still open is closed when the plugin object is destroyed.
    QFile logFile;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
