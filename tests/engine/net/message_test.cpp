#include "engine/net/message.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace engine::net;

Message Written(std::int32_t number, const std::string& text)
{
    Message message = Message::ForWriting();
    message.Write(number);
    message.Write(text);
    return message;
}

std::string Text(Message message)
{
    message.SetReadPosition(sizeof(std::int32_t));
    return message.Take<std::string>();
}

// Messages hand their room on as they go, so each way of making one from another must keep exactly its own bytes and
// where its reading stands, whatever buffer it was given.
TEST(Message, CopiesMovesAndAssignmentsKeepTheirOwnBytesAsBuffersPassOn)
{
    const std::string longText(3000, 'x'); // past a usual message's room, so that a taken buffer grows
    for (int round = 0; round < 3; ++round) {
        Message first = Written(7, longText);
        first.SetReadPosition(sizeof(std::int32_t));
        Message copy{first};
        EXPECT_EQ(copy.ReadPosition(), sizeof(std::int32_t));
        EXPECT_EQ(copy.Take<std::string>(), longText);

        Message moved{std::move(first)};
        EXPECT_EQ(Text(moved), longText);

        Message assigned = Written(1, "short");
        assigned = moved; // a copy into a message that has room of its own
        EXPECT_EQ(Text(assigned), longText);
        assigned = Written(2, "other"); // a move over a message that gives its room back
        EXPECT_EQ(Text(assigned), "other");
        EXPECT_EQ(assigned.ReadPosition(), 0u);

        // A message made after others have gone starts empty, not with what their buffers held.
        {
            const Message gone = Written(3, "gone");
        }
        Message fresh = Message::ForWriting();
        EXPECT_EQ(fresh.Size(), 0u);
        fresh.Write(std::int32_t{9});
        const Message read{fresh.Data()};
        Message reader = read;
        EXPECT_EQ(reader.Take<std::int32_t>(), 9);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

} // namespace
