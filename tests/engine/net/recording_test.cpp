#include "engine/net/recording.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

/// A connection whose bytes a test hands in.
class FedStream : public net::Stream {
public:
    void Write(net::ByteView) override {}
    void Feed(std::string_view bytes) { _arrived.insert(_arrived.end(), bytes.begin(), bytes.end()); }
};

class FedTransport : public net::Transport {
public:
    std::unique_ptr<net::Stream> Connect(const std::string&, std::uint16_t) override
    {
        auto stream = std::make_unique<FedStream>();
        streams.push_back(stream.get());
        return stream;
    }
    std::unique_ptr<net::Listener> Listen(std::uint16_t) override { return nullptr; }
    bool Poll(net::Milliseconds) override { return false; }

    std::vector<FedStream*> streams;
};

std::string ReadAll(net::Stream& stream, int times)
{
    net::Bytes got;
    for (int read = 0; read < times; ++read)
        stream.ReadInto(got);
    return {got.begin(), got.end()};
}

} // namespace

/// A client that waits for an answer reads as often as the real time it grants allows, so a replay may read more or
/// less often than the run did: what arrived comes in the step it arrived in all the same.
TEST(Recording, WhatAStreamReceivedComesInItsStepHoweverOftenTheReplayReads)
{
    auto fed = std::make_shared<FedTransport>();
    Recording::StartRecording({});
    const std::shared_ptr<net::Transport> recorded = Recording::Wrap(fed);
    const std::unique_ptr<net::Stream> stream = recorded->Connect("127.0.0.1", 9);
    Recording::BeginStep(0.1f);
    EXPECT_EQ(ReadAll(*stream, 50), "") << "a long wait for nothing";
    Recording::BeginStep(0.1f);
    ReadAll(*stream, 3);
    fed->streams[0]->Feed("answer");
    EXPECT_EQ(ReadAll(*stream, 2), "answer");
    Recording::BeginStep(0.1f);
    fed->streams[0]->Feed("next");
    EXPECT_EQ(ReadAll(*stream, 1), "next");
    RunRecord record = Recording::Stop();

    // Replayed with a shorter wait in the first step and a longer one in the second.
    Recording::StartReplay(std::move(record));
    const std::unique_ptr<net::Stream> replayed = Recording::Wrap(nullptr)->Connect("127.0.0.1", 9);
    Recording::BeginStep(0.1f);
    EXPECT_EQ(ReadAll(*replayed, 2), "") << "nothing before its step";
    Recording::BeginStep(0.1f);
    EXPECT_EQ(ReadAll(*replayed, 1), "answer");
    EXPECT_EQ(ReadAll(*replayed, 20), "") << "and the next step's not before that one";
    Recording::BeginStep(0.1f);
    EXPECT_EQ(ReadAll(*replayed, 1), "next");
    EXPECT_EQ(Recording::Divergence(), "");
    Recording::Stop();
}
