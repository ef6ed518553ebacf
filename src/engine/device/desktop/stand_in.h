#pragma once

#include "engine/base/callback.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/log.h"

#include <filesystem>
#include <optional>
#include <system_error>

// What the desktop's stand-ins have in common: they answer late, ask through sheets and remember in files.

namespace engine {

/// Runs at the start of the next frame.
void AnswerLater(Callback<> answer);

/// A prompt of the device's own, shown over the game and marked as a stand-in.
struct Sheet {
    std::string title;
    std::string text;
    /// A web page to show below the text.
    std::string page;
    /// Text keys, one a button. The first is the one to be expected.
    std::vector<std::string> choices;
    /// Hears the index of the choice.
    Callback<int> chosen;
    /// The choice that the back key makes, as it closes a device's page or cancels its prompt; none for a prompt that
    /// waits for one of its buttons.
    std::optional<int> back;
};

/// Sheets wait their turn; a SheetView shows the oldest. While one is up the back key never reaches the game, which
/// lies under the device's own prompt: it makes the sheet's back choice, if it has one.
struct Sheets {
    static void Show(Sheet sheet);
    static Shared<Sheet> Current();
    static void Choose(int index);
};

/// A record that the device keeps from one run to the next. A damaged file counts as none, and is kept beside it as
/// NAME.json.damaged, where the next write cannot reach it; one that cannot be read is moved to NAME.json.unreadable. A
/// second one takes a numbered name beside the first (NAME.json.damaged.2), which it leaves as it is. A
/// write that fails (a full disk) is logged, and the record is kept in memory for the run: a device's service answers
/// all the same.
template <class T>
class DeviceMemory {
public:
    explicit DeviceMemory(const std::string& name) : _file{Folders::Data() / "Device" / (name + ".json")}
    {
        const std::optional<std::string> bytes = Files::Read(_file);
        if (!bytes && Files::Exists(_file)) {
            _MoveAside();
            return;
        }
        try {
            _value = FromJsonText<T>(bytes.value_or("{}"));
        } catch (const DataError& error) {
            _SetAside(bytes.value_or(""), error);
        }
    }

    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }
    void Save() const
    {
        if (_leftUnread)
            return;
        try {
            Files::Write(_file, ToJsonText(_value));
        } catch (const std::system_error& error) {
            Log::Error(Format("{0} was not saved: {1}", _file.filename().string(), error.what()));
        }
    }

private:
    /// What a damaged file still holds (a purchase not yet confirmed) is moved out of the way of the next write.
    void _SetAside(const std::string& bytes, const DataError& error)
    {
        Path aside = _file;
        aside += ".damaged";
        aside = Files::FreeName(aside);
        try {
            Files::Write(aside, bytes);
            Files::Remove(_file);
            Log::Error(Format("{0} is damaged and starts afresh; it is kept as {1}: {2}", _file.filename().string(),
                              aside.filename().string(), error.what()));
        } catch (const std::system_error& failure) {
            Log::Error(Format("{0} is damaged and starts afresh: {1}; {2}", _file.filename().string(), error.what(),
                              failure.what()));
        }
    }

    /// A file that is there but cannot be read (its permissions) is moved aside whole, as it is.
    void _MoveAside()
    {
        Path aside = _file;
        aside += ".unreadable";
        aside = Files::FreeName(aside);
        std::error_code failure;
        std::filesystem::rename(_file, aside, failure);
        _leftUnread = static_cast<bool>(failure);
        Log::Error(_leftUnread ? Format("{0} cannot be read, and nothing is saved over it", _file.filename().string())
                               : Format("{0} cannot be read and starts afresh; it is kept as {1}",
                                        _file.filename().string(), aside.filename().string()));
    }

    Path _file;
    T _value{};
    /// The file could not be read nor moved: nothing is saved over it.
    bool _leftUnread = false;
};

} // namespace engine
