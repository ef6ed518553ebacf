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
