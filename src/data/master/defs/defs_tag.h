/*
 * Holds the tag texts by which code looks up scene objects; each must equal the tag set in the
 * scene, letter for letter.
 */
#pragma once

/// The tags by which scene objects are found.
namespace DefsTag {

inline constexpr char Path[] = "Path";
inline constexpr char LocalPlayer[] = "LocalPlayer";
inline constexpr char Enemy[] = "Enemy";
inline constexpr char SingletonParent[] = "SingletonParent";
inline constexpr char UICrosshair[] = "UICrosshair";
inline constexpr char SwipeArea[] = "SwipeArea";
inline constexpr char Camera[] = "Camera";
inline constexpr char RainBoxManager[] = "RainBoxManager";
inline constexpr char LocalUserCharacter[] = "LocalUserCharacter";
inline constexpr char RainSplashManager[] = "RainSplashManager";
inline constexpr char CustomArea[] = "CustomArea";
// The one tag with spaces, so its text can't be derived from the constant's name as with the
// others.
inline constexpr char DragAndDropRoot[] = "Drag and Drop Root";
inline constexpr char Actor[] = "Actor";

} // namespace DefsTag
