#include "bench/bench.h"
#include "modes/story/skeletal_animation_controller.h"
#include "modes/story/story_popup.h"
#include "support/journey.h"
#include "ui/popup_manager.h"

#include <cstdio>

namespace {

/// A cut-scene's name in the bundle "story".
constexpr char kCutScene[] = "CutScene_Arrival";
/// Two seconds at 60 Hz of its first step's drive, which lasts 3.2 s: its caption, which pops up at 0.4 s, follows
/// the car's bone all the while.
constexpr int kFrames = 120;
/// The frames before the caption has popped up.
constexpr int kUntilCaption = 40;

class CutSceneClient : public Journey {
public:
    using Journey::player;

    /// Allocations of this thread in that many frames.
    size_t AllocationsIn(int frames)
    {
        const size_t before = bench::Allocations();
        for (int frame = 0; frame < frames; ++frame)
            player.Step();
        return bench::Allocations() - before;
    }

private:
    void TestBody() override {}
};

} // namespace

/// Allocations per frame while a story cut-scene plays its skeleton with a caption on a bone, beyond those of the
/// idle lobby behind it in as many frames. The first showing warms the pools and the captions' template; the figure
/// is of the second.
BENCH("story-cutscene-allocations")
{
    CutSceneClient client;
    client.player.EnterLobby();
    bool ended = false;
    const auto start = [&] {
        ended = false;
        PopupManager::Open("StoryPopup", StoryPopupData(kCutScene, Unowned{[&ended] { ended = true; }}), {}, {}, false);
        client.player.WaitFor("StoryPopup/Skip", 10).Step(3);
    };
    const auto finish = [&] {
        client.player.WaitUntil([&] { return ended; }, "the end of the cut-scene", 30);
        PopupManager::Close("StoryPopup");
        client.player.WaitForGone("StoryPopup", 5).Step(3);
    };
    start();
    finish();

    const size_t idle = client.AllocationsIn(kFrames);
    const size_t beforeOpening = bench::Allocations();
    start();
    const size_t opening = bench::Allocations() - beforeOpening;
    const size_t caption = client.AllocationsIn(kUntilCaption);
    const size_t playing = client.AllocationsIn(kFrames);
    finish();
    std::fprintf(stderr,
                 "story-cutscene-allocations: %zu in %d frames of the cut-scene, %zu in as many of the idle lobby; "
                 "%zu in its opening, %zu in the %d frames that pop its caption up\n",
                 playing, kFrames, idle, opening, caption, kUntilCaption);
    return (double(playing) - double(idle)) / kFrames;
}
