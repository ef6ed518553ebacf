#pragma once

#include <string>
#include <string_view>

/// Readies the lobby's screens while the lobby loads, so that the first tap on each opens it as quickly as the
/// next: the pictures of the screens' bundles are decoded on the engine's workers, and the templates of the popups
/// are built a few a frame. A new screen needs nothing of its own here: its popup and pictures are in those bundles.
struct ScreenPreparation {
    /// Bundles of the pictures that screens show whole: icons, art and rewards. The sprites that the widgets draw
    /// from outlines are drawn at their size on screen and gain nothing from this.
    static bool IsScreenPictureBundle(std::string_view bundle);

    /// Asks the engine for all of it. What is loaded already is skipped.
    static void Start();
    /// Starts decoding a picture of a bundle on the workers, for a screen that is about to show it.
    static void StartPicture(const std::string& bundle, const std::string& name);
    /// Lets go of those of its pictures that were decoded and never shown.
    static void ForgetPictures(const std::string& bundle);
    static bool IsDone();
};
