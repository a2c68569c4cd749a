// The text form of test script entries: one line per entry, tokens split
// at every blank. Malformed lines give no entry and a warning.

#include "scriptentry.h"

#include <QDebug>
#include <QStringList>

#include "appglobals.h"
#include "model/element.h"
#include "model/masterscore.h"
#include "model/scoreelement.h"

#include "commandscriptentry.h"
#include "excerptchangescriptentry.h"
#include "initscriptentry.h"
#include "inspectorscriptentry.h"
#include "paletteelementscriptentry.h"
#include "scoretestscriptentry.h"
#include "testscriptentry.h"

namespace Cv {

const QString ScriptEntry::blankEscape = QStringLiteral("&#032;");

// Lines are split at every blank, so an unescaped one would break the value into several tokens:
// "a b" is written as "a&#032;b". InspectorScriptEntry::deserialize() reverses this.
QString ScriptEntry::propertyValueText(Pid pid, const QVariant& value)
{
    QString text = propertyToString(pid, value, false);
    return text.replace(' ', blankEscape);
}

// Resolves the name by asking a temporary element of the type, made in gscore and freed on return,
// so the answer depends on the type as well as the name.
Pid ScriptEntry::propertyIdByName(ElementType type, const QString& name)
{
    std::unique_ptr<Element> e(Element::create(type, gscore));
    if (!e) {
        return Pid::END;
    }
    return e->propertyId(QStringRef(&name));
}

QString ScriptEntry::typeName(ElementType type)
{
    return QString::fromLatin1(ScoreElement::name(type));
}

QString ScriptEntry::line(const char* keyword, const QString& rest)
{
    return QString("%1 %2").arg(QLatin1String(keyword), rest);
}

// The first token picks the entry class. The class gets the whole list, keyword included, so its
// arguments start at index 1.
std::unique_ptr<ScriptEntry> ScriptEntry::deserialize(const QString& line)
{
    if (line.isEmpty() || line.startsWith('#')) {
        return nullptr;
    }
    // Empty tokens are kept and count: "cmd" and a name with two blanks between them give three
    // tokens and are refused.
    const QStringList tokens = line.split(' ');
    const QString& type = tokens.first();
    if (type == "cmd") {
        if (tokens.size() != 2) {
            qWarning("Unexpected number of tokens in command: %d", int(tokens.size()));
            return nullptr;
        }
        return std::make_unique<CommandScriptEntry>(tokens[1].toLatin1());
    }
    if (type == "init") {
        return InitScriptEntry::deserialize(tokens);
    }
    if (type == "test") {
        return TestScriptEntry::deserialize(tokens);
    }
    if (type == "palette") {
        return PaletteElementScriptEntry::deserialize(tokens);
    }
    if (type == "inspector") {
        return InspectorScriptEntry::deserialize(tokens);
    }
    if (type == "excerpt") {
        return ExcerptChangeScriptEntry::deserialize(tokens);
    }
    qWarning() << "Unsupported action type:" << type;
    return nullptr;
}

std::unique_ptr<ScriptEntry> TestScriptEntry::deserialize(const QStringList& tokens)
{
    // The one form taken is "test score file", exactly three tokens. The size is tested first so
    // that tokens[1] exists; anything else gives null without a warning.
    if (tokens.size() < 2 || tokens[1] != "score" || tokens.size() != 3) {
        return nullptr;
    }
    return std::make_unique<ScoreTestScriptEntry>(tokens[2]);
}

std::unique_ptr<ScriptEntry> InitScriptEntry::deserialize(const QStringList& tokens)
{
    if (tokens.size() != 2) {
        qWarning("init: unexpected number of tokens: %d", int(tokens.size()));
        return nullptr;
    }
    return std::make_unique<InitScriptEntry>(tokens[1]);
}

std::unique_ptr<ScriptEntry> ExcerptChangeScriptEntry::deserialize(const QStringList& tokens)
{
    if (tokens.size() < 2) {
        qWarning("excerpt change: unexpected number of tokens: %d", int(tokens.size()));
        return nullptr;
    }
    bool ok = false;
    // toInt() gives 0 for text that is no number, and 0 means the whole score, so only ok tells
    // the two apart. Tokens after the index are ignored.
    const int index = tokens[1].toInt(&ok, 10);
    if (!ok) {
        qWarning("excerpt change: argument is not a number");
        return nullptr;
    }
    return std::make_unique<ExcerptChangeScriptEntry>(index);
}

std::unique_ptr<ScriptEntry> PaletteElementScriptEntry::deserialize(const QStringList& tokens)
{
    const int n = tokens.size();
    // Keyword and type make two tokens and each property adds a name and a value, so the count is
    // even: "palette T a 1 b 2" has six and gives two pairs, at i = 2 and i = 4.
    if (n < 2 || n % 2 != 0) {
        qWarning("palette: unexpected number of tokens: %d", n);
        return nullptr;
    }
    const ElementType type = ScoreElement::name2type(tokens[1]);
    Props props;
    for (int i = 2; i + 1 < n; i += 2) {
        // Values stay escaped, so serialize() can write each back unchanged as one token. A name
        // the type does not know is stored as Pid::END.
        props.emplace_back(propertyIdByName(type, tokens[i]), tokens[i + 1]);
    }
    return std::make_unique<PaletteElementScriptEntry>(type, std::move(props));
}

std::unique_ptr<ScriptEntry> InspectorScriptEntry::deserialize(const QStringList& tokens)
{
    if (tokens.size() < 4) {
        qWarning("inspector: unexpected number of tokens: %d", int(tokens.size()));
        return nullptr;
    }
    const ElementType type = ScoreElement::name2type(tokens[1]);
    const Pid pid = propertyIdByName(type, tokens[2]);
    // The property has to be resolved first, as the conversion of the text depends on it. Escapes
    // become blanks again before converting.
    const QVariant value = propertyFromString(pid, QString(tokens[3]).replace(blankEscape, " "));
    int parentLevel = 0;
    // The level stays 0 unless the fifth token is "parent" and a sixth follows; a sixth that is no
    // number also gives 0.
    if (tokens.size() >= 6 && tokens[4] == "parent") {
        parentLevel = tokens[5].toInt(nullptr, 10);
    }
    return std::make_unique<InspectorScriptEntry>(type, pid, parentLevel, value);
}

QString InitScriptEntry::serialize() const
{
    return line("init", _filePath);
}

QString CommandScriptEntry::serialize() const
{
    return line("cmd", QString::fromLatin1(_command));
}

QString ExcerptChangeScriptEntry::serialize() const
{
    return line("excerpt", QString::number(_index));
}

QString ScoreTestScriptEntry::serialize() const
{
    // The keyword itself holds a blank, so the line splits into the "test" and "score" tokens that
    // TestScriptEntry::deserialize() checks, then the file.
    return line("test score", _file);
}

QString PaletteElementScriptEntry::serialize() const
{
    QStringList rest { typeName(_type) };
    for (const auto& p : _props) {
        rest << QString::fromLatin1(propertyName(p.first)) << p.second;
    }
    return line("palette", rest.join(' '));
}

QString InspectorScriptEntry::serialize() const
{
    QStringList rest { typeName(_type), QString::fromLatin1(propertyName(_pid)), propertyValueText(_pid, _value) };
    // Level 0 is left out, which matches the default used on reading.
    if (_parentLevel != 0) {
        rest << "parent" << QString::number(_parentLevel);
    }
    return line("inspector", rest.join(' '));
}

}  // namespace Cv
