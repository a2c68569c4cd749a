#ifndef CV_MASTERSCORECOMMANDS_H
#define CV_MASTERSCORECOMMANDS_H

#include <memory>

#include "undo/undo.h"

namespace Cv {

class Audio;
class MasterScore;
class TempoMap;

// Forgets the laid-out systems of a movement, so that a layout running on
// from the movement before lays it out afresh on the pages they share.
void dropMovementSystems(MasterScore* ms);

// Appends a master score to the movements of another one. While undone the
// command owns the score, which then stands alone.
class AddMovement : public UndoCommand
{
public:
    AddMovement(MasterScore* album, MasterScore* score) : _album(album), _score(score) {}
    ~AddMovement() override;
    const char* name() const override { return "AddMovement"; }

protected:
    void flip(EditData*) override;

private:
    MasterScore* _album;
    MasterScore* _score;
    bool _added = false;
};

// Swaps a score's attached audio with the carried one (either may be none);
// the carried one is owned.
class ChangeAudio : public UndoCommand
{
public:
    ChangeAudio(MasterScore* s, Audio* a) : _score(s), _audio(a) {}
    ~ChangeAudio() override;
    const char* name() const override { return "ChangeAudio"; }

protected:
    void flip(EditData*) override;

private:
    MasterScore* _score;
    Audio* _audio;
};

// Swaps the contents of a score's tempo map with the carried one's.
class ChangeTempomap : public UndoCommand
{
public:
    ChangeTempomap(MasterScore* s, TempoMap* tm);
    ~ChangeTempomap() override;
    const char* name() const override { return "ChangeTempomap"; }

protected:
    void flip(EditData*) override;

private:
    MasterScore* _score;
    std::unique_ptr<TempoMap> _tempomap;
};

}  // namespace Cv

#endif
