/*
 * Gives typed, static access to a single set of keys and lists the key names that are shared. The
 * class holds no state of its own. The narrower integer setters and the boolean one all pass
 * through SetLong, so they end up as the same stored type.
 */
#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Small values that outlast the process. A key holds one value. An integer can be read back at any width and
/// signedness; any other read of the wrong type gives the default. Changes reach the disk when the frame ends.
class ZantoPlayerPrefs {
public:
    // Stored as 1 or 0.
    static void SetBool(std::string_view key, bool value) { SetLong(key, value); }
    static void SetInt(std::string_view key, int32_t value) { SetLong(key, value); }
    // Widening to 64 bits keeps the full unsigned range: 4294967295 stays 4294967295, not -1.
    static void SetUInt(std::string_view key, uint32_t value) { SetLong(key, value); }
    // Values from 2^63 up are stored as negative numbers; the largest one becomes -1, and GetULong
    // turns it back.
    static void SetULong(std::string_view key, uint64_t value) { SetLong(key, static_cast<int64_t>(value)); }
    static void SetLong(std::string_view key, int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static void SetVector2(std::string_view key, engine::Vec2 value);

    static bool GetBool(std::string_view key, bool fallback = false);
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    static uint32_t GetUInt(std::string_view key, uint32_t fallback = 0);
    // The fallback has 32 bits, unlike the result, and must be given.
    static uint64_t GetULong(std::string_view key, uint32_t fallback);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string fallback = {});
    static engine::Vec2 GetVector2(std::string_view key, engine::Vec2 fallback);

    // True for a value of any type, so a typed getter may still return its fallback for a key that
    // exists.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Removes every key, not just those listed below.
    static void DeleteAll();
    /// Writes now.
    static void Save();

    // The keys that several features share.
    static constexpr char userID[] = "UserID";
    // The text, not the constant's name, is the key on disk. Changing its spelling would leave
    // values saved under the old one unread.
    static constexpr char userAccountID[] = "UserAcountID";
    static constexpr char AimType[] = "AimType";
    static constexpr char BGMVolume[] = "BGMVolume";
    static constexpr char SFXVolume[] = "SFXVolume";
    static constexpr char Sensitivity[] = "Sensitivity";
    static constexpr char HandleType[] = "HandleType";
    static constexpr char DEzezMatchGroup[] = "DEzezMatchGroup";
    static constexpr char ShowFPS[] = "ShowFPS";
    static constexpr char EnableVibration[] = "EnableVibration";
    static constexpr char EnableEmoticon[] = "EnableEmoticon";
    static constexpr char ShownPermissionDlg[] = "ShownPermissionDlg";
    static constexpr char PvP_Played_Count[] = "PvP_Played_Count";
    static constexpr char General_Notification[] = "General_Notification";
    static constexpr char Night_Notification[] = "Night_Notification";
    static constexpr char Original_Screen_Size[] = "Original_Screen_Size";
    static constexpr char FirstStart[] = "FirstStart";
    static constexpr char CheckTerm[] = "CheckTerm";
    static constexpr char StoryModePlayRecord[] = "StoryModePlayRecord";
    // A pattern with two places to fill: 3 and 7 give "StoryModeActionRecord_3_7". Unfilled, it
    // would be one key for all records.
    static constexpr char StoryModeActionRecord[] = "StoryModeActionRecord_{0}_{1}";
    static constexpr char StoryModeReplayCheck[] = "StoryModeReplayCheck";
    // Begins with a small letter; keys are compared with case.
    static constexpr char AutoLogin[] = "autoLogin";
    static constexpr char LastLoggedinPlatform[] = "lastLoggedinPlatform";
    // The text is shorter than the constant's name, so search for both when tracing its use.
    static constexpr char platformIDFromWAS[] = "platformID";
    static constexpr char lastUpdateFamilyShopTime[] = "FamilyShopLastUpdateTime";
    // With 2 filled in, this gives "ContentsGuide_2" and the next one "ContentsGuideCount_2", so
    // the two never share a key.
    static constexpr char ContentsGuideRecord[] = "ContentsGuide_{0}";
    static constexpr char ContentsGuideCount[] = "ContentsGuideCount_{0}";
    static constexpr char LocalLanguage[] = "LocalLanguageType";
    static constexpr char ScreenResolution[] = "ScreenResolution";
    static constexpr char Review[] = "Review";
    static constexpr char CrossPromotionIgnore[] = "CrossPromotionIgnore";
    static constexpr char FamilyID[] = "FamilyID";
    static constexpr char PreRTTCheckTime[] = "PreRTTCheckTime";
};
