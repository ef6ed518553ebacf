#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetEntry;
class Bundle;

/// Work done before it is asked for, so that the frame that first shows a screen does not pay for it. Pictures are
/// decoded on worker threads; templates are built on the main thread, a few at the end of each frame. Game code
/// still sees one thread: a picture is handed over inside the call that loads it, and one that a worker has not
/// reached yet is decoded there and then. What is prepared is the same as what would have been made without.
struct Preparation {
    /// Starts decoding the picture of a "Sprite" entry, unless it is loaded or on its way already, or no one sees the
    /// screen.
    static void Picture(const AssetEntry& entry);
    /// Every picture of the bundle.
    static void Pictures(const Bundle& bundle);
    /// Lets go of what was prepared for the bundle's pictures and has not been taken, once none of them is wanted.
    static void Forget(const Bundle& bundle);
    /// Builds the template at the end of a frame, so that the first `Templates::Find` of it only hands it over. When no
    /// one sees the screens, it is left for that first `Find`, in the same frames.
    static void Template(std::string name);

    /// Whether all that was asked for is ready, for a loading screen to wait on. On the virtual clock it decodes
    /// beside the workers until all is done, so that every run takes the same number of frames.
    static bool IsDone();
    /// How many pictures and templates are still to come.
    static size_t Remaining();

    /// Whether anyone sees the pictures: not in a replay without a window, whose pictures are neither prepared nor
    /// decoded until something asks for their pixels, nor its templates built before they are found. The application
    /// says so; with none, they count as seen.
    static bool ArePicturesSeen();
    static void SetPicturesSeen(bool seen);

    // For the classes that are made from entries.

    /// What a worker makes of an entry's bytes, such as a decoded image; null when they are no good. It must touch
    /// nothing but the bytes.
    using Work = std::function<std::shared_ptr<void>(std::string_view bytes)>;
    /// Says what a worker does for entries of a kind. Returns true, for a static initialiser.
    static bool SetWork(std::string kind, Work work);
    /// The worker's result for the entry, waiting for it if need be; null when it was not prepared or came to
    /// nothing. The entry then forgets it, as what is made from it takes its place.
    static std::shared_ptr<void> Take(const AssetEntry& entry);
};

} // namespace engine
