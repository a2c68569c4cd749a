// What the entries of a test script do, and how they are built from the
// editor's state: each step goes through the main window, the palettes or
// the inspector as the user's own action does.

#include <QFileInfo>

#include "cantovia.h"
#include "diff/scorediff.h"
#include "model/element.h"
#include "model/masterscore.h"
#include "scoretab.h"
#include "shortcut.h"
#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "inspector/inspectoritem.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "palette/palettepanel.h"
#include "palette/palettetree.h"
#include "palette/palettetreemodel.h"
#include "palette/paletteworkspace.h"

#include "commandscriptentry.h"
#include "excerptchangescriptentry.h"
#include "initscriptentry.h"
#include "inspectorscriptentry.h"
#include "paletteelementscriptentry.h"
#include "scoretestscriptentry.h"
#include "scriptcontext.h"

namespace Cv {

namespace {

// The elements of the user's palette cells of that type, in palette order.
std::vector<const Element*> paletteElementsOfType(ElementType type, ScriptContext& ctx)
{
    // The pointers are borrowed from the palette cells, so use them before the palettes change.
    // Without a window, a workspace or a tree the list is empty, which callers treat as no match.
    std::vector<const Element*> found;
    PaletteWorkspace* workspace = ctx.mainWindow() ? ctx.mainWindow()->getPaletteWorkspace() : nullptr;
    const PaletteTree* tree = workspace ? workspace->userPaletteModel()->tree() : nullptr;
    if (!tree) {
        return found;
    }
    for (const auto& panel : tree->palettes) {
        for (int i = 0; i < panel->ncells(); ++i) {
            const PaletteCellPtr& cell = panel->cell(i);
            // Cells that are missing or hold no element are passed over.
            if (cell && cell->element && cell->element->type() == type) {
                found.push_back(cell->element);
            }
        }
    }
    return found;
}

}  // namespace

// The properties that can tell palette elements of one type apart, in the order fromContext()
// tries them. It stops at the first one that settles the choice, so the order decides which
// properties a recorded entry holds. Elements that differ only in a property not listed here can't
// be told apart.
const std::vector<Pid> PaletteElementScriptEntry::_pids {
    Pid::DYNAMIC_TYPE, Pid::SUBTYPE, Pid::LABEL, Pid::JUMP_TO, Pid::PLAY_UNTIL, Pid::CONTINUE_AT, Pid::TEXT_STYLE,
    Pid::ACTION, Pid::BARLINE_TYPE, Pid::SPAN_FROM_OFFSET, Pid::SPAN_TO_OFFSET, Pid::LAYOUT_BREAK,
    Pid::ACCIDENTAL_TYPE, Pid::GLISS_TYPE, Pid::TIMESIG, Pid::TIMESIG_TYPE, Pid::SYMBOL, Pid::SYSTEM_BRACKET,
    Pid::HAIRPIN_TYPE, Pid::HEAD_GROUP, Pid::OTTAVA_TYPE, Pid::CONCERT_CLEF_TYPE, Pid::KEY, Pid::TRILL_TYPE,
    Pid::VIBRATO_TYPE, Pid::ARPEGGIO_TYPE, Pid::CHORD_LINE_TYPE, Pid::CHORD_LINE_STRAIGHT, Pid::TREMOLO_TYPE,
    Pid::BEGIN_HOOK_TYPE, Pid::END_HOOK_TYPE, Pid::BEGIN_TEXT, Pid::END_TEXT, Pid::CONTINUE_TEXT, Pid::TEXT,
};

// Without a window or a current score the path stays empty.
InitScriptEntry::InitScriptEntry(const ScriptContext& ctx)
{
    const Score* score = ctx.mainWindow() ? ctx.mainWindow()->currentScore() : nullptr;
    if (!score) {
        return;
    }
    _filePath = score->masterScore()->importedFilePath();
    // With the working directory /t, the file /t/a/b.cvcx is recorded as a/b.cvcx, so the script
    // can move together with its scores. An empty path is left empty.
    if (ctx.relativePaths() && !_filePath.isEmpty()) {
        _filePath = ctx.cwd().relativeFilePath(_filePath);
    }
}

bool InitScriptEntry::execute(ScriptContext& ctx) const
{
    // absoluteFilePath() resolves a relative path against the working directory and returns an
    // absolute one as it is, so both recorded forms work.
    return ctx.mainWindow()->openScore(ctx.cwd().absoluteFilePath(_filePath), true, true, QString()) != nullptr;
}

bool CommandScriptEntry::execute(ScriptContext& ctx) const
{
    // a name no command has would reach the window without an action
    QAction* action = getAction(_command.constData());
    if (!action) {
        return false;
    }
    ctx.mainWindow()->cmd(action);
    // Tells only that the action was found and passed on, not what the command did.
    return true;
}

// Index 0 stands for the master score and also for no score at all. Another score gets its
// position in the master's list, or the list's size if it isn't there: with three scores listed,
// an unlisted one gives 3.
std::unique_ptr<ExcerptChangeScriptEntry> ExcerptChangeScriptEntry::fromContext(const ScriptContext& ctx)
{
    Score* score = ctx.mainWindow() ? ctx.mainWindow()->currentScore() : nullptr;
    int index = 0;
    if (score && !score->isMaster()) {
        const QList<Score*> scores = score->masterScore()->scoreList();
        index = scores.indexOf(score);
        if (index < 0) {
            index = scores.size();
        }
    }
    return std::make_unique<ExcerptChangeScriptEntry>(index);
}

bool ExcerptChangeScriptEntry::execute(ScriptContext& ctx) const
{
    if (ScoreTab* tab = ctx.mainWindow()->currentScoreTab()) {
        tab->setExcerpt(_index);
    }
    // Having no score tab is not an error; the step then does nothing.
    return true;
}

// Applies the first palette element of the type whose recorded properties all match. With no
// properties recorded, the first element of the type matches at once. If none matches, nothing is
// applied and the step fails.
bool PaletteElementScriptEntry::execute(ScriptContext& ctx) const
{
    for (const Element* candidate : paletteElementsOfType(_type, ctx)) {
        bool match = true;
        for (const auto& p : _props) {
            // The entry keeps its values as text, so the candidate's value goes through the same
            // conversion before the comparison.
            if (propertyValueText(p.first, candidate->getProperty(p.first)) != p.second) {
                match = false;
                break;
            }
        }
        if (match) {
            Palette::applyPaletteElement(const_cast<Element*>(candidate), Qt::NoModifier);
            return true;
        }
    }
    return false;
}

// Records as few properties as the search order allows to single out the element among the
// palette's elements of its type. Gives null when the palettes have none of that type, as a replay
// would find nothing to apply.
std::unique_ptr<PaletteElementScriptEntry> PaletteElementScriptEntry::fromContext(const Element* e,
                                                                                  ScriptContext& ctx)
{
    const ElementType type = e->type();
    std::vector<const Element*> candidates = paletteElementsOfType(type, ctx);
    if (candidates.empty()) {
        return nullptr;
    }
    Props props;
    // A single candidate needs no properties, since its type already identifies it.
    if (candidates.size() > 1) {
        for (Pid pid : _pids) {
            const QVariant value = e->getProperty(pid);
            if (!value.isValid()) {
                continue;
            }
            bool someEqual = false;
            // Rivals that differ are nulled and drop out of later rounds. Say e has rivals B and
            // C: if the first property equals B's but not C's, C goes and the search continues; if
            // the second differs from B's, B goes too and the loop ends with two properties
            // recorded. The element itself is skipped, as it would always equal itself and keep
            // the loop running.
            for (const Element*& other : candidates) {
                if (!other || other == e) {
                    continue;
                }
                if (other->getProperty(pid) != value) {
                    other = nullptr;
                } else {
                    someEqual = true;
                }
            }
            props.emplace_back(pid, propertyValueText(pid, value));
            if (!someEqual) {
                break;
            }
        }
    }
    return std::make_unique<PaletteElementScriptEntry>(type, std::move(props));
}

std::unique_ptr<InspectorScriptEntry> InspectorScriptEntry::fromContext(const Element* e, const InspectorItem& item,
                                                                        const QVariant& value)
{
    // The inspector item may belong to an ancestor: parentLevel 2 means the parent's parent. If
    // the chain ends earlier, the type is recorded as INVALID.
    for (int i = 0; i < item.parentLevel && e; ++i) {
        e = e->parent();
    }
    const ElementType type = e ? e->type() : ElementType::INVALID;
    return std::make_unique<InspectorScriptEntry>(type, item.property, item.parentLevel, value);
}

// Replays the change through the panel the inspector shows now, so earlier steps must have
// selected a suitable element. The first item with the same property and parent level is taken;
// without one the step fails.
bool InspectorScriptEntry::execute(ScriptContext& ctx) const
{
    Inspector* inspector = ctx.mainWindow()->inspector();
    InspectorBase* panel = inspector ? inspector->currentPanel() : nullptr;
    if (!panel) {
        return false;
    }
    const std::vector<InspectorItem> items = panel->items();
    int idx = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].property == _pid && items[i].parentLevel == _parentLevel) {
            idx = int(i);
            break;
        }
    }
    if (idx < 0) {
        return false;
    }
    Score* score = ctx.mainWindow()->currentScore();
    if (!score) {
        qWarning("InspectorScriptEntry: no score!");
        return false;
    }
    // The state has to be copied before setValue(), as it is the only sign of whether that call
    // already changed the score.
    const ScoreContentState before = score->state();
    panel->setValue(items[size_t(idx)], _value);
    // a widget that applies its value itself has made the change already
    if (score->state() == before) {
        panel->valueChanged(idx);
    }
    return true;
}

std::unique_ptr<ScoreTestScriptEntry> ScoreTestScriptEntry::fromContext(const ScriptContext& ctx, QString name)
{
    if (name.isEmpty()) {
        // If 1.cvcx and 2.cvcx exist in the working directory, the new name is 3.cvcx. A name
        // passed in is used without this search.
        for (int n = 1;; ++n) {
            name = QString("%1.cvcx").arg(n);
            if (!QFileInfo::exists(ctx.cwd().absoluteFilePath(name))) {
                break;
            }
        }
    }
    QFileInfo info(ctx.cwd().absoluteFilePath(name));
    // Building the entry also writes the reference file. The master score is saved even when an
    // excerpt is current, to match what execute() compares.
    if (Score* score = ctx.mainWindow() ? ctx.mainWindow()->currentScore() : nullptr) {
        score->masterScore()->saveFile(info);
    }
    return std::make_unique<ScoreTestScriptEntry>(ctx.relativePaths() ? name : info.absoluteFilePath());
}

bool ScoreTestScriptEntry::execute(ScriptContext& ctx) const
{
    Score* current = ctx.mainWindow()->currentScore();
    if (!current) {
        ctx.execLog() << "ScoreTestScriptEntry: no current score" << Qt::endl;
        return false;
    }
    const QString path = ctx.cwd().absoluteFilePath(_file);
    std::unique_ptr<MasterScore> reference(ctx.mainWindow()->readScore(path));
    if (!reference) {
        ctx.execLog() << "reference score loaded with errors: " << path << Qt::endl;
        return false;
    }
    // The diff works on the reference by plain pointer, so its block ends while the reference is
    // still alive. Differences go to the log, and only an equal score passes.
    bool equal = false;
    {
        const ScoreDiff diff(current->masterScore(), reference.get(), true);
        equal = diff.equal();
        if (!equal) {
            ctx.execLog() << "ScoreTestScriptEntry: fail\n" << diff.rawDiff(true) << Qt::endl;
        }
    }
    return equal;
}

}  // namespace Cv
