/*
 * Writes down what a run of the client takes in from outside and, in a replay, hands it back at
 * the same step. One state holds the mode, the record and the step counter: BeginStep moves the
 * counter, and the other calls stamp or look up entries by it. Wrap picks the transport by the
 * mode, so recording or replay must have started before it is called. Connections and HTTP
 * transfers are matched by the order in which they start, and the first mismatch ends the replay.
 */
#include "engine/net/recording.h"

#include "engine/base/binary.h"
#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/log.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

constexpr char kMagic[] = "zanto run record\n";

struct RecordingState {
    Recording::Mode mode = Recording::Mode::Off;
    RunRecord record;
    // Stands at -1 until the first BeginStep, so that steps count from 0 and an input noted before
    // any step falls to step 0.
    int64_t step = -1;
    double seconds = 0;
    double nextHashAt = 0;
    int32_t transfers = 0;
    int32_t streams = 0;
    std::string divergence;
    /// Each stream's reads that found something, in order.
    std::map<int32_t, std::vector<size_t>> readsOf;
};

/// Not a Global: a record goes on across a restart of the client, which resets the world.
struct {
    RecordingState* operator->() { return &Get(); }
    RecordingState& operator*() { return Get(); }
    static RecordingState& Get()
    {
        static RecordingState current;
        return current;
    }
} state;

/// The entries of a list that is ordered by step, for one step.
template <class T>
std::span<const T> OfStep(const std::vector<T>& list, int64_t step)
{
    // Needs entries appended with steps that never fall. With steps 3, 5, 5 and 8, asking for 5
    // gives the two in the middle and asking for 4 gives an empty span. The span points into the
    // list and lasts until the list changes.
    const auto first = std::ranges::lower_bound(list, step, {}, &T::step);
    const auto last =
        std::upper_bound(first, list.end(), step, [](int64_t s, const T& entry) { return s < entry.step; });
    return {first, last};
}

// --- Streams

class RecordingStream : public net::Stream {
public:
    RecordingStream(std::unique_ptr<net::Stream> inner, int32_t id) : _inner(std::move(inner)), _id(id) {}

    void Write(net::ByteView bytes) override { _inner->Write(bytes); }

private:
    void _BeforeRead() override
    {
        net::Bytes got;
        _inner->ReadInto(got);
        const net::Error& failure = _inner->Failure();
        // An empty read is written only if it changed the type of failure, which keeps idle
        // polling out of the record. `_reads` counts the empty ones too, so the numbers of one
        // stream may jump, say from 3 to 9.
        if ((!got.empty() || failure.type != _failure.type) && Recording::IsRecording()) {
            state->record.reads.push_back({_id, _reads, state->step, std::string(got.begin(), got.end()),
                                           static_cast<int32_t>(failure.type), failure.comment});
        }
        _arrived.insert(_arrived.end(), got.begin(), got.end());
        _failure = failure;
        ++_reads;
    }

    std::unique_ptr<net::Stream> _inner;
    int32_t _id;
    int64_t _reads = 0;
};

class ReplayStream : public net::Stream {
public:
    explicit ReplayStream(int32_t id) : _id(id) {}

    void Write(net::ByteView) override {}

    bool MayReceiveMoreNow() const override
    {
        const std::vector<size_t>& reads = state->readsOf[_id];
        return _next < reads.size() && state->record.reads[reads[_next]].step <= state->step;
    }

private:
    /// What the run read comes in the same step and order, one read at a time. How many reads found nothing before it
    /// is not kept to: a client that waits for an answer reads for as long as the real time it grants, which differs
    /// from the run to its replay.
    void _BeforeRead() override
    {
        const std::vector<size_t>& reads = state->readsOf[_id];
        // With entries at steps 10, 10 and 12, two calls in step 10 take the first two, a third
        // finds nothing, and the last entry is held until step 12.
        if (_next >= reads.size() || state->record.reads[reads[_next]].step > state->step)
            return;
        const RecordedRead& read = state->record.reads[reads[_next++]];
        _arrived.insert(_arrived.end(), read.bytes.begin(), read.bytes.end());
        _failure = {static_cast<net::ErrorType>(read.failure), read.comment};
    }

    int32_t _id;
    size_t _next = 0;
};

class RecordingTransport : public net::Transport {
public:
    explicit RecordingTransport(std::shared_ptr<net::Transport> inner) : _inner(std::move(inner)) {}

    std::unique_ptr<net::Stream> Connect(const std::string& host, std::uint16_t port) override
    {
        // An id must be drawn exactly once per connect, here and in ReplayTransport, or the
        // recorded reads would go to the wrong streams.
        const int32_t id = state->streams++;
        if (Recording::IsRecording())
            state->record.connects.push_back({state->step, host, port});
        return std::make_unique<RecordingStream>(_inner->Connect(host, port), id);
    }

    std::unique_ptr<net::Listener> Listen(std::uint16_t port) override { return _inner->Listen(port); }
    bool Poll(net::Milliseconds patience) override { return _inner->Poll(patience); }

private:
    std::shared_ptr<net::Transport> _inner;
};

class ReplayTransport : public net::Transport {
public:
    std::unique_ptr<net::Stream> Connect(const std::string& host, std::uint16_t port) override
    {
        const int32_t id = state->streams++;
        const std::vector<RecordedConnect>& connects = state->record.connects;
        // Connects are compared by position; the step is not looked at. The bound is tested first
        // so that connects[id] exists in the second test.
        if (static_cast<size_t>(id) >= connects.size())
            Recording::Diverge(Format("at frame {0} the client connects to {1}:{2}, which the record never did",
                                      state->step, host, port));
        else if (connects[id].host != host || connects[id].port != port)
            Recording::Diverge(
                Format("at frame {0} the client connects to {1}:{2} where the record connected to {3}:{4}", state->step,
                       host, port, connects[id].host, connects[id].port));
        return std::make_unique<ReplayStream>(id);
    }

    std::unique_ptr<net::Listener> Listen(std::uint16_t) override
    {
        throw std::runtime_error{"a replay has no network to listen on"};
    }

    /// Nothing to wait for: all that will arrive is in the record.
    bool Poll(net::Milliseconds) override { return false; }
};

void Start(Recording::Mode mode, RunRecord record)
{
    *state = {};
    state->mode = mode;
    // A replay that a loss of power cuts short is run again, so it need not wait for the disk.
    Files::SetDurable(mode != Recording::Mode::Replay);
    state->record = std::move(record);
    if (mode != Recording::Mode::Replay)
        return;
    // With entries of streams 0, 1 and 0, stream 0 gets the indices 0 and 2 and stream 1 gets 1.
    // They stay good because a replay adds no reads.
    const std::vector<RecordedRead>& reads = state->record.reads;
    // A record lists the reads as they happened, so each stream's are in order.
    for (size_t i = 0; i < reads.size(); ++i)
        state->readsOf[reads[i].stream].push_back(i);
}

} // namespace

Recording::Mode Recording::CurrentMode()
{
    return state->mode;
}

void Recording::StartRecording(RunRecord header)
{
    header.version = RunRecord::kVersion;
    Start(Mode::Record, std::move(header));
}

const RunRecord& Recording::StartReplay(const Path& file)
{
    return StartReplay(Load(file));
}

const RunRecord& Recording::StartReplay(RunRecord record)
{
    Start(Mode::Replay, std::move(record));
    return state->record;
}

RunRecord Recording::Stop()
{
    // Moved out first, since the reset below empties the state. The mode falls back to Off, and
    // streams that are still open then write nothing more.
    RunRecord record = std::move(state->record);
    *state = {};
    Files::SetDurable(true);
    return record;
}

void Recording::Save(const RunRecord& record, const Path& file)
{
    Files::Write(file, kMagic + ToBinary(record));
}

RunRecord Recording::Load(const Path& file)
{
    const std::optional<std::string> bytes = Files::Read(file);
    if (!bytes)
        throw DataError{"cannot read " + file.string()};
    if (!bytes->starts_with(kMagic))
        throw DataError{file.string() + " is no record of a run"};
    RunRecord record;
    try {
        // sizeof counts the closing zero of the literal, which Save does not write: 18 minus 1
        // skips the 17 characters of the marker.
        record = FromBinary<RunRecord>(std::string_view{*bytes}.substr(sizeof kMagic - 1));
    } catch (const DataError&) {
        // A record of another version lays its fields out otherwise, so that it may not read as a whole.
        throw DataError{file.string() + " is damaged, or was recorded by another version of the record"};
    }
    if (record.version != RunRecord::kVersion)
        throw DataError{
            Format("{0} was recorded by another version ({1}) of the record", file.string(), record.version)};
    return record;
}

net::FramePace Recording::PaceOf(const RunRecord& record)
{
    return record.realTime ? net::FramePace::RealTime : net::FramePace::AheadOfRealTime;
}

int64_t Recording::StepNumber()
{
    return state->step;
}

std::optional<float> Recording::BeginStep(float measured)
{
    RecordingState& now = *state;
    ++now.step;
    if (now.mode == Mode::Record) {
        now.record.steps.push_back(measured);
    } else if (now.mode == Mode::Replay) {
        // With three recorded steps, steps 0 to 2 run and the fourth call gets nothing, as does
        // any call after a divergence.
        if (now.step >= static_cast<int64_t>(now.record.steps.size()) || !now.divergence.empty())
            return std::nullopt;
        measured = now.record.steps[now.step];
    }
    now.seconds += measured;
    return measured;
}

bool Recording::IsHashDue()
{
    RecordingState& now = *state;
    // In a replay the record decides, not the clock, so that both runs hash the same steps.
    if (now.mode == Mode::Replay)
        return !OfStep(now.record.hashes, now.step).empty();
    if (now.mode != Mode::Record || now.seconds < now.nextHashAt)
        return false;
    // Reckoned from the time reached, so a long frame is not made up for: a step that ends at 3.4
    // seconds puts the next hash at 4. A second call in the same step therefore gives false.
    now.nextHashAt = std::floor(now.seconds) + 1;
    return true;
}

void Recording::CheckHash(RecordedHash hash, const std::function<std::string(size_t)>& describe)
{
    RecordingState& now = *state;
    hash.step = now.step;
    if (now.mode == Mode::Record) {
        now.record.hashes.push_back(std::move(hash));
        return;
    }
    const std::span<const RecordedHash> recorded = OfStep(now.record.hashes, now.step);
    // The scene's hash is taken over the objects' pairs, which the replay's hash may hold alone.
    if (recorded.empty() || recorded.front().objects == hash.objects)
        return;
    const std::vector<uint64_t>& then = recorded.front().objects;
    const size_t common = std::min(then.size(), hash.objects.size());
    size_t differs = 0;
    while (differs < common && then[differs] == hash.objects[differs])
        ++differs;
    // Each object takes two places, so a first difference at 5 is object 2 with the same path but
    // other contents, while one at 4 means that another path stands there.
    const size_t object = differs / 2;
    // The replay's list ended first, so it has no object to name at that place, and the one before
    // it is named instead.
    if (differs == common && then.size() > hash.objects.size())
        return Diverge(Format("at frame {0} the scene lacks objects that the record has after {1}", now.step,
                              object == 0 ? std::string{"the start"} : describe(object - 1)));
    const bool otherObject = differs % 2 == 0;
    Diverge(Format("at frame {0} {1} {2}", now.step, describe(object),
                   otherObject ? "stands where the record has another object" : "differs from the record"));
}

const std::string& Recording::Divergence()
{
    return state->divergence;
}

void Recording::Diverge(std::string what)
{
    // Only the first difference is kept. An empty text stands for none, so `what` must not be
    // empty.
    if (!state->divergence.empty())
        return;
    Log::Error("The replay differs from its record: " + what);
    state->divergence = std::move(what);
}

bool Recording::IsReplayDone()
{
    // True already while the last step runs: with three steps, from step 2 on. A record without
    // steps is done before it starts.
    return state->mode == Mode::Replay &&
           (state->step + 1 >= static_cast<int64_t>(state->record.steps.size()) || !state->divergence.empty());
}

void Recording::NoteInput(RecordedInput input)
{
    // An input belongs to the step that begins next: noted while the counter is at 4, it is given
    // to step 5.
    input.step = state->step + 1;
    state->record.inputs.push_back(std::move(input));
}

std::vector<RecordedInput> Recording::InputsOfStep()
{
    // Goes by the counter as BeginStep left it, so it must be called after BeginStep has moved on
    // to the step.
    const std::span<const RecordedInput> inputs = OfStep(state->record.inputs, state->step);
    return {inputs.begin(), inputs.end()};
}

int32_t Recording::NoteTransferStart(const std::string& method, const std::string& url)
{
    RecordingState& now = *state;
    const int32_t id = now.transfers++;
    if (now.mode == Mode::Record) {
        now.record.transfers.push_back({now.step, method, url});
    } else if (now.mode == Mode::Replay) {
        const std::vector<RecordedTransferStart>& transfers = now.record.transfers;
        // Transfers are matched by position, so two requests that swap places count as a
        // difference even when the record holds both.
        if (static_cast<size_t>(id) >= transfers.size())
            Diverge(Format("at frame {0} the client asks for {1}, which the record never did", now.step, url));
        else if (transfers[id].url != url || transfers[id].method != method)
            Diverge(Format("at frame {0} the client asks for {1} {2} where the record asked for {3} {4}", now.step,
                           method, url, transfers[id].method, transfers[id].url));
    }
    return id;
}

void Recording::NoteTransferPart(RecordedTransferPart part)
{
    part.step = state->step;
    state->record.transferParts.push_back(std::move(part));
}

std::span<const RecordedTransferPart> Recording::TransferPartsOfStep()
{
    return OfStep(state->record.transferParts, state->step);
}

std::shared_ptr<net::Transport> Recording::Wrap(std::shared_ptr<net::Transport> transport)
{
    // A replay drops the transport it is given and opens no real connection. With the mode Off the
    // transport comes back as it is.
    switch (CurrentMode()) {
    case Mode::Record: return std::make_shared<RecordingTransport>(std::move(transport));
    case Mode::Replay: return std::make_shared<ReplayTransport>();
    default: return transport;
    }
}

} // namespace engine
