#ifndef CV_MIDIOPERATIONENUMS_H
#define CV_MIDIOPERATIONENUMS_H

namespace Cv {
namespace MidiOperations {

// Shortest note value of quantization: 0 a quarter, each next one half as long, 8 1/1024.
enum class QuantValue : int {};
// Voice limit: 0..3 mean one to four voices; any other value four.
enum class VoiceCount : int {};
// 0 none, 1 swing (2:1), 2 shuffle (3:1).
enum class Swing : int {};
// 0..9 mean 2, 3, 4, 5, 6, 7, 9, 12, 15, 21; any other value 4.
enum class TimeSigNumerator : int {};
// 0..4 mean 2, 4, 8, 16, 32; any other value 4.
enum class TimeSigDenominator : int {};

}  // namespace MidiOperations
}  // namespace Cv

#endif
