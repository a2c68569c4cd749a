#ifndef CV_PROPERTYCOMMANDS_H
#define CV_PROPERTYCOMMANDS_H

#include <QMap>
#include <QString>

#include "playback/synthesizerstate.h"
#include "undo/undo.h"

namespace Cv {

class Ambitus;
class MasterScore;
class Score;

// Swaps an ambitus's top and bottom notes with the carried ones.
class ChangeAmbitusRange : public UndoCommand
{
public:
    ChangeAmbitusRange(Ambitus* a, int top, int topTpc, int bottom, int bottomTpc)
        : _ambitus(a), _top(top), _topTpc(topTpc), _bottom(bottom), _bottomTpc(bottomTpc)
    {
    }
    const char* name() const override { return "ChangeAmbitusRange"; }

protected:
    void flip(EditData*) override;

private:
    Ambitus* _ambitus;
    int _top;
    int _topTpc;
    int _bottom;
    int _bottomTpc;
};

// The system flag of a text line or one of its segments; a text line then
// takes the styled properties of its kind (system or staff line).
class ChangeTextLineProperty : public ChangeProperty
{
public:
    ChangeTextLineProperty(ScoreElement* e, const QVariant& v) : ChangeProperty(e, Pid::SYSTEM_FLAG, v) {}
    const char* name() const override { return "ChangeTextLineProperty"; }

protected:
    void flip(EditData*) override;
};

// Swaps a score's page number offset with the carried one.
class ChangePageNumberOffset : public UndoCommand
{
public:
    ChangePageNumberOffset(Score* s, int offset) : _score(s), _pageOffset(offset) {}
    const char* name() const override { return "ChangePageNumberOffset"; }

protected:
    void flip(EditData*) override;

private:
    Score* _score;
    int _pageOffset;
};

// Swaps one metadata tag of a score with the carried text.
class ChangeMetaText : public UndoCommand
{
public:
    ChangeMetaText(Score* s, const QString& id, const QString& text) : _score(s), _id(id), _text(text) {}
    const char* name() const override { return "ChangeMetaText"; }

protected:
    void flip(EditData*) override;

private:
    Score* _score;
    QString _id;
    QString _text;
};

// Swaps all metadata tags of a score with the carried ones.
class ChangeMetaTags : public UndoCommand
{
public:
    ChangeMetaTags(Score* s, const QMap<QString, QString>& tags) : _score(s), _metaTags(tags) {}
    const char* name() const override { return "ChangeMetaTags"; }

protected:
    void flip(EditData*) override;

private:
    Score* _score;
    QMap<QString, QString> _metaTags;
};

// Swaps the synthesizer settings stored in a score; the synthesizers are not told.
class ChangeSynthesizerState : public UndoCommand
{
public:
    ChangeSynthesizerState(MasterScore* s, const SynthesizerState& state) : _score(s), _state(state) {}
    const char* name() const override { return "ChangeSynthesizerState"; }

protected:
    void flip(EditData*) override;

private:
    MasterScore* _score;
    SynthesizerState _state;
};

}  // namespace Cv

#endif
