#include "net/battle/net_stat_viewer.h"

#include <gtest/gtest.h>

TEST(NetStatViewer, KeepsOneLineMoreThanItsSizeOldestFirstAsTheSizeChanges)
{
    const Ref<NetStatViewer> viewer = NetStatViewer::Instance();
    viewer->logSize = 2;
    for (const char* name : {"a", "b", "c", "d", "e"})
        viewer->AddRevPaketString("rev : ", name);
    EXPECT_EQ(viewer->GetRevLog(), "rev : c\nrev : d\nrev : e\n");

    viewer->logSize = 3;
    viewer->AddRevPaketString("rev : ", "f");
    viewer->AddRevPaketString("rev : ", "g");
    EXPECT_EQ(viewer->GetRevLog(), "rev : d\nrev : e\nrev : f\nrev : g\n");

    viewer->logSize = 1;
    viewer->AddRevPaketString(std::string{"h"});
    EXPECT_EQ(viewer->GetRevLog(), "rev : g\nh\n");
    EXPECT_EQ(viewer->GetSendLog(), "");

    // A message's name is kept as it is; a line written over keeps nothing of what it held.
    viewer->AddRevMessage("rev : ", "i");
    EXPECT_EQ(viewer->GetRevLog(), "h\nrev : i\n");
    viewer->AddRevPaketString("rev : ", "j");
    viewer->AddRevMessage("rev : ", "k");
    EXPECT_EQ(viewer->GetRevLog(), "rev : j\nrev : k\n");
    viewer->AddSendMessage("send : ", "l");
    EXPECT_EQ(viewer->GetSendLog(), "send : l\n");
}

TEST(NetStatViewer, ShowsTheNamesOfReceivedMessagesAsThoughEachWereWrittenAsItCame)
{
    const Ref<NetStatViewer> viewer = NetStatViewer::Instance();
    viewer->logSize = 2;
    for (const char* name : {"a", "b", "c"})
        viewer->NoteReceived(name);
    viewer->AddRevPaketString("x");
    EXPECT_EQ(viewer->GetRevLog(), "rev : b\nrev : c\nx\n");

    // More names than the log holds, at a larger size, before it is read.
    viewer->logSize = 4;
    for (const char* name : {"d", "e", "f", "g", "h", "i", "j", "k", "l", "m"})
        viewer->NoteReceived(name);
    EXPECT_EQ(viewer->GetRevLog(), "rev : i\nrev : j\nrev : k\nrev : l\nrev : m\n");

    // A name noted at one size and read at another keeps to the size it was noted at.
    viewer->logSize = 1;
    viewer->NoteReceived("n");
    viewer->logSize = 3;
    EXPECT_EQ(viewer->GetRevLog(), "rev : m\nrev : n\n");
    viewer->AddRevMessage(NetStatViewer::kReceived, "o");
    EXPECT_EQ(viewer->GetRevLog(), "rev : m\nrev : n\nrev : o\n");
}
