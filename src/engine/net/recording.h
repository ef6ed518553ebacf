#pragma once

#include "engine/base/files.h"
#include "engine/base/reflection.h"
#include "engine/net/frame_pace.h"
#include "engine/net/transport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A run of the client, written down so that it can be run again without a window, a player or any server, and end in
// the same state. Time and chance come from the engine, so what must be written is what came from outside: the length
// of each frame, every input, and every byte that the HTTP client and the real-time connections received. Every second
// a hash of the scene is written too; the replay compares its own and stops at the first that differs.
//
// Steps count the application's frames, paused ones too. What arrives is written at the step, or for a real-time
// connection at the read of its stream, where the client took it in, so that the replay hands it over at that point.

namespace engine {

struct RecordedInput {
    int64_t step = 0;
    /// See input.cpp.
    int32_t kind = 0;
    int32_t id = 0;
    float x = 0;
    float y = 0;
    std::string text;

    ENGINE_RECORD(RecordedInput, step, kind, id, x, y, text)
};

struct RecordedTransferStart {
    int64_t step = 0;
    std::string method;
    std::string url;

    ENGINE_RECORD(RecordedTransferStart, step, method, url)
};

/// What one transfer received in one step.
struct RecordedTransferPart {
    int64_t step = 0;
    int32_t transfer = 0;
    std::string bytes;
    int64_t announcedLength = 0;
    bool finished = false;
    int32_t status = 0;
    std::string error;
    bool timedOut = false;

    ENGINE_RECORD(RecordedTransferPart, step, transfer, bytes, announcedLength, finished, status, error, timedOut)
};

struct RecordedConnect {
    int64_t step = 0;
    std::string host;
    int32_t port = 0;

    ENGINE_RECORD(RecordedConnect, step, host, port)
};

/// What one read of a real-time stream found that the read before had not.
struct RecordedRead {
    int32_t stream = 0;
    int64_t read = 0;
    int64_t step = 0;
    std::string bytes;
    int32_t failure = 0;
    std::string comment;

    ENGINE_RECORD(RecordedRead, stream, read, step, bytes, failure, comment)
};

/// The scene's hash at a step, with one pair of hashes per object in the order walked: its path, then what it holds.
struct RecordedHash {
    int64_t step = 0;
    uint64_t scene = 0;
    std::vector<uint64_t> objects;

    ENGINE_RECORD(RecordedHash, step, scene, objects)
};

struct RunRecord {
    static constexpr int32_t kVersion = 2;

    int32_t version = kVersion;
    uint64_t seed = 0;
    /// The program's settings, in whatever form it keeps them.
    std::string settings;
    /// The options of the program's command line that shape the run.
    std::vector<std::string> options;
    int64_t startUtcTicks = 0;
    int64_t localOffsetTicks = 0;
    int32_t width = 0;
    int32_t height = 0;
    /// Whether the run's frames kept to real time, as a window's do, on a clock that was virtual all the same. Its
    /// connections did not then wait for their servers within a frame, and the replay's must not either: a client
    /// that waits asks its server more often, and would take in what it was sent at other points.
    bool realTime = false;
    /// The real seconds of each step.
    std::vector<float> steps;
    std::vector<RecordedInput> inputs;
    std::vector<RecordedTransferStart> transfers;
    std::vector<RecordedTransferPart> transferParts;
    std::vector<RecordedConnect> connects;
    std::vector<RecordedRead> reads;
    std::vector<RecordedHash> hashes;

    ENGINE_RECORD(RunRecord, version, seed, settings, options, startUtcTicks, localOffsetTicks, width, height, realTime,
                  steps, inputs, transfers, transferParts, connects, reads, hashes)
};

class HttpTransfer;

/// The record being written or played, if any.
struct Recording {
    enum class Mode { Off, Record, Replay };

    static Mode CurrentMode();
    static bool IsRecording() { return CurrentMode() == Mode::Record; }
    static bool IsReplaying() { return CurrentMode() == Mode::Replay; }

    /// From now on all that comes from outside is written into `record`, whose header the caller has filled.
    static void StartRecording(RunRecord header);
    /// From now on all that came from outside comes from the record. Throws DataError for a file that is no record.
    static const RunRecord& StartReplay(const Path& file);
    static const RunRecord& StartReplay(RunRecord record);
    /// Ends either; a record is given back, to be saved.
    static RunRecord Stop();
    static void Save(const RunRecord& record, const Path& file);
    static RunRecord Load(const Path& file);
    /// The pace of the virtual clock that a replay of the record runs on: that of the run.
    static net::FramePace PaceOf(const RunRecord& record);

    /// The step now running, counted from 0.
    static int64_t StepNumber();
    /// At the start of each application step, with the seconds that it measured. Gives the seconds to run: while
    /// replaying those of the record, and none once the record has run out.
    static std::optional<float> BeginStep(float measured);
    /// Whether the step should compare or write a hash of the scene: once a second of real time.
    static bool IsHashDue();
    /// Writes the hash, or compares its objects' pairs with the record's, which decide the scene's hash.
    static void CheckHash(RecordedHash hash, const std::function<std::string(size_t object)>& describe);

    /// The first difference between the replay and its record. The replay stops there.
    static const std::string& Divergence();
    static void Diverge(std::string what);
    /// Whether the whole record has been played.
    static bool IsReplayDone();

    // What the input, the HTTP client and the connections call.
    static void NoteInput(RecordedInput input);
    /// Events for the step about to begin, while replaying.
    static std::vector<RecordedInput> InputsOfStep();
    /// The number that ties what a transfer received to it; checks the replay asks for what the record did.
    static int32_t NoteTransferStart(const std::string& method, const std::string& url);
    static void NoteTransferPart(RecordedTransferPart part);
    static std::span<const RecordedTransferPart> TransferPartsOfStep();
    /// Wraps a transport so that what its streams receive is written, or while replaying comes from the record.
    static std::shared_ptr<net::Transport> Wrap(std::shared_ptr<net::Transport> transport);
};

} // namespace engine
