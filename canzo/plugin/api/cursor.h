#ifndef CV_PLUGINAPI_CURSOR_H
#define CV_PLUGINAPI_CURSOR_H

#include <memory>

#include <QObject>

#include "libcanzo/core/fraction.h"

namespace Cv {
class Element;
class InputState;
class Score;
class Segment;

namespace PluginAPI {

class Element;
class FractionWrapper;
class Measure;
class Score;
class Segment;

// A position in a score (a segment and a track) that a plugin moves by time
// and enters music at, through a note-entry state of its own or the score's.
class Cursor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int track READ track WRITE setTrack)
    Q_PROPERTY(int staffIdx READ staffIdx WRITE setStaffIdx)
    Q_PROPERTY(int voice READ voice WRITE setVoice)
    Q_PROPERTY(int filter READ filter WRITE setFilter)
    Q_PROPERTY(int tick READ tick)
    Q_PROPERTY(double time READ time)
    Q_PROPERTY(qreal tempo READ tempo)
    Q_PROPERTY(int keySignature READ qmlKeySignature)
    Q_PROPERTY(Cv::PluginAPI::Score* score READ score WRITE setScore)
    Q_PROPERTY(Cv::PluginAPI::Element* element READ element)
    Q_PROPERTY(Cv::PluginAPI::Segment* segment READ segment)
    Q_PROPERTY(Cv::PluginAPI::Measure* measure READ measure)
    Q_PROPERTY(int stringNumber READ stringNumber WRITE setStringNumber)
    Q_PROPERTY(InputStateMode inputStateMode READ inputStateMode WRITE setInputStateMode)

public:
    enum RewindMode { SCORE_START = 0, SELECTION_START = 1, SELECTION_END = 2 };
    Q_ENUM(RewindMode)
    enum InputStateMode { INPUT_STATE_INDEPENDENT = 0, INPUT_STATE_SYNC_WITH_SCORE = 1 };
    Q_ENUM(InputStateMode)

    explicit Cursor(Cv::Score* s = nullptr);
    ~Cursor() override;

    Cv::Score* engineScore() const { return _score; }
    void setScore(Cv::Score* s);
    // The own input state, or the score's; null without either.
    InputState* inputState() const;
    void setSegment(Cv::Segment* seg);

    int track() const;
    void setTrack(int v);
    int staffIdx() const { return track() >> 2; }
    void setStaffIdx(int v);
    int voice() const { return track() & 3; }
    void setVoice(int v);
    int filter() const { return _filter; }
    void setFilter(int f) { _filter = f; }
    int tick() const;
    double time() const;
    qreal tempo() const;
    int qmlKeySignature() const;
    Score* score() const;
    void setScore(Score* s);
    Element* element() const;
    Segment* segment() const;
    Measure* measure() const;
    int stringNumber() const;
    void setStringNumber(int v);
    InputStateMode inputStateMode() const { return _inputStateMode; }
    void setInputStateMode(InputStateMode val);

    // an int: a plugin may pass any number, which must not become an enum
    Q_INVOKABLE void rewind(int mode);
    Q_INVOKABLE void rewindToTick(int tick);
    Q_INVOKABLE bool next();
    Q_INVOKABLE bool nextMeasure();
    Q_INVOKABLE bool prev();
    Q_INVOKABLE void add(Cv::PluginAPI::Element* wrapped);
    Q_INVOKABLE void addNote(int pitch, bool addToChord = false);
    Q_INVOKABLE void addRest();
    Q_INVOKABLE void addTuplet(Cv::PluginAPI::FractionWrapper* ratio, Cv::PluginAPI::FractionWrapper* duration);
    Q_INVOKABLE void setDuration(int z, int n);

private:
    Cv::Segment* currentSegment() const;
    // moves to the first segment from seg on, or from the one before seg back, with an element in the track
    void nextInTrack();
    void prevInTrack();
    bool placeElement(Cv::Element* e);
    bool placeClefOrAmbitus(Cv::Element* e);
    void ensureDuration();

    Cv::Score* _score = nullptr;
    int _filter = 512;
    std::unique_ptr<InputState> _is;
    InputStateMode _inputStateMode = INPUT_STATE_INDEPENDENT;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
