#include "app/game.h"
#include "core/prelude.h"
#include "core/settings.h"
#include "data/assets/language.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/desktop/desktop.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <random>

namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 8192;
/// Long enough for a template's own animations to settle.
constexpr int kTemplateFrames = 60;

struct CommandLine {
    std::vector<engine::Path> settingsFiles;
    std::vector<std::string> overrides;
    engine::Path dataFolder;
    std::string language;
    std::vector<int> size;
    uint64_t seed = std::random_device{}();
    bool headless = false;
    bool verbose = false;
    std::optional<int> frames;
    std::string templateName;
    engine::Path screenshot;
};

void Declare(CLI::App& parser, CommandLine& line)
{
    parser.add_option("--settings", line.settingsFiles, "A file that overrides settings.ini; may be repeated");
    parser.add_option("--set", line.overrides, "One setting, as name=value; may be repeated");
    parser.add_option("--data-dir", line.dataFolder, "Where to keep preferences, downloads and logs");
    parser.add_option("--language", line.language, "The game's language, remembered as a choice in the options is")
        ->check(CLI::IsMember({"ko", "en"}));
    parser.add_option("--size", line.size, "The screen in pixels, as 1280x720")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(kSmallestSide, kLargestSide));
    parser.add_option("--seed", line.seed, "Makes chance repeatable");
    parser.add_flag("--headless", line.headless, "No window and no sound, on a virtual clock");
    parser.add_flag("--verbose", line.verbose, "Also print the log's info lines");
    CLI::Option* frames = parser.add_option("--frames", line.frames, "Quit after so many frames");
    frames->check(CLI::PositiveNumber);
    parser.add_option("--template", line.templateName, "Show one template in place of the game");
    parser.add_option("--screenshot", line.screenshot, "Save the last frame as a PNG");
}

void Configure(const CommandLine& line)
{
    engine::Log::PrintFrom(line.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (!line.dataFolder.empty())
        engine::Folders::Override(line.dataFolder);
    if (line.headless)
        engine::Clock::UseVirtual(DateTime::UtcNow(), engine::Clock::LocalOffset());
    engine::Random::Seed(line.seed);
    engine::Desktop::Get().system.launchesBrowser = !line.headless;

    Settings& settings = Settings::Current();
    for (const engine::Path& file : line.settingsFiles)
        settings.ApplyFile(file);
    settings.Apply(engine::Join(line.overrides, "\n"), "--set");

    if (line.language.empty())
        return;
    const auto language = line.language == "ko" ? LOCAL_ZANTO_LANGUAGE::Korean : LOCAL_ZANTO_LANGUAGE::English;
    engine::Localization::SetLanguage(EnumName(language));
    if (line.templateName.empty())
        ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::LocalLanguage, static_cast<int>(language));
}

void QuitAfter(int frames)
{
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
    engine::Application application{options};

    if (line.templateName.empty())
        StartGame();
    else
        ShowTemplate(line.templateName);
    if (line.frames || (line.headless && !line.templateName.empty()))
        QuitAfter(line.frames.value_or(kTemplateFrames));
    application.Run();

    const bool saved = line.screenshot.empty() || application.Capture().SavePng(line.screenshot);
    engine::World::Reset();
    if (!saved)
        throw std::runtime_error{"cannot write " + line.screenshot.string()};
}

} // namespace

int main(int argc, char** argv)
try {
    CommandLine line;
    CLI::App parser{"The game's client. scripts/play starts it together with stand-in servers."};
    Declare(parser, line);
    CLI11_PARSE(parser, argc, argv);
    Configure(line);
    Play(line);
} catch (const std::exception& failure) {
    std::cerr << "zanto: " << failure.what() << '\n';
    return 1;
}
