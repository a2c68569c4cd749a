/*
 * Provides the root object that plugins script against: type registration, enumerations, score and
 * element operations, and a log file. Types must be registered before the QML engine loads a
 * plugin that uses them. Scores and elements leave as wrappers marked with an ownership, and
 * removeElement relies on that mark later. The enumerations are built once per process and shared
 * by all plugin objects, while the log file belongs to the single plugin object.
 */
#include "plugin/api/pluginapi.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQml>

#include "plugin/api/channel.h"
#include "plugin/api/chord.h"
#include "plugin/api/cursor.h"
#include "plugin/api/cvprocess.h"
#include "plugin/api/cvstyle.h"
#include "plugin/api/enum.h"
#include "plugin/api/excerpt.h"
#include "plugin/api/fileio.h"
#include "plugin/api/fractionwrapper.h"
#include "plugin/api/instrument.h"
#include "plugin/api/measure.h"
#include "plugin/api/note.h"
#include "plugin/api/page.h"
#include "plugin/api/part.h"
#include "plugin/api/playevent.h"
#include "plugin/api/qmllistaccess.h"
#include "plugin/api/score.h"
#include "plugin/api/scoreview.h"
#include "plugin/api/segment.h"
#include "plugin/api/selection.h"
#include "plugin/api/staff.h"
#include "plugin/api/stringdata.h"
#include "plugin/api/tie.h"
#include "plugin/api/tuplet.h"
#include "plugin/api/wrap.h"
#include "shortcut.h"

#include "libcanzo/notes/accidental.h"
#include "libcanzo/notes/beam.h"
#include "libcanzo/core/canzo.h"
#include "libcanzo/core/cantoviacore.h"
#include "libcanzo/spanners/glissando.h"
#include "libcanzo/text/harmony.h"
#include "libcanzo/instruments/instrumenttemplate.h"
#include "libcanzo/marks/layoutbreak.h"
#include "libcanzo/text/lyrics.h"
#include "libcanzo/notes/notehead.h"
#include "libcanzo/notes/notetype.h"
#include "libcanzo/spanners/spanner.h"
#include "libcanzo/symbols/sym.h"
#include "libcanzo/text/textstyle.h"
#include "libcanzo/core/utils.h"

namespace Cv {
namespace PluginAPI {

PluginAPI::PluginAPI(QQuickItem* parent) : QmlPlugin(parent)
{
    setRequiresScore(true);
}

void PluginAPI::registerQmlTypes()
{
    // The flag is shared by the whole process, so a second call registers nothing.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Scripts see this class under the name QProcess.
    qmlRegisterType<CvProcess>("Cantovia", 3, 0, "QProcess");
    qmlRegisterUncreatableMetaObject(CVQE_Tid::staticMetaObject, "Cantovia", 3, 0, "Cv",
                                     "You can't create an enumeration");
    // -1 is Qt's sign for a failed registration. It is checked for this type alone, the one a
    // plugin uses as its root.
    if (qmlRegisterType<PluginAPI>("Cantovia", 3, 0, "Cantovia") == -1) {
        qWarning("qmlRegisterType failed: Cantovia");
    }
    qmlRegisterUncreatableType<Enum>("Cantovia", 3, 0, "CantoviaEnum", "Cannot create an enumeration");
    // Anonymous types can be received by a script from properties and calls, but it can neither
    // name nor create them. Without the registration QML would not know the types behind those
    // values.
    qmlRegisterAnonymousType<ScoreElement>("Cantovia", 3);
    qmlRegisterAnonymousType<Score>("Cantovia", 3);
    qmlRegisterAnonymousType<Element>("Cantovia", 3);
    qmlRegisterAnonymousType<Chord>("Cantovia", 3);
    qmlRegisterAnonymousType<Note>("Cantovia", 3);
    qmlRegisterAnonymousType<Segment>("Cantovia", 3);
    qmlRegisterAnonymousType<Measure>("Cantovia", 3);
    qmlRegisterAnonymousType<Tie>("Cantovia", 3);
    qmlRegisterAnonymousType<DurationElement>("Cantovia", 3);
    qmlRegisterAnonymousType<ChordRest>("Cantovia", 3);
    qmlRegisterAnonymousType<Tuplet>("Cantovia", 3);
    qmlRegisterAnonymousType<Page>("Cantovia", 3);
    qmlRegisterAnonymousType<Staff>("Cantovia", 3);
    qmlRegisterAnonymousType<Part>("Cantovia", 3);
    qmlRegisterAnonymousType<Instrument>("Cantovia", 3);
    qmlRegisterAnonymousType<Channel>("Cantovia", 3);
    qmlRegisterAnonymousType<StringData>("Cantovia", 3);
    qmlRegisterAnonymousType<Excerpt>("Cantovia", 3);
    // A script can create these by name. A PlayEvent made this way comes from the default
    // constructor and so holds its own event.
    qmlRegisterType<PlayEvent>("Cantovia", 3, 0, "PlayEvent");
    qmlRegisterType<ScoreView>("Cantovia", 3, 0, "ScoreView");
    qmlRegisterType<Cursor>("Cantovia", 3, 0, "Cursor");
    // Lives in a module of its own, so a plugin needs a separate import of FileIO to use it.
    qmlRegisterType<FileIO>("FileIO", 3, 0, "FileIO");
    qmlRegisterAnonymousType<Selection>("Cantovia", 3);
    qmlRegisterAnonymousType<CvStyle>("Cantovia", 3);
    qmlRegisterAnonymousType<FractionWrapper>("Cantovia", 3);
    // Makes the pointer type known under its unqualified name too, for lookups that go by the
    // type's name.
    qRegisterMetaType<FractionWrapper*>("FractionWrapper*");
}

int PluginAPI::division() const
{
    return Canzo::division;
}

int PluginAPI::canzoVersion()
{
    return Cv::version();
}

int PluginAPI::canzoMajorVersion()
{
    return Cv::majorVersion();
}

int PluginAPI::canzoMinorVersion()
{
    return Cv::minorVersion();
}

int PluginAPI::canzoUpdateVersion()
{
    return Cv::updateVersion();
}

// The score is marked as score-owned: the plugin gets a view of it, not the score to keep.
Score* PluginAPI::curScore() const
{
    return wrap<Score>(cvCore->currentScore(), Ownership::SCORE_OWNED);
}

// Serves as a template argument of the list in scores(), which is why it is a plain function. The
// cast hands wrap the base class pointer, as curScore() does.
static Score* wrapMasterScore(MasterScore* s)
{
    return wrap<Score>(static_cast<Cv::Score*>(s), Ownership::SCORE_OWNED);
}

QQmlListProperty<Score> PluginAPI::scores()
{
    // The address of the core's own list is passed, not a copy of the list.
    return QmlListAccess<Score, QList<MasterScore*>, &wrapMasterScore>::list(this, &cvCore->scores());
}

//---------------------------------------------------------
//   enumerations, made on first use and kept
//---------------------------------------------------------

namespace {
// Takes names and values from Qt's meta-object data, so E has to be declared to Qt with Q_ENUM or
// Q_ENUM_NS. An enumerator added to such a type shows up for scripts without a change here.
template <class E>
Enum* enumOfMeta()
{
    return new Enum(QMetaEnum::fromType<E>());
}

// Turns an enumerator into a name and a number. The explicit int() is needed for scoped
// enumerations, which do not convert by themselves.
template <class E>
std::pair<const char*, int> enumKey(const char* name, E value)
{
    return { name, int(value) };
}
}  // namespace

// Defines a getter that runs make on its first call and returns the same object from then on. The
// static local is set up once even when threads race for it, and the object is kept until the
// process ends. The commas in a key list do not split the macro argument, because they stand
// inside the parentheses of Enum( ); braces alone would not protect them.
#define CV_PLUGIN_ENUM(getter, make)   \
    Enum* PluginAPI::getter()          \
    {                                  \
        static Enum* const e = (make); \
        return e;                      \
    }

static Enum* makeElementTypeEnum()
{
    // Indexed by the numeric value of ElementType, so the included names must follow the order of
    // the enumeration and reach up to MAXTYPE.
    static const char* const names[] = {
#include "elementtypenames.inc"
    };
    // the plugin interface spells these kinds its own way
    static const struct {
        ElementType type;
        const char* name;
    } pluginNames[] = {
        { ElementType::KEY_SIG, "KEYSIG" },         { ElementType::TIME_SIG, "TIMESIG" },
        { ElementType::NOTE_HEAD, "NOTEHEAD" },     { ElementType::CHORD_LINE, "CHORDLINE" },
        { ElementType::STAFF_TYPE_CHANGE, "STAFFTYPE_CHANGE" },
    };
    Enum* e = new Enum();
    // MAXTYPE itself is included, so scripts can see the end of the range, although newElement
    // refuses it as a type.
    for (int i = 0; i <= int(ElementType::MAXTYPE); ++i) {
        const char* name = names[i];
        for (const auto& p : pluginNames) {
            // A match replaces the engine's name and keeps the number: the value of KEY_SIG is
            // entered as KEYSIG only, not under both names.
            if (int(p.type) == i) {
                name = p.name;
            }
        }
        e->insert(QString::fromLatin1(name), i);
    }
    return e;
}

static Enum* makeNoteHeadGroupEnum()
{
    // The position of a name is its value, so the order must be that of NoteHead::Group. A new
    // group needs its name at the same place in this list.
    static const char* const names[] = {
        "HEAD_NORMAL", "HEAD_CROSS", "HEAD_PLUS", "HEAD_XCIRCLE", "HEAD_WITHX", "HEAD_TRIANGLE_UP",
        "HEAD_TRIANGLE_DOWN", "HEAD_SLASHED1", "HEAD_SLASHED2", "HEAD_DIAMOND", "HEAD_DIAMOND_OLD", "HEAD_CIRCLED",
        "HEAD_CIRCLED_LARGE", "HEAD_LARGE_ARROW", "HEAD_BREVIS_ALT", "HEAD_SLASH", "HEAD_SOL", "HEAD_LA", "HEAD_FA",
        "HEAD_MI", "HEAD_DO", "HEAD_RE", "HEAD_TI", "HEAD_DO_WALKER", "HEAD_RE_WALKER", "HEAD_TI_WALKER",
        "HEAD_DO_FUNK", "HEAD_RE_FUNK", "HEAD_TI_FUNK", "HEAD_DO_NAME", "HEAD_RE_NAME", "HEAD_MI_NAME",
        "HEAD_FA_NAME", "HEAD_SOL_NAME", "HEAD_LA_NAME", "HEAD_TI_NAME", "HEAD_SI_NAME", "HEAD_A_SHARP", "HEAD_A",
        "HEAD_A_FLAT", "HEAD_B_SHARP", "HEAD_B", "HEAD_B_FLAT", "HEAD_C_SHARP", "HEAD_C", "HEAD_C_FLAT",
        "HEAD_D_SHARP", "HEAD_D", "HEAD_D_FLAT", "HEAD_E_SHARP", "HEAD_E", "HEAD_E_FLAT", "HEAD_F_SHARP", "HEAD_F",
        "HEAD_F_FLAT", "HEAD_G_SHARP", "HEAD_G", "HEAD_G_FLAT", "HEAD_H", "HEAD_H_SHARP", "HEAD_CUSTOM",
        "HEAD_GROUPS",
    };
    // HEAD_GROUPS is the last name and sits at its own index, hence the + 1. The check stops the
    // build when a name is missing or left over, but it sees only the count: two swapped names
    // would still compile and give scripts the wrong heads.
    static_assert(sizeof(names) / sizeof(names[0]) == int(NoteHead::Group::HEAD_GROUPS) + 1,
                  "one name for each group");
    Enum* e = new Enum();
    for (int i = 0; i <= int(NoteHead::Group::HEAD_GROUPS); ++i) {
        e->insert(QString::fromLatin1(names[i]), i);
    }
    // Stands outside the run from 0 to HEAD_GROUPS, so it is entered with its own value.
    e->insert("HEAD_INVALID", int(NoteHead::Group::HEAD_INVALID));
    return e;
}

static Enum* makeSymIdEnum()
{
    Enum* e = new Enum();
    // Stops before lastSym, which is an end mark and not a symbol; its name is added by hand after
    // the loop.
    for (int i = 0; i < int(SymId::lastSym); ++i) {
        e->insert(QString::fromLatin1(Sym::symNames[i]), i);
    }
    e->insert("lastSym", int(SymId::lastSym));
    return e;
}

// The getters below come in two kinds. Those made with enumOfMeta follow the engine's enumeration
// by themselves, while those with a written key list show only what is listed, so a new enumerator
// must be added by hand. The quoted names are what plugins use, so renaming one breaks existing
// scripts even if the engine's enumerator stays.
CV_PLUGIN_ENUM(elementTypeEnum, makeElementTypeEnum())
CV_PLUGIN_ENUM(accidentalTypeEnum, enumOfMeta<Cv::AccidentalType>())
CV_PLUGIN_ENUM(beamModeEnum, enumOfMeta<Cv::Beam::Mode>())
CV_PLUGIN_ENUM(
    placementEnum, new Enum({ enumKey("ABOVE", Cv::Placement::ABOVE), enumKey("BELOW", Cv::Placement::BELOW) }))
CV_PLUGIN_ENUM(glissandoTypeEnum, new Enum({ enumKey("STRAIGHT", Cv::GlissandoType::STRAIGHT),
                                            enumKey("WAVY", Cv::GlissandoType::WAVY) }))
CV_PLUGIN_ENUM(layoutBreakTypeEnum, enumOfMeta<Cv::LayoutBreak::Type>())
CV_PLUGIN_ENUM(lyricsSyllabicEnum,
    new Enum({ enumKey("SINGLE", Cv::Lyrics::Syllabic::SINGLE), enumKey("BEGIN", Cv::Lyrics::Syllabic::BEGIN),
        enumKey("END", Cv::Lyrics::Syllabic::END), enumKey("MIDDLE", Cv::Lyrics::Syllabic::MIDDLE) }))
CV_PLUGIN_ENUM(directionEnum, new Enum({ enumKey("AUTO", Cv::Direction::AUTO), enumKey("UP", Cv::Direction::UP),
                                         enumKey("DOWN", Cv::Direction::DOWN) }))
CV_PLUGIN_ENUM(directionHEnum, enumOfMeta<Canzo::DirectionH>())
CV_PLUGIN_ENUM(ornamentStyleEnum, enumOfMeta<Canzo::OrnamentStyle>())
CV_PLUGIN_ENUM(glissandoStyleEnum,
               new Enum({ enumKey("CHROMATIC", Glissando::Style::CHROMATIC),
                          enumKey("WHITE_KEYS", Glissando::Style::WHITE_KEYS),
                          enumKey("BLACK_KEYS", Glissando::Style::BLACK_KEYS),
                          enumKey("DIATONIC", Glissando::Style::DIATONIC),
                          enumKey("PORTAMENTO", Glissando::Style::PORTAMENTO) }))
CV_PLUGIN_ENUM(tidEnum, enumOfMeta<Cv::Tid>())
CV_PLUGIN_ENUM(alignEnum,
               new Enum({ enumKey("LEFT", Cv::Align::LEFT), enumKey("RIGHT", Cv::Align::RIGHT),
                          enumKey("HCENTER", Cv::Align::HCENTER), enumKey("TOP", Cv::Align::TOP),
                          enumKey("BOTTOM", Cv::Align::BOTTOM), enumKey("VCENTER", Cv::Align::VCENTER),
                          enumKey("BASELINE", Cv::Align::BASELINE), enumKey("CENTER", Cv::Align::CENTER),
                          enumKey("HMASK", Cv::Align::HMASK), enumKey("VMASK", Cv::Align::VMASK) }))
CV_PLUGIN_ENUM(noteTypeEnum,
               new Enum({ enumKey("NORMAL", Cv::NoteType::NORMAL), enumKey("ACCIACCATURA", Cv::NoteType::ACCIACCATURA),
                          enumKey("APPOGGIATURA", Cv::NoteType::APPOGGIATURA), enumKey("GRACE4", Cv::NoteType::GRACE4),
                          enumKey("GRACE16", Cv::NoteType::GRACE16), enumKey("GRACE32", Cv::NoteType::GRACE32),
                          enumKey("GRACE8_AFTER", Cv::NoteType::GRACE8_AFTER),
                          enumKey("GRACE16_AFTER", Cv::NoteType::GRACE16_AFTER),
                          enumKey("GRACE32_AFTER", Cv::NoteType::GRACE32_AFTER),
                          enumKey("INVALID", Cv::NoteType::INVALID) }))
CV_PLUGIN_ENUM(playEventTypeEnum,
               new Enum({ enumKey("Auto", Cv::PlayEventType::Auto), enumKey("User", Cv::PlayEventType::User) }))
CV_PLUGIN_ENUM(noteHeadTypeEnum,
    new Enum({ enumKey("HEAD_AUTO", NoteHead::Type::HEAD_AUTO), enumKey("HEAD_WHOLE", NoteHead::Type::HEAD_WHOLE),
        enumKey("HEAD_HALF", NoteHead::Type::HEAD_HALF), enumKey("HEAD_QUARTER", NoteHead::Type::HEAD_QUARTER),
        enumKey("HEAD_BREVIS", NoteHead::Type::HEAD_BREVIS), enumKey("HEAD_TYPES", NoteHead::Type::HEAD_TYPES) }))
CV_PLUGIN_ENUM(noteHeadSchemeEnum,
               new Enum({ enumKey("HEAD_AUTO", NoteHead::Scheme::HEAD_AUTO),
                          enumKey("HEAD_NORMAL", NoteHead::Scheme::HEAD_NORMAL),
                          enumKey("HEAD_PITCHNAME", NoteHead::Scheme::HEAD_PITCHNAME),
                          enumKey("HEAD_PITCHNAME_GERMAN", NoteHead::Scheme::HEAD_PITCHNAME_GERMAN),
                          enumKey("HEAD_SOLFEGE", NoteHead::Scheme::HEAD_SOLFEGE),
                          enumKey("HEAD_SOLFEGE_FIXED", NoteHead::Scheme::HEAD_SOLFEGE_FIXED),
                          enumKey("HEAD_SHAPE_NOTE_4", NoteHead::Scheme::HEAD_SHAPE_NOTE_4),
                          enumKey("HEAD_SHAPE_NOTE_7_AIKIN", NoteHead::Scheme::HEAD_SHAPE_NOTE_7_AIKIN),
                          enumKey("HEAD_SHAPE_NOTE_7_FUNK", NoteHead::Scheme::HEAD_SHAPE_NOTE_7_FUNK),
                          enumKey("HEAD_SHAPE_NOTE_7_WALKER", NoteHead::Scheme::HEAD_SHAPE_NOTE_7_WALKER),
                          enumKey("HEAD_SCHEMES", NoteHead::Scheme::HEAD_SCHEMES) }))
CV_PLUGIN_ENUM(noteHeadGroupEnum, makeNoteHeadGroupEnum())
CV_PLUGIN_ENUM(noteValueTypeEnum, new Enum({ enumKey("OFFSET_VAL", Cv::Note::ValueType::OFFSET_VAL),
                                             enumKey("USER_VAL", Cv::Note::ValueType::USER_VAL) }))
CV_PLUGIN_ENUM(segmentTypeEnum,
               new Enum({ enumKey("Invalid", SegmentType::Invalid), enumKey("BeginBarLine", SegmentType::BeginBarLine),
                          enumKey("HeaderClef", SegmentType::HeaderClef), enumKey("KeySig", SegmentType::KeySig),
                          enumKey("Ambitus", SegmentType::Ambitus), enumKey("TimeSig", SegmentType::TimeSig),
                          enumKey("StartRepeatBarLine", SegmentType::StartRepeatBarLine),
                          enumKey("Clef", SegmentType::Clef), enumKey("BarLine", SegmentType::BarLine),
                          enumKey("Breath", SegmentType::Breath), enumKey("ChordRest", SegmentType::ChordRest),
                          enumKey("EndBarLine", SegmentType::EndBarLine),
                          enumKey("KeySigAnnounce", SegmentType::KeySigAnnounce),
                          enumKey("TimeSigAnnounce", SegmentType::TimeSigAnnounce), enumKey("All", SegmentType::All),
                          enumKey("BarLineType", SegmentType::BarLineType) }))
CV_PLUGIN_ENUM(spannerAnchorEnum, enumOfMeta<Cv::Spanner::Anchor>())
CV_PLUGIN_ENUM(symIdEnum, makeSymIdEnum())
CV_PLUGIN_ENUM(harmonyTypeEnum, new Enum({ enumKey("STANDARD", Cv::HarmonyType::STANDARD),
                                           enumKey("ROMAN", Cv::HarmonyType::ROMAN),
                                           enumKey("NASHVILLE", Cv::HarmonyType::NASHVILLE) }))

#undef CV_PLUGIN_ENUM

//---------------------------------------------------------
//   operations
//---------------------------------------------------------

Score* PluginAPI::newScore(const QString& name, const QString& part, int measures)
{
    // Ends the command on the score that is current now, before the new score takes its place.
    // Once the view has changed, currentScore() would no longer lead to it.
    if (Cv::Score* cur = cvCore->currentScore()) {
        cur->endCmd(false);
    }
    MasterScore* score = new MasterScore(Canzo::_defaultStyle);
    score->setName(name);
    score->appendPart(Score::instrTemplateFromName(part));
    score->appendMeasures(measures);
    // The score is laid out once it has its part and measures and before a view shows it.
    score->doLayout();
    // The returned index is what setCurrentView needs to bring the new score to the front.
    const int view = cvCore->appendScore(score);
    cvCore->setCurrentView(0, view);
    // Events waiting after the change of view are handled now, before a command is open on the new
    // score.
    QCoreApplication::processEvents();
    // The command is left open on return, so the script's next edits to the new score fall into
    // it.
    score->startCmd();
    return wrap<Score>(static_cast<Cv::Score*>(score), Ownership::SCORE_OWNED);
}

Element* PluginAPI::newElement(int type)
{
    // The element is created for the current score, and without one there is nothing to create it
    // for.
    Cv::Score* score = cvCore->currentScore();
    if (!score) {
        return nullptr;
    }
    // Both limits are excluded, so INVALID and MAXTYPE are refused along with anything beyond
    // them. The test has to come before the cast to ElementType, since a script can pass any
    // number.
    if (type <= int(ElementType::INVALID) || type >= int(ElementType::MAXTYPE)) {
        qWarning("PluginAPI::newElement: Wrong type ID: %d", type);
        return nullptr;
    }
    // The new element belongs to the plugin and is not placed in the score here. As long as it
    // carries this mark, removeElement ignores it.
    return wrap(Cv::Element::create(ElementType(type), score), Ownership::PLUGIN_OWNED);
}

void PluginAPI::removeElement(Element* wrapped)
{
    // Only an element that the score owns can be deleted from it; one still owned by the plugin is
    // left as it is, without a message.
    if (!wrapped || !wrapped->element() || wrapped->ownership() != Ownership::SCORE_OWNED) {
        return;
    }
    Cv::Element* e = wrapped->element();
    // The element's own score is asked, which need not be the current one.
    e->score()->deleteItem(e);
}

// Runs the action of the shortcut with this name; an unknown name does nothing and gives no
// message. The converted name is a temporary that lasts just long enough for the lookup.
void PluginAPI::cmd(const QString& name)
{
    if (Shortcut* s = Shortcut::getShortcut(name.toLocal8Bit().constData())) {
        cvCore->cmd(s->action());
    }
}

// Returns false for a missing score and otherwise what saveAs reports.
bool PluginAPI::writeScore(Score* s, const QString& name, const QString& ext)
{
    if (!s || !s->score()) {
        return false;
    }
    return cvCore->saveAs(s->score(), true, name, ext, nullptr);
}

Score* PluginAPI::readScore(const QString& name, bool noninteractive)
{
    // The flag is turned round on the way, since openScore gets the opposite of noninteractive
    // here.
    MasterScore* score = cvCore->openScore(name, !noninteractive, true, QString());
    // The score may be null after a failed open, so it is tested before use. The created mark is
    // cleared only for a noninteractive read.
    if (score && noninteractive) {
        score->setCreated(false);
    }
    return wrap<Score>(static_cast<Cv::Score*>(score), Ownership::SCORE_OWNED);
}

// The list of open scores holds master scores, so a part score is looked up through its master.
void PluginAPI::closeScore(Score* s)
{
    // a score that is no longer open is left alone
    if (!s || !s->score() || !cvCore->scores().contains(s->score()->masterScore())) {
        return;
    }
    // The wrapped score itself is handed on, even where the lookup went by its master.
    cvCore->closeScore(s->score());
}

// Text is dropped silently while no log is open, so a plugin can log without calling openLog
// first. It is written in the local 8-bit encoding, with no line end added.
void PluginAPI::log(const QString& text)
{
    if (logFile.isOpen()) {
        logFile.write(text.toLocal8Bit());
    }
}

void PluginAPI::logn(const QString& text)
{
    // Goes through log() for the text, then adds the line end under the same condition, so a
    // closed log gets neither.
    log(text);
    if (logFile.isOpen()) {
        logFile.write("\n");
    }
}

void PluginAPI::log2(const QString& t1, const QString& t2)
{
    logFile.write(t1.toLocal8Bit());
    logFile.write(t2.toLocal8Bit());
    logFile.write("\n");
}

void PluginAPI::openLog(const QString& name)
{
    // A QFile cannot take a new name while it is open, so an earlier log is closed first. This
    // also lets a plugin switch files by calling openLog again.
    if (logFile.isOpen()) {
        logFile.close();
    }
    logFile.setFileName(name);
    // WriteOnly empties an existing file, so opening the same name twice keeps only the later
    // text. If the open fails, the file stays closed and log() drops its text.
    logFile.open(QIODevice::WriteOnly);
}

// Can be called at any time, also twice or without an open log.
void PluginAPI::closeLog()
{
    if (logFile.isOpen()) {
        logFile.close();
    }
}

FractionWrapper* PluginAPI::fraction(int numerator, int denominator) const
{
    FractionWrapper* f = new FractionWrapper(Fraction(numerator, denominator));
    // The caller gets a new object on each call, and the QML garbage collector frees it once the
    // script lets go.
    QQmlEngine::setObjectOwnership(f, QQmlEngine::JavaScriptOwnership);
    return f;
}

}  // namespace PluginAPI
}  // namespace Cv
