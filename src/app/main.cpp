/*
 * Turns the command line into one run of the client. The options are parsed into a single
 * CommandLine, Configure applies it to the process-wide clock, random seed, folders and settings,
 * Play runs the application until it quits, and Finish saves a record or reports on a replay. A
 * replay first overwrites parts of the CommandLine with what its record holds, so the later steps
 * read the same fields in either case. The exit code is 0 on success, 1 on a failure or a replay
 * that diverged, and 2 when no gateway is set.
 */
#include "app/game.h"
#include "core/prelude.h"
#include "core/settings.h"
#include "data/assets/language.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/binary.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/desktop/desktop.h"
#include "engine/net/recording.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <random>
#include <unistd.h>

namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 8192;
/// Long enough for a template's own animations to settle.
constexpr int kTemplateFrames = 60;

// An empty string, path or vector means that the option was not given, and the later steps test
// for just that. The parser's own checks have run by the time these fields are read, so size and
// place hold either no values or exactly two.
struct CommandLine {
    std::vector<engine::Path> settingsFiles;
    std::vector<std::string> overrides;
    engine::Path dataFolder;
    std::string language;
    std::vector<int> size;
    std::vector<int> place;
    // Drawn afresh for each run unless --seed replaces it. The record stores the value in use, so
    // a run without --seed can be replayed too.
    uint64_t seed = std::random_device{}();
    bool headless = false;
    bool verbose = false;
    std::optional<int> frames;
    std::string templateName;
    std::string sceneName;
    engine::Path screenshot;
    engine::Path record;
    engine::Path replay;
    /// Where a replay keeps its files when no folder was given: it must start from none, as its record did.
    engine::Path replayFolder;
};

// The parser keeps references to the fields and writes them while it parses, so the line must
// outlive the parser's use.
void Declare(CLI::App& parser, CommandLine& line)
{
    parser.add_option("--settings", line.settingsFiles, "A file that overrides settings.ini; may be repeated");
    parser.add_option("--set", line.overrides, "One setting, as name=value; may be repeated");
    parser.add_option("--data-dir", line.dataFolder, "Where to keep preferences, downloads and logs");
    parser.add_option("--language", line.language, "The game's language, remembered as a choice in the options is")
        ->check(CLI::IsMember({"ko", "en"}));
    // The delimiter splits 1280x720 into 1280 and 720, and the range is checked for each number:
    // 32x720 is refused, because 32 is below kSmallestSide.
    parser.add_option("--size", line.size, "The screen in pixels, as 1280x720")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(kSmallestSide, kLargestSide));
    parser.add_option("--place", line.place, "Where the window's top left corner goes on the display, as 0x0")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(0, kLargestSide));
    parser.add_option("--seed", line.seed, "Makes chance repeatable");
    parser.add_flag("--headless", line.headless, "No window and no sound, on a virtual clock");
    parser.add_flag("--verbose", line.verbose, "Also print the log's info lines");
    CLI::Option* frames = parser.add_option("--frames", line.frames, "Quit after so many frames");
    frames->check(CLI::PositiveNumber);
    CLI::Option* shown = parser.add_option("--template", line.templateName, "Show one template in place of the game");
    parser.add_option("--scene", line.sceneName, "Open one scene in place of the game, such as EngineSamples")
        ->excludes(shown);
    parser.add_option("--screenshot", line.screenshot,
                      "Save the last frame as a PNG; with --template, quit once it is saved");
    CLI::Option* record = parser.add_option(
        "--record", line.record, "Write the run into a file: its seed, settings, inputs and all that the servers sent");
    parser.add_option("--replay", line.replay, "Run a recorded run again, with its record in place of the servers")
        ->check(CLI::ExistingFile)
        ->excludes(record);
}

constexpr char kNoServers[] =
    "zanto: no servers are set, so the game has nowhere to sign in.\n"
    "To play against the stand-in servers, run scripts/play; or start zanto-sandbox --write-settings FILE and then\n"
    "zanto --settings FILE.\n";

/// The language given on the command line, as a record keeps it.
constexpr std::string_view kLanguageOption = "language=";

/// A replay takes over what its record says of the run; anything else on the command line stays.
void ReplayFrom(CommandLine& line)
{
    // The record is opened first, since everything below is copied out of it.
    const engine::RunRecord& record = engine::Recording::StartReplay(line.replay);
    // Starting the clock at the recorded moment, with the recorded offset from UTC, gives code
    // that depends on the date or the local time the same answers again.
    engine::Clock::UseVirtual(engine::DateTime::FromTicks(record.startUtcTicks),
                              engine::TimeSpan{record.localOffsetTicks});
    engine::net::SetFramePace(engine::Recording::PaceOf(record));
    line.seed = record.seed;
    // The recorded settings replace the current ones whole. Configure therefore skips the settings
    // files and --set in a replay, as they would change the run away from its record.
    Settings::Current() = engine::FromBinary<Settings>(record.settings);
    // Cleared first, so that a --language on this command line cannot steer the replay. From
    // "language=ko" the loop takes "ko"; from a bare "language=" it takes an empty string, which
    // means that none was given then either.
    line.language.clear();
    for (const std::string& option : record.options) {
        if (option.starts_with(kLanguageOption))
            line.language = option.substr(kLanguageOption.size());
    }
    // StartRecording writes zeros when the run had no --size; the size on this command line, if
    // there is one, then stays.
    if (record.width > 0 && record.height > 0)
        line.size = {record.width, record.height};
    // A folder given with --data-dir is used as it is; Configure switches to it later. Otherwise
    // the process id keeps replays that run side by side apart, and the removal clears what an
    // earlier process with the same id may have left behind.
    if (line.dataFolder.empty()) {
        line.replayFolder = std::filesystem::temp_directory_path() / engine::Format("zanto-replay-{0}", getpid());
        engine::Files::Remove(line.replayFolder);
        engine::Folders::Override(line.replayFolder);
    }
}

void StartRecording(const CommandLine& line)
{
    if (HoldsSavedData(engine::Folders::Data()))
        engine::Log::Warning(engine::Format("{0} holds saved data, which a replay will not have: start the recording "
                                            "with an empty --data-dir for a record that replays",
                                            engine::Folders::Data().string()));
    // This runs after Configure has fixed the clock, the seed and the settings, so the record
    // holds the values that the run really uses, with every settings file and --set already
    // applied.
    engine::Recording::StartRecording({
        .seed = line.seed,
        .settings = engine::ToBinary(Settings::Current()),
        .options = {std::string{kLanguageOption} + line.language},
        .startUtcTicks = engine::DateTime::UtcNow().Ticks(),
        .localOffsetTicks = engine::Clock::LocalOffset().ticks,
        .width = line.size.empty() ? 0 : line.size[0],
        .height = line.size.empty() ? 0 : line.size[1],
        .realTime = !line.headless,
    });
}

// The order matters: a replay rewrites the line before anything else reads it, the data folder is
// chosen before StartRecording looks into it, and the settings are complete before they are
// recorded.
void Configure(CommandLine& line)
{
    if (!line.replay.empty())
        ReplayFrom(line);
    engine::Log::PrintFrom(line.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (!line.dataFolder.empty())
        engine::Folders::Override(line.dataFolder);
    // A recorded run keeps a virtual clock in a window too, so that nothing but what it writes down can steer it. The
    // window's frames keep it to real time, so that it need not wait for its servers as a run without one must.
    if ((line.headless || !line.record.empty()) && line.replay.empty()) {
        // A replay is left out here because ReplayFrom has already set its clock and pace from the
        // record.
        engine::Clock::UseVirtual(DateTime::UtcNow(), engine::Clock::LocalOffset());
        engine::net::SetFramePace(line.headless ? engine::net::FramePace::AheadOfRealTime
                                                : engine::net::FramePace::RealTime);
    }
    engine::Random::Seed(line.seed);
    engine::Desktop::Get().system.launchesBrowser = !line.headless;

    Settings& settings = Settings::Current();
    // The files are applied in the order given and --set comes after them, so the single settings
    // have the last word. A replay loops over an empty list instead.
    for (const engine::Path& file : line.replay.empty() ? line.settingsFiles : std::vector<engine::Path>{})
        settings.ApplyFile(file);
    if (line.replay.empty())
        settings.Apply(engine::Join(line.overrides, "\n"), "--set");
    if (!line.record.empty())
        StartRecording(line);

    // Without a language on the line or in the record, neither the localization nor the saved
    // preference is touched here.
    if (line.language.empty())
        return;
    // The parser admits only "ko" and "en", so whatever is not Korean here is English.
    const auto language = line.language == "ko" ? LOCAL_ZANTO_LANGUAGE::Korean : LOCAL_ZANTO_LANGUAGE::English;
    engine::Localization::SetLanguage(EnumName(language));
    // Looking at a template leaves the player's remembered language alone.
    if (line.templateName.empty())
        ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::LocalLanguage, static_cast<int>(language));
}

void QuitAfter(int frames)
{
    // The handler outlives this call, so it captures the number by value. With 60 it asks to quit
    // at the end of the first frame numbered 60 or higher.
    engine::World::On(engine::Phase::EndOfFrame).Add(Unowned{[frames] {
        if (Time::Frame() >= frames)
            engine::Application::Quit();
    }});
}

void Play(const CommandLine& line)
{
    engine::ApplicationOptions options{
        .title = "Zanto", .headless = line.headless, .followsResolution = line.size.empty()};
    if (!line.size.empty()) {
        options.width = line.size[0];
        options.height = line.size[1];
    }
    if (!line.place.empty())
        options.place = std::array{line.place[0], line.place[1]};
    // The application is made before any content is loaded, and it lives until this function ends,
    // so it is still there for the capture and the reset of the world below.
    engine::Application application{options};

    if (!line.sceneName.empty())
        ShowScene(line.sceneName);
    else if (!line.templateName.empty())
        ShowTemplate(line.templateName);
    else
        StartGame();
    // A template shown without a window, or to be saved as a picture, is done once its animations have settled.
    const bool oneShot = !line.templateName.empty() && (line.headless || !line.screenshot.empty());
    // A given --frames wins over the default: a headless template with --frames 10 quits after 10
    // frames, not 60. A template in a window with neither --frames nor --screenshot runs until
    // something else quits it.
    if (line.frames || oneShot)
        QuitAfter(line.frames.value_or(kTemplateFrames));
    application.Run();

    // The picture is taken before the world is reset, while the last frame's content still exists.
    // With no screenshot asked for, this counts as saved.
    const bool saved = line.screenshot.empty() || application.Capture().SavePng(line.screenshot);
    engine::World::Reset();
    // Thrown only now, so that a failed save does not skip the reset of the world.
    if (!saved)
        throw std::runtime_error{"cannot write " + line.screenshot.string()};
}

/// Saves a record, or says how a replay went.
int Finish(const CommandLine& line)
{
    if (!line.record.empty()) {
        const engine::RunRecord record = engine::Recording::Stop();
        engine::Recording::Save(record, line.record);
        std::cout << engine::Format("Recorded {0} frames into {1}\n", record.steps.size(), line.record.string());
    }
    if (line.replay.empty())
        return 0;
    // All three answers are read before Stop ends the replay that they describe.
    const std::string divergence = engine::Recording::Divergence();
    const bool whole = engine::Recording::IsReplayDone();
    // The step that found the record at its end, or the replay stopped, was not run.
    const int64_t frames = engine::Recording::StepNumber();
    engine::Recording::Stop();
    // Only the temporary folder that ReplayFrom chose is deleted; one given with --data-dir is
    // kept.
    if (!line.replayFolder.empty())
        engine::Files::Remove(line.replayFolder);
    // Only a difference from the record makes a replay fail. One that was stopped early but
    // matched so far still returns 0, and the message says that it was cut short.
    if (!divergence.empty()) {
        std::cerr << "zanto: the replay differs from its record " << divergence << '\n';
        return 1;
    }
    std::cout << engine::Format("Replayed {0} frames{1}; every hash matched its record\n", frames,
                                whole ? "" : " (stopped before the end of the record)");
    return 0;
}

} // namespace

// The try block spans the whole body, so an exception from any step ends up in the handler below,
// after the locals have been destroyed.
int main(int argc, char** argv)
try {
    CommandLine line;
    CLI::App parser{"The game's client. scripts/play starts it together with stand-in servers."};
    Declare(parser, line);
    // The macro returns from main by itself on a parse error and also for --help, so nothing is
    // configured in those cases.
    CLI11_PARSE(parser, argc, argv);
    Configure(line);
    // Checked after Configure, because the gateway may come from a settings file or --set. A
    // template needs no server, and a replay has its record in place of one.
    if (line.templateName.empty() && line.replay.empty() && !Settings::Current().NamesGateway()) {
        std::cerr << kNoServers;
        return 2;
    }
    Play(line);
    return Finish(line);
} catch (const std::exception& failure) {
    std::cerr << "zanto: " << failure.what() << '\n';
    return 1;
}
